// Request events: which types run, which replace a waiting predecessor, the
// futures of run and discardOldAndRun, and the count of filter operations.

#include "qorir/tests/worker/WorkerFixture.h"

#include <QFutureWatcher>

#include <atomic>

namespace {

using namespace qor;
using qor::test::CWorkerHarness;

// Posts requests to a DocumentModelWorker through a harness and checks how they are queued,
// replaced, cancelled and answered. Where the state of the queue matters, a test takes a gate,
// posts while the worker is held, and releases it, so the outcome does not depend on timing. Drain
// then waits for the posted requests, and only after that are the names and values recorded by the
// relay compared.
TEST(WorkerEvents, OnlyTypesFrom1000To2000AreRunAsRequests)
{
  CWorkerHarness h;
  struct SCase
  {
    int type;
    bool runs;
  };
  // Both ends are inclusive: 999 and 2001 lie one step outside and must leave their flags false,
  // while 1000 and 2000 themselves run.
  const SCase cases[] = {{999, false}, {1000, true}, {1017, true}, {2000, true}, {2001, false}};
  std::vector<std::shared_ptr<std::atomic<bool>>> ran;
  for (const SCase& c : cases) {
    // The flag is shared between the event's function and the vector, so it stays valid whichever
    // of them goes first.
    auto flag = std::make_shared<std::atomic<bool>>(false);
    ran.push_back(flag);
    QCoreApplication::postEvent(h.worker, ir::MakeInvokeEvent(c.type, [flag] { flag->store(true); }), 0);
  }
  ASSERT_TRUE(h.Drain());
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(ran[i]->load(), cases[i].runs) << "type " << cases[i].type;
}

TEST(WorkerEvents, ReplacingRequestKeepsOnlyTheNewestAndGoesToTheBack)
{
  test::CContainerFolder folder;
  const QString path = folder.Single(QStringLiteral("five"), test::Frames(5));
  ASSERT_FALSE(path.isEmpty());
  CWorkerHarness h;
  ASSERT_TRUE(h.Open(path));
  // Drops whatever opening reported, so that only frames from the jumps below are compared.
  h.relay.frames.clear();
  {
    auto gate = h.Gate();
    h.worker->JumpTo(4);
    // A request of type 1000 between the two jumps marks the order.
    h.worker->run([w = h.worker] { Q_EMIT w->syncTokenOut(777); });
    // Takes the waiting JumpTo(4) out of the queue and is posted anew behind the marker. Had it
    // kept the old place, the frame would be reported before syncTokenOut.
    h.worker->JumpTo(2);
    // Shares the replacement with JumpTo; otherwise frame 0 would be reported as well as frame 3.
    h.worker->JumpToFirst();
    h.worker->JumpTo(3);
    gate->release();
  }
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(h.relay.frames, (std::vector<uint32_t>{3}));
  const int marker = h.relay.names.indexOf(QStringLiteral("syncTokenOut"));
  // If no frame was reported this is -1, and the comparison with a marker of at least 0 fails too.
  const int frame = h.relay.names.lastIndexOf(QStringLiteral("frameNumberChanged"));
  ASSERT_GE(marker, 0);
  EXPECT_LT(marker, frame) << "the surviving jump runs after the request posted before it";
}

TEST(WorkerEvents, TicksAndBoundsCoalesceWhileTheWorkerIsBusy)
{
  test::CContainerFolder folder;
  const QString path = folder.Single(QStringLiteral("five"), test::Frames(5));
  CWorkerHarness h;
  ASSERT_TRUE(h.Open(path));
  h.worker->JumpToFirst();
  h.worker->Play(1);
  ASSERT_TRUE(h.Drain());
  h.relay.bounds.clear();
  {
    auto gate = h.Gate();
    // Five waiting ticks shrink to one. Ticks and bounds do not replace each other, since one of
    // each is reported in the end.
    for (int i = 0; i < 5; ++i)
      h.worker->QueueTick();
    h.worker->SetBounds(0, 2, true);
    h.worker->SetBounds(1, 3, true);
    gate->release();
  }
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(h.relay.ticks.size(), 1u);
  EXPECT_EQ(h.relay.bounds, (std::vector<std::pair<uint32_t, uint32_t>>{{1, 3}}));
}

TEST(WorkerEvents, StepOnlyPostsOneFrameEitherWay)
{
  test::CContainerFolder folder;
  const QString path = folder.Single(QStringLiteral("five"), test::Frames(5));
  CWorkerHarness h;
  ASSERT_TRUE(h.Open(path));
  // Starts in the middle of the five frames, so that a step either way has a frame to go to.
  h.worker->JumpTo(2);
  ASSERT_TRUE(h.Drain());
  h.relay.frames.clear();
  h.worker->Step(2);
  h.worker->Step(0);
  h.worker->Step(-2);
  ASSERT_TRUE(h.Drain());
  EXPECT_TRUE(h.relay.frames.empty());
  // From frame 2 the steps lead to 1, 2 and 3. Each builds on the one before, so a waiting step
  // must not be replaced by the next as a jump is.
  h.worker->Step(-1);
  h.worker->Step(1);
  h.worker->Step(1);
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(h.relay.frames, (std::vector<uint32_t>{1, 2, 3}));
}

TEST(WorkerFutures, RunGivesTheResultAndADroppedRequestFinishesCanceled)
{
  CWorkerHarness h;
  QFuture<int> first;
  QFuture<int> second;
  QFuture<int> plain;
  std::atomic<int> calls{0};
  {
    auto gate = h.Gate();
    first = h.worker->discardOldAndRun(DocumentModelWorker::kTypeTimeAlignStep, [&calls] {
      ++calls;
      return 1;
    });
    // The same type as the first request, which is still waiting behind the gate and is therefore
    // dropped.
    second = h.worker->discardOldAndRun(DocumentModelWorker::kTypeTimeAlignStep, [&calls] {
      ++calls;
      return 2;
    });
    plain = h.worker->run([] { return 3; });
    // The first is dropped on this thread at once.
    EXPECT_TRUE(first.isCanceled());
    // A dropped request must finish as well as be canceled, or a caller in waitForFinished would
    // block forever.
    EXPECT_TRUE(first.isFinished());
    gate->release();
  }
  second.waitForFinished();
  plain.waitForFinished();
  // Asks for the count because result() must not be called on a canceled future that holds no
  // result.
  EXPECT_EQ(first.resultCount(), 0);
  EXPECT_EQ(second.result(), 2);
  EXPECT_EQ(plain.result(), 3);
  // Only the second function counted; the first was never called.
  EXPECT_EQ(calls.load(), 1);
}

TEST(WorkerFutures, CancelingARunFutureStillRunsTheFunctionButKeepsNoResult)
{
  CWorkerHarness h;
  std::atomic<bool> ran{false};
  QFuture<int> future;
  {
    // The gate makes sure cancel comes before the function runs. Otherwise the 5 could already be
    // stored and the count below would be 1.
    auto gate = h.Gate();
    future = h.worker->run([&ran] {
      ran = true;
      return 5;
    });
    future.cancel();
    gate->release();
  }
  ASSERT_TRUE(h.Drain());
  future.waitForFinished();
  EXPECT_TRUE(ran.load());
  EXPECT_TRUE(future.isCanceled());
  EXPECT_EQ(future.resultCount(), 0);
}

TEST(WorkerFutures, RequestsQueuedAtTheEndAreDroppedAndTheirCallersHearOfIt)
{
  CWorkerHarness h;
  std::atomic<bool> ran{false};
  bool heardCancel = false;
  QFuture<void> future;
  {
    auto gate = h.Gate();
    future = h.worker->run([&ran] { ran = true; });
    // onCanceled runs even where a then body would not.
    future.onCanceled(&h.relay, [&heardCancel] { heardCancel = true; });
    // Asked for while the worker is still held, so the request is waiting in the queue when the
    // thread ends.
    h.thread.quit();
    gate->release();
  }
  ASSERT_TRUE(h.WaitForThreadEnd());
  // The handler is bound to h.relay and delivered as an event, so the wait has to process events.
  EXPECT_TRUE(QTest::qWaitFor([&] { return heardCancel; }, 5000));
  EXPECT_FALSE(ran.load());
  EXPECT_TRUE(future.isCanceled());
}

TEST(WorkerFilters, BusyIsAnnouncedOnceAndTheStatusOnceTheLastOperationEnds)
{
  // A shown frame: the chain runs at each change and settles at once.
  test::CContainerFolder folder;
  CWorkerHarness h;
  ASSERT_TRUE(h.Open(folder.Single(QStringLiteral("five"), test::Frames(5))));
  h.worker->JumpTo(0);
  ASSERT_TRUE(h.Drain());
  h.relay.filterStatus.clear();
  {
    auto gate = h.Gate();
    // The three changes overlap: 1 is sent when the first begins and 0 when the last ends, not a
    // pair for each.
    h.worker->SetFiltersEnabled(true);
    h.worker->SetFiltersEnabled(false);
    h.worker->MoveFilterByIndex(0, 1);
    // Emitted on this thread before the posts: already here.
    EXPECT_EQ(h.relay.filterStatus, (std::vector<int>{1}));
    gate->release();
  }
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(h.relay.filterStatus, (std::vector<int>{1, 0}));
}

TEST(WorkerRequests, SyncTokenComesBackAfterEveryEarlierRequest)
{
  CWorkerHarness h;
  std::vector<int> order;
  // The functions write the vector on the worker's thread while the test reads it on its own.
  std::mutex lock;
  for (int i = 0; i < 20; ++i)
    h.worker->run([&order, &lock, i] {
      std::lock_guard guard(lock);
      order.push_back(i);
    });
  ASSERT_TRUE(h.Drain());
  std::lock_guard guard(lock);
  // Must stop the test on failure, as the loop below indexes up to 19.
  ASSERT_EQ(order.size(), 20u);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(order[std::size_t(i)], i);
}

TEST(WorkerRequests, CreateRoiAnswersAtOnceAndTheListHoldsItOnceRun)
{
  CWorkerHarness h;
  std::shared_ptr<reduce::SRoi> roi;
  uint32_t before = 0;
  {
    auto gate = h.Gate();
    // Returns while the worker is held, so the ROI is made on the calling thread and enters the
    // list later.
    roi = h.worker->CreateRoi(reduce::ERoiType::Rect);
    ASSERT_NE(roi, nullptr);
    EXPECT_EQ(roi->type, reduce::ERoiType::Rect);
    gate->release();
  }
  // Posted after CreateRoi and so run after it, on the thread that changes the list.
  auto contains = h.worker->run([w = h.worker, roi] { return w->GetRois().IndexOf(roi) >= 0; });
  contains.waitForFinished();
  EXPECT_TRUE(contains.result());
  (void)before;
}

TEST(WorkerRequests, InitAnnouncesEveryRoiWithTheImageRoiFirst)
{
  CWorkerHarness h;
  QList<RoiPair> got;
  QObject::connect(h.worker, &DocumentModelWorker::initRois, &h.relay,
                   [&got](QList<RoiPair> pairs, uint32_t) { got = pairs; });
  h.worker->CreateRoi(reduce::ERoiType::Rect);
  h.worker->Init();
  ASSERT_TRUE(h.Drain());
  // One ROI was created but two are reported, because the list holds the image ROI from the start.
  ASSERT_EQ(got.size(), 2);
  EXPECT_EQ(got[0].second.type, reduce::ERoiType::Image);
  EXPECT_EQ(got[1].second.type, reduce::ERoiType::Rect);
}

} // namespace

