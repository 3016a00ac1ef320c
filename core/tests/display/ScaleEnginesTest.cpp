/*
 * Compares the linear, PE, KIVU and APE scale engines, value for value, with slow scalar
 * references computed in the same run. A test draws a seeded frame, hands it to Prepare, then
 * reads the level table and the 257 boundaries or renders the frame. RefHistogram feeds RefLinear
 * and RefPe; the KIVU expectations send the frame through RefFilter first, and the APE ones call
 * RefPe once per tile and blend the 64 tables in RefApeLevel. The references calculate in float
 * and cut the fraction off, so a change of rounding on either side can show up as a difference of
 * one level.
 */
#include "core/display/ScaleEngines.h"
#include "core/pixels/SimdLevel.h"

#include "core/tests/display/DisplayTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

namespace qor::reduce {
namespace {

using test::RandomCounts;

// ---- Scalar references, written straight from the rules ----

struct SRefTables
{
  // One level for each 16-bit value, so a pixel can index the table without a range check.
  std::vector<uint8_t> lut = std::vector<uint8_t>(65536);
  // Entry 0 is the lower limit and entry 256 the upper one; the entries between them are where one
  // level passes into the next.
  std::vector<uint16_t> scale = std::vector<uint16_t>(257);
};

// A value outside lo..hi is counted at the nearer limit instead of being dropped, so the counts
// still add up to the number of pixels: with 3000..4000 a pixel of 10 raises bin 3000. lo is
// tested first, so with lo above hi the values below lo go to bin lo and the rest to bin hi.
std::vector<uint32_t> RefHistogram(const std::vector<uint16_t>& values, uint16_t lo, uint16_t hi)
{
  std::vector<uint32_t> h(65536, 0);
  for (uint16_t v : values)
    ++h[v < lo ? lo : (v > hi ? hi : v)];
  return h;
}

// Settles the limits low and high first, then divides the interval between them into 256 equal
// steps. A given range is used as it stands, even reversed, and the pixels are not looked at.
SRefTables RefLinear(const std::vector<uint16_t>& values, bool rangeGiven, uint16_t lo, uint16_t hi, int32_t ignore)
{
  int64_t low = lo;
  int64_t high = hi;
  if (!rangeGiven) {
    const std::vector<uint32_t> h = RefHistogram(values, lo, hi);
    low = 0;
    high = 65535;
    // Each limit moves one past the bin where the running count reaches ignore. With ignore 1 and
    // single pixels at 10 and 60000, low becomes 11 and high 59999. The cast turns -5 into
    // 4294967291, which these frames never reach, so the limits stay at 0 and 65535.
    if (ignore != 0) {
      uint64_t sum = 0;
      for (int64_t j = 0; j <= 65534; ++j) {
        sum += h[j];
        if (sum >= uint32_t(ignore)) {
          low = j + 1;
          break;
        }
      }
      // The count starts afresh from the top, so the two ends are cut independently and can cross:
      // 100 pixels with ignore 60 leave low above high, and every level becomes 0.
      sum = 0;
      for (int64_t k = 65535; k >= 1; --k) {
        sum += h[k];
        if (sum >= uint32_t(ignore)) {
          high = k - 1;
          break;
        }
      }
    }
    // From there each limit goes on to the nearest occupied bin, in the outlier frame from 11 to
    // the first value of 500 or more. An empty histogram has no such bin and keeps 0 and 65535.
    if (low != 65535)
      for (int64_t j = low; j <= 65534; ++j)
        if (h[j] != 0) {
          low = j;
          break;
        }
    if (high != 0)
      for (int64_t k = high; k >= 1; --k)
        if (h[k] != 0) {
          high = k;
          break;
        }
  }
  SRefTables t;
  // Equal limits, as in a flat frame, make the step infinite. It is never used then, because the
  // loop tests high <= low first.
  const float step = 256.0f / float(high - low);
  for (int64_t k = 0; k < 65536; ++k) {
    if (high <= low || k < low) {
      t.lut[k] = 0;
      continue;
    }
    // For 1000..2000 the step is 0.256: 1999 gives about 255.7 and is cut to 255, while 2000 gives
    // about 256 and needs the clamp to stay in a byte.
    const double level = std::trunc(double(float(k - low) * step));
    t.lut[k] = uint8_t(std::clamp(level, 0.0, 255.0));
  }
  t.scale[0] = uint16_t(low);
  t.scale[256] = uint16_t(high);
  for (int i = 1; i < 256; ++i) {
    // 0.00390625 is 1/256 and exact in float. With the reversed range 500 to 400 the boundaries
    // simply fall, passing 450 at entry 128.
    const float v = float(i) * (float(high - low) * 0.00390625f) + float(low);
    t.scale[i] = uint16_t(std::clamp(std::trunc(double(v)), 0.0, 65535.0));
  }
  return t;
}

// Plateau equalisation: a bin adds at most plateau pixels, so large even areas can't take up most
// of the levels. The level of a value is the clipped share of pixels below it, times 256.
SRefTables RefPe(const std::vector<uint32_t>& h, uint32_t plateau, uint16_t lo, uint16_t hi)
{
  int64_t low = lo;
  int64_t high = hi;
  // An occupied bin can only narrow the limits: the max here and the min below keep them from
  // going outside lo..hi.
  for (int64_t k = 0; k <= 65534; ++k)
    if (h[k] != 0) {
      low = std::max(low, k);
      break;
    }
  for (int64_t k = 65535; k >= 1; --k)
    if (h[k] != 0) {
      high = std::min(high, k);
      break;
    }
  std::vector<uint64_t> cumulative(65537, 0);
  // cumulative[k] holds the clipped pixels strictly below k, which is why the lowest occupied
  // value gets level 0 and the step shows one value after an occupied bin.
  for (int k = 0; k < 65536; ++k)
    cumulative[k + 1] = cumulative[k] + std::min(h[k], plateau);
  const uint64_t total = cumulative[65536];
  SRefTables t;
  for (int k = 0; k < 65536; ++k) {
    // A frame without pixels and a plateau of 0 both end here, with nothing to divide by.
    if (total == 0) {
      t.lut[k] = 0;
      continue;
    }
    const float level = float(cumulative[k]) * (256.0f / float(total));
    t.lut[k] = uint8_t(std::clamp(std::trunc(double(level)), 0.0, 255.0));
  }
  t.scale[0] = uint16_t(low);
  t.scale[256] = uint16_t(high);
  std::vector<bool> reached(256, false);
  // k rises, so the last value of a level overwrites the earlier ones and becomes the boundary to
  // the next level. Level 255 is left out because its entry, 256, already holds high.
  for (int k = 0; k < 65536; ++k)
    if (t.lut[k] != 255) {
      t.scale[t.lut[k] + 1] = uint16_t(k);
      reached[t.lut[k]] = true;
    }
  // A level that no value reaches repeats the boundary before it, and going upwards carries that
  // across wide gaps. With equal counts at 100 and 200 the levels are 0, 128 and 255, so entries 2
  // to 128 all repeat entry 1, which is 100.
  for (int c = 0; c <= 254; ++c)
    if (!reached[c])
      t.scale[c + 1] = t.scale[c];
  return t;
}

// The edge-preserving filter by its definition: every mean from the
// row-pass image, centres from the source.
std::vector<uint16_t> RefFilter(const std::vector<uint16_t>& src, int w, int h, int threshold, int half)
{
  // An image that can't hold one full window in both directions comes back unchanged; half 3 needs
  // 7 columns and 7 rows.
  if (w < 2 * half + 1 || h < 2 * half + 1)
    return src;
  // Averages the window values that lie strictly closer to the centre than the threshold and drops
  // the fraction. At threshold 0 not even the centre itself qualifies, so n stays 0 and the result
  // is 0.
  const auto mean = [threshold](auto&& valueAt, int first, int last, int centre) {
    int64_t sum = 0;
    int64_t n = 0;
    for (int j = first; j <= last; ++j)
      if (std::abs(int(valueAt(j)) - centre) < threshold) {
        sum += valueAt(j);
        ++n;
      }
    return uint16_t(n == 0 ? 0 : sum / n);
  };
  std::vector<uint16_t> rows(src.size());
  for (int r = 0; r < h; ++r)
    for (int i = 0; i < w; ++i)
      rows[r * w + i] =
          mean([&](int j) { return src[r * w + j]; }, std::max(0, i - half), std::min(w - 1, i + half), src[r * w + i]);
  // The column pass averages the row means but compares them with the unfiltered pixel, so an edge
  // is judged by original values. A pixel's own row mean is always within the threshold of it, so
  // with a threshold above 0 at least one value counts.
  std::vector<uint16_t> out(src.size());
  for (int r = 0; r < h; ++r)
    for (int i = 0; i < w; ++i)
      out[r * w + i] = mean([&](int j) { return rows[j * w + i]; }, std::max(0, r - half), std::min(h - 1, r + half),
                            src[r * w + i]);
  return out;
}

// Adds the difference between pixel level a and base level d to a, multiplied by half the
// sharpness. The product is cut towards zero before the sum, so small differences of either sign
// vanish alike.
uint8_t RefKivuLevel(int a, int d, int sharpness)
{
  const int level = a + int(std::trunc(double(float(a - d) * (float(sharpness) * 0.5f))));
  return uint8_t(level < 1 ? 0 : std::min(level, 255));
}

// The APE level of one pixel by the rules, from per-tile tables.
uint8_t RefApeLevel(const std::vector<std::vector<uint8_t>>& luts, int W, int H, int r, int i, uint16_t v)
{
  // A tile's table applies unmixed at the tile's centre, half a tile in from its start. At width
  // 100 the tiles are 12 wide and the half tile is 6, so columns 0 to 5 and 94 to 99 count as
  // edge.
  const int tw = W >> 3, th = H >> 3, hw = W >> 4, hh = H >> 4;
  const auto L = [&](int t) { return int(luts[t][v]); };
  const bool colEdge = i < hw || i >= W - hw;
  const bool rowEdge = r < hh || r >= H - hh;
  const auto cut = [](double x) { return uint8_t(std::clamp(std::trunc(x), 0.0, 255.0)); };
  // In a corner the pixel's own tile decides alone. The min gives the pixels left over by the
  // division by 8 to the last tile: 99 / 12 is 8 and becomes 7.
  if (colEdge && rowEdge)
    return uint8_t(L(std::min(r / th, 7) * 8 + std::min(i / tw, 7)));
  if (rowEdge) {
    // tx stops at 6 because tile t + 1 is read. At width 100 column 93 therefore gets fx = (93 -
    // 72 - 6) / 12 = 1.25, past the centre of tile 7, and the clamp in cut catches what this
    // overshoots.
    const int tx = std::min(std::max(i - hw, 0) / tw, 6), ty = std::min(std::max(r - hh, 0) / th, 7);
    const int t = ty * 8 + tx;
    const float fx = float(i - tx * tw - hw) / float(tw);
    return cut(fx * float(L(t + 1) - L(t)) + float(L(t)));
  }
  if (colEdge) {
    // Here ty stops at 6, as t + 8 is the tile below, while tx may reach 7 at the right edge.
    const int tx = std::min(std::max(i - hw, 0) / tw, 7), ty = std::min(std::max(r - hh, 0) / th, 6);
    const int t = ty * 8 + tx;
    const float fy = float(r - ty * th - hh) / float(th);
    return cut(fy * float(L(t + 8) - L(t)) + float(L(t)));
  }
  // At width 8 the half tile is 0 and no column is an edge. Column 7 then blends tiles 6 and 7
  // with fx = 1, which is tile 7 alone.
  const int tx = std::min(std::max(i - hw, 0) / tw, 6), ty = std::min(std::max(r - hh, 0) / th, 6);
  const int t = ty * 8 + tx;
  const float fx = float(i - tx * tw - hw) / float(tw);
  const float fy = float(r - ty * th - hh) / float(th);
  // top and bottom stay float and the fraction is cut once, at the end; cutting them here as well
  // could lower the level.
  const float top = fx * float(L(t + 1) - L(t)) + float(L(t));
  const float bottom = fx * float(L(t + 9) - L(t + 8)) + float(L(t + 8));
  return cut(fy * (bottom - top) + top);
}

// Reads 65536 levels and 257 boundaries through the engine's pointers. A failed ASSERT leaves this
// helper, not the test that called it.
template <class Engine>
void ExpectTables(const Engine& engine, const SRefTables& ref)
{
  ASSERT_TRUE(std::equal(ref.lut.begin(), ref.lut.end(), engine.GetLut()));
  ASSERT_TRUE(std::equal(ref.scale.begin(), ref.scale.end(), engine.GetScaleValues()));
}

// ---- BuildLutFromScale ----

TEST(BuildLutFromScale, AscendingBoundariesGiveTheLargestLevelAtOrBelow)
{
  std::vector<uint16_t> q(257);
  for (int i = 0; i < 257; ++i)
    q[i] = uint16_t(10 * i);
  std::vector<uint8_t> lut(65536);
  BuildLutFromScale(q.data(), lut.data());
  // Levels up to 254 start at their own boundary, so 10 gives 1. Level 255 starts one value later:
  // 2550, which is q[255], still gives 254, and 2551 gives 255.
  const std::pair<int, int> cases[] = {{0, 0},      {5, 0},      {10, 1},     {25, 2},
                                       {2545, 254}, {2550, 254}, {2551, 255}, {65535, 255}};
  for (auto [value, level] : cases)
    EXPECT_EQ(lut[value], level) << value;

  // All boundaries equal: below 0, the boundary itself 254, above 255.
  std::fill(q.begin(), q.end(), uint16_t(300));
  BuildLutFromScale(q.data(), lut.data());
  EXPECT_EQ(lut[299], 0);
  EXPECT_EQ(lut[300], 254);
  EXPECT_EQ(lut[301], 255);
  q.assign(257, 65535);
  BuildLutFromScale(q.data(), lut.data());
  EXPECT_EQ(lut[65534], 0);
  EXPECT_EQ(lut[65535], 254);
}

TEST(BuildLutFromScale, OutOfOrderBoundariesCountAsTheRunningMaximum)
{
  std::vector<uint16_t> q(257);
  for (int i = 0; i < 257; ++i)
    q[i] = uint16_t(100 + 10 * i);
  q[5] = 20; // below q[4] = 140: counts as 140, level 4 gets no values
  q[6] = 60000;
  q[7] = 0;
  std::vector<uint8_t> lut(65536);
  BuildLutFromScale(q.data(), lut.data());
  // The table never falls as the value rises.
  for (int k = 1; k < 65536; ++k)
    ASSERT_GE(lut[k], lut[k - 1]) << k;
  // The running maximum reads 100, 110, 120, 130, 140, 140, 60000 and stays there. So 139 has
  // passed q[3] = 130, while 140 passes q[4] and q[5] together and goes straight to level 5.
  EXPECT_EQ(lut[20], 0);
  EXPECT_EQ(lut[139], 3);
  EXPECT_EQ(lut[140], 5);
  EXPECT_EQ(lut[59999], 5);
  // From q[6] = 60000 on every boundary counts as 60000.
  EXPECT_EQ(lut[60000], 254);
  EXPECT_EQ(lut[60001], 255);
}

// ---- Linear ----

TEST(LinearScaleEngine, GivenRangeMapsByTheStepOfTheInterval)
{
  CLinearScaleEngine engine;
  const std::vector<uint16_t> frame = {1500};
  // The range is given, so the single pixel of 1500 has no influence on the tables.
  engine.Prepare(frame.data(), 1, 1, true, 1000, 2000);
  const uint8_t* lut = engine.GetLut();
  const std::pair<int, int> cases[] = {{999, 0}, {1000, 0}, {1500, 128}, {1999, 255}, {2000, 255}, {40000, 255}};
  for (auto [value, level] : cases)
    EXPECT_EQ(lut[value], level) << value;
  EXPECT_EQ(engine.GetScaleValues()[0], 1000);
  EXPECT_EQ(engine.GetScaleValues()[128], 1500);
  EXPECT_EQ(engine.GetScaleValues()[256], 2000);
}

TEST(LinearScaleEngine, MatchesTheReferenceOverIgnoreCountsAndRanges)
{
  struct SCase
  {
    const char* name;
    std::vector<uint16_t> frame;
    bool rangeGiven;
    uint16_t lo, hi;
    int32_t ignore;
  };
  std::vector<uint16_t> outliers = RandomCounts(98, 500, 700, 1);
  outliers.push_back(10);
  outliers.push_back(60000);
  // The flat, reversed and over-half cases end with high <= low and so with level 0 throughout;
  // the empty one keeps the full range of limits.
  const SCase cases[] = {
      {"histogram", RandomCounts(4096 * 3 + 7, 2000, 9000, 2), false, 0, 65535, 0},
      {"ignore 1 drops the outliers", outliers, false, 0, 65535, 1},
      {"ignore 200", RandomCounts(5000, 100, 60000, 3), false, 0, 65535, 200},
      {"ignore over half the pixels", RandomCounts(100, 100, 200, 4), false, 0, 65535, 60},
      {"negative ignore leaves out nothing", outliers, false, 0, 65535, -5},
      {"clamped histogram", RandomCounts(1000, 0, 65535, 5), false, 3000, 4000, 0},
      {"flat", std::vector<uint16_t>(50, 3000), false, 0, 65535, 0},
      {"given", RandomCounts(10, 0, 9, 6), true, 7, 65000, 0},
      {"given reversed", RandomCounts(10, 0, 9, 6), true, 500, 400, 0},
      {"empty", {}, false, 0, 65535, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each case, so that neither the ignore count nor the tables of the case
    // before can carry over.
    CLinearScaleEngine engine;
    engine.SetIgnore(c.ignore);
    // The pixels go in as a single row. The empty frame has height 0, and its data pointer may be
    // null.
    engine.Prepare(c.frame.data(), uint32_t(c.frame.size()), c.frame.empty() ? 0 : 1, c.rangeGiven, c.lo, c.hi);
    ExpectTables(engine, RefLinear(c.frame, c.rangeGiven, c.lo, c.hi, c.ignore));
  }
  // The Part's outlier example: low from 11 upwards, high from 59999 down.
  CLinearScaleEngine engine;
  engine.SetIgnore(1);
  engine.Prepare(outliers.data(), uint32_t(outliers.size()), 1, false, 0, 65535);
  EXPECT_GE(engine.GetScaleValues()[0], 500);
  EXPECT_LE(engine.GetScaleValues()[256], 700);
}

TEST(LinearScaleEngine, LockedEngineKeepsItsTables)
{
  CLinearScaleEngine engine;
  const std::vector<uint16_t> first = RandomCounts(500, 100, 900, 7);
  engine.Prepare(first.data(), 500, 1, false, 0, 65535);
  // Copied, because a pointer kept from GetLut could end up comparing the table with itself.
  const std::vector<uint8_t> lut(engine.GetLut(), engine.GetLut() + 65536);
  const std::vector<uint16_t> scale(engine.GetScaleValues(), engine.GetScaleValues() + 257);
  engine.SetLocked(true);
  // These values don't overlap the first frame's 100 to 900, so tables rebuilt from them would
  // certainly differ.
  const std::vector<uint16_t> second = RandomCounts(500, 20000, 30000, 8);
  engine.Prepare(second.data(), 500, 1, false, 0, 65535);
  EXPECT_TRUE(std::equal(lut.begin(), lut.end(), engine.GetLut()));
  EXPECT_TRUE(std::equal(scale.begin(), scale.end(), engine.GetScaleValues()));
}

// ---- PE ----

TEST(PeScaleEngine, PartExamples)
{
  CPeScaleEngine engine;
  // Two values with 1000 pixels each are clipped alike, so each holds half the total. Nothing lies
  // below 100, one half below 101 to 200, and everything below 201, where 256 is clamped to 255.
  std::vector<uint16_t> frame(1000, 100);
  frame.resize(2000, 200);
  engine.Prepare(frame.data(), 2000, 1, 0, 65535);
  EXPECT_EQ(engine.GetLut()[100], 0);
  EXPECT_EQ(engine.GetLut()[101], 128);
  EXPECT_EQ(engine.GetLut()[200], 128);
  EXPECT_EQ(engine.GetLut()[201], 255);

  // lo and hi clamp the histogram and the limits.
  const std::vector<uint16_t> wide = RandomCounts(3000, 0, 5000, 9);
  // The pixels beyond 1000..2000 pile up at these two values, so both are occupied and become the
  // limits.
  engine.Prepare(wide.data(), 3000, 1, 1000, 2000);
  EXPECT_EQ(engine.GetLut()[1000], 0);
  EXPECT_EQ(engine.GetLut()[2001], 255);
  EXPECT_EQ(engine.GetScaleValues()[0], 1000);
  EXPECT_EQ(engine.GetScaleValues()[256], 2000);

  // No pixel: every level 0, boundaries 1 to 255 all 65535.
  engine.Prepare(nullptr, 0, 0, 0, 65535);
  EXPECT_EQ(engine.GetLut()[65535], 0);
  for (int i = 1; i < 256; ++i)
    ASSERT_EQ(engine.GetScaleValues()[i], 65535) << i;
}

TEST(PeScaleEngine, MatchesTheReferenceOverPlateaus)
{
  struct SCase
  {
    uint32_t plateau;
    uint16_t lo, hi;
    uint16_t low, high;
  };
  // Plateau 1 counts each occupied value once, plateau 0 leaves no count at all, and 100000 is
  // more than the 3072 pixels, so it clips nothing. The last case has lo above hi.
  const SCase cases[] = {{2, 0, 65535, 1000, 3000},      {1, 0, 65535, 0, 65535},     {0, 0, 65535, 10, 20},
                         {100000, 0, 65535, 5000, 5400}, {3, 4000, 4500, 3000, 6000}, {2, 10, 5, 0, 100}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.plateau);
    const std::vector<uint16_t> frame = RandomCounts(64 * 48, c.low, c.high, c.plateau + 11);
    CPeScaleEngine engine;
    engine.SetPlateau(c.plateau);
    engine.Prepare(frame.data(), 64, 48, c.lo, c.hi);
    // With lo 10 and hi 5 the histogram must put every pixel into bin 10, hence the max; without
    // it RefHistogram would send values from 10 up to bin 5. RefPe still gets the unchanged hi, so
    // the boundaries run from 10 down to 5.
    ExpectTables(engine, RefPe(RefHistogram(frame, c.lo, std::max(c.lo, c.hi)), c.plateau, c.lo, c.hi));
  }
  // Plateau 1 with ten occupied values: steps of floor(256 i / 10).
  std::vector<uint16_t> ten;
  // The counts 1, 8, 15 up to 64 differ on purpose: plateau 1 makes each of them 1, so every
  // occupied value moves the level by 25.6.
  for (int v = 0; v < 10; ++v)
    ten.insert(ten.end(), size_t(v * 7 + 1), uint16_t(1000 + 50 * v));
  CPeScaleEngine engine;
  engine.SetPlateau(1);
  engine.Prepare(ten.data(), uint32_t(ten.size()), 1, 0, 65535);
  for (int v = 0; v < 10; ++v)
    EXPECT_EQ(engine.GetLut()[1000 + 50 * v + 1], std::min(255, 256 * (v + 1) / 10)) << v;
}

// ---- KIVU ----

TEST(KivuScaleEngine, FilterMatchesTheReferenceAtEveryHalfWidth)
{
  const uint32_t w = 23, h = 19;
  // Columns from 12 on are raised to 4000..4400, at least 2600 away from the left side and so far
  // outside the threshold of 1000. The outlier finds no neighbour within reach and keeps its
  // value.
  std::vector<uint16_t> frame = RandomCounts(w * h, 1000, 1400, 12);
  // A step that must not blur, and one outlier.
  for (uint32_t r = 0; r < h; ++r)
    for (uint32_t i = 12; i < w; ++i)
      frame[r * w + i] += 3000;
  frame[5 * w + 5] = 60000;
  // Every packed width this processor offers (four and eight lanes).
  for (int level = 0; level <= int(simd::GetSupportedLevel()); ++level) {
    // The limit is set through a free function, not on an engine, so it outlasts this loop and is
    // set again after it.
    simd::SetLevelLimit(simd::ELevel(level));
    for (uint32_t half : {0u, 1u, 3u, 8u, 9u, 12u}) {
      SCOPED_TRACE(testing::Message() << "level " << level << " half " << half);
      std::vector<uint16_t> out(w * h);
      CKivuScaleEngine::FilterBase(out.data(), frame.data(), w, h, 1000, half);
      // Half widths above 8 count as 8. The number matters for 12: its own window of 25 wouldn't
      // fit into 23 by 19 and the frame would be copied, while the window of 17 fits.
      EXPECT_EQ(out, RefFilter(frame, w, h, 1000, int(std::min(half, 8u))));
    }
  }
  simd::SetLevelLimit(simd::ELevel::Avx2);
  // Narrower or lower than the window: copied.
  std::vector<uint16_t> out(6 * 40);
  const std::vector<uint16_t> narrow = RandomCounts(6 * 40, 0, 5000, 13);
  CKivuScaleEngine::FilterBase(out.data(), narrow.data(), 6, 40, 1000, 3);
  EXPECT_EQ(out, narrow);
  // Threshold 0: nothing qualifies.
  CKivuScaleEngine::FilterBase(out.data(), narrow.data(), 40, 6, 0, 1);
  EXPECT_EQ(out, std::vector<uint16_t>(out.size(), 0));
}

TEST(KivuScaleEngine, LevelsArePeOfTheBasePlusAmplifiedDetail)
{
  const uint32_t w = 32, h = 24;
  std::vector<uint16_t> frame = RandomCounts(w * h, 2000, 2300, 14);
  // At most 800 above its neighbours, so still under the threshold of 1000: the filter averages it
  // with them, and the pixel stands out from its base as detail.
  frame[10 * w + 10] += 500;
  for (uint8_t sharpness : {uint8_t(0), uint8_t(5), uint8_t(17)}) {
    SCOPED_TRACE(int(sharpness));
    CKivuScaleEngine engine;
    engine.SetSharpness(sharpness);
    engine.Prepare(frame.data(), w, h, 0, 65535);
    const std::vector<uint16_t> base = RefFilter(frame, w, h, 1000, 3);
    // The histogram is that of the base, not of the frame, and the pixel and its base are both
    // looked up in the resulting table.
    const SRefTables ref = RefPe(RefHistogram(base, 0, 65535), 2, 0, 65535);
    ExpectTables(engine, ref);
    std::vector<uint8_t> levels(w * h);
    engine.RenderIndexes(frame.data(), w, h, w, levels.data());
    for (uint32_t p = 0; p < w * h; ++p)
      ASSERT_EQ(levels[p], RefKivuLevel(ref.lut[frame[p]], ref.lut[base[p]], sharpness)) << p;
  }
  // Sharpness 0 is plateau equalisation of the base applied to the pixel.
  EXPECT_EQ(RefKivuLevel(200, 10, 0), 200);
  EXPECT_EQ(CKivuScaleEngine::Level(200, 10, 0), 200);
  EXPECT_EQ(CKivuScaleEngine::Level(100, 90, 5), 125);
  EXPECT_EQ(CKivuScaleEngine::Level(10, 90, 5), 0);
  EXPECT_EQ(CKivuScaleEngine::Level(250, 200, 5), 255);
}

TEST(KivuScaleEngine, SmallFrameEqualsPeAndLockFollowsOnlyTheBase)
{
  // 6 columns are fewer than the window's 7, so the base is a copy of the frame. Pixel and base
  // then have the same level, the detail is 0 and plain PE remains.
  const std::vector<uint16_t> frame = RandomCounts(6 * 30, 100, 4000, 15);
  CKivuScaleEngine kivu;
  CPeScaleEngine pe;
  kivu.Prepare(frame.data(), 6, 30, 0, 65535);
  pe.Prepare(frame.data(), 6, 30, 0, 65535);
  std::vector<uint8_t> a(frame.size()), b(frame.size());
  kivu.MapIndexes(frame.data(), uint32_t(frame.size()), a.data());
  pe.MapIndexes(frame.data(), uint32_t(frame.size()), b.data());
  EXPECT_EQ(a, b);

  const std::vector<uint16_t> big = RandomCounts(20 * 20, 100, 4000, 16);
  kivu.Prepare(big.data(), 20, 20, 0, 65535);
  const std::vector<uint8_t> lut(kivu.GetLut(), kivu.GetLut() + 65536);
  // The lock holds the tables but not the base, which belongs to the pixels of the current frame
  // and has to be filtered anew for each one.
  kivu.SetLocked(true);
  const std::vector<uint16_t> next = RandomCounts(20 * 20, 30000, 34000, 17);
  kivu.Prepare(next.data(), 20, 20, 0, 65535);
  EXPECT_TRUE(std::equal(lut.begin(), lut.end(), kivu.GetLut()));
  const std::vector<uint16_t> base(kivu.GetBase(), kivu.GetBase() + 400);
  EXPECT_EQ(base, RefFilter(next, 20, 20, 1000, 3));
}

// ---- APE ----

TEST(ApeScaleEngine, MatchesTheReferenceOnEveryPixel)
{
  struct SCase
  {
    uint32_t w, h;
    uint32_t plateau;
    uint16_t lo, hi;
  };
  // 37 by 61 doesn't divide by 8 and leaves a wider and higher last tile, 8 by 8 has one pixel per
  // tile, and 130 by 9 has tiles one row high.
  const SCase cases[] = {{100, 100, 2, 0, 65535},
                         {8, 8, 2, 0, 65535},
                         {37, 61, 5, 0, 65535},
                         {64, 40, 2, 1500, 2500},
                         {130, 9, 1000, 0, 65535},
                         // Tiles of 4096 pixels and more are counted in one pass.
                         {520, 513, 3, 0, 65535}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    // Two halves at very different values.
    std::vector<uint16_t> frame = RandomCounts(c.w * c.h, 1000, 1300, c.w);
    for (uint32_t r = 0; r < c.h; ++r)
      for (uint32_t i = c.w / 2; i < c.w; ++i)
        frame[r * c.w + i] += 20000;
    CApeScaleEngine engine;
    engine.SetPlateau(c.plateau);
    ASSERT_TRUE(engine.Prepare(frame.data(), c.w, c.h, c.lo, c.hi));
    // Per-tile reference tables.
    const uint32_t tw = c.w >> 3, th = c.h >> 3;
    std::vector<std::vector<uint8_t>> luts(64);
    for (uint32_t t = 0; t < 64; ++t) {
      const uint32_t tx = t % 8, ty = t / 8;
      std::vector<uint16_t> tile;
      // The last row and column of tiles take the rest of the division. At width 37 a tile has 4
      // columns, but tile column 7 runs from 28 to 36 and has 9.
      for (uint32_t r = ty * th; r < (ty == 7 ? c.h : ty * th + th); ++r)
        for (uint32_t i = tx * tw; i < (tx == 7 ? c.w : tx * tw + tw); ++i)
          tile.push_back(frame[r * c.w + i]);
      luts[t] = RefPe(RefHistogram(tile, c.lo, c.hi), c.plateau, c.lo, c.hi).lut;
      ASSERT_TRUE(std::equal(luts[t].begin(), luts[t].end(), engine.GetTileLut(t))) << t;
    }
    // Output rows are 3 bytes longer than the image is wide, so mixing up width and row step would
    // shift each row after the first.
    std::vector<uint8_t> levels((c.w + 3) * c.h);
    ASSERT_TRUE(engine.RenderIndexes(frame.data(), c.w, c.h, c.w + 3, levels.data()));
    for (uint32_t r = 0; r < c.h; ++r)
      for (uint32_t i = 0; i < c.w; ++i)
        ASSERT_EQ(levels[r * (c.w + 3) + i], RefApeLevel(luts, int(c.w), int(c.h), int(r), int(i), frame[r * c.w + i]))
            << r << "," << i;
  }
}

TEST(ApeScaleEngine, CornersCentresAndSmallFrames)
{
  const std::vector<uint16_t> frame = RandomCounts(100 * 100, 0, 60000, 18);
  CApeScaleEngine engine;
  ASSERT_TRUE(engine.Prepare(frame.data(), 100, 100, 0, 65535));
  // (0, 0) by tile 0 alone, (99, 99) by tile 63 alone, the centre of tile
  // (2, 3) (column 30, row 42) by that tile alone.
  EXPECT_EQ(engine.Level(100, 100, 0, 0, 777), engine.GetTileLut(0)[777]);
  EXPECT_EQ(engine.Level(100, 100, 99, 99, 777), engine.GetTileLut(63)[777]);
  // Level takes the row before the column. Column 30 is 2 * 12 + 6 and row 42 is 3 * 12 + 6, so
  // both fractions are 0 and no neighbour has a share.
  EXPECT_EQ(engine.Level(100, 100, 42, 30, 777), engine.GetTileLut(3 * 8 + 2)[777]);

  // Without tiles: refused, the tables untouched.
  const std::vector<uint8_t> tile0(engine.GetTileLut(0), engine.GetTileLut(0) + 65536);
  std::vector<uint8_t> out(7 * 50, 9);
  // 7 / 8 gives a tile width of 0. The refusal has to come before anything is written, which the
  // table copy and the buffer filled with 9 show.
  EXPECT_FALSE(engine.Prepare(frame.data(), 7, 50, 0, 65535));
  EXPECT_FALSE(engine.RenderIndexes(frame.data(), 7, 50, 7, out.data()));
  EXPECT_TRUE(std::equal(tile0.begin(), tile0.end(), engine.GetTileLut(0)));
  EXPECT_EQ(out, std::vector<uint8_t>(out.size(), 9));

  // Locked: new frames change no table.
  engine.SetLocked(true);
  const std::vector<uint16_t> other = RandomCounts(100 * 100, 30000, 31000, 19);
  // A locked engine still answers true: the frame is acceptable, it just doesn't change the
  // tables.
  EXPECT_TRUE(engine.Prepare(other.data(), 100, 100, 0, 65535));
  EXPECT_TRUE(std::equal(tile0.begin(), tile0.end(), engine.GetTileLut(0)));
}

// ---- Render family ----

TEST(ScaleEngineRender, PaletteFormsWriteThePaletteEntryOfTheLevel)
{
  std::array<SRgb, 256> table{};
  // The three channels differ for nearly every level, so swapped channels are noticed. i * 7 wraps
  // at 256: level 37 gives 259 and is stored as 3.
  for (int i = 0; i < 256; ++i)
    table[i] = SRgb{uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)};
  const SPaletteColors32 colors = MakePaletteColors32(table);
  // Looked at as bytes, since the order in memory, r, g, b, then 255, is what counts, whatever the
  // byte order of the processor.
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&colors[9]);
  EXPECT_EQ(bytes[0], 9);
  EXPECT_EQ(bytes[1], 246);
  EXPECT_EQ(bytes[2], 63);
  EXPECT_EQ(bytes[3], 255);

