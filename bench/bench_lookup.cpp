// Lookup-table conversion, temperature-scale and colour-channel kernels
// beside their peers, on the same arrays:
//
// - member 38 (uint16 counts to Flt32 with flags, family A) beside a plain
//   gather loop doing the same two lookups without the clamp, and memcpy of
//   the same memory traffic (reads R and writes W bytes: memcpy of
//   (R + W) / 2 bytes);
// - member 38 into a destination that other cores last read and wrote (as
//   the worker's split passes leave a frame's buffers), beside its element
//   loop without the asks for the lines ahead of the stores and memcpy of
//   the same traffic, on one thread and over tbb in 16 K-pixel chunks;
// - member 18 (uint8 to Flt32, no flags) beside cv::LUT with a 256-entry
//   Flt32 table;
// - family C over a frame of one range beside family A;
// - families B and D over pixel lists of 10^2 to 10^5 entries beside a plain
//   gather loop through the list;
// - temperature-scale changes beside cv::Mat::convertTo(alpha, beta);
// - the mean of an RGB frame beside cv::transform with (1/3, 1/3, 1/3).
//
// Frames: 640x512 and 4096x4096. Each runs on one thread and, as ".../tbb",
// with tbb::parallel_for over chunks of 64 K pixels (the peers in the same
// chunks).

#include "core/convert/ConverterFactory.h"
#include "core/kernels/lookup/LookupBody.h"
#include "core/kernels/lookup/LookupKernels.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/TempConvert.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <opencv2/core.hpp>
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace qor;
using namespace qor::reduce;

struct SSize
{
  int width;
  int height;
  size_t Count() const { return size_t(width) * size_t(height); }
};

constexpr SSize kSizes[] = {{640, 512}, {4096, 4096}};
constexpr size_t kChunk = 65536;

struct SFree
{
  void operator()(void* p) const { std::free(p); }
};

template <class T>
using TArray = std::unique_ptr<T[], SFree>;

template <class T>
TArray<T> Allocate(size_t count)
{
  const size_t bytes = (count * sizeof(T) + 63) / 64 * 64;
  TArray<T> array(static_cast<T*>(std::aligned_alloc(64, bytes)));
  std::memset(static_cast<void*>(array.get()), 0, bytes);
  return array;
}

// The data of one frame size, made once and shared by all benchmarks.
struct SFrameData
{
  TArray<uint16_t> counts;    // 14-bit detector counts
  TArray<uint16_t> slope;     // counts as the playback benchmark's recordings hold them
  TArray<uint8_t> bytes;      // 8-bit counts
  TArray<float> temperatures; // kelvin
  TArray<uint8_t> rgb;        // RGB24
  TArray<uint8_t> ranges;     // all 0
  TArray<float> dst;
  TArray<uint8_t> flags;
  TArray<unsigned char> copyFrom;
  TArray<unsigned char> copyTo;
};

struct STables
{
  std::vector<float> values = std::vector<float>(kLookupTableEntries);
  std::vector<uint8_t> flags = std::vector<uint8_t>(kLookupTableEntries);
  std::vector<float> values256 = std::vector<float>(256);
  SRangeLuts luts;

  STables()
  {
    for (size_t k = 0; k < kLookupTableEntries; ++k) {
      values[k] = 200.0f + float(k) * 0.01f;
      flags[k] = k < 1000 ? 2 : (k > 15000 ? 4 : 0);
    }
    for (size_t k = 0; k < 256; ++k)
      values256[k] = float(k) * 0.5f;
    luts.Set(0, values.data(), flags.data());
  }
};

const STables& Tables()
{
  static const STables tables;
  return tables;
}

