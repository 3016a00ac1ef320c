// User polynomial kernels beside their peers, on the same data:
//
// - ConvertByPolynomial, uint16 counts to float and to double, orders 1, 3
//   and 5, against OpenCV doing the same polynomial: convertTo(alpha, beta)
//   for order 1, and for orders 3 and 5 a multi-pass chain over CV_64F
//   (multiply/scaleAdd, six passes, for order 3; cv::pow and scaleAdd per
//   term for order 5); against a plain single-pass loop with the kernel's
//   arithmetic for orders 3 and 5 (checked bit for bit against the kernel
//   before it is timed); and against memcpy of the same traffic.
//   Arithmetic differs: ours is double throughout (one rounding to float at
//   the end); convertTo into CV_32F computes in float; cv::pow with an
//   integer power multiplies where ours calls std::pow per term.
// - ConvertGatherByPolynomial over half the pixels of a frame against a
//   plain gather loop with the same double arithmetic.
// - BuildUserPolynomialLut over 65536 counts against the multi-pass CV_64F
//   chain on a 65536-element ramp.
// - Signal to temperature through a 1,000-row table (one-table and
//   per-range forms) against std::upper_bound and interpolation.
//
// Sizes 640x512 and 4096x4096 (the table builder always 65536); argument 1
// is 0 for one thread, 1 for tbb::parallel_for over blocks of rows (OpenCV
// itself kept to one thread, cv::setNumThreads(0)).

#include "core/kernels/userpoly/SignalTemperatureTable.h"
#include "core/kernels/userpoly/UserPolynomial.h"
#include "core/kernels/userpoly/UserPolynomialDispatch.h"

#include "bench/BenchFrames.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

using qor::EElementType;
using qor::TypedPointer;

using qor::bench::kFrameSizes;
constexpr size_t kGrain = 65536; // pixels per parallel block

// Coefficients of a 14-bit detector's counts to radiance.
constexpr double kCoeffs[] = {-40.0, 0.0125, 3e-7, -2e-12, 1e-17, -3e-23};
constexpr double kScale = 1.1;

template <class T>
constexpr int kCvDepth = std::is_same_v<T, float> ? CV_32F : CV_64F;

// The arrays of one size, made once: 14-bit counts, destinations touched
// once, a sorted index list of half the pixels, signals for the tables.
struct SData
{
  std::vector<uint16_t> counts;
  std::vector<float> outFloat;
  std::vector<double> outDouble;
  std::vector<uint32_t> indices;
  std::vector<float> signals;
  std::vector<uint8_t> ranges;
  std::vector<unsigned char> bytesA, bytesB;

  static SData Make(size_t n)
  {
    SData d;
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> count(1000, 16383);
    d.counts.resize(n);
    for (uint16_t& c : d.counts)
      c = uint16_t(count(rng));
    d.outFloat.assign(n, 0.0f);
    d.outDouble.assign(n, 0.0);
    for (uint32_t i = 0; i < n; ++i)
      if (rng() & 1)
        d.indices.push_back(i);
    std::uniform_real_distribution<float> signal(0.0f, 1000.0f);
    d.signals.resize(n);
    for (float& s : d.signals)
      s = signal(rng);
    d.ranges.assign(n, 0);
    d.bytesA.assign(n * 12, 1);
    d.bytesB.assign(n * 12, 2);
    return d;
  }
};

template <class TOut>
TOut* Output(SData& d)
{
  if constexpr (std::is_same_v<TOut, float>)
    return d.outFloat.data();
  else
    return d.outDouble.data();
}

// Runs body(begin, end) over [0, count): at once, or in parallel blocks.

// ---- Whole frames ----

template <class TOut, int Order>
void BM_ConvertByPolynomial(benchmark::State& state)
{
  SData& d = qor::bench::FrameData<SData>(int(state.range(0)));
  const size_t n = d.counts.size();
  TOut* out = Output<TOut>(d);
  for (auto _ : state) {
    qor::bench::RunBlocks(state.range(1) != 0, n, kGrain, [&](size_t b, size_t e) {
      const bool ok = qor::reduce::ConvertByPolynomial(TypedPointer{out + b, qor::kElementTypeOf<TOut>},
                                                       TypedPointer{d.counts.data() + b, EElementType::UInt16},
                                                       uint32_t(e - b), kCoeffs, Order, 0.0, kScale);
      benchmark::DoNotOptimize(ok);
    });
    benchmark::ClobberMemory();
  }
  qor::bench::SetFrameCounters(state, n * (2 + sizeof(TOut)));
}

