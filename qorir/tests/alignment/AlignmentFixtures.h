#pragma once

// Generated pictures for the alignment tests: a textured grey scene and its
// view through a known homography.

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <QImage>

namespace qor::ir::test {

// Random filled rectangles, circles and lines of many grey levels, lightly
// smoothed: plenty of corners and blobs for every detector.
inline cv::Mat TexturedScene(cv::Size size, uint64_t seed = 12345)
{
  cv::RNG rng(seed);
  cv::Mat scene(size, CV_8UC1, cv::Scalar(128));
  const int shapes = size.area() / 600;
  for (int i = 0; i < shapes; ++i) {
    const cv::Point a(rng.uniform(0, size.width), rng.uniform(0, size.height));
    const cv::Scalar grey(rng.uniform(0, 256));
    switch (rng.uniform(0, 3)) {
    case 0:
      cv::rectangle(scene, a, a + cv::Point(rng.uniform(4, 40), rng.uniform(4, 40)), grey, cv::FILLED);
      break;
    case 1:
      cv::circle(scene, a, rng.uniform(3, 20), grey, cv::FILLED);
      break;
    default:
      cv::line(scene, a, a + cv::Point(rng.uniform(-40, 40), rng.uniform(-40, 40)), grey, 2);
      break;
    }
  }
  cv::GaussianBlur(scene, scene, cv::Size(3, 3), 0.8);
  return scene;
}

// Visible -> infrared: a slight rotation, shrink, shift and perspective.
inline cv::Mat KnownHomography()
{
  return (cv::Mat_<double>(3, 3) << 0.48, -0.03, 12.0, 0.025, 0.47, 9.0, 2e-5, -1e-5, 1.0);
}

inline QImage ToQImage(const cv::Mat& m)
{
  const QImage::Format format = m.channels() == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888;
  QImage image(m.cols, m.rows, format);
  cv::Mat target(m.rows, m.cols, m.type(), image.bits(), static_cast<size_t>(image.bytesPerLine()));
  m.copyTo(target);
  return image;
}

struct SScenePair
{
  QImage ir;  // 320 x 256 grey... or RGB as asked
  QImage vis; // 640 x 512
  cv::Mat truth;
};

inline SScenePair ScenePair(bool rgbIr)
{
  const cv::Mat vis = TexturedScene(cv::Size(640, 512));
  cv::Mat ir;
  cv::warpPerspective(vis, ir, KnownHomography(), cv::Size(320, 256), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                      cv::Scalar(0));
  if (rgbIr)
    cv::cvtColor(ir, ir, cv::COLOR_GRAY2RGB);
  return {ToQImage(ir), ToQImage(vis), KnownHomography()};
}

} // namespace qor::ir::test
