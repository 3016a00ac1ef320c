// The document library's tests run with a GUI application object on the
// offscreen platform: workers and models post events, pictures are QImages
// and deferred deletion needs an event loop. Settings and standard paths are
// the test-mode ones under fixed names, so that no test reads or writes the
// user's own; time texts are pinned to UTC unless a test sets a zone itself.
// ctest runs every case as a process of its own and many at once, so each
// process gets a home folder of its own: test-mode folders live under the
// home folder, and two cases writing the same settings or palette folder at
// once would see each other's files.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QStandardPaths>

#include <cstdlib>
#include <ctime>

int main(int argc, char** argv)
{
  // ctest sets the platform; test discovery at build time does not.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  char home[] = "/tmp/qorir_tests.XXXXXX";
  const bool ownHome = mkdtemp(home) != nullptr;
  if (ownHome) {
    setenv("HOME", home, 1);
    setenv("XDG_RUNTIME_DIR", home, 1);
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
      unsetenv(name);
  }
  setenv("TZ", "UTC", 1);
  tzset();
  QStandardPaths::setTestModeEnabled(true);
  QCoreApplication::setOrganizationName(QStringLiteral("QorTests"));
  QCoreApplication::setOrganizationDomain(QStringLiteral("tests.invalid"));
  QCoreApplication::setApplicationName(QStringLiteral("qorir_tests"));
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  if (ownHome)
    QDir(QString::fromLocal8Bit(home)).removeRecursively();
  return result;
}
