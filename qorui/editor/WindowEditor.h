#pragma once

// A painted item on which the user chooses a window, a rectangle of sensor
// pixels, over a picture of the sensor: the window is shaded green with an
// outline and handle marks, and its edges, corners or the whole window are
// dragged with the mouse. Every change stays on the sensor's grid: positions
// and sizes snap to the increment, sizes stay between the minimum and the
// maximum, the window stays inside (0, 0, maxSize), and in centred mode it
// stays centred. isWindowValid tells whether the current window keeps all
// rules, so that a form can refuse one that does not.
//
// In sub-window mode the editable area (0, 0, maxSize) is part of a larger
// full frame at subWindowPosition, and what lies outside it is shaded.
//
// Item and sensor coordinates scale by the ratio of the item's size to the
// reference size B (maxSize, or the larger of maxSize and fullSize in each
// dimension in sub-window mode), rounding halves away from zero. An item
// that has no size yet maps every point to the origin.

#include <QImage>
#include <QPoint>
#include <QQuickPaintedItem>
#include <QRect>
#include <QSize>
#include <QtQml/qqmlregistration.h>

namespace qor::ui {

class WindowEditor : public QQuickPaintedItem
{
  Q_OBJECT
  QML_NAMED_ELEMENT(WindowEditor)
  Q_PROPERTY(QImage previewImage READ previewImage WRITE setPreviewImage NOTIFY previewImageChanged)
  Q_PROPERTY(QRect previewWindow READ previewWindow WRITE setPreviewWindow NOTIFY previewWindowChanged)
  Q_PROPERTY(bool hFlip READ hFlip WRITE setHFlip NOTIFY hFlipChanged)
  Q_PROPERTY(bool vFlip READ vFlip WRITE setVFlip NOTIFY vFlipChanged)
  Q_PROPERTY(QRect window READ windowRect WRITE setWindowRect NOTIFY windowChanged)
  Q_PROPERTY(QSize minSize READ minSize WRITE setMinSize NOTIFY minSizeChanged)
  Q_PROPERTY(QSize maxSize READ maxSize WRITE setMaxSize NOTIFY maxSizeChanged)
  Q_PROPERTY(QPoint increment READ increment WRITE setIncrement NOTIFY incrementChanged)
  Q_PROPERTY(bool tracking READ tracking NOTIFY trackingChanged)
  Q_PROPERTY(bool isWindowValid READ isWindowValid NOTIFY isWindowValidChanged)
  Q_PROPERTY(bool centeredOnly READ centeredOnly WRITE setCenteredOnly NOTIFY centeredOnlyChanged)
  Q_PROPERTY(bool isSubWindow READ isSubWindow WRITE setIsSubWindow NOTIFY isSubWindowChanged)
  Q_PROPERTY(QSize fullSize READ fullSize WRITE setFullSize NOTIFY fullSizeChanged)
  Q_PROPERTY(QPoint subWindowPosition READ subWindowPosition WRITE setSubWindowPosition NOTIFY subWindowPositionChanged)
  Q_PROPERTY(bool decimating READ decimating WRITE setDecimating NOTIFY decimatingChanged)
  Q_PROPERTY(QSize fpaSize READ fpaSize WRITE setFpaSize NOTIFY fpaSizeChanged)

public:
  // What a press picks: an edge, a corner or the whole window.
  enum EHandle
  {
    NoHandle = 0,
    TopEdge = 1,
    LeftEdge = 2,
    BottomEdge = 3,
    RightEdge = 4,
    TopLeftCorner = 5,
    BottomRightCorner = 6,
    TopRightCorner = 7,
    BottomLeftCorner = 8,
    MoveWindow = 9,
  };

  explicit WindowEditor(QQuickItem* parent = nullptr);
  ~WindowEditor() override;

