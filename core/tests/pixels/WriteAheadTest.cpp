/*
 * Checks a helper that cuts an element count into consecutive half-open ranges of at most
 * kWriteAheadStep and passes each to a callback, given the address and element size of the
 * outputs. One test records the ranges and checks that they join without gaps; the other lets them
 * drive real writes and compares the result with a plain loop.
 */
#include "core/pixels/WriteAhead.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using qor::kWriteAheadStep;
using qor::WriteAheadInSteps;

// The steps a call makes, in the order made.
std::vector<std::pair<std::size_t, std::size_t>> StepsOf(std::size_t count, const void* a, const void* b)
{
  std::vector<std::pair<std::size_t, std::size_t>> steps;
  WriteAheadInSteps(
      count, [&](std::size_t begin, std::size_t end) { steps.emplace_back(begin, end); }, {a, 4}, {b, 1});
  return steps;
}

TEST(WriteAheadInSteps, CoversTheRangeOnceInOrder)
{
  // Outputs of one element: the asks reach far past their ends and must
  // neither fault nor change anything.
  float one = 1.5f;
  uint8_t flag = 7;
  for (std::size_t count : {std::size_t(0), std::size_t(1), kWriteAheadStep - 1, kWriteAheadStep,
                            kWriteAheadStep + 1, 3 * kWriteAheadStep + 5}) {
    SCOPED_TRACE(count);
    // The second output may be null; the steps must be the same with and without it.
    for (const void* second : {static_cast<const void*>(&flag), static_cast<const void*>(nullptr)}) {
      const auto steps = StepsOf(count, &one, second);
      std::size_t next = 0;
      for (const auto& [begin, end] : steps) {
        EXPECT_EQ(begin, next);
        EXPECT_GT(end, begin);
        EXPECT_LE(end - begin, kWriteAheadStep);
        next = end;
      }
      EXPECT_EQ(next, count);
      // Division rounded up: a count of 0 makes no step, one full step plus 1 makes two, and three
      // steps plus 5 make four.
      EXPECT_EQ(steps.size(), (count + kWriteAheadStep - 1) / kWriteAheadStep);
    }
  }
  EXPECT_EQ(one, 1.5f);
  EXPECT_EQ(flag, 7);
}

TEST(WriteAheadInSteps, WritesWhatOneLoopWrites)
{
  // An output starting off a line boundary, with 3-byte elements.
  const std::size_t count = 1000;
  // The elements fill indices 1 to 3000 of 3005, so one byte before and four after keep 0xEE, and
  // a stray write there fails the comparison.
  std::vector<uint8_t> out(3 * count + 5, 0xEE), expected = out;
  for (std::size_t i = 0; i < count; ++i)
    for (int c = 0; c < 3; ++c)
      expected[1 + 3 * i + std::size_t(c)] = uint8_t(i * 3 + std::size_t(c));
  WriteAheadInSteps(
      count,
      [&](std::size_t begin, std::size_t end) {
        // The callback gets absolute indices; ranges counted from the start of each step would
        // overwrite the first elements again.
        for (std::size_t i = begin; i < end; ++i)
          for (int c = 0; c < 3; ++c)
            out[1 + 3 * i + std::size_t(c)] = uint8_t(i * 3 + std::size_t(c));
      },
      {out.data() + 1, 3});
  EXPECT_EQ(out, expected);
}

} // namespace
