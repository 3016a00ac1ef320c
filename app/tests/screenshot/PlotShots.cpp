// Photographs the temporal plot module in the application window under an X
// server of its own:
//   qorapp_shots plots <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. Starts Xvfb and runs itself there with --shoot (bounded waits).
// 2. --shoot opens a generated recording of moving frames, draws twelve
//    ROIs and shows a temporal plot of three of them in the window's first
//    frame, one on the right value axis.
// 3. temporalplot-lines.png; checks: each line's colour is drawn inside the
//    graph, the side strip stands at the module's right edge in the
//    toolbar's colour, the slider lies under the graph.
// 4. Export -> PNG through the real save dialog: temporalplot-exported.png,
//    the module's size, without the strip; the background flashed and the
//    strip and slider are back.
// 5. Nine more ROIs merged, the configuration popup opened by its wrench and
//    its list scrolled half-way: temporalplot-config-popup.png; checks: the
//    popup is 590 x 400, its right edge meets the strip, its top is 1 px
//    above the wrench, the list holds more rows than it shows.
// 6. A measurement function in Kelvin on the left axis beside the counts:
//    temporalplot-conflict.png; checks: the message box is orange, the left
//    axis title ends with an asterisk, the wrench is orange.

#include "../WindowTestSupport.h"
#include "ShotScenes.h"
#include "SceneSupport.h"
#include "app/backend/Backend.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/ModuleKind.h"
#include "app/modules/PlotModuleModels.h"
#include "qorir/functions/MeasurementFunctionsModel.h"
#include "qorir/plots/TemporalPlotItemModel.h"
#include "qorir/plots/TemporalPlotModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorui/lists/ObjectListModel.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr auto kShootWait = std::chrono::seconds(240);

