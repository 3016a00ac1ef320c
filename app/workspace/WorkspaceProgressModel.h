#pragma once

// The progress of one workspace open, for the progress dialog: whether the
// file exists, the structure was made, how many recordings, cameras and
// analysis modules are done out of how many, a running/done/error flag per
// stage, and the report text. Written by the open and its phases; the
// dialog binds to it and polls Workspace::updateProgressModel.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class WorkspaceProgressModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(bool xmlFileExists READ xmlFileExists WRITE setXmlFileExists NOTIFY xmlFileExistsChanged)
  Q_PROPERTY(bool tabsAndLayoutsCreated READ tabsAndLayoutsCreated WRITE setTabsAndLayoutsCreated NOTIFY tabsAndLayoutsCreatedChanged)
  Q_PROPERTY(int filesOpened READ filesOpened WRITE setFilesOpened NOTIFY filesOpenedChanged)
  Q_PROPERTY(int totalFilesToOpen READ totalFilesToOpen WRITE setTotalFilesToOpen NOTIFY totalFilesToOpenChanged)
  Q_PROPERTY(bool openingFiles READ openingFiles WRITE setOpeningFiles NOTIFY openingFilesChanged)
  Q_PROPERTY(bool doneOpeningFiles READ doneOpeningFiles WRITE setDoneOpeningFiles NOTIFY doneOpeningFilesChanged)
  Q_PROPERTY(bool errorOnFileOpen READ errorOnFileOpen WRITE setErrorOnFileOpen NOTIFY errorOnFileOpenChanged)
  Q_PROPERTY(int camerasConnected READ camerasConnected WRITE setCamerasConnected NOTIFY camerasConnectedChanged)
  Q_PROPERTY(int totalCamerasToConnect READ totalCamerasToConnect WRITE setTotalCamerasToConnect NOTIFY totalCamerasToConnectChanged)
  Q_PROPERTY(bool connectingToCameras READ connectingToCameras WRITE setConnectingToCameras NOTIFY connectingToCamerasChanged)
  Q_PROPERTY(bool doneConnectingToCameras READ doneConnectingToCameras WRITE setDoneConnectingToCameras NOTIFY doneConnectingToCamerasChanged)
  Q_PROPERTY(bool errorOnCameraConnect READ errorOnCameraConnect WRITE setErrorOnCameraConnect NOTIFY errorOnCameraConnectChanged)
  Q_PROPERTY(int analysisModulesCreated READ analysisModulesCreated WRITE setAnalysisModulesCreated NOTIFY analysisModulesCreatedChanged)
  Q_PROPERTY(int totalAnalysisModulesToCreate READ totalAnalysisModulesToCreate WRITE setTotalAnalysisModulesToCreate NOTIFY totalAnalysisModulesToCreateChanged)
  Q_PROPERTY(bool creatingAnalysisModules READ creatingAnalysisModules WRITE setCreatingAnalysisModules NOTIFY creatingAnalysisModulesChanged)
  Q_PROPERTY(bool doneCreatingAnalysisModules READ doneCreatingAnalysisModules WRITE setDoneCreatingAnalysisModules NOTIFY doneCreatingAnalysisModulesChanged)
  Q_PROPERTY(bool errorOnAnalysisModuleCreation READ errorOnAnalysisModuleCreation WRITE setErrorOnAnalysisModuleCreation NOTIFY errorOnAnalysisModuleCreationChanged)
  Q_PROPERTY(QString errorLog READ errorLog WRITE setErrorLog NOTIFY errorLogChanged)
  // The log's lines, a last one without its line break included; kept up
  // to date on each append, so a view need not count a long log again.
  Q_PROPERTY(int errorLogLineCount READ errorLogLineCount NOTIFY errorLogChanged)
  Q_PROPERTY(bool hasErrorLog READ hasErrorLog NOTIFY errorLogChanged)

