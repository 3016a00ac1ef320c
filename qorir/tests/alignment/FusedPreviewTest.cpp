// The fused preview: warp, the three modes, the detail fusion against a
// scalar reference of its formula, and the inputs that give no preview.

#include "qorir/alignment/FusedPreview.h"

#include "core/pixels/SimdLevel.h"
#include "qorir/tests/alignment/AlignmentFixtures.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <QColor>

#include <cmath>
#include <random>

using namespace qor::ir;
using namespace qor::ir::test;
using qor::simd::ELevel;

namespace {

SAlignmentTransform Affine(double a, double b, double c, double d, double e, double f)
{
  SAlignmentTransform t;
  t.count = 6;
  const double values[6] = {a, b, c, d, e, f};
  std::copy(values, values + 6, t.values);
  return t;
}

SAlignmentTransform Identity()
{
  return Affine(1, 0, 0, 0, 1, 0);
}

QImage Noise(int width, int height, QImage::Format format, unsigned seed)
{
  QImage image(width, height, format);
  std::mt19937 rng(seed);
  for (int y = 0; y < height; ++y) {
    uchar* row = image.scanLine(y);
    for (int x = 0; x < image.bytesPerLine(); ++x)
      row[x] = static_cast<uchar>(rng());
  }
  return image;
}

// The detail fusion written out from its formula, one pixel at a time.
QImage ReferenceDetail(const QImage& ir, const QImage& grey, double alpha)
{
  const int w = grey.width();
  const int h = grey.height();
  QImage out(w, h, QImage::Format_RGB888);
  const auto at = [&](int x, int y) {
    const auto mirror = [](int i, int n) { return i < 0 ? -i : (i >= n ? 2 * n - 2 - i : i); };
    return grey.constScanLine(mirror(y, h))[mirror(x, w)];
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float sum = 0.0f;
      for (int l = -2; l <= 2; ++l)
        for (int m = -2; m <= 2; ++m) {
          const float product = (1.0f / 25.0f) * float(at(x + m, y + l));
          sum += product;
        }
      const int mean = w < 5 || h < 5 ? at(x, y) : static_cast<int16_t>(sum);
      const int d = std::clamp(int(at(x, y)) - mean, -128, 127);
      const uchar* p = ir.constScanLine(y) + 3 * x;
      const double r = p[0], g = p[1], b = p[2];
      const int luma0 = int(0.299 * r + 0.587 * g + 0.114 * b);
      const int luma = std::clamp(int(luma0 + d * alpha), 16, 235);
      const int cr = int(0.5 * r - 0.41869 * g - 0.08131 * b + 128) - 128;
      const int cb = int(-0.16874 * r - 0.33126 * g + 0.5 * b + 128) - 128;
      uchar* o = out.scanLine(y) + 3 * x;
      o[0] = uchar(std::clamp(int(luma + 1.402 * cr), 0, 255));
      o[1] = uchar(std::clamp(int(luma - 0.34414 * cb - 0.71414 * cr), 0, 255));
      o[2] = uchar(std::clamp(int(luma + 1.772 * cb), 0, 255));
    }
  return out;
}

TEST(FusedPreview, DetailFusionMatchesTheFormulaPerPixel)
{
  struct SCase
  {
    int width, height, scale;
    double alpha;
  };
  // Odd widths give padded rows; 4 x 3 at scale 1 is too small for the box.
  const SCase cases[] = {{37, 23, 1, 2.0}, {37, 23, 2, 2.0}, {16, 16, 1, 0.0}, {16, 9, 1, 7.5}, {4, 3, 1, 2.0}};
  // Every packed level gives the element loop's bytes.
  for (const ELevel level : {ELevel::None, ELevel::Sse2, ELevel::Avx2})
    for (const SCase& c : cases) {
      qor::simd::SetLevelLimit(level);
      SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " s" << c.scale << " a" << c.alpha << " level "
                                      << int(level));
      const QImage ir = Noise(c.width, c.height, QImage::Format_RGB888, 1);
      // A smooth visible picture has detail inside -128 .. 127 and beyond.
      const QImage vis = Noise(c.width * c.scale, c.height * c.scale, QImage::Format_Grayscale8, 2);
      FusedPreview preview;
      // The transform maps the visible picture pixel for pixel onto the
      // enlarged grid.
      const double shrink = 1.0 / c.scale;
      const QImage fused =
          preview.render(ir, vis, Affine(shrink, 0, 0, 0, shrink, 0), c.scale, FUSION_QUVO, c.alpha, 0.5);
      ASSERT_EQ(fused.format(), QImage::Format_RGB888);
      ASSERT_EQ(fused.size(), vis.size());
      // Scale 2 repeats each infrared pixel.
      const QImage irOperand = ir.scaled(vis.size());
      EXPECT_EQ(fused, ReferenceDetail(irOperand, vis, c.alpha));
    }
  qor::simd::SetLevelLimit(ELevel::Avx2);
}

