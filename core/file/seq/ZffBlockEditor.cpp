/*
 * Edits one block inside a longer stream: the 64-byte header and the 32-byte index slots at the
 * block's base are read into host order, checked, changed in memory and written back in the byte
 * order they came in. Slot offsets count from the base, so file positions add m_base, while
 * m_dataEnd follows the block's length. A successful Load has to come first. Grow, RemoveEntry and
 * InsertAtEnd write the index themselves; after AddEntry or ResizeEntry the stream's index is
 * stale until WriteIndex runs.
 */
#include "core/file/seq/ZffBlockEditor.h"

#include "core/io/IFile.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace qor::file {

namespace {

// Read from a block of the other byte order, the mark 1 appears as 256; Load takes every value but
// 1 as a sign to swap.
constexpr uint16_t kHostOrderMark = 1;
// Offsets and sizes are 32-bit: no block may reach beyond them.
constexpr uint64_t kMaxDataEnd = std::numeric_limits<uint32_t>::max();
// Compared byte by byte before the order is known, so it reads the same in both kinds of block.
constexpr uint8_t kSignature[4] = {'Z', 'F', 'F', 0};

// The header words that carry numbers, with their widths.
constexpr std::size_t kHeaderWords32[] = {CZFFBlockEditor::VersionOffset,  CZFFBlockEditor::IndexOffsetOffset,
                                          CZFFBlockEditor::CapacityOffset, CZFFBlockEditor::NextIdOffset,
                                          CZFFBlockEditor::Word52Offset,   CZFFBlockEditor::Word60Offset};

// The stream takes signed positions, so a larger unsigned one is refused before the cast could
// turn it negative.
bool SeekTo(IFile& file, uint64_t position)
{
  return position <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) &&
         file.SeekTo(static_cast<int64_t>(position)) == static_cast<int64_t>(position);
}

template <typename T>
T Load(const uint8_t* bytes, bool swap)
{
  T value;
  // Copied rather than cast, because the bytes need not be aligned for T.
  std::memcpy(&value, bytes, sizeof(T));
  if (swap)
    ReverseBytes(&value, sizeof(T));
  return value;
}

template <typename T>
void Store(uint8_t* bytes, T value, bool swap)
{
  // The value is this function's own copy, so swapping it leaves the caller's field in host order.
  if (swap)
    ReverseBytes(&value, sizeof(T));
  std::memcpy(bytes, &value, sizeof(T));
}

// Inserts `count` bytes at `at`; at the end of the stream they are zeros,
// so that the stream always holds every byte an entry names.
bool MakeRoom(IFile& file, uint64_t at, uint64_t count)
{
  const uint64_t size = file.GetSize();
  if (at < size)
    return file.InsertSpace(at, count);
  // Also fills a gap before `at`: with size 1000, at 1010 and count 16, 26 zeros are written and
  // the stream ends at 1026.
  return SeekTo(file, size) && file.WriteZeros(at + count - size);
}

// Its own inverse: Load uses it to reach host order, WriteIndex to go back. The mark is swapped
// along with the numbers, so writing restores the mark the block was found with.
void SwapHeader(TByteRecord<CZFFBlockEditor::HeaderSize>& header)
{
  for (const std::size_t offset : kHeaderWords32)
    ReverseBytes(header.bytes.data() + offset, 4);
  ReverseBytes(header.bytes.data() + CZFFBlockEditor::ByteOrderOffset, 2);
}

CZFFBlockEditor::SSlot DecodeSlot(const uint8_t* bytes, bool swap)
{
  CZFFBlockEditor::SSlot slot;
  slot.type = Load<uint16_t>(bytes, swap);
  slot.subtype = Load<uint16_t>(bytes + 2, swap);
  // Listed in stored order from byte 4 on, so i = 3 reads the size at byte 16. EncodeSlot must
  // keep the same order.
  uint32_t* words[] = {&slot.version, &slot.id,          &slot.dataOffset, &slot.size,
                       &slot.word20,  &slot.objectCount, &slot.word28};
  for (std::size_t i = 0; i < std::size(words); ++i)
    *words[i] = Load<uint32_t>(bytes + 4 + 4 * i, swap);
  return slot;
}

