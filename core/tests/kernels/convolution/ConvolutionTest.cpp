/*
 * Checks Convolution, the two kernel builders and BoxFilter against plain scalar models and
 * hand-worked values. ReferenceConvolution is the model: CheckAgainstReference feeds it and the
 * real function the same random frame and compares the results bit for bit, so the model must
 * round in the same places as the code under test. Fixture tests repeat their body through
 * ForEachLevel, one pass per SIMD level. The remaining tests cover refused arguments, Gaussian
 * weights and the view checks of BoxFilter.
 */
#include "core/kernels/convolution/Convolution.h"

#include "core/pixels/FloatToInt.h"
#include "core/tests/filter/FilterTestSupport.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qor::ir {
namespace {

using test::BitsEqual;
using test::RandomFrame;

// The element rule written out: one reflection about the edge pixel (then
// clamped for sides of at most the radius), single-precision sum in kernel
// order from 0, truncated low 16 bits for integer frames.
template <class T>
std::vector<T> ReferenceConvolution(int32_t w, int32_t h, const std::vector<T>& src, const float* kernel, int32_t kw,
                                    int32_t kh)
{
  // With n = 3, index -1 becomes 1 and index 3 becomes 2 * 3 - 2 - 3 = 1, so the edge pixel is not
  // repeated. With n = 1, index -2 reflects to 2, still outside, and the final clamp brings it to
  // 0.
  const auto mirror = [](int32_t i, int32_t n) {
    if (i < 0)
      i = -i;
    else if (i >= n)
      i = 2 * n - 2 - i;
    return i < 0 ? 0 : (i >= n ? n - 1 : i);
  };
  std::vector<T> dst(src.size());
  for (int32_t r = 0; r < h; ++r) {
    for (int32_t c = 0; c < w; ++c) {
      float sum = 0.0f;
      for (int32_t l = 0; l < kh; ++l)
        for (int32_t m = 0; m < kw; ++m) {
          // Halving the side rounds down, so an even side reaches one further up and left: side 4
          // covers offsets -2 to 1. The product is rounded to float in its own step; a fused
          // multiply-add would round once and could change the last bit.
          const float product = kernel[l * kw + m] * float(src[size_t(mirror(r + l - kh / 2, h)) * w +
                                                                 size_t(mirror(c + m - kw / 2, w))]);
          sum = sum + product;
        }
      // Going through int32 makes an integer sum wrap instead of saturate: 70000.9 truncates to
      // 70000 and is stored in a uint16 as 70000 - 65536 = 4464.
      if constexpr (std::is_same_v<T, float>)
        dst[size_t(r) * w + c] = sum;
      else
        dst[size_t(r) * w + c] = T(TruncI32(sum));
    }
  }
  return dst;
}

class ConvolutionTest : public test::AllSimdLevels
{
};

template <class T>
void CheckAgainstReference(int32_t w, int32_t h, int32_t kw, int32_t kh, const float* kernel, uint32_t seed)
{
  SCOPED_TRACE(::testing::Message() << test::TypeName<T>() << " " << w << "x" << h << " kernel " << kw << "x" << kh);
  const std::vector<T> src = RandomFrame<T>(size_t(w) * h, seed);
  const std::vector<T> expected = ReferenceConvolution(w, h, src, kernel, kw, kh);
  test::OnOneThreadAndPool([&] {
    // Each run gets a fresh destination filled with 123, so elements a thread split leaves out
    // show up as mismatches instead of keeping results from the run before.
    std::vector<T> dst(src.size(), T(123));
    ASSERT_TRUE(Convolution(w, h, src.data(), dst.data(), kernel, kw, kh));
    EXPECT_TRUE(BitsEqual(dst, expected));
  });
}

TEST_F(ConvolutionTest, MatchesTheElementRuleForEveryShape)
{
  // Asymmetric weights catch a flipped kernel or a changed term order.
  float kernel[25];
  // All 25 weights add up to about 10.9, so large uint16 samples push sums past 65535 and exercise
  // the wrap as well. Smaller kernels use the first k * k weights, packed without gaps.
  for (int i = 0; i < 25; ++i)
    kernel[i] = 0.01f + 0.0373f * float(i) - 0.00011f * float(i * i);
  const int32_t sizes[][2] = {{1, 1}, {2, 2}, {1, 9}, {9, 1}, {3, 7}, {4, 4}, {10, 10}, {17, 5}, {5, 17}, {67, 33}};
  ForEachLevel([&] {
    for (const auto& size : sizes)
      for (int32_t k = 1; k <= 5; ++k) {
        CheckAgainstReference<uint16_t>(size[0], size[1], k, k, kernel, uint32_t(k + size[0]));
        CheckAgainstReference<int16_t>(size[0], size[1], k, k, kernel, uint32_t(2 * k + size[1]));
        CheckAgainstReference<float>(size[0], size[1], k, k, kernel, uint32_t(3 * k + size[0]));
      }
    // Rectangular kernels take the general path.
    CheckAgainstReference<float>(23, 11, 3, 5, kernel, 7);
    CheckAgainstReference<uint16_t>(23, 11, 5, 1, kernel, 8);
  });
}

TEST_F(ConvolutionTest, FlatFramesTruncateAndBordersMirrorWithoutRepeating)
{
  float box3[9];
  float box5[25];
  BuildBoxKernel(box3, 3, 3);
  BuildBoxKernel(box5, 5, 5);
  EXPECT_EQ(box3[0], 0.11111111f);
  ForEachLevel([&] {
    // Rounding decides the flat results. Nine float products of 1000 and 1/9 add up to about
    // 999.9999, which truncates to 999, while 1000 times the float 1/25 rounds to exactly 40, and
    // 25 of those give 1000.
    for (const auto& [value, kernel, size, expected] :
         {std::tuple{uint16_t(1000), box3, 3, uint16_t(999)}, std::tuple{uint16_t(1000), box5, 5, uint16_t(1000)},
          std::tuple{uint16_t(65535), box5, 5, uint16_t(65534)}}) {
      std::vector<uint16_t> src(40 * 9, value);
      std::vector<uint16_t> dst(src.size());
      ASSERT_TRUE(Convolution(40, 9, src.data(), dst.data(), kernel, size, size));
      EXPECT_EQ(dst, std::vector<uint16_t>(dst.size(), expected)) << value << " " << size;
    }
    // Rows of 1, 2, 3: the missing neighbours come from the second column.
    std::vector<float> rows = {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3};
    std::vector<float> out(rows.size());
    ASSERT_TRUE(Convolution(3, 4, rows.data(), out.data(), box3, 3, 3));
    // Column 0 averages 2, 1, 2 to 5/3 and column 2 averages 2, 3, 2 to 7/3. Repeating the edge
    // pixel would give 4/3 in column 0.
    for (int r = 0; r < 4; ++r) {
      EXPECT_EQ(out[size_t(r) * 3], 1.6666667f);
      EXPECT_EQ(out[size_t(r) * 3 + 1], 2.0f);
      EXPECT_EQ(out[size_t(r) * 3 + 2], 2.3333335f);
    }
  });
}

TEST_F(ConvolutionTest, NonFiniteSumsStoreZeroInIntegerFrames)
{
  // The NaN sits at the centre, so every sum is NaN whatever the border rule does. The destination
  // starts at 7 to show that 0 is really written.
  float kernel[9] = {0, 0, 0, 0, std::numeric_limits<float>::quiet_NaN(), 0, 0, 0, 0};
  std::vector<uint16_t> src(9, 5);
  std::vector<uint16_t> dst(9, 7);
  ASSERT_TRUE(Convolution(3, 3, src.data(), dst.data(), kernel, 3, 3));
  EXPECT_EQ(dst, std::vector<uint16_t>(9, 0));
}

// A 6x5 kernel needs 30 weights, more than the 25 of the array. Refused calls must leave the
// destination at 4.0, whereas an empty frame is valid and succeeds with nothing to write.
TEST(Convolution, RefusesSidesBeyondTheKernelArray)
{
  float kernel[25] = {};
  std::vector<float> src(16), dst(16, 4.0f);
  EXPECT_FALSE(Convolution(4, 4, src.data(), dst.data(), kernel, 6, 5));
  EXPECT_FALSE(Convolution(4, 4, src.data(), dst.data(), kernel, 3, 0));
  EXPECT_FALSE(Convolution(-4, 4, src.data(), dst.data(), kernel, 3, 3));
  EXPECT_EQ(dst, std::vector<float>(16, 4.0f));
  EXPECT_TRUE(Convolution(0, 4, src.data(), dst.data(), kernel, 3, 3));
}

TEST(GaussianKernel, WeightsOfTheDefaultSigma)
{
  float weights[9];
  BuildGaussianKernel(0.85f, weights, 3, 3);
  // Before normalising, an edge weighs exp(-1 / 1.445), about 0.5006, a corner its square, 0.2506,
  // and the centre 1. Their total of about 4.0044 divides each.
  for (int corner : {0, 2, 6, 8})
    EXPECT_NEAR(weights[corner], 0.0625691f, 5e-7f);
  for (int edge : {1, 3, 5, 7})
    EXPECT_NEAR(weights[edge], 0.125f, 5e-7f);
  EXPECT_NEAR(weights[4], 0.249724f, 5e-7f);
  // Sigma enters only as a square, so its sign must not change a single bit.
  float negative[9];
  BuildGaussianKernel(-0.85f, negative, 3, 3);
  EXPECT_EQ(0, std::memcmp(weights, negative, sizeof weights));
  // The exponent in single precision, the power and scale in double.
  float five[25];
  BuildGaussianKernel(1.5f, five, 5, 5);
  float reference[25];
  float sum = 0.0f;
  for (int i = -2, n = 0; i <= 2; ++i)
    for (int k = -2; k <= 2; ++k, ++n) {
      // The mix of precisions, the shortened constant for e and the float running sum all affect
      // the last bits, and the comparison below is bytewise.
      const float x = -float(i * i + k * k) / ((1.5f + 1.5f) * 1.5f);
      reference[n] = float((1.0 / (6.283185307179586 * (1.5 * 1.5))) * std::pow(2.718281828, double(x)));
      sum += reference[n];
    }
  for (float& r : reference)
    r /= sum;
  EXPECT_EQ(0, std::memcmp(five, reference, sizeof five));
}

TEST(BoxFilter, SmoothsInt16AndChecksItsViews)
{
  std::vector<int16_t> src(6 * 6, -300);
  // Index 14 is row 2, column 2. At the top left corner mirroring counts this outlier four times:
  // (21 * -300 + 4 * 30000) / 25 = 4548.
  src[14] = 30000;
  std::vector<int16_t> dst(src.size());
  TypedImageView out = test::ViewOf(dst, 6, 6);
  ASSERT_TRUE(BoxFilter(out, test::ViewOf(src, 6, 6), 5));
  float box[25];
  BuildBoxKernel(box, 5, 5);
  EXPECT_TRUE(BitsEqual(dst, ReferenceConvolution(6, 6, src, box, 5, 5)));

  // Refused in turn: int32 elements, differing heights, a side of 7, and a view whose 10 bytes
  // cannot hold the 72 of a 6x6 int16 frame.
  std::vector<int32_t> wide(36);
  std::vector<int16_t> lower(30);
  TypedImageView wideView = test::ViewOf(wide, 6, 6);
  TypedImageView lowerView = test::ViewOf(lower, 6, 5);
  EXPECT_FALSE(BoxFilter(wideView, test::ViewOf(wide, 6, 6), 5));
  EXPECT_FALSE(BoxFilter(lowerView, test::ViewOf(src, 6, 6), 5));
  EXPECT_FALSE(BoxFilter(out, test::ViewOf(src, 6, 6), 7));
  TypedImageView shortView = out;
  shortView.byteSize = 10;
  EXPECT_FALSE(BoxFilter(shortView, test::ViewOf(src, 6, 6), 5));
}

} // namespace
} // namespace qor::ir
