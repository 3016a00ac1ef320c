/*
 * Checks ComputeHistogramTyped against short lists worked by hand and against Naive, a model that
 * scans the frame once for the range and once for the classes. Count wraps the kernel call, and
 * both sides start from the same prefilled SHistogram, so entries that must stay untouched are
 * compared as well. The typed suite repeats the comparison over random frames, masks, class
 * numbers and ranges, then compares two runs made under OneThreadAndAll.
 */
#include "core/kernels/plot/Histogram.h"

#include "core/tests/render/RenderReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace qor {
namespace {

using ir::test::OneThreadAndAll;
using ir::test::RandomFrame;

// Element j of both lists belongs to class j: its pixel count and the value at its centre.
struct SHistogram
{
  std::vector<uint32_t> counts;
  std::vector<float> values;
};

// The classes from the rules, one pixel at a time.
template <class T>
SHistogram Naive(const std::vector<T>& data, uint32_t w, uint32_t h, const uint8_t* mask, uint32_t stride,
                 bool given, double lo, double hi, uint16_t classes, const SHistogram& before)
{
  // Starting from the earlier contents matters when no pixel counts, since the class values must
  // then come back unchanged.
  SHistogram r = before;
  uint32_t n = 0;
  float mn = 0, mx = 0;
  bool first = true;
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      // Mask rows lie stride bytes apart while data rows lie w elements apart. Any nonzero mask
      // byte lets the pixel count.
      if (mask && mask[y * stride + x] == 0)
        continue;
      ++n;
      const float v = static_cast<float>(data[y * w + x]);
      // The first counted pixel seeds the range. A later NaN fails both comparisons and is
      // ignored, but a NaN seed stays, since nothing compares below or above it.
      if (first) {
        mn = mx = v;
        first = false;
      } else {
        mn = v < mn ? v : mn;
        mx = v > mx ? v : mx;
      }
    }
  // A given range replaces the one found only after the scan, because n is needed either way.
  if (given) {
    mn = static_cast<float>(lo);
    mx = static_cast<float>(hi);
  }
  if (n == 0) {
    std::fill(r.counts.begin(), r.counts.end(), 0u);
    return r;
  }
  // The order of these float steps is fixed, since the class values are compared by their bytes.
  // For 0 to 4 in 4 classes the width is 1 and class 2 gets 2 + 0 + 0.5 = 2.5.
  const float width = (mx - mn) / float(classes);
  for (uint32_t j = 0; j < classes; ++j) {
    const float a = float(j) * width;
    const float b = a + mn;
    const float c = width * 0.5f;
    r.values[j] = b + c;
    // A range of zero width cannot tell the classes apart, so each one receives the full count:
    // twelve sixes in 8 classes give 12 in all eight.
    r.counts[j] = width == 0.0f ? n : 0;
  }
  if (width == 0.0f)
    return r;
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      if (mask && mask[y * stride + x] == 0)
        continue;
      // Only double data keeps its precision here. Other types are converted to float, and both
      // the subtraction and the division are rounded to float before widening.
      double q;
      if constexpr (std::is_same_v<T, double>)
        q = (data[y * w + x] - double(mn)) / double(width);
      else
        q = double((static_cast<float>(data[y * w + x]) - mn) / width);
      // Pixels outside the range count in the first or last class instead of being dropped, and
      // NaN counts in class 0. The tests come before the cast because converting NaN, an infinity
      // or a huge quotient to int64_t is undefined.
      int64_t k = std::isnan(q) || q < 1.0 ? 0 : (q >= classes - 1 ? classes - 1 : int64_t(q));
      ++r.counts[k];
    }
  return r;
}

template <class T>
SHistogram Count(const std::vector<T>& data, uint32_t w, uint32_t h, const uint8_t* mask, uint32_t stride, bool given,
               double lo, double hi, uint16_t classes, const SHistogram& before)
{
  SHistogram r = before;
  ComputeHistogramTyped(TypedPointer{const_cast<T*>(data.data()), kElementTypeOf<T>}, w, h, mask, stride,
                        r.counts.data(), r.values.data(), given, lo, hi, classes);
  return r;
}

