/*
 * Checks the conversion of arrays between element types, both through TypedPointer and through the
 * single-element ConvertElement. Table cases pin the value rules first: wrapping, truncation, NaN,
 * rounding and the range limits. Later tests cover bit-exact copies, element codes that are
 * refused, empty calls and overlapping ranges, where the result depends on elements being
 * processed in ascending order. The last test takes ConvertElement as the reference and compares
 * whole arrays with it at each SIMD level, so the value tables and the array paths are tied to one
 * rule.
 */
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
using qor::TypedPointer;
using qor::test::Raw;
using qor::test::SRaw;

// Wraps both addresses in TypedPointer, which takes a non-const pointer even for a source, hence
// the const_cast. The result is that of TryConvertFrom: true for a pair it handles, even with a
// count of 0, and false for an unhandled element code.
bool Convert(void* dst, EElementType dstType, const void* src, EElementType srcType, uint32_t count)
{
  return TypedPointer{dst, dstType}.TryConvertFrom(TypedPointer{const_cast<void*>(src), srcType}, count);
}

// One row of the table below. The type stored in expected also selects the destination type, so a
// row needs no separate field for it.
struct SConvertCase
{
  const char* name;
  SRaw source;
  SRaw expected;
};

// The source converted alone (a count of 1 takes the element path).
SRaw ConvertOne(const SRaw& source, EElementType dstType)
{
  SRaw out{dstType, {}};
  // Filled with a non-zero pattern because several rows expect 0: a call that wrote nothing would
  // otherwise pass them.
  out.bytes.fill(0xCD);
  SRaw in = source;
  EXPECT_TRUE(Convert(out.bytes.data(), dstType, in.bytes.data(), in.type, 1));
  return out;
}

