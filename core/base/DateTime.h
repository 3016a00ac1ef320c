#pragma once

// The one time-stamp type of the system (qor::CDateTime), the signed span of
// microseconds between two of them (qor::CTimeSpan), the part records they are
// built from, the calendar helpers and the format language that renders them.
//
// Windows file times are the exchange format of many recordings: 100-ns ticks
// since 1601-01-01 UTC. They are converted with our own calendar arithmetic
// (years 1601 to 30827, the range Windows accepts), so the results do not
// depend on the C library's idea of the calendar; only the local-time rules
// come from the C library (TZ).

#include <chrono>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace qor {

// A Windows file time split into its two 32-bit halves.
struct SFileTime
{
  uint32_t lowDateTime = 0;
  uint32_t highDateTime = 0;
};
using FILETIME = SFileTime;

// 100-ns ticks between 1601-01-01 and 1970-01-01 (both UTC).
inline constexpr int64_t kFileTimeUnixEpoch = 116444736000000000LL;

// A calendar date.
struct SDate
{
  int16_t year = 0;
  uint8_t month = 0;
  uint8_t day = 0;

  SDate() = default;
  SDate(int16_t year, uint8_t month, uint8_t day) : year(year), month(month), day(day) {}

  bool IsValid() const { return year != 0 && month != 0 && day != 0; }
  int GetDayOfYear() const;
};

// A day of a year; an absent year is IRIG time, which has none.
struct SOrdinalDate
{
  std::optional<int16_t> year;
  uint16_t dayOfYear = 0;

  SOrdinalDate() = default;
  SOrdinalDate(std::optional<int16_t> year, uint16_t dayOfYear) : year(year), dayOfYear(dayOfYear) {}
};

// A clock time with microsecond resolution.
struct STimeOfDay
{
  uint8_t hour = 0;
  uint8_t minute = 0;
  uint8_t second = 0;
  uint16_t millisecond = 0;
  uint16_t microsecond = 0;

  STimeOfDay() = default;
  STimeOfDay(uint8_t hour, uint8_t minute, uint8_t second, uint16_t millisecond, uint16_t microsecond)
      : hour(hour), minute(minute), second(second), millisecond(millisecond), microsecond(microsecond)
  {
  }

  uint8_t GetHour() const { return hour; }
  uint8_t GetMinute() const { return minute; }
  uint8_t GetSecond() const { return second; }
  uint16_t GetMillisecond() const { return millisecond; }
  uint16_t GetMicrosecond() const { return microsecond; }
};

// The exchange record of CDateTime::ToParts and CDateTime::FromParts.
struct SDateTimeParts
{
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  int32_t dayOfYear = 0;
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  int32_t millisecond = 0;
  int32_t microsecond = 0;
};

// A signed count of microseconds.
class CTimeSpan
{
public:
  static constexpr int64_t MicrosecondsPerDay = 86400000000LL;
  static constexpr int64_t MicrosecondsPerHour = 3600000000LL;
  static constexpr int64_t MicrosecondsPerMinute = 60000000LL;
  static constexpr int64_t MicrosecondsPerSecond = 1000000LL;

  CTimeSpan() = default;
  explicit CTimeSpan(int64_t microseconds) : m_microseconds(microseconds) {}
  CTimeSpan(uint16_t days, const STimeOfDay& time);

  // The whole count.
  int64_t GetTotalMicroseconds() const { return m_microseconds; }

  // Components by truncating division: a negative span has negative components.
  int16_t GetDays() const; // saturated to -32768..32767
  int GetHours() const;    // -23..23, within the day
  int GetMinutes() const;  // -59..59
  int GetSeconds() const;  // -59..59
  int GetMilliseconds() const;
  int GetMicroseconds() const;

  // Saturates at the int64 limits instead of overflowing.
  CTimeSpan& operator-=(CTimeSpan other);
  CTimeSpan& operator+=(CTimeSpan other);
  // C remainder (sign of the dividend); a zero divisor leaves the span unchanged.
  CTimeSpan& operator%=(CTimeSpan divisor);

  friend bool operator==(CTimeSpan a, CTimeSpan b) { return a.m_microseconds == b.m_microseconds; }
  friend auto operator<=>(CTimeSpan a, CTimeSpan b) { return a.m_microseconds <=> b.m_microseconds; }

