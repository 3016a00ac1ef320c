// Frame decoding beside its peers, on the same frames:
// - UYVY to RGB24: cv::cvtColor(COLOR_YUV2RGB_UYVY), for timing only (other
//   coefficients and rounding);
// - flipped infrared counts (the frame turned by 180 degrees): cv::flip
//   with code -1 on 16-bit pixels, and memcpy of the same bytes;
// - bottom-up BGR to top-down RGB: cv::flip with code 0 followed by
//   cv::cvtColor(COLOR_BGR2RGB) (two passes, as OpenCV has no single one),
//   and memcpy of the same bytes;
// - plain arrays (the basic filter's copy): memcpy of the same bytes;
// - JPEG-LS 16-bit frames: CharLS's decoder called directly into the same
//   buffer.
//
// Sizes: a 640x512 frame and a 4096x4096 one. Every benchmark runs on one
// thread and with tbb (second argument 1). Pixel work splits the rows into
// 32 bands with tbb::parallel_for, both sides the same way; a band through
// a filter is a frame of its own, decoded by its own filter instance.
// JPEG-LS streams cannot be split: with tbb, eight frames are decoded at
// once, each by its own decoder. The kernels take a third argument, the
// packed level (0 element loops, 1 SSE2, 2 AVX2 where the processor has it).
// "Decode" benchmarks go through the filter's Decode, metadata included;
// "Kernel" ones call the pixel loop the filter uses. Ratios are read from
// the times: ours / peer for the same size and threads.

#include "core/base/ByteSpan.h"
#include "core/decode/BasicFilter.h"
#include "core/decode/CameraPixels.h"
#include "core/decode/FilterFactory.h"
#include "core/decode/FilterFormats.h"
#include "core/decode/H512Filter.h"
#include "core/decode/YuvToRgb24.h"
#include "core/pixels/PixelFormat.h"
#include "core/pixels/SimdLevel.h"
#include "core/reduce/ReduceObjectSet.h"

#include "bench/BenchFrames.h"

#include <benchmark/benchmark.h>
#include <charls/charls.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace qor;
using namespace qor::reduce;

using SSize = qor::bench::SFrameSize;
using qor::bench::OurArgs;
using qor::bench::PeerArgs;
constexpr const SSize (&kSizes)[2] = qor::bench::kFrameSizes;
constexpr int kBands = 32;
constexpr int kJpegLsFrames = 8;

// The ZFF trailer of an infrared frame: its index names the basic data,
// right behind it, and the pixels; the basic-data record is all zero but
// its byte-order mark.
std::vector<uint8_t> MakeTrailer()
{
  std::vector<uint8_t> trailer(128 + 2428, 0);
  std::memcpy(trailer.data(), "ZFF", 4);
  const auto put16 = [&trailer](size_t at, uint16_t v) { std::memcpy(trailer.data() + at, &v, 2); };
  const auto put32 = [&trailer](size_t at, uint32_t v) { std::memcpy(trailer.data() + at, &v, 4); };
  put16(64, 32);
  put32(76, 128);
  put32(80, 2428);
  put16(96, 1);
  put16(128, 2);
  return trailer;
}

// Per size: a source of random bytes (3 bytes per pixel, enough for every
// layout) followed by an infrared trailer, a destination, and the JPEG-LS
// frames; each made once, before any timing.
class CFrames
{
public:
  static CFrames& Get()
  {
    static CFrames frames;
    return frames;
  }

  std::vector<uint8_t>& Source(int size)
  {
    std::vector<uint8_t>& source = m_sources[size];
    if (source.empty()) {
      const size_t pixels = kSizes[size].Pixels();
      source.resize(pixels * 3);
      std::mt19937 rng{static_cast<uint32_t>(size)};
      for (uint8_t& b : source)
        b = uint8_t(rng());
      // Counts of 14 bits in the first 2 bytes a pixel.
      for (size_t i = 0; i < pixels; ++i)
        source[2 * i + 1] &= 0x3F;
      // An infrared frame's trailer right behind its counts (over the
      // random bytes that colour frames use).
      const std::vector<uint8_t> trailer = MakeTrailer();
      std::memcpy(source.data() + 2 * pixels, trailer.data(), trailer.size());
    }
    return source;
  }

  std::vector<uint8_t>& Destination(int size, int index = 0)
  {
    std::vector<uint8_t>& destination = m_destinations[size][index];
    if (destination.empty())
      destination.assign(kSizes[size].Pixels() * 3, 1);
    return destination;
  }

