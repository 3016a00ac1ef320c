// The update dialogs of the window's configuration icon bar, in the
// application window on the offscreen platform:
// - BM_UpdateDialogOpening: open() to the window's first picture, the
//   dialog's state shown (no server address: the load ends at once) (1);
//   the peer (0), a bare styled Dialog of the same size opened the same way.
// - BM_VersionTabSwitch: the selection moved to the other of two versions
//   of 50 features each, as a tab's click moves it, to the window's next
//   picture (1); the peer (0), the picture with nothing changed.
// - BM_GatherOnOpen: the gather dialog's opened handler (the facts gathered
//   and their rows made) to the next picture (1); the peer (0), the
//   backend's gathering alone and the same picture.
// - BM_InstallerDownload: a 200 MB installer from a loopback server of the
//   benchmark's own into a temporary file with the update dialog and its
//   progress popup open (1); the peer (0), the same transfer with no
//   dialog. Counters: progress updates per second and the median time of a
//   picture of the window during the transfer.

#include "BenchWindow.h"
#include "app/update/AppUpdateModel.h"
#include "qml/UpdateTestSupport.h"
#include "update/LoopbackHttpServer.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A fresh window whose icon bar has made its update and gather dialogs.
struct SUpdateWindow
{
  Backend* backend = NewBackend(1600, 1000);
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  QQuickItem* iconBar = nullptr;
  QObject* dialog = nullptr;
  QObject* gather = nullptr;

  SUpdateWindow()
  {
    (void)RunUntil([this] { return (iconBar = FindItem(view->contentItem(), QStringLiteral("mainMenuAppConfigIconsBar"))); });
    if (!iconBar)
      return;
    QMetaObject::invokeMethod(iconBar, "ensureSettingsPopup");
    dialog = iconBar->property("appUpdateDialog").value<QObject*>();
    gather = iconBar->property("gatherInformationDialog").value<QObject*>();
    QTest::qWait(100);
  }
  ~SUpdateWindow()
  {
    Close(dialog);
    Close(gather);
    Drop(backend);
  }
  SUpdateWindow(const SUpdateWindow&) = delete;
  SUpdateWindow& operator=(const SUpdateWindow&) = delete;

  static bool Open(QObject* popup) { return OpenPopup(popup); }
  static void Close(QObject* popup) { ClosePopup(popup); }
};

void BM_UpdateDialogOpening(benchmark::State& state)
{
  QSettings().remove(QLatin1String(AppUpdateModel::kServerAddressKey));
  const SUpdateWindow window;
  if (!window.dialog) {
    state.SkipWithError("no update dialog made");
    return;
  }
  TimeDialogOpeningAgainstBare(state, window.view, window.dialog, 1050, 750);
}
BENCHMARK(BM_UpdateDialogOpening)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(20);

QVariantMap VersionWithFeatures(int minor)
{
  QVariantList features;
  for (int i = 0; i < 50; ++i)
    features.append(QStringLiteral("Feature %1 of version %2: a line of the notes that is about this long, %3")
                        .arg(i)
                        .arg(minor)
                        .arg(QString(QStringLiteral("and longer ")).repeated(i % 12)));
  return {{QStringLiteral("version"), QVariantList{2025, minor, 2025, minor, 0, minor}},
          {QStringLiteral("date"), QStringLiteral("2025-10-01")},
          {QStringLiteral("features"), features},
          {QStringLiteral("fixes"), QVariantList{QStringLiteral("A fix")}}};
}

