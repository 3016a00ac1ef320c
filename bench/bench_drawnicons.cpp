// The drawn symbols of the views in the application window, on the offscreen
// platform with Qt Quick's software renderer and the player's own view
// engine. "To the frame" is the window's next picture (a grab: one full
// render) after the posted events are delivered (a canvas's repaint request
// is one). Each row's peer is the same view with its drawn symbols hidden.
//  - a recording's export actions popup opened to its first frame;
//  - one canvas symbol (the fusion state) recoloured, to the frame;
//  - a six-step banner laid out again after a resize, to the frame;
//  - a view-mode change to the new glyph drawn.

#include "BenchGoals.h"
#include "BenchSettle.h"
#include "BenchViewWindow.h"

#include <benchmark/benchmark.h>

#include <QColor>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

struct SIconWindow : SBenchViewWindow
{
  SIconWindow()
      : SBenchViewWindow("import QtQuick\nimport QtQuick.Layouts\nimport com.zylo.Corvix\n",
                         QStringLiteral("DrawnIconsBench.qml"))
  {
  }
};

void SetVisibleNamed(QQuickItem* item, const QString& name, bool visible)
{
  if (!item)
    return;
  if (item->objectName() == name)
    item->setVisible(visible);
  for (QQuickItem* child : item->childItems())
    SetVisibleNamed(child, name, visible);
}

// Arg 1: the export actions popup of a shown recording; Arg 0: the same
// popup with its multiple-images symbol hidden.
void BM_ExportActionsOpenToFirstFrame(benchmark::State& state)
{
  const SIconWindow window;
  const SShownRecording shown =
      ShowRecording(window.backend, MovingRecording(QStringLiteral("drawnicons"), 20, 320, 240));
  QQuickItem* moduleView = shown.moduleView;
  QObject* popup = moduleView ? moduleView->findChild<QObject*>(QStringLiteral("imageryViewExportActionsPopup")) : nullptr;
  if (!popup) {
    state.SkipWithError("no export actions popup");
    return;
  }
  auto* content = popup->property("contentItem").value<QQuickItem*>();
  SetVisibleNamed(content, QStringLiteral("multipleImagesIcon"), state.range(0) == 1);
  for (auto _ : state) {
    QMetaObject::invokeMethod(popup, "open");
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window.view->grabWindow());
    state.PauseTiming();
    ClosePopup(popup);
    state.ResumeTiming();
  }
  window.backend->closeAllOpenFiles();
}
BENCHMARK(BM_ExportActionsOpenToFirstFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg 1: the fusion state symbol recoloured, to the frame; Arg 0: a frame
// with nothing changed (the excess is the one canvas's repaint).
void BM_OneCanvasRecolour(benchmark::State& state)
{
  const SIconWindow window;
  std::string error;
  const std::unique_ptr<QQuickItem> holder = window.make(
      "Item { y: 60; width: 40; height: 40; property int paints: 0\n"
      " BlixStateIcon { id: icon; objectName: \"stateIcon\"; fillOverlap: true; crossout: true }\n"
      " Connections { target: icon.children[0]; function onPainted() { ++paints } } }",
      error);
  if (!holder) {
    state.SkipWithError(error.c_str());
    return;
  }
  QQuickItem* icon = holder->findChild<QQuickItem*>(QStringLiteral("stateIcon"));
  (void)window.view->grabWindow();
  const int before = holder->property("paints").toInt();
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    if (state.range(0) == 1)
      icon->setProperty("iconColor", flip ? QColor(0x00, 0xff, 0x00) : QColor(0xff, 0xa3, 0x00));
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
  state.counters["paints"] =
      benchmark::Counter(holder->property("paints").toInt() - before, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OneCanvasRecolour)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// A banner of six steps and five arrows, sized as the alignment banner
// sizes them, its width switched between 1000 and 1100 and drawn. Arg 1:
// the steps and arrows shown; Arg 0: the same row with them hidden.
void BM_SixStepBannerResize(benchmark::State& state)
{
  const SIconWindow window;
  std::string error;
  const QByteArray shown = state.range(0) == 1 ? "true" : "false";
  const std::unique_ptr<QQuickItem> banner = window.make(
      "Rectangle { id: banner; y: 100; width: 1000; height: 100; color: \"black\"\n"
      " readonly property var names: [\"IR Window\", \"Visible Window\", \"Alignment Method\","
      " \"Alignment Points\", \"Optimize Window\", \"Preview & Accept\"]\n"
      " RowLayout { anchors.fill: parent; spacing: 0\n"
      "  Repeater { model: 11\n"
      "   Loader { required property int index\n"
      "    readonly property int step: index / 2\n"
      "    Layout.preferredWidth: item ? item.designedWidth : 0; Layout.preferredHeight: 100\n"
      "    sourceComponent: index % 2 === 0 ? stepComponent : arrowComponent\n"
      "    Component { id: stepComponent; ProcessStateIcon { visible: " + shown +
          "; designedWidth: banner.width * 0.7 / 6\n"
          "     text: banner.names[step]; toDo: false; inProgress: step === 3; done: step < 3 } }\n"
          "    Component { id: arrowComponent; ProcessRightArrow { visible: " + shown +
          "; designedWidth: Math.min(banner.width * 0.2 / 5, 36); done: step < 3 } } } } } }",
      error);
  if (!banner) {
    state.SkipWithError(error.c_str());
    return;
  }
  (void)window.view->grabWindow();
  bool wide = false;
  for (auto _ : state) {
    wide = !wide;
    banner->setWidth(wide ? 1100 : 1000);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
}
BENCHMARK(BM_SixStepBannerResize)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The view-mode symbol at the plot's tool button size, its mode stepped
// through follow, fit and manual, each to the frame. Arg 1: the symbol
// shown; Arg 0: hidden, the same mode changes made.
void BM_ViewModeChangeToGlyph(benchmark::State& state)
{
  const SIconWindow window;
  std::string error;
  const std::unique_ptr<QQuickItem> holder =
      window.make("Item { y: 60; width: 40; height: 40\n"
                  " TemporalPlotViewModeIcon { objectName: \"modeIcon\"; anchors.centerIn: parent; basePixelSize: 24; visible: " +
                      QByteArray(state.range(0) == 1 ? "true" : "false") + " } }",
                  error);
  if (!holder) {
    state.SkipWithError(error.c_str());
    return;
  }
  QQuickItem* icon = holder->findChild<QQuickItem*>(QStringLiteral("modeIcon"));
  (void)window.view->grabWindow();
  int index = 0;
  for (auto _ : state) {
    index = (index + 1) % 3;
    icon->setProperty("index", index);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
}
BENCHMARK(BM_ViewModeChangeToGlyph)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(
      argc, argv,
      {{"BM_ExportActionsOpenToFirstFrame/1", "BM_ExportActionsOpenToFirstFrame/0", SBenchGoal::AT_MOST_MS, 30,
        "export actions popup, open to its first frame"},
       {"BM_OneCanvasRecolour/1", "BM_OneCanvasRecolour/0", SBenchGoal::EXCESS_AT_MOST, 1,
        "one canvas icon's repaint after a colour change, over a frame with nothing changed"},
       {"BM_SixStepBannerResize/1", "BM_SixStepBannerResize/0", SBenchGoal::AT_MOST_MS, 5,
        "a six-step banner laid out again after a resize, to the frame"},
       {"BM_ViewModeChangeToGlyph/1", "BM_ViewModeChangeToGlyph/0", SBenchGoal::AT_MOST_MS, 16,
        "a view-mode change to the new glyph drawn"}});
}
