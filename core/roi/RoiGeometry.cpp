/*
 * Turns ROI vertices into polylines and into lists of image pixels. For curves, EllipseToBezier
 * builds a path of cubics that share end points, and the flattening functions split each cubic
 * recursively and append to the caller's polyline. For pixels, PrepareLineWalk picks the major
 * axis, slope and stepping range; WalkLine steps through that range and adds the two end pixels
 * itself. WalkPolyline relies on WalkLine finding the previous segment's last pixel at the back of
 * the same list. EllipseToBezier replaces its output, while the flattening and walking functions
 * append to theirs.
 */
#include "core/roi/RoiGeometry.h"

#include "core/pixels/FloatToInt.h"

#include <algorithm>
#include <cmath>

namespace qor::reduce {

namespace {

// Steps of the walk that are counted through one by one when the segment
// starts outside the image, so that the running coordinate keeps the very
// rounding of an unclipped walk; a longer run is jumped over at once.
constexpr int64_t kMaxSkippedSteps = 65536;
// Coordinates are held in single precision by the walk; beyond this they
// could not be converted.
constexpr double kMaxWalkCoordinate = 1e30;

// Carries the output and its size limit through the recursion, so that both halves of a split draw
// on one budget.
struct SFlattener
{
  std::vector<SRoiPoint>& out;
  std::size_t limit;

  // Appends the subdivision points of the cubic between p0 and p3 (both
  // excluded) in curve order.
  void Subdivide(const SRoiPoint& p0, const SRoiPoint& c1, const SRoiPoint& c2, const SRoiPoint& p3, int32_t depth)
  {
    // A call already past this test still adds its midpoint when its first half returns, so the
    // output can end slightly above the limit.
    if (depth >= kMaxBezierDepth || out.size() >= limit)
      return;
    const double flatness = CubicFlatness(p0, c1, c2, p3);
    // Negated so that NaN stops as well: four coinciding points give 0 / 0. A loop with p0 equal
    // to p3 gives infinity and is split further.
    if (!(flatness >= kBezierFlatness))
      return;
    // The curve point at t = 0.5. Both halves receive this same m, so they join without a gap.
    const SRoiPoint m{0.125 * p0.x + 0.375 * c1.x + 0.375 * c2.x + 0.125 * p3.x,
                      0.125 * p0.y + 0.375 * c1.y + 0.375 * c2.y + 0.125 * p3.y};
    const SRoiPoint p01 = Midpoint(p0, c1), p12 = Midpoint(c1, c2), p23 = Midpoint(c2, p3);
    const SRoiPoint p012 = Midpoint(p01, p12), p123 = Midpoint(p12, p23);
    Subdivide(p0, p01, p012, m, depth + 1);
    out.push_back(m);
    Subdivide(m, p123, p23, p3, depth + 1);
  }
};

SFlattener MakeFlattener(std::vector<SRoiPoint>& out)
{
  return SFlattener{out, out.size() + kMaxFlattenedVertices};
}

// Moves from m towards `from`, parallel to the side, by kBezierArcFactor times length. side is the
// distance between the two corners and must not be 0.
SRoiPoint Along(const SRoiPoint& m, double length, const SRoiPoint& from, const SRoiPoint& to, double side)
{
  return {m.x + kBezierArcFactor * length * (from.x - to.x) / side,
          m.y + kBezierArcFactor * length * (from.y - to.y) / side};
}

bool Finite(const SRoiPoint& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) <= kMaxWalkCoordinate &&
         std::abs(p.y) <= kMaxWalkCoordinate;
}

} // namespace

SRoiBounds GetPointsBounds(std::span<const SRoiPoint> vertices)
{
  SRoiBounds bounds;
  if (vertices.empty())
    return bounds;
  // Starting from a vertex instead of 0 keeps the origin out of the box: (5, 5) and (7, 9) give
  // left 5.
  bounds.left = bounds.right = vertices[0].x;
  bounds.top = bounds.bottom = vertices[0].y;
  for (const SRoiPoint& p : vertices.subspan(1)) {
    bounds.left = std::min(bounds.left, p.x);
    bounds.right = std::max(bounds.right, p.x);
    bounds.top = std::min(bounds.top, p.y);
    bounds.bottom = std::max(bounds.bottom, p.y);
  }
  return bounds;
}

