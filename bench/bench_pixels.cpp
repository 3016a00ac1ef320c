// Pixel kernels beside their peers: OpenCV's convertTo and minMaxIdx for the
// same element types, and memcpy of the same memory traffic (a conversion
// that reads R bytes and writes W bytes is set against a memcpy of
// (R + W) / 2 bytes, which also reads and writes R + W bytes in all).
//
// Every benchmark of one size runs on the same arrays, on one thread. Sizes:
// a 640x512 frame and a 4096x4096 array. Ratios are read from the times:
//   kernel / OpenCV and kernel / memcpy for the same pair and size.

#include "core/pixels/ElementConvert.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/TempConvert.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>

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

void SetCounters(benchmark::State& state, size_t bytesMoved)
{
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytesMoved));
  state.SetLabel(std::to_string(kSizes[state.range(0)].width) + "x" + std::to_string(kSizes[state.range(0)].height));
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

template <class S>
void BM_OpenCvMinMaxIdx(benchmark::State& state)
{
  cv::setNumThreads(0);
  const int size = int(state.range(0));
  const SSize s = kSizes[size];
  const cv::Mat src(s.height, s.width, kCvDepth<S>, CArrays::Get().Source<S>(size));
  double mn = 0, mx = 0;
  for (auto _ : state) {
    cv::minMaxIdx(src, &mn, &mx);
    benchmark::DoNotOptimize(mn);
    benchmark::DoNotOptimize(mx);
  }
  SetCounters(state, s.Count() * sizeof(S));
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
  SetCounters(state, count * 8);
}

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
  SetCounters(state, s.Count() * 8);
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

BENCHMARK_TEMPLATE(BM_GetMinMax, uint16_t) QOR_SIZES;
BENCHMARK_TEMPLATE(BM_OpenCvMinMaxIdx, uint16_t) QOR_SIZES;
BENCHMARK_TEMPLATE(BM_MemcpyRead, uint16_t) QOR_SIZES;
BENCHMARK_TEMPLATE(BM_GetMinMax, float) QOR_SIZES;
BENCHMARK_TEMPLATE(BM_OpenCvMinMaxIdx, float) QOR_SIZES;
BENCHMARK_TEMPLATE(BM_MemcpyRead, float) QOR_SIZES;

BENCHMARK(BM_ConvertTempType_KelvinToCelsius) QOR_SIZES;
BENCHMARK(BM_OpenCvConvertTo_KelvinToCelsius) QOR_SIZES;
BENCHMARK_TEMPLATE(BM_Memcpy, float, float) QOR_SIZES;

} // namespace
