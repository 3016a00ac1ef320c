/*
 * Draws a picture in a Qt Quick item, fitted or zoomed and turned or mirrored in quarter turns,
 * with editable points and a mask rectangle on top. Points and mask are kept in source
 * coordinates, those of the unturned picture measured in its real size; sourceToItem and the
 * itemTo functions convert between these and item pixels. A zoom of 0 means fit to the item, and
 * the pan then has no effect on the drawing. Pointer events are mapped to the source first, then
 * drag a mask handle or a point, or pan the picture. Point drags work on a copy that becomes the
 * point list on release, whereas mask drags change the mask at once.
 */
#include "qorir/alignment/AlignmentImageView.h"

#include "qorir/views/RoiRenderer.h"

#include <QCursor>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTransform>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>

namespace qor::ir {

namespace {

// Limits for an explicit zoom. The value 0 lies outside them on purpose, since it selects fitting.
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 10.0;

// Stores the value and tells whether it differed. Setters emit and repaint only on true, which
// also ends binding loops that write the same value back.
template <class T>
bool Assign(T& member, const T& value)
{
  if (member == value)
    return false;
  member = value;
  return true;
}

QSize Swapped(const QSize& size, bool transposed)
{
  return transposed ? size.transposed() : size;
}

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3. The clamp keeps huge values inside
// the range of int, where the conversion would otherwise be undefined.
int RoundHalfAway(double v)
{
  return int(std::clamp(std::round(v), -2e9, 2e9));
}

} // namespace

AlignmentImageView::AlignmentImageView(QQuickItem* parent) : QQuickPaintedItem(parent)
{
  setAcceptHoverEvents(true);
  // Buttons left out here never reach mousePressEvent; Qt passes them to items below.
  setAcceptedMouseButtons(Qt::LeftButton | Qt::MiddleButton | Qt::RightButton);
  setFlag(ItemAcceptsInputMethod, false);
  setFocus(true);
}

// ---- Properties ----

void AlignmentImageView::setImage(const QImage& value)
{
  const QSize before = m_image.size();
  m_image = value;
  if (value.size() != before) {
    // Once setRealSize has been called, a new image size no longer changes the real size, so only
    // the image signals follow.
    if (!m_realSizeExplicit) {
      Q_EMIT realSizeChanged();
      Q_EMIT adjustedRealSizeChanged();
    }
    Q_EMIT imageSizeChanged();
    Q_EMIT adjustedImageSizeChanged();
    // The fitted scale depends on the image size, so the effective zoom may have moved although
    // m_zoom did not.
    Q_EMIT actualZoomChanged();
  }
  update();
}

void AlignmentImageView::setPreserveAspectRatio(bool value)
{
  if (!Assign(m_preserveAspectRatio, value))
    return;
  Q_EMIT preserveAspectRatioChanged();
  update();
}

// The scale really in use. When fitting it is the mean of both axis scales, so a picture stretched
// by 2 across and 1 down reports 1.5.
double AlignmentImageView::actualZoom() const
{
  if (m_zoom != 0.0)
    return m_zoom;
  const SFit f = fit();
  return (f.sx + f.sy) / 2;
}

// Limits the request to the range clampedPan allows for the present zoom before storing it.
void AlignmentImageView::setPan(const QPointF& value)
{
  storePan(clampedPan(value));
}

// The offset this switches is read only by fit(), so nothing needs repainting while an explicit
// zoom is set.
void AlignmentImageView::setCenterWhenStretched(bool value)
{
  if (!Assign(m_centerWhenStretched, value))
    return;
  Q_EMIT centerWhenStretchedChanged();
  if (m_zoom == 0.0)
    update();
}

// Shared by both flip setters: `member` is the flag to change and `changed` the signal that
// belongs to it. The orientation is resolved again from both flips and the angle before the signal
// goes out, so a slot that maps coordinates already sees the new one.
void AlignmentImageView::setFlip(bool& member, bool value, void (AlignmentImageView::*changed)())
{
  if (!Assign(member, value))
    return;
  m_orientation = ResolveRotation(m_hFlip, m_vFlip, m_angle);
  Q_EMIT(this->*changed)();
  update();
}

void AlignmentImageView::setHFlip(bool value)
{
  setFlip(m_hFlip, value, &AlignmentImageView::hFlipChanged);
}

void AlignmentImageView::setVFlip(bool value)
{
  setFlip(m_vFlip, value, &AlignmentImageView::vFlipChanged);
}

void AlignmentImageView::setAngle(int value)
{
  // Normalised before the comparison, so another spelling of the current angle counts as no
  // change.
  value = NormalizeQuarterTurn(value);
  if (value == m_angle)
    return;
  const bool wasTransposed = m_orientation.transposed;
  m_angle = value;
  m_orientation = ResolveRotation(m_hFlip, m_vFlip, m_angle);
  Q_EMIT angleChanged();
  // The adjusted sizes swap width and height with the transposition, so their signals are due only
  // when that toggles.
  if (m_orientation.transposed != wasTransposed) {
    Q_EMIT adjustedImageSizeChanged();
    Q_EMIT adjustedRealSizeChanged();
  }
  update();
}

void AlignmentImageView::setRealSize(const QSize& value)
{
  // Read before the explicit flag is set, because the flag may change what realSize() returns.
  // Setting the size already in effect emits nothing but still makes it explicit, which detaches
  // it from later image sizes.
  const QSize before = realSize();
  m_realSizeExplicit = true;
  m_realSize = value;
  if (value == before)
    return;
  Q_EMIT realSizeChanged();
  Q_EMIT adjustedRealSizeChanged();
  update();
}

QSize AlignmentImageView::adjustedRealSize() const
{
  return Swapped(realSize(), m_orientation.transposed);
}

QSize AlignmentImageView::adjustedImageSize() const
{
  return Swapped(m_image.size(), m_orientation.transposed);
}

void AlignmentImageView::setPoints(const QList<QPointF>& value)
{
  if (!Assign(m_points, value))
    return;
  Q_EMIT pointsChanged();
  update();
}

void AlignmentImageView::setInteractive(bool value)
{
  if (!Assign(m_interactive, value))
    return;
  Q_EMIT interactiveChanged();
  update();
}

void AlignmentImageView::setMaskRoi(const QRect& value)
{
  if (!Assign(m_maskRoi, value))
    return;
  Q_EMIT maskRoiChanged();
  update();
}

void AlignmentImageView::setMaskRoiEnabled(bool value)
{
  if (!Assign(m_maskRoiEnabled, value))
    return;
  Q_EMIT maskRoiEnabledChanged();
  // An empty mask gets a default when the mode is switched: the centred half of the real size. For
  // 640 x 480 that is (160, 120) with 320 x 240.
  if (m_maskRoi.width() <= 0 || m_maskRoi.height() <= 0) {
    const QSize s = realSize();
    m_maskRoi = QRect(s.width() / 4, s.height() / 4, s.width() / 2, s.height() / 2);
    Q_EMIT maskRoiChanged();
  }
  update();
  refreshCursor();
}

void AlignmentImageView::setShowPoints(bool value)
{
  if (!Assign(m_showPoints, value))
    return;
  Q_EMIT showPointsChanged();
  update();
}

void AlignmentImageView::setShowCrosshairsThroughPoints(bool value)
{
  if (!Assign(m_showCrosshairs, value))
    return;
  Q_EMIT showCrosshairsThroughPointsChanged();
  update();
}

void AlignmentImageView::setCrosshairThickness(int value)
{
  if (!Assign(m_crosshairThickness, value))
    return;
  Q_EMIT crosshairThicknessChanged();
  update();
}

void AlignmentImageView::setUseColorBlindSafeCrosshairs(bool value)
{
  if (!Assign(m_colorBlindSafe, value))
    return;
  Q_EMIT useColorBlindSafeCrosshairsChanged();
  update();
}

// ---- Geometry ----

AlignmentImageView::SFit AlignmentImageView::fit() const
{
  SFit f;
  const QSize a = adjustedImageSize();
  const double iw = a.width();
  const double ih = a.height();
  const double w = width();
  const double h = height();
  if (iw <= 0 || ih <= 0)
    return f;
  if (!m_preserveAspectRatio) {
    f.sx = w / iw;
    f.sy = h / ih;
    return f;
  }
  double fw, fh;
  if (w < h * iw / ih) {
    fw = w;
    fh = w * ih / iw;
  } else {
    fh = h;
    fw = h * iw / ih;
  }
  f.sx = fw / iw;
  f.sy = fh / ih;
  if (m_centerWhenStretched)
    f.offset = QPointF((w - fw) / 2, (h - fh) / 2);
  return f;
}

// Source to item in a fixed order: swap the axes, mirror within the turned real size, scale from
// real to image pixels, then apply zoom and pan or the fit. With hFlip, real size 640 x 480, image
// 320 x 240, zoom 2 and pan (10, 0), the source point (100, 50) becomes (540, 50), then (270, 25),
// then (530, 50). displayToSource and itemToDisplay undo these steps in reverse, so a change here
// needs its counterpart there.
QPointF AlignmentImageView::sourceToItem(const QPointF& source) const
{
  const QSize real = adjustedRealSize();
  const QSize img = adjustedImageSize();
  double x = source.x();
  double y = source.y();
  if (m_orientation.transposed)
    std::swap(x, y);
  if (m_orientation.hFlip)
    x = real.width() - x;
  if (m_orientation.vFlip)
    y = real.height() - y;
  if (real != img && real.width() > 0 && real.height() > 0) {
    x = x * img.width() / real.width();
    y = y * img.height() / real.height();
  }
  if (m_zoom != 0.0)
    return QPointF(m_zoom * x, m_zoom * y) - m_pan;
  const SFit f = fit();
  return QPointF(x * f.sx, y * f.sy) + f.offset;
}

// Undoes the pan and zoom or the fit, then scales from image to real pixels; the result is still
// turned and mirrored as shown. With the numbers of sourceToItem, (530, 50) gives (540, 50). There
// is no result for an empty image or when the fitted scale is not positive, as in an item of zero
// width, where the division would fail.
std::optional<QPointF> AlignmentImageView::itemToDisplay(const QPointF& item) const
{
  const QSize real = adjustedRealSize();
  const QSize img = adjustedImageSize();
  if (img.isEmpty())
    return std::nullopt;
  double x, y;
  if (m_zoom != 0.0) {
    x = (item.x() + m_pan.x()) / m_zoom;
    y = (item.y() + m_pan.y()) / m_zoom;
  } else {
    const SFit f = fit();
    if (f.sx <= 0 || f.sy <= 0)
      return std::nullopt;
    x = (item.x() - f.offset.x()) / f.sx;
    y = (item.y() - f.offset.y()) / f.sy;
  }
  if (real != img) {
    x = x * real.width() / img.width();
    y = y * real.height() / img.height();
  }
  return QPointF(x, y);
}

// Undoes the mirrors before the swap, the reverse of sourceToItem. The mirrors use the turned
// size, so swapping first would measure them along the wrong side.
QPointF AlignmentImageView::displayToSource(double x, double y) const
{
  const QSize real = adjustedRealSize();
  if (m_orientation.hFlip)
    x = real.width() - x;
  if (m_orientation.vFlip)
    y = real.height() - y;
  if (m_orientation.transposed)
    std::swap(x, y);
  return QPointF(x, y);
}

// Gives (-1, -1) when nothing can be mapped, a position insideSource rejects.
QPointF AlignmentImageView::itemToSource(const QPointF& item) const
{
  const std::optional<QPointF> display = itemToDisplay(item);
  if (!display)
    return QPointF(-1, -1);
  return displayToSource(display->x(), display->y());
}

// The whole pixel under the point: the display position truncated before
// the orientation is undone.
QPointF AlignmentImageView::itemToSourceWhole(const QPointF& item) const
{
  const std::optional<QPointF> display = itemToDisplay(item);
  if (!display)
    return QPointF(-1, -1);
  // Truncating first matters when mirrored: at a width of 640 the display position 540.7 becomes
  // 540 and then 100, while truncating last would turn 99.3 into 99. The clamp bounds values that
  // are later converted to int.
  return displayToSource(std::clamp(std::trunc(display->x()), -2e9, 2e9),
                         std::clamp(std::trunc(display->y()), -2e9, 2e9));
}

// Half-open in the real size: 0 is inside, the width and height themselves are not. Without a
// picture no position is inside.
bool AlignmentImageView::insideSource(const QPointF& s) const
{
  const QSize real = realSize();
  if (m_image.isNull() || adjustedImageSize().isEmpty())
    return false;
  return s.x() >= 0 && s.x() < real.width() && s.y() >= 0 && s.y() < real.height();
}

// Keeps the picture in view on each axis. A picture larger than the item may be panned from 0 to
// the excess: 1000 in a view of 400 allows 0 to 600. A smaller one may float inside the item,
// which needs negative pans because the pan is subtracted: 300 in 400 allows -100 to 0. When
// fitting, the value passes through unchanged.
QPointF AlignmentImageView::clampedPan(const QPointF& value) const
{
  if (m_zoom == 0.0)
    return value;
  const QSize img = adjustedImageSize();
  const auto axis = [](double pan, double scaled, double view) {
    if (view < scaled)
      return std::clamp(pan, 0.0, scaled - view);
    return std::clamp(pan, -(view - scaled), 0.0);
  };
  return QPointF(axis(value.x(), img.width() * m_zoom, width()), axis(value.y(), img.height() * m_zoom, height()));
}

// Stores the pan as given, so callers clamp it first.
void AlignmentImageView::storePan(const QPointF& value)
{
  if (!Assign(m_pan, value))
    return;
  Q_EMIT panChanged();
  if (m_zoom != 0.0)
    update();
}

// Changes the zoom without holding any picture point in place; setZoom and wheelEvent correct the
// pan afterwards. Other values than 0 are clamped, so 50 becomes 10, while 0 must pass as the fit
// mode. Returns false when the clamped value is already set.
bool AlignmentImageView::zoomCore(double value)
{
  if (value != 0.0)
    value = std::clamp(value, kMinZoom, kMaxZoom);
  if (value == m_zoom)
    return false;
  m_zoom = value;
  Q_EMIT zoomChanged();
  Q_EMIT actualZoomChanged();
  // The pan range depends on the zoom, so the old pan is limited again once m_zoom is stored.
  storePan(clampedPan(m_pan));
  update();
  refreshCursor();
  return true;
}

void AlignmentImageView::setZoom(double value)
{
  // A NaN would pass through the clamp in zoomCore and spoil every later mapping.
  if (!std::isfinite(value))
    return;
  const QSize real = realSize();
  const QPointF centre(float(real.width() * 0.5f), float(real.height() * 0.5f));
  const QPointF before = sourceToItem(centre);
  if (!zoomCore(value) || m_zoom == 0.0)
    return;
  const QPointF after = sourceToItem(centre);
  // Holds the picture's centre where it was, as far as the clamp permits. Going from zoom 1 to 2
  // with pan 0 and the centre at 320, it moves from 320 to 640, so the pan becomes 0 - (320 - 640)
  // = 320 and the centre is back at 320.
  storePan(clampedPan(m_pan - (before - after)));
}

void AlignmentImageView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
  QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
  // A mere move changes neither the fitted scale nor the pan limits, both of which depend on the
  // item's size.
  if (newGeometry.size() == oldGeometry.size())
    return;
  if (m_zoom == 0.0)
    Q_EMIT actualZoomChanged();
  storePan(clampedPan(m_pan));
}

