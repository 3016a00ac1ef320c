// The correction toggles of the image view and the correction wizard's last
// page:
// - BM_ToggleClickToPicture: a click on the user-correction toggle of a
//   640 x 512 recording that carries a user correction, to the document's
//   new picture published (1: one worker render); the peer (0), the same
//   request posted by a direct write of `applyNuc`.
// - BM_PreviewPageEightPresets: the wizard's last page of a run over eight
//   presets, made and drawn (1); the peer (0), the wizard's picture with
//   nothing changed.

#include "BenchCameraPopup.h"
#include "BenchGoals.h"
#include "BenchWindow.h"
#include "app/camera/UserCorrectionModel.h"
#include "app/tests/WindowTestSupport.h"

#include <benchmark/benchmark.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

// Each pass flips the correction relative to the last, so the awaited picture always differs from
// the one before it. Both variants wait for the same render; what /1 adds is the delivery of the
// mouse click.
void BM_ToggleClickToPicture(benchmark::State& state)
{
  Backend* backend = NewBackend(1600, 1000);
  const QString url = WriteCorrectedContainer(Sandbox().path(), QStringLiteral("corrected"), 4, 640, 512, 1, 1);
  const SShownRecording shown = ShowRecording(backend, url);
  QQuickItem* toggle = FindItem(shown.moduleView, QStringLiteral("nucToggleButton"));
  // The null checks come first, so the lambda never sees a missing toggle. A disabled or hidden
  // item would not take the click.
  if (!shown.document || !toggle || !RunUntil([toggle] { return toggle->isEnabled() && toggle->isVisible(); })) {
    state.SkipWithError("no corrected recording with its toggle");
    Drop(backend);
    return;
  }
  QTest::qWait(300);
  QQuickWindow* view = toggle->window();
  const bool click = state.range(0) != 0;
  for (auto _ : state) {
    // The copy shares the old pixels rather than duplicating them. QImage compares by content, so
    // publishing an identical picture again does not end the wait below.
    const QImage before = shown.document->image();
    if (click) {
      const QPointF centre = toggle->mapToScene(QPointF(toggle->width() / 2, toggle->height() / 2));
      QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    } else {
      shown.document->setApplyNuc(!shown.document->applyNuc());
    }
    (void)RunUntil([&] { return shown.document->image() != before; });
  }
  Drop(backend);
}
BENCHMARK(BM_ToggleClickToPicture)->Arg(1)->Arg(0)->Iterations(40)->Unit(benchmark::kMillisecond);

// Searches all descendants; a null root gives null, so a failed lookup can be passed on.
QObject* Named(QObject* root, const char* name)
{
  return root ? root->findChild<QObject*>(QLatin1String(name)) : nullptr;
}

// No correction is computed here: the test setters put the model into each state, and the wizard's
// pages follow.
void BM_PreviewPageEightPresets(benchmark::State& state)
{
  SCameraPopupWindow window("userCorrectionWindow", false, "close", true);
  auto* wizard = qobject_cast<QQuickWindow*>(window.popup);
  window.popup = nullptr;
  auto* document = window.camera ? qobject_cast<LiveDocumentStandIn*>(window.camera->documentModel()) : nullptr;
  if (!wizard || !document) {
    state.SkipWithError("no wizard");
    return;
  }
  UserCorrectionModel* model = document->liveSource()->userCorrectionModel();
  model->setAutoAdvance(false);
  model->setNucType(UserCorrectionModel::TWO_POINT);
  model->setProperty("detectADBadPixels", true);
  model->setProperty("detectGainBadPixels", true);
  model->setProperty("detectTwinklingPixels", true);
  model->setPresetsForTest({0, 1, 2, 3, 4, 5, 6, 7});
  QObject* stack = Named(wizard, "stackView");
  // Reads the current page afresh at each call, as the stack changes. Status 1 is Ready for a QML
  // Loader, so a page still loading does not count.
  const auto topLoaded = [stack](const char* page) {
    auto* top = stack ? stack->property("currentItem").value<QQuickItem*>() : nullptr;
    return top && top->objectName() == QLatin1String(page) && top->property("status").toInt() == 1;
  };
  window.camera->userCorrectionWindowModel()->setProperty("windowVisible", true);
  (void)RunUntil([&] { return wizard->isExposed() && topLoaded("setupPage"); });
  model->setStateForTest(UserCorrectionModel::COMPUTING_COEFFS);
  (void)RunUntil([&] { return topLoaded("computePage"); });
  // Both variants start from the loaded last page: the peer only grabs it, while /1 first leaves
  // it and has it made again.
  model->setStateForTest(UserCorrectionModel::DONE);
  (void)RunUntil([&] { return topLoaded("previewAcceptPage"); });
  const bool make = state.range(0) != 0;
  for (auto _ : state) {
    if (make) {
      state.PauseTiming();
      QMetaObject::invokeMethod(wizard, "popBackOne");
      // As in a run: the compute page shows before the last one.
      model->setStateForTest(UserCorrectionModel::COMPUTING_COEFFS);
      (void)RunUntil([&] { return topLoaded("computePage"); });
      // Timed from here: the change to DONE, the page's loading and the grab below. The way back
      // to the compute page stays outside.
      state.ResumeTiming();
      model->setStateForTest(UserCorrectionModel::DONE);
      (void)RunUntil([&] { return topLoaded("previewAcceptPage"); });
    }
    // The grab renders the window before it returns, so drawing is part of the time.
    benchmark::DoNotOptimize(wizard->grabWindow());
  }
  window.camera->userCorrectionWindowModel()->setProperty("windowVisible", false);
  QTest::qWait(100);
}
// A fixed count keeps the library from adding passes to fill its minimum time, which the untimed
// page changes would make long.
BENCHMARK(BM_PreviewPageEightPresets)->Arg(1)->Arg(0)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  // Qt delays window update requests by this many milliseconds and reads the value once, so it
  // must be set before the first window asks for an update.
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(
      argc, argv,
      {{"BM_ToggleClickToPicture/1", "BM_ToggleClickToPicture/0", SBenchGoal::AT_MOST_RATIO, 1.5,
        "a toggle click to the new picture (one worker render)"},
       {"BM_PreviewPageEightPresets/1", "BM_PreviewPageEightPresets/0", SBenchGoal::AT_MOST_MS, 50,
        "the last page with eight presets made and drawn"}});
}
