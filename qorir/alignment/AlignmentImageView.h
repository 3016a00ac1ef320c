#pragma once

// A painted item that shows one picture of the image alignment and lets the
// user place, select, drag and nudge its point list, or edit one mask
// rectangle, with zoom, pan, mirror flips and quarter turns. It holds only
// view state: every edit is announced by a change signal and the hosting
// view writes it back to the model.
//
// Coordinates of the interface (points, mask, cursorPos) are source pixels
// (size realSize, unturned). The display turns and mirrors them, scales
// them to the picture when realSize differs from it, and fits the picture
// to the item (zoom 0) or scales it by zoom and shifts it by pan.
//
// A point drag reports once, at the release; a mask drag at every move.

#include "qorir/views/ImageOrientation.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QRect>
#include <QSize>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace qor::ir {

class AlignmentImageView : public QQuickPaintedItem
{
  Q_OBJECT
  QML_ELEMENT

  Q_PROPERTY(QImage image READ image WRITE setImage)
  Q_PROPERTY(QPointF cursorPos READ cursorPos NOTIFY cursorPosChanged)
  Q_PROPERTY(QPointF hoverPos READ hoverPos NOTIFY hoverPosChanged)
  Q_PROPERTY(bool preserveAspectRatio READ preserveAspectRatio WRITE setPreserveAspectRatio NOTIFY
                 preserveAspectRatioChanged)
  Q_PROPERTY(double zoom READ zoom WRITE setZoom NOTIFY zoomChanged)
  Q_PROPERTY(double actualZoom READ actualZoom NOTIFY actualZoomChanged)
  Q_PROPERTY(QPointF pan READ pan WRITE setPan NOTIFY panChanged)
  Q_PROPERTY(bool centerWhenStretched READ centerWhenStretched WRITE setCenterWhenStretched NOTIFY
                 centerWhenStretchedChanged)
  Q_PROPERTY(bool hFlip READ hFlip WRITE setHFlip NOTIFY hFlipChanged)
  Q_PROPERTY(bool vFlip READ vFlip WRITE setVFlip NOTIFY vFlipChanged)
  Q_PROPERTY(int angle READ angle WRITE setAngle NOTIFY angleChanged)
  Q_PROPERTY(QSize realSize READ realSize WRITE setRealSize NOTIFY realSizeChanged)
  Q_PROPERTY(QSize imageSize READ imageSize NOTIFY imageSizeChanged)
  Q_PROPERTY(QSize adjustedRealSize READ adjustedRealSize NOTIFY realSizeChanged)
  Q_PROPERTY(QSize adjustedImageSize READ adjustedImageSize NOTIFY realSizeChanged)
  Q_PROPERTY(QList<QPointF> points READ points WRITE setPoints NOTIFY pointsChanged)
  Q_PROPERTY(bool interactive READ interactive WRITE setInteractive NOTIFY interactiveChanged)
  Q_PROPERTY(QRect maskRoi READ maskRoi WRITE setMaskRoi NOTIFY maskRoiChanged)
  Q_PROPERTY(bool maskRoiEnabled READ maskRoiEnabled WRITE setMaskRoiEnabled NOTIFY maskRoiEnabledChanged)
  Q_PROPERTY(bool showPoints READ showPoints WRITE setShowPoints NOTIFY showPointsChanged)
  Q_PROPERTY(bool showCrosshairsThroughPoints READ showCrosshairsThroughPoints WRITE setShowCrosshairsThroughPoints
                 NOTIFY showCrosshairsThroughPointsChanged)
  Q_PROPERTY(int crosshairThickness READ crosshairThickness WRITE setCrosshairThickness NOTIFY
                 crosshairThicknessChanged)
  Q_PROPERTY(bool useColorBlindSafeCrosshairs READ useColorBlindSafeCrosshairs WRITE setUseColorBlindSafeCrosshairs
                 NOTIFY useColorBlindSafeCrosshairsChanged)

public:
  explicit AlignmentImageView(QQuickItem* parent = nullptr);

  QImage image() const { return m_image; }
  void setImage(const QImage& value);
  QPointF cursorPos() const { return m_cursorPos; }
  QPointF hoverPos() const { return m_hoverPos; }
  bool preserveAspectRatio() const { return m_preserveAspectRatio; }
  void setPreserveAspectRatio(bool value);
  double zoom() const { return m_zoom; }
  void setZoom(double value);
  double actualZoom() const;
  QPointF pan() const { return m_pan; }
  void setPan(const QPointF& value);
  bool centerWhenStretched() const { return m_centerWhenStretched; }
  void setCenterWhenStretched(bool value);
  bool hFlip() const { return m_hFlip; }
  void setHFlip(bool value);
  bool vFlip() const { return m_vFlip; }
  void setVFlip(bool value);
  int angle() const { return m_angle; }
  void setAngle(int value);
  QSize realSize() const { return m_realSizeExplicit ? m_realSize : m_image.size(); }
  void setRealSize(const QSize& value);
  QSize imageSize() const { return m_image.size(); }
  QSize adjustedRealSize() const;
  QSize adjustedImageSize() const;
  QList<QPointF> points() const { return m_points; }
  void setPoints(const QList<QPointF>& value);
  bool interactive() const { return m_interactive; }
  void setInteractive(bool value);
  QRect maskRoi() const { return m_maskRoi; }
  void setMaskRoi(const QRect& value);
  bool maskRoiEnabled() const { return m_maskRoiEnabled; }
  void setMaskRoiEnabled(bool value);
  bool showPoints() const { return m_showPoints; }
  void setShowPoints(bool value);
  bool showCrosshairsThroughPoints() const { return m_showCrosshairs; }
  void setShowCrosshairsThroughPoints(bool value);
  int crosshairThickness() const { return m_crosshairThickness; }
  void setCrosshairThickness(int value);
  bool useColorBlindSafeCrosshairs() const { return m_colorBlindSafe; }
  void setUseColorBlindSafeCrosshairs(bool value);

