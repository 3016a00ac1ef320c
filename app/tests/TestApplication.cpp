#include "TestApplication.h"

#include "app/shell/BuildInfo.h"
#include "app/shell/CorvixApplication.h"
#include "app/shell/StartupSteps.h"

#include <QDir>
#include <QQuickStyle>
#include <QStandardPaths>

void PrepareTestProcess()
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
    qputenv("QT_QUICK_BACKEND", "software");
  QCoreApplication::setOrganizationName(QLatin1String(buildinfo::kOrganizationName));
  QCoreApplication::setApplicationVersion(QLatin1String(buildinfo::kApplicationVersion));
  QCoreApplication::setApplicationName(QLatin1String(buildinfo::kApplicationName));
}

void PrepareTestApplication(CorvixApplication& application)
{
  QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
  QQuickStyle::setFallbackStyle(QStringLiteral("Basic"));
  QQuickStyle::setStyle(QStringLiteral("com.zylo.ZyloStyle"));
  prepareViewEngine(application.engine);
  application.setStartupComplete();
}
