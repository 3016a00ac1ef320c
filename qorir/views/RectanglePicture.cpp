#include "qorir/views/RectanglePicture.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <cmath>

namespace qor::ir {

namespace {

// Beyond this a side is no picture the views can show (a hostile size).
constexpr double kMaxSide = 16384;

} // namespace

CRectanglePicture::CRectanglePicture(const QRectF& area, qreal ratio)
{
  if (!(ratio > 0) || !std::isfinite(ratio))
    ratio = 1;
  if (!area.isValid() || area.isEmpty())
    return;
  const double left = std::floor(area.left() * ratio);
  const double top = std::floor(area.top() * ratio);
  const double right = std::ceil(area.right() * ratio);
  const double bottom = std::ceil(area.bottom() * ratio);
  if (!std::isfinite(left) || !std::isfinite(top) || !(right - left <= kMaxSide) || !(bottom - top <= kMaxSide))
    return;
  m_image = QImage(int(right - left), int(bottom - top), QImage::Format_ARGB32_Premultiplied);
  if (m_image.isNull())
    return;
  m_image.fill(Qt::transparent);
  m_image.setDevicePixelRatio(ratio);
  m_rect = QRectF(left / ratio, top / ratio, (right - left) / ratio, (bottom - top) / ratio);
  m_ratio = ratio;
  m_corner = QPointF(left, top);
  m_painter.emplace(&m_image);
  m_painter->resetTransform();
  m_painter->setCompositionMode(QPainter::CompositionMode_Source);
}

void CRectanglePicture::Fill(const QRectF& rect, const QColor& color)
{
  if (!m_painter || rect.isEmpty())
    return;
  // In device pixels: the item point p lands on p * ratio less the
  // picture's corner, as it does in the window less the item's place; the
  // rectangle is filled without antialiasing, as a rectangle node is (an
  // edge within rounding of a pixel's centre may fall on either side).
  const QRectF device(rect.x() * m_ratio - m_corner.x(), rect.y() * m_ratio - m_corner.y(), rect.width() * m_ratio,
                      rect.height() * m_ratio);
  m_painter->fillRect(device, color);
}

QImage CRectanglePicture::Finish()
{
  m_painter.reset();
  return m_image;
}

void ShowRectanglePicture(QQuickWindow* window, QSGImageNode* node, const QImage& picture, const QRectF& rect)
{
  if (window == nullptr || node == nullptr)
    return;
  if (picture.isNull()) {
    node->setRect(QRectF());
    if (node->texture() != nullptr)
      return;
    // A node always holds a texture: the software renderer reads it.
    QImage empty(1, 1, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    node->setTexture(window->createTextureFromImage(empty, QQuickWindow::TextureHasAlphaChannel));
    node->setOwnsTexture(true);
    return;
  }
  node->setTexture(window->createTextureFromImage(picture, QQuickWindow::TextureHasAlphaChannel));
  node->setOwnsTexture(true);
  node->setFiltering(QSGTexture::Nearest);
  node->setRect(rect);
}

} // namespace qor::ir
