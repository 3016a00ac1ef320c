// Photographs the image view's live branches in the application window
// under an X server of its own, over the test-only stand-in camera
// document (cameras are not part of this program):
//   qorapp_shots imageviewlive <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. A generated recording opened through the root object: its module shows
//    no live group, no controller buttons and, even with the picker flag
//    on, no bad-pixel editing bar.
// 2. A stand-in camera in the window's first frame: a click on the record
//    button starts the recording, a click on the record information button
//    opens its popup: imageview-live-standin.png, the live group in the
//    bar between the export button and the analysis group, the popup over
//    the bar (its bottom edge at or above the bar's top) and the
//    information glyph accent blue.
// 3. A controller view handed to the module: the controller button opens
//    the popup and its pop-out button moves the view into its own window.
// 4. "Edit Bad Pixels..." of the correction menu, a space-bar toggle, then
//    imageview-badpixel-bar.png: the bar over the command bar (its width,
//    33 high, orange border) and blue and orange marks on the picture; a
//    click on accept hides it and shows the saved message.

#include "../qml/ImageViewTestSupport.h"
#include "ShotScenes.h"
#include "SceneSupport.h"
#include "app/containers/WindowModel.h"
#include "app/backend/Backend.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"

#include <QColor>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QVariantMap>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr auto kShootWait = std::chrono::seconds(200);

int CheckFileHidesLiveBranches(CScene& scene)
{
  int failures = 0;
  ImageryViewModuleModel* module = scene.OpenMoving(QStringLiteral("file"), 2, 64, 48);
  if (!module)
    return 1;
  QTest::qWait(400);
  QQuickItem* moduleView = module->view();
  if (!moduleView)
    return Fail("the recording shows no image view");
  for (const char* name : {"liveButtonsRowLayout", "recordButton", "infraredControllerButton",
                           "visibleControllerButton"}) {
    QQuickItem* item = FindFirstItem(moduleView, QLatin1String(name));
    if (!item || item->isVisible())
      failures += Fail(std::string("a file shows its ") + name);
  }
  QQuickItem* picker = FindFirstItem(moduleView, QStringLiteral("imageryView"));
  QQuickItem* editingBar = FindFirstItem(moduleView, QStringLiteral("editBadPixelsRectangle"));
  if (!picker || !editingBar)
    return failures + Fail("no image or editing bar in the file's module");
  // The picker on: its bindings ran once a frame shows it; the bar must
  // still be hidden then.
  picker->setProperty("badPixelPickerEnabled", true);
  if (!picker->property("badPixelPickerEnabled").toBool() || !scene.WaitForFrame())
    failures += Fail("the file's picker did not switch on");
  if (editingBar->isVisible())
    failures += Fail("a file shows the bad-pixel editing bar");
  picker->setProperty("badPixelPickerEnabled", false);
  scene.backend()->closeAllOpenFiles();
  (void)QTest::qWaitFor([&scene] { return scene.backend()->openFilesOverviewListModel()->size() == 0; }, 10000);
  return failures;
}

