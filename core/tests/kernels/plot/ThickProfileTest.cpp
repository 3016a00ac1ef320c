/*
 * Checks the thick-profile kernels, which reduce an image to one number per column or row, against
 * stated cases and a plain reference. ImageBins gathers the pixels of each column or row, Naive
 * reduces those lists, and ExpectSame compares the result with what the kernel wrote. The typed
 * test does this over generated images and masks, first for the image form and then, under the
 * dense mask, for the pixel-list form.
 */
#include "core/kernels/plot/ThickProfile.h"

#include "core/tests/render/RenderReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace qor {
namespace {

struct SProfile
{
  std::vector<float> values;
  std::vector<float> positions;
};

// The statistic of every bin straight from its definition: the bin's
// values gathered in pixel order, then reduced.
SProfile Naive(const std::vector<std::vector<double>>& bins, int32_t statistic)
{
  // Codes as reduced here: 0 minimum, 1 maximum, 2 mean, 3 sum, 4 standard deviation. Another code
  // would end up as the mean, so callers pass 0 to 4.
  SProfile r;
  for (const std::vector<double>& v : bins) {
    if (v.empty())
      continue;
    // Comparisons with NaN are false, so a NaN in v[0] stays to the end and a later one is passed
    // over: {4, NaN, 2} has minimum 2, {NaN, 1, 2} has NaN.
    double result = v[0];
    if (statistic == 0 || statistic == 1) {
      for (std::size_t i = 1; i < v.size(); ++i)
        if (statistic == 0 ? v[i] < result : v[i] > result)
          result = v[i];
    } else {
      // Added in double and in pixel order, because ExpectSame wants exactly equal floats and
      // another order of additions can round differently.
      double sum = 0.0;
      for (double x : v)
        sum += x;
      result = statistic == 3 ? sum : sum / double(v.size());
      if (statistic == 4) {
        // d1 would be zero in exact arithmetic; the d1 * d1 / n term takes out the rounding error
        // left in the mean. For {1, 3} the mean is 2, d1 is 0 and d2 is 2, giving sqrt(2 / 1).
        double d1 = 0.0, d2 = 0.0;
        for (double x : v) {
          d1 += x - result;
          d2 += (x - result) * (x - result);
        }
        // Divides by n - 1, so a bin with a single value gives 0 / 0, which is NaN and not zero.
        result = std::sqrt((d2 - d1 * d1 / double(v.size())) / double(uint32_t(v.size() - 1)));
      }
    }
    r.values.push_back(static_cast<float>(result));
    // Positions count the entries written, not the bins: with only columns 1 and 3 filled they are
    // 1 and 2.
    r.positions.push_back(float(r.positions.size() + 1));
  }
  return r;
}

template <class T>
std::vector<std::vector<double>> ImageBins(const std::vector<T>& data, uint32_t w, uint32_t h, const uint8_t* mask,
                                           uint32_t stride, int32_t type)
{
  std::vector<std::vector<double>> bins(type == 0 ? w : h);
  // Walking row by row gives each bin its values in ascending pixel index, for columns as well as
  // rows. The mask is stepped by stride but the image by w, since mask rows may be longer.
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x)
      if (!mask || mask[y * stride + x] != 0)
        bins[type == 0 ? x : y].push_back(static_cast<double>(data[y * w + x]));
  return bins;
}

// Equal floats, NaN equal to NaN.
void ExpectSame(const SProfile& got, const SProfile& want)
{
  EXPECT_EQ(got.positions, want.positions);
  // ASSERT leaves this function when the sizes differ, so the loop cannot read past the end of
  // got.values.
  ASSERT_EQ(got.values.size(), want.values.size());
  for (std::size_t i = 0; i < want.values.size(); ++i) {
    if (std::isnan(want.values[i]))
      EXPECT_TRUE(std::isnan(got.values[i])) << i;
    else
      EXPECT_EQ(got.values[i], want.values[i]) << i;
  }
}

SProfile Profile(const std::vector<float>& data, uint32_t w, uint32_t h, const std::vector<uint8_t>& mask, int32_t type,
                 int32_t statistic, SProfile before = {})
{
  // Starting from the caller's lists lets a test see whether old entries are replaced. An empty
  // mask becomes a null pointer, which selects the whole image.
  SProfile r = std::move(before);
  ComputeThickProfile(data.data(), w, h, mask.empty() ? nullptr : mask.data(), w, &r.values, &r.positions, type,
                      statistic);
  return r;
}

