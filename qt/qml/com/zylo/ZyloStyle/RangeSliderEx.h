#pragma once

// The native part of the style's two-handle range slider. It holds two
// values, first and second, between from and to (from may be greater than
// to: a reversed range), maps them to positions on the track and handles the
// pointer itself: a press on a handle drags that handle's value, a press on
// the bar between the handles (the gutter) drags both with their distance
// kept, hovering marks the handle or gutter under the pointer, and snapping
// rounds dragged values to multiples of the step. It draws nothing: the view
// supplies the track (background), the two handle items and the gutter, and
// they become the slider's child items when assigned.

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class RangeSliderEx;

// One handle of the slider: its value, its item, its pressed and hovered
// flags and the positions derived from the value.
class RangeSliderExHandle : public QObject
{
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
  Q_PROPERTY(QQuickItem* handle READ handle WRITE setHandle NOTIFY handleChanged)
  Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY pressedChanged)
  Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY hoveredChanged)
  Q_PROPERTY(double position READ position NOTIFY positionChanged)
  Q_PROPERTY(double visualPosition READ visualPosition NOTIFY visualPositionChanged)

public:
  explicit RangeSliderExHandle(RangeSliderEx* slider);

  double value() const { return m_value; }
  // Any value is taken as it is, also one outside the range.
  void setValue(double value);
  QQuickItem* handle() const { return m_handle; }
  // A replaced item is hidden and taken out of the slider.
  void setHandle(QQuickItem* item);
  bool pressed() const { return m_pressed; }
  void setPressed(bool pressed);
  bool hovered() const { return m_hovered; }
  void setHovered(bool hovered);
  // The value's place on the track, 0 to 1 from `from` to `to`.
  double position() const;
  // The place on the screen: vertical sliders grow upwards, horizontal ones
  // run from the right in right-to-left locales.
  double visualPosition() const;

  // One step (stepSize, or 0.1 while it is not positive), kept in the range.
  Q_INVOKABLE void increase();
  Q_INVOKABLE void decrease();

Q_SIGNALS:
  void valueChanged();
  void handleChanged();
  void pressedChanged();
  void hoveredChanged();
  void positionChanged();
  void visualPositionChanged();
  // A drag of this handle changed its value.
  void moved();

private:
  friend class RangeSliderEx;
  void positionsChanged();

  RangeSliderEx* m_slider;
  double m_value = 0.0;
  QPointer<QQuickItem> m_handle;
  bool m_pressed = false;
  bool m_hovered = false;
};

class RangeSliderEx : public QQuickItem
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double from READ from WRITE setFrom NOTIFY fromChanged)
  Q_PROPERTY(double to READ to WRITE setTo NOTIFY toChanged)
  Q_PROPERTY(RangeSliderExHandle* first READ first CONSTANT)
  Q_PROPERTY(RangeSliderExHandle* second READ second CONSTANT)
  Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation NOTIFY orientationChanged)
  Q_PROPERTY(bool horizontal READ horizontal NOTIFY orientationChanged)
  Q_PROPERTY(bool vertical READ vertical NOTIFY orientationChanged)
  Q_PROPERTY(QQuickItem* background READ background WRITE setBackground NOTIFY backgroundChanged)
  Q_PROPERTY(double padding READ padding WRITE setPadding NOTIFY paddingChanged)
  Q_PROPERTY(double leftPadding READ leftPadding WRITE setLeftPadding NOTIFY leftPaddingChanged)
  Q_PROPERTY(double rightPadding READ rightPadding WRITE setRightPadding NOTIFY rightPaddingChanged)
  Q_PROPERTY(double topPadding READ topPadding WRITE setTopPadding NOTIFY topPaddingChanged)
  Q_PROPERTY(double bottomPadding READ bottomPadding WRITE setBottomPadding NOTIFY bottomPaddingChanged)
  Q_PROPERTY(ESNAP_MODE snapMode READ snapMode WRITE setSnapMode NOTIFY snapModeChanged)
  Q_PROPERTY(double stepSize READ stepSize WRITE setStepSize NOTIFY stepSizeChanged)
  Q_PROPERTY(double availableWidth READ availableWidth NOTIFY availableWidthChanged)
  Q_PROPERTY(double availableHeight READ availableHeight NOTIFY availableHeightChanged)
  Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY hoveredChanged)
  Q_PROPERTY(QQuickItem* gutter READ gutter WRITE setGutter NOTIFY gutterChanged)
  Q_PROPERTY(bool gutterHovered READ gutterHovered WRITE setGutterHovered NOTIFY gutterHoveredChanged)
  Q_PROPERTY(bool gutterPressed READ gutterPressed WRITE setGutterPressed NOTIFY gutterPressedChanged)

