// The point and spatial image filters beside their OpenCV peers, on frames of
// 640x512 and 4096x4096, on one thread and on the oneTBB pool:
//
// - Gaussian 3x3 and 5x5 (uint16, float) beside cv::GaussianBlur (sigma
//   0.85, BORDER_REFLECT_101); Window Average 3x3 and 5x5 (uint16) and
//   BoxFilter 5x5 (int16) beside cv::boxFilter. OpenCV separates the kernel
//   and rounds; ours sums all k x k products in kernel order and truncates:
//   speed only.
// - Median 3x3 and 5x5 (uint16, float) beside cv::medianBlur (which
//   replicates the border); the decision-based median 3x3 beside
//   cv::medianBlur + cv::erode + cv::dilate + compare and select.
// - the 3x3 convolution pass (float) beside cv::Laplacian (aperture 1) and
//   cv::filter2D, timing only.
// - the point filters on float frames beside cv::multiply, cv::add, cv::log,
//   cv::exp, cv::pow, cv::sqrt (one thread: the filters run on the calling
//   thread); Gain and Natural Log on uint16 counts beside convertTo (+
//   cv::log); memcpy of the same bytes as the bandwidth bound.
//
// Ours run on one thread inside a one-thread task arena; "tbb" runs them as
// they are (rows on the pool) and the peers over row bands on the pool.
// Arguments: size index, tbb, packed level (ours).

#include "bench/BenchFrames.h"
#include "core/filter/ConvolutionImageFilters.h"
#include "core/filter/MedianImageFilters.h"
#include "core/filter/PointImageFilters.h"
#include "core/kernels/convolution/Convolution.h"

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

// The inputs and ready-made outputs for one frame size, used alike by our filters and their OpenCV
// peers so that both work on the same pixel values. The benchmarks write into the out mats and
// must leave the three inputs as Make filled them, since later runs read them again.
struct SFrames
{
  cv::Mat counts;   // CV_16U, 0..16383
  // The same draws as counts, shifted down by 8192, so they span -8192..8191.
  cv::Mat signedCounts; // CV_16S
  cv::Mat values;   // CV_32F, 20..40
  cv::Mat out16u, out16s, out32f;

  // Gets only a pixel count, so the shape is recovered by comparing it with the first frame size:
  // 327680 gives width 640 and height 327680 / 640 = 512. Every other count takes the second
  // width, so a third frame size would need its own case here.
  static SFrames Make(size_t pixels)
  {
    const int width = pixels == kFrameSizes[0].Pixels() ? kFrameSizes[0].width : kFrameSizes[1].width;
    const int height = int(pixels / size_t(width));
    SFrames f;
    f.counts.create(height, width, CV_16U);
    f.signedCounts.create(height, width, CV_16S);
    f.values.create(height, width, CV_32F);
    // A fixed seed, so repeated runs of one build measure the same pixels; the cost of medians and
    // thresholds can depend on the data.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> count(0, 16383);
    std::uniform_real_distribution<float> value(20.0f, 40.0f);
    for (int r = 0; r < height; ++r)
      for (int c = 0; c < width; ++c) {
        const int v = count(random);
        f.counts.at<uint16_t>(r, c) = uint16_t(v);
        // Centred on zero to exercise negative values: 0 becomes -8192 and 16383 becomes 8191,
        // well inside int16.
        f.signedCounts.at<int16_t>(r, c) = int16_t(v - 8192);
        f.values.at<float>(r, c) = value(random);
      }
    // Allocated here with the size and type the peers produce. OpenCV keeps an output's memory
    // only when both match; otherwise it would allocate a new buffer and the row-range headers
    // would no longer write into these frames.
    f.out16u.create(height, width, CV_16U);
    f.out16s.create(height, width, CV_16S);
    f.out32f.create(height, width, CV_32F);
    return f;
  }
};

// The first benchmark argument is the index of the frame size. The reference is not const because
// the runs write to the out mats.
SFrames& Frames(const benchmark::State& state)
{
  return bench::FrameData<SFrames>(int(state.range(0)));
}

