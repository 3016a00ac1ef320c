#include "core/kernels/userpoly/UserPolynomial.h"

#include "core/tests/kernels/userpoly/UserPolynomialTestSupport.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace qor::reduce;
using qor::test::ReferencePolynomial;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(UserPolynomialModel, EvaluatesEveryOrderCode)
{
  const double c[] = {1, 2};
  EXPECT_EQ(6.0, EvaluateUserPolynomial(2.5, c, 1, 0, 1));
  EXPECT_EQ(0.0, EvaluateUserPolynomial(2.5, c, -7, 0, 1));
  const double line[] = {5, 0.5};
  EXPECT_EQ(605.0, EvaluateUserPolynomial(1000, line, -1, 400, 2));
  EXPECT_EQ(610.0, EvaluateUserPolynomial(1000, line, -2, 400, 2));
  EXPECT_EQ(14.0, EvaluateUserPolynomial(7, nullptr, 0, 0, 2));
  const double square[] = {0, 0, 1};
  EXPECT_EQ(2.5e9, EvaluateUserPolynomial(50000, square, 2, 0, 1));
  // Every order against the reference on a spread of values.
  const double coeffs[] = {0.5, -1.25, 3e-3, -7e-7, 1e-11, 2e-15, -3e-20, 1e-24, 5e-29};
  for (int32_t order = -2; order <= 8; ++order)
    for (const double x : {0.0, -0.0, 1.0, 3.75, 1234.5, 65535.0, -1e6, kNaN}) {
      const double expected = ReferencePolynomial(x, coeffs, order, true, 17.0, 0.75);
      EXPECT_TRUE(qor::test::SameValue(expected, EvaluateUserPolynomial(x, coeffs, order, 17.0, 0.75)))
          << order << " " << x;
    }
}

class UserPolynomialLut : public qor::test::AllSimdLevels
{
};

// Each entry is the model value of its count rounded to float, at every
// SIMD level, for every order and for tables starting anywhere.
TEST_F(UserPolynomialLut, EntriesAreTheModelValuesOfTheirCounts)
{
  const double coeffs[] = {-40.0, 0.0125, 3e-7, -2e-12, 1e-17, 3e-22, -1e-27, 2e-32, -4e-37};
  std::vector<float> values(65536);
  std::vector<uint8_t> flags(65536, 0x55);
  ForEachLevel([&] {
    for (int32_t order = -2; order <= 8; ++order) {
      ASSERT_TRUE(BuildUserPolynomialLut(0, 65535, values.data(), flags.data(), false, 0, 0, 0, 0, coeffs, order,
                                         1000.5, 1.25));
      for (uint32_t count = 0; count < 65536; ++count) {
        const float expected = static_cast<float>(EvaluateUserPolynomial(count, coeffs, order, 1000.5, 1.25));
        if (!qor::test::SameValue(expected, values[count])) {
          ADD_FAILURE() << "order " << order << " count " << count;
          break;
        }
      }
      EXPECT_TRUE(std::all_of(flags.begin(), flags.end(), [](uint8_t f) { return f == 0; }));
    }
    // A table from lo = 100 on, one entry for lo = hi.
    std::vector<float> part(7, -1.0f);
    ASSERT_TRUE(BuildUserPolynomialLut(100, 105, part.data(), nullptr, false, 0, 0, 0, 0, coeffs, 3, 0, 1));
    for (uint32_t i = 0; i < 6; ++i)
      EXPECT_EQ(static_cast<float>(EvaluateUserPolynomial(100 + i, coeffs, 3, 0, 1)), part[i]);
    EXPECT_EQ(-1.0f, part[6]);
    ASSERT_TRUE(BuildUserPolynomialLut(100, 100, part.data(), nullptr, false, 0, 0, 0, 0, coeffs, 0, 0, 2));
    EXPECT_EQ(200.0f, part[0]);
    EXPECT_EQ(static_cast<float>(EvaluateUserPolynomial(101, coeffs, 3, 0, 1)), part[1]);
  });
}

TEST(UserPolynomialLutBuilder, RefusesOrdersWithoutValueAndReversedBounds)
{
  float values[4] = {1, 2, 3, 4};
  uint8_t flags[4] = {9, 9, 9, 9};
  const double coeffs[] = {1, 1};
  EXPECT_FALSE(BuildUserPolynomialLut(0, 3, values, flags, false, 0, 0, 0, 0, coeffs, -3, 0, 1));
  EXPECT_FALSE(BuildUserPolynomialLut(0, 3, values, flags, true, 0, 0, 0, 0, coeffs, INT32_MIN, 0, 1));
  EXPECT_FALSE(BuildUserPolynomialLut(200, 199, values, flags, false, 0, 0, 0, 0, coeffs, 1, 0, 1));
  EXPECT_FALSE(BuildUserPolynomialLut(65535, 0, values, flags, false, 0, 0, 0, 0, coeffs, 1, 0, 1));
  const float before[] = {1, 2, 3, 4};
  EXPECT_TRUE(std::equal(values, values + 4, before));
  EXPECT_TRUE(std::all_of(flags, flags + 4, [](uint8_t f) { return f == 9; }));
}

// With clamping every entry gets its flag written: 0 inside the open window
// or NaN, 1 kept, 2 and 4 clamped; the values are clamped as stored floats.
TEST(UserPolynomialLutBuilder, ClampsAndFlagsEveryEntry)
{
  // order 0, scale 5: counts 0 .. 6 give 0, 5, ..., 30.
  float values[7];
  uint8_t flags[7];
  std::fill(flags, flags + 7, 0x20);
  ASSERT_TRUE(BuildUserPolynomialLut(0, 6, values, flags, true, 0, 0, 10, 20, nullptr, 0, 0, 5));
  const float expectedValues[] = {10, 10, 10, 15, 20, 20, 20};
  const uint8_t expectedFlags[] = {2, 2, 1, 1, 1, 4, 4};
  EXPECT_TRUE(std::equal(values, values + 7, expectedValues));
  EXPECT_TRUE(std::equal(flags, flags + 7, expectedFlags));

  // Window 10 to 20 is open: 15 keeps flag 0, 10 and 20 are tested.
  ASSERT_TRUE(BuildUserPolynomialLut(0, 6, values, flags, true, 10, 20, 0, 30, nullptr, 0, 0, 5));
  const uint8_t windowFlags[] = {1, 1, 1, 0, 1, 1, 1};
  EXPECT_TRUE(std::equal(flags, flags + 7, windowFlags));

  // Without a flag table the values are clamped all the same.
  ASSERT_TRUE(BuildUserPolynomialLut(0, 6, values, nullptr, true, 0, 0, 10, 20, nullptr, 0, 0, 5));
  EXPECT_TRUE(std::equal(values, values + 7, expectedValues));

  // NaN stays NaN with flag 0.
  const double nanCoeffs[] = {kNaN, 1};
  ASSERT_TRUE(BuildUserPolynomialLut(3, 3, values, flags, true, 0, 0, 10, 20, nanCoeffs, 1, 0, 1));
  EXPECT_TRUE(std::isnan(values[0]));
  EXPECT_EQ(0, flags[0]);

  // The test sees the rounded value: 16777217 is stored as 16777216 and is
  // not above a clamp limit of 16777217.
  const double big[] = {16777217, 0};
  ASSERT_TRUE(BuildUserPolynomialLut(0, 0, values, flags, true, 0, 0, 0, 16777217, big, 1, 0, 1));
  EXPECT_EQ(16777216.0f, values[0]);
  EXPECT_EQ(1, flags[0]);
}

} // namespace
