#pragma once

#include <cstdint>
#include <vector>

namespace qor {

// A run of bytes owned by someone else: raw frames, superframes, frame
// buffers and header blocks pass this way between the recording readers and
// the decoding filters. The bytes are writable: some camera formats are
// decoded partly in place, so a raw frame handed to a filter must be the
// caller's private copy. Nobody keeps a span beyond the call it was given to.
struct ByteSpan
{
  uint8_t* data = nullptr;
  uint64_t size = 0;

  ByteSpan() = default;
  ByteSpan(uint8_t* bytes, uint64_t count) : data(bytes), size(count) {}
  explicit ByteSpan(std::vector<uint8_t>& bytes) : data(bytes.data()), size(bytes.size()) {}

  // count bytes from offset lie inside the span (no overflow on the way).
  constexpr bool Holds(uint64_t offset, uint64_t count) const { return offset <= size && count <= size - offset; }
  // The span from offset to its end; empty when offset lies beyond it.
  ByteSpan From(uint64_t offset) const { return offset <= size ? ByteSpan(data + offset, size - offset) : ByteSpan(); }
};

} // namespace qor
