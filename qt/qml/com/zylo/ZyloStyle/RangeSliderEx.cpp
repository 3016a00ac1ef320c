/*
 * A slider with two handles and a gutter that can be dragged as a pair. hitTest() decides which
 * part the pointer is on, for presses and hovering alike. A press stores the pointer position and
 * both values, and every move computes new values from those stored ones, not from the previous
 * move, so clamping and snapping errors do not add up. Release ends the drag. Setters signal only
 * on a change, and the range may run backwards, with from above to.
 */
#include "qt/qml/com/zylo/ZyloStyle/RangeSliderEx.h"

#include <QLocale>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace {

// A property write acts on a different value; NaN always differs.
template <class T>
bool store(T& member, T value)
{
  if (!(member != value))
    return false;
  member = value;
  return true;
}

double itemWidth(const QQuickItem* item)
{
  return item ? item->width() : 0.0;
}

double itemHeight(const QQuickItem* item)
{
  return item ? item->height() : 0.0;
}

bool hits(const QQuickItem* item, const QQuickItem* slider, const QPointF& point)
{
  // contains() expects the item's own coordinates, so the slider's point is mapped first. A
  // missing or disabled item is never hit.
  return item && item->isEnabled() && item->contains(slider->mapToItem(item, point));
}

} // namespace

// RangeSliderExHandle

RangeSliderExHandle::RangeSliderExHandle(RangeSliderEx* slider) : QObject(slider), m_slider(slider) {}

void RangeSliderExHandle::setValue(double value)
{
  // The value is stored as given; the slider clamps before it calls this. The position signals
  // follow even when the position stays pinned at an end.
  if (!store(m_value, value))
    return;
  Q_EMIT valueChanged();
  positionsChanged();
}

void RangeSliderExHandle::setHandle(QQuickItem* item)
{
  if (item == m_handle)
    return;
  // The old item is hidden and detached but not deleted. A null item just leaves the handle
  // without a visual.
  if (m_handle) {
    m_handle->setVisible(false);
    m_handle->setParentItem(nullptr);
  }
  m_handle = item;
  Q_EMIT handleChanged();
  if (item)
    item->setParentItem(m_slider);
}

void RangeSliderExHandle::setPressed(bool pressed)
{
  if (store(m_pressed, pressed))
    Q_EMIT pressedChanged();
}

void RangeSliderExHandle::setHovered(bool hovered)
{
  if (store(m_hovered, hovered))
    Q_EMIT hoveredChanged();
}

double RangeSliderExHandle::position() const
{
  // Works for a reversed range too: value 4 in 10 to 0 gives -6 / -10 = 0.6. When from equals to,
  // the division yields not-a-number or an infinity; the negated test sends not-a-number to 0, and
  // the infinities end at 0 or 1.
  const double q = (m_value - m_slider->from()) / (m_slider->to() - m_slider->from());
  if (!(q > 0))
    return 0.0;
  return q > 1 ? 1.0 : q;
}

double RangeSliderExHandle::visualPosition() const
{
  // The y axis points down, so a vertical slider at position 0.25 sits at 0.75 from the top, which
  // puts from at the bottom. Right-to-left text mirrors a horizontal slider in the same way.
  if (m_slider->vertical() || QLocale::system().textDirection() == Qt::RightToLeft)
    return 1.0 - position();
  return position();
}

void RangeSliderExHandle::increase()
{
  // Clamped to the slider's range. Unlike a drag, a step does not emit moved().
  setValue(m_slider->clamp(m_value + m_slider->effectiveStep()));
}

void RangeSliderExHandle::decrease()
{
  setValue(m_slider->clamp(m_value - m_slider->effectiveStep()));
}

void RangeSliderExHandle::positionsChanged()
{
  Q_EMIT positionChanged();
  Q_EMIT visualPositionChanged();
}

// RangeSliderEx

RangeSliderEx::RangeSliderEx(QQuickItem* parent)
    : QQuickItem(parent), m_first(new RangeSliderExHandle(this)), m_second(new RangeSliderExHandle(this))
{
  // QQuickItem gets neither hover events nor mouse buttons by default; the event handlers below
  // depend on both calls.
  setAcceptHoverEvents(true);
  setAcceptedMouseButtons(Qt::LeftButton);
}

