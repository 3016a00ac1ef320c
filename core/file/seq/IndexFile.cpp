/*
 * Keeps a container file whose header points to an index of fixed-size slots, each naming a block
 * of data, in two variants, ZFF and AFF. Opening reads and checks header and slots into m_entries;
 * entry views then pass their reads and writes to the owner, which turns positions inside a block
 * into positions in the one shared stream. Resizing a block moves the bytes behind it and corrects
 * the offsets in memory. The changed index reaches the file through WriteIndex, which Close calls
 * and which does nothing unless the object is loaded and writable.
 */
#include "core/file/seq/IndexFile.h"

#include "core/io/FileSystem.h"
#include "core/io/IFileSystem.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace qor {

namespace {

constexpr std::array<uint8_t, 4> kZffSignature = {'Z', 'F', 'F', 0};
constexpr std::array<uint8_t, 4> kAffSignature = {'A', 'F', 'F', 0};

// Header offsets.
constexpr std::size_t kCreatorOffset = 4;
constexpr std::size_t kVersionOffset = 20;
constexpr std::size_t kIndexOffsetOffset = 24;
constexpr std::size_t kCapacityOffset = 28;
constexpr std::size_t kNextIdOffset = 32;
constexpr std::size_t kByteOrderOffset = 36;
// In a ZFF file of a recent enough version this word hints where the data ends; in an AFF file it
// is only carried along and written back.
constexpr std::size_t kWord52Offset = 52;

// Slot offsets.
constexpr std::size_t kSubtypeOffset = 2;
constexpr std::size_t kEntryVersionOffset = 4;
constexpr std::size_t kIdOffset = 8;
constexpr std::size_t kDataOffsetOffset = 12;
// For ZFF this is the whole block's size, for AFF the size of one object: 1000 with an object
// count of 5 means 1000 bytes in ZFF and 5000 in AFF.
constexpr std::size_t kSizeWordOffset = 16;
constexpr std::size_t kWord20Offset = 20;
constexpr std::size_t kObjectCountOffset = 24;

// The ZFF byte-order mark of a little-endian file, read little-endian.
constexpr uint16_t kLittleEndianMark = 1;

// Fixed-width integers in a byte buffer, in either order.
template <typename T>
T Load(const uint8_t* bytes, bool bigEndian)
{
  T value = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    // The bytes 01 02 give 0x0102 in big-endian order, where the first byte gets shift 8, and
    // 0x0201 in little-endian order.
    const std::size_t shift = 8 * (bigEndian ? sizeof(T) - 1 - i : i);
    value = static_cast<T>(value | static_cast<T>(T{bytes[i]} << shift));
  }
  return value;
}

template <typename T>
void StoreBigEndian(uint8_t* bytes, T value)
{
  for (std::size_t i = 0; i < sizeof(T); ++i)
    bytes[i] = static_cast<uint8_t>(value >> (8 * (sizeof(T) - 1 - i)));
}

// Sum of a position and an offset, held inside [0, INT64_MAX].
int64_t AddClamped(int64_t base, int64_t offset)
{
  // On overflow the sign of the offset tells which limit was passed. Without overflow only the
  // lower bound matters: 10 plus -20 becomes 0.
  int64_t sum = 0;
  if (__builtin_add_overflow(base, offset, &sum))
    return offset > 0 ? std::numeric_limits<int64_t>::max() : 0;
  return std::max<int64_t>(sum, 0);
}

} // namespace

// ---------------------------------------------------------------------------
// Entry views

uint32_t CIndexFile::CIndexDataFile::Write(const void* data, uint32_t count)
{
  // A write past the block's end first grows the block. The position advances only by what was
  // really written, so a failed write leaves it in place.
  const uint32_t written = m_entry->owner->WriteEntryData(*m_entry, m_position, data, count);
  m_position += written;
  return written;
}

