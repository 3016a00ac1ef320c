// The ROI properties dialog and the emissivity search behind its
// calculator. The dialog runs in the application window, on the offscreen
// platform with Qt Quick's software renderer and the player's own view
// engine, over a factory-calibrated 640 x 512 recording (the first run's
// sample scene packed into the container). "To the frame" is the window's
// next picture (a grab: one full render).
//  - the properties dialog opened for a rectangle to its first frame; peer,
//    an empty dialog of the style of the same size opened the same way;
//  - Save on the interface thread with a new name and both overrides
//    changed; peer, the same five setters called on the ROI alone;
//  - the worker's time for four override writes in a row (each reconverts
//    the ROI and recomputes its statistics); peer, the worker's round trip
//    with nothing posted;
//  - the search for the emissivity at which a whole-frame rectangle's mean
//    is a known temperature, on the document's pipeline, at 640 x 512 and
//    4096 x 4096, one thread and oneTBB; peer, the same number of
//    conversions of the rectangle at an emissivity of its own and masked
//    means of them, without the search.

#include "BenchSettle.h"
#include "BenchWindow.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/samples/SampleRecordings.h"
#include "app/tools/GlobalRoiModel.h"
#include "core/base/StringUtils.h"
#include "core/file/RecordingPackage.h"
#include "core/roi/Stats.h"
#include "qorir/document/DocumentPipeline.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"

