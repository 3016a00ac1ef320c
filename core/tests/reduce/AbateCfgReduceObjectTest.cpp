// The multi-range merge configuration: its three stored layouts, the write
// flag and the range-key order.

#include "core/reduce/AbateCfgReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "core/tests/reduce/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace qor;
using namespace qor::reduce;
using namespace qor::reduce::test;

namespace {

std::shared_ptr<CAbateCfgReduceObject> NewConfig()
{
  return CAbateCfgReduceObject::CreateInstance(CReduceObjectFactory::GetInstance());
}

// A snapshot of the settings, so that one == can show that a whole read or reset changed nothing
// or everything expected. Fields such as valid, stream, preset and version are left out and are
// checked one by one where they matter.
struct SOwnFields
{
  bool enabled;
  std::vector<uint16_t> lower, upper;
  std::vector<uint8_t> order;
  int32_t searchMode;
  bool operator==(const SOwnFields&) const = default;
};

SOwnFields OwnFields(const CAbateCfgReduceObject& config)
{
  return {config.enabled,
          {std::begin(config.lowerLimit), std::end(config.lowerLimit)},
          {std::begin(config.upperLimit), std::end(config.upperLimit)},
          {std::begin(config.mergeOrder), std::end(config.mergeOrder)},
          config.searchMode};
}

// Each range spans 1000 to 15000, the merge order is the identity and the mode is 0. Both a new
// object and Reset must give this state.
const SOwnFields kDefaults{
    false, std::vector<uint16_t>(8, 1000), std::vector<uint16_t>(8, 15000), {0, 1, 2, 3, 4, 5, 6, 7}, 0};

// A block of `size` bytes with `count` entries (range, lower, upper).
Bytes Block(uint32_t size, uint32_t blockVersion, uint8_t enabled, uint8_t searchByte,
            const std::vector<std::tuple<uint8_t, uint16_t, uint16_t>>& entries)
{
  // Bytes not set below stay zero, so comparing a written block with this one also requires zeros
  // in the unused places. The size is passed apart from the entries, which lets a test announce a
  // count that does not fit the layout.
  Bytes bytes(size, 0);
  Put<uint32_t>(bytes, 0, size);
  Put<uint32_t>(bytes, 4, blockVersion);
  bytes[8] = enabled;
  bytes[9] = searchByte;
  bytes[10] = static_cast<uint8_t>(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // A 32-byte header is followed by 32-byte entries: 32 + 8 * 32 = 288 for the long block and 32
    // + 4 * 32 = 160 for the short one. Inside an entry the range number sits at 4 and the limits
    // at the odd offsets 5 and 7.
    const std::size_t at = 32 + 32 * i;
    Put<uint32_t>(bytes, at, 32);
    bytes[at + 4] = std::get<0>(entries[i]);
    Put<uint16_t>(bytes, at + 5, std::get<1>(entries[i]));
    Put<uint16_t>(bytes, at + 7, std::get<2>(entries[i]));
  }
  return bytes;
}

TEST(AbateCfgReduceObject, NewAndResetObjectsHoldTheDefaults)
{
  const auto config = NewConfig();
  ASSERT_TRUE(config);
  EXPECT_TRUE(config->valid);
  EXPECT_EQ(config->version, 0x20000u);
  EXPECT_EQ(config->preset, -1);
  EXPECT_EQ(config->frame, NoFrame);
  EXPECT_TRUE(config->saveEnabled);
  EXPECT_STREQ(config->GetName(), "AbateCfg");
  EXPECT_EQ(GuidToString(config->GetTypeId()), "{12C99632-E051-4922-B9A3-A7259271C94D}");
  EXPECT_EQ(OwnFields(*config), kDefaults);

  // Reset must restore the settings and valid, but leave stream and preset as they are set here.
  config->valid = false;
  config->enabled = true;
  config->searchMode = 3;
  config->lowerLimit[5] = 1;
  config->mergeOrder[0] = 6;
  config->stream = 2;
  config->preset = 1;
  config->Reset();
  EXPECT_TRUE(config->valid);
  EXPECT_EQ(OwnFields(*config), kDefaults);
  EXPECT_EQ(config->stream, 2);
  EXPECT_EQ(config->preset, 1);
}

// Entry i holds the range number from mergeOrder[i] together with the limits of that range, not
// those of range i. A range named twice is therefore written twice.
TEST(AbateCfgReduceObject, WritesTheEightEntryBlock)
{
  const auto config = NewConfig();
  config->enabled = true;
  config->searchMode = 0x102; // only the low byte is stored
  // 9 is beyond the last range and is stored as 7, with the limits of range 7; 1 appears twice and
  // 6 not at all.
  const uint8_t order[8] = {3, 1, 9, 0, 1, 2, 4, 5};
  std::copy(std::begin(order), std::end(order), config->mergeOrder);
  for (int range = 0; range < 8; ++range) {
    config->lowerLimit[range] = static_cast<uint16_t>(100 + range);
    config->upperLimit[range] = static_cast<uint16_t>(20000 + range);
  }
  // Range 6 is named by no position: its limits are not written.
  const Bytes expected = Block(288, 0x20000, 1, 2,
                               {{3, 103, 20003},
                                {1, 101, 20001},
                                {7, 107, 20007},
                                {0, 100, 20000},
                                {1, 101, 20001},
                                {2, 102, 20002},
                                {4, 104, 20004},
                                {5, 105, 20005}});
  EXPECT_EQ(Written(*config), expected);
  ExpectCrcOfWrittenForm(*config);

  // Read back: the order (9 as 7), the limits of every named range, the
  // enabled byte and the low byte of the mode.
  const auto back = NewConfig();
  // A marker: no entry names range 6, so the read must leave this value alone.
  back->lowerLimit[6] = 66;
  CMemFile file;
  Load(file, expected);
  ASSERT_TRUE(back->Read(file, 0x20000, 0));
  EXPECT_EQ(file.Tell(), 288);
  EXPECT_TRUE(back->enabled);
  EXPECT_EQ(back->searchMode, 2);
  EXPECT_EQ(Bytes(std::begin(back->mergeOrder), std::end(back->mergeOrder)), (Bytes{3, 1, 7, 0, 1, 2, 4, 5}));
  for (int range : {0, 1, 2, 3, 4, 5, 7}) {
    EXPECT_EQ(back->lowerLimit[range], 100 + range);
    EXPECT_EQ(back->upperLimit[range], 20000 + range);
  }
  EXPECT_EQ(back->lowerLimit[6], 66);
  // The bytes match although the order now holds 7 in place of 9 and range 6 has other limits,
  // because neither difference reaches the stored form.
  EXPECT_EQ(Written(*back), expected);
}

// The flag affects only what is written and what the checksum covers; the object's own enabled
// field must stay false.
TEST(AbateCfgReduceObject, ForceFlagStoresEnabledAsOne)
{
  const auto config = NewConfig();
  ASSERT_FALSE(config->enabled);
  EXPECT_EQ(Written(*config)[8], 0);
  EXPECT_EQ(Written(*config, ReduceWriteForceOverride)[8], 1);
  EXPECT_FALSE(config->enabled);
  ExpectCrcOfWrittenForm(*config, ReduceWriteForceOverride);
  uint32_t plain = 0, forced = 0;
  uint64_t size = 0;
  config->CalcCrc32(plain, size, 0);
  config->CalcCrc32(forced, size, ReduceWriteForceOverride);
  EXPECT_NE(plain, forced);
}

// The low byte of 0x100 is 0, which would read back as mode 0. The writer stores 1 instead: the
// exact value is lost, but zero and non-zero stay distinct.
TEST(AbateCfgReduceObject, NonZeroModeWithZeroLowByteStaysBackward)
{
  const auto config = NewConfig();
  config->searchMode = 0x100;
  const Bytes bytes = Written(*config);
  EXPECT_EQ(bytes[9], 1);
  const auto back = NewConfig();
  CMemFile file;
  Load(file, bytes);
  ASSERT_TRUE(back->Read(file, 0x20000, 0));
  EXPECT_NE(back->searchMode, 0);
}

TEST(AbateCfgReduceObject, FourEntryBlockDefaultsTheOtherPositions)
{
  const auto config = NewConfig();
  // Values unlike the defaults in all ranges, so that a restored range can be told from one the
  // read did not touch.
  for (int range = 0; range < 8; ++range) {
    config->lowerLimit[range] = 1;
    config->upperLimit[range] = 2;
    config->mergeOrder[range] = 0;
  }
  CMemFile file;
  // The version passed to Read selects the short layout, and the block's own version word may
  // differ from it: 0x1FFFF is accepted here, while 0x20000 in a block of this size is refused in
  // the damage test below.
  Load(file, Block(160, 0x1FFFF, 0, 1, {{2, 10, 20}, {0, 30, 40}, {9, 50, 60}, {1, 70, 80}}));
  ASSERT_TRUE(config->Read(file, 0x10001, 0));
  EXPECT_EQ(file.Tell(), 160);
  EXPECT_EQ(config->searchMode, 1);
  EXPECT_FALSE(config->enabled);
  // The block supplies positions 0 to 3, with 9 stored as range 7; positions 4 to 7 return to the
  // identity.
  EXPECT_EQ(Bytes(std::begin(config->mergeOrder), std::end(config->mergeOrder)), (Bytes{2, 0, 7, 1, 4, 5, 6, 7}));
  // Range 7 was set by the third entry, then position 7 restored its default.
  const uint16_t lower[8] = {30, 70, 10, 1, 1000, 1000, 1000, 1000};
  // Range 3 is named by no entry and is not among the restored positions 4 to 7, so it keeps the 1
  // and 2 set at the start.
  const uint16_t upper[8] = {40, 80, 20, 2, 15000, 15000, 15000, 15000};
  for (int range = 0; range < 8; ++range) {
    EXPECT_EQ(config->lowerLimit[range], lower[range]) << range;
    EXPECT_EQ(config->upperLimit[range], upper[range]) << range;
  }
}

// A refused block must change no setting, so the checks have to be complete before the first field
// is assigned. Each case carries a single kind of damage, which keeps one check from hiding the
// absence of another.
TEST(AbateCfgReduceObject, DamagedBlocksAreRefusedWithoutChange)
{
  const auto entries4 = std::vector<std::tuple<uint8_t, uint16_t, uint16_t>>(4, {1, 5, 6});
  const auto entries8 = std::vector<std::tuple<uint8_t, uint16_t, uint16_t>>(8, {1, 5, 6});
  struct SCase
  {
    const char* what;
    uint32_t storedVersion;
    Bytes bytes;
  };
  std::vector<SCase> cases = {
      {"160-byte block of version 0x20000", 0x10001, Block(160, 0x20000, 1, 1, entries4)},
      {"288-byte block of version 0x30000", 0x20000, Block(288, 0x30000, 1, 1, entries8)},
      {"size word of the other layout", 0x20000, Block(288, 0x20000, 1, 1, entries8)},
      {"eight entries announced in the short block", 0x10001, Block(160, 0x10001, 1, 1, entries4)},
      {"four entries announced in the long block", 0x20000, Block(288, 0x20000, 1, 1, entries8)},
      {"entry size not 32", 0x20000, Block(288, 0x20000, 1, 1, entries8)},
      {"short block", 0x20000, Block(288, 0x20000, 1, 1, entries8)},
      {"empty", 0x10001, {}},
  };
  // The damage is applied by position in the list above. Inserting or reordering cases without
  // adjusting these indices would damage the wrong block.
  Put<uint32_t>(cases[2].bytes, 0, 160);
  cases[3].bytes[10] = 8;
  cases[4].bytes[10] = 4;
  // The size word of the last entry, at offset 256. A reader that applied entries while still
  // checking them would already have taken the first seven.
  Put<uint32_t>(cases[5].bytes, 32 + 32 * 7, 31);
  cases[6].bytes.resize(287);
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto config = NewConfig();
    // With a value other than the default, a refusal that resets the object would show up as a
    // change too.
    config->lowerLimit[3] = 77;
    const SOwnFields before = OwnFields(*config);
    CMemFile file;
    Load(file, c.bytes);
    EXPECT_FALSE(config->Read(file, c.storedVersion, 0));
    EXPECT_EQ(OwnFields(*config), before);
  }
}

