// Photographs the shared dialogs in the window, on a recording whose
// display settings the user changed:
//   qorapp_shots dialogs <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. workspace-progress-log.png: a workspace saved with a recording open,
//    the recording moved away since, opened from the menu's Open
//    Workspace... dialog: the progress dialog the open shows, the files'
//    phase failed at 0 of 1 with its marker, the log naming the missing
//    file in plain text, and Close; its Clear Workspace leaves an untitled
//    workspace for the rest.
// 2. three-button-question.png: the frame header's close button asks
//    whether to save the recording's settings.
// 3. save-on-close-workspace.png: quitting an untitled changed workspace
//    lists the workspace and the file with their switches.
// 4. save-on-close-long-list.png: quitting with many changed files, the
//    list scrolled by the wheel to its end: the last file's row in sight
//    above the list's bottom edge.
// Each dialog is checked centred on the window (the progress dialog at
// 50 px from the top), its buttons ending 8 px (7 px) from the footer's
// right edge, the markers left of their texts. The dialogs centre on the
// window's content item, below the menu bar.

#include "../WindowTestSupport.h"
#include "SceneSupport.h"
#include "ShotScenes.h"
#include "WindowPictures.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/settings/ComplexSettingsSaveModel.h"
#include "app/workspace/Workspace.h"
#include "app/workspace/WorkspaceProgressModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"

#include <QFile>
#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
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

// The text of the phase row's label, empty when there is none.
QString PhaseText(QObject* dialog, const char* row)
{
  QQuickItem* item = DialogItem(dialog, QString::fromLatin1(row));
  QQuickItem* text = item ? FindVisibleItem(item, QStringLiteral("phaseText")) : nullptr;
  return text ? text->property("text").toString() : QString();
}