bool EllipseToBezier(std::span<const SRoiPoint> corners, std::vector<SRoiPoint>& path)
{
  if (corners.size() < 4)
    return false;
  const SRoiPoint &p0 = corners[0], &p1 = corners[1], &p2 = corners[2], &p3 = corners[3];
  const double a = Distance(p0, p1), b = Distance(p1, p2), c = Distance(p2, p3), e = Distance(p3, p0);
  // The third and fourth sides divide too: a corner list that folds one of
  // them to a point has no outline either.
  if (a == 0.0 || b == 0.0 || c == 0.0 || e == 0.0)
    return false;
  const SRoiPoint m01 = Midpoint(p0, p1), m12 = Midpoint(p1, p2), m23 = Midpoint(p2, p3), m30 = Midpoint(p3, p0);
  // For corners (0,0), (4,0), (4,2), (0,2) the path starts at (0,1), with control points near (0,
  // 0.448) and (0.895, 0), and reaches (2,0). The first vertex is repeated at the end to close the
  // outline.
  path = {
      m30, Along(m30, b, p0, p3, e), Along(m01, a, p0, p1, a), m01, Along(m01, a, p1, p0, a), Along(m12, b, p1, p2, b),
      m12, Along(m12, b, p2, p1, b), Along(m23, a, p2, p3, c), m23, Along(m23, a, p3, p2, c), Along(m30, b, p3, p0, e),
      m30};
  return true;
}

void FlattenBezierPath(std::span<const SRoiPoint> path, std::vector<SRoiPoint>& polyline)
{
  if (path.size() < 4)
    return;
  // A path holds 1 + 3n vertices, so 13 give four segments; one or two left over are ignored.
  const std::size_t segments = (path.size() - 1) / 3;
  // One flattener serves the whole path: once the budget is spent, the remaining segments add just
  // their end points.
  SFlattener flattener = MakeFlattener(polyline);
  polyline.push_back(path[0]);
  for (std::size_t i = 0; i < segments; ++i) {
    const SRoiPoint* s = &path[3 * i];
    flattener.Subdivide(s[0], s[1], s[2], s[3], 0);
    polyline.push_back(s[3]);
  }
}

void FlattenCubic(const SRoiPoint& p0, const SRoiPoint& c1, const SRoiPoint& c2, const SRoiPoint& p3,
                  std::vector<SRoiPoint>& polyline)
{
  polyline.push_back(p0);
  AppendFlattenedCubic(p0, c1, c2, p3, polyline);
}

// Subdivision points go in first and p3 last, which keeps curve order. The arguments must not
// refer to elements of polyline, because a push can reallocate it while they are still needed.
void AppendFlattenedCubic(const SRoiPoint& p0, const SRoiPoint& c1, const SRoiPoint& c2, const SRoiPoint& p3,
                          std::vector<SRoiPoint>& polyline)
{
  SFlattener flattener = MakeFlattener(polyline);
  flattener.Subdivide(p0, c1, c2, p3, 0);
  polyline.push_back(p3);
}

SRoiPoint EvalCubic(const SRoiPoint& p0, const SRoiPoint& c1, const SRoiPoint& c2, const SRoiPoint& p3, double t)
{
  const double u = 1.0 - t;
  const double w0 = u * u * u, w1 = 3.0 * t * u * u, w2 = 3.0 * t * t * u, w3 = t * t * t;
  return {w0 * p0.x + w1 * c1.x + w2 * c2.x + w3 * p3.x, w0 * p0.y + w1 * c1.y + w2 * c2.y + w3 * p3.y};
}

