/*
 * Fits the transform from the visible image to the IR image out of three or four point pairs, and
 * derives from it the part of each image that the other one covers. The corner lists filled by
 * transformFromPointPairs are the input of windowsFromCorners, whose rectangles suit
 * previewScaleForWindows and combinedWindow. The functions share no state. The fitting and mapping
 * functions return false on unusable input and leave their output arguments as they were; corners
 * are appended to the lists passed in, so a list used before keeps its old content.
 */
#include "qorir/alignment/AlignmentGeometry.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qor::ir {

namespace {

// The type test also turns away an empty default matrix, which is not CV_64F. checkRange with its
// default bounds refuses NaN and infinity.
bool AllFinite(const cv::Mat& m)
{
  return m.type() == CV_64F && cv::checkRange(m);
}

bool FinitePoints(const std::vector<cv::Point2f>& points)
{
  return std::all_of(points.begin(), points.end(),
                     [](const cv::Point2f& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// A position in single precision; false for one that does not fit (not
// finite or beyond the float range: the conversion would be undefined).
bool ToFloatPoint(double x, double y, cv::Point2f& p)
{
  constexpr double kLimit = std::numeric_limits<float>::max();
  // The comparisons are negated so that NaN, for which every ordered comparison is false, is
  // refused too.
  if (!(std::fabs(x) <= kLimit) || !(std::fabs(y) <= kLimit))
    return false;
  p = cv::Point2f(static_cast<float>(x), static_cast<float>(y));
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// On failure the result keeps the points converted so far, so it must not be used then.
bool ToFloatPoints(const QList<QPointF>& points, std::vector<cv::Point2f>& result)
{
  result.reserve(static_cast<size_t>(points.size()));
  for (const QPointF& p : points) {
    cv::Point2f q;
    if (!ToFloatPoint(p.x(), p.y(), q))
      return false;
    result.push_back(q);
  }
  return true;
}

// One side of windowsFromCorners, in single precision: the snapped and
// clamped box relative to the window (left, top, right, bottom).
struct SBox
{
  float left, top, right, bottom;
};

// Needs at least one point. The box grows outwards to multiples of the increment: with a step of
// 8, x from 5 to 13 becomes 0 to 16, and a minimum of -3 becomes -8. Steps below 1 count as 1,
// which avoids a division by zero.
SBox SnappedBox(const std::vector<cv::Point2f>& points, const QPoint& increment)
{
  float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (const cv::Point2f& p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const float sx = static_cast<float>(std::max(1, increment.x()));
  const float sy = static_cast<float>(std::max(1, increment.y()));
  return {std::floor(minX / sx) * sx, std::floor(minY / sy) * sy, std::ceil(maxX / sx) * sx, std::ceil(maxY / sy) * sy};
}

float ClampTo(float value, int bound)
{
  return std::clamp(value, 0.0f, static_cast<float>(std::max(0, bound)));
}

// Clamping comes before the casts, so huge box values cannot overflow an int. For a rect at left
// 100 with width 40, a box from -8 to 48 is cut to 0 to 40 and gives x 100, width 40. A box wholly
// outside ends with zero width or height.
QRect PlacedWindow(SBox box, const QRect& rect)
{
  box.left = ClampTo(box.left, rect.width());
  box.right = ClampTo(box.right, rect.width());
  box.top = ClampTo(box.top, rect.height());
  box.bottom = ClampTo(box.bottom, rect.height());
  return QRect(static_cast<int>(box.left) + rect.left(), static_cast<int>(box.top) + rect.top(),
               static_cast<int>(box.right - box.left), static_cast<int>(box.bottom - box.top));
}

} // namespace

// A count other than 4 gives the three-point triangle. For a 400 x 200 box at the origin that is
// (200, 50), (100, 150), (300, 150). The order matters wherever points are paired by index.
std::vector<cv::Point2f> referencePattern(float left, float top, float width, float height, int count)
{
  if (count == 4)
    return {{left + width / 4, top + height / 4},
            {left + 3 * width / 4, top + height / 4},
            {left + width / 4, top + 3 * height / 4},
            {left + 3 * width / 4, top + 3 * height / 4}};
  return {{left + width / 2, top + height / 4},
          {left + width / 4, top + 3 * height / 4},
          {left + 3 * width / 4, top + 3 * height / 4}};
}

QList<QPointF> referencePatternPoints(const QSize& box, int count)
{
  QList<QPointF> points;
  for (const cv::Point2f& p :
       referencePattern(0.0f, 0.0f, static_cast<float>(box.width()), static_cast<float>(box.height()), count))
    points.append(QPointF(p.x, p.y));
  return points;
}

// The corners lie on the outer edges, at w and h and not at w - 1 and h - 1, in the order top
// left, bottom left, bottom right, top right.
std::vector<cv::Point2f> imageCorners(const QSize& size)
{
  const float w = static_cast<float>(size.width());
  const float h = static_cast<float>(size.height());
  return {{0, 0}, {0, h}, {w, h}, {w, 0}};
}

bool mapPoints(const cv::Mat& transform, const std::vector<cv::Point2f>& points, std::vector<cv::Point2f>& mapped)
{
  if (transform.type() != CV_64F || transform.cols != 3 || (transform.rows != 2 && transform.rows != 3))
    return false;
  // The coefficients are read below as one flat array, a[0] to a[8], which is right only if the
  // rows follow each other without gaps.
  const cv::Mat m = transform.isContinuous() ? transform : transform.clone();
  const double* a = m.ptr<double>();
  const bool perspective = m.rows == 3;
  std::vector<cv::Point2f> result;
  result.reserve(points.size());
  for (const cv::Point2f& p : points) {
    double x = a[0] * p.x + a[1] * p.y + a[2];
    double y = a[3] * p.x + a[4] * p.y + a[5];
    if (perspective) {
      // At w = 0 a point maps to infinity, and beyond that it comes back mirrored on the other
      // side, so its position would be meaningless. One such point, or a NaN, fails the whole
      // call.
      const double w = a[6] * p.x + a[7] * p.y + a[8];
      if (!(w > 0.0))
        return false;
      x /= w;
      y /= w;
    }
    cv::Point2f q;
    if (!ToFloatPoint(x, y, q))
      return false;
    result.push_back(q);
  }
  mapped.insert(mapped.end(), result.begin(), result.end());
  return true;
}

// Tests each pair for coincidence and each triple for a straight line, since a homography from
// four pairs needs no three of them on one line. NaN distances count as degenerate; an empty set
// or a single point does not.
bool isDegeneratePointSet(const std::vector<cv::Point2f>& points)
{
  // Lengths below this are one point; a sine of the angle below this is a line.
  constexpr double kSamePoint = 1e-6;
  constexpr double kStraight = 1e-6;
  const size_t n = points.size();
  for (size_t a = 0; a < n; ++a)
    for (size_t b = a + 1; b < n; ++b) {
      const double abx = double(points[b].x) - points[a].x;
      const double aby = double(points[b].y) - points[a].y;
      const double ab = std::hypot(abx, aby);
      if (!(ab >= kSamePoint))
        return true;
      for (size_t c = b + 1; c < n; ++c) {
        const double acx = double(points[c].x) - points[a].x;
        const double acy = double(points[c].y) - points[a].y;
        const double ac = std::hypot(acx, acy);
        // The cross product equals ab * ac * sine of the angle, so dividing out the lengths makes
        // the test independent of scale. (0,0), (10,0), (0,10) give 100 against a limit of 0.0001
        // and pass; (0,0), (10,0), (20,0) give 0 and are degenerate.
        if (!(ac >= kSamePoint) || !(std::fabs(abx * acy - aby * acx) >= kStraight * ab * ac))
          return true;
      }
    }
  return false;
}

bool invertOrRefit(const cv::Mat& forward, const std::function<cv::Mat()>& refit, cv::Mat& inverse)
{
  if (forward.type() != CV_64F || forward.cols != 3 || (forward.rows != 2 && forward.rows != 3))
    return false;
  // A 2 x 3 affine matrix gets the bottom row 0 0 1 from the identity, which makes it invertible;
  // the inverse is cut back to two rows afterwards.
  cv::Mat square = cv::Mat::eye(3, 3, CV_64F);
  forward.copyTo(square.rowRange(0, forward.rows));
  cv::Mat result;
  // With DECOMP_LU, invert returns 0 for a singular matrix. The refit must then supply a matrix of
  // the same shape as forward, and it passes the same finiteness check.
  if (cv::invert(square, result, cv::DECOMP_LU) == 0.0) {
    result = refit ? refit() : cv::Mat();
    if (result.empty())
      return false;
  } else {
    result = result.rowRange(0, forward.rows).clone();
  }
  if (result.rows != forward.rows || result.cols != 3 || !AllFinite(result))
    return false;
  inverse = result;
  return true;
}

bool transformFromPointPairs(const QList<QPointF>& irPoints, const QList<QPointF>& visPoints, const QSize& irSize,
                             const QSize& visSize, cv::Mat& transform, std::vector<cv::Point2f>& visCornersInIr,
                             std::vector<cv::Point2f>& irCornersInVis)
{
  const auto count = irPoints.size();
  if (count != visPoints.size() || (count != 3 && count != 4))
    return false;
  std::vector<cv::Point2f> ir;
  std::vector<cv::Point2f> vis;
  if (!ToFloatPoints(irPoints, ir) || !ToFloatPoints(visPoints, vis))
    return false;
  // Four equal points, or three on a line, fit a singular transform that
  // would map the whole image onto a point or a line.
  if (isDegeneratePointSet(ir) || isDegeneratePointSet(vis))
    return false;

  cv::Mat forward;
  cv::Mat inverse;
  if (count == 4) {
    // Source points come first: forward maps visible to IR, and inverse maps IR to visible.
    forward = cv::getPerspectiveTransform(vis, ir, cv::DECOMP_LU);
    // A singular homography inverts to nothing: refit the other way round.
    if (!AllFinite(forward) ||
        !invertOrRefit(forward, [&] { return cv::getPerspectiveTransform(ir, vis, cv::DECOMP_LU); }, inverse))
      return false;
  } else {
    // Both directions are fitted directly from the pairs, so no matrix inversion is needed here.
    forward = cv::getAffineTransform(vis, ir);
    inverse = cv::getAffineTransform(ir, vis);
  }
  if (!AllFinite(forward) || !AllFinite(inverse))
    return false;
  // Both corner sets are collected locally, so a failure of the second mapping leaves no output
  // half filled.
  std::vector<cv::Point2f> visCorners;
  std::vector<cv::Point2f> irCorners;
  if (!mapPoints(forward, imageCorners(visSize), visCorners) || !mapPoints(inverse, imageCorners(irSize), irCorners))
    return false;
  transform = forward;
  visCornersInIr.insert(visCornersInIr.end(), visCorners.begin(), visCorners.end());
  irCornersInVis.insert(irCornersInVis.end(), irCorners.begin(), irCorners.end());
  return true;
}

void windowsFromCorners(const std::vector<cv::Point2f>& visCornersInIr, const std::vector<cv::Point2f>& irCornersInVis,
                        const QRect& irRect, const QPoint& irIncrement, const QRect& visRect,
                        const QPoint& visIncrement, QRect& irWindow, bool& incompleteOverlap, QRect& visWindow)
{
  if (visCornersInIr.empty() || irCornersInVis.empty() || !FinitePoints(visCornersInIr) ||
      !FinitePoints(irCornersInVis)) {
    // Without usable corners both windows fall back to the full rectangles, and the overlap is
    // reported as incomplete.
    irWindow = irRect;
    visWindow = visRect;
    incompleteOverlap = true;
    return;
  }
  irWindow = PlacedWindow(SnappedBox(visCornersInIr, irIncrement), irRect);
  // The visible box is kept unclamped for the overlap test, because PlacedWindow would cut off the
  // very overhang it looks for.
  const SBox vis = SnappedBox(irCornersInVis, visIncrement);
  incompleteOverlap = vis.left < 0 || vis.top < 0 || vis.right >= static_cast<float>(visRect.width()) ||
                      vis.bottom >= static_cast<float>(visRect.height());
  visWindow = PlacedWindow(vis, visRect);
}

int previewScaleForWindows(const QRect& irWindow, const QRect& visWindow)
{
  // Dividing as doubles lets an empty IR window give infinity or NaN, and both lead to scale 2. An
  // IR window of 320 x 240 with a visible one of 480 x 300 has a width ratio of 1.5 and also gives
  // 2; equal windows give 1.
  const double heightRatio = static_cast<double>(visWindow.height()) / irWindow.height();
  const double widthRatio = static_cast<double>(visWindow.width()) / irWindow.width();
  // A ratio that is not a number (empty windows) gives the larger preview.
  return std::max(heightRatio, widthRatio) >= 1.5 || std::isnan(heightRatio) || std::isnan(widthRatio) ? 2 : 1;
}

// The second slot counts only with two distances, and an invalid slot yields to the other.
// Otherwise the result is the bounding box: 100 x 80 windows at (0, 0) and (50, 20) give 150 x 100
// at (0, 0).
QRect combinedWindow(const QRect& slot0, const QRect& slot1, int numDistances)
{
  if (numDistances != 2)
    return slot0;
  if (!slot1.isValid())
    return slot0;
  if (!slot0.isValid())
    return slot1;
  return slot0.united(slot1);
}

} // namespace qor::ir
