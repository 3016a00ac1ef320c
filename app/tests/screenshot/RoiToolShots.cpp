// Photographs the ROI tools of the main menu in the application window under
// an X server of its own, driven as a user drives them:
//   qorapp_shots roitools <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. Starts Xvfb and runs itself there with --shoot (bounded waits).
// 2. --shoot opens two generated recordings of moving frames in two image
//    views. The rectangle family button, then a drag on the first picture:
//    a rectangle ROI, its outline in its colour on the picture. The main
//    menu's two toolbars in the four states of the more-shapes button
//    (plain, its popup open, ROIs hidden, point editing), stacked into
//    main-menu-toolbars.png: the glyph in the state's colour each time, the
//    marked family button's bar in the accent blue.
// 3. The shapes popup opened by its button, the pointer over a shape:
//    roi-shapes-popup.png, the popup inside the window and left of its
//    button, the shape's description shown.
// 4. The shapes popup open again, the pointer away: roi-shape-icons.png,
//    the toolbar's family buttons in the camera-bar gray and every shape of
//    the popup in white, probed where each picture draws and where it
//    leaves the ground.
// 5. Ten ROIs of the two documents, the chooser opened by a click:
//    roi-chooser-open.png, a row per ROI inside the window, each swatch in
//    its ROI's colour.

#include "ShotScenes.h"
#include "SceneSupport.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"
#include "qorir/views/RoiImageView.h"
#include "qorui/lists/ObjectListModel.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Has to leave room for the scene's own waits, which add up: OpenBeside alone may wait 3 + 5 + 5 +
// 30 = 43 seconds before it gives up.
constexpr auto kShootWait = std::chrono::seconds(240);
// The colours the pixel checks expect the menu to draw. The blue bar and the more-shapes glyph are
// compared with a tolerance of 30, so these values have to follow the menu when its colours
// change.
const QColor kAccentBlue(0x18, 0xaa, 0xe2);
const QColor kAccentOrange(0xff, 0x6a, 0x00);
const QColor kAccentGreen(0x8d, 0xc6, 0x3f);
// Used twice: for the more-shapes glyph in its plain state and for the shapes on the toolbar's
// family buttons in ShootShapeIcons.
const QColor kForeground(0xcc, 0xcc, 0xcc);

// A second recording in the second frame of a two-frame layout.
ImageryViewModuleModel* OpenBeside(Backend* backend, WindowModel* window, const QString& url)
{
  Tab* tab = window->tabs()->at(0);
  // The layout has to have made its second frame before frame 1 is asked for below, hence the wait
  // on the frame count.
  tab->setLayoutType(7);
  if (!QTest::qWaitFor([tab] { return tab->frames()->size() >= 2; }, 3000))
    return nullptr;
  // The opened file's module waits to be placed. It is inserted into frame 1 and the insertion is
  // then completed, so both calls have to follow the wait, in this order.
  backend->openFile(url);
  if (!QTest::qWaitFor([backend] { return backend->newModuleIsWaiting(); }, 5000))
    return nullptr;
  backend->insertNewModuleOnTab(tab, 1);
  backend->completeNewModuleInsertOnAllTabs();
  Frame* frame = tab->frames()->at(1);
  // The wait below assigns this pointer as part of its test, so its result can be dropped: after a
  // timeout the pointer is still null and the document check returns null.
  ImageryViewModuleModel* module = nullptr;
  (void)QTest::qWaitFor([&] { return (module = qobject_cast<ImageryViewModuleModel*>(frame->selectedModule())); }, 5000);
  qor::ir::DocumentModel* document = module ? module->documentModel() : nullptr;
  // Both are needed: a picture for the screenshots, and an open player because Shoot sets its
  // speed next.
  if (!document ||
      !QTest::qWaitFor([document] { return !document->image().isNull() && document->filePlayer()->opened(); }, 30000))
    return nullptr;
  return module;
}

