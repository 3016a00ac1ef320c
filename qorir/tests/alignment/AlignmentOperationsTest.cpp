// The computing bodies of the alignment requests: results, slots, cancel,
// the start and apply bodies over stored records, and the test sweep file.

#include "qorir/alignment/AlignmentOperations.h"

#include "core/io/MemFile.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "qorir/tests/alignment/AlignmentFixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace qor::ir;
using namespace qor::ir::test;
using qor::CRect;
using qor::reduce::CImageAlignmentReduceObject;

namespace {

// Checks the alignment bodies from a single solve up to a stored record: point pairs, camera
// geometry and image features each yield an outcome with a transform, and point outcomes are then
// put into a record, applied to a document, written, read and started from again. Small builders
// supply the inputs, and many expected numbers follow from the values they set, so a changed
// builder means changed tests. The solving and sweep bodies take an atomic cancel flag; this
// shared one stays false, and the tests of canceling use a local flag that is already true.
const std::atomic_bool kGo{false};

SCameraGeometry Camera(QSize size, double pitch, double focal)
{
  SCameraGeometry camera;
  camera.window = QRect(QPoint(0, 0), size);
  camera.fullFrameSize = size;
  camera.increment = QPoint(1, 1);
  camera.pixelPitch = pitch;
  camera.focalLength = focal;
  return camera;
}

// The infrared points follow from the visible ones by one known map, half the size and then
// shifted by (3, 4): (100, 100) becomes (53, 54). A correct fit therefore has 0.5 on the diagonal
// and 3 and 4 as its shift. The list holds four points, so pairs must not exceed 4; the first
// three do not lie on one line, which an affine fit needs.
SPointsAlignRequest PointsRequest(int pairs)
{
  SPointsAlignRequest request;
  request.distanceSlot = 1;
  request.irWindowCurrent = QRect(0, 0, 320, 256);
  request.visWindowCurrent = QRect(0, 0, 640, 512);
  const QList<QPointF> vis = {{100, 100}, {500, 120}, {120, 400}, {520, 420}};
  for (int i = 0; i < pairs; ++i) {
    request.visPoints.append(vis[i]);
    request.irPoints.append(vis[i] / 2 + QPointF(3, 4));
  }
  return request;
}

// A sound record with three point pairs at 2 m and at 10 m. The entries can be told apart by the x
// shift of their transforms, 3 in entry 0 and 4 in entry 1. Each call builds a new object, so a
// test may spoil its own without affecting another.
std::shared_ptr<CImageAlignmentReduceObject> Stored()
{
  auto object = CImageAlignmentReduceObject::CreateInstance(qor::reduce::CReduceObjectFactory::GetInstance());
  object->valid = true;
  object->numPoints = 3;
  object->numDistances = 2;
  object->irWindow = CRect(0, 0, 320, 256);
  // CRect takes left, top, right and bottom, with the last two outside the window: 648 - 8 = 640
  // wide and 516 - 4 = 512 high.
  object->visWindow = CRect(8, 4, 648, 516);
  for (int i = 0; i < 2; ++i) {
    auto& entry = object->distances[i];
    entry.scale = 2;
    entry.distance = 2.0 + 8 * i;
    entry.irPoints[0] = {1.0 + i, 2};
    entry.visPoints[2] = {3, 4.0 + i};
    // Six values in row order form a 2 x 3 affine matrix, which goes with the three points of this
    // record; four points would need nine values.
    const double m[6] = {0.5, 0, 3.0 + i, 0, 0.5, 4};
    std::copy(m, m + 6, entry.transform);
  }
  return object;
}

TEST(AlignmentBodies, PointPairsGiveTheTransformAndWindows)
{
  // Three pairs determine an affine transform, so the matrix has two rows and six values count.
  // Value 0 is the x scale and value 2 the x shift, the 0.5 and 3 put in by PointsRequest.
  const SAlignOutcome three = alignByPointsBody(PointsRequest(3), kGo);
  ASSERT_TRUE(three.result.success);
  EXPECT_EQ(three.result.transform.rows, 2);
  EXPECT_EQ(three.currentTransform.count, 6);
  EXPECT_NEAR(three.currentTransform.values[0], 0.5, 1e-9);
  EXPECT_NEAR(three.currentTransform.values[2], 3, 1e-6);
  // The visible image covers the infrared one with (3, 4) left out.
  EXPECT_EQ(three.result.recommendedIRWindow, QRect(3, 4, 317, 252));
  // Mapped into the infrared image, the visible picture spans x from 3 to 323 and y from 4 to 260.
  // Cut to 320 x 256 this leaves 317 x 252 pixels and a bare strip at the left and top. The flag
  // reports that strip; the alignment still counts as a success.
  EXPECT_TRUE(three.result.incompleteOverlap);
  EXPECT_EQ(three.result.scale, 2);
  // The caller supplied these points, so they are not sent back. The geometry and feature bodies
  // find their own and set the flag.
  EXPECT_FALSE(three.hasPoints);
  EXPECT_EQ(three.distanceSlot, 1);

  // A fourth pair switches to a homography with nine values, so the count tells which of the two
  // forms currentTransform holds.
  const SAlignOutcome four = alignByPointsBody(PointsRequest(4), kGo);
  ASSERT_TRUE(four.result.success);
  EXPECT_EQ(four.result.transform.rows, 3);
  EXPECT_EQ(four.currentTransform.count, 9);

  SPointsAlignRequest unequal = PointsRequest(4);
  // Four visible points against three infrared ones are refused, not cut to the shorter list. The
  // scale is 2 all the same, so it does not depend on a fit, while the matrix, the count and the
  // window stay empty.
  unequal.irPoints.removeLast();
  const SAlignOutcome failed = alignByPointsBody(unequal, kGo);
  EXPECT_FALSE(failed.result.success);
  EXPECT_EQ(failed.result.scale, 2);
  EXPECT_TRUE(failed.result.transform.empty());
  EXPECT_EQ(failed.currentTransform.count, 0);
  EXPECT_FALSE(failed.result.recommendedIRWindow.isValid());
}

TEST(AlignmentBodies, GeometryCarriesItsPointsWithTheSlot)
{
  SGeometricAlignRequest request;
  request.distanceSlot = 1;
  request.ir = Camera(QSize(640, 512), 17, 25);
  request.vis = Camera(QSize(1280, 1024), 5, 25);
  request.mountOffsetMm = {40, 0, 0};
  request.targetDistance = 5;
  // The request holds no points: the body predicts three pairs from the cameras, the 40 mm offset
  // and the 5 m distance, fits them, hence six values, and returns them with the slot they belong
  // to.
  const SAlignOutcome outcome = alignByGeometryBody(request, kGo);
  ASSERT_TRUE(outcome.result.success);
  EXPECT_TRUE(outcome.hasPoints);
  EXPECT_EQ(outcome.distanceSlot, 1);
  EXPECT_EQ(outcome.irPoints.size(), 3);
  EXPECT_EQ(outcome.visPoints.size(), 3);
  EXPECT_EQ(outcome.currentTransform.count, 6);

  request.ir.pixelPitch = 0; // a hostile record's optics
  const SAlignOutcome refused = alignByGeometryBody(request, kGo);
  EXPECT_FALSE(refused.result.success);
  EXPECT_FALSE(refused.hasPoints);
}

TEST(AlignmentBodies, FeaturesSendWhatWasDetectedAlsoOnFailure)
{
  const SScenePair pair = ScenePair(true);
  SFeatureAlignRequest request;
  request.distanceSlot = 1;
  request.featureAlgorithm = FEATURE_ALGORITHM_ORB;
  request.irImage = pair.ir;
  request.visibleImage = pair.vis;
  request.irMaskRoi = request.irWindowCurrent = QRect(0, 0, 320, 256);
  request.visMaskRoi = request.visWindowCurrent = QRect(0, 0, 640, 512);
  const SAlignOutcome found = alignByFeaturesBody(request, kGo);
  ASSERT_TRUE(found.result.success);
  EXPECT_EQ(found.currentTransform.count, 9);
  EXPECT_TRUE(found.hasPoints);
  // After a success the lists are pairs, index by index. After the failure below they are separate
  // keypoint lists, whose lengths agree just because both reach the same cap.
  EXPECT_EQ(found.irPoints.size(), found.visPoints.size());
  EXPECT_EQ(found.result.scale, 2);

  // No good match: a spread of the keypoints, at most kMaxUnmatchedPoints
  // of each image (ORB finds thousands here).
  request.featureThreshold = 0.0;
  const SAlignOutcome none = alignByFeaturesBody(request, kGo);
  EXPECT_FALSE(none.result.success);
  EXPECT_TRUE(none.hasPoints);
  EXPECT_EQ(none.distanceSlot, 1);
  EXPECT_EQ(none.irPoints.size(), kMaxUnmatchedPoints);
  EXPECT_EQ(none.visPoints.size(), kMaxUnmatchedPoints);

  // The flag is set before the call. A canceled outcome differs from the failed one above: it is
  // marked as canceled and carries no points.
  const std::atomic_bool stop{true};
  const SAlignOutcome canceled = alignByFeaturesBody(request, stop);
  EXPECT_TRUE(canceled.canceled);
  EXPECT_FALSE(canceled.result.success);
  EXPECT_FALSE(canceled.hasPoints);
}

TEST(AlignmentBodies, SpreadSampleKeepsOrderAndEnds)
{
  QList<QPointF> points;
  for (int i = 0; i < 10; ++i)
    points.append(QPointF(i, -i));
  EXPECT_EQ(spreadSample(points, 10), points);
  EXPECT_EQ(spreadSample(points, 20), points);
  EXPECT_EQ(spreadSample(points, 0), QList<QPointF>());
  // The expected points fit index i * size / count, rounded down: 4 of 10 gives 0, 2.5, 5 and 7.5,
  // thus 0, 2, 5 and 7. The first point is kept, the last one need not be.
  EXPECT_EQ(spreadSample(points, 4), (QList<QPointF>{{0, 0}, {2, -2}, {5, -5}, {7, -7}}));
  EXPECT_EQ(spreadSample(points, 1), (QList<QPointF>{{0, 0}}));
}

// OpenCV's own exceptions end the body with the unsuccessful result: BRISK
// and ORB throw on a picture too small for their pyramids.
TEST(AlignmentBodies, ExceptionsBecomeTheFailedResult)
{
  for (const int algorithm : {FEATURE_ALGORITHM_BRISK, FEATURE_ALGORITHM_ORB}) {
    SCOPED_TRACE(algorithm);
    SFeatureAlignRequest request;
    request.distanceSlot = 1;
    request.featureAlgorithm = algorithm;
    request.irImage = QImage(64, 64, QImage::Format_Grayscale8);
    request.irImage.fill(7);
    request.visibleImage = QImage(1, 1, QImage::Format_Grayscale8);
    request.visibleImage.fill(0);
    request.irMaskRoi = QRect(0, 0, 64, 64);
    request.visMaskRoi = QRect(0, 0, 1, 1);
    cv::Mat transform;
    std::vector<cv::Point2f> a, b;
    QList<QPointF> p, q;
    // The direct call shows that the exception really leaves alignByFeatures for this input;
    // without it, the check of the body could pass on an ordinary failure. The body turns it into
    // an outcome that still names its slot.
    EXPECT_THROW(alignByFeatures(algorithm, 0.7, request.irImage, request.irMaskRoi, request.visibleImage,
                                 request.visMaskRoi, transform, a, b, p, q),
                 cv::Exception);
    const SAlignOutcome outcome = alignByFeaturesBody(request, kGo);
    EXPECT_FALSE(outcome.result.success);
    EXPECT_EQ(outcome.currentTransform.count, 0);
    EXPECT_EQ(outcome.distanceSlot, 1);
  }
}

TEST(AlignmentStart, StoredRecordAndFrameSizes)
{
  {
    SCOPED_TRACE("no record");
    const AlignRefreshData data = startAlignmentBody(nullptr, QSize(320, 256), QSize(640, 512));
    EXPECT_EQ(data.numPoints, 0);
    EXPECT_EQ(data.numDistances, 0);
    EXPECT_EQ(data.irWindowCurrent, QRect(0, 0, 320, 256));
    EXPECT_EQ(data.irPointWindow, data.irWindowCurrent);
    EXPECT_EQ(data.visPointWindow, QRect(0, 0, 640, 512));
    EXPECT_FALSE(data.irPixelPitch.has_value());
    EXPECT_EQ(data.savedAlignment, nullptr);
  }
  {
    SCOPED_TRACE("sound record: a window of the frame's size keeps its place, another gives the frame");
    const auto stored = Stored();
    // The stored infrared window has the frame's size and stays. The stored visible window is 640
    // x 512 in a frame of 1280 x 1024, so the current window becomes the full frame, while the
    // point window keeps the stored place at (8, 4), to which the saved points belong.
    const AlignRefreshData data = startAlignmentBody(stored, QSize(320, 256), QSize(1280, 1024));
    EXPECT_EQ(data.numPoints, 3);
    EXPECT_EQ(data.numDistances, 2);
    EXPECT_EQ(data.distances[1].distance, 10.0);
    EXPECT_EQ(data.distances[0].irPoints[0], QPointF(1, 2));
    EXPECT_EQ(data.distances[1].visPoints[2], QPointF(3, 5));
    EXPECT_EQ(data.irWindowCurrent, QRect(0, 0, 320, 256));
    EXPECT_EQ(data.visPointWindow, QRect(8, 4, 640, 512));
    EXPECT_EQ(data.visWindowCurrent, QRect(0, 0, 1280, 1024));
    EXPECT_EQ(data.irPixelPitch, 5.0);
    ASSERT_NE(data.savedAlignment, nullptr);
    // Another pointer with equal entries: the saved alignment is a copy, so later changes to it do
    // not reach the stored record.
    EXPECT_NE(data.savedAlignment, stored);
    EXPECT_EQ(data.savedAlignment->distances[1], stored->distances[1]);
  }
  {
    SCOPED_TRACE("a record that is not sound is absent");
    auto stored = Stored();
    // One bad entry discards the whole record, although entry 0 is still sound.
    stored->distances[1].scale = 1000;
    const AlignRefreshData data = startAlignmentBody(stored, QSize(320, 256), QSize(640, 512));
    EXPECT_EQ(data.numPoints, 0);
    EXPECT_EQ(data.savedAlignment, nullptr);
    stored = Stored();
    stored->valid = false;
    EXPECT_EQ(startAlignmentBody(stored, QSize(320, 256), QSize(640, 512)).numPoints, 0);
  }
}

TEST(AlignmentApply, TakesTheAlignmentAndComputesTheCurrentTransform)
{
  const auto request = Stored();
  CImageAlignmentReduceObject document;
  document.currentDistance = 10.0; // a stale cache of an older alignment
  // The cached distance already equals the requested 10 m, so an update that relied on the cache
  // would leave the old transform in place. The shift of 4 checked below is that of entry 1,
  // stored for 10 m.
  ASSERT_TRUE(applyAlignmentBody(document, *request, 10.0));
  EXPECT_TRUE(document.valid);
  EXPECT_EQ(document.numDistances, 2);
  EXPECT_EQ(document.visWindow, request->visWindow);
  EXPECT_EQ(document.currentDistance, 10.0);
  EXPECT_NEAR(document.currentTransform[2], 4.0, 1e-4);

  auto hostile = Stored();
  hostile->distances[0].distance = qQNaN();
  CImageAlignmentReduceObject untouched;
  // Entry 1 is sound, yet nothing at all is taken over: the document must stay as it was whenever
  // the call returns false.
  EXPECT_FALSE(applyAlignmentBody(untouched, *hostile, 5.0));
  EXPECT_FALSE(untouched.valid);
  EXPECT_EQ(untouched.numPoints, 0);
  // The same request was accepted at 10 m above, so here the distance of 0 alone causes the
  // refusal.
  EXPECT_FALSE(applyAlignmentBody(untouched, *request, 0.0));
  EXPECT_EQ(untouched.numPoints, 0);
}

// An alignment by points at two distances, stored in its record's stored
// form and read back: start finds the same points, apply the same transform.
TEST(AlignmentRoundTrip, StoredAlignmentIsFoundAgain)
{
  auto aligned = CImageAlignmentReduceObject::CreateInstance(qor::reduce::CReduceObjectFactory::GetInstance());
  aligned->numPoints = 4;
  aligned->numDistances = 2;
  aligned->irWindow = CRect(0, 0, 320, 256);
  aligned->visWindow = CRect(0, 0, 640, 512);
  for (int slot = 0; slot < 2; ++slot) {
    SPointsAlignRequest request = PointsRequest(4);
    request.distanceSlot = slot;
    // Moves the infrared points of slot 1 by 2 pixels, so that its x shift is 5 against 3 in slot
    // 0. Equal entries would hide a mix-up of the two.
    for (QPointF& p : request.irPoints)
      p += QPointF(2.0 * slot, 0);
    const SAlignOutcome outcome = alignByPointsBody(request, kGo);
    ASSERT_TRUE(outcome.result.success);
    auto& entry = aligned->distances[slot];
    entry.scale = outcome.result.scale;
    entry.distance = slot == 0 ? 2.0 : 20.0;
    for (int j = 0; j < 4; ++j) {
      entry.irPoints[j] = {request.irPoints[j].x(), request.irPoints[j].y()};
      entry.visPoints[j] = {request.visPoints[j].x(), request.visPoints[j].y()};
    }
    std::copy(outcome.currentTransform.values, outcome.currentTransform.values + 9, entry.transform);
  }
  CImageAlignmentReduceObject document;
  ASSERT_TRUE(applyAlignmentBody(document, *aligned, 20.0));

  qor::CMemFile file;
  ASSERT_TRUE(document.Write(file, 0));
  // Writing leaves the position at the end of the data, and reading starts from the current
  // position.
  file.Rewind();
  auto reopened = CImageAlignmentReduceObject::CreateInstance(qor::reduce::CReduceObjectFactory::GetInstance());
  // The result of Read must go into valid, because startAlignmentBody treats a record without that
  // flag as absent.
  reopened->valid = reopened->Read(file, 0x10000, 0);
  ASSERT_TRUE(reopened->valid);
  const AlignRefreshData start = startAlignmentBody(reopened, QSize(320, 256), QSize(640, 512));
  EXPECT_EQ(start.numPoints, 4);
  EXPECT_EQ(start.numDistances, 2);
  // Visible point (520, 420) halved is (260, 210); the shift by (3, 4) and the 2 pixels of slot 1
  // make it (265, 214).
  EXPECT_EQ(start.distances[1].irPoints[3], QPointF(265, 214));
  EXPECT_EQ(start.distances[0].visPoints[1], QPointF(500, 120));
  ASSERT_TRUE(reopened->UpdateTransformForDistance(20.0));
  for (int k = 0; k < 9; ++k)
    EXPECT_NEAR(reopened->currentTransform[k], document.currentTransform[k], 1e-9);
  // Both entries are half the visible picture shifted by (3 + 2 slot, 4):
  // at 20 m the shift is entry 1's.
  EXPECT_NEAR(reopened->currentTransform[2], 5.0, 1e-4);
}

TEST(AlignmentMountOffset, FromTheTransformInForce)
{
  // Both cameras are the same, so any shift in the transform can come from the mount offset alone.
  SMountOffsetRequest request;
  request.irFullFrameSize = request.visFullFrameSize = QSize(640, 512);
  request.irPixelPitch = request.visPixelPitch = 17;
  request.irFocalLength = request.visFocalLength = 25;
  request.targetDistance = 3;
  const CameraModel model(QSize(640, 512), 17, 25);

  struct SCase
  {
    const char* name;
    int count;
    std::array<double, 9> values;
    double x; // expected, millimetres
  };
  const double t = 8;
  const SCase cases[] = {
      {"identity", 6, {1, 0, 0, 0, 1, 0}, 0.0},
      {"shifted right", 6, {1, 0, t, 0, 1, 0}, -2 * t * 3 / (640 * model.fx) * 1000},
      // A homography whose third row scales everything by 2: divided by w
      // it is the identity.
      {"scaled homogeneous", 9, {2, 0, 0, 0, 2, 0, 0, 0, 2}, 0.0},
  };
  // A shift of p pixels at depth d metres means an offset of 2 * p * d / (width * fx) metres. With
  // fx about 4.549, 8 pixels at 3 m give about 16.5 mm. The sign is negative because the transform
  // maps visible to infrared: visible points lie 8 pixels further left.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    request.currentTransform.count = c.count;
    std::copy(c.values.begin(), c.values.end(), request.currentTransform.values);
    const std::optional<SPoint3> offset = mountOffsetBody(request);
    ASSERT_TRUE(offset.has_value());
    EXPECT_NEAR(offset->x, c.x, 1e-6);
    EXPECT_NEAR(offset->y, 0.0, 1e-6);
    EXPECT_NEAR(offset->z, 0.0, 1e-6);
  }

