#include "qorir/export/RgbToI420.h"

#include <algorithm>

namespace qor::ir {

namespace {

inline uint32_t LumaOf(const uint8_t* p)
{
  return (2104u * p[0] + 4130u * p[1] + 802u * p[2] + 0x21000u) >> 13;
}

// The chroma of one pixel; the sums are positive for every byte triple.
inline uint32_t BlueOf(const uint8_t* p)
{
  return uint32_t(-1214 * int32_t(p[0]) - 2384 * int32_t(p[1]) + 3598 * int32_t(p[2]) + 0x101000) >> 13;
}

inline uint32_t RedOf(const uint8_t* p)
{
  return uint32_t(3598 * int32_t(p[0]) - 3013 * int32_t(p[1]) - 585 * int32_t(p[2]) + 0x101000) >> 13;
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
  const uint32_t fullPairs = width / 2;
  for (std::size_t by = 0; by < h2 / 2; ++by) {
    // An odd last row stands in for the added one.
    const std::size_t r0 = 2 * by;
    const std::size_t r1 = std::min<std::size_t>(r0 + 1, height - 1);
    const uint8_t* s0 = rgb + r0 * stride;
    const uint8_t* s1 = rgb + r1 * stride;
    uint8_t* y0 = yPlane + r0 * w2;
    uint8_t* y1 = y0 + w2;
    uint8_t* u = uPlane + by * (w2 / 2);
    uint8_t* v = vPlane + by * (w2 / 2);
    for (uint32_t bx = 0; bx < fullPairs; ++bx) {
      const uint8_t* a = s0 + 6 * std::size_t(bx);
      const uint8_t* b = s1 + 6 * std::size_t(bx);
      y0[2 * bx] = uint8_t(LumaOf(a));
      y0[2 * bx + 1] = uint8_t(LumaOf(a + 3));
      y1[2 * bx] = uint8_t(LumaOf(b));
      y1[2 * bx + 1] = uint8_t(LumaOf(b + 3));
      u[bx] = uint8_t((BlueOf(a) + BlueOf(a + 3) + BlueOf(b) + BlueOf(b + 3)) >> 2);
      v[bx] = uint8_t((RedOf(a) + RedOf(a + 3) + RedOf(b) + RedOf(b + 3)) >> 2);
    }
    if (width & 1u) {
      // The last column fills the added one.
      const uint8_t* a = s0 + 3 * std::size_t(width - 1);
      const uint8_t* b = s1 + 3 * std::size_t(width - 1);
      y0[width - 1] = y0[width] = uint8_t(LumaOf(a));
      y1[width - 1] = y1[width] = uint8_t(LumaOf(b));
      u[fullPairs] = uint8_t((BlueOf(a) + BlueOf(b)) >> 1);
      v[fullPairs] = uint8_t((RedOf(a) + RedOf(b)) >> 1);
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
