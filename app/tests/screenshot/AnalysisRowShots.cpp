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
// 4. Placement by frame, in a 1280 x 1000 window: the module moved through
//    one frame, the two frames of a stacked layout and the top right of
//    four; the filters, image enhancement, palettes and object parameters
//    popups open centred above or below the frame (by the side the frame
//    says has room) or, alone in the window, right aligned on the bar, every
//    other frame dimmed while one is open; the table popup opens at its
//    button's left edge and dims nothing.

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

#include <algorithm>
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

// A popup's rectangle in its parent's space (the window's overlay).
QRectF PopupGeometry(QObject* popup)
{
  return {popup->property("x").toDouble(), popup->property("y").toDouble(), popup->property("width").toDouble(),
          popup->property("height").toDouble()};
}

int DimmedFrames(Tab* tab)
{
  int n = 0;
  for (int i = 0; i < 4; ++i)
    n += tab->frames()->at(i)->dimmed() ? 1 : 0;
  return n;
}

struct SPlacementCase
{
  const char* tag;
  int layout;
  int frame;
  enum { kNone, kAbove, kBelow } side;
};

int CheckPlacementByFrame(CScene& scene, Module* module)
{
  static const SPlacementCase kCases[] = {
      // One frame: right aligned on top of the bar.
      {"one frame", 0, 0, SPlacementCase::kNone},
      // Two stacked: the upper frame opens below, the lower above.
      {"stacked, upper", 6, 0, SPlacementCase::kBelow},
      {"stacked, lower", 6, 1, SPlacementCase::kAbove},
      // The top right of four: below wins over left.
      {"2x2, top right", 2, 1, SPlacementCase::kBelow},
  };
  struct SPopupCase
  {
    const char* button;
    const char* popup;
    double rightInset;
  };
  static const SPopupCase kPopups[] = {{"FiltersButton", "imageryViewManageFiltersPopup", 30},
                                       {"ImageEnhancementButton", "imageEnhancementPopup", 30},
                                       {"PalettesButton", "palettePopup", 30},
                                       {"ObjectParametersButton", "objectParametersPopup", 20}};
  scene.Resize(1280, 1000);
  Tab* tab = scene.window()->tabs()->at(0);
  int failures = 0;
  for (const SPlacementCase& c : kCases) {
    const std::string tag = std::string("placement ") + c.tag;
    for (int f = 0; f < 4; ++f) {
      tab->frames()->at(f)->setPercentageLayoutWidth(0.5);
      tab->frames()->at(f)->setPercentageLayoutHeight(0.5);
    }
    tab->setLayoutType(c.layout);
    Frame* target = tab->frames()->at(c.frame);
    if (module->frame() && module->frame() != target)
      module->frame()->moveModule(0, target);
    const bool above = c.side == SPlacementCase::kAbove;
    if (!QTest::qWaitFor(
            [&] {
              QQuickItem* v = module->view();
              return module->frame() == target && v && v->width() > 0 && v->height() > 100 &&
                     target->canDisplayPopupAboveFrame() == above;
            },
            5000)) {
      failures += Fail(tag + ": the view was not laid out in its frame");
      continue;
    }
    QQuickItem* view = module->view();
    auto* model = qobject_cast<ImageryViewModuleModel*>(module);
    if (!model || !QTest::qWaitFor([model] { return model->allButtonsEnabled(); }, 5000)) {
      failures += Fail(tag + ": the buttons never took clicks");
      continue;
    }
    // The frames may still be moving to their new places: placed once they
    // stood still over three drawn frames.
    QRectF viewRect = ItemSceneRect(view);
    for (int still = 0, tries = 0; still < 3 && tries < 200; ++tries) {
      scene.WaitForFrame();
      const QRectF now = ItemSceneRect(view);
      still = now == viewRect ? still + 1 : 0;
      viewRect = now;
    }
    const double windowWidth = scene.view()->width();
    const double windowHeight = scene.view()->height();
    if (viewRect.right() > windowWidth + 0.5 || viewRect.bottom() > windowHeight + 0.5)
      failures += Fail(tag + ": the frame lies past the window");
    QQuickItem* row = Inside(view, QStringLiteral("perceptionButtonsRowLayout"));
    for (const SPopupCase& p : kPopups) {
      const std::string what = tag + " " + p.button;
      QQuickItem* button = Inside(row, QLatin1String(p.button));
      const std::string name = p.button;
      // A quarter of the window may leave too little room for filters and
      // object parameters: their copies place the same way.
      if ((!button || !button->isVisible()) && c.layout == 2 && name != "ImageEnhancementButton" &&
          name != "PalettesButton")
        continue;
      if (!button || !button->isVisible()) {
        failures += Fail(what + ": not in the row");
        continue;
      }
      scene.Click(button);
      QObject* popup = PopupNamed(view, QLatin1String(p.popup));
      if (!WaitOpened(popup, 3000)) {
        failures += Fail(what + ": the popup did not open");
        continue;
      }
      const QRectF rect = PopupGeometry(popup);
      double x = 0;
      double y = 0;
      if (c.side == SPlacementCase::kNone) {
        x = viewRect.x() + viewRect.width() - rect.width() - p.rightInset;
        y = viewRect.y() + viewRect.height() - rect.height() - button->height();
      } else {
        x = viewRect.x() + viewRect.width() / 2 - rect.width() / 2;
        y = above ? viewRect.y() - rect.height() : viewRect.y() + viewRect.height();
      }
      x = std::min(std::max(0.0, x), windowWidth - rect.width());
      y = std::min(std::max(0.0, y), windowHeight - rect.height());
      std::printf("%s: popup at %.1f,%.1f, expected %.1f,%.1f\n", what.c_str(), rect.x(), rect.y(), x, y);
      if (std::abs(rect.x() - x) > 0.01 || std::abs(rect.y() - y) > 0.01)
        failures += Fail(what + ": placed at " + std::to_string(rect.x()) + "," + std::to_string(rect.y()) +
                         ", not " + std::to_string(x) + "," + std::to_string(y));
      // Every other frame of the tab dims while it is open.
      if (DimmedFrames(tab) != 3 || target->dimmed())
        failures += Fail(what + ": not every other frame dimmed");
      // A second click closes it (unless the popup, clamped into a short
      // window, lies over the button).
      if (rect.contains(ItemSceneRect(button).center()))
        QMetaObject::invokeMethod(popup, "close");
      else
        scene.Click(button);
      if (!WaitVisible(popup, false))
        failures += Fail(what + ": the popup did not close");
      if (DimmedFrames(tab) != 0)
        failures += Fail(what + ": frames left dimmed as it hid");
    }
    // Placed by the button: left edge at the button's, nothing dims.
    QQuickItem* tabular = Inside(row, QStringLiteral("TablularActionsButton"));
    scene.Click(tabular);
    QObject* tabularPopup = PopupNamed(view, QStringLiteral("imageryViewTabularActionsPopup"));
    if (!tabular || !WaitOpened(tabularPopup)) {
      failures += Fail(tag + ": the table popup did not open");
      continue;
    }
    const QRectF tabularRect = PopupGeometry(tabularPopup);
    const double expected = std::min(ItemSceneRect(tabular).x(), windowWidth - tabularRect.width());
    if (std::abs(tabularRect.x() - expected) > 0.01)
      failures += Fail(tag + ": the table popup is not at its button's left edge");
    if (DimmedFrames(tab) != 0)
      failures += Fail(tag + ": the table popup dims frames");
    scene.Click(tabular);
    if (!WaitVisible(tabularPopup, false))
      failures += Fail(tag + ": the table popup did not close");
  }
  tab->setLayoutType(0);
  return failures;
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
  (void)WaitVisible(unitsPopup, false);
  tab->setLayoutType(0);
  tab->frames()->at(0)->setPercentageLayoutWidth(0.5);
  failures += CheckPlacementByFrame(scene, module);
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("analysisrow", ShootRow, 1280, 800, kShootWait);
