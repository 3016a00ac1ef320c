/*
 * Shows one picture in a rectangle fitted to the item and maps the pointer back to a picture
 * pixel. Setters and geometry changes update the orientation flags and m_displayRect first; hover
 * handling and updatePaintNode then both work from these, so what is drawn and what is reported
 * under the pointer agree. A transposed picture has its width and height exchanged before fitting.
 * The texture is made again only when m_imageDirty is set, while the matrix and rectangle are set
 * at each paint.
 */
#include "qorir/views/ImageView.h"

#include "qorir/views/ImageOrientation.h"

#include <QHoverEvent>
#include <QMatrix4x4>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QSGTransformNode>

#include <algorithm>
#include <cmath>

namespace qor::ir {

ImageView::ImageView(QQuickItem* parent) : QQuickItem(parent)
{
  setAcceptHoverEvents(true);
  // Qt Quick calls updatePaintNode only for items with this flag.
  setFlag(ItemHasContents, true);
}

ImageView::~ImageView() = default;

void ImageView::setImage(const QImage& image)
{
  const bool resized = image.size() != m_image.size();
  m_image = image;
  m_imageDirty = true;
  if (resized) {
    // Until a real size is set, realSize() returns the picture's size and so changes with it.
    if (!m_realSizeSet) {
      Q_EMIT realSizeChanged();
      Q_EMIT adjustedRealSizeChanged();
    }
    Q_EMIT imageSizeChanged();
    Q_EMIT adjustedImageSizeChanged();
    UpdateDisplayRect();
  }
  Q_EMIT imageChanged();
  update();
}

void ImageView::setPreserveAspectRatio(bool preserve)
{
  if (preserve == m_preserveAspectRatio)
    return;
  m_preserveAspectRatio = preserve;
  Q_EMIT preserveAspectRatioChanged();
  UpdateDisplayRect();
  update();
}

void ImageView::setHFlip(bool flip)
{
  if (flip == m_hFlip)
    return;
  m_hFlip = flip;
  // A mirror flag does not affect m_transposed, so the adjusted sizes and the display rectangle
  // stay as they are.
  UpdateOrientation();
  Q_EMIT hFlipChanged();
  update();
}

void ImageView::setVFlip(bool flip)
{
  if (flip == m_vFlip)
    return;
  m_vFlip = flip;
  UpdateOrientation();
  Q_EMIT vFlipChanged();
  update();
}

void ImageView::setAngle(int angle)
{
  const int normalized = NormalizeQuarterTurn(angle);
  if (normalized == m_angle)
    return;
  m_angle = normalized;
  const bool wasTransposed = m_transposed;
  UpdateOrientation();
  Q_EMIT angleChanged();
  // Only a change between upright and sideways exchanges width and height; going from 0 to 180
  // leaves the sizes and the rectangle alone.
  if (m_transposed != wasTransposed) {
    Q_EMIT adjustedImageSizeChanged();
    Q_EMIT adjustedRealSizeChanged();
    UpdateDisplayRect();
  }
  update();
}

void ImageView::setRealSize(const QSize& size)
{
  // Read before m_realSizeSet changes, because realSize() would then return the still unset
  // m_realSize.
  const QSize before = realSize();
  const bool wasSet = m_realSizeSet;
  m_realSizeSet = true;
  if (wasSet && size == m_realSize)
    return;
  m_realSize = size;
  // A first size equal to the picture's own changes nothing visible, but from here on the real
  // size no longer follows the picture.
  if (!wasSet && size == before)
    return;
  Q_EMIT realSizeChanged();
  Q_EMIT adjustedRealSizeChanged();
  update();
}

void ImageView::UpdateOrientation()
{
  ResolveRotation(m_hFlip, m_vFlip, m_angle, m_effectiveHFlip, m_effectiveVFlip, m_transposed);
}

void ImageView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size())
    UpdateDisplayRect();
}

void ImageView::UpdateDisplayRect()
{
  const QSize picture = adjustedImageSize();
  const double boundsWidth = width();
  const double boundsHeight = height();
  QRectF rect;
  if (picture.width() > 0 && picture.height() > 0 && boundsWidth > 0 && boundsHeight > 0) {
    if (!m_preserveAspectRatio) {
      rect = QRectF(0, 0, boundsWidth, boundsHeight);
    } else {
      const double w = picture.width();
      const double h = picture.height();
      // Each candidate fills one side of the bounds. A 200 by 100 picture in 100 by 100 bounds
      // would need width 200, so the width is limited to 100, the height becomes 50 and the
      // rectangle starts at (0, 25).
      const double candidateWidth = boundsHeight * w / h;
      const double candidateHeight = boundsWidth * h / w;
      const QSizeF size = candidateWidth > boundsWidth ? QSizeF(boundsWidth, candidateHeight)
                                                       : QSizeF(candidateWidth, std::min(boundsHeight, candidateHeight));
      rect = QRectF(QPointF((boundsWidth - size.width()) * 0.5, (boundsHeight - size.height()) * 0.5), size);
    }
  }
  if (rect.topLeft() == m_displayRect.topLeft() && rect.size() == m_displayRect.size())
    return;
  m_displayRect = rect;
  Q_EMIT displayRectChanged();
}

