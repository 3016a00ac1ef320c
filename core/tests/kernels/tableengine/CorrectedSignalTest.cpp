// Corrected-signal kernels: the output correction's association, with one
// engine, a range map and a list of pixels, for every source type including
// the 64-bit ones.

#include "core/kernels/tableengine/TableEngineKernels.h"

#include "core/tests/kernels/tableengine/TableEngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

using qor::reduce::ConvertToCorrectedSignal;
using qor::reduce::ConvertToCorrectedSignalIndexedRangeMap;
using qor::reduce::ConvertToCorrectedSignalRangeMap;
using qor::reduce::COstrelEngine;
using qor::test::kInf;
using qor::test::kNaN;
using qor::test::MakeEngine;
using qor::test::MakeEngines;
using qor::test::SetLimits;

// Runs the kernel with flags and again with a null flag pointer and expects the same values, so
// asking for flags must not change a result. The single N holds source, out and flags to one
// length.
template <class D, class S, size_t N>
void Corrected(const COstrelEngine& e, const S (&source)[N], D (&out)[N], uint8_t (&flags)[N])
{
  ConvertToCorrectedSignal(e, out, source, flags, uint32_t(N));
  D plain[N];
  ConvertToCorrectedSignal(e, plain, source, nullptr, uint32_t(N));
  for (size_t i = 0; i < N; ++i)
    EXPECT_TRUE(qor::test::SameValue(out[i], plain[i])) << "pixel " << i;
}

// The correction is c0 + c1 * s + c2 * s * s with s = count * scale - offset. Count 100 gives s =
// 40 and 1 + 80 + 200 = 281. Counts below 1 enter as -1, which is why 0 and -5 share s = -10.5 and
// the result -6.21875.
TEST(TableEngineCorrectedSignal, QuadraticOfTheScaledSignalInEveryDestination)
{
  auto e = MakeEngine();
  e->signalScale = 0.5;
  e->signalOffset = 10;
  e->signalToRadiance = {1, 2, 0.125};
  const int16_t counts[] = {100, 0, -5};
  uint8_t flags[3];
  // s = 40: t = 200, u = 81, 281. Invalid: s = -10.5, -6.21875.
  {
    double out[3];
    Corrected(*e, counts, out, flags);
    EXPECT_EQ(out[0], 281.0);
    EXPECT_EQ(out[1], -6.21875);
    EXPECT_EQ(out[2], -6.21875);
    EXPECT_EQ(flags[0], 0x00);
    EXPECT_EQ(flags[1], 0x20);
    EXPECT_EQ(flags[2], 0x20);
  }
  {
    int8_t out[3];
    Corrected(*e, counts, out, flags);
    EXPECT_EQ(out[0], 25);
    EXPECT_EQ(out[1], -6);
  }
  {
    // The value is truncated and then wrapped: 281 - 256 = 25, and -6 becomes 256 - 6 = 250. The
    // wider unsigned types below wrap the same -6 at 2^16, 2^32 and 2^64.
    uint8_t out[3];
    Corrected(*e, counts, out, flags);
    EXPECT_EQ(out[0], 25);
    EXPECT_EQ(out[1], 250);
  }
  {
    uint16_t out[3];
    Corrected(*e, counts, out, flags);
    EXPECT_EQ(out[0], 281);
    EXPECT_EQ(out[1], 65530);
  }
  {
    uint32_t out[3];
    Corrected(*e, counts, out, flags);
    EXPECT_EQ(out[1], 4294967290u);
  }
  {
    uint64_t out[3];
    Corrected(*e, counts, out, flags);
    EXPECT_EQ(out[0], 281u);
    EXPECT_EQ(out[1], UINT64_MAX - 5);
  }
}

// Exact comparisons pin the order of operations: the quadratic term and the linear part are
// computed apart and then added. The form c0 + s * (c1 + c2 * s) is equal on paper but can round
// differently, so such a rewrite of the kernel breaks the expected values.
TEST(TableEngineCorrectedSignal, ProductsThenSumNeverHorner)
{
  auto e = MakeEngine();
  e->signalScale = 0.1;
  e->signalToRadiance = {2, 0.9, 0.1};
  const uint16_t counts[] = {1, 0};
  double out[2];
  float single[2];
  uint8_t flags[2];
  Corrected(*e, counts, out, flags);
  Corrected(*e, counts, single, flags);
  EXPECT_EQ(out[0], 2.0909999999999997); // one ulp below the double nearest 2.091
  EXPECT_NE(out[0], 2.091);
  EXPECT_EQ(single[0], static_cast<float>(2.0909999999999997));
  EXPECT_EQ(out[1], 1.9109999999999998);
  EXPECT_EQ(flags[0], 0x00);
  EXPECT_EQ(flags[1], 0x20);
}