// Draws one rectangle ROI by hand, then steps the more-shapes button through four states and
// stacks the menu strips into one picture. Missing items or a failed interaction end it at once,
// while wrong pixels are counted and the run goes on. The rectangle stays in the first document,
// and ShootChooser counts on it.
int ShootToolbars(CScene& scene, Backend* backend, QQuickItem* menu, ImageryViewModuleModel* module)
{
  QQuickWindow* view = scene.view();
  int failures = 0;
  QQuickItem* modeBar = FindFirstItem(menu, QStringLiteral("roiModeToolbar"));
  QQuickItem* selectionBar = FindFirstItem(menu, QStringLiteral("roiSelectionToolbar"));
  QQuickItem* rectangleButton = FindFirstItem(modeBar, QStringLiteral("rectangleButton"));
  QQuickItem* moveButton = FindFirstItem(modeBar, QStringLiteral("moveButton"));
  QQuickItem* ellipsis = FindFirstItem(selectionBar, QStringLiteral("showRoisEllipsisPopupButton"));
  QQuickItem* picture = FindFirstItem(module->view(), QStringLiteral("imageryView"));
  // The steps below use these items without further tests, so one missing item ends the function
  // here.
  if (!modeBar || !selectionBar || !rectangleButton || !moveButton || !ellipsis || !picture)
    return Fail("the toolbars or the picture are missing");

  // The rectangle family, then a drag on the picture.
  if (!scene.Click(rectangleButton) || backend->roiMode() != qor::ir::RoiImageView::ADD_RECT)
    return Fail("the rectangle button did not enter its mode");
  // Gives the menu time to redraw the button as marked before the grab.
  QTest::qWait(200);
  const QImage marked = scene.Grab();
  const QRect rectangleRect = ItemSceneRect(rectangleButton).toRect();
  // A band of three rows near the button's lower edge, four pixels in from either side. For a
  // button at (100, 10) of 40 x 46, bottom() is 55, so the band covers x 104 to 135 and y 52 to
  // 54.
  const QRect bar(rectangleRect.left() + 4, rectangleRect.bottom() - 3, rectangleRect.width() - 8, 3);
  const int barPixels = PixelsNear(marked, bar, kAccentBlue, 30);
  std::printf("main-menu-toolbars.png: the rectangle button's bar %d of %d pixels blue\n", barPixels,
              bar.width() * bar.height());
  // Three quarters are enough, which leaves room for softened edges: of a band of 32 x 3 = 96
  // pixels, 72 have to be blue.
  if (barPixels < bar.width() * bar.height() * 3 / 4)
    failures += Fail("main-menu-toolbars.png: the marked family button has no blue bar");
  // The same rows under the move button, where a single blue pixel already fails: a drawing mode
  // must not leave two buttons marked.
  if (PixelsNear(marked, QRect(ItemSceneRect(moveButton).toRect().left() + 4, bar.top(), bar.width(), 3), kAccentBlue,
                 30) > 0)
    failures += Fail("main-menu-toolbars.png: the move button is marked in a drawing mode");

  const QRectF p = ItemSceneRect(picture);
  // The drag spans 180 x 120 pixels around the picture's centre, so it stays on the picture as
  // long as that is larger.
  const QPoint from = p.center().toPoint() - QPoint(90, 60);
  const QPoint to = p.center().toPoint() + QPoint(90, 60);
  scene.Drag(from, to);
  qor::ir::RoiListModel* rois = module->documentModel()->rois();
  // The drawn rectangle is expected as the second entry. A list of one entry or none means that
  // the drag added nothing.
  auto* drawn = rois->rois()->size() > 1 ? qobject_cast<qor::ir::RoiModel*>(rois->rois()->at(1)) : nullptr;
  if (!drawn || drawn->type() != qor::ir::RoiModel::RECT)
    return failures + Fail("the drag drew no rectangle");
  // Lets the new outline reach the screen before the grab that looks for it.
  QTest::qWait(400);
  const QImage withRoi = scene.Grab();
  // The outline: the ROI's colour along the dragged rectangle's top edge.
  const QColor colour = drawn->color();
  // Seven rows centred on the dragged top edge, so the line may lie up to three pixels off. The
  // corners are left out by 20 pixels on either side: 180 - 40 = 140 columns.
  const QRect topEdge(from.x() + 20, from.y() - 3, to.x() - from.x() - 40, 7);
  const int outline = PixelsNear(withRoi, topEdge, colour, 40);
  std::printf("main-menu-toolbars.png: rectangle %s outline %d pixels in %s\n", qUtf8Printable(drawn->name()),
              outline, qUtf8Printable(colour.name()));
  // Half the columns' worth of matching pixels will do, 70 for the 140 columns.
  if (outline < topEdge.width() / 2)
    failures += Fail("the drawn rectangle's outline is not on the picture");

  // The more-shapes button in each of its states, the bar's strip each time.
  QObject* shapes = selectionBar->property("roiEllipsisPopup").value<QObject*>();
  QQuickItem* glyph = FindFirstItem(ellipsis, QStringLiteral("ellipsisGlyph"));
  const QRect strip = ItemSceneRect(menu).toRect();
  // Cut to the button, so that pixels of a glyph item reaching beyond it are not counted.
  const QRect glyphRect = ItemSceneRect(glyph).toRect().intersected(ItemSceneRect(ellipsis).toRect());
  struct SState
  {
    const char* name;
    QColor colour;
  };
  // The order matters, because the loop goes from one state to the next without resetting. ROIs
  // are still hidden when point editing is entered, so the last state also checks that green wins
  // over orange.
  const SState states[] = {{"plain", kForeground}, {"popup open", kAccentBlue}, {"ROIs hidden", kAccentOrange},
                           {"point editing", kAccentGreen}};
  std::vector<QImage> strips;
  for (int s = 0; s < 4; ++s) {
    if (s == 1 && (!scene.Click(ellipsis) || !WaitVisible(shapes, true)))
      return failures + Fail("the shapes popup did not open");
    // The popup has to be gone first, since its open state has a glyph colour of its own.
    if (s == 2) {
      QMetaObject::invokeMethod(shapes, "close");
      WaitVisible(shapes, false);
      backend->setShowAllRois(false);
    }
    if (s == 3)
      backend->setRoiMode(qor::ir::RoiImageView::ADD_REMOVE_POINT);
    // Takes the pointer from the button to the window's lower right corner, so the glyph is judged
    // by its state and not by a hover effect.
    scene.MoveTo(QPoint(view->width() - 5, view->height() - 5));
    QTest::qWait(400);
    const QImage whole = scene.Grab();
    // Cut from the same grab in which the glyph is counted, so the saved strip shows what was
    // checked.
    strips.push_back(whole.copy(strip));
    const int seen = PixelsNear(whole, glyphRect, states[s].colour, 30);
    std::printf("main-menu-toolbars.png: %s, the glyph %d pixels of its colour\n", states[s].name, seen);
    // A small floor, because the glyph covers few pixels and its softened edges miss the colour.
    if (seen < 8)
      failures += Fail(std::string("main-menu-toolbars.png: the more-shapes glyph is not its colour when ") +
                       states[s].name);
  }
  // Edit mode and visible ROIs are restored for the functions that run next in the same window.
  backend->setRoiMode(qor::ir::RoiImageView::EDIT);
  backend->setShowAllRois(true);
  // One strip per state, from top to bottom in the order of the states: with a menu 90 pixels
  // high, the strip for hidden ROIs starts at y = 180.
  QImage stacked(strip.width(), strip.height() * 4, QImage::Format_RGB32);
  QPainter painter(&stacked);
  for (int s = 0; s < 4; ++s)
    painter.drawImage(0, s * strip.height(), strips[std::size_t(s)]);
  // The painter has to let go of the image before it is saved.
  painter.end();
  stacked.save(scene.folder() + QStringLiteral("/main-menu-toolbars.png"), "PNG");
  std::printf("main-menu-toolbars.png: %d x %d\n", stacked.width(), stacked.height());
  return failures;
}

