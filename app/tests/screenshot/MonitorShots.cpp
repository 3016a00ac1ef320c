// Photographs the monitor and camera controller modules in the application
// window under an X server of its own; the live parts over the test-only
// stand-in camera document (cameras are not part of this program):
//   qorapp_shots monitor <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. An infrared (640 x 512) and visible pair opened with fusion; the fusion
//    button opens the fusion tools (monitor-fusion-tools.png: the two
//    monitor rows), the infrared row offers a monitor for placing, placed to
//    the right of the image view with a click; Zoom In twice, then the
//    percentage clicked: monitor-zoom.png, the
//    editor open over the image (the side bar 68 wide, the picture's pixels
//    in the image area, the accept mark drawn over the image area).
// 2. A stand-in camera with a controller view in a two-frame tab and a
//    monitor of its infrared stream in the lower frame: the gear opens the
//    controller popup over the upper frame, which dims:
//    monitor-controller-popup.png (the controller inside the popup, the
//    upper frame darker than before beside the popup); then the pop-out
//    button moves the controller into its window.
// 3. A camera controller module of that stream made as the camera stack
//    would: cameracontroller-module.png, the controller filling the module.
// Figures: a picture handed to the monitor to the next frame on the screen,
// a zoom click to the next frame, the gear click to the popup's first frame.

#include "../qml/ImageViewTestSupport.h"
#include "ShotScenes.h"
#include "SceneSupport.h"
#include "app/containers/WindowModel.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/modules/CameraModuleModels.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/ModuleKind.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QVariantMap>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr auto kShootWait = std::chrono::seconds(240);

// How many pixels of the rectangle differ between the two pictures by more
// than the tolerance in some channel.
int PixelsChanged(const QImage& before, const QImage& after, const QRect& rect, int tolerance)
{
  int changed = 0;
  const QRect r = rect.intersected(before.rect()).intersected(after.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor a = before.pixelColor(x, y);
      const QColor b = after.pixelColor(x, y);
      if (std::abs(a.red() - b.red()) > tolerance || std::abs(a.green() - b.green()) > tolerance ||
          std::abs(a.blue() - b.blue()) > tolerance)
        ++changed;
    }
  return changed;
}

// The infrared monitor asked for through the fusion tools and placed to the
// right of the image view with a click, as the user does;
// monitor-fusion-tools.png shows the tools open.
MonitorModuleModel* PlaceMonitorThroughFusionTools(CScene& scene, ImageryViewModuleModel* imageView, int& failures)
{
  QQuickItem* fusion = FusionButton(imageView->view());
  auto* tools = imageView->view()->findChild<QObject*>(QStringLiteral("blixActionsPopup"));
  if (!scene.Click(fusion) || !WaitOpened(tools, 5000)) {
    failures += Fail("the fusion button did not open the fusion tools");
    return nullptr;
  }
  QTest::qWait(300);
  QQuickItem* row = FindFirstItem(scene.root(), QStringLiteral("irMonitorModuleButton"));
  scene.MoveTo(ItemSceneRect(row).center().toPoint());
  QTest::qWait(200);
  const QImage shot = scene.Shot(QStringLiteral("monitor-fusion-tools.png"));
  failures += scene.CheckPopupsInside(QStringLiteral("monitor-fusion-tools.png"), QStringLiteral("blixActionsPopup"));
  {
    const QRect r = ItemSceneRect(row).toRect();
    const QRect v =
        ItemSceneRect(FindFirstItem(scene.root(), QStringLiteral("visibleMonitorModuleButton"))).toRect();
    std::printf("monitor-fusion-tools.png: infrared row %d,%d %dx%d, visible row %d,%d %dx%d\n", r.x(), r.y(),
                r.width(), r.height(), v.x(), v.y(), v.width(), v.height());
    if (r.height() != 40 || v.height() != 40 || v.top() <= r.bottom() || !PictureHasDetail(shot, r))
      failures += Fail("monitor-fusion-tools.png: the two monitor rows are not drawn one under the other");
  }
  if (!scene.Click(row)) {
    failures += Fail("no infrared monitor row in the fusion tools");
    return nullptr;
  }
  QQuickItem* place = nullptr;
  const bool offered = QTest::qWaitFor(
      [&] {
        place = FindVisibleItem(scene.root(), QStringLiteral("placeModuleAsNewOnRightButton"));
        return place != nullptr;
      },
      5000);
  QTest::qWait(300);
  if (!offered || !scene.Click(place)) {
    failures += Fail("the infrared monitor row did not offer a monitor for placing");
    return nullptr;
  }
  QTest::qWait(300);
  auto* monitor = scene.backend()->findModelOfMonitorFromDocument(imageView->documentModel(), 0);
  if (!monitor || !QTest::qWaitFor([monitor] { return monitor->view() && monitor->view()->width() > 0; }, 5000)) {
    failures += Fail("the monitor was not placed beside the image view");
    return nullptr;
  }
  return monitor;
}

