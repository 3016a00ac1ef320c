/*
 * Tests MergeRanges, which builds one frame by taking each pixel from one of several exposure-like
 * ranges, and RoundClamp, the limiting and rounding step. A test fills an SMerge, calls Run, and
 * reads the merged pixels and the chosen range numbers back from it. The first tests use small
 * frames worked out by hand. The later ones draw random merges and compare them byte for byte with
 * RefValue and CheckAgainstModel, a plain scalar restatement of the rules, through the SIMD level
 * fixture.
 */
#include "core/pipeline/MergeRanges.h"

#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace qor::reduce {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One merge: frames and maps per range, the configuration's defaults
// (order 0-7, thresholds 1000 and 15000, mode 0), clamp off.
template <class T>
struct SMerge
{
  // Per-range data is indexed by range number, not by position in the order. A vector left empty
  // reaches MergeRanges as a null pointer, which is how a test leaves out a gain, offset or index
  // map.
  std::vector<T> frames[kMergeRanges];
  std::vector<float> gains[kMergeRanges];
  std::vector<int16_t> offsets[kMergeRanges];
  std::vector<uint32_t> maps[kMergeRanges];
  bool enabled[kMergeRanges] = {};
  uint8_t order[kMergeRanges] = {0, 1, 2, 3, 4, 5, 6, 7};
  uint16_t lower[kMergeRanges] = {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
  uint16_t upper[kMergeRanges] = {15000, 15000, 15000, 15000, 15000, 15000, 15000, 15000};
  int32_t mode = 0;
  bool clamp = false;
  double minValue = 0.0;
  double maxValue = 16383.0;

  std::vector<T> out;
  std::vector<uint8_t> ranges;

  // Enables range r with its pixels.
  void Range(uint8_t r, std::vector<T> pixels)
  {
    frames[r] = std::move(pixels);
    enabled[r] = true;
  }

  bool Run()
  {
    const size_t count = Count();
    // Both outputs are refilled with marker values on every run, so a test can tell pixels that
    // were never written, and no result carries over from an earlier Run.
    out.assign(count, T(12345));
    ranges.assign(count, 0xEE);
    const T* frame[kMergeRanges] = {};
    const float* gain[kMergeRanges] = {};
    const int16_t* offset[kMergeRanges] = {};
    const uint32_t* map[kMergeRanges] = {};
    for (size_t r = 0; r < kMergeRanges; ++r) {
      // The explicit null is needed because data() of an empty vector may return a non-null
      // pointer.
      frame[r] = frames[r].empty() ? nullptr : frames[r].data();
      gain[r] = gains[r].empty() ? nullptr : gains[r].data();
      offset[r] = offsets[r].empty() ? nullptr : offsets[r].data();
      map[r] = maps[r].empty() ? nullptr : maps[r].data();
    }
    return MergeRanges<T>(frame, uint32_t(count), out.data(), ranges.data(), enabled, order, lower, upper, mode, gain,
                          offset, map, clamp, minValue, maxValue);
  }

  // Takes the size of the first non-empty frame, enabled or not, and 0 when there is none.
  // MergeRanges gets this single count, so all the frames of one merge must have the same size.
  size_t Count() const
  {
    for (const std::vector<T>& f : frames)
      if (!f.empty())
        return f.size();
    return 0;
  }
};

TEST(RoundClamp, LimitsFirstThenRoundsHalvesAwayFromZero)
{
  struct SCase
  {
    float v, low, high, expected;
  };
  // 0.49999997 is the case that catches rounding by adding 0.5 and truncating, since that sum
  // becomes 1 in Flt32. In {7, 10, 5} the bounds are crossed and the low one wins because it is
  // tested first. 3e9 and 1e30 would fail if the value passed through an int32.
  const SCase cases[] = {
      {1.5f, 0, 100, 2},
      {2.5f, 0, 100, 3},
      {2.4999998f, 0, 100, 2},
      {-2.5f, -100, 100, -3},
      {-2.4f, -100, 100, -2},
      {0.49999997f, 0, 100, 0},
      {-5, 0, 100, 0},
      {100.4f, 0, 100, 100},
      {99.6f, 0, 100, 100},
      {16383.7f, 0, 16383, 16383},
      {7, 10, 5, 10},
      {3e9f, 0, 4e9f, 3e9f},
      {1e30f, -1e38f, 1e38f, 1e30f},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(RoundClamp(c.v, c.low, c.high), c.expected) << c.v << " in " << c.low << ".." << c.high;
  EXPECT_TRUE(std::isnan(RoundClamp(kNaN, 0, 100)));
  // -0.3 rounds to negative zero. An equality check could not see the sign, as -0 equals 0.
  EXPECT_TRUE(std::signbit(RoundClamp(-0.3f, -1, 1)));
}

TEST(MergeRanges, DefaultsTakeTheFirstRangeUpToItsUpperThreshold)
{
  SMerge<uint16_t> m;
  m.Range(0, {14000, 20000, 15000, 15001});
  m.Range(1, {5, 6, 7, 8});
  ASSERT_TRUE(m.Run());
  // 14000 and 15000 (on the threshold) stay in range 0; 20000 and 15001
  // move on to range 1, the last candidate, whatever its value.
  EXPECT_EQ(m.out, (std::vector<uint16_t>{14000, 6, 15000, 8}));
  EXPECT_EQ(m.ranges, (std::vector<uint8_t>{0, 1, 0, 1}));
}

TEST(MergeRanges, OtherModesWalkBackAgainstTheLowerThreshold)
{
  SMerge<uint16_t> m;
  m.mode = 1;
  // Candidates are tried from the last to the first, against the default lower threshold of 1000.
  // 1200 and exactly 1000 stay in range 1; 800 and 999 fall back to range 0, which is taken
  // whatever its value, even 7.
  m.Range(0, {600, 600, 50, 7});
  m.Range(1, {1200, 800, 1000, 999});
  ASSERT_TRUE(m.Run());
  EXPECT_EQ(m.out, (std::vector<uint16_t>{1200, 600, 1000, 7}));
  EXPECT_EQ(m.ranges, (std::vector<uint8_t>{1, 0, 1, 0}));
}

TEST(MergeRanges, OrderAndThresholdsByRangeNumber)
{
  // Order 2, 0, 1: the thresholds belong to the range, not the position.
  SMerge<uint16_t> m;
  const uint8_t order[8] = {2, 0, 1, 3, 4, 5, 6, 7};
  std::copy(std::begin(order), std::end(order), m.order);
  m.upper[2] = 100;
  m.upper[0] = 200;
  m.upper[1] = 300;
  // Pixel 1 fails range 2 (101 > 100) and range 0 (250 > 200), then stays in range 1 (290 <= 300).
  // Pixel 3 fails everywhere and gets 999 from range 1, the last candidate.
  m.Range(0, {150, 250, 150, 201});
  m.Range(1, {280, 290, 999, 999});
  m.Range(2, {100, 101, 120, 5000});
  ASSERT_TRUE(m.Run());
  EXPECT_EQ(m.out, (std::vector<uint16_t>{100, 290, 150, 999}));
  EXPECT_EQ(m.ranges, (std::vector<uint8_t>{2, 1, 0, 1}));

  // A range named twice is two candidates; numbers above 7 are none.
  SMerge<uint16_t> twice;
  // Pixel 1 shows that repeats count: 60 and 50 both exceed 10, and the walk ends on range 1
  // again. With the repeats dropped, range 0 would be last and would take it.
  const uint8_t repeated[8] = {1, 0, 1, 9, 200, 1, 1, 1};
  std::copy(std::begin(repeated), std::end(repeated), twice.order);
  twice.upper[1] = 10;
  twice.upper[0] = 10;
  twice.Range(0, {5, 50});
  twice.Range(1, {50, 60});
  ASSERT_TRUE(twice.Run());
  EXPECT_EQ(twice.ranges, (std::vector<uint8_t>{0, 1}));
}

TEST(MergeRanges, WithoutCandidatesNothingIsWritten)
{
  SMerge<uint16_t> m;
  m.Range(3, {1, 2});
  // Range 3 is the only enabled range and the order does not name it, so no candidate remains.
  const uint8_t order[8] = {0, 1, 2, 4, 5, 6, 7, 0};
  std::copy(std::begin(order), std::end(order), m.order);
  EXPECT_FALSE(m.Run());
  EXPECT_EQ(m.out, (std::vector<uint16_t>{12345, 12345}));
  EXPECT_EQ(m.ranges, (std::vector<uint8_t>{0xEE, 0xEE}));
  // One candidate takes every pixel, corrected.
  m.order[7] = 3;
  m.offsets[3] = {10, -1};
  ASSERT_TRUE(m.Run());
  EXPECT_EQ(m.out, (std::vector<uint16_t>{11, 1}));
  EXPECT_EQ(m.ranges, (std::vector<uint8_t>{3, 3}));
}

// v(r, j) of each form, clamp off and on (0 .. 16383), uint16 frames.
TEST(MergeRanges, CorrectedCountsPerForm)
{
  struct SCase
  {
    uint16_t s;
    float gain; // NaN: no gain map
    int16_t offset;
    bool hasOffset;
    uint16_t clampOff, clampOn;
  };
  const SCase cases[] = {
      {3, 0.5f, 0, false, 2, 2},             // roundf(1.5)
      {5, 0.5f, 0, false, 3, 3},             // roundf(2.5)
      {7000, 10.0f, 0, false, 4464, 16383},  // 70000 wraps; the clamp holds it
      {100, 1.25f, -3, true, 122, 122},      // 125 - 3
      {3, 0.5f, -1, true, 1, 1},             // roundf(1.5) - 1; RoundClamp(0.5) = 1
      {1, 0.5f, -1, true, 0, 0},             // roundf(0.5) - 1 = 0; RoundClamp(-0.5) = 0 (low)
      {10, 0.25f, 1, true, 4, 4},            // roundf(2.5) + 1 = 4; RoundClamp(3.5) = 4
      {100, kNaN, 65, true, 165, 165},       // offset only
      {5, kNaN, -10, true, 65531, 0},        // wraps in 16 bits; the int32 sum clamps
      {20000, kNaN, 0, false, 20000, 16383}, // neither
      {100, kNaN, 0, false, 100, 100},
  };
  for (const SCase& c : cases)
    for (const bool clamp : {false, true}) {
      SMerge<uint16_t> m;
      m.clamp = clamp;
      // As the only candidate, range 5 is taken even when its value exceeds the upper threshold of
      // 15000, so the thresholds do not disturb these cases.
      m.Range(5, {c.s});
      if (!std::isnan(c.gain))
        m.gains[5] = {c.gain};
      if (c.hasOffset)
        m.offsets[5] = {c.offset};
      ASSERT_TRUE(m.Run());
      EXPECT_EQ(m.out[0], clamp ? c.clampOn : c.clampOff) << c.s << " x " << c.gain << " + " << c.offset;
    }
}

TEST(MergeRanges, TheChoiceComparesCorrectedValues)
{
  // Range 0's correction (gain 2) lifts 8000 above its upper threshold.
  SMerge<uint16_t> m;
  m.Range(0, {8000, 7000});
  m.Range(1, {1, 2});
  m.gains[0] = {2.0f, 2.0f};
  ASSERT_TRUE(m.Run());
  // 7000 comes out as 14000: the corrected value is both compared and written.
  EXPECT_EQ(m.out, (std::vector<uint16_t>{1, 14000}));
  EXPECT_EQ(m.ranges, (std::vector<uint8_t>{1, 0}));
}

TEST(MergeRanges, IndexMapTakesValueGainAndOffsetFromTheNamedPixel)
{
  SMerge<uint16_t> m;
  m.Range(0, {10, 20, 30});
  m.gains[0] = {1.0f, 1.0f, 3.0f};
  m.offsets[0] = {0, 0, 7};
  // Pixels 0 and 2 both read pixel 2: 30 x 3 + 7 = 97. If only the value followed the map, pixel 0
  // would keep its own gain and offset and give 30.
  m.maps[0] = {2, 1, 2};
  ASSERT_TRUE(m.Run());
  EXPECT_EQ(m.out, (std::vector<uint16_t>{97, 20, 97}));
}

TEST(MergeRanges, Flt32FramesKeepFractionsAndLetNaNMeetTheTests)
{
  SMerge<float> m;
  m.upper[0] = 100;
  m.lower[1] = 50;
  m.Range(0, {100.0f, 100.25f, kNaN, -3.0f});
  m.Range(1, {1.5f, 2.5f, 3.5f, 4.5f});
  m.gains[1] = {2.0f, 2.0f, 2.0f, 2.0f};
  m.offsets[1] = {1, 1, 1, 1};
  ASSERT_TRUE(m.Run());
  // 100 meets the threshold; 100.25 does not (compared as Flt32, not as a
  // count); NaN meets it and stays.
  EXPECT_EQ(m.ranges, (std::vector<uint8_t>{0, 1, 0, 0}));
  EXPECT_EQ(m.out[1], 6.0f);
  EXPECT_TRUE(std::isnan(m.out[2]));

  m.mode = 1;
  m.clamp = true;
  m.minValue = 0.0;
  // A bound with a fraction shows that Flt32 frames are limited but not rounded.
  m.maxValue = 5.5;
  ASSERT_TRUE(m.Run());
  // Backward from range 1: 4, 5.5 (6 clamped), 8 -> 5.5, 10 -> 5.5 all stay
  // below 50, so every pixel falls back to range 0, clamped too.
  EXPECT_EQ(m.ranges, (std::vector<uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(m.out[0], 5.5f);
  EXPECT_EQ(m.out[3], 0.0f);
  EXPECT_TRUE(std::isnan(m.out[2]));
}

// ---- Against a model of the rules, at every packed level ----

// The low 16 bits of a Flt32 truncated toward int32 (0 when it does not fit).
uint16_t RefCount(float v)
{
  // As a Flt32, -2147483649 becomes -2147483648, so that value is turned away too; its low 16 bits
  // are 0 anyway. NaN fails the comparisons and also gives 0.
  if (!(v > -2147483649.0f && v < 2147483648.0f))
    return 0;
  // Going through int32 keeps the wrap defined: 70000 gives 4464 and -5 gives 65531.
  return uint16_t(uint32_t(int32_t(std::trunc(v))));
}

// The corrected value of range r at pixel j. CheckAgainstModel compares bytes, so the order of
// rounding, adding and limiting here is part of the rule.
template <class T>
T RefValue(const SMerge<T>& m, uint8_t r, size_t j)
{
  const size_t k = m.maps[r].empty() ? j : m.maps[r][j];
  const T s = m.frames[r][k];
  const bool g = !m.gains[r].empty();
  const bool o = !m.offsets[r].empty();
  const float lo = float(m.minValue);
  const float hi = float(m.maxValue);
  if constexpr (std::is_same_v<T, uint16_t>) {
    const float product = g ? float(s) * m.gains[r][k] : 0.0f;
    const float offset = o ? float(m.offsets[r][k]) : 0.0f;
    // A bound is returned unrounded, so a limit of 20000.5 is truncated to 20000 by RefCount. NaN
    // passes both comparisons and ends as 0.
    auto roundClamp = [&](float v) { return lo > v ? lo : (v > hi ? hi : std::round(v)); };
    if (g && o)
      return RefCount(m.clamp ? roundClamp(offset + product) : std::round(product) + offset);
    if (g)
      return RefCount(m.clamp ? roundClamp(product) : std::round(product));
    // Summing in int32 keeps the sign until the clamp: 5 - 10 is limited to 0, but wraps to 65531
    // without it.
    const int32_t sum = int32_t(s) + (o ? m.offsets[r][k] : 0);
    if (!m.clamp)
      return uint16_t(sum);
    const float f = float(sum);
    return RefCount(lo > f ? lo : std::min(hi, f));
  } else {
    float v = s;
    if (g && o)
      v = s * m.gains[r][k] + float(m.offsets[r][k]);
    else if (g)
      v = s * m.gains[r][k];
    else if (o)
      v = float(m.offsets[r][k]) + s;
    // NaN fails both comparisons and stays NaN.
    if (m.clamp)
      v = lo > v ? lo : (hi < v ? hi : v);
    return v;
  }
}

template <class T>
void CheckAgainstModel(SMerge<T>& m)
{
  // Keeps order and repeats. The r < 8 test must come first, as it guards the index into enabled.
  std::vector<uint8_t> candidates;
  for (uint8_t r : m.order)
    if (r < 8 && m.enabled[r])
      candidates.push_back(r);
  ASSERT_EQ(m.Run(), !candidates.empty());
  for (size_t j = 0; j < m.Count() && !candidates.empty(); ++j) {
    // Starts from the fallback, used when no candidate passes. The tests below are negated
    // comparisons so that a NaN passes and ends the walk.
    uint8_t chosen = m.mode == 0 ? candidates.back() : candidates.front();
    if (m.mode == 0) {
      for (uint8_t r : candidates)
        if (!(RefValue(m, r, j) > T(m.upper[r]))) {
          chosen = r;
          break;
        }
    } else {
      for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
        if (!(RefValue(m, *it, j) < T(m.lower[*it]))) {
          chosen = *it;
          break;
        }
    }
    const T expected = RefValue(m, chosen, j);
    ASSERT_EQ(m.ranges[j], chosen) << "pixel " << j;
    // Comparing bytes lets equal NaNs match, which == would not, and tells -0 from 0.
    ASSERT_EQ(std::memcmp(&m.out[j], &expected, sizeof(T)), 0)
        << "pixel " << j << ": " << +m.out[j] << " vs " << +expected;
  }
}

// Random merges; `counts`: no maps at all (plain counts).
template <class T>
void RandomMerges(uint64_t seed, bool counts)
{
  std::mt19937_64 rng(seed);
  // 37 leaves a remainder for any loop that steps by 4, 8 or 16 pixels.
  constexpr size_t kCount = 37;
  for (int trial = 0; trial < 200; ++trial) {
    SMerge<T> m;
    // Gives -1, 0 or 1; the model treats both non-zero modes alike.
    m.mode = int32_t(rng() % 3) - 1;
    m.clamp = rng() % 2 == 0;
    // The minimum comes from the first four entries and the maximum from the last four. They can
    // meet at 16383, or cross when the maximum is -5.
    const double bounds[] = {0.0, 0.5, 1000.0, 16383.0, 20000.5, -5.0, 70000.0};
    m.minValue = bounds[rng() % 4];
    m.maxValue = bounds[3 + rng() % 4];
    // Draws 0 to 9, so repeats and the invalid numbers 8 and 9 both occur.
    for (uint8_t& r : m.order)
      r = uint8_t(rng() % 10);
    for (uint8_t r = 0; r < 8; ++r) {
      m.lower[r] = uint16_t(rng() % 4000);
      m.upper[r] = uint16_t(8000 + rng() % 20000);
      if (rng() % 3 == 0)
        continue;
      std::vector<T> pixels(kCount);
      for (T& p : pixels) {
        // For uint16 frames T(0.25) is 0, so the fraction vanishes, and the type test keeps NaN
        // from being converted to an integer.
        p = rng() % 17 == 0 && std::is_same_v<T, float> ? kNaN : T(rng() % 30000) + T(rng() % 4) * T(0.25);
        if (rng() % 6 == 0) // on a threshold
          p = T(rng() % 2 == 0 ? m.lower[r] : m.upper[r]);
      }
      m.Range(r, pixels);
      if (counts)
        continue;
      if (rng() % 2 == 0) {
        m.gains[r].resize(kCount);
        // Gains reach about 4.25, enough to push counts past 65535 and make them wrap.
        for (float& g : m.gains[r])
          g = rng() % 23 == 0 ? kNaN : 0.25f + float(rng() % 1000) / 250.0f;
      }
      if (rng() % 2 == 0) {
        m.offsets[r].resize(kCount);
        for (int16_t& o : m.offsets[r])
          o = int16_t(int(rng() % 4001) - 2000);
      }
      if (rng() % 5 == 0) {
        m.maps[r].resize(kCount);
        // Entries must stay below kCount, since RefValue uses them as indices without a check.
        for (uint32_t& k : m.maps[r])
          k = uint32_t(rng() % kCount);
      }
    }
    // Every enabled range needs a frame of the same size.
    for (uint8_t r = 0; r < 8; ++r)
      if (m.enabled[r] && m.frames[r].size() != kCount)
        m.enabled[r] = false;
    SCOPED_TRACE(testing::Message() << "trial " << trial);
    CheckAgainstModel(m);
  }
}

class MergeRangesLevels : public test::AllSimdLevels
{
};

TEST_F(MergeRangesLevels, EveryFormAndModeMatchesTheModel)
{
  // The seeds are set inside the lambda, so each call repeats the same merges and results at
  // different levels can be compared.
  ForEachLevel([] {
    RandomMerges<uint16_t>(5, false);
    RandomMerges<float>(6, false);
    RandomMerges<uint16_t>(7, true);
    RandomMerges<float>(8, true);
  });
}

} // namespace
} // namespace qor::reduce