  QImage previewImage() const { return m_previewImage; }
  void setPreviewImage(const QImage& image);
  QRect previewWindow() const { return m_previewWindow; }
  void setPreviewWindow(const QRect& rect);
  bool hFlip() const { return m_hFlip; }
  void setHFlip(bool flip);
  bool vFlip() const { return m_vFlip; }
  void setVFlip(bool flip);
  QRect windowRect() const { return m_window; }
  // Ignored for an empty rectangle or one left of or above the origin; in
  // centred mode it is first moved to the centred place.
  void setWindowRect(const QRect& rect);
  QSize minSize() const { return m_minSize; }
  void setMinSize(const QSize& size);
  QSize maxSize() const { return m_maxSize; }
  void setMaxSize(const QSize& size);
  QPoint increment() const { return m_increment; }
  void setIncrement(const QPoint& increment);
  bool tracking() const { return m_tracking; }
  bool isWindowValid() const;
  bool centeredOnly() const { return m_centeredOnly; }
  void setCenteredOnly(bool centered);
  bool isSubWindow() const { return m_isSubWindow; }
  void setIsSubWindow(bool subWindow);
  QSize fullSize() const { return m_fullSize; }
  void setFullSize(const QSize& size);
  QPoint subWindowPosition() const { return m_subWindowPosition; }
  void setSubWindowPosition(const QPoint& position);
  bool decimating() const { return m_decimating; }
  void setDecimating(bool decimating);
  QSize fpaSize() const { return m_fpaSize; }
  void setFpaSize(const QSize& size);

  // Kept for the views that call it; the item adjusts itself.
  Q_INVOKABLE void adjustDisplay() {}

  void paint(QPainter* painter) override;

  // The part of a picture shown for a reference size: the middle of the
  // picture cut to the reference's aspect, whole rows or whole columns.
  static QRect sourceRect(const QSize& picture, const QSize& reference);
  // The handle under an item point, NoHandle for none.
  int handleAt(const QPoint& itemPoint) const;

Q_SIGNALS:
  void previewImageChanged();
  void previewWindowChanged();
  void hFlipChanged();
  void vFlipChanged();
  void windowChanged();
  void minSizeChanged();
  void maxSizeChanged();
  void incrementChanged();
  void trackingChanged();
  void isWindowValidChanged();
  void centeredOnlyChanged();
  void isSubWindowChanged();
  void fullSizeChanged();
  void subWindowPositionChanged();
  void decimatingChanged();
  void fpaSizeChanged();

protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;
  void hoverEnterEvent(QHoverEvent* event) override;
  void hoverMoveEvent(QHoverEvent* event) override;
  void hoverLeaveEvent(QHoverEvent* event) override;

private:
  QSizeF referenceSize() const;
  QPoint itemToSensor(const QPointF& point) const;
  QRect sensorToItem(const QRect& rect) const;
  QPoint centeredPosition(const QSize& size) const;
  // The window after a drag of the active handle by (dx, dy) sensor pixels.
  QRect draggedWindow(int dx, int dy) const;
  void commitWindow(const QRect& rect);
  // A write that stores, signals and repaints a different value.
  template <class T>
  void storeAndRepaint(T& member, const T& value, void (WindowEditor::*changed)());
  // Runs a change and signals a change of validity.
  template <class Change>
  void changeWithValidity(Change change);

  QImage m_defaultPicture;
  QImage m_decimationPicture;
  bool m_hFlip = false;
  bool m_vFlip = false;
  QRect m_window{0, 0, 320, 256};
  QSize m_minSize{1, 1};
  QSize m_maxSize{320, 256};
  QSize m_fpaSize{320, 256};
  QPoint m_increment{1, 1};
  bool m_tracking = false;
  int m_activeHandle = NoHandle;
  QRect m_dragStartWindow;
  QPoint m_pressPosition;
  bool m_centeredOnly = false;
  bool m_isSubWindow = false;
  QSize m_fullSize{320, 256};
  QPoint m_subWindowPosition;
  QImage m_previewImage;
  QRect m_previewWindow;
  bool m_decimating = false;
};

} // namespace qor::ui
