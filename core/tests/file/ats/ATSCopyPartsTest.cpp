// Copies and merges carry every part of their sources, those no reader here
// understands included, since a copy that dropped them would lose data:
// sources made by the project's writer (user frame-header definitions and
// blocks in both forms, objects of stream 0xFFFF) and sources built chunk by
// chunk (a preset map, a part no filter knows with its definition, a block
// no description names, sub-frames, chunks of types no reader knows) are
// copied and merged, and the result's frames, frame headers, header parts,
// frame information and chunks read back equal to the source's. Also: the
// progress callback's count, where a stop leaves the copy, and what a failed
// or cancelled copy leaves of the target.

#include "core/base/Log.h"
#include "core/file/SaveAsOptions.h"
#include "core/file/ats/ATSImagerFile.h"
#include "core/file/ats/ATSImagerFileStream.h"
#include "core/file/ats/AtsImageData.h"
#include "core/file/ats/VectorFile.h"
#include "core/reduce/TimeAlignmentReduceObject.h"
#include "core/reduce/WorkspaceReduceObject.h"
#include "core/tests/file/ats/AtsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace qor;
using namespace qor::file;
using namespace qor::test;

// Four by three 16-bit pixels make 12 pixels or 24 bytes a frame. Six frames divide evenly by one
// or two sub-frames a record and between two presets. The tests also need at least five, since
// they stop after frame 3 and damage frame 4.
constexpr uint16_t kWidth = 4;
constexpr uint16_t kHeight = 3;
constexpr uint32_t kFrames = 6;

// A part no filter knows, with a definition, and a block no description
// names.
constexpr SGuid kVendorPartId = MakeGuid(0x11223344, 0x5566, 0x7788, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xF0, 0x01);
// Type of the two extra chunks that WriteBuiltObjects appends. StoredChunks does not filter it
// out, so header and payload of both are compared after each copy and merge.
constexpr SGuid kVendorChunkId = MakeGuid(0x0BADF00D, 0x1234, 0x5678, 0x9A, 0xBC, 0xDE, 0xF0, 0x12, 0x34, 0x56, 0x78);
// In the fixed form these five bytes lie between the pixel description and the first record and so
// move the data offset. In the block form they are the data of a description entry.
const Bytes kVendorDefinition = {'v', 'e', 'n', 'd', '1'};

// One list serves the frame-header definition and the frames written, so the two agree. It is
// static because callers get a reference.
const std::vector<SField>& Fields()
{
  static const std::vector<SField> fields = {{"Counter", "17", "Counter", ""},
                                             {"Gain", "0.5", "", "float"},
                                             {"Label", "copy", "", ""}};
  return fields;
}

// Stream 0xFFFF puts these objects outside the numbering of streams: a merge renumbers the second
// source's streams but must leave this value as it is.
void AddEveryStreamObjects(reduce::CReduceObjectSet& set)
{
  auto workspace = std::make_shared<reduce::CWorkspaceReduceObject>();
  workspace->text = "every stream";
  workspace->stream = 0xFFFF;
  set.Add(workspace);
  auto alignment = std::make_shared<reduce::CTimeAlignmentReduceObject>();
  alignment->stream = 0xFFFF;
  set.Add(alignment);
}

// A recording of the project's writer, decoded frames with user fields: the
// fixed form with one stream, the block form with two.
Bytes WriterRecording(uint16_t streams)
{
  // The set has to be complete, with sources, field definitions and stream-independent objects,
  // before Create receives it. The bytes are taken only after Finish.
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  for (uint16_t s = 0; s < streams; ++s) {
    AddSource(set, s, kWidth, kHeight, EElementType::UInt16, {0, 1});
    SetFrameInfo(set, s, 0, FrameTime(0), Fields());
  }
  AddEveryStreamObjects(set);
  CATSImagerFile writer;
  EXPECT_TRUE(writer.Create(&fs, L"/w.ats", set, CreateConversion));
  // Streams are written one after the other, all six frames of stream 0 before the first of stream
  // 1.
  for (uint16_t s = 0; s < streams; ++s)
    EXPECT_TRUE(WriteDecoded(writer, s, kWidth, kHeight, kFrames, {0, 1}, Fields()));
  EXPECT_TRUE(writer.Finish());
  return fs.BytesOf(L"/w.ats");
}

// Nearly every value follows from the record number, so a block attached to the wrong frame shows
// in the comparison. Record 3, for example, gets preset 1, frame number 3 and the values 1003 and
// 2003. BuiltFixed repeats preset, time and both values in its index entries, and the two places
// have to agree.
Bytes FrameInfoBlock(uint32_t record)
{
  SAtsFrameInfoHeader header;
  header.preset = static_cast<uint8_t>(record % 2);
  header.time = AtsStampOf(FrameTime(record));
  header.timeDescriptor = AtsTimeDescriptorOf(FrameTime(record));
  header.frameNumber = record;
  header.flags = 4 | 8;
  header.value3 = 1000 + record;
  header.value4 = 2000 + record;
  uint8_t bytes[kAtsFrameInfoHeaderSize];
  AtsFormatFrameInfoHeader(bytes, header);
  return Bytes(bytes, bytes + sizeof(bytes));
}

// Presets 0 to 3 in turn, shifted by one pixel per record: record 2 starts 2, 3, 0, 1.
// Neighbouring records therefore never share a map, though the pattern comes round again after
// four records.
Bytes PresetMap(uint32_t record, std::size_t pixels)
{
  Bytes map(pixels);
  for (std::size_t i = 0; i < pixels; ++i)
    map[i] = static_cast<uint8_t>((record + i) & 3);
  return map;
}

