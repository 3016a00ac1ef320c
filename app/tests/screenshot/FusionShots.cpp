// Photographs the views of an infrared and visible pair in the application
// window under an X server of its own, driven as a user drives them:
//   qorapp_shots fusion <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. The other edition's main menu opens the pair dialog; both sections are
//    browsed, the infrared one with a TIF file. two-file-dialog.png: the
//    infrared section orange with its warning, the visible section white,
//    the dialog inside the window.
// 2. A pair of recordings opened; its alignment question declined. The
//    fusion button opens the fusion tools, the image alignment row opens
//    its window (the figure: the click to the window shown), the tools are
//    opened again. fusion-tools-popup.png: every row, the image row "(In
//    Progress)" in orange, the popup inside the window beside its button.
// 3. The tools' help button. fusion-help.png: both columns drawn whole
//    inside the dialog.
// 4. A pair whose visible recording holds one frame.
//    still-image-warning.png: the warning centred over its module, the
//    playback paused; "Ignore and Continue" puts the speed back.

#include "../qml/ImageViewTestSupport.h"
#include "SceneSupport.h"
#include "ShotScenes.h"
#include "WindowTestSupport.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>
#include <QVariantMap>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr auto kShootWait = std::chrono::seconds(240);
// PixelsNear compares against this with a tolerance, 40 in the pair dialog and 60 for the text of
// the image row, so softened edge pixels can count too.
const QColor kOrange(0xff, 0x6a, 0x00);

// A null object, an unknown property and a property that holds no object all give null. That lets
// calls be nested, as for the main menu below, with one check at the end of the chain.
QObject* ObjectProperty(QObject* object, const char* name)
{
  return object ? object->property(name).value<QObject*>() : nullptr;
}

// A Quick Controls popup is a plain object and not an item, so searches for its rows have to start
// from its content item.
QQuickItem* PopupContentItem(QObject* popup)
{
  return popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
}

// A file of that name in the folder, as a file URL.
QString WriteFile(const QString& folder, const QString& name)
{
  // The file holds one byte and no picture, so the extension is all that marks it as a TIF. An
  // older file of the same name is overwritten, and the local QFile closes it on return, before a
  // caller uses the URL.
  QFile file(folder + QLatin1Char('/') + name);
  if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1)
    return QString();
  return QUrl::fromLocalFile(file.fileName()).toString();
}


