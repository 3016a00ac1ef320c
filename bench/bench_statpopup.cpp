// The image view's ROI statistic popup in the application window, on the
// offscreen platform with Qt Quick's software renderer and the player's own
// view engine, over a generated recording with a rectangle, a polygon and a
// line. "To the frame" is the window's next picture (a grab: one full
// render), as in bench_imageview.
//  - popup creation with its ten slice icons, four popups (one per image
//    view module) made and destroyed; peer, the same popup with each icon
//    replaced by an empty item;
//  - the popup opened for the line profile of the rectangle to its first
//    frame, and its switch to the plain form (the line handed over while it
//    shows) to the next frame; peer, a frame with nothing changed;
//  - the ten icons following a ROI change (rectangle and polygon by turns)
//    while the rows show; peer, the same change with the rows hidden;
//  - a click on a slice button to the root object's request, and the
//    click's whole handling with the popups' closing; peer, the request
//    alone.

#include "BenchSettle.h"
#include "BenchWindow.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/ModuleKind.h"
#include "app/tests/MovingRecording.h"
#include "app/tests/WindowTestSupport.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using qor::ir::DocumentModel;
using qor::ir::RoiModel;

constexpr int kFrames = 12;
const QString kPopupUrl = QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/popups/ImageryViewGenericPlotRoisStatPopup.qml");

QString Recording()
{
  return MovingRecording(QStringLiteral("moving"), kFrames, 320, 256);
}

struct SPopupWindow
{
  Backend* backend = NewBackend(1920, 1080);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  ImageryViewModuleModel* module = nullptr;
  DocumentModel* document = nullptr;
  QQuickItem* moduleView = nullptr;
  QObject* stat = nullptr;
  RoiModel* rect = nullptr;
  RoiModel* polygon = nullptr;
  RoiModel* line = nullptr;

  SPopupWindow()
  {
    const SShownRecording shown = ShowRecording(backend, Recording());
    module = shown.module;
    if (!module)
      return;
    moduleView = shown.moduleView;
    document = shown.document;
    rect = document->rois()->createRoi(RoiModel::RECT);
    polygon = document->rois()->createRoi(RoiModel::POLYGON);
    line = document->rois()->createRoi(RoiModel::LINE);
    // Made by the ROI chooser's first hand-over, as its loader makes it.
    if (QObject* loader = moduleView ? moduleView->findChild<QObject*>(QStringLiteral("roiStatPopupLoader")) : nullptr)
      QMetaObject::invokeMethod(loader, "make");
    stat = moduleView ? moduleView->findChild<QObject*>(QStringLiteral("imageryViewGenericPlotRoisStatPopup")) : nullptr;
    QTest::qWait(300);
  }
  ~SPopupWindow()
  {
    if (backend->newModuleFramingInProgress())
      backend->cancelNewModuleInsertOnAllTabs();
    backend->closeAllOpenFiles();
    QTest::qWait(200);
    Drop(backend);
  }
  SPopupWindow(const SPopupWindow&) = delete;
  SPopupWindow& operator=(const SPopupWindow&) = delete;

  bool ready() const { return stat && rect && polygon && line; }

  // As the ROI chooser hands over.
  void handOver(RoiModel* roi, int kind) const
  {
    stat->setProperty("roiModel", QVariant::fromValue(static_cast<QObject*>(roi)));
    stat->setProperty("documentModel", QVariant::fromValue(static_cast<QObject*>(document)));
    stat->setProperty("destinationModuleKind", kind);
  }
  void open() const
  {
    QMetaObject::invokeMethod(stat, "open");
    (void)RunUntil([this] { return stat->property("opened").toBool(); });
  }
  void close() const
  {
    QMetaObject::invokeMethod(stat, "close");
    (void)RunUntil([this] { return !stat->property("visible").toBool(); });
  }
};

// The popup's source with every slice icon an empty item of the same
// properties: the peer of the creation.
QByteArray PopupWithoutIcons()
{
  QFile file(kPopupUrl.mid(3));
  if (!file.open(QIODevice::ReadOnly))
    return {};
  QByteArray source = file.readAll();
  source.replace("contentItem: RoiShapeSliceDirectionIcon {",
                 "contentItem: Item { property int roiType; property int roiIsoType; "
                 "property bool sliceDirectionVertical;");
  return source;
}

