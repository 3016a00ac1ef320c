// The infrared picture's palette mapping, serial and on the pool, against a
// plain per-pixel reference, with padded rows on both sides.

#include "qorir/worker/PaletteIndexMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace qor;

// Maps indexes to colours for three picture sizes and compares each pixel with a direct table
// lookup. Rows are longer than the pixels need on both sides, and the output starts filled with
// 0xEE, so a write beyond a row's last pixel shows up.
TEST(PaletteIndexMap, MatchesThePlainLookupAndLeavesThePaddingAlone)
{
  reduce::SRgb table[256];
  for (int i = 0; i < 256; ++i)
    table[i] = reduce::SRgb{uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)};
  struct SCase
  {
    uint64_t width;
    uint64_t height;
  };
  for (const SCase c : {SCase{1, 1}, SCase{5, 3}, SCase{300, 257}}) {
    // For width 5 an index row takes 8 bytes and a colour row 20, of which 15 are pixels and 5
    // padding.
    const uint64_t indexStride = c.width + 3;
    const uint64_t rgbStride = 3 * c.width + 5;
    std::vector<uint8_t> indexes(indexStride * c.height);
    // As 31 is odd, 256 consecutive positions give every index once.
    for (std::size_t i = 0; i < indexes.size(); ++i)
      indexes[i] = uint8_t(i * 31 + 7);
    std::vector<uint8_t> rgb(rgbStride * c.height, 0xEE);
    ir::MapPaletteIndexes(indexes.data(), indexStride, c.width, c.height, table, rgb.data(), rgbStride);
    for (uint64_t y = 0; y < c.height; ++y) {
      for (uint64_t x = 0; x < c.width; ++x) {
        const reduce::SRgb& e = table[indexes[y * indexStride + x]];
        const uint8_t* p = &rgb[y * rgbStride + 3 * x];
        ASSERT_TRUE(p[0] == e.r && p[1] == e.g && p[2] == e.b) << c.width << "x" << c.height << " at " << x << "," << y;
      }
      for (uint64_t pad = 3 * c.width; pad < rgbStride; ++pad)
        ASSERT_EQ(rgb[y * rgbStride + pad], 0xEE);
    }
  }
}

} // namespace
