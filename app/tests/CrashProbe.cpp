// Starts up as the player does before its application object (crash
// handler, names, message routing, log file), writes one log line and then
// ends as its argument says:
//   segv   a write to an unmapped address
//   abort  std::abort
//   crashme  the root object's test fault (provokeCrash)
//   fatal  a fatal Qt message
//   exit   a normal end (code 0)
//   folders  its folders as standard paths find them, "name=path" to a
//          line on standard output, then a normal end
// The dump-type options of the player's command line are honoured.

#include "app/shell/BuildInfo.h"
#include "app/shell/CrashHandler.h"
#include "app/shell/LogMessageHandler.h"
#include "app/shell/StartupSteps.h"
#include "core/base/Log.h"
#include "qorui/tests/SandboxFolders.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

int main(int argc, char** argv)
{
  bool given = false;
  setCrashDumpType(scanDumpOptions(argc, argv, given));
  // A test must not fill the machine's core-dump store, whatever the type.
  rlimit noCore = {0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  installCrashHandler(QDir::tempPath().toStdString());
  QCoreApplication::setOrganizationName(QLatin1String(buildinfo::kOrganizationName));
  QCoreApplication::setApplicationName(QLatin1String(buildinfo::kApplicationName));
  installLogMessageHandler();
  if (!openLogFile())
    return 3;
  qor::LogLine("Crash probe running.");

  const char* mode = argc > 1 ? argv[argc - 1] : "";
  if (std::strcmp(mode, "segv") == 0) {
    volatile int* unmapped = reinterpret_cast<volatile int*>(uintptr_t{16});
    *unmapped = 1;
  } else if (std::strcmp(mode, "crashme") == 0) {
    provokeCrash();
  } else if (std::strcmp(mode, "abort") == 0) {
    std::abort();
  } else if (std::strcmp(mode, "fatal") == 0) {
    qFatal("Crash probe fatal message.");
  } else if (std::strcmp(mode, "exit") == 0) {
    return 0;
  } else if (std::strcmp(mode, "folders") == 0) {
    for (const auto& [name, path] : qor::test::ProcessFolders())
      std::printf("%s=%s\n", qPrintable(name), qPrintable(path));
    return 0;
  }
  return 2;
}
