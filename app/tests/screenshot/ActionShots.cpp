// Photographs the image view's analysis and export actions in the
// application window under an X server of its own, driven as a user drives
// them:
//   qorapp_shots actions <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. Starts Xvfb and runs itself there with --shoot (bounded waits).
// 2. --shoot opens a generated recording of moving frames in a short window
//    and adds six ROIs of different shapes; the plot actions popup opens on
//    the bar and a click on its temporal plot button opens the ROI chooser:
//    plot-rois-chooser.png, each row's swatch in its ROI's colour, the
//    chooser within three quarters of the window and 4 right of the button.
// 3. A still image without alignment attached, a click on the export
//    button: export-actions-warning.png, the orange warning over the rows.
// 4. An export of the recording's frames started through the dialog's model:
//    export-progress.png, the bar's blue fill as wide as the percentage
//    says; a click on Abort reads "Aborting..." and the popup closes when
//    the export ends.

#include "ShotScenes.h"
#include "SceneSupport.h"
#include "app/backend/Backend.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"

#include <QColor>
#include <QDir>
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

int ShootChooser(CScene& scene, QQuickItem* moduleView, qor::ir::DocumentModel* document)
{
  QQuickWindow* view = scene.view();
  int failures = 0;
  using qor::ir::RoiModel;
  for (const RoiModel::ETYPE type : {RoiModel::RECT, RoiModel::ELLIPSE, RoiModel::LINE, RoiModel::CROSSHAIR,
                                     RoiModel::POLYGON})
    document->rois()->createRoi(type);
  document->rois()->createIsothermRoi(QStringLiteral("Isotherm 1"), RoiModel::ISO_ABOVE, 20, 30, true, 3, QColor());
  QTest::qWait(300);
  QObject* plots = PopupNamed(moduleView, QStringLiteral("imageryViewPlotActionsPopup"));
  QObject* chooser = PopupNamed(moduleView, QStringLiteral("imageryViewGenericPlotRoisPopup"));
  if (!plots || !chooser)
    return Fail("no plot actions or chooser");
  // Opened by the analysis row's plot button, as a user opens it.
  if (!scene.Click(FindFirstItem(moduleView, "plotActionsButton")) || !WaitVisible(plots, true))
    return Fail("the plot actions did not open");
  QTest::qWait(300);
  QQuickItem* temporal = FindFirstItem(PopupContent(plots), "openTemporalPlotButton");
  if (!scene.Click(temporal))
    return Fail("no temporal plot button");
  if (!WaitVisible(chooser, true))
    return Fail("the chooser did not open");
  scene.MoveAway();
  QTest::qWait(500);
  const QImage shot = scene.Shot(QStringLiteral("plot-rois-chooser.png"));
  failures += scene.CheckPopupsInside(QStringLiteral("plot-rois-chooser.png"),
                                      QStringLiteral("imageryViewGenericPlotRoisPopup"));
  QQuickItem* content = PopupContent(chooser);
  const std::vector<QQuickItem*> rows = FindItems(content, QStringLiteral("plotRoiButton"));
  const int roiCount = document->rois()->rois()->rowCount();
  std::printf("plot-rois-chooser.png: %zu rows for %d ROIs\n", rows.size(), roiCount);
  if (int(rows.size()) != roiCount)
    failures += Fail("plot-rois-chooser.png: not one row per ROI");
  const QRect viewport = ItemSceneRect(content).toRect();
  int swatchesSeen = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    QQuickItem* fill = FindFirstItem(rows[i], "roiColorFill");
    auto* roi = qobject_cast<RoiModel*>(document->rois()->rois()->at(int(i)));
    if (!fill || !roi) {
      failures += Fail("plot-rois-chooser.png: a row without its swatch");
      continue;
    }
    const QRect r = ItemSceneRect(fill).toRect();
    const QPoint middle = r.center();
    if (!viewport.contains(middle))
      continue; // scrolled out of the capped popup
    ++swatchesSeen;
    const QColor seen = shot.pixelColor(middle);
    const QColor want = roi->color();
    std::printf("plot-rois-chooser.png: row %zu %s swatch %s, ROI colour %s\n", i, qUtf8Printable(roi->name()),
                qUtf8Printable(seen.name()), qUtf8Printable(want.name()));
    if (std::abs(seen.red() - want.red()) > 3 || std::abs(seen.green() - want.green()) > 3 ||
        std::abs(seen.blue() - want.blue()) > 3)
      failures += Fail("plot-rois-chooser.png: a swatch is not its ROI's colour");
  }
  QQuickItem* title = FindFirstItem(content, "plotRoisTitle");
  if (!title || !viewport.contains(ItemSceneRect(title).toRect().topLeft()))
    failures += Fail("plot-rois-chooser.png: the chooser does not start at its title");
  if (swatchesSeen < 3)
    failures += Fail("plot-rois-chooser.png: fewer than three swatches in view");
  const double height = chooser->property("height").toDouble();
  const int cap = int(view->height() * 0.75);
  const double x = chooser->property("x").toDouble();
  const QRect button = ItemSceneRect(temporal).toRect();
  QQuickItem* overlay = chooser->property("parent").value<QQuickItem*>();
  const double overlayX = overlay ? overlay->mapToScene(QPointF(0, 0)).x() : 0;
  std::printf("plot-rois-chooser.png: chooser %.0f high (cap %d), left %.0f, button right %d\n", height, cap,
              x + overlayX, button.right() + 1);
  if (height > cap || height <= 0)
    failures += Fail("plot-rois-chooser.png: the chooser is not within its cap");
  // Right of the button where the window has room, else left of it (the
  // plot button sits at the bar's right end).
  const double width = chooser->property("width").toDouble();
  const bool roomRight = button.right() + 1 + width < view->width();
  const double expected = roomRight ? button.right() + 1 + 4 : button.left() - width - 4;
  if (std::abs(x + overlayX - expected) > 1)
    failures += Fail("plot-rois-chooser.png: the chooser is not 4 beside its button");
  QMetaObject::invokeMethod(moduleView, "closeActionAndPlotPopups");
  WaitVisible(chooser, false);
  WaitVisible(plots, false);
  return failures;
}

