/*
 * Drives a tab of four frames through layout changes, splits, dimming, move marks, highlighting
 * and module insertion, and compares the outcome with tables. Fill gives the shown frames a fixed
 * set of modules, the test then changes the tab, and Contents reads the modules back as text.
 * Expected turns a short letter description from a table into the same text, so the two strings
 * can be compared directly. Both also hand out the selected module of each frame. Offers does the
 * same kind of translation for the merges, collapses and popup sides a frame reports through its
 * properties.
 */
#include "ContainerTestSupport.h"

#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ModuleKind.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <algorithm>
#include <array>
#include <string>

using qor::ir::DocumentModel;

namespace {

// Frames are described by letters: A to D stand for the modules frames 0 to
// 3 held before, M for a placed module, "|" separates the four frames.
constexpr int kShownFrames[Tab::kLayoutCount] = {1, 3, 4, 3, 3, 3, 2, 2};

// What each frame holds before: A two modules (a1 selected), B one (b0), C
// three (c2), D two (d1).
constexpr int kModuleCount[Tab::kFrameCount] = {2, 1, 3, 2};
// Each index has to stay below the module count at the same place in kModuleCount.
constexpr int kSelected[Tab::kFrameCount] = {1, 0, 2, 1};

// Starts each test with one fresh tab in the backend's first window. Tests that loop over a table
// replace m_tab with a new tab for each case, so frame(), Fill and Contents then work on that one.
class TabTest : public BackendFixture
{
protected:
  void SetUp() override
  {
    // The base class has to run first: m_backend is used right after it.
    BackendFixture::SetUp();
    m_window = m_backend->windows()->at(0);
    m_tab = m_window->addTab();
  }

  Frame* frame(int index) const { return m_tab->frames()->at(index); }

  // Shows the layout (no module moves while the frames are empty) and fills
  // its frames but those in `empty`.
  void Fill(int layout, const std::string& empty = std::string())
  {
    m_tab->setLayoutType(layout);
    // Only frames the layout shows get modules; the others stay empty, which Expected relies on
    // when it drops letters.
    for (int f = 0; f < kShownFrames[layout]; ++f) {
      const char letter = static_cast<char>('a' + f);
      // Frames are named by capitals in `empty` but modules by small letters, so the letter is
      // raised before the search: "AB" skips frames 0 and 1.
      if (empty.find(static_cast<char>(std::toupper(letter))) != std::string::npos)
        continue;
      for (int m = 0; m < kModuleCount[f]; ++m)
        frame(f)->addModule(new TestModule(QString(QLatin1Char(letter)) + QString::number(m)), false);
      // Set after the loop, because the index can only point at modules that are already in the
      // frame.
      frame(f)->setSelectedModuleIndex(kSelected[f]);
    }
  }

  // The modules of every frame as "a0 a1|b0||", with the selected ones.
  std::string Contents(std::string* selected) const
  {
    // Modules are joined by spaces and frames by three bars, so empty frames still show: two
    // modules in frame 0 alone give "a0 a1|||". The names selected are appended to `selected` in
    // the same shape, so the caller passes an empty string.
    std::string contents;
    for (int f = 0; f < Tab::kFrameCount; ++f) {
      const ModuleListModel* modules = frame(f)->modules();
      for (int m = 0; m < modules->size(); ++m)
        contents += (m ? " " : "") + modules->at(m)->name().toStdString();
      // A frame without a selected module adds nothing between its bars.
      const Module* chosen = frame(f)->selectedModule();
      *selected += (f ? "|" : "") + (chosen ? chosen->name().toStdString() : std::string());
      contents += f + 1 < Tab::kFrameCount ? "|" : "";
    }
    return contents;
  }

