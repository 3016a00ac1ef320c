// Photographs the shared dialogs in the window, on a recording whose
// display settings the user changed:
//   qorapp_shots dialogs <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. three-button-question.png: the frame header's close button asks
//    whether to save the recording's settings.
// 2. save-on-close-workspace.png: quitting an untitled changed workspace
//    lists the workspace and the file with their switches.
// 3. workspace-progress-log.png: the workspace progress dialog with a
//    failed phase, its error log (markup in it shown as typed) and Close.
// Each dialog is checked centred on the window (the progress dialog at
// 50 px from the top), its buttons ending 8 px (7 px) from the footer's
// right edge, the markers left of their texts. The dialogs centre on the
// window's content item, below the menu bar.

#include "SceneSupport.h"
#include "ShotScenes.h"
#include "WindowPictures.h"
#include "app/backend/Backend.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/settings/ComplexSettingsSaveModel.h"
#include "app/workspace/Workspace.h"
#include "app/workspace/WorkspaceProgressModel.h"
#include "qorir/player/DocumentModel.h"

#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cmath>
#include <string>

namespace {

constexpr auto kShootWait = std::chrono::seconds(200);

// The dialog centred on the window across (and down, unless `top` gives
// its distance from the top), its last footer button `margin` px from the
// footer's right edge.
int CheckPlaced(CScene& scene, QObject* dialog, const QString& lastButton, int margin, const std::string& picture,
                int top = -1)
{
  const QRectF rect = PopupRect(dialog);
  if (rect.isEmpty())
    return Fail(picture + ": the dialog is not shown");
  int failures = 0;
  // Centred on the item it is shown over: the window's content below its
  // menu bar.
  const QRectF area = ItemSceneRect(qvariant_cast<QQuickItem*>(dialog->property("parent")));
  if (std::abs(rect.center().x() - area.center().x()) > 1.5)
    failures += Fail(picture + ": not centred across");
  if (top < 0 && std::abs(rect.center().y() - area.center().y()) > 1.5)
    failures += Fail(picture + ": not centred down");
  if (top >= 0 && std::abs(rect.top() - area.top() - top) > 1.5)
    failures += Fail(picture + ": not at its distance from the top");
  QQuickItem* button = DialogItem(dialog, lastButton);
  QQuickItem* footer = qvariant_cast<QQuickItem*>(dialog->property("footer"));
  if (!button || !footer)
    return failures + Fail(picture + ": no footer button " + lastButton.toStdString());
  const double gap = ItemSceneRect(footer).right() - ItemSceneRect(button).right();
  if (std::abs(gap - margin) > 0.5)
    failures += Fail(picture + ": the last button ends " + std::to_string(gap) + " px from the footer's edge");
  return failures;
}

bool WaitShown(QObject* popup, bool shown)
{
  return popup && QTest::qWaitFor([popup, shown] { return popup->property("opened").toBool() == shown; }, 5000);
}

int Shoot(CScene& scene)
{
  ImageryViewModuleModel* module = scene.OpenPaused(QStringLiteral("changed"), 10, 320, 240);
  if (!module)
    return 1;
  Backend* backend = scene.backend();
  qor::ir::DocumentModel* document = module->documentModel();
  QTest::qWait(600);
  document->setPaletteIndex(document->paletteIndex() + 1);
  if (!QTest::qWaitFor([document] { return document->workspaceDirty(); }, 5000))
    return Fail("the palette change left the settings unchanged");
  QQuickWindow* view = scene.view();
  int failures = 0;

  // ---- 1. the three-button question -----------------------------------------
  scene.Click(scene.Item(QStringLiteral("closeModuleButton")));
  QObject* three = PopupNamed(view, QStringLiteral("confirmationThreeButtonDontAskPromiseDialog"));
  if (!WaitShown(three, true)) {
    failures += Fail("the close button asked nothing");
  } else {
    QTest::qWait(300);
    scene.Shot(QStringLiteral("three-button-question.png"));
    failures += CheckPlaced(scene, three, QStringLiteral("cancelButton"), 8, "three-button-question.png");
    scene.Click(DialogItem(three, QStringLiteral("cancelButton")));
    WaitShown(three, false);
    QTest::qWait(300);
  }

  // ---- 2. the save-on-close question of the workspace -----------------------
  backend->setWorkspaceDirty(true);
  scene.Click(scene.Item(QStringLiteral("hamburgerButton")));
  QTest::qWait(400);
  scene.Click(scene.Item(QStringLiteral("quitCorvixButton")));
  QObject* gate = PopupNamed(view, QStringLiteral("confirmationComplexSettingsSaveDialog"));
  if (!WaitShown(gate, true)) {
    failures += Fail("quitting asked nothing");
  } else {
    QTest::qWait(300);
    scene.Shot(QStringLiteral("save-on-close-workspace.png"));
    failures += CheckPlaced(scene, gate, QStringLiteral("dontCloseButton"), 8, "save-on-close-workspace.png");
    if (!FindVisibleItem(PopupContent(gate), QStringLiteral("workspaceRowLayout")) ||
        !FindVisibleItem(PopupContent(gate), QStringLiteral("fileRowLayout")))
      failures += Fail("save-on-close-workspace.png: the workspace or the file is not listed");
    scene.Click(DialogItem(gate, QStringLiteral("dontCloseButton")));
    WaitShown(gate, false);
    QTest::qWait(300);
  }

  // ---- 3. the workspace progress dialog with its log ------------------------
  WorkspaceProgressModel* progress = backend->workspace()->progressModel();
  // The dialog polls the workspace, which has no recordings to count: the
  // files' phase has nothing to do, the analysis modules' failed.
  progress->setXmlFileExists(true);
  progress->setTabsAndLayoutsCreated(true);
  progress->setTotalAnalysisModulesToCreate(2);
  progress->setAnalysisModulesCreated(1);
  progress->setDoneCreatingAnalysisModules(true);
  progress->setErrorOnAnalysisModuleCreation(true);
  progress->appendToErrorLog(QStringLiteral("Failed to open files:\n   - /data/runs/<b>gone</b>.obx\n"));
  QObject* dialog = view->property("openWorkspaceProgressDialog").value<QObject*>();
  if (dialog)
    QMetaObject::invokeMethod(dialog, "open");
  if (!WaitShown(dialog, true)) {
    failures += Fail("the progress dialog did not show");
  } else {
    QTest::qWait(600);
    scene.Shot(QStringLiteral("workspace-progress-log.png"));
    failures += CheckPlaced(scene, dialog, QStringLiteral("closeButton"), 7, "workspace-progress-log.png", 50);
    if (!FindVisibleItem(qvariant_cast<QQuickItem*>(dialog->property("footer")), QStringLiteral("closeButton")))
      failures += Fail("workspace-progress-log.png: no Close once every phase is over");
    if (std::abs(PopupRect(dialog).height() - 500) > 1.5)
      failures += Fail("workspace-progress-log.png: the dialog is not grown for its log");
    QQuickItem* row = DialogItem(dialog, QStringLiteral("analysisModulesRow"));
    QQuickItem* marker = row ? FindVisibleItem(row, QStringLiteral("failedGlyph")) : nullptr;
    QQuickItem* text = row ? FindVisibleItem(row, QStringLiteral("phaseText")) : nullptr;
    if (!marker || !text || ItemSceneRect(marker).right() > ItemSceneRect(text).left())
      failures += Fail("workspace-progress-log.png: the failed marker is not left of its text (" +
                       std::to_string(marker != nullptr) + std::to_string(text != nullptr) + ")");
    progress->reset();
    // Gone once its fade is over: a closing modal dialog still takes the
    // clicks.
    if (!QTest::qWaitFor([dialog] { return !dialog->property("visible").toBool(); }, 5000))
      failures += Fail("workspace-progress-log.png: the dialog did not go after the reset");
  }
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("dialogs", Shoot, 1280, 800, kShootWait);
