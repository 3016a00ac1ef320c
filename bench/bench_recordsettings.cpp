// The record settings dialog of a camera's image view in the application
// window, over the test-only stand-in camera document (cameras are not part
// of this program):
// - BM_RecordSettingsDialogCreation: the dialog made from its compiled
//   component with its two initial properties (1), as the image view's
//   loader makes it; the peer (0), an empty styled dialog made the same way.
// - BM_RecordSettingsOpeningSteps: the steps that run once the opening fade
//   has ended (1): the digits check, both previews with their checks, the
//   conditions checked and the settings applied, the snapshot controls
//   loaded, the choices remembered; the peer (0), the same signal on an
//   empty dialog.
// - BM_RecordSettingsKeystroke: one keystroke in the open dialog's video
//   prefix field (1): the setting written, the preview composed, the checks
//   and Save's rule evaluated again; the peer (0), one keystroke in the
//   count field, which only Save's rule reads while it is typed.
// - BM_RecordSettingsTabSwitch: a click on the other of two tabs (File
//   Handling and the start and stop page, whose function rows' handlers run
//   as it shows and hides), to the window's next picture (1); the peer (0),
//   the picture with nothing changed.
// - BM_RecordSettingsWorkflowChange: on the start and stop page, the
//   workflow switched between one recording and periodic ones, which every
//   text of the page and the diagram read (the lists rebuilt, the diagram's
//   arrangement swapped), to the window's next picture (1); the peer (0),
//   the picture with nothing changed.
// - BM_RecordSettingsBufferRateEdit: with the pre-trigger buffer on and its
//   rate limited, the limited rate moved across the slower of two streams'
//   rates and back (1), which Save's rule, the tab's border and stripe, the
//   notice, the diagram's outline and its text read; the peer (0), the
//   record rate limit written, which one field alone shows.
// - BM_RecordSettingsBufferDiagramChange: on the pre-trigger page, the
//   buffer's full condition switched between frames and a duration (the
//   diagram's text, the page's rows and choices), to the window's next
//   picture (1); the peer (0), the picture with nothing changed.

#include "BenchCameraPopup.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/camera/RecordSettingsModel.h"
#include "app/camera/RecordStatusModel.h"
#include "app/tests/qml/ImageViewTestSupport.h"

#include <benchmark/benchmark.h>

#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace {

// The camera's record settings dialog loaded (and, when asked, open).
struct SRecordSettingsWindow : SCameraPopupWindow
{
  explicit SRecordSettingsWindow(bool open) : SCameraPopupWindow("recordSettingsDialog", open, "reject") {}
  QObject*& dialog = popup;

  RecordSettingsModel* Settings() const
  {
    QObject* record = camera ? camera->documentModel()->property("record").value<QObject*>() : nullptr;
    return record ? qobject_cast<RecordSettingsModel*>(record->property("settings").value<QObject*>()) : nullptr;
  }
};

// An empty styled dialog, compiled once.
QQmlComponent& EmptyDialog(QQmlEngine* engine)
{
  static std::unique_ptr<QQmlComponent> component;
  if (!component) {
    component = std::make_unique<QQmlComponent>(engine);
    component->setData("import QtQuick\nimport QtQuick.Controls\nDialog { width: 800; height: 780 }", QUrl());
  }
  return *component;
}

