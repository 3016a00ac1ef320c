/*
 * Checks a record array that keeps a window of records in memory and moves the rest through a
 * backing file. The tests drive it by index through At, which hands out raw bytes, counts the
 * record as present and moves the window when the index lies outside it. Most run over a memory
 * file, so a test can compare the array with the file's bytes or make its reads and writes fail.
 * Patterns derived from the record index show whether a record survived window moves, removals and
 * changes of record size, and a random run compares the array with a plain vector.
 */
#include "core/PersistedArray.h"

#include "core/MemFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using qor::CMemFile;
using qor::TPersistedArray;

// A memory file whose reads or writes can be made to fail.
class CFaultyFile : public CMemFile
{
public:
  bool FailReads = false;
  bool FailWrites = false;

  // A count of 0 is how a failed transfer shows itself to the array; the stored bytes stay as they
  // were, so clearing the flag makes the file usable again.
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
  // Must stay declared before the array: members are initialised in declaration order, and the
  // array's unique_ptr takes over this pointer. The array then owns the file, so the pointer is
  // good only while the array lives.
  CFaultyFile* file = new CFaultyFile;
  TPersistedArray<T> array{std::unique_ptr<qor::IFile>(file)};
};

// Sets just the first four bytes of a record, in host byte order. The memcpy matters because a
// record of, say, 26 bytes need not start at an address aligned for uint32_t.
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
  // The sum is cut to one byte: index 2, byte 3 gives 62 + 21 + 1 = 84. Neighbouring records
  // differ by 31 in each byte, so a record shifted by one place is noticed, but the pattern
  // repeats after 256 records.
  for (uint32_t b = 0; b < size; ++b)
    record[b] = static_cast<uint8_t>(index * 31 + b * 7 + 1);
}
bool Matches(const uint8_t* record, uint32_t size, uint32_t index)
{
  for (uint32_t b = 0; b < size; ++b) {
    if (record[b] != static_cast<uint8_t>(index * 31 + b * 7 + 1))
      return false;
  }
  return true;
}

// 200000 records are about three windows' worth, so the forward pass has to write windows out and
// the backward pass has to read them in again. The XOR gives record 0 a nonzero value, which tells
// it from a zero-filled record.
TEST(PersistedArrayTest, SequentialWritesComeBackFromTheBackingFileInBothDirections)
{
  SArrayOverMemory<SRecord8> m;
  auto& array = m.array;
  ASSERT_TRUE(array.IsValid());
  // The window is 524288 bytes, so 8-byte records give 524288 / 8 = 65536 of them.
  EXPECT_EQ(array.GetCapacity(), 65536u);
  for (uint32_t i = 0; i < 200000; ++i)
    PutU32(array.At(i), i ^ 0xA5A5A5A5u);
  EXPECT_EQ(array.GetCount(), 200000u);
  EXPECT_EQ(GetU32(array.At(0)), 0xA5A5A5A5u);
  // Testing before decrementing lets the unsigned index reach 0 and stop without wrapping.
  for (uint32_t i = 200000; i-- > 0;) {
    const uint8_t* record = array.At(i);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(GetU32(record), i ^ 0xA5A5A5A5u) << i;
  }
  EXPECT_FALSE(array.HasError());
}

// The new window is placed around the index, not started at it: 70000 - 32767 = 37233 is the first
// record and 37233 + 65535 = 102768 the last. The count becomes index + 1 although nothing was
// stored.
TEST(PersistedArrayTest, AJumpBeyondTheWindowRecentresItAndCountsTheRecord)
{
  SArrayOverMemory<SRecord8> m;
  ASSERT_NE(m.array.At(70000), nullptr);
  EXPECT_EQ(m.array.GetCount(), 70001u);
  EXPECT_EQ(m.array.GetFirst(), 37233u);
  EXPECT_EQ(m.array.GetLast(), 102768u);
}

