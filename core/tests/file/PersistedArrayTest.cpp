/*
 * Checks TPersistedArray, which keeps a window of records in memory and the rest in a file. Access
 * through At both reads and grows the array, and moves the window when the index lies outside it.
 * Most tests write known values, force the window to move or the array to finish, then compare the
 * records or the bytes on disk. Inner scopes matter: the end of a scope destroys the array, which
 * writes what is left in the window and sets the final file size.
 */
#include "core/file/PersistedArray.h"

#include "core/FileSystem.h"
#include "core/IFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

using qor::CFileSystem;
using qor::IFile;
using qor::TPersistedArray;

namespace {

// A scratch directory removed with everything in it at the end of the test.
class PersistedArrayTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // A fatal failure here keeps the test body from running without a directory.
    m_directory = m_fs.CreateTempDirectory();
    ASSERT_FALSE(m_directory.empty());
  }
  void TearDown() override { m_fs.RemoveDirectory(m_directory, true); }

  std::wstring PathOf(const std::wstring& name) const { return m_directory + L"/" + name; }

  std::vector<uint8_t> ReadWhole(const std::wstring& path)
  {
    std::unique_ptr<IFile> file = m_fs.OpenFile(path, qor::kOpenReadExisting);
    // A missing file and an empty one both give an empty vector, so a test that needs to tell them
    // apart asks FileExists.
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
  // Neighbouring records differ by 7 modulo 256 (3, 10, 17 and so on), so records written to a
  // slightly wrong place are noticed.
  return static_cast<uint8_t>((i * 7 + 3) & 0xFF);
}

// A record size that gives an odd window capacity.
struct SFiveBytes
{
  uint8_t bytes[5];
};

TEST_F(PersistedArrayTest, WindowCapacityFollowsTheRecordSize)
{
  EXPECT_EQ(TPersistedArray<uint8_t>::kCapacity, 524288u);
  EXPECT_EQ(TPersistedArray<uint64_t>::kCapacity, 65536u);
  // The window takes 524288 bytes, and only whole records count: 524288 / 5 = 104857.6, rounded
  // down.
  EXPECT_EQ(TPersistedArray<SFiveBytes>::kCapacity, 104857u);
}

TEST_F(PersistedArrayTest, FreshArrayGrowsOnAccess)
{
  TPersistedArray<uint8_t> array;
  EXPECT_EQ(array.GetCount(), 0u);
  EXPECT_FALSE(array.IsOpened());
  // Access alone adds the record, even though nothing is assigned.
  array.At(0);
  EXPECT_EQ(array.GetCount(), 1u);
  array.At(41) = 9;
  // The count is the highest index touched plus one, here 41 + 1; the records between are added
  // with it.
  EXPECT_EQ(array.GetCount(), 42u);
  EXPECT_EQ(array.At(41), 9);
  EXPECT_EQ(array.At(3), 0) << "records never written read as zero";
  EXPECT_EQ(array.GetCount(), 42u);
}

TEST_F(PersistedArrayTest, SlidingUpWritesBackTheRecordsThatLeave)
{
  const std::wstring path = PathOf(L"slide.bin");
  TPersistedArray<uint8_t> array;
  ASSERT_TRUE(array.Open(&m_fs, path));
  constexpr uint64_t capacity = TPersistedArray<uint8_t>::kCapacity;
  // Fills indices 0 to 524287, exactly one window, so nothing has to leave it yet.
  for (uint32_t i = 0; i < capacity; ++i)
    array.At(i) = Pattern(i);
  EXPECT_TRUE(ReadWhole(path).empty()) << "the window has not moved yet";

  const uint32_t index = capacity + 100;
  array.At(index) = Pattern(index);
  // The window is centred on the new index 524388: it runs from 262245 to 786532, which is again
  // 524288 records.
  EXPECT_EQ(array.GetFirst(), index - capacity / 2 + 1);
  EXPECT_EQ(array.GetLast(), index + capacity / 2);

  const std::vector<uint8_t> onDisk = ReadWhole(path);
  // Only records below the window have been written, so the file ends exactly where the window
  // begins.
  ASSERT_EQ(onDisk.size(), array.GetFirst());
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
  // Compares bytes, so record types without an equality operator can be tested too.
  auto same = [&](uint32_t i) {
    const T expected = make(i);
    return std::memcmp(&array.At(i), &expected, sizeof(T)) == 0;
  };
  // The decrement sits in the condition, so the unsigned index visits 0 and stops there without
  // wrapping.
  for (uint32_t i = count; i-- > 0;)
    ASSERT_TRUE(same(i)) << "backward " << i;
  // The fixed seed repeats the same order in every run, which makes a failure reproducible.
  std::mt19937 random(12345);
  std::uniform_int_distribution<uint32_t> pick(0, count - 1);
  for (int n = 0; n < 4000; ++n) {
    const uint32_t i = pick(random);
    // Every third step writes the value the record already has, mixing writes into the reads
    // without changing what is expected.
    if (n % 3 == 0)
      array.At(i) = make(i);
    else
      ASSERT_TRUE(same(i)) << "random " << i;
  }
  for (uint32_t i = 0; i < count; i += 997)
    ASSERT_TRUE(same(i)) << "strided " << i;
}

