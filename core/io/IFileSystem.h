#pragma once

// How the program names and opens files.
//
// Readers and writers receive a file system and a path instead of opening
// files themselves, so the same code runs on disk files (qor::CFileSystem), on
// flat catalogues of named entries and on the entries of container files.
// Paths are wide text (UTF-16 units) and accept '\' and '/' as separators.

#include "core/base/DateTime.h"
#include "core/base/KeyValueList.h"
#include "core/io/IFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qor {

// Open flags, a uint32 of bits (OpenFile, CFile::Open, IFile::Reopen).
//
// Disposition: the first matching bit in the order OpenAlways, OpenExisting,
// CreateAlways, CreateNew wins; none of them means open existing.
// Attributes and DeleteOnClose/WriteThrough count only when a bit of
// 0xFFF000 is set. Sharing bits have no meaning on POSIX systems and are
// accepted and ignored.
enum EOpenFlags : uint32_t
{
  OpenAlways = 0x1,   // open, creating the file when missing
  OpenExisting = 0x2, // open; fail when missing
  CreateNew = 0x4,    // create; fail when the file exists
  CreateAlways = 0x8, // create, truncating an existing file
  AccessRead = 0x10,
  AccessWrite = 0x20,
  Append = 0x40, // after opening, move to the end (positioned writes stay possible)
  ShareWrite = 0x100,
  ShareRead = 0x200,
  DenyRead = 0x400,
  DenyWrite = 0x800,
  AttrNormal = 0x1000,
  AttrReadOnly = 0x2000, // a created file gets no write permission
  AttrHidden = 0x4000,
  AttrSystem = 0x8000,
  AttrTemporary = 0x10000,
  DeleteOnClose = 0x100000, // the name is gone as soon as the file is open
  WriteThrough = 0x200000,  // synchronous data writes
};

// The masks the flag rules are stated in.
inline constexpr uint32_t kOpenDispositionMask = 0xF;
inline constexpr uint32_t kOpenShareMask = 0xF00;
inline constexpr uint32_t kOpenAttributeMask = 0xFFF000;

// Common combinations.
inline constexpr uint32_t kOpenReadExisting = OpenExisting | AccessRead;                    // 0x12
inline constexpr uint32_t kOpenReadWriteExisting = OpenExisting | AccessRead | AccessWrite; // 0x32
inline constexpr uint32_t kOpenCreateWrite = CreateAlways | AccessWrite;                    // 0x28
inline constexpr uint32_t kOpenCreateReadWrite = CreateAlways | AccessRead | AccessWrite;   // 0x38
inline constexpr uint32_t kOpenCreateNewWrite = CreateNew | AccessWrite;                    // 0x24

// One file or directory as a file system reports it.
struct SDirectoryEntry
{
  // Kind bits.
  static constexpr int32_t KindDirectory = 1;
  static constexpr int32_t KindFile = 2;
  static constexpr int32_t KindReadOnly = 4;
  // Only the top bit: nothing was found.
  static constexpr int32_t KindNone = INT32_MIN;

  std::wstring name; // the entry's own name
  std::wstring path; // its full path
  int32_t kind = KindNone;
  uint64_t size = 0;
  CDateTime modified; // time of the last write
  CKeyValueList properties;
};

class IFileSystem;

// The entries of one directory.
struct SDirectoryListing
{
  IFileSystem* fileSystem = nullptr; // not owned
  std::wstring directory;
  std::vector<SDirectoryEntry> entries;
};

// The interface every file system implements. ImportFile to CopyWithin are
// fast paths a file system may offer; it announces them through
// GetCapabilities, and the copy operations below use them only then.
class IFileSystem
{
public:
  // Capability bits.
  static constexpr uint32_t CapabilityCopyWithin = 0x2; // CopyWithin works
  static constexpr uint32_t CapabilityTransfer = 0x4;   // ImportFile .. ReadFileToStream work

  IFileSystem() = default;
  IFileSystem(const IFileSystem&) = delete;
  IFileSystem& operator=(const IFileSystem&) = delete;
  virtual ~IFileSystem();

  virtual uint32_t GetCapabilities();
  // A new stream, or null when the file cannot be opened.
  virtual std::unique_ptr<IFile> OpenFile(const std::wstring& path, uint32_t openFlags) = 0;

  // Transfer fast paths; the defaults do nothing and return false.
  virtual bool ImportFile(IFileSystem* sourceSystem, const std::wstring& sourcePath, const std::wstring& targetPath,
                          bool overwrite, ProgressCallback progress, void* context);
  virtual bool ExportFile(const std::wstring& sourcePath, IFileSystem* targetSystem, const std::wstring& targetPath,
                          bool overwrite, ProgressCallback progress, void* context);
  // count bytes from the source's current position.
  virtual bool WriteFileFromStream(IFile* source, const std::wstring& targetPath, uint64_t count, bool overwrite,
                                   ProgressCallback progress, void* context);
  // The whole source.
  virtual bool WriteFileFromStream(IFile* source, const std::wstring& targetPath, bool overwrite,
                                   ProgressCallback progress, void* context);
  virtual bool ReadFileToStream(const std::wstring& path, IFile* target, ProgressCallback progress, void* context);
  virtual bool CopyWithin(const std::wstring& sourcePath, const std::wstring& targetPath, bool overwrite,
                          ProgressCallback progress, void* context);

