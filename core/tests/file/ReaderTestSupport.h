/*
 * Files in memory are split in two: CMemoryFileSystem maps paths to shared data, and each stream
 * from OpenFile holds a reference to that data with a position of its own. Content therefore
 * outlives the stream that wrote it, and tests can inspect or replace it through BytesOf and Put.
 * Set nextWriteLimit before a file is created to make its later writes come up short. The byte
 * helpers take an IFileSystem, so they work on disk and in memory alike.
 */
#pragma once

// Helpers of the reader tests: a scratch directory on disk, a file system in
// memory whose files can be told to refuse writes, and FITS headers built
// card by card.

#include "core/base/StringUtils.h"
#include "core/io/FileSystem.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qor::test {

using Bytes = std::vector<uint8_t>;

// A fresh directory under the temporary directory, removed with its content.
class CScratchDirectory
{
public:
  CScratchDirectory() : m_path(CFileSystem::GetInstance()->CreateTempDirectory()) {}
  ~CScratchDirectory()
  {
    // The path is empty when no directory could be created, and then there is nothing to remove.
    if (!m_path.empty())
      CFileSystem::GetInstance()->RemoveDirectory(m_path, true);
  }
  // Not copyable, since two owners would both remove the same directory.
  CScratchDirectory(const CScratchDirectory&) = delete;
  CScratchDirectory& operator=(const CScratchDirectory&) = delete;

  const std::wstring& Path() const { return m_path; }
  std::wstring operator/(const std::wstring& name) const { return m_path + L"/" + name; }

private:
  std::wstring m_path;
};

