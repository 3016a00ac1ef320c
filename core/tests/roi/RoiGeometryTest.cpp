/*
 * Checks the geometry under the ROIs: bounds of points, ellipses as Bezier paths, the flattening
 * of curves into polylines, small vector helpers, and the walk that lists the pixels of a line.
 * Curves go through two steps, first EllipseToBezier for the path and then FlattenBezierPath for
 * the vertices. The line walk is held against a slow reference written here, which visits each
 * column between the end pixels, so that clipping can't change the result. Extreme coordinates
 * check that the work and the output stay bounded.
 */
#include "core/roi/RoiGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace qor::reduce {
namespace {

// A fraction of the rectangle's whole side, not of the half axis: on a 4 by 2 rectangle the
// control points lie 4 * k and 2 * k from the ends of their arc.
constexpr double k = kBezierArcFactor;

TEST(RoiGeometry, PointsBounds)
{
  // No points give default bounds, and a single point gives bounds of zero size at that point.
  EXPECT_EQ(GetPointsBounds({}), SRoiBounds());
  const std::vector<SRoiPoint> one = {{3.5, 7.25}};
  const SRoiBounds b = GetPointsBounds(one);
  EXPECT_EQ(b.top, 7.25);
  EXPECT_EQ(b.left, 3.5);
  EXPECT_EQ(b.bottom, 7.25);
  EXPECT_EQ(b.right, 3.5);
  const std::vector<SRoiPoint> many = {{3, 1}, {-2, 4}, {8, -1}};
  EXPECT_EQ(GetPointsBounds(many), SRoiBounds(-2, -1, 8, 4));
}

TEST(RoiGeometry, EllipseOutline)
{
  const std::vector<SRoiPoint> corners = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
  std::vector<SRoiPoint> path;
  ASSERT_TRUE(EllipseToBezier(corners, path));
  // One start point plus three points for each of four arcs: 1 + 4 * 3 = 13. Indices 0, 3, 6, 9
  // and 12 are the sides' midpoints, from the left one over the top and back to the left.
  ASSERT_EQ(path.size(), 13u);
  EXPECT_EQ(path.front(), (SRoiPoint{0, 1}));
  EXPECT_EQ(path.back(), (SRoiPoint{0, 1}));
  EXPECT_EQ(path[1], (SRoiPoint{0, 1 - 2 * k}));
  EXPECT_EQ(path[2], (SRoiPoint{2 - 4 * k, 0}));
  EXPECT_EQ(path[3], (SRoiPoint{2, 0}));
  EXPECT_EQ(path[6], (SRoiPoint{4, 1}));
  EXPECT_EQ(path[9], (SRoiPoint{2, 2}));

  // The flattened outline stays on the ellipse (within the arcs' small error).
  std::vector<SRoiPoint> polyline;
  FlattenBezierPath(path, polyline);
  EXPECT_GT(polyline.size(), 13u);
  for (const SRoiPoint& p : polyline)
    EXPECT_NEAR(Square((p.x - 2) / 2) + Square(p.y - 1), 1.0, 2e-3);

  // A rotated rectangle keeps its corners' orientation.
  const std::vector<SRoiPoint> rotated = {{1, 0}, {2, 1}, {1, 2}, {0, 1}};
  ASSERT_TRUE(EllipseToBezier(rotated, path));
  // The first arc ends halfway between the first two corners, (1, 0) and (2, 1), whichever way the
  // rectangle is turned.
  EXPECT_EQ(path[3], (SRoiPoint{1.5, 0.5}));
}

TEST(RoiGeometry, DegenerateEllipseHasNoOutline)
{
  // The point (9, 9) is a marker: a refused call must leave the output as it was.
  std::vector<SRoiPoint> path = {{9, 9}};
  // The first two corners coincide, so this side has no length.
  const std::vector<SRoiPoint> folded = {{1, 1}, {1, 1}, {4, 3}, {0, 3}};
  EXPECT_FALSE(EllipseToBezier(folded, path));
  const std::vector<SRoiPoint> three = {{0, 0}, {1, 0}, {1, 1}};
  EXPECT_FALSE(EllipseToBezier(three, path));
  EXPECT_EQ(path, (std::vector<SRoiPoint>{{9, 9}}));
}

TEST(RoiGeometry, FlatteningStraightSegmentsAddsNothing)
{
  // Control points on the chord at thirds.
  const std::vector<SRoiPoint> path = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 3}, {6, 3}};
  std::vector<SRoiPoint> polyline;
  FlattenBezierPath(path, polyline);
  // Each flat segment adds only its end, and the shared point (3, 3) appears once.
  EXPECT_EQ(polyline, (std::vector<SRoiPoint>{{0, 0}, {3, 3}, {6, 3}}));
  polyline.clear();
  // Three points don't make up a whole cubic segment, which needs four, so nothing is added.
  FlattenBezierPath(std::vector<SRoiPoint>{{0, 0}, {1, 1}, {2, 2}}, polyline);
  EXPECT_TRUE(polyline.empty());
}

