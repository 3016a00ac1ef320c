/*
 * Keeps a map from path to a shared byte vector, and OpenFile hands out CFile objects that hold
 * the same vector. A write through one open file is therefore seen by the others and by GetFile at
 * once. SetFile and DeleteFile change only the map entry, so files already open go on with the old
 * bytes. Nothing is locked, so use from several threads needs outside synchronisation.
 */
#pragma once

// A file system whose files are byte vectors in memory, for tests and fuzz
// targets that hand readers a path. Paths are compared exactly; there are no
// directories. Every open file has its own position over the shared bytes.

#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qor::fuzz {

class CMemoryFileSystem : public IFileSystem
{
public:
  using Bytes = std::vector<uint8_t>;

  // Puts a new vector in place instead of overwriting the old one, which leaves files already open
  // unaffected.
  void SetFile(const std::wstring& path, Bytes bytes) { m_files[path] = std::make_shared<Bytes>(std::move(bytes)); }
  void SetFile(const std::wstring& path, const uint8_t* data, std::size_t size)
  {
    SetFile(path, Bytes(data, data + size));
  }
  bool HasFile(const std::wstring& path) const { return m_files.count(path) != 0; }
  // The bytes of a file; empty when it does not exist.
  Bytes GetFile(const std::wstring& path) const
  {
    // The result is a copy. An empty one may also mean an existing file of no bytes; HasFile tells
    // the two apart.
    const auto found = m_files.find(path);
    return found == m_files.end() ? Bytes() : *found->second;
  }
  // Refuses every open for writing when set.
  void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
  // Counts successful opens only; refused ones return before the increment, and Reopen does not
  // count.
  std::size_t GetOpenCount() const { return m_opens; }

  std::unique_ptr<IFile> OpenFile(const std::wstring& path, uint32_t openFlags) override
  {
    const bool create = (openFlags & (CreateAlways | CreateNew | OpenAlways)) != 0;
    const bool write = (openFlags & AccessWrite) != 0;
    // Under read-only, the creating flags are refused even for a file that exists and would only
    // be read.
    if ((create || write) && m_readOnly)
      return nullptr;
    auto found = m_files.find(path);
    if (found == m_files.end()) {
      if (!create)
        return nullptr;
      found = m_files.emplace(path, std::make_shared<Bytes>()).first;
    } else if (openFlags & CreateNew) {
      return nullptr;
    } else if ((openFlags & CreateAlways) && !(openFlags & (OpenAlways | OpenExisting))) {
      // Clears the shared vector in place, so other open files see the truncation too. Adding
      // OpenAlways or OpenExisting to CreateAlways keeps the contents.
      found->second->clear();
    }
    ++m_opens;
    // The read-only state is passed on as it is now; a later SetReadOnly does not reach this file.
    return std::make_unique<CFile>(found->second, write, !m_readOnly);
  }
  SDirectoryListing Enumerate(const std::wstring&, const std::wstring&) override { return {}; }
  SDirectoryEntry GetInfo(const std::wstring& path) override
  {
    // For an unknown path the entry goes back as default-constructed.
    SDirectoryEntry entry;
    const auto found = m_files.find(path);
    if (found != m_files.end()) {
      entry.path = path;
      entry.name = path;
      entry.kind = SDirectoryEntry::KindFile;
      entry.size = found->second->size();
    }
    return entry;
  }
  bool DeleteFile(const std::wstring& path) override { return m_files.erase(path) != 0; }
  bool CreateDirectory(const std::wstring&, bool) override { return false; }
  bool RemoveDirectory(const std::wstring&, bool) override { return false; }
  bool SetCurrentDirectory(const std::wstring&) override { return false; }
  std::wstring GetCurrentDirectory() override { return L""; }
  std::wstring GetFullPath(const std::wstring& path) override { return path; }

private:
  // One open file: a private position and access mode over bytes it co-owns, so they outlive their
  // map entry.
  class CFile : public IFile
  {
  public:
    CFile(std::shared_ptr<Bytes> bytes, bool writable, bool mayWrite)
        : m_bytes(std::move(bytes)), m_writable(writable), m_mayWrite(mayWrite)
    {
    }
    uint32_t Write(const void* data, uint32_t count) override
    {
      if (!m_writable)
        return 0;
      // Seek may have moved past the end, and resize fills the gap with zeros: writing 2 bytes at
      // position 10 of a 4-byte file gives 12 bytes, with 4 to 9 zero.
      if (m_position + count > m_bytes->size())
        m_bytes->resize(m_position + count);
      if (count > 0)
        std::memcpy(m_bytes->data() + m_position, data, count);
      m_position += count;
      return count;
    }
    uint32_t Read(void* data, uint32_t count) override
    {
      // Also keeps the unsigned subtraction below from wrapping when the position is past the end.
      if (m_position >= m_bytes->size())
        return 0;
      const uint32_t got = static_cast<uint32_t>(std::min<uint64_t>(count, m_bytes->size() - m_position));
      if (got > 0)
        std::memcpy(data, m_bytes->data() + m_position, got);
      m_position += got;
      return got;
    }
    uint64_t GetSize() const override { return m_bytes->size(); }
    int64_t Tell() const override { return static_cast<int64_t>(m_position); }
    int64_t Seek(int64_t offset, int origin) override
    {
      int64_t base = 0;
      if (origin == SeekCurrent)
        base = static_cast<int64_t>(m_position);
      else if (origin == SeekEnd)
        base = static_cast<int64_t>(m_bytes->size());
      int64_t target = 0;
      // A target that overflows or is negative leaves the position alone: from 3, moving by -5
      // returns 3. Targets beyond the end are accepted.
      if (!__builtin_add_overflow(base, offset, &target) && target >= 0)
        m_position = static_cast<uint64_t>(target);
      return static_cast<int64_t>(m_position);
    }
    bool SetSize(uint64_t size) override
    {
      if (!m_writable)
        return false;
      // The position stays put, so after shrinking it may lie past the end, where Read returns 0.
      m_bytes->resize(size);
      return true;
    }
    void Flush() override {}
    void Close() override {}
    bool CanRead() const override { return true; }
    bool CanWrite() const override { return m_writable; }
    // The same bytes with other access, from the start.
    bool Reopen(uint32_t openFlags) override
    {
      const bool write = (openFlags & AccessWrite) != 0;
      if (write && !m_mayWrite)
        return false;
      // Reached only when access is granted; a refused Reopen keeps the old mode and position.
      m_writable = write;
      m_position = 0;
      return true;
    }

  private:
    std::shared_ptr<Bytes> m_bytes;
    bool m_writable;
    // Fixed at opening; sets whether Reopen may grant writing, while m_writable is the current
    // access.
    bool m_mayWrite;
    uint64_t m_position = 0;
  };

  std::map<std::wstring, std::shared_ptr<Bytes>> m_files;
  bool m_readOnly = false;
  std::size_t m_opens = 0;
};

} // namespace qor::fuzz
