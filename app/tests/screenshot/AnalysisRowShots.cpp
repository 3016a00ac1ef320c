// Photographs the analysis buttons at the right end of the image view's
// command bar in the application window under an X server of its own,
// driven as a user drives them:
//   qorapp_shots analysisrow <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. Opens a generated 640 x 512 recording through the root object, as the
//    file toolbar does, and stops its playback.
//    imageview-analysis-row.png: the wide module's row with the object
//    parameters, filters, image enhancement, spatial calibration, palettes,
//    table and plot buttons and the units button; each glyph drawn in the
//    bar's foreground colour, the palette preview a strip of colours and no
//    ellipsis button.
// 2. The module in the narrower frame of a side-by-side layout: the filters
//    and object parameters buttons leave the row and the ellipsis button
//    shows; a click on it opens the menu. imageview-overflow-menu.png: the
//    menu centred 2 pixels right of the ellipsis button's centre, its bottom
//    edge on the button's top, 66 wide, holding the two copies' glyphs.
// 3. A click on the filters copy opens the filter chain popup (the menu
//    stays open); Escape closes both; a click on the units button opens the
//    units popup.

#include "ShotScenes.h"
#include "SceneSupport.h"
#include "app/containers/WindowModel.h"
#include "app/containers/Frame.h"
#include "app/backend/Backend.h"
#include "app/containers/Tab.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"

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
const QColor kForeground(0xcc, 0xcc, 0xcc);
const QColor kBar(0x27, 0x27, 0x27);

// The item of that name inside `container`, visible or not.
QQuickItem* Inside(QQuickItem* container, const QString& name)
{
  return FindFirstItem(container, name);
}

QQuickItem* ModuleView(Tab* tab)
{
  Module* module = tab->frames()->at(0)->selectedModule();
  return module ? module->view() : nullptr;
}

// The glyph of a bar button shows in the foreground colour.
int CheckGlyph(const QImage& shot, QQuickItem* button, const std::string& name, const std::string& picture)
{
  if (!button || !button->isVisible())
    return Fail(picture + ": no " + name + " in the row");
  const int light = PixelsNear(shot, ItemSceneRect(button).toRect(), kForeground, 40);
  std::printf("%s: %s %d glyph pixels\n", picture.c_str(), name.c_str(), light);
  return light < 12 ? Fail(picture + ": no " + name + " glyph drawn") : 0;
}