  // A 14-bit frame with some structure (a ramp and noise) as a JPEG-LS
  // stream of 16-bit samples.
  const std::vector<uint8_t>& JpegLs(int size)
  {
    std::vector<uint8_t>& stream = m_jpegLs[size];
    if (stream.empty()) {
      const SSize s = kSizes[size];
      std::vector<uint16_t> counts(s.Pixels());
      std::mt19937 rng(7);
      for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
          counts[size_t(y) * size_t(s.width) + size_t(x)] = uint16_t((4000 + 3 * x + 2 * y + rng() % 64) & 0x3FFF);
      std::vector<uint8_t> bytes(counts.size() * 2);
      std::memcpy(bytes.data(), counts.data(), bytes.size());
      stream = charls::jpegls_encoder::encode(bytes, charls::frame_info{uint32_t(s.width), uint32_t(s.height), 16, 1});
    }
    return stream;
  }

private:
  std::vector<uint8_t> m_sources[2];
  std::vector<uint8_t> m_destinations[2][kJpegLsFrames];
  std::vector<uint8_t> m_jpegLs[2];
};

// Rows [0, rows) in one call or split by tbb::parallel_for into kBands
// bands; f gets the band's index and rows.
template <class F>
void ForBands(bool parallel, int rows, F&& f)
{
  if (!parallel) {
    f(0, 0, rows);
    return;
  }
  tbb::parallel_for(tbb::blocked_range<int>(0, kBands, 1), [&](const tbb::blocked_range<int>& r) {
    for (int band = r.begin(); band < r.end(); ++band)
      f(band, rows * band / kBands, rows * (band + 1) / kBands);
  });
}

using SRun = qor::bench::SFrameRun;

SRun Start(benchmark::State& state, bool ours)
{
  SRun run = qor::bench::StartFrameRun(state, ours);
  run.source = CFrames::Get().Source(run.sizeIndex).data();
  run.destination = CFrames::Get().Destination(run.sizeIndex).data();
  return run;
}

// The loop of every band benchmark: f over the bands, bytes read plus
// written.
template <class F>
void Measure(benchmark::State& state, const SRun& run, size_t bytesPerPixel, F&& f)
{
  for (auto _ : state) {
    ForBands(run.parallel, run.size.height, f);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(run.size.Pixels() * bytesPerPixel));
  simd::SetLevelLimit(simd::ELevel::Avx2);
}

cv::Mat Image(const SRun& run, uint8_t* data, int type)
{
  return cv::Mat(run.size.height, run.size.width, type, data);
}

TypedImageView View(uint8_t* data, EElementType type, int width, int rows)
{
  const uint64_t stride = uint64_t(width) * uint64_t(GetElementSize(type));
  return TypedImageView{type, data, uint64_t(width), uint64_t(rows), 1, stride, stride * uint64_t(rows)};
}

// One filter and reduce-object set per band, so that bands decode as
// frames of their own on any thread.
template <class TFilter>
struct SBandFilters
{
  std::array<TFilter, kBands> filters;
  std::array<CReduceObjectSet, kBands> objects;
};

// Bands of a frame through a filter: band rows [r0, r1) of the source as a
// frame of that height. Only formats without a trailer can be cut so.
template <class TFilter>
void DecodeBands(benchmark::State& state, const SRun& run, const SGuid& format, size_t rawBytesPerPixel,
                 EElementType type, size_t bytesPerPixel)
{
  CFilterFactory::GetInstance();
  auto bands = std::make_unique<SBandFilters<TFilter>>();
  const size_t rawRow = size_t(run.size.width) * rawBytesPerPixel;
  const size_t outRow = size_t(run.size.width) * size_t(GetElementSize(type));
  bool ok = true;
  Measure(state, run, bytesPerPixel, [&](int band, int r0, int r1) {
    uint8_t preset = 0;
    const ByteSpan raw(run.source + size_t(r0) * rawRow, size_t(r1 - r0) * rawRow);
    ok &=
        bands->filters[size_t(band)].Decode(raw, format, uint16_t(run.size.width), uint16_t(r1 - r0), 0,
                                            View(run.destination + size_t(r0) * outRow, type, run.size.width, r1 - r0),
                                            bands->objects[size_t(band)], preset);
  });
  if (!ok)
    state.SkipWithError("decode failed");
}

