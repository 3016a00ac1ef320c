// The image view's analysis and export actions in the application window,
// on the offscreen platform with Qt Quick's software renderer and the
// player's own view engine, over a generated recording of a moving warm
// disc. "To the frame" is the window's next picture (a grab: one full
// render), as in bench_imageview.
//  - the ROI chooser opened for a temporal plot to its first frame, with 200
//    ROIs in the document; peer, the same with the image ROI alone;
//  - a ROI added while the chooser shows, to its new row and height; peer,
//    the ROI list's `roisChanged` alone (the height recomputed, no row);
//  - the plot actions popup toggled on the bar to the window's next frame;
//    peer, a frame with nothing changed;
//  - an export's progress report to the popup's repaint; peer, the same two
//    texts written to the popup and the repaint.

#include "BenchSettle.h"
#include "BenchWindow.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/ModuleKind.h"
#include "app/tests/MovingRecording.h"
#include "app/tests/WindowTestSupport.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

using qor::ir::DocumentModel;
using qor::ir::RoiModel;

constexpr int kFrames = 12;

QString Recording()
{
  return MovingRecording(QStringLiteral("moving"), kFrames, 320, 256);
}

// A root object of its own whose window shows the recording in an image
// view, closed and dropped at the end of the benchmark.
struct SActionsWindow
{
  Backend* backend = NewBackend(1920, 1080);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  DocumentModel* document = nullptr;
  QQuickItem* moduleView = nullptr;

  SActionsWindow()
  {
    const SShownRecording shown = ShowRecording(backend, Recording());
    if (!shown.module)
      return;
    moduleView = shown.moduleView;
    document = shown.document;
    QTest::qWait(300);
  }
  ~SActionsWindow()
  {
    backend->closeAllOpenFiles();
    QTest::qWait(200);
    Drop(backend);
  }
  SActionsWindow(const SActionsWindow&) = delete;
  SActionsWindow& operator=(const SActionsWindow&) = delete;

  QObject* popup(const char* name) const { return moduleView ? moduleView->findChild<QObject*>(name) : nullptr; }
  bool ready() const { return document && moduleView; }
};

bool WaitHidden(QObject* popup)
{
  return RunUntil([popup] { return !popup->property("visible").toBool(); });
}

void AddRois(DocumentModel* document, int count)
{
  const RoiModel::ETYPE types[] = {RoiModel::RECT, RoiModel::ELLIPSE, RoiModel::LINE, RoiModel::POLYGON};
  for (int i = 0; i < count; ++i)
    document->rois()->createRoi(types[i % 4]);
}

