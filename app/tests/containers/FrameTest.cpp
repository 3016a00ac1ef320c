/*
 * Pins down how a frame keeps its modules, its selected index and its signals in step while
 * modules are added, moved, detached, deleted or closed. Tests start from a backend with one
 * window, add a tab and fill its frames with plain modules named by their position, so a name
 * tells which module is selected after the indexes shift. One table of leave cases drives
 * deleting, moving and detaching, which differ in the selection they leave. Deletion is deferred:
 * a removed module stays alive until RunDeferredDeletes, and the tests check both moments.
 */
#include "ContainerTestSupport.h"

#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/StatsModuleModel.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

using qor::ir::CorvixModel;
using qor::ir::DocumentModel;

namespace {

class FrameTest : public BackendFixture
{
protected:
  void SetUp() override
  {
    BackendFixture::SetUp();
    // The backend starts with a window but no tab, so the frame under test comes from a new one.
    // Both pointers belong to the backend's objects and dangle after TearDown.
    m_tab = m_backend->windows()->at(0)->addTab();
    m_frame = m_tab->frames()->at(0);
  }

  // `count` modules named "0", "1", ... with `selected` selected.
  std::vector<QPointer<Module>> Fill(Frame* frame, int count, int selected)
  {
    // QPointer turns null when its module is destroyed, which is how the tests tell a removed
    // module from a deleted one.
    std::vector<QPointer<Module>> modules;
    for (int i = 0; i < count; ++i) {
      modules.emplace_back(new TestModule(QString::number(i), m_backend.get()));
      frame->addModule(modules.back(), false);
    }
    // The modules are added without selecting them, so the selection is set once, at the end; -1
    // leaves the frame without one.
    frame->setSelectedModuleIndex(selected);
    return modules;
  }

  static QString SelectedName(const Frame* frame)
  {
    // Empty without a selection, also when the index points past the modules.
    return frame->selectedModule() ? frame->selectedModule()->name() : QString();
  }

  Tab* m_tab = nullptr;
  Frame* m_frame = nullptr;
};

TEST_F(FrameTest, ANewFrameHoldsNothingAndTakesAWholeShareOfNothing)
{
  EXPECT_EQ(m_frame->modules()->size(), 0);
  EXPECT_EQ(m_frame->selectedModuleIndex(), -1);
  EXPECT_EQ(m_frame->selectedModule(), nullptr);
  // Both shares start at one half; the test of refused shares relies on this value staying in
  // place.
  EXPECT_EQ(m_frame->percentageLayoutWidth(), 0.5);
  EXPECT_EQ(m_frame->percentageLayoutHeight(), 0.5);
  EXPECT_TRUE(m_frame->actionBarEnabled());
  EXPECT_FALSE(m_frame->isActive());
  EXPECT_FALSE(m_frame->dimmed());
  EXPECT_EQ(m_frame->type(), ViewContainerModel::FRAME);
}

TEST_F(FrameTest, PropertiesSignalTheirOwnChangesOnlyAndMarkNothingDirty)
{
  m_backend->setWorkspaceDirty(false);
  // Seven setter calls follow, two of which repeat the value already set and stay silent. The
  // other five give six names, because a new index signals both itself and the module.
  SignalRecorder seen(m_frame);
  m_frame->setCanDisplayPopupToLeftOfFrame(true);
  m_frame->setCanDisplayPopupToRightOfFrame(true);
  m_frame->setCanDisplayPopupToRightOfFrame(true);
  m_frame->setPercentageLayoutWidth(0.25);
  m_frame->setPercentageLayoutWidth(0.25);
  m_frame->setPercentageLayoutHeight(1.0);
  // The frame is empty, yet index 3 is accepted and signalled; selectedModule() answers null for
  // it.
  m_frame->setSelectedModuleIndex(3);
  EXPECT_EQ(seen.names(),
            (QStringList{QStringLiteral("canDisplayPopupToLeftOfFrameChanged"),
                         QStringLiteral("canDisplayPopupToRightOfFrameChanged"),
                         QStringLiteral("percentageLayoutWidthChanged"), QStringLiteral("percentageLayoutHeightChanged"),
                         QStringLiteral("selectedModuleIndexChanged"), QStringLiteral("selectedModuleChanged")}));
  EXPECT_EQ(m_frame->percentageLayoutWidth(), 0.25);
  EXPECT_EQ(m_frame->percentageLayoutHeight(), 1.0);
  EXPECT_EQ(m_frame->selectedModule(), nullptr);
  EXPECT_FALSE(m_backend->workspaceDirty());
  m_frame->setPendingSelectedModuleName(QStringLiteral("Statistics 2"));
  EXPECT_EQ(m_frame->pendingSelectedModuleName(), QStringLiteral("Statistics 2"));
}

// A share outside (0, 1] (a workspace file can hold anything) would size a
// pane by it; it is ignored, without a signal, so NaN cannot signal forever.
TEST_F(FrameTest, LayoutSharesOutsideZeroToOneAreIgnored)
{
  // NaN compares unequal even to itself, so a plain test for a changed value would let it through
  // each time. 0.0 and 1.0000001 probe the two ends of the range: zero is refused, while 1.0
  // itself is accepted.
  const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(), 0.0, -0.25, 1.0000001, 1.7, 1e300};
  for (const double value : values) {
    // A new recorder for each value, so a stray signal is reported with the value that caused it.
    SignalRecorder seen(m_frame);
    m_frame->setPercentageLayoutWidth(value);
    m_frame->setPercentageLayoutHeight(value);
    EXPECT_TRUE(seen.names().isEmpty()) << value;
    EXPECT_EQ(m_frame->percentageLayoutWidth(), 0.5) << value;
    EXPECT_EQ(m_frame->percentageLayoutHeight(), 0.5) << value;
  }
}

