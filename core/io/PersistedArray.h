#pragma once

#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <type_traits>

namespace qor {

// The record-size independent part of TPersistedArray: a growable array of
// fixed-size records whose contents live in a backing file, with a window of
// consecutive records held in memory as a ring.
//
// The window is the authoritative copy of the records it holds; the backing
// file holds every other record (record k at byte k x recordSize). When a
// request falls outside the window, the window is recentred on it: about half
// a window before it and half after, so that a scan in either direction moves
// it once every half window and only the records that enter or leave it are
// transferred.
//
// The backing file is a nameless temporary file (the default) or, after Open,
// a named data file that is read and updated in place; an opened file's size
// follows the count (Flush, Reset and the destructor cut it to count x
// recordSize).
//
// The window buffer starts zeroed and records that never reached the backing
// file read as zero, so no uninitialised byte reaches a caller or the file.
// A failed transfer of the backing file is remembered (HasError) and the call
// that met it reports it; an array without a backing file (the temporary file
// could not be created, Open failed) is not valid and hands out no records.
// Not thread-safe: the owner serialises every access.
class CPersistedArrayBase
{
public:
  // Memory budget of the window in bytes.
  static constexpr uint32_t kWindowBytes = 0x80000;

  // An opened array writes its window back and cuts its file to the records
  // it holds; a temporary file disappears and nothing is written back.
  virtual ~CPersistedArrayBase();
  CPersistedArrayBase(const CPersistedArrayBase&) = delete;
  CPersistedArrayBase& operator=(const CPersistedArrayBase&) = delete;

  // False when the backing file or the window could not be created.
  bool IsValid() const { return m_backingFile != nullptr && m_buffer != nullptr; }
  // True once a read or write of the backing file failed.
  bool HasError() const { return m_error; }

  // True after a successful Open: the file's size follows the count.
  bool IsOpened() const { return m_opened; }

  // Pointer to the GetRecordSize() bytes of record `index`; the array grows
  // to index + 1 records when index >= count, and the window moves when the
  // record is outside it. The pointer stays valid until the next call that
  // can move the window. Null when the array is not valid, for index
  // 0xFFFFFFFF (the count would not fit), or when the backing file failed
  // while the window moved.
  uint8_t* AtBytes(uint32_t index)
  {
    if (IsValid() && index >= m_first && index <= m_last && index != std::numeric_limits<uint32_t>::max()) {
      if (index >= m_count)
        m_count = index + 1;
      return Slot(index);
    }
    return MoveWindow(index);
  }
  // A new record at the end.
  uint8_t* AppendBytes() { return AtBytes(m_count); }

  // Makes the array represent the records stored in the file at the path
  // (opened for reading and writing, created when missing), or, without a
  // file system or path, a new temporary file. The count becomes the file's
  // size divided by the record size (a partial record at the end is not
  // counted and is cut when the file is finished). The file the array used
  // before is finished first. False, with an array that is not valid, when
  // no file can be opened or created, and for a file holding more records
  // than a 32-bit count can number (that file is left untouched).
  bool Open(IFileSystem* fileSystem, const std::wstring& path);

  uint32_t GetCount() const { return m_count; }
  // Changes only the count.
  void SetCount(uint32_t count) { m_count = count; }

  // Records from..to (inclusive, all in the window) from or to the backing
  // file. False when the range is not in the window or the transfer failed.
  bool LoadRange(uint32_t from, uint32_t to) { return Transfer(from, to, false); }
  bool StoreRange(uint32_t from, uint32_t to) { return Transfer(from, to, true); }
  // Writes the window's records below the count back to the backing file;
  // an opened file is then cut to count x recordSize when it is longer.
  bool Flush();
  // Removes a record; later records move down by one. Nothing happens (true)
  // when index >= count; false when the backing file failed.
  bool RemoveAt(uint32_t index);
  // Changes the record size and converts the stored records: each keeps its
  // first min(old, new) bytes, added bytes are zero. Returns the old size, or
  // 0 when the size is refused (0) or the conversion failed. A record larger
  // than the window budget makes a window of one record.
  uint32_t SetRecordSize(uint32_t size);
  // Count 0, window back to index 0; the stored records are dropped (the
  // backing file, opened or not, is emptied) and the window reads as zero
  // again. The same file stays in use.
  void Clear();
  void Reset() { Clear(); }