TEST(PersistedArrayTest, RecordsNeverWrittenReadAsZeroAndTheFileGetsNoStrayBytes)
{
  SArrayOverMemory<SRecord8> m;
  PutU32(m.array.At(3), 0x11223344);
  // Far away and back: every record in between was never written.
  ASSERT_NE(m.array.At(150000), nullptr);
  // 70000 lies below the window around 150000 but overlaps it, while the step back to 0 lands in a
  // range read earlier; the two moves take different paths.
  ASSERT_NE(m.array.At(70000), nullptr);
  ASSERT_NE(m.array.At(0), nullptr);
  ASSERT_TRUE(m.array.Flush());
  // The indexes sit on both sides of window edges and of the count's end. Record 3 is left out
  // because it holds the one stored value.
  for (uint32_t i : {0u, 1u, 4u, 65535u, 70000u, 100000u, 149999u, 150000u}) {
    const uint8_t* record = m.array.At(i);
    EXPECT_EQ(GetU32(record), 0u) << i;
    EXPECT_EQ(GetU32(record + 4), 0u) << i;
  }
  EXPECT_EQ(GetU32(m.array.At(3)), 0x11223344u);
  // The backing file holds no byte that was not written as zero or as the value.
  ASSERT_TRUE(m.array.Flush());
  const uint8_t* bytes = m.file->GetData();
  for (uint64_t b = 0; b < m.file->GetSize(); ++b) {
    // Record 3 starts at byte 3 x 8 = 24, and PutU32 filled four bytes of it.
    if (b >= 24 && b < 28)
      continue;
    ASSERT_EQ(bytes[b], 0) << b;
  }
}

