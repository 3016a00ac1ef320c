// Photographs the frame view in the application window under an X server
// of its own, driving it as a user does:
//   qorapp_shots frames <output folder> <keep-libraries library> [<leak suppressions>]
//
// The window shows a recording; a second one is opened, every frame offers
// to take it and the user clicks "Place Right"; the user moves the new view
// back with the move button and "Place In This Frame", opens the module
// list, turns the tab into a quadrant whose emptied frames offer their
// merges, starts a move there, dims a frame, and closes the view. Each
// picture (frameview-*.png) is checked against the sizes and colours of
// the frame view. Then the frame's drawn pictures, each checked pixel by
// pixel at the places their drawing rules give: the active header's
// keyboard, solid over an image view (frame-header-hotkeys.png), outlined
// over a statistics module (frame-header-hotkeys-outlined.png), white while
// hovered (frame-header-hotkeys-hovered.png); the six placement pictures of
// a waiting statistics module over a frame showing one
// (placement-overlay-icons.png); the quadrant's empty frames' layout change
// pictures (empty-frame-merge-icons.png). At the end it reports, without judging them, how long a
// module switch, the start of a move over 3 windows of 10 tabs of 4 frames
// and a split placement take.

#include "../WindowTestSupport.h"
#include "ShotScenes.h"
#include "SceneSupport.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/ModuleKind.h"
#include "app/modules/StatsModuleModel.h"
#include "qorir/player/DocumentModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr auto kShootWait = std::chrono::seconds(280);

void Settle(int milliseconds)
{
  QTest::qWait(milliseconds);
}

// The visible frame view of the frame.
QQuickItem* FrameView(const CScene& scene, Frame* frame)
{
  for (QQuickItem* item : FindItems(scene.root(), QStringLiteral("dynamicFrame"))) {
    if (item->isVisible() && item->property("frame").value<QObject*>() == frame)
      return item;
  }
  return nullptr;
}

QQuickItem* Part(QQuickItem* root, const char* name)
{
  const std::vector<QQuickItem*> found = FindItems(root, QString::fromLatin1(name));
  return found.empty() ? nullptr : found.front();
}

bool Near(const QColor& a, const QColor& b, int tolerance = 3)
{
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

std::string Name(const QColor& c)
{
  return c.name().toStdString();
}

// The header's colour at its free middle (the spacer of the action row).
QColor HeaderColour(const QImage& image, QQuickItem* frameView)
{
  const QRectF header = ItemSceneRect(Part(frameView, "dynamicFrameHeader"));
  const QRectF spacer = ItemSceneRect(Part(frameView, "spacer"));
  const QPointF at(spacer.width() > 4 ? spacer.center().x() : header.right() - 200, header.top() + 15);
  return image.pixelColor(at.toPoint());
}

int CheckPlacementRow(QQuickItem* frameView, int expected, const std::string& shot)
{
  static const char* const kButtons[] = {"placeModuleAsNewOnLeftButton", "placeModuleAsNewOnTopButton",
                                         "placeModuleAsNewButton",       "placeModuleAsMergedButton",
                                         "placeModuleAsNewOnBottomButton", "placeModuleAsNewOnRightButton"};
  std::vector<QRectF> shown;
  for (const char* name : kButtons) {
    QQuickItem* button = Part(frameView, name);
    if (button && button->parentItem() && button->parentItem()->isVisible())
      shown.push_back(ItemSceneRect(button));
  }
  int failures = 0;
  if (static_cast<int>(shown.size()) != expected)
    failures += Fail(shot + ": " + std::to_string(shown.size()) + " placement choices, expected " +
                     std::to_string(expected));
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown[i].width() != 90 || shown[i].height() != 70)
      failures += Fail(shot + ": a placement button of " + std::to_string(shown[i].width()) + " x " +
                       std::to_string(shown[i].height()));
    if (i > 0 && std::abs(shown[i].left() - shown[i - 1].left() - 97) > 0.5)
      failures += Fail(shot + ": placement buttons not 7 apart");
  }
  if (!shown.empty()) {
    const QRectF body = ItemSceneRect(Part(frameView, "dynamicFrameBody"));
    const double middle = (shown.front().left() + shown.back().right()) / 2;
    if (std::abs(middle - body.center().x()) > 1)
      failures += Fail(shot + ": the placement row is not centred");
  }
  return failures;
}

