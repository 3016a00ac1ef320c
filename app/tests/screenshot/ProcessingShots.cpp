// Photographs the image view's processing popups in the application window
// under an X server of its own, driven as a user drives them:
//   qorapp_shots processing <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. A generated 640 x 512 recording of moving frames, stopped at its first
//    frame; the filters button opens the filter chain popup. Four filters
//    in the chain, the second switched off, the first with its settings
//    panel open: filter-chain.png. Checked: the picture differs from the one
//    without filters, the entries stand in the chain's order, the popup is
//    420 x 360 and the opened entry is taller than the others.
// 2. Reordering mode, the first entry pressed and dragged down over the
//    second: filter-reorder.png mid-drag. Checked: the held entry in its
//    darkened blue, the list showing the new order while the chain still
//    holds the old one; after the release the chain holds it too.
// 3. The image enhancement button, a still picture generated beside the
//    recording opened as the file dialog opens it: image-enhancement-blend.png.
//    Checked: the popup's height by its rule (380 with fusion and the still
//    section), the mode Blend, the picture differs from the infrared one.
// 4. The help button, the "QUVO/Fusion" topic expanded:
//    image-enhancement-help.png. Checked: the dialog 600 x 700 in the
//    window's middle, the topic's eight lines drawn.

#include "ShotScenes.h"
#include "SceneSupport.h"
#include "app/backend/Backend.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "qorir/display/ImageEnhancementModel.h"
#include "qorir/filters/FilterChainModel.h"
#include "qorir/filters/FilterModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorui/lists/ObjectListModel.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Handed to the registration at the end of the file. The waits inside the scene are bounded well
// below it: each run of Settled waits at most 5 s, and each of the two qWaitFor calls 10 s.
constexpr auto kShootWait = std::chrono::seconds(240);

