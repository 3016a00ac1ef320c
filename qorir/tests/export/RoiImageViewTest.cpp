/*
 * Tests how ROIs are mapped, labelled and painted over an image, and how a snapshot freezes a ROI
 * list for drawing. The mapping and label tests work on numbers alone. The painting tests build
 * draw items by hand and render them through one helper onto a black 40 x 40 frame at scale one,
 * so ROI coordinates equal pixel coordinates and a colour found in the picture comes from the ROI
 * drawing.
 */
#include "qorir/views/RoiImageView.h"

#include "core/roi/RoiList.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

using namespace qor;
using namespace qor::ir;

RoiRenderOptions Options(QSize size, QRectF target)
{
  RoiRenderOptions o;
  o.roiSpaceSize = size;
  o.imageSize = size;
  o.target = target;
  return o;
}

TEST(RoiRenderOptions, MapsThroughFlipsTurnAndFit)
{
  RoiRenderOptions o = Options(QSize(40, 20), QRectF(0, 0, 80, 40));
  EXPECT_EQ(o.mapToItem(QPointF(10, 5)), QPointF(20, 10));
  // Mirrored in the 40 wide image and doubled by the fit: (40 - 10) * 2 = 60.
  o.hFlip = true;
  EXPECT_EQ(o.mapToItem(QPointF(10, 5)), QPointF(60, 10));
  o.hFlip = false;
  o.vFlip = true;
  EXPECT_EQ(o.mapToItem(QPointF(10, 5)), QPointF(20, 30));
  // A quarter turn: x and y swap, and so do the sizes.
  o = Options(QSize(40, 20), QRectF(0, 0, 20, 40));
  o.transposed = true;
  // The turned image is 20 x 40 and fills the target at scale one, so the swap alone shows.
  EXPECT_EQ(o.mapToItem(QPointF(10, 5)), QPointF(5, 10));
  // Zoom and pan.
  o = Options(QSize(40, 20), QRectF(0, 0, 80, 40));
  o.zoom = 3.0;
  o.pan = QPointF(6, 3);
  // Pan is taken off in image pixels before both scales: (10 - 6) * 2 * 3 = 24 and (5 - 3) * 2 * 3
  // = 12.
  EXPECT_EQ(o.mapToItem(QPointF(10, 5)), QPointF(24, 12));
  // Fitted into a wider target, centred.
  o = Options(QSize(40, 20), QRectF(0, 0, 100, 20));
  // The height holds the scale to one; the spare 60 of width leaves 30 on each side.
  EXPECT_EQ(o.mapToItem(QPointF(0, 0)), QPointF(30, 0));
  EXPECT_EQ(o.mapToItem(QPointF(40, 20)), QPointF(70, 20));
  o.centerWhenStretched = false;
  EXPECT_EQ(o.mapToItem(QPointF(40, 20)), QPointF(40, 20));
  // ROI space of another size than the drawn image.
  o = Options(QSize(40, 20), QRectF(0, 0, 20, 10));
  o.imageSize = QSize(20, 10);
  EXPECT_EQ(o.mapToItem(QPointF(10, 10)), QPointF(5, 5));
}

TEST(RoiImageView, LabelRectPlacement)
{
  const QRectF anchor(10, 20, 30, 10);
  const QSizeF text(20, 10);
  // The label is the text plus 12 in width and 4 in height, kept 2 away from the anchor. Above it,
  // the top is 20 - 2 - 14 = 4.
  EXPECT_EQ(RoiImageView::labelRect(anchor, text, 0), QRectF(10, 4, 32, 14));
  EXPECT_EQ(RoiImageView::labelRect(anchor, text, 4), QRectF(42, 18, 32, 14));
  EXPECT_EQ(RoiImageView::labelRect(anchor, text, 6), QRectF(9, 32, 32, 14));
  // An unknown placement falls back to 0.
  EXPECT_EQ(RoiImageView::labelRect(anchor, text, 99), RoiImageView::labelRect(anchor, text, 0));
}

struct SPainted
{
  QImage picture{40, 40, QImage::Format_RGB32};
};

SPainted Paint(const RoiDrawList& rois, RoiRenderOptions options)
{
  SPainted out;
  out.picture.fill(Qt::black);
  QImage frame(40, 40, QImage::Format_RGB888);
  frame.fill(Qt::black);
  QPainter painter(&out.picture);
  RoiImageView::paintImageWithRois(&painter, frame, options, rois, 0);
  painter.end();
  return out;
}

