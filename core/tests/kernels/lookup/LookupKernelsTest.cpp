/*
 * Tests the table lookups that turn a source pixel into an index, read a value and a flag at that
 * index and store the value in the destination type. The rounding step and the store step are
 * first pinned to literal numbers, for the kernels and for the scalar model alike, so that the
 * model can then stand as the expected result in the broader comparisons. Four families are
 * covered: whole frame or gathered through a pixel list, each with one table pair or with a pair
 * chosen by the pixel's range byte. The later tests repeat their body at each SIMD level and
 * compare whole buffers, including the filler behind the outputs. Random tables and rigs hold raw
 * pointers into their own vectors, so they must outlive the calls built from them.
 */
#include "core/kernels/lookup/LookupKernels.h"

#include "core/tests/kernels/lookup/LookupReference.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace qor::reduce {
namespace {

using test::RefLookup;
using test::RunMember;
using test::SRefCall;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Each row is checked on the kernel's function and on the model's, which ties both to the same
// literals. NaN gives 0 even when the low bound is higher, so entry 0 of a table must be readable
// whatever the bounds are.
TEST(ClampRoundToIndex, HoldsRoundsHalvesAwayAndSendsNaNToZero)
{
  struct SCase
  {
    float v;
    uint16_t lo;
    uint16_t hi;
    uint16_t index;
  };
  // With the bounds inverted the order of the tests shows: 250 in 300..200 is below the low bound
  // and gives 300, while 350 passes that test, exceeds 200 and gives 200.
  const SCase cases[] = {
      {0.5f, 0, 65535, 1},
      {1.5f, 0, 65535, 2},
      {2.5f, 0, 65535, 3},
      {0.49999997f, 0, 65535, 0}, // adding one half in Flt32 would give 1
      {std::nextafter(1.5f, 0.0f), 0, 65535, 1},
      {16382.5f, 0, 16383, 16383},
      {16383.25f, 0, 16383, 16383},
      {16384.0f, 0, 16383, 16383},
      {99.5f, 100, 200, 100},
      {99.9f, 100, 200, 100},
      {100.0f, 100, 200, 100},
      {kNaN, 100, 200, 0},
      {-kNaN, 0, 65535, 0},
      {kInf, 0, 16383, 16383},
      {-kInf, 5, 16383, 5},
      {-0.4f, 0, 65535, 0},
      {-0.0f, 0, 65535, 0},
      {123.0f, 100, 100, 100},
      {250.0f, 300, 200, 300}, // the low bound is tested first
      {350.0f, 300, 200, 200},
      {kNaN, 300, 200, 0},
      {7.0f, 0, 0, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v << " in " << c.lo << ".." << c.hi);
    EXPECT_EQ(ClampRoundToIndex(c.v, c.lo, c.hi), c.index);
    EXPECT_EQ(test::RefIndex(c.v, c.lo, c.hi), c.index);
  }
}

// An identity-like table pair: entry k holds k, its flag k mod 251.
struct SCountTables
{
  // Flt32 holds each index used here exactly, so the value read back names the entry it came from.
  std::vector<float> values;
  std::vector<uint8_t> flags;

