// Lookup kernels: each source type's table index, the entry's conversion
// into every destination type, and each form reading its own table.

#include "core/kernels/tableengine/TableEngineKernels.h"

#include "core/tests/kernels/tableengine/TableEngineTestSupport.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using qor::reduce::ConvertToScaledSignal;
using qor::reduce::COstrelEngine;
using qor::reduce::LookupCorrectedSignal;
using qor::reduce::LookupScaledSignal;
using qor::test::MakeEngine;

// Entry k of both value tables holds k, and of the flag table k & 0xFF; the
// corrected table is negated so that a lookup shows which table it read.
std::unique_ptr<COstrelEngine> IndexTables()
{
  auto e = MakeEngine();
  for (size_t k = 0; k < qor::reduce::kOstrelTableSize; ++k) {
    // A float holds every integer up to 2^24 exactly, so the value looked up is the index itself.
    e->signalTable[k] = float(k);
    e->correctedSignalTable[k] = -float(k);
    // Only the low byte survives: indices 255 and 16383 both give flag 255. The flags alone cannot
    // tell them apart, the value tables can.
    e->flagTable[k] = uint8_t(k);
  }
  return e;
}

// Runs one source array through both lookups and demands the same index from each, so a source
// type's rule cannot differ between the scaled and the corrected form.
template <class S>
void ExpectIndices(const COstrelEngine& e, const std::vector<S>& source, const std::vector<uint16_t>& indices)
{
  SCOPED_TRACE(qor::test::TypeName<S>());
  const auto n = uint32_t(source.size());
  std::vector<uint16_t> scaled(n), corrected(n);
  std::vector<uint8_t> flags(n), correctedFlags(n);
  LookupScaledSignal(e, scaled.data(), source.data(), flags.data(), n);
  // The corrected table holds negated indices, which need a signed destination; index 16383 comes
  // back as -16383.
  std::vector<int32_t> negative(n);
  LookupCorrectedSignal(e, negative.data(), source.data(), correctedFlags.data(), n);
  for (uint32_t i = 0; i < n; ++i) {
    // The unary plus promotes 8-bit sources to int, so that a failure prints a number and not a
    // character.
    EXPECT_EQ(scaled[i], indices[i]) << "source " << +source[i];
    EXPECT_EQ(negative[i], -int32_t(indices[i])) << "source " << +source[i];
    EXPECT_EQ(flags[i], uint8_t(indices[i])) << "source " << +source[i];
    EXPECT_EQ(correctedFlags[i], uint8_t(indices[i])) << "source " << +source[i];
  }
}

TEST(TableEngineLookup, IndexOfEverySourceType)
{
  const auto e = IndexTables();
  ExpectIndices<int8_t>(*e, {-128, -1, 0, 127}, {0, 0, 0, 127});
  ExpectIndices<uint8_t>(*e, {0, 255}, {0, 255});
  ExpectIndices<int16_t>(*e, {-1, 16382, 16383, 32767}, {0, 16382, 16383, 16383});
  ExpectIndices<uint16_t>(*e, {0, 65535}, {0, 16383});
  // The limit has to apply before any narrowing: the low 16 bits of 65541 are 5 and those of 65536
  // are 0, yet both counts must read entry 16383.
  ExpectIndices<int32_t>(*e, {65541, 65536, INT32_MIN}, {16383, 16383, 0});
  // 2147483648 has the top bit set and would be taken for a negative count, index 0, if it were
  // compared as signed.
  ExpectIndices<uint32_t>(*e, {2147483648u, 5}, {16383, 5});
  // 4294967301 is 2^32 + 5, so cutting it to 32 bits first would give index 5.
  ExpectIndices<int64_t>(*e, {4294967301, -1, INT64_MIN}, {16383, 0, 0});
  ExpectIndices<uint64_t>(*e, {uint64_t{1} << 63, UINT64_MAX}, {16383, 16383});
  const float nanF = std::numeric_limits<float>::quiet_NaN();
  const float infF = std::numeric_limits<float>::infinity();
  // Fractions are dropped, never rounded: 2.9 reads entry 2 and 0.999 reads entry 0. NaN joins the
  // values below 1, while positive infinity is held at the last entry.
  ExpectIndices<float>(*e,
                       {0.999f, 1.0f, 1.5f, 2.9f, 16382.9f, 16383.0f, 16383.5f, 1e10f, infF, -infF, -0.0f, nanF, 0.25f},
                       {0, 1, 1, 2, 16382, 16383, 16383, 16383, 16383, 0, 0, 0, 0});
  ExpectIndices<double>(*e, {16382.999, -qor::test::kInf, qor::test::kNaN, 1.0}, {16382, 0, 0, 1});
}

