// Time zones of what the worker shows and of what the user enters, and the
// two information lists.

#include "qorir/tests/worker/WorkerFixture.h"

#include <QSettings>

namespace {

using namespace qor;
using qor::test::CContainerFolder;
using qor::test::CWorkerHarness;
using Zone = CDateTime::ETimeZoneType;

TEST(WorkerTimeZones, SettingsStoreGivesTheStartingZones)
{
  struct SCase
  {
    QVariant display; // invalid: no key
    Zone expected;
  };
  const SCase cases[] = {{QVariant(), CDateTime::Unknown}, {QVariant(1), CDateTime::Local},
                         {QVariant(QStringLiteral("east")), CDateTime::Utc}};
  for (const SCase& c : cases) {
    {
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
  QSettings().remove(QStringLiteral("displayTimezone"));
}

// A worker in this thread whose zone requests run when its events are sent.
void SetZones(DocumentModelWorker& worker, Zone treatUnknownAs, Zone display)
{
  worker.setTimezoneHandling(treatUnknownAs, display);
  QCoreApplication::sendPostedEvents(&worker);
}

TEST(WorkerTimeZones, DisplayTimeFollowsTheTwoSettings)
{
  // The test process runs in UTC; a zone of its own makes local time differ.
  qputenv("TZ", "UTC-02");
  tzset();
  const CDateTime utc(SDate(2024, 3, 14), STimeOfDay(12, 0, 0, 0, 0), CDateTime::Utc);
  CDateTime unknown = utc;
  unknown.SetTimeZone(CDateTime::Unknown);
  struct SCase
  {
    Zone treat;
    Zone display;
    CDateTime in;
    Zone zone;
    int hour;
  };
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
  worker.JumpTo(0);
  QCoreApplication::sendPostedEvents(&worker);
  // The recording's times are UTC; the user sees and enters local times.
  const CDateTime local = worker.ToDisplayTime(test::TestFrameTime(3000));
  EXPECT_EQ(local.GetTimeZone(), CDateTime::Local);
  const CDateTime back = worker.ConvertDisplayTimeToRecordingTime(local);
  EXPECT_EQ(back.GetTimeZone(), CDateTime::Utc);
  EXPECT_EQ(back, test::TestFrameTime(3000));
  std::vector<uint32_t> frames;
  QObject::connect(&worker, &DocumentModelWorker::frameNumberChanged, [&frames](uint32_t f) { frames.push_back(f); });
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
  const SCase cases[] = {{single, {"Time", "FrameNumber"}}, {pair, {"S0.Time", "S0.FrameNumber"}}};
  for (const SCase& c : cases) {
    CWorkerHarness h;
    ASSERT_TRUE(h.Open(c.path));
    h.worker->JumpTo(1);
    ASSERT_TRUE(h.Drain());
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
  h.relay.names.clear();
  h.worker->setTimezoneHandling(CDateTime::Unknown, CDateTime::Unknown);
  ASSERT_TRUE(h.Drain());
  const QStringList expected{"updateSourceInfo", "updateFrameInfo", "frameTimeChanged",
                             "fileTimeInfoAndPlayBoundsTimeChangedByTimeZone", "syncTokenOut"};
  EXPECT_EQ(h.relay.names, expected);
}

} // namespace
