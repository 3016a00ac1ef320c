#pragma once

// The layout of SEQ-ZFF recordings (".seq" sequences, ".img" single images).
//
// A recording has no header or frame table of its own: it is a chain of
// frame blocks stored back to back, each a complete ZFF index file
// (IndexFile.h). Block 0 starts at offset 0; block k + 1 starts where block k
// ends (its data end). Every block carries a camera record (entry 32) and a
// pixel entry (entry 1); the other entries are optional. Entries are looked
// up by type with any subtype (kZffSearchAny) or subtype 0, over every
// version; the first one found counts.
//
// Entry contents carry their own byte-order marks (camera record, position
// record, measurement objects); the fusion record, the visual-image header
// and the field-of-view record are always in host (little-endian) order.

#include "core/io/IFile.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace qor::reduce {
struct SGpsRecord;
}

namespace qor::file {

// Entry types, with the subtype and version this system writes them with.
enum EZffEntryType : uint16_t
{
  // Pixel entry: the 32-byte geometry block, then the samples (subtype
  // below; 2, version 100 written). Every block.
  ZffEntryPixels = 1,
  // Visible-light image: 32-byte header, then the image (5, 101).
  ZffEntryVisualImage = 14,
  // Camera record (ZffCameraRecord.h; 0, 105). Every block.
  ZffEntryCameraRecord = 32,
  // Measurement objects of the camera (never written).
  ZffEntryMeasurements = 33,
  // Fusion record of 73 bytes (1, 101).
  ZffEntryFusion = 42,
  // Position record of 184 bytes (never written).
  ZffEntryPosition = 43,
  // Correction maps, one correction-map file each (0, 100).
  ZffEntryGainMap = 3840,
  ZffEntryOffsetMap = 3841,
  ZffEntryBadPixelMap = 3842,
  // User calibration in its binary form (0, 100).
  ZffEntryUserCalibration = 3843,
  // Field-of-view record of 64 bytes (0, 100).
  ZffEntryFieldOfView = 3845,
  // Stored form of the workspace reduce object (0, 100); last block only.
  ZffEntryWorkspace = 3846,
};

// Search subtypes: any subtype, or exactly 0.
inline constexpr uint16_t kZffSearchAny = 0xFFFF;
inline constexpr uint16_t kZffSearchZero = 0;

// Subtypes of the pixel entry: PNG and JPEG-LS streams; anything else
// (2 written) holds raw samples.
inline constexpr uint16_t kZffPixelsRaw = 2;
inline constexpr uint16_t kZffPixelsPng = 3;
inline constexpr uint16_t kZffPixelsJpegLs = 4;
// Subtypes of the visual-image entry: raw RGB pixels, or an image file
// (5 written: JPEG).
inline constexpr uint16_t kZffVisualRgb = 2;
inline constexpr uint16_t kZffVisualImageFile = 5;

// The header in front of the samples of a pixel entry (a copy of the camera
// record's geometry block) and of a visual image.
inline constexpr std::size_t kZffEntryHeaderSize = 32;

// Visual-image header words (u16, host order).
inline constexpr std::size_t kZffVisualBytesPerPixelOffset = 0;
inline constexpr std::size_t kZffVisualWidthOffset = 2;
inline constexpr std::size_t kZffVisualHeightOffset = 4;

// The fusion record, carried whole; the offsets of the fields interpreted.
struct SZffFusionLayout
{
  static constexpr std::size_t Size = 73;
  static constexpr std::size_t PipLeftOffset = 8;    // int16
  static constexpr std::size_t PipRightOffset = 10;  // int16, inclusive
  static constexpr std::size_t PipTopOffset = 12;    // int16
  static constexpr std::size_t PipBottomOffset = 14; // int16, inclusive
  static constexpr std::size_t BlendingOffset = 19;  // uint8 selector
  static constexpr std::size_t BlendOffset = 24;     // float
  static constexpr std::size_t LevelOffset = 52;     // uint32, counts
  static constexpr std::size_t SpanOffset = 56;      // uint32, counts
  static constexpr std::size_t KindOffset = 60;      // uint8
  static constexpr std::size_t SubKindOffset = 61;   // uint8
  static constexpr std::size_t HcfAlphaOffset = 68;  // float
};

// The field-of-view record: 64 bytes, host order, doubles unaligned.
struct SZffFovRecord
{
  static constexpr std::size_t Size = 64;

  // Offset 12: 1 in every record.
  uint32_t word12 = 1;
  double horizontal = 0.0;     // 16
  double vertical = 0.0;       // 24
  uint32_t valid = 0;          // 32, non-zero: valid
  double autoHorizontal = 0.0; // 36
  double autoVertical = 0.0;   // 44
  uint32_t autoValid = 0;      // 52, non-zero: valid

  // At most Size bytes from the start of the stream over a record that
  // starts as zero with 1 at offset 12.
  static SZffFovRecord Read(IFile& file);
  // The 64 bytes of the fields.
  std::array<uint8_t, Size> ToBytes() const;
};

// Reads at most 184 bytes of a position entry over the record as it stands
// and brings a big-endian record into host order.
void ReadZffPositionRecord(IFile& file, reduce::SGpsRecord& record);

} // namespace qor::file
