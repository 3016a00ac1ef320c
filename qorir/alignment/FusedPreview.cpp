/*
 * Warps a visible image onto the infrared grid with OpenCV and combines the two into a new QImage.
 * render validates its input, warps, brings both operands to one size and channel count, then
 * blends them or hands them to fuseDetail. renderFusedWithAlignment feeds it a stored transform,
 * or an already resized visible image with an identity transform. Matrices made by Wrap borrow
 * QImage memory, so the image behind each one has to outlive it, and the member matrices are
 * overwritten by later render calls.
 */
#include "qorir/alignment/FusedPreview.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace qor::ir {

namespace {

// Shares the pixels without a copy and takes the row stride from the image, since QImage rows may
// be padded. The const_cast makes this overload fit for reading only: a write would bypass
// QImage's copy-on-write.
cv::Mat Wrap(const QImage& image, int type)
{
  return cv::Mat(image.height(), image.width(), type, const_cast<uchar*>(image.constBits()),
                 static_cast<size_t>(image.bytesPerLine()));
}

// The non-const bits() detaches the image first, so writes through the matrix do not reach other
// QImage copies.
cv::Mat Wrap(QImage& image, int type)
{
  return cv::Mat(image.height(), image.width(), type, image.bits(), static_cast<size_t>(image.bytesPerLine()));
}

// An owning copy of an 8-bit matrix of one or three channels.
QImage ToImage(const cv::Mat& m)
{
  const QImage::Format format = m.channels() == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888;
  QImage image(m.cols, m.rows, format);
  if (image.isNull())
    return {};
  // The target already has the source's size and type, so copyTo fills the image's memory instead
  // of allocating a new matrix.
  m.copyTo(Wrap(image, m.type()));
  return image;
}

} // namespace

QImage blendImages(const cv::Mat& ir, const cv::Mat& vis, double irWeight)
{
  if (ir.empty() || ir.type() != CV_8UC3 || vis.type() != CV_8UC3 || ir.size() != vis.size())
    return {};
  QImage fused(ir.cols, ir.rows, QImage::Format_RGB888);
  if (fused.isNull())
    return {};
  cv::Mat out = Wrap(fused, CV_8UC3);
  // An irWeight of 0.25 with channel values 100 (infrared) and 200 (visible) gives 25 + 150 = 175.
  cv::addWeighted(ir, irWeight, vis, 1.0 - irWeight, 0.0, out);
  return fused;
}

