// Presses Escape on every popup and dialog the image view hosts, in the
// application window under an X server of its own:
//   qorapp_shots escape <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. Starts Xvfb and runs itself there with --shoot (bounded waits).
// 2. --shoot opens a generated recording in the window's first frame and,
//    for each popup of its image view, opens it as a user does (its button
//    where it has one), checks that it lies inside the window, presses
//    Escape in the window and reads whether it closed: a popup that says
//    Escape closes it (its close policy) must close, any other must stay.
//    escape-<popup>.png shows each one open. The popups that do not answer
//    Escape as they say today are listed as known (reported, not failed).

#include "SceneSupport.h"
#include "ShotScenes.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cstdio>
#include <string>

namespace {

constexpr auto kShootWait = std::chrono::seconds(240);

int Shoot(CScene& scene)
{
  ImageryViewModuleModel* module = scene.OpenMoving(QStringLiteral("escape"), 30, 640, 512);
  if (!module || !module->view())
    return 1;
  module->documentModel()->filePlayer()->setPlaySpeed(0);
  (void)scene.WaitForFrame();
  int failures = 0;
  int checked = 0;
  for (const SEscapeCase& answer : scene.PressEscapeOnHostedPopups(module->view())) {
    ++checked;
    failures += answer.failures;
  }
  std::printf("escape: %d popups of the image view checked\n", checked);
  if (checked < int(ImageViewHostedPopups().size()))
    failures += Fail("not every popup of the image view was checked");
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("escape", Shoot, 1600, 900, kShootWait);