  // Renders the span with the codes %% %j %H %M %S %T %U %(irig) %(irigspaced) %(timestamp).
  std::string Format(std::string_view format) const;
  // [DDD:]HH:MM:SS.mmm[uuu]
  std::string FormatIrig(bool withMicroseconds, bool withDays) const;

private:
  int64_t m_microseconds = 0;
};

CTimeSpan operator+(CTimeSpan a, CTimeSpan b);
CTimeSpan operator-(CTimeSpan a, CTimeSpan b);

// A broken-down time stamp with microsecond resolution, either calendar time
// or IRIG day-of-year time without a year (held in the leap year 1976).
class CDateTime
{
public:
  enum ETimeType : int32_t
  {
    System = 0,
    IrigNoYear = 1,
  };
  enum ETimeZoneType : int32_t
  {
    Utc = 0,
    Local = 1,
    Unknown = 2,
  };

  // The year IRIG values are held in; a leap year, so every day 1..366 is a date.
  static constexpr int16_t IrigBaseYear = 1976;

  // The cleared value: all fields 0, System, Unknown, no offset; not valid.
  CDateTime() = default;
  // Windows file time; UTC.
  explicit CDateTime(const SFileTime& fileTime);
  // System-clock time point; UTC. Instants outside 1601..30827 give the cleared value.
  explicit CDateTime(std::chrono::system_clock::time_point timePoint);
  CDateTime(const SDate& date, const STimeOfDay& time, ETimeZoneType zone,
            std::optional<int32_t> utcOffset = std::nullopt);
  CDateTime(const SOrdinalDate& date, const STimeOfDay& time, ETimeZoneType zone,
            std::optional<int32_t> utcOffset = std::nullopt);
  // IRIG clock time on day 1.
  CDateTime(const STimeOfDay& time, ETimeZoneType zone, std::optional<int32_t> utcOffset = std::nullopt);
  // IRIG value of an elapsed time: day of year = whole days + 1; month and day stay 1.
  CDateTime(int64_t microseconds, ETimeZoneType zone, std::optional<int32_t> utcOffset = std::nullopt);
  // IRIG value of an elapsed time in nanoseconds, as above; zone Unknown.
  explicit CDateTime(std::chrono::nanoseconds nanoseconds);

  static CDateTime FromFileTime(int64_t ticks, ETimeZoneType zone, std::optional<int32_t> utcOffset = std::nullopt);
  static CDateTime FromUnixTime(int64_t seconds, ETimeZoneType zone, std::optional<int32_t> utcOffset = std::nullopt);
  // Inverse of GetIrigMicroseconds: the day of year is the whole days (not + 1).
  static CDateTime FromIrigMicroseconds(int64_t microseconds, ETimeZoneType zone,
                                        std::optional<int32_t> utcOffset = std::nullopt);
  // Every field as given (day of year is not recomputed); System, Unknown.
  static CDateTime FromParts(const SDateTimeParts& parts);
  // The current UTC time.
  static CDateTime Now();

  static const char* GetTimeTypeName(int32_t type);
  static const char* GetTimeZoneName(int32_t zone);

  // 100-ns ticks since 1601; -1 when a field is out of range (the cleared value included).
  int64_t ToFileTime() const;
  SFileTime ToFileTimeStruct() const;
  // Seconds since 1970; 0 before 1970, -1 on failure.
  int64_t ToUnixTime() const;
  // IRIG: GetIrigMicroseconds; otherwise microseconds since 1601, -1 on failure.
  int64_t ToMicroseconds() const;
  int64_t GetIrigMicroseconds() const;
  // Zone conversions with the rules in force at the date converted.
  CDateTime ToLocal() const;
  CDateTime ToUtc() const;
  CDateTime ToIrigNoYear() const;
  CDateTime AsSystem() const;
  SDateTimeParts ToParts() const;

  int16_t GetYear() const { return m_year; }
  uint8_t GetMonth() const { return m_month; }
  uint8_t GetDay() const { return m_day; }
  uint16_t GetDayOfYear() const { return m_dayOfYear; }
  uint8_t GetHour() const { return m_hour; }
  uint8_t GetMinute() const { return m_minute; }
  uint8_t GetSecond() const { return m_second; }
  uint16_t GetMillisecond() const { return m_millisecond; }
  uint16_t GetMicrosecond() const { return m_microsecond; }
  ETimeType GetType() const { return m_type; }
  ETimeZoneType GetTimeZone() const { return m_zone; }
  std::optional<int32_t> GetUtcOffset() const { return m_utcOffset; }

