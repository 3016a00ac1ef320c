// The image view module in the application window, on the offscreen
// platform with Qt Quick's software renderer and the player's own view
// engine, over generated recordings of a moving warm disc (written by the
// tests' container writer into a scratch folder). "Rendered" is the
// window's own render loop rendering the window (its frameSwapped), once
// per step as in the program, right after the step (the platform's idle
// wait for an update request is set to 0: the render loop renders as soon
// as the interface thread is free). The window's picture is never grabbed
// inside a timed loop: a grab is a second, full render plus a copy.
//  - frame to screen while playing 1280 x 1024 frames: each tick of
//    playback posted once the frame before was rendered, until the window
//    rendered the tick's frame (items per second: frames per second; each
//    frame must follow the one before), with the worker allowed no wait
//    for a picture buffer: "buffers" counts the
//    distinct pictures the image view got (at most the worker's three pooled
//    ones, else a frame was copied into a fresh one); peers: the worker's
//    own rate of the same ticks of the same recording, with no view; and
//    the same window with that picture repainted and rendered with nothing
//    else changed (what the picture's own repaint costs of a frame);
//  - a wheel step over the picture to the window rendered with the new zoom
//    (zoom in and out by turns); peers, the window rendered with nothing
//    changed, and with the picture repainted unchanged;
//  - the module's frame resized (the window's size moving the module
//    across the placement thresholds, many times over), the placement
//    bindings and one render per step (items per second: frames per
//    second; "crossings" counts the placement changes seen: the minimap,
//    the histogram strip and the filter button coming and going); peers,
//    the window rendered with nothing changed, and the window without a
//    module resized the same way;
//  - view creation to first picture: the open request of a recording to the
//    window's first picture of it (the module, its view made by the frame's
//    loader, the worker's open and first frame); peer, the worker's open to
//    first picture of the same recording with no view;
//  - the scrub bar under the picture (640 x 512 frames): a pointer move
//    over the playback slider during a drag to the window's picture of the
//    newest frame (items per second: frames per second sustained); peer, the
//    file player's jumpTo called directly for the same frames;
//  - the texts of the bar's six position labels (and the closed
//    edit-playback dialog) for one frame change, GUI time; peer, the same
//    report to a document with no view;
//  - a click on the current-frame label to its editor with the focus, and
//    the window rendered; peer, a render with nothing changed;
//  - one pointer move of a range handle drag (the bound written, the
//    handle placed), GUI time; peer, a pointer move over the slider with no
//    button held.
//  - the command bar and the colour bar: a speed button's click to the file
//    player's new speed (peer, the speed written from C++), the export
//    button's click to the window's frame with its popup, opened and closed
//    by turns (peer, a render with nothing changed), a drag step on the
//    colour bar's scale to the document's new limit (peer, the limit
//    written from C++), the spot meter's text for a pointer move (peer, the
//    same call of a function that reads one property), and a second view of
//    the module made and dropped (its QML objects counted; peer, the
//    minimap alone), and each of its hosts and heaviest popups made alone
//    beside it (what each part costs of the whole).
//  - the add-filter dialog: a click on another row to the window rendered
//    with its new filter and settings panel; peer, rows without a panel.
//  - the live branches over the tests' stand-in camera document: a toggle of
//    the bad-pixel picker with 100,000 marks listed, GUI side (the list
//    searched and changed, handed back to the view, the request posted);
//    peer, the list search alone; and a click on the camera controller
//    button, opening or closing its popup by turns, to the window's next
//    frame; peer, a render with nothing changed.
//  - the monitor module under the image view (640 x 512): frames to screen
//    with the monitor's copy of the infrared picture (peer, the same window
//    without the monitor), a Zoom In or Out click to the window rendered
//    with the new zoom (peer, the picture repainted unchanged), and, over
//    the stand-in camera, a click on its gear to the popup's first frame
//    (peer, a render with nothing changed).

#include "BenchRenders.h"
#include "BenchSettle.h"
#include "BenchWindow.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/modules/CameraModuleModels.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/ModuleKind.h"
#include "app/tests/MovingRecording.h"
#include "app/tests/WindowTestSupport.h"
#include "app/tests/qml/ImageViewTestSupport.h"
#include "qorir/calhelpers/UserBadPixelPickerModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/display/ImageEnhancementModel.h"
#include "qorir/filters/FilterChainModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/player/FilePlayerTimes.h"
#include "qorir/worker/DocumentModelWorker.h"

#include <malloc.h>
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJSEngine>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <chrono>
#include <iterator>
#include <map>
#include <optional>
#include <set>

