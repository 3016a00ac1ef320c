/*
 * Checks the date-time value and the functions around it: construction, calendar arithmetic,
 * conversion to and from file time and Unix time, ordering, spans and zone changes. Two kinds of
 * value run through the tests: calendar values, and IRIG values without a year, which carry 1976
 * and are moved and compared by day of year. Many expectations are Describe strings, so month,
 * day, day of year, type, zone and offset are checked together. Values that cannot be converted
 * must give -1 or the cleared value. The zone tests set TZ to rule strings, which makes the
 * results independent of the machine.
 */
#include "core/base/DateTime.h"
#include "core/tests/base/DateTimeTestSupport.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

using qor::CDateTime;
using qor::CTimeSpan;
using qor::SDate;
using qor::SDateTimeParts;
using qor::SOrdinalDate;
using qor::STimeOfDay;
using qor::test::Describe;
using qor::test::kCleared;
using qor::test::Make;

namespace {

// Passing no year is what makes the value an IRIG one; the constructor works out month and day
// from the day of year.
CDateTime Irig(int dayOfYear, int h, int mi, int s, int ms = 0, int us = 0)
{
  return CDateTime(SOrdinalDate(std::nullopt, static_cast<uint16_t>(dayOfYear)),
                   STimeOfDay(static_cast<uint8_t>(h), static_cast<uint8_t>(mi), static_cast<uint8_t>(s),
                              static_cast<uint16_t>(ms), static_cast<uint16_t>(us)),
                   CDateTime::Unknown);
}

// Stores the fields as given, without a range check and without matching the day of year to month
// and day. That makes it the way to build contradictory or impossible values.
CDateTime Raw(int y, int mo, int d, int doy, int h, int mi, int s, int ms, int us)
{
  return CDateTime::FromParts(SDateTimeParts{y, mo, d, doy, h, mi, s, ms, us});
}

// Seconds since 1970 of a UTC calendar time, independent of the code under test.
int64_t UnixSeconds(int y, int mo, int d, int h, int mi, int s)
{
  // struct tm counts years from 1900 and months from 0. timegm reads the fields as UTC, so the TZ
  // changes made by other tests do not affect it.
  struct tm t = {};
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_sec = s;
  return timegm(&t);
}

// Sets TZ to a POSIX rule string for one test and restores it afterwards.
class TimeZoneTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The text is copied because a later setenv may invalidate the pointer. Whether TZ was set at
    // all is kept apart, since an unset TZ and an empty one mean different things.
    const char* old = getenv("TZ");
    m_hadTz = old != nullptr;
    if (old)
      m_oldTz = old;
  }
  void TearDown() override
  {
    if (m_hadTz)
      setenv("TZ", m_oldTz.c_str(), 1);
    else
      unsetenv("TZ");
    // Without this call the C library could go on using the rules of the finished test.
    tzset();
  }
  // Call this before the conversion under test; tzset makes the C library read the new rules.
  static void UseZone(const char* rules)
  {
    setenv("TZ", rules, 1);
    tzset();
  }

  // POSIX counts offsets westward, so CET-1 is one hour ahead of UTC. Summer time runs from the
  // last Sunday in March, at the default 02:00, to the last Sunday in October at 03:00.
  static constexpr const char* kCet = "CET-1CEST,M3.5.0,M10.5.0/3";
  // Five hours behind UTC; summer time runs from the second Sunday in March to the first Sunday in
  // November, both at the default 02:00.
  static constexpr const char* kUsEast = "EST5EDT,M3.2.0,M11.1.0";

private:
  bool m_hadTz = false;
  std::string m_oldTz;
};

} // namespace

// ---------------------------------------------------------------------------
// Value basics

TEST(DateTime, ClearedValue)
{
  const CDateTime v;
  EXPECT_EQ(Describe(v), kCleared);
  EXPECT_FALSE(v.IsValid());
  EXPECT_EQ(v.ToFileTime(), -1);
  EXPECT_EQ(v.ToUnixTime(), -1);
  EXPECT_EQ(v.ToMicroseconds(), -1);
}

TEST(DateTime, EnumNames)
{
  EXPECT_STREQ(CDateTime::GetTimeTypeName(CDateTime::System), "System");
  EXPECT_STREQ(CDateTime::GetTimeTypeName(CDateTime::IrigNoYear), "IrigNoYear");
  // The function takes any integer, so numbers that match no enumerator, between the valid ones or
  // below them, need an answer too.
  EXPECT_STREQ(CDateTime::GetTimeTypeName(2), "I AM ERROR");
  EXPECT_STREQ(CDateTime::GetTimeTypeName(-1), "I AM ERROR");
  EXPECT_STREQ(CDateTime::GetTimeZoneName(CDateTime::Utc), "Utc");
  EXPECT_STREQ(CDateTime::GetTimeZoneName(CDateTime::Local), "Local");
  EXPECT_STREQ(CDateTime::GetTimeZoneName(CDateTime::Unknown), "Unknown");
  EXPECT_STREQ(CDateTime::GetTimeZoneName(3), "I AM ERROR");
}

