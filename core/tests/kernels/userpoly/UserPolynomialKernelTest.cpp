#include "core/kernels/userpoly/UserPolynomialKernel.h"
#include "core/kernels/userpoly/UserPolynomialDispatch.h"

#include "core/tests/kernels/userpoly/UserPolynomialPairCheck.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace qor::reduce;
using qor::EElementType;
using qor::TypedPointer;
using qor::test::ExpectSameValues;
using qor::test::ReferenceLimits;
using qor::test::ReferencePolynomial;
using namespace qor::test::userpolycheck;

class UserPolynomialKernels : public qor::test::AllSimdLevels
{
};

TEST_F(UserPolynomialKernels, EveryFormOfEveryPairMatchesTheReference)
{
  ForEachLevel([] {
    std::mt19937_64 rng(20240528);
    // The pairs by source, each source's check in a unit of pairs/.
    qor::test::ForEachType<qor::test::TConvertTypes>(
        [&](auto in) { CheckPairsFrom<typename decltype(in)::type>(rng); });
  });
}

// Long runs go through the packed loops and their remainder; in place is
// allowed when the element types agree.
TEST_F(UserPolynomialKernels, LongRunsAndInPlaceConversionMatchTheElementLoop)
{
  ForEachLevel([] {
    std::mt19937_64 rng(7);
    const auto check = [&](auto tag, bool inPlace) {
      using T = typename decltype(tag)::type;
      for (int32_t order = -2; order <= 5; ++order) {
        const SModel m = RandomModel<T>(order, std::vector<T>{T(1)}, rng, false);
        std::vector<T> src = RandomCounts<T>(1001, rng);
        std::vector<uint32_t> indices(src.size());
        for (uint32_t& i : indices)
          i = uint32_t(rng() % src.size());
        std::vector<T> expected(src.size());
        std::vector<T> expectedAt(src.size());
        for (size_t i = 0; i < src.size(); ++i) {
          const bool hasMap = !m.map.empty();
          expected[i] = static_cast<T>(
              ReferencePolynomial(double(src[i]), m.Coeffs(), order, hasMap, hasMap ? m.map[0] : 0.0, m.scale));
          expectedAt[i] =
              static_cast<T>(ReferencePolynomial(double(src[indices[i]]), m.Coeffs(), order, true, m.offset, m.scale));
        }
        std::vector<double> map(src.size(), m.map.empty() ? 0.0 : m.map[0]);
        std::vector<T> dst(src.size());
        T* out = inPlace ? src.data() : dst.data();
        std::vector<T> srcCopy = src;
        ApplyPolynomialAt(dst.data(), srcCopy.data(), indices.data(), uint32_t(src.size()), m.Coeffs(), order, m.offset,
                          m.scale);
        ExpectSameValues(expectedAt, dst, "At order " + std::to_string(order));
        ApplyPolynomial(out, src.data(), uint32_t(src.size()), m.Coeffs(), order, m.map.empty() ? nullptr : map.data(),
                        m.scale);
        ExpectSameValues(expected, inPlace ? src : dst, "order " + std::to_string(order));
      }
    };
    check(std::type_identity<float>{}, true);
    check(std::type_identity<double>{}, true);
    check(std::type_identity<float>{}, false);
  });
}

// ---- Worked values ----

template <class TOut, class TIn>
TOut ConvertOne(TIn x, std::vector<double> coeffs, int32_t order, double offset, double scale)
{
  TOut out = TOut(-12345);
  ApplyPolynomial(&out, &x, 1, coeffs.empty() ? nullptr : coeffs.data(), order, offset, scale);
  return out;
}

