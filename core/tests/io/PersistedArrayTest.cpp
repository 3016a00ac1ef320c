/*
 * Checks an array of fixed-size records that keeps one window of up to 524288 bytes in memory and
 * the rest in a backing file, unless a single record is larger. Asking for a record outside the
 * window moves it: changed records that leave are written back, and the wanted ones are read in or
 * appear as zeros. The cases compare window bounds, counts and stored bytes with computed values,
 * first over a memory file whose failures can be switched on, then over real files in a scratch
 * directory. Data reaches the file only when the window moves, on a flush, or when the array is
 * finished by destruction or by opening another file, so file contents are inspected after one of
 * these.
 */
#include "core/io/PersistedArray.h"

#include "core/io/FileSystem.h"
#include "core/io/IFile.h"
#include "core/io/MemFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using qor::CFileSystem;
using qor::CMemFile;
using qor::IFile;
using qor::TPersistedArray;

// A memory file whose reads or writes can be made to fail.
class CFaultyFile : public CMemFile
{
public:
  // Both flags may be flipped in mid-test, so a case can build up good data first and then make
  // just the next transfer fail.
  bool FailReads = false;
  bool FailWrites = false;

  // A failing call reports 0 bytes transferred and touches neither the buffer nor the stored data,
  // so the array can notice the failure only through the returned count.
  uint32_t Read(void* data, uint32_t count) override { return FailReads ? 0 : CMemFile::Read(data, count); }
  uint32_t Write(const void* data, uint32_t count) override { return FailWrites ? 0 : CMemFile::Write(data, count); }
};

struct SRecord8
{
  uint8_t bytes[8];
};
struct SRecord16
{
  uint8_t bytes[16];
};

// The array over a memory file the test can still look into.
template <typename T>
struct SArrayOverMemory
{
  // The array's unique_ptr owns the file; this pointer only observes it and is valid as long as
  // the array keeps that file. It must be declared before the array, because members are
  // initialised in declaration order and the array's initialiser reads it.
  CFaultyFile* file = new CFaultyFile;
  TPersistedArray<T> array{std::unique_ptr<qor::IFile>(file)};
};

// Copies byte by byte because a record may start at any address: with 26-byte records, record 1
// starts 26 bytes in, which is not a multiple of 4. The record must be non-null and have at least
// 4 bytes left.
void PutU32(uint8_t* record, uint32_t value)
{
  std::memcpy(record, &value, 4);
}
uint32_t GetU32(const uint8_t* record)
{
  uint32_t value = 0;
  std::memcpy(&value, record, 4);
  return value;
}

// Fills bytes 0..size-1 of a record with a pattern that depends on the index.
void Fill(uint8_t* record, uint32_t size, uint32_t index)
{
  // For index 2, byte 3 becomes 2 * 31 + 3 * 7 + 1 = 84. A byte's value does not depend on size,
  // so a record filled with 16 bytes still matches over its first 12 after shrinking. Values wrap
  // at 256, so indices 256 apart give the same pattern.
  for (uint32_t b = 0; b < size; ++b)
    record[b] = static_cast<uint8_t>(index * 31 + b * 7 + 1);
}
// Repeats the formula of Fill, so the two must be changed together.
bool Matches(const uint8_t* record, uint32_t size, uint32_t index)
{
  for (uint32_t b = 0; b < size; ++b) {
    if (record[b] != static_cast<uint8_t>(index * 31 + b * 7 + 1))
      return false;
  }
  return true;
}

TEST(PersistedArrayTest, SequentialWritesComeBackFromTheBackingFileInBothDirections)
{
  SArrayOverMemory<SRecord8> m;
  auto& array = m.array;
  ASSERT_TRUE(array.IsValid());
  // 524288 / 8 = 65536 records, so the 200000 written below force the window to move several
  // times.
  EXPECT_EQ(array.GetCapacity(), 65536u);
  // The XOR makes every value in this range nonzero, so a record that was lost and read back as
  // zero cannot pass for a written one.
  for (uint32_t i = 0; i < 200000; ++i)
    PutU32(array.AtBytes(i), i ^ 0xA5A5A5A5u);
  EXPECT_EQ(array.GetCount(), 200000u);
  EXPECT_EQ(GetU32(array.AtBytes(0)), 0xA5A5A5A5u);
  // Tests before decrementing, so the unsigned index runs from 199999 down to 0 and stops without
  // wrapping.
  for (uint32_t i = 200000; i-- > 0;) {
    const uint8_t* record = array.AtBytes(i);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(GetU32(record), i ^ 0xA5A5A5A5u) << i;
  }
  EXPECT_FALSE(array.HasError());
}