// Opens the popup by its button, hovers one shape, and checks the popup's place and the
// description. It expects the popup closed on entry and leaves it closed, because ShootShapeIcons
// clicks the same button again to open it.
int ShootShapesPopup(CScene& scene, QQuickItem* menu)
{
  QQuickWindow* view = scene.view();
  int failures = 0;
  QQuickItem* selectionBar = FindFirstItem(menu, QStringLiteral("roiSelectionToolbar"));
  QQuickItem* ellipsis = FindFirstItem(selectionBar, QStringLiteral("showRoisEllipsisPopupButton"));
  QObject* shapes = selectionBar->property("roiEllipsisPopup").value<QObject*>();
  if (!scene.Click(ellipsis) || !WaitVisible(shapes, true))
    return Fail("the shapes popup did not open");
  QTest::qWait(300);
  QQuickItem* content = PopupContent(shapes);
  QQuickItem* polygon = FindFirstItem(content, QStringLiteral("multiLineButton"));
  // The description follows the pointer, so the hover has to come before the shot, with time for
  // the text to appear.
  scene.MoveTo(ItemSceneRect(polygon).center().toPoint());
  QTest::qWait(500);
  // Shot also checks that the shown popups are inside the window and keeps those failures in the
  // scene, apart from the count returned here.
  const QImage shot = scene.Shot(QStringLiteral("roi-shapes-popup.png"));
  const QRect popupRect = PopupRect(shapes).toRect();
  const QRect button = ItemSceneRect(ellipsis).toRect();
  QQuickItem* description = FindFirstItem(content, QStringLiteral("roiShapeDescriptionLabel"));
  const QString text = description ? description->property("text").toString() : QString();
  std::printf("roi-shapes-popup.png: popup (%d, %d) %d x %d, button left %d right %d, \"%s\"\n", popupRect.x(),
              popupRect.y(), popupRect.width(), popupRect.height(), button.left(), button.right() + 1,
              qUtf8Printable(text));
  if (!QRect(QPoint(0, 0), view->size()).contains(popupRect))
    failures += Fail("roi-shapes-popup.png: the popup is not inside the window");
  // QRect's right() is the last column inside, hence the + 1 on both sides. For a button covering
  // x 500 to 540, the popup has to start left of 500 and end at 570, give or take one pixel.
  if (popupRect.left() >= button.left() || std::abs(popupRect.right() + 1 - (button.right() + 1 + 30)) > 1)
    failures += Fail("roi-shapes-popup.png: the popup does not open left of its button, 30 beyond its right edge");
  if (!text.startsWith(QStringLiteral("Multiple line segments")))
    failures += Fail("roi-shapes-popup.png: no description of the hovered shape");
  // The label's text may be set while nothing is painted, so the picture itself is checked for
  // detail where the label lies.
  if (!description || !PictureHasDetail(shot, ItemSceneRect(description).toRect()))
    failures += Fail("roi-shapes-popup.png: the description is not drawn");
  QMetaObject::invokeMethod(shapes, "close");
  WaitVisible(shapes, false);
  return failures;
}

