#pragma once

// The bytes of a PTW recording: one stream of 16-bit counts with up to eight
// presets (calibration ranges).
//
// A file starts with a main header of H bytes (offset 11): a 3476-byte base
// header followed, in files of several presets, by the 332-byte records of
// presets 1 to n - 1. Frame k then lies at H + 2 S k (S, offset 19, is the
// frame stride in 16-bit words): a frame header of F bytes (offset 15), then
// width x height counts, row after row. All numbers are little-endian; text
// fields end at their first zero byte and hold at most their width minus one
// characters.
//
// A recording is one file (version 6 or later, its frames of all presets
// interleaved, each frame header naming its preset), a set of up to four
// files name_1.ptw ... name_4.ptw holding one preset each, or a legacy file
// (version below 6) of one preset. Two optional side files lie beside it:
// ".inc", a keyword text header holding the field of view, and ".obxset",
// the per-file display settings as they are.

#include "core/base/DateTime.h"
#include "core/io/ByteRecord.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

namespace qor::file {

static_assert(std::endian::native == std::endian::little, "PTW records are accessed in place as little-endian");

// A fixed-size record of little-endian fields, with the text fields of PTW
// files: a field of `width` bytes holds at most width - 1 characters and a
// terminating zero.
template <std::size_t N>
struct TPtwRecord : TByteRecord<N>
{
  static constexpr std::size_t ByteSize = N;

  void Clear() { this->bytes.fill(0); }
  // At most width - 1 characters, up to the first zero byte.
  std::string GetTextField(std::size_t offset, std::size_t width) const
  {
    std::string text;
    for (std::size_t i = offset; i + 1 < offset + width && i < N && this->bytes[i] != 0; ++i)
      text.push_back(static_cast<char>(this->bytes[i]));
    return text;
  }
  // At most width - 1 characters of the text (up to its first zero), then
  // zero bytes to the end of the field.
  void PutTextField(std::size_t offset, std::size_t width, std::string_view text)
  {
    if (width == 0 || offset > N || width > N - offset)
      return;
    text = text.substr(0, text.find('\0'));
    std::memset(this->bytes.data() + offset, 0, width);
    std::memcpy(this->bytes.data() + offset, text.data(), text.size() < width - 1 ? text.size() : width - 1);
  }
  // Copies `count` bytes between records (bounded like the fields).
  template <std::size_t Other>
  void CopyFrom(std::size_t offset, const TPtwRecord<Other>& source, std::size_t sourceOffset, std::size_t count)
  {
    if (offset <= N && count <= N - offset && sourceOffset <= Other && count <= Other - sourceOffset)
      std::memcpy(this->bytes.data() + offset, source.bytes.data() + sourceOffset, count);
  }
};

// The factory calibration of one preset: thirteen 32-bit values, stored in
// two orders (the main header puts the quadratic coefficient first, a preset
// record last).
struct SPtwCalibration
{
  static constexpr uint32_t PresentSize = 52;

  float quadratic = 0.0f;
  uint32_t blockSize = 0;       // 52 when a calibration is present
  int32_t type = 0;             // 2 and 3 are the models in use
  uint32_t lowCount = 0;        // low 16 bits used
  uint32_t highCount = 0;       // low 16 bits used
  float lowTemperature = 0.0f;  // kelvin
  float highTemperature = 0.0f; // kelvin
  float countOffset = 0.0f;
  float intTimeOffset = 0.0f;
  float divisor = 0.0f;
  float additive = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  // A block counts only with a non-zero size and a model in use.
  bool IsPresent() const { return blockSize != 0 && (type == 2 || type == 3); }

