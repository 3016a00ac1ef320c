/*
 * Reads frames whose last row carries a camera trailer and converts that trailer into the
 * STesmarTrailer form from which FillFrameObjects fills the stream's objects. ReadTrailer is the
 * common gate of Decode, GetPreset and GetFrameStamp: it checks the frame, copies the trailer out
 * and reports whether the tag is present. Decode and GetPreset share the remembered preset, so
 * their answer for an untagged frame depends on the tagged frame seen before it. ExtractSubframe
 * and GetEventState work on blocks of frames laid end to end and look at neither format nor tag.
 */
#include "core/decode/OrvastelFilter.h"

#include "core/decode/CameraFrameParts.h"
#include "core/decode/FilterFactory.h"
#include "core/io/ByteRecord.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/QueltaCameraInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"

#include <algorithm>
#include <cstring>

namespace qor::reduce {

namespace {

using R = STesmarTrailer;

// The KORM trailer of Orvastel cameras, as far as it is read.
struct SOrvastelTrailer : TByteRecord<96>
{
  static constexpr std::size_t ClockOffset = 8;    // i64, microseconds since 1601
  static constexpr std::size_t CounterOffset = 16; // u32
  static constexpr std::size_t VideoPresetOffset = 20;
  static constexpr std::size_t PresetCountOffset = 21;
  static constexpr std::size_t PresetByteOffset = 22; // bits 0-2 the preset
  static constexpr std::size_t PageIndexOffset = 23;
  // Sensor 1 lies in front of sensor 0 here; MakeRecord writes them in the order 0, 1.
  static constexpr std::size_t SensorTemp1Offset = 24; // coded, u16
  static constexpr std::size_t SensorTemp0Offset = 28; // coded, u16
  static constexpr std::size_t DetectorTempOffset = 40;
  static constexpr std::size_t MasterClockOffset = 44; // u32, MHz
  static constexpr std::size_t IntegrationOffset = 48; // u32, ticks - 1
  static constexpr std::size_t PeriodOffset = 52;      // u32, ticks
  static constexpr std::size_t TriggerInputOffset = 56;
  static constexpr std::size_t FilterPositionOffset = 57;
  static constexpr std::size_t FlagsOffset = 58; // bit 0 external trigger, 1 lock-in, 2 data disable, 3 lens change
  static constexpr std::size_t IrigFlagsOffset = 61;
  static constexpr std::size_t IrigDayOffset = 62;
  static constexpr std::size_t IrigClockOffset = 64; // hour, minute, second
  // Four bytes at an odd offset, squeezed between the second at 66 and the year at 71, so the
  // field must not be read through an aligned uint32_t pointer.
  static constexpr std::size_t IrigMicrosecondsOffset = 67;
  static constexpr std::size_t IrigYearOffset = 71;
  static constexpr std::size_t LockinWordOffset = 72;
  static constexpr std::size_t LockinPeriodOffset = 74;
  static constexpr std::size_t LockinPhaseOffset = 78;
  // Bit 0 is the minimum flag, bit 1 the maximum flag and bits 2-4 the signal number, as
  // MakeRecord splits them.
  static constexpr std::size_t LockinBitsOffset = 82;
  static constexpr std::size_t LockinMeansOffset = 84;