// Probes worked out from the shapes' drawing rules for a 40 x 46 cell: a
// point on the shape, and one the shape leaves to the ground.
struct SShapeProbe
{
  // The object name the button is looked up by below the container. The toolbar and the popup
  // share some of these names, so the container decides which button is meant.
  const char* button;
  // Both points are counted from the button's own upper left corner, not from the window's.
  int onX, onY, offX, offY;
};

// Each button below the container draws its shape in the colour at the
// first point and leaves the ground at the second.
int CheckShapeProbes(const QImage& shot, QQuickItem* container, const std::vector<SShapeProbe>& probes,
                     const QColor& colour, const char* where)
{
  int failures = 0;
  for (const SShapeProbe& probe : probes) {
    // With a null container no button is found, so the failures then equal the number of probes.
    QQuickItem* button = container ? FindFirstItem(container, QString::fromLatin1(probe.button)) : nullptr;
    if (!button) {
      failures += Fail(std::string("roi-shape-icons.png: no ") + where + " " + probe.button);
      continue;
    }
    const QColor on = ItemPixel(shot, button, probe.onX, probe.onY);
    const QColor off = ItemPixel(shot, button, probe.offX, probe.offY);
    std::printf("roi-shape-icons.png: %s %s shape %s, ground %s\n", where, probe.button, qUtf8Printable(on.name()),
                qUtf8Printable(off.name()));
    // The second point only has to differ from the shape's colour; what colour the ground has is
    // printed but not judged. It catches a cell that is filled instead of drawn, which the first
    // point alone would let pass.
    if (!ItemPixelNear(shot, button, probe.onX, probe.onY, colour) ||
        ItemPixelNear(shot, button, probe.offX, probe.offY, colour))
      failures += Fail(std::string("roi-shape-icons.png: the ") + where + "'s " + probe.button +
                       " does not draw its shape");
  }
  return failures;
}

