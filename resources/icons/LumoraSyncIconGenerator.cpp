// Draws the cloud-sync selector's mark in its three states:
//   qor_lumorasyncicongen <output folder>
// writes LumoraSyncIcon.png (#cccccc), LumoraSyncSelectedIcon.png (#dcdcdc)
// and LumoraSyncHoveredIcon.png (#e7e7e7), 34 x 79, one flat colour on a
// transparent ground: a cloud over two arrows turning about each other.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cstdio>

namespace {

constexpr int kWidth = 34;
constexpr int kHeight = 79;

QImage DrawMark(const QColor& colour)
{
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);

  // The cloud: three lobes on a flat base.
  QPainterPath cloud;
  cloud.addEllipse(QRectF(2, 22, 14, 12));
  cloud.addEllipse(QRectF(8, 16, 18, 18));
  cloud.addEllipse(QRectF(19, 23, 13, 11));
  cloud.addRoundedRect(QRectF(4, 27, 26, 9), 4, 4);
  painter.drawPath(cloud.simplified());

  // Two arrows below it, one each way.
  QPen pen(colour, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawArc(QRectF(6, 42, 22, 22), 30 * 16, 150 * 16);
  painter.drawArc(QRectF(6, 42, 22, 22), 210 * 16, 150 * 16);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPolygon(QPolygonF({QPointF(24, 40), QPointF(31, 47), QPointF(22, 49)}));
  painter.drawPolygon(QPolygonF({QPointF(10, 66), QPointF(3, 59), QPointF(12, 57)}));
  return image;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: qor_lumorasyncicongen <output folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "cannot make %s\n", argv[1]);
    return 1;
  }
  struct SForm
  {
    const char* name;
    QColor colour;
  };
  const SForm forms[] = {{"LumoraSyncIcon", QColor(0xcc, 0xcc, 0xcc)},
                         {"LumoraSyncSelectedIcon", QColor(0xdc, 0xdc, 0xdc)},
                         {"LumoraSyncHoveredIcon", QColor(0xe7, 0xe7, 0xe7)}};
  for (const SForm& form : forms) {
    const QString path = QStringLiteral("%1/%2.png").arg(folder, QString::fromLatin1(form.name));
    if (!DrawMark(form.colour).save(path, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
      return 1;
    }
  }
  return 0;
}
