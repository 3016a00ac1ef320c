#pragma once

// A painted item that shows the document's palette as a vertical strip,
// lowest entry at the bottom, stretched over the whole item. While the
// document's segmentation is on, the entries wholly below its range show the
// palette's segmentation-below colour and those wholly above it the
// segmentation-above colour, previewing what segmentation does to the frame.
//
// The 256 entries are worked out on the interface thread whenever the
// document, its palette, unit, scale, level and span or segmentation change;
// the paint (on the render thread) only stretches that strip, so it never
// reads the document's models.

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include "qorir/views/ViewDocument.h"

namespace qor::ir {

class SegmentedPaletteView : public QQuickPaintedItem
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QObject* docModel READ docModel WRITE setDocModel NOTIFY docModelChanged)

public:
  explicit SegmentedPaletteView(QQuickItem* parent = nullptr);
  ~SegmentedPaletteView() override;

  QObject* docModel() const { return m_document; }
  void setDocModel(QObject* document);

  // The strip as the next paint stretches it: 1 x 256, entry 0 at the bottom.
  QImage strip() const { return m_strip; }

  void paint(QPainter* painter) override;

Q_SIGNALS:
  void docModelChanged();

private Q_SLOTS:
  void refresh();

private:
  QPointer<QObject> m_document;
  CNamedConnections m_connections;
  QImage m_strip;
};

} // namespace qor::ir
