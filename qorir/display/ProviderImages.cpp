#include "qorir/display/ProviderImages.h"

#include "qorui/paths/LocalPath.h"

#include <QDir>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace qor::ir {

namespace {

std::shared_ptr<const reduce::CPalette> FindPalette(const QString& id, const ProviderPaletteLookup& palettes)
{
  if (!palettes)
    return nullptr;
  if (auto palette = palettes(id))
    return palette;
  const QString decoded = QUrl::fromPercentEncoding(id.toUtf8());
  return decoded != id ? palettes(decoded) : nullptr;
}

} // namespace

QSize LimitProviderSize(const QSize& requested)
{
  int width = std::min(requested.width(), kMaxProviderImageSide);
  int height = std::min(requested.height(), kMaxProviderImageSide);
  const qint64 pixels = qint64(std::max(width, 1)) * std::max(height, 1);
  if (pixels > kMaxProviderImagePixels) {
    const double shrink = std::sqrt(double(kMaxProviderImagePixels) / double(pixels));
    width = std::max(1, int(std::floor(width * shrink)));
    height = std::max(1, int(std::floor(height * shrink)));
  }
  return QSize(width, height);
}

QSize PaletteStripSize(const QSize& requested)
{
  return LimitProviderSize(QSize(requested.width() < 1 ? 1 : requested.width(),
                                 requested.height() < 1 ? 256 : requested.height()));
}

QImage PaletteStripImage(const QString& id, const QSize& requested, const ProviderPaletteLookup& palettes, QSize* size)
{
  const QSize target = PaletteStripSize(requested);
  if (size != nullptr)
    *size = target;

  reduce::SRenderColors colors;
  const std::shared_ptr<const reduce::CPalette> palette = FindPalette(id, palettes);
  if (palette == nullptr || !palette->GetRenderColors(colors)) {
    QImage black(target, QImage::Format_RGB32);
    black.fill(Qt::black);
    return black;
  }
  const bool across = target.width() >= target.height();
  QImage strip(across ? 256 : 1, across ? 1 : 256, QImage::Format_RGB32);
  for (int i = 0; i < 256; ++i) {
    const reduce::SRgb c = colors.table[size_t(i)];
    const QRgb rgb = qRgb(c.r, c.g, c.b);
    if (across)
      strip.setPixel(i, 0, rgb);
    else
      strip.setPixel(0, 255 - i, rgb);
  }
  return strip.scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QString PreviewLocalPath(const QString& id)
{
  if (id.isEmpty() || id.contains(QChar(0)))
    return {};
  QString first = id;
  // A file URL given percent-encoded as a whole ("file%3A..."; the view
  // engine may have decoded its ":"): decoded once it is the file's own URL,
  // in which a "|" of the name stays encoded, so only a bare "|" joins a
  // pair.
  if (id.startsWith(QStringLiteral("file%3A"), Qt::CaseInsensitive) ||
      id.startsWith(QStringLiteral("file:%2F"), Qt::CaseInsensitive)) {
    first = QUrl::fromPercentEncoding(id.toUtf8());
    const QStringList parts = first.split(QLatin1Char('|'));
    if (parts.size() > 2)
      return {};
    first = parts.front();
  } else if (const bool bar = id.contains(QLatin1Char('|')); bar || id.contains(QStringLiteral("%7C"))) {
    const QStringList parts = id.split(bar ? QStringLiteral("|") : QStringLiteral("%7C"));
    if (parts.size() != 2)
      return {};
    first = parts.front();
  }
  // As the preview itself reads its location: "file:" (exact case) starts
  // a URL, anything else is a path.
  const QString path = ui::LocalPathOfFilePrefixed(first);
  // The program's own resources (":/...", "qrc:") are no recordings; other
  // schemes and relative paths name nothing on this machine for certain.
  if (path.isEmpty() || path.startsWith(QLatin1Char(':')) || !QDir::isAbsolutePath(path) || path.contains(QChar(0)))
    return {};
  return QDir::cleanPath(path);
}

QImage PreviewImage(const QString& id, const QSize& requested, const PreviewRenderer& render, QSize* size)
{
  const QString path = PreviewLocalPath(id);
  QImage image = path.isEmpty() || !render ? QImage() : render(path);
  if (!image.isNull() && requested.width() > 0 && requested.height() > 0) {
    const QSize target = LimitProviderSize(requested);
    if (target != image.size())
      image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  if (size != nullptr)
    *size = image.size();
  return image;
}

} // namespace qor::ir
