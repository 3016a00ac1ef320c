// The time alignment wizard model: its own state, setters and offset
// bookkeeping, and the wizard over a real document worker and a generated
// dual container whose recordings carry transport-layer counters and
// stamps and computer stamps: start, the pairing of every infrared frame,
// coalescing behind a held worker, playback that skips frames rather than
// lag, and apply, restore and clear through reopening.

#include "qorir/alignment/TimeAlignmentModel.h"

#include "qorir/alignment/TimeAlignmentRequests.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/tests/player/DocumentModelFixture.h"
#include "qorir/tests/worker/WorkerFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <unistd.h>

using qor::file::FrameInfo;
using qor::ir::DocumentModel;
using qor::ir::TimeAlignmentModel;

namespace {

using M = TimeAlignmentModel;

FrameInfo Stamps(std::optional<uint64_t> counter, std::optional<int64_t> tl, std::optional<int64_t> pc)
{
  FrameInfo info;
  info.tlFrameCounter = counter;
  info.tlTimestamp = tl;
  info.pcTimestamp = pc;
  return info;
}

// ---- The model alone ----

TEST(TimeAlignmentModel, DefaultsOfANewModel)
{
  TimeAlignmentModel model;
  EXPECT_EQ(TimeAlignmentModel::PlayInterval(), 63);
  EXPECT_FALSE(model.started());
  EXPECT_FALSE(model.busy());
  EXPECT_FALSE(model.isLive());
  EXPECT_EQ(model.alignMode(), M::ALIGN_FRAME_COUNTER);
  EXPECT_EQ(model.timeSource(), M::TIME_PC);
  EXPECT_EQ(model.fusionMode(), M::FUSION_BLENDING);
  EXPECT_EQ(model.fusionAlpha(), 2.0);
  EXPECT_EQ(model.fusionBlend(), 0.5);
  EXPECT_EQ(model.step(), M::STEP_ALIGN_METHOD);
  EXPECT_TRUE(model.canNext());
  EXPECT_FALSE(model.canPrev());
  EXPECT_FALSE(model.canFinish());
  EXPECT_NE(model.irFrameInfo(), nullptr);
  EXPECT_NE(model.visFrameInfo(), nullptr);
  EXPECT_EQ(model.irFrameInfo()->parent(), &model);

  // The commands of live cameras and the time protocol do nothing.
  QSignalSpy ptp(&model, &M::ptpEnabledChanged);
  model.setPtpEnabled(true);
  model.setIrPtpEnabled(true);
  EXPECT_FALSE(model.ptpEnabled());
  EXPECT_FALSE(model.irPtpEnabled());
  EXPECT_EQ(ptp.count(), 0);
  model.calculate();
  model.record();
}

TEST(TimeAlignmentModel, OffsetBookkeepingKeepsTheSpreadOfTheRun)
{
  TimeAlignmentModel model;
  QSignalSpy tl(&model, &M::tlTimeOffsetChanged);
  QSignalSpy tlValid(&model, &M::tlTimeOffsetValidChanged);
  QSignalSpy frame(&model, &M::tlFrameOffsetChanged);
  QSignalSpy pc(&model, &M::pcTimeOffsetChanged);
  QSignalSpy finish(&model, &M::canFinishChanged);
  // Infrared counter 1000 at TL 1000 ticks; visible counters and stamps
  // 5, 8 and 5 microseconds later.
  model.irFrameInfo()->setFrameInfo(Stamps(1000, 1000, std::nullopt), 0);
  struct SStep
  {
    uint64_t visCounter;
    int64_t visTl;
    double offset;
    double jitter;
    qint64 frames;
    int tlSignals;
  };
  for (const SStep& s : {SStep{998, 1050, 5.0, 0.0, -2, 1}, SStep{998, 1050, 5.0, 0.0, -2, 1},
                         SStep{1001, 1080, 8.0, 3.0, 1, 2}, SStep{998, 1050, 5.0, 3.0, -2, 3}}) {
    model.visFrameInfo()->setFrameInfo(Stamps(s.visCounter, s.visTl, std::nullopt), 0);
    model.setOffsetToCurrent();
    EXPECT_EQ(model.tlTimeOffset(), s.offset);
    EXPECT_EQ(model.tlTimeOffsetJitter(), s.jitter);
    EXPECT_EQ(model.tlFrameOffset(), s.frames);
    EXPECT_EQ(tl.count(), s.tlSignals) << "a second measure of the same frames signals nothing";
  }
  EXPECT_EQ(model.tlFrameOffsetJitter(), 3);
  EXPECT_TRUE(model.tlTimeOffsetValid());
  EXPECT_TRUE(model.tlFrameOffsetValid());
  EXPECT_EQ(tlValid.count(), 1);
  EXPECT_EQ(frame.count(), 3);
  // No computer stamps on either side: that offset stays as it was.
  EXPECT_FALSE(model.pcTimeOffsetValid());
  EXPECT_EQ(pc.count(), 0);
  EXPECT_GE(finish.count(), 4);

  // Counters at the ends of their range saturate rather than wrap.
  model.irFrameInfo()->setFrameInfo(Stamps(std::numeric_limits<uint64_t>::max(), std::numeric_limits<int64_t>::min(), 0), 1);
  model.visFrameInfo()->setFrameInfo(Stamps(0, std::numeric_limits<int64_t>::max(), 0), 1);
  model.setOffsetToCurrent();
  EXPECT_EQ(model.tlFrameOffset(), std::numeric_limits<qint64>::min());
  EXPECT_GT(model.tlTimeOffset(), 9.2e17);
  EXPECT_EQ(model.pcTimeOffset(), 0.0);
  EXPECT_TRUE(model.pcTimeOffsetValid());
}

// A run whose first measure is zero, the value a reset leaves: the bounds
// start there, so the spread of the run is the distance to the next one.
TEST(TimeAlignmentModel, AFirstMeasureOfZeroStartsTheSpread)
{
  TimeAlignmentModel model;
  QSignalSpy tl(&model, &M::tlTimeOffsetChanged);
  QSignalSpy frame(&model, &M::tlFrameOffsetChanged);
  model.irFrameInfo()->setFrameInfo(Stamps(1000, 1000, std::nullopt), 0);
  model.visFrameInfo()->setFrameInfo(Stamps(1000, 1000, std::nullopt), 0);
  model.setOffsetToCurrent();
  EXPECT_EQ(model.tlTimeOffset(), 0.0);
  EXPECT_EQ(model.tlTimeOffsetJitter(), 0.0);
  EXPECT_EQ(model.tlFrameOffset(), 0);
  EXPECT_EQ(model.tlFrameOffsetJitter(), 0);
  EXPECT_TRUE(model.tlTimeOffsetValid());
  model.visFrameInfo()->setFrameInfo(Stamps(1002, 1030, std::nullopt), 0);
  model.setOffsetToCurrent();
  EXPECT_EQ(model.tlTimeOffset(), 3.0);
  EXPECT_EQ(model.tlTimeOffsetJitter(), 3.0);
  EXPECT_EQ(model.tlFrameOffsetJitter(), 2);
  // The same measure again signals nothing.
  const auto signalsBefore = tl.count();
  model.visFrameInfo()->setFrameInfo(Stamps(1002, 1030, std::nullopt), 0);
  model.setOffsetToCurrent();
  EXPECT_EQ(tl.count(), signalsBefore);
  EXPECT_GE(frame.count(), 2);
}

TEST(TimeAlignmentModel, FrameKeysFallBackToCameraCountersAndIndices)
{
  TimeAlignmentModel model;
  FrameInfo camera;
  camera.cameraFrameCounter = 40;
  model.irFrameInfo()->setFrameInfo(camera, 7);
  model.visFrameInfo()->setFrameInfo(FrameInfo{}, 12);
  model.setOffsetToCurrent();
  EXPECT_EQ(model.tlFrameOffset(), 12 - 40);
  model.irFrameInfo()->setFrameInfo(FrameInfo{}, 7);
  model.setOffsetToCurrent();
  EXPECT_EQ(model.tlFrameOffset(), 5);
}

TEST(TimeAlignmentModel, CanFinishFollowsTheChosenMethod)
{
  TimeAlignmentModel model;
  model.irFrameInfo()->setFrameInfo(Stamps(std::nullopt, std::nullopt, 100), 0);
  model.visFrameInfo()->setFrameInfo(Stamps(std::nullopt, std::nullopt, 150), 0);
  model.setOffsetToCurrent();
  EXPECT_EQ(model.pcTimeOffset(), 5.0);
  struct SCase
  {
    M::EALIGN_MODE mode;
    M::ETIME_SOURCE source;
    bool canFinish;
  };
  for (const SCase& c : {SCase{M::ALIGN_FRAME_COUNTER, M::TIME_TL, true}, SCase{M::ALIGN_TIME, M::TIME_TL, false},
                         SCase{M::ALIGN_TIME, M::TIME_PC, true}, SCase{M::ALIGN_TIME, M::TIME_CAMERA, true}}) {
    model.setAlignMode(c.mode);
    model.setTimeSource(c.source);
    EXPECT_EQ(model.canFinish(), c.canFinish) << c.mode << c.source;
  }
}

TEST(TimeAlignmentModel, StepsAndSettersSignalOnChangeOnly)
{
  TimeAlignmentModel model;
  QSignalSpy step(&model, &M::stepChanged);
  QSignalSpy alpha(&model, &M::fusionAlphaChanged);
  model.prev();
  EXPECT_EQ(step.count(), 0);
  model.next();
  EXPECT_EQ(model.step(), M::STEP_ALIGN_MANUAL);
  EXPECT_FALSE(model.canNext());
  model.next();
  EXPECT_EQ(step.count(), 1);
  model.prev();
  EXPECT_EQ(step.count(), 2);
  model.setFusionAlpha(2.0);
  model.setFusionAlpha(qQNaN());
  model.setFusionAlpha(qQNaN());
  EXPECT_EQ(alpha.count(), 2) << "a NaN on either side counts as a change";
  // Without a run nothing is posted and nothing changes.
  model.finish();
  model.cancel();
  model.irJumpTo(0);
  model.alignedStep(1);
  EXPECT_EQ(model.irFrameNumber(), 0u);
}

// ---- The wizard over a document ----

using namespace qor;

#if defined(__SANITIZE_THREAD__)
constexpr int kWait = 200000;
#else
constexpr int kWait = 20000;
#endif

constexpr uint32_t kIrFrames = 10;
constexpr uint32_t kVisFrames = 14;
constexpr int64_t kTlBase = 864000000000; // a day into the transport layer's clock
constexpr int64_t kPcBase = 133550000000000000;

// Visible counters with a gap every fourth frame (100, 101, 102, 104, ...);
// the visible clock runs 2.5 ms behind the infrared one on the transport
// layer and 1 ms ahead on the computer.
uint64_t VisCounter(uint32_t j)
{
  return 100 + j + j / 3;
}
int64_t VisTl(uint32_t j)
{
  return kTlBase + int64_t(VisCounter(j)) * 200000 - 25000;
}
int64_t VisPc(uint32_t j)
{
  return kPcBase + int64_t(j) * 200000 + 10000;
}
uint64_t IrCounter(uint32_t k)
{
  return 100 + k;
}
int64_t IrTl(uint32_t k)
{
  return kTlBase + int64_t(IrCounter(k)) * 200000;
}
int64_t IrPc(uint32_t k)
{
  return kPcBase + int64_t(k) * 200000;
}

// The nearest visible frame to a target key by looking at every frame (a
// tie to the later one): what the bisection must agree with.
uint32_t Nearest(int64_t target, int64_t (*key)(uint32_t))
{
  uint32_t best = 0;
  for (uint32_t j = 1; j < kVisFrames; ++j)
    if (std::llabs(key(j) - target) <= std::llabs(key(best) - target))
      best = j;
  return best;
}

QString CountedPair(test::CContainerFolder& folder, bool withStamps)
{
  test::SRecordingSpec ir = test::Frames(kIrFrames, 16, 12);
  test::SRecordingSpec vis = test::Frames(kVisFrames, 24, 18);
  vis.type = EElementType::UInt8;
  if (withStamps) {
    ir.frameInfo = [](uint32_t k, FrameInfo& info) {
      info.tlFrameCounter = IrCounter(k);
      info.tlTimestamp = IrTl(k);
      info.pcTimestamp = IrPc(k);
    };
    vis.frameInfo = [](uint32_t j, FrameInfo& info) {
      info.tlFrameCounter = VisCounter(j);
      info.tlTimestamp = VisTl(j);
      info.pcTimestamp = VisPc(j);
    };
  }
  return folder.Pair(QStringLiteral("timed"), ir, vis);
}

// The time alignment's requests among those a worker ran.
std::vector<int> TimeAlignRequests(const std::vector<int>& ran)
{
  std::vector<int> out;
  std::copy_if(ran.begin(), ran.end(), std::back_inserter(out), [](int type) {
    return type >= DocumentModelWorker::kTypeTimeAlignInfrared && type <= DocumentModelWorker::kTypeTimeAlignFused;
  });
  return out;
}

// A document with the container open, its player stopped on frame 0.
std::unique_ptr<test::CDocumentHarness> OpenDocument(const QString& path)
{
  auto harness = std::make_unique<test::CDocumentHarness>();
  harness->document->setWorkerEndDeadline(kWait);
  harness->player()->open(QUrl::fromLocalFile(path).toString());
  EXPECT_TRUE(QTest::qWaitFor([&] { return harness->player()->opened(); }, kWait));
  harness->player()->setPlaySpeed(0);
  EXPECT_TRUE(harness->Drain(kWait));
  return harness;
}

// Every request posted so far has run, and its continuation with it.
bool Settle(test::CDocumentHarness& harness)
{
  if (!harness.Drain(kWait))
    return false;
  QCoreApplication::processEvents();
  return harness.Drain(kWait);
}

class TimeAlignmentWizard : public ::testing::Test
{
protected:
  void SetUp() override { Make(true); }

