// Photographs the image view's isotherms and segmentation popups and the add
// isotherm dialog in the application window under an X server of its own,
// driven as a user drives them:
//   qorapp_shots isotherms <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. Opens a generated 640 x 512 recording and stops its playback; the
//    isotherms button, then the popup's add button, open the dialog.
//    "Custom", the custom colour button, the minimum typed equal to the
//    maximum. add-isotherm-dialog.png: the dialog and its swatch popup
//    inside the window, the limit fields red.
// 2. A green swatch, the minimum typed back, Save; the popup opened again
//    with its information popup. isotherms-popup.png: the interval isotherm
//    drawn green on the picture, both popups inside the window.
// 3. The segmentation button, the switch on. segmentation-popup.png: the
//    popup inside the window, the document's segmentation on.

#include "../MovingRecording.h"
#include "../TestApplication.h"
#include "../WindowTestSupport.h"
#include "ShotScenes.h"
#include "WindowPictures.h"
#include "app/backend/Backend.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/tools/IsothermsModel.h"
#include "qorir/display/SegmentationModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/rois/RoiListModel.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <string>

namespace {

constexpr auto kShootWait = std::chrono::seconds(200);
const QColor kGreen(0x00, 0xff, 0x00);

int Fail(const std::string& message)
{
  std::fprintf(stderr, "qorapp_shots isotherms: %s\n", message.c_str());
  return 1;
}

QQuickItem* Inside(QQuickItem* container, const QString& name)
{
  return container ? FindVisibleItem(container, name) : nullptr;
}

// The item lies wholly inside the window.
int CheckInside(QQuickWindow* view, QQuickItem* item, const std::string& what, const std::string& picture)
{
  if (!item || !item->isVisible())
    return Fail(picture + ": no " + what + " shown");
  const QRectF rect = ItemSceneRect(item);
  const QRectF window(0, 0, view->width(), view->height());
  std::printf("%s: %s at %.0f,%.0f %.0fx%.0f\n", picture.c_str(), what.c_str(), rect.x(), rect.y(), rect.width(),
              rect.height());
  return window.contains(rect) ? 0 : Fail(picture + ": the " + what + " leaves the window");
}

// Clicks the field, replaces its text by typing and presses Return.
void TypeInto(QQuickWindow* view, QQuickItem* field, const QString& text)
{
  ClickItem(view, field);
  QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(view, Qt::Key_Delete);
  for (const QChar c : text)
    QTest::keyClick(view, c.toLatin1());
  QTest::keyClick(view, Qt::Key_Return);
  QTest::qWait(100);
}

int Shoot(const QString& folder)
{
  const CShotSession session(folder);
  QQuickWindow* view = session.view;
  if (!view)
    return Fail("no window shown");
  ShowActive(view, 1280, 800);
  const QTemporaryDir recordings;
  const QString url = WriteTestContainer(recordings.path(), QStringLiteral("isotherms"), 30, 640, 512,
                                         MovingDiscPixels(640, 512, 30));
  if (url.isEmpty())
    return Fail("no recording written");
  ImageryViewModuleModel* module = OpenAndShow(session.backend, session.window, url);
  if (!module)
    return Fail("the recording shows no picture");
  qor::ir::DocumentModel* document = module->documentModel();
  document->filePlayer()->setPlaySpeed(0);
  QTest::qWait(800);
  QQuickItem* moduleView = module->view();
  QQuickItem* overlay = view->contentItem();
  int failures = 0;

  // ---- 1. the add dialog with its swatches and a red limit --------------------
  ClickItem(view, Inside(moduleView, QStringLiteral("isothermsButton")));
  QTest::qWait(400);
  ClickItem(view, Inside(overlay, QStringLiteral("addIsothermButton")));
  QTest::qWait(500);
  QQuickItem* custom = Inside(overlay, QStringLiteral("useRgbColorRadioButton"));
  if (!custom)
    return Fail("the add dialog did not open");
  ClickItem(view, custom);
  QQuickItem* lower = Inside(overlay, QStringLiteral("minimumTextField"));
  QQuickItem* upper = Inside(overlay, QStringLiteral("maximumTextField"));
  const QString lowerText = lower ? lower->property("text").toString() : QString();
  TypeInto(view, lower, upper ? upper->property("text").toString() : QString());
  ClickItem(view, Inside(overlay, QStringLiteral("userDefinedRgbColorButton")));
  QTest::qWait(400);
  const std::string dialogPicture = "add-isotherm-dialog.png";
  const QImage dialogShot = TakePicture(view, folder, QString::fromStdString(dialogPicture));
  failures += CheckInside(view, PopupOf(Inside(overlay, QStringLiteral("roiNameTextField"))),
                          "dialog", dialogPicture);
  QQuickItem* green = Inside(overlay, QStringLiteral("swatch27"));
  failures += CheckInside(view, PopupOf(green), "swatch popup", dialogPicture);
  if (lower && lower->property("extraValidatorAcceptableInput").toBool())
    failures += Fail(dialogPicture + ": equal limits not marked");
  if (lower && PixelsNear(dialogShot, ItemSceneRect(lower).toRect(), QColor("red"), 40) < 20)
    failures += Fail(dialogPicture + ": no red border on the limit");

  // ---- 2. saved, drawn, the popup with its information ------------------------
  ClickItem(view, green);
  QTest::qWait(300);
  TypeInto(view, lower, lowerText);
  ClickItem(view, Inside(overlay, QStringLiteral("okButton")));
  QTest::qWait(1500);
  if (module->isothermsModel()->isothermStringList().size() != 1)
    return failures + Fail("no isotherm added");
  ClickItem(view, Inside(moduleView, QStringLiteral("isothermsButton")));
  QTest::qWait(400);
  ClickItem(view, Inside(overlay, QStringLiteral("isothermsInfoButton")));
  QTest::qWait(400);
  const std::string popupPicture = "isotherms-popup.png";
  const QImage popupShot = TakePicture(view, folder, QString::fromStdString(popupPicture));
  failures += CheckInside(view, PopupOf(Inside(overlay, QStringLiteral("isothermTypeComboBox"))),
                          "isotherms popup", popupPicture);
  failures += CheckInside(view, PopupOf(Inside(overlay, QStringLiteral("isothermsInfoText"))), "information popup",
                          popupPicture);
  QQuickItem* image = Inside(moduleView, QStringLiteral("imageryView"));
  const int greenPixels = image ? PixelsNear(popupShot, ItemSceneRect(image).toRect(), kGreen, 30) : 0;
  std::printf("%s: %d green picture pixels\n", popupPicture.c_str(), greenPixels);
  if (greenPixels < 1000)
    failures += Fail(popupPicture + ": the isotherm is not drawn in its colour");
  QTest::keyClick(view, Qt::Key_Escape);
  QTest::qWait(300);
  QTest::keyClick(view, Qt::Key_Escape);
  QTest::qWait(300);

  // ---- 3. segmentation -------------------------------------------------------
  ClickItem(view, Inside(moduleView, QStringLiteral("segmentationButton")));
  QTest::qWait(400);
  ClickItem(view, Inside(overlay, QStringLiteral("segmentationSwitch")));
  QTest::qWait(300);
  const std::string segPicture = "segmentation-popup.png";
  TakePicture(view, folder, QString::fromStdString(segPicture));
  failures += CheckInside(view, PopupOf(Inside(overlay, QStringLiteral("minTextField"))),
                          "segmentation popup", segPicture);
  if (!document->segmentation()->enabled())
    failures += Fail(segPicture + ": the switch left segmentation off");
  QTest::keyClick(view, Qt::Key_Escape);
  QTest::qWait(300);
  session.backend->closeAllOpenFiles();
  QTest::qWait(200);
  return failures == 0 ? 0 : 1;
}

} // namespace

int IsothermShotsMain(int argc, char** argv)
{
  return RunShotScene(argc, argv, "isotherms", Shoot, kShootWait);
}

QOR_SHOT_SCENE("isotherms", IsothermShotsMain);
