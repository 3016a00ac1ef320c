#pragma once

// The document library's two image providers, which the library's start-up
// adds to a view engine:
// - "palettes": "image://palettes/" and a palette's title draws that palette
//   as a strip of its 256 colours;
// - "preview": "image://preview/" and a location draws the recording kept in
//   that container (CorvixModel::generateFilePreview).
// Both read only what may be read off the interface thread (the palette
// list's published snapshot, a pipeline of their own), because the view
// engine calls them on its image-loading threads.

#include <QImage>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>

namespace qor::ir {

class PaletteImageProvider : public QQuickImageProvider
{
public:
  PaletteImageProvider();

  // A requested width below 1 counts as 1, a height below 1 as 256; that
  // size is reported and returned. A strip 256 wide and 1 high (colour 0 at
  // the left) when the width is at least the height, else 1 wide and 256
  // high (colour 0 at the bottom), scaled without smoothing. A title the
  // palette list does not hold gives opaque black.
  QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

class PreviewImageProvider : public QQuickImageProvider
{
public:
  // Always loaded on the engine's image-loading thread, also for images
  // that do not ask for it: a preview opens and reads a recording, which
  // the interface thread must never wait for.
  PreviewImageProvider();

  // The preview at its own size, or scaled without smoothing and without
  // keeping its aspect to a requested size that is positive in both
  // dimensions; the empty image on any failure. Reports the returned size.
  QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace qor::ir
