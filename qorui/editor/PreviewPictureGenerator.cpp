// Draws the two pictures of the sensor window editor at build time:
//   qor_previewgen <folder>
// wspreview.png (320 x 256): a thermal scene, warm objects on a cool
// background, through an iron-like colour ramp; wspreview-decimation.png
// (500 x 401): the same scene sampled on a coarse grid of cells, as a
// decimated read-out shows it.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The scene's temperature, 0 to 1, at a point of the unit square.
double Scene(double x, double y)
{
  struct SBlob
  {
    double x, y, radius, heat;
  };
  static const SBlob kBlobs[] = {{0.30, 0.45, 0.16, 0.9},
                                 {0.68, 0.35, 0.10, 0.7},
                                 {0.62, 0.72, 0.20, 0.55},
                                 {0.15, 0.80, 0.08, 0.4},
                                 {0.85, 0.85, 0.06, 0.8}};
  double value = 0.15 + 0.1 * y;
  for (const SBlob& blob : kBlobs) {
    const double dx = x - blob.x, dy = y - blob.y;
    value += blob.heat * std::exp(-(dx * dx + dy * dy) / (2 * blob.radius * blob.radius));
  }
  return std::clamp(value, 0.0, 1.0);
}

// Black through purple, red and orange to pale yellow.
QRgb Iron(double t)
{
  struct SStop
  {
    double at;
    int r, g, b;
  };
  static const SStop kStops[] = {
      {0.0, 0, 0, 20}, {0.25, 90, 0, 140}, {0.5, 200, 30, 80}, {0.75, 250, 140, 0}, {1.0, 255, 250, 200}};
  for (size_t i = 1; i < std::size(kStops); ++i) {
    if (t <= kStops[i].at) {
      const SStop& a = kStops[i - 1];
      const SStop& b = kStops[i];
      const double f = (t - a.at) / (b.at - a.at);
      return qRgb(static_cast<int>(a.r + f * (b.r - a.r)), static_cast<int>(a.g + f * (b.g - a.g)),
                  static_cast<int>(a.b + f * (b.b - a.b)));
    }
  }
  return qRgb(255, 250, 200);
}

QImage Picture(int width, int height, int cell)
{
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(qRgb(12, 12, 16));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // A decimated picture shows one sample per cell and a gap between cells.
      const bool gap = cell > 1 && (x % cell == cell - 1 || y % cell == cell - 1);
      if (gap)
        continue;
      const int sx = x - x % cell, sy = y - y % cell;
      image.setPixel(x, y, Iron(Scene((sx + 0.5) / width, (sy + 0.5) / height)));
    }
  }
  return image;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: qor_previewgen <folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  if (!Picture(320, 256, 1).save(folder + QStringLiteral("/wspreview.png"), "PNG") ||
      !Picture(500, 401, 5).save(folder + QStringLiteral("/wspreview-decimation.png"), "PNG")) {
    std::fprintf(stderr, "qor_previewgen: cannot write the pictures into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
