// Photographs the histogram and line profile modules in the application
// window under an X server of its own:
//   qorapp_shots plotmodules <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. Starts Xvfb and runs itself there with --shoot (bounded waits).
// 2. --shoot opens a generated recording of moving frames with two ROIs and
//    a calibrated recording in temperatures with a third; a histogram of
//    the three in the window's first frame: histogram-bars.png; checks: bars
//    in both ROI colours of the first recording (under the message's
//    dimming) inside the graph, the orange conflict message over the
//    module, the orange wrench, the marked X title.
// 3. The wrench opens the configuration popup; its help button the help:
//    histogram-help.png; checks: the dialog 500 wide, centred in the window,
//    its first paragraph below its title, its Close button inside it.
// 4. Reorder mode and the first row held and dragged half-way over the
//    third: histogram-config-popup.png; checks: the warning box above the
//    header pushes it down by its height and gap, the held row in dark blue
//    under the pointer, the drag handles shown; the release moves the item
//    from the first to the last place of both lists.
// 5. The first recording spatially calibrated, a line ROI and a filled ROI
//    in a line profile, its unit switched to metres with the popup's "Plot
//    vs" box: lineprofile-config-popup.png; checks: the thick row shows its
//    two boxes, the thin row its spacer, and the axis and remove buttons of
//    both rows stand in one column each.
// 6. The popup closed: lineprofile-plot.png; checks: both profiles drawn in
//    their colours, the X title "Meters".

#include "../qml/ImageViewTestSupport.h"
#include "../qml/MeasureTestSupport.h"
#include "ShotScenes.h"
#include "SceneSupport.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/ModuleKind.h"
#include "app/modules/PlotModuleModels.h"
#include "qorir/plots/HistogramModel.h"
#include "qorir/plots/LineProfileModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/views/GraphView.h"
#include "qorui/lists/ObjectListModel.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>

