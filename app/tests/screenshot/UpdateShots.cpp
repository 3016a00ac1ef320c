// Photographs the update dialogs in the application window under an X
// server of its own, driven as a user drives them:
//   qorapp_shots update <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. gather-information.png: the settings popup's "Gather Information";
//    checks: the facts listed, the first two rows in their two greys.
// 2. update-cannot-connect.png: "Check For Updates" (the edition flag off)
//    without a server address; checks: the two banners shown, the orange
//    frame of the upper one drawn.
// 3. update-versions.png: a loopback server of the scene's own set, Retry;
//    three versions listed; checks: the tabs 252 x 80 and the panel 778
//    wide, the installed version's tab dark green, the selection strip blue.
// 4. update-downloading.png: a slow download through the save dialog;
//    checks: the progress popup over the dialog, the panel dimmed.
// 5. new-version-banner.png (1200 wide) and new-version-banner-1920.png:
//    the banner raised; checks: 40 high, blue, its buttons inside the window.
// 6. prerelease-notice.png: a pre-release label set; checks: the notice
//    640 wide inside the window; Accept hides it.

#include "../WindowTestSupport.h"
#include "SceneSupport.h"
#include "ShotScenes.h"
#include "app/backend/Backend.h"
#include "app/update/AppUpdateModel.h"
#include "qml/UpdateTestSupport.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr auto kShootWait = std::chrono::seconds(240);
const QColor kAccentBlue(0x18, 0xaa, 0xe2);
const QColor kAccentOrange(0xff, 0x6a, 0x00);
const QColor kBannerBlue(0x00, 0x2f, 0x86);

// The default of 2 is for flat fills; callers widen it for drawn edges, and pass 30 where a check
// demands that a colour be absent.
bool Close(QRgb pixel, const QColor& colour, int tolerance = 2)
{
  return Near(pixel, colour.rgb(), tolerance);
}

// Gives the colour as "#rrggbb" for the failure messages, so a wrong pixel can be read from the
// log. The alpha of the pixel is dropped: 0xff555555 becomes "#555555".
std::string Name(QRgb pixel)
{
  return QColor(pixel).name().toStdString();
}

// Looked up anew on each call and possibly null. The scenes below use the result unchecked only
// after ClickSettingsEntry has succeeded, which needs the bar to exist.
QQuickItem* Bar(CScene& scene)
{
  return scene.Item(QStringLiteral("mainMenuAppConfigIconsBar"));
}

// The settings popup's entry clicked; with `fullEdition` its update entry shown.
bool ClickSettingsEntry(CScene& scene, const char* entry, bool fullEdition)
{
  QQuickItem* bar = Bar(scene);
  // A missing bar is passed on as a null item, and Click has to answer false for it, because the
  // next line reads a property of the bar.
  if (!scene.Click(bar ? FindVisibleItem(bar, QStringLiteral("settingsButton")) : nullptr))
    return false;
  QObject* popup = bar->property("settingsPopup").value<QObject*>();
  if (!WaitOpened(popup))
    return false;
  // Set only once the popup is open, and left off afterwards. The row searched for below may
  // appear only after the popup has reacted to this, hence the polling.
  if (fullEdition)
    popup->setProperty("playerEdition", false);
  QQuickItem* row = nullptr;
  // The lambda stores each lookup in row, so when the wait succeeds row already holds the visible
  // entry.
  if (!QTest::qWaitFor([&] { return (row = FindVisibleItem(PopupContent(popup), QString::fromLatin1(entry))); }, 3000))
    return false;
  // A row that has just become visible can still move while the popup lays itself out; the pause
  // lets it settle before the click is aimed.
  QTest::qWait(100);
  return scene.Click(row);
}