// Wraps the mat's memory without copying, so the mat must outlive the view, and writing through
// the view changes the mat. Any depth other than CV_16U and CV_16S is labelled as float, so only
// the three depths of SFrames may be passed.
TypedImageView View(const cv::Mat& m)
{
  const EElementType type = m.depth() == CV_16U   ? EElementType::UInt16
                            : m.depth() == CV_16S ? EElementType::Int16
                                                  : EElementType::Flt32;
  const auto width = uint64_t(m.cols);
  const auto height = uint64_t(m.rows);
  // Strides are in bytes: a 640 x 512 uint16 frame has a row step of 1280 and a whole-image step
  // of 1280 * 512 = 655360.
  return TypedImageView{type, m.data, width, height, 1, m.step[0], m.step[0] * height};
}

// Ours: one thread inside an arena of one, or as it is.
template <class F>
void Ours(benchmark::State& state, F&& body)
{
  bench::StartFrameRun(state, true);
  // Made once before the loop so that setting up the arena is not timed. With a single slot,
  // parallel loops started inside it have no workers to share with and stay on one thread.
  tbb::task_arena one(1);
  for (auto _ : state) {
    if (state.range(1) != 0)
      body();
    else
      one.execute(body);
    // Makes the compiler treat the written pixels as observed, so stores to the output buffers
    // cannot be dropped.
    benchmark::ClobberMemory();
  }
}

// Peers: the whole frame, or row bands on the pool (the bands read the rows
// around them, as a whole-frame call would).
template <class F>
void Peer(benchmark::State& state, const cv::Mat& source, F&& body)
{
  bench::StartFrameRun(state, false);
  const int rows = source.rows;
  // About 16384 pixels a band whatever the width: 25 rows at 640 wide, 4 rows at 4096. The lower
  // limit of 1 keeps the band from becoming 0 on frames wider than 16384.
  const int band = std::max(1, 16384 / source.cols);
  for (auto _ : state) {
    // Bands may run at the same time, so a body may write only the output rows of its own range
    // and must keep its temporaries local.
    bench::RunBlocks(state.range(1) != 0, size_t(rows), size_t(band),
                     [&](size_t begin, size_t end) { body(cv::Range(int(begin), int(end))); });
    benchmark::ClobberMemory();
  }
}

// Lets the report give pixels per second, comparable across the two sizes. Call it after the timed
// loop, when the iteration count is final.
void SetPixels(benchmark::State& state)
{
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kFrameSizes[state.range(0)].Pixels()));
}

// ---- Gaussian and window average ----

template <int K, int Depth>
void BM_Gaussian(benchmark::State& state)
{
  SFrames& f = Frames(state);
  CGaussianImageFilter filter;
  filter.SetKernelSize(K);
  const TypedImageView input = View(Depth == CV_16U ? f.counts : f.values);
  // Process returns its result instead of filling one of the out mats, so the returned value is
  // what has to be kept alive against the optimiser.
  Ours(state, [&] { benchmark::DoNotOptimize(filter.Process(input, nullptr)); });
  SetPixels(state);
}

template <int K, int Depth>
void BM_GaussianPeer(benchmark::State& state)
{
  SFrames& f = Frames(state);
  const cv::Mat& src = Depth == CV_16U ? f.counts : f.values;
  cv::Mat& dst = Depth == CV_16U ? f.out16u : f.out32f;
  Peer(state, src, [&](cv::Range rows) {
    cv::Mat out = dst.rowRange(rows);
    // A row range still knows its parent frame, and without BORDER_ISOLATED OpenCV reads the real
    // rows above and below the band. Reflection therefore happens only at the frame's true edges,
    // and no padding is needed here.
    cv::GaussianBlur(src.rowRange(rows), out, cv::Size(K, K), 0.85, 0.85, cv::BORDER_REFLECT_101);
  });
  SetPixels(state);
}

template <int K>
void BM_WindowAverage(benchmark::State& state)
{
  SFrames& f = Frames(state);
  CWindowAverageImageFilter filter;
  filter.SetKernelSize(K);
  const TypedImageView input = View(f.counts);
  Ours(state, [&] { benchmark::DoNotOptimize(filter.Process(input, nullptr)); });
  SetPixels(state);
}