RoiDrawItem Rect(QColor colour)
{
  RoiDrawItem roi;
  roi.type = reduce::ERoiType::Rect;
  roi.points = {QPointF(5, 5), QPointF(20, 5), QPointF(20, 15), QPointF(5, 15)};
  roi.color = colour;
  roi.drawName = false;
  roi.drawMinMaxMarkers = false;
  return roi;
}

TEST(RoiImageView, OutlinesFromTheSecondEntryOn)
{
  RoiDrawItem image;
  image.type = reduce::ERoiType::Image;
  image.drawMinMaxMarkers = false;
  const RoiRenderOptions options = Options(QSize(40, 40), QRectF(0, 0, 40, 40));
  // The rectangle spans x 5 to 20 and y 5 to 15: a corner, the bottom edge and the inside are
  // probed.
  const SPainted painted = Paint({image, Rect(QColor(0, 255, 0))}, options);
  EXPECT_EQ(painted.picture.pixel(5, 5), qRgb(0, 255, 0));
  EXPECT_EQ(painted.picture.pixel(12, 15), qRgb(0, 255, 0));
  EXPECT_EQ(painted.picture.pixel(12, 10), qRgb(0, 0, 0)) << "outline only";
  // The first entry is never drawn as a shape.
  const SPainted alone = Paint({Rect(QColor(0, 255, 0))}, options);
  EXPECT_EQ(alone.picture.pixel(5, 5), qRgb(0, 0, 0));
  RoiRenderOptions hidden = options;
  hidden.showRois = false;
  EXPECT_EQ(Paint({image, Rect(QColor(0, 255, 0))}, hidden).picture.pixel(5, 5), qRgb(0, 0, 0));
}

TEST(RoiImageView, MarkersForEveryEntryWithStatistics)
{
  RoiDrawItem image;
  image.type = reduce::ERoiType::Image;
  image.hasStatistics = true;
  image.maxPos = QPoint(10, 20);
  image.minPos = QPoint(30, 10);
  const RoiRenderOptions options = Options(QSize(40, 40), QRectF(0, 0, 40, 40));
  // Both probes lie 5 pixels off the marked positions: above the maximum at y 20, below the
  // minimum at y 10.
  const SPainted painted = Paint({image}, options);
  const QRgb hot = painted.picture.pixel(10, 15);
  const QRgb cold = painted.picture.pixel(30, 15);
  EXPECT_GT(qRed(hot), 150);
  EXPECT_LT(qBlue(hot), 60);
  EXPECT_GT(qBlue(cold), 150);
  EXPECT_LT(qRed(cold), 60);
  image.hasStatistics = false;
  EXPECT_EQ(Paint({image}, options).picture.pixel(10, 15), qRgb(0, 0, 0));
}

TEST(RoiImageView, NamesInALabelBeside)
{
  RoiDrawItem image;
  image.type = reduce::ERoiType::Image;
  RoiDrawItem named = Rect(QColor(0, 0, 255));
  named.points = {QPointF(5, 25), QPointF(30, 25), QPointF(30, 35), QPointF(5, 35)};
  named.drawName = true;
  named.name = QStringLiteral("Spot");
  const RoiRenderOptions options = Options(QSize(40, 40), QRectF(0, 0, 40, 40));
  const SPainted painted = Paint({image, named}, options);
  int bright = 0;
  // The outline is pure blue and starts at y 25, so green above that comes from the label.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 40; ++x)
      bright += qGreen(painted.picture.pixel(x, y)) > 40 ? 1 : 0;
  EXPECT_GT(bright, 5) << "the label above the ROI";
}

TEST(RoiImageView, SnapshotCopiesTheDrawingFields)
{
  reduce::CRoiList list;
  list.SetImageSize(40, 40);
  auto roi = list.AddRectRoi(reduce::SRoiBounds(2, 3, 12, 13));
  roi->name = "Box / 1";
  roi->color = 0x0000FF; // red
  const RoiDrawList snapshot = RoiImageView::takeRoiSnapshot(list);
  ASSERT_EQ(snapshot.size(), 2u);
  // The list holds an image entry of its own first, which puts the added rectangle at index 1.
  EXPECT_EQ(snapshot[0].type, reduce::ERoiType::Image);
  EXPECT_EQ(snapshot[1].name, QStringLiteral("Box / 1"));
  EXPECT_EQ(snapshot[1].color, QColor(255, 0, 0));
  EXPECT_FALSE(snapshot[1].points.empty());
  roi->name = "changed";
  EXPECT_EQ(snapshot[1].name, QStringLiteral("Box / 1"));
}

} // namespace