  // directory empty: the current directory; patterns empty: every entry.
  virtual SDirectoryListing Enumerate(const std::wstring& directory, const std::wstring& patterns) = 0;
  // Kind KindNone when the path does not exist.
  virtual SDirectoryEntry GetInfo(const std::wstring& path) = 0;
  virtual bool DeleteFile(const std::wstring& path) = 0;
  virtual bool CreateDirectory(const std::wstring& path, bool recursive) = 0;
  virtual bool RemoveDirectory(const std::wstring& path, bool recursive) = 0;
  virtual bool SetCurrentDirectory(const std::wstring& path) = 0;
  virtual bool FileExists(const std::wstring& path);  // IsFile
  virtual bool IsFile(const std::wstring& path);      // GetInfo has KindFile
  virtual bool IsDirectory(const std::wstring& path); // GetInfo has KindDirectory
  virtual std::wstring GetCurrentDirectory() = 0;
  virtual std::wstring GetFullPath(const std::wstring& path) = 0;

  // Copies a file between two file systems (or within one), through the
  // fast paths a file system offers, else by opening both ends. Without
  // overwrite an existing target makes the copy fail. A failed generic copy
  // deletes what it wrote. Copying a file onto itself fails without touching it.
  static bool CopyFile(IFileSystem* sourceSystem, const std::wstring& sourcePath, IFileSystem* targetSystem,
                       const std::wstring& targetPath, bool overwrite, ProgressCallback progress = nullptr,
                       void* context = nullptr);

  // Copies an existing file into the target's current position.
  bool CopyFileToStream(const std::wstring& path, IFile* target, ProgressCallback progress = nullptr,
                        void* context = nullptr);

  // Writes the whole source (from its beginning), or count bytes from its
  // current position, into a file of the target system; a failed copy deletes
  // the target.
  static bool WriteStreamToFile(IFile* source, IFileSystem* targetSystem, const std::wstring& targetPath,
                                bool overwrite, ProgressCallback progress = nullptr, void* context = nullptr);
  static bool WriteStreamToFile(IFile* source, IFileSystem* targetSystem, const std::wstring& targetPath,
                                uint64_t count, bool overwrite, ProgressCallback progress = nullptr,
                                void* context = nullptr);

  // The open flags of a copy target: CreateAlways (0x28) or CreateNew (0x24) with write access.
  static constexpr uint32_t GetTargetOpenFlags(bool overwrite) { return overwrite ? 0x28u : 0x24u; }
};

// ---------------------------------------------------------------------------
// Prefix registry

// (prefix, file system) pairs in registration order; the file systems are not owned.
using FileSystemRegistry = std::vector<std::pair<std::wstring, IFileSystem*>>;

// The process-wide registry, created on first use. Register at start-up only:
// registering while another thread resolves is not protected.
FileSystemRegistry& GetFileSystemRegistry();
// Appends the pair (duplicates are not checked).
void RegisterFileSystem(FileSystemRegistry& registry, std::wstring prefix, IFileSystem* fileSystem);
// The file system a path names, with its prefix removed from the path:
// - "file:" (exact case) gives the operating-system file system; "file:", then
//   a leading "//" are removed, then a '/' in front of a drive letter
//   ("file:///C:/a" -> "C:/a"); an absolute POSIX path keeps its '/'
//   ("file:///home/u/a" -> "/home/u/a").
// - otherwise the first registered prefix the path begins with (exact case)
//   is removed, then a leading "//", and its file system returned;
// - otherwise null and the path unchanged.
IFileSystem* ResolveFileSystem(FileSystemRegistry& registry, std::wstring& path);

// ---------------------------------------------------------------------------
// Flat accessors for callers that cannot use the classes. Every text is UTF-8
// in a new C string from DuplicateCString, released with FreeCString. A null
// listing or entry gives null, 0 or an empty text.

char* ListingGetDirectory(const SDirectoryListing* listing);
int64_t ListingGetCount(const SDirectoryListing* listing);
// A new copy of the entry (release with EntryFree), or null when the index is not below the count.
SDirectoryEntry* ListingGetEntry(const SDirectoryListing* listing, uint32_t index);
// Destroys a listing allocated with new (null allowed).
void ListingFree(SDirectoryListing* listing);

char* EntryGetName(const SDirectoryEntry* entry);
char* EntryGetPath(const SDirectoryEntry* entry);
int32_t EntryGetKind(const SDirectoryEntry* entry);
uint64_t EntryGetSize(const SDirectoryEntry* entry);
SDateTimeParts EntryGetModified(const SDirectoryEntry* entry);
int EntryGetPropertyCount(const SDirectoryEntry* entry);
char* EntryGetPropertyName(const SDirectoryEntry* entry, int index);
// The value stored under the key of property index; an empty text when absent.
char* EntryGetPropertyValue(const SDirectoryEntry* entry, int index);
// Destroys an entry allocated with new (null allowed).
void EntryFree(SDirectoryEntry* entry);

// ---------------------------------------------------------------------------
// String-copy hooks: a host that releases the texts itself installs its own
// allocator. Set them before use; they are not meant to change while texts
// are handed out.

using CStringHook = char* (*)(const char* text);
using WCStringHook = wchar_t* (*)(const wchar_t* text, uint64_t a, uint64_t b, uint64_t c);

// Null removes the hook.
void SetCStringHook(CStringHook hook);
void SetWCStringHook(WCStringHook hook);
// The hook's copy; without one a copy from the C library (strdup/wcsdup).
// Without a hook a null text gives null.
char* DuplicateCString(const char* text);
wchar_t* DuplicateWCString(const wchar_t* text, uint64_t a, uint64_t b, uint64_t c);
// free() when no hook of that kind is installed; with one installed nothing,
// since the host owns what its hook allocated.
void FreeCString(char* text);
void FreeWCString(wchar_t* text);

} // namespace qor