void BM_BoxFilterInt16(benchmark::State& state)
{
  SFrames& f = Frames(state);
  const TypedImageView input = View(f.signedCounts);
  // The view shares out16s's memory, so BoxFilter writes straight into the preallocated frame.
  TypedImageView output = View(f.out16s);
  Ours(state, [&] { benchmark::DoNotOptimize(BoxFilter(output, input, 5)); });
  SetPixels(state);
}

template <int K, int Depth>
void BM_BoxPeer(benchmark::State& state)
{
  SFrames& f = Frames(state);
  // Here the alternative to CV_16U is the signed frame, not the float one as in the other peers.
  const cv::Mat& src = Depth == CV_16U ? f.counts : f.signedCounts;
  cv::Mat& dst = Depth == CV_16U ? f.out16u : f.out16s;
  Peer(state, src, [&](cv::Range rows) {
    cv::Mat out = dst.rowRange(rows);
    // Depth -1 keeps the source type, the (-1, -1) anchor is the kernel's centre, and true divides
    // the sum by K * K to give an average.
    cv::boxFilter(src.rowRange(rows), out, -1, cv::Size(K, K), cv::Point(-1, -1), true, cv::BORDER_REFLECT_101);
  });
  SetPixels(state);
}

// ---- Medians ----

template <int K, int Depth>
void BM_Median(benchmark::State& state)
{
  SFrames& f = Frames(state);
  CMedianImageFilter filter;
  filter.SetKernelSize(K);
  const TypedImageView input = View(Depth == CV_16U ? f.counts : f.values);
  Ours(state, [&] { benchmark::DoNotOptimize(filter.Process(input, nullptr)); });
  SetPixels(state);
}

template <int K, int Depth>
void BM_MedianPeer(benchmark::State& state)
{
  SFrames& f = Frames(state);
  const cv::Mat& src = Depth == CV_16U ? f.counts : f.values;
  cv::Mat& dst = Depth == CV_16U ? f.out16u : f.out32f;
  Peer(state, src, [&](cv::Range rows) {
    // medianBlur needs its rows: a band with K / 2 rows either side.
    const int pad = K / 2;
    // For K = 5, rows 25..50 (end excluded) widen to 23..52. At the top and bottom the range is
    // clamped, so the replicated border of medianBlur affects kept rows only at the frame's real
    // edges.
    const cv::Range wide(std::max(0, rows.start - pad), std::min(src.rows, rows.end + pad));
    cv::Mat band;
    // The result goes to a local mat because it includes the padding rows, which belong to
    // neighbouring bands; only the band's own rows are copied out. In the example those are rows
    // 2..27 of the local result.
    cv::medianBlur(src.rowRange(wide), band, K);
    band.rowRange(rows.start - wide.start, rows.end - wide.start).copyTo(dst.rowRange(rows));
  });
  SetPixels(state);
}

template <int Depth>
void BM_Dbmf(benchmark::State& state)
{
  SFrames& f = Frames(state);
  CDbmfImageFilter filter;
  // The peer repeats these thresholds; change both together or the two no longer do the same work.
  filter.SetThreshold(Depth == CV_16U ? 64.0f : 1.0f);
  const TypedImageView input = View(Depth == CV_16U ? f.counts : f.values);
  Ours(state, [&] { benchmark::DoNotOptimize(filter.Process(input, nullptr)); });
  SetPixels(state);
}

template <int Depth>
void BM_DbmfPeer(benchmark::State& state)
{
  SFrames& f = Frames(state);
  const cv::Mat& src = Depth == CV_16U ? f.counts : f.values;
  cv::Mat& dst = Depth == CV_16U ? f.out16u : f.out32f;
  const double threshold = Depth == CV_16U ? 64.0 : 1.0;
  const cv::Mat box = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3));
  Peer(state, src, [&](cv::Range rows) {
    // One extra row on each side is enough for the 3x3 windows; the padding is cut off again at
    // the final copy.
    const cv::Range wide(std::max(0, rows.start - 1), std::min(src.rows, rows.end + 1));
    const cv::Mat in = src.rowRange(wide);
    cv::Mat median, low, high, outer, far, difference;
    cv::medianBlur(in, median, 3);
    cv::erode(in, low, box, cv::Point(-1, -1), 1, cv::BORDER_REFLECT_101);
    cv::dilate(in, high, box, cv::Point(-1, -1), 1, cv::BORDER_REFLECT_101);
    // Erode gives the window's minimum and dilate its maximum, the pixel itself included, so this
    // marks pixels that equal either one. In a flat area every pixel is marked, and the threshold
    // test below keeps them unchanged.
    cv::bitwise_or(in <= low, in >= high, outer);
    cv::absdiff(in, median, difference);
    // Replaced only if extreme and far from the median. With counts, a centre of 9000 among 100s
    // differs by 8900 > 64 and becomes 100; a centre of 150 differs by 50 and stays.
    cv::bitwise_and(outer, difference > threshold, far);
    // A copy, because in shares the memory of the input frame, which later runs read again.
    cv::Mat result = in.clone();
    median.copyTo(result, far);
    result.rowRange(rows.start - wide.start, rows.end - wide.start).copyTo(dst.rowRange(rows));
  });
  SetPixels(state);
}