// The first chunks of a hand-made recording: the file header, the source
// description, a workspace and an alignment for every stream, and two chunks
// of a type no reader knows (one of stream 0, one of every stream).
void WriteBuiltObjects(IFile& file, uint16_t subframes)
{
  // The ASSERT macros need a function returning void, and a failure leaves only this function: the
  // builder that called it carries on.
  reduce::CReduceObjectSet set;
  auto source = AddSource(set, 0, kWidth, kHeight, EElementType::UInt16, {0, 1});
  source->framesPerSuperframe = subframes;
  // Sub-frames are stacked vertically, so two of them give a height of 6. Zero means no sub-frames
  // and counts as one frame, which keeps the height at 3.
  source->superframeHeight = static_cast<uint16_t>(kHeight * std::max<uint16_t>(subframes, 1));
  AddEveryStreamObjects(set);
  ASSERT_TRUE(AtsWriteReduceObjects(file, set, reduce::ReduceWriteForceOverride));
  // The last payload byte is the low byte of the stream, 0 or 0xFF, so the two chunks differ in
  // content as well as in their headers.
  for (uint16_t stream : {uint16_t{0}, uint16_t{0xFFFF}}) {
    const Bytes payload = {'b', 'l', 'o', 'b', static_cast<uint8_t>(stream)};
    SAtsChunkRecord chunk;
    chunk.name = "Vendor blob";
    chunk.typeId = kVendorChunkId;
    // Version, preset, frame and flags are all set to something other than zero, so a copy that
    // resets a header field instead of carrying it over fails the comparison.
    chunk.version = 7;
    chunk.preset = 1;
    chunk.frame = 3;
    chunk.flags = 2;
    chunk.stream = stream;
    // The header goes out before the payload and is not patched later, so the size must already be
    // right here.
    chunk.payloadSize = payload.size();
    ASSERT_TRUE(AtsWriteChunkHeader(file, chunk));
    ASSERT_TRUE(file.WriteBytes(payload.data(), static_cast<uint32_t>(payload.size())));
  }
}

// One stream in the fixed form, `subframes` frames to a record, each record
// with a frame-information block, a preset map and a vendor part of six
// bytes (its definition after the description); an "Index" chunk.
Bytes BuiltFixed(uint16_t subframes = 0)
{
  // The file grows front to back: objects, pixel chunk header, description, vendor definition,
  // records, then the index. CVectorFile writes into `bytes`, which is what the function returns.
  Bytes bytes;
  CVectorFile file(bytes);
  WriteBuiltObjects(file, subframes);
  const uint32_t pixels = uint32_t{kWidth} * kHeight;
  // Without sub-frames a record holds one frame and there are six records; with two there are
  // three. The division drops a remainder, so `subframes` has to divide kFrames for all frames to
  // be written.
  const uint16_t perRecord = std::max<uint16_t>(subframes, 1);
  const uint32_t records = kFrames / perRecord;
  SAtsPixelDescription description;
  description.pixelFormat = GetPixelFormatForElementType(EElementType::UInt16);
  description.bytesPerPixel = 2;
  description.imageWidth = description.frameWidth = description.recordWidth = kWidth;
  description.imageHeight = description.frameHeight = kHeight;
  description.recordHeight = static_cast<uint16_t>(kHeight * perRecord);
  description.subframeCount = subframes;
  // Image bytes of a whole record, not of one frame: 2 * 12 * 1 = 24, or 48 with two sub-frames.
  description.imageBytes = 2 * pixels * perRecord;
  // The slots describe the parts in the order in which the loop below writes them, each with its
  // size per record and the size of its definition. Changing the order or a length here means
  // changing the writes too.
  description.slots[0] = {kAtsFrameInfoPartId, kAtsFrameInfoHeaderSize, 0};
  description.slots[1] = {kAtsPresetMapPartId, pixels, 0};
  description.slots[2] = {kVendorPartId, 6, static_cast<uint32_t>(kVendorDefinition.size())};
  // Sum of the three slot sizes. If it differed from what the loop writes ahead of the pixels, the
  // image and every later record would be looked for at the wrong place.
  description.headerBytes = kAtsFrameInfoHeaderSize + pixels + 6;
  description.definitionBytes = static_cast<uint32_t>(kVendorDefinition.size());
  // Counted from the start of the chunk's payload, where the description begins. The vendor
  // definition adds its five bytes before the first record.
  description.dataOffset = kAtsPixelDescriptionSize + description.definitionBytes;
  description.recordBytes = description.headerBytes + description.imageBytes;
  // Records of the fixed form are all equally long, so the chunk size is known before the first
  // one and the header needs no rewrite. The cast widens the product before it is multiplied.
  const uint64_t size = description.dataOffset + uint64_t{records} * description.recordBytes;
  EXPECT_TRUE(AtsWritePixelsHeader(file, 0, size));
  // Taken right after the chunk header: the frame offsets in the index count from this position,
  // not from the start of the file.
  const int64_t payload = file.Tell();
  EXPECT_TRUE(AtsWritePixelDescription(file, description));
  file.WriteBytes(kVendorDefinition.data(), static_cast<uint32_t>(kVendorDefinition.size()));
  std::vector<SAtsIndexEntry> entries;
  for (uint32_t r = 0; r < records; ++r) {
    SAtsIndexEntry entry;
    entry.preset = static_cast<uint8_t>(r % 2);
    entry.time = AtsStampOf(FrameTime(r));
    // Read before the record's parts are written, so it points at the frame-information block and
    // not at the pixels.
    entry.frameOffset = static_cast<uint64_t>(file.Tell() - payload);
    // The third and fourth values repeat value3 and value4 of the record's frame-information
    // block.
    entry.values = {0, 0, 1000 + r, 2000 + r, 0};
    entries.push_back(entry);
    const Bytes info = FrameInfoBlock(r);
    const Bytes map = PresetMap(r, pixels);
    // Exactly the six bytes the third slot announces. The second one is the record number, which
    // ties the part to its record.
    const Bytes vendor = {'p', static_cast<uint8_t>(r), 'q', 'r', 's', 't'};
    file.WriteBytes(info.data(), static_cast<uint32_t>(info.size()));
    file.WriteBytes(map.data(), static_cast<uint32_t>(map.size()));
    file.WriteBytes(vendor.data(), static_cast<uint32_t>(vendor.size()));
    // Frame numbers run on across records: with two sub-frames, record 1 holds frames 2 and 3.
    // Both share the one set of header parts written above.
    for (uint16_t k = 0; k < perRecord; ++k) {
      const std::vector<uint16_t> values = FrameValues(kWidth, kHeight, r * perRecord + k);
      file.WriteBytes(values.data(), static_cast<uint32_t>(values.size() * 2));
    }
  }
  SAtsIndexHeader index;
  index.primaryKind = CDateTime::System;
  index.primaryZone = CDateTime::Utc;
  index.flag2 = index.flag3 = 1;
  // The payload size is declared up front as the index header plus 57 bytes an entry, so it has to
  // match what the loop below writes: 342 bytes of entries for six records.
  EXPECT_TRUE(AtsWriteChunkHeader(file, AtsMakeDataChunkRecord("Index", kAtsIndexChunkId, kAtsIndexVersion, 0,
                                                               kAtsIndexHeaderSize + entries.size() * 57)));
  EXPECT_TRUE(AtsWriteIndexHeader(file, index));
  for (const SAtsIndexEntry& entry : entries)
    EXPECT_TRUE(AtsWriteIndexEntry(file, entry));
  AtsPresetCounts counts{};
  counts[0] = counts[1] = kFrames / 2;
  EXPECT_TRUE(AtsPatchSourceInfo(file, counts, false));
  return bytes;
}

