// The per-file settings of a document: the rebuild that follows nearly
// every request (the whole "workspaceFileSettings" text from the state in
// memory, with 0, 50 and 500 ROIs on a 640 x 512 recording; goals 1, 5 and
// 50 ms), and a 1,000-vertex ROI dragged at 60 Hz on the worker's thread,
// each move a request that moves the ROI, measures it and rebuilds the
// settings: the counters say whether the requests queue up (largest number
// waiting, latency from post to done).
//
// Beside the rebuild, its serialisation peer: the same tree written by the
// XML writer alone, so the ratio shows what gathering the state costs.
//
// A list reads at most 256 ROIs from stored settings, so 500 is a figure of
// the rebuild only; the restore never sees that many.
//
// The workspace file itself: the save of 100 statistics modules (25 tabs of
// four frames; goal 50 ms) through the root object, and, as its reading
// peer, the same file's module elements parsed into records alone.
//
// The open of 4 windows with 16 tabs and 40 modules (8 image views of the
// recording, 32 statistics modules of it): the time from the call until
// every module is shown (goal 300 ms), and the longest the interface
// thread's event loop went without turning meanwhile (goal 100 ms), seen
// by a 1 ms timer; its peer is the same file parsed into records alone.

#include "bench/BenchSandbox.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/Module.h"
#include "app/modules/StatsModuleModel.h"
#include "app/shell/CorvixApplication.h"
#include "app/shell/StartupSteps.h"
#include "app/workspace/Workspace.h"
#include "app/workspace/WorkspaceModuleReader.h"
#include "core/container/ObxWriter.h"
#include "core/io/FileSystem.h"
#include "core/markup/Xml.h"
#include "core/roi/RoiList.h"
#include "qorir/tests/document/DocumentFixtures.h"
#include "qorir/worker/DocumentModelWorker.h"
#include "qorui/paths/LocalPath.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QXmlStreamReader>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

using namespace qor;

std::wstring Container()
{
  static const std::wstring path = [] {
    const std::wstring recording = ToWide(Sandbox().filePath(QStringLiteral("doc.ats")).toStdString());
    const std::wstring container = ToWide(Sandbox().filePath(QStringLiteral("doc.obx")).toStdString());
    test::SRecordingSpec spec;
    spec.width = 640;
    spec.height = 512;
    spec.presets = std::vector<uint8_t>(4, 0);
    if (!test::WriteTestRecording(*CFileSystem::GetInstance(), recording, spec) ||
        !WriteObxContainer(container, {recording}, "doc.ats", nullptr, 0, {}))
      return std::wstring();
    return container;
  }();
  return path;
}

// Rectangles spread over the picture, each with a name of its own.
void AddRois(reduce::CRoiList& rois, int count)
{
  for (int i = 0; i < count; ++i) {
    const double x = double((i * 37) % 600);
    const double y = double((i * 53) % 480);
    rois.AddRectRoi(reduce::SRoiBounds{y, x, y + 30, x + 40});
  }
}

// Arguments: ROIs.
void BM_WorkspaceRebuild(benchmark::State& state)
{
  DocumentModelWorker worker;
  if (Container().empty() || !worker.OpenDocument(CFileSystem::GetInstance(), Container(), true)) {
    state.SkipWithError("the container does not open");
    return;
  }
  worker.JumpTo(0);
  QCoreApplication::sendPostedEvents(&worker);
  AddRois(worker.GetRois(), int(state.range(0)));
  for (auto _ : state)
    worker.UpdateWorkspaceSettings(worker.GetDocumentFolder(), true);
  state.counters["bytes"] = double(worker.GetWorkspaceSettingsText().size());
}
BENCHMARK(BM_WorkspaceRebuild)->Arg(0)->Arg(50)->Arg(500)->ArgName("rois")->Unit(benchmark::kMillisecond);