  explicit SCountTables(size_t entries) : values(entries), flags(entries)
  {
    for (size_t k = 0; k < entries; ++k) {
      values[k] = float(k);
      // The modulus keeps the flag within a byte and still tells apart entries that lie 256 apart:
      // entry 256 has flag 5, where a plain cast to a byte would repeat the 0 of entry 0.
      flags[k] = uint8_t(k % 251);
    }
  }
};

// The entry a single source element reads through family A.
template <class S>
uint32_t EntryRead(S source, uint16_t lo, uint16_t hi)
{
  // Sized by the larger bound because inverted bounds can yield the low one: source 200 in 300..5
  // reads entry 300.
  const SCountTables tables(size_t(std::max(lo, hi)) + 1);
  float value = -1.0f;
  uint8_t flag = 0;
  std::size_t member = 0;
  // The member number selects the kernel for this pair of types. A gtest ASSERT needs a void
  // function, so a failed lookup is reported here without leaving the helper.
  EXPECT_TRUE(GetLookupMember(kElementTypeOf<S>, EElementType::Flt32, member));
  LookupFrameKernels[member](&source, &value, &flag, 1, tables.values.data(), tables.flags.data(), lo, hi);
  // Value and flag have to come from the same entry; a flag read at another index shows up here.
  EXPECT_EQ(flag, uint8_t(uint32_t(value) % 251));
  return uint32_t(value);
}

// Shows in which type each source is rounded and bounded before it becomes an index. The expected
// numbers follow from the entry read, since entry k holds k.
TEST(LookupKernels, WorkingValueOfEachSourceType)
{
  // Doubles narrow to Flt32 before the rounding.
  EXPECT_EQ(EntryRead(2.4999999999, 0, 65535), 3u);
  // The nearest Flt32 to this double is 0.5, which then rounds away from zero to 1. Rounding in
  // Flt64 would give 0.
  EXPECT_EQ(EntryRead(0.49999999999, 0, 65535), 1u);
  EXPECT_EQ(EntryRead(2.49999, 0, 65535), 2u);
  EXPECT_EQ(EntryRead(150.4999999999, 0, 65535), 151u);
  EXPECT_EQ(EntryRead(150.49999, 0, 65535), 150u);
  EXPECT_EQ(EntryRead(1e300, 0, 16383), 16383u);
  EXPECT_EQ(EntryRead(-1e300, 7, 16383), 7u);
  // 1e39 exceeds the largest Flt32, so narrowing makes it infinite and the high bound holds it.
  EXPECT_EQ(EntryRead(1e39, 0, 16383), 16383u);
  // The result is 0 and not the low bound 5: NaN bypasses the bounds.
  EXPECT_EQ(EntryRead(std::numeric_limits<double>::quiet_NaN(), 5, 16383), 0u);
  // Integers are held between the bounds by their exact value.
  EXPECT_EQ(EntryRead(int8_t(-128), 3, 16383), 3u);
  EXPECT_EQ(EntryRead(int8_t(127), 0, 16383), 127u);
  EXPECT_EQ(EntryRead(int16_t(-32768), 4, 16383), 4u);
  EXPECT_EQ(EntryRead(int16_t(32767), 0, 16383), 16383u);
  EXPECT_EQ(EntryRead(uint16_t(65535), 0, 16383), 16383u);
  EXPECT_EQ(EntryRead(uint16_t(65535), 0, 65535), 65535u);
  EXPECT_EQ(EntryRead(int32_t(16777217), 0, 16383), 16383u);
  // Read as a signed 32-bit number this would be negative and end at the low bound 0, so the
  // expected 16383 proves an unsigned reading.
  EXPECT_EQ(EntryRead(uint32_t(2147483648u), 0, 16383), 16383u);
  EXPECT_EQ(EntryRead(uint32_t(4294967295u), 0, 16383), 16383u);
  EXPECT_EQ(EntryRead(int64_t(INT64_MIN), 9, 16383), 9u);
  // The same trap at 64 bits: taken as signed, 2^63 is negative and would give 100 instead of 200.
  EXPECT_EQ(EntryRead(uint64_t(1) << 63, 100, 200), 200u);
  EXPECT_EQ(EntryRead(~uint64_t(0), 100, 200), 200u);
  EXPECT_EQ(EntryRead(uint64_t(99), 100, 200), 100u);
  EXPECT_EQ(EntryRead(uint64_t(12345), 100, 200), 200u);
  EXPECT_EQ(EntryRead(uint8_t(200), 300, 5), 300u);
}

// The stored bits of one table value in each integer destination.
template <class D>
D StoredFrom(float t)
{
  // One table entry and the bounds 0..0 leave index 0 as the sole outcome, so the result depends
  // on the store step alone.
  const float values[1] = {t};
  const uint8_t flags[1] = {0};
  const uint8_t source = 0;
  D out{};
  std::size_t member = 0;
  EXPECT_TRUE(GetLookupMember(EElementType::UInt8, kElementTypeOf<D>, member));
  // The null flag output turns flag writing off; only the stored value is of interest.
  LookupFrameKernels[member](&source, &out, nullptr, 1, values, flags, 0, 0);
  const D reference = test::RefStore<D>(t);
  // Compared as bytes because NaN is unequal to itself and -0 equals +0 under the ordinary
  // comparison.
  EXPECT_EQ(std::memcmp(&out, &reference, sizeof(D)), 0);
  return out;
}

// Destinations up to 16 bits and Int32 go through a 32-bit signed conversion, UInt32 through a
// 64-bit one, and then keep the low bits. 3.0e9 does not fit Int32, so it becomes INT32_MIN and
// its low 16 bits are 0, whereas UInt32 keeps 3000000000. In range, -300.9 truncates to -300,
// whose low byte is 212 as UInt8 and -44 as Int8.
TEST(LookupKernels, IntegerDestinationsTruncateAndKeepLowBits)
{
  struct SRow
  {
    float t;
    int8_t i8;
    uint8_t u8;
    int16_t i16;
    uint16_t u16;
    int32_t i32;
    uint32_t u32;
    int64_t i64;
    uint64_t u64;
  };
  // What an Int64 destination receives for NaN and for values outside its range. UInt64 differs
  // from it between 2^63 and 2^64, where the true value is kept; from 2^64 up it receives 2^63.
  constexpr int64_t k63 = INT64_MIN;
  const SRow rows[] = {
      {-1.5f, -1, 255, -1, 65535, -1, 4294967295u, -1, ~uint64_t(0)},
      {200.75f, -56, 200, 200, 200, 200, 200, 200, 200},
      {300.9f, 44, 44, 300, 300, 300, 300, 300, 300},
      {-300.9f, -44, 212, -300, 65236, -300, 4294966996u, -300, ~uint64_t(0) - 299},
      {40000.0f, 64, 64, -25536, 40000, 40000, 40000, 40000, 40000},
      {70000.0f, 112, 112, 4464, 4464, 70000, 70000, 70000, 70000},
      {3.0e9f, 0, 0, 0, 0, INT32_MIN, 3000000000u, 3000000000, 3000000000u},
      {4294967296.0f, 0, 0, 0, 0, INT32_MIN, 0, 4294967296, 4294967296u},
      {5.0e9f, 0, 0, 0, 0, INT32_MIN, uint32_t(5000000000 - 4294967296), 5000000000, 5000000000u},
      {-1.0e19f, 0, 0, 0, 0, INT32_MIN, 0, k63, uint64_t(1) << 63},
      {kNaN, 0, 0, 0, 0, INT32_MIN, 0, k63, uint64_t(1) << 63},
      {kInf, 0, 0, 0, 0, INT32_MIN, 0, k63, uint64_t(1) << 63},
      {-kInf, 0, 0, 0, 0, INT32_MIN, 0, k63, uint64_t(1) << 63},
      {-0.0f, 0, 0, 0, 0, 0, 0, 0, 0},
      {128.0f, -128, 128, 128, 128, 128, 128, 128, 128},
      {-32769.0f, -1, 255, 32767, 32767, -32769, 4294934527u, -32769, ~uint64_t(0) - 32768},
      {2147483648.0f, 0, 0, 0, 0, INT32_MIN, 2147483648u, 2147483648, 2147483648u},
      {13835058055282163712.0f, 0, 0, 0, 0, INT32_MIN, 0, k63, 13835058055282163712u}, // 1.5 x 2^63
      {1.0e20f, 0, 0, 0, 0, INT32_MIN, 0, k63, uint64_t(1) << 63},
      {std::nextafter(18446744073709551616.0f, 0.0f), 0, 0, 0, 0, INT32_MIN, 0, k63, 18446742974197923840u},
  };
  for (const SRow& row : rows) {
    SCOPED_TRACE(row.t);
    EXPECT_EQ(StoredFrom<int8_t>(row.t), row.i8);
    EXPECT_EQ(StoredFrom<uint8_t>(row.t), row.u8);
    EXPECT_EQ(StoredFrom<int16_t>(row.t), row.i16);
    EXPECT_EQ(StoredFrom<uint16_t>(row.t), row.u16);
    EXPECT_EQ(StoredFrom<int32_t>(row.t), row.i32);
    EXPECT_EQ(StoredFrom<uint32_t>(row.t), row.u32);
    EXPECT_EQ(StoredFrom<int64_t>(row.t), row.i64);
    EXPECT_EQ(StoredFrom<uint64_t>(row.t), row.u64);
  }
}

// Widening Flt32 to Flt64 is exact, so the expected double is the full decimal expansion of the
// Flt32 nearest to 0.1, not 0.1 itself.
TEST(LookupKernels, FloatingDestinationsKeepTheTableValue)
{
  const float nearTenth = 0.1f;
  EXPECT_EQ(StoredFrom<double>(nearTenth), 0.100000001490116119384765625);
  const uint32_t payload = 0x7FA12345; // a signalling NaN with a payload
  // Passing the value through Flt32 arithmetic would set the quiet bit and return 0x7FE12345;
  // equal bits show that the entry is copied as it is.
  EXPECT_EQ(std::bit_cast<uint32_t>(StoredFrom<float>(std::bit_cast<float>(payload))), payload);
  EXPECT_EQ(std::bit_cast<uint32_t>(StoredFrom<float>(-0.0f)), 0x80000000u);
  EXPECT_TRUE(std::isnan(StoredFrom<double>(kNaN)));
}

// ---- The family contracts ----

enum class EFamily
{
  A,
  B,
  C,
  D
};

// uint16 counts into Flt32 through each family, on a frame of eight pixels;
// in the ranged families the pixels of range 2 use the second table pair.
struct SFamilyRig
{
  EFamily family;
  // Each count equals its pixel position, so an output also tells which pixel was read.
  std::vector<uint16_t> src = {0, 1, 2, 3, 4, 5, 6, 7};
  std::vector<uint8_t> ranges = {0, 0, 2, 0, 2, 2, 0, 0};
  // Pixel 5 appears twice and pixel 4 not at all, and the order is mixed, so neither distinct nor
  // ascending positions may be assumed.
  std::vector<uint32_t> list = {5, 5, 0, 7, 2, 1, 6, 3};
  SCountTables first{8};
  SCountTables second{8};
  // Ranges 1 and 3 upward stay null here, which is sound only because the range bytes above are 0
  // or 2.
  TRangeValueLuts valueLuts{};
  TRangeFlagLuts flagLuts{};
  // Calls write at most eight outputs, so the last four elements keep the filler and reveal a
  // write past the count.
  std::vector<float> dst = std::vector<float>(12, -7.0f);
  std::vector<uint8_t> flags = std::vector<uint8_t>(12, 0xEE);