TEST(RoiGeometry, FlatteningFollowsTheCurve)
{
  const SRoiPoint p0{0, 0}, c1{0, 10}, c2{10, 10}, p3{10, 0};
  std::vector<SRoiPoint> polyline;
  FlattenCubic(p0, c1, c2, p3, polyline);
  ASSERT_GT(polyline.size(), 2u);
  EXPECT_EQ(polyline.front(), p0);
  EXPECT_EQ(polyline.back(), p3);
  // In curve order: x grows monotonically along this arc.
  for (std::size_t i = 1; i < polyline.size(); ++i)
    EXPECT_GT(polyline[i].x, polyline[i - 1].x);
  // The middle point of the curve is among them.
  EXPECT_NE(std::find(polyline.begin(), polyline.end(), EvalCubic(p0, c1, c2, p3, 0.5)), polyline.end());

  // Splitting at 0.5 takes midpoints: (0, 0) and (0, 10) give the left half's first control point
  // (0, 5). Both halves share the split point exactly, so no gap opens between them.
  const auto [left, right] = SplitCubic(p0, c1, c2, p3, 0.5);
  EXPECT_EQ(left.p3, right.p0);
  EXPECT_EQ(left.p3, (SRoiPoint{5, 7.5}));
  EXPECT_EQ(left.c1, (SRoiPoint{0, 5}));
  EXPECT_DOUBLE_EQ(CubicFlatness(p0, c1, c2, p3), 3.0);
}

TEST(RoiGeometry, FlatteningIsBounded)
{
  // The outline of the largest image's ellipse stays whole and on the curve.
  const std::vector<SRoiPoint> corners = {{0, 0}, {65535, 0}, {65535, 40000}, {0, 40000}};
  std::vector<SRoiPoint> path, outline;
  ASSERT_TRUE(EllipseToBezier(corners, path));
  FlattenBezierPath(path, outline);
  // Staying below the limit shows that the outline wasn't cut short; the next check confirms that
  // it reaches the path's end.
  EXPECT_LT(outline.size(), kMaxFlattenedVertices);
  EXPECT_EQ(outline.back(), path.back());
  for (const SRoiPoint& p : outline)
    EXPECT_NEAR(Square((p.x - 32767.5) / 32767.5) + Square((p.y - 20000) / 20000), 1.0, 2e-3);

  // A cusp (coinciding ends, far control points) never becomes flat.
  std::vector<SRoiPoint> polyline;
  FlattenCubic({0, 0}, {1e6, 1e6}, {-1e6, 1e6}, {0, 0}, polyline);
  // Since flatness can't end the subdivision here, a limit must. The check allows two vertices
  // beyond it.
  EXPECT_LE(polyline.size(), kMaxFlattenedVertices + 2);
}