// Step 1: a saved workspace whose recording was moved away, opened as the
// user opens one; its progress dialog photographed with the real counts
// and log, then cleared.
int ShootProgressLog(CScene& scene)
{
  Backend* backend = scene.backend();
  QQuickWindow* view = scene.view();
  const QString recording = scene.WriteMoving(QStringLiteral("moved away"), 4, 64, 48);
  if (recording.isEmpty() || !scene.Open(recording))
    return 1;
  const QString saved = QUrl::fromLocalFile(scene.files() + QStringLiteral("/moved-away.obxwsp")).toString();
  if (!backend->workspace()->save(saved))
    return Fail("the workspace was not saved");
  if (!QFile::remove(QUrl(recording).toLocalFile()))
    return Fail("the recording could not be moved away");

  scene.MoveAway();
  scene.Click(scene.Item(QStringLiteral("hamburgerButton")));
  QQuickItem* openRow = nullptr;
  (void)QTest::qWaitFor([&] { return (openRow = scene.Item(QStringLiteral("openWorkspaceItem"))) != nullptr; }, 3000);
  if (!scene.Click(openRow))
    return Fail("the menu shows no Open Workspace...");
  if (!QTest::qWaitFor([&] { return AcceptShownFileDialog(saved); }, 5000))
    return Fail("Open Workspace... showed no file dialog");
  WorkspaceProgressModel* progress = backend->workspace()->progressModel();
  QObject* dialog = view->property("openWorkspaceProgressDialog").value<QObject*>();
  // Shown as the open begins, and left with its log once every phase is
  // over.
  const auto closeShown = [&] {
    QQuickItem* close = DialogItem(dialog, QStringLiteral("closeButton"));
    return close && close->isVisible();
  };
  if (!WaitShown(dialog, true) || !QTest::qWaitFor(closeShown, 30000))
    return Fail("the workspace's open showed no progress dialog that stays for its log");
  scene.MoveAway();
  QTest::qWait(600);
  const QString name = QStringLiteral("workspace-progress-log.png");
  const std::string tag = name.toStdString();
  const QImage shot = scene.Shot(name);
  int failures = CheckPlaced(scene, dialog, QStringLiteral("closeButton"), 7, tag, 50);
  if (std::abs(PopupRect(dialog).height() - 500) > 1.5)
    failures += Fail(tag + ": the dialog is not grown for its log");

  // The counts the open made: one recording named, none opened.
  const QString files = PhaseText(dialog, "filesRow");
  std::printf("%s: \"%s\", \"%s\"\n", name.toUtf8().constData(), files.toUtf8().constData(),
              PhaseText(dialog, "workspaceFileRow").toUtf8().constData());
  if (progress->totalFilesToOpen() != 1 || progress->filesOpened() != 0 || !progress->errorOnFileOpen() ||
      files != QStringLiteral("Creating imagery modules for files (0 / 1)"))
    failures += Fail(tag + ": the files' phase does not show 0 of 1 failed");
  if (!PhaseText(dialog, "workspaceFileRow").contains(QStringLiteral("moved-away.obxwsp")))
    failures += Fail(tag + ": the workspace file is not named");
  // Its marker, red, left of its text.
  QQuickItem* row = DialogItem(dialog, QStringLiteral("filesRow"));
  QQuickItem* marker = row ? FindVisibleItem(row, QStringLiteral("failedGlyph")) : nullptr;
  QQuickItem* text = row ? FindVisibleItem(row, QStringLiteral("phaseText")) : nullptr;
  if (!marker || !text || ItemSceneRect(marker).right() > ItemSceneRect(text).left())
    failures += Fail(tag + ": the failed marker is not left of its text (" + std::to_string(marker != nullptr) +
                     std::to_string(text != nullptr) + ")");
  else if (PixelsNear(shot, ItemSceneRect(marker).toRect(), QColor(Qt::red), 60) < 20)
    failures += Fail(tag + ": the failed marker is not drawn red");

  // The log names the missing file as the workspace has it, markup and all,
  // and the picture shows it.
  QQuickItem* log = DialogItem(dialog, QStringLiteral("errorLogText"));
  const QString shown = log ? log->property("text").toString() : QString();
  std::printf("%s: the log \"%s\"\n", name.toUtf8().constData(), shown.toUtf8().constData());
  if (!shown.contains(QStringLiteral("File not found: ") + recording) || shown != progress->errorLog())
    failures += Fail(tag + ": the log does not name the missing recording as its open reported it");
  if (!log || log->property("textFormat").toInt() != Qt::PlainText ||
      !PictureHasDetail(shot, ItemSceneRect(log).toRect()))
    failures += Fail(tag + ": the log is not drawn as plain text");

  // Clear Workspace: an untitled workspace, said so in a message whose OK
  // the user presses, the dialog gone once its fade is over (a closing
  // modal dialog still takes the clicks).
  scene.Click(DialogItem(dialog, QStringLiteral("clearButton")));
  QObject* message = PopupNamed(view, QStringLiteral("genericMessageDialog"));
  if (!WaitShown(message, true) || !scene.Click(DialogItem(message, QStringLiteral("okButton"))) ||
      !WaitShown(message, false) ||
      !QTest::qWaitFor([dialog] { return !dialog->property("visible").toBool(); }, 5000) ||
      !backend->workspaceUntitled())
    failures += Fail(tag + ": Clear Workspace left no untitled workspace");
  // The pointer off every control, as the scene's first shots found it.
  scene.MoveAway();
  return failures;
}

