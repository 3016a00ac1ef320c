// Temporal plot modules over documents with real workers: curves added and
// refused, builds, cancels and resets, buildAll's one pass per document,
// live curves, the axes and view modes over curves with known samples, the
// y-axis units, the removals, base times under time-zone rules and the CSV
// file's bytes.

#include "qorir/functions/MeasurementFunctionsModel.h"
#include "qorir/plots/TemporalPlotFuncContext.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/tests/functions/FakeMeasFuncContext.h"
#include "qorir/tests/worker/WorkerPlotFixture.h"
#include "qorir/views/GraphView.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

using namespace qor;
using qor::ir::CorvixModel;
using qor::ir::DocumentModel;
using qor::ir::MeasurementFunctionModel;
using qor::ir::RoiModel;
using qor::ir::TemporalPlotItemModel;
using qor::ir::TemporalPlotModel;
using U = qor::ir::Enums::StandardUnit;

constexpr uint32_t kWidth = 8;
constexpr uint32_t kHeight = 6;
constexpr int64_t kTicksPerSecond = 10000000;

// The names of the signals a model emitted, in order.
struct CRecorder
{
  explicit CRecorder(QObject* object) { recorder.watch(object); }
  int Count(const QString& name) const { return int(recorder.log.count(name)); }

  qor::ir::test::SignalRecorder recorder;
  QStringList& got = recorder.log;
};