void ExpectSame(const SHistogram& a, const SHistogram& b)
{
  EXPECT_EQ(a.counts, b.counts);
  ASSERT_EQ(a.values.size(), b.values.size());
  // Comparing bytes lets NaN class values match each other, which operator== on the vectors would
  // not.
  EXPECT_EQ(std::memcmp(a.values.data(), b.values.data(), a.values.size() * sizeof(float)), 0);
}

// The fills 77 and -5 make it visible whether a call wrote an entry or left it alone.
SHistogram Filled(uint16_t classes)
{
  return SHistogram{std::vector<uint32_t>(classes, 77u), std::vector<float>(classes, -5.0f)};
}

TEST(HistogramTest, StatedCases)
{
  struct SCase
  {
    std::vector<float> data;
    bool given;
    double lo, hi;
    uint16_t classes;
    std::vector<uint32_t> counts;
    std::vector<float> values;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // In the third case the width is 2, so 5, 15 and 25 give -2.5, 2.5 and 7.5 and land in classes
  // 0, 2 and 4. In the first case the maximum 4 gives a quotient of 4, one past the end, and joins
  // the 3 in the last class.
  const SCase cases[] = {
      {{0, 1, 2, 3, 4}, false, 0, 0, 4, {1, 1, 1, 2}, {0.5f, 1.5f, 2.5f, 3.5f}},
      {std::vector<float>(12, 6.0f), false, 0, 0, 8, std::vector<uint32_t>(8, 12), std::vector<float>(8, 6.0f)},
      {{5, 15, 25}, true, 10, 20, 5, {1, 0, 1, 0, 1}, {11, 13, 15, 17, 19}},
      {{1, 2, 9}, true, 0, 10, 1, {3}, {5}},
      {{0, nan, 4, 2}, false, 0, 0, 2, {2, 2}, {1, 3}},
      {{0, inf, 10, -inf}, true, 0, 10, 5, {2, 0, 0, 0, 2}, {1, 3, 5, 7, 9}},
      {{0, 1e30f, 10}, true, 0, 10, 5, {1, 0, 0, 0, 2}, {1, 3, 5, 7, 9}},
  };
  for (const SCase& c : cases) {
    const SHistogram r = Count(c.data, uint32_t(c.data.size()), 1, nullptr, 0, c.given, c.lo, c.hi, c.classes,
                             Filled(c.classes));
    EXPECT_EQ(r.counts, c.counts);
    EXPECT_EQ(r.values, c.values);
  }
  // A NaN first element: the range is NaN, every value NaN, every pixel in class 0.
  const SHistogram r = Count(std::vector<float>{nan, 1, 2}, 3, 1, nullptr, 0, false, 0, 0, 3, Filled(3));
  EXPECT_EQ(r.counts, (std::vector<uint32_t>{3, 0, 0}));
  for (float v : r.values)
    EXPECT_TRUE(std::isnan(v));
}

TEST(HistogramTest, NothingCountedZeroesTheCounts)
{
  const std::vector<uint16_t> data(16, 9);
  const std::vector<uint8_t> empty(16, 0);
  SHistogram r = Count(data, 4, 4, empty.data(), 4, false, 0, 0, 5, Filled(5));
  EXPECT_EQ(r.counts, std::vector<uint32_t>(5, 0u));
  EXPECT_EQ(r.values, std::vector<float>(5, -5.0f)); // the class values stay
  // A frame of width 0 has no pixels and ends like one that is fully masked.
  r = Count(data, 0, 4, nullptr, 0, false, 0, 0, 5, Filled(5));
  EXPECT_EQ(r.counts, std::vector<uint32_t>(5, 0u));
  // No classes, and element types without an instance: nothing written.
  r = Count(data, 4, 4, nullptr, 4, false, 0, 0, 0, Filled(2));
  EXPECT_EQ(r.counts, std::vector<uint32_t>(2, 77u));
  // The same histogram passes through all three calls, so a write by any of them would still show
  // afterwards.
  SHistogram u = Filled(3);
  for (EElementType type : {EElementType::UInt64, EElementType::RGB24, EElementType::none}) {
    ComputeHistogramTyped(TypedPointer{const_cast<uint16_t*>(data.data()), type}, 4, 4, nullptr, 0, u.counts.data(),
                          u.values.data(), false, 0, 0, 3);
    EXPECT_EQ(u.counts, std::vector<uint32_t>(3, 77u));
  }
}

template <class T>
class HistogramTyped : public ::testing::Test
{
};
TYPED_TEST_SUITE(HistogramTyped, ir::test::RenderTypes);

// Random frames and masks against the naive count, for every type, with
// the range from the data and given, few and many classes, and a frame
// large enough to be counted in parallel.
TYPED_TEST(HistogramTyped, MatchesTheNaiveCount)
{
  using T = TypeParam;
  const double low = std::is_signed_v<T> ? -1000.0 : 0.0;
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> bit(0, 3);
  for (const auto& [w, h] : {std::pair<uint32_t, uint32_t>{31, 17}, {700, 500}}) {
    const std::vector<T> data = RandomFrame<T>(w, h, low, 1e6, w + h, true);
    // The five extra mask bytes per row are filled at random too, so stepping through the mask by
    // w instead of stride would select other pixels.
    const uint32_t stride = w + 5;
    std::vector<uint8_t> mask(std::size_t(stride) * h);
    // About a quarter of the bytes are 0 and the rest run from 1 to 4, so a mask test for one
    // particular value would fail.
    for (auto& m : mask)
      m = bit(rng) == 0 ? 0 : uint8_t(bit(rng) + 1);
    for (const uint8_t* m : {static_cast<const uint8_t*>(nullptr), static_cast<const uint8_t*>(mask.data())})
      for (uint16_t classes : {uint16_t(1), uint16_t(7), uint16_t(1024), uint16_t(8192)})
        for (bool given : {false, true}) {
          SCOPED_TRACE(::testing::Message() << w << "x" << h << (m ? " masked " : " ") << classes << " classes"
                                            << (given ? " given range" : ""));
          const SHistogram want = Naive(data, w, h, m, stride, given, -50.0, 200000.0, classes, Filled(classes));
          ExpectSame(Count(data, w, h, m, stride, given, -50.0, 200000.0, classes, Filled(classes)), want);
        }
  }
  const std::vector<T> big = RandomFrame<T>(640, 512, low, 3000.0, 1);
  // Both results are indexed below, which needs OneThreadAndAll to call its callback at least
  // twice.
  std::vector<SHistogram> results;
  OneThreadAndAll([&] { results.push_back(Count(big, 640, 512, nullptr, 0, false, 0, 0, 1024, Filled(1024))); });
  ExpectSame(results[0], results[1]);
}

// The double instance computes the class in double: a value just below a
// class edge in double that float would round onto it stays below.
TEST(HistogramTest, DoubleInstanceKeepsTheValueInDouble)
{
  // With the range 0 to 4 in 4 classes the width is 1, so the quotient equals the value. The
  // second element stays below 1 and joins 0.0 in class 0, and 4.0 is held in class 3.
  const std::vector<double> data{0.0, 1.0 - 1e-12, 4.0};
  const SHistogram r = Count(data, 3, 1, nullptr, 0, true, 0.0, 4.0, 4, Filled(4));
  EXPECT_EQ(r.counts, (std::vector<uint32_t>{2, 0, 0, 1}));
  // Floats just below 1 are about 6e-8 apart, so 1 - 1e-12 becomes exactly 1.0f and moves to class
  // 1.
  const std::vector<float> asFloat{0.0f, float(1.0 - 1e-12), 4.0f};
  const SHistogram f = Count(asFloat, 3, 1, nullptr, 0, true, 0.0, 4.0, 4, Filled(4));
  EXPECT_EQ(f.counts, (std::vector<uint32_t>{1, 1, 0, 1}));
}

} // namespace
} // namespace qor
