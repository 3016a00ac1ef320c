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
// 3. A second isotherm, the colour bar shown, the pointer over the
//    histogram strip: the expand toggle fades in on its collapsed picture
//    and the isotherm button's badge counts 2 in green; then the isotherms
//    popup open, the badge blue, the bound markers of the interval beside
//    its limits. isotherm-icons.png: the left bar and the strip of the
//    first picture over the popup of the second, every icon probed where
//    its drawing rules put it.
// 4. The segmentation button, the switch on. segmentation-popup.png: the
//    popup inside the window, the document's segmentation on.

#include "ShotScenes.h"
#include "SceneSupport.h"
#include "app/backend/Backend.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/tools/ImageryViewConfigModel.h"
#include "app/tools/IsothermsModel.h"
#include "qorir/display/SegmentationModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/rois/RoiListModel.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr auto kShootWait = std::chrono::seconds(200);
const QColor kGreen(0x00, 0xff, 0x00);

QQuickItem* Inside(QQuickItem* container, const QString& name)
{
  return container ? FindVisibleItem(container, name) : nullptr;
}



// Each probe: the item, a point of its picture, the colour drawn there (or,
// with `drawn` false, a colour that must not be there).
struct SIconProbe
{
  QQuickItem* item;
  int x, y;
  QColor colour;
  bool drawn;
  const char* what;
};

int CheckProbes(const QImage& shot, const std::vector<SIconProbe>& probes, const std::string& picture)
{
  int failures = 0;
  for (const SIconProbe& probe : probes) {
    if (!probe.item) {
      failures += Fail(picture + ": no item for " + probe.what);
      continue;
    }
    const QColor seen = ItemPixel(shot, probe.item, probe.x, probe.y);
    std::printf("%s: %s %s\n", picture.c_str(), probe.what, qUtf8Printable(seen.name()));
    if (ItemPixelNear(shot, probe.item, probe.x, probe.y, probe.colour) != probe.drawn)
      failures += Fail(picture + ": " + probe.what + " is " + seen.name().toStdString());
  }
  return failures;
}

int ShootIsothermIcons(CScene& scene, ImageryViewModuleModel* module)
{
  QQuickItem* moduleView = module->view();
  QQuickItem* overlay = scene.root();
  const std::string picture = "isotherm-icons.png";
  module->documentModel()->rois()->createIsothermRoi(QStringLiteral("Isotherm 2"), qor::ir::RoiModel::ISO_INTERVAL,
                                                      1000, 1500, true, 5, QColor());
  module->viewConfigModel()->setLevelAndSpanColorBarVisible(true);
  module->viewConfigModel()->setKeepMultipleHistogramsExpanded(false);
  if (!QTest::qWaitFor([module] { return module->isothermsModel()->isothermStringList().size() == 2; }, 3000))
    return Fail(picture + ": no second isotherm");
  QQuickItem* strip = Inside(moduleView, QStringLiteral("levelAndSpanHistogram"));
  QQuickItem* toggle = moduleView ? FindFirstItem(moduleView, QStringLiteral("expandToggleButton")) : nullptr;
  QQuickItem* leftBar = Inside(moduleView, QStringLiteral("leftBarRectangle"));
  QQuickItem* icon = Inside(moduleView, QStringLiteral("isothermsIcon"));
  if (!strip || !toggle || !leftBar || !icon)
    return Fail(picture + ": the strip, the toggle or the isotherm icon is missing");
  scene.MoveTo(ItemSceneRect(strip).center().toPoint());
  if (!QTest::qWaitFor([toggle] { return toggle->opacity() >= 1.0; }, 3000))
    return Fail(picture + ": the expand toggle did not fade in over the strip");
  QTest::qWait(300);
  const QImage closed = scene.Grab();
  const QColor green(0x00, 0xff, 0x00);
  const QColor white(Qt::white);
  // The badge over the middle bar: a black disc with the count, the bars
  // showing beyond it; the collapsed bar in three segments at y 15-21.
  int failures = CheckProbes(closed,
                             {{icon, 1, 4, green, true, "top bar beside the badge"},
                              {icon, 6, 13, QColor(Qt::black), true, "badge disc"},
                              {toggle, 8, 18, white, true, "collapsed left segment"},
                              {toggle, 18, 18, white, true, "collapsed middle piece"},
                              {toggle, 28, 18, white, true, "collapsed right segment"},
                              {toggle, 14, 18, white, false, "collapsed gap"}},
                             picture);
  scene.Click(Inside(moduleView, QStringLiteral("isothermsButton")));
  QTest::qWait(500);
  QQuickItem* lower = Inside(overlay, QStringLiteral("minimumMark"));
  QQuickItem* upper = Inside(overlay, QStringLiteral("endMark"));
  QQuickItem* field = Inside(overlay, QStringLiteral("isothermTypeComboBox"));
  QObject* popup = PopupOf(field);
  if (!popup || !lower || !upper)
    return failures + Fail(picture + ": the isotherms popup shows no markers");
  scene.MoveTo(QPoint(scene.view()->width() - 5, scene.view()->height() - 5));
  QTest::qWait(300);
  const QImage open = scene.Grab();
  // The selected isotherm is the interval: the lower-bound marker's bar at
  // y 25-29 before the minimum, the upper-bound marker's bar at y 3-7 after
  // the maximum, both in the default white; the badge blue.
  failures += CheckProbes(open,
                          {{icon, 1, 4, QColor(0x18, 0xaa, 0xe2), true, "top bar, popup open"},
                           {lower, 16, 27, white, true, "lower-bound bar"},
                           {lower, 1, 5, white, false, "left of the lower-bound picture"},
                           {upper, 16, 5, white, true, "upper-bound bar"},
                           {upper, 1, 27, white, false, "left of the upper-bound picture"}},
                          picture);
  // The first picture's left bar and toggle over the popup of the second.
  const QRect barArea = ItemSceneRect(leftBar).toRect().united(ItemSceneRect(toggle).toRect()).adjusted(-4, -4, 4, 4)
                          .intersected(closed.rect());
  const QRect popupArea = PopupRect(popup).toRect().adjusted(-4, -4, 4, 4).intersected(open.rect());
  QImage stacked(std::max(barArea.width(), popupArea.width()), barArea.height() + popupArea.height(),
                 QImage::Format_RGB32);
  stacked.fill(Qt::black);
  QPainter painter(&stacked);
  painter.drawImage(0, 0, closed.copy(barArea));
  painter.drawImage(0, barArea.height(), open.copy(popupArea));
  painter.end();
  stacked.save(scene.folder() + QString::fromStdString("/" + picture), "PNG");
  std::printf("%s: %d x %d\n", picture.c_str(), stacked.width(), stacked.height());
  failures += scene.CheckPopupsInside(QString::fromStdString(picture));
  scene.Key(Qt::Key_Escape);
  QTest::qWait(300);
  return failures;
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

  // ---- 3. the isotherm icons: badge, toggle, markers --------------------------
  failures += ShootIsothermIcons(scene, module);

  // ---- 4. segmentation -------------------------------------------------------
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