// ---- The 3x3 pass ----

void BM_Convolution3x3(benchmark::State& state)
{
  SFrames& f = Frames(state);
  // The four-neighbour Laplacian. Its weights add up to 0, so a flat area of 30 gives 4 * 30 - 4 *
  // 30 = 0.
  float kernel[9] = {0, 1, 0, 1, -4, 1, 0, 1, 0};
  Ours(state, [&] {
    // Only width and height are passed, no row step, so both frames must have their rows packed
    // without gaps, as mats made by create are.
    Convolution(f.values.cols, f.values.rows, f.values.ptr<float>(), f.out32f.ptr<float>(), kernel, 3, 3);
  });
  SetPixels(state);
}

void BM_LaplacianPeer(benchmark::State& state)
{
  SFrames& f = Frames(state);
  Peer(state, f.values, [&](cv::Range rows) {
    cv::Mat out = f.out32f.rowRange(rows);
    // Aperture 1 selects the same 3x3 weights as the kernel in BM_Convolution3x3.
    cv::Laplacian(f.values.rowRange(rows), out, CV_32F, 1, 1.0, 0.0, cv::BORDER_REFLECT_101);
  });
  SetPixels(state);
}

void BM_Filter2DPeer(benchmark::State& state)
{
  SFrames& f = Frames(state);
  // filter2D correlates rather than convolves; this kernel is symmetric, so flipping it would
  // change nothing.
  const cv::Mat kernel = (cv::Mat_<float>(3, 3) << 0, 1, 0, 1, -4, 1, 0, 1, 0);
  Peer(state, f.values, [&](cv::Range rows) {
    cv::Mat out = f.out32f.rowRange(rows);
    cv::filter2D(f.values.rowRange(rows), out, CV_32F, kernel, cv::Point(-1, -1), 0.0, cv::BORDER_REFLECT_101);
  });
  SetPixels(state);
}

// ---- Point filters (calling thread) ----

enum EPoint
{
  // Each value selects our filter in MakePoint and the matching OpenCV call in BM_PointPeer. A new
  // value needs a case in both, or it falls through to the absolute value.
  Gain,
  Offset,
  Log,
  Exp,
  Power,
  Sqrt,
  Abs
};

// The gain of 1.5 and offset of -273.15 are repeated as literals in BM_PointPeer and have to stay
// equal. The remaining filters run with their default settings.
ImageFilterPtr MakePoint(EPoint which)
{
  switch (which) {
  case Gain: {
    auto f = std::make_shared<CGainImageFilter>();
    f->SetGain(1.5f);
    return f;
  }
  case Offset: {
    auto f = std::make_shared<COffsetImageFilter>();
    f->SetOffset(-273.15f);
    return f;
  }
  case Log:
    return std::make_shared<CNaturalLogImageFilter>();
  case Exp:
    return std::make_shared<CExponentialImageFilter>();
  case Power:
    return std::make_shared<CPowerImageFilter>();
  case Sqrt:
    return std::make_shared<CSquareRootImageFilter>();
  default:
    return std::make_shared<CAbsoluteValueImageFilter>();
  }
}

template <EPoint Which, int Depth>
void BM_Point(benchmark::State& state)
{
  SFrames& f = Frames(state);
  const ImageFilterPtr filter = MakePoint(Which);
  const TypedImageView input = View(Depth == CV_16U ? f.counts : f.values);
  Ours(state, [&] { benchmark::DoNotOptimize(filter->Process(input, nullptr)); });
  SetPixels(state);
}