  // The contents a description of four frames stands for: each letter's
  // modules, leaving out frames that were empty. A frame selects the placed
  // module, or what the first of its non-empty sources selected; after a
  // split, a frame that received another's modules selects the last of them.
  static std::string Expected(const std::string& letters, int from, const std::string& empty, std::string* selected,
                              bool splitting = false)
  {
    // Example: "AB|C||" from layout 1 with "A" empty. In frame 0 the A is skipped and B adds "b0";
    // frame 1 gets "c0 c1 c2". The result is "b0|c0 c1 c2||" with "b0|c2||" selected.
    std::string contents;
    std::size_t begin = 0;
    for (int f = 0; f < Tab::kFrameCount; ++f) {
      // The last frame has no closing bar, so find returns npos and the end becomes the length of
      // the text. Each description needs all three bars: with fewer, `begin` would pass the end
      // and substr would throw.
      const std::size_t end = std::min(letters.find('|', begin), letters.size());
      std::string frameContents;
      std::string frameSelected;
      for (const char c : letters.substr(begin, end - begin)) {
        const auto add = [&frameContents](const std::string& name) {
          frameContents += (frameContents.empty() ? "" : " ") + name;
        };
        // The placed module is a single one named "m", and it takes the selection whatever else
        // the frame holds.
        if (c == 'M') {
          add("m");
          frameSelected = "m";
          continue;
        }
        const int source = c - 'A';
        // Fill puts no modules into a frame that the starting layout does not show or that was
        // named empty, so such a letter adds neither contents nor a selection.
        if (source >= kShownFrames[from] || empty.find(c) != std::string::npos)
          continue;
        const std::string letter(1, static_cast<char>('a' + source));
        for (int m = 0; m < kModuleCount[source]; ++m)
          add(letter + std::to_string(m));
        // Only the first source that adds modules decides; later letters of the same frame leave
        // the selection as it is.
        if (frameSelected.empty()) {
          // In a split, a letter standing in another frame than its own means its modules were
          // carried there one after another, so the last one ends up selected: C in frame 3
          // selects c2. Modules that stayed keep the selection from Fill.
          const bool moved = splitting && source != f;
          frameSelected = letter + std::to_string(moved ? kModuleCount[source] - 1 : kSelected[source]);
        }
      }
      contents += (f ? "|" : "") + frameContents;
      *selected += (f ? "|" : "") + frameSelected;
      begin = end + 1;
    }
    return contents;
  }

