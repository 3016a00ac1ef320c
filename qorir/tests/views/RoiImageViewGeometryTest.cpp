// The ROI image view's geometry without a window: where the real image
// lands for every quarter turn and flip, the two mappings against each
// other and against the painted picture, zoom and pan with their limits,
// the wheel, the turn's rounding, the sizes and their signals, and values
// that come from workspaces and settings.

#include "qorir/views/RoiImageView.h"

#include "qorir/rois/RoiListModel.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QSignalSpy>
#include <QWheelEvent>

#include <cmath>
#include <limits>

namespace {

using qor::ir::RoiImageView;
using qor::ir::RoiRenderer;
using qor::ir::SDisplayFlags;

QImage Picture(int w, int h)
{
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.setPixel(x, y, qRgb(40 + 60 * x, 50 + 60 * y, 100));
  return image;
}

struct SOrientation
{
  int angle;
  bool h;
  bool v;
  // Where the real image's top-left corner shows: the picture turned
  // clockwise by the angle, then mirrored on screen.
  bool right;
  bool bottom;
};

const SOrientation kOrientations[] = {
    {0, false, false, false, false},  {0, true, false, true, false},   {0, false, true, false, true},
    {0, true, true, true, true},      {90, false, false, true, false}, {90, true, false, false, false},
    {90, false, true, true, true},    {90, true, true, false, true},   {180, false, false, true, true},
    {180, true, false, false, true},  {180, false, true, true, false}, {180, true, true, false, false},
    {270, false, false, false, true}, {270, true, false, true, true},  {270, false, true, false, false},
    {270, true, true, true, false},
};

TEST(RoiImageViewGeometry, ResolveRotationTable)
{
  EXPECT_EQ(RoiRenderer::ResolveRotation(false, false, 90), (SDisplayFlags{true, false, true}));
  EXPECT_EQ(RoiRenderer::ResolveRotation(true, false, 180), (SDisplayFlags{false, true, false}));
  EXPECT_EQ(RoiRenderer::ResolveRotation(true, true, 0), (SDisplayFlags{true, true, false}));
  EXPECT_EQ(RoiRenderer::ResolveRotation(true, false, -360), (SDisplayFlags{true, false, false}));
  EXPECT_EQ(RoiRenderer::ResolveRotation(false, true, -270), (SDisplayFlags{true, true, true}));
  EXPECT_EQ(RoiRenderer::ResolveRotation(false, false, -180), (SDisplayFlags{true, true, false}));
  EXPECT_EQ(RoiRenderer::ResolveRotation(true, false, 270), (SDisplayFlags{true, true, true}));
  EXPECT_EQ(RoiRenderer::ResolveRotation(false, true, -90), (SDisplayFlags{false, false, true}));
  EXPECT_EQ(RoiRenderer::ResolveRotation(true, false, 45), (SDisplayFlags{true, false, false}));
}

// For every turn and flip, fitted and zoomed, with the real size equal to
// the image's or twice it: the real corners land where the turned and
// mirrored picture puts them, and both mappings invert each other.
TEST(RoiImageViewGeometry, MappingTable)
{
  for (const SOrientation& o : kOrientations) {
    for (double zoom : {0.0, 2.0}) {
      for (bool doubled : {false, true}) {
        SCOPED_TRACE(testing::Message() << "angle " << o.angle << " h " << o.h << " v " << o.v << " zoom " << zoom
                                        << " doubled " << doubled);
        RoiImageView view;
        view.setSize(QSizeF(300, 300));
        view.setImage(Picture(40, 30));
        const QSize real = doubled ? QSize(80, 60) : QSize(40, 30);
        if (doubled)
          view.setRealSize(real);
        view.setAngle(o.angle);
        view.setHFlip(o.h);
        view.setVFlip(o.v);
        view.setZoom(zoom);
        if (zoom != 0.0)
          view.setPan(QPointF(0, 0));
        // The displayed rectangle of the image in item pixels.
        const bool turned = o.angle == 90 || o.angle == 270;
        const double shownW = turned ? 30 : 40;
        const double shownH = turned ? 40 : 30;
        const double scale = zoom != 0.0 ? zoom : std::min(300.0 / shownW, 300.0 / shownH);
        const double left = zoom != 0.0 ? 0.0 : (300.0 - shownW * scale) / 2.0;
        const double top = zoom != 0.0 ? 0.0 : (300.0 - shownH * scale) / 2.0;
        const QPointF corner(o.right ? left + shownW * scale : left, o.bottom ? top + shownH * scale : top);
        const QPointF mapped = view.mapImageToItem(QPointF(0, 0));
        EXPECT_NEAR(mapped.x(), corner.x(), 1e-9);
        EXPECT_NEAR(mapped.y(), corner.y(), 1e-9);
        for (const QPointF p : {QPointF(0, 0), QPointF(3.25, 7.5), QPointF(real.width() - 0.5, real.height() - 0.75),
                                QPointF(real.width() / 2.0, 1.0)}) {
          const QPointF back = view.mapItemToImageF(view.mapImageToItem(p));
          EXPECT_NEAR(back.x(), p.x(), 1e-9);
          EXPECT_NEAR(back.y(), p.y(), 1e-9);
          // The pixel variant gives the pixel the point lies in.
          const QPointF inside(std::floor(p.x()) + 0.5, std::floor(p.y()) + 0.5);
          EXPECT_EQ(view.mapItemToImage(view.mapImageToItem(inside)),
                    QPoint(int(std::floor(p.x())), int(std::floor(p.y()))));
        }
      }
    }
  }
}

// A 4 x 3 picture of distinct colours painted at every turn and flip: the
// centre of every painted pixel maps back to the image pixel drawn there
// (under a mirror too: the pixel reported under the mouse is the one the
// user sees).
TEST(RoiImageViewGeometry, EveryDrawnPixelMapsBackToItself)
{
  const QImage picture = Picture(4, 3);
  for (const SOrientation& o : kOrientations) {
    for (double zoom : {0.0, 20.0}) {
      for (bool doubled : {false, true}) {
        SCOPED_TRACE(testing::Message() << "angle " << o.angle << " h " << o.h << " v " << o.v << " zoom " << zoom
                                        << " doubled " << doubled);
        RoiImageView view;
        view.setSize(QSizeF(120, 120));
        view.setImage(picture);
        if (doubled)
          view.setRealSize(QSize(8, 6));
        view.setAngle(o.angle);
        view.setHFlip(o.h);
        view.setVFlip(o.v);
        view.setZoom(zoom);
        // Sharp pixels: the picker paints without smoothing; its cursor
        // marker (pure blue) is skipped below.
        view.setBadPixelPickerEnabled(true);
        QImage out(120, 120, QImage::Format_RGB32);
        out.fill(Qt::black);
        QPainter painter(&out);
        view.paint(&painter);
        painter.end();
        int seen[3][4] = {};
        for (int j = 0; j < out.height(); ++j) {
          for (int i = 0; i < out.width(); ++i) {
            const QRgb c = out.pixel(i, j);
            if (qBlue(c) != 100)
              continue;
            const int x = (qRed(c) - 40) / 60;
            const int y = (qGreen(c) - 50) / 60;
            ASSERT_EQ(picture.pixel(x, y), c);
            QPoint m = view.mapItemToImage(QPointF(i + 0.5, j + 0.5));
            if (doubled)
              m = QPoint(m.x() / 2, m.y() / 2);
            ASSERT_EQ(m, QPoint(x, y)) << "item pixel " << i << ", " << j;
            ++seen[y][x];
          }
        }
        for (int y = 0; y < 3; ++y)
          for (int x = 0; x < 4; ++x)
            EXPECT_GT(seen[y][x], 0) << "pixel " << x << ", " << y;
      }
    }
  }
}

TEST(RoiImageViewGeometry, FitAndActualZoomFollowTheItem)
{
  RoiImageView view;
  view.setImage(Picture(40, 20));
  view.setSize(QSizeF(100, 100));
  // Fitted by width: 2.5 on both axes, centred vertically.
  EXPECT_DOUBLE_EQ(view.actualZoom(), 2.5);
  EXPECT_EQ(view.mapImageToItem(QPointF(0, 0)), QPointF(0, 25));
  QSignalSpy actual(&view, &RoiImageView::actualZoomChanged);
  view.setSize(QSizeF(200, 100));
  EXPECT_GE(actual.count(), 1);
  EXPECT_DOUBLE_EQ(view.actualZoom(), 5.0);
  view.setCenterWhenStretched(false);
  EXPECT_EQ(view.mapImageToItem(QPointF(0, 0)), QPointF(0, 0));
  view.setPreserveAspectRatio(false);
  EXPECT_DOUBLE_EQ(view.actualZoom(), (5.0 + 5.0) / 2.0);
  view.setSize(QSizeF(80, 100));
  EXPECT_DOUBLE_EQ(view.actualZoom(), (2.0 + 5.0) / 2.0);
  EXPECT_EQ(view.mapImageToItem(QPointF(40, 20)), QPointF(80, 100));
}

TEST(RoiImageViewGeometry, ZoomLimitsAndCentre)
{
  RoiImageView view;
  view.setSize(QSizeF(100, 100));
  view.setImage(Picture(100, 100));
  view.setZoom(20);
  EXPECT_EQ(view.zoom(), 10.0);
  view.setZoom(0.01);
  EXPECT_EQ(view.zoom(), 0.1);
  view.setZoom(2.0);
  // The image centre stays where it was on screen.
  EXPECT_EQ(view.mapImageToItem(QPointF(50, 50)), QPointF(50, 50));
  const QPointF pan = view.pan();
  view.setZoom(0);
  EXPECT_EQ(view.zoom(), 0.0);
  EXPECT_EQ(view.pan(), pan) << "back to fit leaves the pan";
  // Workspace values that are not numbers.
  view.setZoom(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(view.zoom(), 0.0);
  view.setZoom(3.0);
  view.setPan(QPointF(std::numeric_limits<double>::quiet_NaN(), 4));
  EXPECT_EQ(view.pan(), QPointF(0, 0));
}

TEST(RoiImageViewGeometry, PanLimits)
{
  RoiImageView view;
  view.setSize(QSizeF(100, 100));
  view.setImage(Picture(100, 40));
  view.setZoom(2.0);
  // Wider than the item: within [0, content - item]; lower than the item:
  // anywhere inside it.
  view.setPan(QPointF(500, -500));
  EXPECT_EQ(view.pan(), QPointF(100, -20));
  view.setPan(QPointF(-7, 7));
  EXPECT_EQ(view.pan(), QPointF(0, 0));
  QSignalSpy initialized(&view, &RoiImageView::panAndZoomInitializedChanged);
  view.setPan(QPointF(10, -5));
  EXPECT_TRUE(view.panAndZoomInitialized());
  view.setPan(QPointF(12, -5));
  EXPECT_EQ(initialized.count(), 2) << "announced on every pan change";
  view.setPan(QPointF(12, -5));
  EXPECT_EQ(initialized.count(), 2);
}

TEST(RoiImageViewGeometry, AngleRoundsToQuarterTurns)
{
  RoiImageView view;
  view.setImage(Picture(40, 20));
  QSignalSpy angle(&view, &RoiImageView::angleChanged);
  QSignalSpy adjusted(&view, &RoiImageView::adjustedImageSizeChanged);
  view.setAngle(450);
  EXPECT_EQ(view.angle(), 90);
  EXPECT_EQ(view.adjustedImageSize(), QSize(20, 40));
  EXPECT_EQ(adjusted.count(), 1);
  view.setAngle(-100);
  EXPECT_EQ(view.angle(), -90);
  EXPECT_EQ(adjusted.count(), 1) << "still turned: no new size";
  view.setAngle(180);
  EXPECT_EQ(adjusted.count(), 2);
  view.setAngle(0);
  view.setAngle(45);
  EXPECT_EQ(view.angle(), 0);
  EXPECT_EQ(angle.count(), 4);
}

TEST(RoiImageViewGeometry, SizesAndTheirSignals)
{
  RoiImageView view;
  QSignalSpy image(&view, &RoiImageView::imageSizeChanged);
  QSignalSpy real(&view, &RoiImageView::realSizeChanged);
  view.setImage(Picture(40, 20));
  EXPECT_EQ(image.count(), 1);
  EXPECT_EQ(real.count(), 1) << "the real size follows the image until set";
  view.setImage(Picture(40, 20));
  EXPECT_EQ(image.count(), 1) << "same size: only a repaint";
  EXPECT_EQ(view.realSize(), QSize(40, 20));
  // Setting the current value still switches to an explicit real size.
  view.setRealSize(QSize(40, 20));
  EXPECT_EQ(real.count(), 1);
  view.setImage(Picture(20, 10));
  EXPECT_EQ(view.realSize(), QSize(40, 20));
  EXPECT_EQ(real.count(), 1);
  // A ROI point maps as the image pixel of half its coordinates would.
  view.setSize(QSizeF(20, 10));
  EXPECT_EQ(view.mapImageToItem(QPointF(10, 6)), QPointF(5, 3));
  // A side of 0 is no real size: the mappings would divide by it.
  view.setRealSize(QSize(0, 20));
  EXPECT_EQ(view.realSize(), QSize(20, 10));
  EXPECT_EQ(view.mapItemToImage(QPointF(5, 3)), QPoint(5, 3));
}

TEST(RoiImageViewGeometry, EmptyImageMapsOutside)
{
  RoiImageView view;
  view.setSize(QSizeF(100, 100));
  const QPoint m = view.mapItemToImage(QPointF(50, 50));
  EXPECT_TRUE(m.x() < 0 || m.y() < 0);
  QImage out(100, 100, QImage::Format_RGB32);
  out.fill(Qt::black);
  QPainter painter(&out);
  view.paint(&painter);
  painter.end();
  EXPECT_EQ(out.pixel(50, 50), qRgb(0, 0, 0));
}

// One notch at a time from the given zoom (the wheel's worked examples).
TEST(RoiImageViewGeometry, WheelZoomSteps)
{
  struct SCase
  {
    double from;
    int delta;
    double to;
  };
  const SCase cases[] = {{1.0, 120, 1.1},  {2.95, 120, 3.0}, {3.0, 120, 3.2},   {4.8, 120, 5.0},
                         {5.0, 120, 5.5},  {9.9, 120, 10.0}, {1.0, -120, 0.9},  {3.0, -120, 2.8},
                         {5.0, -120, 4.5}, {0.2, -120, 0.1}, {0.1, -120, 0.1},  {10.0, 120, 10.0}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " by " << c.delta);
    RoiImageView view;
    view.setSize(QSizeF(200, 200));
    view.setImage(Picture(100, 100));
    view.setZoom(c.from);
    QSignalSpy wheel(&view, &RoiImageView::zoomChangedViaWheel);
    const QPointF at(37, 61);
    QWheelEvent event(at, at, QPoint(), QPoint(0, c.delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    const QPoint anchor = view.mapItemToImage(at);
    QCoreApplication::sendEvent(&view, &event);
    EXPECT_NEAR(view.zoom(), c.to, 1e-12);
    // 0.1 down gives 0: nothing at all. Else the pixel under the mouse
    // keeps its top-left corner there (within the pan's limits).
    EXPECT_EQ(wheel.count(), c.from == 0.1 && c.delta < 0 ? 0 : 1);
    if (wheel.count() == 1) {
      const QPointF q = view.mapImageToItem(anchor);
      EXPECT_NEAR(q.x(), at.x(), 1e-9);
      EXPECT_NEAR(q.y(), at.y(), 1e-9);
    }
  }
  // From the fit: the fit's scale is the start.
  RoiImageView view;
  view.setSize(QSizeF(200, 200));
  view.setImage(Picture(100, 100));
  QWheelEvent up(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                 Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&view, &up);
  EXPECT_NEAR(view.zoom(), 2.1, 1e-12);
  // A huge delta is a huge zoom, limited.
  QWheelEvent huge(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120 * 100000), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&view, &huge);
  EXPECT_EQ(view.zoom(), 10.0);
}

TEST(RoiImageViewGeometry, SettingsValuesAreLimited)
{
  RoiImageView view;
  view.setStatTemperaturePrecision(4000000000u);
  EXPECT_EQ(view.statTemperaturePrecision(), 17u);
  view.setStatRadiancePrecision(99);
  EXPECT_EQ(view.statRadiancePrecision(), 17u);
  EXPECT_EQ(view.statCountPrecision(), 0u);
  QSignalSpy opacity(&view, &RoiImageView::textOpacityChanged);
  view.setTextOpacity(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(opacity.count(), 1);
  EXPECT_FLOAT_EQ(view.textOpacity(), 0.5f);
  view.setTextOpacity(7.0f);
  EXPECT_FLOAT_EQ(view.textOpacity(), 1.0f);
  view.setTextPixelSize(0);
  EXPECT_EQ(view.textPixelSize(), 6u);
  view.setTextPixelSize(100000);
  EXPECT_EQ(view.textPixelSize(), 200u);
  // The defaults of the view's label settings.
  RoiImageView fresh;
  EXPECT_EQ(fresh.statTemperaturePrecision(), 2u);
  EXPECT_EQ(fresh.statRadiancePrecision(), 3u);
  EXPECT_FLOAT_EQ(fresh.textOpacity(), 0.5f);
  EXPECT_EQ(fresh.textPixelSize(), 11u);
}

TEST(RoiImageViewGeometry, RenderOptionsDescribeTheView)
{
  RoiImageView view;
  view.setSize(QSizeF(300, 100));
  view.setImage(Picture(40, 20));
  view.setRealSize(QSize(80, 40));
  view.setAngle(90);
  view.setDrawRoiNames(true);
  qor::ir::RoiRenderOptions o = view.renderOptions();
  EXPECT_EQ(o.imageSize, QSize(40, 20));
  EXPECT_EQ(o.roiSpaceSize, QSize(80, 40));
  EXPECT_TRUE(o.transposed);
  EXPECT_TRUE(o.hFlip);
  EXPECT_TRUE(o.drawRoiNames);
  EXPECT_FALSE(o.drawMinMaxMarkers);
  EXPECT_EQ(o.radiancePrecision, 3);
  // Fitted: the target is the fitted size without the centring.
  EXPECT_EQ(o.target, QRectF(0, 0, 50, 100));
  // The export maps a ROI point where the view shows it, less the offset.
  const QPointF p(10, 30);
  EXPECT_EQ(o.mapToItem(p) + QPointF(125, 0), view.mapImageToItem(p));
  // Zoomed to less than the item: the target shrinks to the content.
  view.setZoom(2.0);
  o = view.renderOptions();
  EXPECT_EQ(o.target, QRectF(0, 0, 40, 80));
  EXPECT_EQ(o.pan, QPointF(0, 0));
}

TEST(RoiImageViewGeometry, AListThatGoesAwayIsLetGo)
{
  RoiImageView view;
  auto* list = new qor::ir::RoiListModel(static_cast<QObject*>(nullptr));
  view.setRois(list);
  EXPECT_EQ(view.rois(), list);
  QSignalSpy changed(&view, &RoiImageView::roisChanged);
  delete list;
  EXPECT_EQ(view.rois(), nullptr);
  EXPECT_EQ(changed.count(), 1);
}

} // namespace
