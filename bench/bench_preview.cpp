// The file preview of the collections bar: one 640 x 512 16-bit recording in
// a container, whose stored settings name a palette of the palette list,
// rendered by CorvixModel::generateFilePreview as the "preview" image
// provider calls it. Milliseconds per preview with the container's pages in
// the page cache (warm) and evicted before each preview (cold, read from the
// disk); the first preview of the process, which also fills the registries,
// is reported as the context value "first_preview_ms".
//
// Beside them the floor of any preview: reading the container's bytes,
// warm and cold alike. The preview has no per-pixel loop of its own; the
// pipeline's stages have their own benchmarks (bench_document).

#include "bench/BenchSandbox.h"
#include "core/container/ObxWriter.h"
#include "core/io/FileSystem.h"
#include "qorir/display/PaletteListModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/tests/document/DocumentFixtures.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace qor;

QString Container()
{
  static const QString path = [] {
    const QString recording = Sandbox().filePath(QStringLiteral("preview.ats"));
    const QString container = Sandbox().filePath(QStringLiteral("preview.obx"));
    test::SRecordingSpec spec;
    spec.width = 640;
    spec.height = 512;
    spec.presets = std::vector<uint8_t>(4, 0);
    const std::wstring wideRecording = ToWide(recording.toStdString());
    if (!test::WriteTestRecording(*CFileSystem::GetInstance(), wideRecording, spec))
      return QString();
    const std::string settings = "<workspaceFileSettings><palette name=\"Ironbow\"/></workspaceFileSettings>";
    if (!WriteObxContainer(ToWide(container.toStdString()), {wideRecording}, "preview.ats", settings.data(),
                           uint32_t(settings.size()), {}))
      return QString();
    return container;
  }();
  return path;
}

// Drops the file's clean pages from the page cache, so that the next read
// comes from the disk.
void Evict(const QString& path)
{
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return;
  ::fdatasync(fd);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
}

void Preview(benchmark::State& state, bool cold)
{
  const QString container = Container();
  if (container.isEmpty() || ir::CorvixModel::generateFilePreview(container).isNull()) {
    state.SkipWithError("no preview");
    return;
  }
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      Evict(container);
      state.ResumeTiming();
    }
    QImage image = ir::CorvixModel::generateFilePreview(container);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(container).size());
}

void ReadBytes(benchmark::State& state, bool cold)
{
  const QString container = Container();
  std::vector<char> buffer(std::size_t(QFileInfo(container).size()));
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      Evict(container);
      state.ResumeTiming();
    }
    QFile file(container);
    if (!file.open(QIODevice::ReadOnly) || file.read(buffer.data(), qint64(buffer.size())) != qint64(buffer.size())) {
      state.SkipWithError("read failed");
      return;
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(buffer.size()));
}

} // namespace

static void BM_PreviewWarm(benchmark::State& state)
{
  Preview(state, false);
}
static void BM_PreviewCold(benchmark::State& state)
{
  Preview(state, true);
}
static void BM_ReadContainerWarm(benchmark::State& state)
{
  ReadBytes(state, false);
}
static void BM_ReadContainerCold(benchmark::State& state)
{
  ReadBytes(state, true);
}
BENCHMARK(BM_PreviewWarm)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewCold)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadContainerWarm)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadContainerCold)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
  UseSandboxFolders(Sandbox());
  QGuiApplication app(argc, argv);
  // The palette list publishes the snapshot that previews read.
  qor::ir::PaletteListModel palettes;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  const QString container = Container();
  if (!container.isEmpty()) {
    Evict(container);
    QElapsedTimer timer;
    timer.start();
    const QImage first = qor::ir::CorvixModel::generateFilePreview(container);
    benchmark::AddCustomContext("first_preview_ms", std::to_string(double(timer.nsecsElapsed()) / 1e6));
    benchmark::AddCustomContext("preview_size",
                                std::to_string(first.width()) + "x" + std::to_string(first.height()));
  }
  benchmark::AddCustomContext("cores", std::to_string(std::thread::hardware_concurrency()));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