  // The second pair is offset by 100 in its values and 200 in its flags, so a result shows which
  // pair was used. The pointer arrays refer to this object's own vectors; a copied rig would still
  // point at the tables of the original.
  explicit SFamilyRig(EFamily f) : family(f)
  {
    for (size_t k = 0; k < 8; ++k) {
      second.values[k] = 100.0f + float(k);
      second.flags[k] = uint8_t(200 + k);
    }
    valueLuts[0] = first.values.data();
    flagLuts[0] = first.flags.data();
    valueLuts[2] = second.values.data();
    flagLuts[2] = second.flags.data();
  }

  // Builds the call description that both the kernel and the model accept. A list makes the call
  // gathered and range tables make it ranged, so A has neither, B the list, C the ranges and D
  // both. The pointers lead into this rig, which must live until the call has run.
  SRefCall Call(int32_t count, bool withFlags)
  {
    SRefCall call;
    call.srcType = EElementType::UInt16;
    call.dstType = EElementType::Flt32;
    call.src = src.data();
    call.dst = dst.data();
    call.flags = withFlags ? flags.data() : nullptr;
    call.count = count;
    call.lo = 0;
    call.hi = 7;
    if (family == EFamily::B || family == EFamily::D)
      call.indexList = list.data();
    if (family == EFamily::C || family == EFamily::D) {
      call.rangeIndex = ranges.data();
      call.valueLuts = &valueLuts;
      call.flagLuts = &flagLuts;
    } else {
      call.valueLut = first.values.data();
      // In the unranged families the flag table goes away together with the flag output, so a
      // kernel that still read it would dereference null.
      call.flagLut = withFlags ? first.flags.data() : nullptr;
    }
    return call;
  }
};

class LookupFamilies : public testing::TestWithParam<EFamily>
{
};

TEST_P(LookupFamilies, CountsAtOrBelowZeroTouchNothing)
{
  // INT32_MIN matters because it has no positive counterpart and turns into 2^31 when taken as
  // unsigned, so a loop bound derived carelessly would run.
  for (int32_t count : {0, -1, -5, INT32_MIN}) {
    SFamilyRig rig(GetParam());
    SRefCall call = rig.Call(count, true);
    // Nothing may be read either.
    call.src = nullptr;
    call.rangeIndex = nullptr;
    call.indexList = nullptr;
    RunMember(call);
    EXPECT_EQ(rig.dst, std::vector<float>(12, -7.0f));
    EXPECT_EQ(rig.flags, std::vector<uint8_t>(12, 0xEE));
  }
}

// Two separate rigs with equal contents receive the kernel's and the model's output. Comparing the
// whole buffers covers the filler as well.
TEST_P(LookupFamilies, WritesExactlyCountOutputsAsTheReference)
{
  for (int32_t count = 1; count <= 8; ++count) {
    SCOPED_TRACE(count);
    SFamilyRig rig(GetParam());
    RunMember(rig.Call(count, true));
    SFamilyRig expected(GetParam());
    RefLookup(expected.Call(count, true));
    EXPECT_EQ(rig.dst, expected.dst);
    EXPECT_EQ(rig.flags, expected.flags);
    // Checked apart from the model, so that kernel and model overrunning by the same element would
    // still fail. The index exists because the buffer has twelve elements and the count stops at
    // eight.
    EXPECT_EQ(rig.dst[size_t(count)], -7.0f);
    EXPECT_EQ(rig.flags[size_t(count)], 0xEE);
  }
}

TEST_P(LookupFamilies, WithoutFlagsNoFlagTableIsRead)
{
  SFamilyRig rig(GetParam());
  SRefCall call = rig.Call(8, false);
  // Null tables for the ranges as well, so that a flag read in a ranged family would fault.
  TRangeFlagLuts noFlagTables{};
  call.flagLuts = &noFlagTables;
  RunMember(call);
  SFamilyRig expected(GetParam());
  // The model runs with flags here: leaving the flags out must not alter the values.
  RefLookup(expected.Call(8, true));
  EXPECT_EQ(rig.dst, expected.dst);
  EXPECT_EQ(rig.flags, std::vector<uint8_t>(12, 0xEE));
}

INSTANTIATE_TEST_SUITE_P(, LookupFamilies, testing::Values(EFamily::A, EFamily::B, EFamily::C, EFamily::D),
                         [](const testing::TestParamInfo<EFamily>& info) {
                           // The suffix A to D is computed from the enumerator's number, so the
                           // enumerators must stay consecutive from 0 in this order.
                           return std::string(1, char('A' + int(info.param)));
                         });

// Output slot k belongs to list entry k, while the range byte is taken at the pixel that entry
// names. Pixel 5 holds count 5 and uses the second pair, hence value 105 and flag 205 in both of
// the first two slots.
TEST(LookupKernels, GatheredOutputsAreCompactAndRangesReadAtThePixel)
{
  // List 5, 5, 0: pixel 5 lies in range 2, pixel 0 in range 0.
  SFamilyRig rig(EFamily::D);
  RunMember(rig.Call(3, true));
  EXPECT_EQ(rig.dst[0], 105.0f);
  EXPECT_EQ(rig.dst[1], 105.0f);
  EXPECT_EQ(rig.dst[2], 0.0f);
  EXPECT_EQ(rig.flags[0], 205);
  EXPECT_EQ(rig.flags[2], 0);
  EXPECT_EQ(rig.dst[3], -7.0f);
}

TEST(LookupKernels, RangeChangingAtEveryPixel)
{
  // int16 -3, 5, 20000, 5 in ranges 0, 1, 1, 0 with hi 16383.
  const int16_t src[] = {-3, 5, 20000, 5};
  const uint8_t ranges[] = {0, 1, 1, 0};
  std::vector<float> v0(16384), v1(16384);
  std::vector<uint8_t> f0(16384), f1(16384);
  for (size_t k = 0; k < 16384; ++k) {
    v0[k] = float(k);
    // Negated values and flags shifted by one make the two pairs distinguishable at the same
    // index.
    v1[k] = -float(k);
    f0[k] = uint8_t(k);
    f1[k] = uint8_t(k + 1);
  }
  SRangeLuts luts;
  luts.Set(0, v0.data(), f0.data());
  luts.Set(1, v1.data(), f1.data());
  float dst[4];
  uint8_t flags[4];
  ASSERT_TRUE(LookupFrameRanged({const_cast<int16_t*>(src), EElementType::Int16}, ranges, {dst, EElementType::Flt32},
                                flags, 4, luts, 0, 16383));
  // -3 is held at 0 and reads the first pair. Further on, 20000 is held at 16383 and reads the
  // second pair, giving -16383 and the flag 16384 cut to a byte, which is 0.
  EXPECT_EQ(dst[0], 0.0f);
  EXPECT_EQ(dst[1], -5.0f);
  EXPECT_EQ(dst[2], -16383.0f);
  EXPECT_EQ(dst[3], 5.0f);
  EXPECT_EQ(flags[1], 6);
  EXPECT_EQ(flags[2], uint8_t(16384));
}

TEST(LookupKernels, RangesWithoutTablesReadTheSentinelPair)
{
  // Range bytes 3 (never set) and 200 reach the sentinel: NaN and "invalid".
  const uint16_t src[] = {10, 10, 10};
  const uint8_t ranges[] = {0, 3, 200};
  const SCountTables tables(65536);
  SRangeLuts luts;
  luts.Set(0, tables.values.data(), tables.flags.data());
  luts.Set(1, tables.values.data(), nullptr); // half a pair is no pair
  float dst[3];
  uint8_t flags[3];
  int32_t ints[3];
  ASSERT_TRUE(LookupFrameRanged({const_cast<uint16_t*>(src), EElementType::UInt16}, ranges, {dst, EElementType::Flt32},
                                flags, 3, luts, 0, 65535));
  EXPECT_EQ(dst[0], 10.0f);
  EXPECT_TRUE(std::isnan(dst[1]) && std::isnan(dst[2]));
  EXPECT_EQ(flags[1], kSentinelFlag);
  EXPECT_EQ(flags[2], kSentinelFlag);
  // Setting a value table without its flag table leaves the sentinel in place for the values too,
  // so a range cannot mix a real value with a sentinel flag.
  EXPECT_EQ(luts.values[1], GetSentinelValueLut());
  ASSERT_TRUE(LookupFrameRanged({const_cast<uint16_t*>(src), EElementType::UInt16}, ranges, {ints, EElementType::Int32},
                                nullptr, 3, luts, 0, 65535));
  // The sentinel's NaN takes the ordinary store step, which gives INT32_MIN for an Int32
  // destination.
  EXPECT_EQ(ints[1], INT32_MIN);
}

TEST(LookupKernels, ListPositionsAreUnsigned)
{
  // A position of 2^31 must be read as such, never as a negative one: the
  // source pointer is placed 2^31 elements before the real data.
  const uint8_t data[2] = {3, 4};
  const uint32_t list[] = {0x80000000u, 0x80000001u};
  // The subtraction is done on integers because the result lies outside the array. Adding 2^31
  // leads back to data[0], while a position taken as negative would land 2^32 bytes below it.
  const auto* base = reinterpret_cast<const uint8_t*>(reinterpret_cast<uintptr_t>(data) - 0x80000000u);
  const SCountTables tables(8);
  float dst[2];
  // Members are numbered by source type times ten plus destination type: 18 is UInt8 into Flt32.
  LookupPixelsKernels[10 + 8](base, dst, nullptr, list, 2, tables.values.data(), nullptr, 0, 7);
  EXPECT_EQ(dst[0], 3.0f);
  EXPECT_EQ(dst[1], 4.0f);
}

TEST(LookupKernels, TypedEntriesRefuseCodesAboveNine)
{
  const SCountTables tables(8);
  uint16_t src[2] = {1, 2};
  float dst[2] = {-1.0f, -1.0f};
  uint8_t flags[2] = {9, 9};
  const uint32_t list[2] = {0, 1};
  const uint8_t ranges[2] = {0, 0};
  SRangeLuts luts;
  luts.Set(0, tables.values.data(), tables.flags.data());
  // The bad code is tried as the source type in the frame calls and as the destination type in the
  // gathered calls, so both sides of the check are exercised. Negative codes have to be refused
  // too, since they would index before the first member.
  for (const EElementType bad : {EElementType::RGB24, EElementType::none, EElementType(-1), EElementType(99)}) {
    SCOPED_TRACE(int(bad));
    EXPECT_FALSE(
        LookupFrame({src, bad}, {dst, EElementType::Flt32}, flags, 2, tables.values.data(), tables.flags.data(), 0, 7));
    EXPECT_FALSE(LookupPixels({src, EElementType::UInt16}, {dst, bad}, flags, list, 2, tables.values.data(),
                              tables.flags.data(), 0, 7));
    EXPECT_FALSE(LookupFrameRanged({src, bad}, ranges, {dst, EElementType::Flt32}, flags, 2, luts, 0, 7));
    EXPECT_FALSE(LookupPixelsRanged({src, EElementType::UInt16}, ranges, {dst, bad}, flags, list, 2, luts, 0, 7));
  }
  // Missing tables or lists are refused as well.
  EXPECT_FALSE(LookupFrame({src, EElementType::UInt16}, {dst, EElementType::Flt32}, flags, 2, nullptr,
                           tables.flags.data(), 0, 7));
  // A flag output was requested here, so the missing flag table is a reason to refuse.
  EXPECT_FALSE(LookupFrame({src, EElementType::UInt16}, {dst, EElementType::Flt32}, flags, 2, tables.values.data(),
                           nullptr, 0, 7));
  EXPECT_FALSE(LookupPixels({src, EElementType::UInt16}, {dst, EElementType::Flt32}, flags, nullptr, 2,
                            tables.values.data(), tables.flags.data(), 0, 7));
  // The refused calls must not have written anything before returning.
  EXPECT_EQ(dst[0], -1.0f);
  EXPECT_EQ(flags[0], 9);
  // The same arrays with valid types are accepted, which shows that the refusals above came from
  // the one altered argument.
  EXPECT_TRUE(
      LookupPixelsRanged({src, EElementType::UInt16}, ranges, {dst, EElementType::Flt32}, flags, list, 2, luts, 0, 7));
  EXPECT_EQ(dst[1], 2.0f);
  EXPECT_EQ(flags[1], 2);
}

// ---- Every member against the reference, at every packed level ----

// Every level, and the AVX2 level once more with the packed gathers off:
// where they measure slower (as on most processors), the frame's conversion
// takes the element loops at that level, which have forms of their own.
class LookupMembers : public test::AllSimdLevels
{
protected:
  template <class F>
  void ForEachPath(F&& body)
  {
    ForEachLevel(body);
    // The additional pass runs only where AVX2 is the highest supported level.
    if (simd::GetSupportedLevel() != simd::ELevel::Avx2)
      return;
    SetPackedGathers(EPackedGathers::Never);
    SCOPED_TRACE("simd level 2 without packed gathers");
    body();
    // The gather setting outlives the call, so it is put back for the tests that follow. A failed
    // ASSERT inside a lambda body leaves only the lambda, so this line is still reached.
    SetPackedGathers(EPackedGathers::Measured);
  }
};

// Random source bytes mixed with each type's edge values; table values from
// Flt32's edges (NaN payloads, infinities, huge and negative values).
template <class S>
std::vector<unsigned char> SourceBytes(size_t count, std::mt19937_64& rng)
{
  std::vector<S> values = test::EdgeValues<S>(count, rng);
  // Ordinary counts and halves near the table range, so that most pixels land
  // inside it rather than at its bounds.
  for (size_t i = 0; i < count; i += 3) {
    // Gives multiples of one half from -100 to 34899.5; a draw of 201 becomes 0.5, a tie that has
    // to round away from zero.
    const double v = double(rng() % 70000) / 2.0 - 100.0;
    if constexpr (std::is_floating_point_v<S>)
      values[i] = S(v);
    else
      values[i] = S(int64_t(v));
  }
  // Handed on as raw bytes because a call takes its source untyped; copying memory also preserves
  // NaN payloads.
  std::vector<unsigned char> bytes(count * sizeof(S));
  std::memcpy(bytes.data(), values.data(), bytes.size());
  return bytes;
}

struct SRandomTables
{
  // The lookup arrays point into the inner vectors. Growing the outer vector, or moving this
  // object, moves the inner ones and keeps their buffers, so the pointers stay valid; a copy would
  // go on pointing at the tables of its source.
  std::vector<std::vector<float>> values;
  std::vector<std::vector<uint8_t>> flags;
  TRangeValueLuts valueLuts{};
  TRangeFlagLuts flagLuts{};

