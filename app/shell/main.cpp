// The player's process entry: start-up in its fixed order, the event loop,
// and the teardown in reverse.

#include "app/backend/Backend.h"
#include "app/shell/BuildInfo.h"
#include "app/shell/CorvixApplication.h"
#include "app/shell/CrashHandler.h"
#include "app/shell/LogMessageHandler.h"
#include "app/shell/StartupSteps.h"
#include "core/base/Log.h"

#include <QDir>
#include <QIcon>
#include <QQuickStyle>
#include <QSettings>
#include <QTranslator>

#include <fmt/format.h>

#include <clocale>
#include <memory>

namespace {

QIcon ApplicationIcon()
{
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256, 512})
    icon.addFile(QStringLiteral(":/images/Corvix_%1x%1.png").arg(size), QSize(size, size));
  return icon;
}

} // namespace

int main(int argc, char** argv)
{
  // Crash reports from the first moment; the dump type of the command line
  // is fixed now, the stored one later.
  bool dumpTypeGiven = false;
  setCrashDumpType(scanDumpOptions(argc, argv, dumpTypeGiven));
  installCrashHandler(QDir::tempPath().toStdString());

  // The names locate the settings store and the local data folder.
  QCoreApplication::setOrganizationName(QLatin1String(buildinfo::kOrganizationName));
  QCoreApplication::setOrganizationDomain(QLatin1String(buildinfo::kOrganizationDomain));
  QCoreApplication::setApplicationVersion(QLatin1String(buildinfo::kApplicationVersion));
  QCoreApplication::setApplicationName(QLatin1String(buildinfo::kApplicationName));

  // Help and version need no display, nor the log or the data folder.
  if (CorvixApplication::answerWithoutWindowSystem(argc, argv) == 0)
    return 0;

  // The reset removes the folder that holds the log: it runs before the log opens there.
  if (CorvixApplication::resetRequested(argc, argv))
    resetApplicationData();

  installLogMessageHandler();
  openLogFile();

  CorvixApplication app(argc, argv);
  if (app.commandLineExitCode() >= 0)
    return app.commandLineExitCode(); // help, version or a bad command line
  // Numbers are read and written in the "C" locale whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");

  QQuickStyle::setFallbackStyle(QStringLiteral("Basic"));
  QQuickStyle::setStyle(QStringLiteral("com.zylo.ZyloStyle"));

  const QSettings settings;
  if (!dumpTypeGiven)
    setCrashDumpType(crashDumpTypeFromSetting(settings.value(QStringLiteral("crashDumpType"), 1).toInt()));
  applyCrashDumpTypeToCoreDumps();
  applyCameraEnvironment(settings);

  const QIcon icon = ApplicationIcon();
  QGuiApplication::setWindowIcon(icon);

  QTranslator translator;
  if (loadTranslation(translator, translationLanguageCode(settings)))
    QCoreApplication::installTranslator(&translator);

  applyApplicationPalette();

  prepareViewEngine(app.engine);

  app.setStartupComplete();
  Backend* backend = app.createBackend();
  qor::LogLine(fmt::format("Start-up complete with {} window(s).", backend->windows()->size()).c_str());

  const int result = QApplication::exec();
  // Root objects still listed when the loop ended (the last window closed)
  // are deleted now, while the view engine still exists.
  app.releaseBackends();
  return result;
}