TEST(FusedPreview, AlphaZeroKeepsTheInfraredWithinTheLumaLimits)
{
  const QImage ir = Noise(20, 10, QImage::Format_RGB888, 3);
  const QImage vis = Noise(20, 10, QImage::Format_Grayscale8, 4);
  FusedPreview preview;
  const QImage none = preview.render(ir, vis, Identity(), 1, FUSION_QUVO, 0.0, 0.5);
  QImage flat(20, 10, QImage::Format_Grayscale8);
  flat.fill(0);
  EXPECT_EQ(none, ReferenceDetail(ir, flat, 0.0));
  // A gain that is not a number or is huge is clamped before the loop.
  EXPECT_EQ(preview.render(ir, vis, Identity(), 1, FUSION_QUVO, qQNaN(), 0.5), none);
  EXPECT_EQ(preview.render(ir, vis, Identity(), 1, FUSION_QUVO, 1e300, 0.5),
            preview.render(ir, vis, Identity(), 1, FUSION_QUVO, kMaxFusionAlpha, 0.5));
}

TEST(FusedPreview, BlendingExtremesAndVisibleMode)
{
  const QImage ir = Noise(12, 8, QImage::Format_RGB888, 5);
  const QImage vis = Noise(24, 16, QImage::Format_Grayscale8, 6);
  FusedPreview preview;
  const SAlignmentTransform half = Affine(0.5, 0, 0, 0, 0.5, 0);
  // Weight 1: the enlarged infrared; weight 0: the warped visible as RGB.
  EXPECT_EQ(preview.render(ir, vis, half, 2, FUSION_BLENDING, 0.5, 1.0), ir.scaled(24, 16));
  EXPECT_EQ(preview.render(ir, vis, half, 2, FUSION_BLENDING, 0.5, 0.0), vis.convertToFormat(QImage::Format_RGB888));
  EXPECT_EQ(preview.render(ir, vis, half, 2, FUSION_BLENDING, 0.5, qQNaN()),
            preview.render(ir, vis, half, 2, FUSION_BLENDING, 0.5, 0.5));
  // The visible mode keeps the visible format.
  const QImage visible = preview.render(ir, vis, half, 2, FUSION_VISIBLE, 0.5, 0.5);
  EXPECT_EQ(visible.format(), QImage::Format_Grayscale8);
  EXPECT_EQ(visible, vis);

  // Half and half, rounded as addWeighted does: pixel (2, 3), green.
  const QImage blend = preview.render(ir, vis, half, 2, FUSION_BLENDING, 0.5, 0.5);
  const int a = ir.scaled(24, 16).constScanLine(3)[3 * 2 + 1];
  const int b = vis.constScanLine(3)[2];
  EXPECT_EQ(blend.constScanLine(3)[3 * 2 + 1], cv::saturate_cast<uchar>(0.5 * a + 0.5 * b));
}

TEST(FusedPreview, WarpPlacesTheVisibleImageAndLeavesBlackOutside)
{
  QImage vis(8, 8, QImage::Format_RGB888);
  vis.fill(QColor(200, 100, 50));
  const QImage ir = Noise(16, 16, QImage::Format_RGB888, 7);
  FusedPreview preview;
  // Visible pixel (x, y) lands at infrared (x + 4, y + 4).
  SAlignmentTransform perspective;
  perspective.count = 9;
  const double h[9] = {1, 0, 4, 0, 1, 4, 0, 0, 1};
  std::copy(h, h + 9, perspective.values);
  const QImage warped = preview.render(ir, vis, perspective, 1, FUSION_VISIBLE, 2, 0.5);
  ASSERT_EQ(warped.size(), QSize(16, 16));
  EXPECT_EQ(warped.pixelColor(6, 6), QColor(200, 100, 50));
  EXPECT_EQ(warped.pixelColor(1, 1), QColor(0, 0, 0));
  EXPECT_EQ(warped.pixelColor(14, 14), QColor(0, 0, 0));
  // Scale 2 doubles the output and the shift.
  const QImage twice = preview.render(ir, vis, Affine(1, 0, 4, 0, 1, 4), 2, FUSION_VISIBLE, 2, 0.5);
  ASSERT_EQ(twice.size(), QSize(32, 32));
  EXPECT_EQ(twice.pixelColor(9, 9), QColor(200, 100, 50));
  EXPECT_EQ(twice.pixelColor(6, 6), QColor(0, 0, 0));
}

