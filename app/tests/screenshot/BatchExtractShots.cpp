// Photographs the batch extract dialog and its recorder browser in the
// application window under an X server of its own, over the stand-in
// recorder (the recorder is not part of this program):
//   qorapp_shots batchextract <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. A recording open and no recorder: the window's showBatchExtractDialog()
//    (what the collections bar calls) shows the empty batch
//    (batch-extract-empty.png: the message drawn, Start disabled, the
//    dialog centred in the window).
// 2. The recorder seeded; the add button opens the browser, the breadcrumbs'
//    popups lead to "/runs/day1", two files are selected, "Delete..." enters
//    the delete sub-mode and a chevron opens the sub-folder popup:
//    recorder-browser-delete.png (both red strips, the selected rows' shade,
//    the popup at the chevron's bottom-left inside the window).
// 3. Five entries: one of the second folder (the device fails it halfway),
//    three added through the browser (a Shift range) and one more; a
//    duplicate output name and a range whose end lies before its start
//    typed in: batch-extract-edit.png (the red borders). Renamed, started
//    and stepped until the third file is half extracted;
//    the duplicate mark put back on the model for the picture (Start refuses
//    a batch with one): batch-extract-entries.png (the tints of a succeeded,
//    a failed, an extracting and two waiting rows, the progress fill against
//    its value, the red validity bars).
// 4. The run stepped to its end: batch-extract-results.png (three rows, the
//    empty one greyed, the results centred over the dialog).
// Figures, reported without judging them: the add button's click to the
// browser's first frame, a Ctrl click on a row to the next frame.

#include "../qml/RecorderTestSupport.h"
#include "ShotScenes.h"
#include "SceneSupport.h"
#include "app/backend/Backend.h"
#include "app/camera/BatchExtractModel.h"
#include "app/camera/NorxFileBrowserModel.h"
#include "app/camera/NorxRecorder.h"
#include "app/settings/AppSettingsModel.h"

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
const QColor kDestructive(0xff, 0x66, 0x66);
const QColor kSelectedRow(0x3b, 0x3b, 0x43);
const QColor kNotStarted(0x20, 0x20, 0x20);
const QColor kExtracting(0x48, 0x48, 0x4f);
const QColor kFailed(0x78, 0x28, 0x1f);
const QColor kSucceeded(0x18, 0x6a, 0x3b);
const QColor kFill(0x17, 0x80, 0xec);
const QColor kRed(0xff, 0x00, 0x00);

QQuickItem* AtIndex(QQuickItem* list, int index)
{
  QQuickItem* item = nullptr;
  if (list)
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 2));
  if (list)
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
  return item;
}

QQuickItem* Within(QQuickItem* root, const char* name)
{
  return FindFirstItem(root, QString::fromLatin1(name));
}

bool Opened(QObject* popup)
{
  return popup && QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }, 3000);
}

bool Closed(QObject* popup)
{
  return popup && QTest::qWaitFor([popup] { return !popup->property("visible").toBool(); }, 3000);
}

// The centre of the rectangle lies within a pixel of the window's centre.
int CheckCentred(CScene& scene, QObject* dialog, const std::string& shot)
{
  const QRectF rect = PopupRect(dialog);
  const QPointF centre(scene.view()->width() / 2.0, scene.view()->height() / 2.0);
  return Check(std::abs(rect.center().x() - centre.x()) <= 1.0 && std::abs(rect.center().y() - centre.y()) <= 1.0,
               shot + ": the dialog is not centred in the window");
}

// A chevron's sub-folder popup opened and its entry of that name clicked.
int ThroughPopup(CScene& scene, QObject* browser, int crumb, const QString& name)
{
  QQuickItem* chevron = Within(AtIndex(DialogItem(browser, QStringLiteral("navList")), crumb), "crumbChevron");
  QObject* popup = PopupNamed(browser, QStringLiteral("navPopup"));
  if (!scene.Click(chevron) || !Opened(popup))
    return Fail("the sub-folder popup did not open");
  QQuickItem* entries = Within(PopupContent(popup), "navPopupList");
  for (QQuickItem* entry : FindItems(entries, QStringLiteral("subFolderEntry"))) {
    if (entry->property("modelData").toString() == name) {
      scene.Click(entry);
      return Check(Closed(popup), "the sub-folder popup stayed open");
    }
  }
  return Fail("no sub-folder " + name.toStdString());
}

QQuickItem* Row(QObject* dialog, int index)
{
  return AtIndex(DialogItem(dialog, QStringLiteral("entryList")), index);
}

BatchExtractEntry* EntryAt(BatchExtractModel* batch, int index)
{
  return qobject_cast<BatchExtractEntry*>(batch->entries()->at(index));
}

