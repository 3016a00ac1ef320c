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

#include "../qml/ImageViewTestSupport.h"
#include "ShotScenes.h"
#include "SceneSupport.h"
#include "app/containers/Frame.h"
#include "app/backend/Backend.h"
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
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr auto kShootWait = std::chrono::seconds(240);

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

// The picture once the recording's worker drew what the view shows now.
QImage Settled(CScene& scene)
{
  QTest::qWait(250);
  return scene.Grab();
}

int ShootViewConfig(CScene& scene, QQuickItem* moduleView, qor::ir::DocumentModel* document)
{
  QQuickWindow* view = scene.view();
  int failures = 0;
  QQuickItem* picture = FindFirstItem(moduleView, QStringLiteral("imageryView"));
  if (!picture)
    return Fail("view-config.png: no picture");
  if (PopupNamed(moduleView, QStringLiteral("viewConfigPopup")))
    failures += Fail("view-config.png: the configuration made before its button opened it");
  // The tallest window in which the minimap has no room, which still holds
  // the popup.
  QQuickItem* minimap = FindFirstItem(moduleView, QStringLiteral("minimap"));
  for (int height = 560; height >= 500 && minimap && minimap->isVisible(); height -= 5)
    scene.Resize(1280, height);
  std::printf("view-config.png: window %d high, minimap %s\n", view->height(),
              minimap && minimap->isVisible() ? "shown" : "hidden");
  scene.MoveTo(QPoint(view->width() - 5, 5));
  const QRect pictureRect = ItemSceneRect(picture).toRect().adjusted(1, 1, -1, -1);
  const QImage upright = Settled(scene);
  // The button makes the popup the first time it opens it.
  const bool clicked = scene.Click(FindFirstItem(moduleView, QStringLiteral("viewOptionsButton")));
  QObject* popup = PopupNamed(moduleView, QStringLiteral("viewConfigPopup"));
  if (!clicked || !popup || !WaitVisible(popup, true))
    return Fail("view-config.png: the configuration did not open");
  QQuickItem* content = PopupContent(popup);
  QQuickItem* warning = FindFirstItem(content, QStringLiteral("minimapHiddenIcon"));
  QQuickItem* minimapSwitch = FindFirstItem(content, QStringLiteral("minimapSwitch"));
  if (!scene.Click(FindFirstItem(content, QStringLiteral("flipHorizontallySwitch"))))
    return Fail("view-config.png: no flip switch");
  if (!document->imageViewHFlip())
    failures += Fail("view-config.png: the flip switch did not flip the document");
  scene.MoveTo(ItemSceneRect(FindFirstItem(content, QStringLiteral("viewConfigTitle"))).center().toPoint());
  QTest::qWait(300);
  const QImage shot = scene.Shot(QStringLiteral("view-config.png"));
  failures += scene.CheckPopupsInside(QStringLiteral("view-config.png"), popup->objectName());
  std::printf("view-config.png: minimap switch %.0f wide, warning sign %s\n",
              minimapSwitch ? minimapSwitch->width() : -1.0, warning && warning->isVisible() ? "shown" : "hidden");
  if (!warning || !warning->isVisible() || !minimapSwitch || std::lround(minimapSwitch->width()) != 339)
    failures += Fail("view-config.png: the hidden minimap has no warning sign beside a narrowed switch");
  else if (PixelsNear(shot, ItemSceneRect(warning).toRect(), QColor(0xff, 0xa3, 0x00), 40) < 10)
    failures += Fail("view-config.png: the warning sign is not drawn in gold");
  QMetaObject::invokeMethod(popup, "close");
  if (!WaitVisible(popup, false))
    failures += Fail("view-config.png: the configuration did not close");
  scene.MoveTo(QPoint(view->width() - 5, 5));
  const QImage flipped = Settled(scene);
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
int ShootHelp(CScene& scene, QQuickItem* moduleView)
{
  QQuickWindow* view = scene.view();
  int failures = 0;
  QObject* help = PopupNamed(moduleView, QStringLiteral("viewConfigHelpDialog"));
  const bool clicked = scene.Click(FindFirstItem(moduleView, QStringLiteral("viewOptionsButton")));
  QObject* popup = PopupNamed(moduleView, QStringLiteral("viewConfigPopup"));
  if (!clicked || !popup || !WaitVisible(popup, true))
    return Fail("view-config-help.png: the configuration did not open");
  if (!scene.Click(FindFirstItem(PopupContent(popup), QStringLiteral("viewConfigHelpButton"))) ||
      !WaitVisible(help, true))
    return Fail("view-config-help.png: the help button did not open the help");
  if (!WaitVisible(popup, false))
    failures += Fail("view-config-help.png: the configuration stays open under the help");
  QQuickItem* content = PopupContent(help);
  for (const char* topic : {"minimapSwitchButtonHeader", "loopSwitchButtonHeader"})
    scene.Click(FindFirstItem(content, QLatin1String(topic)));
  scene.MoveTo(QPoint(5, view->height() - 5));
  scene.Shot(QStringLiteral("view-config-help.png"));
  failures += scene.CheckPopupsInside(QStringLiteral("view-config-help.png"), help->objectName());
  QQuickItem* paragraph = FindFirstItem(content, QStringLiteral("minimapSwitchButtonParagraph"));
  QQuickItem* closed = FindFirstItem(content, QStringLiteral("rotationSwitchButtonParagraph"));
  std::printf("view-config-help.png: mini map paragraph %s, rotation paragraph %s\n",
              paragraph && paragraph->isVisible() ? "shown" : "hidden", closed && closed->isVisible() ? "shown" : "hidden");
  if (!paragraph || !paragraph->isVisible() || !closed || closed->isVisible())
    failures += Fail("view-config-help.png: the topics do not open on their own");
  if (!scene.Click(FindFirstItem(help->property("footer").value<QQuickItem*>(), QStringLiteral("helpCloseButton"))) ||
      !WaitVisible(help, false))
    failures += Fail("view-config-help.png: Close did not close the help");
  return failures;
}

int ShootZoom(CScene& scene, QQuickItem* moduleView, qor::ir::DocumentModel* document)
{
  QQuickWindow* view = scene.view();
  int failures = 0;
  QObject* popup = PopupNamed(moduleView, QStringLiteral("zoomActionsPopup"));
  const double before = document->imageViewZoom();
  if (!scene.Click(FindFirstItem(moduleView, QStringLiteral("zoomPercentageButton"))) ||
      !WaitVisible(popup, true))
    return Fail("zoom-popup.png: the zoom popup did not open");
  QTest::qWait(250);
  scene.Key(Qt::Key_A, Qt::ControlModifier);
  for (const char key : {'1', '5', '0', '0'})
    scene.Key(key);
  QQuickItem* content = PopupContent(popup);
  QQuickItem* field = FindFirstItem(content, QStringLiteral("zoomTextField"));
  QQuickItem* accept = FindFirstItem(content, QStringLiteral("setZoomButton"));
  scene.MoveTo(QPoint(view->width() - 5, 5));
  const QImage shot = scene.Shot(QStringLiteral("zoom-popup.png"));
  failures += scene.CheckPopupsInside(QStringLiteral("zoom-popup.png"), popup->objectName());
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
  scene.Key(Qt::Key_Escape);
  if (!WaitVisible(popup, false))
    failures += Fail("zoom-popup.png: Escape did not close the popup");
  if (document->imageViewZoom() != before)
    failures += Fail("zoom-popup.png: the zoom was not put back");
  return failures;
}

int ShootPresets(CScene& scene, Backend* backend, WindowModel* window)
{
  QQuickWindow* view = scene.view();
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
  QObject* popup = PopupNamed(moduleView, QStringLiteral("presetPopup"));
  if (!document->isSequencing())
    return Fail("preset-popup.png: the recording does not sequence");
  QQuickItem* button = FindFirstItem(moduleView, QStringLiteral("presetPopupButton"));
  (void)QTest::qWaitFor([&] { return button && button->isVisible(); }, 3000);
  if (!scene.Click(button) || !WaitVisible(popup, true))
    return Fail("preset-popup.png: the presets button did not open the popup");
  int failures = 0;
  QQuickItem* one = FindFirstItem(PopupContent(popup), QStringLiteral("presetButton1"));
  if (!scene.Click(one))
    return Fail("preset-popup.png: no preset 1 button");
  if (document->activePreset() != 1)
    failures += Fail("preset-popup.png: preset 1 was not chosen");
  scene.MoveTo(QPoint(view->width() - 5, 5));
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
  const QImage shot = scene.Shot(QStringLiteral("preset-popup.png"));
  failures += scene.CheckPopupsInside(QStringLiteral("preset-popup.png"), popup->objectName());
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

int ShootPalettes(CScene& scene, Backend* backend, ImageryViewModuleModel* module)
{
  QQuickWindow* view = scene.view();
  int failures = 0;
  QQuickItem* moduleView = module->view();
  qor::ir::DocumentModel* document = module->documentModel();
  QQuickItem* picture = FindFirstItem(moduleView, QStringLiteral("imageryView"));
  QObject* popup = PopupNamed(moduleView, QStringLiteral("palettePopup"));
  QQuickItem* button = FindVisibleItem(moduleView, QStringLiteral("PalettesButton"));
  if (!picture || !popup || !button)
    return Fail("palette-preview.png: no picture, palette popup or palettes button");
  const QStringList names = backend->corvixModel()->palettes()->paletteNames();
  const int inUse = document->paletteIndex();
  const QRect pictureRect = ItemSceneRect(picture).toRect().adjusted(1, 1, -1, -1);
  scene.MoveTo(QPoint(view->width() - 5, 5));
  const QImage restoredBefore = Settled(scene);
  if (!scene.Click(button) || !WaitVisible(popup, true))
    return Fail("palette-preview.png: the palettes button did not open the popup");
  QTest::qWait(300);
  QQuickItem* content = PopupContent(popup);
  QQuickItem* entry = FindFirstItem(content, QStringLiteral("allPalettesSelectionButton_Ironbow"));
  const int ironbow = int(names.indexOf(QStringLiteral("Ironbow")));
  if (!entry || ironbow < 0 || ironbow == inUse)
    return Fail("palette-preview.png: no Ironbow entry");
  scene.MoveTo(ItemSceneRect(entry).center().toPoint());
  if (!QTest::qWaitFor([&] { return document->paletteIndex() == ironbow; }, 2000))
    failures += Fail("palette-preview.png: resting on Ironbow did not preview it");
  const QImage shot = scene.Shot(QStringLiteral("palette-preview.png"));
  failures += scene.CheckPopupsInside(QStringLiteral("palette-preview.png"), popup->objectName());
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
  scene.MoveTo(ItemSceneRect(FindFirstItem(content, QStringLiteral("paletteTitleRectangle"))).center().toPoint());
  if (!QTest::qWaitFor([&] { return document->paletteIndex() == inUse; }, 2000))
    failures += Fail("palette-preview.png: leaving the entry did not restore the palette");
  const QImage restored = Settled(scene);
  const double restoredChanged = ChangedShare(restoredBefore, restored, visible);
  std::printf("palette-preview.png: %.1f %% of the picture differs after the restore\n", 100 * restoredChanged);
  if (restoredChanged > 0.02)
    failures += Fail("palette-preview.png: the restored picture is not the one in use");
  // A click keeps it and puts it first.
  scene.MoveTo(ItemSceneRect(entry).center().toPoint());
  QTest::qWait(100);
  scene.ClickAt(ItemSceneRect(entry).center().toPoint());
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

int Shoot(CScene& scene)
{
  // Short, so that the minimap has no room, yet tall enough for the popup.
  Backend* backend = scene.backend();
  ImageryViewModuleModel* module = scene.OpenPaused(QStringLiteral("moving"), 30, 640, 512);
  if (!module)
    return 1;
  qor::ir::DocumentModel* document = module->documentModel();
  document->filePlayer()->jumpTo(3);
  QTest::qWait(600);
  QQuickItem* moduleView = module->view();
  if (!moduleView)
    return Fail("no module view");
  int failures = ShootViewConfig(scene, moduleView, document);
  scene.Resize(1280, 800);
  failures += ShootHelp(scene, moduleView);
  failures += ShootZoom(scene, moduleView, document);
  failures += ShootPalettes(scene, backend, module);
  backend->closeAllOpenFiles();
  (void)QTest::qWaitFor([backend] { return backend->openFilesOverviewListModel()->size() == 0; }, 10000);
  failures += ShootPresets(scene, backend, scene.window());
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("display", Shoot, 1280, 560, kShootWait);
