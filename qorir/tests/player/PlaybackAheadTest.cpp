// Playback made ahead: once a tick's frame is handed over, the worker makes
// the next one while the views show the one before, and the next tick hands
// it over. Frames still come one after another, none left out; a request
// that arrives while a frame waits for its tick finds the frame the views
// show (the step after a pause, the cursor's value, a grabbed frame) and
// is answered at once while the views keep two pictures, and where making
// a frame twice would change what it shows (a temporal filter's history)
// nothing is made ahead.

#include "qorir/tests/player/DocumentModelFixture.h"
#include "qorir/tests/worker/WorkerFixture.h"

#include "core/filter/ImageFilter.h"
#include "core/palette/Palette.h"

#include <QUrl>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace qor;

constexpr uint32_t kFrameCount = 6;

// Each frame follows the one before it, round the recording.
void ExpectConsecutive(const std::vector<uint32_t>& frames)
{
  for (std::size_t i = 1; i < frames.size(); ++i)
    EXPECT_EQ(frames[i], (frames[i - 1] + 1) % kFrameCount) << "at " << i;
}

class PlaybackAhead : public ::testing::Test
{
protected:
  void SetUp() override
  {
    const QString path = folder.Single(QStringLiteral("rec"), test::Frames(kFrameCount));
    ASSERT_FALSE(path.isEmpty());
    DocumentModelWorker* w = h.worker();
    QObject::connect(w, &DocumentModelWorker::frameNumberChanged, h.document.get(),
                     [this](uint32_t frame) { frames.push_back(frame); });
    QObject::connect(w, &DocumentModelWorker::tickChanged, h.document.get(), [this](qulonglong) { ++ticks; });
    QObject::connect(w, &DocumentModelWorker::cursorValueChanged, h.document.get(),
                     [this](double value) { cursorValues.push_back(value); });
    QObject::connect(w, &DocumentModelWorker::imageGrabbed, h.document.get(),
                     [this](const GrabbedImage& image) { grabbed.push_back(image); });
    QObject::connect(w, &DocumentModelWorker::renderedImage, h.document.get(), [this](const QImage& image) {
      ++pictures;
      if (!holdTwo)
        return;
      held.push_back(image);
      if (held.size() > 2)
        held.pop_front();
    });
    h.player()->open(QUrl::fromLocalFile(path).toString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.player()->playSpeed() == 1; }, 10000));
    // The player's own timer stops; the test ticks as a timer would, each
    // tick once the one before was answered.
    h.player()->setPlaySpeed(0);
    h.worker()->JumpTo(0);
    ASSERT_TRUE(h.Drain());
    h.worker()->Play(1);
    ASSERT_TRUE(h.Drain());
  }

  // One tick, answered. Views that keep two pictures let the older one go
  // as the tick is posted.
  bool Tick()
  {
    if (held.size() > 1)
      held.pop_front();
    const int before = ticks;
    h.worker()->QueueTick();
    if (pauseTicks > 0)
      --pauseTicks;
    return QTest::qWaitFor([&] { return ticks > before; }, 10000);
  }

  // Ticks until the worker holds a frame made ahead of the next tick: after
  // a frame was taken back the worker makes none for a few ticks.
  bool TickUntilAFrameWaits()
  {
    while (pauseTicks > 0) {
      if (!Tick())
        return false;
    }
    const uint64_t made = h.worker()->GetFramesMadeAhead();
    return Tick() && QTest::qWaitFor([&] { return h.worker()->GetFramesMadeAhead() > made; }, 10000);
  }

  // The frame the views show once a frame made ahead waits for its tick;
  // the frames seen are counted from here.
  std::optional<uint32_t> ShownWhileAFrameWaits()
  {
    frames.clear();
    if (!TickUntilAFrameWaits() || frames.empty())
      return std::nullopt;
    return frames.back();
  }

  // The frame taken back is shown by the next tick, after the one shown:
  // none is left out.
  void ExpectTheNextTickShowsTheFrameAfter(uint32_t shown)
  {
    ASSERT_TRUE(Tick());
    EXPECT_EQ(frames.back(), (shown + 1) % kFrameCount);
    ExpectConsecutive(frames);
  }

  int pauseTicks = 0;