int Shoot(CScene& scene)
{
  int failures = ShootProgressLog(scene);

  ImageryViewModuleModel* module = scene.OpenPaused(QStringLiteral("changed"), 10, 320, 240);
  if (!module)
    return failures + 1;
  Backend* backend = scene.backend();
  qor::ir::DocumentModel* document = module->documentModel();
  QTest::qWait(600);
  document->setPaletteIndex(document->paletteIndex() + 1);
  if (!QTest::qWaitFor([document] { return document->workspaceDirty(); }, 5000))
    return Fail("the palette change left the settings unchanged");
  QQuickWindow* view = scene.view();

  // ---- 2. the three-button question -----------------------------------------
  // The frame made the active one first, as a click into its picture makes
  // it, and the pointer taken off it: made active by the click on its
  // close button, the frame showed its new hotkeys mark's tooltip over the
  // question.
  scene.Click(FindVisibleItem(module->view(), QStringLiteral("imageryView")));
  (void)QTest::qWaitFor(
      [&] {
        QQuickItem* mark = scene.Item(QStringLiteral("iconMouseArea"));
        return mark && mark->width() > 0;
      },
      3000);
  scene.MoveAway();
  (void)scene.WaitForFrame();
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

  // ---- 3. the save-on-close question of the workspace -----------------------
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

  // ---- 4. a long list of changed files scrolled to its end -------------------
  QStringList names{document->name()};
  // Each further recording is placed in the first frame as the placement
  // offer's "Place In This Frame" does.
  Tab* tab = scene.window()->tabs()->at(0);
  for (int i = 0; i < 24; ++i) {
    const QString url = scene.WriteMoving(QStringLiteral("more%1").arg(i, 2, 10, QLatin1Char('0')), 2, 32, 24);
    if (url.isEmpty())
      return failures + 1;
    backend->openFile(url);
    if (backend->newModuleIsWaiting()) {
      backend->insertNewModuleOnTab(tab, 0);
      backend->completeNewModuleInsertOnAllTabs();
    }
    auto* more = qobject_cast<ImageryViewModuleModel*>(tab->frames()->at(0)->selectedModule());
    qor::ir::DocumentModel* changed = more ? more->documentModel() : nullptr;
    if (!changed || changed == document ||
        !QTest::qWaitFor([changed] { return changed->filePlayer()->opened(); }, 30000))
      return failures + Fail("a further recording did not open in its own view");
    changed->setPaletteIndex(changed->paletteIndex() + 1);
    if (!QTest::qWaitFor([changed] { return changed->workspaceDirty(); }, 5000))
      return failures + Fail("a palette change left the settings unchanged");
    names.append(changed->name());
  }
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
  scene.MoveAway();
  QTest::qWait(400);
  const bool menu = scene.Click(scene.Item(QStringLiteral("hamburgerButton")));
  (void)QTest::qWaitFor([&scene] { return scene.Item(QStringLiteral("quitCorvixButton")) != nullptr; }, 3000);
  QTest::qWait(300);
  const bool quit = scene.Click(scene.Item(QStringLiteral("quitCorvixButton")));
  if (!WaitShown(gate, true))
    return failures + Fail("quitting with many files asked nothing (menu " + std::to_string(menu) + ", quit " +
                           std::to_string(quit) + ")");
  QTest::qWait(300);
  QQuickItem* list = DialogItem(gate, QStringLiteral("fileSaveSelectorRepeater"));
  if (!list)
    return failures + Fail("save-on-close-long-list.png: no file list");
  const QPoint middle = ItemSceneRect(list).center().toPoint();
  for (int step = 0; step < 100 && !list->property("atYEnd").toBool(); ++step) {
    QWheelEvent wheel(middle, view->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // A list weighs a wheel step by the time since the last one.
    wheel.setTimestamp(ulong(1000 + 200 * step));
    QCoreApplication::sendEvent(view, &wheel);
    (void)QTest::qWaitFor([list] { return !list->property("moving").toBool(); }, 3000);
  }
  QTest::qWait(300);
  scene.Shot(QStringLiteral("save-on-close-long-list.png"));
  const QRectF viewport = ItemSceneRect(list);
  // The list's rows are items of its content, not its object children.
  QQuickItem* lastRow = nullptr;
  const QQuickItem* content = qvariant_cast<QQuickItem*>(list->property("contentItem"));
  for (QQuickItem* row : content ? content->childItems() : QList<QQuickItem*>())
    if (row->isVisible() && row->objectName() == QStringLiteral("fileRowLayout"))
      if (QQuickItem* name = FindVisibleItem(row, QStringLiteral("rowName")))
        if (name->property("text").toString() == names.last())
          lastRow = row;
  if (!list->property("atYEnd").toBool())
    failures += Fail("save-on-close-long-list.png: the wheel did not reach the list's end");
  const QRectF last = lastRow ? ItemSceneRect(lastRow) : QRectF();
  if (!lastRow || last.top() < viewport.top() - 0.5 || last.bottom() > viewport.bottom() + 0.5)
    failures += Fail("save-on-close-long-list.png: the last file's row " + names.last().toStdString() +
                     " is not in sight (" + std::to_string(lastRow != nullptr) + ", " + std::to_string(last.top()) +
                     " to " + std::to_string(last.bottom()) + " in " + std::to_string(viewport.top()) + " to " +
                     std::to_string(viewport.bottom()) + ")");
  scene.Click(DialogItem(gate, QStringLiteral("dontCloseButton")));
  WaitShown(gate, false);
  return failures;
}

} // namespace

QOR_SHOT_WINDOW_SCENE("dialogs", Shoot, 1280, 800, kShootWait);
