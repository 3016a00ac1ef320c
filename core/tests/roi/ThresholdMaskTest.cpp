/*
 * Checks ThresholdMask, which marks the pixels of a typed image that lie between two bounds, and
 * UpdateIsothermMask, which does so for a temperature interval held by a region. Small
 * hand-written images pin down stride handling, NaN, refused arguments and the region's mask
 * layout. The last test then compares a range of element types and bounds with a plain scalar
 * loop, repeated through ForEachLevel. Buffers are prefilled with 9, a value no result has, so
 * that stray or missing writes show up.
 */
#include "core/roi/ThresholdMask.h"

#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace qor::reduce {
namespace {

// The view borrows the vector's storage, so the vector must outlive it and must not be resized
// meanwhile. The byte size is simply stride * h and is not compared with bytes.size(); callers
// have to pass a large enough vector.
TypedImageView Destination(std::vector<uint8_t>& bytes, uint64_t w, uint64_t h, uint64_t stride)
{
  return TypedImageView{EElementType::UInt8, bytes.data(), w, h, 1, stride, stride * h};
}

TEST(ThresholdMask, RowsFollowTheStride)
{
  // 3 x 2 with one spare element per row.
  std::vector<int16_t> i16 = {10, 20, 30, -1, 40, 50, 60, -1};
  std::vector<double> f64 = {10, 20, 30, -1, 40, 50, 60, -1};
  // Strides are in bytes: four elements per row make 8 for int16 and 32 for double, while the
  // width stays 3. A reader that ignored the stride would pick up the -1 as a pixel.
  const TypedImageView sources[] = {{EElementType::Int16, i16.data(), 3, 2, 1, 8, 16},
                                    {EElementType::Flt64, f64.data(), 3, 2, 1, 32, 64}};
  for (const TypedImageView& source : sources) {
    std::vector<uint8_t> mask(2 * 5, 9);
    ASSERT_TRUE(ThresholdMask(source, Destination(mask, 3, 2, 5), 20, 40, false));
    // Both bounds are inclusive, so 20 and 40 count as inside. Mask rows are 5 bytes apart, and
    // the two bytes after each row's three pixels keep their 9.
    EXPECT_EQ(mask, (std::vector<uint8_t>{0, 1, 1, 9, 9, 1, 0, 0, 9, 9}));
    ASSERT_TRUE(ThresholdMask(source, Destination(mask, 3, 2, 5), 20, 40, true));
    // Inverting flips the three pixels of each row only; the padding still holds 9.
    EXPECT_EQ(mask, (std::vector<uint8_t>{1, 0, 0, 9, 9, 0, 1, 1, 9, 9}));
  }
}

// A NaN pixel fails both comparisons and so counts as outside, which means that the inverted mask
// selects it.
TEST(ThresholdMask, NaNIsOutside)
{
  std::vector<float> values = {1.0f, std::numeric_limits<float>::quiet_NaN(), 2.0f};
  const TypedImageView source{EElementType::Flt32, values.data(), 3, 1, 1, 12, 12};
  std::vector<uint8_t> mask(3);
  ThresholdMask(source, Destination(mask, 3, 1, 3), 0, 5, false);
  EXPECT_EQ(mask, (std::vector<uint8_t>{1, 0, 1}));
  ThresholdMask(source, Destination(mask, 3, 1, 3), 0, 5, true);
  EXPECT_EQ(mask, (std::vector<uint8_t>{0, 1, 0}));
  // A NaN bound takes nothing in.
  ThresholdMask(source, Destination(mask, 3, 1, 3), std::nan(""), 5, false);
  EXPECT_EQ(mask, (std::vector<uint8_t>{0, 0, 0}));
}

TEST(ThresholdMask, RefusalsWriteNothing)
{
  std::vector<uint64_t> wide = {1, 2};
  std::vector<uint16_t> narrow = {1, 2, 3, 4};
  // All cases share this buffer, so after a refusal it must still hold eight nines, whichever case
  // ran before.
  std::vector<uint8_t> mask(8, 9);
  struct SCase
  {
    const char* what;
    TypedImageView source, destination;
  };
  // The byte sizes sit just below what is needed. A 2 x 2 mask with stride 4 needs 4 + 2 = 6 bytes
  // and gets 5; the uint16 source with stride 4 needs 4 + 4 = 8 and gets 6. Rows overlap where a
  // row takes 4 bytes but the stride is 2.
  const SCase cases[] = {
      {"uint64", {EElementType::UInt64, wide.data(), 2, 1, 1, 16, 16}, Destination(mask, 2, 1, 2)},
      {"rgb", {EElementType::RGB24, narrow.data(), 2, 1, 1, 6, 6}, Destination(mask, 2, 1, 2)},
      {"destination too narrow", {EElementType::UInt16, narrow.data(), 2, 2, 1, 4, 8}, Destination(mask, 1, 2, 2)},
      {"destination too short", {EElementType::UInt16, narrow.data(), 2, 2, 1, 4, 8}, Destination(mask, 2, 1, 2)},
      {"destination stride", {EElementType::UInt16, narrow.data(), 2, 2, 1, 4, 8}, Destination(mask, 2, 2, 1)},
      {"destination bytes",
       {EElementType::UInt16, narrow.data(), 2, 2, 1, 4, 8},
       {EElementType::UInt8, mask.data(), 2, 2, 1, 4, 5}},
      {"overlapping rows", {EElementType::UInt16, narrow.data(), 2, 2, 1, 2, 8}, Destination(mask, 2, 2, 2)},
      {"source bytes", {EElementType::UInt16, narrow.data(), 2, 2, 1, 4, 6}, Destination(mask, 2, 2, 2)},
      {"no destination", {EElementType::UInt16, narrow.data(), 2, 2, 1, 4, 8}, TypedImageView{}},
  };
  for (const SCase& c : cases) {
    EXPECT_FALSE(ThresholdMask(c.source, c.destination, 0, 10, false)) << c.what;
    EXPECT_EQ(mask, std::vector<uint8_t>(8, 9)) << c.what;
  }
}

TEST(ThresholdMask, IsothermMaskOfARoi)
{
  std::vector<float> frame = {290, 300, 310, 320};
  const TypedImageView source{EElementType::Flt32, frame.data(), 2, 2, 1, 8, 16};
  const SRoiPtr roi = CreateIsothermRoiInterval("i", UnitTemperatureFactory, ETempType::Kelvin, 295, 315);
  EXPECT_FALSE(UpdateIsothermMask(source, *roi, EValueUnit::TemperatureK)); // no mask yet
  // The region's mask has to be given the frame's size first; the call above is refused without
  // it.
  roi->ResizeMask(2, 2);
  ASSERT_TRUE(UpdateIsothermMask(source, *roi, UnitTemperatureFactory, ETempType::Kelvin));
  // Mask rows of this 2-pixel-wide region start 4 bytes apart, so the second row is at indices 4
  // and 5. Of 290, 300, 310 and 320, only the middle two lie within 295 to 315.
  EXPECT_EQ(roi->mask[0], 0);
  EXPECT_EQ(roi->mask[1], 1);
  EXPECT_EQ(roi->mask[4], 1);
  EXPECT_EQ(roi->mask[5], 0);
  EXPECT_FALSE(UpdateIsothermMask(source, *roi, EValueUnit(8)));
}

// ---------------------------------------------------------------------------

class ThresholdMaskReference : public test::AllSimdLevels
{
};

TEST_F(ThresholdMaskReference, EveryTypeAgainstDoubleComparisons)
{
  // The fixed seed gives the same values and bounds on each run, so a failure can be repeated.
  std::mt19937_64 rng(23);
  test::ForEachType<test::TConvertTypes>([&]<class T>(std::type_identity<T>) {
    SCOPED_TRACE(test::TypeName<T>());
    // An odd width leaves a remainder after any even-sized vector block, for example 77 = 4 * 16 +
    // 13, and the three spare elements per row keep source rows from being contiguous.
    const uint32_t w = 77, h = 5, strideElements = 80;
    std::vector<T> values = test::EdgeValues<T>(strideElements * h, rng);
    const TypedImageView source{
        kElementTypeOf<T>, values.data(), w, h, 1, strideElements * sizeof(T), strideElements * h * sizeof(T)};
    // Bounds between, on and beyond the values, and exactly at a float's neighbours.
    std::vector<std::pair<double, double>> bounds = {{-1.5, 100.25},
                                                     {0.0, 0.0},
                                                     {-1e300, 1e300},
                                                     {-INFINITY, INFINITY},
                                                     {1e20, -1e20},
                                                     {127.0, 128.0},
                                                     {2147483647.5, 4294967295.0},
                                                     {-2147483648.5, -0.0},
                                                     {0.1, 16777217.0}};
    for (int i = 0; i < 6; ++i) {
      const double a = double(values[rng() % values.size()]), b = double(values[rng() % values.size()]);
      bounds.push_back({std::min(a, b), std::max(a, b)});
      // One double step to either side of a: the narrowest interval around it, which a comparison
      // made at lower precision could get wrong.
      bounds.push_back({std::nextafter(a, -INFINITY), std::nextafter(a, INFINITY)});
    }
    for (const auto& [low, high] : bounds) {
      for (bool invert : {false, true}) {
        std::vector<uint8_t> expected(w * h);
        for (uint32_t r = 0; r < h; ++r)
          for (uint32_t c = 0; c < w; ++c) {
            const double v = double(values[r * strideElements + c]);
            // Comparing with invert acts as an exclusive or. NaN makes the range test false, as
            // does a low bound above the high one, so both give 0 normally and 1 when inverted.
            expected[r * w + c] = (low <= v && v <= high) != invert;
          }
        ForEachLevel([&] {
          // A fresh buffer for each level keeps one level's correct result from hiding pixels that
          // another leaves unwritten.
          std::vector<uint8_t> actual(w * h, 9);
          ASSERT_TRUE(ThresholdMask(source, Destination(actual, w, h, w), low, high, invert));
          ASSERT_EQ(actual, expected) << low << " .. " << high << " invert " << invert;
        });
      }
    }
  });
}

} // namespace
} // namespace qor::reduce