TEST_F(PersistedArrayTest, RecordsSurviveEveryWindowMove)
{
  {
    // 300000 records are more than four windows of 65536. The multiplier is odd, so each index
    // gives a different value.
    TPersistedArray<uint64_t> array;
    RoundTrip(array, 300000, [](uint32_t i) { return uint64_t{i} * 0x9E3779B97F4A7C15ull; });
  }
  {
    TPersistedArray<SFiveBytes> array;
    RoundTrip(array, 350000, [](uint32_t i) {
      SFiveBytes record{};
      // Each byte is the index shifted by another four bits: 0x12345 gives 45, 34, 23, 12, 01 in
      // hexadecimal.
      for (int b = 0; b < 5; ++b)
        record.bytes[b] = static_cast<uint8_t>(i >> (b * 4));
      return record;
    });
  }
}

TEST_F(PersistedArrayTest, FarJumpReloadsTheWindow)
{
  TPersistedArray<uint8_t> array;
  array.At(5) = 55;
  array.At(3000000) = 77;
  // A jump this far starts the window at 3000000 - 262144 = 2737856, one less than the sliding
  // formula would give.
  EXPECT_EQ(array.GetFirst(), 3000000u - TPersistedArray<uint8_t>::kCapacity / 2);
  EXPECT_EQ(array.GetCount(), 3000001u);
  EXPECT_EQ(array.At(5), 55);
  // Half a window below index 5 would be negative, so the window starts at 0.
  EXPECT_EQ(array.GetFirst(), 0u);
  EXPECT_EQ(array.At(3000000), 77);
  // This index lies in the gap between the two written records and was never assigned.
  EXPECT_EQ(array.At(2000000), 0);
}

TEST_F(PersistedArrayTest, OpenedFileFollowsTheCount)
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
  // 200000 records exceed the window of 131072, so the file is complete only if the destructor
  // writes the rest.
  EXPECT_EQ(ReadWhole(path).size(), 200000u * 4);
  {
    TPersistedArray<uint32_t> array;
    ASSERT_TRUE(array.Open(&m_fs, path));
    ASSERT_EQ(array.GetCount(), 200000u);
    for (uint32_t i = 0; i < 200000; i += 1111)
      ASSERT_EQ(array.At(i), i ^ 0xA5A5A5A5u) << i;
    // The stride of 1111 stops at 199980, so the last record is checked on its own.
    EXPECT_EQ(array.At(199999), 199999u ^ 0xA5A5A5A5u);

    array.Reset();
    EXPECT_EQ(array.GetCount(), 0u);
    array.At(5);
    EXPECT_EQ(array.GetCount(), 6u);
    // Empties the array again, because the access to record 5 had made it six records long.
    array.Reset();
  }
  EXPECT_TRUE(ReadWhole(path).empty()) << "an array emptied by Reset leaves an empty file";
}

TEST_F(PersistedArrayTest, OpenCountsWholeRecordsAndTrimsTheRest)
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
    // Ten bytes hold two whole records of four; the last two bytes are left over.
    EXPECT_EQ(words.GetCount(), 2u);
    // Record 1 is bytes 5, 6, 7, 8, read as a little-endian number.
    EXPECT_EQ(words.At(1), 0x08070605u);
  }
  // Closing cuts the file to 2 * 4 bytes, even though this array was only read.
  EXPECT_EQ(ReadWhole(path).size(), 8u) << "the partial record at the end is not counted";
}

TEST_F(PersistedArrayTest, FileWithMoreRecordsThanACountCanNumberIsLeftAlone)
{
  const std::wstring path = PathOf(L"huge.bin");
  // Cut to 32 bits, this size would look like a single record.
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

TEST_F(PersistedArrayTest, OpenSwitchesFilesAndFinishesTheOldOne)
{
  const std::wstring first = PathOf(L"a.bin");
  const std::wstring second = PathOf(L"b.bin");
  TPersistedArray<uint16_t> array;
  ASSERT_TRUE(array.Open(&m_fs, first));
  array.At(2) = 0x1234;
  ASSERT_TRUE(array.Open(&m_fs, second));
  EXPECT_EQ(array.GetCount(), 0u);
  // Record 2 sits at byte 4, low byte first, after two zero records that the access added.
  EXPECT_EQ(ReadWhole(first), (std::vector<uint8_t>{0, 0, 0, 0, 0x34, 0x12}));

  ASSERT_TRUE(array.Open(nullptr, L""));
  EXPECT_TRUE(array.IsOpened()) << "without a path the array opens a fresh temporary file";
  EXPECT_EQ(array.GetCount(), 0u);
  array.At(70000) = 3;
  EXPECT_EQ(array.At(70000), 3);

  EXPECT_FALSE(array.Open(&m_fs, PathOf(L"missing-dir/c.bin")));
  // The failed Open has already let go of the temporary file, so neither it nor its records
  // remain.
  EXPECT_FALSE(array.IsOpened());
  EXPECT_EQ(array.GetCount(), 0u);
  array.At(1) = 4; // still usable, in memory only
  EXPECT_EQ(array.At(1), 4);
}

} // namespace