// 40000 records of 16 bytes exceed the window of 32768, so part of the old layout is in the file
// when the size changes. SetRecordSize returns the previous size. The new capacity is 524288 / 26
// = 20164, rounded down.
TEST(PersistedArrayTest, GrowingTheRecordKeepsTheOldBytesAndZeroFillsTheRest)
{
  SArrayOverMemory<SRecord16> m;
  auto& array = m.array;
  for (uint32_t i = 0; i < 40000; ++i)
    Fill(array.At(i), 16, i);
  EXPECT_EQ(array.SetRecordSize(26), 16u);
  EXPECT_EQ(array.GetRecordSize(), 26u);
  EXPECT_EQ(array.GetCapacity(), 20164u);
  EXPECT_EQ(array.GetCount(), 40000u);
  const uint8_t zeros[10] = {};
  for (uint32_t i = 0; i < 40000; ++i) {
    const uint8_t* record = array.At(i);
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
    Fill(array.At(i), 16, i);
  for (uint32_t i = count; i-- > 50000;)
    ASSERT_TRUE(Matches(array.At(i), 16, i));
  // Above zero means that records exist on both sides of the window, so the conversion has to
  // handle those before it as well as those after it.
  const uint32_t firstBefore = array.GetFirst();
  ASSERT_GT(firstBefore, 0u);

  ASSERT_EQ(array.SetRecordSize(26), 16u);
  EXPECT_EQ(array.GetFirst(), firstBefore);
  // Only every seventh record gets data in its ten added bytes. The pattern uses i + 1 so that
  // these bytes cannot be mistaken for those of the record's old part.
  for (uint32_t i = 0; i < count; i += 7)
    Fill(array.At(i) + 16, 10, i + 1);
  for (uint32_t i = count; i-- > 0;) {
    const uint8_t* record = array.At(i);
    ASSERT_TRUE(Matches(record, 16, i)) << i;
    if (i % 7 == 0) {
      ASSERT_TRUE(Matches(record + 16, 10, i + 1)) << i;
    }
  }

  // Shrinking cuts each record to its first 12 bytes, so the added part and the last four original
  // bytes are gone.
  ASSERT_EQ(array.SetRecordSize(12), 26u);
  EXPECT_EQ(array.GetCapacity(), 524288u / 12);
  for (uint32_t i = 0; i < count; ++i)
    ASSERT_TRUE(Matches(array.At(i), 12, i)) << i;
  // The shrunk file holds the new layout only.
  ASSERT_TRUE(array.Flush());
  // 1200000 bytes; at 26 bytes per record the file needed 2600000, so it must have been cut and
  // not just overwritten.
  EXPECT_EQ(m.file->GetSize(), uint64_t{count} * 12);
}

// Values start at 100 + index, so after removing record 5 the value at index 5 is 106 and the last
// one, 109, sits at index 8. Removing at or past the count succeeds and changes nothing.
TEST(PersistedArrayTest, RemoveAtMovesLaterRecordsDown)
{
  SArrayOverMemory<SRecord8> m;
  for (uint32_t i = 0; i < 10; ++i)
    PutU32(m.array.At(i), 100 + i);
  EXPECT_TRUE(m.array.RemoveAt(5));
  EXPECT_EQ(m.array.GetCount(), 9u);
  EXPECT_EQ(GetU32(m.array.At(5)), 106u);
  EXPECT_EQ(GetU32(m.array.At(4)), 104u);
  EXPECT_EQ(GetU32(m.array.At(8)), 109u);
  EXPECT_TRUE(m.array.RemoveAt(9)); // beyond the count (At(8) above did not grow it)
  EXPECT_EQ(m.array.GetCount(), 9u);
}

TEST(PersistedArrayTest, ClearEmptiesTheArrayAndItsFile)
{
  SArrayOverMemory<SRecord8> m;
  // i + 1 leaves no record at zero, so any old data that outlives Clear shows up in the zero
  // checks below.
  for (uint32_t i = 0; i < 100000; ++i)
    PutU32(m.array.At(i), i + 1);
  m.array.Clear();
  EXPECT_EQ(m.array.GetCount(), 0u);
  EXPECT_EQ(m.file->GetSize(), 0u);
  const uint8_t* first = m.array.At(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetU32(first), 0u);
  // The first access after Clear leaves a window that ends at record 0; touching record 1 is what
  // stretches it to the full 65536 records.
  EXPECT_EQ(m.array.GetLast(), 0u);
  ASSERT_NE(m.array.At(1), nullptr);
  EXPECT_EQ(m.array.GetFirst(), 0u);
  EXPECT_EQ(m.array.GetLast(), 65535u);
  for (uint32_t i = 0; i < 100000; i += 997)
    EXPECT_EQ(GetU32(m.array.At(i)), 0u) << i;
  // The last index the loop touches is 100 x 997 = 99700, and reading counts a record just as
  // writing does.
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
  ASSERT_EQ(array.GetCapacity(), 262u);
  std::vector<std::vector<uint8_t>> model;
  // A fixed seed with plain remainders repeats the same sequence on every run, so a failing step
  // can be reproduced.
  std::mt19937 random(12345);
  // An ASSERT inside the lambda leaves only the lambda; the loop goes on after a mismatch. Model
  // and size are captured by reference, so the check follows later size changes.
  auto check = [&](uint32_t i) {
    const uint8_t* record = array.At(i);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(std::memcmp(record, model[i].data(), size), 0) << "record " << i;
  };
  for (int step = 0; step < 2500; ++step) {
    const uint32_t op = random() % 100;
    // An empty model forces a write, because the other branches take a remainder by its size.
    if (op < 45 || model.empty()) {
      // Write near the end (growing) or anywhere.
      const uint32_t limit = static_cast<uint32_t>(model.size()) + 300;
      const uint32_t i = random() % limit;
      // Writing up to 299 places past the end creates records in between; the model fills them
      // with zeros, as the array must.
      if (i >= model.size())
        model.resize(i + 1, std::vector<uint8_t>(size, 0));
      uint8_t* record = array.At(i);
      ASSERT_NE(record, nullptr);
      // Adding the step makes a second write to the same record differ from the first.
      Fill(record, size, i + step);
      Fill(model[i].data(), size, i + step);
    } else if (op < 85) {
      check(random() % static_cast<uint32_t>(model.size()));
    } else if (op < 97) {
      const uint32_t i = random() % static_cast<uint32_t>(model.size());
      ASSERT_TRUE(array.RemoveAt(i));
      model.erase(model.begin() + i);
    } else {
      // Sizes run from 100 to 3099 bytes, which moves the capacity between 5242 and 169 records.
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

// 600000 bytes exceed the 524288-byte window, yet one record must still fit, so each change of
// index moves the window. The last four bytes, at 600000 - 4, show that whole records travel to
// the file and back.
TEST(PersistedArrayTest, ARecordLargerThanTheWindowGetsAWindowOfOne)
{
  SArrayOverMemory<SRecord8> m;
  auto& array = m.array;
  for (uint32_t i = 0; i < 3; ++i)
    PutU32(array.At(i), 7 + i);
  ASSERT_EQ(array.SetRecordSize(600000), 8u);
  EXPECT_EQ(array.GetCapacity(), 1u);
  for (uint32_t i = 0; i < 3; ++i)
    EXPECT_EQ(GetU32(array.At(i)), 7 + i);
  PutU32(array.At(2) + 599996, 99);
  EXPECT_EQ(GetU32(array.At(0)), 7u);
  EXPECT_EQ(GetU32(array.At(2) + 599996), 99u);
  EXPECT_EQ(GetU32(array.At(1) + 599996), 0u);
  EXPECT_EQ(array.SetRecordSize(0), 0u); // refused
  EXPECT_EQ(array.GetRecordSize(), 600000u);
}

// A null file is accepted by the constructor, and each operation then reports failure by its own
// value: null, false or 0. A refused At leaves the count at 0.
TEST(PersistedArrayTest, WithoutABackingFileNothingIsHandedOut)
{
  TPersistedArray<SRecord8> array{std::unique_ptr<qor::IFile>()};
  EXPECT_FALSE(array.IsValid());
  EXPECT_EQ(array.At(0), nullptr);
  EXPECT_EQ(array.Append(), nullptr);
  EXPECT_FALSE(array.Flush());
  EXPECT_FALSE(array.RemoveAt(0));
  EXPECT_EQ(array.SetRecordSize(16), 0u);
  array.Clear();
  EXPECT_EQ(array.GetCount(), 0u);
}

// The count is a 32-bit index + 1, so 0xFFFFFFFF could not be counted. The highest usable index is
// 0xFFFFFFFE; it brings the count to its maximum, after which Append has no index left.
TEST(PersistedArrayTest, TheLastIndexIsRefused)
{
  SArrayOverMemory<SRecord8> m;
  EXPECT_EQ(m.array.At(0xFFFFFFFFu), nullptr);
  EXPECT_EQ(m.array.GetCount(), 0u);
  uint8_t* record = m.array.At(0xFFFFFFFEu);
  ASSERT_NE(record, nullptr);
  PutU32(record, 0x5EED);
  EXPECT_EQ(m.array.GetCount(), 0xFFFFFFFFu);
  EXPECT_EQ(m.array.Append(), nullptr);

  // A window reaching past the index range moves down and back (through a
  // sparse temporary file: the record lies at 32 GiB).
  TPersistedArray<SRecord8> array;
  PutU32(array.At(0xFFFFFFFEu), 0x5EED);
  // 40000 is more than half a window, so the window has to move down, and the next line has to
  // fetch the record back.
  ASSERT_NE(array.At(0xFFFFFFFEu - 40000), nullptr);
  EXPECT_EQ(GetU32(array.At(0xFFFFFFFEu)), 0x5EEDu);
  EXPECT_FALSE(array.HasError());
}

// Each case has its own array and file, so an error left by one cannot satisfy the check of
// another.
TEST(PersistedArrayTest, BackingFileFailuresAreReported)
{
  SArrayOverMemory<SRecord8> m;
  auto& array = m.array;
  for (uint32_t i = 0; i < 1000; ++i)
    PutU32(array.At(i), i);
  m.file->FailWrites = true;
  // Moving the window must write records back; that fails.
  EXPECT_EQ(array.At(200000), nullptr);
  EXPECT_TRUE(array.HasError());

  SArrayOverMemory<SRecord8> n;
  for (uint32_t i = 0; i < 100000; ++i)
    PutU32(n.array.At(i), i);
  // Writing 100000 records has moved the window past record 0, so getting it back needs a read.
  n.file->FailReads = true;
  EXPECT_EQ(n.array.At(0), nullptr);
  EXPECT_TRUE(n.array.HasError());

  SArrayOverMemory<SRecord8> k;
  for (uint32_t i = 0; i < 10; ++i)
    PutU32(k.array.At(i), i);
  k.file->FailWrites = true;
  // Ten records fit in the window, but these three operations must still reach the file, so they
  // fail at once.
  EXPECT_FALSE(k.array.Flush());
  EXPECT_FALSE(k.array.RemoveAt(3));
  EXPECT_EQ(k.array.SetRecordSize(16), 0u);
}

TEST(PersistedArrayTest, TheDefaultBackingFileIsATemporaryFile)
{
  TPersistedArray<SRecord8> array;
  ASSERT_TRUE(array.IsValid());
  for (uint32_t i = 0; i < 150000; ++i)
    PutU32(array.At(i), i * 3);
  for (uint32_t i = 0; i < 150000; i += 11)
    ASSERT_EQ(GetU32(array.At(i)), i * 3);
  EXPECT_TRUE(array.RemoveAt(0));
  // Record 1 held 1 x 3 and has moved down to index 0.
  EXPECT_EQ(GetU32(array.At(0)), 3u);
  EXPECT_FALSE(array.HasError());
}

TEST(PersistedArrayTest, NoTemporaryFileMakesAnInvalidArray)
{
  const char* saved = std::getenv("TMPDIR");
  // Copied before setenv, which may invalidate the string that getenv returned. Later the old
  // pointer serves only to tell whether the variable was set.
  const std::string previous = saved != nullptr ? saved : "";
  setenv("TMPDIR", "/nonexistent-folder/for/sure", 1);
  TPersistedArray<SRecord8> array;
  if (saved != nullptr)
    setenv("TMPDIR", previous.c_str(), 1);
  else
    unsetenv("TMPDIR");
  // The environment is already restored here, so the array does not try again for a file after its
  // constructor failed.
  EXPECT_FALSE(array.IsValid());
  EXPECT_EQ(array.At(0), nullptr);
}

} // namespace
