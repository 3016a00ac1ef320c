// The image alignment's per-pixel work beside its peers, at 640x512 and
// 4096x4096; argument 1 chooses one thread (0) or tbb (1):
//  - the detail fusion (the visible image's 5 x 5 detail added to the
//    infrared luma, colours kept): ours is the box mean plus one pass over
//    the pixels, at the preview's operand size (640x512 at scale 2, so
//    1280x1024 with every infrared pixel repeated, and 4096x4096 at scale
//    1 with no two neighbours alike); the peer is OpenCV's chain cvtColor to
//    YCrCb, boxFilter, subtract, scaled add, merge and cvtColor back
//    (multi-pass; other rounding, so its result is not compared);
//  - the blending of two RGB images into a new picture against
//    cv::addWeighted alone into a kept matrix;
//  - the whole preview (warp, enlarge, fuse) at 640x512, scale 2, both
//    modes, as the wizard renders it on every slider move;
//  - the latency of the feature alignment per detector, infrared 640x512
//    against visible 1280x1024 (default threads).
// Our fusion and blend are checked once against a scalar double-precision
// reference before timing (bit for bit); a mismatch aborts the run.

#include "qorir/alignment/DetailFusion.h"
#include "qorir/alignment/FeatureAlignment.h"
#include "qorir/alignment/FusedPreview.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <tbb/global_control.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace qor::ir;

struct SSize
{
  int width;
  int height;
};
// The operand sizes of the fusion: a 640x512 infrared image at scale 2, and
// 4096x4096 at scale 1.
constexpr SSize kSizes[] = {{1280, 1024}, {4096, 4096}};
constexpr double kAlpha = 2.0;

void Require(bool condition, const char* what)
{
  if (!condition) {
    std::fprintf(stderr, "bench_fusion: %s differs from the reference\n", what);
    std::abort();
  }
}

cv::Mat Noise(int width, int height, int type, unsigned seed)
{
  cv::Mat m(height, width, type);
  cv::RNG rng(seed);
  rng.fill(m, cv::RNG::UNIFORM, 0, 256);
  return m;
}

// The detail fusion from its formula, pixel by pixel.
cv::Mat ReferenceDetail(const cv::Mat& ir, const cv::Mat& grey, double alpha)
{
  const int w = grey.cols;
  const int h = grey.rows;
  const auto mirror = [](int i, int n) { return i < 0 ? -i : (i >= n ? 2 * n - 2 - i : i); };
  cv::Mat out(h, w, CV_8UC3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float sum = 0.0f;
      for (int l = -2; l <= 2; ++l)
        for (int m = -2; m <= 2; ++m) {
          const float product = (1.0f / 25.0f) * float(grey.at<uint8_t>(mirror(y + l, h), mirror(x + m, w)));
          sum += product;
        }
      const int d = std::clamp(int(grey.at<uint8_t>(y, x)) - int(static_cast<int16_t>(sum)), -128, 127);
      const cv::Vec3b p = ir.at<cv::Vec3b>(y, x);
      const double r = p[0], g = p[1], b = p[2];
      const int luma = std::clamp(int(int(0.299 * r + 0.587 * g + 0.114 * b) + d * alpha), 16, 235);
      const int cr = int(0.5 * r - 0.41869 * g - 0.08131 * b + 128) - 128;
      const int cb = int(-0.16874 * r - 0.33126 * g + 0.5 * b + 128) - 128;
      out.at<cv::Vec3b>(y, x) = cv::Vec3b(uint8_t(std::clamp(int(luma + 1.402 * cr), 0, 255)),
                                          uint8_t(std::clamp(int(luma - 0.34414 * cb - 0.71414 * cr), 0, 255)),
                                          uint8_t(std::clamp(int(luma + 1.772 * cb), 0, 255)));
    }
  return out;
}

struct SData
{
  cv::Mat ir;   // RGB
  cv::Mat grey; // visible grey
  cv::Mat vis;  // visible RGB
  cv::Mat out;
  SDetailFusionBuffers buffers;
};

