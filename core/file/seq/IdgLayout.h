#pragma once

// The layout of SEQ-IDG recordings: one AFF index file per preset (".seq"
// or ".img"; a preset set names its files stem + "-PS0" to "-PS3"). The
// index is big-endian, the payloads little-endian:
// - entry 3845 (subtype 0): the 64-byte preset-info record;
// - 3843: the user calibration in its binary form; 3840 to 3842: the gain,
//   offset and bad-pixel maps as the correction-map writers store them;
// - 5 (subtype 3, version 103 written): the frames, each an 1100-byte frame
//   header, the camera-header row (width words; absent when the header's
//   first image row is 0) and height x width 16-bit pixels. The entry's
//   object size is one frame, its object count the number of frames.
//
// The frame header carries the image geometry, the object parameters, the
// camera's factory calibration block, the frame time and counter, the frame
// rate and three instrument temperatures.

#include "core/io/ByteRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qor::reduce {
class COstrelFactoryCalReduceObject;
class CObjectParametersReduceObject;
} // namespace qor::reduce

namespace qor::file {

inline constexpr std::size_t kIdgPresetCount = 4;
inline constexpr uint16_t kIdgFramesType = 5;
inline constexpr uint16_t kIdgFramesSubtype = 3;
inline constexpr uint32_t kIdgFramesVersion = 103;
inline constexpr uint16_t kIdgPresetInfoType = 3845;
// The header and eight slots the writer reserves; payloads start behind it.
inline constexpr uint32_t kIdgIndexBlockSize = 320;
// Header words of the camera: at most this many lead the camera-header row.
inline constexpr uint32_t kIdgCameraWords = 96;
// The largest image a frame header may describe.
inline constexpr uint32_t kIdgMaxSide = 4096;

inline constexpr uint32_t kIdgHeaderSize = 1100;

struct SIdgHeader : TByteRecord<kIdgHeaderSize>
{
  static constexpr std::size_t WidthOffset = 38;        // u16
  static constexpr std::size_t HeightOffset = 40;       // u16
  static constexpr std::size_t FirstColumnOffset = 46;  // u16
  static constexpr std::size_t LastColumnOffset = 48;   // u16
  static constexpr std::size_t FirstRowOffset = 50;     // u16; 0: no camera-header row
  static constexpr std::size_t LastRowOffset = 52;      // u16
  static constexpr std::size_t BitDepthOffset = 56;     // u16
  static constexpr std::size_t ParametersOffset = 84;   // 8 floats
  static constexpr std::size_t CameraModelOffset = 332; // char[32]
  static constexpr std::size_t TMaxOffset = 296;        // float, kelvin
  static constexpr std::size_t TMinOffset = 312;        // float, kelvin
  static constexpr std::size_t ROffset = 140;
  static constexpr std::size_t BOffset = 144;
  static constexpr std::size_t FOffset = 148;
  static constexpr std::size_t RbfGainOffset = 622;
  static constexpr std::size_t RbfOffsetOffset = 626;
  static constexpr std::size_t FileTimeOffset = 878;     // u64 FILETIME, UTC
  static constexpr std::size_t FrameCounterOffset = 886; // u32
  static constexpr std::size_t FrameRateOffset = 892;    // u16
  static constexpr std::size_t FrontPanelOffset = 906;   // float, kelvin
  static constexpr std::size_t AirGapOffset = 910;
  static constexpr std::size_t DewarOffset = 914;

  // Width and height from the valid columns and image rows; zero or
  // negative for a damaged header.
  int32_t GetWidth() const;
  int32_t GetHeight() const;
  bool HasCameraRow() const { return Get<uint16_t>(FirstRowOffset) != 0; }
  // The fixed-width text at the offset, up to its first NUL.
  std::string GetText(std::size_t offset, std::size_t width) const;
  // Puts a NUL into the last byte of every text field.
  void TerminateTexts();
  // The header a writer starts from: geometry, bit depth 14, the default
  // object parameters and the constant header words.
  static SIdgHeader MakeTemplate(uint16_t width, uint16_t height, uint16_t frameRate);
};

// The 64-byte preset-info record (entry 3845); the field-of-view part has
// the layout of the SEQ-ZFF field-of-view record.
struct SIdgPresetInfo : TByteRecord<64>
{
  static constexpr std::size_t SuperframingOffset = 0;  // u32
  static constexpr std::size_t IntegrationOffset = 4;   // f64, milliseconds
  static constexpr std::size_t ReservedOffset = 12;     // u32
  static constexpr std::size_t FovOffset = 16;          // 2 x f64
  static constexpr std::size_t FovValidOffset = 32;     // u32
  static constexpr std::size_t AutoFovOffset = 36;      // 2 x f64
  static constexpr std::size_t AutoFovValidOffset = 52; // u32

  // A cleared record: zeros but 1 in the reserved word.
  static SIdgPresetInfo Cleared();
};

// Copies the calibration block between a header and a factory calibration.
// `all` false copies only the calibration values (the instrument
// temperatures included) and leaves the three raw values, the 16-bit word,
// the texts and the last value of the object alone.
void IdgHeaderToCalibration(const SIdgHeader& header, reduce::COstrelFactoryCalReduceObject& calibration, bool all);
void IdgCalibrationToHeader(const reduce::COstrelFactoryCalReduceObject& calibration, SIdgHeader& header);
// The eight object parameters of the header (offsets 84 to 112).
void IdgHeaderToObjectParameters(const SIdgHeader& header, reduce::CObjectParametersReduceObject& parameters);
void IdgSetHeaderObjectParameters(SIdgHeader& header, const float (&values)[8]);

// counts(T) = (R / (exp(B / T) - F)) / RBFGain + RBFOffset in single
// precision, truncated toward zero into 16 bits (clamped to 0..65535).
uint16_t IdgTemperatureToCounts(const SIdgHeader& header, float kelvin);

// The camera's integration count for an integration time in milliseconds:
// ms / 1000 / 80 ns - 93, truncated toward zero; clamped into the 32-bit
// signed range first (a time that is not a number gives 0).
int32_t IdgIntegrationTicks(double milliseconds);

// The name of preset file `preset` made from any member's path: the path
// without its extension and the digit before it, the preset digit and the
// extension.
std::wstring IdgPresetFileName(const std::wstring& member, std::size_t preset);

} // namespace qor::file
