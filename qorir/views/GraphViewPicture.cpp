#include "qorir/views/GraphViewPicture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace qor::ir {

namespace {

// Pictures have threads of their own: a pool busy with long work elsewhere
// never holds back the picture of a live plot. The pool ends with its
// application; a process that makes another application gets a new one.
QThreadPool* PicturePool()
{
  static QPointer<QThreadPool> pool;
  if (pool.isNull()) {
    pool = new QThreadPool(QCoreApplication::instance());
    pool->setMaxThreadCount(std::max(2, QThread::idealThreadCount() / 2));
    pool->setObjectName(QStringLiteral("graph pictures"));
  }
  return pool;
}

} // namespace

// The slot a worker and its jobs share; its mutex guards every field.
struct CGraphPictureWorker::SShared
{
  std::mutex mutex;
  std::condition_variable idle;
  // Told when a picture is done; null once the worker is gone.
  QObject* owner = nullptr;
  // What the owner asked to be called with, on its thread.
  std::function<void()> tell;
  std::shared_ptr<const SGraphState> pending;
  bool running = false;
  std::optional<SPicture> finished;
  bool told = false;
};

CGraphPictureWorker::CGraphPictureWorker(QObject* owner, std::function<void()> finished)
    : m_shared(std::make_shared<SShared>())
{
  m_shared->owner = owner;
  m_shared->tell = std::move(finished);
}

CGraphPictureWorker::~CGraphPictureWorker()
{
  std::shared_ptr<const SGraphState> dropped;
  std::optional<SPicture> unused;
  {
    const std::lock_guard lock(m_shared->mutex);
    m_shared->owner = nullptr;
    dropped = std::move(m_shared->pending);
    unused = std::move(m_shared->finished);
  }
}

void CGraphPictureWorker::Submit(std::shared_ptr<const SGraphState> state)
{
  bool start = false;
  {
    const std::lock_guard lock(m_shared->mutex);
    // A state still waiting is behind this one: it is dropped.
    m_shared->pending = std::move(state);
    if (!m_shared->running) {
      m_shared->running = true;
      start = true;
    }
  }
  if (start) {
    std::shared_ptr<SShared> shared = m_shared;
    PicturePool()->start([shared] { Run(shared); });
  }
}

void CGraphPictureWorker::Run(const std::shared_ptr<SShared>& shared)
{
  for (;;) {
    std::shared_ptr<const SGraphState> state;
    {
      const std::lock_guard lock(shared->mutex);
      state = std::move(shared->pending);
      if (!state) {
        shared->running = false;
        shared->idle.notify_all();
        return;
      }
    }
    QElapsedTimer timer;
    timer.start();
    SPicture picture;
    picture.generation = state->generation;
    picture.image = PaintGraphImage(*state, picture.result);
    picture.paintSeconds = double(timer.nsecsElapsed()) * 1e-9;
    state.reset();
    std::optional<SPicture> replaced;
    const std::lock_guard lock(shared->mutex);
    if (shared->owner == nullptr)
      continue;
    replaced = std::move(shared->finished);
    shared->finished = std::move(picture);
    if (!shared->told) {
      shared->told = true;
      // Posting is safe from any thread; the owner's end clears its posted
      // calls, and it detaches under this mutex first.
      QMetaObject::invokeMethod(shared->owner, [call = shared->tell] { call(); }, Qt::QueuedConnection);
    }
  }
}

std::optional<CGraphPictureWorker::SPicture> CGraphPictureWorker::TakeFinished()
{
  const std::lock_guard lock(m_shared->mutex);
  m_shared->told = false;
  std::optional<SPicture> picture = std::move(m_shared->finished);
  m_shared->finished.reset();
  return picture;
}

bool CGraphPictureWorker::WaitIdle(int ms)
{
  std::unique_lock lock(m_shared->mutex);
  return m_shared->idle.wait_for(lock, std::chrono::milliseconds(std::max(0, ms)),
                                 [this] { return !m_shared->running; });
}

bool CGraphPictureWorker::WaitForAllJobs(int ms)
{
  return PicturePool()->waitForDone(ms);
}

} // namespace qor::ir
