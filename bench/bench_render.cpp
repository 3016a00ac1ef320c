// The frame renderer and its stages beside their peers, on the same frames
// (a scene: ramp, hot square and noise; 16-bit counts of 14 bits and float
// temperatures), 640x512 and 4096x4096. Argument 1 chooses one thread (0,
// under a tbb::global_control of 1; OpenCV on the calling thread) or every
// thread (1: tbb and OpenCV's own threads).
//
//  - PE (CPERenderer) beside cv::calcHist over 65536 bins + the table +
//    cv::LUT-style gather (cv::LUT takes 8-bit indexes only, so a plain
//    gather), and cv::equalizeHist on an 8-bit copy (256 bins: a bound);
//  - APE (CAPERenderer) beside cv::createCLAHE (8 x 8 tiles, 16-bit);
//  - TwoStepBilateral (radius 3) beside cv::bilateralFilter (d = 7) on the
//    float frame (OpenCV takes 8-bit and float only; Gaussian weights, a 2-D
//    window: not the same arithmetic, a fair peer for the work);
//  - KIVU (the whole stage);
//  - linear (CLinearRenderer) beside cv::normalize(NORM_MINMAX, CV_8U);
//  - custom table (BuildCustomScaleIndexes) beside cv::LUT on an 8-bit copy;
//  - the 1024-class histogram, unmasked and masked, beside cv::calcHist;
//  - the status pass (a gather of flag bytes OR-ed by index) beside a plain
//    gather through a 256-entry table;
//  - the raw-value count (65,536 bins and the range of the present values,
//    in bands over the pool in the tbb rows) beside cv::calcHist over 65536
//    bins with cv::minMaxLoc, and a single-pass counting loop;
//  - memcpy of the frame's bytes (the bandwidth bound);
//  - the whole renderer (histogram, stage, status) per scale mode on the
//    float frame: frames per second.

#include "core/kernels/bilateral/TwoStepBilateral.h"
#include "core/kernels/lookup/LookupKernels.h"
#include "core/kernels/plot/Histogram.h"
#include "core/pixels/SimdLevel.h"
#include "core/render/APERenderer.h"
#include "core/render/CustomScale.h"
#include "core/render/FrameBuffers.h"
#include "core/render/FrameRenderer.h"
#include "core/render/KivuRenderer.h"
#include "core/render/LinearRenderer.h"
#include "core/render/PERenderer.h"
#include "core/render/RawValueCounts.h"
#include "core/pixels/ParallelChoice.h"
#include "core/roi/RoiList.h"
#include "core/roi/Stats.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <tbb/global_control.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace qor;
using namespace qor::ir;

struct SSize
{
  int width;
  int height;
};
// A row's first argument indexes this list. Data()'s two slots, the label in Threads and the {0,
// 1} loops of the argument helpers all count on exactly two entries, so a third size needs all of
// them changed.
constexpr SSize kSizes[] = {{640, 512}, {4096, 4096}};

// The inputs and output buffers of one frame size, shared by all rows of that size. The inputs
// stay as Data() filled them, while out, valueIndexes, legend and scaleCounts are scratch that a
// later row may write over.
struct SData
{
  uint32_t width = 0, height = 0;
  std::vector<uint16_t> counts; // 14-bit counts
  std::vector<float> temps;     // 20 .. 40 degrees
  std::vector<uint8_t> flags;
  std::vector<uint8_t> mask;
  // counts16, temps32 and mask8 are headers over the vectors above and own no pixels, so those
  // vectors must not be resized once Data() has wrapped them. counts8 holds its own pixels, made
  // by convertTo.
  cv::Mat counts16, temps32, counts8, mask8;
  std::vector<uint8_t> out;
  std::vector<float> values = std::vector<float>(1024);
  std::vector<uint8_t> valueIndexes;
  TScaleTable table{};
  double legend[257];
  int32_t scaleCounts[258];
  std::size_t Pixels() const { return std::size_t(width) * height; }
};