  // Neither pointer is owned here: the window comes from the backend and the tab is made by the
  // window.
  WindowModel* m_window = nullptr;
  Tab* m_tab = nullptr;
};

TEST_F(TabTest, ANewTabShowsOneEmptyFrameAndOffersNothing)
{
  EXPECT_EQ(m_tab->layoutType(), 0);
  ASSERT_EQ(m_tab->frames()->size(), 4);
  // -1 stands for no frame and no module, so 0 remains usable as a real index.
  EXPECT_EQ(m_tab->frameIndexToHighlight(), -1);
  EXPECT_EQ(m_tab->moduleIndexToHighlight(), -1);
  EXPECT_FALSE(m_tab->highlightTabOnNextFocus());
  EXPECT_EQ(m_tab->currentIndex(), 0);
  for (int f = 0; f < 4; ++f) {
    EXPECT_EQ(frame(f)->tab(), m_tab);
    EXPECT_EQ(frame(f)->currentIndex(), f);
    EXPECT_EQ(frame(f)->backend(), m_backend.get());
    EXPECT_TRUE(m_tab->frameIsEmpty(f));
    for (int side = 0; side < Frame::SideCount; ++side) {
      EXPECT_EQ(frame(f)->mergeUpDestinationLayoutType() + frame(f)->mergeDownDestinationLayoutType() +
                    frame(f)->mergeLeftDestinationLayoutType() + frame(f)->mergeRightDestinationLayoutType() +
                    frame(f)->collapseUpDestinationLayoutType() + frame(f)->collapseDownDestinationLayoutType() +
                    frame(f)->collapseLeftDestinationLayoutType() + frame(f)->collapseRightDestinationLayoutType(),
                0);
    }
  }
  // An index that names no frame is answered with false, so false does not prove that the frame
  // exists.
  EXPECT_FALSE(m_tab->frameIsEmpty(4));
  EXPECT_FALSE(m_tab->frameIsEmpty(-1));
  // A frame outside a tab has no destinations yet.
  const Frame bare(nullptr);
  // This -1 differs from the 0 that a frame inside a tab reports for a side without an offer.
  EXPECT_EQ(bare.mergeUpDestinationLayoutType(), -1);
  EXPECT_EQ(bare.collapseRightDestinationLayoutType(), -1);
}

// One change between two layouts. `after` uses the letters of the frames in layout `from` and
// lists where their modules stand once `to` is shown.
struct SLayoutChangeCase
{
  int from;
  int to;
  const char* after;
};

// The table holds each ordered pair of different layouts, 56 in all. For 2 to 1, "A|B|CD|" says
// that the modules of C and D meet in frame 2 and frame 3 ends empty. Frames can also be
// renumbered without merging: 3 to 2 gives "A|B||C", so C's modules go to frame 3 and frame 2 is
// left free.
constexpr SLayoutChangeCase kLayoutChanges[] = {
    {0, 1, "A|||"},    {0, 2, "A|||"},    {0, 3, "A|||"},     {0, 4, "A|||"},    {0, 5, "A|||"},    {0, 6, "A|||"},
    {0, 7, "A|||"},    {1, 0, "ABC|||"},  {1, 2, "A|B|C|"},   {1, 3, "A|B|C|"},  {1, 4, "A|C|B|"},  {1, 5, "A|C|B|"},
    {1, 6, "AB|C||"},  {1, 7, "A|BC||"},  {2, 0, "ABCD|||"},  {2, 1, "A|B|CD|"}, {2, 3, "AC|B|D|"}, {2, 4, "A|C|BD|"},
    {2, 5, "AB|C|D|"}, {2, 6, "AB|CD||"}, {2, 7, "AC|BD||"},  {3, 0, "ABC|||"},  {3, 1, "A|B|C|"},  {3, 2, "A|B||C"},
    {3, 4, "A|B|C|"},  {3, 5, "A|B|C|"},  {3, 6, "AB|C||"},   {3, 7, "A|BC||"},  {4, 0, "ABC|||"},  {4, 1, "A|C|B|"},
    {4, 2, "A|C|B|"},  {4, 3, "A|B|C|"},  {4, 5, "A|B|C|"},   {4, 6, "A|BC||"},  {4, 7, "AB|C||"},  {5, 0, "ABC|||"},
    {5, 1, "A|C|B|"},  {5, 2, "A||B|C"},  {5, 3, "A|B|C|"},   {5, 4, "A|B|C|"},  {5, 6, "A|BC||"},  {5, 7, "AB|C||"},
    {6, 0, "AB|||"},   {6, 1, "A||B|"},   {6, 2, "A||B|"},    {6, 3, "A|B||"},   {6, 4, "A|B||"},   {6, 5, "A|B||"},
    {6, 7, "A|B||"},   {7, 0, "AB|||"},   {7, 1, "A|B||"},    {7, 2, "A|B||"},   {7, 3, "A|B||"},   {7, 4, "A||B|"},
    {7, 5, "A|B||"},   {7, 6, "A|B||"},
};

TEST_F(TabTest, EveryLayoutChangeKeepsTheModulesOfTheFramesItShows)
{
  for (const SLayoutChangeCase& c : kLayoutChanges) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    // A new tab per case keeps modules from an earlier case out of the comparison.
    m_tab = m_window->addTab();
    Fill(c.from);
    // Adding a tab already marks the workspace dirty, so the mark is cleared here to let the later
    // check speak for the layout change alone.
    m_backend->setWorkspaceDirty(false);
    QSignalSpy layoutChanged(m_tab, &Tab::layoutTypeChanged);
    m_tab->setLayoutType(c.to);
    std::string selected;
    std::string expectedSelected;
    EXPECT_EQ(Contents(&selected), Expected(c.after, c.from, "", &expectedSelected));
    // Both strings are filled by the two calls in the check above, so they can only be compared in
    // a statement of their own.
    EXPECT_EQ(selected, expectedSelected);
    EXPECT_EQ(m_tab->layoutType(), c.to);
    EXPECT_EQ(layoutChanged.count(), 1);
    EXPECT_TRUE(m_backend->workspaceDirty());
    for (int f = 0; f < 4; ++f) {
      // A moved module must also point back at the frame that now lists it, not at the one it
      // left.
      for (int m = 0; m < frame(f)->modules()->size(); ++m)
        EXPECT_EQ(frame(f)->modules()->at(m)->frame(), frame(f));
    }
  }
}