// Takes one picture with the popup open and probes it twice: the toolbar's buttons against gray,
// the popup's cells against white.
int ShootShapeIcons(CScene& scene, QQuickItem* menu)
{
  QQuickWindow* view = scene.view();
  int failures = 0;
  QQuickItem* modeBar = FindFirstItem(menu, QStringLiteral("roiModeToolbar"));
  QQuickItem* selectionBar = FindFirstItem(menu, QStringLiteral("roiSelectionToolbar"));
  QQuickItem* ellipsis = FindFirstItem(selectionBar, QStringLiteral("showRoisEllipsisPopupButton"));
  QObject* shapes = selectionBar->property("roiEllipsisPopup").value<QObject*>();
  if (!scene.Click(ellipsis) || !WaitVisible(shapes, true))
    return Fail("roi-shape-icons.png: the shapes popup did not open");
  // A hovered cell could be drawn differently, so the pointer goes to the corner before the shot.
  scene.MoveTo(QPoint(view->width() - 5, view->height() - 5));
  QTest::qWait(500);
  const QImage shot = scene.Shot(QStringLiteral("roi-shape-icons.png"));
  // Outlined shapes are probed on their left edge and in the empty middle: the ellipse at (7, 23)
  // and at (20, 23).
  const std::vector<SShapeProbe> toolbar = {{"spotButton", 19, 17, 19, 22},
                                             {"lineButton", 19, 23, 10, 12},
                                             {"ellipseButton", 7, 23, 20, 23},
                                             {"rectangleButton", 8, 23, 20, 23}};
  failures += CheckShapeProbes(shot, modeBar, toolbar, kForeground, "toolbar");
  QQuickItem* grid = FindFirstItem(PopupContent(shapes), QStringLiteral("shapeButtonsGridLayout"));
  // The first four cells repeat the toolbar's probes point for point, since those shapes are drawn
  // alike in both places and differ in colour.
  const std::vector<SShapeProbe> cells = {
      {"spotButton", 19, 17, 19, 22},    {"lineButton", 19, 23, 10, 12},    {"ellipseButton", 7, 23, 20, 23},
      {"rectangleButton", 8, 23, 20, 23}, {"measurementCursorButton", 14, 22, 19, 22},
      {"circleButton", 7, 23, 20, 23},   {"squareButton", 8, 23, 20, 23},   {"crosshairsButton", 19, 10, 20, 23},
      {"freehandButton", 6, 23, 20, 23}, {"polygonButton", 6, 23, 20, 23}};
  failures += CheckShapeProbes(shot, grid, cells, QColor(Qt::white), "popup");
  QMetaObject::invokeMethod(shapes, "close");
  WaitVisible(shapes, false);
  return failures;
}