// The bandwidth bound: a frame of BytesPerPixel bytes a pixel copied.
template <size_t BytesPerPixel>
void BM_Memcpy(benchmark::State& state)
{
  const SRun run = Start(state, false);
  const size_t row = size_t(run.size.width) * BytesPerPixel;
  Measure(state, run, 2 * BytesPerPixel, [&](int, int r0, int r1) {
    std::memcpy(run.destination + r0 * row, run.source + r0 * row, size_t(r1 - r0) * row);
  });
}

// ---- UYVY to RGB24 --------------------------------------------------------

void BM_UyvyKernel(benchmark::State& state)
{
  const SRun run = Start(state, true);
  const size_t w = size_t(run.size.width);
  Measure(state, run, 5, [&](int, int r0, int r1) {
    ConvertUyvyToRgb24(run.destination + size_t(r0) * w * 3, run.source + size_t(r0) * w * 2,
                       int32_t(size_t(r1 - r0) * w), false);
  });
}

void BM_UyvyDecode(benchmark::State& state)
{
  const SRun run = Start(state, true);
  DecodeBands<CH512Filter>(state, run, kPixelFormatH512Uyvy, 2, EElementType::RGB24, 5);
}

void BM_OpenCvCvtColorUyvy(benchmark::State& state)
{
  const SRun run = Start(state, false);
  const cv::Mat source = Image(run, run.source, CV_8UC2);
  cv::Mat destination = Image(run, run.destination, CV_8UC3);
  Measure(state, run, 5, [&](int, int r0, int r1) {
    cv::Mat out = destination.rowRange(r0, r1);
    cv::cvtColor(source.rowRange(r0, r1), out, cv::COLOR_YUV2RGB_UYVY);
  });
}

// ---- flipped infrared counts ------------------------------------------------

// Output rows [r0, r1) come from the stored rows [h - r1, h - r0), reversed.
void BM_FlippedCountsKernel(benchmark::State& state)
{
  const SRun run = Start(state, true);
  const size_t row = size_t(run.size.width) * 2;
  const int h = run.size.height;
  Measure(state, run, 4, [&](int, int r0, int r1) {
    CopyCounts16(reinterpret_cast<uint16_t*>(run.destination + size_t(r0) * row), run.source + size_t(h - r1) * row,
                 size_t(r1 - r0) * size_t(run.size.width), false, true);
  });
}

// The whole frame through the filter, trailer and metadata included.
void BM_FlippedCountsDecode(benchmark::State& state)
{
  const SRun run = Start(state, true);
  CFilterFactory::GetInstance();
  CH512Filter filter;
  CReduceObjectSet objects;
  const size_t pixels = run.size.Pixels();
  const ByteSpan raw(run.source, pixels * 2 + MakeTrailer().size());
  bool ok = true;
  for (auto _ : state) {
    uint8_t preset = 0;
    ok &= filter.Decode(raw, kPixelFormatH512IrGigEFlipped, uint16_t(run.size.width), uint16_t(run.size.height), 0,
                        View(run.destination, EElementType::UInt16, run.size.width, run.size.height), objects, preset);
    benchmark::ClobberMemory();
  }
  if (!ok)
    state.SkipWithError("decode failed");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixels * 4));
  simd::SetLevelLimit(simd::ELevel::Avx2);
}

void BM_OpenCvFlipCounts(benchmark::State& state)
{
  const SRun run = Start(state, false);
  const int h = run.size.height;
  const cv::Mat source = Image(run, run.source, CV_16UC1);
  cv::Mat destination = Image(run, run.destination, CV_16UC1);
  Measure(state, run, 4, [&](int, int r0, int r1) {
    cv::Mat out = destination.rowRange(r0, r1);
    cv::flip(source.rowRange(h - r1, h - r0), out, -1);
  });
}

// ---- bottom-up BGR ---------------------------------------------------------

void BM_BgrKernel(benchmark::State& state)
{
  const SRun run = Start(state, true);
  const size_t row = size_t(run.size.width) * 3;
  const int h = run.size.height;
  Measure(state, run, 6, [&](int, int r0, int r1) {
    FlipBgrToRgb24(run.destination + size_t(r0) * row, run.source + size_t(h - r1) * row, uint32_t(run.size.width),
                   uint32_t(r1 - r0));
  });
}

void BM_BgrDecode(benchmark::State& state)
{
  const SRun run = Start(state, true);
  DecodeBands<CH512Filter>(state, run, kPixelFormatH512Bgr, 3, EElementType::RGB24, 6);
}

