/*
 * Binds minizip to the program's own file interface and puts reading, extracting and writing of
 * archives on top of it. An open call wraps the file in a stream record that travels as minizip's
 * opaque pointer, passes through each callback and is freed by the close callback. Readers are
 * checked as a whole before they are handed out, and a member's declared sizes are checked before
 * its data is read. Extraction depends on the current member that the name lookup selects inside
 * the handle. Writers need their close call, since that is what finishes the archive.
 */
#include "core/calibration/ZipArchive.h"

#include "core/base/StringUtils.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"
#include "core/io/MemFile.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace qor {

namespace {

// The stream of one archive, handed to minizip as its opaque pointer.
struct SZipStream
{
  IFile* file = nullptr;
  bool owns = false;
};

constexpr uint32_t kChunk = 4096;
// Keeps a single transfer at 1 GiB, so that its byte count fits the int that unzReadCurrentFile
// returns, where negative values mean errors.
constexpr uint64_t kMaxRead = uint64_t{1} << 30;

// The stream is open already, so the record passed as opaque simply becomes the stream handle and
// the name is ignored.
voidpf ZCALLBACK OpenStream(voidpf opaque, const void*, int)
{
  return opaque;
}

uLong ZCALLBACK ReadStream(voidpf, voidpf stream, void* buffer, uLong size)
{
  auto* s = static_cast<SZipStream*>(stream);
  // uLong is 64 bits wide on some platforms. A size that the 32-bit file interface cannot take is
  // answered with 0 bytes instead of being cut by the cast.
  return size > UINT32_MAX ? 0 : s->file->Read(buffer, static_cast<uint32_t>(size));
}

uLong ZCALLBACK WriteStream(voidpf, voidpf stream, const void* buffer, uLong size)
{
  auto* s = static_cast<SZipStream*>(stream);
  return size > UINT32_MAX ? 0 : s->file->Write(buffer, static_cast<uint32_t>(size));
}

ZPOS64_T ZCALLBACK TellStream(voidpf, voidpf stream)
{
  const int64_t position = static_cast<SZipStream*>(stream)->file->Tell();
  return position < 0 ? 0 : static_cast<ZPOS64_T>(position);
}

long ZCALLBACK SeekStream(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
  int from = 0;
  switch (origin) {
  case ZLIB_FILEFUNC_SEEK_SET:
    from = IFile::SeekBegin;
    break;
  case ZLIB_FILEFUNC_SEEK_CUR:
    from = IFile::SeekCurrent;
    break;
  case ZLIB_FILEFUNC_SEEK_END:
    from = IFile::SeekEnd;
    break;
  default:
    return -1;
  }
  // The offset arrives unsigned, and one above INT64_MAX would turn negative in the cast below.
  if (offset > static_cast<ZPOS64_T>(INT64_MAX))
    return -1;
  static_cast<SZipStream*>(stream)->file->Seek(static_cast<int64_t>(offset), from);
  return 0;
}

// Releases the stream record, and the file when the archive owns it.
int ZCALLBACK CloseStream(voidpf, voidpf stream)
{
  auto* s = static_cast<SZipStream*>(stream);
  if (s->owns)
    delete s->file;
  delete s;
  return 0;
}

int ZCALLBACK StreamError(voidpf, voidpf)
{
  return 0;
}

// The opaque pointer set here is what OpenStream returns and every later callback receives as its
// stream. minizip copies the table, so callers may keep it in a local variable.
zlib_filefunc64_def FileFunctions(SZipStream* stream)
{
  zlib_filefunc64_def functions{};
  functions.zopen64_file = OpenStream;
  functions.zread_file = ReadStream;
  functions.zwrite_file = WriteStream;
  functions.ztell64_file = TellStream;
  functions.zseek64_file = SeekStream;
  functions.zclose_file = CloseStream;
  functions.zerror_file = StreamError;
  functions.opaque = stream;
  return functions;
}

constexpr char kPlaceholderName[] = "file";

// At most kMaxZipEntries members, no two names equal ignoring ASCII case.
bool MembersAcceptable(unzFile archive)
{
  unz_global_info64 global{};
  // The count the archive declares is tested first, before its directory is walked.
  if (unzGetGlobalInfo64(archive, &global) != UNZ_OK || global.number_entry > kMaxZipEntries)
    return false;
  std::vector<std::string> names;
  for (int status = unzGoToFirstFile(archive); status == UNZ_OK; status = unzGoToNextFile(archive)) {
    // Only 511 bytes are offered to minizip, so the zeroed last byte always ends the string.
    // Longer names are compared by their first 511 bytes.
    std::array<char, 512> name{};
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive, &info, name.data(), name.size() - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
      return false;
    const std::string text(name.data());
    // The limit is applied again to the members really met. Equal names are refused because a
    // lookup ignoring case stops at the first match, which would leave the second one unreachable.
    if (names.size() >= kMaxZipEntries ||
        std::any_of(names.begin(), names.end(), [&](const std::string& seen) { return EqualsNoCase(seen, text); }))
      return false;
    names.push_back(text);
  }
  return true;
}

// Reads the open member into dst: exactly size bytes, then nothing more.
bool ReadMember(unzFile archive, uint8_t* dst, uint64_t size)
{
  uint64_t done = 0;
  while (done < size) {
    // A member of 2.5 GiB, for instance, would be asked for in requests of 1, 1 and 0.5 GiB; a
    // short read just makes the loop ask again for the rest.
    const auto piece = static_cast<unsigned>(std::min<uint64_t>(size - done, kMaxRead));
    const int got = unzReadCurrentFile(archive, dst + done, piece);
    if (got <= 0)
      return false;
    done += static_cast<uint64_t>(got);
  }
  uint8_t extra = 0;
  // Asking for one byte more must give 0, the end of the member; a member that holds more than its
  // declared size fails here.
  return unzReadCurrentFile(archive, &extra, 1) == 0;
}

// Streams the member through a small buffer for targets that are not memory files. The running
// total is compared before each write, so the target never gets more than the declared size, and a
// member that ends early fails at the final comparison.
bool CopyMember(unzFile archive, IFile& target, uint64_t size)
{
  std::array<uint8_t, kChunk> buffer{};
  uint64_t done = 0;
  for (;;) {
    const int got = unzReadCurrentFile(archive, buffer.data(), kChunk);
    if (got < 0)
      return false;
    if (got == 0)
      return done == size;
    done += static_cast<uint64_t>(got);
    if (done > size || !target.WriteBytes(buffer.data(), static_cast<uint32_t>(got)))
      return false;
  }
}

} // namespace

