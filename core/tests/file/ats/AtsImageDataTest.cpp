// The records inside the ATS image data: time descriptors, index headers and
// entries of other sizes, stream tables and descriptions with longer
// headers, header slots, the older pixel description, and the vector-backed
// stream the writer collects variable parts in.

#include "core/file/ats/AtsImageData.h"

#include "core/file/ats/VectorFile.h"
#include "core/io/MemFile.h"
#include "core/tests/file/ats/AtsTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qor;
using namespace qor::file;
using namespace qor::test;

namespace {

// Records are written through a vector-backed stream, their size fields or single bytes are
// patched, and the result is read back through a fixed-size memory file laid over the same bytes.
// This shows that the readers go by the size stored in a record: they step over extra bytes and
// leave absent fields alone. Other tests check the packing of time descriptors, the sums a pixel
// description must satisfy, and the position and size limits of the vector stream itself.
CMemFile Over(Bytes& bytes)
{
  CMemFile file;
  file.Attach(bytes.data(), bytes.size(), false);
  file.SetGrowable(false);
  return file;
}

TEST(AtsImageData, TimeDescriptors)
{
  // The kind starts at bit 24 and the zone at bit 20: 1 and 2 give 0x01000000 + 0x00200000. Bit 16
  // marks that an offset is present and the low 16 bits hold it, so 60 becomes 0x3C.
  EXPECT_EQ(AtsPackTimeDescriptor(1, 2, std::nullopt), 0x01200000u);
  EXPECT_EQ(AtsPackTimeDescriptor(0, 1, int16_t{60}), 0x0011003Cu);
  // Neither 9 is an expected result, so both outputs must really be assigned.
  uint32_t kind = 9;
  uint32_t zone = 9;
  std::optional<int16_t> offset;
  // The low half is a signed 16-bit number: 0xFFC4 is 0x10000 - 60, hence -60.
  AtsUnpackTimeDescriptor(0x0011FFC4, kind, zone, offset);
  EXPECT_EQ(kind, 0u);
  EXPECT_EQ(zone, 1u);
  EXPECT_EQ(offset, int16_t{-60});
  // A time stamp of kind IRIG lands in the year without a year.
  const CDateTime time(SDate(2023, 2, 1), STimeOfDay(3, 4, 5, 6, 7), CDateTime::Local, 120);
  const uint64_t stamp = AtsStampOf(time);
  EXPECT_EQ(AtsTimeFromStamp(stamp, AtsTimeDescriptorOf(time), true), time);
  const CDateTime irig = AtsTimeFromStamp(stamp, 0x01200000, true);
  EXPECT_EQ(irig.GetYear(), CDateTime::IrigBaseYear);
  // 1 February is day 31 + 1 = 32; the day of the year survives although the year is replaced.
  EXPECT_EQ(irig.GetDayOfYear(), 32);
  EXPECT_EQ(AtsStampOf(CDateTime()), 0u);
}

TEST(AtsImageData, IndexHeadersAndEntriesOfOtherSizes)
{
  SAtsIndexHeader written;
  written.primaryZone = 1;
  written.flag3 = 1;
  written.secondaryOffset = -30;
  Bytes bytes;
  {
    std::vector<uint8_t> vector;
    CVectorFile out(vector);
    ASSERT_TRUE(AtsWriteIndexHeader(out, written));
    bytes = vector;
  }
  ASSERT_EQ(bytes.size(), 35u);
  // A longer header: its extra bytes are skipped.
  Bytes longer = bytes;
  // The first four bytes hold the header size. Raising it from 35 to 40 makes five of the appended
  // bytes part of the header, and 0xAB is the first byte after it, where the position must end.
  PutAt<uint32_t>(longer, 0, 40);
  longer.insert(longer.end(), {1, 2, 3, 4, 5, 0xAB});
  CMemFile file = Over(longer);
  SAtsIndexHeader read;
  ASSERT_TRUE(AtsReadIndexHeader(file, read));
  EXPECT_EQ(read.headerSize, 40u);
  EXPECT_EQ(read.primaryZone, 1u);
  EXPECT_EQ(read.flag3, 1);
  EXPECT_EQ(read.secondaryOffset, -30);
  EXPECT_EQ(file.Tell(), 40);
  // A shorter one: the fields beyond it keep their values.
  Bytes shorter = bytes;
  PutAt<uint32_t>(shorter, 0, 20);
  // Byte 19 is the last one inside a 20-byte header and holds flag0, so it is still read. The
  // secondary zone lies further on and must keep the 7 set beforehand.
  shorter[19] = 1;
  CMemFile shortFile = Over(shorter);
  SAtsIndexHeader kept;
  kept.secondaryZone = 7;
  ASSERT_TRUE(AtsReadIndexHeader(shortFile, kept));
  EXPECT_EQ(kept.flag0, 1);
  EXPECT_EQ(kept.secondaryZone, 7u);
  EXPECT_EQ(shortFile.Tell(), 20);
  // Header sizes that cannot be: below its own field, past the end.
  for (uint32_t size : {0u, 3u, 1000u}) {
    // 0 and 3 are smaller than the four-byte size field, and 1000 exceeds the 35 bytes present.
    Bytes bad = bytes;
    PutAt<uint32_t>(bad, 0, size);
    CMemFile badFile = Over(bad);
    EXPECT_FALSE(AtsReadIndexHeader(badFile, kept)) << size;
  }
  // Writing refuses any header size but 35.
  SAtsIndexHeader odd;
  odd.headerSize = 36;
  std::vector<uint8_t> none;
  CVectorFile out(none);
  EXPECT_FALSE(AtsWriteIndexHeader(out, odd));
  // The refusal comes before any byte is written, so the output stays empty.
  EXPECT_TRUE(none.empty());

  SAtsIndexEntry entry;
  entry.preset = 4;
  entry.time = 123;
  entry.frameOffset = 456;
  entry.values = {1, 2, 3, 4, 5};
  std::vector<uint8_t> entries;
  CVectorFile entryOut(entries);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(AtsWriteIndexEntry(entryOut, entry));
    // Seven filler bytes bring each entry to the 64 bytes the reader is told below. The second
    // entry reads correctly only if the first read steps over them.
    entryOut.Write("1234567", 7);
  }
  CMemFile entryFile = Over(entries);
  for (int i = 0; i < 2; ++i) {
    SAtsIndexEntry back;
    ASSERT_TRUE(AtsReadIndexEntry(entryFile, 64, back));
    EXPECT_EQ(back.preset, 4);
    EXPECT_EQ(back.frameOffset, 456u);
    EXPECT_EQ(back.values[4], 5u);
  }
  SAtsIndexEntry back;
  EXPECT_FALSE(AtsReadIndexEntry(entryFile, 0, back));
}

