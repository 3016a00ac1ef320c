/*
 * Checks the minimum and maximum scan over typed arrays, whose results may be asked for in a type
 * other than the source's. The rule under test is that each element is converted to the result
 * type first and compared afterwards, with the first element as the starting value. Fixed cases
 * state what follows for wrapping, NaN and signed zeros, and further tests cover empty input and
 * unhandled codes. The packed tests then compare long, misaligned and edge-value arrays with known
 * results or with a plain reference scan at each SIMD level.
 */
#include "core/pixels/MinMax.h"

#include "core/pixels/ElementConvert.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using qor::EElementType;
using qor::TypedPointer;

// Bitwise equality, because == treats 0.0 and -0.0 as equal and a NaN as different from itself,
// and these tests depend on both distinctions.
template <class T>
bool SameBits(T a, T b)
{
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The scan as the algorithm states it, element by element in the result
// type, as the reference for the packed paths.
template <class S, class R>
void ReferenceMinMax(const std::vector<S>& values, R& mn, R& mx)
{
  // Element 0 seeds both results, so the vector must not be empty. A NaN here stays, since
  // comparisons with it are false.
  mn = mx = qor::ConvertElement<R>(values[0]);
  for (size_t i = 1; i < values.size(); ++i) {
    const R v = qor::ConvertElement<R>(values[i]);
    // The strict comparisons skip a later NaN and keep the earlier of two equal values, so the
    // first of +0 and -0 wins.
    if (v > mx)
      mx = v;
    if (v < mn)
      mn = v;
  }
}

// std::function hides the source and result types, which lets cases of different types share one
// array.
struct SMinMaxCase
{
  std::string name;
  std::function<void()> check;
};

// The lambda captures by value, so the data outlives this call. The captured vector is const
// inside it, hence the const_cast. Both outputs start at 7, which no case expects, so a call that
// wrote nothing would fail. The unary plus prints uint8_t as a number and not as a character.
template <class S, class R>
SMinMaxCase Case(std::string name, std::vector<S> values, R expectedMin, R expectedMax)
{
  return {std::move(name), [=] {
            R mn = R(7), mx = R(7);
            TypedPointer{const_cast<S*>(values.data()), qor::kElementTypeOf<S>}.GetMinMax(values.size(), &mn, &mx);
            EXPECT_TRUE(SameBits(mn, expectedMin)) << "min " << +mn << " expected " << +expectedMin;
            EXPECT_TRUE(SameBits(mx, expectedMax)) << "max " << +mx << " expected " << +expectedMax;
          }};
}

// Converting first can reverse the order: Int8 -1 becomes 255 in UInt8 and so is the maximum
// against 5. Likewise 70000 into Int16 is 70000 - 65536 = 4464. A NaN sticks only in a
// floating-point result; in Int32 it becomes INT32_MIN, an ordinary value that 3 can exceed.
TEST(MinMax, ConvertedThenCompared)
{
  const float nanF = std::numeric_limits<float>::quiet_NaN();
  const double nanD = std::numeric_limits<double>::quiet_NaN();
  // UINT64_MAX has no exact double and rounds up to 2^64.
  const double two64 = 18446744073709551616.0;
  const SMinMaxCase cases[] = {
      Case<int16_t, double>("one element", {-5}, -5.0, -5.0),
      Case<float, double>("NaN first stays", {nanF, 1.0f, 2.0f}, double(nanF), double(nanF)),
      Case<float, double>("NaN later is skipped", {1.0f, nanF, 2.0f}, 1.0, 2.0),
      Case<double, double>("+0 before -0", {0.0, -0.0}, 0.0, 0.0),
      Case<double, double>("-0 before +0", {-0.0, 0.0}, -0.0, -0.0),
      Case<int8_t, uint8_t>("Int8 into UInt8", {-1, 5}, uint8_t(5), uint8_t(255)),
      Case<uint32_t, int32_t>("UInt32 into Int32", {4294967295u, 1}, -1, 1),
      Case<double, uint8_t>("Flt64 into UInt8", {300.7, -1.5}, uint8_t(44), uint8_t(255)),
      Case<float, int32_t>("NaN into Int32", {nanF, 3.0f}, INT32_MIN, 3),
      Case<float, int16_t>("NaN into Int16", {nanF, 3.0f}, int16_t(0), int16_t(3)),
      Case<uint64_t, double>("UInt64 max into Flt64", {UINT64_MAX}, two64, two64),
      Case<int64_t, int16_t>("Int64 into Int16", {70000, 1}, int16_t(1), int16_t(4464)),
      Case<int64_t, uint16_t>("Int64 into UInt16", {70000, 1}, uint16_t(1), uint16_t(4464)),
      Case<uint64_t, int64_t>("UInt64 2^63 into Int64", {uint64_t{1} << 63, 5}, INT64_MIN, int64_t{5}),
      Case<int8_t, uint16_t>("Int8 sign-extended into UInt16", {-1, 3}, uint16_t(3), uint16_t(65535)),
      Case<double, uint32_t>("Flt64 -1.5 into UInt32", {-1.5, 2.0}, 2u, 4294967295u),
      Case<double, int64_t>("Flt64 inf into Int64", {std::numeric_limits<double>::infinity(), 1.0}, INT64_MIN,
                            int64_t{1}),
      Case<double, float>("Flt64 rounded into Flt32", {0.1, 1e300}, 0.1f, std::numeric_limits<float>::infinity()),
      Case<double, double>("NaN only", {nanD}, nanD, nanD),
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.check();
  }
}

TEST(MinMax, EmptyOrUnhandledLeavesTheOutputs)
{
  // Filled with 9, which matches none of the starting outputs, so a scan that ran by mistake would
  // show.
  std::vector<int32_t> values(300, 9);
  for (int32_t code : {0, 3, 7, 8, 9}) {
    double mn = -1.5, mx = 2.5;
    TypedPointer{values.data(), EElementType(code)}.GetMinMax(0, &mn, &mx);
    EXPECT_EQ(mn, -1.5);
    EXPECT_EQ(mx, 2.5);
  }
  for (int32_t code : {10, 13, 14, 15, -1}) {
    double mn = -1.5, mx = 2.5;
    TypedPointer{values.data(), EElementType(code)}.GetMinMax(values.size(), &mn, &mx);
    EXPECT_EQ(mn, -1.5);
    EXPECT_EQ(mx, 2.5);
    // Repeated with an integer result type, as the outputs must stay untouched there too.
    uint8_t bn = 1, bx = 2;
    TypedPointer{values.data(), EElementType(code)}.GetMinMax(values.size(), &bn, &bx);
    EXPECT_EQ(bn, 1);
    EXPECT_EQ(bx, 2);
  }
  // A null pointer with no elements is harmless.
  float fn = 1, fx = 2;
  TypedPointer{nullptr, EElementType::Flt32}.GetMinMax(0, &fn, &fx);
  EXPECT_EQ(fn, 1.0f);
}

// Brings in ForEachLevel from the base class for the packed tests.
class MinMaxPacked : public qor::test::AllSimdLevels
{
};

// Arrays inside byte buffers need not be aligned for their element type.
TEST_F(MinMaxPacked, MisalignedArrays)
{
  ForEachLevel([&] {
    for (size_t n : {5u, 1000u}) {
      std::vector<double> values(n);
      for (size_t i = 0; i < n; ++i)
        values[i] = double(i % 97) - 40.5;
      // One extra byte lets the doubles start at offset 1.
      std::vector<unsigned char> bytes(n * sizeof(double) + 1);
      std::memcpy(bytes.data() + 1, values.data(), n * sizeof(double));
      double mn = 0, mx = 0;
      TypedPointer{bytes.data() + 1, EElementType::Flt64}.GetMinMax(n, &mn, &mx);
      EXPECT_EQ(mn, -40.5);
      // The values climb from -40.5 in steps of 1 and restart after 97 elements, so the peak is 96
      // - 40.5 = 55.5. With 5 elements it is only 4 - 40.5 = -36.5. These halves are exact in
      // binary, so plain equality is enough.
      EXPECT_EQ(mx, n > 96 ? 55.5 : double(n - 1) - 40.5);
    }
  });
}

template <class R>
using TResultTag = std::type_identity<R>;

using TResultTypes = std::tuple<uint8_t, int16_t, uint16_t, int32_t, uint32_t, float, double, int64_t>;

// Every source and result type, lengths around the packed block sizes, edge
// values (NaN, zeros of both signs, extremes): the same bits as the
// element-by-element scan, at every level.
TEST_F(MinMaxPacked, MatchesTheElementScan)
{
  std::mt19937_64 rng(77);
  // Starts at 1 because the reference scan reads element 0.
  const size_t lengths[] = {1, 2, 255, 256, 257, 300, 1000, 4099};
  ForEachLevel([&] {
    qor::test::ForEachType<qor::test::TNumericTypes>([&](auto sTag) {
      using S = typename decltype(sTag)::type;
      qor::test::ForEachType<TResultTypes>([&](auto rTag) {
        using R = typename decltype(rTag)::type;
        SCOPED_TRACE(qor::test::TypeName<S>() + " -> " + qor::test::TypeName<R>());
        for (size_t n : lengths) {
          for (int round = 0; round < 3; ++round) {
            std::vector<S> values = qor::test::EdgeValues<S>(n, rng);
            // A leading NaN settles a floating-point result at once, so one round guarantees a
            // different start; the other two rounds take the values as they come.
            if (round == 1 && std::is_floating_point_v<S>) {
              // No NaN first: the packed scan runs to the end.
              while (values[0] != values[0])
                values[0] = S(1);
            }
            R mn, mx, refMin, refMax;
            ReferenceMinMax(values, refMin, refMax);
            // Calls the typed free function directly, where the other tests go through
            // TypedPointer.
            qor::GetMinMax(values.data(), values.size(), &mn, &mx);
            ASSERT_TRUE(SameBits(mn, refMin)) << "length " << n << " min " << +mn << " expected " << +refMin;
            ASSERT_TRUE(SameBits(mx, refMax)) << "length " << n << " max " << +mx << " expected " << +refMax;
          }
        }
      });
    });
  });
}

// Zeros of both signs in different lanes: the first one in the array wins,
// whatever lane it lies in; NaN as element 0 of a long array stays.
TEST_F(MinMaxPacked, FirstZeroAndNaNFirstInLongArrays)
{
  ForEachLevel([&] {
    for (size_t first : {0u, 1u, 5u, 37u, 300u}) {
      for (size_t second : {3u, 64u, 301u, 999u}) {
        if (second == first)
          continue;
        for (float firstZero : {0.0f, -0.0f}) {
          std::vector<float> values(1000, 5.0f);
          values[first] = firstZero;
          values[second] = -firstZero;
          // Despite its name, first may be the later index: with 300 and 64 the zero at 64 comes
          // earlier, so its sign, that of -firstZero, is expected.
          const float expected = first < second ? firstZero : -firstZero;
          double mn = 1, mx = 1;
          TypedPointer{values.data(), EElementType::Flt32}.GetMinMax(values.size(), &mn, &mx);
          EXPECT_TRUE(SameBits(mn, double(expected))) << first << " " << second;
          EXPECT_EQ(mx, 5.0);
          // The same for the maximum.
          for (float& v : values)
            v = v == 5.0f ? -5.0f : v;
          // Only the fives were negated, so the zeros keep their signs and places and are now the
          // largest values; the same expected zero applies.
          TypedPointer{values.data(), EElementType::Flt32}.GetMinMax(values.size(), &mn, &mx);
          EXPECT_TRUE(SameBits(mx, double(expected))) << first << " " << second;
          EXPECT_EQ(mn, -5.0);
        }
      }
    }
    std::vector<double> values(5000, 1.0);
    values[0] = std::numeric_limits<double>::quiet_NaN();
    // A distinct minimum far from the start: a scan that lost the leading NaN would report -7
    // instead.
    values[4000] = -7.0;
    double mn = 0, mx = 0;
    TypedPointer{values.data(), EElementType::Flt64}.GetMinMax(values.size(), &mn, &mx);
    EXPECT_TRUE(std::isnan(mn));
    EXPECT_TRUE(std::isnan(mx));
  });
}

} // namespace
