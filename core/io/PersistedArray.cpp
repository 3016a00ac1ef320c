#include "core/io/PersistedArray.h"

#include "core/io/FileSystem.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace qor {

namespace {

// Largest piece handed to one Read or Write of the stream.
constexpr uint64_t kMaxPiece = 0x40000000;
// Scratch budget of one step of a record-size conversion.
constexpr uint32_t kConvertBytes = 0x10000;

} // namespace

CPersistedArrayBase::CPersistedArrayBase(uint32_t recordSize, std::unique_ptr<IFile> backingFile)
    : m_recordSize(recordSize == 0 ? 1 : recordSize), m_backingFile(std::move(backingFile))
{
  // A new window is zero already (AllocateWindow).
  if (m_backingFile != nullptr && !AllocateWindow())
    m_backingFile.reset();
  m_last = m_capacity == 0 ? 0 : m_capacity - 1;
}

CPersistedArrayBase::~CPersistedArrayBase()
{
  Finish();
  m_count = 0;
  if (m_backingFile != nullptr)
    m_backingFile->Close();
}

bool CPersistedArrayBase::Finish()
{
  if (!m_opened || !IsValid())
    return true;
  const bool flushed = Flush();
  // Records counted but never written (SetCount) are zero in the file too.
  if (!m_backingFile->SetSize(static_cast<uint64_t>(m_count) * m_recordSize))
    return Fail();
  return flushed;
}

bool CPersistedArrayBase::Open(IFileSystem* fileSystem, const std::wstring& path)
{
  Finish();
  if (m_backingFile != nullptr)
    m_backingFile->Close();
  m_backingFile.reset();
  m_opened = false;
  m_error = false;
  m_count = 0;
  m_first = 0;
  m_head = 0;
  m_last = m_capacity == 0 ? 0 : m_capacity - 1;

  std::unique_ptr<IFile> file = fileSystem != nullptr && !path.empty()
                                    ? fileSystem->OpenFile(path, OpenAlways | AccessRead | AccessWrite)
                                    : CreateBackingFile();
  if (file == nullptr || (m_buffer == nullptr && !AllocateWindow()))
    return false;
  const uint64_t records = file->GetSize() / m_recordSize;
  // Counting only part of it would cut the file when the array is finished.
  if (records > std::numeric_limits<uint32_t>::max())
    return false;
  m_backingFile = std::move(file);
  m_count = static_cast<uint32_t>(records);
  m_opened = true;
  return ReloadWindow(0);
}

bool CPersistedArrayBase::AllocateWindow()
{
  // A record larger than the budget still gets a window of one record, so
  // the ring arithmetic never divides by zero.
  m_capacity = std::max<uint32_t>(1, m_windowBytes / m_recordSize);
  const uint64_t bytes = static_cast<uint64_t>(m_capacity) * m_recordSize;
  // The buffer is kept while it is large enough; the callers fill it.
  if (bytes > m_bufferBytes) {
    m_buffer.reset();
    m_bufferBytes = 0;
    m_buffer.reset(static_cast<uint8_t*>(std::calloc(bytes, 1)));
    if (m_buffer == nullptr)
      return false;
    m_bufferBytes = bytes;
  }
  return true;
}

bool CPersistedArrayBase::Fail()
{
  m_error = true;
  return false;
}

bool CPersistedArrayBase::ReadAt(uint64_t offset, uint8_t* data, uint64_t bytes)
{
  const uint64_t size = m_backingFile->GetSize();
  const uint64_t available = offset < size ? std::min(bytes, size - offset) : 0;
  uint64_t got = 0;
  bool ok = true;
  if (available != 0) {
    if (m_backingFile->Seek(static_cast<int64_t>(offset), IFile::SeekBegin) != static_cast<int64_t>(offset)) {
      ok = false;
    } else {
      while (got < available) {
        const auto piece = static_cast<uint32_t>(std::min(available - got, kMaxPiece));
        const uint32_t read = m_backingFile->Read(data + got, piece);
        if (read == 0)
          break;
        got += read;
      }
      ok = got == available;
    }
  }
  // Records the file does not hold (yet) read as zero, never as what the
  // buffer held before.
  std::memset(data + got, 0, bytes - got);
  return ok || Fail();
}

