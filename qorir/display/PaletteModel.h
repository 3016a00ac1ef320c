#pragma once

// One palette as the views see it: its title, and the ROI colours when the
// palette carries its own (the special palette "roi"). The palette object
// itself is shared with the documents, workers and image providers that
// render with it; this model never changes it.
//
// The palette is held by a std::shared_ptr, not a QSharedPointer: the
// palette list's snapshot and the worker-side renderers, which are plain
// C++, share the same object, and the two kinds of shared pointer cannot
// share one ownership.

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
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
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(bool hasRoiPalette READ hasRoiPalette CONSTANT)
  Q_PROPERTY(QList<QColor> roiPalette READ roiPalette CONSTANT)
  Q_PROPERTY(std::shared_ptr<qor::reduce::CPalette> CPalette READ palette CONSTANT)

public:
  // No palette, an empty title, no ROI colours.
  explicit PaletteModel(QObject* parent = nullptr);
  // The title is the palette's tag "title" when that is set and not empty,
  // else the fallback. A null palette leaves everything but the title empty.
  PaletteModel(std::shared_ptr<reduce::CPalette> palette, const QString& fallbackTitle, QObject* parent = nullptr);

  QString title() const { return m_title; }
  bool hasRoiPalette() const { return m_hasRoiPalette; }
  // The colours of the "roi" special palette in order, each opaque; empty
  // when there is none or it could not be copied.
  QList<QColor> roiPalette() const { return m_roiPalette; }
  std::shared_ptr<reduce::CPalette> palette() const { return m_palette; }

private:
  const std::shared_ptr<reduce::CPalette> m_palette;
  QString m_title;
  bool m_hasRoiPalette = false;
  QList<QColor> m_roiPalette;
};

} // namespace qor::ir
