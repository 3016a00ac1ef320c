#pragma once

// A radiometric JPEG: an ordinary JPEG picture (a rendering of a thermal
// frame) that carries a whole recording file, byte for byte, in a run of APP1
// segments tagged "ZYLO".
//
// Recording segment (numbers big-endian):
//   0xFF 0xE1, length (payload + 10), "ZYLO", 0, 1, segment index, index of
//   the last segment (both modulo 256), then 1 to 65524 payload bytes.
// The recording is cut into pieces of 65524 bytes, the last one shorter, and
// the segments follow each other without a gap. An empty recording gives no
// segment. Which format the recording has is not stored: its reader is found
// by probing.

#include "core/base/KeyValueList.h"
#include "core/pixels/ElementType.h"

#include <cstdint>
#include <string>

namespace qor {

class IFile;
class IFileSystem;

namespace file {
// Payload bytes of a full recording segment.
inline constexpr uint32_t kRecordingSegmentPayload = 65524;
// Bytes between the length field and the payload: "ZYLO", 0, 1, index, last index.
inline constexpr uint32_t kRecordingSegmentHeader = 8;
// An extracted recording must be longer than this to count as one.
inline constexpr uint64_t kMinEmbeddedRecordingSize = 3864;
// Largest JPEG ReplaceJpegRecording walks (it holds the picture in memory).
inline constexpr uint64_t kMaxReplaceJpegSize = uint64_t{1} << 30;
} // namespace file

// Compresses the RGB24 picture (rows at data + row x stride; stride -1:
// packed) as a JPEG into target, with the whole recording, read from its
// current position, in recording segments right after the file header.
// Options: "quality" 0 to 100, otherwise the library's default. False, with
// nothing written, for another element type, an unusable view, a recording
// whose GetSize bytes are not all present from its position or that is 2 GiB
// or larger; false when the library fails or a write falls short.
bool WriteRadiometricJpeg(const TypedImageView& picture, IFile* target, IFile* recording, CKeyValueList options);

// Copies the JPEG into target, leaving out its recording segments (APP1 with
// "ZYLO" and a 0 byte) and inserting segments of the whole recording in front
// of the first marker other than SOI, APP0 and APP1. All three streams are
// used from their current positions. False when no place to insert was
// reached, when a segment's length runs past the bytes present, when the
// recording does not deliver its bytes or a write falls short. Bytes after the
// end-of-image marker are copied unchanged.
bool ReplaceJpegRecording(IFile& recording, IFile& jpeg, IFile& target);

// Decodes the JPEG (which must be at its start) and writes the joined
// payloads of every APP1 segment whose data begins with "ZYLO" (the index
// bytes are not looked at) into target from its start; a memory target is
// sized to them. Both streams are rewound afterwards. True when the picture
// decoded and target holds more than 3864 bytes.
bool ExtractJpegRecording(IFile& jpeg, IFile& target);
// The same for a path, opened for reading; false when it cannot be opened.
bool ExtractJpegRecording(IFileSystem* fileSystem, const std::wstring& path, IFile& target);

} // namespace qor