namespace {

TEST(WorkerSignals, EveryRowIsDeclaredWithTheTwoEncoderSlots)
{
  const QMetaObject& meta = DocumentModelWorker::staticMetaObject;
  int signalCount = 0;
  QStringList slots;
  // Starting at methodOffset leaves out what QObject itself declares, such as destroyed and
  // deleteLater.
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
    const QMetaMethod method = meta.method(i);
    if (method.methodType() == QMetaMethod::Signal)
      ++signalCount;
    else if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Public)
      slots << QString::fromLatin1(method.methodSignature());
  }
  // The 96 of the document's views and the report of a settings text that
  // could not be written.
  EXPECT_EQ(signalCount, 97);
  // The list is compared in order, so declaring the slots the other way round fails as well.
  EXPECT_EQ(slots, (QStringList{"exportExit(int,QProcess::ExitStatus)", "exportError(QProcess::ProcessError)"}));
  // Receivers connect even the signals nothing emits.
  for (const char* name : {"connected()", "connectFailed()", "disconnected()", "recordStarted()", "recordFinished()",
                           "fileRecorded(QString)", "recordCountChanged(uint32_t)", "hideAutoFocusRoi()",
                           "updatePointsOnAllRois(QList<RoiPair>)", "showAutoFocusRoi(int,int,int,int)"})
    EXPECT_GE(meta.indexOfSignal(QMetaObject::normalizedSignature(name)), 0) << name;
}

} // namespace
