// The image view and the colour bar on the interface thread:
//
//  - RoiImageView::paint of a 640x512 and a 1280x1024 frame fitted into
//    1920x1080 with 20 ROIs (outlines, names, statistic lines, markers, the
//    active one with handles and its rotate icon), beside cv::resize
//    (INTER_LINEAR) of the same frame to the same fitted size, and the
//    picture alone (no ROIs);
//  - the colour bar's update (its node tree rebuilt for a new scale, the
//    time spent in updatePaintNode), software renderer;
//  - latency of a level-and-span drag on the colour bar: from the mouse
//    move to the worker's re-rendered 1280x1024 picture shown by the view
//    (the move, the writes to the enhancement stand-in passed on to a real
//    document worker, its render, the queued picture, the view's repaint);
//  - latency of dragging a 1,000-vertex polygon at 60 Hz over a 1280x1024
//    recording in a real document: from each mouse move to the repaint
//    with the worker's new statistics of the ROI (moves and answers paired
//    in order), and the most moves waiting for their answer at once.
//
// The ROI overlay draws with QPainter: no per-pixel kernel of ours to check
// against a reference here.

#include "bench/BenchSandbox.h"
#include "qorir/display/PaletteListModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/tests/player/DocumentModelFixture.h"
#include "qorir/tests/views/ViewStandIns.h"
#include "qorir/tests/worker/WorkerFixture.h"
#include "qorir/views/ColorBarHistogram.h"
#include "qorir/views/RoiImageView.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>

#include <deque>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

namespace {

using namespace qor;
using qor::ir::ColorBarHistogram;
using qor::ir::RoiImageView;
using qor::ir::RoiListModel;
using qor::ir::RoiModel;

QImage Frame(int w, int h)
{
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x)
      row[x] = qRgb((x * 255) / w, (y * 255) / h, (x ^ y) & 0xFF);
  }
  return image;
}

// 20 ROIs of every drawn kind spread over a w x h picture, each with a
// name, a statistic line and markers; the first is active.
void AddRois(RoiListModel& list, int w, int h)
{
  const RoiModel::ETYPE types[] = {RoiModel::RECT,    RoiModel::ELLIPSE,  RoiModel::POLYGON, RoiModel::LINE,
                                   RoiModel::MULTI_LINE, RoiModel::CIRCLE, RoiModel::SQUARE,  RoiModel::FREEHAND,
                                   RoiModel::CURSOR,  RoiModel::CROSSHAIR};
  for (int i = 0; i < 20; ++i) {
    const RoiModel::ETYPE type = types[i % 10];
    RoiModel* roi = list.createRoi(type);
    const double cx = w * (0.1 + 0.2 * (i % 5)), cy = h * (0.15 + 0.23 * (i / 5));
    const double rx = w * 0.07, ry = h * 0.08;
    QList<QPointF> points;
    if (type == RoiModel::CURSOR || type == RoiModel::CROSSHAIR)
      points = {{cx, cy}};
    else if (type == RoiModel::LINE)
      points = {{cx - rx, cy + ry}, {cx + rx, cy - ry}};
    else if (type == RoiModel::POLYGON || type == RoiModel::MULTI_LINE || type == RoiModel::FREEHAND)
      for (int k = 0; k < (type == RoiModel::FREEHAND ? 60 : 6); ++k) {
        const double a = k * 2.0 * M_PI / (type == RoiModel::FREEHAND ? 60 : 6);
        points.append(QPointF(cx + rx * std::cos(a), cy + ry * std::sin(a)));
      }
    else
      points = {{cx - rx, cy - ry}, {cx + rx, cy - ry}, {cx + rx, cy + ry}, {cx - rx, cy + ry}};
    roi->setPoints(points);
    roi->setDrawName(true);
    roi->setDrawMinMaxMarkers(true);
    roi->setOnImageStat(RoiModel::STAT_MAXIMUM);
    reduce::CStats stats{};
    stats.mean = 25.4;
    stats.maxValue = 31.2;
    stats.minPos = {int(cx - rx / 2), int(cy + ry / 2)};
    stats.maxPos = {int(cx + rx / 2), int(cy - ry / 2)};
    stats.numPixels = 100;
    roi->setStats(stats);
    if (i == 0)
      roi->setIsActive(true);
  }
}

struct SSize
{
  int w, h;
};
constexpr SSize kFrames[] = {{640, 512}, {1280, 1024}};

