// Playback, navigation, play bounds and the values of the current frame.

#include "qorir/tests/worker/WorkerFixture.h"

#include <optional>

namespace {

using namespace qor;
using qor::test::CContainerFolder;
using qor::test::CWorkerHarness;

// Each test gets its own harness with a five-frame recording already open, so valid frame indices
// are 0 to 4 and no test depends on where another left the worker.
class WorkerPlayback : public ::testing::Test
{
protected:
  void SetUp() override
  {
    path = folder.Single(QStringLiteral("five"), test::Frames(5));
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // worker without a document.
    ASSERT_FALSE(path.isEmpty());
    ASSERT_TRUE(h.Open(path));
  }

  // Members are destroyed in reverse order, so the harness goes before the folder holding the
  // recording it has open. Keep the folder declared first.
  CContainerFolder folder;
  QString path;
  CWorkerHarness h;
};

TEST_F(WorkerPlayback, JumpsAndStepsStayWithinTheRecording)
{
  h.worker->JumpToFirst();
  h.worker->Step(1);
  h.worker->run([w = h.worker] { w->JumpToLast(); });
  ASSERT_TRUE(h.Drain());
  h.worker->Step(1); // at the upper bound: nothing
  h.worker->Step(-1);
  h.worker->JumpTo(100); // past the end: the last frame
  ASSERT_TRUE(h.Drain());
  // First, step and last give 0, 1, 4. The step at the upper bound adds no entry, the step back
  // gives 3, and 100 is clamped to 4.
  EXPECT_EQ(h.relay.frames, (std::vector<uint32_t>{0, 1, 4, 3, 4}));
  EXPECT_EQ(h.relay.frameInfoFrames.back(), 4u);
  EXPECT_EQ(h.relay.images.size(), 5u);
  // One size announcement for frames of one size.
  EXPECT_EQ(h.relay.imageSizes, (std::vector<QSize>{QSize(2, 2)}));
}

TEST_F(WorkerPlayback, FrameSignalsComeInProcessingOrder)
{
  h.worker->JumpTo(1);
  ASSERT_TRUE(h.Drain());
  QStringList expected{"frameNumberChanged", "frameTimeChanged", "plotsUpdated", "renderedImage",
                       "levelAndSpanUpdated", "updateFrameInfo", "frameTimeChanged", "scaleUpdated",
                       "scaleHistogramUpdated", "initSegmentation", "quvoFusionLevelAndSpanUpdated"};
  // Searching starts at the first frame change, so signals from opening the document before it
  // don't count. The names need only appear in this order; others may lie between them.
  const int start = h.relay.IndexOf("frameNumberChanged");
  ASSERT_GE(start, 0);
  int last = start - 1;
  for (const QString& name : expected) {
    const int at = h.relay.names.indexOf(name, last + 1);
    EXPECT_GT(at, last) << name.toStdString();
    // A missing name gives -1. Keeping the larger position stops the next search from starting
    // over at the front, where it could match a signal out of order. It also makes the second
    // frameTimeChanged a different entry from the first.
    last = std::max(last, at);
  }
}

TEST_F(WorkerPlayback, BoundsClampBothEndsAndMoveTheCurrentFrameInside)
{
  h.worker->JumpToFirst();
  h.worker->SetBounds(3, 1000, true);
  ASSERT_TRUE(h.Drain());
  h.worker->SetBounds(300, 200, false);
  ASSERT_TRUE(h.Drain());
  // The first pair is the full range, present before any bounds are set here. Then 1000 is cut to
  // 4, and with 300 and 200 both ends lie past the recording, so both become 4. The current frame
  // follows the lower bound: 0, 3, 4.
  EXPECT_EQ(h.relay.bounds, (std::vector<std::pair<uint32_t, uint32_t>>{{0, 4}, {3, 4}, {4, 4}}));
  EXPECT_EQ(h.relay.frames, (std::vector<uint32_t>{0, 3, 4}));
  ASSERT_EQ(h.relay.boundTimes.size(), 3u);
  EXPECT_EQ(h.relay.boundTimes[1].first, test::TestFrameTime(3000));
  EXPECT_EQ(h.relay.boundTimes[1].second, test::TestFrameTime(4000));
}

TEST_F(WorkerPlayback, BoundsByTimeAreOrderedAndFoundByTime)
{
  h.worker->JumpToFirst();
  // The times are given in reverse. 1000 belongs to frame 1 and 3100 falls just after frame 3, so
  // the bounds become 1 to 3 and the current frame 0 is moved up to 1.
  h.worker->SetBoundsByTime(test::TestFrameTime(3100), test::TestFrameTime(1000), true);
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(h.relay.bounds.back(), (std::pair<uint32_t, uint32_t>{1, 3}));
  EXPECT_EQ(h.relay.frames.back(), 1u);
  // 2400 lies between frames 2 and 3 and gives 2.
  h.worker->JumpToTime(test::TestFrameTime(2400));
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(h.relay.frames.back(), 2u);
}

TEST_F(WorkerPlayback, TicksPlayWrapAndStop)
{
  struct SCase
  {
    // Frames to move in one tick; a negative speed plays backwards.
    int speed;
    bool loop;
    uint32_t from;
    std::vector<uint32_t> frames; // after the jump
    bool stops;
  };
  const SCase cases[] = {
      {3, true, 3, {1}, false},  // 4, past the end, wrap to 0, then 1
      {3, false, 3, {}, true},   // past the end without the loop: stop
      {-1, true, 0, {4}, false}, // backwards from the first frame: the last
      {1, true, 2, {3}, false},
  };
  for (const SCase& c : cases) {
    h.worker->SetBounds(0, 4, c.loop);
    h.worker->JumpTo(c.from);
    // Play has to follow the jump, because a jump ends playback.
    h.worker->Play(c.speed);
    ASSERT_TRUE(h.Drain());
    h.relay.frames.clear();
    // The relay keeps its signal names across cases, so only the difference over this one tick is
    // compared.
    const int stoppedBefore = h.relay.Count("stopped");
    h.worker->QueueTick();
    ASSERT_TRUE(h.Drain());
    EXPECT_EQ(h.relay.frames, c.frames) << "speed " << c.speed << " from " << c.from;
    EXPECT_EQ(h.relay.Count("stopped") - stoppedBefore, c.stops ? 1 : 0) << "speed " << c.speed;
    h.worker->Play(0);
  }
}

// The worker's look at the frame its next tick shows (a frame made ahead of
// its tick) and the tick take one road: a look finds the frame the tick
// then shows and changes nothing, and where the tick stops or passes over
// an incomplete superframe (which it announces) the look finds none.
TEST(WorkerPlaybackLook, ALookAtTheNextTickFindsWhatTheTickShows)
{
  CContainerFolder folder;
  const QString five = folder.Single(QStringLiteral("five"), test::Frames(5));
  // A superframe of three with its second one cut short.
  test::SRecordingSpec cut = test::Frames(0);
  // The starts of the superframes are at 0, 3 and 5. The middle one has only frames 3 and 4, so a
  // tick from the first superframe must pass over it and land on 5.
  cut.presets = {0, 1, 2, 0, 1, 0, 1, 2};
  cut.superframes = true;
  const QString superframes = folder.Single(QStringLiteral("cut"), cut);
  ASSERT_FALSE(five.isEmpty());
  ASSERT_FALSE(superframes.isEmpty());
  struct SCase
  {
    const char* what;
    const QString& path;
    int selector;
    uint32_t lower, upper;
    bool loop;
    int speed;
    uint32_t from;
    std::optional<uint32_t> shows; // empty: the tick shows nothing
    bool announces;                // a stop or superframes passed over
  };
  // The bounds, not the recording's ends, decide the wrap: from 3 at speed 2 within 1 to 3,
  // playback goes round to 1 and ends on 2.
  const SCase cases[] = {
      {"a step", five, -1, 0, 4, true, 1, 2, 3, false},
      {"past the end, round to the first", five, -1, 0, 4, true, 3, 3, 1, false},
      {"past the end without the loop", five, -1, 0, 4, false, 3, 3, {}, true},
      {"backwards from the first, round to the last", five, -1, 0, 4, true, -1, 0, 4, false},
      {"round inside the bounds", five, -1, 1, 3, true, 2, 3, 2, false},
      {"over an incomplete superframe", superframes, -3, 0, 7, true, 1, 0, 5, true},
  };
  CWorkerHarness h;
  QString opened;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A recording is opened only when the path changes, so keep cases of one recording next to
    // each other.
    if (opened != c.path) {
      ASSERT_TRUE(h.Open(c.path));
      opened = c.path;
    }
    h.worker->SetActivePreset(c.selector);
    h.worker->SetBounds(c.lower, c.upper, c.loop);
    h.worker->JumpTo(c.from);
    h.worker->Play(c.speed);
    ASSERT_TRUE(h.Drain());
    // Counts the recorded signals except syncTokenOut, which therefore can't upset the comparison
    // before and after the look.
    const auto announcements = [&] {
      return int(h.relay.names.size()) - h.relay.Count("syncTokenOut");
    };
    const int signalsBefore = announcements();
    // The look runs on the worker, and its success flag and index are folded into one optional so
    // they compare directly with the frame the tick shows.
    QFuture<std::optional<uint32_t>> look = h.worker->run([w = h.worker] {
      uint32_t index = 0;
      return w->PeekTickFrame(index) ? std::optional<uint32_t>(index) : std::nullopt;
    });
    // Waiting this way keeps this thread's events running and gives up after ten seconds, where
    // result() alone would block until the look was done.
    ASSERT_TRUE(QTest::qWaitFor([&] { return look.isFinished(); }, 10000));
    // Lets signals the look might have caused arrive before they are counted; a late one would
    // otherwise go unnoticed.
    ASSERT_TRUE(h.Drain());
    EXPECT_EQ(announcements(), signalsBefore) << "a look announces nothing";
    h.relay.frames.clear();
    const int announcedBefore = h.relay.Count("stopped") + h.relay.Count("didDiscardIncompleteSuperframesChanged");
    h.worker->QueueTick();
    ASSERT_TRUE(h.Drain());
    const bool announced =
        h.relay.Count("stopped") + h.relay.Count("didDiscardIncompleteSuperframesChanged") > announcedBefore;
    const std::optional<uint32_t> shown =
        h.relay.frames.empty() ? std::nullopt : std::optional<uint32_t>(h.relay.frames.back());
    EXPECT_EQ(shown, c.shows);
    EXPECT_EQ(announced, c.announces);
    // Where the tick goes quietly the look found its frame; where it
    // announces, the look leaves the frame to the tick.
    EXPECT_EQ(look.result(), announced ? std::nullopt : shown);
    h.worker->Play(0);
  }
}

