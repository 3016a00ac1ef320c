// Sensor windows and binning: the window rules, snapping, the rescale on a
// binning change, the preview grid and the binning choices as functions,
// then the wizard model's window members over a windowed camera stand-in
// (limits, increments, the largest binning, and an apply that finishes
// when the test says).

#include "qorir/alignment/AlignmentModel.h"
#include "qorir/alignment/SensorWindow.h"

#include <gtest/gtest.h>

#include <QPromise>
#include <QSignalSpy>
#include <QTest>

#include <climits>
#include <optional>
#include <string>

using namespace qor::ir;

namespace {

TEST(SensorWindow, ValidWindows)
{
  // The limits are the largest size, the smallest size and the increments. The horizontal
  // increment, 4, holds for the left edge and the width, the vertical one, 2, for the top edge and
  // the height.
  const SWindowLimits limits{QSize(640, 512), QSize(32, 16), QPoint(4, 2)};
  struct SCase
  {
    const char* name;
    QRect window;
    bool valid;
  };
  // Apart from the null rectangle, each rejected window breaks one rule only, so a failing row
  // names the rule that was lost. For example 324 is a multiple of 4, but 324 + 320 = 644 passes
  // 640.
  const SCase cases[] = {
      {"full frame", QRect(0, 0, 640, 512), true},
      {"right edge exactly at the maximum", QRect(320, 0, 320, 512), true},
      {"one increment past the right edge", QRect(324, 0, 320, 512), false},
      {"bottom edge past the maximum", QRect(0, 2, 640, 512), false},
      {"smallest size", QRect(4, 2, 32, 16), true},
      {"narrower than the smallest", QRect(0, 0, 28, 16), false},
      {"lower than the smallest", QRect(0, 0, 32, 14), false},
      {"left edge off the increment", QRect(2, 0, 32, 16), false},
      {"width off the increment", QRect(0, 0, 34, 16), false},
      {"top edge off the increment", QRect(0, 1, 32, 16), false},
      {"height off the increment", QRect(0, 0, 32, 17), false},
      {"negative left edge", QRect(-4, 0, 32, 16), false},
      {"null rectangle", QRect(), false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WindowValid(c.window, limits), c.valid);
  }
  // An increment of 0 from a camera reads as 1 instead of dividing by 0.
  EXPECT_TRUE(WindowValid(QRect(3, 5, 33, 17), {QSize(640, 512), QSize(4, 4), QPoint(0, 0)}));
}

TEST(SensorWindow, SnappingToTheIncrement)
{
  struct SCase
  {
    int v, increment, snapped;
  };
  // A remainder of at least half the increment, in integer division, rounds up: 50 leaves 2 of 4
  // and gives 52, 49 leaves 1 and gives 48. A negative value becomes 0, an increment of 0 leaves
  // the value alone, and INT_MAX stays as it is because the next multiple of 4 would overflow.
  const SCase cases[] = {
      {50, 4, 52}, {49, 4, 48}, {48, 4, 48}, {25, 2, 26}, {100, 2, 100}, {150, 4, 152},
      // An odd increment rounds up from a remainder of 1 (3 / 2 is 1).
      {31, 3, 33}, {7, 1, 7}, {7, 0, 7}, {-3, 4, 0}, {INT_MAX, 4, INT_MAX},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.v) + " by " + std::to_string(c.increment));
    EXPECT_EQ(SnapToIncrement(c.v, c.increment), c.snapped);
  }
}

