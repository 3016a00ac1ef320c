#pragma once

// The program's container file ("OBX_") as a small read-only file system.
//
// Layout (integers little-endian; bytes from 6 up to the contents end are
// scrambled by position, see ObxStreams.h; the rest is plain):
//
//   0   4  magic "OBX_"
//   4   2  reserved bytes, written 0
//   6   4  header size H: offset of the first directory record
//   10  4  check value: the finished container CRC
//   14  4  entry count N
//   18  4  header text length L
//   22  L  header text (UTF-8, the recording's name; two joined by '|' for a pair)
//   22+L   header extension up to H (none as written)
//   H      N directory records:
//            R (uint32, record size incl. itself), n (uint32), n bytes name
//            (relative path with '/'), offset (uint64), size (uint64), extension
//            up to R (none as written)
//          contents of the entries, back to back in directory order
//   contents end: trailer of free bytes (the display settings), plain
//
// The CRC covers, in plain form: magic, reserved bytes, H, N, L + text, the
// header extension, every record (R, n + name, offset, size, extension) and
// the first min(size, 4096) content bytes of each entry.
//
// Everything read from the file is checked against the file size before it is
// used; the CRC is no protection and contained files are validated by their
// readers like any other input.

#include "core/io/BoundedFile.h"
#include "core/io/FlatFileSystem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qor {

// Layout constants shared by the reader and the writer.
inline constexpr char kObxMagic[4] = {'O', 'B', 'X', '_'};
// The first scrambled byte.
inline constexpr int64_t kObxScrambleStart = 6;
// The header up to the text: magic, reserved bytes, H, check value, N, L.
inline constexpr uint32_t kObxFixedHeaderSize = 22;
// Offset of the check value.
inline constexpr int64_t kObxCheckValueOffset = 10;
// A directory record without its name: R, n, offset, size.
inline constexpr uint32_t kObxRecordFixedSize = 24;
// Content bytes of each entry covered by the CRC.
inline constexpr uint32_t kObxCrcContentBytes = 4096;
// Limits of what a container may hold. A container holds the few files of one
// recording; these keep a damaged or hostile file from costing more than a
// small, bounded amount of memory and time.
inline constexpr uint32_t kObxMaxEntries = 65536;
inline constexpr uint32_t kObxMaxNameLength = 4096;
inline constexpr uint32_t kObxMaxHeaderTextLength = 65536;

// An entry name that can never leave the container: a non-empty relative path
// with '/' separators whose components are neither empty, "." nor "..", with
// no '\', no NUL and no drive prefix ("C:").
bool IsValidObxEntryName(std::string_view name);

// The file exists, can be read and begins with "OBX_".
bool IsObxFile(const std::wstring& path);
// The same for a file of that file system (null: false).
bool IsObxFile(IFileSystem* fileSystem, const std::wstring& path);

class COBXFileSystem : public CFlatFileSystem
{
public:
  COBXFileSystem();
  ~COBXFileSystem() override;

  // Opens the container at the path of the file system (existing file, read
  // access). Starts with Close; on any failure it is closed again, so no
  // entry of an earlier container survives.
  bool Open(IFileSystem* fileSystem, const std::wstring& path);
  // The same over a stream that is already open (taken over), from its start.
  bool Open(std::unique_ptr<IFile> stream);
  // Releases the container stream (windows still open keep it alive), removes
  // the entries and returns to the root directory.
  void Close();
  bool IsOpen() const { return m_container != nullptr; }

  // The header text of the open container (empty when closed).
  std::string GetHeaderText() const { return m_headerText; }
  // Where the trailer starts.
  int64_t GetContentsEnd() const { return m_contentsEnd; }

  // A window over the trailer, of length 0 when there is none; null when closed.
  std::unique_ptr<CBoundedFile> OpenTrailer();
  // Replaces the trailer: writes the bytes at the contents end and cuts the
  // file there. The container is re-opened for writing when it is read-only,
  // and read-only again afterwards. False when closed or when any step fails.
  bool WriteTrailer(const void* data, uint32_t length);

  // A window over the entry's contents (the flags are ignored); null for a
  // missing path, a directory or a closed container.
  std::unique_ptr<IFile> OpenFile(const std::wstring& path, uint32_t openFlags) override;
  // The container is read-only.
  bool DeleteFile(const std::wstring&) override { return false; }
  bool CreateDirectory(const std::wstring&, bool) override { return false; }
  bool RemoveDirectory(const std::wstring&, bool) override { return false; }

private:
  bool ReadContainer(std::unique_ptr<IFile> stream);

  std::shared_ptr<IFile> m_container;
  int64_t m_contentsEnd = 0;
  std::string m_headerText;
};

} // namespace qor