TEST(DateTime, Constructors)
{
  struct Case
  {
    const char* what;
    CDateTime value;
    std::string expected;
  };
  // 90061001002 microseconds are one day, 01:01:01.001002. The elapsed-time constructor counts
  // days from 1 and gives day 2, but FromIrigMicroseconds takes the whole days as the day number
  // and gives day 1. The constructor also leaves month and day at 1, while FromIrigMicroseconds
  // derives them. 65535 elapsed days would be day 65536, which does not fit in 16 bits, so the
  // value is cleared. The nanosecond case drops its last 345 ns.
  const Case cases[] = {
      {"date and time", Make(2024, 3, 5, 7, 8, 9, 10, 11, CDateTime::Local, 60),
       "2024-03-05 d065 07:08:09.010011 System Local +60"},
      {"ordinal date without year", Irig(60, 1, 2, 3), "1976-02-29 d060 01:02:03.000000 IrigNoYear Unknown -"},
      {"ordinal date with year", CDateTime(SOrdinalDate(int16_t{2023}, 60), STimeOfDay(1, 2, 3, 4, 5), CDateTime::Utc),
       "2023-03-01 d060 01:02:03.004005 System Utc -"},
      {"ordinal day 366 of a common year", CDateTime(SOrdinalDate(int16_t{2023}, 366), STimeOfDay(), CDateTime::Utc),
       "2023-01-01 d366 00:00:00.000000 System Utc -"},
      {"ordinal day 0", Irig(0, 12, 0, 0), "1976-01-00 d000 12:00:00.000000 IrigNoYear Unknown -"},
      {"IRIG clock", CDateTime(STimeOfDay(23, 59, 58, 999, 998), CDateTime::Utc, 0),
       "1976-01-01 d001 23:59:58.999998 IrigNoYear Utc +0"},
      {"elapsed microseconds", CDateTime(int64_t{90061001002}, CDateTime::Local),
       "1976-01-01 d002 01:01:01.001002 IrigNoYear Local -"},
      {"elapsed microseconds, day 40 keeps month and day 1",
       CDateTime(39 * CTimeSpan::MicrosecondsPerDay + 5, CDateTime::Utc),
       "1976-01-01 d040 00:00:00.000005 IrigNoYear Utc -"},
      {"elapsed minus one microsecond", CDateTime(int64_t{-1}, CDateTime::Utc),
       "1976-01-01 d000 23:59:59.999999 IrigNoYear Utc -"},
      {"elapsed beyond 16-bit days", CDateTime(int64_t{65535} * CTimeSpan::MicrosecondsPerDay, CDateTime::Utc),
       kCleared},
      {"elapsed nanoseconds", CDateTime(std::chrono::nanoseconds(90061001002345)),
       "1976-01-01 d002 01:01:01.001002 IrigNoYear Unknown -"},
      {"IRIG microseconds", CDateTime::FromIrigMicroseconds(90061001002, CDateTime::Utc, -300),
       "1976-01-01 d001 01:01:01.001002 IrigNoYear Utc -300"},
      // Day 366 is a real IRIG day: no wrap to day 0.
      {"IRIG microseconds of day 366", CDateTime::FromIrigMicroseconds(366 * CTimeSpan::MicrosecondsPerDay + 1, {}),
       "1976-12-31 d366 00:00:00.000001 IrigNoYear Utc -"},
      {"IRIG microseconds beyond a year", CDateTime::FromIrigMicroseconds(400 * CTimeSpan::MicrosecondsPerDay, {}),
       "1976-01-01 d400 00:00:00.000000 IrigNoYear Utc -"},
      {"IRIG microseconds negative", CDateTime::FromIrigMicroseconds(-1, CDateTime::Utc), kCleared},
      {"parts as given", Raw(2024, 13, 40, 7, 25, 61, 62, 1001, 1002),
       "2024-13-40 d007 25:61:62.10011002 System Unknown -"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Describe(c.value), c.expected) << c.what;
}

TEST(DateTime, IrigMicrosecondsRoundTrip)
{
  // The days lie around the places where the calendar could slip: the time-only day 0, February 28
  // and 29, and the end of a common and of a leap year.
  for (int day : {0, 1, 59, 60, 365, 366}) {
    const CDateTime v = Irig(day, 23, 59, 59, 999, 999);
    const int64_t us = v.GetIrigMicroseconds();
    // Built up by unit: for day 1 it is 86400 + 86399 = 172799 seconds, then 999 ms and 999 us,
    // which makes 172799999999.
    EXPECT_EQ(us, (((day * 86400LL + 86399) * 1000) + 999) * 1000 + 999);
    EXPECT_EQ(Describe(CDateTime::FromIrigMicroseconds(us, CDateTime::Unknown)), Describe(v)) << day;
    EXPECT_EQ(v.ToMicroseconds(), us);
  }
  // The elapsed-time constructor counts days from 1, GetIrigMicroseconds counts whole days.
  EXPECT_EQ(CDateTime(int64_t{5}, CDateTime::Utc).GetIrigMicroseconds(), CTimeSpan::MicrosecondsPerDay + 5);
}

TEST(DateTime, PartsRoundTripAndDerivedCopies)
{
  const CDateTime v = Make(2023, 3, 15, 1, 2, 3, 4, 5, CDateTime::Local, 60);
  const SDateTimeParts p = v.ToParts();
  // Comparing vectors prints every field on a mismatch, not just the first wrong one.
  EXPECT_EQ(
      (std::vector<int>{p.year, p.month, p.day, p.dayOfYear, p.hour, p.minute, p.second, p.millisecond, p.microsecond}),
      (std::vector<int>{2023, 3, 15, 74, 1, 2, 3, 4, 5}));
  // The parts hold neither zone nor offset, so a value rebuilt from them is Unknown without an
  // offset.
  EXPECT_EQ(Describe(CDateTime::FromParts(p)), "2023-03-15 d074 01:02:03.004005 System Unknown -");

  // Only year and type change. Day of year 74 comes from 2023 and is kept, although March 15 is
  // day 75 in 1976; IRIG arithmetic relies on that number and not on month and day.
  const CDateTime irig = v.ToIrigNoYear();
  EXPECT_EQ(Describe(irig), "1976-03-15 d074 01:02:03.004005 IrigNoYear Local +60");
  EXPECT_EQ(Describe(irig.AsSystem()), "1976-03-15 d074 01:02:03.004005 System Local +60");

  CDateTime w = v;
  // The setters relabel the value; the clock time is not shifted.
  w.SetTimeZone(CDateTime::Utc);
  w.SetUtcOffset(std::nullopt);
  EXPECT_EQ(Describe(w), "2023-03-15 d074 01:02:03.004005 System Utc -");
}

// ---------------------------------------------------------------------------
// Calendar helpers

TEST(DateTimeCalendar, LeapYearsAndLengths)
{
  struct Case
  {
    int year;
    bool leap;
  };
  // The century years show the rule of 400: 1600 and 2000 are leap years, 1700, 1900 and 2100 are
  // not. Year 0 and negative years follow the same divisibility.
  for (const Case c : {Case{1600, true}, Case{1700, false}, Case{1900, false}, Case{1976, true}, Case{2000, true},
                       Case{2023, false}, Case{2024, true}, Case{2100, false}, Case{0, true}, Case{-4, true}}) {
    EXPECT_EQ(qor::IsLeapYear(c.year), c.leap) << c.year;
    EXPECT_EQ(qor::GetDaysInYear(c.year), c.leap ? 366 : 365) << c.year;
  }
  // The hundred years from 2000 have 25 leap days, since 2000 itself is one; those from 1900 have
  // 24.
  EXPECT_EQ(qor::GetDaysInCentury(2000), 36525);
  EXPECT_EQ(qor::GetDaysInCentury(1900), 36524);
  // Decades starting at the year given: 2020 holds 2020/24/28, 2010 only 2012/16.
  struct Decade
  {
    int year;
    int days;
  };
  // A decade has 3650 days plus its leap days: three for 2020, 2024 and 2028, but two for 1904 and
  // 1908, because 1900 has none.
  for (const Decade d : {Decade{2020, 3653}, Decade{2010, 3652}, Decade{2000, 3653}, Decade{1900, 3652},
                         Decade{1980, 3653}, Decade{1990, 3652}, Decade{2040, 3653}})
    EXPECT_EQ(qor::GetDaysInDecade(d.year), d.days) << d.year;
}

TEST(DateTimeCalendar, DayOfYearBothWays)
{
  struct Case
  {
    int year, month, day, dayOfYear;
  };
  const Case cases[] = {
      {2024, 1, 1, 1},     {2024, 2, 29, 60},   {2024, 3, 1, 61},  {2023, 3, 1, 60},
      {2023, 12, 31, 365}, {2024, 12, 31, 366}, {1976, 2, 14, 45},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qor::DayOfYear(c.year, c.month, c.day), c.dayOfYear) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(
        SDate(static_cast<int16_t>(c.year), static_cast<uint8_t>(c.month), static_cast<uint8_t>(c.day)).GetDayOfYear(),
        c.dayOfYear);
    // Presets that no case expects, so an output left unwritten is noticed.
    int month = -1, day = -1;
    qor::MonthDayFromDayOfYear(month, day, c.year, c.dayOfYear);
    EXPECT_EQ(month, c.month) << c.year << " day " << c.dayOfYear;
    EXPECT_EQ(day, c.day) << c.year << " day " << c.dayOfYear;
  }
  // Every day of a common and a leap year survives the round trip.
  for (int year : {2023, 2024}) {
    // Covers day 60, where the two years part: March 1 in 2023 and February 29 in 2024.
    for (int doy = 1; doy <= qor::GetDaysInYear(year); ++doy) {
      int month, day;
      qor::MonthDayFromDayOfYear(month, day, year, doy);
      ASSERT_EQ(qor::DayOfYear(year, month, day), doy) << year;
    }
  }
  // Month 0 counts January, month 13 none.
  EXPECT_EQ(qor::DayOfYear(2024, 0, 5), 36);
  EXPECT_EQ(qor::DayOfYear(2024, 13, 5), 5);
  EXPECT_EQ(qor::DayOfYear(2024, INT_MIN, 5), 5 + 274); // |INT_MIN - 1| mod 12 = 9 months

  struct Edge
  {
    int year, dayOfYear, month, day;
  };
  // Out-of-range days still give a defined pair. In a common year day 366 falls back to January 1,
  // day 0 and negative days stay in January unchanged, and day 367 of a leap year comes back as
  // month 0, which no conversion accepts.
  for (const Edge e : {Edge{2023, 366, 1, 1}, Edge{2024, 0, 1, 0}, Edge{2024, 367, 0, 367}, Edge{2024, -3, 1, -3}}) {
    int month = -1, day = -1;
    qor::MonthDayFromDayOfYear(month, day, e.year, e.dayOfYear);
    EXPECT_EQ(month, e.month) << e.year << " day " << e.dayOfYear;
    EXPECT_EQ(day, e.day) << e.year << " day " << e.dayOfYear;
  }
}

