/*
 * Creates four frames up front and decides from constant tables which of them hold the modules as
 * the layout changes. setLayoutType looks up the moves for a pair of layouts, shifts the modules,
 * restores the selections and then announces the layout. splitFrameAndPlaceModule has its own
 * table and announces the layout before it moves modules and adds the new one. Both refresh what
 * the frames offer through updateFrameCapabilities. The remaining methods set highlight, dimming
 * and module move flags on the frames or pass a module on to one of them.
 */
#include "app/containers/Tab.h"

#include "app/containers/Frame.h"
#include "app/containers/WindowModel.h"
#include "app/modules/Module.h"
#include "qorui/PropertyUtil.h"

#include <QJSEngine>

#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace {

// Moves written as digit pairs, "12 01": every module of frame 1 goes to the
// end of frame 2, then those of frame 0 to frame 1.
template <class TVisit>
void ForEachMove(std::string_view moves, TVisit visit)
{
  // A step of 3 skips the two digits and the space: "12 01" visits (1, 2) at 0 and (0, 1) at 3,
  // then stops at 6. An empty text visits nothing.
  for (std::size_t i = 0; i + 1 < moves.size(); i += 3)
    visit(moves[i] - '0', moves[i + 1] - '0');
}

// Packs layout codes into a bit mask, so that one table row can serve several layouts: {1, 3, 4,
// 5} gives 2 + 8 + 16 + 32 = 58.
constexpr unsigned Layouts(std::initializer_list<int> layouts)
{
  unsigned mask = 0;
  for (int layout : layouts)
    mask |= 1u << layout;
  return mask;
}

// The changes of layout that move modules; any other change keeps every
// frame's modules where they are. "23 12 31" exchanges frames 1 and 2
// through frame 3.
struct SLayoutChange
{
  // Masks built by Layouts: the row applies when the old layout is in this one and the new layout
  // in the next.
  unsigned from;
  unsigned to;
  // Run strictly left to right. A frame has to be emptied before another frame's modules enter it,
  // or the two lists would be joined, which is what rows such as "10 20" want.
  std::string_view moves;
};

// Searched from the top, and the first row that matches both layouts wins. From 2 to 4, "31 13 21
// 32" first gathers the modules of frames 1 and 3 in frame 3, then brings those of frame 2 to
// frame 1 and the gathered ones to frame 2.
constexpr SLayoutChange kLayoutChanges[] = {
    {Layouts({1, 3, 4, 5}), Layouts({0}), "10 20"},
    {Layouts({2}), Layouts({0}), "10 20 30"},
    {Layouts({6, 7}), Layouts({0}), "10"},
    {Layouts({6}), Layouts({1, 2}), "12"},
    {Layouts({7}), Layouts({4}), "12"},
    {Layouts({1, 3}), Layouts({6}), "10 21"},
    {Layouts({4, 5}), Layouts({6}), "21"},
    {Layouts({2}), Layouts({6}), "10 21 31"},
    {Layouts({1, 3}), Layouts({7}), "21"},
    {Layouts({4, 5}), Layouts({7}), "10 21"},
    {Layouts({2}), Layouts({7}), "20 31"},
    {Layouts({1}), Layouts({4, 5}), "23 12 31"},
    {Layouts({4}), Layouts({1, 2}), "23 12 31"},
    {Layouts({5}), Layouts({1}), "23 12 31"},
    {Layouts({5}), Layouts({2}), "23 12"},
    {Layouts({3}), Layouts({2}), "23"},
    {Layouts({2}), Layouts({1}), "32"},
    {Layouts({2}), Layouts({3}), "20 32"},
    {Layouts({2}), Layouts({4}), "31 13 21 32"},
    {Layouts({2}), Layouts({5}), "10 21 32"},
};

std::string_view LayoutChangeMoves(int from, int to)
{
  // Checked before the shifts below, since shifting by a negative or too large count is undefined.
  if (from < 0 || from >= Tab::kLayoutCount || to < 0 || to >= Tab::kLayoutCount)
    return {};
  for (const SLayoutChange& change : kLayoutChanges) {
    if ((change.from & (1u << from)) && (change.to & (1u << to)))
      return change.moves;
  }
  return {};
}

