// The image view's export and extract dialogs in the application window, on
// the offscreen platform with Qt Quick's software renderer and the player's
// own view engine, over a generated recording of a moving warm disc. "To the
// frame" is the window's next picture (a grab: one full render).
//  - the export dialog opened by the export actions in a mode other than
//    the last one (so its settings group reloads), to its first frame;
//    peer, a frame with nothing changed (goal: within 50 ms);
//  - Export pressed in the multiple-images mode to the dialog closed, into
//    a folder of 100,000 files (the overwrite check lists it on the
//    interface thread; a base name that none of them has); peer, the same
//    into an empty folder;
//  - Extract pressed to the dialog closed (the output check asks the
//    worker's writer extension); peer, an empty dialog of the style closed
//    by its button (goal: within 10 ms).

#include "BenchSettle.h"
#include "BenchWindow.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/tests/MovingRecording.h"
#include "app/tests/WindowTestSupport.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using qor::ir::DocumentModel;

constexpr int kFrames = 2;
constexpr int kModeCurrentImage = 0;
constexpr int kModeMultipleImages = 1;
constexpr int kModeMovie = 2;

QString Recording()
{
  return MovingRecording(QStringLiteral("moving"), kFrames, 320, 256);
}

// A folder of that many empty files named "frame_<k>.jpg", made once.
QString CrowdedFolder(int files)
{
  const QString folder = Sandbox().filePath(QStringLiteral("crowded-%1").arg(files));
  if (QDir(folder).exists())
    return folder;
  QDir().mkpath(folder);
  for (int k = 0; k < files; ++k) {
    QFile file(QDir(folder).filePath(QStringLiteral("frame_%1.jpg").arg(k)));
    if (!file.open(QIODevice::WriteOnly))
      return QString();
  }
  return folder;
}

// A root object of its own whose window shows the recording in an image
// view, closed and dropped at the end of the benchmark.
struct SExportWindow
{
  Backend* backend = NewBackend(1920, 1080);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  DocumentModel* document = nullptr;
  QQuickItem* moduleView = nullptr;
  QObject* dialog = nullptr;
  QObject* model = nullptr;

  SExportWindow()
  {
    const SShownRecording shown = ShowRecording(backend, Recording());
    if (!shown.module)
      return;
    moduleView = shown.moduleView;
    document = shown.document;
    // The dialog is made in the turns after the view (or by its first
    // opener): waited for here, so that no iteration times its making.
    if (moduleView)
      (void)RunUntil([this] {
        dialog = moduleView->findChild<QObject*>(QStringLiteral("exportDialog"));
        return dialog != nullptr;
      });
    model = dialog ? dialog->property("model").value<QObject*>() : nullptr;
    QTest::qWait(300);
  }
  ~SExportWindow()
  {
    backend->closeAllOpenFiles();
    QTest::qWait(200);
    Drop(backend);
  }
  SExportWindow(const SExportWindow&) = delete;
  SExportWindow& operator=(const SExportWindow&) = delete;

  bool ready() const { return document && moduleView && dialog && model; }
  // The export actions' choice of a mode, as its popup hands it on.
  void show(int mode) const { QMetaObject::invokeMethod(moduleView, "showExportDialog", Q_ARG(QVariant, mode)); }
};

bool WaitVisible(QObject* popup, bool visible)
{
  return RunUntil([popup, visible] { return popup->property("visible").toBool() == visible; });
}

void CloseAndWait(QObject* popup)
{
  QMetaObject::invokeMethod(popup, "close");
  (void)WaitVisible(popup, false);
}

// Waits until the document's next export has ended.
struct SExportEnd
{
  explicit SExportEnd(DocumentModel* document)
    : connection(QObject::connect(document, &DocumentModel::exportDone, document, [this] { ended = true; }))
  {
  }
  ~SExportEnd() { QObject::disconnect(connection); }
  bool wait() { return RunUntil([this] { return ended; }); }
  bool ended = false;
  QMetaObject::Connection connection;
};

