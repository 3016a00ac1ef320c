// Draws the icons of the two correction toggles of the image view's bar:
//   qor_correctionicongen <output folder>
// writes, each 32 x 29 on a transparent ground, User_NUC_button_bare.png
// (two nested grey frames), User_NUC_button_bare_green.png and
// User_NUC_button_bare_orange.png (the same green and orange),
// User_BP_off.png (a grey frame cut into nine cells by ticks) and
// User_BP_on.png (the same green). A glyph is drawn over their middle, so
// all leave it open.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

constexpr int kWidth = 32;
constexpr int kHeight = 29;

// Two nested frames, one pixel wide: the detector's face. Drawn without
// smoothing so that every line pixel has the icon's exact colour.
QImage DrawFrame(QColor colour)
{
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setPen(QPen(colour, 0));
  painter.setBrush(Qt::NoBrush);
  // A pen of width 0 outlines a w x h rectangle on w + 1 x h + 1 pixels:
  // the outer frame covers 30 x 27 pixels from (1, 1), the inner 24 x 21
  // from (4, 4).
  painter.drawRect(QRect(1, 1, 29, 26));
  painter.drawRect(QRect(4, 4, 23, 20));
  return image;
}

// A frame cut into three by three cells by ticks along its edges only, so
// that the middle stays open for the glyph.
QImage DrawGrid(QColor colour)
{
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setPen(QPen(colour, 0));
  painter.setBrush(Qt::NoBrush);
  // 28 x 25 pixels from (2, 2): columns 2 to 29, rows 2 to 26.
  painter.drawRect(QRect(2, 2, 27, 24));
  for (const int column : {11, 20}) {
    painter.drawLine(column, 3, column, 7);   // five pixels down from the top edge
    painter.drawLine(column, 21, column, 25); // five pixels up from the bottom edge
  }
  for (const int row : {10, 18}) {
    painter.drawLine(3, row, 8, row);   // six pixels in from the left edge
    painter.drawLine(23, row, 28, row); // six pixels in from the right edge
  }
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
