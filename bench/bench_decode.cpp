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
//   buffer;
// - Bayer bilinear demosaic, 8-bit RGGB and 16-bit GRBG mosaics:
//   cv::cvtColor with the COLOR_Bayer code that demosaics the same layout
//   (OpenCV names its codes by another pixel than the top-left one; the code
//   is found on a test image before timing);
// - the stretched 8-bit preview of a 16-bit GRBG mosaic: cv::cvtColor
//   followed by cv::normalize (NORM_MINMAX into 8 bits), the usual way to
//   view such a frame (OpenCV rounds where the preview truncates, and
//   demosaics every pixel where the preview takes 2 x 2 blocks);
// - the 14-bit mask of Tesmar frames: cv::bitwise_and with 0x3FFF, and
//   memcpy of the same bytes;
// - frames below a header row (Pradovi, Drovak, QJVorlane): memcpy of the
//   image bytes.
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
#include "core/decode/BayerDemosaic.h"
#include "core/decode/BayerFilter.h"
#include "core/decode/CameraPixels.h"
#include "core/decode/FilterFactory.h"
#include "core/decode/FilterFormats.h"
#include "core/decode/H512Filter.h"
#include "core/decode/PradoviFilter.h"
#include "core/decode/TesmarFilter.h"
#include "core/decode/YuvToRgb24.h"
#include "core/pixels/MinMax.h"
#include "core/pixels/PixelFormat.h"
#include "core/pixels/SimdLevel.h"
#include "core/reduce/ReduceObjectSet.h"

#include "bench/BenchFrames.h"

#include <benchmark/benchmark.h>
#include <charls/charls.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <tbb/blocked_range.h>
#include <tbb/enumerable_thread_specific.h>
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

  // Room for 6 bytes a pixel (RGB48).
  std::vector<uint8_t>& Wide(int size)
  {
    std::vector<uint8_t>& wide = m_wide[size];
    if (wide.empty())
      wide.assign(kSizes[size].Pixels() * 6, 1);
    return wide;
  }

  // A Tesmar frame: the source's 14-bit counts with a preset in the first,
  // then "NAVU" and a record.
  std::vector<uint8_t>& Tesmar(int size)
  {
    std::vector<uint8_t>& frame = m_tesmar[size];
    if (frame.empty()) {
      const std::vector<uint8_t>& source = Source(size);
      const size_t image = kSizes[size].Pixels() * 2;
      frame.assign(source.begin(), source.begin() + long(image));
      frame[1] |= 0x80;
      frame.insert(frame.end(), {'N', 'A', 'V', 'U'});
      STesmarTrailer record;
      record.Put<uint16_t>(STesmarTrailer::SizeOffset, STesmarTrailer::RecordSize);
      record.Put<float>(STesmarTrailer::IntegrationOffset, 100.0f);
      frame.insert(frame.end(), record.bytes.begin(), record.bytes.end());
    }
    return frame;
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
  std::vector<uint8_t> m_wide[2];
  std::vector<uint8_t> m_tesmar[2];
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

// ---- Bayer demosaic --------------------------------------------------------

// The cv::cvtColor code that demosaics a mosaic of our layout into RGB: the
// one that gives a flat mosaic's colour back at an interior pixel.
int OpenCvBayerCode(EBayerLayout layout)
{
  static const int kCandidates[] = {cv::COLOR_BayerBG2RGB, cv::COLOR_BayerGB2RGB, cv::COLOR_BayerRG2RGB,
                                    cv::COLOR_BayerGR2RGB};
  constexpr int kSide = 8;
  const uint8_t colour[3] = {200, 100, 50};
  cv::Mat mosaic(kSide, kSide, CV_8UC1);
  std::vector<uint8_t> ours(kSide * kSide * 3);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // Our own demosaic of a one-hot mosaic tells each site's colour.
      std::vector<uint8_t> probe(kSide * kSide, 0);
      probe[size_t(y * kSide + x)] = 255;
      DemosaicBilinear8(ours.data(), probe.data(), kSide, kSide, layout, 0, kSide);
      const uint8_t* p = &ours[size_t(y * kSide + x) * 3];
      mosaic.at<uint8_t>(y, x) = p[0] == 255 ? colour[0] : (p[1] == 255 ? colour[1] : colour[2]);
    }
  for (int code : kCandidates) {
    cv::Mat rgb;
    cv::cvtColor(mosaic, rgb, code);
    const cv::Vec3b centre = rgb.at<cv::Vec3b>(kSide / 2, kSide / 2);
    if (centre[0] == colour[0] && centre[1] == colour[1] && centre[2] == colour[2])
      return code;
  }
  return -1;
}

