// Photographs the camera finder in the application window under an X server
// of its own, over the test-only camera stack (cameras are not part of this
// program, and the player loads no finder: the scene switches the bar's
// loader on as the other editions have it):
//   qorapp_shots camerafinder <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. A recording open, the stand-in stack with a connected camera, a
//    connected pair, a recent camera missing in the last scan, a recent one
//    in error, a connected one in error and three available cameras; the
//    count's cell clicked: camera-finder-listing.png, the three sections
//    with a card in each state (the count drawn inside the camera body, the
//    headers' texts within their bars).
// 2. "Use BLIX" switched on with no visible camera available, the second
//    infrared camera clicked: camera-finder-blix.png, the pairing lists with
//    the empty side's message and the chosen card's accent outline.
// 3. Every camera gone: camera-finder-empty.png, the empty panel with its
//    two buttons.
// Every shot checks that the listing lies inside the window.

#include "../qml/ImageViewTestSupport.h"
#include "SceneSupport.h"
#include "ShotScenes.h"
#include "app/backend/Backend.h"
#include "app/camera/CameraStack.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QVariantMap>

#include <cstdio>
#include <string>

namespace {

// Passed on to the scene's registration at the end. The pauses and time limits written out in
// Shoot add up to 18 seconds at the most, apart from what the scene helpers take, so 240 leaves a
// wide margin for a slow machine.
constexpr auto kShootWait = std::chrono::seconds(240);

// Serves two checks: the camera body behind the count, and the outline of the chosen pairing card.
const QColor kAccentBlue(QStringLiteral("#18aae2"));
// The count's digits are looked for in this colour, and the scan cell counts as at rest when it
// shows exactly this colour.
const QColor kBarBackground(QStringLiteral("#272727"));

QVariantMap Camera(const QString& identity, const QVariantMap& more = {})
{
  QVariantMap camera{{QStringLiteral("identity"), identity},
                     {QStringLiteral("interface"), QStringLiteral("GigE Vision 192.168.10.") + QString::number(identity.size())}};
  // insert replaces the value of a key already there, so a caller can override the default
  // interface text as well as add keys.
  for (auto it = more.begin(); it != more.end(); ++it)
    camera.insert(it.key(), it.value());
  return camera;
}

// Rounds an item's scene rectangle to whole pixels, for use as an area of the window's picture.
QRect Rect(const QQuickItem* item)
{
  return ItemSceneRect(item).toRect();
}

// The count stands inside the camera body: dark digits with the body's
// colour on both sides of them at their height.
int CheckCountInsideBody(const QImage& picture, CScene& scene, const QColor& body, const std::string& tag)
{
  QQuickItem* count = scene.Item(QStringLiteral("numberOfCamerasConnected"));
  QQuickItem* cell = scene.Item(QStringLiteral("detectedCamerasRectangle"));
  if (!count || !cell)
    return Fail(tag + ": no count or cell");
  // The text item can be larger than what it draws, so the digits' rectangle is built from the
  // content size around the item's centre. With the centre at 40,25 and a content of 9x18 it
  // starts at 35,16.
  const QRect c = Rect(count);
  const double textWidth = count->property("contentWidth").toDouble();
  const double textHeight = count->property("contentHeight").toDouble();
  const QRect digits(int(c.center().x() - textWidth / 2), int(c.center().y() - textHeight / 2), int(textWidth),
                     int(textHeight));
  // Two 3x3 patches, each two pixels away from the digits. For digits covering x 35 to 43 the left
  // patch covers 30 to 32 and the right one 46 to 48; the + 3 on the right matches the - 5 on the
  // left because right() is the last column inside the rectangle.
  const QRect left(digits.left() - 5, digits.center().y() - 1, 3, 3);
  const QRect right(digits.right() + 3, digits.center().y() - 1, 3, 3);
  const int dark = PixelsNear(picture, digits, kBarBackground, 30);
  const int beside = PixelsNear(picture, left, body, 40) + PixelsNear(picture, right, body, 40);
  std::printf("%s: count %dx%d at %d,%d, %d dark pixels, %d of 18 beside it in the body's colour\n", tag.c_str(),
              digits.width(), digits.height(), digits.x(), digits.y(), dark, beside);
  int failures = 0;
  if (!Rect(cell).contains(digits))
    failures += Fail(tag + ": the count leaves its cell");
  // One patch alone gives at most 9 pixels, so 12 of 18 can only be reached with the body's colour
  // on both sides. The slack of six allows for blended pixels.
  if (dark < 6 || beside < 12)
    failures += Fail(tag + ": the count is not drawn inside the camera body");
  return failures;
}

// Each shown header's text lies within its bar.
int CheckHeaders(CScene& scene, const std::string& tag)
{
  int failures = 0;
  int checked = 0;
  for (const char* name : {"connectedCamerasSection", "recentCamerasSection", "availableCamerasSection"}) {
    QQuickItem* section = scene.Item(QLatin1String(name));
    // A section that does not show is passed over, since which sections exist depends on the
    // cameras in the stack; the count of checked headers keeps this from hiding a listing with no
    // section at all.
    if (!section)
      continue;
    // Relies on the order of children: the header is the section's first child and the label the
    // header's first. value(0) yields null for a childless item, which ends in the failure below.
    QQuickItem* header = section->childItems().value(0);
    QQuickItem* label = header ? header->childItems().value(0) : nullptr;
    if (!label)
      return failures + Fail(tag + ": a header without its text");
    ++checked;
    const QRect bar = Rect(header);
    // Uses the drawn text's size and not the label's own, because text can run out over the edges
    // of its item.
    const QRectF text(ItemSceneRect(label).topLeft(),
                      QSizeF(label->property("contentWidth").toDouble(), label->property("contentHeight").toDouble()));
    // A label shortened with an ellipsis can fit its bar, so truncated is asked as well.
    if (!QRectF(bar).contains(text) || label->property("truncated").toBool())
      failures += Fail(tag + ": the header " + name + " is clipped");
  }
  if (checked == 0)
    failures += Fail(tag + ": no section shows");
  return failures;
}

int Shoot(CScene& scene)
{
  ImageryViewModuleModel* module = scene.OpenMoving(QStringLiteral("camerafinder"), 30, 320, 256);
  if (!module)
    return 1;
  module->documentModel()->filePlayer()->setPlaySpeed(0);
  int failures = 0;

  ImageViewTestSupport support;
  CameraStackStandIn* stack = support.installCameraStack(scene.backend());
  QQuickItem* loader = FindFirstItem(scene.root(), QStringLiteral("cameraFinderControlPanelAndPopupLoader"));
  if (!stack || !loader)
    return Fail("no stand-in stack or no finder loader");
  loader->setProperty("active", true);
  // The loader's item is set when the component is loaded, while its width follows from the
  // layout. Waiting for both keeps the first click from aiming at a bar not yet laid out.
  if (!QTest::qWaitFor([loader] { return loader->property("item").value<QObject*>() && loader->width() == 80; }, 5000))
    return Fail("the finder did not load");

  const auto add = [stack](int list, const QVariantMap& camera) { return stack->add(list, camera); };
  const QString picture = support.writeStillPicture(QStringLiteral("camera-picture"), 160, 120);
  // The nested map under "pair" describes the second camera of the pair. This entry is also why
  // the listing is expected to be 900 wide further down.
  CameraOverviewModel* pair = add(CameraStack::CONNECTED,
                                  Camera(QStringLiteral("X8500 IR 1044"),
                                         {{QStringLiteral("document"), QStringLiteral("connected")},
                                          {QStringLiteral("pair"), QVariantMap{{QStringLiteral("identity"),
                                                                                QStringLiteral("Vis 2211")},
                                                                               {QStringLiteral("interface"),
                                                                                QStringLiteral("USB 3.0")}}}}));
  stack->setConnectedTime(pair, 1, 2, 3);
  // The error state is made of canConnect false with an errorSummary; the available SC8000 below
  // is given the same two keys.
  CameraOverviewModel* troubled = add(CameraStack::CONNECTED,
                                      Camera(QStringLiteral("T1020 7781"),
                                             {{QStringLiteral("document"), QStringLiteral("connected")},
                                              {QStringLiteral("icon"), picture},
                                              {QStringLiteral("canConnect"), false},
                                              {QStringLiteral("errorSummary"),
                                               QStringLiteral("Calibration files missing")}}));
  stack->setConnectedTime(troubled, 0, 5, 3);
  add(CameraStack::RECENT, Camera(QStringLiteral("A700 5521"), {{QStringLiteral("wasRecent"), true},
                                                                {QStringLiteral("visible"), true}}));
  stack->addAvailable(Camera(QStringLiteral("SC8000 301"),
                             {{QStringLiteral("canConnect"), false},
                              {QStringLiteral("errorSummary"), QStringLiteral("Licence not valid for this camera")}}));
  // Kept because the pairing stage finds its card by this model pointer; the next camera's pointer
  // is kept to take it out of the list again.
  CameraOverviewModel* secondIr = stack->addAvailable(Camera(QStringLiteral("IR 4411"), {}));
  CameraOverviewModel* visible = stack->addAvailable(Camera(QStringLiteral("Vis 9000"), {{QStringLiteral("visible"), true}}));
  // A scan that found them: the missing note shows from now on. The cells'
  // pulse runs to its end first.
  stack->setScanningForTest(true);
  stack->finishScan({});
  QQuickItem* scanCell = scene.Item(QStringLiteral("scanRectangle"));
  if (!scanCell || !QTest::qWaitFor([scanCell] { return scanCell->property("color").value<QColor>() == kBarBackground; },
                                    3000))
    failures += Fail("the scan cell did not come to rest on the bar's colour");
  QTest::qWait(1100);

  QObject* popup = PopupNamed(scene.view(), QStringLiteral("cameraListingPopup"));
  if (!scene.Click(scene.Item(QStringLiteral("showCameraListingPopupButton"))) || !WaitOpened(popup, 5000))
    return failures + Fail("the count's cell did not open the listing");
  // Moves the pointer off the button just clicked, so that no hover effect gets into the picture;
  // the pause lets the popup settle.
  scene.MoveAway();
  QTest::qWait(300);
  const QImage listing = scene.Shot(QStringLiteral("camera-finder-listing.png"));
  failures += scene.CheckPopupsInside(QStringLiteral("camera-finder-listing.png"), QStringLiteral("cameraListingPopup"));
  failures += CheckCountInsideBody(listing, scene, kAccentBlue, "camera-finder-listing.png");
  failures += CheckHeaders(scene, "camera-finder-listing.png");
  if (PopupRect(popup).width() != 900)
    failures += Fail("camera-finder-listing.png: a connected pair widens the listing to 900");

  // ---- pairing, no visible camera available ---------------------------------
  stack->removeAt(CameraStack::AVAILABLE_VISIBLE, 0);
  // The visible camera stands in two lists and has to leave both. It is row 0 of the visible list,
  // being the one available camera made with the visible flag, but its row among all available
  // cameras has to be looked up.
  stack->removeAt(CameraStack::AVAILABLE, stack->list(CameraStack::AVAILABLE)->indexOf(visible));
  if (!scene.Click(scene.Item(QStringLiteral("useBlixSwitch"))))
    return failures + Fail("no pairing switch");
  // Scrolled down to the pairing lists, as the user scrolls.
  QQuickItem* scroll = scene.Item(QStringLiteral("filesPopupScrollableRectangle"));
  // The scroll area's contentItem is the flickable, and the flickable's own contentItem is the
  // surface that moves. Positions on that surface do not change with scrolling.
  QQuickItem* flickable = scroll ? scroll->property("contentItem").value<QQuickItem*>() : nullptr;
  QQuickItem* row = scene.Item(QStringLiteral("blixDualListsRowLayout"));
  if (!flickable || !row)
    return failures + Fail("no pairing lists in the listing");
  // Leaves 200 pixels of the listing above the pairing lists in view: a row at 740 on the surface
  // gives a contentY of 540.
  flickable->setProperty("contentY", row->mapToItem(flickable->property("contentItem").value<QQuickItem*>(),
                                                    QPointF(0, 0)).y() - 200);
  (void)scene.WaitForFrame();
  // The card is recognised by the model object it shows, which does not depend on the order of the
  // cards or on their texts.
  QQuickItem* chosen = nullptr;
  for (QQuickItem* card : ShownItems(scene.root(), QStringLiteral("blixCameraDelegate")))
    if (card->property("modelData").value<QObject*>() == secondIr)
      chosen = card;
  if (!chosen || !scene.Click(FindFirstItem(chosen, QStringLiteral("blixCameraDelegateIdentityText"))))
    return failures + Fail("the second infrared pair card was not clicked");
  if (chosen->property("chosen").toBool() != true)
    failures += Fail("camera-finder-blix.png: the click did not choose the card");
  scene.MoveAway();
  QTest::qWait(300);
  const QImage blix = scene.Shot(QStringLiteral("camera-finder-blix.png"));
  failures += scene.CheckPopupsInside(QStringLiteral("camera-finder-blix.png"), QStringLiteral("cameraListingPopup"));
  {
    const QRect card = Rect(chosen);
    // Both strips start 6 pixels away from the corner, which keeps the corner out and stops them
    // from overlapping, so no pixel counts twice. A 300x80 card gives 288x3 + 3x68 = 1068 expected
    // pixels, of which 961 have to match.
    const QRect topEdge(card.left() + 6, card.top(), card.width() - 12, 3);
    const QRect leftEdge(card.left(), card.top() + 6, 3, card.height() - 12);
    const int outline = PixelsNear(blix, topEdge, kAccentBlue, 30) + PixelsNear(blix, leftEdge, kAccentBlue, 30);
    const int expected = topEdge.width() * topEdge.height() + leftEdge.width() * leftEdge.height();
    std::printf("camera-finder-blix.png: chosen card %d,%d %dx%d, %d of %d outline pixels in the accent\n", card.x(),
                card.y(), card.width(), card.height(), outline, expected);
    if (outline < expected * 9 / 10)
      failures += Fail("camera-finder-blix.png: the chosen card has no accent outline");
    QQuickItem* other = nullptr;
    for (QQuickItem* item : ShownItems(scene.root(), QStringLiteral("blixCameraDelegate")))
      if (item != chosen)
        other = item;
    // Here a single accent pixel in the 40x3 strip is a failure, unlike the nine tenths asked of
    // the chosen card. With no second card showing there is nothing to compare.
    if (other && PixelsNear(blix, QRect(Rect(other).left() + 6, Rect(other).top(), 40, 3), kAccentBlue, 30) > 0)
      failures += Fail("camera-finder-blix.png: a card not chosen is outlined");
    QQuickItem* message = scene.Item(QStringLiteral("blixVisibleCameraListEmptyMessage"));
    // The message can exist and yet be scrolled out of view, so its rectangle has to meet that of
    // the scroll area.
    if (!message || !ItemSceneRect(scroll).intersects(ItemSceneRect(message)))
      failures += Fail("camera-finder-blix.png: the empty side's message does not show");
  }

  // ---- no camera at all ------------------------------------------------------
  stack->forgetAllDisconnectedCameras();
  // Connected cameras are taken out one by one. Row 0 is right each time because the rest move up,
  // and the loop ends when the list is empty.
  while (stack->list(CameraStack::CONNECTED)->size() > 0)
    stack->removeAt(CameraStack::CONNECTED, 0);
  // Asks the scene anew on every poll, since the panel may not be there until the listing has
  // followed the emptied stack.
  if (!QTest::qWaitFor([&scene] { return scene.Item(QStringLiteral("noCamerasPanel")) != nullptr; }, 3000))
    return failures + Fail("the empty panel does not show");
  scene.MoveAway();
  QTest::qWait(300);
  const QImage empty = scene.Shot(QStringLiteral("camera-finder-empty.png"));
  failures += scene.CheckPopupsInside(QStringLiteral("camera-finder-empty.png"), QStringLiteral("cameraListingPopup"));
  for (const char* name : {"outsideScanButton", "outsideCustomSelectButton", "noCamerasLabel"}) {
    QQuickItem* item = scene.Item(QLatin1String(name));
    if (!item || !PopupRect(popup).contains(ItemSceneRect(item)))
      failures += Fail(std::string("camera-finder-empty.png: ") + name + " is not in the listing");
  }
  for (const char* name : {"outsideScanButton", "outsideCustomSelectButton"}) {
    QQuickItem* button = scene.Item(QLatin1String(name));
    const QRect r = Rect(button).adjusted(2, 2, -2, -2);
    // Looks at a 4x4 patch two pixels in from the button's corner, clear of its edge; half of the
    // 16 pixels have to be near the panel colour.
    if (button && PixelsNear(empty, QRect(r.left(), r.top(), 4, 4), QColor(QStringLiteral("#3B3B43")), 12) < 8)
      failures += Fail(std::string("camera-finder-empty.png: ") + name + " lacks its panel background");
  }
  return failures;
}

} // namespace

// The name is the one given on the command line. The window has to hold the listing at its full
// 900 pixels, as every shot checks that the popup lies inside.
QOR_SHOT_WINDOW_SCENE("camerafinder", Shoot, 1600, 1000, kShootWait);
