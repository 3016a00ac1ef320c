// The image view makes its tool models over the document library's own
// models: a recording the project's writers made, opened on its worker, and
// the tool models working on its real ROI list.

#include "app/tests/TestSandbox.h"
#include "app/tests/WindowTestSupport.h"
#include "app/tests/containers/ContainerTestSupport.h"
#include "app/backend/Backend.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/ModuleKind.h"
#include "app/modules/PlotModuleModels.h"
#include "app/modules/StatsModuleModel.h"
#include "app/tools/LibraryToolDocument.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"
#include "qorir/player/ObjectParametersModel.h"

#include <gtest/gtest.h>

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using qor::ir::DocumentModel;
using LibraryRoi = qor::ir::RoiModel;

class ToolModelOwnersTest : public BackendFixture
{
protected:
  void SetUp() override
  {
    BackendFixture::SetUp();
    const QString url = WriteTestContainer(m_sandbox.path(), QStringLiteral("owned"), 3, 16, 12);
    ASSERT_FALSE(url.isEmpty());
    m_document = m_backend->corvixModel()->createDocument(url);
    ASSERT_NE(m_document, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_document->filePlayer()->opened(); }, 20000));
    m_module = std::make_unique<ImageryViewModuleModel>(m_document, url, m_backend.get());
  }
  void TearDown() override
  {
    m_module.reset();
    BackendFixture::TearDown();
  }

  QStringList LibraryNames(int type) const
  {
    QStringList names;
    for (LibraryRoi* roi : m_document->rois()->roiModels())
      if (roi->typeCode() == type)
        names += roi->name();
    return names;
  }

  TestSandbox m_sandbox;
  DocumentModel* m_document = nullptr;
  std::unique_ptr<ImageryViewModuleModel> m_module;
};

TEST_F(ToolModelOwnersTest, TheImageViewOwnsItsSixToolModels)
{
  ImageryViewModuleModel* module = m_module.get();
  const QObject* tools[] = {module->recordDestinationsModel(),   module->spatialCalibrationModel(),
                            module->userCorrectionWindowModel(), module->userCalibrationWindowModel(),
                            module->isothermsModel(),            module->viewConfigModel()};
  for (const QObject* tool : tools) {
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->parent(), module);
  }
  EXPECT_EQ(module->roiListModel(), m_document->rois());
  // One adapter to a document, found again.
  EXPECT_EQ(LibraryToolDocument::of(m_document), LibraryToolDocument::of(m_document));
  EXPECT_EQ(LibraryToolDocument::of(nullptr), nullptr);
  LibraryToolDocument* adapter = LibraryToolDocument::of(m_document);
  EXPECT_TRUE(adapter->filePlayer()->opened());
  EXPECT_EQ(adapter->roiList(), LibraryToolDocument::of(m_document)->roiList());
  EXPECT_NE(adapter->imageEnhancement(), nullptr);
  EXPECT_NE(adapter->fovModel(), nullptr);
}

// The isotherms model adds to and deletes from the document's own ROI list;
// the spatial calibration lists the document's line ROIs as they come and go.
TEST_F(ToolModelOwnersTest, ToolModelsWorkOnTheDocumentsOwnRois)
{
  IsothermsModel* isotherms = m_module->isothermsModel();
  isotherms->prepareForTheUserToEnterNewIsotherm();
  const QString name = isotherms->newName();
  ASSERT_FALSE(name.isEmpty());
  isotherms->addIsotherm();
  EXPECT_EQ(LibraryNames(LibraryRoi::ISOTHERM), QStringList{name});
  EXPECT_TRUE(isotherms->isothermStringList().contains(name));
  ASSERT_NE(m_document->rois()->activeRoi(), nullptr);
  EXPECT_EQ(m_document->rois()->activeRoi()->name(), name);
  isotherms->setSelectedByIsothermName(name, false);
  isotherms->deleteSelectedIsotherm();
  EXPECT_TRUE(LibraryNames(LibraryRoi::ISOTHERM).isEmpty());
  EXPECT_FALSE(isotherms->isothermStringList().contains(name));

  SpatialCalibrationModel* calibration = m_module->spatialCalibrationModel();
  calibration->setSelectedMethodIndex(SpatialCalibrationModel::SCM_MEASURE_FROM_ROI);
  LibraryRoi* line = m_document->rois()->createRoi(LibraryRoi::LINE);
  ASSERT_NE(line, nullptr);
  line->setPoints({QPointF(1, 1), QPointF(9, 7)});
  EXPECT_EQ(calibration->lineRoiStringList(), QStringList{line->name()});
  EXPECT_EQ(LibraryToolRoi::of(line)->boundsSize(), QSize(8, 6));
  // 1 m at 100 m over a line 10 pixels long.
  calibration->setMeasuredDistance(100);
  calibration->setMeasuredLineRoiLength(1);
  EXPECT_TRUE(calibration->resultsAreSet());
  EXPECT_NEAR(calibration->resultingIhFov(), 1e6 / 100 / 10, 1e-6);
  // The line that became the selection is followed as it moves.
  line->setPoints({QPointF(1, 1), QPointF(21, 1)});
  EXPECT_NEAR(calibration->resultingIhFov(), 1e6 / 100 / 20, 1e-6);

  // The list lets the ROI go at once (and deletes it later): the result
  // from it goes too.
  QPointer<LibraryRoi> gone = line;
  m_document->rois()->removeRoi(line);
  EXPECT_TRUE(calibration->lineRoiStringList().isEmpty());
  EXPECT_FALSE(calibration->resultsAreSet());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(gone, nullptr);
  EXPECT_FALSE(calibration->resultsAreSet());
}

