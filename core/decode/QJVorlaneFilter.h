#pragma once

#include "core/base/DateTime.h"
#include "core/decode/CameraFrameParts.h"

#include <array>
#include <cstdint>
#include <span>

namespace qor::reduce {

// Frames of QJVorlane cameras: height + 1 rows of width 16-bit words, the
// first row holding the header (one byte in the low eight bits of each word,
// multi-byte values over consecutive words, the camera time as 16 BCD
// digits), rows 1 to height the image. The header record is the first
// min(width, 128) words of a frame.
inline constexpr SGuid kPixelFormatQJVorlane{
    0x8C2E0C91, 0xA8D9, 0x47E7, {0x86, 0x67, 0x48, 0x25, 0x77, 0xF3, 0x66, 0xB4}};
inline constexpr SGuid kQJVorlaneHeaderLayout{
    0x20DD2639, 0x38C0, 0x4E57, {0x99, 0xEE, 0x1B, 0x92, 0x24, 0xF8, 0xE5, 0xE2}};

// The header words that are read: 0 to 123.
inline constexpr std::size_t kQJVorlaneHeaderWords = 124;

// Reading the header words: b(i) is the low byte of word i; a word beyond
// the span reads 0. Multi-byte values take consecutive words, the first the
// most significant unless lowFirst.
uint8_t GetHeaderByte(std::span<const uint16_t> words, std::size_t i);
uint16_t GetHeaderUInt16(std::span<const uint16_t> words, std::size_t i, bool lowFirst);
uint32_t GetHeaderUInt24(std::span<const uint16_t> words, std::size_t i, bool lowFirst);
uint32_t GetHeaderUInt32(std::span<const uint16_t> words, std::size_t i, bool lowFirst);
// n bits from bit offset o of b(i) (0 is bit 7, counting downwards),
// continuing into b(i + 1); 0 for o above 7, n of 0 or a field that would
// leave the two bytes.
uint32_t GetHeaderBits(std::span<const uint16_t> words, std::size_t i, uint32_t o, uint32_t n);
// Bits 4-7 of b(i) with high, else bits 0-3.
uint8_t GetHeaderNibble(std::span<const uint16_t> words, std::size_t i, bool high);

// The unpacked header; temperatures in degrees Celsius, voltages in volts.
struct SQJVorlaneHeader
{
  uint8_t byte0 = 0;
  uint8_t preset = 0;
  double integration = 0.0; // the count x 156.25, nanoseconds
  std::array<uint8_t, 10> fpaControlWord{};
  uint32_t frameCounter = 0; // 24 bits
  uint16_t saturationThreshold = 0;
  uint32_t saturatedPixels = 0;
  uint16_t dayOfYear = 0;
  uint8_t hour = 0;
  uint8_t minute = 0;
  uint8_t second = 0;
  uint16_t millisecond = 0;
  uint16_t microsecond = 0;
  bool irigLocked = false;
  uint8_t humiditySensor = 0;
  uint8_t pressureSensor = 0;
  float tempSensor = 0.0f;
  float frontPanelTemp = 0.0f;
  float airGapTemp = 0.0f;
  float dewarTemp = 0.0f;
  float digitalGain = 0.0f;
  float digitalOffset = 0.0f;
  uint8_t adResolution = 0;
  float analogOffset = 0.0f;
  std::array<float, 3> analogIn{};
  uint8_t digitalIn = 0;
  uint8_t digitalOut = 0;
  double frameRate = 0.0; // frames per second
  uint32_t saturationPixelThreshold = 0;
  bool saturationFlag = false;
  uint8_t detectorType = 0;
  uint8_t roicType = 0;
  uint8_t cameraType = 0;
  uint32_t cameraSn = 0;
  uint8_t lensId = 0;

  // The IRIG time without a year, zone Unknown.
  CDateTime GetTime() const;
};

// The time block (words 24 to 31): day of year (a day of 1234 or more less
// 1233), hour, minute, second, millisecond and microsecond. Digits are
// taken as they are (10 to 15 included).
void DecodeQJVorlaneTime(std::span<const uint16_t, 8> block, SQJVorlaneHeader& header);
// Unpacks and scales the header; false for fewer than 124 words.
bool ParseQJVorlaneHeader(SQJVorlaneHeader& header, std::span<const uint16_t> words);

// Decodes QJVorlane frames (and plain 16-bit frames and header records laid
// out the same way): the image below the header row, the frame information
// of the frame's preset with the 24-bit frame counter, the IRIG time and 30
// "QJ7400_" fields. Holds no state. The header needs 248 bytes of raw data;
// a present view must be a UInt16 view of width x height and the raw frame
// must then hold height + 1 rows (else false, nothing written).
class CQJVorlaneFilter : public CHeaderRowFilter
{
public:
  static constexpr const char* ClassName = "QJVorlane";

  CQJVorlaneFilter();

  const char* GetName() const override { return ClassName; }
  bool Decode(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream, TypedImageView view,
              CReduceObjectSet& objects, uint8_t& preset) override;
  // The header's preset, frame counter and time.
  bool GetFrameStamp(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset, uint64_t& id,
                     CDateTime& time) override;
  uint32_t GetFrameIdMask() const override;

private:
  bool ReadHeader(ByteSpan raw, const SGuid& format, SQJVorlaneHeader& header) const;
};

// Registers "QJVorlane" with the frame format and the header record, and
// the frame format as the pixel format "QJV"; true.
bool RegisterQJVorlaneFilter();

} // namespace qor::reduce
