// Photographs the popups of the configuration icon bar and the footer under
// an X server of its own, driven as a user drives them:
//   qorapp_shots shellpopups <output folder> <keep-libraries library> [<leak suppressions>]
//
// Two recordings are opened, so the footer shows their thumbnails. The icon
// bar's settings button opens the settings popup (shellpopups-settings.png);
// its header-and-footer button the bars popup (shellpopups-bars.png, and
// bars-popup-icons.png: each row's picture shows exactly its bars), whose
// "Hide Both Bars" takes the menu bar and the footer away
// (shellpopups-no-bars.png); the frame's own button then shows the window
// frame alone until the pointer is over it, and brings the bars back. A
// click on the first thumbnail previews it at the window's left edge
// (shellpopups-preview-left.png); the preview of a thumbnail at the right
// edge stays inside the window (shellpopups-preview-right.png). The update
// dialog's download progress popup, opened as the dialog opens it, shows a
// running, a finished and a failed download (shellpopups-download-*.png).
// Each picture is checked: the popup inside the window, the preview's
// clamped x and its bottom on the footer, the accent colour of the bars the
// rows show, the green check-mark bar. At the end it reports, without
// judging them, how long the settings popup takes from the click to its
// first picture, how long the preview takes to its values and picture, and
// the longest stall of the interface thread meanwhile.

#include "../WindowTestSupport.h"
#include "ShotScenes.h"
#include "SceneSupport.h"
#include "app/backend/Backend.h"
#include "app/containers/OpenFilesOverviewModel.h"
#include "app/containers/WindowModel.h"
#include "app/shell/CorvixApplication.h"
#include "qorir/player/DocumentModel.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr auto kShootWait = std::chrono::seconds(240);
const QColor kAccentBlue(0x18, 0xaa, 0xe2);
const QColor kCheckGreen(0x00, 0xff, 0x00);

std::string Text(double value)
{
  return std::to_string(value);
}

int InsideWindow(CScene& scene, QQuickItem* popupContent, const std::string& shot)
{
  return scene.CheckInside(PopupOf(popupContent), "popup", shot);
}

// Milliseconds until the condition holds, with the longest gap between two
// turns of the interface thread's event loop meanwhile.
struct SWait
{
  qint64 ms = -1;
  qint64 longestStallMs = 0;
};

template <typename Action, typename Condition>
SWait WaitTimed(Action action, Condition condition, int timeoutMs)
{
  SWait result;
  QElapsedTimer timer;
  timer.start();
  action();
  qint64 last = 0;
  QTimer tick;
  tick.setInterval(1);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = timer.elapsed();
    result.longestStallMs = std::max(result.longestStallMs, now - last);
    last = now;
  });
  tick.start();
  if (QTest::qWaitFor(condition, timeoutMs))
    result.ms = timer.elapsed();
  return result;
}

bool CallOn(QQuickItem* item, const char* method, const QVariant& a = {}, const QVariant& b = {})
{
  if (!item)
    return false;
  if (!a.isValid())
    return QMetaObject::invokeMethod(item, method);
  return QMetaObject::invokeMethod(item, method, Q_ARG(QVariant, a), Q_ARG(QVariant, b));
}

