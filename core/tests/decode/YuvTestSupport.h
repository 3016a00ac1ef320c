#pragma once

// The 4:2:2-to-RGB pixel in plain double arithmetic, as the reference for
// the packed conversion and the frame unpacking that uses it.

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace qor::test {

inline uint8_t ReferenceChannel(double sum)
{
  const double v = std::floor(sum / 256.0);
  return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

inline std::array<uint8_t, 3> ReferenceYuvPixel(int y, int u, int v)
{
  const double c = y - 16.0, d = u - 128.0, e = v - 128.0;
  return {ReferenceChannel(298.0 * c + 409.0 * e + 128.0), ReferenceChannel(298.0 * c - 100.0 * d - 208.0 * e + 128.0),
          ReferenceChannel(298.0 * c + 516.0 * d + 128.0)};
}

inline void PutReferencePixel(std::vector<uint8_t>& out, size_t pixel, const std::array<uint8_t, 3>& rgb)
{
  for (size_t k = 0; k < 3; ++k)
    out[3 * pixel + k] = rgb[k];
}

// Where the bytes of a pixel pair lie.
struct SYuvPairLayout
{
  int y0, u, y1, v;
};
inline constexpr SYuvPairLayout kYuy2Pairs{0, 1, 2, 3};
inline constexpr SYuvPairLayout kUyvyPairs{1, 0, 3, 2};

// count pixels from pair bytes at src into out from pixel `at` on, as the
// conversion defines them: floor(count / 2) pairs, reversed or not.
inline void ReferenceYuvRun(std::vector<uint8_t>& out, size_t at, const uint8_t* src, size_t count, bool reversed,
                            const SYuvPairLayout& layout)
{
  const size_t pairs = count / 2;
  for (size_t i = 0; i < pairs; ++i) {
    const uint8_t* s = src + 4 * i;
    const auto first = ReferenceYuvPixel(s[layout.y0], s[layout.u], s[layout.v]);
    const auto second = ReferenceYuvPixel(s[layout.y1], s[layout.u], s[layout.v]);
    if (!reversed) {
      PutReferencePixel(out, at + 2 * i, first);
      PutReferencePixel(out, at + 2 * i + 1, second);
    } else {
      PutReferencePixel(out, at + 2 * (pairs - 1 - i), second);
      PutReferencePixel(out, at + 2 * (pairs - 1 - i) + 1, first);
    }
  }
}

inline void ReferenceYuy2Run(std::vector<uint8_t>& out, size_t at, const uint8_t* src, size_t count, bool reversed)
{
  ReferenceYuvRun(out, at, src, count, reversed, kYuy2Pairs);
}

} // namespace qor::test