SData& Data(int index)
{
  static std::unique_ptr<SData> data[2];
  if (!data[index]) {
    auto d = std::make_unique<SData>();
    const SSize size = kSizes[index];
    // Smooth enough that the detail is mostly inside the clamp, as in a
    // real picture, with noise on top.
    // At 1280x1024 the infrared operand is a 640x512 picture enlarged by
    // repeating pixels, as the preview at scale 2 hands it over.
    d->ir = Noise(size.width, size.height, CV_8UC3, 1);
    if (index == 0)
      cv::resize(Noise(size.width / 2, size.height / 2, CV_8UC3, 1), d->ir, d->ir.size(), 0, 0, cv::INTER_NEAREST);
    d->grey = Noise(size.width, size.height, CV_8UC1, 2);
    cv::GaussianBlur(d->grey, d->grey, cv::Size(7, 7), 2.0);
    d->vis = Noise(size.width, size.height, CV_8UC3, 3);
    d->out.create(size.height, size.width, CV_8UC3);
    Require(fuseDetail(d->ir.data, d->ir.step, d->grey.data, d->grey.step, d->out.data, d->out.step, size.width,
                       size.height, kAlpha, d->buffers),
            "detail fusion (refused)");
    Require(cv::norm(d->out, ReferenceDetail(d->ir, d->grey, kAlpha), cv::NORM_INF) == 0.0, "detail fusion");
    const QImage blended = blendImages(d->ir, d->vis, 0.5);
    cv::Mat blendedMat(blended.height(), blended.width(), CV_8UC3, const_cast<uchar*>(blended.constBits()),
                       static_cast<size_t>(blended.bytesPerLine()));
    bool same = true;
    for (int y = 0; y < size.height && same; ++y)
      for (int x = 0; x < 3 * size.width; ++x) {
        const double exact = 0.5 * d->ir.ptr<uint8_t>(y)[x] + 0.5 * d->vis.ptr<uint8_t>(y)[x];
        if (blendedMat.ptr<uint8_t>(y)[x] != static_cast<uint8_t>(std::nearbyint(exact))) {
          same = false;
          break;
        }
      }
    Require(same, "blending");
    data[index] = std::move(d);
  }
  return *data[index];
}

std::unique_ptr<tbb::global_control> Threads(benchmark::State& state, const char* what)
{
  const bool parallel = state.range(1) != 0;
  const SSize size = kSizes[state.range(0)];
  state.SetLabel(std::string(what) + " " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                 (parallel ? " tbb" : " 1 thread"));
  cv::setNumThreads(parallel ? -1 : 0);
  return parallel ? nullptr : std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism, 1);
}

void Args(benchmark::internal::Benchmark* b)
{
  for (int size = 0; size < 2; ++size)
    for (int parallel = 0; parallel < 2; ++parallel)
      b->Args({size, parallel});
}

void BM_DetailFusion(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "detail fusion (box + one pass)");
  const bool parallel = state.range(1) != 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(fuseDetail(d.ir.data, d.ir.step, d.grey.data, d.grey.step, d.out.data, d.out.step,
                                        d.ir.cols, d.ir.rows, kAlpha, d.buffers, parallel));
}

void BM_DetailChain_OpenCV(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "cvtColor+boxFilter+add+cvtColor (multi-pass, other rounding)");
  cv::Mat ycrcb, grey16, mean16, detail, luma, out;
  std::vector<cv::Mat> planes;
  for (auto _ : state) {
    cv::cvtColor(d.ir, ycrcb, cv::COLOR_RGB2YCrCb);
    d.grey.convertTo(grey16, CV_16S);
    cv::boxFilter(grey16, mean16, CV_16S, cv::Size(5, 5), cv::Point(-1, -1), true, cv::BORDER_REFLECT_101);
    cv::subtract(grey16, mean16, detail, cv::noArray(), CV_32F);
    cv::min(cv::max(detail, -128.0), 127.0, detail);
    cv::split(ycrcb, planes);
    planes[0].convertTo(luma, CV_32F);
    cv::scaleAdd(detail, kAlpha, luma, luma);
    luma.convertTo(planes[0], CV_8U);
    cv::merge(planes, ycrcb);
    cv::cvtColor(ycrcb, out, cv::COLOR_YCrCb2RGB);
    benchmark::DoNotOptimize(out.data);
  }
}

