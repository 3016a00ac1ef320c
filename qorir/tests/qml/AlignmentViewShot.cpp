// Photographs the alignment image view for a person to look at: point
// crosshairs of thickness 1 (normal colours) and 3 (colour-blind-safe
// colours), plus signs on a turned and mirrored picture, and the mask,
// each on a generated 640 x 480 scene in a 480 x 360 item, into the PNG
// named by the first argument. Run it under an X server (xvfb-run).

#include "qorir/alignment/AlignmentImageView.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cstdio>

using qor::ir::AlignmentImageView;

namespace {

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
  place(0, 0); // thickness 1, normal colours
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
  return 0;
}
