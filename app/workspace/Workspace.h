#pragma once

// The workspace file behind the arrangement of windows, tabs, frames and
// modules: which file is open, a new untitled workspace, opening a file and
// saving one.
//
// The file's structure (windows with their geometry, tabs with their
// layouts, frames with their selections and shares, the module-name
// counters) is written here and read by WorkspaceFileReader, which reads the
// whole file, every module and function element into records included,
// before anything is changed. The open then runs in phases: phase 1 makes the
// documents and image views of the local recordings; their workers report
// on their own threads, and once every recording has opened with its view
// loaded, or failed, phase 2 makes the functions and the analysis modules,
// writes the report of what could not be restored into the progress model
// and marks the workspace clean.

#include "app/workspace/WorkspaceFileReader.h"
#include "app/workspace/WorkspaceProgressModel.h"
#include "app/workspace/WorkspaceRecords.h"

#include <QDir>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <vector>

class Backend;
class Frame;
class ImageryViewModuleModel;
class Module;
namespace qor::ir {
class DocumentModel;
}
class QXmlStreamWriter;
class WindowModel;

class Workspace : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
  Q_PROPERTY(QString filenameOnly READ filenameOnly NOTIFY filenameOnlyChanged)
  Q_PROPERTY(QString nonUrlFullPathFilename READ nonUrlFullPathFilename NOTIFY nonUrlFullPathFilenameChanged)
  Q_PROPERTY(bool switchInProgress READ switchInProgress WRITE setSwitchInProgress NOTIFY switchInProgressChanged)
  Q_PROPERTY(bool somethingToLoad READ somethingToLoad NOTIFY somethingToLoadChanged)
  Q_PROPERTY(WorkspaceProgressModel* progressModel READ progressModel CONSTANT)

public:
  // At most this many windows, and tabs per window, are taken from a file.
  static constexpr int kMaxWindows = WorkspaceFileReader::kMaxWindows;
  static constexpr int kMaxTabsPerWindow = WorkspaceFileReader::kMaxTabsPerWindow;

  explicit Workspace(QObject* parent = nullptr);

  // Only stores the root object.
  void setBackend(Backend* backend) { m_backend = backend; }

  QString url() const { return m_url; }
  void setUrl(const QString& url);
  QString filenameOnly() const;
  QString nonUrlFullPathFilename() const;
  bool switchInProgress() const { return m_switchInProgress; }
  void setSwitchInProgress(bool value);
  bool somethingToLoad() const { return m_somethingToLoad; }
  WorkspaceProgressModel* progressModel() { return &m_progress; }

  // One window without tabs, untitled and clean.
  Q_INVOKABLE void newUntitled();
  // Reads the workspace file (URL text or path) into the windows, which get
  // their views, and starts its recordings (phase 1); untitled when
  // temporary, else it becomes the setting "workspaceFilename" (as a file
  // URL). False, with the open workspace left as it was and the reason in
  // the progress model's log (for damaged XML with its line and column),
  // when the file does not exist, is no regular file of at most
  // kMaxFileBytes, does not open or is no well-formed workspace.
  Q_INVOKABLE bool open(const QString& fullPathFilename, bool isTemporary);
  // Recounts the recordings; true once the open has nothing left to do.
  Q_INVOKABLE bool updateProgressModel();
  // Stops the open under way: the progress is reset and the records are
  // dropped, so late reports of its recordings and views change nothing.
  // What exists stays until the caller clears it (newUntitled).
  Q_INVOKABLE void abortWorkspaceOpen();
  // Writes the arrangement to the file (replaced whole or not at all). Only
  // when that succeeded does it become the named, clean current workspace;
  // false, with dirty, untitled and url kept, when it failed.
  Q_INVOKABLE bool save(const QString& fullPathFilename, bool saveFileAndCameraWorkspaces = true);
  // Whether the file (URL text or path) is a regular file of at most
  // kMaxFileBytes that the open would read with a tab in a window (a "tab"
  // of a "tabs" element, read by the open's own reader): a workspace worth
  // showing the progress of. Nothing else is opened, since the interface
  // thread reads it.
  Q_INVOKABLE bool workspaceFileHasAtLeastOneTab(const QString& fullPathFilename) const;
  // The largest workspace file read.
  static constexpr qint64 kMaxFileBytes = WorkspaceFileReader::kMaxFileBytes;

  // What the last open read from the file's module and function elements;
  // kept until the next open.
  const WorkspaceRecords& records() const { return m_records; }
  // The modules of the last open that could not be restored completely.
  const QStringList& modulesNotCompletelyRestored() const { return m_modulesNotCompletelyRestored; }