// Adds up the results of the checks, so one wrong detail does not hide the others. It returns
// early only where the entry or the dialog is missing and the later steps would have nothing to
// work on.
int ShootGather(CScene& scene)
{
  const std::string tag = "gather-information.png";
  if (!ClickSettingsEntry(scene, "gatherInformationButton", false))
    return Fail(tag + ": no Gather Information entry");
  QObject* dialog = Bar(scene)->property("gatherInformationDialog").value<QObject*>();
  // An open dialog may still be collecting its facts, so the end of loading is awaited as well;
  // otherwise the list could be photographed half filled.
  if (!WaitOpened(dialog) || !QTest::qWaitFor([dialog] { return !dialog->property("loading").toBool(); }, 3000))
    return Fail(tag + ": the dialog did not open");
  // Keeps a hover highlight out of the shot, which would change the row colours compared below.
  scene.MoveAway();
  QTest::qWait(200);
  const QImage shot = scene.Shot(QString::fromStdString(tag));
  int failures = Check(scene.backend()->gatherInfoListModel()->size() >= 8, tag + ": the facts are not listed");
  const QColor greys[] = {QColor(0x55, 0x55, 0x55), QColor(0x49, 0x49, 0x49)};
  for (int i = 0; i < 2; ++i) {
    QQuickItem* row = DialogItem(dialog, QStringLiteral("infoDelegate%1").arg(i));
    if (!row) {
      failures += Fail(tag + ": no row " + std::to_string(i));
      continue;
    }
    // The sample is taken close to the row's top left corner, clear of its text: a row at (100,
    // 200) is read at (103, 202). Scene coordinates serve directly as image pixels here, which
    // holds for a device pixel ratio of 1.
    const QRect r = ItemSceneRect(row).toRect();
    const QRgb pixel = shot.pixel(r.left() + 3, r.top() + 2);
    failures += Check(Close(pixel, greys[i], 1), tag + ": row " + std::to_string(i) + " is " + Name(pixel));
  }
  scene.Click(DialogItem(dialog, QStringLiteral("okButton")));
  failures += Check(WaitVisible(dialog, false), tag + ": Close left the dialog open");
  // Closing must also empty the model, not just hide the dialog.
  failures += Check(scene.backend()->gatherInfoListModel()->size() == 0, tag + ": the facts stayed after closing");
  return failures;
}

// Builds one version record for listVersions. The minor number drives everything: 8 gives the
// version list 2025, 8, 2025, 8, 0, 16, the date "2025-08-02" with the month padded to two digits,
// and the path "/dl/full-2025.8.bin" without padding. The served download path has to match that
// last form.
QVariantMap Entry(int minor, bool installed, bool latest, bool older, const QVariantList& features,
                  const QVariantList& fixes)
{
  return {{QStringLiteral("version"), QVariantList{2025, minor, 2025, minor, 0, minor * 2}},
          {QStringLiteral("date"), QStringLiteral("2025-%1-02").arg(minor, 2, 10, QLatin1Char('0'))},
          {QStringLiteral("installed"), installed},
          {QStringLiteral("latest"), latest},
          {QStringLiteral("older"), older},
          {QStringLiteral("features"), features},
          {QStringLiteral("fixes"), fixes},
          {QStringLiteral("file"), QStringLiteral("/dl/full-2025.%1.bin").arg(minor)},
          {QStringLiteral("player"), QStringLiteral("/dl/player-2025.%1.bin").arg(minor)},
          {QStringLiteral("installer"), QStringLiteral("/dl/player-2025.%1.msi").arg(minor)}};
}

