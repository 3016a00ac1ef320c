// Photographs the user correction wizard of the test-only stand-in camera's
// image view (cameras are not part of this program) under an X server of
// its own, a Two Point run started from the image view's correction menu:
//   qorapp_shots wizard <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. "Perform New Correction..." then "Two Point": the wizard on its setup
//    page, wizard-setup.png: the window 860 x 800, five steps and four
//    arrows of 28 pixels in the step bar, Setup in progress, no arrow green,
//    Cancel and Next inside the window.
// 2. Next: the how-to panel, wizard-howto.png: both pictures drawn (the
//    close one light all over, the far one light in the middle and dark in
//    its corners), the arrow after Setup green.
// 3. Acquire: the first source counting, wizard-acquiring.png: the
//    counter, Abort in the middle of the footer.
// 4. The second source acquired: the compute page, wizard-compute.png: the
//    three arrows after the done steps green, the last one white.
// Then Accept hides the window, and a Bad Pixel Detection run follows,
// two presets sequencing with the camera's own correction on for one:
// 5. The setup page, every option on and the low A/D limit emptied,
//    scrolled half way, setup-all-options.png: the multi-preset warning
//    with both sentences drawn orange, the limit rows right of their
//    switches, the emptied field's red border, no label clipped.
// 6. Every option off, setup-none-notice.png: the orange notice.
// 7. Run to its end, "Recompute Bad Pixels": the dialog with the run's
//    values, recompute-dialog.png: centred, its fields inside it.
// 8. Every switch turned off in the dialog, recompute-dialog-notice.png:
//    the notice naming the responsivity limit (no second source), the
//    orange warning, Recompute off. One switch on again and Recompute: the
//    camera recomputes once with the dialog's values.

#include "../qml/ImageViewTestSupport.h"
#include "ShotScenes.h"
#include "SceneSupport.h"
#include "WindowPictures.h"
#include "app/backend/Backend.h"
#include "app/camera/UserCorrectionModel.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// Given to the scene's registration on the last line. It is far longer than any one wait in the
// scene, the longest of which are 20 s for a bad-pixel run and for its recompute.
constexpr auto kShootWait = std::chrono::seconds(240);

// The dark green of a done step's arrow, half as bright as Qt::green, which is (0, 255, 0).
const QColor kGreen(0, 128, 0);

// Searches the object tree, where the window's pages and the popups of the menu are found by name.
// Items that hang only in the visual tree need ItemIn instead. Null for no root, so calls can be
// nested and used in waits before the item exists.
QQuickItem* NamedItem(QObject* root, const char* name)
{
  return root ? root->findChild<QQuickItem*>(QLatin1String(name)) : nullptr;
}

// The page now on top of the wizard's stack, or null while there is no window, stack or page. It
// is read anew at each call, because every step of the run can bring another page.
QQuickItem* TopPage(QQuickWindow* window)
{
  QQuickItem* stack = NamedItem(window, "stackView");
  return stack ? stack->property("currentItem").value<QQuickItem*>() : nullptr;
}

// Where the window's item of that name lies, empty for none.
QRect WindowRect(QQuickWindow* window, const char* name)
{
  // The first item of the name counts, whether shown or not. The rectangle is rounded to whole
  // pixels, as it is used to count pixels in a picture.
  QQuickItem* item = FindFirstItem(window->contentItem(), QLatin1String(name));
  return item ? ItemSceneRect(item).toRect() : QRect();
}

// The top page's form loaded and drawn.
bool WaitForPage(QQuickWindow* window, const char* page)
{
  // Name and status are both needed: the name tells that the right page is on top, and status 1, a
  // Loader's ready, that its form exists. Runs events for up to 10 s.
  return QTest::qWaitFor(
      [&] {
        QQuickItem* top = TopPage(window);
        return top && top->objectName() == QLatin1String(page) && top->property("status").toInt() == 1;
      },
      10000);
}

// The picture written to the folder is also the one returned, so the checks judge exactly what a
// person sees in the PNG.
QImage ShootWindow(CScene& scene, QQuickWindow* window, const char* name)
{
  // Running events for 400 ms lets page changes and colour changes finish. A grab taken earlier
  // could catch an arrow between white and green.
  QTest::qWait(400);
  const QImage shot = window->grabWindow();
  shot.save(scene.folder() + QStringLiteral("/") + QLatin1String(name), "PNG");
  std::printf("%s: %d x %d\n", name, shot.width(), shot.height());
  return shot;
}