// Arg: the ROIs besides the image ROI (199 for 200 ROIs; 0, the peer).
void BM_ChooserOpenToFrame(benchmark::State& state)
{
  const SActionsWindow window;
  QObject* chooser = window.popup("imageryViewGenericPlotRoisPopup");
  if (!window.ready() || !chooser) {
    state.SkipWithError("no chooser");
    return;
  }
  AddRois(window.document, int(state.range(0)));
  chooser->setProperty("destinationModuleKind", int(ModuleKind::TEMPORAL_PLOT));
  chooser->setProperty("showAllRoisOption", true);
  for (auto _ : state) {
    QMetaObject::invokeMethod(chooser, "open");
    benchmark::DoNotOptimize(window.view->grabWindow());
    state.PauseTiming();
    QMetaObject::invokeMethod(chooser, "close");
    WaitHidden(chooser);
    state.ResumeTiming();
  }
  state.counters["rois"] = double(window.document->rois()->rois()->rowCount());
}
BENCHMARK(BM_ChooserOpenToFrame)->Arg(199)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1: a ROI added to the list while the chooser shows, its row made and the
// height recomputed (then removed, untimed); 0: the peer, `roisChanged`
// alone.
void BM_RoiAddedWhileChooserShows(benchmark::State& state)
{
  const SActionsWindow window;
  QObject* chooser = window.popup("imageryViewGenericPlotRoisPopup");
  if (!window.ready() || !chooser) {
    state.SkipWithError("no chooser");
    return;
  }
  AddRois(window.document, 20);
  chooser->setProperty("destinationModuleKind", int(ModuleKind::TEMPORAL_PLOT));
  QMetaObject::invokeMethod(chooser, "open");
  (void)RunUntil([chooser] { return chooser->property("opened").toBool(); });
  qor::ir::RoiListModel* rois = window.document->rois();
  const bool add = state.range(0) != 0;
  for (auto _ : state) {
    if (add) {
      RoiModel* roi = rois->createRoi(RoiModel::RECT);
      benchmark::DoNotOptimize(chooser->property("height"));
      state.PauseTiming();
      rois->removeRoi(roi);
      state.ResumeTiming();
    } else {
      Q_EMIT rois->roisChanged();
      benchmark::DoNotOptimize(chooser->property("height"));
    }
  }
  QMetaObject::invokeMethod(chooser, "close");
  WaitHidden(chooser);
}
BENCHMARK(BM_RoiAddedWhileChooserShows)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1: the plot actions popup toggled on the bar (opened and closed by turns)
// to the window's next frame; 0: the peer, a frame with nothing changed.
void BM_ActionPopupToggleToFrame(benchmark::State& state)
{
  const SActionsWindow window;
  QObject* plots = window.popup("imageryViewPlotActionsPopup");
  QQuickItem* bar = window.ready() ? FindItem(window.moduleView, QStringLiteral("primaryButtonBarRectangle")) : nullptr;
  if (!plots || !bar) {
    state.SkipWithError("no plot actions popup");
    return;
  }
  const bool toggle = state.range(0) != 0;
  for (auto _ : state) {
    if (toggle)
      QMetaObject::invokeMethod(window.moduleView, "togglePopup", Q_ARG(QVariant, QVariant::fromValue(plots)),
                                Q_ARG(QVariant, QVariant::fromValue(bar)), Q_ARG(QVariant, 0), Q_ARG(QVariant, 0),
                                Q_ARG(QVariant, true));
    benchmark::DoNotOptimize(window.view->grabWindow());
    if (toggle && !plots->property("visible").toBool()) {
      state.PauseTiming();
      WaitHidden(plots);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_ActionPopupToggleToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1: an export's progress report through the module's handler to the
// popup's repaint; 0: the peer, its two texts written and the repaint.
void BM_ProgressReportToRepaint(benchmark::State& state)
{
  const SActionsWindow window;
  QObject* progress = window.popup("moduleProgressPopup");
  if (!window.ready() || !progress) {
    state.SkipWithError("no progress popup");
    return;
  }
  QMetaObject::invokeMethod(window.moduleView, "filePlayerExportProgress", Q_ARG(QVariant, 1), Q_ARG(QVariant, 1000),
                            Q_ARG(QVariant, 1), Q_ARG(QVariant, 1), Q_ARG(QVariant, true), Q_ARG(QVariant, false));
  (void)RunUntil([progress] { return progress->property("opened").toBool(); });
  const bool report = state.range(0) != 0;
  int frame = 1;
  for (auto _ : state) {
    frame = frame % 998 + 1;
    if (report) {
      QMetaObject::invokeMethod(window.moduleView, "filePlayerExportProgress", Q_ARG(QVariant, frame),
                                Q_ARG(QVariant, 1000), Q_ARG(QVariant, 1), Q_ARG(QVariant, 1), Q_ARG(QVariant, true),
                                Q_ARG(QVariant, false));
    } else {
      progress->setProperty("primaryActionText", QStringLiteral("Exporting file"));
      progress->setProperty("progressDetailsText", QStringLiteral("Writing frame %1...").arg(frame));
    }
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
  QMetaObject::invokeMethod(window.moduleView, "exportDone", Q_ARG(QVariant, true), Q_ARG(QVariant, QString()));
  WaitHidden(progress);
}
BENCHMARK(BM_ProgressReportToRepaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(argc, argv);
}