// The peer: the rebuilt text parsed once, then written again and again.
void BM_WorkspaceWriteOnly(benchmark::State& state)
{
  DocumentModelWorker worker;
  if (Container().empty() || !worker.OpenDocument(CFileSystem::GetInstance(), Container(), true)) {
    state.SkipWithError("the container does not open");
    return;
  }
  AddRois(worker.GetRois(), int(state.range(0)));
  worker.UpdateWorkspaceSettings(worker.GetDocumentFolder(), true);
  CXmlDocument document;
  if (!document.LoadFromString(worker.GetWorkspaceSettingsText())) {
    state.SkipWithError("the text does not parse");
    return;
  }
  for (auto _ : state) {
    std::string text = document.SaveToString();
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_WorkspaceWriteOnly)->Arg(0)->Arg(50)->Arg(500)->ArgName("rois")->Unit(benchmark::kMillisecond);

// A freehand ROI of 1,000 vertices around a circle, moved by (dx, dy).
std::vector<reduce::SRoiPoint> Circle(double dx, double dy)
{
  std::vector<reduce::SRoiPoint> points;
  for (int i = 0; i < 1000; ++i) {
    const double a = 2.0 * M_PI * i / 1000.0;
    points.push_back(reduce::SRoiPoint{320 + dx + 150 * std::cos(a), 256 + dy + 150 * std::sin(a)});
  }
  return points;
}

// 120 moves posted at 60 Hz to the worker on its thread.
void BM_RoiDragAt60Hz(benchmark::State& state)
{
  for (auto _ : state) {
    QThread thread;
    auto* worker = new DocumentModelWorker();
    worker->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    thread.start();
    const std::wstring path = Container();
    auto opened = worker->run([worker, path] {
      if (!worker->OpenDocument(CFileSystem::GetInstance(), path, true))
        return reduce::SRoiPtr();
      worker->JumpTo(0);
      auto roi = reduce::CreateRoi("drag", reduce::ERoiType::Freehand, Circle(0, 0));
      worker->GetRois().AddRoi(roi);
      return roi;
    });
    opened.waitForFinished();
    const reduce::SRoiPtr roi = opened.result();
    if (!roi) {
      state.SkipWithError("the container does not open");
      EndDocumentWorkerThread(worker, thread, 10000);
      return;
    }
    constexpr int kMoves = 120;
    std::atomic<int> waiting{0};
    std::atomic<int> done{0};
    int mostWaiting = 0;
    std::vector<double> latencies(kMoves, 0.0);
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(16);
    int posted = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      if (posted == kMoves) {
        timer.stop();
        return;
      }
      const int move = posted++;
      const qint64 at = clock.nsecsElapsed();
      mostWaiting = std::max(mostWaiting, waiting.fetch_add(1) + 1);
      worker->run([&, move, at] {
        auto& rois = worker->GetRois();
        roi->points = Circle(move % 40, move % 30);
        roi->currentPoints = roi->points;
        roi->UpdateMask();
        worker->GetPipeline().UpdateRoiMeasurements(uint32_t(rois.IndexOf(roi)));
        worker->UpdateWorkspaceSettings(worker->GetDocumentFolder(), true);
        latencies[std::size_t(move)] = double(clock.nsecsElapsed() - at) * 1e-6;
        waiting.fetch_sub(1);
        if (done.fetch_add(1) + 1 == kMoves)
          QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
      });
    });
    timer.start();
    loop.exec();
    EndDocumentWorkerThread(worker, thread, 10000);
    std::sort(latencies.begin(), latencies.end());
    state.counters["most_waiting"] = mostWaiting;
    state.counters["p95_ms"] = latencies[kMoves * 95 / 100];
    state.counters["max_ms"] = latencies.back();
  }
}
BENCHMARK(BM_RoiDragAt60Hz)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

constexpr int kWorkspaceModules = 100;

