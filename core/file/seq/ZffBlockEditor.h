#pragma once

// Changes one frame block of a SEQ-ZFF recording in place: loads its header
// and index from the recording's stream at the block's offset, adds, removes
// and resizes entries (moving every later byte of the recording along) and
// writes the index back in the byte order the block was found in.
//
// It works on the recording's stream itself, not on a window of it: a block
// that grows or shrinks moves all later frame blocks. The index must lie
// right behind the 64-byte header, as in every block this system writes.
//
// Loading treats the bytes as hostile: a truncated header or index, a
// capacity above 100 and entries that end beyond the stream fail it. Every
// file operation reports its failure.

#include "core/io/ByteRecord.h"

#include <cstdint>
#include <vector>

namespace qor {
class IFile;
}

namespace qor::file {

class CZFFBlockEditor
{
public:
  static constexpr uint32_t HeaderSize = 64;
  static constexpr uint32_t SlotSize = 32;
  static constexpr uint32_t MaxCapacity = 100;

  // One index slot, host order. Type 0 marks an empty slot.
  struct SSlot
  {
    uint16_t type = 0;
    uint16_t subtype = 0;
    uint32_t version = 0;
    uint32_t id = 0;
    uint32_t dataOffset = 0;
    uint32_t size = 0;
    uint32_t word20 = 0;
    uint32_t objectCount = 0;
    uint32_t word28 = 0;

    bool IsUsed() const { return type != 0; }
    uint64_t End() const { return uint64_t{dataOffset} + size; }
  };

  // Offsets of the header fields.
  static constexpr std::size_t VersionOffset = 20;
  static constexpr std::size_t IndexOffsetOffset = 24;
  static constexpr std::size_t CapacityOffset = 28;
  static constexpr std::size_t NextIdOffset = 32;
  static constexpr std::size_t ByteOrderOffset = 36;
  static constexpr std::size_t Word52Offset = 52;
  static constexpr std::size_t Word60Offset = 60;

  bool Load(IFile& file, uint64_t base);
  // Makes room for `capacity` slots behind the header (the data moves up)
  // and writes the index; true without change when it has that many.
  bool Grow(IFile& file, uint32_t capacity);
  // Fills the first empty slot (nothing is written); -1 when none is empty.
  int AddEntry(uint16_t type, uint16_t subtype, uint32_t version, uint32_t size);
  // Removes the entry and its bytes, then writes the index.
  bool RemoveEntry(IFile& file, int slot);
  // Grows or shrinks the entry's bytes at their end; the index is not
  // written.
  bool ResizeEntry(IFile& file, int slot, uint32_t size);
  // Inserts `count` bytes at the block's end, then writes the index.
  bool InsertAtEnd(IFile& file, uint32_t count);
  bool WriteIndex(IFile& file);

  // The first used slot of the type; -1 when none.
  int FindSlot(uint16_t type) const;
  bool HasEmptySlot() const;
  // The smallest power of two above `count`.
  static uint32_t NextPowerOfTwoAbove(uint32_t count);

  // Writes or reads the entry's bytes (at most its size).
  bool WriteEntryData(IFile& file, int slot, const void* data, uint32_t count);
  bool ReadEntryData(IFile& file, int slot, void* data, uint32_t count) const;

  const SSlot& GetSlot(int slot) const { return m_slots[static_cast<std::size_t>(slot)]; }
  std::size_t GetSlotCount() const { return m_slots.size(); }
  uint32_t GetCapacity() const { return m_header.Get<uint32_t>(CapacityOffset); }
  uint32_t GetVersion() const { return m_header.Get<uint32_t>(VersionOffset); }
  uint32_t GetWord52() const { return m_header.Get<uint32_t>(Word52Offset); }
  bool IsBigEndian() const { return m_bigEndian; }
  uint64_t GetBase() const { return m_base; }
  // The block's length: the end of its index or of its last entry.
  uint64_t GetDataEnd() const { return m_dataEnd; }

private:
  bool IsValidSlot(int slot) const { return slot >= 0 && static_cast<std::size_t>(slot) < m_slots.size(); }
  bool HasDataEndHint() const { return GetVersion() > 100; }
  void AddToWord52(int64_t delta);
  uint64_t IndexEnd() const { return uint64_t{SlotSize} * (m_slots.size() + 2); }
  void RecomputeDataEnd();

  TByteRecord<HeaderSize> m_header;
  std::vector<SSlot> m_slots;
  bool m_bigEndian = false;
  uint64_t m_base = 0;
  uint64_t m_dataEnd = 0;
};

} // namespace qor::file
