// Photographs the window's configuration icon bar and its layout dialog in
// the application window under an X server of its own, driven as a user
// drives them:
//   qorapp_shots iconbar <output folder> <keep-libraries library> [<leak suppressions>]
//
// A generated recording is shown in two image views, side by side. The
// main menu's "Change Layout" button opens the layout dialog
// (change-layout-dialog.png): centred on the window an eighth of its spare
// height down, the tab's layout highlighted, each of the eight buttons
// drawing its frames as grey rectangles with a white border of 2 pixels on
// every side and no white beside it. Another layout and OK: the tab shows
// it and both image views live on.
//
// At the window's least width the main menu still holds the whole bar
// (iconbar-main-menu-narrow.png). The bars button opens its popup right aligned under it
// (iconbar-header-footer-popup.png): the button's icon and the rows' icons
// light their bands in blue as their bars are on. "Show Thumbnail Bar Only"
// hides the main menu; the bar then stands in the top-right frame's header,
// and in a frame half the window wide it folds into one button whose popup
// hangs under it (iconbar-frame-folded.png). The popup's "Add Tab" makes a new selected tab.

#include "ShotScenes.h"
#include "SceneSupport.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/ModuleKind.h"
#include "qorir/player/DocumentModel.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr auto kShootWait = std::chrono::seconds(200);
const QColor kAccentBlue(0x18, 0xaa, 0xe2);
const QColor kGray(0x80, 0x80, 0x80);
const QColor kFoldPopup(0x0f, 0x6b, 0x8e);

struct SLayoutButton
{
  const char* name;
  int frames;
};

// The grid's order, row by row.
const SLayoutButton kButtons[] = {{"singleFrameLayoutButton", 1},          {"twoHorizontalLayoutButton", 2},
                                  {"twoVerticalLayoutButton", 2},          {"twoByTwoLayoutButton", 4},
                                  {"twoPlusOneHorizontalLayoutButton", 3}, {"onePlusTwoHorizontalLayoutButton", 3},
                                  {"onePlusTwoVerticalLayoutButton", 3},   {"twoPlusOneVerticalLayoutButton", 3}};

// Grey areas of the icon: runs of grey pixels along the middle row and
// column, counted separately; a frame split shows as two runs on its line.
int GreyRuns(const QImage& image, const QRect& rect, bool horizontal)
{
  int runs = 0;
  bool inRun = false;
  const int length = horizontal ? rect.width() : rect.height();
  for (int i = 0; i < length; ++i) {
    // A quarter in, so that a line through the middle of the icon meets
    // the frames of its first row or column only.
    const QPoint at = horizontal ? QPoint(rect.left() + i, rect.top() + rect.height() / 4)
                                 : QPoint(rect.left() + rect.width() / 4, rect.top() + i);
    const bool grey = Near(image.pixel(at), kGray.rgb(), 12);
    if (grey && !inRun)
      ++runs;
    inRun = grey;
  }
  return runs;
}

// The rectangles a layout picture draws, depth first.
void CollectFrames(QQuickItem* item, std::vector<QQuickItem*>& frames)
{
  if (item->inherits("QQuickRectangle"))
    frames.push_back(item);
  for (QQuickItem* child : item->childItems())
    CollectFrames(child, frames);
}

// The white runs at the two ends of a line through a frame, read off the
// picture: where the first begins and the last ends, and their lengths.
struct SBorderRuns
{
  int first = -1;
  int last = -1;
  int firstLength = 0;
  int lastLength = 0;
};

SBorderRuns BorderRuns(const QImage& image, int from, int to, const std::function<QPoint(int)>& at)
{
  const auto white = [&](int i) { return Near(image.pixel(at(i)), qRgb(255, 255, 255), 12); };
  SBorderRuns runs;
  for (int i = from; i <= to && runs.first < 0; ++i)
    if (white(i))
      runs.first = i;
  for (int i = to; i >= from && runs.last < 0; --i)
    if (white(i))
      runs.last = i;
  if (runs.first < 0)
    return runs;
  while (runs.first + runs.firstLength <= to && white(runs.first + runs.firstLength))
    ++runs.firstLength;
  while (runs.last - runs.lastLength >= from && white(runs.last - runs.lastLength))
    ++runs.lastLength;
  return runs;
}

