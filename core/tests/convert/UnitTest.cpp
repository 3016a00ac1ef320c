/*
 * Checks the unit names and unit properties, the temperature scale changes for single values and
 * arrays, and the integral of Planck's law over a wavelength band. Scale changes are compared bit
 * by bit with a formula in double precision that is rounded to float once. The band integral is
 * compared with a separate, finer integration in long double to which the expected error of the
 * tested rule is added, so the two should agree closely.
 */
#include "core/convert/Unit.h"

#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace qor;

TEST(Unit, NamesParseWholeAndWithoutCase)
{
  // Codes 0 to 11 have names, and each name has to parse back to its own code.
  for (int32_t code = 0; code < 12; ++code)
    EXPECT_EQ(ParseUnit(GetUnitName(code)), code);
  // The refused texts differ from real names by a missing space, a trailing space or by being
  // empty, so neither trimming nor prefix matching is allowed.
  const struct
  {
    const char* text;
    EUnit unit;
  } cases[] = {
      {"object signal", UnitObjectSignal},
      {"TEMPERATURE (FACTORY)", UnitTemperatureFactory},
      {"RGB (24-Bit)", UnitRgb24},
      {"Temperature(Factory)", UnitNone},
      {"Counts ", UnitNone},
      {"", UnitNone},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseUnit(c.text), c.unit) << c.text;
  EXPECT_EQ(ParseUnit(static_cast<const char*>(nullptr)), UnitNone);
  EXPECT_EQ(ParseUnit(std::string("Red Channel")), UnitRedChannel);
  for (int32_t code : {12, 13, -1, std::numeric_limits<int32_t>::min()})
    EXPECT_STREQ(GetUnitName(code), "Error") << code;
}

TEST(Unit, FactoryUnitsAndUserPreference)
{
  // Runs to 12, one past the last named code, to show that an unknown code has neither property.
  for (int32_t code = 0; code <= 12; ++code) {
    const EUnit unit = static_cast<EUnit>(code);
    EXPECT_EQ(IsFactoryUnit(unit), code >= 3 && code <= 5) << code;
    // "Temperature (User)" itself does not prefer the user units.
    EXPECT_EQ(PrefersUserUnits(unit), code == 1 || code == 5) << code;
  }
}

// The formulas in double precision, rounded to float once.
float Expected(float x, ETempType from, ETempType to)
{
  return float(test::TemperatureFormula(from, to, x));
}

TEST(Unit, TemperatureScalesConvertInPlace)
{
  EXPECT_EQ(reduce::ConvertTemperatureValue(0.0f, ETempType::Celsius, ETempType::Fahrenheit), 32.0f);
  EXPECT_EQ(reduce::ConvertTemperatureValue(100.0f, ETempType::Fahrenheit, ETempType::Kelvin),
            float((100.0 + 459.67) / 1.8));
  EXPECT_NEAR(reduce::ConvertTemperatureValue(100.0f, ETempType::Fahrenheit, ETempType::Kelvin), 310.928f, 1e-3f);

  // Nineteen values (two steps of eight and a remainder) of every pair, each
  // as converted alone; equal scales and scale 4 leave the bits as they are.
  std::vector<float> input;
  // The values run from -300.5 to 370, so both signs pass through the formulas.
  for (int i = 0; i < 19; ++i)
    input.push_back(float(i * 37.25 - 300.5));
  // The NaN and the negative zero sit inside the first step of eight, next to ordinary values that
  // they must not disturb.
  input[5] = std::numeric_limits<float>::quiet_NaN();
  input[6] = -0.0f;
  for (int from = 0; from <= 4; ++from) {
    for (int to = 0; to <= 4; ++to) {
      SCOPED_TRACE(testing::Message() << from << " -> " << to);
      std::vector<float> values = input;
      reduce::ConvertTemperatureValues(values.data(), uint32_t(values.size()), ETempType(from), ETempType(to));
      std::vector<double> wide(input.begin(), input.end());
      reduce::ConvertTemperatureValues(wide.data(), uint32_t(wide.size()), ETempType(from), ETempType(to));
      for (size_t i = 0; i < input.size(); ++i) {
        // Scale 4 is handled here, before the reference formula is asked, because the expected
        // result is then the input itself.
        const float expected = (from == 4 || to == 4) ? input[i] : Expected(input[i], ETempType(from), ETempType(to));
        // Bits are compared so that the NaN can match and a lost sign of zero is noticed.
        EXPECT_EQ(std::bit_cast<uint32_t>(values[i]), std::bit_cast<uint32_t>(expected)) << i;
        EXPECT_EQ(std::bit_cast<uint32_t>(reduce::ConvertTemperatureValue(input[i], ETempType(from), ETempType(to))),
                  std::bit_cast<uint32_t>(expected))
            << i;
        // The double array is compared by value, and a NaN would fail that even when correct.
        if (!std::isnan(input[i])) {
          EXPECT_EQ(float(wide[i]), expected) << i;
        }
      }
    }
  }
}

