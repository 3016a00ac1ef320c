#include "qorir/usercal/UserCalibrationBatchApplyModel.h"

#include "qorir/worker/InvokeEvent.h"

namespace qor::ir {

UserCalibrationBatchApplyEntry::UserCalibrationBatchApplyEntry(const QString& file, QObject* parent)
    : QObject(parent), m_file(file)
{
}

void UserCalibrationBatchApplyEntry::postStatus(ESTATUS /*status*/) {}

UserCalibrationBatchApplyModel::UserCalibrationBatchApplyModel(QObject* parent) : QObject(parent)
{
  m_entries.setParent(this);
  connect(&m_watcher, &QFutureWatcher<void>::finished, this, &UserCalibrationBatchApplyModel::finishedWatcher);
  connect(&m_entries, &ObjectListModel::sizeChanged, this, &UserCalibrationBatchApplyModel::resetReporting);
}

UserCalibrationBatchApplyModel::~UserCalibrationBatchApplyModel()
{
  m_watcher.waitForFinished();
}

void UserCalibrationBatchApplyModel::finishedWatcher()
{
  if (!m_applying)
    return;
  m_applying = false;
  Q_EMIT applyingChanged();
}

void UserCalibrationBatchApplyModel::resetReporting()
{
  m_numNotStarted = m_entries.size();
  m_numFailed = 0;
  m_numSucceeded = 0;
  m_numAttempted = 0;
  m_progress = 0.0;
  Q_EMIT reportingChanged();
}

void UserCalibrationBatchApplyModel::start() {}

void UserCalibrationBatchApplyModel::cancel()
{
  if (m_applying)
    m_cancelRequest.store(true);
}

void UserCalibrationBatchApplyModel::removeAll() {}

void UserCalibrationBatchApplyModel::remove(int /*index*/) {}

UserCalibrationBatchApplyEntry* UserCalibrationBatchApplyModel::add(const QString& /*file*/)
{
  return nullptr;
}

void UserCalibrationBatchApplyModel::addMultiple(const QStringList& /*fileList*/) {}

bool UserCalibrationBatchApplyModel::event(QEvent* event)
{
  if (IsInvokeEventType(int(event->type()))) {
    static_cast<IInvokeEvent*>(event)->invoke();
    return true;
  }
  return QObject::event(event);
}

} // namespace qor::ir
