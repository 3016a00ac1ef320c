#pragma once

// The image data and frame indexes of an ATS recording, inside the chunks of
// AtsChunks.h.
//
// Fixed form: a "Pixels" chunk per stream whose payload is a 512-byte pixel
// description, the definitions of its frame-header parts, then records of one
// size: the header parts in slot order, then the image. Block form: one
// "VarPixels" chunk holding a stream table, a stream description per stream
// and then one frame block per frame, each carrying its own sizes; every
// offset of the block form counts from the "VarPixels" payload start. Each
// stream may have an "Index" chunk: an index header, then one 57-byte entry
// per frame (preset, time, position of the frame, five copied values).
//
// Every frame may carry a 128-byte frame-information header, and every time
// stamp (100-ns ticks since 1601) travels with a 32-bit time descriptor.
//
// The functions work at the file's current position and report success as a
// bool. Readers refuse sizes that contradict each other or the bytes that
// remain before allocating or skipping anything.

#include "core/base/ByteSpan.h"
#include "core/base/DateTime.h"
#include "core/base/Guid.h"
#include "core/base/ValueText.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace qor {
class IFile;
}

namespace qor::reduce {
class CReduceObjectSet;
class CSourceInfoReduceObject;
} // namespace qor::reduce

namespace qor::file {

// ---- Frame-header parts ----

// Parts a frame may carry, at most this many per stream.
inline constexpr uint32_t kAtsMaxHeaderParts = 8;
// The 128-byte frame-information header.
inline constexpr SGuid kAtsFrameInfoPartId =
    MakeGuid(0x2E19D0EB, 0x80DD, 0x44E9, 0xB3, 0x00, 0x83, 0xF9, 0x2A, 0x7D, 0x5E, 0x46);
inline constexpr uint32_t kAtsFrameInfoHeaderSize = 128;
// The user frame-header part of the fixed form and of the block form.
inline constexpr SGuid kAtsUserHeaderPartId =
    MakeGuid(0xC69F67A9, 0x4197, 0x48B8, 0xAA, 0x6F, 0xF4, 0xD5, 0x84, 0xC0, 0x21, 0x18);
inline constexpr SGuid kAtsVarUserHeaderPartId =
    MakeGuid(0xA66E7F07, 0x13B3, 0x449E, 0xAF, 0xB6, 0x1D, 0xC8, 0x5F, 0x8E, 0x1C, 0xD3);
// One byte per pixel: the preset of that pixel.
inline constexpr SGuid kAtsPresetMapPartId =
    MakeGuid(0x7B091D70, 0x82BB, 0x49B1, 0xBC, 0x56, 0x9D, 0xC7, 0x81, 0x5E, 0xE9, 0xCA);

// ---- Fixed form ----

inline constexpr uint32_t kAtsPixelsVersion = 0x10001;
inline constexpr uint32_t kAtsPixelDescriptionSize = 512;
inline constexpr uint32_t kAtsOldPixelDescriptionSize = 44;

// One part of the per-frame header: its id (null when the slot is free), its
// bytes in every record and the bytes of its definition after the
// description.
struct SAtsHeaderSlot
{
  SGuid partId{};
  uint32_t partBytes = 0;
  uint32_t definitionBytes = 0;