const char* OpenCvBayerName(int code)
{
  switch (code) {
  case cv::COLOR_BayerBG2RGB:
    return "COLOR_BayerBG2RGB";
  case cv::COLOR_BayerGB2RGB:
    return "COLOR_BayerGB2RGB";
  case cv::COLOR_BayerRG2RGB:
    return "COLOR_BayerRG2RGB";
  case cv::COLOR_BayerGR2RGB:
    return "COLOR_BayerGR2RGB";
  default:
    return "none";
  }
}

void BM_BayerRg8Kernel(benchmark::State& state)
{
  const SRun run = Start(state, true);
  const uint32_t w = uint32_t(run.size.width), h = uint32_t(run.size.height);
  Measure(state, run, 4, [&](int, int r0, int r1) {
    DemosaicBilinear8(run.destination, run.source, w, h, EBayerLayout::RGGB, uint32_t(r0), uint32_t(r1));
  });
}

void BM_BayerRg8Decode(benchmark::State& state)
{
  const SRun run = Start(state, true);
  DecodeBands<CBayerFilter>(state, run, kPixelFormatBayerRG8, 1, EElementType::RGB24, 4);
}

// cv::cvtColor of a mosaic of the layout, 8 or 16 bits a sample, by bands.
void OpenCvBayer(benchmark::State& state, EBayerLayout layout, bool wide)
{
  const SRun run = Start(state, false);
  const int code = OpenCvBayerCode(layout);
  if (code < 0) {
    state.SkipWithError("no OpenCV code demosaics the layout");
    return;
  }
  state.SetLabel(std::to_string(run.size.width) + "x" + std::to_string(run.size.height) +
                 (run.parallel ? " tbb " : " 1 thread ") + OpenCvBayerName(code));
  const cv::Mat source = Image(run, run.source, wide ? CV_16UC1 : CV_8UC1);
  cv::Mat destination =
      wide ? Image(run, CFrames::Get().Wide(run.sizeIndex).data(), CV_16UC3) : Image(run, run.destination, CV_8UC3);
  Measure(state, run, wide ? 8 : 4, [&](int, int r0, int r1) {
    cv::Mat out = destination.rowRange(r0, r1);
    cv::cvtColor(source.rowRange(r0, r1), out, code);
  });
}

void BM_OpenCvBayerRg8(benchmark::State& state)
{
  OpenCvBayer(state, EBayerLayout::RGGB, false);
}

void BM_BayerGrbg16Kernel(benchmark::State& state)
{
  const SRun run = Start(state, true);
  const uint32_t w = uint32_t(run.size.width), h = uint32_t(run.size.height);
  auto* rgb = reinterpret_cast<uint16_t*>(CFrames::Get().Wide(run.sizeIndex).data());
  Measure(state, run, 8, [&](int, int r0, int r1) {
    DemosaicBilinear16(rgb, run.source, w, h, EBayerLayout::GRBG, uint32_t(r0), uint32_t(r1));
  });
}

void BM_OpenCvBayerGrbg16(benchmark::State& state)
{
  OpenCvBayer(state, EBayerLayout::GRBG, true);
}

// ---- stretched preview of a 16-bit mosaic ---------------------------------

