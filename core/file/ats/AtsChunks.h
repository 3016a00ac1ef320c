#pragma once

// The chunk layer of ATS recordings: a file is a flat list of chunks, each a
// 77-byte header followed by its payload. The first chunk is the file header;
// reduce objects are stored one per chunk; the image data and the frame
// indexes live in "Pixels", "VarPixels" and "Index" chunks (AtsImageData.h).
//
// Every integer is little-endian; a GUID takes its 16-byte memory form. A name
// field is 32 bytes of text padded with zeros (a 32-character name has no
// terminator). The next chunk starts right after the payload; only the last
// chunk may be open-ended (payload size all ones), its payload then running
// to the end of the file.
//
// The functions work at the file's current position, report success as a bool
// and never log. Sizes read from a file are hostile: a payload size that would
// pass the end of the file ends a scan or a load before anything is allocated
// or sought, and every stored object is read through a window of exactly its
// payload.

#include "core/base/Guid.h"
#include "core/base/ValueText.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qor {
class IFile;
class IFileSystem;
} // namespace qor

namespace qor::reduce {
class IReduceObject;
class CReduceObjectSet;
} // namespace qor::reduce

namespace qor::file {

inline constexpr uint32_t kAtsChunkHeaderSize = 77;
inline constexpr uint32_t kAtsNameSize = 32;
// The payload size of a chunk whose payload runs to the end of the file.
inline constexpr uint64_t kAtsOpenEnded = UINT64_MAX;
// The chunk preset of data that belongs to no preset.
inline constexpr uint8_t kAtsNoPreset = 0xFF;

// The name written into new files; readers accept any ASCII case of it.
inline constexpr const char* kAtsFileHeaderName = "ZYLO ATS-US File";
inline constexpr uint32_t kAtsFileHeaderVersion = 0x1000;
inline constexpr SGuid kAtsFileHeaderId =
    MakeGuid(0x9C3C13F6, 0x1A10, 0x49C5, 0x86, 0xC9, 0xAC, 0xF8, 0xA9, 0x28, 0xDC, 0xC6);

inline constexpr SGuid kAtsPixelsChunkId =
    MakeGuid(0x48A16EF9, 0x457E, 0x47E8, 0x9F, 0x70, 0x54, 0x95, 0x78, 0x1A, 0x1B, 0x64);
inline constexpr SGuid kAtsVarPixelsChunkId =
    MakeGuid(0xB57B6FB2, 0x36DE, 0x45DC, 0xB2, 0xD9, 0x00, 0x9E, 0x59, 0xA1, 0x8F, 0xBA);
inline constexpr SGuid kAtsIndexChunkId =
    MakeGuid(0x2A42ECFA, 0xACAA, 0x4AEC, 0x81, 0xA2, 0xCF, 0x7C, 0x9D, 0x19, 0x19, 0x67);

// Flags of a stored reduce object: bit 0 its valid flag, bit 1 always.
inline constexpr uint16_t kAtsObjectChunkFlag = 0x2;
inline constexpr uint16_t kAtsValidChunkFlag = 0x1;

// One chunk as a scan lists it: the header fields, where the header and the
// payload start (both 0 for a record made from an object).
struct SAtsChunkRecord
{
  std::string name;
  SGuid typeId{};
  uint32_t version = 0;
  uint8_t preset = kAtsNoPreset;
  int64_t frame = -1;
  uint16_t flags = 0;
  uint16_t stream = 0;
  uint64_t payloadSize = 0;
  uint32_t crc = 0;
  int64_t headerOffset = 0;
  int64_t payloadOffset = 0;

