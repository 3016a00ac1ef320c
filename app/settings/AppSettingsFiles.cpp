// The files the settings model offers to the user: the log (shown, saved,
// emptied), the crash-report folder, the tag definitions written as XML, and
// the reset of all settings with the local data folder.

#include "app/settings/AppSettingsModel.h"

#include "app/shell/BuildInfo.h"
#include "app/shell/CrashHandler.h"
#include "app/shell/StartupSteps.h"
#include "core/base/Log.h"
#include "core/base/PathUtils.h"
#include "core/io/FileSystem.h"
#include "core/markup/TagDatabase.h"
#include "qorui/paths/LocalPath.h"
#include "qorui/text/WideString.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

namespace {

// The absolute local path of a file URL; empty for anything else.
QString AbsoluteLocalPath(const QString& url)
{
  const QString path = qor::ui::LocalFileOfUrl(url);
  return QDir::isAbsolutePath(path) ? path : QString();
}

bool CopyInto(QFile& source, qor::IFile& target)
{
  char buffer[64 * 1024];
  for (;;) {
    const qint64 read = source.read(buffer, sizeof buffer);
    if (read < 0)
      return false;
    if (read == 0)
      return true;
    if (!target.WriteLargeBlock(buffer, uint64_t(read)))
      return false;
  }
}

} // namespace

QString AppSettingsModel::logFileLocation() const
{
  return fromWideString(qor::CLog::GetInstance().GetLogFilePath());
}

void AppSettingsModel::clearLog()
{
  qor::CLog::GetInstance().Clear();
}

void AppSettingsModel::showLog()
{
  QDesktopServices::openUrl(QUrl::fromLocalFile(logFileLocation()));
}

void AppSettingsModel::showLogFolder()
{
  const std::wstring folder = qor::GetDirectoryName(qor::CLog::GetInstance().GetLogFilePath());
  QDesktopServices::openUrl(QUrl::fromLocalFile(fromWideString(folder)));
}

bool AppSettingsModel::saveLog(const QString& url)
{
  const QString destination = AbsoluteLocalPath(url);
  if (destination.isEmpty()) {
    qWarning("The log can only be saved to an absolute local path.");
    return false;
  }
  qor::CLog::GetInstance().Flush();
  // The log saved onto itself already holds every line; a copy put in its
  // place would leave the log writing on into the file it replaced.
  if (qor::CFileSystem::IsSameFile(toWideString(destination), toWideString(logFileLocation())))
    return true;
  QFile source(logFileLocation());
  if (!source.open(QIODevice::ReadOnly))
    return false;
  // The destination the user confirmed is replaced, but only by a whole
  // copy, and as every file the program writes: a replaced one keeps its
  // permissions and owner.
  return qor::ReplaceFileAtomically(toWideString(destination),
                                    [&source](qor::IFile& target) { return CopyInto(source, target); });
}

QString AppSettingsModel::crashDumpFolder()
{
  // Where start-up points the crash handler.
  return QDir::tempPath() + QLatin1Char('/') + QLatin1String(buildinfo::kCrashFolderName);
}

void AppSettingsModel::showCrashDumpFolder()
{
  QDesktopServices::openUrl(QUrl::fromLocalFile(crashDumpFolder()));
}

bool AppSettingsModel::generateZezTagsXMLFile(const QString& fileWithPath)
{
  if (!QDir::isAbsolutePath(fileWithPath)) {
    qWarning("The tag list can only be written to an absolute local path.");
    return false;
  }
  qor::CTagDatabase copy = *qor::CTagDatabase::GetInstance();
  return copy.SaveXml(toWideString(fileWithPath));
}

bool AppSettingsModel::resetAllSettings()
{
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  if (isOwnDataFolder(folder)) {
    // The log file lives in the folder: the crash handler and the log let go of it first.
    setCrashLogDescriptor(-1);
    qor::CLog::GetInstance().CloseLogFile();
  }
  return resetApplicationData();
}