TEST(AtsImageData, StreamTableAndDescriptionWithLongerBlocks)
{
  SAtsStreamTable table;
  // The first offset equals the table's own size: 32 bytes in front plus two offsets of 8 bytes
  // each.
  table.offsets = {32 + 16, -1};
  SAtsStreamDescription description;
  description.stream = 1;
  description.pixelFormat = kPixelFormatInt16;
  description.imageWidth = 9;
  SAtsHeaderEntry entry;
  entry.partId = kAtsVarUserHeaderPartId;
  entry.data = {1, 2, 3};
  description.entries.push_back(entry);
  std::vector<uint8_t> bytes;
  CVectorFile out(bytes);
  ASSERT_TRUE(AtsWriteStreamTable(out, table));
  ASSERT_EQ(bytes.size(), 48u);
  // The table's block says it is 8 bytes longer; a marker fills them.
  PutAt<uint32_t>(bytes, 16, 56);
  out.Write("MARKMARK", 8);
  ASSERT_TRUE(AtsWriteStreamDescription(out, description));
  // The description starts at 56 and its size field lies 16 bytes in. The size is made of 50 fixed
  // bytes, 28 for the entry's header and 3 of entry data.
  EXPECT_EQ(ValueAt<uint32_t>(bytes, 56 + 16), 50u + 28 + 3);

  CMemFile file = Over(bytes);
  SAtsStreamTable readTable;
  ASSERT_TRUE(AtsReadStreamTable(file, readTable));
  EXPECT_EQ(readTable.offsets, table.offsets);
  EXPECT_EQ(file.Tell(), 56);
  SAtsStreamDescription readDescription;
  ASSERT_TRUE(AtsReadStreamDescription(file, readDescription));
  EXPECT_EQ(readDescription.stream, 1);
  EXPECT_EQ(readDescription.imageWidth, 9);
  ASSERT_EQ(readDescription.entries.size(), 1u);
  EXPECT_EQ(readDescription.entries[0].data, entry.data);

  // A block of another kind is not a table.
  Bytes other(bytes.begin() + 56, bytes.end());
  CMemFile otherFile = Over(other);
  EXPECT_FALSE(AtsReadStreamTable(otherFile, readTable));
}

