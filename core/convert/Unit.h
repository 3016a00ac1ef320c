#pragma once

// Units of frame values, the changes of temperature scale and the in-band
// radiance of Planck's law that the converters share.

#include "core/pixels/TempConvert.h"

#include <cstdint>
#include <string_view>

namespace qor {

// What the values of a frame mean. Only the two temperature units carry a
// meaningful temperature scale (ETempType); for every other unit the scale
// is ignored. Stored and parsed as its name (GetUnitName).
enum EUnit : int32_t
{
  UnitCounts = 0,
  UnitRadianceUser = 1,
  UnitTemperatureUser = 2,
  UnitObjectSignal = 3,
  UnitRadianceFactory = 4,
  UnitTemperatureFactory = 5,
  UnitRgb24 = 6,
  UnitRgb48 = 7,
  UnitRedChannel = 8,
  UnitGreenChannel = 9,
  UnitBlueChannel = 10,
  UnitRgbAverage = 11,
  UnitNone = 12,
};

// "Counts", "Radiance (User)", ... "RGB Average", the whole text compared
// without regard to ASCII case; UnitNone for any other text.
EUnit ParseUnit(std::string_view text);
// The same for a zero-terminated text; UnitNone for a null pointer.
EUnit ParseUnit(const char* text);
// The text of ParseUnit; "Error" for a value outside 0..11.
const char* GetUnitName(int32_t unit);

// The units of a factory calibration: "Object Signal", "Radiance (Factory)"
// and "Temperature (Factory)".
bool IsFactoryUnit(EUnit unit);
// Whether a recording of this source unit shows user-calibrated radiance and
// temperature before their factory counterparts when a display unit is
// chosen: true for exactly "Radiance (User)" and "Temperature (Factory)".
bool PrefersUserUnits(EUnit unit);

double CelsiusToKelvin(double celsius);
// Single temperatures, computed in double and rounded to float once, with
// the formulas of core/pixels/TempConvert.h.
float CelsiusToFahrenheit(float celsius);
float CelsiusToRankine(float celsius);
float FahrenheitToCelsius(float fahrenheit);
float FahrenheitToRankine(float fahrenheit);
float RankineToCelsius(float rankine);
float RankineToFahrenheit(float rankine);

// The in-band radiance of a surface at temperatureC (degrees Celsius)
// between two wavelengths (micrometres), every sample of Planck's law
// multiplied by scale (an emissivity, or 1): with h = 0.01 um and T in
// kelvin, the band's ends are truncated to whole steps (toward zero, as
// 32-bit integers of steps), the n + 1 samples
// L(l) = scale x 11910.7 / ((exp(14388.4 / (l T)) - 1) l^5) from the start
// in steps of h are summed by the trapezoid rule. A band of no whole step,
// an end before the start, or one of more steps than an int32 holds gives 0.
double IntegrateBandRadiance(double temperatureC, double startMicrons, double endMicrons, double scale);

} // namespace qor

namespace qor::reduce {

// Changes count temperatures in place from one scale to another: each value
// widened to double, the pair's formula, stored back. Equal scales, or a
// scale outside 0..3 on either side, leave the values as they are, bit for
// bit.
void ConvertTemperatureValues(float* values, uint32_t count, ETempType from, ETempType to);
void ConvertTemperatureValues(double* values, uint32_t count, ETempType from, ETempType to);
// One value, as the array form converts it.
float ConvertTemperatureValue(float value, ETempType from, ETempType to);

} // namespace qor::reduce