TEST(SensorWindow, RescaleForBinning)
{
  struct SCase
  {
    const char* name;
    SWindowLimits limits;
    QRect window;
    int from, to;
    QSize maxSize;
    QRect rescaled;
  };
  // The scale is from / to. In the first row 100, 50, 300 and 200 halve to 50, 25, 150 and 100,
  // then snap to 52, 26, 152 and 100. The second row shows that going back does not restore the
  // start: 52 doubles to 104, not 100. In the clamped row 40 x 12 shrinks to 10 x 3, is raised to
  // the smallest size 32 x 32, and the edges move in to 160 - 32 = 128 and 128 - 32 = 96.
  const SCase cases[] = {
      {"binning 1 to 2 snaps to the increments",
       {QSize(640, 512), QSize(4, 4), QPoint(4, 2)}, QRect(100, 50, 300, 200), 1, 2, QSize(320, 256),
       QRect(52, 26, 152, 100)},
      {"and back to 1", {QSize(320, 256), QSize(4, 4), QPoint(4, 2)}, QRect(52, 26, 152, 100), 2, 1,
       QSize(640, 512), QRect(104, 52, 304, 200)},
      {"odd maximum rounds half away from zero", {QSize(641, 513), QSize(4, 4), QPoint(1, 1)},
       QRect(0, 0, 641, 513), 1, 2, QSize(321, 257), QRect(0, 0, 320, 256)},
      {"a window past the new maximum is clamped", {QSize(640, 512), QSize(32, 32), QPoint(1, 1)},
       QRect(600, 500, 40, 12), 1, 4, QSize(160, 128), QRect(128, 96, 32, 32)},
      {"wider than the maximum is cut to it", {QSize(100, 100), QSize(4, 4), QPoint(1, 1)},
       QRect(0, 0, 400, 400), 2, 1, QSize(200, 200), QRect(0, 0, 200, 200)},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The limits passed in belong to the old binning; the largest size for the new one comes back
    // with the window.
    const SBinningRescale r = RescaleForBinning(c.window, c.limits, c.from, c.to);
    EXPECT_EQ(r.maxSize, c.maxSize);
    EXPECT_EQ(r.window, c.rescaled);
  }
}

TEST(SensorWindow, PreviewAndBinningChoices)
{
  // The preview only scales by from / to. Unlike the rescale above it takes no limits, so nothing
  // is snapped or clamped.
  EXPECT_EQ(PreviewWindow(QRect(10, 20, 300, 200), 2, 1), QRect(20, 40, 600, 400));
  // 15 x 1 / 2 = 7.5 rounds away from zero.
  EXPECT_EQ(PreviewWindow(QRect(15, 21, 301, 3), 1, 2), QRect(8, 11, 151, 2));

  // The choices are the powers of two up to the maximum, so 6 ends at 4. A maximum below 1 gives
  // an empty list.
  const struct
  {
    int max;
    QStringList strings;
  } strings[] = {{8, {"1", "2", "4", "8"}}, {6, {"1", "2", "4"}}, {1, {"1"}}, {0, {}}, {-3, {}}};
  for (const auto& c : strings)
    EXPECT_EQ(BinningStrings(c.max), c.strings) << c.max;
  // The powers 2^0 to 2^30 fit an int, which makes 31. Doubling once more would overflow, so the
  // loop behind the list has to end before that.
  EXPECT_EQ(BinningStrings(INT_MAX).size(), 31);

  // The index is that of the largest power of two not above the binning: 3 falls back to index 1,
  // which is binning 2. Values below 1 give index 0.
  const int indices[][2] = {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {8, 3}, {0, 0}, {-4, 0}, {INT_MAX, 30}};
  for (const auto& c : indices)
    EXPECT_EQ(BinningIndex(c[0]), c[1]) << c[0];
}

// ---- The model's window members over a camera stand-in ----

class FakeWindowedSource : public IWindowedSource
{
public:
  SWindowLimits limitsValue{QSize(640, 512), QSize(32, 16), QPoint(4, 2)};
  // What the camera has in effect: window, binning and the largest size at that binning. It
  // changes only in answer(), so a test can look at the model while a request is still open.
  SApplied state{QRect(0, 0, 640, 512), 1, QSize(640, 512)};
  int maxBinning = 4;
  bool refuse = false;
  // A promise can be finished only once, so each apply() puts a new one here. It is empty until
  // the first request, and answer() must not be called before that.
  std::optional<QPromise<std::optional<SApplied>>> pending;
  // Lets a test show that an operation sent nothing to the camera.
  int applies = 0;

