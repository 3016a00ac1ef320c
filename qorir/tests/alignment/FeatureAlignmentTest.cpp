// Feature alignment over a generated scene and its view through a known
// homography.

#include "qorir/alignment/FeatureAlignment.h"

#include "qorir/alignment/AlignmentGeometry.h"
#include "qorir/tests/alignment/AlignmentFixtures.h"

#include <gtest/gtest.h>

#include <opencv2/features2d.hpp>

#include <algorithm>

#include <QDir>
#include <QTemporaryDir>

using namespace qor::ir;
using namespace qor::ir::test;

namespace {

// Runs the feature alignment on generated image pairs whose true homography is known, and checks
// the recovered transform, what a failed run leaves behind, the ratio test on its own and the
// diagnostic files. Align gathers every output of one run in an SRun, also when the run fails,
// since the point lists then still tell how far it got. Most tests share one scene from Pair;
// those that alter an image work on a copy.
struct SRun
{
  bool ok = false;
  cv::Mat transform;
  std::vector<cv::Point2f> visInIr;
  std::vector<cv::Point2f> irInVis;
  QList<QPointF> irPoints;
  QList<QPointF> visPoints;
};

SRun Align(int algorithm, double threshold, const SScenePair& pair, QRect irMask, QRect visMask,
           const SFeatureOptions& options = {})
{
  SRun run;
  run.ok = alignByFeatures(algorithm, threshold, pair.ir, irMask, pair.vis, visMask, run.transform, run.visInIr,
                           run.irInVis, run.irPoints, run.visPoints, options);
  return run;
}

const SScenePair& Pair()
{
  // Built on the first call and kept for the whole program, so the scene is generated once. It is
  // const because a change would carry over into later tests.
  static const SScenePair pair = ScenePair(true);
  return pair;
}

TEST(FeatureAlignment, EveryDetectorRecoversTheHomography)
{
  std::vector<cv::Point2f> truth;
  // The true homography maps visible to infrared coordinates, the same direction as run.transform,
  // so these corners can be compared directly with visInIr.
  ASSERT_TRUE(mapPoints(Pair().truth, imageCorners(QSize(640, 512)), truth));
  for (const int algorithm : {FEATURE_ALGORITHM_SIFT, FEATURE_ALGORITHM_BRISK, FEATURE_ALGORITHM_ORB}) {
    SCOPED_TRACE(algorithm);
    const SRun run = Align(algorithm, 0.7, Pair(), QRect(0, 0, 320, 256), QRect(0, 0, 640, 512));
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.transform.rows, 3);
    EXPECT_EQ(run.transform.cols, 3);
    ASSERT_EQ(run.visInIr.size(), 4u);
    ASSERT_EQ(run.irInVis.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
      EXPECT_LT(cv::norm(run.visInIr[i] - truth[i]), 1.0) << "corner " << i;
    // Pairs after success, at least four.
    EXPECT_EQ(run.irPoints.size(), run.visPoints.size());
    EXPECT_GE(run.irPoints.size(), 4);
    // The infrared corners in the visible image map back onto the corners.
    std::vector<cv::Point2f> back;
    // irInVis needs the inverse direction. Sending it forward through the transform must return
    // the infrared corners, which catches a swapped or wrongly inverted matrix.
    ASSERT_TRUE(mapPoints(run.transform, run.irInVis, back));
    const std::vector<cv::Point2f> irCorners = imageCorners(QSize(320, 256));
    for (size_t i = 0; i < 4; ++i)
      EXPECT_LT(cv::norm(back[i] - irCorners[i]), 0.01);
  }
}

TEST(FeatureAlignment, FailuresAndWhatTheyLeave)
{
  const QRect irAll(0, 0, 320, 256);
  const QRect visAll(0, 0, 640, 512);
  {
    SCOPED_TRACE("unknown detector: nothing detected");
    const SRun run = Align(3, 0.7, Pair(), irAll, visAll);
    EXPECT_FALSE(run.ok);
    EXPECT_TRUE(run.irPoints.isEmpty());
    EXPECT_TRUE(run.transform.empty());
  }
  {
    SCOPED_TRACE("zero-area mask: no keypoints in that image");
    // The mask empties one image alone: the infrared keypoints are still detected and listed, so
    // the two lists have to be checked separately.
    const SRun run = Align(FEATURE_ALGORITHM_ORB, 0.7, Pair(), irAll, QRect(100, 100, 0, 0));
    EXPECT_FALSE(run.ok);
    EXPECT_TRUE(run.visPoints.isEmpty());
    EXPECT_FALSE(run.irPoints.isEmpty());
    EXPECT_TRUE(run.visInIr.empty());
  }
  {
    SCOPED_TRACE("threshold 0 rejects every match: all keypoints stay listed");
    // A ratio would have to lie strictly below 0 to pass, which no pair of distances can do.
    const SRun run = Align(FEATURE_ALGORITHM_SIFT, 0.0, Pair(), irAll, visAll);
    EXPECT_FALSE(run.ok);
    EXPECT_GT(run.irPoints.size(), 4);
    EXPECT_GT(run.visPoints.size(), 4);
    EXPECT_TRUE(run.transform.empty());
  }
  {
    SCOPED_TRACE("null image");
    // A copy, so that removing its visible image leaves the shared scene intact.
    SScenePair broken = Pair();
    broken.vis = QImage();
    EXPECT_FALSE(Align(FEATURE_ALGORITHM_SIFT, 0.7, broken, irAll, visAll).ok);
  }
  {
    SCOPED_TRACE("canceled");
    std::atomic_bool cancel{true};
    SFeatureOptions options;
    // The options hold a pointer to the flag, which must therefore live until the call returns.
    options.cancel = &cancel;
    EXPECT_FALSE(Align(FEATURE_ALGORITHM_ORB, 0.7, Pair(), irAll, visAll, options).ok);
  }
}

// Exactly 3 good matches stop before the homography, with every keypoint
// listed; exactly 4 fit it. The thresholds come from the ratios of the
// same SIFT detection and matching, sorted: between the third and fourth
// smallest ratio three queries pass, between the fourth and fifth four.
TEST(FeatureAlignment, ThreeGoodMatchesFailFourFitTheHomography)
{
  const SScenePair pair = ScenePair(false);
  // Wraps the pixels of the QImage without copying, so the image must outlive the Mat. The step
  // has to be given because QImage pads its rows to 4 bytes, and the one-channel type requires
  // 8-bit grey input.
  const auto grey = [](const QImage& image) {
    return cv::Mat(image.height(), image.width(), CV_8UC1, const_cast<uchar*>(image.constBits()),
                   size_t(image.bytesPerLine()));
  };
  // These settings must agree with those of alignByFeatures: otherwise the ratios and keypoint
  // counts found here would not fit the runs below.
  const cv::Ptr<cv::SIFT> sift = cv::SIFT::create(0, 3, 0.04, 10.0, 1.6);
  std::vector<cv::KeyPoint> irKeys, visKeys;
  cv::Mat irDesc, visDesc;
  sift->detectAndCompute(grey(pair.ir), cv::noArray(), irKeys, irDesc);
  sift->detectAndCompute(grey(pair.vis), cv::noArray(), visKeys, visDesc);
  std::vector<std::vector<cv::DMatch>> knn;
  // Visible descriptors are the queries and infrared ones the candidates. The order matters, since
  // the ratio belongs to a query, and swapping the sides gives other ratios.
  cv::BFMatcher::create(cv::NORM_L2, false)->knnMatch(visDesc, irDesc, knn, 2);
  std::vector<double> ratios;
  // Besides avoiding a division by zero, this loses no match: with a second distance of 0 the
  // first is 0 too, and 0 is not strictly below 0.
  for (const auto& query : knn)
    if (query.size() >= 2 && query[1].distance > 0)
      ratios.push_back(double(query[0].distance) / double(query[1].distance));
  std::sort(ratios.begin(), ratios.end());
  ASSERT_GT(ratios.size(), 5u);
  // A threshold fits between two neighbours just when they differ. With ratios 0.2, 0.3, 0.4, 0.5
  // and 0.6 the midpoints are 0.45, which passes three queries, and 0.55, which passes four.
  ASSERT_LT(ratios[2], ratios[3]);
  ASSERT_LT(ratios[3], ratios[4]);

  const QRect irAll(0, 0, 320, 256);
  const QRect visAll(0, 0, 640, 512);
  const SRun three = Align(FEATURE_ALGORITHM_SIFT, (ratios[2] + ratios[3]) / 2, pair, irAll, visAll);
  EXPECT_FALSE(three.ok);
  EXPECT_TRUE(three.transform.empty());
  EXPECT_EQ(three.irPoints.size(), qsizetype(irKeys.size())) << "every keypoint, not pairs";
  EXPECT_EQ(three.visPoints.size(), qsizetype(visKeys.size()));

  const SRun four = Align(FEATURE_ALGORITHM_SIFT, (ratios[3] + ratios[4]) / 2, pair, irAll, visAll);
  ASSERT_TRUE(four.ok);
  EXPECT_EQ(four.irPoints.size(), 4);
  EXPECT_EQ(four.visPoints.size(), 4);
  EXPECT_EQ(four.transform.rows, 3);
  EXPECT_EQ(four.visInIr.size(), 4u);
  EXPECT_EQ(four.irInVis.size(), 4u);
}

TEST(FeatureAlignment, RatioTest)
{
  // Makes the neighbour list of one query, nearest first. The query index is carried in each
  // match, so the tests can name the queries that were kept.
  const auto query = [](int index, std::vector<float> distances) {
    std::vector<cv::DMatch> list;
    for (size_t i = 0; i < distances.size(); ++i)
      list.emplace_back(index, int(i), distances[i]);
    return list;
  };
  const std::vector<std::vector<cv::DMatch>> knn = {
      query(0, {10, 20}), // clear winner
      query(1, {10, 10}), // a tie
      query(2, {0, 0}),   // two exact matches
      query(3, {5}),      // one neighbour only
      query(4, {}),       // none
      query(5, {7, 10}),  // 0.7 exactly: not strictly below
  };
  struct SCase
  {
    double threshold;
    std::vector<int> kept;
  };
  // Query 5 has 7 against 0.7 * 10 and fails at 0.7, but passes at 0.70001. The tie in query 1
  // needs a threshold above 1. Query 2 never passes, since 0 is not below 0, and queries 3 and 4
  // lack a second neighbour. NaN keeps nothing because each comparison with it is false.
  const SCase cases[] = {{0.7, {0}}, {0.70001, {0, 5}}, {1.0, {0, 5}}, {0.0, {}}, {1.5, {0, 1, 5}}, {qQNaN(), {}}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.threshold);
    std::vector<int> kept;
    for (const cv::DMatch& m : goodMatches(knn, c.threshold))
      kept.push_back(m.queryIdx);
    EXPECT_EQ(kept, c.kept);
  }
}

