// The main menu's ROI tools in the application window, on the offscreen
// platform with Qt Quick's software renderer and the player's own view
// engine, over generated recordings of a moving warm disc. "To the frame"
// is the window's next picture (a grab: one full render), as in
// bench_imageview.
//  - a click on a family button of the mode toolbar, with four image views
//    in the quadrant layout, to the frame that shows them in the new mode;
//    peer, the same mode change written straight to the root object;
//  - the ROI chooser opened with 500 ROIs to its first frame; peer, five;
//  - a ROI made active in its document to the chooser's face text (no
//    frame: the bindings alone);
//  - the eleven shape icons of the shapes popup recoloured, to the frame;
//    peer, a frame with nothing changed (the difference over eleven is one
//    canvas's repaint).

#include "BenchSettle.h"
#include "BenchWindow.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/tests/MovingRecording.h"
#include "app/tests/WindowTestSupport.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"
#include "qorir/views/RoiImageView.h"
#include "qorui/lists/ObjectListModel.h"

#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <vector>

namespace {

using qor::ir::DocumentModel;
using qor::ir::RoiImageView;
using qor::ir::RoiModel;

constexpr int kFrames = 6;

QString Recording(int n)
{
  return WriteTestContainer(Sandbox().path(), QStringLiteral("moving%1").arg(n), kFrames, 160, 128,
                            MovingDiscPixels(160, 128, kFrames));
}

// A root object of its own whose window shows `count` recordings, one image
// view per frame of the quadrant layout; closed and dropped at the end.
struct SRoiWindow
{
  Backend* backend = NewBackend(1920, 1080);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  std::vector<ImageryViewModuleModel*> modules;
  QQuickItem* menu = nullptr;

  explicit SRoiWindow(int count)
  {
    for (int i = 0; i < count; ++i) {
      backend->openFile(Recording(i));
      Tab* tab = backend->windows()->at(0)->tabs()->at(0);
      if (i == 0) {
        tab->setLayoutType(2);
      } else {
        (void)RunUntil([&] { return backend->newModuleIsWaiting(); });
        backend->insertNewModuleOnTab(tab, i);
        backend->completeNewModuleInsertOnAllTabs();
      }
      ImageryViewModuleModel* module = nullptr;
      (void)RunUntil([&] {
        module = qobject_cast<ImageryViewModuleModel*>(tab->frames()->at(i)->selectedModule());
        return module && module->view() && module->documentModel()->filePlayer()->opened() &&
               !module->documentModel()->image().isNull();
      });
      if (!module)
        return;
      module->documentModel()->filePlayer()->setPlaySpeed(0);
      modules.push_back(module);
    }
    menu = view->property("mainMenu").value<QQuickItem*>();
    QTest::qWait(300);
  }
  ~SRoiWindow()
  {
    backend->closeAllOpenFiles();
    QTest::qWait(200);
    Drop(backend);
  }
  SRoiWindow(const SRoiWindow&) = delete;
  SRoiWindow& operator=(const SRoiWindow&) = delete;