// The veil: nearly black over whatever the body shows.
int CheckVeil(const QImage& image, QQuickItem* frameView, const std::string& shot)
{
  const QRectF body = ItemSceneRect(Part(frameView, "dynamicFrameBody"));
  const QColor veil = image.pixelColor(QPointF(body.left() + 12, body.bottom() - 12).toPoint());
  if (veil.red() > 30 || veil.green() > 30 || veil.blue() > 30)
    return Fail(shot + ": the overlay's veil is " + Name(veil));
  return 0;
}

// ---- The frame's pictures ---------------------------------------------------
// Dark pixels (a glyph's ink on a light fill) in the rectangle.
int InkIn(const QImage& image, const QRect& rect)
{
  int ink = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() < 80 && c.green() < 80 && c.blue() < 80)
        ++ink;
    }
  return ink;
}

// A pixel of the picture at (x, y) from its origin must be the colour.
int Expect(const QImage& image, QPointF origin, int x, int y, const QColor& want, const std::string& what)
{
  const QColor got = image.pixelColor((origin + QPointF(x, y)).toPoint());
  return Near(got, want) ? 0 : Fail(what + " is " + Name(got) + ", not " + Name(want));
}

// The frames of a layout picture of W x H split on its centre lines with
// the gap m cut from the frame before each line, as [left, right, top,
// bottom], by layout type.
std::vector<QRect> LayoutFrames(int type, int W, int H, int m)
{
  const int cx = W / 2;
  const int cy = H / 2;
  const auto r = [](int l, int rt, int t, int b) { return QRect(QPoint(l, t), QPoint(rt - 1, b - 1)); };
  switch (type) {
  case 0: return {r(0, W, 0, H)};
  case 1: return {r(0, cx - m, 0, cy), r(cx, W, 0, cy), r(0, W, cy + m, H)};
  case 2: return {r(0, cx - m, 0, cy - m), r(cx, W, 0, cy - m), r(0, cx - m, cy, H), r(cx, W, cy, H)};
  case 3: return {r(0, cx - m, 0, H), r(cx, W, 0, cy - m), r(cx, W, cy, H)};
  case 4: return {r(0, cx - m, 0, cy - m), r(0, cx - m, cy, H), r(cx, W, 0, H)};
  case 5: return {r(0, W, 0, cy - m), r(0, cx - m, cy, H), r(cx, W, cy, H)};
  case 6: return {r(0, W, 0, cy - m), r(0, W, cy, H)};
  case 7: return {r(0, cx - m, 0, H), r(cx, W, 0, H)};
  default: return {};
  }
}

// A merge button's layout change picture: the box's white border, the
// separator column, the arrow's ink and, in the destination area (88 x 64
// at 69, 13 with border and gap 2), each frame's white border and grey
// inside and the dark gaps.
int CheckTransitionPicture(const QImage& image, QQuickItem* picture, const std::string& shot)
{
  if (!picture)
    return Fail(shot + ": no merge picture");
  const QPointF o = ItemSceneRect(picture).topLeft();
  const QColor box(0x27, 0x27, 0x27);
  int failures = Expect(image, o, 5, 45, Qt::white, shot + ": the box's border");
  for (int y = 6; y < 85; y += 6)
    failures += Expect(image, o, 61, y, Qt::white, shot + ": the separator at " + std::to_string(y));
  const int arrowInk = PixelsNear(image, QRectF(o + QPointF(12, 20), QSizeF(42, 50)).toRect(), Qt::white, 40);
  if (arrowInk < 30)
    failures += Fail(shot + ": the arrow has " + std::to_string(arrowInk) + " white pixels");
  const int type = picture->property("destinationLayoutType").toInt();
  const QPointF area = o + QPointF(69, 13);
  for (const QRect& f : LayoutFrames(type, 88, 64, 2)) {
    const std::string what = shot + ": layout " + std::to_string(type) + " frame at " + std::to_string(f.left()) +
                             ", " + std::to_string(f.top());
    failures += Expect(image, area, f.left() + 1, f.center().y(), Qt::white, what + " left border");
    failures += Expect(image, area, f.center().x(), f.top() + 1, Qt::white, what + " top border");
    failures += Expect(image, area, f.center().x(), f.center().y(), QColor(0x80, 0x80, 0x80), what + " inside");
    if (f.right() + 1 == 44 - 2)
      failures += Expect(image, area, 43, f.center().y(), box, what + " gap right of it");
    if (f.bottom() + 1 == 32 - 2)
      failures += Expect(image, area, f.center().x(), 31, box, what + " gap below it");
  }
  return failures;
}

