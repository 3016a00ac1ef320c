#pragma once

// Every bit set in any of n bytes, eight bytes at a time: whether a row of
// flag bytes marks anything at all, and what.

#include <cstdint>
#include <cstring>

namespace qor {

inline uint8_t BitsOfBytes(const uint8_t* bytes, uint64_t n)
{
  uint64_t words = 0;
  uint64_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    words |= word;
  }
  uint8_t bits = 0;
  for (; i < n; ++i)
    bits |= bytes[i];
  for (int b = 0; b < 8; ++b)
    bits |= uint8_t(words >> (8 * b));
  return bits;
}

} // namespace qor
