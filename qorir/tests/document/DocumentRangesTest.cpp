// Range tables carried across a change of display unit through the
// conversion-and-filter stage, and the frame-time texts.

#include "qorir/document/DocumentRanges.h"
#include "qorir/document/FrameTimeText.h"

#include "core/filter/ImageFilterChain.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/render/FrameBuffers.h"
#include "core/roi/RoiList.h"
#include "core/tests/convert/ConverterTestSupport.h"
#include "core/tests/filter/LinearTestConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qor::ir {
namespace {

// Indexes of the per-unit range tables in SUnitRanges. Convert takes the UnitCounts and
// UnitRadianceFactory constants instead, so a test names both the unit of the chain and the table
// entry.
constexpr int32_t kCounts = 1;
constexpr int32_t kRadiance = 3;

// Counts 100 + i through the test converter: radiance 2 x counts + 10.
class RangesTest : public testing::Test
{
protected:
  void SetUp() override
  {
    test::MakeRecording(UnitCounts, ETempType::Celsius, {0})->CloneInto(frames.reduceObjects);
    ASSERT_TRUE(frames.Resize(4, 2, EElementType::UInt16, FrameStreamSingleRange));
    auto* raw = static_cast<uint16_t*>(frames.rawFrame.data);
    // The eight pixels run from 100 to 170 counts, which the converter turns into 210 to 350
    // radiance. The relative-position case depends on exactly these ends.
    for (int i = 0; i < 8; ++i)
      raw[i] = uint16_t(100 + 10 * i);
    rois.SetImageSize(4, 2);
  }

  // Leaves the chain in the given unit until the next call. CaptureRawAnchors and ResolveStale are
  // handed this chain, so each test converts to the unit in question before it calls them.
  void Convert(int32_t unit)
  {
    chain.SetUnit(unit);
    ASSERT_TRUE(chain.ConvertFrame());
  }