TEST(UserPolynomialKernelValues, OrderCodesGiveTheirFormulas)
{
  // Offset 3 is taken off by -1 and -2 only; c0 is added after the scale by -1.
  EXPECT_EQ(14.0f, (ConvertOne<float, uint8_t>(7, {10, 2}, -1, 3, 0.5)));
  EXPECT_EQ(9.0f, (ConvertOne<float, uint8_t>(7, {10, 2}, -2, 3, 0.5)));
  EXPECT_EQ(49.0, (ConvertOne<double, int32_t>(10, {1, 3}, -1, 2, 2)));
  EXPECT_EQ(50.0, (ConvertOne<double, int32_t>(10, {1, 3}, -2, 2, 2)));
  EXPECT_EQ(((7.0 * 2) + 10) * 0.5, (ConvertOne<double, int8_t>(7, {10, 2}, 1, 100, 0.5)));
  // Order 0 reads no coefficient.
  EXPECT_EQ(3.5f, (ConvertOne<float, uint16_t>(7, {}, 0, 0, 0.5)));
  // Exact squares and cubes of the widest counts.
  EXPECT_EQ(4294836224.0f, (ConvertOne<float, uint16_t>(65535, {0, 0, 1}, 2, 0, 1)));
  EXPECT_EQ(1073741824.0f, (ConvertOne<float, int16_t>(-32768, {0, 0, 1}, 2, 0, 1)));
  EXPECT_EQ(-2097152.0f, (ConvertOne<float, int8_t>(-128, {0, 0, 0, 1}, 3, 0, 1)));
  EXPECT_EQ(4611686018427387904.0, (ConvertOne<double, int32_t>(INT32_MIN, {0, 0, 1}, 2, 0, 1)));
  // Power sums start at pow(x, 0) = 1, also for x = 0.
  EXPECT_EQ(63.0f, (ConvertOne<float, int16_t>(2, {1, 1, 1, 1, 1, 1}, 5, 0, 1)));
  EXPECT_EQ(1.0f, (ConvertOne<float, int16_t>(0, {1, 1, 1, 1, 1, 1}, 5, 0, 1)));
  EXPECT_EQ(7.0, (ConvertOne<double, uint8_t>(0, {3.5, 1, 1, 1, 1, 1}, 5, 0, 2)));
  // A NaN scale makes NaN; an overflow an infinity.
  EXPECT_TRUE(std::isnan(ConvertOne<float, uint16_t>(3, {1, 1}, 1, 0, kNaN)));
  EXPECT_EQ(std::numeric_limits<float>::infinity(), (ConvertOne<float, uint16_t>(65535, {0, 0, 0, 0, 1e30}, 4, 0, 1)));
  // x4 is the cube times x, not the square squared.
  const double x = 1.1;
  EXPECT_EQ(((x * x) * x) * x, (ConvertOne<double, double>(x, {0, 0, 0, 0, 1}, 4, 0, 1)));
  EXPECT_NE((x * x) * (x * x), (ConvertOne<double, double>(x, {0, 0, 0, 0, 1}, 4, 0, 1)));
}

TEST(UserPolynomialKernelValues, CountsBecomeDoublesBeforeAnyArithmetic)
{
  // Sums formed in double, rounded to float once.
  EXPECT_EQ(16777218.0f, (ConvertOne<float, int32_t>(16777217, {1, 1}, 1, 0, 1)));
  EXPECT_EQ(16777220.0f, (ConvertOne<float, int32_t>(16777219, {}, 0, 0, 1)));
  EXPECT_EQ(16777216.0f, (ConvertOne<float, int32_t>(16777217, {}, 0, 0, 1)));
  // int64 goes through the nearest double, then to float: 2^60 + 2^36
  // lies halfway between two floats and goes to the even one.
  const int64_t big = (int64_t{1} << 60) + (int64_t{1} << 36) + 1;
  EXPECT_EQ(std::ldexp(1.0f, 60), (ConvertOne<float, int64_t>(big, {}, 0, 0, 1)));
  EXPECT_EQ(9007199254740992.0, (ConvertOne<double, int64_t>((int64_t{1} << 53) + 1, {}, 0, 0, 1)));
  // uint32 stays unsigned.
  EXPECT_EQ(4294967295.0, (ConvertOne<double, uint32_t>(UINT32_MAX, {}, 0, 0, 1)));
  EXPECT_EQ(std::numeric_limits<float>::infinity(), (ConvertOne<float, int32_t>(1, {}, 0, 0, 1e39)));
  EXPECT_EQ(-std::numeric_limits<float>::infinity(), (ConvertOne<float, int32_t>(-1, {}, 0, 0, 1e39)));
  // The product is formed in double and rounded once.
  EXPECT_EQ(0.8999999761581421f, (ConvertOne<float, int32_t>(9, {0, 0.1}, 1, 0, 1)));
  // A float count is widened exactly: its square equals that of the double.
  const float tenth = 0.1f;
  EXPECT_EQ((ConvertOne<double, double>(double(tenth), {0, 0, 1}, 2, 0, 1)),
            (ConvertOne<double, float>(tenth, {0, 0, 1}, 2, 0, 1)));
  EXPECT_TRUE(std::isnan(ConvertOne<float, double>(kNaN, {}, 0, 0, 1)));
}

