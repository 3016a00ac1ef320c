// Photographs the image view's export and extract dialogs in the
// application window under an X server of its own, driven as a user drives
// them:
//   qorapp_shots export <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. Opens a generated recording of moving frames; the export button and
//    "Export Current Image..." open the dialog: export-dialog-current-image.png.
// 2. "Export Movie...": export-dialog-movie.png.
//    In a window too low for it, the same form scrolls:
//    export-dialog-movie-short.png, its rows ending where the scroll bar
//    begins.
// 3. The current image again, its output file there already, Export:
//    export-overwrite.png, the question over the dialog; No keeps the
//    dialog.
// 4. The export family told it runs outside the player (the player makes no
//    extract dialog), a recording that carries an infrared and a visible
//    stream, "Extract File..." and the two separate files chosen:
//    extract-dialog.png with the two suffix rows.
// Checks on each picture: the dialog centred in the window, its shown rows
// one below the other with the column's spacing (a hidden row takes no
// height), every text of the dialog whole and inside it, the dialog's
// background drawn; the question inside the export dialog and centred on
// its content.

#include "ShotScenes.h"
#include "SceneSupport.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "qml/ImageViewTestSupport.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr auto kShootWait = std::chrono::seconds(240);

// The dialog stands in the middle of the window.
int CheckCentred(CScene& scene, QObject* dialog, const std::string& tag)
{
  const QRectF rect = PopupRect(dialog);
  const QPointF middle(scene.view()->width() / 2.0, scene.view()->height() / 2.0);
  std::printf("%s: dialog at %.0f,%.0f %.0fx%.0f, window %dx%d\n", tag.c_str(), rect.x(), rect.y(), rect.width(),
              rect.height(), scene.view()->width(), scene.view()->height());
  if (rect.isEmpty() || std::abs(rect.center().x() - middle.x()) > 1 || std::abs(rect.center().y() - middle.y()) > 1)
    return Fail(tag + ": the dialog is not centred in the window");
  return 0;
}

// The column's shown rows one below the other: the spacing and at most a
// row's own margin between them, so a hidden row leaves no gap.
int CheckStacked(QObject* dialog, const char* columnName, const std::string& tag)
{
  QQuickItem* column = DialogItem(dialog, QLatin1String(columnName));
  if (!column)
    return Fail(tag + ": no column " + columnName);
  // Items side by side (a grid's label and field) share a row: one whose
  // top lies above the bottom of the row before joins it.
  int failures = 0;
  int shown = 0;
  bool any = false;
  double rowBottom = 0;
  for (QQuickItem* row : column->childItems()) {
    if (!row->isVisible())
      continue;
    ++shown;
    if (any && row->y() < rowBottom) {
      rowBottom = std::max(rowBottom, row->y() + row->height());
      continue;
    }
    if (any) {
      const double gap = row->y() - rowBottom;
      if (gap < 4.5 || gap > 13.5)
        failures += Fail(tag + ": a gap of " + std::to_string(gap) + " before " + row->objectName().toStdString());
    }
    any = true;
    rowBottom = row->y() + row->height();
  }
  if (any && rowBottom > column->height() + 0.5)
    failures += Fail(tag + ": the rows reach below the dialog's content");
  std::printf("%s: %d rows shown in %s, %.0f high\n", tag.c_str(), shown, columnName, column->height());
  return failures;
}

void CollectTexts(QQuickItem* item, std::vector<QQuickItem*>& texts)
{
  if (!item || !item->isVisible())
    return;
  if (item->inherits("QQuickText"))
    texts.push_back(item);
  for (QQuickItem* child : item->childItems())
    CollectTexts(child, texts);
}

