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

#include "ShotScenes.h"
#include "SceneSupport.h"
#include "app/backend/Backend.h"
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
#include <QTest>

#include <cstdio>
#include <string>

namespace {

constexpr auto kShootWait = std::chrono::seconds(200);
const QColor kGreen(0x00, 0xff, 0x00);

QQuickItem* Inside(QQuickItem* container, const QString& name)
{
  return container ? FindVisibleItem(container, name) : nullptr;
}



int Shoot(CScene& scene)
{
  ImageryViewModuleModel* module = scene.OpenPaused(QStringLiteral("isotherms"), 30, 640, 512);
  if (!module)
    return 1;
  qor::ir::DocumentModel* document = module->documentModel();
  QTest::qWait(800);
  QQuickItem* moduleView = module->view();
  QQuickItem* overlay = scene.root();
  int failures = 0;

  // ---- 1. the add dialog with its swatches and a red limit --------------------
  scene.Click(Inside(moduleView, QStringLiteral("isothermsButton")));
  QTest::qWait(400);
  scene.Click(Inside(overlay, QStringLiteral("addIsothermButton")));
  QTest::qWait(500);
  QQuickItem* custom = Inside(overlay, QStringLiteral("useRgbColorRadioButton"));
  if (!custom)
    return Fail("the add dialog did not open");
  scene.Click(custom);
  QQuickItem* lower = Inside(overlay, QStringLiteral("minimumTextField"));
  QQuickItem* upper = Inside(overlay, QStringLiteral("maximumTextField"));
  const QString lowerText = lower ? lower->property("text").toString() : QString();
  scene.TypeInto(lower, upper ? upper->property("text").toString() : QString());
  scene.Click(Inside(overlay, QStringLiteral("userDefinedRgbColorButton")));
  QTest::qWait(400);
  const std::string dialogPicture = "add-isotherm-dialog.png";
  const QImage dialogShot = scene.Shot(QString::fromStdString(dialogPicture));
  failures += scene.CheckInside(PopupOf(Inside(overlay, QStringLiteral("roiNameTextField"))),
                          "dialog", dialogPicture);
  QQuickItem* green = Inside(overlay, QStringLiteral("swatch27"));
  failures += scene.CheckInside(PopupOf(green), "swatch popup", dialogPicture);
  if (lower && lower->property("extraValidatorAcceptableInput").toBool())
    failures += Fail(dialogPicture + ": equal limits not marked");
  if (lower && PixelsNear(dialogShot, ItemSceneRect(lower).toRect(), QColor("red"), 40) < 20)
    failures += Fail(dialogPicture + ": no red border on the limit");

  // ---- 2. saved, drawn, the popup with its information ------------------------
  scene.Click(green);
  QTest::qWait(300);
  scene.TypeInto(lower, lowerText);
  scene.Click(Inside(overlay, QStringLiteral("okButton")));
  QTest::qWait(1500);
  if (module->isothermsModel()->isothermStringList().size() != 1)
    return failures + Fail("no isotherm added");
  scene.Click(Inside(moduleView, QStringLiteral("isothermsButton")));
  QTest::qWait(400);
  scene.Click(Inside(overlay, QStringLiteral("isothermsInfoButton")));
  QTest::qWait(400);
  const std::string popupPicture = "isotherms-popup.png";
  const QImage popupShot = scene.Shot(QString::fromStdString(popupPicture));
  failures += scene.CheckInside(PopupOf(Inside(overlay, QStringLiteral("isothermTypeComboBox"))),
                          "isotherms popup", popupPicture);
  failures += scene.CheckInside(PopupOf(Inside(overlay, QStringLiteral("isothermsInfoText"))), "information popup",
                          popupPicture);
  QQuickItem* image = Inside(moduleView, QStringLiteral("imageryView"));
  const int greenPixels = image ? PixelsNear(popupShot, ItemSceneRect(image).toRect(), kGreen, 30) : 0;
  std::printf("%s: %d green picture pixels\n", popupPicture.c_str(), greenPixels);
  if (greenPixels < 1000)
    failures += Fail(popupPicture + ": the isotherm is not drawn in its colour");
  failures += scene.CheckPopupsInside(QString::fromStdString(popupPicture));
  scene.Key(Qt::Key_Escape);
  QTest::qWait(300);
  scene.Key(Qt::Key_Escape);
  QTest::qWait(300);

  // ---- 3. segmentation -------------------------------------------------------
  scene.Click(Inside(moduleView, QStringLiteral("segmentationButton")));
  QTest::qWait(400);
  scene.Click(Inside(overlay, QStringLiteral("segmentationSwitch")));
  QTest::qWait(300);
  const std::string segPicture = "segmentation-popup.png";
  scene.Shot(QString::fromStdString(segPicture));
  failures += scene.CheckInside(PopupOf(Inside(overlay, QStringLiteral("minTextField"))),
                          "segmentation popup", segPicture);
  if (!document->segmentation()->enabled())
    failures += Fail(segPicture + ": the switch left segmentation off");
  scene.Key(Qt::Key_Escape);
  QTest::qWait(300);
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("isotherms", Shoot, 1280, 800, kShootWait);