QImage FusedPreview::render(const QImage& irImage, const QImage& visImage, const SAlignmentTransform& transform,
                            int scale, int mode, double fusionAlpha, double fusionBlend)
{
  // Has to precede the loop below, which trusts count as the bound for reading values.
  if (transform.count != 6 && transform.count != 9)
    return {};
  for (int k = 0; k < transform.count; ++k)
    if (!std::isfinite(transform.values[k]))
      return {};
  if ((scale != 1 && scale != 2) || irImage.isNull() || visImage.isNull())
    return {};
  int visType = 0;
  if (visImage.format() == QImage::Format_Grayscale8)
    visType = CV_8UC1;
  else if (visImage.format() == QImage::Format_RGB888)
    visType = CV_8UC3;
  else
    return {};
  // Dividing the limit instead of multiplying the side keeps the test free of int overflow; at
  // scale 2 the longest infrared side is 16384.
  if (irImage.width() > kMaxPreviewSide / scale || irImage.height() > kMaxPreviewSide / scale)
    return {};

  // 1. The visible image on the (enlarged) infrared grid.
  const cv::Size size(scale * irImage.width(), scale * irImage.height());
  const cv::Mat vis = Wrap(visImage, visType);
  if (transform.count == 6) {
    cv::Mat a(2, 3, CV_64F, const_cast<double*>(transform.values));
    // Both affine rows yield output coordinates, so scaling the whole matrix enlarges the result:
    // a shift of 10 pixels becomes 20 at scale 2. Output pixels that no visible pixel maps to
    // become 0.
    cv::warpAffine(vis, m_warped, a * scale, size, cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar::all(0));
  } else {
    cv::Mat h(3, 3, CV_64F, const_cast<double*>(transform.values));
    // Only the first two rows are scaled. Scaling the third as well would cancel out in the
    // perspective division and leave the picture at its original size.
    const cv::Mat s = (cv::Mat_<double>(3, 3) << scale, 0, 0, 0, scale, 0, 0, 0, 1);
    cv::warpPerspective(vis, m_warped, s * h, size, cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar::all(0));
  }
  // Returns before any infrared conversion. ToImage copies the pixels because m_warped is reused
  // by the next call.
  if (mode == FUSION_VISIBLE)
    return ToImage(m_warped);

  // 2. The visible operand: colour for blending, grey for the detail.
  const bool blending = mode == FUSION_BLENDING;
  cv::Mat visOperand = m_warped;
  if (blending && visType == CV_8UC1) {
    cv::cvtColor(m_warped, m_colour, cv::COLOR_GRAY2RGB);
    visOperand = m_colour;
  } else if (!blending && visType == CV_8UC3) {
    cv::cvtColor(m_warped, m_grey, cv::COLOR_RGB2GRAY);
    visOperand = m_grey;
  }

  // 3. The infrared operand of that size: enlarged by repeating pixels,
  // shrunk (never at the scales allowed) by interpolation.
  const QImage ir =
      irImage.format() == QImage::Format_RGB888 ? irImage : irImage.convertToFormat(QImage::Format_RGB888);
  if (ir.isNull())
    return {};
  // Borrows the pixels of ir, which therefore has to stay in scope until the fusion is done. At
  // scale 1 the sizes agree and this matrix is used directly.
  cv::Mat irOperand = Wrap(ir, CV_8UC3);
  if (irOperand.size() != size) {
    cv::resize(irOperand, m_resizedIr, size, 0, 0, irOperand.cols > size.width ? cv::INTER_LINEAR : cv::INTER_NEAREST);
    irOperand = m_resizedIr;
  }

  // 4. The fusion.
  if (blending)
    return blendImages(irOperand, visOperand, clampFusionBlend(fusionBlend));
  QImage fused(size.width, size.height, QImage::Format_RGB888);
  if (fused.isNull() ||
      !fuseDetail(irOperand.data, irOperand.step, visOperand.data, visOperand.step, fused.bits(),
                  static_cast<size_t>(fused.bytesPerLine()), size.width, size.height, fusionAlpha, m_detail))
    return {};
  return fused;
}

QImage renderFusedWithAlignment(const QImage& irImage, const QImage& visImage,
                                const reduce::CImageAlignmentReduceObject* alignment, int mode, double fusionAlpha,
                                double fusionBlend)
{
  FusedPreview preview;
  if (alignment != nullptr && alignment->valid && alignment->IsSound() &&
      (alignment->currentScale == 1 || alignment->currentScale == 2)) {
    SAlignmentTransform transform;
    transform.count = alignment->numPoints == 4 ? 9 : 6;
    std::copy(alignment->currentTransform, alignment->currentTransform + transform.count, transform.values);
    const QImage fused =
        preview.render(irImage, visImage, transform, alignment->currentScale, mode, fusionAlpha, fusionBlend);
    // A null result with a usable infrared image falls through to the plain resize; without an
    // infrared image the fallback could not succeed either.
    if (!fused.isNull() || irImage.isNull())
      return fused;
    // A transform in force that is not finite: as without an alignment.
  }
  if (irImage.isNull() || visImage.isNull() ||
      (visImage.format() != QImage::Format_Grayscale8 && visImage.format() != QImage::Format_RGB888))
    return {};
  const int type = visImage.format() == QImage::Format_Grayscale8 ? CV_8UC1 : CV_8UC3;
  QImage resized(irImage.size(), visImage.format());
  if (resized.isNull())
    return {};
  // resized already has the requested size and type, so cv::resize writes straight into its
  // pixels.
  cv::resize(Wrap(visImage, type), Wrap(resized, type), cv::Size(irImage.width(), irImage.height()), 0, 0,
             cv::INTER_LINEAR);
  SAlignmentTransform identity;
  identity.count = 6;
  // Elements 0 and 4 are the diagonal of the 2 x 3 matrix; at scale 1 the warp then leaves the
  // resized image in place.
  identity.values[0] = identity.values[4] = 1.0;
  return preview.render(irImage, resized, identity, 1, mode, fusionAlpha, fusionBlend);
}

// The matrices are allocated again on demand, so render may be called afterwards.
void FusedPreview::release()
{
  m_warped.release();
  m_resizedIr.release();
  m_colour.release();
  m_grey.release();
  m_detail = {};
}

} // namespace qor::ir
