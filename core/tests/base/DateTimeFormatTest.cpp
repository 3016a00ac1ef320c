/*
 * Checks the text side of date-times and spans: what Format, FormatIrig and stream insertion
 * write, and what Parse and ParseRfc1123 read. Each test is mostly a table of inputs and expected
 * texts. Parsed values go through Describe, which spells out their fields together with type, zone
 * and offset, so one string comparison covers the whole value; a refused text must give the
 * cleared value. Some tests feed formatted text back to the parser to show which fields survive.
 */
#include "core/base/DateTime.h"
#include "core/tests/base/DateTimeTestSupport.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <sstream>
#include <string>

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

// Keeps the date fixed, so only the hour-dependent codes vary between cases.
CDateTime AtHour(int hour)
{
  return Make(2024, 3, 5, hour, 5, 9, 0, 0, CDateTime::Utc);
}

// Goes through operator<<, which picks its own layout and takes no format string.
std::string Streamed(const CDateTime& v)
{
  std::ostringstream s;
  s << v;
  return s.str();
}

} // namespace

// ---------------------------------------------------------------------------
// Formatting of values

TEST(DateTimeFormat, StreamInsertion)
{
  EXPECT_EQ(Streamed(Make(2024, 3, 5, 7, 8, 9, 10, 11, CDateTime::Utc)), "2024-03-05T07:08:09.010011Z");
  // A UTC value with an offset still ends in Z.
  EXPECT_EQ(Streamed(Make(2024, 3, 5, 7, 8, 9, 10, 11, CDateTime::Utc, 60)), "2024-03-05T07:08:09.010011Z");
  // The stream form writes a local offset without a colon, and nothing at all when the zone is
  // unknown.
  EXPECT_EQ(Streamed(Make(2024, 3, 5, 7, 8, 9, 10, 11, CDateTime::Local, 60)), "2024-03-05T07:08:09.010011+0100");
  EXPECT_EQ(Streamed(Make(2024, 3, 5, 7, 8, 9, 10, 11, CDateTime::Unknown)), "2024-03-05T07:08:09.010011");
  // A value without a year switches to day:time and gets no zone mark, even though it is UTC.
  EXPECT_EQ(Streamed(CDateTime(SOrdinalDate(std::nullopt, 45), STimeOfDay(12, 0, 0, 0, 0), CDateTime::Utc)),
            "045:12:00:00.000000");
}

