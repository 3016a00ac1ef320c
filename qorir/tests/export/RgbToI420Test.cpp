#include "qorir/export/RgbToI420.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace qor::ir {
namespace {

// The frame from the rules, one output sample at a time: full blocks sum
// four chroma values, an odd last column or row averages two, an odd corner
// keeps its own.
std::vector<uint8_t> Reference(const std::vector<uint8_t>& rgb, std::size_t stride, int w, int h)
{
  const auto px = [&](int x, int y) { return rgb.data() + std::size_t(y) * stride + std::size_t(x) * 3; };
  const auto Y = [&](int x, int y) {
    const uint8_t* p = px(x, y);
    return (2104 * p[0] + 4130 * p[1] + 802 * p[2] + 0x21000) >> 13;
  };
  const auto U = [&](int x, int y) {
    const uint8_t* p = px(x, y);
    return (-1214 * p[0] - 2384 * p[1] + 3598 * p[2] + 0x101000) >> 13;
  };
  const auto V = [&](int x, int y) {
    const uint8_t* p = px(x, y);
    return (3598 * p[0] - 3013 * p[1] - 585 * p[2] + 0x101000) >> 13;
  };
  const int w2 = (w + 1) / 2 * 2, h2 = (h + 1) / 2 * 2;
  std::vector<uint8_t> out(std::size_t(w2) * h2 * 3 / 2);
  for (int y = 0; y < h2; ++y)
    for (int x = 0; x < w2; ++x)
      out[std::size_t(y) * w2 + x] = uint8_t(Y(std::min(x, w - 1), std::min(y, h - 1)));
  uint8_t* u = out.data() + std::size_t(w2) * h2;
  uint8_t* v = u + std::size_t(w2 / 2) * (h2 / 2);
  for (int by = 0; by < h2 / 2; ++by)
    for (int bx = 0; bx < w2 / 2; ++bx) {
      const int x = 2 * bx, y = 2 * by;
      const bool oddX = x + 1 == w, oddY = y + 1 == h;
      int su, sv;
      if (oddX && oddY) {
        su = U(x, y);
        sv = V(x, y);
      } else if (oddX) {
        su = (U(x, y) + U(x, y + 1)) >> 1;
        sv = (V(x, y) + V(x, y + 1)) >> 1;
      } else if (oddY) {
        su = (U(x, y) + U(x + 1, y)) >> 1;
        sv = (V(x, y) + V(x + 1, y)) >> 1;
      } else {
        su = (U(x, y) + U(x + 1, y) + U(x, y + 1) + U(x + 1, y + 1)) >> 2;
        sv = (V(x, y) + V(x + 1, y) + V(x, y + 1) + V(x + 1, y + 1)) >> 2;
      }
      u[std::size_t(by) * (w2 / 2) + bx] = uint8_t(su);
      v[std::size_t(by) * (w2 / 2) + bx] = uint8_t(sv);
    }
  return out;
}

TEST(RgbToI420Test, MatchesTheRules)
{
  std::mt19937 rng(4);
  std::uniform_int_distribution<int> byte(0, 255);
  for (const auto& [w, h] : {std::pair<int, int>{1, 1}, {2, 2}, {5, 3}, {6, 7}, {7, 7}, {641, 481}, {64, 2}}) {
    SCOPED_TRACE(::testing::Message() << w << "x" << h);
    const std::size_t stride = std::size_t(w) * 3 + 5; // rows apart by more than their pixels
    std::vector<uint8_t> rgb(stride * h);
    for (auto& b : rgb)
      b = uint8_t(byte(rng));
    // Extremes in the first pixels: black, white, pure red, green, blue.
    const uint8_t extremes[] = {0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    std::copy(extremes, extremes + std::min<std::size_t>(15, std::size_t(w) * 3), rgb.begin());
    std::vector<uint8_t> out(3, 99);
    ConvertRgbToI420(rgb.data(), stride, uint32_t(w), uint32_t(h), out);
    EXPECT_EQ(out, Reference(rgb, stride, w, h));
  }
}

// A 641 x 481 picture gives a 642 x 482 stream whose added column and row
// repeat the last ones; a QImage's padded scanlines are read as rows.
TEST(RgbToI420Test, OddPictureThroughAnImage)
{
  QImage picture(641, 481, QImage::Format_RGB888);
  for (int y = 0; y < 481; ++y)
    for (int x = 0; x < 641; ++x)
      picture.setPixelColor(x, y, QColor(x & 255, y & 255, (x * y) & 255));
  std::vector<uint8_t> out;
  ConvertRgbToI420(picture, out);
  ASSERT_EQ(out.size(), 642u * 482u * 3u / 2u);
  const std::vector<uint8_t> rgb(picture.constBits(), picture.constBits() + picture.sizeInBytes());
  EXPECT_EQ(out, Reference(rgb, std::size_t(picture.bytesPerLine()), 641, 481));
  for (int y = 0; y < 481; ++y)
    ASSERT_EQ(out[std::size_t(y) * 642 + 641], out[std::size_t(y) * 642 + 640]);
  for (int x = 0; x < 642; ++x)
    ASSERT_EQ(out[481u * 642 + x], out[480u * 642 + x]);
  // Any other format is converted first.
  std::vector<uint8_t> fromArgb;
  ConvertRgbToI420(picture.convertToFormat(QImage::Format_ARGB32), fromArgb);
  EXPECT_EQ(fromArgb, out);
  // White and black: luma 235 and 16, chroma 128.
  QImage white(2, 2, QImage::Format_RGB888);
  white.fill(Qt::white);
  ConvertRgbToI420(white, out);
  EXPECT_EQ(out, (std::vector<uint8_t>{235, 235, 235, 235, 128, 128}));
  white.fill(Qt::black);
  ConvertRgbToI420(white, out);
  EXPECT_EQ(out, (std::vector<uint8_t>{16, 16, 16, 16, 128, 128}));
}

} // namespace
} // namespace qor::ir