// Integers keep their low bits: 300 is 0x12C, so one byte holds 0x2C, which is 44. Floating point
// is truncated toward zero first, so -2.9 becomes -2 and then 254 in UInt8. Types narrower than 32
// bits behave as if the value went through Int32, where NaN gives INT32_MIN, whose low bits are 0.
// UInt32 behaves as if through Int64: 2^32+1 gives 1, and 1e19 does not fit, so it gives the zero
// low half of INT64_MIN.
TEST(ElementConvert, ValuesAtAndBeyondTheDestinationRange)
{
  const float nanF = std::numeric_limits<float>::quiet_NaN();
  const double nanD = std::numeric_limits<double>::quiet_NaN();
  // Above 2^24 neighbouring Flt32 values are 2 apart, so odd integers fall halfway: 16777217 goes
  // down to 16777216 and 16777219 goes up to 16777220, each time to the even mantissa.
  const SConvertCase cases[] = {
      {"Int32 300 -> Int8", Raw<int32_t>(300), Raw<int8_t>(44)},
      {"Int32 300 -> UInt8", Raw<int32_t>(300), Raw<uint8_t>(44)},
      {"Int16 -1 -> UInt8", Raw<int16_t>(-1), Raw<uint8_t>(255)},
      {"Int32 32768 -> Int16", Raw<int32_t>(32768), Raw<int16_t>(-32768)},
      {"UInt16 65535 -> Int16", Raw<uint16_t>(65535), Raw<int16_t>(-1)},
      {"Int64 2^32+5 -> Int32", Raw<int64_t>((int64_t{1} << 32) + 5), Raw<int32_t>(5)},
      {"Int8 -1 -> UInt16", Raw<int8_t>(-1), Raw<uint16_t>(65535)},
      {"Int8 -1 -> UInt32", Raw<int8_t>(-1), Raw<uint32_t>(4294967295u)},
      {"UInt8 200 -> Int16", Raw<uint8_t>(200), Raw<int16_t>(200)},
      {"Int8 -1 -> UInt8 copies", Raw<int8_t>(-1), Raw<uint8_t>(255)},
      {"UInt32 max -> Int64 zero-extends", Raw<uint32_t>(UINT32_MAX), Raw<int64_t>(4294967295)},
      {"Int32 -1 -> Int64 sign-extends", Raw<int32_t>(-1), Raw<int64_t>(-1)},
      {"Flt32 2.9 -> Int16", Raw<float>(2.9f), Raw<int16_t>(2)},
      {"Flt32 -2.9 -> Int16", Raw<float>(-2.9f), Raw<int16_t>(-2)},
      {"Flt32 -2.9 -> UInt8", Raw<float>(-2.9f), Raw<uint8_t>(254)},
      {"Flt32 255.9 -> UInt8", Raw<float>(255.9f), Raw<uint8_t>(255)},
      {"Flt32 256 -> UInt8", Raw<float>(256.0f), Raw<uint8_t>(0)},
      {"Flt32 NaN -> Int8", Raw<float>(nanF), Raw<int8_t>(0)},
      {"Flt32 NaN -> UInt8", Raw<float>(nanF), Raw<uint8_t>(0)},
      {"Flt32 NaN -> Int16", Raw<float>(nanF), Raw<int16_t>(0)},
      {"Flt32 NaN -> UInt16", Raw<float>(nanF), Raw<uint16_t>(0)},
      {"Flt32 NaN -> Int32", Raw<float>(nanF), Raw<int32_t>(INT32_MIN)},
      {"Flt32 3e9 -> Int32", Raw<float>(3.0e9f), Raw<int32_t>(INT32_MIN)},
      {"Flt32 -inf -> Int32", Raw<float>(-std::numeric_limits<float>::infinity()), Raw<int32_t>(INT32_MIN)},
      {"Flt64 -2147483648.9 -> Int32 fits", Raw<double>(-2147483648.9), Raw<int32_t>(INT32_MIN)},
      {"Flt64 2147483647.9 -> Int32 fits", Raw<double>(2147483647.9), Raw<int32_t>(INT32_MAX)},
      {"Flt64 3e9 -> UInt32", Raw<double>(3.0e9), Raw<uint32_t>(3000000000u)},
      {"Flt64 -1 -> UInt32", Raw<double>(-1.0), Raw<uint32_t>(4294967295u)},
      {"Flt64 2^32+1 -> UInt32", Raw<double>(4294967297.0), Raw<uint32_t>(1)},
      {"Flt64 1e19 -> UInt32", Raw<double>(1.0e19), Raw<uint32_t>(0)},
      {"Flt64 -1e19 -> UInt32", Raw<double>(-1.0e19), Raw<uint32_t>(0)},
      {"Flt64 NaN -> UInt32", Raw<double>(nanD), Raw<uint32_t>(0)},
      {"Flt64 1e19 -> Int64", Raw<double>(1.0e19), Raw<int64_t>(INT64_MIN)},
      {"Flt64 NaN -> Int64", Raw<double>(nanD), Raw<int64_t>(INT64_MIN)},
      {"Flt32 -2^63 -> Int64 fits", Raw<float>(-9223372036854775808.0f), Raw<int64_t>(INT64_MIN)},
      {"UInt32 max -> Flt32", Raw<uint32_t>(UINT32_MAX), Raw<float>(4294967296.0f)},
      {"UInt32 max -> Flt64", Raw<uint32_t>(UINT32_MAX), Raw<double>(4294967295.0)},
      {"Int32 2^24+1 -> Flt32 ties to even", Raw<int32_t>((1 << 24) + 1), Raw<float>(16777216.0f)},
      {"Int32 2^24+3 -> Flt32 ties to even", Raw<int32_t>((1 << 24) + 3), Raw<float>(16777220.0f)},
      {"Int64 2^53+1 -> Flt64 ties to even", Raw<int64_t>((int64_t{1} << 53) + 1), Raw<double>(9007199254740992.0)},
      {"Int64 min -> Flt32", Raw<int64_t>(INT64_MIN), Raw<float>(-9223372036854775808.0f)},
      {"Flt64 1e39 -> Flt32", Raw<double>(1.0e39), Raw<float>(std::numeric_limits<float>::infinity())},
      {"Flt64 -1e39 -> Flt32", Raw<double>(-1.0e39), Raw<float>(-std::numeric_limits<float>::infinity())},
      {"Flt64 0.1 -> Flt32 nearest", Raw<double>(0.1), Raw<float>(0.1f)},
      {"Flt32 0.1 -> Flt64 exact", Raw<float>(0.1f), Raw<double>(double(0.1f))},
      {"Flt64 -0 -> Flt32 keeps the sign", Raw<double>(-0.0), Raw<float>(-0.0f)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ConvertOne(c.source, c.expected.type), c.expected) << c.name;
}

// UInt64 has no array kernels, but the element rule serves the kernels that
// store floating-point results into every type: from 2^63 up to below 2^64
// the value arrives exactly, and whatever no 64-bit integer holds gives 2^63.
TEST(ElementConvert, FloatingPointToUInt64KeepsTheUpperHalfExact)
{
  // 2^63 has the same bits as INT64_MIN. It is therefore the expected result both for input that
  // fits no 64-bit integer and for -2^63, which does fit and wraps to it.
  constexpr uint64_t kTwo63 = uint64_t{1} << 63;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Negative values that fit Int64 are truncated and then wrap: -1.7 becomes -1, which is
  // UINT64_MAX.
  const struct
  {
    double value;
    uint64_t expected;
  } cases[] = {
      {0.0, 0},
      {2.9, 2},
      {-1.7, UINT64_MAX},
      {-32769.0, uint64_t{0} - 32769},
      {9223372036854775808.0, kTwo63},
      {1.5 * 9223372036854775808.0, kTwo63 + (kTwo63 >> 1)},
      {18446744073709549568.0, 18446744073709549568u}, // the largest double below 2^64
      {18446744073709551616.0, kTwo63},
      {1.0e20, kTwo63},
      {-9223372036854775808.0, kTwo63},
      {-1.0e19, kTwo63},
      {nan, kTwo63},
      {std::numeric_limits<double>::infinity(), kTwo63},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qor::ConvertElement<uint64_t>(c.value), c.expected) << c.value;
    // The row is repeated for Flt32 only if the value survives the round trip. The largest double
    // below 2^64, for example, rounds up to 2^64 as a float and would then have another expected
    // result. NaN compares unequal to itself, so it needs its own condition.
    const float f = static_cast<float>(c.value);
    if (static_cast<double>(f) == c.value || std::isnan(c.value)) {
      EXPECT_EQ(qor::ConvertElement<uint64_t>(f), c.expected) << "float " << c.value;
    }
  }
  // The largest float below 2^64 arrives exactly too.
  const float below = std::nextafter(18446744073709551616.0f, 0.0f);
  // Widening a float to double is exact, and the value lies below 2^64, so the plain cast on the
  // right is well defined and can serve as the reference.
  EXPECT_EQ(qor::ConvertElement<uint64_t>(below), static_cast<uint64_t>(static_cast<double>(below)));
}

