/*
 * Lets the user place a rectangle on a sensor with the mouse and paints it over a picture.
 * Rectangles and limits are kept in sensor pixels; itemToSensor and sensorToItem convert through
 * the scale that referenceSize sets. A press picks a handle with handleAt and records the starting
 * window, each move rebuilds the window from that start in draggedWindow, and commitWindow stores,
 * signals and repaints. Changed limits do not correct the window: isWindowValid judges it on
 * demand, and changeWithValidity signals when that judgement flips.
 */
#include "qorui/editor/WindowEditor.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qor::ui {

namespace {

// Halves away from zero, then to int.
int roundToInt(double value)
{
  return static_cast<int>(std::round(value));
}

// The multiple of the step nearest to the value.
int snap(int value, int step)
{
  // With step 8, 13 gives 1.625, rounded to 2, so 16; 11 gives 1.375 and so 8. A half goes away
  // from zero: 12 becomes 16 and -12 becomes -16. The step must not be zero.
  return step * roundToInt(static_cast<double>(value) / step);
}

Qt::CursorShape cursorFor(int handle)
{
  switch (handle) {
  case WindowEditor::TopEdge:
  case WindowEditor::BottomEdge:
    return Qt::SizeVerCursor;
  case WindowEditor::LeftEdge:
  case WindowEditor::RightEdge:
    return Qt::SizeHorCursor;
  case WindowEditor::TopLeftCorner:
  case WindowEditor::BottomRightCorner:
    return Qt::SizeFDiagCursor;
  case WindowEditor::TopRightCorner:
  case WindowEditor::BottomLeftCorner:
    return Qt::SizeBDiagCursor;
  // Serves MoveWindow; for NoHandle hoverMoveEvent unsets the cursor instead of asking here.
  default:
    return Qt::SizeAllCursor;
  }
}

} // namespace

WindowEditor::WindowEditor(QQuickItem* parent)
    : QQuickPaintedItem(parent), m_defaultPicture(QStringLiteral(":/qorui/images/wspreview.png")),
      m_decimationPicture(QStringLiteral(":/qorui/images/wspreview-decimation.png"))
{
  setFocus(true);
  // Keeps an item around the editor, such as a Flickable, from taking over a drag in progress.
  setKeepMouseGrab(true);
  setAcceptHoverEvents(true);
  setAcceptedMouseButtons(Qt::LeftButton);
}

WindowEditor::~WindowEditor() = default;

template <class Change>
void WindowEditor::changeWithValidity(Change change)
{
  // Validity is computed, not stored, so it is compared before and after. The change sends its own
  // signal inside the call, and isWindowValidChanged follows it. Whatever isWindowValid reads
  // (window, limits, increment, centring) has to be changed through here.
  const bool wasValid = isWindowValid();
  change();
  if (isWindowValid() != wasValid)
    Q_EMIT isWindowValidChanged();
}

template <class T>
void WindowEditor::storeAndRepaint(T& member, const T& value, void (WindowEditor::*changed)())
{
  // Meant for members that isWindowValid does not read: a change made through here never signals
  // isWindowValidChanged.
  if (member == value)
    return;
  member = value;
  Q_EMIT(this->*changed)();
  update();
}

void WindowEditor::setPreviewImage(const QImage& image)
{
  // There is no comparison with the old image: each call signals and repaints.
  m_previewImage = image;
  Q_EMIT previewImageChanged();
  update();
}

void WindowEditor::setPreviewWindow(const QRect& rect)
{
  storeAndRepaint(m_previewWindow, rect, &WindowEditor::previewWindowChanged);
}

void WindowEditor::setHFlip(bool flip)
{
  storeAndRepaint(m_hFlip, flip, &WindowEditor::hFlipChanged);
}

void WindowEditor::setVFlip(bool flip)
{
  storeAndRepaint(m_vFlip, flip, &WindowEditor::vFlipChanged);
}

