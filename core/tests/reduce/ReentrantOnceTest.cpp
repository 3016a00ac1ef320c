#include "core/reduce/ReentrantOnce.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using qor::reduce::CReentrantOnce;

namespace {

TEST(ReentrantOnce, NestedCallOnTheRunningThreadReturnsAtOnce)
{
  CReentrantOnce once;
  int runs = 0;
  bool nestedRan = true;
  const bool ran = once.Run([&] {
    ++runs;
    // A registration step that asks for its factory comes back here; it
    // must neither run the work again nor wait for itself.
    nestedRan = once.Run([&] { ++runs; });
  });
  EXPECT_TRUE(ran);
  EXPECT_FALSE(nestedRan);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(once.IsDone());
  EXPECT_FALSE(once.Run([&] { ++runs; }));
  EXPECT_EQ(runs, 1);
}

TEST(ReentrantOnce, OtherThreadsWaitUntilTheWorkHasFinished)
{
  CReentrantOnce once;
  std::atomic<int> runs{0};
  std::atomic<bool> finished{false};
  std::atomic<int> sawUnfinished{0};
  std::atomic<bool> go{false};

  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&] {
      while (!go.load())
        std::this_thread::yield();
      once.Run([&] {
        ++runs;
        once.Run([] {}); // re-entry from inside the work
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
      });
      // Whoever returns, winner or not, must find the work complete.
      if (!finished.load())
        ++sawUnfinished;
    });
  }
  go = true;
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(runs.load(), 1);
  EXPECT_EQ(sawUnfinished.load(), 0);
}

} // namespace
