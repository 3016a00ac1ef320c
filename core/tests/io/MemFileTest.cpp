#include "core/io/MemFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

using qor::CMemFile;
using qor::IFile;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Contents(const CMemFile& file)
{
  return file.GetSize() == 0 ? Bytes{} : Bytes(file.GetData(), file.GetData() + file.GetSize());
}

TEST(MemFile, DefaultState)
{
  CMemFile file;
  EXPECT_EQ(file.GetSize(), 0u);
  EXPECT_EQ(file.Tell(), 0);
  EXPECT_EQ(file.GetData(), nullptr);
  EXPECT_TRUE(file.CanRead());
  EXPECT_TRUE(file.CanWrite());
  EXPECT_FALSE(file.SwapBytes);
  EXPECT_FALSE(file.Reopen(0x12));
  uint8_t byte = 0;
  EXPECT_EQ(file.Read(&byte, 1), 0u);
}

TEST(MemFile, WriteAfterGapZeroFills)
{
  CMemFile file;
  file.Seek(5, IFile::SeekBegin);
  EXPECT_EQ(file.Write("xyz", 3), 3u);
  EXPECT_EQ(Contents(file), (Bytes{0, 0, 0, 0, 0, 'x', 'y', 'z'}));
  EXPECT_EQ(file.Tell(), 8);
}

TEST(MemFile, ExtendingNeverShowsOldBytes)
{
  CMemFile file;
  file.Write("abcdefgh", 8);
  ASSERT_TRUE(file.SetSize(2));
  EXPECT_EQ(file.Tell(), 8) << "the position stays beyond the new end";
  uint8_t byte = 0;
  EXPECT_EQ(file.Read(&byte, 1), 0u);
  ASSERT_TRUE(file.SetSize(6));
  EXPECT_EQ(Contents(file), (Bytes{'a', 'b', 0, 0, 0, 0}));

  file.SetSize(2);
  file.Seek(4, IFile::SeekBegin);
  file.Write("Z", 1);
  EXPECT_EQ(Contents(file), (Bytes{'a', 'b', 0, 0, 'Z'}));

  CMemFile fresh;
  ASSERT_TRUE(fresh.SetSize(10));
  uint8_t bytes[10];
  std::memset(bytes, 0xAA, sizeof(bytes));
  EXPECT_EQ(fresh.Read(bytes, 10), 10u);
  EXPECT_EQ(Bytes(bytes, bytes + 10), Bytes(10, 0));
}

TEST(MemFile, ReadsAreBoundedBySize)
{
  CMemFile file;
  file.Write("abcdef", 6);
  file.Seek(4, IFile::SeekBegin);
  char buffer[8] = {};
  EXPECT_EQ(file.Read(buffer, 8), 2u);
  EXPECT_STREQ(buffer, "ef");
  EXPECT_EQ(file.Tell(), 6);
  EXPECT_EQ(file.Read(buffer, 8), 0u);
  file.Seek(100, IFile::SeekBegin);
  EXPECT_EQ(file.Read(buffer, 8), 0u);
  EXPECT_EQ(file.Tell(), 100);
}

TEST(MemFile, SeekClamps)
{
  constexpr int64_t kMax = static_cast<int64_t>(CMemFile::kMaxSize);
  constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();
  constexpr int64_t kTiny = std::numeric_limits<int64_t>::min();
  struct Case
  {
    int64_t offset;
    int origin;
    int64_t expected;
  };
  // The file holds 10 bytes and stands at 4 before each seek.
  const Case cases[] = {
      {-10, IFile::SeekBegin, 0},
      {7, IFile::SeekBegin, 7},
      {kMax + 1, IFile::SeekBegin, kMax},
      {-3, IFile::SeekCurrent, 1},
      {-5, IFile::SeekCurrent, 0},
      {kHuge, IFile::SeekCurrent, kMax},
      {kTiny, IFile::SeekCurrent, 0},
      {-2, IFile::SeekEnd, 8},
      {5, IFile::SeekEnd, 15},
      {kHuge, IFile::SeekEnd, kMax},
      {3, 0, 4},
      {3, 4, 4},
      {3, -1, 4},
  };
  for (const auto& c : cases) {
    CMemFile file;
    file.Write("0123456789", 10);
    file.Seek(4, IFile::SeekBegin);
    EXPECT_EQ(file.Seek(c.offset, c.origin), c.expected) << c.offset << " origin " << c.origin;
    EXPECT_EQ(file.Tell(), c.expected);
  }
}