void RangeSliderEx::setFrom(double from)
{
  if (!store(m_from, from))
    return;
  Q_EMIT fromChanged();
  // Both positions are measured from this end. The values themselves are not clamped again; one
  // left outside the new range shows at an end through position().
  m_first->positionsChanged();
  m_second->positionsChanged();
}

void RangeSliderEx::setTo(double to)
{
  if (!store(m_to, to))
    return;
  Q_EMIT toChanged();
  m_first->positionsChanged();
  m_second->positionsChanged();
}

void RangeSliderEx::setOrientation(Qt::Orientation orientation)
{
  if (store(m_orientation, orientation))
    Q_EMIT orientationChanged();
}

void RangeSliderEx::setBackground(QQuickItem* item)
{
  if (item == m_background)
    return;
  m_background = item;
  Q_EMIT backgroundChanged();
  if (item) {
    item->setParentItem(this);
    // A negative z draws the item behind the slider and its other children.
    item->setZ(-1);
  }
}

double RangeSliderEx::padding() const
{
  // The mean of the four sides: 2, 4, 6 and 8 give 5.
  return (m_leftPadding + m_rightPadding + m_topPadding + m_bottomPadding) * 0.25;
}

void RangeSliderEx::setPadding(double padding)
{
  // Each side is compared, not the mean: sides of 0, 10, 0 and 10 also average 5 but must still be
  // set to 5.
  if (m_leftPadding == padding && m_rightPadding == padding && m_topPadding == padding && m_bottomPadding == padding)
    return;
  // All four sides are stored before the first signal, so a handler never sees a half-changed set.
  m_leftPadding = m_rightPadding = m_topPadding = m_bottomPadding = padding;
  Q_EMIT paddingChanged();
  Q_EMIT leftPaddingChanged();
  Q_EMIT rightPaddingChanged();
  Q_EMIT topPaddingChanged();
  Q_EMIT bottomPaddingChanged();
  Q_EMIT availableWidthChanged();
  Q_EMIT availableHeightChanged();
}

void RangeSliderEx::horizontalPaddingChanged()
{
  Q_EMIT paddingChanged();
  Q_EMIT availableWidthChanged();
}

void RangeSliderEx::verticalPaddingChanged()
{
  Q_EMIT paddingChanged();
  Q_EMIT availableHeightChanged();
}

void RangeSliderEx::setLeftPadding(double padding)
{
  if (!store(m_leftPadding, padding))
    return;
  Q_EMIT leftPaddingChanged();
  horizontalPaddingChanged();
}

void RangeSliderEx::setRightPadding(double padding)
{
  if (!store(m_rightPadding, padding))
    return;
  Q_EMIT rightPaddingChanged();
  horizontalPaddingChanged();
}

void RangeSliderEx::setTopPadding(double padding)
{
  if (!store(m_topPadding, padding))
    return;
  Q_EMIT topPaddingChanged();
  verticalPaddingChanged();
}

void RangeSliderEx::setBottomPadding(double padding)
{
  if (!store(m_bottomPadding, padding))
    return;
  Q_EMIT bottomPaddingChanged();
  verticalPaddingChanged();
}

void RangeSliderEx::setSnapMode(ESNAP_MODE mode)
{
  if (store(m_snapMode, mode))
    Q_EMIT snapModeChanged();
}

void RangeSliderEx::setStepSize(double step)
{
  if (store(m_stepSize, step))
    Q_EMIT stepSizeChanged();
}

void RangeSliderEx::setHovered(bool hovered)
{
  if (store(m_hovered, hovered))
    Q_EMIT hoveredChanged();
}

void RangeSliderEx::setGutter(QQuickItem* item)
{
  if (item == m_gutter)
    return;
  m_gutter = item;
  Q_EMIT gutterChanged();
  if (item)
    item->setParentItem(this);
}

void RangeSliderEx::setGutterHovered(bool hovered)
{
  if (store(m_gutterHovered, hovered))
    Q_EMIT gutterHoveredChanged();
}

void RangeSliderEx::setGutterPressed(bool pressed)
{
  if (store(m_gutterPressed, pressed))
    Q_EMIT gutterPressedChanged();
}

void RangeSliderEx::setValues(double firstValue, double secondValue)
{
  // Each value is clamped to the range on its own; the two are not sorted against each other.
  // Handlers of the first change still see the old second value.
  m_first->setValue(clamp(firstValue));
  m_second->setValue(clamp(secondValue));
}