// Every text the dialog shows is whole (not elided, not cut by its box)
// and lies inside the dialog.
int CheckTextsWhole(QObject* dialog, const std::string& tag)
{
  const QRectF bounds = PopupRect(dialog).adjusted(-0.5, -0.5, 0.5, 0.5);
  std::vector<QQuickItem*> texts;
  for (const char* part : {"contentItem", "footer", "header"})
    CollectTexts(dialog->property(part).value<QQuickItem*>(), texts);
  int failures = 0;
  int checked = 0;
  for (QQuickItem* text : texts) {
    const QString shown = text->property("text").toString();
    if (shown.isEmpty())
      continue;
    ++checked;
    const QRectF rect = ItemSceneRect(text);
    const bool truncated = text->property("truncated").toBool();
    const double contentWidth = text->property("contentWidth").toDouble();
    const double room = text->width() - text->property("leftPadding").toDouble() -
                        text->property("rightPadding").toDouble();
    if (truncated || contentWidth > room + 1.0 || !bounds.contains(rect))
      failures += Fail(tag + ": the text \"" + shown.toStdString() + "\" is clipped or outside the dialog");
  }
  std::printf("%s: %d texts whole\n", tag.c_str(), checked);
  return failures + (checked > 0 ? 0 : Fail(tag + ": no text found"));
}

// The dialog's own background behind its rows.
int CheckBackground(const QImage& shot, QObject* dialog, const std::string& tag)
{
  const QRect rect = PopupRect(dialog).toRect().adjusted(4, 60, -4, -60);
  const int dark = PixelsNear(shot, rect, QColor(0x11, 0x11, 0x11), 6);
  std::printf("%s: %d pixels of the dialog's background\n", tag.c_str(), dark);
  return dark > rect.width() * 20 ? 0 : Fail(tag + ": the dialog's background is not drawn");
}

int CheckDialogShot(CScene& scene, QObject* dialog, const char* columnName, const QString& name)
{
  scene.MoveAway();
  QTest::qWait(300);
  const QImage shot = scene.Shot(name);
  const std::string tag = name.toStdString();
  int failures = scene.CheckPopupsInside(name, dialog->objectName());
  failures += CheckCentred(scene, dialog, tag);
  failures += CheckStacked(dialog, columnName, tag);
  failures += CheckTextsWhole(dialog, tag);
  failures += CheckBackground(shot, dialog, tag);
  return failures;
}

// The scroll bar the flickable shows, or null.
QQuickItem* ScrollBarOf(QQuickItem* flickable)
{
  for (QQuickItem* child : flickable ? flickable->childItems() : QList<QQuickItem*>())
    if (child->inherits("QQuickScrollBar") && child->isVisible())
      return child;
  return nullptr;
}

// The items of the rows that reach past `right` in the window, by name
// (or type); the rows themselves end there.
void ItemsPast(QQuickItem* item, double right, std::vector<std::string>& past)
{
  if (!item->isVisible() || item->width() <= 0 || item->opacity() <= 0)
    return;
  if (ItemSceneRect(item).right() > right + 0.5) {
    const QString name =
        item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className()) : item->objectName();
    past.push_back(name.toStdString() + " to " + std::to_string(ItemSceneRect(item).right()));
  }
  for (QQuickItem* child : item->childItems())
    ItemsPast(child, right, past);
}

// The rows of a scrolled form end where its scroll bar begins: none of
// their parts lies under the bar, and the rows that fill the width reach
// it.
int CheckRowsBesideScrollBar(QObject* dialog, const std::string& tag)
{
  QQuickItem* flickable = DialogItem(dialog, QStringLiteral("rowsFlickable"));
  QQuickItem* column = DialogItem(dialog, QStringLiteral("mainColumn"));
  QQuickItem* bar = ScrollBarOf(flickable);
  if (!column || !bar)
    return Fail(tag + ": the form shows no scroll bar");
  const double barLeft = ItemSceneRect(bar).left();
  const double columnRight = ItemSceneRect(column).right();
  std::printf("%s: scroll bar from %.1f, %.0f wide; rows end at %.1f\n", tag.c_str(), barLeft, bar->width(),
              columnRight);
  int failures =
      Check(std::abs(columnRight - barLeft) < 0.5, tag + ": the rows end at " + std::to_string(columnRight) +
                                                       ", the scroll bar begins at " + std::to_string(barLeft));
  std::vector<std::string> past;
  for (QQuickItem* row : column->childItems())
    ItemsPast(row, barLeft, past);
  for (const std::string& item : past)
    failures += Fail(tag + ": under the scroll bar: " + item);
  return failures;
}

