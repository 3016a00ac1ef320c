// The temporal and subtraction filters beside their OpenCV peers, on frames
// of 640x512 and 4096x4096, on one thread and on the oneTBB pool, each
// measured in steady playback (its window full):
//
// - Frame Average (depth 8) and High Sensitivity Mode (depth 8) on uint16
//   and float frames beside cv::accumulate + cv::subtract of the oldest frame
//   + the scaled conversion (HSM: + cv::subtract from the frame); our pass
//   also copies the frame into the ring.
// - Max - Frame Interval (depth 8) beside seven cv::max; Max - Continuous
//   beside one cv::max.
// - the subtractions (float difference of two frames; sliding: with the
//   eight partial sums of the subtracted frame; reference and file: with
//   SubHelper) beside cv::subtract(.., CV_32F); the minimum shift beside
//   cv::minMaxLoc + cv::subtract.
// - the ring copy beside memcpy.
//
// The arithmetic is the filters' own (sums of uint16 in integers, of floats
// in double, means rounded down for uint16); OpenCV's differs: speed only.
// Ours run on one thread inside a one-thread task arena; the peers over row
// bands on the pool for "tbb". Arguments: size index, tbb, packed level.

#include "bench/BenchFrames.h"
#include "core/filter/SubtractionImageFilters.h"
#include "core/filter/TemporalImageFilters.h"
#include "core/kernels/temporal/TemporalKernels.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <tbb/task_arena.h>

#include <cstring>
#include <random>

namespace {

using namespace qor;
using namespace qor::ir;
using bench::kFrameSizes;

// Window length for the depth and delay filters, and the number of warm-up frames in Steady. The
// frame set holds one more, nine, so in the timed cycle a frame comes back only after eight others
// have passed.
constexpr int kDepth = 8;

// Inputs and outputs for one frame size. The benchmarks write into the same sum and output
// matrices, so one that depends on their starting contents has to set them before its timed loop.
struct SFrames
{
  std::vector<cv::Mat> counts; // kDepth + 1 CV_16U frames
  std::vector<cv::Mat> values; // kDepth + 1 CV_32F frames
  cv::Mat sum64, out32f, out16u;

  static SFrames Make(size_t pixels)
  {
    // Only the pixel count comes in, so the width is found by matching it against the first size,
    // and any other count takes the second size's width. With 640x512, 327680 pixels / 640 gives
    // back 512 rows.
    const int width = pixels == kFrameSizes[0].Pixels() ? kFrameSizes[0].width : kFrameSizes[1].width;
    const int height = int(pixels / size_t(width));
    SFrames f;
    // The fixed seed gives every run the same pixels. The upper bound of the integer fill is
    // exclusive, so counts run from 0 to 16383.
    cv::RNG random(3);
    for (int k = 0; k <= kDepth; ++k) {
      f.counts.emplace_back(height, width, CV_16U);
      random.fill(f.counts.back(), cv::RNG::UNIFORM, 0, 16384);
      f.values.emplace_back(height, width, CV_32F);
      random.fill(f.values.back(), cv::RNG::UNIFORM, 20.0, 40.0);
    }
    f.sum64 = cv::Mat::zeros(height, width, CV_64F);
    f.out32f.create(height, width, CV_32F);
    f.out16u.create(height, width, CV_16U);
    return f;
  }
};

SFrames& Frames(const benchmark::State& state)
{
  return bench::FrameData<SFrames>(int(state.range(0)));
}

// Wraps the matrix without copying pixels, so it must outlive the view. Anything that is not
// CV_16U is labelled Flt32, so pass only CV_16U or CV_32F. The strides are in bytes: a 640x512
// float frame has 2560 per row and 1310720 in all.
TypedImageView View(const cv::Mat& m)
{
  const EElementType type = m.depth() == CV_16U ? EElementType::UInt16 : EElementType::Flt32;
  return TypedImageView{type, m.data, uint64_t(m.cols), uint64_t(m.rows), 1, m.step[0], m.step[0] * m.rows};
}

// Times body once per iteration. With the tbb argument set it runs in the caller's arena and may
// spread over the pool; otherwise it runs in an arena of one slot, which keeps any oneTBB loop
// inside the filter on a single thread without changing the filter. Items are pixels, so the
// reported rate is pixels per second.
template <class F>
void Ours(benchmark::State& state, F&& body)
{
  bench::StartFrameRun(state, true);
  tbb::task_arena one(1);
  for (auto _ : state) {
    if (state.range(1) != 0)
      body();
    else
      one.execute(body);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kFrameSizes[state.range(0)].Pixels()));
}