// A placement button's picture (82 x 62 inside its 4 of padding) against
// the drawing rules: the pane or the ring, the marked half and the shade,
// the gaps, the glyphs' ink; the button's resting background around it.
int CheckPlacementPicture(const QImage& image, QQuickItem* button, const std::string& name, const std::string& shot)
{
  if (!button || !button->parentItem() || !button->parentItem()->isVisible())
    return Fail(shot + ": no " + name);
  const std::string what = shot + ": " + name;
  const QPointF b = ItemSceneRect(button).topLeft();
  const QPointF o = b + QPointF(4, 4);
  const QColor rest(0x55, 0x55, 0x55);
  const QColor shade(0xc4, 0xc4, 0xc4);
  int failures = Expect(image, b, 2, 35, rest, what + " background");
  const auto ink = [&](int l, int t, int r, int bottom) {
    return InkIn(image, QRectF(o + QPointF(l, t), o + QPointF(r, bottom)).toRect());
  };
  if (name == "placeModuleAsNewButton" || name == "placeModuleAsMergedButton") {
    failures += Expect(image, o, 2, 30, rest, what + " margin");
    failures += Expect(image, o, 5, 10, Qt::white, what + " pane");
    failures += Expect(image, o, 6, 10, Qt::black, what + " frame line");
    failures += Expect(image, o, 75, 10, Qt::black, what + " frame line, right");
    failures += Expect(image, o, 8, 10, Qt::white, what + " inside");
    if (name == "placeModuleAsNewButton") {
      if (ink(20, 12, 62, 50) < 30)
        failures += Fail(what + ": the glyph has no ink");
    } else if (ink(9, 15, 32, 47) < 20 || ink(50, 15, 73, 47) < 20 || ink(34, 25, 48, 37) < 10) {
      failures += Fail(what + ": a glyph or the arrow has no ink");
    }
    return failures;
  }
  const bool leftRight = name == "placeModuleAsNewOnLeftButton" || name == "placeModuleAsNewOnRightButton";
  const bool first = name == "placeModuleAsNewOnLeftButton" || name == "placeModuleAsNewOnTopButton";
  failures += Expect(image, o, 6, 20, Qt::white, what + " ring");
  failures += Expect(image, o, 7, 20, Qt::black, what + " field");
  if (leftRight) {
    failures += Expect(image, o, 10, 10, first ? Qt::white : shade, what + " left half");
    failures += Expect(image, o, 70, 10, first ? shade : Qt::white, what + " right half");
    for (int x = 40; x <= 42; ++x)
      failures += Expect(image, o, x, 10, Qt::black, what + " gap column " + std::to_string(x));
    const int marked = first ? ink(8, 8, 40, 54) : ink(43, 8, 74, 54);
    const int other = first ? ink(44, 8, 73, 54) : ink(9, 8, 39, 54);
    if (marked < 30 || other != 0)
      failures += Fail(what + ": the marked half's glyph ink " + std::to_string(marked) + ", the other's " +
                       std::to_string(other));
  } else {
    failures += Expect(image, o, 10, 10, first ? Qt::white : shade, what + " top half");
    failures += Expect(image, o, 10, 50, first ? shade : Qt::white, what + " bottom half");
    for (int y = 29; y <= 32; ++y)
      failures += Expect(image, o, 10, y, Qt::black, what + " gap row " + std::to_string(y));
    const int marked = first ? ink(8, 8, 74, 28) : ink(8, 33, 74, 53);
    const int other = first ? ink(9, 34, 73, 53) : ink(9, 9, 73, 28);
    if (marked < 30 || other != 0)
      failures += Fail(what + ": the marked half's glyph ink " + std::to_string(marked) + ", the other's " +
                       std::to_string(other));
  }
  return failures;
}

