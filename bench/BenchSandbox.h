#pragma once

// The per-user folders of a benchmark that runs application code point into a
// scratch folder, and the platform is offscreen, so a run never reads or
// writes the real settings and needs no display. Call before the application
// object is made.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLatin1String>
#include <QTemporaryDir>

// The benchmark's scratch folder, made on first use and removed at exit.
inline QTemporaryDir& Sandbox()
{
  static QTemporaryDir dir;
  return dir;
}

inline void UseSandboxFolders(const QTemporaryDir& sandbox)
{
  for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR"}) {
    const QString folder = sandbox.path() + QLatin1Char('/') + QLatin1String(variable);
    QDir().mkpath(folder);
    qputenv(variable, QFile::encodeName(folder));
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
}