TEST(TableEngineLookup, TablesFilledByTheEngineGiveTheComputedFlags)
{
  auto e = MakeEngine();
  e->signalScale = 2;
  e->signalOffset = 1;
  e->FillTables();
  const int16_t source[] = {-7, 100, 20000};
  int32_t out[3];
  uint8_t flags[3];
  LookupScaledSignal(*e, out, source, flags, 3);
  // -7 reads entry 0, which was filled from the invalid value -1: -1 * 2 - 1 = -3.
  EXPECT_EQ(out[0], -3);
  EXPECT_EQ(flags[0], 0x20);
  EXPECT_EQ(out[1], 199);
  EXPECT_EQ(flags[1], 0x00);
  // 20000 is held at 16383, and 16383 * 2 - 1 = 32765. The flag stays 0 because holding the index
  // is no limit check, and that check is off here.
  EXPECT_EQ(out[2], 32765);
  EXPECT_EQ(flags[2], 0x00);
}

TEST(TableEngineLookup, StoresFromTheRoundedEntry)
{
  // The single-range form truncates 2.99999999; the table holds it rounded.
  auto e = MakeEngine();
  // Singles just below 3 lie about 2.4e-7 apart. 2.99999999 is only 1e-8 short of 3, so the filled
  // entry becomes exactly 3.0f, while the computing kernel still truncates the double to 2.
  e->signalScale = 2.99999999;
  e->FillTables();
  const uint16_t count = 1;
  int32_t looked = 0, computed = 0;
  LookupScaledSignal(*e, &looked, &count, nullptr, 1);
  ConvertToScaledSignal(*e, &computed, &count, nullptr, 1);
  EXPECT_EQ(looked, 3);
  EXPECT_EQ(computed, 2);
}

// Entry 1 of the chosen table set to v, converted into D.
template <class D>
D Entry(float v, bool corrected)
{
  auto e = MakeEngine();
  (corrected ? e->correctedSignalTable : e->signalTable)[1] = v;
  // A count of 1 is its own index, so the lookup reads exactly the entry set above.
  const uint8_t count = 1;
  D out{};
  if (corrected)
    LookupCorrectedSignal(*e, &out, &count, nullptr, 1);
  else
    LookupScaledSignal(*e, &out, &count, nullptr, 1);
  return out;
}

TEST(TableEngineLookup, EntriesWrapIntoIntegerDestinations)
{
  for (bool corrected : {false, true}) {
    SCOPED_TRACE(corrected ? "corrected" : "scaled");
    // Destinations of 8 and 16 bits truncate into int32 and keep the low bits: 300.7 becomes 300,
    // and 300 - 256 = 44.
    EXPECT_EQ(Entry<int8_t>(300.7f, corrected), 44);
    EXPECT_EQ(Entry<uint8_t>(300.7f, corrected), 44);
    EXPECT_EQ(Entry<int8_t>(-1.5f, corrected), -1);
    EXPECT_EQ(Entry<uint8_t>(-1.5f, corrected), 255);
    EXPECT_EQ(Entry<uint16_t>(-1.5f, corrected), 65535);
    EXPECT_EQ(Entry<uint32_t>(-1.5f, corrected), 4294967295u);
    EXPECT_EQ(Entry<uint64_t>(-1.5f, corrected), UINT64_MAX);
    EXPECT_EQ(Entry<int16_t>(32768.0f, corrected), -32768);
    EXPECT_EQ(Entry<int32_t>(300.7f, corrected), 300);
    // 5e9 does not fit int32, whose conversion then yields INT32_MIN, and the low eight bits of
    // that are 0.
    EXPECT_EQ(Entry<int8_t>(5e9f, corrected), 0);
    EXPECT_EQ(Entry<int32_t>(5e9f, corrected), INT32_MIN);
    // UInt32 goes through int64 instead, where 5e9 fits, so the low 32 bits survive: 5000000000 -
    // 4294967296 = 705032704.
    EXPECT_EQ(Entry<uint32_t>(5e9f, corrected), uint32_t(uint64_t(5e9f) - (uint64_t{1} << 32)));
    EXPECT_EQ(Entry<int64_t>(5e9f, corrected), int64_t(5e9f));
    EXPECT_EQ(Entry<uint32_t>(2147483648.0f, corrected), 2147483648u);
    EXPECT_EQ(Entry<uint32_t>(1e19f, corrected), 0u);
    EXPECT_EQ(Entry<int64_t>(1e19f, corrected), INT64_MIN);
    EXPECT_EQ(Entry<int64_t>(2e19f, corrected), INT64_MIN);
    // Values from 2^63 up to 2^64 convert exactly for uint64, though they are out of range for
    // int64. From 2^64 on, as with 2e19, the result is 2^63.
    EXPECT_EQ(Entry<uint64_t>(1e19f, corrected), uint64_t(1e19f));
    EXPECT_EQ(Entry<uint64_t>(9223372036854775808.0f, corrected), uint64_t{1} << 63);
    EXPECT_EQ(Entry<uint64_t>(2e19f, corrected), uint64_t{1} << 63);
  }
}

