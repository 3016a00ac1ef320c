#pragma once

// Whether a pass over a frame runs split over the oneTBB pool or whole on the
// calling thread, chosen by what both cost on this machine, now.
//
// Handing a camera-sized frame to the pool can cost more than the pass itself
// (waking the pool's threads, waiting for the slowest of them, on a loaded
// machine for one that was descheduled), while a large frame gains nearly a
// thread's worth per thread. No constant tuned elsewhere tells the two
// apart, so each pass keeps a CParallelChoice: it times the pass both ways,
// per size class of the work (powers of two of pixels), keeps a running
// figure of each, runs the faster and now and then the other again, less
// often the more it loses, so that a change of load is followed. The body
// gets the same chunks either way, so a pass whose chunks merge exactly gives
// the same result both ways; only the time differs.
//
// One object serves every document and thread at once (its figures are
// relaxed atomics: a lost update only delays a choice).

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/parallel_invoke.h>
#include <tbb/task_arena.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <type_traits>

namespace qor {

enum class EParallelRuns : int32_t
{
  Measured = 0, // the faster of the two, as measured
  Always = 1,   // always split over the pool (benchmarks' oneTBB form)
  Never = 2,    // always on the calling thread (benchmarks' one-thread form)
};

// For benchmarks and tests: how every choice decides from now on.
void SetParallelRuns(EParallelRuns runs) noexcept;
EParallelRuns GetParallelRuns() noexcept;

// How the choices made on this thread decide while the process decides as
// measured. A pass measured alone cannot see what the passes around it do
// to the pool: while most of a frame's passes stay on the calling thread
// the pool's threads fall asleep, and a pass tried over the pool pays their
// waking, so it keeps losing; a frame whose every pass is split keeps them
// awake. A piece of work made of many passes (a frame) can so be timed
// whole in both forms. The choices of a forced form record nothing.
EParallelRuns GetThreadParallelRuns() noexcept;

// Sets this thread's form for its lifetime and puts the one before back.
// Work handed to other threads takes the form with it by a scope of its own
// (GetThreadParallelRuns() read where the work is handed over).
class CParallelRunsScope
{
public:
  explicit CParallelRunsScope(EParallelRuns runs) noexcept;
  ~CParallelRunsScope();
  CParallelRunsScope(const CParallelRunsScope&) = delete;
  CParallelRunsScope& operator=(const CParallelRunsScope&) = delete;

private:
  EParallelRuns m_before;
};

// Runs a() and b() side by side over the pool, each under the calling
// thread's form, wherever the pool runs it.
template <class A, class B>
void InvokeBeside(A&& a, B&& b)
{
  const EParallelRuns runs = GetThreadParallelRuns();
  tbb::parallel_invoke(
      [&] {
        const CParallelRunsScope scope(runs);
        a();
      },
      [&] {
        const CParallelRunsScope scope(runs);
        b();
      });
}

// Runs call(body, first, last) over [0, chunks) in claims of `grain`
// chunks, on this thread and on threads of the pool, and returns when every
// chunk is done. The calling thread takes claims until none are left and
// then waits for those under way on other threads without giving its core
// up at once (a pass's last claim ends within about a claim's time), so that
// a pass over a camera-sized frame does not end with the caller asleep and
// woken late. Helpers that start after the last claim find nothing to do.
// An exception of the body reaches the caller once every claim has ended.
void RunClaimsSplit(uint64_t chunks, uint64_t grain, void (*call)(void*, uint64_t, uint64_t), void* body);

// RunClaimsSplit over body(first, last): the pool form for a pass whose
// split form a CParallelChoice::Choose runs.
template <class Body>
void SplitInClaims(uint64_t chunks, uint64_t grain, Body&& body)
{
  RunClaimsSplit(
      chunks, grain == 0 ? 1 : grain,
      [](void* b, uint64_t first, uint64_t last) { (*static_cast<std::remove_reference_t<Body>*>(b))(first, last); },
      const_cast<void*>(static_cast<const void*>(&body)));
}

class CParallelChoice
{
public:
  static constexpr unsigned kClasses = 12;

  // Runs body(first, last) over the chunks [0, chunks): split over the pool
  // in ranges of at least `grain` chunks, or in one call on this thread.
  // `work` (pixels) sorts the call into its size class.
  template <class Body>
  void Run(uint64_t chunks, uint64_t work, Body&& body, uint64_t grain = 1)
  {
    if (chunks == 0)
      return;
    const unsigned sizeClass = ClassOf(work);
    const bool parallel = chunks > grain && ChooseParallel(sizeClass);
    const auto start = std::chrono::steady_clock::now();
    // Isolated: while it waits for its chunks the calling thread takes no
    // other work of the pool, which might need a lock the caller holds.
    if (parallel)
      SplitInClaims(chunks, grain, body);
    else
      body(uint64_t(0), chunks);
    if (chunks > grain)
      Record(sizeClass, parallel, std::chrono::steady_clock::now() - start, work, RunsInForce());
  }

  // Runs serial() or parallel(), two forms of one pass that give the same
  // result (the second spreading its work over the pool itself), timed and
  // chosen like Run's two forms.
  template <class Serial, class Parallel>
  void Choose(uint64_t work, Serial&& serial, Parallel&& parallel)
  {
    const unsigned sizeClass = ClassOf(work);
    const bool inParallel = ChooseParallel(sizeClass);
    const auto start = std::chrono::steady_clock::now();
    if (inParallel)
      tbb::this_task_arena::isolate([&] { parallel(); });
    else
      serial();
    Record(sizeClass, inParallel, std::chrono::steady_clock::now() - start, work, RunsInForce());
  }

  // For a choice whose second form hands work to the pool ahead of a
  // later call (a read ahead): whether the next call of the class takes
  // that form, and its time once made. Only the process's forced form
  // overrides the measurement here, never a thread's: a thread's form
  // speaks of the passes it splits, not of work done ahead for it.
  bool DecideAhead(uint64_t work);
  void RecordAhead(uint64_t work, bool ahead, std::chrono::steady_clock::duration took);

  // What the next call of the class would do (tests).
  bool WouldRunParallel(uint64_t work) const;

  // The class of `work`: 0 below 32 K, then one per power of two up to the
  // last (16 M and more).
  static unsigned ClassOf(uint64_t work) noexcept;

private:
  struct SClass
  {
    std::atomic<uint32_t> calls{0};
    // Running figures in picoseconds per unit of work, 0 while unmeasured.
    std::atomic<int64_t> serial{0};
    std::atomic<int64_t> parallel{0};
  };

  // The form of a call of the class: `call` counts its calls (0 for a
  // look that is no call, which never probes the losing form).
  static bool Decide(const SClass& c, uint32_t call, EParallelRuns runs);
  bool ChooseParallel(unsigned sizeClass);
  void Record(unsigned sizeClass, bool parallel, std::chrono::steady_clock::duration took, uint64_t work,
              EParallelRuns runs);

  // The form in force on this thread: the process's when it is forced,
  // else the thread's.
  static EParallelRuns RunsInForce() noexcept;

  std::array<SClass, kClasses> m_classes;
};

} // namespace qor
