/*
 * Gives access by number to a table of index entries through a cache of two pages. The table lies
 * either in an attached file, which is only read, or in a temporary file of its own. Get and Put
 * go through FindPage, which stores a changed page before it reuses the slot, while AppendWritten
 * bypasses the cache and writes to the file directly. Changes made by Put or Append reach the file
 * only when their page is replaced or Flush runs.
 */
#include "core/file/ats/AtsFrameIndex.h"

#include "core/io/FileSystem.h"
#include "core/io/IFile.h"

#include <algorithm>
#include <cstring>

namespace qor::file {

namespace {

constexpr uint32_t kPageBytes = CAtsFrameIndex::PageEntries * kAtsIndexEntrySize;

// Clearing the low bits works only while PageEntries is a power of two. With 256 entries, for
// example, entry 300 would lie in the page that starts at 256.
uint32_t PageOf(uint32_t n)
{
  return n & ~(CAtsFrameIndex::PageEntries - 1);
}

void FillBlank(std::vector<uint8_t>& bytes)
{
  std::fill(bytes.begin(), bytes.end(), 0);
  for (std::size_t at = 0; at < bytes.size(); at += kAtsIndexEntrySize)
    bytes[at] = 0xFF;
}

// Applying this twice restores the bytes. A blank entry's 0xFF becomes 0, so in an inverted file a
// blank entry is all zeros.
void InvertPresets(uint8_t* bytes, std::size_t size)
{
  for (std::size_t at = 0; at < size; at += kAtsIndexEntrySize)
    bytes[at] ^= 0xFF;
}

} // namespace

CAtsFrameIndex::CAtsFrameIndex() = default;
CAtsFrameIndex::~CAtsFrameIndex() = default;
CAtsFrameIndex::CAtsFrameIndex(CAtsFrameIndex&&) noexcept = default;
CAtsFrameIndex& CAtsFrameIndex::operator=(CAtsFrameIndex&&) noexcept = default;

void CAtsFrameIndex::AttachChunk(IFile* file, uint64_t first, uint32_t count, const SAtsIndexHeader& header)
{
  m_file = file;
  m_ownFile.reset();
  m_own = false;
  m_invertPresets = false;
  m_first = first;
  m_entrySize = header.entrySize;
  m_count = count;
  m_header = header;
}

// No file exists yet: LoadPage supplies blank pages until StorePage first has something to store
// and creates one.
void CAtsFrameIndex::UseOwnForReading(uint32_t count)
{
  m_file = nullptr;
  m_ownFile.reset();
  m_own = true;
  m_invertPresets = true;
  m_first = kAtsIndexHeaderSize;
  m_entrySize = kAtsIndexEntrySize;
  m_count = count;
  m_header = SAtsIndexHeader{};
}

// Inversion is off here to match AppendWritten, which writes entries as they are.
bool CAtsFrameIndex::UseOwnForWriting()
{
  UseOwnForReading(0);
  m_invertPresets = false;
  m_headerPending = true;
  return EnsureOwnFile();
}

bool CAtsFrameIndex::EnsureOwnFile()
{
  if (m_ownFile != nullptr)
    return true;
  if (!m_own)
    return false;
  m_ownFile = CFileSystem::GetInstance()->CreateTempFile();
  m_file = m_ownFile.get();
  return m_ownFile != nullptr;
}

bool CAtsFrameIndex::LoadPage(SPage& page, uint32_t first)
{
  page.bytes.resize(kPageBytes);
  FillBlank(page.bytes);
  page.first = first;
  page.dirty = false;
  if (m_file == nullptr)
    return true;
  const uint32_t entries = std::min(PageEntries, m_count - first);
  // After a failed seek the page is blank, which is good enough for the own file but an error for
  // an attached one.
  if (m_file->Seek(static_cast<int64_t>(EntryPosition(first)), IFile::SeekBegin) !=
      static_cast<int64_t>(EntryPosition(first)))
    return m_own;
  if (m_entrySize == kAtsIndexEntrySize) {
    // Whatever is missing at the end stays blank.
    const uint32_t got = m_file->Read(page.bytes.data(), entries * kAtsIndexEntrySize);
    // Only whole entries that were read are inverted; the blank rest must keep its 0xFF.
    if (m_invertPresets)
      InvertPresets(page.bytes.data(), got - got % kAtsIndexEntrySize);
    return true;
  }
  // Entries of another size are fetched one by one, taking only the leading bytes of each.
  for (uint32_t i = 0; i < entries; ++i) {
    uint8_t* at = page.bytes.data() + std::size_t(i) * kAtsIndexEntrySize;
    const int64_t position = static_cast<int64_t>(EntryPosition(first + i));
    if (m_file->Seek(position, IFile::SeekBegin) != position || !m_file->ReadBytes(at, kAtsIndexEntrySize))
      break;
  }
  return true;
}

bool CAtsFrameIndex::StorePage(SPage& page)
{
  if (!page.dirty)
    return true;
  if (!EnsureOwnFile())
    return false;
  const uint32_t entries = std::min(PageEntries, m_count - page.first);
  // The inversion works on a copy because the cached page stays in use, and the copy ends at the
  // last counted entry.
  std::vector<uint8_t> bytes(page.bytes.begin(), page.bytes.begin() + std::size_t(entries) * kAtsIndexEntrySize);
  if (m_invertPresets)
    InvertPresets(bytes.data(), bytes.size());
  const auto position = static_cast<int64_t>(EntryPosition(page.first));
  if (m_file->Seek(position, IFile::SeekBegin) != position ||
      !m_file->WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size())))
    return false;
  page.dirty = false;
  return true;
}