TEST(UserPolynomialKernelValues, OffsetsAreReadAtTheSourcePosition)
{
  const uint8_t src[] = {10, 20, 30};
  const uint32_t indices[] = {2, 0};
  const double map[] = {1, 2, 3};
  const double coeffs[] = {0, 1};
  float dst[2] = {};
  ApplyPolynomialAt(dst, src, indices, 2, coeffs, -2, map, 1.0);
  EXPECT_EQ(27.0f, dst[0]);
  EXPECT_EQ(9.0f, dst[1]);
  // A null map takes nothing off; order -1 then gives (x*c1)*s + c0.
  const double coeffs2[] = {1, 2};
  double out[1] = {};
  const int32_t ten[] = {10};
  ApplyPolynomial(out, ten, 1, coeffs2, -1, static_cast<const double*>(nullptr), 3.0);
  EXPECT_EQ(61.0, out[0]);
  ApplyPolynomial(out, ten, 1, coeffs2, -1, 0.0, 3.0);
  EXPECT_EQ(61.0, out[0]);
}

TEST(UserPolynomialKernelValues, OrdersBelowMinusTwoWriteNothing)
{
  const uint16_t src[] = {1, 2, 3, 4, 5};
  const uint32_t indices[] = {0, 1, 2, 3, 4};
  for (const int32_t order : {-3, -100, INT32_MIN}) {
    float dst[5] = {9, 9, 9, 9, 9};
    uint8_t flags[5] = {7, 7, 7, 7, 7};
    ApplyPolynomial(dst, src, 5, nullptr, order, 1.0, 1.0);
    ApplyPolynomialAt(dst, src, indices, 5, nullptr, order, static_cast<const double*>(nullptr), 1.0);
    ApplyPolynomialClamped(dst, src, flags, 5, 0, 0, 0, 0, nullptr, order, 1.0, 1.0);
    ApplyPolynomialClampedAt(dst, src, flags, indices, 5, 0, 0, 0, 0, nullptr, order, 1.0, 1.0);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(9.0f, dst[i]);
      EXPECT_EQ(7, flags[i]);
    }
  }
}

// ---- The limit test ----

struct SLimitCase
{
  double value;
  uint8_t flagBefore;
  double expected;
  uint8_t expectedFlag;
};

// Runs each value through ApplyPolynomialClamped (order 0, scale 1, double
// source: the value is the count) into double and checks value and flag.
void CheckLimits(double rangeLow, double rangeHigh, double clampLow, double clampHigh,
                 const std::vector<SLimitCase>& cases)
{
  for (const SLimitCase& c : cases) {
    double dst = -1;
    uint8_t flag = c.flagBefore;
    ApplyPolynomialClamped(&dst, &c.value, &flag, 1, rangeLow, rangeHigh, clampLow, clampHigh, nullptr, 0, 0.0, 1.0);
    EXPECT_TRUE(qor::test::SameValue(c.expected, dst)) << c.value << " gave " << dst;
    EXPECT_EQ(c.expectedFlag, flag) << c.value;
  }
}

TEST(UserPolynomialLimits, WindowInclusiveLimitsStrictHighFirst)
{
  CheckLimits(0, 100, -10, 110,
              {{50, 0, 50, 0},
               {100, 0, 100, 1},
               {0, 0, 0, 1},
               {105, 0, 105, 1},
               {120, 0, 110, 4},
               {-20, 0, -10, 2},
               {-5, 0, -5, 1},
               {120, 0x20, 110, 0x24},
               {50, 0x20, 50, 0x20},
               {110, 0, 110, 1},
               {-10, 0, -10, 1},
               {-0.0, 0, -0.0, 1},
               {kInf, 0, 110, 4},
               {-kInf, 0, -10, 2},
               {kNaN, 0, kNaN, 0},
               {120, 2, 110, 6}});
  // Values strictly inside the window stay although beyond the clamp limits.
  CheckLimits(-100, 100, -50, 50, {{60, 0, 60, 0}, {-60, 0, -60, 0}});
  // Window low above window high: every value that is not NaN is tested.
  CheckLimits(100, 0, -10, 110, {{50, 0, 50, 1}, {-1000, 0, -10, 2}, {1000, 0, 110, 4}, {kNaN, 0, kNaN, 0}});
  // Clamp low above clamp high: the high clamp is tested first.
  CheckLimits(0, 6, 10, 5, {{7, 0, 5, 4}, {-1, 0, 10, 2}, {3, 0, 3, 0}});
  // NaN limits never hold.
  CheckLimits(kNaN, 100, -10, 110, {{-1000, 0, -1000, 0}, {100, 0, 100, 1}, {1000, 0, 110, 4}});
  CheckLimits(0, 100, -10, kNaN, {{1e300, 0, 1e300, 1}});
  CheckLimits(0, 100, kNaN, 110, {{-1e300, 0, -1e300, 1}});
}

