#pragma once

// A pinhole model of one camera of an infrared/visible pair, and the point
// pairs that two such models predict for a target distance.
//
// Units: pixel pitch in micrometres (already multiplied by the binning in
// effect), focal length in millimetres, distances and camera space in
// metres (the camera looks along +z), mount offsets in millimetres; pixel
// coordinates are full-frame sensor coordinates, origin at the top-left
// pixel. A point (X, Y, Z) of the visible camera's space is at
// (X - o.x / 1000, Y - o.y / 1000, Z - o.z / 1000) in the infrared camera's.

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <cstdint>

namespace qor::ir {

struct SPoint3
{
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

class CameraModel
{
public:
  // The size is clamped into 0 .. 65535 per side. The model is usable
  // (isUsable) only for a non-empty size and a finite pitch and focal
  // length above 0; otherwise its projection factors are not finite.
  CameraModel(const QSize& size, double pixelPitch, double focalLength);

  bool isUsable() const;
  // Pixel and depth to a point of camera space.
  SPoint3 unproject(double px, double py, double depth) const;
  // A point of camera space to a pixel.
  QPointF project(const SPoint3& point) const;

  uint16_t width = 0;
  uint16_t height = 0;
  double pixelPitch = 0.0;
  double focalLength = 0.0;
  // Radians per pixel, and the small-angle fields of view.
  double ifov = 0.0;
  double hfov = 0.0;
  double vfov = 0.0;
  double focalLengthMetres = 0.0;
  // Projection factors of the whole sensor.
  double fy = 0.0;
  double fx = 0.0;
  // Camera position offsets in metres.
  double offsetX = 0.0;
  double offsetY = 0.0;
  double offsetZ = 0.0;
};

// Inputs of the geometric prediction of one camera.
struct SCameraGeometry
{
  QRect window;        // the current window on the sensor
  QSize fullFrameSize; // the sensor at the binning in effect
  QPoint increment;    // window increment (values below 1 count as 1)
  double pixelPitch = 0.0;
  double focalLength = 0.0;
};

// The point pairs of a target at a distance: the visible window's corner
// pixels mapped into the infrared sensor give a box (snapped outwards to the
// infrared increment on the sensor grid, clamped into the infrared window);
// the reference pattern of that box (count 3 or 4) gives the infrared
// points, and the same points taken to the distance and back through the
// visible camera give the visible points, both relative to their windows.
// Appends count points to both lists. False, nothing added, for a count
// other than 3 or 4, an unusable camera, a distance or mount offset that is
// not finite or a distance not above 0, or positions that are not finite.
bool geometricPointPairs(const SCameraGeometry& ir, const SCameraGeometry& vis, const SPoint3& mountOffsetMm,
                         double distance, int count, QList<QPointF>& irPoints, QList<QPointF>& visPoints);

} // namespace qor::ir
