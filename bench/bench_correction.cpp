// The correction kernels, the multi-range merge and the typed gather beside
// their peers, on the same arrays:
//
// - uint16 to uint16 and to Flt32 with gain and offset maps and the clamp
//   0..16383 beside the multi-pass chain cv::multiply, cv::add, cv::min and
//   cv::max on the same maps (Flt32 work, then convertTo for uint16: five
//   passes), beside a plain single-pass loop with the kernel's arithmetic
//   (checked bit for bit against the kernel before it is timed), and beside
//   convertTo(alpha, beta) with a scalar gain and offset (no maps: the
//   lower bound of any map form). OpenCV rounds to nearest and saturates;
//   the kernels truncate and wrap: the data stay in range, so the work is
//   the same;
// - the bad-pixel index map alone beside cv::remap, nearest neighbour, with
//   integer (CV_16SC2) maps;
// - the plain path (no map, no clamp) beside memcpy, and into Flt32 beside
//   convertTo;
// - MergeRanges over 2 and 4 ranges (uint16, default thresholds, no maps,
//   clamp off, and with the default clamp) beside cv::compare + masked copyTo + setTo of the range index,
//   one round per candidate;
// - the typed gather of a pixel list beside a plain gather loop;
// - memcpy of the kernels' traffic: (bytes read + bytes written) / 2 per
//   pixel.
//
// Frames: 640x512 and 4096x4096, one thread, and as ".../tbb" with
// tbb::parallel_for over blocks of 16 rows (the peers in the same blocks,
// OpenCV's own threads off).

#include "bench/BenchFrames.h"
#include "core/kernels/correction/CorrectionKernel.h"
#include "core/pipeline/GatherConvert.h"
#include "core/pipeline/MergeRanges.h"
#include "core/pixels/SimdLevel.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using namespace qor;
using namespace qor::reduce;

using bench::kFrameSizes;

constexpr int kRowBlock = 16;

// The arrays of one frame size, made once and shared by every benchmark.
struct SFrame
{
  int width = 0;
  int height = 0;
  cv::Mat counts;  // CV_16U, 14-bit counts
  cv::Mat gain;    // CV_32F, 0.9 .. 1.1
  cv::Mat offset;  // CV_16S, -100 .. 100
  cv::Mat indices; // CV_32S holding uint32 source indices, 1 % bad pixels
  cv::Mat remap;   // CV_16SC2, the same map as coordinates
  cv::Mat ranges[4];
  cv::Mat out16;
  cv::Mat out32;
  cv::Mat scratch32;
  cv::Mat rangeIndex; // CV_8U
  cv::Mat mask;
  cv::Mat copyFrom;
  cv::Mat copyTo;

  size_t Count() const { return size_t(width) * size_t(height); }
};

SFrame& Frame(int sizeIndex)
{
  static std::map<int, SFrame> frames;
  SFrame& f = frames[sizeIndex];
  if (f.width != 0)
    return f;
  f.width = kFrameSizes[sizeIndex].width;
  f.height = kFrameSizes[sizeIndex].height;
  const int w = f.width;
  const int h = f.height;
  f.counts.create(h, w, CV_16U);
  f.gain.create(h, w, CV_32F);
  f.offset.create(h, w, CV_16S);
  f.indices.create(h, w, CV_32S);
  f.remap.create(h, w, CV_16SC2);
  f.out16.create(h, w, CV_16U);
  f.out32.create(h, w, CV_32F);
  f.scratch32.create(h, w, CV_32F);
  f.rangeIndex.create(h, w, CV_8U);
  f.mask.create(h, w, CV_8U);
  f.copyFrom = cv::Mat::zeros(h, w * 8, CV_8U);
  f.copyTo = cv::Mat::zeros(h, w * 8, CV_8U);
  std::mt19937 rng(26);
  std::uniform_int_distribution<int> counts(1000, 15000);
  std::uniform_real_distribution<float> gains(0.9f, 1.1f);
  std::uniform_int_distribution<int> offsets(-100, 100);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      f.counts.at<uint16_t>(y, x) = uint16_t(counts(rng));
      f.gain.at<float>(y, x) = gains(rng);
      f.offset.at<int16_t>(y, x) = int16_t(offsets(rng));
      // A bad pixel takes its left neighbour (the right one in column 0).
      const int sx = rng() % 100 == 0 ? (x == 0 ? 1 : x - 1) : x;
      f.indices.at<uint32_t>(y, x) = uint32_t(y * w + sx);
      f.remap.at<cv::Vec2s>(y, x) = cv::Vec2s(int16_t(sx), int16_t(y));
    }
  // Sub-frames of 2 and 4 ranges: each range sees the scene at half the
  // gain of the one before, so choices spread over the ranges.
  for (int r = 0; r < 4; ++r) {
    f.counts.convertTo(f.ranges[r], CV_16U, 2.0 / double(1 << r));
  }
  return f;
}

