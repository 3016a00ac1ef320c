#include "core/io/File.h"

#include "core/io/FileSystem.h"
#include "core/io/IFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace qor {

namespace {

// The most Linux moves in one read or write call.
constexpr size_t kMaxTransfer = 0x7ffff000;

int AccessMode(uint32_t flags)
{
  const bool read = flags & AccessRead;
  const bool write = flags & AccessWrite;
  if (read && write)
    return O_RDWR;
  return write ? O_WRONLY : O_RDONLY;
}

int Disposition(uint32_t flags)
{
  if (flags & OpenAlways)
    return O_CREAT;
  if (flags & OpenExisting)
    return 0;
  if (flags & CreateAlways)
    return O_CREAT | O_TRUNC;
  if (flags & CreateNew)
    return O_CREAT | O_EXCL;
  return 0;
}

// The attribute bits count only when one of them is set; AttrNormal then
// overrides the others.
bool CreatesReadOnly(uint32_t flags)
{
  return (flags & kOpenAttributeMask) && !(flags & AttrNormal) && (flags & AttrReadOnly);
}

bool RemovesName(uint32_t flags)
{
  return (flags & kOpenAttributeMask) && (flags & DeleteOnClose);
}

bool WritesThrough(uint32_t flags)
{
  return (flags & kOpenAttributeMask) && (flags & WriteThrough);
}

bool SameInode(const struct stat& a, const struct stat& b)
{
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the name when it still names the open file (it may have been
// renamed or replaced since).
void UnlinkIfSame(const std::string& name, int descriptor)
{
  struct stat byName
  {
  };
  struct stat byDescriptor
  {
  };
  if (name.empty() || fstat(descriptor, &byDescriptor) != 0 || lstat(name.c_str(), &byName) != 0)
    return;
  if (SameInode(byName, byDescriptor))
    unlink(name.c_str());
}

} // namespace

CFile::~CFile()
{
  Close();
}

bool CFile::Open(const std::wstring& path, uint32_t openFlags)
{
  if (path.empty())
    return false;
  Close();
  m_fullPath = CFileSystem::GetInstance()->GetFullPath(path);
  m_readable = openFlags & AccessRead;
  m_writable = openFlags & AccessWrite;

  const std::string name = CFileSystem::ToNativePath(path);
  if (name.empty())
    return false;
  int mode = AccessMode(openFlags) | Disposition(openFlags) | O_CLOEXEC | O_NOCTTY;
  if (WritesThrough(openFlags))
    mode |= O_DSYNC;
  const mode_t permissions = CreatesReadOnly(openFlags) ? 0444 : 0666;

  int descriptor;
  do
    descriptor = open(name.c_str(), mode, permissions);
  while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0)
    return false;

  // A directory opens on POSIX systems but is no stream.
  struct stat status
  {
  };
  if (fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
    close(descriptor);
    return false;
  }
  m_descriptor = descriptor;
  if (RemovesName(openFlags))
    UnlinkIfSame(name, descriptor);
  if (openFlags & Append)
    Seek(0, SeekEnd);
  return true;
}

std::unique_ptr<CFile> CFile::Create(const std::wstring& path, uint32_t openFlags)
{
  auto file = std::make_unique<CFile>();
  if (!file->Open(path, openFlags))
    return nullptr;
  return file;
}

void CFile::Attach(int descriptor, std::wstring fullPath, bool readable, bool writable)
{
  Close();
  m_descriptor = descriptor;
  m_fullPath = std::move(fullPath);
  m_readable = readable;
  m_writable = writable;
}

uint32_t CFile::Write(const void* data, uint32_t count)
{
  if (m_descriptor < 0 || !m_writable || !data)
    return 0;
  const auto* bytes = static_cast<const unsigned char*>(data);
  uint32_t done = 0;
  while (done < count) {
    const size_t piece = std::min<size_t>(count - done, kMaxTransfer);
    const ssize_t written = write(m_descriptor, bytes + done, piece);
    if (written < 0) {
      if (errno == EINTR)
        continue;
      break;
    }
    if (written == 0)
      break;
    done += static_cast<uint32_t>(written);
  }
  return done;
}

uint32_t CFile::Read(void* data, uint32_t count)
{
  if (m_descriptor < 0 || !m_readable || !data)
    return 0;
  auto* bytes = static_cast<unsigned char*>(data);
  uint32_t done = 0;
  while (done < count) {
    const size_t piece = std::min<size_t>(count - done, kMaxTransfer);
    const ssize_t got = read(m_descriptor, bytes + done, piece);
    if (got < 0) {
      if (errno == EINTR)
        continue;
      break;
    }
    if (got == 0)
      break;
    done += static_cast<uint32_t>(got);
  }
  return done;
}

uint64_t CFile::GetSize() const
{
  struct stat status
  {
  };
  if (m_descriptor < 0 || fstat(m_descriptor, &status) != 0 || status.st_size < 0)
    return 0;
  return static_cast<uint64_t>(status.st_size);
}

int64_t CFile::Tell() const
{
  if (m_descriptor < 0)
    return -1;
  return lseek(m_descriptor, 0, SEEK_CUR);
}

int64_t CFile::Seek(int64_t offset, int origin)
{
  int whence;
  switch (origin) {
  case SeekBegin:
    whence = SEEK_SET;
    break;
  case SeekCurrent:
    whence = SEEK_CUR;
    break;
  case SeekEnd:
    whence = SEEK_END;
    break;
  default:
    return 0;
  }
  if (m_descriptor < 0)
    return -1;
  return lseek(m_descriptor, offset, whence);
}

bool CFile::SetSize(uint64_t size)
{
  if (m_descriptor < 0 || size > static_cast<uint64_t>(INT64_MAX))
    return false;
  int result;
  do
    result = ftruncate(m_descriptor, static_cast<off_t>(size));
  while (result != 0 && errno == EINTR);
  return result == 0;
}

void CFile::Flush()
{
  Sync();
}

bool CFile::Sync()
{
  return m_descriptor >= 0 && fsync(m_descriptor) == 0;
}

int CFile::Detach()
{
  const int descriptor = m_descriptor;
  m_descriptor = -1;
  return descriptor;
}

void CFile::Close()
{
  if (m_descriptor >= 0) {
    // Linux releases the descriptor even when close reports an error, so it
    // is never retried.
    close(m_descriptor);
    m_descriptor = -1;
  }
}

bool CFile::Reopen(uint32_t openFlags)
{
  if (m_descriptor < 0)
    return false;
  int mode = AccessMode(openFlags) | O_CLOEXEC | O_NOCTTY;
  if (WritesThrough(openFlags))
    mode |= O_DSYNC;

  // The descriptor's own link reaches the file even after a rename or unlink.
  const std::string link = "/proc/self/fd/" + std::to_string(m_descriptor);
  int descriptor;
  do
    descriptor = open(link.c_str(), mode);
  while (descriptor < 0 && errno == EINTR);

  struct stat current
  {
  };
  struct stat reopened
  {
  };
  if (descriptor < 0 && errno == ENOENT) {
    // No /proc: go by the name, but only when it still names this file.
    const std::string name = CFileSystem::ToNativePath(m_fullPath);
    if (!name.empty()) {
      do
        descriptor = open(name.c_str(), mode);
      while (descriptor < 0 && errno == EINTR);
    }
  }
  if (descriptor < 0)
    return false;
  if (fstat(m_descriptor, &current) != 0 || fstat(descriptor, &reopened) != 0 || !SameInode(current, reopened)) {
    close(descriptor);
    return false;
  }

  close(m_descriptor);
  m_descriptor = descriptor;
  m_readable = openFlags & AccessRead;
  m_writable = openFlags & AccessWrite;
  if (RemovesName(openFlags))
    UnlinkIfSame(CFileSystem::ToNativePath(m_fullPath), descriptor);
  return true;
}

} // namespace qor
