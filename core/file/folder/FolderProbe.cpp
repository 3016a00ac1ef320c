/*
 * Wraps a file system so that repeated read-only opens of one chosen file on disk share a single
 * underlying open. SetCandidate names the file and forgets the one before. The first plain read
 * open then goes to the wrapped file system, and its result, even a failure, serves the later ones
 * until the next SetCandidate. Each caller gets a stream with its own position, which is restored
 * on the shared file before every read. No lock guards that shared position, so streams of one
 * candidate must not be read concurrently.
 */
#include "core/file/folder/FolderProbe.h"

#include "core/base/PathUtils.h"
#include "core/io/FileSystem.h"

namespace qor::file {

namespace {

// A read-only stream over a shared opened file, with a position of its own:
// every read moves the shared file to that position first. It answers as a
// disk file opened for reading would.
class CSharedReadStream : public IFile
{
public:
  // The file must not be null, since the methods use it unchecked; OpenFile tests it before making
  // a stream.
  explicit CSharedReadStream(std::shared_ptr<IFile> file) : m_file(std::move(file)) {}

  uint32_t Write(const void* /*data*/, uint32_t /*count*/) override { return 0; }

  uint32_t Read(void* data, uint32_t count) override
  {
    // Another stream may have moved the shared file. If this one stands at 80 and another has just
    // read bytes 0 to 9, the file is at 10 and must go back to 80 first.
    if (!m_open || data == nullptr || m_file->Seek(m_position, SeekBegin) != m_position)
      return 0;
    const uint32_t got = m_file->Read(data, count);
    // Only the bytes really delivered count, so a short read at the end of the file leaves the
    // position at that end.
    m_position += got;
    return got;
  }

  uint64_t GetSize() const override { return m_open ? m_file->GetSize() : 0; }
  int64_t Tell() const override { return m_open ? m_position : -1; }

  int64_t Seek(int64_t offset, int origin) override
  {
    // An unknown origin is answered with 0 even on a closed stream, and the position does not
    // move.
    if (origin != SeekBegin && origin != SeekCurrent && origin != SeekEnd)
      return 0;
    if (!m_open)
      return -1;
    int64_t moved = -1;
    if (origin == SeekEnd) {
      // A move from the end depends on the file's size, so the shared file works out the target
      // and returns it.
      moved = m_file->Seek(offset, SeekEnd);
    } else {
      // The system refuses a target before the beginning and one it cannot
      // represent, and keeps the position.
      int64_t target = offset;
      // The builtin reports overflow instead of letting the signed addition overflow, which would
      // be undefined.
      if (origin == SeekCurrent && __builtin_add_overflow(m_position, offset, &target))
        return -1;
      // At position 100, an offset of -150 gives the target -50. The shared file is then not
      // asked, `moved` stays -1 and the position remains 100.
      if (target >= 0)
        moved = m_file->Seek(target, SeekBegin);
    }
    if (moved < 0)
      return -1;
    // The position changes only after the shared file has accepted the move.
    m_position = moved;
    return moved;
  }

