#pragma once

// A file system whose whole content is one list of entries held in memory.
//
// Every stored entry has an absolute path with '/' separators and no trailing
// '/' (/rec.seq, /cal/x.cal). There is no tree: a directory exists as an entry
// of its own or only implied by the entries beneath it, so the root exists
// exactly when the list is not empty. Paths and names compare ASCII
// case-insensitively; with two entries of the same path the first one wins.
//
// Names, kinds, sizes and listings come from the list. Opening, deleting and
// creating belong to a derived class that knows where the bytes are.

#include "core/io/IFileSystem.h"

#include <string>
#include <vector>

namespace qor {

class CFlatFileSystem : public IFileSystem
{
public:
  CFlatFileSystem();
  ~CFlatFileSystem() override;

  std::unique_ptr<IFile> OpenFile(const std::wstring& path, uint32_t openFlags) override = 0;
  // Lists the children of an absolute directory (empty: the current one)
  // whose names match the pattern list; a child that only has entries
  // beneath it appears once as a directory entry.
  SDirectoryListing Enumerate(const std::wstring& directory, const std::wstring& patterns) override;
  // The stored entry of that path, else an implied directory, else the default entry.
  SDirectoryEntry GetInfo(const std::wstring& path) override;
  bool DeleteFile(const std::wstring& path) override = 0;
  bool CreateDirectory(const std::wstring& path, bool recursive) override = 0;
  bool RemoveDirectory(const std::wstring& path, bool recursive) override = 0;
  // False (unchanged) unless the path is a directory.
  bool SetCurrentDirectory(const std::wstring& path) override;
  // Absolute, with a trailing '/'.
  std::wstring GetCurrentDirectory() override { return m_currentDirectory; }
  // An absolute path as it is; anything else resolved against the current
  // directory ("..", "."); every separator made '/'.
  std::wstring GetFullPath(const std::wstring& path) override;

  // Editing operations for a derived class that allows writing.
  // Appends a directory entry (and, recursive, its missing parents first).
  bool AddDirectoryEntry(const std::wstring& path, bool recursive);
  // Removes the file entry of that absolute path (used as given); true when
  // there is none; false for a directory entry.
  bool RemoveFileEntry(const std::wstring& path);
  // Removes an empty directory entry (recursive: its file and directory
  // entries beneath it first, bottom up).
  bool RemoveDirectoryEntry(const std::wstring& path, bool recursive);

  const std::vector<SDirectoryEntry>& GetEntries() const { return m_entries; }

protected:
  // Called by GetInfo with the stored entry that matched, before it is copied
  // out; a derived class may refresh it. The result is not used.
  virtual bool OnEntryFound(SDirectoryEntry& entry);
  // Back to the root, for a derived class that replaces its whole content.
  void ResetCurrentDirectory() { m_currentDirectory = L"/"; }

  // The content, in insertion order.
  std::vector<SDirectoryEntry> m_entries;

private:
  std::wstring m_currentDirectory = L"/";
};

} // namespace qor
