// Damaged ATS files: each case changes one field of a good recording (fixed
// or block form) and expects the open, or the read of the damaged frame, to
// be refused without reading past what the file holds.

#include "core/file/ats/ATSImagerFile.h"

#include "core/file/ats/AtsImageData.h"
#include "core/tests/file/ats/AtsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace qor;
using namespace qor::file;
using namespace qor::test;

namespace {

constexpr uint16_t kWidth = 5;
constexpr uint16_t kHeight = 3;

// Builds the undamaged recording in memory, with one source and three frames for each stream. The
// cases below look for a Pixels chunk when there is one stream and a VarPixels chunk when there
// are two, so the stream count also picks the layout. Results are not checked here; IsRefused
// opens and reads the bytes before it damages them.
Bytes WriteGoodFile(uint16_t streams)
{
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  for (uint16_t s = 0; s < streams; ++s)
    AddSource(set, s, kWidth, kHeight);
  CATSImagerFile writer;
  writer.Create(&fs, L"/good.ats", set, CreateConversion);
  for (uint16_t s = 0; s < streams; ++s)
    WriteDecoded(writer, s, kWidth, kHeight, 3);
  writer.Finish();
  return fs.BytesOf(L"/good.ats");
}

// Cuts a finished file before its first "Index" chunk and opens its image
// data again, as a writer that never finished leaves it.
void Unfinish(Bytes& bytes)
{
  // The chunk list is taken before a byte changes, because an open-ended size ends the chunk walk
  // and would hide what follows. The bytes must hold an Index chunk, as its record gives the place
  // of the cut.
  const auto chunks = ChunksOf(bytes);
  const SAtsChunkRecord* index = FindChunk(chunks, kAtsIndexChunkId);
  for (const SAtsChunkRecord& chunk : chunks) {
    // The 64-bit payload size sits 65 bytes into a chunk header.
    if (chunk.typeId == kAtsPixelsChunkId || chunk.typeId == kAtsVarPixelsChunkId)
      PutAt<uint64_t>(bytes, chunk.headerOffset + 65, kAtsOpenEnded);
  }
  bytes.resize(index->headerOffset);
}

// One row of the table: how to make the file, what to break in it and which step has to notice.
// With openFails set, othersRead has no effect, because the test returns before it reads a frame.
struct SDamage
{
  // Becomes part of the GoogleTest case name, so it must be unique and hold just letters, digits
  // or underscores.
  const char* name;
  uint16_t streams;
  // Changes the bytes; `chunks` lists the good file's chunks.
  std::function<void(Bytes& bytes, const std::vector<SAtsChunkRecord>& chunks)> damage;
  // The open fails; otherwise reading frame 0 fails.
  bool openFails;
  // Frames other than frame 0 still read.
  bool othersRead = true;
};

// Gives the payload's offset from the start of the file, the base for the field positions below.
// The chunk must exist, since its record is used without a check.
std::size_t PayloadOf(const std::vector<SAtsChunkRecord>& chunks, const SGuid& id, int nth = 0)
{
  return static_cast<std::size_t>(FindChunk(chunks, id, nth)->payloadOffset);
}

const std::vector<SDamage>& Damages()
{
  // Built on the first call and then shared, so an index means the same row to the parameter
  // range, the case names and the test body.
  static const std::vector<SDamage> damages = {
      {"HeaderFlags", 1, [](Bytes& b, const auto&) { PutAt<uint16_t>(b, 61, 1); }, true},
      {"HeaderCrc", 1, [](Bytes& b, const auto&) { PutAt<uint32_t>(b, 73, 5); }, true},
      {"ChunkSizeBelowMinusOne", 1,
       [](Bytes& b, const auto& c) { PutAt<int64_t>(b, FindChunk(c, kAtsPixelsChunkId)->headerOffset + 65, -2); },
       true},
      {"ChunkPastTheEnd", 1,
       [](Bytes& b, const auto& c) {
         const auto* pixels = FindChunk(c, kAtsPixelsChunkId);
         // The payload starts after the headers, so a size equal to the whole file's length puts
         // its end beyond the last byte.
         PutAt<uint64_t>(b, pixels->headerOffset + 65, b.size());
       },
       true},
      {"ChunkSizeWrapsAround", 1,
       [](Bytes& b, const auto& c) {
         // Added to an offset modulo 2^64, this size acts as minus 81. With a 77-byte header, an
         // unchecked sum would end 4 bytes before this chunk's own header, which looks like a
         // place inside the file.
         PutAt<uint64_t>(b, FindChunk(c, kAtsPixelsChunkId)->headerOffset + 65, UINT64_MAX - 80);
       },
       true},
      {"RecordBytesZero", 1,
       [](Bytes& b, const auto& c) { PutAt<uint32_t>(b, PayloadOf(c, kAtsPixelsChunkId) + 48, 0); }, true},
      {"RecordSmallerThanItsParts", 1,
       [](Bytes& b, const auto& c) {
         const std::size_t d = PayloadOf(c, kAtsPixelsChunkId);
         PutAt<uint32_t>(b, d + 48, ValueAt<uint32_t>(b, d + 48) - 1);
       },
       true},
      {"ImageBytesNotOfTheSize", 1,
       [](Bytes& b, const auto& c) {
         const std::size_t d = PayloadOf(c, kAtsPixelsChunkId);
         // Two bytes are one 16-bit value more than the writer stored, so the byte count no longer
         // agrees with the image size.
         PutAt<uint32_t>(b, d + 44, ValueAt<uint32_t>(b, d + 44) + 2);
       },
       true},
      {"DataOffsetPastThePayload", 1,
       [](Bytes& b, const auto& c) { PutAt<uint32_t>(b, PayloadOf(c, kAtsPixelsChunkId) + 8, 0x7FFFFFF0); }, true},
      {"DefinitionsNotTheSlotsSum", 1,
       [](Bytes& b, const auto& c) {
         const std::size_t d = PayloadOf(c, kAtsPixelsChunkId);
         PutAt<uint32_t>(b, d + 56, 4);
         PutAt<uint32_t>(b, d + 8, 516);
       },
       true},
      {"HugeRecordSize", 1,
       [](Bytes& b, const auto& c) {
         const std::size_t d = PayloadOf(c, kAtsPixelsChunkId);
         // The product of the two maxima, 4,294,836,225, still fits 32 bits, but at two bytes a
         // pixel it does not. Size arithmetic must therefore be wide enough not to wrap to a
         // small, acceptable number.
         PutAt<uint16_t>(b, d + 38, 0xFFFF);
         PutAt<uint16_t>(b, d + 40, 0xFFFF);
       },
       true},
      {"ImageLargerThanTheFrames", 1,
       [](Bytes& b, const auto& c) {
         // These fields describe the whole chunk and not one frame, so the open succeeds but frame
         // 1 is refused along with frame 0. That is why othersRead is false in this row.
         const std::size_t d = PayloadOf(c, kAtsPixelsChunkId);
         PutAt<uint16_t>(b, d + 30, 0xFFFF);
         PutAt<uint16_t>(b, d + 32, 0xFFFF);
       },
       false, false},
      {"IndexEntrySizeZero", 1,
       [](Bytes& b, const auto& c) { PutAt<uint32_t>(b, PayloadOf(c, kAtsIndexChunkId) + 4, 0); }, true},
      {"IndexHeaderPastItsChunk", 1,
       [](Bytes& b, const auto& c) { PutAt<uint32_t>(b, PayloadOf(c, kAtsIndexChunkId), 100000); }, true},
      {"FramePresetAboveSeven", 1,
       [](Bytes& b, const auto& c) {
         const std::size_t d = PayloadOf(c, kAtsPixelsChunkId);
         // The field at d + 8 is the offset of the frame data within the payload, and the first
         // byte there is frame 0's preset. Presets run from 0 to 7; frame 1 has its own byte and
         // still reads.
         b[d + ValueAt<uint32_t>(b, d + 8)] = 9;
       },
       false},
      {"TableCountBeyondItsBlock", 2,
       [](Bytes& b, const auto& c) { PutAt<uint16_t>(b, PayloadOf(c, kAtsVarPixelsChunkId) + 30, 300); }, true},
      {"TableBlockPastThePayload", 2,
       [](Bytes& b, const auto& c) { PutAt<uint32_t>(b, PayloadOf(c, kAtsVarPixelsChunkId) + 16, 0x7FFFFFFF); }, true},
      {"DescriptionWithNineEntries", 2,
       [](Bytes& b, const auto& c) {
         const std::size_t v = PayloadOf(c, kAtsVarPixelsChunkId);
         // The signed value at v + 32 is the first entry of the stream table, an offset from the
         // payload start to the description of stream 0. The entry count lies 48 bytes into that
         // description.
         PutAt<uint16_t>(b, v + ValueAt<int64_t>(b, v + 32) + 48, 9);
       },
       true},
      {"DescriptionEntryPastItsBlock", 2,
       [](Bytes& b, const auto& c) {
         const std::size_t v = PayloadOf(c, kAtsVarPixelsChunkId);
         // The entries follow the 2-byte count, so the first begins at 50; the damaged field is 24
         // bytes into it.
         PutAt<uint32_t>(b, v + ValueAt<int64_t>(b, v + 32) + 50 + 24, 0x10000000);
       },
       true},
      {"FrameBlockLongerThanThePayload", 2,
       [](Bytes& b, const auto& c) {
         const std::size_t v = PayloadOf(c, kAtsVarPixelsChunkId);
         const std::size_t index = PayloadOf(c, kAtsIndexChunkId);
         // The first index entry holds, at 35 + 9, the offset of frame 0's block from the start of
         // the VarPixels payload. The case follows it and overwrites the block length at 16. The
         // open does not notice; the read of frame 0 must.
         PutAt<uint32_t>(b, v + ValueAt<uint64_t>(b, index + 35 + 9) + 16, 0x7FFFFFFF);
       },
       false},
      {"FramePartLongerThanItsBlock", 2,
       [](Bytes& b, const auto& c) {
         const std::size_t v = PayloadOf(c, kAtsVarPixelsChunkId);
         const std::size_t index = PayloadOf(c, kAtsIndexChunkId);
         PutAt<uint32_t>(b, v + ValueAt<uint64_t>(b, index + 35 + 9) + 24, 0x7FFFFFF0);
       },
       false},
      {"FrameWithNinePartsInIt", 2,
       [](Bytes& b, const auto& c) {
         const std::size_t v = PayloadOf(c, kAtsVarPixelsChunkId);
         const std::size_t index = PayloadOf(c, kAtsIndexChunkId);
         PutAt<uint16_t>(b, v + ValueAt<uint64_t>(b, index + 35 + 9) + 22, 9);
       },
       false},
      {"IndexEntryPointingPastTheData", 2,
       [](Bytes& b, const auto& c) { PutAt<uint64_t>(b, PayloadOf(c, kAtsIndexChunkId) + 35 + 9, 1ull << 40); }, false},
      {"SubRecordShorterThanItsPrefix", 2,
       [](Bytes& b, const auto& c) {
         const std::size_t v = PayloadOf(c, kAtsVarPixelsChunkId);
         const std::size_t index = PayloadOf(c, kAtsIndexChunkId);
         // A length of 10 ends before the block's own fields at 20, 22 and 24. The write comes
         // before Unfinish, because the block is found through the Index chunk that Unfinish cuts
         // off. Without an index the open has to walk the blocks itself, so here it is the open
         // that fails.
         PutAt<uint32_t>(b, v + ValueAt<uint64_t>(b, index + 35 + 9) + 16, 10);
         Unfinish(b);
       },
       true},
      {"SubRecordOfAStreamNotInTheTable", 2,
       [](Bytes& b, const auto& c) {
         const std::size_t v = PayloadOf(c, kAtsVarPixelsChunkId);
         const std::size_t index = PayloadOf(c, kAtsIndexChunkId);
         // The file has streams 0 and 1, so 7 has no entry in the table.
         PutAt<uint16_t>(b, v + ValueAt<uint64_t>(b, index + 35 + 9) + 20, 7);
         Unfinish(b);
       },
       true},
  };
  return damages;
}

// The parameter is an index into Damages().
class AtsDamagedFile : public testing::TestWithParam<std::size_t>
{
};

TEST_P(AtsDamagedFile, IsRefused)
{
  const SDamage& damage = Damages()[GetParam()];
  Bytes bytes = WriteGoodFile(damage.streams);
  {
    // The good file opens and reads.
    CMemoryFileSystem fs;
    fs.Put(L"/f.ats", bytes);
    CATSImagerFile reader;
    // Proves the starting bytes are good, so that a later refusal comes from the damage alone.
    ASSERT_TRUE(reader.Open(&fs, L"/f.ats", 0));
    std::vector<uint16_t> values(kWidth * kHeight);
    reduce::CReduceObjectSet frame;
    uint8_t preset = 0;
    ASSERT_TRUE(reader.GetStream(0)->ReadFrame(View16(values, kWidth, kHeight), 0, preset, frame));
  }
  // The list is made from the good bytes before the damage runs, so its offsets stay right for
  // cases that change several fields.
  damage.damage(bytes, ChunksOf(bytes));
  CMemoryFileSystem fs;
  fs.Put(L"/f.ats", bytes);
  CATSImagerFile reader;
  const bool opened = reader.Open(&fs, L"/f.ats", 0);
  if (damage.openFails) {
    EXPECT_FALSE(opened);
    return;
  }
  ASSERT_TRUE(opened);
  std::vector<uint16_t> values(kWidth * kHeight);
  reduce::CReduceObjectSet frame;
  uint8_t preset = 0;
  EXPECT_FALSE(reader.GetStream(0)->ReadFrame(View16(values, kWidth, kHeight), 0, preset, frame));
  // The other frames still read.
  EXPECT_EQ(reader.GetStream(0)->ReadFrame(View16(values, kWidth, kHeight), 1, preset, frame), damage.othersRead);
}

// The prefix makes the suite name Cases/AtsDamagedFile, which keeps these tests apart from the
// plain AtsDamagedFile tests below.
INSTANTIATE_TEST_SUITE_P(Cases, AtsDamagedFile, testing::Range<std::size_t>(0, Damages().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                           return std::string(Damages()[info.param].name);
                         });

TEST(AtsDamagedFile, FilesWithoutImageDataOrWithTwoBlockFormsAreRefused)
{
  reduce::CReduceObjectSet set;
  AddSource(set, 0, kWidth, kHeight);
  CMemFile objectsOnly;
  ASSERT_TRUE(AtsWriteReduceObjects(objectsOnly, set, 16));
  std::unique_ptr<IFile> holder = std::make_unique<CMemFile>(objectsOnly);
  CATSImagerFile reader;
  EXPECT_FALSE(reader.Open(holder, 0));
  // The caller keeps its file.
  EXPECT_NE(holder, nullptr);

  CMemFile twice(objectsOnly);
  twice.SeekToEnd();
  SAtsStreamTable table;
  table.offsets = {-1};
  for (int i = 0; i < 2; ++i) {
    // The payload size is exactly that of the table written next, so the walk steps from the first
    // VarPixels chunk to the second and meets both.
    ASSERT_TRUE(AtsWriteChunkHeader(
        twice, AtsMakeDataChunkRecord("VarPixels", kAtsVarPixelsChunkId, 0x10000, 0xFFFF, table.GetSize())));
    ASSERT_TRUE(AtsWriteStreamTable(twice, table));
  }
  holder = std::make_unique<CMemFile>(twice);
  EXPECT_FALSE(reader.Open(holder, 0));
}

TEST(AtsDamagedFile, StreamWithoutSourceDescriptionIsRefused)
{
  Bytes bytes = WriteGoodFile(1);
  // The stored source description becomes a free chunk.
  const auto chunks = ChunksOf(bytes);
  const SAtsChunkRecord* source = FindChunk(chunks, reduce::CSourceInfoReduceObject::ClassTypeId);
  ASSERT_NE(source, nullptr);
  // The first 48 header bytes are the 32-byte name and the 16-byte type id. The size field behind
  // them stays, so the walk still steps over the chunk and finds the image data.
  std::fill_n(bytes.begin() + source->headerOffset, 48, 0);
  CMemoryFileSystem fs;
  fs.Put(L"/f.ats", bytes);
  CATSImagerFile reader;
  EXPECT_FALSE(reader.Open(&fs, L"/f.ats", 0));
}

} // namespace
