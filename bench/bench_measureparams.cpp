// The measurement parameters of an image view's document in the
// application window, on the offscreen platform with Qt Quick's software
// renderer and the player's own view engine, over a 640 x 512 recording
// with a factory calibration (the first run's sample scene, packed into the
// container). "To the picture" is the document's next published picture.
//  - a scale (Celsius and Fahrenheit by turns) or a unit (temperature and
//    counts by turns) written to the document, the worker's request alone,
//    to the picture; peer, a jump between the first two frames (read,
//    converted and rendered);
//  - an object parameter (emissivity 0.90 and 0.95 by turns, override on)
//    to the re-converted picture, `SetObjectParameters` posted directly by
//    the model; same peer;
//  - the saturation colours switched, to the picture; same peer;
//  - the units and object parameters popups opened to the window's next
//    frame; peer, a frame with nothing changed;
//  - the spatial calibration window's first show (a fresh root object and
//    module each time) and a later one, to its first picture; the resident
//    memory one first show adds as a counter (eight image views hold eight
//    such windows).

#include "BenchSettle.h"
#include "BenchWindow.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/samples/SampleRecordings.h"
#include "app/tools/SpatialCalibrationModel.h"
#include "core/base/StringUtils.h"
#include "core/file/RecordingPackage.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/player/ObjectParametersModel.h"
#include "qorui/paths/LocalPath.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using qor::ir::DocumentModel;

QString Calibrated()
{
  static const QString url = [] {
    const QString place = Sandbox().filePath(QStringLiteral("calibrated"));
    QDir().mkpath(place);
    qor::samples::SSceneSpec spec;
    spec.frames = 4;
    const auto& formats = qor::samples::GetSampleFormats();
    const auto seq = std::find_if(formats.begin(), formats.end(), [](const qor::samples::SSampleFormat& f) {
      return std::string(f.label) == "seq";
    });
    std::string error;
    const std::wstring recording =
        seq == formats.end() ? std::wstring()
                             : qor::samples::WriteSampleRecording(*seq, spec, qor::ToWide(place.toStdString()), error);
    qor::file::SRecordingPackage package;
    const QString target = Sandbox().filePath(QStringLiteral("calibrated.obx"));
    if (recording.empty() || !qor::file::PrepareRecordingPackage(recording, package) ||
        !qor::file::WriteRecordingPackage(package, qor::ToWide(target.toStdString()), {}))
      return QString();
    return QUrl::fromLocalFile(target).toString();
  }();
  return url;
}

// The i-th copy of the recording (a file of its own, so that each opens in
// an image view of its own).
QString Recording(int i = 0)
{
  const QString source = qor::ui::LocalFileOfUrl(Calibrated());
  if (source.isEmpty())
    return QString();
  const QString copy = Sandbox().filePath(QStringLiteral("calibrated-%1.obx").arg(i));
  if (!QFile::exists(copy) && !QFile::copy(source, copy))
    return QString();
  return QUrl::fromLocalFile(copy).toString();
}

long ResidentKilobytes()
{
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').value(0).toLong();
  return 0;
}

// A root object of its own whose window shows the recording in image views
// (one per file opened), closed and dropped at the end of the benchmark.
struct SMeasureWindow
{
  Backend* backend = NewBackend(1920, 1080);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  ImageryViewModuleModel* module = nullptr;
  DocumentModel* document = nullptr;
  QQuickItem* moduleView = nullptr;

  SMeasureWindow() { open(0); }
  ~SMeasureWindow()
  {
    backend->closeAllOpenFiles();
    QTest::qWait(200);
    Drop(backend);
  }
  SMeasureWindow(const SMeasureWindow&) = delete;
  SMeasureWindow& operator=(const SMeasureWindow&) = delete;

  // The recording opened once more; its module becomes the current one.
  void open(int copy)
  {
    backend->openFile(Recording(copy));
    Tab* tab = backend->windows()->at(0)->tabs()->size() > 0 ? backend->windows()->at(0)->tabs()->at(0) : nullptr;
    if (!tab)
      return;
    module = nullptr;
    (void)RunUntil([&] {
      for (int i = tab->frames()->size() - 1; i >= 0 && !module; --i) {
        auto* candidate = qobject_cast<ImageryViewModuleModel*>(tab->frames()->at(i)->selectedModule());
        if (candidate && candidate->documentModel() != document && candidate->view() &&
            candidate->documentModel()->filePlayer()->opened() && !candidate->documentModel()->image().isNull())
          module = candidate;
      }
      return module != nullptr;
    });
    if (!module)
      return;
    document = module->documentModel();
    moduleView = module->view();
    document->filePlayer()->setPlaySpeed(0);
    QTest::qWait(300);
    Settle(document);
  }

  QObject* popup(const char* name) const { return moduleView ? moduleView->findChild<QObject*>(name) : nullptr; }
  bool ready() const { return document && moduleView; }

  // Runs the change and waits for the document's next picture.
  template <class Change>
  bool toPicture(Change change) const
  {
    bool published = false;
    const auto connection = QObject::connect(document, &DocumentModel::imageChanged, [&] { published = true; });
    change();
    const bool ok = RunUntil([&] { return published; });
    QObject::disconnect(connection);
    return ok;
  }
};

