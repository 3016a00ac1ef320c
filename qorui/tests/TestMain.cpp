// The helper library's tests run with an application object on the
// offscreen platform, so that view engines and deferred deletion work; a
// widget one, for the file dialog.

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv)
{
  // ctest sets the platform; test discovery at build time does not.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
