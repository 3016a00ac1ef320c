// The user correction wizard of the test-only stand-in camera's image view
// (cameras are not part of this program), in its own window:
// - BM_WizardShowToSetup: the hidden wizard shown, to its setup page
//   loaded and the wizard's next picture (1); the peer (0), the shown
//   wizard's picture with nothing changed.
// - BM_StateReportToPage: a state report of the camera's model (waiting for
//   the first source), to its new page loaded and drawn (1); the peer (0),
//   the picture with nothing changed.
// - BM_RecomputeCyclesMemory: the resident memory 100 recompute cycles add
//   (each one leaves a compute page in the stack; counter "MB").
// - BM_RecomputeDialogOpen: after a bad-pixel run, the recompute dialog
//   opened, its nine options copied in, to the next picture (1); the peer
//   (0), the picture with nothing changed.
// - BM_SetupOptionToggled: on a bad-pixel setup page, the responsivity
//   option toggled (the step bar gains or loses the second source, the
//   page's rows and notice move) to the next picture (1); the peer (0).

#include "BenchCameraPopup.h"
#include "BenchGoals.h"
#include "app/camera/UserCorrectionModel.h"

#include <benchmark/benchmark.h>

#include <QQuickItem>
#include <QQuickWindow>

namespace {

QObject* Named(QObject* root, const char* name)
{
  return root ? root->findChild<QObject*>(QLatin1String(name)) : nullptr;
}

// A stand-in camera in a fresh window and its hidden wizard, set for a Two
// Point run that moves on only when told.
struct SWizardWindow : SCameraPopupWindow
{
  QQuickWindow* wizard = nullptr;
  UserCorrectionModel* model = nullptr;
  QObject* stack = nullptr;

  SWizardWindow() : SCameraPopupWindow("userCorrectionWindow", false, "close", true)
  {
    wizard = qobject_cast<QQuickWindow*>(popup);
    popup = nullptr;
    auto* document = camera ? qobject_cast<LiveDocumentStandIn*>(camera->documentModel()) : nullptr;
    if (!document || !wizard) {
      wizard = nullptr;
      return;
    }
    model = document->liveSource()->userCorrectionModel();
    model->setAutoAdvance(false);
    model->setNucType(UserCorrectionModel::TWO_POINT);
    stack = Named(wizard, "stackView");
  }
  ~SWizardWindow()
  {
    if (camera)
      camera->userCorrectionWindowModel()->setProperty("windowVisible", false);
    QTest::qWait(100);
  }

