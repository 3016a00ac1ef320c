// The renderer's road over counted raw values (a float frame converted from
// 16-bit counts through a table, rendered once per present raw value) against
// the per-pixel road over the same frame: every output byte and statistic
// must be the same, in both forms of the render (the histogram counted, then
// Render; and RenderAhead, then Render), with every pass forced onto one
// thread and onto the pool. Tables whose present values hold a NaN or zeros of
// both signs are refused by the counts and take the per-pixel road.

#include "core/kernels/lookup/LookupKernels.h"
#include "core/pixels/ParallelChoice.h"
#include "core/render/FrameBuffers.h"
#include "core/render/RawValueCounts.h"
#include "core/render/FrameRenderer.h"
#include "core/roi/RoiList.h"
#include "core/roi/Stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace qor::ir {
namespace {

using TTable = std::function<float(uint32_t)>;
using TRaw = std::function<uint16_t(uint32_t)>;

struct SCase
{
  const char* name;
  uint32_t width;
  uint32_t height;
  TRaw raw;      // the raw value of pixel i
  TTable value;  // the table's value of raw value r
  bool plain;    // whether the counts may stand for the frame
  bool useLog = false;
  // A manual range instead of the image's.
  bool manual = false;
  double manualMin = 0.0;
  double manualMax = 0.0;
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

uint32_t Mix(uint32_t i)
{
  return (i * 2654435761u) >> 7;
}

const SCase kCases[] = {
    {"equal values from different counts, odd width", 333, 211, [](uint32_t i) { return uint16_t(1000 + Mix(i) % 3000); },
     [](uint32_t r) { return 20.0f + float(r / 3) * 0.125f; }, true},
    {"a steep table", 641, 197, [](uint32_t i) { return uint16_t(Mix(i) % 65536); },
     [](uint32_t r) { return -40.0f + float(r) * float(r) * 1e-6f; }, true},
    {"a NaN in the table", 129, 67, [](uint32_t i) { return uint16_t(7000 + Mix(i) % 500); },
     [](uint32_t r) { return r == 7250 ? kNaN : float(r) * 0.01f; }, false},
    {"a NaN first", 37, 23, [](uint32_t i) { return uint16_t(i == 0 ? 9 : 10 + Mix(i) % 40); },
     [](uint32_t r) { return r == 9 ? kNaN : float(r); }, false},
    {"zeros of both signs", 64, 48, [](uint32_t i) { return uint16_t(Mix(i) % 8); },
     [](uint32_t r) { return r % 2 == 0 ? -0.0f : (r == 1 ? 0.0f : float(r)); }, false},
    {"positive zeros only", 64, 48, [](uint32_t i) { return uint16_t(Mix(i) % 8); },
     [](uint32_t r) { return r < 3 ? 0.0f : float(r) - 5.0f; }, true},
    {"a single value", 50, 40, [](uint32_t) { return uint16_t(1234); }, [](uint32_t r) { return float(r) * 0.5f; },
     true},
    {"one pixel", 1, 1, [](uint32_t) { return uint16_t(77); }, [](uint32_t r) { return float(r) + 0.25f; }, true},
    {"every value below the range", 65, 33, [](uint32_t i) { return uint16_t(100 + Mix(i) % 900); },
     [](uint32_t r) { return float(r); }, true, false, true, 5000.0, 6000.0},
    {"every value above the range", 65, 33, [](uint32_t i) { return uint16_t(100 + Mix(i) % 900); },
     [](uint32_t r) { return float(r); }, true, false, true, -50.0, -10.0},
    {"a range inside the values", 127, 31, [](uint32_t i) { return uint16_t(100 + Mix(i) % 900); },
     [](uint32_t r) { return float(r) * 0.1f; }, true, false, true, 30.0, 60.0},
    {"an infinity", 300, 250, [](uint32_t i) { return uint16_t(i % 17 == 3 ? 60000 : 500 + Mix(i) % 50); },
     [](uint32_t r) { return r == 60000 ? kInf : float(r); }, true},
    {"logarithmic bins", 200, 150, [](uint32_t i) { return uint16_t(2000 + Mix(i) % 12000); },
     [](uint32_t r) { return 1.0f + float(r) * 0.003f; }, true, true},
    {"odd width, two values", 7, 9, [](uint32_t i) { return uint16_t(i % 3 == 0 ? 5 : 9); },
     [](uint32_t r) { return float(r) * -2.0f; }, true},
    {"a frame of several bands", 1024, 1100, [](uint32_t i) { return uint16_t(3000 + Mix(i) % 16000); },
     [](uint32_t r) { return 25.0f + float(r) * 0.004f; }, true},
};

struct SOutputs
{
  std::vector<uint8_t> indexes;
  TScaleTable legend{};
  std::array<int32_t, kScaleCountsSize> counts{};
  std::array<uint8_t, kPaletteIndexes> status{};
  std::vector<uint32_t> histogram;
  std::vector<float> histogramValues;
  std::vector<uint8_t> histogramColours;
  uint64_t min = 0;
  uint64_t max = 0;
  bool plain = false;
};

// One document over the case's frame: raw counts converted through the table
// (and the counts of the raw values, as the conversion makes them), measured
// as the ROI stage measures it, rendered in one of the two forms.
SOutputs Render(const SCase& c, bool ahead)
{
  SFrameBuffers fb;
  reduce::CRoiList rois;
  SSegmentationRanges segmentation;
  CFrameRenderer renderer{&fb, &rois, &segmentation};
  EXPECT_TRUE(fb.Resize(uint16_t(c.width), uint16_t(c.height), EElementType::UInt16, FrameStreamSingleRange));
  fb.unit = UnitTemperatureFactory;
  fb.tempType = ETempType::Celsius;
  rois.SetImageSize(uint16_t(c.width), uint16_t(c.height));
  renderer.SetScaleMode(int32_t(EScaleMode::PE));
  renderer.SetUseLog(c.useLog);
  if (c.manual) {
    renderer.SetLevelAndSpanMode(int32_t(ELevelAndSpan::Manual));
    renderer.SetManualMinimum(c.manualMin);
    renderer.SetManualMaximum(c.manualMax);
  }
  const uint32_t n = fb.pixelCount;
  std::vector<float> table(SRawValueCounts::kValues);
  std::vector<uint8_t> flagTable(SRawValueCounts::kValues);
  for (uint32_t r = 0; r < SRawValueCounts::kValues; ++r) {
    table[r] = c.value(r);
    flagTable[r] = uint8_t((r * 40503u >> 9) & 0x13);
  }
  auto* raw = static_cast<uint16_t*>(fb.rawFrame.data);
  for (uint32_t i = 0; i < n; ++i)
    raw[i] = c.raw(i);
  auto* flags = static_cast<uint8_t*>(fb.pixelFlags.data);
  EXPECT_TRUE(reduce::LookupFrame(TypedPointer{raw, EElementType::UInt16},
                                  TypedPointer{fb.converterOutputFrame.data, EElementType::Flt32}, flags, n,
                                  table.data(), flagTable.data(), 0, 65535));
  fb.frameToConvert = fb.rawFrame;
  fb.convertedFrame = fb.converterOutputFrame;
  fb.filteredFrame = fb.converterOutputFrame;
  fb.valueImage = fb.converterOutputFrame;
  SRawValueCounts& counts = fb.rawValues;
  EXPECT_TRUE(counts.Count(raw, n));
  EXPECT_TRUE(reduce::LookupFrame(
      TypedPointer{const_cast<uint16_t*>(GetRawValueRamp() + counts.first), EElementType::UInt16},
      TypedPointer{counts.values.get() + counts.first, EElementType::Flt32}, counts.flags.get() + counts.first,
      counts.last - counts.first + 1, table.data(), flagTable.data(), 0, 65535));
  counts.Finish(fb.converterOutputFrame.data);
  for (uint32_t i = 0; i < rois.GetRoiCount(); ++i) {
    reduce::SRoiPtr roi = rois.GetRoi(i);
    roi->stats = reduce::CStats{};
    reduce::ComputeImageStats(roi->stats, fb.filteredFrame, roi->GetMaskView(), fb.pixelFlags);
  }
  if (ahead)
    renderer.RenderAhead();
  else
    renderer.CountHistogram();
  renderer.Render();
  SOutputs o;
  o.indexes = renderer.GetIndexImage();
  o.legend = renderer.GetCurrentScaleTable();
  o.counts = renderer.GetScaleCounts();
  o.status = renderer.GetScaleStatus();
  o.histogram = renderer.GetHistogramCounts();
  o.histogramValues = renderer.GetHistogramValues();
  o.histogramColours = renderer.GetHistogramColors();
  o.min = std::bit_cast<uint64_t>(renderer.GetLevelAndSpanMin());
  o.max = std::bit_cast<uint64_t>(renderer.GetLevelAndSpanMax());
  o.plain = counts.valid && counts.plain;
  return o;
}

template <class T>
bool SameBytes(const T& a, const T& b)
{
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0;
}

TEST(RawValueRoad, EveryOutputAsThePixelByPixelRoad)
{
  for (const EParallelRuns runs : {EParallelRuns::Never, EParallelRuns::Always}) {
    SetParallelRuns(runs);
    for (const SCase& c : kCases) {
      for (const bool ahead : {false, true}) {
        const std::string where = std::string(c.name) + (ahead ? ", rendered ahead" : ", rendered") +
                                  (runs == EParallelRuns::Always ? ", on the pool" : ", on one thread");
        SetUseRawValues(false);
        const SOutputs pixels = Render(c, ahead);
        SetUseRawValues(true);
        const SOutputs values = Render(c, ahead);
        EXPECT_EQ(values.plain, c.plain) << where;
        EXPECT_TRUE(SameBytes(values.indexes, pixels.indexes)) << where;
        EXPECT_TRUE(SameBytes(values.legend, pixels.legend)) << where;
        EXPECT_EQ(values.counts, pixels.counts) << where;
        EXPECT_EQ(values.status, pixels.status) << where;
        EXPECT_EQ(values.histogram, pixels.histogram) << where;
        EXPECT_TRUE(SameBytes(values.histogramValues, pixels.histogramValues)) << where;
        EXPECT_EQ(values.histogramColours, pixels.histogramColours) << where;
        EXPECT_EQ(values.min, pixels.min) << where;
        EXPECT_EQ(values.max, pixels.max) << where;
      }
    }
  }
  SetUseRawValues(true);
  SetParallelRuns(EParallelRuns::Measured);
}

// The counts keep no value of an earlier frame: a frame of other raw values
// counted after a wider one holds its own values only.
TEST(RawValueRoad, CountsOfALaterFrameHoldItsValuesOnly)
{
  SRawValueCounts counts;
  const std::vector<uint16_t> wide = {0, 65535, 300, 300, 7};
  ASSERT_TRUE(counts.Count(wide.data(), uint32_t(wide.size())));
  EXPECT_EQ(counts.first, 0u);
  EXPECT_EQ(counts.last, 65535u);
  EXPECT_EQ(counts.counts[300], 2u);
  const std::vector<uint16_t> narrow = {40, 41, 41};
  ASSERT_TRUE(counts.Count(narrow.data(), uint32_t(narrow.size())));
  EXPECT_EQ(counts.first, 40u);
  EXPECT_EQ(counts.last, 41u);
  uint64_t total = 0;
  for (uint32_t r = 0; r < SRawValueCounts::kValues; ++r)
    total += counts.counts[r];
  EXPECT_EQ(total, 3u);
  EXPECT_FALSE(counts.valid);
}

// Frames large enough to be counted in bands over the pool, counted in turn
// in either form: each frame's counts are its own exactly, whatever frame
// was counted before (the bands' tables hold nothing of an earlier one).
TEST(RawValueRoad, CountsInEitherFormAreTheFramesOwn)
{
  const auto frameOf = [](uint32_t n, uint32_t base, uint32_t spread, uint32_t seed) {
    std::vector<uint16_t> frame(n);
    uint32_t state = seed;
    for (uint16_t& v : frame) {
      state = state * 1664525u + 1013904223u;
      v = uint16_t(base + (state >> 8) % spread);
    }
    return frame;
  };
  const std::vector<uint16_t> frames[] = {frameOf(200000, 1000, 4000, 1), frameOf(150001, 3000, 6000, 2),
                                          frameOf(640 * 512, 0, 65536, 3), frameOf(70000, 65000, 536, 4),
                                          frameOf(200000, 1000, 4000, 5)};
  for (const EParallelRuns runs : {EParallelRuns::Never, EParallelRuns::Always}) {
    SetParallelRuns(runs);
    SRawValueCounts counts;
    for (std::size_t f = 0; f < std::size(frames); ++f) {
      const std::vector<uint16_t>& frame = frames[f];
      const std::string where = "form " + std::to_string(int(runs)) + ", frame " + std::to_string(f);
      ASSERT_TRUE(counts.Count(frame.data(), uint32_t(frame.size()))) << where;
      std::vector<uint32_t> expected(SRawValueCounts::kValues, 0);
      for (const uint16_t v : frame)
        ++expected[v];
      const auto [lo, hi] = std::minmax_element(frame.begin(), frame.end());
      EXPECT_EQ(counts.first, uint32_t(*lo)) << where;
      EXPECT_EQ(counts.last, uint32_t(*hi)) << where;
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), counts.counts.get())) << where;
    }
  }
  SetParallelRuns(EParallelRuns::Measured);
}

} // namespace
} // namespace qor::ir