// The same polynomial with OpenCV on rows [r0, r1) of the frame; x, x2, acc
// and term are CV_64F scratch images of the frame's size.
template <class TOut, int Order>
void OpenCvPolynomial(const cv::Mat& src, cv::Mat& dst, cv::Mat& x, cv::Mat& x2, cv::Mat& acc, cv::Mat& term, int r0,
                      int r1)
{
  const cv::Mat s = src.rowRange(r0, r1);
  cv::Mat d = dst.rowRange(r0, r1);
  if constexpr (Order == 1) {
    s.convertTo(d, kCvDepth<TOut>, kCoeffs[1] * kScale, kCoeffs[0] * kScale);
  } else if constexpr (Order == 3) {
    cv::Mat xr = x.rowRange(r0, r1), x2r = x2.rowRange(r0, r1), ar = acc.rowRange(r0, r1), tr = term.rowRange(r0, r1);
    s.convertTo(xr, CV_64F);
    xr.convertTo(ar, CV_64F, kCoeffs[1], kCoeffs[0]); // x*c1 + c0
    cv::multiply(xr, xr, x2r);
    cv::scaleAdd(x2r, kCoeffs[2], ar, ar); // + x2*c2
    cv::multiply(x2r, xr, tr);
    cv::scaleAdd(tr, kCoeffs[3], ar, ar); // + x3*c3
    ar.convertTo(d, kCvDepth<TOut>, kScale);
  } else {
    cv::Mat xr = x.rowRange(r0, r1), ar = acc.rowRange(r0, r1), tr = term.rowRange(r0, r1);
    s.convertTo(xr, CV_64F);
    ar.setTo(0.0);
    for (int j = 0; j <= Order; ++j) {
      cv::pow(xr, j, tr);
      cv::scaleAdd(tr, kCoeffs[j], ar, ar);
    }
    ar.convertTo(d, kCvDepth<TOut>, kScale);
  }
}

template <class TOut, int Order>
void RunOpenCvPolynomial(benchmark::State& state)
{
  cv::setNumThreads(0);
  const qor::bench::SFrameSize size = kFrameSizes[state.range(0)];
  SData& d = qor::bench::FrameData<SData>(int(state.range(0)));
  const cv::Mat src(size.height, size.width, CV_16U, d.counts.data());
  cv::Mat dst(size.height, size.width, kCvDepth<TOut>, Output<TOut>(d));
  cv::Mat x, x2, acc, term;
  if (Order != 1)
    for (cv::Mat* m : {&x, &x2, &acc, &term}) {
      m->create(size.height, size.width, CV_64F);
      m->setTo(0.0); // no first-touch page faults inside the measurement
    }
  const size_t rowsPerBlock = std::max<size_t>(1, kGrain / size_t(size.width));
  for (auto _ : state) {
    qor::bench::RunBlocks(state.range(1) != 0, size_t(size.height), rowsPerBlock, [&](size_t b, size_t e) {
      OpenCvPolynomial<TOut, Order>(src, dst, x, x2, acc, term, int(b), int(e));
    });
    benchmark::ClobberMemory();
  }
  qor::bench::SetFrameCounters(state, size.Pixels() * (2 + sizeof(TOut)));
}

// Order 1: one convertTo.
template <class TOut>
void BM_OpenCvConvertTo(benchmark::State& state)
{
  RunOpenCvPolynomial<TOut, 1>(state);
}

// Orders 3 and 5: the chain, one pass over the frame per OpenCV call.
template <class TOut, int Order>
void BM_OpenCvPolynomialMultiPass(benchmark::State& state)
{
  RunOpenCvPolynomial<TOut, Order>(state);
}