// A threshold above 1 keeps every query with two neighbours: RANSAC still
// finds the homography among the many false pairs.
TEST(FeatureAlignment, ThresholdAboveOneKeepsEveryQuery)
{
  const SRun strict = Align(FEATURE_ALGORITHM_ORB, 0.7, Pair(), QRect(0, 0, 320, 256), QRect(0, 0, 640, 512));
  const SRun loose = Align(FEATURE_ALGORITHM_ORB, 1.5, Pair(), QRect(0, 0, 320, 256), QRect(0, 0, 640, 512));
  ASSERT_TRUE(strict.ok);
  EXPECT_GT(loose.visPoints.size(), strict.visPoints.size());
}

// Other image formats are converted first; RGB32 and 16-bit grey pictures of
// one scene give one result.
TEST(FeatureAlignment, OtherFormatsAreConverted)
{
  SScenePair pair = Pair();
  const SRun rgb = Align(FEATURE_ALGORITHM_BRISK, 0.7, pair, QRect(0, 0, 320, 256), QRect(0, 0, 640, 512));
  // Neither format loses grey levels: RGB32 repeats the value in three channels and 16-bit grey
  // has more room. Converted back, the pixels are the same, so the points must be equal too.
  pair.ir = pair.ir.convertToFormat(QImage::Format_RGB32);
  pair.vis = pair.vis.convertToFormat(QImage::Format_Grayscale16);
  const SRun other = Align(FEATURE_ALGORITHM_BRISK, 0.7, pair, QRect(0, 0, 320, 256), QRect(0, 0, 640, 512));
  ASSERT_TRUE(rgb.ok);
  ASSERT_TRUE(other.ok);
  EXPECT_EQ(rgb.irPoints, other.irPoints);
}

