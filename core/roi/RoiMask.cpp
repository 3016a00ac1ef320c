/*
 * Fills byte masks, 1 for a pixel inside the shape, and derives from them pixel lists and
 * shareable snapshots. ResizeMask allocates; UpdateMask clears, redraws from currentPoints with
 * the rasteriser for the type and then publishes a cropped copy. GetPixelIndices scans the mask
 * only around maskBounds, so a rasteriser must report bounds that cover what it sets. The order
 * for centre values is UpdatePixelIndices, AddCenterSamples, filling pixelValues and pixelFlags,
 * then FinishCenterSamples, which removes the four extra samples again.
 */
#include "core/roi/RoiMask.h"

#include "core/pixels/FloatToInt.h"
#include "core/roi/RoiGeometry.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace qor::reduce {

namespace {

// A side is horizontal when its ends differ by less than this in y.
constexpr double kHorizontalEpsilon = 2.220446049250313e-16;

// Coordinates are clamped to this before they are taken to single
// precision; every vertex the readers accept lies far inside.
constexpr double kMaxCoordinate = 1e30;

float ToFloat(double v)
{
  if (std::isnan(v))
    return std::numeric_limits<float>::quiet_NaN();
  return float(std::clamp(v, -kMaxCoordinate, kMaxCoordinate));
}

int64_t FloorF(double v)
{
  return TruncI32(std::floor(ToFloat(v)));
}

int64_t CeilF(double v)
{
  return TruncI32(std::ceil(ToFloat(v)));
}

int64_t Floor(double v)
{
  return TruncI32(std::floor(v));
}

int64_t Ceil(double v)
{
  return TruncI32(std::ceil(v));
}

// Odd half-pixel scanlines run through row centres: s = 2r + 1 is y = r + 0.5. Testing the low bit
// also works for negative values.
bool IsOdd(int64_t v)
{
  return (v & 1) != 0;
}

// The raw bounds of a rasteriser, clamped: values below 1 become 0, then
// left and right are limited to the width, top and bottom to the height
// (sizes taken as 16-bit).
CRect ClampBounds(int64_t left, int64_t top, int64_t right, int64_t bottom, uint32_t width, uint32_t height)
{
  const int64_t w = width & 0xFFFF, h = height & 0xFFFF;
  auto clamp = [](int64_t v, int64_t limit) { return v < 1 ? 0 : std::min(v, limit); };
  return CRect(int32_t(clamp(left, w)), int32_t(clamp(top, h)), int32_t(clamp(right, w)), int32_t(clamp(bottom, h)));
}

// Raw bounds over the vertices with the coordinates in single precision.
CRect PolygonBounds(std::span<const SRoiPoint> vertices, uint32_t width, uint32_t height)
{
  int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
  for (const SRoiPoint& p : vertices) {
    left = std::min(left, FloorF(p.x));
    top = std::min(top, FloorF(p.y));
    right = std::max(right, CeilF(p.x));
    bottom = std::max(bottom, CeilF(p.y));
  }
  return ClampBounds(left, top, right, bottom, width, height);
}

// Sets the pixels of row r whose centres lie in [xs, xe], inside the bounds.
void FillSpan(const SMaskTarget& target, const CRect& bounds, int32_t row, double xs, double xe)
{
  if (bounds.right <= bounds.left)
    return;
  // A pixel c has its centre at c + 0.5, so doubling turns the test into one on whole numbers. For
  // xs = 1.2 and xe = 3.4, cs is 3 / 2 = 1 and ce is (6 - 1) / 2 = 2: pixels 1 and 2 are set, with
  // centres 1.5 and 2.5, while 3.5 is outside.
  const int64_t cs = Ceil(2.0 * xs) / 2;
  const int64_t ce = (int64_t(TruncI32(std::floor(ToFloat(2.0 * xe)))) - 1) / 2;
  if (cs >= bounds.right || ce < bounds.left)
    return;
  const int64_t from = std::min<int64_t>(bounds.right - 1, std::max<int64_t>(bounds.left, cs));
  const int64_t to = std::min<int64_t>(bounds.right - 1, std::max<int64_t>(bounds.left, ce));
  if (from > to)
    return;
  std::memset(target.data + uint64_t(row) * target.stride + uint64_t(from), 1, std::size_t(to - from + 1));
}

// One polygon side over the half-pixel scanlines s (y = s / 2): active for
// first <= s < last.
struct SEdge
{
  int64_t last = 0;
  int64_t first = 0;
  double x = 0.0;
  double step = 0.0;
  double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;
  bool horizontal = false;
};

// Reduces a side to its scanline interval and its x on the first scanline; false means that it
// gives no crossing. Because the interval is half-open, a vertex exactly on a row centre counts
// once where the outline passes through it, which keeps the number of crossings on a row even.
bool MakeEdge(SRoiPoint a, SRoiPoint b, SEdge& e)
{
  e = SEdge();
  if (a.y > b.y)
    std::swap(a, b);
  e.x0 = a.x;
  e.y0 = a.y;
  e.x1 = b.x;
  e.y1 = b.y;
  e.first = Ceil(2.0 * a.y);
  e.last = Floor(2.0 * b.y);
  if (e.first == e.last) {
    if (!IsOdd(e.first))
      return false;
  } else if (!IsOdd(e.first)) {
    e.first += 1;
  }
  // From y = 1.0 to 3.7, first goes from 2 to 3 and last from 7 to 8, so rows 1, 2 and 3 are
  // crossed. With an end at exactly 3.5, last stays 7 and row 3 is left to the side that starts
  // there.
  if (b.y - std::floor(b.y) != 0.5 && IsOdd(e.last))
    e.last += 1;
  // A level side has no slope to divide by, so it lives on a single scanline, and RasterizePolygon
  // takes its extent from x0 and x1.
  if (std::abs(b.y - a.y) < kHorizontalEpsilon) {
    e.horizontal = true;
    e.x = a.x;
    e.step = 0.0;
    e.last = e.first + 1;
  } else {
    // The step is the change of x per half pixel. From (0, 0) to (4, 4), first is 1, the step 4 /
    // 8 = 0.5 and the starting x 0.5.
    e.step = (b.x - a.x) / (2.0 * (b.y - a.y));
    e.x = (double(e.first) - 2.0 * a.y) * e.step + a.x;
  }
  // A side that ends before its first scanline never becomes active.
  return e.first <= e.last;
}

} // namespace