TEST(TableEngineLookup, NaNEntries)
{
  // A signalling NaN with a payload: a float destination keeps its bits.
  uint32_t bits = 0x7F800123u;
  float nan;
  // Copying the bytes keeps the bit pattern, which a numeric conversion would not produce.
  std::memcpy(&nan, &bits, sizeof nan);
  for (bool corrected : {false, true}) {
    EXPECT_EQ(Entry<int8_t>(nan, corrected), 0);
    EXPECT_EQ(Entry<uint16_t>(nan, corrected), 0);
    // NaN takes the same path as a value out of range: INT32_MIN here, and its low bits, 0, in the
    // narrower types.
    EXPECT_EQ(Entry<int32_t>(nan, corrected), INT32_MIN);
    EXPECT_EQ(Entry<uint32_t>(nan, corrected), 0u);
    EXPECT_EQ(Entry<int64_t>(nan, corrected), INT64_MIN);
    EXPECT_EQ(Entry<uint64_t>(nan, corrected), uint64_t{1} << 63);
    EXPECT_TRUE(std::isnan(Entry<double>(nan, corrected)));
    const float same = Entry<float>(nan, corrected);
    // The bytes are compared because a NaN equals nothing, not even itself, and because the
    // payload has to survive too.
    EXPECT_EQ(std::memcmp(&same, &bits, sizeof bits), 0);
  }
}

TEST(TableEngineLookup, WritesExactlyCountElements)
{
  const auto e = IndexTables();
  const uint16_t source[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // No count reaches 8, so at least the last element stays a sentinel. The odd counts leave a
  // remainder after any loop that takes elements in pairs or fours.
  for (uint32_t count : {0u, 1u, 2u, 3u, 5u, 7u}) {
    for (bool withFlags : {false, true}) {
      double out[8];
      uint8_t flags[8];
      std::fill(std::begin(out), std::end(out), -9.0);
      std::fill(std::begin(flags), std::end(flags), uint8_t(0xEE));
      LookupCorrectedSignal(*e, out, source, withFlags ? flags : nullptr, count);
      for (uint32_t i = 0; i < 8; ++i) {
        // The looked-up values run from -1 to -8 and cannot be mistaken for the fill of -9.
        EXPECT_EQ(out[i], i < count ? -double(source[i]) : -9.0) << count << " " << i;
        EXPECT_EQ(flags[i], withFlags && i < count ? source[i] : 0xEE) << count << " " << i;
      }
    }
  }
}

TEST(TableEngineLookup, InPlaceOverTheSourceArray)
{
  const auto e = IndexTables();
  std::vector<int32_t> data = {-5, 7, 70000, 12};
  std::vector<int32_t> separate(data.size());
  std::vector<uint8_t> flags(data.size()), separateFlags(data.size());
  LookupScaledSignal(*e, separate.data(), data.data(), separateFlags.data(), uint32_t(data.size()));
  // Source and destination elements have the same width, so each result lands on its own count and
  // no count still to be read is overwritten.
  LookupScaledSignal(*e, data.data(), data.data(), flags.data(), uint32_t(data.size()));
  EXPECT_EQ(data, separate);
  EXPECT_EQ(flags, separateFlags);
  std::vector<int32_t> again = {-5, 7, 70000, 12};
  LookupCorrectedSignal(*e, again.data(), again.data(), nullptr, uint32_t(again.size()));
  // -5 reads entry 0, whose negated zero becomes plain 0 as an integer; 70000 is held at 16383.
  EXPECT_EQ(again, (std::vector<int32_t>{0, -7, -16383, -12}));
}

} // namespace
