// The drawn ROI shape icons in the application window, on the offscreen
// platform with Qt Quick's software renderer and the player's own view
// engine. "To the frame" is the window's next picture (a grab: one full
// render) after the posted events are delivered (a canvas's repaint request
// is one), as in bench_roitools.
//  - the shapes popup opened to its first frame; peer, a popup of the same
//    size whose twelve cells are empty buttons;
//  - 200 ROI swatch rows (colour and shape tiles) created and drawn; peer,
//    200 empty rows of the same size;
//  - `iconColor` changed on 200 canvas icons, to the frame; peer, a frame
//    with nothing changed;
//  - one canvas icon recoloured, to the frame; peer, a frame with nothing
//    changed (the excess is one canvas's repaint).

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
  QQuickItem* menu = view->property("mainMenu").value<QQuickItem*>();

  SIconWindow()
      : SBenchViewWindow("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Layouts\nimport com.zylo.ZyloStyle\n"
                         "import com.zylo.Corvix\nimport com.zylo.qorir\n",
                         QStringLiteral("RoiIconsBench.qml"))
  {
  }
};

void CollectNamed(QQuickItem* item, const QString& name, std::vector<QQuickItem*>& found)
{
  if (!item)
    return;
  if (item->objectName() == name)
    found.push_back(item);
  for (QQuickItem* child : item->childItems())
    CollectNamed(child, name, found);
}

// Arg 1: the shapes popup of the ROI selection toolbar; Arg 0: a popup of
// its size with twelve empty 40 x 46 buttons.
void BM_ShapesPopupOpenToFirstFrame(benchmark::State& state)
{
  const SIconWindow window;
  QQuickItem* bar = FindItem(window.menu, QStringLiteral("roiSelectionToolbar"));
  QObject* popup = bar ? bar->property("roiEllipsisPopup").value<QObject*>() : nullptr;
  std::unique_ptr<QQuickItem> holder;
  std::string error;
  if (state.range(0) == 0) {
    holder = window.make("Item { property alias popup: emptyPopup\n"
                         " Popup { id: emptyPopup; x: 200; y: 46; width: 230; height: 360; padding: 0\n"
                         "  GridLayout { columns: 4; rowSpacing: 0; columnSpacing: 0\n"
                         "   Repeater { model: 12; Button { Layout.preferredWidth: 40; Layout.preferredHeight: 46;"
                         " padding: 0 } } } } }",
                         error);
    popup = holder ? holder->property("popup").value<QObject*>() : nullptr;
  }
  if (!popup) {
    state.SkipWithError(error.empty() ? "no shapes popup" : error.c_str());
    return;
  }
  for (auto _ : state) {
    QMetaObject::invokeMethod(popup, "open");
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window.view->grabWindow());
    state.PauseTiming();
    QMetaObject::invokeMethod(popup, "close");
    (void)RunUntil([popup] { return !popup->property("visible").toBool(); });
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ShapesPopupOpenToFirstFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg 1: 200 swatch rows, the shapes taking turns (canvas and rectangle
// icons alike); Arg 0: 200 empty rows of the same size.
void BM_SwatchRowsCreated(benchmark::State& state)
{
  const SIconWindow window;
  const QByteArray rows =
      state.range(0) == 1
          ? "Column { Repeater { model: 200; RoiColorShapeIcon { required property int index;"
            " roiType: [RoiModel.RECT, RoiModel.ELLIPSE, RoiModel.CIRCLE, RoiModel.POLYGON, RoiModel.FREEHAND,"
            " RoiModel.MULTI_LINE, RoiModel.CURSOR, RoiModel.LINE][index % 8] } } }"
          : "Column { Repeater { model: 200; Item { width: 48; height: 30 } } }";
  std::string error;
  for (auto _ : state) {
    std::unique_ptr<QQuickItem> list = window.make(rows, error);
    if (!list) {
      state.SkipWithError(error.c_str());
      return;
    }
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window.view->grabWindow());
    state.PauseTiming();
    list.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SwatchRowsCreated)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Canvas icons in 30 x 40 cells, 20 to a row. Arg 1: every icon's colour
// changed; Arg 0: a frame with nothing changed.
void RecolourToFrame(benchmark::State& state, int count)
{
  const SIconWindow window;
  std::string error;
  const std::unique_ptr<QQuickItem> grid = window.make(
      "Grid { y: 60; columns: 20; Repeater { model: " + QByteArray::number(count) +
          "; Item { objectName: \"cell\"; property int paints: 0; width: 30; height: 40\n"
          " CircleRoiShapeIcon { id: icon; objectName: \"shapeIcon\" }\n"
          " Connections { target: icon.children[0]; function onPainted() { ++paints } } } } }",
      error);
  if (!grid) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<QQuickItem*> icons;
  CollectNamed(grid.get(), QStringLiteral("shapeIcon"), icons);
  (void)window.view->grabWindow();
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    if (state.range(0) == 1)
      for (QQuickItem* icon : icons)
        icon->setProperty("iconColor", flip ? QColor(Qt::yellow) : QColor(Qt::white));
    // The repaint requests are posted: delivered, then the frame.
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
  // Paints per frame: one per icon when recoloured, none otherwise.
  std::vector<QQuickItem*> cells;
  CollectNamed(grid.get(), QStringLiteral("cell"), cells);
  double paints = 0;
  for (QQuickItem* cell : cells)
    paints += cell->property("paints").toInt();
  state.counters["icons"] = double(icons.size());
  state.counters["paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
}

void BM_IconColourOn200Canvases(benchmark::State& state)
{
  RecolourToFrame(state, 200);
}
BENCHMARK(BM_IconColourOn200Canvases)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneCanvasRepaint(benchmark::State& state)
{
  RecolourToFrame(state, 1);
}
BENCHMARK(BM_OneCanvasRepaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(
      argc, argv,
      {{"BM_ShapesPopupOpenToFirstFrame/1", "BM_ShapesPopupOpenToFirstFrame/0", SBenchGoal::AT_MOST_MS, 30,
        "the shapes popup, open to its first frame"},
       {"BM_SwatchRowsCreated/1", "BM_SwatchRowsCreated/0", SBenchGoal::AT_MOST_MS, 100,
        "200 ROI swatch rows created and drawn"},
       {"BM_IconColourOn200Canvases/1", "BM_IconColourOn200Canvases/0", SBenchGoal::AT_MOST_MS, 16,
        "iconColor changed on 200 canvas icons, to the frame"},
       {"BM_OneCanvasRepaint/1", "BM_OneCanvasRepaint/0", SBenchGoal::EXCESS_AT_MOST, 1,
        "one canvas icon's repaint, over a frame with nothing changed"}});
}
