/*
 * Works out the field of view of one pixel in microradians from a single set of inputs, keeping no
 * state between calls. CalculatePixelFov passes the inputs to Compute, which picks a formula by
 * the method and reads just the fields that formula needs, while the helpers bring units to a
 * common scale. Compute checks the inputs and CalculatePixelFov the result, so a formula may yield
 * zero or infinity and have it turned away there.
 */
#include "qorir/calhelpers/FovCalculation.h"

#include <cmath>

namespace qor::ir {

namespace {

constexpr double kDegreesPerRadian = 57.2958;

// A negative value passes here; CalculatePixelFov turns away a negative result.
bool Usable(double value)
{
  return std::isfinite(value) && value != 0.0;
}

std::optional<double> MetersPer(EFovLengthUnit unit)
{
  switch (unit) {
  case EFovLengthUnit::Meters:
    return 1.0;
  case EFovLengthUnit::Centimeters:
    return 0.01;
  case EFovLengthUnit::Feet:
    return 0.3048;
  case EFovLengthUnit::Inches:
    return 0.0254;
  }
  return std::nullopt;
}

// The squared micrometre-per-unit factors of the measured length: 3.28 feet
// and 39.36 inches to the metre, as the calibration files have always used
// (the distance takes the exact foot and inch).
double SquaredLengthFactor(EFovLengthUnit unit)
{
  switch (unit) {
  case EFovLengthUnit::Centimeters:
    return 1e-8;
  case EFovLengthUnit::Feet:
    return 1.07584e-11;
  case EFovLengthUnit::Inches:
    return 1.5492096e-9;
  case EFovLengthUnit::Meters:
  default:
    return 1e-12;
  }
}

// Zero is not refused here but by the check on the result. One degree gives 1 / 57.2958 * 1000000,
// about 17453.3.
std::optional<double> ManualToMicroradians(double value, EFovAngleUnit unit)
{
  switch (unit) {
  case EFovAngleUnit::Milliradians:
    return value * 1000.0;
  case EFovAngleUnit::Microradians:
    return value;
  case EFovAngleUnit::Degrees:
    return value / kDegreesPerRadian * 1000000.0;
  default:
    return std::nullopt;
  }
}

std::optional<SFovResult> Compute(const SFovInputs& in)
{
  switch (in.method) {
  case EFovMethod::FromFov: {
    if (!Usable(in.horizontalFov) || in.fpaWidthInPixels == 0)
      return std::nullopt;
    double angle = in.horizontalFov;
    if (in.horizontalFovUnit == EFovAngleUnit::Degrees)
      angle /= kDegreesPerRadian;
    else if (in.horizontalFovUnit != EFovAngleUnit::Radians)
      return std::nullopt;
    // The angle is shared evenly among the pixels: 25 degrees over 640 pixels is 0.43633 / 640
    // radians, about 681.8 microradians.
    const double ifov = angle / static_cast<double>(in.fpaWidthInPixels) * 1000000.0;
    return SFovResult{ifov, ifov};
  }
  case EFovMethod::FromFocalLength: {
    if (!Usable(in.pixelPitchInMicrons) || !Usable(in.focalLengthInMillimeters))
      return std::nullopt;
    // Microns over millimetres are thousandths of a radian, hence the factor 1000: 14 microns over
    // 28 mm gives 500.
    const double ifov = in.pixelPitchInMicrons / in.focalLengthInMillimeters * 1000.0;
    return SFovResult{ifov, ifov};
  }
  case EFovMethod::EnterManually: {
    const std::optional<double> h = ManualToMicroradians(in.manualIhFov, in.manualFovUnit);
    const std::optional<double> v = ManualToMicroradians(in.manualIvFov, in.manualFovUnit);
    if (!h || !v)
      return std::nullopt;
    return SFovResult{*h, *v};
  }
  case EFovMethod::MeasureFromRoi: {
    const std::optional<double> metersPer = MetersPer(in.distanceUnit);
    if (!metersPer || !Usable(in.measuredDistance) || !Usable(in.measuredLineRoiLength) ||
        !in.roiBoundsWidth.has_value() || !in.roiBoundsHeight.has_value())
      return std::nullopt;
    const double d = in.measuredDistance * *metersPer;
    const double l = in.measuredLineRoiLength;
    const double w = *in.roiBoundsWidth;
    const double h = *in.roiBoundsHeight;
    const double k = SquaredLengthFactor(in.lineRoiLengthUnit);
    // This is the length over the distance times the ROI's diagonal; k also carries the step to
    // microradians. A length of 1 m at 10 m, seen over 101 by 1 pixels, gives 1000000 / (10 *
    // 101.005), about 990.05.
    const double ifov = std::sqrt(l * l / (w * w * k * d * d + h * h * k * d * d));
    return SFovResult{ifov, ifov};
  }
  case EFovMethod::AutoFromCamera:
    if (!in.autoIhFov.has_value() || !in.autoIvFov.has_value())
      return std::nullopt;
    return SFovResult{*in.autoIhFov, *in.autoIvFov};
  }
  return std::nullopt;
}

} // namespace

std::optional<SFovResult> CalculatePixelFov(const SFovInputs& inputs)
{
  const std::optional<SFovResult> result = Compute(inputs);
  // The finite test is needed beside the sign test, because a NaN compares false with 0 and would
  // get through.
  if (!result || !std::isfinite(result->ihFov) || !std::isfinite(result->ivFov) || result->ihFov <= 0.0 ||
      result->ivFov <= 0.0)
    return std::nullopt;
  return result;
}

// Subtracting the smaller from the larger lets the end points come in either order: columns 100 to
// 0 give 101, as 0 to 100 do.
SPixelExtent LineRoiExtent(int64_t x0, int64_t y0, int64_t x1, int64_t y1)
{
  // Both end pixels count.
  return {static_cast<double>(x1 > x0 ? x1 - x0 : x0 - x1) + 1.0,
          static_cast<double>(y1 > y0 ? y1 - y0 : y0 - y1) + 1.0};
}

} // namespace qor::ir