  SFrameBuffers frames;
  reduce::CRoiList rois;
  // Holds pointers to frames and rois, so it is declared after them and destroyed before them.
  CImageFilterChain chain{&frames, &rois, test::LinearFactory()};
  reduce::SUnitRanges ranges;
};

TEST_F(RangesTest, ManualRangeKeepsItsRawCountsAcrossAUnitChange)
{
  Convert(UnitRadianceFactory);
  // Both ends are chosen to invert exactly: (410 - 10) / 2 = 200 counts and (610 - 10) / 2 = 300
  // counts.
  ranges.SetRange(kRadiance, 410.0, 610.0, true);
  ASSERT_TRUE(CaptureRawAnchors(ranges, chain, kRadiance));
  EXPECT_FLOAT_EQ(ranges.countsMin, 200.0f);
  EXPECT_FLOAT_EQ(ranges.countsMax, 300.0f);
  Convert(UnitCounts);
  ResolveStale(ranges, chain, frames, kCounts);
  double low = 0.0;
  double high = 0.0;
  ASSERT_TRUE(ranges.GetRange(kCounts, low, high));
  EXPECT_DOUBLE_EQ(low, 200.0);
  EXPECT_DOUBLE_EQ(high, 300.0);
  // And back to a radiance range set elsewhere meanwhile: the same raw
  // counts give the same radiance.
  ranges.SetRange(kCounts, 200.0, 300.0, true);
  // A decoy: had ResolveStale kept this entry, 1 and 2 would come back below instead of 410 and
  // 610.
  ranges.SetRange(kRadiance, 1.0, 2.0, false);
  ASSERT_TRUE(CaptureRawAnchors(ranges, chain, kCounts));
  ranges.SetRange(kCounts, 200.0, 300.0, true);
  Convert(UnitRadianceFactory);
  // Marks the decoy as outdated so that ResolveStale computes it anew from the anchors: 2 x 200 +
  // 10 = 410 and 2 x 300 + 10 = 610.
  ranges.stale[kRadiance] = true;
  ResolveStale(ranges, chain, frames, kRadiance);
  ASSERT_TRUE(ranges.GetRange(kRadiance, low, high));
  EXPECT_DOUBLE_EQ(low, 410.0);
  EXPECT_DOUBLE_EQ(high, 610.0);
}

TEST_F(RangesTest, WithoutCountsTheRecordingsOwnRangeThenTheRelativePositionsServe)
{
  Convert(UnitRadianceFactory);
  // No kept counts: the source unit's (Counts) range converted.
  ranges.SetRange(kCounts, 100.0, 150.0, false);
  // No anchors were captured in this test, so the counts range goes through the converter: 100
  // becomes 210 and 150 becomes 310.
  ResolveStale(ranges, chain, frames, kRadiance);
  double low = 0.0;
  double high = 0.0;
  ASSERT_TRUE(ranges.GetRange(kRadiance, low, high));
  EXPECT_DOUBLE_EQ(low, 210.0);
  EXPECT_DOUBLE_EQ(high, 310.0);

  // Neither counts nor a source range: the positions inside the value
  // image's range (210 ... 350).
  reduce::SUnitRanges fresh;
  // The image range spans 350 - 210 = 140, so 0.25 gives 210 + 35 = 245 and 0.75 gives 210 + 105 =
  // 315.
  fresh.SetRelativeRange(0.25, 0.75);
  ResolveStale(fresh, chain, frames, kRadiance);
  ASSERT_TRUE(fresh.GetRange(kRadiance, low, high));
  EXPECT_DOUBLE_EQ(low, 245.0);
  EXPECT_DOUBLE_EQ(high, 315.0);
}

TEST_F(RangesTest, RelativePositionsStayFiniteForAFlatOrBrokenImageRange)
{
  ranges.SetRange(kCounts, 120.0, 160.0, false);
  // Positions are the distance from the image minimum over its span: (120 - 100) / 100 = 0.2 and
  // (160 - 100) / 100 = 0.6.
  UpdateRelativePositions(ranges, kCounts, 100.0, 200.0);
  double low = 0.0;
  double high = 0.0;
  ranges.GetRelativeRange(low, high);
  EXPECT_DOUBLE_EQ(low, 0.2);
  EXPECT_DOUBLE_EQ(high, 0.6);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A zero span, a NaN end and an infinite end give no usable quotient, so each must leave the
  // earlier 0.2 and 0.6 in place.
  for (auto [imageMin, imageMax] : {std::pair{150.0, 150.0}, std::pair{0.0, nan}, std::pair{-std::numeric_limits<double>::infinity(), 5.0}}) {
    UpdateRelativePositions(ranges, kCounts, imageMin, imageMax);
    ranges.GetRelativeRange(low, high);
    EXPECT_DOUBLE_EQ(low, 0.2);
    EXPECT_DOUBLE_EQ(high, 0.6);
    ApplyRelativePositions(ranges, kRadiance, imageMin, imageMax);
  }
  // Two outcomes pass: no radiance range at all, or one whose lower end is finite.
  EXPECT_FALSE(ranges.HasRange(kRadiance) && !std::isfinite(ranges.min[kRadiance]));
}

// ---- Frame-time texts ----

TEST(FrameTimeText, ZonesAndKindsChooseTheFormat)
{
  // A span of 44 days, 12:30:15.25 in microseconds. The ll suffixes keep the product in 64 bits,
  // as it is far beyond 32.
  const CDateTime irig = CDateTime::FromIrigMicroseconds(
      ((44ll * 24 + 12) * 3600 + 30 * 60 + 15) * 1000000ll + 250000, CDateTime::Utc);
  const std::string irigText = FormatFrameTime(irig, ZoneAsRecorded, ZoneAsRecorded);
  EXPECT_EQ(irigText, irig.Format("%j:%(irig) UTC"));
  EXPECT_EQ(irigText.substr(irigText.size() - 4), " UTC");

  CDateTime unknown = irig;
  unknown.SetTimeZone(CDateTime::Unknown);
  const std::string kept = FormatFrameTime(unknown, ZoneAsRecorded, ZoneAsRecorded);
  EXPECT_EQ(kept.substr(kept.size() - 7), " -??:??");
  // Reading a time of unknown zone as UTC changes the label and not the clock fields, so the text
  // equals that of the UTC original.
  EXPECT_EQ(FormatFrameTime(unknown, ZoneAsUtc, ZoneAsRecorded), irigText);

  const CDateTime dated(SDate(2024, 3, 14), STimeOfDay(12, 0, 0, 0, 0), CDateTime::Utc);
  const std::string datedText = FormatFrameTime(dated, ZoneAsRecorded, ZoneAsRecorded);
  // Day 74 of a leap year: 31 + 29 + 14.
  EXPECT_EQ(datedText.substr(0, 9), "2024-074 ");
  const std::string local = FormatFrameTime(dated, ZoneAsRecorded, ZoneAsLocal);
  // The local offset depends on the machine running the test, so the checks stop at which zone
  // marks must be absent.
  EXPECT_EQ(local.find("UTC"), std::string::npos);
  EXPECT_EQ(local.find("??"), std::string::npos);
}

TEST(FrameTimeText, StampsBecomeFieldsOnlyWhenPresent)
{
  reduce::CFrameInfoReduceObject info;
  WriteFrameFields(info, file::FrameInfo{}, 2, 2);
  // A name that is never written serves as the reference for "not found", so the test needs no
  // knowledge of what Find returns then.
  EXPECT_EQ(info.extraFields.Find("PCTime"), info.extraFields.Find("NoSuchField"));

  file::FrameInfo stamps;
  // Zero is a stamp like any other and yields a field. Absence is what a default FrameInfo holds.
  stamps.pcTimestamp = 0;
  stamps.cameraFrameCounter = 42;
  stamps.tlFrameCounter = 7;
  // One tick short of 366 days (366 x 86400 s at ten million ticks a second), so it still reads as
  // a span, with 365 full days.
  stamps.tlTimestamp = 316223999999999;
  WriteFrameFields(info, stamps, 2, 2);
  EXPECT_EQ(info.extraFields.GetValue("PCTime"), "000:00:00:00.000000");
  EXPECT_EQ(info.extraFields.GetUnit("PCTime"), "IRIG");
  EXPECT_EQ(info.extraFields.GetValue("CamFrameCounter"), "42");
  EXPECT_EQ(info.extraFields.GetType("CamFrameCounter"), "int");
  EXPECT_EQ(info.extraFields.GetValue("TLFrameCounter"), "7");
  EXPECT_EQ(info.extraFields.GetUnit("TLTime"), "IRIG");
  EXPECT_EQ(info.extraFields.GetValue("TLTime").substr(0, 4), "365:");

  // From one leap year of ticks on, the transport time is a date since 1970.
  stamps.tlTimestamp = 316224000000000;
  WriteFrameFields(info, stamps, 2, 2);
  EXPECT_EQ(info.extraFields.GetUnit("TLTime"), "");
  // 1970 has 365 days, so 366 days after its start is the second day of 1971.
  EXPECT_EQ(info.extraFields.GetValue("TLTime").substr(0, 9), "1971-002 ");
  // The largest stamp cannot be a file time: it is shown as a span.
  stamps.tlTimestamp = std::numeric_limits<int64_t>::max();
  // The same object is written again and the unit goes from empty back to IRIG, so a write must
  // replace what an earlier one left.
  WriteFrameFields(info, stamps, 2, 2);
  EXPECT_EQ(info.extraFields.GetUnit("TLTime"), "IRIG");
}

} // namespace
} // namespace qor::ir