  void Make(bool withStamps)
  {
    path = CountedPair(folder, withStamps);
    ASSERT_FALSE(path.isEmpty());
    Open();
  }

  void Open()
  {
    harness = OpenDocument(path);
    ASSERT_TRUE(harness->player()->opened());
    ASSERT_TRUE(document().canTimeAlign());
  }

  TimeAlignmentModel& model() { return *harness->document->timeAlignment(); }
  DocumentModel& document() { return *harness->document; }

  void Start()
  {
    model().start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model().started(); }, kWait));
    ASSERT_TRUE(Settle());
  }

  bool Settle() { return ::Settle(*harness); }

  // On the offset page, visible frame j measured against the infrared
  // frame shown (frame 0 after Next).
  void MeasureOnVisible(uint32_t j)
  {
    model().next();
    model().visJumpTo(j);
    ASSERT_TRUE(Settle());
    model().setOffsetToCurrent();
  }

  test::CContainerFolder folder;
  QString path;
  std::unique_ptr<test::CDocumentHarness> harness;
};

TEST_F(TimeAlignmentWizard, StartTakesTheRecordingsAndShowsFrameZeroAligned)
{
  // Without a run, finish and cancel store and restore nothing.
  QSignalSpy announced(&document(), &DocumentModel::hasTimeAlignChanged);
  model().finish();
  model().cancel();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(announced.count(), 0);
  EXPECT_FALSE(document().hasTimeAlign());

  QSignalSpy busy(&model(), &M::busyChanged);
  {
    // Held, so that the completion cannot run inside the call that posts.
    auto gate = harness->Gate();
    model().start();
    EXPECT_TRUE(model().busy());
    EXPECT_FALSE(model().started()) << "only the completion starts";
    gate->release();
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return model().started(); }, kWait));
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(model().busy());
  EXPECT_EQ(busy.count(), 2);
  EXPECT_EQ(model().irNumFrames(), kIrFrames);
  EXPECT_EQ(model().visNumFrames(), kVisFrames);
  EXPECT_TRUE(model().tlTimeAvailable());
  EXPECT_FALSE(model().canFinish()) << "nothing stored, nothing measured";
  EXPECT_EQ(model().irImage().size(), QSize(16, 12));
  EXPECT_EQ(model().visImage().size(), QSize(24, 18));
  EXPECT_EQ(model().irImage().format(), QImage::Format_RGB888);
  EXPECT_EQ(model().irFrameInfo()->tlFrameCounter(), IrCounter(0));
  EXPECT_EQ(model().visFrameInfo()->tlFrameCounter(), VisCounter(0));
  EXPECT_EQ(model().visFrameNumber(), 0u);
  // The document's own player did not move.
  EXPECT_EQ(harness->player()->frameNumber(), 0u);
}