// The canvases under the item and the bytes their pictures take at their
// sizes (four bytes a pixel).
void CountCanvases(QQuickItem* item, int& count, double& bytes)
{
  if (!item)
    return;
  if (item->inherits("QQuickCanvasItem")) {
    ++count;
    bytes += 4.0 * std::max(0.0, item->width()) * std::max(0.0, item->height());
  }
  for (QQuickItem* child : item->childItems())
    CountCanvases(child, count, bytes);
}

// 1: four popups with their icons made and destroyed; 0: the peer, without
// icons. Per module is a quarter of the time.
void BM_PopupCreation(benchmark::State& state)
{
  const SPopupWindow window;
  QQmlEngine* engine = window.moduleView ? qmlEngine(window.moduleView) : nullptr;
  if (!window.ready() || !engine) {
    state.SkipWithError("no popup");
    return;
  }
  QQmlComponent component(engine);
  if (state.range(0) != 0)
    component.loadUrl(QUrl(kPopupUrl));
  else
    component.setData(PopupWithoutIcons(), QUrl(QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/popups/Peer.qml")));
  if (!component.isReady()) {
    state.SkipWithError(qPrintable(component.errorString()));
    return;
  }
  const QVariantMap properties{{QStringLiteral("backend"), QVariant::fromValue(static_cast<QObject*>(window.backend))},
                               {QStringLiteral("ivmModel"), QVariant::fromValue(static_cast<QObject*>(window.module))}};
  for (auto _ : state) {
    std::vector<std::unique_ptr<QObject>> popups;
    for (int i = 0; i < 4; ++i)
      popups.emplace_back(component.createWithInitialProperties(properties));
    benchmark::DoNotOptimize(popups.back().get());
    state.PauseTiming();
    int canvases = 0;
    double bytes = 0;
    CountCanvases(popups.back()->property("contentItem").value<QQuickItem*>(), canvases, bytes);
    state.counters["canvases"] = canvases;
    state.counters["canvasKiB"] = bytes / 1024;
    popups.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.counters["modules"] = 4;
}
BENCHMARK(BM_PopupCreation)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1: opened for the line profile of the rectangle to its first frame;
// 2: the line handed over while it shows (the plain form) to the next
// frame; 0: the peer, a frame with nothing changed.
void BM_OpenAndSizeSwitchToFrame(benchmark::State& state)
{
  const SPopupWindow window;
  if (!window.ready()) {
    state.SkipWithError("no popup");
    return;
  }
  const int mode = int(state.range(0));
  window.handOver(window.rect, int(ModuleKind::LINE_PROFILE_PLOT));
  if (mode != 1)
    window.open();
  bool filled = true;
  for (auto _ : state) {
    if (mode == 1) {
      QMetaObject::invokeMethod(window.stat, "open");
    } else if (mode == 2) {
      filled = !filled;
      window.stat->setProperty("roiModel", QVariant::fromValue(static_cast<QObject*>(filled ? window.rect : window.line)));
    }
    benchmark::DoNotOptimize(window.view->grabWindow());
    if (mode == 1) {
      state.PauseTiming();
      window.close();
      window.handOver(window.rect, int(ModuleKind::LINE_PROFILE_PLOT));
      state.ResumeTiming();
    }
  }
  window.close();
}
BENCHMARK(BM_OpenAndSizeSwitchToFrame)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1: the rows show and their ten icons follow the ROI (rectangle and polygon
// by turns, with the layouts settled through a polish); 0: the peer, the
// same change with the rows hidden (a temporal plot).
void BM_IconUpdateOnRoiChange(benchmark::State& state)
{
  const SPopupWindow window;
  if (!window.ready()) {
    state.SkipWithError("no popup");
    return;
  }
  window.handOver(window.rect, state.range(0) != 0 ? int(ModuleKind::LINE_PROFILE_PLOT) : int(ModuleKind::TEMPORAL_PLOT));
  window.open();
  bool first = true;
  for (auto _ : state) {
    first = !first;
    window.stat->setProperty("roiModel", QVariant::fromValue(static_cast<QObject*>(first ? window.rect : window.polygon)));
    QQuickTest::qWaitForPolish(window.view, 100);
  }
  window.close();
}
BENCHMARK(BM_IconUpdateOnRoiChange)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

// 1: a click on the Mean row's vertical slice button (options, request,
// the chain asked to close and the popup's closing, which turns it to the
// plain form); 2: the same choice called without the click; 0: the peer,
// the request alone; 3: the closing alone (the chain asked to close after a
// request made untimed); 4: the click as in 1, whole, to the window's frame
// after it (every frame offering the waiting module). Each ends with the events it posted handled, as a
// click's delivery handles them. "toRequestUs" is the time from the start
// to the root object's announcement of the waiting module: for the click,
// the click to the request; for the peer, the request's own making of the
// module. The waiting module is cancelled and the popup reopened outside the
// timing.
void BM_ClickToRequest(benchmark::State& state)
{
  const SPopupWindow window;
  if (!window.ready()) {
    state.SkipWithError("no popup");
    return;
  }
  const int mode = int(state.range(0));
  QElapsedTimer clock;
  clock.start();
  qint64 started = 0;
  qint64 requested = -1;
  const QMetaObject::Connection announced =
      QObject::connect(window.backend, &Backend::newModuleWaitingToBeFramedByUserChanged, [&] {
        if (requested < 0 && window.backend->newModuleFramingInProgress())
          requested = clock.nsecsElapsed();
      });
  double toRequest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    window.handOver(window.rect, int(ModuleKind::LINE_PROFILE_PLOT));
    window.open();
    QQuickItem* content = window.stat->property("contentItem").value<QQuickItem*>();
    QQuickItem* button = FindItem(content, QStringLiteral("verticalPlotMeanFilledButton"));
    const QPoint centre = button ? button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint()
                                 : QPoint();
    if (mode == 3) {
      window.backend->beginNewModuleInsertOnAllTabs(int(ModuleKind::LINE_PROFILE_PLOT), window.document,
                                                    QStringLiteral("None"), window.rect, nullptr, false);
      QCoreApplication::processEvents();
    }
    requested = -1;
    state.ResumeTiming();
    started = clock.nsecsElapsed();
    if (mode == 1 || mode == 4)
      QTest::mouseClick(window.view, Qt::LeftButton, Qt::NoModifier, centre);
    else if (mode == 2)
      QMetaObject::invokeMethod(window.stat, "chooseSlice", Q_ARG(QVariant, 1), Q_ARG(QVariant, 2));
    else if (mode == 3)
      QMetaObject::invokeMethod(window.stat, "closeCleanUp");
    else
      window.backend->beginNewModuleInsertOnAllTabs(int(ModuleKind::LINE_PROFILE_PLOT), window.document,
                                                    QStringLiteral("None"), window.rect, nullptr, false);
    // What the request set going runs too, as it does after a click's
    // event delivery.
    QCoreApplication::processEvents();
    if (mode == 4)
      benchmark::DoNotOptimize(window.view->grabWindow());
    benchmark::DoNotOptimize(window.backend->newModuleFramingInProgress());
    state.PauseTiming();
    if (!window.backend->newModuleFramingInProgress() || (mode != 3 && requested < 0))
      state.SkipWithError("no request");
    toRequest += mode != 3 ? double(requested - started) / 1e3 : 0;
    window.backend->cancelNewModuleInsertOnAllTabs();
    window.close();
    state.ResumeTiming();
  }
  QObject::disconnect(announced);
  state.counters["toRequestUs"] = state.iterations() > 0 ? toRequest / double(state.iterations()) : 0;
}
BENCHMARK(BM_ClickToRequest)
    ->Arg(4)
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Arg(3)
    ->Iterations(40)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(argc, argv,
                             {{"BM_ClickToRequest/4", "BM_ClickToRequest/0", SBenchGoal::AT_MOST_MS, 4,
                               "the statistic popup's click, whole, to its rendered frame"}});
}