// The step bar: icons shown ("-" hidden), each visible arrow's width and
// colour (g green, w white) by its pixels.
int CheckStepBar(const QImage& shot, QQuickWindow* window, const char* name, const std::string& icons,
                 const std::string& arrows)
{
  // Both strings are built from what is on the screen and compared whole at the end, so a failure
  // message shows the entire bar and not just the first wrong step.
  int failures = 0;
  std::string shown;
  // The position in the string is the position in this list. A Two Point run has no single-source
  // step, so its second place is "-": "p-tttt" is Setup in progress and four steps to come.
  for (const char* icon : {"setupPSIcon", "acquireOnlyPSIcon", "acquireFirstPSIcon", "acquireSecondPSIcon",
                           "computePSIcon", "acceptPSIcon"}) {
    QQuickItem* item = NamedItem(window, icon);
    const bool visible = item && item->isVisible();
    // Done is asked first, so an item with both properties set reads "d". One with neither is
    // still to do and reads "t".
    shown += visible ? (item->property("done").toBool() ? "d" : item->property("inProgress").toBool() ? "p" : "t")
                     : "-";
    if (visible && (item->width() != 130 || item->height() != 100))
      failures += Fail(std::string(name) + ": " + icon + " is not 130 x 100");
  }
  std::string colours;
  for (const char* arrow : {"setupArrow", "acquireOnlyArrow", "acquireFirstArrow", "acquireSecondArrow",
                            "computeArrow"}) {
    QQuickItem* item = NamedItem(window, arrow);
    // Unlike the icons, a hidden arrow leaves no mark. Four letters therefore also mean that
    // exactly four arrows are shown, which is how a fifth or a missing one is noticed.
    if (!item || !item->isVisible())
      continue;
    if (item->width() != 28)
      failures += Fail(std::string(name) + ": " + arrow + " is not 28 wide");
    const int green = PixelsNear(shot, ItemSceneRect(item).toRect(), kGreen, 30);
    const int white = PixelsNear(shot, ItemSceneRect(item).toRect(), QColor(Qt::white), 30);
    // An arrow covers only part of its rectangle, so more than 60 matching pixels are enough.
    // Green is tried first; an arrow with neither colour becomes "?", which no expected string
    // contains.
    colours += green > 60 ? "g" : white > 60 ? "w" : "?";
  }
  std::printf("%s: steps %s, arrows %s\n", name, shown.c_str(), colours.c_str());
  if (shown != icons)
    failures += Fail(std::string(name) + ": the steps read " + shown + ", not " + icons);
  if (colours != arrows)
    failures += Fail(std::string(name) + ": the arrows are drawn " + colours + ", not " + arrows);
  return failures;
}

// Every shown footer button lies inside the window.
int CheckFooter(QQuickWindow* window, const char* name, const std::vector<const char*>& buttons)
{
  int failures = 0;
  // The rectangle test wants the whole button inside, not just a part. In a window 860 wide the
  // last column a button may cover is 859.
  const QRect inside(0, 0, window->width(), window->height());
  for (const char* button : buttons) {
    QQuickItem* item = NamedItem(window, button);
    const QRect r = item ? ItemSceneRect(item).toRect() : QRect();
    if (!item || !item->isVisible() || r.isEmpty() || !inside.contains(r))
      failures += Fail(std::string(name) + ": " + button + " is not shown inside the window");
  }
  return failures;
}

// The item of that name in the visual tree below `root` (a popup's items
// are not its object children).
QQuickItem* ItemIn(QQuickItem* root, const char* name)
{
  return FindFirstItem(root, QLatin1String(name));
}

// A text clipped in its item: wider (or, wrapped, higher) than it is drawn.
int CheckNotClipped(QQuickItem* root, const char* shot)
{
  int failures = 0;
  // Ends the walk at a hidden item, as its children are not seen either. No item at all counts as
  // nothing clipped.
  if (!root || !root->isVisible())
    return 0;
  // Only text items have this property; for the others the value is invalid and just their
  // children are looked at.
  const QVariant truncated = root->property("truncated");
  if (truncated.isValid() && truncated.toBool()) {
    const QString text = root->property("text").toString();
    failures += Fail(std::string(shot) + ": \"" + qPrintable(text) + "\" is clipped");
  }
  // Goes by the visual children, so the content of a scrolling page or of a dialog is reached as
  // well.
  for (QQuickItem* child : root->childItems())
    failures += CheckNotClipped(child, shot);
  return failures;
}

