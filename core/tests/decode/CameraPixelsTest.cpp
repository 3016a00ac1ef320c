/*
 * Compares the pixel-copy routines with plain loops that compute the same result one element or
 * byte at a time. ForEachLevel repeats each comparison, so one expected result holds for all the
 * code paths it selects. Sources are random bytes from fixed seeds, and outputs carry guard values
 * beyond the run, so that a write outside it fails the comparison.
 */
#include "core/decode/CameraPixels.h"

#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using CameraPixels = qor::test::AllSimdLevels;

// Every run length up to a few vectors and a long one, from an odd source
// address, against the element definition; the element after the run stays.
TEST_F(CameraPixels, CountCopiesMatchTheElementLoop)
{
  std::mt19937 rng(5);
  // One byte more than the longest run needs, because the run starts at the second byte.
  std::vector<uint8_t> source(2 * 4099 + 1);
  for (auto& b : source)
    b = uint8_t(rng());
  const uint8_t* odd = source.data() + 1;
  std::vector<uint64_t> counts;
  for (uint64_t n = 0; n <= 70; ++n)
    counts.push_back(n);
  counts.push_back(4099);
  ForEachLevel([&] {
    for (bool swap : {false, true}) {
      for (bool reversed : {false, true}) {
        for (uint64_t count : counts) {
          SCOPED_TRACE(testing::Message() << count << " swap " << swap << " reversed " << reversed);
          std::vector<uint16_t> expected(count + 1, 0xABCD);
          for (uint64_t i = 0; i < count; ++i) {
            // With 3 elements reversed, output 0 takes source element 2. Bytes 0x34 0x12 then give
            // 0x1234, or 0x3412 when swapped; reversal changes the order of elements, not of the
            // bytes in them.
            const uint64_t k = reversed ? count - 1 - i : i;
            const uint16_t v = uint16_t(odd[2 * k] | odd[2 * k + 1] << 8);
            expected[i] = swap ? uint16_t(v << 8 | v >> 8) : v;
          }
          std::vector<uint16_t> out(count + 1, 0xABCD);
          qor::reduce::CopyCounts16(out.data(), odd, count, swap, reversed);
          ASSERT_EQ(out, expected);
        }
      }
    }
  });
}

TEST_F(CameraPixels, MaskedCountsMatchTheElementLoop)
{
  std::mt19937 rng(6);
  std::vector<uint8_t> source(2 * 4099 + 1);
  for (auto& b : source)
    b = uint8_t(rng());
  const uint8_t* odd = source.data() + 1;
  // Every destination offset within a vector, so that the run before the
  // first aligned store takes every length.
  ForEachLevel([&] {
    for (uint64_t count : {0, 1, 7, 8, 15, 16, 17, 31, 33, 4099}) {
      // Sixteen offsets of 2 bytes step through 32 bytes of destination alignment.
      for (uint64_t offset = 0; offset < 16; ++offset) {
        SCOPED_TRACE(testing::Message() << count << " at " << offset);
        // The elements before the offset and the one after the run keep 0xABCD, so both ends are
        // guarded.
        std::vector<uint16_t> expected(offset + count + 1, 0xABCD);
        for (uint64_t i = 0; i < count; ++i)
          expected[offset + i] = uint16_t((odd[2 * i] | odd[2 * i + 1] << 8) & 0x3FFF);
        std::vector<uint16_t> out(offset + count + 1, 0xABCD);
        qor::reduce::MaskCounts16(out.data() + offset, odd, count, 0x3FFF);
        ASSERT_EQ(out, expected);
      }
    }
  });
  // Long runs (whose stores stream past the caches) into a destination off
  // its vector alignment.
  const uint64_t count = (uint64_t{1} << 19) + 37;
  std::vector<uint8_t> big(2 * count + 1);
  for (auto& b : big)
    b = uint8_t(rng());
  // One guard element at each end; the run starts at element 1, 2 bytes into the buffer.
  std::vector<uint16_t> expected(count + 2, 0xABCD);
  for (uint64_t i = 0; i < count; ++i)
    expected[i + 1] = uint16_t((big[2 * i + 1] | big[2 * i + 2] << 8) & 0x0FFF);
  ForEachLevel([&] {
    std::vector<uint16_t> out(count + 2, 0xABCD);
    qor::reduce::MaskCounts16(out.data() + 1, big.data() + 1, count, 0x0FFF);
    ASSERT_EQ(out, expected);
  });
}

TEST_F(CameraPixels, BottomUpBgrBecomesTopDownRgb)
{
  std::mt19937 rng(9);
  ForEachLevel([&] {
    // The rows take 3, 6, 15, 18, 33 and 111 bytes, which puts row ends on both sides of 16 and
    // just past 32.
    for (uint32_t width : {1u, 2u, 5u, 6u, 11u, 37u}) {
      for (uint32_t height : {1u, 3u}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        const std::size_t row = 3 * std::size_t(width);
        std::vector<uint8_t> source(row * height);
        for (auto& b : source)
          b = uint8_t(rng());
        std::vector<uint8_t> expected(row * height + 4, 0x77);
        // For 2 x 3 pixels a row is 6 bytes, and output byte 3 (row 0, column 1, red) comes from
        // source byte 2 * 6 + 3 + 2 = 17, the last one.
        for (uint32_t r = 0; r < height; ++r)
          for (uint32_t c = 0; c < width; ++c)
            for (int k = 0; k < 3; ++k)
              expected[r * row + 3 * c + k] = source[(height - 1 - r) * row + 3 * c + 2 - k];
        std::vector<uint8_t> out(row * height + 4, 0x77);
        qor::reduce::FlipBgrToRgb24(out.data(), source.data(), width, height);
        ASSERT_EQ(out, expected);
      }
    }
  });
}

} // namespace
