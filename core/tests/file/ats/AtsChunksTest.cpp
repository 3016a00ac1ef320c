// The ATS chunk layer: file headers, names, tolerant and strict scans of cut
// files, reduce objects stored and loaded (flag 8 leaving corrections out),
// and the in-place patch of the source descriptions at finishing.

#include "core/file/ats/AtsChunks.h"

#include "core/io/BoundedFile.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/tests/file/ats/AtsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qor;
using namespace qor::file;
using namespace qor::test;

namespace {

Bytes BytesOfFile(const CMemFile& file)
{
  return Bytes(file.GetData(), file.GetData() + file.GetSize());
}

// Makes a file positioned at its start; the write leaves the position at the end, where a scan
// would find nothing.
CMemFile FileOf(const Bytes& bytes)
{
  CMemFile file;
  file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  file.Seek(0, IFile::SeekBegin);
  return file;
}

// A file header and three chunks: a field of view, a free chunk, a source.
Bytes ThreeChunks()
{
  reduce::CReduceObjectSet set;
  set.GetFOV(true)->ihfov = 12.5;
  AddSource(set, 0, 4, 3);
  CMemFile file;
  AtsWriteReduceObjects(file, set, 0);
  // The free chunk goes in behind both objects, so it is the last of the three, and cutting the
  // end of the file damages it first.
  file.SeekToEnd();
  AtsWriteFreeChunk(file, 10);
  return BytesOfFile(file);
}

TEST(AtsChunks, FileHeaderAloneScansAndLoadsEmpty)
{
  reduce::CReduceObjectSet empty;
  CMemFile file;
  ASSERT_TRUE(AtsWriteReduceObjects(file, empty, 16));
  const Bytes bytes = BytesOfFile(file);
  // The file header has the same length as a chunk header, and an empty set adds nothing after it.
  ASSERT_EQ(bytes.size(), kAtsChunkHeaderSize);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "ZYLO ATS-US File");
  EXPECT_EQ(ValueAt<uint32_t>(bytes, 48), 0x1000u);
  EXPECT_EQ(bytes[52], 0xFF);
  EXPECT_EQ(ValueAt<int64_t>(bytes, 53), -1);
  // Starts with one record in the list, so an empty result proves that the scan clears what it is
  // given.
  std::vector<SAtsChunkRecord> records{SAtsChunkRecord{}};
  CMemFile scan = FileOf(bytes);
  EXPECT_TRUE(AtsScanChunks(scan, records, 0));
  EXPECT_TRUE(records.empty());
  reduce::CReduceObjectSet loaded;
  // Likewise puts an object in the set first; the load has to drop it.
  loaded.GetFOV(true);
  CMemFile load = FileOf(bytes);
  EXPECT_TRUE(AtsLoadReduceObjects(load, loaded, 0));
  EXPECT_EQ(loaded.GetCount(), 0u);
}

TEST(AtsChunks, FileHeaderFieldsAreChecked)
{
  struct SCase
  {
    std::size_t offset;
    uint32_t value;
    bool accepted;
  };
  // The stream is not looked at; the flags and the crc are.
  for (const SCase& c : {SCase{63, 7, true}, SCase{61, 1, false}, SCase{73, 1, false}, SCase{48, 0x1001, false}}) {
    Bytes bytes = ThreeChunks();
    // The value is stored as two bytes, low byte first. For the field at 48 that turns 0x1000 into
    // 0x1001 and leaves its upper half alone.
    bytes[c.offset] = static_cast<uint8_t>(c.value);
    bytes[c.offset + 1] = static_cast<uint8_t>(c.value >> 8);
    std::vector<SAtsChunkRecord> records;
    CMemFile file = FileOf(bytes);
    EXPECT_EQ(AtsScanChunks(file, records, 0), c.accepted) << c.offset;
  }
}

TEST(AtsChunks, NamesOfThirtyTwoCharactersAndLonger)
{
  // The name field is 32 bytes. The first name fills it with no room for a terminator; the second
  // has 36 characters and loses its last four.
  for (const std::string& name :
       {std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"), std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")}) {
    SAtsChunkRecord record;
    record.name = name;
    CMemFile file;
    ASSERT_TRUE(AtsWriteChunkHeader(file, record));
    file.Seek(0, IFile::SeekBegin);
    SAtsChunkRecord read;
    ASSERT_TRUE(AtsReadChunkHeader(file, read));
    EXPECT_EQ(read.name, name.substr(0, 32));
  }
}

