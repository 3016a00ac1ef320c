#include "core/kernels/plot/ScaleToInt16.h"

#include "core/pixels/SimdLevel.h"

#include "core/tests/render/RenderReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace qor {
namespace {

// The stored value from the rule, in long double: NaN and products whose
// truncation leaves the 32-bit range store 0, others their low 16 bits.
int16_t Reference(long double product)
{
  if (std::isnan(product))
    return 0;
  const long double t = std::trunc(product);
  if (t < -2147483648.0L || t > 2147483647.0L)
    return 0;
  const uint32_t bits = static_cast<uint32_t>(static_cast<int64_t>(t));
  return static_cast<int16_t>(static_cast<uint16_t>(bits & 0xFFFFu));
}

template <class T>
long double Product(T x, float factor)
{
  if constexpr (std::is_same_v<T, double>)
    return static_cast<long double>(x * double(factor));
  else
    return static_cast<long double>(static_cast<float>(x) * factor);
}

TEST(ScaleToInt16Test, StatedCases)
{
  int16_t out[4] = {1, 2, 3, 4};
  const uint8_t u8[] = {200};
  ScaleToInt16(out, u8, 0, 0.5f); // count 0 writes nothing
  EXPECT_EQ(out[0], 1);
  ScaleToInt16(out, u8, 1, 0.5f);
  EXPECT_EQ(out[0], 100);
  const int16_t i16[] = {-3};
  ScaleToInt16(out, i16, 1, 1.5f);
  EXPECT_EQ(out[0], -4); // -4.5 truncated
  const int32_t i32[] = {40000, 32768, -32769, 65536};
  ScaleToInt16(out, i32, 4, 1.0f);
  EXPECT_EQ(std::vector<int16_t>(out, out + 4), (std::vector<int16_t>{-25536, -32768, 32767, 0}));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float f[] = {nan, inf, 3e9f, -70000.9f};
  ScaleToInt16(out, f, 4, 1.0f);
  EXPECT_EQ(std::vector<int16_t>(out, out + 4), (std::vector<int16_t>{0, 0, 0, int16_t(-70000 + 65536 * 2)}));
  // The double product keeps double precision: 2^31 - 0.5 truncates into
  // range, while its float product would be 2^31, out of range.
  const double d[] = {2147483647.5, -2147483648.75, 1e300};
  ScaleToInt16(out, d, 3, 1.0f);
  EXPECT_EQ(std::vector<int16_t>(out, out + 3), (std::vector<int16_t>{-1, 0, 0}));
}

template <class T>
class ScaleToInt16Typed : public ::testing::Test
{
};
TYPED_TEST_SUITE(ScaleToInt16Typed, ir::test::RenderTypes);

// Random values over the whole type (NaN and infinities among the floats)
// under factors that keep, wrap and overflow, against the rule, by the
// element loop and by the AVX2 one where the processor has it.
TYPED_TEST(ScaleToInt16Typed, MatchesTheRule)
{
  using T = TypeParam;
  const std::vector<T> data = ir::test::RandomFrame<T>(1031, 1, -1e12, 1e12, 9, true);
  std::vector<int16_t> out(data.size() + 1, 77);
  for (simd::ELevel level : {simd::ELevel::None, simd::ELevel::Avx2})
    for (float factor : {1.0f, 0.5f, -3.25f, 1e-6f, 1e6f, 0.0f, std::numeric_limits<float>::quiet_NaN()}) {
      SCOPED_TRACE(::testing::Message() << factor << " level " << int(level));
      simd::SetLevelLimit(level);
      ScaleToInt16<T>(out.data(), data.data(), uint32_t(data.size()), factor);
      for (std::size_t i = 0; i < data.size(); ++i)
        ASSERT_EQ(out[i], Reference(Product(data[i], factor))) << i << ": " << double(data[i]);
      EXPECT_EQ(out.back(), 77); // nothing past count
    }
  simd::SetLevelLimit(simd::ELevel::Avx2);
}

} // namespace
} // namespace qor
