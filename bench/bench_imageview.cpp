// The image view module in the application window, on the offscreen
// platform with Qt Quick's software renderer and the player's own view
// engine, over generated recordings of a moving warm disc (written by the
// tests' container writer into a scratch folder):
//  - frame to screen while playing 1280 x 1024 frames: each frame asked of
//    the document's worker once the one before was rendered, until the
//    window's picture with it (items per second: frames per second), with
//    the worker allowed no wait for a picture buffer: "buffers" counts the
//    distinct pictures the image view got (at most the worker's three pooled
//    ones, else a frame was copied into a fresh one); peer, the worker's own
//    rate of the same steps of the same recording, with no view, and the
//    window with that picture rendered with nothing changed;
//  - a wheel step over the picture to the repainted window (zoom in and out
//    by turns); peer, a render with nothing changed;
//  - the module's frame resized (the window's size moving the module
//    across the placement thresholds), the placement bindings and the window
//    rendered (items per second: frames per second); peer, a render with
//    nothing changed;
//  - view creation to first picture: the open request of a recording to the
//    window's first picture of it (the module, its view made by the frame's
//    loader, the worker's open and first frame); peer, the worker's open to
//    first picture of the same recording with no view;
//  - the command bar and the colour bar: a speed button's click to the file
//    player's new speed (peer, the speed written from C++), the export
//    button's click to the window's frame with its popup, opened and closed
//    by turns (peer, a render with nothing changed), a drag step on the
//    colour bar's scale to the document's new limit (peer, the limit
//    written from C++), the spot meter's text for a pointer move (peer, the
//    same call of a function that reads one property), and a second view of
//    the module made and dropped (its QML objects counted; peer, the
//    minimap alone).

#include "BenchSettle.h"
#include "BenchWindow.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/tests/MovingRecording.h"
#include "app/tests/WindowTestSupport.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/display/ImageEnhancementModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/worker/DocumentModelWorker.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>

namespace {

using qor::ir::DocumentModel;
using qor::ir::FilePlayerModel;

constexpr int kFrames = 20;

// The recording of that size, written once per run; its file URL.
QString Recording(int width, int height)
{
  static std::map<std::pair<int, int>, QString> written;
  QString& url = written[{width, height}];
  if (url.isEmpty())
    url = WriteTestContainer(Sandbox().path(), QStringLiteral("moving%1x%2").arg(width).arg(height), kFrames, width,
                             height, MovingDiscPixels(width, height, kFrames));
  return url;
}

struct SShown
{
  Tab* tab = nullptr;
  DocumentModel* document = nullptr;
  QQuickItem* moduleView = nullptr;
  QQuickItem* picture = nullptr;
};

// Opens the recording through the root object as the file tool bar does and
// places its view in the first frame of the window's tab; empty members
// while the view or its first picture is missing (waits at most 30 s).
SShown OpenInWindow(Backend* backend, const QString& url)
{
  SShown shown;
  WindowModel* window = backend->windows()->at(0);
  backend->openFile(url);
  shown.tab = window->tabs()->size() > 0 ? window->tabs()->at(0) : nullptr;
  if (!shown.tab)
    return {};
  if (backend->newModuleIsWaiting()) {
    backend->insertNewModuleOnTab(shown.tab, 0);
    backend->completeNewModuleInsertOnAllTabs();
  }
  auto* module = qobject_cast<ImageryViewModuleModel*>(shown.tab->frames()->at(0)->selectedModule());
  if (!module)
    return {};
  shown.document = module->documentModel();
  (void)RunUntil([&] {
    shown.moduleView = module->view();
    shown.picture = FindItem(shown.moduleView, QStringLiteral("imageryView"));
    return shown.picture && !shown.picture->property("image").value<QImage>().isNull();
  });
  if (!shown.picture || shown.picture->property("image").value<QImage>().isNull())
    return {};
  return shown;
}

void CloseAll(Backend* backend)
{
  backend->closeAllOpenFiles();
  QTest::qWait(200);
}

// A root object of its own whose window (1920 x 1080) shows the recording,
// closed and dropped at the end of the benchmark.
struct SImageViewWindow
{
  Backend* backend = NewBackend(1920, 1080);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  SShown shown;

