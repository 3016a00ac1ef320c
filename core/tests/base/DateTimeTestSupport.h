#pragma once

// What the date-time tests share: one line naming every field of a value,
// and a calendar value built from plain integers.

#include "core/base/DateTime.h"

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <string>

namespace qor::test {

// Every field of a value in one line, so a table row names the whole expectation.
inline std::string Describe(const CDateTime& v)
{
  return fmt::format("{:04d}-{:02d}-{:02d} d{:03d} {:02d}:{:02d}:{:02d}.{:03d}{:03d} {} {} {}", v.GetYear(),
                     v.GetMonth(), v.GetDay(), v.GetDayOfYear(), v.GetHour(), v.GetMinute(), v.GetSecond(),
                     v.GetMillisecond(), v.GetMicrosecond(), CDateTime::GetTimeTypeName(v.GetType()),
                     CDateTime::GetTimeZoneName(v.GetTimeZone()),
                     v.GetUtcOffset() ? fmt::format("{:+d}", *v.GetUtcOffset()) : std::string("-"));
}

// Describe of the cleared value.
inline const std::string kCleared = "0000-00-00 d000 00:00:00.000000 System Unknown -";

inline CDateTime Make(int y, int mo, int d, int h, int mi, int s, int ms = 0, int us = 0,
                      CDateTime::ETimeZoneType zone = CDateTime::Utc, std::optional<int32_t> offset = std::nullopt)
{
  return CDateTime(SDate(static_cast<int16_t>(y), static_cast<uint8_t>(mo), static_cast<uint8_t>(d)),
                   STimeOfDay(static_cast<uint8_t>(h), static_cast<uint8_t>(mi), static_cast<uint8_t>(s),
                              static_cast<uint16_t>(ms), static_cast<uint16_t>(us)),
                   zone, offset);
}

} // namespace qor::test