// A float destination is tested as stored: rounding moves values onto and
// across limits, and a stored clamp limit is rounded too.
TEST(UserPolynomialLimits, FloatDestinationsTestTheRoundedValue)
{
  const auto clampOne = [](double value, double rangeLow, double rangeHigh, double clampLow, double clampHigh,
                           float& out, uint8_t& flag) {
    flag = 0;
    ApplyPolynomialClamped(&out, &value, &flag, 1, rangeLow, rangeHigh, clampLow, clampHigh, nullptr, 0, 0.0, 1.0);
  };
  float out;
  uint8_t flag;
  clampOne(99.9999999, 0, 100, 0, 200, out, flag);
  EXPECT_EQ(100.0f, out);
  EXPECT_EQ(1, flag);
  clampOne(99.99999, 0, 100, 0, 200, out, flag);
  EXPECT_EQ(99.99999f, out);
  EXPECT_EQ(0, flag);
  clampOne(100.000001, 0, 100.000001, 0, 200, out, flag);
  EXPECT_EQ(100.0f, out);
  EXPECT_EQ(0, flag);
  clampOne(1e-50, 0, 100, 0, 200, out, flag);
  EXPECT_EQ(0.0f, out);
  EXPECT_EQ(1, flag);
  clampOne(0.1, 0, 0.1, 0, 0.1, out, flag);
  EXPECT_EQ(0.1f, out);
  EXPECT_EQ(4, flag);
  clampOne(1e39, 0, 1e40, 0, 1e40, out, flag);
  EXPECT_EQ(std::numeric_limits<float>::infinity(), out);
  EXPECT_EQ(4, flag);
  clampOne(-1e39, 0, 100, -10, 110, out, flag);
  EXPECT_EQ(-10.0f, out);
  EXPECT_EQ(2, flag);
  clampOne(500, 0, 100, -10, 110.3, out, flag);
  EXPECT_EQ(110.3f, out);
  EXPECT_EQ(4, flag);
  clampOne(1.0 + std::ldexp(1.0, -30), 0, 1, 0, 1, out, flag);
  EXPECT_EQ(1.0f, out);
  EXPECT_EQ(1, flag);
  // The double destination judges the unrounded values.
  double d;
  const double tenth = 0.1;
  flag = 0;
  ApplyPolynomialClamped(&d, &tenth, &flag, 1, 0, 0.1, 0, 0.1, nullptr, 0, 0.0, 1.0);
  EXPECT_EQ(1, flag);
}

// ---- Per range ----

TEST(UserPolynomialRanges, EachPixelTakesTheModelOfItsRange)
{
  const double coeffs0[] = {0, 2};
  const double* coeffs[] = {coeffs0, nullptr};
  const int32_t orders[] = {1, 0};
  const double offsets[] = {0, 0};
  const double scales[] = {1, 0.5};
  {
    const uint8_t src[] = {3, 3};
    const uint8_t ranges[] = {0, 1};
    float dst[2];
    ApplyPolynomialByRange(dst, src, ranges, 2, coeffs, orders, offsets, scales);
    EXPECT_EQ(6.0f, dst[0]);
    EXPECT_EQ(1.5f, dst[1]);
  }
  {
    // The range is that of the listed position.
    const int16_t src[] = {10, 20, 30};
    const uint8_t ranges[] = {0, 0, 1};
    const uint32_t indices[] = {2, 0};
    const int32_t scaleOnly[] = {0, 0};
    const double scales2[] = {1, 2};
    float dst[2];
    ApplyPolynomialByRangeAt(dst, src, indices, ranges, 2, coeffs, scaleOnly, offsets, scales2);
    EXPECT_EQ(60.0f, dst[0]);
    EXPECT_EQ(10.0f, dst[1]);
  }
  {
    // A null offset map subtracts nothing, a neighbour's map its entries.
    const uint8_t src[] = {10, 10};
    const uint8_t ranges[] = {0, 1};
    const double line[] = {0, 1};
    const double* lines[] = {line, line};
    const int32_t minus2[] = {-2, -2};
    const double map1[] = {1, 4};
    const double* maps[] = {nullptr, map1};
    const double ones[] = {1, 1};
    float dst[2];
    ApplyPolynomialByRange(dst, src, ranges, 2, lines, minus2, maps, ones);
    EXPECT_EQ(10.0f, dst[0]);
    EXPECT_EQ(6.0f, dst[1]);
  }
}

