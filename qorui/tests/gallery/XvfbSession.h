#pragma once

// The picture programs' common frame (the style gallery, the document
// library's views): run this program once more under an X server of its
// own, in a sandbox folder that holds the home, user, settings, data, cache
// and temporary folders (qorui/tests/SandboxFolders.h), with bounded waits
// throughout; and wait for a window's next frame.

#include "qorui/tests/SandboxFolders.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QObject>
#include <QProcess>
#include <QQuickWindow>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace qor::test {

struct SXvfbRun
{
  QString name;            // the program's name in messages
  QStringList arguments;   // of the second run
  QString suppressions;    // leak suppressions file, or empty
  QString quickBackend;    // QT_QUICK_BACKEND unless the caller set one
  int runMs = 240000;      // the second run's time limit
};

inline int XvfbFail(const QString& name, const QString& message)
{
  std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(message));
  return 1;
}

// The X server's display number from its -displayfd output on standard out.
inline QString ReadXvfbDisplay(QProcess& server, int waitMs)
{
  QByteArray line;
  const QDeadlineTimer deadline(waitMs);
  while (!line.contains('\n') && !deadline.hasExpired() && server.state() != QProcess::NotRunning) {
    if (server.waitForReadyRead(100))
      line += server.readAllStandardOutput();
  }
  const QByteArray number = line.trimmed();
  return number.isEmpty() ? QString() : QStringLiteral(":") + QString::fromLatin1(number);
}

inline void StopProcess(QProcess& process)
{
  if (process.state() == QProcess::NotRunning)
    return;
  process.terminate();
  if (!process.waitForFinished(10000)) {
    process.kill();
    process.waitForFinished(10000);
  }
}

// Runs this program with `run.arguments` under a new Xvfb server; 0 when it
// ended normally with code 0.
inline int RunUnderXvfb(const SXvfbRun& run)
{
  constexpr int kServerWaitMs = 30000;
  QTemporaryDir sandbox;
  if (!sandbox.isValid())
    return XvfbFail(run.name, QStringLiteral("no sandbox folder"));
  if (!MakeSandboxFolders(sandbox.path()))
    return XvfbFail(run.name, QStringLiteral("the sandbox's folders could not be made"));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const auto& [variable, path] : SandboxVariables(sandbox.path()))
    environment.insert(QString::fromLatin1(variable), path);
  for (const char* name : {"DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY"})
    environment.remove(QString::fromLatin1(name));

  QProcess server;
  server.setProcessEnvironment(environment);
  server.setProcessChannelMode(QProcess::SeparateChannels);
  server.start(QStringLiteral("Xvfb"),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("2560x1600x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                QStringLiteral("-noreset")});
  if (!server.waitForStarted(kServerWaitMs))
    return XvfbFail(run.name, QStringLiteral("Xvfb did not start"));
  const QString display = ReadXvfbDisplay(server, kServerWaitMs);
  if (display.isEmpty()) {
    StopProcess(server);
    return XvfbFail(run.name, QStringLiteral("Xvfb named no display"));
  }

  environment.insert(QStringLiteral("DISPLAY"), display);
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  // The X keyboard library copies the names of X replies, which are not
  // terminated, with strndup within their lengths; strict string checks
  // report that as an overflow.
  environment.insert(QStringLiteral("ASAN_OPTIONS"),
                     environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":strict_string_checks=0"));
  if (!environment.contains(QStringLiteral("QT_QUICK_BACKEND")) && !run.quickBackend.isEmpty())
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), run.quickBackend);
  if (!run.suppressions.isEmpty())
    environment.insert(QStringLiteral("LSAN_OPTIONS"),
                       QStringLiteral("suppressions=") + run.suppressions + QStringLiteral(":print_suppressions=0"));

  QProcess program;
  program.setProcessEnvironment(environment);
  program.setProcessChannelMode(QProcess::ForwardedChannels);
  program.start(QCoreApplication::applicationFilePath(), run.arguments);
  int result = 0;
  if (!program.waitForStarted(kServerWaitMs)) {
    result = XvfbFail(run.name, QStringLiteral("the program did not start"));
  } else if (!program.waitForFinished(run.runMs)) {
    result = XvfbFail(run.name, QStringLiteral("the program did not finish in time"));
  } else if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0) {
    result = XvfbFail(run.name, QStringLiteral("the program ended with code %1").arg(program.exitCode()));
  }
  StopProcess(program);
  StopProcess(server);
  return result;
}

// Waits for the next frame the window shows, returning as soon as it is
// there (a polling wait would add its own sleeps to frame times).
inline bool WaitFrame(QQuickWindow* window, int waitMs = 10000)
{
  QEventLoop loop;
  bool swapped = false;
  QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
    swapped = true;
    loop.quit();
  });
  QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
  window->update();
  loop.exec();
  return swapped;
}

} // namespace qor::test
