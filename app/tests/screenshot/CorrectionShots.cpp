// Photographs the camera's user correction and calibration views in the
// application window under an X server of its own, over the test-only
// stand-in camera document (cameras are not part of this program):
//   qorapp_shots correction <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. A generated recording beside the camera: its image view shows no
//    correction button.
// 2. The camera's correction button opens the menu: coca-popup-standin.png,
//    the correction and calibration statuses "Active" in green by pixels.
// 3. A user correction running: coca-popup-in-progress.png, the status and
//    the overlay's frame orange.
// 4. "Perform New Correction..." with "Two Point" hovered:
//    correction-process-popup.png, its right and bottom edges on the menu's,
//    the grid's value cells drawn.
// 5. "Edit Bad Pixels..." and the legend's help button: badpixel-legend.png,
//    the two swatches blue and orange by pixels.
// 6. "Perform New Calibration...", its question answered "Replace": the
//    calibration window with its editor, usercal-window.png, both bars
//    inside the window.

#include "../qml/ImageViewTestSupport.h"
#include "ShotScenes.h"
#include "SceneSupport.h"
#include "WindowPictures.h"
#include "app/backend/Backend.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/tools/UserWindowModels.h"
#include "qorir/player/DocumentModel.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QVariantMap>

#include <cstdio>

