/*
 * Exercises two related container formats, ZFF and AFF, in which a 64-byte header leads to an
 * index of 32-byte slots and the data blocks follow. The tests build such files byte by byte or
 * through the library, open them, add, resize or write entries, and then check the raw bytes or
 * open the file again. An object opened for writing stores its index when it is destroyed, so many
 * tests close it at the end of an inner scope before they look at the result. Entries are changed
 * both through the container and through their own file views, and the two must agree on sizes and
 * offsets.
 */
#include "core/file/seq/IndexFile.h"

#include "core/io/MemFile.h"
#include "core/tests/file/ReaderTestSupport.h"
#include "core/tests/file/seq/ZffTestFiles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using qor::CAFFFile;
using qor::CIndexFile;
using qor::CMemFile;
using qor::CZFFFile;
using qor::SIndexEntry;
using qor::file::test::BuildZffFile;
using qor::file::test::Bytes;
using qor::file::test::SZffBlockOptions;
using qor::file::test::SZffEntrySpec;

// Returns the file positioned at its start. Empty input skips the write, because data() of an
// empty vector may be null.
std::unique_ptr<qor::IFile> MemFileOf(const Bytes& bytes)
{
  auto file = std::make_unique<CMemFile>();
  if (!bytes.empty())
    file->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  file->Rewind();
  return file;
}

// Reads the whole file wherever its position was, and leaves the position at the end.
Bytes ContentsOf(qor::IFile& file)
{
  Bytes bytes(file.GetSize());
  file.Rewind();
  if (!bytes.empty())
    file.Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return bytes;
}

// The bytes are widened before the shift; a byte of 0x80 or more shifted by 24 would overflow a
// signed int. The caller must make sure that four bytes exist at the offset.
uint32_t BigEndian32(const Bytes& bytes, std::size_t offset)
{
  return uint32_t{bytes[offset]} << 24 | uint32_t{bytes[offset + 1]} << 16 | uint32_t{bytes[offset + 2]} << 8 |
         bytes[offset + 3];
}