  Q_INVOKABLE void selectNext();
  Q_INVOKABLE void nudge(int dx, int dy);
  Q_INVOKABLE void nudgeLeft() { nudge(-1, 0); }
  Q_INVOKABLE void nudgeRight() { nudge(1, 0); }
  Q_INVOKABLE void nudgeUp() { nudge(0, -1); }
  Q_INVOKABLE void nudgeDown() { nudge(0, 1); }

  // The mappings between source and item coordinates (for the views and
  // tests).
  Q_INVOKABLE QPointF mapFromSource(const QPointF& source) const { return sourceToItem(source); }
  Q_INVOKABLE QPointF mapToSource(const QPointF& item) const { return itemToSource(item); }

  void paint(QPainter* painter) override;

Q_SIGNALS:
  void cursorPosChanged();
  void hoverPosChanged();
  void preserveAspectRatioChanged();
  void zoomChanged();
  void actualZoomChanged();
  void panChanged();
  void centerWhenStretchedChanged();
  void hFlipChanged();
  void vFlipChanged();
  void angleChanged();
  void realSizeChanged();
  void imageSizeChanged();
  void adjustedImageSizeChanged();
  void adjustedRealSizeChanged();
  void pointsChanged();
  void interactiveChanged();
  void maskRoiChanged();
  void maskRoiEnabledChanged();
  void showPointsChanged();
  void showCrosshairsThroughPointsChanged();
  void crosshairThicknessChanged();
  void useColorBlindSafeCrosshairsChanged();
  void entered();
  void exited();

protected:
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void hoverEnterEvent(QHoverEvent* event) override;
  void hoverMoveEvent(QHoverEvent* event) override;
  void hoverLeaveEvent(QHoverEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  // The fitted picture in item space (zoom 0): its offset and the scale
  // factors per axis.
  struct SFit
  {
    QPointF offset;
    double sx = 1.0;
    double sy = 1.0;
  };
  SFit fit() const;
  QPointF sourceToItem(const QPointF& source) const;
  // Item to display space scaled to realSize; none without a picture.
  std::optional<QPointF> itemToDisplay(const QPointF& item) const;
  QPointF itemToSource(const QPointF& item) const;
  QPointF itemToSourceWhole(const QPointF& item) const;
  // Undoes the flips and the transposition of a display position.
  QPointF displayToSource(double x, double y) const;
  bool insideSource(const QPointF& source) const;
  QPointF clampedPan(const QPointF& value) const;
  void storePan(const QPointF& value);
  // Stores a zoom (clamped; 0 fit); true when it changed.
  bool zoomCore(double value);
  void setFlip(bool& member, bool value, void (AlignmentImageView::*changed)());
  void setOrientation(bool hFlip, bool vFlip, int angle);
  int pointAt(const QPointF& source) const;
  int maskHandleAt(const QPointF& source) const;
  void pointerUpdate(const QPointF& item, const QPointF& source);
  void refreshCursor();
  void startPanning(const QPointF& item);
  void dragMask(const QPointF& source);
  QColor pointColour(int index) const;
  void paintMask(QPainter* painter) const;
  void paintPoints(QPainter* painter, double scale) const;
  // The picture turned, mirrored and scaled to its size in the item, kept
  // while nothing of that changes.
  const QImage& scaledPicture(const QSize& size) const;

  QImage m_image;
  QPointF m_cursorPos;
  QPointF m_hoverPos;
  bool m_preserveAspectRatio = true;
  double m_zoom = 0.0;
  QPointF m_pan;
  bool m_centerWhenStretched = true;
  bool m_hFlip = false;
  bool m_vFlip = false;
  int m_angle = 0;
  SImageOrientation m_orientation;
  QSize m_realSize;
  bool m_realSizeExplicit = false;
  QList<QPointF> m_points;
  bool m_interactive = true;
  QRect m_maskRoi;
  bool m_maskRoiEnabled = false;
  bool m_showPoints = true;
  bool m_showCrosshairs = true;
  int m_crosshairThickness = 1;
  bool m_colorBlindSafe = false;

  bool m_inside = false;
  int m_selected = -1;
  int m_hovered = -1;
  int m_dragged = -1;
  QList<QPointF> m_working;
  int m_dragHandle = 0;
  int m_hoverHandle = 0;
  QRect m_maskAtPress;
  QPointF m_pressPos;
  QPointF m_panAtPress;
  bool m_panning = false;
  bool m_dragging = false;

  mutable QImage m_scaled;
  mutable qint64 m_scaledKey = 0;
  mutable QSize m_scaledSize;
  mutable SImageOrientation m_scaledOrientation;
};

} // namespace qor::ir
