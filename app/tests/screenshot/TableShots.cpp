// Photographs the metadata and source info modules in the application
// window under an X server of its own:
//   qorapp_shots tables <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. Starts Xvfb and runs itself there with --shoot (bounded waits).
// 2. --shoot opens two generated recordings, paused, and shows a metadata
//    module tracking both in the window's first frame, each document's frame
//    carrying forty fields.
// 3. The text-size button clicked: textsize-popup.png; checks: the popup's
//    bottom edge on the button's top and its right edge 3 pixels right of
//    the button's.
// 4. The large size picked: metadata-table.png; checks: the scroll bar shows,
//    every table and cell is narrowed by its width, each table has as many
//    columns as whole minimum cell widths fit, and the cells' two halves are
//    drawn in their colours.
// 5. A source info module of the first recording with a long fact:
//    sourceinfo-table.png; checks: columns per table width, the long value
//    wraps onto several lines inside its half, and the halves' colours.

#include "ShotScenes.h"
#include "SceneSupport.h"
#include "app/backend/Backend.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/Module.h"
#include "app/modules/ModuleKind.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/player/FrameInfoModel.h"
#include "qorir/player/NameValuePairListModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/worker/WorkerTypes.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr auto kShootWait = std::chrono::seconds(240);

double Real(const QObject* object, const char* name)
{
  return object->property(name).toDouble();
}

// Every shown table of the module: as wide as the list less the bar while
// it shows, with the whole minimum cell widths that fit as its columns and
// its cells that wide; the number of failures.
int CheckTables(const std::string& tag, QQuickItem* moduleView, const char* tableName, bool barExpected)
{
  int failures = 0;
  QQuickItem* list = FindVisibleItem(moduleView, QStringLiteral("documentsListView"));
  QQuickItem* bar = FindFirstItem(moduleView, QStringLiteral("tablesScrollBar"));
  if (!list || !bar)
    return Fail(tag + ": no list or scroll bar");
  if (bar->isVisible() != barExpected)
    failures += Fail(tag + (barExpected ? ": the scroll bar does not show" : ": the scroll bar shows"));
  const double barWidth = bar->isVisible() ? bar->width() : 0;
  const double minCell = Real(moduleView, "minCellWidth");
  const std::vector<QQuickItem*> tables = ShownItems(moduleView, tableName);
  if (tables.empty())
    return failures + Fail(tag + ": no table");
  for (QQuickItem* table : tables) {
    const double width = table->width();
    const int columns = std::max(1, int(std::floor(width / std::min(minCell, width))));
    const double cell = Real(table, "cellWidth");
    std::printf("%s: list %.0f wide, bar %.0f, table %.1f, %d columns of %.2f (minimum %.0f)\n", tag.c_str(),
                list->width(), barWidth, width, table->property("columns").toInt(), cell, minCell);
    if (width != list->width() - barWidth)
      failures += Fail(tag + ": a table is not the list's width less the bar's");
    if (table->property("columns").toInt() != columns || std::abs(cell - width / columns) > 1e-6)
      failures += Fail(tag + ": columns or cell width off the table's width");
  }
  return failures;
}

// The cells' name and value halves drawn in their colours.
int CheckHalves(const std::string& tag, const QImage& shot, QQuickItem* cell)
{
  if (!cell)
    return Fail(tag + ": no cell");
  const QRectF r = ItemSceneRect(cell);
  const QRect left(int(r.x()) + 2, int(r.y()) + 1, int(r.width() / 2) - 4, int(r.height()) - 2);
  const QRect right(int(r.x() + r.width() / 2) + 2, int(r.y()) + 1, int(r.width() / 2) - 4, int(r.height()) - 2);
  const int dark = PixelsNear(shot, left, QColor(0x2F, 0x2F, 0x37), 4);
  const int light = PixelsNear(shot, right, QColor(0x48, 0x48, 0x4F), 4);
  std::printf("%s: name half %d of %d pixels in its colour, value half %d of %d\n", tag.c_str(), dark,
              left.width() * left.height(), light, right.width() * right.height());
  if (dark < left.width() * left.height() / 2 || light < right.width() * right.height() / 2)
    return Fail(tag + ": a cell's halves are not drawn in their colours");
  return 0;
}

QList<FrameInfoItem> ManyFields(int count, const QString& prefix)
{
  QList<FrameInfoItem> items;
  items.append({QStringLiteral("Time"), QStringLiteral("123:04:05:06.123456 UTC"), QStringLiteral("string"), QString()});
  for (int i = 1; i < count; ++i)
    items.append({QStringLiteral("%1 field %2").arg(prefix).arg(i), QString::number(i * 2.5), QStringLiteral("double"),
                  i % 3 == 0 ? QStringLiteral("K") : QString()});
  return items;
}