TEST_F(FrameTest, AnAdoptedModuleTakesTheFrameAndItsContainer)
{
  TestViewEngine views;
  m_frame->setContainer(views.newContainer());
  auto* module = new TestModule(QStringLiteral("a"));
  QSignalSpy frameChanged(module, &Module::frameChanged);
  SignalRecorder seen(m_frame);
  m_backend->setWorkspaceDirty(false);
  m_frame->addModule(module, false);
  EXPECT_EQ(module->frame(), m_frame);
  // The frame becomes the QObject parent and with that the owner of the module.
  EXPECT_EQ(module->parent(), m_frame);
  EXPECT_EQ(module->container(), m_frame->container());
  EXPECT_EQ(module->currentIndex(), 0);
  // Taking over the frame, the container and the index is announced by a single frameChanged.
  EXPECT_EQ(frameChanged.count(), 1);
  // Added without selection, the first module of an empty frame does not become selected by
  // itself.
  EXPECT_EQ(m_frame->selectedModuleIndex(), -1);
  EXPECT_TRUE(m_backend->workspaceDirty());

  // With selection: selected unless it already is the last one.
  m_frame->setSelectedModuleIndex(0);
  seen.clear();
  m_frame->addModule(new TestModule(QStringLiteral("b")), true);
  EXPECT_EQ(m_frame->selectedModuleIndex(), 1);
  EXPECT_EQ(seen.names(),
            (QStringList{QStringLiteral("selectedModuleIndexChanged"), QStringLiteral("selectedModuleChanged")}));
  // An empty list has no last module to select, so the request to select leaves index 1 alone.
  m_frame->addModules({}, true);
  EXPECT_EQ(m_frame->selectedModuleIndex(), 1);
  // "c" lands at 2 and "d" at 3; the last of the added modules is the one selected.
  m_frame->addModules({new TestModule(QStringLiteral("c")), new TestModule(QStringLiteral("d"))}, true);
  EXPECT_EQ(SelectedName(m_frame), QStringLiteral("d"));

  // Taking them all deletes nothing.
  const QList<Module*> taken = m_frame->takeAllModules();
  // The four modules a, b, c and d now belong to the caller, with their frame and index reset.
  EXPECT_EQ(taken.size(), 4);
  EXPECT_EQ(m_frame->selectedModuleIndex(), -1);
  EXPECT_EQ(taken.front()->frame(), nullptr);
  EXPECT_EQ(taken.front()->currentIndex(), -1);
  // A deletion still pending would run here, and qDeleteAll would then delete the same module
  // twice.
  RunDeferredDeletes();
  qDeleteAll(taken);
}

// A frame of `count` modules with `selected` selected; the module at
// `index` leaves.
struct SLeaveCase
{
  const char* name;
  int count;
  int selected;
  int index;
  // Deleting selects whatever now stands at the freed index, or the new last module if the last
  // one went: the smaller of index and count - 2, which is -1 for an only module.
  int afterDelete;
  // Moving keeps the selected module selected, so its index drops by one when a module before it
  // leaves. If the selected module itself moves, its place is taken as in deleting.
  int afterMove;
  int afterDetach;
};