void BM_RoiImageViewPaint(benchmark::State& state)
{
  const SSize s = kFrames[state.range(0)];
  const bool withRois = state.range(1) != 0;
  RoiListModel list(static_cast<QObject*>(nullptr));
  if (withRois)
    AddRois(list, s.w, s.h);
  RoiImageView view;
  view.setSize(QSizeF(1920, 1080));
  view.setImage(Frame(s.w, s.h));
  view.setDrawRoiNames(true);
  view.setDrawOnImageStat(true);
  view.setDrawMinMaxMarkers(true);
  view.setRois(&list);
  QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&target);
    view.paint(&painter);
    painter.end();
    benchmark::DoNotOptimize(target.constBits());
  }
  view.setRois(nullptr);
  state.SetLabel(std::to_string(s.w) + "x" + std::to_string(s.h) + (withRois ? " +20 ROIs" : " picture only"));
}
BENCHMARK(BM_RoiImageViewPaint)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_CvResizeLinear(benchmark::State& state)
{
  const SSize s = kFrames[state.range(0)];
  QImage frame = Frame(s.w, s.h);
  const cv::Mat in(s.h, s.w, CV_8UC4, frame.bits(), std::size_t(frame.bytesPerLine()));
  // The fitted size inside 1920x1080 (aspect kept).
  const double scale = std::min(1920.0 / s.w, 1080.0 / s.h);
  const cv::Size fitted(int(s.w * scale), int(s.h * scale));
  cv::Mat out(fitted, CV_8UC4);
  for (auto _ : state) {
    cv::resize(in, out, fitted, 0, 0, cv::INTER_LINEAR);
    benchmark::DoNotOptimize(out.data);
  }
  state.SetLabel(std::to_string(s.w) + "x" + std::to_string(s.h) + " to " + std::to_string(fitted.width) + "x" +
                 std::to_string(fitted.height));
}
BENCHMARK(BM_CvResizeLinear)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// The colour bar, timing only its updatePaintNode.
class CTimedColorBar : public ColorBarHistogram
{
public:
  std::chrono::nanoseconds spent{0};
  int updates = 0;

protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override
  {
    const auto start = std::chrono::steady_clock::now();
    QSGNode* node = ColorBarHistogram::updatePaintNode(old, data);
    spent += std::chrono::steady_clock::now() - start;
    ++updates;
    return node;
  }
};

// A colour bar of 110 x 600 over the document in a window of its own,
// rendered once; false when the window cannot be shown.
bool ShowBar(QQuickWindow& window, ColorBarHistogram& bar, ir::DocumentModel* document)
{
  window.resize(120, 600);
  bar.setParentItem(window.contentItem());
  bar.setSize(QSizeF(110, 600));
  bar.setDocument(document);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window))
    return false;
  window.grabWindow();
  return true;
}

