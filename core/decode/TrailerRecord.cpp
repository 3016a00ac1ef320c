/*
 * Turns a trailer record into the reduce objects of a frame, for filters that bring their trailers
 * into this form. FillFrameObjects drives the work: it fetches three objects for the stream and
 * preset, then fills calibration, frame stamp, text fields and Quelta values from the record.
 * Without a record it numbers the frame by a running counter and stamps it with the computer's
 * clock. Many values go out twice, as text and as typed members, so a change to one usually
 * concerns both.
 */
#include "core/decode/TrailerRecord.h"

#include "core/decode/CameraFrameParts.h"
#include "core/pixels/FloatToInt.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/QueltaFactoryCalReduceObject.h"
#include "core/reduce/QueltaFrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"

#include <fmt/format.h>

namespace qor::reduce {

namespace {

using R = STesmarTrailer;

// File times count in steps of 100 nanoseconds.
constexpr int64_t kTicksPerMicrosecond = 10;

} // namespace

CDateTime CameraClockTime(int64_t microseconds)
{
  int64_t ticks = 0;
  // Signed overflow would be undefined, so a clock beyond about 9.2e17 microseconds in either
  // direction gives a default CDateTime instead.
  if (__builtin_mul_overflow(microseconds, kTicksPerMicrosecond, &ticks))
    return {};
  // Only the unit is changed, so the camera clock is taken to count from the same epoch as a file
  // time.
  return CDateTime::FromFileTime(ticks, CDateTime::Unknown);
}

CDateTime STesmarTrailer::GetTime(int32_t& timeSource) const
{
  const uint8_t flags = Get<uint8_t>(IrigFlagsOffset);
  // Without a valid IRIG signal the camera's own clock is used, and the caller learns this through
  // timeSource.
  if ((flags & IrigValid) == 0) {
    timeSource = TimeSourceCamera;
    return CameraClockTime(Get<int64_t>(ClockOffset));
  }
  timeSource = TimeSourceIRIG;
  // Stays empty when the signal carries no year; otherwise a stored 24 gives 2024.
  std::optional<int16_t> year;
  if ((flags & IrigWithoutYear) == 0)
    year = static_cast<int16_t>(2000 + Get<uint8_t>(IrigYearOffset));
  const uint32_t u = Get<uint32_t>(IrigMicrosecondsOffset);
  // The microseconds of the second are split in two: 123456 becomes 123 milliseconds and 456
  // microseconds.
  const STimeOfDay clock(Get<uint8_t>(IrigHourOffset), Get<uint8_t>(IrigMinuteOffset), Get<uint8_t>(IrigSecondOffset),
                         static_cast<uint16_t>(u / 1000), static_cast<uint16_t>(u % 1000));
  return CDateTime(SOrdinalDate(year, Get<uint16_t>(IrigDayOffset)), clock, CDateTime::Unknown);
}

void ApplyTrailerCalibration(const STesmarTrailer& record, CQueltaFactoryCalReduceObject& calibration)
{
  calibration.detectorTemp = record.Get<float>(R::DetectorTempOffset);
  // Kept with its fraction here, unlike in FillQueltaFrameInfo.
  calibration.integrationTime = record.Get<float>(R::IntegrationOffset);
}

void FillQueltaFrameInfo(const STesmarTrailer& r, CQueltaFrameInfoReduceObject& q)
{
  q.valid = true;
  // The casts to signed types keep the bits, so a validity word of 0xFFFFFFFF shows as -1; the
  // 16-bit values below behave alike.
  q.statusWord = static_cast<int32_t>(r.Get<uint32_t>(R::ValidityOffset));
  q.timeStamp = r.Get<int64_t>(R::ClockOffset);
  q.frameCounter = r.Get<int64_t>(R::CounterOffset);
  q.numPresets = static_cast<int16_t>(r.Get<uint16_t>(R::PresetCountOffset));
  q.videoPreset = static_cast<int16_t>(r.Get<uint16_t>(R::VideoPresetOffset));
  q.videoPresetHigh = static_cast<int16_t>(r.Get<uint16_t>(R::VideoUpperOffset));
  q.presetNumber = static_cast<int16_t>(r.Get<uint16_t>(R::PresetByteOffset));
  q.detectorTemp = r.Get<float>(R::DetectorTempOffset);
  for (std::size_t i = 0; i < 4; ++i)
    q.sensorTemp[i] = r.Get<float>(R::SensorTempOffset + 4 * i);
  q.masterClock = r.Get<float>(R::MasterClockOffset);
  // Passing through a 32-bit integer drops the fraction of the microseconds, so this value can
  // differ from the calibration's and from the text field's.
  q.integrationTime = static_cast<float>(TruncI32(r.Get<float>(R::IntegrationOffset)));
  q.frameRate = r.Get<float>(R::FrameRateOffset);
  q.filterPosition = r.Get<uint8_t>(R::FilterPositionOffset);
  q.externalTrigger = r.Get<uint8_t>(R::ExternalTriggerOffset);
  q.dataDisable = r.Get<uint8_t>(R::DataDisableOffset);
  q.pageIndex = r.Get<uint8_t>(R::PageIndexOffset);
  q.lensChange = r.Get<uint8_t>(R::LensChangeOffset);
  // The same byte that WriteTrailerFields shows as "InputSignalGrabb".
  q.spareByte = r.Get<uint8_t>(R::SignalGrabbedOffset);
  q.triggerInput = r.Get<uint8_t>(R::TriggerInputOffset);
  // This word has no text field, so it is found only here.
  q.trailerWord = r.Get<uint16_t>(R::LockinWordOffset);
  q.lockinPeriod = static_cast<int32_t>(r.Get<uint32_t>(R::LockinPeriodOffset));
  q.lockinPhase = static_cast<int32_t>(r.Get<uint32_t>(R::LockinPhaseOffset));
  q.lockinMin = r.Get<uint8_t>(R::LockinMinOffset);
  q.lockinMax = r.Get<uint8_t>(R::LockinMaxOffset);
  q.signalNumber = r.Get<uint8_t>(R::SignalNumberOffset);
  // Signed here but unsigned in the text fields: 0xFFFF is -1 here and "65535" there.
  for (std::size_t i = 0; i < 4; ++i)
    q.lockinMeanValue[i] = static_cast<int16_t>(r.Get<uint16_t>(R::LockinMeansOffset + 2 * i));
  q.irigStatus = r.Get<uint8_t>(R::IrigFlagsOffset);
  q.irigDay = r.Get<uint16_t>(R::IrigDayOffset);
  q.irigHour = r.Get<uint8_t>(R::IrigHourOffset);
  q.irigMinute = r.Get<uint8_t>(R::IrigMinuteOffset);
  q.irigSecond = r.Get<uint8_t>(R::IrigSecondOffset);
  q.irigMicroseconds = static_cast<int32_t>(r.Get<uint32_t>(R::IrigMicrosecondsOffset));
  q.irigYear = r.Get<uint8_t>(R::IrigYearOffset);
}

void WriteTrailerFields(const STesmarTrailer& r, const STrailerFieldStyle& style, CFrameFieldTable& fields)
{
  // "{}" writes the shortest decimal text that reads back as the same float, so no precision is
  // lost.
  const auto real = [&](const std::string& name, std::size_t offset, const char* unit) {
    fields.SetField(name, fmt::format("{}", r.Get<float>(offset)), unit, "float");
  };
  const auto number = [&](const char* name, uint64_t value) {
    fields.SetField(name, fmt::format("{}", value), "", "int");
  };
  // A byte other than 0 gives "T"; its exact value is kept in the Quelta frame information only.
  const auto flag = [&](const char* name, std::size_t offset) {
    fields.SetField(name, r.Get<uint8_t>(offset) != 0 ? "T" : "F", "", "bool");
  };
  real("IntegrationTime", R::IntegrationOffset, "us");
  real("FrameRate", R::FrameRateOffset, "frames/second");
  // Taken from the style and not from the record, so the calling filter decides which number is
  // shown.
  number("VideoPreset", style.videoPreset);
  number("NumPresets", r.Get<uint16_t>(R::PresetCountOffset));
  real("DetectorTemp", R::DetectorTempOffset, style.detectorUnit);
  // At most four, the number of sensor temperatures the record holds; a larger count would read
  // other bytes as floats.
  for (std::size_t i = 0; i < style.sensorCount; ++i)
    real(fmt::format("SensorTemp[{}]", i), R::SensorTempOffset + 4 * i, "K");
  real("MasterClock", R::MasterClockOffset, "Hz");
  number("FilterPosition", r.Get<uint8_t>(R::FilterPositionOffset));
  flag("ExternalTrigger", R::ExternalTriggerOffset);
  flag("TriggerInput", R::TriggerInputOffset);
  flag("DataDisable", R::DataDisableOffset);
  number("PageIndex", r.Get<uint8_t>(R::PageIndexOffset));
  flag("LensChange", R::LensChangeOffset);
  if (style.signalGrabbed)
    flag("InputSignalGrabb", R::SignalGrabbedOffset);
  number("LockinPeriod", r.Get<uint32_t>(R::LockinPeriodOffset));
  number("LockinPhase", r.Get<uint32_t>(R::LockinPhaseOffset));
  flag("LockinMin", R::LockinMinOffset);
  flag("LockinMax", R::LockinMaxOffset);
  number("SignalNumber", r.Get<uint8_t>(R::SignalNumberOffset));
  for (std::size_t i = 0; i < 4; ++i)
    fields.SetField(fmt::format("LockinMeanValue[{}]", i),
                    fmt::format("{}", r.Get<uint16_t>(R::LockinMeansOffset + 2 * i)), "", "int");
}

bool CTrailerRecordFilter::HasDirectView(const SGuid& format) const
{
  // True for the camera's format alone, while GetDirectView also accepts plain 16-bit frames.
  return format == m_frameFormat;
}

bool CTrailerRecordFilter::GetDirectView(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height,
                                         TypedImageView& view)
{
  return (format == kPixelFormatGrayscaleUInt16 || format == m_frameFormat) &&
         GetCountsInPlace(raw, width, height, view);
}

uint32_t CTrailerRecordFilter::GetFrameIdMask() const
{
  // Fits the 32 bits of the counter that FillFrameObjects passes on as the frame number.
  return 0xFFFFFFFF;
}

bool CTrailerRecordFilter::GetEventNames(const SGuid&, std::vector<std::string>& names) const
{
  names.assign({"TriggerInput"});
  return true;
}

bool CTrailerRecordFilter::FillFrameObjects(const STesmarTrailer* record, const STrailerFieldStyle& style,
                                            uint16_t stream, uint8_t preset, CReduceObjectSet& objects)
{
  const std::shared_ptr<CFrameInfoReduceObject> info = objects.GetFrameInfoForStream(stream, preset, true);
  const auto calibration = objects.GetTyped<CQueltaFactoryCalReduceObject>(stream, preset, true);
  const auto frameInfo = objects.GetTyped<CQueltaFrameInfoReduceObject>(stream, preset, true);
  // All three objects are needed before anything is filled, so a missing one leaves the running
  // counter and the objects' values as they were.
  if (!info || !calibration || !frameInfo)
    return false;
  // Advances for frames with a record too, so a frame without one is numbered by its place among
  // the decoded frames.
  const uint16_t counter = m_counter++;
  if (record == nullptr) {
    StampFrameInfo(*info, preset, counter, CDateTime::Now(), TimeSourcePC);
    // Clears what an earlier frame of the same preset may have left, since this frame has no
    // values of its own.
    frameInfo->Reset();
    return true;
  }
  ApplyTrailerCalibration(*record, *calibration);
  int32_t source = TimeSourceUnknown;
  const CDateTime time = record->GetTime(source);
  // Only the low 32 bits of the counter are passed on: 4294967301 becomes 5. The full number is in
  // the Quelta frame information.
  StampFrameInfo(*info, preset, static_cast<uint32_t>(record->Get<int64_t>(R::CounterOffset)), time, source);
  WriteTrailerFields(*record, style, info->extraFields);
  FillQueltaFrameInfo(*record, *frameInfo);
  return true;
}

// `first` is the tested byte of the first record, not the record's start; with a stride of 109,
// subframe 2 is tested 218 bytes further on. The first set byte ends the search, and a count of 0
// gives false with subframe 0.
void CTrailerRecordFilter::FindEvent(const uint8_t* first, uint64_t stride, uint16_t count, bool& state,
                                     uint16_t& subframe)
{
  state = false;
  subframe = 0;
  for (uint16_t i = 0; i < count; ++i) {
    if (first[i * stride] != 0) {
      state = true;
      subframe = i;
      return;
    }
  }
}

} // namespace qor::reduce
