#pragma once

// A byte stream over one operating-system file descriptor.

#include "core/io/IFile.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qor {

// The stream of a disk file. Writes and size changes are one system call
// each (or a loop of them over interrupted and short transfers).
//
// A regular file keeps its position here: reads are positioned reads, and a
// move to an offset the system has accepted before (or the file has reached)
// needs no system call. Reads smaller than ReadAheadSize go through a
// read-ahead window, filled with the bytes that follow up to the end of the
// page (of ReadAheadSize bytes) where the read ends; the next small reads,
// and moves that stay inside it, are served from memory. Positions, results
// and failures are those of plain system calls; only their number changes.
// The window is dropped on every write, size change, move outside it,
// Reopen, Detach and GetDescriptor, so that in-place rewrites and mixed
// read/write streams see their own changes; a change made through another
// descriptor shows once the window is dropped. Other files (pipes, devices)
// are read and moved with a system call each, without a window.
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
  // Regular files opened for reading: pread(2), split like Read's.
  bool ReadsAtOffsets() const override;
  uint32_t ReadAt(int64_t offset, void* data, uint32_t count, bool& failed) const override;

  // fsync with its result.
  bool Sync();
  // Hands the descriptor to the caller (who closes it); the file is left closed.
  int Detach();
  bool IsOpen() const { return m_descriptor >= 0; }
  // The descriptor, its offset at the stream's position; a move the caller
  // makes with it counts from the stream's next operation on.
  int GetDescriptor() const;
  // Absolute form of the path last given to Open.
  const std::wstring& GetFullPath() const { return m_fullPath; }

  // Reads below this size go through the window, whose fills end at a
  // multiple of it: a fill touches only the pages the read needs.
  static constexpr uint32_t ReadAheadSize = 4096;

private:
  // Forgets the window and the position after a descriptor change; `size`
  // is the file's size as the descriptor was opened.
  void ResetTracking(bool regular, int64_t size = 0);
  // Notes an offset the system has accepted or the file has reached.
  void NoteValidOffset(int64_t offset);
  // Whether the stream's position is kept here (regular files), asking the
  // system for it when it is not known yet.
  bool Track();
  // Puts the descriptor's own offset at the stream's position; false when
  // the system refused the move.
  bool SyncOffset() const;
  // read(2) (pread(2) at the position when tracked) until count bytes, the
  // end of the file or an error (then `failed` is set); the position is not
  // moved.
  uint32_t ReadFromDescriptor(uint8_t* bytes, uint32_t count, bool& failed);

  int m_descriptor = -1;
  std::wstring m_fullPath;
  bool m_readable = false;
  bool m_writable = false;

  // A regular file's position is kept here (m_tracked): reads go to it with
  // pread, and the descriptor's own offset (m_systemOffset) is moved to it
  // only before a write or when the descriptor is handed out. Moves to an
  // offset up to m_knownEnd, which the system has accepted before or the
  // file has reached, need no system call.
  // The const operations change nothing here but what GetDescriptor must.
  bool m_regular = false;
  mutable bool m_tracked = false;
  int64_t m_position = 0;
  mutable int64_t m_systemOffset = 0;
  int64_t m_knownEnd = 0;
  // The read-ahead window: the bytes at [m_windowStart, + m_windowLength).
  mutable bool m_windowHeld = false;
  int64_t m_windowStart = 0;
  uint32_t m_windowLength = 0;
  std::unique_ptr<uint8_t[]> m_window;
};

} // namespace qor
