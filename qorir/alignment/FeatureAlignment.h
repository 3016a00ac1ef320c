#pragma once

// Feature alignment of a visible image onto an infrared image: features
// detected in both (SIFT, BRISK or ORB) inside a mask rectangle each,
// matched by brute force (visible queries against infrared training
// descriptors, two nearest neighbours, a strict ratio test) and a RANSAC
// homography fitted to the good pairs, visible pixel -> infrared pixel.

#include <opencv2/core.hpp>

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QString>

#include <atomic>
#include <vector>

namespace qor::ir {

enum EFeatureAlgorithm
{
  FEATURE_ALGORITHM_SIFT = 0,
  FEATURE_ALGORITHM_BRISK = 1,
  FEATURE_ALGORITHM_ORB = 2,
};

struct SFeatureOptions
{
  // Folder of the diagnostic images; empty (the default) writes none.
  QString diagnosticsFolder;
  // Checked between the stages; a set flag ends the run with false.
  const std::atomic_bool* cancel = nullptr;
};

// The ratio test: of each query's list, the nearest match when there is a
// second one and the nearest distance is strictly below threshold x the
// second's (in double precision); in query order.
std::vector<cv::DMatch> goodMatches(const std::vector<std::vector<cv::DMatch>>& knn, double threshold);

// The file names of the diagnostic images, in the order written.
const QStringList& featureDiagnosticFileNames();

// Outputs: the homography (3 x 3, CV_64F), the visible corners mapped into
// the infrared image and the infrared corners into the visible image
// (appended, four each), and the point lists. True when all are complete.
// The point lists: every keypoint of each image once detection has run
// (in detection order; the lists are not pairs then), replaced by the good
// pairs once there are at least four. Fails for an unknown algorithm, a
// null image, fewer than four good matches, no homography (transform
// empty), an inverse that cannot be formed or a corner that does not map
// (w <= 0); exceptions of the matching end the run with false, all others
// reach the caller. Images of a format other than 8-bit grey are taken as
// RGB (converted first).
bool alignByFeatures(int featureAlgorithm, double featureThreshold, const QImage& irImage, const QRect& irMask,
                     const QImage& visImage, const QRect& visMask, cv::Mat& transform,
                     std::vector<cv::Point2f>& visCornersInIr, std::vector<cv::Point2f>& irCornersInVis,
                     QList<QPointF>& irPoints, QList<QPointF>& visPoints, const SFeatureOptions& options = {});

} // namespace qor::ir