void EncodeSlot(const CZFFBlockEditor::SSlot& slot, uint8_t* bytes, bool swap)
{
  Store(bytes, slot.type, swap);
  Store(bytes + 2, slot.subtype, swap);
  const uint32_t words[] = {slot.version, slot.id,          slot.dataOffset, slot.size,
                            slot.word20,  slot.objectCount, slot.word28};
  for (std::size_t i = 0; i < std::size(words); ++i)
    Store(bytes + 4 + 4 * i, words[i], swap);
}

} // namespace

// Old state is dropped first, but a late failure can leave decoded slots behind, so only a true
// result makes the editor usable.
bool CZFFBlockEditor::Load(IFile& file, uint64_t base)
{
  m_slots.clear();
  m_bigEndian = false;
  m_dataEnd = 0;
  m_base = base;
  m_header = {};
  const uint64_t size = file.GetSize();
  // Testing base > size first keeps size - base from wrapping.
  if (base > size || size - base < HeaderSize || !SeekTo(file, base) ||
      !file.ReadBytes(m_header.bytes.data(), HeaderSize))
    return false;
  if (std::memcmp(m_header.bytes.data(), kSignature, sizeof(kSignature)) != 0)
    return false;
  if (m_header.Get<uint16_t>(ByteOrderOffset) != kHostOrderMark) {
    m_bigEndian = true;
    SwapHeader(m_header);
  }
  const uint32_t capacity = GetCapacity();
  const uint64_t remaining = size - base;
  // Checked before the allocation, so a damaged capacity cannot ask for a huge buffer; at 100
  // slots, header and index take 3264 bytes.
  if (capacity > MaxCapacity || HeaderSize + uint64_t{SlotSize} * capacity > remaining)
    return false;
  std::vector<uint8_t> index(std::size_t{SlotSize} * capacity);
  // No seek here: the index is read from where the header read ended, without consulting the
  // header's index offset.
  if (!index.empty() && !file.ReadBytes(index.data(), static_cast<uint32_t>(index.size())))
    return false;
  m_slots.reserve(capacity);
  for (uint32_t i = 0; i < capacity; ++i)
    m_slots.push_back(DecodeSlot(index.data() + std::size_t{SlotSize} * i, m_bigEndian));
  RecomputeDataEnd();
  // Every entry lies inside the stream, behind the index, and no two
  // overlap: moving one must not tear another.
  std::vector<SSlot> used;
  for (const SSlot& slot : m_slots)
    if (slot.IsUsed())
      used.push_back(slot);
  // At equal offsets the smaller size goes first, so an empty entry may share its offset with a
  // filled one. Sizes 0 and 100 at 384 pass in this order; reversed, the end would be 484 and the
  // second would count as an overlap.
  std::sort(used.begin(), used.end(), [](const SSlot& a, const SSlot& b) {
    return a.dataOffset < b.dataOffset || (a.dataOffset == b.dataOffset && a.size < b.size);
  });
  // Starting at the index end also rejects entries that reach into the header or index; with 10
  // slots that is 32 * (10 + 2) = 384.
  uint64_t end = IndexEnd();
  for (const SSlot& slot : used) {
    if (slot.dataOffset < end)
      return false;
    end = std::max(end, slot.End());
  }
  return m_dataEnd <= remaining && m_dataEnd <= kMaxDataEnd;
}

void CZFFBlockEditor::RecomputeDataEnd()
{
  // Without used entries the block ends at its index.
  m_dataEnd = IndexEnd();
  for (const SSlot& slot : m_slots)
    if (slot.IsUsed())
      m_dataEnd = std::max(m_dataEnd, slot.End());
}

// A negative delta works through wrap-around modulo 2^32: 1000 plus the cast of -16 gives 984.
void CZFFBlockEditor::AddToWord52(int64_t delta)
{
  if (HasDataEndHint())
    m_header.Put<uint32_t>(Word52Offset, static_cast<uint32_t>(GetWord52() + static_cast<uint32_t>(delta)));
}

