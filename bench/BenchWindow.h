#pragma once

// The benchmarks of the application window: the player's own application
// object with its view engine and style, on the offscreen platform with Qt
// Quick's software renderer, its per-user folders in a scratch folder;
// fresh root objects whose window is shown at a given size, and the
// recordings they open in their image view.

#include "BenchGoals.h"
#include "BenchSandbox.h"
#include "BenchSettle.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/shell/CorvixApplication.h"
#include "app/shell/StartupSteps.h"
#include "app/tests/MovingRecording.h"
#include "app/tests/WindowTestSupport.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>
#include <QQmlDebuggingEnabler>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

inline CorvixApplication* Application()
{
  return CorvixApplication::instance();
}

// The process's resident memory in megabytes, 0 when it cannot be read.
inline double ResidentMegabytes()
{
  QFile file(QStringLiteral("/proc/self/statm"));
  if (!file.open(QIODevice::ReadOnly))
    return 0;
  const QList<QByteArray> fields = file.readAll().split(' ');
  return fields.size() > 1 ? fields.at(1).toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

// A fresh root object with its window at the size.
inline Backend* NewBackend(int width, int height)
{
  Backend* backend = Application()->createBackend();
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  view->resize(width, height);
  QCoreApplication::processEvents();
  return backend;
}

// While it lives, the longest gap between two turns of the interface
// thread's event loop (a 1 ms timer) raises `longest` to it, in ms.
class CStallMeter
{
public:
  explicit CStallMeter(double& longest)
  {
    m_clock.start();
    m_tick.setInterval(1);
    QObject::connect(&m_tick, &QTimer::timeout, [this, &longest] {
      longest = std::max(longest, double(m_clock.elapsed() - m_last));
      m_last = m_clock.elapsed();
    });
    m_tick.start();
  }
  qint64 elapsed() const { return m_clock.elapsed(); }

private:
  QElapsedTimer m_clock;
  QTimer m_tick;
  qint64 m_last = 0;
};

inline void Drop(Backend* backend)
{
  Application()->removeBackend(backend);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The item of that object name under the item (itself included), or null.
inline QQuickItem* FindItem(QQuickItem* item, const QString& name)
{
  if (!item)
    return nullptr;
  if (item->objectName() == name)
    return item;
  for (QQuickItem* child : item->childItems())
    if (QQuickItem* found = FindItem(child, name))
      return found;
  return nullptr;
}

// A recording of the moving warm disc in the scratch folder, written once a
// run under that name; its file URL (empty when it could not be written).
inline QString MovingRecording(const QString& name, int frames, int width, int height)
{
  static std::map<QString, QString> written;
  if (!written.contains(name))
    written[name] =
        WriteTestContainer(Sandbox().path(), name, frames, width, height, MovingDiscPixels(width, height, frames));
  return written[name];
}

// Opens the recording (with its visible image, for a pair) through the root
// object as the file tool bar does, and returns the image view that shows
// it in the first frame of the window's first tab, placed there when the
// window had a tab already; null when there is none.
inline ImageryViewModuleModel* OpenImageView(Backend* backend, const QString& url, const QString& visibleUrl = {})
{
  if (visibleUrl.isEmpty())
    backend->openFile(url);
  else
    backend->openFile(url, visibleUrl);
  WindowModel* window = backend->windows()->at(0);
  Tab* tab = window->tabs()->size() > 0 ? window->tabs()->at(0) : nullptr;
  if (!tab)
    return nullptr;
  if (backend->newModuleIsWaiting()) {
    backend->insertNewModuleOnTab(tab, 0);
    backend->completeNewModuleInsertOnAllTabs();
  }
  return qobject_cast<ImageryViewModuleModel*>(tab->frames()->at(0)->selectedModule());
}

// How far ShowRecording goes before it returns. Always the view made and
// the player opened; PictureStopped waits for the document's first picture
// too; all but ViewPlaying then stop playback.
enum class EShown
{
  PictureStopped,
  ViewStopped,
  ViewPlaying,
};

struct SShownRecording
{
  Tab* tab = nullptr;
  ImageryViewModuleModel* module = nullptr;
  qor::ir::DocumentModel* document = nullptr;
  // Null while the view was not made within the wait.
  QQuickItem* moduleView = nullptr;
};

// Opens the recording (with its visible image, for a pair) in the image view
// of the window's first frame (OpenImageView) and runs the interface thread
// until it is shown as far as asked (at most 60 s). Empty members where
// there is no image view.
inline SShownRecording ShowRecording(Backend* backend, const QString& url, EShown until = EShown::PictureStopped,
                                     const QString& visibleUrl = {})
{
  SShownRecording shown;
  shown.module = OpenImageView(backend, url, visibleUrl);
  if (!shown.module)
    return shown;
  shown.tab = backend->windows()->at(0)->tabs()->at(0);
  shown.document = shown.module->documentModel();
  (void)RunUntil([&] {
    shown.moduleView = shown.module->view();
    return shown.moduleView && shown.document->filePlayer()->opened() &&
           (until != EShown::PictureStopped || !shown.document->image().isNull());
  });
  if (until != EShown::ViewPlaying)
    shown.document->filePlayer()->setPlaySpeed(0);
  return shown;
}

// A popup (or dialog) opened, and closed, through its own operations,
// waited until it is fully open or hidden.
inline bool OpenPopup(QObject* popup)
{
  QMetaObject::invokeMethod(popup, "open");
  return RunUntil([popup] { return popup->property("opened").toBool(); });
}
inline void ClosePopup(QObject* popup)
{
  if (!popup || !popup->property("visible").toBool())
    return;
  QMetaObject::invokeMethod(popup, "close");
  (void)RunUntil([popup] { return !popup->property("visible").toBool(); });
}

// The opening of a popup timed to the window's first picture, closed again
// between the iterations.
inline void TimePopupOpening(benchmark::State& state, QQuickWindow* view, QObject* popup)
{
  for (auto _ : state) {
    QMetaObject::invokeMethod(popup, "open");
    benchmark::DoNotOptimize(view->grabWindow());
    state.PauseTiming();
    (void)RunUntil([popup] { return popup->property("opened").toBool(); });
    ClosePopup(popup);
    state.ResumeTiming();
  }
}

// A bare styled dialog of the size, modal, compiled once per size: the peer
// of a dialog's making and opening.
inline QQmlComponent& BareDialogComponent(QQmlEngine* engine, int width, int height)
{
  static std::map<std::pair<int, int>, std::unique_ptr<QQmlComponent>> components;
  std::unique_ptr<QQmlComponent>& component = components[{width, height}];
  if (!component) {
    component = std::make_unique<QQmlComponent>(engine);
    component->setData(QStringLiteral("import QtQuick\nimport QtQuick.Controls\nDialog { width: %1; height: %2; modal: true }")
                           .arg(width)
                           .arg(height)
                           .toUtf8(),
                       QUrl());
  }
  return *component;
}

// The dialog's opening timed (1), or that of a bare dialog of its size in
// the window's content (0).
inline void TimeDialogOpeningAgainstBare(benchmark::State& state, QQuickWindow* view, QObject* dialog, int width,
                                         int height)
{
  std::unique_ptr<QObject> bare;
  QObject* target = dialog;
  if (state.range(0) == 0) {
    bare.reset(BareDialogComponent(qmlEngine(dialog), width, height).create());
    bare->setProperty("parent", QVariant::fromValue(view->contentItem()));
    target = bare.get();
  }
  TimePopupOpening(state, view, target);
}

// The whole main of a window benchmark: the application set up, the
// registered benchmarks run (their goals printed after them), the root
// objects released.
inline int RunWindowBenchmarks(int argc, char** argv, std::vector<SBenchGoal> goals = {})
{
  const QTemporaryDir sandbox;
  if (!sandbox.isValid())
    return 1;
  UseSandboxFolders(sandbox);
  // QOR_QML_PROFILE_PORT=N: the view engine waits for the QML profiler
  // (`qmlprofiler --attach localhost --port N`) before the first view is
  // made, so that a run can be traced binding by binding.
  QByteArray debugger;
  char* applicationArgv[] = {argv[0], nullptr, nullptr};
  int applicationArgc = 1;
  if (const int port = qEnvironmentVariableIntValue("QOR_QML_PROFILE_PORT"); port > 0) {
    QQmlDebuggingEnabler::enableDebugging(true);
    debugger = "-qmljsdebugger=port:" + QByteArray::number(port) + ",block";
    applicationArgv[applicationArgc++] = debugger.data();
  }
  qputenv("QT_QUICK_BACKEND", "software");
  QCoreApplication::setOrganizationName(QStringLiteral("Zylo Systems"));
  QCoreApplication::setApplicationName(QStringLiteral("Orbanel Player"));
  CorvixApplication application(applicationArgc, applicationArgv);
  QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
  QQuickStyle::setFallbackStyle(QStringLiteral("Basic"));
  QQuickStyle::setStyle(QStringLiteral("com.zylo.ZyloStyle"));
  prepareViewEngine(application.engine);
  application.setStartupComplete();
  // Stays for the whole run: a benchmark that drops its own root object does
  // not end the application.
  application.createBackend();

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  CGoalReporter reporter(std::move(goals));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  application.releaseBackends();
  return 0;
}
