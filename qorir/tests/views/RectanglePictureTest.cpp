// The rectangle picture fills each rectangle as the raster engine fills an
// unantialiased rectangle in device pixels (what a rectangle node of the
// software renderer shows): edges rounded to the nearest pixel edge, the
// colour premultiplied and replacing what is under it, clipped to the
// picture; at a device pixel ratio the item rectangle is scaled once.

#include "qorir/views/RectanglePicture.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>

namespace {

using qor::ir::CRectanglePicture;

struct SFill
{
  QRectF rect; // item coordinates
  QColor color;
};

// The same fills by a painter over a picture of device pixels.
QImage PainterPicture(const QRectF& area, qreal ratio, const std::vector<SFill>& fills)
{
  const double left = std::floor(area.left() * ratio);
  const double top = std::floor(area.top() * ratio);
  QImage image(int(std::ceil(area.right() * ratio) - left), int(std::ceil(area.bottom() * ratio) - top),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (const SFill& f : fills)
    painter.fillRect(QRectF(f.rect.x() * ratio - left, f.rect.y() * ratio - top, f.rect.width() * ratio,
                            f.rect.height() * ratio),
                     f.color);
  painter.end();
  return image;
}

TEST(RectanglePicture, FillsAsTheRasterEngineFillsDevicePixels)
{
  const QColor translucent(200, 40, 90, 77);
  const std::vector<SFill> fills = {
      {QRectF(2.3, 1.7, 5.2, 3.49), QColor(10, 200, 30)},
      {QRectF(0.5, 0.5, 1.0, 1.0), QColor(255, 255, 255)},  // halves round up
      {QRectF(-3.2, 8.6, 6.0, 2.4), translucent},           // clipped on the left
      {QRectF(18.6, 11.4, 9.0, 9.0), QColor(0, 0, 255)},    // clipped on the right and bottom
      {QRectF(7.2, 3.1, 0.2, 6.0), QColor(255, 0, 0)},      // narrower than a pixel
      {QRectF(4.0, 4.0, 3.0, 2.0), QColor(20, 20, 20, 255)}, // over an earlier fill
      {QRectF(12.0, 2.0, 0.0, 5.0), QColor(0, 255, 0)},     // empty
  };
  const QRectF areas[] = {QRectF(0, 0, 24, 16), QRectF(0.4, 1.6, 23.1, 14.2)};
  for (qreal ratio : {1.0, 1.25, 2.0}) {
    for (const QRectF& area : areas) {
      SCOPED_TRACE(testing::Message() << "ratio " << ratio << " area " << area.x() << "," << area.y());
      CRectanglePicture picture(area, ratio);
      for (const SFill& f : fills) {
        // In the picture's item coordinates, the area's corner at its place.
        picture.Fill(f.rect.translated(area.topLeft()), f.color);
      }
      const QImage made = picture.Finish();
      std::vector<SFill> shifted = fills;
      for (SFill& f : shifted)
        f.rect.translate(area.topLeft());
      const QImage expected = PainterPicture(area, ratio, shifted);
      ASSERT_EQ(made.size(), expected.size());
      EXPECT_EQ(made.devicePixelRatio(), ratio);
      int differing = 0;
      for (int y = 0; y < made.height(); ++y)
        for (int x = 0; x < made.width(); ++x)
          differing += made.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
      EXPECT_EQ(differing, 0);
    }
  }
}

TEST(RectanglePicture, AnEmptyOrHostileAreaGivesAPictureThatFillsNothing)
{
  for (const QRectF& area : {QRectF(), QRectF(0, 0, 1e9, 4), QRectF(0, 0, std::nan(""), 4)}) {
    CRectanglePicture picture(area, 1.0);
    picture.Fill(QRectF(0, 0, 2, 2), Qt::red);
    EXPECT_TRUE(picture.Finish().isNull());
  }
  CRectanglePicture picture(QRectF(0, 0, 4, 4), 1.0);
  picture.Fill(QRectF(std::nan(""), 0, 2, 2), Qt::red);
  picture.Fill(QRectF(0, 0, 1e300, 1e300), Qt::blue);
  const QImage image = picture.Finish();
  EXPECT_EQ(image.pixel(0, 0), QColor(Qt::blue).rgba());
}

} // namespace
