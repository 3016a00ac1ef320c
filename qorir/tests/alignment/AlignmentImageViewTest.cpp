// The alignment image view's input with modifiers the Qt Quick tests
// cannot send (Ctrl held during a drag), and its painting: the picture, the
// point colours of both palettes, crosshairs that stop short of the point,
// and the mask outline.

#include "qorir/alignment/AlignmentImageView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QSignalSpy>

using qor::ir::AlignmentImageView;

namespace {

void Send(AlignmentImageView& view, QEvent::Type type, QPointF at, Qt::MouseButtons buttons,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, at, button, buttons, modifiers, QPointingDevice::primaryPointingDevice());
  QCoreApplication::sendEvent(&view, &event);
}

// A grey 640 x 480 picture in an item of its size (fit scale 1).
void Prepare(AlignmentImageView& view)
{
  QImage image(640, 480, QImage::Format_RGB32);
  image.fill(QColor(60, 60, 60));
  view.setSize(QSizeF(640, 480));
  view.setImage(image);
}

// Antialiased lines on whole coordinates cover two pixels by half: a
// pixel is tinted by a colour when it left the grey background and every
// channel lies between the background's and the colour's.
bool Tinted(const QImage& image, int x, int y, QRgb colour, int background = 60)
{
  const QRgb p = image.pixel(x, y);
  if (p == qRgb(background, background, background))
    return false;
  const auto between = [background](int v, int c) {
    return v >= std::min(background, c) - 2 && v <= std::max(background, c) + 2;
  };
  return between(qRed(p), qRed(colour)) && between(qGreen(p), qGreen(colour)) && between(qBlue(p), qBlue(colour));
}

QImage Painted(AlignmentImageView& view)
{
  QImage out(640, 480, QImage::Format_RGB32);
  out.fill(Qt::black);
  QPainter painter(&out);
  view.paint(&painter);
  return out;
}

TEST(AlignmentImageView, CtrlDragMovesEveryPointAndReportsOnce)
{
  for (const bool ctrl : {false, true}) {
    SCOPED_TRACE(ctrl ? "Ctrl held" : "no modifier");
    AlignmentImageView view;
    Prepare(view);
    view.setPoints({{100, 100}, {200, 200}, {300, 300}});
    QSignalSpy reports(&view, &AlignmentImageView::pointsChanged);
    const Qt::KeyboardModifiers modifiers = ctrl ? Qt::ControlModifier : Qt::NoModifier;
    Send(view, QEvent::MouseButtonPress, {200, 200}, Qt::LeftButton);
    Send(view, QEvent::MouseMove, {215, 210}, Qt::LeftButton, modifiers);
    Send(view, QEvent::MouseMove, {230, 220}, Qt::LeftButton, modifiers);
    EXPECT_EQ(reports.count(), 0);
    Send(view, QEvent::MouseButtonRelease, {230, 220}, Qt::NoButton, modifiers);
    EXPECT_EQ(reports.count(), 1);
    const QList<QPointF> expected = ctrl ? QList<QPointF>{{130, 120}, {230, 220}, {330, 320}}
                                         : QList<QPointF>{{100, 100}, {230, 220}, {300, 300}};
    EXPECT_EQ(view.points(), expected);
  }
}

TEST(AlignmentImageView, PaintsPointsInEitherPalette)
{
  struct SCase
  {
    bool colourBlindSafe;
    QRgb first, second;
  };
  const SCase cases[] = {{false, qRgb(255, 0, 0), qRgb(0, 255, 0)},
                         {true, qRgb(255, 109, 182), qRgb(73, 0, 146)}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.colourBlindSafe ? "colour-blind safe" : "normal");
    AlignmentImageView view;
    Prepare(view);
    view.setUseColorBlindSafeCrosshairs(c.colourBlindSafe);
    view.setPoints({{100, 100}, {400, 300}});
    const QImage out = Painted(view);
    // The crosshair of point 0 runs along row 100 to the picture's edge and
    // stops short of the point; its marker square is 4 pixels out.
    EXPECT_TRUE(Tinted(out, 20, 100, c.first));
    EXPECT_TRUE(Tinted(out, 100, 20, c.first));
    EXPECT_EQ(out.pixel(100, 100), qRgb(60, 60, 60)) << "the point itself is left visible";
    EXPECT_TRUE(Tinted(out, 96, 100 + 2, c.first)) << "the marker square";
    EXPECT_TRUE(Tinted(out, 600, 300, c.second));
    // Without crosshairs: a plus sign only.
    view.setShowCrosshairsThroughPoints(false);
    const QImage plus = Painted(view);
    EXPECT_EQ(plus.pixel(20, 100), qRgb(60, 60, 60));
    EXPECT_TRUE(Tinted(plus, 103, 100, c.first));
    view.setShowPoints(false);
    EXPECT_EQ(Painted(view).pixel(103, 100), qRgb(60, 60, 60));
  }
}

TEST(AlignmentImageView, ThickCrosshairsAndTheMask)
{
  AlignmentImageView view;
  Prepare(view);
  view.setCrosshairThickness(3);
  view.setPoints({{100, 100}});
  const QImage thick = Painted(view);
  for (int dy : {-1, 0, 1})
    EXPECT_TRUE(Tinted(thick, 30, 100 + dy, qRgb(255, 0, 0))) << dy;

  view.setShowPoints(false);
  view.setMaskRoiEnabled(true);
  EXPECT_EQ(view.maskRoi(), QRect(160, 120, 320, 240));
  const QImage mask = Painted(view);
  EXPECT_TRUE(Tinted(mask, 300, 120, qRgb(255, 255, 255))) << "top edge";
  EXPECT_TRUE(Tinted(mask, 157, 120, qRgb(255, 255, 255))) << "drawn 5 pixels past the corner";
  EXPECT_EQ(mask.pixel(300, 200), qRgb(60, 60, 60)) << "inside, not hovered";

  // Nothing at all for an empty picture.
  AlignmentImageView empty;
  empty.setSize(QSizeF(640, 480));
  empty.setPoints({{10, 10}});
  EXPECT_EQ(Painted(empty).pixel(10, 300), qRgb(0, 0, 0));
}

} // namespace