// The kernel's arithmetic in one pass over the frame, as plain scalar code:
// order 1 (x*c1 + c0)*s (the fair peer of the kernel's order 1, whose
// convertTo peer multiplies and adds in single precision);
// order 3 (((x*c1 + c0) + x2*c2) + x3*c3)*s with x2 = x*x, x3 = x2*x; order 5
// the terms pow(x, j)*cj added to 0.0 in rising j, then *s; all in double,
// rounded once at the store.
template <class TOut, int Order>
void SinglePassPolynomial(const uint16_t* __restrict src, TOut* __restrict dst, size_t n)
{
  static_assert(Order == 1 || Order == 3 || Order == 5);
  for (size_t i = 0; i < n; ++i) {
    const double x = src[i];
    double a;
    if constexpr (Order == 1) {
      a = x * kCoeffs[1] + kCoeffs[0];
    } else if constexpr (Order == 3) {
      const double x2 = x * x;
      const double x3 = x2 * x;
      a = ((x * kCoeffs[1] + kCoeffs[0]) + x2 * kCoeffs[2]) + x3 * kCoeffs[3];
    } else {
      a = 0.0;
      for (int j = 0; j <= Order; ++j)
        a = a + std::pow(x, double(j)) * kCoeffs[j];
    }
    dst[i] = TOut(a * kScale);
  }
}

// Whether the single-pass loop gives the kernel's bits on the whole frame.
template <class TOut, int Order>
bool SinglePassMatchesKernel(const SData& d)
{
  const size_t n = d.counts.size();
  std::vector<TOut> kernel(n), loop(n);
  const bool ok =
      qor::reduce::ConvertByPolynomial(TypedPointer{kernel.data(), qor::kElementTypeOf<TOut>},
                                       TypedPointer{const_cast<uint16_t*>(d.counts.data()), EElementType::UInt16},
                                       uint32_t(n), kCoeffs, Order, 0.0, kScale);
  SinglePassPolynomial<TOut, Order>(d.counts.data(), loop.data(), n);
  return ok && std::memcmp(kernel.data(), loop.data(), n * sizeof(TOut)) == 0;
}

template <class TOut, int Order>
void BM_PolynomialSinglePass(benchmark::State& state)
{
  SData& d = qor::bench::FrameData<SData>(int(state.range(0)));
  if (!SinglePassMatchesKernel<TOut, Order>(d)) {
    state.SkipWithError("the single-pass loop differs from the kernel");
    return;
  }
  const size_t n = d.counts.size();
  TOut* out = Output<TOut>(d);
  for (auto _ : state) {
    qor::bench::RunBlocks(state.range(1) != 0, n, kGrain, [&](size_t b, size_t e) {
      SinglePassPolynomial<TOut, Order>(d.counts.data() + b, out + b, e - b);
    });
    benchmark::ClobberMemory();
  }
  qor::bench::SetFrameCounters(state, n * (2 + sizeof(TOut)));
}

// memcpy moving what a conversion reads plus writes.
template <class TOut>
void BM_Memcpy(benchmark::State& state)
{
  SData& d = qor::bench::FrameData<SData>(int(state.range(0)));
  const size_t bytes = d.counts.size() * (2 + sizeof(TOut)) / 2;
  auto* to = d.bytesB.data();
  for (auto _ : state) {
    qor::bench::RunBlocks(state.range(1) != 0, bytes, kGrain * 4,
                          [&](size_t b, size_t e) { std::memcpy(to + b, d.bytesA.data() + b, e - b); });
    benchmark::ClobberMemory();
  }
  qor::bench::SetFrameCounters(state, 2 * bytes);
}

// ---- Listed pixels ----

void BM_ConvertGatherByPolynomial(benchmark::State& state)
{
  SData& d = qor::bench::FrameData<SData>(int(state.range(0)));
  const size_t n = d.indices.size();
  auto* out = d.outFloat.data();
  for (auto _ : state) {
    qor::bench::RunBlocks(state.range(1) != 0, n, kGrain, [&](size_t b, size_t e) {
      const bool ok = qor::reduce::ConvertGatherByPolynomial(
          TypedPointer{out + b, EElementType::Flt32}, TypedPointer{d.counts.data(), EElementType::UInt16},
          d.indices.data() + b, uint32_t(e - b), kCoeffs, 1, 0.0, kScale);
      benchmark::DoNotOptimize(ok);
    });
    benchmark::ClobberMemory();
  }
  qor::bench::SetFrameCounters(state, n * (4 + 2 + 4));
}