ZipReader OpenZipReader(IFile* file, bool ownsFile)
{
  if (file == nullptr)
    return nullptr;
  auto* stream = new SZipStream{file, ownsFile};
  zlib_filefunc64_def functions = FileFunctions(stream);
  // A failed open releases the stream through the close function.
  unzFile archive = unzOpen2_64(kPlaceholderName, &functions);
  if (archive == nullptr)
    return nullptr;
  if (!MembersAcceptable(archive)) {
    // Closing also runs CloseStream, so an owned file is deleted on refusal and the caller must
    // not use it again.
    unzClose(archive);
    return nullptr;
  }
  return archive;
}

ZipReader OpenZipReaderFile(IFileSystem& fileSystem, const std::wstring& path)
{
  std::unique_ptr<IFile> file = fileSystem.OpenFile(path, kOpenReadExisting);
  return file ? OpenZipReader(file.release(), true) : nullptr;
}

ZipWriter OpenZipWriter(IFile* file, bool ownsFile)
{
  if (file == nullptr)
    return nullptr;
  auto* stream = new SZipStream{file, ownsFile};
  zlib_filefunc64_def functions = FileFunctions(stream);
  return zipOpen2_64(kPlaceholderName, APPEND_STATUS_CREATE, nullptr, &functions);
}

ZipWriter OpenZipWriterFile(IFileSystem& fileSystem, const std::wstring& path)
{
  std::unique_ptr<IFile> file = fileSystem.OpenFile(path, kOpenCreateReadWrite);
  return file ? OpenZipWriter(file.release(), true) : nullptr;
}

