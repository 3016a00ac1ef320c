// The application window's interactive paths, on the offscreen platform with
// Qt Quick's software renderer and the player's own view engine:
//  - a key press to the request it makes: the hotkey mediator finds the
//    binding in the 50-entry list and posts the step of the image view's
//    file to the document's worker (which counts the requests it runs);
//    peer, the step called directly;
//  - closing a window with 10 open files whose display settings changed:
//    the closing handler fills the save-on-close model for the workspace and
//    opens the dialog; peer, filling the model alone;
//  - a layout change of a tab with four frames: the container rebuilds the
//    layout view with its frame views at once; peer, the tab model's change
//    alone; and the same with the first frame rendered at 1920 x 1080 (the
//    views the change left out deleted outside the timing, as the loop's
//    next turn deletes them); and one frame view made by the tab's pool;
//  - one step of a handle drag at 1920 x 1080 rendered; peer, a render with
//    nothing changed;
//  - a tab switch between two tabs of four frames each, rendered at 1920 x
//    1080 (only which container shows changes); peer, the same render with
//    nothing changed;
//  - the main menu popup of the tab row opened and rendered (its fade
//    excluded); peer, a render with the popup closed;
//  - one step of the tab row's opening or closing rendered, the row's height
//    moved as its animation moves it: the frames per second while it
//    collapses.
//  - the main menu bar's menu popup opened and rendered (its fade excluded);
//    peer, a render with it closed; the open-files popup with 20 open
//    recordings opened and rendered, its rows made (their thumbnails are
//    asked for off the interface thread and not waited for); peer, a render
//    with it closed; and one thumbnail, the preview of a 640 x 512
//    recording as the provider's threads make it (a latency figure);
//  - the frame view: switching the shown module of a frame whose views exist,
//    rendered (peer, the render alone); a module's first view, from its
//    selection until the view is made; the start of a move over 3 windows of
//    10 tabs of 4 frames, every frame view showing its overlay; and a split
//    placement, from the click on "Place Right" to the rebuilt layout's
//    first picture;
//  - the configuration icon bar's settings popup opened and rendered (its
//    fade excluded); peer, a render with it closed;
//  - a footer file's preview, from the thumbnail bar's request to its
//    values and picture on screen, with the longest stall of the interface
//    thread meanwhile; peer, the same facts and picture read directly on
//    one thread.
//
// The settings store, data and temporary folders point into a temporary
// folder before the application object exists.

#include "BenchWindow.h"
#include "app/containers/OpenFilesOverviewModel.h"
#include "app/tests/WindowTestSupport.h"
#include "qorir/root/CorvixModel.h"
#include "BenchContainer.h"
#include "app/backend/RecordingFileInfo.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/ModuleKind.h"
#include "app/modules/StatsModuleModel.h"
#include "app/settings/ComplexSettingsSaveModel.h"
#include "app/settings/HotkeyMediatorModel.h"
#include "app/settings/HotkeyModel.h"
#include "qorir/worker/DocumentModelWorker.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/worker/InvokeEvent.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

using qor::ir::DocumentModel;
using qor::ir::FilePlayerModel;

// A tab whose shown frames hold one statistics module each.
Tab* FourFrameTab(Backend* backend, int layoutType)
{
  Tab* tab = backend->windows()->at(0)->addTab();
  tab->setLayoutType(layoutType);
  for (int f = 0; f < Tab::kFrameCount; ++f)
    tab->frames()->at(f)->addModule(
        new StatsModuleModel(backend, QStringLiteral("Statistics %1").arg(f + 1), nullptr, nullptr, false), true);
  QCoreApplication::processEvents();
  return tab;
}

// ---- Key press -------------------------------------------------------------

// A document worker that counts the requests it runs before running them
// (the document holds no recording, so each step ends at once).
class CCountingWorker : public DocumentModelWorker
{
public:
  bool event(QEvent* e) override
  {
    if (qor::ir::IsInvokeEventType(e->type()))
      s_requests.fetch_add(1, std::memory_order_relaxed);
    return DocumentModelWorker::event(e);
  }
  static inline std::atomic<long> s_requests{0};
};