// One stream in the block form without an "Index" chunk: each frame record
// carries a frame-information block, a vendor part whose length changes
// from frame to frame, and a third block its description does not name.
Bytes BuiltVariable()
{
  // One open-ended chunk holds the stream table, the stream description and then the frames one by
  // one. Its header is rewritten with the real size once the last frame is out.
  Bytes bytes;
  CVectorFile file(bytes);
  WriteBuiltObjects(file, 0);
  SAtsStreamDescription description;
  description.stream = 0;
  description.pixelFormat = GetPixelFormatForElementType(EElementType::UInt16);
  description.imageWidth = kWidth;
  description.imageHeight = kHeight;
  // Two entries for three blocks a frame: the third block written below has no entry here, and the
  // copy has to keep it all the same.
  description.entries.resize(2);
  description.entries[0].partId = kAtsFrameInfoPartId;
  description.entries[1].partId = kVendorPartId;
  description.entries[1].data = kVendorDefinition;
  description.entries[1].dataSize = static_cast<uint32_t>(kVendorDefinition.size());
  SAtsStreamTable table;
  // With a single stream its description follows directly behind the table, so the offset is the
  // size of a table with one entry.
  table.offsets = {AtsStreamTableSize(1)};
  // Remembered because the size in the header can only be filled in at the end; the vendor part
  // makes the frames differ in length.
  const int64_t header = file.Tell();
  EXPECT_TRUE(AtsWriteChunkHeader(
      file, AtsMakeDataChunkRecord("VarPixels", kAtsVarPixelsChunkId, kAtsVarPixelsVersion, 0xFFFF, kAtsOpenEnded)));
  EXPECT_TRUE(AtsWriteStreamTable(file, table));
  EXPECT_TRUE(AtsWriteStreamDescription(file, description));
  for (uint32_t k = 0; k < kFrames; ++k) {
    Bytes info = FrameInfoBlock(k);
    // Lengths run 1, 2, 3, 1, 2, 3 and the filling letter goes from 'a' to 'f', so both a wrong
    // length and a part of another frame are noticed.
    Bytes vendor(1 + k % 3, static_cast<uint8_t>('a' + k));
    Bytes extra = {'x', static_cast<uint8_t>(k), 'z'};
    std::vector<uint16_t> values = FrameValues(kWidth, kHeight, k);
    // The spans refer to the three buffers above, which have to stay alive and unchanged until the
    // block start is written.
    const std::vector<ByteSpan> parts = {ByteSpan(info), ByteSpan(vendor), ByteSpan(extra)};
    EXPECT_TRUE(AtsWriteFrameBlockStart(file, 0, parts, static_cast<uint32_t>(values.size() * 2)));
    file.WriteBytes(values.data(), static_cast<uint32_t>(values.size() * 2));
  }
  // The distance from header to end includes the header itself, so its size is taken off to get
  // the payload size. The header is rewritten in place with the same fields otherwise, and the
  // position then returns to the end.
  const int64_t end = file.Tell();
  file.Seek(header, IFile::SeekBegin);
  AtsWriteChunkHeader(file, AtsMakeDataChunkRecord("VarPixels", kAtsVarPixelsChunkId, kAtsVarPixelsVersion, 0xFFFF,
                                                   static_cast<uint64_t>(end - header) - kAtsChunkHeaderSize));
  file.Seek(end, IFile::SeekBegin);
  // The source description was written ahead of the frames, so the counts are entered afterwards.
  // Presets alternate over six frames, which gives three each for presets 0 and 1.
  AtsPresetCounts counts{};
  counts[0] = counts[1] = kFrames / 2;
  EXPECT_TRUE(AtsPatchSourceInfo(file, counts, false));
  return bytes;
}

// ---- Reading back ----

// The stored form of an object; the fields of a frame's information, which
// has none.
Bytes Serialised(const reduce::IReduceObject& object)
{
  Bytes bytes;
  // Frame information is turned into text with name, value, unit and type of each field, so a lost
  // or altered field changes the result.
  if (const auto* info = dynamic_cast<const reduce::CFrameInfoReduceObject*>(&object)) {
    std::string text = "frame " + std::to_string(info->frame);
    for (uint32_t i = 0; i < info->GetFieldCount(); ++i) {
      const reduce::SFrameFieldInfo field = info->GetField(static_cast<int32_t>(i));
      text += "; " + field.name + "=" + field.value + " " + field.unit + " " + field.type;
    }
    return Bytes(text.begin(), text.end());
  }
  CVectorFile out(bytes);
  // Objects that are not filled store nothing without the override.
  EXPECT_TRUE(object.Write(out, reduce::ReduceWriteForceOverride)) << GuidToString(object.GetTypeId());
  return bytes;
}

