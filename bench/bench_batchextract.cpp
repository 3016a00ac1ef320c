// The recorder browser and the batch extract dialog in the application
// window, on the offscreen platform with Qt Quick's software renderer and
// the player's own view engine, over the stand-in recorder. "To the frame"
// is the window's next picture (a grab: one full render). Goals:
//  - a recorder folder of 5,000 nodes shown (listed, sorted, filtered, its
//    rows in view made), to the frame: 100 ms; peer, an empty folder shown;
//  - Select All on 5,000 nodes, and a filter keystroke on them, to the
//    frame: 50 ms each; peer, a frame with nothing changed;
//  - a batch of 500 entries scrolled a step, to the frame: 16.7 ms (60
//    frames a second); peer, likewise a frame with nothing changed.

#include "BenchWindow.h"
#include "app/camera/BatchExtractModel.h"
#include "app/camera/NorxFileBrowserModel.h"
#include "app/camera/NorxRecorder.h"

#include <algorithm>
#include <benchmark/benchmark.h>

#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>

namespace {

constexpr int kNodes = 5000;
constexpr int kEntries = 500;

// "/big" with 5,000 files (every tenth a folder), "/small" with 500
// files, "/empty".
void SeedRecorder()
{
  std::vector<SNorxRecorderNode> big;
  for (int i = 0; i < kNodes; ++i) {
    SNorxRecorderNode node;
    node.name = QStringLiteral("run_%1.seq").arg(i, 5, 10, QLatin1Char('0'));
    node.folder = i % 10 == 9;
    node.bytes = 1000 + (i * 7919) % 100000;
    node.modified = QDateTime(QDate(2024, 3, 1), QTime(0, 0)).addSecs(i * 37 % 86400);
    node.frames = 100;
    big.push_back(node);
  }
  std::vector<SNorxRecorderNode> small;
  for (int i = 0; i < kEntries; ++i) {
    SNorxRecorderNode node;
    node.name = QStringLiteral("part_%1.seq").arg(i);
    node.bytes = 4096;
    node.frames = 100;
    small.push_back(node);
  }
  SNorxRecorderNode bigFolder;
  bigFolder.name = QStringLiteral("big");
  bigFolder.folder = true;
  bigFolder.children = std::move(big);
  SNorxRecorderNode smallFolder;
  smallFolder.name = QStringLiteral("small");
  smallFolder.folder = true;
  smallFolder.children = std::move(small);
  SNorxRecorderNode empty;
  empty.name = QStringLiteral("empty");
  empty.folder = true;
  NorxRecorder::Instance().Seed(QStringLiteral("NORX"), {bigFolder, smallFolder, empty});
  NorxRecorder::Instance().SetStepInterval(0);
}

struct SBatchWindow
{
  Backend* backend = nullptr;
  QQuickWindow* view = nullptr;
  QObject* dialog = nullptr;
  QObject* browser = nullptr;
  NorxFileBrowserModel* browserModel = nullptr;
  BatchExtractModel* batch = nullptr;