public Q_SLOTS:
  // A document worker's report, found by the sender. The open itself ties
  // each recording to its own document and does not go through these.
  void fileOpened();
  void fileOpenFailed();
  // Cameras are not reconnected by an open; kept for the views.
  void cameraConnected();
  void cameraConnectFailed();

Q_SIGNALS:
  void urlChanged();
  void filenameOnlyChanged();
  void nonUrlFullPathFilenameChanged();
  void switchInProgressChanged();
  void somethingToLoadChanged();

private:
  // What phase 1 made for a file image view record, beside it by index.
  struct SFileState
  {
    QPointer<qor::ir::DocumentModel> document;
    QPointer<ImageryViewModuleModel> module;
    QMetaObject::Connection opened;
    QMetaObject::Connection failed;
    bool viewFailed = false;
    bool closedEarly = false;
    bool refused = false;
  };

  void setSomethingToLoad(bool value);
  bool refuseOpen(const QString& reason);
  void startDocuments();
  void startDocument(int index);
  void onFileOutcome(int index, unsigned serial, bool opened);
  void onDocumentClosed(int index, unsigned serial);
  void onViewLoaded(int index, unsigned serial);
  void startPhase2IfReady();
  void applySpatialCalibration(ImageryViewModuleModel* module, const WorkspaceSpatialCalEntry& cal) const;
  qor::ir::DocumentModel* findDocumentByIdentity(const QString& identity) const;
  qor::ir::DocumentModel* findDocumentByWorker(const QObject* worker) const;
  // Phase 2 and its parts.
  void openPhase2_CreateAnalysisModules();
  void restoreFunctions();
  void restoreMeasurementFunctionsModules();
  void restoreTemporalPlots();
  void restoreLineProfiles();
  void restoreStatistics();
  void restoreSourceModules(bool metadata);
  void restoreRecordInfos();
  void restoreMonitors();
  void restoreCameraControllers();
  void restoreHistograms();
  void writeReport();
  void selectModules();
  // Puts a restored module in the frame of the record (unselected), with
  // the saved name verbatim; false, with the module deleted, when the
  // frame does not exist.
  template <class TEntry>
  bool place(Module* module, const TEntry& entry);
  void notCompletelyRestored(const QString& line, bool unlessContained);

  // Gives the windows, tabs, frames and counters what the file read.
  void applyWorkspace(const WorkspaceFileReader::SWorkspaceFile& read);
  void applyWindow(const WorkspaceFileReader::SWindow& read, WindowModel* window);
  void applyTab(const WorkspaceFileReader::STab& read, WindowModel* window);
  WindowModel* windowForReading(int index);
  void writeWindow(QXmlStreamWriter& writer, WindowModel* window, bool saveFileAndCameraWorkspaces,
                   const QDir& folder) const;
  void writeLastUsedSuffixes(QXmlStreamWriter& writer) const;

  Backend* m_backend = nullptr;
  QString m_url;
  bool m_switchInProgress = false;
  bool m_somethingToLoad = false;
  WorkspaceRecords m_records;
  std::vector<SFileState> m_fileStates;
  // Saved position of every restored module, for its frame's order.
  std::vector<std::pair<QPointer<Module>, int>> m_savedPositions;
  // Each frame's saved selected position.
  std::vector<std::pair<QPointer<Frame>, int>> m_savedSelections;
  QStringList m_modulesNotCompletelyRestored;
  WorkspaceProgressModel m_progress;
  bool m_openAborted = false;
  // True whenever no open waits for its phase 2.
  bool m_phase2Ran = true;
  // Tells the reports of one open from those of an earlier one.
  unsigned m_openSerial = 0;
};