  // Main-header order at `offset` (the quadratic coefficient first).
  template <std::size_t Size>
  void ReadHeaderOrder(const TPtwRecord<Size>& record, std::size_t offset)
  {
    ReadFields(record, offset + 4, offset);
  }
  template <std::size_t Size>
  void WriteHeaderOrder(TPtwRecord<Size>& record, std::size_t offset) const
  {
    WriteFields(record, offset + 4, offset);
  }
  // Preset-record order at `offset` (the quadratic coefficient last).
  template <std::size_t Size>
  void ReadRecordOrder(const TPtwRecord<Size>& record, std::size_t offset)
  {
    ReadFields(record, offset, offset + 48);
  }
  template <std::size_t Size>
  void WriteRecordOrder(TPtwRecord<Size>& record, std::size_t offset) const
  {
    WriteFields(record, offset, offset + 48);
  }

private:
  // The twelve values from the block size on at `values`, the quadratic
  // coefficient at `quadraticAt`.
  template <std::size_t Size>
  void ReadFields(const TPtwRecord<Size>& record, std::size_t values, std::size_t quadraticAt);
  template <std::size_t Size>
  void WriteFields(TPtwRecord<Size>& record, std::size_t values, std::size_t quadraticAt) const;
};

// The 3476-byte base main header.
struct SPtwMainHeader : TPtwRecord<3476>
{
  static constexpr std::size_t Signature = 0;   // 5 bytes
  static constexpr std::size_t VersionText = 5; // 5 bytes
  static constexpr std::size_t EndOfText = 10;
  static constexpr std::size_t HeaderSize = 11;
  static constexpr std::size_t FrameHeaderSize = 15;
  static constexpr std::size_t FrameStride = 19; // 16-bit words
  static constexpr std::size_t PixelCount = 23;
  static constexpr std::size_t FrameCount = 27;
  static constexpr std::size_t Year = 35; // u16
  static constexpr std::size_t Day = 37;
  static constexpr std::size_t Month = 38;
  static constexpr std::size_t Minute = 39;
  static constexpr std::size_t Hour = 40;
  static constexpr std::size_t Centisecond = 41;
  static constexpr std::size_t Second = 42;
  static constexpr std::size_t MillisecondUnit = 43;
  static constexpr std::size_t CameraModel = 44; // 20 bytes each
  static constexpr std::size_t LensName = 64;
  static constexpr std::size_t FilterName = 84;
  static constexpr std::size_t CameraText4 = 104;
  static constexpr std::size_t TextWidth = 20;
  static constexpr std::size_t CameraValue1 = 188; // four 32-bit values
  static constexpr std::size_t SensorTemp0 = 212;
  static constexpr std::size_t SensorTemp1 = 216;
  static constexpr std::size_t SerialNumber = 220;
  static constexpr std::size_t SerialWidth = 11;
  static constexpr std::size_t CameraValue5 = 239;
  static constexpr std::size_t Width = 377;
  static constexpr std::size_t Height = 379;
  static constexpr std::size_t SignificantBits = 381;
  static constexpr std::size_t CameraValue6 = 397;
  static constexpr std::size_t FramePeriod = 403;     // seconds
  static constexpr std::size_t IntegrationTime = 407; // seconds, preset 0
  static constexpr std::size_t PresetNumber = 557;
  static constexpr std::size_t PresetText2 = 1663; // 20 bytes
  static constexpr std::size_t CameraFlag7 = 2408;
  static constexpr std::size_t CameraFlag8 = 2409;
  static constexpr std::size_t CameraFlag9 = 2414;
  static constexpr std::size_t CameraFlag10 = 2415;
  static constexpr std::size_t MasterClock = 2437;
  static constexpr std::size_t PresetCount = 2935; // u16, low byte used
  static constexpr std::size_t PresetRecordSize = 2937;
  static constexpr std::size_t Calibration = 3024; // 52 bytes, header order

  // Files of version 6 and later are not legacy files.
  static constexpr uint32_t FirstPresetVersion = 6;
  static constexpr uint16_t DefaultSignificantBits = 14;

  static constexpr std::size_t SignatureSize = 5;

  // The five bytes are one of "PTR", "PTW", "KOR", each followed by zero bytes.
  static bool IsSignature(const uint8_t* bytes);
  bool HasSignature() const { return IsSignature(bytes.data() + Signature); }
  // The leading decimal digits of the version text; 0 when it starts with
  // anything else.
  uint32_t GetVersion() const;
  // The low byte of the preset count field.
  uint8_t GetPresetCount() const { return static_cast<uint8_t>(Get<uint16_t>(PresetCount)); }
  SPtwCalibration GetCalibration() const;
};

// One 332-byte preset record.
struct SPtwPresetRecord : TPtwRecord<332>
{
  static constexpr std::size_t FilterName = 0;        // 20 bytes
  static constexpr std::size_t Text2 = 20;            // 20 bytes
  static constexpr std::size_t IntegrationTime = 276; // seconds
  static constexpr std::size_t Calibration = 280;     // 52 bytes, record order

  SPtwCalibration GetCalibration() const;
  // The record of preset 0, which the file keeps in its base header.
  static SPtwPresetRecord FromMainHeader(const SPtwMainHeader& header);
};

// The frame header as far as this system reads and writes it (1016 bytes;
// longer stored headers are read up to this size, shorter ones padded with
// zero).
struct SPtwFrameHeader : TPtwRecord<1016>
{
  static constexpr std::size_t Minute = 80;
  static constexpr std::size_t Hour = 81;
  static constexpr std::size_t Centisecond = 82;
  static constexpr std::size_t Second = 83;
  static constexpr std::size_t MillisecondUnit = 160;
  static constexpr std::size_t Microsecond = 161; // u16
  static constexpr std::size_t Reserved163 = 163; // f32, 0
  static constexpr std::size_t DetectorTemp = 228;
  static constexpr std::size_t SensorTemp = 232; // four floats
  static constexpr std::size_t AuxLockinWord = 248;
  static constexpr std::size_t LockinPeriod = 250;
  static constexpr std::size_t LockinPhase = 254;
  static constexpr std::size_t LockinMax = 258;
  static constexpr std::size_t LockinMin = 259;
  static constexpr std::size_t SignalNumber = 260;
  static constexpr std::size_t LockinMeanValue = 261; // four u16
  static constexpr std::size_t PresetPlusOne = 277;
  static constexpr std::size_t Marker278 = 278; // i32, 1
  static constexpr std::size_t Marker282 = 282; // u16, 0
  static constexpr std::size_t Width = 284;
  static constexpr std::size_t Height = 286;
  static constexpr std::size_t IntegrationTime = 288; // seconds
  static constexpr std::size_t FrameCounter = 292;    // u64
  static constexpr std::size_t PageIndex = 300;
  static constexpr std::size_t CameraClock = 301; // i64, microseconds since 1601
  static constexpr std::size_t TimeCodeFlags = 309;
  static constexpr std::size_t TimeCodeDay = 310; // u16, day of year
  static constexpr std::size_t TimeCodeHour = 312;
  static constexpr std::size_t TimeCodeMinute = 313;
  static constexpr std::size_t TimeCodeSecond = 314;
  static constexpr std::size_t TimeCodeMicroseconds = 315; // u32, within the second
  static constexpr std::size_t TimeCodeYear = 319;         // year - 2000