// Builds a size's frame at its first use and keeps it for the whole process, so both thread
// settings and the peers read identical pixels. Callers fetch it ahead of their timed loop, which
// keeps the building out of the measurement. The index must be 0 or 1.
SData& Data(int index)
{
  static std::unique_ptr<SData> data[2];
  if (!data[index]) {
    auto d = std::make_unique<SData>();
    d->width = uint32_t(kSizes[index].width);
    d->height = uint32_t(kSizes[index].height);
    const std::size_t n = d->Pixels();
    d->counts.resize(n);
    d->temps.resize(n);
    d->flags.resize(n);
    d->mask.resize(n);
    // A fixed seed, so repeated runs of one build measure the same noise.
    std::mt19937 rng(7);
    std::normal_distribution<float> noise(0.0f, 0.05f);
    for (uint32_t r = 0; r < d->height; ++r)
      for (uint32_t i = 0; i < d->width; ++i) {
        // The ramp rises 10 degrees from left to right and 3 from top to bottom. In the 640x512
        // frame, pixel i = 213, r = 256 gets 22 + 3.33 + 1.5 = 26.83 before noise; it is the
        // centre of the hot square (63 x 49 pixels there), so it ends at 31.83.
        float t = 22.0f + 10.0f * float(i) / float(d->width) + 3.0f * float(r) / float(d->height) + noise(rng);
        if (std::abs(int(i) - int(d->width / 3)) < int(d->width / 20) &&
            std::abs(int(r) - int(d->height / 2)) < int(d->height / 20))
          t += 5.0f;
        const std::size_t k = std::size_t(r) * d->width + i;
        d->temps[k] = t;
        // 500 counts per degree above 15: 31.83 degrees become about 8414 counts. The clamp keeps
        // each count within 14 bits, which BM_RawValueCount_Loop relies on when it clears just
        // 16384 bins.
        d->counts[k] = uint16_t(std::clamp((t - 15.0f) * 500.0f, 0.0f, 16383.0f));
        // Two flag values in a mix, so that the passes over the flags do not meet one constant
        // byte.
        d->flags[k] = (k % 97 == 0) ? 4 : 1;
        // The middle half of each direction, its borders left out: 319 x 255 pixels of the 640x512
        // frame, about a quarter of it.
        d->mask[k] = (i > d->width / 4 && i < 3 * d->width / 4 && r > d->height / 4 && r < 3 * d->height / 4) ? 1 : 0;
      }
    d->counts16 = cv::Mat(int(d->height), int(d->width), CV_16U, d->counts.data());
    d->temps32 = cv::Mat(int(d->height), int(d->width), CV_32F, d->temps.data());
    // 14 bits down to 8: a count of 8414 gives 131. The conversion rounds and saturates, so 16383
    // / 64 = 255.98 ends at 255 and does not wrap.
    d->counts16.convertTo(d->counts8, CV_8U, 1.0 / 64.0);
    d->mask8 = cv::Mat(int(d->height), int(d->width), CV_8U, d->mask.data());
    d->out.resize(n);
    // The table is in degrees, the unit of the float frame; BM_Custom rescales a copy of it for
    // counts.
    for (uint32_t k = 0; k < kScaleTableSize; ++k)
      d->table[k] = 20.0 + 20.0 * k / 256.0;
    for (int k = 0; k < 1024; ++k)
      d->values[k] = 20.0f + 20.0f * float(k) / 1024.0f;
    // Moving the pointer leaves the SData where it is, so the cv::Mat headers still point at its
    // vectors. The slot is filled last, once the frame is complete.
    data[index] = std::move(d);
  }
  return *data[index];
}

// Labels the row and sets its thread count. The tbb limit lasts as long as the returned object, so
// the caller must keep it in a local to the end of the timed loop; dropping the result would let
// the one-thread rows run on the whole pool. With every thread allowed there is nothing to hold
// and the result is null.
std::unique_ptr<tbb::global_control> Threads(benchmark::State& state, const char* what, const char* suffix = "")
{
  const bool parallel = state.range(1) != 0;
  state.SetLabel(std::string(what) + (state.range(0) == 0 ? " 640x512" : " 4096x4096") +
                 (parallel ? " tbb" : " 1 thread") + suffix);
  // For OpenCV, 0 turns its threading off and a negative number brings back its default. This
  // setting is process-wide and no object restores it, so every row has to call Threads, even one
  // whose work is a plain loop.
  cv::setNumThreads(parallel ? -1 : 0);
  return parallel ? nullptr : std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism, 1);
}

// Argument 2 of the adaptive stages' rows: 1 runs the packed (AVX2) paths
// where this processor has them, 0 the element loops they must match; the
// label says which ran.
class CPathChoice
{
public:
  // Reads the third argument, so a row that makes a CPathChoice must be registered through
  // SizesThreadsPaths. The object must live across the timed loop, since its destructor lifts the
  // limit again.
  explicit CPathChoice(benchmark::State& state) : m_packed(state.range(2) != 0)
  {
    if (!m_packed)
      simd::SetLevelLimit(simd::ELevel::None);
  }
  // Puts the limit back to Avx2 whichever path was chosen, so that an element-loop row does not
  // slow the rows after it. The value is fixed, not the limit found at construction.
  ~CPathChoice() { simd::SetLevelLimit(simd::ELevel::Avx2); }
  // Asks for the level in force and not just for the argument: on a processor without AVX2 a row
  // with argument 1 is labelled as the element loop too.
  const char* Label() const { return m_packed && simd::GetLevel() == simd::ELevel::Avx2 ? ", AVX2" : ", element loop"; }

private:
  bool m_packed;
};

