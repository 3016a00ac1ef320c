/*
 * Reads and writes process environment variables, holding writes back while a write block exists.
 * The functions share one mutex-guarded record of the block count and the values still to be
 * written. A write during a block joins that record, and destroying the last block hands the
 * record to FlushPending on the application's thread.
 */
#include "qorir/plugins/CameraEnvironment.h"

#include <QCoreApplication>
#include <QList>
#include <QMetaObject>
#include <QThread>

#include <mutex>
#include <utility>

namespace qor::ir {

namespace {

struct SPending
{
  std::mutex mutex;
  int blocks = 0;
  QList<std::pair<QByteArray, QByteArray>> values; // in the order set
};

SPending& Pending()
{
  static SPending pending;
  return pending;
}

// Writes what is pending when no block is held. Interface thread only.
void FlushPending()
{
  SPending& pending = Pending();
  QList<std::pair<QByteArray, QByteArray>> values;
  {
    std::lock_guard lock(pending.mutex);
    // A new block may have started while this call was queued; the values then stay for that
    // block's destructor.
    if (pending.blocks != 0)
      return;
    // Taking the values out under the lock lets qputenv run without it.
    values.swap(pending.values);
  }
  for (const auto& [name, value] : values)
    qputenv(name.constData(), value);
}

} // namespace

QString CameraVariable(const char* name, const QString& fallback)
{
  SPending& pending = Pending();
  {
    std::lock_guard lock(pending.mutex);
    // Newest first: after A=1 and A=2 are queued this gives 2, the value the in-order flush also
    // leaves.
    for (auto it = pending.values.crbegin(); it != pending.values.crend(); ++it) {
      if (it->first == name)
        return QString::fromLocal8Bit(it->second);
    }
  }
  return qEnvironmentVariable(name, fallback);
}

void SetCameraVariable(const char* name, const QString& value)
{
  SPending& pending = Pending();
  {
    std::lock_guard lock(pending.mutex);
    if (pending.blocks != 0) {
      pending.values.append({QByteArray(name), value.toLocal8Bit()});
      return;
    }
  }
  qputenv(name, value.toLocal8Bit());
}

CEnvironmentWriteBlock::CEnvironmentWriteBlock()
{
  SPending& pending = Pending();
  std::lock_guard lock(pending.mutex);
  ++pending.blocks;
}

CEnvironmentWriteBlock::~CEnvironmentWriteBlock()
{
  SPending& pending = Pending();
  {
    std::lock_guard lock(pending.mutex);
    if (--pending.blocks != 0 || pending.values.isEmpty())
      return;
  }
  QCoreApplication* application = QCoreApplication::instance();
  // Without an application object there is no thread to post to, so the write happens here.
  if (application == nullptr || QThread::currentThread() == application->thread())
    FlushPending();
  else
    QMetaObject::invokeMethod(application, &FlushPending, Qt::QueuedConnection);
}

bool CEnvironmentWriteBlock::IsHeld()
{
  SPending& pending = Pending();
  std::lock_guard lock(pending.mutex);
  return pending.blocks != 0;
}

} // namespace qor::ir