// Builds the oldest layout, which has no size or version word: the two single bytes, eight 16-bit
// limits as lower and upper pairs for ranges 0 to 3, then the order bytes. With four of those it
// is 2 + 16 + 4 = 22 bytes long.
Bytes Legacy(bool bigEndian, uint8_t enabled, uint8_t searchByte, const uint16_t (&limits)[8], const Bytes& order)
{
  Bytes bytes{enabled, searchByte};
  for (uint16_t limit : limits)
    Append(bytes, limit, bigEndian);
  bytes.insert(bytes.end(), order.begin(), order.end());
  return bytes;
}

TEST(AbateCfgReduceObject, OldestLayoutReadsFourRangesInTheFilesByteOrder)
{
  const uint16_t limits[8] = {0x0102, 0x0A0B, 300, 400, 500, 600, 700, 800};
  for (const bool swapped : {false, true}) {
    SCOPED_TRACE(swapped ? "big-endian" : "little-endian");
    const auto config = NewConfig();
    // This layout says nothing about ranges 4 to 7, and the read must leave them as set here. The
    // four-entry block differs: it restores their defaults.
    for (int range = 4; range < 8; ++range) {
      config->lowerLimit[range] = 9;
      config->upperLimit[range] = 99;
      config->mergeOrder[range] = 0;
    }
    CMemFile file;
    // The flag has to agree with the order Legacy used for the bytes; otherwise 0x0102 would
    // arrive as 0x0201.
    file.SwapBytes = swapped;
    Load(file, Legacy(swapped, 1, 5, limits, {3, 2, 12, 0}));
    ASSERT_TRUE(config->Read(file, 0x10000, 0));
    EXPECT_EQ(file.Tell(), 22);
    EXPECT_TRUE(config->enabled);
    EXPECT_EQ(config->searchMode, 5);
    EXPECT_EQ(config->lowerLimit[0], 0x0102);
    EXPECT_EQ(config->upperLimit[0], 0x0A0B);
    EXPECT_EQ(config->lowerLimit[3], 700);
    EXPECT_EQ(config->upperLimit[3], 800);
    // Range 12 cannot index the limits: it stands for range 7, as in the blocks.
    EXPECT_EQ(Bytes(std::begin(config->mergeOrder), std::end(config->mergeOrder)), (Bytes{3, 2, 7, 0, 0, 0, 0, 0}));
    for (int range = 4; range < 8; ++range) {
      EXPECT_EQ(config->lowerLimit[range], 9);
      EXPECT_EQ(config->upperLimit[range], 99);
    }
  }
}

