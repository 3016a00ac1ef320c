// Pixel kernels beside their peers, on the same arrays and one thread:
// - conversions: OpenCV's convertTo for the same element types;
// - minimum/maximum: a plain packed loop (AVX2, the level our kernels pick at
//   run time on such a machine) that finds the two extremes only, the fair
//   peer; OpenCV's minMaxIdx, which also finds their positions, is kept and
//   named "with positions";
// - Kelvin to Celsius: our kernel computes in double precision and rounds
//   once to float. A plain packed loop doing exactly that is the
//   same-arithmetic peer (and must give the very same bits); OpenCV's
//   convertTo computes in single precision, named "single precision";
// - memcpy of the same memory traffic (a pass that reads R bytes and writes
//   W bytes is set against a memcpy of (R + W) / 2 bytes, which also reads
//   and writes R + W bytes in all).
//
// Sizes: a 640x512 frame and a 4096x4096 array. Ratios are read from the
// times: kernel / peer and kernel / memcpy for the same pair and size. The
// random source values are made once, before any timing.

#include "core/pixels/ElementConvert.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"
#include "core/pixels/TempConvert.h"

#include <benchmark/benchmark.h>
#include <immintrin.h>
#include <opencv2/core.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using qor::EElementType;

struct SSize
{
  int width;
  int height;
  size_t Count() const { return size_t(width) * size_t(height); }
};

constexpr SSize kSizes[] = {{640, 512}, {4096, 4096}};

struct SFree
{
  void operator()(void* p) const { std::free(p); }
};

// The arrays, made once per size and element type and shared by all
// benchmarks; sources hold values typical of their type, destinations are
// touched once so that no benchmark pays for the first page faults.
class CArrays
{
public:
  static CArrays& Get()
  {
    static CArrays arrays;
    return arrays;
  }

  template <class T>
  T* Source(int sizeIndex)
  {
    return static_cast<T*>(Array(sizeIndex, qor::kElementTypeOf<T>, true));
  }

  template <class T>
  T* Destination(int sizeIndex)
  {
    return static_cast<T*>(Array(sizeIndex, qor::kElementTypeOf<T>, false));
  }

  // Two byte blocks for memcpy.
  unsigned char* Bytes(int sizeIndex, bool second, size_t bytes)
  {
    auto& block = m_bytes[{sizeIndex, second}];
    if (block.size < bytes) {
      block.data.reset(static_cast<unsigned char*>(std::aligned_alloc(64, Round(bytes))));
      std::memset(block.data.get(), second ? 1 : 2, bytes);
      block.size = bytes;
    }
    return block.data.get();
  }

private:
  struct SBlock
  {
    std::unique_ptr<unsigned char, SFree> data;
    size_t size = 0;
  };

  static size_t Round(size_t bytes) { return (bytes + 63) / 64 * 64; }

  void* Array(int sizeIndex, EElementType type, bool source)
  {
    auto& block = m_arrays[{sizeIndex, int(type) * 2 + (source ? 1 : 0)}];
    if (!block.data) {
      const size_t count = kSizes[sizeIndex].Count();
      const size_t bytes = count * size_t(qor::GetElementSize(type));
      block.data.reset(static_cast<unsigned char*>(std::aligned_alloc(64, Round(bytes))));
      block.size = bytes;
      std::memset(block.data.get(), 0, bytes);
      if (source)
        Fill(block.data.get(), type, count);
    }
    return block.data.get();
  }

  static void Fill(void* data, EElementType type, size_t count)
  {
    std::mt19937 rng(42);
    switch (type) {
    case EElementType::UInt16: {
      // 14-bit detector counts.
      auto* p = static_cast<uint16_t*>(data);
      std::uniform_int_distribution<int> d(1000, 16383);
      for (size_t i = 0; i < count; ++i)
        p[i] = uint16_t(d(rng));
      break;
    }
    case EElementType::Int16: {
      auto* p = static_cast<int16_t*>(data);
      std::uniform_int_distribution<int> d(-32768, 32767);
      for (size_t i = 0; i < count; ++i)
        p[i] = int16_t(d(rng));
      break;
    }
    case EElementType::Flt32: {
      // Temperatures in kelvin.
      auto* p = static_cast<float*>(data);
      std::uniform_real_distribution<float> d(250.0f, 400.0f);
      for (size_t i = 0; i < count; ++i)
        p[i] = d(rng);
      break;
    }
    case EElementType::Flt64: {
      auto* p = static_cast<double*>(data);
      std::uniform_real_distribution<double> d(-1000.0, 1000.0);
      for (size_t i = 0; i < count; ++i)
        p[i] = d(rng);
      break;
    }
    default:
      break;
    }
  }