TEST_F(WorkerPlayback, ATickWhileStoppedShowsTheFrameAgainAndCounts)
{
  h.worker->JumpTo(2);
  ASSERT_TRUE(h.Drain());
  h.relay.frames.clear();
  const std::size_t images = h.relay.images.size();
  h.worker->QueueTick();
  ASSERT_TRUE(h.Drain());
  h.worker->QueueTick();
  ASSERT_TRUE(h.Drain());
  // The frame number is not announced again, yet two ticks render two more images, and the tick
  // count runs from 0.
  EXPECT_TRUE(h.relay.frames.empty());
  EXPECT_EQ(h.relay.images.size(), images + 2);
  EXPECT_EQ(h.relay.ticks, (std::vector<qulonglong>{0, 1}));
}

TEST_F(WorkerPlayback, AJumpStopsPlayback)
{
  {
    // Holding the worker until all three calls are queued lets the second jump replace the first.
    // If the worker took them one by one, frame 1 could be shown before frame 0.
    auto gate = h.Gate();
    h.worker->Play(1);
    h.worker->JumpTo(1);
    h.worker->JumpToFirst(); // replaces the jump before it
    gate->release();
  }
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(h.relay.Count("stopped"), 1);
  EXPECT_EQ(h.relay.frames, (std::vector<uint32_t>{0}));
}