// Each frame of a layout picture as the window drew it: across its middle
// and down its middle, a white border of `border` pixels at each end with
// grey between, every border line white along the whole frame, and no
// white on the lines just outside it (a side drawn thinner, or a bit of
// border standing out beside the frame, shows there).
int CheckFramesDrawn(const QImage& image, QQuickItem* icon, int border, const std::string& name)
{
  std::vector<QQuickItem*> frames;
  CollectFrames(icon, frames);
  if (frames.empty())
    return Fail(name + ": the picture draws no frame");
  int failures = 0;
  const QRgb white = qRgb(255, 255, 255);
  for (size_t f = 0; f < frames.size(); ++f) {
    const std::string frame = name + ", frame " + std::to_string(f + 1);
    const QRectF r = ItemSceneRect(frames[f]);
    const int middleY = int(std::floor(r.center().y()));
    const int middleX = int(std::floor(r.center().x()));
    // The pixels the frame touches, not its neighbour's a gap away.
    const SBorderRuns across = BorderRuns(image, int(std::floor(r.left())), int(std::ceil(r.right())) - 1,
                                          [&](int x) { return QPoint(x, middleY); });
    const SBorderRuns down = BorderRuns(image, int(std::floor(r.top())), int(std::ceil(r.bottom())) - 1,
                                        [&](int y) { return QPoint(middleX, y); });
    std::printf("%s: borders left %d, right %d, top %d, bottom %d px\n", frame.c_str(), across.firstLength,
                across.lastLength, down.firstLength, down.lastLength);
    if (across.first < 0 || down.first < 0) {
      failures += Fail(frame + ": no white border found");
      continue;
    }
    failures += Check(across.firstLength == border && across.lastLength == border && down.firstLength == border &&
                          down.lastLength == border,
                      frame + ": its borders are not " + std::to_string(border) + " px on every side");
    const QRect box(QPoint(across.first, down.first), QPoint(across.last, down.last));
    int holes = 0;
    int beside = 0;
    int notGrey = 0;
    for (int y = box.top() - 1; y <= box.bottom() + 1; ++y) {
      for (int x = box.left() - 1; x <= box.right() + 1; ++x) {
        const bool outside = !box.contains(x, y);
        const bool onBorder = !outside && (x < box.left() + border || x > box.right() - border ||
                                           y < box.top() + border || y > box.bottom() - border);
        const QRgb p = image.pixel(x, y);
        if (outside && Near(p, white, 12))
          ++beside;
        else if (onBorder && !Near(p, white, 12))
          ++holes;
        else if (!outside && !onBorder && !Near(p, kGray.rgb(), 12))
          ++notGrey;
      }
    }
    failures += Check(beside == 0, frame + ": " + std::to_string(beside) + " white pixels beside its border");
    failures += Check(holes == 0, frame + ": " + std::to_string(holes) + " pixels of its border not white");
    failures += Check(notGrey == 0, frame + ": " + std::to_string(notGrey) + " pixels inside it not grey");
  }
  return failures;
}

// The popup's box lies under the button, right edges lined up.
int CheckHangsUnder(QObject* popup, QQuickItem* button, const std::string& shot)
{
  const QRectF box = PopupRect(popup);
  const QRectF under = ItemSceneRect(button);
  return Check(std::abs(box.right() - under.right()) < 1.5 && std::abs(box.top() - under.bottom()) < 1.5,
               shot + ": the popup does not hang under its button, right edges lined up");
}

