// ROI kernels beside their peers, on the same data:
//  - ComputeImageStats (uint16 and float values; a mask, with and without a
//    flag image) against a masked cv::meanStdDev followed by a masked
//    cv::minMaxLoc (two passes against one; OpenCV has no flag image, so the
//    "flags" runs do more work than their peer); the float statistics on one
//    thread (the in-order sums), split over the pool, and the split form's
//    whole work on one thread;
//  - SRoi::GetPixelIndices against cv::findNonZero on the same mask;
//  - ThresholdMask (uint16 and float) against cv::inRange, and memcpy of the
//    same traffic; one thread, and row blocks over oneTBB against OpenCV's
//    own threads;
//  - polygon and ellipse rasterising (clearing the mask included) against
//    cv::fillPoly and a filled cv::ellipse after clearing (different pixel
//    rules: timing only);
//  - the statistics of 64 ROIs, one thread and tbb::parallel_for over the
//    ROIs (never within one region), against OpenCV likewise.
//
// Sizes: a 640x512 frame and a 4096x4096 image. The uint16 values are 14-bit
// detector counts, the floats temperatures in degrees. The 64 ROIs use eight
// distinct masks, each for eight ROIs (at 4096x4096 a mask is 16 MiB). Before
// the first run the statistics are checked against the element loop in
// double precision.

#include "core/pixels/ParallelChoice.h"
#include "core/roi/Roi.h"
#include "core/roi/Stats.h"
#include "core/roi/ThresholdMask.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>

#include <bit>
#include <cmath>
#include <cstdio>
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
};

constexpr SSize kSizes[] = {{640, 512}, {4096, 4096}};
constexpr int kRoiCount = 64;
constexpr int kDistinctMasks = 8;

// Everything one size needs, made once.
struct SData
{
  int width = 0, height = 0;
  cv::Mat counts;      // CV_16U
  cv::Mat temperature; // CV_32F
  cv::Mat flags;       // CV_8U, mostly 0, some segmented out
  cv::Mat marks;       // CV_8U, the same marks without the ones that exclude
  SRoiPtr roi;         // an ellipse over about half the image
  cv::Mat roiMask;     // its mask as an OpenCV matrix (a view, with its stride)
  std::vector<SRoiPtr> rois;
  std::vector<cv::Mat> roiMasks;
  cv::Mat destination; // CV_8U
  std::vector<cv::Point> polygon;
};

cv::Mat MaskMat(const SRoi& roi)
{
  return cv::Mat(int(roi.maskHeight), int(roi.maskWidth), CV_8U, roi.mask.get(), roi.maskStride);
}

SRoiPtr MakeEllipse(double cx, double cy, double rx, double ry, int w, int h)
{
  SRoiPtr roi = CreateEllipseRoiAt("e", {cx, cy}, {rx, ry});
  roi->ResizeMask(uint32_t(w), uint32_t(h));
  roi->UpdateMask();
  return roi;
}

SData& Data(int sizeIndex)
{
  static std::map<int, std::unique_ptr<SData>> all;
  auto& slot = all[sizeIndex];
  if (slot)
    return *slot;
  slot = std::make_unique<SData>();
  SData& d = *slot;
  const int w = kSizes[sizeIndex].width, h = kSizes[sizeIndex].height;
  d.width = w;
  d.height = h;
  std::mt19937 rng(7);
  d.counts.create(h, w, CV_16U);
  d.temperature.create(h, w, CV_32F);
  d.flags.create(h, w, CV_8U);
  std::uniform_int_distribution<int> counts(1000, 16383), flag(0, 99);
  std::normal_distribution<float> noise(0.0f, 0.4f);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      d.counts.at<uint16_t>(y, x) = uint16_t(counts(rng));
      d.temperature.at<float>(y, x) = 22.0f + 12.0f * float(x) / float(w) + noise(rng);
      const int f = flag(rng);
      d.flags.at<uint8_t>(y, x) = f < 3 ? 0x08 : f < 5 ? 0x10 : f < 8 ? 0x01 : 0;
    }
  }
  d.marks = d.flags & cv::Scalar(0xFF & ~0x18);
  d.roi = MakeEllipse(w / 2.0, h / 2.0, w * 0.4, h * 0.4, w, h);
  d.roiMask = MaskMat(*d.roi);
  std::vector<SRoiPtr> distinct;
  for (int i = 0; i < kDistinctMasks; ++i)
    distinct.push_back(MakeEllipse(w * (0.15 + 0.1 * i), h * (0.2 + 0.08 * i), w * 0.1, h * 0.12, w, h));
  for (int i = 0; i < kRoiCount; ++i) {
    d.rois.push_back(distinct[std::size_t(i % kDistinctMasks)]);
    d.roiMasks.push_back(MaskMat(*d.rois.back()));
  }
  d.destination = cv::Mat::zeros(h, w, CV_8U);
  for (int k = 0; k < 10; ++k) {
    const double a = k * 3.14159265358979 / 5.0, r = (k % 2 == 0 ? 0.45 : 0.2) * std::min(w, h);
    d.polygon.push_back(cv::Point(int(w / 2.0 + r * std::cos(a)), int(h / 2.0 + r * std::sin(a))));
  }
  return d;
}

