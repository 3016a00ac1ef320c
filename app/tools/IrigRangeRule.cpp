/*
 * Checks a typed time in two stages: its length and separators fix where each field lies, then the
 * digits are read and the time is compared with the bounds. ExpectedLength turns the flags into
 * one length, and IsAcceptable insists on it before indexing the text, because ReadDigits does no
 * bounds check of its own. Relative input becomes an offset from the file's first time; other
 * input is parsed as a date, and without a year both sides lose theirs before they are compared.
 */
#include "app/tools/IrigRangeRule.h"

#include <QString>

#include <string>

namespace {

constexpr int kBaseLength = 12; // HH:MM:SS.mmm
constexpr int kMicrosecondDigits = 3;
constexpr int kYearLength = 5; // YYYY:
constexpr int kDayLength = 4;  // DDD:
constexpr int kMaxDayOfYear = 366;

// The decimal value of `count` ASCII digits at `pos`; -1 when any is not one.
int ReadDigits(QStringView text, int pos, int count)
{
  int value = 0;
  for (int i = pos; i < pos + count; ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9')
      return -1;
    value = value * 10 + (c - u'0');
  }
  return value;
}

} // namespace

qor::CDateTime SIrigRangeRule::DefaultTime()
{
  return qor::CDateTime::FromFileTime(0, qor::CDateTime::Unknown);
}

int SIrigRangeRule::ExpectedLength() const
{
  const bool hasDay = !(inputHasRelativeTime && durationIsLessThanADay);
  if (inputHasYear && !hasDay)
    return 0;
  // With the default flags this is 12 + 3 + 0 + 4 = 19; adding the year makes it 24.
  return kBaseLength + (inputHasMicrosecondPrecision ? kMicrosecondDigits : 0) + (inputHasYear ? kYearLength : 0) +
         (hasDay ? kDayLength : 0);
}

bool SIrigRangeRule::IsAcceptable(QStringView text) const
{
  const int expected = ExpectedLength();
  if (expected == 0 || text.size() != expected)
    return false;

  const bool hasDay = !(inputHasRelativeTime && durationIsLessThanADay);
  // Where the day (or, without one, the hour) field starts.
  const int dayPos = inputHasYear ? kYearLength : 0;
  const int hourPos = dayPos + (hasDay ? kDayLength : 0);
  for (const int pos : {hourPos + 2, hourPos + 5})
    if (text[pos] != u':')
      return false;
  if (text[hourPos + 8] != u'.')
    return false;
  if (hasDay && text[hourPos - 1] != u':')
    return false;
  if (inputHasYear && text[kYearLength - 1] != u':')
    return false;
  if (inputHasYear && ReadDigits(text, 0, 4) < 0)
    return false;

  const int day = hasDay ? ReadDigits(text, dayPos, 3) : 0;
  const int hour = ReadDigits(text, hourPos, 2);
  const int minute = ReadDigits(text, hourPos + 3, 2);
  const int second = ReadDigits(text, hourPos + 6, 2);
  const int millisecond = ReadDigits(text, hourPos + 9, 3);
  const int microsecond = inputHasMicrosecondPrecision ? ReadDigits(text, hourPos + 12, 3) : 0;
  if (day < 0 || hour < 0 || minute < 0 || second < 0 || millisecond < 0 || microsecond < 0)
    return false;
  // Elapsed days count from 0, calendar days from 1. Input without a day field has day 0 and is
  // always relative, so it passes this limit.
  const int minDay = inputHasRelativeTime ? 0 : 1;
  if (day < minDay || day > kMaxDayOfYear || hour > 23 || minute > 59 || second > 59)
    return false;

  if (inputHasRelativeTime) {
    // Microseconds since the file's start: day 1 and 1.5 seconds give 86,401,500,000, too large
    // for 32 bits, hence the widening of the first factor.
    const int64_t offset =
        ((((int64_t{day} * 24 + hour) * 60 + minute) * 60 + second) * 1000 + millisecond) * 1000 + microsecond;
    const qor::CDateTime t = fileFirstTime + qor::CTimeSpan(offset);
    return t <= fileLastTime && earliest <= t && t <= latest;
  }

  // Every character is ASCII by now.
  const std::string ascii = text.toString().toStdString();
  const qor::CDateTime parsed = qor::CDateTime::Parse(ascii);
  if (!parsed.IsValid())
    return false;
  if (inputHasYear)
    return earliest <= parsed && parsed <= latest;
  const qor::CDateTime value = parsed.ToIrigNoYear();
  return earliest.ToIrigNoYear() <= value && value <= latest.ToIrigNoYear();
}