  QQuickItem* item(const char* name) const { return FindItem(menu, QLatin1String(name)); }
  QObject* selection(const char* property) const
  {
    QQuickItem* bar = item("roiSelectionToolbar");
    return bar ? bar->property(property).value<QObject*>() : nullptr;
  }
};

// Arg 1: a click on the line family button and back on the move button;
// Arg 0: the same two modes written to the root object.
void BM_ModeClickToFourViews(benchmark::State& state)
{
  const SRoiWindow window(4);
  QQuickItem* line = window.item("lineButton");
  QQuickItem* move = window.item("moveButton");
  if (window.modules.size() != 4 || !line || !move) {
    state.SkipWithError("no four views");
    return;
  }
  const auto centre = [](QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
  };
  bool drawing = false;
  for (auto _ : state) {
    drawing = !drawing;
    if (state.range(0) == 1)
      QTest::mouseClick(window.view, Qt::LeftButton, {}, centre(drawing ? line : move));
    else
      window.backend->setRoiMode(drawing ? RoiImageView::ADD_LINE : RoiImageView::EDIT);
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
  int following = 0;
  for (ImageryViewModuleModel* module : window.modules) {
    QQuickItem* image = FindItem(module->view(), QStringLiteral("imageryView"));
    following += image && image->property("mode").toInt() == window.backend->roiMode();
  }
  state.counters["views"] = following;
}
BENCHMARK(BM_ModeClickToFourViews)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: the ROIs of the one document (the image ROI among them).
void BM_ChooserOpenToFirstFrame(benchmark::State& state)
{
  const SRoiWindow window(1);
  QQuickItem* chooser = window.item("roiComboBox");
  QObject* popup = chooser ? chooser->property("popup").value<QObject*>() : nullptr;
  if (window.modules.empty() || !popup) {
    state.SkipWithError("no chooser");
    return;
  }
  DocumentModel* document = window.modules.front()->documentModel();
  const RoiModel::ETYPE types[] = {RoiModel::RECT, RoiModel::ELLIPSE, RoiModel::LINE, RoiModel::POLYGON};
  for (int i = 1; i < state.range(0); ++i)
    document->rois()->createRoi(types[i % 4]);
  QTest::qWait(100);
  for (auto _ : state) {
    QMetaObject::invokeMethod(popup, "open");
    benchmark::DoNotOptimize(window.view->grabWindow());
    state.PauseTiming();
    QMetaObject::invokeMethod(popup, "close");
    (void)RunUntil([popup] { return !popup->property("visible").toBool(); });
    state.ResumeTiming();
  }
  state.counters["entries"] = double(window.backend->globalRoiListModel()->size());
}
BENCHMARK(BM_ChooserOpenToFirstFrame)->Arg(500)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ActiveRoiToChooserFace(benchmark::State& state)
{
  const SRoiWindow window(1);
  QQuickItem* face = window.item("contentItemRoiName");
  if (window.modules.empty() || !face) {
    state.SkipWithError("no chooser face");
    return;
  }
  qor::ir::RoiListModel* rois = window.modules.front()->documentModel()->rois();
  RoiModel* a = rois->createRoi(RoiModel::RECT);
  RoiModel* b = rois->createRoi(RoiModel::ELLIPSE);
  a->setName(QStringLiteral("first"));
  b->setName(QStringLiteral("second"));
  bool flip = false;
  int wrong = 0;
  for (auto _ : state) {
    flip = !flip;
    rois->setActiveRoi(flip ? a : b);
    wrong += face->property("text").toString() != (flip ? QStringLiteral("first") : QStringLiteral("second"));
  }
  state.counters["wrong"] = wrong;
}
BENCHMARK(BM_ActiveRoiToChooserFace)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Arg 1: the eleven icons recoloured; Arg 0: nothing changed.
void BM_ShapeIconsRepaintToFrame(benchmark::State& state)
{
  const SRoiWindow window(1);
  QObject* popup = window.selection("roiEllipsisPopup");
  if (window.modules.empty() || !popup) {
    state.SkipWithError("no shapes popup");
    return;
  }
  QMetaObject::invokeMethod(popup, "open");
  (void)RunUntil([popup] { return popup->property("opened").toBool(); });
  auto* content = popup->property("contentItem").value<QQuickItem*>();
  std::vector<QQuickItem*> icons;
  for (const char* name : {"spotButton", "lineButton", "ellipseButton", "rectangleButton", "measurementCursorButton",
                           "multiLineButton", "circleButton", "squareButton", "crosshairsButton", "freehandButton",
                           "polygonButton"}) {
    QQuickItem* button = FindItem(content, QLatin1String(name));
    if (auto* icon = button ? button->property("contentItem").value<QQuickItem*>() : nullptr)
      icons.push_back(icon);
  }
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    if (state.range(0) == 1)
      for (QQuickItem* icon : icons)
        icon->setProperty("iconColor", flip ? QColor(Qt::yellow) : QColor(Qt::white));
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
  state.counters["icons"] = double(icons.size());
}
BENCHMARK(BM_ShapeIconsRepaintToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(argc, argv);
}
