// Table-engine kernels beside their peers on the same 14-bit counts (UInt16)
// into Flt32, one thread and oneTBB over rows, 640x512 and 4096x4096:
//
// - ConvertToScaledSignal (drift, count correction, limit check, scaling,
//   in double) beside the same steps as one plain loop (its fair peer) and
//   cv::Mat::convertTo(CV_32F, alpha, beta) (one multiply-add in single
//   precision: a bound only);
// - ConvertToCorrectedSignal beside the same quadratic as a chain of
//   cv::Mat operations on CV_64F (convertTo, multiply, convertTo, add,
//   convertTo back to CV_32F; the peer forms c2 * s * s, ours (s * c2) * s);
// - CountsToTemperature (Celsius) beside convertTo, cv::divide, add, cv::max,
//   cv::log, cv::divide and convertTo on CV_64F (cv::log is OpenCV's own
//   packed approximation, ours the scalar library logarithm);
// - LookupScaledSignal beside a plain gather loop over a 65536-entry table
//   and memcpy of the same traffic;
// - the range-map form over a map of one range beside the single form;
// - LookupTemperature in Celsius (the entry as it is) and Fahrenheit (in
//   double, rounded to single) beside the lookup kernels' member 38 (UInt16
//   to Flt32 through a value table, which rounds the count to nearest in
//   single precision first) and the plain gather loop;
// - the whole-frame dispatch on runs of 100 counts beside the kernel member
//   called directly;
// - FillTables, whole on one thread and in chunks with oneTBB, beside 16384
//   std::log and cv::log (CV_64F) of the same arguments; the signal/radiance
//   fit cold (140 band integrals and two 3x3 solutions) and cached.
//
// Ratios are read from the times: ours / peer for each size and threading.

#include "core/convert/OstrelEngine.h"
#include "core/kernels/lookup/LookupKernels.h"
#include "core/kernels/tableengine/TableEngineDispatch.h"
#include "core/kernels/tableengine/TableEngineKernels.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

using qor::reduce::COstrelEngine;

struct SSize
{
  int width;
  int height;
  size_t Count() const { return size_t(width) * size_t(height); }
};

constexpr SSize kSizes[] = {{640, 512}, {4096, 4096}};

// A bound engine of plausible values: every step on.
std::unique_ptr<COstrelEngine> MakeEngine()
{
  auto e = std::make_unique<COstrelEngine>();
  e->driftModel.TCPModel = 1;
  e->driftGain = 1.0125;
  e->driftOffset = -12.5;
  e->countCorrection = {2, 1.0625f, 3.5f};
  e->limitsEnabled = true;
  e->lowThreshold = 900;
  e->highThreshold = 15800;
  e->minClamp = 800;
  e->maxClamp = 16200;
  e->signalScale = 0.95;
  e->signalOffset = 310.25;
  e->signalToRadiance = {1.5e-3, 2.1e-4, 3.5e-9};
  e->calibration = {650000.0f, 1520.0f, 1.0f};
  e->FillTables();
  return e;
}

// Arrays made once per size and shared; sources are 14-bit counts.
struct SData
{
  std::vector<uint16_t> counts;
  std::vector<float> out;
  std::vector<uint8_t> flags;
  std::vector<uint8_t> rangeMap;
  std::vector<float> gatherTable; // 65536 entries for the plain gather loop
};

SData& Data(int size)
{
  static SData data[2];
  SData& d = data[size];
  if (d.counts.empty()) {
    const size_t n = kSizes[size].Count();
    d.counts.resize(n);
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> counts(1000, 16383);
    for (auto& c : d.counts)
      c = uint16_t(counts(rng));
    d.out.assign(n, 0.0f);
    d.flags.assign(n, 0);
    d.rangeMap.assign(n, 0);
    d.gatherTable.resize(65536);
    for (size_t i = 0; i < d.gatherTable.size(); ++i)
      d.gatherTable[i] = float(i) * 0.5f;
  }
  return d;
}

const COstrelEngine& Engine()
{
  static const auto engine = MakeEngine();
  return *engine;
}

void Label(benchmark::State& state, bool parallel)
{
  const SSize s = kSizes[state.range(0)];
  state.SetLabel(std::to_string(s.width) + "x" + std::to_string(s.height) + (parallel ? " tbb" : " 1 thread"));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(s.Count()));
}

