// Draws the sample thermal picture behind the ROI label preview of the
// settings dialog:
//   qor_roilabelbackgroundgen <output folder>
// writes RoiLabelExampleBackground.png, 272 x 194: a made-up scene (a cool
// floor and wall, a warm body, a hot spot and a pipe) in temperatures,
// shown through an iron-like false-colour ramp, as the image view shows a
// recording.

#include <QColor>
#include <QDir>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kWidth = 272;
constexpr int kHeight = 194;

// A warm blob: its peak above the scene, falling off with the distance.
double Blob(double x, double y, double cx, double cy, double rx, double ry, double peak)
{
  const double dx = (x - cx) / rx;
  const double dy = (y - cy) / ry;
  return peak * std::exp(-(dx * dx + dy * dy));
}

// The scene's value at a pixel, from 0 (coldest) to 1 (hottest).
double Scene(int px, int py)
{
  const double x = px;
  const double y = py;
  // Wall above, floor below, both a little warmer towards the middle.
  double value = y < 120 ? 0.22 + 0.06 * y / 120.0 : 0.30 - 0.10 * (y - 120) / 74.0;
  value += 0.05 * std::sin(x / 23.0) * std::cos(y / 31.0);
  // A body, its head and a hot spot on it, and a warm pipe along the wall.
  value += Blob(x, y, 130, 118, 46, 40, 0.42);
  value += Blob(x, y, 128, 62, 20, 20, 0.40);
  value += Blob(x, y, 118, 128, 10, 8, 0.30);
  value += 0.25 * std::exp(-std::pow((y - 28) / 5.0, 2.0)) * (0.6 + 0.4 * x / kWidth);
  // A fine grain, fixed for every build.
  const unsigned hash = (unsigned(px) * 73856093u) ^ (unsigned(py) * 19349663u);
  value += ((hash % 1000u) / 1000.0 - 0.5) * 0.015;
  return std::clamp(value, 0.0, 1.0);
}

// Black, deep blue, purple, red, orange, yellow, white.
QRgb Iron(double t)
{
  struct SStop
  {
    double at;
    int r, g, b;
  };
  static const SStop kStops[] = {{0.00, 0, 0, 0},     {0.15, 30, 0, 90},    {0.35, 130, 0, 150},
                                 {0.55, 220, 40, 40}, {0.75, 250, 140, 0}, {0.90, 255, 220, 40},
                                 {1.00, 255, 255, 230}};
  for (size_t i = 1; i < std::size(kStops); ++i) {
    if (t <= kStops[i].at) {
      const SStop& a = kStops[i - 1];
      const SStop& b = kStops[i];
      const double f = (t - a.at) / (b.at - a.at);
      return qRgb(int(a.r + f * (b.r - a.r) + 0.5), int(a.g + f * (b.g - a.g) + 0.5), int(a.b + f * (b.b - a.b) + 0.5));
    }
  }
  return qRgb(255, 255, 230);
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: qor_roilabelbackgroundgen <output folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "qor_roilabelbackgroundgen: cannot create %s\n", argv[1]);
    return 1;
  }
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (int y = 0; y < kHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kWidth; ++x)
      line[x] = Iron(Scene(x, y));
  }
  const QString path = folder + QStringLiteral("/RoiLabelExampleBackground.png");
  if (!image.save(path, "PNG")) {
    std::fprintf(stderr, "qor_roilabelbackgroundgen: cannot write %s\n", qPrintable(path));
    return 1;
  }
  return 0;
}
