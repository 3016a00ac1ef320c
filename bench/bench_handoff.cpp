// The hand-off of a published frame from the document worker to the
// interface thread, measured through a real document (its player, its
// information, display and ROI models all listening, as in the program):
// a generated 640 x 512 16-bit ATS recording in the program's container
// played as fast as it goes (one tick posted after each tick answered).
//
// Counters, per frame: the heap allocations of the whole process (every
// thread: the worker's frame, the hand-off and what the interface thread
// does with it) and of the interface thread alone, counted by a probe on
// the C library's allocator; frames per second. Beside them, in the same
// run, memcpy of the road's 11 bytes a pixel on one thread, the bound the
// playback goals are read against.
//
// Rows: the recording as it is (the frame's time text changes every frame)
// and the same frames shown again while stopped (a tick of a stopped
// player: the texts stay), the case where no text should be made.

#include "bench/BenchContainer.h"
#include "bench/BenchSandbox.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/worker/DocumentModelWorker.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>
#include <vector>

// ---------------------------------------------------------------------------
// The probe: the allocator's entry points counted around the C library's own
// allocator, so that what Qt allocates with malloc counts as well as what
// C++ allocates. Counting runs only while a meter is active.

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);
}

namespace {

constinit std::atomic<bool> g_counting{false};
constinit std::atomic<uint64_t> g_allocations{0};
constinit std::atomic<uint64_t> g_interfaceAllocations{0};
pthread_t g_interfaceThread{};

// QOR_ALLOC_SITES=1: the call stacks of the counted allocations are kept
// and the most frequent printed (module and offset, for addr2line).
constexpr int kSiteDepth = 10;
constexpr std::size_t kMaxSites = 1 << 16;
bool g_keepSites = false;
void* g_sites[kMaxSites][kSiteDepth];
constinit std::atomic<std::size_t> g_siteCount{0};
thread_local bool t_inProbe = false;

void Count(void* pointer)
{
  if (pointer == nullptr || !g_counting.load(std::memory_order_relaxed))
    return;
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (pthread_equal(pthread_self(), g_interfaceThread))
    g_interfaceAllocations.fetch_add(1, std::memory_order_relaxed);
  if (g_keepSites && !t_inProbe) {
    t_inProbe = true;
    const std::size_t slot = g_siteCount.fetch_add(1);
    if (slot < kMaxSites) {
      void* frames[kSiteDepth + 2] = {};
      const int depth = backtrace(frames, kSiteDepth + 2);
      for (int i = 0; i < kSiteDepth; ++i)
        g_sites[slot][i] = i + 2 < depth ? frames[i + 2] : nullptr;
    }
    t_inProbe = false;
  }
}

void PrintSites(uint64_t frames)
{
  std::map<std::vector<void*>, int> counts;
  const std::size_t n = std::min(g_siteCount.load(), kMaxSites);
  for (std::size_t i = 0; i < n; ++i)
    ++counts[std::vector<void*>(g_sites[i], g_sites[i] + kSiteDepth)];
  std::vector<std::pair<int, std::vector<void*>>> sorted;
  for (const auto& [stack, count] : counts)
    sorted.emplace_back(count, stack);
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t i = 0; i < std::min<std::size_t>(sorted.size(), 40); ++i) {
    std::fprintf(stderr, "%.2f a frame:", double(sorted[i].first) / double(frames));
    for (void* address : sorted[i].second) {
      Dl_info info{};
      if (address != nullptr && dladdr(address, &info) != 0 && info.dli_fname != nullptr)
        std::fprintf(stderr, " %s+0x%lx", std::strrchr(info.dli_fname, '/') ? std::strrchr(info.dli_fname, '/') + 1 : info.dli_fname,
                     (unsigned long)(static_cast<char*>(address) - static_cast<char*>(info.dli_fbase)));
    }
    std::fprintf(stderr, "\n");
  }
}

} // namespace

extern "C" {
void* malloc(size_t size)
{
  void* pointer = __libc_malloc(size);
  Count(pointer);
  return pointer;
}

void* calloc(size_t count, size_t size)
{
  void* pointer = __libc_calloc(count, size);
  Count(pointer);
  return pointer;
}

void* realloc(void* pointer, size_t size)
{
  void* moved = __libc_realloc(pointer, size);
  if (moved != pointer)
    Count(moved);
  return moved;
}

void free(void* pointer) { __libc_free(pointer); }

void* memalign(size_t alignment, size_t size)
{
  void* pointer = __libc_memalign(alignment, size);
  Count(pointer);
  return pointer;
}

int posix_memalign(void** out, size_t alignment, size_t size)
{
  void* pointer = __libc_memalign(alignment, size);
  if (pointer == nullptr)
    return 12; // ENOMEM
  Count(pointer);
  *out = pointer;
  return 0;
}

void* aligned_alloc(size_t alignment, size_t size)
{
  void* pointer = __libc_memalign(alignment, size);
  Count(pointer);
  return pointer;
}
}