double RangeSliderEx::clamp(double value) const
{
  // min and max make this work for a reversed range: 12 in 10 to 0 becomes 10. Not-a-number fails
  // the comparison and becomes the lower bound.
  const double lo = std::min(m_from, m_to);
  const double hi = std::max(m_from, m_to);
  const double raised = value > lo ? value : lo;
  return std::min(raised, hi);
}

RangeSliderEx::EHit RangeSliderEx::hitTest(const QPointF& point) const
{
  const QQuickItem* firstItem = m_first->handle();
  const QQuickItem* secondItem = m_second->handle();
  const bool firstHit = hits(firstItem, this, point);
  const bool secondHit = hits(secondItem, this, point);
  if (firstHit && secondHit) {
    // Overlapping handles: one at its end of the range gives way to the
    // other, so that the pair can always be opened; otherwise the handle
    // whose outer edge is nearer wins.
    const bool reversed = m_from > m_to;
    const double firstValue = m_first->value(), secondValue = m_second->value();
    // In a range of 0 to 10 with both handles at 0, the second is picked, as only it can move up;
    // with both at 10, the first is picked, as only it can move down.
    const bool firstAtStart = reversed ? firstValue >= m_from : firstValue <= m_from;
    const bool secondAtEnd = reversed ? secondValue <= m_to : secondValue >= m_to;
    if (firstAtStart && !secondAtEnd)
      return EHit::Second;
    if (!firstAtStart && secondAtEnd)
      return EHit::First;
    if (horizontal()) {
      // The outer edges are the first handle's left and the second's right. With handles 10 wide
      // at x 40 and 44, a point at 47 is 7 from both edges, and the tie goes to the second.
      const double dFirst = std::abs(point.x() - firstItem->x());
      const double dSecond = std::abs(point.x() - (secondItem->x() + secondItem->width()));
      return dSecond <= dFirst ? EHit::Second : EHit::First;
    }
    // In the vertical case the first handle is the lower one, so its outer edge is its bottom and
    // the second's is its top. Here a tie goes to the first.
    const double dFirst = std::abs(point.y() - (firstItem->y() + firstItem->height()));
    const double dSecond = std::abs(point.y() - secondItem->y());
    return dFirst <= dSecond ? EHit::First : EHit::Second;
  }
  if (firstHit)
    return EHit::First;
  if (secondHit)
    return EHit::Second;
  // The gutter comes last, so a handle lying over it takes the pointer.
  return hits(m_gutter, this, point) ? EHit::Gutter : EHit::None;
}

void RangeSliderEx::raise(const RangeSliderExHandle* top)
{
  // Gives the handles different z values, so the one last used is drawn over the other where they
  // overlap.
  const RangeSliderExHandle* other = top == m_first ? m_second : m_first;
  if (top->handle())
    top->handle()->setZ(2);
  if (other->handle())
    other->handle()->setZ(1);
}

void RangeSliderEx::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.width() != oldGeometry.width())
    Q_EMIT availableWidthChanged();
  if (newGeometry.height() != oldGeometry.height())
    Q_EMIT availableHeightChanged();
}

void RangeSliderEx::mousePressEvent(QMouseEvent* event)
{
  event->accept();
  const EHit hit = hitTest(event->position());
  // hit names a single part, so at most one of the three pressed flags is set during a drag.
  m_first->setPressed(hit == EHit::First);
  m_second->setPressed(hit == EHit::Second);
  setGutterPressed(hit == EHit::Gutter);
  if (hit == EHit::First)
    raise(m_first);
  else if (hit == EHit::Second)
    raise(m_second);
  m_pressPoint = event->position();
  // The base for every move of this drag, clamped so that a value outside the range starts from
  // its end.
  m_firstAtPress = clamp(m_first->value());
  m_secondAtPress = clamp(m_second->value());
  // Keeps an ancestor such as a Flickable from taking over the drag.
  setKeepMouseGrab(true);
}