// Like a layout change, but the frames whose capitals stand in `empty` start without modules.
struct SEmptyFramesCase
{
  int from;
  int to;
  const char* empty;
  const char* after;
};

// A source without modules has no selection to pass on, so the next one decides. From 2 to 0
// without A and B, frame 0 receives "c0 c1 c2 d0 d1" and selects c2, as C comes before D.
TEST_F(TabTest, AFrameSelectsWhatItsFirstSourceWithModulesSelected)
{
  const SEmptyFramesCase cases[] = {
      {2, 0, "AB", "ABCD|||"},
      {1, 6, "A", "AB|C||"},
      {2, 6, "C", "AB|CD||"},
      {2, 7, "A", "AC|BD||"},
  };
  for (const SEmptyFramesCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to) + " without " + c.empty);
    m_tab = m_window->addTab();
    Fill(c.from, c.empty);
    m_tab->setLayoutType(c.to);
    std::string selected;
    std::string expectedSelected;
    EXPECT_EQ(Contents(&selected), Expected(c.after, c.from, c.empty, &expectedSelected));
    EXPECT_EQ(selected, expectedSelected);
  }
}

TEST_F(TabTest, TheSameLayoutAgainOrAnUnknownOneChangesNothing)
{
  Fill(2);
  // The recorders start after Fill, so the signals of filling the frames are not counted.
  SignalRecorder tabSignals(m_tab);
  SignalRecorder frameSignals(frame(0));
  m_tab->setLayoutType(2);
  EXPECT_TRUE(tabSignals.names().isEmpty());
  EXPECT_TRUE(frameSignals.names().isEmpty());

  // A code that names no layout changes nothing and is not kept.
  for (const int unknown : {99, 8, -1}) {
    // 8 is one past the last layout of the tables, 99 is far beyond and -1 lies below them. Frame
    // 3 is checked because most other layouts would have to empty it, so an accepted code would
    // likely show there.
    m_tab->setLayoutType(unknown);
    EXPECT_EQ(m_tab->layoutType(), 2);
    EXPECT_TRUE(tabSignals.names().isEmpty());
    EXPECT_EQ(frame(3)->modules()->size(), 2);
  }
}

// Both layouts show two frames, and neither step swaps or joins them, so the round trip must end
// with the starting contents and selection.
TEST_F(TabTest, SixToSevenAndBackMovesNoModule)
{
  Fill(6);
  m_tab->setLayoutType(7);
  m_tab->setLayoutType(6);
  std::string selected;
  std::string expectedSelected;
  EXPECT_EQ(Contents(&selected), Expected("A|B||", 6, "", &expectedSelected));
  EXPECT_EQ(selected, expectedSelected);
}

// One split request: `frame` is divided towards `direction` and the new module goes to that side.
// `after` names the old modules by their letters and the placed one by M. A `newLayout` equal to
// `layout` means that no split is expected.
struct SSplitCase
{
  int layout;
  int direction;
  int frame;
  int newLayout;
  const char* after;
};