  uint8_t Preset() const { return Get<uint8_t>(PresetByteOffset) & 0x07; }
};

constexpr uint8_t kTag[4] = {'K', 'O', 'R', 'M'};
// Narrower frames have a trailer row shorter than the trailer.
constexpr uint16_t kNarrowestWidth = 48;
// Counted from the start of the trailer, not from the start of the frame.
constexpr uint64_t kEventOffset = SOrvastelTrailer::TriggerInputOffset;

bool Accepts(const SGuid& format)
{
  return format == kPixelFormatGrayscaleUInt16 || format == kPixelFormatOrvastel;
}

uint64_t FrameBytes(uint16_t width, uint16_t height)
{
  // The cast comes first so that the sum and both products are 64-bit. A 640 x 512 frame takes 513
  // * 640 * 2 = 656640 bytes, the last 1280 of them the trailer row.
  return (uint64_t{height} + 1) * width * 2;
}

// The trailer of a frame the raw data holds; false for a frame it does not
// hold or one too narrow for its trailer.
bool ReadTrailer(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, SOrvastelTrailer& trailer,
                 bool& tagged)
{
  // These tests make the copy below fit: 48 counts of two bytes are exactly the 96 bytes of the
  // trailer, so an accepted trailer row is at least that long.
  if (!Accepts(format) || width < kNarrowestWidth || raw.size < FrameBytes(width, height))
    return false;
  std::memcpy(trailer.bytes.data(), raw.data + CountBytes(width, height), trailer.bytes.size());
  // A missing tag is not a failure: the image is still usable, and each caller decides what to do
  // without trailer values.
  tagged = std::memcmp(trailer.bytes.data(), kTag, sizeof kTag) == 0;
  return true;
}

// A coded sensor temperature: eleven bits of sixteenths of a kelvin, bit 11
// the sign, around 0 degrees Celsius.
float CodedKelvin(uint16_t coded)
{
  // Sign and magnitude, not two's complement: 0x190 is 400 sixteenths, so 25 degrees and 298.15 K,
  // while 0x990 is the same magnitude with the sign bit, so 248.15 K. Bits 12-15 are ignored.
  const int32_t magnitude = coded & 0x7FF;
  return static_cast<float>(((coded & 0x800) != 0 ? -magnitude : magnitude) * 0.0625 + 273.15);
}

// The trailer's values in the scaled record form.
STesmarTrailer MakeRecord(const SOrvastelTrailer& t, bool irigTime)
{
  using T = SOrvastelTrailer;
  const uint8_t flags = t.Get<uint8_t>(T::FlagsOffset);
  const uint8_t video = t.Get<uint8_t>(T::VideoPresetOffset);
  const float clock = static_cast<float>(t.Get<uint32_t>(T::MasterClockOffset));
  // The trailer stores one tick less than the camera counted, so a field of 1999 means 2000 ticks.
  const uint32_t ticks = t.Get<uint32_t>(T::IntegrationOffset) + 1u;
  const uint8_t lockin = t.Get<uint8_t>(T::LockinBitsOffset);
  STesmarTrailer r;
  r.Put<uint16_t>(R::SizeOffset, R::RecordSize);
  // The lock-in values are marked valid only when the trailer's flags say so. The bit is taken
  // over unshifted, so it must have the same position in both layouts.
  r.Put<uint32_t>(R::ValidityOffset, R::BasicValues | (flags & R::LockinValues));
  r.Put<int64_t>(R::ClockOffset, t.Get<int64_t>(T::ClockOffset));
  r.Put<int64_t>(R::CounterOffset, t.Get<uint32_t>(T::CounterOffset));
  r.Put<uint16_t>(R::PresetCountOffset, t.Get<uint8_t>(T::PresetCountOffset));
  // The low half of the byte becomes a number counted from 1, the high half is kept as it is: 0x31
  // gives 2 here and 3 in the next field.
  r.Put<uint16_t>(R::VideoPresetOffset, static_cast<uint16_t>((video & 0x0F) + 1));
  r.Put<uint16_t>(R::VideoUpperOffset, static_cast<uint16_t>(video >> 4));
  // Takes the whole byte and counts from 1, whereas Preset() keeps only the low three bits and
  // counts from 0. The 16-bit field has room for 255 + 1.
  r.Put<uint16_t>(R::PresetByteOffset, static_cast<uint16_t>(t.Get<uint8_t>(T::PresetByteOffset) + 1));
  r.Put<float>(R::DetectorTempOffset, t.Get<float>(T::DetectorTempOffset));
  r.Put<float>(R::SensorTempOffset, CodedKelvin(t.Get<uint16_t>(T::SensorTemp0Offset)));
  r.Put<float>(R::SensorTempOffset + 4, CodedKelvin(t.Get<uint16_t>(T::SensorTemp1Offset)));
  r.Put<float>(R::MasterClockOffset, clock);
  // Ticks divided by the clock in hertz give seconds, and the last factor makes them microseconds:
  // 2000 ticks at 20 MHz are 100.
  r.Put<float>(R::IntegrationOffset, static_cast<float>(ticks) / (clock * 1000000.0f) * 1000000.0f);
  // Clock ticks per second over ticks per frame: 20 MHz with a period of 400000 ticks gives 50
  // frames per second.
  r.Put<float>(R::FrameRateOffset, clock * 1000000.0f / static_cast<float>(t.Get<uint32_t>(T::PeriodOffset)));
  r.Put<uint8_t>(R::FilterPositionOffset, t.Get<uint8_t>(T::FilterPositionOffset));
  r.Put<uint8_t>(R::ExternalTriggerOffset, flags & 0x01);
  r.Put<uint8_t>(R::DataDisableOffset, (flags >> 2) & 0x01);
  r.Put<uint8_t>(R::PageIndexOffset, t.Get<uint8_t>(T::PageIndexOffset));
  r.Put<uint8_t>(R::LensChangeOffset, (flags >> 3) & 0x01);
  r.Put<uint8_t>(R::TriggerInputOffset, t.Get<uint8_t>(T::TriggerInputOffset));
  // Bit 0 of the IRIG flags tells whether the camera stamps its frames with
  // IRIG time: the camera information knows, not the trailer.
  r.Put<uint8_t>(R::IrigFlagsOffset,
                 static_cast<uint8_t>((irigTime ? R::IrigValid : 0) | (t.Get<uint8_t>(T::IrigFlagsOffset) & 0xFE)));
  r.Put<uint16_t>(R::IrigDayOffset, t.Get<uint16_t>(T::IrigDayOffset));
  // Relies on minute and second following the hour byte by byte in both layouts.
  for (std::size_t i = 0; i < 3; ++i)
    r.Put<uint8_t>(R::IrigHourOffset + i, t.Get<uint8_t>(T::IrigClockOffset + i));
  r.Put<uint32_t>(R::IrigMicrosecondsOffset, t.Get<uint32_t>(T::IrigMicrosecondsOffset));
  r.Put<uint8_t>(R::IrigYearOffset, t.Get<uint8_t>(T::IrigYearOffset));
  r.Put<uint16_t>(R::LockinWordOffset, t.Get<uint16_t>(T::LockinWordOffset));
  r.Put<uint32_t>(R::LockinPeriodOffset, t.Get<uint32_t>(T::LockinPeriodOffset));
  r.Put<uint32_t>(R::LockinPhaseOffset, t.Get<uint32_t>(T::LockinPhaseOffset));
  // A lock-in byte of 0x0E, for example, splits into minimum 0, maximum 1 and signal number 3.
  r.Put<uint8_t>(R::LockinMinOffset, lockin & 0x01);
  r.Put<uint8_t>(R::LockinMaxOffset, (lockin >> 1) & 0x01);
  r.Put<uint8_t>(R::SignalNumberOffset, (lockin >> 2) & 0x07);
  for (std::size_t i = 0; i < 4; ++i)
    r.Put<uint16_t>(R::LockinMeansOffset + 2 * i, t.Get<uint16_t>(T::LockinMeansOffset + 2 * i));
  return r;
}

} // namespace

bool COrvastelFilter::Decode(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream,
                             TypedImageView view, CReduceObjectSet& objects, uint8_t& preset)
{
  SOrvastelTrailer trailer;
  bool tagged = false;
  if (!ReadTrailer(raw, format, width, height, trailer, tagged))
    return false;
  // Without the tag these bytes are not known to be a trailer, so they must not change the preset.
  // The new value stays remembered even if a later step of this call fails.
  if (tagged)
    m_rememberedPreset = trailer.Preset();
  preset = m_rememberedPreset;

  // Only looked up, not created: with no camera information in the set, IRIG time counts as not in
  // use.
  const auto camera = objects.GetTyped<CQueltaCameraInfoReduceObject>(stream, AnyPreset, false);
  const STrailerFieldStyle style{trailer.Get<uint8_t>(SOrvastelTrailer::VideoPresetOffset), 2, "", false};
  const STesmarTrailer record = MakeRecord(trailer, camera && camera->irigTime);
  // The record is built for every accepted frame but handed over only with the tag; a null pointer
  // tells the base class that there are no trailer values to take.
  if (!FillFrameObjects(tagged ? &record : nullptr, style, stream, preset, objects))
    return false;

  if (!IsViewPresent(view))
    return true;
  // By now the metadata is written and stays so when the view is refused. The raw size needs no
  // further test, as ReadTrailer required the complete frame.
  if (view.width != width || view.height != height || !CanHoldImage(view, EElementType::UInt16, width, height))
    return false;
  std::memcpy(view.data, raw.data, CountBytes(width, height));
  return true;
}

bool COrvastelFilter::GetPreset(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset)
{
  SOrvastelTrailer trailer;
  bool tagged = false;
  if (!ReadTrailer(raw, format, width, height, trailer, tagged))
    return false;
  // Writes the same memory as Decode, so asking for presets out of frame order changes what later
  // untagged frames are filed under.
  if (tagged)
    m_rememberedPreset = trailer.Preset();
  preset = m_rememberedPreset;
  return true;
}

bool COrvastelFilter::GetFrameStamp(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset,
                                    uint64_t& id, CDateTime& time)
{
  SOrvastelTrailer trailer;
  bool tagged = false;
  // There is no fallback to the clock or the remembered preset here, because the stamp must come
  // from the camera.
  if (!ReadTrailer(raw, format, width, height, trailer, tagged) || !tagged)
    return false;
  preset = trailer.Preset();
  id = trailer.Get<uint32_t>(SOrvastelTrailer::CounterOffset);
  time = CameraClockTime(trailer.Get<int64_t>(SOrvastelTrailer::ClockOffset));
  return true;
}

bool COrvastelFilter::ExtractSubframe(ByteSpan superframe, const SGuid&, uint16_t width, uint16_t height,
                                      uint16_t count, uint16_t index, ByteSpan frame)
{
  const uint64_t frameBytes = FrameBytes(width, height);
  // A count of 0 is treated as one frame, which also keeps the division below away from zero.
  const uint64_t frames = std::max<uint64_t>(count, 1);
  // The division rounds down, so a block passes only if it holds every frame whole: three frames
  // of 1000 bytes need 3000, and 2999 / 3 = 999 is refused.
  if (superframe.size / frames < frameBytes || frame.size < frameBytes || index >= frames)
    return false;
  // A width of 0 makes the frame empty; memcpy is then skipped, since it must not be given null
  // pointers even for a length of 0.
  if (frameBytes != 0)
    std::memcpy(frame.data, superframe.data + index * frameBytes, frameBytes);
  return true;
}

bool COrvastelFilter::GetEventState(ByteSpan raw, const SGuid&, uint16_t width, uint16_t height, uint16_t subframeCount,
                                    uint8_t, bool& state, uint16_t& subframe)
{
  // The first trigger byte lies inside the first frame: a raw block shorter
  // than one frame is refused whatever the count, before any address into it
  // is formed.
  const uint64_t frameBytes = FrameBytes(width, height);
  const uint64_t frames = std::max<uint64_t>(subframeCount, 1);
  if (width < kNarrowestWidth || raw.size / frames < frameBytes)
    return false;
  // Passes the address of the first trigger byte and the distance to the same byte of the next
  // frame. At 640 x 512 the first one lies 655360 + 56 = 655416 bytes into the block. The count
  // goes on as received, so it can be 0.
  FindEvent(raw.data + CountBytes(width, height) + kEventOffset, frameBytes, subframeCount, state, subframe);
  return true;
}

bool RegisterOrvastelFilter()
{
  // Only the filter's own format is tied to it here; the plain 16-bit format that Accepts also
  // lets through is not claimed.
  CFilterFactory::GetInstance().Register(COrvastelFilter::ClassName, {kPixelFormatOrvastel},
                                         &CreateFilterOf<COrvastelFilter>, &DestroyFilterOf<COrvastelFilter>);
  RegisterPixelFormat(kPixelFormatOrvastel, "Orvastel", 2, EElementType::UInt16, kPixelFormatGrayscaleUInt16);
  return true;
}

} // namespace qor::reduce