// The result is float for either input depth. Only Gain and Log have a branch for counts, and only
// those two are registered with CV_16U.
template <EPoint Which, int Depth>
void BM_PointPeer(benchmark::State& state)
{
  SFrames& f = Frames(state);
  const cv::Mat& src = Depth == CV_16U ? f.counts : f.values;
  Peer(state, src, [&](cv::Range rows) {
    const cv::Mat in = src.rowRange(rows);
    cv::Mat out = f.out32f.rowRange(rows);
    switch (Which) {
    case Gain:
      // convertTo scales and widens in one pass, 1000 becoming 1500.0. A plain multiply would
      // yield a uint16 result and so would not land in the float output.
      if (Depth == CV_16U)
        in.convertTo(out, CV_32F, 1.5);
      else
        cv::multiply(in, cv::Scalar(1.5), out);
      break;
    case Offset:
      cv::add(in, cv::Scalar(-273.15), out);
      break;
    case Log:
      if (Depth == CV_16U) {
        // cv::log takes floating-point input only, so the counts are converted first and the
        // logarithm is then taken in place.
        in.convertTo(out, CV_32F);
        cv::log(out, out);
      } else {
        cv::log(in, out);
      }
      break;
    case Exp:
      // Inputs of 20..40 keep the result finite: exp(40) is about 2.4e17, far below the float
      // limit.
      cv::exp(in, out);
      break;
    case Power:
      cv::pow(in, 2.0, out);
      break;
    case Sqrt:
      cv::sqrt(in, out);
      break;
    default:
      // Assigning the expression evaluates it into out, whose size and type already match, so the
      // pixels land in out32f.
      out = cv::abs(in);
    }
  });
  SetPixels(state);
}

template <int Depth>
void BM_Memcpy(benchmark::State& state)
{
  SFrames& f = Frames(state);
  const cv::Mat& src = Depth == CV_16U ? f.counts : f.values;
  Peer(state, src, [&](cv::Range rows) {
    // Copies the band as one block, which relies on rows without gaps. For counts the float frame
    // is just raw space with twice the room: 1280 bytes a row go into rows of 2560 at width 640.
    std::memcpy(f.out32f.ptr(rows.start), src.ptr(rows.start), size_t(rows.size()) * src.step[0]);
  });
  SetPixels(state);
}