  bool IsOpenEnded() const { return payloadSize == kAtsOpenEnded; }
};

// The record of a data chunk ("Pixels", "VarPixels", "Index"): preset none,
// frame none, flags 1.
SAtsChunkRecord AtsMakeDataChunkRecord(const char* name, const SGuid& typeId, uint32_t version, uint16_t stream,
                                       uint64_t payloadSize);

// ---- Chunk headers ----

bool AtsWriteFileHeader(IFile& file);
bool AtsWriteChunkHeader(IFile& file, const SAtsChunkRecord& record);
// The header fields at the current position; the offsets are not touched.
bool AtsReadChunkHeader(IFile& file, SAtsChunkRecord& record);
// The 77 header bytes into a buffer.
bool AtsFormatChunkHeader(uint8_t (&buffer)[kAtsChunkHeaderSize], const SAtsChunkRecord& record);
// A free chunk (zero name and type, version 0) with n zero bytes of payload.
bool AtsWriteFreeChunk(IFile& file, uint64_t n);
// The record is the file header: its name in any ASCII case, its type id,
// version 0x1000, no preset, no frame, flags 0, payload size 0, crc 0 (the
// stream is not looked at).
bool AtsIsFileHeader(const SAtsChunkRecord& record);
// Reads one header at the current position and checks it as above.
bool AtsCheckFileHeader(IFile& file);

// ---- Scanning ----

// From the current position (callers seek to 0): checks the file header,
// then lists every chunk up to the end of the file or an open-ended chunk.
// A short header read or a payload that passes the end of the file fails the
// scan; with a negative mode both end it with success instead, without the
// cut chunk. Payloads are not read.
bool AtsScanChunks(IFile& file, std::vector<SAtsChunkRecord>& records, int32_t mode);
bool AtsScanChunks(IFileSystem* fileSystem, const std::wstring& path, std::vector<SAtsChunkRecord>& records,
                   int32_t mode);
bool AtsScanChunks(const std::wstring& path, std::vector<SAtsChunkRecord>& records, int32_t mode);

// ---- Reduce objects ----

// Checks the file header, empties the set and the list, then walks the
// chunks as a strict scan does. Every chunk whose type id the reduce-object
// factory knows becomes an object (stream, preset, frame and valid flag from
// the header) read with the chunk's version through a window of its payload,
// and is added when it reads. With flag 8 correction and Vemk chunks are
// stepped over unlisted. Unknown chunks and objects that do not read are
// only listed.
bool AtsLoadReduceObjects(IFile& file, reduce::CReduceObjectSet& objects, std::vector<SAtsChunkRecord>& records,
                          uint32_t flags);
bool AtsLoadReduceObjects(IFile& file, reduce::CReduceObjectSet& objects, uint32_t flags);
bool AtsLoadReduceObjects(IFileSystem* fileSystem, const std::wstring& path, reduce::CReduceObjectSet& objects,
                          uint32_t flags);
bool AtsLoadReduceObjects(const std::wstring& path, reduce::CReduceObjectSet& objects, uint32_t flags);

// The file header, then one chunk per object whose IsValid (flags) holds;
// with flag 8 correction and Vemk objects are left out. The path forms
// replace a disk file as a whole or not at all.
bool AtsWriteReduceObjects(IFile& file, const reduce::CReduceObjectSet& objects, uint32_t flags);
bool AtsWriteReduceObjects(IFileSystem* fileSystem, const std::wstring& path, const reduce::CReduceObjectSet& objects,
                           uint32_t flags);
bool AtsWriteReduceObjects(const std::wstring& path, const reduce::CReduceObjectSet& objects, uint32_t flags);
// One object as a chunk (write flags 0).
bool AtsWriteObjectChunk(IFile& file, const std::shared_ptr<reduce::IReduceObject>& object);
// The chunk record of an object: size and CRC-32 of its stored form (flags
// 0), name cut to 32 characters, type id, version, stream, preset, frame and
// flags; false when the object cannot produce its stored form.
bool AtsMakeChunkRecord(SAtsChunkRecord& record, const std::shared_ptr<reduce::IReduceObject>& object);

// ---- Finishing a recording in place ----

// Frame counts of the eight presets of one stream.
using AtsPresetCounts = std::array<uint32_t, 8>;

// Scans the file from its start; every source-information chunk in the
// current 2048-byte form gets the frame counts of its stream (and, unless it
// is in per-pixel preset mode, the presets marked present exactly where a
// count is not 0) and, with singleFrames, its stored size set to the frame
// size with no sub-frames; its CRC is renewed and header and payload are
// rewritten in place. A stream without counts keeps its stored counts, and
// a chunk that does not read as a source description stays as it is. Last,
// an open-ended last chunk gets its real size. False at the first failed
// read or write.
bool AtsPatchSourceInfo(IFile& file, const std::vector<AtsPresetCounts>& countsByStream, bool singleFrames);
// The same with one set of counts for every stream.
bool AtsPatchSourceInfo(IFile& file, const AtsPresetCounts& counts, bool singleFrames);

} // namespace qor::file
