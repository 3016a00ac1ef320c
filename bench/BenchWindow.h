#pragma once

// The benchmarks of the application window: the player's own application
// object with its view engine and style, on the offscreen platform with Qt
// Quick's software renderer, its per-user folders in a scratch folder; and
// fresh root objects whose window is shown at a given size.

#include "BenchGoals.h"
#include "BenchSandbox.h"
#include "app/backend/Backend.h"
#include "app/containers/WindowModel.h"
#include "app/shell/CorvixApplication.h"
#include "app/shell/StartupSteps.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QQmlDebuggingEnabler>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>

inline CorvixApplication* Application()
{
  return CorvixApplication::instance();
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
