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

#include "BenchCameraPopup.h"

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

} // namespace

int main(int argc, char** argv)
{
  return RunWindowBenchmarks(argc, argv);
}