// Times an OpenCV chain cut into row bands; body receives a half-open row range and must touch
// only those rows, since bands may run at the same time.
template <class F>
void Peer(benchmark::State& state, int rows, int cols, F&& body)
{
  bench::StartFrameRun(state, false);
  // About 16384 pixels per band: 25 rows at width 640, 4 rows at width 4096. The lower bound of 1
  // keeps the band from becoming zero for frames wider than 16384.
  const int band = std::max(1, 16384 / cols);
  for (auto _ : state) {
    bench::RunBlocks(state.range(1) != 0, size_t(rows), size_t(band),
                     [&](size_t begin, size_t end) { body(cv::Range(int(begin), int(end))); });
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kFrameSizes[state.range(0)].Pixels()));
}

const std::vector<cv::Mat>& Inputs(SFrames& f, int depth)
{
  return depth == CV_16U ? f.counts : f.values;
}

// A filter with its window full, fed the frames in turn.
template <class Filter, int Depth>
void Steady(benchmark::State& state, Filter& filter)
{
  SFrames& f = Frames(state);
  const std::vector<cv::Mat>& inputs = Inputs(f, Depth);
  // Untimed warm-up with frames 0 to 7. The library may call a benchmark several times with new
  // iteration counts, each time with a fresh filter, so the window has to be filled here on every
  // call.
  for (int k = 0; k < kDepth; ++k)
    filter.Process(View(inputs[size_t(k)]), nullptr);
  size_t next = 0;
  Ours(state, [&] {
    benchmark::DoNotOptimize(filter.Process(View(inputs[next]), nullptr));
    next = (next + 1) % inputs.size();
  });
}

template <int Depth>
void BM_FrameAverage(benchmark::State& state)
{
  CFrameAverageImageFilter filter;
  filter.SetDepth(kDepth);
  Steady<CFrameAverageImageFilter, Depth>(state, filter);
}

template <int Depth>
void BM_Sensitivity(benchmark::State& state)
{
  CHighSensitivityModeImageFilter filter;
  filter.SetDepth(kDepth);
  // The same 0.75 is written into the peer's conversion factor in BM_RunningSumPeer; change both
  // together.
  filter.SetScaleFactor(0.75f);
  Steady<CHighSensitivityModeImageFilter, Depth>(state, filter);
}

// sum += frame - oldest; out = sum / depth (the HSM also subtracts the mean
// from the frame).
template <int Depth, bool Sensitivity>
void BM_RunningSumPeer(benchmark::State& state)
{
  SFrames& f = Frames(state);
  const std::vector<cv::Mat>& inputs = Inputs(f, Depth);
  Peer(state, f.sum64.rows, f.sum64.cols, [&](cv::Range rows) {
    cv::Mat sum = f.sum64.rowRange(rows);
    // The sum carries over from pass to pass and is not reset, growing by frame 0 minus frame 1
    // each time. The output is therefore not a real mean of eight frames; only the amount of work
    // matters here.
    cv::accumulate(inputs[0].rowRange(rows), sum);
    // The output type must be given because the sum is CV_64F while the frame may be CV_16U or
    // CV_32F. It also keeps the result in the shared sum, in place.
    cv::subtract(sum, inputs[1].rowRange(rows), sum, cv::noArray(), CV_64F);
    if (Sensitivity) {
      cv::Mat out = f.out32f.rowRange(rows);
      // Scales by -0.75 / 8 = -0.09375, then adds the frame, which gives frame - 0.75 * mean in
      // two calls. A sum of 80000 has a mean of 10000, so 7500 is taken from the frame.
      sum.convertTo(out, CV_32F, -0.75 / kDepth);
      cv::add(out, inputs[0].rowRange(rows), out, cv::noArray(), CV_32F);
    } else {
      // The header already has the size and type that convertTo asks for, so OpenCV writes into
      // the shared frame. With another type it would allocate a new matrix on every band and time
      // that too.
      cv::Mat out = (Depth == CV_16U ? f.out16u : f.out32f).rowRange(rows);
      sum.convertTo(out, Depth, 1.0 / kDepth);
    }
  });
}

template <int Depth>
void BM_IntervalMax(benchmark::State& state)
{
  CMaxFrameIntervalImageFilter filter;
  filter.SetDepth(kDepth);
  Steady<CMaxFrameIntervalImageFilter, Depth>(state, filter);
}