// A root object whose one window holds the modules, four to a tab.
std::unique_ptr<Backend> WorkspaceWithModules()
{
  auto backend = std::make_unique<Backend>();
  WindowModel* window = backend->windows()->at(0);
  for (int m = 0; m < kWorkspaceModules; ++m) {
    if (m % 4 == 0)
      window->addTab();
    Frame* frame = window->tabs()->at(window->tabs()->size() - 1)->frames()->at(m % 4);
    auto* stats = new StatsModuleModel(backend.get(), QStringLiteral("Statistics %1").arg(m + 1), nullptr, nullptr,
                                       false);
    stats->setNameColumnWidth(100 + m);
    frame->addModule(stats, true);
  }
  return backend;
}

QString WorkspaceFile()
{
  return QUrl::fromLocalFile(Sandbox().filePath(QStringLiteral("bench.obxwsp"))).toString();
}

void BM_WorkspaceFileSave(benchmark::State& state)
{
  std::unique_ptr<Backend> backend = WorkspaceWithModules();
  for (auto _ : state) {
    const bool saved = backend->workspace()->save(WorkspaceFile(), false);
    benchmark::DoNotOptimize(saved);
    if (!saved)
      state.SkipWithError("the workspace was not saved");
  }
  state.counters["bytes"] = static_cast<double>(QFileInfo(Sandbox().filePath(QStringLiteral("bench.obxwsp"))).size());
  state.counters["modules"] = kWorkspaceModules;
}
BENCHMARK(BM_WorkspaceFileSave)->Unit(benchmark::kMillisecond);

// The module elements of a workspace file, parsed into records alone.
WorkspaceRecords ParseModules(const QByteArray& bytes, const QDir& folder)
{
  WorkspaceRecords parsed;
  QXmlStreamReader reader(bytes);
  while (!reader.atEnd())
    if (reader.readNextStartElement() && reader.name() == u"module")
      WorkspaceModuleReader::ReadModuleElement(reader, {}, folder, parsed);
  return parsed;
}

void BM_WorkspaceFileRecordsOnly(benchmark::State& state)
{
  {
    std::unique_ptr<Backend> backend = WorkspaceWithModules();
    if (!backend->workspace()->save(WorkspaceFile(), false)) {
      state.SkipWithError("the workspace was not saved");
      return;
    }
  }
  QFile file(Sandbox().filePath(QStringLiteral("bench.obxwsp")));
  if (!file.open(QIODevice::ReadOnly)) {
    state.SkipWithError("the workspace did not open");
    return;
  }
  const QByteArray bytes = file.readAll();
  const QDir folder(Sandbox().path());
  int records = 0;
  for (auto _ : state) {
    const WorkspaceRecords parsed = ParseModules(bytes, folder);
    records = parsed.moduleCount();
    benchmark::DoNotOptimize(parsed);
  }
  state.counters["modules"] = records;
}
BENCHMARK(BM_WorkspaceFileRecordsOnly)->Unit(benchmark::kMillisecond);

constexpr int kOpenWindows = 4;
constexpr int kOpenTabsPerWindow = 4;
constexpr int kOpenImageViews = 8;
constexpr int kOpenModules = 40;

// Four windows of four tabs; the modules go round the frames of the tabs,
// the image views first.
QByteArray ShownWorkspace(const QString& recording)
{
  QString text = QStringLiteral("<workspace><windows>");
  int module = 0;
  const int frames = kOpenWindows * kOpenTabsPerWindow * 4;
  for (int w = 0; w < kOpenWindows; ++w) {
    text += QStringLiteral("<window><tabs>");
    for (int t = 0; t < kOpenTabsPerWindow; ++t) {
      text += QStringLiteral("<tab><title>%1</title><layouttype>2</layouttype><frames>").arg(t + 1);
      for (int f = 0; f < 4; ++f) {
        text += QStringLiteral("<frame index=\"%1\" selectedmoduleindex=\"0\"><modules>").arg(f);
        const int index = (w * kOpenTabsPerWindow + t) * 4 + f;
        for (int m = index; m < kOpenModules; m += frames, ++module) {
          if (m < kOpenImageViews)
            text += QStringLiteral("<module><name>View %1</name><kind>1</kind><kinddetails><fileurl>%2</fileurl>"
                                   "</kinddetails></module>")
                        .arg(m + 1)
                        .arg(recording);
          else
            text += QStringLiteral("<module><name>Statistics %1</name><kind>3</kind><kinddetails><data><document>"
                                   "<sourcetype>file</sourcetype><identity>%2</identity><useallrois>1</useallrois>"
                                   "</document></data></kinddetails></module>")
                        .arg(m + 1)
                        .arg(recording);
        }
        text += QStringLiteral("</modules></frame>");
      }
      text += QStringLiteral("</frames></tab>");
    }
    text += QStringLiteral("</tabs></window>");
  }
  text += QStringLiteral("</windows></workspace>");
  return text.toUtf8();
}

