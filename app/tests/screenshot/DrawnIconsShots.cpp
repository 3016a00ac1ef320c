// Photographs the drawn symbols of the views in the application window under
// an X server of its own, driven as a user drives them:
//   qorapp_shots drawnicons <artifacts folder> <keep-libraries library> [<leak suppressions>]
//
// 1. A recording's export button, the pointer on "Export Multiple Images...":
//    actions/export-actions-icons.png. Checks: the symbol's backing and
//    the gap round its front page in the hovered face colour, the pages
//    drawn white, the dots cut out of the back page.
// 2. A pair, its fusion button's state symbol and the fusion tools:
//    fusion/fusion-icons.png. Checks: the state symbol's rings in its
//    colour, the tool symbols' frames and bars drawn, their insides not.
// 3. A temporal plot's view-mode button and its selector:
//    plots/temporal-viewmode-icons.png, the button's glyph blue, the three
//    mode glyphs drawn; "Fit" then changes the button's glyph.
// 4. The stand-in camera's record settings, periodic recording into several
//    files: recorder/recorder-arrows-standin.png. Checks: the loop's two
//    arches, the elbow and the multiple-files symbol drawn white.

#include "../qml/ImageViewTestSupport.h"
#include "../WindowTestSupport.h"
#include "SceneSupport.h"
#include "ShotScenes.h"
#include "app/backend/Backend.h"
#include "app/camera/RecordSettingsModel.h"
#include "app/camera/RecordStatusModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/ModuleKind.h"
#include "app/modules/PlotModuleModels.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTime>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr auto kShootWait = std::chrono::seconds(240);

// The shot in a sub-folder of the artifacts.
QImage ShotIn(CScene& scene, const QString& folder, const QString& name)
{
  QDir(scene.folder()).mkpath(folder);
  return scene.Shot(folder + QLatin1Char('/') + name);
}

// The rectangle of the item's own coordinates (x, y, w, h) in the window.
QRect Part(QQuickItem* item, double x, double y, double w, double h)
{
  const QPointF at = item->mapToScene(QPointF(x, y));
  return QRectF(at.x(), at.y(), w, h).toRect();
}

// ---- 1. the export actions ------------------------------------------------------
int ShootExportActions(CScene& scene, ImageryViewModuleModel* module)
{
  QQuickItem* moduleView = module->view();
  // The popup is made by then: at the latest by the click.
  const bool clicked = scene.Click(FindFirstItem(moduleView, QStringLiteral("exportActionsButton")));
  QObject* actions = PopupNamed(moduleView, QStringLiteral("imageryViewExportActionsPopup"));
  if (!clicked || !WaitOpened(actions))
    return Fail("the export button did not open its actions");
  QQuickItem* button = FindVisibleItem(PopupContent(actions), QStringLiteral("exportMultipleImagesButton"));
  QQuickItem* icon = button ? FindFirstItem(button, QStringLiteral("multipleImagesIcon")) : nullptr;
  if (!icon)
    return Fail("no multiple-images symbol");
  scene.MoveTo(ItemSceneRect(button).center().toPoint());
  if (!QTest::qWaitFor([icon] { return icon->property("hovered").toBool(); }, 3000))
    return Fail("the symbol did not follow the hover");
  QTest::qWait(300);
  const QString name = QStringLiteral("export-actions-icons.png");
  const QImage shot = ShotIn(scene, QStringLiteral("actions"), name);
  int failures = scene.CheckPopupsInside(name, QStringLiteral("imageryViewExportActionsPopup"));
  QQuickItem* front = FindFirstItem(icon, QStringLiteral("topFileLabel"));
  QQuickItem* back = FindFirstItem(icon, QStringLiteral("bottomFileLabel"));
  QQuickItem* dots = FindFirstItem(icon, QStringLiteral("ellipsisLabel"));
  const QColor face(0x48, 0x48, 0x4f);
  // The gap column right of the front page and the row below it.
  const QRect gapRight = Part(front, front->width() + 0.5, 4, 1, front->height() - 8);
  const QRect gapBelow = Part(front, 6, front->height() + 0.5, front->width() - 8, 1);
  const int gap = PixelsNear(shot, gapRight, face, 6) + PixelsNear(shot, gapBelow, face, 6);
  const int frontWhite = PixelsNear(shot, ItemSceneRect(front).toRect(), Qt::white, 30);
  const int backWhite = PixelsNear(shot, ItemSceneRect(back).toRect(), Qt::white, 30);
  // The dots' band inside the back page: in the face colour.
  // (the ink lies 5/14 to 4/7 of the pixel size below the line's top).
  const QRect dotBand = Part(dots, 0, 19.0 * 5 / 14 + 0.5, dots->width(), 3);
  const int cutOut = PixelsNear(shot, dotBand, face, 10);
  std::printf("%s: gap %d of %d px in the face colour, front %d white, back %d white, dots %d cut out\n",
              name.toUtf8().constData(), gap, gapRight.height() + gapBelow.width(), frontWhite, backWhite, cutOut);
  if (gap < (gapRight.height() + gapBelow.width()) * 9 / 10)
    failures += Fail(name.toStdString() + ": the gap round the front page is not the hovered face");
  if (frontWhite < 60 || backWhite < 30)
    failures += Fail(name.toStdString() + ": the pages are not drawn");
  if (cutOut < 6)
    failures += Fail(name.toStdString() + ": the dots are not cut out of the back page");
  QMetaObject::invokeMethod(actions, "close");
  WaitVisible(actions, false);
  return failures;
}