public:
  test::CContainerFolder folder;
  test::CDocumentHarness h;
  std::vector<uint32_t> frames;
  std::vector<double> cursorValues;
  std::vector<GrabbedImage> grabbed;
  int ticks = 0;
  int pictures = 0;
  // The views' pictures when they keep the one shown and the one before it.
  bool holdTwo = false;
  std::deque<QImage> held;
};

TEST_F(PlaybackAhead, TicksShowTheFramesMadeAheadInOrder)
{
  frames.clear();
  for (int i = 0; i < 40; ++i)
    ASSERT_TRUE(Tick()) << i;
  ASSERT_EQ(frames.size(), 40u);
  ExpectConsecutive(frames);
  // The ticks found their frames made: nothing but the ticks was asked.
  EXPECT_GE(h.worker()->GetFramesMadeAhead(), 30u);
  EXPECT_EQ(h.worker()->GetFramesTakenBack(), 0u);
}

TEST_F(PlaybackAhead, ARequestWhileAFrameWaitsFindsTheShownFrame)
{
  struct SCase
  {
    const char* what;
    std::function<void(PlaybackAhead&)> request;
    std::function<void(PlaybackAhead&, uint32_t shown)> check;
    bool resumes;
  };
  const SCase cases[] = {
      {"a cursor move",
       [](PlaybackAhead& t) { t.h.worker()->SetCursor(0, 0); },
       [](PlaybackAhead& t, uint32_t shown) {
         ASSERT_FALSE(t.cursorValues.empty());
         EXPECT_EQ(t.cursorValues.back(), double(test::TestPixel(shown, 0)));
       },
       true},
      {"a grabbed frame",
       [](PlaybackAhead& t) { t.h.worker()->GrabImage(); },
       [](PlaybackAhead& t, uint32_t shown) {
         ASSERT_FALSE(t.grabbed.empty());
         const GrabbedImage& g = t.grabbed.back();
         const uint64_t size = GetElementSize(EElementType(g.elementType));
         ASSERT_EQ(uint64_t(g.pixels.size()), size * g.width * g.height);
         const double first = DocumentModelWorker::ReadPixel(
             TypedImageView{EElementType(g.elementType), const_cast<char*>(g.pixels.constData()), g.width, g.height, 1,
                            g.width * size, uint64_t(g.pixels.size())},
             0, 0);
         EXPECT_DOUBLE_EQ(first, test::TestPixel(shown, 0));
       },
       true},
      {"a pause and a step",
       [](PlaybackAhead& t) {
         t.h.worker()->Play(0);
         t.h.worker()->Step(1);
       },
       [](PlaybackAhead& t, uint32_t shown) {
         ASSERT_FALSE(t.frames.empty());
         EXPECT_EQ(t.frames.back(), (shown + 1) % kFrameCount) << "the step starts from the frame shown";
       },
       false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<uint32_t> waiting = ShownWhileAFrameWaits();
    ASSERT_TRUE(waiting);
    const uint32_t shown = *waiting;
    const uint64_t takenBack = h.worker()->GetFramesTakenBack();
    c.request(*this);
    ASSERT_TRUE(h.Drain());
    EXPECT_EQ(h.worker()->GetFramesTakenBack(), takenBack + 1);
    pauseTicks = DocumentModelWorker::kAheadPauseTicks;
    c.check(*this, shown);
    if (c.resumes)
      ExpectTheNextTickShowsTheFrameAfter(shown);
  }
}

// The views keep the picture shown and the one before it, letting the
// older one go only at the next tick, while the worker holds the shown
// picture and the one made ahead: every request is answered from the pool
// at once, the worker never waiting for a buffer to come back nor making a
// picture outside the pool, and playback goes on from the frame shown.
TEST_F(PlaybackAhead, RequestsWhileTheViewsKeepTwoPicturesNeverWaitForTheirPool)
{
  holdTwo = true;
  const auto reversed = QSharedPointer<reduce::CPalette>::create();
  std::reverse(reversed->table.begin(), reversed->table.end());
  reversed->SetTitle("Reversed");
  struct SCase
  {
    const char* what;
    std::function<void(PlaybackAhead&, uint32_t shown)> request;
    // Whether the request shows a picture of its own.
    bool pictured;
    std::function<void(PlaybackAhead&, uint32_t shown)> check;
    bool stopsPlayback;
  };
  const SCase cases[] = {
      {"a cursor move", [](PlaybackAhead& t, uint32_t) { t.h.worker()->SetCursor(1, 0); }, false,
       [](PlaybackAhead& t, uint32_t shown) {
         ASSERT_FALSE(t.cursorValues.empty());
         EXPECT_EQ(t.cursorValues.back(), double(test::TestPixel(shown, 1)));
       },
       false},
      {"a palette", [&](PlaybackAhead& t, uint32_t) { t.h.worker()->SetPalette(reversed); }, true, {}, false},
      {"a level and span",
       [](PlaybackAhead& t, uint32_t) { t.h.worker()->SetLevelAndSpan(ir::ELevelAndSpan::Manual, 1000, 1100); },
       true, {}, false},
      {"a jump", [](PlaybackAhead& t, uint32_t shown) { t.h.worker()->JumpTo((shown + 3) % kFrameCount); }, true,
       [](PlaybackAhead& t, uint32_t shown) {
         ASSERT_FALSE(t.frames.empty());
         EXPECT_EQ(t.frames.back(), (shown + 3) % kFrameCount);
       },
       true},
      {"a filter", [](PlaybackAhead& t, uint32_t) { t.h.worker()->AddFilter(ir::CreateImageFilter("Gain")); }, true,
       {}, false},
  };
  ASSERT_TRUE(Tick());
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<uint32_t> waiting = ShownWhileAFrameWaits();
    ASSERT_TRUE(waiting);
    const uint32_t shown = *waiting;
    ASSERT_EQ(held.size(), 2u) << "the views keep the picture shown and the one before it";
    const uint64_t takenBack = h.worker()->GetFramesTakenBack();
    const uint64_t waits = h.worker()->GetPoolWaits();
    const uint64_t outside = h.worker()->GetPicturesOutsidePools();
    const int picturesBefore = pictures;
    c.request(*this, shown);
    ASSERT_TRUE(h.Drain());
    EXPECT_EQ(h.worker()->GetFramesTakenBack(), takenBack + 1) << "the frame made ahead was taken back";
    EXPECT_EQ(h.worker()->GetPoolWaits(), waits) << "the worker waited for a picture buffer";
    EXPECT_EQ(h.worker()->GetPicturesOutsidePools(), outside) << "a picture was made outside the pool";
    EXPECT_EQ(pictures - picturesBefore, c.pictured ? 1 : 0);
    if (c.check)
      c.check(*this, shown);
    pauseTicks = DocumentModelWorker::kAheadPauseTicks;
    if (c.stopsPlayback) {
      h.worker()->Play(1);
      ASSERT_TRUE(h.Drain());
    } else {
      ExpectTheNextTickShowsTheFrameAfter(shown);
    }
  }
}

TEST_F(PlaybackAhead, NothingIsMadeAheadThroughATemporalFilter)
{
  ir::ImageFilterPtr filter = ir::CreateImageFilter("Max - Continuous");
  ASSERT_TRUE(filter);
  filter->SetActive(true);
  h.worker()->AddFilter(filter);
  ASSERT_TRUE(h.Drain());
  frames.clear();
  const uint64_t made = h.worker()->GetFramesMadeAhead();
  for (int i = 0; i < 12; ++i)
    ASSERT_TRUE(Tick()) << i;
  // Every request posted after the ticks' answers has run, a frame made
  // ahead among them.
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(h.worker()->GetFramesMadeAhead(), made);
  ASSERT_EQ(frames.size(), 12u);
  ExpectConsecutive(frames);
}

} // namespace