// Objects of the stream read are written "S" (a merge moves the second
// source's stream).
std::string DescribeSet(const reduce::CReduceObjectSet& set, int32_t streamRead = -1)
{
  // Objects are listed in the order of the set, so two sets compare equal only if the order agrees
  // as well as the content. Without `streamRead` the stream numbers themselves are compared, as
  // the copy test does for whole recordings.
  std::string text;
  for (std::size_t i = 0; i < set.GetCount(); ++i) {
    const auto object = set.At(i);
    const Bytes bytes = Serialised(*object);
    text += GuidToString(object->GetTypeId()) + "/" +
            (object->stream == streamRead ? std::string("S") : std::to_string(object->stream)) + "/" +
            std::to_string(object->preset) + ":" + std::string(bytes.begin(), bytes.end()) + "\n";
  }
  return text;
}

std::string DescribeInfo(const FrameInfo& info)
{
  return std::to_string(info.time.ToFileTime()) + "/" + std::to_string(info.pcTimestamp.value_or(-1)) + "/" +
         std::to_string(info.cameraTime ? info.cameraTime->ToFileTime() : -1) + "/" +
         std::to_string(info.cameraFrameCounter.value_or(0)) + "/" + std::to_string(info.tlFrameCounter.value_or(0)) +
         "/" + std::to_string(info.tlTimestamp.value_or(-1));
}

// Everything a reader gets of one frame.
struct SFrameRead
{
  std::vector<uint16_t> pixels;
  // The recordings here use presets 0 and 1 for their frames, so 0xEE left in place shows that no
  // preset was read.
  uint8_t preset = 0xEE;
  std::string objects;
  std::string headerObjects;
  // Empty when the frame carries no preset map, which differs from a map of zeros.
  Bytes map;
  Bytes raw;
  std::string info;
  uint32_t presetOfFrame = 0;
  std::vector<Bytes> parts;

  // Used where whole frames are compared in one go. ExpectStreamReadsLike compares field by field
  // instead, so a new field belongs in both.
  bool operator==(const SFrameRead& other) const
  {
    return pixels == other.pixels && preset == other.preset && objects == other.objects &&
           headerObjects == other.headerObjects && map == other.map && raw == other.raw && info == other.info &&
           presetOfFrame == other.presetOfFrame && parts == other.parts;
  }
};

SFrameRead ReadBack(CATSImagerFile& recording, uint16_t stream, uint32_t frame)
{
  SFrameRead read;
  // The stream has to exist, since the pointer is used without a check; ExpectStreamReadsLike
  // asserts that for both recordings before it reads.
  auto* s = static_cast<CATSImagerFileStream*>(recording.GetStream(stream));
  reduce::CReduceObjectSet set;
  // Sized before the view is made, because the view points into the vector's storage.
  read.pixels.resize(std::size_t{s->GetWidth()} * s->GetHeight());
  EXPECT_TRUE(s->ReadFrame(View16(read.pixels, s->GetWidth(), s->GetHeight()), frame, read.preset, set));
  // Passing the stream number makes the frame's own objects read "S", so stream 1 of a merge can
  // equal stream 0 of its source.
  read.objects = DescribeSet(set, stream);
  reduce::CReduceObjectSet headerSet;
  uint8_t preset = 0;
  EXPECT_TRUE(s->ReadFrameHeader(frame, preset, headerSet));
  read.headerObjects = DescribeSet(headerSet, stream);
  // The per-pixel presets, where the frames carry them.
  std::vector<uint16_t> image(read.pixels.size());
  read.map.resize(read.pixels.size());
  // One byte a pixel, so a row is as many bytes as the image is wide.
  const TypedImageView second{EElementType::UInt8, read.map.data(), s->GetWidth(), s->GetHeight(), 1,
                              s->GetWidth(),       read.map.size()};
  reduce::CReduceObjectSet dual;
  // A refusal is not an error here: the frames of some sources carry no map. Clearing the vector
  // records that.
  if (!s->ReadFrameDual(View16(image, s->GetWidth(), s->GetHeight()), frame, second, dual))
    read.map.clear();
  read.raw.resize(s->GetRawFrameSize());
  FrameInfo info;
  EXPECT_TRUE(s->ReadRawFrame(frame, read.raw.data(), read.raw.size(), preset, info));
  read.info = DescribeInfo(s->GetFrameInfo(frame)) + " raw " + DescribeInfo(info);
  read.presetOfFrame = s->GetPresetOfFrame(frame);
  // Taken only now, after the reads above, which are called without it. A std::mutex must not be
  // locked twice by one thread, so moving this up is wrong if any of those reads locks it itself.
  std::lock_guard<std::mutex> lock(recording.GetLock());
  SAtsIndexEntry entry;
  std::vector<ByteSpan> parts;
  ByteSpan pixels;
  EXPECT_TRUE(s->LoadFrameForCopy(frame, entry, parts, pixels));
  // The spans only refer to bytes held elsewhere, so they are copied out while the lock is still
  // held.
  for (const ByteSpan& part : parts)
    read.parts.emplace_back(part.data, part.data + part.size);
  return read;
}

// The part definitions a stream names, in order.
std::vector<std::pair<std::string, Bytes>> Definitions(CATSImagerFile& recording, uint16_t stream)
{
  // A vector and not a map, so that the order of the definitions and repeated ids count in the
  // comparison.
  std::vector<std::pair<std::string, Bytes>> definitions;
  for (const SAtsHeaderEntry& entry :
       static_cast<CATSImagerFileStream*>(recording.GetStream(stream))->GetDescription().entries)
    definitions.emplace_back(GuidToString(entry.partId), entry.data);
  return definitions;
}