TEST(PersistedArrayTest, AJumpBeyondTheWindowRecentresItAndCountsTheRecord)
{
  SArrayOverMemory<SRecord8> m;
  ASSERT_NE(m.array.AtBytes(70000), nullptr);
  EXPECT_EQ(m.array.GetCount(), 70001u);
  // Half the capacity is 32768, so the window starts at 70000 - 32768 + 1 = 37233 and ends at
  // 37233 + 65535 = 102768. The last index may lie beyond the count, which covers only up to the
  // record asked for.
  EXPECT_EQ(m.array.GetFirst(), 37233u);
  EXPECT_EQ(m.array.GetLast(), 102768u);
}

TEST(PersistedArrayTest, RecordsNeverWrittenReadAsZeroAndTheFileGetsNoStrayBytes)
{
  SArrayOverMemory<SRecord8> m;
  PutU32(m.array.AtBytes(3), 0x11223344);
  // Far away and back: every record in between was never written.
  ASSERT_NE(m.array.AtBytes(150000), nullptr);
  // The way back goes through the middle so that the window also lands on a gap that is counted
  // but was never written, which must come out as zeros.
  ASSERT_NE(m.array.AtBytes(70000), nullptr);
  ASSERT_NE(m.array.AtBytes(0), nullptr);
  ASSERT_TRUE(m.array.Flush());
  for (uint32_t i : {0u, 1u, 4u, 65535u, 70000u, 100000u, 149999u, 150000u}) {
    const uint8_t* record = m.array.AtBytes(i);
    EXPECT_EQ(GetU32(record), 0u) << i;
    EXPECT_EQ(GetU32(record + 4), 0u) << i;
  }
  EXPECT_EQ(GetU32(m.array.AtBytes(3)), 0x11223344u);
  // The backing file holds no byte that was not written as zero or as the value.
  ASSERT_TRUE(m.array.Flush());
  const uint8_t* bytes = m.file->GetData();
  for (uint64_t b = 0; b < m.file->GetSize(); ++b) {
    // Record 3 starts at byte 3 * 8 = 24 and its value fills four bytes, so 24 to 27 are the only
    // ones allowed to be nonzero.
    if (b >= 24 && b < 28)
      continue;
    ASSERT_EQ(bytes[b], 0) << b;
  }
}

TEST(PersistedArrayTest, GrowingTheRecordKeepsTheOldBytesAndZeroFillsTheRest)
{
  SArrayOverMemory<SRecord16> m;
  auto& array = m.array;
  // 40000 records of 16 bytes take 640000 bytes, more than one window, so the size change has to
  // convert records in the file as well as those in memory.
  for (uint32_t i = 0; i < 40000; ++i)
    Fill(array.AtBytes(i), 16, i);
  // A successful change returns the previous record size; 0 means it was refused or failed.
  EXPECT_EQ(array.SetRecordSize(26), 16u);
  EXPECT_EQ(array.GetRecordSize(), 26u);
  // 524288 / 26 is 20164.9, rounded down to whole records.
  EXPECT_EQ(array.GetCapacity(), 20164u);
  EXPECT_EQ(array.GetCount(), 40000u);
  const uint8_t zeros[10] = {};
  for (uint32_t i = 0; i < 40000; ++i) {
    const uint8_t* record = array.AtBytes(i);
    ASSERT_TRUE(Matches(record, 16, i)) << i;
    ASSERT_EQ(std::memcmp(record + 16, zeros, 10), 0) << i;
  }
  EXPECT_FALSE(array.HasError());
}

TEST(PersistedArrayTest, RecordSizeChangesAfterTheWindowMovedKeepEveryRecord)
{
  // The window sits in the middle of the array, recentred by a backward
  // scan, when the record grows and shrinks again.
  SArrayOverMemory<SRecord16> m;
  auto& array = m.array;
  const uint32_t count = 100000;
  for (uint32_t i = 0; i < count; ++i)
    Fill(array.AtBytes(i), 16, i);
  // Walking down to 50000 pulls the window back from the end. The next check makes sure it does
  // not start at 0, since otherwise the size change would not meet a window in mid-array.
  for (uint32_t i = count; i-- > 50000;)
    ASSERT_TRUE(Matches(array.AtBytes(i), 16, i));
  const uint32_t firstBefore = array.GetFirst();
  ASSERT_GT(firstBefore, 0u);

  ASSERT_EQ(array.SetRecordSize(26), 16u);
  EXPECT_EQ(array.GetFirst(), firstBefore);
  // Only every seventh record gets data in its ten new bytes. The pattern uses i + 1, so these
  // bytes differ from what a misplaced copy of the record's own start would give.
  for (uint32_t i = 0; i < count; i += 7)
    Fill(array.AtBytes(i) + 16, 10, i + 1);
  for (uint32_t i = count; i-- > 0;) {
    const uint8_t* record = array.AtBytes(i);
    ASSERT_TRUE(Matches(record, 16, i)) << i;
    if (i % 7 == 0) {
      ASSERT_TRUE(Matches(record + 16, 10, i + 1)) << i;
    }
  }

  ASSERT_EQ(array.SetRecordSize(12), 26u);
  EXPECT_EQ(array.GetCapacity(), 524288u / 12);
  for (uint32_t i = 0; i < count; ++i)
    ASSERT_TRUE(Matches(array.AtBytes(i), 12, i)) << i;
  // The shrunk file holds the new layout only.
  ASSERT_TRUE(array.Flush());
  // 100000 * 12 = 1200000 bytes; the longer 26-byte layout must have been cut off, not just
  // overwritten at the front.
  EXPECT_EQ(m.file->GetSize(), uint64_t{count} * 12);
}