#include <benchmark/benchmark.h>
#include <tbb/global_control.h>

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace {

using qor::ir::DocumentModel;
using qor::ir::RoiModel;

// The sample scene at the size, packed into the container; its local path
// (the plain recording's in `plain`, for the pipeline alone).
QString Calibrated(int width, int height, int frames, std::wstring* plain = nullptr)
{
  static std::map<int, std::pair<QString, std::wstring>> written;
  auto& [path, raw] = written[width];
  if (plain)
    *plain = raw;
  if (!path.isEmpty())
    return path;
  const QString place = Sandbox().filePath(QStringLiteral("calibrated-%1").arg(width));
  QDir().mkpath(place);
  qor::samples::SSceneSpec spec;
  spec.width = uint16_t(width);
  spec.height = uint16_t(height);
  spec.frames = uint32_t(frames);
  const auto& formats = qor::samples::GetSampleFormats();
  const auto seq = std::find_if(formats.begin(), formats.end(),
                                [](const qor::samples::SSampleFormat& f) { return std::string(f.label) == "seq"; });
  std::string error;
  const std::wstring recording =
      seq == formats.end() ? std::wstring()
                           : qor::samples::WriteSampleRecording(*seq, spec, qor::ToWide(place.toStdString()), error);
  qor::file::SRecordingPackage package;
  const QString target = Sandbox().filePath(QStringLiteral("calibrated-%1.obx").arg(width));
  if (recording.empty() || !qor::file::PrepareRecordingPackage(recording, package) ||
      !qor::file::WriteRecordingPackage(package, qor::ToWide(target.toStdString()), {}))
    return QString();
  path = target;
  raw = recording;
  if (plain)
    *plain = raw;
  return path;
}

GlobalRoiModel* EntryOf(Backend* backend, RoiModel* roi)
{
  ObjectListModel* list = backend->globalRoiListModel();
  for (int i = 0; i < list->size(); ++i)
    if (auto* entry = qobject_cast<GlobalRoiModel*>(list->at(i)); entry && entry->roiModel() == roi)
      return entry;
  return nullptr;
}

void CloseDialog(QObject* dialog)
{
  QMetaObject::invokeMethod(dialog, "close");
  (void)RunUntil([dialog] { return !dialog->property("visible").toBool(); });
}

// A root object whose window shows the recording with a rectangle ROI, and
// the properties dialog of the ROI selection toolbar.
struct SDialogWindow
{
  Backend* backend = NewBackend(1600, 1000);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  ImageryViewModuleModel* module = nullptr;
  DocumentModel* document = nullptr;
  RoiModel* roi = nullptr;
  QObject* dialog = nullptr;

  SDialogWindow()
  {
    const QString file = Calibrated(640, 512, 4);
    if (file.isEmpty())
      return;
    const SShownRecording shown = ShowRecording(backend, QUrl::fromLocalFile(file).toString());
    module = shown.module;
    if (!module)
      return;
    document = shown.document;
    roi = document->rois()->createRoi(RoiModel::RECT);
    roi->setPoints({QPointF(40, 40), QPointF(400, 40), QPointF(400, 300), QPointF(40, 300)});
    roi->setName(QStringLiteral("Probe"));
    Settle(document);
    auto* menu = view->property("mainMenu").value<QObject*>();
    QObject* bar = menu ? menu->property("roiSelectionToolbar").value<QObject*>() : nullptr;
    dialog = bar ? bar->property("editRoiPropertiesDialog").value<QObject*>() : nullptr;
    GlobalRoiModel* entry = EntryOf(backend, roi);
    if (!dialog || !entry) {
      dialog = nullptr;
      return;
    }
    dialog->setProperty("globalRoiModel", QVariant::fromValue(entry));
    QTest::qWait(300);
  }
  ~SDialogWindow()
  {
    backend->closeAllOpenFiles();
    QTest::qWait(200);
    Drop(backend);
  }
  SDialogWindow(const SDialogWindow&) = delete;
  SDialogWindow& operator=(const SDialogWindow&) = delete;
};

// Arg 1: the properties dialog; Arg 0: an empty dialog of the style.
void BM_PropertiesDialogOpen(benchmark::State& state)
{
  const SDialogWindow window;
  if (!window.dialog) {
    state.SkipWithError("no properties dialog");
    return;
  }
  QObject* dialog = window.dialog;
  std::unique_ptr<QObject> empty;
  if (state.range(0) == 0) {
    QQmlComponent component(qmlEngine(window.dialog));
    component.setData("import QtQuick\nimport QtQuick.Controls\nimport com.zylo.ZyloStyle\n"
                      "Dialog { width: 800; height: 540; modal: true; x: 400; y: 230 }",
                      QUrl::fromLocalFile(Sandbox().filePath(QStringLiteral("EmptyDialog.qml"))));
    empty.reset(component.create());
    if (!empty) {
      static std::string error;
      error = component.errorString().toStdString();
      state.SkipWithError(error.c_str());
      return;
    }
    empty->setProperty("parent", QVariant::fromValue(window.view->contentItem()));
    dialog = empty.get();
  }
  for (auto _ : state) {
    QMetaObject::invokeMethod(dialog, "open");
    benchmark::DoNotOptimize(window.view->grabWindow());
    state.PauseTiming();
    CloseDialog(dialog);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PropertiesDialogOpen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg 1: Save (the dialog's accepted handler); Arg 0: the setters alone.
void BM_PropertiesSave(benchmark::State& state)
{
  const SDialogWindow window;
  if (!window.dialog) {
    state.SkipWithError("no properties dialog");
    return;
  }
  const QLocale locale;
  int turn = 0;
  for (auto _ : state) {
    ++turn;
    const bool odd = (turn % 2) != 0;
    const QString name = odd ? QStringLiteral("Probe A") : QStringLiteral("Probe B");
    const double emissivity = odd ? 0.9 : 0.8;
    const double distance = odd ? 2.0 : 3.0;
    if (state.range(0) == 1) {
      state.PauseTiming();
      QMetaObject::invokeMethod(window.dialog, "open");
      (void)RunUntil([&] { return window.dialog->property("opened").toBool(); });
      window.dialog->setProperty("roiName", name);
      window.dialog->setProperty("useEmissivity", true);
      window.dialog->setProperty("emissivity", locale.toString(emissivity, 'f', 2));
      window.dialog->setProperty("useDistance", true);
      window.dialog->setProperty("distance", locale.toString(distance, 'f', 2));
      state.ResumeTiming();
      QMetaObject::invokeMethod(window.dialog, "accept");
      state.PauseTiming();
      (void)RunUntil([&] { return !window.dialog->property("visible").toBool(); });
      Settle(window.document);
      state.ResumeTiming();
    } else {
      window.roi->setName(name);
      window.roi->setUseEmissivity(true);
      window.roi->setEmissivity(emissivity);
      window.roi->setUseDistance(true);
      window.roi->setDistance(distance);
      state.PauseTiming();
      Settle(window.document);
      state.ResumeTiming();
    }
  }
  if (window.roi->name() != QStringLiteral("Probe A") && window.roi->name() != QStringLiteral("Probe B"))
    state.SkipWithError("Save wrote no name");
}
// Each Save round opens and closes the dialog with its transitions outside
// the timing, about half a second: a fixed count keeps the run short.
BENCHMARK(BM_PropertiesSave)->Arg(1)->Arg(0)->Iterations(30)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Arg 1: four override writes to the worker's answer; Arg 0: the round trip
// alone.
void BM_OverrideWritesOnTheWorker(benchmark::State& state)
{
  const SDialogWindow window;
  if (!window.roi) {
    state.SkipWithError("no ROI");
    return;
  }
  int turn = 0;
  for (auto _ : state) {
    ++turn;
    if (state.range(0) == 1) {
      const bool odd = (turn % 2) != 0;
      window.roi->setUseEmissivity(odd);
      window.roi->setEmissivity(odd ? 0.91 : 0.81);
      window.roi->setUseDistance(odd);
      window.roi->setDistance(odd ? 2.5 : 3.5);
    }
    Settle(window.document);
  }
}
BENCHMARK(BM_OverrideWritesOnTheWorker)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The document pipeline over the recording at the size with a whole-frame
// rectangle, in degrees Celsius, its first frame converted.
struct SSearchPipeline
{
  qor::ir::CDocumentPipeline pipeline;
  qor::reduce::SRoiPtr roi;
  bool ready = false;

  explicit SSearchPipeline(int size)
  {
    const int width = size == 0 ? 640 : 4096;
    const int height = size == 0 ? 512 : 4096;
    std::wstring recording;
    if (Calibrated(width, height, 2, &recording).isEmpty() || !pipeline.Open(recording, 0) || !pipeline.ReadFrame(0))
      return;
    pipeline.SetUnit(qor::UnitTemperatureFactory);
    pipeline.SetTempType(int32_t(qor::ETempType::Celsius));
    roi = pipeline.GetRoiList().AddRectRoi(qor::reduce::SRoiBounds(0, 0, width, height));
    ready = roi != nullptr && pipeline.ConvertFrame();
  }
};

// Arguments: size (0: 640 x 512, 1: 4096 x 4096), threads (1 or 16), and 1
// for the search or 0 for the conversions and means alone.
void BM_EmissivitySearch(benchmark::State& state)
{
  tbb::global_control control(tbb::global_control::max_allowed_parallelism, size_t(state.range(1)));
  SSearchPipeline s(int(state.range(0)));
  if (!s.ready) {
    state.SkipWithError("the recording does not convert");
    return;
  }
  // The rectangle's mean at an emissivity of 0.95 (its own values), and a
  // known temperature 3 degrees above it.
  const auto meanAt = [&s](double emissivity) {
    s.roi->useEmissivity = true;
    s.roi->emissivity = emissivity;
    s.pipeline.ApplyRoiObjectParameters(1);
    double sum = 0.0;
    uint64_t included = 0;
    for (size_t p = 0; p < s.roi->pixelValues.size(); ++p)
      if ((s.roi->pixelFlags[p] & qor::reduce::kStatsExcludeFlags) == 0) {
        sum += s.roi->pixelValues[p];
        ++included;
      }
    s.roi->useEmissivity = false;
    return included == 0 ? 0.0 : sum / double(included);
  };
  const double start = meanAt(0.95);
  float emissivity = 0.0f;
  float value = 0.0f;
  if (!s.roi->hasOwnPixelValues || !s.pipeline.CalculateEmissivity(1, float(start), emissivity, value)) {
    state.SkipWithError("no search on the rectangle");
    return;
  }
  const auto target = float(start + 3.0);
  constexpr int kEvaluations = 17;
  for (auto _ : state) {
    if (state.range(2) == 1) {
      benchmark::DoNotOptimize(s.pipeline.CalculateEmissivity(1, target, emissivity, value));
    } else {
      double mean = 0.0;
      for (int i = 0; i < kEvaluations; ++i)
        mean = meanAt(0.5 + 0.025 * i);
      benchmark::DoNotOptimize(mean);
    }
  }
  state.counters["pixels"] = double(s.roi->pixelValues.size());
  if (state.range(2) == 1) {
    state.counters["emissivity"] = emissivity;
    state.counters["miss"] = double(value - target);
    // The answer's mean again through the region's own conversion: the
    // search reports the mean it found.
    state.counters["recheck"] = meanAt(double(emissivity)) - double(value);
  }
}
BENCHMARK(BM_EmissivitySearch)
    ->ArgNames({"size", "threads", "search"})
    ->ArgsProduct({{0, 1}, {1, 16}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(argc, argv);
}