TEST_F(WorkerPlayback, CursorReadsTheConvertedFrameInsideItOnly)
{
  h.worker->JumpTo(3);
  h.worker->SetCursor(1, 1);
  // In a frame two pixels wide, column 2 of row 0 would have index 2, which is really the first
  // pixel of row 1, so an unchecked read would give a plausible wrong value.
  h.worker->SetCursor(2, 0); // outside: ignored
  h.worker->SetCursor(-1, 0);
  ASSERT_TRUE(h.Drain());
  ASSERT_GE(h.relay.cursorValues.size(), 2u);
  // Column 1 of row 1 is index 1 * 2 + 1 = 3, still the last value reported after the two ignored
  // positions.
  EXPECT_DOUBLE_EQ(h.relay.cursorValues.back(), test::TestPixel(3, 3));
  EXPECT_EQ(h.relay.Count("cursorValueChanged"), int(h.relay.cursorValues.size()));
}

TEST_F(WorkerPlayback, GrabbedImageOwnsACopyOfTheConvertedFrame)
{
  h.worker->JumpTo(1);
  h.worker->GrabImage();
  ASSERT_TRUE(h.Drain());
  h.worker->JumpTo(2);
  ASSERT_TRUE(h.Drain());
  ASSERT_EQ(h.relay.grabbed.size(), 1u);
  const GrabbedImage& g = h.relay.grabbed[0];
  EXPECT_EQ(g.width, 2u);
  EXPECT_EQ(g.height, 2u);
  const uint64_t size = GetElementSize(EElementType(g.elementType));
  ASSERT_EQ(uint64_t(g.pixels.size()), size * 4);
  // The copy is still frame 1 after the worker moved on.
  const double first = DocumentModelWorker::ReadPixel(
      TypedImageView{EElementType(g.elementType), const_cast<char*>(g.pixels.constData()), 2, 2, 1, 2 * size,
                     4 * size},
      0, 1);
  // Column 0 of row 1 is index 1 * 2 + 0 = 2.
  EXPECT_DOUBLE_EQ(first, test::TestPixel(1, 2));
}

