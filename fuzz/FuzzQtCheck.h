#pragma once

// What the fuzz targets over the program's Qt models share: a check that
// says what failed before it stops the run, and the folder their sandbox
// lies in.

#include "fuzz/FuzzCheck.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <unistd.h>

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

} // namespace qor::fuzz
