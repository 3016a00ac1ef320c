/*
 * Tests temperature conversion between typed arrays: names and parsing of the scales, single
 * values with known results, in-place calls, refused arguments and a sweep over type pairs. A
 * source element is widened to double, put through the formula for its two scales, brought back to
 * the source type and then converted to the destination type; ReferenceResult spells out the one
 * exception. The case table pins down the rounding and wrapping that follow from this path. The
 * last test compares whole arrays with a scalar reference, bit for bit, at the packed instruction
 * levels the machine offers.
 */
#include "core/pixels/TempConvert.h"

#include "core/pixels/ElementConvert.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

using qor::EElementType;
using qor::ETempType;
using qor::TypedPointer;
using qor::test::Raw;
using qor::test::SRaw;

// Short names to keep the case tables readable. Their codes are 0 to 3 in this order, which
// TemperatureFormula relies on when it combines two of them into one switch value.
constexpr ETempType C = ETempType::Celsius;
constexpr ETempType F = ETempType::Fahrenheit;
constexpr ETempType K = ETempType::Kelvin;
constexpr ETempType R = ETempType::Rankine;

TEST(TempType, NamesAndParsing)
{
  EXPECT_STREQ(qor::GetTempTypeName(C), "Celsius");
  EXPECT_STREQ(qor::GetTempTypeName(F), "Fahrenheit");
  EXPECT_STREQ(qor::GetTempTypeName(K), "Kelvin");
  EXPECT_STREQ(qor::GetTempTypeName(R), "Rankine");
  // 4 is the first code past the scales, and INT32_MIN the far end. They must give a text rather
  // than index a table out of range.
  for (int32_t code : {4, 5, -1, INT32_MIN})
    EXPECT_STREQ(qor::GetTempTypeName(ETempType(code)), "Error") << code;

  // The whole text must match, ignoring ASCII case, so a plural, an abbreviation or a blank at
  // either end fails. "Error", the text GetTempTypeName gives for a bad code, names no scale
  // either.
  const struct
  {
    const char* text;
    ETempType expected;
  } parses[] = {
      {"Celsius", C},
      {"fahrenheit", F},
      {"kelvin", K},
      {"KELVIN", K},
      {"RaNkInE", R},
      {"Kelvins", ETempType::Error},
      {"", ETempType::Error},
      {" Kelvin", ETempType::Error},
      {"Kelvin ", ETempType::Error},
      {"Error", ETempType::Error},
      {"K", ETempType::Error},
      {"Kelv\xC4\xB1n", ETempType::Error}, // no folding beyond ASCII
  };
  for (const auto& p : parses)
    EXPECT_EQ(qor::ParseTempType(p.text), p.expected) << p.text;
  EXPECT_EQ(qor::ParseTempType(nullptr), ETempType::Error);
}

// The two SRaw values carry their element types with them, so a row also fixes the source and
// destination types of the call. They compare by bytes, which tells -0.0 from 0.0.
struct STempCase
{
  const char* name;
  SRaw source;
  ETempType from;
  ETempType to;
  SRaw expected;
};

// TypedPointer holds a plain void* for either role, so the source has to lose its const here. The
// result is false for a refused call and true for a count of 0.
bool ConvertTemp(void* dst, EElementType dstType, const void* src, EElementType srcType, uint32_t count, ETempType from,
                 ETempType to)
{
  return TypedPointer{dst, dstType}.TryConvertTempType(TypedPointer{const_cast<void*>(src), srcType}, count, from, to);
}

SRaw ConvertOne(const SRaw& source, EElementType dstType, ETempType from, ETempType to)
{
  SRaw out{dstType, {}};
  // A marker, so that an element left unwritten does not pass for a zero; the rows that expect 0
  // depend on it.
  out.bytes.fill(0xCD);
  SRaw in = source;
  EXPECT_TRUE(ConvertTemp(out.bytes.data(), dstType, in.bytes.data(), in.type, 1, from, to));
  return out;
}