template <int Depth>
void BM_IntervalMaxPeer(benchmark::State& state)
{
  SFrames& f = Frames(state);
  const std::vector<cv::Mat>& inputs = Inputs(f, Depth);
  cv::Mat& out = Depth == CV_16U ? f.out16u : f.out32f;
  Peer(state, out.rows, out.cols, [&](cv::Range rows) {
    cv::Mat o = out.rowRange(rows);
    // One call for frames 0 and 1 and six more for frames 2 to 7 make seven; the ninth frame is
    // not used. Each band finishes all seven before the next begins.
    cv::max(inputs[0].rowRange(rows), inputs[1].rowRange(rows), o);
    for (int k = 2; k < kDepth; ++k)
      cv::max(o, inputs[size_t(k)].rowRange(rows), o);
  });
}

template <int Depth>
void BM_ContinuousMax(benchmark::State& state)
{
  CMaxContinuousImageFilter filter;
  Steady<CMaxContinuousImageFilter, Depth>(state, filter);
}

template <int Depth>
void BM_ContinuousMaxPeer(benchmark::State& state)
{
  SFrames& f = Frames(state);
  const std::vector<cv::Mat>& inputs = Inputs(f, Depth);
  cv::Mat& out = Depth == CV_16U ? f.out16u : f.out32f;
  // Replaces what an earlier benchmark left in the output with frame 0, so the running maximum
  // starts from known values. The copy is outside the timed loop.
  inputs[0].copyTo(out);
  Peer(state, out.rows, out.cols, [&](cv::Range rows) {
    cv::Mat o = out.rowRange(rows);
    cv::max(inputs[1].rowRange(rows), o, o);
  });
}

template <int Depth>
void BM_Sliding(benchmark::State& state)
{
  CSlidingSubtractionImageFilter filter;
  filter.SetDelay(kDepth);
  Steady<CSlidingSubtractionImageFilter, Depth>(state, filter);
}

template <int Depth>
void BM_Reference(benchmark::State& state)
{
  CReferenceFrameSubtractionImageFilter filter;
  SFrames& f = Frames(state);
  // A frame is processed before the reference is grabbed, and both happen before Steady, so its
  // warm-up and timed passes all come after the grab.
  filter.Process(View(Inputs(f, Depth)[0]), nullptr);
  filter.GrabReference();
  Steady<CReferenceFrameSubtractionImageFilter, Depth>(state, filter);
}

template <int Depth>
void BM_SubHelper(benchmark::State& state)
{
  SFrames& f = Frames(state);
  const std::vector<cv::Mat>& inputs = Inputs(f, Depth);
  // A pixel count, not bytes. One call covers the whole frame from row 0, which relies on the
  // matrices being continuous, as those OpenCV allocates itself are.
  const uint64_t n = uint64_t(f.out32f.total());
  Ours(state, [&] {
    if constexpr (Depth == CV_16U)
      SubHelper(f.out32f.ptr<float>(), inputs[0].ptr<uint16_t>(), inputs[1].ptr<uint16_t>(), n);
    else
      SubHelper(f.out32f.ptr<float>(), inputs[0].ptr<float>(), inputs[1].ptr<float>(), n);
  });
}

template <int Depth>
void BM_SubtractPeer(benchmark::State& state)
{
  SFrames& f = Frames(state);
  const std::vector<cv::Mat>& inputs = Inputs(f, Depth);
  Peer(state, f.out32f.rows, f.out32f.cols, [&](cv::Range rows) {
    cv::Mat out = f.out32f.rowRange(rows);
    // CV_32F keeps negative differences: 100 - 300 gives -200, where a uint16 result would
    // saturate to 0.
    cv::subtract(inputs[0].rowRange(rows), inputs[1].rowRange(rows), out, cv::noArray(), CV_32F);
  });
}

void BM_MinimumShift(benchmark::State& state)
{
  SFrames& f = Frames(state);
  const uint64_t n = uint64_t(f.out32f.total());
  // The shift gets a copy, so the input frame that other benchmarks read stays as it was. It is
  // copied once, not per pass.
  f.values[0].copyTo(f.out32f);
  Ours(state, [&] { benchmark::DoNotOptimize(MinimumShift(f.out32f.ptr<float>(), n)); });
}