// The splits of a frame that place a module beside the frame's modules: the
// split frame's modules end in the half away from the direction, the module
// in the half on its side.
constexpr int kAnyFrame = -1;
// Both markers are negative, so they cannot equal a real frame index; FindSplit turns negative
// indexes away before it compares.
constexpr int kNotFirstFrame = -2;

// One row answers a split request. The first three fields are matched against the current layout,
// the direction and the frame; the others say what to do.
struct SSplit
{
  int layout;
  int direction;
  int frame;
  int newLayout;
  // Applied once the new layout is set, to clear the target and bring the other modules to their
  // places in the new numbering.
  std::string_view moves;
  // The frame that receives the placed module after the moves. In these rows it is either emptied
  // by the moves or not shown by the old layout, so the module does not join another frame's
  // modules.
  int target;
};

// Splitting frame 0 of layout 6 to the left shows how a row works: "12 01" sends the lower frame's
// modules from 1 to 2 and the split frame's from 0 to 1, and the new module takes frame 0 of
// layout 1. Splitting frame 2 of layout 4 at the bottom needs "23 12 31", because the old right
// side becomes frame 1 and the old frame 1 becomes frame 2.
constexpr SSplit kSplits[] = {
    {0, PlacementDirection::PLACE_ON_TOP, kAnyFrame, 6, "01", 0},
    {0, PlacementDirection::PLACE_ON_BOTTOM, kAnyFrame, 6, "", 1},
    {0, PlacementDirection::PLACE_ON_LEFT, kAnyFrame, 7, "01", 0},
    {0, PlacementDirection::PLACE_ON_RIGHT, kAnyFrame, 7, "", 1},
    {6, PlacementDirection::PLACE_ON_LEFT, 0, 1, "12 01", 0},
    {6, PlacementDirection::PLACE_ON_LEFT, kNotFirstFrame, 5, "12", 1},
    {6, PlacementDirection::PLACE_ON_RIGHT, 0, 1, "12", 1},
    {6, PlacementDirection::PLACE_ON_RIGHT, kNotFirstFrame, 5, "", 2},
    {7, PlacementDirection::PLACE_ON_TOP, 0, 4, "12 01", 0},
    {7, PlacementDirection::PLACE_ON_TOP, kNotFirstFrame, 3, "12", 1},
    {7, PlacementDirection::PLACE_ON_BOTTOM, 0, 4, "12", 1},
    {7, PlacementDirection::PLACE_ON_BOTTOM, kNotFirstFrame, 3, "", 2},
    {1, PlacementDirection::PLACE_ON_LEFT, 2, 2, "23", 2},
    {1, PlacementDirection::PLACE_ON_RIGHT, 2, 2, "", 3},
    {3, PlacementDirection::PLACE_ON_TOP, 0, 2, "23 02", 0},
    {3, PlacementDirection::PLACE_ON_BOTTOM, 0, 2, "23", 2},
    {4, PlacementDirection::PLACE_ON_TOP, 2, 2, "23 12", 1},
    {4, PlacementDirection::PLACE_ON_BOTTOM, 2, 2, "23 12 31", 3},
    {5, PlacementDirection::PLACE_ON_LEFT, 0, 2, "23 12 01", 0},
    {5, PlacementDirection::PLACE_ON_RIGHT, 0, 2, "23 12", 1},
};

// Only frames of this tab are split.
const SSplit* FindSplit(int layout, int direction, int frameIndex)
{
  if (frameIndex < 0)
    return nullptr;
  for (const SSplit& split : kSplits) {
    const bool frameMatches =
        split.frame == kAnyFrame || (split.frame == kNotFirstFrame && frameIndex != 0) || split.frame == frameIndex;
    if (split.layout == layout && split.direction == direction && frameMatches)
      return &split;
  }
  return nullptr;
}

// What each frame of a layout offers: merge and collapse destinations by
// side (up, down, left, right; -1 none) and the sides popups may open on.
constexpr int N = -1;

