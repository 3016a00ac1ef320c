// Photographs how an image view shows its recording, in the application
// window under an X server of its own, driven as a user drives it:
//   qorapp_shots display <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. Starts Xvfb and runs itself there with --shoot (bounded waits).
// 2. --shoot opens a generated 640 x 512 recording of moving frames in a
//    window too short for the minimap; the view options button opens the
//    configuration: view-config.png, the minimap's warning sign shown; a
//    click on "Flip Horizontally" mirrors the picture (the picture after
//    equals the one before reversed, row by row).
// 3. The configuration's help button, two topics opened:
//    view-config-help.png, the help inside the window with those paragraphs.
// 4. The zoom percentage button, "1500" typed: zoom-popup.png, the field's
//    border red and the zoom unchanged; Escape closes it.
// 5. A recording whose frames cycle presets 0, 1 and 2, the presets button
//    and preset 1: preset-popup.png, preset 1 highlighted and only frames
//    of preset 1 shown.
// 6. The palettes button, the pointer resting on another palette of the
//    list of all categories: palette-preview.png, the picture in the
//    previewed palette; away, the picture in the palette in use again; a
//    click keeps the palette, first in recently used.
// Every popup lies inside the window.

#include "../MovingRecording.h"
#include "../TestApplication.h"
#include "../WindowTestSupport.h"
#include "../qml/ImageViewTestSupport.h"
#include "ShotScenes.h"
#include "WindowPictures.h"
#include "XvfbSession.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/tools/PaletteCategory.h"
#include "app/tools/PaletteRecentlyUsedModel.h"
#include "qorir/display/PaletteListModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorui/lists/ObjectListModel.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr auto kShootWait = std::chrono::seconds(240);

int Fail(const std::string& message)
{
  std::fprintf(stderr, "qorapp_shots display: %s\n", message.c_str());
  return 1;
}

QObject* Popup(QQuickItem* moduleView, const char* name)
{
  return moduleView->findChild<QObject*>(QLatin1String(name));
}

QQuickItem* PopupContent(QObject* popup)
{
  return popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
}

bool WaitVisible(QObject* popup, bool visible, int ms = 3000)
{
  return popup && QTest::qWaitFor([&] { return popup->property("visible").toBool() == visible; }, ms);
}

// The popup's rectangle in the window.
QRectF PopupRect(QObject* popup)
{
  auto* item = popup ? popup->property("popupItem").value<QQuickItem*>() : nullptr;
  if (!item)
    item = PopupContent(popup) ? PopupContent(popup)->parentItem() : nullptr;
  return ItemSceneRect(item);
}

int CheckInside(QQuickWindow* view, QObject* popup, const char* shot)
{
  const QRectF r = PopupRect(popup);
  std::printf("%s: popup at %.0f, %.0f, %.0f x %.0f in %d x %d\n", shot, r.x(), r.y(), r.width(), r.height(),
              view->width(), view->height());
  if (r.isEmpty() || r.left() < -0.5 || r.top() < -0.5 || r.right() > view->width() + 0.5 ||
      r.bottom() > view->height() + 0.5)
    return Fail(std::string(shot) + ": the popup is not inside the window");
  return 0;
}

