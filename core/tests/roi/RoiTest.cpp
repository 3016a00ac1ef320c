/*
 * Checks the region-of-interest record, the free functions that create, reshape and convert it,
 * and the handle-based flat calls over it. Tests build a record through a creation function or the
 * default constructor, change it, then compare its fields exactly, doubles included. They share no
 * state, so they can run in any order. The flat tests reach the same records through a pointer to
 * an SRoiPtr, and object parameters through a handle of their own, and must give back what they
 * create.
 */
#include "core/roi/Roi.h"

#include "core/base/ExportString.h"
#include "core/roi/RoiFlat.h"
#include "core/roi/RoiList.h"

#include <gtest/gtest.h>

#include <cstring>

namespace qor::reduce {
namespace {

TEST(Roi, DefaultRecord)
{
  const SRoi roi;
  EXPECT_EQ(roi.name, "ROI");
  EXPECT_EQ(roi.type, ERoiType::Rect);
  EXPECT_EQ(ColorToText(roi.color), "#FF0000");
  EXPECT_EQ(roi.paletteIndex, -1);
  EXPECT_EQ(roi.emissivity, 1.0);
  EXPECT_EQ(roi.distance, 1.0);
  EXPECT_FALSE(roi.useEmissivity);
  EXPECT_FALSE(roi.useDistance);
  EXPECT_EQ(roi.minValueScaled, 0.1);
  EXPECT_EQ(roi.maxValueScaled, 0.9);
  EXPECT_TRUE(roi.useMin);
  EXPECT_TRUE(roi.useMax);
  // With no limits entered yet, no unit's slot may pass as current, so each one starts out stale.
  for (bool stale : roi.isothermValueStale)
    EXPECT_TRUE(stale);
  EXPECT_EQ(roi.trackMode, ETrackMode::ByValue);
  EXPECT_EQ(roi.minColor, 0);
  EXPECT_EQ(roi.maxColor, 255);
  EXPECT_EQ(roi.pixelCenterValue, 0.0);
  EXPECT_FALSE(roi.HasMask());
}

// A copy takes over the geometry, pixel indices and statistics but not the mask buffer, so whoever
// needs a mask on a copy has to build it again.
TEST(Roi, CopiesCarryNoMask)
{
  SRoi roi = *CreateRectRoi("a", SRoiBounds(1, 1, 5, 4));
  roi.ResizeMask(8, 6);
  roi.UpdateMask();
  roi.UpdatePixelIndices(8, 6);
  roi.stats.mean = 3.5;
  // Without a mask on the source, the checks for a missing mask on the copy would pass for the
  // wrong reason.
  ASSERT_TRUE(roi.HasMask());

  const SRoi copy(roi);
  EXPECT_FALSE(copy.HasMask());
  EXPECT_EQ(copy.maskWidth, 0u);
  EXPECT_EQ(copy.maskStride, 0u);
  // The bounds survive although the buffer they describe does not, so filled bounds are no sign
  // that a mask is present; ask HasMask.
  EXPECT_EQ(copy.maskBounds, roi.maskBounds);
  EXPECT_EQ(copy.currentPoints, roi.currentPoints);
  EXPECT_EQ(copy.pixelIndices, roi.pixelIndices);
  EXPECT_EQ(copy.stats.mean, 3.5);

  SRoi target;
  // The target gets a 4 x 4 mask of its own first: assignment must drop that one as well as not
  // take the 8 x 6 mask of the source.
  target.ResizeMask(4, 4);
  target = roi;
  EXPECT_FALSE(target.HasMask());
  EXPECT_EQ(target.maskHeight, 0u);

  // Assigning a record to itself is the exception to dropping the mask: the 8 x 6 mask has to
  // survive.
  SRoi& self = roi;
  roi = self;
  EXPECT_TRUE(roi.HasMask());
  EXPECT_EQ(roi.maskWidth, 8u);
}

// Parsing ignores case and never reports failure: unknown text falls back to a fixed value per
// enumeration, for instance "Triangle" to Image and "Median" to None. In the other direction, a
// number outside the enumeration gives the text "Error".
TEST(Roi, EnumerationTexts)
{
  EXPECT_EQ(ParseRoiType("ellipse"), ERoiType::Ellipse);
  EXPECT_EQ(ParseRoiType("Triangle"), ERoiType::Image);
  EXPECT_EQ(ParseRoiType("MEASUREMENTCURSOR"), ERoiType::MeasurementCursor);
  EXPECT_STREQ(GetRoiTypeName(ERoiType(12)), "Error");
  EXPECT_STREQ(GetRoiTypeName(ERoiType::Crosshair), "Crosshair");
  EXPECT_EQ(ParseTrackMode(""), ETrackMode::ByValue);
  EXPECT_EQ(ParseTrackMode("byvalue"), ETrackMode::ByValue);
  EXPECT_EQ(ParseTrackMode("BYCOLOR"), ETrackMode::ByColor);
  // "kelvin" is not the name of a value unit, so it falls back to Counts; the next line shows the
  // accepted spelling.
  EXPECT_EQ(ParseValueUnit("kelvin"), EValueUnit::Counts);
  EXPECT_EQ(ParseValueUnit("temperaturek"), EValueUnit::TemperatureK);
  EXPECT_EQ(ParseNamePos("bottomright"), ENamePos::BottomRight);
  EXPECT_EQ(ParseNamePos("middle"), ENamePos::TopLeft);
  EXPECT_STREQ(GetNamePosName(ENamePos(8)), "Error");
  EXPECT_EQ(ParseRoiStat("singlepixelarea"), ERoiStat::SinglePixelArea);
  EXPECT_EQ(ParseRoiStat("Median"), ERoiStat::None);
  EXPECT_STREQ(GetRoiStatName(ERoiStat::BottomRight), "BottomRight");
  EXPECT_STREQ(GetValueUnitName(EValueUnit(8)), "Error");
}

TEST(Roi, ValueUnits)
{
  EXPECT_EQ(ToValueUnit(UnitRgb24, ETempType::Celsius), EValueUnit::Counts);
  EXPECT_EQ(ToValueUnit(UnitRedChannel, ETempType::Celsius), EValueUnit::RGB);
  // A temperature unit with a scale outside the enumeration is read as Celsius.
  EXPECT_EQ(ToValueUnit(UnitTemperatureFactory, ETempType(9)), EValueUnit::TemperatureC);
  EXPECT_EQ(ToValueUnit(UnitTemperatureUser, ETempType::Rankine), EValueUnit::TemperatureR);
  EXPECT_EQ(ToValueUnit(UnitRadianceFactory, ETempType::Kelvin), EValueUnit::Radiance);
  EXPECT_EQ(ToValueUnit(EUnit(40), ETempType::Kelvin), EValueUnit::Counts);
  EXPECT_EQ(ValueUnitToTempType(EValueUnit::TemperatureF), ETempType::Fahrenheit);
  EXPECT_EQ(ValueUnitToTempType(EValueUnit::Radiance), ETempType::Error);

  // One lookup: the wanted value unit, the units on offer and the preference go in; the return
  // value and both output arguments are expected back.
  struct SCase
  {
    EValueUnit index;
    std::vector<EUnit> available;
    bool preferUser;
    bool found;
    EUnit unit;
    ETempType scale;
  };
  // The preference only decides when both variants are on offer: a lone factory temperature is
  // found even with preferUser set. List order does not decide either, as green is chosen although
  // blue comes first. A failed lookup still sets both outputs: the unit becomes UnitNone, while
  // the scale follows the requested value unit.
  const SCase cases[] = {
      {EValueUnit::TemperatureF,
       {UnitCounts, UnitTemperatureFactory},
       true,
       true,
       UnitTemperatureFactory,
       ETempType::Fahrenheit},
      {EValueUnit::TemperatureF, {UnitCounts}, true, false, UnitNone, ETempType::Fahrenheit},
      {EValueUnit::TemperatureK,
       {UnitTemperatureFactory, UnitTemperatureUser},
       true,
       true,
       UnitTemperatureUser,
       ETempType::Kelvin},
      {EValueUnit::Radiance,
       {UnitRadianceUser, UnitRadianceFactory},
       false,
       true,
       UnitRadianceFactory,
       ETempType::Celsius},
      {EValueUnit::RGB, {UnitBlueChannel, UnitGreenChannel}, false, true, UnitGreenChannel, ETempType::Celsius},
      {EValueUnit::Counts, {}, false, false, UnitNone, ETempType::Celsius},
      {EValueUnit(9), {UnitCounts}, false, false, UnitNone, ETempType::Error},
  };
  for (const SCase& c : cases) {
    // No case expects UnitCounts, so a lookup that fails to write its output shows up.
    EUnit unit = UnitCounts;
    ETempType scale = ETempType::Kelvin;
    EXPECT_EQ(FindUnitForValueUnit(c.index, unit, scale, c.available, c.preferUser), c.found) << int(c.index);
    EXPECT_EQ(unit, c.unit) << int(c.index);
    EXPECT_EQ(scale, c.scale) << int(c.index);
  }
}

TEST(Roi, CreationFunctions)
{
  const SRoiPtr rect = CreateRectRoi("r", SRoiBounds(1, 2, 5, 7));
  // Corners run from top left through top right and bottom right to bottom left.
  EXPECT_EQ(rect->currentPoints, (std::vector<SRoiPoint>{{1, 2}, {5, 2}, {5, 7}, {1, 7}}));
  EXPECT_EQ(rect->points, rect->currentPoints);
  EXPECT_EQ(rect->imageWidth, 0);
  EXPECT_FALSE(rect->HasMask());

  const SRoiPtr ellipse = CreateEllipseRoiAt("e", {10, 20}, {3, 2});
  EXPECT_EQ(ellipse->type, ERoiType::Ellipse);
  // The ellipse is stored as the corners of its bounding box, centre minus and plus radius: 10 - 3
  // = 7 to 10 + 3 = 13 across, 20 - 2 = 18 to 20 + 2 = 22 down.
  EXPECT_EQ(ellipse->currentPoints, (std::vector<SRoiPoint>{{7, 18}, {13, 18}, {13, 22}, {7, 22}}));
  const SRoiPtr circle = CreateEllipseRoiAt("c", {0, 0}, 1.5f);
  EXPECT_EQ(circle->currentPoints[2], (SRoiPoint{1.5, 1.5}));

  const SRoiPtr line = CreateLineRoi("l", {1, 2}, {3, 4});
  EXPECT_EQ(line->type, ERoiType::Line);
  EXPECT_EQ(line->points.size(), 2u);
  EXPECT_EQ(CreateCursorRoi("c", {4, 5})->points, (std::vector<SRoiPoint>{{4, 5}}));

  // "Outside" is stored as the plain range 300 to 310 with invert set. The limits go into the slot
  // of their value unit, here index 5 for Kelvin.
  const SRoiPtr outside = CreateIsothermRoiOutside("i", UnitTemperatureFactory, ETempType::Kelvin, 300, 310);
  EXPECT_EQ(outside->type, ERoiType::Isotherm);
  EXPECT_TRUE(outside->currentPoints.empty());
  EXPECT_TRUE(outside->invert);
  EXPECT_EQ(outside->isothermMin[5], 300);
  EXPECT_EQ(outside->isothermMax[5], 310);
  EXPECT_FALSE(outside->isothermValueStale[5]);
  const SRoiPtr below = CreateIsothermRoiBelow("b", UnitCounts, ETempType::Celsius, 900);
  EXPECT_FALSE(below->useMin);
  EXPECT_TRUE(below->useMax);
  EXPECT_EQ(below->isothermMax[1], 900);
}

// Each value unit has its own slot of limits. Setting one slot marks the others stale, so after
// the Kelvin and then the Celsius call only Celsius (index 4) is current.
TEST(Roi, IsothermSlots)
{
  SRoi roi;
  SetIsotherm(roi, UnitTemperatureFactory, ETempType::Kelvin, true, 280, true, 300, false);
  SetIsotherm(roi, UnitTemperatureFactory, ETempType::Celsius, true, 7, false, 25, true);
  for (int u = 0; u < kValueUnitCount; ++u)
    EXPECT_EQ(roi.isothermValueStale[std::size_t(u)], u != int(EValueUnit::TemperatureC)) << u;
  EXPECT_EQ(roi.isothermMax[4], 25.0); // stored even when it does not apply
  EXPECT_FALSE(roi.useMax);

  // Changing one limit leaves the rest as it was: the minimum stays 7, and the maximum becomes 30
  // but stays switched off.
  SetIsothermMax(roi, UnitTemperatureFactory, ETempType::Celsius, 30);
  EXPECT_EQ(roi.isothermMin[4], 7.0);
  EXPECT_EQ(roi.isothermMax[4], 30.0);
  EXPECT_TRUE(roi.useMin);
  EXPECT_FALSE(roi.useMax);
  EXPECT_TRUE(roi.invert);

  // Index 99 matches no slot, so nothing is spared and all become stale.
  MarkOtherUnitsStale(roi, 99);
  for (bool stale : roi.isothermValueStale)
    EXPECT_TRUE(stale);
}

TEST(Roi, ReshapingDrawsOnTheCurrentImage)
{
  SRoi roi;
  roi.currentWidth = 320;
  roi.currentHeight = 240;
  roi.imageWidth = 640;
  roi.imageHeight = 480;
  roi.ResizeMask(320, 240);
  // The shape is given in coordinates of the current image, so the reference size must change from
  // 640 x 480 to 320 x 240 along with the points.
  SetLineShape(roi, {1, 1}, {5, 1});
  EXPECT_EQ(roi.imageWidth, 320);
  EXPECT_EQ(roi.imageHeight, 240);
  EXPECT_EQ(roi.type, ERoiType::Line);
  EXPECT_EQ(roi.points, roi.currentPoints);
  // Right and bottom are exclusive: pixels 1 to 5 in row 1 give 6 and 2.
  EXPECT_EQ(roi.maskBounds, CRect(1, 1, 6, 2)); // rasterised again

  // Replacing the points keeps the type, so this stays a Line even with three points, whereas
  // SetEllipseShape changes the type.
  SetShapePoints(roi, {{1, 1}, {2, 3}, {4, 1}});
  EXPECT_EQ(roi.type, ERoiType::Line);
  EXPECT_EQ(roi.points.size(), 3u);
  SetEllipseShape(roi, {10, 10}, 2.0f);
  EXPECT_EQ(roi.type, ERoiType::Ellipse);
  EXPECT_EQ(roi.currentPoints[0], (SRoiPoint{8, 8}));
}

// ---------------------------------------------------------------------------

TEST(RoiFlat, Accessors)
{
  // A handle points to an SRoiPtr, so it can fail in two ways: be null itself, or point to an
  // empty SRoiPtr. Both are tried at the end.
  auto* handle = new SRoiPtr(CreateLineRoi("Line 1", {1, 2}, {3, 4}));
  (*handle)->stats.mean = 2.5;
  (*handle)->stats.minPos = CPoint(3, 4);
  (*handle)->stats.centerPos = SPointF{1.5f, 2.25f};
  (*handle)->stats.fovValid = true;
  EXPECT_EQ(RoiGetType(handle), int32_t(ERoiType::Line));
  EXPECT_EQ(RoiGetMean(handle), 2.5);
  EXPECT_TRUE(RoiHasLength(handle));
  int32_t x = -1, y = -1;
  RoiGetMinPos(handle, &x, &y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  double cx = 0, cy = 0;
  RoiGetCenterPos(handle, &cx, &cy);
  EXPECT_EQ(cx, 1.5);
  EXPECT_EQ(cy, 2.25);
  char* name = RoiGetName(handle);
  EXPECT_STREQ(name, "Line 1");
  // The name is handed out as a string the caller has to give back through FreeExportedString.
  FreeExportedString(name);

  // Emissivity is limited to 0 to 1, distance only from below: 1.5 comes back as 1.0 and as 1.5,
  // while -0.5 becomes 0 for both.
  const struct
  {
    double in, emissivity, distance;
  } limits[] = {{-0.5, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.4, 0.4, 0.4}, {1.5, 1.0, 1.5}};
  for (const auto& l : limits) {
    RoiSetEmissivity(handle, l.in);
    RoiSetDistance(handle, l.in);
    EXPECT_EQ(RoiGetEmissivity(handle), l.emissivity) << l.in;
    EXPECT_EQ(RoiGetDistance(handle), l.distance) << l.in;
  }
  RoiSetUseDistance(handle, true);
  EXPECT_TRUE(RoiGetUseDistance(handle));
  RoiHandleRelease(handle);

  // Null and empty handles answer their failure values.
  SRoiPtr empty;
  EXPECT_EQ(RoiGetType(nullptr), -1);
  EXPECT_EQ(RoiGetType(&empty), -1);
  EXPECT_EQ(RoiGetName(&empty), nullptr);
  EXPECT_FALSE(RoiWriteSvg(nullptr, "x.svg"));
  // There is no result to compare; the call only has to return without touching a record.
  RoiSetEmissivity(&empty, 0.5);
}

TEST(RoiFlat, ObjectParameters)
{
  uint8_t id[16] = {};
  const uint8_t expected[16] = {0xEC, 0x33, 0x60, 0x61, 0x49, 0xED, 0x5A, 0x48,
                                0xB1, 0xFE, 0x4F, 0x56, 0x3D, 0xC2, 0x0F, 0x52};
  // The call fills the caller's 16 bytes and returns that same pointer.
  EXPECT_EQ(ObjectParametersGetTypeId(id), id);
  EXPECT_EQ(std::memcmp(id, expected, 16), 0);

  SReduceObjectHandle* handle = ObjectParametersCreate();
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(ObjectParametersGetEmissivity(handle), 1.0f);
  EXPECT_EQ(ObjectParametersGetDistance(handle), 2.0f);
  EXPECT_EQ(ObjectParametersGetRelativeHumidity(handle), 0.3f);
  EXPECT_EQ(ObjectParametersGetAtmosphericTransmissionUsed(handle), 1.0f);
  EXPECT_EQ(ObjectParametersGetOverride(handle), 0);
  // Unlike RoiSetEmissivity, which would cut this to 1.0, the object parameters keep what they are
  // given.
  ObjectParametersSetEmissivity(handle, 1.7f); // not limited
  ObjectParametersSetExtOpticsTemp(handle, -4.0f);
  EXPECT_EQ(ObjectParametersGetEmissivity(handle), 1.7f);
  EXPECT_EQ(ObjectParametersGetExtOpticsTemp(handle), -4.0f);
  ObjectParametersRelease(handle);
  ObjectParametersRelease(nullptr);
  // A null handle reads as 0, which differs from the default emissivity of 1.
  EXPECT_EQ(ObjectParametersGetEmissivity(nullptr), 0.0f);
}

} // namespace
} // namespace qor::reduce
