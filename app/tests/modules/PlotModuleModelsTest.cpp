// The three plot modules over the document library's root model: the plot
// model each makes for its first source, what it records as to be added,
// the options it reads, the empty forms the workspace restore makes, and the
// plot model handed back when the module goes.

#include "app/backend/Backend.h"
#include "app/modules/PlotModuleModels.h"
#include "app/tests/LibraryRoiSupport.h"
#include "app/tests/containers/ContainerTestSupport.h"
#include "qorir/functions/MeasurementFunctionsModel.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QPointer>

#include <memory>

namespace {

using qor::ir::CorvixModel;
using qor::ir::DocumentModel;
using qor::ir::HistogramModel;
using qor::ir::LineProfileItemModel;
using qor::ir::LineProfileModel;
using qor::ir::RoiModel;
using qor::ir::TemporalPlotItemModel;
using qor::ir::TemporalPlotModel;

// A document of the backend's root model with its whole-image ROI, a
// rectangle and a line; the options a view fills before asking for a plot.
class PlotModuleModelsTest : public BackendFixture
{
protected:
  // The base has to run first, as it provides the backend. The document then holds exactly three
  // ROIs, the numbers behind the plot counts below: two without the whole-image ROI, three with
  // it.
  void SetUp() override
  {
    BackendFixture::SetUp();
    m_root = m_backend->corvixModel();
    m_document = m_root->createDocument(QStringLiteral("file:///data/a.seq"));
    m_image = AppendLibraryRoi(m_document, QStringLiteral("Image"), RoiModel::IMAGE);
    m_rect = AppendLibraryRoi(m_document, QStringLiteral("Rect1"));
    m_line = AppendLibraryRoi(m_document, QStringLiteral("Line1"), RoiModel::LINE);
  }

  // Lists the statistic of each plot in the order of the model's items, so one comparison covers
  // both how many plots there are and what each one shows. The cast is unchecked and relies on a
  // temporal plot model holding only temporal plot items.
  static QList<int> Stats(TemporalPlotModel* plot)
  {
    QList<int> stats;
    for (QObject* item : plot->items()->items())
      stats += static_cast<TemporalPlotItemModel*>(item)->stat();
    return stats;
  }

  CorvixModel* m_root = nullptr;
  DocumentModel* m_document = nullptr;
  RoiModel* m_image = nullptr;
  RoiModel* m_rect = nullptr;
  RoiModel* m_line = nullptr;
  // New for each test, since gtest builds a fixture object per test; changes made in one test do
  // not reach another.
  ModuleOptions m_options;
};

// Follows a histogram module from its sources to its end: which ROIs get a plot, what the module
// records, and that its plot model is in the root model's list only as long as the module lives.
TEST_F(PlotModuleModelsTest, AHistogramPlotsTheRoiOrEveryRoiOrNothing)
{
  // Set before the modules are made; the 64 classes expected of each plot model come from here.
  m_backend->appSettingsModel()->setHistogramInitialBins(64);
  const struct
  {
    // Plotting all ROIs needs no ROI to be passed, as the third case shows. Including the image
    // ROI has no effect by itself: the last case has neither a ROI nor all of them, and gets no
    // plot model.
    bool allRois, includeImage, withRoi;
    int items; // -1: no plot model
  } cases[] = {
      {false, false, true, 1}, {true, false, true, 2}, {true, true, false, 3}, {false, true, false, -1},
  };
  for (const auto& c : cases) {
    // The cases have no labels, so the flags are printed in their place: 101 is all ROIs, without
    // the image, with a ROI passed.
    SCOPED_TRACE(testing::Message() << c.allRois << c.includeImage << c.withRoi);
    ModuleOptions options;
    options.setHasPlotOptions(true);
    options.setPlotAllRois(c.allRois);
    options.setPlotAllRoisIncludesImageRoi(c.includeImage);
    RoiModel* roi = c.withRoi ? m_rect : nullptr;
    // Held by pointer so that the module can be destroyed in the middle of a turn and the root
    // model looked at afterwards.
    auto module = std::make_unique<HistogramModuleModel>(m_backend.get(), QStringLiteral("dir/Histogram Plot 1"),
                                                         m_document, roi, &options);
    EXPECT_EQ(module->kind(), ModuleKind::HISTOGRAM_PLOT);
    // The histogram keeps the name's file part, as every module does.
    EXPECT_EQ(module->name(), QStringLiteral("Histogram Plot 1"));
    EXPECT_EQ(module->corvixModel(), m_root);
    EXPECT_EQ(module->documentModelToBeAdded(), m_document);
    // The ROI is recorded as it was passed, null included, even when the plot model already covers
    // all ROIs.
    EXPECT_EQ(module->roiModelToBeAdded(), roi);
    EXPECT_TRUE(module->roiAnalysisCanBeAdded());
    EXPECT_FALSE(module->functionAnalysisCanBeAdded());
    EXPECT_TRUE(module->options()->plotAllRoisIncludesImageRoi() == c.includeImage);
    HistogramModel* plot = module->histogramModel();
    // Without a plot model the checks below have nothing to look at, so the turn ends here.
    if (c.items < 0) {
      EXPECT_EQ(plot, nullptr);
      continue;
    }
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->items()->size(), c.items);
    EXPECT_EQ(plot->numClasses(), 64);
    EXPECT_TRUE(m_root->histograms()->contains(plot));
    // Becomes null if the plot model is deleted along with the module, so the check after the
    // reset never uses a dangling pointer. It holds whether the plot model was deleted or only
    // taken off the list.
    const QPointer<HistogramModel> kept(plot);
    module.reset();
    EXPECT_FALSE(m_root->histograms()->contains(kept.data()));
  }

