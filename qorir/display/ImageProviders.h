#pragma once

// The document library's two image providers, which the library's start-up
// adds to a view engine:
// - "palettes": "image://palettes/" and a palette's title draws that palette
//   as a strip of its 256 colours (PaletteStripImage);
// - "preview": "image://preview/" and a local path or "file:" URL draws the
//   recording kept in that container (CorvixModel::generateFilePreview).
// Both read only what may be read off the interface thread (the palette
// list's published snapshot, a pipeline of their own).
//
// A preview opens and renders a recording: it is made on a thread pool of
// the provider's own, never on the interface thread and never on the view
// engine's one image-loading thread, so that palette strips and other images
// never wait behind a row of previews.

#include "qorir/display/ProviderImages.h"

#include <QImage>
#include <QQuickAsyncImageProvider>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>
#include <QThreadPool>

namespace qor::ir {

class PaletteImageProvider : public QQuickImageProvider
{
public:
  PaletteImageProvider();

  // PaletteStripImage over the palette list's published snapshot.
  QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

class PreviewImageProvider : public QQuickAsyncImageProvider
{
public:
  // Previews by CorvixModel::generateFilePreview.
  PreviewImageProvider();
  // Previews by another renderer (tests).
  explicit PreviewImageProvider(PreviewRenderer render);
  // Waits for the previews being made; those not started yet are dropped.
  ~PreviewImageProvider() override;

  // The response finishes on the thread that asked, with PreviewImage's
  // answer; an empty answer reports an error text instead of an image.
  QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

  // PreviewImage with this provider's renderer, made on the calling thread.
  QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
  PreviewRenderer m_render;
  QThreadPool m_pool;
};

} // namespace qor::ir