void BM_GatherLoop(benchmark::State& state)
{
  SData& d = qor::bench::FrameData<SData>(int(state.range(0)));
  const size_t n = d.indices.size();
  auto* out = d.outFloat.data();
  const double c0 = kCoeffs[0], c1 = kCoeffs[1], s = kScale;
  for (auto _ : state) {
    qor::bench::RunBlocks(state.range(1) != 0, n, kGrain, [&](size_t b, size_t e) {
      for (size_t i = b; i < e; ++i)
        out[i] = float((double(d.counts[d.indices[i]]) * c1 + c0) * s);
    });
    benchmark::ClobberMemory();
  }
  qor::bench::SetFrameCounters(state, n * (4 + 2 + 4));
}

// ---- Table builder (65536 counts, the size argument ignored) ----

void BM_BuildUserPolynomialLut(benchmark::State& state)
{
  std::vector<float> values(65536);
  for (auto _ : state) {
    qor::bench::RunBlocks(state.range(1) != 0, 65536, 8192, [&](size_t b, size_t e) {
      const bool ok = qor::reduce::BuildUserPolynomialLut(uint16_t(b), uint16_t(e - 1), values.data() + b, nullptr,
                                                          false, 0, 0, 0, 0, kCoeffs, 3, 0.0, kScale);
      benchmark::DoNotOptimize(ok);
    });
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 65536);
  state.SetLabel(state.range(1) ? "65536 tbb" : "65536 1 thread");
}

void BM_OpenCvLutMultiPass(benchmark::State& state)
{
  cv::setNumThreads(0);
  cv::Mat ramp(256, 256, CV_16U);
  for (int i = 0; i < 65536; ++i)
    ramp.at<uint16_t>(i / 256, i % 256) = uint16_t(i);
  cv::Mat values(256, 256, CV_32F), x(256, 256, CV_64F), x2(256, 256, CV_64F), acc(256, 256, CV_64F),
      term(256, 256, CV_64F);
  for (auto _ : state) {
    qor::bench::RunBlocks(state.range(1) != 0, 256, 32, [&](size_t b, size_t e) {
      OpenCvPolynomial<float, 3>(ramp, values, x, x2, acc, term, int(b), int(e));
    });
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 65536);
  state.SetLabel(state.range(1) ? "65536 tbb" : "65536 1 thread");
}

// ---- Signal to temperature, 1,000 rows ----

struct STable
{
  std::vector<double> signals, temperatures;
  STable()
  {
    for (int j = 0; j < 1000; ++j) {
      signals.push_back(-5.0 + j * 1.01 + 1e-4 * j * j);
      temperatures.push_back(-40.0 + 0.6 * j);
    }
  }
};

const STable& Table()
{
  static const STable table;
  return table;
}

void BM_SignalToTemperatureByTable(benchmark::State& state)
{
  SData& d = qor::bench::FrameData<SData>(int(state.range(0)));
  const STable& t = Table();
  const size_t n = d.signals.size();
  auto* out = d.outFloat.data();
  for (auto _ : state) {
    qor::bench::RunBlocks(state.range(1) != 0, n, kGrain, [&](size_t b, size_t e) {
      const bool ok = qor::reduce::ConvertSignalToTemperatureByTable(
          TypedPointer{out + b, EElementType::Flt32}, TypedPointer{d.signals.data() + b, EElementType::Flt32},
          uint32_t(e - b), t.signals.data(), t.temperatures.data(), 1000, true, 1.0, qor::ETempType::Celsius);
      benchmark::DoNotOptimize(ok);
    });
    benchmark::ClobberMemory();
  }
  qor::bench::SetFrameCounters(state, n * 8, "one table");
}