  // Four pairs for the range bytes 0, 1, 7 and 200, each exactly
  // max(lo, hi) + 1 entries long, so that any read beyond shows under the
  // address sanitizer; the other bytes read the sentinel.
  SRandomTables(size_t entries, std::mt19937_64& rng)
  {
    SRangeLuts luts;
    for (uint8_t range : {uint8_t(0), uint8_t(1), uint8_t(7), uint8_t(200)}) {
      values.push_back(test::EdgeValues<float>(entries, rng));
      flags.emplace_back(entries);
      for (uint8_t& f : flags.back())
        f = uint8_t(rng());
      luts.Set(range, values.back().data(), flags.back().data());
    }
    valueLuts = luts.values;
    flagLuts = luts.flags;
  }
};

// Range bytes in runs of random length, mostly of the four ranges with tables.
std::vector<uint8_t> RangeBytes(size_t count, std::mt19937_64& rng)
{
  // Bytes 9 and 255 have no tables and reach the sentinel pair.
  const uint8_t choices[] = {0, 1, 7, 200, 0, 1, 7, 9, 255};
  std::vector<uint8_t> ranges;
  while (ranges.size() < count) {
    const uint8_t r = choices[rng() % std::size(choices)];
    // About one run in three is 1 to 4 pixels long and the others up to 120, so both rapid changes
    // and longer uniform stretches occur within a frame.
    const size_t run = rng() % 3 == 0 ? 1 + rng() % 4 : 1 + rng() % 120;
    for (size_t j = 0; j < run && ranges.size() < count; ++j)
      ranges.push_back(r);
  }
  return ranges;
}

struct SBoundsCase
{
  uint16_t lo;
  uint16_t hi;
  SRandomTables tables;
};

// Bounds as the converters pass them, and odd ones (lo above hi, tables of
// one to four entries, where the packed flag gather must not be used).
std::vector<SBoundsCase> MakeBoundsCases(std::mt19937_64& rng)
{
  std::vector<SBoundsCase> cases;
  const std::pair<uint16_t, uint16_t> bounds[] = {{0, 16383}, {0, 65535}, {100, 200}, {300, 200},
                                                  {0, 0},     {0, 2},     {3, 3}};
  // The larger bound decides the table length, as for 300..200, where index 300 is possible.
  for (const auto& [lo, hi] : bounds)
    cases.push_back(SBoundsCase{lo, hi, SRandomTables(size_t(std::max(lo, hi)) + 1, rng)});
  return cases;
}

// Runs one pair of types through the four families, with and without flags, for each set of
// bounds. Kernel and model share one call description in which only the output pointers are
// exchanged, so their inputs cannot differ.
template <class S, class D>
void CheckMember(const std::vector<SBoundsCase>& boundsCases, std::mt19937_64& rng)
{
  for (const SBoundsCase& b : boundsCases) {
    const SRandomTables& tables = b.tables;
    // Random lengths from 1 to 300 leave varying remainders after the packed blocks. At least one
    // pixel is needed, because the list positions below are taken modulo this length.
    const size_t frame = 1 + rng() % 300;
    const std::vector<unsigned char> src = SourceBytes<S>(frame, rng);
    const std::vector<uint8_t> ranges = RangeBytes(frame, rng);
    // The list can be empty, which puts a count of zero through the gathered families.
    std::vector<uint32_t> list(rng() % 200);
    for (uint32_t& p : list)
      p = uint32_t(rng() % frame);
    for (int family = 0; family < 4; ++family) {
      const bool gathered = family == 1 || family == 3;
      const bool ranged = family >= 2;
      for (bool withFlags : {true, false}) {
        const size_t count = gathered ? list.size() : frame;
        // Eight filler bytes follow the outputs and take part in the comparison, so a store that
        // runs over the end is noticed.
        std::vector<unsigned char> dst(count * sizeof(D) + 8, 0xA5), expected = dst;
        std::vector<uint8_t> flags(count + 8, 0x5A), expectedFlags = flags;
        SRefCall call;
        call.srcType = kElementTypeOf<S>;
        call.dstType = kElementTypeOf<D>;
        call.src = src.data();
        call.rangeIndex = ranges.data();
        call.indexList = gathered ? list.data() : nullptr;
        call.count = int32_t(count);
        call.lo = b.lo;
        call.hi = b.hi;
        if (ranged) {
          call.valueLuts = &tables.valueLuts;
          call.flagLuts = &tables.flagLuts;
        } else {
          // The unranged families use the pair that belongs to range byte 0.
          call.valueLut = tables.values[0].data();
          call.flagLut = tables.flags[0].data();
        }
        call.dst = expected.data();
        call.flags = withFlags ? expectedFlags.data() : nullptr;
        RefLookup(call);
        call.dst = dst.data();
        call.flags = withFlags ? flags.data() : nullptr;
        RunMember(call);
        const bool same = dst == expected && flags == expectedFlags;
        EXPECT_TRUE(same) << "member " << test::TypeName<S>() << " -> " << test::TypeName<D>() << ", family "
                          << char('A' + family) << ", bounds " << b.lo << ".." << b.hi << ", flags " << withFlags;
        // Stops at the first mismatch for this pair of types, so one broken member does not flood
        // the log.
        if (!same)
          return;
      }
    }
  }
}

TEST_F(LookupMembers, EveryMemberMatchesTheReferenceBitForBit)
{
  std::mt19937_64 tableRng(20240611);
  const std::vector<SBoundsCase> boundsCases = MakeBoundsCases(tableRng);
  ForEachPath([&] {
    // Seeded anew on each path, so the levels are tested on the same inputs and a failure at one
    // level can be compared with the others.
    std::mt19937_64 rng(20240611);
    test::ForEachType<test::TNumericTypes>([&](auto srcTag) {
      using S = typename decltype(srcTag)::type;
      test::ForEachType<test::TNumericTypes>([&](auto dstTag) {
        using D = typename decltype(dstTag)::type;
        CheckMember<S, D>(boundsCases, rng);
      });
    });
  });
}

// Memory whose last byte is followed by an inaccessible page, so that a read
// past the end faults, also from packed gathers, which the address sanitizer
// does not see.
class CGuardedBlock
{
public:
  explicit CGuardedBlock(size_t bytes)
  {
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    // Rounds the size up to whole pages and adds one for the guard. With 4096-byte pages, 16 bytes
    // need 8192 in total and the data begins at offset 4080.
    m_length = (bytes + page - 1) / page * page + page;
    void* map = mmap(nullptr, m_length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // On failure the data pointer stays null, which callers must test, and the destructor has
    // nothing to unmap.
    if (map == MAP_FAILED)
      return;
    m_map = static_cast<unsigned char*>(map);
    mprotect(m_map + m_length - page, page, PROT_NONE);
    // The block ends exactly where the guard page begins. It is aligned for Flt32 as long as the
    // size is a multiple of four.
    m_data = m_map + m_length - page - bytes;
  }
  ~CGuardedBlock()
  {
    if (m_map != nullptr)
      munmap(m_map, m_length);
  }
  // The object owns its mapping; a copy would unmap the same pages a second time.
  CGuardedBlock(const CGuardedBlock&) = delete;
  CGuardedBlock& operator=(const CGuardedBlock&) = delete;

  unsigned char* Data() const { return m_data; }

private:
  unsigned char* m_map = nullptr;
  unsigned char* m_data = nullptr;
  size_t m_length = 0;
};

TEST_F(LookupMembers, TablesAreNotReadPastTheirLastEntry)
{
  // Tables of exactly hi + 1 entries ending at a guard page, every pixel at
  // the last entry or near the first.
  ForEachPath([] {
    // The short tables have 4 to 7 entries, close to the width of a 4-byte load: such a load
    // starting at the last flag would reach three bytes into the guard page.
    for (uint16_t hi : {uint16_t(3), uint16_t(4), uint16_t(5), uint16_t(6), uint16_t(16383)}) {
      SCOPED_TRACE(hi);
      const size_t entries = size_t(hi) + 1;
      CGuardedBlock valueBlock(entries * sizeof(float));
      CGuardedBlock flagBlock(entries);
      ASSERT_NE(valueBlock.Data(), nullptr);
      ASSERT_NE(flagBlock.Data(), nullptr);
      auto* values = reinterpret_cast<float*>(valueBlock.Data());
      uint8_t* flagTable = flagBlock.Data();
      for (size_t k = 0; k < entries; ++k) {
        values[k] = float(k);
        flagTable[k] = uint8_t(k);
      }
      std::vector<uint16_t> src(64);
      // Every fifth pixel reads entry 0, 1 or 2 and the others are held at the last entry. Pixel 5
      // gives 5 % 3 = 2, the flag expected below.
      for (size_t i = 0; i < src.size(); ++i)
        src[i] = uint16_t(i % 5 == 0 ? i % 3 : 60000);
      std::vector<float> dst(src.size());
      std::vector<uint8_t> flags(src.size());
      ASSERT_TRUE(LookupFrame({src.data(), EElementType::UInt16}, {dst.data(), EElementType::Flt32}, flags.data(),
                              uint32_t(src.size()), values, flagTable, 0, hi));
      EXPECT_EQ(dst[1], float(hi));
      EXPECT_EQ(flags[1], uint8_t(hi));
      EXPECT_EQ(flags[5], 2);
    }
  });
}

TEST_F(LookupMembers, CallsBeyondTheCacheMatchTheElementLoop)
{
  // Outputs of more than 32 MiB, well beyond the caches, in one call; the
  // destination starts off a 32-byte boundary. The element loop (level None) is the
  // reference here, checked against the plain model above.
  const size_t count = (size_t(32) << 20) / 5 + 1000;
  std::mt19937_64 rng(11);
  std::vector<uint16_t> src(count);
  for (uint16_t& s : src)
    s = uint16_t(rng());
  std::vector<uint8_t> ranges(count, 1);
  // A hundred pixels of another range in the middle split the frame into two very long runs.
  std::fill(ranges.begin() + count / 2, ranges.begin() + count / 2 + 100, 7);
  const SRandomTables tables(65536, rng);
  for (bool ranged : {false, true}) {
    SCOPED_TRACE(ranged);
    std::vector<std::vector<float>> dst;
    std::vector<std::vector<uint8_t>> flags;
    ForEachPath([&] {
      // The extra element allows the output to start one Flt32 into the buffer, which puts it off
      // the boundary. Element 0 stays zero on each path and is compared as well.
      dst.emplace_back(count + 1);
      flags.emplace_back(count);
      // Member 38 is UInt16 into Flt32. The unranged call takes pair 1, the one that belongs to
      // range byte 1.
      if (ranged)
        LookupFrameRangedKernels[38](src.data(), ranges.data(), dst.back().data() + 1, flags.back().data(),
                                     int32_t(count), tables.valueLuts, tables.flagLuts, 0, 65535);
      else
        LookupFrameKernels[38](src.data(), dst.back().data() + 1, flags.back().data(), int32_t(count),
                               tables.values[1].data(), tables.flags[1].data(), 0, 65535);
    });
    // Entry 0 comes from the first path run and serves as the expected result for the rest. The
    // values are compared as bytes because the tables contain NaN.
    for (size_t level = 1; level < dst.size(); ++level) {
      EXPECT_EQ(std::memcmp(dst[level].data(), dst[0].data(), dst[0].size() * sizeof(float)), 0) << level;
      EXPECT_EQ(flags[level], flags[0]) << level;
    }
  }
}

TEST_F(LookupMembers, LongRunsOfOneRangeMatchTheMixedPath)
{
  // Frames long enough for the packed runs, with the range changing between
  // long runs and in short stretches.
  ForEachPath([] {
    std::mt19937_64 rng(7);
    const size_t count = 5000;
    const SRandomTables tables(16384, rng);
    const std::vector<unsigned char> src = SourceBytes<uint16_t>(count, rng);
    std::vector<uint8_t> ranges(count, 1);
    // Pixels 2000 to 2099 alternate between one pixel of range 7 and two of range 200, between
    // long stretches of range 1. From pixel 3000 on, range 0 follows without a break.
    for (size_t i = 2000; i < 2100; ++i)
      ranges[i] = uint8_t(i % 3 == 0 ? 7 : 200);
    std::fill(ranges.begin() + 3000, ranges.end(), 0);
    std::vector<float> dst(count), expected(count);
    std::vector<uint8_t> flags(count), expectedFlags(count);
    SRefCall call;
    call.srcType = EElementType::UInt16;
    call.dstType = EElementType::Flt32;
    call.src = src.data();
    call.rangeIndex = ranges.data();
    call.count = int32_t(count);
    call.hi = 16383;
    call.valueLuts = &tables.valueLuts;
    call.flagLuts = &tables.flagLuts;
    call.dst = expected.data();
    call.flags = expectedFlags.data();
    RefLookup(call);
    call.dst = dst.data();
    call.flags = flags.data();
    RunMember(call);
    EXPECT_EQ(std::memcmp(dst.data(), expected.data(), count * sizeof(float)), 0);
    EXPECT_EQ(flags, expectedFlags);
  });
}

} // namespace
} // namespace qor::reduce