// Takes three pictures from one dialog that stays open throughout, so each part starts from the
// state the one before left: no connection, then a list, then a running download. A missing
// dialog, list or save dialog ends the scene with the failures counted so far.
int ShootUpdate(CScene& scene, UpdateTestSupport& support, QObject*& dialogOut)
{
  std::string tag = "update-cannot-connect.png";
  // The scene has not started its server yet, and the first picture depends on that.
  if (!ClickSettingsEntry(scene, "checkForUpdatesButton", true))
    return Fail(tag + ": no Check For Updates entry");
  QObject* dialog = Bar(scene)->property("appUpdateDialog").value<QObject*>();
  dialogOut = dialog;
  if (!WaitOpened(dialog))
    return Fail(tag + ": the dialog did not open");
  QQuickItem* upper = DialogItem(dialog, QStringLiteral("cannotConnectBanner"));
  QQuickItem* lower = DialogItem(dialog, QStringLiteral("downloadPageBanner"));
  scene.MoveAway();
  QTest::qWait(200);
  QImage shot = scene.Shot(QString::fromStdString(tag));
  int failures = Check(upper && upper->isVisible() && lower && lower->isVisible(), tag + ": the banners are not shown");
  if (upper) {
    // One pixel in from the left edge at half height lies on the frame itself, away from the
    // corners.
    const QRect r = ItemSceneRect(upper).toRect();
    failures += Check(Close(shot.pixel(r.left() + 1, r.center().y()), kAccentOrange, 8),
                      tag + ": the upper banner's frame is " + Name(shot.pixel(r.left() + 1, r.center().y())));
    failures += Check(std::abs(r.width() - 1035) <= 1, tag + ": the banner is " + std::to_string(r.width()) + " wide");
  }

  tag = "update-versions.png";
  // The server and its answers must be in place before Retry is clicked. The served document holds
  // no versions of its own; the three entries come from listVersions.
  support.startServer();
  support.serve(QStringLiteral("/obx/versions.xml"), {{QStringLiteral("body"), QStringLiteral("<versions/>")}});
  // The path equals the "file" value of Entry(11). The large size and the slow delivery keep the
  // download running while it is photographed: at 5 percent only 100,000 of the 2,000,000 are
  // done.
  support.serve(QStringLiteral("/dl/full-2025.11.bin"),
                {{QStringLiteral("size"), 2000000}, {QStringLiteral("trickle"), 8000}});
  // These texts are for the eye, as no check reads them: markup that should appear as plain
  // characters, and a line with 150 characters of filler to force wrapping.
  const QVariantList features = {QStringLiteral("Faster playback of long recordings"),
                                 QStringLiteral("<img src=\"file:///etc/hostname\"> shows as written"),
                                 QStringLiteral("A long feature text that wraps: ") + QString(QStringLiteral("word ")).repeated(30)};
  support.listVersions(scene.backend(), {Entry(11, false, true, false, features, {QStringLiteral("A crash on close")}),
                                         Entry(10, true, false, false, {QStringLiteral("Exports")}, {}),
                                         Entry(8, false, false, true, {}, {QStringLiteral("An old fix")})});
  scene.Click(DialogItem(dialog, QStringLiteral("retryButton")));
  AppUpdateModel* model = scene.backend()->appUpdateModel();
  QQuickItem* panel = nullptr;
  // The model fills before the dialog has built its items, so the wait also covers the visible
  // panel and the last of the three tabs. Panel is assigned inside the condition and is valid once
  // the wait succeeds.
  if (!QTest::qWaitFor([&] {
        return model->versionInfoListModel()->size() == 3 && (panel = DialogItem(dialog, QStringLiteral("versionInfoItem"))) &&
               panel->isVisible() && DialogItem(dialog, QStringLiteral("versionNumberButton2"));
      }, 5000))
    return failures + Fail(tag + ": the versions are not listed");
  scene.MoveAway();
  QTest::qWait(300);
  shot = scene.Shot(QString::fromStdString(tag));
  for (int i = 0; i < 3; ++i) {
    const QRectF r = ItemSceneRect(DialogItem(dialog, QStringLiteral("versionNumberButton%1").arg(i)));
    failures += Check(std::abs(r.width() - 252) < 0.5 && std::abs(r.height() - 80) < 0.5,
                      tag + ": tab " + std::to_string(i) + " is not 252 x 80");
  }
  failures += Check(std::abs(ItemSceneRect(panel).width() - 778) < 0.5, tag + ": the panel is not 778 wide");
  // Tabs follow the order of the entries: 0 is 2025.11, selected without a click, and 1 is the
  // installed 2025.10.
  const QRect first = ItemSceneRect(DialogItem(dialog, QStringLiteral("versionNumberButton0"))).toRect();
  const QRect installed = ItemSceneRect(DialogItem(dialog, QStringLiteral("versionNumberButton1"))).toRect();
  // The strip runs down the left edge, so 2 pixels in hits it. The background samples go 20 in and
  // 6 down, past the strip and above the text.
  failures += Check(Close(shot.pixel(first.left() + 2, first.center().y()), kAccentBlue, 4),
                    tag + ": the selected tab has no blue strip: " + Name(shot.pixel(first.left() + 2, first.center().y())));
  failures += Check(Close(shot.pixel(first.left() + 20, first.top() + 6), QColor(0x27, 0x27, 0x27)),
                    tag + ": the selected tab is coloured: " + Name(shot.pixel(first.left() + 20, first.top() + 6)));
  failures += Check(Close(shot.pixel(installed.left() + 20, installed.top() + 6), QColor(0x2f, 0x42, 0x15)),
                    tag + ": the installed tab is " + Name(shot.pixel(installed.left() + 20, installed.top() + 6)));
  // The wide tolerance makes this negative check stricter: even a colour only roughly like the
  // accent blue counts as a strip.
  failures += Check(!Close(shot.pixel(installed.left() + 2, installed.center().y()), kAccentBlue, 30),
                    tag + ": an unselected tab has the strip");

  tag = "update-downloading.png";
  scene.Click(DialogItem(dialog, QStringLiteral("downloadButton")));
  // The folder is removed with its content when the function ends, so an interrupted run of the
  // checks leaves no download behind.
  QTemporaryDir folder;
  const QString target = folder.filePath(QStringLiteral("full-2025.11.bin"));
  // The save dialog appears some time after the click, so accepting it is retried. Testing
  // accepted first stops a second attempt once one has worked.
  bool accepted = false;
  (void)QTest::qWaitFor([&] { return accepted || (accepted = AcceptShownFileDialog(QUrl::fromLocalFile(target).toString())); },
                        5000);
  if (!accepted)
    return failures + Fail(tag + ": no save dialog");
  QObject* progress = dialog->property("downloadProgressPopup").value<QObject*>();
  if (!WaitOpened(progress) || !QTest::qWaitFor([model] { return model->downloadPercentage() >= 5; }, 10000))
    return failures + Fail(tag + ": the download shows no progress");
  scene.MoveAway();
  shot = scene.Shot(QString::fromStdString(tag));
  const QRectF popupRect = PopupRect(progress);
  const QRectF dialogRect = PopupRect(dialog);
  failures += Check(dialogRect.contains(popupRect), tag + ": the progress popup is not over the dialog");
  failures += Check(std::abs(popupRect.center().x() - dialogRect.center().x()) < 2,
                    tag + ": the progress popup is not centred on the dialog");
  // The opacity shows what was set, the title's pixels what was drawn. White at 0.3 over a dark
  // ground of 0x27 comes to about 104 per channel, far from the 247 a pixel needs to count as
  // white here.
  failures += Check(std::abs(panel->opacity() - 0.3) < 0.01, tag + ": the panel is not dimmed");
  const QRect title = ItemSceneRect(DialogItem(dialog, QStringLiteral("versionTitle"))).toRect();
  failures += Check(PixelsNear(shot, title, QColor(Qt::white), 8) == 0, tag + ": the dimmed title is drawn in full white");
  QQuickItem* cancel = FindVisibleItem(PopupContent(progress), QStringLiteral("cancelButton"));
  failures += Check(cancel && cancel->isEnabled(), tag + ": the progress popup's Cancel is dead");
  scene.Click(cancel);
  // The download has to have ended before the file is looked for, or the check could run ahead of
  // the clean-up.
  failures += Check(QTest::qWaitFor([model] { return !model->downloadingFile(); }, 3000), tag + ": Cancel did not end the download");
  failures += Check(!QFile::exists(target), tag + ": a cancelled download left a file");
  scene.Click(DialogItem(dialog, QStringLiteral("closeAppUpdateButton")));
  failures += Check(WaitVisible(dialog, false), tag + ": Close left the dialog open");
  return failures;
}