void WindowEditor::setWindowRect(const QRect& rect)
{
  // A negative corner or an empty size is ignored without a signal. A window that is too large or
  // off the increment is taken as given, and isWindowValid reports it.
  if (rect == m_window || rect.x() < 0 || rect.y() < 0 || rect.width() <= 0 || rect.height() <= 0)
    return;
  QRect placed = rect;
  // With centring on, only the size of the given rectangle counts; its position is replaced.
  if (m_centeredOnly)
    placed.moveTopLeft(centeredPosition(placed.size()));
  commitWindow(placed);
}

void WindowEditor::setMinSize(const QSize& size)
{
  if (size == m_minSize || size.width() <= 0 || size.height() <= 0)
    return;
  changeWithValidity([&] {
    m_minSize = size;
    Q_EMIT minSizeChanged();
  });
  update();
}

void WindowEditor::setMaxSize(const QSize& size)
{
  if (size == m_maxSize || size.width() <= 0 || size.height() <= 0)
    return;
  // The window is neither shrunk nor moved to a new maximum; one that no longer fits turns
  // invalid. The repaint is needed because the maximum also sets the drawing scale.
  changeWithValidity([&] {
    m_maxSize = size;
    Q_EMIT maxSizeChanged();
  });
  update();
}

void WindowEditor::setIncrement(const QPoint& increment)
{
  // Increments stay positive because snap, centeredPosition and isWindowValid divide by them. No
  // repaint follows, as nothing painted depends on the increment.
  if (increment == m_increment || increment.x() <= 0 || increment.y() <= 0)
    return;
  changeWithValidity([&] {
    m_increment = increment;
    Q_EMIT incrementChanged();
  });
}

bool WindowEditor::isWindowValid() const
{
  const QRect& w = m_window;
  if (m_centeredOnly && w.topLeft() != centeredPosition(w.size()))
    return false;
  if (w.width() < m_minSize.width() || w.height() < m_minSize.height())
    return false;
  // Touching the far edge is allowed: x 540 with width 100 fits a maximum of 640, x 541 does not.
  if (w.x() + w.width() > m_maxSize.width() || w.y() + w.height() > m_maxSize.height())
    return false;
  // Position and size must both be multiples: with an increment of 8, x 16 passes but width 100
  // leaves 4 and fails.
  return w.x() % m_increment.x() == 0 && w.width() % m_increment.x() == 0 && w.y() % m_increment.y() == 0 &&
         w.height() % m_increment.y() == 0;
}

void WindowEditor::setCenteredOnly(bool centered)
{
  if (centered == m_centeredOnly)
    return;
  // The window is not moved here. One that is off centre turns invalid until it is set or dragged
  // again.
  changeWithValidity([&] {
    m_centeredOnly = centered;
    Q_EMIT centeredOnlyChanged();
  });
  update();
}

void WindowEditor::setIsSubWindow(bool subWindow)
{
  storeAndRepaint(m_isSubWindow, subWindow, &WindowEditor::isSubWindowChanged);
}

void WindowEditor::setFullSize(const QSize& size)
{
  storeAndRepaint(m_fullSize, size, &WindowEditor::fullSizeChanged);
}

void WindowEditor::setSubWindowPosition(const QPoint& position)
{
  storeAndRepaint(m_subWindowPosition, position, &WindowEditor::subWindowPositionChanged);
}

void WindowEditor::setDecimating(bool decimating)
{
  storeAndRepaint(m_decimating, decimating, &WindowEditor::decimatingChanged);
}

void WindowEditor::setFpaSize(const QSize& size)
{
  if (size == m_fpaSize || size.width() <= 0 || size.height() <= 0)
    return;
  m_fpaSize = size;
  Q_EMIT fpaSizeChanged();
  update();
}

QSizeF WindowEditor::referenceSize() const
{
  if (!m_isSubWindow)
    return m_maxSize;
  // The larger value is taken for each axis on its own: a maximum of 640 x 512 in a full size of
  // 1280 x 400 gives 1280 x 512.
  return QSize(std::max(m_maxSize.width(), m_fullSize.width()), std::max(m_maxSize.height(), m_fullSize.height()));
}

