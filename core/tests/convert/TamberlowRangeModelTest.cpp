// The Tamberlow range model against its scalar reference, for every order
// code: derived values, single values both ways, the run conversions and
// their parallel execution, and what hostile calibrations do.

#include "core/convert/TamberlowRangeModel.h"

#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/TamberlowFactoryCalReduceObject.h"
#include "core/tests/convert/RadiometricReference.h"
#include "core/tests/convert/RadiometricTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using namespace qor;
using namespace qor::reduce;
using qor::test::SRefTamberlow;

constexpr ETempType kScales[] = {ETempType::Celsius, ETempType::Fahrenheit, ETempType::Kelvin, ETempType::Rankine};
// The order codes the model accepts; -3 and 7, one step past either end, are refused in a later
// test.
constexpr int32_t kOrders[] = {-2, -1, 0, 1, 2, 3, 4, 5, 6};

STamberlowCalibration MakeCalibration(int32_t order)
{
  return test::MakeTamberlowCalibration(order);
}

SObjectParameterValues MakeScene()
{
  return test::MakeTamberlowScene();
}

CTamberlowRangeModel MakeModel(int32_t order, const SObjectParameterValues& scene = MakeScene())
{
  CTamberlowRangeModel m;
  m.SetParameters(MakeCalibration(order), scene);
  return m;
}