// Overwrites four existing bytes, highest first: 192 becomes 00 00 00 C0. The vector does not
// grow, so it must already reach past offset + 3.
void PutBigEndian32(Bytes& bytes, std::size_t offset, uint32_t value)
{
  for (std::size_t i = 0; i < 4; ++i)
    bytes[offset + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// An AFF file: signature, big-endian header and slots, then the blocks.
Bytes MakeAffFile(const std::vector<std::array<uint32_t, 5>>& slots, uint32_t dataBytes)
{
  // The header is filled by offset: 24 holds where the index starts, right behind the 64-byte
  // header, and 28 the number of slots. The word at 52 is a marker that a test reads back.
  Bytes bytes = {'A', 'F', 'F', 0};
  bytes.resize(64, 0);
  PutBigEndian32(bytes, 20, 100);
  PutBigEndian32(bytes, 24, 64);
  PutBigEndian32(bytes, 28, static_cast<uint32_t>(slots.size()));
  PutBigEndian32(bytes, 32, static_cast<uint32_t>(slots.size()) + 1);
  PutBigEndian32(bytes, 52, 0xA5A5A5A5);
  for (const auto& slot : slots) {
    // type and subtype, data offset, size word, object count, version
    Bytes entry(32, 0);
    // The type is a 16-bit big-endian value, so its high byte comes first. The array's order is
    // not the slot's: the version is the last element but lies at byte 4.
    entry[0] = static_cast<uint8_t>(slot[0] >> 8);
    entry[1] = static_cast<uint8_t>(slot[0]);
    entry[2] = 0xFF;
    entry[3] = 0xFF;
    PutBigEndian32(entry, 4, slot[4]);
    PutBigEndian32(entry, 12, slot[1]);
    PutBigEndian32(entry, 16, slot[2]);
    PutBigEndian32(entry, 24, slot[3]);
    bytes.insert(bytes.end(), entry.begin(), entry.end());
  }
  // The data start right behind the slots. With one slot that is 64 + 32 = 96, the data offset the
  // AFF tests pass in.
  bytes.resize(bytes.size() + dataBytes, 0x11);
  return bytes;
}

TEST(ZffIndexFile, CapacityUpToOneHundredOpens)
{
  struct SCase
  {
    uint32_t capacity;
    bool opens;
  };
  for (const SCase& c : {SCase{100, true}, SCase{101, false}, SCase{0, true}}) {
    SZffBlockOptions options;
    options.capacity = c.capacity;
    Bytes bytes = BuildZffFile({}, options);
    // Makes room for 101 slots in each case, so 101 is refused for the limit and not because the
    // index runs past the file.
    bytes.resize(64 + 32 * 101, 0);
    auto file = MemFileOf(bytes);
    CZFFFile zff;
    EXPECT_EQ(zff.Open(file, true), c.opens) << c.capacity;
    EXPECT_EQ(zff.GetEntryCount(), 0u);
    EXPECT_EQ(file, nullptr) << "the handle is taken either way";
  }
}

TEST(ZffIndexFile, ReadsEntriesInEitherByteOrder)
{
  for (const bool bigEndian : {false, true}) {
    SZffBlockOptions options;
    options.bigEndian = bigEndian;
    // Empty slots in front are skipped on reading, so entry 0 is the first used slot. They still
    // count towards the capacity.
    options.leadingEmptySlots = 2;
    const Bytes bytes =
        BuildZffFile({{32, 0, 105, Bytes(10, 1)}, {1, 2, 100, Bytes(6, 2)}, {1, 3, 200, Bytes(4, 3)}}, options);
    auto file = MemFileOf(bytes);
    CZFFFile zff;
    ASSERT_TRUE(zff.Open(file, true));
    ASSERT_EQ(zff.GetEntryCount(), 3u);
    const SIndexEntry* record = zff.GetEntry(0);
    EXPECT_EQ(record->type, 32);
    EXPECT_EQ(record->version, 105u);
    // Seven slots stand before the data: two empty ones, the three entries and two spare ones at
    // the end.
    EXPECT_EQ(record->dataOffset, 64u + 32 * 7);
    EXPECT_EQ(record->dataSize, 10);
    EXPECT_EQ(zff.GetCapacity(), 7u);
    // The end of the farthest block.
    EXPECT_EQ(zff.GetDataEnd(), static_cast<int64_t>(bytes.size()));

    EXPECT_EQ(zff.FindEntry(1, CIndexFile::AnySubtype, 0, 0xFFFFFFFF), zff.GetEntry(1));
    EXPECT_EQ(zff.FindEntry(1, 3, 0, 0xFFFFFFFF), zff.GetEntry(2));
    // Both entries of type 1 match the subtype; the version range 150 to 250 leaves just the one
    // with version 200.
    EXPECT_EQ(zff.FindEntry(1, CIndexFile::AnySubtype, 150, 250), zff.GetEntry(2));
    // The last argument counts matches from 1. Type 1 occurs twice, so 2 gives the second entry
    // and 3 gives none.
    EXPECT_EQ(zff.FindEntry(1, CIndexFile::AnySubtype, 0, 0xFFFFFFFF, 2), zff.GetEntry(2));
    EXPECT_EQ(zff.FindEntry(1, CIndexFile::AnySubtype, 0, 0xFFFFFFFF, 3), nullptr);
    EXPECT_EQ(zff.FindEntryIndex(7, 0, 0, 0xFFFFFFFF), CIndexFile::NotFound);

    Bytes content(6);
    qor::IFile& view = zff.GetEntry(1)->view;
    // The request exceeds both the block and the buffer; the view must stop at the block's 6
    // bytes, or the read would run into the next block and past the buffer.
    EXPECT_EQ(view.Read(content.data(), 100), 6u);
    EXPECT_EQ(content, Bytes(6, 2));
    EXPECT_EQ(view.Read(content.data(), 1), 0u) << "at the end of the block";
    // From position 6, going back 10 stops at 0 instead of failing; 2 before the end is 4.
    EXPECT_EQ(view.Seek(-10, qor::IFile::SeekCurrent), 0);
    EXPECT_EQ(view.Seek(-2, qor::IFile::SeekEnd), 4);
  }
}

TEST(ZffIndexFile, DataEndHintFromVersion101)
{
  struct SCase
  {
    uint32_t version;
    uint32_t word52;
    uint32_t padding;
    bool opens;
    int64_t dataEnd; // 0: the computed end
  };
  // One block of 40 bytes behind three slots ends at 64 + 96 + 40 = 200, the computed end. The
  // index ends at 160, so a hint of 100 falls inside it, and 99999 lies beyond the padded file.
  const SCase cases[] = {
      {101, 0, 0, true, 0},         {101, 5000, 5000, true, 5000},
      {100, 5000, 5000, true, 0},   // older versions keep the word unused
      {101, 100, 5000, false, 0},   // before the end of the index
      {101, 99999, 5000, false, 0}, // past the end of the stream
  };
  for (const SCase& c : cases) {
    SZffBlockOptions options;
    options.version = c.version;
    options.word52 = c.word52;
    options.padding = c.padding;
    const Bytes bytes = BuildZffFile({{32, 0, 105, Bytes(40, 1)}}, options);
    auto file = MemFileOf(bytes);
    CZFFFile zff;
    ASSERT_EQ(zff.Open(file, true), c.opens) << c.version << " " << c.word52;
    if (c.opens) {
      EXPECT_EQ(zff.GetDataEnd(), c.dataEnd != 0 ? c.dataEnd : int64_t{64 + 3 * 32 + 40});
    }
  }
}

TEST(ZffIndexFile, RefusesWhatDoesNotLieInTheStream)
{
  const Bytes good = BuildZffFile({{32, 0, 105, Bytes(40, 1)}, {1, 2, 100, Bytes(8, 2)}});
  struct SCase
  {
    const char* what;
    std::size_t cut;                          // 0: keep the size
    std::pair<std::size_t, uint32_t> patch{}; // little-endian word at an offset
  };
  // The second block is the last 8 bytes of the file, so a size of 9 passes the end by one byte.
  // The signature patch changes just the first letter, from 'Z' to '['.
  const SCase cases[] = {
      {"truncated header", 40},
      {"truncated index", 64 + 50},
      {"entry past the end", 0, {64 + 32 + 16, 9}},
      {"offset past the end", 0, {64 + 12, 0x7FFFFFF0}},
      {"index past the end", 0, {24, 0x10000}},
      {"signature", 0, {0, 0x0046465B}},
  };
  for (const SCase& c : cases) {
    Bytes bytes = good;
    if (c.cut != 0)
      bytes.resize(c.cut);
    // A patch of all zeros means none. The value is tested too, because the signature patch has
    // offset 0.
    if (c.patch.first != 0 || c.patch.second != 0)
      std::memcpy(bytes.data() + c.patch.first, &c.patch.second, 4);
    auto file = MemFileOf(bytes);
    CZFFFile zff;
    EXPECT_FALSE(zff.Open(file, true)) << c.what;
    EXPECT_FALSE(zff.IsLoaded());
    EXPECT_EQ(zff.GetEntryCount(), 0u);
  }
}

TEST(ZffIndexFile, RewriteIsBigEndianAndCompacted)
{
  qor::test::CMemoryFileSystem fs;
  SZffBlockOptions options;
  options.leadingEmptySlots = 1;
  fs.Put(L"a.zff", BuildZffFile({{32, 0, 105, Bytes(12, 7)}}, options));
  // The byte at 36 is 1 in this little-endian file and becomes 0 once the index is rewritten
  // big-endian.
  ASSERT_EQ(fs.BytesOf(L"a.zff")[36], 1);
  {
    // Nothing is changed while the file is open; opening it for writing and closing it is enough
    // to rewrite the index.
    CZFFFile zff;
    ASSERT_TRUE(zff.Open(&fs, L"a.zff", false));
  }
  const Bytes& bytes = fs.BytesOf(L"a.zff");
  EXPECT_EQ(bytes[36], 0);
  EXPECT_EQ(bytes[37], 0);
  EXPECT_EQ(BigEndian32(bytes, 28), 4u) << "capacity";
  EXPECT_EQ(bytes[64], 0);
  EXPECT_EQ(bytes[65], 32) << "the entry now stands first";
  // Compaction moves the slot, not the data. The block stays at 64 + 4 x 32 = 192 because the
  // capacity stays 4.
  EXPECT_EQ(BigEndian32(bytes, 64 + 12), 192u);
  EXPECT_EQ(BigEndian32(bytes, 64 + 16), 12u);
  // Slots 1 and 2 are cleared, among them the one where the entry stood before; a leftover would
  // be read as a second entry.
  EXPECT_EQ(Bytes(bytes.begin() + 96, bytes.begin() + 160), Bytes(64, 0));

  CZFFFile again;
  ASSERT_TRUE(again.Open(&fs, L"a.zff", true));
  ASSERT_EQ(again.GetEntryCount(), 1u);
  EXPECT_EQ(again.GetEntry(0)->dataSize, 12);
}

TEST(ZffIndexFile, ReadOnlyOpenWritesNothing)
{
  qor::test::CMemoryFileSystem fs;
  const Bytes original = BuildZffFile({{32, 0, 105, Bytes(12, 7)}});
  fs.Put(L"a.zff", original);
  {
    CZFFFile zff;
    ASSERT_TRUE(zff.Open(&fs, L"a.zff", true));
  }
  // The index stays as built: without write access, closing must not convert it to the big-endian
  // form.
  EXPECT_EQ(fs.BytesOf(L"a.zff"), original);
}

TEST(ZffIndexFile, FifthEntryGrowsTheIndex)
{
  std::unique_ptr<qor::IFile> file = std::make_unique<CMemFile>();
  // Create takes the handle over, so the pointer is fetched first. It stays usable as long as
  // `zff` holds the file.
  qor::IFile* raw = file.get();
  CZFFFile zff;
  ASSERT_TRUE(zff.Create(file));
  // A new file has four free slots: 64 + 4 x 32 = 192.
  EXPECT_EQ(raw->GetSize(), 192u);
  EXPECT_EQ(zff.GetDataEnd(), 192);
  for (uint16_t type = 1; type <= 4; ++type) {
    const uint32_t index = zff.AddEntry(type, 0, 100);
    ASSERT_EQ(index, type - 1u);
    qor::IFile& view = zff.GetEntry(index)->view;
    const Bytes data(8, static_cast<uint8_t>(type));
    // Each block is written before the next entry is added, because a new entry starts at the
    // current end of the data: 192, 200, 208 and 216.
    ASSERT_EQ(view.Write(data.data(), 8), 8u);
  }
  EXPECT_EQ(zff.GetEntry(0)->dataOffset, 192u);
  EXPECT_EQ(zff.GetEntry(3)->dataOffset, 216u);
  // Capacity doubles from 4 to 8, and the four new slots take 128 bytes, so each block moves up by
  // 128: 192 to 320, 216 to 344. The new entry would have started at 224 and lands on 352.
  ASSERT_EQ(zff.AddEntry(5, 0, 100), 4u);
  EXPECT_EQ(zff.GetCapacity(), 8u);
  EXPECT_EQ(zff.GetEntry(0)->dataOffset, 320u);
  EXPECT_EQ(zff.GetEntry(3)->dataOffset, 344u);
  EXPECT_EQ(zff.GetEntry(4)->dataOffset, 352u) << "the new entry moved with the others";
  EXPECT_EQ(zff.GetDataEnd(), 352);
  ASSERT_TRUE(zff.WriteIndex());

  // The blocks kept their bytes at their new places.
  const Bytes bytes = ContentsOf(*raw);
  EXPECT_EQ(BigEndian32(bytes, 28), 8u);
  ASSERT_EQ(bytes.size(), 352u);
  for (uint8_t type = 1; type <= 4; ++type)
    EXPECT_EQ(bytes[320 + 8 * (type - 1)], type);
}

TEST(ZffIndexFile, AddEntryIds)
{
  std::unique_ptr<qor::IFile> file = std::make_unique<CMemFile>();
  CZFFFile zff;
  ASSERT_TRUE(zff.Create(file));
  // Without an explicit id the entries get 1 and 2. An explicit 7 lifts the next id to 8, while a
  // later explicit 2 leaves it there, so the counter does not go back.
  zff.AddEntry(1, 0, 100);
  zff.AddEntry(1, 0, 100);
  ASSERT_EQ(zff.GetNextId(), 3u);
  zff.AddEntry(2, 0, 100, 7);
  EXPECT_EQ(zff.GetEntry(2)->id, 7u);
  EXPECT_EQ(zff.GetNextId(), 8u);
  zff.AddEntry(2, 0, 100, 2);
  EXPECT_EQ(zff.GetNextId(), 8u);
}

TEST(ZffIndexFile, NewBlocksStayOutOfTheHeader)
{
  // A damaged file whose only block lies at offset 0, inside the header.
  Bytes bytes = BuildZffFile({{5, 0, 100, Bytes()}});
  // The block was at 64 + 3 x 32 = 160, stored low byte first as A0 00, so clearing two bytes
  // makes the offset 0.
  bytes[64 + 12] = 0;
  bytes[64 + 13] = 0;
  std::unique_ptr<qor::IFile> file = MemFileOf(bytes);
  qor::IFile* raw = file.get();
  CZFFFile zff;
  ASSERT_TRUE(zff.Open(file, false));
  ASSERT_EQ(zff.GetEntry(0)->dataOffset, 0u);
  const uint32_t index = zff.AddEntry(6, 0, 100);
  // The new block goes behind the index, at 160, although the only existing block ends at 0.
  // Otherwise its bytes would overwrite the signature checked below.
  EXPECT_EQ(zff.GetEntry(index)->dataOffset, 64u + 3 * 32);
  const Bytes data = {1, 2, 3};
  ASSERT_EQ(zff.GetEntry(index)->view.Write(data.data(), 3), 3u);
  ASSERT_TRUE(zff.WriteIndex());
  EXPECT_EQ(ContentsOf(*raw)[0], 'Z');
}

TEST(ZffIndexFile, ResizeMovesTheBlocksBehind)
{
  // Two blocks at one offset (the first empty): growing the empty one moves
  // the other, not itself.
  qor::test::CMemoryFileSystem fs;
  fs.Put(L"a.zff", BuildZffFile({{5, 0, 100, Bytes()}, {6, 0, 100, Bytes{1, 2, 3, 4}}}));
  uint32_t start = 0;
  {
    CZFFFile zff;
    ASSERT_TRUE(zff.Open(&fs, L"a.zff", false));
    SIndexEntry& empty = *zff.GetEntry(0);
    SIndexEntry& other = *zff.GetEntry(1);
    start = other.dataOffset;
    ASSERT_EQ(empty.dataOffset, start);
    // The size goes from 0 to 3, so the 4-byte block behind moves up by 3 and the data end at
    // start + 7.
    EXPECT_EQ(zff.ResizeEntry(empty, 3), 3);
    EXPECT_EQ(empty.dataOffset, start);
    EXPECT_EQ(other.dataOffset, start + 3);
    EXPECT_EQ(zff.GetDataEnd(), int64_t{start} + 7);
    Bytes content(4);
    EXPECT_EQ(other.view.Read(content.data(), 4), 4u);
    EXPECT_EQ(content, (Bytes{1, 2, 3, 4}));

    // A refused resize returns the size the entry still has, so callers must compare the result
    // with what they asked for.
    EXPECT_EQ(zff.ResizeEntry(empty, -1), 3) << "negative sizes are refused";
    EXPECT_EQ(zff.ResizeEntry(empty, int64_t{1} << 33), 3) << "growth beyond 32 bits";
    // Shrinking pulls the following block back: from 3 bytes to 1 it moves from start + 3 to start
    // + 1.
    EXPECT_EQ(zff.ResizeEntry(empty, 1), 1);
    EXPECT_EQ(other.dataOffset, start + 1);
    // Resizing through the view has the same effect as through the container: 1 + 2 bytes now end
    // at start + 3.
    EXPECT_TRUE(other.view.SetSize(2));
    EXPECT_EQ(zff.GetDataEnd(), int64_t{start} + 3);
  }
  // Closing also cuts the file to the data end, so the space freed by shrinking does not remain.
  ASSERT_EQ(fs.BytesOf(L"a.zff").size(), start + 3u);
  CZFFFile zff;
  ASSERT_TRUE(zff.Open(&fs, L"a.zff", true));
  EXPECT_EQ(zff.GetEntry(0)->dataSize, 1);
  EXPECT_EQ(zff.GetEntry(1)->dataOffset, start + 1);
  EXPECT_EQ(zff.GetEntry(1)->dataSize, 2);
  Bytes content(2);
  EXPECT_EQ(zff.GetEntry(1)->view.Read(content.data(), 2), 2u);
  EXPECT_EQ(content, (Bytes{1, 2}));
}

TEST(ZffIndexFile, GrowthAtTheEndExtendsTheFile)
{
  qor::test::CMemoryFileSystem fs;
  fs.Put(L"a.zff", BuildZffFile({{5, 0, 100, Bytes{9, 9}}}));
  const std::size_t size = fs.BytesOf(L"a.zff").size();
  {
    CZFFFile zff;
    ASSERT_TRUE(zff.Open(&fs, L"a.zff", false));
    // The block is the last one, so nothing has to move: going from 2 to 6 bytes lengthens the
    // file by 4.
    EXPECT_EQ(zff.ResizeEntry(*zff.GetEntry(0), 6), 6);
  }
  ASSERT_EQ(fs.BytesOf(L"a.zff").size(), size + 4);
  CZFFFile zff;
  ASSERT_TRUE(zff.Open(&fs, L"a.zff", true));
  EXPECT_EQ(zff.GetEntry(0)->dataSize, 6);
}

TEST(ZffIndexFile, ViewWritesGrowTheirBlock)
{
  qor::test::CMemoryFileSystem fs;
  fs.Put(L"a.zff", BuildZffFile({{5, 0, 100, Bytes{9, 9}}, {6, 0, 100, Bytes{1, 2, 3, 4}}}));
  {
    CZFFFile zff;
    ASSERT_TRUE(zff.Open(&fs, L"a.zff", false));
    qor::IFile& first = zff.GetEntry(0)->view;
    first.Seek(0, qor::IFile::SeekEnd);
    const Bytes more = {7, 7, 7};
    // The second block follows directly, so three more bytes at the end of the first must push it
    // back instead of overwriting it. The reads after reopening check both contents.
    EXPECT_EQ(first.Write(more.data(), 3), 3u);
    EXPECT_EQ(first.GetSize(), 5u);
  }
  CZFFFile zff;
  ASSERT_TRUE(zff.Open(&fs, L"a.zff", true));
  Bytes first(5);
  Bytes second(4);
  EXPECT_EQ(zff.ReadEntryData(*zff.GetEntry(0), 0, first.data(), 5), 5u);
  EXPECT_EQ(zff.ReadEntryData(*zff.GetEntry(1), 0, second.data(), 4), 4u);
  EXPECT_EQ(first, (Bytes{9, 9, 7, 7, 7}));
  EXPECT_EQ(second, (Bytes{1, 2, 3, 4}));
}

TEST(ZffIndexFile, ReopenByPathAndWithout)
{
  qor::test::CMemoryFileSystem fs;
  fs.Put(L"a.zff", BuildZffFile({{5, 0, 100, Bytes{9, 9}}}));
  CZFFFile zff;
  ASSERT_TRUE(zff.Open(&fs, L"a.zff", true));
  // Switching access with a path replaces the access of the file itself, as CanWrite shows.
  EXPECT_FALSE(zff.GetFile()->CanWrite());
  EXPECT_TRUE(zff.ReopenReadWrite());
  EXPECT_FALSE(zff.IsReadOnly());
  EXPECT_TRUE(zff.GetFile()->CanWrite());
  EXPECT_TRUE(zff.ReopenReadOnly());
  EXPECT_FALSE(zff.GetFile()->CanWrite());

  std::unique_ptr<qor::IFile> file = MemFileOf(BuildZffFile({}));
  CZFFFile held;
  ASSERT_TRUE(held.Open(file, true));
  EXPECT_TRUE(held.ReopenReadWrite()) << "without a path only the flag changes";
  EXPECT_FALSE(held.IsReadOnly());

  // An object that was never opened has nothing to reopen, so the call fails.
  CZFFFile closed;
  EXPECT_FALSE(closed.ReopenReadWrite());
}

TEST(ZffIndexFile, CreateOnDiskAndReadBack)
{
  qor::test::CScratchDirectory directory;
  const std::wstring path = directory / L"new.zff";
  {
    CZFFFile zff;
    ASSERT_TRUE(zff.Create(path));
    const uint32_t index = zff.AddEntry(32, 0, 105);
    const Bytes data(100, 0x5A);
    // Writes through the container rather than the view. The block grows from 0 to 100 bytes and,
    // starting at 192, ends at 292.
    ASSERT_EQ(zff.WriteEntryData(*zff.GetEntry(index), 0, data.data(), 100), 100u);
  }
  CZFFFile zff;
  ASSERT_TRUE(zff.Open(path, true));
  ASSERT_EQ(zff.GetEntryCount(), 1u);
  EXPECT_EQ(zff.GetEntry(0)->dataSize, 100);
  EXPECT_EQ(zff.GetEntry(0)->dataOffset, 192u);
  EXPECT_EQ(zff.GetDataEnd(), 292);
}

TEST(AffIndexFile, DataSizeIsObjectsTimesSize)
{
  struct SCase
  {
    uint32_t objectCount;
    int64_t dataSize;
  };
  // A count of 0 is taken as one object, so the size is 64 as for a count of 1. Three objects give
  // 192, exactly the data present.
  for (const SCase& c : {SCase{0, 64}, SCase{1, 64}, SCase{3, 192}}) {
    std::unique_ptr<qor::IFile> file = MemFileOf(MakeAffFile({{7, 96, 64, c.objectCount, 1}}, 192));
    CAFFFile aff;
    ASSERT_TRUE(aff.Open(file));
    ASSERT_EQ(aff.GetEntryCount(), 1u);
    EXPECT_EQ(aff.GetEntry(0)->dataSize, c.dataSize);
    EXPECT_EQ(aff.GetWord52(), 0xA5A5A5A5u);
    // Open was called without an access argument, and read-only is what it falls back to.
    EXPECT_TRUE(aff.IsReadOnly());
  }
}

// The product is 2^64 - 2^33 + 1, more than a signed 64-bit size can hold, so the check must not
// rely on a signed multiplication.
TEST(AffIndexFile, RefusesBlocksLargerThanTheFile)
{
  // 2^32 - 1 objects of 2^32 - 1 bytes: a product that only the check stops.
  std::unique_ptr<qor::IFile> file = MemFileOf(MakeAffFile({{7, 96, 0xFFFFFFFF, 0xFFFFFFFF, 1}}, 64));
  CAFFFile aff;
  EXPECT_FALSE(aff.Open(file));
}

TEST(AffIndexFile, SubtypesMatchLiterally)
{
  std::unique_ptr<qor::IFile> file = MemFileOf(MakeAffFile({{7, 96, 8, 1, 1}}, 8));
  CAFFFile aff;
  ASSERT_TRUE(aff.Open(file));
  // The generated slot has subtype 0xFFFF: only that subtype finds it.
  EXPECT_NE(aff.FindEntry(7, 0xFFFF, 0, 10), nullptr);
  EXPECT_EQ(aff.FindEntry(7, 0, 0, 10), nullptr);
}

TEST(AffIndexFile, CreateAddCloseAndDetach)
{
  qor::test::CMemoryFileSystem fs;
  {
    CAFFFile aff;
    ASSERT_TRUE(aff.Create(&fs, L"b.aff"));
    EXPECT_EQ(fs.BytesOf(L"b.aff").size(), 192u);
    const uint32_t index = aff.AddEntry(3, 4, 100);
    EXPECT_EQ(aff.GetEntry(index)->dataOffset, 192u) << "at the end of the file";
    const Bytes data(10, 1);
    EXPECT_EQ(aff.GetEntry(index)->view.Write(data.data(), 10), 10u);
  }
  const Bytes& bytes = fs.BytesOf(L"b.aff");
  ASSERT_EQ(bytes.size(), 202u);
  // The entry had no data when it was added. Size and count are brought up to date on closing, as
  // one object of 10 bytes, so their product is the block's size.
  EXPECT_EQ(BigEndian32(bytes, 64 + 16), 10u) << "size word fixed up";
  EXPECT_EQ(BigEndian32(bytes, 64 + 24), 1u) << "object count fixed up";

  CAFFFile aff;
  ASSERT_TRUE(aff.Open(&fs, L"b.aff", true));
  ASSERT_EQ(aff.GetEntryCount(), 1u);
  EXPECT_EQ(aff.GetEntry(0)->dataSize, 10);
  // Ownership of the file passes to the caller. The entries can still be listed, but with no file
  // held, reopening fails even though the object was opened by path.
  std::unique_ptr<qor::IFile> detached = aff.DetachFile();
  ASSERT_NE(detached, nullptr);
  EXPECT_EQ(aff.GetFile(), nullptr);
  EXPECT_EQ(aff.GetEntryCount(), 1u) << "the entries stay";
  EXPECT_FALSE(aff.ReopenReadWrite());
}

} // namespace
