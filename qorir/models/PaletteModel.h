#pragma once

// One palette as the views see it: its title, and the ROI colours when the
// palette carries its own ("roi"). The palette object itself is shared with
// the documents and workers that render with it; this model never changes it.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

// moc reads no further than the names: the core's headers use C++20
// library parts its parser does not know.
#ifndef Q_MOC_RUN
#include "core/palette/Palette.h"
#endif

namespace qor::ir {

class PaletteModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(bool hasRoiPalette READ hasRoiPalette CONSTANT)
  Q_PROPERTY(QVariantList roiPalette READ roiPalette CONSTANT)
  Q_PROPERTY(std::shared_ptr<qor::reduce::CPalette> CPalette READ palette CONSTANT)

public:
  // The title is the palette's tag "title" when that is set, else name.
  PaletteModel(std::shared_ptr<reduce::CPalette> palette, const QString& name, QObject* parent = nullptr);

  QString title() const { return m_title; }
  bool hasRoiPalette() const { return m_hasRoiPalette; }
  // The ROI colours as QColor values, opaque.
  QVariantList roiPalette() const { return m_roiPalette; }
  std::shared_ptr<reduce::CPalette> palette() const { return m_palette; }

private:
  const std::shared_ptr<reduce::CPalette> m_palette;
  QString m_title;
  bool m_hasRoiPalette = false;
  QVariantList m_roiPalette;
};

} // namespace qor::ir