void BM_Blend(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "blend into a new picture");
  for (auto _ : state)
    benchmark::DoNotOptimize(blendImages(d.ir, d.vis, 0.5));
}

void BM_AddWeighted_OpenCV(benchmark::State& state)
{
  SData& d = Data(int(state.range(0)));
  const auto threads = Threads(state, "addWeighted into a kept matrix");
  cv::Mat out;
  for (auto _ : state) {
    cv::addWeighted(d.ir, 0.5, d.vis, 0.5, 0.0, out);
    benchmark::DoNotOptimize(out.data);
  }
}

QImage ToImage(const cv::Mat& m, QImage::Format format)
{
  QImage image(m.cols, m.rows, format);
  m.copyTo(cv::Mat(m.rows, m.cols, m.type(), image.bits(), static_cast<size_t>(image.bytesPerLine())));
  return image;
}

// The whole preview of a 640x512 infrared and a 1280x1024 visible picture
// at scale 2 (argument 0: blending, 1: detail).
void BM_Preview(benchmark::State& state)
{
  const QImage ir = ToImage(Noise(640, 512, CV_8UC3, 4), QImage::Format_RGB888);
  const QImage vis = ToImage(Noise(1280, 1024, CV_8UC3, 5), QImage::Format_RGB888);
  SAlignmentTransform transform;
  transform.count = 9;
  const double h[9] = {0.49, 0.01, 3, -0.01, 0.5, 2, 1e-6, 0, 1};
  std::copy(h, h + 9, transform.values);
  const int mode = state.range(0) == 0 ? FUSION_BLENDING : FUSION_QUVO;
  state.SetLabel(mode == FUSION_BLENDING ? "preview blending 640x512 s2" : "preview detail 640x512 s2");
  FusedPreview preview;
  for (auto _ : state)
    benchmark::DoNotOptimize(preview.render(ir, vis, transform, 2, mode, 2.0, 0.5));
}

// A textured scene and its view through a homography.
void BM_FeatureAlignment(benchmark::State& state)
{
  cv::RNG rng(7);
  cv::Mat scene(1024, 1280, CV_8UC1, cv::Scalar(128));
  for (int i = 0; i < 2500; ++i) {
    const cv::Point a(rng.uniform(0, 1280), rng.uniform(0, 1024));
    const cv::Scalar grey(rng.uniform(0, 256));
    if (rng.uniform(0, 2) == 0)
      cv::rectangle(scene, a, a + cv::Point(rng.uniform(4, 60), rng.uniform(4, 60)), grey, cv::FILLED);
    else
      cv::circle(scene, a, rng.uniform(3, 30), grey, cv::FILLED);
  }
  cv::GaussianBlur(scene, scene, cv::Size(3, 3), 0.8);
  const cv::Mat h = (cv::Mat_<double>(3, 3) << 0.48, -0.03, 12.0, 0.025, 0.47, 9.0, 1e-5, -5e-6, 1.0);
  cv::Mat irGrey;
  cv::warpPerspective(scene, irGrey, h, cv::Size(640, 512));
  cv::Mat irRgb;
  cv::cvtColor(irGrey, irRgb, cv::COLOR_GRAY2RGB);
  const QImage ir = ToImage(irRgb, QImage::Format_RGB888);
  const QImage vis = ToImage(scene, QImage::Format_Grayscale8);
  const int algorithm = int(state.range(0));
  static const char* const names[] = {"SIFT", "BRISK", "ORB"};
  state.SetLabel(std::string(names[algorithm]) + " 640x512 + 1280x1024");
  cv::setNumThreads(-1);
  for (auto _ : state) {
    cv::Mat transform;
    std::vector<cv::Point2f> a, b;
    QList<QPointF> p, q;
    Require(
        alignByFeatures(algorithm, 0.7, ir, QRect(0, 0, 640, 512), vis, QRect(0, 0, 1280, 1024), transform, a, b, p, q),
        "feature alignment (failed)");
    benchmark::DoNotOptimize(transform.data);
  }
}

} // namespace

BENCHMARK(BM_DetailFusion)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DetailChain_OpenCV)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Blend)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_AddWeighted_OpenCV)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Preview)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FeatureAlignment)->DenseRange(0, 2)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
