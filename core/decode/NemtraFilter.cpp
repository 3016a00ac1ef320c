/*
 * Turns raw camera frames into a UInt16 or RGB24 image and fills the metadata objects of their
 * stream. An infrared frame passes through PrepareShortCameraTrailer, which finds the trailer
 * behind the counts and puts it into host order; the readers of time and record rely on that
 * order. Colour frames are stamped from the clock and the filter's counter instead.
 * CShortTrailerFilter holds this flow and leaves the colour test and the handling of the infrared
 * trailer to a derived filter, here CNemtraFilter.
 */
#include "core/decode/NemtraFilter.h"

#include "core/decode/CameraFrameParts.h"
#include "core/decode/FilterFactory.h"
#include "core/decode/FilterFormats.h"
#include "core/decode/YuvToRgb24.h"
#include "core/file/seq/ZffCameraRecord.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/BrenorCameraInfoReduceObject.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"

#include <cstring>

namespace qor::reduce {

namespace {

using file::SCameraRecord;

// Fields below this offset change their byte order with the trailer.
constexpr std::size_t kSwappedPart = 1134;
// The word the Nemtra filter clears in every infrared trailer.
constexpr std::size_t kClearedWordOffset = 22;

// A trailer as a whole record: its bytes over zeros.
SCameraRecord RecordOfTrailer(const uint8_t* trailer)
{
  SCameraRecord record;
  // Reads the full trailer length without a test of its own, so callers must pass a pointer whose
  // size was checked before.
  std::memcpy(record.bytes.data(), trailer, kShortCameraTrailerSize);
  return record;
}

} // namespace

bool SwapShortBasicData(ByteSpan trailer)
{
  if (!trailer.Holds(0, kShortCameraTrailerSize))
    return false;
  file::SwapZffBasicData(trailer.data, kSwappedPart);
  return true;
}

uint8_t* PrepareShortCameraTrailer(ByteSpan raw, uint16_t width, uint16_t height)
{
  const uint64_t at = CountBytes(width, height);
  if (!raw.Holds(at, kShortCameraTrailerSize))
    return nullptr;
  uint8_t* trailer = raw.data + at;
  // The mark is the value 2. In the camera's big-endian order its bytes are 00 02, which load here
  // as 512, so the trailer is swapped; afterwards they are 02 00 and a later call skips the swap,
  // which would otherwise undo the first one.
  if (LoadLittle<uint16_t>(trailer + SCameraRecord::PixelSizeOffset) != SCameraRecord::HostOrderMark)
    SwapShortBasicData(ByteSpan(trailer, kShortCameraTrailerSize));
  return trailer;
}

CDateTime GetShortTrailerTime(const uint8_t* trailer)
{
  return RecordOfTrailer(trailer).GetRecordingTime();
}

bool SShortTrailerObjects::Get(CReduceObjectSet& objects, uint16_t stream)
{
  // All four are requested before the test, so a false answer can still leave some of them newly
  // created in the set.
  parameters = objects.GetObjectParametersForStream(stream, true);
  calibration = objects.GetTyped<CBrenorFactoryCalReduceObject>(stream, 0, true);
  info = objects.GetFrameInfoForStream(stream, 0, true);
  camera = objects.GetTyped<CBrenorCameraInfoReduceObject>(stream, AnyPreset, true);
  return parameters && calibration && info && camera;
}

void SShortTrailerObjects::StoreTrailer(const uint8_t* trailer) const
{
  // Needs a successful Get beforehand, since the pointers are used untested. Both fill functions
  // read the same padded record that the camera information keeps.
  const SCameraRecord record = RecordOfTrailer(trailer);
  camera->valid = true;
  camera->blockValid = false;
  camera->extraValid = false;
  camera->extraData.fill(0);
  camera->cameraBlock = record.bytes;
  file::FillObjectParameters(record, *parameters);
  file::FillBrenorFactoryCal(record, *calibration);
}

bool SShortTrailerObjects::DecodeUyvy(ByteSpan raw, uint16_t width, uint16_t height, const TypedImageView& view,
                                      uint16_t& counter) const
{
  // Both tests come before the first write, so a refused frame does not use up a counter value.
  // UYVY packs two pixels into four bytes, the same two bytes per pixel as infrared counts, which
  // is why CountBytes fits here too.
  const bool present = IsViewPresent(view);
  if (!AcceptsImageView(view, EElementType::RGB24, width, height) ||
      (present && !raw.Holds(0, CountBytes(width, height))))
    return false;
  // A stream that delivers colour frames offers no radiometric conversion.
  calibration->valid = false;
  // Camera information from an earlier infrared frame stops counting as valid; StoreTrailer sets
  // the flag again with the next trailer.
  camera->valid = false;
  // The old counter value is stamped: the first colour frame gets 0, and 65535 is followed by 0
  // again.
  StampFrameInfo(*info, 0, counter++, CDateTime::Now(), TimeSourcePC);
  if (present)
    ConvertUyvyFrameToRgb24(static_cast<uint8_t*>(view.data), raw.data, uint64_t{width} * height);
  return true;
}

bool CShortTrailerFilter::HasDirectView(const SGuid& format) const
{
  return IsInfrared(format);
}

bool CShortTrailerFilter::GetDirectView(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height,
                                        TypedImageView& view)
{
  // The trailer is neither required nor converted for this. The view refers to the raw buffer
  // itself, so it is usable only as long as that buffer.
  return IsInfrared(format) && GetCountsInPlace(raw, width, height, view);
}

bool CShortTrailerFilter::GetPreset(ByteSpan, const SGuid&, uint16_t, uint16_t, uint8_t& preset)
{
  preset = 0;
  return true;
}

bool CShortTrailerFilter::GetFrameTime(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height,
                                       CDateTime& time)
{
  if (!IsInfrared(format)) {
    time = CDateTime::Now();
    return true;
  }
  // Must come before the time is read, which expects host order. This query therefore writes to
  // the raw frame.
  const uint8_t* trailer = PrepareShortCameraTrailer(raw, width, height);
  if (trailer == nullptr)
    return false;
  time = GetShortTrailerTime(trailer);
  return true;
}

bool CShortTrailerFilter::Decode(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream,
                                 TypedImageView view, CReduceObjectSet& objects, uint8_t& preset)
{
  const bool infrared = IsInfrared(format);
  // Unknown formats are turned away before any object of the stream is created.
  if (!infrared && !IsColour(format))
    return false;
  SShortTrailerObjects stored;
  if (!stored.Get(objects, stream))
    return false;
  preset = 0;
  if (!infrared)
    return stored.DecodeUyvy(raw, width, height, view, m_counter);

  if (!AcceptsImageView(view, EElementType::UInt16, width, height))
    return false;
  uint8_t* trailer = PrepareShortCameraTrailer(raw, width, height);
  if (trailer == nullptr)
    return false;
  // View and trailer have both been accepted by now, so the derived filter stores metadata only
  // for frames that Decode goes on to report as decoded.
  TakeInfraredTrailer(trailer, width, height, stored);
  // The trailer test above already covered the counts in front of it, so the copy needs no size
  // check of its own.
  if (IsViewPresent(view))
    std::memcpy(view.data, raw.data, CountBytes(width, height));
  return true;
}

bool CShortTrailerFilter::HasFrameTime(const SGuid& format) const
{
  // GetFrameTime also answers for other formats, but with the computer's clock, which does not
  // count as a time of the frame.
  return IsInfrared(format);
}

bool CNemtraFilter::IsColour(const SGuid& format) const
{
  return format == kPixelFormatNemtraUyvy;
}

void CNemtraFilter::TakeInfraredTrailer(uint8_t* trailer, uint16_t, uint16_t, const SShortTrailerObjects& stored)
{
  // Must precede StoreTrailer, which copies the trailer bytes: the stored record then holds the
  // cleared word as well.
  std::memset(trailer + kClearedWordOffset, 0, 2);
  stored.StoreTrailer(trailer);
  StampFrameInfo(*stored.info, 0, LoadLittle<uint16_t>(trailer + SCameraRecord::FrameCounterOffset),
                 GetShortTrailerTime(trailer), TimeSourceCamera);
}

bool CNemtraFilter::GetFrameId(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint64_t& id)
{
  if (format != kPixelFormatNemtraIr) {
    // The value the next decoded colour frame will be stamped with; asking does not advance it.
    id = m_counter;
    return true;
  }
  const uint64_t at = CountBytes(width, height);
  if (!raw.Holds(at, kShortCameraTrailerSize))
    return false;
  // The camera's own order is big-endian; a trailer already decoded reads
  // in host order.
  const uint8_t* trailer = raw.data + at;
  const uint8_t* counter = trailer + SCameraRecord::FrameCounterOffset;
  // Reading by the mark works before and after Decode and leaves the raw frame untouched. Counter
  // 300 is 01 2C in camera order and 2C 01 in host order; both branches give 300.
  const bool hostOrder = LoadLittle<uint16_t>(trailer + SCameraRecord::PixelSizeOffset) == SCameraRecord::HostOrderMark;
  id = hostOrder ? LoadLittle<uint16_t>(counter) : LoadBigEndianU16(counter);
  return true;
}

bool CNemtraFilter::GetFrameStamp(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset,
                                  uint64_t& id, CDateTime& time)
{
  preset = 0;
  if (format != kPixelFormatNemtraIr) {
    id = 0;
    time = CDateTime::Now();
    return true;
  }
  // Unlike GetFrameId, this converts the trailer in place, so the counter below can be read as
  // little-endian without looking at the mark.
  const uint8_t* trailer = PrepareShortCameraTrailer(raw, width, height);
  if (trailer == nullptr)
    return false;
  id = LoadLittle<uint16_t>(trailer + SCameraRecord::FrameCounterOffset);
  time = GetShortTrailerTime(trailer);
  return true;
}

bool CNemtraFilter::HasFrameId(const SGuid& format) const
{
  return format == kPixelFormatNemtraIr;
}

bool RegisterNemtraFilter()
{
  // The create and destroy functions are handed over as a pair for the same class, so an instance
  // is released by the counterpart of what made it.
  CFilterFactory::GetInstance().Register(CNemtraFilter::ClassName, {kPixelFormatNemtraIr, kPixelFormatNemtraUyvy},
                                         &CreateFilterOf<CNemtraFilter>, &DestroyFilterOf<CNemtraFilter>);
  constexpr EElementType kCounts = EElementType::UInt16;
  constexpr EElementType kColour = EElementType::RGB24;
  // The rows hold references, which stay good because the format identifiers are constants with
  // static lifetime. A parent listed in this table stands above the rows that name it: F7M0 and
  // UYVY come before the two Nemtra formats.
  const struct
  {
    const SGuid& id;
    const char* name;
    EElementType type;
    const SGuid& parent;
  } formats[] = {
      {kPixelFormatF7M0, "F7M0", kCounts, kPixelFormatGrayscaleUInt16},
      {kPixelFormatF7M2, "F7M2", kCounts, kPixelFormatGrayscaleUInt16},
      {kPixelFormatCameraUyvy, "UYVY", kColour, kPixelFormatRoot},
      {kPixelFormatCameraYuy2, "YUY2", kColour, kPixelFormatRoot},
      {kPixelFormatF7M3, "F7M3", kColour, kPixelFormatRoot},
      {kPixelFormatY800, "Y800", kColour, kPixelFormatRoot},
      {kPixelFormatNemtraIr, "Nemtra IR (F7M0)", kCounts, kPixelFormatF7M0},
      {kPixelFormatNemtraUyvy, "Nemtra YUV (UYVY)", kColour, kPixelFormatCameraUyvy},
  };
  for (const auto& f : formats)
    RegisterPixelFormat(f.id, f.name, 2, f.type, f.parent);
  return true;
}

} // namespace qor::reduce
