// Frame unpacking beside its peers, on the same frames:
// - 16-bit grey with shift 2 and a 14-bit mask: memcpy of the same frame
//   (the bandwidth bound) and OpenCV's scaling by 4 followed by
//   cv::bitwise_and (OpenCV saturates where the shift drops the high bits);
// - RGB24 mirror, flip and rotation by 180 degrees, copied and in place:
//   cv::flip with codes 1, 0 and -1;
// - YUY2 to RGB24: cv::cvtColor(COLOR_YUV2RGB_YUY2), for timing only (other
//   coefficients and rounding);
// - de-interlacing of an RGB24 frame: memcpy of the same frame.
//
// Sizes: a 640x512 frame and a 4096x4096 one. Every benchmark runs on one
// thread and with tbb::parallel_for over rows (second argument 1), both
// sides split the same way. Our kernels take a third argument, the packed
// level (0 element loops, 1 SSE2, 2 AVX2 where the processor has it).
// Ratios are read from the times: ours / peer for the same size and threads.

#include "core/decode/Deinterlace.h"
#include "core/decode/YuvToRgb24.h"
#include "core/kernels/unpack/GenericUnpack.h"
#include "core/kernels/unpack/Rgb24Reorient.h"
#include "core/pixels/PixelFormat.h"
#include "core/pixels/SimdLevel.h"

#include "bench/BenchFrames.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace {

using namespace qor::reduce;

using SSize = qor::bench::SFrameSize;
using qor::bench::OurArgs;
using qor::bench::PeerArgs;
constexpr const SSize (&kSizes)[2] = qor::bench::kFrameSizes;

struct SFree
{
  void operator()(void* p) const { std::free(p); }
};

using TBlock = std::unique_ptr<uint8_t, SFree>;

// Per size: a source of random bytes (3 bytes per pixel, enough for every
// layout) and a destination, each touched once before any timing.
class CFrames
{
public:
  static CFrames& Get()
  {
    static CFrames frames;
    return frames;
  }
  uint8_t* Source(int size) { return Block(size, 0); }
  uint8_t* Destination(int size) { return Block(size, 1); }

private:
  uint8_t* Block(int size, int which)
  {
    TBlock& block = m_blocks[size][which];
    if (!block) {
      const size_t bytes = (kSizes[size].Pixels() * 3 + 63) / 64 * 64;
      block.reset(static_cast<uint8_t*>(std::aligned_alloc(64, bytes)));
      std::mt19937 rng(uint32_t(size * 2 + which));
      for (size_t i = 0; i < bytes; ++i)
        block.get()[i] = uint8_t(rng());
      if (which == 0) {
        // Grey frames hold 14-bit counts in their first 2 bytes per pixel.
        auto* words = block.get();
        for (size_t i = 0; i < kSizes[size].Pixels(); ++i)
          words[2 * i + 1] &= 0x3F;
      }
    }
    return block.get();
  }

  TBlock m_blocks[2][2];
};

// Rows [0, rows) in one call or split by tbb::parallel_for into bands of at
// least 1/32 of the frame (a call that unpacks a band tests the pixel format
// under the registry's lock once per band, as the filter does per frame).
template <class F>
void ForRows(bool parallel, int rows, F&& f)
{
  if (!parallel) {
    f(0, rows);
    return;
  }
  const int grain = rows / 32 > 0 ? rows / 32 : 1;
  tbb::parallel_for(tbb::blocked_range<int>(0, rows, size_t(grain)),
                    [&](const tbb::blocked_range<int>& r) { f(r.begin(), r.end()); });
}

using SRun = qor::bench::SFrameRun;

SRun Start(benchmark::State& state, bool ours)
{
  SRun run = qor::bench::StartFrameRun(state, ours);
  run.source = CFrames::Get().Source(run.sizeIndex);
  run.destination = CFrames::Get().Destination(run.sizeIndex);
  return run;
}

// The loop of every benchmark: f over the rows, bytes read plus written.
template <class F>
void Measure(benchmark::State& state, const SRun& run, size_t bytesPerPixel, F&& f)
{
  for (auto _ : state) {
    ForRows(run.parallel, run.size.height, f);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(run.size.Pixels() * bytesPerPixel));
  qor::simd::SetLevelLimit(qor::simd::ELevel::Avx2);
}

cv::Mat Image(const SRun& run, uint8_t* data, int type)
{
  return cv::Mat(run.size.height, run.size.width, type, data);
}

// The bandwidth bound: a frame of BytesPerPixel bytes a pixel copied.
template <size_t BytesPerPixel>
void BM_Memcpy(benchmark::State& state)
{
  const SRun run = Start(state, false);
  const size_t row = size_t(run.size.width) * BytesPerPixel;
  Measure(state, run, 2 * BytesPerPixel, [&](int r0, int r1) {
    std::memcpy(run.destination + r0 * row, run.source + r0 * row, size_t(r1 - r0) * row);
  });
}

