// Draws the application icon at the sizes the window icon takes:
//   qor_icongen <output folder>
// writes Corvix_<n>x<n>.png for n = 16, 24, 32, 48, 64, 128, 256 and 512.
//
// The icon is a thermal lens: a dark rounded tile holding a disc whose
// colours run from the cold rim to a hot core through the thermal palette
// of the application's branding, ringed by a light bezel with four reticle
// ticks (left out at the smallest sizes, where they would blur).

#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cstdio>

namespace {

QImage DrawIcon(int size)
{
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const double s = size;

  // The tile.
  const QRectF tile(0.03 * s, 0.03 * s, 0.94 * s, 0.94 * s);
  QLinearGradient tileFill(tile.topLeft(), tile.bottomLeft());
  tileFill.setColorAt(0.0, QColor(0x2f, 0x34, 0x4d));
  tileFill.setColorAt(1.0, QColor(0x0e, 0x11, 0x1f));
  QPainterPath tilePath;
  tilePath.addRoundedRect(tile, 0.2 * s, 0.2 * s);
  painter.fillPath(tilePath, tileFill);
  if (size >= 32) {
    painter.setPen(QPen(QColor(255, 255, 255, 40), s / 256.0 * 3.0));
    painter.drawPath(tilePath);
  }

  // The disc: cold at the rim, hot towards the upper left of its centre.
  const QPointF centre(0.5 * s, 0.5 * s);
  const double radius = (size >= 48 ? 0.30 : 0.36) * s;
  QRadialGradient heat(centre, radius, QPointF(0.44 * s, 0.43 * s));
  heat.setColorAt(0.00, QColor(0xfd, 0xdc, 0x0d));
  heat.setColorAt(0.16, QColor(0xf7, 0x9d, 0x1b));
  heat.setColorAt(0.34, QColor(0xf0, 0x5a, 0x2a));
  heat.setColorAt(0.52, QColor(0xe9, 0x19, 0x78));
  heat.setColorAt(0.72, QColor(0x60, 0x2c, 0x8f));
  heat.setColorAt(1.00, QColor(0x08, 0x19, 0x33));
  painter.setPen(Qt::NoPen);
  painter.setBrush(heat);
  painter.drawEllipse(centre, radius, radius);

  // The bezel and, where there is room, the reticle.
  const double bezel = std::max(1.0, s * 0.035);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(0xd2, 0xd8, 0xe6), bezel));
  painter.drawEllipse(centre, radius + bezel / 2.0, radius + bezel / 2.0);
  if (size >= 48) {
    QPen tick(QColor(0xd2, 0xd8, 0xe6), bezel, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(tick);
    const double inner = radius + bezel * 2.2;
    const double outer = 0.43 * s;
    painter.drawLine(QPointF(centre.x(), centre.y() - inner), QPointF(centre.x(), centre.y() - outer));
    painter.drawLine(QPointF(centre.x(), centre.y() + inner), QPointF(centre.x(), centre.y() + outer));
    painter.drawLine(QPointF(centre.x() - inner, centre.y()), QPointF(centre.x() - outer, centre.y()));
    painter.drawLine(QPointF(centre.x() + inner, centre.y()), QPointF(centre.x() + outer, centre.y()));
  }
  painter.end();
  return image;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: qor_icongen <output folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "qor_icongen: cannot create %s\n", argv[1]);
    return 1;
  }
  for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    const QString path = QStringLiteral("%1/Corvix_%2x%2.png").arg(folder).arg(size);
    if (!DrawIcon(size).save(path, "PNG")) {
      std::fprintf(stderr, "qor_icongen: cannot write %s\n", qUtf8Printable(path));
      return 1;
    }
  }
  return 0;
}