// An element of a range with an order below -2 keeps its value, which then
// meets the range's limits.
TEST(UserPolynomialRanges, SkippedElementsStillMeetTheirLimits)
{
  const double src[] = {1, 1, 1, 1, 1, 7};
  const uint8_t ranges[] = {0, 0, 0, 0, 0, 1};
  const int32_t orders[] = {-3, 0};
  const double* coeffs[] = {nullptr, nullptr};
  const double* maps[] = {nullptr, nullptr};
  const double scales[] = {1, 1};
  const double rangeLow[] = {0, 0}, rangeHigh[] = {100, 100}, clampLow[] = {-10, -10}, clampHigh[] = {110, 110};
  double dst[] = {200, 50, -50, 100, kNaN, 0};
  uint8_t flags[6] = {};
  ApplyPolynomialByRangeClamped(dst, src, flags, ranges, 6, rangeLow, rangeHigh, clampLow, clampHigh, coeffs, orders,
                                maps, scales);
  EXPECT_EQ(110.0, dst[0]);
  EXPECT_EQ(50.0, dst[1]);
  EXPECT_EQ(-10.0, dst[2]);
  EXPECT_EQ(100.0, dst[3]);
  EXPECT_TRUE(std::isnan(dst[4]));
  EXPECT_EQ(7.0, dst[5]);
  const uint8_t expected[] = {4, 0, 2, 1, 0, 0};
  EXPECT_TRUE(std::equal(flags, flags + 6, expected));
}

// ---- Dispatch ----

TEST(UserPolynomialDispatch, AcceptsExactlyFloatOrDoubleFromEveryTypeButUInt64)
{
  const double coeffs[] = {1, 2};
  for (int32_t d = -1; d <= 15; ++d)
    for (int32_t s = -1; s <= 15; ++s) {
      alignas(8) unsigned char dst[8];
      std::memset(dst, 0xAB, sizeof dst);
      alignas(8) unsigned char src[8] = {};
      const TypedPointer destination{dst, EElementType(d)};
      const TypedPointer source{src, EElementType(s)};
      const bool expected = (d == 8 || d == 9) && s >= 0 && s <= 9 && s != 7;
      EXPECT_EQ(expected, ConvertByPolynomial(destination, source, 1, coeffs, 1, 0.0, 1.0)) << d << " " << s;
      if (!expected) {
        EXPECT_TRUE(std::all_of(dst, dst + 8, [](unsigned char b) { return b == 0xAB; }));
      } else {
        const double value = d == 8 ? double(*reinterpret_cast<float*>(dst)) : *reinterpret_cast<double*>(dst);
        EXPECT_EQ(1.0, value) << d << " " << s;
      }
      EXPECT_TRUE(expected == ConvertByPolynomial(destination, source, 0, coeffs, 1, nullptr, 1.0));
    }
}

// A range that no converted pixel uses may carry any order.
TEST(UserPolynomialDispatch, UnusedRangesDoNotRefuse)
{
  const uint16_t src[] = {4, 5};
  const uint8_t ranges[] = {1, 1};
  const uint32_t indices[] = {1};
  const int32_t orders[] = {-7, 0};
  const double* coeffs[] = {nullptr, nullptr};
  const double offsets[] = {0, 0};
  const double scales[] = {1, 2};
  float dst[2] = {};
  const TypedPointer destination{dst, EElementType::Flt32};
  const TypedPointer source{const_cast<uint16_t*>(src), EElementType::UInt16};
  EXPECT_TRUE(ConvertByRangePolynomial(destination, source, ranges, 2, coeffs, orders, offsets, scales));
  EXPECT_EQ(8.0f, dst[0]);
  EXPECT_EQ(10.0f, dst[1]);
  const uint8_t mixed[] = {1, 0};
  EXPECT_TRUE(ConvertGatherByRangePolynomial(destination, source, indices, ranges, 1, coeffs, orders, offsets, scales));
  dst[0] = 3;
  EXPECT_FALSE(ConvertByRangePolynomial(destination, source, mixed, 2, coeffs, orders, offsets, scales));
  EXPECT_EQ(3.0f, dst[0]);
}

} // namespace