  void SetTimeZone(ETimeZoneType zone) { m_zone = zone; }
  void SetUtcOffset(std::optional<int32_t> utcOffset) { m_utcOffset = utcOffset; }

  bool IsValid() const { return m_year != 0 && m_month != 0 && m_day != 0; }

  // Ordering by (year, dayOfYear, hour, minute, second, millisecond,
  // microsecond); month, day, type, zone and offset take no part.
  friend bool operator==(const CDateTime& a, const CDateTime& b) { return a.Key() == b.Key(); }
  friend std::strong_ordering operator<=>(const CDateTime& a, const CDateTime& b) { return a.Key() <=> b.Key(); }

  // Renders the value in the format language (see DateTimeFormat.cpp).
  std::string Format(std::string_view format) const;
  // [YYYY:][DDD:]HH:MM:SS.mmm[uuu]
  std::string FormatIrig(bool withMicroseconds, bool withYear, bool withDayOfYear) const;
  // Reads "YYYY-DDD HH:MM:SS[.f]", "DDD:HH:MM:SS[.f]" or "HH:MM:SS[.f]"; the cleared value otherwise.
  static CDateTime Parse(std::string_view text);
  // Reads "Sun, 06 Nov 1994 08:49:37 GMT"; the cleared value otherwise.
  static CDateTime ParseRfc1123(std::string_view text);

private:
  struct SKey
  {
    int16_t year;
    uint16_t dayOfYear;
    uint8_t hour, minute, second;
    uint16_t millisecond, microsecond;
    friend auto operator<=>(const SKey&, const SKey&) = default;
  };
  SKey Key() const { return {m_year, m_dayOfYear, m_hour, m_minute, m_second, m_millisecond, m_microsecond}; }

  static CDateTime FromIrigDays(int64_t days, int64_t microsecondsOfDay, ETimeZoneType zone,
                                std::optional<int32_t> utcOffset);
  void SetClock(int64_t microsecondsOfDay);

  int16_t m_year = 0;
  uint8_t m_month = 0;
  uint8_t m_day = 0;
  uint16_t m_dayOfYear = 0;
  uint8_t m_hour = 0;
  uint8_t m_minute = 0;
  uint8_t m_second = 0;
  uint16_t m_millisecond = 0;
  uint16_t m_microsecond = 0;
  ETimeType m_type = System;
  ETimeZoneType m_zone = Unknown;
  std::optional<int32_t> m_utcOffset;
};

// Differences and shifts. IRIG minus IRIG is pure field arithmetic; other
// pairs go through the file time. A shifted IRIG value moves along its day of
// year; a value that cannot be converted gives the cleared value.
CTimeSpan operator-(const CDateTime& a, const CDateTime& b);
CDateTime operator+(const CDateTime& value, CTimeSpan span);
CDateTime operator+(CTimeSpan span, const CDateTime& value);
CDateTime operator-(const CDateTime& value, CTimeSpan span);

// "%j:%(irig)" for IRIG values, otherwise ISO 8601 with microseconds and the
// offset ("+hhmm") or "Z" for UTC.
std::ostream& operator<<(std::ostream& stream, const CDateTime& value);

// Calendar helpers.
bool IsLeapYear(int year);
int DayOfYear(int year, int month, int day);
void MonthDayFromDayOfYear(int& month, int& day, int year, int dayOfYear);
int DayOfWeek(int month, int day, int year); // 0 Sunday .. 6 Saturday
int GetDaysInYear(int year);
int GetDaysInCentury(int year);
int GetDaysInDecade(int year);
const char* GetWeekdayName(int n);
const char* GetWeekdayAbbreviation(int n);
const char* GetMonthName(int month);
const char* GetMonthAbbreviation(int month);
int To12Hour(int hour, bool& am);
// Minutes east of UTC in force now; 0 when unknown.
int GetUtcOffsetMinutes();
// All-zero parts when the ticks lie outside the convertible range.
std::pair<SDate, STimeOfDay> SplitFileTime(int64_t ticks);
std::pair<SDate, STimeOfDay> SplitUnixTime(int64_t seconds);

} // namespace qor
