#pragma once

// Many filled rectangles of one item (histogram bars, palette bands) drawn
// into one picture that a single image node shows. A node per rectangle
// costs every frame: the software renderer keeps a dirty and an obscured
// region over all of its opaque nodes, whose cost grows with the square of
// their number, and every renderer visits each node. The picture is filled
// the way the software renderer fills a rectangle node (no antialiasing,
// opaque colours replacing what is under them), so it shows the same
// pixels.
//
// Any thread; a picture is filled on one thread and handed on by copy
// (QImage shares its pixels).

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>


class QQuickWindow;
class QSGImageNode;

namespace qor::ir {

class CRectanglePicture
{
public:
  // A transparent picture over the item rectangle `area`, widened to whole
  // device pixels, at the device pixel ratio `ratio`; an empty area gives
  // an empty picture, which fills nothing.
  CRectanglePicture(const QRectF& area, qreal ratio);
  CRectanglePicture(const CRectanglePicture&) = delete;
  CRectanglePicture& operator=(const CRectanglePicture&) = delete;

  // A rectangle in item coordinates; nothing for an empty one.
  void Fill(const QRectF& rect, const QColor& color);

  // The picture and the item rectangle it covers.
  QImage Finish();
  QRectF rect() const { return m_rect; }

private:
  QImage m_image;
  QRectF m_rect;
  qreal m_ratio = 1;
  QPointF m_corner;
};

// Shows the picture over the item rectangle in the image node: a new
// texture of the window (the node owns it and drops the one before),
// sampled pixel for pixel. A null picture shows nothing.
void ShowRectanglePicture(QQuickWindow* window, QSGImageNode* node, const QImage& picture, const QRectF& rect);

} // namespace qor::ir