  // A file opened for reading cannot change its size.
  bool SetSize(uint64_t /*size*/) override { return false; }
  void Flush() override {}
  // Only this stream is closed. The shared file stays open for other streams and for later opens
  // of the candidate.
  void Close() override { m_open = false; }
  bool CanRead() const override { return true; }
  bool CanWrite() const override { return false; }

private:
  std::shared_ptr<IFile> m_file;
  int64_t m_position = 0;
  bool m_open = true;
};

// Open existing for reading, whatever the sharing bits: one open on the disk.
bool IsPlainRead(uint32_t flags)
{
  // Apart from the sharing bits the flags must match exactly, so an open with any further bit goes
  // to the wrapped file system.
  return (flags & ~kOpenShareMask) == kOpenReadExisting;
}

} // namespace

// A class derived from CFileSystem counts as the disk too. For other file systems m_disk is false,
// no path is ever the candidate and every open is forwarded.
CFolderProbeFileSystem::CFolderProbeFileSystem(IFileSystem& fileSystem)
    : m_fileSystem(fileSystem), m_disk(dynamic_cast<CFileSystem*>(&fileSystem) != nullptr)
{
  ReadCurrentDirectory();
}

void CFolderProbeFileSystem::ReadCurrentDirectory()
{
  // When this stays empty, OpenFile passes relative paths on unchanged.
  m_currentDirectory = m_disk ? m_fileSystem.GetCurrentDirectory() : std::wstring();
  if (!m_currentDirectory.empty())
    m_currentDirectory = AppendPathSeparator(m_currentDirectory, L'/');
}

CFolderProbeFileSystem::~CFolderProbeFileSystem() = default;

void CFolderProbeFileSystem::SetCandidate(const std::wstring& path)
{
  m_candidate = path;
  // Resetting this flag makes the next open reach the disk again, even if the same path is set
  // twice.
  m_opened = false;
  m_file.reset();
}

uint32_t CFolderProbeFileSystem::GetCapabilities()
{
  return m_fileSystem.GetCapabilities();
}

std::unique_ptr<IFile> CFolderProbeFileSystem::OpenFile(const std::wstring& path, uint32_t openFlags)
{
  // Paths are compared as text, so another spelling of the candidate's path gets an open of its
  // own.
  if (!IsCandidate(path) || !IsPlainRead(openFlags))
    return m_fileSystem.OpenFile(path, openFlags);
  if (!m_opened) {
    // The attempt is recorded apart from its result. A file that cannot be opened is therefore
    // tried once, and later probes get null without another attempt.
    m_opened = true;
    // With the current directory "/data/", the path "run/a.fts" is opened as "/data/run/a.fts"; a
    // path that begins with a separator is used as it is.
    const bool relative = !path.empty() && !IsPathSeparator(path[0]);
    std::unique_ptr<IFile> file =
        m_fileSystem.OpenFile(relative && !m_currentDirectory.empty() ? m_currentDirectory + path : path, openFlags);
    m_file = std::move(file);
  }
  if (m_file == nullptr)
    return nullptr;
  // Each open returns a new stream that starts at position 0, wherever the others stand.
  return std::make_unique<CSharedReadStream>(m_file);
}

bool CFolderProbeFileSystem::ImportFile(IFileSystem* sourceSystem, const std::wstring& sourcePath,
                                        const std::wstring& targetPath, bool overwrite, ProgressCallback progress,
                                        void* context)
{
  return m_fileSystem.ImportFile(sourceSystem, sourcePath, targetPath, overwrite, progress, context);
}

bool CFolderProbeFileSystem::ExportFile(const std::wstring& sourcePath, IFileSystem* targetSystem,
                                        const std::wstring& targetPath, bool overwrite, ProgressCallback progress,
                                        void* context)
{
  return m_fileSystem.ExportFile(sourcePath, targetSystem, targetPath, overwrite, progress, context);
}

bool CFolderProbeFileSystem::WriteFileFromStream(IFile* source, const std::wstring& targetPath, uint64_t count,
                                                 bool overwrite, ProgressCallback progress, void* context)
{
  return m_fileSystem.WriteFileFromStream(source, targetPath, count, overwrite, progress, context);
}

bool CFolderProbeFileSystem::WriteFileFromStream(IFile* source, const std::wstring& targetPath, bool overwrite,
                                                 ProgressCallback progress, void* context)
{
  return m_fileSystem.WriteFileFromStream(source, targetPath, overwrite, progress, context);
}

bool CFolderProbeFileSystem::ReadFileToStream(const std::wstring& path, IFile* target, ProgressCallback progress,
                                              void* context)
{
  // Whole-file operations like this one are forwarded even for the candidate and do not use the
  // shared open.
  return m_fileSystem.ReadFileToStream(path, target, progress, context);
}

bool CFolderProbeFileSystem::CopyWithin(const std::wstring& sourcePath, const std::wstring& targetPath, bool overwrite,
                                        ProgressCallback progress, void* context)
{
  return m_fileSystem.CopyWithin(sourcePath, targetPath, overwrite, progress, context);
}

SDirectoryListing CFolderProbeFileSystem::Enumerate(const std::wstring& directory, const std::wstring& patterns)
{
  return m_fileSystem.Enumerate(directory, patterns);
}

SDirectoryEntry CFolderProbeFileSystem::GetInfo(const std::wstring& path)
{
  return m_fileSystem.GetInfo(path);
}

bool CFolderProbeFileSystem::DeleteFile(const std::wstring& path)
{
  return m_fileSystem.DeleteFile(path);
}

bool CFolderProbeFileSystem::CreateDirectory(const std::wstring& path, bool recursive)
{
  return m_fileSystem.CreateDirectory(path, recursive);
}

bool CFolderProbeFileSystem::RemoveDirectory(const std::wstring& path, bool recursive)
{
  return m_fileSystem.RemoveDirectory(path, recursive);
}

bool CFolderProbeFileSystem::SetCurrentDirectory(const std::wstring& path)
{
  const bool changed = m_fileSystem.SetCurrentDirectory(path);
  // Relative paths are opened against the current directory of the moment.
  if (changed)
    ReadCurrentDirectory();
  // After a refused change the stored directory is kept, since the current one has not moved.
  return changed;
}

bool CFolderProbeFileSystem::FileExists(const std::wstring& path)
{
  return m_fileSystem.FileExists(path);
}

bool CFolderProbeFileSystem::IsFile(const std::wstring& path)
{
  return m_fileSystem.IsFile(path);
}

bool CFolderProbeFileSystem::IsDirectory(const std::wstring& path)
{
  // The candidate is answered without asking the disk. This relies on the caller having left
  // directories out before SetCandidate, as the folder's Open does.
  return !IsCandidate(path) && m_fileSystem.IsDirectory(path);
}

std::wstring CFolderProbeFileSystem::GetCurrentDirectory()
{
  return m_fileSystem.GetCurrentDirectory();
}

std::wstring CFolderProbeFileSystem::GetFullPath(const std::wstring& path)
{
  return m_fileSystem.GetFullPath(path);
}

} // namespace qor::file
