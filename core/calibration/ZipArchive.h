#pragma once

// Zip archives of correction sets and packs, through minizip with its file
// access redirected to qor::IFile, so that archives live on disk or in
// memory files alike.
//
// Archives are hostile input. A reader refuses an archive of more than
// kMaxZipEntries members or with two members whose names are equal ignoring
// ASCII case. A member is extracted only whole: not encrypted, at most
// kMaxZipMemberSize bytes, no more than deflate can make of its compressed
// size, exactly its declared size read and its CRC checked. Member names are
// only ever compared with the fixed names asked for; none becomes a path.

#include <cstdint>
#include <string>
#include <vector>

namespace qor {

class IFile;
class IFileSystem;

// minizip's handles (unzFile and zipFile).
using ZipReader = void*;
using ZipWriter = void*;

inline constexpr uint64_t kMaxZipEntries = 64;
inline constexpr uint64_t kMaxZipMemberSize = uint64_t{600} << 20;
// Deflate turns at most 258 bytes into two bits: no member of a sound
// archive expands by more than this.
inline constexpr uint64_t kMaxZipExpansion = 1032;

// A reader over the stream (deleted with the archive when owned); null when
// it is no acceptable archive.
ZipReader OpenZipReader(IFile* file, bool ownsFile);
// A reader over the file at the path (opened for reading, owned).
ZipReader OpenZipReaderFile(IFileSystem& fileSystem, const std::wstring& path);
// A writer of a new archive into the stream (deleted with it when owned).
ZipWriter OpenZipWriter(IFile* file, bool ownsFile);
// A writer of a new archive at the path (created for reading and writing, owned).
ZipWriter OpenZipWriterFile(IFileSystem& fileSystem, const std::wstring& path);
// Closing; false when the archive could not be finished (writers) or closed.
bool CloseZipReader(ZipReader reader);
bool CloseZipWriter(ZipWriter writer);

// One member of an archive to write.
struct SZipMember
{
  const char* name;
  IFile* source;
};
// Writes a new archive of the members (those whose source is a stream that
// is not empty) to the target's position. The archive is made in memory
// first, so that a failing target cannot break the archive writer half way;
// false when it cannot be made or the target takes it short.
bool WriteZipArchive(IFile& target, const std::vector<SZipMember>& members);

// Whether a member of that name exists (ASCII case ignored).
bool HasZipMember(ZipReader reader, const std::string& name);
// Extracts the member (ASCII case ignored) to the target's position; a
// memory file is sized to the member and rewound. `budget`, when given, is
// the number of bytes the caller still allows all its extractions and is
// reduced by the member's size before anything is allocated. False for a
// missing member and any refusal above; a target written in part is then
// emptied.
bool ExtractZipMember(ZipReader reader, const std::string& name, IFile& target, uint64_t* budget = nullptr);
// Adds a member, deflated at the default level, without date, attributes,
// extra fields or comment: a memory file whole, another stream from its
// position to its end. False on any failed write.
bool AddZipMember(ZipWriter writer, const std::string& name, IFile& source);

} // namespace qor
