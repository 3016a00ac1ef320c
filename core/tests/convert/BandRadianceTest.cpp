// In-band radiance of a blackbody by the trapezoid rule.

#include "core/convert/BandRadiance.h"

#include "core/tests/convert/OstrelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using qor::IntegrateBandRadiance;

TEST(BandRadiance, ThreeToFiveMicrometresIn201Samples)
{
  // The comparison is exact, so the sum must round just as the reference does; even adding the
  // samples in another order could change the last bit and fail here.
  for (const double celsius : {-40.0, 0.0, 26.85, 150.0, 1200.0})
    EXPECT_EQ(IntegrateBandRadiance(celsius, 3.0, 5.0, 1.0), qor::test::RefBandRadiance35(celsius)) << celsius;
}

TEST(BandRadiance, WavelengthsAreCutToHundredths)
{
  const double full = IntegrateBandRadiance(30.0, 3.0, 5.0, 1.0);
  // 3.009 is cut to 300 hundredths and 5.0099 to 500, so both calls integrate the same samples as
  // 3.0 to 5.0.
  EXPECT_EQ(IntegrateBandRadiance(30.0, 3.009, 5.0, 1.0), full);
  EXPECT_EQ(IntegrateBandRadiance(30.0, 3.0, 5.0099, 1.0), full);
  // 4.1 / 0.01 lies just below 410: the band ends at 4.09.
  EXPECT_EQ(IntegrateBandRadiance(30.0, 3.0, 4.1, 1.0), IntegrateBandRadiance(30.0, 3.0, 4.09, 1.0));
  EXPECT_LT(IntegrateBandRadiance(30.0, 3.0, 4.1, 1.0), IntegrateBandRadiance(30.0, 3.0, 4.11, 1.0));
}

TEST(BandRadiance, EmptyAndReversedBands)
{
  EXPECT_EQ(IntegrateBandRadiance(30.0, 5.0, 3.0, 1.0), 0.0);
  EXPECT_EQ(IntegrateBandRadiance(30.0, 4.0, 4.0, 1.0), 0.0);
  // Both ends cut to 400 hundredths, which leaves a band of no width.
  EXPECT_EQ(IntegrateBandRadiance(30.0, 4.0, 4.005, 1.0), 0.0);
  EXPECT_EQ(IntegrateBandRadiance(30.0, 1e300, 2e300, 1.0), 0.0); // no 32-bit number of hundredths
}

TEST(BandRadiance, TheScaleMultipliesEverySample)
{
  const double one = IntegrateBandRadiance(80.0, 3.0, 5.0, 1.0);
  // Exact equality is fair here because doubling changes only the exponent, so no sample or
  // partial sum rounds differently.
  EXPECT_EQ(IntegrateBandRadiance(80.0, 3.0, 5.0, 2.0), 2.0 * one);
  EXPECT_EQ(IntegrateBandRadiance(80.0, 3.0, 5.0, 0.0), 0.0);
  EXPECT_GT(one, IntegrateBandRadiance(20.0, 3.0, 5.0, 1.0));
}

} // namespace