int ShootZoom(CScene& scene, double& zoomMs, double& imageMs)
{
  int failures = 0;
  QQuickWindow* view = scene.view();
  ImageViewTestSupport support;
  const QVariantMap urls = support.writePairRecording(QStringLiteral("monitored"), 20, 20, 640, 512);
  const QString ir = urls.value(QStringLiteral("ir")).toString();
  if (ir.isEmpty())
    return Fail("no pair written");
  // The pair opened with fusion, as the window opens a dropped pair.
  scene.backend()->openFile(ir, urls.value(QStringLiteral("visible")).toString());
  Frame* first = scene.backend()->getFrame(0, 0, 0);
  auto* imageView = first ? qobject_cast<ImageryViewModuleModel*>(first->selectedModule()) : nullptr;
  qor::ir::DocumentModel* pair = imageView ? imageView->documentModel() : nullptr;
  if (!pair || !pair->isDual() ||
      !QTest::qWaitFor([pair] { return !pair->image().isNull() && pair->filePlayer()->opened(); }, 30000) ||
      !QTest::qWaitFor([imageView] { return imageView->view() && imageView->view()->width() > 0; }, 5000))
    return Fail("the pair shows no picture");
  QTest::qWait(400);
  qor::ir::DocumentModel* document = imageView->documentModel();
  // The alignment question the pair asks is declined.
  QTest::qWait(500);
  if (QObject* question = view->findChild<QObject*>(QStringLiteral("confirmationPromiseDialog"));
      question && question->property("visible").toBool()) {
    QMetaObject::invokeMethod(question, "answer", Q_ARG(QVariant, false));
    QTest::qWait(400);
  }
  MonitorModuleModel* monitor = PlaceMonitorThroughFusionTools(scene, imageView, failures);
  if (!monitor)
    return failures;
  QQuickItem* moduleView = monitor->view();
  QQuickItem* picture = FindFirstItem(moduleView, QStringLiteral("monitorImageView"));
  if (!picture || !QTest::qWaitFor([picture] { return picture->property("imageSize").toSize().width() == 640; }, 10000))
    return Fail("the infrared picture did not reach the monitor");
  QTest::qWait(400);

  // Figures: a picture handed over to its frame on the screen (the
  // document's next picture), and a zoom click to its frame, with playback
  // stopped.
  document->filePlayer()->setPlaySpeed(0);
  QTest::qWait(300);
  std::vector<double> images;
  for (int k = 0; k < 8; ++k) {
    images.push_back(scene.MsToNextFrame([document] { document->filePlayer()->step(1); }));
    QTest::qWait(60);
  }
  imageMs = Median(images);
  QQuickItem* zoomIn = FindFirstItem(moduleView, QStringLiteral("zoomInButton"));
  std::vector<double> zooms;
  for (int k = 0; k < 2; ++k) {
    scene.MoveTo(ItemSceneRect(zoomIn).center().toPoint());
    zooms.push_back(scene.MsToNextFrame([&scene, zoomIn] { scene.Click(zoomIn); }));
    QTest::qWait(200);
  }
  zoomMs = Median(zooms);
  const double zoom = picture->property("zoom").toDouble();
  if (!(zoom > 0))
    failures += Fail("Zoom In left the monitor in fit mode");
  if (!scene.Click(FindFirstItem(moduleView, QStringLiteral("zoomPercentageButton"))))
    return failures + Fail("no percentage button");
  QTest::qWait(400);
  const QImage shot = scene.Shot(QStringLiteral("monitor-zoom.png"));
  {
    const QRect bar = ItemSceneRect(FindFirstItem(moduleView, QStringLiteral("monitorSidebar"))).toRect();
    const QRect area = ItemSceneRect(FindFirstItem(moduleView, QStringLiteral("monitorImageArea"))).toRect();
    const QRect strip = ItemSceneRect(FindFirstItem(moduleView, QStringLiteral("zoomEditStrip"))).toRect();
    const QRect accept = ItemSceneRect(FindFirstItem(moduleView, QStringLiteral("setZoomButton"))).toRect();
    std::printf("monitor-zoom.png: side bar %d,%d %dx%d, image area %d,%d %dx%d, edit strip %d,%d %dx%d, zoom %g\n",
                bar.x(), bar.y(), bar.width(), bar.height(), area.x(), area.y(), area.width(), area.height(), strip.x(),
                strip.y(), strip.width(), strip.height(), zoom);
    if (bar.width() != 68 || bar.height() != int(moduleView->height()))
      failures += Fail("monitor-zoom.png: the side bar is not 68 wide over the module's height");
    if (area.left() != bar.right() + 1 || area.right() != ItemSceneRect(moduleView).toRect().right())
      failures += Fail("monitor-zoom.png: the image area does not fill the rest of the module");
    const QRect below = area.adjusted(0, strip.height() + 10, 0, 0);
    if (!PictureHasDetail(shot, below) ||
        PixelsNear(shot, below, Qt::black, 4) > below.width() * below.height() * 9 / 10)
      failures += Fail("monitor-zoom.png: no picture in the image area");
    if (strip.width() != 200 || strip.height() != 31 || strip.right() <= area.left())
      failures += Fail("monitor-zoom.png: the edit strip does not reach over the image");
    const int green = PixelsNear(shot, accept, QColor(0, 0xff, 0), 60);
    std::printf("monitor-zoom.png: %d green pixels in the accept button over the image area\n", green);
    if (green < 10 || accept.left() <= area.left())
      failures += Fail("monitor-zoom.png: the accept mark is not drawn over the image area");
  }
  // The edit strip gone proves Cancel was handled; the zoom is the one the
  // editor opened on.
  scene.Click(FindFirstItem(moduleView, QStringLiteral("cancelZoomButton")));
  QQuickItem* editStrip = FindFirstItem(moduleView, QStringLiteral("zoomEditStrip"));
  if (!editStrip || !QTest::qWaitFor([editStrip] { return !editStrip->isVisible(); }, 3000))
    failures += Fail("Cancel did not close the zoom editor");
  if (picture->property("zoom").toDouble() != zoom)
    failures += Fail("Cancel did not restore the zoom the editor opened on");
  scene.backend()->closeAllOpenFiles();
  QTest::qWait(500);
  return failures;
}

