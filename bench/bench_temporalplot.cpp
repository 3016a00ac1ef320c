// Temporal plots on the interface thread, over a real document and worker
// (a generated 16-bit recording of 64x48 frames):
//
//  - the copy of a record into a curve's lists (values, times, frame
//    numbers): the whole record after it was emptied and refilled, 10k and
//    100k samples, beside memcpy of the same bytes (the bandwidth bound);
//    and the incremental copy of one new sample into a curve of 10k;
//  - the interface time of one update report with 10 curves of 10k points
//    each (copy, data range, window and signals): the goal is 0.5 ms;
//  - the largest delay of an event posted to the interface thread every
//    millisecond while the worker builds a curve over 10k frames (reported
//    as the counter max_delay_ms; the goal is 50 ms);
//  - the CSV text of 10 curves of 100k samples, merged on time, into memory;
//  - the CSV text of an hour of four lines (216,000 samples each, an hour
//    at 60 frames a second, on the same times) into memory, beside its peer, the same
//    numbers written as text by std::to_chars into one buffer (goal: 2 s).
//
// Before measuring, the copy is checked against the record once.

#include "bench/BenchContainer.h"
#include "bench/BenchGoals.h"
#include "bench/BenchSandbox.h"
#include "bench/BenchSettle.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/plots/PlotCsv.h"
#include "qorir/plots/TemporalPlotModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"
#include "qorir/root/CorvixModel.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <charconv>
#include <string>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using qor::ir::CorvixModel;
using qor::ir::DocumentModel;
using qor::ir::RoiModel;
using qor::ir::TemporalPlotItemModel;
using qor::ir::TemporalPlotModel;

constexpr int64_t kTicksPerFrame = 400000;

// A root model with one open recording of `frames` frames and a module.
struct SScene
{
  QTemporaryDir folder;
  std::unique_ptr<CorvixModel> root = std::make_unique<CorvixModel>();
  DocumentModel* doc = nullptr;
  RoiModel* roi = nullptr;
  TemporalPlotModel* plots = nullptr;

  bool Open(uint32_t frames)
  {
    const QString path = WriteBenchContainer(folder, QStringLiteral("bench"), 64, 48, frames);
    if (path.isEmpty())
      return false;
    doc = root->createDocument(QUrl::fromLocalFile(path).toString());
    if (doc == nullptr)
      return false;
    Settle(doc);
    roi = doc->rois()->createRoi(RoiModel::RECT);
    roi->setPoints({{4, 4}, {40, 4}, {40, 30}, {4, 30}});
    Settle(doc);
    plots = root->createTemporalPlot(nullptr, nullptr, 0, TemporalPlotItemModel::AXIS_REL_TIME);
    return true;
  }
  // A curve of its own statistic, built, then given n synthetic samples.
  TemporalPlotItemModel* Curve(int stat, qsizetype n)
  {
    TemporalPlotItemModel* item = plots->addPlot(doc, roi, stat);
    if (item == nullptr || !RunUntil([item] { return !item->building(); }))
      return nullptr;
    Settle(doc);
    Fill(item, n);
    return item;
  }
  void Fill(TemporalPlotItemModel* item, qsizetype n)
  {
    const TemporalPlotDataPtr data = item->data();
    {
      QMutexLocker lock(&data->mutex);
      data->ClearSamples();
      data->values.reserve(n);
      for (qsizetype i = 0; i < n; ++i) {
        data->values.append(float(i % 977) * 0.25f);
        data->times.append(int64_t(i) * kTicksPerFrame);
        data->frameNumbers.append(uint64_t(i));
      }
      data->baseTime = 133000000000000000;
    }
    plots->temporalPlotUpdatedFunc(data);
  }
};

bool SameAsRecord(const TemporalPlotItemModel* item)
{
  const TemporalPlotDataPtr data = item->data();
  QMutexLocker lock(&data->mutex);
  if (item->valueList() != data->values || item->frameNumberList() != data->frameNumbers)
    return false;
  for (qsizetype i = 0; i < data->times.size(); ++i) {
    if (item->timeList().at(i) != uint64_t(data->times.at(i)))
      return false;
  }
  return item->timeList().size() == data->times.size();
}