void BM_VersionTabSwitch(benchmark::State& state)
{
  const SUpdateWindow window;
  if (!window.dialog || !SUpdateWindow::Open(window.dialog)) {
    state.SkipWithError("the dialog did not open");
    return;
  }
  AppUpdateModel* model = window.backend->appUpdateModel();
  UpdateTestSupport::AppendEntries(window.backend, {VersionWithFeatures(11), VersionWithFeatures(10)}, nullptr);
  model->setSelectedVersionInfoIndex(0);
  benchmark::DoNotOptimize(window.view->grabWindow());
  const bool change = state.range(0) != 0;
  int next = 1;
  for (auto _ : state) {
    if (change) {
      model->setSelectedVersionInfoIndex(next);
      next = 1 - next;
    }
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
}
BENCHMARK(BM_VersionTabSwitch)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_GatherOnOpen(benchmark::State& state)
{
  const SUpdateWindow window;
  if (!window.gather || !SUpdateWindow::Open(window.gather)) {
    state.SkipWithError("the gather dialog did not open");
    return;
  }
  const bool dialog = state.range(0) != 0;
  for (auto _ : state) {
    if (dialog)
      QMetaObject::invokeMethod(window.gather, "opened");
    else
      window.backend->gatherInformation();
    benchmark::DoNotOptimize(window.view->grabWindow());
  }
}
BENCHMARK(BM_GatherOnOpen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_InstallerDownload(benchmark::State& state)
{
  constexpr int kSize = 200 << 20;
  LoopbackHttpServer server;
  LoopbackHttpServer::SResponse response;
  response.body = QByteArray(kSize, 'x');
  server.serve("/dl/installer.bin", std::move(response));
  QSettings().remove(QLatin1String(AppUpdateModel::kServerAddressKey));
  const SUpdateWindow window;
  const bool dialog = state.range(0) != 0;
  if (!window.dialog || (dialog && !SUpdateWindow::Open(window.dialog))) {
    state.SkipWithError("the dialog did not open");
    return;
  }
  AppUpdateModel* model = window.backend->appUpdateModel();
  const QTemporaryDir folder;
  QObject* progress = window.dialog->property("downloadProgressPopup").value<QObject*>();
  std::vector<double> frames;
  double updatesPerSecond = 0;
  double transferSeconds = 0;
  int updatesSeen = 0;
  for (auto _ : state) {
    state.PauseTiming();
    model->versionInfoListModel()->removeAll();
    UpdateTestSupport::AppendEntries(
        window.backend, {QVariantMap{{QStringLiteral("file"), QStringLiteral("/dl/installer.bin")}}}, &server);
    model->setSelectedVersionInfoIndex(0);
    model->setTargetLocalFile(QUrl::fromLocalFile(folder.filePath(QStringLiteral("installer.bin"))).toString());
    int updates = 0;
    const auto counting = QObject::connect(model, &AppUpdateModel::downloadPercentageChanged, [&updates] { ++updates; });
    if (dialog)
      QMetaObject::invokeMethod(progress, "open");
    state.ResumeTiming();
    QElapsedTimer timer;
    timer.start();
    model->beginDownloadOfSelectedVersion(false, false);
    while (model->downloadPercentage() < 100 && !model->errorOccurred() && timer.elapsed() < 120000) {
      QElapsedTimer frame;
      frame.start();
      benchmark::DoNotOptimize(window.view->grabWindow());
      frames.push_back(frame.nsecsElapsed() / 1e6);
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    state.PauseTiming();
    QObject::disconnect(counting);
    updatesPerSecond = seconds > 0 ? updates / seconds : 0;
    transferSeconds = seconds;
    updatesSeen = updates;
    if (model->errorOccurred())
      state.SkipWithError(qPrintable(model->errorMessage()));
    model->userDoneWithDownloadOfSelectedVersion();
    SUpdateWindow::Close(progress);
    state.ResumeTiming();
  }
  std::sort(frames.begin(), frames.end());
  state.counters["updates_per_s"] = updatesPerSecond;
  state.counters["updates"] = updatesSeen;
  state.counters["transfer_s"] = transferSeconds;
  state.counters["frame_median_ms"] = frames.empty() ? 0 : frames[frames.size() / 2];
  state.counters["frame_max_ms"] = frames.empty() ? 0 : frames.back();
}
BENCHMARK(BM_InstallerDownload)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(
      argc, argv,
      {{"BM_UpdateDialogOpening/1", "BM_UpdateDialogOpening/0", SBenchGoal::AT_MOST_MS, 100,
        "the update dialog's opening to its state shown"},
       {"BM_VersionTabSwitch/1", "BM_VersionTabSwitch/0", SBenchGoal::AT_MOST_MS, 30,
        "a version tab switch with 50 features to the next picture"},
       {"BM_GatherOnOpen/1", "BM_GatherOnOpen/0", SBenchGoal::AT_MOST_MS, 50,
        "the facts gathered and listed on opening"}});
}