bool CloseZipReader(ZipReader reader)
{
  return reader != nullptr && unzClose(reader) == UNZ_OK;
}

bool CloseZipWriter(ZipWriter writer)
{
  return writer != nullptr && zipClose(writer, nullptr) == ZIP_OK;
}

// The 2 asks minizip to ignore case. A successful lookup also makes the member the reader's
// current one, which ExtractZipMember relies on.
bool HasZipMember(ZipReader reader, const std::string& name)
{
  return reader != nullptr && unzLocateFile(reader, name.c_str(), 2) == UNZ_OK;
}

bool ExtractZipMember(ZipReader reader, const std::string& name, IFile& target, uint64_t* budget)
{
  if (!HasZipMember(reader, name))
    return false;
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(reader, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
    return false;
  const uint64_t size = info.uncompressed_size;
  // Bit 0 of the general purpose flags marks an encrypted member in the zip format.
  const bool encrypted = (info.flag & 1u) != 0;
  // Ten compressed bytes, for example, allow at most 10320 bytes of output. A compressed size of 0
  // counts as 1.
  if (encrypted || size > kMaxZipMemberSize || size > kMaxZipExpansion * std::max<uint64_t>(info.compressed_size, 1))
    return false;
  // The bytes are charged before reading and are not given back when the extraction fails later.
  if (budget != nullptr) {
    if (size > *budget)
      return false;
    *budget -= size;
  }
  if (unzOpenCurrentFile(reader) != UNZ_OK)
    return false;
  bool read = false;
  if (auto* memory = dynamic_cast<CMemFile*>(&target)) {
    // The buffer gets its full size first, because ReadMember writes straight into it.
    read = memory->SetSize(size) && ReadMember(reader, memory->GetData(), size);
    memory->Rewind();
  } else {
    read = CopyMember(reader, target, size);
  }
  // The CRC is checked when a member read to its end is closed.
  const bool closed = unzCloseCurrentFile(reader) == UNZ_OK;
  // Both results count: a member can deliver the right number of bytes and still fail its CRC at
  // closing.
  if (read && closed)
    return true;
  target.SetSize(0);
  return false;
}

bool AddZipMember(ZipWriter writer, const std::string& name, IFile& source)
{
  if (writer == nullptr || zipOpenNewFileInZip(writer, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                               Z_DEFLATED, Z_DEFAULT_COMPRESSION) != ZIP_OK)
    return false;
  bool written = true;
  if (auto* memory = dynamic_cast<CMemFile*>(&source)) {
    const uint8_t* data = memory->GetData();
    uint64_t left = memory->GetSize();
    while (written && left > 0) {
      const auto piece = static_cast<unsigned>(std::min<uint64_t>(left, kMaxRead));
      written = zipWriteInFileInZip(writer, data, piece) == ZIP_OK;
      data += piece;
      left -= piece;
    }
  } else {
    std::array<uint8_t, kChunk> buffer{};
    for (uint32_t got = source.Read(buffer.data(), kChunk); written && got > 0;
         got = source.Read(buffer.data(), kChunk))
      written = zipWriteInFileInZip(writer, buffer.data(), got) == ZIP_OK;
  }
  // The close comes first in the expression so that the member is closed even after a failed
  // write.
  return zipCloseFileInZip(writer) == ZIP_OK && written;
}

} // namespace qor

namespace qor {

bool WriteZipArchive(IFile& target, const std::vector<SZipMember>& members)
{
  CMemFile archive;
  const ZipWriter writer = OpenZipWriter(&archive, false);
  if (writer == nullptr)
    return false;
  bool added = true;
  for (const SZipMember& member : members)
    if (member.source != nullptr && member.source->GetSize() > 0)
      added = AddZipMember(writer, member.name, *member.source) && added;
  // The order matters: closing writes the central directory into the memory file, and only then
  // are its data and size final. The writer does not own that file, so it outlives the close.
  return CloseZipWriter(writer) && added && target.WriteLargeBlock(archive.GetData(), archive.GetSize());
}

} // namespace qor
