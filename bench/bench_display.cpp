// Display scaling beside its peers, on the same 14-bit frame (a gradient
// with noise and a hot spot), 640x512 and 4096x4096; argument 1 chooses one
// thread (0) or tbb (1):
//  - Linear and PE: our Prepare (histogram, 65536-entry level table) and
//    RenderIndexes against cv::calcHist over 65536 bins followed by the same
//    table built by a plain loop and a plain gather (cv::LUT takes only
//    8-bit indexes), and against cv::equalizeHist on an 8-bit copy (256
//    bins: less work, a bound);
//  - KIVU: our edge-preserving base filter (7 x 7, thresholded) against
//    cv::boxFilter 7 x 7 on the 16-bit frame (no threshold: a bound), and
//    the whole KIVU Prepare + render;
//  - APE: our Prepare + render against cv::createCLAHE (8 x 8 tiles, 16-bit);
//  - palette rendering: RenderRgb (16-bit value -> level -> colour) against
//    cv::LUT on a 3-channel copy of the levels, and memcpy of the output.
// Ours with tbb: the render rows split over tbb::parallel_for (KIVU and APE
// split internally); one thread runs under a tbb::global_control of 1. The
// OpenCV peers run on one thread (setNumThreads(0)) or OpenCV's own threads.

#include "core/display/ScaleEngines.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace qor::reduce;

struct SSize
{
  int width;
  int height;
};
// The first benchmark argument indexes this table. Data() has exactly one slot per entry and
// Threads() tells the sizes apart by the width 640, so a further size needs changes there and in
// Args() as well.
constexpr SSize kSizes[] = {{640, 512}, {4096, 4096}};

// One frame size with the inputs of all benchmarks and the output buffers (levels, rgb) they
// overwrite in turn. frame16 points into frame's storage, so frame must not be resized or
// reassigned once the header is made.
struct SData
{
  int width = 0, height = 0;
  std::vector<uint16_t> frame;
  cv::Mat frame16; // a view of frame
  cv::Mat frame8;  // frame >> 6
  cv::Mat levels3; // 8-bit levels as three channels
  std::vector<uint8_t> levels;
  std::vector<uint8_t> rgb;
  std::array<SRgb, 256> palette{};
  cv::Mat paletteLut;
};

// Builds the data for a size on its first use and keeps it until the process ends, so benchmarks
// of the same size read the same pixels. Callers take it before their timed loop, which keeps the
// building out of the measurement. The slots are filled without a lock, so the first call for a
// size must not race with another.
SData& Data(int index)
{
  static std::unique_ptr<SData> data[2];
  if (!data[index]) {
    auto d = std::make_unique<SData>();
    d->width = kSizes[index].width;
    d->height = kSizes[index].height;
    d->frame.resize(size_t(d->width) * d->height);
    // The fixed seed gives the same noise in each run of the program.
    std::mt19937 rng(7);
    std::normal_distribution<float> noise(0.0f, 30.0f);
    for (int r = 0; r < d->height; ++r)
      for (int i = 0; i < d->width; ++i) {
        // The gradient climbs from 4000 at the top left to nearly 12000 at the bottom right,
        // before noise. The hot spot adds 3000 around column width / 3 and the middle row: at
        // 640x512 that is columns 182 to 244 and rows 232 to 280.
        float v = 4000.0f + 6000.0f * float(i) / float(d->width) + 2000.0f * float(r) / float(d->height) + noise(rng);
        if (std::abs(i - d->width / 3) < d->width / 20 && std::abs(r - d->height / 2) < d->height / 20)
          v += 3000.0f;
        d->frame[size_t(r) * d->width + i] = uint16_t(std::clamp(v, 0.0f, 16383.0f));
      }
    d->frame16 = cv::Mat(d->height, d->width, CV_16U, d->frame.data());
    // convertTo rounds and saturates: 16383 / 64 = 255.98 rounds to 256 and is held at 255.
    d->frame16.convertTo(d->frame8, CV_8U, 1.0 / 64.0);
    cv::Mat channels[] = {d->frame8, d->frame8, d->frame8};
    cv::merge(channels, 3, d->levels3);
    d->levels.resize(d->frame.size());
    d->rgb.resize(d->frame.size() * 3);
    for (int i = 0; i < 256; ++i)
      d->palette[i] = SRgb{uint8_t(i), uint8_t(255 - i), uint8_t(i / 2)};
    // The same colours in the 1 x 256 three-channel form cv::LUT expects. Reading the palette this
    // way needs SRgb to be three packed bytes; clone() gives the table its own memory.
    d->paletteLut = cv::Mat(1, 256, CV_8UC3, d->palette.data()).clone();
    data[index] = std::move(d);
  }
  return *data[index];
}