void FillMaskBounds(CRect& bounds, uint8_t* mask, uint32_t width, uint32_t height, uint32_t stride)
{
  bounds = ClampBounds(bounds.left, bounds.top, bounds.right, bounds.bottom, width, height);
  if (mask == nullptr || bounds.left >= bounds.right)
    return;
  for (int32_t r = bounds.top; r < bounds.bottom; ++r)
    std::memset(mask + uint64_t(r) * stride + uint64_t(bounds.left), 1, std::size_t(bounds.right - bounds.left));
}

// Scanline fill of the closed outline between pairs of crossings; the side from the last vertex
// back to the first is added here. Where an outline crosses itself, an area enclosed twice is left
// open.
void RasterizePolygon(std::span<const SRoiPoint> vertices, const SMaskTarget& target, CRect& bounds)
{
  if (vertices.empty())
    return;
  bounds = PolygonBounds(vertices, target.width, target.height);

  std::vector<SEdge> edges;
  edges.reserve(vertices.size());
  SEdge edge;
  for (std::size_t i = 1; i < vertices.size(); ++i) {
    if (MakeEdge(vertices[i - 1], vertices[i], edge))
      edges.push_back(edge);
  }
  if (MakeEdge(vertices.back(), vertices.front(), edge))
    edges.push_back(edge);
  // The sweep takes pending sides from the front when their first equals s, which works only in
  // ascending order.
  std::stable_sort(edges.begin(), edges.end(), [](const SEdge& a, const SEdge& b) { return a.first < b.first; });

  // Sides above the bounds are dropped; those reaching into them start at
  // the top scanline.
  const int64_t topLine = 2 * int64_t(bounds.top), bottomLine = 2 * int64_t(bounds.bottom);
  std::vector<SEdge> pending;
  pending.reserve(edges.size());
  for (SEdge& e : edges) {
    if (e.last <= topLine)
      continue;
    // x must move along with first, or the side would enter the bounds at the wrong column.
    if (e.first < topLine) {
      e.x += double(topLine - e.first) * e.step;
      e.first = topLine;
    }
    pending.push_back(e);
  }

  std::vector<SEdge> active;
  std::vector<double> crossings;
  std::size_t next = 0;
  for (int64_t s = topLine; s < bottomLine; ++s) {
    // A side is active on the scanlines first <= s < last.
    while (next < pending.size() && pending[next].first == s)
      active.push_back(pending[next++]);
    // Runs after the additions, so a side with first equal to last, such as y 2.0 to 2.5 (both 5),
    // leaves before it can give a crossing.
    std::erase_if(active, [s](const SEdge& e) { return e.last == s; });
    if (IsOdd(s)) {
      crossings.clear();
      for (const SEdge& e : active) {
        if (!e.horizontal)
          crossings.push_back(e.x);
      }
      // Sorted by x; equal crossings are interchangeable.
      std::sort(crossings.begin(), crossings.end());
      // Appended after the sort as complete pairs, so that they fill their own extent without
      // disturbing the pairing of the sloping sides.
      for (const SEdge& e : active) {
        if (e.horizontal) {
          crossings.push_back(std::min(e.x0, e.x1));
          crossings.push_back(std::max(e.x0, e.x1));
        }
      }
      const int32_t row = int32_t((s - 1) / 2);
      for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
        FillSpan(target, bounds, row, crossings[k], crossings[k + 1]);
    }
    for (SEdge& e : active)
      e.x += e.step;
  }
}