TEST(PersistedArrayTest, RemoveAtMovesLaterRecordsDown)
{
  SArrayOverMemory<SRecord8> m;
  for (uint32_t i = 0; i < 10; ++i)
    PutU32(m.array.AtBytes(i), 100 + i);
  // The records hold 100 to 109. Removing index 5 drops 105, so 106 takes its place, 104 stays put
  // and 109 ends up at index 8.
  EXPECT_TRUE(m.array.RemoveAt(5));
  EXPECT_EQ(m.array.GetCount(), 9u);
  EXPECT_EQ(GetU32(m.array.AtBytes(5)), 106u);
  EXPECT_EQ(GetU32(m.array.AtBytes(4)), 104u);
  EXPECT_EQ(GetU32(m.array.AtBytes(8)), 109u);
  EXPECT_TRUE(m.array.RemoveAt(9)); // beyond the count (At(8) above did not grow it)
  EXPECT_EQ(m.array.GetCount(), 9u);
}

TEST(PersistedArrayTest, ClearEmptiesTheArrayAndItsFile)
{
  SArrayOverMemory<SRecord8> m;
  for (uint32_t i = 0; i < 100000; ++i)
    PutU32(m.array.AtBytes(i), i + 1);
  // By now more records were written than one window holds, so both the window and the file have
  // old data that must vanish.
  m.array.Clear();
  EXPECT_EQ(m.array.GetCount(), 0u);
  EXPECT_EQ(m.file->GetSize(), 0u);
  const uint8_t* first = m.array.AtBytes(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetU32(first), 0u);
  // After clearing, handing out record 0 leaves the window's last index at 0. The access to record
  // 1 then moves it, and centring is clamped at the start, giving 0 to 65535.
  EXPECT_EQ(m.array.GetLast(), 0u);
  ASSERT_NE(m.array.AtBytes(1), nullptr);
  EXPECT_EQ(m.array.GetFirst(), 0u);
  EXPECT_EQ(m.array.GetLast(), 65535u);
  for (uint32_t i = 0; i < 100000; i += 997)
    EXPECT_EQ(GetU32(m.array.AtBytes(i)), 0u) << i;
  // The largest multiple of 997 below 100000 is 99700, and merely asking for that record raised
  // the count to 99701.
  EXPECT_EQ(m.array.GetCount(), 99701u);
}