bool CPersistedArrayBase::WriteAt(uint64_t offset, const uint8_t* data, uint64_t bytes)
{
  if (bytes == 0)
    return true;
  if (m_backingFile->Seek(static_cast<int64_t>(offset), IFile::SeekBegin) != static_cast<int64_t>(offset))
    return Fail();
  uint64_t done = 0;
  while (done < bytes) {
    const auto piece = static_cast<uint32_t>(std::min(bytes - done, kMaxPiece));
    const uint32_t written = m_backingFile->Write(data + done, piece);
    if (written == 0)
      return Fail();
    done += written;
  }
  return true;
}

bool CPersistedArrayBase::Transfer(uint32_t from, uint32_t to, bool write)
{
  if (!IsValid() || from > to || from < m_first || to > m_last)
    return false;
  const uint64_t count = static_cast<uint64_t>(to) - from + 1;
  const uint64_t position = RingPosition(from);
  // The range wraps at most once: the part up to the end of the ring, then
  // the part from ring position 0.
  const uint64_t before = std::min<uint64_t>(count, m_capacity - position);
  const uint64_t after = count - before;
  const uint64_t offset = static_cast<uint64_t>(from) * m_recordSize;
  uint8_t* const first = m_buffer.get() + position * m_recordSize;
  uint8_t* const second = m_buffer.get();
  if (write)
    return WriteAt(offset, first, before * m_recordSize) &&
           WriteAt(offset + before * m_recordSize, second, after * m_recordSize);
  const bool firstOk = ReadAt(offset, first, before * m_recordSize);
  const bool secondOk = ReadAt(offset + before * m_recordSize, second, after * m_recordSize);
  return firstOk && secondOk;
}

bool CPersistedArrayBase::StoreBelowCount(uint32_t from, uint32_t to)
{
  if (m_count == 0 || from >= m_count)
    return true;
  return Transfer(from, std::min(to, m_count - 1), true);
}

bool CPersistedArrayBase::Flush()
{
  if (!IsValid())
    return false;
  // Only the records below the count carry data; after Clear the window is
  // a single record until it next moves.
  const uint64_t last = std::min<uint64_t>(m_last, m_first + static_cast<uint64_t>(m_capacity) - 1);
  bool ok = StoreBelowCount(m_first, static_cast<uint32_t>(std::min<uint64_t>(last, 0xFFFFFFFFu)));
  // An opened file holds no bytes beyond the records counted.
  const uint64_t wanted = static_cast<uint64_t>(m_count) * m_recordSize;
  if (m_opened && m_backingFile->GetSize() > wanted && !m_backingFile->SetSize(wanted))
    ok = Fail();
  return ok;
}

bool CPersistedArrayBase::ReloadWindow(uint32_t first)
{
  m_head = 0;
  m_first = first;
  m_last = static_cast<uint64_t>(first) + m_capacity - 1;
  return ReadAt(static_cast<uint64_t>(first) * m_recordSize, m_buffer.get(),
                static_cast<uint64_t>(m_capacity) * m_recordSize);
}

uint8_t* CPersistedArrayBase::MoveWindow(uint32_t index)
{
  if (!IsValid() || index == std::numeric_limits<uint32_t>::max())
    return nullptr;
  if (index >= m_count)
    m_count = index + 1;
  if (index >= m_first && index <= m_last)
    return Slot(index);

  const uint64_t capacity = m_capacity;
  const uint64_t half = capacity / 2;
  const uint64_t i = index;
  const uint32_t centred = static_cast<uint32_t>(i < half ? 0 : i - half);
  bool ok = true;
  if (i < m_first) {
    const uint64_t newFirst = centred;
    const uint64_t newLast = newFirst + capacity - 1;
    if (newLast < m_first) {
      ok = Flush();
      ok = ReloadWindow(centred) && ok;
    } else {
      // Shift down: the records above the new window leave it, the ones
      // below the old window enter it.
      if (newLast < m_last)
        ok = StoreBelowCount(static_cast<uint32_t>(newLast + 1),
                             static_cast<uint32_t>(std::min<uint64_t>(m_last, 0xFFFFFFFEu)));
      m_head = (m_head + capacity - (m_last - newLast) % capacity) % capacity;
      const uint64_t oldFirst = m_first;
      m_last = newLast;
      m_first = newFirst;
      ok = Transfer(static_cast<uint32_t>(newFirst), static_cast<uint32_t>(oldFirst - 1), false) && ok;
    }
  } else {
    uint64_t newFirst = 0;
    uint64_t newLast = capacity - 1;
    if (i >= half + 1) {
      newLast = i + half;
      newFirst = newLast - capacity + 1;
    }
    if (newFirst > m_last) {
      ok = Flush();
      ok = ReloadWindow(centred) && ok;
    } else {
      // Shift up: the records below the new window leave it, the ones above
      // the old window enter it.
      if (newFirst > m_first)
        ok = StoreBelowCount(static_cast<uint32_t>(m_first), static_cast<uint32_t>(newFirst - 1));
      m_head = (m_head + (newFirst - m_first)) % capacity;
      const uint64_t oldLast = m_last;
      m_last = newLast;
      m_first = newFirst;
      // Indices past 0xFFFFFFFF can never be requested; they are not loaded.
      const uint64_t loadTo = std::min<uint64_t>(newLast, 0xFFFFFFFEu);
      if (oldLast + 1 <= loadTo)
        ok = Transfer(static_cast<uint32_t>(oldLast + 1), static_cast<uint32_t>(loadTo), false) && ok;
    }
  }
  return ok ? Slot(index) : nullptr;
}