void BM_OpenCvFlipCvtColorBgr(benchmark::State& state)
{
  const SRun run = Start(state, false);
  const int h = run.size.height;
  const cv::Mat source = Image(run, run.source, CV_8UC3);
  cv::Mat destination = Image(run, run.destination, CV_8UC3);
  Measure(state, run, 6, [&](int, int r0, int r1) {
    cv::Mat out = destination.rowRange(r0, r1);
    cv::flip(source.rowRange(h - r1, h - r0), out, 0);
    cv::cvtColor(out, out, cv::COLOR_BGR2RGB);
  });
}

// ---- plain arrays ----------------------------------------------------------

void BM_PlainDecode(benchmark::State& state)
{
  const SRun run = Start(state, true);
  DecodeBands<CBasicFilter>(state, run, kPixelFormatInt16, 2, EElementType::Int16, 4);
}

// ---- JPEG-LS ---------------------------------------------------------------

// One frame, or with tbb kJpegLsFrames at once; f gets the frame's index.
template <class F>
void MeasureJpegLs(benchmark::State& state, F&& f)
{
  const int size = int(state.range(0));
  const bool parallel = state.range(1) != 0;
  const int frames = parallel ? kJpegLsFrames : 1;
  for (int i = 0; i < frames; ++i)
    CFrames::Get().Destination(size, i);
  for (auto _ : state) {
    if (parallel)
      tbb::parallel_for(0, frames, [&](int i) { f(i); });
    else
      f(0);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * frames * int64_t(kSizes[size].Pixels() * 2));
}

void BM_JpegLsDecode(benchmark::State& state)
{
  const SRun run = Start(state, true);
  const int size = int(state.range(0));
  std::vector<uint8_t> stream = CFrames::Get().JpegLs(size);
  CFilterFactory::GetInstance();
  std::array<CBasicFilter, kJpegLsFrames> filters;
  std::array<CReduceObjectSet, kJpegLsFrames> objects;
  bool ok = true;
  MeasureJpegLs(state, [&](int i) {
    uint8_t preset = 0;
    ok &= filters[size_t(i)].Decode(
        ByteSpan(stream), kPixelFormatMono16Mjls, uint16_t(run.size.width), uint16_t(run.size.height), 0,
        View(CFrames::Get().Destination(size, i).data(), EElementType::UInt16, run.size.width, run.size.height),
        objects[size_t(i)], preset);
  });
  if (!ok)
    state.SkipWithError("decode failed");
}

void BM_CharLsDecode(benchmark::State& state)
{
  const int size = int(state.range(0));
  const std::vector<uint8_t>& stream = CFrames::Get().JpegLs(size);
  MeasureJpegLs(state, [&](int i) {
    std::vector<uint8_t>& destination = CFrames::Get().Destination(size, i);
    charls::jpegls_decoder decoder(stream, true);
    decoder.decode(destination.data(), kSizes[size].Pixels() * 2);
  });
}

// Whole frames on one thread.
void FrameArgs(benchmark::internal::Benchmark* b)
{
  for (int size : {0, 1})
    b->Args({size, 0, 2});
  b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

BENCHMARK(BM_UyvyKernel)->Apply(OurArgs);
BENCHMARK(BM_UyvyDecode)->Apply(PeerArgs);
BENCHMARK(BM_OpenCvCvtColorUyvy)->Apply(PeerArgs);

BENCHMARK(BM_FlippedCountsKernel)->Apply(OurArgs);
BENCHMARK(BM_FlippedCountsDecode)->Apply(FrameArgs);
BENCHMARK(BM_OpenCvFlipCounts)->Apply(PeerArgs);
BENCHMARK_TEMPLATE(BM_Memcpy, 2)->Apply(PeerArgs);

BENCHMARK(BM_BgrKernel)->Apply(OurArgs);
BENCHMARK(BM_BgrDecode)->Apply(PeerArgs);
BENCHMARK(BM_OpenCvFlipCvtColorBgr)->Apply(PeerArgs);
BENCHMARK_TEMPLATE(BM_Memcpy, 3)->Apply(PeerArgs);

BENCHMARK(BM_PlainDecode)->Apply(PeerArgs);

BENCHMARK(BM_JpegLsDecode)->Apply(PeerArgs);
BENCHMARK(BM_CharLsDecode)->Apply(PeerArgs);

} // namespace
