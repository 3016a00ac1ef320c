// User conversion kernels beside their peers, on the same data:
//
// - ConvertPlanckBandToTemperature, float radiance to float Celsius, against
//   a multi-pass chain of OpenCV's cv::divide, cv::log and cv::divide over
//   CV_32F (OpenCV computes in float, ours in double with one rounding at
//   the store), against a plain single-pass loop with the kernel's double
//   arithmetic (checked bit for bit against the kernel before it is timed),
//   and memcpy.
// - ConvertUserPolyToTemperature, orders 3 and 6, float to float, against
//   the same polynomial (running powers) as a multi-pass chain of cv::Mat
//   expressions over CV_32F (float arithmetic in the peer, double in ours),
//   and against a plain single-pass loop with the kernel's double
//   arithmetic (checked bit for bit against the kernel before it is timed).
// - ConvertUserCountsToTemperatureMultiRange, uint16 counts of four ranges
//   with 100-row tables, against the same frame with every pixel in one
//   range, and against a plain loop doing the counts line and
//   std::upper_bound with interpolation per pixel.
// - The count table of one range (65536 counts to radiance, then to
//   temperature in place) by the Planck band and the polynomial, against
//   the OpenCV Planck chain on 65536 floats.
//
// Sizes 640x512 and 4096x4096 (the table build always 65536); argument 1 is
// 0 for one thread, 1 for tbb::parallel_for over blocks of pixels (OpenCV
// kept to one thread inside, cv::setNumThreads(0)).

#include "core/kernels/userconv/PlanckBandKernels.h"
#include "core/kernels/userconv/UserCountsKernels.h"
#include "core/kernels/userconv/UserPolyTemperatureKernels.h"
#include "core/kernels/userpoly/UserPolynomial.h"

#include "bench/BenchFrames.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace qor::reduce;
using qor::EElementType;
using qor::TypedPointer;

constexpr size_t kGrain = 65536;
constexpr double kUpper = 5.0;
constexpr double kLower = 3.0;
constexpr double kEmissivity = 0.95;
constexpr double kTempCoeffs[7] = {-30.0, 9000.0, -1.5e5, 2.0e6, -1.2e7, 3.0e7, -2.0e7};
constexpr double kLine[2] = {-0.0005, 3.5e-7};
constexpr int kRows = 100;
constexpr int kRanges = 4;

// A table of band radiance from -20 to 178 C, one per range.
struct STables
{
  std::vector<double> radiance[kRanges];
  std::vector<double> temperature[kRanges];
  SUserRadiancePoly polys[kUserRangeSlots];
  SUserTemperatureFit fits[kUserRangeSlots];
  uint8_t enable[kUserRangeSlots] = {1, 1, 1, 1};

  STables()
  {
    for (int r = 0; r < kRanges; ++r) {
      for (int j = 0; j < kRows; ++j) {
        const double t = -20.0 + 2.0 * j + r;
        temperature[r].push_back(t);
        radiance[r].push_back(PlanckBandTemperatureToRadiance(t, kUpper, kLower, 1.0, 0));
      }
      polys[r] = {kLine, 1, 0.0, nullptr};
      fits[r] = {radiance[r].data(), temperature[r].data(), kRows, nullptr, 0};
    }
  }
};

const STables& Tables()
{
  static const STables tables;
  return tables;
}

struct SData
{
  std::vector<float> radiance;
  std::vector<uint16_t> counts;
  std::vector<uint8_t> ranges;
  std::vector<uint8_t> oneRange;
  std::vector<float> out;

  static SData Make(size_t n)
  {
    SData d;
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> radiance(2e-4f, 6e-3f);
    std::uniform_int_distribution<int> count(1500, 16383);
    std::uniform_int_distribution<int> range(0, kRanges - 1);
    d.radiance.resize(n);
    d.counts.resize(n);
    d.ranges.resize(n);
    for (size_t i = 0; i < n; ++i) {
      d.radiance[i] = radiance(rng);
      d.counts[i] = uint16_t(count(rng));
      d.ranges[i] = uint8_t(range(rng));
    }
    d.oneRange.assign(n, 0);
    d.out.assign(n, 0.0f);
    return d;
  }
};

TypedPointer F32(const float* p)
{
  return TypedPointer{const_cast<float*>(p), EElementType::Flt32};
}

// ---- Planck band ----

