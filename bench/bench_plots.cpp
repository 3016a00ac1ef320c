// The profile kernels beside their peers on a float scene (ramp, hot square,
// noise), 640x512 and 4096x4096. A profile belongs to one ROI, so the work
// of a frame is 8 ROIs: argument 1 runs them one after the other on one
// thread (0) or spread by tbb::parallel_for over the ROIs (1); the peers
// run the same ROIs the same way, OpenCV on the calling thread.
//
//  - thick profile of the whole frame (no mask) by columns and by rows,
//    Mean, Max and Std. Dev., beside cv::reduce (REDUCE_AVG / REDUCE_MAX;
//    for the deviation two reduces, of the values and of their squares,
//    which is one pass fewer than ours but the same traffic);
//  - the same thick profile with an ROI mask over the frame (a centred
//    rectangle of half the width and height), no peer: OpenCV's reduce
//    takes no mask;
//  - line profile of a corner-to-corner polyline (3 segments, 8-connected
//    points from cv::LineIterator) with positions in centimetres, beside
//    cv::LineIterator walking the same segments and gathering the values;
//  - pixel-list line profile of a 5000-point polyline whose ROI pixel list
//    is its own pixels (ascending, as the ROI builds it), alone or with 100k
//    random pixels more, through the hash index, beside the linear search
//    per point;
//  - the kernel share of a worker frame: 10 thick profiles (Mean) and 10
//    histograms (1024 classes) of 100k-pixel ROI masks, together and each
//    kind alone;
//  - the real document worker on its thread showing frame after frame of a
//    generated 640x512 (and 1280x1024) 16-bit container, with 10 thick
//    profiles and 10 histograms of 100k-pixel ROIs listed and without any:
//    the worker's time per frame in both, so the plots' share is their
//    difference (the pipeline's stages run on the oneTBB pool of the given
//    size; the plot kernels are sequential, one ROI after the other).
//
// Before measuring, each of ours is checked once against a double-precision
// reference written from the rules (bit for bit: the kernels' arithmetic is
// fixed); a mismatch ends the benchmark with an error.

#include "bench/BenchSandbox.h"
#include "core/container/ObxWriter.h"
#include "core/io/FileSystem.h"
#include "core/kernels/plot/Histogram.h"
#include "core/kernels/plot/LineProfile.h"
#include "core/kernels/plot/ThickProfile.h"
#include "core/roi/RoiList.h"
#include "qorir/tests/document/DocumentFixtures.h"
#include "qorir/worker/DocumentModelWorker.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace qor;

constexpr int kRois = 8;

struct SSize
{
  int width;
  int height;
};
constexpr SSize kSizes[] = {{640, 512}, {4096, 4096}};

struct SData
{
  uint32_t width = 0, height = 0;
  std::vector<float> temps;
  std::vector<uint8_t> mask; // centred rectangle, half by half
  cv::Mat temps32;
  std::size_t Pixels() const { return std::size_t(width) * height; }
};

SData& Data(int index)
{
  static std::unique_ptr<SData> data[2];
  if (!data[index]) {
    auto d = std::make_unique<SData>();
    d->width = uint32_t(kSizes[index].width);
    d->height = uint32_t(kSizes[index].height);
    d->temps.resize(d->Pixels());
    d->mask.resize(d->Pixels());
    std::mt19937 rng(7);
    std::normal_distribution<float> noise(0.0f, 0.05f);
    for (uint32_t r = 0; r < d->height; ++r)
      for (uint32_t i = 0; i < d->width; ++i) {
        float t = 22.0f + 10.0f * float(i) / float(d->width) + 3.0f * float(r) / float(d->height) + noise(rng);
        if (std::abs(int(i) - int(d->width / 3)) < int(d->width / 20) &&
            std::abs(int(r) - int(d->height / 2)) < int(d->height / 20))
          t += 5.0f;
        const std::size_t k = std::size_t(r) * d->width + i;
        d->temps[k] = t;
        d->mask[k] = (i >= d->width / 4 && i < 3 * d->width / 4 && r >= d->height / 4 && r < 3 * d->height / 4);
      }
    d->temps32 = cv::Mat(int(d->height), int(d->width), CV_32F, d->temps.data());
    data[index] = std::move(d);
  }
  return *data[index];
}