  // Time-code flag bits.
  static constexpr uint8_t TimeCodeValid = 0x01;
  static constexpr uint8_t TimeCodeWithoutYear = 0x04;

  // The frame's preset: the stored value minus one, 0 for a stored 0.
  uint8_t GetPreset() const;
  uint64_t GetFrameCounter() const { return Get<uint64_t>(FrameCounter); }
};

// Where the frames of one file lie, from its base header and its size.
struct SPtwGeometry
{
  uint64_t headerSize = 0;      // H, bytes
  uint64_t frameHeaderSize = 0; // F, bytes
  uint64_t stride = 0;          // S, 16-bit words from one frame to the next
  uint64_t pixels = 0;          // counts per frame (width x height)
  uint32_t frameCount = 0;      // frames the file holds whole
  uint16_t width = 0;
  uint16_t height = 0;

  uint64_t FrameOffset(uint32_t frame) const { return headerSize + 2 * stride * frame; }
  uint64_t PixelOffset(uint32_t frame) const { return FrameOffset(frame) + frameHeaderSize; }
};

// The geometry of a file of `fileSize` bytes whose base header was read.
// When the stored pixel count differs from width x height, width x height
// counts and a stride of that plus F / 2 are used. False for a header the
// frames cannot be placed by: no pixels, a main header beyond the file, or
// a stride that makes frames overlap or coincide. The frame count is the
// stored one, cut to the frames the file holds whole.
bool GetPtwGeometry(const SPtwMainHeader& header, uint64_t fileSize, SPtwGeometry& geometry);

// The time of a frame: from its time code when the frame carries a valid
// one (without a year: IRIG time), else the date of the main header and the
// clock fields of the frame. Zone Unknown.
CDateTime GetPtwFrameTime(const SPtwMainHeader& header, const SPtwFrameHeader& frame);

// File names.
//
// The pattern of the members of a set.
inline constexpr const wchar_t* kPtwSetPattern = L"*_1.ptw|*_2.ptw|*_3.ptw|*_4.ptw";
// The path names a set member (name_1.ptw to name_4.ptw).
bool IsPtwSetMemberPath(const std::wstring& path);
// Member `index` (1 to 4) of the set the member path belongs to.
std::wstring GetPtwMemberPath(const std::wstring& memberPath, int index);
// The ".inc" side file: one per set (rec_2.ptw and rec.ptw both give rec.inc).
std::wstring GetPtwIncPath(const std::wstring& path);
// The ".obxset" side file, beside the ".inc" file.
std::wstring GetPtwSettingsPath(const std::wstring& path);
// The name a writer creates for a requested name: a name whose stem ends in
// "-PS" and one character (rec-PS1.ptw) loses those four characters.
std::wstring GetPtwWriterPath(const std::wstring& path);

// ---- Template definitions ----

template <std::size_t Size>
void SPtwCalibration::ReadFields(const TPtwRecord<Size>& record, std::size_t values, std::size_t quadraticAt)
{
  quadratic = record.template Get<float>(quadraticAt);
  blockSize = record.template Get<uint32_t>(values);
  type = record.template Get<int32_t>(values + 4);
  lowCount = record.template Get<uint32_t>(values + 8);
  highCount = record.template Get<uint32_t>(values + 12);
  float* const floats[] = {&lowTemperature, &highTemperature, &countOffset, &intTimeOffset,
                           &divisor,        &additive,        &b,           &a};
  for (std::size_t i = 0; i < std::size(floats); ++i)
    *floats[i] = record.template Get<float>(values + 16 + 4 * i);
}

template <std::size_t Size>
void SPtwCalibration::WriteFields(TPtwRecord<Size>& record, std::size_t values, std::size_t quadraticAt) const
{
  record.Put(quadraticAt, quadratic);
  record.Put(values, blockSize);
  record.Put(values + 4, type);
  record.Put(values + 8, lowCount);
  record.Put(values + 12, highCount);
  const float floats[] = {lowTemperature, highTemperature, countOffset, intTimeOffset, divisor, additive, b, a};
  for (std::size_t i = 0; i < std::size(floats); ++i)
    record.Put(values + 16 + 4 * i, floats[i]);
}

} // namespace qor::file
