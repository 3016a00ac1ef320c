// The document library's tests run with a GUI application object on the
// offscreen platform: workers and models post events, pictures are QImages
// and deferred deletion needs an event loop. Settings and standard paths are
// the test-mode ones under fixed names, so that no test reads or writes the
// user's own; time texts are pinned to UTC unless a test sets a zone itself.
// ctest runs every case as a process of its own and many at once, so each
// process is sealed into a sandbox of its own (qorui/tests/SandboxFolders.h:
// home, user folders, XDG and temporary folders): test-mode folders live
// under the home folder, and two cases writing the same settings or palette
// folder at once would see each other's files.

#include "qorui/tests/SandboxFolders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv)
{
  // ctest sets the platform; test discovery at build time does not.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  const qor::test::CSealedSandbox sandbox;
  if (!sandbox.isSealed()) {
    std::fprintf(stderr, "qorir_tests: the sandbox folders could not be made\n");
    return 1;
  }
  setenv("TZ", "UTC", 1);
  tzset();
  QStandardPaths::setTestModeEnabled(true);
  QCoreApplication::setOrganizationName(QStringLiteral("QorTests"));
  QCoreApplication::setOrganizationDomain(QStringLiteral("tests.invalid"));
  QCoreApplication::setApplicationName(QStringLiteral("qorir_tests"));
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
