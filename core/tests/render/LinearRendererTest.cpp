/*
 * Checks the linear render stage against a plain second computation of the same rules. RefLinear
 * clamps the limits, narrows them to the pixels kept, turns each pixel into a level, and derives
 * index, count slot and legend from it. The typed test sweeps ranges, ignore counts and both
 * scales over one random frame per element type and compares every output. The remaining tests pin
 * small hand-computed frames, the bounds of the settings, and a refused element type. A renderer
 * keeps its settings between runs, so each step depends on the setters called before it.
 */
#include "core/render/LinearRenderer.h"

#include "core/tests/render/RenderReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

namespace qor::ir {
namespace {

using namespace test;

// The linear stage from its rules; the narrowing by sorting the values
// inside the range.
template <class T>
SRefResult RefLinear(const std::vector<T>& f, const std::vector<float>& values, double lo, double hi, int32_t ignoreHigh,
                     int32_t ignoreLow, bool useLog)
{
  using F = std::conditional_t<std::is_same_v<T, double>, double, float>;
  // Infinite or huge limits are pulled into the finite float range first, because converting an
  // out-of-range double to float is undefined.
  const auto limit = [](double v) {
    if constexpr (std::is_same_v<T, float>)
      return static_cast<float>(std::clamp(v, -3.4028234663852886e38, 3.4028234663852886e38));
    else
      return RefLimit<T>(v);
  };
  T L = limit(lo), H = limit(hi);
  if (ignoreHigh != 0 || ignoreLow != 0) {
    std::vector<T> inside;
    // A NaN pixel fails both comparisons, which also keeps NaN out of the sort, where it would
    // break the ordering.
    for (T v : f)
      if (L <= v && v <= H)
        inside.push_back(v);
    std::sort(inside.begin(), inside.end());
    // Both ends are picked from the same sorted list before L or H changes. An end moves only if
    // more pixels are inside than its count. With ten pixels and counts of 7, H becomes inside[2]
    // and L inside[7], so the range can end up inverted.
    const T newH = inside.size() > std::size_t(ignoreHigh) ? inside[inside.size() - 1 - ignoreHigh] : H;
    const T newL = inside.size() > std::size_t(ignoreLow) ? inside[ignoreLow] : L;
    L = newL;
    H = newH;
  }
  const F span = static_cast<F>(static_cast<long double>(H) - static_cast<long double>(L));
  // A pixel is subtracted from L in long double and rounded once, while a listed value has both
  // operands rounded to F first. With an int32 L of 16777217 and an input of 16777220, the pixel
  // form gives 3 and the value form 4.
  const auto level = [&](auto v, bool pixel) -> double {
    // Tested before the zero span, so equal limits here divide by zero and yield infinities or
    // NaN. An L of 0 with a finite positive H gives a factor of 0 times infinity, hence NaN.
    if (useLog) {
      using LogF = std::conditional_t<std::is_same_v<T, float>, float, double>;
      const LogF a = static_cast<LogF>(std::log(double(L)));
      const LogF b = static_cast<LogF>(std::log(double(H)));
      const LogF factor = LogF(255) / (b - a);
      return (std::log(double(v)) - double(a)) * double(factor);
    }
    // NaN fails both comparisons and falls through to level 0.
    if (span == F(0))
      return double(v) > double(H) ? INFINITY : (double(v) < double(L) ? -INFINITY : 0.0);
    if (pixel)
      return double(static_cast<F>(static_cast<long double>(v) - static_cast<long double>(L)) / span * F(255));
    return double((static_cast<F>(v) - static_cast<F>(L)) / span * F(255));
  };
  SRefResult r;
  for (T v : f) {
    const double l = level(v, true);
    r.out.push_back(RefQuotientIndex(l));
    // Slot 0 counts below and 257 above; levels between -1 and 256 truncate to slots 1 to 256, so
    // -0.5 still lands in 1. NaN and the outer bounds are sorted out first because converting them
    // to int would be undefined.
    const int slot = std::isnan(l) ? 1 : (l <= -1.0 ? 0 : (l >= 256.0 ? 257 : int(std::trunc(l)) + 1));
    ++r.counts[slot];
  }
  for (float c : values)
    r.valueIndexes.push_back(RefQuotientIndex(level(c, false)));
  // The legend uses the narrowed limits.
  r.legend[0] = double(L);
  r.legend[256] = double(H);
  for (int k = 1; k < 256; ++k)
    r.legend[k] = double(L) + (double(H) - double(L)) * k / 256.0;
  return r;
}

template <class T>
class LinearRendererTyped : public ::testing::Test
{
};
TYPED_TEST_SUITE(LinearRendererTyped, RenderTypes);

TYPED_TEST(LinearRendererTyped, MatchesTheReference)
{
  using T = TypeParam;
  CLinearRenderer linear;
  const double low = std::is_signed_v<T> ? -300.0 : 0.0;
  const double high = sizeof(T) == 1 ? 250.0 : 70000.0;
  const std::vector<T> f = RandomFrame<T>(53, 31, low, high, 11, true);
  const double inf = std::numeric_limits<double>::infinity();
  const std::pair<double, double> limits[] = {{10.0, 200.0}, {low, high}, {200.0, 10.0}, {50.0, 50.0},
                                              {-inf, inf},   {std::nan(""), 100.0}, {-1e300, 1e300}, {1.0, 2.0}};
  // Zero skips the narrowing altogether.
  for (int32_t ignore : {0, 1, 7, 100}) {
    linear.SetIgnoreLow(ignore);
    linear.SetIgnoreHigh(ignore);
    for (bool useLog : {false, true}) {
      linear.SetUseLog(useLog);
      for (const auto& [lo, hi] : limits) {
        SCOPED_TRACE(::testing::Message() << "ignore " << ignore << (useLog ? " log " : " ") << lo << " .. " << hi);
        const std::vector<float> values = ValueList(lo, hi);
        bool rendered = false;
        const SRefResult got = RunStage(linear, f, 53, 31, values, lo, hi, &rendered);
        ASSERT_TRUE(rendered);
        const SRefResult want = RefLinear(f, values, lo, hi, ignore, ignore, useLog);
        EXPECT_EQ(got.out, want.out);
        EXPECT_EQ(got.valueIndexes, want.valueIndexes);
        EXPECT_EQ(got.counts, want.counts);
        ExpectSameDoubles(got.legend, want.legend, 257);
      }
    }
  }
}

TEST(LinearRendererTest, StatedCases)
{
  CLinearRenderer linear;
  const std::vector<float> none;
  // Ignore 0: lo gives 0, hi 255, the middle 127.
  SRefResult r = RunStage(linear, std::vector<uint16_t>{100, 300, 200}, 3, 1, none, 100.0, 300.0);
  // 200 gives 100 / 200 * 255 = 127.5, which is cut to 127.
  EXPECT_EQ(r.out, (std::vector<uint8_t>{0, 255, 127}));
  // Ignore 1 on 10, 20, 30, 1000: the range becomes 20 .. 30.
  linear.SetIgnoreLow(1);
  linear.SetIgnoreHigh(1);
  r = RunStage(linear, std::vector<uint16_t>{10, 20, 30, 1000, 25}, 5, 1, none, 0.0, 2000.0);
  EXPECT_EQ(r.legend[0], 20.0);
  EXPECT_EQ(r.legend[256], 30.0);
  // 10 and 1000 fall outside the narrowed range and saturate; 25 sits halfway at 127.5.
  EXPECT_EQ(r.out, (std::vector<uint8_t>{0, 0, 255, 255, 127}));
  // Counts over 0 .. 255: a pixel at 255 counts at entry 256.
  linear.Init(0, 0);
  r = RunStage(linear, std::vector<uint8_t>{255}, 1, 1, none, 0.0, 255.0);
  EXPECT_EQ(r.counts[256], 1);
  // Logarithmic: 100 in 10 .. 1000 gives 127; the legend stays linear.
  linear.SetUseLog(true);
  r = RunStage(linear, std::vector<float>{100.0f}, 1, 1, none, 10.0, 1000.0);
  // log(100 / 10) / log(1000 / 10) is one half, so the level is about 127.5.
  EXPECT_EQ(r.out[0], 127);
  EXPECT_EQ(r.legend[128], 505.0);
}

TEST(LinearRendererTest, FaultsMended)
{
  CLinearRenderer linear;
  const std::vector<float> none;
  // Fewer pixels inside the range than a count + 1: the range stays.
  linear.SetIgnoreLow(5);
  linear.SetIgnoreHigh(5);
  SRefResult r = RunStage(linear, std::vector<uint16_t>{120, 150, 180}, 3, 1, none, 100.0, 200.0);
  EXPECT_EQ(r.legend[0], 100.0);
  EXPECT_EQ(r.legend[256], 200.0);
  EXPECT_EQ(r.out, (std::vector<uint8_t>{51, 127, 204}));
  // A zero span is one level: at or below it 0, above it 255.
  linear.Init(0, 0);
  r = RunStage(linear, std::vector<float>{40.0f, 50.0f, 60.0f, NAN}, 4, 1, none, 50.0, 50.0);
  EXPECT_EQ(r.out, (std::vector<uint8_t>{0, 0, 255, 0}));
  EXPECT_EQ(r.counts[0], 1);
  EXPECT_EQ(r.counts[1], 2);
  // 40 goes below and 60 above, while 50 and the NaN share entry 1.
  EXPECT_EQ(r.counts[257], 1);
  // Counts from settings are limited to 0 .. 100.
  linear.SetIgnoreHigh(1000000);
  linear.SetIgnoreLow(-4);
  EXPECT_EQ(linear.GetIgnoreHigh(), 100);
  EXPECT_EQ(linear.GetIgnoreLow(), 0);
}

TEST(LinearRendererTest, OtherTypesLeaveOutputsUntouched)
{
  CLinearRenderer linear;
  // Starts true so that the false checked below must come from the run.
  bool rendered = true;
  const SRefResult r = RunStage(linear, std::vector<uint16_t>(4, 1), 2, 2, {1.0f}, 0.0, 9.0, &rendered,
                                EElementType::UInt64);
  EXPECT_FALSE(rendered);
  EXPECT_EQ(r.out, std::vector<uint8_t>(4, 0xCD));
  EXPECT_TRUE(r.valueIndexes.empty());
  EXPECT_EQ(r.counts[0], -7);
}

} // namespace
} // namespace qor::ir