void SetCounters(benchmark::State& state, const SFrame& f, size_t bytesPerPixel)
{
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.Count() * bytesPerPixel));
  state.SetLabel(std::to_string(f.width) + "x" + std::to_string(f.height) + (state.range(1) != 0 ? "/tbb" : ""));
}

// body(y0, y1) over the rows: at once, or in blocks of rows on the oneTBB
// pool. OpenCV's own threads stay off.
template <class F>
void FrameBenchmark(benchmark::State& state, size_t bytesPerPixel, F&& body)
{
  cv::setNumThreads(0);
  SFrame& f = Frame(int(state.range(0)));
  for (auto _ : state) {
    if (state.range(1) == 0) {
      body(f, 0, f.height);
    } else {
      tbb::parallel_for(tbb::blocked_range<int>(0, f.height, kRowBlock),
                        [&](const tbb::blocked_range<int>& r) { body(f, r.begin(), r.end()); });
    }
    benchmark::ClobberMemory();
  }
  SetCounters(state, f, bytesPerPixel);
}

// Rows y0 .. y1 - 1 of a frame as one array.
template <class T>
TypedPointer Rows(cv::Mat& m, int y0)
{
  return TypedPointer{m.ptr<T>(y0), kElementTypeOf<T>};
}

int32_t Pixels(const SFrame& f, int y0, int y1)
{
  return int32_t((y1 - y0) * f.width);
}

// ---- Gain, offset and clamp ----

void BM_CorrectGainOffsetClampTo16(benchmark::State& state)
{
  FrameBenchmark(state, 10, [](SFrame& f, int y0, int y1) {
    Rows<uint16_t>(f.out16, y0)
        .ApplyCorrection(Rows<uint16_t>(f.counts, y0), Pixels(f, y0, y1), f.gain.ptr<float>(y0),
                         f.offset.ptr<int16_t>(y0), nullptr, true, 0.0, 16383.0);
  });
}

void BM_CorrectGainOffsetClampTo32F(benchmark::State& state)
{
  FrameBenchmark(state, 12, [](SFrame& f, int y0, int y1) {
    Rows<float>(f.out32, y0)
        .ApplyCorrection(Rows<uint16_t>(f.counts, y0), Pixels(f, y0, y1), f.gain.ptr<float>(y0),
                         f.offset.ptr<int16_t>(y0), nullptr, true, 0.0, 16383.0);
  });
}

// The same kernels on the element loop alone.
void BM_CorrectGainOffsetClampTo16ElementLoop(benchmark::State& state)
{
  simd::SetLevelLimit(simd::ELevel::None);
  BM_CorrectGainOffsetClampTo16(state);
  simd::SetLevelLimit(simd::ELevel::Avx2);
}

// multiply, add, min, max in Flt32 on the maps; into CV_32F or CV_16U.
void OpenCvMapChain(SFrame& f, int y0, int y1, bool toUInt16)
{
  const cv::Range rows(y0, y1);
  cv::Mat work = toUInt16 ? f.scratch32.rowRange(rows) : f.out32.rowRange(rows);
  cv::multiply(f.counts.rowRange(rows), f.gain.rowRange(rows), work, 1.0, CV_32F);
  cv::add(work, f.offset.rowRange(rows), work, cv::noArray(), CV_32F);
  cv::min(work, 16383.0, work);
  cv::max(work, 0.0, work);
  if (toUInt16) {
    cv::Mat out = f.out16.rowRange(rows);
    work.convertTo(out, CV_16U);
  }
}

void BM_OpenCvMapsTo16MultiPass(benchmark::State& state)
{
  FrameBenchmark(state, 10, [](SFrame& f, int y0, int y1) { OpenCvMapChain(f, y0, y1, true); });
}

void BM_OpenCvMapsTo32FMultiPass(benchmark::State& state)
{
  FrameBenchmark(state, 12, [](SFrame& f, int y0, int y1) { OpenCvMapChain(f, y0, y1, false); });
}

