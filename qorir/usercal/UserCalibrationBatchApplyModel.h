#pragma once

// The queue of recordings a user calibration is written into, one after the
// other on a thread of the global pool (UserCalibrationBatchApplyModel), and
// one entry of it with its status (UserCalibrationBatchApplyEntry). The
// calibration model owns one queue.
//
// So far the surface only: the queue stays empty (add answers null) and a
// run never starts. One recording at a time is written by the calibration
// model's applyToImagerFile.

#include "qorui/lists/ObjectListModel.h"

#include <QEvent>
#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <atomic>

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
  };
  Q_ENUM(ESTATUS)

  UserCalibrationBatchApplyEntry(const QString& file, QObject* parent);

  QString file() const { return m_file; }
  ESTATUS status() const { return m_status; }

Q_SIGNALS:
  void statusChanged();

private:
  // Hands a status change to the interface thread.
  void postStatus(ESTATUS status);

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
  explicit UserCalibrationBatchApplyModel(QObject* parent = nullptr);
  ~UserCalibrationBatchApplyModel() override;

  ObjectListModel* entries() { return &m_entries; }
  bool applying() const { return m_applying; }
  double progress() const { return m_progress; }
  int numNotStarted() const { return m_numNotStarted; }
  int numFailed() const { return m_numFailed; }
  int numSucceeded() const { return m_numSucceeded; }
  int numAttempted() const { return m_numAttempted; }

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

Q_SIGNALS:
  void applyingChanged();
  void reportingChanged();

protected:
  // Runs the posted requests (types 1000 to 2000).
  bool event(QEvent* event) override;

private:
  ObjectListModel m_entries{true};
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
