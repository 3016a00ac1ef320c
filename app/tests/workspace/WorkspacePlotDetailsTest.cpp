// The plot modules' workspace details: what each kind writes for its plot
// model (groups by source, the items' settings, the plot model's own), what
// the module reader makes of it, and a module rebuilt from the record that
// writes the same bytes again.

#include "app/backend/Backend.h"
#include "app/modules/PlotModuleModels.h"
#include "app/tests/LibraryRoiSupport.h"
#include "app/tests/containers/ContainerTestSupport.h"
#include "app/tests/workspace/ModuleElementText.h"
#include "qorir/functions/MeasurementFunctionsModel.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>
#include <string>

namespace {

using qor::ir::DocumentModel;
using qor::ir::LineProfileItemModel;
using qor::ir::RoiModel;
using qor::ir::TemporalPlotItemModel;

const QDir kFolder(QStringLiteral("/data/ws"));

// Two recordings, one beside the workspace, and a live source; each with
// its whole-image ROI, a rectangle and a line.
class WorkspacePlotDetailsTest : public BackendFixture
{
protected:
  void SetUp() override
  {
    BackendFixture::SetUp();
    m_root = m_backend->corvixModel();
    m_beside = Document(QStringLiteral("file:///data/ws/a.seq"));
    m_elsewhere = Document(QStringLiteral("file:///other/b.seq"));
    m_live = Document(QStringLiteral("file:///data/ws/live.seq"));
    m_live->worker()->SetLiveSource(true);
    ASSERT_TRUE(m_live->isLive());
  }

  DocumentModel* Document(const QString& url)
  {
    DocumentModel* document = m_root->createDocument(url);
    AppendLibraryRoi(document, QStringLiteral("Image"), RoiModel::IMAGE);
    AppendLibraryRoi(document, QStringLiteral("Rect1"));
    AppendLibraryRoi(document, QStringLiteral("Line1"), RoiModel::LINE);
    return document;
  }
  static RoiModel* Roi(DocumentModel* document, int index) { return document->rois()->roiModels().at(index); }

  // The open file document whose identity the record names.
  DocumentModel* Find(const QString& identity) const
  {
    for (DocumentModel* document : {m_beside, m_elsewhere})
      if (documentFileIdentity(document) == identity)
        return document;
    return nullptr;
  }

  static QString Written(Module* module) { return ModuleElementText(module, kFolder); }
  static WorkspaceRecords Read(const QString& xml) { return ModuleElementRecords(xml, kFolder); }
  // The text of kinddetails alone.
  static std::string Details(const QString& xml)
  {
    const qsizetype begin = xml.indexOf(QStringLiteral("<kinddetails>"));
    const qsizetype end = xml.indexOf(QStringLiteral("</kinddetails>"));
    return (begin < 0 || end < 0 ? xml : xml.mid(begin + 13, end - begin - 13)).toStdString();
  }

