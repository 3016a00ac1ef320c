/*
 * Compares the median filter and its decision variant bit for bit with Reference, a slow model
 * that inserts each window into a sorted array. Check joins the two: it computes the model's
 * answer once, then runs the filter inside the callback of OnOneThreadAndPool, and its callers
 * repeat that under ForEachLevel. Small frames with answers worked by hand pin the window's reach,
 * the refused sizes and the threshold. The column networks and TSortedWindow are also driven
 * directly, with no frame around them.
 */
#include "core/kernels/median/MedianFilter.h"

#include "core/kernels/median/MedianNetworks.h"
#include "core/tests/filter/FilterTestSupport.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace qor::ir {
namespace {

using test::BitsEqual;
using test::RandomFrame;

// The window rule written out with the insertion into a sorted array as
// described (binary search that stops on an equal probe).
template <class T>
struct SReferenceWindow
{
  std::vector<T> v;
  // Comparisons with NaN are false, so a NaN is appended, and while a NaN is last the next value
  // is appended too, whatever its size. Once a NaN is in, the array need not be sorted and its
  // middle element depends on the order of insertion.
  void Insert(T x)
  {
    if (v.empty() || !(x < v.back())) {
      v.push_back(x);
      return;
    }
    // A value equal to the smallest goes in front of it. This shows only for -0.0 and 0.0, which
    // compare equal but differ in their bits.
    if (x <= v.front()) {
      v.insert(v.begin(), x);
      return;
    }
    // On a miss lo ends at the insertion point: 4 into {1, 3, 5, 7} probes 3, then 5, and leaves
    // lo = 2, just before the 5. A hit inserts before the element probed, which need not be the
    // first of its equals.
    int lo = 0, hi = int(v.size()) - 1, at = -1;
    while (lo <= hi && at < 0) {
      const int mid = (lo + hi) / 2;
      if (v[size_t(mid)] == x)
        at = mid;
      else if (v[size_t(mid)] < x)
        lo = mid + 1;
      else
        hi = mid - 1;
    }
    v.insert(v.begin() + (at < 0 ? lo : at), x);
  }
};

template <class T>
std::vector<T> Reference(int32_t w, int32_t h, const std::vector<T>& src, int32_t kw, int32_t kh, bool decide,
                         T threshold)
{
  // Reflects about the edge pixel without repeating it: -1 gives 1 and n gives n - 2. In a frame
  // narrower than the window one reflection can still land outside, as i = -2 with n = 2 gives 2,
  // and the clamp then brings it to 1.
  const auto mirror = [](int32_t i, int32_t n) {
    if (i < 0)
      i = -i;
    else if (i >= n)
      i = 2 * n - 2 - i;
    return std::clamp(i, 0, n - 1);
  };
  std::vector<T> dst(src.size());
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      // The scan order, row by row and left to right, is part of the rule, because NaN and signed
      // zeros make the result depend on it.
      SReferenceWindow<T> window;
      for (int32_t l = 0; l < kh; ++l)
        for (int32_t m = 0; m < kw; ++m)
          window.Insert(src[size_t(mirror(y - kh / 2 + l, h)) * w + size_t(mirror(x - kw / 2 + m, w))]);
      const T median = window.v[window.v.size() / 2];
      const T c = src[size_t(y) * w + x];
      // A NaN centre fails both tests, so the decision filter keeps it. A NaN threshold fails the
      // distance test below and so keeps every pixel.
      bool impulse = c <= window.v.front() || c >= window.v.back();
      if constexpr (std::is_same_v<T, float>)
        impulse = impulse && std::fabs(c - median) > threshold;
      else
        impulse = impulse && std::abs(int32_t(c) - int32_t(median)) > int32_t(threshold);
      dst[size_t(y) * w + x] = decide && !impulse ? c : median;
    }
  return dst;
}

class MedianFilterTest : public test::AllSimdLevels
{
};

template <class T>
void Check(const std::vector<T>& src, int32_t w, int32_t h, int32_t k, bool decide, T threshold)
{
  SCOPED_TRACE(::testing::Message() << test::TypeName<T>() << " " << w << "x" << h << " window " << k
                                    << (decide ? " decision" : " median"));
  // One expected frame serves every run, so the result may not depend on how the work is split
  // among threads.
  const std::vector<T> expected = Reference(w, h, src, k, k, decide, threshold);
  test::OnOneThreadAndPool([&] {
    // A fresh frame of 77s for each run keeps one run's output from standing in for pixels the
    // next run leaves unwritten.
    std::vector<T> dst(src.size(), T(77));
    ASSERT_TRUE(decide ? DbmfFilter(w, h, src.data(), dst.data(), k, k, threshold)
                       : MedianFilter(w, h, src.data(), dst.data(), k, k));
    EXPECT_TRUE(BitsEqual(dst, expected));
  });
}

