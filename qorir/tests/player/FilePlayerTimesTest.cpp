// The file player's time texts: the texts themselves as tables, then the
// object over scripted worker reports, with the requests its edits post.

#include "qorir/player/FilePlayerTimes.h"

#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace qor::ir {
namespace {

// Builds a time with a full calendar date. The int arguments are narrowed to the field types
// without a check, so callers must pass values that fit. Milliseconds and microseconds are
// separate fields: 250 and 7 stand for .250007.
CDateTime Dated(int year, int month, int day, int hour, int minute, int second, int ms = 0, int us = 0)
{
  return CDateTime(SDate(int16_t(year), uint8_t(month), uint8_t(day)),
                   STimeOfDay(uint8_t(hour), uint8_t(minute), uint8_t(second), uint16_t(ms), uint16_t(us)),
                   CDateTime::Utc);
}

// Builds a time that has a day of the year but no year. The day needs 16 bits, since 8 bits would
// end at 255 and days run to 366.
CDateTime Irig(int dayOfYear, int hour, int minute, int second, int ms = 0, int us = 0)
{
  return CDateTime(SOrdinalDate(std::nullopt, uint16_t(dayOfYear)),
                   STimeOfDay(uint8_t(hour), uint8_t(minute), uint8_t(second), uint16_t(ms), uint16_t(us)),
                   CDateTime::Utc);
}

// The two parts are simply added, so a negative span needs the sign on both: Seconds(-3661, -500)
// is 3661.0005 seconds backwards, while Seconds(-3661, 500) would be shorter than 3661 seconds.
CTimeSpan Seconds(int64_t seconds, int64_t microseconds = 0)
{
  return CTimeSpan(seconds * CTimeSpan::MicrosecondsPerSecond + microseconds);
}

// Records what the time object posts.
struct SRecordedRequests : IPlayerTimeRequests
{
  std::vector<CDateTime> jumps;
  // Pairs are kept just as they were posted, without sorting, so a test that finds the earlier
  // time first has checked the time object and not this recorder.
  std::vector<std::pair<CDateTime, CDateTime>> bounds;

  void PostJumpToTime(const CDateTime& time) override { jumps.push_back(time); }
  void PostSetBoundsByTime(const CDateTime& start, const CDateTime& end) override { bounds.emplace_back(start, end); }
};

// The order in which the change signals of one object arrive.
class CSignalOrder
{
public:
  // The connections have no receiver object, so each slot runs directly inside the emit and names
  // holds the true order of emission. They also hold a plain pointer to this recorder: it must
  // stay where it is and must exist for as long as times can still emit.
  explicit CSignalOrder(FilePlayerTimes& times)
  {
    auto note = [this](const char* name) { return [this, name] { names.push_back(name); }; };
    QObject::connect(&times, &FilePlayerTimes::frameTimeChanged, note("frame"));
    QObject::connect(&times, &FilePlayerTimes::boundStartTimeChanged, note("start"));
    QObject::connect(&times, &FilePlayerTimes::boundEndTimeChanged, note("end"));
    QObject::connect(&times, &FilePlayerTimes::fileTimeInfoChanged, note("file"));
    QObject::connect(&times, &FilePlayerTimes::showMicrosecondsInTimesChanged, note("micro"));
  }
  std::vector<std::string> names;
};

// A recording reported by the worker: times, range and current frame.
struct SPlayer
{
  // Declared ahead of times, which gets its address: members are constructed in this order and
  // destroyed in reverse, so the recorder is there for the whole life of the time object.
  SRecordedRequests requests;
  FilePlayerTimes times{&requests};

