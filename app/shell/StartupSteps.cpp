/*
 * Turns the command line, the stored settings and the platform's standard paths into process-wide
 * state: log file, environment variables, translation, palette and view engine. The functions keep
 * almost no state of their own and meet in the settings store and the local data folder.
 * resetApplicationData removes the folder that openLogFile creates and writes to, so a reset has
 * to come first. Both locate the folder through the organisation and application names, which must
 * be set before either runs.
 */
#include "app/shell/StartupSteps.h"

#include "qorir/root/QorirLibrary.h"
#include "app/modules/FunctionChipImageProvider.h"
#include "app/settings/AppSettingsModel.h"
#include "app/shell/BuildInfo.h"
#include "app/shell/CrashHandler.h"
#include "app/shell/OfflineNetworkAccess.h"
#include "core/base/Log.h"
#include "core/base/StringUtils.h"
#include "core/io/File.h"
#include "core/io/IFileSystem.h"
#include "qorui/text/WideString.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QLocale>
#include <QPalette>
#include <QQmlApplicationEngine>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTranslator>

#include <memory>

// Made by the build from the application module's and the camera stack
// module's type lists.
extern void qml_register_types_com_zylo_Corvix();
extern void qml_register_types_com_zylo_qorcamui();

// Works on the raw arguments, so it can run before an application object exists. The scan goes on
// after a match, so "-dm -DH" ends with kCrashDumpFullMemory. Without a match the result is
// kCrashDumpGlobals and given stays false, which lets the caller tell this default from an
// explicit "-dg" and use the stored setting instead.
int scanDumpOptions(int argc, char** argv, bool& given)
{
  struct SDumpOption
  {
    const char* shortName;
    const char* longName;
    int type;
  };
  static const SDumpOption kOptions[] = {{"-dm", "--dump-minimal", kCrashDumpMinimal},
                                         {"-dg", "--dump-globals", kCrashDumpGlobals},
                                         {"-dh", "--dump-heap", kCrashDumpFullMemory}};
  int type = kCrashDumpGlobals;
  given = false;
  for (int i = 1; i < argc; ++i) {
    for (const SDumpOption& option : kOptions) {
      if (qor::EqualsNoCase(argv[i], option.shortName) || qor::EqualsNoCase(argv[i], option.longName)) {
        type = option.type;
        given = true;
      }
    }
  }
  return type;
}

int crashDumpTypeFromSetting(int stored)
{
  return stored == 0 ? kCrashDumpMinimal : stored == 2 ? kCrashDumpFullMemory : kCrashDumpGlobals;
}

bool openLogFile()
{
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  if (folder.isEmpty() || !QDir().mkpath(folder))
    return false;
  const std::wstring path = toWideString(folder + QLatin1Char('/') + QLatin1String(buildinfo::kLogFileName));
  auto file = std::make_unique<qor::CFile>();
  if (!file->Open(path, qor::OpenAlways | qor::AccessWrite | qor::Append | qor::ShareRead | qor::ShareWrite))
    return false;
  // Read before the move below empties file. The number stays usable only while the log keeps that
  // file open.
  const int descriptor = file->GetDescriptor();
  if (!qor::CLog::GetInstance().SetLogFile(std::move(file), path))
    return false;
  setCrashLogDescriptor(descriptor);
  return true;
}

bool isOwnDataFolder(const QString& path)
{
  // Cleaning drops a trailing slash and resolves "..", so the comparisons below see one spelling
  // of the path.
  const QString cleaned = QDir::cleanPath(path);
  // The leading slash makes the organisation name match as a whole path part: for the names "Org"
  // and "App", "/data/Org/App" passes and "/data/MyOrg/App" does not. An empty path fails the test
  // for an absolute one.
  const QString ownEnd = QLatin1Char('/') + QLatin1String(buildinfo::kOrganizationName) + QLatin1Char('/') +
                         QLatin1String(buildinfo::kApplicationName);
  return QDir::isAbsolutePath(cleaned) && cleaned.endsWith(ownEnd) && cleaned != QDir::cleanPath(QDir::homePath()) &&
         cleaned != QStringLiteral("/");
}

bool resetApplicationData()
{
  // Runs before the folder is checked, so the settings are gone even when the folder is refused.
  QSettings().clear();
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  if (!isOwnDataFolder(folder))
    return false;
  QDir(folder).removeRecursively();
  return true;
}