// Splitting may shift other frames. In layout 6, a module placed left of frame 0 gives layout 1
// with "M|A|B|": M takes frame 0, A's modules move to frame 1 and B's to frame 2. Splitting frame
// 2 of layout 1 to the left gives "A|B|M|C", where only C's modules move, to frame 3.
constexpr SSplitCase kSplits[] = {
    {0, PlacementDirection::PLACE_ON_TOP, 0, 6, "M|A||"},
    {0, PlacementDirection::PLACE_ON_BOTTOM, 0, 6, "A|M||"},
    {0, PlacementDirection::PLACE_ON_LEFT, 0, 7, "M|A||"},
    {0, PlacementDirection::PLACE_ON_RIGHT, 0, 7, "A|M||"},
    {6, PlacementDirection::PLACE_ON_LEFT, 0, 1, "M|A|B|"},
    {6, PlacementDirection::PLACE_ON_LEFT, 1, 5, "A|M|B|"},
    {6, PlacementDirection::PLACE_ON_RIGHT, 0, 1, "A|M|B|"},
    {6, PlacementDirection::PLACE_ON_RIGHT, 1, 5, "A|B|M|"},
    {7, PlacementDirection::PLACE_ON_TOP, 0, 4, "M|A|B|"},
    {7, PlacementDirection::PLACE_ON_TOP, 1, 3, "A|M|B|"},
    {7, PlacementDirection::PLACE_ON_BOTTOM, 0, 4, "A|M|B|"},
    {7, PlacementDirection::PLACE_ON_BOTTOM, 1, 3, "A|B|M|"},
    {1, PlacementDirection::PLACE_ON_LEFT, 2, 2, "A|B|M|C"},
    {1, PlacementDirection::PLACE_ON_RIGHT, 2, 2, "A|B|C|M"},
    {3, PlacementDirection::PLACE_ON_TOP, 0, 2, "M|B|A|C"},
    {3, PlacementDirection::PLACE_ON_BOTTOM, 0, 2, "A|B|M|C"},
    {4, PlacementDirection::PLACE_ON_TOP, 2, 2, "A|M|B|C"},
    {4, PlacementDirection::PLACE_ON_BOTTOM, 2, 2, "A|C|B|M"},
    {5, PlacementDirection::PLACE_ON_LEFT, 0, 2, "M|A|B|C"},
    {5, PlacementDirection::PLACE_ON_RIGHT, 0, 2, "A|M|B|C"},
    // No split: the layout, frame or direction offers none.
    {2, PlacementDirection::PLACE_ON_LEFT, 0, 2, "A|B|C|D"},
    {2, PlacementDirection::PLACE_ON_BOTTOM, 3, 2, "A|B|C|D"},
    {6, PlacementDirection::PLACE_ON_TOP, 0, 6, "A|B||"},
    {1, PlacementDirection::PLACE_ON_LEFT, 0, 1, "A|B|C|"},
    {3, PlacementDirection::PLACE_ON_TOP, 1, 3, "A|B|C|"},
    {0, 7, 0, 0, "A|||"},
};

TEST_F(TabTest, ASplitPlacesTheModuleBesideTheFramesModules)
{
  // Each split runs with a module that belongs to no frame yet and with one that must first leave
  // a frame of another tab; the result in the split tab has to be the same.
  for (const bool moduleIsNew : {true, false}) {
    for (const SSplitCase& c : kSplits) {
      SCOPED_TRACE(std::to_string(c.layout) + " direction " + std::to_string(c.direction) + " frame " +
                   std::to_string(c.frame) + (moduleIsNew ? " new" : " moved"));
      m_tab = m_window->addTab();
      Fill(c.layout);
      // A moved module comes from another tab.
      auto* module = new TestModule(QStringLiteral("m"));
      Tab* other = m_window->addTab();
      if (!moduleIsNew)
        other->frames()->at(0)->addModule(module, true);
      // Created after Fill, which sets the starting layout, so only a change made by the split is
      // counted.
      QSignalSpy layoutChanged(m_tab, &Tab::layoutTypeChanged);
      m_tab->splitFrameAndPlaceModule(c.direction, frame(c.frame), moduleIsNew, module);
      const bool split = c.newLayout != c.layout;
      std::string selected;
      std::string expectedSelected;
      EXPECT_EQ(Contents(&selected), Expected(c.after, c.layout, "", &expectedSelected, true));
      EXPECT_EQ(selected, expectedSelected);
      EXPECT_EQ(m_tab->layoutType(), c.newLayout);
      // A split changes the layout in one step: one signal when it happens, none when it is
      // refused.
      EXPECT_EQ(layoutChanged.count(), split ? 1 : 0);
      // A module that was not placed stays where it was.
      EXPECT_EQ(other->frames()->at(0)->modules()->size(), moduleIsNew || split ? 0 : 1);
      // A new module whose split was refused is in no frame, so the test still owns it. In the
      // other cases a frame holds the module and it must not be deleted here.
      if (moduleIsNew && !split)
        delete module;
    }
  }
}

