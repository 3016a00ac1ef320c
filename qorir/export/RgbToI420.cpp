#include "qorir/export/RgbToI420.h"

#include <algorithm>

namespace qor::ir {

namespace {

// The three sums of a pixel from one table entry per channel. Each entry
// holds its channel's weighted share of the Y, U and V sums in three 21-bit
// fields; every share is made non-negative by moving the negative weights'
// largest magnitude into the red entry's constant, so each field's total is
// exactly its formula's numerator (below 2^21: Y at most 1929348, U and V at
// most 1970162) and no field carries into the next.
constexpr int kField = 21;
constexpr uint64_t kFieldMask = (uint64_t(1) << kField) - 1;

constexpr uint64_t Pack(int64_t y, int64_t u, int64_t v)
{
  return uint64_t(y) | uint64_t(u) << kField | uint64_t(v) << (2 * kField);
}

struct STables
{
  uint64_t channel[3][256];
};

constexpr STables MakeTables()
{
  STables t{};
  constexpr int64_t uGreen = 2384 * 255, vGreen = 3013 * 255, vBlue = 585 * 255;
  for (int64_t c = 0; c < 256; ++c) {
    t.channel[0][c] = Pack(2104 * c + 0x21000, -1214 * c + 0x101000 - uGreen, 3598 * c + 0x101000 - vGreen - vBlue);
    t.channel[1][c] = Pack(4130 * c, uGreen - 2384 * c, vGreen - 3013 * c);
    t.channel[2][c] = Pack(802 * c, 3598 * c, vBlue - 585 * c);
  }
  return t;
}

constexpr STables kTables = MakeTables();

inline uint64_t SumsOf(const uint8_t* p)
{
  return kTables.channel[0][p[0]] + kTables.channel[1][p[1]] + kTables.channel[2][p[2]];
}
inline uint32_t LumaOf(uint64_t sums)
{
  return uint32_t((sums & kFieldMask) >> 13);
}
inline uint32_t BlueOf(uint64_t sums)
{
  return uint32_t(((sums >> kField) & kFieldMask) >> 13);
}
inline uint32_t RedOf(uint64_t sums)
{
  return uint32_t((sums >> (2 * kField)) >> 13);
}

// The luma of a row pair and the chroma sums of its columns.
void RowPair(const uint8_t* __restrict s0, const uint8_t* __restrict s1, uint32_t width, uint8_t* __restrict y0,
             uint8_t* __restrict y1, uint16_t* __restrict blue, uint16_t* __restrict red)
{
  for (uint32_t x = 0; x < width; ++x) {
    const uint64_t a = SumsOf(s0 + 3 * std::size_t(x));
    const uint64_t b = SumsOf(s1 + 3 * std::size_t(x));
    y0[x] = uint8_t(LumaOf(a));
    y1[x] = uint8_t(LumaOf(b));
    blue[x] = uint16_t(BlueOf(a) + BlueOf(b));
    red[x] = uint16_t(RedOf(a) + RedOf(b));
  }
}

} // namespace

void ConvertRgbToI420(const uint8_t* rgb, std::size_t stride, uint32_t width, uint32_t height,
                      std::vector<uint8_t>& out)
{
  const std::size_t w2 = (std::size_t(width) + 1) & ~std::size_t(1);
  const std::size_t h2 = (std::size_t(height) + 1) & ~std::size_t(1);
  out.resize(w2 * h2 * 3 / 2);
  if (width == 0 || height == 0)
    return;
  uint8_t* yPlane = out.data();
  uint8_t* uPlane = yPlane + w2 * h2;
  uint8_t* vPlane = uPlane + (w2 / 2) * (h2 / 2);
  // Per row pair: the luma of both rows, and per column the chroma of its
  // two pixels summed; then per block the two columns' sums. An odd last
  // row stands in for the added one, and an odd last column is taken twice,
  // which gives the averages of two (and the corner's own values) exactly.
  std::vector<uint16_t> blue(w2), red(w2);

  for (std::size_t by = 0; by < h2 / 2; ++by) {
    const std::size_t r0 = 2 * by;
    const std::size_t r1 = std::min<std::size_t>(r0 + 1, height - 1);
    const uint8_t* s0 = rgb + r0 * stride;
    const uint8_t* s1 = rgb + r1 * stride;
    uint8_t* y0 = yPlane + r0 * w2;
    uint8_t* y1 = y0 + w2;
    RowPair(s0, s1, width, y0, y1, blue.data(), red.data());
    if (width & 1u) {
      y0[width] = y0[width - 1];
      y1[width] = y1[width - 1];
      blue[width] = blue[width - 1];
      red[width] = red[width - 1];
    }
    uint8_t* u = uPlane + by * (w2 / 2);
    uint8_t* v = vPlane + by * (w2 / 2);
    for (std::size_t bx = 0; bx < w2 / 2; ++bx) {
      u[bx] = uint8_t((blue[2 * bx] + blue[2 * bx + 1]) >> 2);
      v[bx] = uint8_t((red[2 * bx] + red[2 * bx + 1]) >> 2);
    }
  }
}

void ConvertRgbToI420(const QImage& picture, std::vector<uint8_t>& out)
{
  if (picture.format() == QImage::Format_RGB888) {
    ConvertRgbToI420(picture.constBits(), std::size_t(picture.bytesPerLine()), uint32_t(picture.width()),
                     uint32_t(picture.height()), out);
    return;
  }
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  ConvertRgbToI420(rgb.constBits(), std::size_t(rgb.bytesPerLine()), uint32_t(rgb.width()), uint32_t(rgb.height()),
                   out);
}

} // namespace qor::ir
