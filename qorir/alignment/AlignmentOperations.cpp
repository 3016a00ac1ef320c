/*
 * Runs the three alignment methods, by image features, by camera geometry and by point pairs, and
 * turns each run into one SAlignOutcome. All three take the same path: Guarded catches exceptions,
 * Failed supplies the starting outcome, a method-specific step produces a transform with mapped
 * corners, and FinishAlignment checks and stores it. The cancel flag is shared with the caller and
 * polled between steps, while requests are taken by value. The remaining functions prepare the
 * start values from a stored alignment, write a new one back, derive a mount offset from a
 * transform and write a sweep over distances to a file.
 */
#include "qorir/alignment/AlignmentOperations.h"

#include "core/io/FileSystem.h"
#include "qorir/alignment/AlignmentGeometry.h"
#include "qorir/alignment/FeatureAlignment.h"
#include "qorui/text/WideString.h"

#include <fmt/format.h>

#include <QStandardPaths>

#include <cmath>
#include <exception>
#include <string>

namespace qor::ir {

namespace {

using reduce::CImageAlignmentReduceObject;

// Relaxed order is enough because the flag is only polled and no other data is published through
// it.
bool Canceled(const std::atomic_bool& cancel)
{
  return cancel.load(std::memory_order_relaxed);
}

// The common end of the three methods: the recommended windows, the
// preview scale and the transform to keep. False for a transform that is
// not 2 x 3 or 3 x 3 finite doubles.
bool FinishAlignment(const cv::Mat& transform, const std::vector<cv::Point2f>& visCornersInIr,
                     const std::vector<cv::Point2f>& irCornersInVis, const QRect& irWindowCurrent,
                     const QPoint& irIncrement, const QRect& visWindowCurrent, const QPoint& visIncrement,
                     SAlignOutcome& outcome)
{
  // The column test matters beside the count: a 3 x 2 or 1 x 9 matrix also has 6 or 9 elements but
  // would be read in the wrong layout. All checks come before the first write, so a false return
  // leaves the outcome as it was.
  const int count = transform.rows * transform.cols;
  if ((count != 6 && count != 9) || transform.type() != CV_64F || transform.cols != 3 || !cv::checkRange(transform))
    return false;
  AlignResult& result = outcome.result;
  windowsFromCorners(visCornersInIr, irCornersInVis, irWindowCurrent, irIncrement, visWindowCurrent, visIncrement,
                     result.recommendedIRWindow, result.incompleteOverlap, result.recommendedVisWindow);
  result.success = true;
  // Reads the two recommended windows, so it has to follow windowsFromCorners, which fills them.
  result.scale = previewScaleForWindows(result.recommendedIRWindow, result.recommendedVisWindow);
  // Assigning a cv::Mat shares its buffer. The clone gives the result its own, so later writes to
  // the caller's matrix can't reach it.
  result.transform = transform.clone();
  outcome.currentTransform.count = count;
  // The copy below reads count doubles in one run, which a view with gaps between its rows would
  // break; a clone has none. The values end up row by row, the order in which mountOffsetBody
  // reads them.
  const cv::Mat packed = transform.isContinuous() ? transform : transform.clone();
  std::copy(packed.ptr<double>(), packed.ptr<double>() + count, outcome.currentTransform.values);
  return true;
}

// An unsuccessful outcome that keeps the slot and the cancel state.
SAlignOutcome Failed(int slot, const std::atomic_bool& cancel)
{
  SAlignOutcome outcome;
  outcome.distanceSlot = slot;
  outcome.canceled = Canceled(cancel);
  return outcome;
}

// Runs a body, turning any exception into the unsuccessful outcome.
template <class Body>
SAlignOutcome Guarded(int slot, const std::atomic_bool& cancel, Body&& body)
{
  try {
    SAlignOutcome outcome = body();
    // A cancel that arrives after the body has succeeded doesn't spoil the result: success stands
    // and canceled is not set here.
    if (Canceled(cancel) && !outcome.result.success)
      outcome.canceled = true;
    return outcome;
  } catch (const cv::Exception&) {
  } catch (const std::exception&) {
  }
  // Reached only from the catch blocks. Failed reads the flag again, so an exception during a
  // canceled run is reported as canceled.
  return Failed(slot, cancel);
}

// Built from a width and height because QRect counts its bottom right corner as inside: left 0 and
// width 640 give a right() of 639.
QRect ToQRect(const CRect& rect)
{
  return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

QPointF ToQPoint(const CImageAlignmentReduceObject::SPoint& p)
{
  return QPointF(p.x, p.y);
}

// Copies the stored description only, with every distance slot whatever numDistances says. The
// valid flag and the current distance, scale and transform are left alone, so the caller has to
// set them.
void CopyAlignment(const CImageAlignmentReduceObject& from, CImageAlignmentReduceObject& to)
{
  to.numPoints = from.numPoints;
  to.numDistances = from.numDistances;
  for (int i = 0; i < CImageAlignmentReduceObject::MaxDistances; ++i)
    to.distances[i] = from.distances[i];
  to.irWindow = from.irWindow;
  to.irPixelPitch = from.irPixelPitch;
  to.irFocalLength = from.irFocalLength;
  to.visPixelPitch = from.visPixelPitch;
  to.visFocalLength = from.visFocalLength;
  to.visWindow = from.visWindow;
}

} // namespace

SAlignOutcome alignByFeaturesBody(SFeatureAlignRequest request, const std::atomic_bool& cancel)
{
  return Guarded(request.distanceSlot, cancel, [&]() {
    SAlignOutcome outcome = Failed(request.distanceSlot, cancel);
    if (outcome.canceled)
      return outcome;
    cv::Mat transform;
    std::vector<cv::Point2f> visCornersInIr;
    std::vector<cv::Point2f> irCornersInVis;
    SFeatureOptions options;
    options.diagnosticsFolder = request.diagnosticsFolder;
    // Passes the flag itself, not its present value, so the search can notice a cancel while it
    // runs.
    options.cancel = &cancel;
    const bool found = alignByFeatures(request.featureAlgorithm, request.featureThreshold, request.irImage,
                                       request.irMaskRoi, request.visibleImage, request.visMaskRoi, transform,
                                       visCornersInIr, irCornersInVis, outcome.irPoints, outcome.visPoints, options);
    // The search has already written its points into the outcome, so they are cleared here.
    // Testing before FinishAlignment keeps a run canceled by this point from being marked
    // successful.
    if (Canceled(cancel)) {
      outcome.canceled = true;
      outcome.irPoints.clear();
      outcome.visPoints.clear();
      return outcome;
    }
    // What was detected is shown, also when no transform came of it; but
    // not every keypoint of a failed match (thousands, and not pairs).
    outcome.hasPoints = true;
    // The two lists are thinned independently, so equal indices need not belong together
    // afterwards. After a match they stay whole, which keeps the pairs intact.
    if (!found) {
      outcome.irPoints = spreadSample(outcome.irPoints, kMaxUnmatchedPoints);
      outcome.visPoints = spreadSample(outcome.visPoints, kMaxUnmatchedPoints);
    }
    if (found &&
        !FinishAlignment(transform, visCornersInIr, irCornersInVis, request.irWindowCurrent, request.irWindowIncrement,
                         request.visWindowCurrent, request.visWindowIncrement, outcome)) {
      // A transform of another size ends the body before the points go out.
      outcome.hasPoints = false;
    }
    return outcome;
  });
}

// Computes point pairs from the two cameras, the mount offset and the distance, then solves them
// with the same transformFromPointPairs as the pairs in alignByPointsBody. The points are handed
// over only at the end, so a failed run returns none.
SAlignOutcome alignByGeometryBody(SGeometricAlignRequest request, const std::atomic_bool& cancel)
{
  return Guarded(request.distanceSlot, cancel, [&]() {
    SAlignOutcome outcome = Failed(request.distanceSlot, cancel);
    if (outcome.canceled)
      return outcome;
    QList<QPointF> irPoints;
    QList<QPointF> visPoints;
    if (!geometricPointPairs(request.ir, request.vis, request.mountOffsetMm, request.targetDistance, 3, irPoints,
                             visPoints) ||
        Canceled(cancel))
      return Failed(request.distanceSlot, cancel);
    cv::Mat transform;
    std::vector<cv::Point2f> visCornersInIr;
    std::vector<cv::Point2f> irCornersInVis;
    if (!transformFromPointPairs(irPoints, visPoints, request.ir.window.size(), request.vis.window.size(), transform,
                                 visCornersInIr, irCornersInVis) ||
        !FinishAlignment(transform, visCornersInIr, irCornersInVis, request.ir.window, request.ir.increment,
                         request.vis.window, request.vis.increment, outcome))
      return Failed(request.distanceSlot, cancel);
    outcome.hasPoints = true;
    outcome.irPoints = irPoints;
    outcome.visPoints = visPoints;
    return outcome;
  });
}

// Does not set hasPoints or fill the point lists on success: the pairs came in with the request,
// so the caller already has them.
SAlignOutcome alignByPointsBody(SPointsAlignRequest request, const std::atomic_bool& cancel)
{
  return Guarded(request.distanceSlot, cancel, [&]() {
    SAlignOutcome outcome = Failed(request.distanceSlot, cancel);
    if (outcome.canceled)
      return outcome;
    cv::Mat transform;
    std::vector<cv::Point2f> visCornersInIr;
    std::vector<cv::Point2f> irCornersInVis;
    if (!transformFromPointPairs(request.irPoints, request.visPoints, request.irWindowCurrent.size(),
                                 request.visWindowCurrent.size(), transform, visCornersInIr, irCornersInVis) ||
        !FinishAlignment(transform, visCornersInIr, irCornersInVis, request.irWindowCurrent, request.irWindowIncrement,
                         request.visWindowCurrent, request.visWindowIncrement, outcome))
      return Failed(request.distanceSlot, cancel);
    return outcome;
  });
}

// Picks limit points at even steps through the list and keeps their order. With 10 points and a
// limit of 4 the indices are 0, 2, 5 and 7. Since n is greater than limit in the loop, no index
// repeats and none reaches n.
QList<QPointF> spreadSample(const QList<QPointF>& points, qsizetype limit)
{
  if (limit <= 0)
    return {};
  const qsizetype n = points.size();
  if (n <= limit)
    return points;
  QList<QPointF> sample;
  sample.reserve(limit);
  // Index i x n / limit, in 64 bits: n and limit are list sizes.
  for (qsizetype i = 0; i < limit; ++i)
    sample.append(points[qsizetype(int64_t(i) * int64_t(n) / int64_t(limit))]);
  return sample;
}

namespace {

AlignRefreshData StartData(std::shared_ptr<const CImageAlignmentReduceObject> stored, QSize irFrameSize,
                           QSize visFrameSize)
{
  AlignRefreshData data;
  // The null test must come first, as the other two dereference the pointer. A stored alignment
  // that fails any of them is treated as absent.
  const bool present = stored != nullptr && stored->valid && stored->IsSound();
  if (present) {
    data.numPoints = stored->numPoints;
    data.numDistances = stored->numDistances;
    for (int i = 0; i < 2; ++i) {
      const CImageAlignmentReduceObject::SDistance& entry = stored->distances[i];
      AlignRefreshData::SDistanceEntry& target = data.distances[static_cast<size_t>(i)];
      target.scale = entry.scale;
      target.distance = entry.distance;
      for (int j = 0; j < 4; ++j) {
        target.irPoints[static_cast<size_t>(j)] = ToQPoint(entry.irPoints[j]);
        target.visPoints[static_cast<size_t>(j)] = ToQPoint(entry.visPoints[j]);
      }
    }
    // The point window keeps the stored rectangle even when the current window is replaced by the
    // frame below.
    data.irWindowCurrent = data.irPointWindow = ToQRect(stored->irWindow);
    data.visWindowCurrent = data.visPointWindow = ToQRect(stored->visWindow);
    data.irPixelPitch = stored->irPixelPitch;
    data.irFocalLength = stored->irFocalLength;
    data.visPixelPitch = stored->visPixelPitch;
    data.visFocalLength = stored->visFocalLength;
    // The stored object is const and shared, so the start data gets a separate clone.
    data.savedAlignment = std::static_pointer_cast<CImageAlignmentReduceObject>(stored->Clone());
  }
  // A default QSize is -1 x -1; expandedTo raises such negative sides to 0.
  const QRect irFrame(QPoint(0, 0), irFrameSize.expandedTo(QSize(0, 0)));
  const QRect visFrame(QPoint(0, 0), visFrameSize.expandedTo(QSize(0, 0)));
  // Only sizes are compared. A stored 640 x 480 window at (10, 5) keeps its origin for a 640 x 480
  // frame, but a 320 x 240 frame replaces it with (0, 0, 320, 240).
  if (data.irWindowCurrent.size() != irFrame.size())
    data.irWindowCurrent = irFrame;
  if (data.visWindowCurrent.size() != visFrame.size())
    data.visWindowCurrent = visFrame;
  // Has to follow the two size checks, so that the point windows take the final current windows.
  if (!present) {
    data.irPointWindow = data.irWindowCurrent;
    data.visPointWindow = data.visWindowCurrent;
  }
  return data;
}

// Works out the transform on a trial object and touches the document only once that has succeeded,
// so a refused request or an exception from the calculation leaves the document's previous
// alignment in place.
bool ApplyAlignment(CImageAlignmentReduceObject& document, const CImageAlignmentReduceObject& request,
                    double targetDistance)
{
  if (!request.IsSound())
    return false;
  CImageAlignmentReduceObject trial;
  CopyAlignment(request, trial);
  trial.currentDistance = CImageAlignmentReduceObject::NoDistance;
  if (!trial.UpdateTransformForDistance(targetDistance))
    return false;
  CopyAlignment(trial, document);
  // From here on come the fields that CopyAlignment leaves out.
  document.valid = true;
  document.currentDistance = trial.currentDistance;
  document.currentScale = trial.currentScale;
  std::copy(std::begin(trial.currentTransform), std::end(trial.currentTransform), document.currentTransform);
  return true;
}

} // namespace

AlignRefreshData startAlignmentBody(std::shared_ptr<const CImageAlignmentReduceObject> stored, QSize irFrameSize,
                                    QSize visFrameSize)
{
  try {
    // The pointer is moved away here, so the handler must not use it again. Its retry with null
    // skips the clone and the stored values.
    return StartData(std::move(stored), irFrameSize, visFrameSize);
  } catch (const std::exception&) {
    // Only an allocation can fail here: the start then offers no stored
    // alignment, with the frames as windows.
    return StartData(nullptr, irFrameSize, visFrameSize);
  }
}

bool applyAlignmentBody(CImageAlignmentReduceObject& document, const CImageAlignmentReduceObject& request,
                        double targetDistance)
{
  try {
    return ApplyAlignment(document, request, targetDistance);
  } catch (const cv::Exception&) {
  } catch (const std::exception&) {
  }
  return false;
}

// Works back from a transform to the offset between the cameras. Three points of the visible frame
// are mapped into the infrared image and unprojected at the target distance; their shift gives x
// and y, their spread gives z. Returns nullopt for an unusable distance, camera or transform.
std::optional<SPoint3> mountOffsetBody(SMountOffsetRequest request)
{
  try {
    const SAlignmentTransform& t = request.currentTransform;
    const double distance = request.targetDistance;
    // The isfinite test is needed as well, because NaN would pass the comparison with 0.
    if ((t.count != 6 && t.count != 9) || !std::isfinite(distance) || distance <= 0.0)
      return std::nullopt;
    const CameraModel ir(request.irFullFrameSize, request.irPixelPitch, request.irFocalLength);
    const CameraModel vis(request.visFullFrameSize, request.visPixelPitch, request.visFocalLength);
    if (!ir.isUsable() || !vis.isUsable())
      return std::nullopt;

    const double wv = request.visFullFrameSize.width();
    const double hv = request.visFullFrameSize.height();
    // The centre and the middles of the left and right edges. All lie at half height, so the last
    // two span the full width.
    const QPointF reference[3] = {{wv / 2, hv / 2}, {0, hv / 2}, {wv, hv / 2}};
    QPointF mapped[3];
    for (int i = 0; i < 3; ++i) {
      const double px = reference[i].x();
      const double py = reference[i].y();
      double x = t.values[0] * px + t.values[1] * py + t.values[2];
      double y = t.values[3] * px + t.values[4] * py + t.values[5];
      if (t.count == 9) {
        // The third row gives the perspective divisor, which a 6-value transform lacks. The
        // negated test rejects NaN along with zero and negative values.
        const double w = t.values[6] * px + t.values[7] * py + t.values[8];
        if (!(w > 0.0))
          return std::nullopt;
        x /= w;
        y /= w;
      }
      mapped[i] = QPointF(x, y);
    }
    const auto span = [](const SPoint3& a, const SPoint3& b) {
      return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
    };
    const double sv = span(vis.unproject(reference[1].x(), reference[1].y(), distance),
                           vis.unproject(reference[2].x(), reference[2].y(), distance));
    // The tangent of this angle is sv / distance, so the z term below reduces to distance x (si /
    // sv - 1). With distance 2, sv 1.0 and si 1.1 that is 0.2, or 200 after scaling. The factor
    // 1000 makes the offset thousandths of the distance unit.
    const double angle = std::atan2(sv, distance);
    const SPoint3 centre =
        ir.unproject(request.irFullFrameSize.width() / 2.0, request.irFullFrameSize.height() / 2.0, distance);
    const SPoint3 middle = ir.unproject(mapped[0].x(), mapped[0].y(), distance);
    const double si = span(ir.unproject(mapped[1].x(), mapped[1].y(), distance),
                           ir.unproject(mapped[2].x(), mapped[2].y(), distance));
    const SPoint3 offset{(centre.x - middle.x) * 1000, (centre.y - middle.y) * 1000,
                         (si / std::sin(angle) * std::cos(angle) - distance) * 1000};
    // Also catches an sv of zero, where the sine is 0 and the division gives infinity or NaN.
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y) || !std::isfinite(offset.z))
      return std::nullopt;
    return offset;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Repeats the geometric alignment for the distances 1 to 100 and gathers one text line for each
// that yields a transform. The file is written only after the loop, so a cancel or an exception
// leaves it untouched, though lines may already be above zero.
STestSweepResult runTestSweepBody(STestSweepRequest request, QString filePath, const std::atomic_bool& cancel)
{
  STestSweepResult result;
  // The height is the divisor of the length below.
  if (request.vis.window.height() <= 0)
    return result;
  std::string text;
  try {
    for (int step = 1; step <= 100; ++step) {
      if (Canceled(cancel)) {
        result.canceled = true;
        return result;
      }
      const double distance = step;
      QList<QPointF> irPoints;
      QList<QPointF> visPoints;
      if (!geometricPointPairs(request.ir, request.vis, request.mountOffsetMm, distance, 3, irPoints, visPoints))
        continue;
      cv::Mat transform;
      std::vector<cv::Point2f> visCornersInIr;
      std::vector<cv::Point2f> irCornersInVis;
      // Six elements means the 2 x 3 form; a distance that gives a 3 x 3 transform adds no line.
      if (!transformFromPointPairs(irPoints, visPoints, request.ir.window.size(), request.vis.window.size(), transform,
                                   visCornersInIr, irCornersInVis) ||
          transform.total() != 6)
        continue;
      const cv::Point2f c0 = visCornersInIr[0];
      const cv::Point2f c1 = visCornersInIr[1];
      const float dx = c1.x - c0.x;
      const float dy = c1.y - c0.y;
      const float length = std::sqrt(dx * dx + dy * dy) / static_cast<float>(request.vis.window.height());
      text += fmt::format("{:f},{:f},{:f}\n", double{c0.x}, double{c0.y}, double{length});
      ++result.lines;
    }
  } catch (const cv::Exception&) {
    return result;
  } catch (const std::exception&) {
    return result;
  }
  // On a failed write lines keeps its count, so written is what tells whether the file was
  // replaced.
  if (!ReplaceFileAtomically(toWideString(filePath), text))
    return result;
  result.written = true;
  return result;
}

// Only composes the path; writableLocation does not create the folder. The result depends on the
// organisation and application names, so these must be set before the call.
QString diagnosticsFolder()
{
  return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/diagnostics");
}

QString testSweepFileName()
{
  return QStringLiteral("alignment-distance-sweep.txt");
}

} // namespace qor::ir