TEST(FeatureAlignment, DiagnosticsOnlyIntoTheFolderAsked)
{
  // Hidden entries are listed as well, so that a file with a leading dot would also be noticed.
  const QStringList before = QDir::current().entryList(QDir::AllEntries | QDir::Hidden);
  ASSERT_TRUE(Align(FEATURE_ALGORITHM_ORB, 0.7, Pair(), QRect(0, 0, 320, 256), QRect(0, 0, 640, 512)).ok);
  EXPECT_EQ(QDir::current().entryList(QDir::AllEntries | QDir::Hidden), before);

  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  SFeatureOptions options;
  // This subfolder does not exist yet; the run has to create it.
  options.diagnosticsFolder = folder.path() + QStringLiteral("/diagnostics");
  ASSERT_TRUE(Align(FEATURE_ALGORITHM_ORB, 0.7, Pair(), QRect(0, 0, 320, 256), QRect(0, 0, 640, 512), options).ok);
  QStringList written = QDir(options.diagnosticsFolder).entryList(QDir::Files);
  QStringList expected = featureDiagnosticFileNames();
  // Both lists are sorted so that the order in which the names are given does not matter.
  written.sort();
  expected.sort();
  EXPECT_EQ(written, expected);
  EXPECT_FALSE(QImage(options.diagnosticsFolder + QStringLiteral("/alignBlended.png")).isNull());

  // A run that stops before matching leaves no matches of the earlier run.
  EXPECT_FALSE(Align(FEATURE_ALGORITHM_ORB, 0.0, Pair(), QRect(0, 0, 320, 256), QRect(0, 0, 640, 512), options).ok);
  // The folder is the one of the successful run, where this file was just read as an image. Its
  // absence now shows that the failed run removed it, so old pictures cannot be taken for new
  // results.
  EXPECT_FALSE(QFile::exists(options.diagnosticsFolder + QStringLiteral("/alignBlended.png")));
  EXPECT_FALSE(QFile::exists(options.diagnosticsFolder + QStringLiteral("/alignMatchesFiltered.png")));
  EXPECT_TRUE(QFile::exists(options.diagnosticsFolder + QStringLiteral("/alignMatches.png")));
}

} // namespace
