// The export kernels beside their peers, 640x512 and 4096x4096. Argument 1
// runs one thread (0) or splits the picture into horizontal strips spread by
// tbb::parallel_for (1), ours and the peer alike (OpenCV on the calling
// thread inside each strip).
//
//  - ConvertRgbToI420 beside cv::cvtColor(COLOR_RGB2YUV_I420) (timing only:
//    OpenCV rounds its own way);
//  - the AVI writer's row flip (bottom-up BGR rows padded to 4 bytes) beside
//    cv::flip + cv::cvtColor(COLOR_RGB2BGR), and memcpy of the picture (the
//    bandwidth bound);
//  - ScaleToInt16 on float and uint16 values beside convertTo(CV_16S) with
//    the same factor (OpenCV rounds and saturates, we truncate and wrap:
//    timing only);
//  - the clamped 16-bit levels of the value exports (ScaleToUInt16Clamped)
//    beside convertTo(CV_16U) with the same factor (OpenCV rounds where we
//    truncate: timing only);
//  - a whole AVI export: frames per second written to a temporary folder
//    (30 frames of 640x512, 4 of 4096x4096, synced and renamed per movie);
//  - the same through the document worker's export request: 60 frames of a
//    640x512 recording read, converted, rendered, composed, painted into the
//    export picture and written (one request, the worker on its thread).
//
// Before measuring, ours are checked against scalar references written
// from the rules (bit for bit: the arithmetic is integer or fixed); a
// mismatch ends the benchmark with an error.

#include "bench/BenchSandbox.h"
#include "core/base/StringUtils.h"
#include "core/container/ObxWriter.h"
#include "core/io/FileSystem.h"
#include "core/kernels/plot/ScaleToInt16.h"
#include "qorir/export/AviWriter.h"
#include "qorir/export/ExportValues.h"
#include "qorir/export/RgbToI420.h"
#include "qorir/tests/document/DocumentFixtures.h"
#include "qorir/worker/DocumentModelWorker.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace qor;
using namespace qor::ir;

// Times the export kernels on generated pictures, then whole movies written to disk. A kernel
// benchmark reads two arguments, the size index and the threading flag: Data hands it a shared
// picture of that size, Threads sets the limits and the label, and ForStrips runs the kernel over
// the rows. Where a scalar reference exists, it is compared before the timed loop and a mismatch
// skips the run. The movie benchmarks do not use the strips, and the last one drives a worker
// thread through Qt signals, which is why main creates an application first.
struct SSize
{
  int width;
  int height;
};
constexpr SSize kSizes[] = {{640, 512}, {4096, 4096}};
// Both heights divide evenly by this: 512 rows give strips of 32 and 4096 rows give strips of 256.
// Benchmarks with one buffer per strip size their vectors by it.
constexpr int kStrips = 16;

struct SData
{
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> rgb;     // packed rows, red, green, blue
  std::vector<float> values;    // 20 .. 40
  std::vector<uint16_t> counts; // 14 bits
  // Headers over the three vectors above, not copies, so those vectors must not be resized once
  // the headers exist.
  cv::Mat rgbMat, valuesMat, countsMat;
  std::size_t Pixels() const { return std::size_t(width) * height; }
};

// Builds the picture of one size on first use and keeps it until the program ends. Every benchmark
// of that size gets the same object, so they must only read it. It is called before the strips are
// spread, as filling the slot takes no lock.
SData& Data(int index)
{
  static std::unique_ptr<SData> data[2];
  if (!data[index]) {
    auto d = std::make_unique<SData>();
    d->width = uint32_t(kSizes[index].width);
    d->height = uint32_t(kSizes[index].height);
    d->rgb.resize(d->Pixels() * 3);
    d->values.resize(d->Pixels());
    d->counts.resize(d->Pixels());
    // A fixed seed, restarted for each size, makes the content repeat from run to run.
    std::mt19937 rng(5);
    std::normal_distribution<float> noise(0.0f, 2.0f);
    for (uint32_t y = 0; y < d->height; ++y)
      for (uint32_t x = 0; x < d->width; ++x) {
        const std::size_t k = std::size_t(y) * d->width + x;
        // A ramp from 20 at the left edge towards 40 at the right: column 320 of 640 gives 30. The
        // noise has a deviation of 2 * 0.05 = 0.1.
        const float t = 20.0f + 20.0f * float(x) / float(d->width) + noise(rng) * 0.05f;
        d->values[k] = t;
        // A value of 20 becomes 2500 and 40 becomes 12500. The clamp keeps the result within 14
        // bits.
        d->counts[k] = uint16_t(std::clamp((t - 15.0f) * 500.0f, 0.0f, 16383.0f));
        d->rgb[3 * k] = uint8_t(x * 255 / d->width);
        d->rgb[3 * k + 1] = uint8_t(y * 255 / d->height);
        // Clamped before the cast, because converting a float outside 0 .. 255 to uint8_t is
        // undefined.
        d->rgb[3 * k + 2] = uint8_t(std::clamp(128.0f + noise(rng) * 20.0f, 0.0f, 255.0f));
      }
    d->rgbMat = cv::Mat(int(d->height), int(d->width), CV_8UC3, d->rgb.data());
    d->valuesMat = cv::Mat(int(d->height), int(d->width), CV_32F, d->values.data());
    d->countsMat = cv::Mat(int(d->height), int(d->width), CV_16U, d->counts.data());
    data[index] = std::move(d);
  }
  return *data[index];
}