// Random reads, writes, removals and record-size changes against a plain
// vector model. Large records keep the window small, so it moves often, in
// both directions, overlapping and not.
TEST(PersistedArrayTest, RandomOperationsMatchAPlainModel)
{
  SArrayOverMemory<SRecord8> m;
  auto& array = m.array;
  uint32_t size = 2000;
  ASSERT_EQ(array.SetRecordSize(size), 8u);
  // 524288 / 2000 rounds down to 262. Writes may land up to 299 records past the end, so some jump
  // farther than a whole window.
  ASSERT_EQ(array.GetCapacity(), 262u);
  std::vector<std::vector<uint8_t>> model;
  // The fixed seed repeats the same sequence of operations on each run, so a failure can be
  // reproduced.
  std::mt19937 random(12345);
  // Captures size by reference, so it compares full records at the current size even after a size
  // change.
  auto check = [&](uint32_t i) {
    const uint8_t* record = array.AtBytes(i);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(std::memcmp(record, model[i].data(), size), 0) << "record " << i;
  };
  for (int step = 0; step < 2500; ++step) {
    const uint32_t op = random() % 100;
    // An empty model is sent to the write branch, because the read and remove branches take a
    // remainder by its size and would divide by zero.
    if (op < 45 || model.empty()) {
      // Write near the end (growing) or anywhere.
      const uint32_t limit = static_cast<uint32_t>(model.size()) + 300;
      const uint32_t i = random() % limit;
      // The model gains zeroed records up to i, just as the array counts skipped records and reads
      // them as zero.
      if (i >= model.size())
        model.resize(i + 1, std::vector<uint8_t>(size, 0));
      uint8_t* record = array.AtBytes(i);
      ASSERT_NE(record, nullptr);
      // Adding the step gives a rewritten record a different pattern in most cases, so an old copy
      // surviving in the file would show up.
      Fill(record, size, i + step);
      Fill(model[i].data(), size, i + step);
    } else if (op < 85) {
      check(random() % static_cast<uint32_t>(model.size()));
    } else if (op < 97) {
      const uint32_t i = random() % static_cast<uint32_t>(model.size());
      ASSERT_TRUE(array.RemoveAt(i));
      model.erase(model.begin() + i);
    } else {
      // Sizes from 100 to 3099 vary the capacity between 5242 and 169 records. The model is
      // resized in the same way: a shorter record loses its tail and a longer one gains zeros.
      const uint32_t newSize = 100 + random() % 3000;
      ASSERT_EQ(array.SetRecordSize(newSize), size);
      for (auto& record : model)
        record.resize(newSize, 0);
      size = newSize;
    }
    ASSERT_EQ(array.GetCount(), model.size());
  }
  for (uint32_t i = 0; i < model.size(); ++i)
    check(i);
  EXPECT_FALSE(array.HasError());
}

TEST(PersistedArrayTest, ARecordLargerThanTheWindowGetsAWindowOfOne)
{
  SArrayOverMemory<SRecord8> m;
  auto& array = m.array;
  for (uint32_t i = 0; i < 3; ++i)
    PutU32(array.AtBytes(i), 7 + i);
  ASSERT_EQ(array.SetRecordSize(600000), 8u);
  // The division would give 0, but one record must always fit, so the window grows beyond its
  // usual size. Each access to another record then writes back the current one if it changed and
  // loads the next.
  EXPECT_EQ(array.GetCapacity(), 1u);
  for (uint32_t i = 0; i < 3; ++i)
    EXPECT_EQ(GetU32(array.AtBytes(i)), 7 + i);
  // 599996 is the offset of the last four bytes of a 600000-byte record, so this shows that whole
  // records make the trip to the file and back.
  PutU32(array.AtBytes(2) + 599996, 99);
  EXPECT_EQ(GetU32(array.AtBytes(0)), 7u);
  EXPECT_EQ(GetU32(array.AtBytes(2) + 599996), 99u);
  EXPECT_EQ(GetU32(array.AtBytes(1) + 599996), 0u);
  EXPECT_EQ(array.SetRecordSize(0), 0u); // refused
  EXPECT_EQ(array.GetRecordSize(), 600000u);
}

TEST(PersistedArrayTest, WithoutABackingFileNothingIsHandedOut)
{
  // A null file pointer makes an invalid array. Each call must then report failure through its
  // return value, and clearing must do no harm.
  TPersistedArray<SRecord8> array{std::unique_ptr<qor::IFile>()};
  EXPECT_FALSE(array.IsValid());
  EXPECT_EQ(array.AtBytes(0), nullptr);
  EXPECT_EQ(array.AppendBytes(), nullptr);
  EXPECT_FALSE(array.Flush());
  EXPECT_FALSE(array.RemoveAt(0));
  EXPECT_EQ(array.SetRecordSize(16), 0u);
  array.Clear();
  EXPECT_EQ(array.GetCount(), 0u);
}

TEST(PersistedArrayTest, TheLastIndexIsRefused)
{
  SArrayOverMemory<SRecord8> m;
  // Holding index 0xFFFFFFFF would need a count of 2^32, which does not fit in 32 bits. Index
  // 0xFFFFFFFE is therefore the last usable one, and appending after it is refused for the same
  // reason.
  EXPECT_EQ(m.array.AtBytes(0xFFFFFFFFu), nullptr);
  EXPECT_EQ(m.array.GetCount(), 0u);
  uint8_t* record = m.array.AtBytes(0xFFFFFFFEu);
  ASSERT_NE(record, nullptr);
  PutU32(record, 0x5EED);
  EXPECT_EQ(m.array.GetCount(), 0xFFFFFFFFu);
  EXPECT_EQ(m.array.AppendBytes(), nullptr);

  // A window reaching past the index range moves down and back (through a
  // sparse temporary file: the record lies at 32 GiB).
  TPersistedArray<SRecord8> array;
  PutU32(array.AtBytes(0xFFFFFFFEu), 0x5EED);
  // 40000 is more than half the capacity of 65536, so the record leaves the window, is written out
  // and has to be read again.
  ASSERT_NE(array.AtBytes(0xFFFFFFFEu - 40000), nullptr);
  EXPECT_EQ(GetU32(array.AtBytes(0xFFFFFFFEu)), 0x5EEDu);
  EXPECT_FALSE(array.HasError());
}

