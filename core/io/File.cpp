#include "core/io/File.h"

#include "core/io/FileSystem.h"
#include "core/io/IFileSystem.h"
#include "core/pixels/ParallelChoice.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qor {

namespace {

// The most Linux moves in one read or write call.
constexpr size_t kMaxTransfer = 0x7ffff000;

// A window fill: a read of less than ReadAheadSize bytes and the rest of its
// last page, so under two pages.
constexpr uint32_t kWindowCapacity = 2 * CFile::ReadAheadSize;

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
  ResetTracking(S_ISREG(status.st_mode), status.st_size);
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
  struct stat status
  {
  };
  const bool regular = descriptor >= 0 && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
  ResetTracking(regular, regular ? status.st_size : 0);
  // The descriptor's offset is asked for when it is first needed.
  m_tracked = false;
}

void CFile::ResetTracking(bool regular, int64_t size)
{
  m_regular = regular;
  m_tracked = regular;
  m_position = 0;
  m_systemOffset = 0;
  // Any offset up to the file's size is one the system accepts.
  m_knownEnd = std::max<int64_t>(size, 0);
  m_windowHeld = false;
}

void CFile::NoteValidOffset(int64_t offset)
{
  m_knownEnd = std::max(m_knownEnd, offset);
}

bool CFile::Track()
{
  if (m_tracked)
    return true;
  if (!m_regular || m_descriptor < 0)
    return false;
  const int64_t position = lseek(m_descriptor, 0, SEEK_CUR);
  if (position < 0)
    return false;
  m_position = position;
  m_systemOffset = position;
  NoteValidOffset(position);
  m_tracked = true;
  return true;
}

bool CFile::SyncOffset() const
{
  if (!m_tracked || m_systemOffset == m_position)
    return true;
  if (lseek(m_descriptor, m_position, SEEK_SET) != m_position) {
    m_tracked = false;
    return false;
  }
  m_systemOffset = m_position;
  return true;
}

int CFile::GetDescriptor() const
{
  if (m_descriptor >= 0 && m_regular) {
    SyncOffset();
    // What the caller does with the descriptor is not seen here.
    m_windowHeld = false;
    m_tracked = false;
  }
  return m_descriptor;
}

uint32_t CFile::Write(const void* data, uint32_t count)
{
  if (m_descriptor < 0 || !m_writable || !data)
    return 0;
  m_windowHeld = false;
  if (!SyncOffset())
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
  if (m_tracked) {
    m_position += done;
    m_systemOffset = m_position;
    NoteValidOffset(m_position);
  }
  return done;
}

namespace {

// Large positioned reads go in slices of this size, side by side where that
// measures faster.
constexpr uint32_t kReadSlice = 1u << 18;

struct SSliceRead
{
  uint32_t got = 0;
  bool failed = false;
};

// read(2), or pread(2) at `offset` when it is not negative, until count
// bytes, the end of the file or an error.
SSliceRead ReadLoop(int descriptor, uint8_t* bytes, uint32_t count, int64_t offset)
{
  SSliceRead r;
  while (r.got < count) {
    const size_t piece = std::min<size_t>(count - r.got, kMaxTransfer);
    const ssize_t got =
        offset >= 0 ? pread(descriptor, bytes + r.got, piece, offset + r.got) : read(descriptor, bytes + r.got, piece);
    if (got < 0) {
      if (errno == EINTR)
        continue;
      r.failed = true;
      break;
    }
    if (got == 0)
      break;
    r.got += static_cast<uint32_t>(got);
  }
  return r;
}

} // namespace

namespace {

// A positioned read of count bytes at `position`. A frame of a large
// recording comes from the page cache, whose copy is the read's whole cost;
// positioned reads share no offset, so its slices can be copied by several
// threads. The answer is the one read loop's: the bytes up to the first
// slice that came short (the end of the file or a failure); the slices after
// it are read but not counted.
uint32_t ReadPositioned(int descriptor, uint8_t* bytes, uint32_t count, int64_t position, bool& failed)
{
  failed = false;
  if (count < 2 * kReadSlice) {
    const SSliceRead r = ReadLoop(descriptor, bytes, count, position);
    failed = r.failed;
    return r.got;
  }
  const uint32_t slices = (count + kReadSlice - 1) / kReadSlice;
  thread_local std::vector<SSliceRead> kept;
  kept.assign(slices, SSliceRead{});
  // The pool's threads fill this thread's results.
  std::vector<SSliceRead>& results = kept;
  static CParallelChoice choice;
  choice.Run(slices, count, [&](uint64_t first, uint64_t last) {
    for (uint64_t slice = first; slice < last; ++slice) {
      const uint32_t begin = static_cast<uint32_t>(slice) * kReadSlice;
      results[slice] = ReadLoop(descriptor, bytes + begin, std::min(count - begin, kReadSlice), position + begin);
    }
  });
  uint32_t done = 0;
  for (uint32_t slice = 0; slice < slices; ++slice) {
    done += results[slice].got;
    if (results[slice].got < std::min(count - slice * kReadSlice, kReadSlice)) {
      failed = results[slice].failed;
      break;
    }
  }
  return done;
}

} // namespace

