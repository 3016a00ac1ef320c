#pragma once

// A document for the Qt Quick tests of the ROI image view: the document's
// own ROI list over a worker that logs every request it runs, so that a
// test sees that an edit reached the worker, with a 40 x 30 recording open
// so that the worker makes the ROIs' pixel masks; and the few probes of the
// item that QML cannot reach: its mouse cursor, image-to-item mapping,
// the place of a ROI's rotate icon, mouse moves that carry modifier keys,
// and bad-pixel lists.

#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQuickItem;

namespace qor::ir {
class RoiImageView;
} // namespace qor::ir

namespace qor::test {

class CDocumentHarness;
class CContainerFolder;

class RoiTestDocument : public QObject
{
  Q_OBJECT
  Q_PROPERTY(qor::ir::RoiListModel* rois READ rois CONSTANT)
  // The recording was written and opened.
  Q_PROPERTY(bool ready READ ready CONSTANT)

public:
  explicit RoiTestDocument(QObject* parent = nullptr);
  ~RoiTestDocument() override;

  ir::RoiListModel* rois() const;
  bool ready() const { return m_ready; }

  // Waits until every request posted so far has run.
  Q_INVOKABLE bool drain();
  // The number of requests run since the last call (after a sync, which
  // is not counted).
  Q_INVOKABLE int takePosted();
  // The list's ROIs but the whole-image one, in list order.
  Q_INVOKABLE QList<qor::ir::RoiModel*> drawn() const;
  // A ROI of the type with the points, made active and the only selected
  // one, once the worker has its pixel mask.
  Q_INVOKABLE qor::ir::RoiModel* addRoi(int type, const QList<QPointF>& points);

  // The shape of the item's cursor (Qt::CursorShape; -1 when unset).
  Q_INVOKABLE int cursorShape(QQuickItem* item) const;
  // The rotate cursor's shape: the bitmap cursor, or the cross without the
  // icon font.
  Q_INVOKABLE int rotateCursorShape() const;
  // The item point where an image point is drawn.
  Q_INVOKABLE QPointF itemPoint(qor::ir::RoiImageView* view, double x, double y) const;
  // An item point over the rotate icon beside a ROI whose image pixel the
  // icon takes (the pixel's corner is in the icon); (-1, -1) for none.
  Q_INVOKABLE QPointF rotateIconPoint(qor::ir::RoiImageView* view, qor::ir::RoiModel* roi) const;
  // A mouse move over the item, with buttons held and modifiers (the test
  // library's moves carry none).
  Q_INVOKABLE void move(QQuickItem* item, double x, double y, int buttons, int modifiers);
  // Lists every pixel of the rectangle as a bad pixel of the view, with
  // the flag.
  Q_INVOKABLE void fillBadPixels(qor::ir::RoiImageView* view, int x, int y, int width, int height, bool flag) const;

private:
  std::unique_ptr<CContainerFolder> m_folder;
  std::unique_ptr<CDocumentHarness> m_doc;
  bool m_ready = false;
};

} // namespace qor::test