TEST_F(TabTest, ASplitNeedsAModuleAndAFrameOfTheTab)
{
  Tab* other = m_window->addTab();
  auto* module = new TestModule(QStringLiteral("m"));
  // Placing to the left of frame 0 in layout 0 is a valid split in the table above, so each of
  // these three calls can only be refused for its one bad argument: no module, a frame of another
  // tab, or no frame.
  m_tab->splitFrameAndPlaceModule(PlacementDirection::PLACE_ON_LEFT, frame(0), true, nullptr);
  m_tab->splitFrameAndPlaceModule(PlacementDirection::PLACE_ON_LEFT, other->frames()->at(0), true, module);
  m_tab->splitFrameAndPlaceModule(PlacementDirection::PLACE_ON_LEFT, nullptr, true, module);
  EXPECT_EQ(m_tab->layoutType(), 0);
  // The refused calls must not have attached the module anywhere; that is also what makes the
  // delete below correct.
  EXPECT_EQ(module->frame(), nullptr);
  delete module;
}

// Each frame's offers as "mD3 mR5 cL6 pB pR": merges, then collapses, by
// side (Up, Down, Left, Right) with their destination layouts, then the
// popup sides (Above, Below, Left, Right). Read through the properties.
std::string Offers(const Frame* frame)
{
  static const char* const kSides[] = {"Up", "Down", "Left", "Right"};
  static const char* const kPopups[] = {"Above", "Below", "ToLeftOf", "ToRightOf"};
  std::string offers;
  const auto add = [&offers](const std::string& offer) { offers += (offers.empty() ? "" : " ") + offer; };
  for (const char* group : {"Merge", "Collapse"}) {
    for (const char* side : kSides) {
      // The names are put together from the parts, such as "canMergeUp" and
      // "mergeUpDestinationLayoutType". They must match the properties exactly: QObject::property
      // returns an invalid variant for an unknown name, which reads as false and 0, just like a
      // side without an offer.
      const QByteArray flag = QByteArray("can") + group + side;
      const QByteArray destination = QByteArray(group).toLower() + side + "DestinationLayoutType";
      const int type = frame->property(destination.constData()).toInt();
      // An offer becomes its group's small letter, the side's first letter and the destination, so
      // a merge down to layout 3 is "mD3". Without an offer the destination must be 0, so a stale
      // one is caught here as well.
      if (frame->property(flag.constData()).toBool())
        add(std::string(1, static_cast<char>(std::tolower(group[0]))) + side[0] + std::to_string(type));
      else
        EXPECT_EQ(type, 0) << destination.constData();
    }
  }
  for (const char* side : kPopups) {
    const QByteArray flag = QByteArray("canDisplayPopup") + side + "Frame";
    // "ToLeftOf" and "ToRightOf" both start with T, so their third letter is used, giving "pL" and
    // "pR"; "Above" and "Below" give "pA" and "pB".
    if (frame->property(flag.constData()).toBool())
      add(std::string("p") + (side[0] == 'T' ? side[2] : side[0]));
  }
  return offers;
}

TEST_F(TabTest, EachLayoutGivesEveryFrameItsMergesCollapsesAndPopupSides)
{
  // Rows are layouts and columns are frames. The destinations agree with the layout table: in
  // layout 2, frame 0 offers "mD3", and changing from 2 to 3 gives "AC|B|D|", which joins it with
  // the frame below. "mR5" gives "AB|C|D|", which joins it with the frame to its right.
  const char* const expected[Tab::kLayoutCount][Tab::kFrameCount] = {
      {"", "", "", ""},
      {"mR6 pB pR", "mL6 pB pL", "cD7 pA", ""},
      {"mD3 mR5 pB pR", "mD4 mL5 pB pL", "mU3 mR1 pA pR", "mU4 mL1 pA pL"},
      {"cL6 pR", "mD7 pB pL", "mU7 pA pL", ""},
      {"mD7 pB pR", "mU7 pA pR", "cR6 pL", ""},
      {"cU7 pB", "mR6 pA pR", "mL6 pA pL", ""},
      {"mD0 pB", "mU0 pA", "", ""},
      {"mR0 pR", "mL0 pL", "", ""},
  };
  // Each layout is visited, and 2 and 7 once more from a different layout than before, so offers
  // left over from the previous layout would show up.
  for (const int layout : {1, 2, 3, 4, 5, 6, 7, 0, 2, 7}) {
    m_tab->setLayoutType(layout);
    for (int f = 0; f < Tab::kFrameCount; ++f)
      EXPECT_EQ(Offers(frame(f)), expected[layout][f]) << "layout " << layout << " frame " << f;
  }
}

