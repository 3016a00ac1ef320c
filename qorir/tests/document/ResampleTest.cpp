/*
 * Checks bilinear and nearest resizing and the perspective warp against a slower double-precision
 * reference computed pixel by pixel in the tests. Small patterned images are passed in as views,
 * and each output pixel is compared with the reference, exactly for resizing and within 1 for the
 * warp. The last test feeds crops, formats, matrices and byte sizes that must be refused.
 */
#include "qorir/document/Resample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qor::ir::test {
namespace {

// Double-precision references with the 1/2048 weights.
double Weight(double fraction)
{
  // Rounds to the nearest whole step: 0.5 gives 1024. A fraction from 2047.5/2048 up gives the
  // full 2048, which leaves the nearer sample no weight.
  return std::floor(fraction * 2048.0 + 0.5);
}

int Combine(double p00, double p01, double p10, double p11, double wx, double wy)
{
  const double top = p00 * (2048 - wx) + p01 * wx;
  const double bottom = p10 * (2048 - wx) + p11 * wx;
  // The two weight sums of 2048 multiply to 4194304, divided out once at the end, so there is a
  // single rounding, half upwards. The products stay far below 2^53 and are exact in double.
  return int(std::floor((top * (2048 - wy) + bottom * wy) / 4194304.0 + 0.5));
}

struct SImage
{
  int w, h, c;
  std::vector<uint8_t> px;
  SImage(int width, int height, int channels) : w(width), h(height), c(channels), px(size_t(width * height * channels))
  {
    for (size_t i = 0; i < px.size(); ++i)
      px[i] = uint8_t((i * 37 + i / 7 * 11) & 255);
  }
  TypedImageView View()
  {
    const EElementType t = c == 3 ? EElementType::RGB24 : EElementType::UInt8;
    // The view borrows px, so the image must outlive it. Rows are packed, with w * c bytes from
    // one row to the next.
    return TypedImageView{t, px.data(), uint64_t(w), uint64_t(h), 1, uint64_t(w * c), px.size()};
  }
  double At(int x, int y, int ch) const { return px[size_t((y * w + x) * c + ch)]; }
};

TEST(Resample, BilinearResizeMatchesTheReference)
{
  for (int channels : {1, 3}) {
    SImage src(13, 9, channels);
    SImage dst(5, 4, channels);
    const CRect crop(2, 1, 12, 9);
    ASSERT_TRUE(ResizePicture(src.View(), crop, dst.View(), EResampleFilter::Bilinear));
    auto axis = [](int d, int start, int size, int dsize, int& i0, int& i1, double& w) {
      // Pixel centres are aligned. Here 10 crop columns go to 5, so d = 0 gives 0.5 * 10 / 5 - 0.5
      // = 0.5, which blends columns 2 and 3 with weight 1024.
      double f = (d + 0.5) * double(size) / dsize - 0.5;
      f = std::max(f, 0.0);
      int i = int(std::floor(f));
      double frac = f - i;
      if (i >= size - 1) {
        i = size - 1;
        frac = 0;
      }
      i0 = start + i;
      // The second neighbour is held inside the crop, not the source: column 12 exists in the
      // image but must not bleed in.
      i1 = start + std::min(i + 1, size - 1);
      w = Weight(frac);
    };
    for (int y = 0; y < dst.h; ++y)
      for (int x = 0; x < dst.w; ++x) {
        int x0, x1, y0, y1;
        double wx, wy;
        axis(x, crop.left, crop.Width(), dst.w, x0, x1, wx);
        axis(y, crop.top, crop.Height(), dst.h, y0, y1, wy);
        for (int ch = 0; ch < channels; ++ch)
          ASSERT_EQ(dst.At(x, y, ch),
                    Combine(src.At(x0, y0, ch), src.At(x1, y0, ch), src.At(x0, y1, ch), src.At(x1, y1, ch), wx, wy));
      }
  }
}

TEST(Resample, NearestResizeTakesTruncatedPositions)
{
  SImage src(4, 3, 3);
  SImage dst(10, 7, 3);
  ASSERT_TRUE(ResizePicture(src.View(), CRect(0, 0, 4, 3), dst.View(), EResampleFilter::Nearest));
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 10; ++x)
      for (int ch = 0; ch < 3; ++ch)
        ASSERT_EQ(dst.At(x, y, ch), src.At(x * 4 / 10, y * 3 / 7, ch));
}

TEST(Resample, PerspectiveWarpMatchesTheReference)
{
  SImage src(11, 8, 1);
  SImage dst(9, 7, 1);
  const double m[9] = {1.1, 0.05, -0.7, -0.03, 0.95, 0.4, 0.002, -0.001, 1.0};
  ASSERT_TRUE(WarpPicture(src.View(), dst.View(), m, true));
  // The inverse as the reference computes it: solve M (sx, sy, 1)' ~ (x, y, 1)'.
  for (int y = 0; y < dst.h; ++y)
    for (int x = 0; x < dst.w; ++x) {
      // Solve the 2 x 2 system for sx, sy (w cancels).
      const double a = m[0] - x * m[6], b = m[1] - x * m[7], e = x * m[8] - m[2];
      const double c = m[3] - y * m[6], d = m[4] - y * m[7], f = y * m[8] - m[5];
      const double det = a * d - b * c;
      const double sx = (e * d - b * f) / det, sy = (a * f - e * c) / det;
      int expected = 0;
      // Positions up to one pixel outside still touch the image and blend with 0. Destination (0,
      // 0) maps to about (0.65, -0.40), so its upper row counts as 0.
      if (sx > -1 && sx < src.w && sy > -1 && sy < src.h) {
        const int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
        auto at = [&](int px, int py) { return px >= 0 && px < src.w && py >= 0 && py < src.h ? src.At(px, py, 0) : 0.0; };
        expected = Combine(at(x0, y0), at(x0 + 1, y0), at(x0, y0 + 1), at(x0 + 1, y0 + 1), Weight(sx - x0),
                           Weight(sy - y0));
      }
      // The two inversions may differ in the last bits of a weight.
      ASSERT_NEAR(dst.At(x, y, 0), expected, 1) << x << "," << y;
    }
}

TEST(Resample, RefusesBadInput)
{
  SImage src(4, 4, 1), dst(4, 4, 1), colour(4, 4, 3);
  EXPECT_FALSE(ResizePicture(src.View(), CRect(0, 0, 5, 4), dst.View(), EResampleFilter::Nearest));
  EXPECT_FALSE(ResizePicture(src.View(), CRect(2, 0, 2, 4), dst.View(), EResampleFilter::Nearest));
  EXPECT_FALSE(ResizePicture(src.View(), CRect(0, 0, 4, 4), colour.View(), EResampleFilter::Nearest));
  // The second row is twice the first, so the determinant is 1 * 4 - 2 * 2 = 0 and no inverse
  // exists.
  const double singular[9] = {1, 2, 0, 2, 4, 0, 0, 0, 1};
  EXPECT_FALSE(WarpPicture(src.View(), dst.View(), singular, false));
  const double nan[9] = {1, 0, std::nan(""), 0, 1, 0, 0, 0, 1};
  EXPECT_FALSE(WarpPicture(src.View(), dst.View(), nan, false));
  TypedImageView shortView = src.View();
  // Four rows of 4 bytes need 16, so 15 is one byte short.
  shortView.byteSize = 15;
  EXPECT_FALSE(IsUsablePicture(shortView));
}

} // namespace
} // namespace qor::ir::test
