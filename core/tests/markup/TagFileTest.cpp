/*
 * Checks that a tag list survives being written and read back in a binary and an XML form, through
 * streams, disk paths and other file systems, and that damaged input is refused. Expected bytes
 * are built by hand with SBytes and moved in and out of a CMemFile by Fill and Contents. Saving
 * sorts the list in place, so round trips compare the loaded entries with the database after the
 * save, not with the vector it came from. Many loads start from a database that already holds an
 * entry, which shows when the list is emptied and when it is left alone.
 */
#include "core/io/FileSystem.h"
#include "core/io/IFileSystem.h"
#include "core/io/MemFile.h"
#include "core/markup/TagDatabase.h"
#include "core/markup/Xml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using qor::CMemFile;
using qor::CTagDatabase;
using qor::IFile;
using qor::STagEntry;
using Bytes = std::vector<uint8_t>;

// Builds binary tag files byte by byte, little-endian.
struct SBytes
{
  Bytes data;

  SBytes& Raw(std::string_view text)
  {
    data.insert(data.end(), text.begin(), text.end());
    return *this;
  }
  // Copies the value as it lies in memory, so the bytes come out little-endian on a little-endian
  // host. The argument's type sets the width: Number(1.25) adds eight bytes, while U8, U16 and U32
  // fix the width whatever literal they are given.
  template <typename T>
  SBytes& Number(T value)
  {
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    data.insert(data.end(), bytes, bytes + sizeof(T));
    return *this;
  }
  SBytes& U8(uint8_t value) { return Number(value); }
  SBytes& U16(uint16_t value) { return Number(value); }
  SBytes& U32(uint32_t value) { return Number(value); }
  // A text is a 32-bit byte count followed by the bytes, with no terminator: "Gain" becomes 04 00
  // 00 00 and four letters.
  SBytes& Str(std::string_view text)
  {
    U32(static_cast<uint32_t>(text.size()));
    return Raw(text);
  }
  SBytes& Header(uint8_t version, uint32_t count) { return Raw("TAGF").U8(version).U32(count); }
};

Bytes Contents(const CMemFile& file)
{
  return file.GetSize() == 0 ? Bytes{} : Bytes(file.GetData(), file.GetData() + file.GetSize());
}

// Replaces the contents and ends with a rewind, because writing leaves the position at the end and
// a reader would find nothing there.
void Fill(CMemFile& file, const Bytes& bytes)
{
  file.Clear();
  if (!bytes.empty())
    file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  file.Rewind();
}

// A database with one entry, used to see that a failed load empties the list.
CTagDatabase Stale()
{
  CTagDatabase database;
  STagEntry entry;
  entry.Name = "Stale";
  database.AddEntry(entry);
  return database;
}

STagEntry Make(std::string name, int32_t type, int32_t mode = qor::TagTextValuesDisabled)
{
  STagEntry entry;
  entry.Name = std::move(name);
  entry.DataType = type;
  entry.TextValuesMode = mode;
  return entry;
}

// Entries that the binary form keeps in full, one for each type and mode.
std::vector<STagEntry> RoundTripEntries()
{
  // Nothing here goes beyond what the binary form can hold: integer types have whole bounds, the
  // Flt32 entry has none, and text values appear only where their mode is in use. An entry that
  // broke this would come back changed and fail the binary round trip. The seven names also differ
  // ignoring case, as AddEntry demands.
  std::vector<STagEntry> entries;

  STagEntry gain = Make("Gain", qor::TagDataInt32);
  gain.SetNumericBounds(true, -40, 100);
  gain.Category = qor::TagCategoryImager;
  gain.WriteMode = qor::TagWriteReadOnly;
  gain.Description = "Detector gain, \"raw\" <units> & more";
  entries.push_back(gain);

  STagEntry emissivity = Make("Emissivity", qor::TagDataFlt64);
  emissivity.SetNumericBounds(true, 0.01, 1.0);
  emissivity.Units = qor::TagUnitsPercent;
  emissivity.Location = qor::TagLocationDefault;
  entries.push_back(emissivity);

  STagEntry site = Make("Site", qor::TagDataText, qor::TagTextValuesUseAsBounds);
  site.TextValues = {"North", "", "South \xC3\xA9"};
  site.Category = qor::TagCategoryMissionInfo;
  site.Location = qor::TagLocationInclude;
  entries.push_back(site);

  STagEntry roi = Make("Roi%%Point%%", qor::TagDataInt16, qor::TagTextValuesUseAsSuggestions);
  roi.TextValues = {"1", "2"};
  roi.SetNumericBounds(true, -32768, 32767);
  roi.Units = qor::TagUnitsKilometers;
  roi.WriteMode = qor::TagWriteChangeAll;
  entries.push_back(roi);

  STagEntry comment = Make("Comment", qor::TagDataText);
  comment.Category = qor::TagCategoryComment;
  entries.push_back(comment);

  STagEntry scale = Make("Scale", qor::TagDataFlt32); // no bounds in use
  scale.Units = qor::TagUnitsKelvin;
  entries.push_back(scale);

  STagEntry empty; // all defaults, empty name
  entries.push_back(empty);
  return entries;
}

CTagDatabase DatabaseOf(const std::vector<STagEntry>& entries)
{
  CTagDatabase database;
  for (const STagEntry& entry : entries)
    EXPECT_TRUE(database.AddEntry(entry));
  return database;
}

// ---- Binary form ----

