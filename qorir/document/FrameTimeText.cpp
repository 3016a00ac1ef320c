// Frame-time texts and the frame stamps as frame-information fields.

#include "qorir/document/FrameTimeText.h"

#include "core/reduce/FrameInfoReduceObject.h"

#include <fmt/format.h>

namespace qor::ir {

namespace {

// A transport-layer time at or above one leap year of 100-ns ticks counts
// from 1970; below it, it is a time within the year.
constexpr int64_t kTlTimeYearTicks = 316223999999999;
constexpr int64_t kUnixEpochFileTime = 116444736000000000;

} // namespace

std::string FormatFrameTime(CDateTime time, int32_t treatUnknownAs, int32_t displayZone)
{
  if (time.GetTimeZone() == CDateTime::Unknown && (treatUnknownAs == ZoneAsUtc || treatUnknownAs == ZoneAsLocal))
    time.SetTimeZone(treatUnknownAs == ZoneAsUtc ? CDateTime::Utc : CDateTime::Local);
  if (displayZone == ZoneAsUtc && time.GetTimeZone() == CDateTime::Local)
    time = time.ToUtc();
  else if (displayZone == ZoneAsLocal && time.GetTimeZone() == CDateTime::Utc)
    time = time.ToLocal();

  const bool irig = time.GetType() == CDateTime::IrigNoYear;
  const char* prefix = irig ? "%j:%(irig)" : "%Y-%j %(irig)";
  const char* suffix = "";
  switch (time.GetTimeZone()) {
  case CDateTime::Utc:
    suffix = " UTC";
    break;
  case CDateTime::Unknown:
    suffix = " -??:??";
    break;
  case CDateTime::Local:
    suffix = time.GetUtcOffset().has_value() ? " %(z:)" : "";
    break;
  default:
    break;
  }
  return time.Format(std::string(prefix) + suffix);
}

std::string FormatIrigSpan(int64_t microseconds)
{
  return CTimeSpan(microseconds).FormatIrig(true, true);
}

void WriteFrameFields(reduce::CFrameInfoReduceObject& target, const file::FrameInfo& info, int32_t treatUnknownAs,
                      int32_t displayZone)
{
  reduce::CFrameFieldTable& fields = target.extraFields;
  if (info.pcTimestamp)
    fields.SetField("PCTime", FormatIrigSpan(*info.pcTimestamp / 10), "IRIG", "ascii");
  if (info.cameraTime)
    fields.SetField("CamTime", FormatFrameTime(*info.cameraTime, treatUnknownAs, displayZone), "", "ascii");
  if (info.cameraFrameCounter)
    fields.SetField("CamFrameCounter", fmt::format("{}", *info.cameraFrameCounter), "counter", "int");
  if (info.tlTimestamp) {
    const int64_t ticks = *info.tlTimestamp;
    // A date since 1970 that would pass the largest file time is shown as a span.
    if (ticks > kTlTimeYearTicks && ticks <= INT64_MAX - kUnixEpochFileTime) {
      const CDateTime date = CDateTime::FromFileTime(ticks + kUnixEpochFileTime, CDateTime::Utc);
      fields.SetField("TLTime", FormatFrameTime(date, treatUnknownAs, displayZone), "", "ascii");
    } else {
      fields.SetField("TLTime", FormatIrigSpan(ticks / 10), "IRIG", "ascii");
    }
  }
  if (info.tlFrameCounter)
    fields.SetField("TLFrameCounter", fmt::format("{}", *info.tlFrameCounter), "counter", "int");
}

} // namespace qor::ir
