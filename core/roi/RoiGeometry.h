#pragma once

// Geometry of ROI vertex lists: bounding boxes, the outline of an ellipse as
// cubic Bezier arcs and its flattening into a polyline, and the walk that
// lists the image pixels along a line or polyline.

#include "core/base/Geometry.h"
#include "core/roi/Roi.h"

#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace qor::reduce {

// Half of 4 (sqrt(2) - 1) / 3: how far a quarter-ellipse arc's control point
// lies from its end point, as a fraction of the enclosing rectangle's side.
inline constexpr double kBezierArcFactor = 0.2761423749154;
// A cubic is flat enough when its control polygon is shorter than this
// factor times its chord.
inline constexpr double kBezierFlatness = 1.001;
// Deepest subdivision of one cubic, and most vertices one flattening adds.
inline constexpr int32_t kMaxBezierDepth = 24;
inline constexpr std::size_t kMaxFlattenedVertices = 4096;

// Minimum and maximum of x and y over the vertices; all 0 without any.
SRoiBounds GetPointsBounds(std::span<const SRoiPoint> vertices);

// The outline of an Ellipse or Circle ROI from its four corners: a closed
// path of four cubic arcs from side midpoint to side midpoint (13 vertices).
// False, with the output untouched, for fewer than four corners or when the
// first or second side has length 0.
bool EllipseToBezier(std::span<const SRoiPoint> corners, std::vector<SRoiPoint>& path);

// Appends the flattened path (start, end point of each segment and the
// subdivision points between, in curve order). A path of fewer than four
// vertices yields nothing. Subdivision stops at kMaxBezierDepth levels and
// once the output has grown by kMaxFlattenedVertices.
void FlattenBezierPath(std::span<const SRoiPoint> path, std::vector<SRoiPoint>& polyline);
// Appends p0 and p3 and the subdivision points between them.
void FlattenCubic(const SRoiPoint& p0, const SRoiPoint& c1, const SRoiPoint& c2, const SRoiPoint& p3,
                  std::vector<SRoiPoint>& polyline);
// The same when p0 is already the last output vertex: appends p3, then subdivides.
void AppendFlattenedCubic(const SRoiPoint& p0, const SRoiPoint& c1, const SRoiPoint& c2, const SRoiPoint& p3,
                          std::vector<SRoiPoint>& polyline);

SRoiPoint EvalCubic(const SRoiPoint& p0, const SRoiPoint& c1, const SRoiPoint& c2, const SRoiPoint& p3, double t);

struct SCubic
{
  SRoiPoint p0, c1, c2, p3;
};

// The two halves at t by de Casteljau's construction.
std::pair<SCubic, SCubic> SplitCubic(const SRoiPoint& p0, const SRoiPoint& c1, const SRoiPoint& c2, const SRoiPoint& p3,
                                     double t);
// (|p0 c1| + |c1 c2| + |c2 p3|) / |p0 p3|.
double CubicFlatness(const SRoiPoint& p0, const SRoiPoint& c1, const SRoiPoint& c2, const SRoiPoint& p3);

// Small vector helpers.
double Distance(const SRoiPoint& a, const SRoiPoint& b);
SRoiPoint Midpoint(const SRoiPoint& a, const SRoiPoint& b);
// The direction divided by its length.
SRoiPoint UnitVector(const SRoiPoint& v);
SRoiPoint Scale(const SRoiPoint& v, double factor);
double Square(double x);
// x - floor(x).
double Frac(double x);
float Frac(float x);
// floor(x) and floor(x + 0.5) as integers; NaN and values beyond int32 give INT32_MIN.
int32_t FloorToInt(float x);
int32_t RoundToInt(float x);

// Appends the pixels along the segment p0 -> p1 that lie inside a width x
// height image (sizes taken as 16-bit), in order from p0, and returns how
// many it added. The end pixels are the vertices rounded half away from zero
// (single precision); between them the walk steps along the major axis and
// rounds the minor coordinate (single precision, halves down). A pixel equal
// to the last one listed is not repeated, so consecutive segments share
// their common pixel. Only the part of the segment over the image is
// stepped through.
int32_t WalkLine(const SRoiPoint& p0, const SRoiPoint& p1, uint32_t width, uint32_t height,
                 std::vector<CPoint>& positions);
// Every segment (vertex i - 1 to vertex i) into one list, with each
// segment's count appended to `counts`.
void WalkPolyline(std::span<const SRoiPoint> vertices, uint32_t width, uint32_t height, std::vector<CPoint>& positions,
                  std::vector<int32_t>& counts);
void WalkPolyline(std::span<const SRoiPoint> vertices, uint32_t width, uint32_t height, std::vector<CPoint>& positions);

// Calls visit(x, y) for each pixel of the walk from p0 to p1 inside the
// image, in walking order from the lower major coordinate (not deduplicated).
// What the mask rasteriser uses.
template <class F>
void ForEachLinePixel(const SRoiPoint& p0, const SRoiPoint& p1, uint32_t width, uint32_t height, F&& visit);

// ---------------------------------------------------------------------------

namespace detail {

// The walk's set-up: end pixels, stepping range and the running minor
// coordinate at the first step inside the image.
struct SLineWalk
{
  bool steep = false;
  bool backward = false;
  CPoint first;      // pixel of p0
  CPoint last;       // pixel of p1
  int32_t begin = 0; // first major coordinate stepped (inside the image)
  int32_t end = 0;   // one past the last
  float minor = 0.0f;
  float slope = 0.0f;
  bool valid = false; // finite vertices
};

SLineWalk PrepareLineWalk(const SRoiPoint& p0, const SRoiPoint& p1, uint32_t width, uint32_t height);

// The minor pixel coordinate of a running value: halves round down.
inline int32_t MinorPixel(float v)
{
  const float f = std::floor(v);
  return v - f <= 0.5f ? FloorToInt(v) : FloorToInt(v) + 1;
}

} // namespace detail

template <class F>
void ForEachLinePixel(const SRoiPoint& p0, const SRoiPoint& p1, uint32_t width, uint32_t height, F&& visit)
{
  const detail::SLineWalk walk = detail::PrepareLineWalk(p0, p1, width, height);
  if (!walk.valid)
    return;
  const int64_t w = width & 0xFFFF, h = height & 0xFFFF;
  auto inside = [&](const CPoint& p) { return p.x >= 0 && p.x < w && p.y >= 0 && p.y < h; };
  if (inside(walk.first))
    visit(walk.first.x, walk.first.y);
  float v = walk.minor;
  for (int32_t i = walk.begin; i < walk.end; ++i, v += walk.slope) {
    const int32_t m = detail::MinorPixel(v);
    const CPoint p = walk.steep ? CPoint(m, i) : CPoint(i, m);
    if (inside(p))
      visit(p.x, p.y);
  }
  if (inside(walk.last))
    visit(walk.last.x, walk.last.y);
}

} // namespace qor::reduce