bool CZFFBlockEditor::WriteIndex(IFile& file)
{
  // Counts used entries only, so room behind the last entry drops out of m_dataEnd here.
  RecomputeDataEnd();
  if (HasDataEndHint())
    m_header.Put<uint32_t>(Word52Offset, static_cast<uint32_t>(m_dataEnd));
  // Swapping a copy keeps m_header in host order for the getters and later edits.
  TByteRecord<HeaderSize> header = m_header;
  if (m_bigEndian)
    SwapHeader(header);
  std::vector<uint8_t> bytes(HeaderSize + std::size_t{SlotSize} * m_slots.size());
  std::memcpy(bytes.data(), header.bytes.data(), HeaderSize);
  for (std::size_t i = 0; i < m_slots.size(); ++i)
    EncodeSlot(m_slots[i], bytes.data() + HeaderSize + SlotSize * i, m_bigEndian);
  return SeekTo(file, m_base) && file.WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

bool CZFFBlockEditor::Grow(IFile& file, uint32_t capacity)
{
  const auto current = static_cast<uint32_t>(m_slots.size());
  if (capacity <= current)
    return true;
  if (capacity > MaxCapacity)
    return false;
  const uint32_t gap = SlotSize * (capacity - current);
  // Since no entry ends beyond m_dataEnd, this also keeps the 32-bit offsets below from
  // overflowing.
  if (m_dataEnd + gap > kMaxDataEnd)
    return false;
  // The index lies right behind the header; the data after it moves up.
  if (!file.InsertSpace(m_base + HeaderSize + uint64_t{SlotSize} * current, gap))
    return false;
  // From 10 to 16 slots the gap is 192 bytes, and an entry at 384 moves to 576, the new index end.
  for (SSlot& slot : m_slots)
    if (slot.IsUsed())
      slot.dataOffset += gap;
  m_slots.resize(capacity);
  AddToWord52(gap);
  m_dataEnd += gap;
  m_header.Put<uint32_t>(Word60Offset, 0);
  m_header.Put<uint32_t>(CapacityOffset, capacity);
  return WriteIndex(file);
}

// Only reserves the range in memory. The bytes must come from elsewhere, for instance from
// InsertAtEnd called just before with the same size.
int CZFFBlockEditor::AddEntry(uint16_t type, uint16_t subtype, uint32_t version, uint32_t size)
{
  const auto empty = std::find_if(m_slots.begin(), m_slots.end(), [](const SSlot& slot) { return !slot.IsUsed(); });
  if (empty == m_slots.end())
    return -1;
  // The new id is one above the highest in use; the first is 1, and a wrap to 0 also becomes 1.
  uint32_t id = 0;
  uint64_t offset = IndexEnd();
  for (const SSlot& slot : m_slots) {
    if (slot.IsUsed()) {
      id = std::max(id, slot.id);
      offset = std::max(offset, slot.End());
    }
  }
  if (offset + size > kMaxDataEnd)
    return -1;
  *empty = SSlot{type, subtype, version, std::max<uint32_t>(id + 1, 1), static_cast<uint32_t>(offset), size};
  AddToWord52(size);
  m_dataEnd += size;
  return static_cast<int>(empty - m_slots.begin());
}

bool CZFFBlockEditor::RemoveEntry(IFile& file, int slot)
{
  if (!IsValidSlot(slot))
    return false;
  // A copy, because its size and end are still needed while the table changes.
  const SSlot removed = m_slots[static_cast<std::size_t>(slot)];
  if (!file.RemoveRange(m_base + removed.dataOffset, removed.size))
    return false;
  m_dataEnd -= std::min<uint64_t>(m_dataEnd, removed.size);
  AddToWord52(-int64_t{removed.size});
  m_header.Put<uint32_t>(Word60Offset, 0);
  // Closes the hole: with 100 bytes removed at 384, an entry at 484 moves to 384.
  for (SSlot& other : m_slots)
    if (&other != &m_slots[static_cast<std::size_t>(slot)] && other.IsUsed() && other.dataOffset >= removed.End())
      other.dataOffset -= removed.size;
  m_slots[static_cast<std::size_t>(slot)] = SSlot{};
  return WriteIndex(file);
}

bool CZFFBlockEditor::ResizeEntry(IFile& file, int slot, uint32_t size)
{
  if (!IsValidSlot(slot))
    return false;
  SSlot& entry = m_slots[static_cast<std::size_t>(slot)];
  if (size == entry.size)
    return true;
  const int64_t delta = int64_t{size} - int64_t{entry.size};
  if (delta > 0 && m_dataEnd + static_cast<uint64_t>(delta) > kMaxDataEnd)
    return false;
  // Shrinking cuts the tail and growing adds behind the old end, so the kept leading bytes stay in
  // place. If the file operation fails, the table is unchanged.
  if (delta < 0) {
    if (!file.RemoveRange(m_base + entry.dataOffset + size, static_cast<uint64_t>(-delta)))
      return false;
  } else {
    if (!MakeRoom(file, m_base + entry.End(), static_cast<uint64_t>(delta)))
      return false;
  }
  // Everything from the entry's old end on moves (entries never overlap).
  const uint64_t oldEnd = entry.End();
  // Growing a 100-byte entry at 384 to 120 bytes moves its neighbour from 484 to 504.
  for (SSlot& other : m_slots)
    if (&other != &entry && other.IsUsed() && other.dataOffset >= oldEnd)
      other.dataOffset = static_cast<uint32_t>(other.dataOffset + delta);
  m_dataEnd = static_cast<uint64_t>(static_cast<int64_t>(m_dataEnd) + delta);
  AddToWord52(delta);
  entry.size = size;
  return true;
}

bool CZFFBlockEditor::InsertAtEnd(IFile& file, uint32_t count)
{
  if (m_dataEnd + count > kMaxDataEnd || !MakeRoom(file, m_base + m_dataEnd, count))
    return false;
  AddToWord52(count);
  m_dataEnd += count;
  // The new room belongs to no entry yet, so WriteIndex sets m_dataEnd back to its start; the next
  // AddEntry places its entry exactly there.
  return WriteIndex(file);
}

// Type 0 finds nothing, as empty slots are skipped.
int CZFFBlockEditor::FindSlot(uint16_t type) const
{
  for (std::size_t i = 0; i < m_slots.size(); ++i)
    if (m_slots[i].IsUsed() && m_slots[i].type == type)
      return static_cast<int>(i);
  return -1;
}

bool CZFFBlockEditor::HasEmptySlot() const
{
  return std::any_of(m_slots.begin(), m_slots.end(), [](const SSlot& slot) { return !slot.IsUsed(); });
}

uint32_t CZFFBlockEditor::NextPowerOfTwoAbove(uint32_t count)
{
  uint32_t power = 1;
  // Strictly above: 7 gives 8, 8 gives 16, 0 gives 1. The second condition stops at 2^31, where
  // doubling would wrap to 0 and the loop would not end.
  while (power <= count && power < 0x80000000u)
    power *= 2;
  return power;
}

bool CZFFBlockEditor::WriteEntryData(IFile& file, int slot, const void* data, uint32_t count)
{
  // The slot check must stand first, since GetSlot indexes unchecked; the size check keeps the
  // write out of the next entry.
  return IsValidSlot(slot) && count <= GetSlot(slot).size && SeekTo(file, m_base + GetSlot(slot).dataOffset) &&
         file.WriteBytes(data, count);
}

bool CZFFBlockEditor::ReadEntryData(IFile& file, int slot, void* data, uint32_t count) const
{
  return IsValidSlot(slot) && count <= GetSlot(slot).size && SeekTo(file, m_base + GetSlot(slot).dataOffset) &&
         file.ReadBytes(data, count);
}

} // namespace qor::file
