// The root object's module operations across windows: placing a new module
// and moving one (the order of every notify signal of the root object, the
// frames and the module), the name counters, the finds, bringing a module to
// the front and the choice of the active frame.

#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/CameraModuleModels.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/StatsModuleModel.h"
#include "app/tests/LibraryRoiSupport.h"
#include "app/tests/containers/ContainerTestSupport.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>

#include <memory>

namespace {

using qor::ir::DocumentModel;

// Two windows, each with one tab of four frames; a recorder of the root
// object and of all eight frames ("w0f2" is frame 2 of window 0's tab).
class BackendPlacingTest : public BackendFixture
{
protected:
  void SetUp() override
  {
    BackendFixture::SetUp();
    m_backend->windows()->at(0)->addTab();
    m_backend->newWindow(true, false);
    m_backend->setWorkspaceDirty(false);
  }

  Tab* TabOf(int window) { return m_backend->windows()->at(window)->tabs()->at(0); }
  Frame* FrameOf(int window, int frame) { return TabOf(window)->frames()->at(frame); }

  void RecordAll(SignalRecorder& recorder)
  {
    recorder.record(m_backend.get(), QStringLiteral("backend"));
    for (int w = 0; w < 2; ++w)
      for (int f = 0; f < Tab::kFrameCount; ++f)
        recorder.record(FrameOf(w, f), QStringLiteral("w%1f%2").arg(w).arg(f));
  }

  // The marks of all eight frames: "r" may receive, "s" sending, "-" none.
  QString Marks()
  {
    QString marks;
    for (int w = 0; w < 2; ++w) {
      for (int f = 0; f < Tab::kFrameCount; ++f) {
        const Frame* frame = FrameOf(w, f);
        marks += frame->isSendingModule()    ? QLatin1Char('s')
                 : frame->mayReceiveModule() ? QLatin1Char('r')
                                             : QLatin1Char('-');
        EXPECT_EQ(frame->kindOfModuleBeingMovedOrInserted(), -1);
        EXPECT_TRUE(frame->nameOfModuleBeingMovedOrInserted().isEmpty());
      }
    }
    return marks;
  }

  Module* Stats() { return m_backend->newModule(ModuleKind::STATS, nullptr, QString()); }