  bool canWindow() const override { return true; }
  bool binningAvailable() const override { return true; }
  int binningMax() const override { return maxBinning; }
  SWindowLimits limits() const override { return limitsValue; }
  SApplied current() const override { return state; }
  QFuture<std::optional<SApplied>> apply(const QRect& window, int binning) override
  {
    ++applies;
    pending.emplace();
    QFuture<std::optional<SApplied>> future = pending->future();
    pending->start();
    // The largest size is carried from the binning in effect to the requested one: from 1 to 2,
    // 640 x 512 becomes 320 x 256. Multiplying before dividing keeps the integer result from being
    // cut too early.
    requested = {window, binning, QSize(limitsValue.maxSize.width() * state.binning / binning,
                                        limitsValue.maxSize.height() * state.binning / binning)};
    return future;
  }
  // The camera answers the last request.
  void answer()
  {
    // A refusal is a finished future with an empty result, not an exception or a cancelled future,
    // and the state stays as it was.
    if (refuse) {
      pending->addResult(std::nullopt);
    } else {
      // The state is set before the result is published, so current() already agrees with the
      // answer when a continuation runs.
      state = requested;
      pending->addResult(state);
    }
    pending->finish();
  }

private:
  SApplied requested;
};

class SensorWindowModel : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The source is set before the signals are connected, so the signals of this first setup do
    // not reach the log.
    model.setWindowedSource(true, &source);
    // Sender and receiver are the same object in one thread, so each slot runs during the emit and
    // the log keeps the exact order of the signals.
    const auto record = [this](void (AlignmentModel::*signal)(), const char* name) {
      QObject::connect(&model, signal, &model, [this, name] { log << QString::fromLatin1(name); });
    };
    record(&AlignmentModel::irWindowChanged, "window");
    record(&AlignmentModel::irWindowCurrentChanged, "current");
    record(&AlignmentModel::irWindowPreviewChanged, "preview");
    record(&AlignmentModel::irWindowMaxSizeChanged, "maxSize");
    record(&AlignmentModel::irBinningChanged, "binning");
    record(&AlignmentModel::canNextChanged, "canNext");
    record(&AlignmentModel::manualIRWindowChanged, "manual");
    QObject::connect(&model, &AlignmentModel::windowApplyFailed, &model, [this] { log << "failed"; });
  }

  // Runs the event loop until the future's continuation has run.
  static bool Finished(const QFuture<void>& future)
  {
    // The wait ends after 10 seconds with false, so a future that never finishes fails the test
    // instead of hanging it.
    return QTest::qWaitFor([&] { return future.isFinished(); }, 10000);
  }

  // Declared before the model, so it is destroyed after it: the model has been given its address.
  FakeWindowedSource source;
  AlignmentModel model;
  QStringList log;
};

TEST_F(SensorWindowModel, TakesTheCamerasLimitsAndState)
{
  EXPECT_TRUE(model.irCanWindow());
  EXPECT_TRUE(model.irBinningAvailable());
  EXPECT_EQ(model.irBinningMax(), 4);
  EXPECT_EQ(model.irBinningStrings(), QStringList({"1", "2", "4"}));
  EXPECT_EQ(model.irWindowMaxSize(), QSize(640, 512));
  EXPECT_EQ(model.irWindowMinSize(), QSize(32, 16));
  EXPECT_EQ(model.irWindowIncrement(), QPoint(4, 2));
  EXPECT_EQ(model.irWindowCurrent(), QRect(0, 0, 640, 512));
  EXPECT_EQ(model.irWindow(), QRect(0, 0, 640, 512));
  EXPECT_TRUE(model.irWindowIsFull());
  EXPECT_TRUE(model.irWindowValid());
  EXPECT_FALSE(model.irWindowDirty());
  // The visible side has no camera: nothing to window.
  EXPECT_FALSE(model.visCanWindow());
  EXPECT_EQ(model.visBinningStrings(), QStringList({"1"}));

  // A camera that reports increments of 0 is read with increments of 1.
  FakeWindowedSource odd;
  odd.limitsValue.increment = QPoint(0, -2);
  // The first argument picks the side, true for infrared and false for visible.
  model.setWindowedSource(false, &odd);
  EXPECT_EQ(model.visWindowIncrement(), QPoint(1, 1));
  // The local source dies at the end of this test, before the fixture's model, so it has to be
  // taken out of the model first.
  model.setWindowedSource(false, nullptr);
}