TEST(ThickProfileTest, StatedCases)
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct SCase
  {
    const char* name;
    std::vector<float> data;
    uint32_t w, h;
    std::vector<uint8_t> mask;
    int32_t type, statistic;
    std::vector<float> values;
  };
  // 4 x 3 image 0..11, a mask over columns 1 and 3 of rows 0 and 2.
  std::vector<float> ramp(12);
  for (int i = 0; i < 12; ++i)
    ramp[i] = float(i);
  // The 9s show that any non-zero byte counts as inside. Row 1 has no pixel inside, so the row
  // maximum has two entries, 3 and 11.
  const std::vector<uint8_t> cols13{0, 1, 0, 1, 0, 0, 0, 0, 0, 9, 0, 9};
  const SCase cases[] = {
      {"columns, whole image, sum", ramp, 4, 3, {}, 0, 3, {12, 15, 18, 21}},
      {"rows, whole image, mean", ramp, 4, 3, {}, 1, 2, {1.5f, 5.5f, 9.5f}},
      {"any other type is rows", ramp, 4, 3, {}, 7, 1, {3, 7, 11}},
      {"columns 1 and 3 only: two entries", ramp, 4, 3, cols13, 0, 0, {1, 3}},
      {"rows of the mask, max", ramp, 4, 3, cols13, 1, 1, {3, 11}},
      {"one pixel per bin", {5, 6}, 2, 1, {}, 0, 4, {nan, nan}},
      {"1 and 3 in one bin: mean", {1, 3}, 1, 2, {}, 0, 2, {2}},
      {"1 and 3 in one bin: sum", {1, 3}, 1, 2, {}, 0, 3, {4}},
      {"1 and 3 in one bin: std. dev.", {1, 3}, 1, 2, {}, 0, 4, {float(std::sqrt(2.0))}},
      {"NaN first: min keeps it", {nan, 1, 2}, 1, 3, {}, 0, 0, {nan}},
      {"NaN later: min ignores it", {4, nan, 2}, 1, 3, {}, 0, 0, {2}},
      {"NaN later: max ignores it", {4, nan, 2}, 1, 3, {}, 0, 1, {4}},
      {"NaN: mean", {4, nan, 2}, 1, 3, {}, 0, 2, {nan}},
      {"NaN: std. dev.", {4, nan, 2}, 1, 3, {}, 0, 4, {nan}},
      {"no pixel inside", ramp, 4, 3, std::vector<uint8_t>(12, 0), 0, 2, {}},
      {"width 0", {}, 0, 3, {}, 1, 3, {}},
      {"height 0", {}, 4, 0, {}, 0, 3, {}},
      {"statistic 5 empties the lists", ramp, 4, 3, {}, 0, 5, {}},
      {"statistic -1 empties the lists", ramp, 4, 3, {}, 0, -1, {}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Three stale entries go in, so a kernel that appended to the lists or left them alone would
    // fail here.
    const SProfile r = Profile(c.data, c.w, c.h, c.mask, c.type, c.statistic, {{1, 2, 3}, {4, 5, 6}});
    SProfile want{c.values, {}};
    for (std::size_t i = 0; i < c.values.size(); ++i)
      want.positions.push_back(float(i + 1));
    ExpectSame(r, want);
  }
}

TEST(ThickProfileTest, PixelListForm)
{
  // Pairs on a 4 x 3 image: an index past the image is dropped, not counted.
  const std::vector<float> values{1, 3, 10, 20, 99};
  // An index is row * 4 + column: 1 and 5 lie in column 1 (1 + 3 = 4), 3 and 11 in column 3 (10 +
  // 20 = 30). 12 is the first index past the image.
  const std::vector<uint32_t> indices{1, 5, 3, 11, 12};
  SProfile r;
  ComputeThickProfileFromPixels(values.data(), indices.data(), 5, 4, 3, &r.values, &r.positions, 0, 3);
  ExpectSame(r, {{4, 30}, {1, 2}});
  ComputeThickProfileFromPixels(values.data(), indices.data(), 5, 4, 3, &r.values, &r.positions, 1, 1);
  ExpectSame(r, {{10, 3, 20}, {1, 2, 3}});
  // A statistic outside 0-4 leaves the lists as they were.
  ComputeThickProfileFromPixels(values.data(), indices.data(), 5, 4, 3, &r.values, &r.positions, 1, 5);
  ExpectSame(r, {{10, 3, 20}, {1, 2, 3}});
  // Width 0 (no column to divide by) and no pairs: empty lists.
  ComputeThickProfileFromPixels(values.data(), indices.data(), 5, 0, 3, &r.values, &r.positions, 0, 3);
  ExpectSame(r, {});
  // Refilled because the lists are empty by now and the next call must be seen to empty them.
  r = {{1}, {1}};
  ComputeThickProfileFromPixels(values.data(), indices.data(), 0, 4, 3, &r.values, &r.positions, 0, 3);
  ExpectSame(r, {});
}

