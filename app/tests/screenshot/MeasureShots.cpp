// Photographs the measurement parameters of an image view's document in the
// application window under an X server of its own, reached by clicks:
//   qorapp_shots measure <output folder> <keep-libraries library> [<leak suppressions>]
//
// A factory-calibrated recording is opened through the root object and its
// playback stopped. Then:
// - units-popup-open.png: the units button opens the units popup, its unit
//   list opened: the popup's black frame drawn, no text wider than its box.
// - object-parameters-override.png: the object parameters button opens its
//   popup and a click turns the override on: the switch's track in the
//   accent blue, every row's text within its box or elided.
// - spatial-calibration-<method>.png for the six methods (off, fov,
//   focal-length, manual, measure, camera), each chosen in the window's
//   method list as a user does; spatial-calibration-measure-no-line.png the
//   measuring method without a line ROI (the orange warning);
//   spatial-calibration-status-<state>.png for "unsaved", "not-set" and
//   "set": the status glyph drawn in yellow, grey and green. No text of the
//   window wider than its box unless elided. Before the last, a pixel pitch
//   typed and Save pressed at once: the saved calibration holds the typed
//   value.

#include "../qml/MeasureTestSupport.h"
#include "ShotScenes.h"
#include "SceneSupport.h"
#include "app/backend/Backend.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/tools/SpatialCalibrationModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/player/FovModel.h"
#include "qorir/player/ObjectParametersModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"

#include <QColor>
#include <QImage>
#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr auto kShootWait = std::chrono::seconds(240);

// Every visible text below `root` whose text would run past its box, or past
// the right edge of `frame` (in scene coordinates), without being elided or
// shrunk; the count of such texts, each named.
int TextsThatOverflow(QQuickItem* root, const QRectF& frame, const std::string& picture)
{
  int failures = 0;
  std::vector<QQuickItem*> items{root};
  while (!items.empty()) {
    QQuickItem* item = items.back();
    items.pop_back();
    if (!item->isVisible() || item->opacity() == 0)
      continue;
    for (QQuickItem* child : item->childItems())
      items.push_back(child);
    if (!item->inherits("QQuickText"))
      continue;
    const QString text = item->property("text").toString();
    if (text.isEmpty())
      continue;
    const bool elided = item->property("elide").toInt() != 0 || item->property("fontSizeMode").toInt() != 0;
    const bool truncated = item->property("truncated").toBool();
    const double contentWidth = item->property("contentWidth").toDouble();
    const QRectF box = ItemSceneRect(item);
    const bool wider = contentWidth > item->width() + 1.0 && !elided;
    // Where the drawn text ends, by its alignment.
    const double drawn = std::min(contentWidth, item->width());
    const int alignment = item->property("horizontalAlignment").toInt();
    const double end = alignment == Qt::AlignRight     ? box.right()
                       : alignment == Qt::AlignHCenter ? box.left() + (item->width() + drawn) / 2
                                                       : box.left() + drawn;
    const bool outside = end > frame.right() + 1.0;
    if (wider || outside || (truncated && !elided)) {
      std::fprintf(stderr, "qorapp_shots measure: %s: \"%s\" is %.0f wide in a box of %.0f at x %.0f\n",
                   picture.c_str(), qUtf8Printable(text.left(40)), contentWidth, item->width(), box.left());
      ++failures;
    }
  }
  return failures;
}

QQuickItem* Inside(QQuickItem* root, const char* name)
{
  return root ? FindFirstItem(root, QString::fromLatin1(name)) : nullptr;
}

// Picks the combo box's entry as a user does: a click opens its list, a
// click on the entry picks it.
bool Pick(QQuickWindow* window, QQuickItem* combo, int index)
{
  if (!ClickItem(window, combo))
    return false;
  QTest::qWait(300);
  QObject* popup = combo->property("popup").value<QObject*>();
  auto* list = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
  if (!list)
    return false;
  QQuickItem* row = nullptr;
  QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
  if (!row || !ClickItem(window, row))
    return false;
  QTest::qWait(300);
  return combo->property("currentIndex").toInt() == index;
}

int CheckStatus(const QImage& shot, QQuickItem* window, const QColor& colour, const std::string& picture)
{
  QQuickItem* icon = Inside(window, "statusIconLabel");
  if (!icon || !icon->isVisible())
    return Fail(picture + ": no status glyph");
  const int near = PixelsNear(shot, ItemSceneRect(icon).toRect(), colour, 30);
  std::printf("%s: %d status glyph pixels in %s\n", picture.c_str(), near, qUtf8Printable(colour.name()));
  return near < 20 ? Fail(picture + ": the status glyph is not drawn in " + colour.name().toStdString()) : 0;
}