  // Brings the object to the state it has after an open, with the current frame at the first time.
  // The duration is last - first and is negative for a recording that runs backwards.
  SPlayer(const CDateTime& first, const CDateTime& last, int32_t zone = CDateTime::Utc,
          std::optional<int32_t> bias = std::nullopt)
  {
    times.initFileTimeInfoWorker(first, last, last - first, zone, bias);
    // The file's times must be stored before this call, because a range whose two ends are equal
    // falls back to them.
    times.initPlayBoundsTimeWorker(first, last);
    times.frameTimeChangedWorker(first);
  }
};

// ---------------------------------------------------------------------------
// Texts

TEST(FilePlayerTimeTexts, DurationTexts)
{
  struct SCase
  {
    CTimeSpan span;
    // micro picks six digits after the point instead of three; days adds the leading day part even
    // when it is zero.
    bool micro, days;
    const char* text;
  };
  // The span is split into parts from the largest down: 3 days, 4 h, 5 min, 6 s and 7008
  // microseconds give 003:04:05:06 and .007008, which is 7 ms and 8 us. With three digits the
  // microseconds are dropped, so 1234 us shows as .001. For -3661 s and -500 us each part that is
  // not zero carries its own minus, and the sign takes up one place of the padding, as in -02.
  const SCase cases[] = {
      {Seconds(90), true, true, "000:00:01:30.000000"},
      {Seconds(90), true, false, "00:01:30.000000"},
      {Seconds(90, 1234), false, false, "00:01:30.001"},
      {Seconds(86400), true, true, "001:00:00:00.000000"},
      {Seconds(3 * 86400 + 4 * 3600 + 5 * 60 + 6, 7008), true, true, "003:04:05:06.007008"},
      // A negative span prints each part with its sign.
      {Seconds(-3661, -500), true, true, "000:-1:-1:-1.000-500"},
      {Seconds(-2 * 86400), false, true, "-02:00:00:00.000"},
      // Whole days are held to the range the texts allow.
      {CTimeSpan(40000 * CTimeSpan::MicrosecondsPerDay), false, true, "32767:00:00:00.000"},
      {CTimeSpan(-40000 * CTimeSpan::MicrosecondsPerDay), false, true, "-32767:00:00:00.000"},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(FilePlayerTimes::DurationText(c.span, c.micro, c.days).toStdString(), c.text) << c.text;
}

// The second argument of AbsoluteText picks the microseconds and the third the year. 1 February is
// day 31 + 1 = 32, written with three digits. A default time has no calendar day and prints zeros
// throughout, with day 000. MakeReadable only puts spaces around the separators.
TEST(FilePlayerTimeTexts, AbsoluteAndReadableTexts)
{
  const CDateTime t = Dated(2024, 2, 1, 9, 8, 7, 6, 5);
  EXPECT_EQ(FilePlayerTimes::AbsoluteText(t, true, true).toStdString(), "2024:032:09:08:07.006005");
  EXPECT_EQ(FilePlayerTimes::AbsoluteText(t, false, false).toStdString(), "032:09:08:07.006");
  EXPECT_EQ(FilePlayerTimes::AbsoluteText(CDateTime(), true, false).toStdString(), "000:00:00:00.000000");
  EXPECT_EQ(FilePlayerTimes::MakeReadable(QStringLiteral("00:01:30.000000")).toStdString(), "00 : 01 : 30 . 000000");
}

// A year is available only if both ends have one, and two ends without a year are no problem. A
// rollover means that the years differ, however short the recording: two hours across New Year are
// enough. Exactly 86400 seconds is no longer less than a day, while a negative duration still is.
TEST(FilePlayerTimeTexts, FlagsFromFirstLastAndDuration)
{
  using T = FilePlayerTimes;
  struct SCase
  {
    const char* name;
    CDateTime first, last;
    // The duration is given on its own and not worked out from the two times, so the cases that
    // mix a dated and an undated end can have one too.
    CTimeSpan duration;
    bool year, rollover, lessThanADay;
    T::ETimeProblem problem;
  };
  const SCase cases[] = {
      {"same year", Dated(2024, 3, 1, 10, 0, 0), Dated(2024, 3, 1, 10, 1, 30), Seconds(90), true, false, true, T::None},
      {"rollover", Dated(2023, 12, 31, 23, 0, 0), Dated(2024, 1, 1, 1, 0, 0), Seconds(7200), true, true, true, T::None},
      {"one day", Dated(2024, 3, 1, 0, 0, 0), Dated(2024, 3, 2, 0, 0, 0), Seconds(86400), true, false, false, T::None},
      {"irig", Irig(10, 1, 0, 0), Irig(10, 2, 0, 0), Seconds(3600), false, false, true, T::None},
      {"first dated", Dated(2024, 1, 1, 0, 0, 0), Irig(2, 0, 0, 0), Seconds(86400), false, false, false,
       T::FirstTimeHasYearButLastTimeDoesNot},
      {"last dated", Irig(2, 0, 0, 0), Dated(2024, 1, 1, 0, 0, 0), Seconds(86400), false, false, false,
       T::LastTimeHasYearButFirstTimeDoesNot},
      {"backwards", Dated(2024, 1, 1, 10, 0, 0), Dated(2024, 1, 1, 9, 0, 0), Seconds(-3600), true, false, true,
       T::LastTimeEarlierThanFirstTime},
  };
  for (const SCase& c : cases) {
    const T::SFileTimeFlags flags = T::DeriveFlags(c.first, c.last, c.duration);
    EXPECT_EQ(flags.yearAvailable, c.year) << c.name;
    EXPECT_EQ(flags.yearRolloverExists, c.rollover) << c.name;
    EXPECT_EQ(flags.durationIsLessThanADay, c.lessThanADay) << c.name;
    EXPECT_EQ(flags.timeProblem, c.problem) << c.name;
  }
}

TEST(FilePlayerTimeTexts, ReadingEditTexts)
{
  using T = FilePlayerTimes;
  const CDateTime in2024 = Dated(2024, 5, 5, 0, 0, 0);
  // A day-of-year text is read in the reference's year.
  const auto dated = T::ReadAbsoluteEditText(u"100:10:20:30.5", in2024, false);
  // The readers return an optional, so each result is asserted before it is dereferenced.
  ASSERT_TRUE(dated);
  EXPECT_EQ(dated->GetType(), CDateTime::System);
  EXPECT_EQ(dated->GetYear(), 2024);
  EXPECT_EQ(dated->GetDayOfYear(), 100);
  // Digits after the point count from the left, as in a decimal fraction: .5 is 500 ms, not 5.
  EXPECT_EQ(dated->GetMillisecond(), 500);
  // Where the texts show years, the typed year is read.
  const auto typed = T::ReadAbsoluteEditText(u"2023:365:23:59:59.000001", in2024, true);
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->GetYear(), 2023);
  // All six places are given here, so the last digit is a single microsecond.
  EXPECT_EQ(typed->GetMicrosecond(), 1);
  // An IRIG reference lends no year.
  const auto irig = T::ReadAbsoluteEditText(u"012:01:02:03.000000", Irig(1, 0, 0, 0), false);
  ASSERT_TRUE(irig);
  EXPECT_EQ(irig->GetType(), CDateTime::IrigNoYear);
  EXPECT_EQ(irig->GetDayOfYear(), 12);

  // Relative texts, with and without the day part.
  const CDateTime first = Dated(2024, 5, 5, 10, 0, 0);
  const auto shortForm = T::ReadRelativeEditText(u"00:00:02.5", first);
  ASSERT_TRUE(shortForm);
  // The text is an offset that is added to the first time: 10:00:00 plus 2.5 s. The result takes
  // over the kind of time the first one is.
  EXPECT_EQ(*shortForm, Dated(2024, 5, 5, 10, 0, 2, 500));
  EXPECT_EQ(shortForm->GetType(), CDateTime::System);
  const auto dayForm = T::ReadRelativeEditText(u"001:14:00:00.000000", first);
  ASSERT_TRUE(dayForm);
  // One day and 14 hours after 5 May 10:00: the day leads to 6 May 10:00, the 14 hours to midnight
  // at the start of 7 May.
  EXPECT_EQ(*dayForm, Dated(2024, 5, 7, 0, 0, 0));

  // Texts that are no time, and fields out of their ranges.
  for (const char16_t* bad : {u"", u"abc", u"24:00:00", u"00:60:00", u"367:00:00:00", u"99999999999999999999:00:00",
                              u"2024:000:00:00:00", u"1:2", u"::::"}) {
    // Both readers must refuse each of these. Among them are hour 24, minute 60 and day 367, each
    // just past its range, a number too long for an integer, a day of zero, a text with too few
    // parts and one whose parts are all empty.
    EXPECT_FALSE(T::ReadAbsoluteEditText(bad, Irig(1, 0, 0, 0), false)) << QString::fromUtf16(bad).toStdString();
    EXPECT_FALSE(T::ReadRelativeEditText(bad, first)) << QString::fromUtf16(bad).toStdString();
  }
  // No recording: the cleared first time has no calendar value to add to.
  EXPECT_FALSE(T::ReadRelativeEditText(u"00:00:01", CDateTime()));
}

TEST(FilePlayerTimeTexts, ProblemAndZoneTexts)
{
  using T = FilePlayerTimes;
  EXPECT_EQ(T::TimeProblemText(T::None).toStdString(), "No time issues with file.");
  EXPECT_EQ(T::TimeProblemText(T::LastTimeEarlierThanFirstTime).toStdString(),
            "The last frame contains a time earlier than the first frame.");
  EXPECT_EQ(T::TimeProblemText(T::UnknownTimeProblem).toStdString(),
            "There is an unknown issue with the times in this file.");
  // The function takes a plain int, and a value outside the enum gets the same text as the unknown
  // problem.
  EXPECT_EQ(T::TimeProblemText(-7).toStdString(), "There is an unknown issue with the times in this file.");

  constexpr int U = CDateTime::Utc, L = CDateTime::Local, N = CDateTime::Unknown;
  struct SCase
  {
    int z, t, d;
    const char* text;
  };
  // The columns give the zone the times are stored in, treated as and displayed in, which is also
  // the order of the arguments. The second counts only where the first is Unknown: a recording
  // stored as Local ignores it. An Unknown display falls back to the zone already in force. Values
  // that are no zone, such as 9 and 42, give "Unknown". The texts are compared letter for letter,
  // capitals included.
  const SCase cases[] = {
      {N, U, L, "Displayed as Local, Treated as UTC, Stored As Unknown"},
      {N, U, U, "Displayed and treated as UTC, Stored As Unknown"},
      {N, U, N, "Displayed and treated as UTC, Stored As Unknown"},
      {N, L, L, "Displayed and treated as Local, Stored As Unknown"},
      {N, L, U, "Displayed as UTC, Treated as Local, Stored As Unknown"},
      {N, N, U, "Unknown"},
      {N, 9, L, "Unknown"},
      {L, U, U, "Displayed As UTC, Stored as Local"},
      {L, U, L, "Local"},
      {L, U, N, "Local"},
      {U, L, L, "Displayed As Local, Stored As UTC"},
      {U, L, U, "UTC"},
      {U, L, N, "UTC"},
      {42, U, U, "Unknown"},
  };
  // The three zone numbers are streamed with a failure because several cases share the same text.
  for (const SCase& c : cases)
    EXPECT_EQ(T::TimeZoneExplanationText(c.z, c.t, c.d).toStdString(), c.text) << c.z << c.t << c.d;

  CDateTime shownAtPlusTwo = Dated(2024, 1, 1, 0, 0, 0);
  // Offsets are in minutes: 120 is +02:00 and -330 is -05:30, five and a half hours.
  shownAtPlusTwo.SetUtcOffset(120);
  // Without a stored offset the answer is "None", whatever offset the shown time has. If both are
  // equal a single value is enough, and only a difference names the two.
  EXPECT_EQ(T::TimeZoneOffsetText(shownAtPlusTwo, std::nullopt).toStdString(), "None");
  EXPECT_EQ(T::TimeZoneOffsetText(shownAtPlusTwo, 120).toStdString(), "+02:00");
  EXPECT_EQ(T::TimeZoneOffsetText(shownAtPlusTwo, -330).toStdString(), "Displayed as +02:00, Stored as -05:30");
  EXPECT_EQ(T::TimeZoneOffsetText(Dated(2024, 1, 1, 0, 0, 0), 60).toStdString(), "Displayed as , Stored as +01:00");
}

// ---------------------------------------------------------------------------
// The object

TEST(FilePlayerTimes, NothingOpenShowsClearedTimes)
{
  // Built without an object to post requests to, which is enough as long as the test only reads.
  FilePlayerTimes times;
  EXPECT_EQ(times.frameAbsTimeEditString().toStdString(), "000:00:00:00.000000");
  EXPECT_FALSE(times.timeProblemExists());
  EXPECT_EQ(times.timeProblem(), FilePlayerTimes::None);
  EXPECT_EQ(times.timeZoneOffsetString().toStdString(), "None");
  // In a Qt input mask a 9 stands for one required digit, and the character after the semicolon is
  // shown in empty places. Without a year the mask begins with the three digits of the day.
  EXPECT_EQ(times.inputMaskForAbsTimeFields().toStdString(), "999:99:99:99.999999;_");
}

// The first and last time lie in one year and less than a day apart, so absolute texts leave out
// the year and relative ones the day.
TEST(FilePlayerTimes, NinetySecondRecording)
{
  SPlayer player(Dated(2024, 3, 1, 10, 0, 0), Dated(2024, 3, 1, 10, 1, 30));
  FilePlayerTimes& t = player.times;
  t.frameTimeChangedWorker(Dated(2024, 3, 1, 10, 1, 30));
  EXPECT_TRUE(t.durationIsLessThanADay());
  EXPECT_FALSE(t.yearRolloverExists());
  EXPECT_EQ(t.frameRelTimeDisplayString().toStdString(), "00:01:30.000000");
  // 2024 is a leap year, so 1 March is day 31 + 29 + 1 = 61.
  EXPECT_EQ(t.frameAbsTimeDisplayString().toStdString(), "061:10:01:30.000000");
  EXPECT_EQ(t.inputMaskForRelTimeFields().toStdString(), "99:99:99.999999;_");
  // The plain duration keeps its day part even for a recording this short, while the readable one
  // below drops it.
  EXPECT_EQ(t.fileDurationString().toStdString(), "000:00:01:30.000000");
  EXPECT_EQ(t.fileDurationReadableString().toStdString(), "00 : 01 : 30 . 000000");
  // The readable file times show the year whenever there is one; the plain text of the last time
  // leaves it out, as the recording stays within one year.
  EXPECT_EQ(t.fileFirstTimeReadableString().toStdString(), "2024 : 061 : 10 : 00 : 00 . 000000");
  EXPECT_EQ(t.fileLastTimeString().toStdString(), "061:10:01:30.000000");
  EXPECT_EQ(t.boundEndRelTimeEditString().toStdString(), "00:01:30.000000");

  // showMicrosecondsInTimes: display texts lose the microseconds, edit
  // texts keep them; the signals come in their fixed order, once.
  CSignalOrder order(t);
  t.setShowMicrosecondsInTimes(false);
  // The same value again: nothing changes, so the list below holds each signal once.
  t.setShowMicrosecondsInTimes(false);
  EXPECT_EQ(order.names, (std::vector<std::string>{"micro", "frame", "start", "end"}));
  EXPECT_EQ(t.frameAbsTimeDisplayString().toStdString(), "061:10:01:30.000");
  EXPECT_EQ(t.frameAbsTimeEditString().toStdString(), "061:10:01:30.000000");
  EXPECT_EQ(t.frameRelTimeDisplayString().toStdString(), "00:01:30.000");
}

// Midnight to midnight is exactly 86400 seconds, the shortest recording that counts as a day. The
// relative text and its mask must gain the day part together, or the text would not fit the field.
TEST(FilePlayerTimes, OneDayRecordingShowsDays)
{
  SPlayer player(Dated(2024, 3, 1, 0, 0, 0), Dated(2024, 3, 2, 0, 0, 0));
  player.times.frameTimeChangedWorker(Dated(2024, 3, 2, 0, 0, 0));
  EXPECT_FALSE(player.times.durationIsLessThanADay());
  EXPECT_EQ(player.times.frameRelTimeEditString().toStdString(), "001:00:00:00.000000");
  EXPECT_EQ(player.times.inputMaskForRelTimeFields().toStdString(), "999:99:99:99.999999;_");
}

// The recording lasts two minutes but crosses New Year, so day 365 comes before day 001 and only
// the year makes the texts plain. Display text, mask and reader all switch to the form with a
// year, so the typed 2024:001 is read as 1 January 2024.
TEST(FilePlayerTimes, YearRolloverTextsAndEdits)
{
  SPlayer player(Dated(2023, 12, 31, 23, 59, 0), Dated(2024, 1, 1, 0, 1, 0));
  FilePlayerTimes& t = player.times;
  EXPECT_TRUE(t.yearRolloverExists());
  EXPECT_EQ(t.frameAbsTimeDisplayString().toStdString(), "2023:365:23:59:00.000000");
  EXPECT_EQ(t.inputMaskForAbsTimeFields().toStdString(), "9999:999:99:99:99.999999;_");

  t.setFrameAbsTimeEditString(QStringLiteral("2024:001:00:00:30.000000"));
  ASSERT_EQ(player.requests.jumps.size(), 1u);
  EXPECT_EQ(player.requests.jumps[0], Dated(2024, 1, 1, 0, 0, 30));
}

// Views bind the masks and the file's edit texts: the time report that an
// open brings announces them, and they follow it.
TEST(FilePlayerTimes, MasksAndFileEditTextsFollowTheFileTimeReport)
{
  FilePlayerTimes times;
  const char* const names[] = {"inputMaskForAbsTimeFields", "inputMaskForRelTimeFields", "fileFirstAbsTimeEditString",
                               "fileLastAbsTimeEditString"};
  // A QSignalSpy is a QObject and can be neither copied nor moved, so the vector holds pointers.
  std::vector<std::unique_ptr<QSignalSpy>> spies;
  for (const char* name : names) {
    // The properties are looked up by name, the way a bound view finds them. A name that is not
    // declared gives -1 and ends the test before the index is used.
    const int index = times.metaObject()->indexOfProperty(name);
    ASSERT_GE(index, 0) << name;
    const QMetaProperty property = times.metaObject()->property(index);
    EXPECT_FALSE(property.isWritable()) << name;
    ASSERT_TRUE(property.hasNotifySignal()) << name;
    // The spy listens to whichever signal the property itself declares, so the test fails if a
    // text changes without the notice its views wait for.
    spies.push_back(std::make_unique<QSignalSpy>(&times, property.notifySignal()));
  }
  // What a bound view shows after the report: each text announced, then read.
  auto shown = [&] {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < spies.size(); ++i) {
      // EXPECT and not ASSERT: the lambda returns a value, and the ASSERT macros can only return
      // from a void function.
      EXPECT_GE(spies[i]->count(), 1) << names[i];
      // Cleared so that the next call counts only the signals of the next report.
      spies[i]->clear();
      texts.push_back(times.property(names[i]).toString().toStdString());
    }
    return texts;
  };