TEST(AtsChunks, CutFilesScanToleratedOrRefused)
{
  const Bytes whole = ThreeChunks();
  const auto chunks = ChunksOf(whole);
  ASSERT_EQ(chunks.size(), 3u);
  struct SCase
  {
    const char* what;
    std::size_t length;
    std::size_t tolerantCount;
  };
  // A chunk counts only if its header and payload are both whole. A cut in the second chunk leaves
  // 1, and a single byte missing from the third leaves 2.
  const std::vector<SCase> cases = {
      {"inside the second header", static_cast<std::size_t>(chunks[1].headerOffset) + 30, 1},
      {"inside the second payload", static_cast<std::size_t>(chunks[1].payloadOffset) + 5, 1},
      {"inside the last payload", whole.size() - 1, 2},
  };
  for (const SCase& c : cases) {
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.length));
    std::vector<SAtsChunkRecord> records;
    CMemFile strict = FileOf(cut);
    // Flags 0 refuses a file that ends inside a chunk, while -1 below accepts it and keeps the
    // chunks before the cut. Loading is as strict as the scan with 0.
    EXPECT_FALSE(AtsScanChunks(strict, records, 0)) << c.what;
    CMemFile tolerant = FileOf(cut);
    EXPECT_TRUE(AtsScanChunks(tolerant, records, -1)) << c.what;
    EXPECT_EQ(records.size(), c.tolerantCount) << c.what;
    reduce::CReduceObjectSet set;
    CMemFile load = FileOf(cut);
    EXPECT_FALSE(AtsLoadReduceObjects(load, set, 0)) << c.what;
  }
}

TEST(AtsChunks, OpenEndedChunkEndsTheWalk)
{
  Bytes bytes = ThreeChunks();
  const auto chunks = ChunksOf(bytes);
  // The first chunk now claims the rest of the file, so the two behind it are no longer found as
  // chunks. The strict scan still succeeds, with one record instead of three.
  PutAt<uint64_t>(bytes, chunks[0].headerOffset + 65, kAtsOpenEnded);
  std::vector<SAtsChunkRecord> records;
  CMemFile file = FileOf(bytes);
  ASSERT_TRUE(AtsScanChunks(file, records, 0));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(records[0].IsOpenEnded());
}

TEST(AtsChunks, ObjectsLoadWithTheirHeaderFieldsAndUnknownChunksAreSteppedOver)
{
  reduce::CReduceObjectSet set;
  auto fov = set.GetFOVForStream(2, true);
  // The stream, preset and valid values differ from each other, and the lookup further down finds
  // the object only if stream and preset were restored.
  fov->ihfov = 33.0;
  fov->preset = 3;
  fov->valid = false;
  auto correction = std::make_shared<reduce::CCorrectionReduceObject>();
  correction->valid = true;
  set.Add(correction);
  CMemFile file;
  ASSERT_TRUE(AtsWriteReduceObjects(file, set, 0));
  // An unknown chunk between them.
  SAtsChunkRecord unknown;
  unknown.name = "Unknown";
  unknown.typeId = MakeGuid(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11);
  unknown.payloadSize = 3;
  // The 3 payload bytes must follow the header at once, since the walk relies on the stored size
  // to reach the next chunk.
  ASSERT_TRUE(AtsWriteChunkHeader(file, unknown) && file.WriteZeros(3));

  // With 0 there are three records and two objects, as the unknown chunk is listed but not loaded.
  // With 8 the correction drops out of both, leaving two records and one object.
  for (uint32_t flags : {0u, 8u}) {
    file.Seek(0, IFile::SeekBegin);
    reduce::CReduceObjectSet loaded;
    std::vector<SAtsChunkRecord> records;
    ASSERT_TRUE(AtsLoadReduceObjects(file, loaded, records, flags));
    EXPECT_EQ(records.size(), flags == 8 ? 2u : 3u);
    EXPECT_EQ(loaded.GetCount(), flags == 8 ? 1u : 2u);
    const auto read = loaded.GetTyped<reduce::CFOVReduceObject>(2, 3, false);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ihfov, 33.0);
    EXPECT_FALSE(read->valid);
    // Bit 0 of the flags follows the object's valid member, which is false here, so 2 remains.
    EXPECT_EQ(records[0].flags, 2);
  }
  // Flag 8 works on writing too: the correction is not stored and the field of view is the only
  // chunk.
  CMemFile without;
  ASSERT_TRUE(AtsWriteReduceObjects(without, set, 8));
  without.Seek(0, IFile::SeekBegin);
  std::vector<SAtsChunkRecord> records;
  ASSERT_TRUE(AtsScanChunks(without, records, 0));
  EXPECT_EQ(records.size(), 1u);
}

