#include "qorir/export/RgbToI420.h"

#include <algorithm>

namespace qor::ir {

namespace {

// The weighted channels of the three sums, rounding constants in the red
// entries: a sum is three table entries, exactly the integer formula.
struct STables
{
  int32_t y[3][256];
  int32_t u[3][256];
  int32_t v[3][256];
};

constexpr STables MakeTables()
{
  STables t{};
  for (int32_t c = 0; c < 256; ++c) {
    t.y[0][c] = 2104 * c + 0x21000;
    t.y[1][c] = 4130 * c;
    t.y[2][c] = 802 * c;
    t.u[0][c] = -1214 * c + 0x101000;
    t.u[1][c] = -2384 * c;
    t.u[2][c] = 3598 * c;
    t.v[0][c] = 3598 * c + 0x101000;
    t.v[1][c] = -3013 * c;
    t.v[2][c] = -585 * c;
  }
  return t;
}

constexpr STables kTables = MakeTables();

// The luma of a row pair and the chroma sums of its columns.
void RowPair(const uint8_t* __restrict s0, const uint8_t* __restrict s1, uint32_t width, uint8_t* __restrict y0,
             uint8_t* __restrict y1, uint16_t* __restrict blue, uint16_t* __restrict red)
{
  const STables& t = kTables;
  for (uint32_t x = 0; x < width; ++x) {
    const uint8_t* a = s0 + 3 * std::size_t(x);
    const uint8_t* b = s1 + 3 * std::size_t(x);
    const uint8_t ra = a[0], ga = a[1], ba = a[2], rb = b[0], gb = b[1], bb = b[2];
    y0[x] = uint8_t((t.y[0][ra] + t.y[1][ga] + t.y[2][ba]) >> 13);
    y1[x] = uint8_t((t.y[0][rb] + t.y[1][gb] + t.y[2][bb]) >> 13);
    blue[x] = uint16_t(((t.u[0][ra] + t.u[1][ga] + t.u[2][ba]) >> 13) + ((t.u[0][rb] + t.u[1][gb] + t.u[2][bb]) >> 13));
    red[x] = uint16_t(((t.v[0][ra] + t.v[1][ga] + t.v[2][ba]) >> 13) + ((t.v[0][rb] + t.v[1][gb] + t.v[2][bb]) >> 13));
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