int ShootRow(CScene& scene)
{
  ImageryViewModuleModel* module = scene.OpenPaused(QStringLiteral("analysis"), 30, 640, 512);
  if (!module)
    return 1;
  Tab* tab = scene.window()->tabs()->at(0);
  QTest::qWait(800);
  QQuickItem* moduleView = module->view();
  if (!moduleView)
    return Fail("no module view");
  int failures = 0;

  // ---- the wide row ---------------------------------------------------------
  QQuickItem* row = Inside(moduleView, QStringLiteral("perceptionButtonsRowLayout"));
  const QImage wide = scene.Shot(QStringLiteral("imageview-analysis-row.png"));
  const std::string widePicture = "imageview-analysis-row.png";
  for (const char* name : {"ObjectParametersButton", "FiltersButton", "ImageEnhancementButton",
                           "SpatialCalibrationButton", "TablularActionsButton", "plotActionsButton"})
    failures += CheckGlyph(wide, Inside(row, QLatin1String(name)), name, widePicture);
  QQuickItem* preview = Inside(row, QStringLiteral("palettePreviewImage"));
  if (!preview || !PictureHasDetail(wide, ItemSceneRect(preview).toRect()))
    failures += Fail(widePicture + ": the palette preview shows no colours");
  QQuickItem* unitsText = Inside(row, QStringLiteral("unitsButtonText"));
  if (!unitsText || PixelsNear(wide, ItemSceneRect(unitsText).toRect(), kForeground, 60) < 20)
    failures += Fail(widePicture + ": no unit name on the units button");
  if (QQuickItem* ellipsis = Inside(row, QStringLiteral("horizontalEllipsisButton")); ellipsis && ellipsis->isVisible())
    failures += Fail(widePicture + ": an ellipsis button in a wide module");
  const QRectF rowRect = ItemSceneRect(row);
  const QRectF moduleRect = ItemSceneRect(moduleView);
  std::printf("%s: module %.0f wide, row %.0f,%.0f %.0fx%.0f\n", widePicture.c_str(), moduleRect.width(), rowRect.x(),
              rowRect.y(), rowRect.width(), rowRect.height());
  if (std::abs(rowRect.right() - (moduleRect.right() - 2)) > 1)
    failures += Fail(widePicture + ": the row does not end 2 inside the module's right edge");

  // ---- narrowed: the overflow menu ---------------------------------------------
  tab->setLayoutType(7);
  tab->frames()->at(0)->setPercentageLayoutWidth(0.47);
  QTest::qWait(900);
  moduleView = ModuleView(tab);
  row = Inside(moduleView, QStringLiteral("perceptionButtonsRowLayout"));
  QQuickItem* ellipsis = Inside(row, QStringLiteral("horizontalEllipsisButton"));
  const std::string menuPicture = "imageview-overflow-menu.png";
  if (!moduleView || !ellipsis || !ellipsis->isVisible())
    return failures + Fail(menuPicture + ": no ellipsis button in the narrowed module");
  std::printf("%s: module %.0f wide\n", menuPicture.c_str(), moduleView->width());
  for (const char* name : {"FiltersButton", "ObjectParametersButton"}) {
    if (QQuickItem* left = Inside(row, QLatin1String(name)); !left || left->isVisible())
      failures += Fail(menuPicture + ": " + name + " still in the row");
  }
  scene.Click(ellipsis);
  QObject* menu = PopupNamed(moduleView, QStringLiteral("horizontalEllipsisMenuPopup"));
  QQuickItem* menuContent = PopupContent(menu);
  if (!WaitOpened(menu) || !menuContent)
    return failures + Fail(menuPicture + ": the ellipsis button did not open the menu");
  const QImage narrow = scene.Shot(QStringLiteral("imageview-overflow-menu.png"));
  failures += scene.CheckPopupsInside(QStringLiteral("imageview-overflow-menu.png"), menu->objectName());
  const QRectF menuRect = ItemSceneRect(menuContent);
  const QRectF buttonRect = ItemSceneRect(ellipsis);
  std::printf("%s: menu %.1f,%.1f %.0fx%.0f; ellipsis %.1f,%.1f %.0fx%.0f\n", menuPicture.c_str(), menuRect.x(),
              menuRect.y(), menuRect.width(), menuRect.height(), buttonRect.x(), buttonRect.y(), buttonRect.width(),
              buttonRect.height());
  if (std::abs(menuRect.center().x() - (buttonRect.center().x() + 2)) > 0.5)
    failures += Fail(menuPicture + ": the menu is not centred over the ellipsis button");
  if (std::abs(menuRect.bottom() - (moduleRect.bottom() - buttonRect.height())) > 0.5 ||
      std::abs(menuRect.bottom() - buttonRect.top()) > 1.5)
    failures += Fail(menuPicture + ": the menu does not stand on the bar above the ellipsis button");
  if (menuRect.width() != 66 || menuRect.height() != 34)
    failures += Fail(menuPicture + ": the menu is not 66 x 34");
  const QRect menuPixels = menuRect.toRect();
  if (PixelsNear(narrow, QRect(menuPixels.left() + 1, menuPixels.top() + 1, 3, 30), kBar, 12) < 80)
    failures += Fail(menuPicture + ": the menu's margin is not the bar's colour");
  QQuickItem* copies = Inside(menuContent, QStringLiteral("horizontalEllipsisMenuRow"));
  QQuickItem* filtersCopy = Inside(copies, QStringLiteral("FiltersButton"));
  failures += CheckGlyph(narrow, filtersCopy, "filters copy", menuPicture);
  failures += CheckGlyph(narrow, Inside(copies, QStringLiteral("ObjectParametersButton")), "object parameters copy",
                         menuPicture);

  // ---- a copy opens its popup; the units button its own ----------------------------
  // The filter chain opened proves the click went through; the menu must
  // still be open then.
  scene.Click(filtersCopy);
  QObject* filters = PopupNamed(moduleView, QStringLiteral("imageryViewManageFiltersPopup"));
  if (!WaitOpened(filters))
    failures += Fail("the filters copy did not open the filter chain");
  if (!menu->property("visible").toBool())
    failures += Fail("the menu closed on a copy's click");
  scene.Shot(QStringLiteral("imageview-overflow-filters.png"));
  failures += scene.CheckPopupsInside(QStringLiteral("imageview-overflow-filters.png"),
                                      QStringLiteral("imageryViewManageFiltersPopup"));
  scene.Key(Qt::Key_Escape);
  (void)WaitVisible(filters, false);
  scene.Key(Qt::Key_Escape);
  (void)WaitVisible(menu, false);
  QQuickItem* units = Inside(row, QStringLiteral("unitsButton"));
  scene.Click(units);
  QObject* unitsPopup = PopupNamed(moduleView, QStringLiteral("unitsPopup"));
  if (!WaitOpened(unitsPopup))
    failures += Fail("the units button did not open its popup");
  scene.Shot(QStringLiteral("imageview-units-popup.png"));
  failures += scene.CheckPopupsInside(QStringLiteral("imageview-units-popup.png"), QStringLiteral("unitsPopup"));
  scene.Key(Qt::Key_Escape);
  tab->setLayoutType(0);
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("analysisrow", ShootRow, 1280, 800, kShootWait);