struct SFrameCapabilities
{
  // Destinations are layout types, not frame indexes: a merge leads to the layout that remains
  // once the two halves are one.
  std::array<int, Frame::SideCount> merge;
  std::array<int, Frame::SideCount> collapse;
  std::array<bool, Frame::SideCount> popup;
};

// Stands for the frames a layout does not show.
constexpr SFrameCapabilities kNone{{N, N, N, N}, {N, N, N, N}, {false, false, false, false}};

// Indexed by layout, then frame. Two frames that can merge carry the same destination on the sides
// that face each other and have to be changed together: in layout 1, frame 0 has 6 on the right
// and frame 1 has 6 on the left.
constexpr SFrameCapabilities kCapabilities[Tab::kLayoutCount][Tab::kFrameCount] = {
    {kNone, kNone, kNone, kNone},
    {{{N, N, N, 6}, {N, N, N, N}, {false, true, false, true}},
     {{N, N, 6, N}, {N, N, N, N}, {false, true, true, false}},
     {{N, N, N, N}, {N, 7, N, N}, {true, false, false, false}},
     kNone},
    {{{N, 3, N, 5}, {N, N, N, N}, {false, true, false, true}},
     {{N, 4, 5, N}, {N, N, N, N}, {false, true, true, false}},
     {{3, N, N, 1}, {N, N, N, N}, {true, false, false, true}},
     {{4, N, 1, N}, {N, N, N, N}, {true, false, true, false}}},
    {{{N, N, N, N}, {N, N, 6, N}, {false, false, false, true}},
     {{N, 7, N, N}, {N, N, N, N}, {false, true, true, false}},
     {{7, N, N, N}, {N, N, N, N}, {true, false, true, false}},
     kNone},
    {{{N, 7, N, N}, {N, N, N, N}, {false, true, false, true}},
     {{7, N, N, N}, {N, N, N, N}, {true, false, false, true}},
     {{N, N, N, N}, {N, N, N, 6}, {false, false, true, false}},
     kNone},
    {{{N, N, N, N}, {7, N, N, N}, {false, true, false, false}},
     {{N, N, N, 6}, {N, N, N, N}, {true, false, false, true}},
     {{N, N, 6, N}, {N, N, N, N}, {true, false, true, false}},
     kNone},
    {{{N, 0, N, N}, {N, N, N, N}, {false, true, false, false}},
     {{0, N, N, N}, {N, N, N, N}, {true, false, false, false}},
     kNone,
     kNone},
    {{{N, N, N, 0}, {N, N, N, N}, {false, false, false, true}},
     {{N, N, 0, N}, {N, N, N, N}, {false, false, true, false}},
     kNone,
     kNone},
};

} // namespace

Tab::Tab(Backend* backend, const QString& title, WindowModel* window)
    : ViewContainerModel(backend, TAB, window), m_title(title), m_defaultTitle(title)
{
  // The list is a member of the tab, so a script engine that wraps it must not delete it.
  QJSEngine::setObjectOwnership(&m_frames, QJSEngine::CppOwnership);
  for (int i = 0; i < kFrameCount; ++i)
    m_frames.append(new Frame(this));
  // Needs all four frames, so it follows the loop.
  updateFrameCapabilities();
}

void Tab::setTitle(const QString& title)
{
  if (assignIfChanged(m_title, title)) {
    Q_EMIT titleChanged();
    markWorkspaceDirty();
  }
}

void Tab::setFrameIndexToHighlight(int index)
{
  if (assignIfChanged(m_frameIndexToHighlight, index))
    Q_EMIT frameIndexToHighlightChanged();
}

void Tab::setModuleIndexToHighlight(int index)
{
  if (assignIfChanged(m_moduleIndexToHighlight, index))
    Q_EMIT moduleIndexToHighlightChanged();
}

void Tab::setHighlightTabOnNextFocus(bool value)
{
  if (assignIfChanged(m_highlightTabOnNextFocus, value))
    Q_EMIT highlightTabOnNextFocusChanged();
}

WindowModel* Tab::window() const
{
  // The parent is the only record of the window. WindowModel::moveTab therefore changes the parent
  // and emits windowChanged itself.
  return qobject_cast<WindowModel*>(parent());
}

