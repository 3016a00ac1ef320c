#pragma once

#include "core/base/DateTime.h"
#include "core/decode/IFilter.h"

#include <cstdint>

namespace qor::reduce {

// What the filters of frames that carry their own stamp (a header row or a
// trailer with preset, counter and time) share: every format has its frame
// time and id, and the single-value queries answer their part of
// GetFrameStamp, so that a filter reads its stamp in one place. Where
// GetFrameStamp answers false, so do they, their output left alone. A filter
// whose preset comes from elsewhere overrides GetPreset.
class CStampedFrameFilter : public IFilter
{
public:
  // The stamp's preset.
  bool GetPreset(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset) override;
  // The stamp's time.
  bool GetFrameTime(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, CDateTime& time) override;
  // The stamp's id.
  bool GetFrameId(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint64_t& id) override;
  // True.
  bool HasFrameTime(const SGuid& format) const override;
  // True.
  bool HasFrameId(const SGuid& format) const override;

protected:
  CStampedFrameFilter() = default;

private:
  struct SStamp
  {
    uint8_t preset = 0;
    uint64_t id = 0;
    CDateTime time;
  };

  // One member of the frame's stamp into `value`; false, value unchanged,
  // where GetFrameStamp answers false.
  template <class T>
  bool GetStampPart(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, T SStamp::*part, T& value);
};

} // namespace qor::reduce
