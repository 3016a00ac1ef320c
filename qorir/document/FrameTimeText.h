#pragma once

// Frame times as the document shows them: one family of day-of-year and
// IRIG-time formats, honouring how an unknown zone is treated and in which
// zone times are shown; and the optional stamps of a frame (computer clock,
// camera clock and counter, transport-layer counter and time) written as
// named text fields of the recording's frame information.

#include "core/base/DateTime.h"
#include "core/file/FrameInfo.h"

#include <cstdint>
#include <string>

namespace qor::reduce {
class CFrameInfoReduceObject;
}

namespace qor::ir {

// How a time of unknown zone is labelled: 0 UTC, 1 local, 2 left unknown.
// In which zone times are shown: 0 UTC, 1 local, 2 as recorded.
enum ETimeZoneHandling : int32_t
{
  ZoneAsUtc = 0,
  ZoneAsLocal = 1,
  ZoneAsRecorded = 2,
};

// The text of a frame time: day of year (with the year for a dated time),
// IRIG time of day and the zone ("UTC", the offset, or "-??:??" when it is
// unknown).
std::string FormatFrameTime(CDateTime time, int32_t treatUnknownAs, int32_t displayZone);

// A span of microseconds as DDD:HH:MM:SS.mmmuuu.
std::string FormatIrigSpan(int64_t microseconds);

// Writes the optional stamps of `info` that are present into the frame
// information's extra fields ("PCTime", "CamTime", "CamFrameCounter",
// "TLTime", "TLFrameCounter").
void WriteFrameFields(reduce::CFrameInfoReduceObject& target, const file::FrameInfo& info, int32_t treatUnknownAs,
                      int32_t displayZone);

} // namespace qor::ir