// ---- Points and the mask ----

void AlignmentImageView::selectNext()
{
  int next = m_selected + 1;
  if (next >= m_points.size())
    next = 0;
  m_selected = next;
  update();
}

// Moves the selected point in source units. Ignored during a drag, because the release replaces
// m_points with the working copy and the step would be lost.
void AlignmentImageView::nudge(int dx, int dy)
{
  if (m_dragging || m_selected < 0 || m_selected >= m_points.size())
    return;
  m_points[m_selected] += QPointF(dx, dy);
  Q_EMIT pointsChanged();
  update();
}

// The first point within the tolerance on both axes, or -1. The tolerance is in source units, at
// least 5 and wider when the picture is shrunk: at zoom 0.5 it is 10, which is still 5 item pixels
// if real and image size agree.
int AlignmentImageView::pointAt(const QPointF& s) const
{
  const double t = std::max(5.0, 5.0 / actualZoom());
  for (qsizetype i = 0; i < m_points.size(); ++i) {
    const QPointF& p = m_points[i];
    if (std::abs(s.x() - p.x()) < t && std::abs(s.y() - p.y()) < t)
      return int(i);
  }
  return -1;
}

// The mask handle under a source position, or 0 for none. Corners are tested before the interior,
// otherwise the inner half of each corner zone would count as the whole mask.
int AlignmentImageView::maskHandleAt(const QPointF& source) const
{
  const QPoint s(RoundHalfAway(source.x()), RoundHalfAway(source.y()));
  const double z = actualZoom();
  // Corner tolerance in whole source pixels, shrinking with the zoom: 5 / 2 gives 2 at zoom 2, and
  // at zoom 10 only the exact pixel counts. The cap keeps a tiny zoom from overflowing the int.
  const int c = z > 0 ? int(std::min(1e6, std::trunc(5.0 / z))) : 5;
  const QRect& r = m_maskRoi;
  const struct
  {
    QPoint corner;
    int code;
  } corners[] = {{r.topLeft(), kHandleTopLeft},
                 {r.topRight(), kHandleTopRight},
                 {r.bottomLeft(), kHandleBottomLeft},
                 {r.bottomRight(), kHandleBottomRight}};
  for (const auto& k : corners)
    if (std::abs(s.x() - k.corner.x()) <= c && std::abs(s.y() - k.corner.y()) <= c)
      return k.code;
  // Normalised because a corner dragged past its opposite leaves the rectangle inverted until the
  // button is released.
  if (r.normalized().contains(s))
    return kHandleWhole;
  return 0;
}

