// Temporal plots of one document on its worker: builds one frame per
// request between the play bounds, with the other requests answered
// between the steps on the frame the views show; cancelling, a ROI that
// leaves during a build, the statistic, dirty marking, and the samples of a
// live source.

#include "qorir/tests/worker/WorkerPlotFixture.h"

namespace {

using namespace qor;
using qor::test::AddRoi;
using qor::test::CContainerFolder;
using qor::test::CReports;
using qor::test::CWorkerHarness;
using qor::test::OnWorker;
using qor::test::OnWorkerVoid;
using qor::test::Rect;

constexpr uint32_t kWidth = 8;
constexpr uint32_t kHeight = 6;
constexpr uint32_t kFrames = 5;
constexpr int64_t kTicksPerSecond = 10000000;

struct SSamples
{
  QList<float> values;
  QList<int64_t> times;
  QList<uint64_t> frames;
  int64_t baseTime = 0;
  bool building = false;
};

SSamples Read(const TemporalPlotDataPtr& data)
{
  QMutexLocker lock(&data->mutex);
  return {data->values, data->times, data->frameNumbers, data->baseTime, data->building};
}

class WorkerTemporal : public ::testing::Test
{
protected:
  void SetUp() override
  {
    path = folder.Single(QStringLiteral("rec"), test::Frames(kFrames, kWidth, kHeight));
    ASSERT_FALSE(path.isEmpty());
    ASSERT_TRUE(h.Open(path));
    h.worker->JumpTo(1);
    roi = AddRoi(h.worker, reduce::ERoiType::Rect, Rect(1, 1, 5, 4));
    ASSERT_TRUE(h.Drain());
    mask = test::MaskOf(h.worker, roi);
  }

  TemporalPlotDataPtr Plot(ETemporalPlotStat stat = ETemporalPlotStat::Mean)
  {
    auto data = TemporalPlotDataPtr::create();
    data->roi = roi;
    data->stat = stat;
    h.worker->AddTemporalPlotData(data);
    return data;
  }
  bool WaitBuilt(std::size_t count = 1)
  {
    return QTest::qWaitFor([&] { return reports.built.size() >= count; }, 20000) && h.Drain();
  }
  float Mean(uint32_t k) const { return float(test::MaskedMean(test::FrameValues(k, kWidth, kHeight), mask)); }
  double ShownMean()
  {
    reports.stats.clear();
    h.worker->UpdateRoi(roi, Rect(1, 1, 5, 4));
    EXPECT_TRUE(h.Drain());
    const auto stats = reports.StatsOf(roi);
    return stats.empty() ? -1.0 : stats.back().mean;
  }