// Runs body(firstRow, rowCount) over the image, on this thread or over rows
// with oneTBB.
template <class F>
void OverRows(const SSize& s, bool parallel, F&& body)
{
  if (!parallel) {
    body(0, s.height);
    return;
  }
  tbb::parallel_for(tbb::blocked_range<int>(0, s.height, 16),
                    [&](const tbb::blocked_range<int>& r) { body(r.begin(), r.end() - r.begin()); });
}

template <class Kernel>
void RunKernel(benchmark::State& state, Kernel&& kernel)
{
  cv::setNumThreads(0);
  const bool parallel = state.range(1) != 0;
  const SSize s = kSizes[state.range(0)];
  SData& d = Data(int(state.range(0)));
  for (auto _ : state) {
    OverRows(s, parallel, [&](int row, int rows) {
      const size_t first = size_t(row) * size_t(s.width);
      kernel(d, first, uint32_t(size_t(rows) * size_t(s.width)));
    });
    benchmark::ClobberMemory();
  }
  Label(state, parallel);
}

// OpenCV on the rows of the counts and of the output, in strips of 16 rows so
// that the temporaries stay in the cache (the peer at its best); the
// temporaries are allocated once per thread.
template <class Chain>
void RunOpenCv(benchmark::State& state, Chain&& chain)
{
  cv::setNumThreads(0);
  const bool parallel = state.range(1) != 0;
  const SSize s = kSizes[state.range(0)];
  SData& d = Data(int(state.range(0)));
  const cv::Mat counts(s.height, s.width, CV_16U, d.counts.data());
  cv::Mat out(s.height, s.width, CV_32F, d.out.data());
  constexpr int kStrip = 16;
  for (auto _ : state) {
    OverRows(s, parallel, [&](int row, int rows) {
      thread_local std::vector<double> buffers;
      buffers.resize(size_t(3 * kStrip) * size_t(s.width));
      for (int r = row; r < row + rows; r += kStrip) {
        const int n = std::min(kStrip, row + rows - r);
        cv::Mat a(n, s.width, CV_64F, buffers.data());
        cv::Mat b(n, s.width, CV_64F, buffers.data() + size_t(kStrip) * size_t(s.width));
        cv::Mat c(n, s.width, CV_64F, buffers.data() + size_t(2 * kStrip) * size_t(s.width));
        chain(counts.rowRange(r, r + n), out.rowRange(r, r + n), a, b, c);
      }
    });
    benchmark::ClobberMemory();
  }
  Label(state, parallel);
}

// --- Scaled signal -------------------------------------------------------------

void BM_ScaledSignal(benchmark::State& state)
{
  RunKernel(state, [](SData& d, size_t first, uint32_t n) {
    qor::reduce::ConvertToScaledSignal(Engine(), d.out.data() + first, d.counts.data() + first, nullptr, n);
  });
}

void BM_ScaledSignalWithFlags(benchmark::State& state)
{
  RunKernel(state, [](SData& d, size_t first, uint32_t n) {
    qor::reduce::ConvertToScaledSignal(Engine(), d.out.data() + first, d.counts.data() + first, d.flags.data() + first,
                                       n);
  });
}

void BM_ScaledSignalRangeMapOneRange(benchmark::State& state)
{
  RunKernel(state, [](SData& d, size_t first, uint32_t n) {
    qor::reduce::ConvertToScaledSignalRangeMap(&Engine(), d.out.data() + first, d.counts.data() + first,
                                               d.rangeMap.data() + first, nullptr, n);
  });
}

// The scaled signal's arithmetic in one plain pass over the counts (the
// fair peer: the kernel's steps in double, in its order, one store each),
// checked against the kernel's output first.
void ScaledSignalSinglePass(const COstrelEngine& e, const uint16_t* __restrict counts, float* __restrict out, size_t n)
{
  const bool drift = e.driftModel.TCPModel == 1;
  const bool count = e.countCorrection.mode == 2;
  const double driftGain = drift ? e.driftGain : 1.0;
  const double driftOffset = drift ? e.driftOffset : 0.0;
  const double countOffset = count ? double(e.countCorrection.RBFOffset) : 0.0;
  const double countGain = count ? double(e.countCorrection.RBFGain) : 1.0;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double low = e.limitsEnabled ? e.lowThreshold : nan;
  const double high = e.limitsEnabled ? e.highThreshold : nan;
  for (size_t i = 0; i < n; ++i) {
    const double k = double(std::min<uint16_t>(counts[i], qor::reduce::kTableLastIndex));
    double v = k > 0.0 ? ((k * driftGain + driftOffset) - countOffset) * countGain : -1.0;
    if (v <= low || v >= high)
      v = v > e.maxClamp ? e.maxClamp : (v < e.minClamp ? e.minClamp : v);
    out[i] = float(v * e.signalScale - e.signalOffset);
  }
}