// Reports pixels as items, which makes the rate pixels per second and lets both frame sizes be
// compared. Call it after the loop, when the iteration count is final. The product needs 64 bits:
// 128 iterations of the 4096x4096 frame already reach 2^31.
void Finish(benchmark::State& state, const SData& d)
{
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(d.Pixels()));
}

// The element type tells the renderers how to read the untyped pointer, so the two must be chosen
// together. The pointer refers to the shared frame and owns nothing.
template <class T>
TypedPointer FrameOf(SData& d)
{
  if constexpr (std::is_same_v<T, float>)
    return TypedPointer{d.temps.data(), EElementType::Flt32};
  else
    return TypedPointer{d.counts.data(), EElementType::UInt16};
}

// The scale limits in the unit of FrameOf<T>: degrees for float, the full 14-bit span for counts.
template <class T>
std::pair<double, double> RangeOf()
{
  return std::is_same_v<T, float> ? std::pair{20.0, 40.0} : std::pair{0.0, 16383.0};
}

// --- PE ---

template <class T>
void BM_PE(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, std::is_same_v<T, float> ? "PE float" : "PE uint16");
  auto pe = std::make_unique<CPERenderer>();
  // Setup stands before the loop, so the row times the rendering of a frame by a renderer that is
  // ready.
  pe->SetUp();
  if constexpr (std::is_same_v<T, float>)
    pe->SetExternalScale(1000.0f);
  const auto [lo, hi] = RangeOf<T>();
  for (auto _ : state) {
    pe->Render(d.out.data(), FrameOf<T>(d), d.width, d.height, d.values, d.valueIndexes, lo, hi, d.legend,
               d.scaleCounts);
    benchmark::DoNotOptimize(d.out.data());
  }
  Finish(state, d);
}

// cv::calcHist of a 16-bit frame over 65536 bins, one per value.
cv::Mat CalcHist65536(const cv::Mat& counts16)
{
  // The upper limit of a calcHist range is exclusive, so 0 to 65536 over 65536 bins gives width 1
  // and value v lands in bin v. Bins are floats; even all 16,777,216 pixels of the large frame in
  // one bin would still be held exactly.
  cv::Mat hist;
  const int channels[] = {0};
  const int bins[] = {65536};
  const float range[] = {0.0f, 65536.0f};
  const float* ranges[] = {range};
  cv::calcHist(&counts16, 1, channels, cv::Mat(), hist, 1, bins, ranges);
  return hist;
}

void BM_PE_CalcHistLut_OpenCV(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "calcHist 65536 + table + gather");
  std::vector<uint8_t> lut(65536);
  for (auto _ : state) {
    const cv::Mat hist = CalcHist65536(d.counts16);
    const float* h = hist.ptr<float>();
    // Each bin counts for at most 2, so a large even area cannot take most of the output levels.
    // The last bin is left out of the total because the table below never uses it either: an entry
    // depends on the bins before its own.
    double total = 0;
    for (int k = 0; k < 65535; ++k)
      total += std::min(h[k], 2.0f);
    double cumulative = 0;
    for (int k = 0; k < 65536; ++k) {
      // The entry is taken before its own bin is added. Bins of 5, 1 and 3 pixels are cut to 2, 1
      // and 2, total 5, and give 0, 2 * 256 / 5 = 102 and 3 * 256 / 5 = 153. Past the highest
      // value present the quotient reaches 256, which the limit of 255 keeps inside a byte.
      lut[k] = uint8_t(std::min(255.0, cumulative * 256.0 / total));
      cumulative += std::min(h[k], 2.0f);
    }
    const std::size_t n = d.Pixels();
    // The table and this gather run on the calling thread in the tbb rows as well; there the
    // thread setting reaches calcHist alone.
    for (std::size_t i = 0; i < n; ++i)
      d.out[i] = lut[d.counts[i]];
    benchmark::DoNotOptimize(d.out.data());
  }
  Finish(state, d);
}

