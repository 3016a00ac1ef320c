/*
 * Keeps a byte stream in one heap array, with a single position shared by reads, writes and seeks.
 * Growth goes through SetSize, which Write calls when its end passes the current size, and freeing
 * goes through ReleaseBuffer, which honours the ownership flag. The size never exceeds the
 * capacity; bytes between the two may be stale until SetSize zeroes them.
 */
#include "core/io/MemFile.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace qor {

CMemFile::CMemFile(const CMemFile& other)
    : IFile(other), m_position(other.m_position), m_growable(other.m_growable), m_ownsBuffer(true),
      m_size(other.m_size), m_capacity(other.m_capacity)
{
  if (m_capacity != 0) {
    m_buffer = new uint8_t[m_capacity];
    if (m_size != 0)
      std::memcpy(m_buffer, other.m_buffer, m_size);
  }
}

CMemFile::~CMemFile()
{
  ReleaseBuffer();
}

// Leaves size and capacity untouched, so each caller must reset them or install a new buffer.
void CMemFile::ReleaseBuffer()
{
  if (m_ownsBuffer)
    delete[] m_buffer;
  m_buffer = nullptr;
}

void CMemFile::Attach(void* data, uint64_t length, bool takeOwnership)
{
  // Attaching the buffer the file already holds must not free it first.
  if (data != m_buffer)
    ReleaseBuffer();
  m_buffer = static_cast<uint8_t*>(data);
  // With no spare capacity, growing past the attached bytes moves them to a new owned array and
  // leaves a borrowed one to its owner.
  m_size = m_capacity = data == nullptr ? 0 : length;
  m_ownsBuffer = takeOwnership;
}

uint8_t* CMemFile::Detach()
{
  uint8_t* data = m_buffer;
  // Keeps the destructor from freeing what the caller now holds.
  m_buffer = nullptr;
  m_size = m_capacity = 0;
  return data;
}

void CMemFile::FreeBuffer()
{
  ReleaseBuffer();
  m_size = m_capacity = 0;
}

uint32_t CMemFile::Read(void* data, uint32_t count)
{
  // A seek may have put the position past the end; without this check the subtraction below would
  // wrap.
  if (m_position >= m_size)
    return 0;
  const auto got = static_cast<uint32_t>(std::min<uint64_t>(count, m_size - m_position));
  if (got != 0)
    std::memcpy(data, m_buffer + m_position, got);
  m_position += got;
  return got;
}

uint32_t CMemFile::Write(const void* data, uint32_t count)
{
  if (!m_growable) {
    if (m_position >= m_size)
      return 0;
    // With size 10 and position 8, a write of 5 bytes stores 2 and returns 2.
    const auto written = static_cast<uint32_t>(std::min<uint64_t>(count, m_size - m_position));
    if (written != 0)
      std::memcpy(m_buffer + m_position, data, written);
    m_position += written;
    return written;
  }

  if (m_position >= kMaxSize)
    return 0;
  const auto written = static_cast<uint32_t>(std::min<uint64_t>(count, kMaxSize - m_position));
  if (written == 0)
    return 0;
  const uint64_t end = m_position + written;
  if (end > m_size) {
    const uint64_t oldSize = m_size;
    if (!SetSize(end))
      return 0;
    // A seek beyond the end leaves a gap: it reads as zero.
    if (m_position > oldSize)
      std::memset(m_buffer + oldSize, 0, m_position - oldSize);
  }
  std::memcpy(m_buffer + m_position, data, written);
  m_position = end;
  return written;
}

int64_t CMemFile::Seek(int64_t offset, int origin)
{
  int64_t base = 0;
  switch (origin) {
  case SeekBegin:
    base = 0;
    break;
  case SeekCurrent:
    base = static_cast<int64_t>(m_position);
    break;
  case SeekEnd:
    base = static_cast<int64_t>(std::min<uint64_t>(m_size, std::numeric_limits<int64_t>::max()));
    break;
  default:
    return static_cast<int64_t>(m_position);
  }
  int64_t position = 0;
  // The base is never negative, so only a positive offset can overflow.
  if (__builtin_add_overflow(base, offset, &position))
    position = offset > 0 ? std::numeric_limits<int64_t>::max() : 0;
  // Position 10 with offset -20 from SeekCurrent ends at 0.
  position = std::clamp<int64_t>(position, 0, static_cast<int64_t>(kMaxSize));
  m_position = static_cast<uint64_t>(position);
  return position;
}

bool CMemFile::SetSize(uint64_t size)
{
  if (size > kMaxSize)
    return false;
  if (size > m_capacity) {
    // From an empty file, size 5 gives capacity 1, 2, 4, then 8.
    uint64_t capacity = std::max<uint64_t>(m_capacity, 1);
    while (capacity < size)
      capacity *= 2;
    // Doubling never needs to pass the 1 GiB the file may hold.
    capacity = std::min(capacity, kMaxSize);
    // Allocated before the old buffer is released, so a failure leaves the file unchanged.
    auto* buffer = new (std::nothrow) uint8_t[capacity];
    if (buffer == nullptr)
      return false;
    if (m_size != 0)
      std::memcpy(buffer, m_buffer, m_size);
    ReleaseBuffer();
    m_buffer = buffer;
    m_capacity = capacity;
    m_ownsBuffer = true;
  }
  // Extending adds bytes that read as zero, also where a shrink left old ones.
  if (size > m_size)
    std::memset(m_buffer + m_size, 0, size - m_size);
  m_size = size;
  return true;
}

} // namespace qor
