/*
 * Numbers and times the infrared frames of a camera and cuts single frames out of superframes that
 * share one trailer. TakeInfraredTrailer completes the trailer in place, stores it and advances
 * the counter kept in the filter. The id queries read that same counter without advancing it, so
 * their answer depends on what was decoded before.
 */
#include "core/decode/QJ430Filter.h"

#include "core/decode/CameraFrameParts.h"
#include "core/decode/FilterFactory.h"
#include "core/file/seq/ZffCameraRecord.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"

#include <cstring>

namespace qor::reduce {

namespace {

using file::SCameraRecord;

// A non-zero word here clears the frame's status flag.
constexpr std::size_t kStatusClearOffset = 1130;
// The frames of a superframe lie this many milliseconds apart, divided by
// their count.
constexpr uint32_t kSuperframeMilliseconds = 33;

} // namespace

bool CQJ430Filter::IsColour(const SGuid& format) const
{
  return format == kPixelFormatQJ430Screen || format == kPixelFormatQJ430Uyvy;
}

void CQJ430Filter::TakeInfraredTrailer(uint8_t* trailer, uint16_t width, uint16_t height,
                                       const SShortTrailerObjects& stored)
{
  // The geometry goes in before StoreTrailer, so the trailer handed on describes this frame; 640 x
  // 512 gives last column 639 and last row 511. The trailer must reach at least to byte 1132, the
  // end of the status word.
  StoreLittle<uint16_t>(trailer + SCameraRecord::WidthOffset, width);
  StoreLittle<uint16_t>(trailer + SCameraRecord::HeightOffset, height);
  StoreLittle<uint16_t>(trailer + SCameraRecord::LastColumnOffset, static_cast<uint16_t>(width - 1));
  StoreLittle<uint16_t>(trailer + SCameraRecord::LastRowOffset, static_cast<uint16_t>(height - 1));
  stored.StoreTrailer(trailer);
  StampFrameInfo(*stored.info, 0, m_counter++, GetShortTrailerTime(trailer), TimeSourceCamera);
  stored.info->valid = LoadLittle<uint16_t>(trailer + kStatusClearOffset) == 0;
}

// The counter is advanced after use, so this is the number the next frame to be numbered will get.
bool CQJ430Filter::GetFrameId(ByteSpan, const SGuid&, uint16_t, uint16_t, uint64_t& id)
{
  id = m_counter;
  return true;
}

bool CQJ430Filter::GetFrameStamp(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset,
                                 uint64_t& id, CDateTime& time)
{
  // Preset and id are set even when no time can be read, so the caller must go by the return
  // value.
  preset = 0;
  id = m_counter;
  return GetFrameTime(raw, format, width, height, time);
}

bool CQJ430Filter::ExtractSubframe(ByteSpan superframe, const SGuid& format, uint16_t width, uint16_t height,
                                   uint16_t count, uint16_t index, ByteSpan frame)
{
  // This also keeps a count of zero away from the division below.
  if (count <= 1)
    return IFilter::ExtractSubframe(superframe, format, width, height, count, index, frame);
  const uint64_t frameBytes = CountBytes(width, height);
  // The shared trailer must hold the time field the copy steps.
  constexpr uint64_t kMillisecondsEnd = SCameraRecord::TimeMillisecondsOffset + 4;
  uint64_t trailerBytes = 0;
  if (superframe.size < frameBytes * count + kMillisecondsEnd ||
      !CopyFrameWithSharedTrailer(superframe, frameBytes, count, index, frame, trailerBytes))
    return false;

  uint8_t* milliseconds = frame.data + frameBytes + SCameraRecord::TimeMillisecondsOffset;
  // Whole-number division: four frames lie 8 ms apart, so index 3 adds 24 ms. With more than 33
  // frames the step is 0.
  const uint32_t step = index * (kSuperframeMilliseconds / count);
  StoreBigEndianU32(milliseconds, LoadBigEndianU32(milliseconds) + step);
  return true;
}

bool RegisterQJ430Filter()
{
  CFilterFactory::GetInstance().Register(CQJ430Filter::ClassName,
                                         {kPixelFormatQJ430Ir, kPixelFormatQJ430Screen, kPixelFormatQJ430Uyvy},
                                         &CreateFilterOf<CQJ430Filter>, &DestroyFilterOf<CQJ430Filter>);
  RegisterPixelFormat(kPixelFormatQJ430Ir, "QJ430 IR (F7M2)", 2, EElementType::UInt16, kPixelFormatRoot);
  RegisterPixelFormat(kPixelFormatQJ430Screen, "QJ430 Screen (F7M3)", 2, EElementType::RGB24, kPixelFormatRoot);
  RegisterPixelFormat(kPixelFormatQJ430Uyvy, "QJ430 YUV (UYVY)", 2, EElementType::RGB24, kPixelFormatRoot);
  return true;
}

} // namespace qor::reduce
