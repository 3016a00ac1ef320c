// The format language of CDateTime and CTimeSpan and the parsers that read
// time stamps back.
//
// Output is gathered in a buffer with 500 characters of inline storage, so a
// time stamp costs no allocation beyond the returned string; numbers go
// through {fmt}, which ignores the locale.

#include "core/base/DateTime.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <limits>
#include <ostream>

namespace qor {

namespace {

using Buffer = fmt::basic_memory_buffer<char, 500>;

// The view need not end in a null character, so both ends of the range come from its size.
void Append(Buffer& out, std::string_view text)
{
  out.append(text.data(), text.data() + text.size());
}

// One pass over the format. emitCode(c) renders "%c" (c is not '('),
// emitNamed(name) renders "%(name)" and answers false for an unknown name, in
// which case only the '(' is written and scanning resumes after it.
template <class EmitCode, class EmitNamed>
void Scan(std::string_view format, Buffer& out, EmitCode emitCode, EmitNamed emitNamed)
{
  // The index i points just past what has been consumed, and each character is consumed before it
  // is acted on. In "%%Y" the two percent signs therefore go as one pair and the Y is plain text,
  // giving "%Y".
  const size_t n = format.size();
  size_t i = 0;
  while (i < n) {
    const char c = format[i++];
    if (c != '%') {
      out.push_back(c);
      continue;
    }
    if (i == n) {
      // A lone '%' at the end is kept as written.
      out.push_back('%');
      break;
    }
    const char code = format[i++];
    if (code != '(') {
      emitCode(code);
      continue;
    }
    // Without a closing parenthesis emitNamed is not called at all, and the text is handled like
    // an unknown name.
    const size_t close = format.find(')', i);
    if (close != std::string_view::npos && emitNamed(format.substr(i, close - i))) {
      i = close + 1;
      continue;
    }
    // Here i still points just after the '(', so the name is scanned again as ordinary format
    // text: "%(foo)" comes out as "(foo)", and in "%(x%Y)" the %Y inside is still rendered.
    out.push_back('(');
  }
}

// The buffer holds no terminating null, so the length has to be passed along with the pointer.
std::string ToString(const Buffer& out)
{
  return std::string(out.data(), out.size());
}

} // namespace

// ---------------------------------------------------------------------------
// CDateTime

std::string CDateTime::Format(std::string_view format) const
{
  Buffer out;
  // The appender refers to the buffer and keeps no position of its own. Copies of it can be passed
  // to format_to and their results ignored, and direct push_back calls on the buffer still land in
  // the right order.
  auto it = fmt::appender(out);

  auto emitCode = [&](char code) {
    switch (code) {
    case 'Y':
      fmt::format_to(it, FMT_COMPILE("{:04d}"), m_year);
      break;
    case 'y':
      fmt::format_to(it, FMT_COMPILE("{:02d}"), m_year % 100);
      break;
    case 'm':
      // The month is a uint8_t, which {fmt} prints as a number and not as a character; the same
      // goes for the day, hour, minute and second.
      fmt::format_to(it, FMT_COMPILE("{:02d}"), m_month);
      break;
    case 'n':
      fmt::format_to(it, FMT_COMPILE("{}"), m_month);
      break;
    case 'b':
      Append(out, GetMonthAbbreviation(m_month));
      break;
    case 'B':
      Append(out, GetMonthName(m_month));
      break;
    case 'D':
      fmt::format_to(it, FMT_COMPILE("{:02d}"), m_day);
      break;
    case 'd':
      fmt::format_to(it, FMT_COMPILE("{}"), m_day);
      break;
    case 'j':
      fmt::format_to(it, FMT_COMPILE("{:03d}"), m_dayOfYear);
      break;
    case 'a':
      // DayOfWeek takes month, day, year in that order, unlike the SDate constructor, and its 0
      // (Sunday) to 6 is the index the name lookup expects.
      Append(out, GetWeekdayAbbreviation(DayOfWeek(m_month, m_day, m_year)));
      break;
    case 'A':
      Append(out, GetWeekdayName(DayOfWeek(m_month, m_day, m_year)));
      break;
    case 'H':
      fmt::format_to(it, FMT_COMPILE("{:02d}"), m_hour);
      break;
    case 'k':
      fmt::format_to(it, FMT_COMPILE("{}"), m_hour);
      break;
    case 'I':
    case 'i': {
      bool am;
      // To12Hour also reports the half of the day through its second argument. It is not used
      // here, because %p derives the marker from the hour itself.
      const int hour = To12Hour(m_hour, am);
      if (code == 'I')
        fmt::format_to(it, FMT_COMPILE("{:02d}"), hour);
      else
        fmt::format_to(it, FMT_COMPILE("{}"), hour);
      break;
    }
    case 'p':
      // Noon (12) is "pm" and midnight (0) is "am"; an hour above 23 also reads "am".
      Append(out, m_hour >= 12 && m_hour <= 23 ? "pm" : "am");
      break;
    case 'M':
      fmt::format_to(it, FMT_COMPILE("{:02d}"), m_minute);
      break;
    case 'S':
      fmt::format_to(it, FMT_COMPILE("{:02d}"), m_second);
      break;
    case 'T':
      fmt::format_to(it, FMT_COMPILE("{:03d}"), m_millisecond);
      break;
    case 'U':
      fmt::format_to(it, FMT_COMPILE("{:03d}"), m_microsecond);
      break;
    case 'z':
      // A value without an offset renders nothing for %z, which differs from a zero offset,
      // rendered as "+0000".
      if (m_utcOffset) {
        // Minutes to a signed hhmm number: 330 -> +0530, -30 -> -0030.
        const int64_t offset = *m_utcOffset;
        // An hour is 60 minutes but counts 100 in hhmm, so every whole hour adds 40. Division
        // truncates toward zero, which keeps negative offsets symmetric: -90 becomes -90 - 40 =
        // -130, printed as "-0130". The width of 5 includes the sign.
        fmt::format_to(it, FMT_COMPILE("{:+05d}"), offset + (offset / 60) * 40);
      }
      break;
    default: // "%%" and every unknown code: the character alone
      out.push_back(code);
      break;
    }
  };

  // The answer tells whether the name is known, not whether something was written. An unknown name
  // must answer false before any output, since Scan then writes the text itself.
  auto emitNamed = [&](std::string_view name) {
    if (name == "irig") {
      fmt::format_to(it, FMT_COMPILE("{:02d}:{:02d}:{:02d}.{:03d}{:03d}"), m_hour, m_minute, m_second, m_millisecond,
                     m_microsecond);
    } else if (name == "irigspaced") {
      fmt::format_to(it, FMT_COMPILE("{:02d} : {:02d} : {:02d} . {:03d}{:03d}"), m_hour, m_minute, m_second,
                     m_millisecond, m_microsecond);
    } else if (name == "timestamp") {
      // The day of year is counted as it stands, without subtracting 1, so day 2 at 01:00:05 gives
      // 176405 seconds. The 64-bit start matters because a uint16_t day can reach 65535, which is
      // about 5.66 billion seconds and too large for a 32-bit int.
      const int64_t seconds = ((int64_t{m_dayOfYear} * 24 + m_hour) * 60 + m_minute) * 60 + m_second;
      fmt::format_to(it, FMT_COMPILE("{:02d}.{:03d}{:03d}"), seconds, m_millisecond, m_microsecond);
    } else if (name == "iso8601") {
      fmt::format_to(it, FMT_COMPILE("{:04d}-{:02d}-{:02d}T{:02d}:{:02d}:{:02d}.{:03d}{:03d}"), m_year, m_month, m_day,
                     m_hour, m_minute, m_second, m_millisecond, m_microsecond);
    } else if (name == "z:") {
      // With no offset set the name still counts as known, so it vanishes from the output instead
      // of appearing as "(z:)".
      if (m_utcOffset) {
        const int64_t offset = *m_utcOffset;
        // The sign is printed separately because -30 / 60 is 0 and would lose it; this way -30
        // gives "-00:30".
        const int64_t magnitude = offset < 0 ? -offset : offset;
        fmt::format_to(it, FMT_COMPILE("{}{:02d}:{:02d}"), offset >= 0 ? '+' : '-', magnitude / 60, magnitude % 60);
      }
    } else {
      return false;
    }
    return true;
  };

  Scan(format, out, emitCode, emitNamed);
  return ToString(out);
}

std::string CDateTime::FormatIrig(bool withMicroseconds, bool withYear, bool withDayOfYear) const
{
  Buffer out;
  auto it = fmt::appender(out);
  if (withYear)
    fmt::format_to(it, FMT_COMPILE("{:04d}:"), m_year);
  // A year is never printed without its day, so withYear brings the day of year along even when
  // withDayOfYear is false, as in "1994:310:08:49:37.000".
  if (withYear || withDayOfYear)
    fmt::format_to(it, FMT_COMPILE("{:03d}:"), m_dayOfYear);
  fmt::format_to(it, FMT_COMPILE("{:02d}:{:02d}:{:02d}.{:03d}"), m_hour, m_minute, m_second, m_millisecond);
  // The microseconds follow the milliseconds without a separator, so together they read as one
  // six-digit fraction.
  if (withMicroseconds)
    fmt::format_to(it, FMT_COMPILE("{:03d}"), m_microsecond);
  return ToString(out);
}

std::ostream& operator<<(std::ostream& stream, const CDateTime& value)
{
  std::string_view layout;
  // The type is tested before the zone, so an IRIG value shows neither its placeholder year nor a
  // zone. For Local and Unknown the %z adds the offset if there is one; otherwise the text ends
  // after the microseconds.
  if (value.GetType() == CDateTime::IrigNoYear)
    layout = "%j:%(irig)";
  else if (value.GetTimeZone() != CDateTime::Utc)
    layout = "%Y-%m-%DT%H:%M:%S.%T%U%z";
  else
    layout = "%Y-%m-%DT%H:%M:%S.%T%UZ";
  return stream << value.Format(layout);
}

// ---------------------------------------------------------------------------
// CTimeSpan

std::string CTimeSpan::Format(std::string_view format) const
{
  Buffer out;
  auto it = fmt::appender(out);
  // The parts are signed: a span of -90 seconds has minutes -1 and seconds -30.
  const int32_t hours = GetHours();
  const int32_t minutes = GetMinutes();
  const int32_t seconds = GetSeconds();
  const int32_t milliseconds = GetMilliseconds();
  const int32_t microseconds = GetMicroseconds();

  auto emitCode = [&](char code) {
    switch (code) {
    case 'j':
      // GetDays saturates, so a span longer than 32767 days still prints 32767 here; %(timestamp)
      // works from the whole count and has no such cap.
      fmt::format_to(it, FMT_COMPILE("{:03d}"), int32_t{GetDays()});
      break;
    case 'H':
      fmt::format_to(it, FMT_COMPILE("{:02d}"), hours);
      break;
    case 'M':
      fmt::format_to(it, FMT_COMPILE("{:02d}"), minutes);
      break;
    case 'S':
      fmt::format_to(it, FMT_COMPILE("{:02d}"), seconds);
      break;
    case 'T':
      fmt::format_to(it, FMT_COMPILE("{:03d}"), milliseconds);
      break;
    case 'U':
      fmt::format_to(it, FMT_COMPILE("{:03d}"), microseconds);
      break;
    // Calendar codes mean nothing for a span and are treated like any unknown code: "%Y" gives
    // "Y".
    default:
      out.push_back(code);
      break;
    }
  };

  // The calendar and zone names of CDateTime are unknown here, so "%(iso8601)" comes out as
  // "(iso8601)".
  auto emitNamed = [&](std::string_view name) {
    if (name == "irig")
      fmt::format_to(it, FMT_COMPILE("{:02d}:{:02d}:{:02d}.{:03d}{:03d}"), hours, minutes, seconds, milliseconds,
                     microseconds);
    else if (name == "irigspaced")
      fmt::format_to(it, FMT_COMPILE("{:02d} : {:02d} : {:02d} . {:03d}{:03d}"), hours, minutes, seconds, milliseconds,
                     microseconds);
    else if (name == "timestamp")
      fmt::format_to(it, FMT_COMPILE("{:02d}.{:03d}{:03d}"), m_microseconds / MicrosecondsPerSecond, milliseconds,
                     microseconds);
    else
      return false;
    return true;
  };

  Scan(format, out, emitCode, emitNamed);
  return ToString(out);
}

// Numbers are zero-filled as in Format, so a negative part reads "-01" (the
// sign inside the width), never "0-1".
std::string CTimeSpan::FormatIrig(bool withMicroseconds, bool withDays) const
{
  Buffer out;
  auto it = fmt::appender(out);
  if (withDays)
    fmt::format_to(it, FMT_COMPILE("{:03d}:"), int32_t{GetDays()});
  // The hours are those within the day. Without the day field, a span of 25 hours reads
  // "01:00:00.000".
  fmt::format_to(it, FMT_COMPILE("{:02d}:{:02d}:{:02d}.{:03d}"), GetHours(), GetMinutes(), GetSeconds(),
                 GetMilliseconds());
  if (withMicroseconds)
    fmt::format_to(it, FMT_COMPILE("{:03d}"), GetMicroseconds());
  return ToString(out);
}

// ---------------------------------------------------------------------------
// Parsing

namespace {

// Years a parsed value may carry: positive and within the file-time calendar.
constexpr int kMinParseYear = 1;
// This also fits into int16_t, so the casts of a parsed year to the field type cannot change it.
constexpr int kMaxParseYear = 30827;

bool IsDigit(char c)
{
  return c >= '0' && c <= '9';
}

// A non-empty run of ASCII digits, no sign; false when empty, not all digits
// or above limit.
bool ReadNumber(std::string_view digits, int64_t limit, int64_t& value)
{
  if (digits.empty())
    return false;
  value = 0;
  for (const char c : digits) {
    if (!IsDigit(c))
      return false;
    value = value * 10 + (c - '0');
    // Testing after every digit keeps the value small however long the run is, so the
    // multiplication cannot overflow. On failure the output may hold a partial number and must not
    // be used.
    if (value > limit)
      return false;
  }
  return true;
}

// A decimal fraction as microseconds: "5" is 500000, "000250" is 250; digits
// beyond the sixth are below the resolution and dropped.
bool ReadFraction(std::string_view digits, int64_t& microseconds)
{
  if (digits.empty())
    return false;
  microseconds = 0;
  // Six rounds always run, so missing digits count as zeros and the scale is right: "25" becomes
  // 250000. The characters are not checked here; the caller must pass digits only.
  for (size_t i = 0; i < 6; ++i) {
    microseconds *= 10;
    if (i < digits.size())
      microseconds += digits[i] - '0';
  }
  return true;
}

int DaysInMonth(int year, int month)
{
  // The month must be 1 to 12, as it indexes the table directly.
  constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : lengths[month - 1];
}

// One run of digits, possibly empty, and the character that ended it. The view points into the
// parsed text.
struct SField
{
  std::string_view digits;
  char separator = 0; // 0: none
};

} // namespace

// The separators between the digit fields decide the layout; every field must
// then lie in its range (hour 24, minute 60, day of year 367 ... are refused,
// not wrapped).
CDateTime CDateTime::Parse(std::string_view text)
{
  // Six fields suffice for the longest layout: year, day, hour, minute, second and fraction.
  // "1994-310 08:49:37.25" splits into 1994, 310, 08, 49, 37 and 25 with the separators '-', ' ',
  // ':', ':' and '.'.
  SField fields[6];
  int count = 0;
  size_t pos = 0;
  while (count < 6) {
    const size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos]))
      ++pos;
    SField& field = fields[count++];
    field.digits = text.substr(start, pos - start);
    if (pos >= text.size() || count == 6)
      break;
    // Exactly one character separates two fields, so two in a row produce an empty field, which
    // ReadNumber refuses later.
    field.separator = text[pos++];
  }
  // Both accessors count from 1 and give 0 or an empty view past the last field, so the layout
  // tests below need no check of the count.
  auto sep = [&](int k) { return k <= count ? fields[k - 1].separator : char(0); };
  auto digits = [&](int k) { return k <= count ? fields[k - 1].digits : std::string_view(); };
  auto isOneOf = [](char c, std::string_view set) { return c != 0 && set.find(c) != std::string_view::npos; };

  int first; // index of the hour field
  bool hasYear = false;
  bool hasDay = false;
  // The longest layout must be tried first. "1994:310:08:49:37" has colons throughout and would
  // also satisfy the two shorter tests, which would take the year for a day or an hour.
  if (isOneOf(sep(1), ":-") && isOneOf(sep(2), " :T") && sep(3) == ':' && sep(4) == ':') {
    hasYear = hasDay = true;
    first = 3;
  } else if (isOneOf(sep(1), " :T") && sep(2) == ':' && sep(3) == ':') {
    hasDay = true;
    first = 2;
  } else if (sep(1) == ':' && sep(2) == ':') {
    first = 1;
  } else {
    return {};
  }

  int64_t year = 0, dayOfYear = 0, hour, minute, second, fraction = 0;
  if (hasYear && !ReadNumber(digits(1), kMaxParseYear, year))
    return {};
  if (hasYear && year < kMinParseYear)
    return {};
  if (hasDay) {
    // The year is read and checked first because it sets the limit: day 366 is accepted for 1976
    // and refused for 1994. Without a year the limit is 366, as IRIG values are held in a leap
    // year.
    if (!ReadNumber(digits(first - 1), hasYear ? GetDaysInYear(static_cast<int>(year)) : 366, dayOfYear))
      return {};
    // Day 0 of IRIG time is the time-only form; a calendar year has no day 0.
    if (hasYear && dayOfYear < 1)
      return {};
  }
  // These three variables have no initial value. The chain stops at the first failure and returns,
  // so they are used only after all of them have been read.
  if (!ReadNumber(digits(first), 23, hour) || !ReadNumber(digits(first + 1), 59, minute) ||
      !ReadNumber(digits(first + 2), 59, second))
    return {};
  // The fraction is optional, and a bare point as in "08:49:37." is accepted with a fraction of 0.
  if (sep(first + 2) == '.' && !digits(first + 3).empty() && !ReadFraction(digits(first + 3), fraction))
    return {};

  // Left empty, the year makes the result an IRIG value without a year.
  std::optional<int16_t> ordinalYear;
  if (hasYear)
    ordinalYear = static_cast<int16_t>(year);
  // The microseconds split into two fields: 250750 gives 250 milliseconds and 750 microseconds.
  // The limits applied above make all the narrowing casts lossless.
  const STimeOfDay time(static_cast<uint8_t>(hour), static_cast<uint8_t>(minute), static_cast<uint8_t>(second),
                        static_cast<uint16_t>(fraction / 1000), static_cast<uint16_t>(fraction % 1000));
  return CDateTime(SOrdinalDate(ordinalYear, static_cast<uint16_t>(dayOfYear)), time, Unknown);
}