// ---- 1. the pair dialog ---------------------------------------------------------
int ShootPairDialog(CScene& scene)
{
  QObject* menu = ObjectProperty(ObjectProperty(scene.view(), "mainMenu"), "hamburgerIconAndPopup");
  if (!menu)
    return Fail("no main menu");
  // Switches the menu to the other edition, whose popup has the pair row. The end of this function
  // sets it back.
  menu->setProperty("isPlayer", false);
  QTest::qWait(200);
  scene.Click(scene.Item(QStringLiteral("hamburgerButton")));
  QTest::qWait(400);
  if (!scene.Click(scene.Item(QStringLiteral("openTwoVideosWithBlixButton"))))
    return Fail("no pair row in the other edition's menu");
  QObject* dialog = ObjectProperty(menu, "openTwoFilesWithBlixDialog");
  if (!WaitOpened(dialog, 3000))
    return Fail("the pair dialog did not open");
  const QString infrared = WriteFile(scene.files(), QStringLiteral("still.tif"));
  const QString visible = WriteFile(scene.files(), QStringLiteral("visible run.tif"));
  // The file dialog appears some time after the click, so accepting it is retried for up to 5 s
  // while events keep running.
  scene.Click(DialogItem(dialog, QStringLiteral("irBrowseButton")));
  if (!QTest::qWaitFor([&] { return AcceptShownFileDialog(infrared); }, 5000))
    return Fail("no infrared file dialog");
  QTest::qWait(300);
  scene.Click(DialogItem(dialog, QStringLiteral("visBrowseButton")));
  if (!QTest::qWaitFor([&] { return AcceptShownFileDialog(visible); }, 5000))
    return Fail("no visible file dialog");
  QTest::qWait(400);
  // The last click left the pointer on a browse button; moving it off keeps hover drawing out of
  // the picture and the pixel counts.
  scene.MoveAway();
  const QString name = QStringLiteral("two-file-dialog.png");
  const QImage shot = scene.Shot(name);
  int failures = scene.CheckPopupsInside(name, QStringLiteral("openTwoFilesWithBlixDialog"));
  const QRect irBox = ItemSceneRect(DialogItem(dialog, QStringLiteral("irFileRectangle"))).toRect();
  const QRect irTitle = ItemSceneRect(DialogItem(dialog, QStringLiteral("irTitleLabel"))).toRect();
  const QRect visBox = ItemSceneRect(DialogItem(dialog, QStringLiteral("visFileRectangle"))).toRect();
  // The boxes are grown by one pixel on each side because toRect rounds to whole pixels and could
  // otherwise cut off part of the outline.
  const int irOrange = PixelsNear(shot, irBox.adjusted(-1, -1, 1, 1), kOrange, 40);
  const int titleOrange = PixelsNear(shot, irTitle, kOrange, 40);
  const int visOrange = PixelsNear(shot, visBox.adjusted(-1, -1, 1, 1), kOrange, 40);
  std::printf("%s: orange pixels, infrared box %d, its title %d, visible box %d\n", name.toUtf8().constData(), irOrange,
              titleOrange, visOrange);
  // Box and title must both pass: 600 orange pixels around the box with only 19 in the title still
  // fail. The visible box, by contrast, may not have a single one.
  if (irOrange < 600 || titleOrange < 20)
    failures += Fail(name.toStdString() + ": the infrared TIF is not shown in orange");
  if (visOrange > 0)
    failures += Fail(name.toStdString() + ": the visible section is orange");
  QQuickItem* warning = DialogItem(dialog, QStringLiteral("irWarningLabel"));
  if (!warning || !warning->isVisible() || DialogItem(dialog, QStringLiteral("visWarningLabel"))->isVisible())
    failures += Fail(name.toStdString() + ": the warnings are not the infrared one alone");
  // A TIF as the infrared file must keep the pair from being opened, even though both sections are
  // filled.
  if (DialogItem(dialog, QStringLiteral("openButton"))->isEnabled())
    failures += Fail(name.toStdString() + ": the open button is on");
  // The dialog is known here only as a QObject, so its method is called by name. Rejecting it
  // opens nothing, and the wait keeps it from covering the next scene's clicks.
  QMetaObject::invokeMethod(dialog, "reject");
  WaitVisible(dialog, false);
  menu->setProperty("isPlayer", true);
  return failures;
}