  // 21 columns are no multiple of four or eight, so packed loops have a rest to handle. The size
  // still gives APE tiles of 2 by 1 pixels.
  const uint32_t w = 21, h = 13;
  const std::vector<uint16_t> frame = RandomCounts(w * h, 0, 3000, 20);
  CPeScaleEngine pe;
  pe.Prepare(frame.data(), w, h, 0, 65535);
  CKivuScaleEngine kivu;
  kivu.Prepare(frame.data(), w, h, 0, 65535);
  CApeScaleEngine ape;
  ape.Prepare(frame.data(), w, h, 0, 65535);
  const auto check = [&](auto&& renderIndexes, auto&& renderRgb, auto&& renderColors) {
    // Rows of 3 * w + 2 and 4 * w + 1 bytes are padded. In the 32-bit form the second row starts
    // at byte 85, so a pixel there isn't aligned to four bytes.
    std::vector<uint8_t> levels(w * h), rgb(h * (3 * w + 2)), rgba(h * (4 * w + 1));
    renderIndexes(levels.data());
    renderRgb(rgb.data(), 3 * w + 2);
    renderColors(rgba.data(), 4 * w + 1);
    for (uint32_t r = 0; r < h; ++r)
      for (uint32_t i = 0; i < w; ++i) {
        const SRgb c = table[levels[r * w + i]];
        const uint8_t* o = &rgb[r * (3 * w + 2) + 3 * i];
        ASSERT_TRUE(o[0] == c.r && o[1] == c.g && o[2] == c.b);
        const uint8_t* q = &rgba[r * (4 * w + 1) + 4 * i];
        ASSERT_TRUE(q[0] == c.r && q[1] == c.g && q[2] == c.b && q[3] == 255);
      }
  };
  check([&](uint8_t* o) { pe.RenderIndexes(frame.data(), w, h, w, o); },
        [&](uint8_t* o, size_t s) { pe.RenderRgb(frame.data(), w, h, s, o, table.data()); },
        [&](uint8_t* o, size_t s) { pe.RenderColors32(frame.data(), w, h, s, o, colors.data()); });
  check([&](uint8_t* o) { kivu.RenderIndexes(frame.data(), w, h, w, o); },
        [&](uint8_t* o, size_t s) { kivu.RenderRgb(frame.data(), w, h, s, o, table.data()); },
        [&](uint8_t* o, size_t s) { kivu.RenderColors32(frame.data(), w, h, s, o, colors.data()); });
  check([&](uint8_t* o) { ape.RenderIndexes(frame.data(), w, h, w, o); },
        [&](uint8_t* o, size_t s) { ape.RenderRgb(frame.data(), w, h, s, o, table.data()); },
        [&](uint8_t* o, size_t s) { ape.RenderColors32(frame.data(), w, h, s, o, colors.data()); });

  // The packed forms agree with the frame forms.
  std::vector<uint8_t> a(w * h), b(w * h);
  pe.RenderIndexes(frame.data(), w, h, w, a.data());
  EXPECT_EQ(pe.MapIndexes(frame.data(), w * h, b.data()), w * h);
  EXPECT_EQ(a, b);
  // The form without width and height writes whole uint32_t values one after another, so they
  // compare directly with the palette words.
  std::vector<uint32_t> packed(w * h);
  kivu.RenderColors32(frame.data(), w * h, packed.data(), colors.data());
  kivu.MapIndexes(frame.data(), w * h, b.data());
  for (uint32_t p = 0; p < w * h; ++p)
    ASSERT_EQ(packed[p], colors[b[p]]);
}

} // namespace
} // namespace qor::reduce