QPoint WindowEditor::itemToSensor(const QPointF& point) const
{
  // With a reference 640 wide and an item 320 wide, item x 100 becomes sensor x 200; in a
  // sub-window placed at x 40 it becomes 160, as window coordinates count from the sub-window's
  // corner.
  const QSizeF b = referenceSize();
  const QSizeF s = size();
  // An item that is not laid out yet has no scale.
  QPoint sensor(s.width() > 0 ? roundToInt(b.width() / s.width() * point.x()) : 0,
                s.height() > 0 ? roundToInt(b.height() / s.height() * point.y()) : 0);
  if (m_isSubWindow)
    sensor -= m_subWindowPosition;
  return sensor;
}

QRect WindowEditor::sensorToItem(const QRect& rect) const
{
  QRect r = rect;
  if (m_isSubWindow)
    r.translate(m_subWindowPosition);
  const QSizeF b = referenceSize();
  // The inverse scale of itemToSensor, so the reference must not be empty. Position and size are
  // rounded separately, so a far edge can land one pixel away from where rounding that edge itself
  // would put it.
  const double fx = size().width() / b.width();
  const double fy = size().height() / b.height();
  return QRect(roundToInt(r.x() * fx), roundToInt(r.y() * fy), roundToInt(r.width() * fx), roundToInt(r.height() * fy));
}

QPoint WindowEditor::centeredPosition(const QSize& size) const
{
  const int hx = (m_maxSize.width() - size.width()) / 2;
  const int hy = (m_maxSize.height() - size.height()) / 2;
  // The position is rounded down to the increment: a width of 100 in 640 with increment 8 gives
  // 270, less the remainder 6, so 264. The right margin is then 276, and such a window still
  // counts as centred.
  return QPoint(hx - hx % m_increment.x(), hy - hy % m_increment.y());
}

int WindowEditor::handleAt(const QPoint& itemPoint) const
{
  const QRect& w = m_window;
  const int x = w.x(), y = w.y(), hw = w.width() / 2, hh = w.height() / 2, r = x + w.width(), b = y + w.height();
  // Centres of the 10 x 10 handles in sensor pixels, in the order of the handle constants from
  // TopEdge on, since handle - 1 is the index. Reordering the constants or this list alone would
  // pair squares with the wrong handles.
  const QPoint corners[] = {{x + hw - 5, y - 5}, {x - 5, y + hh - 5}, {x + hw - 5, b - 5}, {r - 5, y + hh - 5},
                            {x - 5, y - 5},      {r - 5, b - 5},      {r - 5, y - 5},      {x - 5, b - 5}};
  for (int handle = TopEdge; handle <= MoveWindow; ++handle) {
    // MoveWindow is tried last, so a handle wins over the window's interior. A centred window has
    // no position to drag, so it offers no move.
    if (handle == MoveWindow && m_centeredOnly)
      break;
    QRect area = sensorToItem(handle == MoveWindow ? w : QRect(corners[handle - 1], QSize(10, 10)));
    // However small the picture is drawn, a handle stays 10 x 10 pixels.
    if (area.width() < 10) {
      // An area 5 wide at left 100 moves to left 98 and then gets width 10, which keeps it about
      // centred. The width is set second because setLeft holds the right edge and so changes the
      // width.
      area.setLeft(area.left() - (10 - area.width()) / 2);
      area.setWidth(10);
    }
    if (area.height() < 10) {
      area.setTop(area.top() - (10 - area.height()) / 2);
      area.setHeight(10);
    }
    if (area.contains(itemPoint))
      return handle;
  }
  return NoHandle;
}

