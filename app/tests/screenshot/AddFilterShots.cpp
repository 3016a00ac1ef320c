// Photographs the add-filter dialog and the rotation buttons of the image
// view in the application window under an X server of its own, driven as a
// user drives them:
//   qorapp_shots addfilter <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. Starts Xvfb and runs itself there with --shoot (bounded waits).
// 2. --shoot opens a generated 640 x 512 recording of moving frames through
//    the root object, as the file toolbar does, and stops it at its first
//    frame. A click on the bar's filters button opens the filter-chain
//    popup, a click on its add button the dialog; the list is scrolled to
//    "Gaussian" and the row clicked. add-filter-dialog.png: the dialog
//    800 x 600 centred in the window, the chosen row on its highlight
//    colour with the blue bar at its left edge, the Gaussian's panel and
//    description drawn in the right column.
// 3. OK, then Escape closes the popup: add-filter-applied.png, the chain
//    holds the Gaussian and the picture differs from the one before.
// 4. The view configuration's 90 degree button: imageview-rotation.png,
//    the document's angle -90, the button framed in the accent colour and
//    the picture turned (its width and height swapped).

#include "ShotScenes.h"
#include "SceneSupport.h"
#include "app/backend/Backend.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "qorir/filters/FilterChainModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorui/lists/ObjectListModel.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr auto kShootWait = std::chrono::seconds(200);