TEST_F(TimeAlignmentWizard, EveryInfraredFramePairsWithTheNearestVisibleFrame)
{
  Start();
  // Visible frame 5 (counter 106) measured against infrared frame 0.
  MeasureOnVisible(5);
  ASSERT_EQ(model().tlFrameOffset(), 6);
  ASSERT_EQ(model().tlTimeOffset(), double(VisTl(5) - IrTl(0)) / 10.0);
  ASSERT_EQ(model().pcTimeOffset(), double(VisPc(5) - IrPc(0)) / 10.0);

  struct SMethod
  {
    M::EALIGN_MODE mode;
    M::ETIME_SOURCE source;
  };
  for (const SMethod& method : {SMethod{M::ALIGN_FRAME_COUNTER, M::TIME_PC}, SMethod{M::ALIGN_TIME, M::TIME_TL},
                                SMethod{M::ALIGN_TIME, M::TIME_PC}}) {
    model().setAlignMode(method.mode);
    model().setTimeSource(method.source);
    for (uint32_t k = 0; k < kIrFrames; ++k) {
      model().alignedJumpTo(k);
      ASSERT_TRUE(Settle());
      uint32_t expected = 0;
      if (method.mode == M::ALIGN_FRAME_COUNTER)
        expected = Nearest(int64_t(IrCounter(k)) + 6, [](uint32_t j) { return int64_t(VisCounter(j)); });
      else if (method.source == M::TIME_TL)
        expected = Nearest(IrTl(k) + (VisTl(5) - IrTl(0)), &VisTl);
      else
        expected = Nearest(IrPc(k) + (VisPc(5) - IrPc(0)), &VisPc);
      EXPECT_EQ(model().visFrameNumber(), expected) << "mode " << method.mode << " source " << method.source << " ir " << k;
      EXPECT_EQ(model().visFrameInfo()->frameNumber(), expected);
      EXPECT_EQ(model().irFrameInfo()->frameNumber(), k);
    }
  }
  // Infrared counter 101 + 6 = 107 lies between visible 106 and 108: the
  // later frame.
  model().setAlignMode(M::ALIGN_FRAME_COUNTER);
  model().alignedJumpTo(1);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(model().visFrameInfo()->tlFrameCounter(), 108u);
}