class TemporalPlots : public ::testing::Test
{
protected:
  void TearDown() override
  {
    model.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  DocumentModel* Open(const QString& name, int frames = 6)
  {
    const QString path = folder.Single(name, test::Frames(uint32_t(frames), kWidth, kHeight));
    EXPECT_FALSE(path.isEmpty());
    DocumentModel* doc = model->createDocument(QUrl::fromLocalFile(path).toString());
    Settle();
    doc->setModuleName(name);
    doc->filePlayer()->setFrameNumber(0);
    Settle();
    return doc;
  }
  RoiModel* Rect(DocumentModel* doc, const QString& name = QStringLiteral("Box1"))
  {
    RoiModel* roi = doc->rois()->createRoi(RoiModel::RECT);
    roi->setPoints(test::Rect(1, 1, 5, 4));
    roi->setName(name);
    Settle();
    return roi;
  }
  // Every request posted so far has run and its reports have arrived.
  void Settle()
  {
    for (int round = 0; round < 2; ++round) {
      for (QObject* item : model->documentList()->items()) {
        auto* doc = static_cast<DocumentModel*>(item);
        const qulonglong token = ++m_token;
        qulonglong got = 0;
        const auto c = QObject::connect(doc, &DocumentModel::syncTokenOut, doc, [&](qulonglong t) { got = t; });
        doc->syncTokenIn(token);
        EXPECT_TRUE(QTest::qWaitFor([&] { return got == token; }, 20000));
        QObject::disconnect(c);
      }
      QCoreApplication::processEvents();
    }
  }
  bool WaitIdle(TemporalPlotItemModel* item)
  {
    const bool ok = QTest::qWaitFor([&] { return !item->building(); }, 30000);
    Settle();
    return ok;
  }
  // Replaces the record's samples (the worker is idle) and reports them.
  static void Fill(TemporalPlotModel* plots, TemporalPlotItemModel* item, const QList<uint64_t>& frames,
                   const QList<int64_t>& times, int64_t baseTime)
  {
    const TemporalPlotDataPtr data = item->data();
    {
      QMutexLocker lock(&data->mutex);
      data->ClearSamples();
      for (qsizetype i = 0; i < frames.size(); ++i) {
        data->values.append(float(i) + 0.5f);
        data->frameNumbers.append(frames[i]);
        data->times.append(times[i]);
      }
      data->baseTime = baseTime;
    }
    plots->temporalPlotUpdatedFunc(data);
  }
  static QList<uint64_t> Range(uint64_t first, int count)
  {
    QList<uint64_t> out;
    for (int i = 0; i < count; ++i)
      out.append(first + uint64_t(i));
    return out;
  }
  static QList<int64_t> Seconds(int count, int64_t stepTicks = kTicksPerSecond)
  {
    QList<int64_t> out;
    for (int i = 0; i < count; ++i)
      out.append(i * stepTicks);
    return out;
  }
  static TemporalPlotItemModel* At(TemporalPlotModel* plots, int i)
  {
    return qobject_cast<TemporalPlotItemModel*>(plots->items()->at(i));
  }
  TemporalPlotModel* Module() { return model->createTemporalPlot(nullptr, nullptr, 0); }

  test::CContainerFolder folder;
  std::unique_ptr<CorvixModel> model = std::make_unique<CorvixModel>();
  qulonglong m_token = 7000;
};

TEST_F(TemporalPlots, CurvesAreIdentifiedByDocumentRoiAndLimitedStatistic)
{
  DocumentModel* doc = Open(QStringLiteral("A"));
  RoiModel* roi = Rect(doc);
  TemporalPlotModel* plots = Module();
  EXPECT_EQ(plots->axisUnit(), TemporalPlotItemModel::AXIS_REL_TIME);
  EXPECT_EQ(plots->viewModeIndex(), TemporalPlotModel::VIEW_FOLLOW);
  EXPECT_TRUE(plots->follow());
  EXPECT_TRUE(plots->yLeftAutoScale());
  EXPECT_TRUE(plots->yRightAutoScale());
  EXPECT_EQ(plots->leftUnit(), U::Error);
  EXPECT_EQ(plots->rightUnit(), U::Error);
  EXPECT_FALSE(plots->dirty() || plots->canBuildAll() || plots->canClearLiveDataOnAll());
  EXPECT_EQ(plots->axisUnitStrings(),
            (QStringList{QStringLiteral("Frame"), QStringLiteral("Relative Time"), QStringLiteral("Absolute Time")}));
  EXPECT_EQ(plots->leftAxisLabel(), QStringLiteral("Error"));

  TemporalPlotItemModel* mean = plots->addPlot(doc, roi, 7);
  ASSERT_NE(mean, nullptr);
  EXPECT_EQ(mean->stat(), TemporalPlotItemModel::STAT_MEAN);
  for (int stat : {2, 7, -1})
    EXPECT_EQ(plots->addPlot(doc, roi, stat), nullptr) << stat;
  TemporalPlotItemModel* max = plots->addPlot(doc, roi, 1);
  ASSERT_NE(max, nullptr);
  EXPECT_EQ(plots->items()->size(), 2);
  EXPECT_TRUE(plots->canBuildAll());
  EXPECT_EQ(plots->leftUnit(), U::Counts);

  // The setters keep what addPlot would keep.
  struct SClamp
  {
    const char* name;
    std::function<void(int)> set;
    std::function<int()> get;
    int in;
    int stored;
  };
  const SClamp clamps[] = {
      {"stat", [&](int v) { max->setStat(v); }, [&] { return int(max->stat()); }, 9, 2},
      {"statIndex", [&](int v) { max->setStatIndex(v); }, [&] { return max->statIndex(); }, -4, 2},
      {"axis", [&](int v) { max->setAxis(v); }, [&] { return max->axis(); }, 5, 1},
      {"align", [&](int v) { max->setAlign(v); }, [&] { return int(max->align()); }, -3, 0},
  };
  for (const SClamp& c : clamps) {
    c.set(c.in);
    EXPECT_EQ(c.get(), c.stored) << c.name;
  }

  // A module without the root makes no function curve.
  TemporalPlotModel orphan;
  MeasurementFunctionModel* func = model->measurementFunctions()->createFunction(
      QStringLiteral("F"), Qt::red, QStringLiteral("doc[A].roi[Box1].mean"), U::Error);
  EXPECT_EQ(orphan.addPlotForFunction(func, 0), nullptr);
  EXPECT_EQ(orphan.items()->size(), 0);
  ASSERT_TRUE(WaitIdle(mean));
  ASSERT_TRUE(WaitIdle(max));
}

TEST_F(TemporalPlots, ACancelledBuildStaysBuildingUntilTheWorkerReports)
{
  DocumentModel* doc = Open(QStringLiteral("A"));
  RoiModel* roi = Rect(doc);
  TemporalPlotModel* plots = Module();
  auto gate = std::make_shared<QSemaphore>(0);
  doc->worker()->run([gate] { gate->acquire(); });
  TemporalPlotItemModel* item = plots->addPlot(doc, roi, 2);
  ASSERT_TRUE(item->building());
  QSignalSpy building(item, &TemporalPlotItemModel::buildingChanged);
  item->cancelBuild();
  EXPECT_TRUE(item->building());
  // A second build while one runs posts nothing.
  item->build();
  gate->release();
  ASSERT_TRUE(WaitIdle(item));
  EXPECT_EQ(building.count(), 1);
  EXPECT_TRUE(item->dirty());
  EXPECT_TRUE(plots->dirty());

  // Built again: clean, and the curve holds what the record holds.
  item->build();
  ASSERT_TRUE(WaitIdle(item));
  EXPECT_FALSE(item->dirty());
  EXPECT_EQ(item->valueList().size(), 6);
  {
    QMutexLocker lock(&item->data()->mutex);
    EXPECT_EQ(item->valueList(), item->data()->values);
    EXPECT_EQ(item->frameNumberList(), item->data()->frameNumbers);
  }
  // A record emptied and refilled past the curve's count between two copies
  // is copied whole, not from the curve's last sample on.
  {
    QMutexLocker lock(&item->data()->mutex);
    item->data()->ClearSamples();
    for (int i = 0; i < 8; ++i) {
      item->data()->values.append(-1.0f);
      item->data()->times.append(i);
      item->data()->frameNumbers.append(uint64_t(i));
    }
  }
  item->updateFromData();
  EXPECT_EQ(item->valueList(), QList<float>(8, -1.0f));
  // Reset empties the curve and its record.
  QSignalSpy updated(item, &TemporalPlotItemModel::updated);
  item->reset();
  EXPECT_EQ(updated.count(), 1);
  EXPECT_TRUE(item->valueList().isEmpty());
  QMutexLocker lock(&item->data()->mutex);
  EXPECT_TRUE(item->data()->values.isEmpty());
}

TEST_F(TemporalPlots, BuildAllWalksEachRecordingOnceForAllItsCurves)
{
  DocumentModel* a = Open(QStringLiteral("A"));
  DocumentModel* b = Open(QStringLiteral("B"));
  RoiModel* ra = Rect(a);
  RoiModel* rb = Rect(b);
  TemporalPlotModel* plots = Module();
  TemporalPlotItemModel* first = plots->addPlot(a, ra, 0);
  TemporalPlotItemModel* other = plots->addPlot(b, rb, 2);
  TemporalPlotItemModel* second = plots->addPlot(a, ra, 1);
  for (auto* item : {first, other, second})
    ASSERT_TRUE(WaitIdle(item));

  QList<TemporalPlotDataPtr> order;
  QObject::connect(a, &DocumentModel::temporalPlotUpdated, plots,
                   [&](DocumentModel*, TemporalPlotDataPtr d) { order.append(d); });
  auto gate = std::make_shared<QSemaphore>(0);
  a->worker()->run([gate] { gate->acquire(); });
  plots->buildAll();
  for (auto* item : {first, other, second}) {
    EXPECT_TRUE(item->building());
    EXPECT_TRUE(item->valueList().isEmpty());
  }
  gate->release();
  for (auto* item : {first, other, second})
    ASSERT_TRUE(WaitIdle(item));
  // One pass: the two records of A step frame by frame together, in the
  // order of the curves.
  ASSERT_EQ(order.size(), 12);
  for (int i = 0; i < order.size(); ++i)
    EXPECT_EQ(order[i], i % 2 == 0 ? first->data() : second->data()) << i;
  for (auto* item : {first, other, second}) {
    EXPECT_FALSE(item->dirty());
    EXPECT_EQ(item->valueList().size(), 6);
  }
}

TEST_F(TemporalPlots, LiveCurvesAppendReplaceTheLastAndClear)
{
  DocumentModel* doc = Open(QStringLiteral("A"));
  RoiModel* roi = Rect(doc);
  doc->worker()->SetLiveSource(true);
  Settle();
  ASSERT_FALSE(doc->isFile());
  TemporalPlotModel* plots = Module();
  TemporalPlotItemModel* item = plots->addPlot(doc, roi, 2);
  EXPECT_FALSE(item->building());
  EXPECT_FALSE(item->isFile());
  EXPECT_TRUE(plots->canClearLiveDataOnAll());
  EXPECT_FALSE(plots->canBuildAll());
  Settle();
  // The current frame is sampled at once; the same frame again replaces
  // the last sample, a new one appends.
  for (uint32_t frame : {2, 2, 3}) {
    doc->worker()->JumpTo(frame);
    Settle();
  }
  const QList<uint64_t> frames = item->frameNumberList();
  ASSERT_GE(frames.size(), 2);
  EXPECT_EQ(frames.mid(frames.size() - 2), (QList<uint64_t>{2, 3}));
  EXPECT_EQ(frames.count(2), 1);
  {
    QMutexLocker lock(&item->data()->mutex);
    EXPECT_EQ(item->valueList(), item->data()->values);
  }
  // buildAll leaves live curves alone.
  plots->buildAll();
  EXPECT_FALSE(item->building());

  plots->setViewModeIndex(TemporalPlotModel::VIEW_MANUAL);
  plots->clearLiveDataOnAll();
  EXPECT_TRUE(item->valueList().isEmpty());
  EXPECT_EQ(plots->viewModeIndex(), TemporalPlotModel::VIEW_FOLLOW);
  // The next data-range updates show all data, even over a moved window.
  plots->setXViewMin(0.0);
  for (uint32_t frame : {4, 5}) {
    doc->worker()->JumpTo(frame);
    Settle();
  }
  ASSERT_EQ(item->frameNumberList(), (QList<uint64_t>{4, 5}));
  EXPECT_EQ(plots->xViewMin(), plots->xDataMin());
  EXPECT_EQ(plots->xViewMax(), plots->xDataMax());

  // A dirty report of a live curve restarts it instead of marking it.
  item->setStat(0);
  Settle();
  EXPECT_FALSE(item->dirty());
  EXPECT_EQ(item->frameNumberList().size(), 1);
}

TEST_F(TemporalPlots, AxesPutCurvesOnOneTimeLineAndKeepTheShownFractionOnASwitch)
{
  DocumentModel* a = Open(QStringLiteral("A"));
  DocumentModel* b = Open(QStringLiteral("B"));
  TemporalPlotModel* plots = Module();
  TemporalPlotItemModel* pa = plots->addPlot(a, Rect(a), 2);
  TemporalPlotItemModel* pb = plots->addPlot(b, Rect(b), 2);
  ASSERT_TRUE(WaitIdle(pa));
  ASSERT_TRUE(WaitIdle(pb));
  plots->setViewModeIndex(TemporalPlotModel::VIEW_MANUAL);
  const int64_t base = 133000000000000000;
  // B starts 10 s after A; 100 frames each, one a second.
  Fill(plots, pa, Range(0, 100), Seconds(100), base);
  Fill(plots, pb, Range(0, 100), Seconds(100), base + 10 * kTicksPerSecond);
  EXPECT_EQ(plots->xDataMin(), 0.0);
  EXPECT_EQ(plots->xDataMax(), 109.0 * kTicksPerSecond);
  EXPECT_EQ(pb->xData(), pb->times());

  // The second quarter of the data, in time, then in frames.
  plots->panViewXScaled(0.25, 0.5);
  EXPECT_EQ(plots->viewModeIndex(), TemporalPlotModel::VIEW_MANUAL);
  CRecorder signals(plots);
  plots->setAxisUnit(TemporalPlotItemModel::AXIS_FRAME);
  EXPECT_EQ(pa->xData(), pa->frameNumbers());
  EXPECT_EQ(plots->xDataMin(), 0.0);
  EXPECT_EQ(plots->xDataMax(), 99.0);
  EXPECT_DOUBLE_EQ(plots->xViewMinScaled(), 0.25);
  EXPECT_DOUBLE_EQ(plots->xViewMaxScaled(), 0.5);
  EXPECT_EQ(signals.got.first(), QStringLiteral("axisUnitChanged"));
  EXPECT_EQ(signals.Count(QStringLiteral("xViewSpanChanged")), 1);
  // And back to absolute time: the same fraction again.
  plots->setAxisUnit(TemporalPlotItemModel::AXIS_ABS_TIME);
  EXPECT_DOUBLE_EQ(plots->xViewMinScaled(), 0.25);
  EXPECT_DOUBLE_EQ(plots->xViewMaxScaled(), 0.5);
  // Outside values do nothing.
  plots->setAxisUnit(7);
  EXPECT_EQ(plots->axisUnit(), TemporalPlotItemModel::AXIS_ABS_TIME);

  // One point only does not count for the range.
  Fill(plots, pb, Range(0, 1), Seconds(1), base);
  EXPECT_EQ(plots->xDataMax(), 99.0 * kTicksPerSecond);
}

TEST_F(TemporalPlots, ViewModesSpansAndTheStash)
{
  DocumentModel* doc = Open(QStringLiteral("A"), 60);
  TemporalPlotModel* plots = Module();
  plots->setAxisUnit(TemporalPlotItemModel::AXIS_FRAME);
  TemporalPlotItemModel* item = plots->addPlot(doc, Rect(doc), 2);
  ASSERT_TRUE(WaitIdle(item));
  doc->filePlayer()->setFrameNumber(30);
  Settle();
  // Follow: the span stays, the window is centred on the current frame as
  // far as the data allow.
  plots->setXViewSpan(20.0);
  EXPECT_EQ(plots->xTarget(), 30.0);
  EXPECT_EQ(plots->xViewMin(), 20.0);
  EXPECT_EQ(plots->xViewMax(), 40.0);
  plots->setFrameCountViewSpan(1000);
  EXPECT_EQ(plots->xViewMin(), 0.0);
  EXPECT_EQ(plots->xViewMax(), 59.0);
  plots->setXViewSpan(20.0);
  doc->filePlayer()->setFrameNumber(58);
  Settle();
  EXPECT_EQ(plots->xViewMax(), 59.0);
  EXPECT_EQ(plots->xViewMin(), 39.0);

  // Fit shows everything; back in follow the stashed span returns.
  plots->setViewModeIndex(TemporalPlotModel::VIEW_FIT);
  EXPECT_TRUE(plots->autoScale());
  EXPECT_TRUE(plots->xAutoScale());
  EXPECT_FALSE(plots->follow());
  doc->filePlayer()->setFrameNumber(10);
  Settle();
  EXPECT_EQ(plots->xViewMin(), 0.0);
  EXPECT_EQ(plots->xViewMax(), 59.0);
  plots->setViewModeIndex(TemporalPlotModel::VIEW_FOLLOW);
  EXPECT_FALSE(plots->xAutoScale());
  EXPECT_DOUBLE_EQ(plots->xViewSpan(), 20.0);

  // The left handle keeps the mode, the right one makes it manual.
  plots->setXViewMin(-50.0);
  EXPECT_EQ(plots->xViewMin(), 0.0);
  EXPECT_EQ(plots->viewModeIndex(), TemporalPlotModel::VIEW_FOLLOW);
  plots->setXViewMax(500.0);
  EXPECT_EQ(plots->xViewMax(), 59.0);
  EXPECT_EQ(plots->viewModeIndex(), TemporalPlotModel::VIEW_MANUAL);
  {
    CRecorder signals(plots);
    plots->setViewModeIndex(TemporalPlotModel::VIEW_MANUAL);
    EXPECT_TRUE(signals.got.isEmpty());
  }
  // Non-numbers change nothing; the frame span is floored.
  plots->setXViewMin(std::nan(""));
  plots->setXViewSpan(std::numeric_limits<double>::infinity());
  plots->setTimeViewSpanInSeconds(std::nan(""));
  EXPECT_EQ(plots->xViewMin(), 0.0);
  EXPECT_EQ(plots->xViewMax(), 59.0);
  plots->panViewXScaled(10.0 / 59.0, 59.7 / 59.0);
  EXPECT_EQ(plots->frameCountViewSpan(), 49u);
  EXPECT_EQ(plots->clampToXDataMinMax(-3.0), 0.0);
  EXPECT_EQ(plots->clampToXDataMinMax(70.0), 59.0);

  // A stash taken in frames comes back as the same fraction in time.
  plots->panViewXScaled(0.0, 0.5);
  plots->stashSpan();
  plots->setAxisUnit(TemporalPlotItemModel::AXIS_REL_TIME);
  plots->panViewXScaled(0.0, 1.0);
  plots->restoreSpan();
  EXPECT_NEAR(plots->xViewSpan() / (plots->xDataMax() - plots->xDataMin()), 0.5, 1e-12);

  // Reset: about the first 50 samples around the current frame, following.
  plots->resetView();
  EXPECT_TRUE(plots->follow());
  EXPECT_FALSE(plots->userViewChanged());
  EXPECT_DOUBLE_EQ(plots->xViewSpan(), 49.0 * kTicksPerSecond);
}

TEST_F(TemporalPlots, TheFirstFiftyPointsShowTheWholeRangeWhileFollowing)
{
  DocumentModel* doc = Open(QStringLiteral("A"));
  TemporalPlotModel* plots = Module();
  plots->setAxisUnit(TemporalPlotItemModel::AXIS_FRAME);
  TemporalPlotItemModel* item = plots->addPlot(doc, Rect(doc), 2);
  ASSERT_TRUE(WaitIdle(item));
  doc->filePlayer()->setFrameNumber(0);
  Settle();
  plots->resetView();
  Fill(plots, item, Range(0, 50), Seconds(50), 0);
  EXPECT_EQ(plots->xViewMin(), 0.0);
  EXPECT_EQ(plots->xViewMax(), 49.0);
  // From the 51st on the window only follows the current frame (0).
  Fill(plots, item, Range(0, 51), Seconds(51), 0);
  EXPECT_EQ(plots->xViewMin(), 0.0);
  EXPECT_EQ(plots->xViewMax(), 49.0);
  // Reset with 20 points spans the first to the 20th.
  Fill(plots, item, Range(0, 20), Seconds(20), 0);
  plots->resetView();
  EXPECT_EQ(plots->xViewSpan(), 19.0);
  // A report for a record of no curve emits nothing at all.
  CRecorder signals(plots);
  plots->temporalPlotUpdatedFunc(TemporalPlotDataPtr::create());
  EXPECT_TRUE(signals.got.isEmpty());
}

TEST_F(TemporalPlots, YAxisUnitsConflictsAndTitles)
{
  DocumentModel* doc = Open(QStringLiteral("A"));
  RoiModel* roi = Rect(doc);
  TemporalPlotModel* plots = Module();
  TemporalPlotItemModel* counts = plots->addPlot(doc, roi, 2);
  ASSERT_TRUE(WaitIdle(counts));
  MeasurementFunctionModel* kelvin = model->measurementFunctions()->createFunction(
      QStringLiteral("K1"), Qt::red, QStringLiteral("doc[A].roi[Box1].mean"), U::Kelvin);
  MeasurementFunctionModel* celsius = model->measurementFunctions()->createFunction(
      QStringLiteral("C1"), Qt::red, QStringLiteral("doc[A].roi[Box1].max"), U::Celsius);
  TemporalPlotItemModel* k = plots->addPlotForFunction(kelvin, 0);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(plots->addPlotForFunction(kelvin, 0), k);
  EXPECT_EQ(plots->leftUnit(), U::Counts);
  EXPECT_TRUE(plots->leftUnitConflict());
  EXPECT_TRUE(plots->leftAxisLabel().endsWith(QStringLiteral(" *")));

  CRecorder signals(plots);
  k->setAxis(TemporalPlotItemModel::AXIS_RIGHT);
  EXPECT_EQ(signals.got, (QStringList{QStringLiteral("rightUnitChanged"), QStringLiteral("leftUnitConflictChanged")}));
  EXPECT_FALSE(plots->leftUnitConflict());
  EXPECT_EQ(plots->rightUnit(), U::Kelvin);
  EXPECT_EQ(plots->rightAxisLabel(), QStringLiteral("Temperature [ K ]"));
  TemporalPlotItemModel* c = plots->addPlotForFunction(celsius, 0);
  c->setAxis(1);
  EXPECT_TRUE(plots->rightUnitConflict());
  EXPECT_EQ(plots->rightAxisLabel(), QStringLiteral("Temperature [ K ] *"));
  plots->removePlot(k);
  EXPECT_EQ(plots->rightAxisLabel(), QString::fromUtf8("Temperature [ \u00b0C ]"));
  EXPECT_EQ(plots->rightNumberFormat(), QStringLiteral("%0.2f"));
  // Another alignment of a function curve: the same curve, dirty.
  EXPECT_FALSE(c->dirty());
  EXPECT_EQ(plots->addPlotForFunction(celsius, 2), c);
  EXPECT_EQ(c->align(), TemporalPlotItemModel::ALIGN_ABS_TIME);
  EXPECT_TRUE(c->dirty());
  Settle();
}

TEST_F(TemporalPlots, RemovalsOfCurvesRoisFunctionsAndDocuments)
{
  DocumentModel* a = Open(QStringLiteral("A"));
  DocumentModel* b = Open(QStringLiteral("B"));
  RoiModel* ra = Rect(a);
  RoiModel* unused = Rect(a, QStringLiteral("Other"));
  RoiModel* rb = Rect(b);
  TemporalPlotModel* plots = Module();
  TemporalPlotItemModel* mean = plots->addPlot(a, ra, 2);
  TemporalPlotItemModel* max = plots->addPlot(a, ra, 1);
  TemporalPlotItemModel* inB = plots->addPlot(b, rb, 2);
  MeasurementFunctionModel* func = model->measurementFunctions()->createFunction(
      QStringLiteral("F"), Qt::red, QStringLiteral("doc[B].roi[Box1].mean"), U::Error);
  TemporalPlotItemModel* f = plots->addPlotForFunction(func, 0);
  for (auto* item : {mean, max, inB, f})
    ASSERT_TRUE(WaitIdle(item));

  {
    CRecorder signals(plots);
    plots->roiRemoved(unused);
    plots->removePlot(nullptr);
    EXPECT_TRUE(signals.got.isEmpty());
  }
  {
    // Both curves of the ROI go, with one tail.
    CRecorder signals(plots);
    a->rois()->removeRoi(ra);
    Settle();
    EXPECT_EQ(plots->items()->size(), 2);
    EXPECT_EQ(signals.Count(QStringLiteral("dirtyChanged")), 1);
    EXPECT_EQ(signals.Count(QStringLiteral("allPlotsRemoved")), 0);
    EXPECT_EQ(signals.Count(QStringLiteral("xDataMinChanged")), 0);
  }
  {
    CRecorder signals(plots);
    model->measurementFunctions()->removeFunction(func);
    Settle();
    EXPECT_EQ(plots->items()->size(), 1);
    EXPECT_EQ(signals.Count(QStringLiteral("canBuildAllChanged")), 1);
  }
  {
    // The last curve: back to following, announced once.
    plots->setViewModeIndex(TemporalPlotModel::VIEW_FIT);
    CRecorder signals(plots);
    model->deleteDocument(b);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(plots->items()->size(), 0);
    EXPECT_EQ(signals.Count(QStringLiteral("allPlotsRemoved")), 1);
    EXPECT_EQ(plots->viewModeIndex(), TemporalPlotModel::VIEW_FOLLOW);
    EXPECT_EQ(plots->leftUnit(), U::Error);
  }
  // removePlot withdraws the record from the worker.
  TemporalPlotItemModel* again = plots->addPlot(a, unused, 2);
  ASSERT_TRUE(WaitIdle(again));
  const QWeakPointer<TemporalPlotData> data = again->data();
  CRecorder signals(plots);
  plots->removePlot(again);
  Settle();
  EXPECT_EQ(signals.Count(QStringLiteral("allPlotsRemoved")), 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Settle();
  EXPECT_TRUE(data.isNull());
}

// Base times under time-zone rules: the conversion uses the offset in force
// at the base time itself, whatever the offset is today.
struct SZoneCase
{
  const char* name;
  const char* tz;
  int treat;
  int display;
  // 2024-mm-dd 12:00 as stored, and the expected hour shown.
  int month;
  int day;
  int hour;
};

// The zone rules of the process for one scope; the old ones come back.
class CZoneRules
{
public:
  explicit CZoneRules(const char* tz)
  {
    const char* old = std::getenv("TZ");
    m_hadTz = old != nullptr;
    if (m_hadTz)
      m_oldTz = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~CZoneRules()
  {
    if (m_hadTz)
      setenv("TZ", m_oldTz.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  CZoneRules(const CZoneRules&) = delete;
  CZoneRules& operator=(const CZoneRules&) = delete;

private:
  bool m_hadTz = false;
  std::string m_oldTz;
};

class TemporalPlotZones : public TemporalPlots, public ::testing::WithParamInterface<SZoneCase>
{
protected:
  CZoneRules m_rules{GetParam().tz};
};

TEST_P(TemporalPlotZones, BaseTimeFollowsTheRulesOfItsOwnInstant)
{
  const SZoneCase& c = GetParam();
  DocumentModel* doc = Open(QStringLiteral("A"));
  TemporalPlotModel* plots = Module();
  TemporalPlotItemModel* item = plots->addPlot(doc, Rect(doc), 2);
  ASSERT_TRUE(WaitIdle(item));
  const int64_t stored = CDateTime(SDate(2024, c.month, c.day), STimeOfDay(12, 0, 0, 0, 0), CDateTime::Utc).ToFileTime();
  Fill(plots, item, Range(0, 3), Seconds(3), stored);
  QSignalSpy changed(item, &TemporalPlotItemModel::baseTimeChanged);
  doc->setTimezoneHandling(c.treat, c.display);
  Settle();
  EXPECT_GE(changed.count(), 1);
  const CDateTime shown = CDateTime::FromFileTime(int64_t(item->baseTime()), CDateTime::Unknown);
  EXPECT_EQ(shown.GetHour(), c.hour);
  EXPECT_EQ(shown.GetDay(), c.day);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, TemporalPlotZones,
    ::testing::Values(SZoneCase{"UtcShownLocalInUtc", "UTC0", 0, 1, 7, 1, 12},
                      SZoneCase{"UtcShownInSummer", "CET-1CEST,M3.5.0,M10.5.0/3", 0, 1, 7, 1, 14},
                      SZoneCase{"UtcShownInWinter", "CET-1CEST,M3.5.0,M10.5.0/3", 0, 1, 1, 15, 13},
                      SZoneCase{"LocalSummerShownInUtc", "CET-1CEST,M3.5.0,M10.5.0/3", 1, 0, 7, 1, 10},
                      SZoneCase{"LocalWinterShownInUtc", "CET-1CEST,M3.5.0,M10.5.0/3", 1, 0, 1, 15, 11},
                      // The day before the autumn change and the day after.
                      SZoneCase{"BeforeTheChange", "CET-1CEST,M3.5.0,M10.5.0/3", 0, 1, 10, 26, 14},
                      SZoneCase{"AfterTheChange", "CET-1CEST,M3.5.0,M10.5.0/3", 0, 1, 10, 28, 13},
                      SZoneCase{"UnknownStaysUnknown", "CET-1CEST,M3.5.0,M10.5.0/3", 2, 1, 7, 1, 12}),
    [](const ::testing::TestParamInfo<SZoneCase>& info) { return std::string(info.param.name); });

TEST_F(TemporalPlots, ACurveAcrossAChangeOfOffsetStaysContinuousOnTheAbsoluteAxis)
{
  const CZoneRules rules("CET-1CEST,M3.5.0,M10.5.0/3");
  DocumentModel* doc = Open(QStringLiteral("A"));
  TemporalPlotModel* plots = Module();
  plots->setAxisUnit(TemporalPlotItemModel::AXIS_ABS_TIME);
  TemporalPlotItemModel* item = plots->addPlot(doc, Rect(doc), 2);
  ASSERT_TRUE(WaitIdle(item));
  doc->setTimezoneHandling(0, 1);
  Settle();
  // 00:30 UTC on the day of the change: one sample an hour for four hours
  // (the clocks go back at 01:00 UTC).
  const int64_t stored = CDateTime(SDate(2024, 10, 27), STimeOfDay(0, 30, 0, 0, 0), CDateTime::Utc).ToFileTime();
  Fill(plots, item, Range(0, 4), Seconds(4, 3600 * kTicksPerSecond), stored);
  // Shown with the summer offset of its start; the samples keep their
  // distances.
  EXPECT_EQ(int64_t(item->baseTime()) - stored, 2 * 3600 * kTicksPerSecond);
  EXPECT_EQ(plots->xDataMax() - plots->xDataMin(), 3.0 * 3600 * kTicksPerSecond);
}

QByteArray ReadAll(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(TemporalPlots, CsvOfOneDocument)
{
  DocumentModel* doc = Open(QStringLiteral("rec1"));
  RoiModel* roi = Rect(doc, QStringLiteral("a:b"));
  TemporalPlotModel* plots = Module();
  TemporalPlotItemModel* mean = plots->addPlot(doc, roi, 2);
  TemporalPlotItemModel* sum = plots->addPlot(doc, roi, 3);
  ASSERT_TRUE(WaitIdle(mean));
  ASSERT_TRUE(WaitIdle(sum));
  const int64_t base = CDateTime(SDate(2024, 5, 17), STimeOfDay(13, 45, 9, 123, 456), CDateTime::Utc).ToFileTime();
  Fill(plots, mean, {4, 5}, {0, 124000000}, base);
  Fill(plots, sum, {4, 5}, {0, 124000000}, base);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("one"));
  ASSERT_TRUE(plots->save(QUrl::fromLocalFile(path).toString()));
  EXPECT_EQ(ReadAll(path + QStringLiteral(".csv")),
            QByteArray("frame,abstime,reltime,\"rec1.obx:a\\:b [counts]:mean\",\"rec1.obx:a\\:b [counts]:sum\"\r\n"
                       "4,2024-05-17 13:45:09.123456,0.000000,5.000000e-01,5.000000e-01\r\n"
                       "5,2024-05-17 13:45:21.523456,12.400000,1.500000e+00,1.500000e+00\r\n"));
  // A module without curves, and a building one, write the header only.
  TemporalPlotModel* empty = Module();
  ASSERT_TRUE(empty->save(dir.filePath(QStringLiteral("empty.CSV"))));
  EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("empty.CSV"))), QByteArray("frame,abstime,reltime\r\n"));
  // A target that cannot be written is a failure, not a saved file.
  EXPECT_FALSE(plots->save(dir.filePath(QStringLiteral("missing/x.csv"))));
}

TEST_F(TemporalPlots, CsvOfSeveralGroupsMergesOnAbsoluteTime)
{
  DocumentModel* a = Open(QStringLiteral("r,1:x"));
  DocumentModel* b = Open(QStringLiteral("b2"));
  TemporalPlotModel* plots = Module();
  TemporalPlotItemModel* pa = plots->addPlot(a, Rect(a, QStringLiteral("p|q")), 0);
  TemporalPlotItemModel* pb = plots->addPlot(b, Rect(b, QStringLiteral("q\"t\\u")), 1);
  MeasurementFunctionModel* func = model->measurementFunctions()->createFunction(
      QStringLiteral("f1"), Qt::red, QStringLiteral("1"), U::Kelvin);
  TemporalPlotItemModel* pf = plots->addPlotForFunction(func, 0);
  ASSERT_NE(pf, nullptr);
  for (auto* item : {pa, pb})
    ASSERT_TRUE(WaitIdle(item));
  Settle();
  const int64_t base = CDateTime(SDate(2024, 5, 17), STimeOfDay(0, 0, 0, 0, 0), CDateTime::Utc).ToFileTime();
  // A at 0 s and 1 s; B at 1 s and 2 s; the function at 2 s. The lists of
  // the function's record disagree in length: only the common points count.
  Fill(plots, pa, {0, 1}, {0, kTicksPerSecond}, base);
  Fill(plots, pb, {7, 8}, {0, kTicksPerSecond}, base + kTicksPerSecond);
  pf->setBuilding(false);
  Fill(plots, pf, {0}, {0}, base + 2 * kTicksPerSecond);
  {
    QMutexLocker lock(&pf->data()->mutex);
    pf->data()->times.append(5);
  }
  plots->temporalPlotUpdatedFunc(pf->data());
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("groups.csv"));
  ASSERT_TRUE(plots->save(path));
  EXPECT_EQ(ReadAll(path), QByteArray("abstime,reltime,\"r,1\\:x.obx:frame\",\"r,1\\:x.obx:p\\|q [counts]:min\""
                                      ",b2.obx:frame,\"b2.obx:q\"\"t\\\\u [counts]:max\",Function:frame,Function:f1 [K]\r\n"
                                      "2024-05-17 00:00:00.000000,0.000000,1,5.000000e-01,,,,\r\n"
                                      "2024-05-17 00:00:01.000000,1.000000,2,1.500000e+00,8,5.000000e-01,,\r\n"
                                      "2024-05-17 00:00:02.000000,2.000000,,,9,1.500000e+00,1,5.000000e-01\r\n"));
}

// The graph view draws a curve on each x unit from the buffers the curve
// hands out: frame numbers on a frame axis, times (with the base time on an
// absolute axis) otherwise.
TEST_F(TemporalPlots, TheGraphViewDrawsCurvesOnEveryXUnit)
{
  DocumentModel* doc = Open(QStringLiteral("A"));
  TemporalPlotModel* plots = Module();
  TemporalPlotItemModel* curve = plots->addPlot(doc, Rect(doc), 2);
  ASSERT_TRUE(WaitIdle(curve));
  const int64_t base = CDateTime(SDate(2024, 5, 17), STimeOfDay(9, 0, 0, 0, 0), CDateTime::Utc).ToFileTime();
  Fill(plots, curve, Range(100, 200), Seconds(200), base);
  plots->setViewModeIndex(TemporalPlotModel::VIEW_FIT);

  qor::ir::GraphView view;
  view.setSize(QSizeF(480, 300));
  qor::ir::GraphViewItem* series = view.addLineItem(curve);
  series->setYData(curve->values());
  series->setColor(QColor(255, 0, 0));
  series->setValid(true);
  for (int unit : {TemporalPlotItemModel::AXIS_FRAME, TemporalPlotItemModel::AXIS_REL_TIME,
                   TemporalPlotItemModel::AXIS_ABS_TIME}) {
    plots->setAxisUnit(unit);
    ASSERT_EQ(curve->xData(), unit == TemporalPlotItemModel::AXIS_FRAME ? curve->frameNumbers() : curve->times());
    series->setXData(curve->xData());
    series->setBaseTime(curve->baseTime());
    view.setXAxisMode(unit);
    view.setXViewMin(plots->xViewMin());
    view.setXViewMax(plots->xViewMax());
    QImage image(480, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      view.paint(&painter);
    }
    QCoreApplication::processEvents();
    const QRectF plot = view.plotRect();
    int columns = 0;
    for (int x = int(plot.left()) + 2; x < int(plot.right()) - 2; ++x) {
      for (int y = int(plot.top()); y <= int(plot.bottom()); ++y) {
        if (image.pixel(x, y) == qRgb(255, 0, 0)) {
          ++columns;
          break;
        }
      }
    }
    // The curve spans the fitted window from side to side.
    EXPECT_GE(columns, int(plot.width()) - 12) << unit;
    if (const char* dir = std::getenv("QOR_TEMPORAL_SHOTS"))
      image.save(QString::fromLocal8Bit(dir) + QStringLiteral("/temporal-%1.png").arg(unit));
  }
}

} // namespace