// 0: the scale by turns; 1: the unit by turns; 2: the peer, a jump between
// the first two frames.
void BM_UnitToPicture(benchmark::State& state)
{
  const SMeasureWindow window;
  if (!window.ready()) {
    state.SkipWithError("no document");
    return;
  }
  DocumentModel* document = window.document;
  const int temperature = document->unitIndex();
  const int counts = int(document->availableUnits().indexOf(DocumentModel::COUNTS));
  int turn = 0;
  for (auto _ : state) {
    ++turn;
    const bool ok = window.toPicture([&] {
      if (state.range(0) == 0)
        document->setTempTypeIndex(turn % 2);
      else if (state.range(0) == 1)
        document->setUnitIndex(turn % 2 ? counts : temperature);
      else
        document->filePlayer()->jumpTo(uint(turn % 2));
    });
    if (!ok) {
      state.SkipWithError("no picture");
      return;
    }
  }
}
BENCHMARK(BM_UnitToPicture)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1: emissivity 0.90 and 0.95 by turns with the override on, to the
// re-converted picture; 0: the peer, a jump between the first two frames.
void BM_ObjectParameterToPicture(benchmark::State& state)
{
  const SMeasureWindow window;
  if (!window.ready()) {
    state.SkipWithError("no document");
    return;
  }
  qor::ir::ObjectParametersModel* parameters = window.document->objectParameters();
  (void)window.toPicture([&] { parameters->setOverride(true); });
  int turn = 0;
  for (auto _ : state) {
    ++turn;
    const bool ok = window.toPicture([&] {
      if (state.range(0))
        parameters->setEmissivity(turn % 2 ? 0.90f : 0.95f);
      else
        window.document->filePlayer()->jumpTo(uint(turn % 2));
    });
    if (!ok) {
      state.SkipWithError("no picture");
      return;
    }
  }
}
BENCHMARK(BM_ObjectParameterToPicture)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaturationToPicture(benchmark::State& state)
{
  const SMeasureWindow window;
  if (!window.ready()) {
    state.SkipWithError("no document");
    return;
  }
  for (auto _ : state) {
    if (!window.toPicture([&] { window.document->setShowSaturationColors(!window.document->showSaturationColors()); })) {
      state.SkipWithError("no picture");
      return;
    }
  }
}
BENCHMARK(BM_SaturationToPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

// 0: the units popup, 1: the object parameters popup, each opened to the
// window's next frame (closed untimed); 2: the peer, a frame with nothing
// changed.
void BM_PopupOpenToFrame(benchmark::State& state)
{
  const SMeasureWindow window;
  QObject* popup = window.popup(state.range(0) == 1 ? "objectParametersPopup" : "unitsPopup");
  if (!window.ready() || !popup) {
    state.SkipWithError("no popup");
    return;
  }
  for (auto _ : state) {
    if (state.range(0) != 2)
      QMetaObject::invokeMethod(popup, "open");
    benchmark::DoNotOptimize(window.view->grabWindow());
    if (state.range(0) != 2) {
      state.PauseTiming();
      QMetaObject::invokeMethod(popup, "close");
      (void)RunUntil([popup] { return !popup->property("visible").toBool(); });
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_PopupOpenToFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

QQuickWindow* CalibrationWindow(const SMeasureWindow& window)
{
  return window.moduleView ? window.moduleView->findChild<QQuickWindow*>(QStringLiteral("spatialCalibrationWindow"))
                           : nullptr;
}

// The window shown through its model to its first picture (a grab: one
// full render). The module makes the window the first time its model asks
// for it shown, so it is looked for after.
bool ShowToFrame(const SMeasureWindow& window)
{
  window.module->spatialCalibrationModel()->setWindowVisible(true);
  QQuickWindow* calibration = nullptr;
  if (!RunUntil([&] {
        calibration = CalibrationWindow(window);
        return calibration != nullptr && calibration->isVisible() && calibration->isExposed();
      }))
    return false;
  benchmark::DoNotOptimize(calibration->grabWindow());
  return true;
}

// 1: the first show of a module's window (a fresh root object and module
// each time, made untimed), with the resident memory it adds as a counter;
// 0: a later show of the same window.
void BM_CalibrationWindowShow(benchmark::State& state)
{
  const bool first = state.range(0) != 0;
  std::unique_ptr<SMeasureWindow> window;
  if (!first) {
    window = std::make_unique<SMeasureWindow>();
    if (!window->ready() || !ShowToFrame(*window)) {
      state.SkipWithError("the window was not shown");
      return;
    }
    window->module->spatialCalibrationModel()->setWindowVisible(false);
    QCoreApplication::processEvents();
  }
  long added = 0;
  for (auto _ : state) {
    long before = 0;
    if (first) {
      state.PauseTiming();
      window.reset();
      window = std::make_unique<SMeasureWindow>();
      QTest::qWait(100);
      before = ResidentKilobytes();
      state.ResumeTiming();
    }
    if (!window->ready() || !ShowToFrame(*window)) {
      state.SkipWithError("the window was not shown");
      return;
    }
    state.PauseTiming();
    if (first) {
      QTest::qWait(100);
      added += ResidentKilobytes() - before;
    }
    window->module->spatialCalibrationModel()->setWindowVisible(false);
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  if (first)
    state.counters["addedKBPerWindow"] = double(added) / double(state.iterations());
  window.reset();
}
BENCHMARK(BM_CalibrationWindowShow)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CalibrationWindowShow)->Arg(0)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(argc, argv);
}