int CAtsFrameIndex::FindPage(uint32_t n)
{
  if (n >= m_count)
    return -1;
  const uint32_t first = PageOf(n);
  for (int slot = 0; slot < 2; ++slot) {
    if (m_pages[slot].first == first && !m_pages[slot].bytes.empty())
      return slot;
  }
  int victim;
  if (m_pages[0].first == UINT32_MAX)
    victim = 0;
  else if (m_pages[1].first == UINT32_MAX)
    victim = 1;
  else {
    const auto distance = [first](uint32_t other) { return other > first ? other - first : first - other; };
    // The page farther from the wanted one goes: with pages at 0 and 512 and 768 wanted, the
    // distances are 768 and 256, so slot 0 is reused.
    victim = distance(m_pages[0].first) > distance(m_pages[1].first) ? 0 : 1;
  }
  SPage& page = m_pages[victim];
  if (page.first != UINT32_MAX && !StorePage(page))
    return -1;
  return LoadPage(page, first) ? victim : -1;
}

bool CAtsFrameIndex::Get(uint32_t n, SAtsIndexEntry& entry)
{
  const int slot = FindPage(n);
  if (slot < 0)
    return false;
  entry = AtsParseIndexEntry(m_pages[slot].bytes.data() + std::size_t(n - m_pages[slot].first) * kAtsIndexEntrySize);
  return true;
}

bool CAtsFrameIndex::Put(uint32_t n, const SAtsIndexEntry& entry)
{
  if (!m_own)
    return false;
  const int slot = FindPage(n);
  if (slot < 0)
    return false;
  uint8_t buffer[kAtsIndexEntrySize];
  AtsFormatIndexEntry(buffer, entry);
  std::memcpy(m_pages[slot].bytes.data() + std::size_t(n - m_pages[slot].first) * kAtsIndexEntrySize, buffer,
              kAtsIndexEntrySize);
  m_pages[slot].dirty = true;
  return true;
}

bool CAtsFrameIndex::Append(const SAtsIndexEntry& entry)
{
  if (!m_own || m_count == UINT32_MAX)
    return false;
  // The count rises first because FindPage refuses numbers at or above it; a failed Put takes it
  // back.
  ++m_count;
  if (!Put(m_count - 1, entry)) {
    --m_count;
    return false;
  }
  return true;
}

bool CAtsFrameIndex::AppendWritten(const SAtsIndexEntry& entry)
{
  if (!m_own || m_count == UINT32_MAX || !EnsureOwnFile())
    return false;
  const auto position = static_cast<int64_t>(EntryPosition(m_count));
  if (m_headerPending) {
    if (m_ownFile->Seek(0, IFile::SeekBegin) != 0 || !AtsWriteIndexHeader(*m_ownFile, m_header))
      return false;
    m_headerPending = false;
  }
  if (m_ownFile->Seek(position, IFile::SeekBegin) != position || !AtsWriteIndexEntry(*m_ownFile, entry))
    return false;
  // A page that holds the new entry's place is stale now.
  for (SPage& page : m_pages) {
    if (page.first == PageOf(m_count))
      page.first = UINT32_MAX;
  }
  ++m_count;
  return true;
}

bool CAtsFrameIndex::WriteHeaderOnly(const SAtsIndexHeader& header)
{
  // Only an empty file is accepted, so entries already written cannot be overwritten.
  if (!EnsureOwnFile() || m_ownFile->GetSize() != 0)
    return false;
  m_header = header;
  m_headerPending = false;
  return m_ownFile->Seek(0, IFile::SeekBegin) == 0 && AtsWriteIndexHeader(*m_ownFile, header);
}

bool CAtsFrameIndex::Flush()
{
  bool ok = true;
  for (SPage& page : m_pages) {
    if (page.first != UINT32_MAX)
      ok = StorePage(page) && ok;
  }
  return ok;
}

} // namespace qor::file