// Sets the label and the thread limits for one run. The returned object caps TBB at one thread
// only while it lives, so the caller must hold it in a named variable through the timed loop. Null
// in the parallel case means that TBB keeps its own default.
std::unique_ptr<tbb::global_control> Threads(benchmark::State& state, const std::string& what)
{
  const bool parallel = state.range(1) != 0;
  const SSize s = kSizes[state.range(0)];
  state.SetLabel(what + " " + std::to_string(s.width) + "x" + std::to_string(s.height) +
                 (parallel ? " tbb" : " 1 thread"));
  // Zero makes OpenCV run its functions sequentially, so the only parallelism in a peer comes from
  // the strips. The setting is global to the process.
  cv::setNumThreads(0);
  return parallel ? nullptr : std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism, 1);
}

// body(strip, firstRow, rows) over kStrips strips of an even number of rows:
// in order, or spread by tbb.
template <class F>
void ForStrips(benchmark::State& state, uint32_t height, F&& body)
{
  // Strip s ends where strip s + 1 begins, because both use the same formula, so rows are neither
  // skipped nor done twice. Clearing the low bit keeps every start even, since I420 shares one
  // chroma row between two picture rows: with 100 rows, strip 4 would start at 25 and starts at
  // 24. The last strip takes whatever is left up to the height.
  const auto run = [&](int s) {
    const uint32_t a = uint32_t(uint64_t(height) * s / kStrips) & ~1u;
    const uint32_t b = s + 1 == kStrips ? height : uint32_t(uint64_t(height) * (s + 1) / kStrips) & ~1u;
    body(s, a, b - a);
  };
  if (state.range(1) == 0) {
    for (int s = 0; s < kStrips; ++s)
      run(s);
  } else {
    // Returns only when all strips are done, but they run in no fixed order, so a body may write
    // only to the output of its own strip.
    tbb::parallel_for(0, kStrips, run);
  }
}

// --- I420 ---

bool I420Matches(const SData& d)
{
  // Converts the whole picture in one call and recomputes all three planes pixel by pixel. The
  // chroma loops cover whole 2 x 2 blocks, which is the full picture because both sizes are even.
  std::vector<uint8_t> out;
  ConvertRgbToI420(d.rgb.data(), std::size_t(d.width) * 3, d.width, d.height, out);
  const std::size_t w = d.width, h = d.height;
  const auto px = [&](std::size_t x, std::size_t y) { return d.rgb.data() + (y * w + x) * 3; };
  for (std::size_t y = 0; y < h; ++y)
    for (std::size_t x = 0; x < w; ++x) {
      const uint8_t* p = px(x, y);
      // Fixed point with 13 fraction bits; 0x21000 is 16.5 in that scale, the offset 16 plus a
      // half for rounding. Black gives 16 and white gives 1929348 >> 13 = 235.
      if (out[y * w + x] != uint8_t((2104 * p[0] + 4130 * p[1] + 802 * p[2] + 0x21000) >> 13))
        return false;
    }
  for (std::size_t by = 0; by < h / 2; ++by)
    for (std::size_t bx = 0; bx < w / 2; ++bx) {
      int su = 0, sv = 0;
      // k walks the 2 x 2 block: its low bit is the column and k / 2 the row.
      for (std::size_t k = 0; k < 4; ++k) {
        const uint8_t* p = px(2 * bx + (k & 1), 2 * by + k / 2);
        // 0x101000 is 128.5 in the same scale. The weights of each line add up to zero, so any
        // grey gives 128. The extremes are 16 and 240, so the shift never sees a negative number.
        su += (-1214 * p[0] - 2384 * p[1] + 3598 * p[2] + 0x101000) >> 13;
        sv += (3598 * p[0] - 3013 * p[1] - 585 * p[2] + 0x101000) >> 13;
      }
      // Each of the four chroma values is already rounded to an integer, and their mean is
      // truncated: 128, 128, 128, 129 add up to 513 and give 128. The U plane follows the w * h
      // luma bytes and V follows U, at 327680 and 409600 for 640x512.
      if (out[w * h + by * (w / 2) + bx] != uint8_t(su >> 2) ||
          out[w * h + (w / 2) * (h / 2) + by * (w / 2) + bx] != uint8_t(sv >> 2))
        return false;
    }
  return true;
}