TEST(DateTimeCalendar, DayOfWeekAndNames)
{
  struct Case
  {
    int month, day, year, weekday;
  };
  // The arguments are month, day, year, and the result counts from Sunday = 0.
  for (const Case c : {Case{1, 1, 2000, 6}, Case{3, 5, 2024, 2}, Case{11, 6, 1994, 0}, Case{1, 1, 1970, 4},
                       Case{1, 1, 1601, 1}, Case{2, 29, 2024, 4}, Case{12, 31, 2023, 0}})
    EXPECT_EQ(qor::DayOfWeek(c.month, c.day, c.year), c.weekday) << c.year << "-" << c.month << "-" << c.day;

  EXPECT_STREQ(qor::GetWeekdayName(0), "Sunday");
  EXPECT_STREQ(qor::GetWeekdayName(6), "Saturday");
  // Indexes outside 0 to 6 are brought in by |n| mod 7, so -1 gives Monday and not Saturday.
  EXPECT_STREQ(qor::GetWeekdayName(7), "Sunday");
  EXPECT_STREQ(qor::GetWeekdayName(-1), "Monday");
  EXPECT_STREQ(qor::GetWeekdayAbbreviation(3), "Wed");
  EXPECT_STREQ(qor::GetWeekdayAbbreviation(INT_MIN), "Tue"); // |INT_MIN| mod 7 = 2
  EXPECT_STREQ(qor::GetMonthName(1), "January");
  EXPECT_STREQ(qor::GetMonthName(12), "December");
  // Months count from 1, so the table index is |month - 1| mod 12, and 13 gives index 0 again.
  EXPECT_STREQ(qor::GetMonthName(13), "January");
  EXPECT_STREQ(qor::GetMonthName(0), "February"); // |0 - 1| mod 12
  EXPECT_STREQ(qor::GetMonthAbbreviation(9), "Sep");
  EXPECT_STREQ(qor::GetMonthAbbreviation(INT_MIN), "Oct"); // |INT_MIN - 1| mod 12 = 9
}

TEST(DateTimeCalendar, To12Hour)
{
  struct Case
  {
    int hour, result;
    bool am;
  };
  // Midnight and noon both become 12 and differ only in the flag. Hours outside the day, 24 and
  // -1, are answered as midnight.
  for (const Case c : {Case{0, 12, true}, Case{1, 1, true}, Case{11, 11, true}, Case{12, 12, false}, Case{13, 1, false},
                       Case{23, 11, false}, Case{24, 12, true}, Case{-1, 12, true}}) {
    // Starts as the opposite of the expected flag, so a function that left it untouched would
    // fail.
    bool am = !c.am;
    EXPECT_EQ(qor::To12Hour(c.hour, am), c.result) << c.hour;
    EXPECT_EQ(am, c.am) << c.hour;
  }
}

// ---------------------------------------------------------------------------
// File time and Unix time

