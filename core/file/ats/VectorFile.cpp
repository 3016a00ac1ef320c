/*
 * Implements a read/write stream on top of a byte vector. Read, Write and Seek share one position,
 * which may lie past the end of the data: reads there return 0, and a write first grows the vector
 * up to it.
 */
#include "core/file/ats/VectorFile.h"

#include <algorithm>
#include <cstring>

namespace qor::file {

uint32_t CVectorFile::Write(const void* data, uint32_t count)
{
  const auto position = static_cast<uint64_t>(m_position);
  if (position >= kMaxSize)
    return 0;
  count = static_cast<uint32_t>(std::min<uint64_t>(count, kMaxSize - position));
  if (count == 0)
    return 0;
  // Growing fills any gap with zeros: with 10 bytes held and the position at 15, writing 5 makes
  // the size 20 and bytes 10 to 14 zero.
  if (m_bytes->size() < position + count)
    m_bytes->resize(position + count);
  std::memcpy(m_bytes->data() + position, data, count);
  m_position += count;
  return count;
}

uint32_t CVectorFile::Read(void* data, uint32_t count)
{
  const auto position = static_cast<uint64_t>(m_position);
  if (position >= m_bytes->size())
    return 0;
  count = static_cast<uint32_t>(std::min<uint64_t>(count, m_bytes->size() - position));
  std::memcpy(data, m_bytes->data() + position, count);
  m_position += count;
  return count;
}

int64_t CVectorFile::Seek(int64_t offset, int origin)
{
  int64_t base = 0;
  switch (origin) {
  case SeekBegin:
    break;
  case SeekCurrent:
    base = m_position;
    break;
  case SeekEnd:
    base = static_cast<int64_t>(m_bytes->size());
    break;
  default:
    return m_position;
  }
  // Both terms are far below the int64 range after the clamp of the offset.
  const int64_t limit = static_cast<int64_t>(kMaxSize);
  const int64_t target = base + std::clamp<int64_t>(offset, -2 * limit, 2 * limit);
  m_position = std::clamp<int64_t>(target, 0, limit);
  return m_position;
}

bool CVectorFile::SetSize(uint64_t size)
{
  if (size > kMaxSize)
    return false;
  // Shrinking can leave the position past the new end.
  m_bytes->resize(size);
  return true;
}

} // namespace qor::file
