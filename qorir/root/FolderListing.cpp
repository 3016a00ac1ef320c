#include "qorir/root/FolderListing.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

#include <utility>

namespace qor::ir {

namespace {

// Listings have threads of their own, so that long work on a shared pool
// never holds a folder back, and two of them, so that a folder that is slow
// to read (a network share) delays a newer request only as long as one
// listing. Answers are posted to the pool object, which lives on the
// interface thread and outlives every task it runs. The pool ends with its
// application; a process that makes another application gets a new one.
QThreadPool* ListingPool()
{
  static QPointer<QThreadPool> pool;
  if (pool.isNull()) {
    pool = new QThreadPool(QCoreApplication::instance());
    pool->setMaxThreadCount(2);
    pool->setObjectName(QStringLiteral("folder listings"));
  }
  return pool;
}

} // namespace

CFolderListing::CFolderListing(StringListModel& list, ListFunction listFunction, ApplyFunction applyFunction,
                               QObject* parent)
    : QObject(parent), m_list(list), m_listFunction(std::move(listFunction)),
      m_applyFunction(std::move(applyFunction))
{
}

CFolderListing::~CFolderListing()
{
  if (m_canceled)
    m_canceled->store(true);
}

void CFolderListing::List(const QString& folder)
{
  if (IsListing() && folder == m_folder) {
    m_listAgain = true;
    return;
  }
  m_folder = folder;
  if (m_canceled)
    m_canceled->store(true);
  m_canceled.reset();
  m_listAgain = false;
  if (folder.isEmpty()) {
    // Nothing to read: no answer of an older request may land after this.
    ++m_generation;
    m_runningGeneration = 0;
    m_applyFunction(QStringList(), m_list);
    Q_EMIT listed();
    return;
  }
  Start();
}

void CFolderListing::Start()
{
  const std::uint64_t generation = ++m_generation;
  m_runningGeneration = generation;
  m_listAgain = false;
  m_canceled = std::make_shared<std::atomic_bool>(false);
  QPointer<CFolderListing> self(this);
  QThreadPool* pool = ListingPool();
  pool->start([self, pool, generation, folder = m_folder, locale = QLocale(), canceled = m_canceled,
               listFunction = m_listFunction] {
    QStringList items = listFunction(folder, locale, *canceled);
    if (canceled->load())
      return;
    QMetaObject::invokeMethod(
        pool,
        [self, generation, items = std::move(items)] {
          if (self)
            self->Deliver(generation, items);
        },
        Qt::QueuedConnection);
  });
}

void CFolderListing::Deliver(std::uint64_t generation, const QStringList& items)
{
  // The answer of a request a newer one replaced.
  if (generation != m_generation)
    return;
  m_runningGeneration = 0;
  m_canceled.reset();
  m_applyFunction(items, m_list);
  // Started before the signal, whose receivers may make a request of their
  // own or end this object.
  if (m_listAgain)
    Start();
  Q_EMIT listed();
}

bool CFolderListing::WaitForWorkers(int ms)
{
  return ListingPool()->waitForDone(ms);
}

} // namespace qor::ir