  // Across a change of year, shorter than a day.
  const CDateTime first = Dated(2023, 12, 31, 23, 59, 0);
  const CDateTime last = Dated(2024, 1, 1, 0, 1, 0, 250, 7);
  times.initFileTimeInfoWorker(first, last, last - first, CDateTime::Utc, std::nullopt);
  EXPECT_EQ(shown(), (std::vector<std::string>{"9999:999:99:99:99.999999;_", "99:99:99.999999;_",
                                               "2023:365:23:59:00.000000", "2024:001:00:01:00.250007"}));
  // The last one reads back as the time it shows.
  EXPECT_EQ(FilePlayerTimes::ReadAbsoluteEditText(times.property("fileLastAbsTimeEditString").toString(), first, true),
            last);

  // Within one year, over two days; edit texts keep their microseconds
  // while the shown times drop them.
  times.setShowMicrosecondsInTimes(false);
  const CDateTime later = Dated(2024, 3, 3, 12, 0, 0);
  // The second kind of report, sent after a change of zone, must announce the same properties.
  // From 1 January to 3 March both ends lie in 2024 and weeks apart, so the two masks swap their
  // extras: the absolute one loses the year, the relative one gains the day. 3 March is day 31 +
  // 29 + 3 = 63.
  times.fileTimeInfoAndPlayBoundsTimeChangedByTimeZone(last, later, later - last, last, later);
  EXPECT_EQ(shown(), (std::vector<std::string>{"999:99:99:99.999999;_", "999:99:99:99.999999;_",
                                               "001:00:01:00.250007", "063:12:00:00.000000"}));
}

