#pragma once

// Folders of the tests' own: the home folder, its documents, pictures and
// desktop folders, the standard-path variables (XDG_*) and the temporary
// folder of the test process and of the programs it starts all point into
// one temporary folder (qorui/tests/SandboxFolders.h), so that no test
// reads or writes the user's.

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

class TestSandbox
{
public:
  // Makes the folders below a new temporary folder.
  TestSandbox();

  bool isValid() const { return m_root.isValid() && m_made; }
  QString path(const QString& relative = QString()) const;
  // The application's local data folder and settings file inside the sandbox.
  QString dataFolder() const;
  QString settingsFile() const;
  // The user's documents folder inside the sandbox.
  QString documentsFolder() const;
  // The environment of a program run in the sandbox.
  QProcessEnvironment environment() const;
  // Points this process's home, user folders, standard paths and temporary
  // folder into the sandbox; before the application object is made.
  void applyToThisProcess() const;

private:
  QTemporaryDir m_root;
  bool m_made = false;
};
