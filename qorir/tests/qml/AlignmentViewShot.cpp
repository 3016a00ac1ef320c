// Photographs the alignment image view for a person to look at: point
// crosshairs of thickness 1 (normal colours) and 3 (colour-blind-safe
// colours), plus signs on a turned and mirrored picture, and the mask,
// each on a generated 640 x 480 scene in a 480 x 360 item, into the PNG
// named by the first argument. Run it under an X server (xvfb-run).
//
// The picture is then looked at where it must show something: each
// crosshair in its colour and width where the point's lines pass, the plus
// signs only near their points, the turned and mirrored scene under the
// points that mark it, the mask's white edges and no point on the mask's
// view. A look that fails is printed and fails the run.

#include "qorir/alignment/AlignmentImageView.h"
#include "qorui/tests/SandboxFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

using qor::ir::AlignmentImageView;

namespace {

using PixelTest = std::function<bool(QColor)>;

int g_failures = 0;

void Expect(bool ok, const char* what)
{
  if (!ok) {
    std::fprintf(stderr, "picture check failed: %s\n", what);
    ++g_failures;
  }
}

// The pixels within radius of a point of the scene's picture (given in the
// view's source coordinates) that pass the test.
int CountAround(const QImage& shot, const AlignmentImageView* view, QPointF source, int radius, const PixelTest& test)
{
  const QPointF scene = view->mapToScene(view->mapFromSource(source)) * shot.devicePixelRatio();
  int count = 0;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const QPoint p(int(scene.x()) + dx, int(scene.y()) + dy);
      if (shot.rect().contains(p) && test(shot.pixelColor(p)))
        ++count;
    }
  }
  return count;
}

// The pixels of one row, across a vertical line through the point, that pass.
int CountAcross(const QImage& shot, const AlignmentImageView* view, QPointF source, int reach, const PixelTest& test)
{
  const QPointF scene = view->mapToScene(view->mapFromSource(source)) * shot.devicePixelRatio();
  int count = 0;
  for (int dx = -reach; dx <= reach; ++dx) {
    const QPoint p(int(scene.x()) + dx, int(scene.y()));
    if (shot.rect().contains(p) && test(shot.pixelColor(p)))
      ++count;
  }
  return count;
}

PixelTest Near(QColor want, int tolerance)
{
  return [want, tolerance](QColor c) {
    return std::abs(c.red() - want.red()) <= tolerance && std::abs(c.green() - want.green()) <= tolerance &&
           std::abs(c.blue() - want.blue()) <= tolerance;
  };
}

// Strongly of one primary or of the normal palette's violet: no pixel of
// the generated scene is.
bool PointColoured(QColor c)
{
  const int r = c.red(), g = c.green(), b = c.blue();
  return (r > 180 && g < 90 && b < 90) || (g > 180 && r < 90 && b < 90) || (b > 180 && r < 90 && g < 90) ||
         (b > 180 && g < 60 && r > 90);
}

QImage Scene()
{
  QImage image(640, 480, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient g(0, 0, 640, 480);
  g.setColorAt(0, QColor(40, 40, 60));
  g.setColorAt(1, QColor(170, 150, 120));
  p.fillRect(image.rect(), g);
  p.setBrush(QColor(220, 200, 80));
  p.drawEllipse(QPointF(160, 120), 60, 40);
  p.setBrush(QColor(60, 140, 200));
  p.drawRect(380, 260, 160, 120);
  p.setPen(QPen(Qt::white, 4));
  p.drawText(QRectF(20, 420, 300, 40), QStringLiteral("top-left reads upright"));
  return image;
}

} // namespace