int ShootBars(CScene& scene, QQuickItem* menuBar, Tab* tab)
{
  int failures = 0;
  WindowModel* window = scene.window();
  QQuickItem* barsButton = FindVisibleItem(menuBar, QStringLiteral("headerAndFooterConfigButton"));
  if (!scene.Click(barsButton))
    return Fail("no bars button in the main menu");
  QObject* barsPopup = barsButton->property("configPopup").value<QObject*>();
  if (!WaitOpened(barsPopup))
    return Fail("the bars popup did not open");
  scene.MoveAway();
  QTest::qWait(300);
  const QString barsShot = QStringLiteral("iconbar-header-footer-popup.png");
  const QImage bars = scene.Shot(barsShot);
  failures += scene.CheckPopupsInside(barsShot);
  failures += CheckHangsUnder(barsPopup, barsButton, barsShot.toStdString());
  // Both bars on: the button's two bands are blue; in the rows, the first
  // row's icon has two blue bands, the last none.
  const int buttonBlue = PixelsNear(bars, ItemSceneRect(barsButton).toRect(), kAccentBlue, 20);
  failures += Check(buttonBlue > 10, "the bars button shows no blue band: " + std::to_string(buttonBlue));
  QQuickItem* both = DialogItem(barsPopup, QStringLiteral("bothHeaderAndFooterButton"));
  QQuickItem* none = DialogItem(barsPopup, QStringLiteral("noHeaderOrFooterButton"));
  QQuickItem* footerOnly = DialogItem(barsPopup, QStringLiteral("onlyFooterButton"));
  if (!both || !none || !footerOnly)
    return failures + Fail("the bars popup lacks its rows");
  const int bothBlue = PixelsNear(bars, ItemSceneRect(both).toRect(), kAccentBlue, 20);
  const int noneBlue = PixelsNear(bars, ItemSceneRect(none).toRect(), kAccentBlue, 20);
  failures += Check(bothBlue > 10 && noneBlue == 0, "the rows' bands: " + std::to_string(bothBlue) + " blue in \"Show "
                                                        "Both Bars\", " + std::to_string(noneBlue) + " in \"Hide Both Bars\"");

  if (!scene.Click(footerOnly))
    return failures + Fail("\"Show Thumbnail Bar Only\" did not take the click");
  failures += Check(WaitVisible(barsPopup, false), "the bars popup did not close");
  failures += Check(!window->windowHeader() && window->windowFooter(), "the bars are not footer only");

  // The header hidden and one tab: the top-right frame's header carries the
  // bar; in two frames side by side it has not the room and folds.
  tab->setLayoutType(7);
  scene.Resize(1400, 800);
  QQuickItem* frameBar = nullptr;
  QQuickItem* fold = nullptr;
  // Folded once its transition has ended: the bar at its folded width and
  // the fold button shown (a loaded machine draws the transition slowly).
  (void)QTest::qWaitFor(
      [&] {
        frameBar = FindVisibleItem(scene.root(), QStringLiteral("frameAppConfigIconsBar"));
        fold = frameBar ? FindVisibleItem(frameBar, QStringLiteral("menuOptionsButton")) : nullptr;
        return frameBar && frameBar->property("state").toString() == QLatin1String("ELIDED") &&
               std::abs(frameBar->width() - 26) < 0.5 && fold && fold->opacity() == 1.0;
      },
      10000);
  if (!frameBar || frameBar->property("state").toString() != QLatin1String("ELIDED"))
    return failures + Fail("the frame header's bar did not fold in the narrow window");
  if (!scene.Click(fold))
    return failures + Fail("no fold button");
  QObject* foldPopup = frameBar->property("elidedBarPopup").value<QObject*>();
  if (!WaitOpened(foldPopup))
    return failures + Fail("the fold popup did not open");
  scene.MoveAway();
  QTest::qWait(300);
  const QString foldShot = QStringLiteral("iconbar-frame-folded.png");
  const QImage folded = scene.Shot(foldShot);
  failures += scene.CheckPopupsInside(foldShot);
  failures += CheckHangsUnder(foldPopup, fold, foldShot.toStdString());
  const QRect foldBox = PopupRect(foldPopup).toRect();
  const int face = PixelsNear(folded, foldBox, kFoldPopup, 6);
  failures += Check(face > foldBox.width() * foldBox.height() / 3,
                    foldShot.toStdString() + ": the popup's face is not its blue: " + std::to_string(face));
  failures += Check(std::abs(foldBox.width() - 6 * 26) < 1.5 && std::abs(foldBox.height() - 32) < 1.5,
                    foldShot.toStdString() + ": the popup is not six buttons wide and the fold button high");

  const int tabs = window->tabs()->size();
  if (!scene.Click(DialogItem(foldPopup, QStringLiteral("addTabButton"))))
    return failures + Fail("the fold popup has no add tab button");
  failures += Check(WaitVisible(foldPopup, false), "the fold popup stayed open after adding a tab");
  failures += Check(window->tabs()->size() == tabs + 1 && window->selectedTabIndex() == tabs,
                    "the fold popup's add tab made no new selected tab");
  return failures;
}

// At the window's least width the main menu's row still holds the whole
// bar: it ends inside the window and its free space is not used up.
int ShootNarrowMainMenu(CScene& scene, QQuickItem* bar)
{
  if (!bar)
    return Fail("no icon bar in the main menu");
  const int width = scene.window()->minimumWindowWidth();
  scene.Resize(width, 800);
  QTest::qWait(300);
  const QString shot = QStringLiteral("iconbar-main-menu-narrow.png");
  (void)scene.Shot(shot);
  int failures = 0;
  const QRectF box = ItemSceneRect(bar);
  failures += Check(std::abs(box.width() - 6 * 40) < 0.5 && box.right() <= width + 0.5,
                    shot.toStdString() + ": the bar is " + std::to_string(box.width()) + " wide and ends at " +
                        std::to_string(box.right()));
  QQuickItem* row = scene.Item(QStringLiteral("mainMenuRow"));
  QQuickItem* spacer = row ? FindVisibleItem(row, QStringLiteral("spacer")) : nullptr;
  failures += Check(spacer && spacer->width() > 0 && row->implicitWidth() <= width,
                    shot.toStdString() + ": the main menu's row is wider than the window");
  scene.Resize(1280, 800);
  QTest::qWait(300);
  return failures;
}