int ShootSettings(CScene& scene, qint64& openMs)
{
  QQuickWindow* view = scene.view();
  QQuickItem* root = scene.root();
  QQuickItem* bar = FindVisibleItem(root, QStringLiteral("mainMenuAppConfigIconsBar"));
  QQuickItem* button = FindVisibleItem(bar, QStringLiteral("settingsButton"));
  if (!button)
    return Fail("no settings button");
  // From the click to the first picture drawn with the popup's rows.
  const QPoint at = ItemSceneRect(button).center().toPoint();
  scene.MoveTo(at);
  QQuickItem* row = nullptr;
  bool drawn = false;
  const QMetaObject::Connection frames = QObject::connect(view, &QQuickWindow::frameSwapped, view, [&] {
    if (row)
      drawn = true;
  });
  QElapsedTimer timer;
  timer.start();
  scene.ClickAt(at);
  (void)QTest::qWaitFor(
      [&] {
        if (!row)
          row = FindVisibleItem(root, QStringLiteral("appSettingsButton"));
        return drawn;
      },
      3000);
  openMs = drawn ? timer.elapsed() : -1;
  QObject::disconnect(frames);
  QTest::qWait(300);
  const QImage image = scene.Shot(QStringLiteral("shellpopups-settings.png"));
  if (!row)
    return Fail("the settings popup did not open");
  int failures = InsideWindow(scene, row, "settings");
  const QRectF frame = ItemSceneRect(PopupOf(row));
  const QRectF buttonRect = ItemSceneRect(button);
  failures += Check(std::abs(frame.right() - buttonRect.right()) < 1.5 && std::abs(frame.top() - buttonRect.bottom()) < 1.5,
                     "the settings popup is not right-aligned under its button");
  failures += Check(PixelsNear(image, buttonRect.toRect(), kAccentBlue, 40) > 20,
                     "the settings button is not drawn selected");
  for (const char* name : {"appSettingsButton", "gatherInformationButton", "testingToolsHeading", "crashMeButton"}) {
    QQuickItem* item = FindVisibleItem(root, QString::fromLatin1(name));
    failures += Check(item && frame.contains(ItemSceneRect(item)), std::string(name) + " leaves the popup");
    failures += Check(item && PictureHasDetail(image, ItemSceneRect(item).toRect()), std::string(name) + " is empty");
  }
  failures += Check(!FindVisibleItem(root, QStringLiteral("checkForUpdatesButton")), "the player shows Check For Updates");
  scene.Key(Qt::Key_Escape);
  failures += Check(QTest::qWaitFor([root] { return !FindVisibleItem(root, QStringLiteral("appSettingsButton")); }, 3000),
                    "Escape left the settings popup open");
  return failures;
}

// The popup's pictures, row by row: the white window frame always, the top
// bar in the accent colour in the picture's upper half only where the row
// shows the top toolbar, the bottom bar in its lower half only where it
// shows the thumbnail bar ("Hide Both Bars": the frame alone).
int CheckBarsPictures(CScene& scene, QQuickItem* root)
{
  const QImage image = scene.Shot(QStringLiteral("bars-popup-icons.png"));
  const struct
  {
    const char* row;
    bool header;
    bool footer;
  } rows[] = {{"bothHeaderAndFooterButton", true, true},
              {"onlyHeaderButton", true, false},
              {"onlyFooterButton", false, true},
              {"noHeaderOrFooterButton", false, false}};
  int failures = 0;
  for (const auto& r : rows) {
    QQuickItem* row = FindVisibleItem(root, QString::fromLatin1(r.row));
    QQuickItem* icon = row ? FindVisibleItem(row, QStringLiteral("windowOutlineGlyph")) : nullptr;
    QQuickItem* picture = icon ? icon->parentItem() : nullptr;
    if (!picture) {
      failures += Fail(std::string("bars-popup-icons.png: no picture in ") + r.row);
      continue;
    }
    const QRect box = ItemSceneRect(picture).toRect();
    failures += Check(box.width() == 38 && box.height() == 32,
                      std::string("bars-popup-icons.png: ") + r.row + " picture of " + std::to_string(box.width()) +
                          " x " + std::to_string(box.height()));
    const QRect upper(box.left(), box.top(), box.width(), box.height() / 2);
    const QRect lower(box.left(), box.top() + box.height() / 2, box.width(), box.height() - box.height() / 2);
    const int top = PixelsNear(image, upper, kAccentBlue, 40);
    const int bottom = PixelsNear(image, lower, kAccentBlue, 40);
    const int frame = PixelsNear(image, box, Qt::white, 30);
    failures += Check((top > 5) == r.header && (bottom > 5) == r.footer && frame > 20,
                      std::string("bars-popup-icons.png: ") + r.row + " has " + std::to_string(top) + " accent pixels above, " +
                          std::to_string(bottom) + " below, " + std::to_string(frame) + " white");
  }
  return failures;
}

