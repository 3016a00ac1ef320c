// The helper library's tests run with a GUI application object on the
// offscreen platform, so that view engines and deferred deletion work.

#include <gtest/gtest.h>

#include <QGuiApplication>

int main(int argc, char** argv)
{
  // ctest sets the platform; test discovery at build time does not.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
