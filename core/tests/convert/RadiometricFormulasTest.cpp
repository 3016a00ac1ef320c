// The Planck curve and its inverse at their guards.

#include "core/convert/RadiometricFormulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace qor::reduce;

TEST(RadiometricFormulas, PlanckRadianceGuards)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Zero, negative and NaN temperatures all give a radiance of exactly 0 instead of an error or a
  // NaN.
  EXPECT_EQ(PlanckRadiance(0.0, 500000, 1500, 1), 0.0);
  EXPECT_EQ(PlanckRadiance(-10.0, 500000, 1500, 1), 0.0);
  EXPECT_EQ(PlanckRadiance(nan, 500000, 1500, 1), 0.0);
  // T is about 2.11 here, which puts B / T at the limit of about 709.78, from which the radiance
  // is 0.
  EXPECT_EQ(PlanckRadiance(1500.0 / 709.78, 500000, 1500, 1), 0.0); // exp would overflow
  // B / T is exactly 5, so the result can be compared without a tolerance.
  EXPECT_EQ(PlanckRadiance(300.0, 500000, 1500, 1), 500000 / (std::exp(5.0) - 1));
  // Where exp(B / T) falls below the guard, the guard stands in.
  EXPECT_EQ(PlanckRadiance(1e9, 500000, 1500, 1), 500000 / (1.0002 - 1));
  // The guard grows with F, so the denominator stays positive: 2.0004 - 2 = 0.0004.
  EXPECT_EQ(PlanckRadiance(1e9, 500000, 1500, 2), 500000 / (1.0002 * 2 - 2));
}

TEST(RadiometricFormulas, PlanckTemperatureInvertsTheRadiance)
{
  EXPECT_EQ(PlanckTemperature(0.0, 500000, 1500, 1), 0.0);
  EXPECT_EQ(PlanckTemperature(-1.0, 500000, 1500, 1), 0.0);
  // NaN passes through the inverse, whereas PlanckRadiance turns it into 0.
  EXPECT_TRUE(std::isnan(PlanckTemperature(std::numeric_limits<double>::quiet_NaN(), 500000, 1500, 1)));
  for (double T : {200.0, 300.0, 800.0})
    EXPECT_NEAR(PlanckTemperature(PlanckRadiance(T, 500000, 1500, 1), 500000, 1500, 1), T, 1e-9);
  // A radiance so large that R / L + F falls below the guard.
  EXPECT_EQ(PlanckTemperature(1e30, 500000, 1500, 1), 1500 / std::log(1.0002));
}

TEST(RadiometricFormulas, BandRule)
{
  // The band is 10 to 20 with its ends excluded, the clamps are 5 and 25. Hence 20 is already
  // outside the band but keeps its value, 25 is not yet clamped, and 25.5 becomes 25.
  const SBandLimits limits{10.0, 20.0, 5.0, 25.0};
  struct SCase
  {
    double in;
    uint8_t flag;
    double out;
  };
  const SCase cases[] = {{15, FlagInBand, 15},      {10, FlagOutsideBand, 10}, {20, FlagOutsideBand, 20},
                         {25, FlagOutsideBand, 25}, {25.5, FlagAbove, 25},     {4, FlagBelow, 5},
                         {7, FlagOutsideBand, 7}};
  for (const SCase& c : cases) {
    // ApplyBandRule changes its argument in place, so it works on a copy.
    double v = c.in;
    EXPECT_EQ(ApplyBandRule(v, limits), c.flag) << c.in;
    EXPECT_EQ(v, c.out);
  }
  float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(ApplyBandRule(nan, limits), FlagInvalid);
  EXPECT_TRUE(std::isnan(nan));
}

} // namespace
