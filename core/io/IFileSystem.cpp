/*
 * Copies files between file systems and streams, picks a file system by path prefix and offers
 * listings through flat functions. A copy first asks GetCapabilities whether a file system moves
 * the data itself; otherwise it opens the files, lets IFile::CopyTo transfer the bytes and deletes
 * a target file left incomplete. The default transfer methods refuse and the default capabilities
 * are 0, so a derived class must change both together. The registry and the two string hooks are
 * process-wide state. Strings from the flat functions go back through FreeCString, entry copies
 * through EntryFree.
 */
#include "core/io/IFileSystem.h"

#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/io/FileSystem.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace qor {

IFileSystem::~IFileSystem() = default;

uint32_t IFileSystem::GetCapabilities()
{
  return 0;
}

bool IFileSystem::ImportFile(IFileSystem*, const std::wstring&, const std::wstring&, bool, ProgressCallback, void*)
{
  return false;
}

bool IFileSystem::ExportFile(const std::wstring&, IFileSystem*, const std::wstring&, bool, ProgressCallback, void*)
{
  return false;
}

bool IFileSystem::WriteFileFromStream(IFile*, const std::wstring&, uint64_t, bool, ProgressCallback, void*)
{
  return false;
}

bool IFileSystem::WriteFileFromStream(IFile*, const std::wstring&, bool, ProgressCallback, void*)
{
  return false;
}

bool IFileSystem::ReadFileToStream(const std::wstring&, IFile*, ProgressCallback, void*)
{
  return false;
}

// CopyFile comes here only when CapabilityCopyWithin is set; with CapabilityTransfer alone this
// refusal is never reached from there.
bool IFileSystem::CopyWithin(const std::wstring&, const std::wstring&, bool, ProgressCallback, void*)
{
  return false;
}

// A directory at that path does not count.
bool IFileSystem::FileExists(const std::wstring& path)
{
  return IsFile(path);
}

bool IFileSystem::IsFile(const std::wstring& path)
{
  // The kind is tested as a bit, not compared as a whole value.
  return (GetInfo(path).kind & SDirectoryEntry::KindFile) != 0;
}

bool IFileSystem::IsDirectory(const std::wstring& path)
{
  return (GetInfo(path).kind & SDirectoryEntry::KindDirectory) != 0;
}

namespace {

// Shifts the progress of one step of a multi-step copy so that the caller
// sees one transfer.
struct SProgressOffset
{
  ProgressCallback callback;
  void* context;
  // Added to the total of each report, as done below is added to its progress.
  uint64_t total;
  uint64_t done;
};

// Stands in for the caller's callback, with an SProgressOffset as its context. The callback inside
// must not be null, so this function is passed on only when the caller gave one.
void ReportWithOffset(uint64_t total, uint64_t done, void* context)
{
  const auto* offset = static_cast<const SProgressOffset*>(context);
  offset->callback(total + offset->total, done + offset->done, offset->context);
}

// Whether the two paths name one file: for disk files by device and inode,
// within another file system by the full path.
bool IsSameTarget(IFileSystem* sourceSystem, const std::wstring& sourcePath, IFileSystem* targetSystem,
                  const std::wstring& targetPath)
{
  // Two CFileSystem objects reach the same disk, so here the pointers need not be equal.
  if (dynamic_cast<CFileSystem*>(sourceSystem) && dynamic_cast<CFileSystem*>(targetSystem))
    return CFileSystem::IsSameFile(sourcePath, targetPath);
  if (sourceSystem != targetSystem)
    return false;
  const std::wstring fullSource = sourceSystem->GetFullPath(sourcePath);
  // An empty full path identifies nothing, so two paths that both resolve to empty are not taken
  // for the same file.
  return !fullSource.empty() && fullSource == targetSystem->GetFullPath(targetPath);
}

// Export into a scratch file of the operating-system file system, then import
// from it. The scratch file lives in a private directory made for this copy,
// which is removed afterwards whatever the outcome.
bool CopyThroughTemporaryFile(IFileSystem* system, const std::wstring& sourcePath, const std::wstring& targetPath,
                              bool overwrite, ProgressCallback progress, void* context)
{
  CFileSystem* disk = CFileSystem::GetInstance();
  const std::wstring directory = disk->CreateTempDirectory();
  if (directory.empty())
    return false;
  const std::wstring scratch = CombinePath(directory, L"copy.tmp", L'/');
  // The size is what each step lacks of the whole: the export adds it to the total, the import to
  // the total and to the bytes done.
  const uint64_t size = system->GetInfo(sourcePath).size;

  // For 100 bytes, an export that reports 0 to 100 of 100 reaches the caller as 0 to 100 of 200,
  // and the import then as 100 to 200 of 200.
  SProgressOffset exportOffset{progress, context, size, 0};
  // The scratch file may always be overwritten; the caller's overwrite flag matters only for the
  // import. The offset record lives on the stack, so the callback context is valid only during
  // this call.
  bool ok = system->ExportFile(sourcePath, disk, scratch, true, progress ? ReportWithOffset : nullptr,
                               progress ? &exportOffset : context);
  if (ok) {
    SProgressOffset importOffset{progress, context, size, size};
    ok = system->ImportFile(disk, scratch, targetPath, overwrite, progress ? ReportWithOffset : nullptr,
                            progress ? &importOffset : context);
  }
  // Runs after a failed export too, and recursively, because the scratch file may still be inside.
  disk->RemoveDirectory(directory, true);
  return ok;
}

} // namespace

