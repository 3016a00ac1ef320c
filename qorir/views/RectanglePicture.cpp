#include "qorir/views/RectanglePicture.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>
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
}

void CRectanglePicture::Fill(const QRectF& rect, const QColor& color)
{
  if (m_image.isNull() || rect.isEmpty())
    return;
  // In device pixels: the item point p lands on p * ratio less the
  // picture's corner, as it does in the window less the item's place; the
  // rectangle is filled without antialiasing, as a rectangle node is: its
  // edges rounded to the nearest pixel edge (halves up), the colour
  // replacing what is under it, premultiplied as the raster engine does.
  // Written straight into the picture's rows: a painter's fill of one small
  // rectangle costs many times the pixels it writes.
  const double x1 = rect.left() * m_ratio - m_corner.x();
  const double y1 = rect.top() * m_ratio - m_corner.y();
  const double x2 = rect.right() * m_ratio - m_corner.x();
  const double y2 = rect.bottom() * m_ratio - m_corner.y();
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
    return;
  const auto edge = [](double v, int limit) { return int(std::clamp(std::floor(v + 0.5), 0.0, double(limit))); };
  int left = edge(std::min(x1, x2), m_image.width());
  int right = edge(std::max(x1, x2), m_image.width());
  int top = edge(std::min(y1, y2), m_image.height());
  int bottom = edge(std::max(y1, y2), m_image.height());
  if (left >= right || top >= bottom)
    return;
  const QRgb pixel = color.rgba64().premultiplied().toArgb32();
  for (int y = top; y < bottom; ++y) {
    auto* row = reinterpret_cast<QRgb*>(m_image.scanLine(y));
    std::fill(row + left, row + right, pixel);
  }
}

QImage CRectanglePicture::Finish()
{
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
