/*
 * Maps units to their names and back, converts single temperatures between scales and integrates
 * Planck's law over a wavelength band. The float helpers pass through ScaleOne, which shares its
 * array conversion with the frame code, so single values and buffers follow the same formulas.
 */
#include "core/convert/Unit.h"

#include "core/base/StringUtils.h"
#include "core/pixels/FloatToInt.h"

#include <array>
#include <cmath>

namespace qor {

namespace {

// Indexed by the EUnit value: ParseUnit casts the index found to a unit and GetUnitName does the
// reverse, so the order must match the enum.
constexpr std::array<const char*, 12> kUnitNames = {"Counts",        "Radiance (User)",    "Temperature (User)",
                                                    "Object Signal", "Radiance (Factory)", "Temperature (Factory)",
                                                    "RGB (24-bit)",  "RGB (48-bit)",       "Red Channel",
                                                    "Green Channel", "Blue Channel",       "RGB Average"};

// Planck's radiation constants for wavelengths in micrometres.
constexpr double kFirstRadiationConstant = 11910.7;
constexpr double kSecondRadiationConstant = 14388.4;
constexpr double kBandStep = 0.01; // micrometres

// Works in double, so that the float helpers round only once, on return.
double ScaleOne(double value, ETempType from, ETempType to)
{
  reduce::ConvertTemperatureValues(&value, 1, from, to);
  return value;
}

double Planck(double microns, double kelvin, double scale)
{
  return kFirstRadiationConstant /
         ((std::exp(kSecondRadiationConstant / (microns * kelvin)) - 1.0) * std::pow(microns, 5.0)) * scale;
}

} // namespace

EUnit ParseUnit(std::string_view text)
{
  for (std::size_t i = 0; i < kUnitNames.size(); ++i)
    if (EqualsNoCase(text, kUnitNames[i]))
      return static_cast<EUnit>(i);
  return UnitNone;
}

EUnit ParseUnit(const char* text)
{
  return text != nullptr ? ParseUnit(std::string_view(text)) : UnitNone;
}

const char* GetUnitName(int32_t unit)
{
  // The test for negative values has to come before the cast, which would turn -1 into a huge
  // index.
  return unit >= 0 && unit < static_cast<int32_t>(kUnitNames.size()) ? kUnitNames[static_cast<std::size_t>(unit)]
                                                                     : "Error";
}

bool IsFactoryUnit(EUnit unit)
{
  return unit == UnitObjectSignal || unit == UnitRadianceFactory || unit == UnitTemperatureFactory;
}

bool PrefersUserUnits(EUnit unit)
{
  return unit == UnitRadianceUser || unit == UnitTemperatureFactory;
}

double CelsiusToKelvin(double celsius)
{
  return celsius + 273.15;
}

float CelsiusToFahrenheit(float celsius)
{
  return static_cast<float>(ScaleOne(celsius, ETempType::Celsius, ETempType::Fahrenheit));
}

float CelsiusToRankine(float celsius)
{
  return static_cast<float>(ScaleOne(celsius, ETempType::Celsius, ETempType::Rankine));
}

float FahrenheitToCelsius(float fahrenheit)
{
  return static_cast<float>(ScaleOne(fahrenheit, ETempType::Fahrenheit, ETempType::Celsius));
}

float FahrenheitToRankine(float fahrenheit)
{
  return static_cast<float>(ScaleOne(fahrenheit, ETempType::Fahrenheit, ETempType::Rankine));
}

float RankineToCelsius(float rankine)
{
  return static_cast<float>(ScaleOne(rankine, ETempType::Rankine, ETempType::Celsius));
}

float RankineToFahrenheit(float rankine)
{
  return static_cast<float>(ScaleOne(rankine, ETempType::Rankine, ETempType::Fahrenheit));
}

double IntegrateBandRadiance(double temperatureC, double startMicrons, double endMicrons, double scale)
{
  const double kelvin = CelsiusToKelvin(temperatureC);
  // Both ends snap down to the 0.01 grid: 3.004 to 5.006 becomes steps 300 to 500, which is 200
  // trapezoids over 201 samples.
  const double first = TruncI32(startMicrons / kBandStep) * kBandStep;
  const double last = TruncI32(endMicrons / kBandStep) * kBandStep;
  const int32_t steps = TruncI32(std::ceil((last - first) / kBandStep));
  // Catches ends that fall in the same step, such as 3.001 and 3.009, and a band whose end lies
  // before its start.
  if (steps <= 0)
    return 0.0;
  double sum = 0.0;
  double previous = Planck(first, kelvin, scale);
  for (int32_t i = 1; i <= steps; ++i) {
    // The wavelength is computed from the index instead of being added up, so rounding errors do
    // not accumulate. Each sample is kept as the left side of the next trapezoid and so is
    // evaluated once.
    const double sample = Planck(i * kBandStep + first, kelvin, scale);
    sum += ((previous + sample) * 0.5) * kBandStep;
    previous = sample;
  }
  return sum;
}

} // namespace qor

namespace qor::reduce {

void ConvertTemperatureValues(float* values, uint32_t count, ETempType from, ETempType to)
{
  ConvertTemperature(values, count, from, to);
}

void ConvertTemperatureValues(double* values, uint32_t count, ETempType from, ETempType to)
{
  ConvertTemperature(values, count, from, to);
}

float ConvertTemperatureValue(float value, ETempType from, ETempType to)
{
  ConvertTemperatureValues(&value, 1, from, to);
  return value;
}

} // namespace qor::reduce
