// Hostile alignment records and point sets through the validation and the
// transforms of the image alignment.
//
// The first byte picks the case, bit 0 of the second the byte order of the
// record stream. Record case: a distance, two frame sizes and two window
// increments, then the record's stored bytes; whatever reads goes through
// the soundness check, the start and apply bodies, the transform for the
// distance, the corner mapping, the recommended windows, a small fused
// preview and the time alignment's fused picture. Point case: point lists, window sizes and increments, camera
// optics, a distance and a mount offset, all taken raw (NaN, infinities and
// huge values included), through the point-pair fit, the windows, the
// geometric prediction, the points body and the mount offset.
//
// Properties: only a sound record is applied or gives a transform, and
// then a finite one of scale 1 or 2; recommended windows lie inside their
// windows; fitted transforms and mapped corners are finite; predicted point
// lists have the count asked and finite points.

#include "core/io/MemFile.h"
#include "core/reduce/ImageAlignmentReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "fuzz/FuzzCheck.h"
#include "qorir/alignment/AlignmentGeometry.h"
#include "qorir/alignment/AlignmentOperations.h"
#include "qorir/alignment/CameraModel.h"
#include "qorir/alignment/FusedPreview.h"

#include <opencv2/core.hpp>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <optional>

using qor::fuzz::CByteReader;
using qor::fuzz::Check;
using qor::reduce::CImageAlignmentReduceObject;
using namespace qor::ir;

