// The whole path of one frame through a document's pipeline: decode (the
// recording's read), correct (gain and offset maps), convert, filter (none
// or a 3 x 3 Gaussian), segmentation, ROI measurements, render (PE or APE)
// and compose into an RGB picture, over a generated 640 x 512 16-bit
// recording in memory, on one thread and on 16. The counters give frames per
// second and the mean time of each stage in microseconds.
//
// Beside it, the pipeline's own per-pixel loop (clearing the segmentation
// bits of the flag image) against cv::bitwise_and, which does the same with
// a scalar mask, at 640 x 512 and 4096 x 4096.

#include "core/filter/ImageFilter.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "fuzz/FuzzFileSystem.h"
#include "qorir/document/DocumentPipeline.h"
#include "qorir/tests/document/DocumentFixtures.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <tbb/global_control.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace qor;
using Clock = std::chrono::steady_clock;

constexpr uint16_t kWidth = 640;
constexpr uint16_t kHeight = 512;
constexpr uint32_t kFrames = 16;

fuzz::CMemoryFileSystem& Recording()
{
  static fuzz::CMemoryFileSystem fs;
  static const bool written = [] {
    test::SRecordingSpec spec;
    spec.width = kWidth;
    spec.height = kHeight;
    spec.presets = std::vector<uint8_t>(kFrames, 0);
    return test::WriteTestRecording(fs, L"/bench", spec);
  }();
  (void)written;
  return fs;
}

// Arguments: scale mode (0 PE, 8 APE), filter (0 none, 1 Gaussian 3 x 3),
// threads (1 or 16).
void BM_DocumentFrame(benchmark::State& state)
{
  const auto mode = int32_t(state.range(0));
  const bool gaussian = state.range(1) != 0;
  const auto threads = size_t(state.range(2));
  tbb::global_control control(tbb::global_control::max_allowed_parallelism, threads);

  ir::CDocumentPipeline pipeline;
  if (!pipeline.Open(&Recording(), L"/bench.ats", 0)) {
    state.SkipWithError("the recording does not open");
    return;
  }
  auto correction = pipeline.GetReduceObjects().GetTyped<reduce::CCorrectionReduceObject>(0, 0, true);
  correction->AllocateMaps(kWidth, kHeight, 0,
                           reduce::CCorrectionReduceObject::GainFlag | reduce::CCorrectionReduceObject::OffsetFlag);
  for (size_t i = 0; i < correction->gainMap.size(); ++i) {
    correction->gainMap[i] = 1.0f + float(i % 13) / 1000.0f;
    correction->offsetMap[i] = int16_t(i % 5);
  }
  pipeline.SetScaleOptions(mode, 0, 10, 0, false);
  if (gaussian) {
    ir::ImageFilterPtr filter = ir::CreateImageFilter("Gaussian");
    if (filter == nullptr) {
      state.SkipWithError("no Gaussian filter");
      return;
    }
    filter->SetActive(true);
    pipeline.AddFilter(filter);
  }
  const CSize size = pipeline.GetComposedImageSize();
  std::vector<uint8_t> rgb(size_t(size.cx) * size.cy * 3);
  const TypedImageView view{EElementType::RGB24, rgb.data(), uint64_t(size.cx), uint64_t(size.cy), 1,
                            uint64_t(size.cx) * 3, rgb.size()};

  enum { Read, Convert, Segment, Measure, Render, Isotherms, Compose, Stages };
  double spent[Stages] = {};
  uint32_t frame = 0;
  bool ok = true;
  for (auto _ : state) {
    auto t0 = Clock::now();
    auto lap = [&](int stage) {
      const auto t1 = Clock::now();
      spent[stage] += std::chrono::duration<double, std::micro>(t1 - t0).count();
      t0 = t1;
    };
    ok &= pipeline.ReadFrame(frame);
    lap(Read);
    ok &= pipeline.ConvertFrame();
    lap(Convert);
    pipeline.ApplySegmentation();
    lap(Segment);
    pipeline.UpdateAllRoiMeasurements();
    pipeline.UpdateRelativeRanges();
    lap(Measure);
    pipeline.Render();
    lap(Render);
    pipeline.UpdateAllRoiStatistics(0);
    lap(Isotherms);
    ok &= pipeline.ComposeImage(view);
    lap(Compose);
    benchmark::DoNotOptimize(rgb.data());
    frame = (frame + 1) % kFrames;
  }
  if (!ok)
    state.SkipWithError("a stage failed");
  const double n = double(state.iterations());
  const char* names[Stages] = {"read_us", "convert_filter_us", "segment_us", "measure_us",
                               "render_us", "isotherms_us", "compose_us"};
  for (int s = 0; s < Stages; ++s)
    state.counters[names[s]] = spent[s] / n;
  state.counters["frames_per_s"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DocumentFrame)
    ->ArgNames({"mode", "gauss", "threads"})
    ->ArgsProduct({{0, 8}, {0, 1}, {1, 16}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// ---- Clearing the segmentation bits: ours beside cv::bitwise_and ----

const int kSizes[][2] = {{640, 512}, {4096, 4096}};

void BM_ClearSegmentationFlags(benchmark::State& state)
{
  const int w = kSizes[state.range(0)][0];
  const int h = kSizes[state.range(0)][1];
  const bool parallel = state.range(1) != 0;
  tbb::global_control control(tbb::global_control::max_allowed_parallelism, parallel ? 16 : 1);
  std::vector<uint8_t> flags(size_t(w) * h);
  for (size_t i = 0; i < flags.size(); ++i)
    flags[i] = uint8_t(i * 7);
  std::vector<uint8_t> reference = flags;
  for (uint8_t& f : reference)
    f = uint8_t(f & ~0x18);
  const TypedImageView view{EElementType::UInt8, flags.data(), uint64_t(w), uint64_t(h), 1, uint64_t(w),
                            flags.size()};
  for (auto _ : state) {
    ir::ClearFlagBits(view, 0x18);
    benchmark::DoNotOptimize(flags.data());
  }
  if (flags != reference)
    state.SkipWithError("differs from the scalar reference");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(flags.size()));
}
BENCHMARK(BM_ClearSegmentationFlags)->ArgNames({"size", "tbb"})->ArgsProduct({{0, 1}, {0, 1}})->UseRealTime();

void BM_ClearSegmentationFlags_OpenCV(benchmark::State& state)
{
  const int w = kSizes[state.range(0)][0];
  const int h = kSizes[state.range(0)][1];
  cv::setNumThreads(state.range(1) != 0 ? 16 : 0);
  cv::Mat flags(h, w, CV_8UC1);
  for (int i = 0; i < w * h; ++i)
    flags.data[i] = uint8_t(i * 7);
  for (auto _ : state) {
    cv::bitwise_and(flags, cv::Scalar(uint8_t(~0x18)), flags);
    benchmark::DoNotOptimize(flags.data);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(w) * h);
}
BENCHMARK(BM_ClearSegmentationFlags_OpenCV)->ArgNames({"size", "tbb"})->ArgsProduct({{0, 1}, {0, 1}})->UseRealTime();

} // namespace
