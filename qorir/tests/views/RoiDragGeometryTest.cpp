// One drag step of the active ROI as a pure function of the state at the
// press and the pointer: the limits that keep a ROI on the image (margins 5
// and 1), the Ctrl and Alt axis locks, the square constraint (truncating
// toward zero while creating, along the diagonal while editing), turned
// rectangles keeping their angle, sides, corner re-ordering, line points
// snapping with Shift, and the steps that must be dropped.

#include "qorir/views/RoiDragGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using qor::ir::DragActiveRoi;
using qor::ir::SRoiDragStart;
using qor::reduce::ERoiType;

QList<QPointF> Rect(double l, double t, double r, double b)
{
  return {QPointF(l, t), QPointF(r, t), QPointF(r, b), QPointF(l, b)};
}

QRect Bounds(const QList<QPointF>& p)
{
  double l = p[0].x(), t = p[0].y(), r = l, b = t;
  for (const QPointF& q : p) {
    l = std::min(l, q.x());
    t = std::min(t, q.y());
    r = std::max(r, q.x());
    b = std::max(b, q.y());
  }
  return QRect(int(l), int(t), int(std::ceil(r - l)), int(std::ceil(b - t)));
}

SRoiDragStart Start(ERoiType type, int handle, QList<QPointF> points, QPoint press, bool editing = true)
{
  SRoiDragStart s;
  s.editing = editing;
  s.type = type;
  s.handle = handle;
  s.pressPos = press;
  s.points = points;
  s.boundsAtPress = Bounds(points);
  s.realSize = QSize(100, 80);
  return s;
}

void ExpectPoints(const std::optional<QList<QPointF>>& got, const QList<QPointF>& want)
{
  ASSERT_TRUE(got.has_value());
  ASSERT_EQ(got->size(), want.size());
  for (qsizetype i = 0; i < want.size(); ++i) {
    EXPECT_NEAR((*got)[i].x(), want[i].x(), 1e-9) << "point " << i;
    EXPECT_NEAR((*got)[i].y(), want[i].y(), 1e-9) << "point " << i;
  }
}

TEST(RoiDragGeometry, MovesStayOnTheImage)
{
  struct SCase
  {
    ERoiType type;
    QPoint to;
    QPointF firstPoint;
  };
  // A 20 x 20 rectangle at (40, 30) (bounds right 59, bottom 49) on a 100 x
  // 80 image, grabbed at (50, 40); a cursor at (50, 40).
  const SCase cases[] = {
      {ERoiType::Rect, QPoint(-500, 40), QPointF(-14, 30)},  // right column at x = 5
      {ERoiType::Rect, QPoint(500, 40), QPointF(95, 30)},    // left edge at W - 5
      {ERoiType::Rect, QPoint(50, -500), QPointF(40, -14)},  // bottom row at y = 5
      {ERoiType::Rect, QPoint(50, 500), QPointF(40, 75)},    // top edge at H - 5
      {ERoiType::Cursor, QPoint(-500, 40), QPointF(1, 40)},  // the cursor's margin is 1
      {ERoiType::Cursor, QPoint(500, 500), QPointF(99, 79)},
      {ERoiType::Crosshair, QPoint(500, -500), QPointF(99, 1)},
  };
  for (const SCase& c : cases) {
    const bool cursor = c.type != ERoiType::Rect;
    const QList<QPointF> points = cursor ? QList<QPointF>{QPointF(50, 40)} : Rect(40, 30, 60, 50);
    SRoiDragStart s = Start(c.type, -1, points, QPoint(50, 40));
    if (!cursor)
      s.boundsAtPress = QRect(40, 30, 20, 20);
    const auto got = DragActiveRoi(s, c.to, Qt::NoModifier);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->first(), c.firstPoint) << int(c.type) << " to " << c.to.x() << ", " << c.to.y();
  }
}

TEST(RoiDragGeometry, HandlesFollowThePointerToTheMarginOutside)
{
  const QList<QPointF> r = Rect(40, 30, 60, 50);
  // Bottom-right corner far out: it stops 5 pixels beyond the image.
  ExpectPoints(DragActiveRoi(Start(ERoiType::Rect, -9, r, QPoint(60, 50)), QPoint(900, 900), Qt::NoModifier),
               Rect(40, 30, 105, 85));
  ExpectPoints(DragActiveRoi(Start(ERoiType::Rect, -6, r, QPoint(40, 30)), QPoint(-900, -900), Qt::NoModifier),
               Rect(-5, -5, 60, 50));
  // A cursor's point only 1 beyond.
  ExpectPoints(DragActiveRoi(Start(ERoiType::Cursor, 0, {QPointF(50, 40)}, QPoint(50, 40)), QPoint(-9, 900),
                             Qt::NoModifier),
               {QPointF(-1, 81)});
}

