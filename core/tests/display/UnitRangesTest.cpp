#include "core/display/UnitRanges.h"

#include "core/pipeline/FramePipeline.h"
#include "core/tests/convert/ConverterTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qor::reduce {
namespace {

constexpr int32_t kCounts = 1, kRadiance = 3, kC = 4, kK = 5, kF = 6, kR = 7;

TEST(UnitRanges, SetRangeMarksTheSlotAndPropagatesStaleness)
{
  SUnitRanges ranges;
  ranges.Reset();
  // 0 and 0 are stored already: nothing happens.
  ranges.SetRange(kCounts, 0, 0, true);
  EXPECT_FALSE(ranges.HasRange(kCounts));
  ranges.SetRange(kRadiance, 1, 2, false);
  ranges.SetRange(kCounts, 0, 5, true);
  EXPECT_TRUE(ranges.HasRange(kCounts));
  EXPECT_FALSE(ranges.HasRange(kRadiance));
  ranges.SetRange(kRadiance, 1, 2, false);
  EXPECT_TRUE(ranges.HasRange(kCounts));
  // Stale radiance gives its stored numbers with false.
  ranges.SetRange(kCounts, 7, 8, true);
  double lo = -1, hi = -1;
  EXPECT_FALSE(ranges.GetRange(kRadiance, lo, hi));
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 2);
  // Slots outside 0-7 are ignored.
  ranges.SetRange(8, 1, 2, true);
  ranges.SetRange(-1, 1, 2, true);
  EXPECT_FALSE(ranges.GetRange(8, lo, hi));
  EXPECT_TRUE(ranges.HasRange(kCounts));
  EXPECT_FALSE(ranges.HasRange(99));
}

TEST(UnitRanges, StaleTemperatureSlotsConvertFromTheFirstValidOne)
{
  SUnitRanges ranges;
  ranges.Reset();
  ranges.SetRange(kF, 32, 212, true);
  struct SCase
  {
    int32_t slot;
    double lo, hi;
  };
  const SCase cases[] = {{kC, 0, 100}, {kK, 273.15, 373.15}, {kF, 32, 212}, {kR, 491.67, 671.67}};
  for (const SCase& c : cases) {
    double lo = 0, hi = 0;
    EXPECT_TRUE(ranges.GetRange(c.slot, lo, hi)) << c.slot;
    EXPECT_NEAR(lo, c.lo, 1e-9) << c.slot;
    EXPECT_NEAR(hi, c.hi, 1e-9) << c.slot;
    EXPECT_TRUE(ranges.HasRange(c.slot));
  }
  EXPECT_TRUE(ranges.stale[kC]);
  // Kelvin comes before Fahrenheit.
  ranges.SetRange(kK, 300, 310, false);
  double lo = 0, hi = 0;
  ranges.GetRange(kC, lo, hi);
  EXPECT_NEAR(lo, 26.85, 1e-9);
  EXPECT_FALSE(ranges.HasRange(kCounts));
}

TEST(UnitRanges, ImageRangeMovesTheFractionsOrFillsTheSlot)
{
  SUnitRanges ranges;
  ranges.Reset();
  EXPECT_TRUE(ranges.UpdateFromImageRange(kCounts, 100, 300));
  EXPECT_EQ(ranges.min[kCounts], 100);
  EXPECT_EQ(ranges.max[kCounts], 300);
  ranges.SetRange(kC, 20, 30, true);
  EXPECT_TRUE(ranges.UpdateFromImageRange(kC, 0, 100));
  EXPECT_DOUBLE_EQ(ranges.lowFraction, 0.2);
  EXPECT_DOUBLE_EQ(ranges.highFraction, 0.3);
  // A unit without a range gets the same place inside its image range.
  EXPECT_TRUE(ranges.UpdateFromImageRange(kRadiance, 10, 20));
  EXPECT_DOUBLE_EQ(ranges.min[kRadiance], 12);
  EXPECT_DOUBLE_EQ(ranges.max[kRadiance], 13);
}

TEST(UnitRanges, CountsCacheCarriesARangeAcrossAUnitChange)
{
  // A Kelvin recording shown in Celsius: the "counts" are the kelvin values.
  const auto set = test::MakeRecording(UnitTemperatureFactory, ETempType::Kelvin);
  CFramePipeline pipeline;
  pipeline.SetReduceObjectSet(set.get());
  ASSERT_TRUE(pipeline.SetUnit(UnitTemperatureFactory, ETempType::Celsius));
  SUnitRanges ranges;
  ranges.Reset();
  ranges.SetRange(kC, 20, 30, true);
  EXPECT_TRUE(ranges.CacheCountsRange(pipeline, kC));
  EXPECT_TRUE(ranges.countsCached);
  EXPECT_NEAR(ranges.countsMin, 293.15f, 1e-3);
  EXPECT_NEAR(ranges.countsMax, 303.15f, 1e-3);

  // Switched to Fahrenheit: slot 6 is answered by slot 4 and needs nothing.
  ASSERT_TRUE(pipeline.SetUnit(UnitTemperatureFactory, ETempType::Fahrenheit));
  EXPECT_TRUE(ranges.RefreshFromCountsRange(pipeline, kF));
  EXPECT_TRUE(ranges.stale[kF]);
  // With every slot stale the cache fills it.
  ranges.SetRange(kCounts, 1, 2, true);
  EXPECT_TRUE(ranges.RefreshFromCountsRange(pipeline, kF));
  EXPECT_FALSE(ranges.stale[kF]);
  EXPECT_NEAR(ranges.min[kF], 68, 1e-3);
  EXPECT_NEAR(ranges.max[kF], 86, 1e-3);

  // Without a cache: the source unit's range converted forward (range index
  // 255), stored without propagation.
  ranges.Reset();
  ranges.SetRange(kK, 300, 310, true);
  EXPECT_TRUE(ranges.SetFromSourceRange(pipeline, kCounts));
  EXPECT_NEAR(ranges.min[kCounts], 80.33, 1e-2);
  EXPECT_NEAR(ranges.max[kCounts], 98.33, 1e-2);
  EXPECT_FALSE(ranges.stale[kK]);

  // A counts source without a range of its own: false.
  const auto counts = test::MakeRecording(UnitCounts, ETempType::Celsius);
  CFramePipeline plain;
  plain.SetReduceObjectSet(counts.get());
  ASSERT_TRUE(plain.SetUnit(UnitCounts, ETempType::Celsius));
  ranges.Reset();
  ranges.SetRange(kC, 20, 30, true);
  EXPECT_FALSE(ranges.RefreshFromCountsRange(plain, kCounts));
  // An inverse that cannot be made clears the cache.
  EXPECT_FALSE(ranges.CacheCountsRange(plain, kRadiance));
  EXPECT_FALSE(ranges.countsCached);
}

} // namespace
} // namespace qor::reduce