public:
  explicit WorkspaceProgressModel(QObject* parent = nullptr);

  bool xmlFileExists() const { return m_xmlFileExists; }
  bool tabsAndLayoutsCreated() const { return m_tabsAndLayoutsCreated; }
  int filesOpened() const { return m_filesOpened; }
  int totalFilesToOpen() const { return m_totalFilesToOpen; }
  bool openingFiles() const { return m_openingFiles; }
  bool doneOpeningFiles() const { return m_doneOpeningFiles; }
  bool errorOnFileOpen() const { return m_errorOnFileOpen; }
  int camerasConnected() const { return m_camerasConnected; }
  int totalCamerasToConnect() const { return m_totalCamerasToConnect; }
  bool connectingToCameras() const { return m_connectingToCameras; }
  bool doneConnectingToCameras() const { return m_doneConnectingToCameras; }
  bool errorOnCameraConnect() const { return m_errorOnCameraConnect; }
  int analysisModulesCreated() const { return m_analysisModulesCreated; }
  int totalAnalysisModulesToCreate() const { return m_totalAnalysisModulesToCreate; }
  bool creatingAnalysisModules() const { return m_creatingAnalysisModules; }
  bool doneCreatingAnalysisModules() const { return m_doneCreatingAnalysisModules; }
  bool errorOnAnalysisModuleCreation() const { return m_errorOnAnalysisModuleCreation; }
  QString errorLog() const { return m_errorLog; }
  int errorLogLineCount() const;
  bool hasErrorLog() const { return !m_errorLog.isEmpty(); }
  // The log's first characters, at most that many: what a view shows of a
  // long log, without taking a copy of all of it.
  Q_INVOKABLE QString errorLogStart(int maxCharacters) const { return m_errorLog.left(qMax(0, maxCharacters)); }

  // Every counter and flag back to 0 or false and the log emptied, each
  // signalled only when it changes; closeAllDialogs always.
  Q_INVOKABLE void reset();
  // Appends the text as it is (no separator) and always signals.
  Q_INVOKABLE void appendToErrorLog(const QString& value);
  Q_INVOKABLE void copyErrorLogToClipboard();

public Q_SLOTS:
  void setXmlFileExists(bool value);
  void setTabsAndLayoutsCreated(bool value);
  void setFilesOpened(int value);
  void setTotalFilesToOpen(int value);
  void setOpeningFiles(bool value);
  void setDoneOpeningFiles(bool value);
  void setErrorOnFileOpen(bool value);
  void setCamerasConnected(int value);
  void setTotalCamerasToConnect(int value);
  void setConnectingToCameras(bool value);
  void setDoneConnectingToCameras(bool value);
  void setErrorOnCameraConnect(bool value);
  void setAnalysisModulesCreated(int value);
  void setTotalAnalysisModulesToCreate(int value);
  void setCreatingAnalysisModules(bool value);
  void setDoneCreatingAnalysisModules(bool value);
  void setErrorOnAnalysisModuleCreation(bool value);
  void setErrorLog(const QString& value);

Q_SIGNALS:
  void xmlFileExistsChanged();
  void tabsAndLayoutsCreatedChanged();
  void filesOpenedChanged();
  void totalFilesToOpenChanged();
  void openingFilesChanged();
  void doneOpeningFilesChanged();
  void errorOnFileOpenChanged();
  void camerasConnectedChanged();
  void totalCamerasToConnectChanged();
  void connectingToCamerasChanged();
  void doneConnectingToCamerasChanged();
  void errorOnCameraConnectChanged();
  void analysisModulesCreatedChanged();
  void totalAnalysisModulesToCreateChanged();
  void creatingAnalysisModulesChanged();
  void doneCreatingAnalysisModulesChanged();
  void errorOnAnalysisModuleCreationChanged();
  void errorLogChanged();
  void closeAllDialogs();

private:
  bool m_xmlFileExists = false;
  bool m_tabsAndLayoutsCreated = false;
  int m_filesOpened = 0;
  int m_totalFilesToOpen = 0;
  bool m_openingFiles = false;
  bool m_doneOpeningFiles = false;
  bool m_errorOnFileOpen = false;
  int m_camerasConnected = 0;
  int m_totalCamerasToConnect = 0;
  bool m_connectingToCameras = false;
  bool m_doneConnectingToCameras = false;
  bool m_errorOnCameraConnect = false;
  int m_analysisModulesCreated = 0;
  int m_totalAnalysisModulesToCreate = 0;
  bool m_creatingAnalysisModules = false;
  bool m_doneCreatingAnalysisModules = false;
  bool m_errorOnAnalysisModuleCreation = false;
  QString m_errorLog;
  qsizetype m_errorLogLineBreaks = 0;
};
