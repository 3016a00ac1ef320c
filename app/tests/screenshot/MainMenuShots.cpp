// Photographs the window's header, its main menu bar, under an X server of
// its own, driven as a user drives it:
//   qorapp_shots mainmenu <output folder> <keep-libraries library> [<leak suppressions>]
//
// The file toolbar's open button opens the file dialog, which opens a
// recording: the count flashes and the bar shows it counted
// (mainmenu-bar.png). Two more, one with a long name, and the count opens
// the open-files popup with three thumbnails (mainmenu-open-files.png);
// "Show Me" brings a file, "Close" closes one. The menu button opens the
// player's menu (mainmenu-menu.png), "Save Workspace As..." saves the
// workspace through its dialog, named on top then (mainmenu-menu-saved.png);
// the update model asks for the banner (mainmenu-banner.png); "Exit" closes
// the window. Each picture is checked for the bar's height, the rows inside
// the popups and thumbnails that are not empty. At the end it reports,
// without judging them, how long the menu popup and the open-files popup take to open.

#include "../WindowTestSupport.h"
#include "ShotScenes.h"
#include "SceneSupport.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/OpenFilesOverviewModel.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/Module.h"
#include "app/update/AppUpdateModel.h"
#include "app/workspace/Workspace.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr auto kShootWait = std::chrono::seconds(280);

void Settle(int milliseconds)
{
  QTest::qWait(milliseconds);
}

QQuickItem* Visible(QQuickItem* root, const char* name)
{
  return FindVisibleItem(root, QString::fromLatin1(name));
}

// Chooses the file in the file dialog on screen and accepts it.
bool AcceptFileDialog(const QString& fileUrl)
{
  QFileDialog* shown = nullptr;
  if (!QTest::qWaitFor(
          [&shown] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
              auto* dialog = qobject_cast<QFileDialog*>(widget);
              if (dialog && dialog->isVisible())
                shown = dialog;
            }
            return shown != nullptr;
          },
          5000))
    return false;
  const bool accepted = AcceptShownFileDialog(fileUrl);
  Settle(100);
  return accepted;
}

