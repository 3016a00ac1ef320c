#pragma once

// Frames for the display tests.

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace qor::test {

// count values drawn evenly from low..high (both included).
inline std::vector<uint16_t> RandomCounts(std::size_t count, int low, int high, unsigned seed)
{
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> d(low, high);
  std::vector<uint16_t> v(count);
  for (auto& x : v)
    x = uint16_t(d(rng));
  return v;
}

} // namespace qor::test
