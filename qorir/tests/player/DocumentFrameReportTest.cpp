// A published frame reaches its document as one report: the worker's
// signals of that frame arrive on the document's thread in the order the
// worker made them, reports of several frames in flight one after another
// (the newest last, so that it is what the document shows), a document
// destroyed with reports still queued ends cleanly, and a frame shown again
// with the same texts hands on the same rows and announces no text.

#include "qorir/player/FrameInfoModel.h"
#include "qorir/tests/player/DocumentModelFixture.h"
#include "qorir/tests/worker/WorkerFixture.h"

#include <QSignalSpy>
#include <QThread>
#include <QUrl>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace qor;

class DocumentFrameReport : public ::testing::Test
{
protected:
  void Open()
  {
    const QString path = folder.Single(QStringLiteral("rec"), test::Frames(4));
    ASSERT_FALSE(path.isEmpty());
    h.player()->open(QUrl::fromLocalFile(path).toString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.document->frameInfo()->rowCount() > 0; }, 10000));
    // A recording starts playing once open: stopped here, so that only the
    // test shows frames.
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.player()->playSpeed() == 1; }, 10000));
    h.player()->setPlaySpeed(0);
    ASSERT_TRUE(h.Drain());
  }

  // Blocks here until the worker has run every request posted so far,
  // without running this thread's events: what it reported waits in the
  // queue.
  void WaitForWorker() { h.worker()->run([] {}).waitForFinished(); }

  // Records the frame's signals as they reach this thread, with the thread
  // each ran on (direct connections: the thread of the emission).
  void Log()
  {
    DocumentModelWorker* w = h.worker();
    const auto note = [this](std::string name, uint64_t value) {
      log.emplace_back(std::move(name), value);
      onThisThread = onThisThread && QThread::currentThread() == thread;
    };
    QObject::connect(w, &DocumentModelWorker::frameNumberChanged, [note](uint32_t v) { note("frame", v); });
    QObject::connect(w, &DocumentModelWorker::renderedImage, [note](const QImage&) { note("picture", 0); });
    QObject::connect(w, &DocumentModelWorker::levelAndSpanUpdated,
                     [note](double, double) { note("levelAndSpan", 0); });
    QObject::connect(w, &DocumentModelWorker::updateFrameInfo,
                     [note](const QList<FrameInfoItem>&, uint64_t frame, uint64_t, uint8_t) { note("info", frame); });
    QObject::connect(w, &DocumentModelWorker::scaleUpdated,
                     [note](const QList<double>&, const QList<uint8_t>&, const QList<uint32_t>&) { note("scale", 0); });
  }

  test::CContainerFolder folder;
  test::CDocumentHarness h;
  std::vector<std::pair<std::string, uint64_t>> log;
  QThread* thread = QThread::currentThread();
  bool onThisThread = true;
};

TEST_F(DocumentFrameReport, TwoFramesInFlightArriveWholeAndInOrder)
{
  Open();
  const uint64_t start = h.player()->frameNumber();
  Log();
  h.worker()->Step(1);
  h.worker()->Step(1);
  WaitForWorker();
  // Both frames are done and wait in the queue; nothing reached the
  // document yet.
  EXPECT_TRUE(log.empty());
  ASSERT_TRUE(h.Drain());

  const std::vector<std::pair<std::string, uint64_t>> frame = {
      {"frame", 0}, {"picture", 0}, {"levelAndSpan", 0}, {"info", 0}, {"scale", 0}};
  std::vector<std::pair<std::string, uint64_t>> expected;
  for (uint64_t n : {start + 1, start + 2}) {
    for (auto entry : frame) {
      if (entry.first == "frame" || entry.first == "info")
        entry.second = n;
      expected.push_back(entry);
    }
  }
  EXPECT_EQ(log, expected);
  EXPECT_TRUE(onThisThread);
  // The newer frame is what the document shows.
  EXPECT_EQ(h.player()->frameNumber(), start + 2);
  EXPECT_EQ(h.document->frameInfo()->frameNumber(), start + 2);
}

TEST_F(DocumentFrameReport, EveryFrameOfALongPlaybackArrives)
{
  // Each tick answered asks for the next, as the player does: a report
  // lost or handed out twice on the way stops the chain.
  Open();
  constexpr int kTicks = 300;
  int ticks = 0;
  std::vector<uint32_t> frames;
  QObject::connect(h.worker(), &DocumentModelWorker::frameNumberChanged, h.document.get(),
                   [&](uint32_t frame) { frames.push_back(frame); });
  QObject::connect(h.document.get(), &ir::DocumentModel::tickChanged, h.document.get(), [&](qulonglong) {
    if (++ticks < kTicks)
      h.worker()->QueueTick();
  });
  h.worker()->Play(1);
  h.worker()->QueueTick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= kTicks; }, 60000)) << ticks << " ticks arrived";
  h.worker()->Play(0);
  ASSERT_TRUE(h.Drain());
  ASSERT_EQ(frames.size(), std::size_t(kTicks));
  // Frame after frame, round the four frames of the recording.
  for (std::size_t i = 1; i < frames.size(); ++i)
    EXPECT_EQ(frames[i], (frames[i - 1] + 1) % 4) << i;
}

TEST_F(DocumentFrameReport, ADocumentDestroyedWithReportsInFlightEndsCleanly)
{
  Open();
  h.worker()->Step(1);
  h.worker()->Step(1);
  WaitForWorker();
  // The reports hold pooled pictures; they go back as the document ends.
  h.document.reset();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  SUCCEED();
}

TEST_F(DocumentFrameReport, AFrameShownAgainWithTheSameTextsAnnouncesNoText)
{
  Open();
  std::vector<const FrameInfoItem*> rows;
  QObject::connect(h.worker(), &DocumentModelWorker::updateFrameInfo, h.document.get(),
                   [&](const QList<FrameInfoItem>& items, uint64_t, uint64_t, uint8_t) {
                     rows.push_back(items.constData());
                   });
  ir::FrameInfoModel& info = *h.document->frameInfo();
  QSignalSpy changed(&info, &QAbstractItemModel::dataChanged);
  QSignalSpy inserted(&info, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(&info, &QAbstractItemModel::rowsRemoved);
  QSignalSpy names(&info, &ir::FrameInfoModel::namesChanged);
  QSignalSpy updated(&info, &ir::FrameInfoModel::updated);
  // A tick while stopped shows the loaded frame again.
  h.worker()->QueueTick();
  ASSERT_TRUE(h.Drain());
  h.worker()->QueueTick();
  ASSERT_TRUE(h.Drain());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(updated.count(), int(rows.size()));
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(inserted.count(), 0);
  EXPECT_EQ(removed.count(), 0);
  EXPECT_EQ(names.count(), 0);
  // The same rows, not texts made again.
  for (const FrameInfoItem* shown : rows)
    EXPECT_EQ(shown, rows[0]);

  // The next frame's time is a new text: that row, and only its roles,
  // change.
  h.worker()->Step(1);
  ASSERT_TRUE(h.Drain());
  EXPECT_GE(changed.count(), 1);
  EXPECT_EQ(inserted.count(), 0);
  EXPECT_EQ(names.count(), 0);
}

} // namespace