TEST_F(TimeAlignmentWizard, StepsAndJumpsOutsideTheRecordingsPostNothing)
{
  Start();
  (void)harness->Posted();
  model().irStep(-1);
  model().alignedStep(-1);
  model().visStep(-1);
  model().irJumpTo(kIrFrames);
  model().visJumpTo(kVisFrames);
  model().alignedJumpTo(kIrFrames);
  model().irJumpTo(kIrFrames - 1);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(TimeAlignRequests(harness->Posted()), std::vector<int>{DocumentModelWorker::kTypeTimeAlignInfrared});
  model().irStep(1);
  model().alignedStep(5);
  EXPECT_TRUE(TimeAlignRequests(harness->Posted()).empty());
  model().visJumpTo(2);
  model().visStep(1);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(model().visFrameNumber(), 3u);
  EXPECT_EQ(model().visFrameInfo()->frameNumber(), 3u);
  EXPECT_EQ(model().irFrameNumber(), kIrFrames - 1) << "a visible move leaves the infrared side";
}

// A stream stepped on its own while an aligned read is on its way keeps
// its new frame: the read's late answer does not take it back, and the
// other stream still takes the read's frame.
TEST_F(TimeAlignmentWizard, AStreamSteppedDuringAnAlignedReadKeepsItsFrame)
{
  Start();
  model().next();
  ASSERT_TRUE(Settle());
  for (const bool visibleStepped : {false, true}) {
    model().alignedJumpTo(1);
    // The aligned read has run; its answer waits for this thread.
    QSemaphore ran;
    harness->worker()->run([&ran] { ran.release(); });
    ASSERT_TRUE(ran.tryAcquire(1, kWait));
    if (visibleStepped)
      model().visJumpTo(5);
    else
      model().irJumpTo(4);
    ASSERT_TRUE(Settle());
    const uint32_t vis = visibleStepped ? 5 : 1;
    const uint32_t ir = visibleStepped ? 1 : 4;
    EXPECT_EQ(model().visFrameNumber(), vis) << "visible stepped " << visibleStepped;
    EXPECT_EQ(model().visFrameInfo()->frameNumber(), vis);
    EXPECT_EQ(model().visFrameInfo()->tlFrameCounter(), VisCounter(vis));
    EXPECT_EQ(model().irFrameNumber(), ir);
    EXPECT_EQ(model().irFrameInfo()->frameNumber(), ir);
    EXPECT_EQ(model().irFrameInfo()->tlFrameCounter(), IrCounter(ir));
    // Set Offset measures the frames shown.
    model().setOffsetToCurrent();
    EXPECT_EQ(model().tlFrameOffset(), int64_t(VisCounter(vis)) - int64_t(IrCounter(ir)));
    model().alignedJumpTo(0);
    ASSERT_TRUE(Settle());
  }
}

