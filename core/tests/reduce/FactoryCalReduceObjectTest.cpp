// The factory calibration records of the Brenor, Quelta, Tamberlow and Ostrel
// camera families: stored forms in both byte orders, older layouts, damaged
// records and copies.

#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/OstrelFactoryCalReduceObject.h"
#include "core/reduce/QueltaFactoryCalReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "core/reduce/TamberlowFactoryCalReduceObject.h"
#include "core/tests/reduce/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using namespace qor;
using namespace qor::reduce;
using namespace qor::reduce::test;

namespace {

// Records are created through each class's own CreateInstance with the shared factory, so every
// test starts from a record in its new state. Tests that need stale contents have to put them
// there themselves.
template <typename T>
std::shared_ptr<T> New()
{
  return T::CreateInstance(CReduceObjectFactory::GetInstance());
}

// ---- Brenor and Quelta ----

void FillBrenor(CBrenorFactoryCalReduceObject& cal)
{
  // The values differ from field to field, so two fields stored in each other's place would show.
  // detectorC has four different bytes and reads 0x04030201 when reversed, while 0x1111, 0x2222
  // and 0x3333 look the same in both byte orders and say nothing about swapping.
  cal.detectorA = 1.5f;
  cal.detectorB = -7;
  cal.detectorC = 0x01020304;
  cal.detectorD = -2.25f;
  cal.detectorE = 0x1111;
  cal.detectorF = 0x2222;
  cal.detectorG = 0x3333;
  for (int i = 0; i < 14; ++i)
    cal.constants[i] = 100.0f + static_cast<float>(i);
}

Bytes BrenorBytes(const CBrenorFactoryCalReduceObject& cal)
{
  return Written(cal);
}

// Comparing the written forms covers the 78 stored bytes only. valid, preset, stream and version
// are not among them, so a test that cares about those must check them separately.
void ExpectSameBrenor(const CBrenorFactoryCalReduceObject& a, const CBrenorFactoryCalReduceObject& b)
{
  EXPECT_EQ(BrenorBytes(a), BrenorBytes(b));
}

TEST(BrenorFactoryCalReduceObject, ValuesAtTheirOffsets)
{
  const auto cal = New<CBrenorFactoryCalReduceObject>();
  ASSERT_TRUE(cal);
  // A new record carries the one stored version that Read accepts for this family, and it is not
  // valid until something outside Read says so.
  EXPECT_EQ(cal->version, 0x10000u);
  EXPECT_FALSE(cal->valid);
  FillBrenor(*cal);
  const Bytes bytes = Written(*cal);
  // Four 4-byte values, three 2-byte values and fourteen floats make 16 + 6 + 56 = 78 bytes with
  // no padding. The constants therefore start at 22, which is not a multiple of four, and a plain
  // copy of an aligned struct would not give this layout.
  ASSERT_EQ(bytes.size(), 78u);
  EXPECT_EQ(Get<float>(bytes, 0), 1.5f);
  EXPECT_EQ(Get<int32_t>(bytes, 4), -7);
  EXPECT_EQ(Get<int32_t>(bytes, 8), 0x01020304);
  EXPECT_EQ(Get<float>(bytes, 12), -2.25f);
  EXPECT_EQ(Get<uint16_t>(bytes, 16), 0x1111);
  EXPECT_EQ(Get<uint16_t>(bytes, 18), 0x2222);
  EXPECT_EQ(Get<uint16_t>(bytes, 20), 0x3333);
  EXPECT_EQ(Get<float>(bytes, 22), 100.0f);
  // The last constant, index 13, lies at 22 + 13 * 4 = 74 and holds 100 + 13.
  EXPECT_EQ(Get<float>(bytes, 74), 113.0f);
  ExpectCrcOfWrittenForm(*cal);
}

TEST(BrenorFactoryCalReduceObject, OtherVersionsAreRefusedAndLeaveTheRecordReset)
{
  const auto source = New<CBrenorFactoryCalReduceObject>();
  FillBrenor(*source);
  const Bytes bytes = Written(*source);
  // 0xFFFF and 0x10001 are the direct neighbours of the accepted 0x10000, so a range check in
  // place of an exact match would fail here.
  for (const uint32_t storedVersion : {0u, 0xFFFFu, 0x10001u, 0x20000u}) {
    SCOPED_TRACE(storedVersion);
    const auto cal = New<CBrenorFactoryCalReduceObject>();
    // The target is filled and marked valid first. A refusal that simply returned false and left
    // the old contents in place would then be caught by the checks below.
    FillBrenor(*cal);
    cal->valid = true;
    CMemFile file;
    Load(file, bytes);
    EXPECT_FALSE(cal->Read(file, storedVersion, 0));
    EXPECT_FALSE(cal->valid);
    // The bytes offered were a complete, well-formed record, so zeros here mean that the version
    // alone decided and that no field was taken over.
    EXPECT_EQ(Written(*cal), Bytes(78, 0));
  }
}

// Unlike the Brenor record, this one ignores the stored version: the same 56 bytes must load the
// same way under each number tried. The layout is a 4-byte kind, seven floats, two 4-byte counts
// and four floats, or 4 + 28 + 8 + 16.
TEST(QueltaFactoryCalReduceObject, ValuesAtTheirOffsetsUnderAnyVersion)
{
  const auto cal = New<CQueltaFactoryCalReduceObject>();
  ASSERT_TRUE(cal);
  cal->modelKind = 3;
  for (int i = 0; i < 7; ++i)
    cal->coefficients[i] = 0.5f * static_cast<float>(i + 1);
  cal->lowCount = 100;
  cal->highCount = 60000;
  cal->lowTemperature = -20.0f;
  cal->highTemperature = 150.0f;
  cal->detectorTemp = 77.0f;
  cal->integrationTime = 250.0f;
  const Bytes bytes = Written(*cal);
  ASSERT_EQ(bytes.size(), 56u);
  EXPECT_EQ(Get<uint32_t>(bytes, 0), 3u);
  EXPECT_EQ(Get<float>(bytes, 4), 0.5f);
  // The last coefficient, index 6, lies at 4 + 6 * 4 = 28 and holds 0.5 * 7.
  EXPECT_EQ(Get<float>(bytes, 28), 3.5f);
  EXPECT_EQ(Get<uint32_t>(bytes, 32), 100u);
  EXPECT_EQ(Get<uint32_t>(bytes, 36), 60000u);
  EXPECT_EQ(Get<float>(bytes, 40), -20.0f);
  EXPECT_EQ(Get<float>(bytes, 52), 250.0f);

  for (const uint32_t storedVersion : {0u, 0x10000u, 0x20000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(storedVersion);
    const auto back = New<CQueltaFactoryCalReduceObject>();
    CMemFile file;
    Load(file, bytes);
    ASSERT_TRUE(back->Read(file, storedVersion, 0));
    EXPECT_EQ(file.Tell(), 56);
    EXPECT_EQ(Written(*back), bytes);
    // A successful Read does not mark the record valid; that flag is left to the caller.
    EXPECT_FALSE(back->valid);
  }
}

// Swapping is a property of the file, not of the record. Written with its third argument true
// gives the reversed form, and a reader gets the numbers back only if its own file has SwapBytes
// set as well.
TEST(FactoryCalReduceObjects, ByteSwappedStreamsRoundTripAndUnswappedReadsReverse)
{
  const auto brenor = New<CBrenorFactoryCalReduceObject>();
  FillBrenor(*brenor);
  const Bytes swapped = Written(*brenor, 0, true);
  ASSERT_EQ(swapped.size(), 78u);
  EXPECT_EQ(Get<int32_t>(swapped, 8), 0x04030201);

  const auto back = New<CBrenorFactoryCalReduceObject>();
  CMemFile file;
  file.SwapBytes = true;
  Load(file, swapped);
  ASSERT_TRUE(back->Read(file, 0x10000, 0));
  ExpectSameBrenor(*back, *brenor);

  // The Brenor form holds nothing that tells its byte order, so reading with the wrong setting
  // succeeds and gives reversed numbers. Callers must set SwapBytes correctly before Read, because
  // the return value will not warn them.
  const auto plain = New<CBrenorFactoryCalReduceObject>();
  CMemFile unswapped;
  Load(unswapped, swapped);
  ASSERT_TRUE(plain->Read(unswapped, 0x10000, 0));
  EXPECT_EQ(plain->detectorC, 0x04030201);
  EXPECT_EQ(plain->detectorE, 0x1111);
  // -7 is stored as 0xFFFFFFF9, whose bytes reversed give 0xF9FFFFFF.
  EXPECT_EQ(plain->detectorB, static_cast<int32_t>(0xF9FFFFFF));

  const auto quelta = New<CQueltaFactoryCalReduceObject>();
  quelta->modelKind = 2;
  quelta->highCount = 0x00010203;
  quelta->integrationTime = 12.5f;
  const auto quelta2 = New<CQueltaFactoryCalReduceObject>();
  CMemFile qfile;
  qfile.SwapBytes = true;
  Load(qfile, Written(*quelta, 0, true));
  ASSERT_TRUE(quelta2->Read(qfile, 0x10000, 0));
  EXPECT_EQ(Written(*quelta2), Written(*quelta));
}

TEST(FactoryCalReduceObjects, ShortReadKeepsWhatArrivedAndZeroesTheRest)
{
  const auto source = New<CBrenorFactoryCalReduceObject>();
  FillBrenor(*source);
  Bytes bytes = Written(*source);
  bytes.resize(10); // value 1, value 2, half of value 3
  const auto cal = New<CBrenorFactoryCalReduceObject>();
  // A value past the cut is set beforehand, so that finding 0 there afterwards shows it was
  // cleared and not merely never touched.
  cal->detectorD = 9.0f;
  CMemFile file;
  Load(file, bytes);
  EXPECT_FALSE(cal->Read(file, 0x10000, 0));
  EXPECT_EQ(cal->detectorA, 1.5f);
  EXPECT_EQ(cal->detectorB, -7);
  // Two of the four bytes of this value did arrive, but a partly read number is dropped as a whole
  // and not kept as a mixture.
  EXPECT_EQ(cal->detectorC, 0);
  EXPECT_EQ(cal->detectorD, 0.0f);

  const auto quelta = New<CQueltaFactoryCalReduceObject>();
  CMemFile empty;
  EXPECT_FALSE(quelta->Read(empty, 0x10000, 0));
  // The limit is one byte less than the 78 the record needs, so a failure on the very last bytes
  // must still reach the result of Write.
  CShortFile full(77);
  EXPECT_FALSE(source->Write(full, 0));
}

// crc and size are reused for the second record without being cleared. The second size must be 56
// and not 78 + 56, so CalcCrc32 sets its outputs and does not add to them.
TEST(FactoryCalReduceObjects, NewRecordsCrcIsThatOfZeros)
{
  uint32_t crc = 0;
  uint64_t size = 0;
  ASSERT_TRUE(New<CBrenorFactoryCalReduceObject>()->CalcCrc32(crc, size, 0));
  EXPECT_EQ(size, 78u);
  EXPECT_EQ(crc, ReferenceCrc32(Bytes(78, 0)));
  ASSERT_TRUE(New<CQueltaFactoryCalReduceObject>()->CalcCrc32(crc, size, 0));
  EXPECT_EQ(size, 56u);
  EXPECT_EQ(crc, ReferenceCrc32(Bytes(56, 0)));
}

TEST(FactoryCalReduceObjects, CloneOfAReadRecord)
{
  const auto source = New<CBrenorFactoryCalReduceObject>();
  FillBrenor(*source);
  const auto cal = New<CBrenorFactoryCalReduceObject>();
  CMemFile file;
  Load(file, Written(*source));
  ASSERT_TRUE(cal->Read(file, 0x10000, 0));
  cal->valid = true;
  cal->preset = 2;
  cal->stream = 1;
  // The version is changed to a number no new record has, to show that Clone does not carry it
  // over: the clone keeps the 0x10000 it was created with, while valid, preset and stream follow
  // the source.
  cal->version = 0x10005;
  const auto clone = std::dynamic_pointer_cast<CBrenorFactoryCalReduceObject>(cal->Clone());
  ASSERT_TRUE(clone);
  ExpectSameBrenor(*clone, *source);
  EXPECT_TRUE(clone->valid);
  EXPECT_EQ(clone->preset, 2);
  EXPECT_EQ(clone->stream, 1);
  EXPECT_EQ(clone->version, 0x10000u);
}

// ---- Tamberlow ----

void FillTamberlow(CTamberlowFactoryCalReduceObject& cal)
{
  // extraValues are the negatives of polyCoeff, so the two arrays of eight doubles cannot be taken
  // for each other in the stored form. The tables are not filled here; a test that wants them
  // calls SetTableCount itself.
  cal.polyDegree = 3;
  for (int i = 0; i < 8; ++i) {
    cal.polyCoeff[i] = 1.0 + i;
    cal.extraValues[i] = -1.0 - i;
  }
  cal.planckR = 11.0;
  cal.planckB = 12.0;
  cal.planckF = 13.0;
  cal.extraWord = -99;
  for (int i = 0; i < 6; ++i)
    cal.atmosphere[i] = 0.1 * (i + 1);
  cal.lowTemperature = -40.0f;
  cal.highTemperature = 120.0f;
  cal.extraFloat1 = 5.5f;
  cal.extraFloat2 = 6.5f;
  cal.lowCount = 1000;
  cal.highCount = 16000;
}

// The current form is a fixed block of 512 bytes that starts with its own size and version,
// followed by tableA and then tableB. Three entries of two doubles each add 3 * 2 * 8 = 48 bytes.
// The offsets checked here are the stored format, so moving one would make existing records
// unreadable.
TEST(TamberlowFactoryCalReduceObject, BlockLayoutAndTables)
{
  const auto cal = New<CTamberlowFactoryCalReduceObject>();
  ASSERT_TRUE(cal);
  EXPECT_TRUE(cal->ClassFlag());
  EXPECT_EQ(cal->version, 0x10001u);
  FillTamberlow(*cal);
  ASSERT_TRUE(cal->SetTableCount(3));
  for (int i = 0; i < 3; ++i) {
    cal->tableA[i] = 0.25 * i;
    cal->tableB[i] = 1000.0 + i;
  }
  const Bytes bytes = Written(*cal);
  ASSERT_EQ(bytes.size(), 512u + 48u);
  EXPECT_EQ(Get<uint32_t>(bytes, 0), 512u);
  EXPECT_EQ(Get<uint32_t>(bytes, 4), 0x10001u);
  EXPECT_EQ(Get<int32_t>(bytes, 8), 3);
  EXPECT_EQ(Get<double>(bytes, 12), 1.0);
  EXPECT_EQ(Get<double>(bytes, 68), 8.0);
  EXPECT_EQ(Get<int32_t>(bytes, 76), -99);
  EXPECT_EQ(Get<double>(bytes, 80), -1.0);
  // The atmosphere values are not stored together: the first stands at 144, ahead of the three
  // planck values, and the other five follow them from 176. A single copy of the array would put
  // five of them in the wrong place.
  EXPECT_EQ(Get<double>(bytes, 144), 0.1);
  EXPECT_EQ(Get<double>(bytes, 152), 11.0);
  EXPECT_EQ(Get<double>(bytes, 160), 12.0);
  EXPECT_EQ(Get<double>(bytes, 168), 13.0);
  EXPECT_EQ(Get<double>(bytes, 176), 0.2);
  // The product is spelled out because 0.1 * 6 in double arithmetic is not the same number as the
  // literal 0.6, and the comparison is exact.
  EXPECT_EQ(Get<double>(bytes, 208), 0.1 * 6);
  EXPECT_EQ(Get<float>(bytes, 216), -40.0f);
  EXPECT_EQ(Get<float>(bytes, 228), 6.5f);
  EXPECT_EQ(Get<uint16_t>(bytes, 232), 1000);
  EXPECT_EQ(Get<uint16_t>(bytes, 234), 16000);
  EXPECT_EQ(Get<int32_t>(bytes, 236), 3);
  // The rest of the block after the table count is written as zeros. It is part of the bytes that
  // the CRC covers, so leftovers there would give equal records different checksums.
  EXPECT_EQ(Bytes(bytes.begin() + 240, bytes.begin() + 512), Bytes(272, 0));
  // tableA[2] lies 2 * 8 bytes into the tables, and tableB begins where three entries of tableA
  // end, at 3 * 8. With another count tableB starts elsewhere, so a reader has to know the count
  // first.
  EXPECT_EQ(Get<double>(bytes, 512 + 16), 0.5);
  EXPECT_EQ(Get<double>(bytes, 512 + 24), 1000.0);
  ExpectCrcOfWrittenForm(*cal);

  const auto back = New<CTamberlowFactoryCalReduceObject>();
  CMemFile file;
  Load(file, bytes);
  ASSERT_TRUE(back->Read(file, 0x10001, 0));
  EXPECT_EQ(file.Tell(), 560);
  ASSERT_EQ(back->tableCount, 3);
  EXPECT_EQ(back->tableA[2], 0.5);
  EXPECT_EQ(back->tableB[2], 1002.0);
  EXPECT_EQ(Written(*back), bytes);
}

TEST(TamberlowFactoryCalReduceObject, NewRecordRoundTripsAsNew)
{
  const auto cal = New<CTamberlowFactoryCalReduceObject>();
  const Bytes bytes = Written(*cal);
  ASSERT_EQ(bytes.size(), 512u);
  const auto back = New<CTamberlowFactoryCalReduceObject>();
  // The target gets values and two tables before the read, so the checks below show that reading a
  // record without tables also releases the tables held before.
  FillTamberlow(*back);
  back->SetTableCount(2);
  CMemFile file;
  Load(file, bytes);
  ASSERT_TRUE(back->Read(file, 0x10001, 0));
  EXPECT_EQ(back->tableCount, 0);
  EXPECT_FALSE(back->tableA);
  EXPECT_FALSE(back->tableB);
  EXPECT_EQ(Written(*back), bytes);
}

TEST(TamberlowFactoryCalReduceObject, MissingTableWritesNoTables)
{
  const auto cal = New<CTamberlowFactoryCalReduceObject>();
  ASSERT_TRUE(cal->SetTableCount(5));
  // With only one of the two tables present, neither is written, and the stored count becomes 0
  // even though 5 was set. A count of 5 would make a reader look for 80 bytes that are not in the
  // file.
  cal->tableB.reset();
  const Bytes bytes = Written(*cal);
  ASSERT_EQ(bytes.size(), 512u);
  EXPECT_EQ(Get<int32_t>(bytes, 236), 0);
}

TEST(TamberlowFactoryCalReduceObject, DamagedBlocksAreRefused)
{
  const auto source = New<CTamberlowFactoryCalReduceObject>();
  ASSERT_TRUE(source->SetTableCount(2));
  const Bytes good = Written(*source);
  // Each case overwrites one 4-byte word of a good record and then cuts it to keep bytes. The two
  // cases about cutting put back the 512 that is already at offset 0, so there only the length
  // differs.
  struct SCase
  {
    const char* what;
    std::size_t offset;
    int64_t value; // written as int32
    std::size_t keep;
  };
  // The good record is 512 + 2 * 16 = 544 bytes long. A count of 3 needs 48 bytes where 32 are
  // left, which is the smallest excess that must be noticed.
  const SCase cases[] = {
      {"block version 0x20000", 4, 0x20000, good.size()},
      {"size word 511", 0, 511, good.size()},
      {"tables cut short", 0, 512, good.size() - 1},
      {"block cut short", 0, 512, 300},
      // Counts that the bytes left cannot hold are refused before anything
      // is allocated for them.
      {"count far beyond the file", 236, 0x7FFFFFFF, good.size()},
      {"count one beyond the file", 236, 3, good.size()},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = good;
    Put<int32_t>(bytes, c.offset, static_cast<int32_t>(c.value));
    bytes.resize(c.keep);
    const auto cal = New<CTamberlowFactoryCalReduceObject>();
    CMemFile file;
    Load(file, bytes);
    EXPECT_FALSE(cal->Read(file, 0x10001, 0));
    EXPECT_FALSE(cal->valid);
  }

  // A count of zero or less means no tables: nothing more is read.
  Bytes negative = good;
  Put<int32_t>(negative, 236, -5);
  const auto cal = New<CTamberlowFactoryCalReduceObject>();
  CMemFile file;
  Load(file, negative);
  ASSERT_TRUE(cal->Read(file, 0x10001, 0));
  // The 32 bytes of table data are still in the file, and the position right after the block shows
  // that they were skipped and not read. The count in memory is 0, not the stored -5.
  EXPECT_EQ(file.Tell(), 512);
  EXPECT_EQ(cal->tableCount, 0);
  EXPECT_FALSE(cal->tableA);
}

// The older form: scalars in the stream's byte order, tables raw.
Bytes TamberlowLegacy(bool bigEndian, int32_t count)
{
  Bytes bytes;
  Append<int32_t>(bytes, 2, bigEndian);
  for (int i = 0; i < 8; ++i)
    Append<double>(bytes, 1.0 + i, bigEndian);
  Append<double>(bytes, 11.0, bigEndian);
  Append<double>(bytes, 12.0, bigEndian);
  Append<double>(bytes, 13.0, bigEndian);
  Append<int32_t>(bytes, count, bigEndian);
  for (int32_t i = 0; i < 2 * count; ++i)
    Append<double>(bytes, 0.5 * i); // raw, little-endian whatever the stream
  Append<int32_t>(bytes, 77, bigEndian);
  for (int i = 0; i < 8; ++i)
    Append<double>(bytes, -1.0 - i, bigEndian);
  for (int i = 0; i < 6; ++i)
    Append<double>(bytes, 0.1 * (i + 1), bigEndian);
  for (float value : {-40.0f, 120.0f, 5.5f, 6.5f})
    Append<float>(bytes, value, bigEndian);
  Append<uint16_t>(bytes, 1000, bigEndian);
  Append<uint16_t>(bytes, 16000, bigEndian);
  return bytes;
}

TEST(TamberlowFactoryCalReduceObject, OlderFormReadsScalarsInTheStreamsOrderAndTablesRaw)
{
  for (const bool swapped : {false, true}) {
    SCOPED_TRACE(swapped ? "big-endian" : "little-endian");
    const Bytes bytes = TamberlowLegacy(swapped, 2);
    const auto cal = New<CTamberlowFactoryCalReduceObject>();
    CMemFile file;
    file.SwapBytes = swapped;
    Load(file, bytes);
    // The version passed in selects the layout, since the older form does not carry one itself.
    // 0x10000 is used here and 0 further down, and both lead to the older reader.
    ASSERT_TRUE(cal->Read(file, 0x10000, 0));
    // Ending exactly at the end shows that the fields after the tables were read from the right
    // place, which depends on the count having been swapped correctly first.
    EXPECT_EQ(file.Tell(), static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(cal->polyDegree, 2);
    EXPECT_EQ(cal->polyCoeff[7], 8.0);
    EXPECT_EQ(cal->planckF, 13.0);
    ASSERT_EQ(cal->tableCount, 2);
    EXPECT_EQ(cal->tableA[1], 0.5);
    EXPECT_EQ(cal->tableB[0], 1.0);
    EXPECT_EQ(cal->tableB[1], 1.5);
    EXPECT_EQ(cal->extraWord, 77);
    EXPECT_EQ(cal->extraValues[7], -8.0);
    EXPECT_EQ(cal->atmosphere[5], 0.1 * 6);
    EXPECT_EQ(cal->extraFloat2, 6.5f);
    EXPECT_EQ(cal->lowCount, 1000);
    EXPECT_EQ(cal->highCount, 16000);
  }

  // A damaged count in the older form is refused before allocation, keeping
  // what came before it.
  Bytes bytes = TamberlowLegacy(false, 1);
  // The count follows the degree, eight coefficients and three planck values, at 4 + 64 + 24 = 92.
  // 0x40000000 entries of 16 bytes are 2^34 bytes, which becomes 0 in 32-bit arithmetic, so the
  // size check has to be done in a wider type.
  Put<int32_t>(bytes, 4 + 64 + 24, 0x40000000);
  const auto cal = New<CTamberlowFactoryCalReduceObject>();
  CMemFile file;
  Load(file, bytes);
  EXPECT_FALSE(cal->Read(file, 0, 0));
  EXPECT_EQ(cal->planckB, 12.0);
  EXPECT_EQ(cal->tableCount, 0);
}

TEST(TamberlowFactoryCalReduceObject, CloneOwnsSeparateTables)
{
  const auto cal = New<CTamberlowFactoryCalReduceObject>();
  FillTamberlow(*cal);
  cal->valid = true;
  cal->preset = 1;
  ASSERT_TRUE(cal->SetTableCount(4));
  cal->tableA[3] = 7.0;
  cal->tableB[0] = 8.0;
  const auto clone = std::dynamic_pointer_cast<CTamberlowFactoryCalReduceObject>(cal->Clone());
  ASSERT_TRUE(clone);
  EXPECT_EQ(Written(*clone), Written(*cal));
  EXPECT_TRUE(clone->valid);
  EXPECT_EQ(clone->preset, 1);
  // Writing through the clone must not reach the source; if the two shared their tables, the
  // values 7.0 and 8.0 would be overwritten.
  clone->tableA[3] = -1.0;
  clone->tableB[0] = -2.0;
  EXPECT_EQ(cal->tableA[3], 7.0);
  EXPECT_EQ(cal->tableB[0], 8.0);

  // A source with one table missing gives a clone with none and a count of 0, the same rule that
  // Write follows.
  cal->tableA.reset();
  const auto noTables = std::dynamic_pointer_cast<CTamberlowFactoryCalReduceObject>(cal->Clone());
  ASSERT_TRUE(noTables);
  EXPECT_EQ(noTables->tableCount, 0);
  EXPECT_FALSE(noTables->tableB);

  // Reset clears the numbers and the tables, including the tableB that had lost its partner, but
  // keeps the preset.
  cal->Reset();
  EXPECT_EQ(cal->tableCount, 0);
  EXPECT_FALSE(cal->tableB);
  EXPECT_EQ(cal->polyDegree, 0);
  EXPECT_EQ(cal->preset, 1);
}

// ---- Ostrel ----

void FillOstrel(COstrelFactoryCalReduceObject& cal)
{
  for (int i = 0; i < 5; ++i)
    cal.valuesA[i] = 1.0f + i;
  cal.wordA = 0xA1A2A3A4;
  for (int i = 0; i < 12; ++i)
    cal.valuesB[i] = 10.0f + i;
  cal.wordB = 0xB1B2;
  for (int i = 0; i < 25; ++i)
    cal.valuesC[i] = 100.0f + i;
  cal.wordC = -2;
  // Only the characters are copied, without a terminator. The bytes after them are expected to be
  // zero already, as they are in a new record, so this function should not be used on a record
  // that holds longer texts.
  std::memcpy(cal.textA, "first text", 10);
  std::memset(cal.textB, 'B', sizeof(cal.textB)); // full, no terminator
  std::memcpy(cal.textC, "C", 1);
  for (int i = 0; i < 6; ++i)
    std::memset(cal.shortTexts[i], 'a' + i, sizeof(cal.shortTexts[i]));
  std::memcpy(cal.textD, "last", 4);
  cal.valueD = -0.5f;
}

// The fields take 8 to 343 and zeros fill the block up to 512. After wordB, a 2-byte value at 80,
// the 25 floats start at 82 and are not aligned; wordC, also 2 bytes, brings the texts back to a
// multiple of four at 184.
TEST(OstrelFactoryCalReduceObject, BlockLayout)
{
  const auto cal = New<COstrelFactoryCalReduceObject>();
  ASSERT_TRUE(cal);
  EXPECT_TRUE(cal->ClassFlag());
  FillOstrel(*cal);
  const Bytes bytes = Written(*cal);
  ASSERT_EQ(bytes.size(), 512u);
  EXPECT_EQ(Get<uint32_t>(bytes, 0), 512u);
  EXPECT_EQ(Get<uint32_t>(bytes, 4), 0x10001u);
  EXPECT_EQ(Get<float>(bytes, 8), 1.0f);
  EXPECT_EQ(Get<uint32_t>(bytes, 28), 0xA1A2A3A4u);
  EXPECT_EQ(Get<float>(bytes, 32), 10.0f);
  EXPECT_EQ(Get<uint16_t>(bytes, 80), 0xB1B2);
  EXPECT_EQ(Get<float>(bytes, 82), 100.0f);
  EXPECT_EQ(Get<float>(bytes, 82 + 4 * 17), 117.0f);
  EXPECT_EQ(Get<int16_t>(bytes, 182), -2);
  EXPECT_EQ(std::string(bytes.begin() + 184, bytes.begin() + 194), "first text");
  EXPECT_EQ(bytes[194], 0);
  // The text fills its 16 bytes, so it is compared by range; treating it as a C string would run
  // on into textC.
  EXPECT_EQ(std::string(bytes.begin() + 216, bytes.begin() + 232), std::string(16, 'B'));
  EXPECT_EQ(bytes[232], 'C');
  EXPECT_EQ(bytes[233], 0);
  EXPECT_EQ(bytes[248], 'a');
  // The six short texts are 10 bytes each and follow one another without gaps, so the last one
  // covers 248 + 5 * 10 = 298 to 307.
  EXPECT_EQ(bytes[298], 'f');
  EXPECT_EQ(bytes[307], 'f');
  EXPECT_EQ(std::string(bytes.begin() + 308, bytes.begin() + 312), "last");
  EXPECT_EQ(Get<float>(bytes, 340), -0.5f);
  EXPECT_EQ(Bytes(bytes.begin() + 344, bytes.end()), Bytes(168, 0));
}

TEST(OstrelFactoryCalReduceObject, FullTextsRoundTripAndCloneWhole)
{
  const auto cal = New<COstrelFactoryCalReduceObject>();
  FillOstrel(*cal);
  const Bytes bytes = Written(*cal);
  const auto back = New<COstrelFactoryCalReduceObject>();
  CMemFile file;
  Load(file, bytes);
  ASSERT_TRUE(back->Read(file, 0x10001, 0));
  EXPECT_EQ(Written(*back), bytes);
  EXPECT_EQ(std::memcmp(back->textB, cal->textB, 16), 0);
  EXPECT_EQ(back->textC[0], 'C');
  EXPECT_EQ(back->textC[1], 0) << "the full text before it does not spill";

  const auto clone = std::dynamic_pointer_cast<COstrelFactoryCalReduceObject>(back->Clone());
  ASSERT_TRUE(clone);
  EXPECT_EQ(Written(*clone), bytes);
  EXPECT_EQ(clone->version, 0x10001u);

  // A new record round-trips as a new record.
  const auto fresh = New<COstrelFactoryCalReduceObject>();
  // back still holds the full record at this point, so the comparison also shows that a read of
  // empty texts clears the old ones.
  Load(file, Written(*fresh));
  ASSERT_TRUE(back->Read(file, 0x10001, 0));
  EXPECT_EQ(Written(*back), Written(*fresh));
}

// A wrong version, a wrong size word and a block one byte short are all refused as a whole. This
// differs from the short Brenor read, which keeps the values that arrived. The reset form is taken
// from a new record because its size and version words are not zero.
TEST(OstrelFactoryCalReduceObject, RefusedBlocksLeaveTheRecordReset)
{
  const auto source = New<COstrelFactoryCalReduceObject>();
  FillOstrel(*source);
  Bytes newer = Written(*source);
  Put<uint32_t>(newer, 4, 0x20000);
  Bytes wrongSize = Written(*source);
  Put<uint32_t>(wrongSize, 0, 336);
  Bytes cut = Written(*source);
  cut.resize(511);
  const Bytes reset = Written(*New<COstrelFactoryCalReduceObject>());
  for (const Bytes& bytes : {newer, wrongSize, cut}) {
    const auto cal = New<COstrelFactoryCalReduceObject>();
    FillOstrel(*cal);
    CMemFile file;
    Load(file, bytes);
    EXPECT_FALSE(cal->Read(file, 0x10001, 0));
    EXPECT_EQ(Written(*cal), reset);
  }
}

// The older form has the same fields in the same order, without the 8-byte header and the zero
// filling: 344 - 8 = 336 bytes. Texts go in raw for both byte orders, because reversing them would
// change their characters.
TEST(OstrelFactoryCalReduceObject, OlderFormReversesNumbersButNotTexts)
{
  const auto source = New<COstrelFactoryCalReduceObject>();
  FillOstrel(*source);
  for (const bool swapped : {false, true}) {
    SCOPED_TRACE(swapped ? "big-endian" : "little-endian");
    Bytes bytes;
    for (float value : source->valuesA)
      Append(bytes, value, swapped);
    Append(bytes, source->wordA, swapped);
    for (float value : source->valuesB)
      Append(bytes, value, swapped);
    Append(bytes, source->wordB, swapped);
    for (float value : source->valuesC)
      Append(bytes, value, swapped);
    Append(bytes, source->wordC, swapped);
    AppendRaw(bytes, source->textA, 32);
    AppendRaw(bytes, source->textB, 16);
    AppendRaw(bytes, source->textC, 16);
    AppendRaw(bytes, source->shortTexts, 60);
    AppendRaw(bytes, source->textD, 32);
    Append(bytes, source->valueD, swapped);
    ASSERT_EQ(bytes.size(), 336u);

    const auto cal = New<COstrelFactoryCalReduceObject>();
    CMemFile file;
    file.SwapBytes = swapped;
    Load(file, bytes);
    ASSERT_TRUE(cal->Read(file, 0x10000, 0));
    EXPECT_EQ(file.Tell(), 336);
    // Both sides are written in the current form, so a record read from the older layout must be
    // indistinguishable from one that was filled directly.
    EXPECT_EQ(Written(*cal), Written(*source));
  }
}

// A new record's block is not all zeros: its size and version words are part of the bytes the
// checksum covers.
TEST(OstrelFactoryCalReduceObject, NewRecordsCrc)
{
  Bytes expected(512, 0);
  Put<uint32_t>(expected, 0, 512);
  Put<uint32_t>(expected, 4, 0x10001);
  uint32_t crc = 0;
  uint64_t size = 0;
  ASSERT_TRUE(New<COstrelFactoryCalReduceObject>()->CalcCrc32(crc, size, 0));
  EXPECT_EQ(size, 512u);
  EXPECT_EQ(crc, ReferenceCrc32(expected));
}

} // namespace