int ShootBars(CScene& scene, WindowModel* window)
{
  QQuickItem* root = scene.root();
  QQuickItem* bar = FindVisibleItem(root, QStringLiteral("mainMenuAppConfigIconsBar"));
  QQuickItem* button = FindVisibleItem(bar, QStringLiteral("headerAndFooterConfigButton"));
  if (!scene.Click(button))
    return Fail("no header-and-footer button");
  QQuickItem* hide = nullptr;
  (void)QTest::qWaitFor([&] { return (hide = FindVisibleItem(root, QStringLiteral("noHeaderOrFooterButton"))); }, 3000);
  QTest::qWait(300);
  const QImage image = scene.Shot(QStringLiteral("shellpopups-bars.png"));
  if (!hide)
    return Fail("the bars popup did not open");
  int failures = InsideWindow(scene, hide, "bars");
  // The rows' icons: the bars a row shows are drawn in the accent colour.
  const struct
  {
    const char* row;
    bool blue;
  } rows[] = {{"bothHeaderAndFooterButton", true},
              {"onlyHeaderButton", true},
              {"onlyFooterButton", true},
              {"noHeaderOrFooterButton", false}};
  for (const auto& r : rows) {
    QQuickItem* row = FindVisibleItem(root, QString::fromLatin1(r.row));
    const QRect icon = ItemSceneRect(row).toRect().adjusted(0, 0, -100, 0);
    const int blue = PixelsNear(image, icon, kAccentBlue, 40);
    failures += Check(row && (blue > 10) == r.blue, std::string(r.row) + " shows " + std::to_string(blue) +
                                                          " accent pixels");
    failures += Check(row && PictureHasDetail(image, ItemSceneRect(row).toRect()), std::string(r.row) + " is empty");
  }
  failures += CheckBarsPictures(scene, root);
  scene.Click(hide);
  (void)QTest::qWaitFor([window] { return !window->windowHeader(); }, 2000);
  QTest::qWait(800);
  const QImage hidden = scene.Shot(QStringLiteral("shellpopups-no-bars.png"));
  failures += Check(!window->windowHeader() && !window->windowFooter(), "Hide Both Bars left a bar");
  QQuickItem* menuBar = FindVisibleItem(root, QStringLiteral("mainMenuBar"));
  failures += Check(!menuBar || ItemSceneRect(menuBar).height() < 0.5, "the menu bar did not go");
  QQuickItem* frameMenu = FindVisibleItem(root, QStringLiteral("frameHamburgerIconAndPopup"));
  failures += Check(frameMenu && ItemSceneRect(frameMenu).width() > 10 &&
                         PictureHasDetail(hidden, ItemSceneRect(frameMenu).toRect()),
                     "the frame header did not take the menu button");
  // Back through the frame's own icon bar.
  QQuickItem* frameButton = nullptr;
  for (QQuickItem* candidate : FindItems(root, QStringLiteral("headerAndFooterConfigButton")))
    if (candidate->isVisible() && candidate != button && ItemSceneRect(candidate).width() > 10)
      frameButton = candidate;
  if (frameButton) {
    // Both bars hidden: the frame alone, until the pointer is over it.
    // The bars then come in the icon's own light grey, the frame in white.
    const QRect box = ItemSceneRect(frameButton).toRect();
    const auto light = [&box](const QImage& picture) {
      int count = 0;
      for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
          const QColor c = picture.pixelColor(x, y);
          if (c.red() > 150 && c.green() > 150 && c.blue() > 150)
            ++count;
        }
      return count;
    };
    scene.MoveAway();
    QTest::qWait(400);
    const QImage rest = scene.Grab();
    const int atRest = light(rest);
    failures += Check(PixelsNear(rest, box, kAccentBlue, 40) <= 5 && atRest > 10,
                      "the frame's bars button does not show the frame alone at rest");
    scene.MoveTo(box.center());
    QTest::qWait(400);
    const int hoveredLight = light(scene.Grab());
    failures += Check(hoveredLight > atRest + 10, "the hovered frame's bars button shows no bars (" +
                                                      std::to_string(atRest) + " light pixels at rest, " +
                                                      std::to_string(hoveredLight) + " hovered)");
  }
  scene.Click(frameButton);
  QQuickItem* both = nullptr;
  (void)QTest::qWaitFor([&] { return (both = FindVisibleItem(root, QStringLiteral("bothHeaderAndFooterButton"))); }, 3000);
  QTest::qWait(250);
  scene.Click(both);
  (void)QTest::qWaitFor([window] { return window->windowHeader() && window->windowFooter(); }, 2000);
  QTest::qWait(800);
  failures += Check(window->windowHeader() && window->windowFooter(), "the frame's bars popup did not bring both back");
  return failures;
}

