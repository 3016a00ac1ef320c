#include "core/decode/YuvToRgb24.h"

#include "core/tests/decode/YuvTestSupport.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using qor::test::ReferenceYuvPixel;
using qor::test::SYuvPairLayout;

using YuvToRgb24 = qor::test::AllSimdLevels;

using ConvertFunction = void (*)(uint8_t*, const uint8_t*, int32_t, bool);

// The two pair layouts with their conversions.
struct SConversion
{
  const char* name;
  ConvertFunction convert;
  SYuvPairLayout layout;
};

const SConversion kConversions[] = {
    {"YUY2", qor::reduce::ConvertYuy2ToRgb24, qor::test::kYuy2Pairs},
    {"UYVY", qor::reduce::ConvertUyvyToRgb24, qor::test::kUyvyPairs},
};

// The pair (y0, u, y1, v) in the conversion's byte order.
void PutPair(uint8_t* at, const SYuvPairLayout& layout, uint8_t y0, uint8_t u, uint8_t y1, uint8_t v)
{
  at[layout.y0] = y0;
  at[layout.u] = u;
  at[layout.y1] = y1;
  at[layout.v] = v;
}

std::vector<uint8_t> Convert(const SConversion& c, const std::vector<uint8_t>& source, int32_t count, bool reversed,
                             size_t outPixels)
{
  std::vector<uint8_t> out(3 * outPixels, 0xA5);
  c.convert(out.data(), source.data(), count, reversed);
  return out;
}

TEST_F(YuvToRgb24, BlackWhiteAndClamping)
{
  ForEachLevel([] {
    for (const SConversion& c : kConversions) {
      SCOPED_TRACE(c.name);
      // Y0 16 and Y1 235 with neutral chroma are black and white; Y 255 clamps.
      std::vector<uint8_t> source(8);
      PutPair(source.data(), c.layout, 16, 128, 235, 128);
      PutPair(source.data() + 4, c.layout, 255, 128, 255, 128);
      EXPECT_EQ(Convert(c, source, 4, false, 4),
                (std::vector<uint8_t>{0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255}));
      // Strong chroma drives single channels below 0 and above 255.
      std::vector<uint8_t> colour(4);
      PutPair(colour.data(), c.layout, 16, 255, 16, 0);
      const auto blueNoRed = Convert(c, colour, 2, false, 2);
      EXPECT_EQ(blueNoRed[0], 0);   // red: 409 x -128 < 0
      EXPECT_EQ(blueNoRed[1], 54);  // green: (-100 x 127 - 208 x -128 + 128) >> 8
      EXPECT_EQ(blueNoRed[2], 255); // blue: 516 x 127 >> 8 > 255
    }
  });
}

// Every (U, V) combination with varying luma, each count from 0 to 40 and
// a long run, forward and reversed, against the double reference; an odd
// count leaves the last pixel alone and the pixels after the run are never
// written.
TEST_F(YuvToRgb24, MatchesReferenceAtEveryLevel)
{
  std::vector<uint8_t> all(4 * 65536);
  for (size_t i = 0; i < 65536; ++i) {
    const uint8_t u = uint8_t(i), v = uint8_t(i >> 8);
    all[4 * i] = uint8_t(u + 3 * v);
    all[4 * i + 1] = u;
    all[4 * i + 2] = uint8_t(u ^ v);
    all[4 * i + 3] = v;
  }
  std::vector<int32_t> counts;
  for (int32_t n = 0; n <= 40; ++n)
    counts.push_back(n);
  counts.push_back(131071);
  counts.push_back(131072);
  ForEachLevel([&] {
    for (const SConversion& c : kConversions) {
      for (bool reversed : {false, true}) {
        for (int32_t count : counts) {
          SCOPED_TRACE(testing::Message() << c.name << " count " << count << " reversed " << reversed);
          const size_t outPixels = size_t(count) + 3;
          std::vector<uint8_t> expected(3 * outPixels, 0xA5);
          qor::test::ReferenceYuvRun(expected, 0, all.data(), size_t(count), reversed, c.layout);
          ASSERT_EQ(Convert(c, all, count, reversed, outPixels), expected);
        }
      }
    }
  });
}

TEST_F(YuvToRgb24, OddCountLeavesLastPixelAndReadsNoFurther)
{
  ForEachLevel([] {
    // Five pixels write four; the source holds only the four paired pixels,
    // so reading the fifth pixel's two bytes would leave the array.
    for (const SConversion& c : kConversions) {
      for (int32_t count : {5, 17, 33}) {
        const size_t pairs = size_t(count) / 2;
        std::vector<uint8_t> source(4 * pairs);
        std::mt19937 rng(count);
        for (auto& b : source)
          b = uint8_t(rng());
        for (bool reversed : {false, true}) {
          std::vector<uint8_t> expected(3 * size_t(count), 0xA5);
          qor::test::ReferenceYuvRun(expected, 0, source.data(), size_t(count), reversed, c.layout);
          EXPECT_EQ(Convert(c, source, count, reversed, size_t(count)), expected)
              << c.name << " " << count << " " << reversed;
        }
      }
    }
  });
}

TEST_F(YuvToRgb24, CountsBelowTwoWriteNothing)
{
  ForEachLevel([] {
    const std::vector<uint8_t> source{100, 20, 200, 30};
    for (const SConversion& c : kConversions)
      for (int32_t count : {-5, -1, 0, 1})
        EXPECT_EQ(Convert(c, source, count, false, 2), std::vector<uint8_t>(6, 0xA5)) << c.name << " " << count;
  });
}

TEST(Yuv422LumaToGrey, IsThePixelWithNeutralChroma)
{
  for (int y = 0; y < 256; ++y) {
    const auto rgb = ReferenceYuvPixel(y, 128, 128);
    ASSERT_EQ(qor::reduce::Yuv422LumaToGrey(uint8_t(y)), rgb[0]) << y;
    ASSERT_EQ(rgb[0], rgb[1]);
    ASSERT_EQ(rgb[0], rgb[2]);
  }
}

} // namespace
