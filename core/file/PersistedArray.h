#pragma once

// A growable array of fixed-size records whose contents live in a file.

#include "core/FileSystem.h"
#include "core/IFile.h"
#include "core/IFileSystem.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace qor {

// Record i is stored at byte i x sizeof(T) of a backing file; only a window
// of at most 512 KiB of consecutive records is held in memory, as a ring
// buffer. Accessing a record outside the window moves the window: by sliding
// it (the records that leave are written back, those that enter are read)
// when the old and the new window overlap, else by writing the whole window
// back and reading the new one.
//
// The backing file is either a nameless temporary file (the default) or, after
// Open, a named data file that is read and updated in place; the size of a
// named file then follows the record count.
//
// Records that were never written read as zero. Reads and writes of the
// backing file report no failure (a failed write loses the records it
// carried). Not thread-safe: the owner serialises every access.
template <typename T>
class TPersistedArray
{
  static_assert(std::is_trivially_copyable_v<T> && std::is_default_constructible_v<T>,
                "records are copied to and from the file byte for byte");
  static_assert(sizeof(T) <= 0x80000, "a record must fit into the window");

public:
  // Memory budget of the window.
  static constexpr uint32_t kWindowBytes = 0x80000;
  static constexpr uint32_t kRecordSize = static_cast<uint32_t>(sizeof(T));
  // Records held in the window.
  static constexpr uint32_t kCapacity = kWindowBytes / kRecordSize;

  // An empty array on a new temporary file.
  TPersistedArray();
  TPersistedArray(const TPersistedArray&) = delete;
  TPersistedArray& operator=(const TPersistedArray&) = delete;
  // An opened array writes its window back and cuts its file to the records
  // it holds; a temporary file disappears.
  virtual ~TPersistedArray();

  // The record, brought into the window first; the count grows to index + 1
  // when the index is not below it. The reference stays valid until the next
  // call that moves the window (At, Open, Reset).
  T& At(uint32_t index);

  // Makes the array represent the records stored in the file at the path
  // (opened for reading and writing, created when missing), or, without a
  // file system or path, a new temporary file. The count becomes the file's
  // size divided by the record size. The file the array used before is
  // finished first. False when no file can be opened or created, and for a
  // file holding more records than a 32-bit count can number (it is left
  // untouched).
  bool Open(IFileSystem* fileSystem, const std::wstring& path);

  // Empties the array; the same file stays in use.
  void Reset();
  // Writes the window back to the file.
  void Flush();

  uint32_t GetCount() const { return m_count; }
  // The records the window represents, [first, last].
  uint64_t GetFirst() const { return m_first; }
  uint64_t GetLast() const { return m_last; }
  bool IsOpened() const { return m_opened; }

private:
  enum class EDirection
  {
    Read,
    Write
  };

  T& SlotOf(uint64_t record) { return m_buffer[static_cast<size_t>((record - m_first + m_offset) % kCapacity)]; }
  // Brings a record outside the window into it.
  [[gnu::noinline]] T& MoveWindow(uint32_t index);
  // Moves the records [from, to] of the window between the buffer and the
  // file, in at most two pieces split where the ring wraps.
  void Transfer(uint64_t from, uint64_t to, EDirection direction);
  void TransferPiece(uint64_t record, uint32_t slot, uint32_t count, EDirection direction);
  void Reload(uint64_t index);
  // An opened file holds no bytes beyond the records counted.
  void CutFile();
  void Finish();

  uint32_t m_count = 0;
  std::unique_ptr<IFile> m_file;
  uint64_t m_first = 0;
  uint64_t m_last = kCapacity - 1;
  // Ring position of record m_first.
  uint32_t m_offset = 0;
  std::vector<T> m_buffer;
  bool m_opened = false;
};

// ---- Template definitions ----

template <typename T>
TPersistedArray<T>::TPersistedArray() : m_file(CFileSystem::GetInstance()->CreateTempFile()), m_buffer(kCapacity)
{
}

template <typename T>
TPersistedArray<T>::~TPersistedArray()
{
  Finish();
  m_count = 0;
}

template <typename T>
void TPersistedArray<T>::Finish()
{
  if (m_opened && m_file) {
    Flush();
    m_file->SetSize(uint64_t{m_count} * kRecordSize);
  }
}

template <typename T>
inline T& TPersistedArray<T>::At(uint32_t index)
{
  if (index >= m_count)
    m_count = index == std::numeric_limits<uint32_t>::max() ? index : index + 1;
  if (index >= m_first && index <= m_last)
    return SlotOf(index);
  return MoveWindow(index);
}

