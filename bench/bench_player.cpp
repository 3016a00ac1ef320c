// The document worker playing a generated 640 x 512 16-bit container, driven
// as the player drives it: one tick posted after each tick answered, the
// worker on its own thread, a relay on this thread that drops each picture
// at once (or holds it 16 ms, as a view uploading it would). Counters: frames
// per second and the worker's cost per frame in microseconds, to read beside
// the pipeline's own cost per frame (the stages alone, measured here too, as
// bench_document measures them); the seek latency (a jump posted
// until its picture arrives here) as mean and 95th percentile.
//
// Beside it, the worker's own per-pixel loop, the infrared picture's palette
// mapping, against cv::applyColorMap with the same 256-colour table, at
// 640 x 512 and 4096 x 4096 on one thread and on the oneTBB pool; its output
// is checked against a plain lookup.

#include "bench/BenchContainer.h"
#include "bench/BenchSandbox.h"
#include "core/container/ObxFileSystem.h"
#include "core/container/ObxWriter.h"
#include "core/io/FileSystem.h"
#include "qorir/tests/document/DocumentFixtures.h"
#include "qorir/worker/DocumentModelWorker.h"
#include "qorir/worker/PaletteIndexMap.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <tbb/global_control.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace qor;

constexpr uint16_t kWidth = 640;
constexpr uint16_t kHeight = 512;
constexpr uint32_t kFrames = 32;

QString Container()
{
  static const QString path = WriteBenchContainer(Sandbox(), QStringLiteral("play"), kWidth, kHeight, kFrames);
  return path;
}

// The worker on its thread, as a document has it, with a relay here.
class CPlayer
{
public:
  explicit CPlayer(int holdMs) : m_holdMs(holdMs)
  {
    worker = new DocumentModelWorker();
    worker->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    QObject::connect(worker, &DocumentModelWorker::renderedImage, &relay, [this](QImage image) {
      ++pictures;
      if (m_holdMs > 0)
        QTimer::singleShot(m_holdMs, &relay, [image] { (void)image; });
      if (m_waitPicture)
        m_loop.quit();
    });
    QObject::connect(worker, &DocumentModelWorker::tickChanged, &relay, [this](qulonglong) {
      ++ticks;
      if (ticks < m_target)
        worker->QueueTick();
      else
        m_loop.quit();
    });
    QObject::connect(worker, &DocumentModelWorker::opened, &relay, [this] { m_opened = true; });
    QObject::connect(worker, &DocumentModelWorker::syncTokenOut, &relay, [this](qulonglong) { m_loop.quit(); });
    thread.start();
  }
  ~CPlayer()
  {
    EndDocumentWorkerThread(worker, thread, 10000);
    QCoreApplication::processEvents();
  }

  bool Open(const QString& path)
  {
    worker->Open(path);
    worker->JumpToFirst();
    worker->SyncTokenIn(1);
    m_loop.exec();
    return m_opened;
  }

  // Plays `frames` ticks, each posted when the one before was answered.
  void Play(uint64_t frames)
  {
    ticks = 0;
    m_target = frames;
    worker->QueueTick();
    m_loop.exec();
  }

  // Jumps and waits for the picture of the new frame.
  void Seek(uint32_t frame)
  {
    m_waitPicture = true;
    worker->JumpTo(frame);
    m_loop.exec();
    m_waitPicture = false;
  }

  QThread thread;
  DocumentModelWorker* worker = nullptr;
  QObject relay;
  uint64_t ticks = 0;
  uint64_t pictures = 0;

private:
  QEventLoop m_loop;
  uint64_t m_target = 0;
  bool m_opened = false;
  bool m_waitPicture = false;
  int m_holdMs = 0;
};