// Several codes differ from strftime: here %D and %d are the padded and the plain day, %n is the
// plain month number, %T the milliseconds and %U the microseconds.
TEST(DateTimeFormat, EachCode)
{
  // Tuesday 2024-03-05 07:08:09.010011, day 65, offset +05:30.
  const CDateTime v = Make(2024, 3, 5, 7, 8, 9, 10, 11, CDateTime::Local, 330);
  struct Case
  {
    const char* format;
    const char* expected;
  };
  // The timestamp is counted in seconds from the day of year taken as whole days: 65 x 86400 + 7 x
  // 3600 + 8 x 60 + 9 = 5641689. In the scanner rows an unknown code or name loses its percent
  // sign and keeps the rest as text, names are case-sensitive, and a single percent sign at the
  // end stays.
  const Case cases[] = {
      {"%%", "%"},
      {"%Y", "2024"},
      {"%y", "24"},
      {"%m", "03"},
      {"%n", "3"},
      {"%b", "Mar"},
      {"%B", "March"},
      {"%D", "05"},
      {"%d", "5"},
      {"%j", "065"},
      {"%a", "Tue"},
      {"%A", "Tuesday"},
      {"%H", "07"},
      {"%k", "7"},
      {"%I", "07"},
      {"%i", "7"},
      {"%p", "am"},
      {"%M", "08"},
      {"%S", "09"},
      {"%T", "010"},
      {"%U", "011"},
      {"%z", "+0530"},
      {"%(irig)", "07:08:09.010011"},
      {"%(irigspaced)", "07 : 08 : 09 . 010011"},
      {"%(timestamp)", "5641689.010011"},
      {"%(iso8601)", "2024-03-05T07:08:09.010011"},
      {"%(z:)", "+05:30"},
      {"%d/%n/%y", "5/3/24"},
      {"%A %B", "Tuesday March"},
      {"%a %b", "Tue Mar"},
      {"%j:%(irig)", "065:07:08:09.010011"},
      {"%j : %(irigspaced)", "065 : 07 : 08 : 09 . 010011"},
      {"%Y : %j : %(irig)", "2024 : 065 : 07:08:09.010011"},
      {"%Y-%j %(irig) %(z:)", "2024-065 07:08:09.010011 +05:30"},
      {"%j:%(irig) UTC", "065:07:08:09.010011 UTC"},
      {"%n/%D/%Y", "3/05/2024"},
      {"%Y-%m-%D %H:%M:%S.%T%U", "2024-03-05 07:08:09.010011"},
      // Scanner rules.
      {"", ""},
      {"plain text", "plain text"},
      {"100%%", "100%"},
      {"%Q", "Q"},
      {"%(foo)", "(foo)"},
      {"%(IRIG)", "(IRIG)"},
      {"%(", "("},
      {"%(irig", "(irig"},
      {"%()", "()"},
      {"%(irig)%(irig)", "07:08:09.01001107:08:09.010011"},
      {"end%", "end%"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(v.Format(c.format), c.expected) << c.format;

  // The format is a view: it need not be terminated and may hold a NUL.
  EXPECT_EQ(v.Format(std::string_view("%Y%m", 2)), "2024");
  // The expected literal is split because "\05" would be read as one octal escape. The explicit
  // length of 3 keeps the NUL, where a plain C string would end.
  EXPECT_EQ(v.Format(std::string_view("a\0%d", 4)), std::string("a\0"
                                                                "5",
                                                                3));
}

// Hours 0 and 12 both print as 12, told apart by am and pm; 13 is the first hour that is reduced,
// to 1.
TEST(DateTimeFormat, HourAndWeekdayCodes)
{
  struct Case
  {
    int hour;
    const char* expected; // "%I %i %p %k"
  };
  for (const Case c : {Case{0, "12 12 am 0"}, Case{9, "09 9 am 9"}, Case{11, "11 11 am 11"}, Case{12, "12 12 pm 12"},
                       Case{13, "01 1 pm 13"}, Case{23, "11 11 pm 23"}})
    EXPECT_EQ(AtHour(c.hour).Format("%I %i %p %k"), c.expected) << c.hour;

  const CDateTime afternoon = Make(2024, 3, 5, 17, 5, 9, 0, 0, CDateTime::Local, -300);
  EXPECT_EQ(afternoon.Format("%i:%M:%S %p %(z:)"), "5:05:09 pm -05:00");
  // Without an offset the zone code writes nothing, so the space before it is left at the end.
  EXPECT_EQ(Make(2024, 3, 5, 17, 5, 9, 0, 0, CDateTime::Local).Format("%i:%M:%S %p %(z:)"), "5:05:09 pm ");

  // The weekday follows month and day, not the day of year.
  const CDateTime mismatched = CDateTime::FromParts(SDateTimeParts{2024, 3, 5, 1, 0, 0, 0, 0, 0});
  // March 5 is a Tuesday, while the stored day of year, 1, is printed unchanged by %j.
  EXPECT_EQ(mismatched.Format("%a %A %j"), "Tue Tuesday 001");
}

// The sign is written separately from the hours: -30 minutes gives -00:30, which an hour field of
// 0 alone could not show. Hours are not wrapped at a day, so 1500 minutes print as 25:00.
TEST(DateTimeFormat, Offsets)
{
  struct Case
  {
    std::optional<int32_t> offset;
    const char* z;
    const char* zColon;
  };
  const Case cases[] = {
      {330, "+0530", "+05:30"}, {-300, "-0500", "-05:00"}, {-30, "-0030", "-00:30"}, {0, "+0000", "+00:00"},
      {60, "+0100", "+01:00"},  {-570, "-0930", "-09:30"}, {std::nullopt, "", ""},   {1500, "+2500", "+25:00"},
  };
  for (const Case& c : cases) {
    const CDateTime v = Make(2024, 1, 1, 0, 0, 0, 0, 0, CDateTime::Local, c.offset);
    // The -1 only stands for a missing offset in the failure message.
    EXPECT_EQ(v.Format("%z"), c.z) << c.offset.value_or(-1);
    EXPECT_EQ(v.Format("%(z:)"), c.zColon) << c.offset.value_or(-1);
  }
  // Extreme offsets neither overflow nor truncate.
  const CDateTime low = Make(2024, 1, 1, 0, 0, 0, 0, 0, CDateTime::Local, INT32_MIN);
  // The magnitude 2147483648 does not fit in a signed 32-bit integer; divided by 60 it gives
  // 35791394 hours and 8 minutes.
  EXPECT_EQ(low.Format("%(z:)"), "-35791394:08");
  EXPECT_EQ(low.Format("%z"), "-3579139408");
}

TEST(DateTimeFormat, UnusualFieldValues)
{
  // Negative years print the C remainder; the cleared value prints zeros.
  const CDateTime negative = CDateTime::FromParts(SDateTimeParts{-5, 1, 1, 1, 0, 0, 0, 0, 0});
  // The sign counts towards the padded width of four, so -5 becomes -005.
  EXPECT_EQ(negative.Format("%Y %y"), "-005 -5");
  // Month 0 prints as Feb because the name index is |0 - 1| = 1. The timestamp pads its seconds to
  // two digits.
  EXPECT_EQ(CDateTime().Format("%Y-%m-%D %j %b %(timestamp)"), "0000-00-00 000 Feb 00.000000");
  // Day 1 counts as a full day here: 86400 + 1 seconds. For day 366 it is 366 x 86400 + 86399 =
  // 31708799.
  EXPECT_EQ(CDateTime(SOrdinalDate(std::nullopt, 1), STimeOfDay(0, 0, 1, 0, 0), CDateTime::Utc).Format("%(timestamp)"),
            "86401.000000");
  EXPECT_EQ(CDateTime(SOrdinalDate(std::nullopt, 366), STimeOfDay(23, 59, 59, 999, 999), CDateTime::Utc)
                .Format("%(timestamp)"),
            "31708799.999999");
}

// Each round adds 27 characters, 5400 in all, so the text has to grow far past what a short result
// needs.
TEST(DateTimeFormat, LongOutputLeavesTheInlineBuffer)
{
  const CDateTime v = Make(2024, 3, 5, 7, 8, 9, 10, 11, CDateTime::Utc);
  std::string format, expected;
  for (int i = 0; i < 200; ++i) {
    format += "%(iso8601)|";
    expected += "2024-03-05T07:08:09.010011|";
  }
  EXPECT_EQ(v.Format(format), expected);
}

// The arguments select microseconds, year and day, in that order. Asking for the year brings the
// day with it even if the third is false, since a year followed directly by the time would be
// ambiguous. March 1, 2024 is day 31 + 29 + 1 = 61.
TEST(DateTimeFormat, FormatIrig)
{
  const CDateTime v = Make(2024, 3, 1, 7, 8, 9, 10, 11, CDateTime::Utc);
  EXPECT_EQ(v.FormatIrig(true, true, true), "2024:061:07:08:09.010011");
  EXPECT_EQ(v.FormatIrig(false, false, false), "07:08:09.010");
  EXPECT_EQ(v.FormatIrig(true, false, true), "061:07:08:09.010011");
  EXPECT_EQ(v.FormatIrig(false, true, false), "2024:061:07:08:09.010");
  EXPECT_EQ(v.FormatIrig(true, false, false), "07:08:09.010011");
  // Wider numbers are written in full.
  EXPECT_EQ(CDateTime::FromParts(SDateTimeParts{12345, 1, 1, 1234, 0, 0, 0, 0, 0}).FormatIrig(false, true, false),
            "12345:1234:00:00:00.000");
}

// ---------------------------------------------------------------------------
// Formatting of spans

TEST(DateTimeFormat, SpanCodes)
{
  // In seconds this span is 86400 + 2 x 3600 + 3 x 60 + 4 = 93784, the number the timestamp code
  // prints.
  const CTimeSpan s(1, STimeOfDay(2, 3, 4, 5, 6));
  struct Case
  {
    CTimeSpan span;
    const char* format;
    const char* expected;
  };
  // Spans have no year, calendar form or offset, so those codes are treated as unknown and lose
  // their percent sign. Negative parts carry their own sign: -1500 microseconds are -1 ms and -500
  // us, printed as -01 and -500. The day field stops at the 16-bit limits, while the timestamp
  // still counts the 40000 days in full.
  const Case cases[] = {
      {s, "%j:%(irig)", "001:02:03:04.005006"},
      {s, "%(timestamp)", "93784.005006"},
      {s, "%(irigspaced)", "02 : 03 : 04 . 005006"},
      {s, "%j %H %M %S %T %U", "001 02 03 04 005 006"},
      {s, "100%% %Y %(iso8601) %(z:) %(", "100% Y (iso8601) (z:) ("},
      {CTimeSpan(-CTimeSpan::MicrosecondsPerHour), "%H", "-1"},
      {CTimeSpan(-CTimeSpan::MicrosecondsPerHour), "%j:%(irig)", "000:-1:00:00.000000"},
      {CTimeSpan(-1500), "%(timestamp)", "00.-01-500"},
      {CTimeSpan(40000 * CTimeSpan::MicrosecondsPerDay), "%j %(timestamp)", "32767 3456000000.000000"},
      {CTimeSpan(-40000 * CTimeSpan::MicrosecondsPerDay), "%j", "-32768"},
      {CTimeSpan(), "%j:%(irig)", "000:00:00:00.000000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.span.Format(c.format), c.expected) << c.format << " of " << c.span.GetTotalMicroseconds();
}

// The first argument adds the microseconds, the second the days. With both set the result must
// equal the format "%j:%(irig)", which the loop also checks for a negative span.
TEST(DateTimeFormat, SpanFormatIrig)
{
  const CTimeSpan s(1, STimeOfDay(2, 3, 4, 5, 6));
  EXPECT_EQ(s.FormatIrig(true, true), "001:02:03:04.005006");
  EXPECT_EQ(s.FormatIrig(false, true), "001:02:03:04.005");
  EXPECT_EQ(s.FormatIrig(true, false), "02:03:04.005006");
  EXPECT_EQ(s.FormatIrig(false, false), "02:03:04.005");
  EXPECT_EQ(CTimeSpan(40000 * CTimeSpan::MicrosecondsPerDay).FormatIrig(false, true), "32767:00:00:00.000");
  // A negative part keeps its sign in front, as Format writes it.
  EXPECT_EQ(CTimeSpan(-CTimeSpan::MicrosecondsPerHour).FormatIrig(true, true), "000:-1:00:00.000000");
  for (const CTimeSpan t : {s, CTimeSpan(-123456789012), CTimeSpan(7)})
    EXPECT_EQ(t.FormatIrig(true, true), t.Format("%j:%(irig)"));
}

// ---------------------------------------------------------------------------
// Parsing

TEST(DateTimeParse, Layouts)
{
  struct Case
  {
    const char* text;
    std::string expected;
  };
  // Fractions are read by place, so .5 is 500000 microseconds, and digits past the sixth are cut,
  // not rounded. Text after the time is ignored: neither "UTC" nor "+01:00" sets a zone or an
  // offset.
  const Case cases[] = {
      {"2023-045 12:30:45.5", "2023-02-14 d045 12:30:45.500000 System Unknown -"},
      {"2023:045:12:30:45", "2023-02-14 d045 12:30:45.000000 System Unknown -"},
      {"2023-045T12:30:45.123456", "2023-02-14 d045 12:30:45.123456 System Unknown -"},
      {"2023-045:12:30:45.000001", "2023-02-14 d045 12:30:45.000001 System Unknown -"},
      {"2024-366 23:59:59.999999", "2024-12-31 d366 23:59:59.999999 System Unknown -"},
      {"2023-001 00:00:00", "2023-01-01 d001 00:00:00.000000 System Unknown -"},
      {"045:12:30:45", "1976-02-14 d045 12:30:45.000000 IrigNoYear Unknown -"},
      {"045 12:30:45.25", "1976-02-14 d045 12:30:45.250000 IrigNoYear Unknown -"},
      {"045T12:30:45", "1976-02-14 d045 12:30:45.000000 IrigNoYear Unknown -"},
      {"366:00:00:00", "1976-12-31 d366 00:00:00.000000 IrigNoYear Unknown -"},
      {"000:01:02:03", "1976-01-00 d000 01:02:03.000000 IrigNoYear Unknown -"},
      {"12:30:45.000250", "1976-01-00 d000 12:30:45.000250 IrigNoYear Unknown -"},
      {"7:5:3", "1976-01-00 d000 07:05:03.000000 IrigNoYear Unknown -"},
      // A separator without a fraction, text after the time, digits below the microsecond.
      {"12:30:45.", "1976-01-00 d000 12:30:45.000000 IrigNoYear Unknown -"},
      {"045:12:30:45.500000 UTC", "1976-02-14 d045 12:30:45.500000 IrigNoYear Unknown -"},
      {"2023-045 12:30:45.500000 +01:00", "2023-02-14 d045 12:30:45.500000 System Unknown -"},
      {"12:30:45.1234567", "1976-01-00 d000 12:30:45.123456 IrigNoYear Unknown -"},
      {"12:30:45.0000009999999999999999", "1976-01-00 d000 12:30:45.000000 IrigNoYear Unknown -"},
      {"0012:0030:0045", "1976-01-00 d000 12:30:45.000000 IrigNoYear Unknown -"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Describe(CDateTime::Parse(c.text)), c.expected) << c.text;

  // A time alone parses but leaves day 0, so the value holds a usable clock time without counting
  // as a valid date.
  EXPECT_FALSE(CDateTime::Parse("12:30:45").IsValid());
  EXPECT_TRUE(CDateTime::Parse("045:12:30:45").IsValid());
}

// 65581 is 65536 + 45 and would pass as day 45 if it were cut to 16 bits before the range check.
// The twenty-digit numbers exceed 64 bits, so reading the digits must detect overflow as well.
TEST(DateTimeParse, Rejections)
{
  const char* cases[] = {
      "",
      "2023-02-14 12:30:45", // year-month-day
      "12:30",
      "12",
      "abc",
      "::",
      "12::45",
      ":30:45",
      "12:30:",
      "-1:00:00",
      "+12:30:45",
      "12.30.45",
      "045-12:30:45",
      "2023-045 12:30",
      "2023/045 12:30:45",
      // Out-of-range fields are refused, not wrapped.
      "24:00:00",
      "23:60:00",
      "23:59:60",
      "367:00:00:00",
      "65581:00:00:00",
      "2023-366 00:00:00",
      "2023-000 00:00:00",
      "0000-001 00:00:00",
      "30828-001 00:00:00",
      "99999-001 00:00:00",
      "2023-045 24:00:00",
      "99999999999999999999:00:00",
      "12:30:99999999999999999999",
  };
  for (const char* text : cases)
    EXPECT_EQ(Describe(CDateTime::Parse(text)), kCleared) << text;
  // The length of 9 takes in the NUL and the text after it; the NUL counts as a wrong character,
  // not as the end.
  EXPECT_EQ(Describe(CDateTime::Parse(std::string_view("12:30\0:45", 9))), kCleared);
}

// Date and time survive, but the zone does not: a UTC value comes back as Unknown. The last two
// checks can use == because it ignores the zone.
TEST(DateTimeParse, ReadsWhatFormatWrites)
{
  const CDateTime v = Make(2023, 11, 30, 23, 4, 5, 6, 7, CDateTime::Utc);
  EXPECT_EQ(Describe(CDateTime::Parse(v.Format("%Y-%j %(irig)"))), "2023-11-30 d334 23:04:05.006007 System Unknown -");
  EXPECT_EQ(Describe(CDateTime::Parse(v.FormatIrig(true, true, true))),
            "2023-11-30 d334 23:04:05.006007 System Unknown -");
  const CDateTime irig = v.ToIrigNoYear();
  EXPECT_EQ(CDateTime::Parse(irig.Format("%j:%(irig) UTC")), irig);
  EXPECT_EQ(CDateTime::Parse(irig.FormatIrig(true, false, true)), irig);
}

// Fields are separated by exactly one space, and the month must be a three-letter name in its
// usual case. The zone field must be present, though it may be empty: a trailing space after the
// seconds is enough, while without it the text is refused. Its content is not applied, so +0200
// shifts nothing.
TEST(DateTimeParse, Rfc1123)
{
  struct Case
  {
    const char* text;
    std::string expected;
  };
  const Case cases[] = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", "1994-11-06 d310 08:49:37.000000 System Unknown -"},
      {"Thu, 29 Feb 2024 23:59:59 UTC", "2024-02-29 d060 23:59:59.000000 System Unknown -"},
      {"Sun, 31 Dec 2023 00:00:00 GMT", "2023-12-31 d365 00:00:00.000000 System Unknown -"},
      // Weekday and zone name are not evaluated.
      {"Xyz, 6 Jan 1601 0:0:0 +0200", "1601-01-06 d006 00:00:00.000000 System Unknown -"},
      {", 06 Nov 1994 08:49:37 ", "1994-11-06 d310 08:49:37.000000 System Unknown -"},
      // Mismatches.
      {"", kCleared},
      {"Sun, 06 nov 1994 08:49:37 GMT", kCleared},
      {"Sun, 06 November 1994 08:49:37 GMT", kCleared},
      {"Sun,  06 Nov 1994 08:49:37 GMT", kCleared},
      {"Sun, 06 Nov 1994 08:49:37", kCleared},
      {"Sun, 06 Nov 1994 08:49:37 GMT extra", kCleared},
      {"Sun, 06 Nov 1994 08:49:37 GMT ", kCleared},
      {"Sun, 06 Nov 1994 08:49 GMT", kCleared},
      {"Sun, 06 Nov 1994 08:49:37:00 GMT", kCleared},
      {"Sun, 06 Nov 1994 08:49:xx GMT", kCleared},
      {"Sun, 06 Nov 1994 08::37 GMT", kCleared},
      {"Sun, +6 Nov 1994 08:49:37 GMT", kCleared},
      {"Sun,  Nov 1994 08:49:37 GMT", kCleared},
      {"Sun, 06 Nov  08:49:37 GMT", kCleared},
      {"Sun, 06 Nov 94x 08:49:37 GMT", kCleared},
      // Out-of-range fields.
      {"Sun, 00 Nov 1994 08:49:37 GMT", kCleared},
      {"Sun, 31 Nov 1994 08:49:37 GMT", kCleared},
      {"Thu, 29 Feb 2023 08:49:37 GMT", kCleared},
      {"Sun, 06 Nov 0 08:49:37 GMT", kCleared},
      {"Sun, 06 Nov 99999 08:49:37 GMT", kCleared},
      {"Sun, 06 Nov 1994 24:00:00 GMT", kCleared},
      {"Sun, 06 Nov 1994 08:60:00 GMT", kCleared},
      {"Sun, 06 Nov 1994 08:49:60 GMT", kCleared},
      {"Sun, 99999999999999999999 Nov 1994 08:49:37 GMT", kCleared},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Describe(CDateTime::ParseRfc1123(c.text)), c.expected) << c.text;
}