void BM_PlanckBand(benchmark::State& state)
{
  SData& d = qor::bench::FrameData<SData>(int(state.range(0)));
  const size_t n = d.radiance.size();
  for (auto _ : state) {
    qor::bench::RunBlocks(state.range(1) != 0, n, kGrain, [&](size_t b, size_t e) {
      benchmark::DoNotOptimize(ConvertPlanckBandToTemperature(F32(d.out.data() + b), F32(d.radiance.data() + b),
                                                              uint32_t(e - b), kUpper, kLower, kEmissivity, 0));
    });
    benchmark::ClobberMemory();
  }
  qor::bench::SetFrameCounters(state, n * 8, "ours");
}

// C2 / (ln(K / (P*L) + 1)*lambda) - 273.15 as OpenCV float operations.
void OpenCvPlanck(const float* src, float* dst, size_t n)
{
  const double lambda = (kUpper - kLower) * 0.5 + kLower;
  const double k = ((kUpper - kLower) * kPlanckC1) * kEmissivity;
  const double p = std::pow(lambda, 5.0);
  const cv::Mat in(1, int(n), CV_32F, const_cast<float*>(src));
  cv::Mat out(1, int(n), CV_32F, dst);
  cv::divide(k / p, in, out);
  out += 1.0;
  cv::log(out, out);
  cv::divide(kPlanckC2 / lambda, out, out);
  out -= 273.15;
}

void BM_OpenCvPlanckMultiPass(benchmark::State& state)
{
  cv::setNumThreads(0);
  SData& d = qor::bench::FrameData<SData>(int(state.range(0)));
  const size_t n = d.radiance.size();
  for (auto _ : state) {
    qor::bench::RunBlocks(state.range(1) != 0, n, kGrain,
                          [&](size_t b, size_t e) { OpenCvPlanck(d.radiance.data() + b, d.out.data() + b, e - b); });
    benchmark::ClobberMemory();
  }
  qor::bench::SetFrameCounters(state, n * 8, "cv divide+log+divide, multi-pass");
}

// The kernel's arithmetic in one pass, as plain scalar code: the band's
// values once, then per pixel C2 / (ln(K / (P*L) + 1)*lambda) - 273.15 in
// double, rounded once at the store.
void SinglePassPlanck(const float* __restrict src, float* __restrict dst, size_t n)
{
  const double width = kUpper - kLower;
  const double lambda = width * 0.5 + kLower;
  const double k = (width * kPlanckC1) * kEmissivity;
  const double p = std::pow(lambda, 5.0);
  for (size_t i = 0; i < n; ++i)
    dst[i] = float(kPlanckC2 / (std::log(k / (p * double(src[i])) + 1.0) * lambda) - 273.15);
}

void BM_PlanckSinglePass(benchmark::State& state)
{
  SData& d = qor::bench::FrameData<SData>(int(state.range(0)));
  const size_t n = d.radiance.size();
  std::vector<float> kernel(n);
  const bool ok = ConvertPlanckBandToTemperature(F32(kernel.data()), F32(d.radiance.data()), uint32_t(n), kUpper,
                                                 kLower, kEmissivity, 0);
  SinglePassPlanck(d.radiance.data(), d.out.data(), n);
  if (!ok || std::memcmp(kernel.data(), d.out.data(), n * sizeof(float)) != 0) {
    state.SkipWithError("the single-pass loop differs from the kernel");
    return;
  }
  for (auto _ : state) {
    qor::bench::RunBlocks(state.range(1) != 0, n, kGrain, [&](size_t b, size_t e) {
      SinglePassPlanck(d.radiance.data() + b, d.out.data() + b, e - b);
    });
    benchmark::ClobberMemory();
  }
  qor::bench::SetFrameCounters(state, n * 8, "single pass");
}

void BM_Memcpy(benchmark::State& state)
{
  SData& d = qor::bench::FrameData<SData>(int(state.range(0)));
  const size_t n = d.radiance.size();
  for (auto _ : state) {
    qor::bench::RunBlocks(state.range(1) != 0, n, kGrain, [&](size_t b, size_t e) {
      std::memcpy(d.out.data() + b, d.radiance.data() + b, (e - b) * sizeof(float));
    });
    benchmark::ClobberMemory();
  }
  qor::bench::SetFrameCounters(state, n * 8, "memcpy");
}

// ---- Temperature polynomial ----