int ShootLive(CScene& scene, double& popupMs)
{
  int failures = 0;
  QQuickWindow* view = scene.view();
  ImageViewTestSupport support;
  ImageryViewModuleModel* camera =
      support.addCameraView(scene.backend(), true, false, QStringLiteral("Stand-in camera"));
  if (!camera || !QTest::qWaitFor([camera] { return camera->view() && camera->view()->width() > 0; }, 10000))
    return Fail("no stand-in camera view");
  Tab* tab = scene.window()->tabs()->at(0);
  tab->setLayoutType(6);
  QQmlEngine* engine = qmlEngine(camera->view());
  QQmlComponent controllerComponent(engine);
  controllerComponent.setData(
      "import QtQuick\nRectangle { implicitWidth: 400; implicitHeight: 300; color: \"#305070\"\n"
      "  Rectangle { x: 20; y: 20; width: 160; height: 36; radius: 4; color: \"#c0c0c0\" } }",
      QUrl());
  std::unique_ptr<QQuickItem> controller(qobject_cast<QQuickItem*>(controllerComponent.create()));
  if (!controller)
    return Fail("no controller view made");
  support.setControllerView(camera, 0, controller.get());
  Frame* left = tab->frames()->at(0);
  Frame* right = tab->frames()->at(1);
  auto* monitor = qobject_cast<MonitorModuleModel*>(
      support.addStreamModule(scene.backend(), right, ModuleKind::MONITOR, camera->documentModel(), 0));
  if (!monitor || !QTest::qWaitFor([monitor] { return monitor->view() && monitor->view()->width() > 0; }, 5000))
    return Fail("no monitor of the stand-in camera");
  QQuickItem* moduleView = monitor->view();
  QTest::qWait(500);
  scene.MoveAway();
  QTest::qWait(300);
  const QImage before = scene.Grab();
  QQuickItem* gear = FindFirstItem(moduleView, QStringLiteral("visibleCameraControllerButton"));
  auto* popup = moduleView->findChild<QObject*>(QStringLiteral("visibleCameraControllerPopup"));
  if (!gear || !gear->isVisible() || !gear->isEnabled() || !popup)
    return Fail("the monitor shows no enabled gear for the live camera");
  scene.MoveTo(ItemSceneRect(gear).center().toPoint());
  popupMs = scene.MsToNextFrame([&scene, gear] { scene.Click(gear); });
  if (!WaitOpened(popup, 5000))
    return failures + Fail("the gear did not open the controller popup");
  scene.MoveAway();
  QTest::qWait(500);
  const QImage shot = scene.Shot(QStringLiteral("monitor-controller-popup.png"));
  failures += scene.CheckPopupsInside(QStringLiteral("monitor-controller-popup.png"), PopupName(popup));
  {
    const QRect p = ItemSceneRect(popup->property("contentItem").value<QQuickItem*>()).toRect();
    const QRect c = ItemSceneRect(controller.get()).toRect();
    const QRect leftRect = ItemSceneRect(camera->view()).toRect();
    std::printf("monitor-controller-popup.png: popup %d,%d %dx%d, controller %d,%d %dx%d, upper module %d,%d %dx%d\n",
                p.x(), p.y(), p.width(), p.height(), c.x(), c.y(), c.width(), c.height(), leftRect.x(), leftRect.y(),
                leftRect.width(), leftRect.height());
    if (p.width() != 402 || p.height() != 338)
      failures += Fail("monitor-controller-popup.png: the popup is not the controller's size plus its title");
    const int blue = PixelsNear(shot, c.adjusted(2, 60, -2, -2), QColor(0x30, 0x50, 0x70), 6);
    if (!p.contains(c) || blue < (c.width() - 4) * (c.height() - 62) * 9 / 10)
      failures += Fail("monitor-controller-popup.png: the controller is not drawn inside the popup");
    if (p.bottom() > ItemSceneRect(moduleView).toRect().top() + 1 || !leftRect.intersects(p))
      failures += Fail("monitor-controller-popup.png: the popup is not over the upper frame");
    if (!left->dimmed() || right->dimmed())
      failures += Fail("monitor-controller-popup.png: the upper frame is not the one dimmed");
    // The upper frame beside the popup is darker than before.
    const QRect outside(leftRect.left(), leftRect.top(), std::max(0, p.left() - leftRect.left() - 2),
                        leftRect.height());
    const int changed = PixelsChanged(before, shot, outside, 2);
    const int darkerNeeded = outside.width() * outside.height() / 2;
    std::printf("monitor-controller-popup.png: %d of %d pixels of the upper frame beside the popup dimmed\n", changed,
                outside.width() * outside.height());
    if (outside.width() < 20 || changed < darkerNeeded)
      failures += Fail("monitor-controller-popup.png: no dimming over the upper frame");
    const QRect monitorRect = ItemSceneRect(moduleView).toRect().adjusted(70, 0, 0, 0);
    if (PixelsChanged(before, shot, monitorRect, 2) > monitorRect.width() * monitorRect.height() / 10)
      failures += Fail("monitor-controller-popup.png: the monitor's own frame dimmed");
  }
  // Popped out to its window.
  QQuickItem* popOut = FindFirstItem(scene.root(), QStringLiteral("visPopOutControllerButton"));
  scene.Click(popOut);
  auto* window = camera->view()->findChild<QQuickWindow*>(QStringLiteral("controllerWindow"));
  if (!window || !QTest::qWaitFor([window] { return window->isVisible(); }, 5000))
    failures += Fail("the pop-out button did not show the controller window");
  else if (camera->irCameraControllerLocation() != ImageryViewModuleModel::IN_WINDOW || controller->window() != window)
    failures += Fail("the controller is not in its window");
  if (!QTest::qWaitFor([left] { return !left->dimmed(); }, 3000))
    failures += Fail("the upper frame stayed dimmed after the popup closed");
  if (window)
    window->close();
  QTest::qWait(300);
  view->requestActivate();
  QTest::qWait(300);

  // A camera controller module of the stream, made through the same seam.
  Module* controllerModule =
      support.addStreamModule(scene.backend(), right, ModuleKind::CAMERA_CONTROLLER, camera->documentModel(), 0);
  if (!controllerModule ||
      !QTest::qWaitFor([controllerModule] { return controllerModule->view() && controllerModule->view()->width() > 0; },
                       5000))
    return failures + Fail("no camera controller module");
  QTest::qWait(500);
  const QImage hosted = scene.Shot(QStringLiteral("cameracontroller-module.png"));
  {
    const QRect m = ItemSceneRect(controllerModule->view()).toRect();
    const QRect c = ItemSceneRect(controller.get()).toRect();
    std::printf("cameracontroller-module.png: module %d,%d %dx%d, controller %d,%d %dx%d\n", m.x(), m.y(), m.width(),
                m.height(), c.x(), c.y(), c.width(), c.height());
    if (c != m || camera->irCameraControllerLocation() != ImageryViewModuleModel::IN_MODULE)
      failures += Fail("cameracontroller-module.png: the controller does not fill the module");
    const int blue = PixelsNear(hosted, m.adjusted(0, 70, 0, 0), QColor(0x30, 0x50, 0x70), 6);
    if (blue < m.width() * (m.height() - 70) * 95 / 100)
      failures += Fail("cameracontroller-module.png: the module does not show the controller over its whole area");
  }
  right->deleteModule(controllerModule);
  if (!QTest::qWaitFor([camera] { return camera->irCameraControllerLocation() == ImageryViewModuleModel::IN_POPUP; },
                       3000))
    failures += Fail("the closed module did not give the controller back");
  support.setControllerView(camera, 0, nullptr);
  controller.reset();
  for (int f = 0; f < tab->frames()->size(); ++f)
    tab->frames()->at(f)->deleteAllModules();
  QTest::qWait(300);
  support.releaseDocuments();
  return failures;
}

int ShootMonitor(CScene& scene)
{
  double zoomMs = -1;
  double imageMs = -1;
  double popupMs = -1;
  int failures = ShootZoom(scene, zoomMs, imageMs);
  failures += ShootLive(scene, popupMs);
  std::printf("figures: a stepped 640x512 picture to its frame on the screen %.1f ms (median of 8, both views), "
              "zoom click to the next frame %.1f ms, gear click to the popup's first frame %.1f ms (then the 175 ms "
              "fade)\n",
              imageMs, zoomMs, popupMs);
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("monitor", ShootMonitor, 1280, 800, kShootWait);
