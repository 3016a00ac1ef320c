// Scaled-signal kernels: the steps' order and rounding, the limit check with
// its flags, and the engine chosen per pixel by a range map or through a
// list of pixel indices.

#include "core/kernels/tableengine/TableEngineKernels.h"

#include "core/tests/kernels/tableengine/TableEngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using qor::reduce::ConvertToScaledSignal;
using qor::reduce::ConvertToScaledSignalIndexedRangeMap;
using qor::reduce::ConvertToScaledSignalRangeMap;
using qor::reduce::COstrelEngine;
using qor::test::kNaN;
using qor::test::MakeEngine;
using qor::test::MakeEngines;
using qor::test::SetLimits;

// Drift, count correction and limits of the worked example.
void SetWorkedExample(COstrelEngine& e)
{
  // Drift gives count * 1.25 - 3.5; the count correction then takes off 10.5 and multiplies by
  // 0.75. The limits follow, with thresholds 100 and 10000 and clamps 50 and 12000. The signal is
  // the result times 0.5 minus the offset, so -7.25 adds 7.25.
  e.driftModel.TCPModel = 1;
  e.driftGain = 1.25;
  e.driftOffset = -3.5;
  e.countCorrection = {2, 0.75f, 10.5f};
  SetLimits(e, 100, 10000, 50, 12000);
  e.signalScale = 0.5;
  e.signalOffset = -7.25;
}

struct SPixel
{
  double value;
  // Bits expected in these tests: 1 for a checked value that stays, 2 for one raised to the low
  // clamp, 4 for one brought down to the high clamp. 0x20 is added for count 0, whose value starts
  // as -1.
  uint8_t flag;
};

// Flt64 values and flags of UInt16 counts, with a flag array; the values
// without one must be the same.
std::vector<SPixel> Scaled(const COstrelEngine& e, const std::vector<uint16_t>& counts)
{
  const auto n = uint32_t(counts.size());
  std::vector<double> values(n), plain(n);
  // 0xEE is none of the expected flags, so a flag left unwritten fails the caller's comparison.
  std::vector<uint8_t> flags(n, 0xEE);
  ConvertToScaledSignal(e, values.data(), counts.data(), flags.data(), n);
  ConvertToScaledSignal(e, plain.data(), counts.data(), nullptr, n);
  std::vector<SPixel> out;
  for (uint32_t i = 0; i < n; ++i) {
    EXPECT_TRUE(qor::test::SameValue(values[i], plain[i])) << "pixel " << i;
    out.push_back({values[i], flags[i]});
  }
  return out;
}

void ExpectPixels(const std::vector<SPixel>& got, const std::vector<SPixel>& expected)
{
  // The sizes must match before the loop indexes expected; a failed ASSERT leaves only this
  // helper, not the test. Values are compared with ==, so a NaN cannot be expected here.
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].value, expected[i].value) << "pixel " << i;
    EXPECT_EQ(got[i].flag, expected[i].flag) << "pixel " << i;
  }
}

TEST(TableEngineScaledSignal, WorkedExample)
{
  auto e = MakeEngine();
  SetWorkedExample(*e);
  const int16_t counts[] = {100, 0, 5000, 20000};
  double values[4];
  int32_t integers[4];
  uint8_t flags[4], integerFlags[4];
  ConvertToScaledSignal(*e, values, counts, flags, 4);
  ConvertToScaledSignal(*e, integers, counts, integerFlags, 4);
  // 100 is 121.5 after drift and 83.25 after the count correction; that is under 100 but above the
  // clamp 50, so it stays with flag 1 and gives 41.625 + 7.25. Count 0 skips both corrections,
  // rises from -1 to 50 and gives 25 + 7.25. 20000 is brought down to 12000 and gives 6000 + 7.25.
  // The integers drop the fraction.
  const double expected[] = {48.875, 32.25, 2345.75, 6007.25};
  const int32_t expectedIntegers[] = {48, 32, 2345, 6007};
  const uint8_t expectedFlags[] = {0x01, 0x22, 0x00, 0x04};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(values[i], expected[i]) << i;
    EXPECT_EQ(integers[i], expectedIntegers[i]) << i;
    EXPECT_EQ(flags[i], expectedFlags[i]) << i;
    EXPECT_EQ(integerFlags[i], expectedFlags[i]) << i;
  }
}

