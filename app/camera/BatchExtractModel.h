#pragma once

// The batch extraction of recorder files (NorxRecorder.h): a batch model
// that each batch extract dialog makes for itself, and its entries, one per
// recorder file with the output name and range the user gives it.
//
// An entry's range: the entire file; frames from startFrame up to, not
// including, endFrame (0 <= start < end <= totalFrames); or the times of
// day of the first and the end frame as "hh:mm:ss" or "hh:mm:ss.zzz",
// within the file's span, start before end. `validTimeRange` judges the
// range of the chosen kind, `validAll` the whole entry: its range, a
// recorder file with frames, an output name without a twin, and an output
// name that stays inside the output folder (not empty, no leading space,
// no "/", "\" or NUL, not "." or "..").
//
// The model runs one extraction at a time on the interface thread, paced
// by the recorder: each step either begins the next entry, advances the
// current one, or ends the run. What it refuses, and leaves as it was: an
// entry of no recorder file; any change of the entries while it extracts
// (a removal animation that ends during a run removes nothing); a start
// while it extracts or without entries. Before a run it checks that the
// output folder is an existing, writable local folder; when it is not,
// every entry fails. Files that cannot be extracted (an entry not valid,
// a file gone from the recorder, a device error) fail one by one. The
// stand-in writes no file. cancel() ends the run at its next step; the
// entry under way is then not started.
//
// Entries are the model's children, never the view engine's to collect.

#include "qorui/lists/ObjectListModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class BatchExtractEntry : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the batch extract model")
  Q_PROPERTY(QString file READ file CONSTANT)
  Q_PROPERTY(QString outFile READ outFile WRITE setOutFile NOTIFY outFileChanged)
  Q_PROPERTY(int rangeType READ rangeType WRITE setRangeType NOTIFY rangeTypeChanged)
  Q_PROPERTY(int startFrame READ startFrame WRITE setStartFrame NOTIFY startFrameChanged)
  Q_PROPERTY(int endFrame READ endFrame WRITE setEndFrame NOTIFY endFrameChanged)
  Q_PROPERTY(QString startTimeString READ startTimeString WRITE setStartTimeString NOTIFY startTimeStringChanged)
  Q_PROPERTY(QString endTimeString READ endTimeString WRITE setEndTimeString NOTIFY endTimeStringChanged)
  Q_PROPERTY(int totalFrames READ totalFrames CONSTANT)
  Q_PROPERTY(int status READ status NOTIFY statusChanged)
  Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
  Q_PROPERTY(bool hasDuplicateOutputName READ hasDuplicateOutputName NOTIFY hasDuplicateOutputNameChanged)
  Q_PROPERTY(bool validTimeRange READ validTimeRange NOTIFY validTimeRangeChanged)
  Q_PROPERTY(bool validAll READ validAll NOTIFY validAllChanged)

public:
  enum ERANGE_TYPE { RANGE_ENTIRE_FILE = 0, RANGE_FRAMES = 1, RANGE_IRIG = 2 };
  Q_ENUM(ERANGE_TYPE)
  enum ESTATUS { STATUS_NOT_STARTED = 0, STATUS_EXTRACTING = 1, STATUS_FAILED = 2, STATUS_SUCCEEDED = 3 };
  Q_ENUM(ESTATUS)

  // The entry of the recorder file at the path, with its frame count, frame
  // rate (frames per second) and the time of its first frame.
  BatchExtractEntry(const QString& path, int totalFrames, double frameRate, const QTime& firstFrameTime,
                    QObject* parent = nullptr);

  // The recorder path of the input file.
  QString file() const { return m_file; }
  QString outFile() const { return m_outFile; }
  void setOutFile(const QString& name);
  int rangeType() const { return m_rangeType; }
  // A value outside the three kinds is ignored.
  void setRangeType(int type);
  int startFrame() const { return m_startFrame; }
  void setStartFrame(int frame);
  int endFrame() const { return m_endFrame; }
  void setEndFrame(int frame);
  QString startTimeString() const { return m_startTime; }
  void setStartTimeString(const QString& text);
  QString endTimeString() const { return m_endTime; }
  void setEndTimeString(const QString& text);
  int totalFrames() const { return m_totalFrames; }
  int status() const { return m_status; }
  double progress() const { return m_progress; }
  bool hasDuplicateOutputName() const { return m_duplicate; }
  bool validTimeRange() const { return m_validTimeRange; }
  bool validAll() const { return m_validAll; }

  // Whether an output name stays inside the output folder.
  static bool OutputNameStaysInFolder(const QString& name);
  // Milliseconds since midnight of "hh:mm:ss[.zzz]"; -1 for any other text.
  static qint64 TimeOfDayMs(const QString& text);

  // For the model.
  void setStatus(int status);
  void setProgress(double progress);
  void setHasDuplicateOutputName(bool duplicate);