namespace {

using qor::ir::RoiModel;

constexpr auto kShootWait = std::chrono::seconds(240);
const QColor kOrange(0xff, 0x6a, 0x00);

QList<QPointF> Box(double left, double top, double right, double bottom)
{
  return QList<QPointF>{{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

QColor ColourOf(const QObject* roi)
{
  return roi->property("color").value<QColor>();
}

bool HistogramsFilled(qor::ir::HistogramModel* model)
{
  for (int i = 0; i < model->items()->rowCount(); ++i) {
    auto* item = qobject_cast<qor::ir::HistogramItemModel*>(model->items()->at(i));
    if (!item || item->countList().size() != model->numClasses())
      return false;
  }
  return model->items()->rowCount() > 0;
}

bool ProfilesFilled(qor::ir::LineProfileModel* model)
{
  for (int i = 0; i < model->items()->rowCount(); ++i) {
    auto* item = qobject_cast<qor::ir::LineProfileItemModel*>(model->items()->at(i));
    if (!item || !item->values() || item->values()->size() < 2)
      return false;
  }
  return model->items()->rowCount() > 0;
}

// Whether each ROI's colour is drawn in the rectangle of the picture, said
// per ROI; the failures.
// A ROI's colour under a translucent dimming colour.
QColor Dimmed(const QColor& colour, const QColor& dim)
{
  const double a = dim.alphaF();
  const auto mix = [a](int c, int d) { return int(std::lround(c * (1 - a) + d * a)); };
  return QColor(mix(colour.red(), dim.red()), mix(colour.green(), dim.green()), mix(colour.blue(), dim.blue()));
}

int ColoursDrawn(const QImage& picture, const QRect& inside, std::initializer_list<const RoiModel*> rois,
                 const char* shot, const char* what, int least, const QColor& dim = Qt::transparent)
{
  int failures = 0;
  for (const RoiModel* roi : rois) {
    const QColor shown = Dimmed(ColourOf(roi), dim);
    const int near = PixelsNear(picture, inside, shown, 12);
    std::printf("%s: %s %s (%s on the screen): %d pixels in the graph\n", shot,
                ColourOf(roi).name().toStdString().c_str(), what, shown.name().toStdString().c_str(), near);
    if (near < least)
      failures += Fail(std::string(shot) + ": a ROI's " + what + " not drawn in its colour");
  }
  return failures;
}

int ShootHistogram(CScene& scene, ImageryViewModuleModel* image)
{
  QQuickWindow* view = scene.view();
  MeasureTestSupport measure;
  qor::ir::DocumentModel* document = image->documentModel();
  Frame* frame = image->frame();
  RoiModel* rect = document->rois()->createRoi(RoiModel::RECT);
  rect->setPoints(Box(20, 20, 150, 200));
  RoiModel* ellipse = document->rois()->createRoi(RoiModel::ELLIPSE);
  ellipse->setPoints(Box(120, 60, 300, 240));
  // A second source in temperatures: its histogram's unit differs.
  const QString calibratedUrl = measure.writeCalibratedRecording(QStringLiteral("binnedcal"), 2, 64, 48);
  qor::ir::DocumentModel* calibrated = calibratedUrl.isEmpty() ? nullptr : scene.OpenDocument(calibratedUrl);
  if (!calibrated)
    return Fail("the calibrated recording did not open");
  RoiModel* hot = calibrated->rois()->createRoi(RoiModel::RECT);
  hot->setPoints(Box(4, 4, 40, 30));

  auto* module = scene.AddModule<HistogramModuleModel>(ModuleKind::HISTOGRAM_PLOT, document, frame, rect);
  if (!module)
    return Fail("no histogram module shown");
  QQuickItem* moduleView = module->view();
  qor::ir::HistogramModel* model = module->histogramModel();
  QMetaObject::invokeMethod(moduleView, "addPlot", Q_ARG(QVariant, QVariant::fromValue(document)),
                            Q_ARG(QVariant, QVariant::fromValue(ellipse)));
  model->setNumClasses(64);
  if (!QTest::qWaitFor([model] { return HistogramsFilled(model); }, 20000))
    return Fail("the two histograms were not filled");
  QMetaObject::invokeMethod(moduleView, "addPlot", Q_ARG(QVariant, QVariant::fromValue(calibrated)),
                            Q_ARG(QVariant, QVariant::fromValue(hot)));
  if (model->items()->rowCount() != 3 || !QTest::qWaitFor([model] { return model->xAxisUnitConflict(); }, 10000))
    return Fail("no unit conflict with the calibrated source");
  (void)QTest::qWaitFor([model] { return HistogramsFilled(model); }, 20000);
  scene.MoveAway();
  QTest::qWait(900);

  int failures = 0;
  QQuickItem* graph = FindFirstItem(moduleView, QStringLiteral("histogramGraphView"));
  QQuickItem* wrench = FindFirstItem(moduleView, QStringLiteral("configButton"));
  QQuickItem* message = FindFirstItem(moduleView, QStringLiteral("moduleDisplayMessage"));
  if (!graph || !wrench || !message)
    return Fail("graph, wrench or message missing");
  const QImage bars = scene.Shot(QStringLiteral("histogram-bars.png"));
  const QRectF g = ItemSceneRect(graph);
  const QRectF m = ItemSceneRect(moduleView);
  // Below the message box, which covers the graph's top.
  const QRect inside(int(g.x()) + 60, int(g.y() + g.height() * 0.45), int(g.width()) - 120, int(g.height() * 0.45));
  // The message dims the module: the bars show through its dimming.
  const QColor dim = message->property("dimmedBackgroundColor").value<QColor>();
  failures += ColoursDrawn(bars, inside, {rect, ellipse}, "histogram-bars.png", "bars", 40, dim);
  const QRect box(int(m.right()) - 20 - 350 + 40, int(m.y()) + 20 + 4, 280, 4);
  const int orangeBox = PixelsNear(bars, box, kOrange, 30);
  const QRectF w = ItemSceneRect(wrench);
  const int orangeWrench = PixelsNear(bars, w.toRect().adjusted(8, 8, -8, -8), kOrange, 40);
  std::printf("histogram-bars.png: %d orange pixels in the message box, %d in the wrench; X title \"%s\"\n", orangeBox,
              orangeWrench, model->xAxisTitle().toStdString().c_str());
  if (!message->isVisible() || orangeBox < box.width() * box.height() / 3)
    failures += Fail("histogram-bars.png: no orange conflict message");
  if (orangeWrench < 10)
    failures += Fail("histogram-bars.png: the wrench is not orange");
  if (!graph->property("xAxisTitle").toString().endsWith(QStringLiteral(" *")))
    failures += Fail("histogram-bars.png: the X title is not marked");

  // The wrench -> the popup; its help button -> the help.
  scene.ClickAt(w.center().toPoint());
  QTest::qWait(500);
  const std::vector<QQuickItem*> helpButtons = ShownItems(scene.root(), QStringLiteral("helpButton"));
  if (helpButtons.empty())
    return failures + Fail("the configuration popup did not open");
  QQuickItem* popup = nullptr;
  for (QObject* o : moduleView->findChildren<QObject*>(QStringLiteral("histogramConfigPopup")))
    popup = qobject_cast<QQuickItem*>(o->property("contentItem").value<QObject*>());
  if (!popup)
    return failures + Fail("no configuration popup");
  scene.Click(helpButtons.front());
  QTest::qWait(500);
  {
    QQuickItem* column = FindVisibleItem(scene.root(), QStringLiteral("helpTextColumn"));
    QQuickItem* first = FindVisibleItem(scene.root(), QStringLiteral("helpParagraph0"));
    QQuickItem* close = FindVisibleItem(scene.root(), QStringLiteral("helpCloseButton"));
    if (!column || !first || !close)
      return failures + Fail("the help dialog did not open");
    // The dialog's own item: its content item's parent.
    QQuickItem* dialog = column->parentItem()->parentItem();
    const QImage help = scene.Shot(QStringLiteral("histogram-help.png"));
    const QRectF d = ItemSceneRect(dialog);
    const QRectF f = ItemSceneRect(first);
    const QRectF c = ItemSceneRect(close);
    std::printf("histogram-help.png: dialog %.0f,%.0f %.0f x %.0f in a window %d x %d; first paragraph at %.0f "
                "(%.0f below the dialog's top); Close %.0f..%.0f\n",
                d.x(), d.y(), d.width(), d.height(), view->width(), view->height(), f.y(), f.y() - d.y(), c.y(),
                c.bottom());
    if (std::abs(d.width() - 500) > 0.5 || std::abs(d.center().x() - view->width() / 2.0) > 1
        || std::abs(d.center().y() - view->height() / 2.0) > 1)
      failures += Fail("histogram-help.png: the dialog is not 500 wide and centred");
    // The title bar is about 40 high: the text starts below it, with no
    // second gap of its height.
    if (f.y() - d.y() < 36 || f.y() - d.y() > 70)
      failures += Fail("histogram-help.png: the first paragraph is not right below the title");
    if (c.bottom() > d.bottom() + 0.5 || !PictureHasDetail(help, f.toRect()))
      failures += Fail("histogram-help.png: the text or the Close button is clipped");
    scene.Click(close);
    QTest::qWait(500);
    if (close->isVisible())
      failures += Fail("the help's Close button did not close it");
  }

  // Reorder mode; the first row held and dragged half-way over the third.
  QQuickItem* reorder = FindVisibleItem(scene.root(), QStringLiteral("reorderButton"));
  if (!reorder)
    return failures + Fail("no reorder button");
  scene.Click(reorder);
  QTest::qWait(300);
  const std::vector<QQuickItem*> handles = ShownItems(scene.root(), QStringLiteral("moveIconLabel"));
  if (handles.size() != 3)
    return failures + Fail("not three drag handles in reorder mode");
  QList<QObject*> before;
  for (int i = 0; i < 3; ++i)
    before.append(model->items()->at(i));
  const QPointF from = ItemSceneRect(handles.at(0)).center();
  const QPointF to = ItemSceneRect(handles.at(2)).center();
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from.toPoint());
  QTest::qWait(50);
  const QPointF half(from.x(), from.y() + (to.y() - from.y()) * 0.75);
  for (int step = 1; step <= 12; ++step) {
    scene.MoveTo(QPointF(from.x(), from.y() + (half.y() - from.y()) * step / 12.0).toPoint());
    QTest::qWait(20);
  }
  QTest::qWait(300);
  QQuickItem* held = nullptr;
  for (QQuickItem* row : FindItems(scene.root(), QStringLiteral("histogramRow")))
    if (row->property("held").toBool())
      held = row;
  const QImage drag = scene.Shot(QStringLiteral("histogram-config-popup.png"));
  {
    QQuickItem* warning = FindVisibleItem(scene.root(), QStringLiteral("unitConflictWarning"));
    QQuickItem* header = FindVisibleItem(scene.root(), QStringLiteral("headerConfigRowLayout"));
    const QRectF p = ItemSceneRect(popup);
    const QRectF wr = ItemSceneRect(warning);
    const QRectF h = ItemSceneRect(header);
    const QColor darkBlue = QColor(0x18, 0xaa, 0xe2).darker(180);
    const QRect underPointer(int(half.x()) - 200, int(half.y()) - 10, 120, 20);
    const int blue = PixelsNear(drag, underPointer, darkBlue, 12);
    std::printf("histogram-config-popup.png: popup content at %.0f; warning %.0f..%.0f, header at %.0f; held row %s, "
                "%d dark blue pixels under the pointer\n",
                p.y(), wr.y(), wr.bottom(), h.y(), held ? "found" : "missing", blue);
    if (!warning || std::abs(wr.height() - 70) > 0.5 || std::abs(h.y() - (wr.y() + 70 + 5)) > 0.5)
      failures += Fail("histogram-config-popup.png: the warning does not push the header down by 75");
    if (PixelsNear(drag, QRect(int(wr.x()) + 20, int(wr.y()), int(wr.width()) - 40, 1), kOrange, 40) <
        int(wr.width()) / 2)
      failures += Fail("histogram-config-popup.png: the warning box has no orange border");
    if (!held || blue < underPointer.width() * underPointer.height() / 2)
      failures += Fail("histogram-config-popup.png: no dark blue row held under the pointer");
  }
  for (int step = 1; step <= 6; ++step) {
    scene.MoveTo(QPointF(from.x(), half.y() + (to.y() - half.y()) * step / 6.0).toPoint());
    QTest::qWait(20);
  }
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to.toPoint());
  QTest::qWait(300);
  auto* graphView = qobject_cast<qor::ir::GraphView*>(graph);
  const bool moved = model->items()->at(2) == before.at(0) && model->items()->at(0) == before.at(1)
                     && model->items()->at(1) == before.at(2);
  const bool graphMoved = graphView && graphView->items()->rowCount() == 3
                          && graphView->items()->at(2)->property("ref").value<QObject*>() == before.at(0);
  std::printf("histogram-config-popup.png: released; plots moved %d, graph items moved %d\n", int(moved),
              int(graphMoved));
  if (!moved || !graphMoved)
    failures += Fail("the release did not move the first item to the last place of both lists");
  scene.Click(reorder);
  scene.ClickAt(w.center().toPoint());
  QTest::qWait(500);
  return failures;
}

int ShootLineProfile(CScene& scene, ImageryViewModuleModel* image)
{
  ImageViewTestSupport support;
  qor::ir::DocumentModel* document = image->documentModel();
  Frame* frame = image->frame();
  if (!support.calibrateSpatially(document, 1000, 1000, 2))
    return Fail("no spatial calibration");
  RoiModel* line = document->rois()->createRoi(RoiModel::LINE);
  line->setPoints({QPointF(10, 128), QPointF(310, 128)});
  RoiModel* filled = document->rois()->createRoi(RoiModel::RECT);
  filled->setPoints(Box(60, 40, 260, 220));
  auto* module =
      scene.AddModule<LineProfilePlotModuleModel>(ModuleKind::LINE_PROFILE_PLOT, document, frame, line);
  if (!module)
    return Fail("no line profile module shown");
  QQuickItem* moduleView = module->view();
  qor::ir::LineProfileModel* model = module->lineProfileModel();
  QMetaObject::invokeMethod(moduleView, "addPlot", Q_ARG(QVariant, QVariant::fromValue(document)),
                            Q_ARG(QVariant, QVariant::fromValue(filled)));
  document->filePlayer()->jumpTo(3);
  if (model->items()->rowCount() != 2 || !QTest::qWaitFor([model] { return ProfilesFilled(model); }, 20000)
      || !QTest::qWaitFor([model] { return model->lengthValid(); }, 20000))
    return Fail("the two profiles were not sampled with a length");
  int failures = 0;
  QQuickItem* graph = FindFirstItem(moduleView, QStringLiteral("lineProfileGraphView"));
  QQuickItem* wrench = FindFirstItem(moduleView, QStringLiteral("lineProfileConfigButton"));
  if (!graph || !wrench)
    return Fail("graph or wrench missing");
  const QRectF w = ItemSceneRect(wrench);

  // The wrench, then "Plot vs" -> metres with the keyboard in the open box.
  scene.ClickAt(w.center().toPoint());
  QTest::qWait(500);
  QQuickItem* combo = FindVisibleItem(scene.root(), QStringLiteral("plotVersusComboBox"));
  if (!combo || !combo->isEnabled())
    return failures + Fail("no enabled \"Plot vs\" box in the popup");
  scene.Click(combo);
  QTest::qWait(400);
  scene.Key(Qt::Key_Down);
  scene.Key(Qt::Key_Return);
  QTest::qWait(400);
  if (model->lengthUnitIndex() != qor::ir::LineProfileItemModel::LENGTH_METERS)
    return failures + Fail("the \"Plot vs\" box did not switch to metres");
  const std::vector<QQuickItem*> rows = ShownItems(scene.root(), QStringLiteral("lineProfileRoiRow"));
  scene.MoveAway();
  QTest::qWait(400);
  const QImage rowsShot = scene.Shot(QStringLiteral("lineprofile-config-popup.png"));
  if (rows.size() != 2)
    return failures + Fail("lineprofile-config-popup.png: not two rows");
  {
    // The line ROI is thin, the rectangle thick.
    QQuickItem* thin = nullptr;
    QQuickItem* thick = nullptr;
    for (QQuickItem* row : rows) {
      QQuickItem* stat = FindFirstItem(row, QStringLiteral("thickProfileStatComboBox"));
      (stat && stat->isVisible() ? thick : thin) = row;
    }
    if (!thin || !thick || !FindVisibleItem(thin, QStringLiteral("thinProfileSpacer"))
        || !FindVisibleItem(thick, QStringLiteral("thickProfileTypeComboBox")))
      return failures + Fail("lineprofile-config-popup.png: not one thick and one thin row");
    for (const char* name : {"yAxisLabelSideButton", "removeRoiButton"}) {
      const QRectF a = ItemSceneRect(FindFirstItem(thin, QString::fromLatin1(name)));
      const QRectF b = ItemSceneRect(FindFirstItem(thick, QString::fromLatin1(name)));
      std::printf("lineprofile-config-popup.png: %s at x %.0f (thin) and %.0f (thick), %.0f wide\n", name, a.x(), b.x(),
                  a.width());
      if (std::abs(a.x() - b.x()) > 0.5 || a.width() < 30 || !PictureHasDetail(rowsShot, a.toRect()))
        failures += Fail(std::string("lineprofile-config-popup.png: the ") + name + " buttons are not in one column");
    }
    const QRectF statBox = ItemSceneRect(FindFirstItem(thick, QStringLiteral("thickProfileStatComboBox")));
    const QRectF side = ItemSceneRect(FindFirstItem(thick, QStringLiteral("yAxisLabelSideButton")));
    if (statBox.right() > side.x())
      failures += Fail("lineprofile-config-popup.png: the thick row's boxes overlap its axis button");
  }
  scene.ClickAt(w.center().toPoint());
  QTest::qWait(500);

  scene.MoveAway();
  QTest::qWait(600);
  const QImage plot = scene.Shot(QStringLiteral("lineprofile-plot.png"));
  const QRectF g = ItemSceneRect(graph);
  const QRect inside(int(g.x()) + 60, int(g.y()) + 10, int(g.width()) - 120, int(g.height()) - 60);
  failures += ColoursDrawn(plot, inside, {line, filled}, "lineprofile-plot.png", "profile", 30);
  const QString title = graph->property("xAxisTitle").toString();
  std::printf("lineprofile-plot.png: X title \"%s\"\n", title.toStdString().c_str());
  if (title != QStringLiteral("Meters"))
    failures += Fail("lineprofile-plot.png: the X title does not follow the unit");
  return failures;
}

int Shoot(CScene& scene)
{
  ImageryViewModuleModel* image = scene.OpenMoving(QStringLiteral("binned"), 20, 320, 256);
  if (!image || !image->frame())
    return Fail("the recording shows no picture");
  int failures = ShootHistogram(scene, image);
  failures += ShootLineProfile(scene, image);
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("plotmodules", Shoot, 1400, 900, kShootWait);
