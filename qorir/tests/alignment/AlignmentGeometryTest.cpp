// Point-pair transforms, corner mapping, recommended windows, preview scale
// and the union of the windows of two distances.

#include "qorir/alignment/AlignmentGeometry.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <limits>

using namespace qor::ir;

namespace {

// Names the list type, so that braced points can be joined with + and passed where a braced list
// alone would not do.
QList<QPointF> Points(std::initializer_list<QPointF> points)
{
  return QList<QPointF>(points);
}

// Three pairs fix the six numbers of an affine transform and four pairs the eight of a homography.
// The fits below are therefore exact, and the mapped points can be held to a tight tolerance.
const QList<QPointF> kThreeVis = Points({{10, 10}, {100, 20}, {30, 90}});
const QList<QPointF> kThreeIr = Points({{15, 12}, {60, 17}, {25, 57}});
const QList<QPointF> kFourVis = Points({{10, 10}, {100, 10}, {10, 80}, {100, 90}});
const QList<QPointF> kFourIr = Points({{5, 6}, {50, 5}, {6, 45}, {52, 50}});

// The expected row count names the kind: 2 for an affine 2 x 3 matrix, 3 for a 3 x 3 homography.
TEST(PointPairTransform, CountsDecideTheKindOrRefuse)
{
  struct SCase
  {
    const char* name;
    QList<QPointF> ir;
    QList<QPointF> vis;
    int rows; // 0: refused
  };
  // The five-pair case extends both lists, so the counts agree and the refusal is due to the count
  // alone. It is refused, not cut to four.
  const SCase cases[] = {
      {"three pairs", kThreeIr, kThreeVis, 2},
      {"four pairs", kFourIr, kFourVis, 3},
      {"five pairs", kFourIr + Points({{1, 1}}), kFourVis + Points({{2, 2}}), 0},
      {"three against four", kThreeIr, kFourVis, 0},
      {"two pairs", Points({{1, 1}, {2, 2}}), Points({{1, 1}, {2, 2}}), 0},
      {"not finite", Points({{1, 1}, {qQNaN(), 1}, {5, 5}}), kThreeVis, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    cv::Mat transform;
    std::vector<cv::Point2f> visInIr;
    std::vector<cv::Point2f> irInVis;
    const bool ok = transformFromPointPairs(c.ir, c.vis, QSize(64, 64), QSize(128, 96), transform, visInIr, irInVis);
    EXPECT_EQ(ok, c.rows != 0);
    if (c.rows == 0) {
      // After a refusal the matrix and both corner lists are empty, so a caller cannot pick up
      // half a result.
      EXPECT_TRUE(transform.empty());
      EXPECT_TRUE(visInIr.empty());
      EXPECT_TRUE(irInVis.empty());
      continue;
    }
    EXPECT_EQ(transform.rows, c.rows);
    EXPECT_EQ(transform.cols, 3);
    EXPECT_EQ(transform.type(), CV_64F);
    ASSERT_EQ(visInIr.size(), 4u);
    ASSERT_EQ(irInVis.size(), 4u);
    // The pairs map onto each other, and the corners come in their order.
    std::vector<cv::Point2f> mapped;
    std::vector<cv::Point2f> vis;
    for (const QPointF& p : c.vis)
      vis.emplace_back(float(p.x()), float(p.y()));
    // The transform leads from visible to infrared, so the visible points go in and the infrared
    // ones must come out.
    ASSERT_TRUE(mapPoints(transform, vis, mapped));
    for (qsizetype i = 0; i < c.ir.size(); ++i) {
      EXPECT_NEAR(mapped[size_t(i)].x, c.ir[i].x(), 1e-3);
      EXPECT_NEAR(mapped[size_t(i)].y, c.ir[i].y(), 1e-3);
    }
    std::vector<cv::Point2f> corners;
    // visInIr holds the corners of the 128 x 96 visible picture in infrared coordinates, in the
    // order imageCorners gives them.
    ASSERT_TRUE(mapPoints(transform, imageCorners(QSize(128, 96)), corners));
    for (size_t i = 0; i < 4; ++i)
      EXPECT_NEAR(cv::norm(corners[i] - visInIr[i]), 0.0, 1e-4);
    // The infrared corners mapped back land on the visible ones' images.
    std::vector<cv::Point2f> back;
    // irInVis lies in visible coordinates, so the forward transform must undo the inverse that
    // made it. The round trip is allowed ten times the error of the corners above.
    ASSERT_TRUE(mapPoints(transform, irInVis, back));
    const std::vector<cv::Point2f> irCorners = imageCorners(QSize(64, 64));
    for (size_t i = 0; i < 4; ++i)
      EXPECT_NEAR(cv::norm(back[i] - irCorners[i]), 0.0, 1e-3);
  }
}

// Point sets that carry no transform are refused on either side: equal
// points, three on a line, three of four on a line.
TEST(PointPairTransform, DegeneratePointSetsAreRefused)
{
  struct SCase
  {
    const char* name;
    QList<QPointF> ir;
    QList<QPointF> vis;
  };
  // Each bad set is paired with a good one, so the refusal can only come from the bad side. In the
  // last case 5.0000001 is distinct as a double but rounds to 5 as a float, where neighbouring
  // values near 5 lie about 5e-7 apart.
  const SCase cases[] = {
      {"four equal infrared points", Points({{7, 7}, {7, 7}, {7, 7}, {7, 7}}), kFourVis},
      {"four equal visible points", kFourIr, Points({{3, 3}, {3, 3}, {3, 3}, {3, 3}})},
      {"two equal of three", Points({{15, 12}, {15, 12}, {25, 57}}), kThreeVis},
      {"three on a line", Points({{0, 0}, {10, 10}, {20, 20}}), kThreeVis},
      {"three of four on a line", Points({{0, 0}, {10, 0}, {20, 0}, {5, 30}}), kFourVis},
      {"nearly one point", Points({{5, 5}, {5, 5.0000001}, {25, 57}}), kThreeVis},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    cv::Mat transform;
    std::vector<cv::Point2f> visInIr;
    std::vector<cv::Point2f> irInVis;
    EXPECT_FALSE(transformFromPointPairs(c.ir, c.vis, QSize(64, 64), QSize(128, 96), transform, visInIr, irInVis));
    EXPECT_TRUE(transform.empty());
    EXPECT_TRUE(visInIr.empty());
    EXPECT_TRUE(irInVis.empty());
  }
  // Brackets the tolerance: over a base of 1000, a height of 0.01 still makes a triangle, while
  // 1e-5 counts as a line.
  EXPECT_FALSE(isDegeneratePointSet({{0, 0}, {1, 0}, {0, 1}}));
  EXPECT_FALSE(isDegeneratePointSet({{0, 0}, {1000, 0}, {0, 0.01f}}));
  EXPECT_TRUE(isDegeneratePointSet({{0, 0}, {1000, 0}, {500, 1e-5f}}));
}

// A singular transform has no inverse: the refit is taken, and its result
// must be finite and of the same shape.
TEST(PointPairTransform, SingularInverseTakesTheRefit)
{
  // Stands for x' = 2x + 10 and y' = 4y + 20, so the inverse has 1/2 at (0, 0) and -20/4 = -5 at
  // (1, 2).
  const cv::Mat regular = (cv::Mat_<double>(3, 3) << 2, 0, 10, 0, 4, 20, 0, 0, 1);
  // The second row is twice the first, so the determinant is 0.
  const cv::Mat singular = (cv::Mat_<double>(3, 3) << 1, 2, 3, 2, 4, 6, 0, 0, 1);
  // A plain shift that inverts neither matrix above, so a result taken from the refit is easy to
  // tell.
  const cv::Mat refitted = (cv::Mat_<double>(3, 3) << 1, 0, 5, 0, 1, 6, 0, 0, 1);
  int refits = 0;
  // Counts its calls, to show that the refit runs only when the inversion fails.
  const auto refit = [&] {
    ++refits;
    return refitted;
  };
  cv::Mat inverse;
  ASSERT_TRUE(invertOrRefit(regular, refit, inverse));
  EXPECT_EQ(refits, 0);
  EXPECT_NEAR(inverse.at<double>(0, 0), 0.5, 1e-12);
  EXPECT_NEAR(inverse.at<double>(1, 2), -5, 1e-12);

  ASSERT_TRUE(invertOrRefit(singular, refit, inverse));
  EXPECT_EQ(refits, 1);
  // A largest difference of exactly 0 means that the refit's matrix is taken over unchanged.
  EXPECT_EQ(cv::norm(inverse, refitted, cv::NORM_INF), 0.0);

  // A 2 x 3 transform is inverted as the 3 x 3 it stands for.
  const cv::Mat affine = regular.rowRange(0, 2).clone();
  ASSERT_TRUE(invertOrRefit(affine, refit, inverse));
  // The result goes back to two rows, the shape that came in.
  EXPECT_EQ(inverse.rows, 2);
  EXPECT_NEAR(inverse.at<double>(1, 1), 0.25, 1e-12);

  // A refit that gives nothing, or nothing finite, or another shape fails.
  cv::Mat kept = cv::Mat::eye(3, 3, CV_64F);
  EXPECT_FALSE(invertOrRefit(singular, [] { return cv::Mat(); }, kept));
  EXPECT_FALSE(invertOrRefit(singular, [] { return cv::Mat(3, 3, CV_64F, cv::Scalar(qQNaN())); }, kept));
  EXPECT_FALSE(invertOrRefit(singular, [] { return cv::Mat::eye(2, 3, CV_64F); }, kept));
  // A float matrix is refused although it could be inverted and the refit would give a valid
  // result: only double matrices are taken.
  EXPECT_FALSE(invertOrRefit(cv::Mat::eye(3, 3, CV_32F), refit, kept));
  EXPECT_EQ(cv::norm(kept, cv::Mat::eye(3, 3, CV_64F), cv::NORM_INF), 0.0) << "untouched on failure";
}

// A homography with a non-zero last row: a mapped position is (x', y') / w.
TEST(PointPairTransform, PerspectiveMappingDividesByW)
{
  // Here w = 0.01x + 1, so it depends on x alone.
  const cv::Mat h = (cv::Mat_<double>(3, 3) << 2, 0, 10, 0, 2, 20, 0.01, 0, 1);
  std::vector<cv::Point2f> mapped;
  ASSERT_TRUE(mapPoints(h, {{100, 50}, {0, 0}}, mapped));
  // w = 2 at x = 100: (210, 120) / 2.
  EXPECT_FLOAT_EQ(mapped[0].x, 105);
  EXPECT_FLOAT_EQ(mapped[0].y, 60);
  // At the origin w is 1, and only the shift remains.
  EXPECT_FLOAT_EQ(mapped[1].x, 10);
  EXPECT_FLOAT_EQ(mapped[1].y, 20);

  // On or behind the horizon (w <= 0) a point has no image.
  mapped.clear();
  // The first point has an image, but the second has w = 0.01 * -100 + 1 = 0, and one such point
  // fails the whole call.
  EXPECT_FALSE(mapPoints(h, {{0, 0}, {-100, 0}}, mapped));
  // Here w = -1. Dividing by it would give finite but meaningless numbers, so a test for 0 alone
  // would not do.
  EXPECT_FALSE(mapPoints(h, {{-200, 0}}, mapped));
  EXPECT_TRUE(mapped.empty());
  // Neither a 2 x 2 matrix nor a 3 x 3 one of floats is accepted as a transform.
  EXPECT_FALSE(mapPoints(cv::Mat::eye(2, 2, CV_64F), {{1, 1}}, mapped));
  EXPECT_FALSE(mapPoints(cv::Mat::eye(3, 3, CV_32F), {{1, 1}}, mapped));
}

// Corners are relative to their picture, and the resulting window is shifted by the origin of the
// full window: an infrared corner at (8, 4) gives a window at (108, 54). Two opposite corners are
// enough to span it.
TEST(RecommendedWindows, SnapClampAndOverlap)
{
  struct SCase
  {
    const char* name;
    std::vector<cv::Point2f> visInIr; // infrared side
    std::vector<cv::Point2f> irInVis; // visible side
    QPoint increment;                 // both sides
    QRect irWindow;
    bool incomplete;
    QRect visWindow;
  };
  // The infrared window starts away from (0, 0), so that a forgotten origin shows.
  const QRect ir(100, 50, 640, 512);
  const QRect vis(0, 0, 1280, 1024);
  // Lower edges snap down and upper edges up to the increment, then both are clamped: with step 4,
  // 3.5 becomes 0, and 640.2 becomes 644 and then 640. The incomplete flag looks at the visible
  // side: a corner below 0 or at the full size (1280) sets it, while 0 and 1279 do not, and
  // infrared corners far outside leave it false. A corner that is not finite gives both full
  // windows and sets the flag.
  const SCase cases[] = {
      {"on the grid stays",
       {{8, 4}, {632, 508}},
       {{16, 8}, {1264, 1016}},
       {4, 4},
       {108, 54, 624, 504},
       false,
       {16, 8, 1248, 1008}},
      {"snaps outwards",
       {{3.5f, 1}, {640.2f, 9}},
       {{3.5f, 1}, {13, 9}},
       {4, 4},
       {100, 50, 640, 12},
       false,
       {0, 0, 16, 12}},
      {"clamped at both ends",
       {{-20, 0}, {700, 512}},
       {{1, 1}, {2, 2}},
       {1, 1},
       {100, 50, 640, 512},
       false,
       {1, 1, 1, 1}},
      {"touching the right edge",
       {{0, 0}, {1, 1}},
       {{0, 0}, {1280, 10}},
       {1, 1},
       {100, 50, 1, 1},
       true,
       {0, 0, 1280, 10}},
      {"from zero is complete",
       {{0, 0}, {1, 1}},
       {{0, 0}, {1279, 1023}},
       {1, 1},
       {100, 50, 1, 1},
       false,
       {0, 0, 1279, 1023}},
      {"reaching outside", {{0, 0}, {1, 1}}, {{-0.5f, 3}, {10, 10}}, {1, 1}, {100, 50, 1, 1}, true, {0, 3, 10, 7}},
      {"increment 0 counts as 1",
       {{2.5f, 2.5f}, {4, 4}},
       {{1, 1}, {2, 2}},
       {0, 0},
       {102, 52, 2, 2},
       false,
       {1, 1, 1, 1}},
      {"not finite", {{std::numeric_limits<float>::quiet_NaN(), 0}, {1, 1}}, {{1, 1}, {2, 2}}, {1, 1}, ir, true, vis},
      {"huge", {{-1e30f, -1e30f}, {1e30f, 1e30f}}, {{1, 1}, {2, 2}}, {1, 1}, ir, false, {1, 1, 1, 1}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    QRect irWindow;
    QRect visWindow;
    // Starts as the opposite of the expected value, so a call that never writes the flag fails.
    bool incomplete = !c.incomplete;
    windowsFromCorners(c.visInIr, c.irInVis, ir, c.increment, vis, c.increment, irWindow, incomplete, visWindow);
    EXPECT_EQ(irWindow, c.irWindow);
    EXPECT_EQ(incomplete, c.incomplete);
    EXPECT_EQ(visWindow, c.visWindow);
  }
}

TEST(RecommendedWindows, PreviewScaleFromTheWindowRatios)
{
  const QRect ir(0, 0, 320, 256);
  // The ratios are 640 / 320 = 2 and 480 / 256 = 1.875.
  EXPECT_EQ(previewScaleForWindows(ir, QRect(0, 0, 640, 480)), 2);
  // The ratios 1.25 and about 1.17 both lie below 1.5.
  EXPECT_EQ(previewScaleForWindows(ir, QRect(0, 0, 400, 300)), 1);
  // A width ratio of 1.5 already gives 2, even with a height ratio far below 1.
  EXPECT_EQ(previewScaleForWindows(ir, QRect(0, 0, 480, 10)), 2); // exactly 1.5
  // Empty windows have no ratio to take; 2 is the answer then.
  EXPECT_EQ(previewScaleForWindows(QRect(), QRect()), 2);
}

TEST(RecommendedWindows, UnionOfTwoDistances)
{
  const QRect slot0(10, 5, 100, 80);
  const QRect slot1(0, 0, 100, 80);
  // This QRect constructor takes inclusive corners: slot0 ends at 10 + 100 - 1 = 109 and 5 + 80 -
  // 1 = 84.
  EXPECT_EQ(combinedWindow(slot0, slot1, 2), QRect(QPoint(0, 0), QPoint(109, 84)));
  // With one distance the second slot is ignored, even when it holds a window.
  EXPECT_EQ(combinedWindow(slot0, slot1, 1), slot0);
  // A slot without a window yet takes no part in the union.
  EXPECT_EQ(combinedWindow(QRect(), QRect(20, 30, 10, 10), 2), QRect(20, 30, 10, 10));
  EXPECT_EQ(combinedWindow(slot0, QRect(), 2), slot0);
}

TEST(ReferencePattern, QuarterAndHalfPositions)
{
  EXPECT_EQ(referencePatternPoints(QSize(200, 100), 4), Points({{50, 25}, {150, 25}, {50, 75}, {150, 75}}));
  // Three points form a triangle: the middle of the upper quarter line, then the two lower points
  // of the four-point pattern.
  EXPECT_EQ(referencePatternPoints(QSize(200, 100), 3), Points({{100, 25}, {50, 75}, {150, 75}}));
  // An unsupported count falls back to the three-point pattern.
  EXPECT_EQ(referencePatternPoints(QSize(200, 100), 7), referencePatternPoints(QSize(200, 100), 3));
  // An area of 8 x 4 at (10, 20): the last of four points lies at three quarters of each side, (10
  // + 6, 20 + 3).
  const std::vector<cv::Point2f> shifted = referencePattern(10, 20, 8, 4, 4);
  EXPECT_EQ(shifted[3], cv::Point2f(16, 23));
}

} // namespace
