// The file player: timer intervals, paths, the requests it posts and their
// coalescing, and the road over generated containers with the real worker
// (open, play, step, jump, bounds, the times of the frames).

#include "qorir/tests/player/DocumentModelFixture.h"
#include "qorir/tests/worker/WorkerFixture.h"

#include <QSignalSpy>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using namespace qor;
using qor::ir::DocumentModel;
using qor::ir::FilePlayerModel;
using qor::test::CContainerFolder;
using qor::test::CDocumentHarness;

int CountOf(const std::vector<int>& types, int type)
{
  return int(std::count(types.begin(), types.end(), type));
}

// The rate is clamped first, then 1000 / rate is rounded to whole milliseconds: 16 gives 62.5 and
// so 63, 60 gives 16.67 and so 17. Zero, negative and NaN rates end up with the 100000 ms of the
// rate 0.01, which keeps the division away from zero; 1000 and infinity end at 17 ms.
TEST(FilePlayerModelStatic, TimerIntervalFromTheClampedRate)
{
  const std::vector<std::pair<float, int>> cases = {
      {16.0f, 63},     {30.0f, 33},
      {25.0f, 40},     {60.0f, 17},
      {0.01f, 100000}, {0.0f, 100000},
      {-5.0f, 100000}, {std::numeric_limits<float>::quiet_NaN(), 100000},
      {1000.0f, 17},   {std::numeric_limits<float>::infinity(), 17},
  };
  for (const auto& [rate, interval] : cases)
    EXPECT_EQ(FilePlayerModel::TimerInterval(rate), interval) << rate;
}

TEST(FilePlayerModelStatic, PathsOfFileArguments)
{
  const std::vector<std::pair<QString, QString>> cases = {
      {"norx://rec/1", "norx://rec/1"},
      {"mat://x", "mat://x"},
      {"NORX://rec/1", ""},
      {"file:///data/a.obx", "/data/a.obx"},
      {"file:///data/a%20b.obx", "/data/a b.obx"},
      {"/data/a.obx", ""}, // a bare path is no URL of a local file
      {"", ""},
  };
  for (const auto& [text, path] : cases)
    EXPECT_EQ(FilePlayerModel::PathOf(text), path) << text.toStdString();
}

class FilePlayerRequests : public ::testing::Test
{
protected:
  // Whatever the harness posted while it was set up is read and dropped here, so the tests count
  // just their own requests.
  void SetUp() override { h.Posted(); }
  CDocumentHarness h;
  FilePlayerModel& player() { return *h.player(); }
};

// Requests of one kind that wait together are merged: five ticks leave one, three jumps leave one,
// and the two loop changes share one bounds request. A step is relative to the current frame, so
// merging two would lose a move; the count of three is the gate plus the two steps.
TEST_F(FilePlayerRequests, TicksJumpsAndBoundsAreCoalesced)
{
  // The gate holds the worker back until release, so the requests below are still waiting when the
  // next one comes. Without it the worker could take a tick in between, and the counts would
  // depend on timing.
  auto gate = h.Gate();
  for (int i = 0; i < 5; ++i)
    player().timeoutTimer();
  player().jumpTo(1);
  player().jumpTo(2);
  player().jumpToLast();
  player().setLoopPlayback(false);
  player().setLoopPlayback(true);
  player().step(1);
  player().step(-1);
  gate->release();
  const std::vector<int> posted = h.Posted();
  EXPECT_EQ(CountOf(posted, DocumentModelWorker::kTypeTick), 1);
  EXPECT_EQ(CountOf(posted, DocumentModelWorker::kTypeJump), 1);
  EXPECT_EQ(CountOf(posted, DocumentModelWorker::kTypeBounds), 1);
  // The gate's own request and both steps are never dropped.
  EXPECT_EQ(CountOf(posted, DocumentModelWorker::kTypeRequest), 3);
}

// A step of 2 or 0 still stops the timer but asks nothing of the worker. The stored speed stays 1
// all the while, which is why writing 1 again counts as no change and leaves the timer off.
TEST_F(FilePlayerRequests, StepsOtherThanOneStopTheTimerAndPostNothing)
{
  player().setPlaySpeed(1);
  EXPECT_TRUE(player().timer().isActive());
  // Drops what the speed change may have posted, so that the emptiness check below speaks for the
  // steps alone.
  h.Posted();
  player().step(2);
  player().step(0);
  EXPECT_FALSE(player().timer().isActive());
  EXPECT_TRUE(h.Posted().empty());
  // The stored speed is not restarted by writing it again.
  player().setPlaySpeed(1);
  EXPECT_FALSE(player().timer().isActive());
  EXPECT_TRUE(h.Posted().empty());
}

