// Line profiles and histograms on the worker: each record follows the frame
// shown and the edits of its ROI, with the values a scalar reference gives
// over the same frame, physical positions from the field of view, the
// ROI's own values, and the inputs the worker refuses to hand the kernels.

#include "qorir/tests/worker/WorkerPlotFixture.h"

#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"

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

struct SProfile
{
  QList<float> values;
  QList<float> length;
  bool lengthValid = false;
};

SProfile Read(const LineProfileDataPtr& data)
{
  QMutexLocker lock(&data->mutex);
  return {data->values, data->length, data->lengthValid};
}

std::pair<QList<float>, QList<quint32>> Read(const HistogramDataPtr& data)
{
  QMutexLocker lock(&data->mutex);
  return {data->values, data->counts};
}

// Per column of the mask, the mean of its pixels: the thick profile's Mean.
QList<float> ColumnMeans(const std::vector<double>& values, const std::vector<uint8_t>& mask)
{
  QList<float> out;
  for (uint32_t x = 0; x < kWidth; ++x) {
    double sum = 0.0;
    uint32_t n = 0;
    for (uint32_t y = 0; y < kHeight; ++y)
      if (mask[y * kWidth + x] != 0) {
        sum += values[y * kWidth + x];
        ++n;
      }
    if (n != 0)
      out.append(float(sum / n));
  }
  return out;
}

class WorkerPlots : public ::testing::Test
{
protected:
  void SetUp() override
  {
    path = folder.Single(QStringLiteral("rec"), test::Frames(3, kWidth, kHeight));
    ASSERT_FALSE(path.isEmpty());
    ASSERT_TRUE(h.Open(path));
    h.worker->JumpTo(0);
    rect = AddRoi(h.worker, reduce::ERoiType::Rect, Rect(1, 1, 5, 4));
    line = AddRoi(h.worker, reduce::ERoiType::Line, {{1, 2}, {6, 2}});
    ASSERT_TRUE(h.Drain());
  }

  LineProfileDataPtr Profile(const std::shared_ptr<reduce::SRoi>& roi)
  {
    auto data = LineProfileDataPtr::create();
    data->roi = roi;
    h.worker->AddLineProfileData(data);
    return data;
  }
  HistogramDataPtr Histogram(const std::shared_ptr<reduce::SRoi>& roi, uint16_t classes, double min, double max)
  {
    auto data = HistogramDataPtr::create();
    data->roi = roi;
    data->numClasses = classes;
    data->useRange = true;
    data->rangeMin = min;
    data->rangeMax = max;
    h.worker->AddHistogramData(data);
    return data;
  }
  std::vector<CPoint> LinePoints(const std::shared_ptr<reduce::SRoi>& roi)
  {
    return OnWorker(h.worker, [roi] {
      std::vector<CPoint> points;
      std::vector<int32_t> counts;
      roi->GetLinePixels(points, counts);
      return points;
    });
  }
  void Calibrate(double ihfov, double ivfov, float distance)
  {
    OnWorkerVoid(h.worker, [w = h.worker, ihfov, ivfov, distance] {
      auto& set = w->GetReduceObjects();
      auto fov = set.GetFOV(true);
      fov->valid = true;
      fov->ihfov = ihfov;
      fov->ivfov = ivfov;
      auto parameters = set.GetObjectParameters(true);
      parameters->valid = true;
      parameters->distance = distance;
    });
  }

  CContainerFolder folder;
  QString path;
  CWorkerHarness h;
  CReports reports{h};
  std::shared_ptr<reduce::SRoi> rect;
  std::shared_ptr<reduce::SRoi> line;
};