int CheckTint(const QImage& image, QQuickItem* row, const QColor& colour, const std::string& what)
{
  QQuickItem* content = Within(row, "entryContent");
  if (!content)
    return Fail(what + ": no row");
  // The row's ground beside its number, left of every field.
  const QRectF rect = ItemSceneRect(content);
  const QRect probe(int(rect.left()) + 2, int(rect.top()) + 2, 4, int(rect.height()) - 4);
  return Check(PixelsNear(image, probe, colour, 6) > probe.width() * probe.height() / 2,
               what + ": the row is not tinted as its status");
}

int CheckRedBar(const QImage& image, QQuickItem* row, bool red, const std::string& what)
{
  const QRect bar = ItemSceneRect(Within(row, "validityBar")).toRect();
  const bool isRed = PixelsNear(image, bar, kRed, 20) > bar.width() * bar.height() / 2;
  return Check(isRed == red, what + (red ? ": the validity bar is not red" : ": the validity bar is red"));
}

// A field's border drawn red: its top edge.
int CheckRedBorder(const QImage& image, QQuickItem* field, const std::string& what)
{
  const QRectF rect = ItemSceneRect(field);
  const QRect edge(int(rect.left()) + 4, int(rect.top()), int(rect.width()) - 8, 1);
  return Check(PixelsNear(image, edge, kRed, 30) > edge.width() / 2, what + ": no red border");
}

int ShootBrowser(CScene& scene, QObject* dialog, QObject*& browser)
{
  int failures = 0;
  QQuickItem* add = DialogItem(dialog, QStringLiteral("addFileButton"));
  browser = PopupNamed(dialog, QStringLiteral("addFileDialog"));
  const double openMs = scene.MsToNextFrame([&] { scene.Click(add); });
  if (!Opened(browser))
    return Fail("the recorder browser did not open");
  std::printf("add button to the browser's first frame: %.1f ms\n", openMs);
  failures += ThroughPopup(scene, browser, 0, QStringLiteral("runs"));
  failures += ThroughPopup(scene, browser, 1, QStringLiteral("day1"));
  QQuickItem* nodes = DialogItem(browser, QStringLiteral("nodeList"));
  scene.Click(AtIndex(nodes, 1));
  const QPoint third = ItemSceneRect(AtIndex(nodes, 3)).center().toPoint();
  const double ctrlMs = scene.MsToNextFrame([&] { scene.ClickAt(third, Qt::LeftButton, Qt::ControlModifier); });
  std::printf("a Ctrl click on a row to the next frame: %.1f ms\n", ctrlMs);
  scene.Click(DialogItem(browser, QStringLiteral("secondaryToolbarDeleteButton")));
  QQuickItem* chevron = Within(AtIndex(DialogItem(browser, QStringLiteral("navList")), 1), "crumbChevron");
  QObject* popup = PopupNamed(browser, QStringLiteral("navPopup"));
  if (!scene.Click(chevron) || !Opened(popup))
    return failures + Fail("recorder-browser-delete.png: the sub-folder popup did not open");
  scene.MoveAway();
  QTest::qWait(300);
  const QImage image = scene.Shot(QStringLiteral("recorder-browser-delete.png"));
  for (const char* bar : {"upperDeleteBar", "lowerDeleteBar"}) {
    const QRect rect = ItemSceneRect(DialogItem(browser, QString::fromLatin1(bar))).toRect();
    failures += Check(rect.height() == 5 && PixelsNear(image, rect, kDestructive, 12) > rect.width() * 4,
                      std::string("recorder-browser-delete.png: ") + bar + " is not drawn");
  }
  for (int i : {1, 3}) {
    const QRectF row = ItemSceneRect(AtIndex(nodes, i));
    const QRect probe(int(row.right()) - 260, int(row.top()) + 2, 40, 4);
    failures += Check(PixelsNear(image, probe, kSelectedRow, 6) > 100,
                      "recorder-browser-delete.png: a selected row is not shaded");
  }
  const QRectF popupRect = PopupRect(popup);
  // Opened again over the same folder, it is still as wide as its names.
  failures += Check(popupRect.width() > 40 && popupRect.height() > 30,
                    "recorder-browser-delete.png: the sub-folder popup has collapsed");
  const QRectF chevronRect = ItemSceneRect(chevron);
  failures += Check(std::abs(popupRect.left() - chevronRect.left()) <= 1 &&
                        std::abs(popupRect.top() - chevronRect.bottom()) <= 1,
                    "recorder-browser-delete.png: the popup is not at the chevron's bottom-left");
  failures += CheckCentred(scene, browser, "recorder-browser-delete.png");
  failures += Check(DialogItem(browser, QStringLiteral("deleteButton"))->property("text").toString() ==
                        QStringLiteral("Delete 2 Files"),
                    "recorder-browser-delete.png: the delete button does not count two files");
  // Out of the sub-mode again; a Shift range of three files added.
  scene.Key(Qt::Key_Escape);
  failures += Check(Closed(popup), "Escape left the sub-folder popup open");
  scene.Click(DialogItem(browser, QStringLiteral("cancelDeleteButton")));
  scene.Click(AtIndex(nodes, 1));
  scene.ClickAt(ItemSceneRect(AtIndex(nodes, 3)).center().toPoint(), Qt::LeftButton, Qt::ShiftModifier);
  scene.Click(DialogItem(browser, QStringLiteral("okButton")));
  failures += Check(Closed(browser), "the browser stayed open after OK");
  return failures;
}