TEST(FilePlayerTimes, EditsPostRequests)
{
  SPlayer player(Dated(2024, 3, 1, 10, 0, 0), Dated(2024, 3, 1, 11, 0, 0));
  FilePlayerTimes& t = player.times;
  CSignalOrder order(t);

  // frameTime: posted as a jump; the frame time is the worker's to
  // report, and a frame at exactly the asked time is announced.
  const CDateTime before = t.frameTime();
  // The relative text is added to the file's first time: 10:00:00 plus 2.5 s gives the jump to
  // 10:00:02.500. The request is all that the edit leaves behind.
  t.setFrameRelTimeEditString(QStringLiteral("00:00:02.5"));
  ASSERT_EQ(player.requests.jumps.size(), 1u);
  EXPECT_EQ(player.requests.jumps[0], Dated(2024, 3, 1, 10, 0, 2, 500));
  EXPECT_EQ(t.frameTime(), before);
  EXPECT_TRUE(order.names.empty());
  t.frameTimeChangedWorker(Dated(2024, 3, 1, 10, 0, 2, 500));
  EXPECT_EQ(t.frameTime(), Dated(2024, 3, 1, 10, 0, 2, 500));
  EXPECT_EQ(t.frameRelTimeDisplayString().toStdString(), "00:00:02.500000");
  EXPECT_EQ(order.names, (std::vector<std::string>{"frame"}));
  // Emptied so that the list further down covers the bound edits alone.
  order.names.clear();

  // A day-of-year text in the reference's year.
  t.setFrameAbsTimeEditString(QStringLiteral("061:10:30:00.000000"));
  ASSERT_EQ(player.requests.jumps.size(), 2u);
  EXPECT_EQ(player.requests.jumps[1], Dated(2024, 3, 1, 10, 30, 0));

  // Bound times: stored, announced, posted with the other bound, earlier first.
  t.setBoundEndRelTimeEditString(QStringLiteral("00:10:00"));
  ASSERT_EQ(player.requests.bounds.size(), 1u);
  EXPECT_EQ(player.requests.bounds[0].first, Dated(2024, 3, 1, 10, 0, 0));
  // Ten minutes after the first time. The start goes along unchanged, as a request carries both
  // bounds.
  EXPECT_EQ(player.requests.bounds[0].second, Dated(2024, 3, 1, 10, 10, 0));
  t.setBoundStartAbsTimeEditString(QStringLiteral("061:10:20:00"));
  ASSERT_EQ(player.requests.bounds.size(), 2u);
  // The new start of 10:20 lies after the end of 10:10, so the request carries the two in turned
  // order. The object itself keeps 10:20 as its start, which the last check of this test relies
  // on.
  EXPECT_EQ(player.requests.bounds[1].first, Dated(2024, 3, 1, 10, 10, 0));
  EXPECT_EQ(player.requests.bounds[1].second, Dated(2024, 3, 1, 10, 20, 0));
  EXPECT_EQ(order.names, (std::vector<std::string>{"end", "start"}));

  // Both bounds in one posting; nothing stored, nothing announced.
  order.names.clear();
  // The texts are given backwards, 10:50 before 10:40, and still go out as one request with the
  // earlier time first.
  t.setBoundsStartAndEndAbsTimeEditStrings(QStringLiteral("061:10:50:00"), QStringLiteral("061:10:40:00"));
  ASSERT_EQ(player.requests.bounds.size(), 3u);
  EXPECT_EQ(player.requests.bounds[2].first, Dated(2024, 3, 1, 10, 40, 0));
  EXPECT_EQ(player.requests.bounds[2].second, Dated(2024, 3, 1, 10, 50, 0));
  // Still the 10:20 of the single edit before: the new pair shows up only once the worker reports
  // it.
  EXPECT_EQ(t.boundStartTime(), Dated(2024, 3, 1, 10, 20, 0));
  EXPECT_TRUE(order.names.empty());
}