// The export actions popup opened by the command bar's button, then the
// row of that name clicked.
bool ChooseExport(CScene& scene, QQuickItem* moduleView, const char* row)
{
  QObject* actions = PopupNamed(moduleView, QStringLiteral("imageryViewExportActionsPopup"));
  if (!scene.Click(FindFirstItem(moduleView, "exportActionsButton")) || !WaitOpened(actions))
    return false;
  return scene.Click(FindVisibleItem(PopupContent(actions), QLatin1String(row))) && WaitVisible(actions, false);
}

int ShootExport(CScene& scene, QQuickItem* moduleView)
{
  int failures = 0;
  QObject* dialog = PopupNamed(moduleView, QStringLiteral("exportDialog"));
  QObject* model = dialog ? dialog->property("model").value<QObject*>() : nullptr;
  if (!model)
    return Fail("no export dialog");
  // The Documents folder of the scene's sandbox as the last folder.
  scene.backend()->setLastDirectoryOpened(QUrl::fromLocalFile(scene.files()).toString());

  if (!ChooseExport(scene, moduleView, "exportCurrentImageButton") || !WaitOpened(dialog))
    return Fail("export-dialog-current-image.png: the dialog did not open");
  model->setProperty("exportFormat", 0);
  failures += CheckDialogShot(scene, dialog, "mainColumn", QStringLiteral("export-dialog-current-image.png"));
  if (dialog->property("height").toInt() < 700)
    failures += Fail("export-dialog-current-image.png: lower than 700");
  QMetaObject::invokeMethod(dialog, "close");
  WaitVisible(dialog, false);

  if (!ChooseExport(scene, moduleView, "exportMovieButton") || !WaitOpened(dialog))
    return failures + Fail("export-dialog-movie.png: the dialog did not open");
  failures += CheckDialogShot(scene, dialog, "mainColumn", QStringLiteral("export-dialog-movie.png"));
  if (dialog->property("height").toInt() < 740)
    failures += Fail("export-dialog-movie.png: lower than 740");
  QMetaObject::invokeMethod(dialog, "close");
  WaitVisible(dialog, false);

  // A window of the least height, lower than the form: it scrolls.
  scene.Resize(1600, 800);
  if (!ChooseExport(scene, moduleView, "exportMovieButton") || !WaitOpened(dialog))
    return failures + Fail("export-dialog-movie-short.png: the dialog did not open");
  failures += CheckDialogShot(scene, dialog, "mainColumn", QStringLiteral("export-dialog-movie-short.png"));
  failures += CheckRowsBesideScrollBar(dialog, "export-dialog-movie-short.png");
  QMetaObject::invokeMethod(dialog, "close");
  WaitVisible(dialog, false);
  scene.Resize(1600, 1000);

  // The file the current image would write is there already.
  if (!ChooseExport(scene, moduleView, "exportCurrentImageButton") || !WaitOpened(dialog))
    return failures + Fail("export-overwrite.png: the dialog did not open");
  QFile existing(model->property("outputPath").toString());
  if (!existing.open(QIODevice::WriteOnly))
    return failures + Fail("export-overwrite.png: the existing file was not made");
  existing.close();
  QObject* question = dialog->findChild<QObject*>(QStringLiteral("overwriteCheckDialog"));
  if (!question)
    return failures + Fail("export-overwrite.png: no question");
  if (!scene.Click(DialogItem(dialog, QStringLiteral("exportButton"))) || !WaitOpened(question))
    return failures + Fail("export-overwrite.png: Export did not ask");
  scene.MoveAway();
  QTest::qWait(300);
  const QImage shot = scene.Shot(QStringLiteral("export-overwrite.png"));
  failures += scene.CheckPopupsInside(QStringLiteral("export-overwrite.png"), QStringLiteral("overwriteCheckDialog"));
  const QRectF outer = PopupRect(dialog);
  const QRectF inner = PopupRect(question);
  const QRectF content = ItemSceneRect(dialog->property("contentItem").value<QQuickItem*>());
  std::printf("export-overwrite.png: question at %.0f,%.0f %.0fx%.0f over the dialog's content %.0f,%.0f %.0fx%.0f\n",
              inner.x(), inner.y(), inner.width(), inner.height(), content.x(), content.y(), content.width(),
              content.height());
  if (!outer.contains(inner))
    failures += Fail("export-overwrite.png: the question is not over the dialog");
  if (std::abs(inner.center().x() - content.center().x()) > 1 || std::abs(inner.center().y() - content.center().y()) > 1)
    failures += Fail("export-overwrite.png: the question is not centred on the dialog's content");
  failures += CheckTextsWhole(question, "export-overwrite.png (question)");
  // The question's header strip over the dimmed dialog.
  const QRect header = ItemSceneRect(question->property("header").value<QQuickItem*>()).toRect().adjusted(2, 2, -2, -2);
  if (PixelsNear(shot, header, QColor(0x22, 0x22, 0x2b), 8) < header.width() * header.height() / 2)
    failures += Fail("export-overwrite.png: the question's title strip is not drawn");
  // No: the question goes, the dialog stays.
  QQuickItem* no = nullptr;
  std::vector<QQuickItem*> texts;
  CollectTexts(question->property("footer").value<QQuickItem*>(), texts);
  for (QQuickItem* text : texts)
    if (text->property("text").toString() == QLatin1String("No"))
      no = text->parentItem();
  if (!scene.Click(no) || !WaitVisible(question, false) || !dialog->property("visible").toBool())
    failures += Fail("export-overwrite.png: No did not return to the dialog");
  QMetaObject::invokeMethod(dialog, "close");
  WaitVisible(dialog, false);
  QFile::remove(existing.fileName());
  return failures;
}