TEST(AtsImageData, HeaderSlots)
{
  SAtsPixelDescription description;
  EXPECT_EQ(AtsAddHeaderSlot(description, {kAtsFrameInfoPartId, 128, 0}), 0);
  // A part may occupy one slot only, so adding the same identifier again gives -1.
  EXPECT_EQ(AtsAddHeaderSlot(description, {kAtsFrameInfoPartId, 128, 0}), -1);
  for (int i = 1; i < 8; ++i)
    EXPECT_EQ(AtsAddHeaderSlot(description, {MakeGuid(i, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 4, 0}), i);
  // Kept to show that the refused ninth part does not displace the last slot.
  const SAtsPixelDescription full = description;
  EXPECT_EQ(AtsAddHeaderSlot(description, {MakeGuid(99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 4, 0}), -1);
  EXPECT_EQ(AtsFindHeaderSlot(description, MakeGuid(5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)), 5);
  EXPECT_EQ(AtsFindHeaderSlot(description, kAtsPresetMapPartId), -1);
  EXPECT_EQ(description.slots[7].partId, full.slots[7].partId);
}

TEST(AtsImageData, PixelDescriptionConsistency)
{
  reduce::CReduceObjectSet set;
  auto source = AddSource(set, 0, 4, 3);
  SAtsPixelDescription description;
  ASSERT_TRUE(AtsMakePixelDescription(description, *source, true));
  // The slot's 16 header bytes and 40 definition bytes must agree with the totals set next.
  AtsAddHeaderSlot(description, {kAtsUserHeaderPartId, 16, 40});
  description.headerBytes = 16;
  description.definitionBytes = 40;
  description.dataOffset = 552;
  // A record is the 4 x 3 image of two-byte pixels, 24 bytes, plus 16 header bytes.
  description.recordBytes = 24 + 16;
  EXPECT_TRUE(AtsIsPixelDescriptionConsistent(description, 552));
  // The data offset of 552 may equal the given limit but not exceed it, so 551 is refused.
  EXPECT_FALSE(AtsIsPixelDescriptionConsistent(description, 551));
  SAtsPixelDescription bad = description;
  bad.recordBytes = 39;
  EXPECT_FALSE(AtsIsPixelDescriptionConsistent(bad, 1000));
  bad = description;
  bad.slots[0].definitionBytes = 41;
  EXPECT_FALSE(AtsIsPixelDescriptionConsistent(bad, 1000));
  bad = description;
  // Four bytes per pixel contradict the 16-bit element type of the source.
  bad.bytesPerPixel = 4;
  EXPECT_FALSE(AtsIsPixelDescriptionConsistent(bad, 1000));

  std::vector<uint8_t> bytes;
  CVectorFile out(bytes);
  ASSERT_TRUE(AtsWritePixelDescription(out, description));
  CMemFile file = Over(bytes);
  SAtsPixelDescription read;
  ASSERT_TRUE(AtsReadPixelDescription(file, kAtsPixelsVersion, read));
  EXPECT_EQ(read.slots[0].partId, kAtsUserHeaderPartId);
  EXPECT_EQ(read.recordBytes, description.recordBytes);
  EXPECT_TRUE(AtsIsPixelDescriptionConsistent(read, 552));
}

TEST(AtsImageData, FrameInformationHeaderOfShortParts)
{
  SAtsFrameInfoHeader header;
  header.preset = 2;
  header.frameNumber = 77;
  header.flags = 4;
  header.value3 = 9;
  uint8_t bytes[kAtsFrameInfoHeaderSize];
  AtsFormatFrameInfoHeader(bytes, header);
  EXPECT_EQ(bytes[21], 4);
  EXPECT_EQ(ValueAt<uint64_t>(Bytes(bytes, bytes + 128), 42), 9u);
  // Only 17 bytes are parsed. The frame number lies within them, but the flags at 21 and value3 at
  // 42 do not, so both stay zero.
  const SAtsFrameInfoHeader cut = AtsParseFrameInfoHeader(bytes, 17);
  EXPECT_EQ(cut.frameNumber, 77u);
  EXPECT_EQ(cut.flags, 0);
  EXPECT_EQ(cut.value3, 0u);
}

TEST(VectorFile, PositionsSizesAndTheLimit)
{
  std::vector<uint8_t> bytes;
  CVectorFile file(bytes);
  // Seeking past the end changes only the position. The write that follows fills the gap with
  // zeros, giving 10 + 4 = 14 bytes.
  EXPECT_EQ(file.Seek(10, IFile::SeekBegin), 10);
  EXPECT_EQ(file.Write("abcd", 4), 4u);
  ASSERT_EQ(bytes.size(), 14u);
  EXPECT_EQ(bytes[0], 0);
  char buffer[8];
  EXPECT_EQ(file.Read(buffer, 8), 0u);
  EXPECT_EQ(file.Tell(), 14);
  EXPECT_EQ(file.Seek(-5, IFile::SeekBegin), 0);
  // Positions are clamped to 0 below and 0x40000000 above, and an unknown origin leaves the
  // position unchanged. At the upper limit a write stores nothing.
  EXPECT_EQ(file.Seek(0x50000000, IFile::SeekBegin), 0x40000000);
  EXPECT_EQ(file.Seek(7, 4), 0x40000000);
  EXPECT_EQ(file.Write("x", 1), 0u);
  EXPECT_FALSE(file.SetSize(0x40000001));
  EXPECT_EQ(bytes.size(), 14u);
  EXPECT_TRUE(file.SetSize(3));
  // One before the end of three bytes is position 2, so a request for eight bytes yields one.
  EXPECT_EQ(file.Seek(-1, IFile::SeekEnd), 2);
  EXPECT_EQ(file.Read(buffer, 8), 1u);
}

} // namespace