TEST(PersistedArrayTest, BackingFileFailuresAreReported)
{
  SArrayOverMemory<SRecord8> m;
  auto& array = m.array;
  for (uint32_t i = 0; i < 1000; ++i)
    PutU32(array.AtBytes(i), i);
  m.file->FailWrites = true;
  // Moving the window must write records back; that fails.
  EXPECT_EQ(array.AtBytes(200000), nullptr);
  EXPECT_TRUE(array.HasError());

  SArrayOverMemory<SRecord8> n;
  for (uint32_t i = 0; i < 100000; ++i)
    PutU32(n.array.AtBytes(i), i);
  n.file->FailReads = true;
  // Record 0 left the window while 100000 records were written into a capacity of 65536, so
  // handing it out needs a read.
  EXPECT_EQ(n.array.AtBytes(0), nullptr);
  EXPECT_TRUE(n.array.HasError());

  SArrayOverMemory<SRecord8> k;
  for (uint32_t i = 0; i < 10; ++i)
    PutU32(k.array.AtBytes(i), i);
  k.file->FailWrites = true;
  // All ten records still sit in the window, so filling them needed no file access; the failure
  // appears once something has to be written.
  EXPECT_FALSE(k.array.Flush());
  EXPECT_FALSE(k.array.RemoveAt(3));
  EXPECT_EQ(k.array.SetRecordSize(16), 0u);
}

TEST(PersistedArrayTest, TheDefaultBackingFileIsATemporaryFile)
{
  TPersistedArray<SRecord8> array;
  ASSERT_TRUE(array.IsValid());
  for (uint32_t i = 0; i < 150000; ++i)
    PutU32(array.AtBytes(i), i * 3);
  for (uint32_t i = 0; i < 150000; i += 11)
    ASSERT_EQ(GetU32(array.AtBytes(i)), i * 3);
  EXPECT_TRUE(array.RemoveAt(0));
  EXPECT_EQ(GetU32(array.AtBytes(0)), 3u);
  EXPECT_FALSE(array.HasError());
}

TEST(PersistedArrayTest, NoTemporaryFileMakesAnInvalidArray)
{
  const char* saved = std::getenv("TMPDIR");
  // The text is copied before the variable changes, since setenv may invalidate the string that
  // getenv returned. Afterwards the old pointer only tells whether the variable was set at all.
  const std::string previous = saved != nullptr ? saved : "";
  setenv("TMPDIR", "/nonexistent-folder/for/sure", 1);
  TPersistedArray<SRecord8> array;
  // The environment belongs to the whole process, so it is restored before any check runs. That is
  // early enough because the array tries to create its file while it is being constructed.
  if (saved != nullptr)
    setenv("TMPDIR", previous.c_str(), 1);
  else
    unsetenv("TMPDIR");
  EXPECT_FALSE(array.IsValid());
  EXPECT_EQ(array.AtBytes(0), nullptr);
}

TEST(PersistedArrayTest, TypedRecordsAreHandedOutOnlyAtTheirOwnSize)
{
  TPersistedArray<uint32_t> array;
  array.At(0) = 0x11223344;
  array.At(1) = 0x55667788;
  // Shrinking keeps the first two bytes of each record, which on a little-endian machine are the
  // low halves 0x3344 and 0x7788.
  ASSERT_EQ(array.SetRecordSize(2), 4u);
  // A T& over a 2-byte record would cover the next record: scratch instead.
  array.At(0) = 0xFFFFFFFF;
  // The write above went to scratch memory that is zeroed whenever it is handed out, so it is
  // gone. Index 7 gets scratch as well and does not raise the count.
  EXPECT_EQ(array.At(0), 0u);
  EXPECT_EQ(array.At(7), 0u);
  EXPECT_EQ(array.GetCount(), 2u);
  // Reading four bytes here also covers record 1, so the mask keeps only the two that belong to
  // record 0.
  EXPECT_EQ(GetU32(array.AtBytes(0)) & 0xFFFF, 0x3344u);
  ASSERT_EQ(array.SetRecordSize(4), 2u);
  EXPECT_EQ(array.At(0), 0x3344u);
  EXPECT_EQ(array.At(1), 0x7788u);

  // A refused index gives zeroed scratch too, whatever was written to it.
  array.At(0xFFFFFFFFu) = 9;
  EXPECT_EQ(array.At(0xFFFFFFFFu), 0u);
  EXPECT_EQ(array.GetCount(), 2u);
  EXPECT_FALSE(array.HasError());
}

