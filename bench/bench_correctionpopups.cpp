// The camera's correction views in the application window, over the
// test-only stand-in camera document (cameras are not part of this
// program):
// - BM_CorrectionMenuOpen: the correction and calibration menu opened, to
//   the window's next picture (1); the peer (0), the picture with nothing
//   changed.
// - BM_CalibrationWindowFirstShow: an image view's user calibration window
//   asked for the first time, to its editor loaded (1); the peer (0), the
//   same view's spatial calibration window asked for the first time, to it
//   shown.
// - BM_TenCameraViewsMemory: the resident memory ten camera image views add
//   with no calibration window made (counter "MB"), and what the first
//   calibration window with its editor adds on top ("editorMB").
// - BM_PickingStart: "Edit Bad Pixels..." on a 640 x 512 camera with four
//   presets, to the marks handed to the picture (1); the peer (0), the
//   window's picture with nothing changed.
// - BM_CheckmarkFrames: the frames the window draws while a clear button's
//   1.8 s check mark plays (counter "fps"; "msPerFrame", its inverse, for
//   the goal of 60 frames a second).

#include "BenchCameraPopup.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QQuickItem>
#include <QVariantMap>

namespace {

QObject* Named(QObject* root, const char* name)
{
  return root ? root->findChild<QObject*>(QLatin1String(name)) : nullptr;
}

// A stand-in camera in the first frame of a fresh window with its
// correction menu (open when asked); at the end the camera's view and
// document gone.
struct SCorrectionWindow : SCameraPopupWindow
{
  explicit SCorrectionWindow(bool open) : SCameraPopupWindow("cocaPopup", open, "close", true) {}
};

void BM_CorrectionMenuOpen(benchmark::State& state)
{
  SCorrectionWindow window(false);
  if (!window.popup) {
    state.SkipWithError("no correction menu");
    return;
  }
  const bool open = state.range(0) != 0;
  for (auto _ : state) {
    if (open)
      QMetaObject::invokeMethod(window.popup, "open");
    benchmark::DoNotOptimize(window.view->grabWindow());
    if (open) {
      state.PauseTiming();
      QMetaObject::invokeMethod(window.popup, "close");
      (void)RunUntil([&window] { return !window.popup->property("visible").toBool(); });
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_CorrectionMenuOpen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_CalibrationWindowFirstShow(benchmark::State& state)
{
  const bool calibration = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    SCorrectionWindow window(false);
    if (!window.camera || !window.camera->view()) {
      state.SkipWithError("no camera view");
      break;
    }
    QQuickItem* view = window.camera->view();
    state.ResumeTiming();
    if (calibration) {
      window.camera->userCalibrationWindowModel()->setProperty("windowVisible", true);
      (void)RunUntil([view] {
        QObject* made = Named(view, "userCalibrationWindow");
        QObject* loader = Named(made, "userCalConfigItemLoader");
        return loader && loader->property("status").toInt() == 1;
      });
    } else {
      window.camera->property("spatialCalibrationModel").value<QObject*>()->setProperty("windowVisible", true);
      (void)RunUntil([view] {
        QObject* made = Named(view, "spatialCalibrationWindow");
        return made && made->property("visible").toBool();
      });
    }
    state.PauseTiming();
    window.camera->userCalibrationWindowModel()->setProperty("windowVisible", false);
    window.camera->property("spatialCalibrationModel").value<QObject*>()->setProperty("windowVisible", false);
    QTest::qWait(100);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CalibrationWindowFirstShow)->Arg(1)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_TenCameraViewsMemory(benchmark::State& state)
{
  for (auto _ : state) {
    Backend* backend = NewBackend(1600, 1000);
    ImageViewTestSupport support;
    QTest::qWait(300);
    const double before = ResidentMegabytes();
    std::vector<ImageryViewModuleModel*> views;
    for (int i = 0; i < 10; ++i) {
      ImageryViewModuleModel* camera = support.addCameraView(backend, true, false, QStringLiteral("Bench camera"));
      if (camera)
        views.push_back(camera);
    }
    (void)RunUntil([&views] {
      for (ImageryViewModuleModel* v : views)
        if (!v->view() || !v->allButtonsEnabled())
          return false;
      return true;
    });
    QTest::qWait(500);
    const double ten = ResidentMegabytes();
    views.front()->userCalibrationWindowModel()->setProperty("windowVisible", true);
    QQuickItem* first = views.front()->view();
    (void)RunUntil([first] {
      QObject* loader = Named(Named(first, "userCalibrationWindow"), "userCalConfigItemLoader");
      return loader && loader->property("status").toInt() == 1;
    });
    QTest::qWait(500);
    const double withEditor = ResidentMegabytes();
    state.counters["MB"] = ten - before;
    state.counters["editorMB"] = withEditor - ten;
    views.front()->userCalibrationWindowModel()->setProperty("windowVisible", false);
    WindowModel* window = backend->windows()->at(0);
    if (window->tabs()->size() > 0)
      window->tabs()->at(0)->frames()->at(0)->deleteAllModules();
    QTest::qWait(300);
    support.releaseDocuments();
    Drop(backend);
  }
}
BENCHMARK(BM_TenCameraViewsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PickingStart(benchmark::State& state)
{
  SCorrectionWindow window(false);
  auto* document = window.camera ? window.camera->documentModel() : nullptr;
  QVariantMap maps;
  for (int preset = 0; preset < 4; ++preset) {
    QVariantList pixels;
    for (int k = 0; k < 200; ++k)
      pixels.append(QVariant(QVariantList{(k * 37 + preset) % 640, (k * 53 + preset * 7) % 512}));
    maps.insert(QString::number(preset), pixels);
  }
  if (!document || !window.support.seedCorrections(document, 640, 512, 0x0f, maps)) {
    state.SkipWithError("no camera corrections");
    return;
  }
  document->setActivePreset(-1);
  QQuickItem* picker = FindItem(window.camera->view(), QStringLiteral("imageryView"));
  if (!picker || !window.popup) {
    state.SkipWithError("no picker");
    return;
  }
  const bool pick = state.range(0) != 0;
  for (auto _ : state) {
    if (pick) {
      QMetaObject::invokeMethod(window.popup, "editBadPixels");
      (void)RunUntil([picker] { return picker->property("badPixelPickerEnabled").toBool(); });
    }
    benchmark::DoNotOptimize(window.view->grabWindow());
    if (pick) {
      state.PauseTiming();
      QMetaObject::invokeMethod(window.popup, "turnOffBadPixelPicker", Q_ARG(QVariant, false));
      (void)RunUntil([picker] { return !picker->property("badPixelPickerEnabled").toBool(); });
      QTest::qWait(50);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_PickingStart)->Arg(1)->Arg(0)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_CheckmarkFrames(benchmark::State& state)
{
  SCorrectionWindow window(true);
  QObject* button = Named(window.popup, "clearCalButton");
  if (!button) {
    state.SkipWithError("no clear button");
    return;
  }
  for (auto _ : state) {
    int frames = 0;
    const QMetaObject::Connection counting =
        QObject::connect(window.view, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(button, "startCheckmarkAnimation");
    (void)RunUntil([button] { return !button->property("stillAnimatingCheckmark").toBool(); });
    const double seconds = clock.elapsed() / 1000.0;
    QObject::disconnect(counting);
    state.counters["fps"] = seconds > 0 ? frames / seconds : 0;
    state.counters["msPerFrame"] = frames > 0 ? seconds * 1000 / frames : seconds * 1000;
  }
}
BENCHMARK(BM_CheckmarkFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  return RunWindowBenchmarks(
      argc, argv,
      {{"BM_CorrectionMenuOpen/1", "BM_CorrectionMenuOpen/0", SBenchGoal::AT_MOST_MS, 50,
        "the correction and calibration menu opened, to the next picture"},
       {"BM_CalibrationWindowFirstShow/1", "BM_CalibrationWindowFirstShow/0", SBenchGoal::AT_MOST_MS, 300,
        "the calibration window's first showing, to its editor loaded"},
       {"BM_PickingStart/1", "BM_PickingStart/0", SBenchGoal::AT_MOST_MS, 300,
        "Edit Bad Pixels on 640 x 512 with four presets, to the marks handed over"},
       {"BM_CheckmarkFrames", nullptr, SBenchGoal::AT_MOST_MS, 1000.0 / 60,
        "a frame while the check mark plays: 60 frames a second", "msPerFrame"}});
}