struct SKeySetup
{
  Backend* backend;
  FilePlayerModel* player;
  uint modifiers;
  uint key;
};

SKeySetup KeySetup()
{
  Backend* backend = NewBackend(1600, 900);
  WindowModel* window = backend->windows()->at(0);
  window->setIsActive(true);
  Tab* tab = window->addTab();
  Frame* frame = tab->frames()->at(0);
  frame->setIsActive(true);
  backend->corvixModel()->setWorkerFactory([]() -> DocumentModelWorker* { return new CCountingWorker; });
  DocumentModel* document = backend->corvixModel()->createDocument(QStringLiteral("file:///data/run.seq"));
  backend->corvixModel()->setWorkerFactory({});
  frame->addModule(new ImageryViewModuleModel(document, QStringLiteral("run.seq"), backend), true);
  ObjectListModel* list = backend->appSettingsModel()->hotkeyListModel();
  uint code = 0;
  for (int row = 0; row < list->size(); ++row) {
    const auto* binding = qobject_cast<HotkeyModel*>(list->at(row));
    if (binding->qSettingStorageKey() == QLatin1String("hotkeyActiveForwardFrame"))
      code = binding->keycode();
  }
  constexpr uint kModifierBits = 0x1E000000;
  return {backend, document->filePlayer(), code & kModifierBits, code & ~kModifierBits};
}

void BM_KeyPressToRequest(benchmark::State& state)
{
  const SKeySetup setup = KeySetup();
  HotkeyMediatorModel* mediator = setup.backend->hotkeyMediatorModel();
  const long before = CCountingWorker::s_requests.load();
  for (auto _ : state)
    benchmark::DoNotOptimize(mediator->handleHotkey(setup.modifiers, setup.key, false));
  // Every step reaches the worker.
  const long expected = before + long(state.iterations());
  if (!QTest::qWaitFor([expected] { return CCountingWorker::s_requests.load() >= expected; }, 60000))
    state.SkipWithError("the key did not post the file's step");
  Drop(setup.backend);
}
BENCHMARK(BM_KeyPressToRequest)->Unit(benchmark::kMicrosecond);

void BM_KeyPressPeerDirectStep(benchmark::State& state)
{
  const SKeySetup setup = KeySetup();
  for (auto _ : state)
    setup.player->step(1);
  Drop(setup.backend);
}
BENCHMARK(BM_KeyPressPeerDirectStep)->Unit(benchmark::kMicrosecond);

// ---- Closing ----------------------------------------------------------------

Backend* TenChangedFiles()
{
  Backend* backend = NewBackend(1600, 900);
  backend->appSettingsModel()->setSaveSettingsToFiles(AppSettingsModel::ASK_TO_SAVE_SETTINGS_TO_FILES);
  Tab* tab = backend->windows()->at(0)->addTab();
  tab->setLayoutType(2);
  for (int i = 0; i < 10; ++i) {
    DocumentModel* document =
        backend->corvixModel()->createDocument(QStringLiteral("file:///data/run%1.seq").arg(i));
    // What the worker reports of an open file whose display settings changed.
    document->filePlayer()->openedWorker();
    document->workspaceDirtyChangedWorker(true);
    tab->frames()->at(i % 4)->addModule(
        new ImageryViewModuleModel(document, QStringLiteral("run%1.seq").arg(i), backend), true);
  }
  QCoreApplication::processEvents();
  return backend;
}

