// The temporal plot module in the application window, on the offscreen
// platform with Qt Quick's software renderer and the player's own view
// engine, over a generated recording with its ROIs plotted. "To the frame"
// is the window's next picture (a grab: one full render).
//  - the configuration popup opened by its wrench, with 50 plotted rows, to
//    the frame; peer, a frame with nothing changed;
//  - a PNG of the module at 1920 x 1080 (grab, write, strip and slider
//    back); peer, the window's grab alone;
//  - the CSV of the plotted lines; peer, an empty plot's save.
#include "BenchSettle.h"
#include "BenchWindow.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/ModuleKind.h"
#include "app/modules/PlotModuleModels.h"
#include "app/tests/MovingRecording.h"
#include "app/tests/WindowTestSupport.h"
#include "qorir/plots/TemporalPlotItemModel.h"
#include "qorir/plots/TemporalPlotModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"
#include "qorir/views/GraphView.h"
#include "qorui/lists/ObjectListModel.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QTest>
#include <QMutexLocker>
#include <QSaveFile>
#include <QUrl>

#include <ctime>
#include <limits>
#include <vector>

namespace {

using qor::ir::DocumentModel;
using qor::ir::RoiModel;

constexpr int kFrames = 40;

QString Recording()
{
  return MovingRecording(QStringLiteral("plotted"), kFrames, 320, 256);
}

// A root object of its own whose window shows a temporal plot of `rois`
// ROIs of the recording in its first frame, all built.
struct SPlotWindow
{
  Backend* backend = nullptr;
  QQuickWindow* view = nullptr;
  TemporalPlotModuleModel* module = nullptr;
  QQuickItem* moduleView = nullptr;