// Take aModuleBeforeTheSelectedOneGoes: "0", "1", "2" with "2" selected, and "0" leaves. Deleting
// selects index 0, now "1"; moving or detaching gives index 1, which is still "2".
constexpr SLeaveCase kLeaveCases[] = {
    {"theSelectedModuleGoes", 3, 1, 1, 1, 1, 1},          {"theLastGoesWhileTheFirstIsSelected", 3, 0, 2, 1, 0, 0},
    {"theOnlyModuleGoes", 1, 0, 0, -1, -1, -1},           {"aModuleBeforeTheSelectedOneGoes", 3, 2, 0, 0, 1, 1},
    {"aModuleAfterTheSelectedOneGoes", 3, 0, 1, 1, 0, 0}, {"theSelectedLastGoes", 3, 2, 2, 1, 1, 1},
    {"nothingWasSelected", 2, -1, 0, 0, -1, -1},
};

TEST_F(FrameTest, DeletingAModuleSelectsTheOneThatTookItsPlace)
{
  for (const SLeaveCase& c : kLeaveCases) {
    SCOPED_TRACE(c.name);
    // A new tab for each case, so the frame starts empty and without a selection.
    Frame* frame = m_backend->windows()->at(0)->addTab()->frames()->at(0);
    std::vector<QPointer<Module>> modules = Fill(frame, c.count, c.selected);
    m_backend->setWorkspaceDirty(false);
    frame->deleteModule(modules[c.index]);
    EXPECT_EQ(frame->selectedModuleIndex(), c.afterDelete);
    EXPECT_EQ(frame->modules()->size(), c.count - 1);
    EXPECT_TRUE(m_backend->workspaceDirty());
    // The module is out of the list but still exists, so code further up the call stack may still
    // hold it; it is destroyed with the deferred deletions.
    EXPECT_FALSE(modules[c.index].isNull());
    RunDeferredDeletes();
    EXPECT_TRUE(modules[c.index].isNull());
  }
}

// A frame destroyed with its modules (its window goes without being
// emptied first, as at the end of a test) shows the views that follow it an
// empty frame while it is whole: the rows go with their signal, then the
// selection, then the modules; its module list goes last, so that a view
// reading the frame's list at any of these signals reads a whole one.
TEST_F(FrameTest, AFrameThatGoesEmptiesItselfWhileItIsWhole)
{
  // The window is owned here and not by the backend, so reset() destroys it directly, without
  // closing its tabs or frames first.
  auto window = std::make_unique<WindowModel>(m_backend.get());
  Frame* frame = window->addTab()->frames()->at(0);
  const std::vector<QPointer<Module>> modules = Fill(frame, 3, 1);
  const QPointer<ModuleListModel> list = frame->modules();
  const auto allGone = [&modules] {
    return std::all_of(modules.begin(), modules.end(), [](const QPointer<Module>& m) { return m.isNull(); });
  };
  QStringList seen;
  // These connections have no context object and capture locals by reference; that holds because
  // the senders are destroyed in window.reset(), before the locals go.
  QObject::connect(list, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int first, int last) {
    seen.append(QStringLiteral("rows %1-%2, %3 left").arg(first).arg(last).arg(frame->modules()->size()));
  });
  QObject::connect(frame, &Frame::selectedModuleChanged, [&] {
    seen.append(frame->selectedModule() == nullptr && frame->selectedModuleIndex() == -1 ? QStringLiteral("no selection")
                                                                                         : QStringLiteral("selection"));
  });
  // The list's destroyed signal looks at the module pointers: all null means the modules went
  // first.
  QObject::connect(list, &QObject::destroyed, [&] {
    seen.append(allGone() ? QStringLiteral("list after the modules") : QStringLiteral("list before the modules"));
  });
  window.reset();
  // One removal covers rows 0 to 2, not three single ones, and the list already reports size 0
  // when the signal arrives.
  EXPECT_EQ(seen, (QStringList{"rows 0-2, 0 left", "no selection", "list after the modules"}));
  EXPECT_TRUE(allGone());
}