int ShootWarning(CScene& scene, QQuickItem* moduleView, qor::ir::DocumentModel* document,
                 const QString& still)
{
  int failures = 0;
  document->openVisibleFile(still);
  if (!QTest::qWaitFor([document] { return !document->staticVisibleFileUrl().isEmpty(); }, 10000))
    return Fail("export-actions-warning.png: the still image was not attached");
  QObject* exports = PopupNamed(moduleView, QStringLiteral("imageryViewExportActionsPopup"));
  if (!scene.Click(FindFirstItem(moduleView, "exportActionsButton")))
    return Fail("no export button");
  if (!WaitVisible(exports, true))
    return Fail("the export actions did not open");
  scene.MoveAway();
  QTest::qWait(500);
  const QImage shot = scene.Shot(QStringLiteral("export-actions-warning.png"));
  failures += scene.CheckPopupsInside(QStringLiteral("export-actions-warning.png"),
                                      QStringLiteral("imageryViewExportActionsPopup"));
  QQuickItem* title = FindFirstItem(PopupContent(exports), "warningTitle");
  const double height = exports->property("height").toDouble();
  std::printf("export-actions-warning.png: popup %.0f high, warning %s\n", height,
              title && title->isVisible() ? "shown" : "hidden");
  if (!title || !title->isVisible())
    failures += Fail("export-actions-warning.png: no warning");
  else if (PixelsNear(shot, ItemSceneRect(title).toRect(), QColor(0xff, 0x6a, 0x00), 40) < 30)
    failures += Fail("export-actions-warning.png: the warning is not drawn in orange");
  if (height != 300)
    failures += Fail("export-actions-warning.png: not the warning's height over three rows");
  QMetaObject::invokeMethod(moduleView, "closeActionAndPlotPopups");
  WaitVisible(exports, false);
  document->clearVisibleFile();
  QTest::qWait(300);
  return failures;
}