// Arg 1: the dialog in a mode other than the last; Arg 0: a frame alone.
void BM_ExportDialogOpenToFrame(benchmark::State& state)
{
  const SExportWindow window;
  if (!window.ready()) {
    state.SkipWithError("no export dialog");
    return;
  }
  int mode = kModeCurrentImage;
  for (auto _ : state) {
    if (state.range(0) == 1) {
      mode = mode == kModeCurrentImage ? kModeMovie : kModeCurrentImage;
      window.show(mode);
    }
    benchmark::DoNotOptimize(window.view->grabWindow());
    state.PauseTiming();
    if (state.range(0) == 1)
      CloseAndWait(window.dialog);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ExportDialogOpenToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: the files in the output folder (100,000; 0, the peer).
void BM_ExportClickToClosed(benchmark::State& state)
{
  const SExportWindow window;
  const int files = int(state.range(0));
  const QString folder = files > 0 ? CrowdedFolder(files) : Sandbox().filePath(QStringLiteral("empty"));
  QDir().mkpath(folder);
  if (!window.ready() || folder.isEmpty()) {
    state.SkipWithError("no export dialog or folder");
    return;
  }
  // Counted over every run of the benchmark, which the library starts
  // more than once: each export writes its own series.
  static int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    window.show(kModeMultipleImages);
    (void)WaitVisible(window.dialog, true);
    window.model->setProperty("outputDir", folder);
    // A base name of its own, so that the check lists the whole folder
    // and finds nothing.
    window.model->setProperty("outputName", QStringLiteral("run%1").arg(++run));
    SExportEnd end(window.document);
    state.ResumeTiming();
    QMetaObject::invokeMethod(window.dialog, "accepted");
    // Closing: no longer opened (its fade-out may still show it).
    const bool open = window.dialog->property("opened").toBool();
    state.PauseTiming();
    if (open) {
      state.SkipWithError("the dialog stayed open");
      break;
    }
    (void)end.wait();
    (void)WaitVisible(window.dialog, false);
    state.ResumeTiming();
  }
  state.counters["files"] = double(QDir(folder).count());
}
BENCHMARK(BM_ExportClickToClosed)->Arg(100000)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg 1: Extract pressed; Arg 0: an empty dialog of the style closed by
// its button.
void BM_ExtractClickToClosed(benchmark::State& state)
{
  const SExportWindow window;
  QObject* host = window.moduleView ? window.moduleView->findChild<QObject*>(QStringLiteral("exportHost")) : nullptr;
  QObject* loader = window.moduleView ? window.moduleView->findChild<QObject*>(QStringLiteral("extractDialogLoader"))
                                      : nullptr;
  if (!window.ready() || !host || !loader) {
    state.SkipWithError("no export host");
    return;
  }
  // The family told it runs outside the player, as the tests tell it.
  host->setProperty("isPlayer", false);
  (void)RunUntil([loader] { return loader->property("item").value<QObject*>() != nullptr; });
  QObject* dialog = loader->property("item").value<QObject*>();
  std::unique_ptr<QObject> empty;
  if (state.range(0) == 0) {
    QQmlComponent component(qmlEngine(window.dialog));
    component.setData("import QtQuick\nimport QtQuick.Controls\nimport com.zylo.ZyloStyle\n"
                      "Dialog { width: 600; height: 400; modal: true; x: 660; y: 340;"
                      " standardButtons: Dialog.Ok }",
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
  if (!dialog) {
    state.SkipWithError("no extract dialog");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    QMetaObject::invokeMethod(dialog, "open");
    (void)WaitVisible(dialog, true);
    state.ResumeTiming();
    QMetaObject::invokeMethod(dialog, state.range(0) == 1 ? "accepted" : "accept");
    benchmark::DoNotOptimize(dialog->property("visible").toBool());
    state.PauseTiming();
    (void)WaitVisible(dialog, false);
    Settle(window.document);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ExtractClickToClosed)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  return RunWindowBenchmarks(
      argc, argv,
      {{"BM_ExportDialogOpenToFrame/1", "BM_ExportDialogOpenToFrame/0", SBenchGoal::AT_MOST_MS, 50,
        "the dialog opened in another mode, to the first frame"},
       {"BM_ExportClickToClosed/100000", "BM_ExportClickToClosed/0", SBenchGoal::REPORTED, 0,
        "Export pressed into a folder of 100,000 files, to the dialog closed"},
       {"BM_ExtractClickToClosed/1", "BM_ExtractClickToClosed/0", SBenchGoal::AT_MOST_MS, 10,
        "Extract pressed, to the dialog closed"}});
}
