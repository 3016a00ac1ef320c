#pragma once

// The per-user folders of a benchmark that runs application code (its home,
// user folders, settings, data, cache and temporary folders, by the rule of
// every test program, qorui/tests/SandboxFolders.h) point into a scratch
// folder, and the platform is offscreen, so a run never reads or writes the
// real settings or documents and needs no display. Call before the
// application object is made.

#include "qorui/tests/SandboxFolders.h"

#include <QCoreApplication>
#include <QTemporaryDir>

// The benchmark's scratch folder, made on first use and removed at exit.
inline QTemporaryDir& Sandbox()
{
  static QTemporaryDir dir;
  return dir;
}

inline void UseSandboxFolders(const QTemporaryDir& sandbox)
{
  qor::test::SealIntoSandbox(sandbox.path());
  qputenv("QT_QPA_PLATFORM", "offscreen");
}

// For a benchmark of models that needs a Qt Core application object and
// has no main of its own: made once, on first use, after the benchmark is
// sealed into its scratch folder.
inline void EnsureSandboxedCoreApplication(const char* name)
{
  if (QCoreApplication::instance() != nullptr)
    return;
  static int argc = 1;
  static QByteArray program(name);
  static char* argv[] = {program.data(), nullptr};
  UseSandboxFolders(Sandbox());
  new QCoreApplication(argc, argv);
}