TEST_F(FilePlayerRequests, RateChangesKeepTheTimerRunning)
{
  QSignalSpy spy(&player(), &FilePlayerModel::targetDisplayRateChanged);
  EXPECT_EQ(player().timer().interval(), 63);
  player().setPlaySpeed(2);
  // 1000 / 25 = 40 ms; the interval changes while the timer stays active.
  player().setTargetDisplayRate(25.0f);
  EXPECT_EQ(player().timer().interval(), 40);
  EXPECT_TRUE(player().timer().isActive());
  player().setTargetDisplayRate(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(player().targetDisplayRate(), FilePlayerModel::kMinDisplayRate);
  EXPECT_EQ(player().timer().interval(), 100000);
  player().setTargetDisplayRate(0.0f); // clamps to the stored rate
  // Two signals for three writes: one for 25, one for the minimum that NaN is clamped to. The
  // final 0 is clamped to that same minimum, so nothing changes and nothing is announced.
  EXPECT_EQ(spy.count(), 2);
}

// With no frames there is no last index to clamp 5 to, so the bound keeps its 0 and neither a
// signal nor a request follows.
TEST_F(FilePlayerRequests, BoundEndWithoutFramesIsIgnored)
{
  QSignalSpy spy(&player(), &FilePlayerModel::boundEndChanged);
  player().setBoundEnd(5);
  EXPECT_EQ(player().boundEnd(), 0u);
  EXPECT_EQ(spy.count(), 0);
  EXPECT_TRUE(h.Posted().empty());
}

// The values checked here are in place as soon as the open call returns, so the test does not wait
// for the worker. The id is a name-based (SHA-1) UUID: equal paths give equal ids, and the second
// path of a dual open changes it. reopen repeats the last call in its own form, single or dual.
TEST_F(FilePlayerRequests, UuidDependsOnThePathAndReopenRepeatsTheOpen)
{
  player().open(QStringLiteral("file:///data/one.obx"));
  const QUuid first = h.document->uuid();
  EXPECT_EQ(first.version(), QUuid::Sha1);
  EXPECT_EQ(h.document->moduleName(), QStringLiteral("one.obx"));
  EXPECT_TRUE(player().opening());
  player().reopen();
  EXPECT_EQ(h.document->uuid(), first);
  EXPECT_FALSE(h.document->isDual());
  player().openDual(QStringLiteral("file:///data/one.obx"), QStringLiteral("file:///data/two.png"));
  const QUuid pair = h.document->uuid();
  EXPECT_NE(pair, first);
  player().reopen();
  EXPECT_EQ(h.document->uuid(), pair);
  EXPECT_TRUE(h.document->isDual());
}

// ---- The road over generated containers ----

class FilePlayerRoad : public ::testing::Test
{
protected:
  static QString Url(const QString& path) { return QUrl::fromLocalFile(path).toString(); }

  // Both flags must settle before the recording counts as open. qWaitFor runs the event loop,
  // which lets the worker's reports arrive, and gives false after ten seconds.
  bool OpenAndWait(const QString& path)
  {
    QSignalSpy opened(&player(), &FilePlayerModel::openedChanged);
    player().open(Url(path));
    return QTest::qWaitFor([&] { return player().opened() && !player().opening(); }, 10000);
  }

  // Members are destroyed in reverse order, so the harness goes before the folder that its
  // recordings come from.
  CContainerFolder folder;
  CDocumentHarness h;
  FilePlayerModel& player() { return *h.player(); }
};

// The five frames lie one second apart, from 0 to 4000 ms, so frame n has the time n * 1000 ms and
// times can be checked against frame numbers. The parts build on one another: each starts from the
// frame and bounds the one before it left.
TEST_F(FilePlayerRoad, OpensPlaysJumpsStepsAndBounds)
{
  const QString path = folder.Single(QStringLiteral("five"), test::Frames(5));
  ASSERT_FALSE(path.isEmpty());
  QSignalSpy multiple(&player(), &FilePlayerModel::hasMultipleFramesChanged);
  ASSERT_TRUE(OpenAndWait(path));
  EXPECT_EQ(player().numFrames(), 5u);
  EXPECT_TRUE(player().hasMultipleFrames());
  EXPECT_GE(multiple.count(), 1);
  // More than one frame starts playback on open; a recording of a single frame stays at speed 0.
  EXPECT_EQ(player().playSpeed(), 1);
  EXPECT_TRUE(player().timer().isActive());
  EXPECT_EQ(player().boundStart(), 0u);
  EXPECT_EQ(player().boundEnd(), 4u);
  EXPECT_EQ(h.document->moduleName(), QStringLiteral("five.obx"));
  EXPECT_EQ(h.document->name(), QStringLiteral("five.obx"));
  EXPECT_EQ(player().times()->fileFirstTime(), test::TestFrameTime(0));
  EXPECT_EQ(player().times()->fileLastTime(), test::TestFrameTime(4000));

  // Playback moves the frame on.
  EXPECT_TRUE(QTest::qWaitFor([&] { return player().frameNumber() > 0; }, 5000));

  // A jump stops playback here and there.
  player().jumpTo(2);
  // The timer has stopped by the time the call returns, while the frame number comes with the
  // worker's answer and has to be waited for.
  EXPECT_FALSE(player().timer().isActive());
  EXPECT_TRUE(QTest::qWaitFor([&] { return player().frameNumber() == 2 && player().playSpeed() == 0; }, 5000));
  EXPECT_EQ(player().times()->frameTime(), test::TestFrameTime(2000));
  // The texts of that frame under the pinned zone (UTC), day 74 of 2024.
  EXPECT_EQ(player().times()->frameRelTimeEditString(), QStringLiteral("00:00:02.000000"));
  EXPECT_EQ(player().times()->frameAbsTimeDisplayString(), QStringLiteral("074:12:00:02.000000"));
  EXPECT_EQ(player().times()->fileDurationString(), QStringLiteral("000:00:00:04.000000"));
  EXPECT_EQ(player().times()->boundEndRelTimeDisplayString(), QStringLiteral("00:00:04.000000"));
  // An edit that reads as no time posts nothing and announces the old text.
  QSignalSpy frameTime(player().times(), &ir::FilePlayerTimes::frameTimeChanged);
  player().times()->setFrameRelTimeEditString(QStringLiteral("99:99:xx"));
  EXPECT_EQ(frameTime.count(), 1);
  // A relative edit jumps by time.
  player().times()->setFrameRelTimeEditString(QStringLiteral("00:00:01.000000"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return player().frameNumber() == 1; }, 5000));
  player().step(1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return player().frameNumber() == 2; }, 5000));
  player().jumpToFirst();
  EXPECT_TRUE(QTest::qWaitFor([&] { return player().frameNumber() == 0; }, 5000));

  // Bounds clamp here and come back from the worker.
  player().setBoundEnd(100);
  // Clamped to the last index, 4, before the worker has answered.
  EXPECT_EQ(player().boundEnd(), 4u);
  player().setBoundStart(3);
  EXPECT_EQ(player().boundStart(), 3u);
  // The worker has to finish before the values it reports can be checked.
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(player().boundEnd(), 4u);
  // The player stood at frame 0, outside the new range of 3 to 4, so it is moved to the start
  // bound.
  EXPECT_EQ(player().frameNumber(), 3u);
  EXPECT_EQ(player().times()->boundStartTime(), test::TestFrameTime(3000));
  EXPECT_EQ(player().times()->boundEndTime(), test::TestFrameTime(4000));
  player().setBoundEnd(1);
  // An end of 1 would lie before the start of 3, so it is raised to 3 and the range holds a single
  // frame.
  EXPECT_EQ(player().boundEnd(), 3u);
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(player().boundStart(), 3u);
  EXPECT_EQ(player().boundEnd(), 3u);

  // A closed recording keeps its names; the timer is left to the views.
  player().close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !player().opened(); }, 5000));
  EXPECT_EQ(player().filename(), Url(path));
}