TEST_F(WorkerPlots, RecordsFollowEveryFrameShown)
{
  const auto thick = Profile(rect);
  const auto sampled = Profile(line);
  const auto histogram = Histogram(rect, 10, 1000.0, 1030.0);
  const std::vector<uint8_t> mask = test::MaskOf(h.worker, rect);
  const std::vector<CPoint> points = LinePoints(line);
  ASSERT_FALSE(points.empty());
  for (uint32_t k : {2u, 1u}) {
    h.relay.names.clear();
    h.worker->JumpTo(k);
    ASSERT_TRUE(h.Drain());
    const std::vector<double> values = test::FrameValues(k, kWidth, kHeight);
    EXPECT_EQ(Read(thick).values, ColumnMeans(values, mask)) << k;
    EXPECT_EQ(Read(thick).length.size(), Read(thick).values.size());
    QList<float> along;
    for (const CPoint& p : points)
      along.append(float(values[std::size_t(p.y) * kWidth + std::size_t(p.x)]));
    EXPECT_EQ(Read(sampled).values, along) << k;
    QList<quint32> counts(10, 0);
    for (std::size_t i = 0; i < values.size(); ++i)
      if (mask[i] != 0)
        ++counts[std::min<qsizetype>(qsizetype((values[i] - 1000.0) / 3.0), 9)];
    EXPECT_EQ(Read(histogram).second, counts) << k;
    // Profiles first, then histograms, then the refresh's end.
    const int profile = h.relay.names.lastIndexOf(QLatin1String("lineProfileUpdated"));
    const int hist = h.relay.names.lastIndexOf(QLatin1String("histogramUpdated"));
    EXPECT_LT(profile, hist);
    EXPECT_LT(hist, h.relay.names.lastIndexOf(QLatin1String("plotsUpdated")));
  }
  // Without a calibration the positions are 1, 2, 3 ...
  EXPECT_FALSE(Read(sampled).lengthValid);
  EXPECT_EQ(Read(sampled).length.first(), 1.0f);
  EXPECT_EQ(Read(sampled).length.last(), float(points.size()));
  // A removed record is no longer computed.
  h.worker->RemoveHistogramData(histogram);
  h.worker->RemoveHistogramData(histogram);
  h.worker->RemoveLineProfileData(thick);
  reports.histograms.clear();
  reports.profiles.clear();
  h.worker->JumpTo(0);
  ASSERT_TRUE(h.Drain());
  EXPECT_TRUE(reports.histograms.empty());
  ASSERT_EQ(reports.profiles.size(), 1u);
  EXPECT_EQ(reports.profiles[0], sampled);
}

TEST_F(WorkerPlots, AnRoiEditRecomputesOnlyItsRecords)
{
  const auto thick = Profile(rect);
  const auto histogram = Histogram(rect, 4, 1000.0, 1020.0);
  const auto sampled = Profile(line);
  ASSERT_TRUE(h.Drain());
  reports.profiles.clear();
  reports.histograms.clear();
  h.worker->UpdateRoi(rect, Rect(2, 0, 8, 6));
  ASSERT_TRUE(h.Drain());
  ASSERT_EQ(reports.profiles.size(), 1u);
  EXPECT_EQ(reports.profiles[0], thick);
  ASSERT_EQ(reports.histograms.size(), 1u);
  const std::vector<uint8_t> mask = test::MaskOf(h.worker, rect);
  EXPECT_EQ(Read(thick).values, ColumnMeans(test::FrameValues(0, kWidth, kHeight), mask));
  // Moved off the image, the ROI has no pixel: every class is empty.
  h.worker->UpdateRoi(rect, Rect(20, 20, 24, 24));
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(Read(histogram).second, QList<quint32>(4, 0));
  EXPECT_TRUE(Read(thick).values.isEmpty());
}

TEST_F(WorkerPlots, HistogramSettings)
{
  const auto histogram = Histogram(rect, 4, 1000.0, 1020.0);
  h.worker->SetHistogramSettings(histogram, 10, true, 0.0, 100.0);
  ASSERT_TRUE(h.Drain());
  const QList<float> centres = Read(histogram).first;
  ASSERT_EQ(centres.size(), 10);
  EXPECT_FLOAT_EQ(centres.first(), 5.0f);
  EXPECT_FLOAT_EQ(centres.last(), 95.0f);
  // Every value is at least 1000: all in the last class.
  const std::vector<uint8_t> mask = test::MaskOf(h.worker, rect);
  const auto inside = quint32(std::count_if(mask.begin(), mask.end(), [](uint8_t b) { return b != 0; }));
  ASSERT_GT(inside, 0u);
  EXPECT_EQ(Read(histogram).second.last(), inside);
  // No class could hold a pixel: refused, nothing recomputed or reported.
  reports.histograms.clear();
  h.worker->SetHistogramSettings(histogram, 0, true, 0.0, 100.0);
  ASSERT_TRUE(h.Drain());
  EXPECT_TRUE(reports.histograms.empty());
  EXPECT_EQ(histogram->numClasses, 10);
  // The same settings again are computed and reported again.
  h.worker->SetHistogramSettings(histogram, 10, true, 0.0, 100.0);
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(reports.histograms.size(), 1u);
}