// Every limit and value row starts at the right end of its switch's
// indicator.
int CheckRowsRightOfSwitches(QQuickItem* root, const char* shot,
                             const std::vector<std::pair<const char*, const char*>>& rows)
{
  // The distance is taken between left edges in window coordinates, so it does not matter that the
  // row and its switch have different parents.
  int failures = 0;
  for (const auto& [switchName, rowName] : rows) {
    QQuickItem* optionSwitch = ItemIn(root, switchName);
    QQuickItem* row = ItemIn(root, rowName);
    // A row that is not shown is reported and skipped, since its position would mean nothing. The
    // switch only has to exist.
    if (!optionSwitch || !row || !row->isVisible()) {
      failures += Fail(std::string(shot) + ": " + rowName + " is not shown");
      continue;
    }
    const auto* indicator = optionSwitch->property("indicator").value<QQuickItem*>();
    const double indent = indicator ? indicator->implicitWidth() : 0;
    const double left = ItemSceneRect(row).left() - ItemSceneRect(optionSwitch).left();
    std::printf("%s: %s %.0f right of %s\n", shot, rowName, left, switchName);
    // With an indicator 48 wide, the row must start between 47.5 and 48.5 to the right of the
    // switch's left edge. A missing indicator gives an indent of 0 and fails, instead of passing
    // for a row that is flush with its switch.
    if (indent <= 0 || std::abs(left - indent) > 0.5)
      failures += Fail(std::string(shot) + ": " + rowName + " is not right of its switch's indicator");
  }
  return failures;
}

// Clicks the field in its own window, replaces its text and leaves it by Tab.
void TypeIntoWindow(CScene& scene, QQuickWindow* window, QQuickItem* field, const QString& text)
{
  // The wizard is a window of its own, and a field gets its active focus only in the active
  // window. The wait for it is bounded to 2 s, and typing goes on whatever it returns.
  window->requestActivate();
  (void)QTest::qWaitForWindowActive(window, 2000);
  scene.Click(field);
  // The click normally gives the focus; it is forced where it did not, as the keys below go to
  // whichever item has it.
  if (!field->hasActiveFocus())
    field->forceActiveFocus();
  // Selecting everything and deleting it empties the field whatever it held. With an empty text
  // nothing is typed afterwards, which is how the scene makes an emptied limit.
  QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(window, Qt::Key_Delete);
  for (const QChar c : text)
    QTest::keyClick(window, c.toLatin1());
  // Leaving the field ends the editing, so the value is taken over or the field marked before the
  // caller looks.
  QTest::keyClick(window, Qt::Key_Tab);
}

