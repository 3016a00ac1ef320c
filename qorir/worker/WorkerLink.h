#pragma once

// A handle through which any thread may reach a document worker for as long
// as it lives: the worker clears it as it is destroyed, and every use runs
// under the handle's lock, so a caller never posts to a worker that is gone.
// Builds that span several documents keep one per document.

#include <memory>
#include <mutex>
#include <utility>

class DocumentModelWorker;

namespace qor::ir {

class CWorkerLink
{
public:
  explicit CWorkerLink(DocumentModelWorker* worker) : m_worker(worker), m_identity(worker) {}

  // Runs f(worker) under the lock while the worker lives; false (f not run)
  // when it is gone. f must not wait for the worker.
  template <class F>
  bool With(F&& f)
  {
    std::lock_guard lock(m_mutex);
    if (m_worker == nullptr)
      return false;
    std::forward<F>(f)(m_worker);
    return true;
  }

  bool IsAlive() const
  {
    std::lock_guard lock(m_mutex);
    return m_worker != nullptr;
  }

  // Which worker this is; compared, never followed (also after it is gone).
  const void* Identity() const { return m_identity; }

  // Called by the worker as it is destroyed.
  void Clear()
  {
    std::lock_guard lock(m_mutex);
    m_worker = nullptr;
  }

private:
  mutable std::mutex m_mutex;
  DocumentModelWorker* m_worker;
  const void* m_identity;
};

// The worker's own end of its link: made with the worker, cleared before any
// other part of the worker is destroyed (a worker declares it last).
class CWorkerLinkOwner
{
public:
  explicit CWorkerLinkOwner(DocumentModelWorker* worker) : m_link(std::make_shared<CWorkerLink>(worker)) {}
  CWorkerLinkOwner(const CWorkerLinkOwner&) = delete;
  CWorkerLinkOwner& operator=(const CWorkerLinkOwner&) = delete;
  ~CWorkerLinkOwner() { m_link->Clear(); }

  const std::shared_ptr<CWorkerLink>& Get() const { return m_link; }

private:
  std::shared_ptr<CWorkerLink> m_link;
};

} // namespace qor::ir