// ---- 2. and 3. the fusion tools with a window open, and their help -------------
int ShootToolsAndHelp(CScene& scene)
{
  ImageryViewModuleModel* module = OpenStillPair(scene, QStringLiteral("fused"), 6);
  if (!module)
    return 1;
  QQuickItem* moduleView = module->view();
  QObject* tools = moduleView->findChild<QObject*>(QStringLiteral("blixActionsPopup"));
  QQuickItem* button = FusionButton(moduleView);
  int failures = 0;
  if (!scene.Click(button) || !WaitOpened(tools, 3000))
    return Fail("the fusion button did not open the fusion tools");
  QQuickItem* content = PopupContentItem(tools);
  QQuickItem* imageRow = FindVisibleItem(content, QStringLiteral("imageAlignmentButton"));
  QWindow* alignment = nullptr;
  QElapsedTimer clock;
  // Started before the click, so the printed time includes handling the click and the polling of
  // the wait below; it is an upper bound.
  clock.start();
  scene.Click(imageRow);
  // The property is read anew on each try, since it may still be null right after the click.
  // Exposed is asked for, not just created, because only then is the window really showing on the
  // screen.
  const bool shown = QTest::qWaitFor(
      [&] {
        alignment = qobject_cast<QWindow*>(ObjectProperty(tools, "imageAlignmentWindow"));
        return alignment && alignment->isExposed();
      },
      5000);
  const qint64 firstClickMs = clock.elapsed();
  if (!shown)
    return failures + Fail("the image alignment row showed no window");
  std::printf("fusion: first image alignment click to its window exposed %lld ms\n",
              static_cast<long long>(firstClickMs));
  // The transient parent is what tells the window manager to keep the alignment window above the
  // application window.
  if (alignment->transientParent() != scene.view())
    failures += Fail("the alignment window is not over the application window");
  QTest::qWait(500);
  // Activation is only a request to the window system, so the result has to be waited for before
  // the next click goes to the application window.
  scene.view()->requestActivate();
  if (!QTest::qWaitFor([&] { return scene.view()->isActive(); }, 2000))
    failures += Fail("the application window did not become active again over the alignment window");
  // The alignment window is still open during this second opening; that is what puts the image row
  // into the state photographed here.
  if (!scene.Click(button) || !WaitOpened(tools, 3000))
    return failures + Fail("the fusion tools did not open again");
  QTest::qWait(300);
  scene.MoveAway();
  const QString name = QStringLiteral("fusion-tools-popup.png");
  const QImage shot = scene.Shot(name);
  failures += scene.CheckPopupsInside(name, QStringLiteral("blixActionsPopup"));
  const QRectF popup = PopupRect(tools);
  const QRectF at = ItemSceneRect(button);
  std::printf("%s: popup %.0f,%.0f %.0fx%.0f, button %.0f,%.0f %.0fx%.0f\n", name.toUtf8().constData(), popup.x(),
              popup.y(), popup.width(), popup.height(), at.x(), at.y(), at.width(), at.height());
  if (popup.height() != 260 || popup.width() != 350)
    failures += Fail(name.toStdString() + ": not 350 x 260");
  // Left edges may differ by 2 pixels, and the popup must end above the button with a gap under
  // 60. For a button whose top is at 900, the popup's bottom must lie above 840 and at most at
  // 901.
  const bool beside = std::abs(popup.left() - at.left()) <= 2 && popup.bottom() <= at.top() + 1 &&
                      at.top() - popup.bottom() < 60;
  if (!beside)
    failures += Fail(name.toStdString() + ": the popup is not beside its button");
  for (const char* row : {"imageAlignmentButton", "timeAlignmentButton", "irMonitorModuleButton",
                          "visibleMonitorModuleButton", "clearAlignmentsButton"}) {
    // Being visible does not prove that a row was painted, so its area in the picture must show
    // detail as well. A row that is not found counts as a failure and the loop goes on.
    QQuickItem* item = FindVisibleItem(content, QString::fromLatin1(row));
    if (!item || !PictureHasDetail(shot, ItemSceneRect(item).toRect()))
      failures += Fail(name.toStdString() + ": row " + row + " is not drawn");
  }
  // The search starts at the image row, so another row's text cannot be measured by mistake.
  const QRect imageText = ItemSceneRect(FindVisibleItem(imageRow, QStringLiteral("rowText"))).toRect();
  if (PixelsNear(shot, imageText, kOrange, 60) < 30)
    failures += Fail(name.toStdString() + ": the image row is not orange");

  // The help, from the tools' help button.
  QObject* help = moduleView->findChild<QObject*>(QStringLiteral("blixHelpDialog"));
  if (!scene.Click(FindVisibleItem(content, QStringLiteral("blixHelpButton"))) || !WaitOpened(help, 3000))
    return failures + Fail("the help did not open");
  if (!WaitVisible(tools, false))
    failures += Fail("the tools stayed open under the help");
  QTest::qWait(300);
  const QString helpName = QStringLiteral("fusion-help.png");
  const QImage helpShot = scene.Shot(helpName);
  failures += scene.CheckPopupsInside(helpName, QStringLiteral("blixHelpDialog"));
  QQuickItem* area = PopupContentItem(help);
  const QRectF areaRect = ItemSceneRect(area);
  for (const char* column : {"toolsColumn", "indicatorsColumn"}) {
    QQuickItem* c = FindFirstItem(area, QString::fromLatin1(column));
    // Takes the lowest edge of the description labels, not of the column, since text can run past
    // its column's box. With the area ending at 700 and labels ending at 640 and 710, bottom is
    // 710 and the column is reported as clipped. If no label is found it stays 0, which fails the
    // comparison with the column's top.
    double bottom = 0;
    for (QQuickItem* label : FindItems(c, QStringLiteral("description")))
      bottom = std::max(bottom, ItemSceneRect(label).bottom());
    const QRectF columnRect = ItemSceneRect(c);
    std::printf("%s: %s %.0f,%.0f %.0fx%.0f, text to %.0f of %.0f\n", helpName.toUtf8().constData(), column,
                columnRect.x(), columnRect.y(), columnRect.width(), columnRect.height(), bottom, areaRect.bottom());
    if (bottom <= columnRect.top() || bottom > areaRect.bottom() || columnRect.right() > areaRect.right() + 0.5 ||
        !PictureHasDetail(helpShot, columnRect.toRect()))
      failures += Fail(helpName.toStdString() + ": " + column + " is clipped");
  }
  QMetaObject::invokeMethod(help, "close");
  WaitVisible(help, false);
  if (alignment) {
    QObject* model = ObjectProperty(module->documentModel(), "alignment");
    // The window is closed only after the alignment has finished or 10 s have passed, so that
    // closing does not normally cut into running work.
    if (!QTest::qWaitFor([model] { return !model->property("busy").toBool(); }, 10000))
      failures += Fail("the image alignment stayed busy for 10 s");
    alignment->close();
  }
  return failures;
}

