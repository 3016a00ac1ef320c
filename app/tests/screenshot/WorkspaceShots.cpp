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
#include "app/workspace/Workspace.h"
#include "qorir/player/DocumentModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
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
    for (const char* mode : {"--recording", "--workspace"})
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

} // namespace

int WorkspaceShotsMain(int argc, char** argv)
{
  if (argc == 3 && (std::string(argv[1]) == "--recording" || std::string(argv[1]) == "--workspace"))
    return Run(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr,
                 "usage: qorapp_shots workspace <output folder> <keep-libraries library> [<leak suppressions>]\n");
    return 2;
  }
  // For its own path only; the runs are processes of their own.
  QCoreApplication self(argc, argv);
  return Drive(QString::fromLocal8Bit(argv[1]), argv[2], argc == 4 ? argv[3] : "");
}

QOR_SHOT_SCENE("workspace", WorkspaceShotsMain);
