/*
 * Checks the conversions between counts, radiance and temperature on small inputs whose results
 * can be worked out by hand. Counts become radiance through a polynomial chosen by an order code,
 * and radiance becomes temperature through a polynomial, a lookup table or a Planck band formula.
 * The temperature forms share one unit code: 0 Celsius, 1 Fahrenheit, 2 Kelvin, 3 Rankine. The
 * last test covers the plan that decides, slot by slot, which offset maps, tables and polynomials
 * are in use.
 */
#include "core/kernels/userconv/UserConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qor::reduce {
namespace {

TEST(UserConversion, CountsPolynomialOrderCodes)
{
  const double ones[6] = {1, 1, 1, 1, 1, 1};
  // Order 0 is the scale alone, 7 * 3 = 21, so null coefficients are allowed. An order below -2
  // gives 0, also without coefficients.
  EXPECT_DOUBLE_EQ(UserCountsToRadiance(7.0, nullptr, 0, 0.0, 3.0), 21.0);
  EXPECT_EQ(UserCountsToRadiance(7.0, nullptr, -3, 0.0, 3.0), 0.0);
  // The powers of 2 from 0 to 5 add up to 63, and the scale 2 is applied to the whole sum.
  EXPECT_DOUBLE_EQ(UserCountsToRadiance(2.0, ones, 5, 0.0, 2.0), 126.0);
  // The offset forms: -1 leaves c0 outside the scale, -2 scales it.
  const double line[2] = {1, 2};
  // Both forms start with (110 - 100) * 2 = 20. Order -1 gives 20 * 3 + 1 = 61, order -2 gives (20
  // + 1) * 3 = 63.
  EXPECT_DOUBLE_EQ(UserCountsToRadiance(110.0, line, -1, 100.0, 3.0), 61.0);
  EXPECT_DOUBLE_EQ(UserCountsToRadiance(110.0, line, -2, 100.0, 3.0), 63.0);
  const double c[3] = {1, 3, 0.5};
  // Positive orders ignore the offset 2: (1 + 3 * 10) * 2 = 62. Taking it off first would give 50.
  EXPECT_DOUBLE_EQ(UserCountsToRadiance(10.0, c, 1, 2.0, 2.0), 62.0);
  EXPECT_DOUBLE_EQ(UserCountsToRadiance(10.0, c, 2, 2.0, 2.0), 162.0);
}

TEST(UserConversion, TemperaturePolynomialForms)
{
  const double c[4] = {0, 0, 0, 1};
  EXPECT_DOUBLE_EQ(UserPolyRadianceToTemperature(2.0, c, 3, 1.0, 0), 8.0);
  const double quad[3] = {1, 2, 3};
  // The radiance is divided by the fourth argument before the polynomial: 4 / 2 = 2, then 1 + 2 *
  // 2 + 3 * 4 = 17 C. The next three lines express the same 17 C in the other units.
  EXPECT_DOUBLE_EQ(UserPolyRadianceToTemperature(4.0, quad, 2, 2.0, 0), 17.0);
  EXPECT_DOUBLE_EQ(UserPolyRadianceToTemperature(4.0, quad, 2, 2.0, 1), 62.6);
  EXPECT_DOUBLE_EQ(UserPolyRadianceToTemperature(4.0, quad, 2, 2.0, 2), 290.15);
  EXPECT_DOUBLE_EQ(UserPolyRadianceToTemperature(4.0, quad, 2, 2.0, 3), (17.0 + 273.15) * 1.8);
  // Order -1 (and below) is 0 C with nothing read; the single-value form
  // gives c0 for orders 0 and -1.
  EXPECT_DOUBLE_EQ(UserPolyRadianceToTemperature(5.0, nullptr, -1, 1.0, 2), 273.15);
  EXPECT_DOUBLE_EQ(UserPolyRadianceToTemperature(5.0, nullptr, -7, 1.0, 1), 32.0);
  EXPECT_DOUBLE_EQ(UserPolyRadianceToTemperatureSingle(5.0, quad, -1, 1.0, 0), 1.0);
  EXPECT_DOUBLE_EQ(UserPolyRadianceToTemperature(5.0, quad, 0, 1.0, 0), 1.0);
  const double many[8] = {0.5, -1.25, 0.75, 0.125, -0.0625, 0.03125, 0.0078125, -0.001};
  // Equality is exact here, so both forms have to round alike at every step; a change in the order
  // of arithmetic in just one of them can break this.
  for (int32_t order = 1; order <= 6; ++order)
    for (double radiance : {0.3, 1.7, 12.5})
      EXPECT_EQ(UserPolyRadianceToTemperature(radiance, many, order, 0.9, 1),
                UserPolyRadianceToTemperatureSingle(radiance, many, order, 0.9, 1))
          << order;
}

TEST(UserConversion, TableLookup)
{
  const double r[3] = {1, 2, 4};
  const double t[3] = {10, 20, 40};
  // 3 lies halfway between the rows 2 and 4, giving 30 C. The next line reaches the same point
  // through the emissivity, 1.5 / 0.5 = 3.
  EXPECT_DOUBLE_EQ(UserTableRadianceToTemperature(3.0, r, t, 3, 1.0, 2), 303.15);
  EXPECT_DOUBLE_EQ(UserTableRadianceToTemperature(1.5, r, t, 3, 0.5, 2), 303.15);
  // Radiances outside the table take the temperature of the nearer end, 10 C below and 40 C above,
  // with no extrapolation.
  EXPECT_DOUBLE_EQ(UserTableRadianceToTemperature(0.5, r, t, 3, 1.0, 2), 283.15);
  EXPECT_DOUBLE_EQ(UserTableRadianceToTemperature(9.0, r, t, 3, 1.0, 2), 313.15);
  EXPECT_DOUBLE_EQ(UserTableRadianceToTemperature(1.0, r, t, 3, 1.0, 0), 10.0);
  EXPECT_DOUBLE_EQ(UserTableRadianceToTemperature(4.0, r, t, 3, 1.0, 0), 40.0);
  // A unit code outside 0 to 3 leaves the result in Celsius.
  EXPECT_DOUBLE_EQ(UserTableRadianceToTemperature(2.0, r, t, 3, 1.0, 7), 20.0);
  // Fewer than two rows: exactly 0, no unit applied.
  EXPECT_EQ(UserTableRadianceToTemperature(2.0, r, t, 1, 1.0, 2), 0.0);
  EXPECT_TRUE(std::isnan(UserTableRadianceToTemperature(std::nan(""), r, t, 3, 1.0, 0)));
  // A NaN first row keeps the search inside the table.
  const double bad[3] = {std::nan(""), 2, 4};
  EXPECT_TRUE(std::isnan(UserTableRadianceToTemperature(1.0, bad, t, 3, 1.0, 0)));
}

TEST(UserConversion, PlanckBand)
{
  EXPECT_NEAR(PlanckBandRadianceToTemperature(0.001, 5, 3, 1, 2), 357.7519, 1e-4);
  EXPECT_NEAR(PlanckBandRadianceToTemperature(0.001, 5, 3, 1, 0), 84.6019, 1e-4);
  EXPECT_NEAR(PlanckBandTemperatureToRadiance(300, 5, 3, 1, 2), 1.443342e-4, 1e-9);
  // Zero radiance means 0 K, so each unit shows its own absolute zero instead of an error or NaN.
  EXPECT_DOUBLE_EQ(PlanckBandRadianceToTemperature(0.0, 5, 3, 1, 0), -273.15);
  EXPECT_DOUBLE_EQ(PlanckBandRadianceToTemperature(0.0, 5, 3, 1, 1), -459.67);
  EXPECT_EQ(PlanckBandRadianceToTemperature(0.0, 5, 3, 1, 2), 0.0);
  EXPECT_EQ(PlanckBandRadianceToTemperature(0.0, 5, 3, 1, 3), 0.0);
  // Equal band limits give infinity, not NaN.
  EXPECT_EQ(PlanckBandRadianceToTemperature(0.01, 4, 4, 1, 2), std::numeric_limits<double>::infinity());
  // Emissivity 0.5 doubles the radiance every model uses.
  EXPECT_DOUBLE_EQ(PlanckBandRadianceToTemperature(0.0005, 5, 3, 0.5, 2),
                   PlanckBandRadianceToTemperature(0.001, 5, 3, 1, 2));
  // Round trips in every unit within 1e-12 relative.
  for (int32_t unit = 0; unit <= 4; ++unit)
    for (double radiance : {1e-6, 1e-4, 0.003, 0.25, 7.0}) {
      // Unit 4 is no known code; the round trip holds only if both directions treat it in the same
      // way.
      const double t = PlanckBandRadianceToTemperature(radiance, 5.2, 2.9, 0.93, unit);
      EXPECT_NEAR(PlanckBandTemperatureToRadiance(t, 5.2, 2.9, 0.93, unit) / radiance, 1.0, 1e-12)
          << unit << " " << radiance;
    }
}

TEST(UserConversion, RangePlanReadsOnlyEnabledSlots)
{
  const double r[2] = {0, 1};
  const double c[2] = {0, 1};
  SUserRadiancePoly polys[kUserRangeSlots];
  SUserTemperatureFit fits[kUserRangeSlots];
  const double map[1] = {0};
  for (uint32_t i = 0; i < kUserRangeSlots; ++i) {
    // Every slot gets a complete, usable model, so a false flag in the plan can come only from the
    // enable byte.
    polys[i].offsetMap = map;
    fits[i] = {r, r, 2, c, 1};
  }
  const uint8_t enable[kUserRangeSlots] = {1, 0, 0, 0, 0, 0, 0, 1};
  const SUserRangePlan plan = MakeUserRangePlan(enable, polys, fits);
  for (uint32_t i = 0; i < kUserRangeSlots; ++i) {
    const bool on = enable[i] != 0;
    EXPECT_EQ(plan.offsetMap[i], on);
    EXPECT_EQ(plan.table[i], on);
    EXPECT_EQ(plan.polynomial[i], on);
  }
  // Slot 0 stays enabled but loses its temperature column and its order, which turns off the table
  // and the polynomial separately. The radiance column and the coefficients are still set, so
  // those alone are not enough.
  fits[0].lookupTemperature = nullptr;
  fits[0].tempOrder = 0;
  const SUserRangePlan off = MakeUserRangePlan(enable, polys, fits);
  EXPECT_FALSE(off.table[0]);
  EXPECT_FALSE(off.polynomial[0]);
}

} // namespace
} // namespace qor::reduce