SFrameData& Frame(int sizeIndex)
{
  static std::map<int, SFrameData> frames;
  SFrameData& frame = frames[sizeIndex];
  if (!frame.counts) {
    const size_t count = kSizes[sizeIndex].Count();
    frame.counts = Allocate<uint16_t>(count);
    frame.slope = Allocate<uint16_t>(count);
    frame.bytes = Allocate<uint8_t>(count);
    frame.temperatures = Allocate<float>(count);
    frame.rgb = Allocate<uint8_t>(count * 3);
    frame.ranges = Allocate<uint8_t>(count);
    frame.dst = Allocate<float>(count * 2);
    frame.flags = Allocate<uint8_t>(count);
    frame.copyFrom = Allocate<unsigned char>(count * 8);
    frame.copyTo = Allocate<unsigned char>(count * 8);
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> counts(1000, 16383);
    std::uniform_real_distribution<float> kelvin(250.0f, 400.0f);
    for (size_t i = 0; i < count; ++i) {
      frame.counts[i] = uint16_t(counts(rng));
      frame.bytes[i] = uint8_t(rng());
      frame.temperatures[i] = kelvin(rng);
    }
    for (size_t i = 0; i < count * 3; ++i)
      frame.rgb[i] = uint8_t(rng());
    // A slope of 1000..15000 across each row with noise of 600: the pixels
    // of a stretch of a row read a few kilobytes of the tables.
    const size_t width = size_t(kSizes[sizeIndex].width);
    std::uniform_int_distribution<int> noise(0, 600);
    for (size_t i = 0; i < count; ++i)
      frame.slope[i] = uint16_t(1000 + 14000 * (i % width) / width + size_t(noise(rng)));
  }
  return frame;
}

void SetCounters(benchmark::State& state, size_t bytesMoved)
{
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytesMoved));
  state.SetLabel(std::to_string(kSizes[state.range(0)].width) + "x" + std::to_string(kSizes[state.range(0)].height) +
                 (state.range(1) != 0 ? "/tbb" : ""));
}

// Runs body(begin, end) over [0, count): at once, or in 64 K chunks on the
// oneTBB pool.
template <class F>
void Run(benchmark::State& state, size_t count, F&& body)
{
  if (state.range(1) == 0) {
    body(size_t(0), count);
  } else {
    tbb::parallel_for(
        tbb::blocked_range<size_t>(0, count, kChunk),
        [&](const tbb::blocked_range<size_t>& r) { body(r.begin(), r.end()); }, tbb::simple_partitioner());
  }
}

// One frame benchmark: body(frame, begin, end) over the frame's pixels, at
// once or in oneTBB chunks, reading and writing bytesPerPixel in all.
template <class F>
void FrameBenchmark(benchmark::State& state, size_t bytesPerPixel, F&& body)
{
  const size_t count = kSizes[state.range(0)].Count();
  SFrameData& f = Frame(int(state.range(0)));
  for (auto _ : state) {
    Run(state, count, [&](size_t b, size_t e) { body(f, b, e); });
    benchmark::ClobberMemory();
  }
  SetCounters(state, count * bytesPerPixel);
}

// memcpy of bytesPerPixel / 2 per pixel: as many bytes read and written in
// all as a kernel that reads and writes bytesPerPixel in all.
void MemcpyPerPixel(benchmark::State& state, size_t bytesPerPixel)
{
  FrameBenchmark(state, bytesPerPixel, [&](SFrameData& f, size_t b, size_t e) {
    const size_t half = bytesPerPixel / 2;
    const size_t extra = bytesPerPixel % 2; // odd sizes: half a byte more per pixel
    const size_t from = b * half + b * extra / 2;
    const size_t to = e * half + e * extra / 2;
    std::memcpy(f.copyTo.get() + from, f.copyFrom.get() + from, to - from);
  });
}

// ---- Member 38: uint16 to Flt32 with flags ----

void BM_Member38(benchmark::State& state)
{
  const STables& t = Tables();
  FrameBenchmark(state, 7, [&](SFrameData& f, size_t b, size_t e) {
    LookupFrameKernels[38](f.counts.get() + b, f.dst.get() + b, f.flags.get() + b, int32_t(e - b), t.values.data(),
                           t.flags.data(), 0, 65535);
  });
}

// The same member on each path whatever the measured choice: the packed
// gathers and the element loop alone (packed paths switched off). The
// one-thread 4096x4096 rows call the kernel once over the whole frame, where
// a path that stalls on large outputs shows.
void BM_Member38Packed(benchmark::State& state)
{
  SetPackedGathers(EPackedGathers::Always);
  BM_Member38(state);
  SetPackedGathers(EPackedGathers::Measured);
}

