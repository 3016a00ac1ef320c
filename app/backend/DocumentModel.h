#pragma once

// The least forms of the document library's document, file player and ROI
// models: what the root object reads of them (identity, ROI list, closing,
// time-zone settings). The document library replaces them with its own; no
// recording is opened here.

#include "qorui/lists/ObjectListModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

class RoiModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(QString name READ name NOTIFY nameChanged)
  Q_PROPERTY(int type READ type CONSTANT)

public:
  enum ETYPE
  {
    RECT = 0,
    ELLIPSE = 1,
    LINE = 2,
    ISOTHERM = 7,
    IMAGE = 100,
  };
  Q_ENUM(ETYPE)

  RoiModel(const QString& name, int type, QObject* parent = nullptr);

  QString name() const { return m_name; }
  void setName(const QString& name);
  int type() const { return m_type; }

Q_SIGNALS:
  void nameChanged();

private:
  QString m_name;
  int m_type;
};

class RoiListModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(ObjectListModel* rois READ rois CONSTANT)
  Q_PROPERTY(RoiModel* activeRoi READ activeRoi NOTIFY activeRoiChanged)

public:
  explicit RoiListModel(QObject* parent = nullptr);

  ObjectListModel* rois() { return &m_rois; }
  RoiModel* activeRoi() const { return m_activeRoi; }
  void setActiveRoi(RoiModel* roi);
  // Appends a ROI the list then owns.
  void appendRoi(RoiModel* roi);
  // Removes one ROI; the first ROI becomes active when it was the active one.
  Q_INVOKABLE void removeRoi(RoiModel* roi);

Q_SIGNALS:
  void roisChanged();
  void activeRoiChanged(RoiModel* roi);

private:
  ObjectListModel m_rois{true};
  RoiModel* m_activeRoi = nullptr;
};

class FilePlayerModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(QString filename READ filename CONSTANT)
  Q_PROPERTY(QString visibleFilename READ visibleFilename CONSTANT)
  // Playback, as the hotkeys and the save-on-close choices use it (the
  // library's names). Least form: the numbers are kept here, and the file
  // counts as open from creation until closedWorker().
  Q_PROPERTY(int playSpeed READ playSpeed WRITE setPlaySpeed NOTIFY playSpeedChanged)
  Q_PROPERTY(uint frameNumber READ frameNumber NOTIFY frameNumberChanged)
  Q_PROPERTY(bool opened READ opened NOTIFY openedChanged)

public:
  FilePlayerModel(const QString& filename, const QString& visibleFilename, QObject* parent = nullptr);

  QString filename() const { return m_filename; }
  QString visibleFilename() const { return m_visibleFilename; }

  int playSpeed() const { return m_playSpeed; }
  void setPlaySpeed(int speed);
  uint frameNumber() const { return m_frameNumber; }
  bool opened() const { return m_opened; }
  // A step of frames (clamped to the play bounds) and the jumps to the
  // bounds; each stops playback.
  Q_INVOKABLE void step(int dir);
  Q_INVOKABLE void jumpToFirst();
  Q_INVOKABLE void jumpToLast();

public Q_SLOTS:
  void initPlayBoundsWorker(uint32_t start, uint32_t end);
  void closedWorker();

Q_SIGNALS:
  void playSpeedChanged();
  void frameNumberChanged();
  void openedChanged();

private:
  void setFrameNumber(uint32_t value);

  QString m_filename;
  QString m_visibleFilename;
  int m_playSpeed = 0;
  uint32_t m_frameNumber = 0;
  uint32_t m_boundStart = 0;
  uint32_t m_boundEnd = 0;
  bool m_opened = true;
};

class DocumentModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create from model")
  Q_PROPERTY(bool isFile READ isFile CONSTANT)
  Q_PROPERTY(bool isLive READ isLive CONSTANT)
  Q_PROPERTY(QString name READ name CONSTANT)
  Q_PROPERTY(QString longName READ longName CONSTANT)
  Q_PROPERTY(FilePlayerModel* filePlayer READ filePlayer CONSTANT)
  Q_PROPERTY(RoiListModel* rois READ rois CONSTANT)
  Q_PROPERTY(int treatUnknownTimezoneAs READ treatUnknownTimezoneAs NOTIFY treatUnknownTimezoneAsChanged)
  Q_PROPERTY(int displayTimezone READ displayTimezone NOTIFY displayTimezoneChanged)
  Q_PROPERTY(bool workspaceDirty READ workspaceDirty NOTIFY workspaceDirtyChanged)
  Q_PROPERTY(bool isExporting READ isExporting NOTIFY isExportingChanged)
  // Presets and saving on close, as the hotkeys and the save-on-close
  // choices use them (the library's names).
  Q_PROPERTY(int activePreset READ activePreset WRITE setActivePreset NOTIFY activePresetChanged)
  Q_PROPERTY(uchar availablePresets READ availablePresets NOTIFY availablePresetsChanged)
  Q_PROPERTY(bool isSuperframing READ isSuperframing NOTIFY isSuperframingChanged)
  Q_PROPERTY(bool autoSaveWorkspace READ autoSaveWorkspace WRITE setAutoSaveWorkspace NOTIFY autoSaveWorkspaceChanged)

public:
  // The unit codes of the values a document shows (those of qor::EUnit); the
  // two RGB units 6 and 7 have no name here.
  enum EUNIT
  {
    COUNTS = 0,
    RADIANCE_USER = 1,
    TEMPERATURE_USER = 2,
    OBJECT_SIGNAL = 3,
    RADIANCE_FACTORY = 4,
    TEMPERATURE_FACTORY = 5,
    RED_CHANNEL = 8,
    GREEN_CHANNEL = 9,
    BLUE_CHANNEL = 10,
    RGB_AVERAGE = 11,
    UNIT_ERROR = 12,
  };
  Q_ENUM(EUNIT)

  // A file document of the recording (and the visible recording of a pair).
  DocumentModel(const QString& fileUrl, const QString& visibleFileUrl, QObject* parent = nullptr);

  bool isFile() const { return true; }
  bool isLive() const { return false; }
  QString name() const { return m_name; }
  QString longName() const { return m_name; }
  FilePlayerModel* filePlayer() { return &m_filePlayer; }
  RoiListModel* rois() { return &m_rois; }
  int treatUnknownTimezoneAs() const { return m_treatUnknownTimezoneAs; }
  int displayTimezone() const { return m_displayTimezone; }

  // Stores each value that differs, with its signal, and then
  // timeZoneHandlingChanged when either changed.
  void setTimezoneHandling(int treatUnknownTimezoneAs, int displayTimezone);

  // Whether the per-file display settings changed since they were saved,
  // and whether an export runs; set by the document's own work.
  bool workspaceDirty() const { return m_workspaceDirty; }
  void setWorkspaceDirty(bool value);
  bool isExporting() const { return m_isExporting; }
  void setExporting(bool value);

  // The preset shown (n, -1 all, -2 superframes), the presets the recording
  // has (bit n for preset n), whether it shows superframes, and whether the
  // display settings are written into the file when it closes.
  int activePreset() const { return m_activePreset; }
  void setActivePreset(int preset);
  uchar availablePresets() const { return m_availablePresets; }
  bool isSuperframing() const { return m_superframing; }
  bool autoSaveWorkspace() const { return m_autoSaveWorkspace; }
  void setAutoSaveWorkspace(bool value);
  // The document's worker, present while the document is open; least form:
  // a stand-in object.
  QObject* worker() const { return const_cast<QObject*>(&m_workerStandIn); }

public Q_SLOTS:
  // What the worker reports, under the library's names.
  void availablePresetsUpdatedWorker(uchar mask);
  void sequencingUpdatedWorker(bool sequencing, bool superframing);

Q_SIGNALS:
  void closed(DocumentModel* document);
  void treatUnknownTimezoneAsChanged();
  void displayTimezoneChanged();
  void timeZoneHandlingChanged();
  void workspaceDirtyChanged();
  void isExportingChanged();
  void activePresetChanged();
  void availablePresetsChanged();
  void isSuperframingChanged();
  void autoSaveWorkspaceChanged();

private:
  QString m_name;
  FilePlayerModel m_filePlayer;
  RoiListModel m_rois;
  int m_treatUnknownTimezoneAs = 0;
  int m_displayTimezone = 0;
  bool m_workspaceDirty = false;
  bool m_isExporting = false;
  int m_activePreset = -1;
  uchar m_availablePresets = 0;
  bool m_superframing = false;
  bool m_autoSaveWorkspace = false;
  QObject m_workerStandIn;
};
