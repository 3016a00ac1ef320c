// Photographs the last page of the user correction wizard of the test-only
// stand-in camera's image view (cameras are not part of this program) under
// an X server of its own:
//   qorapp_shots wizardpreview <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. A Two Point run over three presets with every bad-pixel test and a
//    second source, ended well: preview-success-report.png, the report with
//    its nine rows, every cell inside the bordered box, the classification
//    band over every column, the switches under it, no text cut.
// 2. The same run failing to acquire its frames: preview-failure.png, the
//    two failure texts in orange and neither report nor switches.

#include "../qml/ImageViewTestSupport.h"
#include "ShotScenes.h"
#include "SceneSupport.h"
#include "WindowPictures.h"
#include "app/camera/UserCorrectionModel.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Given to the scene's registration on the last line. The named waits of the scene, 15 s for the
// window, twice 10 s for the last page and 5 s for hiding, add up to 45 s, so a single slow step
// stays well inside it.
constexpr auto kShootWait = std::chrono::seconds(240);

// The colour the two failure texts are counted in. It is matched with a tolerance of 40, because
// the smoothed edges of letters blend into the background and do not have the exact value.
const QColor kOrange(0xff, 0x6a, 0x00);

// The page now on top of the wizard's stack, read afresh at every call because the stack changes
// it while the run goes on. Null for no window, no stack or an empty stack, so a wait can call it
// before the wizard exists.
QQuickItem* TopPage(QQuickWindow* window)
{
  QQuickItem* stack = window ? window->findChild<QQuickItem*>(QStringLiteral("stackView")) : nullptr;
  return stack ? stack->property("currentItem").value<QQuickItem*>() : nullptr;
}

// Waits up to 10 s for the last page to be on top and loaded. The page has a Loader's status,
// where 1 means ready; the name alone would already match while its content is still missing. Only
// the top page is looked at, so an earlier report page left there would satisfy it at once.
bool WaitForPreview(QQuickWindow* window)
{
  return QTest::qWaitFor(
      [&] {
        QQuickItem* top = TopPage(window);
        return top && top->objectName() == QLatin1String("previewAcceptPage") &&
               top->property("status").toInt() == 1;
      },
      10000);
}

// Every shown item of that name below the page.
std::vector<QQuickItem*> Shown(QQuickItem* page, const char* name)
{
  return ShownItems(page, QLatin1String(name));
}

// A shown text that needs more room than it has is cut (elided, or drawn
// past its edge).
int CheckNoTextCut(QQuickItem* root, const std::string& shot)
{
  // Walks the visual tree with a stack of its own instead of recursion. The root must not be null.
  int failures = 0;
  std::vector<QQuickItem*> items{root};
  while (!items.empty()) {
    QQuickItem* item = items.back();
    items.pop_back();
    // A hidden item is dropped before its children are added, so its whole subtree is left out: a
    // text nobody sees may be cut.
    if (!item->isVisible())
      continue;
    for (QQuickItem* child : item->childItems())
      items.push_back(child);
    // The class is asked for by its name, which needs no private Qt header. An empty text cannot
    // be cut and is passed over.
    if (!item->inherits("QQuickText") || item->property("text").toString().isEmpty())
      continue;
    // Mode 0 is no wrapping. Such a text grows sideways and is measured by its width, while a
    // wrapped one keeps its width and grows downwards, so its height counts.
    const bool wraps = item->property("wrapMode").toInt() != 0;
    const double needed = item->property(wraps ? "implicitHeight" : "implicitWidth").toDouble();
    const double room = wraps ? item->height() : item->width();
    // The half pixel allows for fractional text sizes: a text needing 100.4 in an item 100 wide
    // passes, one needing 101 fails. An elided text is reported whatever its sizes say.
    if (item->property("truncated").toBool() || needed > room + 0.5)
      failures += Fail(shot + ": \"" + item->property("text").toString().toStdString() + "\" is cut");
  }
  return failures;
}

