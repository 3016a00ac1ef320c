// The temporal plot module in the application window, on the offscreen
// platform with Qt Quick's software renderer and the player's own view
// engine, over a generated recording with its ROIs plotted. "To the frame"
// is the window's next picture (a grab: one full render).
//  - the configuration popup opened by its wrench, with 50 plotted rows, to
//    the frame; peer, a frame with nothing changed;
//  - a PNG of the module at 1920 x 1080 (grab, write, strip and slider
//    back); peer, the window's grab alone;
//  - the CSV of the plotted lines; peer, an empty plot's save.
#include "BenchSettle.h"
#include "BenchWindow.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/ModuleKind.h"
#include "app/modules/PlotModuleModels.h"
#include "app/tests/MovingRecording.h"
#include "app/tests/WindowTestSupport.h"
#include "qorir/plots/TemporalPlotItemModel.h"
#include "qorir/plots/TemporalPlotModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"
#include "qorui/lists/ObjectListModel.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>

namespace {

using qor::ir::DocumentModel;
using qor::ir::RoiModel;

constexpr int kFrames = 40;

QString Recording()
{
  static const QString url = WriteTestContainer(Sandbox().path(), QStringLiteral("plotted"), kFrames, 320, 256,
                                                MovingDiscPixels(320, 256, kFrames));
  return url;
}

// A root object of its own whose window shows a temporal plot of `rois`
// ROIs of the recording in its first frame, all built.
struct SPlotWindow
{
  Backend* backend = nullptr;
  QQuickWindow* view = nullptr;
  TemporalPlotModuleModel* module = nullptr;
  QQuickItem* moduleView = nullptr;

  SPlotWindow(int rois, int width, int height)
  {
    backend = NewBackend(width, height);
    view = backend->windows()->at(0)->windowView();
    backend->openFile(Recording());
    Tab* tab = backend->windows()->at(0)->tabs()->size() > 0 ? backend->windows()->at(0)->tabs()->at(0) : nullptr;
    auto* image = tab ? qobject_cast<ImageryViewModuleModel*>(tab->frames()->at(0)->selectedModule()) : nullptr;
    if (!image)
      return;
    (void)RunUntil([&] { return image->view() && image->documentModel()->filePlayer()->opened(); });
    DocumentModel* document = image->documentModel();
    QList<RoiModel*> made;
    for (int i = 0; i < rois; ++i) {
      RoiModel* roi = document->rois()->createRoi(RoiModel::RECT);
      roi->setPoints({QPointF(i % 300, 10), QPointF(i % 300 + 20, 10), QPointF(i % 300 + 20, 40),
                      QPointF(i % 300, 40)});
      made.append(roi);
    }
    module = qobject_cast<TemporalPlotModuleModel*>(
        backend->newModule(ModuleKind::TEMPORAL_PLOT, document, QString(), made.at(0), nullptr, false));
    tab->frames()->at(0)->addModule(module, true);
    (void)RunUntil([&] { return module->view() && module->view()->width() > 0; });
    moduleView = module->view();
    for (int i = 1; i < rois; ++i)
      QMetaObject::invokeMethod(moduleView, "addPlot", Q_ARG(QVariant, QVariant::fromValue(document)),
                                Q_ARG(QVariant, QVariant::fromValue(made.at(i))));
    qor::ir::TemporalPlotModel* plots = module->temporalPlotModel();
    (void)RunUntil([&] {
      for (int i = 0; i < plots->items()->rowCount(); ++i) {
        auto* item = qobject_cast<qor::ir::TemporalPlotItemModel*>(plots->items()->at(i));
        if (!item || item->building() || int(item->xData()->size()) < kFrames)
          return false;
      }
      return true;
    });
  }
  ~SPlotWindow()
  {
    backend->closeAllOpenFiles();
    QTest::qWait(200);
    Drop(backend);
  }
  SPlotWindow(const SPlotWindow&) = delete;
  SPlotWindow& operator=(const SPlotWindow&) = delete;
  bool ready() const { return moduleView != nullptr; }
};

// Arg: 1 the popup opened (and closed untimed), 0 the peer.
void BM_ConfigPopupOpenToFrame(benchmark::State& state)
{
  const SPlotWindow window(50, 1600, 900);
  if (!window.ready()) {
    state.SkipWithError("no temporal plot module");
    return;
  }
  const bool open = state.range(0) != 0;
  for (auto _ : state) {
    if (open)
      QMetaObject::invokeMethod(window.moduleView, "toggleConfigPopup");
    benchmark::DoNotOptimize(window.view->grabWindow());
    if (open) {
      state.PauseTiming();
      QMetaObject::invokeMethod(window.moduleView, "toggleConfigPopup");
      QTest::qWait(250);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_ConfigPopupOpenToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: 1 a PNG of the module written, 0 the peer (the window's grab).
void BM_PngOfTheModule(benchmark::State& state)
{
  const SPlotWindow window(4, 1920, 1080 + 120);
  if (!window.ready()) {
    state.SkipWithError("no temporal plot module");
    return;
  }
  const QString path = Sandbox().path() + QStringLiteral("/module.png");
  const QString url = QUrl::fromLocalFile(path).toString();
  const bool png = state.range(0) != 0;
  for (auto _ : state) {
    if (png) {
      state.PauseTiming();
      QFile::remove(path);
      state.ResumeTiming();
      QMetaObject::invokeMethod(window.moduleView, "exportPngTo", Q_ARG(QVariant, url));
      (void)RunUntil([&] { return QFileInfo::exists(path); });
    } else {
      benchmark::DoNotOptimize(window.view->grabWindow());
    }
  }
  state.counters["moduleWidth"] = window.moduleView->width();
  state.counters["moduleHeight"] = window.moduleView->height();
}
BENCHMARK(BM_PngOfTheModule)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: 1 the plot's CSV written, 0 the peer (an empty plot refused).
void BM_CsvOfThePlot(benchmark::State& state)
{
  const SPlotWindow window(4, 1600, 900);
  if (!window.ready()) {
    state.SkipWithError("no temporal plot module");
    return;
  }
  const QString url = QUrl::fromLocalFile(Sandbox().path() + QStringLiteral("/plot.csv")).toString();
  const bool csv = state.range(0) != 0;
  qor::ir::TemporalPlotModel empty;
  for (auto _ : state)
    benchmark::DoNotOptimize(csv ? window.module->temporalPlotModel()->save(url) : empty.save(url));
}
BENCHMARK(BM_CsvOfThePlot)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(argc, argv);
}