  // A new image view of a document whose recording does not exist.
  std::pair<DocumentModel*, Module*> ImageView(const char* name)
  {
    DocumentModel* document =
        m_backend->corvixModel()->createDocument(QStringLiteral("file:///data/") + QLatin1String(name));
    return {document, m_backend->newModule(ModuleKind::IMAGERY_VIEW, document, document->longName())};
  }
};

TEST_F(BackendPlacingTest, PlacingANewModuleSignalsInOrderAndClearsEveryMark)
{
  QPointer<Module> module = Stats();
  SignalRecorder recorder;
  RecordAll(recorder);
  recorder.record(module, QStringLiteral("module"));

  m_backend->beginModuleInsertOnAllTabs(module);
  EXPECT_EQ(recorder.names(),
            (QStringList{"module.notifyUserThatModuleWasAddedOrMovedChanged",
                         "backend.newModuleWaitingToBeFramedByUserChanged", "backend.newModuleFramingInProgressChanged",
                         "w0f0.mayReceiveModuleChanged", "w0f1.mayReceiveModuleChanged", "w0f2.mayReceiveModuleChanged",
                         "w0f3.mayReceiveModuleChanged", "w1f0.mayReceiveModuleChanged", "w1f1.mayReceiveModuleChanged",
                         "w1f2.mayReceiveModuleChanged", "w1f3.mayReceiveModuleChanged"}));
  EXPECT_EQ(Marks(), QStringLiteral("rrrrrrrr"));
  EXPECT_TRUE(m_backend->newModuleIsWaiting());
  EXPECT_TRUE(module->notifyUserThatModuleWasAddedOrMoved());
  EXPECT_FALSE(m_backend->workspaceDirty());

  // The user picks frame 2 of the second window; the module keeps waiting.
  recorder.clear();
  m_backend->insertNewModuleOnTab(TabOf(1), 2);
  EXPECT_EQ(recorder.names(), (QStringList{"module.frameChanged", "w1f2.selectedModuleIndexChanged",
                                           "w1f2.selectedModuleChanged", "backend.workspaceDirtyChanged"}));
  EXPECT_EQ(FrameOf(1, 2)->selectedModule(), module.data());
  EXPECT_EQ(m_backend->newModuleWaitingToBeFramedByUser(), module.data());

  recorder.clear();
  m_backend->completeNewModuleInsertOnAllTabs();
  EXPECT_EQ(recorder.names(),
            (QStringList{"backend.newModuleWaitingToBeFramedByUserChanged", "backend.newModuleFramingInProgressChanged",
                         "w0f0.mayReceiveModuleChanged", "w0f1.mayReceiveModuleChanged", "w0f2.mayReceiveModuleChanged",
                         "w0f3.mayReceiveModuleChanged", "w1f0.mayReceiveModuleChanged", "w1f1.mayReceiveModuleChanged",
                         "w1f2.mayReceiveModuleChanged", "w1f3.mayReceiveModuleChanged"}));
  EXPECT_EQ(Marks(), QStringLiteral("--------"));
  EXPECT_FALSE(m_backend->newModuleIsWaiting());
  EXPECT_EQ(m_backend->getNextModuleName(ModuleKind::STATS), QStringLiteral("Statistics 2"));
  RunDeferredDeletes();
  EXPECT_FALSE(module.isNull());
}

TEST_F(BackendPlacingTest, OnlyPlacedModulesAdvanceTheirCounter)
{
  const auto place = [this](Module* module, int frame) {
    m_backend->beginModuleInsertOnAllTabs(module);
    m_backend->insertNewModuleOnTab(TabOf(0), frame);
    m_backend->completeNewModuleInsertOnAllTabs();
  };
  Module* first = Stats();
  place(first, 0);
  Module* second = Stats();
  place(second, 1);
  EXPECT_EQ(first->name(), QStringLiteral("Statistics 1"));
  EXPECT_EQ(second->name(), QStringLiteral("Statistics 2"));

  // Begun and cancelled: deleted, the number is given again.
  m_backend->beginNewModuleInsertOnAllTabs(ModuleKind::STATS, nullptr, QString());
  QPointer<Module> cancelled = m_backend->newModuleWaitingToBeFramedByUser();
  ASSERT_FALSE(cancelled.isNull());
  EXPECT_EQ(cancelled->name(), QStringLiteral("Statistics 3"));
  m_backend->cancelNewModuleInsertOnAllTabs();
  EXPECT_EQ(Marks(), QStringLiteral("--------"));
  RunDeferredDeletes();
  EXPECT_TRUE(cancelled.isNull());

  // Merged into the selected module of frame 1: what it carries goes over,
  // the module itself goes, and the number is given again too.
  auto [document, unused] = ImageView("a.seq");
  delete unused;
  QPointer<Module> merged = Stats();
  merged->setDocumentModelToBeAdded(document);
  merged->options()->setHasStatistic(true);
  m_backend->beginModuleInsertOnAllTabs(merged);
  m_backend->mergeNewModuleAndRoi(TabOf(0), 1);
  EXPECT_FALSE(m_backend->newModuleIsWaiting());
  // The marks stay until the completion.
  EXPECT_EQ(Marks(), QStringLiteral("rrrrrrrr"));
  EXPECT_EQ(second->documentModelToBeAdded(), document);
  EXPECT_TRUE(second->options()->hasStatistic());
  m_backend->completeNewModuleInsertOnAllTabs();
  EXPECT_EQ(Marks(), QStringLiteral("--------"));
  RunDeferredDeletes();
  EXPECT_TRUE(merged.isNull());
  EXPECT_EQ(m_backend->getNextModuleName(ModuleKind::STATS), QStringLiteral("Statistics 3"));

  // A split places and counts like an insert.
  m_backend->beginNewModuleInsertOnAllTabs(ModuleKind::STATS, nullptr, QString());
  m_backend->splitFrameAndPlaceModule(TabOf(1), FrameOf(1, 0), PlacementDirection::PLACE_ON_BOTTOM, true);
  m_backend->completeNewModuleInsertOnAllTabs();
  EXPECT_EQ(TabOf(1)->layoutType(), 6);
  EXPECT_EQ(m_backend->getNextModuleName(ModuleKind::STATS), QStringLiteral("Statistics 4"));

  m_backend->setWorkspaceDirty(false);
  m_backend->resetModuleNumbering();
  EXPECT_TRUE(m_backend->workspaceDirty());
  EXPECT_EQ(m_backend->getNextModuleName(ModuleKind::STATS), QStringLiteral("Statistics 1"));
}

// A completion whose module no frame took (an index outside the tab, a
// split the layout refuses) ends the module as a cancel does, and closes
// the document of an image view.
TEST_F(BackendPlacingTest, ACompletionEndsAModuleThatNoFrameTook)
{
  auto [document, view] = ImageView("a.seq");
  QPointer<Module> guarded = view;
  QSignalSpy closed(document, &DocumentModel::closed);
  m_backend->beginModuleInsertOnAllTabs(view);
  m_backend->insertNewModuleOnTab(TabOf(0), 4);
  m_backend->completeNewModuleInsertOnAllTabs();
  EXPECT_EQ(closed.count(), 1);
  EXPECT_EQ(m_backend->corvixModel()->documentList()->size(), 0);
  EXPECT_FALSE(m_backend->newModuleIsWaiting());
  EXPECT_EQ(Marks(), QStringLiteral("--------"));
  RunDeferredDeletes();
  EXPECT_TRUE(guarded.isNull());

  // The two-by-two layout offers no split; a statistics module is not
  // counted.
  TabOf(0)->setLayoutType(2);
  QPointer<Module> stats = Stats();
  m_backend->beginModuleInsertOnAllTabs(stats);
  m_backend->splitFrameAndPlaceModule(TabOf(0), FrameOf(0, 1), PlacementDirection::PLACE_ON_TOP, true);
  m_backend->completeNewModuleInsertOnAllTabs();
  RunDeferredDeletes();
  EXPECT_TRUE(stats.isNull());
  EXPECT_EQ(m_backend->getNextModuleName(ModuleKind::STATS), QStringLiteral("Statistics 1"));
}

TEST_F(BackendPlacingTest, ANewWaitingModuleEndsOneThatNoFrameTookYet)
{
  auto [document, view] = ImageView("a.seq");
  QPointer<Module> first = view;
  m_backend->beginModuleInsertOnAllTabs(view);
  Module* second = Stats();
  m_backend->beginModuleInsertOnAllTabs(second);
  EXPECT_EQ(m_backend->newModuleWaitingToBeFramedByUser(), second);
  EXPECT_EQ(m_backend->corvixModel()->documentList()->indexOf(document), -1);
  RunDeferredDeletes();
  EXPECT_TRUE(first.isNull());
  m_backend->cancelNewModuleInsertOnAllTabs();
}

TEST_F(BackendPlacingTest, MovingAModuleMarksItsFrameAndHandsItOver)
{
  Module* moving = Stats();
  Module* stays = Stats();
  FrameOf(0, 1)->addModule(stays, true);
  FrameOf(0, 1)->addModule(moving, true);
  m_backend->setWorkspaceDirty(false);
  SignalRecorder recorder;
  RecordAll(recorder);

  m_backend->beginModuleMoveOnAllTabs(moving);
  EXPECT_EQ(recorder.names(),
            (QStringList{"backend.moduleToBeMovedByUserChanged", "backend.moduleIsMovingChanged",
                         "w0f0.mayReceiveModuleChanged", "w0f1.isSendingModuleChanged", "w0f2.mayReceiveModuleChanged",
                         "w0f3.mayReceiveModuleChanged", "w1f0.mayReceiveModuleChanged", "w1f1.mayReceiveModuleChanged",
                         "w1f2.mayReceiveModuleChanged", "w1f3.mayReceiveModuleChanged"}));
  EXPECT_EQ(Marks(), QStringLiteral("rsrrrrrr"));
  EXPECT_TRUE(m_backend->moduleIsMoving());
  EXPECT_TRUE(moving->notifyUserThatModuleWasAddedOrMoved());

  // Cancelled: the module stays.
  m_backend->cancelModuleMoveOnAllTabs();
  EXPECT_EQ(Marks(), QStringLiteral("--------"));
  EXPECT_FALSE(m_backend->moduleIsMoving());
  EXPECT_EQ(m_backend->moduleToBeMovedByUser(), nullptr);
  EXPECT_EQ(moving->frame(), FrameOf(0, 1));
  EXPECT_FALSE(m_backend->workspaceDirty());

  // Completed into another window's frame.
  m_backend->beginModuleMoveOnAllTabs(moving);
  recorder.clear();
  m_backend->completeModuleMoveOnAllTabs(FrameOf(1, 3));
  EXPECT_EQ(moving->frame(), FrameOf(1, 3));
  EXPECT_EQ(FrameOf(1, 3)->selectedModule(), moving);
  EXPECT_EQ(FrameOf(0, 1)->selectedModuleIndex(), 0);
  EXPECT_EQ(Marks(), QStringLiteral("--------"));
  EXPECT_FALSE(m_backend->moduleIsMoving());
  EXPECT_TRUE(m_backend->workspaceDirty());
  const QStringList& names = recorder.names();
  // The module leaves (marking the workspace dirty) and arrives before the
  // marks go, and the move ends last.
  EXPECT_LT(names.indexOf("backend.workspaceDirtyChanged"), names.indexOf("w1f3.selectedModuleChanged"));
  EXPECT_LT(names.indexOf("w1f3.selectedModuleChanged"), names.indexOf("w0f0.mayReceiveModuleChanged"));
  EXPECT_EQ(names.mid(names.size() - 3),
            (QStringList{"w1f3.mayReceiveModuleChanged", "backend.moduleToBeMovedByUserChanged",
                         "backend.moduleIsMovingChanged"}));

  // Moved by a split: the split places it, completeFrameSplit ends the
  // move, the completion that follows clears the marks.
  m_backend->beginModuleMoveOnAllTabs(stays);
  m_backend->splitFrameAndPlaceModule(TabOf(0), FrameOf(0, 0), PlacementDirection::PLACE_ON_RIGHT, false);
  m_backend->completeFrameSplit();
  EXPECT_EQ(stays->frame(), FrameOf(0, 1));
  EXPECT_EQ(TabOf(0)->layoutType(), 7);
  EXPECT_FALSE(m_backend->moduleIsMoving());
  EXPECT_NE(Marks(), QStringLiteral("--------"));
  m_backend->completeNewModuleInsertOnAllTabs();
  EXPECT_EQ(Marks(), QStringLiteral("--------"));
  EXPECT_EQ(m_backend->getNextModuleName(ModuleKind::STATS), QStringLiteral("Statistics 1"));
}

TEST_F(BackendPlacingTest, PropertyWritesNoticeTheModule)
{
  Module* module = Stats();
  QSignalSpy waiting(m_backend.get(), &Backend::newModuleWaitingToBeFramedByUserChanged);
  QSignalSpy framing(m_backend.get(), &Backend::newModuleFramingInProgressChanged);
  QSignalSpy moved(m_backend.get(), &Backend::moduleToBeMovedByUserChanged);
  m_backend->setNewModuleWaitingToBeFramedByUser(module);
  EXPECT_TRUE(module->notifyUserThatModuleWasAddedOrMoved());
  module->setNotifyUserThatModuleWasAddedOrMoved(false);
  m_backend->setModuleToBeMovedByUser(module);
  EXPECT_TRUE(module->notifyUserThatModuleWasAddedOrMoved());
  // Null is stored and signalled too; the same value signals again.
  m_backend->setNewModuleWaitingToBeFramedByUser(nullptr);
  m_backend->setModuleToBeMovedByUser(nullptr);
  m_backend->setModuleToBeMovedByUser(nullptr);
  EXPECT_EQ(waiting.count(), 2);
  EXPECT_EQ(framing.count(), 2);
  EXPECT_EQ(moved.count(), 3);
  delete module;
}

TEST_F(BackendPlacingTest, AMonitorIsNamedByItsDocumentAndStream)
{
  auto [document, view] = ImageView("run.seq");
  delete view;
  m_backend->beginNewMonitorModuleInsertOnAllTabs(document, 1);
  auto* monitor = qobject_cast<MonitorModuleModel*>(m_backend->newModuleWaitingToBeFramedByUser());
  ASSERT_NE(monitor, nullptr);
  EXPECT_EQ(monitor->name(), QStringLiteral("run.seq - Monitor - Stream 1"));
  EXPECT_EQ(monitor->stream(), 1);
  EXPECT_EQ(monitor->documentModel(), document);
  EXPECT_EQ(Marks(), QStringLiteral("rrrrrrrr"));
  m_backend->cancelNewModuleInsertOnAllTabs();
  // The camera controller is not offered in this edition.
  m_backend->beginNewCameraControllerModuleInsertOnAllTabs(document, 0);
  EXPECT_FALSE(m_backend->newModuleIsWaiting());
}

TEST_F(BackendPlacingTest, FindsFollowTheirRules)
{
  auto [document, view] = ImageView("a.seq");
  qor::ir::RoiModel* roi = AppendLibraryRoi(document, QStringLiteral("r"));
  FrameOf(0, 0)->addModule(view, true);
  // A second image view of the same document in a later frame.
  Module* later = m_backend->newModule(ModuleKind::IMAGERY_VIEW, document, QStringLiteral("again"));
  FrameOf(1, 2)->addModule(later, true);
  EXPECT_EQ(m_backend->findModelOfImageryViewFromDocument(document), view);
  EXPECT_EQ(m_backend->findModelOfImageryViewFromRoi(roi), later);
  EXPECT_EQ(m_backend->findDefaultNameOfImageryViewFromRoi(roi), QStringLiteral("again"));
  qor::ir::RoiModel stray;
  EXPECT_EQ(m_backend->findModelOfImageryViewFromRoi(&stray), nullptr);
  EXPECT_EQ(m_backend->findDefaultNameOfImageryViewFromRoi(&stray), QString());
  EXPECT_EQ(m_backend->findModelOfImageryViewFromRoi(nullptr), nullptr);

  // Monitors: each frame notes its first match, the last frame's wins.
  const auto monitor = [&](Frame* frame, int stream) {
    auto* module = new MonitorModuleModel(QStringLiteral("m"), document, m_backend.get(), stream);
    frame->addModule(module, false);
    return module;
  };
  MonitorModuleModel* first = monitor(FrameOf(0, 1), 1);
  MonitorModuleModel* firstOfLast = monitor(FrameOf(0, 3), 1);
  monitor(FrameOf(0, 3), 1);
  monitor(FrameOf(1, 0), 0);
  EXPECT_NE(first, firstOfLast);
  EXPECT_EQ(m_backend->findModelOfMonitorFromDocument(document, 1), firstOfLast);
  EXPECT_EQ(m_backend->findModelOfMonitorFromDocument(document, 2), nullptr);
  EXPECT_EQ(m_backend->findModelOfCameraControlFromDocument(document, 1), nullptr);
  auto* controller = new CameraControllerModuleModel(QStringLiteral("c"), document, m_backend.get(), 0);
  FrameOf(1, 1)->addModule(controller, false);
  EXPECT_EQ(m_backend->findModelOfCameraControlFromDocument(document, 0), controller);

  // Record information by a part of its default name, case-sensitive.
  Module* record = m_backend->newModule(ModuleKind::RECORD_INFO, document, QStringLiteral("CamA"));
  FrameOf(1, 3)->addModule(record, false);
  EXPECT_TRUE(m_backend->recInfoModuleExists(QStringLiteral("CamA")));
  EXPECT_TRUE(m_backend->recInfoModuleExists(QStringLiteral("Record Info 1")));
  EXPECT_FALSE(m_backend->recInfoModuleExists(QStringLiteral("cama")));

  // Removing the image view of the document closes it.
  m_backend->setWorkspaceDirty(false);
  QSignalSpy closed(document, &DocumentModel::closed);
  m_backend->removeImageryViewModule(document);
  EXPECT_EQ(closed.count(), 1);
  EXPECT_TRUE(m_backend->workspaceDirty());
  m_backend->setWorkspaceDirty(false);
  m_backend->removeImageryViewModule(nullptr);
  EXPECT_TRUE(m_backend->workspaceDirty());

  m_backend->deleteAllModules();
  int modules = 0;
  m_backend->forAllModules([&modules](int, int, int, int, Module*) { ++modules; });
  EXPECT_EQ(modules, 0);
  EXPECT_EQ(m_backend->windows()->size(), 2);
}

TEST_F(BackendPlacingTest, HighlightingSelectsTheTabModuleAndFrame)
{
  WindowModel* window = m_backend->windows()->at(0);
  Tab* second = window->addTab();
  window->setSelectedTabIndex(0);
  Module* other = Stats();
  Module* module = Stats();
  second->frames()->at(2)->addModule(module, false);
  second->frames()->at(2)->addModule(other, true);
  ASSERT_TRUE(window->createView());
  window->windowView()->hide();

  QSignalSpy marked(second, &Tab::highlightTabOnNextFocusChanged);
  m_backend->highlightModule(module);
  EXPECT_TRUE(window->windowView()->isVisible());
  EXPECT_EQ(window->selectedTabIndex(), 1);
  // The tab is asked to flash before it is selected; the window's tab bar
  // flashes it as it becomes current and takes the request back.
  EXPECT_EQ(marked.count(), 2);
  EXPECT_FALSE(second->highlightTabOnNextFocus());
  EXPECT_EQ(second->frames()->at(2)->selectedModuleIndex(), 0);
  EXPECT_EQ(window->tabIndexToHighlight(), 1);
  EXPECT_EQ(second->frameIndexToHighlight(), 2);
  EXPECT_EQ(second->moduleIndexToHighlight(), 0);
  EXPECT_TRUE(second->frames()->at(2)->highlightFrame());

  // In the selected tab the tab is not marked again; a maximized window is
  // not shown by it.
  second->setHighlightTabOnNextFocus(false);
  window->setVisibility(QWindow::Maximized);
  window->windowView()->hide();
  m_backend->highlightModule(other);
  EXPECT_FALSE(window->windowView()->isVisible());
  EXPECT_FALSE(second->highlightTabOnNextFocus());
  EXPECT_EQ(second->frames()->at(2)->selectedModuleIndex(), 1);

  // Nothing for a module outside a frame, or none.
  std::unique_ptr<Module> loose(Stats());
  m_backend->highlightModule(loose.get());
  m_backend->highlightModule(nullptr);
  EXPECT_EQ(second->moduleIndexToHighlight(), 1);
}

TEST_F(BackendPlacingTest, TheBestActiveFrameAnswersHotkeys)
{
  auto [document, view] = ImageView("a.seq");
  FrameOf(0, 0)->addModule(Stats(), false);
  FrameOf(0, 1)->addModule(view, false);
  m_backend->setTheBestChoiceForTheActiveFrame();
  EXPECT_FALSE(FrameOf(0, 0)->isActive());
  EXPECT_TRUE(FrameOf(0, 1)->isActive());

  // Without one that answers hotkeys: the first frame with a module.
  FrameOf(0, 1)->deleteAllModules();
  m_backend->setTheBestChoiceForTheActiveFrame();
  EXPECT_TRUE(FrameOf(0, 0)->isActive());
  EXPECT_FALSE(FrameOf(0, 1)->isActive());
  // Without modules: the first frame.
  FrameOf(0, 0)->deleteAllModules();
  FrameOf(0, 2)->setIsActive(true);
  m_backend->setTheBestChoiceForTheActiveFrame();
  EXPECT_TRUE(FrameOf(0, 0)->isActive());
  EXPECT_FALSE(FrameOf(0, 2)->isActive());
}

} // namespace