// The bits are compared as integers, since NaN equals nothing, itself included. A copy done
// through floating-point arithmetic could quiet a signalling NaN, turning 0x7F800001 into
// 0x7FC00001.
TEST(ElementConvert, SameTypeCopiesKeepNaNPayloads)
{
  const uint32_t payloads[] = {0x7FC12345u, 0xFFC00001u, 0x7F800001u /* signalling */};
  for (uint32_t bits : payloads) {
    float in;
    std::memcpy(&in, &bits, 4);
    // One element and a block long enough for the block copy.
    std::vector<float> src(9, in), dst(9, 0.0f);
    for (uint32_t count : {1u, 9u}) {
      ASSERT_TRUE(Convert(dst.data(), EElementType::Flt32, src.data(), EElementType::Flt32, count));
      uint32_t out;
      // The last converted element is checked, so the count of 9 looks at the end of the block and
      // not at its start.
      std::memcpy(&out, &dst[count - 1], 4);
      EXPECT_EQ(out, bits);
    }
  }
  const uint64_t bits = 0x7FF0000000000001u; // signalling Flt64
  double in;
  std::memcpy(&in, &bits, 8);
  double out = 0;
  ASSERT_TRUE(Convert(&out, EElementType::Flt64, &in, EElementType::Flt64, 1));
  EXPECT_EQ(std::memcmp(&out, &bits, 8), 0);
}