TEST(TagFileBinary, WritesTheDocumentedBytes)
{
  STagEntry gain = Make("Gain", qor::TagDataInt32);
  gain.SetNumericBounds(true, 0, 100);
  gain.Category = 12;
  gain.WriteMode = 3;
  CTagDatabase database = DatabaseOf({gain});

  CMemFile file;
  ASSERT_TRUE(database.SaveBinary(&file));
  // The flag word 0x2004 joins 0x0004 for Int32 with 0x2000 for bounds in use. After the empty
  // description come category, units, write mode and location, one byte each, then both bounds as
  // 64-bit integers although the type is Int32.
  const Bytes expected = SBytes()
                             .Header(3, 1)
                             .Str("Gain")
                             .U16(0x2004)
                             .Str("")
                             .U8(12)
                             .U8(0)
                             .U8(3)
                             .U8(0)
                             .Number<int64_t>(0)
                             .Number<int64_t>(100)
                             .data;
  EXPECT_EQ(Contents(file), expected);

  CTagDatabase loaded = Stale();
  file.Rewind();
  ASSERT_TRUE(loaded.LoadBinary(&file));
  EXPECT_EQ(loaded.GetEntries(), database.GetEntries());
}

TEST(TagFileBinary, RoundTripInBothByteOrders)
{
  for (bool swap : {false, true}) {
    CTagDatabase database = DatabaseOf(RoundTripEntries());
    CMemFile file;
    // Has to be set before the first byte is written. The same stream object is read back, so the
    // setting holds for both directions; the file carries no mark of its byte order, as the bytes
    // in the next test show.
    file.SwapBytes = swap;
    ASSERT_TRUE(database.Save(&file));
    // Saving sorted the list in place.
    EXPECT_EQ(database.GetEntry(0).Name, "");
    EXPECT_EQ(database.GetEntry(1).Name, "Comment");

    CTagDatabase loaded;
    file.Rewind();
    ASSERT_TRUE(loaded.Load(&file)) << "swap " << swap;
    EXPECT_EQ(loaded.GetEntries(), database.GetEntries()) << "swap " << swap;
  }
}

