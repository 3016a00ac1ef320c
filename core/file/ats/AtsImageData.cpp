/*
 * Converts the image-data structures of a recording between memory and bytes, at the file's
 * current position. Structures of fixed size are assembled in a TByteRecord at fixed byte offsets
 * and moved in one piece, while blocks of varying size go value by value behind a common prefix.
 * The block readers first check the stored sizes against each other and the bytes that remain,
 * then read, then skip what a longer header holds beyond the known fields. Sizes in a written
 * block are computed from the data, so they match the bytes that follow. Functions share nothing
 * but the file position, which may lie inside a structure after a failure.
 */
#include "core/file/ats/AtsImageData.h"

#include "core/file/ats/AtsChunks.h"
#include "core/io/ByteRecord.h"
#include "core/io/IFile.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"

#include <algorithm>
#include <cstring>

namespace qor::file {

namespace {

// Bytes from the start of a block up to its variable part, including the 22-byte prefix: 22 + 4 +
// 4 + 2 = 32 for the stream table, and 22 + 4 + 16 + 2 + 2 + 2 + 2 = 50 for the stream
// description. An entry has no prefix: 4 + 4 + 16 + 4 = 28.
constexpr uint32_t kStreamTableHeaderSize = 32;
constexpr uint32_t kStreamDescriptionHeaderSize = 50;
constexpr uint32_t kEntryHeaderSize = 28;

// Skips count bytes; false when fewer remain.
bool SkipBytes(IFile& file, uint64_t count)
{
  if (count == 0)
    return true;
  // A negative remainder counts as 0 before the cast, as it would otherwise turn into a huge
  // unsigned number and let the skip pass. After this check, count also fits the signed cast
  // below.
  if (static_cast<uint64_t>(std::max<int64_t>(file.GetRemaining(), 0)) < count)
    return false;
  const int64_t target = file.Tell() + static_cast<int64_t>(count);
  return file.Seek(target, IFile::SeekBegin) == target;
}

uint64_t Remaining(const IFile& file)
{
  return static_cast<uint64_t>(std::max<int64_t>(file.GetRemaining(), 0));
}

bool ReadPrefix(IFile& file, SAtsBlockPrefix& prefix)
{
  return file.ReadValue(prefix.blockId) && file.ReadValue(prefix.blockSize) && file.ReadValue(prefix.stream);
}

bool WritePrefix(IFile& file, const SGuid& id, uint32_t size, uint16_t stream)
{
  return file.WriteValue(id) && file.WriteValue(size) && file.WriteValue(stream);
}

} // namespace

// ---- Fixed form ----

bool AtsMakePixelDescription(SAtsPixelDescription& description, const reduce::CSourceInfoReduceObject& source,
                             bool singleFrames)
{
  // The description is filled completely even when false is returned;
  // AtsWritePixelsChunkFromSourceInfo relies on that and replaces the sizes afterwards.
  description = SAtsPixelDescription{};
  description.pixelFormat = source.pixelFormat;
  const int32_t bpp = GetPixelFormatBytesPerPixel(source.pixelFormat);
  description.bytesPerPixel = bpp > 0 ? static_cast<uint16_t>(bpp) : 0xFFFF;
  description.imageWidth = source.width;
  description.imageHeight = source.height;
  description.frameWidth = source.frameWidth;
  description.frameHeight = source.frameHeight;
  description.recordWidth = singleFrames ? source.frameWidth : source.superframeWidth;
  description.recordHeight = singleFrames ? source.frameHeight : source.superframeHeight;
  description.subframeCount = singleFrames ? 0 : source.framesPerSuperframe;
  // Multiplied in 64 bits, where three 16-bit factors cannot overflow. With 2 bytes per pixel, a
  // 640 x 512 record gives 655360. A product beyond 32 bits is stored as UINT32_MAX and reported
  // by the false result.
  const uint64_t image =
      uint64_t(description.bytesPerPixel) * description.recordWidth * static_cast<uint64_t>(description.recordHeight);
  description.imageBytes = static_cast<uint32_t>(std::min<uint64_t>(image, UINT32_MAX));
  description.recordBytes = description.imageBytes;
  return image <= UINT32_MAX;
}

// Only the slot is filled in: headerBytes, definitionBytes, recordBytes and dataOffset stay as
// they are, and the caller has to raise them to match. A part of 128 bytes without a definition,
// for example, needs 128 more in both headerBytes and recordBytes.
int32_t AtsAddHeaderSlot(SAtsPixelDescription& description, const SAtsHeaderSlot& slot)
{
  // A null part id is refused here too: it matches a slot without an id, and when there is no such
  // slot, none is free either.
  if (AtsFindHeaderSlot(description, slot.partId) >= 0)
    return -1;
  for (std::size_t i = 0; i < description.slots.size(); ++i) {
    if (description.slots[i].IsFree()) {
      description.slots[i] = slot;
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

int32_t AtsFindHeaderSlot(const SAtsPixelDescription& description, const SGuid& partId)
{
  for (std::size_t i = 0; i < description.slots.size(); ++i) {
    if (description.slots[i].partId == partId)
      return static_cast<int32_t>(i);
  }
  return -1;
}

// The values are taken over unchecked, so AtsIsPixelDescriptionConsistent should pass before any
// of the sizes or offsets is relied on.
bool AtsReadPixelDescription(IFile& file, uint32_t chunkVersion, SAtsPixelDescription& description)
{
  description = SAtsPixelDescription{};
  if (chunkVersion < kAtsPixelsVersion) {
    TByteRecord<kAtsOldPixelDescriptionSize> old;
    if (!file.ReadBytes(old.bytes.data(), kAtsOldPixelDescriptionSize))
      return false;
    // The short form stores no sizes of its own, so they are set to what its layout implies: 44
    // bytes of description, no definitions, data at byte 44. The consistency check then holds for
    // both forms without knowing which one was read.
    description.descriptionSize = kAtsOldPixelDescriptionSize;
    description.descriptionVersion = 0x10000;
    description.dataOffset = kAtsOldPixelDescriptionSize;
    description.pixelFormat = old.Get<SGuid>(0);
    description.bytesPerPixel = old.Get<uint16_t>(16);
    description.imageWidth = old.Get<uint16_t>(26);
    description.imageHeight = old.Get<uint16_t>(28);
    description.frameWidth = old.Get<uint16_t>(30);
    description.frameHeight = old.Get<uint16_t>(32);
    description.recordWidth = old.Get<uint16_t>(34);
    description.recordHeight = old.Get<uint16_t>(36);
    description.subframeCount = old.Get<uint16_t>(38);
    description.imageBytes = old.Get<uint32_t>(40);
    // Without header parts, a record is just its image.
    description.recordBytes = description.imageBytes;
    return true;
  }
  // 512 bytes are consumed whatever descriptionSize says. The first record is found through
  // dataOffset, not through the position after this read.
  TByteRecord<kAtsPixelDescriptionSize> record;
  if (!file.ReadBytes(record.bytes.data(), kAtsPixelDescriptionSize))
    return false;
  description.descriptionSize = record.Get<uint32_t>(0);
  description.descriptionVersion = record.Get<uint32_t>(4);
  description.dataOffset = record.Get<uint32_t>(8);
  description.pixelFormat = record.Get<SGuid>(12);
  description.bytesPerPixel = record.Get<uint16_t>(28);
  description.imageWidth = record.Get<uint16_t>(30);
  description.imageHeight = record.Get<uint16_t>(32);
  description.frameWidth = record.Get<uint16_t>(34);
  description.frameHeight = record.Get<uint16_t>(36);
  description.recordWidth = record.Get<uint16_t>(38);
  description.recordHeight = record.Get<uint16_t>(40);
  description.subframeCount = record.Get<uint16_t>(42);
  description.imageBytes = record.Get<uint32_t>(44);
  description.recordBytes = record.Get<uint32_t>(48);
  description.headerBytes = record.Get<uint32_t>(52);
  description.definitionBytes = record.Get<uint32_t>(56);
  for (std::size_t i = 0; i < description.slots.size(); ++i) {
    // Slots are 32 bytes apart from byte 128 on, of which the first 24 are used: slot 1 starts at
    // 160, with its part size at 176 and its definition size at 180.
    const std::size_t at = 128 + 32 * i;
    description.slots[i].partId = record.Get<SGuid>(at);
    description.slots[i].partBytes = record.Get<uint32_t>(at + 16);
    description.slots[i].definitionBytes = record.Get<uint32_t>(at + 20);
  }
  return true;
}

// The byte offsets mirror those of AtsReadPixelDescription; a field moved in one has to move in
// the other. Always writes the 512-byte form, so the chunk around it must carry version
// kAtsPixelsVersion or above to be read back.
bool AtsWritePixelDescription(IFile& file, const SAtsPixelDescription& description)
{
  TByteRecord<kAtsPixelDescriptionSize> record;
  record.Put(0, description.descriptionSize);
  record.Put(4, description.descriptionVersion);
  record.Put(8, description.dataOffset);
  record.Put(12, description.pixelFormat);
  record.Put(28, description.bytesPerPixel);
  record.Put(30, description.imageWidth);
  record.Put(32, description.imageHeight);
  record.Put(34, description.frameWidth);
  record.Put(36, description.frameHeight);
  record.Put(38, description.recordWidth);
  record.Put(40, description.recordHeight);
  record.Put(42, description.subframeCount);
  record.Put(44, description.imageBytes);
  record.Put(48, description.recordBytes);
  record.Put(52, description.headerBytes);
  record.Put(56, description.definitionBytes);
  for (std::size_t i = 0; i < description.slots.size(); ++i) {
    const std::size_t at = 128 + 32 * i;
    record.Put(at, description.slots[i].partId);
    record.Put(at + 16, description.slots[i].partBytes);
    record.Put(at + 20, description.slots[i].definitionBytes);
  }
  return file.WriteBytes(record.bytes.data(), kAtsPixelDescriptionSize);
}

// Sums are kept in 64 bits so that large slot sizes cannot wrap around to a matching total. A
// record may be larger than its parts and image: with a 655360-byte image and one 128-byte part,
// any recordBytes from 655488 on is accepted.
bool AtsIsPixelDescriptionConsistent(const SAtsPixelDescription& description, uint64_t payloadSize)
{
  uint64_t parts = 0;
  uint64_t definitions = 0;
  for (const SAtsHeaderSlot& slot : description.slots) {
    // A slot without a part id is unused: it holds no bytes in a record and
    // no definition (readers name the parts by the slots that have an id).
    if (slot.partId == SGuid{} && (slot.partBytes != 0 || slot.definitionBytes != 0))
      return false;
    parts += slot.partBytes;
    definitions += slot.definitionBytes;
  }
  const uint64_t image =
      uint64_t(description.bytesPerPixel) * description.recordWidth * static_cast<uint64_t>(description.recordHeight);
  return description.recordBytes != 0 && image == description.imageBytes && parts == description.headerBytes &&
         definitions == description.definitionBytes &&
         uint64_t(description.imageBytes) + description.headerBytes <= description.recordBytes &&
         uint64_t(description.descriptionSize) + description.definitionBytes == description.dataOffset &&
         description.dataOffset <= payloadSize;
}

bool AtsWritePixelsHeader(IFile& file, uint16_t stream, uint64_t payloadSize)
{
  return AtsWriteChunkHeader(
      file, AtsMakeDataChunkRecord("Pixels", kAtsPixelsChunkId, kAtsPixelsVersion, stream, payloadSize));
}

// The payload size is left open, so the chunk can be started before the number of records is
// known.
bool AtsWritePixelsChunk(IFile& file, const SAtsPixelDescription& description)
{
  return AtsWritePixelsHeader(file, 0, kAtsOpenEnded) && AtsWritePixelDescription(file, description);
}

// Takes frameBytes as given for both the image and the record. It has to equal bytes per pixel x
// record width x record height for the description to pass AtsIsPixelDescriptionConsistent.
bool AtsWritePixelsChunkFromSourceInfo(IFile& file, const std::shared_ptr<reduce::CSourceInfoReduceObject>& source,
                                       const SGuid& pixelFormat, uint32_t frameBytes, bool singleFrames)
{
  if (source == nullptr)
    return false;
  SAtsPixelDescription description;
  // The result is not needed: it tells whether the image size in the source's own format fits 32
  // bits, and both the format and the sizes are replaced below.
  AtsMakePixelDescription(description, *source, singleFrames);
  description.pixelFormat = pixelFormat;
  const int32_t bpp = GetPixelFormatBytesPerPixel(pixelFormat);
  description.bytesPerPixel = bpp > 0 ? static_cast<uint16_t>(bpp) : 0xFFFF;
  description.imageBytes = frameBytes;
  description.recordBytes = frameBytes;
  return AtsWritePixelsChunk(file, description);
}

bool AtsWritePixelsChunkFromSourceInfo(IFile& file, const std::shared_ptr<reduce::CSourceInfoReduceObject>& source,
                                       const SGuid& pixelFormat, bool singleFrames)
{
  if (source == nullptr)
    return false;
  // Clamped because a negative size would become a huge factor in the unsigned product; a format
  // without a size gives 0 image bytes.
  const int32_t bpp = std::max(GetPixelFormatBytesPerPixel(pixelFormat), 0);
  const uint64_t width = singleFrames ? source->frameWidth : source->superframeWidth;
  const uint64_t height = singleFrames ? source->frameHeight : source->superframeHeight;
  const uint64_t bytes = uint64_t(bpp) * width * height;
  // The range check comes first, so the narrowing cast cannot cut off bits and nothing is written
  // for an image that is too large.
  return bytes <= UINT32_MAX &&
         AtsWritePixelsChunkFromSourceInfo(file, source, pixelFormat, static_cast<uint32_t>(bytes), singleFrames);
}

// The order matters: the "Pixels" chunk is open ended and takes up the rest of the file, so the
// reduce objects have to be written before it.
bool AtsWriteFileWithPixels(IFile& file, const reduce::CReduceObjectSet& objects,
                            const SAtsPixelDescription& description)
{
  return AtsWriteReduceObjects(file, objects, reduce::ReduceWriteForceOverride) &&
         AtsWritePixelsChunk(file, description);
}

// Both refusals, no source information and an image beyond 32 bits, happen before the first byte
// is written.
bool AtsWriteFileWithPixels(IFile& file, reduce::CReduceObjectSet& objects, bool singleFrames)
{
  const std::shared_ptr<reduce::CSourceInfoReduceObject> source = reduce::GetSourceInfo(objects, false);
  if (source == nullptr)
    return false;
  SAtsPixelDescription description;
  return AtsMakePixelDescription(description, *source, singleFrames) &&
         AtsWriteFileWithPixels(file, objects, description);
}

// ---- Block form ----

bool AtsReadBlockPrefix(IFile& file, SAtsBlockPrefix& prefix)
{
  return ReadPrefix(file, prefix);
}

// Three streams give 8 * 3 + 32 = 56 bytes; even 65535 streams stay far below the 32-bit limit.
uint32_t AtsStreamTableSize(uint16_t streams)
{
  return 8u * streams + kStreamTableHeaderSize;
}

bool AtsWriteStreamTable(IFile& file, const SAtsStreamTable& table)
{
  // The count field has 16 bits, so at most 65535 offsets are written. The block size comes from
  // this capped count, and the header size and version from constants; the table's own blockSize,
  // headerSize and blockVersion are not used.
  const auto count = static_cast<uint16_t>(std::min<std::size_t>(table.offsets.size(), 0xFFFF));
  if (!WritePrefix(file, kAtsStreamTableId, AtsStreamTableSize(count), 0xFFFF) ||
      !file.WriteValue(kStreamTableHeaderSize) || !file.WriteValue(uint32_t{0x10000}) || !file.WriteValue(count))
    return false;
  for (uint16_t i = 0; i < count; ++i) {
    if (!file.WriteValue(table.offsets[i]))
      return false;
  }
  return true;
}

bool AtsReadStreamTable(IFile& file, SAtsStreamTable& table)
{
  SAtsBlockPrefix prefix;
  return ReadPrefix(file, prefix) && AtsReadStreamTable(file, prefix, table);
}

// For a caller that has read the prefix to find out which kind of block comes next. On success the
// file stands right after the block.
bool AtsReadStreamTable(IFile& file, const SAtsBlockPrefix& prefix, SAtsStreamTable& table)
{
  table.blockId = prefix.blockId;
  table.blockSize = prefix.blockSize;
  table.stream = prefix.stream;
  uint16_t count = 0;
  if (prefix.blockId != kAtsStreamTableId || !file.ReadValue(table.headerSize) || !file.ReadValue(table.blockVersion) ||
      !file.ReadValue(count))
    return false;
  // A stored header size below 32 counts as 32, because those bytes have been read by now.
  const uint64_t header = std::max(table.headerSize, kStreamTableHeaderSize);
  const uint64_t needed = header + 8ull * count;
  // The file already stands 32 bytes into the block, so these are added back before comparing with
  // the whole block size. Two offsets need 32 + 16 = 48 bytes, of which 16 must still remain in
  // the file.
  if (table.blockSize < needed || Remaining(file) + kStreamTableHeaderSize < table.blockSize)
    return false;
  if (!SkipBytes(file, header - kStreamTableHeaderSize))
    return false;
  // Offsets not reached because a read fails keep -1, the mark for a description that is not
  // written.
  table.offsets.assign(count, -1);
  for (int64_t& offset : table.offsets) {
    if (!file.ReadValue(offset))
      return false;
  }
  // Cannot wrap, since blockSize was found to be at least `needed`.
  return SkipBytes(file, table.blockSize - needed);
}

// The caller's `available` is the only bound on the allocation here, so it should not exceed the
// bytes left in the file; AtsReadStreamDescription makes sure of that through its block size
// check.
bool AtsReadHeaderEntry(IFile& file, SAtsHeaderEntry& entry, uint64_t available)
{
  if (available < kEntryHeaderSize || !file.ReadValue(entry.entrySize) || !file.ReadValue(entry.headerSize) ||
      !file.ReadValue(entry.partId) || !file.ReadValue(entry.dataSize))
    return false;
  const uint64_t header = std::max(entry.headerSize, kEntryHeaderSize);
  // The entry must fit the space given and hold both its header and its data; the sum is 64 bits
  // wide so that a huge dataSize cannot wrap. With 100 bytes of data, entrySize has to be at least
  // 128. This also keeps the subtraction in the last skip from wrapping.
  if (entry.entrySize > available || uint64_t(entry.entrySize) < header + entry.dataSize)
    return false;
  if (!SkipBytes(file, header - kEntryHeaderSize))
    return false;
  entry.data.assign(entry.dataSize, 0);
  if (!file.ReadBytes(entry.data.data(), entry.dataSize))
    return false;
  return SkipBytes(file, entry.entrySize - header - entry.dataSize);
}

// The sizes come from the data vector; entrySize, headerSize and dataSize of the entry are
// ignored.
bool AtsWriteHeaderEntry(IFile& file, const SAtsHeaderEntry& entry)
{
  const auto dataSize = static_cast<uint32_t>(entry.data.size());
  return file.WriteValue(dataSize + kEntryHeaderSize) && file.WriteValue(kEntryHeaderSize) &&
         file.WriteValue(entry.partId) && file.WriteValue(dataSize) && file.WriteBytes(entry.data.data(), dataSize);
}

// Counts entry.data rather than entry.dataSize, just as AtsWriteHeaderEntry does, so the block
// size agrees with the bytes written. One entry with 4 bytes of data gives 50 + 28 + 4 = 82.
uint32_t SAtsStreamDescription::GetSize() const
{
  uint64_t size = kStreamDescriptionHeaderSize;
  for (const SAtsHeaderEntry& entry : entries)
    size += kEntryHeaderSize + entry.data.size();
  return static_cast<uint32_t>(std::min<uint64_t>(size, UINT32_MAX));
}

bool AtsWriteStreamDescription(IFile& file, const SAtsStreamDescription& description)
{
  // Protects only the 16-bit count field. To be readable by AtsReadStreamDescription, a
  // description must have no more than kAtsMaxHeaderParts entries.
  if (description.entries.size() > 0xFFFF)
    return false;
  if (!WritePrefix(file, kAtsStreamDescriptionId, description.GetSize(), description.stream) ||
      !file.WriteValue(kStreamDescriptionHeaderSize) || !file.WriteValue(description.pixelFormat) ||
      !file.WriteValue(description.imageWidth) || !file.WriteValue(description.imageHeight) ||
      !file.WriteValue(description.subframeCount) ||
      !file.WriteValue(static_cast<uint16_t>(description.entries.size())))
    return false;
  for (const SAtsHeaderEntry& entry : description.entries) {
    if (!AtsWriteHeaderEntry(file, entry))
      return false;
  }
  return true;
}

bool AtsReadStreamDescription(IFile& file, SAtsStreamDescription& description)
{
  SAtsBlockPrefix prefix;
  return ReadPrefix(file, prefix) && AtsReadStreamDescription(file, prefix, description);
}

bool AtsReadStreamDescription(IFile& file, const SAtsBlockPrefix& prefix, SAtsStreamDescription& description)
{
  description.blockId = prefix.blockId;
  description.blockSize = prefix.blockSize;
  description.stream = prefix.stream;
  description.entries.clear();
  uint16_t count = 0;
  if (prefix.blockId != kAtsStreamDescriptionId || !file.ReadValue(description.headerSize) ||
      !file.ReadValue(description.pixelFormat) || !file.ReadValue(description.imageWidth) ||
      !file.ReadValue(description.imageHeight) || !file.ReadValue(description.subframeCount) || !file.ReadValue(count))
    return false;
  const uint64_t header = std::max(description.headerSize, kStreamDescriptionHeaderSize);
  // By now 50 bytes of the block have been consumed, hence the addition before the comparison.
  // Both the entry count and the block size are checked before the entries are allocated.
  if (count > kAtsMaxHeaderParts || description.blockSize < header ||
      Remaining(file) + kStreamDescriptionHeaderSize < description.blockSize)
    return false;
  if (!SkipBytes(file, header - kStreamDescriptionHeaderSize))
    return false;
  uint64_t left = description.blockSize - header;
  description.entries.resize(count);
  for (SAtsHeaderEntry& entry : description.entries) {
    if (!AtsReadHeaderEntry(file, entry, left))
      return false;
    // Cannot go below zero: AtsReadHeaderEntry refuses an entry larger than what is left. Each
    // entry is thereby confined to the block, whatever sizes it claims.
    left -= entry.entrySize;
  }
  // Bytes of the block behind the last entry are not skipped, unlike in AtsReadStreamTable, so the
  // file position need not be the start of the next block.
  return true;
}

// Leaves the stream number to the caller. Entries follow the slot order with unused slots left
// out; the parts' byte counts per record are dropped, as each frame block states its own.
void AtsDescriptionFromPixelDescription(SAtsStreamDescription& description, const SAtsPixelDescription& pixels)
{
  description.pixelFormat = pixels.pixelFormat;
  description.imageWidth = pixels.imageWidth;
  description.imageHeight = pixels.imageHeight;
  description.subframeCount = pixels.subframeCount;
  description.entries.clear();
  for (const SAtsHeaderSlot& slot : pixels.slots) {
    if (slot.partId == SGuid{})
      continue;
    SAtsHeaderEntry entry;
    entry.partId = slot.partId;
    // Only the size of the definition is known here. Its bytes have to be put into entry.data
    // before the description is written, because the writer goes by that vector and would store an
    // empty definition.
    entry.dataSize = slot.definitionBytes;
    entry.entrySize = kEntryHeaderSize + slot.definitionBytes;
    description.entries.push_back(std::move(entry));
  }
}

// Existing entries are kept, and without a source the description stays unchanged.
void AtsDescriptionFromSourceInfo(SAtsStreamDescription& description,
                                  const std::shared_ptr<reduce::CSourceInfoReduceObject>& source, bool singleFrames)
{
  if (source == nullptr)
    return;
  description.stream = source->stream;
  description.pixelFormat = source->pixelFormat;
  description.imageWidth = source->width;
  description.imageHeight = source->height;
  description.subframeCount = singleFrames ? 0 : source->framesPerSuperframe;
}

// The fixed share is 22 bytes of prefix, 2 for the part count and 4 for the image length; each
// part adds 4 for its length. An image of 655360 bytes with one 128-byte part gives 28 + 655360 +
// 132 = 655520. As a real block has at least 28 bytes, 0 is free to mean too large.
uint32_t AtsFrameBlockSize(const std::vector<ByteSpan>& parts, uint64_t imageBytes)
{
  uint64_t size = kAtsBlockHeaderSize + 2 + 4 + imageBytes;
  for (const ByteSpan& part : parts)
    size += 4 + part.size;
  return size <= UINT32_MAX ? static_cast<uint32_t>(size) : 0;
}

// The block size already includes the image, so the caller has to write exactly imageBytes bytes
// next; otherwise the following block would not start where this one says it ends.
bool AtsWriteFrameBlockStart(IFile& file, uint16_t stream, const std::vector<ByteSpan>& parts, uint32_t imageBytes)
{
  const uint32_t size = AtsFrameBlockSize(parts, imageBytes);
  if (size == 0 || parts.size() > 0xFFFF || !WritePrefix(file, kAtsFrameBlockId, size, stream) ||
      !file.WriteValue(static_cast<uint16_t>(parts.size())))
    return false;
  for (const ByteSpan& part : parts) {
    // Cannot lose bits: the whole block was found to fit 32 bits, so each part does as well.
    const auto length = static_cast<uint32_t>(part.size);
    if (!file.WriteValue(length) || !file.WriteBytes(part.data, length))
      return false;
  }
  return file.WriteValue(imageBytes);
}

// ---- Index ----

namespace {

using IndexHeaderBytes = TByteRecord<kAtsIndexHeaderSize>;

// The fields are packed without padding, which puts some at odd offsets, such as the 16-bit
// primaryOffset at 17 and the 32-bit secondaryKind at 21. The reader uses this function as well,
// to preload the values a short header leaves out.
IndexHeaderBytes FormatIndexHeader(const SAtsIndexHeader& header)
{
  IndexHeaderBytes bytes;
  bytes.Put(0, header.headerSize);
  bytes.Put(4, header.entrySize);
  bytes.Put(8, header.primaryKind);
  bytes.Put(12, header.primaryZone);
  bytes.Put(16, header.primaryHasOffset);
  bytes.Put(17, header.primaryOffset);
  bytes.Put(19, header.flag0);
  bytes.Put(20, header.flag1);
  bytes.Put(21, header.secondaryKind);
  bytes.Put(25, header.secondaryZone);
  bytes.Put(29, header.secondaryHasOffset);
  bytes.Put(30, header.secondaryOffset);
  bytes.Put(32, header.flag2);
  bytes.Put(33, header.flag3);
  bytes.Put(34, header.flag4);
  return bytes;
}

} // namespace

// A header read from a file keeps its stored headerSize, so one that was longer or shorter has to
// be set back to 35 before it can be written.
bool AtsWriteIndexHeader(IFile& file, const SAtsIndexHeader& header)
{
  if (header.headerSize != kAtsIndexHeaderSize)
    return false;
  const IndexHeaderBytes bytes = FormatIndexHeader(header);
  return file.WriteBytes(bytes.bytes.data(), kAtsIndexHeaderSize);
}

bool AtsReadIndexHeader(IFile& file, SAtsIndexHeader& header)
{
  uint32_t headerSize = 0;
  // The test for 4 comes first because the subtraction after it would wrap for smaller values.
  if (!file.ReadValue(headerSize) || headerSize < 4 || headerSize - 4 > Remaining(file))
    return false;
  // The fields a shorter header lacks keep their values.
  IndexHeaderBytes bytes = FormatIndexHeader(header);
  // A stored size of 21 reads 17 more bytes and leaves the secondary fields and flag2 to flag4 as
  // the caller passed them; a size of 40 reads 31 bytes and skips 5.
  const uint32_t known = std::min(headerSize, kAtsIndexHeaderSize);
  if (!file.ReadBytes(bytes.bytes.data() + 4, known - 4) || !SkipBytes(file, headerSize - known))
    return false;
  // The header is changed only from here on, so a failed read leaves it untouched. The stored size
  // is kept, not the 35 bytes known here.
  header.headerSize = headerSize;
  header.entrySize = bytes.Get<uint32_t>(4);
  header.primaryKind = bytes.Get<uint32_t>(8);
  header.primaryZone = bytes.Get<uint32_t>(12);
  header.primaryHasOffset = bytes.Get<uint8_t>(16);
  header.primaryOffset = bytes.Get<int16_t>(17);
  header.flag0 = bytes.Get<uint8_t>(19);
  header.flag1 = bytes.Get<uint8_t>(20);
  header.secondaryKind = bytes.Get<uint32_t>(21);
  header.secondaryZone = bytes.Get<uint32_t>(25);
  header.secondaryHasOffset = bytes.Get<uint8_t>(29);
  header.secondaryOffset = bytes.Get<int16_t>(30);
  header.flag2 = bytes.Get<uint8_t>(32);
  header.flag3 = bytes.Get<uint8_t>(33);
  header.flag4 = bytes.Get<uint8_t>(34);
  return true;
}

// One preset byte and seven 64-bit values make 1 + 7 * 8 = 57 bytes; the five copied values start
// at 17, 25, 33, 41 and 49.
void AtsFormatIndexEntry(uint8_t (&buffer)[kAtsIndexEntrySize], const SAtsIndexEntry& entry)
{
  TByteRecord<kAtsIndexEntrySize> bytes;
  bytes.Put(0, entry.preset);
  bytes.Put(1, entry.time);
  bytes.Put(9, entry.frameOffset);
  for (std::size_t i = 0; i < entry.values.size(); ++i)
    bytes.Put(17 + 8 * i, entry.values[i]);
  std::memcpy(buffer, bytes.bytes.data(), kAtsIndexEntrySize);
}

// The pointer must have 57 readable bytes behind it, which is not checked. It needs no alignment,
// as the bytes are copied first.
SAtsIndexEntry AtsParseIndexEntry(const uint8_t* bytes)
{
  TByteRecord<kAtsIndexEntrySize> record;
  std::memcpy(record.bytes.data(), bytes, kAtsIndexEntrySize);
  SAtsIndexEntry entry;
  entry.preset = record.Get<uint8_t>(0);
  entry.time = record.Get<uint64_t>(1);
  entry.frameOffset = record.Get<uint64_t>(9);
  for (std::size_t i = 0; i < entry.values.size(); ++i)
    entry.values[i] = record.Get<uint64_t>(17 + 8 * i);
  return entry;
}

bool AtsWriteIndexEntry(IFile& file, const SAtsIndexEntry& entry)
{
  uint8_t buffer[kAtsIndexEntrySize];
  AtsFormatIndexEntry(buffer, entry);
  return file.WriteBytes(buffer, kAtsIndexEntrySize);
}

// Larger entries are accepted and their extra bytes skipped, so the file stands at the next entry
// afterwards. If those extra bytes are cut short, the read fails and `entry` stays unchanged.
bool AtsReadIndexEntry(IFile& file, uint32_t entrySize, SAtsIndexEntry& entry)
{
  uint8_t buffer[kAtsIndexEntrySize];
  if (entrySize < kAtsIndexEntrySize || !file.ReadBytes(buffer, kAtsIndexEntrySize) ||
      !SkipBytes(file, entrySize - kAtsIndexEntrySize))
    return false;
  entry = AtsParseIndexEntry(buffer);
  return true;
}

// ---- Frame information ----

void AtsFormatFrameInfoHeader(uint8_t (&buffer)[kAtsFrameInfoHeaderSize], const SAtsFrameInfoHeader& header)
{
  // The fields end at byte 66, but all 128 bytes of the buffer are overwritten. Anything a caller
  // wants to keep in the remainder has to be put there after this call.
  TByteRecord<kAtsFrameInfoHeaderSize> bytes;
  bytes.Put(0, header.preset);
  bytes.Put(1, header.time);
  bytes.Put(9, header.frameNumber);
  bytes.Put(17, header.timeDescriptor);
  bytes.Put(21, header.flags);
  bytes.Put(22, header.value1);
  bytes.Put(30, header.value2);
  bytes.Put(38, header.secondaryDescriptor);
  bytes.Put(42, header.value3);
  bytes.Put(50, header.value4);
  bytes.Put(58, header.value5);
  std::memcpy(buffer, bytes.bytes.data(), kAtsFrameInfoHeaderSize);
}

SAtsFrameInfoHeader AtsParseFrameInfoHeader(const uint8_t* bytes, std::size_t size)
{
  TByteRecord<kAtsFrameInfoHeaderSize> record;
  // A null pointer must not reach memcpy, not even with size 0; it reads like an empty header.
  // Bytes past the 128th are ignored.
  if (bytes != nullptr)
    std::memcpy(record.bytes.data(), bytes, std::min<std::size_t>(size, kAtsFrameInfoHeaderSize));
  SAtsFrameInfoHeader header;
  header.preset = record.Get<uint8_t>(0);
  header.time = record.Get<uint64_t>(1);
  header.frameNumber = record.Get<uint64_t>(9);
  header.timeDescriptor = record.Get<uint32_t>(17);
  header.flags = record.Get<uint8_t>(21);
  header.value1 = record.Get<uint64_t>(22);
  header.value2 = record.Get<uint64_t>(30);
  header.secondaryDescriptor = record.Get<uint32_t>(38);
  header.value3 = record.Get<uint64_t>(42);
  header.value4 = record.Get<uint64_t>(50);
  header.value5 = record.Get<uint64_t>(58);
  return header;
}

// ---- Time descriptors ----

uint32_t AtsPackTimeDescriptor(uint32_t kind, uint32_t zone, std::optional<int16_t> offset)
{
  // The zone has to be below 16 or it runs into the kind, and a kind above 15 would lose its upper
  // bits when unpacked. Kind 1, zone 2 and offset -60 give 0x01200000, then 0x0121FFC4 with the
  // offset.
  uint32_t value = ((kind * 16u) | zone) << 20;
  if (offset.has_value())
    value |= 0x10000u | static_cast<uint16_t>(*offset);
  return value;
}

void AtsUnpackTimeDescriptor(uint32_t value, uint32_t& kind, uint32_t& zone, std::optional<int16_t>& offset)
{
  kind = (value >> 24) & 0xF;
  zone = (value >> 20) & 0xF;
  if ((value & 0x10000u) != 0)
    offset = static_cast<int16_t>(value & 0xFFFF);
}

uint32_t AtsTimeDescriptorOf(const CDateTime& time)
{
  std::optional<int16_t> offset;
  // The range is checked before narrowing, because a cut-off offset would look valid but name a
  // different one.
  if (const std::optional<int32_t> minutes = time.GetUtcOffset();
      minutes.has_value() && *minutes >= INT16_MIN && *minutes <= INT16_MAX)
    offset = static_cast<int16_t>(*minutes);
  return AtsPackTimeDescriptor(static_cast<uint32_t>(time.GetType()), static_cast<uint32_t>(time.GetTimeZone()),
                               offset);
}

CDateTime AtsTimeFromStamp(uint64_t ticks, uint32_t descriptor, bool applyKind)
{
  uint32_t kind = 0;
  uint32_t zone = 0;
  std::optional<int16_t> offset;
  AtsUnpackTimeDescriptor(descriptor, kind, zone, offset);
  // The four bits can hold numbers beyond the time zone type; those above Unknown are read as
  // Unknown instead of being cast.
  const auto zoneType = zone <= CDateTime::Unknown ? static_cast<CDateTime::ETimeZoneType>(zone) : CDateTime::Unknown;
  std::optional<int32_t> minutes;
  if (offset.has_value())
    minutes = *offset;
  // A stamp above INT64_MAX would turn negative in the cast, so it gives a default date-time
  // instead.
  const CDateTime time = ticks <= static_cast<uint64_t>(INT64_MAX)
                             ? CDateTime::FromFileTime(static_cast<int64_t>(ticks), zoneType, minutes)
                             : CDateTime();
  // Of the kinds, only IrigNoYear affects the result; with any other, or without applyKind, the
  // date-time is returned as built from the ticks.
  return applyKind && kind == CDateTime::IrigNoYear ? time.ToIrigNoYear() : time;
}

uint64_t AtsStampOf(const CDateTime& time)
{
  const int64_t ticks = time.ToFileTime();
  // Cast as it is, a negative tick count would become a stamp above INT64_MAX.
  return ticks > 0 ? static_cast<uint64_t>(ticks) : 0;
}

} // namespace qor::file
