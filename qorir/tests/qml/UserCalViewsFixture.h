#pragma once

// Stand-ins for the Qt Quick tests of the editor's tag, correction and
// batch views: tag definitions put into the process-wide tag database
// (before a calibration model copies it), and a fake registry of
// recordings for the batch queue: each store succeeds, or fails for the
// files whose name holds "fail", and a file whose name holds "hold" waits
// until release() is called, so that a test can see a run midway.

#include <QObject>
#include <QString>

#include <condition_variable>
#include <mutex>

namespace qor::test {

class UserCalViewsFixture : public QObject
{
  Q_OBJECT
  Q_PROPERTY(int storeCount READ storeCount NOTIFY storeCountChanged)

public:
  explicit UserCalViewsFixture(QObject* parent = nullptr);
  ~UserCalViewsFixture() override;

  // The definitions: "PLAIN_TAG" (free value), "LISTED_TAG" (values "a" or
  // "b" only), "SUGGESTED_TAG" (suggestions "x" and "y"), "ROI%Index%_LABEL"
  // (one parameter), "GAIN_%Sub-Frame%" (a preset's) and "SLTRNG" (set by
  // its switch).
  Q_INVOKABLE void fillTagDatabase();
  // Serves the batch queue of the calibration model's batchApply.
  Q_INVOKABLE void installFakeRegistry(QObject* batchApply);
  Q_INVOKABLE void release();

  int storeCount() const;

Q_SIGNALS:
  void storeCountChanged();

private:
  mutable std::mutex m_mutex;
  std::condition_variable m_released;
  bool m_open = false;
  int m_stores = 0;
};

} // namespace qor::test