inline bool WriteBytesToFile(IFileSystem& fs, const std::wstring& path, const Bytes& bytes)
{
  auto file = fs.OpenFile(path, kOpenCreateWrite);
  // The size is passed as 32 bits, so the content must stay below 4 GiB.
  return file != nullptr && file->WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

inline Bytes ReadFileBytes(IFileSystem& fs, const std::wstring& path)
{
  auto file = fs.OpenFile(path, kOpenReadExisting);
  // A missing file, a failed read and an empty file all return an empty vector; use the file
  // system itself to tell them apart.
  if (file == nullptr)
    return {};
  Bytes bytes(file->GetSize());
  if (!bytes.empty() && !file->ReadBytes(bytes.data(), static_cast<uint32_t>(bytes.size())))
    return {};
  return bytes;
}

// The bytes of a file kept by CMemoryFileSystem.
struct SMemoryFileData
{
  Bytes bytes;
  // Writes stop being accepted once the file would pass this size.
  uint64_t writeLimit = UINT64_MAX;
};

// A stream over a shared byte vector.
class CMemoryFileStream : public IFile
{
public:
  CMemoryFileStream(std::shared_ptr<SMemoryFileData> data, bool writable)
      : m_data(std::move(data)), m_writable(writable)
  {
  }

  uint32_t Write(const void* data, uint32_t count) override
  {
    if (!m_writable)
      return 0;
    uint64_t end = m_position + count;
    // A write that crosses the limit is accepted in part: at position 90 with limit 100, 20 bytes
    // become 10. Taking the maximum keeps the end from falling below a position already past the
    // limit, where the subtraction would wrap.
    if (end > m_data->writeLimit)
      end = std::max<uint64_t>(m_data->writeLimit, m_position);
    const auto accepted = static_cast<uint32_t>(end - m_position);
    // Writing after a seek past the end fills the gap with zeros.
    if (end > m_data->bytes.size())
      m_data->bytes.resize(end);
    if (accepted > 0)
      std::memcpy(m_data->bytes.data() + m_position, data, accepted);
    m_position = end;
    return accepted;
  }
  uint32_t Read(void* data, uint32_t count) override
  {
    const uint64_t size = m_data->bytes.size();
    // Also covers a position beyond the end, where the subtraction below would wrap.
    if (m_position >= size)
      return 0;
    const auto got = static_cast<uint32_t>(std::min<uint64_t>(count, size - m_position));
    std::memcpy(data, m_data->bytes.data() + m_position, got);
    m_position += got;
    return got;
  }
  uint64_t GetSize() const override { return m_data->bytes.size(); }
  int64_t Tell() const override { return static_cast<int64_t>(m_position); }
  // A target before the start leaves the position unchanged and returns it, while one past the end
  // is accepted. Any origin other than current or end counts from the start.
  int64_t Seek(int64_t offset, int origin) override
  {
    int64_t base = 0;
    if (origin == SeekCurrent)
      base = static_cast<int64_t>(m_position);
    else if (origin == SeekEnd)
      base = static_cast<int64_t>(m_data->bytes.size());
    const int64_t target = base + offset;
    if (target >= 0)
      m_position = static_cast<uint64_t>(target);
    return static_cast<int64_t>(m_position);
  }
  bool SetSize(uint64_t size) override
  {
    // Goes straight to the bytes: the write limit is not consulted and the position stays where it
    // was.
    m_data->bytes.resize(size);
    return true;
  }
  void Flush() override {}
  // Writes reach the shared bytes at once, so there is nothing to flush or release here.
  void Close() override {}
  bool CanRead() const override { return true; }
  bool CanWrite() const override { return m_writable; }

private:
  std::shared_ptr<SMemoryFileData> m_data;
  bool m_writable;
  uint64_t m_position = 0;
};

// A file system of files in memory, keyed by exact path; no directories.
class CMemoryFileSystem : public IFileSystem
{
public:
  std::unique_ptr<IFile> OpenFile(const std::wstring& path, uint32_t openFlags) override
  {
    auto found = m_files.find(path);
    const bool create = (openFlags & (CreateAlways | CreateNew | OpenAlways)) != 0;
    if (found == m_files.end()) {
      if (!create)
        return nullptr;
      found = m_files.emplace(path, std::make_shared<SMemoryFileData>()).first;
      found->second->writeLimit = nextWriteLimit;
    } else if ((openFlags & CreateAlways) != 0) {
      // Cleared in place, so streams already open on this path see the file become empty. Opening
      // without CreateAlways keeps both the content and the earlier limit.
      found->second->bytes.clear();
      found->second->writeLimit = nextWriteLimit;
    }
    return std::make_unique<CMemoryFileStream>(found->second, (openFlags & AccessWrite) != 0);
  }
  SDirectoryListing Enumerate(const std::wstring&, const std::wstring&) override { return {}; }
  SDirectoryEntry GetInfo(const std::wstring& path) override
  {
    SDirectoryEntry entry;
    const auto found = m_files.find(path);
    if (found != m_files.end()) {
      entry.path = path;
      entry.kind = SDirectoryEntry::KindFile;
      entry.size = found->second->bytes.size();
    }
    // For an unknown path the entry is returned as constructed, with no field filled in.
    return entry;
  }
  // Streams still open keep the data alive through their own reference.
  bool DeleteFile(const std::wstring& path) override { return m_files.erase(path) == 1; }
  bool CreateDirectory(const std::wstring&, bool) override { return false; }
  bool RemoveDirectory(const std::wstring&, bool) override { return false; }
  bool SetCurrentDirectory(const std::wstring&) override { return false; }
  std::wstring GetCurrentDirectory() override { return L"/"; }
  std::wstring GetFullPath(const std::wstring& path) override { return path; }

  bool Has(const std::wstring& path) const { return m_files.count(path) == 1; }
  // Throws std::out_of_range for an unknown path. The reference holds until the file is deleted or
  // replaced by Put.
  Bytes& BytesOf(const std::wstring& path) { return m_files.at(path)->bytes; }
  void Put(const std::wstring& path, Bytes bytes)
  {
    // New data instead of an overwrite: open streams go on with the old bytes, and the file gets
    // no write limit whatever nextWriteLimit says.
    auto data = std::make_shared<SMemoryFileData>();
    data->bytes = std::move(bytes);
    m_files[path] = data;
  }

  // The write limit given to files created from now on.
  uint64_t nextWriteLimit = UINT64_MAX;

private:
  std::map<std::wstring, std::shared_ptr<SMemoryFileData>> m_files;
};

// A FITS header made of the given cards (each padded to 80 characters),
// ended by END and filled to whole 2880-byte blocks.
inline Bytes MakeFitsHeader(const std::vector<std::string>& cards, bool withEnd = true)
{
  std::string text;
  for (const std::string& card : cards) {
    std::string padded = card;
    // Also cuts a longer card to 80 characters, so the cards after it stay aligned.
    padded.resize(80, ' ');
    text += padded;
  }
  if (withEnd) {
    std::string end = "END";
    end.resize(80, ' ');
    text += end;
  }
  // Rounds up to the next block: 36 cards and END make 2960 characters, which become 5760. No
  // cards and no END give an empty result.
  text.resize((text.size() + 2879) / 2880 * 2880, ' ');
  return Bytes(text.begin(), text.end());
}

inline void AppendBigEndian(Bytes& bytes, const void* value, std::size_t size)
{
  const auto* raw = static_cast<const uint8_t*>(value);
  // Reverses the bytes in memory, which gives big-endian output on a little-endian host: 0x1234 is
  // stored as 34 12 and appended as 12 34.
  for (std::size_t i = 0; i < size; ++i)
    bytes.push_back(raw[size - 1 - i]);
}

} // namespace qor::test