  uint32_t GetRecordSize() const { return m_recordSize; }
  // Records in the window.
  uint32_t GetCapacity() const { return m_capacity; }
  // Index of the first and the last record of the window.
  uint32_t GetFirst() const { return static_cast<uint32_t>(m_first); }
  // 64-bit: a window near the top of the index range reaches beyond it.
  uint64_t GetLast() const { return m_last; }

protected:
  // Takes ownership of the backing file (null makes an invalid array).
  CPersistedArrayBase(uint32_t recordSize, std::unique_ptr<IFile> backingFile);
  // A fresh, empty temporary file of the operating-system file system, or null.
  static std::unique_ptr<IFile> CreateBackingFile();

private:
  // AtBytes for a record outside the window (or a refused request).
  uint8_t* MoveWindow(uint32_t index);
  bool Transfer(uint32_t from, uint32_t to, bool write);
  // Transfer limited to the records below the count (nothing when none).
  bool StoreBelowCount(uint32_t from, uint32_t to);
  bool ReadAt(uint64_t offset, uint8_t* data, uint64_t bytes);
  bool WriteAt(uint64_t offset, const uint8_t* data, uint64_t bytes);
  // Re-reads the whole window starting at record `first`, ring position 0.
  bool ReloadWindow(uint32_t first);
  bool AllocateWindow();
  bool ConvertRecords(uint32_t oldSize, uint32_t newSize);
  // Ring position of a record of the window: head < capacity and
  // index - first < capacity, so one subtraction wraps it.
  uint32_t RingPosition(uint32_t index) const
  {
    const uint64_t position = m_head + (static_cast<uint64_t>(index) - m_first);
    return static_cast<uint32_t>(position >= m_capacity ? position - m_capacity : position);
  }
  uint8_t* Slot(uint32_t index) const
  {
    return m_buffer.get() + static_cast<uint64_t>(RingPosition(index)) * m_recordSize;
  }
  // Writes an opened file's window back and sets its size to count x recordSize.
  bool Finish();
  bool Fail();

  uint32_t m_count = 0;
  uint32_t m_recordSize = 0;
  std::unique_ptr<IFile> m_backingFile;
  uint32_t m_windowBytes = kWindowBytes;
  uint32_t m_capacity = 0;
  uint64_t m_first = 0;
  uint64_t m_last = 0;
  uint64_t m_head = 0;
  // The window comes from calloc: its pages are zero from the start and cost
  // nothing until a record lands in them, so a short array is cheap.
  struct SFreeWindow
  {
    void operator()(uint8_t* window) const { std::free(window); }
  };
  std::unique_ptr<uint8_t[], SFreeWindow> m_buffer;
  uint64_t m_bufferBytes = 0;
  bool m_error = false;
  bool m_opened = false;
};

// A growable array of records of type T held in a file, with a 512 KiB window
// in memory. Callers that work on records of type T use At / operator[] /
// Append (a T&); a caller that changes the record size with SetRecordSize
// works on raw records through AtBytes / AppendBytes.
template <typename T>
class TPersistedArray : public CPersistedArrayBase
{
  static_assert(std::is_trivially_copyable_v<T> && std::is_default_constructible_v<T>,
                "records are copied to and from the file byte for byte");
  // Records lie at multiples of sizeof(T) in a buffer from operator new.
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "records must be aligned in the window");

public:
  // The backing file is a new temporary file of the operating-system file
  // system, deleted when the array goes.
  TPersistedArray() : CPersistedArrayBase(sizeof(T), CreateBackingFile()) {}
  // Uses (and owns) the given stream as the backing file.
  explicit TPersistedArray(std::unique_ptr<IFile> backingFile) : CPersistedArrayBase(sizeof(T), std::move(backingFile))
  {
  }

  // Record `index` as a T (see AtBytes). When no record can be handed out
  // (array not valid, index 0xFFFFFFFF, failed transfer: see HasError), or
  // when SetRecordSize made the records differ from sizeof(T), the result is
  // a zeroed scratch record of the array that stores nothing; a T& never
  // covers bytes of another record.
  T& At(uint32_t index)
  {
    uint8_t* const record = GetRecordSize() == sizeof(T) ? AtBytes(index) : nullptr;
    if (record != nullptr)
      return *std::launder(reinterpret_cast<T*>(record));
    m_scratch = T{};
    return m_scratch;
  }
  T& operator[](uint32_t index) { return At(index); }
  // A new record at the end.
  T& Append() { return At(GetCount()); }

private:
  T m_scratch{};
};

} // namespace qor