TEST(TempConvert, ResultsPassThroughTheSourceType)
{
  // As a float this is slightly below 98.6, and the formula gives about 36.999999. The 8-bit and
  // 16-bit destinations cut that to 36, while the others receive it after rounding to float, as
  // 37.
  const float f986 = 98.6f;
  // Integer sources show the detour through their own type. 100 C is 212 F, which as Int8 is 212 -
  // 256 = -44, and the wider signed and floating types receive that; UInt16 gets 65536 - 44 =
  // 65492. 26 C is 78.8 F but reaches a double as 78 from Int16. 0 K in UInt16 is -273.15 C, cut
  // to -273 and wrapped to 65263.
  const STempCase cases[] = {
      {"Int16 100 C->F", Raw<int16_t>(100), C, F, Raw<int16_t>(212)},
      {"Int16 100 C->K truncates", Raw<int16_t>(100), C, K, Raw<int16_t>(373)},
      {"Int16 -40 C->F", Raw<int16_t>(-40), C, F, Raw<int16_t>(-40)},
      {"Int16 26 C->F into Flt64 is whole", Raw<int16_t>(26), C, F, Raw<double>(78.0)},
      {"Flt64 26 C->F", Raw<double>(26.0), C, F, Raw<double>(26.0 * 1.8 + 32.0)},
      {"Flt64 373.15 K->F into Int32", Raw<double>(373.15), K, F, Raw<int32_t>(211)},
      {"Int8 100 C->F into Int8", Raw<int8_t>(100), C, F, Raw<int8_t>(-44)},
      {"Int8 100 C->F into Int16", Raw<int8_t>(100), C, F, Raw<int16_t>(-44)},
      {"Int8 100 C->F into Int32", Raw<int8_t>(100), C, F, Raw<int32_t>(-44)},
      {"Int8 100 C->F into Int64", Raw<int8_t>(100), C, F, Raw<int64_t>(-44)},
      {"Int8 100 C->F into Flt32", Raw<int8_t>(100), C, F, Raw<float>(-44.0f)},
      {"Int8 100 C->F into Flt64", Raw<int8_t>(100), C, F, Raw<double>(-44.0)},
      {"Int8 100 C->F into UInt8", Raw<int8_t>(100), C, F, Raw<uint8_t>(212)},
      {"Int8 100 C->F into UInt16", Raw<int8_t>(100), C, F, Raw<uint16_t>(65492)},
      {"Int8 100 C->F into UInt32", Raw<int8_t>(100), C, F, Raw<uint32_t>(4294967252u)},
      {"UInt8 200 C->F into Int16", Raw<uint8_t>(200), C, F, Raw<int16_t>(136)},
      {"Int8 -100 C->K into Int16", Raw<int8_t>(-100), C, K, Raw<int16_t>(-83)},
      {"UInt16 0 K->C into Int32", Raw<uint16_t>(0), K, C, Raw<int32_t>(65263)},
      {"UInt32 0 K->C into Int64", Raw<uint32_t>(0), K, C, Raw<int64_t>(4294967023)},
      {"Flt32 98.6 F->C into Int8", Raw<float>(f986), F, C, Raw<int8_t>(36)},
      {"Flt32 98.6 F->C into UInt8", Raw<float>(f986), F, C, Raw<uint8_t>(36)},
      {"Flt32 98.6 F->C into Int16", Raw<float>(f986), F, C, Raw<int16_t>(36)},
      {"Flt32 98.6 F->C into UInt16", Raw<float>(f986), F, C, Raw<uint16_t>(36)},
      {"Flt32 98.6 F->C into Int32", Raw<float>(f986), F, C, Raw<int32_t>(37)},
      {"Flt32 98.6 F->C into UInt32", Raw<float>(f986), F, C, Raw<uint32_t>(37)},
      {"Flt32 98.6 F->C into Int64", Raw<float>(f986), F, C, Raw<int64_t>(37)},
      {"Flt32 98.6 F->C into Flt32", Raw<float>(f986), F, C, Raw<float>(37.0f)},
      {"Flt32 98.6 F->C into Flt64", Raw<float>(f986), F, C, Raw<double>(37.0)},
      {"Flt32 37 C->F into Flt64 is single", Raw<float>(37.0f), C, F, Raw<double>(98.59999847412109375)},
      {"Int32 2e9 C->F beyond int32 into Int32", Raw<int32_t>(2000000000), C, F, Raw<int32_t>(INT32_MIN)},
      {"Int32 2e9 C->F beyond int32 into Int64", Raw<int32_t>(2000000000), C, F, Raw<int64_t>(INT32_MIN)},
      {"Int32 2e9 C->F beyond int32 into Int8", Raw<int32_t>(2000000000), C, F, Raw<int8_t>(0)},
      {"Int32 2e9 C->F beyond int32 into UInt32", Raw<int32_t>(2000000000), C, F, Raw<uint32_t>(2147483648u)},
      {"Int64 6e18 K->R beyond int64 into Int32", Raw<int64_t>(6000000000000000000), K, R, Raw<int32_t>(0)},
      {"Int64 6e18 K->R beyond int64 into Int64", Raw<int64_t>(6000000000000000000), K, R, Raw<int64_t>(INT64_MIN)},
      {"Flt64 NaN F->K into UInt16", Raw<double>(std::nan("")), F, K, Raw<uint16_t>(0)},
      {"Rankine 0 -> Celsius", Raw<double>(0.0), R, C, Raw<double>(0.0 / 1.8 - 273.15)},
      {"Rankine 671.67 -> Fahrenheit", Raw<double>(671.67), R, F, Raw<double>(671.67 - 459.67)},
      {"Rankine 491.67 -> Kelvin", Raw<double>(491.67), R, K, Raw<double>(491.67 / 1.8)},
      {"Fahrenheit 212 -> Kelvin", Raw<double>(212.0), F, K, Raw<double>((212.0 + 459.67) / 1.8)},
      {"Fahrenheit 32 -> Rankine", Raw<double>(32.0), F, R, Raw<double>(32.0 + 459.67)},
      {"Celsius 100 -> Rankine", Raw<double>(100.0), C, R, Raw<double>((100.0 + 273.15) * 1.8)},
      {"Kelvin 300 -> Rankine", Raw<double>(300.0), K, R, Raw<double>(300.0 * 1.8)},
      {"Kelvin 0 -> Fahrenheit", Raw<double>(0.0), K, F, Raw<double>(0.0 * 1.8 - 459.67)},
      {"Same scale Int16 300 into Int8", Raw<int16_t>(300), K, K, Raw<int8_t>(44)},
      {"Same scale Int16 -1 into UInt32", Raw<int16_t>(-1), C, C, Raw<uint32_t>(4294967295u)},
      {"Same scale Flt64 -3.7 into Int16", Raw<double>(-3.7), F, F, Raw<int16_t>(-3)},
      {"No scale on both sides is the plain conversion", Raw<double>(-3.7), ETempType::Error, ETempType::Error,
       Raw<int16_t>(-3)},
  };
  // The expected value selects the destination type. Rows beyond the source's range go by way of
  // its lowest value: 2e9 C is 3.6e9 F, which becomes INT32_MIN, and the low byte of that is the 0
  // expected in Int8.
  for (const auto& c : cases)
    EXPECT_EQ(ConvertOne(c.source, c.expected.type, c.from, c.to), c.expected) << c.name;
}

