// The image view's isotherms popup, the add isotherm dialog and its swatch
// popup in the application window, on the offscreen platform with Qt
// Quick's software renderer and the player's own view engine, over a
// generated 640 x 512 recording of a moving warm disc. "To the frame" is
// the window's next picture (a grab: one full render).
//  - the isotherms popup opened with 50 isotherms to its first frame; peer,
//    the colour bar's button columns recalculated alone;
//  - the add dialog opened to its first frame;
//  - a limit committed through the popup's field to the document's next
//    published picture; peer, the ROI's limit written directly;
//  - the swatch popup of the add dialog opened to its first frame.

#include "BenchSettle.h"
#include "BenchWindow.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/tests/MovingRecording.h"
#include "app/tests/WindowTestSupport.h"
#include "app/tools/IsothermsModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"

#include <benchmark/benchmark.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cmath>

namespace {

using qor::ir::DocumentModel;
using qor::ir::RoiModel;

constexpr int kFrames = 6;

struct SIsothermWindow
{
  Backend* backend = NewBackend(1600, 1000);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  ImageryViewModuleModel* module = nullptr;
  QObject* popup = nullptr;

  explicit SIsothermWindow(int isotherms)
  {
    module = ShowRecording(backend, WriteTestContainer(Sandbox().path(), QStringLiteral("iso"), kFrames, 640, 512,
                                                       MovingDiscPixels(640, 512, kFrames)))
                 .module;
    if (!module)
      return;
    IsothermsModel* model = module->isothermsModel();
    for (int i = 0; i < isotherms; ++i) {
      model->prepareForTheUserToEnterNewIsotherm();
      model->addIsotherm();
    }
    popup = FindItem(module->view(), QStringLiteral("isothermsPopup"));
    if (!popup) {
      for (QObject* child : module->view()->findChildren<QObject*>(QStringLiteral("isothermsPopup")))
        popup = child;
    }
    QTest::qWait(300);
  }
  ~SIsothermWindow()
  {
    backend->closeAllOpenFiles();
    QTest::qWait(200);
    Drop(backend);
  }
  SIsothermWindow(const SIsothermWindow&) = delete;
  SIsothermWindow& operator=(const SIsothermWindow&) = delete;

  QObject* child(const char* property) const { return popup ? popup->property(property).value<QObject*>() : nullptr; }
};

void Close(QObject* popup)
{
  QMetaObject::invokeMethod(popup, "close");
  (void)RunUntil([popup] { return !popup->property("visible").toBool(); });
}

// Arg 1: the popup opened; Arg 0: the button columns recalculated alone.
void BM_IsothermsPopupOpen(benchmark::State& state)
{
  const SIsothermWindow window(50);
  if (!window.popup) {
    state.SkipWithError("no isotherms popup");
    return;
  }
  for (auto _ : state) {
    if (state.range(0) == 1) {
      QMetaObject::invokeMethod(window.popup, "open");
      benchmark::DoNotOptimize(window.view->grabWindow());
      state.PauseTiming();
      Close(window.popup);
      state.ResumeTiming();
    } else {
      window.module->isothermsModel()->recalcColorBarIsoButtonColumns();
    }
  }
  state.counters["isotherms"] = double(window.module->isothermsModel()->isothermStringList().size());
}
BENCHMARK(BM_IsothermsPopupOpen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AddDialogOpen(benchmark::State& state)
{
  const SIsothermWindow window(1);
  QObject* dialog = window.child("addDialog");
  if (!dialog) {
    state.SkipWithError("no add dialog");
    return;
  }
  for (auto _ : state) {
    window.module->isothermsModel()->prepareForTheUserToEnterNewIsotherm();
    QMetaObject::invokeMethod(dialog, "open");
    benchmark::DoNotOptimize(window.view->grabWindow());
    state.PauseTiming();
    QMetaObject::invokeMethod(dialog, "reject");
    (void)RunUntil([dialog] { return !dialog->property("visible").toBool(); });
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddDialogOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg 1: the popup's first field committed; Arg 0: the ROI's limit written.
void BM_LimitCommitToPicture(benchmark::State& state)
{
  const SIsothermWindow window(1);
  DocumentModel* document = window.module ? window.module->documentModel() : nullptr;
  RoiModel* roi = document ? document->rois()->activeRoi() : nullptr;
  QQuickItem* field = nullptr;
  if (window.popup) {
    QMetaObject::invokeMethod(window.popup, "open");
    (void)RunUntil([&] { return window.popup->property("opened").toBool(); });
    auto* content = window.popup->property("contentItem").value<QQuickItem*>();
    field = FindItem(content, QStringLiteral("firstTextField"));
  }
  if (!roi || !field) {
    state.SkipWithError("no isotherm field");
    return;
  }
  roi->setIsothermType(RoiModel::ISO_ABOVE);
  const double low = roi->isothermMin();
  const double high = roi->isothermMax();
  bool flip = false;
  int missed = 0;
  for (auto _ : state) {
    flip = !flip;
    const double value = flip ? low + (high - low) * 0.5 : low;
    const qint64 before = document->image().cacheKey();
    if (state.range(0) == 1) {
      field->setProperty("text", QString::number(value, 'f', 0));
      QMetaObject::invokeMethod(window.popup, "commitLimit", Q_ARG(QVariant, QVariant::fromValue(field)),
                                Q_ARG(QVariant, true));
    } else {
      roi->setIsothermMin(std::round(value));
    }
    missed += !RunUntil([&] { return document->image().cacheKey() != before; });
  }
  state.counters["missed"] = missed;
}
BENCHMARK(BM_LimitCommitToPicture)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SwatchPopupOpen(benchmark::State& state)
{
  const SIsothermWindow window(1);
  QObject* dialog = window.child("addDialog");
  QObject* picker = dialog ? dialog->property("roiColorPickerPopup").value<QObject*>() : nullptr;
  if (!picker) {
    state.SkipWithError("no swatch popup");
    return;
  }
  IsothermsModel* model = window.module->isothermsModel();
  model->prepareForTheUserToEnterNewIsotherm();
  QMetaObject::invokeMethod(dialog, "open");
  (void)RunUntil([dialog] { return dialog->property("opened").toBool(); });
  model->globalRoiModel()->loadDefaultColorsIntoColorPicker();
  picker->setProperty("globalRoiModel", QVariant::fromValue(model->globalRoiModel()));
  picker->setProperty("showUserDefinedRgbColorPickerOption", true);
  for (auto _ : state) {
    QMetaObject::invokeMethod(picker, "open");
    benchmark::DoNotOptimize(window.view->grabWindow());
    state.PauseTiming();
    Close(picker);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SwatchPopupOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(argc, argv);
}