TEST_F(FrameTest, MovingAModuleKeepsThisFramesSelectionAndSelectsItThere)
{
  TestViewEngine views;
  for (const SLeaveCase& c : kLeaveCases) {
    SCOPED_TRACE(c.name);
    Tab* tab = m_backend->windows()->at(0)->addTab();
    Frame* frame = tab->frames()->at(0);
    // The destination lies in another window, so the module has to change its container as well as
    // its frame.
    Frame* destination = m_backend->newWindow(true)->tabs()->at(0)->frames()->at(2);
    frame->setContainer(views.newContainer());
    destination->setContainer(views.newContainer());
    std::vector<QPointer<Module>> modules = Fill(frame, c.count, c.selected);
    // The destination already has a selected module, so the arriving one must take the selection
    // from it.
    Fill(destination, 1, 0);
    const QString selectedBefore = SelectedName(frame);
    QSignalSpy moved(modules[c.index].data(), &Module::frameChanged);
    SignalRecorder here(frame);
    m_backend->setWorkspaceDirty(false);

    frame->moveModule(c.index, destination);
    EXPECT_EQ(frame->selectedModuleIndex(), c.afterMove);
    // Compared by name because the index may have shifted. The check does not apply when the
    // selected module is the one that moved or nothing was selected.
    if (c.selected != c.index && c.selected >= 0) {
      EXPECT_EQ(SelectedName(frame), selectedBefore);
    }
    EXPECT_EQ(destination->selectedModule(), modules[c.index].data());
    EXPECT_EQ(modules[c.index]->frame(), destination);
    EXPECT_EQ(modules[c.index]->container(), destination->container());
    // Leaving one frame and entering the other shows as one change, with no stop in between at no
    // frame.
    EXPECT_EQ(moved.count(), 1);
    // Both signals come once per move even if the index stays the same, as from 1 to 1 in
    // theSelectedModuleGoes: the number is equal but the module behind it is another.
    EXPECT_EQ(here.names(),
              (QStringList{QStringLiteral("selectedModuleIndexChanged"), QStringLiteral("selectedModuleChanged")}));
    EXPECT_TRUE(m_backend->workspaceDirty());
  }
}

TEST_F(FrameTest, AModuleIndexOutOfRangeMovesNothingButStillSignals)
{
  Frame* destination = m_tab->frames()->at(1);
  Fill(m_frame, 2, 1);
  QSignalSpy here(m_frame, &Frame::selectedModuleChanged);
  QSignalSpy there(destination, &Frame::selectedModuleChanged);
  // With two modules, 2 is one past the end. Both frames signal for this call and again for -1,
  // which makes two each; the spies start after Fill, so its signals are not counted.
  m_frame->moveModule(2, destination);
  m_frame->moveModule(-1, destination);
  EXPECT_EQ(m_frame->modules()->size(), 2);
  EXPECT_EQ(here.count(), 2);
  EXPECT_EQ(there.count(), 2);
  // The index is valid but there is no destination, so the module stays where it is.
  m_frame->moveModule(0, nullptr);
  EXPECT_EQ(m_frame->modules()->size(), 2);
}

TEST_F(FrameTest, DetachingAModuleKeepsTheIndexWhileItExists)
{
  for (const SLeaveCase& c : kLeaveCases) {
    SCOPED_TRACE(c.name);
    Frame* frame = m_backend->windows()->at(0)->addTab()->frames()->at(0);
    std::vector<QPointer<Module>> modules = Fill(frame, c.count, c.selected);
    QSignalSpy selection(frame, &Frame::selectedModuleChanged);
    frame->detachModule(modules[c.index]);
    // Detaching follows the same rule as moving: the selected module stays selected, and a
    // detached one hands its index to its successor.
    EXPECT_EQ(frame->selectedModuleIndex(), c.afterDetach);
    EXPECT_EQ(selection.count(), 1);
    EXPECT_EQ(modules[c.index]->frame(), nullptr);
    RunDeferredDeletes();
    // A detached module has no deletion pending and no frame, so whoever detached it must delete
    // it, as the next line does.
    ASSERT_FALSE(modules[c.index].isNull());
    delete modules[c.index].data();
  }
}