void BM_PE_EqualizeHist8_OpenCV(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "equalizeHist 8-bit copy");
  // Declared outside the loop so that OpenCV allocates it in the first iteration and reuses it
  // afterwards. The other OpenCV rows with an output image do the same.
  cv::Mat out;
  for (auto _ : state) {
    cv::equalizeHist(d.counts8, out);
    benchmark::DoNotOptimize(out.data);
  }
  Finish(state, d);
}

// --- APE ---

template <class T>
void BM_APE(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  // Made before Threads, because the label asks for the level that this choice has set.
  const CPathChoice path(state);
  const auto threads = Threads(state, std::is_same_v<T, float> ? "APE float" : "APE uint16", path.Label());
  auto ape = std::make_unique<CAPERenderer>();
  ape->Allocate();
  if constexpr (std::is_same_v<T, float>)
    ape->SetScaleFactor(1000.0f);
  const auto [lo, hi] = RangeOf<T>();
  for (auto _ : state) {
    ape->BuildPaletteIndexes(d.out.data(), FrameOf<T>(d), d.width, d.height, d.values, d.valueIndexes, true, lo, hi,
                             d.legend, d.scaleCounts);
    benchmark::DoNotOptimize(d.out.data());
  }
  Finish(state, d);
}

void BM_APE_Clahe16_OpenCV(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "createCLAHE 8x8 16-bit");
  // With 8 x 8 tiles, a tile covers 80 x 64 pixels of the small frame and 512 x 512 of the large
  // one.
  cv::Ptr<cv::CLAHE> clahe = cv::createCLAHE(2.0, cv::Size(8, 8));
  cv::Mat out;
  for (auto _ : state) {
    clahe->apply(d.counts16, out);
    benchmark::DoNotOptimize(out.data);
  }
  Finish(state, d);
}

// --- Bilateral and KIVU ---

template <class T>
void BM_TwoStepBilateral(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const CPathChoice path(state);
  const auto threads = Threads(
      state, std::is_same_v<T, float> ? "TwoStepBilateral r3 float" : "TwoStepBilateral r3 uint16", path.Label());
  std::vector<T> base(d.Pixels());
  const T* src = static_cast<const T*>(FrameOf<T>(d).data);
  // The tolerance is in the frame's own unit. At 500 counts per degree, 1000 counts are 2 degrees
  // against 4 for the float frame, so the two element types do not filter with the same reach.
  const double tolerance = std::is_same_v<T, float> ? 4.0 : 1000.0;
  for (auto _ : state) {
    TwoStepBilateral(base.data(), src, uint16_t(d.width), uint16_t(d.height), tolerance, 3);
    benchmark::DoNotOptimize(base.data());
  }
  Finish(state, d);
}

void BM_Bilateral_OpenCV(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "bilateralFilter d7 float");
  cv::Mat out;
  for (auto _ : state) {
    // A diameter of 7 is the window of radius 3, and the colour sigma of 4.0 equals the float
    // tolerance of BM_TwoStepBilateral.
    cv::bilateralFilter(d.temps32, out, 7, 4.0, 3.0);
    benchmark::DoNotOptimize(out.data);
  }
  Finish(state, d);
}

template <class T>
void BM_KIVU(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const CPathChoice path(state);
  const auto threads = Threads(state, std::is_same_v<T, float> ? "KIVU float" : "KIVU uint16", path.Label());
  auto kivu = std::make_unique<CKivuRenderer>();
  // SetUp and the scale for float frames come before the loop, as in BM_PE; the timed part is
  // Render alone.
  kivu->SetUp();
  if constexpr (std::is_same_v<T, float>)
    kivu->SetExternalScale(1000.0f);
  const auto [lo, hi] = RangeOf<T>();
  for (auto _ : state) {
    kivu->Render(d.out.data(), FrameOf<T>(d), d.width, d.height, d.values, d.valueIndexes, lo, hi, d.legend,
                 d.scaleCounts);
    benchmark::DoNotOptimize(d.out.data());
  }
  Finish(state, d);
}

// --- Linear and custom ---

template <class T>
void BM_Linear(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, std::is_same_v<T, float> ? "linear float" : "linear uint16");
  CLinearRenderer linear;
  const auto [lo, hi] = RangeOf<T>();
  for (auto _ : state) {
    // The limits are handed in, so this row has no search for the frame's minimum and maximum to
    // pay for.
    linear.Render(d.out.data(), FrameOf<T>(d), d.width, d.height, d.values, d.valueIndexes, lo, hi, d.legend,
                  d.scaleCounts);
    benchmark::DoNotOptimize(d.out.data());
  }
  Finish(state, d);
}