// A scratch directory removed with everything in it at the end of the test.
class PersistedArrayFileTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_directory = m_fs.CreateTempDirectory();
    ASSERT_FALSE(m_directory.empty());
  }
  // Runs after the test body, when arrays local to it have already been destroyed and have let go
  // of their files.
  void TearDown() override { m_fs.RemoveDirectory(m_directory, true); }

  std::wstring PathOf(const std::wstring& name) const { return m_directory + L"/" + name; }

  // Opens the file separately from the array, so it sees only what has been written back. A
  // missing file and an empty one both give an empty vector.
  std::vector<uint8_t> ReadWhole(const std::wstring& path)
  {
    std::unique_ptr<IFile> file = m_fs.OpenFile(path, qor::kOpenReadExisting);
    if (!file)
      return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(file->GetSize()));
    if (!bytes.empty())
      file->Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return bytes;
  }

  void WriteWhole(const std::wstring& path, const std::vector<uint8_t>& bytes)
  {
    std::unique_ptr<IFile> file = m_fs.OpenFile(path, qor::kOpenCreateWrite);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size())));
  }

  CFileSystem m_fs;
  std::wstring m_directory;
};

uint8_t Pattern(uint64_t i)
{
  // Neighbouring values differ by 7 modulo 256 and repeat only after 256 steps, so a shift by a
  // few records is noticed.
  return static_cast<uint8_t>((i * 7 + 3) & 0xFF);
}

// A record size that gives an odd window capacity.
struct SFiveBytes
{
  uint8_t bytes[5];
};

TEST_F(PersistedArrayFileTest, WindowCapacityFollowsTheRecordSize)
{
  EXPECT_EQ(TPersistedArray<uint8_t>().GetCapacity(), 524288u);
  EXPECT_EQ(TPersistedArray<uint64_t>().GetCapacity(), 65536u);
  // 524288 / 5 is 104857.6; the three bytes left over are not used for a partial record.
  EXPECT_EQ(TPersistedArray<SFiveBytes>().GetCapacity(), 104857u);
}

TEST_F(PersistedArrayFileTest, FreshArrayGrowsOnAccess)
{
  TPersistedArray<uint8_t> array;
  EXPECT_EQ(array.GetCount(), 0u);
  // A new array already works on a temporary file, but it counts as opened only after a call to
  // Open.
  EXPECT_FALSE(array.IsOpened());
  // Access alone makes a record exist, even when nothing is assigned.
  array.At(0);
  EXPECT_EQ(array.GetCount(), 1u);
  array.At(41) = 9;
  EXPECT_EQ(array.GetCount(), 42u);
  EXPECT_EQ(array.At(41), 9);
  EXPECT_EQ(array.At(3), 0) << "records never written read as zero";
  EXPECT_EQ(array.GetCount(), 42u);
}

TEST_F(PersistedArrayFileTest, SlidingUpWritesBackTheRecordsThatLeave)
{
  const std::wstring path = PathOf(L"slide.bin");
  TPersistedArray<uint8_t> array;
  ASSERT_TRUE(array.Open(&m_fs, path));
  const uint32_t capacity = array.GetCapacity();
  for (uint32_t i = 0; i < capacity; ++i)
    array.At(i) = Pattern(i);
  EXPECT_TRUE(ReadWhole(path).empty()) << "the window has not moved yet";

  const uint32_t index = capacity + 100;
  array.At(index) = Pattern(index);
  // With a capacity of 524288 the index is 524388, so the window becomes 262245 to 786532. It
  // overlaps the old one, and only records 0 to 262244 have to leave.
  EXPECT_EQ(array.GetFirst(), index - capacity / 2 + 1);
  EXPECT_EQ(array.GetLast(), index + capacity / 2);

  const std::vector<uint8_t> onDisk = ReadWhole(path);
  // The file ends exactly where the window begins: records that stayed in memory have not been
  // written yet.
  ASSERT_EQ(onDisk.size(), uint64_t{array.GetFirst()});
  for (uint64_t i = 0; i < onDisk.size(); ++i)
    ASSERT_EQ(onDisk[i], Pattern(i)) << i;
}

