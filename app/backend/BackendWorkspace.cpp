// The root object's start workspace.

#include "app/backend/Backend.h"

#include "app/shell/CorvixApplication.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

namespace {

const QByteArray kNamePlaceholder = QByteArrayLiteral("@NAME@");
const QByteArray kUrlPlaceholder = QByteArrayLiteral("@URL@");

} // namespace

QString Backend::defaultWorkspaceUrl() const
{
  return m_corvixModel.configDir() + QStringLiteral("/default.obxwsp");
}

QByteArray Backend::oneFileWorkspace(const QByteArray& templateBytes, const QString& startFile)
{
  const QString name = QUrl(startFile, QUrl::TolerantMode).fileName(QUrl::FullyDecoded);
  const QByteArray nameText = name.toHtmlEscaped().toUtf8();
  const QByteArray urlText = startFile.toHtmlEscaped().toUtf8();
  // One pass: a placeholder inside an inserted text stays as it is.
  QByteArray result;
  result.reserve(templateBytes.size() + 4 * (nameText.size() + urlText.size()));
  for (qsizetype i = 0; i < templateBytes.size();) {
    const QByteArrayView rest = QByteArrayView(templateBytes).sliced(i);
    if (rest.startsWith(kNamePlaceholder)) {
      result += nameText;
      i += kNamePlaceholder.size();
    } else if (rest.startsWith(kUrlPlaceholder)) {
      result += urlText;
      i += kUrlPlaceholder.size();
    } else {
      result += templateBytes.at(i++);
    }
  }
  return result;
}

void Backend::openOneFileWorkspace(const QString& startFile)
{
  QFile source(QStringLiteral(":/single_template.obxwsp"));
  if (!source.open(QIODevice::ReadOnly))
    return;
  QTemporaryFile workspaceFile;
  if (!workspaceFile.open())
    return;
  const QByteArray bytes = oneFileWorkspace(source.readAll(), startFile);
  const bool written = workspaceFile.write(bytes) == bytes.size();
  workspaceFile.close();
  if (!written)
    return;
  m_corvixModel.quickCollection()->addRecentItem(startFile);
  // Read whole before it returns; the file goes with workspaceFile.
  m_workspace.open(QUrl::fromLocalFile(workspaceFile.fileName()).toString(), true);
}

void Backend::setupWorkspaceAccordingToAppSettings()
{
  const int which = m_appSettingsModel.loadWhichWorkspaceWhenOpeningApp();
  const QString lastWorkspace = m_appSettingsModel.workspaceFilename();
  const bool wantDefault = which == AppSettingsModel::LOAD_DEFAULT_WORKSPACE ||
                           (which == AppSettingsModel::LOAD_PREVIOUS_WORKSPACE && lastWorkspace.isEmpty());
  const CorvixApplication* application = CorvixApplication::instance();
  const QString startFile = application ? application->startFile() : QString();

  if (!startFile.isEmpty() && startFile.endsWith(QLatin1String(".obxwsp"))) {
    m_workspace.open(startFile, false);
  } else if (!startFile.isEmpty()) {
    openOneFileWorkspace(startFile);
  } else {
    QString candidate;
    if (wantDefault)
      candidate = defaultWorkspaceUrl();
    else if (which == AppSettingsModel::LOAD_PREVIOUS_WORKSPACE)
      candidate = lastWorkspace;
    if (!candidate.isEmpty() && QFileInfo(QUrl(candidate).toLocalFile()).isFile()) {
      m_workspace.open(candidate, false);
    } else {
      m_workspace.newUntitled();
      if (wantDefault)
        m_workspace.save(defaultWorkspaceUrl(), true);
    }
  }
  // A start file that could not be opened leaves no window, and a process
  // without a window would run unseen: it starts with a new workspace.
  if (m_windows.size() == 0)
    m_workspace.newUntitled();
}
