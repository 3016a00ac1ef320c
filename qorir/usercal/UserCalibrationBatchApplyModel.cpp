/*
 * Runs a queue of recordings through a store function on one pool thread and reports the progress
 * to the interface thread. start copies the calibration, the entries and the open files, then
 * hands them to run, which works through the entries in order. run changes no status or counter
 * itself: it posts small steps to the model, and the model's event handler executes them on its
 * own thread. The applying flag guards the list, so entries cannot be added or removed through the
 * model's methods during a run, and the end of the future clears it.
 */
#include "qorir/usercal/UserCalibrationBatchApplyModel.h"

#include "core/base/Log.h"
#include "core/io/FileSystem.h"
#include "qorir/usercal/UserCalibrationModel.h"
#include "qorir/worker/InvokeEvent.h"
#include "qorui/paths/LocalPath.h"
#include "qorui/text/WideString.h"

#include <QCoreApplication>
#include <QPromise>
#include <QThreadPool>
#include <QUrl>

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace qor::ir {

namespace {

// Posted steps of a run are never coalesced.
constexpr int kBatchEventType = kInvokeEventFirst;

// An address that gives no local path fails before any disk is touched. A snapshot without a
// calibration passes null, which makes the store remove the calibration the recording has.
EStoreResult StoreOnDisk(const QString& url, const UserCalibrationBatchApplyModel::SSnapshot& snapshot)
{
  const QString path = ui::LocalPathOfUrlOrPath(url);
  if (path.isEmpty())
    return EStoreResult::Failed;
  return StoreIntoRecordingRestoring(*CFileSystem::GetInstance(), toWideString(path),
                                     snapshot.hasCal ? &snapshot.calibration : nullptr, snapshot.nucLoaded,
                                     snapshot.nucSets);
}

// Whether the path names one of the open recordings: the same text, or
// another name of the same file.
bool IsOpen(const QStringList& open, const QString& path)
{
  if (path.isEmpty())
    return false;
  const std::wstring wide = toWideString(path);
  return std::any_of(open.begin(), open.end(), [&](const QString& other) {
    // Equal text settles it without asking the file system, which is needed only for two different
    // names of one file. Empty names are not looked up.
    return other == path || (!other.isEmpty() && CFileSystem::IsSameFile(toWideString(other), wide));
  });
}

} // namespace

UserCalibrationBatchApplyEntry::UserCalibrationBatchApplyEntry(const QString& file, QObject* parent)
    : QObject(parent), m_file(file)
{
}

void UserCalibrationBatchApplyEntry::setStatus(ESTATUS status)
{
  if (status == m_status)
    return;
  m_status = status;
  Q_EMIT statusChanged();
}

void UserCalibrationBatchApplyEntry::postStatus(ESTATUS status)
{
  // The queue is found through the parent given at construction. An entry without such a parent
  // has nowhere to post to and changes its status directly.
  auto* model = qobject_cast<UserCalibrationBatchApplyModel*>(parent());
  if (model == nullptr) {
    setStatus(status);
    return;
  }
  // Entries are not removed while a run goes on, and the run's steps are
  // applied before its end is: the entry is there when the step runs.
  model->post([entry = this, status] { entry->setStatus(status); });
}

UserCalibrationBatchApplyModel::UserCalibrationBatchApplyModel(QObject* parent) : QObject(parent), m_store(StoreOnDisk)
{
  m_entries.setParent(this);
  connect(&m_watcher, &QFutureWatcher<void>::finished, this, &UserCalibrationBatchApplyModel::finishedWatcher);
  // A change in the number of entries starts the counters afresh, so the results of an earlier run
  // are gone once the list is edited.
  connect(&m_entries, &ObjectListModel::sizeChanged, this, &UserCalibrationBatchApplyModel::resetReporting);
}

UserCalibrationBatchApplyModel::~UserCalibrationBatchApplyModel()
{
  // The run only posts to this model and never waits for the interface
  // thread, so waiting here cannot deadlock; what it posted is dropped
  // with the model.
  m_cancelRequest.store(true);
  m_watcher.waitForFinished();
}

void UserCalibrationBatchApplyModel::post(std::function<void()> step)
{
  PostInvokeEvent(this, std::move(step), kBatchEventType);
}

void UserCalibrationBatchApplyModel::finishedWatcher()
{
  // Without a run under way there is nothing to end, and no signal is sent.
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

void UserCalibrationBatchApplyModel::applyCounters(const SCounters& counters)
{
  m_numNotStarted = counters.notStarted;
  m_numFailed = counters.failed;
  m_numSucceeded = counters.succeeded;
  m_numAttempted = counters.attempted;
  m_progress = counters.progress;
  Q_EMIT reportingChanged();
}

void UserCalibrationBatchApplyModel::start()
{
  auto* calibration = qobject_cast<UserCalibrationModel*>(parent());
  if (m_applying || m_entries.size() == 0 || calibration == nullptr || !m_store)
    return;
  // The run gets values only: the calibration and its corrections as they
  // are now, and the files.
  SUserCalibrationContent content = calibration->currentContent();
  // The snapshot is shared rather than copied into the task, since it may carry correction sets
  // for all presets.
  auto snapshot = std::make_shared<SSnapshot>();
  snapshot->hasCal = content.hasCal;
  snapshot->calibration = std::move(content.calibration);
  snapshot->nucLoaded = content.nucLoaded;
  snapshot->nucSets = std::move(content.nucSets);

  m_numFailed = 0;
  m_numSucceeded = 0;
  m_numNotStarted = 0;
  // Listeners hear of the reset here only if the progress was not already 0; the other counters
  // reach them with the first step that run posts.
  if (m_progress != 0.0) {
    m_progress = 0.0;
    Q_EMIT reportingChanged();
  }
  m_applying = true;
  Q_EMIT applyingChanged();
  // Cleared before the task is queued, since a cancelled earlier run leaves the flag set and this
  // one would stop after its first file.
  m_cancelRequest.store(false);
  std::vector<UserCalibrationBatchApplyEntry*> entries;
  for (QObject* item : m_entries.items()) {
    auto* entry = static_cast<UserCalibrationBatchApplyEntry*>(item);
    entry->setStatus(UserCalibrationBatchApplyEntry::STATUS_NOT_STARTED);
    entries.push_back(entry);
  }
  const QStringList openFiles = m_openFiles ? m_openFiles() : QStringList();
  QStringList skipped;
  for (const QString& file : openFiles)
    skipped << ui::LocalPathOfUrlOrPath(file);

  auto promise = std::make_shared<QPromise<void>>();
  // The watcher has the future before the task is queued, so even a very short run ends through
  // finishedWatcher. The promise is held by a shared pointer because a QPromise can only be moved,
  // while the task may need to be copied.
  m_watcher.setFuture(promise->future());
  promise->start();
  QThreadPool::globalInstance()->start(
      [this, promise, snapshot, entries = std::move(entries), skipped, store = m_store]() mutable {
        run(this, std::move(snapshot), std::move(entries), std::move(skipped), std::move(store));
        promise->finish();
      });
}

void UserCalibrationBatchApplyModel::run(UserCalibrationBatchApplyModel* model,
                                         std::shared_ptr<const SSnapshot> snapshot,
                                         std::vector<UserCalibrationBatchApplyEntry*> entries, QStringList skipped,
                                         StoreFunction store)
{
  using E = UserCalibrationBatchApplyEntry;
  // The files were read on the interface thread with the entries; the
  // entries themselves are only touched there, through posted steps.
  SCounters counters;
  // The first posted step shows the full count as not started, before any file is touched.
  counters.notStarted = int(entries.size());
  model->post([model, counters] { model->applyCounters(counters); });
  for (E* entry : entries) {
    const QString file = entry->file();
    entry->postStatus(E::STATUS_APPLYING);
    // Failed is the starting value, and a recording skipped because it is open keeps it.
    E::ESTATUS status = E::STATUS_FAILED;
    if (IsOpen(skipped, ui::LocalPathOfUrlOrPath(file))) {
      LogLine(fmt::format("UserCalibrationBatchApplyModel::run: \"{}\" is open as a document; skipped.",
                          file.toStdString())
                  .c_str());
    } else {
      const EStoreResult result = store(file, *snapshot);
      status = result == EStoreResult::Stored  ? E::STATUS_SUCCEEDED
               : result == EStoreResult::Partial ? E::STATUS_PARTIALLY_APPLIED
                                                 : E::STATUS_FAILED;
    }
    entry->postStatus(status);
    // A partial result counts as failed in the numbers; only the status of the entry tells the two
    // apart. After the first of four files the counters read 3 not started, 1 attempted and a
    // progress of 0.25.
    if (status == E::STATUS_SUCCEEDED)
      ++counters.succeeded;
    else
      ++counters.failed;
    --counters.notStarted;
    ++counters.attempted;
    counters.progress = double(counters.attempted) / double(entries.size());
    model->post([model, counters] { model->applyCounters(counters); });
    // The request is looked at between files only, so a store under way is completed. The entries
    // after it keep the status not started, and the progress stays below 1.
    if (model->m_cancelRequest.load())
      break;
  }
}

void UserCalibrationBatchApplyModel::cancel()
{
  // A request outside a run is ignored. During one it only sets the flag, and applying stays true
  // until the current file is done.
  if (m_applying)
    m_cancelRequest.store(true);
}

void UserCalibrationBatchApplyModel::removeAll()
{
  if (!m_applying)
    m_entries.removeAll();
}

void UserCalibrationBatchApplyModel::remove(int index)
{
  if (!m_applying && index >= 0 && index < m_entries.size())
    m_entries.removeAt(index);
}

UserCalibrationBatchApplyEntry* UserCalibrationBatchApplyModel::add(const QString& file)
{
  // Null tells the caller that a run is going on. Otherwise the entry gets this model as its
  // parent, which postStatus relies on to find the queue.
  if (m_applying)
    return nullptr;
  auto* entry = new UserCalibrationBatchApplyEntry(file, this);
  m_entries.append(entry);
  return entry;
}

void UserCalibrationBatchApplyModel::addMultiple(const QStringList& fileList)
{
  if (m_applying)
    return;
  for (const QString& file : fileList)
    m_entries.append(new UserCalibrationBatchApplyEntry(file, this));
}

bool UserCalibrationBatchApplyModel::removesCalibrations() const
{
  const auto* calibration = qobject_cast<const UserCalibrationModel*>(parent());
  // With no calibration model as parent the answer is false, and start does nothing in that case
  // either.
  return calibration != nullptr && !calibration->hasCal();
}

bool UserCalibrationBatchApplyModel::event(QEvent* event)
{
  // A posted step ends here; everything else goes on to QObject.
  if (RunInvokeEvent(event))
    return true;
  return QObject::event(event);
}

} // namespace qor::ir
