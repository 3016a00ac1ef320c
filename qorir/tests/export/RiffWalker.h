#pragma once

// A reader of RIFF files for the movie tests, written from the container's
// rules only: every chunk is a four-character code, a 32-bit size without
// the 8-byte header and its data, padded to an even size; "RIFF" and "LIST"
// chunks hold a four-character type and then chunks of their own, which
// must fill them exactly.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace qor::ir::test {

struct SChunk
{
  std::string id;
  std::string type; // of RIFF and LIST chunks
  uint64_t pos = 0; // of the chunk header
  uint32_t size = 0;
  std::vector<SChunk> children;

  uint64_t DataPos() const { return pos + 8; }
  const SChunk* Find(const std::string& what) const
  {
    for (const SChunk& c : children)
      if (c.id == what || (!c.type.empty() && c.type == what))
        return &c;
    return nullptr;
  }
};

inline uint32_t U32At(const std::vector<uint8_t>& f, uint64_t pos)
{
  uint32_t v = 0;
  if (pos + 4 <= f.size())
    std::memcpy(&v, f.data() + pos, 4);
  return v;
}

inline uint64_t U64At(const std::vector<uint8_t>& f, uint64_t pos)
{
  return U32At(f, pos) | uint64_t(U32At(f, pos + 4)) << 32;
}

inline uint16_t U16At(const std::vector<uint8_t>& f, uint64_t pos)
{
  return uint16_t(U32At(f, pos) & 0xFFFFu);
}

inline std::string CodeAt(const std::vector<uint8_t>& f, uint64_t pos)
{
  return pos + 4 <= f.size() ? std::string(reinterpret_cast<const char*>(f.data() + pos), 4) : std::string();
}

// The chunks in [begin, end); false (with a test failure) when one runs past
// the end or the chunks do not fill the range exactly.
inline bool WalkChunks(const std::vector<uint8_t>& f, uint64_t begin, uint64_t end, std::vector<SChunk>& out)
{
  uint64_t at = begin;
  while (at < end) {
    if (end - at < 8) {
      ADD_FAILURE() << "chunk header cut at " << at;
      return false;
    }
    SChunk c;
    c.id = CodeAt(f, at);
    c.pos = at;
    c.size = U32At(f, at + 4);
    const uint64_t next = at + 8 + c.size + (c.size & 1u);
    if (next > end) {
      ADD_FAILURE() << c.id << " at " << at << " of size " << c.size << " runs past " << end;
      return false;
    }
    if (c.id == "RIFF" || c.id == "LIST") {
      if (c.size < 4) {
        ADD_FAILURE() << c.id << " without a type at " << at;
        return false;
      }
      c.type = CodeAt(f, at + 8);
      if (!WalkChunks(f, at + 12, at + 8 + c.size, c.children))
        return false;
    }
    out.push_back(std::move(c));
    at = next;
  }
  return at == end;
}

} // namespace qor::ir::test