namespace {

using qor::ir::DocumentModel;
using qor::ir::FilePlayerModel;

constexpr int kFrames = 20;

// A mouse event handed to the window at once, as the event loop would: no
// other events are processed on the way.
void SendMouse(QQuickWindow* view, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
  QMouseEvent event(type, at, view->mapToGlobal(at), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(view, &event);
}

// The item's centre in the window.
QPoint SceneCentre(QQuickItem* item)
{
  return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

void SendClick(QQuickWindow* view, QPoint at)
{
  SendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  SendMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// A step: a click on the button (argument 1) or none (0, the peer), then
// the window's picture.
void ClickToFrameSteps(benchmark::State& state, QQuickWindow* view, QQuickItem* button)
{
  const bool click = state.range(0) != 0;
  for (auto _ : state) {
    if (click)
      SendClick(view, SceneCentre(button));
    benchmark::DoNotOptimize(view->grabWindow());
  }
}

// The recording of that size, written once per run; its file URL.
QString Recording(int width, int height)
{
  return MovingRecording(QStringLiteral("moving%1x%2").arg(width).arg(height), kFrames, width, height);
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
// while the view or its first picture is missing (waits at most 60 s). With
// `rendered`, returns only once the window rendered with the picture in it.
SShown OpenInWindow(Backend* backend, const QString& url, bool rendered = false)
{
  SShown shown;
  WindowModel* window = backend->windows()->at(0);
  bool renderedWithPicture = false;
  const QMetaObject::Connection rendering = QObject::connect(
      window->windowView(), &QQuickWindow::frameSwapped, window->windowView(),
      [&] {
        if (shown.picture && !shown.picture->property("image").value<QImage>().isNull())
          renderedWithPicture = true;
      },
      Qt::DirectConnection);
  ImageryViewModuleModel* module = OpenImageView(backend, url);
  if (!module)
    return {};
  shown.tab = window->tabs()->at(0);
  shown.document = module->documentModel();
  (void)RunUntil([&] {
    shown.moduleView = module->view();
    shown.picture = FindItem(shown.moduleView, QStringLiteral("imageryView"));
    return shown.picture && !shown.picture->property("image").value<QImage>().isNull() &&
           (renderedWithPicture || !rendered);
  });
  QObject::disconnect(rendering);
  if (!shown.picture || shown.picture->property("image").value<QImage>().isNull() ||
      (rendered && !renderedWithPicture))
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
// show its first picture within 60 s.
DocumentModel* OpenWithoutView(Backend* backend, const QString& url)
{
  DocumentModel* document = backend->corvixModel()->createDocument(url);
  document->filePlayer()->open(url);
  if (!RunUntil([document] { return document->filePlayer()->opened() && !document->image().isNull(); }))
    return nullptr;
  return document;
}

// ---- Frame to screen ----------------------------------------------------------

// Plays the recording as the player's timer plays it at a rate that lets
// every frame through: the timer stopped, each tick posted (the player's
// timeoutTimer) once the frame before arrived and, with a window, was
// rendered by it. Every frame must follow the one before: none out of
// order, none left out ("out_of_order" counts those that did not).
void StepFrames(benchmark::State& state, DocumentModel* document, QQuickWindow* view, QQuickItem* picture)
{
  document->worker()->SetPoolWaitTimeout(std::chrono::milliseconds(0));
  FilePlayerModel* player = document->filePlayer();
  player->setPlaySpeed(0);
  Settle(document);
  document->worker()->Play(1);
  std::set<const uchar*> buffers;
  std::optional<CRenders> renders;
  if (view)
    renders.emplace(view);
  bool arrived = false;
  int rendersAtArrival = 0;
  std::optional<uint32_t> lastFrame;
  int outOfOrder = 0;
  const QMetaObject::Connection arriving = QObject::connect(document, &DocumentModel::imageChanged, document, [&] {
    if (picture) {
      const QImage image = picture->property("image").value<QImage>();
      if (!image.isNull())
        buffers.insert(image.constBits());
    }
    // The frame's number comes before its picture.
    const uint32_t frame = player->frameNumber();
    if (lastFrame && frame != (*lastFrame + 1) % kFrames)
      ++outOfOrder;
    lastFrame = frame;
    rendersAtArrival = renders ? renders->count() : 0;
    arrived = true;
  });
  // Where a frame's time goes: from the tick to the frame's arrival here,
  // and from its arrival to the window's render of it.
  QElapsedTimer clock;
  qint64 toArrivalNs = 0;
  qint64 toRenderNs = 0;
  for (auto _ : state) {
    arrived = false;
    clock.start();
    player->timeoutTimer();
    if (!RunUntil([&arrived] { return arrived; })) {
      state.SkipWithError("a frame did not arrive");
      break;
    }
    const qint64 arrival = clock.nsecsElapsed();
    if (renders && !renders->WaitPast(rendersAtArrival)) {
      state.SkipWithError("a frame was not rendered");
      break;
    }
    toArrivalNs += arrival;
    toRenderNs += clock.nsecsElapsed() - arrival;
  }
  if (state.iterations() > 0) {
    state.counters["tick_to_arrival_ms"] = double(toArrivalNs) / 1e6 / double(state.iterations());
    if (renders)
      state.counters["arrival_to_render_ms"] = double(toRenderNs) / 1e6 / double(state.iterations());
  }
  QObject::disconnect(arriving);
  document->worker()->Play(0);
  Settle(document);
  state.SetItemsProcessed(state.iterations());
  state.counters["out_of_order"] = double(outOfOrder);
  state.counters["made_ahead"] = double(document->worker()->GetFramesMadeAhead());
  if (outOfOrder > 0)
    state.SkipWithError("a frame came out of order or was left out");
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

// Asks for a render of the window, with the picture repainted or with
// nothing changed, and waits for it.
bool RenderUnchanged(QQuickWindow* view, QQuickItem* picture, const CRenders& renders)
{
  const int before = renders.count();
  if (picture)
    picture->update();
  else
    view->update();
  return renders.WaitPast(before);
}

// A second peer: the same window with the 1280 x 1024 picture repainted
// (the same picture, the same zoom) and rendered, nothing else changed:
// what the picture's own repaint and render cost of a frame to screen.
void BM_FrameToScreenPeerPictureRepaint(benchmark::State& state)
{
  const SImageViewWindow window(Recording(1280, 1024));
  if (!window.shown.picture) {
    state.SkipWithError("the recording shows no picture");
    return;
  }
  const CRenders renders(window.view);
  for (auto _ : state)
    if (!RenderUnchanged(window.view, window.shown.picture, renders)) {
      state.SkipWithError("the window did not render");
      break;
    }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameToScreenPeerPictureRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// 1: a wheel step over the picture and the window rendered with the new
// zoom; peers, 0: the window rendered with nothing changed, 2: with the
// picture repainted unchanged.
void BM_WheelStepToRepaint(benchmark::State& state)
{
  const SImageViewWindow window(Recording(640, 512));
  const SShown& shown = window.shown;
  QQuickWindow* view = window.view;
  if (!shown.picture) {
    state.SkipWithError("the recording shows no picture");
    return;
  }
  const QPoint middle = SceneCentre(shown.picture);
  const CRenders renders(view);
  int step = 0;
  int zoomChanges = 0;
  const QMetaObject::Connection zooming = QObject::connect(
      shown.document, &DocumentModel::imageViewZoomChanged, shown.document, [&zoomChanges] { ++zoomChanges; });
  for (auto _ : state) {
    bool rendered = false;
    if (state.range(0) == 1) {
      // Four steps in, four out.
      const int delta = (step++ / 4) % 2 == 0 ? 120 : -120;
      const int before = renders.count();
      QWheelEvent event(middle, view->mapToGlobal(middle), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(view, &event);
      rendered = renders.WaitPast(before);
    } else {
      rendered = RenderUnchanged(view, state.range(0) == 2 ? shown.picture : nullptr, renders);
    }
    if (!rendered) {
      state.SkipWithError("the window did not render");
      break;
    }
  }
  QObject::disconnect(zooming);
  state.SetItemsProcessed(state.iterations());
  if (state.range(0) == 1) {
    state.counters["zoom_changes"] = double(zoomChanges);
    if (zoomChanges < step)
      state.SkipWithError("a wheel step did not zoom");
  }
}
BENCHMARK(BM_WheelStepToRepaint)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// ---- Frame resize -----------------------------------------------------------------

// The placement the thresholds decide: the minimap, the histogram strip and
// the filter button shown or not.
struct SPlacement
{
  std::array<bool, 3> shown{};
  friend bool operator==(const SPlacement&, const SPlacement&) = default;
};

SPlacement PlacementOf(QQuickItem* moduleView)
{
  SPlacement placement;
  int i = 0;
  for (const char* name : {"minimap", "levelAndSpanHistogramRectangle", "FiltersButton"}) {
    const QQuickItem* item = FindItem(moduleView, QString::fromLatin1(name));
    placement.shown[std::size_t(i++)] = item && item->isVisible();
  }
  return placement;
}

// Steps the window through the resize cycle (from 1920 x 1080 to 628 x 332
// in 35 steps and back, again and again), one render per step; the module
// view's sizes and placement changes are counted when there is one.
void ResizeSteps(benchmark::State& state, QQuickWindow* view, QQuickItem* moduleView)
{
  const CRenders renders(view);
  int step = 0;
  int crossings = 0;
  SPlacement placement = moduleView ? PlacementOf(moduleView) : SPlacement{};
  QSizeF smallest(1e9, 1e9);
  QSizeF largest(0, 0);
  for (auto _ : state) {
    const int phase = step++ % 70;
    const int at = phase < 35 ? phase : 70 - phase;
    const int before = renders.count();
    // The window's resize reaches the items at once (offscreen), the
    // placement bindings follow, and the render loop renders.
    view->resize(1920 - 38 * at, 1080 - 22 * at);
    if (!renders.WaitPast(before)) {
      state.SkipWithError("the window did not render");
      break;
    }
    if (moduleView) {
      state.PauseTiming();
      const QSizeF size = moduleView->size();
      smallest = smallest.boundedTo(size);
      largest = largest.expandedTo(size);
      const SPlacement now = PlacementOf(moduleView);
      if (!(now == placement))
        ++crossings;
      placement = now;
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
  if (moduleView) {
    state.counters["width_min"] = smallest.width();
    state.counters["width_max"] = largest.width();
    state.counters["height_min"] = smallest.height();
    state.counters["height_max"] = largest.height();
    state.counters["crossings"] = double(crossings);
    if (crossings < 2 * (state.iterations() / 70))
      state.SkipWithError("the resize crossed too few placement thresholds");
  }
}

// 1: the window, and with it the module's frame showing a 640 x 512
// recording, resized across the placement thresholds, one render per step;
// peers, 0: a render with nothing changed; 2: the window without a module
// (its frame empty) resized through the same sizes, one render per step.
// Items per second: frames per second.
void BM_FrameResizeRendered(benchmark::State& state)
{
  if (state.range(0) == 2) {
    Backend* backend = NewBackend(1920, 1080);
    ResizeSteps(state, backend->windows()->at(0)->windowView(), nullptr);
    Drop(backend);
    return;
  }
  const SImageViewWindow window(Recording(640, 512));
  const SShown& shown = window.shown;
  if (!shown.picture || !shown.moduleView) {
    state.SkipWithError("the recording shows no picture");
    return;
  }
  if (state.range(0) == 1) {
    ResizeSteps(state, window.view, shown.moduleView);
    return;
  }
  const CRenders renders(window.view);
  for (auto _ : state)
    if (!RenderUnchanged(window.view, nullptr, renders)) {
      state.SkipWithError("the window did not render");
      break;
    }
  state.SetItemsProcessed(state.iterations());
}
// Four whole cycles of the resize (and as many renders for the peers).
BENCHMARK(BM_FrameResizeRendered)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(280);

// ---- View creation ------------------------------------------------------------------

// The open request to the window's first picture of the recording (closing
// it again is not timed).
void BM_ViewCreationToFirstPicture(benchmark::State& state)
{
  Backend* backend = NewBackend(1920, 1080);
  const QString url = Recording(1280, 1024);
  for (auto _ : state) {
    const SShown shown = OpenInWindow(backend, url, true);
    if (!shown.picture) {
      state.SkipWithError("the recording shows no picture");
      break;
    }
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


// ---- Scrub bar -----------------------------------------------------------------

QQuickItem* ScrubBar(const SShown& shown)
{
  return FindItem(shown.moduleView, QStringLiteral("scrubBar"));
}

// 1: the playback slider dragged, each pointer move to the window's picture
// of the frame it asked for; 0: the peer, jumpTo with the same frames.
void BM_ScrubDragToPicture(benchmark::State& state)
{
  const SImageViewWindow window(Recording(640, 512));
  const SShown& shown = window.shown;
  QQuickWindow* view = window.view;
  QQuickItem* slider = FindItem(ScrubBar(shown), QStringLiteral("playbackSlider"));
  if (!slider || !shown.picture) {
    state.SkipWithError("no playback slider under the picture");
    return;
  }
  qor::ir::FilePlayerModel* player = shown.document->filePlayer();
  player->setPlaySpeed(0);
  player->jumpTo(0);
  (void)RunUntil([player] { return player->frameNumber() == 0; });
  const bool drag = state.range(0) != 0;
  const double y = slider->height() / 2;
  const double left = slider->property("leftPadding").toDouble() + 12;
  const double track = slider->width() - 2 * left;
  auto pointAt = [&](int frame) { return slider->mapToScene(QPointF(left + track * frame / (kFrames - 1), y)); };
  if (drag)
    SendMouse(view, QEvent::MouseButtonPress, pointAt(0), Qt::LeftButton, Qt::LeftButton);
  int frame = 0;
  int direction = 1;
  for (auto _ : state) {
    if (frame + direction < 0 || frame + direction >= kFrames)
      direction = -direction;
    frame += direction;
    if (drag)
      SendMouse(view, QEvent::MouseMove, pointAt(frame), Qt::NoButton, Qt::LeftButton);
    else
      player->jumpTo(uint(frame));
    if (!RunUntil([&] { return player->frameNumber() == uint(frame); })) {
      state.SkipWithError("the asked frame did not arrive");
      break;
    }
    benchmark::DoNotOptimize(view->grabWindow());
  }
  if (drag)
    SendMouse(view, QEvent::MouseButtonRelease, pointAt(frame), Qt::LeftButton, Qt::NoButton);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScrubDragToPicture)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1: one frame change as the worker reports it (number and time) to the
// file player the bar shows, every label text bound to it made again; 0:
// the peer, the same reports to a document with no view.
void BM_LabelTextsPerFrameChange(benchmark::State& state)
{
  const SImageViewWindow window(Recording(640, 512));
  if (!window.shown.picture) {
    state.SkipWithError("the recording shows no picture");
    return;
  }
  DocumentModel* document = window.shown.document;
  if (state.range(0) == 0) {
    document = OpenWithoutView(window.backend, Recording(640, 512));
    if (!document) {
      state.SkipWithError("the recording does not open");
      return;
    }
  }
  qor::ir::FilePlayerModel* player = document->filePlayer();
  player->setPlaySpeed(0);
  Settle(document);
  qor::ir::FilePlayerTimes* times = player->times();
  const qor::CDateTime first = times->fileFirstTime();
  const qor::CDateTime second = times->fileLastTime();
  uint32_t frame = 0;
  for (auto _ : state) {
    frame ^= 1U;
    player->frameNumberChangedWorker(frame);
    times->frameTimeChangedWorker(frame != 0 ? second : first);
  }
  if (state.range(0) == 0)
    window.backend->closeDocument(document);
}
BENCHMARK(BM_LabelTextsPerFrameChange)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// 1: a click on the current-frame label to its editor with the focus, the
// window rendered (closing it again is not timed); 0: the peer, a render
// with nothing changed.
void BM_ClickToEditor(benchmark::State& state)
{
  const SImageViewWindow window(Recording(640, 512));
  QQuickWindow* view = window.view;
  QQuickItem* label = FindItem(ScrubBar(window.shown), QStringLiteral("currentFrameClickToEditLabel"));
  QQuickItem* text = label ? FindItem(label, QStringLiteral("frameNumberText")) : nullptr;
  QQuickItem* editor = label ? FindItem(label, QStringLiteral("frameNumberEditor")) : nullptr;
  QQuickItem* field = label ? FindItem(label, QStringLiteral("frameNumberTextField")) : nullptr;
  if (!text || !editor || !field) {
    state.SkipWithError("no current-frame label");
    return;
  }
  const bool click = state.range(0) != 0;
  for (auto _ : state) {
    if (click) {
      SendClick(view, SceneCentre(text));
      if (!editor->isVisible() || !field->hasActiveFocus()) {
        state.SkipWithError("the click opened no editor with the focus");
        break;
      }
    }
    benchmark::DoNotOptimize(view->grabWindow());
    if (click) {
      state.PauseTiming();
      QMetaObject::invokeMethod(editor, "cancelInput");
      QCoreApplication::processEvents();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_ClickToEditor)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// 1: a range end handle dragged, the GUI time of one pointer move (the
// bound written to the file player, the handle placed); 0: the peer, a
// pointer move over the slider with no button held.
void BM_BoundsDragStep(benchmark::State& state)
{
  const SImageViewWindow window(Recording(640, 512));
  QQuickWindow* view = window.view;
  QQuickItem* slider = FindItem(ScrubBar(window.shown), QStringLiteral("boundsSlider"));
  QQuickItem* handle = slider ? FindItem(slider, QStringLiteral("secondHandle")) : nullptr;
  if (!handle) {
    state.SkipWithError("no bounds slider");
    return;
  }
  qor::ir::FilePlayerModel* player = window.shown.document->filePlayer();
  const bool drag = state.range(0) != 0;
  const QPointF start = SceneCentre(handle);
  const double left = slider->mapToScene(QPointF(slider->width() * 0.3, 0)).x();
  if (drag)
    SendMouse(view, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  int step = 0;
  uint written = player->boundEnd();
  int changes = 0;
  for (auto _ : state) {
    // Back and forth between the right end and a third of the slider.
    const int phase = step++ % 40;
    const double t = (phase < 20 ? phase : 40 - phase) / 20.0;
    const QPointF at(start.x() + (left - start.x()) * t, start.y());
    SendMouse(view, QEvent::MouseMove, at, Qt::NoButton, drag ? Qt::LeftButton : Qt::NoButton);
    if (player->boundEnd() != written) {
      written = player->boundEnd();
      ++changes;
    }
  }
  if (drag)
    SendMouse(view, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
  state.counters["bound_changes"] = double(changes);
  if (drag && state.iterations() > 40 && changes == 0)
    state.SkipWithError("the drag wrote no bound");
}
BENCHMARK(BM_BoundsDragStep)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
// ---- Command bar, colour bar, spot meter ------------------------------------------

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
  ClickToFrameSteps(state, window.view, button);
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
    SendMouse(window.view, QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::LeftButton);
  int step = 0;
  for (auto _ : state) {
    const double before = levels->levelAndSpanMax();
    const int offset = (step++ % 2 == 0) ? -3 : 0;
    if (drag)
      SendMouse(window.view, QEvent::MouseMove, middle + QPoint(0, offset), Qt::NoButton, Qt::LeftButton);
    else
      levels->setLevelAndSpanMax(before + (offset == 0 ? 1.0 : -1.0));
    if (levels->levelAndSpanMax() == before) {
      state.SkipWithError("the step did not move the limit");
      break;
    }
  }
  if (drag)
    SendMouse(window.view, QEvent::MouseButtonRelease, middle, Qt::LeftButton, Qt::NoButton);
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

// A step: the component made with the properties, placed under the parent
// item when it is an item, and dropped (counter "objects": its QML objects).
void MakeAndDropSteps(benchmark::State& state, QQmlComponent& component, const QVariantMap& properties,
                      QQuickItem* parentItem)
{
  double objects = 0;
  for (auto _ : state) {
    QObject* made = component.createWithInitialProperties(properties);
    if (!made) {
      state.SkipWithError(qUtf8Printable(component.errorString()));
      break;
    }
    if (auto* item = qobject_cast<QQuickItem*>(made))
      item->setParentItem(parentItem);
    state.PauseTiming();
    objects = double(made->findChildren<QObject*>().size() + 1);
    state.ResumeTiming();
    delete made;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  state.counters["objects"] = objects;
}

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
  MakeAndDropSteps(state, component, properties, window.view->contentItem());
}
BENCHMARK(BM_ModuleViewCreation)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Which parts of the view its making costs: each part made alone, with the
// properties it is given copied from the same part of the shown view, and
// dropped (parts that are windows or popups are made, never shown). The
// whole view above is the peer: what a part costs of it.
struct SViewPart
{
  const char* name;  // the part's object name in the shown view
  const char* url;
  std::array<const char*, 8> properties;
};
constexpr std::array kViewParts{
    SViewPart{"liveHost", "modules/imageryView/ImageryViewLiveHost.qml", {"ivModule"}},
    SViewPart{"displayHost", "modules/imageryView/ImageryViewDisplayHost.qml",
              {"ivModule", "pictureView", "minimapItem", "histogramRectangle"}},
    SViewPart{"roiHost", "modules/imageryView/ImageryViewRoiHost.qml", {"ivModule", "histogramStrip"}},
    SViewPart{"analysisHost", "modules/imageryView/ImageryViewAnalysisHost.qml", {"ivModule"}},
    SViewPart{"exportHost", "modules/imageryView/ImageryViewExportHost.qml", {"ivModule", "pictureView"}},
    SViewPart{"processingHost", "modules/imageryView/ImageryViewProcessingHost.qml", {"ivModule", "pictureView"}},
    SViewPart{"controllerWindow", "windows/CameraControllerWindow.qml", {"ivModule", "title"}},
    SViewPart{"cameraControllerPopup", "popups/imageryView/ImageryViewCameraControllerPopup.qml",
              {"ivModule", "title", "stream"}},
    SViewPart{"exportDialog", "dialogs/ExportDialog.qml", {"roiImageView", "documentModel", "backend"}},
    SViewPart{"leftBarRectangle", "modules/imageryView/ImageryViewLeftBar.qml",
              {"ivModule", "pictureView", "colorBar", "scrubBar", "displayHost", "roiHost"}},
    SViewPart{"primaryButtonBarRectangle", "modules/imageryView/ImageryViewCommandBar.qml",
              {"ivModule", "pictureView", "scrubBar", "displayHost", "processingHost", "analysisHost", "exportHost",
               "liveHost"}},
    SViewPart{"palettePopup", "popups/PalettePopup.qml", {"backend", "model"}},
    SViewPart{"presetPopup", "popups/ImageryViewPresetPopup.qml", {"documentModel"}},
    SViewPart{"zoomActionsPopup", "popups/imageryView/ZoomActionsPopup.qml",
              {"backend", "documentModel", "imageryViewModuleModel", "roiImageView"}},
    SViewPart{"unitsPopup", "popups/imageryView/ImageryViewUnitsTemperaturePopup.qml", {}},
    SViewPart{"viewConfigHelpDialog", "dialogs/help/ImageryViewConfigHelpDialog.qml", {}},
    SViewPart{"imageryViewExportActionsPopup", "popups/ImageryViewExportActionsPopup.qml",
              {"backend", "documentModel", "playerEdition"}},
    SViewPart{"moduleProgressPopup", "popups/ModuleProgressPopup.qml", {}},
    SViewPart{"colorBar", "controls/ColorBar.qml",
              {"imageryViewModuleModel", "isothermsModel", "imageryViewSegmentationPopup", "imageryViewIsothermsPopup",
               "imageryViewPlaybackScrubBar"}},
    SViewPart{"scrubBar", "controls/ImageryViewPlaybackScrubBar.qml", {"filePlayer", "imageryViewModuleModel", "backend"}},
};

void BM_ModuleViewPartCreation(benchmark::State& state)
{
  const SImageViewWindow window(Recording(640, 512));
  const SViewPart& part = kViewParts.at(std::size_t(state.range(0)));
  state.SetLabel(part.name);
  QObject* shownPart = window.shown.moduleView ? window.shown.moduleView->findChild<QObject*>(QString::fromLatin1(part.name)) : nullptr;
  QQmlEngine* engine = qmlEngine(window.shown.moduleView);
  if (!engine || !shownPart) {
    state.SkipWithError("no such part in the shown view");
    return;
  }
  QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/") + QString::fromLatin1(part.url)));
  QVariantMap properties;
  for (const char* name : part.properties)
    if (name)
      properties.insert(QString::fromLatin1(name), shownPart->property(name));
  auto* parentItem = qobject_cast<QQuickItem*>(shownPart->parent());
  if (!parentItem)
    parentItem = window.shown.moduleView;
  MakeAndDropSteps(state, component, properties, parentItem);
}
BENCHMARK(BM_ModuleViewPartCreation)->DenseRange(0, int(kViewParts.size()) - 1)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- Edit-playback dialog ---------------------------------------------------

// The bar's edit-playback dialog (a popup, an object of the bar but no item
// of it) and an item of its content by name.
QObject* EditPlaybackDialog(const SShown& shown)
{
  QQuickItem* bar = ScrubBar(shown);
  return bar ? bar->findChild<QObject*>(QStringLiteral("editPlaybackDialog")) : nullptr;
}

QQuickItem* DialogItem(QObject* dialog, const char* name)
{
  auto* content = dialog ? dialog->property("contentItem").value<QQuickItem*>() : nullptr;
  return content ? FindItem(content, QString::fromLatin1(name)) : nullptr;
}

// 1: a click on the bar's rate button to the window rendered with the
// dialog in it, the file's information read and the fields loaded (closing
// it again is not timed); 0: the peer, a render with nothing changed.
void BM_ClickToEditPlaybackDialog(benchmark::State& state)
{
  const SImageViewWindow window(Recording(640, 512));
  QQuickWindow* view = window.view;
  QQuickItem* button = FindItem(ScrubBar(window.shown), QStringLiteral("editPlaybackButton"));
  QObject* dialog = EditPlaybackDialog(window.shown);
  if (!button || !dialog) {
    state.SkipWithError("no rate button or dialog");
    return;
  }
  const bool click = state.range(0) != 0;
  for (auto _ : state) {
    if (click) {
      SendClick(view, SceneCentre(button));
      if (!dialog->property("visible").toBool()) {
        state.SkipWithError("the click opened no dialog");
        break;
      }
    }
    benchmark::DoNotOptimize(view->grabWindow());
    if (click) {
      state.PauseTiming();
      QMetaObject::invokeMethod(dialog, "reject");
      (void)RunUntil([dialog] { return !dialog->property("visible").toBool(); });
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_ClickToEditPlaybackDialog)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The file information the dialog reads at each opening, alone.
void BM_EditPlaybackFileInfo(benchmark::State& state)
{
  const SImageViewWindow window(Recording(640, 512));
  if (!window.shown.document) {
    state.SkipWithError("the recording shows no picture");
    return;
  }
  const QString name = window.shown.document->filePlayer()->filename();
  for (auto _ : state)
    benchmark::DoNotOptimize(window.backend->getFileInfo(name));
}
BENCHMARK(BM_EditPlaybackFileInfo)->Unit(benchmark::kMillisecond);

// 1: one keystroke in the open dialog's range start field, the other two
// frame fields' bounds and Save's rule evaluated again; 0: the peer, one
// keystroke in its rate field, which nothing else reads but Save's rule.
void BM_EditPlaybackKeystroke(benchmark::State& state)
{
  const SImageViewWindow window(Recording(640, 512));
  QQuickWindow* view = window.view;
  QQuickItem* button = FindItem(ScrubBar(window.shown), QStringLiteral("editPlaybackButton"));
  QObject* dialog = EditPlaybackDialog(window.shown);
  if (!button || !dialog) {
    state.SkipWithError("no rate button or dialog");
    return;
  }
  QMetaObject::invokeMethod(dialog, "open");
  if (!RunUntil([dialog] { return dialog->property("opened").toBool(); })) {
    state.SkipWithError("the dialog did not open");
    return;
  }
  QQuickItem* field = DialogItem(dialog, state.range(0) != 0 ? "startFrameTextField" : "targetDisplayRateTextField");
  if (!field) {
    state.SkipWithError("no field");
    return;
  }
  field->forceActiveFocus();
  QTest::keyClick(view, Qt::Key_End);
  int stroke = 0;
  for (auto _ : state)
    QTest::keyClick(view, stroke++ % 2 == 0 ? Qt::Key_Backspace : Qt::Key_1);
  QMetaObject::invokeMethod(dialog, "reject");
  (void)RunUntil([dialog] { return !dialog->property("visible").toBool(); });
}
BENCHMARK(BM_EditPlaybackKeystroke)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// ---- Add-filter dialog -------------------------------------------------------

// 1: a click on another row of the open add-filter dialog, Gain and Offset
// by turns (a new filter and its settings panel loaded), to the window
// rendered with it; 0: the peer, Absolute Value and Natural Log by turns (a
// new filter, no panel).
void BM_AddFilterRowSwitch(benchmark::State& state)
{
  const SImageViewWindow window(Recording(640, 512));
  QQuickWindow* view = window.view;
  QObject* dialog = window.shown.moduleView
                        ? window.shown.moduleView->findChild<QObject*>(QStringLiteral("imageryViewAddFilterDialog"))
                        : nullptr;
  if (!dialog) {
    state.SkipWithError("no add-filter dialog");
    return;
  }
  // Hosted on the window's overlay, as the add button leaves it.
  QMetaObject::invokeMethod(dialog, "show");
  QQuickItem* list = DialogItem(dialog, "filtersListView");
  if (!RunUntil([dialog] { return dialog->property("opened").toBool(); }) || !list) {
    state.SkipWithError("the dialog did not open");
    return;
  }
  // Rows 11 to 14 in view.
  QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 13), Q_ARG(int, 2));
  QTest::qWait(100);
  const bool panels = state.range(0) != 0;
  QQuickItem* rows[2] = {FindItem(list, QStringLiteral("filterRow%1").arg(panels ? 11 : 13)),
                         FindItem(list, QStringLiteral("filterRow%1").arg(panels ? 12 : 14))};
  QQuickItem* loader = DialogItem(dialog, "filterConfigLoader");
  if (!rows[0] || !rows[1] || !loader) {
    state.SkipWithError("no rows");
    return;
  }
  int turn = 0;
  for (auto _ : state) {
    SendClick(view, SceneCentre(rows[turn++ % 2]));
    if (panels != (loader->property("item").value<QObject*>() != nullptr)) {
      state.SkipWithError("the row's panel is not as expected");
      break;
    }
    benchmark::DoNotOptimize(view->grabWindow());
  }
  QMetaObject::invokeMethod(dialog, "reject");
  (void)RunUntil([dialog] { return !dialog->property("visible").toBool(); });
}
BENCHMARK(BM_AddFilterRowSwitch)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
// ---- Analysis row and overflow menu ---------------------------------------------

// The first visible split handle of that name in the window.
QQuickItem* SplitHandle(QQuickItem* item, const QString& name)
{
  if (item->objectName() == name && item->isVisible())
    return item;
  for (QQuickItem* child : item->childItems())
    if (QQuickItem* found = SplitHandle(child, name))
      return found;
  return nullptr;
}

// Drags the split handle by 4-pixel steps over `span` pixels to the right
// and back, one frame of the window per step; the row's and the menu's
// widths asked for after each step when there is a row.
void DragHandleSteps(benchmark::State& state, QQuickWindow* view, QQuickItem* handle, int span, bool move,
                     QQuickItem* moduleView)
{
  QQuickItem* row = moduleView ? FindItem(moduleView, QStringLiteral("perceptionButtonsRowLayout")) : nullptr;
  const QPoint start = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
  if (move)
    QTest::mousePress(view, Qt::LeftButton, {}, start);
  const int steps = span / 4;
  int step = 0;
  int changes = 0;
  QVariant lastWidth;
  for (auto _ : state) {
    const int phase = step++ % (2 * steps);
    const int at = phase < steps ? phase : 2 * steps - phase;
    if (move)
      QTest::mouseMove(view, start + QPoint(4 * at, 0));
    benchmark::DoNotOptimize(view->grabWindow());
    if (row) {
      QVariant rowWidth;
      QVariant menuWidth;
      QMetaObject::invokeMethod(row, "calculateWidth", Q_RETURN_ARG(QVariant, rowWidth));
      QMetaObject::invokeMethod(moduleView, "calculateHorizontalEllipsisPopupWidth", Q_RETURN_ARG(QVariant, menuWidth));
      changes += rowWidth != lastWidth ? 1 : 0;
      lastWidth = rowWidth;
      benchmark::DoNotOptimize(menuWidth);
    }
  }
  if (move)
    QTest::mouseRelease(view, Qt::LeftButton, {}, start + QPoint(0, 0));
  state.SetItemsProcessed(state.iterations());
  if (row) {
    state.counters["row_width_changes"] = double(changes);
    if (move && changes < 2)
      state.SkipWithError("the drag moved no button between the row and the menu");
  }
}

// 1: the image view in the left frame of a side-by-side tab (window 1280 x
// 800, playback stopped), the handle between the frames dragged by 4-pixel
// steps over 80 pixels and back from a module about 600 wide, across the
// width at which filters and object parameters leave the row for the menu,
// one frame per step, the row's and the menu's widths asked for as the bar
// asks for them. 0: the peer, the same drag with the frame emptied.
void BM_AnalysisRowResizeStep(benchmark::State& state)
{
  const bool withView = state.range(0) != 0;
  Backend* backend = NewBackend(1280, 800);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  // An empty frame needs a tab: the recording's, closed again for the peer.
  const SShown shown = OpenInWindow(backend, Recording(640, 512));
  if (!shown.tab) {
    state.SkipWithError("the recording shows no picture");
    Drop(backend);
    return;
  }
  shown.document->filePlayer()->setPlaySpeed(0);
  Tab* tab = shown.tab;
  tab->setLayoutType(7);
  tab->frames()->at(0)->setPercentageLayoutWidth(0.47);
  if (!withView)
    tab->frames()->at(0)->deleteAllModules();
  QTest::qWait(800);
  Module* module = tab->frames()->at(0)->selectedModule();
  QQuickItem* moduleView = withView && module ? module->view() : nullptr;
  QQuickItem* handle = SplitHandle(view->contentItem(), QStringLiteral("splitViewLeftRightHandle"));
  if (!handle || (withView && !moduleView)) {
    state.SkipWithError("no handle or no image view");
    Drop(backend);
    return;
  }
  DragHandleSteps(state, view, handle, 80, true, moduleView);
  CloseAll(backend);
  Drop(backend);
}
BENCHMARK(BM_AnalysisRowResizeStep)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(160);

// 1: the handle between the left and right frames of a two-by-two tab, each
// frame showing an image view of its own recording (playback stopped, scrub
// bars hidden), dragged by 4-pixel steps over 160 pixels and back, one frame
// per step; 0: the peer, the same window's frame with nothing moved. Items
// per second: frames per second.
void BM_SplitterDragFourViews(benchmark::State& state)
{
  Backend* backend = NewBackend(1920, 1080);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  Tab* tab = nullptr;
  for (int i = 0; i < 4; ++i) {
    const QString url = WriteTestContainer(Sandbox().path(), QStringLiteral("quad%1").arg(i), kFrames, 640, 512,
                                           MovingDiscPixels(640, 512, kFrames));
    const SShown shown = OpenInWindow(backend, url);
    if (!shown.tab) {
      state.SkipWithError("a recording shows no picture");
      Drop(backend);
      return;
    }
    shown.document->filePlayer()->setPlaySpeed(0);
    tab = shown.tab;
    if (i == 0)
      tab->setLayoutType(2);
    if (i > 0)
      tab->frames()->at(0)->moveModule(0, tab->frames()->at(i));
    QTest::qWait(200);
  }
  for (int i = 0; i < 4; ++i) {
    auto* module = qobject_cast<ImageryViewModuleModel*>(tab->frames()->at(i)->selectedModule());
    if (!module) {
      state.SkipWithError("a frame shows no image view");
      Drop(backend);
      return;
    }
    if (auto* config = module->property("viewConfigModel").value<QObject*>())
      config->setProperty("filePlayerControlsVisible", false);
  }
  QTest::qWait(500);
  QQuickItem* handle = SplitHandle(view->contentItem(), QStringLiteral("splitViewLeftRightHandle"));
  if (!handle) {
    state.SkipWithError("no handle");
    Drop(backend);
    return;
  }
  DragHandleSteps(state, view, handle, 160, state.range(0) != 0, nullptr);
  CloseAll(backend);
  Drop(backend);
}
BENCHMARK(BM_SplitterDragFourViews)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(240);

// 1: the document's filter status changing between busy and ready, as the
// worker reports it per rendered frame during playback, with a filter in
// use: the filter button's bar instance and its menu copy re-evaluate
// their glyphs. 0: the peer, the same report to a document without a view.
void BM_FilterStatusIndicator(benchmark::State& state)
{
  const bool shownView = state.range(0) != 0;
  Backend* backend = NewBackend(1920, 1080);
  DocumentModel* document = nullptr;
  QQuickItem* glyph = nullptr;
  if (shownView) {
    const SShown shown = OpenInWindow(backend, Recording(640, 512));
    document = shown.document;
    glyph = shown.moduleView ? FindItem(shown.moduleView, QStringLiteral("filterPopupButtonMainIconText")) : nullptr;
  } else {
    document = OpenWithoutView(backend, Recording(640, 512));
  }
  if (!document || (shownView && !glyph)) {
    state.SkipWithError("no document or no filter button");
    CloseAll(backend);
    Drop(backend);
    return;
  }
  auto* chain = document->filterChain();
  if (qor::ir::FilterModel* filter = chain->createFilterByIndex(int(chain->filterNames().indexOf(QStringLiteral("Gain")))))
    chain->addFilter(filter);
  (void)RunUntil([document] { return document->filterStatus() == DocumentModel::FILTER_READY; });
  QTest::qWait(300);
  int step = 0;
  for (auto _ : state) {
    document->filterStatusChangedWorker(step++ % 2 == 0 ? DocumentModel::FILTER_BUSY : DocumentModel::FILTER_READY);
    if (glyph)
      benchmark::DoNotOptimize(glyph->property("color"));
  }
  if (glyph && glyph->property("color").value<QColor>() != QColor(Qt::yellow) &&
      glyph->property("color").value<QColor>() != QColor(0, 255, 0))
    state.SkipWithError("the filter glyph does not follow the status");
  CloseAll(backend);
  Drop(backend);
}
BENCHMARK(BM_FilterStatusIndicator)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// 1: a click on the filter button of the bar, opening or closing the filter
// chain by turns (placed, the tab's other frames dimmed), to the window's
// next frame; 0: the peer, a render with nothing changed.
void BM_MovableButtonClickToFrame(benchmark::State& state)
{
  const SImageViewWindow window(Recording(640, 512));
  QQuickItem* row = window.shown.moduleView
                        ? FindItem(window.shown.moduleView, QStringLiteral("perceptionButtonsRowLayout"))
                        : nullptr;
  QQuickItem* button = row ? FindItem(row, QStringLiteral("FiltersButton")) : nullptr;
  if (!button || !button->isVisible()) {
    state.SkipWithError("no filter button in the row");
    return;
  }
  ClickToFrameSteps(state, window.view, button);
}
BENCHMARK(BM_MovableButtonClickToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
// ---- Live branches over the stand-in camera ------------------------------------

// A stand-in camera in the first frame of a window of its own root object;
// its view once the buttons are enabled.
struct SCameraWindow
{
  Backend* backend = NewBackend(1920, 1080);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  ImageViewTestSupport support;
  ImageryViewModuleModel* module = nullptr;
  QQuickItem* moduleView = nullptr;

  SCameraWindow()
  {
    module = support.addCameraView(backend, true, false, QStringLiteral("Bench camera"));
    if (module && RunUntil([this] { return module->view() && module->allButtonsEnabled(); }))
      moduleView = module->view();
    QTest::qWait(300);
  }
  ~SCameraWindow()
  {
    if (module)
      support.setControllerView(module, 0, nullptr);
    WindowModel* window = backend->windows()->at(0);
    if (window->tabs()->size() > 0)
      window->tabs()->at(0)->frames()->at(0)->deleteAllModules();
    QTest::qWait(200);
    support.releaseDocuments();
    Drop(backend);
  }
  SCameraWindow(const SCameraWindow&) = delete;
  SCameraWindow& operator=(const SCameraWindow&) = delete;
};

constexpr int kMarks = 100000;

// 1: the picker's toggle of one pixel (marked and unmarked by turns, after
// the whole list is searched) with 100,000 marks, GUI side; 0: the peer, the same
// search of the same list alone.
void BM_BadPixelToggleGuiSide(benchmark::State& state)
{
  SCameraWindow window;
  if (!window.moduleView) {
    state.SkipWithError("no camera view");
    return;
  }
  // 640 x 512, preset 0: the first 100,000 pixels in raster order bad.
  QVariantList bad;
  bad.reserve(kMarks);
  for (int i = 0; i < kMarks; ++i)
    bad.push_back(QVariantList{i % 640, i / 640});
  if (!window.support.seedCorrections(window.module->documentModel(), 640, 512, 0x01,
                                      {{QStringLiteral("0"), bad}})) {
    state.SkipWithError("no corrections stored");
    return;
  }
  window.module->documentModel()->setActivePreset(0);
  // The correction menu, made by its loader as the view's first use does.
  QMetaObject::invokeMethod(window.moduleView->findChild<QObject*>(QStringLiteral("cocaPopupLoader")), "make");
  QObject* coca = window.moduleView->findChild<QObject*>(QStringLiteral("cocaPopup"));
  QQuickItem* picture = FindItem(window.moduleView, QStringLiteral("imageryView"));
  QMetaObject::invokeMethod(coca, "editBadPixels");
  if (!picture || !RunUntil([picture] { return picture->property("badPixelPickerEnabled").toBool(); })) {
    state.SkipWithError("the picker did not turn on");
    return;
  }
  using Pixels = QList<qor::ir::SBadPixelInfo>;
  if (picture->property("badPixels").value<Pixels>().size() != kMarks) {
    state.SkipWithError("not every mark listed");
    return;
  }
  // The cursor starts at the centre, past every listed mark: each toggle
  // searches the whole list (appended, then found at the end and removed).
  const QPoint last = picture->property("badPixelCursor").toPoint();
  const bool toggle = state.range(0) != 0;
  const Pixels list = picture->property("badPixels").value<Pixels>();
  for (auto _ : state) {
    if (toggle) {
      QMetaObject::invokeMethod(picture, "badPixelToggle");
    } else {
      auto it = std::find_if(list.begin(), list.end(),
                             [&](const qor::ir::SBadPixelInfo& p) { return p.x == last.x() && p.y == last.y(); });
      benchmark::DoNotOptimize(it);
    }
  }
  state.counters["marks"] = double(picture->property("badPixels").value<Pixels>().size());
  QMetaObject::invokeMethod(coca, "turnOffBadPixelPicker", Q_ARG(QVariant, true));
  // The toggles posted meanwhile run out on the worker.
  window.support.badPixelStates(window.module->documentModel(), 0, 0);
}
BENCHMARK(BM_BadPixelToggleGuiSide)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(1000);

// 1: a click on the infrared controller button, opening or closing its
// popup by turns, to the window's next frame; 0: the peer, a render asked
// for with nothing changed.
void BM_ControllerPopupClickToFrame(benchmark::State& state)
{
  SCameraWindow window;
  QQuickItem* button = window.moduleView ? FindItem(window.moduleView, QStringLiteral("infraredControllerButton"))
                                         : nullptr;
  if (!button) {
    state.SkipWithError("no controller button");
    return;
  }
  QQmlComponent component(qmlEngine(window.moduleView));
  component.setData("import QtQuick\nRectangle { implicitWidth: 400; implicitHeight: 300; color: \"#305070\" }",
                    QUrl());
  std::unique_ptr<QQuickItem> controller(qobject_cast<QQuickItem*>(component.create()));
  window.support.setControllerView(window.module, 0, controller.get());
  const CRenders renders(window.view);
  const bool click = state.range(0) != 0;
  for (auto _ : state) {
    const int before = renders.count();
    if (click)
      SendClick(window.view, SceneCentre(button));
    else
      window.view->update();
    if (!renders.WaitPast(before)) {
      state.SkipWithError("no frame");
      break;
    }
  }
  window.support.setControllerView(window.module, 0, nullptr);
}
BENCHMARK(BM_ControllerPopupClickToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- The monitor module --------------------------------------------------------

// A 640 x 512 recording's image view in the upper frame of a window of its
// own root object and a monitor of its infrared stream in the lower frame;
// the monitor's members null while it shows no picture.
struct SMonitorWindow
{
  SImageViewWindow window{Recording(640, 512)};
  MonitorModuleModel* monitor = nullptr;
  QQuickItem* moduleView = nullptr;
  QQuickItem* picture = nullptr;

  SMonitorWindow()
  {
    if (!window.shown.document)
      return;
    window.shown.tab->setLayoutType(6);
    monitor = new MonitorModuleModel(QStringLiteral("Bench monitor"), window.shown.document, window.backend, 0);
    QJSEngine::setObjectOwnership(monitor, QJSEngine::CppOwnership);
    window.shown.tab->frames()->at(1)->addModule(monitor, true);
    const bool shown = RunUntil([this] {
      moduleView = monitor->view();
      picture = moduleView ? FindItem(moduleView, QStringLiteral("monitorImageView")) : nullptr;
      return picture && picture->property("imageSize").toSize().width() == 640;
    });
    if (!shown)
      picture = nullptr;
    QTest::qWait(300);
  }
};

// 1: 640 x 512 frames stepped with a monitor of the infrared stream beside
// the image view, each frame asked for once the one before was rendered;
// 0: the peer, the same window without the monitor. The difference is what
// the monitor's picture costs a frame (its copy of the stream's picture,
// handed over, repainted and rendered).
void BM_MonitorFrameToScreen(benchmark::State& state)
{
  if (state.range(0) == 0) {
    const SImageViewWindow window(Recording(640, 512));
    if (!window.shown.picture)
      state.SkipWithError("the recording shows no picture");
    else
      StepFrames(state, window.shown.document, window.view, window.shown.picture);
    return;
  }
  const SMonitorWindow monitor;
  if (!monitor.picture) {
    state.SkipWithError("the monitor shows no picture");
    return;
  }
  int pictures = 0;
  const QMetaObject::Connection counting =
      QObject::connect(monitor.window.shown.document, &DocumentModel::irImageChanged, monitor.window.shown.document,
                       [&pictures] { ++pictures; });
  StepFrames(state, monitor.window.shown.document, monitor.window.view, monitor.window.shown.picture);
  QObject::disconnect(counting);
  state.counters["monitor_pictures"] = double(pictures);
}
BENCHMARK(BM_MonitorFrameToScreen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1: a click on the monitor's Zoom In or Zoom Out (four in, four out) to the
// window rendered with the new zoom; 0: the peer, the monitor's picture
// repainted unchanged and rendered.
void BM_MonitorZoomStepToRepaint(benchmark::State& state)
{
  const SMonitorWindow monitor;
  QQuickItem* zoomIn = monitor.moduleView ? FindItem(monitor.moduleView, QStringLiteral("zoomInButton")) : nullptr;
  QQuickItem* zoomOut = monitor.moduleView ? FindItem(monitor.moduleView, QStringLiteral("zoomOutButton")) : nullptr;
  if (!monitor.picture || !zoomIn || !zoomOut) {
    state.SkipWithError("no monitor with its zoom buttons");
    return;
  }
  const CRenders renders(monitor.window.view);
  const bool click = state.range(0) != 0;
  int step = 0;
  for (auto _ : state) {
    bool rendered = false;
    if (click) {
      const int before = renders.count();
      SendClick(monitor.window.view, SceneCentre((step++ / 4) % 2 == 0 ? zoomIn : zoomOut));
      rendered = renders.WaitPast(before);
    } else {
      rendered = RenderUnchanged(monitor.window.view, monitor.picture, renders);
    }
    if (!rendered) {
      state.SkipWithError("the window did not render");
      break;
    }
  }
  if (click && monitor.picture->property("zoom").toDouble() == 0.0)
    state.SkipWithError("the clicks did not zoom");
}
BENCHMARK(BM_MonitorZoomStepToRepaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1: a click on a camera monitor's gear, opening or closing the controller
// popup by turns (the controller view moved in, the popup sized and placed),
// to the window's next frame; 0: the peer, a render asked for with nothing
// changed. The popup's 175 ms fade follows the first frame.
void BM_MonitorControllerClickToFrame(benchmark::State& state)
{
  SCameraWindow window;
  Frame* frame = window.module ? window.module->frame() : nullptr;
  Module* monitor = frame ? window.support.addStreamModule(window.backend, frame, ModuleKind::MONITOR,
                                                           window.module->documentModel(), 0)
                          : nullptr;
  if (!monitor || !RunUntil([monitor] { return monitor->view() && monitor->view()->width() > 0; })) {
    state.SkipWithError("no monitor of the camera");
    return;
  }
  QQmlComponent component(qmlEngine(monitor->view()));
  component.setData("import QtQuick\nRectangle { implicitWidth: 400; implicitHeight: 300; color: \"#305070\" }",
                    QUrl());
  std::unique_ptr<QQuickItem> controller(qobject_cast<QQuickItem*>(component.create()));
  window.support.setControllerView(window.module, 0, controller.get());
  QTest::qWait(200);
  QQuickItem* gear = FindItem(monitor->view(), QStringLiteral("visibleCameraControllerButton"));
  if (!gear || !gear->isEnabled()) {
    state.SkipWithError("no enabled gear");
    return;
  }
  const CRenders renders(window.view);
  const bool click = state.range(0) != 0;
  for (auto _ : state) {
    const int before = renders.count();
    if (click)
      SendClick(window.view, SceneCentre(gear));
    else
      window.view->update();
    if (!renders.WaitPast(before)) {
      state.SkipWithError("no frame");
      break;
    }
    // The popup's fade ends before the next click.
    state.PauseTiming();
    QTest::qWait(200);
    state.ResumeTiming();
  }
  frame->deleteModule(monitor);
  QTest::qWait(200);
  window.support.setControllerView(window.module, 0, nullptr);
}
BENCHMARK(BM_MonitorControllerClickToFrame)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(40);

// ---- Popups of each family, the bar's re-layout, ten modules' memory -------

// The shown item of that name under the item (itself included), or null.
QQuickItem* FindShown(QQuickItem* item, const QString& name)
{
  if (!item || !item->isVisible())
    return nullptr;
  if (item->objectName() == name)
    return item;
  for (QQuickItem* child : item->childItems())
    if (QQuickItem* found = FindShown(child, name))
      return found;
  return nullptr;
}

// One popup or dialog of each family of the image view and the button that
// opens it (the first ones of the display, processing, ROI, analysis and
// export families, and the scrub bar's edit-playback dialog).
struct SFamilyPopup
{
  const char* button;
  const char* popup;
};
constexpr SFamilyPopup kFamilyPopups[] = {
    {"PalettesButton", "palettePopup"},
    {"ImageEnhancementButton", "imageEnhancementPopup"},
    {"isothermsButton", "isothermsPopup"},
    {"plotActionsButton", "imageryViewPlotActionsPopup"},
    {"exportActionsButton", "imageryViewExportActionsPopup"},
    {"editPlaybackButton", "editPlaybackDialog"},
};
constexpr int kFamilyCount = int(std::size(kFamilyPopups));

// 0-5: a click on the family's button (display, processing, ROI, analysis,
// export, the edit-playback dialog) to the window's first frame with the
// popup open; the popup is closed and its fade waited for outside the
// timing. "first_ms" is the very first click of a fresh view, which makes
// the parts made on first use. 6: the peer, the same window rendered with
// nothing changed.
void BM_PopupFamilyClickToFrame(benchmark::State& state)
{
  const SImageViewWindow window(Recording(640, 512));
  QQuickWindow* view = window.view;
  if (!window.shown.picture) {
    state.SkipWithError("the recording shows no picture");
    return;
  }
  window.shown.document->filePlayer()->setPlaySpeed(0);
  QTest::qWait(300);
  const CRenders renders(view);
  const int family = int(state.range(0));
  if (family >= kFamilyCount) {
    for (auto _ : state)
      if (!RenderUnchanged(view, nullptr, renders)) {
        state.SkipWithError("the window did not render");
        break;
      }
    return;
  }
  const SFamilyPopup& chosen = kFamilyPopups[family];
  QQuickItem* button = FindShown(view->contentItem(), QString::fromLatin1(chosen.button));
  if (!button) {
    state.SkipWithError("no button of the family");
    return;
  }
  QElapsedTimer clock;
  double first = -1;
  QObject* popup = nullptr;
  for (auto _ : state) {
    const int before = renders.count();
    clock.start();
    SendClick(view, SceneCentre(button));
    if (!popup)
      popup = window.shown.moduleView->findChild<QObject*>(QString::fromLatin1(chosen.popup));
    if (!popup || !popup->property("visible").toBool() || !renders.WaitPast(before)) {
      state.SkipWithError("the click showed no popup");
      break;
    }
    if (first < 0)
      first = double(clock.nsecsElapsed()) / 1e6;
    state.PauseTiming();
    QMetaObject::invokeMethod(popup, "close");
    (void)RunUntil([popup] { return !popup->property("visible").toBool(); });
    QTest::qWait(250);
    state.ResumeTiming();
  }
  state.counters["first_ms"] = first;
}
BENCHMARK(BM_PopupFamilyClickToFrame)
    ->DenseRange(0, kFamilyCount)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(30);

// 1: the window (and with it the image view's command bar, from about 720
// to 560 pixels wide) resized by 4-pixel steps over 160 pixels and back,
// across the widths at which the analysis row's buttons move to its menu,
// one render per step; 0: the peer, the same steps with the command bar
// hidden. The difference is the bar's own re-layout. "row_width_changes"
// counts the steps at which the row's width changed.
void BM_CommandBarRelayoutStep(benchmark::State& state)
{
  Backend* backend = NewBackend(740, 800);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  const SShown shown = OpenInWindow(backend, Recording(640, 512));
  QQuickItem* bar = shown.moduleView ? FindItem(shown.moduleView, QStringLiteral("primaryButtonBarRectangle")) : nullptr;
  QQuickItem* row = shown.moduleView ? FindItem(shown.moduleView, QStringLiteral("perceptionButtonsRowLayout")) : nullptr;
  if (!bar || !row) {
    state.SkipWithError("no command bar");
    CloseAll(backend);
    Drop(backend);
    return;
  }
  shown.document->filePlayer()->setPlaySpeed(0);
  const bool withBar = state.range(0) != 0;
  bar->setVisible(withBar);
  QTest::qWait(500);
  const CRenders renders(view);
  int step = 0;
  int changes = 0;
  double lastWidth = row->width();
  for (auto _ : state) {
    const int phase = step++ % 80;
    const int at = phase < 40 ? phase : 80 - phase;
    const int before = renders.count();
    view->resize(740 - 4 * at, 800);
    if (!renders.WaitPast(before)) {
      state.SkipWithError("the window did not render");
      break;
    }
    changes += row->width() != lastWidth ? 1 : 0;
    lastWidth = row->width();
  }
  state.counters["row_width_changes"] = double(changes);
  if (withBar && changes < 2)
    state.SkipWithError("the steps moved no button between the row and its menu");
  bar->setVisible(true);
  CloseAll(backend);
  Drop(backend);
}
BENCHMARK(BM_CommandBarRelayoutStep)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(160);

long ResidentKilobytes()
{
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}

// Makes every part a view leaves to its first use or to a later turn (its
// first-use loaders, also those inside parts so made), as a view that made
// all of them with itself would hold.
void MakeEveryPart(QObject* view)
{
  for (bool made = true; made;) {
    made = false;
    for (QObject* part : view->findChildren<QObject*>()) {
      if (part->property("makeWhenIdle").isValid() && !part->property("active").toBool()) {
        QMetaObject::invokeMethod(part, "make");
        made = true;
      }
    }
  }
}

// The memory of ten image views: ten 640 x 512 recordings opened, each in
// a tab of its own with its view made, its first picture shown and its
// later parts made (1); the same ten views with every part they defer made
// at once (2); the same ten documents opened without views (0). Before
// them, views of an eleventh recording made with every part and closed
// again, so that what a process or an engine makes once (fonts, compiled
// components) counts in no row. Counters: the resident memory the ten
// added ("rss_mb") and, with views, the objects of one module view
// ("objects_per_view"). One iteration: memory, not time.
void BM_TenModulesMemory(benchmark::State& state)
{
  const bool views = state.range(0) != 0;
  const bool everyPart = state.range(0) == 2;
  Backend* backend = NewBackend(1600, 900);
  std::vector<QString> urls;
  for (int i = 0; i < 11; ++i)
    urls.push_back(WriteTestContainer(Sandbox().path(), QStringLiteral("ten%1").arg(i), kFrames, 640, 512,
                                      MovingDiscPixels(640, 512, kFrames)));
  // The view of the recording in a tab of its own, its picture shown and
  // its later parts made; null when it shows none.
  const auto openView = [backend](const QString& url, bool makeEveryPart) -> ImageryViewModuleModel* {
    WindowModel* window = backend->windows()->at(0);
    Tab* tab = window->addTab();
    window->setSelectedTabIndex(window->tabs()->indexOf(tab));
    backend->openFile(url);
    if (backend->newModuleIsWaiting()) {
      backend->insertNewModuleOnTab(tab, 0);
      backend->completeNewModuleInsertOnAllTabs();
    }
    auto* module = qobject_cast<ImageryViewModuleModel*>(tab->frames()->at(0)->selectedModule());
    DocumentModel* document = module ? module->documentModel() : nullptr;
    if (!document || !RunUntil([&] { return module->view() && !document->image().isNull(); }))
      return nullptr;
    document->filePlayer()->setPlaySpeed(0);
    (void)RunUntil([&] { return LaterPartsMade(module->view()); });
    if (makeEveryPart)
      MakeEveryPart(module->view());
    return module;
  };
  const QString warmUp = urls.back();
  urls.pop_back();
  if (!openView(warmUp, true)) {
    state.SkipWithError("a recording shows no picture");
    Drop(backend);
    return;
  }
  CloseAll(backend);
  QTest::qWait(300);
  double objects = 0;
  for (auto _ : state) {
    // What was freed before goes back to the system first.
    malloc_trim(0);
    const long before = ResidentKilobytes();
    std::vector<DocumentModel*> documents;
    for (const QString& url : urls) {
      if (views) {
        ImageryViewModuleModel* module = openView(url, everyPart);
        if (!module) {
          state.SkipWithError("a recording shows no picture");
          break;
        }
        objects = double(module->view()->findChildren<QObject*>().size() + 1);
      } else if (DocumentModel* document = OpenWithoutView(backend, url)) {
        document->filePlayer()->setPlaySpeed(0);
        documents.push_back(document);
      } else {
        state.SkipWithError("a recording does not open");
        break;
      }
    }
    QTest::qWait(500);
    state.counters["rss_mb"] = double(ResidentKilobytes() - before) / 1024.0;
    for (DocumentModel* document : documents)
      backend->closeDocument(document);
  }
  if (views)
    state.counters["objects_per_view"] = objects;
  CloseAll(backend);
  QTest::qWait(300);
  Drop(backend);
}
BENCHMARK(BM_TenModulesMemory)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
  // The render loop renders as soon as the interface thread is free after
  // an update request (read once, by the platform's first request).
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  using G = SBenchGoal;
  std::vector<SBenchGoal> goals = {
      {"BM_ViewCreationToFirstPicture", "BM_ViewCreationPeerWorkerOpen", G::AT_MOST_RATIO, 1.3,
       "a new image view to its first picture"},
      {"BM_FrameToScreenPlaying", "BM_FrameToScreenPeerPictureRepaint", G::AT_MOST_RATIO, 1.5,
       "a played frame to the screen"},
      {"BM_AnalysisRowResizeStep/1", "BM_AnalysisRowResizeStep/0", G::EXCESS_AT_MOST, 1,
       "the analysis row's re-layout per drag step"},
      {"BM_CommandBarRelayoutStep/1", "BM_CommandBarRelayoutStep/0", G::EXCESS_AT_MOST, 1,
       "the command bar's re-layout per resize step"},
  };
  static const char* const families[] = {"display", "processing", "ROI", "analysis", "export", "edit playback"};
  static std::string rows[kFamilyCount];
  for (int family = 0; family < kFamilyCount; ++family) {
    rows[family] = "BM_PopupFamilyClickToFrame/" + std::to_string(family);
    goals.push_back({rows[family].c_str(), "BM_PopupFamilyClickToFrame/6", G::AT_MOST_MS, 16, families[family]});
    goals.push_back({rows[family].c_str(), nullptr, G::AT_MOST_MS, 16, families[family], "first_ms"});
  }
  goals.push_back({"BM_TenModulesMemory/1", "BM_TenModulesMemory/0", G::REPORTED, 0,
                   "ten image views' memory (MB) beside ten documents'", "rss_mb"});
  // Beside the same views with every part they defer made with them: what
  // leaving the rarely used parts unmade saves, the documents' memory in
  // both figures.
  goals.push_back({"BM_TenModulesMemory/1", "BM_TenModulesMemory/2", G::AT_MOST_RATIO, 0.95,
                   "ten image views' memory (MB) beside the same views with every part made", "rss_mb"});
  return RunWindowBenchmarks(argc, argv, std::move(goals));
}