TEST(DateTimeFileTime, TicksToCalendar)
{
  // File time counts ticks of 100 ns from 1601, so seconds are multiplied by 10000000 before the
  // distance from 1601 to 1970 is added.
  const int64_t leapDay = (UnixSeconds(2024, 2, 29, 12, 34, 56) * 10000000) + qor::kFileTimeUnixEpoch;
  struct Case
  {
    int64_t ticks;
    std::string expected;
  };
  // 7890123 ticks are 0.7890123 s, which keeps 789012 microseconds. One tick before 1970 belongs
  // to the last second of 1969. The largest tick count is still readable and lands in 30828, a
  // year the opposite direction refuses.
  const Case cases[] = {
      {0, "1601-01-01 d001 00:00:00.000000 System Utc -"},
      {qor::kFileTimeUnixEpoch, "1970-01-01 d001 00:00:00.000000 System Utc -"},
      {qor::kFileTimeUnixEpoch - 1, "1969-12-31 d365 23:59:59.999999 System Utc -"},
      // The 100-ns tick below the microsecond is dropped.
      {leapDay + 7890123, "2024-02-29 d060 12:34:56.789012 System Utc -"},
      {INT64_MAX, "30828-09-14 d258 02:48:05.477580 System Utc -"},
      {-1, kCleared},
      {INT64_MIN, kCleared},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(CDateTime::FromFileTime(c.ticks, CDateTime::Utc)), c.expected) << c.ticks;
    // The struct carries the two 32-bit halves. Going through uint64_t first makes the shift of
    // negative counts plain bit movement; -1 becomes two halves of all ones and must still be
    // recognised as negative.
    const qor::SFileTime ft{static_cast<uint32_t>(c.ticks),
                            static_cast<uint32_t>(static_cast<uint64_t>(c.ticks) >> 32)};
    EXPECT_EQ(Describe(CDateTime(ft)), c.expected) << c.ticks;
  }
  EXPECT_EQ(Describe(CDateTime::FromFileTime(0, CDateTime::Local, 120)),
            "1601-01-01 d001 00:00:00.000000 System Local +120");

  auto [date, time] = qor::SplitFileTime(leapDay + 7890123);
  EXPECT_EQ((std::vector<int>{date.year, date.month, date.day, time.GetHour(), time.GetMinute(), time.GetSecond(),
                              time.GetMillisecond(), time.GetMicrosecond()}),
            (std::vector<int>{2024, 2, 29, 12, 34, 56, 789, 12}));
  // A refused count returns an invalid date together with a zero time, so callers have to look at
  // the date.
  auto [badDate, badTime] = qor::SplitFileTime(-5);
  EXPECT_FALSE(badDate.IsValid());
  EXPECT_EQ(badTime.GetHour(), 0);
  // One second before 1970 must round down to the previous day, giving 23:59:59 and no negative
  // fields.
  auto [unixDate, unixTime] = qor::SplitUnixTime(-1);
  EXPECT_EQ(
      (std::vector<int>{unixDate.year, unixDate.month, unixDate.day, unixTime.hour, unixTime.minute, unixTime.second}),
      (std::vector<int>{1969, 12, 31, 23, 59, 59}));
  // Turning this many seconds into ticks would overflow 64 bits, so the split has to refuse it.
  EXPECT_FALSE(qor::SplitUnixTime(INT64_MAX).first.IsValid());
}

TEST(DateTimeFileTime, CalendarToTicks)
{
  const int64_t leapDay = (UnixSeconds(2024, 2, 29, 12, 34, 56) * 10000000) + qor::kFileTimeUnixEpoch;
  struct Case
  {
    const char* what;
    CDateTime value;
    int64_t ticks;
  };
  // 789 ms and 12 us make 7890120 ticks; the last digit is 0 because the value has no part below a
  // microsecond. Each refused row has one field just outside its range, or a day that its month
  // does not have. The upper limit is the end of 30827, the last year that fits completely into
  // the signed tick count.
  const Case cases[] = {
      {"first day", Make(1601, 1, 1, 0, 0, 0), 0},
      {"leap day", Make(2024, 2, 29, 12, 34, 56, 789, 12), leapDay + 7890120},
      {"last convertible microsecond", Make(30827, 12, 31, 23, 59, 59, 999, 999),
       (UnixSeconds(30827, 12, 31, 23, 59, 59) * 10000000) + qor::kFileTimeUnixEpoch + 9999990},
      {"year 1600", Make(1600, 12, 31, 23, 59, 59), -1},
      {"year 30828", Make(30828, 1, 1, 0, 0, 0), -1},
      {"month 0", Raw(2024, 0, 1, 1, 0, 0, 0, 0, 0), -1},
      {"month 13", Raw(2024, 13, 1, 1, 0, 0, 0, 0, 0), -1},
      {"day 0", Raw(2024, 1, 0, 1, 0, 0, 0, 0, 0), -1},
      {"February 30", Raw(2024, 2, 30, 61, 0, 0, 0, 0, 0), -1},
      {"February 29 of a common year", Raw(2023, 2, 29, 60, 0, 0, 0, 0, 0), -1},
      {"April 31", Raw(2024, 4, 31, 1, 0, 0, 0, 0, 0), -1},
      {"hour 24", Raw(2024, 1, 1, 1, 24, 0, 0, 0, 0), -1},
      {"minute 60", Raw(2024, 1, 1, 1, 0, 60, 0, 0, 0), -1},
      {"second 60", Raw(2024, 1, 1, 1, 0, 0, 60, 0, 0), -1},
      {"millisecond 1000", Raw(2024, 1, 1, 1, 0, 0, 0, 1000, 0), -1},
      {"microsecond 1000", Raw(2024, 1, 1, 1, 0, 0, 0, 0, 1000), -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.ToFileTime(), c.ticks) << c.what;
    const qor::SFileTime ft = c.value.ToFileTimeStruct();
    // Joining the halves must give -1 for refused values too, so the failure mark survives the
    // split.
    EXPECT_EQ(static_cast<int64_t>((uint64_t{ft.highDateTime} << 32) | ft.lowDateTime), c.ticks) << c.what;
    // Refused values have no ticks to read back; for the others the trip to the struct and back
    // must restore every field.
    if (c.ticks >= 0) {
      EXPECT_EQ(Describe(CDateTime(ft)), Describe(c.value)) << c.what;
    }
  }
  // Day of year and the IRIG type play no part in the file time.
  EXPECT_EQ(Raw(2024, 2, 29, 1, 12, 34, 56, 789, 12).ToFileTime(), leapDay + 7890120);
  // For calendar values microseconds count from 1601 and are a tenth of the ticks, whereas IRIG
  // values count from day 0.
  EXPECT_EQ(Make(2024, 2, 29, 12, 34, 56, 789, 12).ToMicroseconds(), (leapDay + 7890120) / 10);
}