TEST(TagFileBinary, BigEndianStoresNumbersReversed)
{
  CTagDatabase database = DatabaseOf({Make("A", qor::TagDataText)});
  CMemFile file;
  file.SwapBytes = true;
  ASSERT_TRUE(database.SaveBinary(&file));
  // Magic, version and name are single bytes and keep their order. The count, the name length and
  // the flag word 0x0001 are turned round, and the eight zeros are the description length and the
  // four code bytes.
  EXPECT_EQ(Contents(file),
            (Bytes{'T', 'A', 'G', 'F', 3, 0, 0, 0, 1, 0, 0, 0, 1, 'A', 0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(TagFileBinary, WhatTheFormDoesNotKeep)
{
  STagEntry flt32 = Make("Flt32", qor::TagDataFlt32);
  flt32.SetNumericBounds(true, 1.5, 2.5);
  STagEntry int16 = Make("Int16", qor::TagDataInt16);
  int16.SetNumericBounds(true, -2.7, 2.7);
  STagEntry disabled = Make("Disabled", qor::TagDataText);
  disabled.TextValues = {"a", "b"};
  STagEntry suggestions = Make("Suggest", qor::TagDataInt32, qor::TagTextValuesUseAsSuggestions);
  suggestions.TextValues = {"5", "6"};
  STagEntry oddCodes = Make("Odd", 9);
  oddCodes.Category = 300;
  oddCodes.Units = -1;
  oddCodes.TextValuesMode = 7;
  oddCodes.TextValues = {"x"};
  // The explicit length keeps the zero byte and the text after it inside the string; a plain
  // literal would already stop at "Cut" and prove nothing.
  STagEntry zeroInName = Make(std::string("Cut\0tail", 8), qor::TagDataText);

  CTagDatabase database = DatabaseOf({flt32, int16, disabled, suggestions, oddCodes, zeroInName});
  CMemFile file;
  ASSERT_TRUE(database.SaveBinary(&file));
  CTagDatabase loaded;
  file.Rewind();
  ASSERT_TRUE(loaded.LoadBinary(&file));
  ASSERT_EQ(loaded.GetCount(), 6);

  // Returns a copy, because auto drops the reference. A name that is not found fails the
  // expectation and then yields the shared empty entry for index -1.
  auto find = [&](const char* name) {
    int32_t index = -1;
    EXPECT_TRUE(loaded.FindEntry(name, index)) << name;
    return loaded.GetEntry(index);
  };
  // Flt32 keeps its flag but not its bounds.
  const STagEntry f = find("Flt32");
  EXPECT_TRUE(f.UseNumericBounds);
  EXPECT_EQ(f.LowBound, 0.0);
  EXPECT_EQ(f.HighBound, 0.0);
  // Integer bounds are truncated toward zero.
  const STagEntry i = find("Int16");
  EXPECT_EQ(i.LowBound, -2.0);
  EXPECT_EQ(i.HighBound, 2.0);
  // Texts are stored only while they are in use, but then for every type.
  EXPECT_TRUE(find("Disabled").TextValues.empty());
  EXPECT_EQ(find("Suggest").TextValues, (std::vector<std::string>{"5", "6"}));
  EXPECT_EQ(find("Suggest").DataType, qor::TagDataInt32);
  // Unknown codes: no type bit (Text), one byte per code, no text values.
  const STagEntry o = find("Odd");
  EXPECT_EQ(o.DataType, qor::TagDataText);
  // The low byte is kept: 300 - 256 = 44, and below, -1 reads back as 255.
  EXPECT_EQ(o.Category, 44);
  EXPECT_EQ(o.Units, 255);
  EXPECT_EQ(o.TextValuesMode, qor::TagTextValuesDisabled);
  EXPECT_TRUE(o.TextValues.empty());
  // Texts are counted up to their first zero byte.
  EXPECT_EQ(find("Cut").Name, "Cut");
}

TEST(TagFileBinary, IntegerBoundsSaturateWhenWritten)
{
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  struct Case
  {
    double low, high;
    int64_t storedLow, storedHigh;
  };
  // 2^63 as a double is one more than the largest int64_t, so it is clamped to the maximum. The
  // row after it holds the largest double below 2^63, which is 1024 less and is stored exactly.
  // NaN of either sign becomes 0.
  const Case cases[] = {
      {nan, -nan, 0, 0},
      {-inf, inf, kMin, kMax},
      {-1e300, 1e300, kMin, kMax},
      {-9223372036854775808.0, 9223372036854775808.0, kMin, kMax},
      {-9223372036854774784.0, 9223372036854774784.0, -9223372036854774784, 9223372036854774784},
      {-0.9, 0.9, 0, 0},
  };
  for (const Case& c : cases) {
    STagEntry entry = Make("N", qor::TagDataInt32);
    entry.SetNumericBounds(true, c.low, c.high);
    CMemFile file;
    ASSERT_TRUE(entry.WriteBinary(file));
    // A lone entry is written without the file header, and its two 8-byte bounds come last, so
    // they start 16 bytes before the end.
    file.Seek(-16, IFile::SeekEnd);
    EXPECT_EQ(file.ReadValue<int64_t>(), c.storedLow) << c.low;
    EXPECT_EQ(file.ReadValue<int64_t>(), c.storedHigh) << c.high;
  }
}

TEST(TagFileBinary, OlderVersionsAndTheirDefaults)
{
  // One entry per version, each with the code bytes that version holds.
  const Bytes v0 = SBytes().Header(0, 1).Str("Zero").U16(0x0002).Str("d0").data;
  // Later versions put bytes in between as well as at the end: version 1 has category and write
  // mode, version 2 inserts units between them, version 3 adds the location. What a version lacks
  // takes a default, and for the location that is Include in version 0 but Header in versions 1
  // and 2.
  const Bytes v1 = SBytes().Header(1, 1).Str("One").U16(0x0004).Str("d1").U8(7).U8(2).data;
  const Bytes v2 = SBytes().Header(2, 1).Str("Two").U16(0x0010).Str("d2").U8(7).U8(15).U8(2).data;
  const Bytes v3 = SBytes().Header(3, 1).Str("Three").U16(0x0001).Str("d3").U8(7).U8(15).U8(2).U8(2).data;
  struct Case
  {
    const Bytes& bytes;
    const char* name;
    int32_t type, category, units, writeMode, location;
  };
  const Case cases[] = {
      {v0, "Zero", qor::TagDataInt16, 0, 0, 0, qor::TagLocationInclude},
      {v1, "One", qor::TagDataInt32, 7, 0, 2, qor::TagLocationHeader},
      {v2, "Two", qor::TagDataFlt64, 7, 15, 2, qor::TagLocationHeader},
      {v3, "Three", qor::TagDataText, 7, 15, 2, qor::TagLocationDefault},
  };
  for (const Case& c : cases) {
    CMemFile file;
    Fill(file, c.bytes);
    CTagDatabase database;
    ASSERT_TRUE(database.Load(&file)) << c.name;
    ASSERT_EQ(database.GetCount(), 1);
    const STagEntry& entry = database.GetEntry(0);
    EXPECT_EQ(entry.Name, c.name);
    EXPECT_EQ(entry.DataType, c.type) << c.name;
    EXPECT_EQ(entry.Category, c.category) << c.name;
    EXPECT_EQ(entry.Units, c.units) << c.name;
    EXPECT_EQ(entry.WriteMode, c.writeMode) << c.name;
    EXPECT_EQ(entry.Location, c.location) << c.name;
    // With a single entry, a reader that took too few bytes for a version could otherwise go
    // unnoticed.
    EXPECT_EQ(file.Tell(), static_cast<int64_t>(c.bytes.size())) << c.name << ": every byte consumed";
  }
}

TEST(TagFileBinary, FlagWordIsReadByPriority)
{
  struct Case
  {
    uint16_t flags;
    int32_t type;
    int32_t mode;
    bool useBounds;
  };
  // Among the type bits the highest one wins: 0x001E sets four of them and reads as Flt64, 0x0006
  // as Int32, and none at all means Text. Of the two mode bits, 0x8000 outranks 0x4000.
  const Case cases[] = {
      {0x0000, qor::TagDataText, qor::TagTextValuesDisabled, false},
      {0x001E, qor::TagDataFlt64, qor::TagTextValuesDisabled, false},
      {0x000E, qor::TagDataFlt32, qor::TagTextValuesDisabled, false},
      {0x0006, qor::TagDataInt32, qor::TagTextValuesDisabled, false},
      {0x1F60, qor::TagDataText, qor::TagTextValuesDisabled, false},    // other bits ignored
      {0xC000, qor::TagDataText, qor::TagTextValuesUseAsBounds, false}, // no bit 0: no list stored
      {0x4000, qor::TagDataText, qor::TagTextValuesUseAsSuggestions, false},
      {0x2008, qor::TagDataFlt32, qor::TagTextValuesDisabled, true}, // no bounds stored
  };
  for (const Case& c : cases) {
    CMemFile file;
    // The entry ends after its four code bytes. A flag combination that made the reader expect a
    // list or bounds would run out of data and fail the load.
    Fill(file, SBytes().Header(3, 1).Str("F").U16(c.flags).Str("").U8(0).U8(0).U8(0).U8(0).data);
    CTagDatabase database;
    ASSERT_TRUE(database.LoadBinary(&file)) << std::hex << c.flags;
    const STagEntry& entry = database.GetEntry(0);
    EXPECT_EQ(entry.DataType, c.type) << std::hex << c.flags;
    EXPECT_EQ(entry.TextValuesMode, c.mode) << std::hex << c.flags;
    EXPECT_EQ(entry.UseNumericBounds, c.useBounds) << std::hex << c.flags;
  }

  // Bit 7 selects double bounds like Flt64, whatever the type.
  CMemFile file;
  // U32(0) fills the four code bytes at once. The low bound is greater than the high one, and both
  // come back as stored.
  Fill(file, SBytes().Header(3, 1).Str("B").U16(0x2080).Str("").U32(0).Number(1.25).Number(-3.5).data);
  CTagDatabase database;
  ASSERT_TRUE(database.LoadBinary(&file));
  EXPECT_EQ(database.GetEntry(0).DataType, qor::TagDataText);
  EXPECT_EQ(database.GetEntry(0).LowBound, 1.25);
  EXPECT_EQ(database.GetEntry(0).HighBound, -3.5);
}

TEST(TagFileBinary, ReadBinaryAppendsTextsAndKeepsUnstoredBounds)
{
  STagEntry entry;
  entry.TextValues = {"old"};
  entry.SetNumericBounds(false, 4.0, 5.0);
  entry.Units = 9;
  CMemFile file;
  // 0x6009 sets bit 0 for a stored list, 0x0008 for Flt32, 0x2000 for bounds in use and 0x4000 for
  // suggestions. Flt32 stores no bounds, so 4.0 and 5.0 stay from before while the flag turns
  // true; Units goes from 9 to 2, and "new" lands behind "old". A caller that wants just the
  // stored values has to start from a fresh entry.
  Fill(file, SBytes().Str("N").U16(0x6009).Str("D").U8(1).U8(2).U8(3).U8(2).U32(1).Str("new").data);
  ASSERT_TRUE(entry.ReadBinary(file, 3));
  EXPECT_EQ(entry.TextValues, (std::vector<std::string>{"old", "new"}));
  EXPECT_EQ(entry.DataType, qor::TagDataFlt32);
  EXPECT_TRUE(entry.UseNumericBounds);
  EXPECT_EQ(entry.LowBound, 4.0);
  EXPECT_EQ(entry.HighBound, 5.0);
  EXPECT_EQ(entry.Units, 2);
  EXPECT_FALSE(entry.ReadBinary(file, 4));
  EXPECT_FALSE(entry.ReadBinary(file, -1));
}

TEST(TagFileBinary, LoadRewindsAndEmptyDatabaseRoundTrips)
{
  CTagDatabase empty;
  CMemFile file;
  // An empty list still writes its header, nine bytes: four of magic, one of version, four of
  // count.
  ASSERT_TRUE(empty.SaveBinary(&file));
  EXPECT_EQ(Contents(file), SBytes().Header(3, 0).data);
  // The stream stands at its end; Load reads from the start.
  CTagDatabase loaded = Stale();
  ASSERT_TRUE(loaded.Load(&file));
  EXPECT_EQ(loaded.GetCount(), 0);
}

// ---- Hostile and damaged binary files ----

TEST(TagFileBinary, EveryTruncationFailsAndLeavesTheListEmpty)
{
  CTagDatabase database = DatabaseOf(RoundTripEntries());
  CMemFile file;
  ASSERT_TRUE(database.SaveBinary(&file));
  const Bytes whole = Contents(file);
  // Starts where the magic is complete and stops one byte short of the whole file. The header asks
  // for seven entries, so a cut at any point leaves something missing, and entries read before the
  // cut must not stay in the list.
  for (std::size_t size = 4; size < whole.size(); ++size) {
    CMemFile cut;
    Fill(cut, Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)));
    CTagDatabase loaded = Stale();
    EXPECT_FALSE(loaded.LoadBinary(&cut)) << "size " << size;
    EXPECT_EQ(loaded.GetCount(), 0) << "size " << size;
  }
}

TEST(TagFileBinary, DamagedFilesFail)
{
  constexpr uint32_t kHuge = 0xFFFFFFFF;
  struct Case
  {
    const char* what;
    Bytes bytes;
  };
  // A version 3 entry takes at least 14 bytes: two lengths of 4, a flag word of 2 and four codes.
  // In the case of the count above what the bytes can hold, 15 + 10 = 25 bytes follow the header,
  // fewer than the 28 that two entries need.
  const Case cases[] = {
      {"version 4", SBytes().Header(4, 0).data},
      {"version 255", SBytes().Header(255, 0).data},
      {"magic only", SBytes().Raw("TAGF").data},
      {"count beyond the data", SBytes().Header(3, kHuge).data},
      {"count above what the bytes can hold",
       SBytes().Header(3, 2).Str("A").U16(0).Str("").U8(0).U8(0).U8(0).U8(0).Raw("0123456789").data},
      {"name length beyond the data", SBytes().Header(3, 1).U32(kHuge).Raw("0123456789abcdef").data},
      {"description length beyond the data",
       SBytes().Header(3, 1).Str("A").U16(0).U32(1000).Raw("0123456789abcdef").data},
      {"text value count beyond the data",
       SBytes().Header(3, 1).Str("A").U16(0x4001).Str("").U8(0).U8(0).U8(0).U8(0).U32(kHuge).Raw("0123").data},
      {"text value length beyond the data",
       SBytes().Header(3, 1).Str("A").U16(0x8001).Str("").U8(0).U8(0).U8(0).U8(0).U32(1).U32(5).Raw("abcd").data},
      {"bounds cut short",
       SBytes().Header(3, 1).Str("A").U16(0x2002).Str("").U8(0).U8(0).U8(0).U8(0).Number<int64_t>(1).U32(0).data},
  };
  for (const Case& c : cases) {
    CMemFile file;
    Fill(file, c.bytes);
    CTagDatabase database = Stale();
    EXPECT_FALSE(database.LoadBinary(&file)) << c.what;
    EXPECT_EQ(database.GetCount(), 0) << c.what;
    // Recognition by magic sends these to the binary reader as well.
    file.Rewind();
    CTagDatabase viaLoad = Stale();
    EXPECT_FALSE(viaLoad.Load(&file)) << c.what;
    EXPECT_EQ(viaLoad.GetCount(), 0) << c.what;
  }

  // Not the binary magic at all.
  CMemFile file;
  Fill(file, SBytes().Raw("tagf").U8(3).U32(0).data);
  CTagDatabase database = Stale();
  EXPECT_FALSE(database.LoadBinary(&file));
  EXPECT_EQ(database.GetCount(), 0);
  // A null stream is turned down before the list is touched, unlike a stream with bad contents, so
  // the old entry is still there.
  CTagDatabase unchanged = Stale();
  EXPECT_FALSE(unchanged.LoadBinary(nullptr));
  EXPECT_FALSE(unchanged.Load(static_cast<IFile*>(nullptr)));
  EXPECT_EQ(unchanged.GetCount(), 1);
}

// A sink that accepts a fixed number of bytes and then refuses.
class CLimitedFile : public CMemFile
{
public:
  explicit CLimitedFile(uint64_t limit) : m_limit(limit) {}
  uint32_t Write(const void* data, uint32_t count) override
  {
    // Works out what may still be added without going below zero in unsigned arithmetic. With a
    // limit of 10 and 8 bytes written, a write of 4 passes on 2, and the short count is how the
    // writer learns of the failure.
    const uint64_t room = m_limit > GetSize() ? m_limit - GetSize() : 0;
    return CMemFile::Write(data, static_cast<uint32_t>(std::min<uint64_t>(count, room)));
  }

private:
  uint64_t m_limit;
};

TEST(TagFileBinary, FailedWritesAreReported)
{
  CTagDatabase database = DatabaseOf(RoundTripEntries());
  CMemFile whole;
  ASSERT_TRUE(database.SaveBinary(&whole));
  // Moves the point of refusal through every byte of the file, so that each single write, down to
  // the last one, has to have its result checked.
  for (uint64_t limit = 0; limit < whole.GetSize(); ++limit) {
    CLimitedFile file(limit);
    EXPECT_FALSE(database.SaveBinary(&file)) << "limit " << limit;
  }
  CLimitedFile enough(whole.GetSize());
  EXPECT_TRUE(database.SaveBinary(&enough));
}

} // namespace

// ---- XML form ----

namespace xmlform {

std::string SaveXmlText(CTagDatabase& database)
{
  CMemFile file;
  EXPECT_TRUE(database.SaveXml(&file));
  const Bytes bytes = Contents(file);
  return std::string(bytes.begin(), bytes.end());
}

// Goes through Load, so the text must also not be taken for the binary form. A document that
// should fail has to leave the list empty, without the stale entry.
CTagDatabase LoadXmlText(std::string_view text, bool expected = true)
{
  CMemFile file;
  Fill(file, Bytes(text.begin(), text.end()));
  CTagDatabase database = Stale();
  EXPECT_EQ(database.Load(&file), expected) << text;
  if (!expected) {
    EXPECT_EQ(database.GetCount(), 0) << text;
  }
  return database;
}

TEST(TagFileXml, WritesTheDocumentedForm)
{
  STagEntry gain = Make("Gain", qor::TagDataInt32, qor::TagTextValuesUseAsSuggestions);
  gain.SetNumericBounds(true, 0, 100.5);
  gain.TextValues = {"a<&>'\"b", ""};
  STagEntry odd = Make("Odd \"1\"", 9);
  odd.TextValuesMode = 5;
  odd.Category = 18;
  odd.WriteMode = -1;
  odd.Units = 20;
  odd.Location = 3;
  odd.Description = "line1\r\nline2";
  CTagDatabase database = DatabaseOf({odd, gain});

  // An entry without texts closes itself, and an empty text keeps its own element so that the
  // number of values is preserved. The line break inside the attribute is written as character
  // references, since an XML reader turns a literal one into a space.
  EXPECT_EQ(SaveXmlText(database),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
            "<TagFile>\r\n"
            "\t<TagEntry Name=\"Gain\" Description=\"\" DataType=\"Int32\" UseNumericBounds=\"true\" LowBound=\"0\" "
            "HighBound=\"100.5\" TextValuesMode=\"Use As Suggestions\" Category=\"Misc Tags\" "
            "WriteMode=\"Prompt For Update\" Units=\"None\" Location=\"Header\">\r\n"
            "\t\t<TextValue>a&lt;&amp;&gt;&apos;&quot;b</TextValue>\r\n"
            "\t\t<TextValue />\r\n"
            "\t</TagEntry>\r\n"
            // Codes outside their tables write the fallback names.
            "\t<TagEntry Name=\"Odd &quot;1&quot;\" Description=\"line1&#13;&#10;line2\" DataType=\"Text\" "
            "UseNumericBounds=\"false\" LowBound=\"0\" HighBound=\"0\" TextValuesMode=\"Disabled\" "
            "Category=\"Misc Tags\" WriteMode=\"Prompt For Update\" Units=\"None\" Location=\"Include\" />\r\n"
            "</TagFile>\r\n");
  // Saving sorted the list in place.
  EXPECT_EQ(database.GetEntry(0).Name, "Gain");
}

TEST(TagFileXml, RoundTripKeepsWhatTheBinaryFormDrops)
{
  std::vector<STagEntry> entries = RoundTripEntries();
  STagEntry flt32 = Make("Flt32", qor::TagDataFlt32);
  flt32.SetNumericBounds(true, 1.5, 2.5);
  STagEntry disabled = Make("Disabled", qor::TagDataInt16);
  // The binary form leaves out the texts of a disabled mode; XML writes them, trailing blanks
  // included.
  disabled.TextValues = {"kept", "in XML  "};
  STagEntry extremes = Make("Extremes", qor::TagDataFlt64);
  extremes.SetNumericBounds(true, -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::denorm_min());
  STagEntry precise = Make("Precise", qor::TagDataFlt64);
  // 0.1 has no exact binary form, so the text needs enough digits to lead back to the same double.
  // -0.0 equals 0.0 in a comparison, which is why the sign is looked at separately below.
  precise.SetNumericBounds(false, 0.1, -0.0);
  entries.insert(entries.end(), {flt32, disabled, extremes, precise});

  CTagDatabase database = DatabaseOf(entries);
  CMemFile file;
  ASSERT_TRUE(database.SaveXml(&file));
  CTagDatabase loaded = Stale();
  file.Rewind();
  ASSERT_TRUE(loaded.Load(&file));
  EXPECT_EQ(loaded.GetEntries(), database.GetEntries());
  int32_t index = -1;
  ASSERT_TRUE(loaded.FindEntry("Precise", index));
  EXPECT_TRUE(std::signbit(loaded.GetEntry(index).HighBound));

  // NaN bounds survive as well (they compare unequal, so look at them).
  STagEntry nan = Make("Nan", qor::TagDataFlt64);
  nan.SetNumericBounds(true, std::numeric_limits<double>::quiet_NaN(), 1.0);
  CTagDatabase withNan = DatabaseOf({nan});
  CMemFile nanFile;
  ASSERT_TRUE(withNan.SaveXml(&nanFile));
  nanFile.Rewind();
  ASSERT_TRUE(loaded.LoadXml(&nanFile));
  ASSERT_EQ(loaded.GetCount(), 1);
  EXPECT_TRUE(std::isnan(loaded.GetEntry(0).LowBound));
}

TEST(TagFileXml, ReadingByNameAndDefaults)
{
  // Values are matched without case, but element names in the list are not: tagentry and textvalue
  // are skipped. A number is read as far as it goes, so "2.5x" is 2.5, and "Int 16" with its blank
  // is no type name. After sorting, the nameless entry comes first although it is second in the
  // text.
  const CTagDatabase database = LoadXmlText(
      "<TagFile>"
      "<TagEntry Name=\"B\" Units=\"kelvin\" Location=\"include\" DataType=\"FLT64\" Category=\"comment tags\" "
      "WriteMode=\"read only\" TextValuesMode=\"use as bounds\" UseNumericBounds=\"1\" LowBound=\"-1e3\" "
      "HighBound=\"2.5x\"><TextValue>one</TextValue><textvalue>no</textvalue><TextValue>two</TextValue>"
      "<Other>no</Other></TagEntry>"
      "<TagEntry/>"
      "<TagEntry Name=\"C\" Units=\"Millimeters\" Location=\"Nowhere\" DataType=\"Int 16\" UseNumericBounds=\"no\"/>"
      "<tagentry Name=\"Lower\"/>"
      "<Comment>ignored</Comment>"
      "</TagFile>");
  ASSERT_EQ(database.GetCount(), 3);
  EXPECT_EQ(database.GetEntry(0), STagEntry()); // no attributes: all defaults

  const STagEntry& b = database.GetEntry(1);
  EXPECT_EQ(b.Name, "B");
  EXPECT_EQ(b.Units, 15);
  EXPECT_EQ(b.Location, qor::TagLocationInclude);
  EXPECT_EQ(b.DataType, qor::TagDataFlt64);
  EXPECT_EQ(b.Category, qor::TagCategoryComment);
  EXPECT_EQ(b.WriteMode, qor::TagWriteReadOnly);
  EXPECT_EQ(b.TextValuesMode, qor::TagTextValuesUseAsBounds);
  EXPECT_TRUE(b.UseNumericBounds);
  EXPECT_EQ(b.LowBound, -1000.0);
  EXPECT_EQ(b.HighBound, 2.5);
  EXPECT_EQ(b.TextValues, (std::vector<std::string>{"one", "two"}));

  // Unknown names read as code 0, an unknown location too ("Header").
  const STagEntry& c = database.GetEntry(2);
  EXPECT_EQ(c.Units, 0);
  EXPECT_EQ(c.Location, qor::TagLocationHeader);
  EXPECT_EQ(c.DataType, qor::TagDataText);
  EXPECT_FALSE(c.UseNumericBounds);
}

TEST(TagFileXml, ListsAreSortedAndDuplicatesKept)
{
  // AddEntry would refuse "alpha" next to "Alpha", but loading keeps both, in the order of the
  // document. A loaded list can therefore hold names that are equal ignoring case.
  const CTagDatabase database = LoadXmlText("<?xml version=\"1.0\"?>\n<!-- tags -->\n<TagFile>\n"
                                            "<TagEntry Name=\"zeta\"/>\n<TagEntry Name=\"Alpha\" Units=\"Days\"/>\n"
                                            "<TagEntry Name=\"Mid\"/>\n<TagEntry Name=\"alpha\" Units=\"Hours\"/>\n"
                                            "</TagFile>\n");
  std::vector<std::string> names;
  for (const STagEntry& entry : database.GetEntries())
    names.push_back(entry.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "alpha", "Mid", "zeta"}));
}