int ShootMeasure(CScene& scene)
{
  MeasureTestSupport support;
  ImageryViewModuleModel* module =
      scene.Open(support.writeCalibratedRecording(QStringLiteral("measure"), 10, 320, 256));
  if (!module)
    return 1;
  qor::ir::DocumentModel* document = module->documentModel();
  document->filePlayer()->setPlaySpeed(0);
  QTest::qWait(800);
  QQuickItem* moduleView = module->view();
  int failures = 0;

  // The units popup with its list open.
  if (!scene.Click(FindVisibleItem(moduleView, QStringLiteral("unitsButton"))))
    return Fail("no units button");
  QTest::qWait(500);
  auto* unitsPopup = moduleView->findChild<QObject*>(QStringLiteral("unitsPopup"));
  auto* unitsContent = unitsPopup ? unitsPopup->property("contentItem").value<QQuickItem*>() : nullptr;
  if (!unitsContent || !unitsPopup->property("opened").toBool())
    return Fail("the units button did not open its popup");
  QQuickItem* unitBox = Inside(unitsContent, "unitComboBox");
  scene.Click(unitBox);
  QTest::qWait(500);
  {
    const QImage shot = scene.Shot(QStringLiteral("units-popup-open.png"));
    failures += scene.CheckPopupsInside(QStringLiteral("units-popup-open.png"), QStringLiteral("unitsPopup"));
    const QRectF frame = ItemSceneRect(unitsContent->parentItem());
    const int black = PixelsNear(shot, frame.toRect(), Qt::black, 8);
    std::printf("units-popup-open.png: %d black pixels in the popup\n", black);
    if (black < frame.width() * frame.height() / 4)
      failures += Fail("units-popup-open.png: the popup's black frame is not drawn");
    failures += TextsThatOverflow(unitsContent, frame, "units-popup-open.png");
    QObject* list = unitBox->property("popup").value<QObject*>();
    if (auto* listItem = list ? list->property("contentItem").value<QQuickItem*>() : nullptr)
      failures += TextsThatOverflow(listItem, ItemSceneRect(listItem), "units-popup-open.png, the list");
  }
  scene.Key(Qt::Key_Escape);
  QTest::qWait(300);
  scene.Key(Qt::Key_Escape);
  QTest::qWait(400);

  // The object parameters with the override on.
  if (!scene.Click(FindVisibleItem(moduleView, QStringLiteral("ObjectParametersButton"))))
    return Fail("no object parameters button");
  QTest::qWait(500);
  auto* parameters = moduleView->findChild<QObject*>(QStringLiteral("objectParametersPopup"));
  auto* parametersContent = parameters ? parameters->property("contentItem").value<QQuickItem*>() : nullptr;
  if (!parametersContent || !parameters->property("opened").toBool())
    return Fail("the object parameters button did not open its popup");
  QQuickItem* overrideSwitch = Inside(parametersContent, "overrideSwitch");
  scene.Click(overrideSwitch);
  QTest::qWait(500);
  if (!document->objectParameters()->override())
    failures += Fail("the override switch did not turn the override on");
  {
    const QImage shot = scene.Shot(QStringLiteral("object-parameters-override.png"));
    failures += scene.CheckPopupsInside(QStringLiteral("object-parameters-override.png"),
                                        QStringLiteral("objectParametersPopup"));
    const int blue = PixelsNear(shot, ItemSceneRect(overrideSwitch).toRect(), QColor(0x18, 0xaa, 0xe2), 30);
    std::printf("object-parameters-override.png: %d accent pixels on the switch\n", blue);
    if (blue < 40)
      failures += Fail("object-parameters-override.png: the override switch is not drawn on");
    failures += TextsThatOverflow(parametersContent, ItemSceneRect(parametersContent->parentItem()),
                                  "object-parameters-override.png");
  }
  scene.Key(Qt::Key_Escape);
  QTest::qWait(400);

  // The spatial calibration window, each method picked from its list.
  SpatialCalibrationModel* calibration = module->spatialCalibrationModel();
  if (!scene.Click(FindVisibleItem(moduleView, QStringLiteral("SpatialCalibrationButton"))))
    return Fail("no spatial calibration button");
  auto* window = moduleView->findChild<QQuickWindow*>(QStringLiteral("spatialCalibrationWindow"));
  if (!window || !QTest::qWaitFor([window] { return window->isExposed(); }, 3000))
    return Fail("the spatial calibration window did not show");
  window->requestActivate();
  (void)QTest::qWaitFor([window] { return window->isActive(); }, 3000);
  QTest::qWait(300);
  QQuickItem* content = window->contentItem();
  QQuickItem* methods = Inside(content, "methodComboBox");
  const char* names[] = {"off", "fov", "focal-length", "manual", "measure-no-line", "camera"};
  for (int method = 0; method < 6; ++method) {
    const std::string picture = std::string("spatial-calibration-") + names[method] + ".png";
    if (!Pick(window, methods, method)) {
      failures += Fail(picture + ": the method was not picked");
      continue;
    }
    const QImage shot = TakePicture(window, scene.folder(), QString::fromStdString(picture));
    if (shot.size() != QSize(480, 650))
      failures += Fail(picture + ": the window is not 480 x 650");
    failures += TextsThatOverflow(content, QRectF(0, 0, 480, 650), picture);
    if (method == 4) {
      QQuickItem* warning = Inside(content, "noLineRoisWarning");
      const int orange = warning ? PixelsNear(shot, ItemSceneRect(warning).toRect(), QColor(0xff, 0x6a, 0x00), 40) : 0;
      std::printf("%s: %d orange warning pixels\n", picture.c_str(), orange);
      if (!warning || !warning->isVisible() || orange < 30)
        failures += Fail(picture + ": no empty line ROI warning");
    }
  }
  // Measuring from a line drawn on the picture.
  qor::ir::RoiModel* line = document->rois()->createRoi(qor::ir::RoiModel::LINE);
  if (!line || !QTest::qWaitFor([calibration] { return !calibration->lineRoiStringList().isEmpty(); }, 3000))
    failures += Fail("no line ROI for the measuring method");
  if (Pick(window, methods, SpatialCalibrationModel::SCM_MEASURE_FROM_ROI)) {
    const QImage shot = TakePicture(window, scene.folder(), QStringLiteral("spatial-calibration-measure.png"));
    failures += TextsThatOverflow(content, QRectF(0, 0, 480, 650), "spatial-calibration-measure.png");
    if (Inside(content, "noLineRoisWarning")->isVisible())
      failures += Fail("spatial-calibration-measure.png: the warning shows beside a line ROI");
  }

  // The three states of the status.
  Pick(window, methods, SpatialCalibrationModel::SCM_CALC_FROM_FOCAL_LENGTH);
  {
    const QImage shot = TakePicture(window, scene.folder(), QStringLiteral("spatial-calibration-status-unsaved.png"));
    failures += CheckStatus(shot, content, QColor("yellow"), "spatial-calibration-status-unsaved.png");
  }
  ClickItem(window, Inside(content, "cancelButton"));
  (void)QTest::qWaitFor([window] { return !window->isVisible(); }, 3000);
  (void)QTest::qWaitFor([document] { return !document->fovModel()->valid(); }, 3000);
  scene.Click(FindVisibleItem(moduleView, QStringLiteral("SpatialCalibrationButton")));
  (void)QTest::qWaitFor([window] { return window->isExposed(); }, 3000);
  QTest::qWait(300);
  {
    const QImage shot = TakePicture(window, scene.folder(), QStringLiteral("spatial-calibration-status-not-set.png"));
    failures += CheckStatus(shot, content, QColor(0x55, 0x58, 0x59), "spatial-calibration-status-not-set.png");
  }
  // A pitch typed and Save pressed at once: the press takes the focus, which
  // finishes the typing before the click commits.
  Pick(window, methods, SpatialCalibrationModel::SCM_CALC_FROM_FOCAL_LENGTH);
  if (QQuickItem* pitch = Inside(content, "pixelPitchInMicronsTextField"); pitch && ClickItem(window, pitch)) {
    QMetaObject::invokeMethod(pitch, "selectAll");
    QTest::keyClick(window, '1');
    QTest::keyClick(window, '7');
  }
  ClickItem(window, Inside(content, "saveButton"));
  (void)QTest::qWaitFor([window] { return !window->isVisible(); }, 3000);
  if (!QTest::qWaitFor([document] { return document->fovModel()->valid(); }, 5000))
    failures += Fail("Save left the document without a field of view");
  else if (std::abs(document->fovModel()->ihFov() - 17.0 / 28.0 * 1000.0) > 1e-6)
    failures += Fail("the typed pitch was not in the saved calibration: " +
                     std::to_string(document->fovModel()->ihFov()));
  scene.Click(FindVisibleItem(moduleView, QStringLiteral("SpatialCalibrationButton")));
  (void)QTest::qWaitFor([window] { return window->isExposed(); }, 3000);
  QTest::qWait(300);
  {
    const QImage shot = TakePicture(window, scene.folder(), QStringLiteral("spatial-calibration-status-set.png"));
    failures += CheckStatus(shot, content, QColor(0x00, 0xff, 0x00), "spatial-calibration-status-set.png");
  }
  calibration->setWindowVisible(false);
  QTest::qWait(200);
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("measure", ShootMeasure, 1280, 800, kShootWait);