uint32_t CIndexFile::CIndexDataFile::Read(void* data, uint32_t count)
{
  const uint32_t read = m_entry->owner->ReadEntryData(*m_entry, m_position, data, count);
  m_position += read;
  return read;
}

uint64_t CIndexFile::CIndexDataFile::GetSize() const
{
  return static_cast<uint64_t>(m_entry->dataSize);
}

// The position may go beyond the block's end: reads there return 0 and a write there grows the
// block. In a block of 100 bytes, -30 from the end gives 70, and -5 from the beginning gives 0.
int64_t CIndexFile::CIndexDataFile::Seek(int64_t offset, int origin)
{
  switch (origin) {
  case SeekBegin:
    m_position = std::max<int64_t>(offset, 0);
    break;
  case SeekCurrent:
    m_position = AddClamped(m_position, offset);
    break;
  case SeekEnd:
    m_position = AddClamped(m_entry->dataSize, offset);
    break;
  // An unknown origin changes nothing and reports the current position.
  default:
    break;
  }
  return m_position;
}

bool CIndexFile::CIndexDataFile::SetSize(uint64_t size)
{
  // A larger value would turn negative in the signed size used below.
  if (size > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    return false;
  const auto wanted = static_cast<int64_t>(size);
  // ResizeEntry returns the old size when it refuses, so comparing with the wanted size is the
  // success test. The view's own position is not adjusted.
  return m_entry->owner->ResizeEntry(*m_entry, wanted) == wanted;
}

bool CIndexFile::CIndexDataFile::CanRead() const
{
  // The owner can be without a file while its entries still exist, as after DetachFile.
  const IFile* file = m_entry->owner->GetFile();
  return file != nullptr && file->CanRead();
}

bool CIndexFile::CIndexDataFile::CanWrite() const
{
  const IFile* file = m_entry->owner->GetFile();
  return file != nullptr && file->CanWrite();
}

// ---------------------------------------------------------------------------
// Common part

CIndexFile::CIndexFile(EVariant variant)
    : m_variant(variant), m_signature(variant == EVariant::Zff ? kZffSignature : kAffSignature)
{
}

CIndexFile::~CIndexFile()
{
  Close();
}

void CIndexFile::Close()
{
  if (m_file != nullptr) {
    // Must come before the stream is released and the entries are cleared, since it writes from
    // the one into the other.
    WriteIndex();
    // A stream handed over by the caller is only released here, without an explicit Close.
    if (m_openedByPath)
      m_file->Close();
    m_file.reset();
  }
  m_entries.clear();
  m_loaded = false;
  m_readOnly = true;
  // A ZFF object keeps its path and file system after closing; the next open or create replaces
  // them.
  if (!IsZff()) {
    m_fileSystem = nullptr;
    m_path.clear();
  }
}

SIndexEntry* CIndexFile::GetEntry(std::size_t index) const
{
  return index < m_entries.size() ? m_entries[index].get() : nullptr;
}

bool CIndexFile::ReadHeader(IFile& file, uint32_t& word52)
{
  uint8_t header[HeaderSize];
  if (file.SeekTo(0) != 0 || !file.ReadBytes(header, HeaderSize))
    return false;
  // Checked before any member is set, so a stream of the wrong kind leaves the header values
  // alone.
  if (!std::equal(m_signature.begin(), m_signature.end(), header))
    return false;
  // A ZFF file tells its byte order by the mark at 36, read little-endian;
  // an AFF file is always big-endian.
  const bool bigEndian = !IsZff() || Load<uint16_t>(header + kByteOrderOffset, false) != kLittleEndianMark;
  std::copy_n(header + kCreatorOffset, CreatorSize, m_creator.begin());
  m_version = Load<uint32_t>(header + kVersionOffset, bigEndian);
  m_indexOffset = Load<uint32_t>(header + kIndexOffsetOffset, bigEndian);
  m_capacity = Load<uint32_t>(header + kCapacityOffset, bigEndian);
  m_nextId = Load<uint32_t>(header + kNextIdOffset, bigEndian);
  word52 = Load<uint32_t>(header + kWord52Offset, bigEndian);
  // Versions before DataEndHintVersion give the word no meaning, and 0 makes ComputeDataEnd work
  // out the end from the entries.
  if (IsZff() && m_version < DataEndHintVersion)
    word52 = 0;
  m_word52 = IsZff() ? 0 : word52;
  // The slots are read in the same order.
  file.SwapBytes = bigEndian;
  return true;
}

bool CIndexFile::ReadSlots(IFile& file)
{
  // Bounds the buffer allocated below, whatever capacity the header claims.
  if (m_capacity > MaxCapacity)
    return false;
  // The index and, counted from the end of the header at least, the end of
  // the index lie in the stream.
  const uint64_t indexBytes = uint64_t{m_capacity} * SlotSize;
  const uint64_t size = file.GetSize();
  // The first test guarantees that the subtraction in the second cannot wrap.
  if (std::max<uint64_t>(m_indexOffset, HeaderSize) > size ||
      indexBytes > size - std::max<uint32_t>(m_indexOffset, HeaderSize))
    return false;
  std::vector<uint8_t> slots(indexBytes);
  if (file.SeekTo(m_indexOffset) != m_indexOffset || !file.ReadBytes(slots.data(), static_cast<uint32_t>(indexBytes)))
    return false;
  // ReadHeader left the file's byte order in this flag; ReadIndex clears it again once the slots
  // are read.
  const bool bigEndian = file.SwapBytes;
  for (uint32_t slot = 0; slot < m_capacity; ++slot) {
    const uint8_t* bytes = slots.data() + uint64_t{slot} * SlotSize;
    const auto type = Load<uint16_t>(bytes, bigEndian);
    // Empty slots are dropped, so an index into m_entries is not a slot number: with slots 0 and 2
    // in use, slot 2 becomes entry 1.
    if (type == 0)
      continue;
    auto entry = std::make_unique<SIndexEntry>(*this);
    entry->type = type;
    entry->subtype = Load<uint16_t>(bytes + kSubtypeOffset, bigEndian);
    entry->version = Load<uint32_t>(bytes + kEntryVersionOffset, bigEndian);
    entry->id = Load<uint32_t>(bytes + kIdOffset, bigEndian);
    entry->dataOffset = Load<uint32_t>(bytes + kDataOffsetOffset, bigEndian);
    entry->sizeWord = Load<uint32_t>(bytes + kSizeWordOffset, bigEndian);
    entry->word20 = Load<uint32_t>(bytes + kWord20Offset, bigEndian);
    // In an AFF file a count of 0 is sized as one object: a size word of 500 gives 500 bytes with
    // count 0 or 1, and 2000 with count 4.
    entry->objectCount = Load<uint32_t>(bytes + kObjectCountOffset, bigEndian);
    // Two 32-bit factors: the product fits 64 bits unsigned; it must lie in
    // the stream before it is taken as a signed size.
    const uint64_t dataSize =
        IsZff() ? entry->sizeWord : uint64_t{std::max<uint32_t>(1, entry->objectCount)} * entry->sizeWord;
    if (dataSize > size)
      return false;
    entry->dataSize = static_cast<int64_t>(dataSize);
    m_entries.push_back(std::move(entry));
  }
  return EntriesInside(size);
}

bool CIndexFile::EntriesInside(uint64_t size) const
{
  return std::all_of(m_entries.begin(), m_entries.end(), [size](const std::unique_ptr<SIndexEntry>& entry) {
    // Testing the offset first keeps the subtraction from wrapping. In a stream of 1000 bytes, a
    // block at 900 may hold 100 bytes but not 101, and an empty block may sit exactly at 1000.
    return entry->dataOffset <= size && static_cast<uint64_t>(entry->dataSize) <= size - entry->dataOffset;
  });
}

void CIndexFile::ComputeDataEnd(uint32_t hint)
{
  // The index end is the lower bound, so a file without entries still gets a data end behind its
  // index.
  const uint64_t indexEnd = uint64_t{m_capacity} * SlotSize + std::max<uint32_t>(HeaderSize, m_indexOffset);
  uint64_t end = indexEnd;
  for (const auto& entry : m_entries)
    end = std::max(end, uint64_t{entry->dataOffset} + static_cast<uint64_t>(entry->dataSize));
  // A hint other than 0 wins over the computed end. Without one, an index ending at 320 and blocks
  // ending at 800 and 1000 give 1000.
  m_dataEnd = static_cast<int64_t>(hint != 0 ? hint : end);
}

bool CIndexFile::ReadIndex(IFile& file)
{
  m_entries.clear();
  // Has to be false while reading: if a check fails, the Close below then writes nothing into the
  // damaged file.
  m_loaded = false;
  uint32_t word52 = 0;
  bool ok = ReadHeader(file, word52) && ReadSlots(file);
  if (ok && IsZff()) {
    // The hint names where the next frame block starts: it must lie between
    // the end of the index and the end of the stream, or blocks would
    // overlap and the walk over them go astray.
    const uint64_t indexEnd = uint64_t{m_capacity} * SlotSize + std::max<uint32_t>(HeaderSize, m_indexOffset);
    ok = word52 == 0 || (word52 >= indexEnd && word52 <= file.GetSize());
    if (ok)
      ComputeDataEnd(word52);
  }
  // Reset before the Close below, which releases the very stream this reference names when the
  // caller passed *m_file.
  file.SwapBytes = false;
  if (!ok) {
    Close();
    return false;
  }
  // CAFFFile's open by path relies on this; ZFF files are marked loaded by OpenHandle instead.
  if (!IsZff())
    m_loaded = true;
  return true;
}

bool CIndexFile::WriteHeader()
{
  // Bytes not set below stay 0. For ZFF that includes the byte-order mark, so the file reads back
  // as big-endian, matching the way header and slots are written, even if it was little-endian
  // before. The word at 52 also stays 0, so the next opening computes the data end.
  uint8_t header[HeaderSize] = {};
  std::copy(m_signature.begin(), m_signature.end(), header);
  std::copy(m_creator.begin(), m_creator.end(), header + kCreatorOffset);
  StoreBigEndian(header + kVersionOffset, m_version);
  StoreBigEndian(header + kIndexOffsetOffset, m_indexOffset);
  StoreBigEndian(header + kCapacityOffset, m_capacity);
  StoreBigEndian(header + kNextIdOffset, m_nextId);
  if (!IsZff())
    StoreBigEndian(header + kWord52Offset, m_word52);
  return m_file->SeekTo(0) == 0 && m_file->WriteBytes(header, HeaderSize);
}

bool CIndexFile::WriteSlots()
{
  // Large enough for the entries even if they outnumber the capacity. Unused slots stay 0, a type
  // that ReadSlots skips.
  std::vector<uint8_t> slots(std::max<std::size_t>(m_capacity, m_entries.size()) * SlotSize, 0);
  uint8_t* bytes = slots.data();
  for (const auto& entry : m_entries) {
    if (IsZff()) {
      entry->sizeWord = static_cast<uint32_t>(entry->dataSize);
    } else if (entry->sizeWord == 0 && entry->objectCount == 0 && entry->dataSize > 0) {
      // An AFF entry with neither word set is stored as one object holding all its bytes. Words
      // already set are written unchanged, so whoever sets them must keep their product equal to
      // the block's size, because reading derives the size from them.
      entry->sizeWord = static_cast<uint32_t>(entry->dataSize);
      entry->objectCount = 1;
    }
    StoreBigEndian(bytes, entry->type);
    StoreBigEndian(bytes + kSubtypeOffset, entry->subtype);
    StoreBigEndian(bytes + kEntryVersionOffset, entry->version);
    StoreBigEndian(bytes + kIdOffset, entry->id);
    StoreBigEndian(bytes + kDataOffsetOffset, entry->dataOffset);
    StoreBigEndian(bytes + kSizeWordOffset, entry->sizeWord);
    StoreBigEndian(bytes + kWord20Offset, entry->word20);
    StoreBigEndian(bytes + kObjectCountOffset, entry->objectCount);
    bytes += SlotSize;
  }
  return m_file->SeekTo(m_indexOffset) == m_indexOffset &&
         m_file->WriteBytes(slots.data(), static_cast<uint32_t>(slots.size()));
}

bool CIndexFile::WriteIndex()
{
  // Having nothing to write counts as success, so true does not prove that the file was touched.
  if (!m_loaded || m_readOnly || m_file == nullptr)
    return true;
  return WriteHeader() && WriteSlots();
}

SIndexEntry* CIndexFile::FindEntry(uint16_t type, uint16_t subtype, uint32_t minVersion, uint32_t maxVersion,
                                   uint32_t start) const
{
  const uint32_t index = FindEntryIndex(type, subtype, minVersion, maxVersion, start);
  return index == NotFound ? nullptr : m_entries[index].get();
}

uint32_t CIndexFile::FindEntryIndex(uint16_t type, uint16_t subtype, uint32_t minVersion, uint32_t maxVersion,
                                    uint32_t start) const
{
  // The wildcard exists for ZFF only; in an AFF file the same value is compared like any other
  // subtype.
  const bool anySubtype = IsZff() && subtype == AnySubtype;
  // To find the next match, pass the last result plus one as the start. Both version limits are
  // inclusive.
  for (std::size_t index = start; index < m_entries.size(); ++index) {
    const SIndexEntry& entry = *m_entries[index];
    if (entry.type == type && (anySubtype || entry.subtype == subtype) && entry.version >= minVersion &&
        entry.version <= maxVersion)
      return static_cast<uint32_t>(index);
  }
  return NotFound;
}

void CIndexFile::ShiftFrom(uint64_t position, int64_t delta, const SIndexEntry* keep)
{
  // The index may itself lie behind the resized block and then moves with the other bytes.
  if (m_indexOffset > position)
    m_indexOffset = static_cast<uint32_t>(m_indexOffset + delta);
  // The resized entry is left out because it can start exactly at the position: growing an empty
  // block at 1000 inserts at 1000, yet the block must still start there.
  for (const auto& entry : m_entries)
    if (entry.get() != keep && entry->dataOffset >= position)
      entry->dataOffset = static_cast<uint32_t>(entry->dataOffset + delta);
  if (IsZff())
    m_dataEnd += delta;
}

uint32_t CIndexFile::AddEntry(uint16_t type, uint16_t subtype, uint32_t version, uint32_t id)
{
  auto entry = std::make_unique<SIndexEntry>(*this);
  entry->type = type;
  entry->subtype = subtype;
  entry->version = version;
  // An explicit id pushes the counter past itself so that later automatic ids do not repeat it:
  // with the counter at 5, adding id 9 makes the next one 10.
  if (id == NextId) {
    entry->id = m_nextId++;
  } else {
    entry->id = id;
    if (id >= m_nextId)
      m_nextId = id + 1;
  }
  // ZFF: behind the block that starts farthest in (the first of equals), or
  // behind the index in an empty file; never inside the header or the
  // index, where a damaged file may point its blocks.
  const uint64_t indexEnd = uint64_t{m_indexOffset} + uint64_t{m_capacity} * SlotSize;
  uint64_t dataOffset = uint64_t{SlotSize} * (m_capacity + 2);
  // AFF blocks start at the current end of the stream, wherever the other blocks lie.
  if (!IsZff()) {
    dataOffset = m_file != nullptr ? m_file->GetSize() : 0;
  } else if (!m_entries.empty()) {
    const SIndexEntry* farthest = m_entries.front().get();
    for (const auto& other : m_entries)
      if (other->dataOffset > farthest->dataOffset)
        farthest = other.get();
    // A farthest block at 1000 with 200 bytes puts the new one at 1200.
    dataOffset = uint64_t{farthest->dataOffset} + static_cast<uint64_t>(farthest->dataSize);
  }
  entry->dataOffset = static_cast<uint32_t>(IsZff() ? std::max(dataOffset, indexEnd) : dataOffset);
  m_entries.push_back(std::move(entry));

  if (m_entries.size() > m_capacity) {
    // Four more slots at the end of the index; the blocks behind it move.
    const uint64_t position = uint64_t{m_indexOffset} + uint64_t{m_capacity} * SlotSize;
    constexpr uint32_t growth = CapacityStep * SlotSize;
    // Taking the new entry out again keeps the entries within the capacity when the stream cannot
    // make room.
    if (m_file == nullptr || !m_file->InsertSpace(position, growth)) {
      m_entries.pop_back();
      return NotFound;
    }
    // The new entry is already in the list, so its own offset moves along with the others.
    for (const auto& other : m_entries)
      if (other->dataOffset >= position)
        other->dataOffset += growth;
    m_capacity += CapacityStep;
    // ZFF files get the enlarged index at once; for AFF it stays in memory until WriteIndex or
    // Close.
    if (IsZff()) {
      m_dataEnd += growth;
      WriteIndex();
    }
  }
  return static_cast<uint32_t>(m_entries.size() - 1);
}

// Returns the size the block has afterwards: the wanted one on success, the unchanged one on
// refusal or failure, which is how callers detect an error.
int64_t CIndexFile::ResizeEntry(SIndexEntry& entry, int64_t size)
{
  const int64_t current = entry.dataSize;
  if (size < 0 || m_file == nullptr)
    return current;
  const int64_t delta = size - current;
  if (delta > int64_t{0xFFFFFFFF})
    return current;
  if (delta == 0)
    return size;
  // Growth opens a gap at the block's old end, shrinking cuts from its new end. For a block at
  // 1000 with 100 bytes, a size of 150 inserts 50 bytes at 1100, and a size of 40 removes 60 bytes
  // at 1040.
  const uint64_t position = uint64_t{entry.dataOffset} + static_cast<uint64_t>(delta > 0 ? current : size);
  // Offsets are 32-bit: refuse growth that would push a block past them.
  if (delta > 0) {
    constexpr uint64_t limit = uint64_t{1} << 32;
    for (const auto& other : m_entries) {
      // A block starting exactly at the insertion point moves too, the same rule ShiftFrom applies
      // afterwards.
      const bool moves = other.get() != &entry && other->dataOffset >= position;
      const uint64_t start = uint64_t{other->dataOffset} + (moves ? static_cast<uint64_t>(delta) : 0);
      const auto length = static_cast<uint64_t>(other.get() == &entry ? size : other->dataSize);
      if (start + length > limit)
        return current;
    }
  }
  bool moved = false;
  if (delta > 0) {
    // A gap at the end of the stream adds no bytes: the block's new bytes
    // are written there, so that the file holds every block it names.
    const uint64_t end = position + static_cast<uint64_t>(delta);
    moved = m_file->InsertSpace(position, static_cast<uint64_t>(delta));
    // The size is taken after the insertion: if the stream still ends at 1100 while the block
    // should reach 1150, 50 zeros are appended.
    const uint64_t size = m_file->GetSize();
    if (moved && size < end)
      moved =
          m_file->SeekTo(static_cast<int64_t>(size)) == static_cast<int64_t>(size) && m_file->WriteZeros(end - size);
  } else {
    moved = m_file->RemoveRange(position, static_cast<uint64_t>(-delta));
  }
  if (!moved)
    return current;
  // Sizes and offsets change only once the stream's bytes have moved, so a failure before this
  // point leaves the index in memory as it was.
  entry.dataSize = size;
  ShiftFrom(position, delta, &entry);
  return size;
}

uint32_t CIndexFile::ReadEntryData(SIndexEntry& entry, int64_t position, void* data, uint32_t count)
{
  if (m_file == nullptr || position < 0 || position >= entry.dataSize)
    return 0;
  const auto available = static_cast<uint64_t>(entry.dataSize - position);
  // Cut to the block's end so that a read never runs into the next block: 50 bytes asked for at
  // position 80 of a 100-byte block become 20.
  const auto wanted = static_cast<uint32_t>(std::min<uint64_t>(count, available));
  const int64_t at = int64_t{entry.dataOffset} + position;
  // Every access seeks anew because all views share this stream and its position.
  if (m_file->SeekTo(at) != at)
    return 0;
  return m_file->Read(data, wanted);
}

uint32_t CIndexFile::WriteEntryData(SIndexEntry& entry, int64_t position, const void* data, uint32_t count)
{
  if (m_file == nullptr || position < 0)
    return 0;
  const int64_t end = AddClamped(position, count);
  // The block grows before anything is written, otherwise the bytes would land on the block behind
  // it. A refused resize writes nothing.
  if (end > entry.dataSize && ResizeEntry(entry, end) != end)
    return 0;
  const int64_t at = int64_t{entry.dataOffset} + position;
  if (m_file->SeekTo(at) != at)
    return 0;
  return m_file->Write(data, count);
}

bool CIndexFile::OpenHandle(std::unique_ptr<IFile>& file, bool readOnly)
{
  Close();
  m_readOnly = readOnly;
  // Ownership passes here even if reading the index fails; the caller's pointer is empty
  // afterwards and the stream is released.
  m_file = std::move(file);
  m_openedByPath = false;
  m_fileSystem = nullptr;
  m_path.clear();
  if (m_file == nullptr)
    return false;
  m_file->SwapBytes = false;
  if (!ReadIndex(*m_file))
    return false;
  m_loaded = true;
  return true;
}

bool CIndexFile::InitializeNew()
{
  m_entries.clear();
  m_version = NewVersion;
  m_indexOffset = HeaderSize;
  m_capacity = NewCapacity;
  m_nextId = 1;
  m_word52 = 0;
  // Both flags must be set before WriteIndex, which would otherwise return true without writing.
  // With no entries it writes a full set of empty slots, reserving the room for the index.
  m_loaded = true;
  m_readOnly = false;
  m_dataEnd = HeaderSize + NewCapacity * SlotSize;
  return WriteIndex();
}

bool CIndexFile::ReopenPath(uint32_t openFlags)
{
  // The old handle is closed before the new one is opened, so a failed open leaves the object
  // without a file. The entries in memory are kept and the index is not read again.
  m_file->Close();
  m_file.reset();
  IFileSystem* fileSystem = m_fileSystem != nullptr ? m_fileSystem : CFileSystem::GetInstance();
  m_file = fileSystem->OpenFile(m_path, openFlags);
  return m_file != nullptr;
}

bool CIndexFile::ReopenReadOnly()
{
  if (m_readOnly)
    return true;
  if (m_file == nullptr)
    return false;
  // A stream that was handed over cannot be reopened by name: ZFF then only switches the flag, AFF
  // refuses. Since Close writes no index once the flag is set, call WriteIndex first if the index
  // has changed.
  if (m_openedByPath) {
    if (!ReopenPath(kOpenReadExisting))
      return false;
  } else if (!IsZff()) {
    return false;
  }
  m_readOnly = true;
  return true;
}

bool CIndexFile::ReopenReadWrite()
{
  if (!m_readOnly)
    return true;
  if (m_file == nullptr)
    return false;
  if (m_openedByPath) {
    if (!ReopenPath(kOpenReadWriteExisting)) {
      // Falls back to reading so that the entries stay usable; the call still fails and the
      // read-only flag stays set.
      ReopenPath(kOpenReadExisting);
      return false;
    }
  } else if (!IsZff()) {
    return false;
  }
  m_readOnly = false;
  return true;
}

// ---------------------------------------------------------------------------
// ZFF

bool CZFFFile::Open(std::unique_ptr<IFile>& file, bool readOnly)
{
  return OpenHandle(file, readOnly);
}

bool CZFFFile::Open(IFileSystem* fileSystem, const std::wstring& path, bool readOnly)
{
  if (fileSystem == nullptr)
    return false;
  std::unique_ptr<IFile> file = fileSystem->OpenFile(path, readOnly ? kOpenReadExisting : kOpenReadWriteExisting);
  // Until this point nothing was closed, so a path that cannot be opened leaves the current file
  // in place.
  if (file == nullptr)
    return false;
  if (!OpenHandle(file, readOnly))
    return false;
  // Set after OpenHandle, which clears all three values for a handed-over stream.
  m_openedByPath = true;
  m_fileSystem = fileSystem;
  m_path = path;
  return true;
}

bool CZFFFile::Open(const std::wstring& path, bool readOnly)
{
  return Open(CFileSystem::GetInstance(), path, readOnly);
}

bool CZFFFile::Create(IFileSystem* fileSystem, const std::wstring& path)
{
  if (fileSystem == nullptr)
    return false;
  std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenCreateReadWrite);
  if (file == nullptr)
    return false;
  Close();
  m_file = std::move(file);
  m_openedByPath = true;
  m_fileSystem = fileSystem;
  m_path = path;
  return InitializeNew();
}