TEST(MemFile, NotGrowable)
{
  CMemFile file;
  file.Write("abcd", 4);
  file.SetGrowable(false);
  file.Seek(2, IFile::SeekBegin);
  EXPECT_EQ(file.Write("0123456789", 10), 2u);
  EXPECT_EQ(Contents(file), (Bytes{'a', 'b', '0', '1'}));
  EXPECT_EQ(file.Write("x", 1), 0u);
  file.Seek(9, IFile::SeekBegin);
  EXPECT_EQ(file.Write("x", 1), 0u);
  EXPECT_EQ(file.GetSize(), 4u);
}

// Records the extension a write asks for instead of allocating it.
class CSizeProbe : public CMemFile
{
public:
  uint64_t requested = 0;
  bool SetSize(uint64_t size) override
  {
    requested = size;
    return false;
  }
};

TEST(MemFile, OneGibLimit)
{
  CSizeProbe probe;
  probe.Seek(CMemFile::kMaxSize - 3, IFile::SeekBegin);
  uint8_t data[10] = {};
  EXPECT_EQ(probe.Write(data, 10), 0u) << "a failed extension writes nothing";
  EXPECT_EQ(probe.requested, CMemFile::kMaxSize) << "the write is cut at 1 GiB";
  EXPECT_EQ(probe.GetSize(), 0u);

  probe.requested = 0;
  probe.Seek(CMemFile::kMaxSize, IFile::SeekBegin);
  EXPECT_EQ(probe.Write(data, 10), 0u);
  EXPECT_EQ(probe.requested, 0u) << "nothing to extend at 1 GiB";

  CMemFile file;
  file.Write("abc", 3);
  EXPECT_FALSE(file.SetSize(CMemFile::kMaxSize + 1));
  EXPECT_EQ(Contents(file), (Bytes{'a', 'b', 'c'}));
}

TEST(MemFile, FullGibWhenMemoryAllows)
{
  CMemFile file;
  ASSERT_TRUE(file.SetSize(CMemFile::kMaxSize));
  file.Seek(CMemFile::kMaxSize - 2, IFile::SeekBegin);
  EXPECT_EQ(file.Write("abcd", 4), 2u);
  EXPECT_EQ(file.GetSize(), CMemFile::kMaxSize);
  EXPECT_EQ(file.GetData()[CMemFile::kMaxSize - 1], 'b');
  EXPECT_EQ(file.Write("abcd", 4), 0u);
}

TEST(MemFile, CopyOwnsItsBuffer)
{
  CMemFile source;
  source.Write("abcde", 5); // capacity grows 1, 2, 4, 8
  source.Seek(2, IFile::SeekBegin);
  source.SetGrowable(false);
  source.SwapBytes = true;

  CMemFile copy(source);
  EXPECT_FALSE(copy.SwapBytes);
  EXPECT_EQ(copy.Tell(), 2);
  EXPECT_EQ(Contents(copy), Contents(source));
  EXPECT_NE(copy.GetData(), source.GetData());
  EXPECT_EQ(copy.Write("XYZ", 3), 3u);
  EXPECT_EQ(copy.Write("XYZ", 3), 0u) << "the growable flag is copied";
  EXPECT_EQ(Contents(copy), (Bytes{'a', 'b', 'X', 'Y', 'Z'}));
  EXPECT_EQ(Contents(source), (Bytes{'a', 'b', 'c', 'd', 'e'}));

  // The copied capacity lets the copy grow within it; the bytes added read as zero.
  copy.SetGrowable(true);
  ASSERT_TRUE(copy.SetSize(8));
  EXPECT_EQ(Contents(copy), (Bytes{'a', 'b', 'X', 'Y', 'Z', 0, 0, 0}));

  CMemFile empty;
  CMemFile emptyCopy(empty);
  EXPECT_EQ(emptyCopy.GetData(), nullptr);
}

