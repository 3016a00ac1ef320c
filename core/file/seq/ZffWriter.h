#pragma once

// The bytes a SEQ-ZFF writer stores, built from a reduce-object set: the
// head of the first frame block (header, index and the recording-wide
// extras), the 192-byte header of every later block, and the camera record
// and pixel header of each frame.
//
// The first block carries the user calibration (3843), the correction maps
// (3840 to 3842), the field of view (3845) and, for fused recordings, the
// fusion record (42) and the visible image (14), then the camera record (32)
// and the pixels (1). Its index reserves a slot for every entry it writes,
// at least eight. Later blocks carry only the camera record and the pixels.
// Everything is written little-endian.

#include "core/file/seq/ZffCameraRecord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qor {
class IFile;
}

namespace qor::reduce {
class CCorrectionReduceObject;
class CReduceObjectSet;
class CWorkspaceReduceObject;
} // namespace qor::reduce

namespace qor::file {

// 100 when the writer can store the set: stream 0 has a source description
// of 16-bit counts without presets and a valid factory calibration of the
// camera family, the set spans one stream (or flag 0x800 fuses a second
// one), flag 0x8 is clear and the visible image is not of kind 1. Else 0.
int32_t GetZffWriterScore(const reduce::CReduceObjectSet& set, uint32_t flags);
// ".img" with flag 0x10, else ".seq".
std::wstring GetZffWriterExtension(const reduce::CReduceObjectSet& set, uint32_t flags);

// The header of every frame block after the first: the camera record at 192
// and the pixels behind it.
inline constexpr std::size_t kZffLaterBlockHeaderSize = 192;

struct SZffWriteSetup
{
  uint32_t width = 0;
  uint32_t height = 0;
  // The first block up to the camera record.
  std::vector<uint8_t> firstBlockHead;
  std::array<uint8_t, kZffLaterBlockHeaderSize> laterBlockHeader{};
  // Stored in the last block when the recording is finished; may be empty.
  std::shared_ptr<const reduce::CWorkspaceReduceObject> workspace;
};

// Checks every input and builds the first block's head. False, with nothing
// built, when the set has no source description or valid factory
// calibration, its element type is not UInt16, it has presets, the image is
// empty or larger than the readers accept, or a stored extra cannot be made
// (a user calibration without a first page, maps that do not match their
// size, a visible image that does not encode).
bool PrepareZffWriter(const reduce::CReduceObjectSet& set, uint32_t flags, SZffWriteSetup& setup);

// Writes one map of the object (GainFlag, OffsetFlag or BadPixelFlag) in
// the correction-map file form for preset 0; false when the map does not
// hold width x height values or the sizes exceed 16 bits.
bool WriteCorrectionMapOf(IFile& file, const reduce::CCorrectionReduceObject& correction, uint8_t flag);

// The camera record and the pixel header of one frame (2428 + 32 bytes):
// the camera-information record with the recording's size as valid area,
// the frame counter and the time of the frame information of `preset`.
// False when the set lacks either object.
bool BuildZffFrameHead(const reduce::CReduceObjectSet& set, uint8_t preset, uint32_t width, uint32_t height,
                       uint32_t frameCounter, std::vector<uint8_t>& head);

} // namespace qor::file