template <class T>
TypedImageView View(const cv::Mat& m)
{
  return TypedImageView{kElementTypeOf<T>,
                        m.data,
                        uint64_t(m.cols),
                        uint64_t(m.rows),
                        1,
                        uint64_t(m.step),
                        uint64_t(m.step) * uint64_t(m.rows)};
}

TypedImageView MaskView(const SRoi& roi)
{
  return roi.GetMaskView();
}

// The element loop in double precision: sum, sum of squares and extremes of
// the included pixels (those of the mask, when given, that the flags, when
// given, do not exclude). Stops the run where the statistics differ.
template <class T>
void ExpectElementLoop(const CStats& s, const cv::Mat& image, const cv::Mat* mask, const cv::Mat* flags)
{
  double sum = 0, squares = 0, mn = 0, mx = 0;
  uint32_t n = 0;
  for (int y = 0; y < image.rows; ++y) {
    for (int x = 0; x < image.cols; ++x) {
      if ((mask != nullptr && mask->at<uint8_t>(y, x) == 0) ||
          (flags != nullptr && (flags->at<uint8_t>(y, x) & 0x18) != 0))
        continue;
      const double v = double(image.at<T>(y, x));
      mn = n == 0 || v < mn ? v : mn;
      mx = n == 0 || v > mx ? v : mx;
      sum += v;
      squares += v * v;
      ++n;
    }
  }
  double variance = squares / n - (sum / n) * (sum / n);
  variance = variance < 0 ? 0 : variance;
  if (s.numPixels != n || std::bit_cast<uint64_t>(s.sum) != std::bit_cast<uint64_t>(sum) ||
      std::bit_cast<uint64_t>(s.variance) != std::bit_cast<uint64_t>(variance) || s.minValue != mn ||
      s.maxValue != mx) {
    std::fprintf(stderr, "statistics differ from the element loop\n");
    std::abort();
  }
}

template <class T>
void CheckAgainstElementLoop(const SData& d, const cv::Mat& image, bool withFlags)
{
  CStats s;
  ComputeImageStats(s, View<T>(image), MaskView(*d.roi), withFlags ? View<uint8_t>(d.flags) : TypedImageView{});
  ExpectElementLoop<T>(s, image, &d.roiMask, withFlags ? &d.flags : nullptr);
}

// ---------------------------------------------------------------------------
// Statistics of one ROI

template <class T>
void StatsWith(benchmark::State& state, EParallelRuns runs)
{
  const SData& d = Data(int(state.range(0)));
  const bool withFlags = state.range(1) != 0;
  const cv::Mat& image = std::is_same_v<T, float> ? d.temperature : d.counts;
  static bool checked[2][2][2] = {};
  bool& done = checked[state.range(0)][withFlags][std::is_same_v<T, float>];
  if (!done) {
    CheckAgainstElementLoop<T>(d, image, withFlags);
    done = true;
  }
  CStats s;
  SetParallelRuns(runs);
  for (auto _ : state) {
    ComputeImageStats(s, View<T>(image), MaskView(*d.roi), withFlags ? View<uint8_t>(d.flags) : TypedImageView{});
    benchmark::DoNotOptimize(s);
  }
  SetParallelRuns(EParallelRuns::Measured);
}

// One thread, and split over the pool (the floating point sums split by
// rows; the small integers' scan stays on the calling thread).
template <class T>
void BM_Stats_Ours(benchmark::State& state)
{
  StatsWith<T>(state, EParallelRuns::Never);
}

