// The helper library's tests run with an application object on the
// offscreen platform, so that view engines and deferred deletion work; a
// widget one, for the file dialog. Each process is sealed into a sandbox of
// its own (home, user folders, XDG and temporary folders), so that the file
// dialog's places and everything else a test reads lie inside it.

#include "qorui/tests/SandboxFolders.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
  // ctest sets the platform; test discovery at build time does not.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  const qor::test::CSealedSandbox sandbox;
  if (!sandbox.isSealed()) {
    std::fprintf(stderr, "qorui_tests: the sandbox folders could not be made\n");
    return 1;
  }
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
