// The stand-in recording status of a live camera: its streams kept within
// bounds, the unsigned frame counts from their digits (a script's number
// cannot hold them), and the file name announced on its own signal.

#include "app/camera/RecordStatusModel.h"
#include "qorui/lists/ObjectListModel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <iterator>
#include <utility>

namespace {

TEST(RecordStatusModelTest, StreamsStayWithinBoundsAndEachHasItsRates)
{
  RecordStatusModel model;
  auto* streams = qobject_cast<ObjectListModel*>(model.streams());
  ASSERT_NE(streams, nullptr);
  EXPECT_EQ(streams->size(), 1);
  // Requests are clamped to 0 through 8: 100 keeps 8 streams and -3 keeps none. The last pair
  // returns to one stream, so that row 0 exists and row 1 is just past the end below.
  for (const auto& [asked, kept] : {std::pair{2, 2}, std::pair{100, 8}, std::pair{-3, 0}, std::pair{1, 1}}) {
    model.setStreamCount(asked);
    EXPECT_EQ(streams->size(), kept) << asked;
  }
  EXPECT_NE(qobject_cast<RecordStreamStatusModel*>(streams->at(0)), nullptr);
  EXPECT_EQ(model.streamAt(0), streams->at(0));
  // Past either end: nothing, also without any stream.
  EXPECT_EQ(model.streamAt(1), nullptr);
  EXPECT_EQ(model.streamAt(-1), nullptr);
  model.setStreamCount(0);
  EXPECT_EQ(model.streamAt(0), nullptr);
}

TEST(RecordStatusModelTest, FrameCountsFromTheirDigits)
{
  RecordStatusModel model;
  QSignalSpy changes(&model, &RecordStatusModel::changed);
  // Before a count has arrived the field holds kNoCount, which keeps "not known" apart from a real
  // 0.
  EXPECT_EQ(model.m_droppedFrames, RecordStatusModel::kNoCount);
  struct SCase
  {
    const char* digits;
    quint64 count;
  };
  // The largest real count is 18446744073709551614, one below the 64-bit maximum. The maximum
  // itself, one more than that, a sign, an empty text and trailing words all read as no count.
  const SCase cases[] = {{"0", 0},
                         {"18446744073709551614", ~quint64(0) - 1},
                         {"18446744073709551615", RecordStatusModel::kNoCount},
                         {"18446744073709551616", RecordStatusModel::kNoCount},
                         {"-1", RecordStatusModel::kNoCount},
                         {"", RecordStatusModel::kNoCount},
                         {"12 frames", RecordStatusModel::kNoCount}};
  for (const SCase& c : cases) {
    model.setDroppedFramesText(QLatin1String(c.digits));
    model.setPeriodicDroppedFramesText(QLatin1String(c.digits));
    EXPECT_EQ(model.m_droppedFrames, c.count) << c.digits;
    EXPECT_EQ(model.m_periodicDroppedFrames, c.count) << c.digits;
  }
  // Seven cases with two setters each make 14 signals. Several cases in a row leave kNoCount in
  // place, so the setters signal on each call and not only on a change.
  EXPECT_EQ(changes.count(), 2 * int(std::size(cases)));
}

TEST(RecordStatusModelTest, TheFileNameHasItsOwnSignal)
{
  RecordStatusModel model;
  QSignalSpy file(&model, &RecordStatusModel::filenameChanged);
  QSignalSpy changes(&model, &RecordStatusModel::changed);
  model.setProperty("filename", QStringLiteral("/data/run.obx|/data/run_vis.obx"));
  model.setProperty("status", int(RecordStatusModel::WRITING));
  // Each write raises just its own signal: the name does not count as a change of the status, nor
  // the status as a change of the name.
  EXPECT_EQ(file.count(), 1);
  EXPECT_EQ(changes.count(), 1);
}

} // namespace