QRect WindowEditor::draggedWindow(int dx, int dy) const
{
  // Built from the window at the press, not the current one, so the rounding of earlier moves does
  // not add up during a drag.
  QRect r = m_dragStartWindow;
  switch (m_activeHandle) {
  case TopEdge:
    r.setTop(r.top() + dy);
    break;
  case LeftEdge:
    r.setLeft(r.left() + dx);
    break;
  case BottomEdge:
    r.setBottom(r.bottom() + dy);
    break;
  case RightEdge:
    r.setRight(r.right() + dx);
    break;
  case TopLeftCorner:
    r.setTopLeft(r.topLeft() + QPoint(dx, dy));
    break;
  case BottomRightCorner:
    r.setBottomRight(r.bottomRight() + QPoint(dx, dy));
    break;
  case TopRightCorner:
    r.setTopRight(r.topRight() + QPoint(dx, dy));
    break;
  case BottomLeftCorner:
    r.setBottomLeft(r.bottomLeft() + QPoint(dx, dy));
    break;
  case MoveWindow:
    r.translate(dx, dy);
    break;
  default:
    break;
  }
  // An edge dragged past the opposite one gives a negative size; this swaps the edges so that the
  // limits below work on a proper rectangle.
  r = r.normalized();

  const int ix = m_increment.x(), iy = m_increment.y();
  const int maxW = m_maxSize.width(), maxH = m_maxSize.height();
  const int minW = m_minSize.width(), minH = m_minSize.height();
  if (m_centeredOnly) {
    // The maximum is applied last and so wins over both the increment and the minimum. Only the
    // size matters here, as the position is worked out anew from it.
    r.setWidth(std::min(maxW, std::max(minW, snap(r.width(), ix))));
    r.setHeight(std::min(maxH, std::max(minH, snap(r.height(), iy))));
    r.moveTopLeft(centeredPosition(r.size()));
  } else if (m_activeHandle == MoveWindow) {
    // A move keeps the size. A window larger than the maximum ends up with a negative corner here,
    // and mouseMoveEvent drops that result.
    r.moveLeft(std::max(0, snap(r.left(), ix)));
    r.moveTop(std::max(0, snap(r.top(), iy)));
    if (r.x() + r.width() > maxW)
      r.moveLeft(maxW - r.width());
    if (r.y() + r.height() > maxH)
      r.moveTop(maxH - r.height());
  } else {
    // setLeft and setTop keep the opposite edge, so the size is snapped only after them. With
    // increment 8, a window at x 16, width 64, whose left edge is dragged by 5 goes to 21, snaps
    // to 24 and gets width 56: its right edge has not moved.
    r.setLeft(snap(r.left(), ix));
    r.setTop(snap(r.top(), iy));
    r.setWidth(snap(r.width(), ix));
    r.setHeight(snap(r.height(), iy));
    if (r.left() < 0)
      r.setLeft(0);
    if (r.top() < 0)
      r.setTop(0);
    // The part beyond the maximum is cut off, not shifted back: x 600 with width 80 in 640 becomes
    // width 40.
    if (r.x() + r.width() > maxW)
      r.setWidth(maxW - r.x());
    if (r.y() + r.height() > maxH)
      r.setHeight(maxH - r.y());
    // The minimum is restored to the right of the left edge; where there is no room for it, the
    // left edge first moves back to maxW - minW. The width comes last because setLeft changes it.
    if (r.width() < minW) {
      if (r.x() + minW > maxW)
        r.setLeft(maxW - minW);
      r.setWidth(minW);
    }
    if (r.height() < minH) {
      if (r.y() + minH > maxH)
        r.setTop(maxH - minH);
      r.setHeight(minH);
    }
  }
  return r;
}

void WindowEditor::commitWindow(const QRect& rect)
{
  // Stores the rectangle as it comes: the callers have already refused negative corners and empty
  // sizes.
  changeWithValidity([&] {
    m_window = rect;
    Q_EMIT windowChanged();
  });
  update();
}

void WindowEditor::focusInEvent(QFocusEvent* event)
{
  event->accept();
}

void WindowEditor::focusOutEvent(QFocusEvent* event)
{
  event->accept();
}

