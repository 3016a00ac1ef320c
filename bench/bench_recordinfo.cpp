// The record information item of a camera's image view in the application
// window, over the test-only stand-in camera document (cameras are not part
// of this program):
// - BM_RecordInfoItemCreation: the item made from its compiled component
//   with every page, hidden ones included, over the camera's document (1),
//   as its popup and its module view make it; the peer (0), an empty module
//   view (one styled label) made the same way.
// - BM_RecordInfoTabSwitch: a click on the other of two tabs of the open
//   popup, to the window's next picture (1); the peer (0), the picture with
//   nothing changed.
// - BM_RecordInfoStatusChange: one change of the recording's status (two
//   streams, recording to disk) with the popup open, every Dashboard
//   binding that reads it evaluated again (1); the peer (0), the same change
//   with the popup closed and its item hidden. GUI time to the change's end.
// - BM_RecordInfoStatistics: the statistics table turned periodic and back
//   (its columns, its period row and every cell again) with its next
//   picture (1); the peer (0), a picture with nothing changed.

#include "BenchCameraPopup.h"
#include "BenchGoals.h"
#include "app/camera/RecordSettingsModel.h"
#include "app/camera/RecordStatusModel.h"
#include "qorui/lists/ObjectListModel.h"

#include <benchmark/benchmark.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace {

// The camera's record information popup loaded (and, when asked, open).
struct SRecordInfoWindow : SCameraPopupWindow
{
  explicit SRecordInfoWindow(bool open) : SCameraPopupWindow("recordInfoPopup", open, "close") {}
};

void BM_RecordInfoItemCreation(benchmark::State& state)
{
  const SRecordInfoWindow window(false);
  if (!window.camera || !window.camera->view()) {
    state.SkipWithError("no camera view");
    return;
  }
  QQmlEngine* engine = qmlEngine(window.camera->view());
  QQmlComponent full(engine, QUrl(QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/RecordInfoModuleItem.qml")));
  QQmlComponent empty(engine);
  // A module view that shows only a styled label.
  empty.setData("import QtQuick\nimport QtQuick.Controls\n"
                "FocusScope { anchors.fill: parent; Label { text: \"Record Info\" } }",
                QUrl());
  QQmlComponent& component = state.range(0) != 0 ? full : empty;
  if (!component.isReady()) {
    state.SkipWithError(qPrintable(component.errorString()));
    return;
  }
  QQuickItem* host = window.camera->view();
  const QVariantMap properties{{QStringLiteral("documentModel"), QVariant::fromValue(window.camera->documentModel())},
                               {QStringLiteral("backend"), QVariant::fromValue(window.backend)},
                               {QStringLiteral("parent"), QVariant::fromValue(host)}};
  const QVariantMap emptyProperties{{QStringLiteral("parent"), QVariant::fromValue(host)}};
  for (auto _ : state) {
    QObject* made = component.createWithInitialProperties(state.range(0) != 0 ? properties : emptyProperties);
    if (!made) {
      state.SkipWithError("the item was not made");
      break;
    }
    state.PauseTiming();
    delete made;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RecordInfoItemCreation)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_RecordInfoTabSwitch(benchmark::State& state)
{
  const SRecordInfoWindow window(true);
  MeasureTabSwitch(state, window, window.Item("settingsKindButton0"), window.Item("settingsKindButton1"));
}
BENCHMARK(BM_RecordInfoTabSwitch)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The camera's recorder set recording to disk, two streams at their rates.
RecordStatusModel* RecordingStatus(const SRecordInfoWindow& window)
{
  auto* document = window.camera ? qobject_cast<LiveDocumentStandIn*>(window.camera->documentModel()) : nullptr;
  if (!document)
    return nullptr;
  RecordSettingsModel* settings = document->recorder()->settingsModel();
  settings->setProperty("stopCondition", RecordSettingsModel::STOP_NUM_FRAMES);
  RecordStatusModel* status = document->recorder()->statusModel();
  status->setStreamRates({60.0, 30.0});
  auto* streams = qobject_cast<ObjectListModel*>(status->streams());
  for (int i = 0; i < streams->size(); ++i) {
    streams->at(i)->setProperty("measuredFrameRate", 59.9 / (i + 1));
    streams->at(i)->setProperty("writeRate", 59.8 / (i + 1));
    streams->at(i)->setProperty("frameRate", 59.7 / (i + 1));
  }
  status->m_status = RecordStatusModel::RECORDING;
  Q_EMIT status->changed();
  QTest::qWait(100);
  return status;
}

void BM_RecordInfoStatusChange(benchmark::State& state)
{
  const SRecordInfoWindow window(state.range(0) != 0);
  RecordStatusModel* status = RecordingStatus(window);
  if (!status) {
    state.SkipWithError("no camera recorder");
    return;
  }
  int step = 0;
  for (auto _ : state) {
    // The recorder's periodic report: the queue and the acquisition move on.
    status->m_queueFullPercent = (step % 100) / 100.0;
    status->m_acquireProgress = (step % 50) / 50.0;
    ++step;
    Q_EMIT status->changed();
  }
}
BENCHMARK(BM_RecordInfoStatusChange)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_RecordInfoStatistics(benchmark::State& state)
{
  const SRecordInfoWindow window(true);
  RecordStatusModel* status = RecordingStatus(window);
  auto* document = window.camera ? qobject_cast<LiveDocumentStandIn*>(window.camera->documentModel()) : nullptr;
  if (!status || !document || !window.popup) {
    state.SkipWithError("no camera recorder");
    return;
  }
  RecordSettingsModel* settings = document->recorder()->settingsModel();
  const bool change = state.range(0) != 0;
  bool periodic = false;
  for (auto _ : state) {
    if (change) {
      periodic = !periodic;
      settings->setProperty("periodic", periodic);
    }
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
}
BENCHMARK(BM_RecordInfoStatistics)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  return RunWindowBenchmarks(
      argc, argv,
      {{"BM_RecordInfoStatusChange/1", "BM_RecordInfoStatusChange/0", SBenchGoal::AT_MOST_MS, 2.0,
        "one status change of two streams, every Dashboard binding again"},
       {"BM_RecordInfoStatistics/1", "BM_RecordInfoStatistics/0", SBenchGoal::EXCESS_AT_MOST, 1.0,
        "the statistics table evaluated again, beyond its picture"}});
}