// The order of operations is part of the result: C->F by x * 1.8 + 32 differs
// from x * 9 / 5 + 32 for some inputs.
TEST(TempConvert, OrderOfOperationsAsWritten)
{
  const double x = 26.0;
  double out = 0;
  ASSERT_TRUE(ConvertTemp(&out, EElementType::Flt64, &x, EElementType::Flt64, 1, C, F));
  EXPECT_EQ(out, 78.80000000000001);
  // The comparisons are exact, so a formula that is equal on paper but rounds differently fails
  // here.
  EXPECT_NE(out, x * 9.0 / 5.0 + 32.0);
}

TEST(TempConvert, SameAddressSameScaleWritesNothing)
{
  std::vector<int16_t> a = {300, -1, 7, 8, 9, 10, 11, 12, 13, 14};
  const std::vector<int16_t> before = a;
  // With equal scales and one address there is no work to do, even though the types differ: 300 is
  // not narrowed to the Int8 44 that the case table expects for separate addresses. The call still
  // reports success.
  EXPECT_TRUE(ConvertTemp(a.data(), EElementType::Int8, a.data(), EElementType::Int16, uint32_t(a.size()), K, K));
  EXPECT_EQ(a, before);
}

TEST(TempConvert, InPlaceWithDifferentScales)
{
  // 3 floats do not fill a 128-bit register and 40 fill several, so short and long runs are both
  // tried with source and destination overlapping.
  for (uint32_t n : {3u, 40u}) {
    std::vector<float> a(n);
    for (uint32_t i = 0; i < n; ++i)
      a[i] = 250.0f + float(i) * 1.25f;
    const std::vector<float> before = a;
    const TypedPointer p{a.data(), EElementType::Flt32};
    // One pointer serves as source and destination. Different scales mean the shared address is no
    // reason to skip the work.
    p.ConvertTempType(p, n, K, C);
    for (uint32_t i = 0; i < n; ++i)
      EXPECT_EQ(a[i], float(double(before[i]) - 273.15)) << i;
  }
}

