#include "core/kernels/correction/CorrectionKernel.h"

#include "core/tests/kernels/correction/CorrectionPairCheck.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

namespace qor::reduce {
namespace {

using namespace test::correctioncheck;
using test::RefCorrect;

// One corrected element through the dispatch (count 1, maps at index 0).
template <class D, class S>
D Correct1(S v, const float* gain, const int16_t* offset, bool clamp = false, double low = 0.0, double high = 16383.0)
{
  D out{};
  EXPECT_TRUE(Typed(&out).TryApplyCorrection(Typed(&v), 1, gain, offset, nullptr, clamp, low, high));
  return out;
}

// ---- Every pair and combination against the scalar model ----

// The pairs by destination, each destination's checks in a unit of pairs/.
class CorrectionKernelTest : public CPairLevels
{
};

TEST_F(CorrectionKernelTest, EveryPairAndCombinationMatchesTheModel)
{
  std::mt19937_64 rng(26);
  test::ForEachType<test::TConvertTypes>(
      [&](auto dstTag) { CheckEveryCombinationInto<typename decltype(dstTag)::type>(*this, rng); });
}

TEST_F(CorrectionKernelTest, InPlaceCorrectsEveryElementFromItsOwnValue)
{
  std::mt19937_64 rng(7);
  test::ForEachType<test::TConvertTypes>([&](auto tag) {
    using T = typename decltype(tag)::type;
    SCOPED_TRACE(test::TypeName<T>());
    const SPairCase<T, T> c(rng);
    for (int combination = 0; combination < 4; ++combination)
      for (const bool clamp : {false, true}) {
        const std::vector<T> expected = c.Expected(combination, clamp, kLimitCases[1]);
        ForEachLevel([&] {
          std::vector<T> frame = c.src;
          Typed(frame.data())
              .ApplyCorrection(Typed(frame.data()), int32_t(frame.size()), (combination & 1) ? c.gain.data() : nullptr,
                               (combination & 2) ? c.offset.data() : nullptr, nullptr, clamp, kLimitCases[1].low,
                               kLimitCases[1].high);
          ASSERT_TRUE(SameBits(expected, frame)) << "combination " << combination << " clamp " << clamp;
        });
      }
  });
}

// A destination that overlaps its source with a shift takes the element
// loop: each element is read before it is written, in increasing order.
TEST_F(CorrectionKernelTest, OverlappingArraysFollowTheElementOrder)
{
  ForEachLevel([&] {
    std::vector<uint16_t> frame(80, 0);
    frame[0] = 1;
    const std::vector<float> gain(80, 2.0f);
    // dst = frame + 1: element i reads frame[i], which element i - 1 wrote,
    // so the frame doubles along its length (and wraps to 0 from 2^16).
    Typed(frame.data() + 1).ApplyCorrection(Typed(frame.data()), 70, gain.data(), nullptr, nullptr, false, 0, 0);
    for (size_t i = 0; i <= 70; ++i)
      ASSERT_EQ(frame[i], i < 16 ? uint16_t(1u << i) : uint16_t(0)) << i;
  });
}

// ---- The rules, case by case ----

// The sixteen presence combinations at each working width: a Flt32 working
// value (int16 source), Flt64 (double source), an exact int32 sum (uint16
// source), an exact int64 sum (uint32 source), each into uint16 and int32,
// clamp 0..16383 on and off. Source 20000, gain 0.75, offset -3000; with a
// map, pixel 0 takes pixel 1 (source 1000, gain 2.5, offset 500).
TEST(CorrectionKernel, PresenceCombinationsPerWorkingWidth)
{
  struct SCase
  {
    bool gain, offset, map;
    double expectedClampOff, expectedClampOn; // the value before the store
  };
  const SCase cases[] = {
      {false, false, false, 20000, 16383}, {true, false, false, 15000, 15000}, {false, true, false, 17000, 16383},
      {true, true, false, 12000, 12000},   {false, false, true, 1000, 1000},   {true, false, true, 2500, 2500},
      {false, true, true, 1500, 1500},     {true, true, true, 3000, 3000},
  };
  const float gain[] = {0.75f, 2.5f};
  const int16_t offset[] = {-3000, 500};
  const uint32_t map[] = {1, 1};
  auto check = [&]<class D, class S>(const S(&src)[2]) {
    for (const SCase& c : cases)
      for (const bool clamp : {false, true}) {
        SCOPED_TRACE(testing::Message() << test::TypeName<D>() << " from " << test::TypeName<S>() << " gain " << c.gain
                                        << " offset " << c.offset << " map " << c.map << " clamp " << clamp);
        D out{};
        ASSERT_TRUE(Typed(&out).TryApplyCorrection(Typed(src), 1, c.gain ? gain : nullptr, c.offset ? offset : nullptr,
                                                   c.map ? map : nullptr, clamp, 0.0, 16383.0));
        EXPECT_EQ(double(out), clamp ? c.expectedClampOn : c.expectedClampOff);
      }
  };
  const int16_t i16[] = {20000, 1000};
  const double f64[] = {20000.0, 1000.0};
  const uint16_t u16[] = {20000, 1000};
  const uint32_t u32[] = {20000, 1000};
  check.operator()<uint16_t>(i16);
  check.operator()<int32_t>(i16);
  check.operator()<uint16_t>(f64);
  check.operator()<int32_t>(f64);
  check.operator()<uint16_t>(u16);
  check.operator()<int32_t>(u16);
  check.operator()<uint16_t>(u32);
  check.operator()<int32_t>(u32);
}

TEST(CorrectionKernel, GainOffsetRoundsTwiceAndStoresWithoutSaturation)
{
  const float g = 1.5f;
  const int16_t o = -3;
  EXPECT_EQ((Correct1<uint16_t, int16_t>(1000, &g, &o)), 1497);
  EXPECT_EQ((Correct1<int16_t, float>(1000.4f, &g, &o)), 1497); // 1497.6 truncated
  // No maps, no clamp: the plain conversion keeps the low bits.
  EXPECT_EQ((Correct1<uint8_t, float>(300.7f, nullptr, nullptr)), 44);
  EXPECT_EQ((Correct1<uint8_t, float>(-1.5f, nullptr, nullptr)), 255);
  EXPECT_EQ((Correct1<int16_t, float>(40000.7f, nullptr, nullptr)), -25536);
  // 16777217 becomes the Flt32 16777216 before the product; the exact sum
  // without a gain keeps it until a Flt32 store rounds it.
  const float one = 1.0f;
  const int16_t zero = 0;
  EXPECT_EQ((Correct1<double, int32_t>(16777217, &one, &zero)), 16777216.0);
  EXPECT_EQ((Correct1<double, int32_t>(16777217, nullptr, &zero)), 16777217.0);
  EXPECT_EQ((Correct1<int64_t, int32_t>(16777217, nullptr, &zero)), 16777217);
  EXPECT_EQ((Correct1<float, int32_t>(16777217, &one, &zero)), 16777216.0f);
  EXPECT_EQ((Correct1<float, int32_t>(16777217, nullptr, &zero)), 16777216.0f);
  // UInt32 by its unsigned value: 2^32 - 1 rounds to 2^32, which keeps no
  // low bits; without a gain the value is copied.
  EXPECT_EQ((Correct1<uint32_t, uint32_t>(4294967295u, &one, nullptr)), 0u);
  EXPECT_EQ((Correct1<uint32_t, uint32_t>(4294967295u, nullptr, nullptr)), 4294967295u);
  const int16_t minus20 = -20;
  EXPECT_EQ((Correct1<double, uint32_t>(10u, nullptr, &minus20)), -10.0);
  // An int32 sum beyond the int32 range keeps its low 32 bits unclamped.
  const int16_t plus1 = 1;
  EXPECT_EQ((Correct1<int32_t, int32_t>(INT32_MAX, nullptr, &plus1)), INT32_MIN);
  EXPECT_EQ((Correct1<int32_t, int32_t>(INT32_MAX, nullptr, &plus1, true, 0.0, 1000.0)), 1000);
}

TEST(CorrectionKernel, NaNPassesTheClampAndStoresTheIntermediateMinimum)
{
  for (const bool clamp : {false, true}) {
    SCOPED_TRACE(clamp);
    EXPECT_EQ((Correct1<int16_t, float>(kNaNf, nullptr, nullptr, clamp)), 0);
    EXPECT_EQ((Correct1<uint8_t, float>(kNaNf, nullptr, nullptr, clamp)), 0);
    EXPECT_EQ((Correct1<int32_t, float>(kNaNf, nullptr, nullptr, clamp)), INT32_MIN);
    EXPECT_EQ((Correct1<int64_t, float>(kNaNf, nullptr, nullptr, clamp)), INT64_MIN);
    EXPECT_EQ((Correct1<uint32_t, double>(kNaN, nullptr, nullptr, clamp)), 0u);
    EXPECT_TRUE(std::isnan(Correct1<float, float>(kNaNf, nullptr, nullptr, clamp)));
    const float nanGain = kNaNf;
    EXPECT_TRUE(std::isnan(Correct1<double, uint16_t>(500, &nanGain, nullptr, clamp)));
  }
  // A NaN limit switches off its side only.
  EXPECT_EQ((Correct1<int16_t, int16_t>(-5, nullptr, nullptr, true, kNaN, 100.0)), -5);
  EXPECT_EQ((Correct1<int16_t, int16_t>(500, nullptr, nullptr, true, kNaN, 100.0)), 100);
  EXPECT_EQ((Correct1<float, float>(-5.0f, nullptr, nullptr, true, 0.0, kNaN)), 0.0f);
  EXPECT_EQ((Correct1<float, float>(1e30f, nullptr, nullptr, true, 0.0, kNaN)), 1e30f);
}

TEST(CorrectionKernel, ClampTypeAndLimits)
{
  const int16_t offset1000 = 1000;
  // int16 32000 + 1000 = 33000 in int32, clamped before the store.
  EXPECT_EQ((Correct1<int16_t, int16_t>(32000, nullptr, &offset1000, true)), 16383);
  EXPECT_EQ((Correct1<int32_t, int16_t>(32000, nullptr, &offset1000, true)), 16383);
  // The plain path clamps in int32: negative int8 samples become 0.
  EXPECT_EQ((Correct1<int8_t, int8_t>(-7, nullptr, nullptr, true)), 0);
  EXPECT_EQ((Correct1<int8_t, int8_t>(100, nullptr, nullptr, true)), 100);
  EXPECT_EQ((Correct1<uint8_t, uint8_t>(255, nullptr, nullptr, true)), 255);
  EXPECT_EQ((Correct1<uint8_t, int8_t>(-1, nullptr, nullptr, true)), 0);
  // Low above high: above high gives high, everything else low.
  EXPECT_EQ((Correct1<int16_t, int16_t>(7, nullptr, nullptr, true, 10.0, 5.0)), 5);
  EXPECT_EQ((Correct1<int16_t, int16_t>(3, nullptr, nullptr, true, 10.0, 5.0)), 10);
  EXPECT_EQ((Correct1<double, double>(3.0, nullptr, nullptr, true, 10.0, 5.0)), 10.0);
  // Exact signed sums for every source: 0 - 1 is below the low limit.
  const int16_t minus1 = -1;
  EXPECT_EQ((Correct1<uint16_t, uint32_t>(0u, nullptr, &minus1, true)), 0);
  EXPECT_EQ((Correct1<uint16_t, int32_t>(0, nullptr, &minus1, true)), 0);
  // A negative value always lies below a non-negative limit.
  const float one = 1.0f;
  for (const float* g : {static_cast<const float*>(nullptr), &one}) {
    EXPECT_EQ((Correct1<uint8_t, int16_t>(-3, g, nullptr, true, 0.0, 100.0)), 0);
    EXPECT_EQ((Correct1<int32_t, int16_t>(-3, g, nullptr, true, 0.0, 100.0)), 0);
    EXPECT_EQ((Correct1<uint32_t, int16_t>(-3, g, nullptr, true, 0.0, 100.0)), 0u);
    EXPECT_EQ((Correct1<int64_t, int16_t>(-3, g, nullptr, true, 0.0, 100.0)), 0);
  }
  // A Flt32 working value just above the limit becomes the limit itself in
  // a Flt64 destination, compared and stored in double.
  const float g = 1.0f;
  EXPECT_EQ((Correct1<double, float>(std::nextafter(0.1f, 1.0f), &g, nullptr, true, 0.0, 0.1)), 0.1);
  // The clamp acts before the store: the Flt32 limit 2^31 keeps no int32.
  EXPECT_EQ((Correct1<int32_t, uint32_t>(4000000000u, &g, nullptr, true, 0.0, 2147483647.0)), INT32_MIN);
  EXPECT_EQ((Correct1<int32_t, double>(4e9, &g, nullptr, true, 0.0, 2147483647.0)), INT32_MAX);
  // A double clamped into a Flt32 destination is rounded after the clamp.
  EXPECT_EQ((Correct1<float, double>(0.5, nullptr, nullptr, true, 0.0, 0.1)), 0.1f);
  // Integer limits beyond the clamp type saturate.
  EXPECT_EQ((Correct1<int16_t, int16_t>(-300, nullptr, nullptr, true, -1e300, 1e300)), -300);
}

TEST(CorrectionKernel, IndexMapTakesValueGainAndOffsetFromTheNamedPixel)
{
  std::vector<uint16_t> src = {10, 20, 30, 40, 50, 60, 70, 80};
  std::vector<float> gain = {1, 1, 1, 1, 1, 1, 1, 3};
  std::vector<int16_t> offset = {0, 0, 0, 0, 0, 0, 0, 5};
  std::vector<uint32_t> map = {0, 7, 2, 7, 4, 5, 6, 7};
  std::vector<uint16_t> out(8);
  Typed(out.data()).ApplyCorrection(Typed(src.data()), 8, gain.data(), offset.data(), map.data(), false, 0, 0);
  EXPECT_EQ(out, (std::vector<uint16_t>{10, 245, 30, 245, 50, 60, 70, 245}));
  // The identity map gives what no map gives.
  std::iota(map.begin(), map.end(), 0u);
  std::vector<uint16_t> identity(8), none(8);
  Typed(identity.data()).ApplyCorrection(Typed(src.data()), 8, gain.data(), offset.data(), map.data(), true, 0, 200);
  Typed(none.data()).ApplyCorrection(Typed(src.data()), 8, gain.data(), offset.data(), nullptr, true, 0, 200);
  EXPECT_EQ(identity, none);
}

TEST(CorrectionKernel, UnhandledPairsAndCountsWriteNothing)
{
  uint64_t wide[2] = {5, 6};
  uint16_t narrow[2] = {7, 8};
  int16_t sample[2] = {1, 2};
  EXPECT_FALSE(Typed(wide).TryApplyCorrection(Typed(sample), 2, nullptr, nullptr, nullptr, false, 0, 0));
  EXPECT_FALSE(Typed(narrow).TryApplyCorrection(Typed(wide), 2, nullptr, nullptr, nullptr, false, 0, 0));
  for (const EElementType code : {EElementType::RGB24, EElementType::none, EElementType(-1), EElementType(99)}) {
    EXPECT_FALSE(
        (TypedPointer{narrow, code}.TryApplyCorrection(Typed(sample), 2, nullptr, nullptr, nullptr, false, 0, 0)));
    EXPECT_FALSE(
        Typed(narrow).TryApplyCorrection(TypedPointer{sample, code}, 2, nullptr, nullptr, nullptr, false, 0, 0));
    EXPECT_FALSE(Typed(narrow).TryApplyRangeCorrection(TypedPointer{sample, code}, nullptr, 2, nullptr, nullptr,
                                                       nullptr, false, 0, 0));
  }
  Typed(narrow).ApplyCorrection(Typed(wide), 2, nullptr, nullptr, nullptr, false, 0, 0);
  EXPECT_EQ(narrow[0], 7);
  EXPECT_EQ(wide[0], 5u);
  // Counts of 0 and below reach the kernel, which writes nothing.
  const float gain[2] = {2, 2};
  for (const int32_t count : {0, -1, INT32_MIN}) {
    EXPECT_TRUE(Typed(narrow).TryApplyCorrection(Typed(sample), count, gain, nullptr, nullptr, true, 0, 1));
    EXPECT_TRUE(
        Typed(narrow).TryApplyRangeCorrection(Typed(sample), nullptr, count, nullptr, nullptr, nullptr, true, 0, 1));
  }
  EXPECT_EQ(narrow[0], 7);
  // int8 into int32 is a pair like every other.
  int32_t out = 0;
  const int8_t minus3 = -3;
  const int16_t offset = 10;
  EXPECT_TRUE(Typed(&out).TryApplyCorrection(Typed(&minus3), 1, nullptr, &offset, nullptr, false, 0, 0));
  EXPECT_EQ(out, 7);
}

// ---- Multi-range ----

class RangeCorrectionKernelTest : public test::AllSimdLevels
{
};

TEST_F(RangeCorrectionKernelTest, EveryPairMatchesTheModelPixelByPixel)
{
  std::mt19937_64 rng(11);
  test::ForEachType<test::TConvertTypes>(
      [&](auto dstTag) { CheckEveryRangeInto<typename decltype(dstTag)::type>(rng); });
}

TEST(RangeCorrectionKernel, NeighboursOfTwoRangesAndInPlace)
{
  std::vector<int32_t> frame = {16777217, 16777217, 100, 100};
  const std::vector<float> ones(4, 1.0f);
  const std::vector<int16_t> zeros(4, 0);
  const uint8_t ranges[] = {0, 1, 0, 1};
  // Range 0: gain 1 and offset 0; range 1: offset 0 only. The gain rounds
  // 16777217 to Flt32 first, the offset alone keeps it.
  const float* gains[8] = {ones.data()};
  const int16_t* offsets[8] = {zeros.data(), zeros.data()};
  std::vector<double> out(4);
  Typed(out.data()).ApplyRangeCorrection(Typed(frame.data()), ranges, 4, gains, offsets, nullptr, false, 0, 0);
  EXPECT_EQ(out, (std::vector<double>{16777216.0, 16777217.0, 100.0, 100.0}));
  // In place, without index maps.
  Typed(frame.data()).ApplyRangeCorrection(Typed(frame.data()), ranges, 4, gains, offsets, nullptr, true, 0, 1000);
  EXPECT_EQ(frame, (std::vector<int32_t>{1000, 1000, 100, 100}));
  // A range's index map is read at the destination position, its gain at k.
  const std::vector<uint16_t> src = {1, 2, 3, 4, 5, 6};
  const std::vector<float> gain = {1, 1, 1, 1, 1, 10};
  const std::vector<uint32_t> map = {5, 1, 2, 3, 4, 5};
  const float* g3[8] = {nullptr, nullptr, nullptr, gain.data()};
  const uint32_t* m3[8] = {nullptr, nullptr, nullptr, map.data()};
  const uint8_t r3[] = {3, 0};
  std::vector<float> values(2);
  Typed(values.data()).ApplyRangeCorrection(Typed(src.data()), r3, 2, g3, nullptr, m3, false, 0, 0);
  EXPECT_EQ(values, (std::vector<float>{60.0f, 2.0f}));
}

} // namespace
} // namespace qor::reduce