// The four corners span a box that may be rotated: the side p0 to corner 1 gives the direction and
// half length a, the side p0 to corner 3 the half length b. Each row's centre line is intersected
// with the ellipse and the part between the two crossings is filled.
void RasterizeEllipse(std::span<const SRoiPoint> corners, const SMaskTarget& target, CRect& bounds)
{
  if (corners.size() != 4)
    return;
  bounds = PolygonBounds(corners, target.width, target.height);
  const SRoiPoint& p0 = corners[0];
  const double cx = (corners[0].x + corners[1].x + corners[2].x + corners[3].x) / 4.0;
  const double cy = (corners[0].y + corners[1].y + corners[2].y + corners[3].y) / 4.0;
  const float a = float(Distance(p0, corners[1]) / 2.0);
  const float b = float(Distance(p0, corners[3]) / 2.0);
  const SRoiPoint axis = UnitVector({corners[1].x - p0.x, corners[1].y - p0.y});
  const double theta = std::atan2(axis.y, axis.x);
  const double cosT = std::cos(theta), sinT = std::sin(theta);
  if (bounds.top >= bounds.bottom || !std::isfinite(theta))
    return;
  const double a2 = double(a) * double(a), b2 = double(b) * double(b);
  const double left = bounds.left, right = bounds.right;

  for (int32_t r = bounds.top; r < bounds.bottom; ++r) {
    const double y = r + 0.5;
    const double dy = cy - y;
    double v = 0.0, w = 0.0;
    if (std::abs(cosT) >= 1e-3) {
      // Along the row the ellipse coordinates are linked by w = P u + N.
      const double uLeft = (left - cx) * cosT - dy * sinT, wLeft = (left - cx) * sinT + dy * cosT;
      const double uRight = (right - cx) * cosT - dy * sinT, wRight = (right - cx) * sinT + dy * cosT;
      const double p = (wRight - wLeft) / (uRight - uLeft);
      const double n = wLeft - p * uLeft;
      // Putting w = p u + n into u * u / a2 + w * w / b2 = 1 gives this quadratic in u. For a box
      // from (0, 0) to (10, 10), row 0 has p = 0 and n = 4.5, so u is about -2.18 and 2.18, the
      // crossings are 2.82 and 7.18, and pixels 3 to 6 are set.
      const double qa = a2 * p * p + b2, qb = 2.0 * a2 * p * n, qc = a2 * n * n - a2 * b2;
      const double disc = qb * qb - 4.0 * qa * qc;
      // Written as a negation so that a NaN, as from bounds without width where p is 0 / 0, skips
      // the row just as a miss does.
      if (!(disc >= 0.0))
        continue;
      const double root = std::sqrt(disc);
      const double u1 = (-qb - root) / (2.0 * qa), u2 = (-qb + root) / (2.0 * qa);
      v = (p * u1 + n) * sinT + u1 * cosT + cx;
      w = (p * u2 + n) * sinT + u2 * cosT + cx;
    } else {
      // A first axis close to vertical: u barely changes along the row and
      // the form above loses its digits, so solve for x - cx directly.
      const double qa = cosT * cosT / a2 + sinT * sinT / b2;
      const double qb = 2.0 * dy * sinT * cosT * (1.0 / b2 - 1.0 / a2);
      const double qc = dy * dy * (sinT * sinT / a2 + cosT * cosT / b2) - 1.0;
      const double disc = qb * qb - 4.0 * qa * qc;
      if (!(disc >= 0.0))
        continue;
      const double root = std::sqrt(disc);
      v = (-qb - root) / (2.0 * qa) + cx;
      w = (-qb + root) / (2.0 * qa) + cx;
    }
    if (v > w)
      std::swap(v, w);
    FillSpan(target, bounds, r, v, w);
  }
}