// The two stream numbers may differ, because a merge turns stream 0 of the second source into
// stream 1. A failed ASSERT leaves this function only, and the calling test goes on.
void ExpectStreamReadsLike(CATSImagerFile& copy, uint16_t copyStream, CATSImagerFile& source, uint16_t sourceStream)
{
  SCOPED_TRACE("stream " + std::to_string(copyStream));
  file::IImagerFileStream* a = copy.GetStream(copyStream);
  file::IImagerFileStream* b = source.GetStream(sourceStream);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // An assertion rather than an expectation: the loop below runs over the source's count and reads
  // the same frame numbers from the copy.
  ASSERT_EQ(a->GetFrameCount(), b->GetFrameCount());
  EXPECT_EQ(a->GetWidth(), b->GetWidth());
  EXPECT_EQ(a->GetHeight(), b->GetHeight());
  EXPECT_EQ(a->GetPixelType(), b->GetPixelType());
  EXPECT_EQ(Definitions(copy, copyStream), Definitions(source, sourceStream));
  for (uint32_t k = 0; k < b->GetFrameCount(); ++k) {
    SCOPED_TRACE("frame " + std::to_string(k));
    const SFrameRead expected = ReadBack(source, sourceStream, k);
    const SFrameRead got = ReadBack(copy, copyStream, k);
    // Separate checks, so a failure names the part of the frame that differs; the traces add
    // stream and frame.
    EXPECT_EQ(got.pixels, expected.pixels);
    EXPECT_EQ(got.preset, expected.preset);
    EXPECT_EQ(got.objects, expected.objects);
    EXPECT_EQ(got.headerObjects, expected.headerObjects);
    EXPECT_EQ(got.map, expected.map);
    EXPECT_EQ(got.raw, expected.raw);
    EXPECT_EQ(got.info, expected.info);
    EXPECT_EQ(got.presetOfFrame, expected.presetOfFrame);
    EXPECT_EQ(got.parts, expected.parts);
  }
}

// A stored chunk other than image data and indexes: header fields and
// payload.
struct SStoredChunk
{
  std::string name;
  SGuid typeId{};
  uint32_t version = 0;
  uint8_t preset = 0;
  int64_t frame = 0;
  uint16_t flags = 0;
  uint16_t stream = 0;
  // The stored checksum is compared along with the payload, so a copy has to carry both over
  // unchanged.
  uint32_t crc = 0;
  Bytes payload;

  bool operator==(const SStoredChunk& other) const
  {
    return name == other.name && typeId == other.typeId && version == other.version && preset == other.preset &&
           frame == other.frame && flags == other.flags && stream == other.stream && crc == other.crc &&
           payload == other.payload;
  }
};

// Found by GoogleTest when it prints a mismatch. The payload is given by its length only, which
// keeps the messages readable.
std::ostream& operator<<(std::ostream& out, const SStoredChunk& chunk)
{
  return out << chunk.name << " " << GuidToString(chunk.typeId) << " stream " << chunk.stream << " "
             << chunk.payload.size() << " bytes";
}

// `shift` moves every stream but 0xFFFF.
std::vector<SStoredChunk> StoredChunks(const Bytes& bytes, uint16_t shift = 0)
{
  std::vector<SStoredChunk> chunks;
  for (const SAtsChunkRecord& record : ChunksOf(bytes)) {
    // Index entries hold offsets, which depend on the layout of one file, and image data may be
    // laid out anew. Both are checked through the frames read back instead.
    if (record.typeId == kAtsPixelsChunkId || record.typeId == kAtsVarPixelsChunkId ||
        record.typeId == kAtsIndexChunkId)
      continue;
    // With a shift of 1, stream 0 becomes 1. Stream 0xFFFF is exempt, as adding 1 would wrap it
    // round to 0 in 16 bits.
    SStoredChunk chunk{record.name, record.typeId, record.version, record.preset, record.frame, record.flags,
                       record.stream == 0xFFFF ? record.stream : static_cast<uint16_t>(record.stream + shift),
                       record.crc, {}};
    const auto begin = bytes.begin() + record.payloadOffset;
    chunk.payload.assign(begin, begin + static_cast<int64_t>(record.payloadSize));
    chunks.push_back(std::move(chunk));
  }
  return chunks;
}

struct SSource
{
  const char* name;
  // A function, so that the bytes are built inside the running test and failures in the builders
  // are reported there.
  std::function<Bytes()> make;
  // The form the recording is expected to open in, and which its copy has to keep.
  bool variable;
  // What every frame of stream 0 carries: header parts, a preset map.
  std::size_t parts;
  bool map;
};

const std::vector<SSource>& Sources()
{
  // The part count covers whatever blocks a frame carries, named or not: the last source has two
  // described parts and one unnamed block, hence 3.
  static const std::vector<SSource> sources = {
      {"writer, fixed form, user frame header", [] { return WriterRecording(1); }, false, 2, false},
      {"writer, block form, variable user frame header", [] { return WriterRecording(2); }, true, 2, false},
      {"built, fixed form, preset map and vendor part", [] { return BuiltFixed(); }, false, 3, true},
      {"built, block form, vendor part and an unnamed block", [] { return BuiltVariable(); }, true, 3, false},
  };
  return sources;
}

TEST(AtsCopyParts, ACopyReadsLikeItsSource)
{
  for (const SSource& source : Sources()) {
    SCOPED_TRACE(source.name);
    CMemoryFileSystem fs;
    fs.Put(L"/src.ats", source.make());
    CATSImagerFile recording;
    ASSERT_TRUE(recording.Open(&fs, L"/src.ats", 0));
    ASSERT_EQ(recording.IsVariable(), source.variable);
    SSaveAsOptions options;
    // The target is named without an extension; the copy is then found under "/copy.ats".
    ASSERT_TRUE(recording.SaveAs(&fs, L"/copy", options));
    EXPECT_TRUE(options.done);
    CATSImagerFile copy;
    ASSERT_TRUE(copy.Open(&fs, L"/copy.ats", 0));
    EXPECT_EQ(copy.IsVariable(), source.variable);
    ASSERT_EQ(copy.GetStreamCount(), recording.GetStreamCount());
    for (uint16_t s = 0; s < recording.GetStreamCount(); ++s)
      ExpectStreamReadsLike(copy, s, recording, s);
    // The comparison saw the parts.
    const SFrameRead last = ReadBack(copy, 0, kFrames - 1);
    EXPECT_EQ(last.parts.size(), source.parts);
    EXPECT_EQ(last.map.empty(), !source.map);
    // Every stored object, of every stream and of types no reader knows, is
    // there byte for byte.
    EXPECT_EQ(StoredChunks(fs.BytesOf(L"/copy.ats")), StoredChunks(fs.BytesOf(L"/src.ats")));
    reduce::CReduceObjectSet a;
    reduce::CReduceObjectSet b;
    recording.FillReduceObjects(a);
    copy.FillReduceObjects(b);
    EXPECT_EQ(DescribeSet(b), DescribeSet(a));
  }
}

