#pragma once

// Per-pixel outputs whose cache lines are asked for ahead of the stores.
//
// A loop that stores one element at a time into lines other cores hold (a
// frame buffer the pool's threads read in the frame before) waits for the
// ownership of each line in turn, a few lines in flight at most: in the
// worker's frame such a loop's slices of 16 K pixels took four to five times
// as long as on lines of its own core. Asking for each line for writing a
// couple of kilobytes ahead of the stores (PREFETCHW) keeps many of those
// requests in flight; where the lines are the core's own the asks cost about
// an instruction per line.

#include <cstddef>
#include <cstdint>

namespace qor {

// How far ahead of the stores a line is asked for, and the elements a step
// of WriteAheadInSteps covers.
inline constexpr std::size_t kWriteAheadBytes = 2048;
inline constexpr std::size_t kWriteAheadStep = 64;

// Asks for the line holding `address` for writing. Never faults: an address
// past the end of an output is only not useful.
__attribute__((always_inline)) inline void AskToWrite(std::uintptr_t address) noexcept
{
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("prefetchw (%0)" ::"r"(address));
#else
  __builtin_prefetch(reinterpret_cast<const void*>(address), 1, 3);
#endif
}

// An output of a loop: its first element and the bytes of an element; a
// null output is not asked for.
struct SWriteAheadOutput
{
  const void* data = nullptr;
  std::size_t elementBytes = 0;
};

// Runs body(begin, end) over [0, count) in steps of kWriteAheadStep elements
// (the last may be shorter); before each step asks for the lines of each
// output's next step kWriteAheadBytes ahead. The body writes what it would
// write in one loop over [0, count): results are the same. The asks reach
// up to kWriteAheadBytes past the loop's end; where another thread writes
// those lines, a line moves once more than it would have, so the helper is
// for loops over many steps (a slice of a frame), not short rows.
template <class Body>
__attribute__((always_inline)) inline void WriteAheadInSteps(std::size_t count, Body&& body, SWriteAheadOutput a,
                                                             SWriteAheadOutput b = {})
{
  const auto ask = [](const SWriteAheadOutput& out, std::size_t begin) {
    if (out.data == nullptr)
      return;
    const std::uintptr_t first =
        reinterpret_cast<std::uintptr_t>(out.data) + begin * out.elementBytes + kWriteAheadBytes;
    const std::uintptr_t last = first + kWriteAheadStep * out.elementBytes;
    for (std::uintptr_t line = first & ~std::uintptr_t(63); line < last; line += 64)
      AskToWrite(line);
  };
  std::size_t begin = 0;
  for (; begin + kWriteAheadStep <= count; begin += kWriteAheadStep) {
    ask(a, begin);
    ask(b, begin);
    body(begin, begin + kWriteAheadStep);
  }
  if (begin < count)
    body(begin, count);
}

} // namespace qor
