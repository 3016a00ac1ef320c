#pragma once

// A scene-graph item that shows one colour picture scaled into its bounds,
// optionally keeping the aspect ratio, turned by a multiple of 90 degrees
// and mirrored left-right and top-bottom. It publishes where the picture
// lies on screen (displayRect) and maps the pointer back to the pixel of
// the unturned, unmirrored picture under it (cursorPos, in realSize units).
// The image-view module's minimap shows the document's frame through it.
//
// Everything the views read is computed and announced on the interface
// thread (setters, geometry changes, hover events); the render thread only
// turns the held picture and rectangle into nodes while the interface
// thread waits. cursorPos always names a pixel of the picture: a pointer on
// the right or bottom edge of the picture gives the last column or row.
// A picture without pixels shows nothing and reports no hover.

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QQuickItem>
#include <QRectF>
#include <QSize>
#include <QtQml/qqmlregistration.h>

namespace qor::ir {

class ImageView : public QQuickItem
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
  Q_PROPERTY(QPoint cursorPos READ cursorPos NOTIFY cursorPosChanged)
  Q_PROPERTY(QPointF hoverPos READ hoverPos NOTIFY hoverPosChanged)
  Q_PROPERTY(bool preserveAspectRatio READ preserveAspectRatio WRITE setPreserveAspectRatio NOTIFY
                 preserveAspectRatioChanged)
  Q_PROPERTY(bool hFlip READ hFlip WRITE setHFlip NOTIFY hFlipChanged)
  Q_PROPERTY(bool vFlip READ vFlip WRITE setVFlip NOTIFY vFlipChanged)
  Q_PROPERTY(int angle READ angle WRITE setAngle NOTIFY angleChanged)
  Q_PROPERTY(QSize realSize READ realSize WRITE setRealSize NOTIFY realSizeChanged)
  Q_PROPERTY(QSize imageSize READ imageSize NOTIFY imageSizeChanged)
  Q_PROPERTY(QSize adjustedRealSize READ adjustedRealSize NOTIFY adjustedRealSizeChanged)
  Q_PROPERTY(QSize adjustedImageSize READ adjustedImageSize NOTIFY adjustedImageSizeChanged)
  Q_PROPERTY(QRectF displayRect READ displayRect NOTIFY displayRectChanged)

public:
  explicit ImageView(QQuickItem* parent = nullptr);
  ~ImageView() override;

  QImage image() const { return m_image; }
  // Every assignment replaces the texture at the next paint; a new size
  // announces realSize and adjustedRealSize (until realSize was set once),
  // imageSize and adjustedImageSize, in that order.
  void setImage(const QImage& image);
  QPoint cursorPos() const { return m_cursorPos; }
  QPointF hoverPos() const { return m_hoverPos; }
  bool preserveAspectRatio() const { return m_preserveAspectRatio; }
  void setPreserveAspectRatio(bool preserve);
  bool hFlip() const { return m_hFlip; }
  void setHFlip(bool flip);
  bool vFlip() const { return m_vFlip; }
  void setVFlip(bool flip);
  int angle() const { return m_angle; }
  // Normalised to a quarter turn first (NormalizeQuarterTurn).
  void setAngle(int angle);
  // The real size once it was set (even to the picture's own size), else
  // the picture's size.
  QSize realSize() const { return m_realSizeSet ? m_realSize : imageSize(); }
  void setRealSize(const QSize& size);
  QSize imageSize() const { return m_image.size(); }
  QSize adjustedRealSize() const { return Adjusted(realSize()); }
  QSize adjustedImageSize() const { return Adjusted(imageSize()); }
  QRectF displayRect() const { return m_displayRect; }

Q_SIGNALS:
  // Announced for every assignment (the picture is read again at the next
  // paint either way).
  void imageChanged();
  void cursorPosChanged();
  void hoverPosChanged();
  void preserveAspectRatioChanged();
  void hFlipChanged();
  void vFlipChanged();
  void angleChanged();
  void realSizeChanged();
  void imageSizeChanged();
  void adjustedRealSizeChanged();
  void adjustedImageSizeChanged();
  void displayRectChanged();
  // The pointer came into the display rectangle, and left it or the item.
  void entered();
  void exited();

protected:
  void hoverEnterEvent(QHoverEvent* event) override;
  void hoverMoveEvent(QHoverEvent* event) override;
  void hoverLeaveEvent(QHoverEvent* event) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
  QSize Adjusted(const QSize& size) const { return m_transposed ? size.transposed() : size; }
  // The flags derived from hFlip, vFlip and angle.
  void UpdateOrientation();
  // Recomputes the display rectangle and announces a change.
  void UpdateDisplayRect();
  void HoverAt(const QPointF& position);

  QImage m_image;
  QPoint m_cursorPos;
  QPointF m_hoverPos;
  bool m_imageDirty = false;
  bool m_preserveAspectRatio = true;
  bool m_effectiveHFlip = false;
  bool m_effectiveVFlip = false;
  bool m_transposed = false;
  QSize m_realSize{-1, -1};
  bool m_realSizeSet = false;
  bool m_hFlip = false;
  bool m_vFlip = false;
  int m_angle = 0;
  QRectF m_displayRect;
  bool m_hovered = false;
};

} // namespace qor::ir