// The statistics module made by the root object tracks the document's own
// ROIs, takes deltas by the root model's document order, and lets go of
// both when the ROI is deleted and the document closes.
TEST_F(ToolModelOwnersTest, TheStatisticsModuleTracksTheDocumentsOwnRois)
{
  LibraryRoi* first = m_document->rois()->createRoi(LibraryRoi::RECT);
  LibraryRoi* second = m_document->rois()->createRoi(LibraryRoi::RECT);
  ASSERT_TRUE(first && second);
  std::unique_ptr<Module> made(
      m_backend->newModule(ModuleKind::STATS, m_document, QString(), second, nullptr, false));
  auto* stats = qobject_cast<StatsModuleModel*>(made.get());
  ASSERT_NE(stats, nullptr);
  // The module says what it was made with, in the library's own forms.
  EXPECT_EQ(stats->documentModelToBeAdded(), m_document);
  EXPECT_EQ(stats->roiModelToBeAdded(), second);
  ObjectListModel* rows = stats->statsMixedDisplayListModel();
  ASSERT_EQ(rows->size(), 1);
  auto* tracker = static_cast<StatsMixedDisplayModel*>(rows->at(0))->roiTrackerModel();
  EXPECT_EQ(tracker->toolDocument(), LibraryToolDocument::of(m_document));
  EXPECT_EQ(tracker->property("documentModel").value<DocumentModel*>(), m_document);
  EXPECT_EQ(tracker->trackedRois(), QList<ToolRoi*>{LibraryToolRoi::of(second)});
  EXPECT_EQ(tracker->roisTracked()->items(), QList<QObject*>{second});
  stats->attachDocumentAndRoiModel(m_document, second);
  EXPECT_EQ(stats->displayMessage(), QStringLiteral("This ROI is already being tracked"));

  const int firstIndex = static_cast<int>(m_document->rois()->roiModels().indexOf(first));
  const int secondIndex = static_cast<int>(m_document->rois()->roiModels().indexOf(second));
  stats->addDeltaMeasurement(0, firstIndex, 0, secondIndex, false);
  ASSERT_EQ(rows->size(), 2);
  EXPECT_EQ(stats->deltaDocuments(), QList<ToolDocument*>{LibraryToolDocument::of(m_document)});

  // The delta used the ROI that goes: it goes; the tracker keeps its own.
  m_document->rois()->removeRoi(first);
  EXPECT_EQ(rows->size(), 1);
  EXPECT_EQ(tracker->roisTracked()->size(), 1);

  m_backend->corvixModel()->deleteDocument(m_document);
  EXPECT_EQ(rows->size(), 0);
  m_document = nullptr;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What the statistics table reads of its models, evaluated as the views
// evaluate it: the library's own document and ROIs behind the tracker and
// the delta, and the removal of a row's ROI handed back from the view.
TEST_F(ToolModelOwnersTest, TheStatisticsViewsReadTheLibrarysOwnObjects)
{
  LibraryRoi* first = m_document->rois()->createRoi(LibraryRoi::RECT);
  LibraryRoi* second = m_document->rois()->createRoi(LibraryRoi::ELLIPSE);
  ASSERT_TRUE(first && second);
  m_document->rois()->setActiveRoi(second);
  StatsModuleModel stats(m_backend.get(), QStringLiteral("Statistics 1"), m_document, nullptr, true);
  const int firstIndex = static_cast<int>(m_document->rois()->roiModels().indexOf(first));
  const int secondIndex = static_cast<int>(m_document->rois()->roiModels().indexOf(second));
  stats.addDeltaMeasurement(0, firstIndex, 0, secondIndex, true);
  ObjectListModel* rows = stats.statsMixedDisplayListModel();
  ASSERT_EQ(rows->size(), 2);
  auto* tracker = static_cast<StatsMixedDisplayModel*>(rows->at(0))->roiTrackerModel();
  auto* delta = static_cast<StatsDeltaModel*>(static_cast<StatsMixedDisplayModel*>(rows->at(1))->deltaListModel()->at(0));

  QQmlEngine engine;
  QQmlContext* context = engine.rootContext();
  context->setContextProperty(QStringLiteral("module"), &stats);
  context->setContextProperty(QStringLiteral("tracker"), tracker);
  context->setContextProperty(QStringLiteral("delta"), delta);
  auto eval = [&](const char* expression) {
    QQmlExpression script(context, nullptr, QString::fromLatin1(expression));
    const QVariant value = script.evaluate();
    EXPECT_FALSE(script.hasError()) << expression << ": " << script.error().toString().toStdString();
    return value;
  };
  EXPECT_EQ(eval("tracker.documentModel.rois.rois.size").toInt(), m_document->rois()->rois()->rowCount());
  EXPECT_EQ(eval("tracker.documentModel.name").toString(), m_document->name());
  EXPECT_EQ(eval("tracker.documentModel.unit").toInt(), static_cast<int>(m_document->unit()));
  EXPECT_EQ(eval("tracker.documentModel.tempType").toInt(), static_cast<int>(m_document->tempType()));
  EXPECT_FLOAT_EQ(eval("tracker.documentModel.objectParameters.emissivity").toFloat(),
                  m_document->objectParameters()->emissivity());
  EXPECT_EQ(eval("delta.firstDoc.unit").toInt(), static_cast<int>(m_document->unit()));
  EXPECT_EQ(eval("delta.secondDoc.name").toString(), m_document->name());

  // Removing one ROI of an all-ROIs section lists the others explicitly:
  // the rows are the library's ROIs, which the views compare and hand back.
  ASSERT_TRUE(eval("module.removeRoiFromStats(tracker, tracker.documentModel.rois.rois.at(0)); true").toBool());
  EXPECT_FALSE(tracker->useAllRoisInDocument());
  ASSERT_EQ(tracker->roisTracked()->size(), m_document->rois()->rois()->rowCount() - 1);
  const int last = tracker->roisTracked()->size() - 1;
  context->setContextProperty(QStringLiteral("row"), tracker->roisTracked()->at(last));
  EXPECT_EQ(eval("row.name").toString(), second->name());
  EXPECT_EQ(eval("row.color").value<QColor>(), second->color());
  EXPECT_DOUBLE_EQ(eval("row.mean").toDouble(), second->mean());
  EXPECT_TRUE(eval("tracker.documentModel.rois.activeRoi === row").toBool());
  EXPECT_TRUE(eval("module.removeRoiFromStats(tracker, row); tracker.roisTracked.size").toInt() == last);
  EXPECT_FALSE(tracker->isTracked(LibraryToolRoi::of(second)));
  tracker->attachRoiModel(second);
  EXPECT_TRUE(eval("tracker.roisTracked.at(tracker.roisTracked.size - 1) === row").toBool());
  eval("tracker.detachRoiModel(row)");
  EXPECT_FALSE(tracker->isTracked(LibraryToolRoi::of(second)));

  // A tracked library ROI that is deleted leaves both lists at once.
  tracker->attachRoiModel(second);
  m_document->rois()->removeRoi(second);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(tracker->roisTracked()->size(), tracker->trackedCount());
  EXPECT_FALSE(tracker->roisTracked()->items().contains(nullptr));
}

TEST_F(ToolModelOwnersTest, ThePlotKindsPlotTheDocumentsOwnRoiWithTheRootObjectsOptions)
{
  LibraryRoi* rect = m_document->rois()->createRoi(LibraryRoi::RECT);
  ASSERT_NE(rect, nullptr);
  ModuleOptions* options = m_backend->newModuleOptions();
  options->setHasStatistic(true);
  options->setStatistic(qor::ir::TemporalPlotItemModel::STAT_SUM);
  std::unique_ptr<Module> made(m_backend->newModule(ModuleKind::TEMPORAL_PLOT, m_document, QString(), rect));
  auto* temporal = qobject_cast<TemporalPlotModuleModel*>(made.get());
  ASSERT_NE(temporal, nullptr);
  EXPECT_EQ(temporal->roiModelToBeAdded(), rect);
  // The root object's options are cleared once the module has its copy.
  EXPECT_FALSE(options->hasStatistic());
  EXPECT_TRUE(temporal->options()->hasStatistic());
  qor::ir::TemporalPlotModel* plot = temporal->temporalPlotModel();
  ASSERT_NE(plot, nullptr);
  ASSERT_EQ(plot->items()->size(), 1);
  const auto* item = static_cast<qor::ir::TemporalPlotItemModel*>(plot->items()->at(0));
  EXPECT_EQ(item->roi(), rect);
  EXPECT_EQ(item->stat(), qor::ir::TemporalPlotItemModel::STAT_SUM);

  std::unique_ptr<Module> histogram(m_backend->newModule(ModuleKind::HISTOGRAM_PLOT, m_document, QString(), rect));
  auto* bars = qobject_cast<HistogramModuleModel*>(histogram.get());
  ASSERT_NE(bars, nullptr);
  ASSERT_NE(bars->histogramModel(), nullptr);
  EXPECT_EQ(bars->histogramModel()->numClasses(), m_backend->appSettingsModel()->histogramInitialBins());
  made.reset();
  histogram.reset();
  EXPECT_EQ(m_backend->corvixModel()->temporalPlots()->size(), 0);
  EXPECT_EQ(m_backend->corvixModel()->histograms()->size(), 0);
}

} // namespace
