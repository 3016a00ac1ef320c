// Photographs the frame headers of a quarter layout in the smallest window
// under an X server of its own, driving it as a user does:
//   qorapp_shots narrowframes <output folder> <keep-libraries library> [<leak suppressions>]
//
// A recording with a long name is opened, the window hides its menu bar,
// the tab becomes a quadrant and the user moves the recording's view into
// the top-right frame with the header's move button and "Place In This
// Frame", then clicks that frame's header. The top-right header is the
// widest there is (the hotkey indicator, the close-tab button and the
// folded configuration icons beside the module buttons) in a frame of
// about 595 pixels: every header control must lie inside its frame, the
// name field narrowed and its name elided (narrow-frame-headers.png). The
// window widened to 1600 pixels gives the field its 405 pixels back
// (wide-frame-headers.png).

#include "../WindowTestSupport.h"
#include "ShotScenes.h"
#include "SceneSupport.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr auto kShootWait = std::chrono::seconds(200);
constexpr double kFullNameWidth = 405;

// The header's controls, left to right.
const char* const kHeaderControls[] = {"frameHamburgerIconAndPopup", "moduleNameRectangle",
                                       "numberOfModulesInFrameButton", "closeModuleButton",
                                       "editModuleNameButton", "moveModuleButton",
                                       "hotkeysAvailabilityIcon", "closeTabButton",
                                       "frameAppConfigIconsBar"};

QQuickItem* Part(QQuickItem* root, const char* name)
{
  const std::vector<QQuickItem*> found = FindItems(root, QString::fromLatin1(name));
  return found.empty() ? nullptr : found.front();
}

QQuickItem* FrameView(const CScene& scene, Frame* frame)
{
  for (QQuickItem* item : FindItems(scene.root(), QStringLiteral("dynamicFrame")))
    if (item->isVisible() && item->property("frame").value<QObject*>() == frame)
      return item;
  return nullptr;
}

// What is wrong with the frame's header: each shown control that lies
// outside the frame or overlaps the one before it, and a count that does
// not follow the name field.
std::vector<std::string> HeaderProblems(QQuickItem* frameView)
{
  std::vector<std::string> problems;
  const QRectF frame = ItemSceneRect(frameView);
  double right = frame.left() - 1;
  for (const char* name : kHeaderControls) {
    QQuickItem* item = Part(frameView, name);
    if (!item || !item->isVisible() || item->width() <= 0)
      continue;
    const QRectF rect = ItemSceneRect(item);
    if (rect.left() < frame.left() - 0.5 || rect.right() > frame.right() + 0.5)
      problems.push_back(std::string(name) + " spans " + std::to_string(rect.left()) + " to " +
                         std::to_string(rect.right()) + ", outside the frame's " + std::to_string(frame.left()) +
                         " to " + std::to_string(frame.right()));
    if (rect.left() < right - 0.5)
      problems.push_back(std::string(name) + " overlaps the control before it");
    right = rect.right();
  }
  const QRectF name = ItemSceneRect(Part(frameView, "moduleNameRectangle"));
  const QRectF count = ItemSceneRect(Part(frameView, "numberOfModulesInFrameButton"));
  if (std::abs(count.left() - name.right()) > 0.5)
    problems.push_back("the count does not follow the name field");
  return problems;
}

// Once the animations of the main-menu button and the icons have run: the
// failures, each reported under the shot's name.
int CheckHeaderInside(QQuickItem* frameView, const std::string& what)
{
  (void)QTest::qWaitFor([frameView] { return HeaderProblems(frameView).empty(); }, 3000);
  int failures = 0;
  for (const std::string& problem : HeaderProblems(frameView))
    failures += Fail(what + ": " + problem);
  return failures;
}

double NameWidth(QQuickItem* frameView)
{
  return Part(frameView, "moduleNameRectangle")->width();
}