// ---- 2. the fusion state and tools ----------------------------------------------
int ShootFusion(CScene& scene)
{
  ImageryViewModuleModel* module = OpenStillPair(scene, QStringLiteral("fusedsymbols"), 6);
  if (!module)
    return 1;
  QQuickItem* moduleView = module->view();
  QQuickItem* button = FusionButton(moduleView);
  QObject* tools = PopupNamed(moduleView, QStringLiteral("blixActionsPopup"));
  QQuickItem* state = button ? FindFirstItem(button, QStringLiteral("blixStateIcon")) : nullptr;
  if (!state || !scene.Click(button) || !WaitOpened(tools, 3000))
    return Fail("the fusion button did not open the fusion tools");
  QTest::qWait(300);
  scene.MoveAway();
  QTest::qWait(300);
  const QString name = QStringLiteral("fusion-icons.png");
  const QImage shot = ShotIn(scene, QStringLiteral("fusion"), name);
  int failures = scene.CheckPopupsInside(name, QStringLiteral("blixActionsPopup"));
  // The rings: the pixel whose near edge lies on each ring's middle line,
  // left of circle 1 and right of circle 2, in the state's colour.
  const QColor ring = state->property("iconColor").value<QColor>();
  const double r = state->property("circleWidth").toInt() / 2.0;
  const double x1 = state->property("circleCenterX1").toInt(), y1 = state->property("circleCenterY1").toInt();
  const double x2 = state->property("circleCenterX2").toInt(), y2 = state->property("circleCenterY2").toInt();
  const int ringHits = (PixelsNear(shot, Part(state, x1 - r - 2, y1, 4, 1), ring, 30) > 0 ? 1 : 0) +
                       (PixelsNear(shot, Part(state, x2 + r - 2, y2, 4, 1), ring, 30) > 0 ? 1 : 0);
  const int inside = PixelsNear(shot, Part(state, x1 - r + 3, y1 + 1, 2, 2), ring, 30);
  QQuickItem* content = PopupContent(tools);
  QQuickItem* image = FindFirstItem(content, QStringLiteral("imageAlignmentIcon"));
  QQuickItem* time = FindFirstItem(content, QStringLiteral("timeAlignmentIcon"));
  const QColor light(0xfa, 0xfa, 0xfa);
  const double ix = image->property("startRectX1").toInt(), iy = image->property("startRectY1").toInt();
  const double ih = image->property("rectHeight").toInt(), iw = image->property("rectWidth").toInt();
  const int frame = PixelsNear(shot, Part(image, ix, iy + 2, 1, ih - 4), light, 30);
  const int frameInside = PixelsNear(shot, Part(image, ix + 3, iy + ih - 5, 2, 2), light, 60);
  const double midY = time->property("startRectMidY").toInt(), rh = time->property("rectHeight").toInt();
  const int bar = PixelsNear(shot, Part(time, 0, midY + 1, time->width(), rh - 2), light, 30);
  std::printf("%s: state %.0fx%.0f rings %d of 2, inside %d; image frame %d of %.0f, inside %d; time bar %d of %.0f\n",
              name.toUtf8().constData(), state->width(), state->height(), ringHits, inside, frame, ih - 4,
              frameInside, bar, time->width() * (rh - 2));
  if (ringHits < 2 || inside > 0)
    failures += Fail(name.toStdString() + ": the state symbol's rings are not drawn as rings");
  if (frame < ih - 5 || frameInside > 0 || iw <= 0)
    failures += Fail(name.toStdString() + ": the image alignment symbol's frame is not drawn");
  if (bar < time->width() * (rh - 2) * 0.9)
    failures += Fail(name.toStdString() + ": the time alignment symbol's middle bar is not drawn");
  QMetaObject::invokeMethod(tools, "close");
  WaitVisible(tools, false);
  scene.backend()->closeAllOpenFiles();
  QTest::qWait(300);
  return failures;
}