// Compares bytes, not values: 0.0f and -0.0f differ here though == calls them equal, and two NaNs
// with the same bits match.
bool SameBits(float a, float b)
{
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Narrows the kelvin value to float before the scale conversion. The run conversions are checked
// with a double kelvin instead, so their test does not use this helper.
double RefInScale(double kelvin, ETempType scale)
{
  float t = float(kelvin);
  ConvertTemperature(&t, 1, ETempType::Kelvin, scale);
  return t;
}

TEST(TamberlowRangeModel, DerivedValuesMatchTheReference)
{
  for (int32_t order : kOrders) {
    SCOPED_TRACE(order);
    const CTamberlowRangeModel m = MakeModel(order);
    const SRefTamberlow ref(MakeCalibration(order), MakeScene());
    EXPECT_TRUE(m.IsUsable());
    // Exact comparisons of doubles: regrouping the arithmetic in either the model or the reference
    // can break them.
    EXPECT_EQ(m.GetTransmission(), ref.tau);
    EXPECT_EQ(m.GetBackground(), ref.background);
    EXPECT_EQ(m.GetRadianceScale(), ref.rs);
    EXPECT_EQ(m.GetLimits().lowerBand, ref.lb);
    EXPECT_EQ(m.GetLimits().upperBand, ref.ub);
    EXPECT_EQ(m.GetLimits().lowerClamp, ref.lc);
    EXPECT_EQ(m.GetLimits().upperClamp, ref.uc);
    // The order > 1 condition leaves orders -2 to 1 without a coefficient check. Order 3 compares
    // d[0] to d[3].
    for (int i = 0; i <= order && order > 1; ++i)
      EXPECT_EQ(m.GetInverseCoefficients()[i], ref.d[i]);
  }
}

TEST(TamberlowRangeModel, SingleValuesMatchTheReferenceBothWays)
{
  for (int32_t order : kOrders) {
    SCOPED_TRACE(order);
    const CTamberlowRangeModel m = MakeModel(order);
    const SRefTamberlow ref(MakeCalibration(order), MakeScene());
    // A 32-bit counter, since a uint16_t would wrap before reaching 65536. The step of 97 gives
    // 676 samples, from 0 to 65475.
    for (uint32_t n = 0; n < 65536; n += 97) {
      const auto count = uint16_t(n);
      uint8_t flag = 0xEE;
      const float radiance = m.CountToRadiance(count, &flag);
      const auto expected = ref.Radiance(count);
      ASSERT_TRUE(SameBits(radiance, float(expected.value))) << n;
      ASSERT_EQ(flag, expected.flag) << n;
      for (ETempType scale : kScales) {
        uint8_t tflag = 0xEE;
        const float t = m.CountToTemperature(count, &tflag, scale);
        // The reference starts from the model's float radiance, already clamped, so the
        // temperature must follow from that value and not from the unrounded one.
        ASSERT_TRUE(SameBits(t, float(RefInScale(ref.Kelvin(radiance), scale)))) << n;
        ASSERT_EQ(tflag, expected.flag);
      }
      uint8_t iflag = 0xEE;
      // Compared with the reference and not with n, because a clamped radiance no longer tells
      // which count it came from.
      const auto back = ref.Count(radiance);
      ASSERT_EQ(m.RadianceToCount(radiance, &iflag), back.value) << n;
      ASSERT_EQ(iflag, back.flag) << n;
    }
  }
}

TEST(TamberlowRangeModel, CountsInsideTheBandComeBackFromRadianceAndTemperature)
{
  for (int32_t order : kOrders) {
    SCOPED_TRACE(order);
    const CTamberlowRangeModel m = MakeModel(order);
    int inBand = 0;
    for (uint16_t n = 0; n <= CTamberlowRangeModel::kSearchHigh; n += 13) {
      uint8_t flag = 0;
      const float radiance = m.CountToRadiance(n, &flag);
      // Counts beyond a clamp share one radiance and cannot be told apart, so an exact return is
      // asked of in-band counts alone.
      if (flag != FlagInBand)
        continue;
      ++inBand;
      ASSERT_EQ(m.RadianceToCount(radiance, &flag), n);
      EXPECT_EQ(flag, FlagInBand);
      for (ETempType scale : kScales) {
        const float t = m.CountToTemperature(n, nullptr, scale);
        ASSERT_EQ(m.TemperatureToCount(t, &flag, scale), n) << int(scale);
      }
    }
    // Keeps the loop from passing on nothing: 501 hits at a step of 13 need an in-band span of at
    // least 6501 counts.
    EXPECT_GT(inBand, 500);
  }
}

TEST(TamberlowRangeModel, BandAndClampLimits)
{
  const CTamberlowRangeModel m = MakeModel(1);
  const SBandLimits& lim = m.GetLimits();
  struct SCase
  {
    double radiance;
    uint8_t flag;
    double expected;
  };
  // The nearest floats on either side of a limit.
  auto atOrAbove = [](double x) {
    // Narrowing rounds to the nearest float, which may lie on the wrong side of the limit;
    // comparing in double shows it, and one step corrects it. For 0.1 the float is about
    // 0.1000000015, so atOrAbove keeps it and atOrBelow steps down to about 0.0999999940.
    const float f = float(x);
    return double(f) >= x ? f : std::nextafter(f, 1e30f);
  };
  auto atOrBelow = [](double x) {
    const float f = float(x);
    return double(f) <= x ? f : std::nextafter(f, -1e30f);
  };
  // Steps once more so that the value is strictly past the clamp; a float equal to the clamp would
  // be kept and flagged FlagOutsideBand.
  const float below = std::nextafter(atOrBelow(lim.lowerClamp), -1e30f);
  const float above = std::nextafter(atOrAbove(lim.upperClamp), 1e30f);
  // Values at the band's ends lie outside it; a clamp itself is kept.
  const SCase cases[] = {
      {atOrAbove(lim.upperBand), FlagOutsideBand, atOrAbove(lim.upperBand)},
      {atOrBelow(lim.lowerBand), FlagOutsideBand, atOrBelow(lim.lowerBand)},
      {atOrBelow(lim.upperClamp), FlagOutsideBand, atOrBelow(lim.upperClamp)},
      {(lim.lowerBand + lim.upperBand) / 2, FlagInBand, float((lim.lowerBand + lim.upperBand) / 2)},
      {above, FlagAbove, float(lim.upperClamp)},
      {below, FlagBelow, float(lim.lowerClamp)},
  };
  for (const SCase& c : cases) {
    float v = float(c.radiance);
    EXPECT_EQ(ApplyBandRule(v, lim), c.flag) << c.radiance;
    EXPECT_EQ(v, float(c.expected));
    uint8_t flag = 0xEE;
    // Starts again from c.radiance, because ApplyBandRule may have replaced v with the clamp.
    m.RadianceToCount(float(c.radiance), &flag);
    EXPECT_EQ(flag, c.flag);
  }
  // A double, since the clamp may have no exact float. Equality with the upper clamp still counts
  // as outside the band, not above.
  double exact = lim.upperClamp;
  EXPECT_EQ(ApplyBandRule(exact, lim), FlagOutsideBand);
  // Counts past either end take the clamp with its flag.
  uint8_t flag = 0;
  EXPECT_EQ(m.CountToRadiance(0, &flag), float(lim.lowerClamp));
  EXPECT_EQ(flag, FlagBelow);
  EXPECT_EQ(m.CountToRadiance(65535, &flag), float(lim.upperClamp));
  EXPECT_EQ(flag, FlagAbove);
}

TEST(TamberlowRangeModel, LimitTemperaturesFromTheCalibratedSpan)
{
  struct SCase
  {
    float low, high;
    double upperBand, upperClamp, lowerBand, lowerClamp;
  };
  // In the first row 100 degrees is 373.15 K, and the upper limits lie 2 and 5 above it. In the
  // second 500 degrees is 773.15 K and they lie 10 and 25 above, which fits 2 and 5 percent of the
  // high temperature. The lower limits lie 2 and 5 below the low temperature in both.
  const SCase cases[] = {{20.0f, 100.0f, 375.15, 378.15, 291.15, 288.15},
                         {-40.0f, 500.0f, 783.15, 798.15, 231.15, 228.15}};
  for (const SCase& c : cases) {
    STamberlowCalibration cal = MakeCalibration(1);
    cal.temperatureLow = c.low;
    cal.temperatureHigh = c.high;
    CTamberlowRangeModel m;
    m.SetParameters(cal, MakeScene());
    EXPECT_NEAR(m.GetUpperBandTemperature(), c.upperBand, 1e-4);
    EXPECT_NEAR(m.GetUpperClampTemperature(), c.upperClamp, 1e-4);
    EXPECT_NEAR(m.GetLowerBandTemperature(), c.lowerBand, 1e-4);
    EXPECT_NEAR(m.GetLowerClampTemperature(), c.lowerClamp, 1e-4);
    // Formed in single precision.
    EXPECT_EQ(m.GetUpperBandTemperature(), double(float(m.GetUpperBandTemperature())));
  }
}

TEST(TamberlowRangeModel, Transmission)
{
  STamberlowCalibration cal = MakeCalibration(1);
  SObjectParameterValues scene;
  scene.atmosphericTransmission = 0.25f; // used unchanged, not raised to 0.4
  CTamberlowRangeModel m;
  m.SetParameters(cal, scene);
  EXPECT_EQ(m.GetTransmission(), 0.25);
  scene.atmosphericTransmission = -0.5f; // any non-zero value
  m.SetObjectParameters(scene);
  EXPECT_EQ(m.GetTransmission(), -0.5);

  cal.atmX = 1.0;
  cal.atmAlpha1 = 0.01;
  cal.atmBeta1 = 0.002;
  scene = SObjectParameterValues{};
  scene.relativeHumidity = 1.0f;
  scene.distance = 100.0f;
  m.SetParameters(cal, scene);
  // The factor 10 is the square root of distance 100, and with atmX at 1 the first pair of
  // coefficients carries all the weight. The exponent is -10 * 0.01827718 = -0.1827718, which
  // gives about 0.83296.
  EXPECT_NEAR(m.GetTransmission(), std::exp(-10.0 * (0.01 + 0.002 * 4.13859)), 1e-6);
  EXPECT_NEAR(m.GetTransmission(), 0.83296, 1e-5);
  scene.distance = 0.0f;
  m.SetObjectParameters(scene);
  EXPECT_EQ(m.GetTransmission(), 1.0);
  // Negative distance and humidity count as 0 instead of giving NaN.
  scene.distance = -5.0f;
  m.SetObjectParameters(scene);
  EXPECT_EQ(m.GetTransmission(), 1.0);
  scene.distance = 100.0f;
  scene.relativeHumidity = -1.0f;
  m.SetObjectParameters(scene);
  // Humidity 0 removes the beta term and leaves exp(-0.1), about 0.90484.
  EXPECT_NEAR(m.GetTransmission(), std::exp(-10.0 * 0.01), 1e-12);
  // Coefficients under which the transmission would rise with distance.
  cal.atmAlpha1 = -0.0001;
  cal.atmBeta1 = 0.0;
  scene.relativeHumidity = 0.3f;
  scene.distance = 1.0f;
  m.SetParameters(cal, scene);
  // The formula would give exp(0.0001), just above 1; the model answers 0.4 instead. A
  // transmission given directly skips this, as the 0.25 above shows.
  EXPECT_EQ(m.GetTransmission(), 0.4);
}

TEST(TamberlowRangeModel, BackgroundTerms)
{
  SObjectParameterValues scene = MakeScene();
  scene.extOpticsTransmission = 1.0f;
  scene.atmosphericTransmission = 0.8f;
  const CTamberlowRangeModel m = MakeModel(1, scene);
  const double P = 500000.0;
  // The constants must agree with the Planck values in MakeTamberlowCalibration, and the
  // temperatures used below with MakeTamberlowScene.
  auto planck = [P](double T) { return P / (std::exp(1500.0 / T) - 1.0); };
  // The scene holds floats, and 0.9f is about 0.899999976. Using 0.9 in double would shift the
  // expected background by far more than the 1e-9 tolerance.
  const double e = double(0.9f);
  const double t = double(0.8f);
  // An optics transmission of 1 leaves two terms: one weighted by (1 - t) / (e * t), about 0.278,
  // and the reflection weighted by (1 - e) / e, about 0.111.
  EXPECT_NEAR(m.GetBackground(), planck(293.15f) * (1 - t) / (e * t) + planck(290.0f) * (1 - e) / e, 1e-9);
  EXPECT_EQ(m.GetRadianceScale(), 1.0 / t);
  // An emissivity of 0 counts as 1: no reflection.
  scene.emissivity = 0.0f;
  const CTamberlowRangeModel unit = MakeModel(1, scene);
  EXPECT_EQ(unit.GetObjectParameters().emissivity, 1.0f);
  EXPECT_NEAR(unit.GetBackground(), planck(293.15f) * (1 - t) / t, 1e-9);
}

TEST(TamberlowRangeModel, InverseRefitsOnlyWhenThePolynomialChanges)
{
  CTamberlowRangeModel m = MakeModel(3);
  std::vector<double> fitted(m.GetInverseCoefficients(), m.GetInverseCoefficients() + 4);
  STamberlowCalibration cal = MakeCalibration(3);
  cal.countLow = 4000; // a refit would sample other counts
  // Index 7 lies beyond what order 3 uses, so the polynomial is unchanged, and the inverse is kept
  // even though countLow differs.
  cal.coefficients[7] = 12.0;
  m.SetParameters(cal, MakeScene());
  EXPECT_TRUE(std::equal(fitted.begin(), fitted.end(), m.GetInverseCoefficients()));
  SObjectParameterValues scene = MakeScene();
  scene.emissivity = 0.5f;
  m.SetObjectParameters(scene);
  EXPECT_TRUE(std::equal(fitted.begin(), fitted.end(), m.GetInverseCoefficients()));
  // Index 3 is the top coefficient of order 3, so the polynomial changes and the old inverse no
  // longer fits.
  cal.coefficients[3] = 2e-11;
  m.SetParameters(cal, MakeScene());
  EXPECT_FALSE(std::equal(fitted.begin(), fitted.end(), m.GetInverseCoefficients()));
}

TEST(TamberlowRangeModel, OrderCodesOutsideTheModelMakeTheRangeUnusable)
{
  for (int32_t order : {-3, 7, 9, 1000000, std::numeric_limits<int32_t>::min()}) {
    SCOPED_TRACE(order);
    const CTamberlowRangeModel m = MakeModel(order);
    EXPECT_FALSE(m.IsUsable());
    uint8_t flag = 0;
    // Radiance 0, then the band rule.
    EXPECT_EQ(m.CountToRadiance(5000, &flag), float(m.GetLimits().lowerClamp));
    EXPECT_EQ(flag, FlagBelow);
    EXPECT_EQ(m.RadianceToCount(5000.0f, &flag), 0);
    std::vector<float> out(16, 7.0f);
    std::vector<uint8_t> flags(16, 9);
    EXPECT_FALSE(m.ConvertRangeToRadiance(0, 15, out.data(), flags.data()));
    EXPECT_FALSE(m.ConvertRangeToTemperature(0, 15, out.data(), flags.data(), ETempType::Kelvin));
    EXPECT_EQ(out, std::vector<float>(16, 7.0f));
    EXPECT_EQ(flags, std::vector<uint8_t>(16, 9));
  }
  EXPECT_EQ(EvaluateCountPolynomial(100, 8, MakeCalibration(1).coefficients), 0.0);
  // The model accepts -1 as an order code, yet the plain polynomial gives 0 for it; negative codes
  // need their own handling before this function.
  EXPECT_EQ(EvaluateCountPolynomial(100, -1, MakeCalibration(1).coefficients), 0.0);
}

TEST(TamberlowRangeModel, AFailedOrNonFiniteFitMakesTheRangeUnusable)
{
  STamberlowCalibration cal = MakeCalibration(3);
  cal.countHigh = cal.countLow; // every sample at one count: singular
  CTamberlowRangeModel m;
  m.SetParameters(cal, MakeScene());
  EXPECT_FALSE(m.IsUsable());
  cal = MakeCalibration(4);
  // Index 4 is in use at order 4, so the infinity reaches the sampled radiances and spoils the
  // fit.
  cal.coefficients[4] = std::numeric_limits<double>::infinity();
  m.SetParameters(cal, MakeScene());
  EXPECT_FALSE(m.IsUsable());
  // A later good polynomial is fitted again and usable.
  m.SetParameters(MakeCalibration(4), MakeScene());
  EXPECT_TRUE(m.IsUsable());
}

TEST(TamberlowRangeModel, InverseCountsStayIn16Bits)
{
  // Order 1 with its radiance starting high: a radiance in the band below
  // that of count 0 estimates a negative count.
  STamberlowCalibration cal = MakeCalibration(1);
  cal.coefficients[0] = 3000.0;
  CTamberlowRangeModel m;
  m.SetParameters(cal, MakeScene());
  const float low = float(m.GetLimits().lowerBand * 1.01);
  // Makes sure the estimated count really is negative; otherwise the clamp at count 0 would go
  // untested.
  ASSERT_LT(low, m.CountToRadiance(0, nullptr));
  uint8_t flag = 0;
  EXPECT_EQ(m.RadianceToCount(low, &flag), 0);
  // The radiance is in the band, yet the flag is FlagBelow: holding the count at 0 outranks the
  // band rule.
  EXPECT_EQ(flag, FlagBelow);
  // A slope so small that the band's top lies beyond count 65535.
  cal.coefficients[0] = 0.0;
  cal.coefficients[1] = 0.1;
  m.SetParameters(cal, MakeScene());
  const float high = float(m.GetLimits().upperBand * 0.99);
  EXPECT_EQ(m.RadianceToCount(high, &flag), 65535);
  EXPECT_EQ(flag, FlagAbove);
  // Values that are not numbers.
  EXPECT_EQ(m.RadianceToCount(std::numeric_limits<float>::quiet_NaN(), &flag), 0);
  EXPECT_EQ(flag, FlagInvalid);
  EXPECT_EQ(m.TemperatureToCount(std::numeric_limits<float>::quiet_NaN(), &flag, ETempType::Celsius), 0);
  EXPECT_EQ(flag, FlagInvalid);
}

TEST(TamberlowRangeModel, RunsEqualTheSingleValues)
{
  // Inclusive, so the buffers hold last + 1 values. It must stay below 65535, or the uint16_t loop
  // below would wrap to 0 and not end.
  const uint16_t last = CTamberlowRangeModel::kSearchHigh;
  std::vector<float> out(last + 1);
  std::vector<uint8_t> flags(last + 1);
  for (int32_t order : kOrders) {
    SCOPED_TRACE(order);
    const CTamberlowRangeModel m = MakeModel(order);
    const SRefTamberlow ref(MakeCalibration(order), MakeScene());
    ASSERT_TRUE(m.ConvertRangeToRadiance(0, last, out.data(), flags.data()));
    for (uint16_t n = 0; n <= last; ++n) {
      uint8_t flag = 0;
      ASSERT_TRUE(SameBits(out[n], m.CountToRadiance(n, &flag))) << n;
      ASSERT_EQ(flags[n], flag) << n;
    }
    // ETempType(7) is none of the four scales; the run treats it as Celsius instead of refusing.
    for (ETempType scale :
         {ETempType::Celsius, ETempType::Fahrenheit, ETempType::Kelvin, ETempType::Rankine, ETempType(7)}) {
      // Wipes the flags of the earlier run, which hold the same values, so that a conversion that
      // wrote no flags could not pass.
      std::fill(flags.begin(), flags.end(), 0xEE);
      ASSERT_TRUE(m.ConvertRangeToTemperature(0, last, out.data(), flags.data(), scale));
      const ETempType shown = scale == ETempType(7) ? ETempType::Celsius : scale;
      for (uint16_t n = 0; n <= last; n += 3) {
        uint8_t flag = 0;
        // Kelvin stays in double through the scale conversion and is narrowed once at the end;
        // narrowing earlier could change the last bits.
        const double kelvin = ref.Kelvin(m.CountToRadiance(n, &flag));
        double expected = 0;
        ASSERT_TRUE(KelvinToScale(kelvin, shown, expected));
        ASSERT_TRUE(SameBits(out[n], float(expected))) << n;
        ASSERT_EQ(flags[n], flag) << n;
      }
    }
  }
}

TEST(TamberlowRangeModel, RunsWithoutFlagsStillClamp)
{
  const CTamberlowRangeModel m = MakeModel(2);
  std::vector<float> out(3);
  ASSERT_TRUE(m.ConvertRangeToRadiance(0, 2, out.data(), nullptr));
  EXPECT_EQ(out[0], float(m.GetLimits().lowerClamp));
  // Output is indexed from the first count of the run, so count 65535 lands in out[2].
  ASSERT_TRUE(m.ConvertRangeToRadiance(65533, 65535, out.data(), nullptr));
  EXPECT_EQ(out[2], float(m.GetLimits().upperClamp));
}

TEST(TamberlowRangeModel, RunSpans)
{
  const CTamberlowRangeModel m = MakeModel(3);
  std::vector<float> out(4, -1.0f);
  std::vector<uint8_t> flags(4, 0xEE);
  // One element, on the calling thread.
  ASSERT_TRUE(m.ConvertRangeToRadiance(6000, 6000, out.data(), flags.data()));
  EXPECT_EQ(out[0], m.CountToRadiance(6000, nullptr));
  EXPECT_EQ(flags[0], FlagInBand); // overwritten, not combined
  EXPECT_EQ(out[1], -1.0f);
  // Empty, and inverted.
  EXPECT_TRUE(m.ConvertRangeToRadiance(6001, 6000, out.data() + 1, flags.data() + 1));
  // A last count one below the first means an empty run and succeeds, as 6001 to 6000 does; two
  // below is refused. Neither writes anything.
  EXPECT_FALSE(m.ConvertRangeToTemperature(6002, 6000, out.data() + 1, flags.data() + 1, ETempType::Celsius));
  EXPECT_EQ(out[1], -1.0f);
  EXPECT_EQ(flags[1], 0xEE);
  // The top count.
  ASSERT_TRUE(m.ConvertRangeToRadiance(65535, 65535, out.data(), nullptr));
  // With an inclusive end of 65535, a 16-bit counter would wrap to 0 instead of passing the end.
  EXPECT_EQ(out[0], m.CountToRadiance(65535, nullptr));
}

TEST(TamberlowRangeModel, ParallelRunsAreIdentical)
{
  const CTamberlowRangeModel m = MakeModel(5);
  std::vector<float> first(65536), again(65536);
  std::vector<uint8_t> firstFlags(65536), againFlags(65536);
  ASSERT_TRUE(m.ConvertRangeToTemperature(0, 65535, first.data(), firstFlags.data(), ETempType::Fahrenheit));
  // Repeats give the threads a chance to finish in a different order; the bytes and flags must not
  // depend on it.
  for (int run = 0; run < 10; ++run) {
    ASSERT_TRUE(m.ConvertRangeToTemperature(0, 65535, again.data(), againFlags.data(), ETempType::Fahrenheit));
    ASSERT_EQ(std::memcmp(first.data(), again.data(), first.size() * sizeof(float)), 0) << run;
    ASSERT_EQ(firstFlags, againFlags) << run;
  }
}

TEST(TamberlowRangeModel, ReadsTheReduceObjects)
{
  const STamberlowCalibration values = MakeCalibration(2);
  CTamberlowFactoryCalReduceObject cal;
  cal.polyDegree = values.order;
  // The size comes from the destination, so values.coefficients must be at least as long as
  // polyCoeff.
  std::memcpy(cal.polyCoeff, values.coefficients, sizeof cal.polyCoeff);
  cal.planckR = values.planckR;
  cal.planckB = values.planckB;
  cal.planckF = values.planckF;
  // Slot 0 has no counterpart in the calibration values; the five coefficients start at index 1,
  // in this order.
  const double atmosphere[6] = {0.0, values.atmX, values.atmAlpha1, values.atmAlpha2, values.atmBeta1, values.atmBeta2};
  std::memcpy(cal.atmosphere, atmosphere, sizeof atmosphere);
  cal.lowTemperature = values.temperatureLow;
  cal.highTemperature = values.temperatureHigh;
  // The two extra floats carry the radiance limits; the checks for 1000 and 16000 below would show
  // them swapped.
  cal.extraFloat1 = values.radianceLow;
  cal.extraFloat2 = values.radianceHigh;
  cal.lowCount = values.countLow;
  cal.highCount = values.countHigh;
  cal.SetTableCount(4);
  const SObjectParameterValues scene = MakeScene();
  // Fields not set here, such as humidity and atmospheric transmission, keep their defaults, which
  // must lead to the same result as MakeScene for the comparisons below to hold.
  CObjectParametersReduceObject op;
  op.emissivity = scene.emissivity;
  op.distance = scene.distance;
  op.extOpticsTransmission = scene.extOpticsTransmission;
  op.extOpticsTemp = scene.extOpticsTemp;
  op.reflectedTemp = scene.reflectedTemp;
  CTamberlowRangeModel fromObjects;
  fromObjects.SetParameters(cal, op);
  const CTamberlowRangeModel fromValues = MakeModel(2);
  EXPECT_EQ(fromObjects.GetRadianceLow(), 1000.0f);
  EXPECT_EQ(fromObjects.GetRadianceHigh(), 16000.0f);
  EXPECT_EQ(fromObjects.GetTemperatureLow(), -20.0f);
  EXPECT_EQ(fromObjects.GetTemperatureHigh(), 150.0f);
  EXPECT_EQ(fromObjects.GetTransmission(), fromValues.GetTransmission());
  for (uint16_t n = 0; n < 16384; n += 111)
    ASSERT_EQ(fromObjects.CountToTemperature(n, nullptr, ETempType::Celsius),
              fromValues.CountToTemperature(n, nullptr, ETempType::Celsius));
}

} // namespace