Q_SIGNALS:
  void outFileChanged();
  void rangeTypeChanged();
  void startFrameChanged();
  void endFrameChanged();
  void startTimeStringChanged();
  void endTimeStringChanged();
  void statusChanged();
  void progressChanged();
  void hasDuplicateOutputNameChanged();
  void validTimeRangeChanged();
  void validAllChanged();

private:
  void judge();

  QString m_file;
  QString m_outFile;
  int m_rangeType = RANGE_ENTIRE_FILE;
  int m_startFrame = 0;
  int m_endFrame = 0;
  QString m_startTime;
  QString m_endTime;
  int m_totalFrames = 0;
  // The file's span in milliseconds since the midnight before its first frame.
  qint64 m_firstMs = 0;
  qint64 m_endMs = 0;
  int m_status = STATUS_NOT_STARTED;
  double m_progress = 0.0;
  bool m_duplicate = false;
  bool m_validTimeRange = true;
  bool m_validAll = false;
};

class BatchExtractModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString outputDir READ outputDir WRITE setOutputDir NOTIFY outputDirChanged)
  Q_PROPERTY(ObjectListModel* entries READ entries CONSTANT)
  Q_PROPERTY(BatchExtractEntry* currentEntry READ currentEntry NOTIFY currentEntryChanged)
  Q_PROPERTY(bool extracting READ extracting NOTIFY extractingChanged)
  Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
  Q_PROPERTY(int currentEntryFileNumber READ currentEntryFileNumber NOTIFY currentEntryFileNumberChanged)
  Q_PROPERTY(int itemsSucceeded READ itemsSucceeded NOTIFY resultsChanged)
  Q_PROPERTY(int itemsFailed READ itemsFailed NOTIFY resultsChanged)
  Q_PROPERTY(int itemsNotStarted READ itemsNotStarted NOTIFY resultsChanged)

public:
  explicit BatchExtractModel(QObject* parent = nullptr);
  ~BatchExtractModel() override;

  // A folder URL ("file:///data/out"); a local path given is held as its
  // file URL, any other text as it is.
  QString outputDir() const { return m_outputDir; }
  void setOutputDir(const QString& folder);
  ObjectListModel* entries() { return &m_entries; }
  BatchExtractEntry* currentEntry() const { return m_current; }
  bool extracting() const { return m_extracting; }
  double progress() const { return m_progress; }
  int currentEntryFileNumber() const { return m_currentNumber; }
  int itemsSucceeded() const { return m_succeeded; }
  int itemsFailed() const { return m_failed; }
  int itemsNotStarted() const { return m_notStarted; }

  // An entry for the recorder file the URL names; false, nothing added, for
  // any other URL and while extracting.
  Q_INVOKABLE bool add(const QUrl& url);
  Q_INVOKABLE bool remove(BatchExtractEntry* entry);
  Q_INVOKABLE void removeAll();
  // Marks every entry whose output name another entry has too; whether
  // there is one.
  Q_INVOKABLE bool checkAndSetDuplicateOutputs();
  Q_INVOKABLE void start();
  Q_INVOKABLE void cancel();
  Q_INVOKABLE void resetAllStatusOnEntries();
  // The three counts from the entries' statuses.
  Q_INVOKABLE void generateResultsForDisplay();

  // The entries of the list whose input is a selected file of the recorder
  // browser's node list.
  static QList<BatchExtractEntry*> EntriesUsingSelectedFiles(const ObjectListModel* nodeList,
                                                              const ObjectListModel* entries);

Q_SIGNALS:
  void outputDirChanged();
  void currentEntryChanged();
  void extractingChanged();
  void progressChanged();
  void currentEntryFileNumberChanged();
  void resultsChanged();

private:
  void step();
  // The entry at the run's position ended with the status.
  void endCurrent(int status);
  void finish();
  bool outputFolderUsable() const;
  bool canExtract(const BatchExtractEntry* entry) const;
  void setCurrent(BatchExtractEntry* entry, int number);
  void setProgress(double progress);
  void updateProgress();
  // After a removal: the marks follow when an entry had one.
  void recheckDuplicates();

  QString m_outputDir;
  ObjectListModel m_entries{true};
  QPointer<BatchExtractEntry> m_current;
  bool m_extracting = false;
  bool m_cancelRequested = false;
  bool m_outputUsable = false;
  int m_runIndex = 0;
  double m_progress = 0.0;
  int m_currentNumber = 0;
  int m_succeeded = 0;
  int m_failed = 0;
  int m_notStarted = 0;
  QTimer m_timer;
};