void BM_CopyWholeRecord(benchmark::State& state)
{
  SScene scene;
  const qsizetype n = state.range(0);
  TemporalPlotItemModel* item = scene.Open(4) ? scene.Curve(2, n) : nullptr;
  if (item == nullptr || !SameAsRecord(item)) {
    state.SkipWithError("the copy does not match its record");
    return;
  }
  for (auto _ : state) {
    {
      // Emptied and refilled since the last copy: everything is copied.
      QMutexLocker lock(&item->data()->mutex);
      ++item->data()->generation;
    }
    item->updateFromData();
    benchmark::DoNotOptimize(item->valueList().constData());
  }
  state.SetBytesProcessed(state.iterations() * n * int64_t(sizeof(float) + 2 * sizeof(uint64_t)));
}

void BM_CopyWholeRecord_Memcpy(benchmark::State& state)
{
  const std::size_t n = std::size_t(state.range(0));
  std::vector<float> v(n, 1.0f), vo(n);
  std::vector<int64_t> t(n, 2), to(n);
  std::vector<uint64_t> f(n, 3), fo(n);
  for (auto _ : state) {
    std::memcpy(vo.data(), v.data(), n * sizeof(float));
    std::memcpy(to.data(), t.data(), n * sizeof(int64_t));
    std::memcpy(fo.data(), f.data(), n * sizeof(uint64_t));
    benchmark::DoNotOptimize(vo.data());
    benchmark::DoNotOptimize(to.data());
    benchmark::DoNotOptimize(fo.data());
  }
  state.SetBytesProcessed(state.iterations() * int64_t(n * (sizeof(float) + 2 * sizeof(uint64_t))));
}

// One report per new frame: one curve of the ten gets a sample; the
// interface copies it and updates range, window and signals.
void BM_InterfaceUpdate10Curves(benchmark::State& state)
{
  SScene scene;
  std::vector<TemporalPlotItemModel*> curves;
  if (scene.Open(4)) {
    // Four statistics of each of a few ROIs: ten curves.
    for (int i = 0; i < 10; ++i) {
      if (i > 0 && i % 4 == 0) {
        scene.roi = scene.doc->rois()->createRoi(RoiModel::RECT);
        scene.roi->setPoints({{2.0 + i, 2}, {30.0 + i, 2}, {30.0 + i, 20}, {2.0 + i, 20}});
        Settle(scene.doc);
      }
      if (TemporalPlotItemModel* c = scene.Curve(i % 4, 10000))
        curves.push_back(c);
    }
  }
  if (curves.size() != 10) {
    state.SkipWithError("the curves could not be made");
    return;
  }
  std::vector<qsizetype> next(curves.size(), 10000);
  std::size_t which = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TemporalPlotItemModel* curve = curves[which];
    const TemporalPlotDataPtr data = curve->data();
    {
      QMutexLocker lock(&data->mutex);
      data->values.append(1.0f);
      data->times.append(int64_t(next[which]) * kTicksPerFrame);
      data->frameNumbers.append(uint64_t(next[which]));
    }
    ++next[which];
    state.ResumeTiming();
    scene.plots->temporalPlotUpdatedFunc(data);
    which = (which + 1) % curves.size();
  }
}

// Events posted every millisecond while a curve is built over 10k frames:
// the largest lateness of one.
void BM_BuildInterfaceLatency(benchmark::State& state)
{
  SScene scene;
  if (!scene.Open(10000)) {
    state.SkipWithError("the recording could not be made");
    return;
  }
  double worst = 0.0;
  for (auto _ : state) {
    TemporalPlotItemModel* item = scene.plots->addPlot(scene.doc, scene.roi, 2);
    if (item == nullptr)
      item = qobject_cast<TemporalPlotItemModel*>(scene.plots->items()->at(0));
    if (!item->building())
      item->build();
    QElapsedTimer clock;
    clock.start();
    qint64 due = 1;
    double late = 0.0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const qint64 now = clock.elapsed();
      late = std::max(late, double(now - due));
      due = now + 1;
    });
    tick.start();
    RunUntil([item] { return !item->building(); });
    tick.stop();
    worst = std::max(worst, late);
    if (item->frameNumberList().size() != 10000) {
      state.SkipWithError("the build did not sample every frame");
      return;
    }
  }
  state.counters["max_delay_ms"] = worst;
}