QList<QPointF> Box(double left, double top, double right, double bottom)
{
  return QList<QPointF>{{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

bool AllBuilt(qor::ir::TemporalPlotModel* plots, int frames)
{
  for (int i = 0; i < plots->items()->rowCount(); ++i) {
    auto* item = qobject_cast<qor::ir::TemporalPlotItemModel*>(plots->items()->at(i));
    if (!item || !item->xData() || int(item->xData()->size()) < frames)
      return false;
  }
  return true;
}

int Shoot(CScene& scene)
{
  using qor::ir::RoiModel;
  constexpr int kFrames = 60;
  Backend* backend = scene.backend();
  ImageryViewModuleModel* image = scene.OpenMoving(QStringLiteral("plotted"), kFrames, 320, 256);
  if (!image)
    return 1;
  qor::ir::DocumentModel* document = image->documentModel();
  QList<RoiModel*> rois;
  for (int i = 0; i < 12; ++i) {
    RoiModel* roi = document->rois()->createRoi(i % 2 == 0 ? RoiModel::RECT : RoiModel::ELLIPSE);
    const double x = 10 + (i % 6) * 50;
    const double y = 10 + (i / 6) * 120;
    roi->setPoints(Box(x, y, x + 45, y + 100));
    rois.append(roi);
  }
  auto* module = scene.AddModule<TemporalPlotModuleModel>(ModuleKind::TEMPORAL_PLOT, document, nullptr, rois.at(0));
  if (!module)
    return 1;
  QQuickItem* moduleView = module->view();
  qor::ir::TemporalPlotModel* plots = module->temporalPlotModel();
  // Two more through the view's own merge, one of them on the right axis.
  for (int i = 1; i < 3; ++i)
    QMetaObject::invokeMethod(moduleView, "addPlot", Q_ARG(QVariant, QVariant::fromValue(document)),
                              Q_ARG(QVariant, QVariant::fromValue(rois.at(i))));
  if (plots->items()->rowCount() != 3)
    return Fail("not three plots");
  qobject_cast<qor::ir::TemporalPlotItemModel*>(plots->items()->at(2))->setAxis(1);
  if (!QTest::qWaitFor([plots] { return AllBuilt(plots, kFrames); }, 30000))
    return Fail("the plots were not built");
  plots->setViewModeIndex(qor::ir::TemporalPlotModel::VIEW_FIT);
  document->filePlayer()->jumpTo(30);
  scene.MoveAway();
  QTest::qWait(800);

  int failures = 0;
  QQuickItem* graph = FindFirstItem(moduleView, QStringLiteral("temporalGraphView"));
  QQuickItem* strip = FindFirstItem(moduleView, QStringLiteral("sideToolbarColumnLayout"));
  QQuickItem* slider = FindFirstItem(moduleView, QStringLiteral("temporalPlotSlider"));
  QQuickItem* wrench = FindFirstItem(moduleView, QStringLiteral("temporalPlotConfigButton"));
  if (!graph || !strip || !slider || !wrench)
    return Fail("graph, strip, slider or wrench missing");
  const QImage lines = scene.Shot(QStringLiteral("temporalplot-lines.png"));
  const QRectF g = ItemSceneRect(graph);
  const QRect inside(int(g.x()) + 50, int(g.y()) + 10, int(g.width()) - 100, int(g.height()) - 50);
  for (int i = 0; i < 3; ++i) {
    const QColor colour = rois.at(i)->property("color").value<QColor>();
    const int near = PixelsNear(lines, inside, colour, 20);
    std::printf("temporalplot-lines.png: line %d (%s): %d pixels in the graph\n", i,
                colour.name().toStdString().c_str(), near);
    if (near < 30)
      failures += Fail("temporalplot-lines.png: a line is not drawn in its colour");
  }
  const QRectF m = ItemSceneRect(moduleView);
  const QRectF s = ItemSceneRect(strip);
  std::printf("temporalplot-lines.png: module %.0f..%.0f, strip %.0f..%.0f (%.0f high)\n", m.x(), m.right(), s.x(),
              s.right(), s.height());
  if (std::abs(s.right() - m.right()) > 0.5 || std::abs(s.width() - 40) > 0.5 || s.height() < m.height() - 1)
    failures += Fail("temporalplot-lines.png: the strip is not at the module's right edge");
  const QRect filler(int(s.x()) + 4, int(s.bottom()) - 30, 32, 20);
  if (PixelsNear(lines, filler, QColor(0x22, 0x22, 0x2b), 6) < filler.width() * filler.height() * 9 / 10)
    failures += Fail("temporalplot-lines.png: the strip's foot is not the toolbar's colour");
  const QRectF sl = ItemSceneRect(slider);
  if (sl.y() < g.bottom() - 0.5 || sl.right() > s.x() + 0.5)
    failures += Fail("temporalplot-lines.png: the slider is not under the graph");

  // Export -> PNG through the real save dialog: a picture of the module
  // without the strip and slider, then the background flash.
  {
    QQuickItem* exportButton = FindFirstItem(moduleView, QStringLiteral("exportButton"));
    scene.ClickAt(ItemSceneRect(exportButton).center().toPoint());
    QTest::qWait(400);
    QQuickItem* pngButton = nullptr;
    for (QQuickItem* item : FindItems(scene.root(), QStringLiteral("exportPngButton")))
      pngButton = item;
    if (!pngButton || !pngButton->isVisible())
      return failures + Fail("the export popup did not open");
    scene.ClickAt(ItemSceneRect(pngButton).center().toPoint());
    const QString png = scene.folder() + QStringLiteral("/temporalplot-exported.png");
    QFile::remove(png);
    bool shown = false;
    if (!QTest::qWaitFor(
            [&shown] {
              for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QFileDialog*>(widget);
                if (dialog && dialog->isVisible())
                  shown = true;
              }
              return shown;
            },
            5000))
      return failures + Fail("no save dialog for the PNG");
    if (!AcceptShownFileDialog(QUrl::fromLocalFile(png).toString()))
      return failures + Fail("the PNG save dialog could not be accepted");
    QQuickItem* background = FindFirstItem(moduleView, QStringLiteral("grabToImageBackgroundHelperRectangle"));
    bool flashed = false;
    if (!QTest::qWaitFor(
            [&] {
              flashed = flashed || background->property("color").value<QColor>() != QColor(0x33, 0x33, 0x33);
              return QFileInfo::exists(png) && flashed;
            },
            5000))
      failures += Fail("temporalplot-exported.png: no PNG written, or no flash, within 5 s");
    const QImage exported(png);
    std::printf("temporalplot-exported.png: %d x %d, flashed %d\n", exported.width(), exported.height(),
                int(flashed));
    if (exported.size() != m.size().toSize() || !flashed)
      failures += Fail("temporalplot-exported.png: no picture of the module's size, or no flash");
    // The strip is not in the picture: its column shows the graph's
    // background instead of the toolbar's colour.
    else if (PixelsNear(exported, QRect(int(exported.width()) - 30, exported.height() - 60, 20, 20),
                        QColor(0x22, 0x22, 0x2b), 4) > 100)
      failures += Fail("temporalplot-exported.png: the side strip was captured");
    if (!strip->isVisible() || !slider->isVisible())
      failures += Fail("the strip and the slider did not come back after the picture");
    QTest::qWait(5500);
  }

  // More rows than fit, the popup from the wrench, scrolled half-way.
  for (int i = 3; i < 12; ++i)
    QMetaObject::invokeMethod(moduleView, "addPlot", Q_ARG(QVariant, QVariant::fromValue(document)),
                              Q_ARG(QVariant, QVariant::fromValue(rois.at(i))));
  const QRectF w = ItemSceneRect(wrench);
  scene.ClickAt(w.center().toPoint());
  QTest::qWait(500);
  QQuickItem* list = nullptr;
  for (QQuickItem* item : FindItems(scene.root(), QStringLiteral("temporalPlotRoiList")))
    list = item;
  QQuickItem* popupItem = nullptr;
  for (QQuickItem* item : FindItems(scene.root(), QStringLiteral("plottedRoisScrollView")))
    popupItem = item;
  if (!list || !popupItem || !list->isVisible())
    return failures + Fail("the configuration popup did not open");
  // The popup's own item: above its content item, which holds the column
  // that holds the scroll view.
  QQuickItem* frameItem = popupItem->parentItem()->parentItem()->parentItem();
  const QRectF p = ItemSceneRect(frameItem);
  const double contentHeight = list->property("contentHeight").toDouble();
  list->setProperty("contentY", (contentHeight - list->height()) / 2);
  QTest::qWait(400);
  const QImage popupShot = scene.Shot(QStringLiteral("temporalplot-config-popup.png"));
  std::printf("temporalplot-config-popup.png: popup %.0f,%.0f %.0f x %.0f; wrench top %.0f; strip left %.0f; "
              "rows %.0f high in a list %.0f high\n",
              p.x(), p.y(), p.width(), p.height(), w.y(), s.x(), contentHeight, list->height());
  if (std::abs(p.width() - 590) > 0.5 || std::abs(p.height() - 400) > 0.5)
    failures += Fail("temporalplot-config-popup.png: the popup is not 590 x 400");
  if (std::abs(p.right() - s.x()) > 0.5 || std::abs(p.y() - (w.y() - 1)) > 0.5)
    failures += Fail("temporalplot-config-popup.png: the popup is not beside the strip, 1 px above the wrench");
  if (contentHeight <= list->height())
    failures += Fail("temporalplot-config-popup.png: the rows fit; nothing to scroll");
  if (PixelsNear(popupShot, QRect(int(p.x()) + 12, int(p.y()) + 100, 40, 200), QColor(0x11, 0x11, 0x11), 4) < 200)
    failures += Fail("temporalplot-config-popup.png: no rows drawn in the list");
  // The wrench again closes it.
  scene.ClickAt(w.center().toPoint());
  if (!QTest::qWaitFor([list] { return !list->isVisible(); }, 3000))
    failures += Fail("the wrench did not close the configuration popup");

  // A function in Kelvin beside the counts on the left axis.
  auto* kelvin = backend->corvixModel()->measurementFunctions()->createFunction(
      QStringLiteral("K"), QColor(Qt::yellow), QStringLiteral("300"), qor::ir::Enums::StandardUnit::Kelvin);
  module->setFunctionModelToBeAdded(kelvin);
  if (!QTest::qWaitFor([plots] { return plots->leftUnitConflict(); }, 5000))
    return failures + Fail("no unit conflict");
  scene.MoveAway();
  QTest::qWait(700);
  const QImage conflict = scene.Shot(QStringLiteral("temporalplot-conflict.png"));
  // A strip of the box between its top edge and its text, right of the
  // close button.
  const QRect box(int(m.right()) - 20 - 350 + 40, int(m.y()) + 20 + 4, 280, 4);
  const int orange = PixelsNear(conflict, box, QColor(0xff, 0x6a, 0x00), 30);
  std::printf("temporalplot-conflict.png: %d orange pixels in the message box; left title \"%s\"\n", orange,
              plots->leftAxisLabel().toStdString().c_str());
  if (orange < box.width() * box.height() / 3)
    failures += Fail("temporalplot-conflict.png: the message box is not orange");
  if (!plots->leftAxisLabel().endsWith(QStringLiteral(" *"))
      || !graph->property("yAxisLeftTitle").toString().endsWith(QStringLiteral(" *")))
    failures += Fail("temporalplot-conflict.png: the left axis title has no asterisk");
  const QRectF w2 = ItemSceneRect(wrench);
  if (PixelsNear(conflict, w2.toRect().adjusted(8, 8, -8, -8), QColor(0xff, 0x6a, 0x00), 40) < 10)
    failures += Fail("temporalplot-conflict.png: the wrench is not orange");
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("plots", Shoot, 1400, 800, kShootWait);