void WindowEditor::mousePressEvent(QMouseEvent* event)
{
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  // Accepted even when no handle is hit, so a press beside the window does not reach items below;
  // tracking then stays off and later moves are ignored.
  event->accept();
  forceActiveFocus(Qt::MouseFocusReason);
  const int handle = handleAt(event->position().toPoint());
  if (handle == NoHandle)
    return;
  m_activeHandle = handle;
  m_tracking = true;
  Q_EMIT trackingChanged();
  m_dragStartWindow = m_window;
  // Kept in sensor pixels, like the positions mouseMoveEvent subtracts it from.
  m_pressPosition = itemToSensor(event->position());
  grabMouse();
}

void WindowEditor::mouseMoveEvent(QMouseEvent* event)
{
  if (!m_tracking)
    return;
  event->accept();
  // An item laid out to nothing during a drag has no scale to turn the
  // pointer into sensor pixels; the window stays.
  if (!(width() > 0) || !(height() > 0))
    return;
  QPoint delta = itemToSensor(event->position()) - m_pressPosition;
  // A centred window grows on both sides at once: moving an edge by 10 has to change the width by
  // 20 for that edge to stay near the pointer.
  if (m_centeredOnly)
    delta *= 2;
  QRect r = draggedWindow(delta.x(), delta.y());
  // While the pointer stays within one snapped step the result is unchanged, and no signal or
  // repaint follows.
  if (r == m_window || r.x() < 0 || r.y() < 0 || r.width() <= 0 || r.height() <= 0)
    return;
  if (m_centeredOnly)
    r.moveTopLeft(centeredPosition(r.size()));
  commitWindow(r);
}

void WindowEditor::mouseReleaseEvent(QMouseEvent* event)
{
  if (!m_tracking)
    return;
  event->accept();
  m_tracking = false;
  Q_EMIT trackingChanged();
  ungrabMouse();
}

void WindowEditor::mouseUngrabEvent() {}

void WindowEditor::hoverEnterEvent(QHoverEvent* event)
{
  event->accept();
}

void WindowEditor::hoverMoveEvent(QHoverEvent* event)
{
  const QPointF position = event->position();
  const int handle = handleAt(QPoint(roundToInt(position.x()), roundToInt(position.y())));
  if (handle == NoHandle)
    unsetCursor();
  else
    setCursor(cursorFor(handle));
}

void WindowEditor::hoverLeaveEvent(QHoverEvent* event)
{
  event->accept();
  unsetCursor();
}

QRect WindowEditor::sourceRect(const QSize& picture, const QSize& reference)
{
  const int pw = picture.width(), ph = picture.height();
  // Nothing to cut from an empty picture or for an empty reference.
  if (pw <= 0 || ph <= 0 || reference.width() <= 0 || reference.height() <= 0)
    return QRect(QPoint(0, 0), picture);
  if (reference.width() == reference.height()) {
    const int side = std::min(pw, ph);
    return QRect((pw - side) / 2, (ph - side) / 2, side, side);
  }
  const double aspect = static_cast<double>(reference.width()) / reference.height();
  if (std::abs(static_cast<double>(pw) / ph - aspect) <= 0.0001)
    return QRect(0, 0, pw, ph);
  // The largest centred part with the reference's aspect is cut, at full width if its rows fit.
  // For a 320 x 256 picture, a 640 x 480 reference gives 240 rows from y 8; a 256 x 512 one would
  // need 640 rows, so 128 columns from x 96 are taken at full height.
  const int rows = static_cast<int>(pw / aspect);
  if (rows <= ph)
    return QRect(0, (ph - rows) / 2, pw, rows);
  const int columns = static_cast<int>(ph * aspect);
  return QRect((pw - columns) / 2, 0, columns, ph);
}