int ShootExtract(CScene& scene, ImageryViewModuleModel* module)
{
  // The recording, reported as one that carries both streams.
  ImageViewTestSupport support;
  support.reportTwoStreams(module->documentModel());
  QQuickItem* moduleView = module->view();
  QObject* host = PopupNamed(moduleView, QStringLiteral("exportHost"));
  QObject* loader = PopupNamed(moduleView, QStringLiteral("extractDialogLoader"));
  if (!host || !loader)
    return Fail("extract-dialog.png: no export family");
  if (loader->property("item").value<QObject*>() != nullptr)
    return Fail("extract-dialog.png: the player made an extract dialog");
  host->setProperty("isPlayer", false);
  if (!QTest::qWaitFor([loader] { return loader->property("item").value<QObject*>() != nullptr; }, 10000))
    return Fail("extract-dialog.png: the dialog was not made");
  QObject* dialog = loader->property("item").value<QObject*>();
  if (!ChooseExport(scene, moduleView, "extractButton") || !WaitOpened(dialog))
    return Fail("extract-dialog.png: Extract File... did not open the dialog");
  QObject* model = dialog->property("model").value<QObject*>();
  const QStringList streams = model->property("streamNames").toStringList();
  std::printf("extract-dialog.png: streams %s\n", qUtf8Printable(streams.join(QStringLiteral(", "))));
  const int separate = int(streams.indexOf(QStringLiteral("IR + Visible, two separate files")));
  if (separate < 0)
    return Fail("extract-dialog.png: no two separate files offered");
  model->setProperty("streamIndex", separate);
  int failures = 0;
  QQuickItem* ir = DialogItem(dialog, QStringLiteral("irFileSuffixTextField"));
  if (!ir || !ir->isVisible())
    failures += Fail("extract-dialog.png: no suffix rows");
  failures += CheckDialogShot(scene, dialog, "extractGrid", QStringLiteral("extract-dialog.png"));
  QMetaObject::invokeMethod(dialog, "close");
  WaitVisible(dialog, false);
  return failures;
}

int Shoot(CScene& scene)
{
  ImageryViewModuleModel* module = scene.OpenPaused(QStringLiteral("moving"), 30, 320, 256);
  if (!module)
    return 1;
  QQuickItem* moduleView = module->view();
  if (!moduleView)
    return Fail("no module view");
  QTest::qWait(400);
  int failures = ShootExport(scene, moduleView);
  failures += ShootExtract(scene, module);
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("export", Shoot, 1600, 1000, kShootWait);