bool Near(QRgb a, QRgb b, int tolerance)
{
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The share of the rectangle's middle half whose pixels in `after` equal
// those of `before` reversed left to right (a pixel of rounding allowed).
double MirroredShare(const QImage& before, const QImage& after, const QRect& r)
{
  int samples = 0;
  int matches = 0;
  for (int y = r.top() + r.height() / 4; y < r.bottom() - r.height() / 4; y += 3) {
    for (int x = r.left() + r.width() / 4; x < r.right() - r.width() / 4; x += 3) {
      const int mx = r.left() + r.right() - x;
      const QRgb want = after.pixel(x, y);
      bool found = false;
      for (int d = -1; d <= 1 && !found; ++d)
        found = Near(before.pixel(mx + d, y), want, 8);
      ++samples;
      matches += found ? 1 : 0;
    }
  }
  return samples > 0 ? double(matches) / samples : 0.0;
}

// How many sampled pixels of the rectangle differ between the pictures.
double ChangedShare(const QImage& a, const QImage& b, const QRect& r)
{
  int samples = 0;
  int changed = 0;
  for (int y = r.top() + 2; y < r.bottom() - 2; y += 4) {
    for (int x = r.left() + 2; x < r.right() - 2; x += 4) {
      ++samples;
      changed += Near(a.pixel(x, y), b.pixel(x, y), 6) ? 0 : 1;
    }
  }
  return samples > 0 ? double(changed) / samples : 0.0;
}

QImage Grab(QQuickWindow* view)
{
  QTest::qWait(250);
  return view->grabWindow();
}

int ShootViewConfig(QQuickWindow* view, QQuickItem* moduleView, qor::ir::DocumentModel* document,
                    const QString& folder)
{
  int failures = 0;
  QQuickItem* picture = FindFirstItem(moduleView, QStringLiteral("imageryView"));
  if (!picture)
    return Fail("view-config.png: no picture");
  if (Popup(moduleView, "viewConfigPopup"))
    failures += Fail("view-config.png: the configuration made before its button opened it");
  // The tallest window in which the minimap has no room, which still holds
  // the popup.
  QQuickItem* minimap = FindFirstItem(moduleView, QStringLiteral("minimap"));
  for (int height = 560; height >= 500 && minimap && minimap->isVisible(); height -= 5) {
    ShowActive(view, 1280, height);
    QTest::qWait(150);
  }
  std::printf("view-config.png: window %d high, minimap %s\n", view->height(),
              minimap && minimap->isVisible() ? "shown" : "hidden");
  QTest::mouseMove(view, QPoint(view->width() - 5, 5));
  const QRect pictureRect = ItemSceneRect(picture).toRect().adjusted(1, 1, -1, -1);
  const QImage upright = Grab(view);
  // The button makes the popup the first time it opens it.
  const bool clicked = ClickItem(view, FindFirstItem(moduleView, QStringLiteral("viewOptionsButton")));
  QObject* popup = Popup(moduleView, "viewConfigPopup");
  if (!clicked || !popup || !WaitVisible(popup, true))
    return Fail("view-config.png: the configuration did not open");
  QQuickItem* content = PopupContent(popup);
  QQuickItem* warning = FindFirstItem(content, QStringLiteral("minimapHiddenIcon"));
  QQuickItem* minimapSwitch = FindFirstItem(content, QStringLiteral("minimapSwitch"));
  if (!ClickItem(view, FindFirstItem(content, QStringLiteral("flipHorizontallySwitch"))))
    return Fail("view-config.png: no flip switch");
  if (!document->imageViewHFlip())
    failures += Fail("view-config.png: the flip switch did not flip the document");
  QTest::mouseMove(view, ItemSceneRect(FindFirstItem(content, QStringLiteral("viewConfigTitle"))).center().toPoint());
  QTest::qWait(300);
  const QImage shot = TakePicture(view, folder, QStringLiteral("view-config.png"));
  failures += CheckInside(view, popup, "view-config.png");
  std::printf("view-config.png: minimap switch %.0f wide, warning sign %s\n",
              minimapSwitch ? minimapSwitch->width() : -1.0, warning && warning->isVisible() ? "shown" : "hidden");
  if (!warning || !warning->isVisible() || !minimapSwitch || std::lround(minimapSwitch->width()) != 339)
    failures += Fail("view-config.png: the hidden minimap has no warning sign beside a narrowed switch");
  else if (PixelsNear(shot, ItemSceneRect(warning).toRect(), QColor(0xff, 0xa3, 0x00), 40) < 10)
    failures += Fail("view-config.png: the warning sign is not drawn in gold");
  QMetaObject::invokeMethod(popup, "close");
  if (!WaitVisible(popup, false))
    failures += Fail("view-config.png: the configuration did not close");
  QTest::mouseMove(view, QPoint(view->width() - 5, 5));
  const QImage flipped = Grab(view);
  const double share = MirroredShare(upright, flipped, pictureRect);
  const double changed = ChangedShare(upright, flipped, pictureRect);
  std::printf("view-config.png: %.1f %% of the flipped picture mirrors the upright one (%.1f %% changed)\n",
              100 * share, 100 * changed);
  if (share < 0.95 || changed < 0.05)
    failures += Fail("view-config.png: the flipped picture is not the upright one reversed");
  document->setImageViewHFlip(false);
  return failures;
}

// The help of the configuration, opened by its help button, two topics
// expanded: view-config-help.png, inside the window, the paragraphs shown.
int ShootHelp(QQuickWindow* view, QQuickItem* moduleView, const QString& folder)
{
  int failures = 0;
  QObject* help = Popup(moduleView, "viewConfigHelpDialog");
  const bool clicked = ClickItem(view, FindFirstItem(moduleView, QStringLiteral("viewOptionsButton")));
  QObject* popup = Popup(moduleView, "viewConfigPopup");
  if (!clicked || !popup || !WaitVisible(popup, true))
    return Fail("view-config-help.png: the configuration did not open");
  if (!ClickItem(view, FindFirstItem(PopupContent(popup), QStringLiteral("viewConfigHelpButton"))) ||
      !WaitVisible(help, true))
    return Fail("view-config-help.png: the help button did not open the help");
  if (!WaitVisible(popup, false))
    failures += Fail("view-config-help.png: the configuration stays open under the help");
  QQuickItem* content = PopupContent(help);
  for (const char* topic : {"minimapSwitchButtonHeader", "loopSwitchButtonHeader"})
    ClickItem(view, FindFirstItem(content, QLatin1String(topic)));
  QTest::mouseMove(view, QPoint(5, view->height() - 5));
  TakePicture(view, folder, QStringLiteral("view-config-help.png"));
  failures += CheckInside(view, help, "view-config-help.png");
  QQuickItem* paragraph = FindFirstItem(content, QStringLiteral("minimapSwitchButtonParagraph"));
  QQuickItem* closed = FindFirstItem(content, QStringLiteral("rotationSwitchButtonParagraph"));
  std::printf("view-config-help.png: mini map paragraph %s, rotation paragraph %s\n",
              paragraph && paragraph->isVisible() ? "shown" : "hidden", closed && closed->isVisible() ? "shown" : "hidden");
  if (!paragraph || !paragraph->isVisible() || !closed || closed->isVisible())
    failures += Fail("view-config-help.png: the topics do not open on their own");
  if (!ClickItem(view, FindFirstItem(help->property("footer").value<QQuickItem*>(), QStringLiteral("helpCloseButton"))) ||
      !WaitVisible(help, false))
    failures += Fail("view-config-help.png: Close did not close the help");
  return failures;
}

int ShootZoom(QQuickWindow* view, QQuickItem* moduleView, qor::ir::DocumentModel* document, const QString& folder)
{
  int failures = 0;
  QObject* popup = Popup(moduleView, "zoomActionsPopup");
  const double before = document->imageViewZoom();
  if (!ClickItem(view, FindFirstItem(moduleView, QStringLiteral("zoomPercentageButton"))) ||
      !WaitVisible(popup, true))
    return Fail("zoom-popup.png: the zoom popup did not open");
  QTest::qWait(250);
  QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
  for (const char key : {'1', '5', '0', '0'})
    QTest::keyClick(view, key);
  QQuickItem* content = PopupContent(popup);
  QQuickItem* field = FindFirstItem(content, QStringLiteral("zoomTextField"));
  QQuickItem* accept = FindFirstItem(content, QStringLiteral("setZoomButton"));
  QTest::mouseMove(view, QPoint(view->width() - 5, 5));
  const QImage shot = TakePicture(view, folder, QStringLiteral("zoom-popup.png"));
  failures += CheckInside(view, popup, "zoom-popup.png");
  const QString text = field ? field->property("text").toString() : QString();
  std::printf("zoom-popup.png: field \"%s\", zoom %.3f (was %.3f), accept %s\n", qUtf8Printable(text),
              document->imageViewZoom(), before, accept && accept->isEnabled() ? "enabled" : "disabled");
  // 150 on the way was a zoom; 1500 is none.
  if (text != QStringLiteral("1500") || std::abs(document->imageViewZoom() - 1.5) > 1e-9 || !accept ||
      accept->isEnabled())
    failures += Fail("zoom-popup.png: 1500 was not refused");
  if (field) {
    // The border's left edge, in the middle of the field's height.
    const QRect r = ItemSceneRect(field).toRect();
    if (PixelsNear(shot, QRect(r.left(), r.top() + 4, 2, r.height() - 8), QColor(Qt::red), 40) < 4)
      failures += Fail("zoom-popup.png: the refused value's border is not red");
  }
  QTest::keyClick(view, Qt::Key_Escape);
  if (!WaitVisible(popup, false))
    failures += Fail("zoom-popup.png: Escape did not close the popup");
  if (document->imageViewZoom() != before)
    failures += Fail("zoom-popup.png: the zoom was not put back");
  return failures;
}

int ShootPresets(QQuickWindow* view, Backend* backend, WindowModel* window, const QString& folder)
{
  ImageViewTestSupport support;
  const QString url = support.writePresetRecording(QStringLiteral("cycle"), {0, 1, 2}, 10, 320, 256);
  if (url.isEmpty())
    return Fail("preset-popup.png: no preset recording");
  // After the first recording closed its tab stays, and the new view waits
  // to be placed: it goes into the first frame, as a user would put it.
  backend->openFile(url);
  Tab* tab = window->tabs()->size() > 0 ? window->tabs()->at(0) : nullptr;
  if (!tab)
    return Fail("preset-popup.png: the preset recording made no tab");
  if (backend->newModuleIsWaiting()) {
    backend->insertNewModuleOnTab(tab, 0);
    backend->completeNewModuleInsertOnAllTabs();
  }
  auto* module = qobject_cast<ImageryViewModuleModel*>(tab->frames()->at(0)->selectedModule());
  qor::ir::DocumentModel* document = module ? module->documentModel() : nullptr;
  if (!document || !QTest::qWaitFor([document] { return !document->image().isNull() && document->filePlayer()->opened(); },
                                    30000) || !module->view())
    return Fail("preset-popup.png: the preset recording shows no picture");
  QTest::qWait(500);
  document->filePlayer()->setPlaySpeed(0);
  QQuickItem* moduleView = module->view();
  QObject* popup = Popup(moduleView, "presetPopup");
  if (!document->isSequencing())
    return Fail("preset-popup.png: the recording does not sequence");
  QQuickItem* button = FindFirstItem(moduleView, QStringLiteral("presetPopupButton"));
  (void)QTest::qWaitFor([&] { return button && button->isVisible(); }, 3000);
  if (!ClickItem(view, button) || !WaitVisible(popup, true))
    return Fail("preset-popup.png: the presets button did not open the popup");
  int failures = 0;
  QQuickItem* one = FindFirstItem(PopupContent(popup), QStringLiteral("presetButton1"));
  if (!ClickItem(view, one))
    return Fail("preset-popup.png: no preset 1 button");
  if (document->activePreset() != 1)
    failures += Fail("preset-popup.png: preset 1 was not chosen");
  QTest::mouseMove(view, QPoint(view->width() - 5, 5));
  qor::ir::FilePlayerModel* player = document->filePlayer();
  (void)QTest::qWaitFor([&] { return player->frameNumber() % 3 == 1; }, 5000);
  std::vector<uint> frames{player->frameNumber()};
  for (int i = 0; i < 3; ++i) {
    const uint before = player->frameNumber();
    player->step(1);
    (void)QTest::qWaitFor([&] { return player->frameNumber() != before; }, 5000);
    frames.push_back(player->frameNumber());
  }
  std::string seen;
  for (uint frame : frames) {
    seen += std::to_string(frame) + " ";
    if (frame % 3 != 1)
      failures += Fail("preset-popup.png: frame " + std::to_string(frame) + " is not of preset 1");
  }
  std::printf("preset-popup.png: preset %d, frames %s\n", document->activePreset(), seen.c_str());
  const QImage shot = TakePicture(view, folder, QStringLiteral("preset-popup.png"));
  failures += CheckInside(view, popup, "preset-popup.png");
  QQuickItem* picture = FindFirstItem(moduleView, QStringLiteral("imageryView"));
  const QRect pictureRect = ItemSceneRect(picture).toRect();
  const QRect left(pictureRect.left(), pictureRect.top(), std::max(1, int(PopupRect(popup).left()) - pictureRect.left()),
                   pictureRect.height());
  if (!picture || !PictureHasDetail(shot, left.intersected(pictureRect)))
    failures += Fail("preset-popup.png: the preset's picture shows nothing");
  if (!one->property("highlighted").toBool())
    failures += Fail("preset-popup.png: preset 1 is not highlighted");
  QMetaObject::invokeMethod(popup, "close");
  WaitVisible(popup, false);
  return failures;
}

int ShootPalettes(QQuickWindow* view, Backend* backend, ImageryViewModuleModel* module, const QString& folder)
{
  int failures = 0;
  QQuickItem* moduleView = module->view();
  qor::ir::DocumentModel* document = module->documentModel();
  QQuickItem* picture = FindFirstItem(moduleView, QStringLiteral("imageryView"));
  QObject* popup = Popup(moduleView, "palettePopup");
  QQuickItem* button = FindVisibleItem(moduleView, QStringLiteral("PalettesButton"));
  if (!picture || !popup || !button)
    return Fail("palette-preview.png: no picture, palette popup or palettes button");
  const QStringList names = backend->corvixModel()->palettes()->paletteNames();
  const int inUse = document->paletteIndex();
  const QRect pictureRect = ItemSceneRect(picture).toRect().adjusted(1, 1, -1, -1);
  QTest::mouseMove(view, QPoint(view->width() - 5, 5));
  const QImage restoredBefore = Grab(view);
  if (!ClickItem(view, button) || !WaitVisible(popup, true))
    return Fail("palette-preview.png: the palettes button did not open the popup");
  QTest::qWait(300);
  QQuickItem* content = PopupContent(popup);
  QQuickItem* entry = FindFirstItem(content, QStringLiteral("allPalettesSelectionButton_Ironbow"));
  const int ironbow = int(names.indexOf(QStringLiteral("Ironbow")));
  if (!entry || ironbow < 0 || ironbow == inUse)
    return Fail("palette-preview.png: no Ironbow entry");
  QTest::mouseMove(view, ItemSceneRect(entry).center().toPoint());
  if (!QTest::qWaitFor([&] { return document->paletteIndex() == ironbow; }, 2000))
    failures += Fail("palette-preview.png: resting on Ironbow did not preview it");
  const QImage shot = TakePicture(view, folder, QStringLiteral("palette-preview.png"));
  failures += CheckInside(view, popup, "palette-preview.png");
  QQuickItem* previewName = FindFirstItem(content, QStringLiteral("palettePreviewName"));
  const QString title = previewName ? previewName->property("text").toString() : QString();
  std::printf("palette-preview.png: title \"%s\", category %d\n", qUtf8Printable(title),
              popup->property("categoryIndex").toInt());
  if (title != QStringLiteral("Ironbow (Previewing)") || popup->property("categoryIndex").toInt() != 0)
    failures += Fail("palette-preview.png: the title does not say Ironbow is previewed over \"All\"");
  // The picture's part left of the popup, or all of it.
  QRect visible = pictureRect.intersected(QRect(0, 0, int(PopupRect(popup).left()), view->height()));
  if (visible.width() < 40)
    visible = pictureRect;
  const double previewChanged = ChangedShare(restoredBefore, shot, visible);
  std::printf("palette-preview.png: %.1f %% of the picture changed with the preview\n", 100 * previewChanged);
  if (previewChanged < 0.3)
    failures += Fail("palette-preview.png: the previewed palette does not show on the picture");
  // Away: the palette in use is back.
  QTest::mouseMove(view, ItemSceneRect(FindFirstItem(content, QStringLiteral("paletteTitleRectangle"))).center().toPoint());
  if (!QTest::qWaitFor([&] { return document->paletteIndex() == inUse; }, 2000))
    failures += Fail("palette-preview.png: leaving the entry did not restore the palette");
  const QImage restored = Grab(view);
  const double restoredChanged = ChangedShare(restoredBefore, restored, visible);
  std::printf("palette-preview.png: %.1f %% of the picture differs after the restore\n", 100 * restoredChanged);
  if (restoredChanged > 0.02)
    failures += Fail("palette-preview.png: the restored picture is not the one in use");
  // A click keeps it and puts it first.
  QTest::mouseMove(view, ItemSceneRect(entry).center().toPoint());
  QTest::qWait(100);
  QTest::mouseClick(view, Qt::LeftButton, {}, ItemSceneRect(entry).center().toPoint());
  if (!WaitVisible(popup, false))
    failures += Fail("palette-preview.png: a click did not close the popup");
  QObject* first = backend->paletteRecentlyUsedModel()->lastFourPalettesListModel()->at(0);
  const QString firstName = first ? first->property("internalName").toString() : QString();
  std::printf("palette-preview.png: kept %s, first recently used %s\n", qUtf8Printable(names.value(document->paletteIndex())),
              qUtf8Printable(firstName));
  if (document->paletteIndex() != ironbow || firstName != QStringLiteral("Ironbow"))
    failures += Fail("palette-preview.png: the clicked palette was not kept first in recently used");
  return failures;
}

int Shoot(const QString& folder)
{
  const CShotSession session(folder);
  QQuickWindow* view = session.view;
  if (!view)
    return Fail("no window shown");
  // Short, so that the minimap has no room, yet tall enough for the popup.
  ShowActive(view, 1280, 560);
  QTest::qWait(300);
  const QTemporaryDir recordings;
  constexpr int kFrames = 30;
  const QString url = WriteTestContainer(recordings.path(), QStringLiteral("moving"), kFrames, 640, 512,
                                         MovingDiscPixels(640, 512, kFrames));
  if (url.isEmpty())
    return Fail("no recording written");
  Backend* backend = session.backend;
  ImageryViewModuleModel* module = OpenAndShow(backend, session.window, url);
  if (!module)
    return Fail("the recording shows no picture");
  qor::ir::DocumentModel* document = module->documentModel();
  document->filePlayer()->setPlaySpeed(0);
  document->filePlayer()->jumpTo(3);
  QTest::qWait(600);
  QQuickItem* moduleView = module->view();
  if (!moduleView)
    return Fail("no module view");
  int failures = ShootViewConfig(view, moduleView, document, folder);
  ShowActive(view, 1280, 800);
  QTest::qWait(400);
  failures += ShootHelp(view, moduleView, folder);
  failures += ShootZoom(view, moduleView, document, folder);
  failures += ShootPalettes(view, backend, module, folder);
  backend->closeAllOpenFiles();
  QTest::qWait(400);
  failures += ShootPresets(view, backend, session.window, folder);
  backend->closeAllOpenFiles();
  QTest::qWait(200);
  return failures == 0 ? 0 : 1;
}

} // namespace

int DisplayShotsMain(int argc, char** argv)
{
  return RunShotScene(argc, argv, "display", Shoot, kShootWait);
}

QOR_SHOT_SCENE("display", DisplayShotsMain);