// Count 1000 has s = 900 + 12.25 = 912.25, so the sum is -300.7 + 337.5325 + 10.8186008125. An
// invalid count has s = -0.9 + 12.25 = 11.35 and yields a plain-looking -296.4988253075; the flag
// is what tells it apart.
TEST(TableEngineCorrectedSignal, SixtyFourBitSourcesWorkedExample)
{
  auto e = MakeEngine();
  e->signalToRadiance = {-300.7, 0.37, 0.000013};
  e->signalScale = 0.9;
  e->signalOffset = -12.25;
  {
    const int64_t counts[] = {1000, 8191, 0, -3};
    double out[4];
    uint8_t flags[4];
    Corrected(*e, counts, out, flags);
    EXPECT_EQ(out[0], 47.65110081249998);  // the nested form gives 47.651100812499976
    EXPECT_EQ(out[1], 3140.2692258925003); // d * d first gives 3140.269225892501
    EXPECT_EQ(out[2], -296.4988253075);
    EXPECT_EQ(out[3], -296.4988253075);
    EXPECT_EQ(flags[2], 0x20);
    EXPECT_EQ(flags[3], 0x20);
  }
  {
    const int64_t counts[] = {1000, 8191, 0};
    int16_t words[3];
    float singles[3];
    uint8_t flags[3];
    Corrected(*e, counts, words, flags);
    Corrected(*e, counts, singles, flags);
    EXPECT_EQ(words[0], 47);
    EXPECT_EQ(words[2], -296);
    EXPECT_EQ(singles[0], 47.651100158691406f);
    int32_t longs[3];
    uint8_t bytes[3];
    Corrected(*e, counts, longs, flags);
    Corrected(*e, counts, bytes, flags);
    EXPECT_EQ(longs[1], 3140);
    // 3140 - 12 * 256 = 68, and -296 + 2 * 256 = 216.
    EXPECT_EQ(bytes[1], 68);
    EXPECT_EQ(bytes[2], 216);
  }
}

// The largest table index, 16383, is 0x3FFF; its low byte 0xFF reads as -1 in int8_t, the same
// value an invalid count stores. In narrow destinations the flag is needed to separate the two.
TEST(TableEngineCorrectedSignal, IdentityCorrectionPassesCounts)
{
  const auto e = MakeEngine();
  const int64_t counts[] = {300, 16383, 0};
  int8_t signedBytes[3];
  uint8_t bytes[3];
  uint8_t flags[3];
  Corrected(*e, counts, signedBytes, flags);
  Corrected(*e, counts, bytes, flags);
  EXPECT_EQ(signedBytes[0], 44);
  EXPECT_EQ(signedBytes[1], -1);
  EXPECT_EQ(bytes[1], 255);
  EXPECT_EQ(signedBytes[2], -1);
  EXPECT_EQ(bytes[2], 255);
  // 2^63 would be negative if read as signed and would then be taken for invalid instead of being
  // cut to 16383.
  const uint64_t large[] = {9223372036854775808u, UINT64_MAX, 0};
  uint64_t words[3];
  Corrected(*e, large, words, flags);
  EXPECT_EQ(words[0], 16383u);
  EXPECT_EQ(words[1], 16383u);
  EXPECT_EQ(words[2], UINT64_MAX);
  EXPECT_EQ(flags[2], 0x20);
}

TEST(TableEngineCorrectedSignal, IdentityCorrectionTurnsMinusZeroAndInfinity)
{
  auto e = MakeEngine();
  e->signalScale = -0.0; // 1 * -0.0 - 0 = -0.0
  const uint16_t count[] = {1};
  double out[1];
  uint8_t flags[1];
  Corrected(*e, count, out, flags);
  EXPECT_EQ(out[0], 0.0);
  EXPECT_FALSE(std::signbit(out[0]));
  e->signalScale = kInf;
  Corrected(*e, count, out, flags);
  EXPECT_TRUE(std::isnan(out[0]));
  // A constant correction gives the constant for every finite signal.
  e->signalScale = 3;
  e->signalToRadiance = {7.5, 0, 0};
  const uint16_t counts[] = {1, 0, 100};
  double constant[3];
  uint8_t constantFlags[3];
  Corrected(*e, counts, constant, constantFlags);
  EXPECT_EQ(constant[0], 7.5);
  EXPECT_EQ(constant[1], 7.5);
  EXPECT_EQ(constant[2], 7.5);
  // A NaN coefficient gives NaN and leaves the flag alone.
  e->signalToRadiance = {0, kNaN, 0};
  Corrected(*e, counts, constant, constantFlags);
  EXPECT_TRUE(std::isnan(constant[2]));
  // Entry 1 has count 0, so its 0x20 comes from the count and not from the NaN.
  EXPECT_EQ(constantFlags[1], 0x20);
}