TEST_F(WorkerPlots, PositionsInCentimetresWithAFieldOfView)
{
  // 1000 and 2000 microradians at 2 m: 0.2 cm per column, 0.4 cm per row.
  Calibrate(1000.0, 2000.0, 2.0f);
  const auto thick = Profile(rect);
  const auto forward = Profile(line);
  const auto leftward = AddRoi(h.worker, reduce::ERoiType::Line, {{6, 2}, {1, 2}});
  const auto backward = Profile(leftward);
  const auto column = AddRoi(h.worker, reduce::ERoiType::Rect, Rect(3, 0, 3.9, 6));
  const auto single = Profile(column);
  ASSERT_TRUE(h.Drain());
  const SProfile t = Read(thick);
  ASSERT_TRUE(t.lengthValid);
  ASSERT_GE(t.length.size(), 2);
  const auto n = double(t.length.size());
  EXPECT_FLOAT_EQ(t.length.first(), 0.0f);
  EXPECT_FLOAT_EQ(t.length.last(), float((n - 1) * n * 0.2 / (n - 1)));
  // A line pairs its horizontal extent with the vertical field of view:
  // six points across six columns measure 6 x 0.4 cm.
  const SProfile f = Read(forward);
  ASSERT_EQ(f.length.size(), 6);
  for (int i = 0; i < 6; ++i)
    EXPECT_FLOAT_EQ(f.length[i], float(2.4 / 6 * i)) << i;
  // Drawn the other way, the line measures the same.
  EXPECT_EQ(Read(backward).length, f.length);
  // A single column is at 0.
  EXPECT_EQ(Read(single).length, QList<float>{0.0f});
  // The ROI's own distance overrides the document's.
  h.worker->UpdateRoiObjPar(line, false, 1.0, true, 4.0);
  ASSERT_TRUE(h.Drain());
  EXPECT_FLOAT_EQ(Read(forward).length.last(), float(2.4 * 2 / 6 * 5));
}

TEST_F(WorkerPlots, OwnValuesAndTheInputsTheKernelsAreNotGiven)
{
  const auto thick = Profile(rect);
  const auto histogram = Histogram(rect, 3, 0.0, 30.0);
  ASSERT_TRUE(h.Drain());
  const SProfile before = Read(thick);
  // The ROI's own re-converted values are profiled and counted instead of
  // the frame's.
  OnWorkerVoid(h.worker, [rect = rect] {
    rect->UpdatePixelIndices(kWidth, kHeight);
    rect->pixelValues.assign(rect->pixelIndices.size(), 12.0f);
    rect->pixelFlags.assign(rect->pixelIndices.size(), 0);
    rect->hasOwnPixelValues = true;
  });
  h.worker->SetLineProfileSettings(thick, EThickProfileType::Horizontal, EThickProfileStat::Max);
  h.worker->SetHistogramSettings(histogram, 3, true, 0.0, 30.0);
  ASSERT_TRUE(h.Drain());
  const SProfile own = Read(thick);
  ASSERT_EQ(own.values.size(), before.values.size());
  for (float v : own.values)
    EXPECT_EQ(v, 12.0f);
  EXPECT_EQ(Read(histogram).second[1], quint32(OnWorker(h.worker, [rect = rect] { return rect->pixelIndices.size(); })));

  // An index outside the frame: the record keeps its last result.
  OnWorkerVoid(h.worker, [rect = rect] {
    rect->pixelIndices.back() = kWidth * kHeight;
    rect->pixelValues.assign(rect->pixelIndices.size(), 20.0f);
  });
  h.worker->SetLineProfileSettings(thick, EThickProfileType::Horizontal, EThickProfileStat::Min);
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(Read(thick).values, own.values);

  // A mask that does not cover the frame (the frame grew): skipped until the
  // mask is made again.
  OnWorkerVoid(h.worker, [rect = rect] {
    rect->hasOwnPixelValues = false;
    rect->ResizeMask(4, 3);
  });
  const auto counts = Read(histogram).second;
  h.worker->SetHistogramSettings(histogram, 3, true, 1000.0, 1030.0);
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(Read(histogram).second, counts);
}

} // namespace