// The kernel's arithmetic in one pass, as plain scalar code: v x g and + o
// in Flt32, each rounded on its own; the clamp with the high limit first;
// uint16 by truncation through int32.
template <class TOut>
void SinglePassMaps(const uint16_t* __restrict counts, const float* __restrict gain, const int16_t* __restrict offset,
                    TOut* __restrict out, size_t n)
{
  for (size_t i = 0; i < n; ++i) {
    float e = float(counts[i]) * gain[i];
    e = e + float(offset[i]);
    e = 16383.0f < e ? 16383.0f : (e < 0.0f ? 0.0f : e);
    if constexpr (std::is_same_v<TOut, uint16_t>)
      out[i] = uint16_t(int32_t(e));
    else
      out[i] = e;
  }
}

template <class TOut>
void SinglePassMapsRows(SFrame& f, cv::Mat& out, int y0, int y1)
{
  SinglePassMaps<TOut>(f.counts.ptr<uint16_t>(y0), f.gain.ptr<float>(y0), f.offset.ptr<int16_t>(y0), out.ptr<TOut>(y0),
                       size_t(Pixels(f, y0, y1)));
}

// Whether the single-pass loop gives the kernel's bits on the whole frame.
template <class TOut>
bool SinglePassMatchesKernel(SFrame& f)
{
  const int depth = std::is_same_v<TOut, uint16_t> ? CV_16U : CV_32F;
  cv::Mat kernel(f.height, f.width, depth), loop(f.height, f.width, depth);
  TypedPointer{kernel.ptr<TOut>(0), kElementTypeOf<TOut>}.ApplyCorrection(
      Rows<uint16_t>(f.counts, 0), Pixels(f, 0, f.height), f.gain.ptr<float>(0), f.offset.ptr<int16_t>(0), nullptr,
      true, 0.0, 16383.0);
  SinglePassMapsRows<TOut>(f, loop, 0, f.height);
  return std::memcmp(kernel.data, loop.data, f.Count() * sizeof(TOut)) == 0;
}

template <class TOut>
void BM_MapsSinglePass(benchmark::State& state)
{
  if (!SinglePassMatchesKernel<TOut>(Frame(int(state.range(0))))) {
    state.SkipWithError("the single-pass loop differs from the kernel");
    return;
  }
  FrameBenchmark(state, std::is_same_v<TOut, uint16_t> ? 10 : 12, [](SFrame& f, int y0, int y1) {
    SinglePassMapsRows<TOut>(f, std::is_same_v<TOut, uint16_t> ? f.out16 : f.out32, y0, y1);
  });
}

// A scalar gain and offset: what OpenCV does in one pass without maps.
void BM_OpenCvConvertScaleTo16(benchmark::State& state)
{
  FrameBenchmark(state, 4, [](SFrame& f, int y0, int y1) {
    cv::Mat out = f.out16.rowRange(y0, y1);
    f.counts.rowRange(y0, y1).convertTo(out, CV_16U, 1.05, -20.0);
  });
}

void BM_OpenCvConvertScaleTo32F(benchmark::State& state)
{
  FrameBenchmark(state, 6, [](SFrame& f, int y0, int y1) {
    cv::Mat out = f.out32.rowRange(y0, y1);
    f.counts.rowRange(y0, y1).convertTo(out, CV_32F, 1.05, -20.0);
  });
}

// ---- The index map ----

void BM_CorrectIndexMap(benchmark::State& state)
{
  FrameBenchmark(state, 8, [](SFrame& f, int y0, int y1) {
    // Map entries name frame positions, so the source is the whole frame
    // while the output and the map start at the block's first row.
    const TypedPointer src{f.counts.ptr<uint16_t>(0), EElementType::UInt16};
    Rows<uint16_t>(f.out16, y0)
        .ApplyCorrection(src, Pixels(f, y0, y1), nullptr, nullptr, f.indices.ptr<uint32_t>(y0), false, 0, 0);
  });
}

void BM_OpenCvRemapNearest(benchmark::State& state)
{
  FrameBenchmark(state, 8, [](SFrame& f, int y0, int y1) {
    cv::Mat out = f.out16.rowRange(y0, y1);
    cv::remap(f.counts, out, f.remap.rowRange(y0, y1), cv::noArray(), cv::INTER_NEAREST);
  });
}

// ---- The plain path ----

void BM_CorrectPlain16(benchmark::State& state)
{
  FrameBenchmark(state, 4, [](SFrame& f, int y0, int y1) {
    Rows<uint16_t>(f.out16, y0)
        .ApplyCorrection(Rows<uint16_t>(f.counts, y0), Pixels(f, y0, y1), nullptr, nullptr, nullptr, false, 0, 0);
  });
}

