/*
 * Builds a pinhole projection for each camera and uses the two together to predict matching points
 * without looking at any image content. Pixels go from one sensor to camera space at a chosen
 * depth, are shifted by the mount offset, and are projected onto the other sensor. The visible
 * window goes to the infrared sensor first to find the shared box, then the points chosen in that
 * box go back the other way.
 */
#include "qorir/alignment/CameraModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qor::ir {

namespace {

// A default QSize of -1 x -1 becomes 0 x 0, which isUsable rejects; a bare cast would wrap -1 to
// 65535.
uint16_t Side(int value)
{
  return static_cast<uint16_t>(std::clamp(value, 0, 65535));
}

bool PositiveFinite(double value)
{
  return std::isfinite(value) && value > 0.0;
}

bool Finite(const QPointF& p)
{
  return std::isfinite(p.x()) && std::isfinite(p.y());
}

} // namespace

CameraModel::CameraModel(const QSize& size, double pitch, double focal)
    : width(Side(size.width())), height(Side(size.height())), pixelPitch(pitch), focalLength(focal)
{
  // Micrometres over millimetres leaves a factor of 1/1000, so the result is in radians: 15 um at
  // 20 mm gives 0.00075 per pixel, and 480 rows give a vfov of 0.36.
  ifov = pixelPitch / focalLength / 1000;
  hfov = width * pixelPitch / focalLength / 1000;
  vfov = height * pixelPitch / focalLength / 1000;
  focalLengthMetres = focalLength / 1000;
  // The cotangent of half the vertical view, about 5.5 for a vfov of 0.36. fx follows from the
  // aspect ratio, about 4.12 for 640 x 480, so pixels are square; a zero width makes it
  // non-finite.
  fy = std::cos(vfov / 2) / std::sin(vfov / 2);
  fx = fy * height / width;
}

bool CameraModel::isUsable() const
{
  return width > 0 && height > 0 && PositiveFinite(pixelPitch) && PositiveFinite(focalLength) && std::isfinite(fx) &&
         std::isfinite(fy) && fx != 0.0 && fy != 0.0;
}

SPoint3 CameraModel::unproject(double px, double py, double depth) const
{
  // Pixel width / 2 lies on the optical axis. This is the exact inverse of project, so a change to
  // one must be mirrored in the other.
  return {(px / width - 0.5) * 2 * depth / fx - offsetX, (py / height - 0.5) * 2 * depth / fy - offsetY,
          depth - offsetZ};
}

QPointF CameraModel::project(const SPoint3& p) const
{
  // A point at zero depth divides by zero; geometricPointPairs rejects the non-finite result
  // through Finite.
  return {((p.x + offsetX) * fx / (offsetZ + p.z) + 1) * width * 0.5,
          ((p.y + offsetY) * fy / (offsetZ + p.z) + 1) * height * 0.5};
}

bool geometricPointPairs(const SCameraGeometry& ir, const SCameraGeometry& vis, const SPoint3& mountOffsetMm,
                         double distance, int count, QList<QPointF>& irPoints, QList<QPointF>& visPoints)
{
  if (count != 3 && count != 4)
    return false;
  const CameraModel irModel(ir.fullFrameSize, ir.pixelPitch, ir.focalLength);
  const CameraModel visModel(vis.fullFrameSize, vis.pixelPitch, vis.focalLength);
  if (!irModel.isUsable() || !visModel.isUsable() || !PositiveFinite(distance) || !std::isfinite(mountOffsetMm.x) ||
      !std::isfinite(mountOffsetMm.y) || !std::isfinite(mountOffsetMm.z))
    return false;
  const SPoint3 offset{mountOffsetMm.x * 0.001, mountOffsetMm.y * 0.001, mountOffsetMm.z * 0.001};

  // The corner pixels of the visible window as QRect gives them (inclusive).
  const QRect& vw = vis.window;
  const QPoint corners[4] = {vw.topLeft(), vw.topRight(), vw.bottomRight(), vw.bottomLeft()};
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (int i = 0; i < 4; ++i) {
    SPoint3 p = visModel.unproject(corners[i].x(), corners[i].y(), distance);
    // Going from visible to infrared subtracts the mount offset; the way back below adds it.
    p = {p.x - offset.x, p.y - offset.y, p.z - offset.z};
    const QPointF q = irModel.project(p);
    if (!Finite(q))
      return false;
    minX = i == 0 ? q.x() : std::min(minX, q.x());
    maxX = i == 0 ? q.x() : std::max(maxX, q.x());
    minY = i == 0 ? q.y() : std::min(minY, q.y());
    maxY = i == 0 ? q.y() : std::max(maxY, q.y());
  }

  // With an increment of 4, a box from 13.2 to 50.1 snaps to 12 and 52.
  const double sx = std::max(1, ir.increment.x());
  const double sy = std::max(1, ir.increment.y());
  const QRect& iw = ir.window;
  const auto clampEdge = [](double value, double low, double high) {
    return value > high ? high : (value < low ? low : value);
  };
  // QRect::right() is the last pixel inside, so + 1 gives the outer edge. A box wholly beside the
  // window collapses onto the nearer edge and has no width.
  const double left = clampEdge(std::floor(minX / sx) * sx, iw.left(), iw.right() + 1.0);
  const double right = clampEdge(std::ceil(maxX / sx) * sx, iw.left(), iw.right() + 1.0);
  const double top = clampEdge(std::floor(minY / sy) * sy, iw.top(), iw.bottom() + 1.0);
  const double bottom = clampEdge(std::ceil(maxY / sy) * sy, iw.top(), iw.bottom() + 1.0);

  // The reference pattern of the box, in double precision here.
  const double w = right - left;
  const double h = bottom - top;
  const std::vector<QPointF> pattern = count == 4 ? std::vector<QPointF>{{left + w / 4, top + h / 4},
                                                                         {left + 3 * w / 4, top + h / 4},
                                                                         {left + w / 4, top + 3 * h / 4},
                                                                         {left + 3 * w / 4, top + 3 * h / 4}}
                                                  : std::vector<QPointF>{{left + w / 2, top + h / 4},
                                                                         {left + w / 4, top + 3 * h / 4},
                                                                         {left + 3 * w / 4, top + 3 * h / 4}};
  // Results are gathered locally so that a failure halfway leaves the caller's lists untouched.
  QList<QPointF> irResult;
  QList<QPointF> visResult;
  for (const QPointF& q : pattern) {
    // The depth is now measured from the infrared camera, whereas the corners above were placed at
    // that depth from the visible one.
    SPoint3 p = irModel.unproject(q.x(), q.y(), distance);
    p = {p.x + offset.x, p.y + offset.y, p.z + offset.z};
    const QPointF v = visModel.project(p) - QPointF(vw.topLeft());
    const QPointF i = q - QPointF(iw.topLeft());
    if (!Finite(v) || !Finite(i))
      return false;
    irResult.append(i);
    visResult.append(v);
  }
  irPoints.append(irResult);
  visPoints.append(visResult);
  return true;
}

} // namespace qor::ir