  bool IsFree() const { return partId == SGuid{} && partBytes == 0; }
};

// The head of a "Pixels" payload.
struct SAtsPixelDescription
{
  uint32_t descriptionSize = kAtsPixelDescriptionSize;
  uint32_t descriptionVersion = kAtsPixelsVersion;
  uint32_t dataOffset = kAtsPixelDescriptionSize;
  SGuid pixelFormat{};
  uint16_t bytesPerPixel = 0;
  uint16_t imageWidth = 0;
  uint16_t imageHeight = 0;
  uint16_t frameWidth = 0;
  uint16_t frameHeight = 0;
  uint16_t recordWidth = 0;
  uint16_t recordHeight = 0;
  uint16_t subframeCount = 0;
  uint32_t imageBytes = 0;
  uint32_t recordBytes = 0;
  uint32_t headerBytes = 0;
  uint32_t definitionBytes = 0;
  std::array<SAtsHeaderSlot, kAtsMaxHeaderParts> slots{};
};

// Zeroes the description and fills it from the source information: the
// frame size (sub-frames 0) with singleFrames, else the stored superframe
// size and sub-frame count; imageBytes and recordBytes are both the image.
bool AtsMakePixelDescription(SAtsPixelDescription& description, const reduce::CSourceInfoReduceObject& source,
                             bool singleFrames);
// -1 when a slot already holds the part id or none is free; else the slot
// now holding the part.
int32_t AtsAddHeaderSlot(SAtsPixelDescription& description, const SAtsHeaderSlot& slot);
int32_t AtsFindHeaderSlot(const SAtsPixelDescription& description, const SGuid& partId);
// 512 bytes for chunk versions 0x10001 and above, else the 44-byte form
// converted (no slots, records right after it).
bool AtsReadPixelDescription(IFile& file, uint32_t chunkVersion, SAtsPixelDescription& description);
bool AtsWritePixelDescription(IFile& file, const SAtsPixelDescription& description);
// The description agrees with itself and with a payload of that size: the
// first record after the description and the slot definitions, the header
// parts and the image inside a record of non-zero size, an image of
// bytesPerPixel x record width x record height, and no bytes in a slot
// without a part id.
bool AtsIsPixelDescriptionConsistent(const SAtsPixelDescription& description, uint64_t payloadSize);

// A "Pixels" chunk header for stream 0 running to the end, then the description.
bool AtsWritePixelsChunk(IFile& file, const SAtsPixelDescription& description);
bool AtsWritePixelsHeader(IFile& file, uint16_t stream, uint64_t payloadSize);
// The description of the source with the given pixel format and image size.
bool AtsWritePixelsChunkFromSourceInfo(IFile& file, const std::shared_ptr<reduce::CSourceInfoReduceObject>& source,
                                       const SGuid& pixelFormat, uint32_t frameBytes, bool singleFrames);
bool AtsWritePixelsChunkFromSourceInfo(IFile& file, const std::shared_ptr<reduce::CSourceInfoReduceObject>& source,
                                       const SGuid& pixelFormat, bool singleFrames);
// The reduce objects (flags 16), then the "Pixels" chunk.
bool AtsWriteFileWithPixels(IFile& file, const reduce::CReduceObjectSet& objects,
                            const SAtsPixelDescription& description);
bool AtsWriteFileWithPixels(IFile& file, reduce::CReduceObjectSet& objects, bool singleFrames);

// ---- Block form ----

inline constexpr uint32_t kAtsVarPixelsVersion = 0x10000;
// Every block of a "VarPixels" payload begins with its id, size and stream.
inline constexpr uint32_t kAtsBlockHeaderSize = 22;
inline constexpr SGuid kAtsStreamTableId =
    MakeGuid(0xA8CD55F1, 0xE4CD, 0x4BB6, 0xA2, 0xDC, 0x8B, 0xC6, 0x67, 0x25, 0x84, 0x1C);
inline constexpr SGuid kAtsStreamDescriptionId =
    MakeGuid(0x3AEA2E36, 0x971B, 0x4098, 0x8D, 0x5C, 0xB6, 0x6F, 0xCA, 0x8C, 0x2A, 0x21);
inline constexpr SGuid kAtsFrameBlockId =
    MakeGuid(0x805FEF22, 0x9177, 0x496B, 0xAB, 0x46, 0x99, 0xE4, 0x01, 0x5E, 0xC0, 0x30);

// The 22 bytes every block starts with.
struct SAtsBlockPrefix
{
  SGuid blockId{};
  uint32_t blockSize = 0;
  uint16_t stream = 0;
};
bool AtsReadBlockPrefix(IFile& file, SAtsBlockPrefix& prefix);

struct SAtsStreamTable
{
  SGuid blockId = kAtsStreamTableId;
  uint32_t blockSize = 32;
  uint16_t stream = 0xFFFF;
  uint32_t headerSize = 32;
  uint32_t blockVersion = 0x10000;
  // Per stream, where its description starts; -1 while it is not written.
  std::vector<int64_t> offsets;

  uint32_t GetSize() const { return static_cast<uint32_t>(8 * offsets.size() + 32); }
};
uint32_t AtsStreamTableSize(uint16_t streams);
bool AtsWriteStreamTable(IFile& file, const SAtsStreamTable& table);
bool AtsReadStreamTable(IFile& file, SAtsStreamTable& table);
// Continues after the prefix the caller has read.
bool AtsReadStreamTable(IFile& file, const SAtsBlockPrefix& prefix, SAtsStreamTable& table);

// One part of a stream's frames: its id and definition.
struct SAtsHeaderEntry
{
  uint32_t entrySize = 28;
  uint32_t headerSize = 28;
  SGuid partId{};
  uint32_t dataSize = 0;
  std::vector<uint8_t> data;

  uint32_t GetSize() const { return dataSize + 28; }
};
// Reads one entry of at most `available` bytes.
bool AtsReadHeaderEntry(IFile& file, SAtsHeaderEntry& entry, uint64_t available);
bool AtsWriteHeaderEntry(IFile& file, const SAtsHeaderEntry& entry);

struct SAtsStreamDescription
{
  SGuid blockId = kAtsStreamDescriptionId;
  uint32_t blockSize = 50;
  uint16_t stream = 0;
  uint32_t headerSize = 50;
  SGuid pixelFormat{};
  uint16_t imageWidth = 0;
  uint16_t imageHeight = 0;
  uint16_t subframeCount = 0;
  std::vector<SAtsHeaderEntry> entries;