void BM_Linear_Normalize_OpenCV(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "normalize MINMAX to 8U float");
  cv::Mat out;
  for (auto _ : state) {
    // NORM_MINMAX finds the minimum and maximum anew at each call, so this peer's time includes a
    // scan that BM_Linear is spared.
    cv::normalize(d.temps32, out, 0, 255, cv::NORM_MINMAX, CV_8U);
    benchmark::DoNotOptimize(out.data);
  }
  Finish(state, d);
}

template <class T>
void BM_Custom(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, std::is_same_v<T, float> ? "custom table float" : "custom table uint16");
  // A local copy, since the shared table must stay in degrees for BM_Render. For counts it is
  // refilled over the 14-bit span, entry 128 becoming 8191.5; with entries of 20 to 40 nearly the
  // whole frame would lie above the table.
  TScaleTable table = d.table;
  if constexpr (!std::is_same_v<T, float>)
    for (uint32_t k = 0; k < kScaleTableSize; ++k)
      table[k] = 16383.0 * k / 256.0;
  TScaleTable copy;
  for (auto _ : state) {
    BuildCustomScaleIndexes(table, d.out.data(), FrameOf<T>(d), d.width, d.height, d.values, d.valueIndexes, &copy,
                            d.scaleCounts);
    benchmark::DoNotOptimize(d.out.data());
  }
  Finish(state, d);
}

void BM_Custom_LUT8_OpenCV(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "LUT 8-bit copy");
  // cv::LUT needs an entry for each of the 256 byte values. This one inverts: 0 becomes 255 and
  // 131 becomes 124.
  cv::Mat lut(1, 256, CV_8U);
  for (int k = 0; k < 256; ++k)
    lut.at<uint8_t>(k) = uint8_t(255 - k);
  cv::Mat out;
  for (auto _ : state) {
    cv::LUT(d.counts8, lut, out);
    benchmark::DoNotOptimize(out.data);
  }
  Finish(state, d);
}

// --- Histogram ---

void BM_Histogram1024(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  // Here the third argument chooses the mask, not the packed path, so the row is registered
  // through Masked.
  const bool masked = state.range(2) != 0;
  const auto threads = Threads(state, masked ? "histogram 1024 float masked" : "histogram 1024 float");
  std::vector<uint32_t> counts(1024);
  std::vector<float> values(1024);
  for (auto _ : state) {
    ComputeHistogram(d.temps.data(), d.width, d.height, masked ? d.mask.data() : nullptr, d.width, counts.data(),
                     values.data(), false, 0, 0, 1024);
    benchmark::DoNotOptimize(counts.data());
  }
  Finish(state, d);
}

void BM_Histogram1024_OpenCV(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const bool masked = state.range(2) != 0;
  const auto threads = Threads(state, masked ? "minMaxLoc + calcHist 1024 masked" : "minMaxLoc + calcHist 1024");
  cv::Mat hist;
  for (auto _ : state) {
    double mn = 0, mx = 0;
    // The range must be known before calcHist can divide it into 1024 classes, so the scan belongs
    // to the timed work. Both calls take the same mask; otherwise the classes would span pixels
    // that are not counted.
    cv::minMaxLoc(d.temps32, &mn, &mx, nullptr, nullptr, masked ? d.mask8 : cv::noArray());
    const int channels[] = {0};
    const int bins[] = {1024};
    // calcHist leaves out values equal to the upper limit. One float step above the maximum keeps
    // the hottest pixels in the last class.
    const float range[] = {float(mn), std::nextafter(float(mx), 1e30f)};
    const float* ranges[] = {range};
    cv::calcHist(&d.temps32, 1, channels, masked ? d.mask8 : cv::Mat(), hist, 1, bins, ranges);
    benchmark::DoNotOptimize(hist.data);
  }
  Finish(state, d);
}

// --- Status pass and its peers ---

void BM_Status(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "renderer status pass");
  SFrameBuffers fb;
  // The frame block must exist before anything is copied into it; when Resize fails, the row is
  // skipped with an error and not timed.
  if (!fb.Resize(uint16_t(d.width), uint16_t(d.height), EElementType::UInt16, 0)) {
    state.SkipWithError("frame block");
    return;
  }
  std::memcpy(fb.converterOutputFrame.data, d.temps.data(), d.Pixels() * 4);
  std::memcpy(fb.pixelFlags.data, d.flags.data(), d.Pixels());
  fb.unit = UnitTemperatureFactory;
  reduce::CRoiList rois;
  // The limits are written by hand into the first ROI's statistics, so no statistics pass is
  // needed before rendering.
  rois.GetRoi(0)->stats.rawMinValue = 20.0;
  rois.GetRoi(0)->stats.rawMaxValue = 40.0;
  SSegmentationRanges segmentation;
  CFrameRenderer renderer(&fb, &rois, &segmentation);
  // A frame no stage takes: the render is the histogram skip plus the status.
  fb.filteredFrame.type = EElementType::UInt64;
  // One render ahead of the loop keeps first-use work out of the timing.
  renderer.Render();
  for (auto _ : state) {
    renderer.Render();
    benchmark::DoNotOptimize(renderer.GetScaleStatus().data());
  }
  Finish(state, d);
}

