#pragma once

// Folders of the tests' own: the standard-path variables (XDG_*) and the
// temporary folder of the test process and of the programs it starts point
// into one temporary folder, so that no test reads or writes the user's.

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

class TestSandbox
{
public:
  // Makes the folders below a new temporary folder.
  TestSandbox();

  bool isValid() const { return m_root.isValid(); }
  QString path(const QString& relative = QString()) const;
  // The application's local data folder and settings file inside the sandbox.
  QString dataFolder() const;
  QString settingsFile() const;
  // The environment of a program run in the sandbox.
  QProcessEnvironment environment() const;
  // Points this process's standard paths and temporary folder into the sandbox.
  void applyToThisProcess() const;

private:
  QTemporaryDir m_root;
};