// Raises the banner, measures it and dismisses it again, so it can run once per width; the second
// call depends on showBanner being set anew.
int ShootBanner(CScene& scene, int width, const QString& name)
{
  const std::string tag = name.toStdString();
  scene.Resize(width, 900);
  scene.backend()->appUpdateModel()->setShowBanner(true);
  QTest::qWait(300);
  QQuickItem* banner = scene.Item(QStringLiteral("newVersionAvailableBanner"));
  // Taken before the banner is tested, so there is a picture to look at even when the banner is
  // missing.
  const QImage shot = scene.Shot(name);
  if (!banner || !banner->isVisible())
    return Fail(tag + ": no banner");
  const QRectF r = ItemSceneRect(banner);
  int failures = Check(std::abs(r.height() - 40) < 0.5 && std::abs(r.width() - width) < 0.5,
                       tag + ": the banner is not 40 high across the window");
  // Reading the window's pixel (4, 4) presumes that the banner sits in the top left corner.
  failures += Check(Close(shot.pixel(4, 4), kBannerBlue), tag + ": the banner is " + Name(shot.pixel(4, 4)));
  for (const char* button : {"versionViewDetailsButton", "ignoreThisVersionButton", "dismissVersionBannerButton"}) {
    // A missing button gives an empty rectangle, which fails the check by name instead of stopping
    // the scene.
    const QRectF b = ItemSceneRect(FindVisibleItem(banner, QString::fromLatin1(button)));
    failures += Check(!b.isEmpty() && r.contains(b), tag + ": " + button + " is not inside the banner");
  }
  const QRectF dismiss = ItemSceneRect(FindVisibleItem(banner, QStringLiteral("dismissVersionBannerButton")));
  // At a width of 1200 the button has to end at 1192, at 1920 at 1912.
  failures += Check(std::abs(dismiss.right() - (r.right() - 8)) < 1, tag + ": Dismiss is not 8 from the right edge");
  scene.Click(FindVisibleItem(banner, QStringLiteral("dismissVersionBannerButton")));
  failures += Check(QTest::qWaitFor([banner] { return !banner->isVisible(); }, 3000), tag + ": Dismiss left the banner");
  return failures;
}