int Tab::currentIndex() const
{
  const WindowModel* holder = window();
  return holder ? holder->tabs()->indexOf(const_cast<Tab*>(this)) : -1;
}

void Tab::setLayoutType(int layoutType)
{
  // A code that names no layout (a workspace file can hold any number) is
  // neither shown nor written back.
  if (layoutType == m_layoutType || layoutType < 0 || layoutType >= kLayoutCount)
    return;
  // Emitted while modules, selections and the old layout are still in place, so listeners can let
  // go of views before anything moves.
  Q_EMIT layoutTypeAboutToChange();
  // The selections and the knowledge of which frames held modules are saved first, because the
  // moves clear both.
  std::array<int, kFrameCount> selection{};
  std::array<bool, kFrameCount> held{};
  for (int f = 0; f < kFrameCount; ++f) {
    selection[f] = frameAt(f)->selectedModuleIndex();
    held[f] = frameAt(f)->modules()->size() > 0;
    frameAt(f)->setSelectedModuleIndex(-1);
  }

  // Whose modules each frame holds afterwards, in order.
  std::array<std::vector<int>, kFrameCount> sources;
  for (int f = 0; f < kFrameCount; ++f)
    sources[f] = {f};
  // The sources follow the same moves as the modules. From 2 to 4 they end as frame 0: {0}, frame
  // 1: {2}, frame 2: {1, 3} and frame 3: {}.
  ForEachMove(LayoutChangeMoves(m_layoutType, layoutType), [&](int from, int to) {
    moveAllModules(from, to, false);
    sources[to].insert(sources[to].end(), sources[from].begin(), sources[from].end());
    sources[from].clear();
  });

  // Each frame selects what the first of its sources that held modules had
  // selected.
  for (int f = 0; f < kFrameCount; ++f) {
    int selected = -1;
    for (int source : sources[f]) {
      // Empty sources add no modules, so the first source that held some stands at the front of
      // the frame's list and its old index still points at the same module. With sources {1, 3}
      // and frame 1 empty, the selection of frame 3 is taken.
      if (held[source]) {
        selected = selection[source];
        break;
      }
    }
    if (selected < frameAt(f)->modules()->size())
      frameAt(f)->setSelectedModuleIndex(selected);
  }

  // Set only after the modules are in place, so whoever reacts to the signal finds the frames
  // already filled for the new layout.
  m_layoutType = layoutType;
  Q_EMIT layoutTypeChanged();
  updateFrameCapabilities();
  markWorkspaceDirty();
}

void Tab::selectModuleAndHighlightFrame()
{
  if (Frame* frame = frameAt(m_frameIndexToHighlight))
    frame->setHighlightFrame(true);
}

void Tab::splitFrameAndPlaceModule(int placementDirectionInt, Frame* frame, bool moduleIsNew, Module* moduleToPlace)
{
  if (!moduleToPlace)
    return;
  // Looked up before anything is changed, so a split that is not offered leaves the module in its
  // frame and the layout as it was.
  const SSplit* split = FindSplit(m_layoutType, placementDirectionInt, m_frames.indexOf(frame));
  if (!split)
    return;
  // A module that already sits in a frame has to leave it before the moves, or it would be carried
  // along with that frame's modules.
  if (!moduleIsNew) {
    if (Frame* holder = moduleToPlace->frame())
      holder->detachModule(moduleToPlace);
  }
  // Set directly rather than through setLayoutType, which would also run the moves of
  // kLayoutChanges: from 6 to 1 it would move frame 1 to frame 2 on its own, on top of the split's
  // moves.
  m_layoutType = split->newLayout;
  Q_EMIT layoutTypeChanged();
  updateFrameCapabilities();
  ForEachMove(split->moves, [this](int from, int to) { moveAllModules(from, to, true); });
  frameAt(split->target)->addModule(moduleToPlace, true);
}

void Tab::dimAllFramesExcept(Frame* frame)
{
  // With a null frame, or one from another tab, all four frames are dimmed.
  for (int f = 0; f < kFrameCount; ++f) {
    if (frameAt(f) != frame)
      frameAt(f)->setDimmed(true);
  }
}