TEST(TagFileXml, DocumentsThatFail)
{
  struct Case
  {
    std::string text;
    bool loads;
  };
  // The string with zero bytes is given its length, or it would end after the version byte. A
  // TagFile root is found even behind another top-level element, but not in a different case.
  const Case cases[] = {
      {"", false},    // no root
      {"tag", false}, // fewer than four bytes, and no XML
      {"tagf", false},
      {std::string("tagf\x03\0\0\0\0", 9), false},          // lower-case magic is read as XML
      {"<tagfile><TagEntry Name=\"A\"/></tagfile>", false}, // the root name is exact
      {"<Other/>", false},
      {"<TagFile><TagEntry Name=\"A\"></TagFile>", false}, // malformed
      {"<TagFile></TagFile>", true},
      {"<TagFile/>", true},
      {"<TagFile><Other/><tagentry Name=\"A\"/></TagFile>", true}, // no "TagEntry" child
      {"<Other/><TagFile><TagEntry Name=\"A\"/></TagFile>", true},
  };
  for (const Case& c : cases) {
    const CTagDatabase database = LoadXmlText(c.text, c.loads);
    if (c.loads) {
      // The expected count comes from the text itself; the search is case-sensitive, and each
      // loading case holds at most one such element.
      EXPECT_EQ(database.GetCount(), c.text.find("<TagEntry") == std::string::npos ? 0 : 1) << c.text;
    }
  }
}

