#pragma once

// The image provider "function_chip" of the view engine, which draws the
// chips of measurement functions. Least form: until measurement functions
// exist it gives a transparent image of the size asked for.

#include <QQuickImageProvider>

class FunctionChipImageProvider : public QQuickImageProvider
{
public:
  FunctionChipImageProvider();
  QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