// Unlike the blocks, this layout is taken over value by value, so a failed read can leave the
// object partly changed. The mode byte arrives as 1, yet searchMode must still be 0 after the
// failure.
TEST(AbateCfgReduceObject, OldestLayoutCutShortKeepsWhatArrivedButNotTheMode)
{
  const uint16_t limits[8] = {11, 12, 13, 14, 15, 16, 17, 18};
  Bytes bytes = Legacy(false, 2, 1, limits, {1, 1, 1, 1});
  // That is 9 bytes: lower 0, upper 0 and lower 1 are whole, and upper 1 has only its first byte.
  bytes.resize(2 + 2 * 3 + 1); // three limits and half of the fourth
  const auto config = NewConfig();
  CMemFile file;
  Load(file, bytes);
  EXPECT_FALSE(config->Read(file, 0, 0));
  EXPECT_FALSE(config->enabled) << "a stored 2 is not true";
  EXPECT_EQ(config->searchMode, 0);
  EXPECT_EQ(config->lowerLimit[0], 11);
  EXPECT_EQ(config->upperLimit[0], 12);
  EXPECT_EQ(config->lowerLimit[1], 13);
  EXPECT_EQ(config->upperLimit[1], 15000) << "the value that arrived short is not taken";
}

// The fields are set away from their defaults, version included, so a clone that was merely newly
// created would fail the comparisons.
TEST(AbateCfgReduceObject, CloneCopiesEveryFieldAndTheVersion)
{
  const auto config = NewConfig();
  config->enabled = true;
  config->searchMode = 1;
  config->mergeOrder[2] = 5;
  config->upperLimit[5] = 4321;
  config->valid = false;
  config->frame = 17;
  config->preset = 3;
  config->stream = 2;
  config->saveEnabled = false;
  config->version = 0x20005;
  const auto clone = std::dynamic_pointer_cast<CAbateCfgReduceObject>(config->Clone());
  ASSERT_TRUE(clone);
  EXPECT_NE(clone.get(), config.get());
  EXPECT_EQ(OwnFields(*clone), OwnFields(*config));
  EXPECT_FALSE(clone->valid);
  EXPECT_EQ(clone->frame, 17u);
  EXPECT_EQ(clone->preset, 3);
  EXPECT_EQ(clone->stream, 2);
  EXPECT_FALSE(clone->saveEnabled);
  EXPECT_EQ(clone->version, 0x20005u);
}