  std::map<std::pair<int, int>, SBlock> m_arrays;
  std::map<std::pair<int, bool>, SBlock> m_bytes;
};

template <class T>
constexpr int kCvDepth = std::is_same_v<T, uint16_t>  ? CV_16U
                         : std::is_same_v<T, int16_t> ? CV_16S
                         : std::is_same_v<T, float>   ? CV_32F
                                                      : CV_64F;

// The label names the size and, where the peer does other work or other
// arithmetic, how.
void SetCounters(benchmark::State& state, size_t bytesMoved, const char* note = nullptr)
{
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytesMoved));
  std::string label =
      std::to_string(kSizes[state.range(0)].width) + "x" + std::to_string(kSizes[state.range(0)].height);
  if (note != nullptr)
    label += std::string(", ") + note;
  state.SetLabel(label);
}

// The plain packed peers are written for AVX2: without it they are skipped.
bool SkipWithoutAvx2(benchmark::State& state)
{
  if (__builtin_cpu_supports("avx2") != 0)
    return false;
  state.SkipWithError("needs AVX2");
  return true;
}

// ---- Plain packed peers (AVX2), without the kernels' run-time dispatch and
// without their rules for NaN and signed zeros, which the data never meet.

// A packed min/max reduction written the plain way (GCC vectors of 32 bytes,
// the AVX2 width):
// four independent pairs of accumulators, since one pair would wait on the
// latency of each comparison, then the lanes, then the elements after the last
// full block.
template <class T>
__attribute__((target("avx2"))) void PlainMinMax(const T* v, size_t n, T& mn, T& mx)
{
  constexpr size_t kLanes = 32 / sizeof(T);
  using V = qor::simd::TVec<T, kLanes>;
  V first;
  for (size_t j = 0; j < kLanes; ++j)
    first[j] = v[0];
  V lo0 = first, lo1 = first, lo2 = first, lo3 = first;
  V hi0 = first, hi1 = first, hi2 = first, hi3 = first;
  size_t i = 0;
  for (; i + 4 * kLanes <= n; i += 4 * kLanes) {
    V x0, x1, x2, x3;
    std::memcpy(&x0, v + i, sizeof(V));
    std::memcpy(&x1, v + i + kLanes, sizeof(V));
    std::memcpy(&x2, v + i + 2 * kLanes, sizeof(V));
    std::memcpy(&x3, v + i + 3 * kLanes, sizeof(V));
    lo0 = x0 < lo0 ? x0 : lo0;
    lo1 = x1 < lo1 ? x1 : lo1;
    lo2 = x2 < lo2 ? x2 : lo2;
    lo3 = x3 < lo3 ? x3 : lo3;
    hi0 = x0 > hi0 ? x0 : hi0;
    hi1 = x1 > hi1 ? x1 : hi1;
    hi2 = x2 > hi2 ? x2 : hi2;
    hi3 = x3 > hi3 ? x3 : hi3;
  }
  const V lo[4] = {lo0, lo1, lo2, lo3};
  const V hi[4] = {hi0, hi1, hi2, hi3};
  T lanesLo[4 * kLanes], lanesHi[4 * kLanes];
  std::memcpy(lanesLo, lo, sizeof(lanesLo));
  std::memcpy(lanesHi, hi, sizeof(lanesHi));
  mn = *std::min_element(lanesLo, lanesLo + 4 * kLanes);
  mx = *std::max_element(lanesHi, lanesHi + 4 * kLanes);
  for (; i < n; ++i) {
    mn = std::min(mn, v[i]);
    mx = std::max(mx, v[i]);
  }
}

// Kelvin to Celsius as our kernel computes it: each float widened to double
// (exact), 273.15 subtracted in double, the result rounded once to float.
__attribute__((target("avx2"))) void PlainKelvinToCelsius(float* dst, const float* src, size_t n)
{
  const __m256d offset = _mm256_set1_pd(273.15);
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256d a = _mm256_cvtps_pd(_mm_loadu_ps(src + i));
    const __m256d b = _mm256_cvtps_pd(_mm_loadu_ps(src + i + 4));
    _mm_storeu_ps(dst + i, _mm256_cvtpd_ps(_mm256_sub_pd(a, offset)));
    _mm_storeu_ps(dst + i + 4, _mm256_cvtpd_ps(_mm256_sub_pd(b, offset)));
  }
  for (; i < n; ++i)
    dst[i] = static_cast<float>(static_cast<double>(src[i]) - 273.15);
}

