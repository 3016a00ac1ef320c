// Byte reversal of big-endian SFMOV elements and the translation of subframe
// masks, at every SIMD level and in bands, against element-by-element
// references.

#include "core/file/sfmov/SFMOVPixels.h"

#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

using qor::file::SSubframeMaskCodes;

class SfmovPixels : public qor::test::AllSimdLevels
{
};

std::vector<uint8_t> RandomBytes(std::size_t count, uint32_t seed, int bound = 256)
{
  std::mt19937 rng(seed);
  std::vector<uint8_t> bytes(count);
  for (uint8_t& b : bytes)
    b = static_cast<uint8_t>(rng() % static_cast<uint32_t>(bound));
  return bytes;
}

TEST_F(SfmovPixels, SwapReversesEveryElement)
{
  ForEachLevel([] {
    for (int size : {1, 2, 3, 4, 6, 8, 5}) {
      for (std::size_t count : {0, 1, 3, 7, 8, 15, 16, 17, 33, 64, 65, 1001}) {
        // One byte in front so that the elements are not aligned.
        std::vector<uint8_t> bytes = RandomBytes(count * size + 1, uint32_t(size * 1000 + count));
        std::vector<uint8_t> expected = bytes;
        if (size == 2 || size == 3 || size == 4 || size == 6 || size == 8) {
          for (std::size_t i = 0; i < count; ++i)
            std::reverse(expected.begin() + 1 + i * size, expected.begin() + 1 + (i + 1) * size);
        }
        qor::file::SwapSFMOVElements(bytes.data() + 1, count, size);
        ASSERT_EQ(bytes, expected) << "size " << size << " count " << count;
      }
    }
  });
  // A big-endian 16-bit pixel 0x12 0x34 reads as 0x1234.
  uint8_t pixel[2] = {0x12, 0x34};
  qor::file::SwapSFMOVElements(pixel, 1, 2);
  uint16_t value = 0;
  std::memcpy(&value, pixel, 2);
  EXPECT_EQ(value, 0x1234);
}

TEST_F(SfmovPixels, ParallelSwapGivesTheSameBytes)
{
  for (int size : {2, 4, 8, 6}) {
    const std::size_t count = (std::size_t{3} << 20) / size + 5;
    std::vector<uint8_t> serial = RandomBytes(count * size, uint32_t(size));
    std::vector<uint8_t> parallel = serial;
    qor::file::SwapSFMOVElements(serial.data(), count, size);
    qor::file::SwapSFMOVElementsParallel(parallel.data(), count, size);
    ASSERT_EQ(serial, parallel) << size;
  }
}

// The translation one byte after another.
std::vector<uint8_t> Reference(std::vector<uint8_t> bytes, const SSubframeMaskCodes& codes, uint8_t previous = 0)
{
  const int64_t m = codes.highest;
  for (uint8_t& b : bytes) {
    if (b == m + 1)
      b = static_cast<uint8_t>(codes.first);
    else if (b == m + 2)
      b = static_cast<uint8_t>(codes.last);
    else if (b == m + 3)
      b = previous;
    previous = b;
  }
  return bytes;
}

TEST_F(SfmovPixels, MaskTranslationExamples)
{
  const SSubframeMaskCodes codes{3, 0, 3};
  std::vector<uint8_t> mask = {4, 5, 6, 6};
  EXPECT_EQ(qor::file::TranslateSubframeMask(mask.data(), mask.size(), codes), 3);
  EXPECT_EQ(mask, (std::vector<uint8_t>{0, 3, 3, 3}));
  // A repeat at the first pixel of a mask frame gives 0.
  std::vector<uint8_t> first = {6, 1, 6, 9, 255};
  qor::file::TranslateSubframeMask(first.data(), first.size(), codes);
  EXPECT_EQ(first, (std::vector<uint8_t>{0, 1, 1, 9, 255}));
  // Subframes beyond a byte are kept as their low 8 bits.
  std::vector<uint8_t> wide = {8, 9};
  qor::file::TranslateSubframeMask(wide.data(), wide.size(), SSubframeMaskCodes{7, 257, -1});
  EXPECT_EQ(wide, (std::vector<uint8_t>{1, 255}));
  // Codes that no byte can hold match nothing.
  std::vector<uint8_t> none = {0, 1, 2, 255};
  qor::file::TranslateSubframeMask(none.data(), none.size(), SSubframeMaskCodes{1000, 0, 0});
  EXPECT_EQ(none, (std::vector<uint8_t>{0, 1, 2, 255}));
  std::vector<uint8_t> low = {0, 1, 2, 5};
  qor::file::TranslateSubframeMask(low.data(), low.size(), SSubframeMaskCodes{-3, 7, 7}, 5);
  EXPECT_EQ(low, (std::vector<uint8_t>{5, 1, 2, 5}));
}

TEST_F(SfmovPixels, MaskTranslationMatchesTheReference)
{
  const SSubframeMaskCodes codeSets[] = {{3, 0, 3}, {7, 2, 5}, {15, 1, 14}, {253, 9, 8}, {-2, 4, 4}};
  ForEachLevel([&] {
    for (const SSubframeMaskCodes& codes : codeSets) {
      for (std::size_t count : {0, 1, 15, 16, 17, 31, 32, 33, 64, 100, 1000}) {
        // Masks of small values are mostly repeat runs; random bytes rarely repeat.
        for (int bound : {0, 8, 20, 256}) {
          // Bound 0: a value, then repeats only (whole vectors of them).
          std::vector<uint8_t> source(count, static_cast<uint8_t>(codes.highest + 3));
          if (bound > 0)
            source = RandomBytes(count, uint32_t(count * 7 + bound), bound);
          else if (count > 0)
            source[0] = 1;
          for (uint8_t previous : {0, 200}) {
            std::vector<uint8_t> bytes = source;
            const uint8_t last = qor::file::TranslateSubframeMask(bytes.data(), bytes.size(), codes, previous);
            const std::vector<uint8_t> expected = Reference(source, codes, previous);
            ASSERT_EQ(bytes, expected) << "M " << codes.highest << " count " << count;
            EXPECT_EQ(last, expected.empty() ? previous : expected.back());
          }
        }
      }
    }
  });
}

TEST_F(SfmovPixels, ParallelMaskTranslationCompletesRunsAcrossBands)
{
  const SSubframeMaskCodes codes{3, 1, 2};
  // Long runs of repeats cross the band boundaries, one band is all repeats.
  const std::size_t count = (std::size_t{5} << 18) + 77;
  std::vector<uint8_t> source = RandomBytes(count, 3, 8);
  std::fill(source.begin() + 200000, source.begin() + 900000, uint8_t{6});
  std::vector<uint8_t> bytes = source;
  qor::file::TranslateSubframeMaskParallel(bytes.data(), bytes.size(), codes);
  EXPECT_EQ(bytes, Reference(source, codes));
}

} // namespace
