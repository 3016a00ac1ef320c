#pragma once

// The instantaneous field of view of one detector pixel, horizontally and
// vertically, in microradians, by the five methods of the user calibration's
// field-of-view calculator. One function for every caller: each calculator
// model maps its own method and unit enumerations onto these.
//
// Degrees are converted with the divisor 57.2958 throughout. The result is
// given only when the method's inputs are finite and non-zero and the result
// is finite and positive; otherwise there is none, and a caller keeps what it
// had (a result it shows as computed must be one computed now).

#include <cstdint>
#include <optional>

namespace qor::ir {

enum class EFovMethod
{
  FromFov,          // the lens's horizontal field of view over the detector width
  FromFocalLength,  // pixel pitch over focal length
  EnterManually,    // the values given, in their unit
  MeasureFromRoi,   // a line ROI over an object of known length at a known distance
  AutoFromCamera,   // the camera's own values, taken as they are
};

enum class EFovAngleUnit
{
  Radians,
  Degrees,
  Milliradians,
  Microradians,
};

enum class EFovLengthUnit
{
  Meters,
  Centimeters,
  Feet,
  Inches,
};

struct SFovInputs
{
  EFovMethod method = EFovMethod::EnterManually;
  // FromFov: unit Radians or Degrees.
  EFovAngleUnit horizontalFovUnit = EFovAngleUnit::Radians;
  uint32_t fpaWidthInPixels = 1;
  double horizontalFov = 75.0;
  // FromFocalLength.
  double pixelPitchInMicrons = 1.0;
  double focalLengthInMillimeters = 28.0;
  // EnterManually: unit Milliradians, Microradians or Degrees.
  EFovAngleUnit manualFovUnit = EFovAngleUnit::Milliradians;
  double manualIhFov = 1.0;
  double manualIvFov = 1.0;
  // MeasureFromRoi: the line ROI's bounding rectangle in pixels, counted
  // inclusively (see LineRoiExtent); absent when no ROI is tracked.
  std::optional<double> roiBoundsWidth;
  std::optional<double> roiBoundsHeight;
  EFovLengthUnit distanceUnit = EFovLengthUnit::Meters;
  EFovLengthUnit lineRoiLengthUnit = EFovLengthUnit::Meters;
  double measuredDistance = 1.0;
  double measuredLineRoiLength = 1.0;
  // AutoFromCamera: the camera's values in microradians; absent without them.
  std::optional<double> autoIhFov;
  std::optional<double> autoIvFov;
};

struct SFovResult
{
  double ihFov = 0.0; // microradians
  double ivFov = 0.0;
};

std::optional<SFovResult> CalculatePixelFov(const SFovInputs& inputs);

// The inclusive pixel extent of the bounding rectangle of two end pixels: a
// line from column 0 to column 100 on one row is 101 by 1.
struct SPixelExtent
{
  double width = 0.0;
  double height = 0.0;
};
SPixelExtent LineRoiExtent(int64_t x0, int64_t y0, int64_t x1, int64_t y1);

} // namespace qor::ir
