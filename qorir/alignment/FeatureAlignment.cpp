/*
 * Finds the homography from a visible image to an infrared one by matching local features. Both
 * images are reduced to grey and masked, keypoints are detected and described, and each visible
 * descriptor is matched to its two nearest infrared ones. Matches that pass the ratio test feed a
 * RANSAC fit, whose result and inverse map the image corners both ways. Cancellation is polled
 * between the costly stages, and each stage can leave a diagnostic picture when a folder is set.
 */
#include "qorir/alignment/FeatureAlignment.h"

#include "qorir/alignment/AlignmentGeometry.h"
#include "qorir/export/PictureFile.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include <QDir>
#include <QFile>

namespace qor::ir {

namespace {

// The values index featureDiagnosticFileNames(), so both lists must keep the same order; note that
// the visible mask comes before the infrared one.
enum EDiagnostic
{
  kIrImage,
  kVisImage,
  kVisMask,
  kIrMask,
  kIrKeypoints,
  kVisKeypoints,
  kMatches,
  kMatchesFiltered,
  kVisAligned,
  kBlended,
};

// A null flag means the run cannot be canceled. Relaxed order is enough because no other data is
// read on the strength of the flag.
bool Canceled(const SFeatureOptions& options)
{
  return options.cancel != nullptr && options.cancel->load(std::memory_order_relaxed);
}

// The grey picture of an image: 8-bit grey wrapped without a copy, every
// other format converted to RGB and then to grey.
cv::Mat GreyOf(const QImage& image, QImage& holder)
{
  if (image.format() == QImage::Format_Grayscale8) {
    // The returned matrix points into the holder's pixels, so the holder must outlive it. Reading
    // through constBits avoids a detaching copy; the pixels must not be written through this
    // matrix.
    holder = image;
    return cv::Mat(holder.height(), holder.width(), CV_8UC1, const_cast<uchar*>(holder.constBits()),
                   static_cast<size_t>(holder.bytesPerLine()));
  }
  holder = image.convertToFormat(QImage::Format_RGB888);
  const cv::Mat rgb(holder.height(), holder.width(), CV_8UC3, const_cast<uchar*>(holder.constBits()),
                    static_cast<size_t>(holder.bytesPerLine()));
  // Here the grey matrix owns its pixels and no longer depends on the holder.
  cv::Mat grey;
  cv::cvtColor(rgb, grey, cv::COLOR_RGB2GRAY);
  return grey;
}

// Detectors keep keypoints only where the mask is non-zero, so the rectangle limits the search. It
// is in pixels of the whole image, as are the resulting points.
cv::Mat MaskOf(const cv::Mat& grey, const QRect& rect)
{
  cv::Mat mask(grey.size(), CV_8UC1, cv::Scalar::all(0));
  cv::rectangle(mask, cv::Rect(rect.x(), rect.y(), rect.width(), rect.height()), cv::Scalar::all(255), cv::FILLED,
                cv::LINE_8, 0);
  return mask;
}

// An empty folder name is the off state: Save and Remove then do nothing. A folder that cannot be
// created also ends in that state, so diagnostics do not stop the alignment.
class CDiagnostics
{
public:
  explicit CDiagnostics(const QString& folder) : m_folder(folder)
  {
    if (!m_folder.isEmpty() && !QDir().mkpath(m_folder))
      m_folder.clear();
  }

  // Saved through a temporary file: a failed save leaves no broken image.
  void Save(EDiagnostic which, const cv::Mat& m) const
  {
    if (m_folder.isEmpty() || m.empty() || m.depth() != CV_8U)
      return;
    // The drawn pictures have three channels in OpenCV's BGR order; reading them as RGB changes
    // only the random marker colours, since the grey background has equal channels.
    const QImage::Format format = m.channels() == 1   ? QImage::Format_Grayscale8
                                  : m.channels() == 3 ? QImage::Format_RGB888
                                                      : QImage::Format_RGB32;
    SavePictureFile(QImage(m.data, m.cols, m.rows, static_cast<qsizetype>(m.step), format), Path(which));
  }

  void Remove(EDiagnostic which) const
  {
    if (!m_folder.isEmpty())
      QFile::remove(Path(which));
  }

  bool Enabled() const { return !m_folder.isEmpty(); }

private:
  QString Path(EDiagnostic which) const { return m_folder + QLatin1Char('/') + featureDiagnosticFileNames()[which]; }