template <class T>
void BM_Stats_OursTbb(benchmark::State& state)
{
  StatsWith<T>(state, EParallelRuns::Always);
}

// The split form's whole work on one thread: what the pool's threads spend
// on a frame's statistics between them (while several documents play, the
// machine's cores are the bound, not one frame's latency).
template <class T>
void BM_Stats_OursSplitOneThread(benchmark::State& state)
{
  const tbb::global_control one(tbb::global_control::max_allowed_parallelism, 1);
  StatsWith<T>(state, EParallelRuns::Always);
}

// The whole frame, as playback measures the image ROI: without flags, with
// flags that exclude some pixels of every row, and with flags that mark but
// exclude none (a converted frame within its calibration).
const cv::Mat* WholeFlags(const SData& d, int64_t kind)
{
  return kind == 0 ? nullptr : kind == 1 ? &d.flags : &d.marks;
}

void StatsWholeWith(benchmark::State& state, EParallelRuns runs)
{
  const SData& d = Data(int(state.range(0)));
  const cv::Mat* flags = WholeFlags(d, state.range(1));
  const TypedImageView flagView = flags != nullptr ? View<uint8_t>(*flags) : TypedImageView{};
  CStats s;
  SetParallelRuns(runs);
  for (auto _ : state) {
    ComputeImageStats(s, View<float>(d.temperature), TypedImageView{}, flagView);
    benchmark::DoNotOptimize(s);
  }
  SetParallelRuns(EParallelRuns::Measured);
  ExpectElementLoop<float>(s, d.temperature, nullptr, flags);
}

void BM_StatsWhole_Ours(benchmark::State& state)
{
  StatsWholeWith(state, EParallelRuns::Never);
}

void BM_StatsWhole_OursTbb(benchmark::State& state)
{
  StatsWholeWith(state, EParallelRuns::Always);
}

void BM_StatsWhole_OursSplitOneThread(benchmark::State& state)
{
  const tbb::global_control one(tbb::global_control::max_allowed_parallelism, 1);
  StatsWholeWith(state, EParallelRuns::Always);
}

void BM_StatsWhole_OpenCV(benchmark::State& state)
{
  cv::setNumThreads(0);
  const SData& d = Data(int(state.range(0)));
  const cv::Mat* flags = WholeFlags(d, state.range(1));
  cv::Mat included;
  if (flags != nullptr)
    cv::compare(*flags & 0x18, 0, included, cv::CMP_EQ);
  cv::Scalar mean, stdDev;
  double mn = 0, mx = 0;
  cv::Point minLoc, maxLoc;
  for (auto _ : state) {
    cv::meanStdDev(d.temperature, mean, stdDev, included);
    cv::minMaxLoc(d.temperature, &mn, &mx, &minLoc, &maxLoc, included);
    benchmark::DoNotOptimize(mean);
    benchmark::DoNotOptimize(mx);
  }
}

void SizesAndWholeFlags(benchmark::internal::Benchmark* b)
{
  for (int size = 0; size < 2; ++size)
    for (int flags = 0; flags < 3; ++flags)
      b->Args({size, flags});
}

template <class T>
void BM_Stats_OpenCV(benchmark::State& state)
{
  cv::setNumThreads(0);
  const SData& d = Data(int(state.range(0)));
  const cv::Mat& image = std::is_same_v<T, float> ? d.temperature : d.counts;
  cv::Scalar mean, stdDev;
  double mn = 0, mx = 0;
  cv::Point minLoc, maxLoc;
  for (auto _ : state) {
    cv::meanStdDev(image, mean, stdDev, d.roiMask);
    cv::minMaxLoc(image, &mn, &mx, &minLoc, &maxLoc, d.roiMask);
    benchmark::DoNotOptimize(mean);
    benchmark::DoNotOptimize(mx);
  }
}

// ---------------------------------------------------------------------------
// Pixel list of a mask

void BM_PixelIndices_Ours(benchmark::State& state)
{
  const SData& d = Data(int(state.range(0)));
  std::vector<uint32_t> indices;
  for (auto _ : state) {
    d.roi->GetPixelIndices(uint32_t(d.width), uint32_t(d.height), indices);
    benchmark::DoNotOptimize(indices.data());
  }
}