  uint32_t GetSize() const;
};
bool AtsWriteStreamDescription(IFile& file, const SAtsStreamDescription& description);
// Refuses more than eight entries, and entries that do not fit the block,
// before reading them.
bool AtsReadStreamDescription(IFile& file, SAtsStreamDescription& description);
bool AtsReadStreamDescription(IFile& file, const SAtsBlockPrefix& prefix, SAtsStreamDescription& description);
void AtsDescriptionFromPixelDescription(SAtsStreamDescription& description, const SAtsPixelDescription& pixels);
void AtsDescriptionFromSourceInfo(SAtsStreamDescription& description,
                                  const std::shared_ptr<reduce::CSourceInfoReduceObject>& source, bool singleFrames);

// One frame (or superframe) of the block form: the prefix, the number of
// parts, each part with its byte count, the image with its byte count.
struct SAtsFrameBlock
{
  SGuid blockId = kAtsFrameBlockId;
  uint32_t blockSize = 0;
  uint16_t stream = 0;
  uint16_t count = 0;
};
// The block size of a frame with these parts and image; 0 when it exceeds
// 32 bits.
uint32_t AtsFrameBlockSize(const std::vector<ByteSpan>& parts, uint64_t imageBytes);
// Everything of a frame block before its image.
bool AtsWriteFrameBlockStart(IFile& file, uint16_t stream, const std::vector<ByteSpan>& parts, uint32_t imageBytes);

// ---- Index ----

inline constexpr uint32_t kAtsIndexVersion = 0x10000;
inline constexpr uint32_t kAtsIndexHeaderSize = 35;
inline constexpr uint32_t kAtsIndexEntrySize = 57;

struct SAtsIndexHeader
{
  uint32_t headerSize = kAtsIndexHeaderSize;
  uint32_t entrySize = kAtsIndexEntrySize;
  uint32_t primaryKind = CDateTime::System;
  uint32_t primaryZone = CDateTime::Unknown;
  uint8_t primaryHasOffset = 0;
  int16_t primaryOffset = 0;
  // Bits 0 to 4 of the frame-information headers' flags.
  uint8_t flag0 = 0;
  uint8_t flag1 = 0;
  uint32_t secondaryKind = CDateTime::System;
  uint32_t secondaryZone = CDateTime::Unknown;
  uint8_t secondaryHasOffset = 0;
  int16_t secondaryOffset = 0;
  uint8_t flag2 = 0;
  uint8_t flag3 = 0;
  uint8_t flag4 = 0;
};
// Nothing, false, unless headerSize is 35.
bool AtsWriteIndexHeader(IFile& file, const SAtsIndexHeader& header);
// headerSize, then the fields it covers (up to 35 bytes); the rest of a
// longer header is skipped. A headerSize below 4 or past the end is refused.
bool AtsReadIndexHeader(IFile& file, SAtsIndexHeader& header);

struct SAtsIndexEntry
{
  // 255: not known yet.
  uint8_t preset = 0xFF;
  uint64_t time = 0;
  uint64_t frameOffset = 0;
  // Copied from the frame-information header: value1 to value5.
  std::array<uint64_t, 5> values{};
};
void AtsFormatIndexEntry(uint8_t (&buffer)[kAtsIndexEntrySize], const SAtsIndexEntry& entry);
SAtsIndexEntry AtsParseIndexEntry(const uint8_t* bytes);
bool AtsWriteIndexEntry(IFile& file, const SAtsIndexEntry& entry);
// The first 57 bytes of an entry of entrySize bytes (at least 57).
bool AtsReadIndexEntry(IFile& file, uint32_t entrySize, SAtsIndexEntry& entry);

// ---- Frame information ----

struct SAtsFrameInfoHeader
{
  uint8_t preset = 0;
  uint64_t time = 0;
  uint64_t frameNumber = 0;
  uint32_t timeDescriptor = 0;
  // Bits 0 to 4: value1, value2 (a time), value3, value4, value5 present.
  uint8_t flags = 0;
  uint64_t value1 = 0;
  uint64_t value2 = 0;
  uint32_t secondaryDescriptor = 0;
  uint64_t value3 = 0;
  uint64_t value4 = 0;
  uint64_t value5 = 0;
};
void AtsFormatFrameInfoHeader(uint8_t (&buffer)[kAtsFrameInfoHeaderSize], const SAtsFrameInfoHeader& header);
// A shorter header reads as if padded with zero bytes.
SAtsFrameInfoHeader AtsParseFrameInfoHeader(const uint8_t* bytes, std::size_t size);

// ---- Time descriptors ----

// Bits 24-27 the kind, 20-23 the zone, bit 16 an offset present, bits 0-15
// the offset in minutes.
uint32_t AtsPackTimeDescriptor(uint32_t kind, uint32_t zone, std::optional<int16_t> offset);
// The offset is left as the caller set it when the descriptor has none.
void AtsUnpackTimeDescriptor(uint32_t value, uint32_t& kind, uint32_t& zone, std::optional<int16_t>& offset);
// The descriptor of a date-time's kind, zone and offset (an offset outside
// 16 bits is left out).
uint32_t AtsTimeDescriptorOf(const CDateTime& time);
// The date-time of a time stamp with the descriptor's zone and offset, made
// IRIG time without a year when `applyKind` and the kind say so.
CDateTime AtsTimeFromStamp(uint64_t ticks, uint32_t descriptor, bool applyKind);
// The time stamp of a date-time; 0 for a cleared value or one before 1601.
uint64_t AtsStampOf(const CDateTime& time);

} // namespace qor::file