// ---- 16-bit grey: shift 2, 14-bit mask -------------------------------------

void BM_GrayUnpack(benchmark::State& state)
{
  const SRun run = Start(state, true);
  const size_t row = size_t(run.size.width) * 2;
  Measure(state, run, 4, [&](int r0, int r1) {
    UnpackGenericFrame(run.destination + r0 * row, run.source, run.size.width, r1 - r0,
                       qor::kPixelFormatGrayscaleUInt16, qor::CRect(0, r0, 0, 0), 2, 0x3FFF, false, false, false);
  });
}

void BM_GrayOpenCvScaleAnd(benchmark::State& state)
{
  const SRun run = Start(state, false);
  const cv::Mat source = Image(run, run.source, CV_16UC1);
  cv::Mat destination = Image(run, run.destination, CV_16UC1);
  Measure(state, run, 4, [&](int r0, int r1) {
    cv::Mat out = destination.rowRange(r0, r1);
    source.rowRange(r0, r1).convertTo(out, CV_16U, 4.0);
    cv::bitwise_and(out, cv::Scalar(0x3FFF), out);
  });
}

// ---- RGB24 reorientation ----------------------------------------------------

enum EOrient
{
  kMirror = 1, // the cv::flip codes
  kFlip = 0,
  kRotate = -1,
};

template <EOrient O>
void BM_Rgb24Copy(benchmark::State& state)
{
  const SRun run = Start(state, true);
  const int w = run.size.width, h = run.size.height;
  const size_t row = size_t(w) * 3;
  Measure(state, run, 6, [&](int r0, int r1) {
    uint8_t* dst = run.destination + r0 * row;
    if (O == kMirror)
      MirrorRgb24Copy(dst, run.source + r0 * row, w, r1 - r0, -1, -1);
    else if (O == kFlip)
      FlipRgb24Copy(dst, run.source + (h - r1) * row, w, r1 - r0, -1, -1);
    else
      Rotate180Rgb24Copy(dst, run.source + (h - r1) * row, w, r1 - r0, -1, -1);
  });
}

template <EOrient O>
void BM_OpenCvFlipCopy(benchmark::State& state)
{
  const SRun run = Start(state, false);
  const int h = run.size.height;
  const cv::Mat source = Image(run, run.source, CV_8UC3);
  cv::Mat destination = Image(run, run.destination, CV_8UC3);
  Measure(state, run, 6, [&](int r0, int r1) {
    cv::Mat out = destination.rowRange(r0, r1);
    cv::flip(O == kMirror ? source.rowRange(r0, r1) : source.rowRange(h - r1, h - r0), out, int(O));
  });
}

// In place. With threads the rows are split by the pairs they are
// exchanged in: pair i is rows i and h - 1 - i, an image of two rows whose
// stride is their distance.
template <EOrient O>
void BM_Rgb24InPlace(benchmark::State& state)
{
  const SRun run = Start(state, true);
  const int w = run.size.width, h = run.size.height;
  const size_t row = size_t(w) * 3;
  auto pairs = [&](int i0, int i1) {
    for (int i = i0; i < i1; ++i) {
      if (O == kFlip)
        FlipRgb24InPlace(run.destination + i * row, w, 2, (h - 1 - 2 * i) * w);
      else
        Rotate180Rgb24InPlace(run.destination + i * row, w, 2, (h - 1 - 2 * i) * w);
    }
  };
  for (auto _ : state) {
    if (O == kMirror)
      ForRows(run.parallel, h, [&](int r0, int r1) { MirrorRgb24InPlace(run.destination + r0 * row, w, r1 - r0, -1); });
    else if (!run.parallel)
      O == kFlip ? FlipRgb24InPlace(run.destination, w, h, -1) : Rotate180Rgb24InPlace(run.destination, w, h, -1);
    else
      ForRows(true, h / 2, pairs);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(run.size.Pixels() * 6));
  qor::simd::SetLevelLimit(qor::simd::ELevel::Avx2);
}

template <EOrient O>
void BM_OpenCvFlipInPlace(benchmark::State& state)
{
  const SRun run = Start(state, false);
  const int w = run.size.width, h = run.size.height;
  const size_t row = size_t(w) * 3;
  cv::Mat image = Image(run, run.destination, CV_8UC3);
  auto pairs = [&](int i0, int i1) {
    for (int i = i0; i < i1; ++i) {
      cv::Mat two(2, w, CV_8UC3, run.destination + i * row, size_t(h - 1 - 2 * i) * row);
      cv::flip(two, two, int(O));
    }
  };
  for (auto _ : state) {
    if (O == kMirror)
      ForRows(run.parallel, h, [&](int r0, int r1) {
        cv::Mat band = image.rowRange(r0, r1);
        cv::flip(band, band, int(O));
      });
    else if (!run.parallel)
      cv::flip(image, image, int(O));
    else
      ForRows(true, h / 2, pairs);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(run.size.Pixels() * 6));
}

