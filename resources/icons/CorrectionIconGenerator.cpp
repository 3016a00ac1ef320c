// Draws the icons of the two correction toggles of the image view's bar:
//   qor_correctionicongen <output folder>
// writes, each 32 x 29, User_NUC_button_bare.png (a grey frame),
// User_NUC_button_bare_green.png, User_NUC_button_bare_orange.png (the same
// frame green and orange), User_BP_on.png (a green grid) and User_BP_off.png
// (a grey grid). A glyph is drawn over their middle, so both leave it open.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

constexpr int kWidth = 32;
constexpr int kHeight = 29;

// A rounded frame with a corner tick at each corner: the detector's face.
QImage DrawFrame(QColor colour)
{
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colour, 2.0));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(3, 3, kWidth - 6, kHeight - 6), 3, 3);
  painter.setPen(QPen(colour, 1.0));
  for (const QPointF& corner : {QPointF(1, 1), QPointF(kWidth - 1, 1), QPointF(1, kHeight - 1),
                                QPointF(kWidth - 1, kHeight - 1)}) {
    const double dx = corner.x() < kWidth / 2 ? 3 : -3;
    const double dy = corner.y() < kHeight / 2 ? 3 : -3;
    painter.drawLine(corner, corner + QPointF(dx, 0));
    painter.drawLine(corner, corner + QPointF(0, dy));
  }
  return image;
}

// A grid of pixels with its middle cells left out for the glyph.
QImage DrawGrid(QColor colour)
{
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setPen(QPen(colour, 1.0));
  const int left = 3, top = 2, cell = 5, cells = 5;
  for (int i = 0; i <= cells; ++i) {
    painter.drawLine(left + i * cell, top, left + i * cell, top + cells * cell);
    painter.drawLine(left, top + i * cell, left + cells * cell, top + i * cell);
  }
  // Two bad pixels, filled.
  painter.fillRect(QRect(left + 1, top + 1, cell - 1, cell - 1), colour);
  painter.fillRect(QRect(left + 3 * cell + 1, top + 4 * cell + 1, cell - 1, cell - 1), colour);
  return image;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: qor_correctionicongen <output folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "qor_correctionicongen: cannot create %s\n", argv[1]);
    return 1;
  }
  const QColor grey(0xcc, 0xcc, 0xcc);
  const QColor green(0x00, 0x9e, 0x0f);
  const QColor orange(0xff, 0x99, 0x00);
  const struct
  {
    const char* name;
    QImage image;
  } icons[] = {
    {"User_NUC_button_bare.png", DrawFrame(grey)},  {"User_NUC_button_bare_green.png", DrawFrame(green)},
    {"User_NUC_button_bare_orange.png", DrawFrame(orange)}, {"User_BP_on.png", DrawGrid(green)},
    {"User_BP_off.png", DrawGrid(grey)},
  };
  for (const auto& icon : icons) {
    const QString path = folder + QLatin1Char('/') + QLatin1String(icon.name);
    if (!icon.image.save(path, "PNG")) {
      std::fprintf(stderr, "qor_correctionicongen: cannot write %s\n", qUtf8Printable(path));
      return 1;
    }
  }
  return 0;
}