  explicit SImageViewWindow(const QString& url) : shown(OpenInWindow(backend, url)) { QTest::qWait(300); }
  ~SImageViewWindow()
  {
    CloseAll(backend);
    Drop(backend);
  }
  SImageViewWindow(const SImageViewWindow&) = delete;
  SImageViewWindow& operator=(const SImageViewWindow&) = delete;
};

// A document with no view opened on the recording; null when it does not
// show its first picture within 30 s.
DocumentModel* OpenWithoutView(Backend* backend, const QString& url)
{
  DocumentModel* document = backend->corvixModel()->createDocument(url);
  document->filePlayer()->open(url);
  if (!RunUntil([document] { return document->filePlayer()->opened() && !document->image().isNull(); }))
    return nullptr;
  return document;
}

// ---- Frame to screen ----------------------------------------------------------

// Steps through the recording, each frame asked for once the one before
// arrived (and, with a window, was rendered).
void StepFrames(benchmark::State& state, DocumentModel* document, QQuickWindow* view, QQuickItem* picture)
{
  document->worker()->SetPoolWaitTimeout(std::chrono::milliseconds(0));
  std::set<const uchar*> buffers;
  bool arrived = false;
  const QMetaObject::Connection arriving = QObject::connect(document, &DocumentModel::imageChanged, document, [&] {
    if (picture) {
      const QImage image = picture->property("image").value<QImage>();
      if (!image.isNull())
        buffers.insert(image.constBits());
    }
    arrived = true;
  });
  uint next = document->filePlayer()->frameNumber();
  for (auto _ : state) {
    arrived = false;
    next = (next + 1) % kFrames;
    document->filePlayer()->jumpTo(next);
    if (!RunUntil([&arrived] { return arrived; })) {
      state.SkipWithError("a frame did not arrive");
      break;
    }
    if (view)
      benchmark::DoNotOptimize(view->grabWindow());
  }
  QObject::disconnect(arriving);
  state.SetItemsProcessed(state.iterations());
  if (picture) {
    state.counters["buffers"] = double(buffers.size());
    if (buffers.size() > 3)
      state.SkipWithError("the worker had to wait for a picture buffer (a frame was copied)");
  }
}

void BM_FrameToScreenPlaying(benchmark::State& state)
{
  const SImageViewWindow window(Recording(1280, 1024));
  if (!window.shown.picture)
    state.SkipWithError("the recording shows no picture");
  else
    StepFrames(state, window.shown.document, window.view, window.shown.picture);
}
BENCHMARK(BM_FrameToScreenPlaying)->Unit(benchmark::kMillisecond)->UseRealTime();

// A second peer: the same window with the 1280 x 1024 picture rendered with
// nothing changed (what the render alone costs of a frame to screen).
void BM_FrameToScreenPeerRenderOnly(benchmark::State& state)
{
  const SImageViewWindow window(Recording(1280, 1024));
  if (!window.shown.picture)
    state.SkipWithError("the recording shows no picture");
  else
    for (auto _ : state)
      benchmark::DoNotOptimize(window.view->grabWindow());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameToScreenPeerRenderOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameToScreenPeerWorkerAlone(benchmark::State& state)
{
  Backend* backend = NewBackend(1920, 1080);
  DocumentModel* document = OpenWithoutView(backend, Recording(1280, 1024));
  if (!document)
    state.SkipWithError("the recording does not open");
  else
    StepFrames(state, document, nullptr, nullptr);
  if (document)
    backend->closeDocument(document);
  QTest::qWait(200);
  Drop(backend);
}
BENCHMARK(BM_FrameToScreenPeerWorkerAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- Wheel step ------------------------------------------------------------------

// 1: a wheel step over the picture and the repainted window; 0: the peer, a
// render with nothing changed.
void BM_WheelStepToRepaint(benchmark::State& state)
{
  const SImageViewWindow window(Recording(640, 512));
  const SShown& shown = window.shown;
  QQuickWindow* view = window.view;
  if (!shown.picture) {
    state.SkipWithError("the recording shows no picture");
    return;
  }
  const QPoint middle =
      shown.picture->mapToScene(QPointF(shown.picture->width() / 2, shown.picture->height() / 2)).toPoint();
  const bool wheel = state.range(0) != 0;
  int step = 0;
  const double before = shown.document->imageViewZoom();
  for (auto _ : state) {
    if (wheel) {
      // Four steps in, four out.
      const int delta = (step++ / 4) % 2 == 0 ? 120 : -120;
      QWheelEvent event(middle, view->mapToGlobal(middle), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(view, &event);
    }
    benchmark::DoNotOptimize(view->grabWindow());
  }
  if (wheel && step >= 1 && step % 8 != 0 && shown.document->imageViewZoom() == before)
    state.SkipWithError("the wheel did not zoom");
}
BENCHMARK(BM_WheelStepToRepaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// ---- Frame resize -----------------------------------------------------------------

// 1: the window, and with it the module's frame, resized across the
// placement thresholds (from 1920 x 1080 to 628 x 332 in 35 steps and back),
// rendered; 0: the peer, a render with nothing changed. Items per second:
// frames per second.
void BM_FrameResizeRendered(benchmark::State& state)
{
  const SImageViewWindow window(Recording(640, 512));
  const SShown& shown = window.shown;
  QQuickWindow* view = window.view;
  if (!shown.picture) {
    state.SkipWithError("the recording shows no picture");
    return;
  }
  const bool resize = state.range(0) != 0;
  int step = 0;
  QSizeF smallest(1e9, 1e9);
  QSizeF largest(0, 0);
  for (auto _ : state) {
    if (resize) {
      const int phase = step++ % 70;
      const int at = phase < 35 ? phase : 70 - phase;
      view->resize(1920 - 38 * at, 1080 - 22 * at);
    }
    // The resize reaches the items as the event loop delivers it (the peer
    // runs the same loop with nothing to deliver).
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(view->grabWindow());
    if (resize) {
      state.PauseTiming();
      if (QQuickItem* moduleView = shown.moduleView) {
        const QSizeF size = moduleView->size();
        smallest = smallest.boundedTo(size);
        largest = largest.expandedTo(size);
      }
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
  if (resize) {
    state.counters["width_min"] = smallest.width();
    state.counters["width_max"] = largest.width();
    state.counters["height_min"] = smallest.height();
    state.counters["height_max"] = largest.height();
    // (Google Benchmark's first trial runs one iteration, at full size.)
    if (state.iterations() > 2 && largest == smallest)
      state.SkipWithError("the module did not resize");
  }
}
BENCHMARK(BM_FrameResizeRendered)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// ---- View creation ------------------------------------------------------------------

// The open request to the window's first picture of the recording (closing
// it again is not timed).
void BM_ViewCreationToFirstPicture(benchmark::State& state)
{
  Backend* backend = NewBackend(1920, 1080);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  const QString url = Recording(1280, 1024);
  for (auto _ : state) {
    const SShown shown = OpenInWindow(backend, url);
    if (!shown.picture) {
      state.SkipWithError("the recording shows no picture");
      break;
    }
    benchmark::DoNotOptimize(view->grabWindow());
    state.PauseTiming();
    CloseAll(backend);
    state.ResumeTiming();
  }
  CloseAll(backend);
  Drop(backend);
}
BENCHMARK(BM_ViewCreationToFirstPicture)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The peer: a document with no view, from its open request to its first
// picture.
void BM_ViewCreationPeerWorkerOpen(benchmark::State& state)
{
  Backend* backend = NewBackend(1920, 1080);
  const QString url = Recording(1280, 1024);
  for (auto _ : state) {
    DocumentModel* document = OpenWithoutView(backend, url);
    if (!document) {
      state.SkipWithError("the recording does not open");
      break;
    }
    state.PauseTiming();
    backend->closeDocument(document);
    QTest::qWait(200);
    state.ResumeTiming();
  }
  Drop(backend);
}
BENCHMARK(BM_ViewCreationPeerWorkerOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// ---- Command bar, colour bar, spot meter ------------------------------------------

QPoint SceneCentre(QQuickItem* item)
{
  return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// A mouse event handed to the window at once, as the event loop would: no
// other events are processed on the way.
void SendMouse(QQuickWindow* view, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
  QMouseEvent event(type, at, view->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(view, &event);
}

void SendClick(QQuickWindow* view, QPoint at)
{
  SendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton);
  SendMouse(view, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// 1: a click on the reverse or the forward button, by turns, until the file
// player's speed is the clicked one; 0: the peer, the speed written from C++.
void BM_SpeedClickToPlaySpeed(benchmark::State& state)
{
  const SImageViewWindow window(Recording(640, 512));
  const SShown& shown = window.shown;
  QQuickItem* reverse = FindItem(shown.moduleView, QStringLiteral("reversePlayButton"));
  QQuickItem* forward = FindItem(shown.moduleView, QStringLiteral("forwardPlayButton"));
  if (!reverse || !forward) {
    state.SkipWithError("no playback buttons");
    return;
  }
  FilePlayerModel* player = shown.document->filePlayer();
  player->setLoopPlayback(true);
  const bool click = state.range(0) != 0;
  int step = 0;
  for (auto _ : state) {
    const int speed = step++ % 2 == 0 ? -1 : 1;
    if (click)
      SendClick(window.view, SceneCentre(speed < 0 ? reverse : forward));
    else
      player->setPlaySpeed(speed);
    if (player->playSpeed() != speed) {
      state.SkipWithError("the click did not change the speed");
      break;
    }
  }
  player->setPlaySpeed(0);
}
BENCHMARK(BM_SpeedClickToPlaySpeed)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// 1: a click on the export button, opening or closing its popup by turns,
// to the window's next frame; 0: the peer, a render with nothing changed.
void BM_PopupToggleToFrame(benchmark::State& state)
{
  const SImageViewWindow window(Recording(640, 512));
  QQuickItem* button = FindItem(window.shown.moduleView, QStringLiteral("exportActionsButton"));
  if (!button) {
    state.SkipWithError("no export button");
    return;
  }
  const bool click = state.range(0) != 0;
  for (auto _ : state) {
    if (click)
      SendClick(window.view, SceneCentre(button));
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
}
BENCHMARK(BM_PopupToggleToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// 1: a drag step in the middle of the colour bar's scale (up and down by
// turns) to the document's new upper limit; 0: the peer, the limit written
// from C++.
void BM_ColorBarDragStep(benchmark::State& state)
{
  const SImageViewWindow window(Recording(640, 512));
  QQuickItem* scale = FindItem(window.shown.moduleView, QStringLiteral("colorBarHistogram"));
  if (!scale) {
    state.SkipWithError("no colour bar");
    return;
  }
  auto* levels = window.shown.document->imageEnhancement();
  const QPoint middle = SceneCentre(scale);
  const bool drag = state.range(0) != 0;
  if (drag)
    SendMouse(window.view, QEvent::MouseButtonPress, middle, Qt::LeftButton);
  int step = 0;
  for (auto _ : state) {
    const double before = levels->levelAndSpanMax();
    const int offset = (step++ % 2 == 0) ? -3 : 0;
    if (drag)
      SendMouse(window.view, QEvent::MouseMove, middle + QPoint(0, offset), Qt::LeftButton);
    else
      levels->setLevelAndSpanMax(before + (offset == 0 ? 1.0 : -1.0));
    if (levels->levelAndSpanMax() == before) {
      state.SkipWithError("the step did not move the limit");
      break;
    }
  }
  if (drag)
    SendMouse(window.view, QEvent::MouseButtonRelease, middle, Qt::NoButton);
}
BENCHMARK(BM_ColorBarDragStep)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// 1: the spot meter's text as a pointer move recomputes it; 0: the peer, the
// same call of a function of the module that reads one property.
void BM_SpotMeterTextPerMove(benchmark::State& state)
{
  const SImageViewWindow window(Recording(640, 512));
  QObject* meter = window.shown.moduleView ? window.shown.moduleView->findChild<QObject*>(QStringLiteral("spotMeter"))
                                           : nullptr;
  if (!meter) {
    state.SkipWithError("no spot meter");
    return;
  }
  const bool text = state.range(0) != 0;
  for (auto _ : state) {
    QVariant result;
    if (text)
      QMetaObject::invokeMethod(meter, "valueText", Q_RETURN_ARG(QVariant, result));
    else
      QMetaObject::invokeMethod(window.shown.moduleView, "safeGetIsFile", Q_RETURN_ARG(QVariant, result));
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_SpotMeterTextPerMove)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// 1: a second view of the module, with every popup, dialog and window it
// hosts, made and dropped (counter "objects": its QML objects); 0: the
// peer, the module's minimap alone.
void BM_ModuleViewCreation(benchmark::State& state)
{
  const SImageViewWindow window(Recording(640, 512));
  QQmlEngine* engine = qmlEngine(window.shown.moduleView);
  auto* module = qobject_cast<ImageryViewModuleModel*>(window.shown.tab->frames()->at(0)->selectedModule());
  if (!engine || !module) {
    state.SkipWithError("no module view");
    return;
  }
  const bool whole = state.range(0) != 0;
  QQmlComponent component(engine, whole ? QUrl(QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/ImageryViewModule.qml"))
                                        : QUrl(QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/controls/ImageryViewMinimap.qml")));
  QVariantMap properties;
  if (whole) {
    properties = {{QStringLiteral("model"), QVariant::fromValue<QObject*>(module)},
                  {QStringLiteral("moduleModel"), QVariant::fromValue<QObject*>(module)},
                  {QStringLiteral("backend"), QVariant::fromValue<QObject*>(window.backend)},
                  {QStringLiteral("corvixModel"), QVariant::fromValue<QObject*>(window.backend->corvixModel())}};
  } else {
    properties = {{QStringLiteral("backend"), QVariant::fromValue<QObject*>(window.backend)},
                  {QStringLiteral("document"), QVariant::fromValue<QObject*>(window.shown.document)},
                  {QStringLiteral("roiImageView"), QVariant::fromValue<QObject*>(window.shown.picture)}};
  }
  double objects = 0;
  for (auto _ : state) {
    QObject* made = component.createWithInitialProperties(properties);
    if (!made) {
      state.SkipWithError(qUtf8Printable(component.errorString()));
      break;
    }
    auto* item = qobject_cast<QQuickItem*>(made);
    if (item)
      item->setParentItem(window.view->contentItem());
    state.PauseTiming();
    objects = double(made->findChildren<QObject*>().size() + 1);
    state.ResumeTiming();
    delete made;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  state.counters["objects"] = objects;
}
BENCHMARK(BM_ModuleViewCreation)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  return RunWindowBenchmarks(argc, argv);
}