void BM_Member38ElementLoop(benchmark::State& state)
{
  simd::SetLevelLimit(simd::ELevel::None);
  BM_Member38(state);
  simd::SetLevelLimit(simd::ELevel::Avx2);
}

// Member 38 into a destination other cores hold: before each timed call the
// pool's threads read and write every line of the destination (values and
// flags), as the split passes of the worker's frame leave its buffers to the
// next frame's conversion. Forms: 0 the kernel (its element loop asks for
// the lines ahead of its stores and stores eight pixels' values and flags as
// five words), 1 the element loop without the asks, 2 memcpy of the same
// traffic into the same held lines, 3 the element loop with the asks, a
// store per value and per flag (the kernel below the AVX2 level); each on
// one thread or over tbb in 16 K-pixel chunks, over random counts or the
// slope of the playback benchmark's recordings. Manual time: the call alone.
void BM_Member38HeldElsewhere(benchmark::State& state)
{
  const STables& t = Tables();
  const size_t count = kSizes[state.range(0)].Count();
  const int form = int(state.range(1));
  SFrameData& f = Frame(int(state.range(0)));
  const uint16_t* counts = state.range(3) != 0 ? f.slope.get() : f.counts.get();
  const lookup::SLimits limits = lookup::MakeLimits(0, 65535);
  const lookup::STables tables{t.values.data(), t.flags.data(), nullptr, nullptr};
  if (form == 3)
    simd::SetLevelLimit(simd::ELevel::Sse2);
  for (auto _ : state) {
    std::atomic<uint64_t> seen{0};
    tbb::parallel_for(
        tbb::blocked_range<size_t>(0, count, 4096),
        [&](const tbb::blocked_range<size_t>& r) {
          uint64_t sum = 0;
          for (size_t i = r.begin(); i < r.end(); i += 16) {
            sum += uint64_t(f.dst[i]) + f.flags[i];
            f.dst[i] = 1.0f;
            f.flags[i] = 1;
          }
          seen.fetch_add(sum, std::memory_order_relaxed);
        },
        tbb::simple_partitioner());
    benchmark::DoNotOptimize(seen.load());
    const auto start = std::chrono::steady_clock::now();
    const auto part = [&](size_t b, size_t e) {
      if (form == 0 || form == 3)
        LookupFrameKernels[38](counts + b, f.dst.get() + b, f.flags.get() + b, int32_t(e - b), t.values.data(),
                               t.flags.data(), 0, 65535);
      else if (form == 1)
        lookup::ElementLoop<uint16_t, float, false, false, true>(counts, nullptr, f.dst.get(), f.flags.get(), nullptr,
                                                                 b, e, tables, limits);
      else {
        std::memcpy(f.dst.get() + b, f.copyFrom.get() + b * 4, (e - b) * 2);
        std::memcpy(f.flags.get() + b, f.copyFrom.get() + b * 4 + (e - b) * 2, (e - b) * 3 / 2 - (e - b));
      }
    };
    if (state.range(2) == 0)
      part(0, count);
    else
      tbb::parallel_for(
          tbb::blocked_range<size_t>(0, count, 16384),
          [&](const tbb::blocked_range<size_t>& r) { part(r.begin(), r.end()); }, tbb::simple_partitioner());
    benchmark::ClobberMemory();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  simd::SetLevelLimit(simd::ELevel::Avx2);
  SetCounters(state, count * 7);
  static const char* const kForms[] = {", kernel", ", element loop without asks", ", memcpy of 3.5 bytes a pixel",
                                       ", element loop with asks"};
  state.SetLabel(std::to_string(kSizes[state.range(0)].width) + "x" + std::to_string(kSizes[state.range(0)].height) +
                 kForms[form] + ", destination held by other cores" +
                 (state.range(2) != 0 ? ", tbb in 16 K pixels" : ", one thread") +
                 (state.range(3) != 0 ? ", slope" : ", random counts"));
}

// The same two lookups per pixel without clamping or rounding.
void BM_PlainGatherWithFlags(benchmark::State& state)
{
  const STables& t = Tables();
  FrameBenchmark(state, 7, [&](SFrameData& f, size_t b, size_t e) {
    const uint16_t* __restrict src = f.counts.get();
    float* __restrict dst = f.dst.get();
    uint8_t* __restrict flags = f.flags.get();
    const float* __restrict values = t.values.data();
    const uint8_t* __restrict flagTable = t.flags.data();
    for (size_t i = b; i < e; ++i) {
      dst[i] = values[src[i]];
      flags[i] = flagTable[src[i]];
    }
  });
}

// The value lookup alone.
void BM_PlainGather(benchmark::State& state)
{
  const STables& t = Tables();
  FrameBenchmark(state, 6, [&](SFrameData& f, size_t b, size_t e) {
    const uint16_t* __restrict src = f.counts.get();
    float* __restrict dst = f.dst.get();
    const float* __restrict values = t.values.data();
    for (size_t i = b; i < e; ++i)
      dst[i] = values[src[i]];
  });
}

void BM_Memcpy7(benchmark::State& state)
{
  MemcpyPerPixel(state, 7);
}

// ---- Family C over one range ----

void BM_RangedMember38OneRange(benchmark::State& state)
{
  const STables& t = Tables();
  FrameBenchmark(state, 8, [&](SFrameData& f, size_t b, size_t e) {
    LookupFrameRangedKernels[38](f.counts.get() + b, f.ranges.get() + b, f.dst.get() + b, f.flags.get() + b,
                                 int32_t(e - b), t.luts.values, t.luts.flags, 0, 65535);
  });
}

// ---- Member 18 beside cv::LUT ----

void BM_Member18(benchmark::State& state)
{
  const STables& t = Tables();
  FrameBenchmark(state, 5, [&](SFrameData& f, size_t b, size_t e) {
    LookupFrameKernels[18](f.bytes.get() + b, f.dst.get() + b, nullptr, int32_t(e - b), t.values256.data(), nullptr, 0,
                           255);
  });
}

void BM_OpenCvLut(benchmark::State& state)
{
  cv::setNumThreads(0);
  const cv::Mat lut(1, 256, CV_32F, const_cast<float*>(Tables().values256.data()));
  FrameBenchmark(state, 5, [&](SFrameData& f, size_t b, size_t e) {
    const cv::Mat src(1, int(e - b), CV_8U, f.bytes.get() + b);
    cv::Mat dst(1, int(e - b), CV_32F, f.dst.get() + b);
    cv::LUT(src, lut, dst);
  });
}

// ---- Families B and D over pixel lists (range(0): list length) ----

const std::vector<uint32_t>& PixelList(size_t length)
{
  static std::map<size_t, std::vector<uint32_t>> lists;
  std::vector<uint32_t>& list = lists[length];
  if (list.empty()) {
    // The pixels of a square region of a 640x512 frame, row by row.
    const size_t side = size_t(std::sqrt(double(length))) + 1;
    for (size_t y = 0; list.size() < length; ++y)
      for (size_t x = 0; x < side && list.size() < length; ++x)
        list.push_back(uint32_t((y + 10) * 640 + x + 10));
  }
  return list;
}

// One pixel-list benchmark: body(frame, list) on the 640x512 frame.
template <class F>
void ListBenchmark(benchmark::State& state, F&& body)
{
  const std::vector<uint32_t>& list = PixelList(size_t(state.range(0)));
  SFrameData& f = Frame(0);
  for (auto _ : state) {
    body(f, list);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
  state.SetLabel(std::to_string(state.range(0)) + " pixels");
}

void BM_PixelsB(benchmark::State& state)
{
  const STables& t = Tables();
  ListBenchmark(state, [&](SFrameData& f, const std::vector<uint32_t>& list) {
    LookupPixelsKernels[38](f.counts.get(), f.dst.get(), f.flags.get(), list.data(), int32_t(list.size()),
                            t.values.data(), t.flags.data(), 0, 65535);
  });
}

void BM_PixelsD(benchmark::State& state)
{
  const STables& t = Tables();
  ListBenchmark(state, [&](SFrameData& f, const std::vector<uint32_t>& list) {
    LookupPixelsRangedKernels[38](f.counts.get(), f.ranges.get(), f.dst.get(), f.flags.get(), list.data(),
                                  int32_t(list.size()), t.luts.values, t.luts.flags, 0, 65535);
  });
}

void BM_PlainListGather(benchmark::State& state)
{
  const STables& t = Tables();
  ListBenchmark(state, [&](SFrameData& f, const std::vector<uint32_t>& list) {
    const uint16_t* __restrict src = f.counts.get();
    float* __restrict dst = f.dst.get();
    uint8_t* __restrict flags = f.flags.get();
    const float* __restrict values = t.values.data();
    const uint8_t* __restrict flagTable = t.flags.data();
    for (size_t k = 0; k < list.size(); ++k) {
      const uint16_t c = src[list[k]];
      dst[k] = values[c];
      flags[k] = flagTable[c];
    }
  });
}

// ---- Temperature scales ----

void BM_ConvertTemperatureInPlace(benchmark::State& state)
{
  std::memcpy(Frame(int(state.range(0))).dst.get(), Frame(int(state.range(0))).temperatures.get(),
              kSizes[state.range(0)].Count() * sizeof(float));
  // There and back again keeps the values in range.
  FrameBenchmark(state, 16, [&](SFrameData& f, size_t b, size_t e) {
    ConvertTemperature(f.dst.get() + b, uint32_t(e - b), ETempType::Kelvin, ETempType::Celsius);
    ConvertTemperature(f.dst.get() + b, uint32_t(e - b), ETempType::Celsius, ETempType::Kelvin);
  });
}

void BM_OpenCvConvertToInPlace(benchmark::State& state)
{
  cv::setNumThreads(0);
  std::memcpy(Frame(int(state.range(0))).dst.get(), Frame(int(state.range(0))).temperatures.get(),
              kSizes[state.range(0)].Count() * sizeof(float));
  FrameBenchmark(state, 16, [&](SFrameData& f, size_t b, size_t e) {
    cv::Mat m(1, int(e - b), CV_32F, f.dst.get() + b);
    m.convertTo(m, CV_32F, 1.0, -273.15);
    m.convertTo(m, CV_32F, 1.0, 273.15);
  });
}

// A converter made and bound as the frame pipeline does it.
std::shared_ptr<IConverter> MakeConverter(EUnit source, ETempType sourceScale, EUnit target, ETempType targetScale)
{
  CReduceObjectSet set;
  const auto info = GetSourceInfo(set, true);
  info->unit = source;
  info->tempType = sourceScale;
  std::shared_ptr<IConverter> converter = CConverterFactory::GetInstance().CreateForUnit(&set, target);
  if (!converter || !converter->Init(source, sourceScale, &set, target, targetScale))
    std::abort();
  return converter;
}

std::shared_ptr<IConverter> KelvinToFahrenheit()
{
  return MakeConverter(UnitTemperatureFactory, ETempType::Kelvin, UnitTemperatureFactory, ETempType::Fahrenheit);
}

void BM_TemperatureConvertFrame(benchmark::State& state)
{
  const auto converter = KelvinToFahrenheit();
  FrameBenchmark(state, 9, [&](SFrameData& f, size_t b, size_t e) {
    converter->ConvertFrame({f.temperatures.get() + b, EElementType::Flt32}, {f.dst.get() + b, EElementType::Flt32},
                            f.flags.get() + b, uint32_t(e - b));
  });
}

void BM_OpenCvConvertToKelvinToFahrenheit(benchmark::State& state)
{
  cv::setNumThreads(0);
  FrameBenchmark(state, 9, [&](SFrameData& f, size_t b, size_t e) {
    const cv::Mat src(1, int(e - b), CV_32F, f.temperatures.get() + b);
    cv::Mat dst(1, int(e - b), CV_32F, f.dst.get() + b);
    src.convertTo(dst, CV_32F, 1.8, -459.67);
    std::memset(f.flags.get() + b, 0, e - b);
  });
}

void BM_Memcpy9(benchmark::State& state)
{
  MemcpyPerPixel(state, 9);
}

void BM_TemperatureConvertPixels(benchmark::State& state)
{
  const auto converter = KelvinToFahrenheit();
  ListBenchmark(state, [&](SFrameData& f, const std::vector<uint32_t>& list) {
    converter->ConvertPixels({f.temperatures.get(), EElementType::Flt32}, list.data(), uint32_t(list.size()),
                             {f.dst.get(), EElementType::Flt32}, f.flags.get());
  });
}

void BM_PlainListTemperature(benchmark::State& state)
{
  ListBenchmark(state, [&](SFrameData& f, const std::vector<uint32_t>& list) {
    const float* __restrict src = f.temperatures.get();
    float* __restrict dst = f.dst.get();
    for (size_t k = 0; k < list.size(); ++k)
      dst[k] = float(double(src[list[k]]) * 1.8 - 459.67);
    std::memset(f.flags.get(), 0, list.size());
  });
}

// ---- RGB mean ----

void BM_RgbAverage(benchmark::State& state)
{
  const auto converter = MakeConverter(UnitRgb24, ETempType::Error, UnitRgbAverage, ETempType::Error);
  FrameBenchmark(state, 8, [&](SFrameData& f, size_t b, size_t e) {
    converter->ConvertFrame({f.rgb.get() + 3 * b, EElementType::RGB24}, {f.dst.get() + b, EElementType::Flt32},
                            f.flags.get() + b, uint32_t(e - b));
  });
}

void BM_OpenCvTransformMean(benchmark::State& state)
{
  cv::setNumThreads(0);
  const cv::Matx13f mean(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f);
  FrameBenchmark(state, 8, [&](SFrameData& f, size_t b, size_t e) {
    const cv::Mat src(1, int(e - b), CV_8UC3, f.rgb.get() + 3 * b);
    cv::Mat dst(1, int(e - b), CV_32F, f.dst.get() + b);
    cv::transform(src, dst, mean);
    std::memset(f.flags.get() + b, 0, e - b);
  });
}

void BM_Memcpy8(benchmark::State& state)
{
  MemcpyPerPixel(state, 8);
}

#define QOR_FRAMES ->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond)->UseRealTime()
#define QOR_LISTS ->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kNanosecond)

BENCHMARK(BM_Member38) QOR_FRAMES;
BENCHMARK(BM_Member38Packed) QOR_FRAMES;
BENCHMARK(BM_Member38ElementLoop) QOR_FRAMES;
BENCHMARK(BM_Member38HeldElsewhere)->ArgsProduct({{0, 1}, {0, 1, 2, 3}, {0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_PlainGatherWithFlags) QOR_FRAMES;
BENCHMARK(BM_PlainGather) QOR_FRAMES;
BENCHMARK(BM_Memcpy7) QOR_FRAMES;
BENCHMARK(BM_RangedMember38OneRange) QOR_FRAMES;
BENCHMARK(BM_Member18) QOR_FRAMES;
BENCHMARK(BM_OpenCvLut) QOR_FRAMES;
BENCHMARK(BM_PixelsB) QOR_LISTS;
BENCHMARK(BM_PixelsD) QOR_LISTS;
BENCHMARK(BM_PlainListGather) QOR_LISTS;
BENCHMARK(BM_ConvertTemperatureInPlace) QOR_FRAMES;
BENCHMARK(BM_OpenCvConvertToInPlace) QOR_FRAMES;
BENCHMARK(BM_TemperatureConvertFrame) QOR_FRAMES;
BENCHMARK(BM_OpenCvConvertToKelvinToFahrenheit) QOR_FRAMES;
BENCHMARK(BM_Memcpy9) QOR_FRAMES;
BENCHMARK(BM_TemperatureConvertPixels) QOR_LISTS;
BENCHMARK(BM_PlainListTemperature) QOR_LISTS;
BENCHMARK(BM_RgbAverage) QOR_FRAMES;
BENCHMARK(BM_OpenCvTransformMean) QOR_FRAMES;
BENCHMARK(BM_Memcpy8) QOR_FRAMES;

} // namespace