TEST_F(FrameTest, AModuleOfAnotherFrameOrNoneIsLeftAlone)
{
  Frame* other = m_tab->frames()->at(1);
  std::vector<QPointer<Module>> here = Fill(m_frame, 2, 1);
  std::vector<QPointer<Module>> there = Fill(other, 1, 0);
  m_backend->setWorkspaceDirty(false);
  // Null and a module of another frame are refused before anything changes: no signal, no dirty
  // workspace, and the other frame keeps its module.
  SignalRecorder seen(m_frame);
  m_frame->deleteModule(nullptr);
  m_frame->deleteModule(there[0]);
  m_frame->detachModule(there[0]);
  m_frame->detachModule(nullptr);
  EXPECT_TRUE(seen.names().isEmpty());
  EXPECT_FALSE(m_backend->workspaceDirty());
  EXPECT_EQ(there[0]->frame(), other);
  RunDeferredDeletes();
  EXPECT_FALSE(there[0].isNull());
}

TEST_F(FrameTest, DeletingAllModulesOfAnEmptyFrameOnlyMarksTheWorkspace)
{
  m_backend->setWorkspaceDirty(false);
  SignalRecorder seen(m_frame);
  m_frame->deleteAllModules();
  EXPECT_TRUE(seen.names().isEmpty());
  // The workspace is marked dirty even though there was nothing to delete.
  EXPECT_TRUE(m_backend->workspaceDirty());

  std::vector<QPointer<Module>> modules = Fill(m_frame, 2, 1);
  m_frame->deleteAllModules();
  // The recorder also saw Fill: going from -1 to 1 signals once. That leaves one signal for
  // deleting both modules together, not one per module.
  EXPECT_EQ(seen.count("selectedModuleChanged"), 2);
  RunDeferredDeletes();
  EXPECT_TRUE(modules[0].isNull());
  EXPECT_TRUE(modules[1].isNull());
}

TEST_F(FrameTest, DeletingAnImageViewClosesItsDocument)
{
  CorvixModel* root = m_backend->corvixModel();
  DocumentModel* shown = root->createDocument(QStringLiteral("file:///data/a.seq"));
  DocumentModel* other = root->createDocument(QStringLiteral("file:///data/b.seq"));
  auto* view = new ImageryViewModuleModel(shown, documentFileIdentity(shown), m_backend.get());
  auto* stats = new StatsModuleModel(m_backend.get(), QStringLiteral("Statistics 1"), other, nullptr, false);
  // The statistics module works on `other`, the document that has to survive when this module is
  // deleted.
  stats->setDocumentModelToBeAdded(other);
  m_frame->addModule(view, true);
  m_frame->addModule(stats, true);
  QSignalSpy shownClosed(shown, &DocumentModel::closed);
  QSignalSpy otherClosed(other, &DocumentModel::closed);
  m_frame->deleteModule(stats);
  // Only an image view takes its document along; a module that merely reads one leaves it open.
  EXPECT_EQ(otherClosed.count(), 0);
  m_frame->deleteModule(view);
  // No deferred deletions have run yet: the document closes within deleteModule, while the view
  // itself may still exist.
  EXPECT_EQ(shownClosed.count(), 1);
  EXPECT_EQ(root->documentList()->indexOf(shown), -1);
  // With `shown` gone from the list, `other` moves up from index 1 to 0.
  EXPECT_EQ(root->documentList()->indexOf(other), 0);

  // All at once: each image view's document, in order.
  DocumentModel* third = root->createDocument(QStringLiteral("file:///data/c.seq"));
  m_frame->addModule(new ImageryViewModuleModel(third, documentFileIdentity(third), m_backend.get()), true);
  m_frame->addModule(new ImageryViewModuleModel(other, documentFileIdentity(other), m_backend.get()), true);
  m_frame->deleteAllModules();
  // The image views held `third` and `other`, the last two documents, so the list ends up empty.
  EXPECT_EQ(root->documentList()->size(), 0);
}

// The frame view's questions for an image view whose document is or is not
// dirty and exporting, under each choice of saving per-file settings.
struct SQueryCase
{
  bool dirty;
  bool exporting;
  // In the cases below, a dirty document asks for confirmation under 0, does not under 1, and
  // under 2 the answer to moduleShouldNeverSave is yes, dirty or not.
  int saveSettingsToFiles;
  const char* answers; // file, dirty, dirtyFile, exporting, confirm, never
};