bool IFileSystem::CopyFile(IFileSystem* sourceSystem, const std::wstring& sourcePath, IFileSystem* targetSystem,
                           const std::wstring& targetPath, bool overwrite, ProgressCallback progress, void* context)
{
  if (!sourceSystem || !targetSystem)
    return false;
  // Inside one file system CopyWithin comes first, as it needs no scratch file. With neither
  // capability the copy falls through to the plain stream copy below.
  if (sourceSystem == targetSystem) {
    const uint32_t capabilities = sourceSystem->GetCapabilities();
    if (capabilities & CapabilityCopyWithin)
      return sourceSystem->CopyWithin(sourcePath, targetPath, overwrite, progress, context);
    if (capabilities & CapabilityTransfer)
      return CopyThroughTemporaryFile(sourceSystem, sourcePath, targetPath, overwrite, progress, context);
  } else {
    // When both sides can transfer, the source's ExportFile is used and the target is not asked.
    if (sourceSystem->GetCapabilities() & CapabilityTransfer)
      return sourceSystem->ExportFile(sourcePath, targetSystem, targetPath, overwrite, progress, context);
    if (targetSystem->GetCapabilities() & CapabilityTransfer)
      return targetSystem->ImportFile(sourceSystem, sourcePath, targetPath, overwrite, progress, context);
  }

  // Opening the target with CreateAlways would empty a source that is the
  // same file under another name before a byte is copied.
  if (IsSameTarget(sourceSystem, sourcePath, targetSystem, targetPath))
    return false;

  // The source is opened first, so a missing source fails before the target is created or emptied.
  std::unique_ptr<IFile> source = sourceSystem->OpenFile(sourcePath, kOpenReadExisting);
  if (!source)
    return false;
  std::unique_ptr<IFile> target = targetSystem->OpenFile(targetPath, GetTargetOpenFlags(overwrite));
  if (!target)
    return false;
  const bool ok = source->CopyTo(target.get(), progress, context);
  // Releases the target before a possible DeleteFile, so that this function no longer holds the
  // file it removes.
  target.reset();
  if (!ok)
    targetSystem->DeleteFile(targetPath);
  return ok;
}

bool IFileSystem::CopyFileToStream(const std::wstring& path, IFile* target, ProgressCallback progress, void* context)
{
  if (!target)
    return false;
  if (GetCapabilities() & CapabilityTransfer)
    return ReadFileToStream(path, target, progress, context);
  // Read access to an existing file only: a missing file is a failure, not an
  // empty file created on the way.
  std::unique_ptr<IFile> source = OpenFile(path, kOpenReadExisting);
  if (!source)
    return false;
  // Writes from the target's current position on. After a failure the bytes written so far stay
  // there, since the stream belongs to the caller.
  return source->CopyTo(target, progress, context);
}

