// Photographs the statistics module's table in the application window under
// an X server of its own:
//   qorapp_shots stats <output folder> <keep-libraries library> [<leak suppressions>]
//   qorapp_shots statsdeltas <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. Starts Xvfb and runs itself there with --shoot (bounded waits).
// 2. --shoot opens two generated recordings of moving frames, draws three
//    ROIs on each and shows a statistics module of all their ROIs in the
//    window's first frame, playing the first recording.
// 3. At each text size: stats-table-small.png, -medium.png, -large.png;
//    checks: each title's x and width equal its value cells' below it, the
//    names and values bands of each section are equally high, and the value
//    cells are drawn in their colour.
// 4. Scrolled half-way sideways: stats-table-scrolled.png; the titles moved
//    with the values, the names did not, and the unit label of each section
//    stays at the left edge of the visible values.
// The "statsdeltas" scene: two calibrated recordings in one module.
// 5. The add-delta dialog with a Celsius and a Fahrenheit source:
//    stats-add-delta.png; checks: the units warning shows in orange and OK
//    is off.
// 6. Two deltas, the second source in Fahrenheit: stats-delta-rows.png;
//    checks: the names are drawn in the lighter orange, and a line is struck
//    across the text of every shown value cell of the rows.
// 7. The statistics-columns dialog: stats-columns-dialog.png; checks: it
//    is 800 x 600 and centred on the window.
// The "metadatafields" scene: a metadata module of a paused recording whose
// frame carries eighty fields, one of them named like markup.
// 8. Its fields dialog: metadata-fields-dialog.png; checks: the scroll bar
//    shows and every row stops short of it by its width, and a field
//    switched off leaves the module's grid at once.

#include "../qml/MeasureTestSupport.h"
#include "SceneSupport.h"
#include "ShotScenes.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/Module.h"
#include "app/modules/ModuleKind.h"
#include "app/modules/StatsModuleModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/player/FrameInfoModel.h"
#include "qorir/player/FrameInfoModelFilter.h"
#include "qorir/worker/WorkerTypes.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"

#include <QColor>
#include <QImage>
#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr auto kShootWait = std::chrono::seconds(240);