// The first key's middle and its left edge in the header's keyboard.
std::pair<QColor, QColor> KeyColours(const QImage& image, QQuickItem* icon)
{
  QQuickItem* row = Part(icon, "firstRowLayout");
  const QPointF at = ItemSceneRect(row).topLeft();
  return {image.pixelColor((at + QPointF(2, 2)).toPoint()), image.pixelColor((at + QPointF(0, 2)).toPoint())};
}

// The active frame's keyboard (solid for an image view, outlined for the
// statistics chosen beside it, white while hovered), the six placement
// pictures of a waiting statistics module over a frame showing one, and
// an empty frame's merge pictures.
int ShootIcons(CScene& scene, Tab* tab, Frame* left)
{
  Backend* backend = scene.backend();
  int failures = 0;
  tab->setLayoutType(7);
  Settle(600);
  Frame* right = tab->frames()->at(1);
  right->addModule(new StatsModuleModel(backend, QStringLiteral("Statistics 2"), nullptr, nullptr, false), true);
  Settle(800);
  QQuickItem* leftView = FrameView(scene, left);
  QQuickItem* rightView = FrameView(scene, right);
  if (!leftView || !rightView)
    return Fail("no frame views for the keyboard");
  scene.Click(Part(leftView, "moduleContainer"));
  (void)QTest::qWaitFor([left] { return left->isActive(); }, 2000);
  scene.MoveAway();
  Settle(300);
  {
    const QImage image = scene.Shot(QStringLiteral("frame-header-hotkeys.png"));
    QQuickItem* icon = Part(leftView, "hotkeysAvailabilityIcon");
    const QRectF r = ItemSceneRect(icon);
    const QRectF header = ItemSceneRect(Part(leftView, "dynamicFrameHeader"));
    if (!icon->isVisible() || r.width() != 40 || !header.contains(r))
      failures += Fail("frame-header-hotkeys.png: the keyboard is not in the active header");
    const QColor key = KeyColours(image, icon).first;
    if (!Near(key, QColor(0xcc, 0xcc, 0xcc)))
      failures += Fail("frame-header-hotkeys.png: an image view's key is " + Name(key) + ", not solid #cccccc");
    if (Part(rightView, "hotkeysAvailabilityIcon")->isVisible())
      failures += Fail("frame-header-hotkeys.png: the inactive frame shows a keyboard");
  }
  // The statistics frame made active by a click in it.
  scene.Click(Part(rightView, "moduleContainer"));
  if (!QTest::qWaitFor([right] { return right->isActive(); }, 2000))
    failures += Fail("a click did not make the statistics frame active");
  scene.MoveAway();
  Settle(300);
  {
    const QImage image = scene.Shot(QStringLiteral("frame-header-hotkeys-outlined.png"));
    QQuickItem* icon = Part(rightView, "hotkeysAvailabilityIcon");
    const auto [inside, edge] = KeyColours(image, icon);
    if (Near(inside, QColor(0xcc, 0xcc, 0xcc)) || !Near(edge, QColor(128, 132, 133), 4))
      failures += Fail("frame-header-hotkeys-outlined.png: a statistics key is " + Name(inside) + " inside, " +
                       Name(edge) + " at its edge, not outlined in the lightened grey");
    scene.MoveTo(ItemSceneRect(icon).center().toPoint());
    Settle(500);
    const QImage hovered = scene.Shot(QStringLiteral("frame-header-hotkeys-hovered.png"));
    const QColor white = KeyColours(hovered, icon).second;
    if (!Near(white, Qt::white))
      failures += Fail("frame-header-hotkeys-hovered.png: a hovered key's edge is " + Name(white));
    scene.MoveAway();
    Settle(300);
  }

  // A statistics module waits; the single frame shows one: all six choices.
  tab->setLayoutType(0);
  Settle(600);
  for (int i = 0; i < left->modules()->size(); ++i)
    if (left->modules()->at(i)->kind() == ModuleKind::STATS)
      left->setSelectedModuleIndex(i);
  Settle(400);
  Module* waiting = backend->newModule(ModuleKind::STATS, nullptr, QString());
  if (!waiting)
    return failures + Fail("no statistics module to place");
  backend->beginModuleInsertOnAllTabs(waiting);
  scene.MoveAway();
  Settle(600);
  {
    QQuickItem* only = FrameView(scene, left);
    const QImage image = scene.Shot(QStringLiteral("placement-overlay-icons.png"));
    failures += CheckPlacementRow(only, 6, "placement-overlay-icons.png");
    for (const char* name : {"placeModuleAsNewOnLeftButton", "placeModuleAsNewOnTopButton", "placeModuleAsNewButton",
                             "placeModuleAsMergedButton", "placeModuleAsNewOnBottomButton",
                             "placeModuleAsNewOnRightButton"})
      failures += CheckPlacementPicture(image, Part(only, name), name, "placement-overlay-icons.png");
  }
  backend->cancelNewModuleInsertOnAllTabs();
  Settle(400);

  // The quadrant's emptied bottom-right frame: Merge Left to layout 1,
  // Merge Up to layout 4.
  tab->setLayoutType(2);
  Settle(600);
  {
    QQuickItem* bottomRight = FrameView(scene, tab->frames()->at(3));
    const QImage image = scene.Shot(QStringLiteral("empty-frame-merge-icons.png"));
    for (const char* name : {"mergeLeftButtonPicture", "mergeUpButtonPicture"})
      failures += CheckTransitionPicture(image, Part(bottomRight, name), std::string("empty-frame-merge-icons.png ") + name);
    QQuickItem* picture = Part(bottomRight, "mergeLeftButtonPicture");
    if (picture && picture->property("destinationLayoutType").toInt() != 1)
      failures += Fail("empty-frame-merge-icons.png: Merge Left pictures layout " +
                       std::to_string(picture->property("destinationLayoutType").toInt()));
  }
  return failures;
}