template <int Order>
void BM_UserPoly(benchmark::State& state)
{
  SData& d = qor::bench::FrameData<SData>(int(state.range(0)));
  const size_t n = d.radiance.size();
  for (auto _ : state) {
    qor::bench::RunBlocks(state.range(1) != 0, n, kGrain, [&](size_t b, size_t e) {
      benchmark::DoNotOptimize(ConvertUserPolyToTemperature(F32(d.out.data() + b), F32(d.radiance.data() + b),
                                                            uint32_t(e - b), kTempCoeffs, Order, kEmissivity, 2));
    });
    benchmark::ClobberMemory();
  }
  qor::bench::SetFrameCounters(state, n * 8, "ours");
}

template <int Order>
void BM_OpenCvPolyMultiPass(benchmark::State& state)
{
  cv::setNumThreads(0);
  SData& d = qor::bench::FrameData<SData>(int(state.range(0)));
  const size_t n = d.radiance.size();
  for (auto _ : state) {
    qor::bench::RunBlocks(state.range(1) != 0, n, kGrain, [&](size_t b, size_t e) {
      const cv::Mat in(1, int(e - b), CV_32F, d.radiance.data() + b);
      cv::Mat out(1, int(e - b), CV_32F, d.out.data() + b);
      const cv::Mat y = in * (1.0 / kEmissivity);
      cv::Mat power = y.clone();
      out = y * kTempCoeffs[1] + kTempCoeffs[0];
      for (int k = 2; k <= Order; ++k) {
        power = power.mul(y);
        cv::scaleAdd(power, kTempCoeffs[k], out, out);
      }
      out += 273.15;
    });
    benchmark::ClobberMemory();
  }
  qor::bench::SetFrameCounters(state, n * 8, "cv Mat expressions, multi-pass");
}

// The kernel's arithmetic in one pass, as plain scalar code: y = radiance /
// emissivity, t = c1*y + c0, then ck*y^k added in rising k with running
// powers, kelvin, in double, rounded once at the store.
template <int Order>
void SinglePassPoly(const float* __restrict src, float* __restrict dst, size_t n)
{
  for (size_t i = 0; i < n; ++i) {
    const double y = double(src[i]) / kEmissivity;
    double t = kTempCoeffs[1] * y + kTempCoeffs[0];
    double power = y;
    for (int k = 2; k <= Order; ++k) {
      power = power * y;
      t = t + kTempCoeffs[k] * power;
    }
    dst[i] = float(t + 273.15);
  }
}

// Whether the single-pass loop gives the kernel's bits on the whole frame.
template <int Order>
bool SinglePassPolyMatchesKernel(const SData& d)
{
  const size_t n = d.radiance.size();
  std::vector<float> kernel(n), loop(n);
  const bool ok = ConvertUserPolyToTemperature(F32(kernel.data()), F32(d.radiance.data()), uint32_t(n), kTempCoeffs,
                                               Order, kEmissivity, 2);
  SinglePassPoly<Order>(d.radiance.data(), loop.data(), n);
  return ok && std::memcmp(kernel.data(), loop.data(), n * sizeof(float)) == 0;
}

template <int Order>
void BM_PolySinglePass(benchmark::State& state)
{
  SData& d = qor::bench::FrameData<SData>(int(state.range(0)));
  if (!SinglePassPolyMatchesKernel<Order>(d)) {
    state.SkipWithError("the single-pass loop differs from the kernel");
    return;
  }
  const size_t n = d.radiance.size();
  for (auto _ : state) {
    qor::bench::RunBlocks(state.range(1) != 0, n, kGrain, [&](size_t b, size_t e) {
      SinglePassPoly<Order>(d.radiance.data() + b, d.out.data() + b, e - b);
    });
    benchmark::ClobberMemory();
  }
  qor::bench::SetFrameCounters(state, n * 8, "single pass");
}

// ---- Counts to temperature per range ----

void CountsToTemperature(benchmark::State& state, const std::vector<uint8_t>& (*ranges)(SData&), const char* label)
{
  SData& d = qor::bench::FrameData<SData>(int(state.range(0)));
  const STables& t = Tables();
  const SUserConversionParams params{1.0, kEmissivity, 2, kUpper, kLower};
  const size_t n = d.counts.size();
  const std::vector<uint8_t>& map = ranges(d);
  for (auto _ : state) {
    qor::bench::RunBlocks(state.range(1) != 0, n, kGrain, [&](size_t b, size_t e) {
      benchmark::DoNotOptimize(ConvertUserCountsToTemperatureMultiRange(
          TypedPointer{d.counts.data() + b, EElementType::UInt16}, F32(d.out.data() + b), map.data() + b,
          uint32_t(e - b), t.enable, t.polys, t.fits, params));
    });
    benchmark::ClobberMemory();
  }
  qor::bench::SetFrameCounters(state, n * 7, label);
}

