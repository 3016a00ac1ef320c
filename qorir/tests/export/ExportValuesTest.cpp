/*
 * Checks the scaling of pixel values to 16 bits against a plain scalar rule, for ten element types
 * and under two limits on the vector level. Reference gives the expected value for each element. A
 * second test covers whole images: padded rows, refused views, and conversion to float without
 * scaling.
 */
#include "qorir/export/ExportValues.h"

#include "core/pixels/SimdLevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

namespace {

using namespace qor;
using namespace qor::ir;

// The rule written out: the product (float, or double for double input),
// clamped to 0-65535, NaN 0, truncated.
template <class T>
uint16_t Reference(T x, float factor)
{
  const double p = std::is_same_v<T, double> ? double(x) * double(factor) : double(float(x) * factor);
  // NaN and values out of range must be settled before the cast, since converting them to uint16_t
  // is undefined.
  if (std::isnan(p) || p <= 0.0)
    return 0;
  if (p >= 65535.0)
    return 65535;
  return uint16_t(p);
}

template <class T>
class ScaleToUInt16Clamped : public ::testing::Test
{
};

using Types = ::testing::Types<int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t, float, double>;
TYPED_TEST_SUITE(ScaleToUInt16Clamped, Types);

TYPED_TEST(ScaleToUInt16Clamped, MatchesTheRuleOnEveryLevel)
{
  using T = TypeParam;
  std::vector<T> input;
  const auto lo = std::numeric_limits<T>::lowest();
  const auto hi = std::numeric_limits<T>::max();
  // Values the type cannot hold are left out, as the cast to T would have no defined result for
  // them.
  for (double v : {0.0, 1.0, 2.5, -1.0, -3.7, 99.9, 200.0, 32767.0, 40000.0, 65535.0, 65535.4, 70000.0, 1e12})
    if (v >= double(lo) && v <= double(hi))
      input.push_back(T(v));
  input.push_back(lo);
  input.push_back(hi);
  if constexpr (std::is_floating_point_v<T>) {
    input.push_back(std::numeric_limits<T>::quiet_NaN());
    input.push_back(std::numeric_limits<T>::infinity());
    input.push_back(-std::numeric_limits<T>::infinity());
  }
  // Long enough for the packed loop.
  while (input.size() < 67)
    input.push_back(T(input.size() * 3));
  // The factor -2 turns signs around: negative input becomes positive output, and positive input
  // is clamped to 0.
  for (const float factor : {1.0f, 0.5f, 1.5f, 100.0f, -2.0f}) {
    for (const simd::ELevel level : {simd::ELevel::None, simd::ELevel::Avx2}) {
      simd::SetLevelLimit(level);
      // 67 elements do not divide evenly into vectors, so the leftover ones are tested too. The 7s
      // reveal elements that were not written.
      std::vector<uint16_t> out(input.size(), 7);
      qor::ir::ScaleToUInt16Clamped(out.data(), input.data(), uint32_t(input.size()), factor);
      for (std::size_t i = 0; i < input.size(); ++i)
        ASSERT_EQ(out[i], Reference(input[i], factor)) << double(input[i]) << " x " << factor;
    }
  }
  // The limit is not tied to this test's scope, so the higher one is set again for later tests.
  simd::SetLevelLimit(simd::ELevel::Avx2);
}

TEST(ScaleImageToUInt16, RowsWithStrideAndRefusals)
{
  // A stride of 12 bytes is three floats for a width of two; the third is padding and must not
  // reach the result. 1.9 * 2 = 3.8 is cut to 3.
  std::vector<float> data = {1.9f, 70000.0f, 0.0f, -5.0f, 3.0f, 0.0f};
  const TypedImageView view{EElementType::Flt32, data.data(), 2, 2, 1, 12, 24};
  std::vector<uint16_t> out;
  ASSERT_TRUE(ScaleImageToUInt16(view, 2.0f, out));
  EXPECT_EQ(out, (std::vector<uint16_t>{3, 65535, 0, 6}));
  TypedImageView rgb = view;
  rgb.type = EElementType::RGB24;
  EXPECT_FALSE(ScaleImageToUInt16(rgb, 1.0f, out));
  TypedImageView cut = view;
  // The second row ends at byte 12 + 8 = 20, so a size of 16 is too small.
  cut.byteSize = 16;
  EXPECT_FALSE(ScaleImageToUInt16(cut, 1.0f, out));
  std::vector<float> floats;
  ASSERT_TRUE(ConvertImageToFloat(view, floats));
  EXPECT_EQ(floats, (std::vector<float>{1.9f, 70000.0f, -5.0f, 3.0f}));
}

} // namespace