TEST(DateTimeFileTime, UnixTime)
{
  const int64_t leapDay = UnixSeconds(2024, 2, 29, 12, 34, 56);
  struct Case
  {
    const char* what;
    CDateTime value;
    int64_t seconds;
  };
  // A convertible date before 1970 gives 0, while -1 is kept for values that cannot be converted.
  // Negative seconds are therefore not written, though FromUnixTime reads them.
  const Case cases[] = {
      {"epoch", Make(1970, 1, 1, 0, 0, 0), 0},
      {"leap day, fraction dropped", Make(2024, 2, 29, 12, 34, 56, 999, 999), leapDay},
      {"before 1970", Make(1969, 12, 31, 23, 59, 59, 999, 999), 0},
      {"1601", Make(1601, 1, 1, 0, 0, 0), 0},
      {"cleared", CDateTime(), -1},
      {"hour 24", Raw(2024, 1, 1, 1, 24, 0, 0, 0, 0), -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.value.ToUnixTime(), c.seconds) << c.what;

  EXPECT_EQ(Describe(CDateTime::FromUnixTime(leapDay, CDateTime::Local, 60)),
            "2024-02-29 d060 12:34:56.000000 System Local +60");
  EXPECT_EQ(Describe(CDateTime::FromUnixTime(-1, CDateTime::Utc)), "1969-12-31 d365 23:59:59.000000 System Utc -");
  // 1601 begins at -11644473600 seconds, so this is the first second that is too early.
  EXPECT_EQ(Describe(CDateTime::FromUnixTime(-11644473601, CDateTime::Utc)), kCleared); // before 1601
  EXPECT_EQ(Describe(CDateTime::FromUnixTime(INT64_MAX, CDateTime::Utc)), kCleared);
  EXPECT_EQ(Describe(CDateTime::FromUnixTime(INT64_MIN, CDateTime::Utc)), kCleared);
}

TEST(DateTimeFileTime, SystemClockAndNow)
{
  using namespace std::chrono;
  const sys_days leapDay = year(2024) / 2 / 29;
  // 789012 us fill the fraction and the extra 345 ns are dropped.
  EXPECT_EQ(Describe(CDateTime(leapDay + 12h + 34min + 56s + 789012us + 345ns)),
            "2024-02-29 d060 12:34:56.789012 System Utc -");
  // Before 1970 the sub-second part still counts forward from the second.
  EXPECT_EQ(Describe(CDateTime(system_clock::time_point(-500ms))), "1969-12-31 d365 23:59:59.500000 System Utc -");

  // The readings before and after enclose Now, so the order of these three lines is what the two
  // comparisons below rest on.
  const CDateTime before(system_clock::now());
  const CDateTime now = CDateTime::Now();
  const CDateTime after(system_clock::now());
  EXPECT_TRUE(now.IsValid());
  EXPECT_EQ(now.GetType(), CDateTime::System);
  EXPECT_EQ(now.GetTimeZone(), CDateTime::Utc);
  EXPECT_FALSE(now.GetUtcOffset());
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
  // Now must store a day of year that fits its date, since comparisons use that field.
  EXPECT_EQ(now.GetDayOfYear(), qor::DayOfYear(now.GetYear(), now.GetMonth(), now.GetDay()));
}

// ---------------------------------------------------------------------------
// Ordering

TEST(DateTimeOrder, KeyOrder)
{
  // Strictly increasing keys; each row must compare below every later row.
  const std::vector<CDateTime> ordered = {
      Raw(-5, 1, 1, 1, 0, 0, 0, 0, 0),
      Raw(1976, 12, 31, 1, 0, 0, 0, 0, 0), // day of year counts, not month/day
      Irig(2, 0, 0, 0),
      Irig(2, 0, 0, 0, 0, 1),
      Irig(2, 0, 0, 0, 1, 0),
      Irig(2, 0, 0, 1),
      Irig(2, 0, 1, 0),
      Irig(2, 1, 0, 0),
      Irig(366, 23, 59, 59, 999, 999),
      Make(1977, 1, 1, 0, 0, 0),
      Make(2024, 3, 5, 7, 8, 9, 10, 11),
  };
  for (size_t i = 0; i < ordered.size(); ++i) {
    // Comparing each pair in both directions also tests equality with itself and that the six
    // operators agree with each other.
    for (size_t j = 0; j < ordered.size(); ++j) {
      const CDateTime& a = ordered[i];
      const CDateTime& b = ordered[j];
      EXPECT_EQ(a == b, i == j) << i << " " << j;
      EXPECT_EQ(a != b, i != j) << i << " " << j;
      EXPECT_EQ(a < b, i < j) << i << " " << j;
      EXPECT_EQ(a <= b, i <= j) << i << " " << j;
      EXPECT_EQ(a > b, i > j) << i << " " << j;
      EXPECT_EQ(a >= b, i >= j) << i << " " << j;
    }
  }
}

TEST(DateTimeOrder, IgnoresZoneTypeOffsetMonthAndDay)
{
  const CDateTime utc = Make(2024, 3, 5, 10, 0, 0, 0, 0, CDateTime::Utc);
  const CDateTime local = Make(2024, 3, 5, 10, 0, 0, 0, 0, CDateTime::Local, 60);
  EXPECT_EQ(utc, local);
  // March 5, 2024 is day 31 + 29 + 5 = 65. The other value says January 1 but has the same day of
  // year, so the two are equal.
  EXPECT_EQ(Raw(2024, 1, 1, 65, 10, 0, 0, 0, 0), utc);
  // This holds because 2024 and 1976 are both leap years; a date after February in a common year
  // would have a day of year one lower than in 1976.
  EXPECT_EQ(utc.ToIrigNoYear(), Make(1976, 3, 5, 10, 0, 0).AsSystem());
  EXPECT_FALSE(utc < local);
  EXPECT_FALSE(local < utc);
}

// ---------------------------------------------------------------------------
// Spans and arithmetic

TEST(DateTimeSpan, Components)
{
  struct Case
  {
    const char* what;
    CTimeSpan span;
    std::vector<int> parts; // days, hours, minutes, seconds, milliseconds, microseconds
  };
  // Parts are split with truncation towards zero, so each nonzero part of a negative span is
  // negative. GetDays is limited to 16 bits: 65535 and 40000 days both read as 32767, while the
  // smaller parts stay exact. The total keeps the full value, so it is the one to calculate with.
  const Case cases[] = {
      {"zero", CTimeSpan(), {0, 0, 0, 0, 0, 0}},
      {"1d 2h 3m 4s 5ms 6us", CTimeSpan(1, STimeOfDay(2, 3, 4, 5, 6)), {1, 2, 3, 4, 5, 6}},
      {"max fields", CTimeSpan(65535, STimeOfDay(23, 59, 59, 999, 999)), {32767, 23, 59, 59, 999, 999}},
      {"minus one hour", CTimeSpan(-CTimeSpan::MicrosecondsPerHour), {0, -1, 0, 0, 0, 0}},
      {"minus one microsecond", CTimeSpan(-1), {0, 0, 0, 0, 0, -1}},
      {"minus 1d 2h 3m 4s 5ms 6us",
       CTimeSpan(-CTimeSpan(1, STimeOfDay(2, 3, 4, 5, 6)).GetTotalMicroseconds()),
       {-1, -2, -3, -4, -5, -6}},
      {"40000 days", CTimeSpan(40000 * CTimeSpan::MicrosecondsPerDay), {32767, 0, 0, 0, 0, 0}},
      {"-40000 days", CTimeSpan(-40000 * CTimeSpan::MicrosecondsPerDay), {-32768, 0, 0, 0, 0, 0}},
      {"32767 days", CTimeSpan(32767 * CTimeSpan::MicrosecondsPerDay), {32767, 0, 0, 0, 0, 0}},
      {"-32767 days", CTimeSpan(-32767 * CTimeSpan::MicrosecondsPerDay), {-32767, 0, 0, 0, 0, 0}},
      {"int64 min", CTimeSpan(INT64_MIN), {-32768, -4, 0, -54, -775, -808}},
  };
  for (const Case& c : cases) {
    const CTimeSpan& s = c.span;
    EXPECT_EQ((std::vector<int>{s.GetDays(), s.GetHours(), s.GetMinutes(), s.GetSeconds(), s.GetMilliseconds(),
                                s.GetMicroseconds()}),
              c.parts)
        << c.what;
  }
  EXPECT_EQ(CTimeSpan(1, STimeOfDay(2, 3, 4, 5, 6)).GetTotalMicroseconds(), 93784005006);
}

TEST(DateTimeSpan, CompoundAssignments)
{
  CTimeSpan s(10);
  s -= CTimeSpan(15);
  EXPECT_EQ(s.GetTotalMicroseconds(), -5);
  s += CTimeSpan(7);
  EXPECT_EQ(s.GetTotalMicroseconds(), 2);

  struct Rem
  {
    int64_t a, b, r;
  };
  // The remainder takes the sign of the left side. Two cases need handling of their own: a zero
  // divisor leaves the value unchanged, and INT64_MIN with -1 gives 0, where the built-in operator
  // is undefined.
  for (const Rem c :
       {Rem{7, 3, 1}, Rem{-7, 3, -1}, Rem{7, -3, 1}, Rem{-7, -3, -1}, Rem{5, 0, 5}, Rem{INT64_MIN, -1, 0}}) {
    CTimeSpan r(c.a);
    r %= CTimeSpan(c.b);
    EXPECT_EQ(r.GetTotalMicroseconds(), c.r) << c.a << " % " << c.b;
  }

  // Sums and differences stop at the 64-bit limits. Subtracting -1 from the maximum tests the
  // upper limit through the minus path.
  CTimeSpan low(INT64_MIN);
  low -= CTimeSpan(1);
  EXPECT_EQ(low.GetTotalMicroseconds(), INT64_MIN);
  CTimeSpan high(INT64_MAX);
  high -= CTimeSpan(-1);
  EXPECT_EQ(high.GetTotalMicroseconds(), INT64_MAX);
  EXPECT_EQ((CTimeSpan(INT64_MAX) + CTimeSpan(1)).GetTotalMicroseconds(), INT64_MAX);
  EXPECT_LT(CTimeSpan(-1), CTimeSpan(0));
}

TEST(DateTimeSpan, Differences)
{
  struct Case
  {
    const char* what;
    CDateTime a, b;
    int64_t microseconds;
  };
  // In the field case the difference is 1 h 2 min 3 s and 4006 us, which is 3723004006. Zone and
  // offset are not applied: 01:00 at +60 and 00:00 UTC name the same moment, yet they differ by
  // one hour here. When one side is a calendar value, the IRIG side counts as a date in 1976.
  const Case cases[] = {
      {"IRIG day 1 minus day 2", Irig(1, 0, 0, 0), Irig(2, 0, 0, 0), -CTimeSpan::MicrosecondsPerDay},
      {"IRIG field differences", Irig(10, 1, 2, 3, 4, 5), Irig(9, 23, 59, 59, 999, 999), 3723004006},
      // IRIG arithmetic uses day of year, so an elapsed value (month 1, day 1) still counts its days.
      {"IRIG elapsed values", CDateTime(3 * CTimeSpan::MicrosecondsPerDay, CDateTime::Utc),
       CDateTime(int64_t{0}, CDateTime::Utc), 3 * CTimeSpan::MicrosecondsPerDay},
      {"across a leap day", Make(2024, 3, 1, 0, 0, 0), Make(2024, 2, 28, 0, 0, 0), 2 * CTimeSpan::MicrosecondsPerDay},
      {"across a year", Make(2024, 1, 1, 0, 0, 0), Make(2023, 12, 31, 23, 59, 59, 999, 999), 1},
      {"zones ignored", Make(2024, 1, 1, 1, 0, 0, 0, 0, CDateTime::Local, 60), Make(2024, 1, 1, 0, 0, 0),
       CTimeSpan::MicrosecondsPerHour},
      {"IRIG and calendar through the 1976 date", Irig(1, 0, 0, 1), Make(1976, 1, 1, 0, 0, 0), 1000000},
  };
  for (const Case& c : cases)
    EXPECT_EQ((c.a - c.b).GetTotalMicroseconds(), c.microseconds) << c.what;
}

TEST(DateTimeSpan, Shifts)
{
  struct Case
  {
    const char* what;
    CDateTime result;
    std::string expected;
  };
  const CTimeSpan hour(CTimeSpan::MicrosecondsPerHour);
  const CTimeSpan day(CTimeSpan::MicrosecondsPerDay);
  // Calendar values move through file time, so a result before 1601 or a value with an impossible
  // field is cleared. IRIG values move from their day of year, and month and day are derived
  // again: 39 days and 23 hours elapsed is day 40 at 23:00, and one more hour gives day 41,
  // February 10. The 2023 date has day 74, and day 75 is March 15 in 1976, so its printed date
  // stays while the day advances. Day 367 has no date and falls back to January 1; below day 0 the
  // value is cleared.
  const Case cases[] = {
      {"into a new year", Make(2023, 12, 31, 23, 59, 59, 999, 999, CDateTime::Local, 60) + CTimeSpan(1),
       "2024-01-01 d001 00:00:00.000000 System Local +60"},
      {"span first", CTimeSpan(1) + Make(2023, 12, 31, 23, 59, 59, 999, 999),
       "2024-01-01 d001 00:00:00.000000 System Utc -"},
      {"back over a leap day", Make(2024, 3, 1, 0, 30, 0) - hour, "2024-02-29 d060 23:30:00.000000 System Utc -"},
      {"negative span", Make(2024, 3, 1, 0, 30, 0) + CTimeSpan(-day.GetTotalMicroseconds()),
       "2024-02-29 d060 00:30:00.000000 System Utc -"},
      {"before 1601", Make(1601, 1, 1, 0, 0, 0) - CTimeSpan(1), kCleared},
      {"unconvertible value", Raw(2024, 13, 1, 1, 0, 0, 0, 0, 0) + hour, kCleared},
      {"overflowing span", Make(2024, 1, 1, 0, 0, 0) + CTimeSpan(INT64_MAX), kCleared},
      {"span of int64 min", Make(2024, 1, 1, 0, 0, 0) - CTimeSpan(INT64_MIN), kCleared},
      // IRIG values move along the day of year, whatever their month and day say.
      {"IRIG elapsed value",
       CDateTime(39 * CTimeSpan::MicrosecondsPerDay + 23 * hour.GetTotalMicroseconds(), CDateTime::Utc, 0) + hour,
       "1976-02-10 d041 00:00:00.000000 IrigNoYear Utc +0"},
      {"IRIG from a 2023 date", CDateTime(SDate(2023, 3, 15), STimeOfDay(), CDateTime::Utc).ToIrigNoYear() + day,
       "1976-03-15 d075 00:00:00.000000 IrigNoYear Utc -"},
      {"IRIG into day 366", Irig(365, 12, 0, 0) + day, "1976-12-31 d366 12:00:00.000000 IrigNoYear Unknown -"},
      {"IRIG beyond a year", Irig(366, 12, 0, 0) + day, "1976-01-01 d367 12:00:00.000000 IrigNoYear Unknown -"},
      {"IRIG time-only value", Irig(0, 12, 0, 0) + hour, "1976-01-00 d000 13:00:00.000000 IrigNoYear Unknown -"},
      {"IRIG before day 0", Irig(0, 0, 30, 0) - hour, kCleared},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Describe(c.result), c.expected) << c.what;

  // Shifting and differencing agree.
  const CDateTime a = Irig(100, 5, 6, 7, 8, 9);
  // 1 day, 10:17:36.789012, so the shift carries through every field, and for the calendar value
  // also across the end of June.
  const CTimeSpan s(123456789012);
  EXPECT_EQ(((a + s) - a).GetTotalMicroseconds(), s.GetTotalMicroseconds());
  const CDateTime b = Make(2024, 6, 30, 22, 0, 0, 1, 2);
  EXPECT_EQ(((b + s) - b).GetTotalMicroseconds(), s.GetTotalMicroseconds());
  EXPECT_EQ((b + s) - s, b);
}

// ---------------------------------------------------------------------------
// Zone conversions (rules from TZ, no zone database)

TEST_F(TimeZoneTest, UtcOffsetOfNow)
{
  UseZone("UTC0");
  // The reported offset is local time minus UTC, the opposite sign of the TZ notation: EST5 is
  // -300 and IST-5:30 is +330.
  EXPECT_EQ(qor::GetUtcOffsetMinutes(), 0);
  UseZone("EST5");
  EXPECT_EQ(qor::GetUtcOffsetMinutes(), -300);
  UseZone("IST-5:30");
  EXPECT_EQ(qor::GetUtcOffsetMinutes(), 330);
}

TEST_F(TimeZoneTest, ToLocalUsesTheRulesOfTheDate)
{
  struct Case
  {
    const char* zone;
    CDateTime utc;
    std::string local;
  };
  // Pairs one second apart straddle each change of the clocks. At 01:00 UTC on March 31 Central
  // European time jumps from 01:59:59 to 03:00:00, and at 01:00 UTC on October 27 it goes from
  // 02:59:59 back to 02:00:00. The stored offset must switch in the same second. For the earliest
  // date, five hours back lands in 1600, before the first representable day, so the value is
  // cleared.
  const Case cases[] = {
      {"UTC0", Make(2024, 7, 1, 12, 0, 0, 1, 2), "2024-07-01 d183 12:00:00.001002 System Local +0"},
      {kCet, Make(2024, 1, 15, 12, 0, 0, 123, 456), "2024-01-15 d015 13:00:00.123456 System Local +60"},
      {kCet, Make(2024, 7, 15, 12, 0, 0), "2024-07-15 d197 14:00:00.000000 System Local +120"},
      {kCet, Make(2023, 12, 31, 23, 30, 0), "2024-01-01 d001 00:30:00.000000 System Local +60"},
      {kCet, Make(2024, 3, 31, 0, 59, 59), "2024-03-31 d091 01:59:59.000000 System Local +60"},
      {kCet, Make(2024, 3, 31, 1, 0, 0), "2024-03-31 d091 03:00:00.000000 System Local +120"},
      {kCet, Make(2024, 10, 27, 0, 59, 59), "2024-10-27 d301 02:59:59.000000 System Local +120"},
      {kCet, Make(2024, 10, 27, 1, 0, 0), "2024-10-27 d301 02:00:00.000000 System Local +60"},
      // Before 1970 (winter: the C library applies rule strings to such years only roughly).
      {kCet, Make(1900, 1, 15, 12, 0, 0), "1900-01-15 d015 13:00:00.000000 System Local +60"},
      {kUsEast, Make(2024, 3, 10, 6, 59, 59), "2024-03-10 d070 01:59:59.000000 System Local -300"},
      {kUsEast, Make(2024, 3, 10, 7, 0, 0), "2024-03-10 d070 03:00:00.000000 System Local -240"},
      {kUsEast, Make(2024, 1, 1, 2, 0, 0), "2023-12-31 d365 21:00:00.000000 System Local -300"},
      // Unknown is taken as UTC; an IRIG value becomes a calendar value of 1976.
      {kCet, Make(2024, 7, 15, 12, 0, 0, 0, 0, CDateTime::Unknown),
       "2024-07-15 d197 14:00:00.000000 System Local +120"},
      {kCet, Irig(60, 12, 0, 0), "1976-02-29 d060 13:00:00.000000 System Local +60"},
      // Unconvertible: field out of range, or the local time before 1601.
      {kCet, CDateTime(), kCleared},
      {kCet, Raw(2024, 1, 1, 1, 24, 0, 0, 0, 0), kCleared},
      {kUsEast, Make(1601, 1, 1, 0, 0, 0), kCleared},
  };
  for (const Case& c : cases) {
    // The zone changes from row to row, so it is set directly before each conversion.
    UseZone(c.zone);
    EXPECT_EQ(Describe(c.utc.ToLocal()), c.local) << c.zone << " " << Describe(c.utc);
  }
}

TEST_F(TimeZoneTest, ToUtcUsesTheRulesOfTheDate)
{
  struct Case
  {
    const char* zone;
    CDateTime local;
    std::string utc;
  };
  // A short name that keeps the table rows readable.
  const CDateTime::ETimeZoneType L = CDateTime::Local;
  // The conversion takes its offset from the zone rules of the date. An offset already in the
  // value is carried along, even when it is 0 and the rules say 120. Unknown counts as local time
  // here, whereas ToLocal takes it as UTC. The last two rows show that the year limit applies to
  // the value going in: five hours added to the end of 30827 may give a result in 30828.
  const Case cases[] = {
      {"UTC0", Make(2024, 7, 1, 12, 0, 0, 1, 2, L), "2024-07-01 d183 12:00:00.001002 System Utc -"},
      {kCet, Make(2024, 1, 15, 13, 0, 0, 123, 456, L, 60), "2024-01-15 d015 12:00:00.123456 System Utc +60"},
      {kCet, Make(2024, 7, 15, 14, 0, 0, 0, 0, L), "2024-07-15 d197 12:00:00.000000 System Utc -"},
      // The stored offset is kept but not consulted.
      {kCet, Make(2024, 7, 15, 14, 0, 0, 0, 0, L, 0), "2024-07-15 d197 12:00:00.000000 System Utc +0"},
      {kCet, Make(2024, 1, 1, 0, 30, 0, 0, 0, L), "2023-12-31 d365 23:30:00.000000 System Utc -"},
      {kCet, Make(1900, 1, 15, 14, 0, 0, 0, 0, L), "1900-01-15 d015 13:00:00.000000 System Utc -"},
      {kUsEast, Make(2024, 7, 4, 20, 0, 0, 0, 0, L), "2024-07-05 d187 00:00:00.000000 System Utc -"},
      {kUsEast, Make(2024, 12, 31, 20, 0, 0, 0, 0, CDateTime::Unknown), "2025-01-01 d001 01:00:00.000000 System Utc -"},
      {kCet, CDateTime(), kCleared},
      {kCet, Raw(2024, 2, 30, 61, 0, 0, 0, 0, 0), kCleared},
      {kCet, Make(30827, 12, 31, 23, 0, 0, 0, 0, CDateTime::Local), "30827-12-31 d365 22:00:00.000000 System Utc -"},
      {"EST5", Make(30827, 12, 31, 23, 0, 0, 0, 0, CDateTime::Local), "30828-01-01 d001 04:00:00.000000 System Utc -"},
  };
  for (const Case& c : cases) {
    UseZone(c.zone);
    EXPECT_EQ(Describe(c.local.ToUtc()), c.utc) << c.zone << " " << Describe(c.local);
  }
}

TEST_F(TimeZoneTest, ConversionsRoundTripOutsideTransitions)
{
  for (const char* zone : {"UTC0", kCet, kUsEast, "IST-5:30"}) {
    UseZone(zone);
    for (int month = 1; month <= 12; ++month) {
      // The 14th lies clear of the 2024 changes, March 31 and October 27 in one zone, March 10 and
      // November 3 in the other, so each local time has exactly one UTC reading.
      const CDateTime utc = Make(2024, month, 14, 11, 22, 33, 444, 555);
      const CDateTime local = utc.ToLocal();
      // Stops here on failure, because the offset is dereferenced below and a cleared value has
      // none.
      ASSERT_TRUE(local.IsValid()) << zone;
      const CDateTime back = local.ToUtc();
      // ToUtc keeps the offset that ToLocal stored, so the expected value is built with it and not
      // without one.
      EXPECT_EQ(Describe(back),
                Describe(CDateTime(SDate(2024, static_cast<uint8_t>(month), 14), STimeOfDay(11, 22, 33, 444, 555),
                                   CDateTime::Utc, local.GetUtcOffset())))
          << zone << " " << month;
      // Subtraction ignores zones, so the difference of the two clock readings is the offset
      // itself, for example 120 minutes in July for Central Europe.
      EXPECT_EQ((local - utc).GetTotalMicroseconds(), *local.GetUtcOffset() * CTimeSpan::MicrosecondsPerMinute);
    }
  }
}

TEST_F(TimeZoneTest, NonexistentAndRepeatedLocalTimes)
{
  UseZone(kCet);
  // 02:30 does not exist on 2024-03-31; either neighbouring reading is acceptable, never a failure.
  const CDateTime gap = Make(2024, 3, 31, 2, 30, 0, 0, 0, CDateTime::Local).ToUtc();
  // Read with the winter offset, 02:30 is 01:30 UTC; with the summer offset it is 00:30 UTC.
  EXPECT_TRUE(gap == Make(2024, 3, 31, 0, 30, 0) || gap == Make(2024, 3, 31, 1, 30, 0)) << Describe(gap);
  // 02:30 exists twice on 2024-10-27.
  const CDateTime twice = Make(2024, 10, 27, 2, 30, 0, 0, 0, CDateTime::Local).ToUtc();
  // The same two readings apply, but this time both are real moments, one hour apart.
  EXPECT_TRUE(twice == Make(2024, 10, 27, 0, 30, 0) || twice == Make(2024, 10, 27, 1, 30, 0)) << Describe(twice);
}

TEST_F(TimeZoneTest, AlreadyInTheTargetZone)
{
  UseZone(kCet);
  // Returned unchanged, even when not convertible.
  const CDateTime local = Raw(2024, 13, 1, 1, 25, 0, 0, 0, 0);
  CDateTime l = local;
  l.SetTimeZone(CDateTime::Local);
  EXPECT_EQ(Describe(l.ToLocal()), Describe(l));
  CDateTime u = local;
  u.SetTimeZone(CDateTime::Utc);
  EXPECT_EQ(Describe(u.ToUtc()), Describe(u));
}