void RangeSliderEx::mouseMoveEvent(QMouseEvent* event)
{
  event->accept();
  const QPointF p = event->position();
  const QQuickItem* firstItem = m_first->handle();
  const QQuickItem* secondItem = m_second->handle();
  double length = 0.0, travel = 0.0;
  if (horizontal()) {
    // Half of each handle is taken off the track. With 220 available and handles 20 wide, length
    // is 200, and 50 of travel in a range of 0 to 10 gives a delta of 2.5.
    length = availableWidth() - itemWidth(firstItem) / 2 - itemWidth(secondItem) / 2;
    travel = p.x() - m_pressPoint.x();
  } else {
    length = availableHeight() - itemHeight(firstItem) / 2 - itemHeight(secondItem) / 2;
    // Negated because y grows downwards while dragging up must move towards to.
    travel = -(p.y() - m_pressPoint.y());
  }
  // Without a track there is no distance to turn into values.
  if (!(length > 0))
    return;
  const bool reversed = m_from > m_to;
  const double lo = std::min(m_from, m_to), hi = std::max(m_from, m_to);
  double delta = (hi - lo) * travel / length;
  // In a range of 10 to 0 the same travel towards to must lower the value, so 2.5 becomes -2.5.
  if (reversed)
    delta = -delta;

  double f = clamp(m_firstAtPress + delta);
  double s = clamp(m_secondAtPress + delta);
  if (m_snapMode == SnapAlways) {
    const double step = effectiveStep();
    // Snaps to multiples of the step counted from 0, not from the start of the range: 7.3 with
    // step 2 gives round(3.65) * 2 = 8.
    f = std::round(f / step) * step;
    s = std::round(s / step) * step;
  }

  if (m_first->pressed()) {
    // The first handle stops at the second one's value at the press: with 2 and 6, a drag to 8
    // gives 6. In a reversed range the first value is the larger, so max takes the place of min.
    const double value = reversed ? std::max(f, m_secondAtPress) : std::min(f, m_secondAtPress);
    if (value != m_first->value()) {
      m_first->setValue(value);
      raise(m_first);
      Q_EMIT m_first->moved();
    }
  }
  if (m_second->pressed()) {
    const double value = reversed ? std::min(s, m_firstAtPress) : std::max(s, m_firstAtPress);
    if (value != m_second->value()) {
      m_second->setValue(value);
      raise(m_second);
      Q_EMIT m_second->moved();
    }
  }
  if (m_gutterPressed) {
    // The gutter moves both values and keeps their distance; snapping is not applied. For 2 and 5
    // in 0 to 10, a delta of 7 gives 9 and 12, which is pushed back to 7 and 10.
    const double w = std::abs(m_secondAtPress - m_firstAtPress);
    double a = m_firstAtPress + delta;
    double b = 0.0;
    if (!reversed) {
      a = std::max(a, m_from);
      b = a + w;
      if (b > m_to) {
        b = m_to;
        a = m_to - w;
      }
    } else {
      // The mirror image for a reversed range: 5 and 2 in 10 to 0 with a delta of -4 give 1 and
      // -2, pushed back to 3 and 0.
      a = std::min(a, m_from);
      b = a - w;
      if (b < m_to) {
        b = m_to;
        a = m_to + w;
      }
    }
    const double firstBefore = m_first->value(), secondBefore = m_second->value();
    m_first->setValue(clamp(a));
    m_second->setValue(clamp(b));
    // A pointer back at the press point puts the pair back where it was;
    // only a move that changes nothing there goes unreported.
    const bool changed = m_first->value() != firstBefore || m_second->value() != secondBefore;
    if (changed || a != m_firstAtPress || b != m_secondAtPress)
      Q_EMIT gutterMoved(a, b);
  }
}

void RangeSliderEx::mouseReleaseEvent(QMouseEvent* event)
{
  event->accept();
  // Clears all three flags without asking which part was pressed.
  m_first->setPressed(false);
  m_second->setPressed(false);
  setGutterPressed(false);
  setKeepMouseGrab(false);
}

void RangeSliderEx::hoverEnterEvent(QHoverEvent* event)
{
  setHovered(true);
  // The pointer may enter right over a handle or the gutter, so the parts are tested at once and
  // not only on the next move.
  hoverMoveEvent(event);
}

void RangeSliderEx::hoverMoveEvent(QHoverEvent* event)
{
  const EHit hit = hitTest(event->position());
  m_first->setHovered(hit == EHit::First);
  m_second->setHovered(hit == EHit::Second);
  setGutterHovered(hit == EHit::Gutter);
  // Raising on hover brings the handle a press would pick to the front before the press.
  if (hit == EHit::First)
    raise(m_first);
  else if (hit == EHit::Second)
    raise(m_second);
}

void RangeSliderEx::hoverLeaveEvent(QHoverEvent* /*event*/)
{
  m_first->setHovered(false);
  m_second->setHovered(false);
  setGutterHovered(false);
  setHovered(false);
}