// The second run of the scene, in the same camera view and wizard window after the first one was
// accepted. Each part leaves the options as the next one needs them: all on, all off, two on for
// the run, all off in the dialog, then one on. A step that later ones need returns at once; other
// failures are added up.
int ShootBadPixelOptions(CScene& scene, ImageViewTestSupport& support, LiveDocumentStandIn* document,
                         QQuickItem* moduleView)
{
  int failures = 0;
  UserCorrectionModel* model = document->liveSource()->userCorrectionModel();
  document->liveSource()->setHasCameraModel(true);
  // The mask 4 is bit 2, and the presets reported next are 0x05, the bits 0 and 2. So exactly one
  // of the two presets has the camera's correction on, and the setup page has reason to show both
  // sentences of its warning.
  document->liveSource()->cameraModel()->setProperty("hasNucMask", 4);
  support.reportPresets(document, 0x05, true, false, -1);
  model->setNumFrames(30);
  model->setTwinklerNumFrames(30);
  for (const char* flag : {"useFactoryBadPixels", "detectADBadPixels", "detectGainBadPixels", "detectTwinklingPixels"})
    model->setProperty(flag, true);
  // Lets the reported presets and options reach the items before the menu is opened.
  QTest::qWait(300);
  // The button makes the menu on its first click.
  if (!scene.Click(FindFirstItem(moduleView, QStringLiteral("cocaButton"))))
    return Fail("no correction button");
  auto* coca = moduleView->findChild<QObject*>(QStringLiteral("cocaPopup"));
  if (!WaitOpened(coca, 5000))
    return Fail("the correction button did not open the menu again");
  auto* process = coca->findChild<QObject*>(QStringLiteral("correctionPopup"));
  if (!scene.Click(NamedItem(coca, "performNewButton")) || !WaitOpened(process, 5000) ||
      !scene.Click(NamedItem(process, "badPixelDetectionButton")))
    return Fail("no \"Bad Pixel Detection Only\" in the process popup");
  // The window may still exist from the first run, so finding it is not enough: it has to become
  // visible and bring its setup page to the top again.
  QQuickWindow* window = moduleView->findChild<QQuickWindow*>(QStringLiteral("userCorrectionWindow"));
  if (!window || !QTest::qWaitFor([&] { return window->isVisible(); }, 10000) || !WaitForPage(window, "setupPage"))
    return Fail("the wizard did not show for bad pixels");
  // The page on the stack loads its form, and the loaded item is what holds the fields, the
  // switches and the scrolling.
  QQuickItem* form = TopPage(window)->property("item").value<QQuickItem*>();
  if (!form)
    return Fail("no setup page");

  // ---- every option, the low A/D limit emptied, scrolled ----------------------
  TypeIntoWindow(scene, window, NamedItem(form, "lowADCountLimitTextField"), QString());
  auto* flickable = form->property("contentItem").value<QQuickItem*>();
  // How much of the page does not fit. Zero or less means that everything is in view and nothing
  // has to be scrolled.
  const double overflow = form->property("contentHeight").toDouble() - form->height();
  std::printf("setup-all-options.png: the page is %.0f higher than its view\n", overflow);
  // Half way: the options' end comes into view, the warning's lower half
  // stays.
  if (flickable && overflow > 0)
    flickable->setProperty("contentY", std::floor(overflow / 2));
  {
    const QImage shot = ShootWindow(scene, window, "setup-all-options.png");
    QQuickItem* warning = NamedItem(form, "multiPresetWarningText");
    const QString text = warning ? warning->property("text").toString() : QString();
    std::printf("setup-all-options.png: warning \"%s\"\n", qPrintable(text));
    if (text != QLatin1String("Warning: Multiple presets are being shown. The camera's NUC is active for at least one "
                              "of the presets."))
      failures += Fail("setup-all-options.png: the warning does not carry both sentences");
    // Scrolling has moved part of the warning out of the form's view. Only what is left of it
    // there can be found in the picture.
    const QRect shown = ItemSceneRect(warning).toRect().intersected(ItemSceneRect(form).toRect());
    const int orange = PixelsNear(shot, shown, QColor(0xff, 0x6a, 0x00), 20);
    std::printf("setup-all-options.png: %d orange warning pixels\n", orange);
    // The limit follows the visible size: with 600 x 30 pixels of the warning in view, 6000 of its
    // 18000 pixels must be orange.
    if (orange < shown.width() * shown.height() / 3)
      failures += Fail("setup-all-options.png: the warning is not drawn orange");
    const QRect field = ItemSceneRect(NamedItem(form, "lowADCountLimitTextField")).toRect();
    const int red = PixelsNear(shot, field, QColor(Qt::red), 40);
    std::printf("setup-all-options.png: %d red border pixels on the emptied field\n", red);
    // The red of one full edge is enough, which leaves room for rounded corners. A field of 80 x
    // 30 with a border one pixel wide has 216 border pixels, and 80 are asked for.
    if (red < field.width())
      failures += Fail("setup-all-options.png: the emptied field has no red border");
    // The twinkler switch stands here twice because two rows belong to it.
    failures += CheckRowsRightOfSwitches(form, "setup-all-options.png",
                                         {{"adCountLimitsSwitch", "adCountLimitsRow"},
                                          {"responsivityLimitSwitch", "responsivityLimitsRow"},
                                          {"detectTwinklingSwitch", "twinklerFramesRow"},
                                          {"detectTwinklingSwitch", "maxPixelDeltaRow"}});
    failures += CheckNotClipped(form, "setup-all-options.png");
  }

  // ---- no option: the notice ---------------------------------------------------------
  for (const char* name : {"useCameraBadPixelsSwitch", "adCountLimitsSwitch", "responsivityLimitSwitch",
                           "detectTwinklingSwitch"})
    scene.Click(NamedItem(form, name));
  {
    // All four options had been turned on through the model, so one click on each of their
    // switches turned it off.
    const QImage shot = ShootWindow(scene, window, "setup-none-notice.png");
    QQuickItem* notice = NamedItem(form, "noneSelectedNotice");
    // A hidden notice gives an empty rectangle and fails by that, whatever lies at its place in
    // the picture.
    const QRect at = notice && notice->isVisible() ? ItemSceneRect(notice).toRect() : QRect();
    const int orange = PixelsNear(shot, at, QColor(0xff, 0x6a, 0x00), 40);
    std::printf("setup-none-notice.png: %d orange notice pixels\n", orange);
    if (at.isEmpty() || orange < 100)
      failures += Fail("setup-none-notice.png: the notice is not shown in orange");
    failures += CheckNotClipped(form, "setup-none-notice.png");
  }

  // ---- the run, then the recompute dialog --------------------------------------
  scene.Click(NamedItem(form, "adCountLimitsSwitch"));
  // With the A/D limits this makes two options on for the run; the camera's bad pixels and the
  // responsivity limit stay off. The dialog at the end starts from these options.
  scene.Click(NamedItem(form, "detectTwinklingSwitch"));
  TypeIntoWindow(scene, window, NamedItem(form, "lowADCountLimitTextField"), QStringLiteral("500"));
  // The value has to be in the model before the run starts, because the dialog is later expected
  // to show the same 500.
  if (model->adMinValue() != 500)
    failures += Fail("the typed low A/D limit was not written");
  // From here the model carries the run on by itself; the scene only presses Next and Acquire and
  // waits for the outcome.
  model->setAutoAdvance(true);
  if (!scene.Click(NamedItem(window, "nextButton")) ||
      !QTest::qWaitFor([&] { return model->nucState() == UserCorrectionModel::WAIT_SOURCE_ONE; }, 5000))
    return failures + Fail("Next did not start the bad-pixel run");
  QTest::qWait(300);
  // The run is taken as ended when the button to recompute is shown. It may not exist until then,
  // hence the null test inside the wait.
  if (!scene.Click(NamedItem(window, "acquireButton")) ||
      !QTest::qWaitFor([&] { QQuickItem* b = NamedItem(window, "recomputeButton"); return b && b->isVisible(); },
                       20000))
    return failures + Fail("the bad-pixel run did not end");
  QTest::qWait(300);
  // A popup is an object but not an item, so it is looked up as a plain QObject.
  auto* dialog = window->findChild<QObject*>(QStringLiteral("recomputeBadPixelsDialog"));
  if (!scene.Click(NamedItem(window, "recomputeButton")) || !WaitOpened(dialog, 5000))
    return failures + Fail("\"Recompute Bad Pixels\" did not open its dialog");
  // The popup's own item, holding its content, header and footer.
  auto* content = dialog->property("contentItem").value<QQuickItem*>();
  // Header and footer are not below the content item, so the search has to start one level higher,
  // at the parent they share.
  QQuickItem* dialogItem = content ? content->parentItem() : nullptr;
  if (!dialogItem)
    return failures + Fail("the dialog has no item");
  // The background fills the dialog's outline, so its rectangle stands for the dialog in the
  // checks below.
  const QRect dialogRect = ItemSceneRect(dialog->property("background").value<QQuickItem*>()).toRect();
  {
    const QImage shot = ShootWindow(scene, window, "recompute-dialog.png");
    std::printf("recompute-dialog.png: the dialog at %d,%d %dx%d in %dx%d\n", dialogRect.x(), dialogRect.y(),
                dialogRect.width(), dialogRect.height(), window->width(), window->height());
    // One pixel of difference comes from whole-number centres. A dialog 400 wide at 230 covers 230
    // to 629 and has its centre at 429, while half of 860 is 430. Only the horizontal centre is
    // compared; vertically the dialog just has to fit.
    if (!QRect(0, 0, window->width(), window->height()).contains(dialogRect) ||
        std::abs(dialogRect.center().x() - window->width() / 2) > 1)
      failures += Fail("recompute-dialog.png: the dialog is not centred inside the window");
    for (const char* name : {"lowADCountLimitTextField", "highADCountLimitTextField", "maxPixelDeltaTextField"}) {
      // The setup page has fields of the same names, so the search is kept to the dialog's own
      // tree.
      QQuickItem* field = ItemIn(dialogItem, name);
      const QRect r = field ? ItemSceneRect(field).toRect() : QRect();
      if (r.isEmpty() || !dialogRect.contains(r))
        failures += Fail(std::string("recompute-dialog.png: ") + name + " is not inside the dialog");
    }
    const QString low = ItemIn(dialogItem, "lowADCountLimitTextField")->property("text").toString();
    std::printf("recompute-dialog.png: low A/D limit \"%s\"\n", qPrintable(low));
    // The 500 typed on the setup page has come through the model into the dialog.
    if (low != QLatin1String("500"))
      failures += Fail("recompute-dialog.png: the dialog does not show the run's limit");
    failures += CheckRowsRightOfSwitches(dialogItem, "recompute-dialog.png",
                                         {{"adCountLimitsSwitch", "adCountLimitsRow"},
                                          {"detectTwinklingSwitch", "twinklingRow"}});
    failures += CheckNotClipped(dialogItem, "recompute-dialog.png");
  }
  for (const char* name : {"useCameraBadPixelsSwitch", "adCountLimitsSwitch", "detectTwinklingSwitch"}) {
    QQuickItem* optionSwitch = ItemIn(dialogItem, name);
    // A click toggles, so only a switch that is on may be clicked; one that is off already would
    // be turned on.
    if (optionSwitch && optionSwitch->property("checked").toBool())
      scene.Click(optionSwitch);
  }
  {
    const QImage shot = ShootWindow(scene, window, "recompute-dialog-notice.png");
    QQuickItem* warning = ItemIn(dialogItem, "atLeastOneSelectedWarningText");
    const QRect at = warning && warning->isVisible() ? ItemSceneRect(warning).toRect() : QRect();
    const int orange = PixelsNear(shot, at, QColor(0xff, 0x6a, 0x00), 40);
    std::printf("recompute-dialog-notice.png: %d orange warning pixels\n", orange);
    if (at.isEmpty() || orange < 60 || !dialogRect.contains(at))
      failures += Fail("recompute-dialog-notice.png: the warning is not shown in orange inside the dialog");
    // The line for the missing second source and the notice around it must both be visible: a line
    // alone could belong to a notice that is not shown.
    QQuickItem* line = ItemIn(dialogItem, "cannotChangeLine_haveSourceTwo");
    if (!line || !line->isVisible() || !ItemIn(dialogItem, "cannotChangeNotice")->isVisible())
      failures += Fail("recompute-dialog-notice.png: the notice does not name the responsivity limit");
    QQuickItem* recompute = FindFirstItem(dialogItem, QStringLiteral("recomputeConfirmButton"));
    // A missing button fails like an enabled one, so the check cannot pass because the name was
    // not found.
    if (!recompute || recompute->isEnabled())
      failures += Fail("recompute-dialog-notice.png: Recompute is enabled with no option");
    // The arrows of a switched-off row are gray.
    const QRect arrow = ItemSceneRect(ItemIn(ItemIn(dialogItem, "adCountLimitsRow"), "lowLimitIcon")).toRect();
    const int gray = PixelsNear(shot, arrow, QColor(0x80, 0x80, 0x80), 30);
    const int white = PixelsNear(shot, arrow, QColor(Qt::white), 30);
    std::printf("recompute-dialog-notice.png: the low arrow %d gray, %d white pixels\n", gray, white);
    // Both counts are needed: enough gray shows that the arrow is drawn, and almost no white that
    // it is not drawn as for a row in use. Five pixels are allowed for blended edges.
    if (gray < 30 || white > 5)
      failures += Fail("recompute-dialog-notice.png: the switched-off row's arrow is not gray");
    failures += CheckNotClipped(dialogItem, "recompute-dialog-notice.png");
  }
  scene.Click(ItemIn(dialogItem, "adCountLimitsSwitch"));
  // Forgets the calls of the run before, so that the list read after the click holds what
  // Recompute caused and nothing else.
  model->clearCalls();
  if (!scene.Click(FindFirstItem(dialogItem, QStringLiteral("recomputeConfirmButton"))) ||
      !QTest::qWaitFor([&] { return !dialog->property("visible").toBool(); }, 5000))
    return failures + Fail("Recompute did not close the dialog");
  const QVariantList calls = model->calls();
  // The run had twinkling detection on and the dialog turned it off, so finding it off shows that
  // the dialog's choices were written. The A/D detection is on again with its limit still 500, and
  // the single call is the recompute itself.
  if (calls.size() != 1 || calls.at(0).toList().value(0).toString() != QLatin1String("recompute") ||
      model->adMinValue() != 500 || model->detectTwinklingPixels() || !model->detectADBadPixels())
    failures += Fail("Recompute did not write the dialog's options and recompute once");
  // The end of the recompute is told by the Accept button being shown, with the same 20 s as the
  // run had.
  if (!QTest::qWaitFor([&] { QQuickItem* b = NamedItem(window, "acceptButton"); return b && b->isVisible(); }, 20000))
    return failures + Fail("the recompute did not end");
  QTest::qWait(300);
  scene.Click(NamedItem(window, "acceptButton"));
  // The window is hidden and not destroyed, so the pointer can still be asked here.
  if (!QTest::qWaitFor([&] { return !window->isVisible(); }, 5000))
    failures += Fail("Accept did not hide the wizard after the recompute");
  return failures;
}