TEST(AtsChunks, PatchStoresAllEightPresetCountsAndClosesTheLastChunk)
{
  reduce::CReduceObjectSet set;
  // Presets 0, 1 and 7 start enabled, while the counts below give frames to 0, 5 and 7. The patch
  // therefore has to switch preset 1 off and preset 5 on.
  auto first = AddSource(set, 0, 4, 3, EElementType::UInt16, {0, 1, 7});
  first->superframeHeight = 6;
  first->framesPerSuperframe = 2;
  auto second = AddSource(set, 1, 4, 3, EElementType::UInt16, {0});
  second->dualReadStream = true;
  CMemFile file;
  ASSERT_TRUE(AtsWriteReduceObjects(file, set, 0));
  // The data chunk is left open-ended and followed by 40 bytes, as during recording. The final
  // true of the patch call closes it, and the loaded record must then give a size of 40.
  ASSERT_TRUE(AtsWriteChunkHeader(
      file, AtsMakeDataChunkRecord("VarPixels", kAtsVarPixelsChunkId, 0x10000, 0xFFFF, kAtsOpenEnded)));
  ASSERT_TRUE(file.WriteZeros(40));
  const std::vector<AtsPresetCounts> counts = {{5, 0, 0, 0, 0, 6, 0, 9}, {0, 2, 0, 0, 0, 0, 0, 0}};
  ASSERT_TRUE(AtsPatchSourceInfo(file, counts, true));

  file.Seek(0, IFile::SeekBegin);
  reduce::CReduceObjectSet loaded;
  std::vector<SAtsChunkRecord> records;
  ASSERT_TRUE(AtsLoadReduceObjects(file, loaded, records, 0));
  EXPECT_EQ(records.back().payloadSize, 40u);
  const auto a = reduce::FindSourceInfo(loaded, 0);
  const auto b = reduce::FindSourceInfo(loaded, 1);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  for (int p = 0; p < 8; ++p) {
    EXPECT_EQ(a->presets[p].frameCount, counts[0][p]) << p;
    EXPECT_EQ(a->presets[p].enabled, counts[0][p] != 0) << p;
    EXPECT_EQ(b->presets[p].frameCount, counts[1][p]) << p;
  }
  // Per-pixel preset mode keeps the presets as they were.
  EXPECT_TRUE(b->presets[0].enabled);
  // The source was stored with a superframe of two images, 6 rows high. The patch sets it back to
  // the image height of 3 and to no frames per superframe.
  EXPECT_EQ(a->superframeHeight, 3);
  EXPECT_EQ(a->framesPerSuperframe, 0);
  // The CRC of every patched chunk is that of its new payload.
  for (const SAtsChunkRecord& record : records) {
    if (record.typeId != reduce::CSourceInfoReduceObject::ClassTypeId)
      continue;
    // The source payloads were changed in place, so a checksum left from the first write would no
    // longer match them.
    EXPECT_EQ(record.crc, CalcCRC32(file.GetData() + record.payloadOffset, static_cast<uint32_t>(record.payloadSize)));
  }
}

TEST(AtsChunks, ChunkRecordOfAnObject)
{
  auto fov = std::make_shared<reduce::CFOVReduceObject>();
  fov->stream = 4;
  fov->preset = 2;
  SAtsChunkRecord record;
  // Fills the record from the object without writing a file; the lines below compare it with the
  // chunk that is really written.
  ASSERT_TRUE(AtsMakeChunkRecord(record, fov));
  EXPECT_EQ(record.name, "FOV");
  EXPECT_EQ(record.stream, 4);
  EXPECT_EQ(record.preset, 2);
  // Bit 1 is set either way, and bit 0 is added for a valid object.
  EXPECT_EQ(record.flags, fov->valid ? 3 : 2);
  CMemFile file;
  ASSERT_TRUE(AtsWriteObjectChunk(file, fov));
  EXPECT_EQ(file.GetSize(), kAtsChunkHeaderSize + record.payloadSize);
  // The checksum sits 73 bytes into the chunk header, behind the 8-byte payload size at 65.
  EXPECT_EQ(ValueAt<uint32_t>(BytesOfFile(file), 73), record.crc);
}

} // namespace