// Arguments: worker threads (1 or 16), picture held for ms (0 or 16).
void BM_PlayerPlayback(benchmark::State& state)
{
  tbb::global_control control(tbb::global_control::max_allowed_parallelism, size_t(state.range(0)));
  const QString path = Container();
  CPlayer player(int(state.range(1)));
  if (path.isEmpty() || !player.Open(path)) {
    state.SkipWithError("the container does not open");
    return;
  }
  player.worker->Play(1);
  constexpr uint64_t kBatch = 64;
  uint64_t frames = 0;
  for (auto _ : state) {
    player.Play(kBatch);
    frames += kBatch;
  }
  state.counters["frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
  state.counters["us_per_frame"] =
      benchmark::Counter(double(frames) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlayerPlayback)
    ->Args({1, 0})
    ->Args({16, 0})
    ->Args({16, 16})
    ->ArgNames({"threads", "hold_ms"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A random jump until its picture is here; the counters are per jump.
void BM_PlayerSeek(benchmark::State& state)
{
  tbb::global_control control(tbb::global_control::max_allowed_parallelism, size_t(state.range(0)));
  const QString path = Container();
  CPlayer player(0);
  if (path.isEmpty() || !player.Open(path)) {
    state.SkipWithError("the container does not open");
    return;
  }
  std::mt19937 random(7);
  std::vector<double> latencies;
  uint32_t last = 0;
  for (auto _ : state) {
    uint32_t frame = random() % kFrames;
    if (frame == last)
      frame = (frame + 1) % kFrames;
    last = frame;
    QElapsedTimer timer;
    timer.start();
    player.Seek(frame);
    latencies.push_back(double(timer.nsecsElapsed()) * 1e-6);
  }
  std::sort(latencies.begin(), latencies.end());
  if (!latencies.empty()) {
    double sum = 0;
    for (double l : latencies)
      sum += l;
    state.counters["mean_ms"] = sum / double(latencies.size());
    state.counters["p95_ms"] = latencies[std::min(latencies.size() - 1, latencies.size() * 95 / 100)];
  }
}
BENCHMARK(BM_PlayerSeek)->Arg(16)->ArgName("threads")->Iterations(200)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same frames through the document's pipeline alone, stage by stage as
// the worker runs them but without its signals, pools and thread: the
// worker's cost per frame above this is what it adds.
void BM_PipelineFrame(benchmark::State& state)
{
  tbb::global_control control(tbb::global_control::max_allowed_parallelism, size_t(state.range(0)));
  const QString path = Container();
  COBXFileSystem container;
  ir::CDocumentPipeline pipeline;
  if (path.isEmpty() || !container.Open(CFileSystem::GetInstance(), ToWide(path.toStdString())) ||
      !pipeline.Open(&container, L"play.ats", ir::kOpenSecondStreamVisible)) {
    state.SkipWithError("the container does not open");
    return;
  }
  std::vector<uint8_t> rgb(size_t(kWidth) * kHeight * 3);
  const TypedImageView target{EElementType::RGB24, rgb.data(), kWidth, kHeight, 1, uint64_t(kWidth) * 3, rgb.size()};
  uint32_t frame = 0;
  for (auto _ : state) {
    pipeline.ReadFrame(frame);
    pipeline.ConvertFrame();
    pipeline.ApplySegmentation();
    pipeline.UpdateAllRoiMeasurements();
    pipeline.UpdateRelativeRanges();
    pipeline.Render();
    pipeline.UpdateAllRoiStatistics(0);
    pipeline.ComposeImage(target);
    benchmark::DoNotOptimize(rgb.data());
    frame = (frame + 1) % kFrames;
  }
  state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["us_per_frame"] = benchmark::Counter(double(state.iterations()) * 1e-6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PipelineFrame)->Arg(1)->Arg(16)->ArgName("threads")->UseRealTime()->Unit(benchmark::kMillisecond);

// ---- The infrared picture's palette mapping and its peer ----

struct SPaletteCase
{
  std::vector<uint8_t> indexes;
  std::vector<uint8_t> rgb;
  reduce::SRgb table[256];
  cv::Mat lut;
};

SPaletteCase MakePaletteCase(int side)
{
  SPaletteCase c;
  const int w = side == 640 ? 640 : 4096;
  const int h = side == 640 ? 512 : 4096;
  c.indexes.resize(size_t(w) * h);
  std::mt19937 random(3);
  for (auto& v : c.indexes)
    v = uint8_t(random());
  c.rgb.resize(size_t(w) * h * 3);
  c.lut = cv::Mat(256, 1, CV_8UC3);
  for (int i = 0; i < 256; ++i) {
    c.table[i] = reduce::SRgb{uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)};
    c.lut.at<cv::Vec3b>(i) = cv::Vec3b(c.table[i].r, c.table[i].g, c.table[i].b);
  }
  return c;
}

bool MatchesReference(const SPaletteCase& c, const uint8_t* rgb)
{
  for (size_t i = 0; i < c.indexes.size(); ++i) {
    const reduce::SRgb& e = c.table[c.indexes[i]];
    if (rgb[3 * i] != e.r || rgb[3 * i + 1] != e.g || rgb[3 * i + 2] != e.b)
      return false;
  }
  return true;
}

// Arguments: side (640 for 640 x 512, 4096), threads.
void BM_PaletteMap(benchmark::State& state)
{
  tbb::global_control control(tbb::global_control::max_allowed_parallelism, size_t(state.range(1)));
  SPaletteCase c = MakePaletteCase(int(state.range(0)));
  const uint64_t w = state.range(0) == 640 ? 640 : 4096;
  const uint64_t h = c.indexes.size() / w;
  for (auto _ : state) {
    ir::MapPaletteIndexes(c.indexes.data(), w, w, h, c.table, c.rgb.data(), 3 * w);
    benchmark::DoNotOptimize(c.rgb.data());
  }
  if (!MatchesReference(c, c.rgb.data()))
    state.SkipWithError("the mapping differs from the plain lookup");
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(c.indexes.size()));
}
BENCHMARK(BM_PaletteMap)->ArgsProduct({{640, 4096}, {1, 16}})->ArgNames({"side", "threads"})->UseRealTime();

void BM_PaletteMapOpenCV(benchmark::State& state)
{
  const int previous = cv::getNumThreads();
  cv::setNumThreads(int(state.range(1)));
  SPaletteCase c = MakePaletteCase(int(state.range(0)));
  const int w = state.range(0) == 640 ? 640 : 4096;
  const int h = int(c.indexes.size() / size_t(w));
  cv::Mat src(h, w, CV_8UC1, c.indexes.data());
  cv::Mat dst;
  for (auto _ : state) {
    cv::applyColorMap(src, dst, c.lut);
    benchmark::DoNotOptimize(dst.data);
  }
  // applyColorMap's table is read in the destination's channel order.
  if (!dst.isContinuous() || !MatchesReference(c, dst.data))
    state.SkipWithError("the peer differs from the plain lookup");
  cv::setNumThreads(previous);
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(c.indexes.size()));
}
BENCHMARK(BM_PaletteMapOpenCV)->ArgsProduct({{640, 4096}, {1, 16}})->ArgNames({"side", "threads"})->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  UseSandboxFolders(Sandbox());
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::AddCustomContext("cores", std::to_string(std::thread::hardware_concurrency()));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