TEST(Unit, ScalarHelpersRoundOnce)
{
  for (float x : {-459.67f, -40.0f, 0.0f, 36.6f, 1234.5678f}) {
    EXPECT_EQ(CelsiusToFahrenheit(x), Expected(x, ETempType::Celsius, ETempType::Fahrenheit));
    EXPECT_EQ(CelsiusToRankine(x), Expected(x, ETempType::Celsius, ETempType::Rankine));
    EXPECT_EQ(FahrenheitToCelsius(x), Expected(x, ETempType::Fahrenheit, ETempType::Celsius));
    EXPECT_EQ(FahrenheitToRankine(x), Expected(x, ETempType::Fahrenheit, ETempType::Rankine));
    EXPECT_EQ(RankineToCelsius(x), Expected(x, ETempType::Rankine, ETempType::Celsius));
    EXPECT_EQ(RankineToFahrenheit(x), Expected(x, ETempType::Rankine, ETempType::Fahrenheit));
  }
  // Unlike the calls above, this one is compared with a double, so a result rounded to float would
  // fail.
  EXPECT_EQ(CelsiusToKelvin(20.0), 293.15);
}

// Planck's law integrated by Simpson's rule on a grid 100 times finer, in
// long double, plus the trapezoid rule's own error at the 0.01 um step (the
// first Euler-Maclaurin term, h^2 / 12 (f'(end) - f'(start))): the band
// radiance stays within 1e-6 of it, on steep and flat bands alike.
long double Planck(long double microns, long double kelvin)
{
  return 11910.7L / ((std::exp(14388.4L / (microns * kelvin)) - 1.0L) * std::pow(microns, 5.0L));
}

long double ReferenceBand(long double celsius, long double start, long double end)
{
  const long double kelvin = celsius + 273.15L;
  // Simpson's rule needs an even number of steps. For the band from 3 to 5 the step is 2 / 20000 =
  // 0.0001.
  const int steps = 20000;
  const long double h = (end - start) / steps;
  long double sum = Planck(start, kelvin) + Planck(end, kelvin);
  // Odd inner points weigh 4 and even ones 2. The two ends weigh 1 and are already in the sum.
  for (int i = 1; i < steps; ++i)
    sum += (i % 2 != 0 ? 4.0L : 2.0L) * Planck(start + i * h, kelvin);
  const long double integral = sum * h / 3.0L;
  const long double delta = 1e-6L;
  // The slope is a central difference, whose error shrinks with the square of delta.
  const auto slope = [&](long double l) {
    return (Planck(l + delta, kelvin) - Planck(l - delta, kelvin)) / (2.0L * delta);
  };
  const long double step = 0.01L;
  return integral + step * step / 12.0L * (slope(end) - slope(start));
}

TEST(Unit, BandRadianceMatchesAnIndependentIntegration)
{
  const struct
  {
    double celsius, start, end;
  } bands[] = {{-20.0, 3.0, 5.0}, {30.0, 3.0, 5.0}, {600.0, 3.0, 5.0}, {30.0, 7.5, 14.0}, {100.0, 1.0, 1.5}};
  for (const auto& b : bands) {
    SCOPED_TRACE(testing::Message() << b.celsius << " C, " << b.start << " - " << b.end);
    const double ours = IntegrateBandRadiance(b.celsius, b.start, b.end, 1.0);
    const long double reference = ReferenceBand(b.celsius, b.start, b.end);
    // The ratio is tested, so the tolerance is relative and means the same for the faint band at
    // -20 C as for the bright one at 600 C.
    EXPECT_NEAR(ours / double(reference), 1.0, 1e-6);
  }
}

TEST(Unit, BandRadianceEdges)
{
  const double band = IntegrateBandRadiance(30.0, 3.0, 5.0, 1.0);
  EXPECT_GT(band, 0.0);
  // The ends are cut to whole hundredths of a micrometre.
  EXPECT_EQ(IntegrateBandRadiance(30.0, 3.009, 5.0, 1.0), band);
  EXPECT_EQ(IntegrateBandRadiance(30.0, 3.0, 5.009, 1.0), band);
  // Exact equality is fair here, because doubling a binary floating-point number does not round.
  EXPECT_EQ(IntegrateBandRadiance(30.0, 3.0, 5.0, 2.0), 2.0 * band);
  EXPECT_EQ(IntegrateBandRadiance(30.0, 5.0, 3.0, 1.0), 0.0);
  EXPECT_EQ(IntegrateBandRadiance(30.0, 4.0, 4.0, 1.0), 0.0);
  // 4.005 is cut to 4.00, which leaves a band without a single step.
  EXPECT_EQ(IntegrateBandRadiance(30.0, 4.0, 4.005, 1.0), 0.0);
  // Ends no 32-bit count of steps reaches give nothing.
  EXPECT_EQ(IntegrateBandRadiance(30.0, std::nan(""), 5.0, 1.0), 0.0);
  EXPECT_EQ(IntegrateBandRadiance(30.0, -1e300, 1e300, 1.0), 0.0);
}

} // namespace
