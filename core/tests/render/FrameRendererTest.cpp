#include "core/render/FrameRenderer.h"

#include "core/kernels/plot/Histogram.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/render/FrameBuffers.h"
#include "core/roi/RoiList.h"
#include "core/roi/Stats.h"
#include "core/tests/render/RenderReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace qor::ir {
namespace {

using namespace test;
using reduce::CRoiList;
using reduce::CStats;

constexpr uint32_t kW = 64, kH = 48;

// A document's frame: a 16-bit stream converted to temperature (the
// converter output holds the frame), its flags, the ROI list measured on it
// and the segmentation, with the renderer over them.
struct SDocument
{
  SFrameBuffers fb;
  CRoiList rois;
  SSegmentationRanges segmentation;
  CFrameRenderer renderer{&fb, &rois, &segmentation};
  std::vector<float> frame;

  explicit SDocument(uint32_t w = kW, uint32_t h = kH, unsigned seed = 1)
  {
    EXPECT_TRUE(fb.Resize(uint16_t(w), uint16_t(h), EElementType::UInt16, FrameStreamSingleRange));
    fb.unit = UnitTemperatureFactory;
    fb.tempType = ETempType::Celsius;
    frame = SceneFrame<float>(w, h, 20.0, 30.0, seed);
    SetFrame(frame);
    std::memset(fb.pixelFlags.data, 1, fb.pixelFlags.byteSize);
    rois.SetImageSize(uint16_t(w), uint16_t(h));
    Measure();
  }
  void SetFrame(const std::vector<float>& values)
  {
    std::memcpy(fb.converterOutputFrame.data, values.data(), values.size() * sizeof(float));
    frame = values;
  }
  float* Pixels() { return static_cast<float*>(fb.converterOutputFrame.data); }
  uint8_t* Flags() { return static_cast<uint8_t*>(fb.pixelFlags.data); }
  // What the ROI measurement stage does before a render.
  void Measure()
  {
    for (uint32_t i = 0; i < rois.GetRoiCount(); ++i) {
      reduce::SRoiPtr roi = rois.GetRoi(i);
      roi->stats = CStats{};
      reduce::ComputeImageStats(roi->stats, fb.filteredFrame, roi->GetMaskView(), fb.pixelFlags);
    }
  }
};

// A stage's result on the document's frame, run directly.
template <class Stage>
SRefResult Direct(Stage& stage, const SDocument& d, double lo, double hi)
{
  SRefResult r;
  r.out.assign(d.frame.size(), 0);
  const TypedPointer frame{const_cast<float*>(d.frame.data()), EElementType::Flt32};
  stage.Render(r.out.data(), frame, kW, kH, d.renderer.GetHistogramValues(), r.valueIndexes, lo, hi, r.legend.data(),
               r.counts.data());
  return r;
}

void ExpectRendered(const CFrameRenderer& renderer, const SRefResult& want)
{
  EXPECT_EQ(renderer.GetIndexImage(), want.out);
  EXPECT_EQ(renderer.GetHistogramColors(), want.valueIndexes);
  ExpectSameDoubles(renderer.GetCurrentScaleTable(), want.legend, 257);
  EXPECT_EQ(renderer.GetScaleCounts(), want.counts);
}

TEST(FrameRendererTest, HistogramOfEveryRender)
{
  SDocument d;
  d.renderer.Render();
  std::vector<uint32_t> counts(1024);
  std::vector<float> values(1024);
  ComputeHistogram(d.frame.data(), kW, kH, nullptr, 0, counts.data(), values.data(), false, 0, 0, 1024);
  EXPECT_EQ(d.renderer.GetHistogramCounts(), counts);
  EXPECT_EQ(d.renderer.GetHistogramValues(), values);
}

// Every mode renders through its stage with the range and the histogram
// values; the colour channels, None and unknown codes as Linear.
TEST(FrameRendererTest, ModesRenderThroughTheirStages)
{
  SDocument d;
  d.renderer.Render(); // the histogram values the stages map
  const double lo = d.rois.GetRoi(0)->stats.rawMinValue, hi = d.rois.GetRoi(0)->stats.rawMaxValue;
  for (int32_t mode : {1, 3, 4, 5, 6, 9, 42, -1}) {
    d.renderer.SetScaleMode(mode);
    d.renderer.Render();
    CLinearRenderer linear;
    SCOPED_TRACE(mode);
    ExpectRendered(d.renderer, Direct(linear, d, lo, hi));
  }
  // PE, KIVU and APE with the bin factor of a temperature span.
  float factor = 0;
  ASSERT_TRUE(CFrameRenderer::ComputeBinFactor(UnitTemperatureFactory, EElementType::UInt16, lo, hi, false, 16, factor));
  d.renderer.SetScaleMode(int32_t(EScaleMode::PE));
  d.renderer.Render();
  EXPECT_TRUE(d.renderer.GetPEStage().HasExternalScale());
  CPERenderer pe;
  pe.SetUp();
  pe.SetExternalScale(factor);
  ExpectRendered(d.renderer, Direct(pe, d, lo, hi));

  d.renderer.SetScaleMode(int32_t(EScaleMode::KIVU));
  d.renderer.Render();
  CKivuRenderer kivu;
  kivu.SetUp();
  kivu.SetExternalScale(factor);
  ExpectRendered(d.renderer, Direct(kivu, d, lo, hi));

  EXPECT_FALSE(d.renderer.GetAPEStage().IsAllocated()); // no APE frame yet
  d.renderer.SetScaleMode(int32_t(EScaleMode::APE));
  d.renderer.Render();
  EXPECT_TRUE(d.renderer.GetAPEStage().IsAllocated());
  CAPERenderer ape;
  ASSERT_TRUE(ape.Allocate());
  ape.SetScaleFactor(factor);
  SRefResult want;
  want.out.assign(d.frame.size(), 0);
  ape.BuildPaletteIndexes(want.out.data(), TypedPointer{d.frame.data(), EElementType::Flt32}, kW, kH,
                          d.renderer.GetHistogramValues(), want.valueIndexes, true, lo, hi, want.legend.data(),
                          want.counts.data());
  ExpectRendered(d.renderer, want);

  // Custom: through the custom table, with counts.
  TScaleTable table;
  for (uint32_t k = 0; k < 257; ++k)
    table[k] = 20.0 + k * 0.05;
  d.renderer.SetScaleTable(table);
  d.renderer.SetScaleMode(int32_t(EScaleMode::Custom));
  d.renderer.Render();
  want = SRefResult{};
  want.out.assign(d.frame.size(), 0);
  BuildCustomScaleIndexes(table, want.out.data(), TypedPointer{d.frame.data(), EElementType::Flt32}, kW, kH,
                          d.renderer.GetHistogramValues(), want.valueIndexes, &want.legend, want.counts.data());
  ExpectRendered(d.renderer, want);
}

TEST(FrameRendererTest, RangeSources)
{
  SDocument d;
  d.renderer.SetScaleMode(int32_t(EScaleMode::Linear));
  // A pixel left out of the statistics (segmentation flag) still widens the
  // raw extremes.
  d.Pixels()[5] = 100.0f;
  d.Flags()[5] = 0x08;
  d.Pixels()[6] = -50.0f;
  d.Flags()[6] = 0x10;
  d.Measure();
  const CStats& image = d.rois.GetRoi(0)->stats;
  ASSERT_EQ(image.rawMaxValue, 100.0);
  ASSERT_LT(image.maxValue, 100.0);

  d.renderer.Render(); // FromImage
  EXPECT_EQ(d.renderer.GetLevelAndSpanMin(), -50.0);
  EXPECT_EQ(d.renderer.GetLevelAndSpanMax(), 100.0);

  d.renderer.SetLevelAndSpanMode(int32_t(ELevelAndSpan::FromActiveROI));
  reduce::SRoiPtr rect = d.rois.AddRectRoi(reduce::SRoiBounds(2, 2, 20, 20));
  d.rois.SetActiveRoi(rect);
  d.Measure();
  d.renderer.Render();
  EXPECT_EQ(d.renderer.GetLevelAndSpanMin(), rect->stats.minValue);
  EXPECT_EQ(d.renderer.GetLevelAndSpanMax(), rect->stats.maxValue);
  // An isotherm, and an active index that names no ROI, stand for the image.
  for (const bool isotherm : {true, false}) {
    if (isotherm) {
      rect->type = reduce::ERoiType::Isotherm;
    } else {
      rect->type = reduce::ERoiType::Rect;
      d.rois.activeRoiIndex = 17;
    }
    d.renderer.Render();
    EXPECT_EQ(d.renderer.GetLevelAndSpanMin(), image.minValue);
    EXPECT_EQ(d.renderer.GetLevelAndSpanMax(), image.maxValue);
  }

  // Segmentation: its range while on, the image's raw extremes while off.
  d.segmentation.ranges.SetRange(4, 22.0, 28.0, true);
  d.renderer.SetLevelAndSpanMode(int32_t(ELevelAndSpan::FromSegmentation));
  d.renderer.Render();
  EXPECT_EQ(d.renderer.GetLevelAndSpanMax(), 100.0);
  d.segmentation.enabled = true;
  d.renderer.Render();
  EXPECT_EQ(d.renderer.GetLevelAndSpanMin(), 22.0);
  EXPECT_EQ(d.renderer.GetLevelAndSpanMax(), 28.0);

  // Manual starts from the last automatic range; its own setters store it.
  d.renderer.SetLevelAndSpanMode(int32_t(ELevelAndSpan::Manual));
  EXPECT_EQ(d.renderer.GetManualMinimum(), 22.0);
  d.renderer.SetManualMaximum(25.0);
  d.renderer.Render();
  EXPECT_EQ(d.renderer.GetLevelAndSpanMin(), 22.0);
  EXPECT_EQ(d.renderer.GetLevelAndSpanMax(), 25.0);
  EXPECT_EQ(d.renderer.GetCurrentScaleTable()[256], 25.0);
}

// An automatic range is stored under the display's value unit and makes
// the others stale; Manual in Celsius then starts from it converted.
TEST(FrameRendererTest, RangesPerValueUnit)
{
  SDocument d;
  d.fb.tempType = ETempType::Kelvin;
  d.renderer.Render();
  const double min = d.renderer.GetLevelAndSpanMin(), max = d.renderer.GetLevelAndSpanMax();
  const reduce::SUnitRanges& ranges = d.renderer.GetManualRanges();
  EXPECT_FALSE(ranges.stale[5]);
  for (int32_t unit : {0, 1, 2, 3, 4, 6, 7})
    EXPECT_TRUE(ranges.stale[unit]) << unit;
  d.fb.tempType = ETempType::Celsius;
  EXPECT_DOUBLE_EQ(d.renderer.GetManualMinimum(), min - 273.15);
  EXPECT_DOUBLE_EQ(d.renderer.GetManualMaximum(), max - 273.15);
  // Radiance has no range of its own yet.
  d.fb.unit = UnitRadianceFactory;
  double lo = 1, hi = 1;
  EXPECT_FALSE(ranges.GetRange(3, lo, hi));
}

TEST(FrameRendererTest, LockedScale)
{
  SDocument d;
  d.renderer.Render();
  const TScaleTable scale = d.renderer.GetCurrentScaleTable();
  const auto counts = d.renderer.GetScaleCounts();
  const std::vector<uint8_t> first = d.renderer.GetIndexImage();
  d.renderer.SetLockScale(true);
  // The first locked frame looks like the last unlocked one (the table's
  // search may place a value on a breakpoint one index lower).
  d.renderer.Render();
  for (std::size_t i = 0; i < first.size(); ++i)
    ASSERT_LE(std::abs(int(d.renderer.GetIndexImage()[i]) - int(first[i])), 1) << i;
  // A new frame maps through the locked table; counts and range stay, the
  // histogram follows.
  std::vector<float> hotter = d.frame;
  for (float& v : hotter)
    v += 3.0f;
  d.SetFrame(hotter);
  d.Measure();
  d.renderer.Render();
  ExpectSameDoubles(d.renderer.GetCurrentScaleTable(), scale, 257);
  EXPECT_EQ(d.renderer.GetScaleCounts(), counts);
  EXPECT_EQ(d.renderer.GetLevelAndSpanMax(), scale[256]);
  for (std::size_t i = 0; i < hotter.size(); ++i)
    ASSERT_EQ(d.renderer.GetIndexImage()[i], RefScaleIndex(scale.data(), hotter[i])) << i;
  EXPECT_GT(d.renderer.GetHistogramValues()[0], scale[0] + 2.0);
  // A second lock copies nothing; a new table replaces the locked one too.
  d.renderer.SetLockScale(true);
  ExpectSameDoubles(d.renderer.GetLockedScaleTable(), scale, 257);
  TScaleTable table;
  for (uint32_t k = 0; k < 257; ++k)
    table[k] = 0.25 * k;
  d.renderer.SetScaleTable(table);
  d.renderer.Render();
  EXPECT_EQ(d.renderer.GetCurrentScaleTable(), table);
  EXPECT_EQ(d.renderer.GetCustomScaleTable(), table);
  // Unlocked, the next render computes a fresh scale.
  d.renderer.SetLockScale(false);
  d.renderer.Render();
  EXPECT_EQ(d.renderer.GetCurrentScaleTable()[0], d.rois.GetRoi(0)->stats.rawMinValue);
}

TEST(FrameRendererTest, BinFactor)
{
  struct SCase
  {
    int32_t unit;
    EElementType raw;
    double min, max;
    bool fullRange;
    int32_t bits;
    bool applies;
    float factor;
  };
  const SCase cases[] = {
      {UnitTemperatureFactory, EElementType::UInt16, 20, 40, false, 16, true, 1000.0f},
      {UnitTemperatureUser, EElementType::UInt16, 20, 20.5, false, 16, true, 100000.0f},
      {UnitObjectSignal, EElementType::UInt16, 0, 65534, false, 16, true, 1.0f},
      {UnitTemperatureFactory, EElementType::UInt16, 7, 7, false, 16, true, 1.0f},
      {UnitTemperatureFactory, EElementType::UInt16, 0, 1e6, false, 16, true, 0.01f},
      {UnitRadianceFactory, EElementType::UInt16, 0, 2, false, 14, true, float(16382.0 / 2)},
      {UnitRadianceUser, EElementType::UInt16, 0, 2, false, 16, true, float(65534.0 / 2)},
      {UnitRadianceUser, EElementType::UInt16, 0, 2, true, 12, true, float(65534.0 / 2)},
      {UnitCounts, EElementType::UInt16, 0, 16383, false, 14, true, 1.0f},
      {UnitCounts, EElementType::UInt16, 0, 65535, false, 16, true, -1.0f}, // the largest that fits
      {UnitCounts, EElementType::Int16, 0, 100, false, 16, false, 0},
      {UnitRgb24, EElementType::UInt16, 0, 100, false, 16, false, 0},
      {UnitRadianceUser, EElementType::UInt16, 5, 5, false, 16, false, 0},
      {UnitTemperatureFactory, EElementType::UInt16, 10, 5, false, 16, false, 0},
      {UnitTemperatureFactory, EElementType::UInt16, 0, NAN, false, 16, false, 0},
  };
  for (const SCase& c : cases) {
    float factor = -1.0f;
    const bool applies = CFrameRenderer::ComputeBinFactor(c.unit, c.raw, c.min, c.max, c.fullRange, c.bits, factor);
    EXPECT_EQ(applies, c.applies) << c.unit << " " << c.min << " .. " << c.max;
    if (applies) {
      if (c.factor > 0.0f)
        EXPECT_EQ(factor, c.factor) << c.unit << " " << c.min << " .. " << c.max;
      else
        EXPECT_GT((c.max - c.min) * std::nextafter(factor, 2.0f), 65534.0);
      EXPECT_LE((c.max - c.min) * factor, 65534.0);
    }
  }
  // In a render: set for the stage of the mode; cleared when a filter
  // replaced the frame; the source's bit depth chooses the radiance factor.
  SDocument d;
  d.renderer.Render();
  EXPECT_TRUE(d.renderer.GetPEStage().HasExternalScale());
  EXPECT_FALSE(d.renderer.GetKivuStage().HasExternalScale());
  std::vector<float> other = d.frame;
  d.fb.filteredFrame.data = other.data();
  d.renderer.Render();
  EXPECT_FALSE(d.renderer.GetPEStage().HasExternalScale());
  d.fb.filteredFrame = d.fb.convertedFrame;
  d.fb.unit = UnitRadianceFactory;
  reduce::GetSourceInfo(d.fb.reduceObjects, true)->adBits = 14;
  d.renderer.Render();
  const double span = d.renderer.GetLevelAndSpanMax() - d.renderer.GetLevelAndSpanMin();
  EXPECT_EQ(d.renderer.GetPEStage().GetExternalScale(), float(16382.0 / span));
  d.fb.superframe = true;
  d.renderer.Render();
  EXPECT_EQ(d.renderer.GetPEStage().GetExternalScale(), float(65534.0 / span));
}

TEST(FrameRendererTest, StatusGathersTheFlagsPerIndex)
{
  SDocument d;
  d.renderer.SetScaleMode(int32_t(EScaleMode::Linear));
  d.Pixels()[10] = 1000.0f; // clamped high, above the range it sets
  d.Flags()[10] = 4;
  d.Flags()[11] = 0x20;
  d.renderer.Render();
  const auto& index = d.renderer.GetIndexImage();
  EXPECT_EQ(index[10], 255);
  EXPECT_EQ(d.renderer.GetScaleStatus()[255] & 4, 4);
  EXPECT_EQ(d.renderer.GetScaleStatus()[index[11]] & 0x20, 0x20);
  std::array<uint8_t, 256> want{};
  for (std::size_t i = 0; i < index.size(); ++i)
    want[index[i]] |= d.Flags()[i];
  EXPECT_EQ(d.renderer.GetScaleStatus(), want);
}

// A frame no stage handles leaves the outputs of the last render; the
// status follows the index image.
TEST(FrameRendererTest, UnhandledFramesKeepTheLastRender)
{
  SDocument d;
  d.renderer.Render();
  const std::vector<uint8_t> index = d.renderer.GetIndexImage();
  const std::vector<uint32_t> counts = d.renderer.GetHistogramCounts();
  const TScaleTable scale = d.renderer.GetCurrentScaleTable();
  std::vector<uint64_t> wide(kW * kH, 5);
  for (EElementType type : {EElementType::UInt64, EElementType::RGB24}) {
    d.fb.filteredFrame.type = type;
    d.fb.filteredFrame.data = wide.data();
    d.fb.convertedFrame = d.fb.filteredFrame;
    for (int32_t mode = 0; mode <= 9; ++mode) {
      d.renderer.SetScaleMode(mode);
      d.renderer.Render();
      EXPECT_EQ(d.renderer.GetIndexImage(), index);
      EXPECT_EQ(d.renderer.GetHistogramCounts(), counts);
      EXPECT_EQ(d.renderer.GetCurrentScaleTable(), scale);
    }
  }
  // A view that does not hold the block's pixels is not read.
  d.fb.filteredFrame = d.fb.converterOutputFrame;
  d.fb.filteredFrame.height = 3;
  d.renderer.Render();
  EXPECT_EQ(d.renderer.GetIndexImage(), index);
  // A new size gets a zeroed index image.
  SDocument small(10, 10);
  small.fb.filteredFrame.type = EElementType::UInt64;
  small.renderer.Render();
  EXPECT_EQ(small.renderer.GetIndexImage(), std::vector<uint8_t>(100, 0));
}

TEST(FrameRendererTest, UseLogReachesEveryStage)
{
  SDocument d;
  d.renderer.SetUseLog(true);
  EXPECT_TRUE(d.renderer.GetPEStage().GetUseLog());
  EXPECT_TRUE(d.renderer.GetLinearStage().GetUseLog());
  EXPECT_TRUE(d.renderer.GetKivuStage().GetUseLog());
  EXPECT_TRUE(d.renderer.GetAPEStage().GetUseLog());
  EXPECT_EQ(d.renderer.GetPEStage().GetPlateau(), 2u);
  EXPECT_EQ(d.renderer.GetKivuStage().GetSharpness(), 5);
  EXPECT_EQ(d.renderer.GetLinearStage().GetIgnoreLow(), 0);
}

// A frame rendered ahead of its ROI statistics (RenderAhead, then the
// measurement, then Render) ends as Render alone ends it: kept when the
// image ROI's raw extremes are the frame's, rendered again when they are
// not (the statistics left from the frame before), with the range tables
// as Render alone leaves them; modes that keep state from frame to frame
// are not rendered ahead.
TEST(FrameRendererTest, RenderAheadEndsAsRenderAlone)
{
  for (const EScaleMode mode : {EScaleMode::PE, EScaleMode::Linear, EScaleMode::KIVU}) {
    for (const bool measured : {true, false}) {
      SDocument ahead;
      SDocument alone;
      for (SDocument* d : {&ahead, &alone}) {
        d->renderer.SetScaleMode(int32_t(mode));
        d->renderer.Render();
        // Another unit's range, valid and not propagated: a render that
        // stores the same range again leaves it so.
        d->renderer.GetManualRanges().SetRange(6, 1.0, 2.0, false);
        d->SetFrame(SceneFrame<float>(kW, kH, 15.0, 40.0, 7));
      }
      ahead.renderer.RenderAhead();
      for (SDocument* d : {&ahead, &alone})
        if (measured)
          d->Measure();
      ahead.renderer.Render();
      alone.renderer.Render();
      const std::string what = std::to_string(int(mode)) + (measured ? " measured" : " stale statistics");
      EXPECT_EQ(ahead.renderer.GetIndexImage(), alone.renderer.GetIndexImage()) << what;
      EXPECT_EQ(ahead.renderer.GetHistogramCounts(), alone.renderer.GetHistogramCounts()) << what;
      EXPECT_EQ(ahead.renderer.GetHistogramValues(), alone.renderer.GetHistogramValues()) << what;
      EXPECT_EQ(ahead.renderer.GetHistogramColors(), alone.renderer.GetHistogramColors()) << what;
      ExpectSameDoubles(ahead.renderer.GetCurrentScaleTable(), alone.renderer.GetCurrentScaleTable(), 257);
      EXPECT_EQ(ahead.renderer.GetScaleCounts(), alone.renderer.GetScaleCounts()) << what;
      EXPECT_EQ(ahead.renderer.GetScaleStatus(), alone.renderer.GetScaleStatus()) << what;
      EXPECT_EQ(ahead.renderer.GetLevelAndSpanMin(), alone.renderer.GetLevelAndSpanMin()) << what;
      EXPECT_EQ(ahead.renderer.GetLevelAndSpanMax(), alone.renderer.GetLevelAndSpanMax()) << what;
      const reduce::SUnitRanges& a = ahead.renderer.GetManualRanges();
      const reduce::SUnitRanges& b = alone.renderer.GetManualRanges();
      EXPECT_EQ(a.min, b.min) << what;
      EXPECT_EQ(a.max, b.max) << what;
      EXPECT_EQ(a.stale, b.stale) << what;
    }
  }
}

} // namespace
} // namespace qor::ir