TEST(RoiGeometry, VectorHelpers)
{
  EXPECT_EQ(Distance({0, 0}, {3, 4}), 5.0);
  EXPECT_EQ(Midpoint({0, 2}, {4, 4}), (SRoiPoint{2, 3}));
  EXPECT_EQ(UnitVector({0, -2}), (SRoiPoint{0, -1}));
  EXPECT_EQ(Scale({1, -2}, 3), (SRoiPoint{3, -6}));
  // The fraction is measured from the next lower integer: -1.25 - (-2) = 0.75.
  EXPECT_EQ(Frac(-1.25), 0.75);
  EXPECT_EQ(Frac(2.5f), 0.5f);
  EXPECT_EQ(FloorToInt(-0.5f), -1);
  // Ties round upwards, so -0.5 gives 0 and 2.5 gives 3.
  EXPECT_EQ(RoundToInt(-0.5f), 0);
  EXPECT_EQ(RoundToInt(2.5f), 3);
  // Converting NaN to an integer is undefined in C++, so the helper has to settle on a value
  // itself.
  EXPECT_EQ(FloorToInt(std::nanf("")), INT32_MIN);
}

// ---------------------------------------------------------------------------
// The walk as the rules state it, stepping through every column between the
// end pixels (no clipping) and inserting at q.

int32_t ReferenceWalk(SRoiPoint p0, SRoiPoint p1, uint32_t w, uint32_t h, std::vector<CPoint>& list)
{
  const std::size_t before = list.size();
  const bool steep = std::abs(p1.y - p0.y) > std::abs(p1.x - p0.x);
  // The end pixels are taken before any swap, so a and b stay in the caller's order. std::round
  // sends ties away from zero.
  const CPoint a(int32_t(std::round(float(p0.x))), int32_t(std::round(float(p0.y))));
  const CPoint b(int32_t(std::round(float(p1.x))), int32_t(std::round(float(p1.y))));
  // A steep line swaps its axes, so that the loop below can step along x in either case.
  if (steep) {
    std::swap(p0.x, p0.y);
    std::swap(p1.x, p1.y);
  }
  bool backward = false;
  if (p0.x > p1.x) {
    std::swap(p0, p1);
    backward = true;
  }
  auto inside = [&](const CPoint& p) { return p.x >= 0 && p.x < int64_t(w) && p.y >= 0 && p.y < int64_t(h); };
  // A start pixel that already ends the list isn't repeated. This is how the segments of a
  // polyline share a vertex.
  if (inside(a) && (list.empty() || !(list.back() == a)))
    list.push_back(a);
  // The insert position. Going forward it moves along with the end of the list; going backward it
  // stays put, so each new pixel pushes the earlier ones back and the order still runs from a to
  // b.
  std::size_t q = list.size();
  const float divisor = float(p1.x - p0.x);
  // Equal x after the swaps means that both ends coincide. The loop is then empty and the slope
  // has no effect.
  const float s = divisor == 0.0f ? 1.0f : float(p1.y - p0.y) / divisor;
  const int32_t i0 = int32_t(std::floor(float(p0.x) + 0.5f)), i1 = int32_t(std::floor(float(p1.x) + 0.5f));
  // The value at column i0 + 1: the start is moved from p0.x to the column's centre, then one step
  // is added.
  float v = (float(i0) - float(p0.x)) * s + float(p0.y) + s;
  for (int32_t i = i0 + 1; i < i1; ++i, v += s) {
    const float f = std::floor(v);
    // Between the ends a tie rounds down, so 2.5 gives row 2, while std::round gives an end pixel
    // row 3.
    const int32_t m = v - f <= 0.5f ? int32_t(f) : int32_t(f) + 1;
    const CPoint p = steep ? CPoint(m, i) : CPoint(i, m);
    if (inside(p) && !(q < list.size() && list[q] == p)) {
      list.insert(list.begin() + std::ptrdiff_t(q), p);
      if (!backward)
        ++q;
    }
  }
  if (inside(b) && (list.empty() || !(list.back() == b)))
    list.push_back(b);
  return int32_t(list.size() - before);
}