  QString m_folder;
};

// The norm must suit the descriptors: SIFT gives float vectors, compared by L2, while BRISK and
// ORB give bit strings, compared by Hamming distance. An unknown algorithm yields a null pointer,
// which alignByFeatures turns into a failure.
cv::Ptr<cv::Feature2D> CreateDetector(int algorithm, cv::NormTypes& norm)
{
  switch (algorithm) {
  case FEATURE_ALGORITHM_SIFT:
    norm = cv::NORM_L2;
    return cv::SIFT::create(0, 3, 0.04, 10.0, 1.6);
  case FEATURE_ALGORITHM_BRISK:
    norm = cv::NORM_HAMMING;
    return cv::BRISK::create(30, 3, 1.0f);
  case FEATURE_ALGORITHM_ORB:
    // Two-point comparisons (WTA_K 2): one bit each, Hamming distance.
    norm = cv::NORM_HAMMING;
    return cv::ORB::create(10000, 1.2f, 8, 31, 0, 2, cv::ORB::HARRIS_SCORE, 31, 20);
  default:
    return {};
  }
}

void AppendPositions(const std::vector<cv::KeyPoint>& keypoints, QList<QPointF>& points)
{
  for (const cv::KeyPoint& k : keypoints)
    points.append(QPointF(k.pt.x, k.pt.y));
}

} // namespace

// Keeps a nearest match only if it is clearly better than the runner-up. At a threshold of 0.7,
// distances 30 and 50 pass (30 < 35), while 40 and 50 do not. Queries with fewer than two
// neighbours are dropped, and so are two exact matches, because 0 < 0 is false.
std::vector<cv::DMatch> goodMatches(const std::vector<std::vector<cv::DMatch>>& knn, double threshold)
{
  std::vector<cv::DMatch> good;
  for (const std::vector<cv::DMatch>& query : knn)
    if (query.size() >= 2 &&
        static_cast<double>(query[0].distance) < threshold * static_cast<double>(query[1].distance))
      good.push_back(query[0]);
  return good;
}

const QStringList& featureDiagnosticFileNames()
{
  static const QStringList names = {
      QStringLiteral("alignIRImage.png"),          QStringLiteral("alignVisImage.png"),
      QStringLiteral("alignVisMask.png"),          QStringLiteral("alignIRMask.png"),
      QStringLiteral("alignIRImageKeypoints.png"), QStringLiteral("alignVisImageKeypoints.png"),
      QStringLiteral("alignMatches.png"),          QStringLiteral("alignMatchesFiltered.png"),
      QStringLiteral("alignVisAligned.png"),       QStringLiteral("alignBlended.png"),
  };
  return names;
}

bool alignByFeatures(int featureAlgorithm, double featureThreshold, const QImage& irImage, const QRect& irMask,
                     const QImage& visImage, const QRect& visMask, cv::Mat& transform,
                     std::vector<cv::Point2f>& visCornersInIr, std::vector<cv::Point2f>& irCornersInVis,
                     QList<QPointF>& irPoints, QList<QPointF>& visPoints, const SFeatureOptions& options)
{
  if (irImage.isNull() || visImage.isNull())
    return false;
  const CDiagnostics diagnostics(options.diagnosticsFolder);
  QImage irHolder;
  QImage visHolder;
  const cv::Mat irGrey = GreyOf(irImage, irHolder);
  const cv::Mat visGrey = GreyOf(visImage, visHolder);
  const cv::Mat visMaskImage = MaskOf(visGrey, visMask);
  const cv::Mat irMaskImage = MaskOf(irGrey, irMask);
  diagnostics.Save(kIrImage, irGrey);
  diagnostics.Save(kVisImage, visGrey);
  diagnostics.Save(kVisMask, visMaskImage);
  diagnostics.Save(kIrMask, irMaskImage);

  cv::NormTypes norm = cv::NORM_L2;
  const cv::Ptr<cv::Feature2D> detector = CreateDetector(featureAlgorithm, norm);
  if (!detector || Canceled(options))
    return false;

  std::vector<cv::KeyPoint> irKeypoints;
  std::vector<cv::KeyPoint> visKeypoints;
  cv::Mat irDescriptors;
  cv::Mat visDescriptors;
  detector->detectAndCompute(irGrey, irMaskImage, irKeypoints, irDescriptors, false);
  if (Canceled(options))
    return false;
  detector->detectAndCompute(visGrey, visMaskImage, visKeypoints, visDescriptors, false);
  if (diagnostics.Enabled()) {
    cv::Mat drawn;
    cv::drawKeypoints(irGrey, irKeypoints, drawn, cv::Scalar::all(-1));
    diagnostics.Save(kIrKeypoints, drawn);
    cv::drawKeypoints(visGrey, visKeypoints, drawn, cv::Scalar::all(-1));
    diagnostics.Save(kVisKeypoints, drawn);
    // Results of an earlier run are deleted here, so a run that stops before these stages does not
    // leave pictures that belong to other images.
    for (const EDiagnostic later : {kMatches, kMatchesFiltered, kVisAligned, kBlended})
      diagnostics.Remove(later);
  }

  // The raw keypoints are handed out before matching, so a failed match still has points to show.
  // At this stage the two lists are not paired and may differ in length.
  AppendPositions(irKeypoints, irPoints);
  AppendPositions(visKeypoints, visPoints);
  if (Canceled(options))
    return false;

  std::vector<std::vector<cv::DMatch>> knn;
  try {
    const cv::Ptr<cv::BFMatcher> matcher = cv::BFMatcher::create(norm, false);
    // The visible image is the query side and the infrared one the train side; queryIdx and
    // trainIdx below rely on this order.
    matcher->knnMatch(visDescriptors, irDescriptors, knn, 2, cv::noArray(), false);
  } catch (const cv::Exception&) {
    return false;
  }
  const std::vector<cv::DMatch> good = goodMatches(knn, featureThreshold);
  if (diagnostics.Enabled()) {
    cv::Mat drawn;
    if (!knn.empty()) {
      cv::drawMatches(visGrey, visKeypoints, irGrey, irKeypoints, knn, drawn, cv::Scalar::all(-1), cv::Scalar::all(-1));
      diagnostics.Save(kMatches, drawn);
    }
    if (!good.empty()) {
      cv::drawMatches(visGrey, visKeypoints, irGrey, irKeypoints, good, drawn, cv::Scalar::all(-1),
                      cv::Scalar::all(-1));
      diagnostics.Save(kMatchesFiltered, drawn);
    }
  }
  // A homography has eight degrees of freedom and each pair fixes two, so four pairs are the
  // minimum.
  if (good.size() < 4 || Canceled(options))
    return false;

  // From here on the lists hold pairs, entry i of one matching entry i of the other. They include
  // pairs that RANSAC may later reject as outliers.
  irPoints.clear();
  visPoints.clear();
  std::vector<cv::Point2f> source;
  std::vector<cv::Point2f> destination;
  for (const cv::DMatch& match : good) {
    const cv::Point2f ir = irKeypoints[static_cast<size_t>(match.trainIdx)].pt;
    const cv::Point2f vis = visKeypoints[static_cast<size_t>(match.queryIdx)].pt;
    source.push_back(vis);
    destination.push_back(ir);
    visPoints.append(QPointF(vis.x, vis.y));
    irPoints.append(QPointF(ir.x, ir.y));
  }

  // A pair counts as an inlier when its mapped visible point lands within 3 infrared pixels of its
  // partner. The search stops after at most 2000 rounds or at 99.5 % confidence.
  transform = cv::findHomography(source, destination, cv::RANSAC, 3.0, cv::noArray(), 2000, 0.995);
  if (transform.empty())
    return false;
  if (diagnostics.Enabled()) {
    cv::Mat warped;
    // Warping to the infrared size is what lets addWeighted combine the two, as it needs equal
    // sizes.
    cv::warpPerspective(visGrey, warped, transform, irGrey.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                        cv::Scalar::all(0));
    diagnostics.Save(kVisAligned, warped);
    cv::Mat blended;
    cv::addWeighted(irGrey, 0.5, warped, 0.5, 0.0, blended, -1);
    diagnostics.Save(kBlended, blended);
  }

  cv::Mat inverse;
  // A singular homography inverts to nothing: fit the other way round.
  if (!invertOrRefit(
          transform,
          [&] { return cv::findHomography(destination, source, cv::RANSAC, 3.0, cv::noArray(), 2000, 0.995); },
          inverse))
    return false;
  // Both corner sets are mapped before either is appended, so the caller never receives just one.
  // The transform, however, is already assigned if this step fails, so callers must go by the
  // return value.
  std::vector<cv::Point2f> visCorners;
  std::vector<cv::Point2f> irCorners;
  if (!mapPoints(transform, imageCorners(QSize(visGrey.cols, visGrey.rows)), visCorners) ||
      !mapPoints(inverse, imageCorners(QSize(irGrey.cols, irGrey.rows)), irCorners))
    return false;
  visCornersInIr.insert(visCornersInIr.end(), visCorners.begin(), visCorners.end());
  irCornersInVis.insert(irCornersInVis.end(), irCorners.begin(), irCorners.end());
  return true;
}

} // namespace qor::ir