namespace {

const std::atomic_bool kGo{false};

void CheckInside(const QRect& window, const QRect& rect)
{
  Check(window.width() >= 0 && window.height() >= 0);
  Check(window.left() >= rect.left() && window.top() >= rect.top());
  Check(window.left() + window.width() <= rect.left() + rect.width());
  Check(window.top() + window.height() <= rect.top() + rect.height());
}

bool Finite(const std::vector<cv::Point2f>& points)
{
  for (const cv::Point2f& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
      return false;
  return true;
}

QPoint Increment(CByteReader& in)
{
  return QPoint(in.Take<uint8_t>() % 17, in.Take<uint8_t>() % 17);
}

QImage Picture(int width, int height, QImage::Format format, uint8_t seed)
{
  QImage image(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < image.bytesPerLine(); ++x)
      image.scanLine(y)[x] = static_cast<uchar>(seed + 31 * x + 7 * y);
  return image;
}

void RecordCase(CByteReader& in, bool swap)
{
  const double distance = in.Take<double>();
  const QSize irFrame(in.Take<uint16_t>() % 2049, in.Take<uint16_t>() % 2049);
  const QSize visFrame(in.Take<uint16_t>() % 2049, in.Take<uint16_t>() % 2049);
  const QPoint irIncrement = Increment(in);
  const QPoint visIncrement = Increment(in);
  auto object = CImageAlignmentReduceObject::CreateInstance(qor::reduce::CReduceObjectFactory::GetInstance());
  Check(object != nullptr);
  auto file = qor::fuzz::FileOver(in.Data(), in.Size());
  file->SwapBytes = swap;
  object->valid = object->Read(*file, 0x10000, 0);
  const bool sound = object->IsSound();

  const AlignRefreshData start = startAlignmentBody(object, irFrame, visFrame);
  Check(start.irWindowCurrent.size() == irFrame || start.irWindowCurrent == start.irPointWindow);
  Check(start.visWindowCurrent.size() == visFrame || start.visWindowCurrent == start.visPointWindow);
  Check((start.savedAlignment != nullptr) == (object->valid && sound));

  // The time alignment's picture under whatever was read: never larger
  // than twice the infrared frame.
  const QImage small = Picture(6, 5, QImage::Format_RGB888, 3);
  const QImage timed = renderFusedWithAlignment(small, Picture(9, 7, QImage::Format_Grayscale8, 4), object.get(),
                                                FUSION_QUVO, distance, distance);
  Check(timed.isNull() || (timed.width() <= 12 && timed.height() <= 10));

  CImageAlignmentReduceObject document;
  if (applyAlignmentBody(document, *object, distance)) {
    Check(sound && document.valid);
    for (const double v : document.currentTransform)
      Check(std::isfinite(v));
  }

  if (!object->UpdateTransformForDistance(distance))
    return;
  Check(sound);
  Check(object->currentScale == 1 || object->currentScale == 2);
  SAlignmentTransform current;
  current.count = object->numPoints == 4 ? 9 : 6;
  for (int k = 0; k < 9; ++k) {
    Check(std::isfinite(object->currentTransform[k]));
    current.values[k] = object->currentTransform[k];
  }

  // The windows of the transform in force, as the tail of an alignment
  // computes them.
  const cv::Mat forward(current.count / 3, 3, CV_64F, current.values);
  const QRect irRect(object->irWindow.left, object->irWindow.top, object->irWindow.Width(), object->irWindow.Height());
  const QRect visRect(object->visWindow.left, object->visWindow.top, object->visWindow.Width(),
                      object->visWindow.Height());
  std::vector<cv::Point2f> visInIr;
  std::vector<cv::Point2f> irInVis;
  cv::Mat inverse;
  const cv::Mat square = current.count == 9 ? forward : [&]() {
    cv::Mat m = cv::Mat::eye(3, 3, CV_64F);
    forward.copyTo(m.rowRange(0, 2));
    return m;
  }();
  if (mapPoints(forward, imageCorners(visRect.size()), visInIr) && cv::invert(square, inverse, cv::DECOMP_LU) != 0.0 &&
      mapPoints(current.count == 9 ? inverse : inverse.rowRange(0, 2), imageCorners(irRect.size()), irInVis)) {
    Check(visInIr.size() == 4 && irInVis.size() == 4 && Finite(visInIr) && Finite(irInVis));
    QRect irWindow;
    QRect visWindow;
    bool incomplete = false;
    windowsFromCorners(visInIr, irInVis, irRect, irIncrement, visRect, visIncrement, irWindow, incomplete, visWindow);
    CheckInside(irWindow, irRect);
    CheckInside(visWindow, visRect);
  }

  // A small preview with the stored scale and transform.
  FusedPreview preview;
  const QImage ir = Picture(6, 5, QImage::Format_RGB888, 1);
  for (const QImage::Format format : {QImage::Format_Grayscale8, QImage::Format_RGB888})
    for (const int mode : {FUSION_BLENDING, FUSION_QUVO, FUSION_VISIBLE}) {
      const QImage fused =
          preview.render(ir, Picture(9, 7, format, 2), current, object->currentScale, mode, distance, distance);
      Check(fused.isNull() || fused.size() == ir.size() * object->currentScale);
    }
}

QList<QPointF> Points(CByteReader& in)
{
  QList<QPointF> points;
  const int count = in.Take<uint8_t>() % 6;
  for (int i = 0; i < count; ++i) {
    const double x = in.Take<double>();
    points.append(QPointF(x, in.Take<double>()));
  }
  return points;
}

QRect Rect(CByteReader& in)
{
  return QRect(in.Take<int32_t>() % 100000, in.Take<int32_t>() % 100000, in.Take<uint16_t>() % 4097,
               in.Take<uint16_t>() % 4097);
}

SCameraGeometry Camera(CByteReader& in)
{
  SCameraGeometry camera;
  camera.window = Rect(in);
  camera.fullFrameSize = QSize(in.Take<uint16_t>() % 4097, in.Take<uint16_t>() % 4097);
  camera.increment = Increment(in);
  camera.pixelPitch = in.Take<double>();
  camera.focalLength = in.Take<double>();
  return camera;
}

void PointCase(CByteReader& in)
{
  SPointsAlignRequest request;
  request.irPoints = Points(in);
  request.visPoints = Points(in);
  request.irWindowCurrent = Rect(in);
  request.visWindowCurrent = Rect(in);
  request.irWindowIncrement = Increment(in);
  request.visWindowIncrement = Increment(in);

  cv::Mat transform;
  std::vector<cv::Point2f> visInIr;
  std::vector<cv::Point2f> irInVis;
  if (transformFromPointPairs(request.irPoints, request.visPoints, request.irWindowCurrent.size(),
                              request.visWindowCurrent.size(), transform, visInIr, irInVis)) {
    Check(request.irPoints.size() == request.visPoints.size());
    Check(transform.rows == (request.irPoints.size() == 4 ? 3 : 2) && cv::checkRange(transform));
    Check(visInIr.size() == 4 && irInVis.size() == 4 && Finite(visInIr) && Finite(irInVis));
  }
  const SAlignOutcome outcome = alignByPointsBody(request, kGo);
  if (outcome.result.success) {
    CheckInside(outcome.result.recommendedIRWindow, request.irWindowCurrent);
    CheckInside(outcome.result.recommendedVisWindow, request.visWindowCurrent);
    Check(outcome.result.scale == 1 || outcome.result.scale == 2);
  }

  const SCameraGeometry ir = Camera(in);
  const SCameraGeometry vis = Camera(in);
  SPoint3 offset;
  offset.x = in.Take<double>();
  offset.y = in.Take<double>();
  offset.z = in.Take<double>();
  const double distance = in.Take<double>();
  const int count = in.Take<uint8_t>() % 6;
  QList<QPointF> irPoints;
  QList<QPointF> visPoints;
  if (geometricPointPairs(ir, vis, offset, distance, count, irPoints, visPoints)) {
    Check(irPoints.size() == count && visPoints.size() == count);
    for (qsizetype i = 0; i < count; ++i)
      Check(std::isfinite(irPoints[i].x()) && std::isfinite(irPoints[i].y()) && std::isfinite(visPoints[i].x()) &&
            std::isfinite(visPoints[i].y()));
  }
  // The mount offset the transform of the points implies for these optics.
  SMountOffsetRequest mount;
  mount.irFullFrameSize = ir.fullFrameSize;
  mount.irPixelPitch = ir.pixelPitch;
  mount.irFocalLength = ir.focalLength;
  mount.visFullFrameSize = vis.fullFrameSize;
  mount.visPixelPitch = vis.pixelPitch;
  mount.visFocalLength = vis.focalLength;
  mount.targetDistance = distance;
  mount.currentTransform = outcome.currentTransform;
  if (const std::optional<SPoint3> offset = mountOffsetBody(mount))
    Check(std::isfinite(offset->x) && std::isfinite(offset->y) && std::isfinite(offset->z));

  SGeometricAlignRequest geometric;
  geometric.ir = ir;
  geometric.vis = vis;
  geometric.mountOffsetMm = offset;
  geometric.targetDistance = distance;
  const SAlignOutcome predicted = alignByGeometryBody(geometric, kGo);
  if (predicted.result.success) {
    CheckInside(predicted.result.recommendedIRWindow, ir.window);
    CheckInside(predicted.result.recommendedVisWindow, vis.window);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size < 2)
    return 0;
  CByteReader in(data + 2, size - 2);
  if (data[0] % 2 == 0)
    RecordCase(in, (data[1] & 1) != 0);
  else
    PointCase(in);
  return 0;
}