TEST(TagFileXml, ReadXmlOnADocumentCursor)
{
  qor::CXmlDocument document;
  ASSERT_TRUE(document.LoadFromString("<tagentry Name=\"N\"><TextValue>new</TextValue></tagentry>"));
  const std::string before = document.SaveToString();
  // ReadXml reads the element under the cursor, so the cursor is placed first. A tagentry element
  // is accepted here, while a database load passes over it.
  ASSERT_TRUE(document.FindElem("tagentry"));

  STagEntry entry;
  entry.TextValues = {"old"};
  // The element has no Units attribute, so 5 gives way to code 0. Texts are added behind the old
  // ones instead.
  entry.Units = 5;
  // The entry element's name is compared without case.
  ASSERT_TRUE(entry.ReadXml(document));
  EXPECT_EQ(entry.Name, "N");
  EXPECT_EQ(entry.Units, 0); // overwritten
  EXPECT_EQ(entry.TextValues, (std::vector<std::string>{"old", "new"}));
  // Reading adds nothing to the document.
  EXPECT_EQ(document.SaveToString(), before);

  qor::CXmlDocument other;
  ASSERT_TRUE(other.LoadFromString("<Entry Name=\"X\"/>"));
  STagEntry untouched;
  EXPECT_FALSE(untouched.ReadXml(other));
  qor::CXmlDocument empty;
  EXPECT_FALSE(untouched.ReadXml(empty));
  EXPECT_EQ(untouched, STagEntry());
}

} // namespace xmlform