// Always starts from the mask as it was at the press and applies the whole offset since then, so
// rounding does not add up over many moves. The result may be inverted; mouseReleaseEvent
// normalises it.
void AlignmentImageView::dragMask(const QPointF& s)
{
  const int dx = RoundHalfAway(m_pressPos.x() - s.x());
  const int dy = RoundHalfAway(m_pressPos.y() - s.y());
  QRect r = m_maskAtPress;
  const QPoint d(-dx, -dy);
  switch (m_dragHandle) {
  case kHandleTopLeft: r.setTopLeft(r.topLeft() + d); break;
  case kHandleTopRight: r.setTopRight(r.topRight() + d); break;
  case kHandleBottomLeft: r.setBottomLeft(r.bottomLeft() + d); break;
  case kHandleBottomRight: r.setBottomRight(r.bottomRight() + d); break;
  default: r.translate(d); break;
  }
  const QSize real = realSize();
  const int w = real.width();
  const int h = real.height();
  // Each edge is limited by itself, so a mask moved as a whole past the border gets smaller: edges
  // 10 and 29 moved by -15 become -5 and 14, then 0 and 14. Dragging back restores the size, since
  // the next move starts from the pressed mask again. The last four tests catch edges that passed
  // the opposite border.
  if (r.left() < 0)
    r.setLeft(0);
  if (r.top() < 0)
    r.setTop(0);
  if (r.right() > w)
    r.setRight(w);
  if (r.bottom() > h)
    r.setBottom(h);
  if (r.right() < 0)
    r.setRight(0);
  if (r.bottom() < 0)
    r.setBottom(0);
  if (r.left() > w)
    r.setLeft(w);
  if (r.top() > h)
    r.setTop(h);
  m_maskRoi = r;
  Q_EMIT maskRoiChanged();
  update();
}

