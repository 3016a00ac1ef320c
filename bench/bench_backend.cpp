// What the root object's file operations cost the user, on the interface
// thread, over containers of 640x512 recordings written by the project's own
// writers:
//  - getFileInfo of a local container, which the thumbnail bar asks for
//    every file it shows, at 1, 10 and 100 frames (warm cache); peer: the
//    open of the container alone (the magic, the header and the directory),
//    what any description costs before the recording inside is read;
//  - openFile of a container into a window without tabs until the document's
//    first picture has arrived from its worker (the latency of a drop or a
//    file dialog); the document is closed and its tab removed outside the
//    timing.
//
// The player's application object runs on the offscreen platform with its
// folders and settings in a temporary folder.

#include "BenchSandbox.h"
#include "app/backend/Backend.h"
#include "app/backend/RecordingFileInfo.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/Module.h"
#include "app/shell/CorvixApplication.h"
#include "app/shell/StartupSteps.h"
#include "core/container/ObxFileSystem.h"
#include "core/io/FileSystem.h"
#include "qorir/tests/worker/WorkerFixture.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <map>
#include <memory>

namespace {

constexpr uint16_t kWidth = 640;
constexpr uint16_t kHeight = 512;

// One container per frame count, written on first use.
QString Container(uint32_t frames)
{
  static qor::test::CContainerFolder folder;
  static std::map<uint32_t, QString> made;
  QString& path = made[frames];
  if (path.isEmpty())
    path = folder.Single(QStringLiteral("frames%1").arg(frames), qor::test::Frames(frames, kWidth, kHeight));
  return path;
}

void BM_GetFileInfo(benchmark::State& state)
{
  const QString url = QUrl::fromLocalFile(Container(uint32_t(state.range(0)))).toString();
  if (RecordingFileInfo::describe(url).isEmpty()) {
    state.SkipWithError("the container is not described");
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(RecordingFileInfo::describe(url));
}
BENCHMARK(BM_GetFileInfo)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_ContainerOpenPeer(benchmark::State& state)
{
  const std::wstring path = qor::test::W(Container(uint32_t(state.range(0))));
  for (auto _ : state) {
    qor::COBXFileSystem container;
    benchmark::DoNotOptimize(container.Open(qor::CFileSystem::GetInstance(), path));
  }
}
BENCHMARK(BM_ContainerOpenPeer)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_OpenFileToFirstPicture(benchmark::State& state)
{
  Backend backend;
  WindowModel* window = backend.windows()->at(0);
  window->removeAllTabs();
  const QString url = QUrl::fromLocalFile(Container(uint32_t(state.range(0)))).toString();
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    backend.openFile(url);
    Tab* tab = window->tabs()->at(0);
    Module* module = tab ? tab->frames()->at(0)->selectedModule() : nullptr;
    qor::ir::DocumentModel* document = module ? module->documentModel() : nullptr;
    if (!document || !QTest::qWaitFor([document] { return !document->image().isNull(); }, 20000)) {
      state.SkipWithError("no picture arrived");
      return;
    }
    state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
    backend.closeDocument(document);
    window->removeAllTabs();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
BENCHMARK(BM_OpenFileToFirstPicture)->Arg(1)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  const QTemporaryDir sandbox;
  if (!sandbox.isValid())
    return 1;
  UseSandboxFolders(sandbox);
  int applicationArgc = 1;
  CorvixApplication application(applicationArgc, argv);
  prepareViewEngine(application.engine);
  application.setStartupComplete();

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