// Three records of two frames become six records of one. Both frames of a record must come back
// with that record's information block, map and vendor part, so frames 0 and 1 carry the same
// ones.
TEST(AtsCopyParts, SubframesBecomeFramesWithTheirRecordsParts)
{
  CMemoryFileSystem fs;
  fs.Put(L"/src.ats", BuiltFixed(2));
  CATSImagerFile recording;
  ASSERT_TRUE(recording.Open(&fs, L"/src.ats", 0));
  ASSERT_EQ(recording.GetStream(0)->GetFrameCount(), kFrames);
  SSaveAsOptions options;
  ASSERT_TRUE(recording.SaveAs(&fs, L"/copy", options));
  CATSImagerFile copy;
  ASSERT_TRUE(copy.Open(&fs, L"/copy.ats", 0));
  ExpectStreamReadsLike(copy, 0, recording, 0);
  EXPECT_EQ(static_cast<CATSImagerFileStream*>(copy.GetStream(0))->GetDescription().subframeCount, 0);
  const auto source = reduce::FindSourceInfo(copy.GetObjects(), 0);
  ASSERT_NE(source, nullptr);
  // The source had 2 frames a superframe and a height of 6. Left at that, the description would
  // contradict the single frames now stored.
  EXPECT_EQ(source->framesPerSuperframe, 0);
  EXPECT_EQ(source->superframeHeight, kHeight);
}

TEST(AtsCopyParts, AMergeReadsLikeBothSources)
{
  const Bytes fixed = WriterRecording(1);
  for (const SSource& second : Sources()) {
    SCOPED_TRACE(second.name);
    CMemoryFileSystem fs;
    fs.Put(L"/a.ats", fixed);
    fs.Put(L"/b.ats", second.make());
    CATSImagerFile a;
    CATSImagerFile b;
    ASSERT_TRUE(a.Open(&fs, L"/a.ats", 0));
    ASSERT_TRUE(b.Open(&fs, L"/b.ats", 0));
    // Pairs the recording declines are passed over. The checks below expect two streams, one from
    // each side, so a second source with two streams has to be declined here.
    if (!a.CanMergeWith(&b))
      continue;
    SSaveAsOptions options;
    ASSERT_TRUE(a.MergeTo(&fs, L"/m", &b, options));
    CATSImagerFile merged;
    ASSERT_TRUE(merged.Open(&fs, L"/m.ats", 0));
    // The first source has the fixed form, so the form of the result depends on the second: one in
    // the block form makes the whole merge block form.
    EXPECT_EQ(merged.IsVariable(), second.variable);
    ASSERT_EQ(merged.GetStreamCount(), 2);
    ExpectStreamReadsLike(merged, 0, a, 0);
    ExpectStreamReadsLike(merged, 1, b, 0);
    // The expected order is all chunks of the first recording, then all of the second with its
    // stream moved up by one. Objects of stream 0xFFFF appear once from each source.
    std::vector<SStoredChunk> expected = StoredChunks(fixed);
    for (SStoredChunk& chunk : StoredChunks(fs.BytesOf(L"/b.ats"), 1))
      expected.push_back(std::move(chunk));
    EXPECT_EQ(StoredChunks(fs.BytesOf(L"/m.ats")), expected);
  }
}

TEST(AtsCopyParts, AMergeRefusesAChunkItCannotPlace)
{
  // A chunk of stream 1 in the first recording would land on the second's
  // stream: the merge fails and says which chunk.
  Bytes bytes = WriterRecording(1);
  for (const SAtsChunkRecord& chunk : ChunksOf(bytes)) {
    // Overwrites the stream number in the workspace chunk's header, 0xFFFF until now. Only two
    // bytes change and none move, so the offsets already collected stay valid.
    if (chunk.typeId == reduce::CWorkspaceReduceObject::ClassTypeId)
      PutAt<uint16_t>(bytes, static_cast<std::size_t>(chunk.headerOffset) + 63, 1);
  }
  CMemoryFileSystem fs;
  fs.Put(L"/a.ats", bytes);
  fs.Put(L"/b.ats", BuiltFixed());
  CATSImagerFile a;
  CATSImagerFile b;
  ASSERT_TRUE(a.Open(&fs, L"/a.ats", 0));
  ASSERT_TRUE(b.Open(&fs, L"/b.ats", 0));
  // The log is shared by the whole process, so it is emptied first; otherwise a message from an
  // earlier test could satisfy the search.
  CLog::GetInstance().Clear();
  SSaveAsOptions options;
  EXPECT_FALSE(a.MergeTo(&fs, L"/m", &b, options));
  EXPECT_NE(CLog::GetInstance().GetMemoryText().find("belongs to stream 1"), std::string::npos)
      << CLog::GetInstance().GetMemoryText();
  // No half-written file is left.
  EXPECT_FALSE(fs.IsFile(L"/m.ats"));
  // The copy of that recording keeps the chunk with its stream.
  ASSERT_TRUE(a.SaveAs(&fs, L"/c", options));
  EXPECT_EQ(StoredChunks(fs.BytesOf(L"/c.ats")), StoredChunks(bytes));
}

struct SProgress
{
  std::vector<uint32_t> done;
  uint32_t total = 0;
  // The default is a count no copy here reaches, so the callback never asks for a stop unless a
  // test sets this.
  uint32_t stopAt = UINT32_MAX;
};