// Drives one wizard window through two run ends by setting the model's state and result directly,
// with no acquisition. A step the rest depends on returns at once with the failures so far; a
// wrong detail only adds to the count, so one run reports as many of them as it can.
int ShootPreview(CScene& scene)
{
  int failures = 0;
  ImageViewTestSupport support;
  ImageryViewModuleModel* module = AddReadyCameraView(scene, support, QStringLiteral("Stand-in camera"));
  auto* document = module ? qobject_cast<LiveDocumentStandIn*>(module->documentModel()) : nullptr;
  if (!document)
    return Fail("no stand-in camera view");
  // The mask 0x07 has the bits 0, 1 and 2 set, the same three presets the model is given below;
  // the two have to agree for the report to have three columns.
  support.reportPresets(document, 0x07, false, false, 0);
  support.reportCorrections(document, 0x07, 0x07, false);
  UserCorrectionModel* model = document->liveSource()->userCorrectionModel();
  // The states are set by hand further down, so the model must not move on by itself.
  model->setAutoAdvance(false);
  model->setNucType(UserCorrectionModel::TWO_POINT);
  for (const char* option : {"useFactoryBadPixels", "detectADBadPixels", "detectGainBadPixels", "detectTwinklingPixels"})
    model->setProperty(option, true);
  model->setPresetsForTest({0, 1, 2});
  model->setSourcesForTest(true, true, true);
  model->setNumPixelsForTest(640 * 512);
  for (int row = 0; row < 3; ++row) {
    // Most counts grow with the row, so the three columns can be told apart in the picture: 1200,
    // 2400 and 3600 bad pixels, for instance. The checks below never compare the numbers; they
    // matter as texts that must fit their cells.
    const int k = row + 1;
    (void)model->setCountsForTest(row, {{QStringLiteral("numBadPixels"), 1200 * k},
                                        {QStringLiteral("numExistingBadPixels"), 300 * k},
                                        {QStringLiteral("numFactoryBadPixels"), 500},
                                        {QStringLiteral("numNewBadPixels"), 400 * k},
                                        {QStringLiteral("numPixelsBelowADMinSrc1"), 12 * k},
                                        {QStringLiteral("numPixelsAboveADMaxSrc1"), 7},
                                        {QStringLiteral("numPixelsBelowADMinSrc2"), 9 * k},
                                        {QStringLiteral("numPixelsAboveADMaxSrc2"), 0},
                                        {QStringLiteral("numPixelsBelowGainMin"), 31 * k},
                                        {QStringLiteral("numPixelsAboveGainMax"), 4},
                                        {QStringLiteral("numTwinklingPixels"), 17 * k}});
  }
  // The result is in place before the state becomes DONE, so the last page finds it when it
  // appears.
  model->setResultForTest(UserCorrectionModel::SUCCESS);
  module->userCorrectionWindowModel()->setProperty("windowVisible", true);
  QQuickWindow* window = nullptr;
  (void)QTest::qWaitFor(
      [&] {
        // Looked up again on each pass, as the window may not be there yet when the wait begins.
        // The variable lives outside the lambda and keeps the last answer, which is tested after
        // the wait because its own result is dropped.
        window = module->view()->findChild<QQuickWindow*>(QStringLiteral("userCorrectionWindow"));
        return window && window->isExposed() && TopPage(window);
      },
      15000);
  if (!window || !window->isExposed())
    return Fail("the wizard did not show");
  model->setStateForTest(UserCorrectionModel::COMPUTING_COEFFS);
  model->setStateForTest(UserCorrectionModel::DONE);
  if (!WaitForPreview(window))
    return Fail("the run's end shows no last page");

  // ---- a good run's report -------------------------------------------------
  {
    // Half a second of running events lets the page change and the layout settle; both the picture
    // and the item rectangles are taken after it.
    QTest::qWait(500);
    const QImage shot = window->grabWindow();
    shot.save(scene.folder() + QStringLiteral("/preview-success-report.png"), "PNG");
    std::printf("preview-success-report.png: %d x %d\n", shot.width(), shot.height());
    QQuickItem* page = TopPage(window);
    QQuickItem* border = FindFirstItem(page, QStringLiteral("borderReportRectangle"));
    QQuickItem* band = FindFirstItem(page, QStringLiteral("classificationBand"));
    // Without the box or the band the measurements below have nothing to compare with, so the
    // scene ends here.
    if (!border || !border->isVisible() || !band)
      return failures + Fail("preview-success-report.png: no report box");
    const QRectF box = ItemSceneRect(border);
    int cells = 0;
    double right = 0;
    for (const char* name : {"presetHeader", "totalCell", "existingCell", "newCell", "firstSourceCell",
                             "secondSourceCell", "responsivityCell", "twinklerCell"}) {
      for (QQuickItem* cell : Shown(page, name)) {
        ++cells;
        const QRectF r = ItemSceneRect(cell);
        right = std::max(right, r.right());
        // The box is shrunk by 2 pixels on each side, so a cell touching the border counts as
        // outside. With a box from 100 to 700, a cell may reach from 102 to 698.
        if (!box.adjusted(2, 2, -2, -2).contains(r))
          failures += Fail(std::string("preview-success-report.png: a ") + name + " lies outside the box");
      }
    }
    const QRectF b = ItemSceneRect(band);
    std::printf("preview-success-report.png: %d cells, box %.0f,%.0f %.0fx%.0f, band to %.0f, last column to %.0f\n",
                cells, box.x(), box.y(), box.width(), box.height(), b.right(), right);
    // Eight names times three presets make 24 cells. A hidden cell is not counted, so a row that
    // is missing in one column shows up here.
    if (cells != 3 * 8)
      failures += Fail("preview-success-report.png: not eight rows of three cells");
    // The right edge is the largest one of all the cells found, so the band has to end where the
    // widest row ends, to within half a pixel.
    if (std::abs(b.right() - right) > 0.5)
      failures += Fail("preview-success-report.png: the band does not reach over the last column");
    // The band and the total row are drawn darker than the page.
    if (PixelsNear(shot, b.toRect().adjusted(220, 4, -4, -4), QColor(0x13, 0x13, 0x13), 4) < 100)
      failures += Fail("preview-success-report.png: the band is not drawn over the preset columns");
    for (const char* name : {"useCorrectionSwitch", "replaceBadPixelsSwitch", "displayBadPixelsSwitch"}) {
      QQuickItem* control = FindFirstItem(page, QLatin1String(name));
      // The switches stand below the report, so the bottom edge is the one tested: a report grown
      // too high would push them out of the window.
      if (!control || !control->isVisible() || ItemSceneRect(control).bottom() > window->height())
        failures += Fail(std::string("preview-success-report.png: ") + name + " is not shown inside the window");
    }
    failures += CheckNoTextCut(page, "preview-success-report.png");
  }

  // ---- a failed run -----------------------------------------------------------
  QMetaObject::invokeMethod(window, "popBackOne");
  // The model was left at DONE by the first run. Going through COMPUTING_COEFFS makes the DONE
  // below a change of state again, and the new result is set between the two.
  model->setStateForTest(UserCorrectionModel::COMPUTING_COEFFS);
  model->setResultForTest(UserCorrectionModel::FAILED_TO_ACQUIRE_FRAMES);
  model->setStateForTest(UserCorrectionModel::DONE);
  if (!WaitForPreview(window))
    return failures + Fail("the failed run shows no last page");
  {
    QTest::qWait(500);
    const QImage shot = window->grabWindow();
    shot.save(scene.folder() + QStringLiteral("/preview-failure.png"), "PNG");
    QQuickItem* page = TopPage(window);
    int orange = 0;
    for (const char* name : {"processFailedText", "framesFailedText"}) {
      QQuickItem* text = FindFirstItem(page, QLatin1String(name));
      if (!text || !text->isVisible())
        failures += Fail(std::string("preview-failure.png: no ") + name);
      else
        orange += PixelsNear(shot, ItemSceneRect(text).toRect(), kOrange, 40);
    }
    std::printf("preview-failure.png: %d x %d, %d orange text pixels\n", shot.width(), shot.height(), orange);
    // The count is the sum over both texts. A missing text has been reported above and adds no
    // pixels here.
    if (orange < 200)
      failures += Fail("preview-failure.png: the failure is not told in orange");
    for (const char* name : {"reportBox", "switchesGridLayout"}) {
      QQuickItem* item = FindFirstItem(page, QLatin1String(name));
      // An item that was not created and one that is hidden are equally good: neither is seen
      // after a failure.
      if (item && item->isVisible())
        failures += Fail(std::string("preview-failure.png: ") + name + " shows after a failure");
    }
    failures += CheckNoTextCut(page, "preview-failure.png");
  }

  // The wizard is hidden, with up to 5 s to do so, before the camera view it belongs to is
  // removed.
  module->userCorrectionWindowModel()->setProperty("windowVisible", false);
  (void)QTest::qWaitFor([&] { return !window->isVisible(); }, 5000);
  RemoveCameraViews(scene, support);
  return failures;
}

} // namespace

// The first argument is the word that picks this scene on the command line shown at the top.
QOR_SHOT_WINDOW_SCENE("wizardpreview", ShootPreview, 1280, 800, kShootWait);