void BM_CloseWithTenOpenFiles(benchmark::State& state)
{
  Backend* backend = TenChangedFiles();
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  QObject* dialog = view->property("confirmationComplexSettingsSaveDialog").value<QObject*>();
  for (auto _ : state) {
    view->close();
    if (!dialog->property("visible").toBool() || backend->complexSettingsSaveModel()->fileListModel()->size() != 10) {
      state.SkipWithError("the close did not ask about the ten files");
      break;
    }
    state.PauseTiming();
    QMetaObject::invokeMethod(dialog, "keepOpen");
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  Drop(backend);
}
BENCHMARK(BM_CloseWithTenOpenFiles)->Unit(benchmark::kMillisecond);

void BM_ClosePeerFillingTheModel(benchmark::State& state)
{
  Backend* backend = TenChangedFiles();
  ComplexSettingsSaveModel* model = backend->complexSettingsSaveModel();
  for (auto _ : state) {
    model->populateListsWithWorkspace();
    benchmark::DoNotOptimize(model->needToShow());
  }
  model->clean();
  Drop(backend);
}
BENCHMARK(BM_ClosePeerFillingTheModel)->Unit(benchmark::kMillisecond);

// ---- Layout change ------------------------------------------------------------

void BM_LayoutChangeFourFrames(benchmark::State& state)
{
  Backend* backend = NewBackend(1920, 1080);
  Tab* tab = FourFrameTab(backend, 2);
  const bool render = state.range(0) != 0;
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  int layout = 2;
  // The two directions apart: to three frames (a frame view goes) and back
  // to four (one is made).
  QElapsedTimer clock;
  qint64 toThreeNs = 0;
  qint64 toFourNs = 0;
  qint64 deletedNs = 0;
  for (auto _ : state) {
    layout = layout == 2 ? 1 : 2;
    clock.start();
    tab->setLayoutType(layout);
    if (render)
      benchmark::DoNotOptimize(view->grabWindow());
    (layout == 1 ? toThreeNs : toFourNs) += clock.nsecsElapsed();
    // The views the change left out are deleted in the loop's next turn,
    // as in the program, before the next change (beside the figure).
    state.PauseTiming();
    clock.start();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    deletedNs += clock.nsecsElapsed();
    state.ResumeTiming();
  }
  const double half = double(std::max<int64_t>(1, state.iterations() / 2));
  state.counters["to_three_ms"] = double(toThreeNs) / 1e6 / half;
  state.counters["to_four_ms"] = double(toFourNs) / 1e6 / half;
  state.counters["deleted_after_ms"] = double(deletedNs) / 1e6 / double(std::max<int64_t>(1, state.iterations()));
  Drop(backend);
}
BENCHMARK(BM_LayoutChangeFourFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame view made by the tab's frame-view pool, as a layout that shows
// one more frame makes it (its module's view exists), and destroyed.
void BM_FrameViewMade(benchmark::State& state)
{
  Backend* backend = NewBackend(1920, 1080);
  FourFrameTab(backend, 1);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  QQuickItem* pool = nullptr;
  for (QQuickItem* candidate = FindItem(view->contentItem(), QStringLiteral("framePool")); candidate;) {
    pool = candidate;
    break;
  }
  if (!pool) {
    state.SkipWithError("no frame-view pool");
    Drop(backend);
    return;
  }
  for (auto _ : state) {
    QVariant made;
    QMetaObject::invokeMethod(pool, "makeView", Q_RETURN_ARG(QVariant, made), Q_ARG(QVariant, 3),
                              Q_ARG(QVariant, QVariantMap()));
    state.PauseTiming();
    if (auto* frameView = made.value<QQuickItem*>()) {
      QQmlProperty::write(pool, QStringLiteral("views"), QVariantList());
      delete frameView;
    } else {
      state.SkipWithError("the pool made no frame view");
      break;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  Drop(backend);
}
BENCHMARK(BM_FrameViewMade)->Unit(benchmark::kMillisecond);

void BM_LayoutChangePeerModelOnly(benchmark::State& state)
{
  Tab tab(nullptr, QStringLiteral("1"), nullptr);
  tab.setLayoutType(2);
  for (int f = 0; f < Tab::kFrameCount; ++f)
    tab.frames()->at(f)->addModule(
        new StatsModuleModel(nullptr, QStringLiteral("Statistics %1").arg(f + 1), nullptr, nullptr, false), true);
  int layout = 2;
  for (auto _ : state) {
    layout = layout == 2 ? 1 : 2;
    tab.setLayoutType(layout);
  }
}
BENCHMARK(BM_LayoutChangePeerModelOnly)->Unit(benchmark::kMillisecond);

// ---- Handle drag --------------------------------------------------------------

QQuickItem* Handle(QQuickItem* item)
{
  if (item->objectName() == QLatin1String("splitViewUpDownHandle") && item->isVisible())
    return item;
  for (QQuickItem* child : item->childItems())
    if (QQuickItem* found = Handle(child))
      return found;
  return nullptr;
}

void BM_HandleDragStepRendered(benchmark::State& state)
{
  Backend* backend = NewBackend(1920, 1080);
  FourFrameTab(backend, 2);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  QQuickItem* handle = Handle(view->contentItem());
  if (!handle) {
    state.SkipWithError("no handle");
    Drop(backend);
    return;
  }
  const QPoint start = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
  const bool move = state.range(0) != 0;
  if (move)
    QTest::mousePress(view, Qt::LeftButton, {}, start);
  int step = 0;
  for (auto _ : state) {
    if (move)
      QTest::mouseMove(view, start + QPoint(0, (++step % 20) * 4 - 40));
    benchmark::DoNotOptimize(view->grabWindow());
  }
  if (move)
    QTest::mouseRelease(view, Qt::LeftButton, {}, start);
  Drop(backend);
}
// 1: a step of the drag and its frame; 0: the peer, a frame with nothing changed.
BENCHMARK(BM_HandleDragStepRendered)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// ---- Tab row -------------------------------------------------------------------

void BM_TabSwitchRendered(benchmark::State& state)
{
  Backend* backend = NewBackend(1920, 1080);
  WindowModel* window = backend->windows()->at(0);
  FourFrameTab(backend, 2);
  FourFrameTab(backend, 1);
  QQuickWindow* view = window->windowView();
  const int tabs = window->tabs()->size();
  const bool change = state.range(0) != 0;
  int selected = window->selectedTabIndex();
  for (auto _ : state) {
    if (change) {
      selected = selected == tabs - 1 ? tabs - 2 : tabs - 1;
      window->setSelectedTabIndex(selected);
    }
    benchmark::DoNotOptimize(view->grabWindow());
  }
  Drop(backend);
}
// 1: the switch and its frame; 0: the peer, a frame with nothing changed.
BENCHMARK(BM_TabSwitchRendered)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The popup opened (argument 1) and the window rendered, or the render
// alone (argument 0, the peer); without its fade, so that the figure is the
// popup's own cost.
void PopupOpenRendered(benchmark::State& state, QQuickWindow* view, QObject* popup)
{
  QQmlProperty::write(popup, QStringLiteral("enter"), QVariant::fromValue<QObject*>(nullptr));
  QQmlProperty::write(popup, QStringLiteral("exit"), QVariant::fromValue<QObject*>(nullptr));
  const bool open = state.range(0) != 0;
  for (auto _ : state) {
    if (open)
      QMetaObject::invokeMethod(popup, "open");
    benchmark::DoNotOptimize(view->grabWindow());
    state.PauseTiming();
    QMetaObject::invokeMethod(popup, "close");
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}

void BM_MenuPopupOpenRendered(benchmark::State& state)
{
  Backend* backend = NewBackend(1920, 1080);
  WindowModel* window = backend->windows()->at(0);
  FourFrameTab(backend, 2);
  window->setWindowHeader(false);
  QQuickWindow* view = window->windowView();
  QCoreApplication::processEvents();
  QQuickItem* menu = FindItem(view->contentItem(), QStringLiteral("tabHamburgerIconAndPopup"));
  QObject* popup = menu ? menu->findChild<QObject*>(QStringLiteral("hamburgerPopup")) : nullptr;
  if (!popup) {
    state.SkipWithError("no menu popup");
    Drop(backend);
    return;
  }
  PopupOpenRendered(state, view, popup);
  Drop(backend);
}
// 1: the popup opened and its first frame; 0: the peer, a frame with it closed.
BENCHMARK(BM_MenuPopupOpenRendered)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// ---- Main menu bar ------------------------------------------------------------

void BM_MainMenuBarPopupOpenRendered(benchmark::State& state)
{
  Backend* backend = NewBackend(1920, 1080);
  FourFrameTab(backend, 2);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  QQuickItem* bar = FindItem(view->contentItem(), QStringLiteral("mainMenuBar"));
  QObject* popup = bar ? bar->findChild<QObject*>(QStringLiteral("hamburgerPopup")) : nullptr;
  if (!popup) {
    state.SkipWithError("no menu popup");
  } else {
    PopupOpenRendered(state, view, popup);
  }
  Drop(backend);
}
// 1: the popup opened and its first frame; 0: the peer, a frame with it closed.
BENCHMARK(BM_MainMenuBarPopupOpenRendered)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_OpenFilesPopupTwentyFilesRendered(benchmark::State& state)
{
  const QTemporaryDir folder;
  Backend* backend = NewBackend(1920, 1080);
  WindowModel* window = backend->windows()->at(0);
  for (int i = 0; i < 20; ++i) {
    const QString url = WriteTestContainer(folder.path(), QStringLiteral("recording %1").arg(i), 2, 64, 48);
    backend->openFile(url);
    if (backend->newModuleFramingInProgress()) {
      backend->insertNewModuleOnTab(window->tabs()->at(window->selectedTabIndex()), 0);
      backend->completeNewModuleInsertOnAllTabs();
    }
    QCoreApplication::processEvents();
  }
  QQuickWindow* view = window->windowView();
  QQuickItem* bar = FindItem(view->contentItem(), QStringLiteral("mainMenuBar"));
  QObject* popup = bar ? bar->findChild<QObject*>(QStringLiteral("filesPopup")) : nullptr;
  if (!popup || backend->openFilesOverviewListModel()->size() != 20) {
    state.SkipWithError("no open-files popup with 20 files");
  } else {
    PopupOpenRendered(state, view, popup);
  }
  Drop(backend);
}
// 1: the popup with its 20 rows opened and its first frame; 0: the peer.
BENCHMARK(BM_OpenFilesPopupTwentyFilesRendered)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_ThumbnailOfARecording(benchmark::State& state)
{
  const QTemporaryDir folder;
  const QString url = WriteTestContainer(folder.path(), QStringLiteral("thumbnail"), 2, 640, 512);
  for (auto _ : state)
    benchmark::DoNotOptimize(qor::ir::CorvixModel::generateFilePreview(url));
}
BENCHMARK(BM_ThumbnailOfARecording)->Unit(benchmark::kMillisecond);

void BM_RowCollapseStepRendered(benchmark::State& state)
{
  Backend* backend = NewBackend(1920, 1080);
  WindowModel* window = backend->windows()->at(0);
  FourFrameTab(backend, 2);
  FourFrameTab(backend, 1);
  QQuickWindow* view = window->windowView();
  QQuickItem* row = FindItem(view->contentItem(), QStringLiteral("tabBarContainer"));
  if (!row) {
    state.SkipWithError("no tab row");
    Drop(backend);
    return;
  }
  int step = 0;
  for (auto _ : state) {
    // Up and down through the heights the 300 ms animation passes.
    const int phase = ++step % 36;
    row->setHeight(step / 36 % 2 == 0 ? 36 - phase : phase);
    benchmark::DoNotOptimize(view->grabWindow());
  }
  state.SetItemsProcessed(state.iterations());
  Drop(backend);
}
// Items per second: frames per second while the row moves.
BENCHMARK(BM_RowCollapseStepRendered)->Unit(benchmark::kMillisecond);

// ---- Frame view ----------------------------------------------------------------

QQuickItem* FindNamed(QQuickItem* item, const QString& name)
{
  if (item->objectName() == name && item->isVisible())
    return item;
  for (QQuickItem* child : item->childItems())
    if (QQuickItem* found = FindNamed(child, name))
      return found;
  return nullptr;
}

// 1: the frame shows its other module and the window renders; 0: the peer,
// a render with nothing changed.
void BM_ModuleSwitchRendered(benchmark::State& state)
{
  Backend* backend = NewBackend(1920, 1080);
  Tab* tab = backend->windows()->at(0)->addTab();
  Frame* frame = tab->frames()->at(0);
  for (int m = 0; m < 2; ++m)
    frame->addModule(new StatsModuleModel(backend, QStringLiteral("Statistics %1").arg(m + 1), nullptr, nullptr, false),
                     true);
  frame->setSelectedModuleIndex(0);
  (void)QTest::qWaitFor([frame] { return frame->modules()->at(0)->view() && frame->modules()->at(1)->view(); }, 5000);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  const bool change = state.range(0) != 0;
  int index = 0;
  for (auto _ : state) {
    if (change) {
      index = 1 - index;
      frame->setSelectedModuleIndex(index);
    }
    benchmark::DoNotOptimize(view->grabWindow());
  }
  Drop(backend);
}
BENCHMARK(BM_ModuleSwitchRendered)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A new module selected in a shown frame, until its view has been made.
void BM_FirstViewMade(benchmark::State& state)
{
  Backend* backend = NewBackend(1920, 1080);
  Tab* tab = backend->windows()->at(0)->addTab();
  Frame* frame = tab->frames()->at(0);
  QCoreApplication::processEvents();
  for (auto _ : state) {
    auto* module = new StatsModuleModel(backend, QStringLiteral("Statistics"), nullptr, nullptr, false);
    frame->addModule(module, true);
    (void)QTest::qWaitFor([module] { return !module->viewLoading() && module->qmlLoaderDone(); }, 5000);
    state.PauseTiming();
    frame->deleteModule(module);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  Drop(backend);
}
BENCHMARK(BM_FirstViewMade)->Unit(benchmark::kMillisecond);

// Three windows of ten quadrant tabs with a module in every frame; a move
// starts and every frame view offers (the cancel is not timed).
void BM_MoveStartThreeWindowsTenTabs(benchmark::State& state)
{
  Backend* backend = NewBackend(1600, 900);
  for (int w = 0; w < 3; ++w) {
    WindowModel* window = w == 0 ? backend->windows()->at(0) : backend->newWindow(false, false);
    for (int t = 0; t < 10; ++t) {
      Tab* tab = window->addTab();
      tab->setLayoutType(2);
      for (int f = 0; f < Tab::kFrameCount; ++f)
        tab->frames()->at(f)->addModule(
            new StatsModuleModel(backend, QStringLiteral("Statistics %1").arg(f + 1), nullptr, nullptr, false), true);
    }
    if (w > 0)
      window->createView();
  }
  QTest::qWait(500);
  Module* moving = backend->windows()->at(0)->tabs()->at(0)->frames()->at(0)->selectedModule();
  for (auto _ : state) {
    backend->beginModuleMoveOnAllTabs(moving);
    state.PauseTiming();
    backend->cancelModuleMoveOnAllTabs();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  Drop(backend);
}
BENCHMARK(BM_MoveStartThreeWindowsTenTabs)->Unit(benchmark::kMillisecond);

// A module of a one-frame tab moved to a new frame on the right: the click on
// "Place Right" to the rebuilt layout's first picture.
void BM_SplitPlacementRendered(benchmark::State& state)
{
  Backend* backend = NewBackend(1920, 1080);
  Tab* tab = backend->windows()->at(0)->addTab();
  Frame* first = tab->frames()->at(0);
  first->addModule(new StatsModuleModel(backend, QStringLiteral("Statistics 1"), nullptr, nullptr, false), true);
  first->addModule(new StatsModuleModel(backend, QStringLiteral("Statistics 2"), nullptr, nullptr, false), true);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  QTest::qWait(300);
  for (auto _ : state) {
    state.PauseTiming();
    tab->setLayoutType(0);
    QTest::qWait(350);
    backend->beginModuleMoveOnAllTabs(first->selectedModule());
    QCoreApplication::processEvents();
    QQuickItem* button = FindNamed(view->contentItem(), QStringLiteral("placeModuleAsNewOnRightButton"));
    if (!button) {
      state.SkipWithError("no Place Right choice");
      break;
    }
    const QPoint at = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    state.ResumeTiming();
    QTest::mouseClick(view, Qt::LeftButton, {}, at);
    benchmark::DoNotOptimize(view->grabWindow());
    state.PauseTiming();
    if (Frame* second = tab->frames()->at(1); second->modules()->size() > 0)
      second->moveModule(0, first);
    state.ResumeTiming();
  }
  Drop(backend);
}
BENCHMARK(BM_SplitPlacementRendered)->Unit(benchmark::kMillisecond);

// A new module placed beside the image view, as the analysis buttons place
// one: a statistics module of the recording waits to be placed (the idle
// turns before the click run: what they make ahead is made), and the
// click on the image view's frame's "Place Right" to the rebuilt layout's
// first picture (the placed module deleted and the layout made single again
// outside the timing). Argument 1: the placement; 0: the peer, the same
// window (the image view alone, playback stopped) rendered with nothing
// changed.
void BM_PlacementBesideImageViewRendered(benchmark::State& state)
{
  const QTemporaryDir folder;
  const QString path = WriteBenchContainer(folder, QStringLiteral("beside"), 640, 512, 10);
  Backend* backend = NewBackend(1920, 1080);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  Tab* tab = backend->windows()->at(0)->addTab();
  DocumentModel* document = ShowRecording(backend, QUrl::fromLocalFile(path).toString()).document;
  if (!document || document->image().isNull()) {
    state.SkipWithError("the recording shows no picture");
    Drop(backend);
    return;
  }
  QTest::qWait(500);
  const bool place = state.range(0) != 0;
  QElapsedTimer clock;
  qint64 clickNs = 0;
  qint64 renderNs = 0;
  int madeAhead = 0;
  for (auto _ : state) {
    if (!place) {
      benchmark::DoNotOptimize(view->grabWindow());
      continue;
    }
    state.PauseTiming();
    backend->beginNewModuleInsertOnAllTabs(int(ModuleKind::STATS), document, QStringLiteral("None"));
    // The user takes a moment to click: the idle turns meanwhile make what
    // the placement will show (the frame view a split adds, the module's
    // view).
    Module* waiting = backend->newModuleWaitingToBeFramedByUser();
    if (waiting && RunUntil([waiting] { return waiting->qmlLoaderDone(); }) && waiting->view() != nullptr)
      ++madeAhead;
    QCoreApplication::processEvents();
    QQuickItem* button = FindNamed(view->contentItem(), QStringLiteral("placeModuleAsNewOnRightButton"));
    if (!button) {
      state.SkipWithError("no Place Right choice");
      break;
    }
    const QPoint at = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    state.ResumeTiming();
    clock.start();
    QTest::mouseClick(view, Qt::LeftButton, {}, at);
    const qint64 clicked = clock.nsecsElapsed();
    benchmark::DoNotOptimize(view->grabWindow());
    const qint64 rendered = clock.nsecsElapsed();
    state.PauseTiming();
    clickNs += clicked;
    renderNs += rendered - clicked;
    if (tab->layoutType() == 0 || tab->frames()->at(1)->modules()->size() != 1) {
      state.SkipWithError("the click placed no module beside the image view");
      break;
    }
    tab->frames()->at(1)->deleteAllModules();
    tab->setLayoutType(0);
    QTest::qWait(350);
    state.ResumeTiming();
  }
  if (place && state.iterations() > 0) {
    // The click's handling (the layout change, the module's view, the
    // placement's end) and the render of the window after it.
    state.counters["click_ms"] = double(clickNs) / 1e6 / double(state.iterations());
    state.counters["render_ms"] = double(renderNs) / 1e6 / double(state.iterations());
    // The placements whose module's view was made before the click.
    state.counters["views_made_ahead"] = double(madeAhead) / double(state.iterations());
  }
  backend->closeAllOpenFiles();
  QTest::qWait(200);
  Drop(backend);
}
BENCHMARK(BM_PlacementBesideImageViewRendered)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// ---- Settings popup and file preview --------------------------------------

void BM_SettingsPopupOpenRendered(benchmark::State& state)
{
  Backend* backend = NewBackend(1600, 900);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  QQuickItem* bar = FindItem(view->contentItem(), QStringLiteral("mainMenuAppConfigIconsBar"));
  QObject* popup = nullptr;
  if (bar) {
    QVariant made;
    QMetaObject::invokeMethod(bar, "ensureSettingsPopup", Q_RETURN_ARG(QVariant, made));
    popup = made.value<QObject*>();
  }
  if (!popup) {
    state.SkipWithError("no settings popup");
    Drop(backend);
    return;
  }
  PopupOpenRendered(state, view, popup);
  Drop(backend);
}
// 1: the popup opened and its first frame; 0: the peer, a frame with it closed.
BENCHMARK(BM_SettingsPopupOpenRendered)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_PreviewOpenToValuesAndPicture(benchmark::State& state)
{
  const QTemporaryDir folder;
  const QString path = WriteBenchContainer(folder, QStringLiteral("preview"), 640, 512, 10);
  const QString url = QUrl::fromLocalFile(path).toString();
  Backend* backend = NewBackend(1600, 900);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  QQuickItem* thumbnails = FindItem(view->contentItem(), QStringLiteral("mostRecentlyUsedThumbnailBar"));
  QObject* popup = thumbnails ? thumbnails->property("thumbnailPreviewPopupDelegate").value<QObject*>() : nullptr;
  if (path.isEmpty() || !popup) {
    state.SkipWithError("no recording or no preview popup");
    Drop(backend);
    return;
  }
  QQuickItem* image = nullptr;
  QQuickItem* frames = nullptr;
  double longestStall = 0;
  for (auto _ : state) {
    auto stalls = std::make_unique<CStallMeter>(longestStall);
    QMetaObject::invokeMethod(thumbnails, "showPopup", Q_ARG(QVariant, QVariant(200.0)), Q_ARG(QVariant, QVariant(url)));
    const bool shown = QTest::qWaitFor(
        [&] {
          if (!frames)
            frames = FindItem(view->contentItem(), QStringLiteral("frameCountText"));
          // The preview's picture, not a footer cell's of the same name.
          if (!image && frames)
            image = FindItem(frames->parentItem()->parentItem(), QStringLiteral("thumbnailItemImage"));
          return image && frames && image->property("hasPicture").toBool() &&
                 frames->property("text").toString() != QStringLiteral("---");
        },
        10000);
    benchmark::DoNotOptimize(view->grabWindow());
    stalls.reset();
    state.PauseTiming();
    if (!shown) {
      state.SkipWithError("the preview shows no values and picture");
      break;
    }
    QMetaObject::invokeMethod(popup, "close");
    QTest::qWait(100);
    state.ResumeTiming();
  }
  state.counters["longest_stall_ms"] = longestStall;
  Drop(backend);
}
BENCHMARK(BM_PreviewOpenToValuesAndPicture)->Unit(benchmark::kMillisecond)->Iterations(20);

// The peer: the same facts and picture read on the calling thread.
void BM_PreviewPeerReadDirectly(benchmark::State& state)
{
  const QTemporaryDir folder;
  const QString path = WriteBenchContainer(folder, QStringLiteral("preview"), 640, 512, 10);
  for (auto _ : state) {
    benchmark::DoNotOptimize(RecordingFileInfo::describe(path));
    benchmark::DoNotOptimize(qor::ir::CorvixModel::generateFilePreview(path));
  }
}
BENCHMARK(BM_PreviewPeerReadDirectly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  using G = SBenchGoal;
  return RunWindowBenchmarks(
      argc, argv,
      {
          {"BM_PlacementBesideImageViewRendered/1", "BM_PlacementBesideImageViewRendered/0", G::AT_MOST_MS, 16,
           "module placed beside the image view, rendered"},
          {"BM_SplitPlacementRendered", nullptr, G::AT_MOST_MS, 16, "module placed by splitting a frame, rendered"},
          {"BM_LayoutChangeFourFrames/1", "BM_LayoutChangePeerModelOnly", G::AT_MOST_MS, 6,
           "layout change of four frames, rendered"},
          {"BM_TabSwitchRendered/1", "BM_TabSwitchRendered/0", G::AT_MOST_MS, 6, "tab switch, rendered"},
      });
}
