#include "core/container/ObxStreams.h"

#include <cstring>

namespace qor {

static_assert(kObxShuffleSeedA != 0 || kObxShuffleSeedB != 0, "an all-zero seed leaves the substitution the identity");
static_assert(kObxPositionOffset != 0);

uint32_t ObxCrcUpdate(const void* data, uint32_t length, uint32_t crc)
{
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (!bytes)
    return crc;
  for (uint32_t i = 0; i < length; ++i)
    crc = (crc >> 8) ^ kObxCrcTable[(crc ^ bytes[i]) & 0xFFu];
  return crc;
}

bool ObxCrcBuildTable(uint32_t polynomial)
{
  return polynomial == kObxCrcPolynomial;
}

// ---------------------------------------------------------------------------
// CCalcCrcObxFile

uint32_t CCalcCrcObxFile::Write(const void* data, uint32_t count)
{
  if (!data)
    return 0;
  m_crc = ObxCrcUpdate(data, count, m_crc);
  m_count += count;
  return count;
}

// ---------------------------------------------------------------------------
// CScrambleObxFile

CScrambleObxFile::CScrambleObxFile(std::unique_ptr<IFile> file, int64_t rangeStart, int64_t rangeEnd)
    : RangeStart(rangeStart), RangeEnd(rangeEnd), m_file(std::move(file))
{
  m_position = m_file ? m_file->Tell() : 0;
}

CScrambleObxFile::~CScrambleObxFile() = default;

uint32_t CScrambleObxFile::Read(void* data, uint32_t count)
{
  if (!m_file || !data)
    return 0;
  const int64_t start = m_position;
  uint32_t got = m_file->Read(data, count);
  if (got > count)
    got = count;
  auto* bytes = static_cast<uint8_t*>(data);
  if (RangeEnd > RangeStart) {
    for (uint32_t i = 0; i < got; ++i) {
      const int64_t position = start + i;
      if (InRange(position))
        bytes[i] = ObxDescrambleByte(bytes[i], position);
    }
  }
  m_position = start + got;
  return got;
}

uint32_t CScrambleObxFile::Write(const void* data, uint32_t count)
{
  if (!m_file || !data)
    return 0;
  const auto* source = static_cast<const uint8_t*>(data);
  if (count > kWriteBufferSize) {
    uint32_t total = 0;
    while (total < count) {
      const uint32_t part = count - total < kWriteBufferSize ? count - total : kWriteBufferSize;
      const uint32_t written = Write(source + total, part);
      total += written;
      if (written < part)
        break;
    }
    return total;
  }
  if (!m_writeBuffer)
    m_writeBuffer = std::make_unique<uint8_t[]>(kWriteBufferSize);
  uint8_t* buffer = m_writeBuffer.get();
  std::memcpy(buffer, source, count);
  const int64_t start = m_position;
  if (RangeEnd > RangeStart) {
    for (uint32_t i = 0; i < count; ++i) {
      const int64_t position = start + i;
      if (InRange(position))
        buffer[i] = ObxScrambleByte(buffer[i], position);
    }
  }
  uint32_t written = m_file->Write(buffer, count);
  if (written > count)
    written = count;
  m_position = start + written;
  return written;
}

uint64_t CScrambleObxFile::GetSize() const
{
  return m_file ? m_file->GetSize() : 0;
}

int64_t CScrambleObxFile::Seek(int64_t offset, int origin)
{
  if (!m_file)
    return m_position;
  m_position = m_file->Seek(offset, origin);
  return m_position;
}

bool CScrambleObxFile::SetSize(uint64_t size)
{
  if (!m_file)
    return false;
  const bool ok = m_file->SetSize(size);
  if (ok)
    m_position = m_file->Tell();
  return ok;
}

void CScrambleObxFile::Flush()
{
  if (m_file)
    m_file->Flush();
}

void CScrambleObxFile::Close()
{
  m_file.reset();
}

bool CScrambleObxFile::CanRead() const
{
  return m_file && m_file->CanRead();
}

bool CScrambleObxFile::CanWrite() const
{
  return m_file && m_file->CanWrite();
}

bool CScrambleObxFile::Reopen(uint32_t openFlags)
{
  if (!m_file || !m_file->Reopen(openFlags))
    return false;
  // A re-opened stream may start elsewhere; keep it in step with ours.
  m_position = m_file->Seek(m_position, SeekBegin);
  return true;
}

} // namespace qor
