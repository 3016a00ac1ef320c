#pragma once

// A scene-graph node that fills a rectangle with one colour, each corner
// rounded with a radius of its own, with a one-pixel anti-aliasing fringe
// along the outline. It builds its own triangle mesh with a colour per
// vertex, so that many such shapes draw through one simple material without
// textures: the strip of the level-and-span histogram draws its segmentation
// range, isotherm bands, handle highlight and scroll thumb with it.
//
// The vertex colours are the colour's bytes as they are, not premultiplied
// by its alpha; the fringe vertices are fully transparent (all four bytes 0).
//
// Built, changed and deleted on the scene graph's render thread only:
// inside an item's updatePaintNode or a render job of that item. While
// attached to a node tree the scene graph deletes it with the tree; an item
// that keeps it detached deletes it itself.

#include <QColor>
#include <QRectF>
#include <QSGGeometry>
#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

namespace qor::ir {

class RoundedRectangleNode : public QSGGeometryNode
{
public:
  RoundedRectangleNode();
  ~RoundedRectangleNode() override;

  RoundedRectangleNode(const RoundedRectangleNode&) = delete;
  RoundedRectangleNode& operator=(const RoundedRectangleNode&) = delete;

  // Each setter marks the mesh dirty only when a value differs: colours by
  // QColor inequality, the rectangle by Qt's fuzzy point and size equality,
  // radii exactly (a radius that is not a number always differs).
  bool setColor(const QColor& color);
  void setRect(const QRectF& rect);
  void setRect(qreal x, qreal y, qreal width, qreal height) { setRect(QRectF(x, y, width, height)); }
  void setRadius(qreal radius);
  // Clockwise from the top-left corner.
  void setRadius(qreal topLeft, qreal topRight, qreal bottomRight, qreal bottomLeft);
  void setBottomLeftRadius(qreal radius);
  void setBottomRightRadius(qreal radius);

  QColor color() const { return m_color; }
  QRectF rect() const { return m_rect; }
  qreal topLeftRadius() const { return m_topLeft; }
  qreal topRightRadius() const { return m_topRight; }
  qreal bottomLeftRadius() const { return m_bottomLeft; }
  qreal bottomRightRadius() const { return m_bottomRight; }
  bool isDirty() const { return m_dirty; }

  // Rebuilds the mesh when it is dirty, then clears dirty. The geometry is
  // reallocated only when its vertex or index count changes. Radii are cut
  // to half the shorter side; one below 0.5 (or not a number) makes a square
  // corner. A rectangle that is not finite or has no area gives a mesh that
  // covers nothing.
  void updateGeometry();

private:
  void setRadiusMember(qreal& member, qreal radius);

  QColor m_color;
  QSGVertexColorMaterial m_material;
  QSGGeometry m_geometry;
  QRectF m_rect;
  qreal m_topLeft = 0;
  qreal m_topRight = 0;
  qreal m_bottomLeft = 0;
  qreal m_bottomRight = 0;
  bool m_dirty = true;
  const bool m_antialiased = true;
};

} // namespace qor::ir
