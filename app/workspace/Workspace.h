#pragma once

// The workspace file behind the arrangement of windows, tabs, frames and
// modules: which file is open, a new untitled workspace, opening a file and
// saving one.
//
// The file's structure (windows with their geometry, tabs with their
// layouts, frames with their selections and shares, the module-name
// counters) is read and written. Every module and function element is read
// into records first; image views of local recordings are restored from
// them, other kinds are noted in the log. Image views and statistics
// modules are written with their details, other kinds with their name only.

#include "app/workspace/WorkspaceRecords.h"

#include <QDir>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Backend;
class Frame;
class QXmlStreamReader;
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

public:
  // At most this many windows, and tabs per window, are taken from a file.
  static constexpr int kMaxWindows = 32;
  static constexpr int kMaxTabsPerWindow = 256;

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

  // One window without tabs, untitled and clean.
  Q_INVOKABLE void newUntitled();
  // Reads the workspace file (URL text or path) into the windows, which get
  // their views; untitled when temporary, else it becomes the setting
  // "workspaceFilename" (as a file URL). False, with the open workspace left
  // as it was and the reason logged (for damaged XML with its line and
  // column), when the file is no regular file of at most kMaxFileBytes, does
  // not open or is no well-formed workspace.
  Q_INVOKABLE bool open(const QString& fullPathFilename, bool isTemporary);
  // Writes the arrangement to the file (replaced whole or not at all). Only
  // when that succeeded does it become the named, clean current workspace;
  // false, with dirty, untitled and url kept, when it failed.
  Q_INVOKABLE bool save(const QString& fullPathFilename, bool saveFileAndCameraWorkspaces = true);
  // Whether the file (URL text or path) is a regular file of at most
  // kMaxFileBytes whose "tabs" element holds a "tab": a workspace worth
  // showing the progress of. Nothing else is opened, since the interface
  // thread reads it.
  Q_INVOKABLE bool workspaceFileHasAtLeastOneTab(const QString& fullPathFilename) const;
  // The largest workspace file read.
  static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

  // What the last open read from the file's module and function elements;
  // kept until the next open.
  const WorkspaceRecords& records() const { return m_records; }

Q_SIGNALS:
  void urlChanged();
  void filenameOnlyChanged();
  void nonUrlFullPathFilenameChanged();
  void switchInProgressChanged();
  void somethingToLoadChanged();

private:
  void setSomethingToLoad(bool value);
  void readWorkspace(QXmlStreamReader& reader);
  void readWindow(QXmlStreamReader& reader, WindowModel* window);
  void readTabs(QXmlStreamReader& reader, WindowModel* window);
  void readTab(QXmlStreamReader& reader, WindowModel* window);
  // An image view module of the workspace: its recording opened into a
  // document and shown in the frame; false when it cannot be.
  bool restoreImageView(Frame* frame, const QString& fileUrl);
  void readLastUsedSuffixes(QXmlStreamReader& reader);
  WindowModel* windowForReading(int index);
  void writeWindow(QXmlStreamWriter& writer, WindowModel* window, bool saveFileAndCameraWorkspaces,
                   const QDir& folder) const;
  void writeLastUsedSuffixes(QXmlStreamWriter& writer) const;

  Backend* m_backend = nullptr;
  QString m_url;
  bool m_switchInProgress = false;
  bool m_somethingToLoad = false;
  int m_windowsRead = 0;
  WorkspaceRecords m_records;
  // The folder of the file being read, for its relative paths.
  QDir m_folder;
};