void BM_RgbToI420(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "ConvertRgbToI420");
  if (!I420Matches(d)) {
    state.SkipWithError("differs from the reference");
    return;
  }
  // One buffer per strip, so threads share no output. Each holds a complete small I420 picture of
  // its strip; the strips are not joined into one.
  std::vector<std::vector<uint8_t>> out(kStrips);
  for (auto _ : state) {
    ForStrips(state, d.height, [&](int s, uint32_t row, uint32_t rows) {
      ConvertRgbToI420(d.rgb.data() + std::size_t(row) * d.width * 3, std::size_t(d.width) * 3, d.width, rows, out[s]);
    });
    benchmark::DoNotOptimize(out[0].data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(d.Pixels()));
}

void BM_RgbToI420_CvtColor_OpenCV(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "cv::cvtColor RGB2YUV_I420");
  std::vector<cv::Mat> out(kStrips);
  for (auto _ : state) {
    // The even strip heights matter here too, as cvtColor rejects an odd number of rows for this
    // conversion.
    ForStrips(state, d.height, [&](int s, uint32_t row, uint32_t rows) {
      cv::cvtColor(d.rgbMat.rowRange(int(row), int(row + rows)), out[s], cv::COLOR_RGB2YUV_I420);
    });
    benchmark::DoNotOptimize(out[0].data);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(d.Pixels()));
}

// --- Row flip ---

void BM_AviRowFlip(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "AVI row flip");
  // Rounds the row up to a multiple of 4 bytes: a width of 5 would give 15 and then 16. Both sizes
  // used here are multiples already (1920 and 12288), so these rows carry no padding.
  const std::size_t outStride = (std::size_t(d.width) * 3 + 3) & ~std::size_t(3);
  std::vector<uint8_t> out(outStride * d.height);
  // Reference: stored row r is picture row h - 1 - r, blue first.
  FlipRgbToBottomUpBgr(d.rgb.data(), std::size_t(d.width) * 3, d.width, d.height, out.data());
  for (uint32_t r = 0; r < d.height; ++r)
    for (uint32_t x = 0; x < d.width; ++x)
      for (int c = 0; c < 3; ++c)
        if (out[r * outStride + 3 * x + c] != d.rgb[(std::size_t(d.height - 1 - r) * d.width + x) * 3 + 2 - c]) {
          state.SkipWithError("differs from the reference");
          return;
        }
  for (auto _ : state) {
    // A strip of picture rows lands at the mirrored strip of the output.
    ForStrips(state, d.height, [&](int, uint32_t row, uint32_t rows) {
      // With 512 rows, the strip of rows 0 to 31 is written at output row 512 - 0 - 32 = 480, the
      // last 32 rows. Mirrored strips do not overlap, so they can be written at the same time.
      FlipRgbToBottomUpBgr(d.rgb.data() + std::size_t(row) * d.width * 3, std::size_t(d.width) * 3, d.width, rows,
                           out.data() + std::size_t(d.height - row - rows) * outStride);
    });
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.rgb.size()));
}

