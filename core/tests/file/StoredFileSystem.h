#pragma once

// A file system of byte vectors for the tests of readers that open a path,
// read it and write it back: opening gives a copy of the stored bytes, which
// goes back into the store when a file opened for writing is closed. It
// cannot rename, so writers that replace files must work without renaming.

#include "core/io/IFileSystem.h"
#include "core/io/MemFile.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qor::test {

class CStoredFileSystem : public IFileSystem
{
public:
  std::map<std::wstring, std::vector<uint8_t>> files;
  int opensForWriting = 0;

  std::unique_ptr<IFile> OpenFile(const std::wstring& path, uint32_t openFlags) override
  {
    auto found = files.find(path);
    if (found == files.end())
      return nullptr;
    const bool writable = (openFlags & AccessWrite) != 0;
    opensForWriting += writable ? 1 : 0;
    return std::make_unique<CStoredFile>(found->second, writable);
  }
  SDirectoryListing Enumerate(const std::wstring&, const std::wstring&) override { return {}; }
  SDirectoryEntry GetInfo(const std::wstring&) override { return {}; }
  bool DeleteFile(const std::wstring& path) override { return files.erase(path) == 1; }
  bool CreateDirectory(const std::wstring&, bool) override { return false; }
  bool RemoveDirectory(const std::wstring&, bool) override { return false; }
  bool SetCurrentDirectory(const std::wstring&) override { return false; }
  std::wstring GetCurrentDirectory() override { return L"/"; }
  std::wstring GetFullPath(const std::wstring& path) override { return path; }

private:
  class CStoredFile : public CMemFile
  {
  public:
    CStoredFile(std::vector<uint8_t>& entry, bool writable) : m_entry(entry), m_writable(writable)
    {
      if (!entry.empty())
        CMemFile::Write(entry.data(), static_cast<uint32_t>(entry.size()));
      Rewind();
    }
    ~CStoredFile() override { Close(); }
    void Close() override
    {
      if (m_writable)
        m_entry.assign(GetData(), GetData() + GetSize());
    }
    bool CanWrite() const override { return m_writable; }
    uint32_t Write(const void* data, uint32_t count) override { return m_writable ? CMemFile::Write(data, count) : 0; }

  private:
    std::vector<uint8_t>& m_entry;
    bool m_writable;
  };
};

} // namespace qor::test
