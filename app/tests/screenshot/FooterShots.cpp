// Photographs the window's footer and its collections:
//   qorapp_shots footer <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. footer-quick-collection.png: a folder of three recordings chosen by the
//    folder button and the folder dialog: cells of 143 x 95 with pictures
//    (no file glyph), the dividers right of the selector and the folder
//    button, the path and "3 files" inside the window.
// 2. footer-recent-preview.png: the recent files, a thumbnail clicked: the
//    preview over the footer and the "Show Me" overlay over its cell.
// 3. footer-recorder-message.png and footer-cloudsync-message.png: the two
//    collections this edition does not offer, their messages right of the
//    selector's divider.
// 4. cloudsync-intro.png: the cloud-sync introduction in the state "not
//    installed", from the main menu of the other edition, centred.

#include "SceneSupport.h"
#include "ShotScenes.h"
#include "WindowPictures.h"
#include "WindowTestSupport.h"
#include "app/backend/Backend.h"
#include "app/settings/AppIntegrationModel.h"
#include "app/tools/LumoraSyncModel.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>

#include <cmath>
#include <string>

namespace {

// Handed to the scene's registration at the end. The waits in the steps below add up to about 145
// seconds if each runs nearly to its limit, not counting the time to open, write and photograph,
// so this value has to stay above that sum when a step or a longer wait is added.
constexpr auto kShootWait = std::chrono::seconds(200);

std::string Text(double value)
{
  return std::to_string(value);
}

// Polls while the event loop runs, so clicks, loading and bindings go on meanwhile. The result of
// the wait is dropped because the pointer already tells it: null means that no visible item of
// that name turned up within the time.
QQuickItem* Wait(CScene& scene, const QString& name, int ms = 5000)
{
  QQuickItem* item = nullptr;
  (void)QTest::qWaitFor([&] { return (item = FindVisibleItem(scene.root(), name)) != nullptr; }, ms);
  return item;
}

// The cells of the bar that show their pictures.
std::vector<QQuickItem*> ReadyCells(QQuickItem* bar)
{
  // The list is built anew at each call, so a caller that polls sees cells which became visible or
  // got their picture since its last look.
  std::vector<QQuickItem*> ready;
  for (QQuickItem* cell : FindItems(bar, QStringLiteral("thumbnailCell")))
    if (cell->isVisible() && cell->property("imageStatus").toInt() == 1)
      ready.push_back(cell);
  return ready;
}

// Returns at once where a missing item leaves nothing to go on with. A wrong size, colour or text
// is only added to the count, so one run reports all of these together and still saves the
// picture.
int ShootQuickCollection(CScene& scene, const QString& folder)
{
  int failures = 0;
  QQuickItem* button = Wait(scene, QStringLiteral("browseforImageryFolderButton"));
  if (!button)
    return Fail("no folder button in the footer");
  scene.Click(button);
  // The dialog is answered with a file URL, not a plain path. Accepting is retried until it
  // succeeds, as the dialog may not be up yet right after the click.
  const QString folderUrl = QUrl::fromLocalFile(folder).toString();
  if (!QTest::qWaitFor([&] { return AcceptShownFileDialog(folderUrl); }, 5000))
    return Fail("the folder dialog did not take the folder");
  QQuickItem* bar = Wait(scene, QStringLiteral("directoryThumbnailBar"));
  if (!bar)
    return Fail("the folder's thumbnails do not show");
  // Exactly three, one for each recording Shoot writes into the folder; a fourth cell fails as
  // well. After a timeout the scene goes on, and the loop below then checks just the cells that
  // are ready.
  if (!QTest::qWaitFor([&] { return ReadyCells(bar).size() == 3; }, 20000))
    failures += Fail("the three thumbnails show no pictures");
  QTest::qWait(300);
  const QImage shot = scene.Shot(QStringLiteral("footer-quick-collection.png"));
  for (QQuickItem* cell : ReadyCells(bar)) {
    const QRectF rect = ItemSceneRect(cell);
    failures += Check(std::abs(rect.width() - 143) < 0.5 && std::abs(rect.height() - 95) < 0.5,
                      "a cell is " + Text(rect.width()) + " x " + Text(rect.height()));
    QQuickItem* image = FindFirstItem(cell, QStringLiteral("thumbnailItemImage"));
    // Judges the middle of the picture only, so that its borders do not count as detail: an image
    // of 143 x 95 would leave 83 x 75.
    const QRect picture = ItemSceneRect(image).toRect().adjusted(30, 10, -30, -10);
    failures += Check(PictureHasDetail(shot, picture), "a thumbnail shows no picture");
  }
  QQuickItem* grid = Wait(scene, QStringLiteral("footerBarButtonsGridLayout"));
  QQuickItem* divider = Wait(scene, QStringLiteral("footerDividerLineRectangle"));
  QQuickItem* folderDivider = Wait(scene, QStringLiteral("browseForImageryDividerLineRectangle"));
  if (grid && divider && folderDivider) {
    // The dividers are measured from the grid's left edge, so the expected 134 and 183 hold
    // wherever the grid lies in the window. With the grid at 10, the first divider belongs at 144.
    const double left = ItemSceneRect(grid).left();
    failures += Check(std::abs(ItemSceneRect(divider).left() - left - 134) < 0.5, "the selector's divider is not at 134");
    failures += Check(std::abs(ItemSceneRect(folderDivider).left() - left - 183) < 0.5,
                      "the folder button's divider is not at 183");
    failures += Check(ItemPixelNear(shot, divider, 0, 40, QColor(0x99, 0x99, 0x99)), "the selector's divider is not drawn");
  }
  QQuickItem* count = Wait(scene, QStringLiteral("numberOfFilesLabel"));
  if (!count)
    return failures + Fail("no file count");
  failures += Check(count->property("text").toString() == QStringLiteral("3 files"),
                    "the count reads " + count->property("text").toString().toStdString());
  // The folder line reaches a little below the footer (its rows are one
  // pixel higher than the footer's content); its text stays inside.
  const QRectF countRect = ItemSceneRect(count);
  const double textHeight = count->property("contentHeight").toDouble();
  // Bottom of the text when it is centred in one pixel less than the label's height. For a label
  // at 830 with height 31 and text 16 high: 830 + (31 - 1 - 16) / 2 + 16 = 853. Taking the label's
  // own bottom, 861, would wrongly fail in a window 860 high.
  const double textBottom = countRect.top() + (countRect.height() - 1 - textHeight) / 2 + textHeight;
  failures += Check(countRect.right() <= scene.view()->width() && textBottom <= scene.view()->height() + 0.5,
                    "the file count lies outside the window: " + Text(textBottom));
  return failures;
}

// The URL serves twice: it opens the recording and then picks out its cell, whose model data must
// be the same string.
int ShootRecentPreview(CScene& scene, const QString& url)
{
  int failures = 0;
  if (!scene.Open(url))
    return Fail("the recording did not open");
  scene.Click(Wait(scene, QStringLiteral("mostRecentlyUsedFilesButton")));
  QQuickItem* bar = Wait(scene, QStringLiteral("mostRecentlyUsedThumbnailBar"));
  if (!bar)
    return Fail("the recent files do not show");
  QQuickItem* cell = nullptr;
  (void)QTest::qWaitFor(
      [&] {
        // Only cells with a finished picture are candidates, so the click below waits for the
        // thumbnail and not just for its cell.
        for (QQuickItem* candidate : ReadyCells(bar))
          if (candidate->property("modelData").toString() == url)
            cell = candidate;
        return cell != nullptr;
      },
      20000);
  if (!cell)
    return Fail("the recent file's thumbnail shows no picture");
  scene.Click(FindFirstItem(cell, QStringLiteral("thumbnailButton")));
  QQuickItem* image = nullptr;
  (void)QTest::qWaitFor(
      [&] {
        image = FindVisibleItem(scene.root(), QStringLiteral("thumbnailItemImage"));
        // The cells use this item name too, so the name alone does not identify the preview. An
        // item that reports a picture replaces the first visible one, which is just a fallback
        // until then.
        for (QQuickItem* shown : ShownItems(scene.root(), QStringLiteral("thumbnailItemImage")))
          if (shown->property("hasPicture").toBool())
            image = shown;
        return image && image->property("hasPicture").toBool();
      },
      10000);
  // Searched inside the clicked cell, so an overlay over another cell does not pass.
  QQuickItem* overlay = FindVisibleItem(cell, QStringLiteral("openFileButton"));
  scene.MoveAway();
  QTest::qWait(300);
  scene.Shot(QStringLiteral("footer-recent-preview.png"));
  failures += Check(image && image->property("hasPicture").toBool(), "the preview shows no picture");
  failures += Check(overlay != nullptr, "the previewed cell shows no overlay");
  if (overlay) {
    failures += Check(overlay->property("label").toString() == QStringLiteral("Show Me"),
                      "the overlay reads " + overlay->property("label").toString().toStdString());
    const QRectF cellRect = ItemSceneRect(cell);
    const QRectF overlayRect = ItemSceneRect(overlay);
    // The overlay starts one pixel below the cell's top and has the cell's width.
    failures += Check(std::abs(overlayRect.top() - cellRect.top() - 1) < 0.5 &&
                          std::abs(overlayRect.width() - cellRect.width()) < 0.5,
                      "the overlay does not cover its cell");
  }
  if (image) {
    const QRectF popup = ItemSceneRect(PopupOf(image));
    // The popup's bottom is expected one pixel above the bar, give or take 1.5: with the bar at
    // 765, anything between 762.5 and 765.5 passes.
    failures += Check(std::abs(popup.bottom() - ItemSceneRect(bar).top() + 1) < 1.5,
                      "the preview does not stand on the footer: " + Text(popup.bottom()));
  }
  // Closes the preview and waits for the overlay to go, so that the next step does not click into
  // a footer still covered by it.
  scene.Key(Qt::Key_Escape);
  (void)QTest::qWaitFor([&] { return !FindVisibleItem(cell, QStringLiteral("openFileButton")); }, 3000);
  return failures;
}

// Shared by both collections without files. The picture's name also opens each failure text, which
// tells the two runs apart.
int ShootMessage(CScene& scene, const QString& button, const QString& message, const QString& text,
                 const QString& picture)
{
  scene.Click(Wait(scene, button));
  QQuickItem* item = Wait(scene, message);
  if (!item)
    return Fail(picture.toStdString() + ": no message");
  QTest::qWait(200);
  const QImage shot = scene.Shot(picture);
  int failures = Check(item->property("text").toString() == text,
                       picture.toStdString() + ": reads " + item->property("text").toString().toStdString());
  QQuickItem* divider = Wait(scene, QStringLiteral("footerDividerLineRectangle"));
  failures += Check(std::abs(ItemSceneRect(item).left() - ItemSceneRect(divider).right()) < 0.5,
                    picture.toStdString() + ": the message does not start at the divider");
  // Counts pixels close to the text's grey instead of probing one place, since the edges of glyphs
  // are blended with the background.
  failures += Check(PixelsNear(shot, ItemSceneRect(item).toRect(), QColor(0x99, 0x99, 0x99), 40) > 50,
                    picture.toStdString() + ": the message is not drawn");
  return failures;
}

// Has to run last: it changes the edition flag and the sync state and does not set them back,
// while the message check before it relies on the state as it was.
int ShootIntroduction(CScene& scene)
{
  QQuickItem* menu = Wait(scene, QStringLiteral("hamburgerButton"));
  if (!menu)
    return Fail("no main menu button");
  QObject* host = menu->parent();
  // Climbs the chain of QObject parents, not of visual ones, to the object that declares the
  // dialog property; an undeclared property reads as an invalid variant.
  while (host && !host->property("lumoraSyncIntroDialog").isValid())
    host = host->parent();
  if (!host)
    return Fail("no main menu");
  // The flag and the state are set before the menu opens, so that its row and the introduction are
  // shown for them.
  host->setProperty("isPlayer", false);
  scene.backend()->appIntegrationModel()->lumoraSyncModel()->setState(LumoraSyncModel::LUMSY_NOT_INSTALLED);
  scene.Click(menu);
  QQuickItem* row = Wait(scene, QStringLiteral("lumoraSyncButton"));
  if (!row)
    return Fail("the main menu shows no cloud-sync row");
  QTest::qWait(200);
  scene.Click(row);
  QObject* dialog = nullptr;
  (void)QTest::qWaitFor(
      [&] {
        dialog = host->property("lumoraSyncIntroDialog").value<QObject*>();
        // A Qt Quick popup counts as opened only once its enter transition has ended, so the size
        // and place measured below are final.
        return dialog && dialog->property("opened").toBool();
      },
      5000);
  if (!dialog || !dialog->property("opened").toBool())
    return Fail("the introduction did not open");
  scene.MoveAway();
  QTest::qWait(300);
  scene.Shot(QStringLiteral("cloudsync-intro.png"));
  const QRectF rect = PopupRect(dialog);
  // The centre is compared with that of the popup's parent item. In a parent of 1400 x 860 at the
  // origin, a dialog of 500 x 500 belongs at 450, 180.
  const QRectF area = ItemSceneRect(qvariant_cast<QQuickItem*>(dialog->property("parent")));
  int failures = Check(std::abs(rect.center().x() - area.center().x()) < 1.5 &&
                           std::abs(rect.center().y() - area.center().y()) < 1.5,
                       "the introduction is not centred");
  failures += Check(std::abs(rect.width() - 500) < 0.5 && std::abs(rect.height() - 500) < 0.5,
                    "the introduction is " + Text(rect.width()) + " x " + Text(rect.height()));
  failures += Check(DialogItem(dialog, QStringLiteral("lumoraSyncInstructions")) != nullptr &&
                        DialogItem(dialog, QStringLiteral("lumoraSyncInstructions"))->isVisible(),
                    "the introduction shows no steps");
  return failures;
}

// The order matters: the folder is photographed with its three recordings alone, and the recent
// recording goes beside that folder, not into it, so the count stays at "3 files".
int Shoot(CScene& scene)
{
  const QString folder = QDir(scene.files()).filePath(QStringLiteral("quick"));
  QDir().mkpath(folder);
  for (const char* name : {"corridor", "hall", "stairs"})
    if (WriteTestContainer(folder, QString::fromLatin1(name), 4, 640, 512,
                           [name](uint32_t k, std::size_t i) {
                             const std::size_t x = i % 640;
                             const std::size_t y = i / 640;
                             // A slanted ramp between 1000 and 3999 gives each thumbnail detail to
                             // detect, and the name's first letter shifts it. At the first pixel
                             // with k = 0, "corridor" gives 1000 + 99 * 40 % 3000 = 1960 and
                             // "hall" gives 2160.
                             return uint16_t(1000 + (x * 7 + y * 3 + k * 11 + std::size_t(name[0]) * 40) % 3000);
                           })
            .isEmpty())
      return Fail("the recordings could not be written");
  int failures = ShootQuickCollection(scene, folder);
  const QString recent = WriteTestContainer(scene.files(), QStringLiteral("recent"), 4, 320, 240,
                                            [](uint32_t, std::size_t i) { return uint16_t(500 + (i * 13) % 4000); });
  failures += ShootRecentPreview(scene, recent);
  failures += ShootMessage(scene, QStringLiteral("norxFilesButton"), QStringLiteral("norxMessage"),
                           QStringLiteral("NORXs are not supported in Orbanel Player"),
                           QStringLiteral("footer-recorder-message.png"));
  // The expected text is read from the model, so the check holds for whatever state the sync is
  // in. It must be read before ShootIntroduction sets another state.
  const QString syncState =
      scene.backend()->appIntegrationModel()->lumoraSyncModel()->property("stateAsLongMessageTranslated").toString();
  failures += ShootMessage(scene, QStringLiteral("lumoraSyncFilesButton"), QStringLiteral("lumoraSyncStateText"),
                           syncState, QStringLiteral("footer-cloudsync-message.png"));
  failures += ShootIntroduction(scene);
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("footer", Shoot, 1400, 860, kShootWait);