// Plays a Two Point run as a user would, by clicks in the menu and the wizard, and holds the model
// still at each step that is photographed. Auto-advance is the switch for that: off before a
// picture, on to let the run reach the next step. The bad-pixel run follows in the same view. A
// step that later ones depend on ends the scene when it fails, while wrong details are only
// counted.
int ShootWizard(CScene& scene)
{
  int failures = 0;
  ImageViewTestSupport support;
  ImageryViewModuleModel* module = AddReadyCameraView(scene, support, QStringLiteral("Stand-in camera"));
  auto* document = module ? qobject_cast<LiveDocumentStandIn*>(module->documentModel()) : nullptr;
  if (!document)
    return Fail("no stand-in camera view");
  support.reportPresets(document, 0x01, false, false, 0);
  UserCorrectionModel* model = document->liveSource()->userCorrectionModel();
  // The second number of the counter checked while acquiring, "37 / 100".
  model->setNumFrames(100);
  QQuickItem* moduleView = module->view();
  QTest::qWait(500);

  // ---- the setup page -----------------------------------------------------
  // The button makes the menu on its first click.
  if (!scene.Click(FindFirstItem(moduleView, QStringLiteral("cocaButton"))))
    return failures + Fail("no correction button");
  auto* coca = moduleView->findChild<QObject*>(QStringLiteral("cocaPopup"));
  // The process popup is looked up inside this menu, and its button can only be clicked once the
  // menu is open.
  if (!WaitOpened(coca, 5000))
    return failures + Fail("the correction button did not open the menu");
  auto* process = coca->findChild<QObject*>(QStringLiteral("correctionPopup"));
  if (!scene.Click(NamedItem(coca, "performNewButton")) || !WaitOpened(process, 5000))
    return failures + Fail("\"Perform New Correction...\" did not open the process popup");
  if (!scene.Click(NamedItem(process, "twoPointButton")))
    return failures + Fail("no \"Two Point\" in the process popup");
  QQuickWindow* window = nullptr;
  if (!QTest::qWaitFor(
          [&] {
            window = moduleView->findChild<QQuickWindow*>(QStringLiteral("userCorrectionWindow"));
            // WaitForPage waits by itself for up to 10 s within one pass of this wait, so the 15 s
            // outside are looked at only between such passes.
            return window && window->isExposed() && WaitForPage(window, "setupPage");
          },
          15000))
    return failures + Fail("the wizard did not show its setup page");
  {
    const QImage shot = ShootWindow(scene, window, "wizard-setup.png");
    if (window->width() != 860 || window->height() != 800)
      failures += Fail("wizard-setup.png: the window is not 860 x 800");
    std::printf("wizard-setup.png: title \"%s\"\n", qPrintable(window->title()));
    // Nothing is done yet: Setup is in progress, the four other shown steps are to come, and all
    // four arrows are white.
    failures += CheckStepBar(shot, window, "wizard-setup.png", "p-tttt", "wwww");
    failures += CheckFooter(window, "wizard-setup.png", {"cancelButton", "nextButton"});
  }

  // ---- the how-to panel ------------------------------------------------------
  model->setAutoAdvance(false);
  // Auto-advance has just been turned off, so the run stays at the first source while the how-to
  // panel is photographed.
  if (!scene.Click(NamedItem(window, "nextButton")) || !WaitForPage(window, "acquireFirstSourcePage"))
    return failures + Fail("Next did not bring the first source's page");
  // A missing button is only counted here. The picture is still taken, and the click on the same
  // button further down ends the scene if it cannot be pressed.
  if (!QTest::qWaitFor(
          [&] { return NamedItem(window, "acquireButton") && NamedItem(window, "acquireButton")->isVisible(); }, 5000))
    failures += Fail("wizard-howto.png: no Acquire button shown");
  {
    const QImage shot = ShootWindow(scene, window, "wizard-howto.png");
    // Setup is now done and the first source in progress, so the first arrow alone has turned
    // green.
    failures += CheckStepBar(shot, window, "wizard-howto.png", "d-pttt", "gwww");
    failures += CheckFooter(window, "wizard-howto.png", {"cancelButton", "acquireButton"});
    const QRect close = WindowRect(window, "justRightImage");
    const QRect far = WindowRect(window, "tooFarImage");
    const int light = PixelsNear(shot, close, QColor(249, 249, 249), 10);
    // Cutting 60 pixels from each side of the 240 x 237 picture leaves 120 x 117 in its middle,
    // 14040 pixels.
    const int middle = PixelsNear(shot, far.adjusted(60, 60, -60, -60), QColor(250, 250, 250), 10);
    // Only the top-left corner is sampled, a square of 20 x 20 and so 400 pixels, of which half
    // must be dark.
    const int corners = PixelsNear(shot, QRect(far.topLeft(), QSize(20, 20)), QColor(15, 15, 15), 12);
    std::printf("wizard-howto.png: pictures %dx%d and %dx%d; %d light, %d light middle, %d dark corner pixels\n",
                close.width(), close.height(), far.width(), far.height(), light, middle, corners);
    if (close.size() != QSize(240, 237) || far.size() != QSize(240, 237))
      failures += Fail("wizard-howto.png: the pictures are not at their size");
    // Nine tenths of the near picture are 51192 of its 56880 pixels. The middle of the far one
    // needs 9000 of 14040, which leaves room for the light area to be round. An image that failed
    // to load would show neither.
    if (light < close.width() * close.height() * 9 / 10 || middle < 100 * 100 * 9 / 10 || corners < 200)
      failures += Fail("wizard-howto.png: the pictures are not drawn");
  }

  // ---- acquiring the first source -------------------------------------------
  if (!scene.Click(NamedItem(window, "acquireButton")) ||
      !QTest::qWaitFor([&] { return model->nucState() == UserCorrectionModel::ACQUIRE_SOURCE_ONE; }, 5000))
    return failures + Fail("Acquire did not start the acquisition");
  // With auto-advance off the count stays where it is set, so the text in the picture is known
  // beforehand.
  model->setCurrentFrame(37);
  {
    const QImage shot = ShootWindow(scene, window, "wizard-acquiring.png");
    failures += CheckStepBar(shot, window, "wizard-acquiring.png", "d-pttt", "gwww");
    failures += CheckFooter(window, "wizard-acquiring.png", {"abortButton"});
    // Looked for below the top page, so that a counter on a page covered by it is not read
    // instead.
    QQuickItem* counter = NamedItem(TopPage(window), "frameCountText");
    const QString text = counter ? counter->property("text").toString() : QString();
    std::printf("wizard-acquiring.png: counter \"%s\"\n", qPrintable(text));
    if (text != QLatin1String("37 / 100"))
      failures += Fail("wizard-acquiring.png: the counter does not read 37 / 100");
    const QRect abort = WindowRect(window, "abortButton");
    // Two pixels are allowed for rounding. In a window 860 wide the button's centre may lie from
    // 428 to 432.
    if (std::abs(abort.center().x() - window->width() / 2) > 2)
      failures += Fail("wizard-acquiring.png: Abort is not in the middle of the footer");
  }

  // ---- computing ------------------------------------------------------------------
  model->setAutoAdvance(true);
  // Auto-advance lets the first source finish. The model then waits for the second one, and its
  // page must be up as well, because the Acquire button is clicked on it.
  if (!QTest::qWaitFor([&] { return model->nucState() == UserCorrectionModel::WAIT_SOURCE_TWO; }, 10000) ||
      !WaitForPage(window, "acquireSecondSourcePage"))
    return failures + Fail("the first source was not acquired");
  // Turned off again before the click, so that the second acquisition cannot run through to the
  // end before the compute page is photographed.
  model->setAutoAdvance(false);
  QTest::qWait(300);
  if (!scene.Click(NamedItem(window, "acquireButton")) ||
      !QTest::qWaitFor([&] { return model->nucState() == UserCorrectionModel::ACQUIRE_SOURCE_TWO; }, 5000))
    return failures + Fail("Acquire did not start the second source");
  // Ends the acquisition by hand. The model then stays in this state, which in a free run might
  // pass too quickly for a picture.
  model->setStateForTest(UserCorrectionModel::COMPUTING_COEFFS);
  if (!WaitForPage(window, "computePage"))
    return failures + Fail("computing shows no compute page");
  {
    const QImage shot = ShootWindow(scene, window, "wizard-compute.png");
    // Setup and both sources are done, computing is in progress and Accept is to come. The arrow
    // after each of the three done steps is green and the one after computing still white.
    failures += CheckStepBar(shot, window, "wizard-compute.png", "d-ddpt", "gggw");
    failures += CheckFooter(window, "wizard-compute.png", {"abortButton"});
  }

  // ---- accepted -----------------------------------------------------------------
  model->setAutoAdvance(true);
  // With auto-advance back on, the run goes from computing to its end, which shows the Accept
  // button.
  if (!QTest::qWaitFor([&] { QQuickItem* a = NamedItem(window, "acceptButton"); return a && a->isVisible(); }, 10000))
    return failures + Fail("the run did not end");
  QTest::qWait(300);
  scene.Click(NamedItem(window, "acceptButton"));
  if (!QTest::qWaitFor([&] { return !window->isVisible(); }, 5000))
    failures += Fail("Accept did not hide the wizard");

  // Only started once the first wizard has been accepted, as it opens the same window again from
  // the same menu.
  failures += ShootBadPixelOptions(scene, support, document, moduleView);

  // The view is removed after both runs, since the second one uses its menu, its document and its
  // wizard window.
  RemoveCameraViews(scene, support);
  return failures;
}

} // namespace

// The first argument is the word that picks this scene on the command line shown at the top.
QOR_SHOT_WINDOW_SCENE("wizard", ShootWizard, 1280, 800, kShootWait);