TEST(RoiGeometry, WalkCases)
{
  struct SCase
  {
    SRoiPoint p0, p1;
    std::vector<CPoint> expected;
  };
  // For (1.2, 1.4) to (6.7, 3.1) the slope is about 0.309. Columns 2 to 6 get 1.65, 1.96, 2.26,
  // 2.57 and 2.88, hence rows 2, 2, 2, 3, 3. The second case is the first one reversed, and a line
  // wholly outside adds nothing.
  const SCase cases[] = {
      {{0.2, 3.4}, {5.6, 3.4}, {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
      {{5.6, 3.4}, {0.2, 3.4}, {{6, 3}, {5, 3}, {4, 3}, {3, 3}, {2, 3}, {1, 3}, {0, 3}}},
      {{-3, 2}, {2, 2}, {{0, 2}, {1, 2}, {2, 2}}},
      {{1, 1}, {1, 4}, {{1, 1}, {1, 2}, {1, 3}, {1, 4}}},
      {{2, 2}, {2, 2}, {{2, 2}}},
      {{1.2, 1.4}, {6.7, 3.1}, {{1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 3}}},
      {{-50, -50}, {-10, -3}, {}},
  };
  for (const SCase& c : cases) {
    std::vector<CPoint> walk;
    EXPECT_EQ(WalkLine(c.p0, c.p1, 10, 10, walk), int32_t(c.expected.size()));
    EXPECT_EQ(walk, c.expected) << c.p0.x << "," << c.p0.y << " -> " << c.p1.x << "," << c.p1.y;
  }
}

TEST(RoiGeometry, PolylineSharesVertices)
{
  const std::vector<SRoiPoint> vertices = {{0, 0}, {3, 0}, {3, 3}};
  std::vector<CPoint> positions;
  std::vector<int32_t> counts;
  WalkPolyline(vertices, 10, 10, positions, counts);
  // The second segment counts three pixels, because (3, 0) was already added by the first. The
  // counts therefore add up to the number of positions.
  EXPECT_EQ(counts, (std::vector<int32_t>{4, 3}));
  EXPECT_EQ(positions, (std::vector<CPoint>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}}));

  SRoi line = *CreateRoi("m", ERoiType::MultiLine, vertices);
  line.ResizeMask(10, 10);
  positions.clear();
  counts.clear();
  line.GetLinePixels(positions, counts);
  EXPECT_EQ(counts, (std::vector<int32_t>{4, 3}));
  SRoi rect = *CreateRectRoi("r", SRoiBounds(1, 1, 3, 3));
  positions.clear();
  counts.clear();
  rect.GetLinePixels(positions, counts);
  EXPECT_TRUE(positions.empty());
  EXPECT_TRUE(counts.empty());
}

TEST(RoiGeometry, ClippedWalkMatchesTheFullWalk)
{
  // The fixed seed makes a failing line come up again on the next run.
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> coordinate(-60.0, 90.0);
  std::uniform_int_distribution<int> grid(-120, 180);
  for (int i = 0; i < 4000; ++i) {
    SRoiPoint p0, p1;
    if (i % 2 == 0) {
      p0 = {coordinate(rng), coordinate(rng)};
      p1 = {coordinate(rng), coordinate(rng)};
    } else {
      // Half-pixel positions: the ties of both roundings.
      p0 = {grid(rng) / 2.0, grid(rng) / 2.0};
      p1 = {grid(rng) / 2.0, grid(rng) / 2.0};
    }
    // Both lists start with a pixel already in them, so the walk must append and count only what
    // it adds.
    std::vector<CPoint> actual = {{7, 7}}, expected = {{7, 7}};
    const int32_t n = WalkLine(p0, p1, 40, 30, actual);
    ASSERT_EQ(n, ReferenceWalk(p0, p1, 40, 30, expected));
    ASSERT_EQ(actual, expected) << p0.x << "," << p0.y << " -> " << p1.x << "," << p1.y;
  }
}

TEST(RoiGeometry, HostileWalksStayCheap)
{
  std::vector<CPoint> walk;
  // Two thousand million columns lie between the ends, but only the 20 inside the image may be
  // visited.
  EXPECT_EQ(WalkLine({-1e9, 3}, {1e9, 3.5}, 20, 10, walk), 20);
  walk.clear();
  EXPECT_EQ(WalkLine({std::nan(""), 3}, {4, 3}, 20, 10, walk), 0);
  // 1e300 is beyond the range of float; like NaN, it yields no pixels rather than a wrong or
  // endless walk.
  EXPECT_EQ(WalkLine({1e300, 3}, {4, 3}, 20, 10, walk), 0);
}

} // namespace
} // namespace qor::reduce