// "Sun, 06 Nov 1994 08:49:37 GMT": exactly six pieces separated by single
// blanks; the weekday and the zone name are not evaluated.
CDateTime CDateTime::ParseRfc1123(std::string_view text)
{
  std::string_view pieces[6];
  size_t count = 0;
  size_t start = 0;
  for (;;) {
    const size_t blank = text.find(' ', start);
    // This test comes before the store, so a seventh piece never reaches the array. A doubled or
    // trailing blank yields an empty piece and is refused the same way.
    if (count == 6)
      return {};
    pieces[count++] = text.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start);
    if (blank == std::string_view::npos)
      break;
    start = blank + 1;
  }
  if (count != 6)
    return {};

  int month = 0;
  for (int m = 1; m <= 12; ++m) {
    // The comparison is exact, case included, against the same names that %b writes.
    if (pieces[2] == GetMonthAbbreviation(m)) {
      month = m;
      break;
    }
  }
  if (month == 0)
    return {};

  int64_t year, day;
  // The order matters: DaysInMonth needs a year already read and a month already found. It refuses
  // 29 Feb 1994 but accepts 29 Feb 1996.
  if (!ReadNumber(pieces[3], kMaxParseYear, year) || year < kMinParseYear || !ReadNumber(pieces[1], 31, day) ||
      day < 1 || day > DaysInMonth(static_cast<int>(year), month))
    return {};

  std::string_view clock = pieces[4];
  const size_t colon1 = clock.find(':');
  // Without a first colon the second search is skipped, since npos + 1 wraps to 0 and would search
  // from the start again.
  const size_t colon2 = colon1 == std::string_view::npos ? colon1 : clock.find(':', colon1 + 1);
  if (colon2 == std::string_view::npos || clock.find(':', colon2 + 1) != std::string_view::npos)
    return {};
  int64_t hour, minute, second;
  // In "08:49:37" the colons are at 2 and 5, so the minute starts at 3 and has 5 - 2 - 1 = 2
  // characters.
  if (!ReadNumber(clock.substr(0, colon1), 23, hour) ||
      !ReadNumber(clock.substr(colon1 + 1, colon2 - colon1 - 1), 59, minute) ||
      !ReadNumber(clock.substr(colon2 + 1), 59, second))
    return {};

  // The layout has no fraction, hence the two zeros. The zone stays Unknown even for "GMT"; a
  // caller that needs Utc has to set it with SetTimeZone.
  return CDateTime(
      SDate(static_cast<int16_t>(year), static_cast<uint8_t>(month), static_cast<uint8_t>(day)),
      STimeOfDay(static_cast<uint8_t>(hour), static_cast<uint8_t>(minute), static_cast<uint8_t>(second), 0, 0),
      Unknown);
}

} // namespace qor
