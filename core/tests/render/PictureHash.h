#pragma once

// The 64-bit FNV-1a hash the picture identity tests keep their pictures as.

#include <cstddef>
#include <cstdint>

namespace qor::test {

inline constexpr uint64_t kFnvOffset = 0xCBF29CE484222325ull;

inline uint64_t Fnv1a(uint64_t hash, const void* data, std::size_t size)
{
  const auto* p = static_cast<const uint8_t*>(data);
  for (std::size_t i = 0; i < size; ++i)
    hash = (hash ^ p[i]) * 0x100000001B3ull;
  return hash;
}

// The bytes of a contiguous container.
template <class C>
uint64_t HashOf(uint64_t hash, const C& container)
{
  return Fnv1a(hash, container.data(), container.size() * sizeof(container[0]));
}

} // namespace qor::test