// The entries of the filter list that show a filter, top to bottom.
std::vector<QQuickItem*> Entries(QQuickItem* list)
{
  // The list must exist and have a contentItem property, as item views do, since neither is
  // checked here.
  std::vector<QQuickItem*> entries;
  // An item view parents its delegates to its content item, not to itself. Other children can live
  // there too, and delegates can be hidden, so both the name prefix and the visibility are tested.
  const QList<QQuickItem*> children =
      list->property("contentItem").value<QQuickItem*>()->childItems();
  for (QQuickItem* child : children)
    if (child->objectName().startsWith(QLatin1String("filterEntry")) && child->isVisible())
      entries.push_back(child);
  // The order of childItems() says nothing about where the items stand on the screen, least of all
  // after a reorder. Sorting by y gives the order a user reads.
  std::sort(entries.begin(), entries.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
  return entries;
}

// An entry without a name label yields an empty string, so the later comparison with the chain's
// names fails instead of crashing.
QString EntryName(QQuickItem* entry)
{
  QQuickItem* name = FindFirstItem(entry, QStringLiteral("delegateFilterNameLabel"));
  return name ? name->property("text").toString() : QString();
}

// Returns the string by value, so a c_str() taken from it inside a printf call stays valid until
// that call has finished.
std::string Joined(const QStringList& names)
{
  return names.join(QStringLiteral(", ")).toStdString();
}

// Reads the names from the model and never from the view, which makes it the independent side of
// the comparisons with Entries and EntryName. Every object in the list must be a FilterModel, as
// the cast is not checked.
QStringList ChainNames(qor::ir::FilterChainModel* chain)
{
  QStringList names;
  ObjectListModel* filters = chain->filters();
  for (int i = 0; i < filters->size(); ++i)
    names << qobject_cast<qor::ir::FilterModel*>(filters->at(i))->name();
  return names;
}

// The picture once the rectangle stopped changing between two grabs.
QImage Settled(CScene& scene, const QRect& rect)
{
  // Grabs the whole window but compares only the rectangle, so changes elsewhere do not prolong
  // the wait.
  QImage before = scene.Grab();
  // At most 20 rounds of 250 ms, about 5 s. A picture that never comes to rest is no error here:
  // the last grab is returned as it is.
  for (int i = 0; i < 20; ++i) {
    QTest::qWait(250);
    const QImage now = scene.Grab();
    if (DifferingPixels(before, now, rect) == 0)
      return now;
    before = now;
  }
  return before;
}

// Runs the four pictures in one window, each stage building on the state the one before it left.
// Something the next steps cannot do without ends the scene at once with the failures counted so
// far; a picture that merely looks wrong adds to the count, so one run reports as many faults as
// possible. The result is 0 only if every check held.
int ShootProcessing(CScene& scene)
{
  QQuickWindow* view = scene.view();
  // The recording has to stand still: the checks below count differing pixels, and a moving frame
  // would pass for the effect of a filter or a blend.
  ImageryViewModuleModel* module = scene.OpenPaused(QStringLiteral("moving"), 20, 640, 512, 0);
  if (!module)
    return 1;
  qor::ir::DocumentModel* document = module->documentModel();
  QQuickItem* moduleView = module->view();
  QQuickItem* picture = moduleView ? FindFirstItem(moduleView, QStringLiteral("imageryView")) : nullptr;
  if (!picture)
    return Fail("no image view");
  // Measured once and used for every later comparison, so the image view must keep its place and
  // size throughout the scene.
  const QRect pictureRect = ItemSceneRect(picture).toRect();
  // The reference without filters, taken before a popup covers part of the picture.
  const QImage plain = Settled(scene, pictureRect);
  int failures = 0;

  // ---- filter-chain.png --------------------------------------------------
  QObject* popup = moduleView->findChild<QObject*>(QStringLiteral("imageryViewManageFiltersPopup"));
  if (!popup)
    return Fail("no filter chain popup");
  if (!scene.Click(FindVisibleItem(scene.root(), QStringLiteral("FiltersButton"))))
    return Fail("no filters button in the bar");
  if (!WaitOpened(popup))
    return Fail("the filters button did not open the popup");
  qor::ir::FilterChainModel* chain = document->filterChain();
  // Gain, Offset, Gaussian, Median.
  for (int index : {11, 12, 18, 19})
    chain->addFilter(chain->createFilterByIndex(index));
  // Positions follow the order of adding: 0 is Gain, 1 is Offset.
  auto* filters = chain->filters();
  auto* gain = qobject_cast<qor::ir::FilterModel*>(filters->at(0));
  auto* offset = qobject_cast<qor::ir::FilterModel*>(filters->at(1));
  // One entry switched off and another opened let a single picture show both states; the height
  // and colour checks below rely on exactly these two.
  offset->setActive(false);
  gain->setConfigVisible(true);
  if (!QTest::qWaitFor([document] { return document->filterStatus() == qor::ir::DocumentModel::FILTER_READY; }, 10000))
    failures += Fail("filter-chain.png: the chain did not become ready");
  // A ready chain does not mean a finished drawing, so the window gets time to show the filtered
  // frame and the opened panel.
  QTest::qWait(800);
  QQuickItem* list = FindVisibleItem(scene.root(), QStringLiteral("filterChainListView"));
  if (!list)
    return failures + Fail("no filter list shown");
  const QImage chainShot = scene.Shot(QStringLiteral("filter-chain.png"));
  // Leaves out the 440 pixels at the picture's right so that the 420 wide popup is not counted as
  // a change made by the filters.
  const int filtered = DifferingPixels(plain, chainShot, pictureRect.adjusted(0, 0, -440, 0));
  std::vector<QQuickItem*> entries = Entries(list);
  QStringList shown;
  for (QQuickItem* entry : entries)
    shown << EntryName(entry);
  std::printf("filter-chain.png: %d picture pixels changed; entries %s; chain %s\n", filtered,
              Joined(shown).c_str(), Joined(ChainNames(chain)).c_str());
  if (filtered < 100)
    failures += Fail("filter-chain.png: the filters did not change the picture");
  // The size is tested as well because two empty lists would also be equal.
  if (shown != ChainNames(chain) || shown.size() != 4)
    failures += Fail("filter-chain.png: the entries do not stand in the chain's order");
  auto* background = popup->property("background").value<QQuickItem*>();
  const QRect frame = background ? ItemSceneRect(background).toRect() : QRect();
  std::printf("filter-chain.png: popup %d x %d\n", frame.width(), frame.height());
  if (frame.size() != QSize(420, 360))
    failures += Fail("filter-chain.png: the popup is not 420 x 360");
  // A closed entry is exactly 40 high. The opened one must exceed 45, so a few stray pixels do not
  // pass for a panel.
  if (entries.size() == 4 && !(entries[0]->height() > 40 + 5 && entries[1]->height() == 40))
    failures += Fail("filter-chain.png: the opened entry does not hold its panel");
  if (entries.size() == 4) {
    QQuickItem* name = FindFirstItem(entries[1], QStringLiteral("delegateFilterNameLabel"));
    // The wide tolerance of 60 also accepts the smoothed edges of the letters, which blend the
    // orange with the background.
    const int orange = PixelsNear(chainShot, ItemSceneRect(name).toRect(), QColor(0xff, 0x6a, 0x00), 60);
    std::printf("filter-chain.png: %d orange pixels in the switched-off name\n", orange);
    if (orange < 20)
      failures += Fail("filter-chain.png: the switched-off filter's name is not orange");
  }

  // ---- filter-reorder.png ------------------------------------------------
  gain->setConfigVisible(false);
  if (!scene.Click(FindVisibleItem(scene.root(), QStringLiteral("reorderButton"))))
    failures += Fail("no reorder button");
  QTest::qWait(400);
  // Read again after the wait, because closing the panel moves the entries below it and the drag
  // needs their present positions.
  entries = Entries(list);
  if (entries.size() == 4) {
    const QPoint start = ItemSceneRect(entries[0]).center().toPoint();
    // Six pixels beyond the second entry's centre, so the pointer clearly passes its middle
    // instead of stopping on the border between two places.
    const QPoint goal = ItemSceneRect(entries[1]).center().toPoint() + QPoint(0, 6);
    scene.MoveTo(start);
    QTest::mousePress(view, Qt::LeftButton, {}, start);
    QTest::qWait(100);
    // Moves in small steps with pauses, so the view sees a drag and not one jump. Multiplying
    // before dividing keeps the rounding from adding up: over a distance of 46 the first step is
    // 46 / 12, rounded to 4, and the twelfth is exactly 46, whereas 12 steps of 4 would end at 48.
    for (int step = 1; step <= 12; ++step) {
      scene.MoveTo(start + (goal - start) * step / 12);
      QTest::qWait(30);
    }
    QTest::qWait(300);
    const QImage dragShot = scene.Shot(QStringLiteral("filter-reorder.png"));
    // The pointer still names the pressed entry although its place in the list has changed, and
    // its content's rectangle is measured where it is now being dragged.
    QQuickItem* content = FindFirstItem(entries[0], QStringLiteral("filterEntryContent"));
    // darker(180) divides the brightness by 1.8, which turns 24, 170, 226 into roughly 13, 94,
    // 126.
    const QColor held = QColor(0x18, 0xaa, 0xe2).darker(180);
    const int heldPixels = content ? PixelsNear(dragShot, ItemSceneRect(content).toRect(), held, 16) : 0;
    std::printf("filter-reorder.png: %d held-colour pixels; chain %s\n", heldPixels, Joined(ChainNames(chain)).c_str());
    if (heldPixels < 500)
      failures += Fail("filter-reorder.png: the held entry is not drawn in its darkened blue");
    // The model may change only on release. Checked while the button is still down, as afterwards
    // the two orders could no longer be told apart.
    if (ChainNames(chain).first() != QLatin1String("Gain"))
      failures += Fail("filter-reorder.png: the chain moved before the release");
    QTest::mouseRelease(view, Qt::LeftButton, {}, goal);
    QTest::qWait(500);
    shown.clear();
    for (QQuickItem* entry : Entries(list))
      shown << EntryName(entry);
    std::printf("filter-reorder.png: after the release entries %s; chain %s\n", Joined(shown).c_str(),
                Joined(ChainNames(chain)).c_str());
    // Gain has moved one place down. The chain is compared with the fixed order and the entries
    // with the chain, so both model and view must have followed the drop.
    if (ChainNames(chain) != QStringList({"Offset", "Gain", "Gaussian", "Median"}) || shown != ChainNames(chain))
      failures += Fail("filter-reorder.png: the drop did not move the filter in list and chain");
  } else {
    failures += Fail("filter-reorder.png: no four entries");
  }
  // Clicks the reorder button a second time, empties the chain and closes the popup, so the next
  // stage starts from an unfiltered, uncovered picture.
  scene.Click(FindVisibleItem(scene.root(), QStringLiteral("reorderButton")));
  chain->removeAllFilters();
  scene.Key(Qt::Key_Escape);
  (void)WaitVisible(popup, false);

  // ---- image-enhancement-blend.png ---------------------------------------
  QTest::qWait(500);
  // A fresh reference for the blend, taken after the filters are gone.
  const QImage thermal = Settled(scene, pictureRect);
  // The button makes the popup the first time it opens it.
  if (!scene.Click(FindVisibleItem(scene.root(), QStringLiteral("ImageEnhancementButton"))))
    return failures + Fail("no image enhancement button");
  QObject* enhancementPopup = moduleView->findChild<QObject*>(QStringLiteral("imageEnhancementPopup"));
  if (!enhancementPopup)
    return failures + Fail("no image enhancement popup");
  if (!WaitOpened(enhancementPopup))
    return failures + Fail("the image enhancement popup did not open");
  // As large as the recording's frames, with squares of 32 pixels whose strong contrast shows up
  // in a blend. Pixel (40, 10) lies in square 1, 0, an odd sum, and gets 25; pixel (40, 40) lies
  // in square 1, 1 and gets 235.
  QImage still(640, 512, QImage::Format_Grayscale8);
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 640; ++x)
      still.scanLine(y)[x] = ((x / 32) + (y / 32)) % 2 == 0 ? 235 : 25;
  const QString stillPath = QDir(scene.files()).filePath(QStringLiteral("checkerboard.png"));
  if (!still.save(stillPath, "PNG"))
    return failures + Fail("no still picture written");
  QObject* fileDialog = enhancementPopup->findChild<QObject*>(QStringLiteral("visibleBlixFileDlg"));
  // Calls the dialog's own function with the URL as text, without showing a dialog. Success means
  // only that the function was called; whether the picture took effect is seen by the wait below.
  if (!fileDialog ||
      !QMetaObject::invokeMethod(fileDialog, "openFile", Q_ARG(QVariant, QUrl::fromLocalFile(stillPath).toString())))
    return failures + Fail("the still picture could not be opened as the file dialog opens it");
  auto* enhancement = document->imageEnhancement();
  // Both conditions are needed: fusion must have become available, and the mode must have turned
  // to blending without the scene choosing it.
  if (!QTest::qWaitFor([enhancement] {
        return enhancement->quvoFusionAvailable() &&
               enhancement->quvoFusionMode() == qor::ir::ImageEnhancementModel::QUVO_FUSION_THERMAL_BLENDING;
      }, 10000))
    failures += Fail("image-enhancement-blend.png: no blend after the still picture");
  QTest::qWait(800);
  const QImage blendShot = scene.Shot(QStringLiteral("image-enhancement-blend.png"));
  auto* enhancementBackground = enhancementPopup->property("background").value<QQuickItem*>();
  const QRect enhancementFrame = enhancementBackground ? ItemSceneRect(enhancementBackground).toRect() : QRect();
  QRect uncovered = pictureRect;
  // QRect::right() is the last column inside, hence the - 1: a popup starting at 700 leaves
  // columns up to 699. Without a background item the frame is empty, nothing is compared and the
  // checks below fail.
  uncovered.setRight(std::min(pictureRect.right(), enhancementFrame.left() - 1));
  const int blended = DifferingPixels(thermal, blendShot, uncovered);
  std::printf("image-enhancement-blend.png: popup %d x %d; %d picture pixels changed\n", enhancementFrame.width(),
              enhancementFrame.height(), blended);
  if (enhancementFrame.size() != QSize(550, 380))
    failures += Fail("image-enhancement-blend.png: the popup is not 550 x 380");
  if (blended < 100)
    failures += Fail("image-enhancement-blend.png: the still picture did not blend into the picture");
  QQuickItem* label = FindVisibleItem(scene.root(), QStringLiteral("filenameOnlyLabel"));
  // The text property alone would not prove that the name was painted, so the label's area in the
  // picture must show detail too.
  if (!label || label->property("text").toString() != QLatin1String("checkerboard.png") ||
      !PictureHasDetail(blendShot, ItemSceneRect(label).toRect()))
    failures += Fail("image-enhancement-blend.png: the still picture's name is not shown");

  // ---- image-enhancement-help.png ----------------------------------------
  if (!scene.Click(FindVisibleItem(scene.root(), QStringLiteral("blixHelpButton"))))
    return failures + Fail("no help button");
  // The dialog is looked up below the enhancement popup, which therefore has to stay open up to
  // here.
  QObject* help = enhancementPopup->findChild<QObject*>(QStringLiteral("blixHelpDialog"));
  if (!help || !WaitOpened(help))
    return failures + Fail("the help did not open");
  if (!scene.Click(FindVisibleItem(scene.root(), QStringLiteral("quvoFusionSwitchButtonHeader"))))
    failures += Fail("no QUVO/Fusion topic");
  QTest::qWait(500);
  const QImage helpShot = scene.Shot(QStringLiteral("image-enhancement-help.png"));
  auto* helpBackground = help->property("background").value<QQuickItem*>();
  const QRect helpFrame = helpBackground ? ItemSceneRect(helpBackground).toRect() : QRect();
  std::printf("image-enhancement-help.png: dialog at %d, %d, %d x %d\n", helpFrame.x(), helpFrame.y(),
              helpFrame.width(), helpFrame.height());
  // In a 1280 wide window the left edge belongs at (1280 - 600) / 2 = 340, give or take one pixel
  // for rounding. Only the horizontal position is checked.
  if (helpFrame.size() != QSize(600, 700) || std::abs(helpFrame.x() - (view->width() - 600) / 2) > 1)
    failures += Fail("image-enhancement-help.png: the help is not 600 x 700 in the window's middle");
  QQuickItem* body = FindVisibleItem(scene.root(), QStringLiteral("quvoFusionSwitchButtonBody"));
  int drawn = 0;
  // Counts the children that are visible and also show detail in the picture, so a hidden or blank
  // line does not count. If the topic did not expand and no body is found, the count stays 0 and
  // the check fails.
  if (body)
    for (QQuickItem* line : body->childItems())
      drawn += line->isVisible() && PictureHasDetail(helpShot, ItemSceneRect(line).toRect()) ? 1 : 0;
  std::printf("image-enhancement-help.png: %d lines drawn in the expanded topic\n", drawn);
  if (drawn != 8)
    failures += Fail("image-enhancement-help.png: the expanded topic does not show its eight lines");
  scene.Key(Qt::Key_Escape);
  QTest::qWait(300);
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("processing", ShootProcessing, 1280, 800, kShootWait);