// Returning true asks the copy to stop. The count is stored before the answer is given, so the
// stopping call is in the list too.
bool Record(void* data, uint32_t done, uint32_t total)
{
  auto* progress = static_cast<SProgress*>(data);
  progress->done.push_back(done);
  progress->total = total;
  return done == progress->stopAt;
}

TEST(AtsCopyParts, ProgressCountsTheFramesVisitedBefore)
{
  CMemoryFileSystem fs;
  fs.Put(L"/two.ats", WriterRecording(2));
  CATSImagerFile recording;
  ASSERT_TRUE(recording.Open(&fs, L"/two.ats", 0));
  SProgress progress;
  SSaveAsOptions options;
  options.progress = &Record;
  options.userData = &progress;
  // Frames visited but not taken count too.
  options.preset = 1;
  ASSERT_TRUE(recording.SaveAs(&fs, L"/copy", options));
  // Two streams of six frames give twelve calls, numbered 0 to 11 across both streams, although
  // preset 1 selects only half of the frames.
  std::vector<uint32_t> expected(2 * kFrames);
  for (uint32_t k = 0; k < expected.size(); ++k)
    expected[k] = k;
  EXPECT_EQ(progress.done, expected);
  EXPECT_EQ(progress.total, 2 * kFrames);

  // A merge reports the frames copied so far, this one included.
  fs.Put(L"/one.ats", WriterRecording(1));
  CATSImagerFile one;
  ASSERT_TRUE(one.Open(&fs, L"/one.ats", 0));
  SProgress merged;
  SSaveAsOptions mergeOptions;
  mergeOptions.progress = &Record;
  mergeOptions.userData = &merged;
  // The recording is merged with itself, which yields two streams of six frames and the counts 1
  // to 12.
  ASSERT_TRUE(one.MergeTo(&fs, L"/m", &one, mergeOptions));
  for (uint32_t k = 0; k < expected.size(); ++k)
    expected[k] = k + 1;
  EXPECT_EQ(merged.done, expected);
}

TEST(AtsCopyParts, AStopKeepsTheFramesVisitedAndGoesOnWithTheNextStream)
{
  CMemoryFileSystem fs;
  fs.Put(L"/two.ats", WriterRecording(2));
  CATSImagerFile recording;
  ASSERT_TRUE(recording.Open(&fs, L"/two.ats", 0));
  SProgress progress;
  // The numbering goes on from stream to stream, so the value 3 comes up only once and cuts stream
  // 0 alone. If it began again at 0, stream 1 would be cut as well.
  progress.stopAt = 3;
  SSaveAsOptions options;
  options.progress = &Record;
  options.userData = &progress;
  ASSERT_TRUE(recording.SaveAs(&fs, L"/cut", options));
  EXPECT_TRUE(options.done);
  CATSImagerFile copy;
  ASSERT_TRUE(copy.Open(&fs, L"/cut.ats", 0));
  // The callback answered true after frame 3 was written.
  ASSERT_EQ(copy.GetStream(0)->GetFrameCount(), 4u);
  ASSERT_EQ(copy.GetStream(1)->GetFrameCount(), kFrames);
  for (uint32_t k = 0; k < 4; ++k)
    EXPECT_EQ(ReadBack(copy, 0, k), ReadBack(recording, 0, k)) << k;
  for (uint32_t k = 0; k < kFrames; ++k)
    EXPECT_EQ(ReadBack(copy, 1, k), ReadBack(recording, 1, k)) << k;
  // The frame counts of the source descriptions are those of the copy.
  const auto source = reduce::FindSourceInfo(copy.GetObjects(), 0);
  ASSERT_NE(source, nullptr);
  // The source description has to follow the shortened stream: four frames in all, not the six of
  // the source.
  EXPECT_EQ(source->presets[0].frameCount + source->presets[1].frameCount, 4u);
}

TEST(AtsCopyParts, AFailedOrCancelledCopyNeverReplacesAGoodFile)
{
  // A directory on disk, because the test also checks which files remain beside the target.
  CScratchDirectory folder;
  CFileSystem& disk = *CFileSystem::GetInstance();
  Bytes damaged = BuiltVariable();
  // Frame 4's record claims nine blocks (more than a frame carries): it
  // cannot be read, while the file still opens.
  {
    CMemoryFileSystem fs;
    fs.Put(L"/v.ats", damaged);
    CATSImagerFile probe;
    ASSERT_TRUE(probe.Open(&fs, L"/v.ats", 0));
    const auto chunks = ChunksOf(damaged);
    const SAtsChunkRecord* data = FindChunk(chunks, kAtsVarPixelsChunkId);
    ASSERT_NE(data, nullptr);
    std::lock_guard<std::mutex> lock(probe.GetLock());
    SAtsIndexEntry entry;
    // The frame index gives the record's offset within the chunk's payload, so the payload's own
    // offset is added to reach it in the file. The block count lies 22 bytes into the record.
    ASSERT_TRUE(static_cast<CATSImagerFileStream*>(probe.GetStream(0))->GetFrameIndex().Get(4, entry));
    PutAt<uint16_t>(damaged, static_cast<std::size_t>(data->payloadOffset + entry.frameOffset) + 22, 9);
  }
  ASSERT_TRUE(WriteBytesToFile(disk, folder / L"src.ats", damaged));
  const Bytes good = WriterRecording(1);
  ASSERT_TRUE(WriteBytesToFile(disk, folder / L"old.ats", good));
  CATSImagerFile recording;
  ASSERT_TRUE(recording.Open(&disk, folder / L"src.ats", 0));

  CLog::GetInstance().Clear();
  SSaveAsOptions failing;
  // The target exists already and the copy fails at frame 4, after frames 0 to 3 were read. The
  // old file must still hold its bytes.
  EXPECT_FALSE(recording.SaveAs(&disk, folder / L"old", failing));
  EXPECT_NE(CLog::GetInstance().GetMemoryText().find("Frame 4 of stream 0 cannot be read"), std::string::npos)
      << CLog::GetInstance().GetMemoryText();
  EXPECT_EQ(ReadFileBytes(disk, folder / L"old.ats"), good);
  EXPECT_FALSE(recording.SaveAs(&disk, folder / L"new", failing));
  EXPECT_FALSE(disk.IsFile(folder / L"new.ats"));

  SSaveAsOptions cancelling;
  // The options serve as their own user data, because the callback is a plain function pointer and
  // its lambda can capture nothing.
  cancelling.userData = &cancelling;
  cancelling.progress = [](void* data, uint32_t done, uint32_t) {
    // Cancelling at count 1 ends the copy after frames 0 and 1, well before the damaged frame 4,
    // so the result shows the cancellation and not the read error. The callback returns false:
    // setting `cancel` is separate from asking for a stop.
    if (done == 1)
      static_cast<SSaveAsOptions*>(data)->cancel = true;
    return false;
  };
  EXPECT_FALSE(recording.SaveAs(&disk, folder / L"old", cancelling));
  EXPECT_TRUE(cancelling.cancelled);
  EXPECT_EQ(ReadFileBytes(disk, folder / L"old.ats"), good);
  // Where nothing is replaced the cancelled copy stays, readable.
  cancelling.cancel = false;
  EXPECT_FALSE(recording.SaveAs(&disk, folder / L"new", cancelling));
  CATSImagerFile cut;
  ASSERT_TRUE(cut.Open(&disk, folder / L"new.ats", 0));
  EXPECT_EQ(cut.GetStream(0)->GetFrameCount(), 2u);
  // Only the two files are in the folder: no temporary file is left.
  EXPECT_EQ(disk.Enumerate(folder.Path(), L"").entries.size(), 3u);
}

