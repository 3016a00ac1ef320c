// The root model's plot operations over documents with real workers, the
// least plot models they make, and temporal plots of measurement functions:
// over one document on its worker, over two documents built by both
// workers in sync in the three alignments, against the values a scalar
// reference gives over the same frames.

#include "qorir/plots/TemporalPlotFuncContext.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/tests/plots/PlotTestSupport.h"
#include "qorir/tests/worker/WorkerPlotFixture.h"

#include <QSignalSpy>
#include <QUrl>

#include <memory>

namespace {

using namespace qor;
using qor::ir::CorvixModel;
using qor::ir::DocumentModel;
using qor::ir::HistogramModel;
using qor::ir::LineProfileItemModel;
using qor::ir::LineProfileModel;
using qor::ir::MeasurementFunctionModel;
using qor::ir::RoiModel;
using qor::ir::TemporalPlotItemModel;
using qor::ir::TemporalPlotModel;

constexpr uint32_t kWidth = 8;
constexpr uint32_t kHeight = 6;
constexpr int64_t kTicksPerMs = 10000;

// The image ROI's mean of frame k of a test recording: every pixel counts.
double ImageMean(uint32_t k)
{
  return test::MaskedMean(test::FrameValues(k, kWidth, kHeight), std::vector<uint8_t>(kWidth * kHeight, 1));
}

test::SRecordingSpec Timed(std::vector<int64_t> timesMs)
{
  test::SRecordingSpec spec = test::Frames(uint32_t(timesMs.size()), kWidth, kHeight);
  spec.timesMs = std::move(timesMs);
  return spec;
}

std::vector<int64_t> Every(int64_t startMs, int64_t stepMs, int count)
{
  std::vector<int64_t> times;
  for (int i = 0; i < count; ++i)
    times.push_back(startMs + i * stepMs);
  return times;
}

struct SSamples
{
  QList<float> values;
  QList<int64_t> times;
  QList<uint64_t> frames;
  int64_t baseTime = 0;
};

SSamples Read(const TemporalPlotDataPtr& data)
{
  QMutexLocker lock(&data->mutex);
  return {data->values, data->times, data->frameNumbers, data->baseTime};
}

class PlotModels : public ::testing::Test
{
protected:
  void TearDown() override
  {
    model.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  DocumentModel* Open(const QString& name, const test::SRecordingSpec& spec)
  {
    const QString path = folder.Single(name, spec);
    EXPECT_FALSE(path.isEmpty());
    DocumentModel* doc = model->createDocument(QUrl::fromLocalFile(path).toString());
    Settle();
    doc->setModuleName(name);
    doc->filePlayer()->setFrameNumber(0);
    Settle();
    return doc;
  }
  // Every request posted so far has run and its reports have arrived, twice
  // over (a report may post a request).
  void Settle() { test::SettleDocuments(*model, m_token); }

  bool WaitIdle(TemporalPlotItemModel* item)
  {
    const bool ok = QTest::qWaitFor([&] { return !item->building(); }, 30000);
    Settle();
    return ok;
  }

  test::CContainerFolder folder;
  std::unique_ptr<CorvixModel> model = std::make_unique<CorvixModel>();
  qulonglong m_token = 9000;
};

TEST_F(PlotModels, CreateOperationsLimitTheirArgumentsAndDeleteWithdrawTheRecords)
{
  DocumentModel* doc = Open(QStringLiteral("A"), test::Frames(3, kWidth, kHeight));
  RoiModel* rect = doc->rois()->createRoi(RoiModel::RECT);
  rect->setPoints(test::Rect(1, 1, 5, 4));
  Settle();

  LineProfileModel* empty = model->createLineProfile(doc, nullptr, 0, 0);
  EXPECT_EQ(empty->items()->size(), 0);
  EXPECT_TRUE(model->lineProfiles()->contains(empty));
  EXPECT_EQ(empty->parent(), model.get());
  LineProfileModel* profiles = model->createLineProfile(doc, rect, 7, 9);
  ASSERT_EQ(profiles->items()->size(), 1);
  auto* profile = qobject_cast<LineProfileItemModel*>(profiles->items()->at(0));
  EXPECT_EQ(profile->thickProfileType(), LineProfileItemModel::TYPE_VERT);
  EXPECT_EQ(profile->thickProfileStat(), LineProfileItemModel::STAT_MEAN);
  EXPECT_TRUE(profile->isThick());
  Settle();
  // The worker's result reaches the item's own lists: one mean per row.
  EXPECT_FALSE(profile->valueList().isEmpty());
  EXPECT_EQ(profile->valueList(), profile->data()->values);

  TemporalPlotModel* temporal = model->createTemporalPlot(doc, rect, -1);
  EXPECT_EQ(temporal->axisUnit(), TemporalPlotItemModel::AXIS_REL_TIME);
  ASSERT_EQ(temporal->items()->size(), 1);
  EXPECT_EQ(qobject_cast<TemporalPlotItemModel*>(temporal->items()->at(0))->stat(), TemporalPlotItemModel::STAT_MEAN);
  EXPECT_EQ(model->createTemporalPlot(doc, rect, 1, 2)->axisUnit(), TemporalPlotItemModel::AXIS_ABS_TIME);
  EXPECT_EQ(model->createTemporalPlotsForAllRois(doc, false, 1)->items()->size(), 1);
  EXPECT_EQ(model->createTemporalPlotsForAllRois(doc, true, 1)->items()->size(), 2);
  EXPECT_EQ(model->createTemporalPlotForFunction(nullptr, 0)->items()->size(), 0);

  HistogramModel* histograms = model->createHistogramForAllRois(doc, true, 256);
  EXPECT_EQ(histograms->numClasses(), 256);
  EXPECT_EQ(histograms->items()->size(), 2);
  HistogramModel* histogram = model->createHistogram(doc, rect, 16);
  Settle();
  auto* bars = qobject_cast<ir::HistogramItemModel*>(histogram->items()->at(0));
  ASSERT_NE(bars, nullptr);
  EXPECT_EQ(bars->countList().size(), 16);
  quint32 counted = 0;
  for (quint32 c : bars->countList())
    counted += c;
  EXPECT_EQ(counted, rect->numPixels());
  // The next frame recomputes the records; an edit of the ROI does too.
  const QList<float> before = profile->valueList();
  doc->filePlayer()->setFrameNumber(2);
  Settle();
  EXPECT_NE(profile->valueList(), before);
  rect->setPoints(test::Rect(0, 0, 8, 6));
  Settle();
  EXPECT_EQ(profile->valueList().size(), 6);

  // Deleting a plot model withdraws its records from the worker.
  const HistogramDataPtr record = bars->data();
  model->deleteHistogram(histogram);
  model->deleteLineProfile(profiles);
  model->deleteTemporalPlot(temporal);
  model->deleteHistogram(nullptr);
  EXPECT_FALSE(model->histograms()->contains(histogram));
  EXPECT_FALSE(model->lineProfiles()->contains(profiles));
  EXPECT_FALSE(model->temporalPlots()->contains(temporal));
  Settle();
  const auto listed = test::OnWorker(doc->worker(), [w = doc->worker(), record] {
    // Nothing of a withdrawn record is computed any more.
    QMutexLocker lock(&record->mutex);
    return record->counts;
  });
  doc->filePlayer()->setFrameNumber(1);
  Settle();
  QMutexLocker lock(&record->mutex);
  EXPECT_EQ(record->counts, listed);
}

TEST_F(PlotModels, AFunctionOverOneDocumentIsBuiltOnItsWorker)
{
  DocumentModel* doc = Open(QStringLiteral("A"), Timed(Every(0, 100, 6)));
  MeasurementFunctionModel* func = model->measurementFunctions()->createFunction(
      QStringLiteral("F"), Qt::red, QStringLiteral("doc[A].roi[Image].max * 2"), ir::StandardUnit::Error);
  ASSERT_TRUE(func->valid());
  ASSERT_TRUE(func->isFile());
  TemporalPlotModel* plots = model->createTemporalPlotForFunction(func, TemporalPlotItemModel::ALIGN_REL_TIME);
  ASSERT_EQ(plots->items()->size(), 1);
  auto* item = qobject_cast<TemporalPlotItemModel*>(plots->items()->at(0));
  ASSERT_TRUE(WaitIdle(item));
  const SSamples s = Read(item->data());
  QList<float> expected;
  QList<int64_t> times;
  for (uint32_t k = 0; k < 6; ++k) {
    expected.append(float(2.0 * (1000 + 10 * k + 6)));
    times.append(int64_t(k) * 100 * kTicksPerMs);
  }
  EXPECT_EQ(s.values, expected);
  EXPECT_EQ(s.times, times);
  EXPECT_EQ(item->valueList(), s.values);
  EXPECT_FALSE(item->dirty());
  EXPECT_EQ(doc->moduleName(), QStringLiteral("A"));
}

struct SAlignCase
{
  const char* name;
  int align;
  std::vector<int64_t> bTimes;
  // (frame of A, frame of B) per point and the point times in ms.
  std::vector<std::pair<uint32_t, uint32_t>> frames;
  std::vector<int64_t> timesMs;
  int64_t baseMs;
};

class PlotModelsAligned : public PlotModels, public ::testing::WithParamInterface<SAlignCase>
{
};

TEST_P(PlotModelsAligned, AFunctionOverTwoDocumentsStepsBothWorkersInSync)
{
  const SAlignCase& c = GetParam();
  Open(QStringLiteral("A"), Timed(Every(0, 100, 10)));
  Open(QStringLiteral("B"), Timed(c.bTimes));
  MeasurementFunctionModel* func = model->measurementFunctions()->createFunction(
      QStringLiteral("F"), Qt::red, QStringLiteral("doc[A].roi[Image].mean + doc[B].roi[Image].mean"),
      ir::StandardUnit::Error);
  ASSERT_TRUE(func->valid());
  ASSERT_TRUE(func->isFile());
  QSignalSpy built(model->measurementFunctions(), &ir::MeasurementFunctionsModel::temporalPlotBuilt);
  TemporalPlotModel* plots = model->createTemporalPlotForFunction(func, c.align);
  auto* item = qobject_cast<TemporalPlotItemModel*>(plots->items()->at(0));
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->data()->multiFile);
  ASSERT_TRUE(WaitIdle(item));
  ASSERT_EQ(built.count(), 1);
  const SSamples s = Read(item->data());
  QList<float> values;
  QList<int64_t> times;
  QList<uint64_t> steps;
  for (std::size_t i = 0; i < c.frames.size(); ++i) {
    values.append(float(ImageMean(c.frames[i].first) + ImageMean(c.frames[i].second)));
    times.append(c.timesMs[i] * kTicksPerMs);
    steps.append(i);
  }
  EXPECT_EQ(built.at(0).at(1).toBool(), !c.frames.empty());
  EXPECT_EQ(s.values, values);
  EXPECT_EQ(s.times, times);
  EXPECT_EQ(s.frames, steps);
  if (!c.frames.empty()) {
    EXPECT_EQ(s.baseTime, test::TestFrameTime(c.baseMs).ToFileTime());
  }
  EXPECT_TRUE(model->measurementFunctions()->runningMultiFileBuilds().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, PlotModelsAligned,
    ::testing::Values(
        // One frame of each in lockstep, whatever the rates; the shorter ends it.
        SAlignCase{"Frame", TemporalPlotItemModel::ALIGN_FRAME, Every(0, 300, 4),
                   {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, {0, 100, 200, 300}, 0},
        // Each from its own start: one point per frame of the slower, A at
        // its latest frame not after the target.
        SAlignCase{"RelativeTime", TemporalPlotItemModel::ALIGN_REL_TIME, Every(5000, 300, 4),
                   {{0, 0}, {3, 1}, {6, 2}, {9, 3}}, {0, 300, 600, 900}, 0},
        // From the later start of the two.
        SAlignCase{"AbsoluteTime", TemporalPlotItemModel::ALIGN_ABS_TIME, Every(200, 300, 4),
                   {{2, 0}, {5, 1}, {8, 2}, {9, 3}}, {0, 300, 600, 900}, 200},
        // Recordings that do not overlap in time have no common point.
        SAlignCase{"NoOverlap", TemporalPlotItemModel::ALIGN_ABS_TIME, Every(2000, 300, 4), {}, {}, 0}),
    [](const ::testing::TestParamInfo<SAlignCase>& info) { return std::string(info.param.name); });

TEST_F(PlotModels, AMultiDocumentBuildEndsWhenOneDocumentGoes)
{
  Open(QStringLiteral("A"), Timed(Every(0, 100, 10)));
  DocumentModel* b = Open(QStringLiteral("B"), Timed(Every(0, 100, 10)));
  MeasurementFunctionModel* func = model->measurementFunctions()->createFunction(
      QStringLiteral("F"), Qt::red, QStringLiteral("doc[A].roi[Image].mean - doc[B].roi[Image].mean"),
      ir::StandardUnit::Error);
  ASSERT_TRUE(func->valid());
  QSignalSpy built(model->measurementFunctions(), &ir::MeasurementFunctionsModel::temporalPlotBuilt);
  // Hold B's worker so that the build cannot finish before B goes.
  auto gate = std::make_shared<QSemaphore>(0);
  b->worker()->run([gate] { gate->acquire(); });
  TemporalPlotModel* plots = model->createTemporalPlotForFunction(func, TemporalPlotItemModel::ALIGN_FRAME);
  auto* item = qobject_cast<TemporalPlotItemModel*>(plots->items()->at(0));
  ASSERT_TRUE(item->building());
  model->deleteDocument(b);
  gate->release();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(WaitIdle(item));
  ASSERT_EQ(built.count(), 1);
  EXPECT_FALSE(built.at(0).at(1).toBool());
  // The remaining worker stopped without a second report: every request
  // posted to it has run and its reports have arrived.
  Settle();
  EXPECT_EQ(built.count(), 1);
  QMutexLocker lock(&item->data()->mutex);
  EXPECT_FALSE(item->data()->building);
}

} // namespace
