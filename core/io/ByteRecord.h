#pragma once

// A fixed-size record kept as its stored bytes, with typed access to the
// fields at their (often unaligned) offsets in host byte order. Records of
// file formats derive from it and name their offsets.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace qor {

template <std::size_t N>
struct TByteRecord
{
  static constexpr std::size_t Size = N;

  std::array<uint8_t, N> bytes{};

  // The value at a byte offset; outside the record reads zero and writes
  // nothing.
  template <typename T>
  T Get(std::size_t offset) const
  {
    static_assert(std::is_trivially_copyable_v<T>);
    T value{};
    if (offset <= N && sizeof(T) <= N - offset)
      std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
  }
  template <typename T>
  void Put(std::size_t offset, T value)
  {
    static_assert(std::is_trivially_copyable_v<T>);
    if (offset <= N && sizeof(T) <= N - offset)
      std::memcpy(bytes.data() + offset, &value, sizeof(T));
  }

  friend bool operator==(const TByteRecord&, const TByteRecord&) = default;
};

} // namespace qor
