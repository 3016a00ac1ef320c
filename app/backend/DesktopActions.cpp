/*
 * Hands the user's manual, folders and a helper program over to the desktop. URLs go through
 * openUrl(), which asks the opener held in CurrentOpener() and falls back to QDesktopServices when
 * that is empty. The other functions build or check a local path first, so a missing target is
 * answered here instead of by the desktop.
 */
#include "app/backend/DesktopActions.h"

#include "qorui/paths/LocalPath.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace desktop {

namespace {

Opener& CurrentOpener()
{
  // Constructed on first use and shared by setOpener() and openUrl(); it starts empty.
  static Opener opener;
  return opener;
}

} // namespace

void setOpener(Opener opener)
{
  CurrentOpener() = std::move(opener);
}

bool openUrl(const QUrl& url)
{
  if (const Opener& opener = CurrentOpener())
    return opener(url);
  return QDesktopServices::openUrl(url);
}

QString manualLanguageCode(const QString& localeName)
{
  const QString upper = localeName.toUpper();
  if (!upper.startsWith(QLatin1String("ZH")))
    return upper.left(2);
  // Only the third character is replaced: "zh_Hant_TW" becomes "ZH-HANT_TW", and a bare "zh" has
  // nothing to replace and stays "ZH".
  QString code = upper;
  if (code.size() > 2)
    code[2] = QLatin1Char('-');
  return code;
}

QString openUsersManual(const QString& applicationFolder, const QString& localeName)
{
  const QString documentation = applicationFolder + QStringLiteral("/Documentation");
  const QString localised = QDir::cleanPath(documentation + QStringLiteral("/Zylo_Orbanel_") +
                                            manualLanguageCode(localeName) + QStringLiteral(".pdf"));
  const QString english = QDir::cleanPath(documentation + QStringLiteral("/Zylo_Orbanel_EN.pdf"));
  if (QFileInfo::exists(localised)) {
    openUrl(QUrl::fromLocalFile(localised));
    return {};
  }
  if (QFileInfo::exists(english)) {
    openUrl(QUrl::fromLocalFile(english));
    return QCoreApplication::translate(
               "Backend", "There is no user manual available for this locale: %1. Showing the English version instead.")
        .arg(localeName);
  }
  // Neither manual is there: asking the desktop for a missing file only
  // stacks its own error on top of ours.
  return QCoreApplication::translate("Backend", "There is no user manual available for this locale: %1.")
      .arg(localeName);
}

bool openLocalFolder(const QString& folderUrl)
{
  // isDir() is false for a missing path as well as for a file, so one test rejects both.
  const QString path = qor::ui::LocalFileOfUrl(folderUrl);
  if (path.isEmpty() || !QFileInfo(path).isDir())
    return false;
  openUrl(QUrl::fromLocalFile(path));
  return true;
}

bool startCalibrationTool(const QString& applicationFolder)
{
  const QString program = QDir::cleanPath(applicationFolder + QStringLiteral("/VemkTool"));
  if (!QFileInfo::exists(program))
    return false;
  // The tool starts in this process's current directory, which need not be the application folder.
  return QProcess::startDetached(program, {}, QDir::currentPath());
}

} // namespace desktop
