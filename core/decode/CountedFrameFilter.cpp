/*
 * Answers the stamp queries of frames that carry no stamp: preset 0, the clock at the time of the
 * call and the filter's running counter, with the raw bytes ignored.
 */
#include "core/decode/CountedFrameFilter.h"

#include "core/base/DateTime.h"

namespace qor::reduce {

bool CCountedFrameFilter::GetPreset(ByteSpan, const SGuid&, uint16_t, uint16_t, uint8_t& preset)
{
  preset = 0;
  return true;
}

bool CCountedFrameFilter::GetFrameTime(ByteSpan, const SGuid&, uint16_t, uint16_t, CDateTime& time)
{
  time = CDateTime::Now();
  return true;
}

bool CCountedFrameFilter::GetFrameId(ByteSpan, const SGuid&, uint16_t, uint16_t, uint64_t& id)
{
  // Widened from 16 bits, so the id after 65535 is 0.
  id = m_counter;
  return true;
}

bool CCountedFrameFilter::GetFrameStamp(ByteSpan, const SGuid&, uint16_t, uint16_t, uint8_t& preset, uint64_t& id,
                                        CDateTime& time)
{
  preset = 0;
  id = m_counter;
  time = CDateTime::Now();
  return true;
}

} // namespace qor::reduce