void BM_ColorBarUpdate(benchmark::State& state)
{
  ir::PaletteListModel palettes;
  test::CStandInDocument document(&palettes);
  document.enhancement.setLinearScale(20.0, 30.0);
  QQuickWindow window;
  auto bar = std::make_unique<CTimedColorBar>();
  if (!ShowBar(window, *bar, &document)) {
    state.SkipWithError("no window");
    return;
  }
  double lo = 20.0;
  for (auto _ : state) {
    lo += 0.01;
    document.enhancement.setLinearScale(lo, lo + 10.0);
    const auto before = bar->spent;
    const int updates = bar->updates;
    window.grabWindow();
    if (bar->updates == updates) {
      state.SkipWithError("the bar did not update");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(bar->spent - before).count());
  }
}
BENCHMARK(BM_ColorBarUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A drag in the middle of the colour bar, one move per iteration: from the
// move to the view holding and painting the worker's new picture.
void BM_LevelAndSpanDragLatency(benchmark::State& state)
{
  test::CContainerFolder folder;
  const QString path = folder.Single(QStringLiteral("rec"), test::Frames(1, 1280, 1024));
  test::CWorkerHarness worker;
  if (path.isEmpty() || !worker.Open(path)) {
    state.SkipWithError("the recording did not open");
    return;
  }
  ir::PaletteListModel palettes;
  test::CStandInDocument document(&palettes);
  document.enhancement.setLinearScale(0.0, 16383.0);
  document.enhancement.setLevelAndSpan(2);
  document.enhancement.setLevelAndSpanMin(1000.0);
  document.enhancement.setLevelAndSpanMax(9000.0);
  DocumentModelWorker* w = worker.worker;
  document.enhancement.sink = [w](int mode, double min, double max) {
    w->SetLevelAndSpan(ir::ELevelAndSpan(mode), min, max);
  };
  RoiImageView view;
  view.setSize(QSizeF(1280, 1024));
  QImage target(1280, 1024, QImage::Format_ARGB32_Premultiplied);
  int pictures = 0;
  QObject::connect(w, &DocumentModelWorker::renderedImage, &view, [&](QImage image) {
    view.setImage(image);
    QPainter painter(&target);
    view.paint(&painter);
    ++pictures;
  });
  QQuickWindow window;
  auto bar = std::make_unique<ColorBarHistogram>();
  if (!ShowBar(window, *bar, &document)) {
    state.SkipWithError("no window");
    return;
  }
  worker.Drain();
  QCoreApplication::processEvents();
  const QPointF press(70, 300);
  QMouseEvent down(QEvent::MouseButtonPress, press, window.mapToGlobal(press), Qt::LeftButton, Qt::LeftButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &down);
  int step = 0;
  double worst = 0.0;
  for (auto _ : state) {
    const int before = pictures;
    const QPointF at(70, 300 + ((step++ % 40) - 20));
    QElapsedTimer timer;
    timer.start();
    QMouseEvent move(QEvent::MouseMove, at, window.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &move);
    // Every write of the move is rendered; the last picture is the one
    // the user sees.
    worker.Drain();
    QCoreApplication::processEvents();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (pictures == before) {
      state.SkipWithError("no picture came back");
      break;
    }
    worst = std::max(worst, ms);
    state.SetIterationTime(ms / 1e3);
  }
  QMouseEvent up(QEvent::MouseButtonRelease, press, window.mapToGlobal(press), Qt::LeftButton, Qt::NoButton,
                 Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &up);
  document.enhancement.sink = nullptr;
  state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_LevelAndSpanDragLatency)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

// A 1,000-vertex polygon dragged through the item at 60 Hz: each move is
// timed until the worker's statistics for it have come back and the view
// has painted them.
void BM_PolygonDragLatency(benchmark::State& state)
{
  test::CContainerFolder folder;
  const QString path = folder.Single(QStringLiteral("rec"), test::Frames(2, 1280, 1024));
  test::CDocumentHarness doc(nullptr, false);
  doc.player()->open(QUrl::fromLocalFile(path).toString());
  doc.Drain();
  QCoreApplication::processEvents();
  doc.player()->setFrameNumber(0);
  doc.Drain();
  QCoreApplication::processEvents();
  RoiListModel* list = doc.document->rois();
  if (path.isEmpty() || list == nullptr) {
    state.SkipWithError("no document");
    return;
  }
  QQuickWindow window;
  window.resize(1280, 1024);
  auto view = std::make_unique<RoiImageView>();
  view->setParentItem(window.contentItem());
  view->setSize(QSizeF(1280, 1024));
  view->setImage(Frame(1280, 1024));
  view->setRois(list);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) {
    state.SkipWithError("no window");
    return;
  }
  RoiModel* polygon = list->createRoi(RoiModel::POLYGON);
  QList<QPointF> points;
  for (int k = 0; k < 1000; ++k) {
    const double a = k * 2.0 * M_PI / 1000.0;
    const double r = 200.0 + 20.0 * std::sin(7.0 * a);
    points.append(QPointF(640.0 + r * std::cos(a), 512.0 + r * std::sin(a)));
  }
  polygon->setPoints(points);
  polygon->setOnImageStat(RoiModel::STAT_MEAN);
  list->setActiveRoi(polygon);
  doc.Drain();
  QCoreApplication::processEvents();
  QImage target(1280, 1024, QImage::Format_ARGB32_Premultiplied);
  std::deque<qint64> waiting;
  std::size_t largest = 0;
  std::vector<double> latencies;
  QElapsedTimer clock;
  clock.start();
  QObject::connect(polygon, &RoiModel::statsChanged, view.get(), [&] {
    QPainter painter(&target);
    view->paint(&painter);
    painter.end();
    if (!waiting.empty()) {
      latencies.push_back(double(clock.nsecsElapsed() - waiting.front()) / 1e6);
      waiting.pop_front();
    }
  });
  auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, window.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
  };
  const QPointF start(640, 512);
  send(QEvent::MouseMove, start, Qt::NoButton, Qt::NoButton);
  send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  doc.Drain();
  QCoreApplication::processEvents();
  latencies.clear();
  waiting.clear();
  int step = 0;
  for (auto _ : state) {
    const QElapsedTimer frame = [] {
      QElapsedTimer t;
      t.start();
      return t;
    }();
    ++step;
    waiting.push_back(clock.nsecsElapsed());
    send(QEvent::MouseMove, start + QPointF(2.0 * (step % 60), step % 30), Qt::NoButton, Qt::LeftButton);
    largest = std::max(largest, waiting.size());
    // The rest of the 60 Hz frame goes to the events (statistics arriving).
    while (frame.nsecsElapsed() < 16'666'667)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  send(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
  doc.Drain();
  QCoreApplication::processEvents();
  if (latencies.empty()) {
    state.SkipWithError("no statistics came back");
    return;
  }
  std::sort(latencies.begin(), latencies.end());
  state.counters["median_ms"] = latencies[latencies.size() / 2];
  state.counters["p95_ms"] = latencies[latencies.size() * 95 / 100];
  state.counters["max_ms"] = latencies.back();
  state.counters["answered"] = double(latencies.size());
  state.counters["largest_queue"] = double(largest);
  view->setRois(nullptr);
}
BENCHMARK(BM_PolygonDragLatency)->Iterations(120)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  // Its own home, user and settings folders (BenchSandbox.h).
  qor::test::SealIntoSandbox(Sandbox().path());
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