void RasterizePolyline(std::span<const SRoiPoint> vertices, const SMaskTarget& target, CRect& bounds)
{
  // Returns with the bounds unchanged; when called from UpdateMask that is the whole, still clear
  // mask.
  if (vertices.size() < 2)
    return;
  int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
  for (const SRoiPoint& p : vertices) {
    left = std::min(left, Floor(p.x));
    top = std::min(top, Floor(p.y));
    right = std::max(right, Ceil(p.x + 0.5));
    bottom = std::max(bottom, Ceil(p.y + 0.5));
  }
  bounds = ClampBounds(left, top, right, bottom, target.width, target.height);
  for (std::size_t i = 1; i < vertices.size(); ++i) {
    ForEachLinePixel(vertices[i - 1], vertices[i], target.width, target.height, [&](int32_t x, int32_t y) {
      if (uint32_t(x) < target.width && uint32_t(y) < target.height)
        target.data[uint64_t(y) * target.stride + uint64_t(x)] = 1;
    });
  }
}

void RasterizeCursor(const SRoiPoint& point, const SMaskTarget& target, CRect& bounds)
{
  const int64_t c = TruncI32(std::round(point.x)), r = TruncI32(std::round(point.y));
  if (c >= 0 && c < int64_t(target.width) && r >= 0 && r < int64_t(target.height)) {
    bounds = CRect(int32_t(c), int32_t(r), int32_t(c + 1), int32_t(r + 1));
    target.data[uint64_t(r) * target.stride + uint64_t(c)] = 1;
  } else {
    bounds = CRect();
  }
}

void RasterizeMeasurementCursor(const SRoiPoint& point, const SMaskTarget& target, CRect& bounds)
{
  // A block of 3 by 3 pixels around the rounded point, cut at the image edges: at (0, 0), c0 is -1
  // and only columns and rows 0 and 1 remain.
  const int64_t c0 = int64_t(TruncI32(std::round(point.x))) - 1, r0 = int64_t(TruncI32(std::round(point.y))) - 1;
  const int64_t w = target.width, h = target.height;
  bounds =
      CRect(int32_t(std::min(w, std::max<int64_t>(0, c0))), int32_t(std::min(h, std::max<int64_t>(0, r0))),
            int32_t(std::min(w, std::max<int64_t>(0, c0 + 3))), int32_t(std::min(h, std::max<int64_t>(0, r0 + 3))));
  for (int32_t r = bounds.top; r < bounds.bottom; ++r) {
    for (int32_t c = bounds.left; c < bounds.right; ++c)
      target.data[uint64_t(r) * target.stride + uint64_t(c)] = 1;
  }
}