std::pair<SCubic, SCubic> SplitCubic(const SRoiPoint& p0, const SRoiPoint& c1, const SRoiPoint& c2, const SRoiPoint& p3,
                                     double t)
{
  auto lerp = [t](const SRoiPoint& a, const SRoiPoint& b) {
    return SRoiPoint{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
  };
  const SRoiPoint p01 = lerp(p0, c1), p12 = lerp(c1, c2), p23 = lerp(c2, p3);
  const SRoiPoint p012 = lerp(p01, p12), p123 = lerp(p12, p23);
  // One m ends the first half and starts the second, so the halves meet exactly.
  const SRoiPoint m = EvalCubic(p0, c1, c2, p3, t);
  return {SCubic{p0, p01, p012, m}, SCubic{m, p123, p23, p3}};
}

// 1 means straight. A chord of 10 with a control polygon of 10.02 gives 1.002 and is still split
// by Subdivide; 10.005 gives 1.0005 and is accepted.
double CubicFlatness(const SRoiPoint& p0, const SRoiPoint& c1, const SRoiPoint& c2, const SRoiPoint& p3)
{
  return (Distance(p0, c1) + Distance(c1, c2) + Distance(c2, p3)) / Distance(p0, p3);
}

double Distance(const SRoiPoint& a, const SRoiPoint& b)
{
  return std::sqrt(Square(b.x - a.x) + Square(b.y - a.y));
}

SRoiPoint Midpoint(const SRoiPoint& a, const SRoiPoint& b)
{
  return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

// v must not have length 0; the division would give NaN.
SRoiPoint UnitVector(const SRoiPoint& v)
{
  const double length = std::sqrt(Square(v.x) + Square(v.y));
  return {v.x / length, v.y / length};
}

SRoiPoint Scale(const SRoiPoint& v, double factor)
{
  return {v.x * factor, v.y * factor};
}

double Square(double x)
{
  return x * x;
}

double Frac(double x)
{
  return x - std::floor(x);
}

float Frac(float x)
{
  return x - std::floor(x);
}

int32_t FloorToInt(float x)
{
  // Flooring before the conversion matters below zero: -0.5 becomes -1, where truncation alone
  // would give 0.
  return TruncI32(std::floor(x));
}

int32_t RoundToInt(float x)
{
  // Halves go up, so 2.5 gives 3 and -2.5 gives -2, unlike std::round.
  return TruncI32(std::floor(x + 0.5f));
}

// ---------------------------------------------------------------------------

namespace detail {

SLineWalk PrepareLineWalk(const SRoiPoint& p0, const SRoiPoint& p1, uint32_t width, uint32_t height)
{
  SLineWalk walk;
  if (!Finite(p0) || !Finite(p1))
    return walk;
  walk.valid = true;
  walk.steep = std::abs(p1.y - p0.y) > std::abs(p1.x - p0.x);
  // Taken before the swaps below, so first belongs to p0 even when the walk runs backward.
  walk.first = CPoint(TruncI32(std::round(float(p0.x))), TruncI32(std::round(float(p0.y))));
  walk.last = CPoint(TruncI32(std::round(float(p1.x))), TruncI32(std::round(float(p1.y))));

  // Along the major axis from the lower end.
  SRoiPoint a = p0, b = p1;
  if (walk.steep) {
    std::swap(a.x, a.y);
    std::swap(b.x, b.y);
  }
  if (a.x > b.x) {
    std::swap(a, b);
    walk.backward = true;
  }
  const float divisor = float(b.x - a.x);
  // Guards the division when both ends share the major coordinate; the stepping range is then
  // empty.
  walk.slope = divisor == 0.0f ? 1.0f : float(b.y - a.y) / divisor;
  const int32_t i0 = FloorToInt(float(a.x) + 0.5f);
  const int32_t i1 = FloorToInt(float(b.x) + 0.5f);
  // The minor coordinate at step i0 + 1. From (0.2, 1) to (4.2, 3) the slope is 0.5, i0 is 0 and v
  // is 1.4, the line's height at x = 1.
  float v = (float(i0) - float(a.x)) * walk.slope + float(a.y) + walk.slope;

  // Only the steps over the image (major coordinate 0 .. size - 1).
  const int64_t majorSize = walk.steep ? (height & 0xFFFF) : (width & 0xFFFF);
  // Both i0 and i1 are left out because the end pixels are added separately. With i0 = -5, i1 = 20
  // and size 10, the range is 0 to 9 and 4 steps are skipped.
  const int64_t begin = std::max<int64_t>(int64_t(i0) + 1, 0);
  const int64_t end = std::min<int64_t>(i1, majorSize);
  const int64_t skipped = begin - (int64_t(i0) + 1);
  if (begin < end && skipped > 0) {
    if (skipped <= kMaxSkippedSteps) {
      for (int64_t k = 0; k < skipped; ++k)
        v += walk.slope;
    } else {
      v = float(double(v) + double(skipped) * double(walk.slope));
    }
  }
  walk.begin = int32_t(begin);
  walk.end = int32_t(std::max(begin, end));
  walk.minor = v;
  return walk;
}

} // namespace detail

int32_t WalkLine(const SRoiPoint& p0, const SRoiPoint& p1, uint32_t width, uint32_t height,
                 std::vector<CPoint>& positions)
{
  const detail::SLineWalk walk = detail::PrepareLineWalk(p0, p1, width, height);
  if (!walk.valid)
    return 0;
  const std::size_t before = positions.size();
  const int64_t w = width & 0xFFFF, h = height & 0xFFFF;
  auto inside = [&](const CPoint& p) { return p.x >= 0 && p.x < w && p.y >= 0 && p.y < h; };
  // Compares with the back of the list even if an earlier call put it there. For (0,0), (3,0),
  // (3,2) the first segment adds 4 pixels and the second 2, as the corner is already listed.
  auto appendNew = [&](const CPoint& p) {
    if (inside(p) && (positions.empty() || !(positions.back() == p)))
      positions.push_back(p);
  };

  appendNew(walk.first);
  // The pixels between the ends run from p0 whichever way the walk steps
  // (their major coordinates differ, so none repeats another).
  const std::size_t q = positions.size();
  float v = walk.minor;
  for (int32_t i = walk.begin; i < walk.end; ++i, v += walk.slope) {
    const int32_t m = detail::MinorPixel(v);
    const CPoint p = walk.steep ? CPoint(m, i) : CPoint(i, m);
    // The stepping range bounds just the major coordinate; the minor one can still leave the
    // image.
    if (inside(p))
      positions.push_back(p);
  }
  // From (4,0) to (0,0) the steps yield x = 1, 2, 3, which become 3, 2, 1 between the end pixels.
  if (walk.backward)
    std::reverse(positions.begin() + std::ptrdiff_t(q), positions.end());
  appendNew(walk.last);
  return int32_t(positions.size() - before);
}

void WalkPolyline(std::span<const SRoiPoint> vertices, uint32_t width, uint32_t height, std::vector<CPoint>& positions,
                  std::vector<int32_t>& counts)
{
  // A segment wholly outside the image still appends a count of 0, so the new counts line up with
  // the segments.
  for (std::size_t i = 1; i < vertices.size(); ++i)
    counts.push_back(WalkLine(vertices[i - 1], vertices[i], width, height, positions));
}

void WalkPolyline(std::span<const SRoiPoint> vertices, uint32_t width, uint32_t height, std::vector<CPoint>& positions)
{
  for (std::size_t i = 1; i < vertices.size(); ++i)
    WalkLine(vertices[i - 1], vertices[i], width, height, positions);
}

void SRoi::GetLinePixels(std::vector<CPoint>& positions, std::vector<int32_t>& counts) const
{
  // Other ROI types leave both outputs as they were.
  if (type == ERoiType::Line || type == ERoiType::MultiLine)
    WalkPolyline(currentPoints, maskWidth, maskHeight, positions, counts);
}

} // namespace qor::reduce