  void SetShown(bool shown) { camera->userCorrectionWindowModel()->setProperty("windowVisible", shown); }
  bool TopLoaded(const char* page) const
  {
    auto* top = stack ? stack->property("currentItem").value<QQuickItem*>() : nullptr;
    return top && top->objectName() == QLatin1String(page) && top->property("status").toInt() == 1;
  }
};

void BM_WizardShowToSetup(benchmark::State& state)
{
  SWizardWindow window;
  if (!window.wizard) {
    state.SkipWithError("no wizard");
    return;
  }
  const bool show = state.range(0) != 0;
  if (!show) {
    window.SetShown(true);
    (void)RunUntil([&window] { return window.wizard->isExposed() && window.TopLoaded("setupPage"); });
  }
  for (auto _ : state) {
    if (show) {
      window.SetShown(true);
      (void)RunUntil([&window] { return window.wizard->isExposed() && window.TopLoaded("setupPage"); });
    }
    benchmark::DoNotOptimize(window.wizard->grabWindow());
    if (show) {
      state.PauseTiming();
      window.SetShown(false);
      (void)RunUntil([&window] { return !window.wizard->isVisible(); });
      QTest::qWait(50);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_WizardShowToSetup)->Arg(1)->Arg(0)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_StateReportToPage(benchmark::State& state)
{
  SWizardWindow window;
  if (!window.wizard) {
    state.SkipWithError("no wizard");
    return;
  }
  window.SetShown(true);
  (void)RunUntil([&window] { return window.wizard->isExposed() && window.TopLoaded("setupPage"); });
  const bool report = state.range(0) != 0;
  for (auto _ : state) {
    if (report) {
      window.model->setStateForTest(UserCorrectionModel::WAIT_SOURCE_ONE);
      (void)RunUntil([&window] { return window.TopLoaded("acquireFirstSourcePage"); });
    }
    benchmark::DoNotOptimize(window.wizard->grabWindow());
    if (report) {
      state.PauseTiming();
      // A cancel brings the stack back to one setup page.
      window.model->setStateForTest(UserCorrectionModel::CANCELED);
      (void)RunUntil([&window] { return window.TopLoaded("setupPage"); });
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_StateReportToPage)->Arg(1)->Arg(0)->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_RecomputeCyclesMemory(benchmark::State& state)
{
  for (auto _ : state) {
    SWizardWindow window;
    if (!window.wizard) {
      state.SkipWithError("no wizard");
      break;
    }
    window.SetShown(true);
    (void)RunUntil([&window] { return window.wizard->isExposed() && window.TopLoaded("setupPage"); });
    window.model->setStateForTest(UserCorrectionModel::COMPUTING_COEFFS);
    window.model->setStateForTest(UserCorrectionModel::DONE);
    (void)RunUntil([&window] { return window.TopLoaded("previewAcceptPage"); });
    QTest::qWait(300);
    const double before = ResidentMegabytes();
    for (int cycle = 0; cycle < 100; ++cycle) {
      // As the recompute dialog's acceptance does: the preview page off,
      // the model asked to compute again.
      QMetaObject::invokeMethod(window.wizard, "popBackOne");
      window.model->recompute();
      window.model->setStateForTest(UserCorrectionModel::DONE);
      (void)RunUntil([&window] { return window.TopLoaded("previewAcceptPage"); });
    }
    QTest::qWait(300);
    state.counters["MB"] = ResidentMegabytes() - before;
    state.counters["pages"] = window.stack->property("depth").toInt();
  }
}
BENCHMARK(BM_RecomputeCyclesMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RecomputeDialogOpen(benchmark::State& state)
{
  SWizardWindow window;
  if (!window.wizard) {
    state.SkipWithError("no wizard");
    return;
  }
  window.model->setNucType(UserCorrectionModel::BAD_PIXEL_DETECTION);
  window.model->setDetectADBadPixels(true);
  window.model->setSourcesForTest(true, true, true);
  window.SetShown(true);
  (void)RunUntil([&window] { return window.wizard->isExposed() && window.TopLoaded("setupPage"); });
  window.model->setStateForTest(UserCorrectionModel::COMPUTING_COEFFS);
  window.model->setStateForTest(UserCorrectionModel::DONE);
  (void)RunUntil([&window] { return window.TopLoaded("previewAcceptPage"); });
  QObject* dialog = Named(window.wizard, "recomputeBadPixelsDialog");
  if (!dialog) {
    state.SkipWithError("no recompute dialog");
    return;
  }
  const bool open = state.range(0) != 0;
  for (auto _ : state) {
    if (open)
      QMetaObject::invokeMethod(dialog, "open");
    benchmark::DoNotOptimize(window.wizard->grabWindow());
    if (open) {
      state.PauseTiming();
      QMetaObject::invokeMethod(dialog, "close");
      (void)RunUntil([dialog] { return !dialog->property("visible").toBool(); });
      QTest::qWait(20);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_RecomputeDialogOpen)->Arg(1)->Arg(0)->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_SetupOptionToggled(benchmark::State& state)
{
  SWizardWindow window;
  if (!window.wizard) {
    state.SkipWithError("no wizard");
    return;
  }
  window.model->setNucType(UserCorrectionModel::BAD_PIXEL_DETECTION);
  window.SetShown(true);
  (void)RunUntil([&window] { return window.wizard->isExposed() && window.TopLoaded("setupPage"); });
  QTest::qWait(100);
  const bool toggle = state.range(0) != 0;
  for (auto _ : state) {
    // As the switch's toggle writes it.
    if (toggle)
      window.model->setDetectGainBadPixels(!window.model->detectGainBadPixels());
    benchmark::DoNotOptimize(window.wizard->grabWindow());
  }
}
BENCHMARK(BM_SetupOptionToggled)->Arg(1)->Arg(0)->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(
      argc, argv,
      {{"BM_WizardShowToSetup/1", "BM_WizardShowToSetup/0", SBenchGoal::AT_MOST_MS, 150, "the wizard shown to its setup page drawn"},
       {"BM_StateReportToPage/1", "BM_StateReportToPage/0", SBenchGoal::AT_MOST_MS, 100, "a state report to its new page drawn"},
       {"BM_RecomputeCyclesMemory", nullptr, SBenchGoal::AT_MOST_MS, 20, "memory of 100 recompute cycles (MB)",
        "MB"},
       {"BM_RecomputeDialogOpen/1", "BM_RecomputeDialogOpen/0", SBenchGoal::AT_MOST_MS, 16,
        "the recompute dialog opened with its nine copies"},
       {"BM_SetupOptionToggled/1", "BM_SetupOptionToggled/0", SBenchGoal::AT_MOST_MS, 16,
        "a setup option toggled to the step bar and page drawn"}});
}
