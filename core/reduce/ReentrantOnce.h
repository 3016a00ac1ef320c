#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace qor::reduce {

// Runs one piece of start-up work exactly once per object, the way the
// process-wide registries need it:
//  - a caller that arrives while another thread is running the work waits
//    until the work has finished, so nobody sees a half-filled registry;
//  - a call made from inside the work, on the running thread (a registration
//    function that asks for its factory, which asks for the registration
//    again), returns at once instead of deadlocking as std::call_once would.
// After the work has finished every call is one atomic load.
class CReentrantOnce
{
public:
  CReentrantOnce() = default;
  CReentrantOnce(const CReentrantOnce&) = delete;
  CReentrantOnce& operator=(const CReentrantOnce&) = delete;

  // Runs `work` when no call has started it yet; returns true only to the
  // call that ran it.
  template <typename F>
  bool Run(F&& work);

  // The work has finished (not merely started).
  bool IsDone() const { return m_state.load(std::memory_order_acquire) == Done; }

private:
  enum EState : int
  {
    NotStarted = 0,
    Running = 1,
    Done = 2
  };

  // Marks the work finished and wakes the waiters, also when the work leaves
  // by an exception, so that waiting threads never hang.
  class CFinish
  {
  public:
    explicit CFinish(CReentrantOnce& once) : m_once(once) {}
    CFinish(const CFinish&) = delete;
    CFinish& operator=(const CFinish&) = delete;
    ~CFinish()
    {
      {
        std::lock_guard lock(m_once.m_mutex);
        m_once.m_state.store(Done, std::memory_order_release);
      }
      m_once.m_finished.notify_all();
    }

  private:
    CReentrantOnce& m_once;
  };

  std::atomic<int> m_state{NotStarted};
  std::mutex m_mutex;
  std::condition_variable m_finished;
  std::thread::id m_runner;
};

template <typename F>
bool CReentrantOnce::Run(F&& work)
{
  if (m_state.load(std::memory_order_acquire) == Done)
    return false;
  {
    std::unique_lock lock(m_mutex);
    if (m_state.load(std::memory_order_relaxed) == Running) {
      // The running thread itself comes back through a nested call: it must
      // go on with the work it is doing.
      if (m_runner == std::this_thread::get_id())
        return false;
      m_finished.wait(lock, [this] { return m_state.load(std::memory_order_relaxed) == Done; });
      return false;
    }
    if (m_state.load(std::memory_order_relaxed) == Done)
      return false;
    m_state.store(Running, std::memory_order_relaxed);
    m_runner = std::this_thread::get_id();
  }
  CFinish finish(*this);
  work();
  return true;
}

} // namespace qor::reduce
