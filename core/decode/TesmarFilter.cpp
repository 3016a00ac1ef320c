/*
 * Decodes 16-bit camera frames whose trailer, told by a four-byte tag right behind the image,
 * comes in two layouts. Both are brought into one STesmarTrailer record, so that everything after
 * that reads a single form. Decode checks sizes and view, builds the record, hands it to
 * FillFrameObjects and writes the masked pixels last. ConvertKormTrailer updates the counter
 * state, so the numbers it gives depend on the trailers converted before; the stamp query goes
 * through ReadRecordUnchecked instead and leaves that state alone.
 */
#include "core/decode/TesmarFilter.h"

#include "core/decode/CameraFrameParts.h"
#include "core/decode/CameraPixels.h"
#include "core/decode/FilterFactory.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/ReduceObjectSet.h"

#include <cstring>

namespace qor::reduce {

namespace {

using R = STesmarTrailer;

// Single characters, since a string literal would need a fifth element for its terminator and
// HasTag takes exactly four.
constexpr uint8_t kNavuTag[4] = {'N', 'A', 'V', 'U'};
constexpr uint8_t kKormTag[4] = {'K', 'O', 'R', 'M'};
// The part of a NAVU record a frame is decoded from.
constexpr uint64_t kNavuRecordBytes = 104;

// The KORM trailer of Tesmar cameras.
constexpr std::size_t kKormVersionOffset = 4; // u16, 1
constexpr std::size_t kKormLengthOffset = 6;  // u16, 48 words
// i64, microseconds; copied unconverted, as the record's clock has the same unit
constexpr std::size_t kKormClockOffset = 8;
constexpr std::size_t kKormCounterOffset = 16; // u32
constexpr std::size_t kKormVideoOffset = 20;   // bits 0-3 video preset, 4-7 upper nibble
constexpr std::size_t kKormPresetCountOffset = 21;
constexpr std::size_t kKormPresetByteOffset = 22;
constexpr std::size_t kKormPageIndexOffset = 23;
constexpr std::size_t kKormSensorTempOffset = 24; // 4 x f32
constexpr std::size_t kKormDetectorTempOffset = 40;
constexpr std::size_t kKormMasterClockOffset = 44; // f32, Hz
constexpr std::size_t kKormIntegrationOffset = 48; // u32, ticks - 1
constexpr std::size_t kKormPeriodOffset = 52;      // u32, ticks
constexpr std::size_t kKormFilterPositionOffset = 56;
constexpr std::size_t kKormFlagsOffset = 58; // bit 0 external trigger, 1 lock-in, 2 data disable, 3 lens change
constexpr std::size_t kKormTriggerInputOffset = 60;
constexpr std::size_t kKormIrigFlagsOffset = 61;
constexpr std::size_t kKormIrigDayOffset = 62;
constexpr std::size_t kKormIrigClockOffset = 64; // hour, minute, second
// u32 at an odd offset, bytes 67 to 70
constexpr std::size_t kKormIrigMicrosecondsOffset = 67;
// years since 2000, as STesmarTrailer::GetTime adds them
constexpr std::size_t kKormIrigYearOffset = 71;
constexpr std::size_t kKormLockinWordOffset = 72;
constexpr std::size_t kKormLockinPeriodOffset = 74;
constexpr std::size_t kKormLockinPhaseOffset = 78;
// bit 0 minimum, 1 maximum, 2-4 signal number
constexpr std::size_t kKormLockinBitsOffset = 82;
constexpr std::size_t kKormLockinMeansOffset = 84;
constexpr std::size_t kKormChecksumOffset = 94;
constexpr uint16_t kKormVersion = 1;
constexpr uint16_t kKormWords = 48;

// The plain 16-bit format is taken too, because the trailer is recognised by its tag and not by
// the format.
bool Accepts(const SGuid& format)
{
  return format == kPixelFormatGrayscaleUInt16 || format == kPixelFormatTesmar;
}

// The size is tested first, so that memcmp does not read behind the raw frame; a frame that ends
// with its image has no tag.
bool HasTag(ByteSpan raw, uint64_t at, const uint8_t (&tag)[4])
{
  return raw.Holds(at, sizeof tag) && std::memcmp(raw.data + at, tag, sizeof tag) == 0;
}

// What stands right behind the image; None also covers a raw frame that ends there.
enum class ETrailer
{
  None,
  Navu,
  Korm,
};

// Looks at the tag alone: Navu or Korm does not yet mean that the whole trailer is present, which
// the callers have to check before reading on.
ETrailer FindTrailer(ByteSpan raw, uint64_t at)
{
  if (HasTag(raw, at, kNavuTag))
    return ETrailer::Navu;
  if (HasTag(raw, at, kKormTag))
    return ETrailer::Korm;
  return ETrailer::None;
}

template <class T>
T Korm(const uint8_t* trailer, std::size_t offset)
{
  return LoadLittle<T>(trailer + offset);
}

// The KORM trailer's values in the record form, the counter as stored.
void FillFromKorm(STesmarTrailer& r, const uint8_t* t)
{
  const uint8_t flags = t[kKormFlagsOffset];
  // The same mask tests the trailer's flag here and marks the record's validity word below, so its
  // value has to suit both.
  const bool lockin = (flags & R::LockinValues) != 0;
  const float clock = Korm<float>(t, kKormMasterClockOffset);
  // The trailer stores the count less one: a stored 999 stands for 1000 ticks.
  const uint32_t ticks = Korm<uint32_t>(t, kKormIntegrationOffset) + 1u;
  // Clearing gives zero to the fields that KORM does not have, such as the signal-grabbed byte,
  // and to the lock-in fields when the early return below skips them.
  r.bytes.fill(0);
  // Clearing also wiped the size word, which ConvertKormTrailer reads as the record's capacity, so
  // it is written again.
  r.Put<uint16_t>(R::SizeOffset, R::RecordSize);
  r.Put<uint32_t>(R::ValidityOffset, R::BasicValues | (lockin ? R::LockinValues : 0));
  r.Put<int64_t>(R::ClockOffset, Korm<int64_t>(t, kKormClockOffset));
  // Read as unsigned, so a counter above 0x7FFFFFFF stays positive in the 64-bit field.
  // ConvertKormTrailer later replaces it by the widened number.
  r.Put<int64_t>(R::CounterOffset, Korm<uint32_t>(t, kKormCounterOffset));
  r.Put<uint16_t>(R::PresetCountOffset, t[kKormPresetCountOffset]);
  // One byte holds both nibbles: 0xA3 gives video preset 3 and upper nibble 10.
  r.Put<uint16_t>(R::VideoPresetOffset, t[kKormVideoOffset] & 0x0F);
  r.Put<uint16_t>(R::VideoUpperOffset, t[kKormVideoOffset] >> 4);
  r.Put<uint16_t>(R::PresetByteOffset, t[kKormPresetByteOffset]);
  r.Put<float>(R::DetectorTempOffset, Korm<float>(t, kKormDetectorTempOffset));
  std::memcpy(r.bytes.data() + R::SensorTempOffset, t + kKormSensorTempOffset, 16);
  r.Put<float>(R::MasterClockOffset, clock);
  // Ticks over Hz are seconds, scaled to microseconds: 1000 ticks at 10 MHz give 100. The frame
  // rate is the clock over the period: 100000 ticks at 10 MHz give 100 frames per second.
  r.Put<float>(R::IntegrationOffset, static_cast<float>(ticks) / clock * 1000000.0f);
  r.Put<float>(R::FrameRateOffset, clock / static_cast<float>(Korm<uint32_t>(t, kKormPeriodOffset)));
  r.Put<uint8_t>(R::FilterPositionOffset, t[kKormFilterPositionOffset]);
  r.Put<uint8_t>(R::ExternalTriggerOffset, flags & 0x01);
  r.Put<uint8_t>(R::DataDisableOffset, (flags >> 2) & 0x01);
  r.Put<uint8_t>(R::PageIndexOffset, t[kKormPageIndexOffset]);
  r.Put<uint8_t>(R::LensChangeOffset, (flags >> 3) & 0x01);
  r.Put<uint8_t>(R::TriggerInputOffset, t[kKormTriggerInputOffset]);
  r.Put<uint8_t>(R::IrigFlagsOffset, t[kKormIrigFlagsOffset]);
  r.Put<uint16_t>(R::IrigDayOffset, Korm<uint16_t>(t, kKormIrigDayOffset));
  // Copies hour, minute and second at once, which relies on the record keeping them in three
  // consecutive bytes as the trailer does.
  std::memcpy(r.bytes.data() + R::IrigHourOffset, t + kKormIrigClockOffset, 3);
  r.Put<uint32_t>(R::IrigMicrosecondsOffset, Korm<uint32_t>(t, kKormIrigMicrosecondsOffset));
  r.Put<uint8_t>(R::IrigYearOffset, t[kKormIrigYearOffset]);
  if (!lockin)
    return;
  const uint8_t bits = t[kKormLockinBitsOffset];
  r.Put<uint16_t>(R::LockinWordOffset, Korm<uint16_t>(t, kKormLockinWordOffset));
  r.Put<uint32_t>(R::LockinPeriodOffset, Korm<uint32_t>(t, kKormLockinPeriodOffset));
  r.Put<uint32_t>(R::LockinPhaseOffset, Korm<uint32_t>(t, kKormLockinPhaseOffset));
  // For example 0x16 gives minimum 0, maximum 1 and signal number 5.
  r.Put<uint8_t>(R::LockinMinOffset, bits & 0x01);
  r.Put<uint8_t>(R::LockinMaxOffset, (bits >> 1) & 0x01);
  r.Put<uint8_t>(R::SignalNumberOffset, (bits >> 2) & 0x07);
  std::memcpy(r.bytes.data() + R::LockinMeansOffset, t + kKormLockinMeansOffset, 8);
}

bool KormChecksumMatches(const uint8_t* t)
{
  // Adds the words at offsets 0 to 92, leaving out the checksum itself. The cast drops carries, so
  // 0xFFFF plus 2 is 1.
  uint16_t sum = 0;
  for (std::size_t at = 0; at < kKormChecksumOffset; at += 2)
    sum = static_cast<uint16_t>(sum + LoadLittle<uint16_t>(t + at));
  return sum == LoadLittle<uint16_t>(t + kKormChecksumOffset);
}

// The record of a single frame without the KORM checks: false when neither
// tag stands behind the image or the raw frame does not hold the trailer.
bool ReadRecordUnchecked(ByteSpan raw, uint16_t width, uint16_t height, STesmarTrailer& record)
{
  // The trailer starts where the image ends, so a wrong width or height makes the tag search miss
  // it.
  const uint64_t at = CountBytes(width, height);
  switch (FindTrailer(raw, at)) {
  case ETrailer::Navu:
    if (!raw.Holds(at, CTesmarFilter::NavuTrailerSize))
      return false;
    // The copy below fills 104 bytes of the record; clearing sets the rest to zero whatever the
    // caller passed in.
    record.bytes.fill(0);
    std::memcpy(record.bytes.data(), raw.data + at + 4, kNavuRecordBytes);
    return true;
  case ETrailer::Korm:
    if (!raw.Holds(at, CTesmarFilter::KormTrailerSize))
      return false;
    FillFromKorm(record, raw.data + at);
    return true;
  case ETrailer::None:
    break;
  }
  return false;
}

} // namespace

bool CTesmarFilter::ConvertKormTrailer(STesmarTrailer* record, const uint8_t* trailer, uint64_t trailerSize)
{
  // The order matters: pointers are tested before use and the trailer size before tag, length,
  // version and checksum are read. The record's size word has to be checked here, since
  // FillFromKorm overwrites it.
  if (record == nullptr || trailer == nullptr || record->Get<uint16_t>(R::SizeOffset) < R::RecordSize ||
      trailerSize < KormTrailerSize || std::memcmp(trailer, kKormTag, sizeof kKormTag) != 0 ||
      Korm<uint16_t>(trailer, kKormLengthOffset) != kKormWords ||
      Korm<uint16_t>(trailer, kKormVersionOffset) != kKormVersion || !KormChecksumMatches(trailer))
    return false;
  FillFromKorm(*record, trailer);

  constexpr uint64_t kWrap = uint64_t{1} << 32;
  constexpr uint32_t kHalf = 0x80000000u;
  const uint32_t counter = Korm<uint32_t>(trailer, kKormCounterOffset);
  // With a last counter of 0xFFFFFFF0, a new one of 5 adds 2^32 and gives 4294967301; going back
  // to 0xFFFFFFF0 takes it away again. A fall from 1000 to 10 is a plain jump and changes nothing.
  // The high part is not lowered below zero, so a first frame with a large counter, compared with
  // the initial 0, keeps its number.
  if (counter < m_lastCounter && m_lastCounter - counter > kHalf)
    m_counterHigh += kWrap;
  else if (counter > m_lastCounter && counter - m_lastCounter > kHalf && m_counterHigh >= kWrap)
    m_counterHigh -= kWrap;
  m_lastCounter = counter;
  record->Put<int64_t>(R::CounterOffset, static_cast<int64_t>(m_counterHigh + counter));
  return true;
}

bool CTesmarFilter::Decode(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream,
                           TypedImageView view, CReduceObjectSet& objects, uint8_t& preset)
{
  if (!Accepts(format) || !GetPreset(raw, format, width, height, preset))
    return false;
  const uint64_t image = CountBytes(width, height);
  if (raw.size < image)
    return false;
  const bool present = IsViewPresent(view);
  // The view is refused before the trailer is converted, because the conversion moves the counter
  // state.
  if (present &&
      (view.width != width || view.height != height || !CanHoldImage(view, EElementType::UInt16, width, height)))
    return false;

  STesmarTrailer record;
  const ETrailer kind = FindTrailer(raw, image);
  if (kind == ETrailer::Navu) {
    // The whole trailer of 113 bytes must be there, although only 104 bytes behind the tag are
    // copied.
    if (!raw.Holds(image, NavuTrailerSize))
      return false;
    std::memcpy(record.bytes.data(), raw.data + image + 4, kNavuRecordBytes);
  } else if (kind == ETrailer::Korm) {
    // States the record's capacity, without which ConvertKormTrailer would refuse it.
    record.Put<uint16_t>(R::SizeOffset, R::RecordSize);
    if (!ConvertKormTrailer(&record, raw.data + image, raw.size - image))
      return false;
  }

  // Built without a trailer too, but FillFrameObjects does not use it when the record is null.
  const STrailerFieldStyle style{record.Get<uint16_t>(R::VideoPresetOffset), 4, "K", true};
  if (!FillFrameObjects(kind == ETrailer::None ? nullptr : &record, style, stream, preset, objects))
    return false;
  // The pixels come last, so that each failure above leaves the view untouched. The mask removes
  // the preset: 0xC123 becomes 0x0123. Half the byte count is the number of words.
  if (present)
    MaskCounts16(static_cast<uint16_t*>(view.data), raw.data, image / 2, CountMask);
  return true;
}

bool CTesmarFilter::GetPreset(ByteSpan raw, const SGuid& format, uint16_t, uint16_t, uint8_t& preset)
{
  if (!Accepts(format) || raw.size < 2)
    return false;
  // The shift leaves the two top bits: 0x8005 gives preset 2.
  preset = static_cast<uint8_t>(LoadLittle<uint16_t>(raw.data) >> 14);
  return true;
}

bool CTesmarFilter::GetFrameStamp(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset,
                                  uint64_t& id, CDateTime& time)
{
  STesmarTrailer record;
  if (!GetPreset(raw, format, width, height, preset) || !ReadRecordUnchecked(raw, width, height, record))
    return false;
  id = static_cast<uint64_t>(record.Get<int64_t>(R::CounterOffset));
  // GetTime reports its source too, which a stamp has no place for.
  int32_t source = 0;
  time = record.GetTime(source);
  return true;
}

bool CTesmarFilter::ExtractSubframe(ByteSpan superframe, const SGuid&, uint16_t width, uint16_t height, uint16_t count,
                                    uint16_t index, ByteSpan frame)
{
  const uint64_t image = CountBytes(width, height);
  if (!superframe.Holds(image, 4))
    return false;
  // The tag behind the first image decides the layout; without a KORM tag the block is read as a
  // NAVU superframe.
  if (HasTag(superframe, image, kKormTag)) {
    if (width == 0)
      return false;
    const uint64_t row = uint64_t{width} * 2;
    // Rounds up to whole rows: at width 40 a row has 80 bytes and the 96-byte trailer takes 2
    // rows, at width 320 it takes 1.
    const uint64_t trailerRows = (KormTrailerSize + row - 1) / row;
    const uint64_t frameBytes = (height + trailerRows) * row;
    // Dividing avoids a product that could overflow: index 2 with frames of 1000 bytes needs 3000,
    // and 2999 / 3 is 999, too few.
    if (superframe.size / (uint64_t{index} + 1) < frameBytes || frame.size < frameBytes)
      return false;
    std::memcpy(frame.data, superframe.data + index * frameBytes, frameBytes);
    return true;
  }
  const uint64_t images = image * count;
  // Skips the single tag behind the images. Three images of 200 bytes put the tag at 600 and the
  // records at 604, 713 and 822.
  const uint64_t records = images + 4;
  if (index >= count || superframe.size < records + STesmarTrailer::Size * count ||
      frame.size < image + NavuTrailerSize)
    return false;
  const uint8_t* record = superframe.data + records + STesmarTrailer::Size * index;
  if (record[R::DataDisableOffset] != 0)
    return false;
  if (image != 0)
    std::memcpy(frame.data, superframe.data + image * index, image);
  // Putting the tag between image and record gives the layout that Decode expects of a single NAVU
  // frame.
  std::memcpy(frame.data + image, kNavuTag, sizeof kNavuTag);
  std::memcpy(frame.data + image + sizeof kNavuTag, record, STesmarTrailer::Size);
  return true;
}

bool CTesmarFilter::GetEventState(ByteSpan raw, const SGuid&, uint16_t width, uint16_t height, uint16_t subframeCount,
                                  uint8_t, bool& state, uint16_t& subframe)
{
  // Images, one tag, then the records, as in ExtractSubframe; the tag itself is not compared here.
  const uint64_t records = CountBytes(width, height) * subframeCount + 4;
  if (raw.size < records + STesmarTrailer::Size * subframeCount)
    return false;
  // Starts at the trigger byte of the first record and steps by whole records, so each step lands
  // on the same byte of the next one.
  FindEvent(raw.data + records + R::TriggerInputOffset, STesmarTrailer::Size, subframeCount, state, subframe);
  return true;
}

bool RegisterTesmarFilter()
{
  // Only the camera's own format is registered for this filter, though Accepts takes plain 16-bit
  // frames as well.
  CFilterFactory::GetInstance().Register(CTesmarFilter::ClassName, {kPixelFormatTesmar}, &CreateFilterOf<CTesmarFilter>,
                                         &DestroyFilterOf<CTesmarFilter>);
  RegisterPixelFormat(kPixelFormatTesmar, "Tesmar", 2, EElementType::UInt16, kPixelFormatGrayscaleUInt16);
  return true;
}

} // namespace qor::reduce