// Does not go through Peer, because the minimum of the whole frame must be known before any row is
// shifted: two band loops with a reduction between them. From the second pass on the minimum is
// already 0, but the same calls are made.
void BM_MinimumShiftPeer(benchmark::State& state)
{
  SFrames& f = Frames(state);
  f.values[0].copyTo(f.out32f);
  bench::StartFrameRun(state, false);
  const int band = std::max(1, 16384 / f.out32f.cols);
  for (auto _ : state) {
    double minimum = 0.0;
    if (state.range(1) == 0) {
      cv::minMaxLoc(f.out32f, &minimum);
    } else {
      std::vector<double> minima(size_t(f.out32f.rows), 0.0);
      bench::RunBlocks(true, size_t(f.out32f.rows), size_t(band), [&](size_t begin, size_t end) {
        cv::minMaxLoc(f.out32f.rowRange(int(begin), int(end)), &minima[begin]);
        // A block stores its minimum in its first row's slot and copies it to its other rows.
        // Slots left at the initial 0.0 would win the reduction below, since the pixels start
        // between 20 and 40. Blocks own separate slots, so no lock is needed.
        std::fill(minima.begin() + ptrdiff_t(begin) + 1, minima.begin() + ptrdiff_t(end), minima[begin]);
      });
      minimum = *std::min_element(minima.begin(), minima.end());
    }
    bench::RunBlocks(state.range(1) != 0, size_t(f.out32f.rows), size_t(band), [&](size_t begin, size_t end) {
      cv::Mat out = f.out32f.rowRange(int(begin), int(end));
      cv::subtract(out, cv::Scalar(minimum), out);
    });
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(f.out32f.total()));
}

void BM_RingCopy(benchmark::State& state)
{
  SFrames& f = Frames(state);
  const size_t bytes = f.values[0].total() * sizeof(float);
  Ours(state, [&] { CopyFrame(f.out32f.data, f.values[0].data, bytes); });
  // Counts each byte twice, once read and once written, as BM_Memcpy does, so the two rates
  // compare directly.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(2 * bytes));
}

void BM_Memcpy(benchmark::State& state)
{
  SFrames& f = Frames(state);
  Peer(state, f.out32f.rows, f.out32f.cols, [&](cv::Range rows) {
    // One memcpy per band, not per row; this needs both matrices to be continuous with equal row
    // steps. At width 640 a band of 25 rows is 64000 bytes.
    std::memcpy(f.out32f.ptr(rows.start), f.values[0].ptr(rows.start), size_t(rows.size()) * f.out32f.step[0]);
  });
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(2 * f.out32f.total() * sizeof(float)));
}

} // namespace

BENCHMARK(BM_FrameAverage<CV_16U>)->Apply(bench::OurArgs);
BENCHMARK(BM_FrameAverage<CV_32F>)->Apply(bench::OurArgs);
BENCHMARK(BM_RunningSumPeer<CV_16U, false>)->Apply(bench::PeerArgs);
BENCHMARK(BM_RunningSumPeer<CV_32F, false>)->Apply(bench::PeerArgs);
BENCHMARK(BM_Sensitivity<CV_16U>)->Apply(bench::OurArgs);
BENCHMARK(BM_Sensitivity<CV_32F>)->Apply(bench::OurArgs);
BENCHMARK(BM_RunningSumPeer<CV_16U, true>)->Apply(bench::PeerArgs);
BENCHMARK(BM_RunningSumPeer<CV_32F, true>)->Apply(bench::PeerArgs);
BENCHMARK(BM_IntervalMax<CV_16U>)->Apply(bench::OurArgs);
BENCHMARK(BM_IntervalMaxPeer<CV_16U>)->Apply(bench::PeerArgs);
BENCHMARK(BM_IntervalMax<CV_32F>)->Apply(bench::OurArgs);
BENCHMARK(BM_IntervalMaxPeer<CV_32F>)->Apply(bench::PeerArgs);
// Registered for float frames only. Depth selects both input and output, so a CV_16U pair needs
// just two more registrations.
BENCHMARK(BM_ContinuousMax<CV_32F>)->Apply(bench::OurArgs);
BENCHMARK(BM_ContinuousMaxPeer<CV_32F>)->Apply(bench::PeerArgs);
BENCHMARK(BM_Sliding<CV_16U>)->Apply(bench::OurArgs);
BENCHMARK(BM_Sliding<CV_32F>)->Apply(bench::OurArgs);
BENCHMARK(BM_Reference<CV_32F>)->Apply(bench::OurArgs);
BENCHMARK(BM_SubHelper<CV_16U>)->Apply(bench::OurArgs);
BENCHMARK(BM_SubHelper<CV_32F>)->Apply(bench::OurArgs);
// The sliding, reference and SubHelper runs above all share this plain subtraction as their peer,
// matched by pixel type.
BENCHMARK(BM_SubtractPeer<CV_16U>)->Apply(bench::PeerArgs);
BENCHMARK(BM_SubtractPeer<CV_32F>)->Apply(bench::PeerArgs);
BENCHMARK(BM_MinimumShift)->Apply(bench::OurArgs);
BENCHMARK(BM_MinimumShiftPeer)->Apply(bench::PeerArgs);
BENCHMARK(BM_RingCopy)->Apply(bench::OurArgs);
BENCHMARK(BM_Memcpy)->Apply(bench::PeerArgs);