TEST(TempConvert, UnhandledScalesAndTypesWriteNothing)
{
  // The columns are raw codes, so that values outside the enumerations can be passed. Type 7 is
  // UInt64, which TConvertTypes leaves out as well. An unhandled type is refused even with equal
  // scales, as in {9, 10, 0, 0}, and so is one unknown scale beside a valid one.
  const struct
  {
    int32_t dstType, srcType, from, to;
  } refused[] = {
      {9, 9, 0, 4},  {9, 9, 7, 2},  {9, 9, 4, 1},  {9, 9, -1, 0}, {7, 9, 0, 1},  {9, 7, 0, 1},
      {10, 9, 0, 1}, {9, 10, 0, 0}, {14, 9, 0, 1}, {9, -1, 0, 1}, {9, 15, 3, 3},
  };
  for (const auto& r : refused) {
    // 16 elements of up to 8 bytes take 128 bytes, so a mistaken write would stay inside the
    // vector and show up as a changed marker.
    std::vector<unsigned char> dst(256, 0x5A), src(256, 0x11);
    const TypedPointer d{dst.data(), EElementType(r.dstType)};
    const TypedPointer s{src.data(), EElementType(r.srcType)};
    EXPECT_FALSE(d.TryConvertTempType(s, 16, ETempType(r.from), ETempType(r.to)))
        << r.dstType << " " << r.srcType << " " << r.from << " " << r.to;
    // The form without a result gives the caller no sign of the refusal, but must leave the
    // destination alone as well.
    d.ConvertTempType(s, 16, ETempType(r.from), ETempType(r.to));
    EXPECT_EQ(dst, std::vector<unsigned char>(256, 0x5A));
  }
  // A count of 0 touches nothing.
  EXPECT_TRUE(ConvertTemp(nullptr, EElementType::Flt32, nullptr, EElementType::Int8, 0, C, F));
}

// Turns the formula's result into the expected element. The usual path converts to S first, so
// that the range and rounding of the source type apply. A float source with an 8-bit or 16-bit
// integer destination skips the rounding to float: the double is truncated to 32 bits and the low
// bits are kept, which is why 98.6 F gives 36 there and not 37.
template <class D, class S>
D ReferenceResult(double r)
{
  if constexpr (std::is_same_v<S, float> && std::is_integral_v<D> && sizeof(D) < 4)
    return D(qor::TruncI32(r));
  else
    return qor::ConvertElement<D>(qor::ConvertElement<S>(r));
}

// Takes its level loop from the base fixture, whose TearDown restores the level limit and the
// gather choice even if the test body ends early.
class TempConvertAllPairs : public qor::test::AllSimdLevels
{
};

// All 81 pairs, all 12 formulas, edge values, at every packed level: the same
// bits as the formula applied element by element.
TEST_F(TempConvertAllPairs, MatchFormulaElementByElement)
{
  // The fixed seed makes a failure repeatable. The generator runs on from level to level, so later
  // levels see other lengths and values than the first.
  std::mt19937_64 rng(1234);
  const ETempType scales[] = {C, F, K, R};
  ForEachLevel([&] {
    qor::test::ForEachType<qor::test::TConvertTypes>([&](auto dTag) {
      using D = typename decltype(dTag)::type;
      qor::test::ForEachType<qor::test::TConvertTypes>([&](auto sTag) {
        using S = typename decltype(sTag)::type;
        for (ETempType from : scales) {
          for (ETempType to : scales) {
            if (from == to)
              continue;
            SCOPED_TRACE(qor::test::TypeName<S>() + " -> " + qor::test::TypeName<D>() + " " +
                         qor::GetTempTypeName(from) + " -> " + qor::GetTempTypeName(to));
            // 1 to 80 elements, which brings in arrays shorter than a register as well as
            // leftovers after the last full one.
            const size_t n = 1 + rng() % 80;
            const std::vector<S> src = qor::test::EdgeValues<S>(n, rng);
            std::vector<D> dst(n), expected(n);
            for (size_t i = 0; i < n; ++i)
              expected[i] =
                  ReferenceResult<D, S>(qor::test::TemperatureFormula(from, to, qor::ConvertElement<double>(src[i])));
            ASSERT_TRUE(ConvertTemp(dst.data(), qor::kElementTypeOf<D>, src.data(), qor::kElementTypeOf<S>, uint32_t(n),
                                    from, to));
            // Comparing bytes lets equal NaNs match and tells the two zeros apart, which == would
            // not. A failed ASSERT leaves just the innermost lambda, so the remaining type pairs
            // still run.
            ASSERT_EQ(std::memcmp(dst.data(), expected.data(), n * sizeof(D)), 0) << "length " << n;
          }
        }
      });
    });
  });
}

} // namespace
