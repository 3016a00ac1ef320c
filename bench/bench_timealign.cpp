// One playback tick of the time alignment: the aligned-frame request's body
// (the infrared frame read and rendered, the visible frame matched by
// bisection over its counters, read and rendered, and optionally fused),
// for a 640 x 512 infrared and a 1280 x 1024 visible recording of a
// generated dual container, run on the benchmark's thread as the worker
// would. Peers: memcpy of the two frames' pictures (the bandwidth bound)
// and OpenCV's resize and blend of the two pictures (the fusion alone).
// The goal is one tick within 50 ms.

#include "bench/BenchSandbox.h"
#include "core/base/StringUtils.h"
#include "core/container/ObxWriter.h"
#include "core/io/FileSystem.h"
#include "qorir/alignment/FusedPreview.h"
#include "qorir/alignment/TimeAlignmentRequests.h"
#include "qorir/tests/document/DocumentFixtures.h"
#include "qorir/worker/DocumentModelWorker.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kFrames = 64;

struct SBenchPair
{
  QTemporaryDir folder;
  std::unique_ptr<DocumentModelWorker> worker;
  std::shared_ptr<qor::ir::STimeAlignSessions> sessions = std::make_shared<qor::ir::STimeAlignSessions>();
  bool ok = false;
};

qor::test::SRecordingSpec Spec(uint16_t width, uint16_t height, qor::EElementType type, uint64_t counterBase)
{
  qor::test::SRecordingSpec spec;
  spec.width = width;
  spec.height = height;
  spec.type = type;
  spec.presets = std::vector<uint8_t>(kFrames, 0);
  spec.frameInfo = [counterBase](uint32_t k, qor::file::FrameInfo& info) {
    info.tlFrameCounter = counterBase + k;
    info.tlTimestamp = int64_t(counterBase + k) * 333333;
  };
  return spec;
}

SBenchPair& Pair()
{
  EnsureSandboxedCoreApplication("bench_timealign");
  static SBenchPair pair;
  static bool made = false;
  if (made)
    return pair;
  made = true;
  const QString ir = pair.folder.filePath(QStringLiteral("ir.ats"));
  const QString vis = pair.folder.filePath(QStringLiteral("vis.ats"));
  const QString container = pair.folder.filePath(QStringLiteral("pair.obx"));
  qor::IFileSystem& fs = *qor::CFileSystem::GetInstance();
  if (!qor::test::WriteTestRecording(fs, qor::ToWide(ir.toStdString()), Spec(640, 512, qor::EElementType::UInt16, 1000)) ||
      !qor::test::WriteTestRecording(fs, qor::ToWide(vis.toStdString()),
                                     Spec(1280, 1024, qor::EElementType::UInt8, 1003)) ||
      !qor::WriteObxContainer(qor::ToWide(container.toStdString()),
                              {qor::ToWide(ir.toStdString()), qor::ToWide(vis.toStdString())}, "ir.ats|vis.ats",
                              nullptr, 0, {}))
    return pair;
  pair.worker = std::make_unique<DocumentModelWorker>();
  if (!pair.worker->OpenDocument(&fs, qor::ToWide(container.toStdString()), false))
    return pair;
  const qor::ir::FileStartData start = pair.worker->TimeAlignmentStart(pair.sessions);
  pair.ok = start.irFrames == kFrames && start.visFrames == kFrames;
  return pair;
}

void TickBody(benchmark::State& state, bool fused)
{
  SBenchPair& pair = Pair();
  if (!pair.ok) {
    state.SkipWithError("the generated pair did not open");
    return;
  }
  const qor::ir::STimeAlignPairing pairing{0, 1, 3, 0.0, 0.0};
  const qor::ir::STimeAlignFusion fusion{fused, 0, 2.0, 0.5};
  uint32_t n = 0;
  for (auto _ : state) {
    qor::ir::FrameData data = pair.worker->TimeAlignmentAlignedFrame(pair.sessions, n, pairing, fusion);
    benchmark::DoNotOptimize(data.visFrame);
    if (data.irImage.isNull() || data.visImage.isNull() || (fused && data.fused.isNull())) {
      state.SkipWithError("a tick gave no picture");
      return;
    }
    n = (n + 1) % (kFrames - 3);
  }
  state.SetLabel("640x512 + 1280x1024");
}

void BM_Tick(benchmark::State& state)
{
  TickBody(state, false);
}
void BM_TickFused(benchmark::State& state)
{
  TickBody(state, true);
}

// The bandwidth bound: copying the two pictures a tick renders.
void BM_Memcpy(benchmark::State& state)
{
  std::vector<uint8_t> ir(640 * 512 * 3), vis(1280 * 1024 * 3), out(ir.size() + vis.size());
  for (auto _ : state) {
    std::memcpy(out.data(), ir.data(), ir.size());
    std::memcpy(out.data() + ir.size(), vis.data(), vis.size());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
}

// OpenCV's resize and blend of the two pictures: the fusion step alone.
void BM_OpenCvFusion(benchmark::State& state)
{
  cv::Mat ir(512, 640, CV_8UC3, cv::Scalar(40, 80, 120));
  cv::Mat vis(1024, 1280, CV_8UC3, cv::Scalar(200, 100, 50));
  cv::Mat resized, blended;
  for (auto _ : state) {
    cv::resize(vis, resized, ir.size(), 0, 0, cv::INTER_LINEAR);
    cv::addWeighted(ir, 0.5, resized, 0.5, 0.0, blended);
    benchmark::DoNotOptimize(blended.data);
  }
}

} // namespace

BENCHMARK(BM_Tick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickFused)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCvFusion)->Unit(benchmark::kMillisecond);