// The plots' CSV text written into memory once per iteration; its size.
qint64 TimeCsv(benchmark::State& state, TemporalPlotModel* plots)
{
  qint64 bytes = 0;
  for (auto _ : state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    qor::ir::CCsvWriter out(&buffer);
    if (!plots->writeCsv(out)) {
      state.SkipWithError("the CSV text could not be written");
      return 0;
    }
    bytes = buffer.size();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  return bytes;
}

void BM_CsvTenCurves(benchmark::State& state)
{
  SScene scene;
  std::vector<TemporalPlotItemModel*> curves;
  if (scene.Open(4)) {
    for (int i = 0; i < 4; ++i)
      if (TemporalPlotItemModel* c = scene.Curve(i, 100000))
        curves.push_back(c);
    RoiModel* second = scene.doc->rois()->createRoi(RoiModel::ELLIPSE);
    second->setPoints({{4, 4}, {40, 4}, {40, 30}, {4, 30}});
    RoiModel* third = scene.doc->rois()->createRoi(RoiModel::RECT);
    third->setPoints({{1, 1}, {20, 1}, {20, 20}, {1, 20}});
    Settle(scene.doc);
    for (RoiModel* roi : {second, third}) {
      scene.roi = roi;
      for (int i = 0; i < 4 && curves.size() < 10; ++i)
        if (TemporalPlotItemModel* c = scene.Curve(i, 100000))
          curves.push_back(c);
    }
  }
  if (curves.size() != 10) {
    state.SkipWithError("the curves could not be made");
    return;
  }
  TimeCsv(state, scene.plots);
}

constexpr qsizetype kHourAt60 = 60 * 60 * 60;

void BM_CsvHourFourCurves(benchmark::State& state)
{
  SScene scene;
  std::vector<TemporalPlotItemModel*> curves;
  if (scene.Open(4))
    for (int i = 0; i < 4; ++i)
      if (TemporalPlotItemModel* c = scene.Curve(i, kHourAt60))
        curves.push_back(c);
  if (curves.size() != 4) {
    state.SkipWithError("the curves could not be made");
    return;
  }
  state.counters["mb"] = double(TimeCsv(state, scene.plots)) / 1e6;
}

// The peer: per sample a time, a frame number and four values as text.
void BM_CsvHourFourCurvesPeerToChars(benchmark::State& state)
{
  std::vector<float> values(kHourAt60);
  for (qsizetype i = 0; i < kHourAt60; ++i)
    values[i] = float(i % 977) * 0.25f;
  std::string text;
  for (auto _ : state) {
    text.clear();
    char cell[64];
    for (qsizetype i = 0; i < kHourAt60; ++i) {
      char* end = std::to_chars(cell, cell + sizeof cell, double(i) * kTicksPerFrame / 1e7).ptr;
      *end++ = ',';
      end = std::to_chars(end, cell + sizeof cell, i).ptr;
      text.append(cell, end);
      for (int line = 0; line < 4; ++line) {
        cell[0] = ',';
        end = std::to_chars(cell + 1, cell + sizeof cell, values[i]).ptr;
        text.append(cell, end);
      }
      text.push_back('\n');
    }
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * qint64(text.size()));
  state.counters["mb"] = double(text.size()) / 1e6;
}

BENCHMARK(BM_CopyWholeRecord)->Arg(10000)->Arg(100000);
BENCHMARK(BM_CopyWholeRecord_Memcpy)->Arg(10000)->Arg(100000);
BENCHMARK(BM_InterfaceUpdate10Curves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildInterfaceLatency)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CsvTenCurves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvHourFourCurves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvHourFourCurvesPeerToChars)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Its own home, user and settings folders (BenchSandbox.h).
  qor::test::SealIntoSandbox(Sandbox().path());
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  CGoalReporter reporter({{"BM_CsvHourFourCurves", "BM_CsvHourFourCurvesPeerToChars", SBenchGoal::AT_MOST_MS, 2000,
                           "the temporal plot's CSV of an hour of four lines"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