  bool ready() const { return dialog && browser && browserModel && batch; }
};

SBatchWindow& Window()
{
  static SBatchWindow window = [] {
    SBatchWindow w;
    SeedRecorder();
    w.backend = NewBackend(1600, 1000);
    w.view = w.backend->windows()->at(0)->windowView();
    QMetaObject::invokeMethod(w.view, "showBatchExtractDialog");
    w.dialog = w.view->property("batchExtractDialog").value<QObject*>();
    if (!w.dialog)
      return w;
    w.batch = w.dialog->property("dialogBatchModel").value<BatchExtractModel*>();
    w.browser = w.dialog->findChild<QObject*>(QStringLiteral("addFileDialog"));
    if (w.browser)
      w.browserModel = w.browser->property("dialogModel").value<NorxFileBrowserModel*>();
    QTest::qWait(300);
    return w;
  }();
  return window;
}

void OpenBrowser(SBatchWindow& window)
{
  QMetaObject::invokeMethod(window.browser, "open");
  QTest::qWait(250);
}

void CloseBrowser(SBatchWindow& window)
{
  QMetaObject::invokeMethod(window.browser, "reject");
  QTest::qWait(250);
}

// Arg: 1 the folder of 5,000 nodes, 0 the empty folder (the peer).
void BM_FolderShownToFrame(benchmark::State& state)
{
  SBatchWindow& window = Window();
  if (!window.ready()) {
    state.SkipWithError("no batch dialog");
    return;
  }
  OpenBrowser(window);
  const QString folder = state.range(0) ? QStringLiteral("/big") : QStringLiteral("/empty");
  qsizetype shown = 0;
  for (auto _ : state) {
    window.browserModel->setPath(folder);
    benchmark::DoNotOptimize(window.view->grabWindow());
    state.PauseTiming();
    shown = window.browserModel->nodeList()->size();
    window.browserModel->setPath(QStringLiteral("/"));
    (void)window.view->grabWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  // The nodes the timed step showed, not those of the folder it went back to.
  state.counters["nodes"] = double(shown);
  CloseBrowser(window);
}
BENCHMARK(BM_FolderShownToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Arg: 1 Select All and Select None in turn on 5,000 nodes, 0 the peer.
void BM_SelectAllToFrame(benchmark::State& state)
{
  SBatchWindow& window = Window();
  if (!window.ready()) {
    state.SkipWithError("no batch dialog");
    return;
  }
  OpenBrowser(window);
  window.browserModel->setPath(QStringLiteral("/big"));
  (void)window.view->grabWindow();
  const bool select = state.range(0) != 0;
  bool all = false;
  int most = 0;
  for (auto _ : state) {
    if (select) {
      all = !all;
      if (all)
        window.browserModel->selectAll();
      else
        window.browserModel->unselectAll();
    }
    benchmark::DoNotOptimize(window.view->grabWindow());
    most = std::max(most, int(window.browserModel->numFilesSelected()));
  }
  // The most files a step had selected (the run ends on Select None).
  state.counters["selected"] = most;
  window.browserModel->unselectAll();
  CloseBrowser(window);
}
BENCHMARK(BM_SelectAllToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

// Arg: 1 a filter keystroke ("run_0" and "run_01" in turn) on 5,000 nodes,
// written as the filter field writes it, 0 the peer.
void BM_FilterKeystrokeToFrame(benchmark::State& state)
{
  SBatchWindow& window = Window();
  if (!window.ready()) {
    state.SkipWithError("no batch dialog");
    return;
  }
  OpenBrowser(window);
  window.browserModel->setPath(QStringLiteral("/big"));
  (void)window.view->grabWindow();
  const bool type = state.range(0) != 0;
  bool longer = false;
  for (auto _ : state) {
    if (type) {
      longer = !longer;
      window.browserModel->setFilterText(longer ? QStringLiteral("run_01") : QStringLiteral("run_0"));
    }
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
  window.browserModel->setFilterText(QString());
  CloseBrowser(window);
}
BENCHMARK(BM_FilterKeystrokeToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

// Arg: 1 the list of 500 entries scrolled a step (40 pixels, back and
// forth), 0 the peer.
void BM_BatchScrollStepToFrame(benchmark::State& state)
{
  SBatchWindow& window = Window();
  if (!window.ready()) {
    state.SkipWithError("no batch dialog");
    return;
  }
  if (window.batch->entries()->size() == 0) {
    for (int i = 0; i < kEntries; ++i)
      window.batch->add(NorxRecorder::UrlOfPath(QStringLiteral("/small/part_%1.seq").arg(i)));
    QTest::qWait(100);
  }
  QQuickItem* list = nullptr;
  for (QQuickItem* item : window.dialog->property("contentItem").value<QQuickItem*>()->findChildren<QQuickItem*>())
    if (item->objectName() == QLatin1String("entryList"))
      list = item;
  if (!list) {
    state.SkipWithError("no entry list");
    return;
  }
  (void)window.view->grabWindow();
  const bool scroll = state.range(0) != 0;
  double y = 2000;
  double direction = 1;
  list->setProperty("contentY", y);
  for (auto _ : state) {
    if (scroll) {
      y += direction * 40;
      if (y > 8000 || y < 2000)
        direction = -direction;
      list->setProperty("contentY", y);
    }
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
  state.counters["entries"] = window.batch->entries()->size();
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BatchScrollStepToFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(
      argc, argv,
      {{"BM_FolderShownToFrame/1", "BM_FolderShownToFrame/0", SBenchGoal::AT_MOST_MS, 100,
        "a folder of 5,000 nodes shown, to the frame"},
       {"BM_SelectAllToFrame/1", "BM_SelectAllToFrame/0", SBenchGoal::AT_MOST_MS, 50,
        "Select All on 4,500 files, to the frame"},
       {"BM_FilterKeystrokeToFrame/1", "BM_FilterKeystrokeToFrame/0", SBenchGoal::AT_MOST_MS, 50,
        "a filter keystroke, to the frame"},
       {"BM_BatchScrollStepToFrame/1", "BM_BatchScrollStepToFrame/0", SBenchGoal::AT_MOST_MS, 1000.0 / 60,
        "a batch of 500 entries scrolled a step: 60 frames a second"}});
}