// An unhandled code must be refused on either side of the call. ConvertFrom gives no result to
// test here, so the unchanged buffers are the only evidence for it.
TEST(ElementConvert, UnhandledCodesLeaveTheDestinationAlone)
{
  const int32_t unhandled[] = {7, 10, 11, 12, 13, 14, 15, -1, INT32_MIN};
  for (int32_t code : unhandled) {
    SCOPED_TRACE(code);
    // Different fill values make a stray copy in either direction visible.
    std::vector<unsigned char> a(64, 0x11), b(64, 0x22);
    const TypedPointer odd{a.data(), EElementType(code)};
    const TypedPointer good{b.data(), EElementType::Int16};
    EXPECT_FALSE(odd.TryConvertFrom(good, 8));
    EXPECT_FALSE(good.TryConvertFrom(odd, 8));
    odd.ConvertFrom(good, 8);
    good.ConvertFrom(odd, 8);
    EXPECT_EQ(a, std::vector<unsigned char>(64, 0x11));
    EXPECT_EQ(b, std::vector<unsigned char>(64, 0x22));
  }
}

// Null addresses prove that nothing is read or written. One call has a converting pair and the
// other a same-type pair, and both count as success.
TEST(ElementConvert, CountZeroTouchesNothing)
{
  const TypedPointer dst{nullptr, EElementType::Flt32};
  EXPECT_TRUE(dst.TryConvertFrom(TypedPointer{nullptr, EElementType::UInt16}, 0));
  EXPECT_TRUE(dst.TryConvertFrom(TypedPointer{nullptr, EElementType::Flt32}, 0));
}

// In-place and overlapping calls follow the ascending element order.
TEST(ElementConvert, OverlapFollowsTheForwardOrder)
{
  {
    // Narrowing in place: the low bytes of every element.
    std::vector<int16_t> a = {0x0101, 0x0202, 0x7F03, -4, 0x0105, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 300};
    const std::vector<int16_t> original = a;
    // Element i is read from bytes 2i and 2i+1 and written to byte i, so a forward pass overwrites
    // only source bytes it has already read.
    TypedPointer{a.data(), EElementType::Int8}.ConvertFrom(TypedPointer{a.data(), EElementType::Int16},
                                                           uint32_t(a.size()));
    const auto* bytes = reinterpret_cast<const int8_t*>(a.data());
    for (size_t i = 0; i < original.size(); ++i)
      EXPECT_EQ(bytes[i], int8_t(original[i])) << i;
  }
  {
    // Widening in place overwrites source elements before they are read.
    std::vector<int16_t> a(4, 0);
    const int8_t src[4] = {1, 2, 3, 4};
    std::memcpy(a.data(), src, 4);
    // Element 0 reads 1 and stores the bytes 1, 0 over source bytes 0 and 1. Element 1 then reads
    // that 0 instead of 2 and stores two more zero bytes, and so on, which gives 1, 0, 0, 0 on a
    // little-endian machine.
    TypedPointer{a.data(), EElementType::Int16}.ConvertFrom(TypedPointer{a.data(), EElementType::Int8}, 4);
    EXPECT_EQ(a, (std::vector<int16_t>{1, 0, 0, 0}));
  }
  {
    // Same type, same address: unchanged, NaN bits included.
    std::vector<float> a(40, std::numeric_limits<float>::quiet_NaN());
    a[3] = -0.0f;
    const std::vector<float> before = a;
    TypedPointer{a.data(), EElementType::Flt32}.ConvertFrom(TypedPointer{a.data(), EElementType::Flt32}, 40);
    // memcmp over 40 floats of 4 bytes, because == would fail on the NaNs and would miss a lost
    // sign on the zero.
    EXPECT_EQ(std::memcmp(a.data(), before.data(), 160), 0);
  }
  {
    // Same size in place: every element converted.
    std::vector<int32_t> a(100);
    for (size_t i = 0; i < a.size(); ++i)
      a[i] = int32_t(i * 1000003) - 50000000;
    const std::vector<int32_t> before = a;
    TypedPointer{a.data(), EElementType::Flt32}.ConvertFrom(TypedPointer{a.data(), EElementType::Int32}, 100);
    for (size_t i = 0; i < a.size(); ++i) {
      float f;
      // The vector now holds float bits in int32_t storage, and memcpy reads them without breaking
      // the aliasing rules.
      std::memcpy(&f, &a[i], 4);
      EXPECT_EQ(f, float(before[i])) << i;
    }
  }
  {
    // A destination one element into the source repeats the first element
    // (no block copy on overlapping ranges).
    std::vector<int32_t> a(40);
    for (size_t i = 0; i < a.size(); ++i)
      a[i] = int32_t(i) + 1;
    // Each write lands on the next element to be read, so the leading 1 travels to the end. A copy
    // that behaved like memmove would give 1, 1, 2, 3 instead.
    TypedPointer{a.data() + 1, EElementType::UInt32}.ConvertFrom(TypedPointer{a.data(), EElementType::Int32}, 39);
    EXPECT_EQ(a, std::vector<int32_t>(40, 1));
  }
  {
    // The same for a converting pair: no packed path on overlapping ranges.
    std::vector<double> a(40);
    for (size_t i = 0; i < a.size(); ++i)
      a[i] = double(i) + 0.5;
    // Flt32 destination starting at the second half of element 0.
    auto* bytes = reinterpret_cast<unsigned char*>(a.data());
    // Output i starts at byte 8 + 4i and source i at byte 8i. Output 0 thus changes half of source
    // 1 before it is read, while sources from 2 on are still intact when their turn comes. Reading
    // several elements ahead would give a different output 1.
    TypedPointer{bytes + 8, EElementType::Flt32}.ConvertFrom(TypedPointer{a.data(), EElementType::Flt64}, 20);
    // Reference: the same forward loop on a copy.
    std::vector<double> ref(40);
    for (size_t i = 0; i < ref.size(); ++i)
      ref[i] = double(i) + 0.5;
    auto* rb = reinterpret_cast<unsigned char*>(ref.data());
    for (size_t i = 0; i < 20; ++i) {
      double s;
      std::memcpy(&s, rb + 8 * i, 8);
      const float f = float(s);
      std::memcpy(rb + 8 + 4 * i, &f, 4);
    }
    EXPECT_EQ(std::memcmp(a.data(), ref.data(), 320), 0);
  }
}