int ShootAddFilter(CScene& scene)
{
  QQuickWindow* view = scene.view();
  ImageryViewModuleModel* module = scene.OpenPaused(QStringLiteral("moving"), 20, 640, 512, 0);
  if (!module)
    return 1;
  qor::ir::DocumentModel* document = module->documentModel();
  QTest::qWait(600);
  QQuickItem* moduleView = module->view();
  QQuickItem* picture = moduleView ? FindFirstItem(moduleView, QStringLiteral("imageryView")) : nullptr;
  if (!picture)
    return Fail("no image view");
  const QRect pictureRect = ItemSceneRect(picture).toRect();
  const QImage before = scene.Grab();
  int failures = 0;

  // ---- the dialog on "Gaussian" ---------------------------------------------
  QObject* popup = moduleView->findChild<QObject*>(QStringLiteral("imageryViewManageFiltersPopup"));
  QObject* dialog = moduleView->findChild<QObject*>(QStringLiteral("imageryViewAddFilterDialog"));
  if (!popup || !dialog)
    return Fail("the module hosts no filter-chain popup or add-filter dialog");
  if (!scene.Click(FindVisibleItem(scene.root(), QStringLiteral("FiltersButton"))))
    return Fail("no filters button in the bar");
  if (!WaitOpened(popup))
    return Fail("the filters button did not open the filter-chain popup");
  if (!scene.Click(FindVisibleItem(scene.root(), QStringLiteral("addFilterButton"))))
    return Fail("no add button in the filter-chain popup");
  if (!WaitOpened(dialog))
    return Fail("the add button did not open the dialog");
  QQuickItem* list = FindFirstItem(scene.root(), QStringLiteral("filtersListView"));
  if (!list)
    return Fail("no list in the dialog");
  // The user drags the list up until the row is in view.
  const QRectF listRect = ItemSceneRect(list);
  const auto rowInView = [list, listRect] {
    QQuickItem* row = FindVisibleItem(list, QStringLiteral("filterRow18"));
    return row && listRect.contains(ItemSceneRect(row));
  };
  for (int attempt = 0; attempt < 3 && !rowInView(); ++attempt) {
    const QPoint from(int(listRect.center().x()), int(listRect.bottom()) - 20);
    scene.MoveTo(from);
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 20; ++step) {
      scene.MoveTo(from - QPoint(0, step * 20));
      QTest::qWait(16);
    }
    QTest::qWait(100);
    QTest::mouseRelease(view, Qt::LeftButton, {}, from - QPoint(0, 400));
    QTest::qWait(400);
  }
  QTest::qWait(600);
  std::printf("add-filter-dialog.png: the list scrolled to %.0f of %.0f\n", list->property("contentY").toDouble(),
              list->property("contentHeight").toDouble());
  QQuickItem* row = FindVisibleItem(list, QStringLiteral("filterRow18"));
  if (!rowInView() || !scene.Click(row))
    return Fail("the Gaussian row could not be reached");
  QTest::qWait(300);
  const QVariant chosen = dialog->property("filter");
  auto* gaussian = qobject_cast<qor::ir::FilterModel*>(chosen.value<QObject*>());
  if (!gaussian || gaussian->name() != QLatin1String("Gaussian"))
    failures += Fail("add-filter-dialog.png: the row did not make a Gaussian filter");
  const QImage shot = scene.Shot(QStringLiteral("add-filter-dialog.png"));
  failures += scene.CheckPopupsInside(QStringLiteral("add-filter-dialog.png"), dialog->objectName());

  auto* background = dialog->property("background").value<QQuickItem*>();
  const QRect frame = ItemSceneRect(background).toRect();
  std::printf("add-filter-dialog.png: dialog at %d, %d, %d x %d in %d x %d\n", frame.x(), frame.y(), frame.width(),
              frame.height(), view->width(), view->height());
  if (frame.size() != QSize(800, 600) || std::abs(frame.x() - (view->width() - 800) / 2) > 1 ||
      std::abs(frame.y() - (view->height() - 600) / 2) > 1)
    failures += Fail("add-filter-dialog.png: the dialog is not 800 x 600 in the window's middle");
  const QRect rowRect = ItemSceneRect(row).toRect();
  const QRect rowBody(rowRect.left() + 8, rowRect.top() + 2, 10, rowRect.height() - 4);
  const QRect rowBar(rowRect.left(), rowRect.top() + 2, 4, rowRect.height() - 4);
  const int highlight = PixelsNear(shot, rowBody, QColor(0x48, 0x48, 0x4f), 6);
  const int bar = PixelsNear(shot, rowBar, QColor(0x18, 0xaa, 0xe2), 12);
  std::printf("add-filter-dialog.png: row %d, %d, %d x %d: %d highlight pixels of %d, %d bar pixels of %d\n",
              rowRect.x(), rowRect.y(), rowRect.width(), rowRect.height(), highlight, rowBody.width() * rowBody.height(),
              bar, rowBar.width() * rowBar.height());
  if (highlight < rowBody.width() * rowBody.height() * 9 / 10)
    failures += Fail("add-filter-dialog.png: the chosen row is not on its highlight colour");
  if (bar < rowBar.width() * rowBar.height() * 9 / 10)
    failures += Fail("add-filter-dialog.png: no blue bar at the chosen row's left edge");
  if (!frame.contains(rowRect))
    failures += Fail("add-filter-dialog.png: the chosen row lies outside the dialog");
  QQuickItem* sigma = FindVisibleItem(scene.root(), QStringLiteral("sigmaField"));
  QQuickItem* kernel = FindVisibleItem(scene.root(), QStringLiteral("kernelSizeBox"));
  QQuickItem* description = FindFirstItem(scene.root(), QStringLiteral("addFilterDescriptionLabel"));
  QQuickItem* title = FindFirstItem(scene.root(), QStringLiteral("addFilterTitleLabel"));
  if (!sigma || !kernel || !frame.contains(ItemSceneRect(sigma).toRect()) ||
      !frame.contains(ItemSceneRect(kernel).toRect()))
    failures += Fail("add-filter-dialog.png: the Gaussian's panel is not shown inside the dialog");
  if (!description || !PictureHasDetail(shot, ItemSceneRect(description).toRect()))
    failures += Fail("add-filter-dialog.png: no description drawn");
  if (!title || title->property("text").toString() != QLatin1String("Gaussian") ||
      !PictureHasDetail(shot, ItemSceneRect(title).toRect()))
    failures += Fail("add-filter-dialog.png: the title does not show the chosen row");
  if (description && ItemSceneRect(description).right() > frame.right())
    failures += Fail("add-filter-dialog.png: the description runs past the dialog's edge");

  // ---- OK: the chain holds it, the picture is blurred -------------------------
  if (!scene.Click(FindVisibleItem(scene.root(), QStringLiteral("addFilterOkButton"))))
    failures += Fail("no OK button");
  if (!WaitVisible(dialog, false))
    failures += Fail("OK did not close the dialog");
  ObjectListModel* filters = document->filterChain()->filters();
  if (filters->size() != 1 || filters->at(0) != gaussian)
    failures += Fail("add-filter-applied.png: the chain does not hold the chosen filter once");
  scene.Key(Qt::Key_Escape);
  if (!WaitVisible(popup, false))
    failures += Fail("Escape did not close the filter-chain popup");
  QTest::qWait(800);
  const QImage applied = scene.Shot(QStringLiteral("add-filter-applied.png"));
  const int changed = DifferingPixels(before, applied, pictureRect);
  std::printf("add-filter-applied.png: %d of %d picture pixels changed\n", changed,
              pictureRect.width() * pictureRect.height());
  if (changed < 100)
    failures += Fail("add-filter-applied.png: the picture did not change with the filter");
  // The filters glyph tells the chain is in use and ready: green, not the
  // bar's grey it had before the add.
  QQuickItem* glyph = FindVisibleItem(moduleView, QStringLiteral("filterPopupButtonMainIconText"));
  const int green = glyph ? PixelsNear(applied, ItemSceneRect(glyph).toRect(), QColor(0x00, 0xff, 0x00)) : 0;
  const int greenBefore = glyph ? PixelsNear(before, ItemSceneRect(glyph).toRect(), QColor(0x00, 0xff, 0x00)) : 0;
  std::printf("add-filter-applied.png: filters glyph %d green pixels (before the add %d)\n", green, greenBefore);
  if (green < 20 || greenBefore != 0)
    failures += Fail("add-filter-applied.png: the filters glyph does not turn green with the filter in use");

  // ---- rotation -----------------------------------------------------------------
  const QSize upright = picture->property("adjustedImageSize").toSize();
  if (!scene.Click(FindVisibleItem(moduleView, QStringLiteral("viewOptionsButton"))))
    return failures + Fail("no view options button");
  QTest::qWait(400);
  QQuickItem* ninety = FindVisibleItem(scene.root(), QStringLiteral("rotation90Button"));
  if (!scene.Click(ninety))
    return failures + Fail("no 90 degree button in the view configuration");
  QTest::qWait(600);
  const QImage turned = scene.Shot(QStringLiteral("imageview-rotation.png"));
  failures += scene.CheckPopupsInside(QStringLiteral("imageview-rotation.png"), QStringLiteral("viewConfigPopup"));
  const QSize turnedSize = picture->property("adjustedImageSize").toSize();
  if (document->imageViewAngle() != -90)
    failures += Fail("imageview-rotation.png: the angle is " + std::to_string(document->imageViewAngle()));
  if (turnedSize != upright.transposed())
    failures += Fail("imageview-rotation.png: the picture did not turn a quarter");
  const QRect ninetyRect = ItemSceneRect(ninety).toRect();
  const int accent = PixelsNear(turned, ninetyRect, QColor(0x18, 0xaa, 0xe2), 12);
  QQuickItem* zero = FindVisibleItem(scene.root(), QStringLiteral("rotation0Button"));
  const int zeroAccent = zero ? PixelsNear(turned, ItemSceneRect(zero).toRect(), QColor(0x18, 0xaa, 0xe2), 12) : -1;
  std::printf("imageview-rotation.png: %d accent pixels on the 90 degree button, %d on the 0 degree one\n", accent,
              zeroAccent);
  if (accent < 2 * (ninetyRect.width() + ninetyRect.height()) || zeroAccent != 0)
    failures += Fail("imageview-rotation.png: the 90 degree button is not the framed one");
  if (DifferingPixels(applied, turned, pictureRect) < 100)
    failures += Fail("imageview-rotation.png: the picture did not change");
  scene.Key(Qt::Key_Escape);
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("addfilter", ShootAddFilter, 1280, 800, kShootWait);
