/*
 * Computes CRC-32 checksums over memory and streams, and provides two streams: a window onto part
 * of a shared stream, and a sink that only checksums what is written. The checksum functions pass
 * an unfinished register along, so data may arrive in blocks of any size. The window keeps its own
 * position between 0 and its length and moves the shared stream there before each transfer.
 */
#include "core/io/BoundedFile.h"

#include "core/base/Log.h"
#include "core/io/IFileSystem.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace qor {

namespace {

// Stream positions are signed 64-bit, so no window may reach past this value.
constexpr uint64_t kMaxStreamPosition = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
// Whole-file checksums read this much at a time through one buffer.
constexpr uint32_t kCrcBufferSize = 0x80000;

} // namespace

// ---------------------------------------------------------------------------
// CRC-32 functions

uint32_t UpdateCRC32(const void* data, uint32_t length, uint32_t crc)
{
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (!bytes)
    return crc;
  // The low byte of the register, XORed with the data byte, picks the table entry. A byte 0 on
  // register 0xFFFFFFFF picks entry 0xFF, which is XORed with 0x00FFFFFF.
  for (uint32_t i = 0; i < length; ++i)
    crc = (crc >> 8) ^ kCrc32Table[(crc ^ bytes[i]) & 0xFFu];
  return crc;
}

uint32_t CalcCRC32(const void* data, uint32_t length)
{
  return FinishCRC32(UpdateCRC32(data, length, InitCRC32()));
}

bool SetCRC32Polynomial(uint32_t polynomial)
{
  return polynomial == kCrc32Polynomial;
}

bool CalcFileCRC32(uint32_t& crc, IFile* file)
{
  crc = 0;
  if (!file)
    return false;
  std::vector<uint8_t> buffer(kCrcBufferSize);
  uint32_t reg = InitCRC32();
  for (;;) {
    // Short reads are fine, as only the bytes received are added; a read of 0 bytes counts as the
    // end. An empty stream gives 0 and true, because the start value and the final XOR cancel out.
    const uint32_t got = file->Read(buffer.data(), kCrcBufferSize);
    if (got == 0)
      break;
    reg = UpdateCRC32(buffer.data(), got, reg);
  }
  crc = FinishCRC32(reg);
  return true;
}

bool CalcFileCRC32(uint32_t& crc, IFileSystem* fileSystem, const std::wstring& path)
{
  crc = 0;
  if (!fileSystem)
    return false;
  std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenReadExisting);
  if (!file)
    return false;
  return CalcFileCRC32(crc, file.get());
}

// ---------------------------------------------------------------------------
// CBoundedFile

CBoundedFile::CBoundedFile(std::shared_ptr<IFile> file, uint64_t offset, uint64_t length)
    : m_file(std::move(file)), m_offset(offset)
{
  if (m_offset > kMaxStreamPosition)
    m_offset = kMaxStreamPosition;
  // Compared by subtraction because offset + length could wrap around. An offset 10 below the
  // limit with length 100 leaves a window of 10 bytes.
  m_length = length > kMaxStreamPosition - m_offset ? kMaxStreamPosition - m_offset : length;
  m_end = m_offset + m_length;
}

CBoundedFile::~CBoundedFile() = default;

bool CBoundedFile::PositionUnderlying()
{
  // The sum fits an int64 because the constructor cut the window at that limit. Another window may
  // have moved the shared stream since the last transfer, so the position is set each time.
  const int64_t target = static_cast<int64_t>(m_offset + static_cast<uint64_t>(m_position));
  return m_file->Seek(target, SeekBegin) == target;
}

uint32_t CBoundedFile::Read(void* data, uint32_t count)
{
  if (!m_file || !data)
    return 0;
  // Cannot wrap, since the position never exceeds the length. With length 100 and position 90, a
  // request for 20 bytes becomes 10.
  const uint64_t left = m_length - static_cast<uint64_t>(m_position);
  const uint32_t want = left < count ? static_cast<uint32_t>(left) : count;
  if (want == 0 || !PositionUnderlying())
    return 0;
  uint32_t got = m_file->Read(data, want);
  // Keeps the position inside the window even if the stream reports more than was asked for.
  if (got > want)
    got = want;
  m_position += got;
  return got;
}

uint32_t CBoundedFile::Write(const void* data, uint32_t count)
{
  if (!m_file || !data)
    return 0;
  // The window does not grow: bytes past its end are not written, and the caller learns this from
  // the smaller count returned.
  const uint64_t left = m_length - static_cast<uint64_t>(m_position);
  const uint32_t want = left < count ? static_cast<uint32_t>(left) : count;
  if (want == 0 || !PositionUnderlying())
    return 0;
  uint32_t put = m_file->Write(data, want);
  if (put > want)
    put = want;
  m_position += put;
  return put;
}

int64_t CBoundedFile::Seek(int64_t offset, int origin)
{
  // The window length never exceeds the largest int64, so the clamped sums stay in range.
  const int64_t length = static_cast<int64_t>(m_length);
  int64_t base = 0;
  switch (origin) {
  case SeekBegin:
    base = 0;
    break;
  case SeekCurrent:
    base = m_position;
    break;
  case SeekEnd:
    base = length;
    break;
  default:
    return m_position;
  }
  int64_t target = 0;
  // The base is never negative, so only a large positive offset can overflow, and that lands at
  // the end. Otherwise, with length 100, SeekCurrent from 90 by 20 gives 100 and SeekEnd by -150
  // gives 0.
  if (__builtin_add_overflow(base, offset, &target))
    target = offset < 0 ? 0 : length;
  if (target < 0)
    target = 0;
  if (target > length)
    target = length;
  m_position = target;
  return m_position;
}

void CBoundedFile::Flush()
{
  // Flushes the whole shared stream, not just this window's bytes.
  if (m_file)
    m_file->Flush();
}

bool CBoundedFile::CanRead() const
{
  return m_file && m_file->CanRead();
}

bool CBoundedFile::CanWrite() const
{
  return m_file && m_file->CanWrite();
}

// ---------------------------------------------------------------------------
// CCalcCRC32File

uint32_t CCalcCRC32File::Write(const void* data, uint32_t count)
{
  if (!data)
    return 0;
  // The register stays unfinished, so GetCRC can be asked between writes without disturbing later
  // ones.
  m_crc = UpdateCRC32(data, count, m_crc);
  m_count += count;
  return count;
}

uint32_t CCalcCRC32File::Read(void*, uint32_t)
{
  LogText("CCalcCRC32File::Read: Not Implemented.\n");
  return 0;
}

int64_t CCalcCRC32File::Seek(int64_t, int)
{
  LogText("CCalcCRC32File::Seek: Not Implemented.\n");
  return static_cast<int64_t>(m_count);
}

bool CCalcCRC32File::SetSize(uint64_t)
{
  LogText("CCalcCRC32File::SetSize: Not Implemented.\n");
  return false;
}

} // namespace qor