TEST_F(MedianFilterTest, MatchesTheInsertionRuleForEveryShape)
{
  // Frames with a side of 1 or 2 are narrower than most of the windows and reach the clamp in the
  // mirror rule.
  const int32_t sizes[][2] = {{1, 1}, {2, 2}, {1, 7}, {7, 1}, {3, 3}, {10, 10}, {17, 5}, {5, 17}, {300, 9}};
  ForEachLevel([&] {
    for (const auto& size : sizes) {
      const auto count = size_t(size[0]) * size_t(size[1]);
      // Narrow value ranges give windows full of ties.
      std::vector<uint16_t> counts = RandomFrame<uint16_t>(count, uint32_t(count));
      std::vector<uint16_t> ties(count);
      std::transform(counts.begin(), counts.end(), ties.begin(), [](uint16_t v) { return uint16_t(v % 4); });
      const std::vector<float> values = RandomFrame<float>(count, uint32_t(count + 1));
      for (int32_t k = 1; k <= 5; ++k) {
        Check(counts, size[0], size[1], k, false, uint16_t(0));
        Check(ties, size[0], size[1], k, false, uint16_t(0));
        Check(values, size[0], size[1], k, false, 0.0f);
        Check(counts, size[0], size[1], k, true, uint16_t(9000));
        Check(ties, size[0], size[1], k, true, uint16_t(0));
        Check(values, size[0], size[1], k, true, 20.0f);
      }
    }
  });
}

TEST_F(MedianFilterTest, NaNAndNegativeZeroFollowTheInsertionRule)
{
  // Steps of 7 do not divide the row length of 40, so the special values shift from row to row and
  // meet in different window positions.
  std::vector<float> values = RandomFrame<float>(40 * 12, 5);
  for (size_t i = 0; i < values.size(); i += 7)
    values[i] = (i / 7) % 3 == 0 ? std::numeric_limits<float>::quiet_NaN() : ((i / 7) % 3 == 1 ? -0.0f : 0.0f);
  ForEachLevel([&] {
    // Windows of 3 and 5 are the sizes the column networks below cover, and their 0-1 argument
    // holds only for totally ordered values, which NaN is not.
    for (int32_t k : {3, 5}) {
      Check(values, 40, 12, k, false, 0.0f);
      Check(values, 40, 12, k, true, 1.0f);
      Check(values, 40, 12, k, true, std::numeric_limits<float>::quiet_NaN());
    }
  });
}

TEST(MedianFilter, WindowsAndBorders)
{
  // 1 to 9 in any order give 5; a hot pixel becomes its neighbours' value.
  std::vector<uint16_t> nine = {7, 3, 9, 1, 5, 8, 2, 6, 4};
  std::vector<uint16_t> out(9);
  ASSERT_TRUE(MedianFilter(3, 3, nine.data(), out.data(), 3, 3));
  EXPECT_EQ(out[4], 5);
  std::vector<uint16_t> hot(25, 100);
  // The hot pixel lies two pixels from every edge, so no mirrored read doubles it: each 3 x 3
  // window holds it at most once among eight 100s.
  hot[12] = 60000;
  out.resize(25);
  ASSERT_TRUE(MedianFilter(5, 5, hot.data(), out.data(), 3, 3));
  EXPECT_EQ(out, std::vector<uint16_t>(25, 100));

  // Pixel (0, 0) of a 3 x 3 window reads (1, 1) four times.
  std::vector<float> corner = {0, 10, 0, 10, 50, 0, 0, 0, 0};
  std::vector<float> result(9);
  ASSERT_TRUE(MedianFilter(3, 3, corner.data(), result.data(), 3, 3));
  EXPECT_EQ(result[0], 10.0f) << "window 50 x4, 10 x4 (two pixels twice), 0 once";

  // An even window of 4 x 4 takes the ninth smallest and reaches y - 2 to y + 1.
  std::vector<uint16_t> ramp(36);
  for (size_t i = 0; i < ramp.size(); ++i)
    ramp[i] = uint16_t(i);
  std::vector<uint16_t> even(36);
  ASSERT_TRUE(MedianFilter(6, 6, ramp.data(), even.data(), 4, 4));
  EXPECT_EQ(even[3 * 6 + 3], 3 * 6 + 1) << "rows 1-4, columns 1-4; the ninth smallest is row 3, column 1";

  // Sides of 6 and 0 lie just outside the 1 to 5 that the shape test accepts, and the call reports
  // them by returning false.
  EXPECT_FALSE(MedianFilter(6, 6, ramp.data(), even.data(), 6, 6));
  EXPECT_FALSE(MedianFilter(6, 6, ramp.data(), even.data(), 0, 3));
}

