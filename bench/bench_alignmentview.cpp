// The alignment image view's paint on the interface thread: a 1280x1024
// picture in an 800x600 item with three crosshair points, in fit mode
// (the scaled picture kept between paints, and made anew when the picture
// changes, as for every new frame), at zoom 2 (drawn through the painter,
// which computes only the pixels the item shows) and with the mask. Peers:
// cv::resize (INTER_LINEAR and INTER_AREA) of the picture to the fitted
// size, and QImage::scaled (smooth) alone.
//
// Painting goes through QPainter: no per-pixel kernel of ours to check
// against a reference here.

#include "bench/BenchSandbox.h"
#include "qorir/alignment/AlignmentImageView.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <QGuiApplication>
#include <QPainter>

namespace {

using qor::ir::AlignmentImageView;

QImage Picture(int variant = 0)
{
  QImage image(1280, 1024, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      row[x] = qRgb((x + variant) & 255, (y * 3) & 255, ((x ^ y) + variant) & 255);
  }
  return image;
}

// 0 fit, cached; 1 fit, a new picture every paint; 2 zoom 2; 3 fit with the
// mask.
void BM_AlignmentViewPaint(benchmark::State& state)
{
  const int mode = int(state.range(0));
  AlignmentImageView view;
  view.setSize(QSizeF(800, 600));
  const QImage pictures[2] = {Picture(0), Picture(1)};
  view.setImage(pictures[0]);
  view.setPoints({{200, 200}, {900, 300}, {640, 800}});
  if (mode == 2)
    view.setZoom(2);
  if (mode == 3)
    view.setMaskRoiEnabled(true);
  QImage target(800, 600, QImage::Format_ARGB32_Premultiplied);
  int i = 0;
  for (auto _ : state) {
    if (mode == 1)
      view.setImage(pictures[++i & 1]);
    QPainter painter(&target);
    view.paint(&painter);
    painter.end();
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_AlignmentViewPaint)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The fitted size: 1280x1024 into 800x600 is 750x600.
void BM_CvResize(benchmark::State& state)
{
  const QImage picture = Picture();
  const cv::Mat source(picture.height(), picture.width(), CV_8UC4, const_cast<uchar*>(picture.constBits()),
                       size_t(picture.bytesPerLine()));
  cv::Mat out;
  const int interpolation = state.range(0) == 0 ? cv::INTER_LINEAR : cv::INTER_AREA;
  for (auto _ : state) {
    cv::resize(source, out, cv::Size(750, 600), 0, 0, interpolation);
    benchmark::DoNotOptimize(out.data);
  }
}
BENCHMARK(BM_CvResize)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_QImageScaledSmooth(benchmark::State& state)
{
  const QImage picture = Picture();
  for (auto _ : state) {
    QImage out = picture.scaled(750, 600, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    benchmark::DoNotOptimize(out.constBits());
  }
}
BENCHMARK(BM_QImageScaledSmooth)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // Its own home, user and settings folders (BenchSandbox.h).
  qor::test::SealIntoSandbox(Sandbox().path());
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
