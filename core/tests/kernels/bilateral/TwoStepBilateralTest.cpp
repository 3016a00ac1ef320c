#include "core/kernels/bilateral/TwoStepBilateral.h"

#include "core/tests/render/RenderReference.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace qor::ir {
namespace {

using namespace test;

template <class T>
std::vector<T> Filter(const std::vector<T>& src, uint32_t w, uint32_t h, double t, uint16_t radius)
{
  std::vector<T> dst(src.size());
  TwoStepBilateral(dst.data(), src.data(), uint16_t(w), uint16_t(h), t, radius);
  return dst;
}

// Bit patterns (NaN outputs compare too).
template <class T>
void ExpectSameBits(const std::vector<T>& a, const std::vector<T>& b)
{
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i)
    ASSERT_EQ(std::memcmp(&a[i], &b[i], sizeof(T)), 0) << i << ": " << a[i] << " vs " << b[i];
}

template <class T>
class TwoStepBilateralTyped : public ::testing::Test
{
};
TYPED_TEST_SUITE(TwoStepBilateralTyped, RenderTypes);

TYPED_TEST(TwoStepBilateralTyped, MatchesTheReference)
{
  using T = TypeParam;
  const double low = std::is_signed_v<T> ? -120.0 : 0.0;
  const double high = std::is_same_v<T, int8_t> ? 120.0 : 250.0;
  const std::tuple<uint32_t, uint32_t, double, uint16_t> cases[] = {
      {40, 30, 30.0, 3}, {40, 30, 10.5, 1},  {40, 30, 1000.0, 3}, {40, 30, 0.0, 3},  {40, 30, NAN, 2},
      {7, 7, 25.0, 3},   {6, 30, 25.0, 3},   {30, 6, 25.0, 3},    {17, 17, 40.0, 9}, {300, 9, 60.0, 4},
      {9, 300, 60.0, 4}, {20, 20, 25.0, 0},  {150, 70, 1e300, 8},
  };
  unsigned seed = 1;
  for (const auto& [w, h, t, radius] : cases) {
    SCOPED_TRACE(::testing::Message() << w << "x" << h << " tolerance " << t << " radius " << radius);
    const std::vector<T> src = RandomFrame<T>(w, h, low, high, seed++, true);
    ExpectSameBits(Filter(src, w, h, t, radius), RefBilateral(src, w, h, t, radius));
  }
  // Extreme values: the sums stay exact.
  std::vector<T> extreme(400);
  for (std::size_t i = 0; i < extreme.size(); ++i)
    extreme[i] = i % 3 == 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::lowest() / (i % 3 + 1);
  ExpectSameBits(Filter(extreme, 20, 20, 1e300, 8), RefBilateral(extreme, 20, 20, 1e300, 8));
  // One thread and every thread agree.
  const std::vector<T> scene = SceneFrame<T>(500, 300, 20.0, 100.0, 3);
  std::vector<std::vector<T>> results;
  OneThreadAndAll([&] { results.push_back(Filter(scene, 500, 300, 20.0, 3)); });
  ExpectSameBits(results[0], results[1]);
}

TEST(TwoStepBilateralTest, StatedCases)
{
  // The row step of 100, 102, 500, 98, 101 with radius 1 and tolerance 10
  // is 101, 101, 500, 99, 99; a 3-row frame of it has the column step
  // leave those values (all rows equal).
  const std::vector<uint16_t> row{100, 102, 500, 98, 101};
  std::vector<uint16_t> src;
  for (int i = 0; i < 3; ++i)
    src.insert(src.end(), row.begin(), row.end());
  const std::vector<uint16_t> out = Filter(src, 5, 3, 10.0, 1);
  EXPECT_EQ(std::vector<uint16_t>(out.begin(), out.begin() + 5), (std::vector<uint16_t>{101, 101, 500, 99, 99}));
  // Negative values average correctly; means truncate toward zero.
  const std::vector<int8_t> hundreds(9, -100);
  EXPECT_EQ(Filter(hundreds, 3, 3, 1000.0, 1), hundreds);
  const std::vector<int8_t> sevens{-7, 0, 0, -7, 0, 0, -7, 0, 0};
  const std::vector<int8_t> averaged = Filter(sevens, 3, 3, 1000.0, 1);
  EXPECT_EQ(averaged[0], -3);
  EXPECT_EQ(averaged[1], -2);
  // Radius 0 with a positive tolerance returns the source.
  const std::vector<int8_t> pair{-7, 0};
  EXPECT_EQ(Filter(pair, 2, 1, 1000.0, 0), pair);
  // A difference equal to the tolerance does not count.
  const std::vector<int32_t> step{0, 10, 0, 10, 0, 10, 0, 10, 0};
  const std::vector<int32_t> flat = Filter(step, 3, 3, 10.0, 1);
  EXPECT_EQ(flat[4], 0);
  // A constant frame stays; a NaN source element gives 0.
  std::vector<float> constant(100, 3.5f);
  EXPECT_EQ(Filter(constant, 10, 10, 0.5, 3), constant);
  constant[55] = NAN;
  EXPECT_EQ(Filter(constant, 10, 10, 0.5, 3)[55], 0.0f);
  // Radius above 8 acts as 8: a frame narrower than 17 is copied.
  const std::vector<double> small = SceneFrame<double>(16, 40, 0, 10, 1);
  EXPECT_EQ(Filter(small, 16, 40, 1.0, 12), small);
  EXPECT_EQ(Filter(small, 16, 40, 1.0, 300), small);
}

} // namespace
} // namespace qor::ir