int main(int argc, char** argv)
{
  // The software renderer: the picture is the painted item's, and the GL
  // drivers' own allocations stay out of the leak check.
  qputenv("QT_QUICK_BACKEND", "software");
  const qor::test::CSealedSandbox sandbox;
  if (!sandbox.isSealed()) {
    std::fprintf(stderr, "the sandbox folders could not be made\n");
    return 1;
  }
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s output.png\n", argv[0]);
    return 2;
  }
  QQuickWindow window;
  window.resize(1000, 760);
  window.setColor(QColor(32, 32, 32));
  const QImage scene = Scene();
  const QList<QPointF> points{{160, 120}, {460, 320}, {560, 80}, {90, 400}};

  auto place = [&](int column, int row) {
    auto* view = new AlignmentImageView(window.contentItem());
    view->setPosition(QPointF(10 + column * 495, 10 + row * 375));
    view->setSize(QSizeF(480, 360));
    view->setImage(scene);
    view->setPoints(points);
    return view;
  };
  AlignmentImageView* thin = place(0, 0); // thickness 1, normal colours
  AlignmentImageView* thick = place(1, 0);
  thick->setCrosshairThickness(3);
  thick->setUseColorBlindSafeCrosshairs(true);
  AlignmentImageView* plus = place(0, 1);
  plus->setShowCrosshairsThroughPoints(false);
  plus->setAngle(90);
  plus->setHFlip(true);
  AlignmentImageView* mask = place(1, 1);
  mask->setShowPoints(false);
  mask->setMaskRoiEnabled(true);

  window.show();
  if (!QTest::qWaitForWindowExposed(&window))
    return 1;
  // Hover the mask's top-left corner handle, so its square shows.
  QTest::mouseMove(&window, mask->mapToScene(mask->mapFromSource(QPointF(160, 120))).toPoint());
  QTest::qWait(50);
  const QImage shot = window.grabWindow();
  const QString path = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(QFileInfo(path).absolutePath());
  if (shot.isNull() || !shot.save(path))
    return 1;

  // Where the first point's vertical line passes, well below the point.
  const QPointF onLine(160, 300);
  // Antialiased lines blend with the scene at their edges: a colour is
  // told by what dominates it.
  const PixelTest red = [](QColor c) { return c.red() > c.green() + 80 && c.red() > c.blue() + 80; };
  const PixelTest pink = [](QColor c) { return c.red() > 150 && c.blue() > c.green() + 25 && c.red() > c.blue(); };
  const int thinRed = CountAcross(shot, thin, onLine, 6, red);
  Expect(thinRed >= 1 && thinRed <= 3, "a crosshair of thickness 1 is one or two pixels of red");
  const int thickPink = CountAcross(shot, thick, onLine, 6, pink);
  Expect(thickPink >= 3 && thickPink <= 5, "a crosshair of thickness 3 is about three pixels of the colour-blind pink");
  Expect(CountAround(shot, thick, onLine, 4, red) == 0, "the colour-blind crosshairs use none of the normal red");
  // The plus signs: near the point, not along its lines.
  Expect(CountAround(shot, plus, QPointF(160, 120), 3, red) >= 3, "a plus sign marks the point");
  Expect(CountAround(shot, plus, onLine, 4, PointColoured) == 0, "no crosshair through the point without them");
  // The turned and mirrored scene lies under the points as on the upright
  // one: the ellipse and the rectangle beside their points.
  const PixelTest yellow = Near(QColor(220, 200, 80), 40);
  const PixelTest blue = Near(QColor(60, 140, 200), 40);
  for (AlignmentImageView* view : {thin, plus}) {
    Expect(CountAround(shot, view, QPointF(195, 110), 1, yellow) == 9, "the ellipse beside its point");
    Expect(CountAround(shot, view, QPointF(420, 360), 1, blue) == 9, "the rectangle beside its point");
  }
  // The mask: white edges, no points.
  const QRect roi = mask->maskRoi();
  // A one-pixel white line between two pixel rows shows in both at about
  // two thirds: light and without hue, as no part of the scene is.
  const PixelTest white = [](QColor c) {
    const int low = std::min({c.red(), c.green(), c.blue()});
    const int high = std::max({c.red(), c.green(), c.blue()});
    return low > 150 && high - low < 25;
  };
  Expect(CountAround(shot, mask, QPointF(roi.center().x(), roi.top()), 1, white) >= 1, "the mask's top edge");
  Expect(CountAround(shot, mask, QPointF(roi.left(), roi.center().y()), 1, white) >= 1, "the mask's left edge");
  for (const QPointF& point : points)
    Expect(CountAround(shot, mask, point, 5, PointColoured) == 0, "no point on the mask's view");
  return g_failures == 0 ? 0 : 1;
}