TEST(AbateCfgReduceObject, ShortWriteFails)
{
  // One byte less than the 288-byte block, so even a shortfall at the very end must be reported.
  CShortFile file(287);
  EXPECT_FALSE(NewConfig()->Write(file, 0));
  uint32_t crc = 5;
  // The start value must be replaced, not added to: the result is 288, not 294.
  uint64_t size = 6;
  EXPECT_TRUE(NewConfig()->CalcCrc32(crc, size, 0));
  EXPECT_EQ(size, 288u);
}

// ---- Range keys ----

std::vector<uint8_t> Numbers(const std::vector<RangeKey>& keys)
{
  std::vector<uint8_t> numbers;
  for (const RangeKey& key : keys)
    numbers.push_back(key.rangeNumber);
  return numbers;
}

// Key 20 is shared by 1 and 4, and the larger tie value 7 puts 4 first; key 50 is shared by 0 and
// 2, and 9 puts 2 first.
TEST(SortRangeKeys, AscendingKeyThenDescendingTie)
{
  std::vector<RangeKey> keys = {{0, 50.0f, 1.0}, {1, 20.0f, 3.0}, {2, 50.0f, 9.0}, {3, -5.0f, 0.0}, {4, 20.0f, 7.0}};
  SortRangeKeys(keys);
  EXPECT_EQ(Numbers(keys), (std::vector<uint8_t>{3, 4, 1, 2, 0}));
}

