/*
 * Checks RoundHalfAwayFromZero against exact results, from ties to infinities and NaN.
 */
#include "core/convert/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Rounding, HalvesGoAwayFromZeroAndHugeValuesStay)
{
  const double inf = std::numeric_limits<double>::infinity();
  // 0.49999999999999994 + 0.5 rounds up to 1.0, so adding a half and flooring would fail here.
  const struct
  {
    double value;
    double expected;
  } cases[] = {
      {0.5, 1.0},
      {-0.5, -1.0},
      {2.5, 3.0},
      {-2.5, -3.0},
      {2.4999999999999996, 2.0},
      {0.49999999999999994, 0.0},
      {-0.49999999999999994, -0.0},
      {1e18, 1e18},
      {1.5e18 + 0.0, 1.5e18},
      {inf, inf},
      {-inf, -inf},
  };
  for (const auto& c : cases)
    EXPECT_EQ(qor::reduce::RoundHalfAwayFromZero(c.value), c.expected) << c.value;
  EXPECT_TRUE(std::isnan(qor::reduce::RoundHalfAwayFromZero(std::nan(""))));
  // -0.0 == 0.0, so signbit is needed to see the sign.
  EXPECT_TRUE(std::signbit(qor::reduce::RoundHalfAwayFromZero(-0.2)));
}

} // namespace
