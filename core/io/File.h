#pragma once

// A byte stream over one operating-system file descriptor.

#include "core/io/IFile.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qor {

// The stream of a disk file. It has no buffer of its own: every operation is
// one system call (or a loop of them over interrupted and short transfers).
//
// The open flags (qor::EOpenFlags) map onto open(2):
// - disposition OpenAlways -> O_CREAT, OpenExisting -> none, CreateAlways ->
//   O_CREAT|O_TRUNC, CreateNew -> O_CREAT|O_EXCL (first match in that order);
// - AccessRead/AccessWrite -> O_RDONLY, O_WRONLY or O_RDWR;
// - Append -> one move to the end after opening (not O_APPEND: positioned
//   writes must keep working);
// - AttrReadOnly -> a created file without write permission; the other
//   attributes and the sharing bits have no POSIX meaning and are ignored;
// - DeleteOnClose -> the name is removed right after opening, the data live
//   until the descriptor closes; WriteThrough -> O_DSYNC.
// Descriptors are opened with O_CLOEXEC. Directories are refused.
class CFile : public IFile
{
public:
  CFile() = default;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;
  ~CFile() override;

  // Opens or creates the file; closes a descriptor still open first. The full
  // path and the access flags are stored whatever the outcome.
  bool Open(const std::wstring& path, uint32_t openFlags);
  // A new opened file, or null.
  static std::unique_ptr<CFile> Create(const std::wstring& path, uint32_t openFlags);

  // Takes over an open descriptor (closing one still open); fullPath is what
  // GetFullPath reports.
  void Attach(int descriptor, std::wstring fullPath, bool readable, bool writable);

  // Bytes written; fewer than count (down to 0) when the system refused the rest.
  uint32_t Write(const void* data, uint32_t count) override;
  // Bytes read; 0 at the end of the file and on failure.
  uint32_t Read(void* data, uint32_t count) override;
  // 0 when the size cannot be read.
  uint64_t GetSize() const override;
  // -1 when the position cannot be read.
  int64_t Tell() const override;
  // Origins SeekBegin, SeekCurrent, SeekEnd; any other returns 0 without
  // moving. A move the system refuses (before the beginning, closed file)
  // returns -1 and leaves the position.
  int64_t Seek(int64_t offset, int origin) override;
  // Truncates or extends (zeros); the position stays. False when the system refuses.
  bool SetSize(uint64_t size) override;
  // Pushes the data to the disk (fsync).
  void Flush() override;
  void Close() override;
  bool CanRead() const override { return m_readable; }
  bool CanWrite() const override { return m_writable; }
  // Opens the same file again (even when its name is gone) with the access of
  // openFlags and replaces the descriptor; the new position is 0. On failure
  // the file stays as it was.
  bool Reopen(uint32_t openFlags) override;

  // fsync with its result.
  bool Sync();
  // Hands the descriptor to the caller (who closes it); the file is left closed.
  int Detach();
  bool IsOpen() const { return m_descriptor >= 0; }
  int GetDescriptor() const { return m_descriptor; }
  // Absolute form of the path last given to Open.
  const std::wstring& GetFullPath() const { return m_fullPath; }

private:
  int m_descriptor = -1;
  std::wstring m_fullPath;
  bool m_readable = false;
  bool m_writable = false;
};

} // namespace qor