TEST(MemFile, BorrowedBytes)
{
  char text[] = "hello";
  {
    CMemFile file;
    file.Attach(text, 5, false);
    EXPECT_FALSE(file.CanWrite());
    EXPECT_EQ(file.GetData(), reinterpret_cast<uint8_t*>(text));
    EXPECT_EQ(file.GetSize(), 5u);
    char read[6] = {};
    EXPECT_EQ(file.Read(read, 5), 5u);
    EXPECT_STREQ(read, "hello");

    // Writes within the borrowed bytes change them in place.
    file.Seek(0, IFile::SeekBegin);
    EXPECT_EQ(file.Write("J", 1), 1u);
    EXPECT_STREQ(text, "Jello");

    // Copy of a borrowed file owns its bytes.
    CMemFile copy(file);
    EXPECT_TRUE(copy.CanWrite());
    EXPECT_NE(copy.GetData(), file.GetData());
  } // the destructor leaves the borrowed bytes alone (ASan would report a bad free)
  EXPECT_STREQ(text, "Jello");

  // Growing past borrowed bytes moves the data into a buffer of the file's own.
  CMemFile file;
  file.Attach(text, 5, false);
  file.Seek(5, IFile::SeekBegin);
  EXPECT_EQ(file.Write("!", 1), 1u);
  EXPECT_TRUE(file.CanWrite());
  EXPECT_NE(file.GetData(), reinterpret_cast<uint8_t*>(text));
  EXPECT_EQ(Contents(file), (Bytes{'J', 'e', 'l', 'l', 'o', '!'}));
  EXPECT_STREQ(text, "Jello");
}

TEST(MemFile, AttachDetachFree)
{
  CMemFile file;
  file.Write("abc", 3);
  file.SetGrowable(false);

  auto* owned = new uint8_t[4]{1, 2, 3, 4};
  file.Attach(owned, 4, true); // frees the old buffer
  EXPECT_TRUE(file.CanWrite());
  EXPECT_EQ(file.Tell(), 3) << "the position is kept";
  EXPECT_EQ(file.Write("xyz", 3), 1u) << "the growable flag is kept";
  EXPECT_EQ(Contents(file), (Bytes{1, 2, 3, 'x'}));

  file.Attach(owned, 4, true); // the same buffer again must not be freed
  EXPECT_EQ(Contents(file), (Bytes{1, 2, 3, 'x'}));

  uint8_t* detached = file.Detach();
  EXPECT_EQ(detached, owned);
  EXPECT_EQ(file.GetSize(), 0u);
  EXPECT_EQ(file.GetData(), nullptr);
  delete[] detached;

  file.SetGrowable(true);
  file.Seek(0, IFile::SeekBegin);
  file.Write("abcdef", 6);
  file.Seek(4, IFile::SeekBegin);
  file.FreeBuffer();
  EXPECT_EQ(file.GetSize(), 0u);
  EXPECT_EQ(file.GetData(), nullptr);
  EXPECT_EQ(file.Tell(), 4);

  // An owned buffer handed over is freed by the destructor (ASan checks for leaks).
  CMemFile adopter;
  adopter.Attach(new uint8_t[16](), 16, true);
  EXPECT_EQ(adopter.GetSize(), 16u);
}

TEST(MemFile, TypedOperationsOverAttachedBytes)
{
  // The usual consumer pattern: parse bytes held elsewhere without copying them.
  const uint8_t record[] = {0x00, 0x00, 0x00, 0x02, 'o', 'k', 0x12, 0x34};
  CMemFile file;
  file.Attach(const_cast<uint8_t*>(record), sizeof(record), false);
  file.SwapBytes = true;
  EXPECT_EQ(file.ReadString(), "ok");
  EXPECT_EQ(file.ReadValue<uint16_t>(), 0x1234);
  EXPECT_EQ(file.GetRemaining(), 0);
}

} // namespace