  // Without a document there is no root model; attaching one learns it and
  // adds no plot.
  HistogramModuleModel alone(m_backend.get(), QStringLiteral("h"), nullptr, nullptr, &m_options);
  EXPECT_EQ(alone.corvixModel(), nullptr);
  // A ROI alone does not lead to the root model; the document attached next does.
  alone.attachDocumentAndRoiModel(nullptr, m_rect);
  EXPECT_EQ(alone.corvixModel(), nullptr);
  alone.attachDocumentAndRoiModel(m_document, m_rect);
  EXPECT_EQ(alone.corvixModel(), m_root);
  // The plot model is made at construction or not at all here: attaching a document and a ROI
  // later leaves it null.
  EXPECT_EQ(alone.histogramModel(), nullptr);
}

// Each option counts only together with its "has" flag, and the two are independent: choosing a
// type leaves the statistic at the mean, and choosing a statistic leaves the type vertical.
TEST_F(PlotModuleModelsTest, ALineProfileIsVerticalByItsMeanUnlessTheOptionsChoose)
{
  const struct
  {
    bool hasType;
    // Filled even where the flag is off, and then with a value other than the default. Horizontal
    // without its flag must still come out vertical, which shows that the flag was obeyed.
    int type;
    bool hasStat;
    int stat;
    int expectedType, expectedStat;
  } cases[] = {
      {false, LineProfileItemModel::TYPE_HORZ, false, LineProfileItemModel::STAT_SUM, LineProfileItemModel::TYPE_VERT,
       LineProfileItemModel::STAT_MEAN},
      {true, LineProfileItemModel::TYPE_HORZ, false, LineProfileItemModel::STAT_SUM, LineProfileItemModel::TYPE_HORZ,
       LineProfileItemModel::STAT_MEAN},
      {false, LineProfileItemModel::TYPE_HORZ, true, LineProfileItemModel::STAT_STD_DEV,
       LineProfileItemModel::TYPE_VERT, LineProfileItemModel::STAT_STD_DEV},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hasType << c.hasStat);
    ModuleOptions options;
    options.setHasThickProfileType(c.hasType);
    options.setThickProfileType(LineProfileItemModel::ETHICK_PROFILE_TYPE(c.type));
    options.setHasThickProfileStatistic(c.hasStat);
    options.setThickProfileStatistic(LineProfileItemModel::ETHICK_PROFILE_STAT(c.stat));
    LineProfilePlotModuleModel module(QStringLiteral("dir/Line Profile Plot 1"), m_document, m_line, &options,
                                      m_backend.get());
    // The given name, unchanged.
    EXPECT_EQ(module.name(), QStringLiteral("dir/Line Profile Plot 1"));
    EXPECT_EQ(module.defaultName(), QStringLiteral("dir/Line Profile Plot 1"));
    // Both are recorded because a document and a ROI were given together; the document alone,
    // further below, is not.
    EXPECT_EQ(module.documentModelToBeAdded(), m_document);
    EXPECT_EQ(module.roiModelToBeAdded(), m_line);
    EXPECT_EQ(module.options()->hasThickProfileType(), c.hasType);
    LineProfileModel* plot = module.lineProfileModel();
    ASSERT_NE(plot, nullptr);
    // Stops the test before at(0) is used on an empty list.
    ASSERT_EQ(plot->items()->size(), 1);
    const auto* item = static_cast<LineProfileItemModel*>(plot->items()->at(0));
    EXPECT_EQ(item->thickProfileType(), c.expectedType);
    EXPECT_EQ(item->thickProfileStat(), c.expectedStat);
  }

  // A document without a ROI is no source to add, but still gives the plot
  // model, without plots.
  auto documentOnly = std::make_unique<LineProfilePlotModuleModel>(QStringLiteral("l"), m_document, nullptr,
                                                                   &m_options, m_backend.get());
  EXPECT_EQ(documentOnly->documentModelToBeAdded(), nullptr);
  // No plots is not the same as no plot model: with a document the root model is known, so an
  // empty plot model is made.
  ASSERT_NE(documentOnly->lineProfileModel(), nullptr);
  EXPECT_EQ(documentOnly->lineProfileModel()->items()->size(), 0);
  const QPointer<LineProfileModel> kept(documentOnly->lineProfileModel());
  // An empty plot model is taken off the root model's list like one with plots.
  documentOnly.reset();
  EXPECT_FALSE(m_root->lineProfiles()->contains(kept.data()));

  // A ROI without its document is recorded; no root model, no plot model.
  LineProfilePlotModuleModel roiOnly(QStringLiteral("l"), nullptr, m_line, &m_options, m_backend.get());
  EXPECT_EQ(roiOnly.roiModelToBeAdded(), m_line);
  EXPECT_EQ(roiOnly.lineProfileModel(), nullptr);

  // The restore's empty form.
  LineProfilePlotModuleModel restored(QStringLiteral("r/1"), m_root, m_backend.get());
  // The restore passes the root model in place of a document, and the name is kept whole, slash
  // included.
  EXPECT_EQ(restored.name(), QStringLiteral("r/1"));
  EXPECT_TRUE(restored.roiAnalysisCanBeAdded());
  ASSERT_NE(restored.lineProfileModel(), nullptr);
  EXPECT_EQ(restored.lineProfileModel()->items()->size(), 0);
  // A plot model is made in the root model, so without one there is none.
  LineProfilePlotModuleModel nowhere(QStringLiteral("r"), nullptr, m_backend.get());
  EXPECT_EQ(nowhere.lineProfileModel(), nullptr);
}