  qor::ir::CorvixModel* m_root = nullptr;
  DocumentModel* m_beside = nullptr;
  DocumentModel* m_elsewhere = nullptr;
  DocumentModel* m_live = nullptr;
  ModuleOptions m_options;
};

TEST_F(WorkspacePlotDetailsTest, ATemporalPlotGroupsItsFileRoisAndListsItsFunctionsAfterThem)
{
  m_options.setHasStatistic(true);
  m_options.setStatistic(TemporalPlotItemModel::STAT_MAX);
  TemporalPlotModuleModel module(QStringLiteral("Temporal Plot 1"), m_beside, Roi(m_beside, 1), &m_options,
                                 m_backend.get());
  qor::ir::TemporalPlotModel* plot = module.temporalPlotModel();
  plot->addPlot(m_elsewhere, Roi(m_elsewhere, 2), TemporalPlotItemModel::STAT_MIN)->setAxis(1);
  plot->addPlot(m_live, Roi(m_live, 1), TemporalPlotItemModel::STAT_MEAN); // not written
  plot->addPlot(m_beside, Roi(m_beside, 0), TemporalPlotItemModel::STAT_SUM)->setVisible(false);
  qor::ir::MeasurementFunctionModel* function = m_root->measurementFunctions()->createFunction(
      QStringLiteral("F"), Qt::red, QStringLiteral("1 + 2"), qor::ir::Enums::StandardUnit::Error);
  plot->addPlotForFunction(function, TemporalPlotItemModel::ALIGN_ABS_TIME)->setAxis(1);
  // The plot model takes an alignment out of range as frames.
  plot->addPlotForFunction(m_root->measurementFunctions()->createFunction(QStringLiteral("G"), Qt::blue,
                                                                          QStringLiteral("3"),
                                                                          qor::ir::Enums::StandardUnit::Error),
                           5);
  plot->setAxisUnit(TemporalPlotItemModel::AXIS_FRAME);
  plot->setFollow(false);

  const QString xml = Written(&module);
  EXPECT_EQ(Details(xml),
            std::string(
                "<data>"
                "<document><sourcetype>file</sourcetype><identity>a.seq</identity><roistracked>"
                "<roi><index>1</index><statindex>1</statindex><visible>1</visible><axis>0</axis></roi>"
                "<roi><index>0</index><statindex>3</statindex><visible>0</visible><axis>0</axis></roi>"
                "</roistracked></document>"
                "<document><sourcetype>file</sourcetype><identity>file:///other/b.seq</identity><roistracked>"
                "<roi><index>2</index><statindex>0</statindex><visible>1</visible><axis>1</axis></roi>"
                "</roistracked></document>"
                "<temporalplottedfunction><name>F</name><temporalalignment>2</temporalalignment><axis>1</axis>"
                "<visible>1</visible></temporalplottedfunction>"
                "<temporalplottedfunction><name>G</name><temporalalignment>0</temporalalignment><axis>0</axis>"
                "<visible>1</visible></temporalplottedfunction>"
                "</data>"
                "<config><axisunitindex>0</axisunitindex><follow>0</follow><xviewmin>0</xviewmin>"
                "<xviewmax>0</xviewmax></config>"));

  const WorkspaceRecords records = Read(xml);
  ASSERT_EQ(records.temporalPlots.size(), 1);
  const WorkspaceModuleEntry& entry = records.temporalPlots.at(0);
  EXPECT_EQ(entry.name, QStringLiteral("Temporal Plot 1"));
  ASSERT_EQ(entry.documents.size(), 2);
  EXPECT_EQ(entry.documents.at(0).identity, documentFileIdentity(m_beside));
  EXPECT_EQ(entry.documents.at(0).temporalRois.size(), 2);
  EXPECT_EQ(entry.plottedFunctions.size(), 2);
  EXPECT_FALSE(entry.follow);

  // Rebuilt from the record as a reopened workspace would be.
  TemporalPlotModuleModel rebuilt(entry.name, m_root, m_backend.get());
  rebuilt.setDefaultName(entry.defaultName);
  qor::ir::TemporalPlotModel* again = rebuilt.temporalPlotModel();
  for (const WorkspaceDocumentEntry& document : entry.documents) {
    DocumentModel* found = Find(document.identity);
    ASSERT_NE(found, nullptr) << document.identity.toStdString();
    for (const WorkspaceTemporalRoiEntry& roi : document.temporalRois) {
      TemporalPlotItemModel* item = again->addPlot(found, Roi(found, roi.index), roi.statIndex);
      item->setAxis(roi.axis);
      item->setVisible(roi.visible);
    }
  }
  for (const WorkspacePlottedFunctionEntry& saved : entry.plottedFunctions) {
    TemporalPlotItemModel* item =
        again->addPlotForFunction(m_root->measurementFunctions()->getByName(saved.name), int(saved.temporalAlignment));
    item->setAxis(int(saved.axis));
    item->setVisible(saved.visible);
  }
  again->setAxisUnit(entry.axisUnitIndex);
  again->setFollow(entry.follow);
  again->setXViewMin(entry.xViewMin);
  again->setXViewMax(entry.xViewMax);
  const QString rewritten = Written(&rebuilt);
  EXPECT_EQ(rewritten.toStdString(), xml.toStdString());
}

TEST_F(WorkspacePlotDetailsTest, ALineProfileKeepsThickSettingsOnlyForThickRoisAndMergesLiveSources)
{
  LineProfilePlotModuleModel module(QStringLiteral("Line Profile Plot 1"), m_elsewhere, Roi(m_elsewhere, 2),
                                    &m_options, m_backend.get());
  qor::ir::LineProfileModel* plot = module.lineProfileModel();
  plot->addPlot(m_live, Roi(m_live, 1), LineProfileItemModel::TYPE_HORZ, LineProfileItemModel::STAT_SUM)->setAxis(1);
  plot->addPlot(m_elsewhere, Roi(m_elsewhere, 1), LineProfileItemModel::TYPE_HORZ, LineProfileItemModel::STAT_MAX)
      ->setVisible(false);
  DocumentModel* secondLive = Document(QStringLiteral("file:///data/ws/live2.seq"));
  secondLive->worker()->SetLiveSource(true);
  plot->addPlot(secondLive, Roi(secondLive, 2), LineProfileItemModel::TYPE_VERT, LineProfileItemModel::STAT_MEAN);
  plot->setLengthUnitIndex(1);
  plot->setAutoScale(false);

  const QString xml = Written(&module);
  EXPECT_EQ(Details(xml),
            std::string(
                "<data>"
                "<document><sourcetype>file</sourcetype><identity>file:///other/b.seq</identity><roistracked>"
                "<roi><index>2</index><visible>1</visible><axis>0</axis><isthick>0</isthick></roi>"
                "<roi><index>1</index><visible>0</visible><axis>0</axis><isthick>1</isthick>"
                "<thickstat>1</thickstat><thicktype>0</thicktype></roi>"
                "</roistracked></document>"
                "<document><roistracked>"
                "<roi><index>1</index><visible>1</visible><axis>1</axis><isthick>1</isthick>"
                "<thickstat>3</thickstat><thicktype>0</thicktype></roi>"
                "<roi><index>2</index><visible>1</visible><axis>0</axis><isthick>0</isthick></roi>"
                "</roistracked></document>"
                "</data>"
                "<config><lengthunitindex>1</lengthunitindex><autoscale>0</autoscale></config>"));

  const WorkspaceRecords records = Read(xml);
  ASSERT_EQ(records.lineProfiles.size(), 1);
  const WorkspaceModuleEntry& entry = records.lineProfiles.at(0);
  ASSERT_EQ(entry.documents.size(), 2);
  const WorkspaceLineProfileRoiEntry& thin = entry.documents.at(0).lineProfileRois.at(0);
  EXPECT_FALSE(thin.isThick);
  EXPECT_EQ(thin.thickType, -1);
  EXPECT_EQ(thin.thickStat, -1);
  EXPECT_EQ(entry.documents.at(1).sourceType, kWorkspaceSourceLiveCamera);
  EXPECT_EQ(entry.lengthUnitIndex, 1);
  EXPECT_FALSE(entry.autoScale);

  // Rebuilt over the file document (a live source is not found by its
  // identity): a thin ROI comes back as a vertical profile by its mean.
  LineProfilePlotModuleModel rebuilt(entry.name, m_root, m_backend.get());
  rebuilt.setDefaultName(entry.defaultName);
  qor::ir::LineProfileModel* again = rebuilt.lineProfileModel();
  DocumentModel* found = Find(entry.documents.at(0).identity);
  ASSERT_EQ(found, m_elsewhere);
  for (const WorkspaceLineProfileRoiEntry& roi : entry.documents.at(0).lineProfileRois) {
    LineProfileItemModel* item = again->addPlot(found, Roi(found, roi.index),
                                                roi.isThick ? roi.thickType : int(LineProfileItemModel::TYPE_VERT),
                                                roi.isThick ? roi.thickStat : int(LineProfileItemModel::STAT_MEAN));
    ASSERT_NE(item, nullptr);
    item->setAxis(roi.axis);
    item->setVisible(roi.visible);
  }
  again->setLengthUnitIndex(entry.lengthUnitIndex);
  again->setAutoScale(entry.autoScale);
  // Without its live sources the first module writes what the rebuilt one
  // does; a change of plots turns automatic scaling back on.
  plot->removePlot(static_cast<LineProfileItemModel*>(plot->items()->at(1)));
  plot->removePlot(static_cast<LineProfileItemModel*>(plot->items()->at(2)));
  plot->setAutoScale(false);
  EXPECT_EQ(Written(&rebuilt).toStdString(), Written(&module).toStdString());
}

TEST_F(WorkspacePlotDetailsTest, AHistogramWritesEachItemWithItsIdentityFirst)
{
  m_backend->appSettingsModel()->setHistogramInitialBins(300);
  HistogramModuleModel module(m_backend.get(), QStringLiteral("Histogram Plot 1"), m_beside, Roi(m_beside, 1),
                              &m_options);
  qor::ir::HistogramModel* plot = module.histogramModel();
  plot->addPlot(m_live, Roi(m_live, 0));
  plot->addPlot(m_elsewhere, Roi(m_elsewhere, 2))->setAxis(1);

  const QString xml = Written(&module);
  EXPECT_EQ(Details(xml), std::string("<data><roisWithDocTrackedInOrder>"
                                         "<roiWithDoc><identity>a.seq</identity><sourcetype>file</sourcetype>"
                                         "<index>1</index><axis>0</axis></roiWithDoc>"
                                         "<roiWithDoc><identity></identity><sourcetype>livecamera</sourcetype>"
                                         "<index>0</index><axis>0</axis></roiWithDoc>"
                                         "<roiWithDoc><identity>file:///other/b.seq</identity>"
                                         "<sourcetype>file</sourcetype><index>2</index><axis>1</axis></roiWithDoc>"
                                         "</roisWithDocTrackedInOrder></data>"
                                         "<config><numclasses>300</numclasses></config>"));

  const WorkspaceRecords records = Read(xml);
  ASSERT_EQ(records.histograms.size(), 1);
  const WorkspaceModuleEntry& entry = records.histograms.at(0);
  ASSERT_EQ(entry.roisWithDoc.size(), 3);
  // Resolved once the whole entry is read, its source type coming second.
  EXPECT_EQ(entry.roisWithDoc.at(0).identity, documentFileIdentity(m_beside));
  EXPECT_EQ(entry.roisWithDoc.at(1).sourceType, kWorkspaceSourceLiveCamera);
  EXPECT_EQ(entry.numClasses, 300u);

  m_backend->appSettingsModel()->setHistogramInitialBins(16);
  const WorkspaceRoiWithDocEntry& first = entry.roisWithDoc.at(0);
  DocumentModel* found = Find(first.identity);
  ASSERT_NE(found, nullptr);
  HistogramModuleModel rebuilt(m_backend.get(), entry.name, found, Roi(found, int(first.index)), &m_options);
  qor::ir::HistogramModel* again = rebuilt.histogramModel();
  again->addPlot(m_live, Roi(m_live, int(entry.roisWithDoc.at(1).index)));
  const WorkspaceRoiWithDocEntry& third = entry.roisWithDoc.at(2);
  again->addPlot(Find(third.identity), Roi(Find(third.identity), int(third.index)))->setAxis(int(third.axis));
  again->setNumClasses(int(entry.numClasses));
  EXPECT_EQ(Written(&rebuilt).toStdString(), xml.toStdString());
}

TEST_F(WorkspacePlotDetailsTest, APlotModuleWithoutAPlotModelWritesEmptyDetails)
{
  TemporalPlotModuleModel temporal(QStringLiteral("t"), nullptr, nullptr, &m_options, m_backend.get());
  LineProfilePlotModuleModel profile(QStringLiteral("l"), nullptr, nullptr, &m_options, m_backend.get());
  // A document without a ROI gives a root model but no histogram.
  HistogramModuleModel histogram(m_backend.get(), QStringLiteral("h"), m_beside, nullptr, &m_options);
  ASSERT_EQ(histogram.histogramModel(), nullptr);
  for (Module* module : std::initializer_list<Module*>{&temporal, &profile, &histogram}) {
    const QString xml = Written(module);
    EXPECT_EQ(Details(xml), "<data/><config/>") << module->name().toStdString();
    const WorkspaceRecords records = Read(xml);
    EXPECT_EQ(records.analysisModuleCount(), 1);
  }
  EXPECT_EQ(Read(Written(&histogram)).histograms.at(0).numClasses, 1024u);
}

} // namespace
