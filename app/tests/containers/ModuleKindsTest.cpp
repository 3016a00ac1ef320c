/*
 * Checks how a module kind becomes a named and configured module: the option set, the naming
 * counters, the root object's newModule and the types QML may create. The plain tests build those
 * objects directly, while the BackendModulesTest ones go through m_backend, whose one option set
 * and one set of counters are shared between calls. There a module is made by newModule, which
 * uses the waiting options and the next name, and is then put in a frame by addModule or
 * splitFrameAndPlaceModule. Deletion is partly deferred, so tests call RunDeferredDeletes before
 * they look at what is gone.
 */
#include "ContainerTestSupport.h"

#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/CameraModuleModels.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/MeasurementFunctionsModuleModel.h"
#include "app/modules/ModuleNamingUtility.h"
#include "app/modules/PlotModuleModels.h"
#include "app/modules/SourceModuleModels.h"
#include "app/modules/StatsModuleModel.h"

#include <gtest/gtest.h>

#include <QJSEngine>
#include <QPointer>
#include <QQmlComponent>
#include <QSignalSpy>

#include <climits>
#include <memory>
#include <tuple>

using qor::ir::DocumentModel;
using qor::ir::MeasurementFunctionModel;

namespace {

TEST(ModuleOptions, ANewSetHasItsDefaultsAndNoChoice)
{
  // A value reads as its default whether or not it was chosen. The separate has flags tell the two
  // apart, so code that asks for a choice has to test the flag first.
  const ModuleOptions options;
  EXPECT_EQ(options.statistic(), qor::ir::TemporalPlotItemModel::STAT_MEAN);
  EXPECT_EQ(options.thickProfileType(), qor::ir::LineProfileItemModel::TYPE_VERT);
  EXPECT_EQ(options.thickProfileStatistic(), qor::ir::LineProfileItemModel::STAT_MEAN);
  EXPECT_EQ(options.temporalAlignment(), qor::ir::TemporalPlotItemModel::ALIGN_REL_TIME);
  EXPECT_EQ(options.sliderDisplayUnit(), 0);
  EXPECT_FALSE(options.hasStatistic() || options.hasThickProfileType() || options.hasThickProfileStatistic() ||
               options.hasTemporalAlignment() || options.hasPlotOptions() || options.plotAllRois() ||
               options.plotAllRoisIncludesImageRoi() || options.hasSliderDisplayUnit());
}

TEST(ModuleOptions, WritesSignalChangesAndClearAndCopySignalEverything)
{
  ModuleOptions options;
  SignalRecorder seen(&options);
  options.setHasThickProfileType(true);
  // A repeated write must stay silent, which is why hasThickProfileTypeChanged stands once in the
  // list below.
  options.setHasThickProfileType(true);
  // Writing a value leaves its flag alone: statisticChanged is recorded but no
  // hasStatisticChanged. A caller that wants the value to count as a choice sets both.
  options.setStatistic(qor::ir::TemporalPlotItemModel::STAT_MAX);
  options.setPlotAllRois(true);
  options.setSliderDisplayUnit(2);
  EXPECT_EQ(seen.names(),
            (QStringList{QStringLiteral("hasThickProfileTypeChanged"), QStringLiteral("statisticChanged"),
                         QStringLiteral("plotAllRoisChanged"), QStringLiteral("sliderDisplayUnitChanged")}));

  // Clear keeps the statistic and still tells of every other value.
  seen.clear();
  options.clear();
  EXPECT_EQ(options.statistic(), qor::ir::TemporalPlotItemModel::STAT_MAX);
  EXPECT_FALSE(options.hasThickProfileType());
  EXPECT_FALSE(options.plotAllRois());
  EXPECT_EQ(options.sliderDisplayUnit(), 0);
  // Twelve signals, with statisticChanged left out because that value is kept. hasStatisticChanged
  // comes although the flag was false already, so clear does not compare before it signals. The
  // string fixes the order as well as the set.
  EXPECT_EQ(seen.names().join(QLatin1Char(' ')).toStdString(),
            "hasStatisticChanged hasThickProfileTypeChanged hasThickProfileStatisticChanged "
            "hasTemporalAlignmentChanged hasSliderDisplayUnitChanged thickProfileTypeChanged "
            "thickProfileStatisticChanged temporalAlignmentChanged hasPlotOptionsChanged plotAllRoisChanged "
            "plotAllRoisIncludesImageRoiChanged sliderDisplayUnitChanged");

  // The source's statistic is left at its default so that the copy can show what happens to values
  // nobody set.
  ModuleOptions source;
  source.setHasTemporalAlignment(true);
  source.setTemporalAlignment(qor::ir::TemporalPlotItemModel::ALIGN_ABS_TIME);
  source.setHasPlotOptions(true);
  source.setPlotAllRoisIncludesImageRoi(true);
  seen.clear();
  options.copyFrom(&source);
  // The default mean of the source replaces the maximum that clear had kept: copyFrom takes unset
  // values too, not just the flagged ones.
  EXPECT_EQ(options.statistic(), qor::ir::TemporalPlotItemModel::STAT_MEAN);
  EXPECT_EQ(options.temporalAlignment(), qor::ir::TemporalPlotItemModel::ALIGN_ABS_TIME);
  EXPECT_TRUE(options.hasPlotOptions());
  EXPECT_TRUE(options.plotAllRoisIncludesImageRoi());
  // Thirteen signals this time, statisticChanged included. Where a value has its own flag, the
  // flag is told just before it, unlike in clear, and values that stayed the same are told too.
  EXPECT_EQ(seen.names().join(QLatin1Char(' ')).toStdString(),
            "hasStatisticChanged statisticChanged hasThickProfileTypeChanged thickProfileTypeChanged "
            "hasThickProfileStatisticChanged thickProfileStatisticChanged hasTemporalAlignmentChanged "
            "temporalAlignmentChanged hasPlotOptionsChanged plotAllRoisChanged plotAllRoisIncludesImageRoiChanged "
            "hasSliderDisplayUnitChanged sliderDisplayUnitChanged");
  seen.clear();
  // A null source is ignored: nothing is copied and no signal is sent.
  options.copyFrom(nullptr);
  EXPECT_TRUE(seen.names().isEmpty());
}

// The next name of a kind whose counter holds `counter`.
struct SNameCase
{
  int kind;
  int counter;
  const char* next;
};

TEST(ModuleNamingUtility, TheNextNameIsTheKindAndItsCounterPlusOne)
{
  // The limits apply to the counter and not to the name. INT_MAX counts as 1000000, so the next
  // name ends in 1000001, and adding one cannot overflow; -1 counts as 0 and gives 1. The camera
  // controller and the monitor carry no number, so a counter of 5 leaves their names alone.
  const SNameCase cases[] = {
      {ModuleKind::STATS, 0, "Statistics 1"},
      {ModuleKind::STATS, 1, "Statistics 2"},
      {ModuleKind::TEMPORAL_PLOT, 2, "Temporal Plot 3"},
      {ModuleKind::LINE_PROFILE_PLOT, 0, "Line Profile Plot 1"},
      {ModuleKind::METADATA, 9, "Metadata 10"},
      {ModuleKind::SOURCE_INFO, 0, "Source Info 1"},
      {ModuleKind::RECORD_INFO, 0, "Record Info 1"},
      {ModuleKind::MEASUREMENT_FUNCTIONS, 0, "Measurement Functions 1"},
      {ModuleKind::HISTOGRAM_PLOT, 4, "Histogram Plot 5"},
      {ModuleKind::CAMERA_CONTROLLER, 5, "Camera Controller"},
      {ModuleKind::MONITOR, 5, "Monitor"},
      {ModuleKind::IMAGERY_VIEW, 5, "Unknown"},
      {ModuleKind::EMPTY_TEST, 5, "Unknown"},
      {12, 5, "Unknown"},
      {-1, 5, "Unknown"},
      // Counters stay within 0 and a million, whatever a file held.
      {ModuleKind::STATS, -1, "Statistics 1"},
      {ModuleKind::STATS, INT_MAX, "Statistics 1000001"},
  };
  for (const SNameCase& c : cases) {
    SCOPED_TRACE(c.next);
    ModuleNamingUtility naming;
    // A row does not say which counter its kind reads, so all of them get the value.
    for (int counter = 0; counter < ModuleNamingUtility::CounterCount; ++counter)
      naming.setCounter(static_cast<ModuleNamingUtility::ECounter>(counter), c.counter);
    EXPECT_EQ(naming.getNextModuleName(c.kind), QLatin1String(c.next));
    // Asked a second time because reading a name must not use it up: with a counter of 9 the
    // answer is "Metadata 10" both times.
    EXPECT_EQ(naming.getNextModuleName(c.kind), QLatin1String(c.next));
  }
}

TEST(ModuleNamingUtility, PlacingCountsOnlyTheNumberedKinds)
{
  ModuleNamingUtility naming;
  // These kinds have no numbered name, and 99 is a code the utility does not know. None of them
  // may touch a counter.
  for (const int kind : {int(ModuleKind::MONITOR), int(ModuleKind::CAMERA_CONTROLLER), int(ModuleKind::IMAGERY_VIEW),
                         int(ModuleKind::EMPTY_TEST), 99})
    naming.incrementModuleNameSuffix(kind);
  // Looking at all counters also catches a kind that is counted under another kind's name.
  for (int counter = 0; counter < ModuleNamingUtility::CounterCount; ++counter)
    EXPECT_EQ(naming.counter(static_cast<ModuleNamingUtility::ECounter>(counter)), 0);
  naming.incrementModuleNameSuffix(ModuleKind::STATS);
  naming.incrementModuleNameSuffix(ModuleKind::HISTOGRAM_PLOT);
  naming.incrementModuleNameSuffix(ModuleKind::HISTOGRAM_PLOT);
  EXPECT_EQ(naming.statsSuffix(), 1);
  EXPECT_EQ(naming.histogramSuffix(), 2);
  // At the limit the counter stays where it is instead of growing, so from then on the next name
  // repeats.
  naming.setMeasFuncSuffix(ModuleNamingUtility::kMaxCounter);
  naming.incrementModuleNameSuffix(ModuleKind::MEASUREMENT_FUNCTIONS);
  EXPECT_EQ(naming.measFuncSuffix(), ModuleNamingUtility::kMaxCounter);
  naming.resetModuleNumbering();
  // The counter stood at 1, so without the reset this would be "Statistics 2".
  EXPECT_EQ(naming.getNextModuleName(ModuleKind::STATS), QStringLiteral("Statistics 1"));
}

using BackendModulesTest = BackendFixture;

// What the root object makes of each kind.
struct SKindCase
{
  int kind;
  // Compared with the name in the meta-object, so it has to be the exact class and not a base of
  // it.
  const char* className;
  // Without the camera prefix, which the test puts in front for the camera kinds.
  const char* name;
  // The bare name of the QML file; the test adds the resource folder and the ending.
  const char* view;
  // The flags from here on are filled by position in kKinds. As they are all bool, two swapped
  // columns would still compile, so the order here and in the rows has to stay the same.
  bool analysisOnlyAcceptsDocsAndNoRois;
  bool roiAnalysisCanBeAdded;
  bool functionAnalysisCanBeAdded;
  bool acceptsNothing;
  bool hotkeys;
};

// EMPTY_TEST has no row because newModule gives null for it. The 3 in the names comes from the
// test, which sets the counters to 2 first.
constexpr SKindCase kKinds[] = {
    {ModuleKind::IMAGERY_VIEW, "ImageryViewModuleModel", "cam1", "ImageryViewModule", false, false, false, false, true},
    {ModuleKind::METADATA, "MetadataModuleModel", "Metadata 3", "MetadataModule", true, true, false, false, false},
    {ModuleKind::STATS, "StatsModuleModel", "Statistics 3", "StatsModule", false, true, false, false, false},
    {ModuleKind::TEMPORAL_PLOT, "TemporalPlotModuleModel", "Temporal Plot 3", "TemporalPlotModule", false, true, true,
     false, false},
    {ModuleKind::LINE_PROFILE_PLOT, "LineProfilePlotModuleModel", "Line Profile Plot 3", "LineProfilePlotModule", false,
     true, false, false, false},
    {ModuleKind::SOURCE_INFO, "SourceInfoModuleModel", "Source Info 3", "SourceInfoModule", true, true, false, false,
     false},
    {ModuleKind::RECORD_INFO, "RecordInfoModuleModel", "Record Info 3", "RecordInfoModule", true, false, false, false,
     false},
    {ModuleKind::MEASUREMENT_FUNCTIONS, "MeasurementFunctionsModuleModel", "Measurement Functions 3",
     "MeasurementFunctionsModule", false, false, false, true, false},
    {ModuleKind::CAMERA_CONTROLLER, "CameraControllerModuleModel", "Camera Controller", "CameraControllerModule", false,
     false, false, false, false},
    {ModuleKind::MONITOR, "MonitorModuleModel", "Monitor", "MonitorModule", false, false, false, true, false},
    {ModuleKind::HISTOGRAM_PLOT, "HistogramModuleModel", "Histogram Plot 3", "HistogramModule", false, true, false,
     false, false},
};

TEST_F(BackendModulesTest, EveryKindIsMadeNamedAndShownByItsOwnView)
{
  // TEMPORAL_PLOT needs a document or a function to be made at all, so one document is handed to
  // all rows.
  DocumentModel* document = m_backend->corvixModel()->createDocument(QStringLiteral("file:///data/a.seq"));
  for (int counter = 0; counter < ModuleNamingUtility::CounterCount; ++counter)
    m_backend->moduleNaming()->setCounter(static_cast<ModuleNamingUtility::ECounter>(counter), 2);
  TestViewEngine views;
  Frame* frame = m_backend->windows()->at(0)->addTab()->frames()->at(0);
  // Without a container the frame's modules have no engine to make their views with, and view()
  // would return null below.
  frame->setContainer(views.newContainer());
  for (const SKindCase& c : kKinds) {
    SCOPED_TRACE(c.className);
    // Set again in each round, since newModule clears the shared set. The flag and the value are
    // both needed, as one does not set the other.
    m_backend->newModuleOptions()->setHasStatistic(true);
    m_backend->newModuleOptions()->setStatistic(qor::ir::TemporalPlotItemModel::STAT_MAX);
    Module* module = m_backend->newModule(c.kind, document, QStringLiteral("file:///cams/cam1"));
    ASSERT_NE(module, nullptr);
    EXPECT_STREQ(module->metaObject()->className(), c.className);
    const bool camera =
        c.kind == ModuleKind::RECORD_INFO || c.kind == ModuleKind::CAMERA_CONTROLLER || c.kind == ModuleKind::MONITOR;
    // The camera kinds are named after the camera, and an image view after
    // the source identity it is given, which the URL rule cuts to its last
    // part.
    EXPECT_EQ(module->name(), (camera ? QStringLiteral("cam1 - ") : QString()) + QLatin1String(c.name));
    EXPECT_EQ(module->kind(), c.kind);
    EXPECT_EQ(module->qmlUrl(),
              QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/") + QLatin1String(c.view) + QStringLiteral(".qml"));
    EXPECT_EQ(module->analysisOnlyAcceptsDocsAndNoRois(), c.analysisOnlyAcceptsDocsAndNoRois);
    EXPECT_EQ(module->roiAnalysisCanBeAdded(), c.roiAnalysisCanBeAdded);
    EXPECT_EQ(module->functionAnalysisCanBeAdded(), c.functionAnalysisCanBeAdded);
    EXPECT_EQ(module->acceptsNothing(), c.acceptsNothing);
    EXPECT_EQ(module->canRespondToHotkeys(), c.hotkeys);
    // QML takes over an object without a parent that an invokable method returns, unless its
    // ownership was set. Without this mark the garbage collector could delete a module that C++
    // code still holds.
    EXPECT_EQ(QJSEngine::objectOwnership(module), QJSEngine::CppOwnership);
    EXPECT_EQ(module->frame(), nullptr);
    // Plot modules take the options; the root object's set is cleared.
    const bool plot = c.kind == ModuleKind::TEMPORAL_PLOT || c.kind == ModuleKind::LINE_PROFILE_PLOT ||
                      c.kind == ModuleKind::HISTOGRAM_PLOT;
    EXPECT_EQ(module->options()->hasStatistic(), plot);
    // Cleared for kinds that take no options too, so a choice meant for one module cannot reach
    // the next.
    EXPECT_FALSE(m_backend->newModuleOptions()->hasStatistic());

    frame->addModule(module, true);
    QQuickItem* view = module->view();
    // This engine does not work in steps, so a single read makes the view and returns it.
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->property("moduleModel").value<QObject*>(), module);
  }
  // Making modules counts nothing; placing them does.
  EXPECT_EQ(m_backend->getNextModuleName(ModuleKind::STATS), QStringLiteral("Statistics 3"));
  // `views` ends with this function, while the frame lives on in the fixture's root object.
  // Deleting the modules and running the deferred deletes here lets their views go while the
  // engine is still there.
  frame->deleteAllModules();
  RunDeferredDeletes();
}

TEST_F(BackendModulesTest, NoModuleForTheEmptyKindUnknownCodesOrAPlotOfNothing)
{
  m_backend->newModuleOptions()->setHasStatistic(true);
  // TEMPORAL_PLOT is a valid kind and fails here just because it gets neither a document nor a
  // function.
  for (const int kind : {int(ModuleKind::EMPTY_TEST), 12, -3, int(ModuleKind::TEMPORAL_PLOT)})
    EXPECT_EQ(m_backend->newModule(kind, nullptr, QString()), nullptr) << kind;
  // A call that makes nothing clears the options as well.
  EXPECT_FALSE(m_backend->newModuleOptions()->hasStatistic());
  MeasurementFunctionModel function(nullptr);
  // A function alone is enough for a plot. The module is never put in a frame, so the unique_ptr
  // has to delete it, and being declared after `function` it goes first.
  std::unique_ptr<Module> plot(m_backend->newModule(ModuleKind::TEMPORAL_PLOT, nullptr, QString(), nullptr, &function));
  ASSERT_NE(plot, nullptr);
  // Still number 1, as the failed attempts above used up no name.
  EXPECT_EQ(plot->name(), QStringLiteral("Temporal Plot 1"));
}

TEST_F(BackendModulesTest, TheRootObjectCountsPlacedModulesAndResetsTheCounters)
{
  m_backend->incrementModuleNameSuffix(ModuleKind::STATS);
  EXPECT_EQ(m_backend->getNextModuleName(ModuleKind::STATS), QStringLiteral("Statistics 2"));
  // Cleared first so that the check below shows the reset itself marking the workspace as changed.
  m_backend->setWorkspaceDirty(false);
  m_backend->resetModuleNumbering();
  EXPECT_TRUE(m_backend->workspaceDirty());
  EXPECT_EQ(m_backend->getNextModuleName(ModuleKind::STATS), QStringLiteral("Statistics 1"));
}

TEST_F(BackendModulesTest, ATabGetsALayoutAndAModuleIsPlacedThroughTheRootObject)
{
  WindowModel* window = m_backend->windows()->at(0);
  Tab* tab = window->addTab();
  // The test uses two frames of this layout, at index 0 and 1. Splitting the second to the right
  // leads to layout 5, with the new frame at index 2.
  tab->setLayoutType(6);
  Frame* top = tab->frames()->at(0);
  Frame* bottom = tab->frames()->at(1);
  Module* first = m_backend->newModule(ModuleKind::STATS, nullptr, QString());
  m_backend->setNewModuleWaitingToBeFramedByUser(first);
  top->addModule(first, true);
  m_backend->setNewModuleWaitingToBeFramedByUser(nullptr);

  Module* placed = m_backend->newModule(ModuleKind::HISTOGRAM_PLOT, nullptr, QString());
  // splitFrameAndPlaceModule is not given a module. It places the one the root object was told is
  // waiting or being moved, so that has to be set before the call.
  m_backend->setNewModuleWaitingToBeFramedByUser(placed);
  m_backend->setWorkspaceDirty(false);
  // The last argument is true for the new module here and false below, where a module already in a
  // frame is moved.
  m_backend->splitFrameAndPlaceModule(tab, bottom, PlacementDirection::PLACE_ON_RIGHT, true);
  EXPECT_EQ(tab->layoutType(), 5);
  EXPECT_EQ(tab->frames()->at(2)->selectedModule(), placed);
  EXPECT_EQ(placed->frame(), tab->frames()->at(2));
  // Splitting one frame leaves the module of the other in the same Frame object.
  EXPECT_EQ(first->frame(), top);
  EXPECT_TRUE(m_backend->workspaceDirty());
  EXPECT_EQ(m_backend->getFrame(0, 0, 2), tab->frames()->at(2));

  // The module being moved is placed the same way.
  m_backend->setModuleToBeMovedByUser(first);
  m_backend->splitFrameAndPlaceModule(tab, tab->frames()->at(0), PlacementDirection::PLACE_ON_LEFT, false);
  // `first` was in frame 0 and the room is made on its left, so it ends at index 0 again, while
  // index 1 is empty.
  EXPECT_EQ(tab->layoutType(), 2);
  EXPECT_EQ(tab->frames()->at(0)->selectedModule(), first);
  EXPECT_TRUE(tab->frameIsEmpty(1));
}

TEST_F(BackendModulesTest, AFrameThatDoesNotExistIsNull)
{
  WindowModel* window = m_backend->windows()->at(0);
  window->addTab();
  // A new tab has a frame at index 3 and none at 4. Each row below spoils one index and keeps the
  // other two valid, so a missing range check on one level is not hidden by another.
  EXPECT_NE(m_backend->getFrame(0, 0, 3), nullptr);
  for (const auto& [w, t, f] : {std::tuple{0, 0, 4}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {-1, 0, 0}})
    EXPECT_EQ(m_backend->getFrame(w, t, f), nullptr) << w << t << f;
}

TEST_F(BackendModulesTest, ClosingADocumentTakesItsImageViewAlong)
{
  DocumentModel* document = m_backend->corvixModel()->createDocument(QStringLiteral("file:///data/a.seq"));
  Frame* frame = m_backend->windows()->at(0)->addTab()->frames()->at(1);
  // Closing the document deletes this module, so a QPointer is needed to ask afterwards whether it
  // is gone.
  QPointer<Module> view = m_backend->newModule(ModuleKind::IMAGERY_VIEW, document, QString());
  frame->addModule(view, true);
  EXPECT_EQ(m_backend->findModelOfImageryViewFromDocument(document), view.data());
  EXPECT_EQ(m_backend->findModelOfImageryViewFromDocument(nullptr), nullptr);
  QSignalSpy closed(document, &DocumentModel::closed);
  m_backend->setWorkspaceDirty(false);
  m_backend->closeDocument(document);
  EXPECT_EQ(closed.count(), 1);
  // The module has left the frame's list by the time closeDocument returns, before the deferred
  // deletes run.
  EXPECT_EQ(frame->modules()->size(), 0);
  EXPECT_TRUE(m_backend->workspaceDirty());
  RunDeferredDeletes();
  EXPECT_TRUE(view.isNull());
  // A null document is accepted; the test just needs the call to return.
  m_backend->closeDocument(nullptr);
}

TEST_F(BackendModulesTest, OneFrameOfTheActiveWindowIsActive)
{
  WindowModel* window = m_backend->windows()->at(0);
  Tab* first = window->addTab();
  Tab* second = window->addTab();
  Frame* other = m_backend->newWindow(true)->tabs()->at(0)->frames()->at(0);
  // Marked on the frame itself and not through setActiveFrame, so that it can show whether the
  // calls below reach into another window.
  other->setIsActive(true);
  m_backend->setActiveFrame(first->frames()->at(1));
  // The two frames are in different tabs of one window, and the first still loses its mark: the
  // rule holds for the whole window, not for each tab.
  m_backend->setActiveFrame(second->frames()->at(3));
  EXPECT_FALSE(first->frames()->at(1)->isActive());
  EXPECT_TRUE(second->frames()->at(3)->isActive());
  EXPECT_TRUE(other->isActive());
  // Null takes the mark from no frame; the last active one keeps it.
  m_backend->setActiveFrame(nullptr);
  EXPECT_TRUE(second->frames()->at(3)->isActive());
}

// Activating a frame of a window that is not yet the active one clears that
// window's frames, not the active window's.
TEST_F(BackendModulesTest, ActivatingAFrameClearsItsOwnWindow)
{
  WindowModel* window = m_backend->windows()->at(0);
  Frame* here = window->addTab()->frames()->at(0);
  WindowModel* otherWindow = m_backend->newWindow(true);
  Frame* first = otherWindow->tabs()->at(0)->frames()->at(0);
  Frame* second = otherWindow->tabs()->at(0)->frames()->at(1);
  // Sets the starting point, window 0 as the active one, whatever newWindow did to it.
  m_backend->setActiveWindowIndex(0);
  m_backend->setActiveFrame(here);
  m_backend->setActiveFrame(first);
  m_backend->setActiveFrame(second);
  // `here` keeps its mark through both calls, while `first` loses its own to `second`, which
  // shares its window.
  EXPECT_TRUE(here->isActive());
  EXPECT_FALSE(first->isActive());
  EXPECT_TRUE(second->isActive());
}

TEST(ModuleRegistration, ViewsCreateTheVocabularyButNoModel)
{
  TestViewEngine views;
  QQmlComponent creatable(&views.engine());
  creatable.setData("import QtQml\nimport com.zylo.Corvix\nimport com.zylo.qorir\nQtObject {\n"
                    "    property var options: ModuleOptions { statistic: TemporalPlotItemModel.STAT_SUM }\n"
                    "    property var kind: ModuleKind {}\n    property var direction: PlacementDirection {}\n"
                    "    property var size: TextSize {}\n"
                    "    property int sum: ModuleKind.STATS + PlacementDirection.PLACE_ON_RIGHT + TextSize.LARGE\n}\n",
                    QUrl());
  std::unique_ptr<QObject> object(creatable.create());
  ASSERT_NE(object, nullptr) << creatable.errorString().toStdString();
  // One number checks three enums at once. A name that QML did not know would read as undefined
  // and could not add up to 8.
  EXPECT_EQ(object->property("sum").toInt(), 8);
  auto* options = object->property("options").value<ModuleOptions*>();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->statistic(), qor::ir::TemporalPlotItemModel::STAT_SUM);

  const struct
  {
    const char* type;
    const char* reason;
  } uncreatable[] = {{"Module", "Get from model"},
                     {"Frame", "Get from model"},
                     {"Tab", "Get from model"},
                     {"WindowModel", "Get from model"},
                     {"ViewContainerModel", "Get from model"},
                     {"ModuleListModel", "Get from model"},
                     {"StatsModuleModel", "Create through backend"},
                     {"HistogramModuleModel", "Create through backend"},
                     {"LineProfilePlotModuleModel", "Create through backend"},
                     {"TemporalPlotModuleModel", "Create through backend"}};
  // Compiling is enough to get the error, so nothing is created. The reason has to be checked too,
  // because a type that was not registered at all would also give an error. It is looked for
  // inside the text, since Qt puts the position in front of it.
  for (const auto& type : uncreatable) {
    QQmlComponent component(&views.engine());
    component.setData(QByteArray("import com.zylo.Corvix\n") + type.type + " {}\n", QUrl());
    EXPECT_TRUE(component.isError()) << type.type;
    EXPECT_TRUE(component.errorString().contains(QLatin1String(type.reason))) << component.errorString().toStdString();
  }
}

} // namespace