// With QOR_WRITE_ATS_SEEDS set to the corpus folder (fuzz/corpus) the
// hand-made recordings become seeds of the fuzz targets "ats" and
// "atschunks" (which copy and merge what opens).
TEST(AtsCopyParts, BuiltRecordingsAreFuzzSeeds)
{
  const std::vector<std::pair<std::string, Bytes>> seeds = {
      {"seed-copy-fixed-parts", BuiltFixed()},
      {"seed-copy-fixed-subframes", BuiltFixed(2)},
      {"seed-copy-block-parts", BuiltVariable()},
  };
  // Without the variable the test still checks that each recording opens with six frames; only the
  // writing is left out.
  const char* folder = std::getenv("QOR_WRITE_ATS_SEEDS");
  for (const auto& [name, bytes] : seeds) {
    CMemoryFileSystem fs;
    fs.Put(L"/f.ats", bytes);
    CATSImagerFile reader;
    ASSERT_TRUE(reader.Open(&fs, L"/f.ats", 0)) << name;
    EXPECT_EQ(reader.GetStream(0)->GetFrameCount(), kFrames) << name;
    if (folder == nullptr)
      continue;
    // The same bytes go under the same name into the folder of each target.
    for (const char* target : {"ats", "atschunks"}) {
      const std::wstring path = ToWide(folder) + L"/" + ToWide(target) + L"/" + ToWide(name);
      ASSERT_TRUE(WriteBytesToFile(*CFileSystem::GetInstance(), path, bytes)) << name;
    }
  }
}

TEST(AtsCopyParts, WriterKeepsObjectsOfEveryStream)
{
  CMemoryFileSystem fs;
  fs.Put(L"/w.ats", WriterRecording(1));
  CATSImagerFile recording;
  ASSERT_TRUE(recording.Open(&fs, L"/w.ats", 0));
  // The objects of stream 0xFFFF must not be counted as a stream of their own.
  EXPECT_EQ(recording.GetStreamCount(), 1);
  auto workspace = recording.GetObjects().GetTyped<reduce::CWorkspaceReduceObject>(0xFFFF, reduce::AnyPreset, false);
  ASSERT_NE(workspace, nullptr);
  EXPECT_EQ(workspace->text, "every stream");
}

TEST(AtsCopyParts, ZeroByteFramesDoNotOpen)
{
  Bytes bytes = BuiltFixed();
  CMemoryFileSystem fs;
  fs.Put(L"/z.ats", bytes);
  CATSImagerFile good;
  // Opening the unchanged file first shows that the later refusal comes from the replaced
  // description alone.
  ASSERT_TRUE(good.Open(&fs, L"/z.ats", 0));
  good.Close();
  reduce::CReduceObjectSet set;
  auto source = AddSource(set, 0, kWidth, 0, EElementType::UInt16, {0, 1});
  // Both heights are set to zero, so neither the single frame nor the superframe has rows.
  source->frameHeight = source->superframeHeight = 0;
  Bytes objects;
  CVectorFile out(objects);
  ASSERT_TRUE(AtsWriteReduceObjects(out, set, reduce::ReduceWriteForceOverride));
  // The source description of the file says its frames hold no bytes.
  for (const SAtsChunkRecord& chunk : ChunksOf(bytes)) {
    if (chunk.typeId != reduce::CSourceInfoReduceObject::ClassTypeId)
      continue;
    const std::vector<SAtsChunkRecord> written = ChunksOf(objects);
    const SAtsChunkRecord* replacement = FindChunk(written, reduce::CSourceInfoReduceObject::ClassTypeId);
    ASSERT_NE(replacement, nullptr);
    // The replacement is copied over the old chunk in place, so its payload must be equally long;
    // otherwise it would overwrite the next chunk or leave a gap.
    ASSERT_EQ(replacement->payloadSize, chunk.payloadSize);
    // Header and payload are taken together, so the header fields stay those that were written
    // with this payload.
    std::copy(objects.begin() + replacement->headerOffset,
              objects.begin() + replacement->payloadOffset + static_cast<int64_t>(replacement->payloadSize),
              bytes.begin() + chunk.headerOffset);
  }
  fs.Put(L"/z.ats", bytes);
  CATSImagerFile zero;
  EXPECT_FALSE(zero.Open(&fs, L"/z.ats", 0));
}

} // namespace