// ---- Paths and file systems ----

namespace paths {

// A folder of its own for each test, removed afterwards.
class TagFilePaths : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_folder = qor::CFileSystem::GetInstance()->CreateTempDirectory();
    ASSERT_FALSE(m_folder.empty());
  }
  void TearDown() override { qor::CFileSystem::GetInstance()->RemoveDirectory(m_folder, true); }

  std::wstring Path(const std::wstring& name) const { return m_folder + L"/" + name; }

  Bytes Read(const std::wstring& name) const
  {
    std::unique_ptr<IFile> file = qor::CFileSystem::GetInstance()->OpenFile(Path(name), qor::kOpenReadExisting);
    if (!file)
      return {};
    Bytes bytes(file->GetSize());
    if (!bytes.empty())
      file->Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return bytes;
  }

  std::wstring m_folder;
};

TEST_F(TagFilePaths, BothFormsRoundTripThroughTheDisk)
{
  CTagDatabase database = DatabaseOf(RoundTripEntries());
  ASSERT_TRUE(database.Save(Path(L"tags.bin")));
  ASSERT_TRUE(database.SaveXml(Path(L"tags \u00e9.xml")));
  CMemFile stream;
  ASSERT_TRUE(database.SaveBinary(&stream));
  EXPECT_EQ(Read(L"tags.bin"), Contents(stream));

  // Load tells the two forms apart by their first bytes, and the second name adds a blank and a
  // non-ASCII letter to the path.
  for (const wchar_t* name : {L"tags.bin", L"tags \u00e9.xml"}) {
    CTagDatabase loaded = Stale();
    ASSERT_TRUE(loaded.Load(Path(name)));
    EXPECT_EQ(loaded.GetEntries(), database.GetEntries());
  }
  CTagDatabase loaded;
  EXPECT_TRUE(loaded.LoadBinary(Path(L"tags.bin")));
  EXPECT_TRUE(loaded.LoadXml(Path(L"tags \u00e9.xml")));
  EXPECT_EQ(loaded.GetEntries(), database.GetEntries());
  // The other form's reader refuses the file and empties the list.
  EXPECT_FALSE(loaded.LoadXml(Path(L"tags.bin")));
  EXPECT_EQ(loaded.GetCount(), 0);
  EXPECT_FALSE(loaded.LoadBinary(Path(L"tags \u00e9.xml")));
}