TEST(TableEngineScaledSignal, ProductRoundedBeforeTheOffset)
{
  auto e = MakeEngine();
  e->signalScale = 0.1;
  e->signalOffset = 0.3;
  // 3 * 0.1 rounds up to 0.30000000000000004 before 0.3 is taken off: 2^-54,
  // where a fused multiply-subtract gives 2^-55.
  ExpectPixels(Scaled(*e, {3}), {{std::ldexp(1.0, -54), 0}});
}

TEST(TableEngineScaledSignal, ModesOtherThanTheirOwnLeaveTheValue)
{
  auto e = MakeEngine();
  // Drift model 2 and count mode 1 leave their steps out; the drift gain of 9 alone would turn 40
  // into 360.
  e->driftModel.TCPModel = 2;
  e->driftGain = 9.0;
  e->countCorrection = {1, 9.0f, 9.0f};
  ExpectPixels(Scaled(*e, {40}), {{40.0, 0}});
}

TEST(TableEngineScaledSignal, LimitCheckThresholdsAndClamps)
{
  auto e = MakeEngine();
  // Values at a threshold are checked; values equal to a clamp stay, flag 1.
  SetLimits(*e, 0, 5, 3, 4);
  // 1 lies below the clamp 3 but strictly between the thresholds 0 and 5, so it is not checked and
  // keeps flag 0.
  ExpectPixels(Scaled(*e, {1, 4, 5, 9, 0}), {{1, 0}, {4, 0}, {4, 4}, {4, 4}, {3, 0x22}});
  SetLimits(*e, 10, 20, 10, 20);
  ExpectPixels(Scaled(*e, {10, 15, 20}), {{10, 1}, {15, 0}, {20, 1}});
  // The high clamp below the low one: tested first.
  SetLimits(*e, 10, 20, 8, 5);
  // 7 breaks both clamps and goes to 5 with flag 4; 3 breaks only the low one and rises to 8.
  ExpectPixels(Scaled(*e, {3, 7, 9, 20, 15, 0}), {{8, 2}, {5, 4}, {5, 4}, {5, 4}, {15, 0}, {8, 0x22}});
  // A NaN low clamp never clamps.
  SetLimits(*e, 10, 20, kNaN, 22);
  ExpectPixels(Scaled(*e, {3, 21, 15, 25, 0}), {{3, 1}, {21, 1}, {15, 0}, {22, 4}, {-1, 0x21}});
  // NaN thresholds select nothing.
  SetLimits(*e, kNaN, kNaN, 3, 4);
  ExpectPixels(Scaled(*e, {1, 100, 0}), {{1, 0}, {100, 0}, {-1, 0x20}});
  // Off: nothing is checked whatever the limits hold.
  e->limitsEnabled = false;
  SetLimits(*e, 0, 5, 3, 4);
  e->limitsEnabled = false;
  ExpectPixels(Scaled(*e, {1, 9, 0}), {{1, 0}, {9, 0}, {-1, 0x20}});
}

TEST(TableEngineScaledSignal, InvalidCountUnderTheLimitCheck)
{
  auto e = MakeEngine();
  SetLimits(*e, 10, 1000, 0, -2); // high clamp below -1.0
  ExpectPixels(Scaled(*e, {0}), {{-2, 0x24}});
  SetLimits(*e, 10, 1000, -1, 100); // -1.0 equal to the low clamp
  ExpectPixels(Scaled(*e, {0}), {{-1, 0x21}});
}

TEST(TableEngineScaledSignal, NaNDriftEscapesTheLimitCheck)
{
  auto e = MakeEngine();
  e->driftModel.TCPModel = 1;
  // NaN compares false with both thresholds, so counts 5 and 50 pass with flag 0, and NaN stored
  // as an integer is INT32_MIN. Count 0 bypasses the drift, so its -1 is still a number and rises
  // to 11.
  e->driftGain = kNaN;
  SetLimits(*e, 10, 1000, 11, 19);
  const uint16_t counts[] = {5, 0, 50};
  int32_t integers[3];
  double values[3];
  uint8_t flags[3];
  ConvertToScaledSignal(*e, integers, counts, flags, 3);
  ConvertToScaledSignal(*e, values, counts, nullptr, 3);
  EXPECT_EQ(integers[0], INT32_MIN);
  EXPECT_EQ(flags[0], 0x00);
  EXPECT_EQ(integers[1], 11);
  EXPECT_EQ(flags[1], 0x22);
  EXPECT_TRUE(std::isnan(values[2]));
  EXPECT_EQ(flags[2], 0x00);
}