// The extremes of the frame, then the blocks; with tbb both passes by bands.
void BM_BayerPreviewKernel(benchmark::State& state)
{
  const SRun run = Start(state, true);
  const uint32_t w = uint32_t(run.size.width), h = uint32_t(run.size.height);
  const size_t row = size_t(w) * 2;
  for (auto _ : state) {
    uint16_t lo = 0xFFFF, hi = 0;
    if (run.parallel) {
      tbb::enumerable_thread_specific<std::pair<uint16_t, uint16_t>> ranges(
          std::make_pair(uint16_t(0xFFFF), uint16_t(0)));
      ForBands(true, int(h), [&](int, int r0, int r1) {
        uint16_t mn = 0, mx = 0;
        GetMinMax(reinterpret_cast<const uint16_t*>(run.source + size_t(r0) * row), size_t(r1 - r0) * w, &mn, &mx);
        auto& range = ranges.local();
        range = {std::min(range.first, mn), std::max(range.second, mx)};
      });
      for (const auto& range : ranges) {
        lo = std::min(lo, range.first);
        hi = std::max(hi, range.second);
      }
    } else {
      GetMinMax(reinterpret_cast<const uint16_t*>(run.source), size_t(w) * h, &lo, &hi);
    }
    ForBands(run.parallel, int(h / 2), [&](int, int b0, int b1) {
      StretchBayerPreview(run.destination, run.source, w, h, lo, hi, uint32_t(b0), uint32_t(b1));
    });
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(run.size.Pixels() * 5));
  simd::SetLevelLimit(simd::ELevel::Avx2);
}

// Demosaic, then the extremes and the 8-bit conversion (what cv::normalize
// does); with tbb each pass by bands.
void BM_OpenCvDemosaicNormalize(benchmark::State& state)
{
  const SRun run = Start(state, false);
  const int code = OpenCvBayerCode(EBayerLayout::GRBG);
  const cv::Mat source = Image(run, run.source, CV_16UC1);
  cv::Mat rgb = Image(run, CFrames::Get().Wide(run.sizeIndex).data(), CV_16UC3);
  cv::Mat destination = Image(run, run.destination, CV_8UC3);
  const int h = run.size.height;
  for (auto _ : state) {
    if (!run.parallel) {
      cv::cvtColor(source, rgb, code);
      cv::normalize(rgb, destination, 0, 255, cv::NORM_MINMAX, CV_8U);
    } else {
      tbb::enumerable_thread_specific<std::pair<double, double>> ranges(std::make_pair(1e300, -1e300));
      ForBands(true, h, [&](int, int r0, int r1) {
        cv::Mat out = rgb.rowRange(r0, r1);
        cv::cvtColor(source.rowRange(r0, r1), out, code);
        double mn = 0, mx = 0;
        cv::minMaxLoc(out.reshape(1), &mn, &mx);
        auto& range = ranges.local();
        range = {std::min(range.first, mn), std::max(range.second, mx)};
      });
      double lo = 1e300, hi = -1e300;
      for (const auto& range : ranges) {
        lo = std::min(lo, range.first);
        hi = std::max(hi, range.second);
      }
      const double scale = hi > lo ? 255.0 / (hi - lo) : 0.0;
      ForBands(true, h, [&](int, int r0, int r1) {
        cv::Mat out = destination.rowRange(r0, r1);
        rgb.rowRange(r0, r1).convertTo(out, CV_8U, scale, -lo * scale);
      });
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(run.size.Pixels() * 5));
}

// ---- Tesmar 14-bit counts ---------------------------------------------------

void BM_TesmarMaskKernel(benchmark::State& state)
{
  const SRun run = Start(state, true);
  const size_t row = size_t(run.size.width) * 2;
  Measure(state, run, 4, [&](int, int r0, int r1) {
    MaskCounts16(reinterpret_cast<uint16_t*>(run.destination + size_t(r0) * row), run.source + size_t(r0) * row,
                 size_t(r1 - r0) * size_t(run.size.width), CTesmarFilter::CountMask);
  });
}

// The whole frame through the filter, record and metadata included.
void BM_TesmarDecode(benchmark::State& state)
{
  const SRun run = Start(state, true);
  CFilterFactory::GetInstance();
  CTesmarFilter filter;
  CReduceObjectSet objects;
  std::vector<uint8_t>& frame = CFrames::Get().Tesmar(run.sizeIndex);
  bool ok = true;
  for (auto _ : state) {
    uint8_t preset = 0;
    ok &= filter.Decode(ByteSpan(frame), kPixelFormatTesmar, uint16_t(run.size.width), uint16_t(run.size.height), 0,
                        View(run.destination, EElementType::UInt16, run.size.width, run.size.height), objects, preset);
    benchmark::ClobberMemory();
  }
  if (!ok)
    state.SkipWithError("decode failed");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(run.size.Pixels() * 4));
  simd::SetLevelLimit(simd::ELevel::Avx2);
}