TEST_F(TagFilePaths, FilesThatCannotBeOpenedChangeNothing)
{
  // Added out of order, so that a save that sorted before opening its file would be noticed by the
  // first name.
  CTagDatabase database = DatabaseOf({Make("B", 0), Make("A", 0)});
  EXPECT_FALSE(database.Load(Path(L"missing.tags")));
  EXPECT_FALSE(database.LoadXml(Path(L"missing.xml")));
  EXPECT_FALSE(database.LoadBinary(m_folder)); // a directory
  EXPECT_FALSE(database.Save(Path(L"no/such/folder/tags.bin")));
  EXPECT_FALSE(database.SaveXml(Path(L"no/such/folder/tags.xml")));
  // Neither emptied nor sorted.
  ASSERT_EQ(database.GetCount(), 2);
  EXPECT_EQ(database.GetEntry(0).Name, "B");
}

TEST_F(TagFilePaths, SaveReplacesTheWholeFile)
{
  CTagDatabase big = DatabaseOf(RoundTripEntries());
  ASSERT_TRUE(big.SaveXml(Path(L"tags.xml")));
  CTagDatabase small = DatabaseOf({Make("Only", 0)});
  // Seven entries first, then one: a tail of the longer file left in place would spoil the load
  // that follows.
  ASSERT_TRUE(small.SaveXml(Path(L"tags.xml")));
  CTagDatabase loaded;
  ASSERT_TRUE(loaded.Load(Path(L"tags.xml")));
  EXPECT_EQ(loaded.GetEntries(), small.GetEntries());
  // No temporary file is left behind.
  EXPECT_EQ(qor::CFileSystem::GetInstance()->Enumerate(m_folder, L"").entries.size(), 1u);
}