TEST(FilePlayerTimes, UnreadableEditPostsNothingAndShowsTheOldTimeAgain)
{
  SPlayer player(Dated(2024, 3, 1, 10, 0, 0), Dated(2024, 3, 1, 11, 0, 0));
  FilePlayerTimes& t = player.times;
  const CDateTime frame = t.frameTime();
  const CDateTime start = t.boundStartTime();
  CSignalOrder order(t);

  t.setFrameAbsTimeEditString(QStringLiteral("0x1:zz"));
  t.setFrameRelTimeEditString(QStringLiteral("25:00:00"));
  // An empty text reads as no time, just like a malformed one.
  t.setBoundStartAbsTimeEditString(QString());
  t.setBoundEndRelTimeEditString(QStringLiteral("::"));
  // One unreadable text spoils the pair: the readable start is not posted alone, and both fields
  // are announced so that both views go back to their old text.
  t.setBoundsStartAndEndAbsTimeEditStrings(QStringLiteral("061:10:00:00"), QStringLiteral("garbage"));

  EXPECT_TRUE(player.requests.jumps.empty());
  EXPECT_TRUE(player.requests.bounds.empty());
  EXPECT_EQ(t.frameTime(), frame);
  EXPECT_EQ(t.boundStartTime(), start);
  // One signal per refused edit, in the order of the calls, though no value changed: a view that
  // still shows the typed text reads the property again only when told to. The last two entries
  // come from the edit of both bounds.
  EXPECT_EQ(order.names, (std::vector<std::string>{"frame", "frame", "start", "end", "start", "end"}));
}