void applyCameraEnvironment(const QSettings& settings)
{
  struct SVariable
  {
    const char* key;
    const char* name;
    bool isFlag;
    // For a setting that disables what its variable enables: disableGigePacketResend set to true
    // writes "0", false writes "1".
    bool inverted;
  };
  static const SVariable kVariables[] = {
      {"qorcamWhitelist", "QORCAM_ALLOWLIST", false, false},
      {"qorcamBlacklist", "QORCAM_BLOCKLIST", false, false},
      {"qorcamGenTLWhitelist", "QORCAM_GENTL_ALLOWLIST", false, false},
      {"qorcamGenTLBlacklist", "QORCAM_GENTL_BLOCKLIST", false, false},
      {"qorcamGenTLBlacklistSkipBuiltin", "QORCAM_GENTL_BLOCKLIST_SKIP_BUILTIN", true, false},
      {"disableGigePacketResend", "QORCAM_HALVIXGENTL_STREAM_PACKET_RESEND_ENABLE", true, true},
  };
  for (const SVariable& variable : kVariables) {
    const QString key = QLatin1String(variable.key);
    if (!settings.contains(key))
      continue;
    QByteArray value;
    if (variable.isFlag)
      value = settings.value(key).toBool() != variable.inverted ? "1" : "0";
    else
      value = settings.value(key).toString().toLocal8Bit();
    // Counts encoded bytes, not characters; exactly 32768 bytes still pass. A skipped variable
    // keeps its inherited value, and the loop goes on with the next row.
    if (value.size() > kMaxEnvironmentValue) {
      qWarning("The setting %s is longer than %d bytes and was not applied.", variable.key, kMaxEnvironmentValue);
      continue;
    }
    qputenv(variable.name, value);
  }
}

bool isLanguageCode(const QString& code)
{
  // Accepts "de" and "pt_BR", but not "DE", "en-US" or "zh_Hans".
  static const QRegularExpression kPattern(QStringLiteral("^[a-z]{2,3}(_[A-Z]{2})?$"));
  return kPattern.match(code).hasMatch();
}

QString translationLanguageCode(const QSettings& settings)
{
  QString code = QLocale::system().name();
  const QString stored = settings.value(QStringLiteral("overrideLanguageTsFileCode")).toString();
  if (settings.value(QStringLiteral("overrideLanguage"), false).toBool() && !stored.isEmpty()) {
    // The code becomes part of a resource name in loadTranslation, so it needs both the right form
    // and a place among the offered languages. Otherwise the system locale's code stays in force.
    if (isLanguageCode(stored) && AppSettingsModel::isKnownLanguageCode(stored))
      code = stored;
    else
      qWarning("The stored language code is not one of the offered languages and was ignored.");
  }
  return code;
}

bool loadTranslation(QTranslator& translator, const QString& code)
{
  return translator.load(QStringLiteral("Corvix_") + code, QStringLiteral(":/i18n"));
}

void applyApplicationPalette()
{
  // Starting from the current palette keeps the colours of the roles not set here.
  QPalette palette = QApplication::palette();
  palette.setBrush(QPalette::All, QPalette::ToolTipBase, QColor(QStringLiteral("#22222B")));
  palette.setBrush(QPalette::All, QPalette::ToolTipText, QColor(QStringLiteral("#FAFAFA")));
  palette.setBrush(QPalette::All, QPalette::Dark, QColor(QStringLiteral("#606060")));
  QApplication::setPalette(palette);
}

void prepareViewEngine(QQmlApplicationEngine& engine)
{
  // The view modules are compiled in under this prefix.
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  engine.addPluginPath(QCoreApplication::applicationDirPath());
  // The engine takes ownership of the provider, so nothing here deletes it.
  engine.addImageProvider(QStringLiteral("function_chip"), new FunctionChipImageProvider);
  engine.setNetworkAccessManagerFactory(OfflineNetworkAccessFactory::instance());
  initQorirLibrary(&engine);
  // A local static is initialised once, so preparing a second engine does not register the types
  // again.
  static const bool registered = [] {
    qml_register_types_com_zylo_qorcamui();
    qml_register_types_com_zylo_Corvix();
    return true;
  }();
  Q_UNUSED(registered);
}