void BM_ScaledSignalSinglePass(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const size_t n = d.counts.size();
  std::vector<float> kernel(n);
  qor::reduce::ConvertToScaledSignal(Engine(), kernel.data(), d.counts.data(), nullptr, uint32_t(n));
  ScaledSignalSinglePass(Engine(), d.counts.data(), d.out.data(), n);
  if (std::memcmp(kernel.data(), d.out.data(), n * sizeof(float)) != 0) {
    state.SkipWithError("the single-pass loop differs from the kernel");
    return;
  }
  RunKernel(state, [](SData& data, size_t first, uint32_t count) {
    ScaledSignalSinglePass(Engine(), data.counts.data() + first, data.out.data() + first, count);
  });
}

void BM_OpenCvConvertToScaled(benchmark::State& state)
{
  const COstrelEngine& e = Engine();
  RunOpenCv(state, [&](const cv::Mat& in, cv::Mat out, cv::Mat&, cv::Mat&, cv::Mat&) {
    in.convertTo(out, CV_32F, e.signalScale, -e.signalOffset);
  });
}

// --- Corrected signal ----------------------------------------------------------

void BM_CorrectedSignal(benchmark::State& state)
{
  RunKernel(state, [](SData& d, size_t first, uint32_t n) {
    qor::reduce::ConvertToCorrectedSignal(Engine(), d.out.data() + first, d.counts.data() + first, nullptr, n);
  });
}

void BM_OpenCvQuadratic(benchmark::State& state)
{
  const COstrelEngine& e = Engine();
  const auto& c = e.signalToRadiance;
  RunOpenCv(state, [&](const cv::Mat& in, cv::Mat out, cv::Mat& s, cv::Mat& t, cv::Mat& u) {
    in.convertTo(s, CV_64F, e.signalScale, -e.signalOffset);
    cv::multiply(s, s, t, c[2]);        // c2 * s * s
    s.convertTo(u, CV_64F, c[1], c[0]); // s * c1 + c0
    cv::add(u, t, u);
    u.convertTo(out, CV_32F);
  });
}

// --- Temperature ---------------------------------------------------------------

void BM_Temperature(benchmark::State& state)
{
  RunKernel(state, [](SData& d, size_t first, uint32_t n) {
    qor::reduce::CountsToTemperature(Engine(), d.out.data() + first, d.counts.data() + first, nullptr, n,
                                     qor::ETempType::Celsius);
  });
}

void BM_OpenCvLogDivide(benchmark::State& state)
{
  const COstrelEngine& e = Engine();
  const double r = e.calibration.R, b = e.calibration.B, f = e.calibration.F;
  RunOpenCv(state, [&](const cv::Mat& in, cv::Mat out, cv::Mat& s, cv::Mat& a, cv::Mat&) {
    in.convertTo(s, CV_64F, e.signalScale, -e.signalOffset);
    cv::divide(r, s, a);
    cv::add(a, cv::Scalar(f), a);
    cv::max(a, 1.0002, a);
    cv::log(a, a);
    cv::divide(b, a, a);
    a.convertTo(out, CV_32F, 1.0, -273.15);
  });
}

// --- Lookup --------------------------------------------------------------------

void BM_LookupScaledSignal(benchmark::State& state)
{
  RunKernel(state, [](SData& d, size_t first, uint32_t n) {
    qor::reduce::LookupScaledSignal(Engine(), d.out.data() + first, d.counts.data() + first, nullptr, n);
  });
}

void BM_LookupScaledSignalWithFlags(benchmark::State& state)
{
  RunKernel(state, [](SData& d, size_t first, uint32_t n) {
    qor::reduce::LookupScaledSignal(Engine(), d.out.data() + first, d.counts.data() + first, d.flags.data() + first, n);
  });
}