int ShootProgress(CScene& scene, QQuickItem* moduleView, qor::ir::DocumentModel* document,
                  const QString& out)
{
  int failures = 0;
  QObject* dialog = PopupNamed(moduleView, QStringLiteral("exportDialog"));
  QObject* progress = PopupNamed(moduleView, QStringLiteral("moduleProgressPopup"));
  QObject* model = dialog ? dialog->property("model").value<QObject*>() : nullptr;
  if (!model || !progress)
    return Fail("no export model or progress popup");
  model->setProperty("exportMode", 1);
  model->setProperty("exportFormat", 2);
  model->setProperty("outputDir", out);
  model->setProperty("outputName", QStringLiteral("frames"));
  bool ended = false;
  bool succeeded = true;
  QObject::connect(document, &qor::ir::DocumentModel::exportDone, document, [&](bool success, const QString&) {
    ended = true;
    succeeded = success;
  });
  QMetaObject::invokeMethod(model, "start");
  // Fully shown: a picture taken during the fade-in has the bar's blue
  // blended with what is under it.
  if (!QTest::qWaitFor(
          [&] {
            return progress->property("visible").toBool() && progress->property("opened").toBool() &&
                   progress->property("current").toInt() > 20;
          },
          30000))
    return Fail("export-progress.png: no progress shown");
  // A moment of the export in one picture: the figures read with it.
  const int current = progress->property("current").toInt();
  const int total = progress->property("total").toInt();
  QImage shot = scene.view()->grabWindow();
  QQuickItem* content = PopupContent(progress);
  QQuickItem* bar = FindFirstItem(content, "progressBar");
  QQuickItem* percent = FindFirstItem(content, "percentDoneText");
  const int shownPercent = percent ? percent->property("text").toString().chopped(1).toInt() : -1;
  shot.save(scene.folder() + QStringLiteral("/export-progress.png"), "PNG");
  failures += scene.CheckPopupsInside(QStringLiteral("export-progress.png"), QStringLiteral("moduleProgressPopup"));
  if (!bar) {
    failures += Fail("export-progress.png: no bar");
  } else {
    const QRect r = ItemSceneRect(bar).toRect();
    const int row = r.center().y();
    int blue = 0;
    for (int px = r.left(); px <= r.right(); ++px) {
      const QColor c = shot.pixelColor(px, row);
      blue += std::abs(c.red() - 0x17) < 30 && std::abs(c.green() - 0x80) < 30 && std::abs(c.blue() - 0xec) < 30;
    }
    const double filled = double(blue) / r.width();
    std::printf("export-progress.png: %d of %d, text %d%%, bar %.1f %% filled\n", current, total, shownPercent,
                100.0 * filled);
    // The picture may be a report later than the figures read before it.
    if (filled * 100 < shownPercent - 6 || filled * 100 > shownPercent + 12)
      failures += Fail("export-progress.png: the bar's fill does not match the percentage");
  }
  QQuickItem* abort = FindFirstItem(content, "abortButton");
  const int atAbort = progress->property("current").toInt();
  if (!scene.Click(abort))
    return failures + Fail("export-progress.png: no Abort button");
  if (!QTest::qWaitFor(
          [abort] { return abort->property("text").toString() == QStringLiteral("Aborting...") && !abort->isEnabled(); },
          3000))
    failures += Fail("export-progress.png: Abort did not turn into a disabled Aborting...");
  if (!QTest::qWaitFor([&] { return ended; }, 60000))
    return failures + Fail("export-progress.png: the export did not end after Abort");
  if (!WaitVisible(progress, false))
    failures += Fail("export-progress.png: the progress stays after the export ended");
  std::printf("export-progress.png: aborted at %d of %d, %s\n", atAbort, total, succeeded ? "a success" : "no success");
  if (atAbort >= total || succeeded)
    failures += Fail("export-progress.png: the export was not aborted");
  return failures;
}

int Shoot(CScene& scene)
{
  // A short window, so that the chooser of six ROIs meets its cap.
  QImage still(320, 256, QImage::Format_RGB32);
  still.fill(QColor(40, 120, 60));
  const QString stillPath = scene.files() + QStringLiteral("/still.png");
  if (!still.save(stillPath, "PNG"))
    return Fail("no still image written");
  ImageryViewModuleModel* module = scene.OpenPaused(QStringLiteral("moving"), 300, 320, 256);
  if (!module)
    return 1;
  qor::ir::DocumentModel* document = module->documentModel();
  QTest::qWait(600);
  QQuickItem* moduleView = module->view();
  if (!moduleView)
    return Fail("no module view");
  int failures = ShootChooser(scene, moduleView, document);
  failures += ShootWarning(scene, moduleView, document, QUrl::fromLocalFile(stillPath).toString());
  scene.Resize(1280, 800);
  const QTemporaryDir out;
  failures += ShootProgress(scene, moduleView, document, out.path());
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("actions", Shoot, 1280, 520, kShootWait);