// ---- 3. the temporal plot's view modes ----------------------------------------
int ShootViewModes(CScene& scene, ImageryViewModuleModel* image)
{
  qor::ir::DocumentModel* document = image->documentModel();
  qor::ir::RoiModel* roi = document->rois()->createRoi(qor::ir::RoiModel::RECT);
  auto* module = scene.AddModule<TemporalPlotModuleModel>(ModuleKind::TEMPORAL_PLOT, document, nullptr, roi);
  if (!module)
    return 1;
  QQuickItem* moduleView = module->view();
  QQuickItem* button = FindFirstItem(moduleView, QStringLiteral("viewModeToolButton"));
  QQuickItem* icon = FindFirstItem(moduleView, QStringLiteral("viewModeToolButtonIcon"));
  QObject* selector = PopupNamed(moduleView, QStringLiteral("viewModeSelectorPopup"));
  if (!icon || !scene.Click(button) || !WaitOpened(selector, 3000))
    return Fail("the view-mode button did not open its selector");
  scene.MoveAway();
  QTest::qWait(300);
  const QString name = QStringLiteral("temporal-viewmode-icons.png");
  const QImage shot = ShotIn(scene, QStringLiteral("plots"), name);
  int failures = scene.CheckPopupsInside(name, QStringLiteral("viewModeSelectorPopup"));
  const QRect iconRect = ItemSceneRect(icon).toRect();
  const int blue = PixelsNear(shot, iconRect, QColor(0x18, 0xaa, 0xe2), 40);
  int drawnModes = 0;
  for (int i = 0; i < 3; ++i) {
    QQuickItem* mode = FindFirstItem(PopupContent(selector), QStringLiteral("viewModeSelectorButton%1").arg(i));
    if (mode && PixelsNear(shot, ItemSceneRect(mode).toRect(), QColor(0xfa, 0xfa, 0xfa), 40) > 20)
      ++drawnModes;
  }
  std::printf("%s: button glyph %d blue pixels, %d of 3 mode glyphs drawn\n", name.toUtf8().constData(), blue,
              drawnModes);
  if (blue < 40)
    failures += Fail(name.toStdString() + ": the button's glyph is not blue while the selector shows");
  if (drawnModes != 3)
    failures += Fail(name.toStdString() + ": a mode glyph is missing");
  // "Fit": the selector closes and the button shows the fit glyph.
  const QImage before = scene.Grab();
  if (!scene.Click(FindFirstItem(PopupContent(selector), QStringLiteral("viewModeSelectorButton1"))) ||
      !WaitVisible(selector, false, 3000))
    return failures + Fail("the fit choice did not close the selector");
  scene.MoveAway();
  QTest::qWait(300);
  const QImage after = scene.Grab();
  const int changed = DifferingPixels(before, after, iconRect);
  std::printf("%s: the fit choice changed %d pixels of the button's glyph\n", name.toUtf8().constData(), changed);
  if (icon->property("index").toInt() != 1 || changed < 40)
    failures += Fail(name.toStdString() + ": the button's glyph did not change to the fit glyph");
  scene.backend()->closeAllOpenFiles();
  QTest::qWait(300);
  return failures;
}