// Writes every record, then reads them back in several orders; the window
// slides up and down, wraps around its ring and reloads.
template <typename T, typename Make>
void RoundTrip(TPersistedArray<T>& array, uint32_t count, Make make)
{
  for (uint32_t i = 0; i < count; ++i)
    array.At(i) = make(i);
  ASSERT_EQ(array.GetCount(), count);
  auto same = [&](uint32_t i) {
    const T expected = make(i);
    return std::memcmp(&array.At(i), &expected, sizeof(T)) == 0;
  };
  for (uint32_t i = count; i-- > 0;)
    ASSERT_TRUE(same(i)) << "backward " << i;
  std::mt19937 random(12345);
  std::uniform_int_distribution<uint32_t> pick(0, count - 1);
  for (int n = 0; n < 4000; ++n) {
    const uint32_t i = pick(random);
    // Every third step stores the same value again, marking a record as changed without altering
    // what is expected, so write-backs mix with plain reloads.
    if (n % 3 == 0)
      array.At(i) = make(i);
    else
      ASSERT_TRUE(same(i)) << "random " << i;
  }
  for (uint32_t i = 0; i < count; i += 997)
    ASSERT_TRUE(same(i)) << "strided " << i;
}

TEST_F(PersistedArrayFileTest, RecordsSurviveEveryWindowMove)
{
  {
    TPersistedArray<uint64_t> array;
    RoundTrip(array, 300000, [](uint32_t i) { return uint64_t{i} * 0x9E3779B97F4A7C15ull; });
  }
  {
    TPersistedArray<SFiveBytes> array;
    RoundTrip(array, 350000, [](uint32_t i) {
      SFiveBytes record{};
      // Each byte starts four bits further up: index 0x12345 gives 45, 34, 23, 12, 01. The bytes
      // overlap, yet together they hold the entire index.
      for (int b = 0; b < 5; ++b)
        record.bytes[b] = static_cast<uint8_t>(i >> (b * 4));
      return record;
    });
  }
}

TEST_F(PersistedArrayFileTest, FarJumpReloadsTheWindow)
{
  TPersistedArray<uint8_t> array;
  array.At(5) = 55;
  array.At(3000000) = 77;
  // This window shares no record with the old one and starts at 3000000 - 262144 = 2737856, one
  // lower than the formula for an overlapping move gives.
  EXPECT_EQ(array.GetFirst(), 3000000u - array.GetCapacity() / 2);
  EXPECT_EQ(array.GetCount(), 3000001u);
  EXPECT_EQ(array.At(5), 55);
  EXPECT_EQ(array.GetFirst(), 0u);
  EXPECT_EQ(array.At(3000000), 77);
  EXPECT_EQ(array.At(2000000), 0);
}

TEST_F(PersistedArrayFileTest, OpenedFileFollowsTheCount)
{
  const std::wstring path = PathOf(L"records.bin");
  {
    TPersistedArray<uint32_t> array;
    ASSERT_TRUE(array.Open(&m_fs, path));
    EXPECT_TRUE(array.IsOpened());
    EXPECT_EQ(array.GetCount(), 0u) << "a missing file is created empty";
    EXPECT_TRUE(m_fs.FileExists(path));
    for (uint32_t i = 0; i < 200000; ++i)
      array.At(i) = i ^ 0xA5A5A5A5u;
  }
  // Leaving the scope destroyed the array, which wrote the rest of its window; no explicit flush
  // is needed.
  EXPECT_EQ(ReadWhole(path).size(), 200000u * 4);
  {
    TPersistedArray<uint32_t> array;
    ASSERT_TRUE(array.Open(&m_fs, path));
    ASSERT_EQ(array.GetCount(), 200000u);
    for (uint32_t i = 0; i < 200000; i += 1111)
      ASSERT_EQ(array.At(i), i ^ 0xA5A5A5A5u) << i;
    EXPECT_EQ(array.At(199999), 199999u ^ 0xA5A5A5A5u);

    array.Reset();
    EXPECT_EQ(array.GetCount(), 0u);
    array.At(5);
    EXPECT_EQ(array.GetCount(), 6u);
    // The access to record 5 had brought the count back to 6, so the array is emptied once more
    // before it is finished.
    array.Reset();
  }
  EXPECT_TRUE(ReadWhole(path).empty()) << "an array emptied by Reset leaves an empty file";
}

