// The pinhole camera model and the point pairs it predicts for a distance.

#include "qorir/alignment/CameraModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qor::ir;

namespace {

// Checks the camera model by its formulas and by projecting points back and forth, then the point
// pairs that two such cameras predict for a target distance. The pair tests compare against
// numbers derived from the model itself, so an error in its factors would show in the first test
// and not necessarily in the later ones. Lengths come in three units: pitch in micrometres, focal
// length and mount offset in millimetres, distance in metres.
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

TEST(CameraModel, FactorsAndRoundTrip)
{
  const CameraModel model(QSize(640, 512), 17.0, 25.0);
  // 17 / 25 / 1000 is 0.00068 radians per pixel, and 512 rows make 0.34816 radians. fy is the
  // cotangent of half that angle, about 5.686; fx is fy times height over width, about 4.549,
  // which keeps pixels square.
  EXPECT_DOUBLE_EQ(model.ifov, 17.0 / 25.0 / 1000);
  EXPECT_DOUBLE_EQ(model.vfov, 512 * 17.0 / 25.0 / 1000);
  EXPECT_DOUBLE_EQ(model.fy, std::cos(model.vfov / 2) / std::sin(model.vfov / 2));
  EXPECT_DOUBLE_EQ(model.fx, model.fy * 512 / 640);
  EXPECT_TRUE(model.isUsable());

  for (const double pitch : {3.45, 12.0, 25.0})
    for (const double focal : {4.0, 50.0, 200.0})
      for (const double depth : {0.5, 3.0, 1000.0}) {
        const CameraModel m(QSize(1280, 1024), pitch, focal);
        const QPointF back = m.project(m.unproject(17.25, 1000.5, depth));
        EXPECT_NEAR(back.x(), 17.25, 1e-7);
        EXPECT_NEAR(back.y(), 1000.5, 1e-7);
      }

  // Each case spoils one input. A NaN must be refused as well, though it is neither zero nor
  // negative.
  EXPECT_FALSE(CameraModel(QSize(640, 512), 0.0, 25.0).isUsable());
  EXPECT_FALSE(CameraModel(QSize(640, 512), 17.0, 0.0).isUsable());
  EXPECT_FALSE(CameraModel(QSize(0, 512), 17.0, 25.0).isUsable());
  EXPECT_FALSE(CameraModel(QSize(640, 512), qQNaN(), 25.0).isUsable());
}

TEST(GeometricPointPairs, IdenticalCamerasGiveIdenticalPoints)
{
  const SCameraGeometry camera = Camera(QSize(640, 512), 17.0, 25.0);
  for (const int count : {3, 4}) {
    QList<QPointF> ir;
    QList<QPointF> vis;
    ASSERT_TRUE(geometricPointPairs(camera, camera, {}, 10.0, count, ir, vis));
    ASSERT_EQ(ir.size(), count);
    for (int i = 0; i < count; ++i) {
      EXPECT_NEAR(ir[i].x(), vis[i].x(), 1e-6);
      EXPECT_NEAR(ir[i].y(), vis[i].y(), 1e-6);
    }
  }
  // Four points: top-left, top-right, bottom-left, bottom-right of the box,
  // which reaches from the first to the last pixel (0 .. 639, 0 .. 511).
  QList<QPointF> ir;
  QList<QPointF> vis;
  ASSERT_TRUE(geometricPointPairs(camera, camera, {}, 10.0, 4, ir, vis));
  // The box is the middle half of the image, from one quarter to three quarters of the last pixel
  // index: 639 / 4 = 159.75 and 511 / 4 = 127.75.
  EXPECT_EQ(ir, QList<QPointF>({{159.75, 127.75}, {479.25, 127.75}, {159.75, 383.25}, {479.25, 383.25}}));
}

TEST(GeometricPointPairs, MountOffsetShiftsTheVisiblePoints)
{
  const SCameraGeometry camera = Camera(QSize(640, 512), 17.0, 25.0);
  const CameraModel model(QSize(640, 512), 17.0, 25.0);
  QList<QPointF> ir;
  QList<QPointF> vis;
  ASSERT_TRUE(geometricPointPairs(camera, camera, {10.0, 0.0, 0.0}, 1.0, 3, ir, vis));
  // The visible camera sits 10 mm further along +x: every scene point
  // appears 0.01 fx w / 2 pixels (at 1 m) further right in its image.
  const double shift = 0.01 * model.fx * 640 / 2;
  // With fx about 4.549 the shift is 0.01 * 4.549 * 320, about 14.56 pixels, the same for each
  // point because all lie at one depth.
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(vis[i].x() - ir[i].x(), shift, 1e-6);
    EXPECT_NEAR(vis[i].y() - ir[i].y(), 0.0, 1e-9);
  }
}

TEST(GeometricPointPairs, RefusedInputsAddNothing)
{
  const SCameraGeometry good = Camera(QSize(640, 512), 17.0, 25.0);
  struct SCase
  {
    const char* name;
    SCameraGeometry ir;
    SCameraGeometry vis;
    SPoint3 offset;
    double distance;
    int count;
  };
  // Each row has one bad value. In the last, 1000 mm along z equals the distance of 1 m, so the
  // depth seen from the visible camera is 0 and projecting would divide by it.
  const SCase cases[] = {
      {"count 5", good, good, {}, 1, 5},
      {"count 2", good, good, {}, 1, 2},
      {"pitch 0", Camera(QSize(640, 512), 0, 25), good, {}, 1, 3},
      {"focal length NaN", good, Camera(QSize(640, 512), 17, qQNaN()), {}, 1, 3},
      {"empty sensor", Camera(QSize(0, 0), 17, 25), good, {}, 1, 3},
      {"distance 0", good, good, {}, 0, 3},
      {"distance infinite", good, good, {}, qInf(), 3},
      {"offset NaN", good, good, {qQNaN(), 0, 0}, 1, 3},
      {"offset onto the camera plane", good, good, {0, 0, 1000}, 1, 3},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting with one point in the list shows that a refusal neither appends to it nor clears
    // it.
    QList<QPointF> ir({{1, 2}});
    QList<QPointF> vis;
    EXPECT_FALSE(geometricPointPairs(c.ir, c.vis, c.offset, c.distance, c.count, ir, vis));
    EXPECT_EQ(ir.size(), 1);
    EXPECT_TRUE(vis.isEmpty());
  }
}

} // namespace