TEST(RoiDragGeometry, CtrlAndAltLockAnAxis)
{
  const QList<QPointF> r = Rect(40, 30, 60, 50);
  const SRoiDragStart s = Start(ERoiType::Rect, -1, r, QPoint(50, 40));
  ExpectPoints(DragActiveRoi(s, QPoint(57, 47), Qt::ControlModifier), Rect(47, 30, 67, 50));
  ExpectPoints(DragActiveRoi(s, QPoint(57, 47), Qt::AltModifier), Rect(40, 37, 60, 57));
  ExpectPoints(DragActiveRoi(s, QPoint(57, 47), Qt::ControlModifier | Qt::AltModifier), r);
}

TEST(RoiDragGeometry, CreatingCornersAndSidesAlongTheAxes)
{
  const QList<QPointF> dot(4, QPointF(20, 20));
  struct SCase
  {
    ERoiType type;
    int handle;
    QPoint to;
    Qt::KeyboardModifiers modifiers;
    QList<QPointF> want;
  };
  const SCase cases[] = {
      {ERoiType::Rect, -9, QPoint(29, 24), Qt::NoModifier, Rect(20, 20, 29, 24)},
      // The square constraint: both by trunc((dx + dy) / 2).
      {ERoiType::Rect, -9, QPoint(29, 24), Qt::ShiftModifier, Rect(20, 20, 26, 26)},
      {ERoiType::Square, -9, QPoint(11, 24), Qt::NoModifier, Rect(18, 18, 20, 20)},
      {ERoiType::Circle, -9, QPoint(11, 24), Qt::NoModifier, Rect(18, 18, 20, 20)},
      // Pulled up and left through the start corner: re-ordered.
      {ERoiType::Rect, -9, QPoint(12, 15), Qt::NoModifier, Rect(12, 15, 20, 20)},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.type) << " to " << c.to.x() << ", " << c.to.y());
    ExpectPoints(DragActiveRoi(Start(c.type, c.handle, dot, QPoint(20, 20), false), c.to, c.modifiers), c.want);
  }
  // Sides while creating move one coordinate; with Shift by the mean.
  const QList<QPointF> r = Rect(10, 10, 30, 20);
  ExpectPoints(DragActiveRoi(Start(ERoiType::Rect, -5, r, QPoint(30, 15), false), QPoint(36, 19), Qt::NoModifier),
               Rect(10, 10, 36, 20));
  ExpectPoints(
      DragActiveRoi(Start(ERoiType::Rect, -5, r, QPoint(30, 15), false), QPoint(36, 19), Qt::ShiftModifier),
      Rect(10, 10, 35, 20));
  ExpectPoints(DragActiveRoi(Start(ERoiType::Rect, -2, r, QPoint(20, 10), false), QPoint(0, 4), Qt::NoModifier),
               Rect(10, 4, 30, 20));
}

TEST(RoiDragGeometry, EditingCornersKeepTheOppositeAndTheAngle)
{
  const QList<QPointF> r = Rect(10, 10, 30, 20);
  ExpectPoints(DragActiveRoi(Start(ERoiType::Rect, -9, r, QPoint(30, 20)), QPoint(34, 27), Qt::NoModifier),
               Rect(10, 10, 34, 27));
  ExpectPoints(DragActiveRoi(Start(ERoiType::Rect, -6, r, QPoint(10, 10)), QPoint(5, 8), Qt::NoModifier),
               Rect(5, 8, 30, 20));
  // The square constraint projects onto the start diagonal: 20 x 10 grows
  // to 40 x 20 along it.
  ExpectPoints(DragActiveRoi(Start(ERoiType::Rect, -9, r, QPoint(30, 20)), QPoint(50, 30), Qt::ShiftModifier),
               Rect(10, 10, 50, 30));
  ExpectPoints(DragActiveRoi(Start(ERoiType::Rect, -9, r, QPoint(30, 20)), QPoint(50, 20), Qt::ShiftModifier),
               Rect(10, 10, 46, 28));

  // A rectangle turned by 45 degrees: the bottom-right corner moves, the
  // top-left stays and the sides keep their directions.
  const double s = std::sqrt(0.5);
  const QPointF p0(50, 20);
  const QList<QPointF> turned = {p0, p0 + QPointF(20 * s, 20 * s), p0 + QPointF(20 * s - 10 * s, 20 * s + 10 * s),
                                 p0 + QPointF(-10 * s, 10 * s)};
  const auto got = DragActiveRoi(Start(ERoiType::Rect, -9, turned, turned[2].toPoint()),
                                 turned[2].toPoint() + QPoint(6, 6), Qt::NoModifier);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ((*got)[0], p0);
  auto angle = [](QPointF a, QPointF b) { return std::atan2(b.y() - a.y(), b.x() - a.x()); };
  EXPECT_NEAR(angle((*got)[0], (*got)[1]), std::atan2(1.0, 1.0), 1e-9);
  EXPECT_NEAR(angle((*got)[0], (*got)[3]), std::atan2(1.0, -1.0), 1e-9);
  EXPECT_NEAR(angle((*got)[3], (*got)[2]), std::atan2(1.0, 1.0), 1e-9);
}