void BM_SignalToTemperatureByRangeTable(benchmark::State& state)
{
  SData& d = qor::bench::FrameData<SData>(int(state.range(0)));
  const STable& t = Table();
  const size_t n = d.signals.size();
  auto* out = d.outFloat.data();
  const double* signalTables[8] = {t.signals.data()};
  const double* temperatureTables[8] = {t.temperatures.data()};
  const int32_t sizes[8] = {1000};
  for (auto _ : state) {
    qor::bench::RunBlocks(state.range(1) != 0, n, kGrain, [&](size_t b, size_t e) {
      const bool ok = qor::reduce::ConvertSignalToTemperatureByRangeTable(
          TypedPointer{out + b, EElementType::Flt32}, TypedPointer{d.signals.data() + b, EElementType::Flt32},
          d.ranges.data() + b, uint32_t(e - b), signalTables, temperatureTables, sizes, true, 1.0,
          qor::ETempType::Celsius);
      benchmark::DoNotOptimize(ok);
    });
    benchmark::ClobberMemory();
  }
  qor::bench::SetFrameCounters(state, n * 9, "per range");
}

void BM_UpperBoundInterpolation(benchmark::State& state)
{
  SData& d = qor::bench::FrameData<SData>(int(state.range(0)));
  const STable& t = Table();
  const size_t n = d.signals.size();
  auto* out = d.outFloat.data();
  const double* S = t.signals.data();
  const double* R = t.temperatures.data();
  for (auto _ : state) {
    qor::bench::RunBlocks(state.range(1) != 0, n, kGrain, [&](size_t b, size_t e) {
      for (size_t i = b; i < e; ++i) {
        const double s = d.signals[i];
        const size_t j = size_t(std::upper_bound(S, S + 1000, s) - S);
        double v;
        if (j == 0)
          v = R[0];
        else if (j == 1000)
          v = R[999];
        else
          v = (s - S[j - 1]) / (S[j] - S[j - 1]) * (R[j] - R[j - 1]) + R[j - 1];
        out[i] = float(v);
      }
    });
    benchmark::ClobberMemory();
  }
  qor::bench::SetFrameCounters(state, n * 8, "upper_bound");
}

#define QOR_ARGS ->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMicrosecond)->UseRealTime()

BENCHMARK_TEMPLATE(BM_ConvertByPolynomial, float, 1) QOR_ARGS;
BENCHMARK_TEMPLATE(BM_PolynomialSinglePass, float, 1) QOR_ARGS;
BENCHMARK_TEMPLATE(BM_OpenCvConvertTo, float) QOR_ARGS;
BENCHMARK_TEMPLATE(BM_ConvertByPolynomial, double, 1) QOR_ARGS;
BENCHMARK_TEMPLATE(BM_OpenCvConvertTo, double) QOR_ARGS;

#define QOR_POLY(TOut, Order)                                                                                          \
  BENCHMARK_TEMPLATE(BM_ConvertByPolynomial, TOut, Order) QOR_ARGS;                                                    \
  BENCHMARK_TEMPLATE(BM_PolynomialSinglePass, TOut, Order) QOR_ARGS;                                                   \
  BENCHMARK_TEMPLATE(BM_OpenCvPolynomialMultiPass, TOut, Order) QOR_ARGS;

QOR_POLY(float, 3)
QOR_POLY(double, 3)
QOR_POLY(float, 5)
QOR_POLY(double, 5)
BENCHMARK_TEMPLATE(BM_Memcpy, float) QOR_ARGS;
BENCHMARK_TEMPLATE(BM_Memcpy, double) QOR_ARGS;

BENCHMARK(BM_ConvertGatherByPolynomial) QOR_ARGS;
BENCHMARK(BM_GatherLoop) QOR_ARGS;

BENCHMARK(BM_BuildUserPolynomialLut)->Args({0, 0})->Args({0, 1})->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_OpenCvLutMultiPass)->Args({0, 0})->Args({0, 1})->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK(BM_SignalToTemperatureByTable) QOR_ARGS;
BENCHMARK(BM_SignalToTemperatureByRangeTable) QOR_ARGS;
BENCHMARK(BM_UpperBoundInterpolation) QOR_ARGS;

} // namespace