TEST(FilePlayerTimes, WorkerReports)
{
  SPlayer player(Dated(2024, 3, 1, 10, 0, 0), Dated(2024, 3, 1, 11, 0, 0));
  FilePlayerTimes& t = player.times;
  CSignalOrder order(t);

  // Compare, store, announce.
  t.frameTimeChangedWorker(Dated(2024, 3, 1, 10, 0, 0));
  t.frameTimeChangedWorker(Dated(2024, 3, 1, 10, 0, 1));
  t.initPlayBoundsTimeWorker(Dated(2024, 3, 1, 10, 0, 0), Dated(2024, 3, 1, 10, 30, 0));
  // The first frame report repeats the stored 10:00:00 and stays silent, the second moves on by a
  // second. Of the bounds only the end differs, 10:30 instead of 11:00, so the start is not
  // announced.
  EXPECT_EQ(order.names, (std::vector<std::string>{"frame", "end"}));

  // A range of one time falls back to the file's times, both announced.
  order.names.clear();
  t.initPlayBoundsTimeWorker(Dated(2024, 3, 1, 10, 5, 0), Dated(2024, 3, 1, 10, 5, 0));
  // The start is announced although it was 10:00 before and is 10:00 again: the fall-back does not
  // compare first.
  EXPECT_EQ(order.names, (std::vector<std::string>{"start", "end"}));
  EXPECT_EQ(t.boundStartTime(), Dated(2024, 3, 1, 10, 0, 0));
  EXPECT_EQ(t.boundEndTime(), Dated(2024, 3, 1, 11, 0, 0));

  // New zone settings: their explanation at once; then, from the worker,
  // the file times and the bounds with the new times as the fall-back
  // pair; zone and bias stay. The same settings again announce nothing.
  player.times.initFileTimeInfoWorker(t.fileFirstTime(), t.fileLastTime(), t.fileDuration(), CDateTime::Unknown, 60);
  // The report above was only there to set an unknown zone and a bias of 60, so its signals are
  // dropped.
  order.names.clear();
  t.setTimeZoneHandling(CDateTime::Utc, CDateTime::Local);
  t.setTimeZoneHandling(CDateTime::Utc, CDateTime::Local);
  EXPECT_EQ(order.names, (std::vector<std::string>{"file"}));
  const CDateTime first = Dated(2024, 3, 1, 11, 0, 0);
  const CDateTime last = Dated(2024, 3, 1, 12, 0, 0);
  // Both bounds are the same time, so they fall back to the file's times. These must be the new
  // ones, 11:00 and 12:00, which means that they are stored before the bounds are looked at.
  t.fileTimeInfoAndPlayBoundsTimeChangedByTimeZone(first, last, last - first, first, first);
  EXPECT_EQ(order.names, (std::vector<std::string>{"file", "file", "start", "end"}));
  EXPECT_EQ(t.boundStartTime(), first);
  EXPECT_EQ(t.boundEndTime(), last);
  EXPECT_EQ(t.originalTimeZone(), CDateTime::Unknown);
  // The zone report has no parameters for the stored zone and bias, so both still come from the
  // report before it.
  EXPECT_EQ(t.originalTimeZoneBias(), 60);
  EXPECT_EQ(t.timeZoneTypeExplanationString().toStdString(), "Displayed as Local, Treated as UTC, Stored As Unknown");
}