TEST(TableEngineCorrectedSignal, RangeMapUsesEachPixelsEngine)
{
  auto engines = MakeEngines(3);
  for (int i = 0; i < 2; ++i) {
    engines[i].signalScale = 2;
    engines[i].signalOffset = 1;
  }
  // Count 100 has s = 2 * 100 - 1 = 199, so this engine gives 1 + 398 + 19800.5 = 20199.5 while
  // engine 0 passes 199 through. Count 0 has s = -3 and gives 1 - 6 + 4.5 = -0.5.
  engines[1].signalToRadiance = {1, 2, 0.5};
  COstrelEngine& limited = engines[2];
  SetLimits(limited, -0.5, 50, 0, 100);
  limited.signalScale = 3;
  limited.signalOffset = 1;
  // 1 + 2s + s * s is (s + 1) squared, and s + 1 is three times the limited count, so the expected
  // results are squares.
  limited.signalToRadiance = {1, 2, 1};
  const uint16_t counts[] = {100, 100, 0, 0};
  const uint8_t ranges[] = {0, 1, 0, 1};
  double out[4];
  int32_t integers[4];
  uint8_t flags[4];
  ConvertToCorrectedSignalRangeMap(engines.get(), out, counts, ranges, flags, 4);
  ConvertToCorrectedSignalRangeMap(engines.get(), integers, counts, ranges, nullptr, 4);
  EXPECT_EQ(out[0], 199.0);
  EXPECT_EQ(out[1], 20199.5);
  EXPECT_EQ(out[2], -3.0);
  EXPECT_EQ(out[3], -0.5);
  EXPECT_EQ(integers[1], 20199);
  EXPECT_EQ(integers[3], 0);
  EXPECT_EQ(flags[0], 0x00);
  EXPECT_EQ(flags[2], 0x20);

  const int16_t signedCounts[] = {-5, 60, 200};
  const uint8_t third[] = {2, 2, 2};
  // -5 enters as -1, is then raised to 0 and carries both marks, 0x20 and 0x02. 60 keeps its
  // value, giving 180 squared, and is marked 0x01. 200 is cut to 100 before scaling, giving 300
  // squared, and is marked 0x04 alone.
  ConvertToCorrectedSignalRangeMap(engines.get(), out, signedCounts, third, flags, 3);
  EXPECT_EQ(out[0], 0.0);
  EXPECT_EQ(flags[0], 0x22);
  EXPECT_EQ(out[1], 32400.0);
  EXPECT_EQ(flags[1], 0x01);
  EXPECT_EQ(out[2], 90000.0);
  EXPECT_EQ(flags[2], 0x04);
}

// 2^53 + 1 is not a double and rounds back to 2^53, so adding the terms one after the other stays
// there. Adding the two ones first would give 2^53 + 2, which is a double.
TEST(TableEngineCorrectedSignal, SecondTermAddedToTheRoundedFirst)
{
  auto engines = MakeEngines(1);
  engines[0].signalToRadiance = {9007199254740992.0, 1, 1}; // 2^53
  const uint16_t count[] = {1};
  const uint8_t range[] = {0};
  const uint32_t index[] = {0};
  double out[1];
  int64_t integer[1];
  ConvertToCorrectedSignalRangeMap(engines.get(), out, count, range, nullptr, 1);
  ConvertToCorrectedSignalIndexedRangeMap(engines.get(), integer, count, index, range, nullptr, 1);
  EXPECT_EQ(out[0], 9007199254740992.0);
  EXPECT_EQ(integer[0], 9007199254740992);
}

TEST(TableEngineCorrectedSignal, ListAndMapFormsUseTheEntrysEngine)
{
  auto engines = MakeEngines(3);
  engines[0].signalScale = 2;
  engines[0].signalOffset = 1;
  engines[0].signalToRadiance = {10, 2, 0.5};
  engines[1].signalScale = 3;
  engines[1].signalOffset = 1;
  engines[1].signalToRadiance = {1, 2, 1};
  SetLimits(engines[1], -0.5, 50, 0, 100);
  // The pixel map of 64-bit sources: pixelMap[i] = 40 with mapTable[40] = 1.
  uint8_t mapTable[64] = {};
  mapTable[40] = 1;
  const uint32_t pixelMap[] = {40, 3, 40, 3};
  // Counts are read by list position, not by pixel number; pixelMap[i] only selects the engine
  // through mapTable. Entries 0 and 2 use engine 1, entries 1 and 3 engine 0.
  const int64_t counts[] = {-3, 0, 60, 1};
  double out[4];
  int32_t integers[4];
  uint8_t flags[4];
  ConvertToCorrectedSignalIndexedRangeMap(engines.get(), out, counts, pixelMap, mapTable, flags, 4);
  ConvertToCorrectedSignalIndexedRangeMap(engines.get(), integers, counts, pixelMap, mapTable, nullptr, 4);
  EXPECT_EQ(out[0], 0.0); // -1.0 raised to 0: s = -1, (-2 + 1) + 1
  EXPECT_EQ(flags[0], 0x22);
  // Engine 0 has no limit that catches the -1, so it is scaled as it is: 10 - 6 + 4.5 = 8.5.
  EXPECT_EQ(out[1], 8.5); // s = -3
  EXPECT_EQ(integers[1], 8);
  EXPECT_EQ(flags[1], 0x20);
  EXPECT_EQ(out[2], 32400.0);
  EXPECT_EQ(flags[2], 0x01);
  EXPECT_EQ(out[3], 12.5); // s = 1
  EXPECT_EQ(flags[3], 0x00);
}

} // namespace