uint32_t CFile::ReadFromDescriptor(uint8_t* bytes, uint32_t count, bool& failed)
{
  // A tracked file is read at the stream's position, which the
  // descriptor's own offset need not follow.
  if (m_tracked)
    return ReadPositioned(m_descriptor, bytes, count, m_position, failed);
  const SSliceRead r = ReadLoop(m_descriptor, bytes, count, -1);
  failed = r.failed;
  return r.got;
}

bool CFile::ReadsAtOffsets() const
{
  return m_descriptor >= 0 && m_readable && m_regular;
}

uint32_t CFile::ReadAt(int64_t offset, void* data, uint32_t count, bool& failed) const
{
  // Reads nothing of the stream's own state but the descriptor, which only
  // opening, closing and re-opening change.
  if (!ReadsAtOffsets() || data == nullptr || offset < 0) {
    failed = true;
    return 0;
  }
  return ReadPositioned(m_descriptor, static_cast<uint8_t*>(data), count, offset, failed);
}

uint32_t CFile::Read(void* data, uint32_t count)
{
  if (m_descriptor < 0 || !m_readable || !data || count == 0)
    return 0;
  auto* bytes = static_cast<uint8_t*>(data);
  bool failed = false;
  if (!Track())
    return ReadFromDescriptor(bytes, count, failed);

  uint32_t done = 0;
  if (m_windowHeld && m_position >= m_windowStart && m_position < m_windowStart + m_windowLength) {
    const auto available = static_cast<uint32_t>(m_windowStart + m_windowLength - m_position);
    done = std::min(count, available);
    std::memcpy(bytes, m_window.get() + (m_position - m_windowStart), done);
    m_position += done;
    if (done == count)
      return done;
  }
  m_windowHeld = false;

  if (count - done < ReadAheadSize) {
    if (m_window == nullptr)
      m_window.reset(new (std::nothrow) uint8_t[kWindowCapacity]);
    if (m_window != nullptr) {
      // Up to the end of the page where the read ends (less than two pages).
      const auto end =
          (static_cast<uint64_t>(m_position) + (count - done) + ReadAheadSize - 1) / ReadAheadSize * ReadAheadSize;
      const auto length = static_cast<uint32_t>(end - static_cast<uint64_t>(m_position));
      const uint32_t got = ReadFromDescriptor(m_window.get(), length, failed);
      if (got > 0) {
        const uint32_t take = std::min(count - done, got);
        std::memcpy(bytes + done, m_window.get(), take);
        m_windowStart = m_position;
        m_windowLength = got;
        m_windowHeld = true;
        NoteValidOffset(m_position + got);
        m_position += take;
        // Fewer bytes than asked for: the end of the file (or a failure
        // behind the bytes that came), where a plain read stops as well.
        return done + take;
      }
      // At the end of the file nothing more comes; after a failure the
      // bytes asked for are read alone, as a read without a window would.
      if (!failed)
        return done;
    }
  }
  const uint32_t got = ReadFromDescriptor(bytes + done, count - done, failed);
  m_position += got;
  return done + got;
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
  if (m_tracked)
    return m_position;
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
  if (!Track())
    return lseek(m_descriptor, offset, whence);

  // The system refuses a target before the beginning, one that overflows
  // and one beyond the largest offset of the file system; an offset it has
  // accepted before (or the file has reached) needs no asking.
  int64_t target = offset;
  if (whence == SEEK_END) {
    target = lseek(m_descriptor, offset, SEEK_END);
    if (target < 0)
      return -1;
    m_systemOffset = target;
  } else {
    if (whence == SEEK_CUR && __builtin_add_overflow(m_position, offset, &target))
      return -1;
    if (target < 0)
      return -1;
    if (target > m_knownEnd) {
      if (lseek(m_descriptor, target, SEEK_SET) != target)
        return -1;
      m_systemOffset = target;
    }
  }
  NoteValidOffset(target);
  m_position = target;
  if (m_windowHeld && (target < m_windowStart || target > m_windowStart + m_windowLength))
    m_windowHeld = false;
  return target;
}

bool CFile::SetSize(uint64_t size)
{
  if (m_descriptor < 0 || size > static_cast<uint64_t>(INT64_MAX))
    return false;
  m_windowHeld = false;
  int result;
  do
    result = ftruncate(m_descriptor, static_cast<off_t>(size));
  while (result != 0 && errno == EINTR);
  if (result != 0)
    return false;
  NoteValidOffset(static_cast<int64_t>(size));
  return true;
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
  if (descriptor >= 0)
    SyncOffset();
  m_descriptor = -1;
  ResetTracking(false);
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
  ResetTracking(false);
  m_window.reset();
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
  ResetTracking(S_ISREG(reopened.st_mode), reopened.st_size);
  m_readable = openFlags & AccessRead;
  m_writable = openFlags & AccessWrite;
  if (RemovesName(openFlags))
    UnlinkIfSame(CFileSystem::ToNativePath(m_fullPath), descriptor);
  return true;
}

} // namespace qor