void BM_Gather(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "gather through 256 entries");
  uint8_t table[256];
  // The product wraps at 256: entry 40 holds 280 - 256 = 24. The frame's flags are 1 and 4, so the
  // gather reads the entries 7 and 28.
  for (int k = 0; k < 256; ++k)
    table[k] = uint8_t(k * 7);
  for (auto _ : state) {
    const std::size_t n = d.Pixels();
    for (std::size_t i = 0; i < n; ++i)
      d.out[i] = table[d.flags[i]];
    benchmark::DoNotOptimize(d.out.data());
  }
  Finish(state, d);
}

void BM_Memcpy(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "memcpy float frame");
  // Sized, and so written once, before the loop; the first timed copy does not pay for fresh
  // memory pages.
  std::vector<float> copy(d.Pixels());
  for (auto _ : state) {
    // 1,310,720 bytes for the small frame and 67,108,864 for the large one. The copy is one call
    // on the calling thread, whatever the thread argument says.
    std::memcpy(copy.data(), d.temps.data(), d.Pixels() * sizeof(float));
    benchmark::DoNotOptimize(copy.data());
  }
  Finish(state, d);
}

// --- The whole renderer per scale mode (float temperatures, as converted) ---

void BM_Render(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto mode = int32_t(state.range(2));
  // Indexed directly by the scale mode, so the empty names hold the places of modes 3 to 6. A mode
  // added to Modes needs its name here, and one above 8 would read past the end.
  const char* names[] = {"render PE", "render Linear", "render Custom", "", "", "", "",
                         "render KIVU", "render APE"};
  const auto threads = Threads(state, names[mode]);
  auto fb = std::make_unique<SFrameBuffers>();
  if (!fb->Resize(uint16_t(d.width), uint16_t(d.height), EElementType::UInt16, 0)) {
    state.SkipWithError("frame block");
    return;
  }
  std::memcpy(fb->converterOutputFrame.data, d.temps.data(), d.Pixels() * 4);
  std::memcpy(fb->pixelFlags.data, d.flags.data(), d.Pixels());
  fb->unit = UnitTemperatureFactory;
  reduce::CRoiList rois;
  rois.GetRoi(0)->stats.rawMinValue = 20.0;
  rois.GetRoi(0)->stats.rawMaxValue = 40.0;
  SSegmentationRanges segmentation;
  // The renderer is given the addresses of the buffers, the ROI list and the ranges. They are
  // declared before it, so they are destroyed after it.
  auto renderer = std::make_unique<CFrameRenderer>(fb.get(), &rois, &segmentation);
  // Set for every mode to keep the setup equal; the table is in degrees, like the frame.
  renderer->SetScaleTable(d.table);
  renderer->SetScaleMode(mode);
  renderer->Render(); // APE tables, buffers
  for (auto _ : state) {
    renderer->Render();
    benchmark::DoNotOptimize(renderer->GetIndexImage().data());
  }
  Finish(state, d);
}