std::unique_ptr<tbb::global_control> Threads(benchmark::State& state, const std::string& what)
{
  const bool parallel = state.range(1) != 0;
  const SSize s = kSizes[state.range(0)];
  state.SetLabel(what + " " + std::to_string(s.width) + "x" + std::to_string(s.height) +
                 (parallel ? " tbb" : " 1 thread"));
  cv::setNumThreads(0);
  return parallel ? nullptr : std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism, 1);
}

// body(roi) for every ROI: in order, or spread over the ROIs by tbb.
template <class F>
void ForRois(benchmark::State& state, int rois, F&& body)
{
  if (state.range(1) == 0) {
    for (int r = 0; r < rois; ++r)
      body(r);
  } else {
    tbb::parallel_for(0, rois, [&](int r) { body(r); });
  }
}

// --- Thick profile ---

const char* const kStatNames[] = {"min", "max", "mean", "sum", "std-dev"};

// Whether ours gives exactly the double-precision reference written from
// the rules, pixel by pixel (NaN never occurs on the scene).
bool ThickMatches(const SData& d, const uint8_t* mask, int32_t type, int32_t stat)
{
  const std::size_t bins = type == 0 ? d.width : d.height;
  std::vector<double> acc(bins, 0.0), d1(bins, 0.0), d2(bins, 0.0);
  std::vector<uint32_t> n(bins, 0);
  const auto visit = [&](auto&& f) {
    for (uint32_t y = 0; y < d.height; ++y)
      for (uint32_t x = 0; x < d.width; ++x) {
        const std::size_t k = std::size_t(y) * d.width + x;
        if (!mask || mask[k])
          f(type == 0 ? x : y, double(d.temps[k]));
      }
  };
  visit([&](std::size_t b, double v) {
    if (stat == 0)
      acc[b] = n[b] == 0 || v < acc[b] ? v : acc[b];
    else if (stat == 1)
      acc[b] = n[b] == 0 || v > acc[b] ? v : acc[b];
    else
      acc[b] += v;
    ++n[b];
  });
  if (stat == 4) {
    for (std::size_t b = 0; b < bins; ++b)
      if (n[b])
        acc[b] /= n[b];
    visit([&](std::size_t b, double v) {
      d1[b] += v - acc[b];
      d2[b] += (v - acc[b]) * (v - acc[b]);
    });
  }
  std::vector<float> want;
  for (std::size_t b = 0; b < bins; ++b) {
    if (!n[b])
      continue;
    double r = acc[b];
    if (stat == 2)
      r = acc[b] / n[b];
    else if (stat == 4)
      r = std::sqrt((d2[b] - d1[b] * d1[b] / n[b]) / double(n[b] - 1));
    want.push_back(float(r));
  }
  std::vector<float> values, positions;
  ComputeThickProfile(d.temps.data(), d.width, d.height, mask, d.width, &values, &positions, type, stat);
  return values.size() == want.size() && std::memcmp(values.data(), want.data(), want.size() * sizeof(float)) == 0;
}

