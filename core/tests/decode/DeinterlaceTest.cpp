/*
 * Checks the copy that turns a frame stored as two successive fields into one with alternating
 * rows. The first test builds the expected buffer byte by byte, for packed and padded rows; the
 * second gives sizes that must be refused and expects false and an untouched destination.
 */
#include "core/decode/Deinterlace.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace {

using qor::reduce::DeinterlaceCopy;

// A stride of -1 means packed rows, width * elementSize bytes apart; other strides are in bytes
// too.
struct SDeinterlaceCase
{
  int32_t width, height, elementSize, sourceStride, destinationStride;
};

// Element e of source row k (of stored rows sourceStep bytes apart) lands in
// destination row 2k for the first field, 2(k - height / 2) + 1 for the
// second; bytes between rows stay as they were on both sides.
TEST(DeinterlaceCopy, FieldsToAlternateRows)
{
  const SDeinterlaceCase cases[] = {
      {4, 2, 3, -1, -1}, {5, 6, 3, -1, -1}, {1, 4, 1, -1, -1}, {3, 8, 2, -1, -1},
      {4, 4, 3, 20, -1}, {4, 4, 3, -1, 17}, {2, 6, 4, 11, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " element " << c.elementSize << " strides "
                                    << c.sourceStride << " " << c.destinationStride);
    const int32_t rowBytes = c.width * c.elementSize;
    const int32_t sourceStep = c.sourceStride == -1 ? rowBytes : c.sourceStride;
    const int32_t destinationStep = c.destinationStride == -1 ? rowBytes : c.destinationStride;
    std::vector<uint8_t> source(size_t(sourceStep) * size_t(c.height));
    // The largest source here is 90 bytes, so the values run from 1 to at most 90 without
    // wrapping. Each byte is distinct and none equals the 0xEE fill, so a misplaced byte shows.
    std::iota(source.begin(), source.end(), uint8_t(1));
    std::vector<uint8_t> destination(size_t(destinationStep) * size_t(c.height), 0xEE);
    std::vector<uint8_t> expected = destination;
    for (int32_t k = 0; k < c.height; ++k) {
      // With 6 rows, stored rows 0, 1, 2 go to 0, 2, 4 and stored rows 3, 4, 5 go to 1, 3, 5.
      const int32_t row = k < c.height / 2 ? 2 * k : 2 * (k - c.height / 2) + 1;
      for (int32_t b = 0; b < rowBytes; ++b)
        expected[size_t(row * destinationStep + b)] = source[size_t(k * sourceStep + b)];
    }
    EXPECT_TRUE(DeinterlaceCopy(destination.data(), source.data(), c.width, c.height, c.elementSize, c.sourceStride,
                                c.destinationStride));
    EXPECT_EQ(destination, expected);
  }
}

TEST(DeinterlaceCopy, OddOrEmptyFramesWriteNothing)
{
  const std::vector<uint8_t> source(64, 7);
  // In turn: odd, zero and negative heights, zero and negative widths, and a zero element size. An
  // odd height cannot be split into two equal fields.
  const SDeinterlaceCase cases[] = {{2, 3, 3, -1, -1}, {2, 1, 3, -1, -1},  {2, 0, 3, -1, -1}, {2, -2, 3, -1, -1},
                                    {0, 2, 3, -1, -1}, {-1, 2, 3, -1, -1}, {2, 2, 0, -1, -1}};
  for (const auto& c : cases) {
    std::vector<uint8_t> destination(64, 0xEE);
    EXPECT_FALSE(DeinterlaceCopy(destination.data(), source.data(), c.width, c.height, c.elementSize, c.sourceStride,
                                 c.destinationStride));
    EXPECT_EQ(destination, std::vector<uint8_t>(64, 0xEE)) << c.width << "x" << c.height;
  }
}

} // namespace
