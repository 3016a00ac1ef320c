/*
 * Draws the label of a chip, looked up from the image id, on a rounded background. The image grows
 * with the text up to kMaxWidth, and a longer label is cut with an ellipsis.
 */
#include "app/modules/FunctionChipImageProvider.h"

#include "app/modules/FunctionChips.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

FunctionChipImageProvider::FunctionChipImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage FunctionChipImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
  // Bounded, whatever a view asks for.
  const int minimumWidth = requestedSize.width() >= 1 ? std::min(requestedSize.width(), kMaxWidth) : 24;
  // A request of 600 gives 256, and an unset one (0 or -1) gives 20.
  const int minimumHeight = requestedSize.height() >= 1 ? std::min(requestedSize.height(), 256) : 20;
  QFont font = QGuiApplication::font();
  font.setPixelSize(13);
  font.setStyleStrategy(QFont::PreferAntialias);
  const QFontMetrics metrics(font);

  QString label = FunctionChips::ChipLabel(id);
  if (metrics.horizontalAdvance(label) + 14 > kMaxWidth)
    label = metrics.elidedText(label, Qt::ElideRight, kMaxWidth - 14);
  // A label 60 pixels wide gives 60 + 14 = 74, above the default minimum of 24.
  const int width = std::max(minimumWidth, std::min(metrics.horizontalAdvance(label) + 14, kMaxWidth));
  const int height = std::max(minimumHeight, metrics.height());

  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(72, 72, 79));
  // Integer division: height 20 gives radius 9, half of the 18 pixels drawn, so the ends are fully
  // round.
  const qreal radius = height / 2 - 1;
  painter.drawRoundedRect(QRectF(0, 0, width, height - 2), radius, radius, Qt::AbsoluteSize);
  painter.setFont(font);
  painter.setPen(QColor(255, 255, 255, 232));
  painter.setBrush(Qt::NoBrush);
  painter.drawText(QPointF(7, 13), label);
  painter.end();
  if (size)
    *size = image.size();
  return image;
}
