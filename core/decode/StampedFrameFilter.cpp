/*
 * Answers the single-value queries for preset, time and id with one GetFrameStamp call each, made
 * on a local stamp from which the asked member is then picked through a member pointer. The
 * caller's output is therefore written only once that call has succeeded.
 */
#include "core/decode/StampedFrameFilter.h"

namespace qor::reduce {

template <class T>
bool CStampedFrameFilter::GetStampPart(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height,
                                       T SStamp::*part, T& value)
{
  SStamp stamp;
  if (!GetFrameStamp(raw, format, width, height, stamp.preset, stamp.id, stamp.time))
    return false;
  // T is deduced from both the member pointer and the output, so a pair of different types does
  // not compile.
  value = stamp.*part;
  return true;
}

bool CStampedFrameFilter::GetPreset(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset)
{
  return GetStampPart(raw, format, width, height, &SStamp::preset, preset);
}

bool CStampedFrameFilter::GetFrameTime(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height,
                                       CDateTime& time)
{
  return GetStampPart(raw, format, width, height, &SStamp::time, time);
}

bool CStampedFrameFilter::GetFrameId(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint64_t& id)
{
  return GetStampPart(raw, format, width, height, &SStamp::id, id);
}

bool CStampedFrameFilter::HasFrameTime(const SGuid&) const
{
  return true;
}

bool CStampedFrameFilter::HasFrameId(const SGuid&) const
{
  return true;
}

} // namespace qor::reduce