namespace {

// The count is a pointer so that null can mean the whole stream, while 0 remains a valid count.
// Without a count CopyTo rewinds the source; with one it starts at the source's current position.
bool WriteStream(IFile* source, IFileSystem* targetSystem, const std::wstring& targetPath, const uint64_t* count,
                 bool overwrite, ProgressCallback progress, void* context)
{
  if (!source || !targetSystem)
    return false;
  if (targetSystem->GetCapabilities() & IFileSystem::CapabilityTransfer) {
    if (count)
      return targetSystem->WriteFileFromStream(source, targetPath, *count, overwrite, progress, context);
    return targetSystem->WriteFileFromStream(source, targetPath, overwrite, progress, context);
  }
  std::unique_ptr<IFile> target = targetSystem->OpenFile(targetPath, IFileSystem::GetTargetOpenFlags(overwrite));
  if (!target)
    return false;
  const bool ok =
      count ? source->CopyTo(target.get(), progress, context, *count) : source->CopyTo(target.get(), progress, context);
  target.reset();
  if (!ok)
    targetSystem->DeleteFile(targetPath);
  return ok;
}

} // namespace

bool IFileSystem::WriteStreamToFile(IFile* source, IFileSystem* targetSystem, const std::wstring& targetPath,
                                    bool overwrite, ProgressCallback progress, void* context)
{
  return WriteStream(source, targetSystem, targetPath, nullptr, overwrite, progress, context);
}

bool IFileSystem::WriteStreamToFile(IFile* source, IFileSystem* targetSystem, const std::wstring& targetPath,
                                    uint64_t count, bool overwrite, ProgressCallback progress, void* context)
{
  return WriteStream(source, targetSystem, targetPath, &count, overwrite, progress, context);
}

// ---------------------------------------------------------------------------
// Prefix registry

FileSystemRegistry& GetFileSystemRegistry()
{
  // Built on the first call, so code that runs during static initialisation can already register.
  // Only this construction is guarded; changes to the registry take no lock here.
  static FileSystemRegistry registry;
  return registry;
}

// The registry keeps the bare pointer, so the file system must outlive its entry. Equal prefixes
// are not rejected; the earlier one is found first.
void RegisterFileSystem(FileSystemRegistry& registry, std::wstring prefix, IFileSystem* fileSystem)
{
  registry.emplace_back(std::move(prefix), fileSystem);
}

IFileSystem* ResolveFileSystem(FileSystemRegistry& registry, std::wstring& path)
{
  if (path.starts_with(L"file:")) {
    path.erase(0, 5);
    if (path.starts_with(L"//"))
      path.erase(0, 2);
    // "/C:/x" is a Windows path behind a URL's '/'; "/home/x" is absolute as it stands.
    if (path.size() >= 3 && path[0] == L'/' && HasDriveLetter(std::wstring_view(path).substr(1)))
      path.erase(0, 1);
    return CFileSystem::GetInstance();
  }
  // The first match in order of registration wins, so a longer prefix must be registered before a
  // shorter one that it begins with. The comparison is case-sensitive.
  for (const auto& [prefix, fileSystem] : registry) {
    if (!path.starts_with(prefix))
      continue;
    path.erase(0, prefix.size());
    if (path.starts_with(L"//"))
      path.erase(0, 2);
    return fileSystem;
  }
  // Nothing matched, and path is still as the caller passed it.
  return nullptr;
}

// ---------------------------------------------------------------------------
// Flat accessors

namespace {

// The narrow string is a temporary that dies with this statement, so the caller gets its own copy.
// A null listing or entry arrives here as an empty text.
char* CopyOut(const std::wstring& text)
{
  return DuplicateCString(ToNarrow(text).c_str());
}

} // namespace

char* ListingGetDirectory(const SDirectoryListing* listing)
{
  return CopyOut(listing ? listing->directory : std::wstring());
}

int64_t ListingGetCount(const SDirectoryListing* listing)
{
  return listing ? static_cast<int64_t>(listing->entries.size()) : 0;
}