  SPlotWindow(int rois, int width, int height)
  {
    backend = NewBackend(width, height);
    view = backend->windows()->at(0)->windowView();
    // Playback left as the opened file has it.
    const SShownRecording shown = ShowRecording(backend, Recording(), EShown::ViewPlaying);
    if (!shown.module)
      return;
    Tab* tab = shown.tab;
    DocumentModel* document = shown.document;
    QList<RoiModel*> made;
    for (int i = 0; i < rois; ++i) {
      RoiModel* roi = document->rois()->createRoi(RoiModel::RECT);
      roi->setPoints({QPointF(i % 300, 10), QPointF(i % 300 + 20, 10), QPointF(i % 300 + 20, 40),
                      QPointF(i % 300, 40)});
      made.append(roi);
    }
    module = qobject_cast<TemporalPlotModuleModel*>(
        backend->newModule(ModuleKind::TEMPORAL_PLOT, document, QString(), made.at(0), nullptr, false));
    tab->frames()->at(0)->addModule(module, true);
    (void)RunUntil([&] { return module->view() && module->view()->width() > 0; });
    moduleView = module->view();
    for (int i = 1; i < rois; ++i)
      QMetaObject::invokeMethod(moduleView, "addPlot", Q_ARG(QVariant, QVariant::fromValue(document)),
                                Q_ARG(QVariant, QVariant::fromValue(made.at(i))));
    qor::ir::TemporalPlotModel* plots = module->temporalPlotModel();
    (void)RunUntil([&] {
      for (int i = 0; i < plots->items()->rowCount(); ++i) {
        auto* item = qobject_cast<qor::ir::TemporalPlotItemModel*>(plots->items()->at(i));
        if (!item || item->building() || int(item->xData()->size()) < kFrames)
          return false;
      }
      return true;
    });
  }
  ~SPlotWindow()
  {
    backend->closeAllOpenFiles();
    QTest::qWait(200);
    Drop(backend);
  }
  SPlotWindow(const SPlotWindow&) = delete;
  SPlotWindow& operator=(const SPlotWindow&) = delete;
  bool ready() const { return moduleView != nullptr; }
};

// Arg: 1 the popup opened (and closed untimed), 0 the peer.
void BM_ConfigPopupOpenToFrame(benchmark::State& state)
{
  const SPlotWindow window(50, 1600, 900);
  if (!window.ready()) {
    state.SkipWithError("no temporal plot module");
    return;
  }
  const bool open = state.range(0) != 0;
  for (auto _ : state) {
    if (open)
      QMetaObject::invokeMethod(window.moduleView, "toggleConfigPopup");
    benchmark::DoNotOptimize(window.view->grabWindow());
    if (open) {
      state.PauseTiming();
      QMetaObject::invokeMethod(window.moduleView, "toggleConfigPopup");
      QTest::qWait(250);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_ConfigPopupOpenToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: 1 a PNG of the module written, 0 the peer (the window's grab).
void BM_PngOfTheModule(benchmark::State& state)
{
  const SPlotWindow window(4, 1920, 1080 + 120);
  if (!window.ready()) {
    state.SkipWithError("no temporal plot module");
    return;
  }
  const QString path = Sandbox().path() + QStringLiteral("/module.png");
  const QString url = QUrl::fromLocalFile(path).toString();
  const bool png = state.range(0) != 0;
  for (auto _ : state) {
    if (png) {
      state.PauseTiming();
      QFile::remove(path);
      state.ResumeTiming();
      QMetaObject::invokeMethod(window.moduleView, "exportPngTo", Q_ARG(QVariant, url));
      (void)RunUntil([&] { return QFileInfo::exists(path); });
    } else {
      benchmark::DoNotOptimize(window.view->grabWindow());
    }
  }
  state.counters["moduleWidth"] = window.moduleView->width();
  state.counters["moduleHeight"] = window.moduleView->height();
}
BENCHMARK(BM_PngOfTheModule)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: 1 the plot's CSV written, 0 the peer (an empty plot refused).
void BM_CsvOfThePlot(benchmark::State& state)
{
  const SPlotWindow window(4, 1600, 900);
  if (!window.ready()) {
    state.SkipWithError("no temporal plot module");
    return;
  }
  const QString url = QUrl::fromLocalFile(Sandbox().path() + QStringLiteral("/plot.csv")).toString();
  const bool csv = state.range(0) != 0;
  qor::ir::TemporalPlotModel empty;
  for (auto _ : state)
    benchmark::DoNotOptimize(csv ? window.module->temporalPlotModel()->save(url) : empty.save(url));
}
BENCHMARK(BM_CsvOfThePlot)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// 100-ns ticks of a frame at 50 Hz.
constexpr int64_t kTicksPerFrame = 200000;

// The curves of the module's plot, in their order.
std::vector<qor::ir::TemporalPlotItemModel*> Curves(const SPlotWindow& window)
{
  std::vector<qor::ir::TemporalPlotItemModel*> curves;
  qor::ir::TemporalPlotModel* plots = window.module->temporalPlotModel();
  for (int i = 0; i < plots->items()->rowCount(); ++i)
    if (auto* item = qobject_cast<qor::ir::TemporalPlotItemModel*>(plots->items()->at(i)))
      curves.push_back(item);
  return curves;
}

// One new sample at the end of the curve's record, as its producer appends
// it (steady: the record's last value again), one frame interval of the
// record after its last time, as playback goes on (a time from the frame
// number at another rate would run back into the record); the record's
// report follows separately.
void AppendSample(qor::ir::TemporalPlotItemModel* curve, int64_t frame, float value, bool steady)
{
  const TemporalPlotDataPtr data = curve->data();
  QMutexLocker lock(&data->mutex);
  data->values.append(steady && !data->values.isEmpty() ? data->values.last() : value);
  const qsizetype n = data->times.size();
  const int64_t interval = n >= 2 && data->times[n - 1] > data->times[n - 2] ? data->times[n - 1] - data->times[n - 2]
                                                                             : kTicksPerFrame;
  data->times.append(n == 0 ? frame * kTicksPerFrame : data->times[n - 1] + interval);
  data->frameNumbers.append(uint64_t(frame));
}

// The interface thread's CPU time in seconds.
double ThreadSeconds()
{
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Runs the interface thread's events until the graph shows a picture of
// its present state (the worker's, arriving as a queued call), at most 10 s;
// the thread sleeps while it waits.
void RunUntilPictureCurrent(qor::ir::GraphView* graph)
{
  if (graph->pictureCurrent())
    return;
  QEventLoop loop;
  QObject::connect(graph, &qor::ir::GraphView::pictureCurrentChanged, &loop, [&loop, graph] {
    if (graph->pictureCurrent())
      loop.quit();
  });
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  loop.exec();
}

// One data update of ten lines as playback feeds them: each curve gets the
// new frame's sample and its record's report. The graph paints in the
// background. Arg 1: the reports handled (copies, ranges, the lines told,
// the graph's state taken for its worker) with the events they post; 2:
// the same to the window's frame that shows the new picture (the events
// until the worker's picture arrives, then a grab: one full render); 3: as
// 1 with each line steady (its last value again) rather than jumping over
// the plot's height; 4 and 5: as 1 and 3 with each wide line drawn in one
// stroke rather than in slices of columns (the same picture); 0: the peer,
// a frame with nothing changed. In 1, 3, 4 and 5 the picture is awaited
// untimed after each update: "showCpuMs" is the interface thread's CPU
// time for its arrival and frame ("frameCpuMs" the frame's), "latencyMs" the time from the update to
// the frame showing it. "cpuMs" is the interface thread's CPU time per
// update (timed part), "workerMs" the worker's paint of one picture,
// "takenMs" the interface thread's time taking that picture in (write-back
// and what follows it; the rest of "showCpuMs" is the window's other events
// while the picture is awaited),
// "pictures" the pictures shown per update, "slices" those the last
// picture drew its lines in.
void BM_DataUpdateOf10Lines(benchmark::State& state)
{
  const SPlotWindow window(10, 1600, 900);
  const std::vector<qor::ir::TemporalPlotItemModel*> curves = window.ready() ? Curves(window)
                                                                            : std::vector<qor::ir::TemporalPlotItemModel*>{};
  auto* graph = window.ready() ? qobject_cast<qor::ir::GraphView*>(
                                     FindItem(window.moduleView, QStringLiteral("temporalGraphView")))
                               : nullptr;
  if (curves.size() != 10 || !graph || !graph->paintInBackground()) {
    state.SkipWithError("no ten lines painted in the background");
    return;
  }
  qor::ir::TemporalPlotModel* plots = window.module->temporalPlotModel();
  const bool oneStroke = state.range(0) >= 4;
  const int mode = oneStroke ? int(state.range(0)) * 2 - 7 : int(state.range(0));
  graph->setSlicedLines(!oneStroke);
  // Jumping samples run over the range of all records (the axis the lines
  // share, so over the plot's height), whatever the recording's values.
  float low = std::numeric_limits<float>::max();
  float high = std::numeric_limits<float>::lowest();
  for (qor::ir::TemporalPlotItemModel* curve : curves) {
    const TemporalPlotDataPtr data = curve->data();
    QMutexLocker lock(&data->mutex);
    for (float v : std::as_const(data->values)) {
      low = std::min(low, v);
      high = std::max(high, v);
    }
  }
  const float span = high > low ? high - low : 1.0f;
  RunUntilPictureCurrent(graph);
  (void)window.view->grabWindow();
  int pictures = 0;
  const QMetaObject::Connection counting =
      QObject::connect(graph, &qor::ir::GraphView::pictureCurrentChanged, graph, [&pictures, graph] {
        pictures += graph->pictureCurrent() ? 1 : 0;
      });
  int64_t frame = kFrames;
  double cpu = 0;
  double showCpu = 0;
  double frameCpu = 0;
  double worker = 0;
  double taken = 0;
  double latency = 0;
  QElapsedTimer wall;
  for (auto _ : state) {
    state.PauseTiming();
    if (mode != 0)
      for (std::size_t i = 0; i < curves.size(); ++i)
        AppendSample(curves[i], frame, low + span * float((frame * 37 + int64_t(i) * 13) % 97) / 96,
                     mode == 3);
    ++frame;
    wall.start();
    const double before = ThreadSeconds();
    state.ResumeTiming();
    if (mode != 0) {
      for (qor::ir::TemporalPlotItemModel* curve : curves)
        plots->temporalPlotUpdatedFunc(curve->data());
      QCoreApplication::processEvents();
    }
    if (mode == 2)
      RunUntilPictureCurrent(graph);
    if (mode == 2 || mode == 0)
      benchmark::DoNotOptimize(window.view->grabWindow());
    cpu += ThreadSeconds() - before;
    if (mode == 1 || mode == 3) {
      state.PauseTiming();
      const double shown = ThreadSeconds();
      RunUntilPictureCurrent(graph);
      const double arrived = ThreadSeconds();
      // The frame that shows it.
      QCoreApplication::processEvents();
      showCpu += ThreadSeconds() - shown;
      frameCpu += ThreadSeconds() - arrived;
      latency += double(wall.nsecsElapsed()) * 1e-6;
      state.ResumeTiming();
    }
    if (mode == 2)
      latency += double(wall.nsecsElapsed()) * 1e-6;
    if (mode != 0) {
      worker += graph->lastWorkerPaintMs();
      taken += graph->lastPictureTakenMs();
    }
  }
  const double n = state.iterations() > 0 ? double(state.iterations()) : 1.0;
  state.counters["cpuMs"] = cpu * 1000 / n;
  if (mode != 0) {
    state.counters["workerMs"] = worker / n;
    state.counters["takenMs"] = taken / n;
    state.counters["latencyMs"] = latency / n;
  }
  if (mode == 1 || mode == 3) {
    state.counters["showCpuMs"] = showCpu * 1000 / n;
    state.counters["frameCpuMs"] = frameCpu * 1000 / n;
  }
  QObject::disconnect(counting);
  state.counters["pictures"] = double(pictures) / n;
  state.counters["points"] = double(curves.front()->xList().size());
  state.counters["slices"] = graph->slicesOfLastPaint();
  graph->setSlicedLines(true);
}
// A fixed count: each update waits (untimed) for its picture.
BENCHMARK(BM_DataUpdateOf10Lines)
    ->Iterations(60)
    ->Arg(1)
    ->Arg(4)
    ->Arg(2)
    ->Arg(3)
    ->Arg(5)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The slider's left handle dragged over four lines of 100,000 points each,
// one pointer step (a tenth of the travel and back) to the frame that shows
// the graph's picture of the new range (painted in the background). Arg 1:
// the drag; 0: the peer, a frame with nothing changed.
void BM_SliderDragOver4Lines(benchmark::State& state)
{
  const SPlotWindow window(4, 1600, 900);
  const std::vector<qor::ir::TemporalPlotItemModel*> curves = window.ready() ? Curves(window)
                                                                            : std::vector<qor::ir::TemporalPlotItemModel*>{};
  QQuickItem* slider = window.ready() ? FindItem(window.moduleView, QStringLiteral("temporalPlotSlider")) : nullptr;
  auto* first = slider ? slider->property("first").value<QObject*>() : nullptr;
  auto* handle = first ? first->property("handle").value<QQuickItem*>() : nullptr;
  if (curves.size() != 4 || !handle) {
    state.SkipWithError("no four lines and slider");
    return;
  }
  constexpr qsizetype kPoints = 100000;
  qor::ir::TemporalPlotModel* plots = window.module->temporalPlotModel();
  for (std::size_t c = 0; c < curves.size(); ++c) {
    const TemporalPlotDataPtr data = curves[c]->data();
    {
      QMutexLocker lock(&data->mutex);
      data->ClearSamples();
      for (qsizetype i = 0; i < kPoints; ++i) {
        data->values.append(float((i * (c + 3)) % 1013) * 0.1f);
        data->times.append(int64_t(i) * kTicksPerFrame);
        data->frameNumbers.append(uint64_t(i));
      }
    }
    plots->temporalPlotUpdatedFunc(data);
  }
  QCoreApplication::processEvents();
  (void)window.view->grabWindow();
  const QPoint start = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
  const int step = std::max(2, int(slider->width() / 10));
  const bool drag = state.range(0) != 0;
  auto* graph = qobject_cast<qor::ir::GraphView*>(FindItem(window.moduleView, QStringLiteral("temporalGraphView")));
  if (drag) {
    QTest::mousePress(window.view, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(window.view, start + QPoint(4, 0));
  }
  bool out = false;
  double cpu = 0;
  for (auto _ : state) {
    const double before = ThreadSeconds();
    if (drag) {
      out = !out;
      QTest::mouseMove(window.view, start + QPoint(out ? step : 4, 0));
      // To the frame with the graph's picture of the new range.
      if (graph != nullptr) {
        QCoreApplication::processEvents();
        RunUntilPictureCurrent(graph);
      }
    }
    benchmark::DoNotOptimize(window.view->grabWindow());
    cpu += ThreadSeconds() - before;
  }
  if (drag)
    QTest::mouseRelease(window.view, Qt::LeftButton, Qt::NoModifier, start + QPoint(4, 0));
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cpuMs"] = state.iterations() > 0 ? cpu * 1000 / double(state.iterations()) : 0;
  state.counters["points"] = double(curves.front()->xList().size());
  state.counters["manual"] = plots->xAutoScale() ? 0 : 1;
}
BENCHMARK(BM_SliderDragOver4Lines)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Where the PNG of the 1920 x 1080 module goes: arg 0, the module's grab to
// its picture; 1, that picture encoded as PNG in memory; 2, the encoded
// bytes written through a temporary file and renamed.
void BM_PngParts(benchmark::State& state)
{
  const SPlotWindow window(4, 1920, 1080 + 120);
  if (!window.ready()) {
    state.SkipWithError("no temporal plot module");
    return;
  }
  const auto grab = [&window] {
    QSharedPointer<QQuickItemGrabResult> result = window.moduleView->grabToImage();
    QImage picture;
    if (result) {
      bool ready = false;
      QObject::connect(result.data(), &QQuickItemGrabResult::ready, [&ready] { ready = true; });
      (void)RunUntil([&ready] { return ready; });
      picture = result->image();
    }
    return picture;
  };
  const QImage picture = grab();
  QByteArray encoded;
  {
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
  }
  if (picture.isNull() || encoded.isEmpty()) {
    state.SkipWithError("no picture");
    return;
  }
  const QString path = Sandbox().path() + QStringLiteral("/parts.png");
  const int part = int(state.range(0));
  for (auto _ : state) {
    if (part == 0) {
      benchmark::DoNotOptimize(grab());
    } else if (part == 1) {
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      benchmark::DoNotOptimize(picture.save(&buffer, "PNG"));
    } else {
      QSaveFile file(path);
      benchmark::DoNotOptimize(file.open(QIODevice::WriteOnly) && file.write(encoded) == encoded.size() && file.commit());
    }
  }
  state.counters["pngKiB"] = double(encoded.size()) / 1024;
}
BENCHMARK(BM_PngParts)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(argc, argv);
}

// ---- histogram and line profile modules ------------------------------------
// The histogram module with 8 ROIs at the largest bin count, redrawn while
// every histogram takes new bins each frame, to the frame (peers: the same
// frame with nothing changed, and 256 bins); its configuration popup with 20
// rows opened to the frame and a held row dragged over them one step a
// frame (peer: a frame with nothing changed); a line profile's length unit
// changed through the view's "Plot vs" flow, alone and to the frame (peer:
// the frame alone).

#include "app/tests/qml/ImageViewTestSupport.h"
#include "qorir/plots/HistogramModel.h"
#include "qorir/plots/LineProfileModel.h"

namespace {

// A root object of its own whose window shows, in its first frame, a
// module of the kind over `rois` ROIs of the recording (made by `roi(i)`),
// the first given at creation and the others through the view's addPlot.
struct SModuleWindow
{
  Backend* backend = nullptr;
  QQuickWindow* view = nullptr;
  Module* module = nullptr;
  QQuickItem* moduleView = nullptr;
  DocumentModel* document = nullptr;

  template <class MakeRoi>
  SModuleWindow(ModuleKind::ModuleKindEnum kind, int rois, MakeRoi roi, int width, int height)
  {
    backend = NewBackend(width, height);
    view = backend->windows()->at(0)->windowView();
    // Playback left as the opened file has it.
    const SShownRecording shown = ShowRecording(backend, Recording(), EShown::ViewPlaying);
    if (!shown.module)
      return;
    Tab* tab = shown.tab;
    document = shown.document;
    QList<RoiModel*> made;
    for (int i = 0; i < rois; ++i)
      made.append(roi(document, i));
    module = backend->newModule(int(kind), document, QString(), made.at(0), nullptr, false);
    if (!module)
      return;
    tab->frames()->at(0)->addModule(module, true);
    (void)RunUntil([&] { return module->view() && module->view()->width() > 0; });
    moduleView = module->view();
    for (int i = 1; i < rois; ++i)
      QMetaObject::invokeMethod(moduleView, "addPlot", Q_ARG(QVariant, QVariant::fromValue(document)),
                                Q_ARG(QVariant, QVariant::fromValue(made.at(i))));
  }
  ~SModuleWindow()
  {
    backend->closeAllOpenFiles();
    QTest::qWait(200);
    Drop(backend);
  }
  SModuleWindow(const SModuleWindow&) = delete;
  SModuleWindow& operator=(const SModuleWindow&) = delete;
  bool ready() const { return moduleView != nullptr; }
  QObject* popup(const char* name) const { return moduleView->findChild<QObject*>(QString::fromLatin1(name)); }
};

RoiModel* BoxRoi(DocumentModel* document, int i)
{
  RoiModel* roi = document->rois()->createRoi(i % 2 == 0 ? RoiModel::RECT : RoiModel::ELLIPSE);
  const double x = (i * 13) % 260;
  const double y = (i * 29) % 180;
  roi->setPoints({QPointF(x, y), QPointF(x + 60, y), QPointF(x + 60, y + 70), QPointF(x, y + 70)});
  return roi;
}

// A histogram module of `rois` ROIs at `classes` bins, every histogram filled.
std::unique_ptr<SModuleWindow> HistogramWindow(int rois, int classes)
{
  auto window = std::make_unique<SModuleWindow>(ModuleKind::HISTOGRAM_PLOT, rois, BoxRoi, 1600, 900);
  if (!window->ready())
    return window;
  qor::ir::HistogramModel* model = qobject_cast<HistogramModuleModel*>(window->module)->histogramModel();
  model->setNumClasses(classes);
  (void)RunUntil([&] {
    for (int i = 0; i < model->items()->rowCount(); ++i) {
      auto* item = qobject_cast<qor::ir::HistogramItemModel*>(model->items()->at(i));
      if (!item || item->countList().size() != classes)
        return false;
    }
    return true;
  });
  return window;
}

// Args: bin count; 1 every histogram takes its bins again before the frame
// (as each worker result does), 0 the peer (the frame alone).
void BM_HistogramBarsUpdatedToFrame(benchmark::State& state)
{
  const int classes = int(state.range(0));
  const auto window = HistogramWindow(8, classes);
  if (!window->ready()) {
    state.SkipWithError("no histogram module");
    return;
  }
  qor::ir::HistogramModel* model = qobject_cast<HistogramModuleModel*>(window->module)->histogramModel();
  const bool update = state.range(1) != 0;
  for (auto _ : state) {
    if (update)
      for (int i = 0; i < model->items()->rowCount(); ++i)
        qobject_cast<qor::ir::HistogramItemModel*>(model->items()->at(i))->refreshFromData();
    benchmark::DoNotOptimize(window->view->grabWindow());
  }
  state.counters["items"] = model->items()->rowCount();
  state.counters["bins"] = model->numClasses();
}
BENCHMARK(BM_HistogramBarsUpdatedToFrame)
    ->Args({8192, 1})
    ->Args({8192, 0})
    ->Args({256, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Arg: 1 the configuration popup with 20 rows opened (and closed untimed),
// 0 the peer (a frame with nothing changed).
void BM_HistogramPopupOpenToFrame(benchmark::State& state)
{
  const auto window = HistogramWindow(20, 64);
  if (!window->ready()) {
    state.SkipWithError("no histogram module");
    return;
  }
  const bool open = state.range(0) != 0;
  for (auto _ : state) {
    if (open)
      QMetaObject::invokeMethod(window->moduleView, "toggleConfigPopup");
    benchmark::DoNotOptimize(window->view->grabWindow());
    if (open) {
      state.PauseTiming();
      QMetaObject::invokeMethod(window->moduleView, "toggleConfigPopup");
      QTest::qWait(250);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_HistogramPopupOpenToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: 1 a held row of the 20-row popup moved one step (a quarter row,
// rows crossed on the way) to the frame, 0 the peer (the frame alone).
void BM_HistogramPopupDragToFrame(benchmark::State& state)
{
  const auto window = HistogramWindow(20, 64);
  QObject* popup = window->ready() ? window->popup("histogramConfigPopup") : nullptr;
  if (!popup) {
    state.SkipWithError("no histogram module");
    return;
  }
  QMetaObject::invokeMethod(window->moduleView, "toggleConfigPopup");
  QTest::qWait(300);
  popup->setProperty("reorderingActive", true);
  QTest::qWait(100);
  QQuickItem* list = FindItem(window->view->contentItem(), QStringLiteral("histogramRoiListView"));
  QQuickItem* row = nullptr;
  if (list)
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, 0));
  QQuickItem* handle = FindItem(row, QStringLiteral("moveIconLabel"));
  if (!handle) {
    state.SkipWithError("no row to drag");
    return;
  }
  const QPointF start = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2));
  QTest::mousePress(window->view, Qt::LeftButton, Qt::NoModifier, start.toPoint());
  QTest::qWait(20);
  const bool drag = state.range(0) != 0;
  // Down four rows and back, a quarter of a row (48 + 4) each step.
  int step = 0;
  int direction = 1;
  for (auto _ : state) {
    if (drag) {
      step += direction;
      if (step == 16 || step == 0)
        direction = -direction;
      QTest::mouseMove(window->view, QPointF(start.x(), start.y() + step * 13).toPoint());
    }
    benchmark::DoNotOptimize(window->view->grabWindow());
  }
  state.counters["held"] = row->property("held").toBool() ? 1 : 0;
  QTest::mouseRelease(window->view, Qt::LeftButton, Qt::NoModifier, start.toPoint());
  QTest::qWait(50);
}
BENCHMARK(BM_HistogramPopupDragToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: 2 the length unit changed (metres and centimetres in turn) through
// the view's flow, 1 the same to the frame, 0 the peer (the frame alone).
// A spatially calibrated recording, a line ROI and a filled one.
void BM_LineProfileUnitChange(benchmark::State& state)
{
  const auto roi = [](DocumentModel* document, int i) {
    if (i == 0) {
      RoiModel* line = document->rois()->createRoi(RoiModel::LINE);
      line->setPoints({QPointF(10, 128), QPointF(310, 128)});
      return line;
    }
    return BoxRoi(document, i);
  };
  ImageViewTestSupport support;
  SModuleWindow window(ModuleKind::LINE_PROFILE_PLOT, 2, roi, 1600, 900);
  qor::ir::LineProfileModel* model =
      window.ready() ? qobject_cast<LineProfilePlotModuleModel*>(window.module)->lineProfileModel() : nullptr;
  if (!model || !support.calibrateSpatially(window.document, 1000, 1000, 2)) {
    state.SkipWithError("no calibrated line profile module");
    return;
  }
  window.document->filePlayer()->jumpTo(2);
  if (!RunUntil([&] { return model->lengthValid(); })) {
    state.SkipWithError("the profiles have no length");
    return;
  }
  const int mode = int(state.range(0));
  int unit = qor::ir::LineProfileItemModel::LENGTH_METERS;
  for (auto _ : state) {
    if (mode != 0) {
      unit = unit == qor::ir::LineProfileItemModel::LENGTH_METERS ? qor::ir::LineProfileItemModel::LENGTH_CENTIMETERS
                                                                  : qor::ir::LineProfileItemModel::LENGTH_METERS;
      QMetaObject::invokeMethod(window.moduleView, "changeLengthUnit", Q_ARG(QVariant, unit));
    }
    if (mode != 2)
      benchmark::DoNotOptimize(window.view->grabWindow());
  }
  state.counters["unit"] = model->lengthUnitIndex();
}
BENCHMARK(BM_LineProfileUnitChange)->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