int ShootPreviews(CScene& scene, const QString& first, SWait& preview)
{
  QQuickWindow* view = scene.view();
  QQuickItem* root = scene.root();
  // The footer starts on the quick collection: the recent files first.
  if (QQuickItem* recent = FindVisibleItem(root, QStringLiteral("mostRecentlyUsedFilesButton")))
    scene.Click(recent);
  QQuickItem* thumbnailBar = nullptr;
  (void)QTest::qWaitFor(
      [&] { return (thumbnailBar = FindVisibleItem(root, QStringLiteral("mostRecentlyUsedThumbnailBar"))); }, 3000);
  if (!thumbnailBar)
    return Fail("the footer shows no recent files");
  QQuickItem* thumbnail = nullptr;
  for (QQuickItem* candidate : FindItems(thumbnailBar, QStringLiteral("thumbnailButton")))
    if (candidate->property("modelData").toString() == first)
      thumbnail = candidate;
  if (!thumbnail)
    return Fail("the footer shows no thumbnail of the first recording");
  int failures = 0;
  QQuickItem* image = nullptr;
  QQuickItem* frames = nullptr;
  const QPoint at = ItemSceneRect(thumbnail).center().toPoint();
  scene.MoveTo(at);
  preview = WaitTimed(
      [&] { scene.ClickAt(at); },
      [&] {
        // The preview's picture, not a footer cell's of the same name.
        frames = FindVisibleItem(root, QStringLiteral("frameCountText"));
        image = frames ? FindVisibleItem(PopupOf(frames), QStringLiteral("thumbnailItemImage")) : nullptr;
        return image && frames && image->property("hasPicture").toBool() &&
               frames->property("text").toString() != QStringLiteral("---");
      },
      10000);
  QTest::qWait(300);
  QImage shot = scene.Shot(QStringLiteral("shellpopups-preview-left.png"));
  if (preview.ms < 0)
    return Fail("the preview shows no values and picture");
  failures += Check(frames->property("text").toString() == QStringLiteral("10  @  320 x 240"),
                     "the preview's frames read " + frames->property("text").toString().toStdString());
  QQuickItem* frame = PopupOf(image);
  QQuickItem* footer = thumbnailBar;
  const QRectF popupRect = ItemSceneRect(frame);
  failures += InsideWindow(scene, image, "preview-left");
  // Centred on its thumbnail, held inside the window at the left.
  const double centre = ItemSceneRect(thumbnail).center().x();
  failures += Check(std::abs(popupRect.left() - std::max(0.0, centre - 255)) < 0.5,
                    "the left preview is not centred on its thumbnail: " + Text(popupRect.left()));
  failures += Check(std::abs(popupRect.width() - 510) < 0.5, "the preview is not 510 wide");
  failures += Check(std::abs(popupRect.bottom() - ItemSceneRect(footer).top()) < 1.5,
                     "the preview does not stand on the footer");
  failures += Check(PictureHasDetail(shot, ItemSceneRect(image).toRect().adjusted(20, 20, -20, -20)),
                     "the preview's picture is empty");
  QQuickItem* overlay = FindVisibleItem(thumbnail->parentItem(), QStringLiteral("openFileButton"));
  failures += Check(overlay != nullptr, "the previewed thumbnail shows no Show Me");

  // A thumbnail at the right edge, as the bar previews it.
  CallOn(thumbnailBar, "showPopup", QVariant(double(view->width() - 12)), QVariant(first));
  (void)QTest::qWaitFor([&] { return std::abs(ItemSceneRect(frame).left() - (view->width() - 510)) < 0.5; }, 2000);
  (void)QTest::qWaitFor([&] { return image->property("hasPicture").toBool(); }, 10000);
  QTest::qWait(300);
  shot = scene.Shot(QStringLiteral("shellpopups-preview-right.png"));
  failures += InsideWindow(scene, image, "preview-right");
  failures += Check(std::abs(ItemSceneRect(frame).left() - (view->width() - 510)) < 0.5,
                     "the right preview is not clamped to the window's right edge: " + Text(ItemSceneRect(frame).left()));
  scene.Key(Qt::Key_Escape);
  failures += Check(QTest::qWaitFor([image] { return !image->isVisible(); }, 3000), "Escape left the preview open");
  return failures;
}