// Sets the label and the thread limits. The caller must hold the result in a local for the whole
// benchmark, because the limit of one thread ends when the global_control is destroyed; with tbb
// the result is null and no limit applies. OpenCV's setting is process-wide and outlives the
// benchmark, so it is set on each call, whichever benchmark ran before.
std::unique_ptr<tbb::global_control> Threads(benchmark::State& state, const char* what)
{
  const bool parallel = state.range(1) != 0;
  state.SetLabel(std::string(what) + (kSizes[state.range(0)].width == 640 ? " 640x512" : " 4096x4096") +
                 (parallel ? " tbb" : " 1 thread"));
  cv::setNumThreads(parallel ? -1 : 0);
  return parallel ? nullptr : std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism, 1);
}

// Rows of the frame, split over tbb or not.
template <class F>
void ForRows(const SData& d, F&& body)
{
  // Ranges of 16 rows or fewer are not split further. Bodies may run at the same time, so each
  // must write only to its own row. Under the limit of one thread the same call runs on the caller
  // alone, so both modes share this code path.
  tbb::parallel_for(tbb::blocked_range<int>(0, d.height, 16), [&](const tbb::blocked_range<int>& rows) {
    for (int r = rows.begin(); r != rows.end(); ++r)
      body(r);
  });
}

// The linear engine's Prepare takes an extra bool before the two limits. With if constexpr only
// the matching call is compiled for each engine.
template <class Engine>
void PrepareEngine(Engine& engine, const SData& d)
{
  if constexpr (std::is_same_v<Engine, CLinearScaleEngine>)
    engine.Prepare(d.frame.data(), uint32_t(d.width), uint32_t(d.height), false, 0, 65535);
  else
    engine.Prepare(d.frame.data(), uint32_t(d.width), uint32_t(d.height), 0, 65535);
}

// Each iteration prepares the engine again from the whole frame, and only then are the rows
// mapped, so the time covers both steps.
template <class Engine>
void BM_LutEngine(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, std::is_same_v<Engine, CLinearScaleEngine> ? "Linear" : "PE");
  auto engine = std::make_unique<Engine>();
  for (auto _ : state) {
    PrepareEngine(*engine, d);
    ForRows(d, [&](int r) {
      const size_t offset = size_t(r) * d.width;
      engine->MapIndexes(d.frame.data() + offset, uint32_t(d.width), d.levels.data() + offset);
    });
    benchmark::DoNotOptimize(d.levels.data());
  }
}

void BM_CalcHistLut_OpenCV(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "calcHist+table+gather");
  std::vector<uint8_t> lut(65536);
  for (auto _ : state) {
    cv::Mat hist;
    const int channels[] = {0};
    const int bins[] = {65536};
    // The upper bound is exclusive, so 65536 bins over this range are one value wide and 65535
    // still has its bin.
    const float range[] = {0.0f, 65536.0f};
    const float* ranges[] = {range};
    cv::calcHist(&d.frame16, 1, channels, cv::Mat(), hist, 1, bins, ranges);
    const float* h = hist.ptr<float>();
    double total = 0;
    // Each bin counts at most 2, here and in the loop below; both must clip alike for the running
    // sum to end at the total.
    for (int k = 0; k < 65536; ++k)
      total += std::min(h[k], 2.0f);
    double cumulative = 0;
    for (int k = 0; k < 65536; ++k) {
      // The level comes from the sum below k, before k's own count is added. Counts 5, 1, 2 clip
      // to 2, 1, 2 with total 5 and give levels 0, 102 (2 * 256 / 5) and 153. Empty bins above
      // them would reach 256, hence the cap at 255.
      lut[k] = uint8_t(std::min(255.0, cumulative * 256.0 / total));
      cumulative += std::min(h[k], 2.0f);
    }
    // Only this gather is split over tbb; the two table loops above run on the calling thread in
    // both modes.
    ForRows(d, [&](int r) {
      const uint16_t* s = d.frame.data() + size_t(r) * d.width;
      uint8_t* o = d.levels.data() + size_t(r) * d.width;
      for (int i = 0; i < d.width; ++i)
        o[i] = lut[s[i]];
    });
    benchmark::DoNotOptimize(d.levels.data());
  }
}

void BM_EqualizeHist8_OpenCV(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "equalizeHist 8-bit");
  // Declared outside the loop so that OpenCV allocates it once and later iterations reuse the
  // memory.
  cv::Mat out;
  for (auto _ : state) {
    cv::equalizeHist(d.frame8, out);
    benchmark::DoNotOptimize(out.data);
  }
}

void BM_KivuFilter(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "KIVU base filter");
  std::vector<uint16_t> base(d.frame.size());
  for (auto _ : state) {
    CKivuScaleEngine::FilterBase(base.data(), d.frame.data(), uint32_t(d.width), uint32_t(d.height), 1000, 3);
    benchmark::DoNotOptimize(base.data());
  }
}