// The last time has no year of its own. Its readable text prints one all the same, because the
// first time has a year, but it is not the first time's 2024.
TEST(FilePlayerTimes, FirstTimeDecidesTheYearOfTheReadableTimes)
{
  SPlayer player(Dated(2024, 1, 1, 0, 0, 0), Irig(2, 0, 0, 0));
  EXPECT_EQ(player.times.timeProblem(), FilePlayerTimes::FirstTimeHasYearButLastTimeDoesNot);
  EXPECT_TRUE(player.times.timeProblemExists());
  EXPECT_EQ(player.times.fileLastTimeReadableString().toStdString(), "1976 : 002 : 00 : 00 : 00 . 000000");
}

// An end one hour before the start gives a duration of -3600 s. That is reported as a problem and
// still counts as less than a day, and the hours print as -1 while the other parts stay zero.
TEST(FilePlayerTimes, BackwardsRecording)
{
  SPlayer player(Dated(2024, 1, 1, 10, 0, 0), Dated(2024, 1, 1, 9, 0, 0));
  EXPECT_EQ(player.times.timeProblem(), FilePlayerTimes::LastTimeEarlierThanFirstTime);
  EXPECT_TRUE(player.times.durationIsLessThanADay());
  EXPECT_EQ(player.times.fileDurationString().toStdString(), "000:-1:00:00.000000");
}

// Neither end has a year, so an edited time must not gain one on its way through the reader: a
// jump to a dated time would not belong to this recording's scale.
TEST(FilePlayerTimes, IrigEditsStayIrig)
{
  SPlayer player(Irig(100, 1, 0, 0), Irig(100, 2, 0, 0));
  EXPECT_FALSE(player.times.yearAvailable());
  player.times.setFrameAbsTimeEditString(QStringLiteral("100:01:30:00.000000"));
  ASSERT_EQ(player.requests.jumps.size(), 1u);
  // The kind of time is checked apart from its value, so the test does not depend on how the
  // comparison below treats a missing year.
  EXPECT_EQ(player.requests.jumps[0].GetType(), CDateTime::IrigNoYear);
  EXPECT_EQ(player.requests.jumps[0], Irig(100, 1, 30, 0));
}

} // namespace
} // namespace qor::ir
