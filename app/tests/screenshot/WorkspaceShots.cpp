// Photographs the application started on a recording, and on a saved
// two-window workspace, under an X server of its own:
//   qorapp_shots workspace <output folder> <keep-libraries library> [<leak suppressions>]
//
// 1. Starts Xvfb on a display it chooses itself, in a sandbox folder that
//    holds the settings, data, cache and temporary folders, and runs itself
//    there twice (bounded waits throughout).
// 2. --recording writes a generated recording and starts the application's
//    root object with that recording as the program's start file, as the
//    command line gives it: the one-file workspace shows it in an image view
//    in a single-frame tab. Once the open has finished and the document has
//    its picture, the window is written as start-recording.png; then the
//    arrangement, with a second window and tab added, is saved as a
//    workspace.
// 3. --workspace starts the application on that saved workspace: both
//    windows come back with their tabs, the image view shows the recording
//    again, the report is empty, and both windows are written as
//    reopened-window-1.png and reopened-window-2.png.
// 4. --first-click starts on a generated recording again and clicks as the
//    start's progress dialog begins to fade out by itself: a click on its
//    Clear button clears nothing, and one click on the menu button opens
//    the menu within the fade (start-first-click.png: the menu drawn, the
//    dialog still fading).

#include "../TestApplication.h"
#include "../WindowTestSupport.h"
#include "SceneSupport.h"
#include "ShotScenes.h"
#include "XvfbSession.h"
#include "app/containers/Frame.h"
#include "app/backend/Backend.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/StatsModuleModel.h"
#include "app/shell/CorvixApplication.h"
#include "app/workspace/Workspace.h"
#include "qorir/player/DocumentModel.h"
#include "qorui/tests/SandboxFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace xvfb;

constexpr auto kRunWait = std::chrono::seconds(240);

int Drive(const QString& folder, const std::string& keepLibraries, const std::string& suppressions)
{
  QDir().mkpath(folder);
  return RunStepsUnderDisplay("2600x1000x24", keepLibraries, suppressions, [&folder](const QString&) {
    std::vector<SProgramStep> steps;
    for (const char* mode : {"--recording", "--workspace", "--first-click"})
      steps.push_back({mode, shots::SelfCommand({mode, folder.toStdString()})});
    return steps;
  });
}

// ---- the runs -------------------------------------------------------------

QString SavedWorkspace(const QString& folder)
{
  return folder + QStringLiteral("/two-windows.obxwsp");
}

int Run(const QString& mode, const QString& folder)
{
  QTemporaryDir recordings;
  QString start;
  if (mode == QLatin1String("--recording")) {
    start = QUrl(WriteTestContainer(recordings.path(), QStringLiteral("started"), 30, 320, 240)).toLocalFile();
    if (start.isEmpty())
      return Fail("no recording");
  } else {
    start = SavedWorkspace(folder);
  }
  CScene scene(folder, start);
  Backend* backend = scene.backend();

  ImageryViewModuleModel* view = scene.WaitForStart();
  int failures = view ? 0 : 1;
  const QString log = backend->workspace()->progressModel()->errorLog();
  if (!log.isEmpty())
    failures += Fail("the open reported: " + log.toStdString());

  if (mode == QLatin1String("--recording")) {
    WindowModel* first = backend->windows()->at(0);
    if (first->tabs()->size() != 1 || first->tabs()->at(0)->layoutType() != 0)
      failures += Fail("the recording is not in a single-frame tab");
    if (!Shot(first, folder + QStringLiteral("/start-recording.png")))
      failures += Fail("no picture of the window");
    // The saved workspace keeps the recording beside it: it is moved there.
    WindowModel* second = backend->newWindow(false, true);
    second->setWindowX(1300);
    Tab* tab = second->addTab();
    tab->setTitle(QStringLiteral("Second"));
    tab->setLayoutType(6);
    tab->frames()->at(1)->addModule(
        new StatsModuleModel(backend, QStringLiteral("Statistics 1"), view ? view->documentModel() : nullptr, nullptr,
                             true),
        true);
    if (!backend->workspace()->save(QUrl::fromLocalFile(SavedWorkspace(folder)).toString()))
      failures += Fail("the workspace was not saved");
    // Its recording stays where the saved file names it.
    recordings.setAutoRemove(false);
  } else {
    if (backend->windows()->size() != 2)
      failures += Fail("the saved workspace came back with " + std::to_string(backend->windows()->size()) +
                       " windows");
    else if (backend->windows()->at(1)->tabs()->size() != 1 ||
             backend->windows()->at(1)->tabs()->at(0)->title() != QLatin1String("Second"))
      failures += Fail("the second window's tab did not come back");
    for (int w = 0; w < backend->windows()->size(); ++w) {
      if (!Shot(backend->windows()->at(w), folder + QStringLiteral("/reopened-window-%1.png").arg(w + 1)))
        failures += Fail("no picture of window " + std::to_string(w + 1));
    }
  }
  return scene.Finish(failures);
}

