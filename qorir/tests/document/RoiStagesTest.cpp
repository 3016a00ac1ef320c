/*
 * Tests the three steps that turn a value image into ROI results: marking out-of-range pixels in
 * the flag image, measuring ROIs, and building isotherm masks. Marking sets 0x08 above and 0x10
 * below the range, and the measurement then leaves such pixels out of the statistics but not out
 * of the raw extremes. The stages work on the fixture's shared frames, ROI list and render data,
 * so a test fills these first and then calls a stage. Expected results come from scalar loops or
 * from numbers small enough to work out by hand.
 */
#include "CompositorFixture.h"

#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "qorir/document/IsothermStage.h"
#include "qorir/document/MarkOutOfRange.h"
#include "qorir/document/RoiMeasurementStage.h"

#include <cmath>
#include <limits>

namespace qor::ir::test {
namespace {

// --- Segmentation marking ---

template <class T>
class MarkOutOfRangeTyped : public ::testing::Test
{
};
using MarkTypes = ::testing::Types<int8_t, uint16_t, int32_t, uint64_t, float, double>;
TYPED_TEST_SUITE(MarkOutOfRangeTyped, MarkTypes);

TYPED_TEST(MarkOutOfRangeTyped, MarksAboveAndBelowAndKeepsTheOtherBits)
{
  using T = TypeParam;
  // Range 10 .. 20; for integers 21 and 9 stand for 20.5 and 9.5.
  const bool integral = std::is_integral_v<T>;
  // The limits themselves, 10 and 20, belong to the range and stay unmarked. The values beside
  // them show that the comparison is strict on both sides.
  const T values[6] = {T(integral ? 21 : 20.5), T(integral ? 9 : 9.5), T(10), T(20), T(15), T(0)};
  uint8_t flags[6] = {0x01, 0x02, 0x04, 0x20, 0x08, 0x00};
  const TypedImageView v{kElementTypeOf<T>, const_cast<T*>(values), 3, 2, 1, 3 * sizeof(T), 6 * sizeof(T)};
  const TypedImageView f{EElementType::UInt8, flags, 3, 2, 1, 3, 6};
  ASSERT_TRUE(MarkOutOfRange(f, v, 10.0, 20.0));
  // Marks are OR-ed in and old ones are not cleared: 15 lies in the range but keeps the 0x08 it
  // came with.
  const uint8_t expected[6] = {0x01 | 0x08, 0x02 | 0x10, 0x04, 0x20, 0x08, 0x10};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(flags[i], expected[i]) << "pixel " << i;
}

TEST(MarkOutOfRange, NotANumberMarksNothingAndRowStridesAreFollowed)
{
  // NaN fails both comparisons, so it gets neither mark.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Two rows of 2 values in rows of 3 elements; flags in rows of 4 bytes.
  const float values[6] = {nan, 30.0f, -99.0f, 5.0f, 15.0f, 99.0f};
  // The third value of each row, -99 and 99, is padding that would be marked if it were read. The
  // 0xAA bytes are flag padding and must come back untouched.
  uint8_t flags[8] = {0, 0, 0xAA, 0xAA, 0, 0, 0xAA, 0xAA};
  const TypedImageView v{EElementType::Flt32, const_cast<float*>(values), 2, 2, 1, 12, 24};
  const TypedImageView f{EElementType::UInt8, flags, 2, 2, 1, 4, 8};
  ASSERT_TRUE(MarkOutOfRange(f, v, 10.0, 20.0));
  const uint8_t expected[8] = {0, 0x08, 0xAA, 0xAA, 0x10, 0, 0xAA, 0xAA};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(flags[i], expected[i]) << "byte " << i;
}

TEST(MarkOutOfRange, FloatsCompareAsDoublesWithBoundsBetweenFloats)
{
  // 20.05f lies just below the double 20.05, 1e39 beyond every float.
  const float values[4] = {20.05f, std::nextafter(20.05f, 100.0f), -std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::infinity()};
  uint8_t flags[4] = {};
  const TypedImageView v{EElementType::Flt32, const_cast<float*>(values), 4, 1, 1, 16, 16};
  const TypedImageView f{EElementType::UInt8, flags, 4, 1, 1, 4, 4};
  // Had the upper bound been narrowed to float, it would equal the first value. The next float up
  // is the first one above 20.05.
  ASSERT_TRUE(MarkOutOfRange(f, v, -1e39, 20.05));
  EXPECT_EQ(flags[0], 0);
  EXPECT_EQ(flags[1], 0x08);
  EXPECT_EQ(flags[2], 0);
  EXPECT_EQ(flags[3], 0x08);
  uint8_t below[4] = {};
  const TypedImageView b{EElementType::UInt8, below, 4, 1, 1, 4, 4};
  // As a lower bound, 20.05 must mark 20.05f as below, which a float comparison would miss.
  // Infinity still lies above 1e39, although no finite float does.
  ASSERT_TRUE(MarkOutOfRange(b, v, 20.05, 1e39));
  EXPECT_EQ(below[0], 0x10);
  EXPECT_EQ(below[1], 0);
  EXPECT_EQ(below[2], 0x10);
  EXPECT_EQ(below[3], 0x08);
}

TEST(MarkOutOfRange, RefusesViewsThatDoNotMatch)
{
  // The 50s lie above the range, so a refused call that had already begun marking would show up in
  // the flags.
  uint16_t values[4] = {0, 50, 0, 50};
  uint8_t flags[4] = {};
  const TypedImageView v{EElementType::UInt16, values, 2, 2, 1, 4, 8};
  const TypedImageView f{EElementType::UInt8, flags, 2, 2, 1, 2, 4};
  TypedImageView bad = v;
  bad.type = EElementType::RGB24;
  EXPECT_FALSE(MarkOutOfRange(f, bad, 10, 20));
  bad = v;
  bad.height = 3;
  EXPECT_FALSE(MarkOutOfRange(f, bad, 10, 20)) << "sizes differ";
  bad = v;
  // Two 16-bit values take 4 bytes, so rows 3 bytes apart would overlap.
  bad.stride = 3;
  EXPECT_FALSE(MarkOutOfRange(f, bad, 10, 20)) << "stride below the row";
  TypedImageView shortFlags = f;
  shortFlags.byteSize = 3;
  EXPECT_FALSE(MarkOutOfRange(shortFlags, v, 10, 20)) << "byte size below the rows";
  TypedImageView nullFlags = f;
  nullFlags.data = nullptr;
  EXPECT_FALSE(MarkOutOfRange(nullFlags, v, 10, 20));
  // A refusal leaves the flag image exactly as it was.
  for (uint8_t b : flags)
    EXPECT_EQ(b, 0);
}

// --- Measurement stage ---

class RoiStages : public CompositorFixture
{
protected:
  std::vector<float> values;
  // The stage is handed the addresses of the fixture's frames and ROI list, so changes a test
  // makes to them later are seen by the next call.
  CRoiMeasurementStage stage{&frames, &rois};