// The peer of a lookup member: out[i] = table[in[i]], no index rule.
void BM_PlainGather(benchmark::State& state)
{
  RunKernel(state, [](SData& d, size_t first, uint32_t n) {
    const uint16_t* __restrict in = d.counts.data() + first;
    float* __restrict out = d.out.data() + first;
    const float* __restrict table = d.gatherTable.data();
    for (uint32_t i = 0; i < n; ++i)
      out[i] = table[in[i]];
  });
}

// memcpy of the same traffic: 2 bytes read and 4 written per pixel.
void BM_Memcpy(benchmark::State& state)
{
  static std::vector<unsigned char> from[2], to[2];
  const int size = int(state.range(0));
  const size_t bytes = kSizes[size].Count() * 3;
  if (from[size].size() != bytes) {
    from[size].assign(bytes, 1);
    to[size].assign(bytes, 2);
  }
  RunKernel(state, [&](SData&, size_t first, uint32_t n) {
    std::memcpy(to[size].data() + first * 3, from[size].data() + first * 3, size_t(n) * 3);
  });
}

// --- Temperature lookup --------------------------------------------------------

void BM_LookupTemperatureCelsius(benchmark::State& state)
{
  RunKernel(state, [](SData& d, size_t first, uint32_t n) {
    qor::reduce::LookupTemperature(Engine(), d.out.data() + first, d.counts.data() + first, nullptr, n,
                                   qor::ETempType::Celsius);
  });
}

void BM_LookupTemperatureFahrenheit(benchmark::State& state)
{
  RunKernel(state, [](SData& d, size_t first, uint32_t n) {
    qor::reduce::LookupTemperature(Engine(), d.out.data() + first, d.counts.data() + first, nullptr, n,
                                   qor::ETempType::Fahrenheit);
  });
}

// The lookup kernels' UInt16 -> Flt32 member through the same table.
void BM_LookupMember38(benchmark::State& state)
{
  const auto member = qor::reduce::LookupFrameKernels[38];
  RunKernel(state, [member](SData& d, size_t first, uint32_t n) {
    member(d.counts.data() + first, d.out.data() + first, nullptr, int32_t(n), Engine().temperatureTable.data(),
           nullptr, 0, qor::reduce::kTableLastIndex);
  });
}

// --- Dispatch ------------------------------------------------------------------

constexpr uint32_t kRun = 100;

// Runs of 100 counts through the 640x512 frame, one call per run.
template <class Call>
void RunShortRuns(benchmark::State& state, Call&& call)
{
  SData& d = Data(0);
  const size_t runs = d.counts.size() / kRun;
  for (auto _ : state) {
    for (size_t r = 0; r < runs; ++r)
      call(d.out.data() + r * kRun, d.counts.data() + r * kRun);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(runs));
  state.SetLabel("calls of 100");
}

void BM_DispatchRuns(benchmark::State& state)
{
  RunShortRuns(state, [](float* out, uint16_t* in) {
    qor::reduce::ConvertFrameToTemperatureByTable(Engine(), qor::TypedPointer{out, qor::EElementType::Flt32},
                                                  qor::TypedPointer{in, qor::EElementType::UInt16}, nullptr, kRun,
                                                  qor::ETempType::Celsius);
  });
}

void BM_DirectRuns(benchmark::State& state)
{
  RunShortRuns(state, [](float* out, const uint16_t* in) {
    qor::reduce::LookupTemperature(Engine(), out, in, nullptr, kRun, qor::ETempType::Celsius);
  });
}

// --- Tables and fit -------------------------------------------------------------

constexpr size_t kTableSlots = qor::reduce::kOstrelTableSize;
constexpr size_t kTableChunk = 1024;

// Over the 16384 slots, on this thread or in chunks with oneTBB.
template <class F>
void OverSlots(bool parallel, F&& body)
{
  if (!parallel) {
    body(0, kTableSlots);
    return;
  }
  tbb::parallel_for(tbb::blocked_range<size_t>(0, kTableSlots, kTableChunk),
                    [&](const tbb::blocked_range<size_t>& r) { body(r.begin(), r.size()); });
}

void LabelSlots(benchmark::State& state, bool parallel)
{
  state.SetLabel(parallel ? "16384 tbb" : "16384 1 thread");
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kTableSlots));
}