void BM_RecordSettingsDialogCreation(benchmark::State& state)
{
  const SRecordSettingsWindow window(false);
  if (!window.dialog) {
    state.SkipWithError("no record settings dialog loaded");
    return;
  }
  QQmlEngine* engine = qmlEngine(window.camera->view());
  QQmlComponent full(engine, QUrl(QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/dialogs/ImageryViewRecordSettingsDialog.qml")));
  QQmlComponent& component = state.range(0) != 0 ? full : EmptyDialog(engine);
  if (!component.isReady()) {
    state.SkipWithError(qPrintable(component.errorString()));
    return;
  }
  const QVariantMap properties{{QStringLiteral("imageryViewModuleModel"), QVariant::fromValue(window.camera)},
                               {QStringLiteral("backend"), QVariant::fromValue(window.backend)}};
  for (auto _ : state) {
    QObject* made = state.range(0) != 0 ? component.createWithInitialProperties(properties) : component.create();
    if (!made) {
      state.SkipWithError("the dialog was not made");
      break;
    }
    state.PauseTiming();
    delete made;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RecordSettingsDialogCreation)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_RecordSettingsOpeningSteps(benchmark::State& state)
{
  const SRecordSettingsWindow window(true);
  if (!window.dialog) {
    state.SkipWithError("the dialog did not open");
    return;
  }
  QObject* target = window.dialog;
  std::unique_ptr<QObject> empty;
  if (state.range(0) == 0) {
    empty.reset(EmptyDialog(qmlEngine(window.camera->view())).create());
    target = empty.get();
  }
  RecordSettingsModel* settings = window.Settings();
  for (auto _ : state)
    QMetaObject::invokeMethod(target, "opened");
  if (state.range(0) != 0 && settings && settings->applyCount() < int(state.iterations()))
    state.SkipWithError("the opening steps did not run");
}
BENCHMARK(BM_RecordSettingsOpeningSteps)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_RecordSettingsKeystroke(benchmark::State& state)
{
  const SRecordSettingsWindow window(true);
  RecordSettingsModel* settings = window.Settings();
  if (!window.dialog || !settings) {
    state.SkipWithError("the dialog did not open");
    return;
  }
  const bool prefix = state.range(0) != 0;
  settings->setProperty("filenameUsePrefix", true);
  settings->setProperty("filenamePrefix", QStringLiteral("Run"));
  QQuickItem* field = window.Item(prefix ? "videoPrefixTextField" : "filenameCountTextField");
  QQuickItem* header = window.Item("videoFilenamesSectionButton");
  if (!field || !header) {
    state.SkipWithError("no field");
    return;
  }
  field->forceActiveFocus();
  QTest::keyClick(window.view, Qt::Key_End);
  bool typed = false;
  for (auto _ : state) {
    // A character, then its removal: the text stays short.
    QTest::keyClick(window.view, typed ? Qt::Key_Backspace : (prefix ? Qt::Key_A : Qt::Key_1));
    typed = !typed;
  }
  if (prefix && !header->property("nextFilename").toString().startsWith(QStringLiteral("Run")))
    state.SkipWithError("the preview does not follow the prefix");
}
BENCHMARK(BM_RecordSettingsKeystroke)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_RecordSettingsTabSwitch(benchmark::State& state)
{
  const SRecordSettingsWindow window(true);
  MeasureTabSwitch(state, window, window.Item("settingsKindButton0"), window.Item("settingsKindButton1"));
}
BENCHMARK(BM_RecordSettingsTabSwitch)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_RecordSettingsWorkflowChange(benchmark::State& state)
{
  const SRecordSettingsWindow window(true);
  QQuickItem* tab = window.Item("settingsKindButton1");
  QQuickItem* diagram = window.Item("wpStartStopPeriodic");
  RecordSettingsModel* settings = window.Settings();
  if (!window.dialog || !tab || !diagram || !settings) {
    state.SkipWithError("no start and stop page");
    return;
  }
  QMetaObject::invokeMethod(tab, "clicked");
  (void)RunUntil([diagram] { return diagram->isVisible(); });
  settings->setProperty("stopCondition", RecordSettingsModel::STOP_DURATION);
  const bool change = state.range(0) != 0;
  bool periodic = false;
  for (auto _ : state) {
    if (change) {
      periodic = !periodic;
      settings->setProperty("periodic", periodic);
    }
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
  if (change && diagram->height() != (periodic ? 262 : 230))
    state.SkipWithError("the diagram did not follow the workflow");
}
BENCHMARK(BM_RecordSettingsWorkflowChange)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The pre-trigger page shown with the buffer on, its rate limited, two
// streams at 30 and 9 Hz.
bool ShowPretriggerPage(const SRecordSettingsWindow& window, RecordSettingsModel* settings)
{
  QQuickItem* tab = window.Item("settingsKindButton3");
  QQuickItem* page = window.Item("pretriggerPage");
  QObject* record = window.camera->documentModel()->property("record").value<QObject*>();
  auto* status = record ? qobject_cast<RecordStatusModel*>(record->property("status").value<QObject*>()) : nullptr;
  if (!tab || !page || !status)
    return false;
  status->setStreamRates({30.0, 9.0});
  settings->setProperty("pretriggerEnabled", true);
  settings->setProperty("pretriggerLimitRecordRate", true);
  settings->setProperty("pretriggerRecordRateLimitType", RecordSettingsModel::LIMIT_FRAME_RATE);
  QMetaObject::invokeMethod(tab, "clicked");
  return RunUntil([page] { return page->isVisible(); });
}

void BM_RecordSettingsBufferRateEdit(benchmark::State& state)
{
  const SRecordSettingsWindow window(true);
  RecordSettingsModel* settings = window.Settings();
  if (!window.dialog || !settings || !ShowPretriggerPage(window, settings)) {
    state.SkipWithError("no pre-trigger page");
    return;
  }
  QQuickItem* notice = window.Item("pretriggerLimitRateInvalidLabel");
  auto* save = window.dialog->property("okButton").value<QQuickItem*>();
  if (!notice || !save) {
    state.SkipWithError("no notice or Save");
    return;
  }
  const bool edit = state.range(0) != 0;
  bool above = false;
  for (auto _ : state) {
    above = !above;
    settings->setProperty(edit ? "pretriggerRecordRate" : "acquisitionRate", above ? 20.0 : 8.0);
  }
  if (edit && (notice->isVisible() != above || save->isEnabled() == above))
    state.SkipWithError("the notice or Save did not follow the rate");
}
BENCHMARK(BM_RecordSettingsBufferRateEdit)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_RecordSettingsBufferDiagramChange(benchmark::State& state)
{
  const SRecordSettingsWindow window(true);
  RecordSettingsModel* settings = window.Settings();
  if (!window.dialog || !settings || !ShowPretriggerPage(window, settings)) {
    state.SkipWithError("no pre-trigger page");
    return;
  }
  QQuickItem* text = window.Item("pretriggerBehaviorLabel");
  if (!text) {
    state.SkipWithError("no diagram");
    return;
  }
  const bool change = state.range(0) != 0;
  bool duration = false;
  for (auto _ : state) {
    if (change) {
      duration = !duration;
      settings->setProperty("pretriggerFullCondition",
                            duration ? RecordSettingsModel::FULL_DURATION : RecordSettingsModel::FULL_NUM_FRAMES);
    }
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
  if (change && !text->property("text").toString().contains(duration ? QStringLiteral("00:00:05") : QStringLiteral("frames")))
    state.SkipWithError("the diagram did not follow the condition");
}
BENCHMARK(BM_RecordSettingsBufferDiagramChange)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  return RunWindowBenchmarks(
      argc, argv,
      {{"BM_RecordSettingsDialogCreation/1", "BM_RecordSettingsDialogCreation/0", SBenchGoal::AT_MOST_MS, 300,
        "the dialog made from its compiled component"},
       {"BM_RecordSettingsOpeningSteps/1", "BM_RecordSettingsOpeningSteps/0", SBenchGoal::AT_MOST_MS, 10,
        "the steps after the opening fade"},
       {"BM_RecordSettingsKeystroke/1", "BM_RecordSettingsKeystroke/0", SBenchGoal::AT_MOST_MS, 2,
        "a keystroke in the video prefix field"},
       {"BM_RecordSettingsTabSwitch/1", "BM_RecordSettingsTabSwitch/0", SBenchGoal::REPORTED, 0,
        "a tab switch to the next picture"},
       {"BM_RecordSettingsWorkflowChange/1", "BM_RecordSettingsWorkflowChange/0", SBenchGoal::REPORTED, 0,
        "the workflow switched, to the next picture"},
       {"BM_RecordSettingsBufferRateEdit/1", "BM_RecordSettingsBufferRateEdit/0", SBenchGoal::AT_MOST_MS, 2,
        "the buffer's limited rate moved across a stream's rate"},
       {"BM_RecordSettingsBufferDiagramChange/1", "BM_RecordSettingsBufferDiagramChange/0", SBenchGoal::AT_MOST_MS,
        1000.0 / 60, "the buffer's full condition switched, by the next frame"}});
}