bool Near(const QColor& a, const QColor& b, int tolerance = 4)
{
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// Places the module of a newly opened file in the first frame of the
// current tab, as the frame's placement button does.
void PlaceWaitingModule(Backend* backend, WindowModel* window)
{
  if (!QTest::qWaitFor([backend] { return backend->newModuleFramingInProgress(); }, 5000))
    return;
  Tab* tab = window->tabs()->at(window->selectedTabIndex());
  backend->insertNewModuleOnTab(tab, 0);
  backend->completeNewModuleInsertOnAllTabs();
  Settle(200);
}

int Shoot(const QString& folder)
{
  CScene scene(folder);
  if (!scene.Show(1600, 900))
    return 1;
  Backend* backend = scene.backend();
  WindowModel* window = scene.window();
  QQuickItem* root = scene.root();

  const QString recordings = scene.files();
  const QStringList urls = {
      WriteTestContainer(recordings, QStringLiteral("first"), 10, 320, 240),
      WriteTestContainer(recordings, QStringLiteral("second"), 10, 160, 120),
      WriteTestContainer(recordings,
                         QStringLiteral("a recording of the kiln door seen from the north side at dawn"), 10, 320,
                         240)};
  for (const QString& url : urls)
    if (url.isEmpty())
      return Fail("no recordings");
  int failures = 0;

  QQuickItem* bar = Visible(root, "mainMenuBar");
  if (!bar)
    return Fail("no main menu bar");

  // The open button, the dialog, the recording.
  if (!scene.Click(Visible(bar, "fileOpenButton")) || !AcceptFileDialog(urls[0]))
    return Fail("the open button showed no file dialog");
  // The count's button flashes: accent blue fading back to the bar's colour.
  QQuickItem* listing = Visible(bar, "filesListingRectangle");
  const QColor flashing = listing ? listing->property("color").value<QColor>() : QColor();
  failures += Check(flashing.isValid() && flashing.blue() > flashing.red() + 40,
                    "the count did not flash: " + flashing.name().toStdString());
  if (!QTest::qWaitFor([backend] { return backend->openFilesOverviewListModel()->size() == 1; }, 20000))
    return Fail("the chosen recording did not open");
  qor::ir::DocumentModel* opened = backend->openFilesOverviewListModel()->at(0)->document();
  if (!opened || !QTest::qWaitFor([opened] { return !opened->image().isNull(); }, 30000))
    return Fail("the chosen recording shows no picture");
  Settle(400);
  QQuickItem* count = Visible(bar, "numberOfOpenFilesText");
  failures += Check(count && count->property("text").toString() == QStringLiteral("1"), "the count is not 1");
  QImage image = scene.Shot(QStringLiteral("mainmenu-bar.png"));
  const QRectF barRect = ItemSceneRect(bar);
  failures += Check(std::abs(barRect.height() - 46) < 0.5 && std::abs(barRect.top()) < 0.5,
                    "the bar is not 46 high at the top: " + std::to_string(barRect.top()) + " " +
                        std::to_string(barRect.height()));
  const QRectF spacer = ItemSceneRect(Visible(bar, "spacer"));
  failures += Check(spacer.width() > 100 && Near(image.pixelColor(spacer.center().toPoint()), QColor(0x27, 0x27, 0x27)),
                    "the bar's filler is not in the bar's colour: " +
                        image.pixelColor(spacer.center().toPoint()).name().toStdString());
  failures += Check(PictureHasDetail(image, ItemSceneRect(Visible(bar, "filesListingButton")).toRect()), "no count drawn");

  // Two more: the count, then the popup with three thumbnails.
  for (int i = 1; i < 3; ++i) {
    backend->openFile(urls[i]);
    PlaceWaitingModule(backend, window);
  }
  failures += Check(backend->openFilesOverviewListModel()->size() == 3, "three files are not open");
  if (!scene.Click(Visible(bar, "filesListingButton")))
    return failures + Fail("no open-files button");
  QElapsedTimer timer;
  timer.start();
  QQuickItem* list = nullptr;
  (void)QTest::qWaitFor([&] { return (list = Visible(root, "filesListView")); },
                        2000);
  const qint64 filesPopupMs = timer.elapsed();
  QQuickItem* overlay = root;
  // The popup's pictures, not the footer's cells of the same name.
  QQuickItem* listed = list ? list : root;
  std::vector<QQuickItem*> thumbnails;
  (void)QTest::qWaitFor(
      [&] {
        thumbnails = FindItems(listed, QStringLiteral("thumbnailItemImage"));
        int ready = 0;
        for (QQuickItem* t : thumbnails)
          ready += t->property("status").toInt() == 1 ? 1 : 0;
        return thumbnails.size() == 3 && ready == 3;
      },
      20000);
  Settle(300);
  image = scene.Shot(QStringLiteral("mainmenu-open-files.png"));
  failures += scene.CheckInside(PopupOf(list), "open-files popup", "mainmenu-open-files.png");
  failures += Check(thumbnails.size() == 3, "the popup lists " + std::to_string(thumbnails.size()) + " files");
  QQuickItem* popupList = Visible(overlay, "filesListView");
  const QRectF listRect = ItemSceneRect(popupList);
  for (QQuickItem* t : thumbnails) {
    const QRectF at = ItemSceneRect(t);
    failures += Check(t->property("status").toInt() == 1, "a thumbnail did not load");
    failures += Check(PictureHasDetail(image, at.adjusted(10, 10, -10, -10).toRect()), "a thumbnail is empty");
    failures += Check(listRect.adjusted(-1, -1, 1, 1).contains(at), "a row leaves the popup");
  }
  for (QQuickItem* text : FindItems(overlay, QStringLiteral("fileNameText")))
    failures += Check(text->property("contentHeight").toDouble() <= 50.5, "a file name does not fit its box");

  // "Show Me" on the first row brings its view; "Close" on the last row.
  QQuickItem* showMe = FindItems(overlay, QStringLiteral("showMeButton")).front();
  scene.Click(showMe);
  Settle(300);
  auto* firstDocument = backend->openFilesOverviewListModel()->at(0)->document();
  Frame* frame = window->tabs()->at(window->selectedTabIndex())->frames()->at(0);
  failures += Check(frame && frame->selectedModule() && frame->selectedModule()->property("documentModel").value<QObject*>() ==
                                                          firstDocument,
                    "Show Me did not bring the file's view");
  scene.Click(Visible(bar, "filesListingButton"));
  Settle(300);
  const std::vector<QQuickItem*> closes = FindItems(overlay, QStringLiteral("closeFileButton"));
  if (!closes.empty())
    scene.Click(closes.back());
  (void)QTest::qWaitFor([backend] { return backend->openFilesOverviewListModel()->size() == 2; }, 10000);
  failures += Check(backend->openFilesOverviewListModel()->size() == 2, "Close did not close the file");
  failures += Check(count->property("text").toString() == QStringLiteral("2"), "the count did not follow");

  // The menu of the player.
  QQuickItem* menuButton = Visible(bar, "hamburgerButton");
  timer.restart();
  scene.Click(menuButton);
  QQuickItem* saveAs = nullptr;
  (void)QTest::qWaitFor([&] { return (saveAs = Visible(overlay, "saveWorkspaceAsButton")); }, 2000);
  const qint64 menuPopupMs = timer.elapsed();
  Settle(200);
  image = scene.Shot(QStringLiteral("mainmenu-menu.png"));
  if (!saveAs)
    return failures + Fail("the menu has no Save Workspace As...");
  failures += scene.CheckInside(PopupOf(saveAs), "menu", "mainmenu-menu.png");
  QQuickItem* grid = Visible(overlay, "mainGridLayout");
  const QRectF menuRect = ItemSceneRect(grid ? grid->parentItem() : nullptr);
  for (const char* row : {"openFileButton", "showOpenFilesButton", "newWorkspaceButton", "openWorkspaceItem",
                          "openDefaultWorkspaceButton", "saveDefaultWorkspaceButton", "saveWorkspaceButton",
                          "saveWorkspaceAsButton", "quitCorvixButton"}) {
    QQuickItem* item = Visible(overlay, row);
    failures += Check(item && std::abs(item->height() - 46) < 0.5, std::string(row) + " is not a 46-pixel row");
    failures += Check(item && menuRect.contains(ItemSceneRect(item)), std::string(row) + " leaves the menu");
  }
  failures += Check(Visible(overlay, "camerasHeaderLabel") == nullptr, "the player shows camera rows");

  // "Save Workspace As...": saved, named on top.
  const QString workspaceUrl = QUrl::fromLocalFile(recordings + QStringLiteral("/Kiln study.obxwsp")).toString();
  scene.Click(saveAs);
  if (!AcceptFileDialog(workspaceUrl))
    return failures + Fail("Save Workspace As... showed no dialog");
  (void)QTest::qWaitFor([backend] { return !backend->workspaceUntitled(); }, 5000);
  failures += Check(backend->workspace()->url() == workspaceUrl && QFile::exists(QUrl(workspaceUrl).toLocalFile()),
                    "the workspace was not saved where chosen");
  scene.Click(menuButton);
  Settle(250);
  QQuickItem* nameText = Visible(overlay, "workspaceFilenameOrDefaultText");
  failures += Check(nameText && nameText->property("text").toString() == QStringLiteral("Kiln study.obxwsp"),
                    "the menu does not name the saved workspace");
  scene.Shot(QStringLiteral("mainmenu-menu-saved.png"));
  // A second click closes it.
  scene.Click(menuButton);
  failures += Check(QTest::qWaitFor([overlay] { return Visible(overlay, "mainGridLayout") == nullptr; }, 3000),
                    "the menu button did not close the menu");

  // The banner, as the update model asks for it.
  backend->appUpdateModel()->setShowBanner(true);
  Settle(300);
  image = scene.Shot(QStringLiteral("mainmenu-banner.png"));
  QQuickItem* banner = Visible(overlay, "banner");
  failures += Check(banner && std::abs(banner->height() - 40) < 0.5, "the banner is not 40 high");
  failures += Check(std::abs(ItemSceneRect(bar).top() - 40) < 0.5, "the bar did not move below the banner");
  failures += Check(banner && Near(image.pixelColor(5, 20), QColor(0x00, 0x2f, 0x86)) &&
                        PictureHasDetail(image, QRect(0, 0, 800, 40)),
                    "the banner is not drawn: " + image.pixelColor(5, 20).name().toStdString());
  if (QQuickItem* dismiss = Visible(overlay, "dismissVersionBannerButton"))
    scene.Click(dismiss);
  failures += Check(QTest::qWaitFor([bar] { return std::abs(ItemSceneRect(bar).top()) < 0.5; }, 3000),
                    "Dismiss did not hide the banner");

  std::printf("figures: menu popup open %lld ms, open-files popup open %lld ms\n",
              static_cast<long long>(menuPopupMs), static_cast<long long>(filesPopupMs));

  // "Exit": nothing changed since the save, so every window goes.
  scene.Click(menuButton);
  Settle(250);
  scene.Click(Visible(overlay, "quitCorvixButton"));
  // The root object goes with its last window.
  const QPointer<Backend> alive(backend);
  (void)QTest::qWaitFor([alive] { return !alive || alive->windows()->size() == 0; }, 5000);
  failures += Check(!alive || alive->windows()->size() == 0, "Exit left a window");
  // No window is left to close recordings in.
  return scene.Result(failures);
}

} // namespace

// The scene ends with the window's Exit: no window is left to close its
// recordings in, so it runs outside the window scenes' frame.
QOR_SHOT_SCENE_UNDER_XVFB("mainmenu", Shoot, kShootWait);