// Checks the statistic and the axis unit together, each with its flag on and off, and the number
// of ROIs plotted along with them.
TEST_F(PlotModuleModelsTest, ATemporalPlotTakesItsStatisticAndUnitFromTheOptions)
{
  const struct
  {
    bool allRois, includeImage, hasStat;
    // The first case sets the maximum with the flag off and expects the mean, so an unflagged
    // value must be ignored.
    int stat;
    bool hasUnit;
    // 0 gives frames and 2 absolute time. Without the flag the axis is relative time, even though
    // the first case also holds 0 here.
    int unit;
    // One entry for each expected plot: two for the rectangle and the line, three with the image,
    // and one when only the passed ROI is plotted. The last case includes the image without asking
    // for all ROIs, and gets no plot of it.
    QList<int> stats;
    int axisUnit;
  } cases[] = {
      // Every ROI by the mean when no statistic is chosen.
      {true, false, false, TemporalPlotItemModel::STAT_MAX, false, 0,
       {TemporalPlotItemModel::STAT_MEAN, TemporalPlotItemModel::STAT_MEAN}, TemporalPlotItemModel::AXIS_REL_TIME},
      {true, true, true, TemporalPlotItemModel::STAT_SUM, true, 2,
       {TemporalPlotItemModel::STAT_SUM, TemporalPlotItemModel::STAT_SUM, TemporalPlotItemModel::STAT_SUM},
       TemporalPlotItemModel::AXIS_ABS_TIME},
      {false, true, true, TemporalPlotItemModel::STAT_MIN, true, 0, {TemporalPlotItemModel::STAT_MIN},
       TemporalPlotItemModel::AXIS_FRAME},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.allRois << c.includeImage << c.hasStat << c.hasUnit);
    ModuleOptions options;
    options.setHasPlotOptions(true);
    options.setPlotAllRois(c.allRois);
    options.setPlotAllRoisIncludesImageRoi(c.includeImage);
    options.setHasStatistic(c.hasStat);
    options.setStatistic(TemporalPlotItemModel::ESTAT(c.stat));
    options.setHasSliderDisplayUnit(c.hasUnit);
    options.setSliderDisplayUnit(c.unit);
    auto module = std::make_unique<TemporalPlotModuleModel>(QStringLiteral("dir/Temporal Plot 1"), m_document,
                                                            m_rect, &options, m_backend.get());
    EXPECT_EQ(module->name(), QStringLiteral("dir/Temporal Plot 1"));
    EXPECT_EQ(module->defaultName(), QStringLiteral("dir/Temporal Plot 1"));
    EXPECT_EQ(module->documentModelToBeAdded(), m_document);
    EXPECT_EQ(module->roiModelToBeAdded(), m_rect);
    EXPECT_TRUE(module->roiAnalysisCanBeAdded());
    EXPECT_TRUE(module->functionAnalysisCanBeAdded());
    EXPECT_FALSE(module->analysisOnlyAcceptsDocsAndNoRois());
    EXPECT_EQ(module->options()->statistic(), c.stat);
    TemporalPlotModel* plot = module->temporalPlotModel();
    ASSERT_NE(plot, nullptr);
    // The lists are compared whole, so a missing or additional plot fails as well as a wrong
    // statistic.
    EXPECT_EQ(Stats(plot), c.stats);
    EXPECT_EQ(plot->axisUnit(), c.axisUnit);
    const QPointer<TemporalPlotModel> kept(plot);
    module.reset();
    // As with the histogram, the plot model leaves the root model's list with its module.
    EXPECT_FALSE(m_root->temporalPlots()->contains(kept.data()));
  }

  // The restore's empty form, and one without a root model.
  TemporalPlotModuleModel restored(QStringLiteral("r/1"), m_root, m_backend.get());
  EXPECT_EQ(restored.defaultName(), QStringLiteral("r/1"));
  EXPECT_TRUE(restored.functionAnalysisCanBeAdded());
  ASSERT_NE(restored.temporalPlotModel(), nullptr);
  EXPECT_EQ(restored.temporalPlotModel()->items()->size(), 0);
  // The cast gives the null pointer a type, so that it is the constructor taking a root model that
  // is tested.
  TemporalPlotModuleModel nowhere(QStringLiteral("r"), static_cast<CorvixModel*>(nullptr), m_backend.get());
  EXPECT_EQ(nowhere.temporalPlotModel(), nullptr);
  // The ROI is recorded without its document, but no plot model can be made from it.
  TemporalPlotModuleModel noDocument(QStringLiteral("t"), nullptr, m_rect, &m_options, m_backend.get());
  EXPECT_EQ(noDocument.temporalPlotModel(), nullptr);
  EXPECT_EQ(noDocument.roiModelToBeAdded(), m_rect);
}

