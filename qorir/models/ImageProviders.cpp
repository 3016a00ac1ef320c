/*
 * Answers a view's image ids with pictures, either a palette's colour strip or a recording's
 * preview. Both providers cap the requested sides and report the size of the picture they return.
 */
#include "qorir/models/ImageProviders.h"

#include "qorir/models/CorvixModel.h"
#include "qorir/models/PaletteListModel.h"

#include <QUrl>

#include <algorithm>
#include <memory>

namespace qor::ir {

namespace {

// Sides beyond this are views asking for what no screen shows.
constexpr int kMaxRequestedSide = 16384;

// The palette of a title as the views name it: exactly, else as the
// percent-encoded text that a document's paletteSource carries.
std::shared_ptr<const reduce::CPalette> FindPalette(const QString& id)
{
  // Held in a local pointer, so the snapshot stays alive for both lookups even if the list
  // publishes a new one meanwhile.
  const std::shared_ptr<const SPaletteSnapshot> snapshot = PaletteListModel::snapshot();
  if (snapshot == nullptr)
    return nullptr;
  if (auto palette = snapshot->Find(id))
    return palette;
  // Tried second, so that a title which itself contains a percent sequence is found as written.
  // "Hot%20Iron" becomes "Hot Iron" here; an id that decodes to itself is not searched again.
  const QString decoded = QUrl::fromPercentEncoding(id.toUtf8());
  return decoded != id ? snapshot->Find(decoded) : nullptr;
}

} // namespace

PaletteImageProvider::PaletteImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage PaletteImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
  // A request without a size, -1 by -1, thus becomes 1 by 256, an upright strip.
  const int width = std::clamp(requestedSize.width() < 1 ? 1 : requestedSize.width(), 1, kMaxRequestedSide);
  const int height = std::clamp(requestedSize.height() < 1 ? 256 : requestedSize.height(), 1, kMaxRequestedSide);
  if (size != nullptr)
    *size = QSize(width, height);

  reduce::SRenderColors colors;
  const std::shared_ptr<const reduce::CPalette> palette = FindPalette(id);
  if (palette == nullptr || !palette->GetRenderColors(colors)) {
    QImage black(width, height, QImage::Format_RGB32);
    black.fill(Qt::black);
    return black;
  }
  const bool across = width >= height;
  // Drawn with one pixel per colour and then stretched: at a width of 512 each colour fills two
  // columns.
  QImage strip(across ? 256 : 1, across ? 1 : 256, QImage::Format_RGB32);
  for (int i = 0; i < 256; ++i) {
    const reduce::SRgb c = colors.table[std::size_t(i)];
    const QRgb rgb = qRgb(c.r, c.g, c.b);
    if (across)
      strip.setPixel(i, 0, rgb);
    else
      strip.setPixel(0, 255 - i, rgb);
  }
  return strip.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

PreviewImageProvider::PreviewImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image, QQmlImageProviderBase::ForceAsynchronousImageLoading)
{
}

QImage PreviewImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
  QImage image = CorvixModel::generateFilePreview(id);
  // A null preview skips the scaling and is returned as it is. The cap applies per side, so 20000
  // by 100 gives 16384 by 100.
  if (!image.isNull() && requestedSize.width() > 0 && requestedSize.height() > 0 && requestedSize != image.size()) {
    const QSize target(std::min(requestedSize.width(), kMaxRequestedSide),
                       std::min(requestedSize.height(), kMaxRequestedSide));
    image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  if (size != nullptr)
    *size = image.size();
  return image;
}

} // namespace qor::ir
