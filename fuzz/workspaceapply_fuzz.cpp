// A workspace file's bytes opened by a real root object, headless: the
// application's own open (the tab check the views ask first, the reader,
// the windows, tabs and frames given what the file read, the counters, the
// image views of the recordings it names, and once they have opened the
// functions and the analysis modules restored from the records), then the
// arrangement saved again and the workspace emptied for the next input.
//
// Headless: a plain GUI application on the offscreen platform and no view
// engine, so that no window or module view is made (a window model then has
// no view, and a module waits for the frame view that never comes). The
// recordings a file may name beside it are written into the target's own
// folder once: a container with ROIs (r.obx), its bare recording (r.ats) and
// a second container (s.obx).
//
// Besides "no crash, no undefined behaviour, no hang", each input checks
//  - the open succeeds exactly when the reader reads the bytes;
//  - the tab check says yes exactly when the open made a tab;
//  - at least one window and at most the window cap, at most the tab cap per
//    window, every frame share a fraction of its layout;
//  - the open's recordings all report, and its analysis modules are made,
//    within a bounded time;
//  - every module stands in a frame of a tab of a window;
//  - the arrangement saves, and the saved file reads back with as many
//    windows and tabs as the root object holds.

#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/Module.h"
#include "app/workspace/Workspace.h"
#include "app/workspace/WorkspaceFileReader.h"
#include "core/base/StringUtils.h"
#include "core/container/ObxWriter.h"
#include "core/io/FileSystem.h"
#include "fuzz/FuzzQtCheck.h"
#include "qorir/functions/MeasurementFunctionsModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/tests/document/DocumentFixtures.h"
#include "qorir/worker/DocumentModelWorker.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSettings>
#include <QUrl>

#include <memory>
#include <string>