// ConvertFrom for the pair (D <- S).
template <class D, class S>
void BM_ConvertFrom(benchmark::State& state)
{
  const int size = int(state.range(0));
  const uint32_t count = uint32_t(kSizes[size].Count());
  const qor::TypedPointer src{CArrays::Get().Source<S>(size), qor::kElementTypeOf<S>};
  const qor::TypedPointer dst{CArrays::Get().Destination<D>(size), qor::kElementTypeOf<D>};
  for (auto _ : state) {
    dst.ConvertFrom(src, count);
    benchmark::ClobberMemory();
  }
  SetCounters(state, count * (sizeof(S) + sizeof(D)));
}

// cv::Mat::convertTo for the same pair on the same arrays.
template <class D, class S>
void BM_OpenCvConvertTo(benchmark::State& state)
{
  cv::setNumThreads(0);
  const int size = int(state.range(0));
  const SSize s = kSizes[size];
  const cv::Mat src(s.height, s.width, kCvDepth<S>, CArrays::Get().Source<S>(size));
  cv::Mat dst(s.height, s.width, kCvDepth<D>, CArrays::Get().Destination<D>(size));
  for (auto _ : state) {
    src.convertTo(dst, kCvDepth<D>);
    benchmark::ClobberMemory();
  }
  SetCounters(state, s.Count() * (sizeof(S) + sizeof(D)));
}

// memcpy moving as many bytes as the pair reads plus writes.
template <class D, class S>
void BM_Memcpy(benchmark::State& state)
{
  const int size = int(state.range(0));
  const size_t bytes = kSizes[size].Count() * (sizeof(S) + sizeof(D)) / 2;
  unsigned char* from = CArrays::Get().Bytes(size, false, bytes);
  unsigned char* to = CArrays::Get().Bytes(size, true, bytes);
  for (auto _ : state) {
    std::memcpy(to, from, bytes);
    benchmark::ClobberMemory();
  }
  SetCounters(state, 2 * bytes);
}

template <class S>
void BM_GetMinMax(benchmark::State& state)
{
  const int size = int(state.range(0));
  const uint64_t count = kSizes[size].Count();
  const qor::TypedPointer src{CArrays::Get().Source<S>(size), qor::kElementTypeOf<S>};
  double mn = 0, mx = 0;
  for (auto _ : state) {
    src.GetMinMax(count, &mn, &mx);
    benchmark::DoNotOptimize(mn);
    benchmark::DoNotOptimize(mx);
  }
  SetCounters(state, count * sizeof(S));
}

// The fair peer: the two extremes and nothing else, converted to double at the
// end as GetMinMax gives them.
template <class S>
void BM_PlainPackedMinMax(benchmark::State& state)
{
  if (SkipWithoutAvx2(state))
    return;
  const int size = int(state.range(0));
  const uint64_t count = kSizes[size].Count();
  const S* values = CArrays::Get().Source<S>(size);
  double ourMin = 0, ourMax = 0;
  qor::TypedPointer{const_cast<S*>(values), qor::kElementTypeOf<S>}.GetMinMax(count, &ourMin, &ourMax);
  S mn{}, mx{};
  PlainMinMax(values, count, mn, mx);
  if (double(mn) != ourMin || double(mx) != ourMax) {
    state.SkipWithError("differs from GetMinMax");
    return;
  }
  for (auto _ : state) {
    PlainMinMax(values, count, mn, mx);
    double dmn = mn, dmx = mx;
    benchmark::DoNotOptimize(dmn);
    benchmark::DoNotOptimize(dmx);
  }
  SetCounters(state, count * sizeof(S));
}

// minMaxIdx also finds where the extremes are: more work than GetMinMax.
template <class S>
void BM_OpenCvMinMaxIdx(benchmark::State& state)
{
  cv::setNumThreads(0);
  const int size = int(state.range(0));
  const SSize s = kSizes[size];
  const cv::Mat src(s.height, s.width, kCvDepth<S>, CArrays::Get().Source<S>(size));
  double mn = 0, mx = 0;
  int minAt[2] = {0, 0}, maxAt[2] = {0, 0};
  for (auto _ : state) {
    cv::minMaxIdx(src, &mn, &mx, minAt, maxAt);
    benchmark::DoNotOptimize(mn);
    benchmark::DoNotOptimize(mx);
    benchmark::DoNotOptimize(minAt);
    benchmark::DoNotOptimize(maxAt);
  }
  SetCounters(state, s.Count() * sizeof(S), "with positions");
}

