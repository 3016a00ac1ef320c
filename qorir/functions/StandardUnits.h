#pragma once

// The standard units of measurement functions, temporal plots and the
// per-unit precision settings: one fixed row per code 0 to 58 with the unit's
// key, display name, ASCII symbol, display symbol (UTF-8) and default number
// format ("%d" integer, "%0.2f" fixed point with two decimals, "%0.2:1e"
// scientific with two decimals). Code 58, Error, is no unit: it marks a
// function without a unit override and is what a failed key lookup gives.
//
// The table is immutable and may be read from any thread.

#include "core/convert/Unit.h"
#include "core/pixels/TempConvert.h"

#include <QMetaType>
#include <QObject>
#include <QString>

#include <cstdint>

namespace qor::ir {

// Holds only the enumeration, so that the views can name codes by key.
class Enums
{
  Q_GADGET

public:
  enum class StandardUnit : int32_t
  {
    None = 0,
    GenericInteger = 1,
    GenericFixed = 2,
    GenericScientific = 3,
    Counts = 4,
    Volts = 5,
    Amperes = 6,
    Watts = 7,
    Fahrenheit = 8,
    Celsius = 9,
    Rankine = 10,
    Kelvin = 11,
    Kilometers = 12,
    Meters = 13,
    Centimeters = 14,
    Millimeters = 15,
    Micrometers = 16,
    Nanometers = 17,
    SquareMeters = 18,
    SquareCentimeters = 19,
    Year = 20,
    Day = 21,
    Hours = 22,
    Minutes = 23,
    Seconds = 24,
    Milliseconds = 25,
    Microseconds = 26,
    Nanoseconds = 27,
    Steradians = 28,
    InBandRadiantIntensity = 29,
    InBandIrradiance = 30,
    InBandRadiance = 31,
    Radiance = 31,
    RadianceIntensityWavelength = 32,
    IrradianceWavelength = 33,
    RadianceWavelength = 34,
    StationRadiance = 35,
    SpectralRadianceIntensity = 36,
    SpectralIrradiance = 37,
    SpectralRadiance = 38,
    ImagePixels = 39,
    UserDefined = 40,
    Percent = 41,
    Gigahertz = 42,
    Megahertz = 43,
    Kilohertz = 44,
    Hertz = 45,
    Radians = 46,
    Microradians = 47,
    DegreesAngle = 48,
    Bytes = 49,
    MonthDayYear = 50,
    MetersPerSecond = 51,
    KilopoundsForce = 52,
    Millibars = 53,
    FramesPerSecond = 54,
    GramsPerCubicMeter = 55,
    PartsPerMillion = 56,
    ObjectSignal = 57,
    Error = 58,
  };
  Q_ENUM(StandardUnit)
};

using StandardUnit = Enums::StandardUnit;

inline constexpr int kStandardUnitCount = 59;

// One row of the table. Texts are UTF-8; the display name is the source text
// of its translation in the context "Utils".
struct StandardUnitInfo
{
  int64_t code;
  const char* key;
  const char* displayName;
  const char* asciiSymbol;
  const char* symbol;
  const char* numberFormat;
};

// The row of the code; the Error row for a code outside 0 to 58.
const StandardUnitInfo& standardUnitInfo(int64_t code);
inline const StandardUnitInfo& standardUnitInfo(StandardUnit unit)
{
  return standardUnitInfo(static_cast<int64_t>(unit));
}

// A unit code from anywhere (a file, the views) as a unit: codes outside
// 0 to 58 give Error.
StandardUnit standardUnitFromCode(int64_t code);

// The first unit, in code order, whose ASCII symbol equals the text exactly
// (letter case counts); None when there is none. An empty text is None too.
StandardUnit unitFromSymbolText(const QString& text);
// The unit whose key equals the text exactly; Error when there is none.
StandardUnit unitFromKey(const QString& text);
// The ASCII symbol of the unit ("" outside the table).
QString unitSymbolText(StandardUnit unit);

// None, ImagePixels, UserDefined and Percent are neutral: combined with one
// other unit they give way to it. Equal units give that unit; anything else
// (two different units that both are or both are not neutral) gives None.
StandardUnit combineUnits(StandardUnit a, StandardUnit b);

// The standard unit of a document's values: counts and the colour channels
// give Counts, the radiances InBandRadiance, the temperatures the unit of the
// scale (Celsius where the scale is none of the four), object signal
// ObjectSignal, anything else None.
StandardUnit toStandardUnit(EUnit unit, ETempType tempType);

} // namespace qor::ir
