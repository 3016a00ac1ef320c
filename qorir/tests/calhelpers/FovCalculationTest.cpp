// The pixel field of view by each method and unit against the same formula in
// long double, within a relative 1e-12; the documented figures; and the
// inputs that give no result.

#include "qorir/calhelpers/FovCalculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qor::ir {
namespace {

constexpr double kTolerance = 1e-12; // relative

// The bound scales with the expected value, so an expected zero would demand an exact match. A NaN
// result fails, because every ordered comparison with NaN is false.
void ExpectNear(double actual, long double expected)
{
  EXPECT_LE(std::fabs(static_cast<long double>(actual) - expected), kTolerance * std::fabs(expected))
      << actual << " vs " << static_cast<double>(expected);
}

// Inputs for the measured method, with the bounds in pixels and the length and distance each in
// their own unit.
SFovInputs Roi(double width, double height, double length, EFovLengthUnit lengthUnit, double distance,
               EFovLengthUnit distanceUnit)
{
  SFovInputs in;
  in.method = EFovMethod::MeasureFromRoi;
  in.roiBoundsWidth = width;
  in.roiBoundsHeight = height;
  in.measuredLineRoiLength = length;
  in.lineRoiLengthUnit = lengthUnit;
  in.measuredDistance = distance;
  in.distanceUnit = distanceUnit;
  return in;
}

TEST(FovCalculation, MethodsAndUnitsAgainstTheReference)
{
  // Degrees per radian rounded to four decimals, not 180/pi. The two differ by about 3.6e-7
  // relative, far more than the tolerance, so code that used the exact value would fail here.
  const long double degree = 57.2958L;
  // From the lens's field of view.
  for (const auto& [unit, fov, width] : {std::tuple{EFovAngleUnit::Degrees, 24.0, 640u},
                                         std::tuple{EFovAngleUnit::Radians, 0.4, 320u},
                                         std::tuple{EFovAngleUnit::Degrees, 360.0, 1u}}) {
    SFovInputs in;
    in.method = EFovMethod::FromFov;
    in.horizontalFovUnit = unit;
    in.horizontalFov = fov;
    in.fpaWidthInPixels = width;
    const auto result = CalculatePixelFov(in);
    ASSERT_TRUE(result.has_value());
    const long double angle = unit == EFovAngleUnit::Degrees ? fov / degree : fov;
    // The angle in radians is shared evenly over the pixels and scaled to microradians: 0.4 rad
    // over 320 pixels gives 1250.
    ExpectNear(result->ihFov, angle / width * 1e6L);
    // This method has only a horizontal angle to go by, so both axes get the same value, bit for
    // bit.
    EXPECT_EQ(result->ihFov, result->ivFov);
  }
  {
    SFovInputs in;
    in.method = EFovMethod::FromFov;
    in.horizontalFovUnit = EFovAngleUnit::Degrees;
    in.horizontalFov = 24.0;
    in.fpaWidthInPixels = 640;
    // A literal figure, so this check does not depend on the formula the loop above repeats.
    ExpectNear(CalculatePixelFov(in)->ihFov, 654.4982354727572L);
  }
  // From the focal length.
  {
    SFovInputs in;
    in.method = EFovMethod::FromFocalLength;
    in.pixelPitchInMicrons = 17.0;
    in.focalLengthInMillimeters = 25.0;
    // Pitch over focal length: 17 µm / 25 mm is 0.00068 rad, or 680 microradians.
    ExpectNear(CalculatePixelFov(in)->ihFov, 680.0L);
  }
  // Entered by hand, per unit.
  for (const auto& [unit, h, v, expectedH, expectedV] :
       {std::tuple{EFovAngleUnit::Degrees, 0.039, 0.039, 680.6781648916675L, 680.6781648916675L},
        std::tuple{EFovAngleUnit::Milliradians, 0.68, 0.5, 680.0L, 500.0L},
        std::tuple{EFovAngleUnit::Microradians, 12.5, 700.0, 12.5L, 700.0L}}) {
    // Each axis is converted on its own; the unequal pairs, such as 0.68 and 0.5 mrad, would
    // expose a swap or one axis copied to the other.
    SFovInputs in;
    in.method = EFovMethod::EnterManually;
    in.manualFovUnit = unit;
    in.manualIhFov = h;
    in.manualIvFov = v;
    const auto result = CalculatePixelFov(in);
    ASSERT_TRUE(result.has_value());
    ExpectNear(result->ihFov, expectedH);
    ExpectNear(result->ivFov, expectedV);
  }
  // Measured over a line ROI; its bounds count both end pixels.
  const SPixelExtent line = LineRoiExtent(100, 7, 0, 7);
  // The ends are given from right to left, so the extent must not depend on their order: 100 - 0 +
  // 1 is 101 columns, and a level line is still one row high.
  EXPECT_EQ(line.width, 101.0);
  EXPECT_EQ(line.height, 1.0);
  struct SRoiCase
  {
    double w, h, length;
    EFovLengthUnit lengthUnit;
    double distance;
    EFovLengthUnit distanceUnit;
    // k is the square of the length units per metre, times 1e-12 to give microradians: 3.28 feet
    // squared is 10.7584, hence 1.07584e-11. metres converts the distance. A foot counts as 1/3.28
    // m in the length but as 0.3048 m in the distance, so the two factors can't stand in for each
    // other.
    long double k, metres;
  };
  const SRoiCase roiCases[] = {
      {101, 1, 1.0, EFovLengthUnit::Meters, 10.0, EFovLengthUnit::Meters, 1e-12L, 1.0L},
      {100, 1, 3.28, EFovLengthUnit::Feet, 10.0, EFovLengthUnit::Meters, 1.07584e-11L, 1.0L},
      {40, 30, 50.0, EFovLengthUnit::Centimeters, 300.0, EFovLengthUnit::Inches, 1e-8L, 0.0254L},
      {12, 5, 20.0, EFovLengthUnit::Inches, 30.0, EFovLengthUnit::Feet, 1.5492096e-9L, 0.3048L},
      {7, 9, 2.0, EFovLengthUnit::Meters, 500.0, EFovLengthUnit::Centimeters, 1e-12L, 0.01L},
  };
  for (const SRoiCase& c : roiCases) {
    const auto result = CalculatePixelFov(Roi(c.w, c.h, c.length, c.lengthUnit, c.distance, c.distanceUnit));
    ASSERT_TRUE(result.has_value());
    const long double d = c.distance * c.metres;
    const long double l = c.length;
    // Length per pixel along the diagonal of the bounds, divided by the distance. In the third
    // case the 40 by 30 bounds have a diagonal of 50 pixels, so 50 cm is 1 cm per pixel; at 300
    // inches, or 7.62 m, that is about 1312.3 microradians.
    ExpectNear(result->ihFov, std::sqrt(l * l / (c.w * c.w * c.k * d * d + c.h * c.h * c.k * d * d)));
    EXPECT_EQ(result->ihFov, result->ivFov);
  }
  // The documented figures.
  EXPECT_NEAR(CalculatePixelFov(Roi(101, 1, 1, EFovLengthUnit::Meters, 10, EFovLengthUnit::Meters))->ihFov, 990.0505,
              1e-4);
  // These figures carry four decimals, so the tolerance is absolute instead of the relative one
  // used above. Here 3.28 feet is 1 m over a diagonal of 100.005 pixels at 10 m.
  EXPECT_NEAR(CalculatePixelFov(Roi(100, 1, 3.28, EFovLengthUnit::Feet, 10, EFovLengthUnit::Meters))->ihFov, 999.9500,
              1e-4);
  // From the camera, as given.
  SFovInputs automatic;
  automatic.method = EFovMethod::AutoFromCamera;
  automatic.autoIhFov = 650.5;
  automatic.autoIvFov = 651.25;
  // The two camera values differ, so returning the horizontal one for both axes would fail.
  EXPECT_EQ(CalculatePixelFov(automatic)->ivFov, 651.25);
}

TEST(FovCalculation, UnusableInputsGiveNoResult)
{
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  SFovInputs fromFov;
  fromFov.method = EFovMethod::FromFov;
  // A width of zero would divide by zero.
  fromFov.fpaWidthInPixels = 0;
  EXPECT_FALSE(CalculatePixelFov(fromFov));
  fromFov.fpaWidthInPixels = 640;
  // NaN is neither above nor below zero, so a test that only rejects values at or below zero would
  // let it through.
  fromFov.horizontalFov = nan;
  EXPECT_FALSE(CalculatePixelFov(fromFov));
  fromFov.horizontalFov = -24.0; // negative result
  EXPECT_FALSE(CalculatePixelFov(fromFov));
  fromFov.horizontalFov = 24.0;
  fromFov.horizontalFovUnit = EFovAngleUnit::Microradians; // not a unit of this input
  EXPECT_FALSE(CalculatePixelFov(fromFov));

  SFovInputs focal;
  focal.method = EFovMethod::FromFocalLength;
  focal.focalLengthInMillimeters = 0.0;
  EXPECT_FALSE(CalculatePixelFov(focal));
  // Above zero and finite, so checking the input alone would accept it; the quotient has to be
  // checked as well.
  focal.focalLengthInMillimeters = 1e-320; // finite inputs, infinite result
  EXPECT_FALSE(CalculatePixelFov(focal));

  // The method is not set here, so these checks run with the default one of SFovInputs.
  SFovInputs manual;
  manual.manualIhFov = inf;
  EXPECT_FALSE(CalculatePixelFov(manual));
  manual.manualIhFov = 0.0;
  EXPECT_FALSE(CalculatePixelFov(manual));
  manual.manualIhFov = 1.0;
  // Radians are accepted for the lens's field of view above, but not for a value entered by hand.
  manual.manualFovUnit = EFovAngleUnit::Radians;
  EXPECT_FALSE(CalculatePixelFov(manual));

  SFovInputs noRoi = Roi(1, 1, 1, EFovLengthUnit::Meters, 1, EFovLengthUnit::Meters);
  // Bounds that are absent, as opposed to zero; the other inputs would give a result.
  noRoi.roiBoundsWidth.reset();
  EXPECT_FALSE(CalculatePixelFov(noRoi));
  // Bounds of zero by zero have no diagonal to divide by, and a zero distance on the next line
  // fails for the same reason.
  EXPECT_FALSE(CalculatePixelFov(Roi(0, 0, 1, EFovLengthUnit::Meters, 1, EFovLengthUnit::Meters)));
  EXPECT_FALSE(CalculatePixelFov(Roi(10, 1, 1, EFovLengthUnit::Meters, 0, EFovLengthUnit::Meters)));
  EXPECT_FALSE(CalculatePixelFov(Roi(10, 1, nan, EFovLengthUnit::Meters, 1, EFovLengthUnit::Meters)));
  // A value outside the enumeration must give no result instead of being taken for one of the
  // known units.
  EXPECT_FALSE(
      CalculatePixelFov(Roi(10, 1, 1, EFovLengthUnit::Meters, 1, static_cast<EFovLengthUnit>(9))));

  SFovInputs automatic;
  automatic.method = EFovMethod::AutoFromCamera;
  // Nothing has come from the camera yet, so there is nothing to pass on.
  EXPECT_FALSE(CalculatePixelFov(automatic));
  // One unusable axis spoils the whole result, even though the other has a usable 600.
  automatic.autoIhFov = 0.0;
  automatic.autoIvFov = 600.0;
  EXPECT_FALSE(CalculatePixelFov(automatic));
  SFovInputs unknown;
  unknown.method = static_cast<EFovMethod>(7);
  EXPECT_FALSE(CalculatePixelFov(unknown));
}

} // namespace
} // namespace qor::ir
