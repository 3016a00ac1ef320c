#pragma once

#include "core/decode/IFilter.h"

#include <cstdint>

namespace qor::reduce {

// What the filters of frames without a stamp of their own share: every
// frame is preset 0, numbered by the filter's own 16-bit counter and stamped
// with the computer's clock. The counter advances where a filter takes a
// number (its Decode); the queries read it without advancing it.
class CCountedFrameFilter : public IFilter
{
public:
  // 0; true.
  bool GetPreset(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset) override;
  // The clock; true.
  bool GetFrameTime(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, CDateTime& time) override;
  // The counter, not advanced; true.
  bool GetFrameId(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint64_t& id) override;
  // Preset 0, the counter (not advanced) and the clock; true.
  bool GetFrameStamp(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset, uint64_t& id,
                     CDateTime& time) override;

protected:
  CCountedFrameFilter() = default;

  // The counter's value for the frame at hand, then advanced (wrapping).
  uint16_t TakeFrameNumber() { return m_counter++; }

private:
  uint16_t m_counter = 0;
};

} // namespace qor::reduce