// The whole renderer in PE over a float frame converted from the 14-bit
// counts through a table, the range from the image rendered ahead (the
// document's road): argument 2 = 1 counts the raw values as the conversion
// does (the count, the present values through the table) and renders once
// per present raw value; 0 renders the same frame pixel by pixel (its peer).
void BM_RenderRawValues(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const bool byValue = state.range(2) != 0;
  const auto threads = Threads(state, byValue ? "render PE, raw values counted" : "render PE, pixel by pixel");
  auto fb = std::make_unique<SFrameBuffers>();
  if (!fb->Resize(uint16_t(d.width), uint16_t(d.height), EElementType::UInt16, 0)) {
    state.SkipWithError("frame block");
    return;
  }
  // The inverse of the scaling in Data(): count 8414 gives 15 + 16.828 = 31.828 degrees. The
  // converted frame thus holds at most one temperature per raw value, which rendering by value
  // depends on.
  std::vector<float> table(SRawValueCounts::kValues);
  for (uint32_t r = 0; r < SRawValueCounts::kValues; ++r)
    table[r] = 15.0f + float(r) / 500.0f;
  auto* converted = static_cast<float*>(fb->converterOutputFrame.data);
  for (std::size_t i = 0; i < d.Pixels(); ++i)
    converted[i] = table[d.counts[i]];
  // The raw frame must hold the counts the converted frame was made from, or the values counted
  // would not belong to the pixels shown.
  std::memcpy(fb->rawFrame.data, d.counts.data(), d.Pixels() * 2);
  std::memcpy(fb->pixelFlags.data, d.flags.data(), d.Pixels());
  fb->unit = UnitTemperatureFactory;
  reduce::CRoiList rois;
  reduce::ComputeImageStats(rois.GetRoi(0)->stats, fb->filteredFrame, rois.GetRoi(0)->GetMaskView(), fb->pixelFlags);
  SSegmentationRanges segmentation;
  auto renderer = std::make_unique<CFrameRenderer>(fb.get(), &rois, &segmentation);
  renderer->SetScaleMode(int32_t(EScaleMode::PE));
  // A switch outside the renderer, turned back on after the loop so that later rows do not inherit
  // it. The early return above comes before it is touched.
  SetUseRawValues(byValue);
  std::vector<uint8_t> flagTable(SRawValueCounts::kValues, 1);
  // One frame's work, in an order that matters: the count finds first and last, the lookup
  // converts the values between them, Finish closes the count, and then the frame is rendered
  // ahead and rendered. The pixels themselves are converted once, before the loop, so neither road
  // is charged for that.
  const auto frame = [&] {
    if (byValue) {
      SRawValueCounts& counts = fb->rawValues;
      counts.Count(static_cast<const uint16_t*>(fb->rawFrame.data), uint32_t(d.Pixels()));
      // One lookup per raw value from first to last instead of one per pixel: with 3500 and 10000
      // that makes 6501 entries. All three pointers are moved on by first, so that an entry's
      // place remains its raw value.
      reduce::LookupFrame(TypedPointer{const_cast<uint16_t*>(GetRawValueRamp() + counts.first), EElementType::UInt16},
                          TypedPointer{counts.values.get() + counts.first, EElementType::Flt32},
                          counts.flags.get() + counts.first, counts.last - counts.first + 1, table.data(),
                          flagTable.data(), 0, 65535);
      counts.Finish(fb->converterOutputFrame.data);
    }
    renderer->RenderAhead();
    renderer->Render();
  };
  frame(); // tables, buffers
  for (auto _ : state) {
    frame();
    benchmark::DoNotOptimize(renderer->GetIndexImage().data());
  }
  SetUseRawValues(true);
  Finish(state, d);
}

// The count the conversion makes of a 16-bit frame's raw values; the tbb
// rows force its banded form.
void BM_RawValueCount(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const bool parallel = state.range(1) != 0;
  const auto threads = Threads(state, "raw-value count");
  // Forces the form to be measured, which would otherwise be left to the Measured setting. That
  // setting is put back after the loop, because the choice outlives this function.
  SetParallelRuns(parallel ? EParallelRuns::Always : EParallelRuns::Never);
  SRawValueCounts counts;
  counts.Count(d.counts.data(), uint32_t(d.Pixels())); // tables
  for (auto _ : state) {
    counts.Count(d.counts.data(), uint32_t(d.Pixels()));
    benchmark::DoNotOptimize(counts.counts.get());
  }
  SetParallelRuns(EParallelRuns::Measured);
  Finish(state, d);
}

void BM_RawValueCount_OpenCV(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "minMaxLoc + calcHist 65536");
  for (auto _ : state) {
    double lo = 0, hi = 0;
    cv::minMaxLoc(d.counts16, &lo, &hi);
    const cv::Mat hist = CalcHist65536(d.counts16);
    benchmark::DoNotOptimize(hist.data);
    // Uses the range as well, so that the compiler has to keep the results of minMaxLoc.
    benchmark::DoNotOptimize(lo + hi);
  }
  Finish(state, d);
}

// One pass: each pixel's bin counted up, the table cleared over the frame's
// values afterwards (the range known from the data's 14 bits).
void BM_RawValueCount_Loop(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "counting loop, one thread");
  std::vector<uint32_t> counts(SRawValueCounts::kValues, 0);
  for (auto _ : state) {
    for (const uint16_t v : d.counts)
      ++counts[v];
    benchmark::DoNotOptimize(counts.data());
    // Clears 16384 bins (64 KiB) and not all 65536, which is enough because the clamp in Data()
    // lets no count exceed 16383. With wider counts, the bins above would add up from frame to
    // frame.
    std::memset(counts.data(), 0, 16384 * sizeof(uint32_t));
  }
  Finish(state, d);
}