TEST_F(TimeAlignmentWizard, HeldWorkerRunsOnlyTheNewestOfEachKind)
{
  Start();
  model().setWantFused(true);
  ASSERT_TRUE(Settle());
  ASSERT_FALSE(model().fusedImage().isNull());
  (void)harness->Posted();
  QSignalSpy irImages(&model(), &M::irImageChanged);
  QSignalSpy fused(&model(), &M::fusedImageChanged);
  {
    auto gate = harness->Gate();
    model().irJumpTo(1);
    model().irJumpTo(2);
    EXPECT_EQ(model().irFrameNumber(), 2u) << "the number shows at once";
    model().setFusionBlend(0.25); // a fused picture request
    model().setFusionAlpha(3.0);  // blending: no request
    model().visJumpTo(4);
    model().visJumpTo(6);
    gate->release();
  }
  ASSERT_TRUE(Settle());
  // The held gate, then one infrared, one fused and one visible request.
  EXPECT_EQ(TimeAlignRequests(harness->Posted()),
            (std::vector<int>{DocumentModelWorker::kTypeTimeAlignInfrared, DocumentModelWorker::kTypeTimeAlignFused,
                              DocumentModelWorker::kTypeTimeAlignVisible}));
  EXPECT_EQ(irImages.count(), 1);
  EXPECT_EQ(model().irFrameInfo()->frameNumber(), 2u);
  EXPECT_EQ(model().visFrameInfo()->frameNumber(), 6u);
  EXPECT_GE(fused.count(), 1);

  // An aligned step drops the pending side and fused requests before it.
  {
    auto gate = harness->Gate();
    model().irJumpTo(3);
    model().visJumpTo(1);
    model().alignedJumpTo(5);
    gate->release();
  }
  ASSERT_TRUE(Settle());
  EXPECT_EQ(TimeAlignRequests(harness->Posted()), std::vector<int>{DocumentModelWorker::kTypeTimeAlignStep});
  EXPECT_EQ(model().irFrameInfo()->frameNumber(), 5u);
}

