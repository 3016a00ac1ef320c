// The user calibration editor's costs:
//  - the lookup-table rebuild of a page (rows x response grid: one band
//    integral per row, then the temperature fit), as the calibration does it,
//    beside the radiance column alone and a scalar double reference of the
//    same right-endpoint Planck integral; the column and the reference each
//    on one thread and with oneTBB by rows. The reference's largest relative
//    difference from the calibration's column is reported as a counter;
//  - latencies of the editor model: a measurement edit until its updateGraph
//    has been sent, a response change that refits all eight pages, and the
//    load of an eight-page calibration file.
//  - the background level of a page: the mean of a 16-bit frame (640x512
//    and 4096x4096) as the page takes it, one thread and oneTBB, beside
//    cv::mean and memcpy of the frame (the bandwidth bound); the largest
//    relative difference from a plain double sum is a counter;
//  - a graph's refresh per curve (updateGraphCal of a points-and-fit
//    graph), and the longest stall of the interface thread's event loop
//    while a batch run writes eight calibration files on the pool.
// Args of the table benchmarks: rows, grid points, threads (0 one, 1 oneTBB).

#include "bench/BenchSandbox.h"
#include "core/calibration/Curves.h"
#include "core/calibration/VemkFile.h"
#include "core/io/FileSystem.h"
#include "core/pixels/TypedBuffer.h"
#include "qorir/usercal/UserCalibrationBatchApplyModel.h"
#include "qorir/usercal/UserCalibrationFiles.h"
#include "qorir/usercal/UserCalibrationGraph.h"
#include "qorir/usercal/UserCalibrationModel.h"
#include "qorir/usercal/UserCalibrationRowModel.h"
#include "qorui/text/WideString.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace {

using qor::CVemkFile;
using qor::CurveList;

void EnsureApplication()
{
  EnsureSandboxedCoreApplication("bench_usercal");
}

// A top-hat 3 to 5 micrometres of `grid` points with one page whose lookup
// table has `rows` rows of 1 degree from 0.
struct STable
{
  CVemkFile calibration;
  std::shared_ptr<CVemkFile::SCalPage> page;
  double start = 0.0, end = 0.0;
};

std::unique_ptr<STable> MakeTable(int rows, int grid)
{
  auto table = std::make_unique<STable>();
  table->calibration.SetTopHatResponse(3.0, 5.0, 2.0 / double(grid - 1));
  table->page = table->calibration.AddPage();
  table->end = double(rows - 1);
  table->page->SetLookup(table->start, table->end, 1.0, 1.0);
  if (int(table->page->lookupRadiance.size()) != rows)
    std::abort();
  return table;
}

// Planck's law over a grid in micrometres, c1 = 11910.06 and c2 = 14388.3,
// integrated by right endpoints against the response: the arithmetic the
// calibration's band radiance follows, written plainly in double.
double ReferenceBandRadiance(const CurveList& wavelength, const CurveList& response, double celsius,
                             double emissivity)
{
  const double kelvin = celsius + 273.15;
  double sum = 0.0;
  for (std::size_t i = 0; i + 1 < wavelength.size(); ++i) {
    const double l = wavelength[i + 1];
    const double l5 = l * l * l * l * l;
    const double planck = emissivity * 11910.06 / (l5 * (std::exp(14388.3 / (l * kelvin)) - 1.0));
    sum += (wavelength[i + 1] - wavelength[i]) * planck * response[i + 1];
  }
  return sum;
}

template <class Row>
void ForRows(std::size_t rows, bool parallel, const Row& row)
{
  if (!parallel) {
    for (std::size_t i = 0; i < rows; ++i)
      row(i);
    return;
  }
  tbb::parallel_for(tbb::blocked_range<std::size_t>(0, rows, 16), [&](const tbb::blocked_range<std::size_t>& r) {
    for (std::size_t i = r.begin(); i != r.end(); ++i)
      row(i);
  });
}

