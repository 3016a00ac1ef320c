/*
 * Converts between calendar fields, counts of 100 ns ticks since 1601, Unix seconds and
 * microsecond spans, and does date arithmetic on them. Numeric times are first brought to ticks,
 * then FileTimeToSystemTime splits the ticks into fields from which a CDateTime is built; the way
 * back runs through SystemTimeToFileTime, which checks the field ranges. Constructors store their
 * date and clock fields unchecked, so a bad date shows up at conversion. Values of type IrigNoYear
 * take another path: their sums and mutual differences use the day of year and the clock, not the
 * calendar date. Failures are reported by value, as a default-constructed result or -1.
 */
#include "core/base/DateTime.h"

#include <cstdlib>
#include <ctime>
#include <limits>

namespace qor {

namespace {

constexpr int64_t kTicksPerMicrosecond = 10;
constexpr int64_t kTicksPerMillisecond = 10000;
constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kTicksPerDay = 864000000000LL;
// Days from 1601-01-01 to 1970-01-01.
constexpr int64_t kDays1601To1970 = 134774;
// The calendar range of Windows file times that the conversions accept.
constexpr int kMinFileTimeYear = 1601;
// The bound also keeps the tick product of SystemTimeToFileTime inside int64: the last
// representable tick falls in September 30828, so the whole of 30827 still fits.
constexpr int kMaxFileTimeYear = 30827;

// Row 0 is for common years, row 1 for leap years; the column is month - 1.
constexpr uint8_t kMonthLengths[2][12] = {{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                          {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};

// Index 0 is Sunday, the numbering that DayOfWeek returns.
constexpr const char* kWeekdayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kWeekdayAbbreviations[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kMonthAbbreviations[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// C++ division truncates toward zero, which would put times before an epoch into the wrong day.
// FloorDiv(-7, 2) computes -3 with remainder -1 and steps down to -4, so a - q * b is never
// negative for a positive b.
int64_t FloorDiv(int64_t a, int64_t b)
{
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0)))
    --q;
  return q;
}

// |value| mod n for any int, without the overflow of abs(INT_MIN).
int AbsMod(int64_t value, int n)
{
  return static_cast<int>((value < 0 ? -value : value) % n);
}

// The broken-down UTC time of the file-time conversions (Windows SYSTEMTIME).
struct SSystemTime
{
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  // The finest field here. Microseconds travel beside this struct, taken from the ticks by
  // MicrosecondOfTicks or from m_microsecond.
  int millisecond = 0;
};

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d)
{
  // January and February count as months of the year before, so that a leap day is the last day of
  // the shifted year and does not move the months behind it.
  y -= m <= 2;
  // The Gregorian calendar repeats every 400 years, which is 146097 days. The floor keeps yoe in
  // 0..399 for negative years too.
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  // Days since 1 March. The month index runs from 0 for March to 11 for February, and (153 * index
  // + 2) / 5 gives the days before that month: 0 for March, 31 for April, 61 for May.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the distance from 0000-03-01 to 1970-01-01. For 1970-01-01 the shifted year is 1969,
  // so era is 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468 gives 0.
  return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil: moves the origin to 0000-03-01, splits off the 400-year era, then
// finds the year, the month counted from March and the day.
void CivilFromDays(int64_t z, int& year, int& month, int& day)
{
  z += 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  // The corrections take out the leap days so that a division by 365 finds the year. On the last
  // day of an era, 146096, they give 145999, and 145999 / 365 is 399; without them the result
  // would be 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month index counted from March, the inverse of the 153-based formula. Day 306 gives 1532 / 153
  // = 10, which is January, and the next line gives day 1.
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the following calendar year, which undoes the shift made in
  // DaysFromCivil.
  year = static_cast<int>(yoe + era * 400 + (m <= 2));
  month = static_cast<int>(m);
  day = static_cast<int>(d);
}

int MonthLength(int year, int month)
{
  // month must be 1..12, since it indexes the table directly.
  return kMonthLengths[IsLeapYear(year) ? 1 : 0][month - 1];
}

// Ticks 0 .. INT64_MAX convert (1601-01-01 .. 30828-09-14); negative ticks fail.
bool FileTimeToSystemTime(int64_t ticks, SSystemTime& st)
{
  if (ticks < 0)
    return false;
  const int64_t days = ticks / kTicksPerDay;
  int64_t rest = ticks % kTicksPerDay;
  // Tick days count from 1601, CivilFromDays counts from 1970, hence the shift.
  CivilFromDays(days - kDays1601To1970, st.year, st.month, st.day);
  st.hour = static_cast<int>(rest / (3600 * kTicksPerSecond));
  rest %= 3600 * kTicksPerSecond;
  st.minute = static_cast<int>(rest / (60 * kTicksPerSecond));
  rest %= 60 * kTicksPerSecond;
  st.second = static_cast<int>(rest / kTicksPerSecond);
  rest %= kTicksPerSecond;
  // What is left below a millisecond is dropped here; callers that need it use MicrosecondOfTicks
  // on the same ticks.
  st.millisecond = static_cast<int>(rest / kTicksPerMillisecond);
  return true;
}

// Refuses every field outside its range, as the Windows conversion does.
bool SystemTimeToFileTime(const SSystemTime& st, int64_t& ticks)
{
  // The month test has to stand before the call of MonthLength, which would otherwise index
  // outside its table. Second 60 is refused, so a leap second does not convert. On failure ticks
  // is left unset.
  if (st.year < kMinFileTimeYear || st.year > kMaxFileTimeYear || st.month < 1 || st.month > 12 || st.day < 1 ||
      st.day > MonthLength(st.year, st.month) || st.hour < 0 || st.hour > 23 || st.minute < 0 || st.minute > 59 ||
      st.second < 0 || st.second > 59 || st.millisecond < 0 || st.millisecond > 999)
    return false;
  // 1970-01-01 00:00:00 gives 0 + 134774 days, that is 134774 x 864000000000 = 116444736000000000
  // ticks.
  const int64_t days = DaysFromCivil(st.year, st.month, st.day) + kDays1601To1970;
  const int64_t seconds = (st.hour * 3600LL + st.minute * 60LL + st.second);
  ticks = days * kTicksPerDay + seconds * kTicksPerSecond + st.millisecond * kTicksPerMillisecond;
  return true;
}

SDate ToDate(const SSystemTime& st)
{
  // The year fits 16 signed bits: the largest one FileTimeToSystemTime produces is 30828.
  return SDate(static_cast<int16_t>(st.year), static_cast<uint8_t>(st.month), static_cast<uint8_t>(st.day));
}

STimeOfDay ToTimeOfDay(const SSystemTime& st, uint16_t microsecond)
{
  return STimeOfDay(static_cast<uint8_t>(st.hour), static_cast<uint8_t>(st.minute), static_cast<uint8_t>(st.second),
                    static_cast<uint16_t>(st.millisecond), microsecond);
}

uint16_t MicrosecondOfTicks(int64_t ticks)
{
  // Meant for ticks that FileTimeToSystemTime has accepted, so not negative. 12345678 ticks are
  // 1234567 whole microseconds, of which 567 remain beside the milliseconds; the last 800 ns are
  // dropped.
  return static_cast<uint16_t>((ticks / kTicksPerMicrosecond) % 1000);
}

// 1601-based ticks of a 1970-based count, false on overflow.
bool AddUnixEpoch(int64_t unixTicks, int64_t& ticks)
{
  return !__builtin_add_overflow(unixTicks, kFileTimeUnixEpoch, &ticks);
}

int64_t SaturatingAdd(int64_t a, int64_t b)
{
  int64_t r;
  // A sum can overflow only when both operands have the same sign, so the sign of b tells which
  // limit was passed.
  if (__builtin_add_overflow(a, b, &r))
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return r;
}

int64_t SaturatingSub(int64_t a, int64_t b)
{
  int64_t r;
  // A difference can overflow only when the signs differ; subtracting a negative b then passes the
  // upper limit, a positive b the lower one.
  if (__builtin_sub_overflow(a, b, &r))
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return r;
}

} // namespace

// ---------------------------------------------------------------------------
// Calendar helpers

bool IsLeapYear(int year)
{
  return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

int DayOfYear(int year, int month, int day)
{
  // Sums the lengths of the months before this one and adds the day: 2024-03-01 is 31 + 29 + 1 =
  // 61. The day is not checked against the month.
  const uint8_t* lengths = kMonthLengths[IsLeapYear(year) ? 1 : 0];
  // Reduces the index so that a month outside 1..12 cannot read past the table; month 13 counts as
  // January.
  const int count = AbsMod(static_cast<int64_t>(month) - 1, 12);
  int64_t result = day;
  for (int m = 0; m < count; ++m)
    result += lengths[m];
  return static_cast<int>(result);
}

// Inverse of DayOfYear for valid days. A day above 366 is handed back unchanged with month 0, and
// day 0 gives month 1, day 0.
void MonthDayFromDayOfYear(int& month, int& day, int year, int dayOfYear)
{
  const uint8_t* lengths = kMonthLengths[IsLeapYear(year) ? 1 : 0];
  month = 0;
  day = dayOfYear;
  if (dayOfYear > 366)
    return;
  int m = 0;
  // The test of m comes first so that lengths[12] is never read. Day 61 of a leap year loses 31
  // and 29 and ends as March 1.
  while (m < 12 && day > lengths[m]) {
    day -= lengths[m];
    ++m;
  }
  month = m + 1;
  // Day 366 of a common year runs through twelve months and leaves day 1; the month wraps from 13
  // to January.
  if (month > 12)
    month = 1;
}

int DayOfWeek(int month, int day, int year)
{
  // a is 1 for January and February, which are then counted as months 11 and 12 of the year
  // before, and 0 for the other months.
  const int64_t a = (14 - static_cast<int64_t>(month)) / 12;
  const int64_t y = year - a;
  const int64_t m = month + 12 * a - 2;
  // The year terms add one weekday per year plus one per leap day, the last term the offset of the
  // month. For 2000-01-01: 1 + 1999 + 499 - 19 + 4 + 28 = 2512, and 2512 % 7 is 6, Saturday.
  return static_cast<int>((day + y + y / 4 - y / 100 + y / 400 + (31 * m) / 12) % 7);
}

int GetDaysInYear(int year)
{
  return IsLeapYear(year) ? 366 : 365;
}

// Takes year as the first year of the century: 2000..2099 has 25 leap years, 1900..1999 has 24.
int GetDaysInCentury(int year)
{
  return year % 400 == 0 ? 36525 : 36524;
}

int GetDaysInDecade(int year)
{
  // Takes year as the first year of the decade. An even tens digit gives three leap years (2020,
  // 2024, 2028), an odd one two (2012, 2016). Digit 0 gives three only if the century year itself
  // is a leap year, so 2000 has 3653 days and 1900 has 3652.
  const int d = (year / 10) % 10;
  if (d == 2 || d == 4 || d == 6 || d == 8 || (d == 0 && year % 400 == 0))
    return 3653;
  return 3652;
}

const char* GetWeekdayName(int n)
{
  // The index wraps at 7 and ignores the sign, so 7 is Sunday again and -1 is Monday. The result
  // points to a string literal and must not be freed.
  return kWeekdayNames[AbsMod(n, 7)];
}

const char* GetWeekdayAbbreviation(int n)
{
  return kWeekdayAbbreviations[AbsMod(n, 7)];
}

const char* GetMonthName(int month)
{
  return kMonthNames[AbsMod(static_cast<int64_t>(month) - 1, 12)];
}

const char* GetMonthAbbreviation(int month)
{
  return kMonthAbbreviations[AbsMod(static_cast<int64_t>(month) - 1, 12)];
}

int To12Hour(int hour, bool& am)
{
  if (hour >= 1 && hour <= 11) {
    am = true;
    return hour;
  }
  if (hour == 12) {
    am = false;
    return 12;
  }
  if (hour >= 13 && hour <= 23) {
    am = false;
    return hour - 12;
  }
  // Reached by hour 0 and by values outside 0..23, which read as 12 am.
  am = true;
  return 12;
}

// Offset in force now, in minutes east of UTC, and 0 when the clock or the zone lookup fails.
// ToLocal and ToUtc do not use it, since they need the offset of the instant they convert.
int GetUtcOffsetMinutes()
{
  const time_t now = time(nullptr);
  struct tm local = {};
  if (now == static_cast<time_t>(-1) || !localtime_r(&now, &local))
    return 0;
  return static_cast<int>(local.tm_gmtoff / 60);
}

std::pair<SDate, STimeOfDay> SplitFileTime(int64_t ticks)
{
  SSystemTime st;
  if (!FileTimeToSystemTime(ticks, st))
    return {};
  return {ToDate(st), ToTimeOfDay(st, MicrosecondOfTicks(ticks))};
}

std::pair<SDate, STimeOfDay> SplitUnixTime(int64_t seconds)
{
  int64_t unixTicks, ticks;
  // The factor and the epoch are added with overflow checks. Seconds before 1970 are accepted back
  // to 1601; earlier ones give negative ticks, which SplitFileTime refuses.
  if (__builtin_mul_overflow(seconds, kTicksPerSecond, &unixTicks) || !AddUnixEpoch(unixTicks, ticks))
    return {};
  return SplitFileTime(ticks);
}

int SDate::GetDayOfYear() const
{
  return DayOfYear(year, month, day);
}

// ---------------------------------------------------------------------------
// CTimeSpan

CTimeSpan::CTimeSpan(uint16_t days, const STimeOfDay& time)
{
  // The fields are weighted and summed without a range check, so an hour of 25 simply carries into
  // the next day. Even 65535 days are about 5.7e15 microseconds, far inside int64.
  const int64_t seconds = days * 86400LL + time.hour * 3600LL + time.minute * 60LL + time.second;
  m_microseconds = (seconds * 1000 + time.millisecond) * 1000 + time.microsecond;
}

int16_t CTimeSpan::GetDays() const
{
  const int64_t days = m_microseconds / MicrosecondsPerDay;
  // Clamped before the cast, since a 64-bit span can hold far more days than 16 bits can.
  if (days >= std::numeric_limits<int16_t>::max())
    return std::numeric_limits<int16_t>::max();
  if (days <= std::numeric_limits<int16_t>::min())
    return std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(days);
}

int CTimeSpan::GetHours() const
{
  // Total hours less those in whole days. Both divisions truncate toward zero, so the parts of a
  // negative span are negative or zero: -90 minutes reads as -1 hour and -30 minutes. The minute,
  // second and millisecond getters work the same way.
  return static_cast<int>(m_microseconds / MicrosecondsPerHour - (m_microseconds / MicrosecondsPerDay) * 24);
}

int CTimeSpan::GetMinutes() const
{
  return static_cast<int>(m_microseconds / MicrosecondsPerMinute - (m_microseconds / MicrosecondsPerHour) * 60);
}

int CTimeSpan::GetSeconds() const
{
  return static_cast<int>(m_microseconds / MicrosecondsPerSecond - (m_microseconds / MicrosecondsPerMinute) * 60);
}

int CTimeSpan::GetMilliseconds() const
{
  return static_cast<int>(m_microseconds / 1000 - (m_microseconds / MicrosecondsPerSecond) * 1000);
}

int CTimeSpan::GetMicroseconds() const
{
  return static_cast<int>(m_microseconds % 1000);
}

CTimeSpan& CTimeSpan::operator-=(CTimeSpan other)
{
  // Sticks at the int64 limits instead of wrapping, so an overflowing difference keeps its sign.
  m_microseconds = SaturatingSub(m_microseconds, other.m_microseconds);
  return *this;
}

CTimeSpan& CTimeSpan::operator+=(CTimeSpan other)
{
  m_microseconds = SaturatingAdd(m_microseconds, other.m_microseconds);
  return *this;
}

CTimeSpan& CTimeSpan::operator%=(CTimeSpan divisor)
{
  // A zero divisor leaves the span as it is instead of trapping.
  if (divisor.m_microseconds == 0)
    return *this;
  if (divisor.m_microseconds == -1) // INT64_MIN % -1 traps
    m_microseconds = 0;
  else
    m_microseconds %= divisor.m_microseconds;
  return *this;
}

CTimeSpan operator+(CTimeSpan a, CTimeSpan b)
{
  return a += b;
}

CTimeSpan operator-(CTimeSpan a, CTimeSpan b)
{
  return a -= b;
}

// ---------------------------------------------------------------------------
// CDateTime construction

CDateTime::CDateTime(const SFileTime& fileTime)
{
  const uint64_t ticks = (static_cast<uint64_t>(fileTime.highDateTime) << 32) | fileTime.lowDateTime;
  // A value with the top bit set leaves the object default-constructed. That includes the all-ones
  // pair ToFileTimeStruct gives for a failed conversion.
  if (ticks <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    *this = FromFileTime(static_cast<int64_t>(ticks), Utc);
}

CDateTime::CDateTime(std::chrono::system_clock::time_point timePoint)
{
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
  int64_t ticks;
  // The floor takes a time between two ticks to the earlier one, before 1970 as well, where a
  // plain cast would round toward the later one.
  if (AddUnixEpoch(std::chrono::floor<Ticks>(timePoint.time_since_epoch()).count(), ticks))
    *this = FromFileTime(ticks, Utc);
}

CDateTime::CDateTime(const SDate& date, const STimeOfDay& time, ETimeZoneType zone, std::optional<int32_t> utcOffset)
    : m_year(date.year), m_month(date.month), m_day(date.day),
      m_dayOfYear(static_cast<uint16_t>(DayOfYear(date.year, date.month, date.day))), m_hour(time.hour),
      m_minute(time.minute), m_second(time.second), m_millisecond(time.millisecond), m_microsecond(time.microsecond),
      m_type(System), m_zone(zone), m_utcOffset(utcOffset)
{
}

CDateTime::CDateTime(const SOrdinalDate& date, const STimeOfDay& time, ETimeZoneType zone,
                     std::optional<int32_t> utcOffset)
    : m_year(date.year.value_or(IrigBaseYear)), m_dayOfYear(date.dayOfYear), m_hour(time.hour), m_minute(time.minute),
      m_second(time.second), m_millisecond(time.millisecond), m_microsecond(time.microsecond),
      m_type(date.year ? System : IrigNoYear), m_zone(zone), m_utcOffset(utcOffset)
{
  int month, day;
  // The ordinal day stays the stored truth and month and day are derived from it, by the month
  // lengths of the base year when no year was given. A day above 366 leaves month 0.
  MonthDayFromDayOfYear(month, day, m_year, m_dayOfYear);
  m_month = static_cast<uint8_t>(month);
  m_day = static_cast<uint8_t>(day);
}

CDateTime::CDateTime(const STimeOfDay& time, ETimeZoneType zone, std::optional<int32_t> utcOffset)
    : m_year(IrigBaseYear), m_month(1), m_day(1), m_dayOfYear(1), m_hour(time.hour), m_minute(time.minute),
      m_second(time.second), m_millisecond(time.millisecond), m_microsecond(time.microsecond), m_type(IrigNoYear),
      m_zone(zone), m_utcOffset(utcOffset)
{
}

void CDateTime::SetClock(int64_t microsecondsOfDay)
{
  // Expects a count within one day, since the hour is not reduced. 3723004005 becomes 01:02:03, 4
  // ms and 5 us. Date, type and zone are untouched.
  m_hour = static_cast<uint8_t>(microsecondsOfDay / CTimeSpan::MicrosecondsPerHour);
  m_minute = static_cast<uint8_t>(microsecondsOfDay / CTimeSpan::MicrosecondsPerMinute % 60);
  m_second = static_cast<uint8_t>(microsecondsOfDay / CTimeSpan::MicrosecondsPerSecond % 60);
  m_millisecond = static_cast<uint16_t>(microsecondsOfDay / 1000 % 1000);
  m_microsecond = static_cast<uint16_t>(microsecondsOfDay % 1000);
}

// A negative count is split by floor division, so the clock fields stay in
// range (minus one microsecond is day 0, 23:59:59.999999); a day of year
// beyond 16 bits gives the cleared value.
CDateTime::CDateTime(int64_t microseconds, ETimeZoneType zone, std::optional<int32_t> utcOffset)
{
  const int64_t days = FloorDiv(microseconds, CTimeSpan::MicrosecondsPerDay);
  if (days + 1 < 0 || days + 1 > std::numeric_limits<uint16_t>::max())
    return;
  m_year = IrigBaseYear;
  m_month = 1;
  m_day = 1;
  // The count is taken as elapsed time from the start of day 1, so 0 gives day 1.
  // FromIrigMicroseconds stores the whole days without this step, and GetIrigMicroseconds is the
  // inverse of that one, not of this constructor.
  m_dayOfYear = static_cast<uint16_t>(days + 1);
  SetClock(microseconds - days * CTimeSpan::MicrosecondsPerDay);
  m_type = IrigNoYear;
  m_zone = zone;
  m_utcOffset = utcOffset;
}

CDateTime::CDateTime(std::chrono::nanoseconds nanoseconds) : CDateTime(FloorDiv(nanoseconds.count(), 1000), Unknown) {}

CDateTime CDateTime::FromIrigDays(int64_t days, int64_t microsecondsOfDay, ETimeZoneType zone,
                                  std::optional<int32_t> utcOffset)
{
  // The day must fit the 16-bit field; a negative or larger one gives the cleared value. Day 0 is
  // accepted.
  if (days < 0 || days > std::numeric_limits<uint16_t>::max())
    return {};
  CDateTime result;
  if (days <= 366) {
    result = CDateTime(SOrdinalDate(std::nullopt, static_cast<uint16_t>(days)), STimeOfDay(), zone, utcOffset);
  } else {
    // Elapsed times beyond a year have no calendar date: month 1, day 1, as
    // the elapsed-time constructor gives them.
    result = CDateTime(STimeOfDay(), zone, utcOffset);
    result.m_dayOfYear = static_cast<uint16_t>(days);
  }
  // Has to follow the constructors, which set the clock from an empty STimeOfDay.
  result.SetClock(microsecondsOfDay);
  return result;
}

// The day of year is the whole days, without a wrap at 366: day 366 is an
// IRIG day like any other and must survive GetIrigMicroseconds and back.
CDateTime CDateTime::FromIrigMicroseconds(int64_t microseconds, ETimeZoneType zone, std::optional<int32_t> utcOffset)
{
  // Floor division keeps the clock part in range. A negative count gives a negative day, which
  // FromIrigDays refuses.
  const int64_t days = FloorDiv(microseconds, CTimeSpan::MicrosecondsPerDay);
  return FromIrigDays(days, microseconds - days * CTimeSpan::MicrosecondsPerDay, zone, utcOffset);
}

CDateTime CDateTime::FromFileTime(int64_t ticks, ETimeZoneType zone, std::optional<int32_t> utcOffset)
{
  SSystemTime st;
  if (!FileTimeToSystemTime(ticks, st))
    return {};
  // Zone and offset are stored as labels; the clock fields are those of the ticks, with no shift.
  return CDateTime(ToDate(st), ToTimeOfDay(st, MicrosecondOfTicks(ticks)), zone, utcOffset);
}

CDateTime CDateTime::FromUnixTime(int64_t seconds, ETimeZoneType zone, std::optional<int32_t> utcOffset)
{
  int64_t unixTicks, ticks;
  if (__builtin_mul_overflow(seconds, kTicksPerSecond, &unixTicks) || !AddUnixEpoch(unixTicks, ticks))
    return {};
  return FromFileTime(ticks, zone, utcOffset);
}

CDateTime CDateTime::FromParts(const SDateTimeParts& parts)
{
  // Type, zone and offset keep their defaults because the parts do not carry them. The casts
  // narrow without a check, and the day of year is taken as given rather than derived from month
  // and day.
  CDateTime result;
  result.m_year = static_cast<int16_t>(parts.year);
  result.m_month = static_cast<uint8_t>(parts.month);
  result.m_day = static_cast<uint8_t>(parts.day);
  result.m_dayOfYear = static_cast<uint16_t>(parts.dayOfYear);
  result.m_hour = static_cast<uint8_t>(parts.hour);
  result.m_minute = static_cast<uint8_t>(parts.minute);
  result.m_second = static_cast<uint8_t>(parts.second);
  result.m_millisecond = static_cast<uint16_t>(parts.millisecond);
  result.m_microsecond = static_cast<uint16_t>(parts.microsecond);
  return result;
}

CDateTime CDateTime::Now()
{
  struct timespec now = {};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0)
    return {};
  int64_t unixTicks, ticks;
  // A tick is 100 ns, so 123456789 ns adds 1234567 ticks.
  if (__builtin_mul_overflow(static_cast<int64_t>(now.tv_sec), kTicksPerSecond, &unixTicks) ||
      !AddUnixEpoch(unixTicks + now.tv_nsec / 100, ticks))
    return {};
  return FromFileTime(ticks, Utc);
}

const char* CDateTime::GetTimeTypeName(int32_t type)
{
  switch (type) {
  case System:
    return "System";
  case IrigNoYear:
    return "IrigNoYear";
  default:
    return "I AM ERROR";
  }
}

const char* CDateTime::GetTimeZoneName(int32_t zone)
{
  switch (zone) {
  case Utc:
    return "Utc";
  case Local:
    return "Local";
  case Unknown:
    return "Unknown";
  default:
    return "I AM ERROR";
  }
}

// ---------------------------------------------------------------------------
// Conversions

namespace {

SSystemTime SystemTimeOf(const CDateTime& value)
{
  SSystemTime st;
  st.year = value.GetYear();
  st.month = value.GetMonth();
  st.day = value.GetDay();
  st.hour = value.GetHour();
  st.minute = value.GetMinute();
  st.second = value.GetSecond();
  st.millisecond = value.GetMillisecond();
  return st;
}

} // namespace

int64_t CDateTime::ToFileTime() const
{
  int64_t ticks;
  // Microseconds are tested here because SSystemTime has no field for them. Ticks of a valid date
  // are never negative, which leaves -1 free to mean failure. The zone is not looked at: the
  // fields are converted as they stand.
  if (m_microsecond > 999 || !SystemTimeToFileTime(SystemTimeOf(*this), ticks))
    return -1;
  return ticks + m_microsecond * kTicksPerMicrosecond;
}

SFileTime CDateTime::ToFileTimeStruct() const
{
  // A failed conversion, -1, becomes all ones in both halves.
  const uint64_t ticks = static_cast<uint64_t>(ToFileTime());
  return SFileTime{static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32)};
}

int64_t CDateTime::ToUnixTime() const
{
  const int64_t ticks = ToFileTime();
  if (ticks < 0)
    return -1;
  // Dates from 1601 up to 1970 give 0, so a negative result always means failure.
  if (ticks > kFileTimeUnixEpoch - 1)
    return (ticks - kFileTimeUnixEpoch) / kTicksPerSecond;
  return 0;
}

int64_t CDateTime::ToMicroseconds() const
{
  // The two branches have different origins: day 0 of the IRIG count here, 1601 below.
  if (m_type == IrigNoYear)
    return GetIrigMicroseconds();
  // A failed conversion stays -1 rather than reading as 1601-01-01.
  const int64_t ticks = ToFileTime();
  return ticks < 0 ? -1 : ticks / kTicksPerMicrosecond;
}

int64_t CDateTime::GetIrigMicroseconds() const
{
  // Inverse of FromIrigMicroseconds: day 366 at 00:00 gives 366 x 86400 x 1000000 =
  // 31622400000000. Month, day and year play no part.
  const int64_t seconds = m_dayOfYear * 86400LL + m_hour * 3600LL + m_minute * 60LL + m_second;
  return (seconds * 1000 + m_millisecond) * 1000 + m_microsecond;
}

// The offset is the one in force at the instant converted (summer time in
// summer, whatever the season today), so the stored offset matches the
// shifted clock fields.
CDateTime CDateTime::ToLocal() const
{
  // A value of zone Unknown goes on and is read as UTC.
  if (m_zone == Local)
    return *this;
  int64_t ticks;
  if (!SystemTimeToFileTime(SystemTimeOf(*this), ticks))
    return {};
  // Rounded down, so that a fraction of a second before 1970 does not move the lookup to the next
  // second.
  const time_t seconds = static_cast<time_t>(FloorDiv(ticks - kFileTimeUnixEpoch, kTicksPerSecond));
  struct tm local = {};
  if (!localtime_r(&seconds, &local))
    return {};
  const int64_t offsetSeconds = local.tm_gmtoff;
  SSystemTime st;
  if (!FileTimeToSystemTime(ticks + offsetSeconds * kTicksPerSecond, st))
    return {};
  // The shift is whole seconds, so the microseconds carry over from the original. The fields are
  // moved by the full offset, while the stored one is cut to minutes.
  return CDateTime(ToDate(st), ToTimeOfDay(st, m_microsecond), Local, static_cast<int32_t>(offsetSeconds / 60));
}

// A local clock time is read with the rules in force at that date. A time in
// the gap of a spring-forward change, or twice present at a fall-back change,
// is resolved as the C library's mktime resolves it.
CDateTime CDateTime::ToUtc() const
{
  // Zone Unknown is read as local time here.
  if (m_zone == Utc)
    return *this;
  const SSystemTime st = SystemTimeOf(*this);
  int64_t ticks;
  if (!SystemTimeToFileTime(st, ticks))
    return {};
  struct tm local = {};
  // struct tm counts years from 1900 and months from 0.
  local.tm_year = st.year - 1900;
  local.tm_mon = st.month - 1;
  local.tm_mday = st.day;
  local.tm_hour = st.hour;
  local.tm_min = st.minute;
  local.tm_sec = st.second;
  // Makes mktime decide whether summer time applies at that date.
  local.tm_isdst = -1;
  local.tm_wday = -1; // mktime sets it on success; -1 is also a valid result
  const time_t seconds = mktime(&local);
  if (seconds == static_cast<time_t>(-1) && local.tm_wday == -1)
    return {};
  int64_t unixTicks, utcTicks;
  if (__builtin_mul_overflow(static_cast<int64_t>(seconds), kTicksPerSecond, &unixTicks) ||
      !AddUnixEpoch(unixTicks, utcTicks))
    return {};
  SSystemTime utc;
  // struct tm has no milliseconds, so they are added back after the conversion.
  if (!FileTimeToSystemTime(utcTicks + st.millisecond * kTicksPerMillisecond, utc))
    return {};
  return CDateTime(ToDate(utc), ToTimeOfDay(utc, m_microsecond), Utc, m_utcOffset);
}

CDateTime CDateTime::ToIrigNoYear() const
{
  CDateTime result = *this;
  // Day of year and clock are kept; with the type changed, they alone decide the position in later
  // sums.
  result.m_year = IrigBaseYear;
  result.m_type = IrigNoYear;
  return result;
}

CDateTime CDateTime::AsSystem() const
{
  CDateTime result = *this;
  // Changes the type alone: the year stays, and from here on sums use the calendar date.
  result.m_type = System;
  return result;
}

SDateTimeParts CDateTime::ToParts() const
{
  return SDateTimeParts{m_year, m_month, m_day, m_dayOfYear, m_hour, m_minute, m_second, m_millisecond, m_microsecond};
}

// ---------------------------------------------------------------------------
// Arithmetic

CTimeSpan operator-(const CDateTime& a, const CDateTime& b)
{
  if (a.GetType() == CDateTime::IrigNoYear && b.GetType() == CDateTime::IrigNoYear) {
    // Field differences may be negative; the weighted sum settles the borrows. Day 2 00:00:00 less
    // day 1 23:59:59 gives 1 day, -23 h, -59 min and -59 s, which adds up to 1000000 microseconds.
    const int64_t dDay = int64_t{a.GetDayOfYear()} - b.GetDayOfYear();
    const int64_t dHour = int64_t{a.GetHour()} - b.GetHour();
    const int64_t dMinute = int64_t{a.GetMinute()} - b.GetMinute();
    const int64_t dSecond = int64_t{a.GetSecond()} - b.GetSecond();
    const int64_t dMillisecond = int64_t{a.GetMillisecond()} - b.GetMillisecond();
    const int64_t dMicrosecond = int64_t{a.GetMicrosecond()} - b.GetMicrosecond();
    return CTimeSpan(((((dDay * 24 + dHour) * 60 + dMinute) * 60 + dSecond) * 1000 + dMillisecond) * 1000 +
                     dMicrosecond);
  }
  // Also used when one side is IrigNoYear and the other is not; the IRIG side then counts with its
  // stored year, month and day.
  return CTimeSpan((a.ToFileTime() - b.ToFileTime()) / kTicksPerMicrosecond);
}

namespace {

CDateTime Shift(const CDateTime& value, int64_t microseconds)
{
  // An IRIG value moves along its day of year; its month and day may be the
  // placeholder 1/1 of an elapsed time and say nothing about the position.
  if (value.GetType() == CDateTime::IrigNoYear) {
    int64_t moved;
    if (__builtin_add_overflow(value.GetIrigMicroseconds(), microseconds, &moved))
      return {};
    // A result before day 0 or beyond the 16-bit day range comes back as the cleared value.
    return CDateTime::FromIrigMicroseconds(moved, value.GetTimeZone(), value.GetUtcOffset());
  }
  const int64_t ticks = value.ToFileTime();
  int64_t delta, moved;
  if (ticks < 0 || __builtin_mul_overflow(microseconds, kTicksPerMicrosecond, &delta) ||
      __builtin_add_overflow(ticks, delta, &moved))
    return {};
  // Rebuilds the date from ticks, so month, day and day of year follow the shift. A result before
  // 1601 gives the cleared value.
  return CDateTime::FromFileTime(moved, value.GetTimeZone(), value.GetUtcOffset());
}

} // namespace

CDateTime operator+(const CDateTime& value, CTimeSpan span)
{
  return Shift(value, span.GetTotalMicroseconds());
}

CDateTime operator+(CTimeSpan span, const CDateTime& value)
{
  return Shift(value, span.GetTotalMicroseconds());
}

CDateTime operator-(const CDateTime& value, CTimeSpan span)
{
  const int64_t count = span.GetTotalMicroseconds();
  // The smallest int64 has no positive counterpart, so negating it would overflow.
  if (count == std::numeric_limits<int64_t>::min())
    return {};
  return Shift(value, -count);
}

} // namespace qor