public:
  // The numbers of the standard slider's snap modes, so that a view may hand
  // them to one. SnapOnRelease snaps nothing here.
  enum ESNAP_MODE
  {
    NoSnap = 0,
    SnapAlways = 1,
    SnapOnRelease = 2,
  };
  Q_ENUM(ESNAP_MODE)

  explicit RangeSliderEx(QQuickItem* parent = nullptr);

  double from() const { return m_from; }
  void setFrom(double from);
  double to() const { return m_to; }
  void setTo(double to);
  RangeSliderExHandle* first() const { return m_first; }
  RangeSliderExHandle* second() const { return m_second; }
  Qt::Orientation orientation() const { return m_orientation; }
  void setOrientation(Qt::Orientation orientation);
  bool horizontal() const { return m_orientation == Qt::Horizontal; }
  bool vertical() const { return m_orientation == Qt::Vertical; }
  QQuickItem* background() const { return m_background; }
  void setBackground(QQuickItem* item);
  // The mean of the four paddings; a write sets all four.
  double padding() const;
  void setPadding(double padding);
  double leftPadding() const { return m_leftPadding; }
  void setLeftPadding(double padding);
  double rightPadding() const { return m_rightPadding; }
  void setRightPadding(double padding);
  double topPadding() const { return m_topPadding; }
  void setTopPadding(double padding);
  double bottomPadding() const { return m_bottomPadding; }
  void setBottomPadding(double padding);
  ESNAP_MODE snapMode() const { return m_snapMode; }
  void setSnapMode(ESNAP_MODE mode);
  double stepSize() const { return m_stepSize; }
  void setStepSize(double step);
  double availableWidth() const { return width() - (m_leftPadding + m_rightPadding); }
  double availableHeight() const { return height() - (m_topPadding + m_bottomPadding); }
  bool hovered() const { return m_hovered; }
  void setHovered(bool hovered);
  QQuickItem* gutter() const { return m_gutter; }
  void setGutter(QQuickItem* item);
  bool gutterHovered() const { return m_gutterHovered; }
  void setGutterHovered(bool hovered);
  bool gutterPressed() const { return m_gutterPressed; }
  void setGutterPressed(bool pressed);

  // Both values, each kept in the range; their order is not enforced.
  Q_INVOKABLE void setValues(double firstValue, double secondValue);

  // The value kept in the range; NaN becomes the lower bound.
  double clamp(double value) const;
  // The step of snapping and of increase/decrease.
  double effectiveStep() const { return m_stepSize > 0 ? m_stepSize : 0.1; }

Q_SIGNALS:
  void fromChanged();
  void toChanged();
  void orientationChanged();
  void backgroundChanged();
  void paddingChanged();
  void leftPaddingChanged();
  void rightPaddingChanged();
  void topPaddingChanged();
  void bottomPaddingChanged();
  void snapModeChanged();
  void stepSizeChanged();
  void availableWidthChanged();
  void availableHeightChanged();
  void hoveredChanged();
  void gutterChanged();
  void gutterHoveredChanged();
  void gutterPressedChanged();
  // A gutter drag moved the pair; the values before they were kept in the
  // range.
  void gutterMoved(double firstVal, double secondVal);

protected:
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hoverEnterEvent(QHoverEvent* event) override;
  void hoverMoveEvent(QHoverEvent* event) override;
  void hoverLeaveEvent(QHoverEvent* event) override;

private:
  enum class EHit
  {
    None,
    First,
    Second,
    Gutter,
  };

  EHit hitTest(const QPointF& point) const;
  // The handle item hit gets z 2, the other one z 1.
  void raise(const RangeSliderExHandle* top);
  void horizontalPaddingChanged();
  void verticalPaddingChanged();

  double m_from = 0.0;
  double m_to = 1.0;
  RangeSliderExHandle* m_first;
  RangeSliderExHandle* m_second;
  Qt::Orientation m_orientation = Qt::Horizontal;
  QPointer<QQuickItem> m_background;
  double m_leftPadding = 0.0;
  double m_topPadding = 0.0;
  double m_rightPadding = 0.0;
  double m_bottomPadding = 0.0;
  ESNAP_MODE m_snapMode = NoSnap;
  double m_stepSize = 0.0;
  bool m_hovered = false;
  QPointer<QQuickItem> m_gutter;
  bool m_gutterHovered = false;
  bool m_gutterPressed = false;
  QPointF m_pressPoint;
  double m_firstAtPress = 0.0;
  double m_secondAtPress = 0.0;
};