  // Nothing to derive: no transform yet, no distance, no optics, a centre
  // behind the horizon.
  request.currentTransform = {};
  EXPECT_FALSE(mountOffsetBody(request).has_value());
  // An identity transform from here on, so that the distance, and then the focal length, is the
  // one reason for each refusal.
  request.currentTransform.count = 6;
  request.currentTransform.values[0] = request.currentTransform.values[4] = 1;
  request.targetDistance = 0;
  EXPECT_FALSE(mountOffsetBody(request).has_value());
  request.targetDistance = qQNaN();
  EXPECT_FALSE(mountOffsetBody(request).has_value());
  request.targetDistance = 3;
  request.irFocalLength = 0;
  EXPECT_FALSE(mountOffsetBody(request).has_value());
  request.irFocalLength = 25;
  request.currentTransform.count = 9;
  // With this third row w is -1 at every point, the centre included, so dividing by it would give
  // a position that is not in view.
  const double behind[9] = {1, 0, 0, 0, 1, 0, 0, 0, -1};
  std::copy(behind, behind + 9, request.currentTransform.values);
  EXPECT_FALSE(mountOffsetBody(request).has_value());
}

TEST(AlignmentTestSweep, ReplacesTheFileWithOneLinePerDistance)
{
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(testSweepFileName());
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Far more bytes than the sweep is expected to need: if the file were not truncated, a tail of
    // x would remain and the last piece after splitting would not be empty. The inner scope closes
    // the file before the sweep opens it.
    old.write(QByteArray(100000, 'x'));
  }
  STestSweepRequest request;
  request.ir = Camera(QSize(640, 512), 17, 25);
  request.vis = Camera(QSize(1280, 1024), 5, 25);
  request.mountOffsetMm = {40, 20, 0};
  const STestSweepResult result = runTestSweepBody(request, path, kGo);
  EXPECT_TRUE(result.written);
  EXPECT_EQ(result.lines, 100);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = file.readAll().split('\n');
  ASSERT_EQ(lines.size(), 101); // the last one after the final line end
  EXPECT_TRUE(lines.back().isEmpty());
  EXPECT_EQ(lines[0].count(','), 2);
  EXPECT_FALSE(lines[0].contains('x'));

  // A folder that cannot be written reports it; a canceled sweep writes nothing.
  EXPECT_FALSE(runTestSweepBody(request, folder.filePath(QStringLiteral("missing/sweep.txt")), kGo).written);
  const std::atomic_bool stop{true};
  const STestSweepResult canceled = runTestSweepBody(request, folder.filePath(QStringLiteral("other.txt")), stop);
  EXPECT_TRUE(canceled.canceled);
  EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("other.txt"))));
}

} // namespace