TEST(WorkerPixel, ReadsEveryNumericTypeAndNothingElse)
{
  struct SCase
  {
    EElementType type;
    std::vector<uint8_t> bytes;
    double value;
  };
  // Copies the value's bytes in the machine's own order, as they would lie in an image buffer.
  auto bytesOf = [](auto v) {
    std::vector<uint8_t> b(sizeof(v));
    std::memcpy(b.data(), &v, sizeof(v));
    return b;
  };
  // The largest UInt64 has no exact double and rounds up to 2^64. The last two types hold nonzero
  // bytes, so their 0.0 shows that the type was turned down, not that zeros were read.
  const SCase cases[] = {
      {EElementType::Int8, bytesOf(int8_t(-5)), -5.0},
      {EElementType::UInt16, bytesOf(uint16_t(65535)), 65535.0},
      {EElementType::Int64, bytesOf(int64_t(-1) << 40), -1099511627776.0},
      {EElementType::UInt64, bytesOf(~uint64_t(0)), 18446744073709551616.0},
      {EElementType::Flt32, bytesOf(1.5f), 1.5},
      {EElementType::Flt64, bytesOf(-2.25), -2.25},
      {EElementType::RGB24, {1, 2, 3}, 0.0},
      {EElementType::none, {1, 2, 3, 4}, 0.0},
  };
  for (const SCase& c : cases) {
    std::vector<uint8_t> bytes = c.bytes;
    const TypedImageView view{c.type, bytes.data(), 1, 1, 1, bytes.size(), bytes.size()};
    EXPECT_EQ(DocumentModelWorker::ReadPixel(view, 0, 0), c.value) << int(c.type);
    // Column 1 is outside an image one pixel wide and reads as 0.0 whatever the type.
    EXPECT_EQ(DocumentModelWorker::ReadPixel(view, 1, 0), 0.0);
  }
}

} // namespace
