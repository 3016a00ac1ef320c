#pragma once

// The geometry around the transform between a visible and an infrared
// image: the reference point pattern, the transform fitted to three or four
// point pairs (visible pixel -> infrared pixel) with its inverse and the
// image corners mapped both ways, the recommended sensor windows that cover
// what both cameras see, and the union of the windows of two calibration
// distances.
//
// Mapping a point through a 3 x 3 transform divides by the third component
// (a homography's position); a point that lands on or behind the horizon
// (w <= 0) has no image, and the mapping fails.

#include <opencv2/core.hpp>

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <functional>
#include <vector>

namespace qor::ir {

// The three- or four-point pattern at the quarter and half positions of a
// box (left, top, width, height), in single precision: four points
// (L + W/4, T + H/4), (L + 3W/4, T + H/4), (L + W/4, T + 3H/4),
// (L + 3W/4, T + 3H/4); three points (L + W/2, T + H/4), (L + W/4, T + 3H/4),
// (L + 3W/4, T + 3H/4). Any count other than 4 gives the three points.
std::vector<cv::Point2f> referencePattern(float left, float top, float width, float height, int count);
// The same pattern widened to doubles (the wizard's default point pairs).
QList<QPointF> referencePatternPoints(const QSize& box, int count);

// The corners of a w x h image in this order: (0, 0), (0, h), (w, h), (w, 0).
std::vector<cv::Point2f> imageCorners(const QSize& size);

// Maps points through a 2 x 3 or 3 x 3 CV_64F transform (3 x 3: divided by
// w). False, output unchanged, for any other transform or a point with
// w <= 0 or a non-finite result.
bool mapPoints(const cv::Mat& transform, const std::vector<cv::Point2f>& points, std::vector<cv::Point2f>& mapped);

// Whether three or four points can carry a transform: no two of them
// (nearly) coincide and no three lie on (nearly) one line. A fit to such a
// set is singular, or so close to it that its values mean nothing.
bool isDegeneratePointSet(const std::vector<cv::Point2f>& points);

// The inverse of a 2 x 3 or 3 x 3 CV_64F transform: inverted with
// cv::invert (LU; a 2 x 3 one as the 3 x 3 it stands for, its last row
// dropped again); when that reports a singular matrix, whatever `refit`
// gives (a fit the other way round) instead. False when neither gives a
// finite transform of the same shape.
bool invertOrRefit(const cv::Mat& forward, const std::function<cv::Mat()>& refit, cv::Mat& inverse);

// The transform from three (affine 2 x 3) or four (perspective 3 x 3)
// pairs, visible -> infrared, and the visible corners mapped into the
// infrared image and the infrared corners into the visible image. False,
// nothing written, for other or unequal counts, non-finite points, a
// degenerate point set on either side (isDegeneratePointSet), a transform
// or inverse that is not finite, or a corner that does not map (w <= 0).
// The inverse of a perspective fit is inverted (refitted when singular);
// that of an affine fit is fitted the other way round.
bool transformFromPointPairs(const QList<QPointF>& irPoints, const QList<QPointF>& visPoints, const QSize& irSize,
                             const QSize& visSize, cv::Mat& transform, std::vector<cv::Point2f>& visCornersInIr,
                             std::vector<cv::Point2f>& irCornersInVis);

// The recommended windows (sensor coordinates) from the corner lists: each
// side's bounding box snapped outwards to its increment (grid at the
// window's origin), clamped into the window and moved by its top-left
// corner. The flag is set when the infrared image reaches outside the
// visible image or touches its right or bottom edge. Increments below 1
// count as 1; corner lists that are empty or not finite give the whole
// windows and the flag set.
void windowsFromCorners(const std::vector<cv::Point2f>& visCornersInIr, const std::vector<cv::Point2f>& irCornersInVis,
                        const QRect& irRect, const QPoint& irIncrement, const QRect& visRect,
                        const QPoint& visIncrement, QRect& irWindow, bool& incompleteOverlap, QRect& visWindow);

// The preview scale of an alignment: 2 when the larger of the visible /
// infrared width and height ratios of the recommended windows is at least
// 1.5, else 1.
int previewScaleForWindows(const QRect& irWindow, const QRect& visWindow);

// The window of two calibration distances: slot 0's window with one
// distance; with two, the union of the valid ones (an invalid window of
// either slot is left out of the union).
QRect combinedWindow(const QRect& slot0, const QRect& slot1, int numDistances);

} // namespace qor::ir