int ShootIconBar(CScene& scene)
{
  WindowModel* window = scene.window();
  ImageryViewModuleModel* first = scene.OpenMoving(QStringLiteral("moving"), 20, 320, 256);
  if (!first)
    return 1;
  Tab* tab = window->selectedTab();
  if (!tab)
    return Fail("no selected tab");
  tab->setLayoutType(7);
  Module* second = scene.AddModule(ModuleKind::IMAGERY_VIEW, first->documentModel(), scene.FrameAt(1));
  if (!second)
    return 1;
  QTest::qWait(400);
  int failures = 0;

  QQuickItem* bar = scene.Item(QStringLiteral("mainMenuAppConfigIconsBar"));
  failures += ShootNarrowMainMenu(scene, bar);
  QQuickItem* button = bar ? FindVisibleItem(bar, QStringLiteral("changeLayoutButton")) : nullptr;
  if (!scene.Click(button))
    return Fail("no change layout button in the main menu");
  QObject* dialog = nullptr;
  (void)QTest::qWaitFor([&] { return (dialog = bar->property("changeLayoutDialog").value<QObject*>()) != nullptr; },
                        3000);
  if (!WaitOpened(dialog))
    return Fail("the layout dialog did not open");
  scene.MoveAway();
  QTest::qWait(200);
  const QImage image = scene.Shot(QStringLiteral("change-layout-dialog.png"));
  failures += scene.CheckPopupsInside(QStringLiteral("change-layout-dialog.png"));

  const QRectF box = PopupRect(dialog);
  QQuickWindow* view = scene.view();
  failures += Check(std::abs(box.left() - (view->width() - box.width()) / 2) < 1.5 &&
                        std::abs(box.top() - (view->height() - box.height()) / 8) < 1.5,
                    "change-layout-dialog.png: the dialog is not centred an eighth down");
  for (const SLayoutButton& b : kButtons) {
    QQuickItem* item = DialogItem(dialog, QString::fromLatin1(b.name));
    if (!item) {
      failures += Fail(std::string("no ") + b.name);
      continue;
    }
    const QRect rect = ItemSceneRect(item).toRect().adjusted(8, 8, -8, -8);
    // Columns split along the quarter-high row, rows along the
    // quarter-wide column: together they tell the eight apart.
    const int across = GreyRuns(image, rect, true);
    const int down = GreyRuns(image, rect, false);
    const bool highlighted = std::string(b.name) == "twoVerticalLayoutButton";
    const int blue = PixelsNear(image, ItemSceneRect(item).toRect(), kAccentBlue, 20);
    failures += Check((blue > 100) == highlighted, std::string(b.name) + ": " + std::to_string(blue) + " blue pixels");
    failures += Check(across >= 1 && down >= 1 && across <= 2 && down <= 2 && (across == 2 || down == 2 || b.frames == 1),
                      std::string(b.name) + ": " + std::to_string(across) + " x " + std::to_string(down) +
                          " grey areas");
    QQuickItem* icon = item->property("contentItem").value<QQuickItem*>();
    failures += icon ? CheckFramesDrawn(image, icon, 2, b.name) : Fail(std::string(b.name) + ": no picture");
  }

  // Two frames stacked, then OK: both views live on in the new layout.
  if (!scene.Click(DialogItem(dialog, QStringLiteral("twoHorizontalLayoutButton"))) ||
      !scene.Click(DialogItem(dialog, QStringLiteral("okButton"))))
    return failures + Fail("the layout dialog's buttons did not take the clicks");
  failures += Check(WaitVisible(dialog, false), "OK did not close the layout dialog");
  failures += Check(tab->layoutType() == 6, "the tab did not take the new layout");
  failures += Check(first->frame() == scene.FrameAt(0) && second->frame() == scene.FrameAt(1),
                    "an image view left its frame");
  QTest::qWait(400);
  const QImage after = scene.Grab();
  QQuickItem* firstView = first->view();
  QQuickItem* secondView = second->view();
  failures += Check(firstView && secondView && firstView->isVisible() && secondView->isVisible(),
                    "an image view is not shown after the change");
  if (firstView && secondView) {
    const QRectF a = ItemSceneRect(firstView);
    const QRectF b = ItemSceneRect(secondView);
    failures += Check(a.bottom() <= b.top() + 1.5, "the image views are not stacked");
    failures += Check(PictureHasDetail(after, b.toRect()), "the lower image view is empty");
  }
  return failures + ShootBars(scene, bar, tab);
}

} // namespace

QOR_SHOT_WINDOW_SCENE("iconbar", ShootIconBar, 1280, 800, kShootWait);