namespace {

using namespace qor;
using qor::fuzz::Check;

// A recording of a few frames beside the workspace, wrapped into a container
// whose own settings hold a rectangle, a line and a cursor.
bool WriteRecordings(const QDir& folder)
{
  test::SRecordingSpec spec;
  spec.width = 32;
  spec.height = 24;
  spec.presets.assign(3, 0);
  const std::wstring recording = ToWide(folder.filePath(QStringLiteral("r.ats")).toStdString());
  if (!test::WriteTestRecording(*CFileSystem::GetInstance(), recording, spec))
    return false;
  for (const char* name : {"r.obx", "s.obx"}) {
    const std::wstring container = ToWide(folder.filePath(QLatin1String(name)).toStdString());
    if (!WriteObxContainer(container, {recording}, "r.ats", nullptr, 0, {}))
      return false;
  }
  DocumentModelWorker worker;
  if (!worker.OpenDocument(CFileSystem::GetInstance(), ToWide(folder.filePath(QStringLiteral("r.obx")).toStdString()),
                           true))
    return false;
  worker.GetRois().AddRectRoi(reduce::SRoiBounds{2, 3, 12, 20});
  worker.GetRois().AddLineRoi(reduce::SRoiPoint{1, 1}, reduce::SRoiPoint{20, 15});
  worker.GetRois().AddCursorRoi(reduce::SRoiPoint{5, 6});
  worker.UpdateWorkspaceSettings(worker.GetDocumentFolder(), true);
  return worker.WriteWorkspaceSettings();
}

struct SHarness
{
  QString folder;
  std::unique_ptr<Backend> backend;
};

SHarness& Harness()
{
  static SHarness* harness = [] {
    // Settings, local data and the recordings in a folder of this run only:
    // its home, user folders (the root object lists the documents folder),
    // settings, data, cache and temporary folders.
    const QString folder = fuzz::SealIntoRunFolder("workspaceapply");
    static int argc = 1;
    static char name[] = "fuzz_workspaceapply";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("fuzz"));
    QCoreApplication::setApplicationName(QStringLiteral("workspaceapply"));
    // Nothing is opened at start-up.
    QSettings().setValue(QStringLiteral("loadWhichWorkspaceWhenOpeningApp"), 2);
    auto* made = new SHarness;
    made->folder = folder;
    Check(WriteRecordings(QDir(made->folder)));
    made->backend = std::make_unique<Backend>();
    return made;
  }();
  return *harness;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Tabs per window.
std::vector<int> TabCounts(Backend& backend)
{
  std::vector<int> counts;
  for (int w = 0; w < backend.windows()->size(); ++w)
    counts.push_back(backend.windows()->at(w)->tabs()->size());
  return counts;
}

void CheckArrangement(Backend& backend)
{
  WindowModelListModel* windows = backend.windows();
  Check(windows->size() >= 1 && windows->size() <= Workspace::kMaxWindows);
  for (int w = 0; w < windows->size(); ++w) {
    WindowModel* window = windows->at(w);
    const int tabs = window->tabs()->size();
    Check(tabs <= Workspace::kMaxTabsPerWindow);
    for (int t = 0; t < tabs; ++t) {
      Tab* tab = window->tabs()->at(t);
      for (int f = 0; f < tab->frames()->size(); ++f) {
        Frame* frame = tab->frames()->at(f);
        for (double share : {frame->percentageLayoutWidth(), frame->percentageLayoutHeight()})
          Check(share > 0.0 && share <= 1.0);
        for (int m = 0; m < frame->modules()->size(); ++m)
          Check(frame->modules()->at(m)->frame() == frame);
      }
    }
  }
}

// What the next input starts from: one window without tabs, no document,
// no function, the counters at zero.
void Empty(Backend& backend)
{
  backend.workspace()->abortWorkspaceOpen();
  backend.workspace()->newUntitled();
  backend.closeAllDocuments();
  backend.corvixModel()->removeAllFunctionViewModels();
  backend.corvixModel()->measurementFunctions()->removeAllFunctions();
  backend.resetModuleNumbering();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  SHarness& harness = Harness();
  Backend& backend = *harness.backend;
  Workspace* workspace = backend.workspace();
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QDir folder(harness.folder);
  const QString path = folder.filePath(QStringLiteral("input.obxwsp"));
  Check(WriteFile(path, bytes));
  const QString url = QUrl::fromLocalFile(path).toString();

  const bool hasTab = workspace->workspaceFileHasAtLeastOneTab(url);
  WorkspaceFileReader::SWorkspaceFile read;
  QString error;
  const bool readable = WorkspaceFileReader::ReadWorkspaceFile(bytes, folder, read, &error);
  const bool opened = workspace->open(url, true);
  Check(opened == readable);
  if (!opened) {
    Check(!hasTab);
    Empty(backend);
    return 0;
  }
  bool anyTab = false;
  for (int tabs : TabCounts(backend))
    anyTab = anyTab || tabs > 0;
  Check(hasTab == anyTab);
  CheckArrangement(backend);

  // The recordings report from their workers' threads; then the analysis
  // modules are made.
  const QDeadlineTimer deadline(30000);
  while (!workspace->updateProgressModel() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  Check(workspace->updateProgressModel());
  QCoreApplication::processEvents();
  CheckArrangement(backend);

  const QString saved = folder.filePath(QStringLiteral("saved.obxwsp"));
  Check(workspace->save(QUrl::fromLocalFile(saved).toString()));
  QFile file(saved);
  Check(file.open(QIODevice::ReadOnly));
  WorkspaceFileReader::SWorkspaceFile again;
  Check(WorkspaceFileReader::ReadWorkspaceFile(file.readAll(), folder, again, &error));
  const std::vector<int> counts = TabCounts(backend);
  Check(again.windows.size() == counts.size());
  for (size_t w = 0; w < counts.size(); ++w)
    Check(again.windows[w].tabs.size() == size_t(counts[w]));

  Empty(backend);
  return 0;
}