void BM_CountsRanged(benchmark::State& state)
{
  CountsToTemperature(
      state, [](SData& d) -> const std::vector<uint8_t>& { return d.ranges; }, "ours 4 ranges");
}

void BM_CountsOneRange(benchmark::State& state)
{
  CountsToTemperature(
      state, [](SData& d) -> const std::vector<uint8_t>& { return d.oneRange; }, "ours 1 range");
}

void BM_UpperBoundPerPixel(benchmark::State& state)
{
  SData& d = qor::bench::FrameData<SData>(int(state.range(0)));
  const STables& t = Tables();
  const size_t n = d.counts.size();
  for (auto _ : state) {
    qor::bench::RunBlocks(state.range(1) != 0, n, kGrain, [&](size_t b, size_t e) {
      for (size_t i = b; i < e; ++i) {
        const int r = d.ranges[i];
        const double y = (double(d.counts[i]) * kLine[1] + kLine[0]) / kEmissivity;
        const std::vector<double>& rad = t.radiance[r];
        const std::vector<double>& tem = t.temperature[r];
        const size_t j =
            std::clamp<size_t>(size_t(std::upper_bound(rad.begin(), rad.end(), y) - rad.begin()), 1, rad.size() - 1);
        d.out[i] = float((y - rad[j - 1]) / (rad[j] - rad[j - 1]) * (tem[j] - tem[j - 1]) + tem[j - 1] + 273.15);
      }
    });
    benchmark::ClobberMemory();
  }
  qor::bench::SetFrameCounters(state, n * 7, "upper_bound");
}

// ---- The count table of one range ----

template <bool Planck>
void BM_TableBuild(benchmark::State& state)
{
  std::vector<float> table(65536);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        BuildUserPolynomialLut(0, 65535, table.data(), nullptr, false, 0, 0, 0, 0, kLine, 1, 0.0, 1.0));
    if constexpr (Planck)
      benchmark::DoNotOptimize(
          ConvertPlanckBandToTemperature(F32(table.data()), F32(table.data()), 65536, kUpper, kLower, kEmissivity, 0));
    else
      benchmark::DoNotOptimize(
          ConvertUserPolyToTemperature(F32(table.data()), F32(table.data()), 65536, kTempCoeffs, 6, kEmissivity, 0));
    benchmark::ClobberMemory();
  }
  state.SetLabel(Planck ? "ours Planck" : "ours polynomial 6");
}

void BM_OpenCvTableBuild(benchmark::State& state)
{
  cv::setNumThreads(0);
  std::vector<float> ramp(65536);
  std::vector<float> table(65536);
  for (int i = 0; i < 65536; ++i)
    ramp[size_t(i)] = float(i * kLine[1] + kLine[0]);
  for (auto _ : state) {
    OpenCvPlanck(ramp.data(), table.data(), 65536);
    benchmark::ClobberMemory();
  }
  state.SetLabel("cv Planck on a ramp");
}

#define QOR_ARGS ->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMicrosecond)->UseRealTime()

BENCHMARK(BM_PlanckBand) QOR_ARGS;
BENCHMARK(BM_PlanckSinglePass) QOR_ARGS;
BENCHMARK(BM_OpenCvPlanckMultiPass) QOR_ARGS;
BENCHMARK(BM_Memcpy) QOR_ARGS;
BENCHMARK_TEMPLATE(BM_UserPoly, 3) QOR_ARGS;
BENCHMARK_TEMPLATE(BM_PolySinglePass, 3) QOR_ARGS;
BENCHMARK_TEMPLATE(BM_OpenCvPolyMultiPass, 3) QOR_ARGS;
BENCHMARK_TEMPLATE(BM_UserPoly, 6) QOR_ARGS;
BENCHMARK_TEMPLATE(BM_PolySinglePass, 6) QOR_ARGS;
BENCHMARK_TEMPLATE(BM_OpenCvPolyMultiPass, 6) QOR_ARGS;
BENCHMARK(BM_CountsRanged) QOR_ARGS;
BENCHMARK(BM_CountsOneRange) QOR_ARGS;
BENCHMARK(BM_UpperBoundPerPixel) QOR_ARGS;
BENCHMARK_TEMPLATE(BM_TableBuild, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_TableBuild, false)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenCvTableBuild)->Unit(benchmark::kMicrosecond);

} // namespace