TEST(RoiDragGeometry, EditingSides)
{
  const QList<QPointF> square = Rect(20, 20, 40, 40);
  // A square's top side up by 10: 10 taller and 10 wider (5 on each side).
  ExpectPoints(DragActiveRoi(Start(ERoiType::Square, -2, square, QPoint(30, 20)), QPoint(30, 10), Qt::NoModifier),
               Rect(15, 10, 45, 40));
  // A rectangle's side moves along its axis only.
  ExpectPoints(DragActiveRoi(Start(ERoiType::Rect, -5, square, QPoint(40, 30)), QPoint(47, 39), Qt::NoModifier),
               Rect(20, 20, 47, 40));
  ExpectPoints(DragActiveRoi(Start(ERoiType::Rect, -3, square, QPoint(20, 30)), QPoint(12, 11), Qt::NoModifier),
               Rect(12, 20, 40, 40));
  // The top side pulled below the bottom: renumbered, p0 top-left again.
  ExpectPoints(DragActiveRoi(Start(ERoiType::Rect, -2, square, QPoint(30, 20)), QPoint(30, 50), Qt::NoModifier),
               Rect(20, 40, 40, 50));
  // The left side pulled past the right.
  ExpectPoints(DragActiveRoi(Start(ERoiType::Rect, -3, square, QPoint(20, 30)), QPoint(50, 30), Qt::NoModifier),
               Rect(40, 20, 50, 40));
}

TEST(RoiDragGeometry, PointsAndLineSnapping)
{
  const QList<QPointF> line = {QPointF(10, 10), QPointF(30, 14)};
  ExpectPoints(DragActiveRoi(Start(ERoiType::Line, 1, line, QPoint(30, 14)), QPoint(33, 30), Qt::NoModifier),
               {QPointF(10, 10), QPointF(33, 30)});
  // With Shift a line point snaps to horizontal or vertical from its
  // neighbour (point 1 for point 0).
  ExpectPoints(DragActiveRoi(Start(ERoiType::Line, 1, line, QPoint(30, 14)), QPoint(33, 30), Qt::ShiftModifier),
               {QPointF(10, 10), QPointF(33, 10)});
  ExpectPoints(DragActiveRoi(Start(ERoiType::Line, 1, line, QPoint(30, 14)), QPoint(16, 40), Qt::ShiftModifier),
               {QPointF(10, 10), QPointF(10, 40)});
  ExpectPoints(DragActiveRoi(Start(ERoiType::Line, 0, line, QPoint(10, 10)), QPoint(2, 12), Qt::ShiftModifier),
               {QPointF(2, 14), QPointF(30, 14)});
  // Other types move freely with Shift.
  const QList<QPointF> polygon = {QPointF(10, 10), QPointF(30, 14), QPointF(20, 30)};
  ExpectPoints(
      DragActiveRoi(Start(ERoiType::Polygon, 2, polygon, QPoint(20, 30)), QPoint(23, 36), Qt::ShiftModifier),
      {QPointF(10, 10), QPointF(30, 14), QPointF(23, 36)});
  // A vertex that is not there changes nothing.
  ExpectPoints(DragActiveRoi(Start(ERoiType::Polygon, 7, polygon, QPoint(20, 30)), QPoint(23, 36), Qt::NoModifier),
               polygon);
}

TEST(RoiDragGeometry, DegenerateShapesAreKeptOrDropped)
{
  // Sides of no length are parallel lines: the neighbours stay where they
  // were instead of jumping to the origin.
  const QList<QPointF> dot(4, QPointF(20, 20));
  const auto moved = DragActiveRoi(Start(ERoiType::Rect, -9, dot, QPoint(20, 20)), QPoint(30, 26), Qt::NoModifier);
  ASSERT_TRUE(moved.has_value());
  for (const QPointF& p : *moved)
    EXPECT_NE(p, QPointF(0, 0));
  EXPECT_EQ(moved->size(), 4);
  // The square constraint has no diagonal to follow: the step is dropped.
  EXPECT_FALSE(
      DragActiveRoi(Start(ERoiType::Rect, -9, dot, QPoint(20, 20)), QPoint(30, 26), Qt::ShiftModifier).has_value());
  // A point that is not finite from the start is never passed on.
  SRoiDragStart s = Start(ERoiType::Polygon, -1, {QPointF(1, 1), QPointF(2, 2), QPointF(3, 1)}, QPoint(2, 2));
  s.points[1] = QPointF(std::nan(""), 2);
  EXPECT_FALSE(DragActiveRoi(s, QPoint(4, 4), Qt::NoModifier).has_value());
  // Hostile pointer positions give a limited step, not an overflow.
  ExpectPoints(DragActiveRoi(Start(ERoiType::Cursor, 0, {QPointF(50, 40)}, QPoint(50, 40)),
                             QPoint(std::numeric_limits<int>::max(), std::numeric_limits<int>::min()),
                             Qt::NoModifier),
               {QPointF(101, -1)});
  // Corner codes on fewer than four points change nothing.
  ExpectPoints(
      DragActiveRoi(Start(ERoiType::Rect, -9, {QPointF(1, 1)}, QPoint(1, 1)), QPoint(5, 5), Qt::NoModifier),
      {QPointF(1, 1)});
}

} // namespace
