#include "qorir/views/RoiDragGeometry.h"

#include <algorithm>
#include <cmath>

namespace qor::ir {

namespace {

using reduce::ERoiType;

double Dot(QPointF a, QPointF b)
{
  return a.x() * b.x() + a.y() * b.y();
}

double Cross(QPointF a, QPointF b)
{
  return a.x() * b.y() - a.y() * b.x();
}

QPointF Unit(QPointF v)
{
  const double length = std::hypot(v.x(), v.y());
  return length > 0.0 ? v / length : QPointF();
}

// The intersection of the lines p + s·d and q + t·e; none when they are
// parallel (or a direction has no length).
std::optional<QPointF> Intersect(QPointF p, QPointF d, QPointF q, QPointF e)
{
  const double denominator = Cross(d, e);
  const double scale = std::hypot(d.x(), d.y()) * std::hypot(e.x(), e.y());
  if (!(std::abs(denominator) > 1e-12 * scale))
    return std::nullopt;
  const double s = Cross(q - p, e) / denominator;
  return p + s * d;
}

// The point where two lines meet, or the fallback when they do not.
QPointF MeetOr(QPointF p, QPointF d, QPointF q, QPointF e, QPointF fallback)
{
  return Intersect(p, d, q, e).value_or(fallback);
}

int Limit(int value, int lo, int hi)
{
  // The upper limit first: a ROI larger than the image keeps the lower.
  return std::max(lo, std::min(hi, value));
}

bool IsCornerCode(int handle)
{
  return handle >= -9 && handle <= -6;
}

bool IsSideCode(int handle)
{
  return handle >= -5 && handle <= -2;
}

// Corners along the image axes while a ROI is being created.
void DragAxisAligned(QList<QPointF>& p, int handle, int dx, int dy, bool square)
{
  const int both = (dx + dy) / 2; // truncated toward zero
  if (square && IsCornerCode(handle))
    dx = dy = both;
  switch (handle) {
  case -9:
    p[2] += QPointF(dx, dy);
    p[1].setX(p[2].x());
    p[3].setY(p[2].y());
    break;
  case -8:
    p[3] += QPointF(dx, dy);
    p[2].setY(p[3].y());
    p[0].setX(p[3].x());
    break;
  case -7:
    p[1] += QPointF(dx, dy);
    p[0].setY(p[1].y());
    p[2].setX(p[1].x());
    break;
  case -6:
    p[0] += QPointF(dx, dy);
    p[1].setY(p[0].y());
    p[3].setX(p[0].x());
    break;
  case -5:
    p[1].rx() += square ? both : dx;
    p[2].setX(p[1].x());
    break;
  case -4:
    p[2].ry() += square ? both : dy;
    p[3].setY(p[2].y());
    break;
  case -3:
    p[0].rx() += square ? both : dx;
    p[3].setX(p[0].x());
    break;
  case -2:
    p[0].ry() += square ? both : dy;
    p[1].setY(p[0].y());
    break;
  default: break;
  }
}

// A corner of a possibly turned rectangle; the opposite corner stays and
// every side keeps its direction.
void DragCorner(QList<QPointF>& p, int handle, QPointF d, bool square, bool& finite)
{
  int c = 0;
  switch (handle) {
  case -6: c = 0; break;
  case -7: c = 1; break;
  case -9: c = 2; break;
  default: c = 3; break; // -8
  }
  const int o = (c + 2) % 4;
  const int n1 = (c + 1) % 4;
  const int n2 = (c + 3) % 4;
  const QList<QPointF> start = p;
  QPointF moved = start[c] + d;
  if (square) {
    // Along the start diagonal through the opposite corner.
    const QPointF diagonal = start[c] - start[o];
    const double length = std::hypot(diagonal.x(), diagonal.y());
    if (!(length > 0.0)) {
      finite = false;
      return;
    }
    const QPointF u = diagonal / length;
    moved = start[o] + Dot(moved - start[o], u) * u;
  }
  p[c] = moved;
  for (int n : {n1, n2}) {
    // Parallel lines (a side of no length) keep the neighbour where it was.
    p[n] = MeetOr(moved, start[n] - start[c], start[o], start[o] - start[n], start[n]);
  }
}

// A side of a possibly turned rectangle; the opposite side stays.
void DragSide(QList<QPointF>& p, int handle, QPointF d, bool square)
{
  // The grabbed side's corners a and b, and the opposite side's corners c
  // (beside a) and e (beside b).
  int a = 0, b = 1, c = 3, e = 2;
  switch (handle) {
  case -2: a = 0, b = 1, c = 3, e = 2; break; // top
  case -4: a = 3, b = 2, c = 0, e = 1; break; // bottom
  case -3: a = 0, b = 3, c = 1, e = 2; break; // left
  default: a = 1, b = 2, c = 0, e = 3; break; // right (-5)
  }
  const QList<QPointF> s = p;
  const QPointF mid = (s[a] + s[b]) / 2.0;
  const QPointF axis = Unit((s[c] + s[e]) / 2.0 - mid);
  const double t = Dot(d, axis);
  const QPointF moved = mid + t * axis;
  const QPointF along = s[b] - s[a];
  if (!square) {
    p[a] = MeetOr(moved, along, s[c], s[a] - s[c], s[a]);
    p[b] = MeetOr(moved, along, s[e], s[b] - s[e], s[b]);
    return;
  }
  // The adjacent sides move apart (or together) by the extent change along
  // the axis, half on each side, so the shape stays centred on its axis.
  const QPointF e1 = Unit(along);
  const QPointF shiftA = (t / 2.0) * e1;
  const QPointF shiftB = (-t / 2.0) * e1;
  const QPointF sideA = s[c] + shiftA;
  const QPointF sideB = s[e] + shiftB;
  p[a] = MeetOr(moved, along, sideA, s[a] - s[c], s[a] + shiftA);
  p[b] = MeetOr(moved, along, sideB, s[b] - s[e], s[b] + shiftB);
  p[c] = MeetOr(s[c], s[e] - s[c], sideA, s[a] - s[c], s[c] + shiftA);
  p[e] = MeetOr(s[c], s[e] - s[c], sideB, s[b] - s[e], s[e] + shiftB);
}

// Puts p0 back at the top-left after a side or corner was pulled through
// the opposite one.
void ReorderCorners(QList<QPointF>& p)
{
  if (p[0].y() > p[3].y()) {
    std::swap(p[0], p[3]);
    std::swap(p[1], p[2]);
  }
  if (p[0].x() > p[1].x()) {
    std::swap(p[0], p[1]);
    std::swap(p[3], p[2]);
  }
}

} // namespace

std::optional<QList<QPointF>> DragActiveRoi(const SRoiDragStart& start, QPoint imagePos,
                                            Qt::KeyboardModifiers modifiers)
{
  const bool pointType = start.type == ERoiType::Cursor || start.type == ERoiType::Crosshair;
  const int margin = pointType ? 1 : 5;
  const int w = start.realSize.width();
  const int h = start.realSize.height();
  const int px = start.pressPos.x();
  const int py = start.pressPos.y();
  // In 64 bits: a hostile pointer position must not overflow the delta.
  auto delta = [](int to, int from) {
    return int(std::clamp<long long>(static_cast<long long>(to) - from, -(1 << 30), 1 << 30));
  };
  int dx = delta(imagePos.x(), px);
  int dy = delta(imagePos.y(), py);
  if (start.handle == -1) {
    // At least `margin` pixels of the start box stay inside the image; a
    // box of no width or height still covers the pixel of its corner.
    QRect r = start.boundsAtPress;
    r.setWidth(std::max(r.width(), 1));
    r.setHeight(std::max(r.height(), 1));
    dx = Limit(dx, margin - r.right(), w - margin - r.left());
    dy = Limit(dy, margin - r.bottom(), h - margin - r.top());
  } else {
    // The pointer the drag follows may be `margin` pixels outside.
    dx = Limit(dx, -margin - px, w + margin - px);
    dy = Limit(dy, -margin - py, h + margin - py);
  }
  if (modifiers & Qt::ControlModifier)
    dy = 0;
  if (modifiers & Qt::AltModifier)
    dx = 0;
  const bool square =
      start.type == ERoiType::Square || start.type == ERoiType::Circle || (modifiers & Qt::ShiftModifier);

  QList<QPointF> p = start.points;
  const QPointF d(dx, dy);
  bool finite = true;
  const int handle = start.handle;
  if (handle < -1 && handle >= -9) {
    if (p.size() < 4)
      return p;
    if (!start.editing)
      DragAxisAligned(p, handle, dx, dy, square);
    else if (IsCornerCode(handle))
      DragCorner(p, handle, d, square, finite);
    else if (IsSideCode(handle))
      DragSide(p, handle, d, square);
    ReorderCorners(p);
  } else if (handle == -1) {
    for (QPointF& q : p)
      q += d;
  } else if (handle >= 0 && handle < p.size()) {
    QPointF q = p[handle] + d;
    if (square && (start.type == ERoiType::Line || start.type == ERoiType::MultiLine) && p.size() >= 2) {
      const QPointF r = p[handle == 0 ? 1 : handle - 1];
      if (std::abs(q.y() - r.y()) > std::abs(q.x() - r.x()))
        q.setX(r.x());
      else
        q.setY(r.y());
    }
    p[handle] = q;
  }
  if (!finite)
    return std::nullopt;
  for (const QPointF& q : p) {
    if (!std::isfinite(q.x()) || !std::isfinite(q.y()))
      return std::nullopt;
  }
  return p;
}

} // namespace qor::ir