int ShootTables(CScene& scene)
{
  const QString second = scene.WriteMoving(QStringLiteral("bench south"), 5, 160, 128);
  Backend* backend = scene.backend();
  ImageryViewModuleModel* image = scene.OpenMoving(QStringLiteral("bench north"), 5, 320, 256);
  if (!image || second.isEmpty())
    return 1;
  qor::ir::DocumentModel* a = image->documentModel();
  a->filePlayer()->setPlaySpeed(0);
  qor::ir::DocumentModel* b = backend->corvixModel()->createDocument(second);
  if (!b || !QTest::qWaitFor([b] { return b->frameInfo()->rowCount() > 0; }, 20000))
    return Fail("the second recording did not open");
  b->filePlayer()->setPlaySpeed(0);
  QTest::qWait(300);

  Module* metadata = scene.AddModule(ModuleKind::METADATA, a);
  if (!metadata)
    return 1;
  QQuickItem* moduleView = metadata->view();
  metadata->setDocumentModelToBeAdded(b);
  if (!QTest::qWaitFor([moduleView] { return ShownItems(moduleView, "metadataFrameInfoListView").size() == 2; }, 5000))
    return Fail("the metadata module does not show two tables");
  // New names: each table puts every field back in its document's filter.
  a->frameInfo()->update(ManyFields(40, QStringLiteral("North")), 3, 0, 0);
  b->frameInfo()->update(ManyFields(12, QStringLiteral("South")), 3, 0, 0);

  int failures = 0;
  // The popup opened from the bar.
  QQuickItem* button = FindVisibleItem(moduleView, QStringLiteral("textSizeButton"));
  QObject* popupObject = moduleView->findChild<QObject*>(QStringLiteral("textSizePopup"));
  if (!button || !popupObject || !scene.Click(button))
    return Fail("no text-size button or popup");
  if (!WaitOpened(popupObject))
    return Fail("the text-size popup did not open");
  QTest::qWait(300);
  scene.Shot(QStringLiteral("textsize-popup.png"));
  QQuickItem* popupItem = qobject_cast<QQuickItem*>(popupObject->property("contentItem").value<QObject*>());
  const QRectF b1 = ItemSceneRect(button);
  QQuickItem* background = qobject_cast<QQuickItem*>(popupObject->property("background").value<QObject*>());
  const QRectF p1 = ItemSceneRect(background ? background : popupItem);
  std::printf("textsize-popup.png: button %.0f,%.0f %.0fx%.0f, popup %.0f,%.0f %.0fx%.0f\n", b1.x(), b1.y(),
              b1.width(), b1.height(), p1.x(), p1.y(), p1.width(), p1.height());
  if (p1.bottom() != b1.top() || p1.right() != b1.right() + 3)
    failures += Fail("textsize-popup.png: the popup's edges are not against the button's");

  // The large size.
  QQuickItem* large = FindVisibleItem(scene.root(), QStringLiteral("largeTextSizeButton"));
  if (!scene.Click(large))
    return failures + Fail("no large size button");
  if (!QTest::qWaitFor([metadata] { return metadata->pixelSize() == 26; }, 3000))
    failures += Fail("the large size did not reach the module");
  QMetaObject::invokeMethod(popupObject, "close");
  scene.MoveAway();
  QTest::qWait(500);
  const QImage tables = scene.Shot(QStringLiteral("metadata-table.png"));
  failures += CheckTables("metadata-table.png", moduleView, "metadataFrameInfoListView", true);
  const std::vector<QQuickItem*> cells = ShownItems(moduleView, "metadataCell");
  failures += CheckHalves("metadata-table.png", tables, cells.empty() ? nullptr : cells.front());
  if (!cells.empty() && cells.front()->height() != 38)
    failures += Fail("metadata-table.png: the rows are not the large size's");

  // The source info module with a long fact.
  Module* source = scene.AddModule(ModuleKind::SOURCE_INFO, a);
  if (!source)
    return failures + 1;
  QList<qor::ir::StringPair> facts;
  for (const qor::ir::StringPair& pair : a->sourceInfo()->pairs())
    facts.append(pair);
  facts.append({QStringLiteral("Comment"),
                QStringLiteral("Recorded on the north bench through the germanium window, with the shutter "
                               "closed between runs and the lens refocused twice")});
  a->sourceInfo()->setPairs(facts);
  QQuickItem* sourceView = source->view();
  if (!QTest::qWaitFor([sourceView, &facts] { return ShownItems(sourceView, "sourceInfoCell").size() == std::size_t(facts.size()); },
                       5000))
    failures += Fail("sourceinfo-table.png: not every fact shows");
  QTest::qWait(400);
  const QImage facts1 = scene.Shot(QStringLiteral("sourceinfo-table.png"));
  failures += CheckTables("sourceinfo-table.png", sourceView, "sourceInfoFrameInfoListView", false);
  const std::vector<QQuickItem*> values = ShownItems(sourceView, "sourceInfoValue");
  QQuickItem* longest = nullptr;
  for (QQuickItem* value : values)
    if (value->property("text").toString().startsWith(QStringLiteral("Recorded")))
      longest = value;
  if (!longest)
    failures += Fail("sourceinfo-table.png: the long fact is not shown");
  else {
    const int lines = longest->property("lineCount").toInt();
    std::printf("sourceinfo-table.png: the long fact on %d lines, %.0f wide\n", lines, longest->width());
    if (lines < 2 || Real(longest, "contentWidth") > longest->width())
      failures += Fail("sourceinfo-table.png: the long fact does not wrap inside its half");
  }
  const std::vector<QQuickItem*> sourceCells = ShownItems(sourceView, "sourceInfoCell");
  failures += CheckHalves("sourceinfo-table.png", facts1, sourceCells.empty() ? nullptr : sourceCells.front());
  backend->corvixModel()->deleteDocument(b);
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("tables", ShootTables, 1600, 900, kShootWait);
