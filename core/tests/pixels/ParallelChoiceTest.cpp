#include "core/pixels/ParallelChoice.h"

#include <gtest/gtest.h>
#include <tbb/task_arena.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace qor {
namespace {

// Restores the measured choice after a case that forces one.
struct SRunsGuard
{
  ~SRunsGuard() { SetParallelRuns(EParallelRuns::Measured); }
};

// Every chunk is handed to the body exactly once, whichever way it runs.
TEST(ParallelChoice, EveryChunkRunsOnceInEveryForm)
{
  SRunsGuard guard;
  for (const EParallelRuns runs : {EParallelRuns::Never, EParallelRuns::Always, EParallelRuns::Measured}) {
    SetParallelRuns(runs);
    CParallelChoice choice;
    for (const uint64_t chunks : {uint64_t(0), uint64_t(1), uint64_t(7), uint64_t(300)}) {
      for (int call = 0; call < 5; ++call) {
        std::vector<std::atomic<int>> seen(chunks);
        choice.Run(chunks, chunks * 1000, [&](uint64_t first, uint64_t last) {
          ASSERT_LE(first, last);
          ASSERT_LE(last, chunks);
          for (uint64_t c = first; c < last; ++c)
            ++seen[c];
        });
        for (uint64_t c = 0; c < chunks; ++c)
          EXPECT_EQ(seen[c].load(), 1) << "runs " << int(runs) << " chunks " << chunks << " chunk " << c;
      }
    }
  }
}

// Forced forms: on the calling thread in one call, or over the pool.
TEST(ParallelChoice, ForcedFormsAreObeyed)
{
  SRunsGuard guard;
  CParallelChoice choice;
  SetParallelRuns(EParallelRuns::Never);
  EXPECT_FALSE(choice.WouldRunParallel(1 << 20));
  int calls = 0;
  const std::thread::id caller = std::this_thread::get_id();
  choice.Run(64, 1 << 20, [&](uint64_t first, uint64_t last) {
    ++calls;
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(last, 64u);
    EXPECT_EQ(std::this_thread::get_id(), caller);
  });
  EXPECT_EQ(calls, 1);
  SetParallelRuns(EParallelRuns::Always);
  EXPECT_TRUE(choice.WouldRunParallel(1 << 20));
}

// Measured: the first call of a size class runs on this thread, the second
// over the pool, then the faster of the two; a class's figures do not
// decide another's.
TEST(ParallelChoice, TheMeasuredFasterFormIsChosenPerSizeClass)
{
  if (tbb::this_task_arena::max_concurrency() < 2)
    GTEST_SKIP() << "one thread: the pool's form runs whole on the caller too";
  SRunsGuard guard;
  SetParallelRuns(EParallelRuns::Measured);
  CParallelChoice choice;
  const uint64_t work = 1 << 20;
  EXPECT_FALSE(choice.WouldRunParallel(work));
  std::atomic<int> serialCalls{0};
  const std::thread::id caller = std::this_thread::get_id();
  // The whole range in one call on the caller is the serial form; that form
  // is made slow here, so the pool must win.
  const auto body = [&](uint64_t first, uint64_t last) {
    if (first == 0 && last == 8 && std::this_thread::get_id() == caller) {
      ++serialCalls;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  };
  choice.Run(8, work, body);
  EXPECT_EQ(serialCalls.load(), 1);
  EXPECT_TRUE(choice.WouldRunParallel(work));
  choice.Run(8, work, body);
  EXPECT_TRUE(choice.WouldRunParallel(work));
  EXPECT_FALSE(choice.WouldRunParallel(16)) << "another size class has no figures yet";
  EXPECT_NE(CParallelChoice::ClassOf(16), CParallelChoice::ClassOf(work));
  EXPECT_EQ(CParallelChoice::ClassOf(uint64_t(1) << 40), CParallelChoice::kClasses - 1);
}

// A thread's form: obeyed on that thread alone while the process decides
// as measured, the process's forced form over it, the form before put back
// when the scope ends, and nothing recorded from the forced calls.
TEST(ParallelChoice, AThreadsFormHoldsOnThatThreadWhileItsScopeLasts)
{
  SRunsGuard guard;
  const uint64_t work = 1 << 20;
  struct SCase
  {
    EParallelRuns process;
    EParallelRuns thread;
    bool parallel;
  };
  const SCase cases[] = {
      {EParallelRuns::Measured, EParallelRuns::Always, true},
      {EParallelRuns::Measured, EParallelRuns::Never, false},
      {EParallelRuns::Never, EParallelRuns::Always, false},
      {EParallelRuns::Always, EParallelRuns::Never, true},
  };
  for (const SCase& c : cases) {
    SetParallelRuns(c.process);
    CParallelChoice choice;
    {
      const CParallelRunsScope scope(c.thread);
      EXPECT_EQ(GetThreadParallelRuns(), c.thread);
      EXPECT_EQ(choice.WouldRunParallel(work), c.parallel) << int(c.process) << " " << int(c.thread);
      bool otherThread = !c.parallel;
      std::thread([&] { otherThread = choice.WouldRunParallel(work); }).join();
      if (c.process == EParallelRuns::Measured)
        EXPECT_FALSE(otherThread) << "another thread, unmeasured, starts on itself";
      {
        const CParallelRunsScope inner(EParallelRuns::Measured);
        EXPECT_EQ(GetThreadParallelRuns(), EParallelRuns::Measured);
      }
      EXPECT_EQ(GetThreadParallelRuns(), c.thread);
      for (int call = 0; call < 3; ++call)
        choice.Run(8, work, [](uint64_t, uint64_t) {});
    }
    EXPECT_EQ(GetThreadParallelRuns(), EParallelRuns::Measured);
    SetParallelRuns(EParallelRuns::Measured);
    EXPECT_FALSE(choice.WouldRunParallel(work)) << "forced calls leave the class unmeasured";
  }
}

// The split form itself: every chunk once in claims of at most `grain`
// chunks, from several threads at once, with splits inside splits, more
// passes than it has blocks for, and a body that throws.
TEST(ParallelChoice, TheSplitFormRunsEveryClaimOnceAndReportsFailures)
{
  struct SCase
  {
    uint64_t chunks;
    uint64_t grain;
  };
  const SCase cases[] = {{1, 1}, {2, 1}, {5, 1}, {5, 2}, {20, 1}, {20, 3}, {7, 7}, {7, 100}, {513, 1}, {513, 16}};
  const auto runCases = [&](int round) {
    for (const SCase& k : cases) {
      std::vector<std::atomic<int>> seen(k.chunks);
      auto body = [&](uint64_t first, uint64_t last) {
        EXPECT_LT(first, last);
        EXPECT_LE(last - first, k.grain);
        EXPECT_LE(last, k.chunks);
        for (uint64_t c = first; c < last; ++c)
          ++seen[c];
      };
      RunClaimsSplit(k.chunks, k.grain, [](void* b, uint64_t f, uint64_t l) { (*static_cast<decltype(body)*>(b))(f, l); },
                     &body);
      for (uint64_t c = 0; c < k.chunks; ++c)
        ASSERT_EQ(seen[c].load(), 1) << "round " << round << " chunks " << k.chunks << " grain " << k.grain << " chunk " << c;
    }
  };
  // More passes than blocks, on four threads at once.
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < 50; ++round)
        runCases(t * 1000 + round);
    });
  for (std::thread& thread : threads)
    thread.join();

  // A split inside each claim of a split.
  std::atomic<uint64_t> inner{0};
  auto outer = [&](uint64_t first, uint64_t last) {
    for (uint64_t c = first; c < last; ++c) {
      auto leaf = [&](uint64_t f, uint64_t l) { inner += l - f; };
      RunClaimsSplit(9, 1, [](void* b, uint64_t f, uint64_t l) { (*static_cast<decltype(leaf)*>(b))(f, l); }, &leaf);
    }
  };
  RunClaimsSplit(16, 1, [](void* b, uint64_t f, uint64_t l) { (*static_cast<decltype(outer)*>(b))(f, l); }, &outer);
  EXPECT_EQ(inner.load(), 16u * 9u);

  // A claim that throws: the caller gets the exception once every claim has
  // ended, and the form keeps working.
  for (int round = 0; round < 200; ++round) {
    std::atomic<int> ran{0};
    auto throwing = [&](uint64_t first, uint64_t last) {
      ran += int(last - first);
      if (first <= 3 && 3 < last)
        throw std::runtime_error("claim 3");
    };
    EXPECT_THROW(RunClaimsSplit(
                     8, 1, [](void* b, uint64_t f, uint64_t l) { (*static_cast<decltype(throwing)*>(b))(f, l); },
                     &throwing),
                 std::runtime_error);
    EXPECT_EQ(ran.load(), 8) << "round " << round;
  }
  runCases(-1);
}

} // namespace
} // namespace qor