TEST(DbmfFilter, ReplacesOnlyImpulsesBeyondTheThreshold)
{
  // In a 3 x 3 frame the centre pixel's window is the whole frame without mirroring. Element 4 of
  // a given window is overwritten by c, so its listed value has no effect.
  const auto centre = [](uint16_t c, uint16_t threshold, std::vector<uint16_t> window = {}) {
    if (window.empty())
      window.assign(9, 100);
    window[4] = c;
    std::vector<uint16_t> out(9);
    EXPECT_TRUE(DbmfFilter(3, 3, window.data(), out.data(), 3, 3, threshold));
    return out[4];
  };
  // Against a median of 100 the distances are 900, 50 and 65. The comparison with 64 is strict, so
  // only 150 stays.
  EXPECT_EQ(centre(1000, 64), 100);
  EXPECT_EQ(centre(150, 64), 150);
  EXPECT_EQ(centre(165, 64), 100);
  // Neither the smallest nor the largest: kept however far from the median.
  EXPECT_EQ(centre(900, 0, {0, 0, 0, 0, 0, 0, 1000, 1000, 1000}), 900);
  // Equal to the maximum counts.
  EXPECT_EQ(centre(1000, 10, {0, 0, 0, 0, 0, 0, 1000, 1000, 1000}), 0);
  EXPECT_EQ(centre(100, 0), 100) << "flat";

  std::vector<float> values(9, 20.0f);
  std::vector<float> out(9);
  values[4] = 20.6f;
  ASSERT_TRUE(DbmfFilter(3, 3, values.data(), out.data(), 3, 3, 0.5f));
  EXPECT_EQ(out[4], 20.0f);
  values[4] = 20.4f;
  ASSERT_TRUE(DbmfFilter(3, 3, values.data(), out.data(), 3, 3, 0.5f));
  EXPECT_EQ(out[4], 20.4f);
  ASSERT_TRUE(DbmfFilter(3, 3, values.data(), out.data(), 3, 3, -1.0f));
  EXPECT_EQ(out[4], 20.0f) << "a negative threshold replaces every extreme";
}

// The networks select the median of every 0-1 window with sorted columns;
// by the 0-1 principle (the inputs with sorted columns are closed under
// monotone maps) they do so for every window of totally ordered values.
TEST(MedianNetworks, SelectTheMedianOfEveryZeroOneWindow)
{
  for (int k : {3, 5}) {
    // The number of ones in each column, from 0 to k, describes a sorted 0-1 column completely.
    // That leaves 4^3 = 64 inputs for k = 3 and 6^5 = 7776 for k = 5, few enough to try them all.
    std::vector<int> ones(size_t(k), 0);
    while (true) {
      int v[25];
      int total = 0;
      for (int c = 0; c < k; ++c)
        for (int r = 0; r < k; ++r) {
          // Columns are stored one after another, each ascending: with k = 3 and two ones a column
          // reads 0, 1, 1.
          v[k * c + r] = r >= k - ones[size_t(c)] ? 1 : 0;
          total += v[k * c + r];
        }
      const int expected = total > (k * k) / 2 ? 1 : 0;
      const int got = k == 3 ? median::MedianOfSortedColumns3(v) : median::MedianOfSortedColumns5(v);
      ASSERT_EQ(got, expected) << "k " << k;
      // Counts up like an odometer: a column that passes k returns to 0 and carries into the next.
      // A carry out of the last column means every combination has been seen.
      int c = 0;
      while (c < k && ++ones[size_t(c)] > k)
        ones[size_t(c++)] = 0;
      if (c == k)
        break;
    }
  }
}

TEST(SortedWindow, InsertionKeepsOrder)
{
  // The repeated 3 and 9 test ties. Sorted, the values are 0, 1, 3, 3, 4, 5, 7, 9, 9, with 4 in
  // the middle.
  TSortedWindow<uint16_t> window;
  for (uint16_t v : {5, 3, 9, 3, 1, 7, 9, 0, 4})
    window.Insert(v);
  EXPECT_EQ(window.count, 9);
  EXPECT_TRUE(std::is_sorted(window.values, window.values + 9));
  EXPECT_EQ(window.values[4], 4);
}

} // namespace
} // namespace qor::ir