// ---- 4. the recorder's diagram over the stand-in camera -----------------------
int ShootRecorderArrows(CScene& scene)
{
  ImageViewTestSupport support;
  ImageryViewModuleModel* module = AddReadyCameraView(scene, support, QStringLiteral("Stand-in camera 09"));
  if (!module)
    return 1;
  auto* document = qobject_cast<LiveDocumentStandIn*>(module->documentModel());
  QQuickItem* moduleView = module->view();
  QObject* dialog = LoadedViewPopup(moduleView, "recordSettingsDialog");
  if (!dialog)
    return 1;
  RecordSettingsModel* settings = document->recorder()->settingsModel();
  if (!scene.Click(FindFirstItem(moduleView, QStringLiteral("recordSettingsButton"))) || !WaitOpened(dialog, 5000))
    return Fail("the record settings button did not open the dialog");
  QQuickItem* tab = DialogItem(dialog, QStringLiteral("settingsKindButton1"));
  if (!scene.Click(tab) ||
      !QTest::qWaitFor([dialog] { return DialogItem(dialog, QStringLiteral("startStopPage"))->isVisible(); }, 3000))
    return Fail("the start and stop tab did not show its page");
  settings->setProperty("stopCondition", RecordSettingsModel::STOP_DURATION);
  settings->setProperty("duration", QTime(0, 0, 10));
  settings->setProperty("periodicInterval", QTime(0, 1, 0));
  settings->setProperty("periodicNumSamples", 3);
  if (!scene.Click(DialogItem(dialog, QStringLiteral("recordPeriodicallyRadioButton"))) ||
      !settings->property("periodic").toBool())
    return Fail("the periodic choice was not taken");
  settings->setProperty("periodicSingleFile", false);
  scene.MoveAway();
  QTest::qWait(400);
  const QString name = QStringLiteral("recorder-arrows-standin.png");
  const QImage shot = ShotIn(scene, QStringLiteral("recorder"), name);
  int failures = scene.CheckPopupsInside(name, PopupName(dialog));
  for (const char* arrowName : {"curvedUpRightArrow", "curvedDownLeftArrow", "downRightElbowArrow"}) {
    QQuickItem* arrow = DialogItem(dialog, QString::fromLatin1(arrowName));
    const int designed = arrow ? arrow->property("designedWidth").toInt() : -1;
    const QRectF rect = ItemSceneRect(arrow);
    const int white = arrow ? PixelsNear(shot, rect.toRect(), Qt::white, 40) : 0;
    std::printf("%s: %s %.0fx%.0f (designed %d wide), %d white\n", name.toUtf8().constData(), arrowName, rect.width(),
                rect.height(), designed, white);
    if (!arrow || !arrow->isVisible() || std::abs(rect.width() - designed) > 0.5 || white < 60)
      failures += Fail(name.toStdString() + ": " + arrowName + " is not drawn at its design size");
  }
  // The arch's top, white, at its middle: the curve's highest point.
  QQuickItem* arch = DialogItem(dialog, QStringLiteral("curvedUpRightArrow"));
  if (arch) {
    // A cubic from (-5, h - 4) over (0, 0) and (w, 0) peaks at a quarter
    // of h - 4; the 5-px stroke covers 2.5 px round it.
    const double peak = (arch->property("designedHeight").toInt() - 4) * 0.25;
    const int top = PixelsNear(shot, Part(arch, arch->width() / 2, peak - 1, 1, 3), Qt::white, 40);
    const int under = PixelsNear(shot, Part(arch, arch->width() / 2, peak + 5, 1, 3), Qt::white, 40);
    std::printf("%s: the arch's middle %d white, under it %d\n", name.toUtf8().constData(), top, under);
    if (top < 2 || under > 0)
      failures += Fail(name.toStdString() + ": the arch's top is not where its curve says");
  }
  QQuickItem* files = DialogItem(dialog, QStringLiteral("multipleFilesIcon"));
  const int filesWhite = files ? PixelsNear(shot, ItemSceneRect(files).toRect(), Qt::white, 30) : 0;
  std::printf("%s: multiple-files symbol %d white\n", name.toUtf8().constData(), filesWhite);
  if (!files || !files->isVisible() || filesWhite < 300)
    failures += Fail(name.toStdString() + ": the multiple-files symbol is not drawn");
  if (!scene.Click(DialogItem(dialog, QStringLiteral("cancelButton"))) || !WaitVisible(dialog, false, 3000))
    failures += Fail("Cancel did not close the dialog");
  scene.backend()->closeAllOpenFiles();
  QTest::qWait(300);
  return failures;
}

int Shoot(CScene& scene)
{
  ImageryViewModuleModel* recording = scene.OpenPaused(QStringLiteral("symbols"), 20, 320, 240);
  if (!recording)
    return 1;
  int failures = ShootExportActions(scene, recording);
  failures += ShootViewModes(scene, recording);
  failures += ShootFusion(scene);
  failures += ShootRecorderArrows(scene);
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("drawnicons", Shoot, 1600, 1000, kShootWait);