namespace {

using namespace qor;

constexpr uint16_t kWidth = 640;
constexpr uint16_t kHeight = 512;
constexpr uint32_t kFrames = 64;

QString Container()
{
  static const QString path = WriteBenchContainer(Sandbox(), QStringLiteral("handoff"), kWidth, kHeight, kFrames);
  return path;
}

template <class Done>
bool WaitFor(Done&& done, int timeoutMs = 30000)
{
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  timer.start(timeoutMs);
  while (!done() && timer.isActive())
    loop.processEvents(QEventLoop::WaitForMoreEvents);
  return done();
}

double MemcpyMs()
{
  const std::size_t total = std::size_t(kWidth) * kHeight * 11;
  std::vector<uint8_t> from(total, 7);
  std::vector<uint8_t> to(total);
  std::vector<double> ms;
  for (int i = 0; i < 41; ++i) {
    const auto start = std::chrono::steady_clock::now();
    std::memcpy(to.data(), from.data(), total);
    benchmark::ClobberMemory();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(ms.begin(), ms.begin() + 20, ms.end());
  return ms[20];
}

// Argument: 1 plays the recording, 0 shows the loaded frame again while
// stopped.
void BM_DocumentPlayback(benchmark::State& state)
{
  const bool playing = state.range(0) != 0;
  const QString path = Container();
  if (path.isEmpty()) {
    state.SkipWithError("the recording was not written");
    return;
  }
  ir::DocumentModel document(nullptr);
  DocumentModelWorker* worker = document.worker();
  uint64_t ticks = 0;
  uint64_t pictures = 0;
  uint64_t target = 0;
  QObject::connect(&document, &ir::DocumentModel::tickChanged, &document, [&](qulonglong) {
    ++ticks;
    if (ticks < target)
      worker->QueueTick();
  });
  QObject::connect(worker, &DocumentModelWorker::renderedImage, &document, [&](const QImage&) { ++pictures; });
  document.filePlayer()->open(QUrl::fromLocalFile(path).toString());
  if (!WaitFor([&] { return pictures > 0; })) {
    state.SkipWithError("the recording does not open");
    return;
  }
  // The player starts playing on its own timer once open: stopped, so that
  // only this loop asks for frames.
  if (!WaitFor([&] { return document.filePlayer()->playSpeed() == 1; })) {
    state.SkipWithError("the player did not start");
    return;
  }
  document.filePlayer()->setPlaySpeed(0);
  if (playing)
    worker->Play(1);
  const auto run = [&](uint64_t count) {
    target = ticks + count;
    worker->QueueTick();
    return WaitFor([&] { return ticks >= target; });
  };
  // Warm-up: the pools, the reports and the views' first lists are made.
  if (!run(64)) {
    state.SkipWithError("playback stalled");
    return;
  }
  constexpr uint64_t kBatch = 256;
  uint64_t frames = 0;
  uint64_t allocations = 0;
  uint64_t interfaceAllocations = 0;
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    g_allocations = 0;
    g_interfaceAllocations = 0;
    g_counting = true;
    const bool done = run(kBatch);
    g_counting = false;
    if (!done) {
      state.SkipWithError("playback stalled");
      return;
    }
    allocations += g_allocations.load();
    interfaceAllocations += g_interfaceAllocations.load();
    frames += kBatch;
  }
  const double elapsedMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  worker->Play(0);
  if (frames == 0)
    return;
  if (g_keepSites) {
    PrintSites(frames);
    g_siteCount = 0;
  }
  const double memcpyMs = MemcpyMs();
  state.counters["x_memcpy_1t"] = elapsedMs / double(frames) / memcpyMs;
  state.counters["allocs_per_frame"] = double(allocations) / double(frames);
  state.counters["allocs_per_frame_ui"] = double(interfaceAllocations) / double(frames);
  state.counters["frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
  state.counters["memcpy_1t_ms"] = memcpyMs;
  state.SetLabel(std::string("640x512 ATS through a document, ") +
                 (playing ? "playing" : "the loaded frame shown again (texts unchanged)"));
}

BENCHMARK(BM_DocumentPlayback)->Arg(1)->Arg(0)->ArgName("playing")->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  g_interfaceThread = pthread_self();
  if (const char* sites = std::getenv("QOR_ALLOC_SITES"); sites != nullptr && sites[0] == '1') {
    // Loads what backtrace needs before anything is counted.
    void* frames[4];
    backtrace(frames, 4);
    g_keepSites = true;
  }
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