  // A 10 x 8 Flt32 value image v(x, y) = x + 10 y + 0.5, flags 0.
  void MakeValues()
  {
    MakeFrame(10, 8);
    values.resize(80);
    // Each value is distinct and exact in float, and identifies its pixel: 23.5 is x = 3, y = 2.
    for (uint32_t i = 0; i < 80; ++i)
      values[i] = float(i) + 0.5f;
    // The view points into the vector, so it is made after the resize, and the vector must not
    // grow afterwards.
    frames.valueImage = TypedImageView{EElementType::Flt32, values.data(), 10, 8, 1, 40, 320};
    frames.unit = UnitCounts;
  }
  // The angles count in millionths of a radian and the distance in metres, while sizes come out in
  // centimetres: 1000 at 3 m gives 300 * 1000e-6 = 0.3 cm.
  void AddFov(double ihfov, double ivfov, float distance)
  {
    auto fov = frames.reduceObjects.GetFOV(-1, true);
    fov->valid = true;
    fov->ihfov = ihfov;
    fov->ivfov = ivfov;
    auto parameters = frames.reduceObjects.GetObjectParameters(-1, true);
    parameters->valid = true;
    parameters->distance = distance;
  }
  // Statistics over the pixels the predicate admits, flags 0x18 excluded.
  template <class F>
  void ExpectStats(const reduce::CStats& s, F inside)
  {
    double sum = 0, sq = 0, lo = 1e300, hi = -1e300, rawLo = 1e300, rawHi = -1e300;
    uint32_t n = 0;
    for (uint32_t y = 0; y < 8; ++y)
      for (uint32_t x = 0; x < 10; ++x) {
        if (!inside(x, y))
          continue;
        const double v = values[y * 10 + x];
        // The raw extremes are taken before the flag test, so they also cover segmented pixels.
        rawLo = std::min(rawLo, v);
        rawHi = std::max(rawHi, v);
        if (Flag(x, y) & 0x18)
          continue;
        sum += v;
        sq += v * v;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        ++n;
      }
    // Guards the divisions by n below. A failure leaves this helper only, and the calling test
    // goes on.
    ASSERT_GT(n, 0u);
    EXPECT_EQ(s.numPixels, n);
    EXPECT_DOUBLE_EQ(s.sum, sum);
    EXPECT_DOUBLE_EQ(s.mean, sum / n);
    // This is the population deviation, divided by n and not n - 1. The maximum with 0 catches a
    // slightly negative variance from rounding.
    EXPECT_NEAR(s.stdDev, std::sqrt(std::max(0.0, sq / n - (sum / n) * (sum / n))), 1e-9);
    EXPECT_EQ(s.minValue, lo);
    EXPECT_EQ(s.maxValue, hi);
    EXPECT_EQ(s.rawMinValue, rawLo);
    EXPECT_EQ(s.rawMaxValue, rawHi);
  }
};

TEST_F(RoiStages, MeasureAllMatchesAScalarReferenceAndLeavesSegmentedPixelsOut)
{
  MakeValues();
  const auto rect = reduce::CreateRectRoi("R", reduce::SRoiBounds(2, 1, 6, 5));
  rois.AddRoi(rect);
  // Segmentation 20 .. 60: the first two rows and the last two are marked.
  ASSERT_TRUE(MarkOutOfRange(frames.pixelFlags, frames.valueImage, 20.0, 60.0));
  AddFov(1000.0, 2000.0, 3.0f);
  stage.MeasureAll();

  const auto image = rois.GetRoi(0);
  ASSERT_TRUE(image->statsValid);
  // ROI 0 covers the whole image. Rows 2 to 5 remain, so 40 pixels count with a mean of 40.0,
  // while the raw extremes stay 0.5 and 79.5.
  ExpectStats(image->stats, [](uint32_t, uint32_t) { return true; });
  ASSERT_TRUE(rect->statsValid);
  // The rectangle is checked against its own mask, whose rows lie maskStride bytes apart, so the
  // test does not depend on how its edges are rasterised.
  ExpectStats(rect->stats, [&](uint32_t x, uint32_t y) { return rect->mask[y * rect->maskStride + x] != 0; });

  // Pixel 300 cm x 1000e-6 by 300 cm x 2000e-6.
  const double pw = 0.3, ph = 0.6;
  EXPECT_DOUBLE_EQ(rect->stats.pixelArea, pw * ph);
  EXPECT_DOUBLE_EQ(rect->stats.area, rect->stats.numPixels * pw * ph);
  // The intensity is the sum times the area of one pixel, here 0.18 square centimetres.
  EXPECT_DOUBLE_EQ(rect->stats.intensity, pw * ph * rect->stats.sum);
  EXPECT_EQ(rect->stats.length, 0.0);
  EXPECT_TRUE(rect->stats.fovValid);
  EXPECT_TRUE(stage.AreFovMeasuresValid());
  EXPECT_EQ(stage.GetValueUnit(), reduce::EValueUnit::Counts);
}

TEST_F(RoiStages, WithoutAFieldOfViewValuesAreMeasuredButNotSizes)
{
  MakeValues();
  auto parameters = frames.reduceObjects.GetObjectParameters(-1, true);
  parameters->valid = true;
  // An old area is planted to show that measuring without a field of view resets it to 0 rather
  // than leaving it standing.
  rois.GetRoi(0)->stats.area = 123.0;
  stage.MeasureAll();
  const reduce::CStats& s = rois.GetRoi(0)->stats;
  EXPECT_DOUBLE_EQ(s.mean, 40.0);
  EXPECT_EQ(s.area, 0.0);
  EXPECT_EQ(s.pixelArea, 0.0);
  EXPECT_FALSE(s.fovValid);
  EXPECT_FALSE(stage.AreFovMeasuresValid());
}

TEST_F(RoiStages, LineLengthsUseThePixelWidthAndHeight)
{
  MakeValues();
  AddFov(1000.0, 2000.0, 1.0f); // pixel 0.1 cm wide, 0.2 cm high
  const double pw = 0.1, ph = 0.2;
  struct SCase
  {
    reduce::ERoiType type;
    std::vector<reduce::SRoiPoint> points;
    double expected;
  };
  // A segment counts both of its end pixels: x 0 to 9 is 10 pixels, or 1.0 cm. A segment whose
  // ends coincide adds nothing. In a polyline the corner counts in both segments it joins, so 5
  // wide and 4 high give 0.5 + 0.8 = 1.3 cm in either direction.
  const SCase cases[] = {
      {reduce::ERoiType::Line, {{0, 2}, {9, 2}}, 10 * pw},
      {reduce::ERoiType::Line, {{3, 0}, {3, 7}}, 8 * ph},
      {reduce::ERoiType::Line, {{0, 0}, {7, 7}}, std::hypot(8 * pw, 8 * ph)},
      {reduce::ERoiType::Line, {{4.5, 4.5}, {4.5, 4.5}}, 0.0},
      {reduce::ERoiType::MultiLine, {{1, 1}, {5, 1}, {5, 4}}, 5 * pw + 4 * ph},
      {reduce::ERoiType::MultiLine, {{5, 4}, {5, 1}, {1, 1}}, 5 * pw + 4 * ph},
      {reduce::ERoiType::MultiLine, {{1, 1}, {1, 1}, {5, 1}}, 5 * pw},
      {reduce::ERoiType::MultiLine, {{1, 1}}, 0.0},
  };
  for (const SCase& c : cases) {
    auto roi = reduce::CreateRoi("L", c.type, c.points);
    rois.AddRoi(roi);
    // Earlier ROIs stay in the list, so the new one is reached through the last index.
    stage.Measure(rois.GetRoiCount() - 1);
    SCOPED_TRACE(::testing::Message() << "type " << int(c.type) << " first point " << c.points[0].x << ","
                                      << c.points[0].y);
    EXPECT_NEAR(roi->stats.length, c.expected, 1e-9) << roi->stats.boxWidth << "x" << roi->stats.boxHeight;
  }
}

TEST_F(RoiStages, OwnValuesAreMeasuredFromTheRoisList)
{
  MakeValues();
  auto roi = reduce::CreateRectRoi("Own", reduce::SRoiBounds(0, 0, 2, 1));
  rois.AddRoi(roi);
  roi->hasOwnPixelValues = true;
  roi->pixelIndices = {0, 1, 2};
  // The image holds 0.5, 1.5 and 2.5 at these pixels, so a mean in the hundreds can only come from
  // the list.
  roi->pixelValues = {100.0f, 200.0f, 600.0f};
  roi->pixelFlags = {0, 0, 0};
  roi->pixelCenterValue = 150.0;
  roi->pixelCenterX = 1.5;
  roi->pixelCenterY = 0.5;
  // The ROI's own flags are all 0, so it is the image flag, found through pixelIndices, that
  // excludes the 600. The mean is then (100 + 200) / 2 = 150, while the raw maximum keeps 600.
  Flag(2, 0) = 0x10; // the third pixel is segmented out
  stage.Measure(1);
  EXPECT_DOUBLE_EQ(roi->stats.mean, 150.0);
  EXPECT_EQ(roi->stats.numPixels, 2u);
  EXPECT_EQ(roi->stats.rawMaxValue, 600.0);
  EXPECT_EQ(roi->stats.centerValue, 150.0);
  EXPECT_EQ(roi->stats.centerPos, (reduce::SPointF{1.5f, 0.5f}));

  // Lists of different lengths are not measured.
  roi->pixelFlags.pop_back();
  // The -1 is a marker: if it survives the call, no statistics were written.
  roi->stats.mean = -1;
  stage.Measure(1);
  EXPECT_EQ(roi->stats.mean, -1);
}

TEST_F(RoiStages, MeasureLeavesIsothermsAndComputeIsothermLeavesOthers)
{
  MakeValues();
  auto iso = reduce::CreateIsothermRoi("I", UnitCounts, ETempType::Celsius, true, 10.0, true, 20.0, false);
  rois.AddRoi(iso);
  // The two stages split the list by ROI type. Each must ignore an index that belongs to the
  // other, or isotherms would be measured before their mask exists.
  stage.Measure(1);
  EXPECT_FALSE(iso->statsValid);

  CIsothermStage isotherms(&frames, &rois, &render, nullptr);
  isotherms.ComputeIsotherm(0);
  EXPECT_FALSE(rois.GetRoi(0)->statsValid);
  stage.Measure(99); // no such ROI
}

// --- Isotherm stage ---

TEST_F(RoiStages, ValueIsothermsMaskTheirRangeOrItsOutside)
{
  MakeValues();
  auto iso = reduce::CreateIsothermRoi("I", UnitCounts, ETempType::Celsius, true, 20.5, true, 30.5, false);
  rois.AddRoi(iso);
  CIsothermStage isotherms(&frames, &rois, &render, nullptr);
  for (bool invert : {false, true}) {
    iso->invert = invert;
    isotherms.ComputeIsotherm(1);
    for (uint32_t i = 0; i < 80; ++i) {
      // Both limits are inside the range, so 20.5 to 30.5 covers 11 pixels.
      const bool inRange = values[i] >= 20.5f && values[i] <= 30.5f;
      ASSERT_EQ(iso->mask[(i / 10) * iso->maskStride + i % 10], inRange != invert ? 1 : 0) << i;
    }
  }
  ASSERT_TRUE(iso->statsValid);
  // The loop ends inverted, so the statistics describe the 69 pixels outside the range.
  EXPECT_EQ(iso->stats.numPixels, 80u - 11u);

  // Without a lower limit the isotherm follows the image's raw minimum.
  stage.MeasureAll();
  iso->useMin = false;
  iso->invert = false;
  isotherms.ComputeIsotherm(1);
  EXPECT_EQ(iso->isothermMin[std::size_t(reduce::EValueUnit::Counts)], 0.5);
  EXPECT_EQ(iso->stats.numPixels, 31u);
}

TEST_F(RoiStages, ColourIsothermsMaskPaletteIndexes)
{
  MakeValues();
  auto iso = reduce::CreateIsothermRoi("C", UnitCounts, ETempType::Celsius, true, 0, true, 0, false);
  iso->trackMode = reduce::ETrackMode::ByColor;
  iso->minColor = 200;
  iso->maxColor = 255;
  rois.AddRoi(iso);
  CIsothermStage isotherms(&frames, &rois, &render, nullptr);
  isotherms.ComputeIsotherms(CIsothermStage::kColorIsotherms);
  // The mask depends on the rendered palette index alone, not on the measured value behind it.
  for (uint32_t y = 0; y < 8; ++y)
    for (uint32_t x = 0; x < 10; ++x)
      ASSERT_EQ(iso->mask[y * iso->maskStride + x], render.indexes[y * 10 + x] >= 200 ? 1 : 0);

  // With both ends open, the colour limits are widened to the full 0 to 255 and written back to
  // the ROI, so all 80 pixels match.
  iso->useMin = false;
  iso->useMax = false;
  isotherms.ComputeIsotherms(CIsothermStage::kAllIsotherms);
  EXPECT_EQ(iso->minColor, 0);
  EXPECT_EQ(iso->maxColor, 255);
  EXPECT_EQ(iso->stats.numPixels, 80u);
}

TEST_F(RoiStages, ComputeIsothermsTakesTheSnapshotAndScalePositions)
{
  MakeValues();
  for (uint32_t k = 0; k < kScaleTableSize; ++k)
    render.table[std::size_t(k)] = 100.0 + 2.0 * k; // 100 .. 612
  auto iso = reduce::CreateIsothermRoi("I", UnitCounts, ETempType::Celsius, true, 150.0, true, 300.0, false);
  rois.AddRoi(iso);
  CIsothermStage isotherms(&frames, &rois, &render, nullptr);
  isotherms.InvalidateIsotherms();
  EXPECT_TRUE(isotherms.IsInvalidated());
  // The scale snapshot is taken whatever the selector is, and this clears the invalidated state.
  // The limits of the ROI stay stale until a call that selects value isotherms.
  isotherms.ComputeIsotherms(3);
  EXPECT_TRUE(isotherms.IsSnapshotValid());
  EXPECT_FALSE(isotherms.IsInvalidated());
  EXPECT_TRUE(iso->isothermValueStale[1]) << "selector 3 processes no ROI";

  isotherms.ComputeIsotherms(CIsothermStage::kValueIsotherms);
  EXPECT_FALSE(iso->isothermValueStale[1]);
  // Positions are table indexes: (150 - 100) / 2 = 25 and (300 - 100) / 2 = 100.
  EXPECT_DOUBLE_EQ(iso->minValueScaled, 25.0);
  EXPECT_DOUBLE_EQ(iso->maxValueScaled, 100.0);

  // A unit change without an invertible chain restores the limits from the
  // stored positions on the stored table: Counts -> Counts round trip.
  iso->isothermValueStale[1] = true;
  // The limits are wiped before the save, so they can only come back from the positions: 100 + 2 *
  // 25 = 150 and 100 + 2 * 100 = 300.
  iso->isothermMin[1] = iso->isothermMax[1] = 0;
  isotherms.SaveValueIsothermLimits(reduce::EValueUnit::Counts);
  isotherms.RestoreValueIsothermLimits(reduce::EValueUnit::Counts);
  EXPECT_DOUBLE_EQ(iso->isothermMin[1], 150.0);
  EXPECT_DOUBLE_EQ(iso->isothermMax[1], 300.0);
  EXPECT_FALSE(iso->isothermValueStale[1]);
}

TEST_F(RoiStages, StaleTemperatureLimitsAreAnsweredFromAValidScale)
{
  MakeValues();
  auto iso = reduce::CreateIsothermRoi("T", UnitCounts, ETempType::Celsius, true, 0, true, 0, false);
  // Only the Celsius pair is left fresh. Kelvin can be answered from it by adding 273.15, while
  // radiance and a unit outside the enumeration must return false.
  iso->isothermValueStale.fill(true);
  iso->isothermValueStale[std::size_t(reduce::EValueUnit::TemperatureC)] = false;
  iso->isothermMin[std::size_t(reduce::EValueUnit::TemperatureC)] = 30.0;
  iso->isothermMax[std::size_t(reduce::EValueUnit::TemperatureC)] = 40.0;
  CIsothermStage isotherms(&frames, &rois, &render, nullptr);
  double low = 0, high = 0;
  EXPECT_TRUE(isotherms.GetValueIsothermLimits(*iso, reduce::EValueUnit::TemperatureK, low, high));
  EXPECT_NEAR(low, 303.15, 1e-9);
  EXPECT_NEAR(high, 313.15, 1e-9);
  EXPECT_FALSE(isotherms.GetValueIsothermLimits(*iso, reduce::EValueUnit::Radiance, low, high));
  EXPECT_FALSE(isotherms.GetValueIsothermLimits(*iso, reduce::EValueUnit(42), low, high));
}

} // namespace
} // namespace qor::ir::test
