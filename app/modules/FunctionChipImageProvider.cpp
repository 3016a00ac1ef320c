#include "app/modules/FunctionChipImageProvider.h"

FunctionChipImageProvider::FunctionChipImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage FunctionChipImageProvider::requestImage(const QString& /*id*/, QSize* size, const QSize& requestedSize)
{
  // Bounded, whatever a view asks for.
  const QSize chip(qBound(1, requestedSize.width(), 4096), qBound(1, requestedSize.height(), 4096));
  QImage image(chip, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  if (size)
    *size = chip;
  return image;
}
