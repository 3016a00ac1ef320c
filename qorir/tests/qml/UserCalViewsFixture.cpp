/*
 * Sets up tag definitions and a scripted store function for tests of the calibration editor. The
 * store function decides by the file's URL whether a store succeeds, fails or waits, and it may
 * run on another thread than the test. One mutex guards the store count and the gate flag, and a
 * condition variable wakes the waiting stores. Once release() opens the gate it stays open until
 * the next installFakeRegistry().
 */
#include "qorir/tests/qml/UserCalViewsFixture.h"

#include "core/markup/TagDatabase.h"
#include "qorir/usercal/UserCalibrationBatchApplyModel.h"

#include <QMetaObject>

namespace qor::test {

UserCalViewsFixture::UserCalViewsFixture(QObject* parent) : QObject(parent) {}

UserCalViewsFixture::~UserCalViewsFixture()
{
  // A run still waiting must not outlive the fixture it waits on.
  release();
}

void UserCalViewsFixture::fillTagDatabase()
{
  CTagDatabase& database = *CTagDatabase::GetInstance();
  database.Clear();
  const auto add = [&](const char* name, const char* description, int32_t mode, std::vector<std::string> values) {
    STagEntry entry;
    entry.Name = name;
    entry.Description = description;
    entry.TextValuesMode = mode;
    entry.TextValues = std::move(values);
    database.AddEntry(entry);
  };
  add("PLAIN_TAG", "a value of the user's own", TagTextValuesDisabled, {});
  add("LISTED_TAG", "one of its values", TagTextValuesUseAsBounds, {"a", "b"});
  add("SUGGESTED_TAG", "a suggestion or a value of the user's own", TagTextValuesUseAsSuggestions, {"x", "y"});
  add("ROI%Index%_LABEL", "a label per ROI", TagTextValuesDisabled, {});
  add("GAIN_%Sub-Frame%", "the gain of a preset", TagTextValuesDisabled, {});
  add("SLTRNG", "slant range", TagTextValuesDisabled, {});
  database.Sort();
}

void UserCalViewsFixture::installFakeRegistry(QObject* batchApply)
{
  auto* queue = qobject_cast<ir::UserCalibrationBatchApplyModel*>(batchApply);
  if (queue == nullptr)
    return;
  {
    // Closes the gate and restarts the count, so that an earlier run's release() does not let this
    // run's held files through.
    std::lock_guard lock(m_mutex);
    m_open = false;
    m_stores = 0;
  }
  queue->setOpenFilesFunction([] { return QStringList(); });
  queue->setStoreFunction([this](const QString& url, const ir::UserCalibrationBatchApplyModel::SSnapshot&) {
    {
      std::unique_lock lock(m_mutex);
      // Counted before the wait, so storeCount() already includes a file that is being held; the
      // change signal follows only after its release.
      ++m_stores;
      if (url.contains(QLatin1String("hold")))
        m_released.wait(lock, [this] { return m_open; });
    }
    // Queued, so that the signal is emitted on the fixture's thread even when the store ran on a
    // worker.
    QMetaObject::invokeMethod(this, &UserCalViewsFixture::storeCountChanged, Qt::QueuedConnection);
    return url.contains(QLatin1String("fail")) ? ir::EStoreResult::Failed : ir::EStoreResult::Stored;
  });
}

void UserCalViewsFixture::release()
{
  {
    // Set under the mutex: a store between testing the flag and going to sleep would otherwise
    // miss the wake-up.
    std::lock_guard lock(m_mutex);
    m_open = true;
  }
  m_released.notify_all();
}

int UserCalViewsFixture::storeCount() const
{
  std::lock_guard lock(m_mutex);
  return m_stores;
}

} // namespace qor::test