// NaN compares false with every number, so a plain less-than would break the strict weak ordering
// that std::sort requires, and its behaviour would be undefined. A NaN sort key goes after all
// numbers, and among equal sort keys a NaN tie goes after the numeric ties even though those
// descend.
TEST(SortRangeKeys, NotANumberSortsLastAndKeepsTheOrderTotal)
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<RangeKey> keys = {{0, nan, 1.0}, {1, 2.0f, std::nan("")}, {2, 2.0f, 4.0}, {3, 1.0f, 0.0}};
  SortRangeKeys(keys);
  EXPECT_EQ(Numbers(keys), (std::vector<uint8_t>{3, 2, 1, 0}));

  // Many keys with NaN mixed in (values such as these come from recordings):
  // the result is ordered, and the sort stays within the vector.
  std::mt19937 random(7);
  std::vector<RangeKey> many;
  for (int i = 0; i < 500; ++i) {
    // Few distinct values and about a quarter NaN make equal keys frequent, so the tie rule is
    // exercised as well.
    const float key = random() % 4 == 0 ? nan : static_cast<float>(random() % 5);
    const double tie = random() % 4 == 0 ? std::nan("") : static_cast<double>(random() % 3);
    many.push_back({static_cast<uint8_t>(i % 8), key, tie});
  }
  SortRangeKeys(many);
  for (std::size_t i = 1; i < many.size(); ++i) {
    const RangeKey& a = many[i - 1];
    const RangeKey& b = many[i];
    ASSERT_FALSE(std::isnan(a.sortKey) && !std::isnan(b.sortKey));
    if (!std::isnan(a.sortKey) && !std::isnan(b.sortKey)) {
      ASSERT_LE(a.sortKey, b.sortKey);
    }
    // Two NaN keys count as equal for the tie rule, but == is false for them, so they need their
    // own test.
    if (a.sortKey == b.sortKey || (std::isnan(a.sortKey) && std::isnan(b.sortKey))) {
      ASSERT_FALSE(std::isnan(a.tieKey) && !std::isnan(b.tieKey));
      if (!std::isnan(a.tieKey) && !std::isnan(b.tieKey)) {
        ASSERT_GE(a.tieKey, b.tieKey);
      }
    }
  }
}

} // namespace