void SetTableCounters(benchmark::State& state, const STable& table)
{
  const auto rows = double(table.page->lookupRadiance.size());
  const auto grid = double(table.calibration.spectralResponse.gridWavelength.size());
  state.counters["cells/s"] = benchmark::Counter(rows * grid * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LookupRebuild(benchmark::State& state)
{
  const auto table = MakeTable(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) {
    table->page->SetLookup(table->start, table->end, 1.0, 1.0);
    benchmark::DoNotOptimize(table->page->lookupRadiance.data());
  }
  SetTableCounters(state, *table);
}

void BM_LookupRadianceColumn(benchmark::State& state)
{
  const auto table = MakeTable(int(state.range(0)), int(state.range(1)));
  const CurveList& temperatures = table->page->lookupTemperature;
  CurveList column(temperatures.size());
  for (auto _ : state) {
    ForRows(column.size(), state.range(2) != 0,
            [&](std::size_t i) { column[i] = table->calibration.CalcBandRadiance(temperatures[i], 1.0); });
    benchmark::DoNotOptimize(column.data());
  }
  SetTableCounters(state, *table);
}

void BM_LookupRadianceReference(benchmark::State& state)
{
  const auto table = MakeTable(int(state.range(0)), int(state.range(1)));
  const CurveList& temperatures = table->page->lookupTemperature;
  const CurveList& wavelength = table->calibration.spectralResponse.gridWavelength;
  const CurveList& response = table->calibration.spectralResponse.gridResponse;
  CurveList column(temperatures.size());
  for (auto _ : state) {
    ForRows(column.size(), state.range(2) != 0,
            [&](std::size_t i) { column[i] = ReferenceBandRadiance(wavelength, response, temperatures[i], 1.0); });
    benchmark::DoNotOptimize(column.data());
  }
  double worst = 0.0;
  for (std::size_t i = 0; i < column.size(); ++i)
    worst = std::max(worst, std::fabs(column[i] - table->page->lookupRadiance[i]) / std::fabs(column[i]));
  state.counters["maxRelDiff"] = worst;
  SetTableCounters(state, *table);
}

void TableArgs(benchmark::internal::Benchmark* b)
{
  for (int rows : {101, 1001, 8001})
    for (int grid : {201, 2001})
      for (int threads : {0, 1})
        b->Args({rows, grid, threads});
}

void RebuildArgs(benchmark::internal::Benchmark* b)
{
  for (int rows : {101, 1001, 8001})
    for (int grid : {201, 2001})
      b->Args({rows, grid});
}

BENCHMARK(BM_LookupRebuild)->Apply(RebuildArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookupRadianceColumn)->Apply(TableArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookupRadianceReference)->Apply(TableArgs)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------
// The editor model

// Eight pages of ten points from 10 to 100 degrees on a 2001-point top-hat,
// each page with its automatic 101-row lookup table, saved as a calibration
// file.
struct SEightPages
{
  QTemporaryDir dir;
  QString url;

  SEightPages()
  {
    CVemkFile calibration;
    calibration.SetTopHatResponse(3.0, 5.0, 0.001);
    for (int p = 0; p < 8; ++p) {
      const auto page = calibration.AddPage();
      for (int t = 10; t <= 100; t += 10)
        page->AddCalPoint(t, 1.0, 1000.0 + 1e7 * calibration.CalcBandRadiance(t, 1.0) * (1.0 + 0.1 * p),
                          qor::ReflectedNone, 1.0, 0.0, 0.0, true);
      page->SetLookup(0.0, 110.0, 1.0, 1.0);
    }
    const QString path = dir.filePath(QStringLiteral("eight.cal"));
    if (!calibration.Save(*qor::CFileSystem::GetInstance(), toWideString(path), 0))
      std::abort();
    url = QUrl::fromLocalFile(path).toString();
  }
};

SEightPages& EightPages()
{
  static SEightPages files;
  return files;
}

void BM_ModelLoadEightPages(benchmark::State& state)
{
  EnsureApplication();
  qor::ir::UserCalibrationModel model;
  for (auto _ : state) {
    if (!model.load(EightPages().url))
      std::abort();
    // The mirrors of the previous load go with the next turn of the loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  state.counters["rows"] = model.rows()->size();
}
BENCHMARK(BM_ModelLoadEightPages)->Unit(benchmark::kMillisecond);

void BM_ModelEditToUpdateGraph(benchmark::State& state)
{
  EnsureApplication();
  qor::ir::UserCalibrationModel model;
  if (!model.load(EightPages().url))
    std::abort();
  int sent = 0;
  QObject::connect(&model, &qor::ir::UserCalibrationModel::updateGraph, [&](uint, int) { ++sent; });
  auto* row = qobject_cast<qor::ir::UserCalibrationRowModel*>(model.rows()->at(4));
  auto* measurement = row->measurementAt(3);
  const double value = measurement->value();
  int turn = 0;
  for (auto _ : state) {
    const int before = sent;
    measurement->setValue(value + double(++turn % 2));
    if (sent == before)
      std::abort();
  }
}
BENCHMARK(BM_ModelEditToUpdateGraph)->Unit(benchmark::kMicrosecond);

void BM_ModelResponseChangeRefitsAllPages(benchmark::State& state)
{
  EnsureApplication();
  qor::ir::UserCalibrationModel model;
  if (!model.load(EightPages().url))
    std::abort();
  int turn = 0;
  for (auto _ : state)
    model.setSpectralResponseTophat(3.0, ++turn % 2 != 0 ? 5.0 : 5.01, 0.001);
  state.counters["pages"] = model.numPages();
}
BENCHMARK(BM_ModelResponseChangeRefitsAllPages)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// The background level

struct SFrame
{
  std::shared_ptr<qor::ITypedBuffer> buffer;
  int width = 0;
  int height = 0;
};

SFrame MakeFrame(int width, int height)
{
  SFrame frame{qor::CreateTypedBuffer(qor::EElementType::UInt16, uint32_t(width * height)), width, height};
  auto* values = static_cast<uint16_t*>(frame.buffer->GetData());
  for (int i = 0; i < width * height; ++i)
    values[i] = uint16_t(1000 + (i * 2654435761u >> 20) % 20000);
  return frame;
}

double PlainMean(const SFrame& frame)
{
  const auto* values = static_cast<const uint16_t*>(frame.buffer->GetData());
  double sum = 0.0;
  for (uint32_t i = 0; i < frame.buffer->GetCount(); ++i)
    sum += double(values[i]);
  return sum / double(frame.buffer->GetCount());
}

void SetFrameCounters(benchmark::State& state, const SFrame& frame)
{
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(frame.buffer->GetByteSize()));
}

void BM_BackgroundMean(benchmark::State& state)
{
  const SFrame frame = MakeFrame(int(state.range(0)), int(state.range(1)));
  const bool threaded = state.range(2) != 0;
  double mean = 0.0;
  for (auto _ : state) {
    mean = qor::ir::FrameMean(*frame.buffer, threaded);
    benchmark::DoNotOptimize(mean);
  }
  const double reference = PlainMean(frame);
  state.counters["relDiff"] = std::abs(mean - reference) / reference;
  SetFrameCounters(state, frame);
}

void BM_BackgroundMeanOpenCv(benchmark::State& state)
{
  const SFrame frame = MakeFrame(int(state.range(0)), int(state.range(1)));
  cv::setNumThreads(state.range(2) != 0 ? -1 : 1);
  cv::Mat mat(frame.height, frame.width, CV_16UC1);
  std::memcpy(mat.data, frame.buffer->GetData(), frame.buffer->GetByteSize());
  // The whole result is kept, in memory: a double taken out of it and held
  // through DoNotOptimize's register-or-memory operand came back as stack
  // garbage at -O2 with this compiler (the element was never loaded).
  cv::Scalar result(std::numeric_limits<double>::quiet_NaN());
  for (auto _ : state) {
    result = cv::mean(mat);
    benchmark::DoNotOptimize(result);
  }
  cv::setNumThreads(-1);
  const double mean = result[0];
  const double reference = PlainMean(frame);
  state.counters["relDiff"] = std::abs(mean - reference) / reference;
  state.counters["mean"] = mean;
  state.counters["reference"] = reference;
  SetFrameCounters(state, frame);
}

void BM_BackgroundMemcpy(benchmark::State& state)
{
  const SFrame frame = MakeFrame(int(state.range(0)), int(state.range(1)));
  std::vector<uint8_t> target(frame.buffer->GetByteSize());
  for (auto _ : state) {
    std::memcpy(target.data(), frame.buffer->GetData(), target.size());
    benchmark::DoNotOptimize(target.data());
  }
  SetFrameCounters(state, frame);
}

void FrameArgs(benchmark::internal::Benchmark* b)
{
  for (int threaded : {0, 1}) {
    b->Args({640, 512, threaded});
    b->Args({4096, 4096, threaded});
  }
}

BENCHMARK(BM_BackgroundMean)->Apply(FrameArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackgroundMeanOpenCv)->Apply(FrameArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackgroundMemcpy)->Args({640, 512, 0})->Args({4096, 4096, 0})->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------
// Graphs and the batch run

void BM_GraphRefreshPerCurve(benchmark::State& state)
{
  EnsureApplication();
  qor::ir::UserCalibrationModel model;
  if (!model.load(EightPages().url))
    std::abort();
  using Item = qor::ir::UserCalibrationGraphItem;
  qor::ir::UserCalibrationGraph graph;
  graph.setCal(&model);
  graph.addItemByTypeAndIndex(Item::TYPE_COUNTS_VS_RADIANCE, 0);
  graph.addItemByTypeAndIndex(Item::TYPE_COUNTS_VS_RADIANCE_FIT, 0);
  if (graph.items()->size() != 2)
    std::abort();
  for (auto _ : state)
    graph.updateGraphCal(0x7F0, 0);
  state.counters["curves"] = graph.items()->size();
  state.counters["perCurve_us"] = benchmark::Counter(double(state.iterations()) * graph.items()->size(),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_GraphRefreshPerCurve)->Unit(benchmark::kMicrosecond);

void BM_BatchRunLongestStall(benchmark::State& state)
{
  EnsureApplication();
  qor::ir::UserCalibrationModel model;
  if (!model.load(EightPages().url))
    std::abort();
  QTemporaryDir dir;
  qor::ir::UserCalibrationBatchApplyModel* batch = model.batchApply();
  // The pool thread writes a calibration file per entry: real work of the
  // size of a store, with the interface thread only running posted steps.
  batch->setStoreFunction([&dir](const QString& url, const qor::ir::UserCalibrationBatchApplyModel::SSnapshot& s) {
    const bool ok = qor::ir::WriteUserCalibrationFile(*qor::CFileSystem::GetInstance(),
                                                      toWideString(dir.filePath(url)), s.calibration);
    return ok ? qor::ir::EStoreResult::Stored : qor::ir::EStoreResult::Failed;
  });
  QStringList files;
  for (int i = 0; i < 8; ++i)
    files << QStringLiteral("f%1.cal").arg(i);
  batch->addMultiple(files);
  double longest = 0.0;
  for (auto _ : state) {
    batch->start();
    auto last = std::chrono::steady_clock::now();
    while (batch->applying()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      const auto now = std::chrono::steady_clock::now();
      longest = std::max(longest, std::chrono::duration<double, std::micro>(now - last).count());
      last = now;
    }
  }
  state.counters["longestStall_us"] = longest;
}
BENCHMARK(BM_BatchRunLongestStall)->Unit(benchmark::kMillisecond);

} // namespace