int Shoot(CScene& scene)
{
  Backend* backend = scene.backend();
  WindowModel* window = scene.window();
  if (!scene.OpenMoving(QStringLiteral("a-recording-with-a-long-descriptive-name-from-the-field-campaign"), 12, 160,
                        120))
    return 1;
  Tab* tab = window->tabs()->at(0);
  if (!tab)
    return Fail("opening the recording made no tab");
  // The menu bar hidden, the tab a quadrant.
  window->setWindowHeader(false);
  tab->setLayoutType(2);
  QTest::qWait(600);
  Frame* topLeft = tab->frames()->at(0);
  Frame* topRight = tab->frames()->at(1);
  QQuickItem* fromView = topLeft ? FrameView(scene, topLeft) : nullptr;
  QQuickItem* toView = topRight ? FrameView(scene, topRight) : nullptr;
  if (!fromView || !toView)
    return Fail("the quadrant shows no top frames");

  // The recording's view into the top-right frame, by the move button and
  // Place In This Frame; then a click on that frame's header.
  if (!scene.Click(Part(fromView, "moveModuleButton")) ||
      !QTest::qWaitFor([backend] { return backend->moduleIsMoving(); }, 3000))
    return Fail("the move button started no move");
  QTest::qWait(300);
  if (!scene.Click(Part(toView, "placeModuleAsNewButton")) ||
      !QTest::qWaitFor([&] { return !backend->moduleIsMoving() && topRight->modules()->size() == 1; }, 5000))
    return Fail("the recording's view did not move into the top-right frame");
  (void)QTest::qWaitFor([topRight] { return topRight->actionBarEnabled(); }, 5000);
  QTest::qWait(400);
  if (!scene.Click(Part(toView, "spacer")) || !QTest::qWaitFor([topRight] { return topRight->isActive(); }, 3000))
    return Fail("a click on the top-right header did not make its frame active");
  scene.MoveAway();

  int failures = 0;
  const std::vector<Frame*> frames = {topLeft, topRight, tab->frames()->at(2), tab->frames()->at(3)};
  const auto checkAll = [&](const std::string& shot) {
    for (size_t i = 0; i < frames.size(); ++i) {
      QQuickItem* view = frames[i] ? FrameView(scene, frames[i]) : nullptr;
      if (!view) {
        failures += Fail(shot + ": no view of frame " + std::to_string(i));
        continue;
      }
      failures += CheckHeaderInside(view, shot + ", frame " + std::to_string(i));
    }
  };

  // A wide window: every name field at its full width.
  scene.Resize(1600, 900);
  QTest::qWait(600);
  if (!Part(toView, "hotkeysAvailabilityIcon")->isVisible())
    failures += Fail("wide-frame-headers.png: no hotkey indicator in the active frame");
  checkAll("wide-frame-headers.png");
  scene.Shot(QStringLiteral("wide-frame-headers.png"));
  for (size_t i = 0; i < frames.size(); ++i)
    if (NameWidth(FrameView(scene, frames[i])) != kFullNameWidth)
      failures += Fail("wide-frame-headers.png: the name field of frame " + std::to_string(i) + " is " +
                       std::to_string(NameWidth(FrameView(scene, frames[i]))) + " wide");

  // The smallest window: the top-right header gives way, eliding the name.
  scene.Resize(1200, 800);
  QTest::qWait(600);
  checkAll("narrow-frame-headers.png");
  scene.Shot(QStringLiteral("narrow-frame-headers.png"));
  const double narrowed = NameWidth(toView);
  if (!(narrowed < kFullNameWidth && narrowed >= 80))
    failures += Fail("narrow-frame-headers.png: the top-right name field is " + std::to_string(narrowed) + " wide");
  if (NameWidth(fromView) != kFullNameWidth)
    failures += Fail("narrow-frame-headers.png: the top-left name field, which has room, is " +
                     std::to_string(NameWidth(fromView)) + " wide");
  QQuickItem* label = Part(toView, "moduleListComboxBoxContentItemText");
  if (!label || !label->property("truncated").toBool())
    failures += Fail("narrow-frame-headers.png: the long name is not elided in the narrowed field");
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("narrowframes", Shoot, 1200, 800, kShootWait);