namespace {

// Handed to the scene's registration below. It has to exceed all the waits of the scene together,
// the longest single one being 15 seconds for the calibration window.
constexpr auto kShootWait = std::chrono::seconds(240);

// The status colours looked for in the pictures. They are matched with a tolerance of 30, as the
// smoothed edges of text blend into the background.
const QColor kGreen(0x8d, 0xc6, 0x3f);
const QColor kOrange(0xff, 0x6a, 0x00);

// Searches the QObject tree with all its levels, so the root can be a popup or a window, neither
// of which is an item. A null root, an absent name or an object that is no item gives null.
QQuickItem* NamedItem(QObject* root, const char* name)
{
  return root ? root->findChild<QQuickItem*>(QLatin1String(name)) : nullptr;
}

// An item that is not found gives an empty rectangle, which the checks of the calibration window
// test for and report.
QRect SceneRect(QObject* root, const char* name)
{
  QQuickItem* item = NamedItem(root, name);
  return item ? ItemSceneRect(item).toRect() : QRect();
}

// Opens the camera's correction menu from its button, which makes it on its
// first click.
QObject* OpenMenu(CScene& scene, QQuickItem* moduleView)
{
  if (!scene.Click(FindFirstItem(moduleView, QStringLiteral("cocaButton"))))
    return nullptr;
  // Searched for after the click, since there is no popup before the first one. Callers take the
  // returned pointer anew each time they open the menu.
  auto* coca = moduleView->findChild<QObject*>(QStringLiteral("cocaPopup"));
  if (!WaitOpened(coca, 5000))
    return nullptr;
  QTest::qWait(300);
  return coca;
}

// Calls close by name, as the popup is known here only as a QObject, then waits until it is no
// longer visible. False means it was still showing after three seconds. Also used for the process
// popup.
bool CloseMenu(QObject* coca)
{
  QMetaObject::invokeMethod(coca, "close");
  return QTest::qWaitFor([coca] { return !coca->property("visible").toBool(); }, 3000);
}

// Goes through the six stages on one camera view, each starting from the state the one before
// left: the menu closed or open, the editing ended, no window in front. A step that the rest
// depends on returns with the failures so far, while a wrong picture is only counted.
int ShootCorrection(CScene& scene)
{
  int failures = 0;
  // The recording is opened before the camera view is added and stays open beside it, as the
  // counterexample: an image view that must not offer the correction button.
  ImageryViewModuleModel* file = scene.OpenMoving(QStringLiteral("file"), 2, 64, 48);
  if (!file || !file->view())
    return Fail("the recording shows no image view");

  ImageViewTestSupport support;
  ImageryViewModuleModel* module = support.addCameraView(scene.backend(), true, false, QStringLiteral("Stand-in camera"));
  auto* document = module ? qobject_cast<LiveDocumentStandIn*>(module->documentModel()) : nullptr;
  if (!document)
    return failures + Fail("no stand-in camera view");
  // One entry under the key "1" with the single pair 20, 20, which lies inside the 64 x 48 passed
  // along with it.
  const QVariantMap maps{{QStringLiteral("1"), QVariantList{QVariantList{20, 20}}}};
  if (!support.seedCorrections(document, 64, 48, 0x0f, maps))
    return failures + Fail("the stand-in's corrections were not stored");
  support.reportPresets(document, 0x0f, true, false, 1);
  support.reportCorrections(document, 0x02, 0x02, true);
  // The view can be null at first, so the condition tests it before its width. Preset 1 has to be
  // in effect too, or the reports above have not arrived yet.
  if (!QTest::qWaitFor([module] { return module->view() && module->view()->width() > 0 && module->allButtonsEnabled()
                                         && module->effectivePresetNumber() == 1; },
                       10000))
    return failures + Fail("the stand-in camera's view is not ready");
  // Read only after the wait, which has shown that it is not null. All later look-ups of buttons,
  // popups and the calibration window start from it.
  QQuickItem* moduleView = module->view();
  QTest::qWait(500);
  // A button that exists but is hidden passes; only a visible one is a failure.
  if (QQuickItem* button = FindFirstItem(file->view(), QStringLiteral("cocaButton")); button && button->isVisible())
    failures += Fail("the recording's image view shows the correction button");

  // ---- the menu ----------------------------------------------------------------
  QObject* coca = OpenMenu(scene, moduleView);
  if (!coca)
    return failures + Fail("the correction button did not open the menu");
  scene.MoveAway();
  QTest::qWait(300);
  {
    const QImage shot = scene.Shot(QStringLiteral("coca-popup-standin.png"));
    failures += scene.CheckPopupsInside(QStringLiteral("coca-popup-standin.png"), QStringLiteral("cocaPopup"));
    // Counts the green pixels inside the status text's rectangle. Letters cover little of it, so
    // 15 pixels are enough to tell a green text from one in another colour.
    const int correction = PixelsNear(shot, SceneRect(coca, "correctionStatus"), kGreen, 30);
    const int calibration = PixelsNear(shot, SceneRect(coca, "calibrationStatus"), kGreen, 30);
    std::printf("coca-popup-standin.png: %d and %d green status pixels\n", correction, calibration);
    if (correction < 15 || calibration < 15)
      failures += Fail("coca-popup-standin.png: the statuses are not drawn green");
  }

  // ---- a correction running -----------------------------------------------
  module->userCorrectionWindowModel()->setProperty("windowVisible", true);
  QTest::qWait(500);
  // Switching the correction's window on can take the activation away from the main window, so it
  // is asked back before the picture, and again after the switch goes off.
  scene.view()->requestActivate();
  QTest::qWait(300);
  {
    const QImage shot = scene.Shot(QStringLiteral("coca-popup-in-progress.png"));
    const int status = PixelsNear(shot, SceneRect(coca, "correctionStatus"), kOrange, 30);
    const QRect overlay = SceneRect(coca, "correctionInProgressRectangle");
    // The strip is three pixels high, but the limit is eight tenths of its width alone, so a frame
    // one pixel thick passes: an overlay 300 wide needs 240 matches and such a frame gives about
    // 300.
    const int frame = PixelsNear(shot, QRect(overlay.left(), overlay.top(), overlay.width(), 3), kOrange, 30);
    std::printf("coca-popup-in-progress.png: %d orange status pixels, %d of the overlay's top edge\n", status, frame);
    if (status < 15 || frame < overlay.width() * 8 / 10)
      failures += Fail("coca-popup-in-progress.png: the status or the overlay's frame is not orange");
  }
  module->userCorrectionWindowModel()->setProperty("windowVisible", false);
  QTest::qWait(300);
  scene.view()->requestActivate();
  QTest::qWait(300);

  // ---- the correction process popup ------------------------------------------
  if (!coca->property("visible").toBool() && !(coca = OpenMenu(scene, moduleView)))
    return failures + Fail("the menu did not open again");
  // The menu may have closed when the activation changed and been opened again just above, so the
  // process popup is searched for under the current pointer.
  auto* process = coca->findChild<QObject*>(QStringLiteral("correctionPopup"));
  if (!scene.Click(NamedItem(coca, "performNewButton")) || !WaitOpened(process, 5000))
    return failures + Fail("\"Perform New Correction...\" did not open the process popup");
  QQuickItem* twoPoint = NamedItem(process, "twoPointButton");
  // A missing button is not reported here: without the hover no grid shows, and the grid check
  // below fails.
  if (twoPoint)
    scene.MoveTo(ItemSceneRect(twoPoint).center().toPoint());
  QTest::qWait(500);
  {
    const QImage shot = scene.Shot(QStringLiteral("correction-process-popup.png"));
    // A popup is no item and has no scene rectangle of its own, so its background item stands for
    // it.
    const QRect menu = ItemSceneRect(coca->property("background").value<QQuickItem*>()).toRect();
    const QRect popup = ItemSceneRect(process->property("background").value<QQuickItem*>()).toRect();
    std::printf("correction-process-popup.png: menu %d,%d %dx%d, process popup %d,%d %dx%d\n", menu.x(), menu.y(),
                menu.width(), menu.height(), popup.x(), popup.y(), popup.width(), popup.height());
    // The popup has to share the menu's lower right corner. A menu at 400,100 of 360x560 ends at
    // 759,659, and a popup of 340x538 has to start at 420,122 to end there too.
    if (popup.right() != menu.right() || popup.bottom() != menu.bottom() || popup.width() != 340 ||
        popup.height() != 538)
      failures += Fail("correction-process-popup.png: the popup's right and bottom edges are not on the menu's");
    QQuickItem* grid = NamedItem(process, "processGrid");
    if (!grid || !grid->isVisible())
      failures += Fail("correction-process-popup.png: hovering \"Two Point\" shows no grid");
    // The value cells sit on the lighter fill.
    const QColor lighter = QColor(0x2b, 0x2b, 0x33).lighter(170);
    const int fill = PixelsNear(shot, SceneRect(process, "gainValueCell"), lighter, 40);
    std::printf("correction-process-popup.png: %d pixels of the value cell's fill\n", fill);
    if (fill < 100)
      failures += Fail("correction-process-popup.png: the gain cell is not filled");
  }
  // Closing the process popup closes the menu under it.
  if (!CloseMenu(process))
    failures += Fail("the process popup did not close");
  // Nothing closes the menu here; it has to follow the process popup by itself, hence a wait of
  // its own.
  if (!QTest::qWaitFor([coca] { return !coca->property("visible").toBool(); }, 3000))
    failures += Fail("closing the process popup left the menu under it open");
  QTest::qWait(300);

  // ---- the bad-pixel legend ------------------------------------------------------
  if (!(coca = OpenMenu(scene, moduleView)))
    return failures + Fail("the menu did not open for the bad pixels");
  QQuickItem* editButton = NamedItem(coca, "editBadPixelsMenuButton");
  // Written before the click so that a failure can be traced: -1 stands for a button not found, 0
  // for one that is there but hidden.
  std::printf("edit bad pixels button %p visible %d, menu visible %d\n", static_cast<void*>(editButton),
              editButton ? editButton->isVisible() : -1, coca->property("visible").toBool());
  if (!scene.Click(editButton))
    return failures + Fail("no \"Edit Bad Pixels...\" in the menu");
  QQuickItem* editingBar = FindFirstItem(moduleView, QStringLiteral("editBadPixelsRectangle"));
  // Finding the bar is not enough, as it can exist while hidden; its visibility is what shows that
  // editing has begun.
  if (!editingBar || !QTest::qWaitFor([editingBar] { return editingBar->isVisible(); }, 10000))
    return failures + Fail("the bad-pixel editing bar did not show");
  auto* legend = moduleView->findChild<QObject*>(QStringLiteral("badPixelInfoPopup"));
  if (!scene.Click(FindFirstItem(moduleView, QStringLiteral("badPixelsHelpButton"))) || !WaitOpened(legend, 5000))
    return failures + Fail("the help button did not open the legend");
  scene.MoveAway();
  QTest::qWait(400);
  {
    const QImage shot = scene.Shot(QStringLiteral("badpixel-legend.png"));
    // Two pixels are cut off on each side to leave out the swatch's border. The limit of 400
    // pixels is then met by a swatch of at least 24x24, whose inner part is 20x20.
    const int blue = PixelsNear(shot, SceneRect(legend, "allPresetsSwatch").adjusted(2, 2, -2, -2), QColor(0, 0, 255), 8);
    const int orange =
        PixelsNear(shot, SceneRect(legend, "somePresetsSwatch").adjusted(2, 2, -2, -2), QColor(255, 128, 0), 8);
    std::printf("badpixel-legend.png: %d blue and %d orange swatch pixels\n", blue, orange);
    if (blue < 400 || orange < 400)
      failures += Fail("badpixel-legend.png: the swatches are not blue and orange");
  }
  // Ends the editing first, because the next stage needs the correction button and its menu again.
  scene.Click(FindFirstItem(moduleView, QStringLiteral("acceptPickingButton")));
  QTest::qWait(500);

  // ---- the user calibration window -------------------------------------------
  if (!(coca = OpenMenu(scene, moduleView)) || !scene.Click(NamedItem(coca, "newCalButton")))
    return failures + Fail("no \"Perform New Calibration...\" in the menu");
  auto* question = coca->findChild<QObject*>(QStringLiteral("cocaConfirmationDialog"));
  if (!WaitOpened(question, 5000))
    return failures + Fail("replacing the calibration asks nothing");
  scene.Click(NamedItem(question, "confirmButton"));
  QQuickWindow* window = nullptr;
  const bool shown = QTest::qWaitFor(
      [&] {
        // Searched for on every poll, as the window is made after the answer. A loader status of 1
        // means ready; an exposed window alone could still have an empty editor.
        window = moduleView->findChild<QQuickWindow*>(QStringLiteral("userCalibrationWindow"));
        QObject* loader = window ? window->findChild<QObject*>(QStringLiteral("userCalConfigItemLoader")) : nullptr;
        return window && window->isExposed() && loader && loader->property("status").toInt() == 1;
      },
      15000);
  if (!shown)
    return failures + Fail("the calibration window did not show with its editor loaded");
  QTest::qWait(1000);
  {
    // This is a window of its own, outside the scene's main one, so it is grabbed directly and
    // saved into the scene's folder by hand.
    const QImage shot = window->grabWindow();
    shot.save(scene.folder() + QStringLiteral("/usercal-window.png"), "PNG");
    std::printf("usercal-window.png: %d x %d\n", shot.width(), shot.height());
    // Item positions are relative to the window they are in, so the area to stay within starts at
    // 0,0.
    const QRect inside(0, 0, window->width(), window->height());
    for (const char* bar : {"topButtonBarRowLayout", "buttonBarRowLayout"}) {
      const QRect r = SceneRect(window, bar);
      std::printf("usercal-window.png: %s %d,%d %dx%d\n", bar, r.x(), r.y(), r.width(), r.height());
      if (r.isEmpty() || !inside.contains(r))
        failures += Fail(std::string("usercal-window.png: ") + bar + " is not inside the window");
    }
    if (window->width() != 1100 || window->height() != 700)
      failures += Fail("usercal-window.png: the window is not 1100 x 700");
    // The editor drew something between the bars: not one flat colour.
    const QRect editor = SceneRect(window, "userCalConfigItemLoader");
    // Takes the colour at the editor's centre as the reference and fails if more than 98 percent
    // of the area matches it. An editor of 1000x500 needs at least 10000 pixels that differ.
    if (editor.isEmpty() || PixelsNear(shot, editor, shot.pixelColor(editor.center()), 2) > editor.width() * editor.height() * 98 / 100)
      failures += Fail("usercal-window.png: the editor is empty");
  }
  // The window was found below the camera's view, so it is closed before that view is removed.
  window->close();
  QTest::qWait(400);

  // Called while the support object that added the camera view is still alive; it goes out of
  // scope on return.
  RemoveCameraViews(scene, support);
  return failures;
}

} // namespace

// The name is the one given on the command line. The window has to be large enough for the menu
// and the process popup, 538 pixels high, to lie inside it.
QOR_SHOT_WINDOW_SCENE("correction", ShootCorrection, 1280, 800, kShootWait);