  CContainerFolder folder;
  QString path;
  CWorkerHarness h;
  CReports reports{h};
  std::shared_ptr<reduce::SRoi> roi;
  std::vector<uint8_t> mask;
};

TEST_F(WorkerTemporal, ABuildSamplesEveryFrameBetweenTheBounds)
{
  const auto plot = Plot();
  h.worker->BuildTemporalPlot(plot);
  ASSERT_TRUE(WaitBuilt());
  const SSamples s = Read(plot);
  QList<float> means;
  QList<int64_t> times;
  for (uint32_t k = 0; k < kFrames; ++k) {
    means.append(Mean(k));
    times.append(int64_t(k) * kTicksPerSecond);
  }
  EXPECT_EQ(s.values, means);
  EXPECT_EQ(s.times, times);
  EXPECT_EQ(s.frames, (QList<uint64_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(s.baseTime, test::TestFrameTime(0).ToFileTime());
  EXPECT_FALSE(s.building);
  ASSERT_EQ(reports.built.size(), 1u);
  EXPECT_TRUE(reports.built[0].second);
  EXPECT_EQ(reports.updated.size(), std::size_t(kFrames));
  // The build did not move the document.
  EXPECT_DOUBLE_EQ(ShownMean(), test::MaskedMean(test::FrameValues(1, kWidth, kHeight), mask));

  // Within bounds 1 to 3, and a statistic outside 0 to 3 samples the mean.
  const auto other = Plot(ETemporalPlotStat(7));
  h.worker->SetBounds(1, 3, true);
  h.worker->BuildTemporalPlot(other);
  ASSERT_TRUE(WaitBuilt(2));
  const SSamples b = Read(other);
  EXPECT_EQ(b.values, (QList<float>{Mean(1), Mean(2), Mean(3)}));
  EXPECT_EQ(b.times, (QList<int64_t>{0, kTicksPerSecond, 2 * kTicksPerSecond}));
  EXPECT_EQ(b.baseTime, test::TestFrameTime(1000).ToFileTime());

  // A bound of one frame: one point, updated and built in the same request.
  const auto one = Plot(ETemporalPlotStat::Max);
  h.worker->SetBounds(2, 2, true);
  h.worker->BuildTemporalPlot(one);
  ASSERT_TRUE(WaitBuilt(3));
  EXPECT_EQ(Read(one).values.size(), 1);
  EXPECT_EQ(Read(one).times, QList<int64_t>{0});
}

TEST_F(WorkerTemporal, OtherRequestsRunBetweenStepsOnTheFrameShown)
{
  const auto plot = Plot();
  h.relay.names.clear();
  reports.stats.clear();
  {
    // Both wait, so that the edit runs right after the first step, whose
    // frame (0) is not the one shown (1).
    auto gate = h.Gate();
    h.worker->BuildTemporalPlot(plot);
    h.worker->UpdateRoi(roi, Rect(1, 1, 5, 4));
    gate->release();
  }
  ASSERT_TRUE(WaitBuilt());
  const int first = h.relay.IndexOf("temporalPlotUpdated");
  const int stats = h.relay.IndexOf("statsUpdated");
  const int last = h.relay.names.lastIndexOf(QLatin1String("temporalPlotUpdated"));
  EXPECT_LT(first, stats);
  EXPECT_LT(stats, last);
  // Every statistic reported is of the shown frame, none of a sampled one.
  const auto measured = reports.StatsOf(roi);
  ASSERT_FALSE(measured.empty());
  for (const auto& stats : measured)
    EXPECT_DOUBLE_EQ(stats.mean, test::MaskedMean(test::FrameValues(1, kWidth, kHeight), mask));
  // The edit marked the plot dirty; its points stay as built.
  EXPECT_EQ(std::count(reports.dirty.begin(), reports.dirty.end(), plot), 1);
  EXPECT_EQ(Read(plot).values.size(), qsizetype(kFrames));
}

TEST_F(WorkerTemporal, CancelAndARoiThatLeavesEndTheBuild)
{
  const auto plot = Plot();
  {
    // The interface thread's cancel, between the first and the second step.
    auto gate = h.Gate();
    h.worker->BuildTemporalPlot(plot);
    h.worker->run([plot] {
      QMutexLocker lock(&plot->mutex);
      plot->building = false;
    });
    gate->release();
  }
  ASSERT_TRUE(WaitBuilt());
  EXPECT_FALSE(reports.built[0].second);
  EXPECT_EQ(Read(plot).values, QList<float>{Mean(0)});

  {
    auto gate = h.Gate();
    h.worker->BuildTemporalPlot(plot);
    h.worker->RemoveRoi(roi);
    gate->release();
  }
  ASSERT_TRUE(WaitBuilt(2));
  EXPECT_FALSE(reports.built[1].second);
  EXPECT_EQ(Read(plot).values, QList<float>{Mean(0)});
  EXPECT_FALSE(Read(plot).building);

  // A closed document has no frame to start from: the series stay empty.
  h.worker->Close();
  h.worker->BuildTemporalPlot(plot);
  ASSERT_TRUE(WaitBuilt(3));
  EXPECT_FALSE(reports.built[2].second);
  EXPECT_TRUE(Read(plot).values.isEmpty());
}

TEST_F(WorkerTemporal, StatisticAndDirtyMarking)
{
  const auto plot = Plot();
  h.worker->BuildTemporalPlot(plot);
  ASSERT_TRUE(WaitBuilt());
  reports.dirty.clear();
  h.worker->SetTemporalPlotSettings(plot, ETemporalPlotStat::Mean);
  ASSERT_TRUE(h.Drain());
  EXPECT_TRUE(reports.dirty.empty());
  EXPECT_EQ(Read(plot).values.size(), qsizetype(kFrames));
  const uint64_t generation = plot->generation;
  h.worker->SetTemporalPlotSettings(plot, ETemporalPlotStat::Sum);
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(reports.dirty, std::vector<TemporalPlotDataPtr>{plot});
  EXPECT_TRUE(Read(plot).values.isEmpty());
  EXPECT_GT(plot->generation, generation);
  EXPECT_EQ(plot->stat, ETemporalPlotStat::Sum);

  // The plot's ROI changed; then the play bounds and the preset: every plot.
  const auto other = AddRoi(h.worker, reduce::ERoiType::Rect, Rect(0, 0, 2, 2));
  reports.dirty.clear();
  h.worker->UpdateRoi(other, Rect(0, 0, 3, 3));
  ASSERT_TRUE(h.Drain());
  EXPECT_TRUE(reports.dirty.empty());
  h.worker->UpdateRoiObjPar(roi, true, 0.9, false, 1.0);
  h.worker->SetBounds(0, 2, true);
  h.worker->SetActivePreset(0);
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(reports.dirty.size(), 3u);
  // A withdrawn plot is no longer marked.
  h.worker->RemoveTemporalPlotData(plot);
  reports.dirty.clear();
  h.worker->SetBounds(0, 3, true);
  ASSERT_TRUE(h.Drain());
  EXPECT_TRUE(reports.dirty.empty());
}

TEST_F(WorkerTemporal, ALiveSourceIsSampledFrameByFrame)
{
  h.worker->SetLiveSource(true);
  const auto plot = Plot();
  h.worker->JumpTo(2);
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(Read(plot).values, QList<float>{Mean(2)});
  EXPECT_EQ(Read(plot).times, QList<int64_t>{0});
  // The same frame again replaces the last sample; a new frame adds one.
  h.worker->JumpTo(2);
  h.worker->JumpTo(3);
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(Read(plot).values, (QList<float>{Mean(2), Mean(3)}));
  EXPECT_EQ(Read(plot).times, (QList<int64_t>{0, kTicksPerSecond}));
  // A new statistic starts again at once with the current frame; an edit of
  // the ROI replaces the sample instead of marking the plot dirty.
  reports.dirty.clear();
  h.worker->SetTemporalPlotSettings(plot, ETemporalPlotStat::Max);
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(reports.dirty.size(), 1u);
  ASSERT_EQ(Read(plot).values.size(), 1);
  const float max = Read(plot).values[0];
  h.worker->UpdateRoi(roi, Rect(1, 1, 2, 2));
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(reports.dirty.size(), 1u);
  ASSERT_EQ(Read(plot).values.size(), 1);
  EXPECT_LE(Read(plot).values[0], max);
}

} // namespace