// The clicks of a user who goes on as soon as the start's progress dialog
// closes itself. The application is made here rather than by a scene: the
// dialog is watched from before the first turn of the event loop, so that
// its closing cannot pass unseen.
int FirstClick(const QString& folder)
{
  // In the sandbox of the scene's driver.
  qor::test::SealIntoInheritedSandbox("qorapp_shots");
  QTemporaryDir recordings;
  const QString start =
      QUrl(WriteTestContainer(recordings.path(), QStringLiteral("started"), 30, 320, 240)).toLocalFile();
  if (start.isEmpty())
    return Fail("no recording");
  PrepareTestProcess();
  CStartCommandLine line("qorapp_shots", start);
  CorvixApplication application(line.argc, line.argv());
  PrepareTestApplication(application);
  Backend* backend = application.createBackend();
  WindowModel* window = backend ? backend->windows()->at(0) : nullptr;
  QQuickWindow* view = window ? window->windowView() : nullptr;
  QObject* progress = view ? view->property("openWorkspaceProgressDialog").value<QObject*>() : nullptr;
  if (!progress || !progress->property("visible").toBool()) {
    application.releaseBackends();
    return Fail("the start shows no workspace progress dialog");
  }
  QSignalSpy closing(progress, SIGNAL(aboutToHide()));
  ShowActive(view, 1200, 800);
  int failures = 0;
  if (closing.isEmpty() && !closing.wait(30000)) {
    application.releaseBackends();
    return Fail("the workspace progress dialog did not close by itself");
  }
  // Its fade has begun: first its Clear button, then the menu button.
  ClickItem(view, progress->property("clearButton").value<QQuickItem*>());
  ClickItem(view, FindVisibleItem(view->contentItem(), QStringLiteral("hamburgerButton")));
  // Clicks after the fade would prove nothing.
  failures += Check(progress->property("visible").toBool(), "the clicks came only after the dialog's fade");
  QQuickItem* menu = nullptr;
  failures += Check(QTest::qWaitFor(
                        [&] {
                          menu = FindVisibleItem(view->contentItem(), QStringLiteral("mainGridLayout"));
                          // Faded in.
                          return menu && PopupOf(menu)->opacity() == 1.0;
                        },
                        3000),
                    "the first click on the menu button opened no menu");
  const QImage image = GrabWindow(window);
  image.save(folder + QStringLiteral("/start-first-click.png"), "PNG");
  if (menu) {
    // The menu's black face where its first column begins.
    const QRect drawn = ItemSceneRect(PopupOf(menu)).toRect();
    failures += Check(QRect(QPoint(0, 0), view->size()).contains(drawn), "the menu leaves the window");
    failures += Check(PixelsNear(image, QRect(drawn.left() + 3, drawn.top() + 3, 4, 4), Qt::black, 8) == 16,
                      "start-first-click.png does not show the menu");
  }
  // The fade ends; the recording's tab and view are still there.
  failures += Check(QTest::qWaitFor([progress] { return !progress->property("visible").toBool(); }, 5000),
                    "the dialog's fade did not end");
  failures += Check(window->tabs()->size() == 1 && window->tabs()->at(0)->frames()->at(0)->selectedModule(),
                    "a click on the fading dialog cleared the workspace");
  application.releaseBackends();
  return failures;
}

} // namespace

int WorkspaceShotsMain(int argc, char** argv)
{
  if (argc == 3 && std::string(argv[1]) == "--first-click")
    return FirstClick(QString::fromLocal8Bit(argv[2]));
  if (argc == 3 && (std::string(argv[1]) == "--recording" || std::string(argv[1]) == "--workspace"))
    return Run(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr,
                 "usage: qorapp_shots workspace <output folder> <keep-libraries library> [<leak suppressions>]\n");
    return 2;
  }
  // For its own path only; the runs are processes of their own.
  // Its own folders lie in a sandbox too.
  const qor::test::CSealedSandbox sandbox("qorapp_shots");
  QCoreApplication self(argc, argv);
  return Drive(QString::fromLocal8Bit(argv[1]), argv[2], argc == 4 ? argv[3] : "");
}

QOR_SHOT_SCENE("workspace", WorkspaceShotsMain);