bool CPersistedArrayBase::RemoveAt(uint32_t index)
{
  if (!IsValid())
    return false;
  if (index >= m_count)
    return true;
  bool ok = true;
  // A record in or before the window moves the window's records in the file:
  // write them back first and read them again afterwards.
  const bool movesWindow = index <= m_last;
  if (movesWindow)
    ok = Flush();
  const uint64_t offset = static_cast<uint64_t>(index) * m_recordSize;
  // A record the file never received (it was never written back) has no
  // bytes to remove, and neither have the records after it.
  if (offset < m_backingFile->GetSize() && !m_backingFile->RemoveRange(offset, m_recordSize))
    ok = Fail();
  --m_count;
  if (movesWindow) {
    const uint32_t half = m_capacity / 2;
    ok = ReloadWindow(index < half ? 0 : index - half) && ok;
  }
  return ok;
}

bool CPersistedArrayBase::ConvertRecords(uint32_t oldSize, uint32_t newSize)
{
  // Records are converted in chunks through two scratch buffers. Growing
  // runs from the last chunk down and shrinking from the first chunk up, so
  // a chunk is always read before its bytes are overwritten.
  const uint32_t largest = std::max(oldSize, newSize);
  const uint64_t chunk = std::max<uint32_t>(1, kConvertBytes / largest);
  const uint64_t copied = std::min(oldSize, newSize);
  std::unique_ptr<uint8_t[]> source(new (std::nothrow) uint8_t[chunk * oldSize]);
  std::unique_ptr<uint8_t[]> target(new (std::nothrow) uint8_t[chunk * newSize]);
  if (source == nullptr || target == nullptr)
    return Fail();

  const uint64_t count = m_count;
  const uint64_t chunks = (count + chunk - 1) / chunk;
  bool ok = true;
  for (uint64_t step = 0; step < chunks; ++step) {
    const uint64_t c = newSize > oldSize ? chunks - 1 - step : step;
    const uint64_t from = c * chunk;
    const uint64_t records = std::min(chunk, count - from);
    ok = ReadAt(from * oldSize, source.get(), records * oldSize) && ok;
    for (uint64_t k = 0; k < records; ++k) {
      std::memcpy(target.get() + k * newSize, source.get() + k * oldSize, copied);
      std::memset(target.get() + k * newSize + copied, 0, newSize - copied);
    }
    if (!WriteAt(from * newSize, target.get(), records * newSize))
      return false;
  }
  // Bytes of the old layout beyond the new end must not come back as records.
  if (!m_backingFile->SetSize(count * newSize))
    return Fail();
  return ok;
}

uint32_t CPersistedArrayBase::SetRecordSize(uint32_t size)
{
  if (size == 0 || !IsValid())
    return 0;
  const uint32_t oldSize = m_recordSize;
  bool ok = Flush();
  m_recordSize = size;
  if (size != oldSize && m_count > 0)
    ok = ConvertRecords(oldSize, size) && ok;
  if (!AllocateWindow()) {
    m_backingFile.reset();
    return 0;
  }
  // Fills the whole window: what the file does not hold reads as zero.
  ok = ReloadWindow(static_cast<uint32_t>(m_first)) && ok;
  return ok ? oldSize : 0;
}

std::unique_ptr<IFile> CPersistedArrayBase::CreateBackingFile()
{
  return CFileSystem::GetInstance()->CreateTempFile();
}

void CPersistedArrayBase::Clear()
{
  m_count = 0;
  m_first = 0;
  m_last = 0;
  m_head = 0;
  if (m_buffer != nullptr)
    std::memset(m_buffer.get(), 0, m_bufferBytes);
  if (m_backingFile != nullptr && !m_backingFile->SetSize(0))
    Fail();
}

} // namespace qor
