#pragma once

#include "core/file/ats/AtsImageData.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace qor {
class IFile;
}

namespace qor::file {

// The frame index of one ATS stream: one entry per stored frame, reached
// through two cached pages of 512 entries, never held as a whole.
//
// The entries live either in the recording's "Index" chunk (read only: it
// cannot grow) or in an own temporary file: the entries a writer appends, or
// those that a reader rebuilds or completes for a recording without an
// "Index" chunk. A reader's own file stores every preset byte inverted, so
// that the parts of it never written (holes, or beyond its end) read as
// entries not known yet (preset 255) without blank pages being written.
class CAtsFrameIndex
{
public:
  static constexpr uint32_t PageEntries = 512;

  CAtsFrameIndex();
  ~CAtsFrameIndex();
  CAtsFrameIndex(CAtsFrameIndex&&) noexcept;
  CAtsFrameIndex& operator=(CAtsFrameIndex&&) noexcept;
  CAtsFrameIndex(const CAtsFrameIndex&) = delete;
  CAtsFrameIndex& operator=(const CAtsFrameIndex&) = delete;

  // Entries of an "Index" chunk: `count` entries of the header's size from
  // `first` on in the file (owned by the caller).
  void AttachChunk(IFile* file, uint64_t first, uint32_t count, const SAtsIndexHeader& header);
  // An own file for a reader: `count` entries, all unknown until completed.
  // The file is made on the first write.
  void UseOwnForReading(uint32_t count);
  // An own file for a writer: empty, its header written with the first entry.
  bool UseOwnForWriting();

  bool HasOwnFile() const { return m_own; }
  // Entries the index holds.
  uint32_t GetCount() const { return m_count; }
  SAtsIndexHeader& GetHeader() { return m_header; }
  const SAtsIndexHeader& GetHeader() const { return m_header; }

  // Entry n; false beyond the count or when its page cannot be had.
  bool Get(uint32_t n, SAtsIndexEntry& entry);
  // Stores a completed entry of an own file (kept in its page until the page
  // is replaced or flushed); false for an index without an own file.
  bool Put(uint32_t n, const SAtsIndexEntry& entry);
  // A reader's rebuild: one more entry at the end.
  bool Append(const SAtsIndexEntry& entry);
  // A writer's entry at the end, preceded by the index header the first
  // time; false when a byte could not be written.
  bool AppendWritten(const SAtsIndexEntry& entry);
  // The index header is still to be written (writers).
  bool IsHeaderPending() const { return m_headerPending; }
  // Writes the pages that differ from the own file.
  bool Flush();
  // The own file of a writer, positioned nowhere in particular; null without one.
  IFile* GetOwnFile() const { return m_ownFile.get(); }
  // Writes the header alone into an empty own file (a stream without frames).
  bool WriteHeaderOnly(const SAtsIndexHeader& header);

private:
  struct SPage
  {
    uint32_t first = UINT32_MAX;
    bool dirty = false;
    std::vector<uint8_t> bytes;
  };

  // The slot whose page holds entry n, loaded when needed; -1 when none.
  int FindPage(uint32_t n);
  bool LoadPage(SPage& page, uint32_t first);
  bool StorePage(SPage& page);
  bool EnsureOwnFile();
  uint64_t EntryPosition(uint32_t n) const { return m_first + uint64_t(n) * m_entrySize; }

  IFile* m_file = nullptr;
  std::unique_ptr<IFile> m_ownFile;
  bool m_own = false;
  bool m_invertPresets = false;
  bool m_headerPending = false;
  uint64_t m_first = 0;
  uint32_t m_entrySize = kAtsIndexEntrySize;
  uint32_t m_count = 0;
  SAtsIndexHeader m_header;
  std::array<SPage, 2> m_pages;
};

} // namespace qor::file
