#pragma once

#include "core/base/DateTime.h"
#include "core/decode/CameraFrameParts.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qor::reduce {

class CFrameFieldTable;

// Frames of the Drovak camera family: height + 1 rows of width 16-bit
// words, the first row a header row whose first 132 bytes hold the camera's
// header, rows 1 to height the image. A header record is the start of the
// header row cut out of a frame (at most 96 bytes for RS frames, 128 for QJ
// frames), stored beside the frame and decoded on its own.
inline constexpr SGuid kPixelFormatDrovakRS{
    0xB3CC3849, 0x01F1, 0x499C, {0x90, 0xE6, 0x47, 0x99, 0xCE, 0x29, 0x79, 0xFF}};
inline constexpr SGuid kDrovakRSHeaderLayout{
    0xABD16A8F, 0xBB4A, 0x415C, {0x9B, 0xC6, 0x7A, 0xB3, 0x87, 0x74, 0x3F, 0x25}};
inline constexpr SGuid kPixelFormatDrovakQJ{
    0x762A7AEB, 0xB98E, 0x4628, {0x8A, 0x7B, 0x7A, 0xEE, 0x73, 0x7F, 0x77, 0x54}};
inline constexpr SGuid kDrovakQJHeaderLayout{
    0x0C784596, 0xB058, 0x4D52, {0x90, 0xC3, 0xE9, 0x95, 0xD9, 0x17, 0x58, 0x65}};

// The header's bytes (little-endian, temperatures in hundredths of a
// kelvin).
inline constexpr std::size_t kDrovakHeaderSize = 132;

// The camera time of bytes 2 to 9: day of year and clock time without a
// year, the IRIG lock and the year byte (year - 2000, 0 for none).
struct SDrovakTime
{
  uint16_t dayOfYear = 0;
  uint8_t hour = 0;
  uint8_t minute = 0;
  uint8_t second = 0;
  uint16_t millisecond = 0;
  uint16_t microsecond = 0;
  bool irigLocked = false;
  uint8_t yearByte = 0;

  // The time as a date: without a year (withYear false, or a year byte of
  // 0) the IRIG placeholder year; zone Unknown, no UTC offset.
  CDateTime ToDateTime(bool withYear) const;
};

// The unpacked header; temperatures in degrees Celsius unless named K.
struct SDrovakHeader
{
  uint8_t headerId = 0;
  uint32_t clockFrequency = 0; // Hz, from the clock select byte
  SDrovakTime time;
  uint8_t activePreset = 0;
  bool cameraLinkNucOn = false;
  bool gigENucOn = false;
  bool videoNucOn = false;
  bool flagInFov = false;
  bool recordStart = false;
  bool trigger = false;
  float frontPanelTemp = 0.0f; // "ChassisTemp" of RS frames
  float airGapTemp = 0.0f;
  float internalTemp = 0.0f;
  float fpaTempK = 0.0f;
  uint32_t frameCounter = 0;
  double integrationTime = 0.0; // ms
  uint16_t filterId = 0;
  std::array<uint16_t, 5> fpaControlWords{};
  uint16_t saturationThreshold = 0;
  uint32_t saturatedPixels = 0;
  bool saturationFlag = false;
  double frameRate = 0.0; // frames per second
  float digitalGain = 0.0f;
  float digitalOffset = 0.0f;
  uint8_t detectorType = 0;
  uint8_t roicType = 0;
  uint8_t cameraType = 0;
  uint8_t cameraSubType = 0;
  float analogOffset = 0.0f; // V
  float mainBoardTemp = 0.0f;
  float powerBoardTemp = 0.0f;
  float digitizerBoardTemp = 0.0f;
  float nucFlagTemp = 0.0f;        // "LensTemp" of RS frames
  std::array<float, 3> analogIn{}; // V
  uint32_t lockinPhase = 0;
  uint32_t lockinPeriod = 0;
  uint16_t lockinValue = 0;
  uint8_t digitalIn = 0;
  uint8_t digitalOut = 0;
  uint16_t adResolution = 0;
  uint16_t cameraSn = 0;
  uint16_t lensId = 0;
  uint8_t fpaGainCode = 0;
  bool skimmingEnabled = false;
  uint16_t skimmingVoltage = 0; // hundredths of a volt
  uint32_t dbmfPixelCount = 0;
};

// Unpacks bytes 2 to 9.
SDrovakTime UnpackDrovakTime(const uint8_t* header);
// Unpacks the 132 header bytes.
void UnpackDrovakHeader(const uint8_t* header, SDrovakHeader& unpacked);