void Tab::clearDimmingOnAllFrames()
{
  for (int f = 0; f < kFrameCount; ++f)
    frameAt(f)->setDimmed(false);
}

void Tab::setAllFramesMayReceiveModule()
{
  for (int f = 0; f < kFrameCount; ++f)
    frameAt(f)->setMayReceiveModule(true);
}

void Tab::markFramesForModuleMove(Frame* sendingFrame)
{
  // Only sets flags and clears none, so clearModuleMoveState has to run between two moves, or the
  // earlier sender would still be marked as sending.
  for (int f = 0; f < kFrameCount; ++f) {
    if (frameAt(f) == sendingFrame)
      frameAt(f)->setIsSendingModule(true);
    else
      frameAt(f)->setMayReceiveModule(true);
  }
}

void Tab::clearModuleMoveState()
{
  for (int f = 0; f < kFrameCount; ++f) {
    Frame* frame = frameAt(f);
    frame->setIsSendingModule(false);
    frame->setMayReceiveModule(false);
    frame->setNameOfModuleBeingMovedOrInserted(QString());
    frame->setKindOfModuleBeingMovedOrInserted(-1);
  }
}

void Tab::insertModuleIntoFrame(int frameIndex, Module* module)
{
  Frame* frame = frameAt(frameIndex);
  if (frame && module)
    frame->addModule(module, true);
}

void Tab::mergeNewModuleIntoFrame(int frameIndex, Module* newModule)
{
  Frame* frame = frameAt(frameIndex);
  // The receiver is whatever module the frame has selected; without a frame, a new module or a
  // selection nothing is handed over.
  Module* receiver = frame && newModule ? frame->selectedModule() : nullptr;
  if (!receiver)
    return;
  // Null first, so that the receiver sees a change even for equal values.
  receiver->setRoiModelToBeAdded(nullptr);
  receiver->setDocumentModelToBeAdded(nullptr);
  receiver->setFunctionModelToBeAdded(nullptr);
  // The options go first, so they are in place when the ROI, document and function arrive.
  receiver->options()->copyFrom(newModule->options());
  receiver->setRoiModelToBeAdded(newModule->roiModelToBeAdded());
  receiver->setDocumentModelToBeAdded(newModule->documentModelToBeAdded());
  receiver->setFunctionModelToBeAdded(newModule->functionModelToBeAdded());
}

void Tab::moveAllModules(int fromIndex, int toIndex, bool select)
{
  Frame* source = frameAt(fromIndex);
  Frame* target = frameAt(toIndex);
  if (!source || !target)
    return;
  // Cleared while the modules are still there, so the source is not left with an index into an
  // emptied list.
  source->setSelectedModuleIndex(-1);
  target->addModules(source->takeAllModules(), select);
}

bool Tab::frameIsEmpty(int index) const
{
  const Frame* frame = frameAt(index);
  // An index without a frame counts as not empty.
  return frame && frame->modules()->size() == 0;
}

void Tab::updateFrameCapabilities()
{
  const bool known = m_layoutType >= 0 && m_layoutType < kLayoutCount;
  for (int f = 0; f < kFrameCount; ++f) {
    Frame* frame = frameAt(f);
    const SFrameCapabilities& capabilities = known ? kCapabilities[m_layoutType][f] : kNone;
    // Each value written once, in its final state: what shows a frame's
    // offers is laid out again once per change, not for a reset first.
    for (int side = 0; side < Frame::SideCount; ++side) {
      const auto which = static_cast<Frame::ESide>(side);
      const bool merges = capabilities.merge[side] != N;
      const bool collapses = capabilities.collapse[side] != N;
      frame->setCanMerge(which, merges);
      // 0 is also a real destination, since merging the two frames of layout 6 or 7 leads to
      // layout 0. The flag, not the number, tells whether the side offers a merge; the collapse
      // below follows the same pattern.
      frame->setMergeDestination(which, merges ? capabilities.merge[side] : 0);
      frame->setCanCollapse(which, collapses);
      frame->setCollapseDestination(which, collapses ? capabilities.collapse[side] : 0);
      frame->setCanDisplayPopup(which, capabilities.popup[side]);
    }
  }
}
