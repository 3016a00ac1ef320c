/*
 * Opens a container by checking its whole directory and CRC, then serves the entries as windows
 * over the one shared stream. ReadContainer parses through a descrambling wrapper, feeds the same
 * values to a CRC sink and fills the entry list only after the check value matches. Each entry
 * carries its content offset as a property, which OpenFile turns back into a window. The contents
 * end found while parsing separates the scrambled part from the plain trailer and is the position
 * that OpenTrailer and WriteTrailer work from.
 */
#include "core/container/ObxFileSystem.h"

#include "core/base/StringUtils.h"
#include "core/container/ObxStreams.h"
#include "core/io/FileSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace qor {

namespace {

// Existing file, read access, others may read and write.
constexpr uint32_t kOpenContainer = 0x312;
// Read and write access, others may read and write (replacing the trailer).
constexpr uint32_t kOpenContainerWrite = 0x330;
// Read access, others may read and write (back after replacing the trailer).
constexpr uint32_t kOpenContainerRead = 0x310;

// ReadContainer stores the content offset under this key as decimal text, and OpenFile reads it
// back; both must use the same key.
constexpr const char* kOffsetProperty = "Offset";

// Reads count bytes (already checked against the file size) in pieces into the CRC sink.
bool FeedFromStream(IFile& stream, CCalcCrcObxFile& sink, uint64_t count)
{
  uint8_t buffer[kObxCrcContentBytes];
  while (count > 0) {
    const uint32_t part = count < sizeof(buffer) ? static_cast<uint32_t>(count) : static_cast<uint32_t>(sizeof(buffer));
    const uint32_t got = stream.Read(buffer, part);
    // A read of 0 bytes means the stream ended early; without this exit the loop would never
    // finish.
    if (got == 0)
      return false;
    sink.Write(buffer, got);
    count -= got;
  }
  return true;
}

// A parsed directory record, held apart from the entry list until the CRC has been compared.
struct SRecord
{
  std::string name;
  uint64_t offset = 0;
  uint64_t size = 0;
};

} // namespace

bool IsValidObxEntryName(std::string_view name)
{
  if (name.empty() || name.size() > kObxMaxNameLength)
    return false;
  if (name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos)
    return false;
  if (name[0] == '/')
    return false;
  const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  // "C:x" has no slash and would otherwise pass as one ordinary component.
  if (name.size() >= 2 && isLetter(name[0]) && name[1] == ':')
    return false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = name.find('/', start);
    const std::string_view component =
        name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // Empty components cover doubled and trailing slashes: "a/" gives "a" and then an empty rest,
    // so it is refused.
    if (component.empty() || component == "." || component == "..")
      return false;
    if (slash == std::string_view::npos)
      break;
    start = slash + 1;
  }
  return true;
}

bool IsObxFile(const std::wstring& path)
{
  return IsObxFile(CFileSystem::GetInstance(), path);
}

// Looks at the magic only, so a file that passes can still be refused by Open.
bool IsObxFile(IFileSystem* fileSystem, const std::wstring& path)
{
  std::unique_ptr<IFile> file = fileSystem ? fileSystem->OpenFile(path, kOpenReadExisting) : nullptr;
  if (!file)
    return false;
  char magic[4] = {};
  const bool read = file->ReadBytes(magic, sizeof(magic));
  file->Close();
  return read && std::memcmp(magic, kObxMagic, sizeof(magic)) == 0;
}

COBXFileSystem::COBXFileSystem() = default;

COBXFileSystem::~COBXFileSystem() = default;

void COBXFileSystem::Close()
{
  m_container.reset();
  m_entries.clear();
  m_contentsEnd = 0;
  m_headerText.clear();
  ResetCurrentDirectory();
}

bool COBXFileSystem::Open(IFileSystem* fileSystem, const std::wstring& path)
{
  Close();
  if (!fileSystem)
    return false;
  // A file that cannot be opened arrives as a null stream, which the other overload refuses.
  return Open(fileSystem->OpenFile(path, kOpenContainer));
}

bool COBXFileSystem::Open(std::unique_ptr<IFile> stream)
{
  Close();
  if (!stream)
    return false;
  // ReadContainer sets m_container before its checks are finished, so a failure has to go through
  // Close or IsOpen would report true.
  if (!ReadContainer(std::move(stream))) {
    Close();
    return false;
  }
  return true;
}