// Arguments: size, tbb, type (0 columns, 1 rows), statistic, masked.
void BM_ThickProfile(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const int32_t type = int32_t(state.range(2));
  const int32_t stat = int32_t(state.range(3));
  const uint8_t* mask = state.range(4) ? d.mask.data() : nullptr;
  const auto threads = Threads(state, std::string("thick ") + (type == 0 ? "columns " : "rows ") + kStatNames[stat] +
                                          (mask ? " masked" : ""));
  if (!ThickMatches(d, mask, type, stat)) {
    state.SkipWithError("differs from the reference");
    return;
  }
  std::vector<std::vector<float>> values(kRois), positions(kRois);
  for (auto _ : state) {
    ForRois(state, kRois, [&](int r) {
      ComputeThickProfile(d.temps.data(), d.width, d.height, mask, d.width, &values[r], &positions[r], type, stat);
    });
    benchmark::DoNotOptimize(values[0].data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kRois * int64_t(d.Pixels()));
}

// Arguments: size, tbb, type, statistic (2 mean, 1 max, 4 std-dev).
void BM_ThickProfile_Reduce_OpenCV(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const int dim = state.range(2) == 0 ? 0 : 1; // 0: to one row (per column)
  const int32_t stat = int32_t(state.range(3));
  const auto threads =
      Threads(state, std::string("cv::reduce ") + (dim == 0 ? "columns " : "rows ") + kStatNames[stat]);
  std::vector<cv::Mat> out(kRois), squares(kRois), sq(kRois);
  for (auto _ : state) {
    ForRois(state, kRois, [&](int r) {
      if (stat == 1) {
        cv::reduce(d.temps32, out[r], dim, cv::REDUCE_MAX);
      } else if (stat == 2) {
        cv::reduce(d.temps32, out[r], dim, cv::REDUCE_AVG, CV_64F);
      } else {
        cv::reduce(d.temps32, out[r], dim, cv::REDUCE_SUM, CV_64F);
        cv::multiply(d.temps32, d.temps32, sq[r], 1.0, CV_64F);
        cv::reduce(sq[r], squares[r], dim, cv::REDUCE_SUM, CV_64F);
      }
    });
    benchmark::DoNotOptimize(out[0].data);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kRois * int64_t(d.Pixels()));
}

void ThickArgs(benchmark::internal::Benchmark* b)
{
  for (int size : {0, 1})
    for (int parallel : {0, 1})
      for (int type : {0, 1})
        for (int stat : {2, 1, 4})
          b->Args({size, parallel, type, stat, 0});
  b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

void ThickMaskedArgs(benchmark::internal::Benchmark* b)
{
  for (int size : {0, 1})
    for (int parallel : {0, 1})
      for (int type : {0, 1})
        b->Args({size, parallel, type, 2, 1});
  b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

// --- Line profile ---

struct SLine
{
  std::vector<CPoint> points;
  std::vector<uint32_t> counts;
  std::vector<cv::Point> vertices;
};

// A polyline through the vertices with the points of cv::LineIterator
// (8-connected), each later segment without its joint.
SLine MakeLine(const std::vector<cv::Point>& vertices, const cv::Size& size)
{
  SLine line;
  line.vertices = vertices;
  for (std::size_t s = 0; s + 1 < vertices.size(); ++s) {
    cv::LineIterator it(size, vertices[s], vertices[s + 1], 8);
    uint32_t n = 0;
    for (int i = 0; i < it.count; ++i, ++it) {
      if (s > 0 && i == 0)
        continue;
      line.points.push_back(CPoint(it.pos().x, it.pos().y));
      ++n;
    }
    line.counts.push_back(n);
  }
  return line;
}

SLine CornerLine(const SData& d)
{
  const int w = int(d.width) - 1, h = int(d.height) - 1;
  return MakeLine({{0, 0}, {w, h / 3}, {w / 4, h}, {w, h}}, cv::Size(int(d.width), int(d.height)));
}

void BM_LineProfile(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "line profile");
  const SLine line = CornerLine(d);
  std::vector<std::vector<float>> values(kRois), positions(kRois);
  for (auto _ : state) {
    ForRois(state, kRois, [&](int r) {
      SampleLineProfile(d.temps.data(), d.width, d.height, line.points.data(), uint32_t(line.points.size()),
                        line.counts.data(), uint32_t(line.counts.size()), &values[r], &positions[r], true, 1e-3, 1e-3,
                        500.0);
    });
    benchmark::DoNotOptimize(values[0].data());
  }
  for (std::size_t i = 0; i < line.points.size(); ++i)
    if (values[0][i] != d.temps[std::size_t(line.points[i].y) * d.width + line.points[i].x])
      state.SkipWithError("differs from the reference");
  state.SetItemsProcessed(int64_t(state.iterations()) * kRois * int64_t(line.points.size()));
}

void BM_LineProfile_LineIterator_OpenCV(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "cv::LineIterator + gather");
  const SLine line = CornerLine(d);
  std::vector<std::vector<float>> values(kRois);
  for (auto _ : state) {
    ForRois(state, kRois, [&](int r) {
      values[r].clear();
      for (std::size_t s = 0; s + 1 < line.vertices.size(); ++s) {
        cv::LineIterator it(d.temps32, line.vertices[s], line.vertices[s + 1], 8);
        for (int i = 0; i < it.count; ++i, ++it)
          if (s == 0 || i > 0)
            values[r].push_back(*reinterpret_cast<const float*>(*it));
      }
    });
    benchmark::DoNotOptimize(values[0].data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kRois * int64_t(line.points.size()));
}

// --- Pixel-list line profile ---

struct SPixelList
{
  SLine line;
  std::vector<uint32_t> indices;
  std::vector<float> values;
};

// A 5000-point polyline and an ROI list of its pixels (a line ROI's own
// list), with `extra` (0 or 100k) random pixels more, ascending.
const SPixelList& PixelList(const SData& d, bool extra)
{
  static std::unique_ptr<SPixelList> lists[2][2];
  std::unique_ptr<SPixelList>& list = lists[d.width == 640 ? 0 : 1][extra ? 1 : 0];
  if (!list) {
    list = std::make_unique<SPixelList>();
    const int w = int(d.width), h = int(d.height);
    std::vector<cv::Point> vertices;
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> x(0, w - 1), y(0, h - 1);
    vertices.push_back({x(rng), y(rng)});
    SLine line;
    while (true) {
      vertices.push_back({x(rng), y(rng)});
      line = MakeLine(vertices, cv::Size(w, h));
      if (line.points.size() >= 5000)
        break;
    }
    // Trim the last segment to 5000 points.
    const std::size_t excess = line.points.size() - 5000;
    line.points.resize(5000);
    line.counts.back() -= uint32_t(excess);
    list->line = line;
    std::vector<uint8_t> in(d.Pixels(), 0);
    for (const CPoint& p : line.points)
      in[std::size_t(p.y) * w + p.x] = 1;
    std::uniform_int_distribution<std::size_t> any(0, d.Pixels() - 1);
    for (int k = 0; extra && k < 100000; ++k)
      in[any(rng)] = 1;
    for (std::size_t i = 0; i < in.size(); ++i)
      if (in[i]) {
        list->indices.push_back(uint32_t(i));
        list->values.push_back(d.temps[i]);
      }
  }
  return *list;
}

void BM_PixelListProfile(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "pixel-list profile 5000 points, hash index");
  const SPixelList& list = PixelList(d, state.range(2) != 0);
  std::vector<std::vector<float>> values(kRois), positions(kRois);
  for (auto _ : state) {
    ForRois(state, kRois, [&](int r) {
      SampleLineProfileFromPixels(list.values.data(), list.indices.data(), uint32_t(list.indices.size()), d.width,
                                  list.line.points.data(), uint32_t(list.line.points.size()), list.line.counts.data(),
                                  uint32_t(list.line.counts.size()), &values[r], &positions[r], true, 1e-3, 1e-3,
                                  500.0);
    });
    benchmark::DoNotOptimize(values[0].data());
  }
  for (std::size_t i = 0; i < list.line.points.size(); ++i)
    if (values[0][i] != d.temps[std::size_t(list.line.points[i].y) * d.width + list.line.points[i].x])
      state.SkipWithError("differs from the reference");
  state.counters["roi pixels"] = double(list.indices.size());
  state.SetItemsProcessed(int64_t(state.iterations()) * kRois * int64_t(list.line.points.size()));
}

// The linear search per point, first match.
void BM_PixelListProfile_LinearSearch(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "pixel-list profile 5000 points, linear search");
  const SPixelList& list = PixelList(d, state.range(2) != 0);
  state.counters["roi pixels"] = double(list.indices.size());
  std::vector<std::vector<float>> values(kRois);
  for (auto _ : state) {
    ForRois(state, kRois, [&](int r) {
      values[r].clear();
      for (const CPoint& p : list.line.points) {
        const uint32_t key = uint32_t(p.y) * d.width + uint32_t(p.x);
        float v = 0.0f;
        for (std::size_t j = 0; j < list.indices.size(); ++j)
          if (list.indices[j] == key) {
            v = list.values[j];
            break;
          }
        values[r].push_back(v);
      }
    });
    benchmark::DoNotOptimize(values[0].data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kRois * int64_t(list.line.points.size()));
}

// --- The kernel share of a worker frame ---

// 10 thick profiles (Mean, columns) and 10 histograms (1024 classes, range
// from the data) of 100k-pixel ROI masks (rectangles spread over the
// frame), the worker's per-frame recomputation of 20 plots.
void BM_WorkerFramePlots(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const int parts = int(state.range(2)); // 0 both, 1 thick profiles only, 2 histograms only
  const char* const names[] = {"10 thick profiles + 10 histograms of 100k-pixel ROIs",
                               "10 thick profiles of 100k-pixel ROIs", "10 histograms of 100k-pixel ROIs"};
  const auto threads = Threads(state, names[parts]);
  constexpr int kPlots = 10;
  std::vector<std::vector<uint8_t>> masks(kPlots, std::vector<uint8_t>(d.Pixels(), 0));
  const uint32_t side = 316; // about 100k pixels
  for (int p = 0; p < kPlots; ++p) {
    const uint32_t x0 = (d.width - std::min(side, d.width)) * p / kPlots;
    const uint32_t y0 = (d.height - std::min(side, d.height)) * (kPlots - 1 - p) / kPlots;
    for (uint32_t y = y0; y < std::min(d.height, y0 + side); ++y)
      std::memset(masks[p].data() + std::size_t(y) * d.width + x0, 1, std::min(side, d.width - x0));
  }
  std::vector<std::vector<float>> values(kPlots), positions(kPlots), classValues(kPlots, std::vector<float>(1024));
  std::vector<std::vector<uint32_t>> counts(kPlots, std::vector<uint32_t>(1024));
  for (auto _ : state) {
    ForRois(state, 2 * kPlots, [&](int r) {
      const int p = r % kPlots;
      if ((r < kPlots && parts == 2) || (r >= kPlots && parts == 1))
        return;
      if (r < kPlots)
        ComputeThickProfile(d.temps.data(), d.width, d.height, masks[p].data(), d.width, &values[p], &positions[p], 0,
                            2);
      else
        ComputeHistogram(d.temps.data(), d.width, d.height, masks[p].data(), d.width, counts[p].data(),
                         classValues[p].data(), false, 0.0, 0.0, 1024);
    });
    benchmark::DoNotOptimize(values[0].data());
  }
}

// --- The real worker's frame with and without 20 plots ---

// A container of `frames` 16-bit frames of width x height.
QString Container(uint16_t width, uint16_t height, uint32_t frames)
{
  const QString name = QStringLiteral("plots-%1x%2").arg(width).arg(height);
  const QString recording = Sandbox().filePath(name + QStringLiteral(".ats"));
  const QString container = Sandbox().filePath(name + QStringLiteral(".obx"));
  if (QFile::exists(container))
    return container;
  test::SRecordingSpec spec;
  spec.width = width;
  spec.height = height;
  spec.presets = std::vector<uint8_t>(frames, 0);
  const std::wstring wide = ToWide(recording.toStdString());
  if (!test::WriteTestRecording(*CFileSystem::GetInstance(), wide, spec) ||
      !WriteObxContainer(ToWide(container.toStdString()), {wide},
                         (name + QStringLiteral(".ats")).toStdString(), nullptr, 0, {}))
    return QString();
  return container;
}

// The worker on its thread, as a document has it, answering here.
class CWorkerFrames
{
public:
  CWorkerFrames()
  {
    worker = new DocumentModelWorker();
    worker->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    QObject::connect(worker, &DocumentModelWorker::syncTokenOut, &relay, [this](qulonglong) { m_loop.quit(); });
    thread.start();
  }
  ~CWorkerFrames()
  {
    EndDocumentWorkerThread(worker, thread, 10000);
    QCoreApplication::processEvents();
  }
  // Waits until every request posted so far has run (pictures are dropped:
  // nothing here keeps them).
  void Drain()
  {
    worker->SyncTokenIn(++m_token);
    m_loop.exec();
  }

  QThread thread;
  DocumentModelWorker* worker = nullptr;
  QObject relay;

private:
  QEventLoop m_loop;
  qulonglong m_token = 0;
};

// Arguments: frame size (0: 640x512, 1: 1280x1024), what the document
// holds (0: no ROI, 1: the ten ROIs, 2: the ten ROIs with their 20 plots),
// pool threads (1 or 16). The plots' share is (2) - (1).
void BM_WorkerFrame(benchmark::State& state)
{
  const uint16_t width = state.range(0) == 0 ? 640 : 1280;
  const uint16_t height = state.range(0) == 0 ? 512 : 1024;
  const bool rois = state.range(1) != 0;
  const bool plots = state.range(1) == 2;
  tbb::global_control control(tbb::global_control::max_allowed_parallelism, size_t(state.range(2)));
  constexpr uint32_t kFrames = 8;
  const QString path = Container(width, height, kFrames);
  CWorkerFrames w;
  w.worker->Open(path);
  w.Drain();
  if (path.isEmpty() || w.worker->GetFrameCount() != kFrames) {
    state.SkipWithError("the container does not open");
    return;
  }
  std::vector<LineProfileDataPtr> profiles;
  std::vector<HistogramDataPtr> histograms;
  if (rois) {
    constexpr int kPlots = 10;
    const double side = 316.0; // about 100k pixels
    for (int p = 0; p < kPlots; ++p) {
      const double x0 = (width - side) * p / kPlots;
      const double y0 = (height - side) * (kPlots - 1 - p) / kPlots;
      auto roi = w.worker->CreateRoi(reduce::ERoiType::Rect);
      w.worker->UpdateRoi(roi, {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}});
      if (!plots)
        continue;
      auto profile = LineProfileDataPtr::create();
      profile->roi = roi;
      w.worker->AddLineProfileData(profile);
      auto histogram = HistogramDataPtr::create();
      histogram->roi = roi;
      histogram->numClasses = 1024;
      w.worker->AddHistogramData(histogram);
      profiles.push_back(profile);
      histograms.push_back(histogram);
    }
  }
  w.Drain();
  uint32_t frame = 0;
  for (auto _ : state) {
    frame = (frame + 1) % kFrames;
    w.worker->JumpTo(frame);
    w.Drain();
  }
  // Every record holds a result of the last frame shown.
  for (const auto& p : profiles) {
    QMutexLocker lock(&p->mutex);
    if (p->values.isEmpty())
      state.SkipWithError("a profile was not computed");
  }
  state.counters["us_per_frame"] =
      benchmark::Counter(double(state.iterations()) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void SizesAndThreads(benchmark::internal::Benchmark* b)
{
  for (int size : {0, 1})
    for (int parallel : {0, 1})
      b->Args({size, parallel});
  b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

// Sizes x threads x the plots of a frame: both kinds, thick profiles, histograms.
void WorkerArgs(benchmark::internal::Benchmark* b)
{
  for (int size : {0, 1})
    for (int parallel : {0, 1})
      for (int parts : {0, 1, 2})
        b->Args({size, parallel, parts});
  b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

// Sizes x threads x the ROI list: the line's own pixels (0) or 100k more (1).
void PixelListArgs(benchmark::internal::Benchmark* b)
{
  for (int size : {0, 1})
    for (int parallel : {0, 1})
      for (int extra : {0, 1})
        b->Args({size, parallel, extra});
  b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_ThickProfile)->Apply(ThickArgs);
BENCHMARK(BM_ThickProfile_Reduce_OpenCV)->Apply(ThickArgs);
BENCHMARK(BM_ThickProfile)->Apply(ThickMaskedArgs);
BENCHMARK(BM_LineProfile)->Apply(SizesAndThreads);
BENCHMARK(BM_LineProfile_LineIterator_OpenCV)->Apply(SizesAndThreads);
BENCHMARK(BM_PixelListProfile)->Apply(PixelListArgs);
BENCHMARK(BM_PixelListProfile_LinearSearch)->Apply(PixelListArgs);
BENCHMARK(BM_WorkerFramePlots)->Apply(WorkerArgs);
BENCHMARK(BM_WorkerFrame)
    ->ArgsProduct({{0, 1}, {0, 1, 2}, {1, 16}})
    ->ArgNames({"size", "holds", "threads"})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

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