void BM_PixelIndices_OpenCV(benchmark::State& state)
{
  cv::setNumThreads(0);
  const SData& d = Data(int(state.range(0)));
  std::vector<cv::Point> points;
  for (auto _ : state) {
    cv::findNonZero(d.roiMask, points);
    benchmark::DoNotOptimize(points.data());
  }
}

// ---------------------------------------------------------------------------
// Threshold masks

template <class T>
const cv::Mat& Values(const SData& d)
{
  return std::is_same_v<T, float> ? d.temperature : d.counts;
}

template <class T>
double Low()
{
  return std::is_same_v<T, float> ? 28.0 : 4000.0;
}

template <class T>
double High()
{
  return std::is_same_v<T, float> ? 31.0 : 12000.0;
}

template <class T>
void BM_Threshold_Ours(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const cv::Mat& image = Values<T>(d);
  for (auto _ : state) {
    ThresholdMask(View<T>(image), View<uint8_t>(d.destination), Low<T>(), High<T>(), false);
    benchmark::DoNotOptimize(d.destination.data);
  }
}

template <class T>
void BM_Threshold_OursTbb(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const cv::Mat& image = Values<T>(d);
  for (auto _ : state) {
    tbb::parallel_for(tbb::blocked_range<int>(0, d.height, 16), [&](const tbb::blocked_range<int>& rows) {
      ThresholdMaskKernel<T>(image.ptr<T>(rows.begin()), image.step / sizeof(T), d.destination.ptr(rows.begin()),
                             d.destination.step, uint32_t(d.width), uint32_t(rows.size()), Low<T>(), High<T>(), false);
    });
    benchmark::DoNotOptimize(d.destination.data);
  }
}

template <class T>
void BM_Threshold_OpenCV(benchmark::State& state)
{
  const bool threads = state.range(1) != 0;
  cv::setNumThreads(threads ? -1 : 0);
  SData& d = Data(int(state.range(0)));
  const cv::Mat& image = Values<T>(d);
  for (auto _ : state) {
    cv::inRange(image, cv::Scalar(Low<T>()), cv::Scalar(High<T>()), d.destination);
    benchmark::DoNotOptimize(d.destination.data);
  }
  cv::setNumThreads(0);
}

// The same traffic: T read and one byte written per pixel.
template <class T>
void BM_Threshold_Memcpy(benchmark::State& state)
{
  const SData& d = Data(int(state.range(0)));
  const std::size_t bytes = std::size_t(d.width) * std::size_t(d.height) * (sizeof(T) + 1) / 2;
  static std::map<std::size_t, std::vector<uint8_t>> from, to;
  std::vector<uint8_t>& a = from[bytes];
  std::vector<uint8_t>& b = to[bytes];
  a.resize(bytes, 1);
  b.resize(bytes, 2);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::DoNotOptimize(b.data());
  }
}

// ---------------------------------------------------------------------------
// Rasterising (the mask is cleared first in both)

void BM_Polygon_Ours(benchmark::State& state)
{
  const SData& d = Data(int(state.range(0)));
  std::vector<SRoiPoint> vertices;
  for (const cv::Point& p : d.polygon)
    vertices.push_back({double(p.x), double(p.y)});
  SRoi roi = *CreateRoi("p", ERoiType::Polygon, vertices);
  roi.ResizeMask(uint32_t(d.width), uint32_t(d.height));
  for (auto _ : state) {
    roi.UpdateMask();
    benchmark::DoNotOptimize(roi.mask.get());
  }
}

void BM_Polygon_OpenCV(benchmark::State& state)
{
  cv::setNumThreads(0);
  SData& d = Data(int(state.range(0)));
  const std::vector<std::vector<cv::Point>> polygons = {d.polygon};
  for (auto _ : state) {
    d.destination.setTo(0);
    cv::fillPoly(d.destination, polygons, cv::Scalar(1));
    benchmark::DoNotOptimize(d.destination.data);
  }
}

void BM_Ellipse_Ours(benchmark::State& state)
{
  const SData& d = Data(int(state.range(0)));
  SRoi roi = *CreateEllipseRoiAt("e", {d.width / 2.0, d.height / 2.0}, {d.width * 0.4, d.height * 0.4});
  roi.ResizeMask(uint32_t(d.width), uint32_t(d.height));
  for (auto _ : state) {
    roi.UpdateMask();
    benchmark::DoNotOptimize(roi.mask.get());
  }
}