TEST_F(SensorWindowModel, BinningRescalesTheWindowInItsOrder)
{
  model.setIrWindow(QRect(100, 50, 300, 200));
  log.clear();
  model.setIrBinning(2);
  // The whole list is compared, so an extra, missing or reordered signal fails the test. The
  // window signal comes before the one for the largest size.
  EXPECT_EQ(log, QStringList({"binning", "window", "maxSize", "canNext", "preview"}));
  EXPECT_EQ(model.irWindowMaxSize(), QSize(320, 256));
  EXPECT_EQ(model.irWindow(), QRect(52, 26, 152, 100));
  EXPECT_TRUE(model.irWindowDirty());
  EXPECT_EQ(model.irBinningIndex(), 1);
  // The window in effect on the grid of binning 2.
  EXPECT_EQ(model.irWindowPreview(), QRect(0, 0, 320, 256));

  struct SCase
  {
    const char* name;
    void (AlignmentModel::*set)(int);
    int value;
    int binning;
  };
  // The rows share one model and build on each other: the third keeps the 4 that the second set,
  // and the fifth repeats the index of the fourth. Reordering them changes the expected values.
  const SCase cases[] = {
      {"binning 0 is ignored", &AlignmentModel::setIrBinning, 0, 2},
      {"a binning above the largest becomes the largest", &AlignmentModel::setIrBinning, 64, 4},
      {"a negative index is ignored", &AlignmentModel::setIrBinningIndex, -1, 4},
      {"index 1 is binning 2", &AlignmentModel::setIrBinningIndex, 1, 2},
      {"the unchanged index does nothing", &AlignmentModel::setIrBinningIndex, 1, 2},
      {"an index that would overflow stops at the largest", &AlignmentModel::setIrBinningIndex, 40, 4},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    (model.*c.set)(c.value);
    EXPECT_EQ(model.irBinning(), c.binning);
  }
}

TEST_F(SensorWindowModel, RevertAndFullFrame)
{
  log.clear();
  model.revertIRWindow();
  // With no edit to undo, a revert emits no signal at all.
  EXPECT_TRUE(log.isEmpty()) << log.join(",").toStdString();

  model.setIrBinning(2);
  model.setIrWindow(QRect(8, 8, 64, 32));
  log.clear();
  model.revertIRWindow();
  // One revert takes back both the window and the binning. The window signal comes first here,
  // while a change of binning announces the binning first.
  EXPECT_EQ(log, QStringList({"window", "canNext", "binning", "maxSize", "preview"}));
  EXPECT_EQ(model.irWindow(), QRect(0, 0, 640, 512));
  EXPECT_EQ(model.irBinning(), 1);
  EXPECT_EQ(model.irWindowMaxSize(), QSize(640, 512));
  EXPECT_FALSE(model.irWindowDirty());

  // Full frame of a window in effect: nothing to send to the camera.
  model.fullIRWindow();
  EXPECT_EQ(source.applies, 0);
  model.setIrWindow(QRect(8, 8, 64, 32));
  model.fullIRWindow();
  // Going to full frame after an edit only restores the window already in effect, so the count of
  // requests stays at 0.
  EXPECT_EQ(source.applies, 0) << "the full frame is the window in effect";
  EXPECT_TRUE(model.irWindowIsFull());
}

