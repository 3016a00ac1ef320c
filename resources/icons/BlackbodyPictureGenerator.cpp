// Draws the two pictures of the correction wizard's how-to panel:
//   qor_blackbodypicturegen <output folder>
// writes BlackbodyJustRight.png and BlackbodyTooFar.png, each 240 x 237,
// opaque grey: a uniform source whose face fills the whole view, and the
// same kind of source seen from too far away, its face a square inside a
// dark gap, a mid-grey rim and dark surroundings crossed by two cables.

#include <QDir>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 237;

// A fixed fine grain in [-1, 1] for every build.
double Grain(int x, int y)
{
  const unsigned hash = (unsigned(x) * 73856093u) ^ (unsigned(y) * 19349663u) ^ 0x5bd1e995u;
  return ((hash % 2001u) / 1000.0) - 1.0;
}

int Grey(double value)
{
  return std::clamp(int(std::lround(value)), 0, 255);
}

QImage JustRight()
{
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Faint broad shading around 249 with a light grain.
      double value = 249.0 + 2.5 * std::sin(x / 41.0) * std::cos(y / 53.0) + 0.8 * Grain(x, y);
      // A few isolated darker specks.
      if ((x * 7 + y * 13) % 997 == 0)
        value = 242.0;
      const int grey = std::clamp(Grey(value), 241, 253);
      image.setPixel(x, y, qRgb(grey, grey, grey));
    }
  }
  return image;
}

// Distance of (x, y) from the curve y = a + b x + c x^2.
double CableDistance(double x, double y, double a, double b, double c)
{
  return std::abs(y - (a + b * x + c * x * x));
}

QImage TooFar()
{
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  const double centreX = (kWidth - 1) / 2.0;
  const double centreY = (kHeight - 1) / 2.0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Square rings measured by the larger of the two offsets, which
      // gives mitred corners.
      const double ring = std::max(std::abs(x - centreX), std::abs(y - centreY));
      double value;
      if (ring <= 86.0)
        value = 250.0 + 0.8 * Grain(x, y);
      else if (ring <= 93.0)
        value = 50.0 + 3.0 * Grain(x, y);
      else if (ring <= 103.0)
        value = 125.0 + 6.0 * Grain(x, y) + ((std::abs(x - centreX) > std::abs(y - centreY)) ? 4.0 : -4.0);
      else {
        value = 15.0 + 3.0 * Grain(x, y);
        // Two cables curving through opposite corners.
        if (CableDistance(x, y, 0.0, 0.9, -0.004) < 2.5 || CableDistance(x, y, 237.0, -1.6, 0.003) < 2.5)
          value = 70.0;
      }
      const int grey = Grey(value);
      image.setPixel(x, y, qRgb(grey, grey, grey));
    }
  }
  return image;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "cannot make %s\n", argv[1]);
    return 1;
  }
  if (!JustRight().save(folder + QStringLiteral("/BlackbodyJustRight.png")) ||
      !TooFar().save(folder + QStringLiteral("/BlackbodyTooFar.png"))) {
    std::fprintf(stderr, "cannot write the pictures into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