// ---------------------------------------------------------------------------
// SRoi mask members

// ---------------------------------------------------------------------------
// Published snapshots

// Any point is compared with the box before it is made relative to it, so
// that no coordinate, however far out, overflows.
bool SRoiMaskSnapshot::At(int64_t x, int64_t y) const
{
  if (x < left || y < top || x >= int64_t(left) + width || y >= int64_t(top) + height)
    return false;
  const int64_t c = x - left;
  const int64_t r = y - top;
  return bytes[std::size_t(r * width + c)] != 0;
}

// The area is half-open and is cut to the box first, so one that is outside, empty or reversed
// runs no loop and gives false.
bool SRoiMaskSnapshot::AnyIn(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const
{
  auto limit = [](int64_t v, int64_t lo, int64_t hi) { return std::clamp(v, lo, hi); };
  const int64_t right = int64_t(left) + width;
  const int64_t bottom = int64_t(top) + height;
  const int64_t c0 = limit(x0, left, right) - left;
  const int64_t r0 = limit(y0, top, bottom) - top;
  const int64_t c1 = limit(x1, left, right) - left;
  const int64_t r1 = limit(y1, top, bottom) - top;
  for (int64_t r = r0; r < r1; ++r) {
    for (int64_t c = c0; c < c1; ++c) {
      if (bytes[std::size_t(r * width + c)] != 0)
        return true;
    }
  }
  return false;
}

std::shared_ptr<const SRoiMaskSnapshot> CPublishedRoiMask::Get() const
{
  // The returned copy keeps the snapshot alive for the reader even if Set replaces it right after.
  std::lock_guard lock(m_lock);
  return m_mask;
}

void CPublishedRoiMask::Set(std::shared_ptr<const SRoiMaskSnapshot> mask)
{
  // The old snapshot is released outside the lock.
  {
    std::lock_guard lock(m_lock);
    m_mask.swap(mask);
  }
}

std::shared_ptr<const SRoiMaskSnapshot> CPublishedRoiMask::Take()
{
  std::lock_guard lock(m_lock);
  return std::move(m_mask);
}

// Copies only the box around the shape, with rows packed to its width. A snapshot already handed
// out does not change when UpdateMask rewrites the mask buffer.
void SRoi::PublishMask()
{
  if (!mask || type == ERoiType::Isotherm) {
    publishedMask.Set(nullptr);
    return;
  }
  // A line pixel can lie on the right or bottom bound, so both are taken.
  const CRect& b = maskBounds;
  const int64_t r0 = std::max<int64_t>(0, std::min(b.top, b.bottom));
  const int64_t r1 = std::min<int64_t>(maskHeight, int64_t(std::max(b.top, b.bottom)) + 1);
  const int64_t c0 = std::max<int64_t>(0, std::min(b.left, b.right));
  const int64_t c1 = std::min<int64_t>(maskWidth, int64_t(std::max(b.left, b.right)) + 1);
  if (currentPoints.empty() || r0 >= r1 || c0 >= c1) {
    publishedMask.Set(nullptr);
    return;
  }
  auto snapshot = std::make_shared<SRoiMaskSnapshot>();
  snapshot->left = int32_t(c0);
  snapshot->top = int32_t(r0);
  snapshot->width = int32_t(c1 - c0);
  snapshot->height = int32_t(r1 - r0);
  snapshot->bytes.resize(std::size_t(snapshot->width) * std::size_t(snapshot->height));
  for (int64_t r = r0; r < r1; ++r)
    std::memcpy(snapshot->bytes.data() + std::size_t(r - r0) * std::size_t(snapshot->width),
                mask.get() + uint64_t(r) * maskStride + uint64_t(c0), std::size_t(c1 - c0));
  publishedMask.Set(std::move(snapshot));
}

// ---------------------------------------------------------------------------

void SRoi::ResizeMask(uint32_t width, uint32_t height)
{
  // The image ROI stands for every pixel; GetPixelIndices takes a missing mask to mean just that.
  if (type == ERoiType::Image) {
    ReleaseMask();
    return;
  }
  if (mask && width == maskWidth && height == maskHeight)
    return;
  ReleaseMask();
  maskWidth = width;
  maskHeight = height;
  // Rows are padded to a multiple of 4 bytes, width 5 giving 8; the sum is made in 64 bits so that
  // it cannot wrap.
  maskStride = uint32_t((uint64_t(width) + 3) & ~uint64_t(3));
  mask = std::make_unique<uint8_t[]>(std::size_t(maskStride) * maskHeight);
  publishedMask.Set(nullptr);
}

void SRoi::ReleaseMask()
{
  mask.reset();
  maskWidth = maskHeight = maskStride = 0;
  publishedMask.Set(nullptr);
}

void SRoi::UpdateMask()
{
  // An isotherm mask is not drawn from points, so it is neither cleared nor published here.
  if (!mask || type == ERoiType::Isotherm)
    return;
  std::memset(mask.get(), 0, std::size_t(maskStride) * maskHeight);
  maskBounds.left = maskBounds.top = 0;
  if (currentPoints.empty()) {
    maskBounds.right = maskBounds.bottom = 0;
    PublishMask();
    return;
  }
  // Preset for a rasteriser that returns early and for a type without one: the bounds then name
  // the whole mask, which is clear.
  maskBounds.right = int32_t(maskWidth);
  maskBounds.bottom = int32_t(maskHeight);
  const SMaskTarget target{mask.get(), maskWidth, maskHeight, maskStride};
  switch (type) {
  case ERoiType::Rect:
  case ERoiType::Polygon:
  case ERoiType::Freehand:
  case ERoiType::Square:
    RasterizePolygon(currentPoints, target, maskBounds);
    break;
  case ERoiType::Ellipse:
  case ERoiType::Circle:
    RasterizeEllipse(currentPoints, target, maskBounds);
    break;
  case ERoiType::Line:
  case ERoiType::MultiLine:
    RasterizePolyline(currentPoints, target, maskBounds);
    break;
  case ERoiType::Cursor:
  case ERoiType::Crosshair:
    RasterizeCursor(currentPoints[0], target, maskBounds);
    break;
  case ERoiType::MeasurementCursor:
    RasterizeMeasurementCursor(currentPoints[0], target, maskBounds);
    break;
  default:
    // Image and any other code: the mask stays clear.
    break;
  }
  PublishMask();
}

// Indices run row by row through an image of the given width, not of the mask's stride. Without a
// mask every pixel is listed.
void SRoi::GetPixelIndices(uint32_t width, uint32_t height, std::vector<uint32_t>& indices) const
{
  indices.clear();
  if (!mask) {
    const uint64_t count = uint64_t(width) * height;
    indices.resize(std::size_t(count));
    for (uint64_t i = 0; i < count; ++i)
      indices[std::size_t(i)] = uint32_t(i);
    return;
  }
  const CRect& b = maskBounds;
  // A line pixel can lie on the right or bottom bound, so both are scanned.
  const int64_t rowBegin = std::max<int64_t>(0, std::min(b.top, b.bottom));
  const int64_t rowEnd = std::min<int64_t>({height, maskHeight, int64_t(std::max(b.top, b.bottom)) + 1});
  const int64_t colBegin = std::max<int64_t>(0, std::min(b.left, b.right));
  const int64_t colEnd = std::min<int64_t>({width, maskWidth, int64_t(std::max(b.left, b.right)) + 1});
  if (rowBegin >= rowEnd || colBegin >= colEnd)
    return;

  // Eight mask bytes at a time: the top bit of each byte of Marks() is set
  // when that byte is not 0.
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  // Adding 7F to the low seven bits reaches bit 7 for any nonzero value without a carry into the
  // next byte (01 gives 80, 00 gives 7F, the largest sum is FE); the OR with the word catches a
  // byte of 80.
  auto marks = [](uint64_t word) { return (((word & kLow7) + kLow7) | word) & ~kLow7; };
  auto scanRow = [&](int64_t r, auto&& emit) {
    const uint8_t* row = mask.get() + uint64_t(r) * maskStride;
    int64_t c = colBegin;
    for (; c + 8 <= colEnd; c += 8) {
      uint64_t word;
      std::memcpy(&word, row + c, sizeof word);
      // The lowest set bit is the leftmost pixel on a little-endian machine; bit 8k + 7 divided by
      // 8 gives k, and m & (m - 1) removes that bit.
      for (uint64_t m = marks(word); m != 0; m &= m - 1)
        emit(c + std::countr_zero(m) / 8);
    }
    for (; c < colEnd; ++c) {
      if (row[c] != 0)
        emit(c);
    }
  };

  // A first pass counts so that the second can write through a bare pointer into a vector of exact
  // size; both must scan the same range.
  std::size_t count = 0;
  for (int64_t r = rowBegin; r < rowEnd; ++r)
    scanRow(r, [&](int64_t) { ++count; });
  indices.resize(count);
  uint32_t* out = indices.data();
  for (int64_t r = rowBegin; r < rowEnd; ++r) {
    const uint32_t rowStart = uint32_t(uint64_t(r) * width);
    scanRow(r, [&](int64_t c) { *out++ = rowStart + uint32_t(c); });
  }
}

void SRoi::UpdatePixelIndices(uint32_t width, uint32_t height)
{
  GetPixelIndices(width, height, pixelIndices);
  pixelValues.resize(pixelIndices.size());
  pixelFlags.resize(pixelIndices.size());
}

SRoiPoint SRoi::AddCenterSamples(uint32_t width, uint32_t height, std::vector<uint32_t>& indices) const
{
  const SRoiBounds b = GetPointsBounds(currentPoints);
  // One pixel up-left of the box centre, as stored centre values expect.
  const SRoiPoint centre{(b.left + b.right) * 0.5 - 1.0, (b.top + b.bottom) * 0.5 - 1.0};
  auto clampTo = [](double v, uint32_t size) -> uint64_t {
    if (!(v > 0.0) || size == 0)
      return 0;
    return uint64_t(std::min(v, double(size - 1)));
  };
  // A box from 10 to 20 has centre 14 and gives the same column twice; 10 to 21 gives 14.5 and
  // columns 14 and 15. Four entries are appended in either case.
  const uint64_t c0 = clampTo(std::floor(centre.x), width), c1 = clampTo(std::ceil(centre.x), width);
  const uint64_t r0 = clampTo(std::floor(centre.y), height), r1 = clampTo(std::ceil(centre.y), height);
  indices.push_back(uint32_t(r0 * width + c0));
  indices.push_back(uint32_t(r0 * width + c1));
  indices.push_back(uint32_t(r1 * width + c0));
  indices.push_back(uint32_t(r1 * width + c1));
  return centre;
}

// Must follow UpdatePixelIndices, which rebuilds the list, and be matched by one
// FinishCenterSamples.
void SRoi::AddCenterSamples(uint32_t width, uint32_t height)
{
  const SRoiPoint centre = AddCenterSamples(width, height, pixelIndices);
  pixelCenterX = centre.x;
  pixelCenterY = centre.y;
  pixelValues.resize(pixelIndices.size());
  pixelFlags.resize(pixelIndices.size());
}

void SRoi::FinishCenterSamples()
{
  // The centre samples are the last four entries. They are averaged, their flags joined, and then
  // dropped so that they do not count as pixels of the ROI; a second call would remove real
  // pixels.
  const std::size_t n = pixelValues.size();
  if (n < 4)
    return;
  const float sum = pixelValues[n - 4] + pixelValues[n - 3] + pixelValues[n - 2] + pixelValues[n - 1];
  pixelCenterValue = 0.25 * double(sum);
  uint8_t flag = 0;
  for (std::size_t i = n - 4; i < n && i < pixelFlags.size(); ++i)
    flag |= pixelFlags[i];
  pixelCenterFlag = flag;
  pixelValues.resize(n - 4);
  pixelFlags.resize(std::min(pixelFlags.size(), n - 4));
  if (pixelIndices.size() > n - 4)
    pixelIndices.resize(n - 4);
}

} // namespace qor::reduce