int ShootBatch(CScene& scene)
{
  int failures = 0;
  QQuickWindow* view = scene.view();
  // An existing, writable output folder, read by the dialog as it shows.
  QTemporaryDir output;
  if (!output.isValid())
    return Fail("no output folder");
  scene.backend()->appSettingsModel()->setNorxOutputDirectory(output.path());
  QMetaObject::invokeMethod(view, "showBatchExtractDialog");
  QObject* dialog = view->property("batchExtractDialog").value<QObject*>();
  if (!Opened(dialog))
    return Fail("the batch extract dialog did not open");
  auto* batch = dialog->property("dialogBatchModel").value<BatchExtractModel*>();
  if (!batch)
    return Fail("the batch extract dialog has no batch");
  scene.MoveAway();
  QTest::qWait(300);
  {
    const QImage image = scene.Shot(QStringLiteral("batch-extract-empty.png"));
    QQuickItem* empty = DialogItem(dialog, QStringLiteral("emptyStateLabel"));
    failures += Check(empty && empty->isVisible() && PictureHasDetail(image, ItemSceneRect(empty).toRect()),
                      "batch-extract-empty.png: the empty state is not drawn");
    failures += Check(!DialogItem(dialog, QStringLiteral("okButton"))->isEnabled(),
                      "batch-extract-empty.png: Start is enabled");
    failures += CheckCentred(scene, dialog, "batch-extract-empty.png");
  }

  // The recorder attached.
  RecorderTestSupport recorder;
  recorder.seedSample();
  recorder.setStepInterval(0);
  recorder.setStepsPerFile(4);
  batch->add(QUrl(QStringLiteral("norx:///runs/day2/e.seq")));
  QObject* browser = nullptr;
  failures += ShootBrowser(scene, dialog, browser);
  batch->add(QUrl(QStringLiteral("norx:///runs/day1/d.seq")));
  // e (the device fails it), a, b, c from the browser, d.
  if (batch->entries()->size() != 5)
    return failures + Fail("the batch does not hold five entries");
  (void)scene.WaitForFrame();
  // The last row named as the one above it: a duplicate; its range ends
  // before it starts.
  scene.TypeInto(Within(Row(dialog, 4), "outFileField"), QStringLiteral("c"));
  QQuickItem* chooser = Within(Row(dialog, 4), "rangeChooser");
  scene.Click(chooser);
  QObject* list = chooser->property("popup").value<QObject*>();
  if (!Opened(list))
    return failures + Fail("the range chooser did not open");
  scene.Click(AtIndex(PopupContent(list), 1));
  (void)Closed(list);
  scene.TypeInto(Within(Row(dialog, 4), "startFrameField"), QStringLiteral("8"));
  scene.TypeInto(Within(Row(dialog, 4), "endFrameField"), QStringLiteral("3"));
  scene.MoveAway();
  QTest::qWait(300);
  {
    const QImage image = scene.Shot(QStringLiteral("batch-extract-edit.png"));
    failures += CheckRedBorder(image, Within(Row(dialog, 3), "outFileField"), "batch-extract-edit.png: the first twin");
    failures += CheckRedBorder(image, Within(Row(dialog, 4), "outFileField"), "batch-extract-edit.png: the second twin");
    failures += CheckRedBorder(image, Within(Row(dialog, 4), "endFrameField"), "batch-extract-edit.png: the range");
    failures += Check(Within(Row(dialog, 4), "dupeIndicatorLabel")->isVisible(),
                      "batch-extract-edit.png: no duplicate mark");
    failures += CheckRedBar(image, Row(dialog, 4), true, "batch-extract-edit.png: the invalid row");
    failures += CheckRedBar(image, Row(dialog, 1), false, "batch-extract-edit.png: a valid row");
  }

  // Renamed, started, the third file half extracted.
  scene.TypeInto(Within(Row(dialog, 4), "outFileField"), QStringLiteral("d"));
  scene.Click(DialogItem(dialog, QStringLiteral("okButton")));
  if (!batch->extracting())
    return failures + Fail("Start did not start the batch");
  for (int i = 0; i < 11; ++i)
    recorder.step();
  EntryAt(batch, 4)->setOutFile(QStringLiteral("c"));
  batch->checkAndSetDuplicateOutputs();
  scene.MoveAway();
  QTest::qWait(300);
  {
    const QImage image = scene.Shot(QStringLiteral("batch-extract-entries.png"));
    const std::string shot = "batch-extract-entries.png";
    failures += CheckTint(image, Row(dialog, 0), kFailed, shot + ": failed");
    failures += CheckTint(image, Row(dialog, 1), kSucceeded, shot + ": succeeded");
    failures += CheckTint(image, Row(dialog, 3), kNotStarted, shot + ": waiting");
    failures += CheckTint(image, Row(dialog, 4), kNotStarted, shot + ": waiting");
    failures += CheckRedBar(image, Row(dialog, 3), true, shot + ": the first twin");
    failures += CheckRedBar(image, Row(dialog, 4), true, shot + ": the second twin with its bad range");
    failures += CheckRedBar(image, Row(dialog, 1), false, shot + ": a valid row");
    failures += Check(Within(Row(dialog, 3), "dupeIndicatorLabel")->isVisible(), shot + ": no duplicate mark");
    // The extracting row: its fill from the left over its value's share.
    QQuickItem* bar = Within(Row(dialog, 2), "entryProgressBar");
    const double value = EntryAt(batch, 2)->progress();
    failures += Check(bar && bar->isVisible() && std::abs(value - 0.5) < 1e-9, shot + ": the third row is not half done");
    if (bar) {
      const QRectF rect = ItemSceneRect(bar);
      const int y = int(rect.top() + 3);
      int filled = 0;
      for (int x = int(rect.left()); x < int(rect.right()); ++x)
        filled += Near(image.pixel(x, y), kFill.rgb(), 12) ? 1 : 0;
      std::printf("%s: progress fill %d of %.0f pixels at %.2f\n", shot.c_str(), filled, rect.width(), value);
      failures += Check(std::abs(filled - value * rect.width()) <= 6, shot + ": the fill does not match its value");
      const QRect right(int(rect.right()) - 40, y, 4, 1);
      failures += Check(PixelsNear(image, right, kExtracting, 6) >= 3, shot + ": the extracting row is not tinted");
    }
    failures += Check(DialogItem(dialog, QStringLiteral("runningCount"))->isVisible(), shot + ": no running count");
    failures += CheckCentred(scene, dialog, shot);
  }

  // The run to its end and its results.
  EntryAt(batch, 4)->setOutFile(QStringLiteral("d"));
  batch->checkAndSetDuplicateOutputs();
  for (int i = 0; i < 40 && batch->extracting(); ++i)
    recorder.step();
  QObject* results = PopupNamed(dialog, QStringLiteral("extractResultsDialog"));
  if (!Opened(results))
    return failures + Fail("batch-extract-results.png: the results did not open");
  scene.MoveAway();
  QTest::qWait(300);
  {
    const std::string shot = "batch-extract-results.png";
    const QImage image = scene.Shot(QStringLiteral("batch-extract-results.png"));
    QQuickItem* content = PopupContent(results);
    failures += Check(Within(content, "succeededCount")->property("text").toString() == QStringLiteral("3") &&
                          Within(content, "failedCount")->property("text").toString() == QStringLiteral("2") &&
                          Within(content, "notStartedCount")->property("text").toString() == QStringLiteral("0"),
                      shot + ": the counts are not 3, 2 and 0");
    failures += Check(!Within(content, "notStartedLabel")->isEnabled(), shot + ": the empty row is not greyed");
    failures += Check(PictureHasDetail(image, ItemSceneRect(Within(content, "succeededIcon")).toRect()),
                      shot + ": the succeeded icon is not drawn");
    // The results sit at the centre of the batch dialog's content, below
    // its title.
    if (auto* area = results->property("parent").value<QQuickItem*>()) {
      const QPointF centre = ItemSceneRect(area).center();
      const QPointF middle = PopupRect(results).center();
      failures += Check(std::abs(middle.x() - centre.x()) <= 1.0 && std::abs(middle.y() - centre.y()) <= 1.0,
                        shot + ": the results are not centred in the batch dialog");
    } else {
      failures += Fail(shot + ": the results have no parent");
    }
  }
  scene.Click(DialogItem(results, QStringLiteral("resultsOkButton")));
  failures += Check(Closed(results), "the results stayed open after OK");
  scene.Click(DialogItem(dialog, QStringLiteral("cancelButton")));
  failures += Check(Closed(dialog), "Close left the batch dialog open");
  return failures;
}

int Shoot(CScene& scene)
{
  if (!scene.OpenMoving(QStringLiteral("batch"), 4, 64, 48))
    return 1;
  return ShootBatch(scene);
}

} // namespace

QOR_SHOT_WINDOW_SCENE("batchextract", Shoot, 1600, 1000, kShootWait);
