/*
 * Holds the state a progress dialog binds to and turns changes of it into notifications. A setter
 * hands the new value to assignIfChanged and signals only when that reports a change, after the
 * value is stored, so a slot that reads back sees the new one. The log can be replaced or appended
 * to; both ways keep a running count of line breaks beside the text, from which the line count is
 * worked out. reset runs through the same setters, so on a model already at its defaults it emits
 * closeAllDialogs and nothing else.
 */
#include "app/workspace/WorkspaceProgressModel.h"

#include "qorui/PropertyUtil.h"

#include <QClipboard>
#include <QGuiApplication>

#include <climits>

WorkspaceProgressModel::WorkspaceProgressModel(QObject* parent) : QObject(parent) {}

void WorkspaceProgressModel::setXmlFileExists(bool value)
{
  if (assignIfChanged(m_xmlFileExists, value))
    Q_EMIT xmlFileExistsChanged();
}

void WorkspaceProgressModel::setTabsAndLayoutsCreated(bool value)
{
  if (assignIfChanged(m_tabsAndLayoutsCreated, value))
    Q_EMIT tabsAndLayoutsCreatedChanged();
}

void WorkspaceProgressModel::setFilesOpened(int value)
{
  if (assignIfChanged(m_filesOpened, value))
    Q_EMIT filesOpenedChanged();
}

void WorkspaceProgressModel::setTotalFilesToOpen(int value)
{
  if (assignIfChanged(m_totalFilesToOpen, value))
    Q_EMIT totalFilesToOpenChanged();
}

void WorkspaceProgressModel::setOpeningFiles(bool value)
{
  if (assignIfChanged(m_openingFiles, value))
    Q_EMIT openingFilesChanged();
}

void WorkspaceProgressModel::setDoneOpeningFiles(bool value)
{
  if (assignIfChanged(m_doneOpeningFiles, value))
    Q_EMIT doneOpeningFilesChanged();
}

void WorkspaceProgressModel::setErrorOnFileOpen(bool value)
{
  if (assignIfChanged(m_errorOnFileOpen, value))
    Q_EMIT errorOnFileOpenChanged();
}

void WorkspaceProgressModel::setCamerasConnected(int value)
{
  if (assignIfChanged(m_camerasConnected, value))
    Q_EMIT camerasConnectedChanged();
}

void WorkspaceProgressModel::setTotalCamerasToConnect(int value)
{
  if (assignIfChanged(m_totalCamerasToConnect, value))
    Q_EMIT totalCamerasToConnectChanged();
}

void WorkspaceProgressModel::setConnectingToCameras(bool value)
{
  if (assignIfChanged(m_connectingToCameras, value))
    Q_EMIT connectingToCamerasChanged();
}

void WorkspaceProgressModel::setDoneConnectingToCameras(bool value)
{
  if (assignIfChanged(m_doneConnectingToCameras, value))
    Q_EMIT doneConnectingToCamerasChanged();
}

void WorkspaceProgressModel::setErrorOnCameraConnect(bool value)
{
  if (assignIfChanged(m_errorOnCameraConnect, value))
    Q_EMIT errorOnCameraConnectChanged();
}

void WorkspaceProgressModel::setAnalysisModulesCreated(int value)
{
  if (assignIfChanged(m_analysisModulesCreated, value))
    Q_EMIT analysisModulesCreatedChanged();
}

void WorkspaceProgressModel::setTotalAnalysisModulesToCreate(int value)
{
  if (assignIfChanged(m_totalAnalysisModulesToCreate, value))
    Q_EMIT totalAnalysisModulesToCreateChanged();
}

void WorkspaceProgressModel::setCreatingAnalysisModules(bool value)
{
  if (assignIfChanged(m_creatingAnalysisModules, value))
    Q_EMIT creatingAnalysisModulesChanged();
}

void WorkspaceProgressModel::setDoneCreatingAnalysisModules(bool value)
{
  if (assignIfChanged(m_doneCreatingAnalysisModules, value))
    Q_EMIT doneCreatingAnalysisModulesChanged();
}

void WorkspaceProgressModel::setErrorOnAnalysisModuleCreation(bool value)
{
  if (assignIfChanged(m_errorOnAnalysisModuleCreation, value))
    Q_EMIT errorOnAnalysisModuleCreationChanged();
}

void WorkspaceProgressModel::setErrorLog(const QString& value)
{
  if (!assignIfChanged(m_errorLog, value))
    return;
  // Recounted before the signal, because errorLogLineCount is notified by errorLogChanged too and
  // would otherwise be read with the old text's count.
  m_errorLogLineBreaks = m_errorLog.count(QLatin1Char('\n'));
  Q_EMIT errorLogChanged();
}

int WorkspaceProgressModel::errorLogLineCount() const
{
  // A last line without a break counts as a line: "a\nb" has one break and an open end, so 2;
  // "a\n" gives 1, and an empty log 0.
  const bool openLastLine = !m_errorLog.isEmpty() && !m_errorLog.endsWith(QLatin1Char('\n'));
  // The count is a qsizetype, which can be wider than int, so it is capped before the cast rather
  // than wrapped.
  return int(qMin<qsizetype>(m_errorLogLineBreaks + (openLastLine ? 1 : 0), INT_MAX));
}

void WorkspaceProgressModel::reset()
{
  setXmlFileExists(false);
  setTabsAndLayoutsCreated(false);
  setFilesOpened(0);
  setTotalFilesToOpen(0);
  setOpeningFiles(false);
  setDoneOpeningFiles(false);
  setErrorOnFileOpen(false);
  setCamerasConnected(0);
  setTotalCamerasToConnect(0);
  setConnectingToCameras(false);
  setDoneConnectingToCameras(false);
  setErrorOnCameraConnect(false);
  setAnalysisModulesCreated(0);
  setTotalAnalysisModulesToCreate(0);
  setCreatingAnalysisModules(false);
  setDoneCreatingAnalysisModules(false);
  setErrorOnAnalysisModuleCreation(false);
  // Emptying the log through its setter also brings the line break count back to 0.
  setErrorLog(QString());
  Q_EMIT closeAllDialogs();
}

void WorkspaceProgressModel::appendToErrorLog(const QString& value)
{
  m_errorLog += value;
  // Only the added text is searched, so the cost does not grow with the log. The sum stays exact
  // because a break is a single character and cannot be split between two appends.
  m_errorLogLineBreaks += value.count(QLatin1Char('\n'));
  Q_EMIT errorLogChanged();
}

void WorkspaceProgressModel::copyErrorLogToClipboard()
{
  // The Clipboard mode is the ordinary copy and paste buffer, not the mouse selection some
  // platforms keep beside it.
  if (QClipboard* clipboard = QGuiApplication::clipboard())
    clipboard->setText(m_errorLog, QClipboard::Clipboard);
}