bool CZFFFile::Create(const std::wstring& path)
{
  return Create(CFileSystem::GetInstance(), path);
}

bool CZFFFile::Create(std::unique_ptr<IFile>& file)
{
  // Checked before Close so that a null stream does not cost the object its current file.
  if (file == nullptr)
    return false;
  Close();
  m_file = std::move(file);
  m_openedByPath = false;
  m_fileSystem = nullptr;
  m_path.clear();
  return InitializeNew();
}

// ---------------------------------------------------------------------------
// AFF

bool CAFFFile::Open(std::unique_ptr<IFile>& file)
{
  // A handed-over AFF stream is opened read-only, so closing it never writes its index.
  return OpenHandle(file, true);
}

bool CAFFFile::Open(IFileSystem* fileSystem, const std::wstring& path, bool readOnly)
{
  // Unlike the ZFF form, this closes the current file first, so it is gone even when the new one
  // cannot be opened.
  Close();
  m_readOnly = readOnly;
  if (fileSystem == nullptr)
    return false;
  m_file = fileSystem->OpenFile(path, readOnly ? kOpenReadExisting : kOpenReadWriteExisting);
  m_openedByPath = true;
  if (m_file == nullptr)
    return false;
  m_fileSystem = fileSystem;
  m_path = path;
  m_file->SwapBytes = false;
  return ReadIndex(*m_file);
}

bool CAFFFile::Open(const std::wstring& path, bool readOnly)
{
  return Open(CFileSystem::GetInstance(), path, readOnly);
}

bool CAFFFile::Create(IFileSystem* fileSystem, const std::wstring& path)
{
  Close();
  if (fileSystem == nullptr)
    return false;
  m_file = fileSystem->OpenFile(path, kOpenCreateReadWrite);
  if (m_file == nullptr)
    return false;
  m_fileSystem = fileSystem;
  m_path = path;
  return InitializeNew();
}

bool CAFFFile::Create(const std::wstring& path)
{
  return Create(CFileSystem::GetInstance(), path);
}

std::unique_ptr<IFile> CAFFFile::DetachFile()
{
  // Nothing is written here, and later Close calls have no stream to write to, so call WriteIndex
  // before detaching if the index has changed. The entries stay in memory, but reads and writes
  // through them return 0.
  return std::move(m_file);
}

} // namespace qor
