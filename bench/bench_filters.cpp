// A filter setting changed in a filter model, through the document's worker,
// on a generated 640 x 512 16-bit container shown by a document (its own
// worker thread, the model on this thread, as the filter popup has it):
//  - the setter's own cost on the interface thread (it only posts);
//  - the change until the worker has run it (a sync token posted after it
//    comes back);
//  - the last of one or of 20 changes in a row (a slider drag) until the
//    picture that shows it arrives here; the worker may skip the pictures of
//    changes that more changes follow (pictures_per_burst).
// A worker whose filter requests do not show the frame again sends no
// picture: the case says so instead of a time.

#include "bench/BenchContainer.h"
#include "bench/BenchSandbox.h"
#include "qorir/filters/FilterChainModel.h"
#include "qorir/filters/FilterModels.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace qor;
using namespace qor::ir;

constexpr uint16_t kWidth = 640;
constexpr uint16_t kHeight = 512;
constexpr uint32_t kFrames = 8;

QString Container()
{
  static const QString path = WriteBenchContainer(Sandbox(), QStringLiteral("filters"), kWidth, kHeight, kFrames);
  return path;
}

// A document showing the container's first frame, with a filter chain.
class CShownDocument
{
public:
  CShownDocument() : document(std::make_unique<DocumentModel>())
  {
    chain = document->filterChain();
    QObject::connect(document.get(), &DocumentModel::syncTokenOut, &m_context, [this](qulonglong token) {
      if (token == m_waitedToken)
        m_loop.quit();
    });
    QObject::connect(document.get(), &DocumentModel::imageChanged, &m_context, [this] {
      ++pictures;
      lastPictureNs = clock.nsecsElapsed();
    });
    clock.start();
  }

  bool Open(const QString& path)
  {
    FilePlayerModel* player = document->filePlayer();
    player->open(QUrl::fromLocalFile(path).toString());
    QElapsedTimer timer;
    timer.start();
    while (!(player->opened() && !player->opening()) && timer.elapsed() < 20000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!player->opened())
      return false;
    player->jumpTo(0);
    return Sync();
  }

  // Until every request posted so far has run and its reports are here.
  bool Sync()
  {
    m_waitedToken = ++m_token;
    document->syncTokenIn(m_waitedToken);
    return Wait(20000);
  }

  std::unique_ptr<DocumentModel> document;
  FilterChainModel* chain = nullptr;
  // The pictures that arrived, and when the last one did.
  QElapsedTimer clock;
  uint64_t pictures = 0;
  int64_t lastPictureNs = 0;

private:
  bool Wait(int ms)
  {
    bool timedOut = false;
    QTimer::singleShot(ms, &m_context, [&] {
      timedOut = true;
      m_loop.quit();
    });
    m_loop.exec();
    return !timedOut;
  }

  QObject m_context;
  QEventLoop m_loop;
  qulonglong m_token = 1;
  qulonglong m_waitedToken = 0;
};

template <class Model>
Model* Attach(CShownDocument& shown, const char* name)
{
  auto* model = qobject_cast<Model*>(shown.chain->createFilter(QString::fromLatin1(name)));
  shown.chain->addFilter(model);
  return model;
}

void Report(benchmark::State& state, std::vector<double>& ms)
{
  if (ms.empty())
    return;
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double m : ms)
    sum += m;
  state.counters["mean_ms"] = sum / double(ms.size());
  state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
  state.counters["max_ms"] = ms.back();
}

// The setter on the interface thread: store, announce, post.
void BM_FilterSettingSetter(benchmark::State& state)
{
  CShownDocument shown;
  if (Container().isEmpty() || !shown.Open(Container())) {
    state.SkipWithError("the container does not open");
    return;
  }
  auto* gain = Attach<GainFilterModel>(shown, "Gain");
  float value = 1.0f;
  for (auto _ : state) {
    value = value == 1.0f ? 2.0f : 1.0f;
    gain->setGain(value);
    state.PauseTiming();
    shown.Sync();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FilterSettingSetter)->Unit(benchmark::kMicrosecond);

// A change until the worker has run it and said so.
void BM_FilterSettingToWorker(benchmark::State& state)
{
  CShownDocument shown;
  if (Container().isEmpty() || !shown.Open(Container())) {
    state.SkipWithError("the container does not open");
    return;
  }
  auto* gain = Attach<GainFilterModel>(shown, "Gain");
  shown.Sync();
  std::vector<double> ms;
  float value = 1.0f;
  for (auto _ : state) {
    value = value == 1.0f ? 2.0f : 1.0f;
    QElapsedTimer timer;
    timer.start();
    gain->setGain(value);
    shown.Sync();
    ms.push_back(double(timer.nsecsElapsed()) * 1e-6);
  }
  Report(state, ms);
}
BENCHMARK(BM_FilterSettingToWorker)->UseRealTime()->Unit(benchmark::kMillisecond);

// Changes until the picture that shows the last one; argument: changes in a
// row. The time runs from the last change to the last picture the worker
// sent before it answered a sync token posted after the changes.
void BM_FilterSettingToPicture(benchmark::State& state)
{
  CShownDocument shown;
  if (Container().isEmpty() || !shown.Open(Container())) {
    state.SkipWithError("the container does not open");
    return;
  }
  auto* hsm = Attach<HighSensitivityModeFilterModel>(shown, "High Sensitivity Mode (HSM)");
  shown.Sync();
  const int burst = int(state.range(0));
  std::vector<double> ms;
  uint64_t pictures = 0;
  float value = 0.5f;
  for (auto _ : state) {
    const uint64_t before = shown.pictures;
    for (int i = 0; i < burst; ++i) {
      value = value >= 1.0f ? 0.5f : value + 0.025f;
      hsm->setScaleFactor(value);
    }
    const int64_t changed = shown.clock.nsecsElapsed();
    shown.Sync();
    if (shown.pictures == before) {
      state.SkipWithError("no picture after a filter change: the worker's filter requests do not show the frame");
      return;
    }
    pictures += shown.pictures - before;
    ms.push_back(double(shown.lastPictureNs - changed) * 1e-6);
  }
  Report(state, ms);
  state.counters["pictures_per_burst"] = double(pictures) / double(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_FilterSettingToPicture)
    ->Arg(1)
    ->Arg(20)
    ->ArgName("changes")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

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