TEST_F(SensorWindowModel, ApplyGoesToTheCameraAndTakesWhatItApplied)
{
  // Nothing edited: finished at once, nothing sent.
  QFuture<void> unchanged = model.applyIRWindowFuture();
  EXPECT_TRUE(unchanged.isFinished());
  EXPECT_EQ(source.applies, 0);

  model.setIrWindow(QRect(100, 50, 300, 200));
  model.setIrBinning(2);
  // Setting the binning after the window rescales it, so this is 52, 26, 152 x 100 at binning 2
  // and not the rectangle set above. It is kept to compare with what the camera applied.
  const QRect edited = model.irWindow();
  QFuture<void> applied = model.applyIRWindowFuture();
  // Stops the test if no request was made, because answer() would then use an empty promise.
  ASSERT_EQ(source.applies, 1);
  EXPECT_FALSE(applied.isFinished());
  EXPECT_EQ(model.irWindowCurrent(), QRect(0, 0, 640, 512)) << "unchanged until the camera answers";
  log.clear();
  source.answer();
  ASSERT_TRUE(Finished(applied));
  EXPECT_EQ(model.irWindowCurrent(), edited);
  EXPECT_EQ(model.irBinning(), 2);
  EXPECT_FALSE(model.irWindowDirty());
  // The window in effect and the edited binning are now both at binning 2, so the preview needs no
  // scaling.
  EXPECT_EQ(model.irWindowPreview(), edited);
  EXPECT_TRUE(log.contains("current"));
  EXPECT_FALSE(log.contains("failed"));

  // A camera that refuses: reported, nothing in effect changes.
  source.refuse = true;
  model.setIrWindow(QRect(0, 0, 64, 32));
  QFuture<void> refused = model.applyIRWindowFuture();
  // Cleared after the request, so the comparison below sees only what the refusal emits: one
  // failure and no change of window.
  log.clear();
  source.answer();
  ASSERT_TRUE(Finished(refused));
  EXPECT_EQ(log, QStringList({"failed"}));
  EXPECT_EQ(model.irWindowCurrent(), edited);
  // The refused edit is kept and still differs from the window in effect, so the user can change
  // it or apply it again.
  EXPECT_TRUE(model.irWindowDirty());
}

TEST_F(SensorWindowModel, FinalStepWindows)
{
  model.setManualResizeIRWindow(true);
  model.setManualIRWindow(QRect(0, 0, 28, 100));
  EXPECT_FALSE(model.manualIRWindowValid()); // narrower than the camera's smallest
  model.setManualIRWindow(QRect(4, 2, 64, 32));
  EXPECT_TRUE(model.manualIRWindowValid());

  model.setIrWindow(QRect(8, 8, 64, 32));
  log.clear();
  model.revertManualIRWindowToCurrent();
  EXPECT_EQ(log, QStringList({"manual", "canNext"}));
  // The window taken over is the edited one, 8, 8, 64 x 32. The camera still has the full frame in
  // effect, as nothing was applied.
  EXPECT_EQ(model.manualIRWindow(), QRect(8, 8, 64, 32));
  log.clear();
  model.revertManualIRWindowToCurrent();
  // The manual window already equals the edited one, so the second call emits nothing.
  EXPECT_TRUE(log.isEmpty());
  // No alignment yet: the recommendation is the null window.
  EXPECT_TRUE(model.manualIRWindowDirty());
  model.revertManualIRWindowToRecommended();
  EXPECT_EQ(model.manualIRWindow(), QRect());
  // Dirty is measured against the recommendation, not against the edited window: equal to the
  // edited window it was dirty, equal to the null recommendation it is not.
  EXPECT_FALSE(model.manualIRWindowDirty());

  QSignalSpy autoResize(&model, &AlignmentModel::autoResizeVisWindowChanged);
  EXPECT_TRUE(model.autoResizeVisWindow());
  model.setAutoResizeVisWindow(true);
  model.setAutoResizeVisWindow(false);
  // The setting starts as true, so setting true again emits nothing and only the change to false
  // counts.
  EXPECT_EQ(autoResize.count(), 1);
}

} // namespace