// The middle 0 keeps Peer off the pool, matching point filters that run on the calling thread.
// Wall time is reported.
void OneThreadPeerArgs(benchmark::internal::Benchmark* b)
{
  for (int size : {0, 1})
    b->Args({size, 0, 2});
  b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

// Four runs: both frame sizes, each at packed levels 0 and 2, all with the pool switched off.
void OneThreadOurArgs(benchmark::internal::Benchmark* b)
{
  for (int size : {0, 1})
    for (int level : {0, 2})
      b->Args({size, 0, level});
  b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

} // namespace

// Each of our benchmarks is registered just before its peer with the same kernel size and depth,
// which places the two next to each other in the output.
BENCHMARK(BM_Gaussian<3, CV_16U>)->Apply(bench::OurArgs);
BENCHMARK(BM_GaussianPeer<3, CV_16U>)->Apply(bench::PeerArgs);
BENCHMARK(BM_Gaussian<5, CV_16U>)->Apply(bench::OurArgs);
BENCHMARK(BM_GaussianPeer<5, CV_16U>)->Apply(bench::PeerArgs);
BENCHMARK(BM_Gaussian<3, CV_32F>)->Apply(bench::OurArgs);
BENCHMARK(BM_GaussianPeer<3, CV_32F>)->Apply(bench::PeerArgs);
BENCHMARK(BM_Gaussian<5, CV_32F>)->Apply(bench::OurArgs);
BENCHMARK(BM_GaussianPeer<5, CV_32F>)->Apply(bench::PeerArgs);
BENCHMARK(BM_WindowAverage<3>)->Apply(bench::OurArgs);
BENCHMARK(BM_BoxPeer<3, CV_16U>)->Apply(bench::PeerArgs);
BENCHMARK(BM_WindowAverage<5>)->Apply(bench::OurArgs);
BENCHMARK(BM_BoxPeer<5, CV_16U>)->Apply(bench::PeerArgs);
BENCHMARK(BM_BoxFilterInt16)->Apply(bench::OurArgs);
BENCHMARK(BM_BoxPeer<5, CV_16S>)->Apply(bench::PeerArgs);
BENCHMARK(BM_Median<3, CV_16U>)->Apply(bench::OurArgs);
BENCHMARK(BM_MedianPeer<3, CV_16U>)->Apply(bench::PeerArgs);
BENCHMARK(BM_Median<5, CV_16U>)->Apply(bench::OurArgs);
BENCHMARK(BM_MedianPeer<5, CV_16U>)->Apply(bench::PeerArgs);
BENCHMARK(BM_Median<3, CV_32F>)->Apply(bench::OurArgs);
BENCHMARK(BM_MedianPeer<3, CV_32F>)->Apply(bench::PeerArgs);
BENCHMARK(BM_Median<5, CV_32F>)->Apply(bench::OurArgs);
BENCHMARK(BM_MedianPeer<5, CV_32F>)->Apply(bench::PeerArgs);
BENCHMARK(BM_Dbmf<CV_16U>)->Apply(bench::OurArgs);
BENCHMARK(BM_DbmfPeer<CV_16U>)->Apply(bench::PeerArgs);
BENCHMARK(BM_Dbmf<CV_32F>)->Apply(bench::OurArgs);
BENCHMARK(BM_DbmfPeer<CV_32F>)->Apply(bench::PeerArgs);
// This one has two peers, the dedicated Laplacian and the general filter2D with the same weights.
BENCHMARK(BM_Convolution3x3)->Apply(bench::OurArgs);
BENCHMARK(BM_LaplacianPeer)->Apply(bench::PeerArgs);
BENCHMARK(BM_Filter2DPeer)->Apply(bench::PeerArgs);
BENCHMARK(BM_Point<Gain, CV_32F>)->Apply(OneThreadOurArgs);
BENCHMARK(BM_PointPeer<Gain, CV_32F>)->Apply(OneThreadPeerArgs);
BENCHMARK(BM_Memcpy<CV_32F>)->Apply(OneThreadPeerArgs);
BENCHMARK(BM_Point<Offset, CV_32F>)->Apply(OneThreadOurArgs);
BENCHMARK(BM_PointPeer<Offset, CV_32F>)->Apply(OneThreadPeerArgs);
BENCHMARK(BM_Point<Abs, CV_32F>)->Apply(OneThreadOurArgs);
BENCHMARK(BM_PointPeer<Abs, CV_32F>)->Apply(OneThreadPeerArgs);
BENCHMARK(BM_Point<Log, CV_32F>)->Apply(OneThreadOurArgs);
BENCHMARK(BM_PointPeer<Log, CV_32F>)->Apply(OneThreadPeerArgs);
BENCHMARK(BM_Point<Exp, CV_32F>)->Apply(OneThreadOurArgs);
BENCHMARK(BM_PointPeer<Exp, CV_32F>)->Apply(OneThreadPeerArgs);
BENCHMARK(BM_Point<Power, CV_32F>)->Apply(OneThreadOurArgs);
BENCHMARK(BM_PointPeer<Power, CV_32F>)->Apply(OneThreadPeerArgs);
BENCHMARK(BM_Point<Sqrt, CV_32F>)->Apply(OneThreadOurArgs);
BENCHMARK(BM_PointPeer<Sqrt, CV_32F>)->Apply(OneThreadPeerArgs);
BENCHMARK(BM_Point<Gain, CV_16U>)->Apply(OneThreadOurArgs);
BENCHMARK(BM_PointPeer<Gain, CV_16U>)->Apply(OneThreadPeerArgs);
// The bound for uint16 input: 2 bytes a pixel are moved, against 4 in the float copy.
BENCHMARK(BM_Memcpy<CV_16U>)->Apply(OneThreadPeerArgs);
BENCHMARK(BM_Point<Log, CV_16U>)->Apply(OneThreadOurArgs);
BENCHMARK(BM_PointPeer<Log, CV_16U>)->Apply(OneThreadPeerArgs);