template <class S>
void BM_MemcpyRead(benchmark::State& state)
{
  // A scan reads R bytes; memcpy of R / 2 bytes moves as much.
  const int size = int(state.range(0));
  const size_t bytes = kSizes[size].Count() * sizeof(S) / 2;
  unsigned char* from = CArrays::Get().Bytes(size, false, bytes);
  unsigned char* to = CArrays::Get().Bytes(size, true, bytes);
  for (auto _ : state) {
    std::memcpy(to, from, bytes);
    benchmark::ClobberMemory();
  }
  SetCounters(state, 2 * bytes);
}

void BM_ConvertTempType_KelvinToCelsius(benchmark::State& state)
{
  const int size = int(state.range(0));
  const uint32_t count = uint32_t(kSizes[size].Count());
  const qor::TypedPointer src{CArrays::Get().Source<float>(size), EElementType::Flt32};
  const qor::TypedPointer dst{CArrays::Get().Destination<float>(size), EElementType::Flt32};
  for (auto _ : state) {
    dst.ConvertTempType(src, count, qor::ETempType::Kelvin, qor::ETempType::Celsius);
    benchmark::ClobberMemory();
  }
  SetCounters(state, count * 8, "double precision");
}

// The same arithmetic as ConvertTempType: double precision, one rounding.
void BM_PlainPackedKelvinToCelsius(benchmark::State& state)
{
  if (SkipWithoutAvx2(state))
    return;
  const int size = int(state.range(0));
  const size_t count = kSizes[size].Count();
  const float* src = CArrays::Get().Source<float>(size);
  float* dst = CArrays::Get().Destination<float>(size);
  std::vector<float> ours(count);
  qor::TypedPointer{ours.data(), EElementType::Flt32}.ConvertTempType(
      qor::TypedPointer{const_cast<float*>(src), EElementType::Flt32}, uint32_t(count), qor::ETempType::Kelvin,
      qor::ETempType::Celsius);
  PlainKelvinToCelsius(dst, src, count);
  if (std::memcmp(ours.data(), dst, count * sizeof(float)) != 0) {
    state.SkipWithError("differs from ConvertTempType");
    return;
  }
  for (auto _ : state) {
    PlainKelvinToCelsius(dst, src, count);
    benchmark::ClobberMemory();
  }
  SetCounters(state, count * 8, "double precision");
}

// convertTo computes v * 1 + (-273.15) in single precision: cheaper
// arithmetic, and results that may differ from ours in the last bit.
void BM_OpenCvConvertTo_KelvinToCelsius(benchmark::State& state)
{
  cv::setNumThreads(0);
  const int size = int(state.range(0));
  const SSize s = kSizes[size];
  const cv::Mat src(s.height, s.width, CV_32F, CArrays::Get().Source<float>(size));
  cv::Mat dst(s.height, s.width, CV_32F, CArrays::Get().Destination<float>(size));
  for (auto _ : state) {
    src.convertTo(dst, CV_32F, 1.0, -273.15);
    benchmark::ClobberMemory();
  }
  SetCounters(state, s.Count() * 8, "single precision");
}

#define QOR_SIZES ->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)

#define QOR_CONVERT_PAIR(D, S)                                                                                         \
  BENCHMARK_TEMPLATE(BM_ConvertFrom, D, S) QOR_SIZES;                                                                  \
  BENCHMARK_TEMPLATE(BM_OpenCvConvertTo, D, S) QOR_SIZES;                                                              \
  BENCHMARK_TEMPLATE(BM_Memcpy, D, S) QOR_SIZES;

QOR_CONVERT_PAIR(float, uint16_t)
QOR_CONVERT_PAIR(float, int16_t)
QOR_CONVERT_PAIR(uint16_t, float)
QOR_CONVERT_PAIR(float, double)

#define QOR_MINMAX_TYPE(S)                                                                                             \
  BENCHMARK_TEMPLATE(BM_GetMinMax, S) QOR_SIZES;                                                                       \
  BENCHMARK_TEMPLATE(BM_PlainPackedMinMax, S) QOR_SIZES;                                                               \
  BENCHMARK_TEMPLATE(BM_OpenCvMinMaxIdx, S) QOR_SIZES;                                                                 \
  BENCHMARK_TEMPLATE(BM_MemcpyRead, S) QOR_SIZES;

QOR_MINMAX_TYPE(uint16_t)
QOR_MINMAX_TYPE(float)

BENCHMARK(BM_ConvertTempType_KelvinToCelsius) QOR_SIZES;
BENCHMARK(BM_PlainPackedKelvinToCelsius) QOR_SIZES;
BENCHMARK(BM_OpenCvConvertTo_KelvinToCelsius) QOR_SIZES;
BENCHMARK_TEMPLATE(BM_Memcpy, float, float) QOR_SIZES;

} // namespace
