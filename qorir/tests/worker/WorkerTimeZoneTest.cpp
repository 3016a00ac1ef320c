// Time zones of what the worker shows and of what the user enters, and the
// two information lists.

#include "qorir/tests/worker/WorkerFixture.h"

#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/SourceInfoReduceObject.h"

#include <QSettings>

namespace {

using namespace qor;
using qor::test::CContainerFolder;
using qor::test::CWorkerHarness;
using Zone = CDateTime::ETimeZoneType;

// Each case writes the store, builds a fresh worker and reads back the zones it took from there. A
// missing key gives Unknown for both zones.
TEST(WorkerTimeZones, SettingsStoreGivesTheStartingZones)
{
  struct SCase
  {
    QVariant display; // invalid: no key
    Zone expected;
  };
  // The number 1 is read as Local, while a text that is no number, "east", ends as Utc and not as
  // Unknown.
  const SCase cases[] = {{QVariant(), CDateTime::Unknown}, {QVariant(1), CDateTime::Local},
                         {QVariant(QStringLiteral("east")), CDateTime::Utc}};
  for (const SCase& c : cases) {
    {
      // The inner block ends the life of the settings object before the worker is constructed, so
      // the worker meets a store that is already written.
      QSettings settings;
      settings.remove(QStringLiteral("treatUnknownTimezoneAs"));
      if (c.display.isValid())
        settings.setValue(QStringLiteral("displayTimezone"), c.display);
      else
        settings.remove(QStringLiteral("displayTimezone"));
    }
    DocumentModelWorker worker;
    EXPECT_EQ(worker.GetDisplayZone(), c.expected) << c.display.toString().toStdString();
    EXPECT_EQ(worker.GetTreatUnknownZoneAs(), CDateTime::Unknown);
  }
  // The last case leaves "east" in the store, which workers built by later tests would otherwise
  // start with.
  QSettings().remove(QStringLiteral("displayTimezone"));
}

// A worker in this thread whose zone requests run when its events are sent.
void SetZones(DocumentModelWorker& worker, Zone treatUnknownAs, Zone display)
{
  worker.setTimezoneHandling(treatUnknownAs, display);
  // This delivers the events posted to this worker only, so no event loop has to run in the test.
  QCoreApplication::sendPostedEvents(&worker);
}

TEST(WorkerTimeZones, DisplayTimeFollowsTheTwoSettings)
{
  // The test process runs in UTC; a zone of its own makes local time differ.
  qputenv("TZ", "UTC-02");
  // The C library keeps the zone it read before, so the changed variable needs this call. The sign
  // follows POSIX: "UTC-02" lies two hours east, and 12:00 UTC is 14:00 local.
  tzset();
  const CDateTime utc(SDate(2024, 3, 14), STimeOfDay(12, 0, 0, 0, 0), CDateTime::Utc);
  CDateTime unknown = utc;
  // Only the zone is replaced and the clock reading stays at 12, which the first row below relies
  // on.
  unknown.SetTimeZone(CDateTime::Unknown);
  struct SCase
  {
    Zone treat;
    Zone display;
    CDateTime in;
    Zone zone;
    int hour;
  };
  // The first zone says how to read a time of unknown zone, the second what to convert it to. In
  // the fourth row 12:00 is read as local and shown in UTC, which gives 10. With display Unknown
  // nothing is converted, and a time that has its own zone ignores the first setting.
  const SCase cases[] = {
      {CDateTime::Unknown, CDateTime::Unknown, unknown, CDateTime::Unknown, 12},
      {CDateTime::Utc, CDateTime::Unknown, unknown, CDateTime::Utc, 12},
      {CDateTime::Utc, CDateTime::Local, unknown, CDateTime::Local, 14},
      {CDateTime::Local, CDateTime::Utc, unknown, CDateTime::Utc, 10},
      {CDateTime::Unknown, CDateTime::Local, utc, CDateTime::Local, 14},
      {CDateTime::Unknown, CDateTime::Utc, utc, CDateTime::Utc, 12},
  };
  DocumentModelWorker worker;
  for (const SCase& c : cases) {
    SetZones(worker, c.treat, c.display);
    const CDateTime shown = worker.ToDisplayTime(c.in);
    EXPECT_EQ(shown.GetTimeZone(), c.zone) << int(c.treat) << "/" << int(c.display);
    EXPECT_EQ(shown.GetHour(), c.hour) << int(c.treat) << "/" << int(c.display);
  }
  // Other tests in the process count on UTC, so both the variable and the library's copy of it are
  // put back.
  qputenv("TZ", "UTC");
  tzset();
}

TEST(WorkerTimeZones, EnteredTimesGoBackToTheRecordingsZone)
{
  qputenv("TZ", "UTC-02");
  tzset();
  CContainerFolder folder;
  const QString path = folder.Single(QStringLiteral("five"), test::Frames(5));
  DocumentModelWorker worker;
  SetZones(worker, CDateTime::Unknown, CDateTime::Local);
  worker.Open(path);
  // The worker learns the zone of the recording from a frame it has shown. Without this jump the
  // time converted back would be stamped Unknown.
  worker.JumpTo(0);
  QCoreApplication::sendPostedEvents(&worker);
  // The recording's times are UTC; the user sees and enters local times.
  const CDateTime local = worker.ToDisplayTime(test::TestFrameTime(3000));
  EXPECT_EQ(local.GetTimeZone(), CDateTime::Local);
  // The way back undoes the display conversion: 3000 ms into the recording is shown two hours
  // later on the clock and must return as the same UTC time.
  const CDateTime back = worker.ConvertDisplayTimeToRecordingTime(local);
  EXPECT_EQ(back.GetTimeZone(), CDateTime::Utc);
  EXPECT_EQ(back, test::TestFrameTime(3000));
  std::vector<uint32_t> frames;
  // Connected after the jump to frame 0, so the list holds only what the jump by time causes.
  QObject::connect(&worker, &DocumentModelWorker::frameNumberChanged, [&frames](uint32_t f) { frames.push_back(f); });
  // The jump takes a time as the user sees it. The frames are one second apart, so 3000 ms leads
  // to frame 3.
  worker.JumpToTime(local);
  QCoreApplication::sendPostedEvents(&worker);
  EXPECT_EQ(frames, (std::vector<uint32_t>{3}));
  qputenv("TZ", "UTC");
  tzset();
}

TEST(WorkerInformation, ListsNameTheirRowsPerStream)
{
  CContainerFolder folder;
  test::SRecordingSpec visible = test::Frames(3);
  visible.type = EElementType::UInt8;
  const QString pair = folder.Pair(QStringLiteral("pair"), test::Frames(3), visible);
  const QString single = folder.Single(QStringLiteral("single"), test::Frames(3));
  struct SCase
  {
    QString path;
    QStringList firstNames;
  };
  // With one stream the row names stand alone. With two, each name gets its stream as a prefix,
  // and the first rows belong to S0.
  const SCase cases[] = {{single, {"Time", "FrameNumber"}}, {pair, {"S0.Time", "S0.FrameNumber"}}};
  for (const SCase& c : cases) {
    CWorkerHarness h;
    ASSERT_TRUE(h.Open(c.path));
    h.worker->JumpTo(1);
    ASSERT_TRUE(h.Drain());
    // The two rows are indexed below, so a shorter list has to end the test here.
    ASSERT_GE(h.relay.frameInfo.size(), 2);
    EXPECT_EQ(h.relay.frameInfo[0].name, c.firstNames[0]);
    EXPECT_EQ(h.relay.frameInfo[1].name, c.firstNames[1]);
    ASSERT_FALSE(h.relay.sourceInfo.isEmpty());
    EXPECT_EQ(h.relay.sourceInfo[0], StringPair(QStringLiteral("Type"), QStringLiteral("File Playback")));
  }
}

TEST(WorkerInformation, ChangingTheZonesAnnouncesListsAndTimesAgain)
{
  CContainerFolder folder;
  const QString path = folder.Single(QStringLiteral("five"), test::Frames(5));
  CWorkerHarness h;
  ASSERT_TRUE(h.Open(path));
  h.worker->JumpTo(2);
  ASSERT_TRUE(h.Drain());
  // The signals of the open and of the jump are dropped, so the comparison sees only what the zone
  // request causes.
  h.relay.names.clear();
  h.worker->setTimezoneHandling(CDateTime::Unknown, CDateTime::Unknown);
  ASSERT_TRUE(h.Drain());
  // The whole list is compared, so an extra signal or a changed order fails as well as a missing
  // one.
  const QStringList expected{"updateSourceInfo", "updateFrameInfo", "frameTimeChanged",
                             "fileTimeInfoAndPlayBoundsTimeChangedByTimeZone", "syncTokenOut", "syncTokenOut"};
  EXPECT_EQ(h.relay.names, expected);
}

TEST(WorkerTimeZones, EnteredTimesOfARecordingOfUnknownZone)
{
  qputenv("TZ", "UTC-02");
  tzset();
  // No frame shown: the recording's zone is not known.
  const CDateTime entered(SDate(2024, 3, 14), STimeOfDay(12, 0, 0, 0, 0), CDateTime::Local, 120);
  CDateTime enteredUtc = entered;
  enteredUtc.SetTimeZone(CDateTime::Utc);
  struct SCase
  {
    Zone treat;
    Zone display;
    CDateTime in;
    int hour;
  };
  // The time is converted from the display zone to the zone that unknown times are read as. In the
  // first row 12:00 local becomes 10:00 UTC, in the second 12:00 UTC becomes 14:00 local. Where
  // that zone is Unknown or equal to the display zone, the hour stays 12.
  const SCase cases[] = {
      {CDateTime::Utc, CDateTime::Local, entered, 10},
      {CDateTime::Local, CDateTime::Utc, enteredUtc, 14},
      {CDateTime::Unknown, CDateTime::Local, entered, 12},
      {CDateTime::Utc, CDateTime::Utc, enteredUtc, 12},
  };
  DocumentModelWorker worker;
  for (const SCase& c : cases) {
    SetZones(worker, c.treat, c.display);
    const CDateTime back = worker.ConvertDisplayTimeToRecordingTime(c.in);
    EXPECT_EQ(back.GetHour(), c.hour) << int(c.treat) << "/" << int(c.display);
    EXPECT_EQ(back.GetTimeZone(), CDateTime::Unknown) << "stamped with the recording's own zone";
    // An offset left over from the entered local time would contradict the Unknown zone, so it has
    // to be gone.
    EXPECT_FALSE(back.GetUtcOffset().has_value());
  }
  qputenv("TZ", "UTC");
  tzset();
}

TEST(WorkerTimeZones, TheFrameInformationCarriesTheShownTimeAsAFileTime)
{
  qputenv("TZ", "UTC-02");
  tzset();
  CContainerFolder folder;
  const QString path = folder.Single(QStringLiteral("five"), test::Frames(5));
  for (const Zone display : {CDateTime::Unknown, CDateTime::Local}) {
    CWorkerHarness h;
    std::vector<uint64_t> stamps;
    QObject::connect(h.worker, &DocumentModelWorker::updateFrameInfo, &h.relay,
                     [&stamps](QList<FrameInfoItem>, uint64_t, uint64_t stamp, uint8_t) { stamps.push_back(stamp); });
    // The zones are set before the open, so the single jump below is the only reason for a frame
    // list.
    h.worker->setTimezoneHandling(CDateTime::Unknown, display);
    ASSERT_TRUE(h.Open(path));
    h.worker->JumpTo(2);
    ASSERT_TRUE(h.Drain());
    // Neither the zone request without a document nor the open may announce a frame list; only the
    // frame shown does.
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_EQ(stamps[0], uint64_t(h.worker->ToDisplayTime(test::TestFrameTime(2000)).ToFileTime())) << int(display);
  }
  qputenv("TZ", "UTC");
  tzset();
}

TEST(WorkerTimeZones, SpansComeFromTheTimesThemselves)
{
  const CDateTime noon(SDate(2024, 3, 14), STimeOfDay(12, 0, 0, 0, 0), CDateTime::Utc);
  const CDateTime later(SDate(2024, 3, 15), STimeOfDay(12, 0, 1, 500, 0), CDateTime::Utc);
  // Before the first file time: the difference of file times would be -1 - -1.
  const CDateTime old(SDate(1500, 1, 1), STimeOfDay(0, 0, 0, 0, 0), CDateTime::Utc);
  const CDateTime older(SDate(1499, 12, 31), STimeOfDay(23, 0, 0, 0, 0), CDateTime::Utc);
  // 14:00 at an offset of 120 minutes is 12:00 UTC, so its span to the later time must equal that
  // of noon.
  const CDateTime localNoon(SDate(2024, 3, 14), STimeOfDay(14, 0, 0, 0, 0), CDateTime::Local, 120);
  struct SCase
  {
    CDateTime first;
    CDateTime last;
    int64_t microseconds;
  };
  // One day and 1.5 seconds make 86401.5 s, or 86401500000 microseconds. A default-constructed
  // time on one side gives 0, and times in reverse order give a negative span.
  const SCase cases[] = {
      {noon, later, 86401500000},
      {older, old, 3600000000},
      {localNoon, later, 86401500000},
      {CDateTime(), later, 0},
      {later, noon, -86401500000},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(DocumentModelWorker::TimeBetween(c.first, c.last).GetTotalMicroseconds(), c.microseconds)
        << c.first << " " << c.last;
}

TEST(WorkerInformation, SourceRowsOfPositionFieldOfViewRangeAndAPlainTime)
{
  CContainerFolder folder;
  CWorkerHarness h;
  ASSERT_TRUE(h.Open(folder.Single(QStringLiteral("five"), test::Frames(5))));
  h.OnWorker([w = h.worker] {
    // The reduce objects are shared, so the lock is held for the whole change, up to the end of
    // the lambda.
    std::unique_lock lock(w->GetReduceObjectsLock());
    auto& set = w->GetReduceObjects();
    auto source = reduce::GetSourceInfo(set, false);
    source->gps.SetValid(true);
    // A southern latitude is given as a positive value with a lower-case letter and must still
    // come out negative.
    source->gps.SetLatitude(12.5, 's');
    // The whole degrees are 0 here, so the minus sign would be lost if it were taken from them
    // alone.
    source->gps.SetLongitude(-0.5, 'E');
    source->presets[0].enabled = true;
    source->presets[0].rangeValid = true;
    // The limits are in kelvin and shown in Celsius: 273.15 becomes 0 and 373.15 becomes 100.
    source->presets[0].rangeMin = 273.15;
    source->presets[0].rangeMax = 373.15;
    source->timeValid = true;
    source->startTime = CDateTime(SDate(2024, 3, 14), STimeOfDay(15, 4, 5, 0, 0), CDateTime::Unknown);
    auto fov = set.GetTyped<reduce::CFOVReduceObject>(0, -1, true);
    fov->valid = true;
    // Equal horizontal and vertical values are merged into one IFOV row, so the separate IHFOV row
    // must be missing.
    fov->ihfov = fov->ivfov = 0.00123;
  });
  // The zone request serves as a trigger: it makes the worker build and announce the source list
  // again from the changed objects.
  h.worker->setTimezoneHandling(CDateTime::Unknown, CDateTime::Unknown);
  ASSERT_TRUE(h.Drain());
  const QList<StringPair>& rows = h.relay.sourceInfo;
  // A missing row yields "(none)", which keeps it apart from a row with an empty value.
  const auto value = [&rows](const char* name) {
    for (const StringPair& row : rows)
      if (row.name == QLatin1String(name))
        return row.value;
    return QStringLiteral("(none)");
  };
  EXPECT_EQ(value("Latitude"), QStringLiteral("-12° 30' 0.00\""));
  EXPECT_EQ(value("Longitude"), QStringLiteral("-0° 30' 0.00\""));
  EXPECT_EQ(value("IFOV"), QStringLiteral("0.0012"));
  EXPECT_EQ(value("IHFOV"), QStringLiteral("(none)"));
  EXPECT_EQ(value("Range"), QStringLiteral("0 - 100 C"));
  EXPECT_EQ(value("Time"), QStringLiteral("3:04:05 pm")) << "a time of unknown zone has no zone text";
}

} // namespace
