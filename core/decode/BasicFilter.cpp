/*
 * Turns raw frame bytes of plain pixel arrays, JPEG-LS and JPEG images into typed image views, and
 * supplies frame numbers and times that come from the filter and the clock, not from the bytes. A
 * plain array can be viewed in place through GetDirectView or copied by Decode, while a compressed
 * format has to go through Decode. Both ways get the element type of a plain format from a lookup
 * that remembers its last answer in the object. RegisterBasicFilter announces the class and its
 * formats to the filter factory and names the compressed formats in the pixel format registry.
 */
#include "core/decode/BasicFilter.h"

#include "core/base/DateTime.h"
#include "core/decode/FilterFactory.h"
#include "core/decode/FilterFormats.h"
#include "core/decode/JpegLsFrame.h"
#include "core/file/pictures/PictureImport.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"

#include <algorithm>
#include <cstring>

namespace qor::reduce {

namespace {

bool DecodeJpegLsView(ByteSpan raw, const TypedImageView& view, int32_t bits, std::vector<uint8_t>& scratch)
{
  // The view's own size is what the stream must decode to.
  if (view.width > UINT32_MAX || view.height > UINT32_MAX)
    return false;
  const SJpegLsExpectation expected{uint32_t(view.width), uint32_t(view.height), bits, bits};
  return DecodeJpegLsFrame(raw.data, raw.size, static_cast<uint8_t*>(view.data), GetViewCapacity(view), expected,
                           scratch);
}

} // namespace

// Decides between the in-place and the decoding route. A format added here also needs its own
// branch in Decode and an entry in RegisterBasicFilter, or Decode would treat its stream as a
// plain array.
bool CBasicFilter::IsCompressedFormat(const SGuid& format)
{
  return format == kPixelFormatMono8Mjls || format == kPixelFormatMono16Mjls || format == kPixelFormatMjpg ||
         format == kPixelFormatMono8Mjpg;
}

// Remembers one format and its type, so a run of frames in one format asks the registry once. A
// result of none is not kept as an answer: the next call looks the format up again.
EElementType CBasicFilter::ElementTypeOf(const SGuid& format)
{
  if (m_formatType == EElementType::none || !(format == m_typedFormat)) {
    m_typedFormat = format;
    m_formatType = GetPixelFormatElementType(format);
  }
  return m_formatType;
}

bool CBasicFilter::HasDirectView(const SGuid& format) const
{
  return !IsCompressedFormat(format);
}

// The view points into raw without a copy, so it is valid only as long as those bytes are. Rows
// are packed without padding: 640 x 480 with 2-byte elements gives a stride of 1280 and needs
// 614400 bytes. Extra bytes after that are accepted.
bool CBasicFilter::GetDirectView(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height,
                                 TypedImageView& view)
{
  const EElementType type = ElementTypeOf(format);
  const uint64_t stride = uint64_t{width} * static_cast<uint64_t>(GetElementSize(type));
  if (!raw.Holds(0, stride * height))
    return false;
  view = TypedImageView{type, raw.data, width, height, 1, stride, stride * height};
  return true;
}

bool CBasicFilter::Decode(ByteSpan raw, const SGuid& format, uint16_t, uint16_t, uint16_t stream, TypedImageView view,
                          CReduceObjectSet& objects, uint8_t& preset)
{
  preset = 0;
  const std::shared_ptr<CFrameInfoReduceObject> info = objects.GetFrameInfoForStream(stream, 0, true);
  if (!info)
    return false;
  // Number and time are set before the view is examined, so they are also updated when no view is
  // given or decoding fails later.
  info->frame = TakeFrameNumber();
  info->time = CDateTime::Now();
  if (!IsViewPresent(view))
    return true;

  const uint64_t capacity = GetViewCapacity(view);
  if (format == kPixelFormatMjpg || format == kPixelFormatMono8Mjpg) {
    const EElementType type = format == kPixelFormatMjpg ? EElementType::RGB24 : EElementType::UInt8;
    return view.type == type && view.data != nullptr &&
           DecodeJpegMemory(static_cast<uint8_t*>(view.data), capacity, raw.data, raw.size);
  }
  if (format == kPixelFormatMono8Mjls)
    return view.type == EElementType::UInt8 && DecodeJpegLsView(raw, view, 8, m_scratch);
  if (format == kPixelFormatMono16Mjls)
    return view.type == EElementType::UInt16 && DecodeJpegLsView(raw, view, 16, m_scratch);

  // A plain array goes into a view of its own element type only: a copy into
  // another type would hand out the bytes as values they are not.
  const EElementType type = ElementTypeOf(format);
  if (type == EElementType::none || view.type != type)
    return false;
  // The smaller size bounds the copy: 100 raw bytes into an 80-byte view copy 80.
  const uint64_t count = std::min(capacity, raw.size);
  if (count != 0)
    std::memcpy(view.data, raw.data, count);
  return true;
}

// Gives the current time but returns false, unlike GetFrameStamp, which returns true with the same
// kind of value.
bool CBasicFilter::GetFrameTime(ByteSpan, const SGuid&, uint16_t, uint16_t, CDateTime& time)
{
  time = CDateTime::Now();
  return false;
}

// Draws on the same numbering as Decode and GetFrameStamp, and returns false although id is set.
bool CBasicFilter::GetFrameId(ByteSpan, const SGuid&, uint16_t, uint16_t, uint64_t& id)
{
  id = TakeFrameNumber();
  return false;
}

bool CBasicFilter::GetFrameStamp(ByteSpan, const SGuid&, uint16_t, uint16_t, uint8_t& preset, uint64_t& id,
                                 CDateTime& time)
{
  preset = 0;
  id = TakeFrameNumber();
  time = CDateTime::Now();
  return true;
}

bool CBasicFilter::HasVariableFrameSize(const SGuid& format) const
{
  return IsCompressedFormat(format);
}

bool CBasicFilter::IsCompressed(const SGuid& format) const
{
  return IsCompressedFormat(format);
}

bool RegisterBasicFilter()
{
  CFilterFactory::GetInstance().Register(CBasicFilter::ClassName,
                                         {kPixelFormatInt8, kPixelFormatUInt8, kPixelFormatInt16,
                                          kPixelFormatGrayscaleUInt16, kPixelFormatInt32, kPixelFormatUInt32,
                                          kPixelFormatInt64, kPixelFormatUInt64, kPixelFormatFlt32, kPixelFormatFlt64,
                                          kPixelFormatRgb24, kPixelFormatRgb48, kPixelFormatMono8Mjls,
                                          kPixelFormatMono16Mjls, kPixelFormatMjpg, kPixelFormatMono8Mjpg},
                                         &CreateFilterOf<CBasicFilter>, &DestroyFilterOf<CBasicFilter>);
  // The colour format is normally registered by the H512 filter first, under
  // its own name; the registry keeps the first name.
  RegisterPixelFormat(kPixelFormatMono8Mjls, "Mono8 MJLS", 1, EElementType::UInt8, kPixelFormatUInt8);
  RegisterPixelFormat(kPixelFormatMono16Mjls, "Mono16 MJLS", 2, EElementType::UInt16, kPixelFormatGrayscaleUInt16);
  RegisterPixelFormat(kPixelFormatMjpg, "MJPG", 3, EElementType::RGB24, kPixelFormatRoot);
  RegisterPixelFormat(kPixelFormatMono8Mjpg, "Mono8 MJPG", 1, EElementType::UInt8, kPixelFormatUInt8);
  return true;
}

} // namespace qor::reduce