void BM_AviRowFlip_FlipCvtColor_OpenCV(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "cv::flip + cv::cvtColor RGB2BGR");
  // The peer needs two passes, so each strip keeps its own intermediate picture between them.
  std::vector<cv::Mat> flipped(kStrips);
  cv::Mat out(int(d.height), int(d.width), CV_8UC3);
  for (auto _ : state) {
    ForStrips(state, d.height, [&](int s, uint32_t row, uint32_t rows) {
      cv::flip(d.rgbMat.rowRange(int(row), int(row + rows)), flipped[s], 0);
      // A view into the output that already has the size and type cvtColor needs, so the result
      // lands in place and no new buffer is allocated.
      cv::Mat target = out.rowRange(int(d.height - row - rows), int(d.height - row));
      cv::cvtColor(flipped[s], target, cv::COLOR_RGB2BGR);
    });
    benchmark::DoNotOptimize(out.data);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.rgb.size()));
}

void BM_PictureMemcpy(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "memcpy RGB picture");
  std::vector<uint8_t> out(d.rgb.size());
  for (auto _ : state) {
    ForStrips(state, d.height, [&](int, uint32_t row, uint32_t rows) {
      const std::size_t at = std::size_t(row) * d.width * 3;
      std::memcpy(out.data() + at, d.rgb.data() + at, std::size_t(rows) * d.width * 3);
    });
    benchmark::DoNotOptimize(out.data());
  }
  // Counts the picture's bytes once, as the row flips do, so the rates compare directly.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.rgb.size()));
}

// --- ScaleToInt16 ---

constexpr float kFactor = 1000.0f;

// The two branches return different vector types, so the choice has to be made at compile time.
// The result refers into d and copies nothing.
template <class T>
const std::vector<T>& ValuesOf(const SData& d)
{
  if constexpr (std::is_same_v<T, float>)
    return d.values;
  else
    return d.counts;
}

template <class T>
void BM_ScaleToInt16(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, std::is_same_v<T, float> ? "ScaleToInt16 float" : "ScaleToInt16 uint16");
  const std::vector<T>& in = ValuesOf<T>(d);
  std::vector<int16_t> out(in.size());
  ScaleToInt16(out.data(), in.data(), uint32_t(in.size()), kFactor);
  for (std::size_t i = 0; i < in.size(); ++i) {
    // The product is formed in float first, because its rounding is part of the result being
    // compared. Widening to double afterwards lets the int32 limits be tested exactly.
    const double p = double(static_cast<float>(in[i]) * kFactor);
    // NaN and anything outside the int32 range become 0; the rest is truncated and only the low 16
    // bits are kept. A value of 40 gives 40000, which wraps to -25536, and a count of 2500 gives
    // 2500000, which wraps to 9632.
    const int16_t want = std::isnan(p) || std::trunc(p) < -2147483648.0 || std::trunc(p) > 2147483647.0
                             ? int16_t(0)
                             : int16_t(uint16_t(uint32_t(int64_t(std::trunc(p))) & 0xFFFFu));
    if (out[i] != want) {
      state.SkipWithError("differs from the reference");
      return;
    }
  }
  for (auto _ : state) {
    ForStrips(state, d.height, [&](int, uint32_t row, uint32_t rows) {
      const std::size_t at = std::size_t(row) * d.width;
      ScaleToInt16(out.data() + at, in.data() + at, rows * d.width, kFactor);
    });
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(d.Pixels()));
}

// The peer of both 16-bit conversions: convertTo with the factor into
// CV_16S or CV_16U.
template <class T, int Depth>
void BM_ConvertTo_OpenCV(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const std::string depth = Depth == CV_16S ? "CV_16S" : "CV_16U";
  const auto threads = Threads(state, "convertTo " + depth + (std::is_same_v<T, float> ? " float" : " uint16"));
  // Binds to one of the shared headers without a copy. Both have the type cv::Mat, so an ordinary
  // conditional will do here.
  const cv::Mat& in = std::is_same_v<T, float> ? d.valuesMat : d.countsMat;
  cv::Mat out(int(d.height), int(d.width), Depth);
  for (auto _ : state) {
    ForStrips(state, d.height, [&](int, uint32_t row, uint32_t rows) {
      // convertTo keeps a destination whose size and type already fit, so it writes through this
      // view into out.
      cv::Mat target = out.rowRange(int(row), int(row + rows));
      in.rowRange(int(row), int(row + rows)).convertTo(target, Depth, double(kFactor));
    });
    benchmark::DoNotOptimize(out.data);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(d.Pixels()));
}

// --- The clamped 16-bit levels of the value exports ---