void WindowEditor::paint(QPainter* painter)
{
  const QRect target = boundingRect().toAlignedRect();
  const QImage& picture = m_decimating ? m_decimationPicture : m_defaultPicture;
  if (!picture.isNull()) {
    const bool flipped = m_hFlip || m_vFlip;
    if (flipped) {
      painter->save();
      // Scaling by -1 mirrors about the origin, so the origin is moved to the centre and back;
      // otherwise the picture would land outside the item.
      const QPointF centre = QRectF(target).center();
      painter->translate(centre);
      painter->scale(m_hFlip ? -1 : 1, m_vFlip ? -1 : 1);
      painter->translate(-centre);
    }
    painter->drawImage(target, picture, sourceRect(picture.size(), referenceSize().toSize()));
    if (flipped)
      painter->restore();
  }
  // Drawn after the painter is restored, so the flips mirror only the backdrop, not this image or
  // the window marks.
  if (!m_previewImage.isNull())
    painter->drawImage(sensorToItem(m_previewWindow), m_previewImage);

  const QRect w = sensorToItem(m_window);
  if (m_isSubWindow) {
    // Shades what lies outside the sub-window in four strips that do not overlap, since the
    // half-transparent black would be darker where two met. QRect's right and bottom are the last
    // pixels inside, hence the + 1: with a target 400 wide and u covering 100 to 299, the right
    // strip starts at 300 and is 100 wide.
    const QRect u = sensorToItem(QRect(QPoint(0, 0), m_maxSize));
    const QColor shade(0, 0, 0, 128);
    painter->fillRect(QRect(0, 0, target.width(), u.top()), shade);
    painter->fillRect(QRect(0, u.top(), u.left(), u.height()), shade);
    painter->fillRect(QRect(u.right() + 1, u.top(), target.right() - u.right(), u.height()), shade);
    painter->fillRect(QRect(0, u.bottom() + 1, target.width(), target.bottom() - u.bottom()), shade);
  }
  painter->fillRect(w, QColor(0, 128, 0, 128));
  painter->setPen(QPen(QColor(0, 192, 0), 1));
  // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so it is reduced
  // to stay on the filled area.
  painter->drawRect(w.adjusted(0, 0, -1, -1));

  const QPoint c = w.center();
  const int left = w.left(), top = w.top(), right = w.left() + w.width() - 1, bottom = w.top() + w.height() - 1;
  struct SCorner
  {
    int x, y, sx, sy;
  };
  // The signs point outwards from each corner, so one set of lines serves all four. For a top left
  // corner at (50, 40), two arms of 10 run from (45, 35) and two short ones of 2 from (55, 45).
  const SCorner corners[] = {{left, top, -1, -1}, {right, top, 1, -1}, {left, bottom, -1, 1}, {right, bottom, 1, 1}};
  for (const SCorner& k : corners) {
    const int ox = k.x + 5 * k.sx, oy = k.y + 5 * k.sy, ix = k.x - 5 * k.sx, iy = k.y - 5 * k.sy;
    painter->drawLine(ox, oy, ox, k.y - 5 * k.sy);
    painter->drawLine(ox, oy, k.x - 5 * k.sx, oy);
    painter->drawLine(ix, iy, k.x - 3 * k.sx, iy);
    painter->drawLine(ix, iy, ix, k.y - 3 * k.sy);
  }
  // Each edge is marked by two parallel lines, 5 pixels to either side of it and centred along it.
  // These marks have a fixed size in item pixels, while the areas handleAt tests grow with the
  // scale and are at least 10 pixels wide.
  painter->drawLine(c.x() - 5, top - 5, c.x() + 5, top - 5);
  painter->drawLine(c.x() - 5, top + 5, c.x() + 5, top + 5);
  painter->drawLine(c.x() - 5, bottom + 5, c.x() + 5, bottom + 5);
  painter->drawLine(c.x() - 5, bottom - 5, c.x() + 5, bottom - 5);
  painter->drawLine(left - 5, c.y() - 5, left - 5, c.y() + 5);
  painter->drawLine(left + 5, c.y() - 5, left + 5, c.y() + 5);
  painter->drawLine(right + 5, c.y() - 5, right + 5, c.y() + 5);
  painter->drawLine(right - 5, c.y() - 5, right - 5, c.y() + 5);
}

} // namespace qor::ui
