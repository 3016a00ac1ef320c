#pragma once

#include "core/IFile.h"

#include <cstdint>
#include <memory>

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
// The window buffer starts zeroed and records that never reached the backing
// file read as zero, so no uninitialised byte reaches a caller or the file.
// A failed transfer of the backing file is remembered (HasError) and the call
// that met it reports it; an array without a backing file (the temporary file
// could not be created) is not valid and hands out no records.
class CPersistedArrayBase
{
public:
  // Memory budget of the window in bytes.
  static constexpr uint32_t kWindowBytes = 0x80000;

  virtual ~CPersistedArrayBase();
  CPersistedArrayBase(const CPersistedArrayBase&) = delete;
  CPersistedArrayBase& operator=(const CPersistedArrayBase&) = delete;

  // False when the backing file or the window could not be created.
  bool IsValid() const { return m_backingFile != nullptr && m_buffer != nullptr; }
  // True once a read or write of the backing file failed.
  bool HasError() const { return m_error; }

  // Pointer to record `index`; the array grows to index + 1 records when
  // index >= count, and the window moves when the record is outside it. The
  // pointer stays valid until the next call that can move the window. Null
  // when the array is not valid, for index 0xFFFFFFFF (the count would not
  // fit), or when the backing file failed while the window moved.
  uint8_t* At(uint32_t index);
  uint8_t* operator[](uint32_t index) { return At(index); }
  // A new record at the end.
  uint8_t* Append() { return At(m_count); }

  uint32_t GetCount() const { return m_count; }
  // Changes only the count.
  void SetCount(uint32_t count) { m_count = count; }

  // Records from..to (inclusive, all in the window) from or to the backing
  // file. False when the range is not in the window or the transfer failed.
  bool LoadRange(uint32_t from, uint32_t to) { return Transfer(from, to, false); }
  bool StoreRange(uint32_t from, uint32_t to) { return Transfer(from, to, true); }
  // Writes the window's records below the count back to the backing file.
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
  // backing file is emptied) and the window reads as zero again.
  void Clear();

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
  bool Transfer(uint32_t from, uint32_t to, bool write);
  // Transfer limited to the records below the count (nothing when none).
  bool StoreBelowCount(uint32_t from, uint32_t to);
  bool ReadAt(uint64_t offset, uint8_t* data, uint64_t bytes);
  bool WriteAt(uint64_t offset, const uint8_t* data, uint64_t bytes);
  // Re-reads the whole window starting at record `first`, ring position 0.
  bool ReloadWindow(uint32_t first);
  bool AllocateWindow();
  bool ConvertRecords(uint32_t oldSize, uint32_t newSize);
  uint8_t* Slot(uint32_t index) const;
  uint32_t RingPosition(uint32_t index) const;
  bool Fail();

  uint32_t m_count = 0;
  uint32_t m_recordSize = 0;
  std::unique_ptr<IFile> m_backingFile;
  uint32_t m_windowBytes = kWindowBytes;
  uint32_t m_capacity = 0;
  uint64_t m_first = 0;
  uint64_t m_last = 0;
  uint64_t m_head = 0;
  std::unique_ptr<uint8_t[]> m_buffer;
  uint64_t m_bufferBytes = 0;
  bool m_error = false;
};

// A growable array of records of type T (or of any size set later with
// SetRecordSize), held in a temporary file with a 512 KiB window in memory.
template <typename T>
class TPersistedArray : public CPersistedArrayBase
{
public:
  // The backing file is a new temporary file of the operating-system file
  // system, deleted when the array goes.
  TPersistedArray() : CPersistedArrayBase(sizeof(T), CreateBackingFile()) {}
  // Uses (and owns) the given stream as the backing file.
  explicit TPersistedArray(std::unique_ptr<IFile> backingFile) : CPersistedArrayBase(sizeof(T), std::move(backingFile))
  {
  }
};

} // namespace qor