QString ShownWorkspaceFile()
{
  static const QString url = [] {
    if (Container().empty())
      return QString();
    const QString recording =
        QUrl::fromLocalFile(Sandbox().filePath(QStringLiteral("doc.obx"))).toString();
    QFile file(Sandbox().filePath(QStringLiteral("shown.obxwsp")));
    if (!file.open(QIODevice::WriteOnly) || file.write(ShownWorkspace(recording)) < 0)
      return QString();
    return QUrl::fromLocalFile(file.fileName()).toString();
  }();
  return url;
}

// Whether every module of every frame has its view, or has none to wait for.
bool AllShown(Backend& backend)
{
  bool shown = true;
  backend.forAllModules([&shown](int, int, int, int, Module* module) {
    shown = shown && (module->qmlLoaderDone() || !module->viewLoading());
  });
  return shown;
}

void BM_WorkspaceOpenShown(benchmark::State& state)
{
  if (ShownWorkspaceFile().isEmpty()) {
    state.SkipWithError("the workspace file was not written");
    return;
  }
  Backend backend;
  double longestStall = 0;
  for (auto _ : state) {
    backend.workspace()->newUntitled();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QEventLoop loop;
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 stall = 0;
    double elapsed = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      const qint64 now = clock.nsecsElapsed();
      stall = std::max(stall, now - lastTick);
      lastTick = now;
      const WorkspaceProgressModel* progress = backend.workspace()->progressModel();
      if (progress->doneCreatingAnalysisModules() && AllShown(backend)) {
        elapsed = double(now) * 1e-9;
        loop.quit();
      }
    });
    QTimer::singleShot(0, [&] {
      clock.start();
      ticker.start();
      if (!backend.workspace()->open(ShownWorkspaceFile(), true))
        loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    ticker.stop();
    if (elapsed == 0) {
      state.SkipWithError("the workspace was not shown within a minute");
      return;
    }
    state.SetIterationTime(elapsed);
    longestStall = std::max(longestStall, double(stall) * 1e-6);
  }
  state.counters["longest_stall_ms"] = longestStall;
  state.counters["modules"] = kOpenModules;
  state.counters["tabs"] = kOpenWindows * kOpenTabsPerWindow;
  backend.workspace()->newUntitled();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_WorkspaceOpenShown)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The peer: the same file's module elements parsed into records.
void BM_WorkspaceOpenRecordsOnly(benchmark::State& state)
{
  QFile file(qor::ui::LocalFileOfUrl(ShownWorkspaceFile()));
  if (ShownWorkspaceFile().isEmpty() || !file.open(QIODevice::ReadOnly)) {
    state.SkipWithError("the workspace file was not written");
    return;
  }
  const QByteArray bytes = file.readAll();
  const QDir folder(Sandbox().path());
  for (auto _ : state) {
    const WorkspaceRecords parsed = ParseModules(bytes, folder);
    benchmark::DoNotOptimize(parsed);
  }
}
BENCHMARK(BM_WorkspaceOpenRecordsOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  UseSandboxFolders(Sandbox());
  // The workspace file rows need the player's own application object.
  int applicationArgc = 1;
  CorvixApplication application(applicationArgc, argv);
  prepareViewEngine(application.engine);
  application.setStartupComplete();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::AddCustomContext("cores", std::to_string(std::thread::hardware_concurrency()));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