// Adds ROIs to both documents, opens the chooser and compares a pixel of each row's swatch with
// the colour of the ROI behind that row.
int ShootChooser(CScene& scene, Backend* backend, QQuickItem* menu, ImageryViewModuleModel* first,
                 ImageryViewModuleModel* second)
{
  QQuickWindow* view = scene.view();
  using qor::ir::RoiModel;
  int failures = 0;
  qor::ir::RoiListModel* a = first->documentModel()->rois();
  qor::ir::RoiListModel* b = second->documentModel()->rois();
  // Three ROIs are made in the first document and four in the second. The expected ten therefore
  // include three that were there before, one of them the rectangle drawn in ShootToolbars.
  for (const RoiModel::ETYPE type : {RoiModel::ELLIPSE, RoiModel::LINE})
    a->createRoi(type);
  // Limits that mark the warm disc only, so the pictures stay readable.
  a->createIsothermRoi(QStringLiteral("Isotherm 1"), RoiModel::ISO_ABOVE, 3600, 5000, true, 4, QColor());
  for (const RoiModel::ETYPE type : {RoiModel::CROSSHAIR, RoiModel::POLYGON, RoiModel::MULTI_LINE})
    b->createRoi(type);
  b->createIsothermRoi(QStringLiteral("Isotherm 1"), RoiModel::ISO_INTERVAL, 3400, 3700, true, 6, QColor());
  // Lets the global list take in the new ROIs before it is counted.
  QTest::qWait(300);
  ObjectListModel* list = backend->globalRoiListModel();
  // Ends here, because the row count further down would have nothing firm to compare with.
  if (list->size() != 10)
    return Fail("not ten ROIs in the list: " + std::to_string(list->size()));
  QQuickItem* selectionBar = FindFirstItem(menu, QStringLiteral("roiSelectionToolbar"));
  QQuickItem* chooser = FindFirstItem(selectionBar, QStringLiteral("roiComboBox"));
  QObject* popup = chooser ? chooser->property("popup").value<QObject*>() : nullptr;
  if (!scene.Click(chooser) || !WaitVisible(popup, true))
    return Fail("the chooser did not open");
  scene.MoveTo(QPoint(view->width() - 5, view->height() - 5));
  QTest::qWait(500);
  const QImage shot = scene.Shot(QStringLiteral("roi-chooser-open.png"));
  const QRect popupRect = PopupRect(popup).toRect();
  std::printf("roi-chooser-open.png: list (%d, %d) %d x %d\n", popupRect.x(), popupRect.y(), popupRect.width(),
              popupRect.height());
  if (!QRect(QPoint(0, 0), view->size()).contains(popupRect))
    failures += Fail("roi-chooser-open.png: the list is not inside the window");
  // The rows may come in any order: each one's index property, not its place in this vector, leads
  // to its ROI.
  const std::vector<QQuickItem*> rows = FindItems(PopupContent(popup), QStringLiteral("roiComboBoxItemDelegate"));
  int checked = 0;
  for (QQuickItem* row : rows) {
    const int index = row->property("index").toInt();
    auto* entry = list->at(index);
    auto* roi = entry ? entry->property("roiModel").value<RoiModel*>() : nullptr;
    QQuickItem* fill = FindFirstItem(row, QStringLiteral("roiColorFill"));
    // Rows that cannot be judged are skipped without a message; the count of checked rows below
    // reports them.
    if (!roi || !fill || !row->isVisible())
      continue;
    const QRect r = ItemSceneRect(fill).toRect();
    // The swatch of a row scrolled out of the list lies outside the popup, where the picture shows
    // something else.
    if (!popupRect.contains(r.center()))
      continue;
    const QColor seen = shot.pixelColor(r.center());
    const QColor want = roi->color();
    std::printf("roi-chooser-open.png: row %d %s swatch %s, ROI colour %s\n", index, qUtf8Printable(roi->name()),
                qUtf8Printable(seen.name()), qUtf8Printable(want.name()));
    ++checked;
    // Three steps per channel are allowed for rounding: a red of 255 may be seen as 252, but not
    // as 251.
    if (std::abs(seen.red() - want.red()) > 3 || std::abs(seen.green() - want.green()) > 3 ||
        std::abs(seen.blue() - want.blue()) > 3)
      failures += Fail("roi-chooser-open.png: a swatch is not its ROI's colour");
  }
  // Catches missing, hidden and clipped rows as well as surplus ones.
  if (checked != 10)
    failures += Fail("roi-chooser-open.png: not ten rows in view: " + std::to_string(checked));
  QMetaObject::invokeMethod(popup, "close");
  WaitVisible(popup, false);
  return failures;
}

// Sets up two paused recordings side by side and runs the four parts in a fixed order: the
// toolbars part draws the rectangle that the chooser part counts. Their failures are added up, so
// a failed part does not keep the next from taking its picture.
int Shoot(CScene& scene)
{
  QQuickWindow* view = scene.view();
  constexpr int kFrames = 60;
  // Only written here; OpenBeside opens it once the first recording is in place.
  const QString beta = scene.WriteMoving(QStringLiteral("beta"), kFrames, 320, 256);
  Backend* backend = scene.backend();
  ImageryViewModuleModel* first = scene.OpenMoving(QStringLiteral("alpha"), kFrames, 320, 256);
  // No message of its own, since the scene's methods have already printed one.
  if (!first || beta.isEmpty())
    return 1;
  // A speed of 0 holds the picture still, so that grabs taken one after another show the same
  // frame.
  first->documentModel()->filePlayer()->setPlaySpeed(0);
  ImageryViewModuleModel* second = OpenBeside(backend, scene.window(), beta);
  if (!second)
    return Fail("the second recording shows no picture");
  second->documentModel()->filePlayer()->setPlaySpeed(0);
  QTest::qWait(800);
  auto* menu = view->property("mainMenu").value<QQuickItem*>();
  if (!menu)
    return Fail("no main menu");
  int failures = ShootToolbars(scene, backend, menu, first);
  failures += ShootShapesPopup(scene, menu);
  failures += ShootShapeIcons(scene, menu);
  failures += ShootChooser(scene, backend, menu, first, second);
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("roitools", Shoot, 1600, 900, kShootWait);
