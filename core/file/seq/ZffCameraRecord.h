#pragma once

// The 2428-byte camera record ("basic data") that every frame block of a
// SEQ-ZFF recording carries in its entry of type 32, and that cameras of the
// same family send behind their frames. It describes the frame (geometry,
// frame counter, time, marks) and the camera (object parameters, factory
// calibration constants, camera, lens and filter texts, frame rate); its
// first 32 bytes, the geometry block, also head the frame's pixel entry.
//
// The record is kept as its bytes (TByteRecord). The word at offset 0 is 2 in a record of
// host (little-endian) order; any other value marks a big-endian record,
// which SwapZffBasicData turns into host order field by field. Fields that
// carry no meaning here keep their width and place.

#include "core/base/DateTime.h"
#include "core/io/ByteRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qor {
class IFile;
}

namespace qor::reduce {
class CBrenorCameraInfoReduceObject;
class CBrenorFactoryCalReduceObject;
class CObjectParametersReduceObject;
} // namespace qor::reduce

namespace qor::file {

struct SCameraRecord : TByteRecord<2428>
{
  // The leading part that also heads a pixel entry.
  static constexpr std::size_t GeometrySize = 32;
  static constexpr uint16_t HostOrderMark = 2;

  // Geometry block.
  static constexpr std::size_t PixelSizeOffset = 0; // u16: the byte-order mark
  static constexpr std::size_t WidthOffset = 2;
  static constexpr std::size_t HeightOffset = 4;
  static constexpr std::size_t FirstColumnOffset = 10;
  static constexpr std::size_t LastColumnOffset = 12; // inclusive
  static constexpr std::size_t FirstRowOffset = 14;
  static constexpr std::size_t LastRowOffset = 16; // inclusive
  static constexpr std::size_t UpsamplingOffset = 22;
  static constexpr std::size_t FrameCounterOffset = 24;
  // Object parameters (floats): emissivity, distance, reflected, atmosphere
  // and external-optics temperatures (kelvin), external-optics and
  // atmospheric transmission, relative humidity.
  static constexpr std::size_t ObjectParametersOffset = 32;
  static constexpr std::size_t ObjectParameterCount = 8;
  // Upper and lower limit of the calibrated range (float, kelvin).
  static constexpr std::size_t RangeMaxOffset = 144;
  static constexpr std::size_t RangeMinOffset = 148;
  // Texts (zero-padded).
  static constexpr std::size_t CameraModelOffset = 212; // 32 bytes
  static constexpr std::size_t CameraSecondOffset = 244;
  static constexpr std::size_t CameraSerialOffset = 260;
  static constexpr std::size_t LensBlockOffset = 364;
  static constexpr std::size_t FilterBlockOffset = 488;
  static constexpr std::size_t ThirdOpticsBlockOffset = 612;
  static constexpr std::size_t OpticsBlockSize = 124;
  // Inside an optics block: name (32 bytes), second and third text (16).
  static constexpr std::size_t OpticsNameOffset = 4;
  static constexpr std::size_t OpticsSecondOffset = 36;
  static constexpr std::size_t OpticsThirdOffset = 52;
  static constexpr std::size_t LongTextSize = 32;
  static constexpr std::size_t ShortTextSize = 16;
  // Frame block.
  static constexpr std::size_t TimeSecondsOffset = 900;      // u32, since 1970 UTC
  static constexpr std::size_t TimeMillisecondsOffset = 904; // u32
  static constexpr std::size_t TimeZoneOffset = 908;         // i16 minutes; the UTC offset is its negation
  static constexpr std::size_t MarksValidOffset = 960;       // u16: 1 = the mark bits count
  static constexpr std::size_t MarkBitsOffset = 964;         // u16
  static constexpr std::size_t FrameRateOffset = 1124;       // u16, hertz

  static constexpr uint16_t MarkBit = 0x01;
  static constexpr uint16_t MarkStartBit = 0x10;
  static constexpr uint16_t MarkStopBit = 0x20;
  // The up-sampling word of a pixel entry stored at half resolution.
  static constexpr uint16_t HalfResolution = 2;

  // The text of a field of `width` bytes, up to its first zero byte.
  std::string GetText(std::size_t offset, std::size_t width) const;

  // Image size from the valid area: last - first + 1 for columns and rows,
  // where a first row beyond the last row counts as row 0. Zero or negative
  // for a damaged record.
  int32_t GetValidWidth() const;
  int32_t GetValidHeight() const;
  // The recording time: seconds and milliseconds since 1970-01-01 UTC, kept
  // as UTC with the UTC offset set to minus the time-zone value.
  CDateTime GetRecordingTime() const;
};

// The record is in host order: its word at offset 0 reads 2.
bool IsHostOrder(const SCameraRecord& record);

// Converts every 16- and 32-bit field of the record between big-endian and
// host order in place; byte ranges and texts stay. Twice restores the input.
void SwapZffBasicData(SCameraRecord& record);
// The same for the leading `size` bytes of a record (a camera trailer cut
// short): every field that lies wholly inside them is converted.
void SwapZffBasicData(uint8_t* record, std::size_t size);

// Reads a record from the start of the stream (an entry of type 32): at most
// Size bytes over a zeroed record, so a shorter entry leaves the rest zero;
// converts a big-endian record; `bigEndian` tells whether it was converted.
void ReadCameraRecord(IFile& file, SCameraRecord& record, bool& bigEndian);

// The values a record gives the reduce objects; the objects' flags other
// than those named are left alone.
//
// Object parameters: the eight values at offsets 32 to 60 (the atmospheric
// transmission at 56 is the estimate field), the override flag set and the
// editable mask 255.
void FillObjectParameters(const SCameraRecord& record, reduce::CObjectParametersReduceObject& parameters);
// Factory calibration: its 21 values from the record's calibration and
// camera blocks; `valid` set.
void FillBrenorFactoryCal(const SCameraRecord& record, reduce::CBrenorFactoryCalReduceObject& calibration);
// The inverse of the two above, for a record made from reduce objects: each
// value put where they read it, every other field left as it is.
void PutObjectParameters(SCameraRecord& record, const reduce::CObjectParametersReduceObject& parameters);
void PutBrenorFactoryCal(SCameraRecord& record, const reduce::CBrenorFactoryCalReduceObject& calibration);
// Camera information: the whole record, with the two flags that follow it
// in the object cleared.
void FillBrenorCameraInfo(const SCameraRecord& record, reduce::CBrenorCameraInfoReduceObject& information);

} // namespace qor::file
