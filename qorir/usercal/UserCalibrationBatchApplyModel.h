#pragma once

// The queue of recordings a user calibration is written into, one after the
// other on a thread of the global pool (UserCalibrationBatchApplyModel), and
// one entry of it with its status (UserCalibrationBatchApplyEntry). The
// calibration model owns one queue.
//
// A run writes a copy of the calibration and corrections taken when it
// starts, so nothing the interface does meanwhile reaches the pool thread.
// The thread only posts: every status and counter change is a request event
// (type 1000, never coalesced) run on the interface thread in the order
// made, and the run's end follows them on the same queue, so `applying`
// drops last. Recordings open as documents are skipped (failed), since
// their workers read them; the calibration model asks its bridge which they
// are, and a file counts as open under any of its names. The model cancels and waits for a run when it
// is destroyed.

#include "qorir/usercal/UserCalibrationFiles.h"
#include "qorui/lists/ObjectListModel.h"

#include <QEvent>
#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <functional>
#include <memory>

namespace qor::ir {

class UserCalibrationBatchApplyEntry : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(QString file READ file CONSTANT)
  Q_PROPERTY(ESTATUS status READ status NOTIFY statusChanged)

public:
  enum ESTATUS
  {
    STATUS_NOT_STARTED = 0,
    STATUS_APPLYING = 1,
    STATUS_FAILED = 2,
    STATUS_SUCCEEDED = 3,
    // Failed, and what it replaced could not be put back whole.
    STATUS_PARTIALLY_APPLIED = 4,
  };
  Q_ENUM(ESTATUS)

  UserCalibrationBatchApplyEntry(const QString& file, QObject* parent);

  QString file() const { return m_file; }
  ESTATUS status() const { return m_status; }

Q_SIGNALS:
  void statusChanged();

private:
  friend class UserCalibrationBatchApplyModel;
  // Hands a status change to the interface thread.
  void postStatus(ESTATUS status);
  void setStatus(ESTATUS status);

  const QString m_file;
  ESTATUS m_status = STATUS_NOT_STARTED;
};

class UserCalibrationBatchApplyModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ObjectListModel* entries READ entries CONSTANT)
  Q_PROPERTY(bool applying READ applying NOTIFY applyingChanged)
  Q_PROPERTY(double progress READ progress NOTIFY reportingChanged)
  Q_PROPERTY(int numNotStarted READ numNotStarted NOTIFY reportingChanged)
  Q_PROPERTY(int numFailed READ numFailed NOTIFY reportingChanged)
  Q_PROPERTY(int numSucceeded READ numSucceeded NOTIFY reportingChanged)
  Q_PROPERTY(int numAttempted READ numAttempted NOTIFY reportingChanged)

public:
  // What a run writes into each recording.
  struct SSnapshot
  {
    bool hasCal = false;
    CVemkFile calibration;
    std::array<bool, kUserCalibrationPresets> nucLoaded{};
    std::array<CNucCorrectionSet, kUserCalibrationPresets> nucSets;
  };
  // Writes the snapshot into the recording of the URL text; called on the
  // pool thread. The default stores into the recording on the disks.
  using StoreFunction = std::function<EStoreResult(const QString& url, const SSnapshot& snapshot)>;
  // The URL texts of the recordings open as documents.
  using OpenFilesFunction = std::function<QStringList()>;

  explicit UserCalibrationBatchApplyModel(QObject* parent = nullptr);
  ~UserCalibrationBatchApplyModel() override;

  ObjectListModel* entries() { return &m_entries; }
  bool applying() const { return m_applying; }
  double progress() const { return m_progress; }
  int numNotStarted() const { return m_numNotStarted; }
  int numFailed() const { return m_numFailed; }
  int numSucceeded() const { return m_numSucceeded; }
  int numAttempted() const { return m_numAttempted; }
  void setStoreFunction(StoreFunction store) { m_store = std::move(store); }
  void setOpenFilesFunction(OpenFilesFunction openFiles) { m_openFiles = std::move(openFiles); }

public Q_SLOTS:
  void finishedWatcher();
  void resetReporting();

public:
  Q_INVOKABLE void start();
  Q_INVOKABLE void cancel();
  Q_INVOKABLE void removeAll();
  Q_INVOKABLE void remove(int index);
  Q_INVOKABLE qor::ir::UserCalibrationBatchApplyEntry* add(const QString& file);
  Q_INVOKABLE void addMultiple(const QStringList& fileList);
  // Whether a run would remove the recordings' calibrations (the editor
  // holds corrections only), for the dialog to ask before it starts.
  Q_INVOKABLE bool removesCalibrations() const;

Q_SIGNALS:
  void applyingChanged();
  void reportingChanged();

protected:
  // Runs the posted requests (types 1000 to 2000).
  bool event(QEvent* event) override;

private:
  friend class UserCalibrationBatchApplyEntry;
  struct SCounters
  {
    int notStarted = 0;
    int failed = 0;
    int succeeded = 0;
    int attempted = 0;
    double progress = 0.0;
  };
  void post(std::function<void()> step);
  void applyCounters(const SCounters& counters);
  static void run(UserCalibrationBatchApplyModel* model, std::shared_ptr<const SSnapshot> snapshot,
                  std::vector<UserCalibrationBatchApplyEntry*> entries, QStringList skipped, StoreFunction store);

  ObjectListModel m_entries{true};
  StoreFunction m_store;
  OpenFilesFunction m_openFiles;
  bool m_applying = false;
  double m_progress = 0.0;
  std::atomic<bool> m_cancelRequest{false};
  int m_numNotStarted = 0;
  int m_numFailed = 0;
  int m_numSucceeded = 0;
  int m_numAttempted = 0;
  QFutureWatcher<void> m_watcher;
};

} // namespace qor::ir
