#pragma once

// What the fuzz targets over the program's Qt models share: a check that
// says what failed before it stops the run, and the folder of the run that
// they are sealed into before their application object is made.

#include "fuzz/FuzzCheck.h"
#include "qorui/tests/SandboxFolders.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace qor::fuzz {

// A property that must hold; what failed is printed before the stop.
inline void CheckThat(bool condition, const char* what, const QString& detail = QString())
{
  if (!condition)
    std::fprintf(stderr, "failed: %s %s\n", what, qPrintable(detail));
  Check(condition);
}

// Where a target's folder goes: a file system in memory when the machine
// has one, so that the settings store's flushes to disk (one per file it
// writes) never wait for a busy disk; else the temporary folder.
inline QByteArray FolderBase()
{
  if (access("/dev/shm", W_OK | X_OK) == 0)
    return "/dev/shm";
  const QByteArray base = qgetenv("TMPDIR");
  return base.isEmpty() ? QByteArray("/tmp") : base;
}

// The folders SealIntoRunFolder made, removed when the run ends normally.
inline std::vector<std::string>& RunFolders()
{
  static std::vector<std::string> folders;
  return folders;
}

// Makes a folder of this run only for the target `name`
// (FolderBase()/fuzz_<name>-XXXXXX, gone when the run ends normally) and
// seals the process into it by the rule of every test program
// (qorui/tests/SandboxFolders.h): its home, user folders, settings, data,
// cache and temporary folders lie inside it. The platform is offscreen.
// Before the application object is made; returns the folder.
inline QString SealIntoRunFolder(const char* name)
{
  QByteArray pattern = FolderBase() + "/fuzz_" + name + "-XXXXXX";
  Check(mkdtemp(pattern.data()) != nullptr);
  if (RunFolders().empty()) {
    std::atexit([] {
      for (const std::string& folder : RunFolders()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
      }
    });
  }
  RunFolders().push_back(pattern.toStdString());
  const QString folder = QString::fromLocal8Bit(pattern);
  Check(qor::test::SealIntoSandbox(folder));
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return folder;
}

} // namespace qor::fuzz