template <class T>
void BM_ScaleToUInt16Clamped(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads =
      Threads(state, std::is_same_v<T, float> ? "ScaleToUInt16Clamped float" : "ScaleToUInt16Clamped uint16");
  const std::vector<T>& in = ValuesOf<T>(d);
  std::vector<uint16_t> out(in.size());
  qor::ir::ScaleToUInt16Clamped(out.data(), in.data(), uint32_t(in.size()), kFactor);
  for (std::size_t i = 0; i < in.size(); ++i) {
    const double p = double(static_cast<float>(in[i]) * kFactor);
    // NaN is tested first because it fails both comparisons and would otherwise reach the cast. A
    // value of 20.5 gives 20500, while a count of 2500 gives 2500000 and is held at 65535.
    const uint16_t want = std::isnan(p) || p <= 0.0 ? 0 : p >= 65535.0 ? 65535 : uint16_t(p);
    if (out[i] != want) {
      state.SkipWithError("differs from the reference");
      return;
    }
  }
  for (auto _ : state) {
    ForStrips(state, d.height, [&](int, uint32_t row, uint32_t rows) {
      const std::size_t at = std::size_t(row) * d.width;
      qor::ir::ScaleToUInt16Clamped(out.data() + at, in.data() + at, rows * d.width, kFactor);
    });
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(d.Pixels()));
}

// --- AVI export ---

// Frames per second of a whole movie: open, frames, finish (sync, rename).
void BM_AviExport(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  state.SetLabel(std::string("AVI export to a temporary folder ") + (state.range(0) == 0 ? "640x512" : "4096x4096"));
  // Fewer frames at the large size, where one RGB picture is about 50 MB against just under 1 MB
  // for 640x512.
  const uint32_t frames = state.range(0) == 0 ? 30 : 4;
  QTemporaryDir folder;
  const std::wstring path = ToWide(QDir(folder.path()).filePath(QStringLiteral("movie.avi")).toStdString());
  for (auto _ : state) {
    // A new writer for each iteration, so the time includes opening and finishing the file. Each
    // movie goes to the same path as the one before.
    CAviWriter writer;
    bool ok = writer.Open(path, d.width, d.height, 25.0f, frames);
    // Stops at the first frame that fails, and Finish is then not called.
    for (uint32_t k = 0; ok && k < frames; ++k)
      ok = writer.WriteAviFrame(d.rgb.data(), std::size_t(d.width) * 3);
    if (!ok || !writer.Finish()) {
      state.SkipWithError("the movie could not be written");
      break;
    }
  }
  QDir(folder.path()).remove(QStringLiteral("movie.avi"));
  state.counters["frames/s"] = benchmark::Counter(double(state.iterations()) * frames, benchmark::Counter::kIsRate);
}

// The AVI export request of a document worker on its own thread.
constexpr uint32_t kWorkerFrames = 60;

// Writes the recording, packs it into a container and returns the container's path. The work is
// done once, on the first call. An empty string means failure; it is remembered as well, so later
// calls do not try again.
QString WorkerContainer()
{
  static const QString path = [] {
    const QString recording = Sandbox().filePath(QStringLiteral("export.ats"));
    const QString container = Sandbox().filePath(QStringLiteral("export.obx"));
    test::SRecordingSpec spec;
    spec.width = 640;
    spec.height = 512;
    // Uses the same constant as the frames/s counter of the worker benchmark; the two have to stay
    // in step.
    spec.presets = std::vector<uint8_t>(kWorkerFrames, 0);
    const std::wstring wide = ToWide(recording.toStdString());
    if (!test::WriteTestRecording(*CFileSystem::GetInstance(), wide, spec) ||
        !WriteObxContainer(ToWide(container.toStdString()), {wide}, "export.ats", nullptr, 0, {}))
      return QString();
    QFile::remove(recording);
    return container;
  }();
  return path;
}

