#pragma once

// The file system the folder reader runs the registry's probes through.

#include "core/io/IFileSystem.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qor::file {

// Every registered probe may open the file it looks at; for a folder of
// thousands of files that is thousands of opens per probe. This file system
// forwards every operation to the folder's own file system, except for the
// file being probed (SetCandidate), when that file system is the disk:
// - its read-only opens (open existing, read access, any sharing bits) all
//   share one opened file, each through a stream of its own position that
//   answers every call as a file opened afresh would (reads, moves and their
//   refusals, size; writes and size changes are refused as on a file opened
//   for reading);
// - it is not a directory (the folder probes only entries listed as files).
// A relative path is opened as the current directory at construction
// followed by the path, so the current directory is asked for once per
// folder instead of once per open.
class CFolderProbeFileSystem : public IFileSystem
{
public:
  explicit CFolderProbeFileSystem(IFileSystem& fileSystem);
  ~CFolderProbeFileSystem() override;

  // The file the next probes look at; the shared open of the one before is
  // let go (streams still held keep it).
  void SetCandidate(const std::wstring& path);

  uint32_t GetCapabilities() override;
  std::unique_ptr<IFile> OpenFile(const std::wstring& path, uint32_t openFlags) override;
  bool ImportFile(IFileSystem* sourceSystem, const std::wstring& sourcePath, const std::wstring& targetPath,
                  bool overwrite, ProgressCallback progress, void* context) override;
  bool ExportFile(const std::wstring& sourcePath, IFileSystem* targetSystem, const std::wstring& targetPath,
                  bool overwrite, ProgressCallback progress, void* context) override;
  bool WriteFileFromStream(IFile* source, const std::wstring& targetPath, uint64_t count, bool overwrite,
                           ProgressCallback progress, void* context) override;
  bool WriteFileFromStream(IFile* source, const std::wstring& targetPath, bool overwrite, ProgressCallback progress,
                           void* context) override;
  bool ReadFileToStream(const std::wstring& path, IFile* target, ProgressCallback progress, void* context) override;
  bool CopyWithin(const std::wstring& sourcePath, const std::wstring& targetPath, bool overwrite,
                  ProgressCallback progress, void* context) override;
  SDirectoryListing Enumerate(const std::wstring& directory, const std::wstring& patterns) override;
  SDirectoryEntry GetInfo(const std::wstring& path) override;
  bool DeleteFile(const std::wstring& path) override;
  bool CreateDirectory(const std::wstring& path, bool recursive) override;
  bool RemoveDirectory(const std::wstring& path, bool recursive) override;
  bool SetCurrentDirectory(const std::wstring& path) override;
  bool FileExists(const std::wstring& path) override;
  bool IsFile(const std::wstring& path) override;
  bool IsDirectory(const std::wstring& path) override;
  std::wstring GetCurrentDirectory() override;
  std::wstring GetFullPath(const std::wstring& path) override;

private:
  void ReadCurrentDirectory();
  bool IsCandidate(const std::wstring& path) const { return m_disk && path == m_candidate; }

  IFileSystem& m_fileSystem;
  bool m_disk = false;
  // With a trailing '/'; empty when it could not be read.
  std::wstring m_currentDirectory;
  std::wstring m_candidate;
  bool m_opened = false;
  std::shared_ptr<IFile> m_file; // null when the open failed
};

} // namespace qor::file