TEST_F(PersistedArrayFileTest, OpenCountsWholeRecordsAndTrimsTheRest)
{
  const std::wstring path = PathOf(L"ten.bin");
  WriteWhole(path, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  {
    TPersistedArray<uint8_t> bytes;
    ASSERT_TRUE(bytes.Open(&m_fs, path));
    EXPECT_EQ(bytes.GetCount(), 10u);
    EXPECT_EQ(bytes.At(9), 10);
    bytes.At(2) = 33;
  }
  EXPECT_EQ(ReadWhole(path), (std::vector<uint8_t>{1, 2, 33, 4, 5, 6, 7, 8, 9, 10}));
  {
    TPersistedArray<uint32_t> words;
    ASSERT_TRUE(words.Open(&m_fs, path));
    // Ten bytes hold two whole 4-byte records. The second is made of bytes 5 to 8, read as
    // 0x08070605 in little-endian order.
    EXPECT_EQ(words.GetCount(), 2u);
    EXPECT_EQ(words.At(1), 0x08070605u);
  }
  // The file shrinks even though nothing was assigned: finishing the array sets the length to
  // count times record size.
  EXPECT_EQ(ReadWhole(path).size(), 8u) << "the partial record at the end is not counted";
}

TEST_F(PersistedArrayFileTest, FileWithMoreRecordsThanACountCanNumberIsLeftAlone)
{
  const std::wstring path = PathOf(L"huge.bin");
  // One-byte records make this 2^32 + 1 records, while a count reaches at most 2^32 - 1.
  const uint64_t size = (uint64_t{1} << 32) + 1; // sparse: no disk space used
  {
    std::unique_ptr<IFile> file = m_fs.OpenFile(path, qor::kOpenCreateWrite);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->SetSize(size));
  }
  {
    TPersistedArray<uint8_t> array;
    EXPECT_FALSE(array.Open(&m_fs, path));
    EXPECT_EQ(array.GetCount(), 0u);
  }
  EXPECT_EQ(m_fs.GetInfo(path).size, size) << "finishing the array must not cut what it never counted";
}

TEST_F(PersistedArrayFileTest, OpenSwitchesFilesAndFinishesTheOldOne)
{
  const std::wstring first = PathOf(L"a.bin");
  const std::wstring second = PathOf(L"b.bin");
  TPersistedArray<uint16_t> array;
  ASSERT_TRUE(array.Open(&m_fs, first));
  array.At(2) = 0x1234;
  ASSERT_TRUE(array.Open(&m_fs, second));
  EXPECT_EQ(array.GetCount(), 0u);
  // The array is still alive, so it was the second Open that finished the first file. Records 0
  // and 1 were skipped and are stored as zeros, followed by 0x1234 with its low byte first.
  EXPECT_EQ(ReadWhole(first), (std::vector<uint8_t>{0, 0, 0, 0, 0x34, 0x12}));

  ASSERT_TRUE(array.Open(nullptr, L""));
  EXPECT_TRUE(array.IsOpened()) << "without a path the array opens a fresh temporary file";
  EXPECT_EQ(array.GetCount(), 0u);
  array.At(70000) = 3;
  EXPECT_EQ(array.At(70000), 3);

  // The directory does not exist, so the open fails. The previous file is not kept as a fallback:
  // the array stays without one until a later Open succeeds.
  EXPECT_FALSE(array.Open(&m_fs, PathOf(L"missing-dir/c.bin")));
  EXPECT_FALSE(array.IsOpened());
  EXPECT_FALSE(array.IsValid());
  EXPECT_EQ(array.GetCount(), 0u);
  // Without a file nothing is stored: the records handed out are scratch.
  array.At(1) = 4;
  EXPECT_EQ(array.At(1), 0);
  EXPECT_EQ(array.GetCount(), 0u);
  ASSERT_TRUE(array.Open(nullptr, L""));
  array.At(1) = 4;
  EXPECT_EQ(array.At(1), 4);
}

TEST_F(PersistedArrayFileTest, RemovalsAndCountChangesReachTheOpenedFile)
{
  const std::wstring path = PathOf(L"rows.bin");
  {
    TPersistedArray<uint16_t> array;
    ASSERT_TRUE(array.Open(&m_fs, path));
    for (uint16_t i = 0; i < 10; ++i)
      array.At(i) = static_cast<uint16_t>(0x100 + i);
    ASSERT_TRUE(array.RemoveAt(0));
    // Removing the first record leaves 0x101 to 0x109, and the lower count keeps 0x101 to 0x104.
    // Flush must also cut the file to these eight bytes.
    array.SetCount(4);
    ASSERT_TRUE(array.Flush());
    EXPECT_EQ(ReadWhole(path), (std::vector<uint8_t>{1, 1, 2, 1, 3, 1, 4, 1}));
    // Growing the count grows the file to match when the array is finished.
    array.SetCount(6);
  }
  const std::vector<uint8_t> bytes = ReadWhole(path);
  ASSERT_EQ(bytes.size(), 12u);
  // Only the first four records are compared; what the two added by the larger count contain is
  // left open.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8), (std::vector<uint8_t>{1, 1, 2, 1, 3, 1, 4, 1}));
}

} // namespace
