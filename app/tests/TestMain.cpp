// The application's tests run in a sandbox (TestSandbox: home, user folders,
// settings, data and temporary folders) with the player's application
// object on the offscreen platform, its view engine prepared as the player
// prepares it.

#include "TestApplication.h"
#include "TestSandbox.h"
#include "app/shell/CorvixApplication.h"

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv)
{
  ::testing::InitGoogleTest(&argc, argv);
  const TestSandbox sandbox;
  // Never in the user's own folders.
  if (!sandbox.isValid()) {
    std::fprintf(stderr, "qorapp_tests: the sandbox folders could not be made\n");
    return 1;
  }
  sandbox.applyToThisProcess();
  PrepareTestProcess();
  // The program's own arguments only: the test options are gone.
  int applicationArgc = 1;
  CorvixApplication app(applicationArgc, argv);
  PrepareTestApplication(app);
  return RUN_ALL_TESTS();
}