TEST(TableEngineScaledSignal, RangeMapUsesEachPixelsEngine)
{
  auto engines = MakeEngines(3);
  engines[0].signalScale = 2;
  engines[0].signalOffset = 1;
  engines[1].signalScale = 10;
  engines[1].signalOffset = 0;
  SetWorkedExample(engines[2]);
  // The same count with different ranges, ranges not grouped; an invalid
  // count uses its own engine too.
  const uint16_t counts[] = {100, 100, 100, 0, 0, 1000};
  const uint8_t ranges[] = {0, 1, 0, 0, 2, 1};
  double values[6];
  uint8_t flags[6];
  ConvertToScaledSignalRangeMap(engines.get(), values, counts, ranges, flags, 6);
  // Count 100 gives 100 * 2 - 1 in range 0 and 100 * 10 in range 1. Count 0 gives -1 * 2 - 1 in
  // range 0, and in range 2, where the limits apply, 50 * 0.5 + 7.25.
  const double expected[] = {199, 1000, 199, -3, 32.25, 10000};
  const uint8_t expectedFlags[] = {0, 0, 0, 0x20, 0x22, 0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(values[i], expected[i]) << i;
    EXPECT_EQ(flags[i], expectedFlags[i]) << i;
  }
}

TEST(TableEngineScaledSignal, RangeMapCorrectionOrder)
{
  auto engines = MakeEngines(1);
  COstrelEngine& e = engines[0];
  e.driftModel.TCPModel = 1;
  e.driftGain = 1.5;
  e.driftOffset = 2;
  e.countCorrection = {2, 0.5f, 2.0f};
  e.signalScale = 2;
  e.signalOffset = 100;
  const uint16_t counts[] = {1000, 0};
  const uint8_t ranges[] = {0, 0};
  double values[2];
  ConvertToScaledSignalRangeMap(engines.get(), values, counts, ranges, nullptr, 2);
  // 1000 * 1.5 + 2 is 1502, less 2 and halved is 750, and 750 * 2 - 100 is 1400; correcting the
  // count before the drift would give 1401. Count 0 skips both steps and gives -1 * 2 - 100.
  EXPECT_EQ(values[0], 1400.0);
  EXPECT_EQ(values[1], -102.0);
}

TEST(TableEngineScaledSignal, IndexedRangeMapWorkedExample)
{
  auto engines = MakeEngines(2);
  SetWorkedExample(engines[0]);
  engines[1].signalScale = 2;
  engines[1].signalOffset = 1;
  const uint8_t rangeMap[] = {1, 0, 0, 1, 0, 1, 1, 0, 0, 0};
  const uint32_t pixelIndex[] = {7, 3, 5, 9, 2, 7};
  const uint16_t counts[] = {100, 100, 0, 5000, 20000, 0};
  double values[6];
  uint16_t words[6], plainWords[6];
  uint8_t flags[6];
  ConvertToScaledSignalIndexedRangeMap(engines.get(), values, counts, pixelIndex, rangeMap, flags, 6);
  ConvertToScaledSignalIndexedRangeMap(engines.get(), words, counts, pixelIndex, rangeMap, nullptr, 6);
  ConvertToScaledSignalIndexedRangeMap(engines.get(), plainWords, counts, pixelIndex, rangeMap, nullptr, 6);
  // The index selects only the engine, through rangeMap; counts are read by entry. Entry 0 names
  // position 7, which holds range 0, the worked example. In 16 bits -3 wraps to 65533.
  const double expected[] = {48.875, 199, -3, 2345.75, 6007.25, 32.25};
  const uint16_t expectedWords[] = {48, 199, 65533, 2345, 6007, 32};
  const uint8_t expectedFlags[] = {0x01, 0x00, 0x20, 0x00, 0x04, 0x22};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(values[i], expected[i]) << i;
    EXPECT_EQ(words[i], expectedWords[i]) << i;
    EXPECT_EQ(plainWords[i], expectedWords[i]) << i;
    EXPECT_EQ(flags[i], expectedFlags[i]) << i;
  }
}

TEST(TableEngineScaledSignal, ListFormsReadNothingForCountZero)
{
  auto engines = MakeEngines(1);
  double value = 5.0;
  uint8_t flag = 0xEE;
  // Null maps: nothing may be read.
  ConvertToScaledSignalIndexedRangeMap<double, uint16_t>(engines.get(), &value, nullptr, nullptr, nullptr, &flag, 0);
  // A null source carries no type to deduce, so the element types are spelled out.
  ConvertToScaledSignalRangeMap<double, uint16_t>(engines.get(), &value, nullptr, nullptr, &flag, 0);
  EXPECT_EQ(value, 5.0);
  EXPECT_EQ(flag, 0xEE);
}

} // namespace