// A file system of named byte blocks in memory; a file's bytes are stored when
// its stream is destroyed.
class CMemoryFileSystem : public qor::IFileSystem
{
public:
  std::map<std::wstring, Bytes> files;
  std::vector<uint32_t> openFlags;

  // The flags are recorded before anything can fail, so refused opens are counted too. The streams
  // keep a reference to the stored block; std::map does not move its elements, so adding files
  // leaves the reference valid, but a file must not be erased while a stream on it is open.
  std::unique_ptr<IFile> OpenFile(const std::wstring& path, uint32_t flags) override
  {
    openFlags.push_back(flags);
    auto found = files.find(path);
    if (flags & qor::CreateAlways) {
      files[path].clear();
      return std::make_unique<CStoredFile>(files[path], Bytes());
    }
    if (found == files.end())
      return nullptr;
    // The same block serves as both target and initial contents; it is copied into the stream now
    // and written back when the stream goes.
    return std::make_unique<CStoredFile>(found->second, found->second);
  }
  qor::SDirectoryListing Enumerate(const std::wstring&, const std::wstring&) override { return {}; }
  qor::SDirectoryEntry GetInfo(const std::wstring&) override { return {}; }
  bool DeleteFile(const std::wstring& path) override { return files.erase(path) == 1; }
  bool CreateDirectory(const std::wstring&, bool) override { return false; }
  bool RemoveDirectory(const std::wstring&, bool) override { return false; }
  bool SetCurrentDirectory(const std::wstring&) override { return false; }
  std::wstring GetCurrentDirectory() override { return L"/"; }
  std::wstring GetFullPath(const std::wstring& path) override { return path; }

private:
  class CStoredFile : public CMemFile
  {
  public:
    CStoredFile(Bytes& store, const Bytes& initial) : m_store(store)
    {
      if (!initial.empty())
        CMemFile::Write(initial.data(), static_cast<uint32_t>(initial.size()));
      Rewind();
    }
    // Runs before the CMemFile part is destroyed, so its data can still be read. A null pointer
    // means there is nothing to copy and leaves an empty block.
    ~CStoredFile() override
    {
      const uint8_t* data = GetData();
      m_store = data ? Bytes(data, data + GetSize()) : Bytes();
    }

  private:
    Bytes& m_store;
  };
};

TEST(TagFileSystems, OtherFileSystemsUseTheDocumentedOpenFlags)
{
  CMemoryFileSystem fileSystem;
  CTagDatabase database = DatabaseOf(RoundTripEntries());
  ASSERT_TRUE(database.Save(&fileSystem, L"a.tags"));
  ASSERT_TRUE(database.SaveXml(&fileSystem, L"a.xml"));
  CTagDatabase loaded;
  ASSERT_TRUE(loaded.Load(&fileSystem, L"a.tags"));
  EXPECT_EQ(loaded.GetEntries(), database.GetEntries());
  ASSERT_TRUE(loaded.Load(&fileSystem, L"a.xml"));
  EXPECT_EQ(loaded.GetEntries(), database.GetEntries());
  ASSERT_TRUE(loaded.LoadBinary(&fileSystem, L"a.tags"));
  ASSERT_TRUE(loaded.LoadXml(&fileSystem, L"a.xml"));
  EXPECT_FALSE(loaded.LoadXml(&fileSystem, L"missing"));
  EXPECT_EQ(loaded.GetCount(), static_cast<int32_t>(RoundTripEntries().size()));
  // Two saves and five loads, the last being the attempt on the missing file, which is recorded
  // although it returned no stream.
  EXPECT_EQ(fileSystem.openFlags, (std::vector<uint32_t>{0x28, 0x28, 0x12, 0x12, 0x12, 0x12, 0x12}));

  CMemFile stream;
  ASSERT_TRUE(database.SaveBinary(&stream));
  // The bytes are there because Save has released its stream by the time it returns.
  EXPECT_EQ(fileSystem.files[L"a.tags"], Contents(stream));
  EXPECT_FALSE(loaded.Load(static_cast<qor::IFileSystem*>(nullptr), L"a.tags"));
  EXPECT_FALSE(database.Save(static_cast<qor::IFileSystem*>(nullptr), L"a.tags"));
}

} // namespace paths
