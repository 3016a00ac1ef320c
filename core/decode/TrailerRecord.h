#pragma once

// The per-frame record that Tesmar cameras send behind the tag "NAVU" and
// that the Tesmar and Orvastel filters make of their cameras' KORM
// trailers: already scaled values (kelvin, hertz, microseconds, frames per
// second), little-endian and unaligned. What a decoded record gives the
// stream's frame objects is the same for both families.

#include "core/base/DateTime.h"
#include "core/decode/StampedFrameFilter.h"
#include "core/io/ByteRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qor::reduce {

class CFrameFieldTable;
class CReduceObjectSet;
class CQueltaFactoryCalReduceObject;
class CQueltaFrameInfoReduceObject;

struct STesmarTrailer : TByteRecord<109>
{
  static constexpr std::size_t SizeOffset = 0;          // u16, 109
  static constexpr std::size_t ValidityOffset = 2;      // u32: bit 0 basic values, bit 1 lock-in values
  static constexpr std::size_t ClockOffset = 6;         // i64: microseconds since 1601-01-01
  static constexpr std::size_t CounterOffset = 14;      // i64
  static constexpr std::size_t PresetCountOffset = 22;  // u16
  static constexpr std::size_t VideoPresetOffset = 24;  // u16
  static constexpr std::size_t VideoUpperOffset = 26;   // u16: the upper video-preset nibble
  static constexpr std::size_t PresetByteOffset = 28;   // u16
  static constexpr std::size_t DetectorTempOffset = 30; // f32, K
  static constexpr std::size_t SensorTempOffset = 34;   // 4 x f32, K
  static constexpr std::size_t MasterClockOffset = 50;  // f32, Hz
  static constexpr std::size_t IntegrationOffset = 54;  // f32, microseconds
  static constexpr std::size_t FrameRateOffset = 58;    // f32, frames per second
  static constexpr std::size_t FilterPositionOffset = 62;
  static constexpr std::size_t ExternalTriggerOffset = 63;
  static constexpr std::size_t DataDisableOffset = 64;
  static constexpr std::size_t PageIndexOffset = 65;
  static constexpr std::size_t LensChangeOffset = 66;
  static constexpr std::size_t SignalGrabbedOffset = 67;
  static constexpr std::size_t TriggerInputOffset = 68; // the event byte
  static constexpr std::size_t IrigFlagsOffset = 69;    // bit 0 IRIG time valid, bit 2 no year
  static constexpr std::size_t IrigDayOffset = 70;      // u16
  static constexpr std::size_t IrigHourOffset = 72;
  static constexpr std::size_t IrigMinuteOffset = 73;
  static constexpr std::size_t IrigSecondOffset = 74;
  static constexpr std::size_t IrigMicrosecondsOffset = 75; // u32
  static constexpr std::size_t IrigYearOffset = 79;         // year - 2000
  static constexpr std::size_t LockinWordOffset = 80;       // u16, passed on
  static constexpr std::size_t LockinPeriodOffset = 82;     // u32
  static constexpr std::size_t LockinPhaseOffset = 86;      // u32
  static constexpr std::size_t LockinMinOffset = 90;
  static constexpr std::size_t LockinMaxOffset = 91;
  static constexpr std::size_t SignalNumberOffset = 92;
  static constexpr std::size_t LockinMeansOffset = 93; // 4 x u16
  static constexpr uint16_t RecordSize = 109;
  static constexpr uint32_t BasicValues = 1;
  static constexpr uint32_t LockinValues = 2;
  static constexpr uint8_t IrigValid = 0x01;
  static constexpr uint8_t IrigWithoutYear = 0x04;

  // The frame's time and its source: the IRIG fields when they are valid
  // (IRIG), else the camera clock (Camera); zone Unknown.
  CDateTime GetTime(int32_t& timeSource) const;
};

// The camera clock (microseconds since 1601) as a time, zone Unknown; the
// cleared time for a clock beyond the representable range.
CDateTime CameraClockTime(int64_t microseconds);

// Detector temperature and integration time into the factory calibration.
void ApplyTrailerCalibration(const STesmarTrailer& record, CQueltaFactoryCalReduceObject& calibration);
// Every record value into the Quelta frame information (valid afterwards);
// the integration time truncated toward zero.
void FillQueltaFrameInfo(const STesmarTrailer& record, CQueltaFrameInfoReduceObject& frameInfo);

// How a family shows the record's values as frame fields.
struct STrailerFieldStyle
{
  uint32_t videoPreset;     // the "VideoPreset" value
  std::size_t sensorCount;  // "SensorTemp[i]" fields
  const char* detectorUnit; // unit of "DetectorTemp"
  bool signalGrabbed;       // with "InputSignalGrabb"
};

// The extra fields of a frame with a record: integration time, frame rate,
// presets, temperatures, clock, trigger, lock-in values; floats as their
// shortest text.
void WriteTrailerFields(const STesmarTrailer& record, const STrailerFieldStyle& style, CFrameFieldTable& fields);

// What the filters of frames with such a record share: frames of 16-bit
// counts followed by the trailer, in the filter's frame format or as plain
// 16-bit frames; the frames carry their own stamp (read from the trailer by
// GetFrameStamp) with a 32-bit counter, and one event, "TriggerInput".
class CTrailerRecordFilter : public CStampedFrameFilter
{
public:
  // True for the frame format.
  bool HasDirectView(const SGuid& format) const override;
  // The frame's 16-bit words in place, as stored; false for other formats
  // than the frame format and plain 16-bit frames, and when the raw frame
  // is shorter than the image.
  bool GetDirectView(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, TypedImageView& view) override;
  uint32_t GetFrameIdMask() const override;
  bool GetEventNames(const SGuid& format, std::vector<std::string>& names) const override;

protected:
  explicit CTrailerRecordFilter(const SGuid& frameFormat) : m_frameFormat(frameFormat) {}

  // The frame objects of (stream, preset), each created when missing. From
  // a record: the Quelta factory calibration's integration time and
  // detector temperature, the frame information (the record's time, the
  // low 32 bits of its counter, the fields in the style given) and the
  // Quelta frame information. Without one, nothing comes from the trailer:
  // the frame information takes the filter's own counter and the
  // computer's clock, the Quelta frame information is reset and the
  // calibration left alone. The counter advances either way. False when
  // an object cannot be made.
  bool FillFrameObjects(const STesmarTrailer* record, const STrailerFieldStyle& style, uint16_t stream, uint8_t preset,
                        CReduceObjectSet& objects);
  // The first of `count` event bytes, `stride` bytes apart from `first`,
  // that is set: state true and its index, else false and 0.
  static void FindEvent(const uint8_t* first, uint64_t stride, uint16_t count, bool& state, uint16_t& subframe);

private:
  SGuid m_frameFormat;
  uint16_t m_counter = 0;
};

} // namespace qor::reduce