// The lens block of QJ headers (bytes 96 to 121), versions 0 and 1.
struct SDrovakLensInfo
{
  uint16_t kind = 0;
  float focalLength = 0.0f; // mm
  int32_t fovEncoderPos = 0;
  int32_t focusEncoderPos = 0;
  float analogTemp = 0.0f; // the temperatures in degrees Celsius, 0 where the kind has none
  float boardTemp = 0.0f;
  std::array<float, 3> extTemp{};
  uint16_t spare = 0;
  uint8_t expander = 0;
};

// 0 and the record filled for version 0 of kind 1 and version 1 of kind
// 1, 3 or 4; 2 for every other block (the record is then unspecified).
int ParseDrovakLensBlock(const uint8_t* header, SDrovakLensInfo& lens);

// What the two Drovak filters share: the header row, the typed fields
// (preset, frame counter, camera time and IRIG lock), the header record and
// the stamp and event operations. Header values are shown as they are (no
// range checks); a header record shorter than the 132 header bytes reads
// zero beyond its end.
class CDrovakFilter : public CHeaderRowFilter
{
public:
  // Fills the frame information of (stream, the frame's preset) and the
  // header fields. A present view must be a UInt16 view of width x height;
  // it receives the image rows that the raw frame holds. False, nothing
  // written, for a frame shorter than 132 bytes or a header record shorter
  // than 24; false after the metadata for an unfit view or a raw frame
  // shorter than its header row.
  bool Decode(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream, TypedImageView view,
              CReduceObjectSet& objects, uint8_t& preset) override;
  // The header's preset, frame counter and time.
  bool GetFrameStamp(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset, uint64_t& id,
                     CDateTime& time) override;
  // Event 0 "Trigger" (and for QJ frames 1 "RecordStart"); false for any
  // other index and for raw data shorter than 132 bytes.
  bool GetEventState(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t subframeCount,
                     uint8_t eventIndex, bool& state, uint16_t& subframe) override;
  bool ReservedFlag() const override;
  uint32_t GetFrameIdMask() const override;
  bool GetEventNames(const SGuid& format, std::vector<std::string>& names) const override;

protected:
  // The header record is the first min(width, recordWords) words of a
  // frame; withYear: a non-zero year byte dates the time.
  CDrovakFilter(const SGuid& frameFormat, const SGuid& headerLayout, uint16_t recordWords, bool withYear,
                std::vector<std::string> eventNames)
      : CHeaderRowFilter(frameFormat, headerLayout, recordWords), m_withYear(withYear),
        m_eventNames(std::move(eventNames))
  {
  }

  // The preset a decoded frame is filed under; the header's preset here.
  virtual uint8_t ChoosePreset(const SDrovakHeader& header, const SGuid& format, uint16_t stream,
                               CReduceObjectSet& objects) const;
  // The frame's extra fields, in the filter's order, and whatever else the
  // header feeds.
  virtual void WriteFields(const SDrovakHeader& header, const uint8_t* bytes, CReduceObjectSet& objects,
                           CFrameFieldTable& fields) const = 0;

private:
  // The 132 header bytes of the raw data: a frame must hold them, a header
  // record at least the typed fields (its missing bytes read 0).
  bool ReadHeader(ByteSpan raw, const SGuid& format, std::array<uint8_t, kDrovakHeaderSize>& bytes) const;

  bool m_withYear;
  std::vector<std::string> m_eventNames;
};

// Drovak-RS frames: 40 header fields.
class CDrovakFilterRS : public CDrovakFilter
{
public:
  static constexpr const char* ClassName = "Drovak-RS";

  CDrovakFilterRS();
  const char* GetName() const override { return ClassName; }

protected:
  void WriteFields(const SDrovakHeader& header, const uint8_t* bytes, CReduceObjectSet& objects,
                   CFrameFieldTable& fields) const override;
};

// Drovak-QJ frames: the time with its year, 48 header fields, the lens block
// and the field of view it gives (stored in the set's stream-0 FOV object).
// A header record on a stream whose source information has its dual-read
// flag set is filed under preset 0.
class CDrovakFilterQJ : public CDrovakFilter
{
public:
  static constexpr const char* ClassName = "Drovak-QJ";

  CDrovakFilterQJ();
  const char* GetName() const override { return ClassName; }

protected:
  uint8_t ChoosePreset(const SDrovakHeader& header, const SGuid& format, uint16_t stream,
                       CReduceObjectSet& objects) const override;
  void WriteFields(const SDrovakHeader& header, const uint8_t* bytes, CReduceObjectSet& objects,
                   CFrameFieldTable& fields) const override;
};

// Register the filters with their frame format and header record, and the
// frame formats as pixel formats; true.
bool RegisterDrovakFilterRS();
bool RegisterDrovakFilterQJ();

} // namespace qor::reduce