int ShootLive(CScene& scene)
{
  QQuickWindow* view = scene.view();
  int failures = CheckFileHidesLiveBranches(scene);

  // ---- the stand-in camera: record, record information ----------------------
  ImageViewTestSupport support;
  ImageryViewModuleModel* module = support.addCameraView(scene.backend(), true, false, QStringLiteral("Stand-in camera"));
  auto* document = module ? qobject_cast<LiveDocumentStandIn*>(module->documentModel()) : nullptr;
  if (!document)
    return failures + Fail("no stand-in camera view");
  // Presets 0 and 2; (20, 20) bad in both, (40, 24) in preset 0 only.
  const QVariantMap maps{{QStringLiteral("0"), QVariantList{QVariantList{20, 20}, QVariantList{40, 24}}},
                         {QStringLiteral("2"), QVariantList{QVariantList{20, 20}}}};
  if (!support.seedCorrections(document, 64, 48, 0x05, maps))
    return failures + Fail("the stand-in's corrections were not stored");
  document->setActivePreset(-1);
  if (!QTest::qWaitFor([module] { return module->view() && module->view()->width() > 0 && module->allButtonsEnabled(); },
                       10000))
    return failures + Fail("the stand-in camera's view is not ready");
  QQuickItem* moduleView = module->view();
  QTest::qWait(500);
  auto* record = qobject_cast<RecorderStandIn*>(document->record());
  auto* settings = record ? record->settingsModel() : nullptr;
  if (settings)
    settings->setProperty("startCondition", 1);
  QQuickItem* recordButton = FindFirstItem(moduleView, QStringLiteral("recordButton"));
  if (!scene.Click(recordButton))
    return failures + Fail("no record button");
  if (!QTest::qWaitFor([record] { return record->m_recording; }, 3000))
    failures += Fail("the record button did not start the recording");
  if (!QTest::qWaitFor([moduleView] { return moduleView->property("recordInfoPopup").value<QObject*>() != nullptr; },
                       5000))
    return failures + Fail("the record information popup was not loaded");
  QObject* infoPopup = moduleView->property("recordInfoPopup").value<QObject*>();
  QQuickItem* infoButton = FindFirstItem(moduleView, QStringLiteral("recordInfoButton"));
  scene.Click(infoButton);
  if (!WaitOpened(infoPopup, 5000))
    failures += Fail("the record information button did not open its popup");
  scene.MoveAway();
  QTest::qWait(400);
  const QImage live = scene.Shot(QStringLiteral("imageview-live-standin.png"));
  failures += scene.CheckPopupsInside(QStringLiteral("imageview-live-standin.png"), PopupName(infoPopup));
  {
    QQuickItem* group = FindFirstItem(moduleView, QStringLiteral("liveButtonsRowLayout"));
    QQuickItem* bar = FindFirstItem(moduleView, QStringLiteral("primaryButtonBarRectangle"));
    QQuickItem* exportButton = FindFirstItem(moduleView, QStringLiteral("exportActionsButton"));
    QQuickItem* analysis = FindFirstItem(moduleView, QStringLiteral("perceptionButtonsRowLayout"));
    QQuickItem* popupItem = PopupContent(infoPopup);
    const QRect g = ItemSceneRect(group).toRect();
    const QRect b = ItemSceneRect(bar).toRect();
    std::printf("imageview-live-standin.png: live group %d,%d %dx%d in the bar %d,%d %dx%d\n", g.x(), g.y(), g.width(),
                g.height(), b.x(), b.y(), b.width(), b.height());
    if (!group || !group->isVisible() || g.top() != b.top() || g.bottom() != b.bottom())
      failures += Fail("imageview-live-standin.png: the live group does not fill the bar's height");
    if (!exportButton || !analysis || g.left() < ItemSceneRect(exportButton).toRect().right() ||
        g.right() > ItemSceneRect(analysis).toRect().left())
      failures += Fail("imageview-live-standin.png: the live group is not between the export button and the analysis "
                       "group");
    if (!popupItem) {
      failures += Fail("imageview-live-standin.png: no record information popup drawn");
    } else {
      const QRect p = ItemSceneRect(popupItem).toRect();
      std::printf("imageview-live-standin.png: popup %d,%d %dx%d\n", p.x(), p.y(), p.width(), p.height());
      if (p.bottom() > b.top() + 1)
        failures += Fail("imageview-live-standin.png: the popup runs over the bar");
      const QRect inside = p.adjusted(20, 60, -20, -20);
      // The record information's page ground beside its tab column.
      if (PixelsNear(live, inside, QColor(0x27, 0x27, 0x27), 8) < inside.width() * inside.height() / 2)
        failures += Fail("imageview-live-standin.png: the popup's page ground is not drawn");
    }
    QQuickItem* glyph = FindFirstItem(moduleView, QStringLiteral("recordInfoGlyph"));
    const int blue = glyph ? PixelsNear(live, ItemSceneRect(glyph).toRect(), QColor(0x18, 0xaa, 0xe2), 40) : 0;
    std::printf("imageview-live-standin.png: %d accent blue pixels in the information glyph\n", blue);
    if (blue < 20)
      failures += Fail("imageview-live-standin.png: the information glyph is not accent blue while its popup shows");
  }
  scene.Click(infoButton);
  if (!WaitVisible(infoPopup, false))
    failures += Fail("the record information button did not close its popup");

  // ---- a controller view popped out to its window ---------------------------
  QQmlEngine* engine = qmlEngine(moduleView);
  QQmlComponent controllerComponent(engine);
  controllerComponent.setData("import QtQuick\nRectangle { implicitWidth: 320; implicitHeight: 200; color: \"#305070\" }",
                              QUrl());
  std::unique_ptr<QQuickItem> controller(qobject_cast<QQuickItem*>(controllerComponent.create()));
  if (!controller)
    return failures + Fail("no controller view made");
  support.setControllerView(module, 0, controller.get());
  auto* controllerPopup = moduleView->findChild<QObject*>(QStringLiteral("cameraControllerPopup"));
  auto* controllerWindow = moduleView->findChild<QQuickWindow*>(QStringLiteral("controllerWindow"));
  scene.Click(FindFirstItem(moduleView, QStringLiteral("infraredControllerButton")));
  if (!WaitOpened(controllerPopup, 5000))
    failures += Fail("the controller button did not open the controller popup");
  failures += scene.CheckPopupsInside(QStringLiteral("controller popup"), QStringLiteral("cameraControllerPopup"));
  scene.Click(FindFirstItem(scene.root(), QStringLiteral("popOutControllerButton")));
  if (!controllerWindow || !QTest::qWaitFor([controllerWindow] { return controllerWindow->isVisible(); }, 5000))
    failures += Fail("the pop-out button did not show the controller window");
  else if (module->irCameraControllerLocation() != ImageryViewModuleModel::IN_WINDOW ||
           controller->window() != controllerWindow)
    failures += Fail("the controller view is not in its window");
  else
    std::printf("controller window %dx%d, view %gx%g\n", controllerWindow->width(), controllerWindow->height(),
                controller->width(), controller->height());
  if (controllerWindow)
    controllerWindow->close();
  QTest::qWait(300);
  view->requestActivate();
  QTest::qWait(300);

  // ---- the bad-pixel editing bar ---------------------------------------------
  // The correction button makes the menu on its first click.
  if (!scene.Click(FindFirstItem(moduleView, QStringLiteral("cocaButton"))))
    return failures + Fail("no correction button");
  auto* coca = moduleView->findChild<QObject*>(QStringLiteral("cocaPopup"));
  if (!coca)
    return failures + Fail("no correction menu");
  if (!WaitOpened(coca))
    failures += Fail("the correction menu did not open");
  failures += scene.CheckPopupsInside(QStringLiteral("correction menu"), QStringLiteral("cocaPopup"));
  if (!scene.Click(FindFirstItem(scene.root(), QStringLiteral("editBadPixelsMenuButton"))))
    failures += Fail("no \"Edit Bad Pixels...\" item in the correction menu");
  QQuickItem* picker = FindFirstItem(moduleView, QStringLiteral("imageryView"));
  QQuickItem* editingBar = FindFirstItem(moduleView, QStringLiteral("editBadPixelsRectangle"));
  if (!picker || !editingBar || !QTest::qWaitFor([editingBar] { return editingBar->isVisible(); }, 10000))
    return failures + Fail("the bad-pixel editing bar did not show");
  // The cursor at the centre (32, 24): a toggle marks it blue.
  picker->forceActiveFocus();
  scene.Key(Qt::Key_Space);
  QTest::qWait(600);
  const QImage editing = scene.Shot(QStringLiteral("imageview-badpixel-bar.png"));
  {
    QQuickItem* bar = FindFirstItem(moduleView, QStringLiteral("primaryButtonBarRectangle"));
    const QRect e = ItemSceneRect(editingBar).toRect();
    const QRect b = ItemSceneRect(bar).toRect();
    std::printf("imageview-badpixel-bar.png: bar %d,%d %dx%d over the command bar %d,%d %dx%d\n", e.x(), e.y(),
                e.width(), e.height(), b.x(), b.y(), b.width(), b.height());
    if (e.topLeft() != b.topLeft() || e.width() != int(moduleView->width()) || e.height() != 33)
      failures += Fail("imageview-badpixel-bar.png: the bar does not cover the command bar");
    const int border = PixelsNear(editing, QRect(e.left(), e.top(), e.width(), 1), QColor(0xff, 0x6a, 0x00), 10);
    if (border < e.width() * 9 / 10)
      failures += Fail("imageview-badpixel-bar.png: no orange border along the bar's top");
    const QRect picture = ItemSceneRect(picker).toRect();
    const int blue = PixelsNear(editing, picture, QColor(0, 0, 255), 10);
    const int orange = PixelsNear(editing, picture, QColor(255, 128, 0), 10);
    std::printf("imageview-badpixel-bar.png: %d blue and %d orange mark pixels\n", blue, orange);
    if (blue < 20 || orange < 10)
      failures += Fail("imageview-badpixel-bar.png: the blue and orange marks are not drawn");
    QQuickItem* title = FindFirstItem(moduleView, QStringLiteral("editBadPixelsTitle"));
    if (!title || PixelsNear(editing, ItemSceneRect(title).toRect(), QColor(0xff, 0x6a, 0x00), 60) < 30)
      failures += Fail("imageview-badpixel-bar.png: the mode title is not drawn");
  }
  scene.Click(FindFirstItem(moduleView, QStringLiteral("acceptPickingButton")));
  if (!QTest::qWaitFor(
          [&] { return !editingBar->isVisible() && !picker->property("badPixelPickerEnabled").toBool(); }, 3000))
    failures += Fail("accept did not end the edit");
  if (module->displayMessage() != QStringLiteral("Bad pixels selections saved."))
    failures += Fail("accept did not show its message");
  const QVariantList states = support.badPixelStates(document, 32, 24);
  if (states.size() != 8 || states[0].toInt() != 1 || states[2].toInt() != 1)
    failures += Fail("the toggled pixel is not bad in both presets after accept");

  support.setControllerView(module, 0, nullptr);
  controller.reset();
  RemoveCameraViews(scene, support);
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("imageviewlive", ShootLive, 1280, 800, kShootWait);