// The arguments are size, threads and road, in the order state.range reads them: 8 rows. The
// innermost loop puts the two roads of one setting next to each other in the report.
void RawValueRoads(benchmark::internal::Benchmark* b)
{
  for (int size : {0, 1})
    for (int parallel : {0, 1})
      for (int byValue : {0, 1})
        b->Args({size, parallel, byValue});
  // Wall time, because work done on pool threads does not show in the calling thread's CPU time
  // and the tbb rows would look too cheap. The other helpers do this for the same reason.
  b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

void SizesAndThreads(benchmark::internal::Benchmark* b)
{
  for (int size : {0, 1})
    for (int parallel : {0, 1})
      b->Args({size, parallel});
  b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

// 8 rows, the packed path listed directly before the element loop it is compared with.
void SizesThreadsPaths(benchmark::internal::Benchmark* b)
{
  for (int size : {0, 1})
    for (int parallel : {0, 1})
      for (int packed : {1, 0})
        b->Args({size, parallel, packed});
  b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

void Masked(benchmark::internal::Benchmark* b)
{
  for (int size : {0, 1})
    for (int parallel : {0, 1})
      for (int masked : {0, 1})
        b->Args({size, parallel, masked});
  b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

// 20 rows. The modes must be ones that have a name in BM_Render.
void Modes(benchmark::internal::Benchmark* b)
{
  for (int size : {0, 1})
    for (int parallel : {0, 1})
      for (int mode : {0, 1, 2, 7, 8})
        b->Args({size, parallel, mode});
  b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

} // namespace

// The helper has to fit the function: one that reads state.range(2) needs a helper with three
// arguments, and SizesAndThreads gives two.
BENCHMARK(BM_PE<uint16_t>)->Apply(SizesAndThreads);
BENCHMARK(BM_PE<float>)->Apply(SizesAndThreads);
BENCHMARK(BM_PE_CalcHistLut_OpenCV)->Apply(SizesAndThreads);
BENCHMARK(BM_PE_EqualizeHist8_OpenCV)->Apply(SizesAndThreads);
BENCHMARK(BM_APE<uint16_t>)->Apply(SizesThreadsPaths);
BENCHMARK(BM_APE<float>)->Apply(SizesThreadsPaths);
BENCHMARK(BM_APE_Clahe16_OpenCV)->Apply(SizesAndThreads);
BENCHMARK(BM_TwoStepBilateral<uint16_t>)->Apply(SizesThreadsPaths);
BENCHMARK(BM_TwoStepBilateral<float>)->Apply(SizesThreadsPaths);
BENCHMARK(BM_Bilateral_OpenCV)->Apply(SizesAndThreads);
BENCHMARK(BM_KIVU<uint16_t>)->Apply(SizesThreadsPaths);
BENCHMARK(BM_KIVU<float>)->Apply(SizesThreadsPaths);
BENCHMARK(BM_Linear<uint16_t>)->Apply(SizesAndThreads);
BENCHMARK(BM_Linear<float>)->Apply(SizesAndThreads);
BENCHMARK(BM_Linear_Normalize_OpenCV)->Apply(SizesAndThreads);
BENCHMARK(BM_Custom<uint16_t>)->Apply(SizesAndThreads);
BENCHMARK(BM_Custom<float>)->Apply(SizesAndThreads);
BENCHMARK(BM_Custom_LUT8_OpenCV)->Apply(SizesAndThreads);
BENCHMARK(BM_Histogram1024)->Apply(Masked);
BENCHMARK(BM_Histogram1024_OpenCV)->Apply(Masked);
BENCHMARK(BM_Status)->Apply(SizesAndThreads);
BENCHMARK(BM_Gather)->Apply(SizesAndThreads);
BENCHMARK(BM_RawValueCount)->Apply(SizesAndThreads);
BENCHMARK(BM_RawValueCount_OpenCV)->Apply(SizesAndThreads);
// Registered with thread argument 0 alone, as the loop has no parallel form; the unit and wall
// time are therefore set here and not by a helper.
BENCHMARK(BM_RawValueCount_Loop)->Args({0, 0})->Args({1, 0})->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Memcpy)->Apply(SizesAndThreads);
BENCHMARK(BM_Render)->Apply(Modes);
BENCHMARK(BM_RenderRawValues)->Apply(RawValueRoads);