// Gives the test below ForEachLevel from the base class, under a suite name of its own.
class ElementConvertPacked : public qor::test::AllSimdLevels
{
};

// Every pair on disjoint, possibly misaligned arrays of edge values gives
// the element-by-element result bit for bit, at every packed level and for
// every length around the block sizes.
TEST_F(ElementConvertPacked, MatchesTheElementLoop)
{
  // A fixed seed makes the engine's sequence the same on each run.
  std::mt19937_64 rng(20240517);
  std::vector<size_t> lengths;
  for (size_t n = 1; n <= 70; ++n)
    lengths.push_back(n);
  lengths.push_back(1031);
  ForEachLevel([&] {
    qor::test::ForEachType<qor::test::TConvertTypes>([&](auto dTag) {
      using D = typename decltype(dTag)::type;
      qor::test::ForEachType<qor::test::TConvertTypes>([&](auto sTag) {
        using S = typename decltype(sTag)::type;
        SCOPED_TRACE(qor::test::TypeName<S>() + " -> " + qor::test::TypeName<D>());
        for (size_t n : lengths) {
          const std::vector<S> values = qor::test::EdgeValues<S>(n, rng);
          // The shift is 0, 1 or 2 bytes: length 70 gives 1 and length 1031 gives 2.
          const size_t shift = n % 3; // misaligned arrays too
          const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
          // Three spare bytes exceed the largest shift, so at least one 0xEE byte follows the
          // output. Comparing the whole buffers then also catches writes before or after the n
          // elements.
          std::vector<unsigned char> src(shift, 0), dst(n * sizeof(D) + 3, 0xEE), expected(n * sizeof(D) + 3, 0xEE);
          src.insert(src.end(), bytes, bytes + n * sizeof(S));
          for (size_t i = 0; i < n; ++i) {
            const D d = qor::ConvertElement<D>(values[i]);
            std::memcpy(expected.data() + shift + i * sizeof(D), &d, sizeof(D));
          }
          ASSERT_TRUE(Convert(dst.data() + shift, qor::kElementTypeOf<D>, src.data() + shift, qor::kElementTypeOf<S>,
                              uint32_t(n)));
          // A failed ASSERT returns from the innermost lambda only: it drops the remaining lengths
          // of this type pair and does not by itself stop the other pairs.
          ASSERT_EQ(dst, expected) << "length " << n;
        }
      });
    });
  });
}

} // namespace