TEST_F(TimeAlignmentWizard, PlaybackSkipsFramesBehindASlowWorkerAndStopsAtTheEnd)
{
  Start();
  model().next();
  ASSERT_TRUE(Settle());
  QSignalSpy advanced(&model(), &M::irFrameNumberChanged);
  QSignalSpy shown(&model(), &M::irImageChanged);
  QSignalSpy playing(&model(), &M::playingChanged);
  {
    auto gate = harness->Gate();
    model().play();
    EXPECT_TRUE(model().playing());
    // Ticks go on while the worker is held; each replaces the one before.
    ASSERT_TRUE(QTest::qWaitFor([&] { return advanced.count() >= 4; }, kWait));
    gate->release();
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return !model().playing(); }, kWait));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(model().irFrameNumber(), kIrFrames - 1);
  EXPECT_EQ(model().irFrameInfo()->frameNumber(), kIrFrames - 1) << "the last frame is shown";
  EXPECT_EQ(advanced.count(), qsizetype(kIrFrames - 1));
  const qsizetype dropped = advanced.count() - shown.count();
  EXPECT_GE(dropped, 3) << "ticks behind the held worker were dropped, not queued";
  EXPECT_EQ(playing.count(), 2);

  // From the last but one frame: the last, then a stop at the next timeout.
  model().alignedJumpTo(kIrFrames - 2);
  ASSERT_TRUE(Settle());
  model().play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !model().playing(); }, kWait));
  EXPECT_EQ(model().irFrameNumber(), kIrFrames - 1);
}

TEST_F(TimeAlignmentWizard, FinishStoresAndReopeningFindsIt)
{
  Start();
  model().next();
  model().visJumpTo(3);
  ASSERT_TRUE(Settle());
  // Nothing measured: finish refuses and the run stays open.
  model().finish();
  EXPECT_TRUE(model().started());
  model().setOffsetToCurrent();
  model().setAlignMode(M::ALIGN_TIME);
  model().setTimeSource(M::TIME_TL);
  const double tlOffset = model().tlTimeOffset();
  const qint64 frameOffset = model().tlFrameOffset();
  QSignalSpy saveFailed(&model(), &M::saveFailed);
  model().finish();
  EXPECT_FALSE(model().started());
  ASSERT_TRUE(QTest::qWaitFor([&] { return document().hasTimeAlign(); }, kWait));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(saveFailed.count(), 0);

  harness->player()->close();
  ASSERT_TRUE(harness->Drain(kWait));
  harness.reset();
  Open();
  EXPECT_TRUE(document().hasTimeAlign());
  Start();
  EXPECT_TRUE(model().tlTimeOffsetValid());
  EXPECT_TRUE(model().tlFrameOffsetValid());
  EXPECT_EQ(model().tlTimeOffset(), tlOffset);
  EXPECT_EQ(model().tlFrameOffset(), frameOffset);
  EXPECT_EQ(model().alignMode(), M::ALIGN_TIME);
  EXPECT_EQ(model().timeSource(), M::TIME_TL);
  EXPECT_TRUE(model().canFinish());
  EXPECT_EQ(model().tlTimeOffsetJitter(), 0.0);

  // Applied then cancelled: the document's record is as the run found it.
  model().visJumpTo(9);
  ASSERT_TRUE(Settle());
  model().setOffsetToCurrent();
  ASSERT_NE(model().tlFrameOffset(), frameOffset);
  model().apply();
  model().cancel();
  ASSERT_TRUE(Settle());
  Start();
  EXPECT_EQ(model().tlFrameOffset(), frameOffset);

  // Cleared: gone from the document and from the file.
  model().cancel();
  model().clear();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !document().hasTimeAlign(); }, kWait));
  ASSERT_TRUE(Settle());
  harness->player()->close();
  ASSERT_TRUE(harness->Drain(kWait));
  harness.reset();
  Open();
  EXPECT_FALSE(document().hasTimeAlign());
  Start();
  EXPECT_FALSE(model().tlFrameOffsetValid());
  EXPECT_FALSE(model().canFinish());
}