int Shoot(CScene& scene)
{
  Backend* backend = scene.backend();
  WindowModel* window = scene.window();
  QQuickWindow* view = scene.view();

  const QString firstUrl = WriteTestContainer(scene.files(), QStringLiteral("first"), 20, 320, 240);
  const QString secondUrl = WriteTestContainer(scene.files(), QStringLiteral("second"), 20, 320, 240);
  if (firstUrl.isEmpty() || secondUrl.isEmpty())
    return Fail("no recordings");

  int failures = 0;
  backend->openFile(firstUrl);
  Tab* tab = window->tabs()->at(0);
  if (!tab)
    return Fail("opening the first recording made no tab");
  Frame* left = tab->frames()->at(0);
  auto* firstView = qobject_cast<ImageryViewModuleModel*>(left->selectedModule());
  qor::ir::DocumentModel* firstDocument = firstView ? firstView->documentModel() : nullptr;
  if (!firstDocument || !QTest::qWaitFor([firstDocument] { return !firstDocument->image().isNull(); }, 30000))
    return Fail("the first recording shows no picture");
  Settle(400);
  QQuickItem* single = FrameView(scene, left);
  if (!single)
    return Fail("no frame view for the recording's frame");
  scene.Click(Part(single, "moduleContainer"));
  Settle(300);

  // One recording, the active frame's header.
  {
    const QImage image = scene.Shot(QStringLiteral("frameview-active-header.png"));
    const QColor header = HeaderColour(image, single);
    if (!Near(header, QColor(0x0d, 0x60, 0x7d)))
      failures += Fail("frameview-active-header.png: the active header is " + Name(header));
    const QRectF name = ItemSceneRect(Part(single, "moduleNameRectangle"));
    const QRectF count = ItemSceneRect(Part(single, "numberOfModulesInFrameButton"));
    if (name.width() != 405 || name.height() != 26 || count.width() != 34 || count.height() != 26 ||
        std::abs(count.left() - name.right()) > 0.5)
      failures += Fail("frameview-active-header.png: the name area or the count is misplaced");
    if (!Part(single, "hotkeysAvailabilityIcon")->isVisible())
      failures += Fail("frameview-active-header.png: no hotkey indicator in the active frame");
  }

  // The second recording waits: the overlay in a one-frame layout.
  backend->openFile(secondUrl);
  Module* second = backend->newModuleWaitingToBeFramedByUser();
  if (!second)
    return Fail("the second recording does not wait to be placed");
  Settle(400);
  {
    const QImage image = scene.Shot(QStringLiteral("frameview-overlay-single.png"));
    failures += CheckPlacementRow(single, 5, "frameview-overlay-single.png");
    failures += CheckVeil(image, single, "frameview-overlay-single.png");
  }

  // Place Right: the tab splits, the new view on the right.
  if (!scene.Click(Part(single, "placeModuleAsNewOnRightButton")))
    return Fail("no Place Right choice");
  Settle(600);
  Frame* right = tab->frames()->at(1);
  if (tab->layoutType() != 7 || right->selectedModule() != second)
    failures += Fail("Place Right did not split the tab and place the recording on the right");
  auto* secondDocument = second->documentModel();
  (void)QTest::qWaitFor([secondDocument] { return secondDocument && !secondDocument->image().isNull(); }, 30000);
  Settle(400);
  QQuickItem* leftView = FrameView(scene, left);
  QQuickItem* rightView = FrameView(scene, right);
  if (!leftView || !rightView)
    return Fail("no frame views after the split");
  if (second->view() == nullptr || second->view()->parentItem() != Part(rightView, "moduleContainer"))
    failures += Fail("the placed view is not in the right frame");
  scene.Click(Part(leftView, "moduleContainer"));
  Settle(300);
  {
    const QImage image = scene.Shot(QStringLiteral("frameview-split.png"));
    const QColor active = HeaderColour(image, leftView);
    const QColor inactive = HeaderColour(image, rightView);
    if (!Near(active, QColor(0x0d, 0x60, 0x7d)) || !Near(inactive, QColor(0x55, 0x58, 0x59)))
      failures += Fail("frameview-split.png: headers " + Name(active) + " and " + Name(inactive));
    const QRectF a = ItemSceneRect(leftView);
    const QRectF b = ItemSceneRect(rightView);
    if (std::abs(a.width() - b.width()) > 6 || a.top() != b.top())
      failures += Fail("frameview-split.png: the two frames do not share the tab side by side");
  }

  // Move it back: the move button, then Place In This Frame on the left.
  if (!scene.Click(Part(rightView, "moveModuleButton")))
    failures += Fail("no move button");
  Settle(300);
  if (!backend->moduleIsMoving())
    failures += Fail("the move button started no move");
  scene.Shot(QStringLiteral("frameview-moving.png"));
  failures += CheckPlacementRow(leftView, 3, "frameview-moving.png");
  if (!scene.Click(Part(leftView, "placeModuleAsNewButton")))
    failures += Fail("no Place In This Frame choice");
  if (!QTest::qWaitFor(
          [&] {
            return !backend->moduleIsMoving() && left->modules()->size() == 2 && left->selectedModule() == second &&
                   right->modules()->size() == 0;
          },
          5000))
    failures += Fail("the move back did not bring the recording into the left frame");
  {
    const QImage image = scene.Shot(QStringLiteral("frameview-moved-back.png"));
    QQuickItem* column = Part(rightView, "noModulesButMergeActionsColumnLayout");
    QQuickItem* merge = Part(rightView, "mergeLeftButton");
    if (!column || !column->isVisible() || !merge || !merge->parentItem()->isVisible())
      failures += Fail("frameview-moved-back.png: the emptied frame offers no merge");
    if (second->view() && second->view()->parentItem() != Part(leftView, "moduleContainer"))
      failures += Fail("frameview-moved-back.png: the view did not follow its module");
  }

  // The module list of the left frame.
  scene.Click(Part(leftView, "numberOfModulesInFrameButton"));
  Settle(300);
  {
    QQuickItem* box = Part(leftView, "moduleListComboBox");
    QObject* popup = box ? box->property("popup").value<QObject*>() : nullptr;
    const bool open = popup && popup->property("visible").toBool();
    const QImage image = scene.Shot(QStringLiteral("frameview-selector-list.png"));
    if (popup)
      failures += scene.CheckPopupsInside(QStringLiteral("frameview-selector-list.png"), PopupName(popup));
    if (!open)
      failures += Fail("frameview-selector-list.png: the count button did not open the list");
    const std::vector<QQuickItem*> rows =
        FindItems(scene.root()->parentItem() ? scene.root()->parentItem() : scene.root(),
                  QStringLiteral("moduleRowName"));
    int shownRows = 0;
    for (QQuickItem* row : rows) {
      if (row->isVisible() && row->parentItem() && row->parentItem()->parentItem() &&
          row->parentItem()->parentItem()->height() == 40)
        ++shownRows;
    }
    if (shownRows != 2)
      failures += Fail("frameview-selector-list.png: " + std::to_string(shownRows) + " rows of 40 pixels");
    scene.Click(Part(leftView, "numberOfModulesInFrameButton"));
    // The pointer leaves the header, and its tool tip with it.
    scene.MoveTo(QPoint(view->width() / 2, view->height() - 5));
    if (popup && !WaitVisible(popup, false))
      failures += Fail("the count button did not close the list");
  }

  // A quadrant: frames 1 to 3 are empty and offer their merges.
  tab->setLayoutType(2);
  Settle(600);
  {
    QQuickItem* bottomRight = FrameView(scene, tab->frames()->at(3));
    const QImage image = scene.Shot(QStringLiteral("frameview-empty-quadrant.png"));
    QQuickItem* mergeLeft = Part(bottomRight, "mergeLeftButton");
    QQuickItem* mergeUp = Part(bottomRight, "mergeUpButton");
    const QRectF l = ItemSceneRect(mergeLeft);
    const QRectF u = ItemSceneRect(mergeUp);
    if (!mergeLeft || !mergeUp || !mergeLeft->parentItem()->isVisible() || !mergeUp->parentItem()->isVisible() ||
        l.left() >= u.left() || std::abs(l.top() - u.top()) > 0.5)
      failures += Fail("frameview-empty-quadrant.png: the bottom-right frame does not offer Merge Left, Merge Up");
    if (l.width() != 178 || l.height() != 98)
      failures += Fail("frameview-empty-quadrant.png: a merge button of " + std::to_string(l.width()) + " x " +
                       std::to_string(l.height()));
    const QColor cell = image.pixelColor(QPointF(l.left() + 2, l.center().y()).toPoint());
    if (!Near(cell, QColor(0x33, 0x33, 0x33)))
      failures += Fail("frameview-empty-quadrant.png: a merge button's background is " + Name(cell));
  }

  // A move in the quadrant: every frame offers Place In This Frame only.
  backend->beginModuleMoveOnAllTabs(left->selectedModule());
  Settle(400);
  {
    const QImage image = scene.Shot(QStringLiteral("frameview-overlay-quadrant.png"));
    for (int f = 0; f < 4; ++f) {
      QQuickItem* frameView = FrameView(scene, tab->frames()->at(f));
      failures += CheckPlacementRow(frameView, 1, "frameview-overlay-quadrant.png frame " + std::to_string(f));
      failures += CheckVeil(image, frameView, "frameview-overlay-quadrant.png frame " + std::to_string(f));
    }
  }
  backend->cancelModuleMoveOnAllTabs();
  Settle(300);

  // A dimmed frame: every frame but the top-left takes a faint shade.
  {
    QQuickItem* topRight = FrameView(scene, tab->frames()->at(1));
    const QRectF body = ItemSceneRect(Part(topRight, "dynamicFrameBody"));
    const QPoint probe = QPointF(body.left() + 6, body.bottom() - 6).toPoint();
    const QColor before = scene.Grab().pixelColor(probe);
    tab->dimAllFramesExcept(left);
    Settle(400);
    const QImage image = scene.Shot(QStringLiteral("frameview-dimmed.png"));
    const QColor after = image.pixelColor(probe);
    // 0.1 of #333333 over the body's colour.
    const auto blend = [](int under) { return static_cast<int>(std::lround(under * 0.9 + 0x33 * 0.1)); };
    if (!Near(after, QColor(blend(before.red()), blend(before.green()), blend(before.blue())), 2))
      failures += Fail("frameview-dimmed.png: the shade turned " + Name(before) + " into " + Name(after));
    const QColor top = HeaderColour(image, FrameView(scene, left));
    if (!Near(top, QColor(0x0d, 0x60, 0x7d)))
      failures += Fail("frameview-dimmed.png: the undimmed active header is " + Name(top));
    tab->clearDimmingOnAllFrames();
    Settle(400);
  }

  // Close the placed view with the close button: nothing changed, so no question.
  {
    QQuickItem* topLeft = FrameView(scene, left);
    (void)QTest::qWaitFor([secondDocument] { return !secondDocument->workspaceDirty(); }, 10000);
    if (!scene.Click(Part(topLeft, "closeModuleButton")))
      failures += Fail("no close button");
    (void)QTest::qWaitFor([left] { return left->modules()->size() == 1; }, 3000);
    Settle(300);
    scene.Shot(QStringLiteral("frameview-closed.png"));
    if (left->modules()->size() != 1 || left->selectedModule() != firstView)
      failures += Fail("the close button did not close the placed recording");
  }

  failures += ShootIcons(scene, tab, left);

  // ---- Figures ----
  {
    // A module switch in a frame whose views exist.
    tab->setLayoutType(0);
    Settle(500);
    auto* stats = new StatsModuleModel(backend, QStringLiteral("Statistics 1"), nullptr, nullptr, false);
    left->addModule(stats, true);
    Settle(800);
    std::vector<double> switches;
    for (int i = 0; i < 10; ++i) {
      switches.push_back(scene.MsToNextFrame([left, i] { left->setSelectedModuleIndex(i % 2); }));
      Settle(50);
    }
    std::printf("Module switch: median %.1f ms to the next frame shown\n", Median(switches));

    // A split placement under the curtain.
    std::vector<double> splits;
    for (int i = 0; i < 5; ++i) {
      tab->setLayoutType(0);
      Settle(400);
      backend->beginModuleMoveOnAllTabs(stats);
      Settle(200);
      QElapsedTimer timer;
      timer.start();
      QQuickItem* only = FrameView(scene, left);
      scene.Click(Part(only, "placeModuleAsNewOnRightButton"));
      splits.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
      Settle(400);
      stats = qobject_cast<StatsModuleModel*>(tab->frames()->at(1)->selectedModule());
      if (!stats)
        break;
      tab->frames()->at(1)->moveModule(0, left);
    }
    std::sort(splits.begin(), splits.end());
    if (!splits.empty())
      std::printf("Split placement (click to rebuilt layout): median %.1f ms\n", splits[splits.size() / 2]);

    // The start of a move over 3 windows x 10 tabs x 4 frames.
    for (int w = 0; w < 3; ++w) {
      WindowModel* target = w == 0 ? window : backend->newWindow(false, false);
      while (target->tabs()->size() < 10)
        target->addTab()->setLayoutType(2);
      if (w > 0)
        target->createView();
    }
    Settle(1500);
    std::vector<double> starts;
    Module* moving = left->selectedModule();
    for (int i = 0; i < 5 && moving; ++i) {
      QElapsedTimer timer;
      timer.start();
      backend->beginModuleMoveOnAllTabs(moving);
      starts.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
      Settle(200);
      backend->cancelModuleMoveOnAllTabs();
      Settle(200);
    }
    std::sort(starts.begin(), starts.end());
    if (!starts.empty())
      std::printf("Move start over 3 windows x 10 tabs x 4 frames: median %.1f ms\n", starts[starts.size() / 2]);
  }

  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("frames", Shoot, 1600, 900, kShootWait);