// ---- 4. the warning of a still visible picture --------------------------------
int ShootStillWarning(CScene& scene)
{
  // Starts the scene without files left open by whatever ran before, so the warning can only
  // belong to the pair opened next.
  scene.backend()->closeAllOpenFiles();
  QTest::qWait(500);
  ImageryViewModuleModel* module = OpenPair(scene, QStringLiteral("still"), 1);
  if (!module)
    return 1;
  QObject* warning = module->view()->findChild<QObject*>(QStringLiteral("warningUselessDualOpenDialog"));
  // No click leads to this warning; opening the pair must bring it up by itself.
  if (!WaitOpened(warning, 5000))
    return Fail("no warning over the pair of a single visible frame");
  QTest::qWait(300);
  scene.MoveAway();
  const QString name = QStringLiteral("still-image-warning.png");
  scene.Shot(name);
  int failures = scene.CheckPopupsInside(name, QStringLiteral("warningUselessDualOpenDialog"));
  const QRectF rect = PopupRect(warning);
  const QRectF moduleRect = ItemSceneRect(module->view());
  std::printf("%s: warning %.0f,%.0f %.0fx%.0f over the module %.0f,%.0f %.0fx%.0f\n", name.toUtf8().constData(),
              rect.x(), rect.y(), rect.width(), rect.height(), moduleRect.x(), moduleRect.y(), moduleRect.width(),
              moduleRect.height());
  // The centre is compared with that of the module, not the window. One pixel is allowed for
  // rounding: a warning 400 wide over a module 801 wide would need to start at 200.5, so a
  // whole-pixel position is half a pixel off.
  if (std::abs(rect.center().x() - moduleRect.center().x()) > 1 || std::abs(rect.center().y() - moduleRect.center().y()) > 1)
    failures += Fail(name.toStdString() + ": not centred over its module");
  // Speed 0 and disabled buttons are checked before the click, so that speed 1 and enabled buttons
  // afterwards show that the click itself resumed the playback.
  qor::ir::FilePlayerModel* player = module->documentModel()->filePlayer();
  if (player->playSpeed() != 0 || module->allButtonsEnabled())
    failures += Fail(name.toStdString() + ": playing or with its buttons on");
  scene.Click(DialogItem(warning, QStringLiteral("ignoreWarningButton")));
  WaitVisible(warning, false);
  if (player->playSpeed() != 1 || !module->allButtonsEnabled())
    failures += Fail("Ignore and Continue did not put the playback back");
  return failures;
}

// Adds up the failures, and a failed scene does not stop the later ones. The still-image scene
// runs second, ahead of the tools and help: it closes all open files itself, while the tools scene
// just opens its own pair.
int Shoot(CScene& scene)
{
  int failures = ShootPairDialog(scene);
  failures += ShootStillWarning(scene);
  failures += ShootToolsAndHelp(scene);
  return failures;
}

} // namespace

// The positions and sizes checked above are measured in a window of 1600 by 1000.
QOR_SHOT_WINDOW_SCENE("fusion", Shoot, 1600, 1000, kShootWait);