TEST_F(TimeAlignmentWizard, AHeldPictureTakesEveryChangeOfTheOffset)
{
  // The document's own player is held on infrared frame 0, shown frame for
  // frame with visible frame 0 while no alignment is stored.
  const auto shownVisible = [&] {
    DocumentModelWorker* w = harness->worker();
    auto future = w->run([w] { return uint64_t(w->GetPipeline().GetFrameBuffers().visibleFrameIndex); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, kWait));
    return future.resultCount() > 0 ? future.result() : ~uint64_t(0);
  };
  ASSERT_EQ(shownVisible(), 0u);
  // Measured on visible frame 5 (counter 106) against infrared frame 0
  // (counter 100): frame 0 now pairs with visible frame 5.
  const auto measure = [&] {
    Start();
    MeasureOnVisible(5);
    ASSERT_EQ(model().tlFrameOffset(), 6);
  };
  struct SChange
  {
    const char* what;
    std::function<void()> change;
    uint64_t visible;
  };
  const SChange changes[] = {
      {"apply", [&] { measure(); model().apply(); }, 5},
      {"cancel after apply", [&] { model().cancel(); }, 0},
      {"finish", [&] { measure(); model().finish(); }, 5},
      {"clear", [&] { model().clear(); }, 0},
  };
  for (const SChange& change : changes) {
    QSignalSpy pictures(&document(), &DocumentModel::imageChanged);
    change.change();
    ASSERT_TRUE(Settle()) << change.what;
    EXPECT_EQ(shownVisible(), change.visible) << change.what;
    EXPECT_GE(pictures.count(), 1) << change.what << ": the held picture was not drawn again";
    EXPECT_EQ(harness->player()->frameNumber(), 0u) << change.what;
    EXPECT_EQ(harness->player()->playSpeed(), 0) << change.what;
  }
}

TEST_F(TimeAlignmentWizard, AStoreThatFailsIsReportedAndNotAnnounced)
{
  Start();
  model().setOffsetToCurrent();
  ASSERT_TRUE(model().canFinish());
  {
    QFile container(path);
    ASSERT_TRUE(container.open(QIODevice::Append));
    ASSERT_EQ(container.write("<<not settings"), 14);
  }
  QSignalSpy saveFailed(&model(), &M::saveFailed);
  model().finish();
  ASSERT_TRUE(QTest::qWaitFor([&] { return saveFailed.count() == 1; }, kWait));
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(document().hasTimeAlign());
}

TEST_F(TimeAlignmentWizard, AdjustFormOfTheOffsetsFileHoldsTheFramesOnShow)
{
  Start();
  model().next();
  model().visJumpTo(2);
  ASSERT_TRUE(Settle());
  model().setOffsetToCurrent();
  QTemporaryDir dir;
  model().setDocumentsFolder(dir.path());
  ASSERT_TRUE(model().exportOffsetsFromAdjustConfirmStep(QStringLiteral("pair")));
  QFile file(dir.filePath(QStringLiteral("pair.csv")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = file.readAll().split('\n');
  ASSERT_EQ(lines.size(), 8);
  EXPECT_TRUE(lines[0].startsWith("Item,")) << lines[0].toStdString();
  EXPECT_EQ(lines[2], QByteArray("Transport Layer Frame,100,102,2 frames\r"));
  EXPECT_TRUE(lines[7].isEmpty());
  ASSERT_TRUE(model().exportOffsetsFromConfigStep(QUrl::fromLocalFile(dir.filePath(QStringLiteral("cfg.CSV"))).toString(),
                                                  false));
  QFile config(dir.filePath(QStringLiteral("cfg.CSV")));
  ASSERT_TRUE(config.open(QIODevice::ReadOnly));
  EXPECT_TRUE(config.readAll().contains("Transport Layer Frame (frames),2\r\n"));
  EXPECT_FALSE(model().exportOffsetsFromConfigStep(dir.filePath(QStringLiteral("no/such/folder/x")), true));
}

// Counters as lists: a recording of one visible frame, counters that do
// not increase, and counters at the top of their range.
QString ListedPair(test::CContainerFolder& folder, const QString& name, std::vector<uint64_t> irCounters,
                   std::vector<uint64_t> visCounters)
{
  test::SRecordingSpec ir = test::Frames(uint32_t(irCounters.size()), 8, 6);
  test::SRecordingSpec vis = test::Frames(uint32_t(visCounters.size()), 8, 6);
  vis.type = EElementType::UInt8;
  ir.frameInfo = [irCounters](uint32_t k, FrameInfo& info) { info.tlFrameCounter = irCounters[k]; };
  vis.frameInfo = [visCounters](uint32_t j, FrameInfo& info) { info.tlFrameCounter = visCounters[j]; };
  return folder.Pair(name, ir, vis);
}

TEST(TimeAlignmentWizardListed, OddCountersStillPairWithAFrameOfTheRecording)
{
  constexpr uint64_t kTop = uint64_t(std::numeric_limits<int64_t>::max());
  struct SCase
  {
    const char* what;
    std::vector<uint64_t> ir;
    std::vector<uint64_t> vis;
    std::vector<uint32_t> expected; // per infrared frame
  };
  const SCase cases[] = {
      {"one visible frame", {100, 101, 102}, {500}, {0, 0, 0}},
      {"counters that do not increase", {10, 20, 35}, {10, 0, 30, 5, 40}, {1, 2, 4}},
      {"counters at the top of the range", {kTop - 1, std::numeric_limits<uint64_t>::max()},
       {kTop - 2, kTop - 1, kTop, std::numeric_limits<uint64_t>::max()}, {1, 2}},
  };
  test::CContainerFolder folder;
  int n = 0;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = ListedPair(folder, QStringLiteral("listed%1").arg(n++), c.ir, c.vis);
    ASSERT_FALSE(path.isEmpty());
    const std::unique_ptr<test::CDocumentHarness> harness = OpenDocument(path);
    TimeAlignmentModel& model = *harness->document->timeAlignment();
    model.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.started(); }, kWait));
    for (uint32_t k = 0; k < c.ir.size(); ++k) {
      model.alignedJumpTo(k);
      ASSERT_TRUE(Settle(*harness));
      EXPECT_EQ(model.visFrameNumber(), c.expected[k]) << k;
      EXPECT_FALSE(model.visImage().isNull());
    }
    // Measured at the top of the range, the offset saturates, not wraps.
    model.setOffsetToCurrent();
    EXPECT_LE(std::abs(double(model.tlFrameOffset())), 1e19);
  }
}