void BM_WorkerAviExport(benchmark::State& state)
{
  state.SetLabel("worker export, AVI of 60 frames of 640x512, to a temporary folder");
  const QString container = WorkerContainer();
  QThread thread;
  // Created without a parent, as an object with a parent cannot be moved to another thread. It is
  // deleted through the finished signal.
  auto* worker = new DocumentModelWorker();
  worker->moveToThread(&thread);
  QObject::connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
  // Lives in this thread, so signals emitted on the worker's thread are queued and their lambdas
  // run here, inside loop.exec. The flags therefore need no lock, and a signal emitted before exec
  // starts is still delivered once it runs.
  QObject relay;
  QEventLoop loop;
  bool opened = false;
  bool ok = false;
  QObject::connect(worker, &DocumentModelWorker::opened, &relay, [&] { opened = true; });
  // The first wait ends on the token, not on opened. Queued calls to one receiver keep their
  // order, so an opened signal emitted before the token has already set its flag.
  QObject::connect(worker, &DocumentModelWorker::syncTokenOut, &relay, [&](qulonglong) { loop.quit(); });
  QObject::connect(worker, &DocumentModelWorker::exportDone, &relay, [&](bool success, QString) {
    ok = success;
    loop.quit();
  });
  thread.start();
  worker->Open(container);
  worker->JumpToFirst();
  worker->SyncTokenIn(1);
  loop.exec();
  QTemporaryDir out;
  ExportSettings settings;
  settings.exportMode = ExportSettings::ModeMovie;
  settings.exportFormat = ExportSettings::FormatAvi;
  settings.originalSize = true;
  settings.outputDir = out.path();
  settings.outputName = QStringLiteral("movie");
  // A failed open still goes on to the shutdown below instead of returning, because destroying a
  // QThread that is still running aborts the program.
  if (!opened || container.isEmpty()) {
    state.SkipWithError("the recording did not open");
  } else {
    for (auto _ : state) {
      worker->Export(settings);
      // Blocks until exportDone has stored its result and quit the loop, so one iteration is one
      // complete export.
      loop.exec();
      if (!ok) {
        state.SkipWithError("the export failed");
        break;
      }
    }
  }
  EndDocumentWorkerThread(worker, thread, 10000);
  // Delivers what is still queued for this thread while the locals captured by the lambdas exist.
  QCoreApplication::processEvents();
  state.counters["frames/s"] =
      benchmark::Counter(double(state.iterations()) * kWorkerFrames, benchmark::Counter::kIsRate);
}

// Registers the pairs (0,0), (0,1), (1,0) and (1,1) as size and threading. Wall time is used
// because the CPU time of the calling thread would miss the work of the TBB threads.
void SizesAndThreads(benchmark::internal::Benchmark* b)
{
  for (int size : {0, 1})
    for (int parallel : {0, 1})
      b->Args({size, parallel});
  b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_RgbToI420)->Apply(SizesAndThreads);
BENCHMARK(BM_RgbToI420_CvtColor_OpenCV)->Apply(SizesAndThreads);
BENCHMARK(BM_AviRowFlip)->Apply(SizesAndThreads);
BENCHMARK(BM_AviRowFlip_FlipCvtColor_OpenCV)->Apply(SizesAndThreads);
BENCHMARK(BM_PictureMemcpy)->Apply(SizesAndThreads);
BENCHMARK(BM_ScaleToInt16<float>)->Apply(SizesAndThreads);
BENCHMARK_TEMPLATE(BM_ConvertTo_OpenCV, float, CV_16S)->Apply(SizesAndThreads);
BENCHMARK(BM_ScaleToInt16<uint16_t>)->Apply(SizesAndThreads);
BENCHMARK_TEMPLATE(BM_ConvertTo_OpenCV, uint16_t, CV_16S)->Apply(SizesAndThreads);
BENCHMARK(BM_ScaleToUInt16Clamped<float>)->Apply(SizesAndThreads);
BENCHMARK_TEMPLATE(BM_ConvertTo_OpenCV, float, CV_16U)->Apply(SizesAndThreads);
BENCHMARK(BM_ScaleToUInt16Clamped<uint16_t>)->Apply(SizesAndThreads);
BENCHMARK_TEMPLATE(BM_ConvertTo_OpenCV, uint16_t, CV_16U)->Apply(SizesAndThreads);
// Takes the size only. There is no second argument, so this benchmark must not call Threads or
// ForStrips, which read it. The iteration count is fixed at three whole movies per size.
BENCHMARK(BM_AviExport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_WorkerAviExport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv)
{
  // Comes before the application object and before any benchmark; WorkerContainer later writes its
  // files into this same sandbox.
  UseSandboxFolders(Sandbox());
  // The worker benchmark needs an application object for its event loop and queued signals. Qt
  // also takes its own options out of argv here, before the benchmark library parses the rest.
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Whatever neither Qt nor the benchmark library has consumed ends the program with 1 before
  // anything is measured.
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  // Has to be added before the run, since the context is printed ahead of the results.
  benchmark::AddCustomContext("cores", std::to_string(std::thread::hardware_concurrency()));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