// ---- Pointer ----

void AlignmentImageView::pointerUpdate(const QPointF& item, const QPointF& source)
{
  if (insideSource(source)) {
    if (!m_inside) {
      m_inside = true;
      Q_EMIT entered();
      refreshCursor();
    }
    if (Assign(m_hoverPos, item))
      Q_EMIT hoverPosChanged();
    if (Assign(m_cursorPos, source))
      Q_EMIT cursorPosChanged();
  } else if (m_inside) {
    m_inside = false;
    Q_EMIT exited();
    refreshCursor();
  }
  if (m_maskRoiEnabled) {
    if (Assign(m_hoverHandle, maskHandleAt(source))) {
      update();
      refreshCursor();
    }
  } else if (!m_dragging && m_interactive) {
    if (Assign(m_hovered, pointAt(source))) {
      refreshCursor();
      update();
    }
  }
}

// Derives the cursor from the current state, so callers update that first. The order is the
// priority: a dragged handle beats a hovered one, the point cross comes next, and the hands show
// only at an explicit zoom.
void AlignmentImageView::refreshCursor()
{
  if (m_maskRoiEnabled && m_dragging && m_dragHandle != 0) {
    setCursor(RoiHandleCursor(m_dragHandle));
  } else if (m_maskRoiEnabled && m_hoverHandle != 0) {
    setCursor(RoiHandleCursor(m_hoverHandle));
  } else if (!m_maskRoiEnabled && (m_dragging || (m_interactive && m_hovered >= 0))) {
    setCursor(Qt::CrossCursor);
  } else if (m_zoom == 0.0) {
    unsetCursor();
  } else {
    setCursor(m_panning ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
  }
}

void AlignmentImageView::hoverEnterEvent(QHoverEvent* event)
{
  const QPointF s = itemToSource(event->position());
  if (insideSource(s) && !m_inside) {
    m_inside = true;
    Q_EMIT entered();
  }
  refreshCursor();
  event->accept();
}

void AlignmentImageView::hoverMoveEvent(QHoverEvent* event)
{
  pointerUpdate(event->position(), itemToSource(event->position()));
  event->accept();
}

void AlignmentImageView::hoverLeaveEvent(QHoverEvent* event)
{
  // The picture may reach the item's edge, so the pointer can leave without a move outside the
  // picture; the exit is reported here.
  if (m_inside) {
    m_inside = false;
    Q_EMIT exited();
  }
  refreshCursor();
  event->accept();
}

// Here m_pressPos holds item pixels, while mask and point drags store source coordinates in it. It
// is floored like the positions in mouseMoveEvent, so the pan changes by whole pixels.
void AlignmentImageView::startPanning(const QPointF& item)
{
  m_pressPos = QPointF(std::floor(item.x()), std::floor(item.y()));
  m_panAtPress = m_pan;
  m_panning = true;
  refreshCursor();
}

void AlignmentImageView::mousePressEvent(QMouseEvent* event)
{
  event->accept();
  forceActiveFocus(Qt::MouseFocusReason);
  const QPointF p = event->position();
  const QPointF s = itemToSource(p);
  switch (event->button()) {
  case Qt::LeftButton:
    // With the mask enabled, points cannot be grabbed: a press inside the picture takes a handle
    // or else pans if zoomed.
    if (m_maskRoiEnabled) {
      if (!insideSource(s))
        return;
      const int handle = maskHandleAt(s);
      if (handle != 0) {
        m_dragHandle = handle;
        m_maskAtPress = m_maskRoi;
        m_pressPos = s;
        m_dragging = true;
        update();
        refreshCursor();
      } else if (m_zoom == 0.0) {
        refreshCursor();
      } else {
        startPanning(p);
      }
      return;
    }
    // No insideSource test before the hit, so a point at or beyond the border can still be
    // grabbed. The press also selects it, which makes it the target of the arrow keys.
    if (const int hit = m_interactive ? pointAt(s) : -1; hit >= 0) {
      m_dragged = m_selected = hit;
      // The drag moves this copy; m_points keeps the starting positions until the release.
      m_working = m_points;
      m_pressPos = s;
      m_dragging = true;
      update();
      refreshCursor();
    } else if (m_zoom == 0.0) {
      refreshCursor();
    } else if (insideSource(s)) {
      startPanning(p);
    }
    return;
  case Qt::MiddleButton: startPanning(p); return;
  case Qt::RightButton: refreshCursor(); return;
  default: return;
  }
}

void AlignmentImageView::mouseMoveEvent(QMouseEvent* event)
{
  event->accept();
  const QPointF p = event->position();
  if (m_panning) {
    const QPointF whole(std::floor(p.x()), std::floor(p.y()));
    // Measured from the press, not from the last move: pressed at 100 with pan 50, the pointer at
    // 70 gives 100 - 70 + 50 = 80. The pointer is mapped only after this, so the reported source
    // position uses the new pan.
    storePan(clampedPan(m_pressPos - whole + m_panAtPress));
    pointerUpdate(p, itemToSource(p));
    return;
  }
  if (m_maskRoiEnabled) {
    const QPointF s = itemToSourceWhole(p);
    pointerUpdate(p, s);
    if (m_dragging)
      dragMask(s);
    return;
  }
  const QPointF s = itemToSource(p);
  pointerUpdate(p, s);
  if (!m_dragging || m_dragged < 0 || m_dragged >= m_points.size())
    return;
  // The offset since the press is added to the untouched m_points, so repeated moves do not
  // accumulate. With Ctrl held it applies to all points.
  const QPointF d = s - m_pressPos;
  if (event->modifiers() & Qt::ControlModifier) {
    for (qsizetype i = 0; i < m_working.size() && i < m_points.size(); ++i)
      m_working[i] = m_points[i] + d;
  } else {
    m_working[m_dragged] = m_points[m_dragged] + d;
  }
  update();
}

void AlignmentImageView::mouseReleaseEvent(QMouseEvent* event)
{
  event->accept();
  if (event->button() == Qt::LeftButton) {
    m_panning = false;
    if (m_dragging) {
      // Ends the drag. The mask was already changed on the way and is only put in order; the
      // points are taken over in one step, so pointsChanged comes at most once per drag.
      if (m_maskRoiEnabled) {
        if (Assign(m_maskRoi, m_maskRoi.normalized()))
          Q_EMIT maskRoiChanged();
      } else if (Assign(m_points, m_working)) {
        Q_EMIT pointsChanged();
      }
      m_dragging = false;
      m_dragged = -1;
      m_dragHandle = 0;
      m_working.clear();
      update();
    }
  } else if (event->button() == Qt::MiddleButton) {
    m_panning = false;
  }
  refreshCursor();
}

// Zooms in steps of 0.1 below 3, 0.2 below 5 and 0.5 from there, landing on whole tenths. It
// starts from the effective zoom, so a turn of the wheel also leads out of the fit mode.
void AlignmentImageView::wheelEvent(QWheelEvent* event)
{
  event->accept();
  const double dy = event->angleDelta().y();
  const QPointF pointer = event->position();
  const QPointF s = itemToSource(pointer);
  const double z = actualZoom();
  const double step = z < 3 ? 0.1 : (z < 5 ? 0.2 : 0.5);
  const double t = (dy / 120 * step + z) * 10;
  // Whole tenths: the sum above is rarely exact in binary, and a tenth
  // computed as 12.000000000000002 must not round up to 13.
  long long tenths;
  if (dy > 0) {
    tenths = std::llround(std::ceil(t - 1e-9));
    // Zooming in snaps to the grid of the step: 3.05 gives 32.5, rounded up to 33 and cut to 32, a
    // zoom of 3.2. Above 5 the grid is 0.5: 5.2 gives 57 and ends at 5.5.
    if (tenths >= 30 && tenths < 50 && tenths % 2 != 0)
      tenths -= 1;
    if (tenths > 50 && tenths % 5 != 0)
      tenths -= tenths % 5;
  } else {
    tenths = std::llround(std::floor(t + 1e-9));
  }
  // A zoom of 0 would mean fitting, so a step down from 0.1 stops here.
  if (tenths == 0 || !std::isfinite(t))
    return;
  zoomCore(double(tenths) / 10);
  const QPointF after = sourceToItem(s);
  // Puts the source point under the pointer back there: it now lies at `after`, and adding the
  // difference to the pan moves it by exactly that much. The clamp may still shift it near the
  // borders.
  storePan(clampedPan(after - pointer + m_pan));
}

void AlignmentImageView::keyPressEvent(QKeyEvent* event)
{
  // Ignored events go on to the parent item, so shortcuts with modifiers keep working; accepting
  // Tab below keeps it from moving the focus.
  if (event->modifiers() != Qt::NoModifier || m_maskRoiEnabled) {
    event->ignore();
    return;
  }
  switch (event->key()) {
  case Qt::Key_Tab: selectNext(); break;
  case Qt::Key_Left: nudge(-1, 0); break;
  case Qt::Key_Up: nudge(0, -1); break;
  case Qt::Key_Right: nudge(1, 0); break;
  case Qt::Key_Down: nudge(0, 1); break;
  default: event->ignore(); return;
  }
  event->accept();
}

void AlignmentImageView::keyReleaseEvent(QKeyEvent* event)
{
  event->ignore();
}

void AlignmentImageView::focusInEvent(QFocusEvent* event)
{
  event->accept();
}

void AlignmentImageView::focusOutEvent(QFocusEvent* event)
{
  event->accept();
}

// ---- Painting ----

QColor AlignmentImageView::pointColour(int index) const
{
  // Normal and colour-blind-safe, by index modulo 4.
  static constexpr QRgb colours[2][4] = {{0xffff0000, 0xff00ff00, 0xff0000ff, 0xff8000ff},
                                         {0xffff6db6, 0xff490092, 0xff920000, 0xffffff6d}};
  const unsigned slot = unsigned(index) % 4u;
  QColor c = QColor::fromRgba(colours[m_colorBlindSafe ? 1 : 0][slot]);
  // Only a point both selected and hovered is lightened. Value 146 times 1.5 is 219 and is kept; a
  // result above 230, as for pure red, uses the weaker factor 135 instead.
  if (m_interactive && index == m_selected && index == m_hovered) {
    const QColor lighter = c.lighter(150);
    c = lighter.value() > 230 ? c.lighter(135) : lighter;
  }
  return c;
}

// Keeps one scaled copy, valid for the same image contents, size and orientation. The reference
// points to that copy, so the next call with another key replaces what it shows.
const QImage& AlignmentImageView::scaledPicture(const QSize& size) const
{
  if (m_scaledKey == m_image.cacheKey() && m_scaledSize == size && m_scaledOrientation == m_orientation &&
      !m_scaled.isNull())
    return m_scaled;
  // The turn and the mirrors as the painter would apply them about the
  // picture's centre.
  QTransform t;
  if (m_orientation.transposed)
    t.rotate(90);
  // A turn by 90 degrees maps (x, y) to (-y, x), whereas the transposition in sourceToItem gives
  // (y, x). The turn thus needs one mirror in x, which a horizontal flip cancels; hence the
  // negation. paint uses the same rule and must stay in step with this.
  const bool mirrorX = m_orientation.transposed ? !m_orientation.hFlip : m_orientation.hFlip;
  QTransform flip;
  flip.scale(mirrorX ? -1 : 1, m_orientation.vFlip ? -1 : 1);
  const QImage turned = m_image.transformed(t * flip);
  m_scaled = turned.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  m_scaledKey = m_image.cacheKey();
  m_scaledSize = size;
  m_scaledOrientation = m_orientation;
  return m_scaled;
}

// Draws the picture, then the mask, then the points, so the overlays lie on top.
void AlignmentImageView::paint(QPainter* painter)
{
  const QSize img = adjustedImageSize();
  if (img.width() <= 0 || img.height() <= 0)
    return;
  double sx, sy;
  QPointF origin;
  if (m_zoom != 0.0) {
    sx = sy = m_zoom;
    origin = -m_pan;
  } else {
    const SFit f = fit();
    sx = f.sx;
    sy = f.sy;
    origin = f.offset;
  }
  const double scale = (sx + sy) / 2;
  const QSizeF drawn(img.width() * sx, img.height() * sy);
  // A picture made smaller is scaled once per size and kept; one made
  // larger is drawn through the painter, which computes only the pixels
  // the item shows.
  if (drawn.width() <= img.width() && drawn.height() <= img.height()) {
    // At least one pixel each way, since scaling to an empty size would give a null image.
    const QSize size(std::max(1, RoundHalfAway(drawn.width())), std::max(1, RoundHalfAway(drawn.height())));
    painter->drawImage(QRectF(origin, drawn), scaledPicture(size));
  } else {
    // Saved and restored so that the mask and the points are drawn in item pixels.
    painter->save();
    painter->translate(origin);
    painter->scale(sx, sy);
    if (m_orientation.hFlip || m_orientation.vFlip || m_orientation.transposed) {
      painter->translate(img.width() / 2.0, img.height() / 2.0);
      const bool mirrorX = m_orientation.transposed ? !m_orientation.hFlip : m_orientation.hFlip;
      if (mirrorX || m_orientation.vFlip)
        painter->scale(mirrorX ? -1 : 1, m_orientation.vFlip ? -1 : 1);
      if (m_orientation.transposed)
        painter->rotate(90);
      // Painter transforms act in reverse order of the calls: the unturned image is first centred
      // on the origin, then turned and mirrored, then moved to the centre of its turned size.
      painter->translate(-float(m_image.width()) / 2.0f, -float(m_image.height()) / 2.0f);
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(QRectF(0, 0, m_image.width(), m_image.height()), m_image);
    painter->restore();
  }

  if (m_maskRoiEnabled)
    paintMask(painter);
  if (m_showPoints)
    paintPoints(painter, scale);
}

void AlignmentImageView::paintMask(QPainter* painter) const
{
  const QRect& m = m_maskRoi;
  const QPointF a = sourceToItem(m.topLeft());
  const QPointF b = sourceToItem(m.bottomRight());
  // Mirrors can swap the mapped corners, so the rectangle is normalised for drawing. The
  // highlighted corner is mapped separately and so stays with its handle in any orientation.
  const QRectF r = QRectF(a, b).normalized();
  painter->setPen(QPen(QColor(255, 255, 255, 255)));
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->drawLine(QPointF(r.left() - 5, r.top()), QPointF(r.right() + 5, r.top()));
  painter->drawLine(QPointF(r.left() - 5, r.bottom()), QPointF(r.right() + 5, r.bottom()));
  painter->drawLine(QPointF(r.left(), r.top() - 5), QPointF(r.left(), r.bottom() + 5));
  painter->drawLine(QPointF(r.right(), r.top() - 5), QPointF(r.right(), r.bottom() + 5));
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setOpacity(0.25);
  painter->setPen(Qt::NoPen);
  painter->setBrush(Qt::white);
  const int handle = m_dragging ? m_dragHandle : m_hoverHandle;
  QPoint corner;
  bool isCorner = true;
  switch (handle) {
  case kHandleTopLeft: corner = m.topLeft(); break;
  case kHandleTopRight: corner = m.topRight(); break;
  case kHandleBottomLeft: corner = m.bottomLeft(); break;
  case kHandleBottomRight: corner = m.bottomRight(); break;
  default: isCorner = false; break;
  }
  if (isCorner)
    painter->drawRect(QRectF(sourceToItem(corner) - QPointF(5, 5), QSizeF(10, 10)));
  if (m_hoverHandle == kHandleWhole || m_dragging)
    painter->drawRect(r);
}

// Draws the working copy during a point drag, so the move shows before it is committed. `scale` is
// the mean drawing scale and sets the marker size.
void AlignmentImageView::paintPoints(QPainter* painter, double scale) const
{
  const QList<QPointF>& points = m_dragging && !m_maskRoiEnabled ? m_working : m_points;
  // Half the marker's size: 4 below a scale of 1.5, then growing with it, so 5 at scale 2.
  const double l = scale < 1.5 ? 4.0 : scale + 3;
  // The item-space rectangle the picture covers, in whole pixels.
  const QSize real = realSize();
  const QRect e =
      QRectF(sourceToItem(QPointF(0, 0)), sourceToItem(QPointF(real.width(), real.height()))).normalized().toRect();
  for (qsizetype i = 0; i < points.size(); ++i) {
    const QPointF p = sourceToItem(points[i]);
    const double px = p.x();
    const double py = p.y();
    const QColor colour = pointColour(int(i));
    QPen pen(colour);
    pen.setWidth(1);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (m_showCrosshairs) {
      // The square is left out when the lines are so thick that they would fill it: with l = 4 it
      // is drawn up to a thickness of 6.
      if (2 * l > m_crosshairThickness + 1)
        painter->drawRect(QRect(int(std::trunc(px - l)), int(std::trunc(py - l)), int(std::trunc(2 * l + 1)),
                                int(std::trunc(2 * l + 1))));
      pen.setWidth(m_crosshairThickness);
      painter->setPen(pen);
      // The lines run from the picture's border and stop this far from the point, leaving it
      // visible. With thickness 3 and l = 4 the gap is 1 + 4 + 1 = 6, the half being an integer
      // division.
      const double g = m_crosshairThickness / 2 + l + 1;
      painter->drawLine(QPointF(px, e.bottom()), QPointF(px, py + g));
      painter->drawLine(QPointF(px, e.top()), QPointF(px, py - g));
      painter->drawLine(QPointF(e.right(), py), QPointF(px + g, py));
      painter->drawLine(QPointF(e.left(), py), QPointF(px - g, py));
    } else {
      painter->drawLine(QPointF(px, py + l), QPointF(px, py - l));
      painter->drawLine(QPointF(px + l, py), QPointF(px - l, py));
    }
    painter->setRenderHint(QPainter::Antialiasing, false);
  }
}

} // namespace qor::ir