bool COBXFileSystem::ReadContainer(std::unique_ptr<IFile> stream)
{
  if (stream->Seek(0, IFile::SeekBegin) != 0)
    return false;
  char magic[4] = {};
  if (!stream->ReadBytes(magic, sizeof(magic)) || std::memcmp(magic, kObxMagic, sizeof(magic)) != 0)
    return false;
  const uint64_t fileSize = stream->GetSize();
  // The lower bound keeps the later subtraction of the fixed header size from wrapping; the upper
  // one lets every offset within the file be cast to int64_t for seeking.
  if (fileSize < kObxFixedHeaderSize || fileSize > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    return false;

  // While checking, everything from byte 6 to the end of the file reads descrambled.
  auto container =
      std::make_shared<CScrambleObxFile>(std::move(stream), kObxScrambleStart, static_cast<int64_t>(fileSize));
  IFile& in = *container;
  m_container = container;

  // The sink must receive the plain values in the order the header's CRC description gives. The
  // check value itself is read but not fed.
  CCalcCrcObxFile sink;
  sink.Write(magic, sizeof(magic));

  uint8_t reserved0 = 0;
  uint8_t reserved1 = 0;
  uint32_t headerSize = 0;
  uint32_t checkValue = 0;
  uint32_t entryCount = 0;
  uint32_t textLength = 0;
  if (!in.ReadValue(reserved0) || !in.ReadValue(reserved1) || !in.ReadValue(headerSize) || !in.ReadValue(checkValue) ||
      !in.ReadValue(entryCount) || !in.ReadValue(textLength))
    return false;
  // Tested before the string is allocated, so a damaged length cannot ask for more than the limit
  // or the file holds.
  if (textLength > kObxMaxHeaderTextLength || textLength > fileSize - kObxFixedHeaderSize)
    return false;
  std::string headerText(textLength, '\0');
  if (!in.ReadBytes(headerText.data(), textLength))
    return false;
  // The header ends after the text and within the file.
  const uint64_t headerEnd = uint64_t{kObxFixedHeaderSize} + textLength;
  // A text of 10 bytes puts headerEnd at 32, so a header size of 40 is accepted and leaves 8
  // extension bytes, which go into the CRC below.
  if (headerSize < headerEnd || headerSize > fileSize)
    return false;
  // Every record needs at least its fixed part.
  if (entryCount > kObxMaxEntries || entryCount > (fileSize - headerSize) / kObxRecordFixedSize)
    return false;

  sink.WriteValue(reserved0);
  sink.WriteValue(reserved1);
  sink.WriteValue(headerSize);
  sink.WriteValue(entryCount);
  sink.WriteString(headerText);
  if (!FeedFromStream(in, sink, headerSize - headerEnd))
    return false;

  std::vector<SRecord> records;
  // The count was bounded by the space behind the header at 24 bytes a record: 100 bytes left
  // admit at most 4 records, so this reservation stays in proportion to the file.
  records.reserve(entryCount);
  for (uint32_t i = 0; i < entryCount; ++i) {
    const int64_t recordStart = in.Tell();
    if (recordStart < 0 || static_cast<uint64_t>(recordStart) > fileSize)
      return false;
    const uint64_t remaining = fileSize - static_cast<uint64_t>(recordStart);
    uint32_t recordSize = 0;
    uint32_t nameLength = 0;
    if (!in.ReadValue(recordSize) || !in.ReadValue(nameLength))
      return false;
    // Summed in 64 bits, since a name length near the 32-bit maximum would wrap and slip under the
    // record size.
    const uint64_t fixedAndName = uint64_t{kObxRecordFixedSize} + nameLength;
    // A 5-byte name needs a record of at least 29 bytes; with a record size of 35 the remaining 6
    // bytes are extension. All this is settled before the name is allocated.
    if (nameLength > kObxMaxNameLength || recordSize < fixedAndName || recordSize > remaining)
      return false;
    SRecord record;
    record.name.assign(nameLength, '\0');
    if (!in.ReadBytes(record.name.data(), nameLength))
      return false;
    if (!in.ReadValue(record.offset) || !in.ReadValue(record.size))
      return false;
    if (!IsValidObxEntryName(record.name))
      return false;
    // Written as a subtraction because offset + size could overflow. Passing it also means that
    // the sum used for the contents end stays within the file.
    if (record.offset > fileSize || record.size > fileSize - record.offset)
      return false;
    sink.WriteValue(recordSize);
    sink.WriteString(record.name);
    sink.WriteValue(record.offset);
    sink.WriteValue(record.size);
    if (!FeedFromStream(in, sink, recordSize - fixedAndName))
      return false;
    records.push_back(std::move(record));
  }

  // The contents lie after the directory; the trailer starts after the last
  // of them, or right after the directory when there are none.
  const uint64_t directoryEnd = static_cast<uint64_t>(in.Tell());
  uint64_t contentsEnd = directoryEnd;
  for (const SRecord& record : records) {
    if (record.offset < directoryEnd)
      return false;
    // With the directory ending at 200 and entries of 50 bytes at 200 and 30 bytes at 250, the
    // contents end is 280. Taking the maximum makes the result independent of the record order.
    contentsEnd = std::max(contentsEnd, record.offset + record.size);
  }

  uint8_t buffer[kObxCrcContentBytes];
  for (const SRecord& record : records) {
    // An entry of 10000 bytes contributes its first 4096, an entry of 100 bytes all of them.
    const uint32_t covered = static_cast<uint32_t>(std::min<uint64_t>(record.size, kObxCrcContentBytes));
    if (in.Seek(static_cast<int64_t>(record.offset), IFile::SeekBegin) != static_cast<int64_t>(record.offset))
      return false;
    if (!in.ReadBytes(buffer, covered))
      return false;
    sink.Write(buffer, covered);
  }
  if (sink.GetCrc() != checkValue)
    return false;

  // Directory records hold no date, so all entries share the time of opening.
  const CDateTime opened = CDateTime::Now();
  m_entries.reserve(records.size());
  for (const SRecord& record : records) {
    SDirectoryEntry entry;
    entry.name = ToWide(record.name);
    entry.path = L"/" + entry.name;
    entry.kind = SDirectoryEntry::KindFile;
    entry.size = record.size;
    entry.modified = opened;
    entry.properties.Set(kOffsetProperty, fmt::format("{}", record.offset));
    m_entries.push_back(std::move(entry));
  }
  // From now on the trailer reads plain.
  container->RangeEnd = static_cast<int64_t>(contentsEnd);
  m_contentsEnd = static_cast<int64_t>(contentsEnd);
  m_headerText = std::move(headerText);
  return true;
}

std::unique_ptr<IFile> COBXFileSystem::OpenFile(const std::wstring& path, uint32_t /*openFlags*/)
{
  if (!m_container)
    return nullptr;
  const SDirectoryEntry entry = GetInfo(path);
  if (entry.kind != SDirectoryEntry::KindFile)
    return nullptr;
  // Starts negative so that an offset that was not set is refused below.
  int64_t offset = -1;
  if (!entry.properties.TryGetInt64(kOffsetProperty, offset) || offset < 0)
    return nullptr;
  return std::make_unique<CBoundedFile>(m_container, static_cast<uint64_t>(offset), entry.size);
}

std::unique_ptr<CBoundedFile> COBXFileSystem::OpenTrailer()
{
  if (!m_container)
    return nullptr;
  const uint64_t size = m_container->GetSize();
  const uint64_t end = static_cast<uint64_t>(m_contentsEnd);
  // A file that has become shorter than the contents end gives an empty window instead of a
  // wrapped length.
  return std::make_unique<CBoundedFile>(m_container, end, size > end ? size - end : 0);
}

bool COBXFileSystem::WriteTrailer(const void* data, uint32_t length)
{
  // A length of 0 is allowed without data and removes the trailer.
  if (!m_container || (length > 0 && !data))
    return false;
  IFile& container = *m_container;
  bool reopened = false;
  if (!container.CanWrite()) {
    if (!container.Reopen(kOpenContainerWrite))
      return false;
    reopened = true;
  }
  // The trailer lies beyond the scrambled range and is stored plain.
  bool ok = container.Seek(m_contentsEnd, IFile::SeekBegin) == m_contentsEnd;
  ok = ok && container.WriteBytes(data, length);
  // Cuts what is left of a longer old trailer: with the contents ending at 280, replacing 100
  // bytes by 40 leaves a file of 320.
  ok = ok && container.SetSize(static_cast<uint64_t>(m_contentsEnd) + length);
  if (ok)
    container.Flush();
  // Runs after failed steps too, so that a container reopened here goes back to read access; if
  // that fails, the call reports false even though the trailer was written.
  if (reopened && !container.Reopen(kOpenContainerRead))
    ok = false;
  return ok;
}

} // namespace qor