void BM_OpenCvBitwiseAnd(benchmark::State& state)
{
  const SRun run = Start(state, false);
  const cv::Mat source = Image(run, run.source, CV_16UC1);
  cv::Mat destination = Image(run, run.destination, CV_16UC1);
  Measure(state, run, 4, [&](int, int r0, int r1) {
    cv::Mat out = destination.rowRange(r0, r1);
    cv::bitwise_and(source.rowRange(r0, r1), cv::Scalar(CTesmarFilter::CountMask), out);
  });
}

// ---- frames below a header row ----------------------------------------------

// Bands of rows as frames of their own: the row above a band is its header
// row (the source holds height + 1 rows), the band's rows its image.
void BM_HeaderRowDecode(benchmark::State& state)
{
  const SRun run = Start(state, true);
  CFilterFactory::GetInstance();
  auto bands = std::make_unique<SBandFilters<CPradoviFilter>>();
  const size_t row = size_t(run.size.width) * 2;
  bool ok = true;
  Measure(state, run, 4, [&](int band, int r0, int r1) {
    uint8_t preset = 0;
    const ByteSpan raw(run.source + size_t(r0) * row, size_t(r1 - r0 + 1) * row);
    ok &= bands->filters[size_t(band)].Decode(
        raw, kPixelFormatPradovi, uint16_t(run.size.width), uint16_t(r1 - r0), 0,
        View(run.destination + size_t(r0) * row, EElementType::UInt16, run.size.width, r1 - r0),
        bands->objects[size_t(band)], preset);
  });
  if (!ok)
    state.SkipWithError("decode failed");
}

void BM_HeaderRowMemcpy(benchmark::State& state)
{
  const SRun run = Start(state, false);
  const size_t row = size_t(run.size.width) * 2;
  Measure(state, run, 4, [&](int, int r0, int r1) {
    std::memcpy(run.destination + size_t(r0) * row, run.source + size_t(r0 + 1) * row, size_t(r1 - r0) * row);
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

BENCHMARK(BM_BayerRg8Kernel)->Apply(OurArgs);
BENCHMARK(BM_BayerRg8Decode)->Apply(PeerArgs);
BENCHMARK(BM_OpenCvBayerRg8)->Apply(PeerArgs);
BENCHMARK(BM_BayerGrbg16Kernel)->Apply(OurArgs);
BENCHMARK(BM_OpenCvBayerGrbg16)->Apply(PeerArgs);

BENCHMARK(BM_BayerPreviewKernel)->Apply(OurArgs);
BENCHMARK(BM_OpenCvDemosaicNormalize)->Apply(PeerArgs);

BENCHMARK(BM_TesmarMaskKernel)->Apply(OurArgs);
BENCHMARK(BM_TesmarDecode)->Apply(FrameArgs);
BENCHMARK(BM_OpenCvBitwiseAnd)->Apply(PeerArgs);

BENCHMARK(BM_HeaderRowDecode)->Apply(PeerArgs);
BENCHMARK(BM_HeaderRowMemcpy)->Apply(PeerArgs);

} // namespace