void BM_CorrectPlainTo32F(benchmark::State& state)
{
  FrameBenchmark(state, 6, [](SFrame& f, int y0, int y1) {
    Rows<float>(f.out32, y0)
        .ApplyCorrection(Rows<uint16_t>(f.counts, y0), Pixels(f, y0, y1), nullptr, nullptr, nullptr, false, 0, 0);
  });
}

void BM_OpenCvConvertTo32F(benchmark::State& state)
{
  FrameBenchmark(state, 6, [](SFrame& f, int y0, int y1) {
    cv::Mat out = f.out32.rowRange(y0, y1);
    f.counts.rowRange(y0, y1).convertTo(out, CV_32F);
  });
}

// memcpy of bytesPerPixel / 2 per pixel.
template <size_t BytesPerPixel>
void BM_Memcpy(benchmark::State& state)
{
  FrameBenchmark(state, BytesPerPixel, [](SFrame& f, int y0, int y1) {
    const size_t rowBytes = size_t(f.width) * BytesPerPixel / 2;
    std::memcpy(f.copyTo.ptr(y0), f.copyFrom.ptr(y0), rowBytes * size_t(y1 - y0));
  });
}

// ---- Merge ----

void MergeRows(SFrame& f, int y0, int y1, int ranges, bool clamp)
{
  const uint16_t* frames[kMergeRanges] = {};
  bool enabled[kMergeRanges] = {};
  for (int r = 0; r < ranges; ++r) {
    frames[r] = f.ranges[r].ptr<uint16_t>(y0);
    enabled[r] = true;
  }
  static const uint8_t order[kMergeRanges] = {0, 1, 2, 3, 4, 5, 6, 7};
  static const uint16_t lower[kMergeRanges] = {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
  static const uint16_t upper[kMergeRanges] = {15000, 15000, 15000, 15000, 15000, 15000, 15000, 15000};
  static const float* const gain[kMergeRanges] = {};
  static const int16_t* const offset[kMergeRanges] = {};
  static const uint32_t* const indexMap[kMergeRanges] = {};
  MergeRanges<uint16_t>(frames, uint32_t(Pixels(f, y0, y1)), f.out16.ptr<uint16_t>(y0), f.rangeIndex.ptr<uint8_t>(y0),
                        enabled, order, lower, upper, 0, gain, offset, indexMap, clamp, 0.0, 16383.0);
}

// The last candidate first, then each earlier one over it where it meets
// its upper threshold: the first candidate that meets it wins.
void OpenCvMergeRows(SFrame& f, int y0, int y1, int ranges)
{
  const cv::Range rows(y0, y1);
  cv::Mat out = f.out16.rowRange(rows);
  cv::Mat index = f.rangeIndex.rowRange(rows);
  cv::Mat mask = f.mask.rowRange(rows);
  f.ranges[ranges - 1].rowRange(rows).copyTo(out);
  index.setTo(ranges - 1);
  for (int r = ranges - 2; r >= 0; --r) {
    cv::compare(f.ranges[r].rowRange(rows), 15000, mask, cv::CMP_LE);
    f.ranges[r].rowRange(rows).copyTo(out, mask);
    index.setTo(r, mask);
  }
}

void BM_MergeRanges(benchmark::State& state)
{
  const int ranges = int(state.range(2));
  FrameBenchmark(state, size_t(2 * ranges + 3),
                 [&](SFrame& f, int y0, int y1) { MergeRows(f, y0, y1, ranges, false); });
}

// With the correction configuration's default clamp (0 .. 16383).
void BM_MergeRangesClamped(benchmark::State& state)
{
  const int ranges = int(state.range(2));
  FrameBenchmark(state, size_t(2 * ranges + 3), [&](SFrame& f, int y0, int y1) { MergeRows(f, y0, y1, ranges, true); });
}

void BM_OpenCvMerge(benchmark::State& state)
{
  const int ranges = int(state.range(2));
  FrameBenchmark(state, size_t(2 * ranges + 3), [&](SFrame& f, int y0, int y1) { OpenCvMergeRows(f, y0, y1, ranges); });
}

// ---- Typed gather of a pixel list ----

// Every 7th pixel of the frame, in order (a large region).
const std::vector<uint32_t>& PixelList(const SFrame& f)
{
  static std::map<size_t, std::vector<uint32_t>> lists;
  std::vector<uint32_t>& list = lists[f.Count()];
  if (list.empty())
    for (uint32_t k = 0; k < f.Count(); k += 7)
      list.push_back(k);
  return list;
}

template <class F>
void ListBenchmark(benchmark::State& state, F&& body)
{
  SFrame& f = Frame(int(state.range(0)));
  const std::vector<uint32_t>& list = PixelList(f);
  for (auto _ : state) {
    body(f, list);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(list.size()));
  state.SetLabel(std::to_string(list.size()) + " pixels");
}

void BM_GatherConvert(benchmark::State& state)
{
  ListBenchmark(state, [](SFrame& f, const std::vector<uint32_t>& list) {
    GatherConvertKernels[3 * 10 + 8](f.counts.ptr<uint16_t>(0), f.out32.ptr<float>(0), nullptr, list.data(),
                                     uint32_t(list.size()));
  });
}

void BM_GatherLoop(benchmark::State& state)
{
  ListBenchmark(state, [](SFrame& f, const std::vector<uint32_t>& list) {
    const uint16_t* __restrict src = f.counts.ptr<uint16_t>(0);
    float* __restrict dst = f.out32.ptr<float>(0);
    const uint32_t* __restrict k = list.data();
    for (size_t i = 0; i < list.size(); ++i)
      dst[i] = float(src[k[i]]);
  });
}

void FrameArgs(benchmark::internal::Benchmark* b)
{
  for (int size = 0; size < 2; ++size)
    for (int tbb = 0; tbb < 2; ++tbb)
      b->Args({size, tbb});
}

void MergeArgs(benchmark::internal::Benchmark* b)
{
  for (int ranges : {2, 4})
    for (int size = 0; size < 2; ++size)
      for (int tbb = 0; tbb < 2; ++tbb)
        b->Args({size, tbb, ranges});
}

BENCHMARK(BM_CorrectGainOffsetClampTo16)->Apply(FrameArgs)->UseRealTime();
BENCHMARK(BM_CorrectGainOffsetClampTo16ElementLoop)->Apply(FrameArgs)->UseRealTime();
BENCHMARK(BM_MapsSinglePass<uint16_t>)->Apply(FrameArgs)->UseRealTime();
BENCHMARK(BM_OpenCvMapsTo16MultiPass)->Apply(FrameArgs)->UseRealTime();
BENCHMARK(BM_OpenCvConvertScaleTo16)->Apply(FrameArgs)->UseRealTime();
BENCHMARK(BM_Memcpy<10>)->Apply(FrameArgs)->UseRealTime();
BENCHMARK(BM_CorrectGainOffsetClampTo32F)->Apply(FrameArgs)->UseRealTime();
BENCHMARK(BM_MapsSinglePass<float>)->Apply(FrameArgs)->UseRealTime();
BENCHMARK(BM_OpenCvMapsTo32FMultiPass)->Apply(FrameArgs)->UseRealTime();
BENCHMARK(BM_OpenCvConvertScaleTo32F)->Apply(FrameArgs)->UseRealTime();
BENCHMARK(BM_Memcpy<12>)->Apply(FrameArgs)->UseRealTime();
BENCHMARK(BM_CorrectIndexMap)->Apply(FrameArgs)->UseRealTime();
BENCHMARK(BM_OpenCvRemapNearest)->Apply(FrameArgs)->UseRealTime();
BENCHMARK(BM_Memcpy<8>)->Apply(FrameArgs)->UseRealTime();
BENCHMARK(BM_CorrectPlain16)->Apply(FrameArgs)->UseRealTime();
BENCHMARK(BM_Memcpy<4>)->Apply(FrameArgs)->UseRealTime();
BENCHMARK(BM_CorrectPlainTo32F)->Apply(FrameArgs)->UseRealTime();
BENCHMARK(BM_OpenCvConvertTo32F)->Apply(FrameArgs)->UseRealTime();
BENCHMARK(BM_Memcpy<6>)->Apply(FrameArgs)->UseRealTime();
BENCHMARK(BM_MergeRanges)->Apply(MergeArgs)->UseRealTime();
BENCHMARK(BM_MergeRangesClamped)->Apply(MergeArgs)->UseRealTime();
BENCHMARK(BM_OpenCvMerge)->Apply(MergeArgs)->UseRealTime();
BENCHMARK(BM_GatherConvert)->Args({0, 0})->Args({1, 0});
BENCHMARK(BM_GatherLoop)->Args({0, 0})->Args({1, 0});

} // namespace
