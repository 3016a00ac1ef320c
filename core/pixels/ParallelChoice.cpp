#include "core/pixels/ParallelChoice.h"

#include <algorithm>
#include <bit>

namespace qor {

namespace {

std::atomic<int32_t> gRuns{int32_t(EParallelRuns::Measured)};
thread_local EParallelRuns tThreadRuns = EParallelRuns::Measured;

// The form in force on this thread: the process's when it is forced, else
// the thread's.
EParallelRuns RunsInForce() noexcept
{
  const EParallelRuns process = EParallelRuns(gRuns.load(std::memory_order_relaxed));
  return process != EParallelRuns::Measured ? process : tThreadRuns;
}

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

unsigned CParallelChoice::ClassOf(uint64_t work) noexcept
{
  const int bits = int(std::bit_width(work));
  return unsigned(std::clamp(bits - 15, 0, int(kClasses) - 1));
}

bool CParallelChoice::Decide(const SClass& c, uint32_t call)
{
  switch (RunsInForce()) {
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
  return Decide(m_classes[ClassOf(work)], 0);
}

bool CParallelChoice::ChooseParallel(unsigned sizeClass)
{
  SClass& c = m_classes[sizeClass];
  return Decide(c, c.calls.fetch_add(1, std::memory_order_relaxed) + 1);
}

void CParallelChoice::Record(unsigned sizeClass, bool parallel, std::chrono::steady_clock::duration took,
                             uint64_t work)
{
  if (RunsInForce() != EParallelRuns::Measured)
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
