// The document library's tests run with a GUI application object on the
// offscreen platform: workers and models post events, pictures are QImages
// and deferred deletion needs an event loop. Settings and standard paths are
// the test-mode ones under fixed names, so that no test reads or writes the
// user's own; time texts are pinned to UTC unless a test sets a zone itself.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStandardPaths>

#include <cstdlib>
#include <ctime>

int main(int argc, char** argv)
{
  // ctest sets the platform; test discovery at build time does not.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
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