// Tests the rule for the axis by itself first and then through a module made for a function, where
// the requested alignment has to give way to relative time.
TEST_F(PlotModuleModelsTest, AFunctionPlotStartsOnFramesOrAbsoluteTimeOnlyForOneRecordedFile)
{
  const struct
  {
    // Both have to be true for the alignment to be used. The last two rows turn off one at a time
    // and fall back to relative time, as does the alignment 7, which is none of the known ones.
    bool isFile, isSingleDocument;
    int alignment, unit;
  } units[] = {
      {true, true, TemporalPlotItemModel::ALIGN_FRAME, TemporalPlotItemModel::AXIS_FRAME},
      {true, true, TemporalPlotItemModel::ALIGN_ABS_TIME, TemporalPlotItemModel::AXIS_ABS_TIME},
      {true, true, TemporalPlotItemModel::ALIGN_REL_TIME, TemporalPlotItemModel::AXIS_REL_TIME},
      {true, true, 7, TemporalPlotItemModel::AXIS_REL_TIME},
      {true, false, TemporalPlotItemModel::ALIGN_FRAME, TemporalPlotItemModel::AXIS_REL_TIME},
      {false, true, TemporalPlotItemModel::ALIGN_ABS_TIME, TemporalPlotItemModel::AXIS_REL_TIME},
  };
  // The function is static, so the whole table is checked without making a module or a plot model.
  for (const auto& u : units)
    EXPECT_EQ(TemporalPlotModuleModel::functionAxisUnit(u.isFile, u.isSingleDocument, u.alignment), u.unit)
        << u.isFile << u.isSingleDocument << u.alignment;

  // A constant function is no single document's: frames are not offered.
  qor::ir::MeasurementFunctionModel* constant = m_root->measurementFunctions()->createFunction(
      QStringLiteral("F"), Qt::red, QStringLiteral("1 + 2"), qor::ir::Enums::StandardUnit::Error);
  ASSERT_NE(constant, nullptr);
  // The relative time expected at the end rests on this, so the test stops if the function does
  // belong to a single document.
  ASSERT_FALSE(constant->isSingleDocument());
  m_options.setHasTemporalAlignment(true);
  // Frames are asked for on purpose: the module keeps the option as given, while the axis of its
  // plot model is relative time.
  m_options.setTemporalAlignment(TemporalPlotItemModel::ALIGN_FRAME);
  auto module = std::make_unique<TemporalPlotModuleModel>(QStringLiteral("Temporal Plot 2"), constant, &m_options,
                                                          m_backend.get());
  EXPECT_EQ(module->functionModelToBeAdded(), constant);
  // Neither a document nor a root model was passed, yet the module knows its root model.
  EXPECT_EQ(module->corvixModel(), m_root);
  EXPECT_EQ(module->options()->temporalAlignment(), TemporalPlotItemModel::ALIGN_FRAME);
  TemporalPlotModel* plot = module->temporalPlotModel();
  ASSERT_NE(plot, nullptr);
  // The one plot is that of the function; the ROIs of the fixture's document are not added.
  EXPECT_EQ(plot->items()->size(), 1);
  EXPECT_EQ(plot->axisUnit(), TemporalPlotItemModel::AXIS_REL_TIME);
  const QPointer<TemporalPlotModel> kept(plot);
  module.reset();
  EXPECT_FALSE(m_root->temporalPlots()->contains(kept.data()));

  TemporalPlotModuleModel none(QStringLiteral("t"), static_cast<qor::ir::MeasurementFunctionModel*>(nullptr),
                               &m_options, m_backend.get());
  // A null function leaves nothing to plot, so no plot model is made and nothing is recorded as to
  // be added.
  EXPECT_EQ(none.temporalPlotModel(), nullptr);
  EXPECT_EQ(none.functionModelToBeAdded(), nullptr);
}

} // namespace