TEST(ThickProfileTest, DispatchAndPositionScaling)
{
  uint64_t data[4] = {1, 2, 3, 4};
  for (EElementType type : {EElementType::UInt64, EElementType::RGB24, EElementType::none}) {
    SProfile r{{7}, {8}};
    ComputeThickProfileTyped(TypedPointer{data, type}, 2, 2, nullptr, 2, &r.values, &r.positions, 0, 3);
    ExpectSame(r, {{7}, {8}});
  }
  // Distances: n entries from 0 to n x pixel size; a single column gets 0.
  std::vector<float> positions{1};
  ScaleThickProfilePositions(&positions, 200.0, 0.001);
  EXPECT_EQ(positions, std::vector<float>{0.0f});
  // Three entries span 3 x 200 x 0.001 = 0.6 from first to last, so the step is 0.6 / 2 = 0.3 and
  // not the pixel size 0.2.
  positions = {1, 2, 3};
  ScaleThickProfilePositions(&positions, 200.0, 0.001);
  ASSERT_EQ(positions.size(), 3u);
  EXPECT_FLOAT_EQ(positions[0], 0.0f);
  EXPECT_FLOAT_EQ(positions[1], 0.3f);
  EXPECT_FLOAT_EQ(positions[2], 0.6f);
  positions.clear();
  ScaleThickProfilePositions(&positions, 200.0, 0.001);
  EXPECT_TRUE(positions.empty());
}

template <class T>
class ThickProfileTyped : public ::testing::Test
{
};
TYPED_TEST_SUITE(ThickProfileTyped, ir::test::RenderTypes);

// Random images (NaN and infinities among the floats) under random masks,
// both directions, every statistic, against the gathered-bin reference; the
// pixel-list form over the same pixels as float values.
TYPED_TEST(ThickProfileTyped, MatchesTheNaiveReduction)
{
  using T = TypeParam;
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> bit(0, 2);
  const double low = std::is_signed_v<T> ? -1e15 : 0.0;
  for (const auto& [w, h] : {std::pair<uint32_t, uint32_t>{8, 8}, {37, 19}, {64, 64}}) {
    const std::vector<T> data = ir::test::RandomFrame<T>(w, h, low, 1e15, w + 7 * h, true);
    // Wider than the image, so that mixing up mask stride and image width shows as a wrong result.
    const uint32_t stride = w + 3;
    // A dense random mask, and a sparse one: rows empty or holding one run
    // with holes, anywhere in the row (the bytes past the width set, which
    // must not count).
    std::vector<uint8_t> mask(std::size_t(stride) * h), sparse(std::size_t(stride) * h, 0);
    for (auto& m : mask)
      m = bit(rng) == 0 ? 0 : uint8_t(bit(rng) + 1);
    // The bound w is included because the run below is [a, b): b has to reach w for the last pixel
    // to be covered. Equal draws leave the row empty.
    std::uniform_int_distribution<uint32_t> column(0, w);
    for (uint32_t y = 0; y < h; ++y) {
      std::fill_n(sparse.begin() + std::size_t(y) * stride + w, 3, uint8_t(1));
      if (bit(rng) == 0)
        continue;
      uint32_t a = column(rng), b = column(rng);
      if (a > b)
        std::swap(a, b);
      for (uint32_t x = a; x < b; ++x)
        sparse[std::size_t(y) * stride + x] = bit(rng) == 0 ? 0 : 1;
    }
    std::vector<float> roiValues;
    std::vector<uint32_t> roiIndices;
    for (uint32_t i = 0; i < w * h; ++i)
      if (mask[i / w * stride + i % w] != 0) {
        roiValues.push_back(static_cast<float>(data[i]));
        roiIndices.push_back(i);
      }
    for (const uint8_t* m : {static_cast<const uint8_t*>(nullptr), static_cast<const uint8_t*>(mask.data()),
                             static_cast<const uint8_t*>(sparse.data())})
      for (int32_t type : {0, 1})
        for (int32_t statistic = 0; statistic <= 4; ++statistic) {
          SCOPED_TRACE(::testing::Message()
                       << w << "x" << h << (m ? " masked" : "") << " type " << type << " statistic " << statistic);
          SProfile r;
          ComputeThickProfileTyped(TypedPointer{const_cast<T*>(data.data()), kElementTypeOf<T>}, w, h, m, stride,
                                   &r.values, &r.positions, type, statistic);
          ExpectSame(r, Naive(ImageBins(data, w, h, m, stride, type), statistic));
          if (m != mask.data())
            continue;
          // Gathered from the narrowed floats and not from data, since some pixel types lose
          // digits on the way to float and the kernel sees only the floats.
          std::vector<std::vector<double>> bins(type == 0 ? w : h);
          for (std::size_t j = 0; j < roiIndices.size(); ++j)
            bins[type == 0 ? roiIndices[j] % w : roiIndices[j] / w].push_back(roiValues[j]);
          ComputeThickProfileFromPixels(roiValues.data(), roiIndices.data(), uint32_t(roiValues.size()), w, h,
                                        &r.values, &r.positions, type, statistic);
          ExpectSame(r, Naive(bins, statistic));
        }
  }
}

} // namespace
} // namespace qor