TEST_F(FilePlayerRoad, OneFrameDoesNotPlayAndAFailedOpenReportsIt)
{
  const QString path = folder.Single(QStringLiteral("one"), test::Frames(1));
  ASSERT_FALSE(path.isEmpty());
  ASSERT_TRUE(OpenAndWait(path));
  EXPECT_EQ(player().playSpeed(), 0);
  EXPECT_FALSE(player().timer().isActive());
  EXPECT_FALSE(player().hasMultipleFrames());

  // The spy is in place before the open, so the failure cannot slip by ahead of the wait.
  QSignalSpy failed(&player(), &FilePlayerModel::openFailed);
  player().open(Url(folder.Path(QStringLiteral("missing.obx"))));
  EXPECT_TRUE(failed.wait(10000));
  EXPECT_FALSE(player().opening());
}

TEST_F(FilePlayerRoad, TheShownPictureSharesThePoolBuffer)
{
  const QString path = folder.Single(QStringLiteral("pic"), test::Frames(2, 8, 4));
  ASSERT_FALSE(path.isEmpty());
  QImage received;
  // With the document as context object the lambda runs in the document's thread, so received is
  // written and read in one thread.
  QObject::connect(h.worker(), &DocumentModelWorker::renderedImage, h.document.get(),
                   [&received](QImage image) { received = image; });
  ASSERT_TRUE(OpenAndWait(path));
  player().jumpTo(1);
  ASSERT_TRUE(h.Drain());
  ASSERT_FALSE(h.document->image().isNull());
  ASSERT_FALSE(received.isNull());
  // The same pixels, not a copy.
  EXPECT_EQ(h.document->image().constBits(), received.constBits());
  // QImage shares its data between copies until one is written to. constBits is used above because
  // bits would detach the image and make the pointers differ; an equal cache key means that
  // neither side was modified.
  EXPECT_EQ(h.document->image().cacheKey(), received.cacheKey());
}

} // namespace