TEST(FusedPreview, InputsWithoutAPreview)
{
  const QImage ir = Noise(8, 8, QImage::Format_RGB888, 8);
  const QImage vis = Noise(8, 8, QImage::Format_Grayscale8, 9);
  FusedPreview preview;
  SAlignmentTransform none;
  EXPECT_TRUE(preview.render(ir, vis, none, 1, FUSION_QUVO, 2, 0.5).isNull());
  SAlignmentTransform notFinite = Identity();
  notFinite.values[2] = qQNaN();
  EXPECT_TRUE(preview.render(ir, vis, notFinite, 1, FUSION_QUVO, 2, 0.5).isNull());
  EXPECT_TRUE(preview.render(ir, vis, Identity(), 3, FUSION_QUVO, 2, 0.5).isNull());
  EXPECT_TRUE(preview.render(ir, vis, Identity(), 0, FUSION_QUVO, 2, 0.5).isNull());
  EXPECT_TRUE(
      preview.render(ir, vis.convertToFormat(QImage::Format_RGB32), Identity(), 1, FUSION_QUVO, 2, 0.5).isNull());
  EXPECT_TRUE(preview.render(QImage(), vis, Identity(), 1, FUSION_QUVO, 2, 0.5).isNull());
  EXPECT_TRUE(
      preview.render(QImage(20000, 1, QImage::Format_RGB888), vis, Identity(), 2, FUSION_QUVO, 2, 0.5).isNull());
  // An infrared image of another format is taken as RGB.
  EXPECT_EQ(preview.render(ir.convertToFormat(QImage::Format_RGB32), vis, Identity(), 1, FUSION_QUVO, 2, 0.5),
            preview.render(ir, vis, Identity(), 1, FUSION_QUVO, 2, 0.5));
}

// The time alignment's picture: the stored alignment when it can be used,
// otherwise the visible frame resized onto the infrared one.
TEST(FusedPreview, StoredAlignmentOrResize)
{
  const QImage ir = Noise(16, 12, QImage::Format_RGB888, 10);
  QImage vis(32, 24, QImage::Format_Grayscale8);
  vis.fill(90);
  qor::reduce::CImageAlignmentReduceObject record;
  record.valid = true;
  record.numPoints = 3;
  record.numDistances = 1;
  record.irWindow = qor::CRect(0, 0, 16, 12);
  record.visWindow = qor::CRect(0, 0, 32, 24);
  record.distances[0].scale = 2;
  record.distances[0].distance = 1;
  const double half[6] = {0.5, 0, 0, 0, 0.5, 0};
  std::copy(half, half + 6, record.distances[0].transform);
  ASSERT_TRUE(record.UpdateTransformForDistance(1));

  const QImage aligned = renderFusedWithAlignment(ir, vis, &record, FUSION_VISIBLE, 2, 0.5);
  EXPECT_EQ(aligned, vis); // scale 2: the visible frame pixel for pixel

  // Without an alignment, or with one that may not be used (a hostile
  // scale would size a huge picture), the frames meet at the infrared size.
  QImage resized(16, 12, QImage::Format_Grayscale8);
  resized.fill(90);
  EXPECT_EQ(renderFusedWithAlignment(ir, vis, nullptr, FUSION_VISIBLE, 2, 0.5), resized);
  record.currentScale = 1000;
  EXPECT_EQ(renderFusedWithAlignment(ir, vis, &record, FUSION_VISIBLE, 2, 0.5), resized);
  record.currentScale = 2;
  record.distances[0].scale = 1000;
  EXPECT_EQ(renderFusedWithAlignment(ir, vis, &record, FUSION_VISIBLE, 2, 0.5), resized);
  EXPECT_EQ(renderFusedWithAlignment(ir, vis, nullptr, FUSION_BLENDING, 2, 1.0), ir);
  EXPECT_TRUE(
      renderFusedWithAlignment(ir, vis.convertToFormat(QImage::Format_ARGB32), nullptr, FUSION_QUVO, 2, 0.5).isNull());
}

} // namespace