TEST_F(FrameTest, TheCloseQuestionsFollowTheDocumentAndTheSaveSetting)
{
  // Read "111010" digit by digit: a file, dirty, a dirty file, not exporting, needs confirmation,
  // not barred from saving. The same dirty document under setting 1 gives "111000", where just the
  // confirmation is gone.
  const SQueryCase cases[] = {
      {false, false, 0, "100000"}, {true, false, 0, "111010"}, {true, false, 1, "111000"},
      {true, true, 2, "111101"},   {false, true, 2, "100101"},
  };
  DocumentModel* document = m_backend->corvixModel()->createDocument(QStringLiteral("file:///data/a.seq"));
  m_frame->addModule(new ImageryViewModuleModel(document, documentFileIdentity(document), m_backend.get()), false);
  // An image view without a document and, after it, a statistics module on the same document:
  // neither may answer yes, even while that document is dirty or exporting.
  m_frame->addModule(new ImageryViewModuleModel(nullptr, QStringLiteral("x.seq"), m_backend.get()), false);
  m_frame->addModule(new StatsModuleModel(m_backend.get(), QStringLiteral("s"), document, nullptr, false), false);
  m_frame->modules()->at(2)->setDocumentModelToBeAdded(document);
  for (const SQueryCase& c : cases) {
    SCOPED_TRACE(c.answers);
    // Sets the dirty state directly through the document's handler for it, so no real edit is
    // needed.
    document->workspaceDirtyChangedWorker(c.dirty);
    // Lives for one round of the loop; its end waits for the export to finish, so the next case
    // starts with a document that is not exporting.
    std::optional<HeldExport> exporting;
    if (c.exporting)
      exporting.emplace(document);
    m_backend->appSettingsModel()->setSaveSettingsToFiles(c.saveSettingsToFiles);
    std::string answers;
    // Three modules sit at 0 to 2; 3 and -1 lie outside and must answer no to every question.
    for (int index : {0, 1, 2, 3, -1}) {
      std::string row;
      for (bool answer : {m_frame->moduleIsFile(index), m_frame->moduleIsDirty(index),
                          m_frame->moduleIsDirtyFile(index), m_frame->moduleIsExporting(index),
                          m_frame->moduleNeedsConfirmationToSave(index), m_frame->moduleShouldNeverSave(index)})
        row += answer ? '1' : '0';
      // Only the image view with a document answers.
      if (index == 0)
        answers = row;
      else
        EXPECT_EQ(row, "000000") << index;
      // No camera is ever recording, connected or dirty.
      for (bool answer : {m_frame->moduleIsRecording(index), m_frame->moduleIsConnectedCamera(index),
                          m_frame->moduleIsDisconnectedCamera(index), m_frame->moduleIsDirtyCamera(index),
                          m_frame->moduleIsCamera(index)})
        EXPECT_FALSE(answer);
    }
    EXPECT_EQ(answers, c.answers);
  }
  // This goes by the kind of module, so the view without a document counts too; an index past the
  // end does not.
  EXPECT_TRUE(m_frame->moduleIsImageryView(0));
  EXPECT_TRUE(m_frame->moduleIsImageryView(1));
  EXPECT_FALSE(m_frame->moduleIsImageryView(2));
  EXPECT_FALSE(m_frame->moduleIsImageryView(3));
}

TEST_F(FrameTest, ClosingAnImageViewAsksTheFrameViewAndAnyOtherModuleGoesAtOnce)
{
  auto* view = new ImageryViewModuleModel(nullptr, QStringLiteral("x.seq"), m_backend.get());
  QPointer<Module> stats = new StatsModuleModel(m_backend.get(), QStringLiteral("s"), nullptr, nullptr, false);
  m_frame->addModule(view, true);
  m_frame->addModule(stats, true);
  QSignalSpy asked(m_frame, &Frame::requestCloseModule);
  view->requestClose();
  // The image view only asks: the signal carries the module, and it stays in the frame until
  // someone answers.
  ASSERT_EQ(asked.count(), 1);
  EXPECT_EQ(asked.at(0).at(0).value<Module*>(), view);
  EXPECT_EQ(view->frame(), m_frame);
  stats->requestClose();
  // The statistics module has left the list without a question; its object goes with the deferred
  // deletions.
  EXPECT_EQ(m_frame->modules()->size(), 1);
  RunDeferredDeletes();
  EXPECT_TRUE(stats.isNull());
  // Outside a frame nothing happens.
  TestModule loose(QStringLiteral("loose"));
  // `loose` lives on the stack, so a request that deleted it would destroy it a second time at the
  // end of the test.
  loose.requestClose();
}

} // namespace