// A frame that cannot be read never shows the frame read before it.
TEST(TimeAlignmentFrameRead, AFrameThatCannotBeReadGivesNothing)
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("one.ats"));
  test::SRecordingSpec spec = test::Frames(3, 8, 6);
  spec.frameInfo = [](uint32_t k, FrameInfo& info) { info.tlFrameCounter = 40 + k; };
  ASSERT_TRUE(test::WriteTestRecording(*CFileSystem::GetInstance(), test::W(path), spec));

  file::CImagerSession session;
  QImage image(4, 4, QImage::Format_RGB888);
  FrameInfo info = Stamps(1, 2, 3);
  ir::ReadTimeAlignFrame(session, 0, image, info);
  EXPECT_TRUE(image.isNull()) << "a closed session reads nothing";
  EXPECT_FALSE(info.tlFrameCounter.has_value());

  ASSERT_TRUE(session.Open(CFileSystem::GetInstance(), test::W(path), 0));
  ir::ReadTimeAlignFrame(session, 2, image, info);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(8, 6));
  EXPECT_EQ(info.tlFrameCounter, 42u);
  for (uint32_t outside : {3u, 1000u, std::numeric_limits<uint32_t>::max()}) {
    ir::ReadTimeAlignFrame(session, outside, image, info);
    EXPECT_TRUE(image.isNull()) << outside;
    EXPECT_FALSE(info.tlFrameCounter.has_value()) << outside;
  }
}

// Recordings without counters or transport-layer stamps: frames pair by
// index plus the frame offset, and the transport-layer source falls back.
TEST(TimeAlignmentWizardPlain, IndicesPairWithoutCounters)
{
  test::CContainerFolder folder;
  const QString path = CountedPair(folder, false);
  ASSERT_FALSE(path.isEmpty());
  const std::unique_ptr<test::CDocumentHarness> harness = OpenDocument(path);
  TimeAlignmentModel& model = *harness->document->timeAlignment();
  model.setAlignMode(M::ALIGN_TIME);
  model.setTimeSource(M::TIME_TL);
  model.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return model.started(); }, kWait));
  EXPECT_FALSE(model.tlTimeAvailable());
  EXPECT_EQ(model.timeSource(), M::TIME_PC) << "no transport-layer stamps to use";
  model.setAlignMode(M::ALIGN_FRAME_COUNTER);
  model.visJumpTo(4);
  ASSERT_TRUE(Settle(*harness));
  model.setOffsetToCurrent();
  EXPECT_EQ(model.tlFrameOffset(), 4);
  for (uint32_t k : {0u, 5u, 9u}) {
    model.alignedJumpTo(k);
    ASSERT_TRUE(Settle(*harness));
    EXPECT_EQ(model.visFrameNumber(), std::min(k + 4, kVisFrames - 1)) << k;
  }
}

} // namespace