void BM_BoxFilter_OpenCV(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "boxFilter 7x7");
  cv::Mat out;
  for (auto _ : state) {
    // Normalised, so each output is the mean of 49 pixels, centred on its own pixel; beyond the
    // border the edge pixels are repeated.
    cv::boxFilter(d.frame16, out, CV_16U, cv::Size(7, 7), cv::Point(-1, -1), true, cv::BORDER_REPLICATE);
    benchmark::DoNotOptimize(out.data);
  }
}

void BM_Kivu(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "KIVU prepare+render");
  auto engine = std::make_unique<CKivuScaleEngine>();
  for (auto _ : state) {
    PrepareEngine(*engine, d);
    // Called once for the whole frame rather than through ForRows, since the engine does its own
    // splitting.
    engine->RenderIndexes(d.frame.data(), uint32_t(d.width), uint32_t(d.height), size_t(d.width), d.levels.data());
    benchmark::DoNotOptimize(d.levels.data());
  }
}

void BM_Ape(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "APE prepare+render");
  auto engine = std::make_unique<CApeScaleEngine>();
  for (auto _ : state) {
    engine->Prepare(d.frame.data(), uint32_t(d.width), uint32_t(d.height), 0, 65535);
    engine->RenderIndexes(d.frame.data(), uint32_t(d.width), uint32_t(d.height), size_t(d.width), d.levels.data());
    benchmark::DoNotOptimize(d.levels.data());
  }
}

void BM_Clahe16_OpenCV(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "CLAHE 16-bit 8x8");
  // The grid counts tiles, not pixels: 8 x 8 makes tiles of 80 x 64 pixels at 640x512 and 512 x
  // 512 at 4096x4096.
  cv::Ptr<cv::CLAHE> clahe = cv::createCLAHE(2.0, cv::Size(8, 8));
  cv::Mat out;
  for (auto _ : state) {
    clahe->apply(d.frame16, out);
    benchmark::DoNotOptimize(out.data);
  }
}

void BM_PaletteRender(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "RenderRgb");
  auto engine = std::make_unique<CPeScaleEngine>();
  // Prepared once before the loop, so only the rendering of the rows is timed, unlike in
  // BM_LutEngine.
  PrepareEngine(*engine, d);
  for (auto _ : state) {
    ForRows(d, [&](int r) {
      const size_t offset = size_t(r) * d.width;
      // The output has three bytes per pixel: row 2 at width 640 starts at pixel 1280 and byte
      // 3840.
      engine->RenderRgb(d.frame.data() + offset, uint32_t(d.width), 1, 0, d.rgb.data() + 3 * offset, d.palette.data());
    });
    benchmark::DoNotOptimize(d.rgb.data());
  }
}

void BM_PaletteLut_OpenCV(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "cv::LUT 3-channel");
  // A header over the shared rgb buffer. Its size and type already match the result, so cv::LUT
  // writes there instead of allocating.
  cv::Mat out(d.height, d.width, CV_8UC3, d.rgb.data());
  for (auto _ : state) {
    if (state.range(1) != 0)
      ForRows(d, [&](int r) {
        // Each row gets its own header into out's memory, so the threads share no Mat they write
        // through.
        cv::Mat row = out.row(r);
        cv::LUT(d.levels3.row(r), d.paletteLut, row);
      });
    else
      cv::LUT(d.levels3, d.paletteLut, out);
    benchmark::DoNotOptimize(out.data);
  }
}

// Copies as many bytes as RenderRgb writes, 983,040 at 640x512. The copy stays on the calling
// thread in both modes.
void BM_PaletteMemcpy(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "memcpy of the output");
  std::vector<uint8_t> source(d.rgb.size(), 1);
  for (auto _ : state) {
    std::memcpy(d.rgb.data(), source.data(), source.size());
    benchmark::DoNotOptimize(d.rgb.data());
  }
}

// Registers four rows per benchmark, size first and then threading: {0, 0}, {0, 1}, {1, 0}, {1,
// 1}. Data() and Threads() rely on this order.
void Args(benchmark::internal::Benchmark* b)
{
  for (int size : {0, 1})
    for (int parallel : {0, 1})
      b->Args({size, parallel});
}

} // namespace

// Wall time is used because the main thread's CPU time would leave out the work done on tbb's and
// OpenCV's worker threads.
BENCHMARK_TEMPLATE(BM_LutEngine, CLinearScaleEngine)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_LutEngine, CPeScaleEngine)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CalcHistLut_OpenCV)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_EqualizeHist8_OpenCV)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_KivuFilter)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BoxFilter_OpenCV)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Kivu)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Ape)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Clahe16_OpenCV)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PaletteRender)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PaletteLut_OpenCV)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PaletteMemcpy)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
