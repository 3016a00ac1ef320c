// Photographs the statistics module's table in the application window under
// an X server of its own:
//   qorapp_shots stats <output folder> <keep-libraries library> [<leak suppressions>]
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

#include "../MovingRecording.h"
#include "../WindowTestSupport.h"
#include "ShotScenes.h"
#include "WindowPictures.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/ModuleKind.h"
#include "app/modules/StatsModuleModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"
#include "qorir/root/CorvixModel.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr auto kShootWait = std::chrono::seconds(240);

int Fail(const std::string& message)
{
  std::fprintf(stderr, "qorapp_shots stats: %s\n", message.c_str());
  return 1;
}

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

// Items of the name below `root`, top to bottom, shown ones only.
std::vector<QQuickItem*> Shown(QQuickItem* root, const char* name)
{
  std::vector<QQuickItem*> items;
  for (QQuickItem* item : FindItems(root, QLatin1String(name)))
    if (item->isVisible())
      items.push_back(item);
  std::sort(items.begin(), items.end(),
            [](QQuickItem* a, QQuickItem* b) { return ItemSceneRect(a).y() < ItemSceneRect(b).y(); });
  return items;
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
  const std::vector<QQuickItem*> left = Shown(moduleView, "leftSideSplitDelegate");
  const std::vector<QQuickItem*> right = Shown(moduleView, "rightSideSplitDelegate");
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
  const std::vector<QQuickItem*> rows = Shown(moduleView, "statsViewRoiListDelegate");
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

int Shoot(const QString& folder)
{
  const CShotSession session(folder);
  QQuickWindow* view = session.view;
  if (!view)
    return Fail("no window shown");
  ShowActive(view, 1600, 900);
  QTest::qWait(300);
  const QTemporaryDir recordings;
  constexpr int kFrames = 50;
  const QString firstUrl = WriteTestContainer(recordings.path(), QStringLiteral("first"), kFrames, 320, 256,
                                              MovingDiscPixels(320, 256, kFrames));
  const QString secondUrl = WriteTestContainer(recordings.path(), QStringLiteral("second"), kFrames, 320, 256,
                                               MovingDiscPixels(320, 256, kFrames));
  if (firstUrl.isEmpty() || secondUrl.isEmpty())
    return Fail("no recordings written");
  Backend* backend = session.backend;
  ImageryViewModuleModel* image = OpenAndShow(backend, session.window, firstUrl);
  if (!image)
    return Fail("the recording shows no picture");
  qor::ir::DocumentModel* first = image->documentModel();
  qor::ir::DocumentModel* second = backend->corvixModel()->createDocument(secondUrl);
  if (!second || !QTest::qWaitFor([second] { return second->filePlayer()->opened(); }, 20000))
    return Fail("the second recording did not open");
  DrawRois(first);
  DrawRois(second);

  auto* stats = qobject_cast<StatsModuleModel*>(backend->newModule(ModuleKind::STATS, first, QString()));
  if (!stats)
    return Fail("no statistics module");
  stats->attachDocumentAndRoiModel(second, nullptr);
  Frame* frame = session.window->tabs()->at(0)->frames()->at(0);
  frame->addModule(stats, true);
  if (!QTest::qWaitFor([stats] { return stats->view() && stats->view()->width() > 0; }, 10000))
    return Fail("the statistics module shows no view");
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
    QTest::mouseMove(view, QPoint(5, 5));
    QTest::qWait(400);
    const QImage shot = TakePicture(view, folder, QLatin1String(name));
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
  const QImage scrolled = TakePicture(view, folder, QStringLiteral("stats-table-scrolled.png"));
  const double valuesX = values->property("contentX").toDouble();
  const double titlesX = titles->property("contentX").toDouble();
  std::printf("stats-table-scrolled.png: bar %.3f of size %.3f, values at %.1f, titles at %.1f, names at %.1f\n",
              bar->property("position").toDouble(), size, valuesX, titlesX, names->property("contentX").toDouble());
  if (valuesX <= 0 || std::abs(valuesX - titlesX) > 0.01 || names->property("contentX").toDouble() != 0)
    failures += Fail("stats-table-scrolled.png: titles and values did not move together, or the names moved");
  failures += CheckTable(scrolled, moduleView, QStringLiteral("stats-table-scrolled.png"), 2);
  const QRectF visibleValues = ItemSceneRect(values);
  for (QQuickItem* label : Shown(moduleView, "unitsLabel")) {
    const QRectF r = ItemSceneRect(label);
    std::printf("stats-table-scrolled.png: unit label at %.1f, visible values from %.1f\n", r.x(), visibleValues.x());
    if (r.x() < visibleValues.x() || r.x() > visibleValues.x() + 12)
      failures += Fail("stats-table-scrolled.png: a unit label left the visible values");
  }
  backend->closeAllOpenFiles();
  QTest::qWait(200);
  return failures == 0 ? 0 : 1;
}

} // namespace

int StatsShotsMain(int argc, char** argv)
{
  return RunShotScene(argc, argv, "stats", Shoot, kShootWait);
}

QOR_SHOT_SCENE("stats", StatsShotsMain);