template <typename T>
T& TPersistedArray<T>::MoveWindow(uint32_t index)
{
  const uint64_t i = index;
  constexpr uint64_t half = kCapacity / 2;
  if (i < m_first) {
    const uint64_t newFirst = i < half ? 0 : i - half;
    const uint64_t newLast = newFirst + kCapacity - 1;
    if (newLast < m_first) {
      Reload(i);
    } else {
      // Slide down: the records above the new window leave it.
      if (newLast < m_last)
        Transfer(newLast + 1, m_last, EDirection::Write);
      const uint64_t oldFirst = m_first;
      m_offset = static_cast<uint32_t>((m_offset + kCapacity - (oldFirst - newFirst) % kCapacity) % kCapacity);
      m_first = newFirst;
      m_last = newLast;
      Transfer(newFirst, oldFirst - 1, EDirection::Read);
    }
  } else {
    uint64_t newFirst = 0;
    uint64_t newLast = kCapacity - 1;
    if (i >= half + 1) {
      newFirst = i + half + 1 - kCapacity;
      newLast = i + half;
    }
    if (newFirst > m_last) {
      Reload(i);
    } else {
      // Slide up: the records below the new window leave it.
      if (newFirst > m_first)
        Transfer(m_first, newFirst - 1, EDirection::Write);
      const uint64_t oldLast = m_last;
      m_offset = static_cast<uint32_t>((m_offset + (newFirst - m_first)) % kCapacity);
      m_first = newFirst;
      m_last = newLast;
      Transfer(oldLast + 1, newLast, EDirection::Read);
    }
  }
  return SlotOf(i);
}

template <typename T>
void TPersistedArray<T>::Reload(uint64_t index)
{
  Flush();
  constexpr uint64_t half = kCapacity / 2;
  m_offset = 0;
  m_first = index < half ? 0 : index - half;
  m_last = m_first + kCapacity - 1;
  Transfer(m_first, m_last, EDirection::Read);
}

template <typename T>
void TPersistedArray<T>::Transfer(uint64_t from, uint64_t to, EDirection direction)
{
  if (from > to || from < m_first || to > m_last)
    return;
  const uint64_t total = to - from + 1; // at most kCapacity
  const auto slot = static_cast<uint32_t>((from - m_first + m_offset) % kCapacity);
  const auto first = static_cast<uint32_t>(std::min<uint64_t>(total, kCapacity - slot));
  TransferPiece(from, slot, first, direction);
  if (total > first)
    TransferPiece(from + first, 0, static_cast<uint32_t>(total - first), direction);
  if (direction == EDirection::Write)
    CutFile();
}

template <typename T>
void TPersistedArray<T>::TransferPiece(uint64_t record, uint32_t slot, uint32_t count, EDirection direction)
{
  // count <= kCapacity, so the piece is at most kWindowBytes long.
  uint8_t* bytes = reinterpret_cast<uint8_t*>(m_buffer.data() + slot);
  const uint32_t length = count * kRecordSize;
  const auto position = static_cast<int64_t>(record * kRecordSize);
  const bool positioned = m_file && m_file->Seek(position, IFile::SeekBegin) == position;
  if (direction == EDirection::Write) {
    if (positioned)
      m_file->Write(bytes, length);
    return;
  }
  const uint32_t got = positioned ? m_file->Read(bytes, length) : 0;
  // What the file does not hold was never written: it reads as zero.
  if (got < length)
    std::memset(bytes + got, 0, length - got);
}

template <typename T>
void TPersistedArray<T>::CutFile()
{
  if (!m_opened || !m_file)
    return;
  const uint64_t wanted = uint64_t{m_count} * kRecordSize;
  if (wanted < m_file->GetSize())
    m_file->SetSize(wanted);
}

template <typename T>
void TPersistedArray<T>::Flush()
{
  if (!m_file)
    return;
  const uint64_t windowSize = m_last - m_first + 1;
  const uint64_t n = std::min<uint64_t>({uint64_t{m_count}, uint64_t{kCapacity}, windowSize});
  if (n > 0)
    Transfer(m_first, m_first + n - 1, EDirection::Write);
  else
    CutFile();
}

template <typename T>
bool TPersistedArray<T>::Open(IFileSystem* fileSystem, const std::wstring& path)
{
  Finish();
  m_file.reset();
  m_opened = false;
  m_count = 0;

  if (fileSystem != nullptr && !path.empty())
    m_file = fileSystem->OpenFile(path, OpenAlways | AccessRead | AccessWrite);
  else
    m_file = CFileSystem::GetInstance()->CreateTempFile();
  m_first = 0;
  m_last = kCapacity - 1;
  m_offset = 0;
  if (!m_file)
    return false;

  const uint64_t records = m_file->GetSize() / kRecordSize;
  if (records > std::numeric_limits<uint32_t>::max()) {
    // Counting only part of it would cut the file when the array is finished.
    m_file.reset();
    return false;
  }
  m_count = static_cast<uint32_t>(records);
  m_opened = true;
  Transfer(m_first, m_last, EDirection::Read);
  return true;
}

template <typename T>
void TPersistedArray<T>::Reset()
{
  Finish();
  m_count = 0;
  m_first = 0;
  m_last = 0;
  m_offset = 0;
}

} // namespace qor
