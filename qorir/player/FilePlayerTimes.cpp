/*
 * Keeps the player's copy of the recording's times and converts them to texts and back. The
 * worker's reports are stored through storeFileTimes and storeBoundTimes, and the flags derived
 * from the file times decide whether the texts and input masks carry a year or a day count. An
 * edited text is parsed into an optional time; a valid one goes on to the request poster, a failed
 * one only announces the old value again. Edited bounds are stored at once, except when both are
 * set together, while an edited frame time waits for the worker's report. File times must be
 * stored before bounds, which fall back on them.
 */
#include "qorir/player/FilePlayerTimes.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>

namespace qor::ir {

namespace {

bool IsCleared(const CDateTime& time)
{
  // Parsing gives the cleared value for a text of no known shape; every
  // parsed time has a year (a dated one from the text, an IRIG one its
  // placeholder year) or is of the IRIG kind.
  return time.GetType() == CDateTime::System && time.GetYear() == 0;
}

QString ToQString(const std::string& text)
{
  return QString::fromStdString(text);
}

} // namespace

FilePlayerTimes::FilePlayerTimes(IPlayerTimeRequests* requests, QObject* parent) : QObject(parent), m_requests(requests)
{
}

// ---------------------------------------------------------------------------
// Texts

int32_t FilePlayerTimes::WholeDays(CTimeSpan span)
{
  // Integer division drops the part of a day: 30 hours give 1 and -36 hours give -1. The clamp
  // then limits what a text can show, so 40000 days read as 32767.
  const int64_t days = span.GetTotalMicroseconds() / CTimeSpan::MicrosecondsPerDay;
  return static_cast<int32_t>(std::clamp<int64_t>(days, -32767, 32767));
}

FilePlayerTimes::SFileTimeFlags FilePlayerTimes::DeriveFlags(const CDateTime& first, const CDateTime& last,
                                                             CTimeSpan duration)
{
  SFileTimeFlags flags;
  // Exactly 24 hours count as a day, one microsecond less does not. A negative duration also sets
  // this flag.
  flags.durationIsLessThanADay = WholeDays(duration) <= 0;
  const bool firstDated = first.GetType() == CDateTime::System;
  const bool lastDated = last.GetType() == CDateTime::System;
  flags.yearAvailable = firstDated && lastDated;
  // Needs two dated times: 2023 to 2024 is a rollover, while 2024 to 2023 is not and is reported
  // below as a last time earlier than the first.
  flags.yearRolloverExists = flags.yearAvailable && first.GetYear() < last.GetYear();
  // The mixed cases come first, so the comparison of the times is reached only when both are dated
  // or neither is.
  if (firstDated && !lastDated)
    flags.timeProblem = FirstTimeHasYearButLastTimeDoesNot;
  else if (!firstDated && lastDated)
    flags.timeProblem = LastTimeHasYearButFirstTimeDoesNot;
  else if (last < first)
    flags.timeProblem = LastTimeEarlierThanFirstTime;
  return flags;
}

QString FilePlayerTimes::AbsoluteText(const CDateTime& time, bool micro, bool year)
{
  return ToQString(time.FormatIrig(micro, year, true));
}

// A span of 1 day, 2 hours, 3 minutes and 4.005006 seconds gives "001:02:03:04.005006" with both
// options on. Without the day count the whole days are dropped, not added to the hours: 26 hours
// then read "02:00:00.000".
QString FilePlayerTimes::DurationText(CTimeSpan span, bool micro, bool days)
{
  // The span's own parts within the day, with a day count held to the
  // range the texts allow (the span may reach far beyond it).
  std::string text;
  if (days)
    text = fmt::format("{:03d}:", WholeDays(span));
  text += fmt::format("{:02d}:{:02d}:{:02d}.{:03d}", span.GetHours(), span.GetMinutes(), span.GetSeconds(),
                      span.GetMilliseconds());
  if (micro)
    text += fmt::format("{:03d}", span.GetMicroseconds());
  return ToQString(text);
}

// For example, "10:20:30.250" becomes "10 : 20 : 30 . 250".
QString FilePlayerTimes::MakeReadable(QString text)
{
  text.replace(QLatin1Char(':'), QStringLiteral(" : "));
  text.replace(QLatin1Char('.'), QStringLiteral(" . "));
  return text;
}

// The masks must match the layout of the edit texts, which carry six decimals whatever
// m_showMicroseconds says. In a Qt mask each 9 demands a digit, and the part after the semicolon
// is the character shown for blanks.
QString FilePlayerTimes::AbsoluteInputMask(bool yearRolloverExists)
{
  return yearRolloverExists ? QStringLiteral("9999:999:99:99:99.999999;_") : QStringLiteral("999:99:99:99.999999;_");
}

QString FilePlayerTimes::RelativeInputMask(bool durationIsLessThanADay)
{
  return durationIsLessThanADay ? QStringLiteral("99:99:99.999999;_") : QStringLiteral("999:99:99:99.999999;_");
}

std::optional<CDateTime> FilePlayerTimes::ReadAbsoluteEditText(QStringView text, const CDateTime& reference,
                                                               bool yearRolloverExists)
{
  std::string s = text.toUtf8().toStdString();
  // Without a change of year the texts show no year: the reference lends
  // its own to a dated recording's day-of-year text.
  if (reference.GetType() == CDateTime::System && !yearRolloverExists)
    s = fmt::format("{}:{}", reference.GetYear(), s);
  const CDateTime parsed = CDateTime::Parse(s);
  if (IsCleared(parsed))
    return std::nullopt;
  return parsed;
}

// The text is parsed like a time of day and then used as a distance: "00:00:05.000000" with a
// first time of 10:00:00 gives 10:00:05. The sum is checked as well as the parsed value, so a
// cleared time never reaches the caller.
std::optional<CDateTime> FilePlayerTimes::ReadRelativeEditText(QStringView text, const CDateTime& first)
{
  const CDateTime parsed = CDateTime::Parse(text.toUtf8().toStdString());
  if (IsCleared(parsed))
    return std::nullopt;
  // The parser has bounded every field (day of year up to 366, hours below
  // 24 ...), so the offset stays far inside 64 bits.
  const CDateTime result = first + CTimeSpan(parsed.GetIrigMicroseconds());
  if (IsCleared(result))
    return std::nullopt;
  return result;
}

QString FilePlayerTimes::TimeProblemText(int32_t problem)
{
  switch (problem) {
  case None:
    return tr("No time issues with file.");
  case FirstTimeHasYearButLastTimeDoesNot:
    return tr("The first frame's time has a year, but the last frame's time does not.");
  case LastTimeHasYearButFirstTimeDoesNot:
    return tr("The last frame's time has a year, but the first frame's time does not.");
  case LastTimeEarlierThanFirstTime:
    return tr("The last frame contains a time earlier than the first frame.");
  // Takes UnknownTimeProblem and any number outside the enum, which the plain integer parameter
  // allows.
  default:
    return tr("There is an unknown issue with the times in this file.");
  }
}

QString FilePlayerTimes::TimeZoneOffsetText(const CDateTime& first, std::optional<int32_t> storedBias)
{
  if (!storedBias)
    return tr("None");
  // A copy of the first time is given the stored offset, so that one formatter writes both offsets
  // in the same style.
  CDateTime stored = first;
  stored.SetUtcOffset(storedBias);
  const QString storedText = ToQString(stored.Format("%(z:)"));
  const std::optional<int32_t> shown = first.GetUtcOffset();
  // Equal offsets are shown once. A first time without an offset cannot match and takes the longer
  // text.
  if (shown && *shown == *storedBias)
    return storedText;
  return tr("Displayed as %1, Stored as %2").arg(ToQString(first.Format("%(z:)")), storedText);
}

QString FilePlayerTimes::TimeZoneExplanationText(int32_t original, int32_t treatUnknownAs, int32_t display)
{
  // treatUnknownAs matters only when the recording's zone is Unknown. The display zone is
  // mentioned only when it is the opposite of the zone in effect: Local shown as UTC gives
  // "Displayed As UTC, Stored as Local", while any other display code gives plain "Local".
  switch (original) {
  case CDateTime::Unknown:
    if (treatUnknownAs == CDateTime::Utc)
      return display == CDateTime::Local ? tr("Displayed as Local, Treated as UTC, Stored As Unknown")
                                         : tr("Displayed and treated as UTC, Stored As Unknown");
    if (treatUnknownAs == CDateTime::Local)
      return display == CDateTime::Utc ? tr("Displayed as UTC, Treated as Local, Stored As Unknown")
                                       : tr("Displayed and treated as Local, Stored As Unknown");
    return tr("Unknown");
  case CDateTime::Local:
    return display == CDateTime::Utc ? tr("Displayed As UTC, Stored as Local") : tr("Local");
  case CDateTime::Utc:
    return display == CDateTime::Local ? tr("Displayed As Local, Stored As UTC") : tr("UTC");
  default:
    // A zone code no recording should carry.
    return tr("Unknown");
  }
}

// ---------------------------------------------------------------------------
// Properties

QString FilePlayerTimes::absoluteText(const CDateTime& time, bool micro) const
{
  return AbsoluteText(time, micro, m_flags.yearRolloverExists);
}

QString FilePlayerTimes::relativeText(const CDateTime& time, bool micro) const
{
  // The day count follows the length of the recording, not this time's own distance, so the text
  // keeps the layout RelativeInputMask() gives for the same flag.
  return DurationText(time - m_fileFirstTime, micro, !m_flags.durationIsLessThanADay);
}

QString FilePlayerTimes::fileFirstTimeReadableString() const
{
  // The year appears here for any dated first time, whereas the edit texts show it only across a
  // change of year.
  return MakeReadable(AbsoluteText(m_fileFirstTime, true, m_fileFirstTime.GetType() == CDateTime::System));
}

QString FilePlayerTimes::fileLastTimeReadableString() const
{
  // The first time decides for both whether a year is shown.
  return MakeReadable(AbsoluteText(m_fileLastTime, true, m_fileFirstTime.GetType() == CDateTime::System));
}

QString FilePlayerTimes::fileDurationReadableString() const
{
  return MakeReadable(DurationText(m_fileDuration, true, !m_flags.durationIsLessThanADay));
}

QString FilePlayerTimes::timeZoneTypeExplanationString() const
{
  return TimeZoneExplanationText(m_originalTimeZone, m_treatUnknownAs, m_displayZone);
}

void FilePlayerTimes::postJump(const CDateTime& time)
{
  if (m_requests)
    m_requests->PostJumpToTime(time);
}

void FilePlayerTimes::postBounds(CDateTime start, CDateTime end)
{
  // The swap works on copies and keeps the promise of IPlayerTimeRequests that start is never
  // later than end. The stored bounds stay as they were entered: a start of 10:05 with an end of
  // 10:00 is posted as 10:00 to 10:05.
  if (end < start)
    std::swap(start, end);
  if (m_requests)
    m_requests->PostSetBoundsByTime(start, end);
}

void FilePlayerTimes::setFrameTime(const CDateTime& time)
{
  // Nothing is stored: the worker reports the frame it lands on, and that
  // report announces it. Storing the asked time here would swallow the
  // report of a frame at exactly that time, and the shown time would stay
  // on the frame before the jump.
  postJump(time);
}

void FilePlayerTimes::setBoundStartTime(const CDateTime& time)
{
  // Stored and announced before posting, without a check for an equal value, so setting the same
  // time posts the range again. A report that brings back these times is then no change for
  // storeBoundTimes().
  m_boundStartTime = time;
  Q_EMIT boundStartTimeChanged();
  postBounds(time, m_boundEndTime);
}

void FilePlayerTimes::setBoundEndTime(const CDateTime& time)
{
  m_boundEndTime = time;
  Q_EMIT boundEndTimeChanged();
  postBounds(m_boundStartTime, time);
}

void FilePlayerTimes::setFrameAbsTimeEditString(const QString& text)
{
  // The time being edited is its own reference, so a text without a year stays in the year of the
  // current frame.
  if (const auto time = ReadAbsoluteEditText(text, m_frameTime, m_flags.yearRolloverExists))
    setFrameTime(*time);
  else
    Q_EMIT frameTimeChanged();
}

void FilePlayerTimes::setBoundStartAbsTimeEditString(const QString& text)
{
  if (const auto time = ReadAbsoluteEditText(text, m_boundStartTime, m_flags.yearRolloverExists))
    setBoundStartTime(*time);
  else
    Q_EMIT boundStartTimeChanged();
}

void FilePlayerTimes::setBoundEndAbsTimeEditString(const QString& text)
{
  if (const auto time = ReadAbsoluteEditText(text, m_boundEndTime, m_flags.yearRolloverExists))
    setBoundEndTime(*time);
  else
    Q_EMIT boundEndTimeChanged();
}

void FilePlayerTimes::setFrameRelTimeEditString(const QString& text)
{
  // Relative texts count from the first time of the recording, not from the value being edited.
  if (const auto time = ReadRelativeEditText(text, m_fileFirstTime))
    setFrameTime(*time);
  else
    Q_EMIT frameTimeChanged();
}

void FilePlayerTimes::setBoundStartRelTimeEditString(const QString& text)
{
  if (const auto time = ReadRelativeEditText(text, m_fileFirstTime))
    setBoundStartTime(*time);
  else
    Q_EMIT boundStartTimeChanged();
}

void FilePlayerTimes::setBoundEndRelTimeEditString(const QString& text)
{
  if (const auto time = ReadRelativeEditText(text, m_fileFirstTime))
    setBoundEndTime(*time);
  else
    Q_EMIT boundEndTimeChanged();
}

void FilePlayerTimes::setBoundsStartAndEndAbsTimeEditStrings(const QString& startValue, const QString& endValue)
{
  // Both texts are read before anything is posted, so one bad text stops the whole edit. One post
  // also avoids a range nobody asked for: moving 10:00-10:10 to 11:00-11:10 through the single
  // setters would first post 10:10-11:00.
  const auto start = ReadAbsoluteEditText(startValue, m_boundStartTime, m_flags.yearRolloverExists);
  const auto end = ReadAbsoluteEditText(endValue, m_boundEndTime, m_flags.yearRolloverExists);
  if (!start || !end) {
    Q_EMIT boundStartTimeChanged();
    Q_EMIT boundEndTimeChanged();
    return;
  }
  postBounds(*start, *end);
}

void FilePlayerTimes::setShowMicrosecondsInTimes(bool show)
{
  if (show == m_showMicroseconds)
    return;
  m_showMicroseconds = show;
  Q_EMIT showMicrosecondsInTimesChanged();
  // The display texts are announced by the signals of their times, so these must be sent although
  // no time has changed.
  Q_EMIT frameTimeChanged();
  Q_EMIT boundStartTimeChanged();
  Q_EMIT boundEndTimeChanged();
}

void FilePlayerTimes::setTimeZoneHandling(int32_t treatUnknownAs, int32_t displayZone)
{
  if (treatUnknownAs == m_treatUnknownAs && displayZone == m_displayZone)
    return;
  m_treatUnknownAs = treatUnknownAs;
  m_displayZone = displayZone;
  // This signal covers the explanation text along with the other file properties; the stored times
  // are not converted here.
  Q_EMIT fileTimeInfoChanged();
}

// ---------------------------------------------------------------------------
// Reports of the worker

void FilePlayerTimes::frameTimeChangedWorker(const CDateTime& value)
{
  if (value == m_frameTime)
    return;
  m_frameTime = value;
  Q_EMIT frameTimeChanged();
}

void FilePlayerTimes::storeBoundTimes(const CDateTime& start, const CDateTime& end, const CDateTime& fallbackFirst,
                                      const CDateTime& fallbackLast)
{
  // Equal times stand for the whole recording: both bounds take the fallbacks and are announced
  // without a comparison. Otherwise a bound is announced only if it differs from the stored one.
  if (start == end) {
    m_boundStartTime = fallbackFirst;
    Q_EMIT boundStartTimeChanged();
    m_boundEndTime = fallbackLast;
    Q_EMIT boundEndTimeChanged();
    return;
  }
  if (start != m_boundStartTime) {
    m_boundStartTime = start;
    Q_EMIT boundStartTimeChanged();
  }
  if (end != m_boundEndTime) {
    m_boundEndTime = end;
    Q_EMIT boundEndTimeChanged();
  }
}

void FilePlayerTimes::initPlayBoundsTimeWorker(const CDateTime& start, const CDateTime& end)
{
  // The fallbacks are the stored file times, so initFileTimeInfoWorker must have run for this
  // recording first; otherwise they would be the values held before it.
  storeBoundTimes(start, end, m_fileFirstTime, m_fileLastTime);
}

// Sends no signal, so that callers can finish their own changes first. The flags are derived in
// the same step and cannot lag behind the times.
void FilePlayerTimes::storeFileTimes(const CDateTime& first, const CDateTime& last, CTimeSpan duration)
{
  m_fileFirstTime = first;
  m_fileLastTime = last;
  m_fileDuration = duration;
  m_flags = DeriveFlags(first, last, duration);
}

void FilePlayerTimes::initFileTimeInfoWorker(const CDateTime& first, const CDateTime& last, CTimeSpan duration,
                                             int32_t originalTimeZone, std::optional<int32_t> originalTimeZoneBias)
{
  storeFileTimes(first, last, duration);
  m_originalTimeZone = originalTimeZone;
  m_originalTimeZoneBias = originalTimeZoneBias;
  // Sent once the zone and its bias are stored too, because the zone texts are reread on this
  // signal.
  Q_EMIT fileTimeInfoChanged();
}

void FilePlayerTimes::fileTimeInfoAndPlayBoundsTimeChangedByTimeZone(const CDateTime& first, const CDateTime& last,
                                                                     CTimeSpan duration, const CDateTime& start,
                                                                     const CDateTime& end)
{
  // The file times come first because the relative bound texts are computed from the first time
  // and the flags, and the bound signals make views reread them. The recording's original zone and
  // bias stay as they are, since only the displayed times have changed.
  storeFileTimes(first, last, duration);
  Q_EMIT fileTimeInfoChanged();
  storeBoundTimes(start, end, first, last);
}

} // namespace qor::ir