void ImageView::hoverEnterEvent(QHoverEvent* event)
{
  event->accept();
  HoverAt(event->position());
}

void ImageView::hoverMoveEvent(QHoverEvent* event)
{
  event->accept();
  HoverAt(event->position());
}

void ImageView::hoverLeaveEvent(QHoverEvent* event)
{
  event->accept();
  if (m_hovered) {
    m_hovered = false;
    Q_EMIT exited();
  }
}

void ImageView::HoverAt(const QPointF& p)
{
  const QRectF& d = m_displayRect;
  const QSize real = adjustedRealSize();
  // Edges included: QRectF::contains leaves out the right and bottom edges.
  const bool inside = !d.isEmpty() && p.x() >= d.left() && p.x() <= d.right() && p.y() >= d.top() &&
                      p.y() <= d.bottom() && real.width() > 0 && real.height() > 0;
  if (!inside) {
    if (m_hovered) {
      m_hovered = false;
      Q_EMIT exited();
    }
    return;
  }
  const int aw = real.width();
  const int ah = real.height();
  const double fx = (p.x() - d.left()) / double(float(d.width())) * aw;
  const double fy = (p.y() - d.top()) / double(float(d.height())) * ah;
  // The last column and row at the far edges, so that the pixel exists.
  int x = std::clamp(std::isfinite(fx) ? int(std::clamp(fx, 0.0, double(aw))) : 0, 0, aw - 1);
  int y = std::clamp(std::isfinite(fy) ? int(std::clamp(fy, 0.0, double(ah))) : 0, 0, ah - 1);
  // The mirrors are undone in the axes of the turned picture, which aw and ah measure; the swap
  // must come after, or x and y would be mirrored against the wrong lengths.
  if (m_effectiveHFlip)
    x = aw - 1 - x;
  if (m_effectiveVFlip)
    y = ah - 1 - y;
  if (m_transposed)
    std::swap(x, y);

  if (!m_hovered) {
    m_hovered = true;
    Q_EMIT entered();
  }
  if (p != m_hoverPos) {
    m_hoverPos = p;
    Q_EMIT hoverPosChanged();
  }
  const QPoint cursor(x, y);
  if (cursor != m_cursorPos) {
    m_cursorPos = cursor;
    Q_EMIT cursorPosChanged();
  }
}

QSGNode* ImageView::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
  const QRectF d = m_displayRect;
  if (m_image.isNull() || m_image.width() <= 0 || m_image.height() <= 0 || d.isEmpty()) {
    delete oldNode;
    m_imageDirty = true;
    return nullptr;
  }
  auto* root = static_cast<QSGTransformNode*>(oldNode);
  QSGImageNode* imageNode = nullptr;
  if (root == nullptr) {
    root = new QSGTransformNode();
    imageNode = window()->createImageNode();
    root->appendChildNode(imageNode);
    m_imageDirty = true;
  } else {
    imageNode = static_cast<QSGImageNode*>(root->firstChild());
  }
  if (m_imageDirty) {
    // The node owns its texture: setting a new one disposes of the old.
    imageNode->setTexture(window()->createTextureFromImage(m_image));
    imageNode->setOwnsTexture(true);
    m_imageDirty = false;
  }

  QMatrix4x4 matrix;
  // The last matrix call acts first on the picture: centre to the origin, turn, mirror, and back.
  // At 90 degrees without mirrors the effective horizontal flip and the transposition cancel in
  // the x scale, leaving a plain quarter turn.
  if (m_effectiveHFlip || m_effectiveVFlip || m_transposed) {
    const QPointF c = d.center();
    matrix.translate(float(c.x()), float(c.y()));
    matrix.scale(m_effectiveHFlip != m_transposed ? -1.0f : 1.0f, m_effectiveVFlip ? -1.0f : 1.0f);
    if (m_transposed)
      matrix.rotate(90.0f, 0.0f, 0.0f, 1.0f);
    matrix.translate(float(-c.x()), float(-c.y()));
  }
  root->setMatrix(matrix);
  const double boundsWidth = width();
  const double boundsHeight = height();
  // The rectangle before the turn has its sides exchanged. For a display rectangle of 50 by 100 in
  // 100 by 100 bounds it is 100 by 50 at (0, 25), which the turn about the centre brings onto the
  // display rectangle.
  imageNode->setRect(m_transposed ? QRectF((boundsWidth - d.height()) * 0.5, (boundsHeight - d.width()) * 0.5,
                                           d.height(), d.width())
                                  : d);
  return root;
}

} // namespace qor::ir
