// The application's tests run in a sandbox (TestSandbox) with the player's
// application object on the offscreen platform, its view engine prepared as
// the player prepares it.

#include "TestSandbox.h"
#include "app/shell/BuildInfo.h"
#include "app/shell/CorvixApplication.h"
#include "app/shell/StartupSteps.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QQuickStyle>
#include <QStandardPaths>

int main(int argc, char** argv)
{
  ::testing::InitGoogleTest(&argc, argv);
  const TestSandbox sandbox;
  sandbox.applyToThisProcess();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QUICK_BACKEND", "software");

  QCoreApplication::setOrganizationName(QLatin1String(buildinfo::kOrganizationName));
  QCoreApplication::setApplicationVersion(QLatin1String(buildinfo::kApplicationVersion));
  QCoreApplication::setApplicationName(QLatin1String(buildinfo::kApplicationName));
  // The program's own arguments only: the test options are gone.
  int applicationArgc = 1;
  CorvixApplication app(applicationArgc, argv);
  QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
  QQuickStyle::setFallbackStyle(QStringLiteral("Basic"));
  QQuickStyle::setStyle(QStringLiteral("com.zylo.ZyloStyle"));
  prepareViewEngine(app.engine);
  app.setStartupComplete();
  return RUN_ALL_TESTS();
}