int ShootDownloads(CScene& scene, CorvixApplication& application)
{
  QQuickItem* root = scene.root();
  QQuickItem* bar = FindVisibleItem(root, QStringLiteral("mainMenuAppConfigIconsBar"));
  CallOn(bar, "showAppUpdateDialog");
  QObject* dialog = bar ? bar->property("appUpdateDialog").value<QObject*>() : nullptr;
  QObject* popup = dialog ? dialog->property("downloadProgressPopup").value<QObject*>() : nullptr;
  if (!popup)
    return Fail("no download progress popup");
  // The update model as a download reports itself, step by step.
  QQmlComponent component(&application.engine);
  component.setData("import QtQuick\nQtObject {\n property real downloadPercentage: 40\n"
                    " property bool errorOccurred: false\n property string errorMessage: \"\"\n"
                    " property string targetLocalFile: \"\"\n function cancelDownloadOfSelectedVersion() {}\n"
                    " function userDoneWithDownloadOfSelectedVersion() {}\n}\n",
                    QUrl());
  std::unique_ptr<QObject> model(component.create());
  if (!model)
    return Fail("no stand-in update model: " + component.errorString().toStdString());
  popup->setProperty("updateModel", QVariant::fromValue(model.get()));
  QMetaObject::invokeMethod(popup, "open");
  int failures = Check(WaitOpened(popup), "the download progress popup did not open");
  const struct
  {
    const char* shot;
    double percentage;
    bool error;
    const char* visible;
  } steps[] = {{"shellpopups-download-running.png", 40, false, "cancelButton"},
               {"shellpopups-download-done.png", 100, false, "openFolderButton"},
               {"shellpopups-download-failed.png", 100, true, "closeButton"}};
  for (const auto& step : steps) {
    model->setProperty("downloadPercentage", step.percentage);
    model->setProperty("errorMessage", QStringLiteral("Unable to download the file"));
    model->setProperty("errorOccurred", step.error);
    QTest::qWait(200);
    const QImage image = scene.Shot(QString::fromLatin1(step.shot));
    QQuickItem* button = FindVisibleItem(root, QString::fromLatin1(step.visible));
    failures += Check(button != nullptr, std::string(step.shot) + ": no " + step.visible);
    if (button)
      failures += InsideWindow(scene, button, step.shot);
    QQuickItem* check = FindVisibleItem(root, QStringLiteral("completeBar"));
    const bool done = step.percentage == 100 && !step.error;
    failures += Check((check != nullptr) == done, std::string(step.shot) + ": the check-mark bar is wrong");
    if (check) {
      const QRect left = ItemSceneRect(check).toRect().adjusted(4, 4, -ItemSceneRect(check).toRect().width() * 2 / 3, -4);
      failures += Check(PixelsNear(image, left, kCheckGreen, 8) > left.width() * left.height() * 9 / 10,
                         "the check-mark bar is not green");
    }
    if (step.error) {
      QQuickItem* error = FindVisibleItem(root, QStringLiteral("errorText"));
      failures += Check(error && PixelsNear(image, ItemSceneRect(error).toRect(), QColor(0xff, 0x6a, 0x00), 60) > 20,
                         "the error text is not drawn in orange");
    }
  }
  QMetaObject::invokeMethod(popup, "close");
  QMetaObject::invokeMethod(dialog, "close");
  QTest::qWait(300);
  popup->setProperty("updateModel", QVariant::fromValue<QObject*>(nullptr));
  return failures;
}

void PlaceWaiting(Backend* backend, WindowModel* window)
{
  if (!QTest::qWaitFor([backend] { return backend->newModuleFramingInProgress(); }, 5000))
    return;
  backend->insertNewModuleOnTab(window->tabs()->at(window->selectedTabIndex()), 0);
  backend->completeNewModuleInsertOnAllTabs();
}

int Shoot(CScene& scene)
{

  const QString first = WriteTestContainer(scene.files(), QStringLiteral("kiln door"), 10, 320, 240);
  const QString second = WriteTestContainer(scene.files(), QStringLiteral("furnace"), 4, 160, 120);
  if (first.isEmpty() || second.isEmpty())
    return Fail("no recordings");
  Backend* backend = scene.backend();
  backend->openFile(first);
  if (!QTest::qWaitFor([backend] { return backend->openFilesOverviewListModel()->size() == 1; }, 20000))
    return Fail("the first recording did not open");
  qor::ir::DocumentModel* document = backend->openFilesOverviewListModel()->at(0)->document();
  if (!document || !QTest::qWaitFor([document] { return !document->image().isNull(); }, 30000))
    return Fail("the first recording shows no picture");
  backend->openFile(second);
  PlaceWaiting(backend, scene.window());
  QTest::qWait(500);

  int failures = 0;
  qint64 settingsMs = -1;
  failures += ShootSettings(scene, settingsMs);
  failures += ShootBars(scene, scene.window());
  SWait preview;
  failures += ShootPreviews(scene, first, preview);
  failures += ShootDownloads(scene, *CorvixApplication::instance());
  std::printf("figures: settings popup click to first picture %lld ms; preview click to values and picture %lld ms, "
              "longest interface-thread stall meanwhile %lld ms\n",
              static_cast<long long>(settingsMs), static_cast<long long>(preview.ms),
              static_cast<long long>(preview.longestStallMs));
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("shellpopups", Shoot, 1600, 900, kShootWait);