// ---- YUY2 -------------------------------------------------------------------

// Progressive frames are one run; mirrored ones are converted row by row.
template <bool Mirror>
void BM_Yuy2Unpack(benchmark::State& state)
{
  const SRun run = Start(state, true);
  const int w = run.size.width;
  Measure(state, run, 5, [&](int r0, int r1) {
    UnpackGenericFrame(run.destination + size_t(r0) * size_t(w) * 3, run.source + size_t(r0) * size_t(w) * 2, w,
                       r1 - r0, qor::kPixelFormatYuy2, {}, 0, 0, false, Mirror, false);
  });
}

void BM_OpenCvCvtColorYuy2(benchmark::State& state)
{
  const SRun run = Start(state, false);
  const cv::Mat source = Image(run, run.source, CV_8UC2);
  cv::Mat destination = Image(run, run.destination, CV_8UC3);
  Measure(state, run, 5, [&](int r0, int r1) {
    cv::Mat out = destination.rowRange(r0, r1);
    cv::cvtColor(source.rowRange(r0, r1), out, cv::COLOR_YUV2RGB_YUY2);
  });
}

// ---- de-interlacing -----------------------------------------------------------

void BM_Deinterlace(benchmark::State& state)
{
  const SRun run = Start(state, true);
  const int w = run.size.width, h = run.size.height;
  const int32_t row = w * 3;
  for (auto _ : state) {
    if (!run.parallel) {
      DeinterlaceCopy(run.destination, run.source, w, h, 3, -1, -1);
    } else {
      // Pair j: stored rows j and h / 2 + j become rows 2j and 2j + 1.
      ForRows(true, h / 2, [&](int j0, int j1) {
        for (int j = j0; j < j1; ++j)
          DeinterlaceCopy(run.destination + size_t(2 * j) * row, run.source + size_t(j) * row, w, 2, 3, (h / 2) * row,
                          row);
      });
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(run.size.Pixels() * 6));
  qor::simd::SetLevelLimit(qor::simd::ELevel::Avx2);
}

BENCHMARK(BM_GrayUnpack)->Apply(OurArgs);
BENCHMARK(BM_GrayOpenCvScaleAnd)->Apply(PeerArgs);
BENCHMARK_TEMPLATE(BM_Memcpy, 2)->Apply(PeerArgs);

BENCHMARK_TEMPLATE(BM_Rgb24Copy, kMirror)->Apply(OurArgs);
BENCHMARK_TEMPLATE(BM_OpenCvFlipCopy, kMirror)->Apply(PeerArgs);
BENCHMARK_TEMPLATE(BM_Rgb24Copy, kFlip)->Apply(OurArgs);
BENCHMARK_TEMPLATE(BM_OpenCvFlipCopy, kFlip)->Apply(PeerArgs);
BENCHMARK_TEMPLATE(BM_Rgb24Copy, kRotate)->Apply(OurArgs);
BENCHMARK_TEMPLATE(BM_OpenCvFlipCopy, kRotate)->Apply(PeerArgs);
BENCHMARK_TEMPLATE(BM_Memcpy, 3)->Apply(PeerArgs);

BENCHMARK_TEMPLATE(BM_Rgb24InPlace, kMirror)->Apply(OurArgs);
BENCHMARK_TEMPLATE(BM_OpenCvFlipInPlace, kMirror)->Apply(PeerArgs);
BENCHMARK_TEMPLATE(BM_Rgb24InPlace, kFlip)->Apply(OurArgs);
BENCHMARK_TEMPLATE(BM_OpenCvFlipInPlace, kFlip)->Apply(PeerArgs);
BENCHMARK_TEMPLATE(BM_Rgb24InPlace, kRotate)->Apply(OurArgs);
BENCHMARK_TEMPLATE(BM_OpenCvFlipInPlace, kRotate)->Apply(PeerArgs);

BENCHMARK_TEMPLATE(BM_Yuy2Unpack, false)->Apply(OurArgs);
BENCHMARK_TEMPLATE(BM_Yuy2Unpack, true)->Apply(OurArgs);
BENCHMARK(BM_OpenCvCvtColorYuy2)->Apply(PeerArgs);

BENCHMARK(BM_Deinterlace)->Apply(OurArgs);

} // namespace