void BM_Ellipse_OpenCV(benchmark::State& state)
{
  cv::setNumThreads(0);
  SData& d = Data(int(state.range(0)));
  for (auto _ : state) {
    d.destination.setTo(0);
    cv::ellipse(d.destination, cv::Point(d.width / 2, d.height / 2), cv::Size(int(d.width * 0.4), int(d.height * 0.4)),
                0.0, 0.0, 360.0, cv::Scalar(1), cv::FILLED);
    benchmark::DoNotOptimize(d.destination.data);
  }
}

// ---------------------------------------------------------------------------
// 64 ROIs

void BM_Rois64_Ours(benchmark::State& state)
{
  const SData& d = Data(int(state.range(0)));
  const bool threads = state.range(1) != 0;
  std::vector<CStats> stats(kRoiCount);
  auto one = [&](int i) {
    ComputeImageStats(stats[std::size_t(i)], View<uint16_t>(d.counts), MaskView(*d.rois[std::size_t(i)]),
                      View<uint8_t>(d.flags));
  };
  for (auto _ : state) {
    if (threads)
      tbb::parallel_for(0, kRoiCount, one);
    else
      for (int i = 0; i < kRoiCount; ++i)
        one(i);
    benchmark::DoNotOptimize(stats.data());
  }
}

void BM_Rois64_OpenCV(benchmark::State& state)
{
  cv::setNumThreads(0);
  const SData& d = Data(int(state.range(0)));
  const bool threads = state.range(1) != 0;
  std::vector<cv::Scalar> means(kRoiCount), deviations(kRoiCount);
  std::vector<double> extremes(2 * kRoiCount);
  auto one = [&](int i) {
    const cv::Mat& mask = d.roiMasks[std::size_t(i)];
    cv::Point minLoc, maxLoc;
    cv::meanStdDev(d.counts, means[std::size_t(i)], deviations[std::size_t(i)], mask);
    cv::minMaxLoc(d.counts, &extremes[std::size_t(2 * i)], &extremes[std::size_t(2 * i + 1)], &minLoc, &maxLoc, mask);
  };
  for (auto _ : state) {
    if (threads)
      tbb::parallel_for(0, kRoiCount, one);
    else
      for (int i = 0; i < kRoiCount; ++i)
        one(i);
    benchmark::DoNotOptimize(means.data());
  }
}

void SizesAndFlags(benchmark::internal::Benchmark* b)
{
  for (int size = 0; size < 2; ++size)
    for (int flags = 0; flags < 2; ++flags)
      b->Args({size, flags});
}

void Sizes(benchmark::internal::Benchmark* b)
{
  for (int size = 0; size < 2; ++size)
    b->Args({size});
}

} // namespace

BENCHMARK_TEMPLATE(BM_Stats_Ours, uint16_t)->Apply(SizesAndFlags)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Stats_OpenCV, uint16_t)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Stats_Ours, float)->Apply(SizesAndFlags)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Stats_OursTbb, float)->Apply(SizesAndFlags)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Stats_OursSplitOneThread, float)->Apply(SizesAndFlags)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Stats_OpenCV, float)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatsWhole_Ours)->Apply(SizesAndWholeFlags)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatsWhole_OursTbb)->Apply(SizesAndWholeFlags)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_StatsWhole_OursSplitOneThread)->Apply(SizesAndWholeFlags)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatsWhole_OpenCV)->Apply(SizesAndWholeFlags)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PixelIndices_Ours)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PixelIndices_OpenCV)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Threshold_Ours, uint16_t)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Threshold_OursTbb, uint16_t)->Apply(Sizes)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Threshold_OpenCV, uint16_t)->Apply(SizesAndFlags)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Threshold_Memcpy, uint16_t)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Threshold_Ours, float)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Threshold_OursTbb, float)->Apply(Sizes)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Threshold_OpenCV, float)->Apply(SizesAndFlags)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Threshold_Memcpy, float)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Polygon_Ours)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Polygon_OpenCV)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ellipse_Ours)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ellipse_OpenCV)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rois64_Ours)->Apply(SizesAndFlags)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Rois64_OpenCV)->Apply(SizesAndFlags)->Unit(benchmark::kMicrosecond)->UseRealTime();