SDirectoryEntry* ListingGetEntry(const SDirectoryListing* listing, uint32_t index)
{
  if (!listing || index >= listing->entries.size())
    return nullptr;
  // A separate copy that stays valid after ListingFree; the caller releases it with EntryFree.
  return new SDirectoryEntry(listing->entries[index]);
}

void ListingFree(SDirectoryListing* listing)
{
  delete listing;
}

char* EntryGetName(const SDirectoryEntry* entry)
{
  return CopyOut(entry ? entry->name : std::wstring());
}

char* EntryGetPath(const SDirectoryEntry* entry)
{
  return CopyOut(entry ? entry->path : std::wstring());
}

int32_t EntryGetKind(const SDirectoryEntry* entry)
{
  return entry ? entry->kind : SDirectoryEntry::KindNone;
}

uint64_t EntryGetSize(const SDirectoryEntry* entry)
{
  return entry ? entry->size : 0;
}

SDateTimeParts EntryGetModified(const SDirectoryEntry* entry)
{
  return entry ? entry->modified.ToParts() : SDateTimeParts{};
}

int EntryGetPropertyCount(const SDirectoryEntry* entry)
{
  return entry ? entry->properties.GetCount() : 0;
}

namespace {

std::string PropertyKey(const SDirectoryEntry* entry, int index)
{
  // The index is signed, so negative values are turned away before the cast to size_t.
  if (!entry || index < 0 || index >= entry->properties.GetCount())
    return {};
  return entry->properties.GetEntries()[static_cast<size_t>(index)].name;
}

} // namespace

char* EntryGetPropertyName(const SDirectoryEntry* entry, int index)
{
  return DuplicateCString(PropertyKey(entry, index).c_str());
}

char* EntryGetPropertyValue(const SDirectoryEntry* entry, int index)
{
  // Finds the value through the name at that index, so name and value calls with the same index
  // belong together.
  const std::string key = PropertyKey(entry, index);
  return DuplicateCString(entry ? entry->properties.Get(key).c_str() : "");
}

void EntryFree(SDirectoryEntry* entry)
{
  delete entry;
}

// ---------------------------------------------------------------------------
// String-copy hooks

namespace {

// Atomic because strings may be copied on one thread while a hook is set on another. The release
// store and acquire load make what was written before setting the hook visible to the thread that
// calls it.
std::atomic<CStringHook> g_cStringHook{nullptr};
std::atomic<WCStringHook> g_wcStringHook{nullptr};

} // namespace

// Set the hook before the first string is handed out and leave it in place: FreeCString looks at
// the hook of the moment, not at the one that made the string.
void SetCStringHook(CStringHook hook)
{
  g_cStringHook.store(hook, std::memory_order_release);
}

void SetWCStringHook(WCStringHook hook)
{
  g_wcStringHook.store(hook, std::memory_order_release);
}

char* DuplicateCString(const char* text)
{
  // The hook replaces the copy entirely and also receives a null text, so it has to cope with one.
  // It is loaded once, so the pointer tested is the pointer called.
  if (CStringHook hook = g_cStringHook.load(std::memory_order_acquire))
    return hook(text);
  return text ? strdup(text) : nullptr;
}

// The three numbers matter only to a hook; the plain copy ignores them.
wchar_t* DuplicateWCString(const wchar_t* text, uint64_t a, uint64_t b, uint64_t c)
{
  if (WCStringHook hook = g_wcStringHook.load(std::memory_order_acquire))
    return hook(text, a, b, c);
  return text ? wcsdup(text) : nullptr;
}

void FreeCString(char* text)
{
  // Without a hook the text came from strdup and belongs to free. With one, its memory is the
  // hook's business and may not come from malloc, so nothing is released here.
  if (!g_cStringHook.load(std::memory_order_acquire))
    free(text);
}

void FreeWCString(wchar_t* text)
{
  // Follows the wide hook alone; the two hooks are independent, so a wide string must not go to
  // FreeCString.
  if (!g_wcStringHook.load(std::memory_order_acquire))
    free(text);
}

} // namespace qor