// A change of layout announces each merge, collapse and popup value that
// changed once, and none that stayed: an empty frame's offers are laid out
// again once per change. The views hear of the change before any module
// moves.
TEST_F(TabTest, ALayoutChangeAnnouncesEachChangedOfferOnceAndWarnsBeforeTheMoves)
{
  // Set before the spies exist, so that only the change from 2 to 1 is counted.
  m_tab->setLayoutType(2);
  // From the quadrant to two plus one: frame 0 keeps "mR", loses "mD3";
  // frame 1 keeps "mL" and loses "mD4"; the destinations become 6.
  struct SCase
  {
    int frame;
    const char* signal;
    int emissions;
  };
  const SCase cases[] = {
      {0, SIGNAL(canMergeRightChanged()), 0},                   // stays offered
      {0, SIGNAL(mergeRightDestinationLayoutTypeChanged()), 1}, // 5 -> 6
      {0, SIGNAL(canMergeDownChanged()), 1},                    // offered -> not
      {0, SIGNAL(mergeDownDestinationLayoutTypeChanged()), 1},  // 3 -> 0
      {0, SIGNAL(canMergeUpChanged()), 0},                      // never offered
      {0, SIGNAL(canDisplayPopupBelowFrameChanged()), 0},       // stays
      {1, SIGNAL(canMergeLeftChanged()), 0},
      {2, SIGNAL(canCollapseDownChanged()), 1},                 // not -> offered
      {3, SIGNAL(canMergeLeftChanged()), 1},                    // offered -> not
  };
  // A QSignalSpy can be neither copied nor moved, so the vector holds pointers to them.
  std::vector<std::unique_ptr<QSignalSpy>> spies;
  for (const SCase& c : cases)
    spies.push_back(std::make_unique<QSignalSpy>(frame(c.frame), c.signal));
  // Layout 1 shows three frames, so a module in frame 3 has to move during the change. That makes
  // the order of warning and move visible.
  frame(3)->addModule(new TestModule(QStringLiteral("d0")), true);
  bool movedBeforeWarning = false;
  int warnings = 0;
  // The connection is direct, so the lambda runs inside setLayoutType and sees frame 3 as it is at
  // the moment of the warning.
  QObject::connect(m_tab, &Tab::layoutTypeAboutToChange, m_tab, [&] {
    ++warnings;
    movedBeforeWarning = frame(3)->modules()->size() == 0;
  });
  m_tab->setLayoutType(1);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(spies[i]->count(), cases[i].emissions) << "frame " << cases[i].frame << " " << cases[i].signal;
  EXPECT_EQ(warnings, 1);
  EXPECT_FALSE(movedBeforeWarning) << "the modules of the frame left out moved before the warning";
  // The module did leave in the end, which shows that the check of the order above was about a
  // real move.
  EXPECT_EQ(frame(3)->modules()->size(), 0);
  // The same layout again changes nothing and warns of nothing.
  m_tab->setLayoutType(1);
  EXPECT_EQ(warnings, 1);
}

TEST_F(TabTest, DimmingLeavesTheChosenFrameAlone)
{
  // Frame 1 is dimmed beforehand to show that the call skips the chosen frame altogether: it does
  // not dim it, but it does not brighten it either.
  frame(1)->setDimmed(true);
  m_tab->dimAllFramesExcept(frame(1));
  EXPECT_TRUE(frame(0)->dimmed());
  EXPECT_TRUE(frame(1)->dimmed());
  m_tab->clearDimmingOnAllFrames();
  m_tab->dimAllFramesExcept(frame(2));
  EXPECT_FALSE(frame(2)->dimmed());
  EXPECT_TRUE(frame(3)->dimmed());
  m_tab->clearDimmingOnAllFrames();
  Tab* other = m_window->addTab();
  // A frame of another tab matches none of this tab's frames, so all four are dimmed.
  m_tab->dimAllFramesExcept(other->frames()->at(0));
  for (int f = 0; f < 4; ++f)
    EXPECT_TRUE(frame(f)->dimmed());
}

