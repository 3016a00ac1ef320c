#pragma once

#include "core/base/DateTime.h"
#include "core/decode/CameraFrameParts.h"

#include <cstdint>
#include <span>

namespace qor::reduce {

// Frames of the Pradovi platform: height + 1 rows of width 16-bit words, the
// first row holding the header, one byte in the low eight bits of each word
// (the high eight bits are not read), rows 1 to height the image. The
// header record is the first min(width, 96) words of a frame.
inline constexpr SGuid kPixelFormatPradovi{
    0x1A3CAA37, 0x2D15, 0x4D6D, {0xB4, 0xFE, 0xB1, 0xFC, 0x23, 0x32, 0xD4, 0x9A}};
inline constexpr SGuid kPradoviHeaderLayout{
    0xE71E484F, 0x1C37, 0x4BB8, {0xB4, 0xE2, 0xEB, 0xF0, 0x72, 0x74, 0x02, 0xF9}};

// The unpacked header. The camera time is BCD day-of-year time without a
// year; temperatures are in degrees Celsius.
struct SPradoviHeader
{
  uint8_t preset = 0;            // 0 to 3
  uint32_t integrationCount = 0; // read as a signed count
  uint16_t frameCounter = 0;
  bool saturationFlag = false;
  uint32_t saturationCount = 0; // 20 bits
  uint32_t fpaControlWord = 0;
  uint32_t fpaWindowWord = 0;
  uint16_t resolution = 0; // bits; the whole word 20
  int32_t dayOfYear = 0;
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  int32_t millisecond = 0;
  int32_t microsecond = 0;
  float airGapTemp = 0.0f;
  float dewarTemp = 0.0f;
  float frontPanelTemp = 0.0f;

  // (count + 93) x 80 ns, in milliseconds.
  double GetIntegrationTime() const;
  // The IRIG time without a year, zone Unknown.
  CDateTime GetTime() const;
};

// Header words a frame of that width uses: up to the dewar temperature,
// which narrow frames (width below 96) keep 45 words earlier: 94 words, or
// 49 for narrow frames.
uint16_t GetPradoviHeaderWordCount(uint16_t width);

// Parses the header words (host order) of a frame of that width. False for
// frames narrower than 49 pixels, whose header row cannot hold the header,
// and for fewer words than GetPradoviHeaderWordCount.
bool ParsePradoviHeader(SPradoviHeader& header, std::span<const uint16_t> words, uint16_t width);

// The inverse of ParsePradoviHeader: writes the header into the first words
// of a frame of that width (host order). Words 1 to 23 and the temperature
// words take a new low byte and keep their high byte; the time words are
// written whole. Parsing the words back gives every field, the temperatures
// to the sensor's resolution. False, nothing written, when the width is
// below 49 or the buffer holds fewer than GetPradoviHeaderWordCount words.
bool WritePradoviHeader(const SPradoviHeader& header, std::span<uint16_t> words, uint16_t width);

// Decodes Pradovi frames (registered as "Pradovi", calling itself
// "QJ5200"): the image below the header row, the frame information with
// the frame counter, the IRIG time and eleven header fields, the raw header
// words in the stream's Pradovi frame information, and the three instrument
// temperatures for the Ostrel factory calibration's drift correction.
// Accepts plain 16-bit frames, the "ZODA" frame format and the header
// record. Holds no state.
class CPradoviFilter : public CHeaderRowFilter
{
public:
  static constexpr const char* ClassName = "Pradovi";

  CPradoviFilter();

  // "QJ5200".
  const char* GetName() const override;
  // False before any object is touched for another format, a view of an
  // element type other than UInt16 and none, or a header that the raw data
  // does not hold (see ParsePradoviHeader). A present view receives as many
  // image bytes as it and the raw frame hold.
  bool Decode(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream, TypedImageView view,
              CReduceObjectSet& objects, uint8_t& preset) override;
  // The header's preset, frame counter and time.
  bool GetFrameStamp(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset, uint64_t& id,
                     CDateTime& time) override;

private:
  bool ReadHeader(ByteSpan raw, const SGuid& format, uint16_t width, SPradoviHeader& header) const;
};

// Registers "Pradovi" with the frame format and the header record, and the
// frame format as the pixel format "ZODA"; true.
bool RegisterPradoviFilter();

} // namespace qor::reduce