int ShootPrerelease(CScene& scene)
{
  const std::string tag = "prerelease-notice.png";
  scene.backend()->setPrereleaseLabelForTesting(QStringLiteral("beta 2"));
  // The popup is searched for in two ways, first by PopupNamed and then among the window's child
  // objects.
  QObject* notice = PopupNamed(scene.view(), QStringLiteral("prereleaseNoticeDlg"));
  if (!notice)
    notice = scene.view()->findChild<QObject*>(QStringLiteral("prereleaseNoticeDlg"));
  if (!WaitOpened(notice))
    return Fail(tag + ": the notice did not show");
  scene.MoveAway();
  scene.Shot(QString::fromStdString(tag));
  const QRectF r = PopupRect(notice);
  int failures = Check(std::abs(r.width() - 640) < 0.5, tag + ": the notice is " + std::to_string(r.width()) + " wide");
  // The 640 width alone would not show a notice placed partly outside, so its whole rectangle is
  // tested against the window.
  failures += Check(QRectF(QPointF(0, 0), scene.view()->size()).contains(r), tag + ": the notice leaves the window");
  scene.Click(DialogItem(notice, QStringLiteral("prereleaseAcceptButton")));
  failures += Check(WaitVisible(notice, false), tag + ": Accept left the notice");
  // Hiding the notice is not enough; the backend must also have recorded the acceptance.
  failures += Check(scene.backend()->prereleaseNoticeAccepted(), tag + ": the acceptance is not stored");
  return failures;
}

// Runs the scenes in turn on one window and sums their failures; a failed scene does not stop the
// next. Support is declared out here so that it outlives the whole update scene.
int Shoot(CScene& scene)
{
  UpdateTestSupport support;
  int failures = ShootGather(scene);
  QObject* dialog = nullptr;
  failures += ShootUpdate(scene, support, dialog);
  failures += ShootBanner(scene, 1200, QStringLiteral("new-version-banner.png"));
  failures += ShootBanner(scene, 1920, QStringLiteral("new-version-banner-1920.png"));
  // The last banner picture leaves the window 1920 wide; this restores the size the scene began
  // with.
  scene.Resize(1400, 900);
  failures += ShootPrerelease(scene);
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("update", Shoot, 1400, 900, kShootWait);
