#pragma once

// The computing bodies of the image alignment requests, as free functions
// that a document's worker thread calls: each takes its inputs by value (a
// copy captured when the request was made) and returns a result record; the
// worker then stores the current transform, renders and emits. A body
// checks its cancel flag between stages (a canceled body returns its
// unsuccessful result with `canceled` set) and catches every OpenCV and
// standard exception, returning the unsuccessful result: nothing escapes
// into the worker's event loop.

#include "core/reduce/ImageAlignmentReduceObject.h"
#include "qorir/alignment/CameraModel.h"
#include "qorir/alignment/FeatureAlignment.h"
#include "qorir/alignment/FusedPreview.h"

#include <opencv2/core.hpp>

#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <atomic>
#include <memory>
#include <optional>

namespace qor::ir {

enum EAlignMethod
{
  ALIGN_POINTS = 0,
  ALIGN_GEOMETRIC = 1,
  ALIGN_FEATURES = 2,
};

// The result of an alignment request.
struct AlignResult
{
  bool success = false;
  // 2 when the alignment failed.
  int32_t scale = 2;
  // 2 x 3 or 3 x 3 CV_64F, visible pixel -> infrared pixel; empty on failure.
  cv::Mat transform;
  QRect recommendedIRWindow;
  bool incompleteOverlap = false;
  QRect recommendedVisWindow;
};

// What an alignment body hands back to the worker.
struct SAlignOutcome
{
  AlignResult result;
  // On success the transform to keep as the current one (with result.scale
  // as the current scale); count 0 otherwise.
  SAlignmentTransform currentTransform;
  // The point lists to show, for the distance slot the request was made
  // for (features: also after a failed match; geometry: on success only).
  bool hasPoints = false;
  int distanceSlot = 0;
  QList<QPointF> irPoints;
  QList<QPointF> visPoints;
  bool canceled = false;
};

struct SFeatureAlignRequest
{
  int distanceSlot = 0;
  int featureAlgorithm = 0;
  double featureThreshold = 0.7;
  QImage irImage;
  QRect irMaskRoi;
  QImage visibleImage;
  QRect visMaskRoi;
  QRect irWindowCurrent;
  QPoint irWindowIncrement{1, 1};
  QRect visWindowCurrent;
  QPoint visWindowIncrement{1, 1};
  // Empty: no diagnostic images (see diagnosticsFolder()).
  QString diagnosticsFolder;
};

struct SGeometricAlignRequest
{
  int distanceSlot = 0;
  SCameraGeometry ir;
  SCameraGeometry vis;
  SPoint3 mountOffsetMm;
  double targetDistance = 1.0;
};

struct SPointsAlignRequest
{
  int distanceSlot = 0;
  QList<QPointF> irPoints;
  QList<QPointF> visPoints;
  QRect irWindowCurrent;
  QPoint irWindowIncrement{1, 1};
  QRect visWindowCurrent;
  QPoint visWindowIncrement{1, 1};
};

// The most keypoints of each image a failed feature match sends to be shown
// (they are not pairs); a larger list is thinned evenly (spreadSample).
inline constexpr qsizetype kMaxUnmatchedPoints = 200;
// At most `limit` points of the list, spread evenly over it (entry
// i x size / limit), in order; lists of one length keep the same entries.
QList<QPointF> spreadSample(const QList<QPointF>& points, qsizetype limit);

SAlignOutcome alignByFeaturesBody(SFeatureAlignRequest request, const std::atomic_bool& cancel);
SAlignOutcome alignByGeometryBody(SGeometricAlignRequest request, const std::atomic_bool& cancel);
SAlignOutcome alignByPointsBody(SPointsAlignRequest request, const std::atomic_bool& cancel);

// The result of the start request.
struct AlignRefreshData
{
  struct SDistanceEntry
  {
    int32_t scale = 0;
    double distance = 0.0;
    std::array<QPointF, 4> irPoints{};
    std::array<QPointF, 4> visPoints{};
  };
  int32_t numPoints = 0;
  int32_t numDistances = 0;
  std::array<SDistanceEntry, 2> distances{};
  QRect irPointWindow;
  QRect visPointWindow;
  QRect irWindowCurrent;
  QRect visWindowCurrent;
  std::optional<double> irPixelPitch;
  std::optional<double> irFocalLength;
  std::optional<double> visPixelPitch;
  std::optional<double> visFocalLength;
  std::shared_ptr<reduce::CImageAlignmentReduceObject> savedAlignment;
};

// The start body over the document's stored alignment (may be null) and
// the frame sizes of its infrared and visible images. A stored record that
// is not valid or not sound counts as absent; so does one whose copy
// cannot be made (the body never throws).
AlignRefreshData startAlignmentBody(std::shared_ptr<const reduce::CImageAlignmentReduceObject> stored,
                                    QSize irFrameSize, QSize visFrameSize);

// The computing part of the apply request: the document's object takes the
// alignment of the request's object (counts, both entries, windows, pitches,
// focal lengths), becomes valid, forgets its current distance and computes
// its current transform for the target distance. False, the document's
// object unchanged, when the request's alignment is not sound or the
// transform cannot be computed (never throws).
bool applyAlignmentBody(reduce::CImageAlignmentReduceObject& document,
                        const reduce::CImageAlignmentReduceObject& request, double targetDistance);

// What the worker's apply request did: the document's record took the
// alignment (and the views show it), and, when storing was asked, whether
// the recording (or a container document's settings) now holds it. A
// store that failed is reported, never announced as done.
struct SAlignApplyResult
{
  bool applied = false;
  bool saveRequested = false;
  bool saved = false;
};

// The mount offset of the visible camera relative to the infrared camera
// (millimetres: x, y across the view, z along it) that the transform in
// force implies at the target distance: the visible centre and the middles
// of its left and right edges mapped into the infrared image (a 3 x 3
// transform divided by w) and compared with the two cameras' views at the
// distance. The inputs are a copy taken when the request was made. None
// (nothing to change) without a 6- or 9-value transform, for a distance
// that is not finite and above 0, unusable optics, a point that does not
// map (w <= 0) or a result that is not finite.
struct SMountOffsetRequest
{
  QSize irFullFrameSize;
  double irPixelPitch = 0.0; // already multiplied by the binning in effect
  double irFocalLength = 0.0;
  QSize visFullFrameSize;
  double visPixelPitch = 0.0;
  double visFocalLength = 0.0;
  double targetDistance = 0.0;
  SAlignmentTransform currentTransform;
};
std::optional<SPoint3> mountOffsetBody(SMountOffsetRequest request);

// The manufacturing test: the geometric prediction swept over the
// distances 1 to 100 m, one line "%f,%f,%f" per distance at which it gives
// an affine transform (first mapped visible corner x and y, and the length
// of the first visible edge in the infrared image over the visible window
// height). The file is replaced as a whole (never left half written).
struct STestSweepRequest
{
  SCameraGeometry ir;
  SCameraGeometry vis;
  SPoint3 mountOffsetMm;
};
struct STestSweepResult
{
  bool written = false;
  int lines = 0;
  bool canceled = false;
};
STestSweepResult runTestSweepBody(STestSweepRequest request, QString filePath, const std::atomic_bool& cancel);

// The per-user folder of the alignment's diagnostic files (manufacturing
// mode only): the application's local data folder + "/diagnostics".
QString diagnosticsFolder();
// The file name of the manufacturing test's output in that folder.
QString testSweepFileName();

} // namespace qor::ir
