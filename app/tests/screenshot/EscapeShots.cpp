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
//    escape-<popup>.png shows each one open.
// 3. Then the same over the test-only stand-in camera document, for the
//    popups only a camera's view opens (its controllers, the correction
//    menu from its button, the record settings and record information),
//    each through its button.
// Each view must hold no popup that no case opened: a popup added to the
// image view without a case here fails the scene. The playback bar's
// in-place editor is opened by a click and cancelled by Escape too.

#include "../qml/ImageViewTestSupport.h"
#include "SceneSupport.h"
#include "ShotScenes.h"
#include "app/backend/Backend.h"
#include "app/containers/ContainerListModels.h"
#include "app/containers/Frame.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr auto kShootWait = std::chrono::seconds(240);

int Count(const std::vector<SEscapeCase>& cases, int* checked)
{
  int failures = 0;
  for (const SEscapeCase& answer : cases) {
    ++*checked;
    failures += answer.failures;
  }
  return failures;
}

// The playback bar's current-frame editor, opened by a click on the
// number: Escape in the window cancels the edit, with the focus in the
// editor's field and with it elsewhere in the window.
int ShootInPlaceEditor(CScene& scene, QQuickItem* view, int* checked)
{
  int failures = 0;
  const std::vector<QQuickItem*> labels = ShownItems(view, QStringLiteral("currentFrameClickToEditLabel"));
  if (labels.empty())
    return Fail("no current frame label shown");
  QQuickItem* label = labels.front();
  auto* editor = label->findChild<QQuickItem*>(QStringLiteral("frameNumberEditor"));
  QObject* stand = nullptr;
  for (QObject* child : label->findChildren<QObject*>())
    stand = stand ? stand : (IsInPlaceEditor(child) ? child : nullptr);
  if (!editor || !stand)
    return Fail("the current frame label has no editor");
  for (const bool focusElsewhere : {false, true}) {
    const std::string tag = focusElsewhere ? "currentFrameEditor (focus elsewhere)" : "currentFrameEditor";
    const std::vector<QQuickItem*> numbers = ShownItems(label, QStringLiteral("frameNumberText"));
    if (numbers.empty() || !scene.Click(numbers.front()) ||
        !QTest::qWaitFor([editor] { return editor->isVisible(); }, 3000)) {
      failures += Fail(tag + ": a click on the number opened no editor");
      continue;
    }
    if (focusElsewhere)
      scene.view()->contentItem()->forceActiveFocus();
    ++*checked;
    // A press that did not reach the editor is followed by the stand-in's
    // own close(), which cancels: only the answer tells them apart.
    const SEscapeAnswer answer = PressEscapeOn(stand);
    const bool cancelled = answer.closed && QTest::qWaitFor([editor] { return !editor->isVisible(); }, 1000);
    std::printf("%s: Escape %s the edit\n", tag.c_str(), cancelled ? "cancelled" : "did not cancel");
    failures += Check(answer.delivered, tag + ": no frame drawn after Escape");
    failures += Check(cancelled, tag + ": Escape did not cancel the edit");
  }
  return failures;
}

int ShootRecording(CScene& scene, int* checked)
{
  ImageryViewModuleModel* module = scene.OpenMoving(QStringLiteral("escape"), 30, 640, 512);
  if (!module || !module->view())
    return 1;
  module->documentModel()->filePlayer()->setPlaySpeed(0);
  (void)scene.WaitForFrame();
  const std::vector<SEscapeCase> cases = scene.PressEscapeOnHostedPopups(module->view(), ImageViewHostedPopups());
  int failures = Count(cases, checked);
  failures += CheckEveryHostedPopupChecked(module->view(), cases, {&ImageViewCameraPopups()});
  failures += ShootInPlaceEditor(scene, module->view(), checked);
  scene.backend()->closeAllOpenFiles();
  (void)QTest::qWaitFor([&scene] { return scene.backend()->openFilesOverviewListModel()->size() == 0; }, 10000);
  return failures;
}

int ShootCamera(CScene& scene, int* checked)
{
  ImageViewTestSupport support;
  ImageryViewModuleModel* module = support.addCameraView(scene.backend(), true, false, QStringLiteral("Stand-in camera"));
  auto* document = module ? qobject_cast<LiveDocumentStandIn*>(module->documentModel()) : nullptr;
  if (!document)
    return Fail("no stand-in camera view");
  // A camera with a visible stream shows the second controller button.
  document->realtime()->setProperty("visibleControllerQml", QStringLiteral("VisibleController.qml"));
  if (!QTest::qWaitFor([module] { return module->view() && module->view()->width() > 0 && module->allButtonsEnabled(); },
                       10000))
    return Fail("the stand-in camera's view is not ready");
  QQuickItem* moduleView = module->view();
  // Both controller views handed over, as a camera's plug-in does.
  QQmlComponent component(qmlEngine(moduleView));
  component.setData("import QtQuick\nRectangle { implicitWidth: 320; implicitHeight: 200; color: \"#305070\" }",
                    QUrl());
  std::unique_ptr<QQuickItem> infrared(qobject_cast<QQuickItem*>(component.create()));
  std::unique_ptr<QQuickItem> visible(qobject_cast<QQuickItem*>(component.create()));
  if (!infrared || !visible)
    return Fail("no controller views made");
  support.setControllerView(module, 0, infrared.get());
  support.setControllerView(module, 1, visible.get());
  // The record dialogs are loaded for a camera only, after the view.
  if (!QTest::qWaitFor([moduleView] {
        return moduleView->property("recordSettingsDialog").value<QObject*>() &&
               moduleView->property("recordInfoPopup").value<QObject*>();
      }, 10000))
    return Fail("the camera's record dialogs were not loaded");
  (void)scene.WaitForFrame();
  const std::vector<SEscapeCase> cases = scene.PressEscapeOnHostedPopups(moduleView, ImageViewCameraPopups());
  int failures = Count(cases, checked);
  failures += CheckEveryHostedPopupChecked(moduleView, cases, {&ImageViewHostedPopups()});
  support.setControllerView(module, 0, nullptr);
  support.setControllerView(module, 1, nullptr);
  scene.FrameAt()->deleteAllModules();
  (void)scene.WaitForFrame();
  infrared.reset();
  visible.reset();
  support.releaseDocuments();
  return failures;
}

int Shoot(CScene& scene)
{
  int checked = 0;
  int failures = ShootRecording(scene, &checked);
  failures += ShootCamera(scene, &checked);
  std::printf("escape: %d popups of the image view checked\n", checked);
  if (checked < int(ImageViewHostedPopups().size() + ImageViewCameraPopups().size()))
    failures += Fail("not every popup of the image view was checked");
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("escape", Shoot, 1600, 900, kShootWait);