void BM_FillTables(benchmark::State& state)
{
  const bool parallel = state.range(0) != 0;
  auto e = std::make_unique<COstrelEngine>(Engine());
  for (auto _ : state) {
    OverSlots(parallel, [&](size_t first, size_t n) { e->FillTableSlots(first, n); });
    benchmark::ClobberMemory();
  }
  LabelSlots(state, parallel);
}

// The logarithms' arguments of the table: R / s + F of each slot's signal.
std::vector<double>& LogArguments()
{
  static std::vector<double> arguments = [] {
    const COstrelEngine& e = Engine();
    std::vector<double> a(kTableSlots);
    for (size_t i = 0; i < kTableSlots; ++i)
      a[i] = std::max(1.0002, double(e.calibration.R) / std::max(1.0, double(e.signalTable[i])) + 1.0);
    return a;
  }();
  return arguments;
}

void BM_StdLog16384(benchmark::State& state)
{
  const bool parallel = state.range(0) != 0;
  const std::vector<double>& a = LogArguments();
  std::vector<double> out(kTableSlots);
  for (auto _ : state) {
    OverSlots(parallel, [&](size_t first, size_t n) {
      for (size_t i = first; i < first + n; ++i)
        out[i] = std::log(a[i]);
    });
    benchmark::ClobberMemory();
  }
  LabelSlots(state, parallel);
}

void BM_OpenCvLog16384(benchmark::State& state)
{
  cv::setNumThreads(0);
  const bool parallel = state.range(0) != 0;
  std::vector<double>& a = LogArguments();
  std::vector<double> out(kTableSlots);
  for (auto _ : state) {
    OverSlots(parallel, [&](size_t first, size_t n) {
      cv::log(cv::Mat(1, int(n), CV_64F, a.data() + first), cv::Mat(1, int(n), CV_64F, out.data() + first));
    });
    benchmark::ClobberMemory();
  }
  LabelSlots(state, parallel);
}

// The fit's engine: the bench engine's calibration over -20 to 120 C.
std::unique_ptr<COstrelEngine> FitEngine()
{
  auto e = std::make_unique<COstrelEngine>(Engine());
  e->calibration.TMin = 253.15f;
  e->calibration.TMax = 393.15f;
  e->calibrationValid = true;
  return e;
}

void BM_FitCold(benchmark::State& state)
{
  auto e = FitEngine();
  const auto& c = e->calibration;
  for (auto _ : state) {
    e->radianceFitValid = false;
    benchmark::DoNotOptimize(e->EnsureRadianceFit(c.R, c.B, c.F));
  }
}

void BM_FitCached(benchmark::State& state)
{
  auto e = FitEngine();
  const auto& c = e->calibration;
  e->EnsureRadianceFit(c.R, c.B, c.F);
  for (auto _ : state)
    benchmark::DoNotOptimize(e->EnsureRadianceFit(c.R, c.B, c.F));
}

// Sizes 0 and 1, one thread (0) and oneTBB (1).
#define QOR_CASES ->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMicrosecond)->UseRealTime()

BENCHMARK(BM_ScaledSignal) QOR_CASES;
BENCHMARK(BM_ScaledSignalWithFlags) QOR_CASES;
BENCHMARK(BM_ScaledSignalRangeMapOneRange) QOR_CASES;
BENCHMARK(BM_ScaledSignalSinglePass) QOR_CASES;
BENCHMARK(BM_OpenCvConvertToScaled) QOR_CASES;
BENCHMARK(BM_CorrectedSignal) QOR_CASES;
BENCHMARK(BM_OpenCvQuadratic) QOR_CASES;
BENCHMARK(BM_Temperature) QOR_CASES;
BENCHMARK(BM_OpenCvLogDivide) QOR_CASES;
BENCHMARK(BM_LookupScaledSignal) QOR_CASES;
BENCHMARK(BM_LookupScaledSignalWithFlags) QOR_CASES;
BENCHMARK(BM_PlainGather) QOR_CASES;
BENCHMARK(BM_Memcpy) QOR_CASES;
BENCHMARK(BM_LookupTemperatureCelsius) QOR_CASES;
BENCHMARK(BM_LookupTemperatureFahrenheit) QOR_CASES;
BENCHMARK(BM_LookupMember38) QOR_CASES;
BENCHMARK(BM_DispatchRuns)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectRuns)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillTables)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_StdLog16384)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_OpenCvLog16384)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_FitCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FitCached);

} // namespace
