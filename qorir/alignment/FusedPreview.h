#pragma once

// The fused preview of an alignment: the visible image warped onto the
// infrared pixel grid (enlarged by the preview scale) and shown alone,
// blended with the infrared image, or as the infrared image with the
// visible image's detail (DetailFusion.h).
//
// The object keeps its working images between calls, so that previews of
// one size allocate only their output; it belongs to one thread at a time.

#include "core/reduce/ImageAlignmentReduceObject.h"
#include "qorir/alignment/DetailFusion.h"

#include <opencv2/core.hpp>

#include <QImage>

namespace qor::ir {

enum EFusionMode
{
  FUSION_BLENDING = 0,
  FUSION_QUVO = 1,
  FUSION_VISIBLE = 2,
};

// A transform as the alignment keeps it: 6 values (2 x 3 affine) or 9
// (3 x 3 perspective) in row order, visible pixel -> infrared pixel;
// count 0 for none.
struct SAlignmentTransform
{
  int count = 0;
  double values[9] = {};
};

// The output side limit of a preview (scale x infrared side).
inline constexpr int kMaxPreviewSide = 32768;

class FusedPreview
{
public:
  // The preview, or a null image when there is none: a transform of another
  // count or with values that are not finite, a scale other than 1 or 2, a
  // null infrared image, a visible image that is not 8-bit grey or RGB, or
  // an output side above kMaxPreviewSide. The infrared image is taken as
  // RGB (converted when it is not). FUSION_VISIBLE gives the warped image in
  // the visible image's format, the other modes RGB; any mode other than
  // FUSION_VISIBLE and FUSION_BLENDING is the detail fusion. The gain and
  // blend weight are clamped (clampFusionAlpha, clampFusionBlend).
  QImage render(const QImage& irImage, const QImage& visImage, const SAlignmentTransform& transform, int scale,
                int mode, double fusionAlpha, double fusionBlend);

  // Drops the working images.
  void release();

private:
  cv::Mat m_warped;
  cv::Mat m_resizedIr;
  cv::Mat m_colour;
  cv::Mat m_grey;
  SDetailFusionBuffers m_detail;
};

// The fused image of a pair of frames under a document's stored alignment
// (the time alignment's picture): warped with the record's transform in
// force and its scale when the record is valid, sound and holds a scale of
// 1 or 2 and a finite transform (four points: perspective, else affine);
// otherwise the visible frame is resized (bilinear) to the infrared frame's
// size and fused at that size. Working images are allocated per call. A
// null image where render gives none.
QImage renderFusedWithAlignment(const QImage& irImage, const QImage& visImage,
                                const reduce::CImageAlignmentReduceObject* alignment, int mode, double fusionAlpha,
                                double fusionBlend);

// Blends two RGB images of one size into a new RGB image: irWeight x ir +
// (1 - irWeight) x vis, rounded and saturated as cv::addWeighted does.
// A null image for empty or mismatched inputs.
QImage blendImages(const cv::Mat& ir, const cv::Mat& vis, double irWeight);

} // namespace qor::ir
