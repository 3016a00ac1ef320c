#include "core/pixels/ParallelChoice.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <immintrin.h>
#include <thread>

namespace qor {

namespace {

std::atomic<int32_t> gRuns{int32_t(EParallelRuns::Measured)};
thread_local EParallelRuns tThreadRuns = EParallelRuns::Measured;

// Calls between two runs of the losing form: 16 while the two are close,
// growing with the square of how much it loses (a pass that loses 10 times
// over is tried again once in 1,024 calls, costing under 1 % on average).
uint32_t ProbeInterval(int64_t winner, int64_t loser)
{
  if (winner <= 0)
    return 16;
  const double ratio = double(loser) / double(winner);
  return uint32_t(std::clamp(16.0 * ratio * ratio, 16.0, 1024.0));
}

} // namespace

void SetParallelRuns(EParallelRuns runs) noexcept
{
  gRuns.store(int32_t(runs), std::memory_order_relaxed);
}

EParallelRuns GetParallelRuns() noexcept
{
  return EParallelRuns(gRuns.load(std::memory_order_relaxed));
}

EParallelRuns GetThreadParallelRuns() noexcept
{
  return tThreadRuns;
}

CParallelRunsScope::CParallelRunsScope(EParallelRuns runs) noexcept : m_before(tThreadRuns)
{
  tThreadRuns = runs;
}

CParallelRunsScope::~CParallelRunsScope()
{
  tThreadRuns = m_before;
}

namespace {

// The state of one split pass. Blocks are taken from a fixed set, so a pass
// allocates nothing; one is free again once its caller and every helper
// handed it have let it go.
struct SClaims
{
  std::atomic<uint32_t> holders{0};
  std::atomic<uint64_t> next{0};
  std::atomic<uint64_t> done{0};
  uint64_t chunks = 0;
  uint64_t grain = 1;
  void (*call)(void*, uint64_t, uint64_t) = nullptr;
  void* body = nullptr;
  std::atomic<bool> failed{false};
  std::exception_ptr error;
};

constexpr std::size_t kClaimBlocks = 128;
SClaims gClaims[kClaimBlocks];

SClaims* TakeClaims()
{
  static std::atomic<uint32_t> start{0};
  const uint32_t from = start.fetch_add(1, std::memory_order_relaxed);
  for (std::size_t i = 0; i < kClaimBlocks; ++i) {
    SClaims& c = gClaims[(from + i) % kClaimBlocks];
    uint32_t free = 0;
    if (c.holders.load(std::memory_order_relaxed) == 0 &&
        c.holders.compare_exchange_strong(free, 1, std::memory_order_acquire))
      return &c;
  }
  return nullptr;
}

void TakePart(SClaims& c)
{
  for (;;) {
    const uint64_t first = c.next.fetch_add(c.grain, std::memory_order_relaxed);
    if (first >= c.chunks)
      return;
    const uint64_t last = std::min(c.chunks, first + c.grain);
    try {
      c.call(c.body, first, last);
    } catch (...) {
      bool expected = false;
      if (c.failed.compare_exchange_strong(expected, true))
        c.error = std::current_exception();
    }
    if (c.done.fetch_add(last - first, std::memory_order_acq_rel) + (last - first) == c.chunks)
      c.done.notify_all();
  }
}

void WaitForClaims(SClaims& c)
{
  // Spin a little, then yield, then sleep until the last claim wakes us.
  for (uint32_t round = 0;; ++round) {
    const uint64_t done = c.done.load(std::memory_order_acquire);
    if (done == c.chunks)
      return;
    if (round < 4096)
      _mm_pause();
    else if (round < 4096 + 256)
      std::this_thread::yield();
    else
      c.done.wait(done, std::memory_order_acquire);
  }
}

} // namespace

void RunClaimsSplit(uint64_t chunks, uint64_t grain, void (*call)(void*, uint64_t, uint64_t), void* body)
{
  if (chunks == 0)
    return;
  const uint64_t claims = (chunks + grain - 1) / grain;
  const uint64_t threads = uint64_t(std::max(1, tbb::this_task_arena::max_concurrency()));
  const uint32_t helpers = uint32_t(std::min<uint64_t>(claims, threads) - 1);
  SClaims* c = helpers != 0 ? TakeClaims() : nullptr;
  if (c == nullptr) {
    // One claim, or every block in use (their helpers not started yet on a
    // busy pool): the pool's own loop, every chunk run even after one threw,
    // as the claims do.
    std::atomic<bool> failed{false};
    std::exception_ptr error;
    tbb::this_task_arena::isolate([&] {
      tbb::parallel_for(tbb::blocked_range<uint64_t>(0, chunks, grain), [&](const tbb::blocked_range<uint64_t>& r) {
        try {
          call(body, r.begin(), r.end());
        } catch (...) {
          bool expected = false;
          if (failed.compare_exchange_strong(expected, true))
            error = std::current_exception();
        }
      });
    });
    if (error)
      std::rethrow_exception(error);
    return;
  }
  c->next.store(0, std::memory_order_relaxed);
  c->done.store(0, std::memory_order_relaxed);
  c->chunks = chunks;
  c->grain = grain;
  c->call = call;
  c->body = body;
  c->failed.store(false, std::memory_order_relaxed);
  c->error = nullptr;
  c->holders.fetch_add(helpers, std::memory_order_release);
  uint32_t handed = 0;
  try {
    for (; handed < helpers; ++handed)
      tbb::this_task_arena::enqueue([c] {
        // The pass's inputs and the block's fields were written before the
        // helpers were counted in: reading that count first makes the
        // hand-off one our own atomics carry, not only the pool's (which
        // the thread sanitizer cannot see into).
        (void)c->holders.load(std::memory_order_acquire);
        TakePart(*c);
        c->holders.fetch_sub(1, std::memory_order_release);
      });
  } catch (...) {
    // Fewer helpers: this thread takes the claims left.
    c->holders.fetch_sub(helpers - handed, std::memory_order_release);
  }
  TakePart(*c);
  WaitForClaims(*c);
  std::exception_ptr error = c->failed.load(std::memory_order_acquire) ? c->error : nullptr;
  c->error = nullptr;
  c->holders.fetch_sub(1, std::memory_order_release);
  if (error)
    std::rethrow_exception(error);
}

EParallelRuns CParallelChoice::RunsInForce() noexcept
{
  const EParallelRuns process = EParallelRuns(gRuns.load(std::memory_order_relaxed));
  return process != EParallelRuns::Measured ? process : tThreadRuns;
}

unsigned CParallelChoice::ClassOf(uint64_t work) noexcept
{
  const int bits = int(std::bit_width(work));
  return unsigned(std::clamp(bits - 15, 0, int(kClasses) - 1));
}

bool CParallelChoice::Decide(const SClass& c, uint32_t call, EParallelRuns runs)
{
  switch (runs) {
  case EParallelRuns::Always:
    return true;
  case EParallelRuns::Never:
    return false;
  case EParallelRuns::Measured:
    break;
  }
  const int64_t serial = c.serial.load(std::memory_order_relaxed);
  const int64_t parallel = c.parallel.load(std::memory_order_relaxed);
  // Each form is measured once before either is chosen.
  if (serial == 0)
    return false;
  if (parallel == 0)
    return true;
  const bool parallelWins = parallel < serial;
  const uint32_t interval = parallelWins ? ProbeInterval(parallel, serial) : ProbeInterval(serial, parallel);
  const bool probe = call != 0 && call % interval == 0;
  return parallelWins != probe;
}

bool CParallelChoice::WouldRunParallel(uint64_t work) const
{
  return Decide(m_classes[ClassOf(work)], 0, RunsInForce());
}

bool CParallelChoice::ChooseParallel(unsigned sizeClass)
{
  SClass& c = m_classes[sizeClass];
  return Decide(c, c.calls.fetch_add(1, std::memory_order_relaxed) + 1, RunsInForce());
}

bool CParallelChoice::DecideAhead(uint64_t work)
{
  SClass& c = m_classes[ClassOf(work)];
  return Decide(c, c.calls.fetch_add(1, std::memory_order_relaxed) + 1, GetParallelRuns());
}

void CParallelChoice::RecordAhead(uint64_t work, bool ahead, std::chrono::steady_clock::duration took)
{
  Record(ClassOf(work), ahead, took, work, GetParallelRuns());
}

void CParallelChoice::Record(unsigned sizeClass, bool parallel, std::chrono::steady_clock::duration took,
                             uint64_t work, EParallelRuns runs)
{
  if (runs != EParallelRuns::Measured)
    return;
  const int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(took).count();
  const int64_t sample = std::max<int64_t>(1, ns * 1000 / int64_t(std::max<uint64_t>(work, 1)));
  std::atomic<int64_t>& figure = parallel ? m_classes[sizeClass].parallel : m_classes[sizeClass].serial;
  const int64_t old = figure.load(std::memory_order_relaxed);
  // Falls fast and rises slowly: a call delayed once (a thread of the pool
  // descheduled on a loaded machine) moves the figure by a sixteenth, while
  // a lasting change of load moves it within a few dozen calls. The first
  // sample stands alone.
  const int64_t next = old == 0 ? sample : (sample < old ? old + (sample - old) / 2 : old + (sample - old) / 16);
  figure.store(std::max<int64_t>(1, next), std::memory_order_relaxed);
}

} // namespace qor