TEST_F(TabTest, MoveMarksAreSetAndClearedOnEveryFrame)
{
  // The sending frame is the one frame that may not receive, so a module cannot be dropped where
  // it came from.
  m_tab->markFramesForModuleMove(frame(2));
  EXPECT_TRUE(frame(2)->isSendingModule());
  EXPECT_FALSE(frame(2)->mayReceiveModule());
  EXPECT_TRUE(frame(0)->mayReceiveModule());
  EXPECT_FALSE(frame(0)->isSendingModule());
  // The name and kind are set on a frame that is not the sender, so clearing has to reach more
  // than the marked one. Afterwards the name is empty and the kind is -1.
  frame(1)->setNameOfModuleBeingMovedOrInserted(QStringLiteral("Statistics 1"));
  frame(1)->setKindOfModuleBeingMovedOrInserted(ModuleKind::STATS);
  m_tab->clearModuleMoveState();
  for (int f = 0; f < 4; ++f) {
    EXPECT_FALSE(frame(f)->isSendingModule());
    EXPECT_FALSE(frame(f)->mayReceiveModule());
    EXPECT_TRUE(frame(f)->nameOfModuleBeingMovedOrInserted().isEmpty());
    EXPECT_EQ(frame(f)->kindOfModuleBeingMovedOrInserted(), -1);
  }
  m_tab->setAllFramesMayReceiveModule();
  for (int f = 0; f < 4; ++f)
    EXPECT_TRUE(frame(f)->mayReceiveModule());
}

TEST_F(TabTest, HighlightingMarksTheFrameToHighlight)
{
  // No frame is chosen yet, as the index starts at -1, so this call must highlight nothing; the
  // check of frame 0 at the end covers it.
  m_tab->selectModuleAndHighlightFrame();
  m_tab->setFrameIndexToHighlight(2);
  m_tab->selectModuleAndHighlightFrame();
  EXPECT_TRUE(frame(2)->highlightFrame());
  EXPECT_FALSE(frame(0)->highlightFrame());
}

TEST_F(TabTest, AnInsertedModuleIsSelectedAndAMergedOneHandsOverItsSources)
{
  auto* first = new TestModule(QStringLiteral("first"));
  // There is no frame 7, so the module is not taken and can be inserted properly a few steps
  // later.
  m_tab->insertModuleIntoFrame(7, first);
  m_tab->insertModuleIntoFrame(1, nullptr);
  EXPECT_EQ(first->frame(), nullptr);
  m_tab->insertModuleIntoFrame(1, first);
  auto* second = new TestModule(QStringLiteral("second"));
  m_tab->insertModuleIntoFrame(1, second);
  EXPECT_EQ(frame(1)->selectedModule(), second);

  DocumentModel* document = m_backend->corvixModel()->createDocument(QStringLiteral("file:///data/a.seq"));
  // Lives on the stack, so the merge may only read from it and must not put it into a frame, which
  // would leave the frame with a dangling pointer.
  TestModule incoming(QStringLiteral("incoming"));
  incoming.setDocumentModelToBeAdded(document);
  incoming.options()->setHasStatistic(true);
  incoming.options()->setStatistic(qor::ir::TemporalPlotItemModel::STAT_MAX);
  // The receiving module already holds the same document before the merge. Two announcements are
  // still expected, and the value at the end is that document again.
  second->setDocumentModelToBeAdded(document);
  SignalRecorder received(second);
  m_tab->mergeNewModuleIntoFrame(1, &incoming);
  EXPECT_EQ(received.names(), (QStringList{QStringLiteral("documentModelToBeAddedChanged"),
                                           QStringLiteral("documentModelToBeAddedChanged")}));
  EXPECT_EQ(second->documentModelToBeAdded(), document);
  // The chosen statistic travels with the document, through the options of the two modules.
  EXPECT_EQ(second->options()->statistic(), qor::ir::TemporalPlotItemModel::STAT_MAX);
  EXPECT_TRUE(second->options()->hasStatistic());
  // A frame without a selected module takes nothing.
  m_tab->mergeNewModuleIntoFrame(0, &incoming);
  m_tab->mergeNewModuleIntoFrame(1, nullptr);
}

} // namespace
