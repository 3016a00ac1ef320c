#pragma once

// The image provider "function_chip" of the view engine: a rounded chip
// with the short label of the symbol reference its image id names (the
// text after the provider's prefix). Synchronous; no state.

#include <QQuickImageProvider>

class FunctionChipImageProvider : public QQuickImageProvider
{
public:
  // The widest chip drawn; a longer label is elided.
  static constexpr int kMaxWidth = 480;

  FunctionChipImageProvider();
  QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
