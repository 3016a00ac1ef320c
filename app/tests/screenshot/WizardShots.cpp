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
// Then Accept hides the window.

#include "../qml/ImageViewTestSupport.h"
#include "ShotScenes.h"
#include "SceneSupport.h"
#include "WindowPictures.h"
#include "app/backend/Backend.h"
#include "app/camera/UserCorrectionModel.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cstdio>
#include <string>

namespace {

constexpr auto kShootWait = std::chrono::seconds(240);

const QColor kGreen(0, 128, 0);

QQuickItem* NamedItem(QObject* root, const char* name)
{
  return root ? root->findChild<QQuickItem*>(QLatin1String(name)) : nullptr;
}

QQuickItem* TopPage(QQuickWindow* window)
{
  QQuickItem* stack = NamedItem(window, "stackView");
  return stack ? stack->property("currentItem").value<QQuickItem*>() : nullptr;
}

// Where the window's item of that name lies, empty for none.
QRect WindowRect(QQuickWindow* window, const char* name)
{
  QQuickItem* item = FindFirstItem(window->contentItem(), QLatin1String(name));
  return item ? ItemSceneRect(item).toRect() : QRect();
}

// The top page's form loaded and drawn.
bool WaitForPage(QQuickWindow* window, const char* page)
{
  return QTest::qWaitFor(
      [&] {
        QQuickItem* top = TopPage(window);
        return top && top->objectName() == QLatin1String(page) && top->property("status").toInt() == 1;
      },
      10000);
}

QImage ShootWindow(CScene& scene, QQuickWindow* window, const char* name)
{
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
  int failures = 0;
  std::string shown;
  for (const char* icon : {"setupPSIcon", "acquireOnlyPSIcon", "acquireFirstPSIcon", "acquireSecondPSIcon",
                           "computePSIcon", "acceptPSIcon"}) {
    QQuickItem* item = NamedItem(window, icon);
    const bool visible = item && item->isVisible();
    shown += visible ? (item->property("done").toBool() ? "d" : item->property("inProgress").toBool() ? "p" : "t")
                     : "-";
    if (visible && (item->width() != 130 || item->height() != 100))
      failures += Fail(std::string(name) + ": " + icon + " is not 130 x 100");
  }
  std::string colours;
  for (const char* arrow : {"setupArrow", "acquireOnlyArrow", "acquireFirstArrow", "acquireSecondArrow",
                            "computeArrow"}) {
    QQuickItem* item = NamedItem(window, arrow);
    if (!item || !item->isVisible())
      continue;
    if (item->width() != 28)
      failures += Fail(std::string(name) + ": " + arrow + " is not 28 wide");
    const int green = PixelsNear(shot, ItemSceneRect(item).toRect(), kGreen, 30);
    const int white = PixelsNear(shot, ItemSceneRect(item).toRect(), QColor(Qt::white), 30);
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
  const QRect inside(0, 0, window->width(), window->height());
  for (const char* button : buttons) {
    QQuickItem* item = NamedItem(window, button);
    const QRect r = item ? ItemSceneRect(item).toRect() : QRect();
    if (!item || !item->isVisible() || r.isEmpty() || !inside.contains(r))
      failures += Fail(std::string(name) + ": " + button + " is not shown inside the window");
  }
  return failures;
}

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
  model->setNumFrames(100);
  QQuickItem* moduleView = module->view();
  QTest::qWait(500);

  // ---- the setup page -----------------------------------------------------
  auto* coca = moduleView->findChild<QObject*>(QStringLiteral("cocaPopup"));
  if (!coca || !scene.Click(FindFirstItem(moduleView, QStringLiteral("cocaButton"))) || !WaitOpened(coca, 5000))
    return failures + Fail("the correction button did not open the menu");
  auto* process = coca->findChild<QObject*>(QStringLiteral("correctionPopup"));
  if (!scene.Click(NamedItem(coca, "performNewButton")) || !WaitOpened(process, 5000))
    return failures + Fail("\"Perform New Correction...\" did not open the process popup");
  if (!scene.Click(NamedItem(process, "twoPointButton")))
    return failures + Fail("no \"Two Point\" in the process popup");
  QQuickWindow* window = nullptr;
  QTest::qWaitFor(
      [&] {
        window = moduleView->findChild<QQuickWindow*>(QStringLiteral("userCorrectionWindow"));
        return window && window->isExposed() && WaitForPage(window, "setupPage");
      },
      15000);
  if (!window || !window->isExposed())
    return failures + Fail("the wizard did not show");
  {
    const QImage shot = ShootWindow(scene, window, "wizard-setup.png");
    if (window->width() != 860 || window->height() != 800)
      failures += Fail("wizard-setup.png: the window is not 860 x 800");
    std::printf("wizard-setup.png: title \"%s\"\n", qPrintable(window->title()));
    failures += CheckStepBar(shot, window, "wizard-setup.png", "p-tttt", "wwww");
    failures += CheckFooter(window, "wizard-setup.png", {"cancelButton", "nextButton"});
  }

  // ---- the how-to panel ------------------------------------------------------
  model->setAutoAdvance(false);
  if (!scene.Click(NamedItem(window, "nextButton")) || !WaitForPage(window, "acquireFirstSourcePage"))
    return failures + Fail("Next did not bring the first source's page");
  QTest::qWaitFor([&] { return NamedItem(window, "acquireButton") && NamedItem(window, "acquireButton")->isVisible(); },
                  5000);
  {
    const QImage shot = ShootWindow(scene, window, "wizard-howto.png");
    failures += CheckStepBar(shot, window, "wizard-howto.png", "d-pttt", "gwww");
    failures += CheckFooter(window, "wizard-howto.png", {"cancelButton", "acquireButton"});
    const QRect close = WindowRect(window, "justRightImage");
    const QRect far = WindowRect(window, "tooFarImage");
    const int light = PixelsNear(shot, close, QColor(249, 249, 249), 10);
    const int middle = PixelsNear(shot, far.adjusted(60, 60, -60, -60), QColor(250, 250, 250), 10);
    const int corners = PixelsNear(shot, QRect(far.topLeft(), QSize(20, 20)), QColor(15, 15, 15), 12);
    std::printf("wizard-howto.png: pictures %dx%d and %dx%d; %d light, %d light middle, %d dark corner pixels\n",
                close.width(), close.height(), far.width(), far.height(), light, middle, corners);
    if (close.size() != QSize(240, 237) || far.size() != QSize(240, 237))
      failures += Fail("wizard-howto.png: the pictures are not at their size");
    if (light < close.width() * close.height() * 9 / 10 || middle < 100 * 100 * 9 / 10 || corners < 200)
      failures += Fail("wizard-howto.png: the pictures are not drawn");
  }

  // ---- acquiring the first source -------------------------------------------
  if (!scene.Click(NamedItem(window, "acquireButton")) ||
      !QTest::qWaitFor([&] { return model->nucState() == UserCorrectionModel::ACQUIRE_SOURCE_ONE; }, 5000))
    return failures + Fail("Acquire did not start the acquisition");
  model->setCurrentFrame(37);
  {
    const QImage shot = ShootWindow(scene, window, "wizard-acquiring.png");
    failures += CheckStepBar(shot, window, "wizard-acquiring.png", "d-pttt", "gwww");
    failures += CheckFooter(window, "wizard-acquiring.png", {"abortButton"});
    QQuickItem* counter = NamedItem(TopPage(window), "frameCountText");
    const QString text = counter ? counter->property("text").toString() : QString();
    std::printf("wizard-acquiring.png: counter \"%s\"\n", qPrintable(text));
    if (text != QLatin1String("37 / 100"))
      failures += Fail("wizard-acquiring.png: the counter does not read 37 / 100");
    const QRect abort = WindowRect(window, "abortButton");
    if (std::abs(abort.center().x() - window->width() / 2) > 2)
      failures += Fail("wizard-acquiring.png: Abort is not in the middle of the footer");
  }

  // ---- computing ------------------------------------------------------------------
  model->setAutoAdvance(true);
  if (!QTest::qWaitFor([&] { return model->nucState() == UserCorrectionModel::WAIT_SOURCE_TWO; }, 10000) ||
      !WaitForPage(window, "acquireSecondSourcePage"))
    return failures + Fail("the first source was not acquired");
  model->setAutoAdvance(false);
  QTest::qWait(300);
  if (!scene.Click(NamedItem(window, "acquireButton")) ||
      !QTest::qWaitFor([&] { return model->nucState() == UserCorrectionModel::ACQUIRE_SOURCE_TWO; }, 5000))
    return failures + Fail("Acquire did not start the second source");
  model->setStateForTest(UserCorrectionModel::COMPUTING_COEFFS);
  if (!WaitForPage(window, "computePage"))
    return failures + Fail("computing shows no compute page");
  {
    const QImage shot = ShootWindow(scene, window, "wizard-compute.png");
    failures += CheckStepBar(shot, window, "wizard-compute.png", "d-ddpt", "gggw");
    failures += CheckFooter(window, "wizard-compute.png", {"abortButton"});
  }

  // ---- accepted -----------------------------------------------------------------
  model->setAutoAdvance(true);
  if (!QTest::qWaitFor([&] { QQuickItem* a = NamedItem(window, "acceptButton"); return a && a->isVisible(); }, 10000))
    return failures + Fail("the run did not end");
  QTest::qWait(300);
  scene.Click(NamedItem(window, "acceptButton"));
  if (!QTest::qWaitFor([&] { return !window->isVisible(); }, 5000))
    failures += Fail("Accept did not hide the wizard");

  Tab* tab = scene.window()->tabs()->at(0);
  tab->frames()->at(0)->deleteAllModules();
  (void)scene.WaitForFrame();
  support.releaseDocuments();
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("wizard", ShootWizard, 1280, 800, kShootWait);