void DrawRois(qor::ir::DocumentModel* document)
{
  using qor::ir::RoiModel;
  auto box = [](double left, double top, double right, double bottom) {
    return QList<QPointF>{{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  };
  document->rois()->createRoi(RoiModel::RECT)->setPoints(box(20, 80, 300, 180));
  document->rois()->createRoi(RoiModel::ELLIPSE)->setPoints(box(10, 10, 100, 60));
  document->rois()->createRoi(RoiModel::LINE)->setPoints({QPointF(30, 220), QPointF(280, 240)});
}

const char* const kColumns[][2] = {
    {"headerMeanRectangle", "meanCell"},
    {"headerSumRectangle", "sumCell"},
    {"headerIntensityRectangle", "intensityCell"},
    {"headerStdDevRectangle", "stdDevCell"},
    {"headerMinimumPositionRectangle", "minimumCell"},
    {"headerMaximumPositionRectangle", "maximumCell"},
    {"headerCenterPositionRectangle", "centerCell"},
    {"headerNumPixelsRectangle", "numPixelsCell"},
    {"headerSinglePixelAreaRectangle", "pixelAreaCell"},
    {"headerAreaRectangle", "areaCell"},
    {"headerLengthRectangle", "lengthCell"},
    {"headerEmissivityRectangle", "emissivityCell"},
    {"headerDistanceRectangle", "distanceCell"},
};

// The geometry and colour checks of one picture of the table.
int CheckTable(const QImage& shot, QQuickItem* moduleView, const QString& name, int expectedSections)
{
  int failures = 0;
  const std::string tag = name.toStdString();
  const std::vector<QQuickItem*> left = ShownItems(moduleView, "leftSideSplitDelegate");
  const std::vector<QQuickItem*> right = ShownItems(moduleView, "rightSideSplitDelegate");
  std::printf("%s: %zu name bands, %zu value bands\n", tag.c_str(), left.size(), right.size());
  if (int(left.size()) != expectedSections || left.size() != right.size())
    return Fail(tag + ": not one band per section on both sides");
  for (std::size_t i = 0; i < left.size(); ++i) {
    const QRectF l = ItemSceneRect(left[i]);
    const QRectF r = ItemSceneRect(right[i]);
    std::printf("%s: section %zu names y %.0f h %.0f, values y %.0f h %.0f\n", tag.c_str(), i, l.y(), l.height(),
                r.y(), r.height());
    if (l.y() != r.y() || l.height() != r.height())
      failures += Fail(tag + ": a section's two sides are not level");
  }
  QQuickItem* listView = FindFirstItem(moduleView, "rightSideListView");
  const QRectF visibleValues = ItemSceneRect(listView);
  const std::vector<QQuickItem*> rows = ShownItems(moduleView, "statsViewRoiListDelegate");
  if (rows.empty())
    return failures + Fail(tag + ": no value rows");
  int titlesChecked = 0;
  for (const auto& column : kColumns) {
    QQuickItem* title = FindFirstItem(moduleView, QLatin1String(column[0]));
    if (!title || !title->isVisible())
      continue;
    const QRectF t = ItemSceneRect(title);
    for (QQuickItem* row : rows) {
      const QRectF c = ItemSceneRect(FindFirstItem(row, QLatin1String(column[1])));
      if (std::abs(c.x() - t.x()) > 0.01 || std::abs(c.width() - t.width()) > 0.01) {
        std::printf("%s: %s at %.1f (%.1f wide), its cell at %.1f (%.1f wide)\n", tag.c_str(), column[0], t.x(),
                    t.width(), c.x(), c.width());
        failures += Fail(tag + ": a title is not over its cells");
        break;
      }
    }
    ++titlesChecked;
  }
  std::printf("%s: %d titles over their cells in %zu rows\n", tag.c_str(), titlesChecked, rows.size());
  if (titlesChecked != 13)
    failures += Fail(tag + ": not every title shown");
  // The value cells' colour, in the part of the first row's cells in view
  // and below their text.
  const QRectF first = ItemSceneRect(rows.front()).intersected(visibleValues);
  const QRect strip(int(first.x()) + 2, int(first.bottom()) - 3, std::max(0, int(first.width()) - 14), 2);
  const int near = PixelsNear(shot, strip, QColor(0x48, 0x48, 0x4F), 6);
  std::printf("%s: %d of %d pixels of the first row's foot in the cell colour\n", tag.c_str(), near,
              strip.width() * strip.height());
  if (strip.width() <= 0 || near < strip.width() * strip.height() * 8 / 10)
    failures += Fail(tag + ": the value cells are not drawn in their colour");
  return failures;
}

// Two recordings of three ROIs each, the first opened in the window's first
// frame, in a statistics module of all their ROIs that the frame shows.
struct STwoRecordings
{
  qor::ir::DocumentModel* first = nullptr;
  qor::ir::DocumentModel* second = nullptr;
  StatsModuleModel* stats = nullptr;
};

STwoRecordings ShowStatsOfTwo(CScene& scene, const QString& firstUrl, const QString& secondUrl)
{
  STwoRecordings shown;
  ImageryViewModuleModel* image = scene.Open(firstUrl);
  shown.second = image ? scene.OpenDocument(secondUrl) : nullptr;
  if (!shown.second)
    return shown;
  shown.first = image->documentModel();
  DrawRois(shown.first);
  DrawRois(shown.second);
  shown.stats = scene.AddModule<StatsModuleModel>(ModuleKind::STATS, shown.first);
  if (shown.stats)
    shown.stats->attachDocumentAndRoiModel(shown.second, nullptr);
  return shown;
}

int Shoot(CScene& scene)
{
  constexpr int kFrames = 50;
  const auto [first, second, stats] = ShowStatsOfTwo(scene, scene.WriteMoving(QStringLiteral("first"), kFrames, 320, 256),
                                                     scene.WriteMoving(QStringLiteral("second"), kFrames, 320, 256));
  if (!stats)
    return 1;
  QQuickItem* moduleView = stats->view();
  first->filePlayer()->jumpTo(20);
  second->filePlayer()->jumpTo(35);
  QTest::qWait(800);

  int failures = 0;
  const std::pair<int, const char*> sizes[] = {{16, "stats-table-small.png"},
                                               {21, "stats-table-medium.png"},
                                               {26, "stats-table-large.png"}};
  for (const auto& [size, name] : sizes) {
    stats->setPixelSize(uint(size));
    scene.MoveAway();
    QTest::qWait(400);
    const QImage shot = scene.Shot(QLatin1String(name));
    failures += CheckTable(shot, moduleView, QLatin1String(name), 2);
  }

  // Half-way sideways at the small size.
  stats->setPixelSize(16);
  QTest::qWait(300);
  QQuickItem* bar = FindFirstItem(moduleView, "horizontalScrollBar");
  QQuickItem* values = FindFirstItem(moduleView, "rightSideListView");
  QQuickItem* titles = FindFirstItem(moduleView, "headerValueListView");
  QQuickItem* names = FindFirstItem(moduleView, "leftSideListView");
  if (!bar || !values || !titles || !names)
    return failures + Fail("no scroll bar or lists");
  const double size = bar->property("size").toDouble();
  bar->setProperty("position", (1.0 - size) / 2);
  QTest::qWait(400);
  const QImage scrolled = scene.Shot(QStringLiteral("stats-table-scrolled.png"));
  const double valuesX = values->property("contentX").toDouble();
  const double titlesX = titles->property("contentX").toDouble();
  std::printf("stats-table-scrolled.png: bar %.3f of size %.3f, values at %.1f, titles at %.1f, names at %.1f\n",
              bar->property("position").toDouble(), size, valuesX, titlesX, names->property("contentX").toDouble());
  if (valuesX <= 0 || std::abs(valuesX - titlesX) > 0.01 || names->property("contentX").toDouble() != 0)
    failures += Fail("stats-table-scrolled.png: titles and values did not move together, or the names moved");
  failures += CheckTable(scrolled, moduleView, QStringLiteral("stats-table-scrolled.png"), 2);
  const QRectF visibleValues = ItemSceneRect(values);
  for (QQuickItem* label : ShownItems(moduleView, "unitsLabel")) {
    const QRectF r = ItemSceneRect(label);
    std::printf("stats-table-scrolled.png: unit label at %.1f, visible values from %.1f\n", r.x(), visibleValues.x());
    if (r.x() < visibleValues.x() || r.x() > visibleValues.x() + 12)
      failures += Fail("stats-table-scrolled.png: a unit label left the visible values");
  }
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("stats", Shoot, 1600, 900, kShootWait);

namespace {

// Whether a line is struck across the text: a pixel row in the text's middle
// band that is light over most of the text's painted width (a letter's
// strokes alone never are).
bool StruckThrough(const QImage& shot, QQuickItem* text)
{
  const QRectF r = ItemSceneRect(text);
  const double padding = text->property("leftPadding").toDouble();
  const int left = int(r.x() + padding) + 1;
  const int width = int(text->property("contentWidth").toDouble()) - 2;
  if (width < 8)
    return false;
  double best = 0;
  for (int y = int(r.y() + r.height() * 0.3); y < int(r.y() + r.height() * 0.75); ++y) {
    const int light = PixelsNear(shot, QRect(left, y, width, 1), QColor(0xFA, 0xFA, 0xFA), 90);
    best = std::max(best, double(light) / width);
  }
  return best > 0.85;
}

int ShootDeltas(CScene& scene)
{
  QQuickWindow* view = scene.view();
  MeasureTestSupport support;
  const auto [first, second, stats] =
      ShowStatsOfTwo(scene, support.writeCalibratedRecording(QStringLiteral("first"), 10, 320, 256),
                     support.writeCalibratedRecording(QStringLiteral("second"), 10, 320, 256));
  if (!stats)
    return 1;
  first->filePlayer()->setPlaySpeed(0);
  QQuickItem* moduleView = stats->view();
  QQuickItem* root = scene.root();
  QTest::qWait(500);
  int failures = 0;

  // The add-delta dialog, Celsius minus Fahrenheit.
  second->setTempType(qor::ir::DocumentModel::FAHRENHEIT);
  // Each button makes its dialog the first time it opens it.
  const bool addClicked = scene.Click(FindVisibleItem(moduleView, QStringLiteral("addDeltaButton")));
  QObject* addDialog = PopupNamed(moduleView, QStringLiteral("statsAddDeltaDialog"));
  if (!addDialog || !addClicked)
    return Fail("no add-delta button or dialog");
  if (!WaitOpened(addDialog))
    return Fail("the add-delta dialog did not open");
  addDialog->setProperty("secondDocIndex", 1);
  addDialog->setProperty("secondRoiIndex", 1);
  scene.MoveAway();
  QTest::qWait(400);
  {
    const QImage shot = scene.Shot(QStringLiteral("stats-add-delta.png"));
    failures += scene.CheckPopupsInside(QStringLiteral("stats-add-delta.png"), QStringLiteral("statsAddDeltaDialog"));
    QQuickItem* warning = FindVisibleItem(root, QStringLiteral("unitsWarning"));
    QQuickItem* ok = FindVisibleItem(root, QStringLiteral("okButton"));
    if (!warning)
      failures += Fail("stats-add-delta.png: no units warning");
    else {
      const QRectF w = ItemSceneRect(warning);
      const int orange = PixelsNear(shot, w.toRect(), QColor(0xFF, 0x6A, 0x00), 60);
      std::printf("stats-add-delta.png: warning at %.0f,%.0f %.0fx%.0f, %d orange pixels\n", w.x(), w.y(), w.width(),
                  w.height(), orange);
      if (orange < 30)
        failures += Fail("stats-add-delta.png: the warning is not drawn in orange");
    }
    if (!ok || ok->isEnabled())
      failures += Fail("stats-add-delta.png: OK is enabled for disagreeing units");
  }
  QMetaObject::invokeMethod(addDialog, "reject");
  (void)WaitVisible(addDialog, false);

  // Two deltas, struck out while the second source is in Fahrenheit.
  stats->addDeltaMeasurement(0, 1, 1, 1, false);
  stats->addDeltaMeasurement(0, 2, 1, 2, true);
  if (!QTest::qWaitFor([moduleView] { return ShownItems(moduleView, "deltaStatsRow").size() == 2; }, 5000))
    return Fail("the delta rows do not show");
  QTest::qWait(600);
  {
    const QImage shot = scene.Shot(QStringLiteral("stats-delta-rows.png"));
    for (QQuickItem* label : ShownItems(moduleView, "deltaNameLabel")) {
      const QRect r = ItemSceneRect(label).toRect();
      const int orange = PixelsNear(shot, r, QColor(0xFF, 0x79, 0x19), 40);
      std::printf("stats-delta-rows.png: name at %d,%d %dx%d, %d orange pixels\n", r.x(), r.y(), r.width(),
                  r.height(), orange);
      if (orange < 20)
        failures += Fail("stats-delta-rows.png: a delta's name is not orange");
    }
    if (ShownItems(moduleView, "unitsDisagreeFakeButton").size() != 2)
      failures += Fail("stats-delta-rows.png: not one units marker per delta");
    const QRectF values = ItemSceneRect(FindFirstItem(moduleView, QStringLiteral("rightSideListView")));
    int struck = 0;
    int checked = 0;
    for (QQuickItem* row : ShownItems(moduleView, "deltaStatsRow")) {
      for (const char* cell : {"meanCell", "stdDevCell", "minimumCell", "numPixelsCell", "emissivityCell"}) {
        QQuickItem* text = FindFirstItem(FindFirstItem(row, QLatin1String(cell)), QStringLiteral("cellText"));
        if (!text || !values.contains(ItemSceneRect(text)))
          continue;
        ++checked;
        struck += StruckThrough(shot, text) ? 1 : 0;
      }
    }
    std::printf("stats-delta-rows.png: %d of %d value texts struck through\n", struck, checked);
    if (checked < 6 || struck != checked)
      failures += Fail("stats-delta-rows.png: the values are not struck through");
  }
  // Back in Celsius: no line across the values, once the rows say their
  // units agree (their markers gone).
  second->setTempType(qor::ir::DocumentModel::CELSIUS);
  if (!QTest::qWaitFor([moduleView] { return ShownItems(moduleView, "unitsDisagreeFakeButton").empty(); }, 5000))
    failures += Fail("stats-delta-rows-agreeing.png: the units markers stay after the units agree");
  {
    const QImage shot = scene.Shot(QStringLiteral("stats-delta-rows-agreeing.png"));
    int struck = 0;
    for (QQuickItem* row : ShownItems(moduleView, "deltaStatsRow"))
      struck += StruckThrough(shot, FindFirstItem(FindFirstItem(row, QStringLiteral("meanCell")),
                                                  QStringLiteral("cellText")))
                    ? 1
                    : 0;
    std::printf("stats-delta-rows-agreeing.png: %d mean texts struck through\n", struck);
    if (struck != 0)
      failures += Fail("stats-delta-rows-agreeing.png: agreeing values are struck through");
  }

  // The statistics-columns dialog, centred on the window.
  const bool configClicked = scene.Click(FindVisibleItem(moduleView, QStringLiteral("statsConfigButton")));
  QObject* config = PopupNamed(moduleView, QStringLiteral("statsConfigDialog"));
  if (!config || !configClicked)
    return failures + Fail("no configure button or dialog");
  if (!WaitOpened(config))
    return failures + Fail("the statistics-columns dialog did not open");
  scene.MoveAway();
  QTest::qWait(400);
  scene.Shot(QStringLiteral("stats-columns-dialog.png"));
  failures += scene.CheckPopupsInside(QStringLiteral("stats-columns-dialog.png"), QStringLiteral("statsConfigDialog"));
  const double x = config->property("x").toDouble();
  const double y = config->property("y").toDouble();
  const double w = config->property("width").toDouble();
  const double h = config->property("height").toDouble();
  std::printf("stats-columns-dialog.png: %.0fx%.0f at %.0f,%.0f in %dx%d\n", w, h, x, y, view->width(),
              view->height());
  if (w != 800 || h != 600 || std::abs(x + w / 2 - view->width() / 2.0) > 1 ||
      std::abs(y + h / 2 - view->height() / 2.0) > 1)
    failures += Fail("stats-columns-dialog.png: not 800 x 600 centred on the window");
  QMetaObject::invokeMethod(config, "reject");
  (void)WaitVisible(config, false);
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("statsdeltas", ShootDeltas, 1600, 900, kShootWait);

namespace {

int ShootMetadata(CScene& scene)
{
  ImageryViewModuleModel* image = scene.OpenPaused(QStringLiteral("meta"), 5, 320, 256, 2);
  if (!image)
    return 1;
  qor::ir::DocumentModel* document = image->documentModel();
  // The fields of the frame the paused recording shows first, so that they
  // do not replace the frame made below when they arrive.
  qor::ir::FrameInfoModel* info = document->frameInfo();
  if (!QTest::qWaitFor([info] { return info->frameNumber() == 2 && info->rowCount() > 0; }, 10000))
    return Fail("the recording's frame brought no fields");
  Module* module = scene.AddModule(ModuleKind::METADATA, document);
  if (!module)
    return 1;
  // A frame of many fields, as a rich recording brings.
  QList<FrameInfoItem> items;
  for (int i = 0; i < 80; ++i)
    items.append({i == 3 ? QStringLiteral("<img src=\"file:///x.png\">") : QStringLiteral("Field %1").arg(i),
                  QString::number(i * 1.5), QStringLiteral("double"), QString()});
  QQuickItem* moduleView = module->view();
  // An answer of the worker for the shown frame that comes after the frame
  // made here replaces it: then it is made again.
  bool shown = false;
  for (int attempt = 0; attempt < 3 && !shown; ++attempt) {
    info->update(items, 7, 0, 0);
    (void)QTest::qWaitFor(
        [&] { return (shown = ShownItems(moduleView, "metadataFieldName").size() > 10) || info->rowCount() != 80; },
        5000);
  }
  if (!shown)
    return Fail("the grid shows no fields (" + std::to_string(info->rowCount()) + " in the frame)");
  const std::size_t before = ShownItems(moduleView, "metadataFieldName").size();
  QObject* dialog = PopupNamed(moduleView, QStringLiteral("metadataConfigDialog"));
  if (!dialog || !scene.Click(FindVisibleItem(moduleView, QStringLiteral("configSourceButton"))))
    return Fail("no gear or dialog");
  if (!WaitOpened(dialog))
    return Fail("the metadata fields dialog did not open");
  QQuickItem* root = scene.root();
  if (!scene.Click(FindVisibleItem(root, QStringLiteral("frameInfoSwitch"))))
    return Fail("no field switch");
  scene.MoveAway();
  QTest::qWait(400);
  scene.Shot(QStringLiteral("metadata-fields-dialog.png"));
  int failures =
      scene.CheckPopupsInside(QStringLiteral("metadata-fields-dialog.png"), QStringLiteral("metadataConfigDialog"));
  const std::size_t after = ShownItems(moduleView, "metadataFieldName").size();
  std::printf("metadata-fields-dialog.png: %zu fields in the grid before, %zu after a switch went off\n", before,
              after);
  if (after + 1 != before && !(before > 30 && after <= before))
    failures += Fail("metadata-fields-dialog.png: the grid did not drop the field");
  if (document->frameInfoFilter()->isInFilter(QStringLiteral("Field 0")))
    failures += Fail("metadata-fields-dialog.png: the field stayed in the filter");
  QQuickItem* bar = FindVisibleItem(root, QStringLiteral("verticalScrollBar"));
  QQuickItem* list = FindVisibleItem(root, QStringLiteral("frameInfoEnabledList"));
  QQuickItem* row = FindVisibleItem(root, QStringLiteral("frameInfoDelegateItem"));
  if (!bar || !list || !row)
    failures += Fail("metadata-fields-dialog.png: no scroll bar, list or row");
  else {
    std::printf("metadata-fields-dialog.png: list %.0f wide, row %.0f wide, bar %.0f wide\n", list->width(),
                row->width(), bar->width());
    if (row->width() != list->width() - 14 || bar->width() != 14)
      failures += Fail("metadata-fields-dialog.png: the rows run under the scroll bar");
  }
  QMetaObject::invokeMethod(dialog, "reject");
  if (!WaitVisible(dialog, false) || !document->frameInfoFilter()->isInFilter(QStringLiteral("Field 0")))
    failures += Fail("Cancel did not bring the field back");
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("metadatafields", ShootMetadata, 1600, 900, kShootWait);
