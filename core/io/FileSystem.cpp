/*
 * Carries out path, directory and whole-file operations with POSIX and Linux calls, and replaces
 * files atomically. Wide paths pass through ToNativePath before they reach the system, and its
 * empty result stands for a path that cannot be used. Listings and single lookups meet in
 * MakeEntry, which turns a stat result into an entry. CAtomicFileWriter keeps its state between
 * calls: a begin call creates a temporary beside the target, the caller fills it, and Commit
 * renames it over the target or Discard removes it. A move to another device builds on that same
 * replacement when it may overwrite, and otherwise on an exclusively created copy.
 */
#include "core/io/FileSystem.h"

#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <typeinfo>
#include <unistd.h>
#include <vector>

namespace qor {

namespace {

// Deeper trees are not removed: every level holds one descriptor.
constexpr int kMaxRemoveDepth = 256;

bool SameInode(const struct stat& a, const struct stat& b)
{
  // An inode number is unique only within its device, so both must agree. Hard links to one file
  // compare as the same.
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int64_t FileTimeTicks(const struct timespec& time)
{
  // Counts in units of 100 ns: seconds times 10,000,000, plus nanoseconds / 100, plus the offset
  // of the Unix epoch. 2 s and 500 ns give 20,000,005 before the offset. Overflow yields -1, and
  // MakeEntry leaves the time unset for any negative result.
  int64_t ticks;
  if (__builtin_mul_overflow(static_cast<int64_t>(time.tv_sec), int64_t{10000000}, &ticks) ||
      __builtin_add_overflow(ticks, static_cast<int64_t>(time.tv_nsec / 100), &ticks) ||
      __builtin_add_overflow(ticks, kFileTimeUnixEpoch, &ticks))
    return -1;
  return ticks;
}

SDirectoryEntry MakeEntry(const struct stat& status, std::wstring name, std::wstring path)
{
  SDirectoryEntry entry;
  entry.name = std::move(name);
  entry.path = std::move(path);
  const bool directory = S_ISDIR(status.st_mode);
  entry.kind = directory ? SDirectoryEntry::KindDirectory : SDirectoryEntry::KindFile;
  // Looks at the owner's write bit alone, not at whether this process could write;
  // ClearReadOnlyAttribute sets the same bit.
  if (!(status.st_mode & S_IWUSR))
    entry.kind |= SDirectoryEntry::KindReadOnly;
  entry.size = directory || status.st_size < 0 ? 0 : static_cast<uint64_t>(status.st_size);
  const int64_t ticks = FileTimeTicks(status.st_mtim);
  if (ticks >= 0)
    entry.modified = CDateTime::FromFileTime(ticks, CDateTime::Utc);
  return entry;
}

// Name order of NTFS directories: ASCII letters folded to upper case, units
// compared by value; names equal under folding by their exact units.
bool NameLess(const SDirectoryEntry& a, const SDirectoryEntry& b)
{
  const size_t count = std::min(a.name.size(), b.name.size());
  for (size_t i = 0; i < count; ++i) {
    // Folding 'b' (98) gives 66, which puts it before '_' (95); by raw values it would come after.
    // Letters outside ASCII keep their values.
    auto fold = [](wchar_t unit) -> uint32_t {
      const auto value = static_cast<uint32_t>(unit);
      return value >= 'a' && value <= 'z' ? value - ('a' - 'A') : value;
    };
    const uint32_t x = fold(a.name[i]);
    const uint32_t y = fold(b.name[i]);
    if (x != y)
      return x < y;
  }
  if (a.name.size() != b.name.size())
    return a.name.size() < b.name.size();
  // Reached by names that differ in ASCII case at most: "A" (65) goes before "a" (97). Without
  // this step two such names would tie and std::sort could leave them in either order.
  return a.name < b.name;
}

// The names of a directory except "." and "..".
bool ReadNames(DIR* directory, std::vector<std::string>& names)
{
  if (!directory)
    return false;
  while (const dirent* item = readdir(directory)) {
    if (std::strcmp(item->d_name, ".") == 0 || std::strcmp(item->d_name, "..") == 0)
      continue;
    // The name is copied because a later readdir may overwrite the entry it returned.
    names.emplace_back(item->d_name);
  }
  return true;
}

// Lists a directory into the listing, keeping the names the filter accepts.
void ListDirectory(SDirectoryListing& listing, const std::string& nativeDirectory,
                   const std::function<bool(const std::wstring&)>& accept)
{
  DIR* directory = opendir(nativeDirectory.c_str());
  // A directory that cannot be opened leaves the listing without entries; the caller gets no
  // separate sign of failure.
  if (!directory)
    return;
  std::vector<std::string> names;
  ReadNames(directory, names);
  // This descriptor belongs to the directory stream and ends with closedir, so the lookups below
  // must come before it. Looking names up relative to it saves building a native path for each
  // one.
  const int descriptor = dirfd(directory);
  for (const std::string& nativeName : names) {
    std::wstring name = ToWide(nativeName);
    if (!accept(name))
      continue;
    // Links are described by what they point to; a dangling one by itself.
    struct stat status
    {
    };
    if (fstatat(descriptor, nativeName.c_str(), &status, 0) != 0 &&
        fstatat(descriptor, nativeName.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
      continue;
    // The path has to be built before the next statement moves the name away.
    std::wstring path = CombinePath(listing.directory, name, L'/');
    listing.entries.push_back(MakeEntry(status, std::move(name), std::move(path)));
  }
  closedir(directory);
  std::sort(listing.entries.begin(), listing.entries.end(), NameLess);
}

// Removes everything inside the open directory without following links and
// without leaving its device. Failures are left for the final rmdir to show.
void EmptyDirectory(int directoryDescriptor, dev_t device, int depth)
{
  if (depth >= kMaxRemoveDepth)
    return;
  // Opens the directory a second time because closedir also closes the descriptor that fdopendir
  // took over. The caller's descriptor stays usable for the lookups and removals below.
  const int listDescriptor = openat(directoryDescriptor, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listDescriptor < 0)
    return;
  DIR* directory = fdopendir(listDescriptor);
  if (!directory) {
    // When fdopendir fails it has not taken the descriptor, so it must be closed here.
    close(listDescriptor);
    return;
  }
  // The names are gathered and the stream closed before anything is removed. Removal therefore
  // cannot disturb the reading, and no second descriptor per level stays open during the
  // recursion.
  std::vector<std::string> names;
  ReadNames(directory, names);
  closedir(directory);

  for (const std::string& name : names) {
    struct stat status
    {
    };
    if (fstatat(directoryDescriptor, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
      continue;
    // Links land here too, as the lookup did not follow them: the link goes and its target stays.
    if (!S_ISDIR(status.st_mode)) {
      unlinkat(directoryDescriptor, name.c_str(), 0);
      continue;
    }
    if (status.st_dev != device)
      continue; // a mount point: its contents belong to another file system
    // O_NOFOLLOW makes the open fail if a link has taken the directory's place since the lookup.
    const int child = openat(directoryDescriptor, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (child >= 0) {
      struct stat opened
      {
      };
      // Replaced between the look and the open: leave it.
      const bool same = fstat(child, &opened) == 0 && SameInode(opened, status);
      if (same)
        EmptyDirectory(child, device, depth + 1);
      close(child);
      if (!same)
        continue;
    }
    // Also tried when the child could not be opened, since an empty directory can be removed
    // without being read. One that still holds something makes this call fail and stays.
    unlinkat(directoryDescriptor, name.c_str(), AT_REMOVEDIR);
  }
}

std::wstring FitPath(std::wstring path)
{
  // A path of exactly kMaxPathUnits still fits; one unit more gives the empty string, which stands
  // for failure.
  if (path.size() > CFileSystem::kMaxPathUnits)
    return {};
  return path;
}

// The permissions a newly created file gets from 0666 under the umask.
mode_t NewFilePermissions()
{
  // Used when /proc cannot be read or has no such line, giving 0644. The line is read from /proc
  // because umask(2) can report the mask only by setting a new one for the whole process. A mask
  // of 0077 gives 0666 & ~0077 = 0600.
  mode_t mask = 022;
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    constexpr std::string_view kUmask = "Umask:";
    while (std::fgets(line, sizeof(line), status)) {
      std::string_view text(line);
      if (!text.starts_with(kUmask))
        continue;
      text.remove_prefix(kUmask.size());
      while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
      unsigned value = 0;
      if (std::from_chars(text.data(), text.data() + text.size(), value, 8).ec == std::errc())
        mask = static_cast<mode_t>(value & 0777);
      break;
    }
    std::fclose(status);
  }
  return 0666 & ~mask;
}

// Copies a regular file to another device for a move: into a new file when
// the target must not exist, else through an atomic replacement. The source
// is removed only after the copy is complete.
bool MoveAcrossDevices(const std::string& source, const std::string& target, const std::wstring& wideTarget,
                       bool replaceExisting)
{
  struct stat status
  {
  };
  // Directories, links and special files are refused, so a move of those between devices fails.
  if (lstat(source.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
    return false;
  const int sourceDescriptor = open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (sourceDescriptor < 0)
    return false;
  CFile input;
  // The stream owns the descriptor from here on and closes it on each way out.
  input.Attach(sourceDescriptor, ToWide(source), true, false);

  bool ok;
  if (replaceExisting) {
    // The IFile handed to the lambda is the replacement writer's own m_file, which is what the
    // cast below relies on. A false return discards the temporary and leaves the old target in
    // place.
    ok = ReplaceFileAtomically(wideTarget, [&](IFile& output) {
      if (!input.CopyTo(&output))
        return false;
      // A moved file keeps its own permissions and times, not those of the file it replaces.
      const int descriptor = static_cast<CFile&>(output).GetDescriptor();
      fchmod(descriptor, status.st_mode & 07777);
      const struct timespec times[2] = {status.st_atim, status.st_mtim};
      // Set after the copy, because writing would move the modification time again.
      futimens(descriptor, times);
      return true;
    });
  } else {
    // O_EXCL makes the open fail if the target exists, including when it appeared after the failed
    // rename.
    const int targetDescriptor =
        open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, status.st_mode & 07777);
    if (targetDescriptor < 0)
      return false;
    CFile output;
    output.Attach(targetDescriptor, wideTarget, false, true);
    // The data must be on disk before the source is unlinked below; otherwise a crash could lose
    // both copies.
    ok = input.CopyTo(&output) && output.Sync();
    if (ok) {
      const struct timespec times[2] = {status.st_atim, status.st_mtim};
      // Needs the descriptor still open, so it comes before output.Close().
      futimens(targetDescriptor, times);
    }
    output.Close();
    if (!ok)
      unlink(target.c_str());
  }
  input.Close();
  if (!ok)
    return false;
  // When replacing, the copy stays even if this fails: the previous target is already gone, and
  // removing the copy would leave nothing under that name.
  if (unlink(source.c_str()) != 0) {
    // Not moved after all: take the copy back rather than leave two files.
    if (!replaceExisting)
      unlink(target.c_str());
    return false;
  }
  return true;
}

} // namespace

// ---------------------------------------------------------------------------

CFileSystem::~CFileSystem() = default;

CFileSystem* CFileSystem::GetInstance()
{
  // Built on the first call; the language makes that initialisation happen once even with several
  // threads.
  static CFileSystem instance;
  return &instance;
}

std::string CFileSystem::ToNativePath(const std::wstring& path)
{
  // An embedded null would cut the name short at c_str() and make the call act on a different
  // path, so such a path becomes empty.
  if (path.find(L'\0') != std::wstring::npos)
    return {};
  std::string native = ToNarrow(path);
  // Both separators are accepted: "a\b.txt" becomes "a/b.txt".
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

std::wstring CFileSystem::GetTempDirectory()
{
  const char* directory = std::getenv("TMPDIR");
  // A TMPDIR that is set but empty counts as not set.
  if (directory && *directory)
    return ToWide(directory);
  return L"/tmp";
}

bool CFileSystem::IsSameFile(const std::wstring& a, const std::wstring& b)
{
  const std::string nativeA = ToNativePath(a);
  const std::string nativeB = ToNativePath(b);
  struct stat statusA
  {
  };
  struct stat statusB
  {
  };
  // stat follows links, so a link and its target are the same file, as are two hard links. A path
  // that cannot be looked up gives false.
  if (nativeA.empty() || nativeB.empty() || stat(nativeA.c_str(), &statusA) != 0 ||
      stat(nativeB.c_str(), &statusB) != 0)
    return false;
  return SameInode(statusA, statusB);
}

std::unique_ptr<IFile> CFileSystem::OpenFile(const std::wstring& path, uint32_t openFlags)
{
  return CFile::Create(path, openFlags);
}

SDirectoryListing CFileSystem::Enumerate(const std::wstring& directory, const std::wstring& patterns)
{
  SDirectoryListing listing;
  listing.fileSystem = this;
  // An empty directory means the current one; if that cannot be found either, the listing comes
  // back empty.
  listing.directory = directory.empty() ? GetCurrentDirectory() : directory;
  const std::string native = ToNativePath(listing.directory);
  if (native.empty())
    return listing;
  ListDirectory(listing, native,
                [&](const std::wstring& name) { return patterns.empty() || MatchWildcardListW(patterns, name); });
  return listing;
}

SDirectoryListing CFileSystem::EnumeratePattern(const std::wstring& pattern)
{
  SDirectoryListing listing;
  listing.fileSystem = this;
  listing.directory = GetDirectoryName(pattern);
  // "/x*" lies in the root, which has no directory part of its own.
  if (listing.directory.empty() && !pattern.empty() && IsPathSeparator(pattern[0]))
    listing.directory = L"/";
  std::wstring namePattern = GetFileName(pattern);
  // On POSIX "*.*" would miss names without a dot, such as "Makefile", so it is widened to match
  // them as well.
  if (namePattern == L"*.*")
    namePattern = L"*";
  if (namePattern.empty() || namePattern.find(L'\0') != std::wstring::npos)
    return listing;
  // A pattern without a directory part reads ".", while listing.directory stays empty.
  const std::string native = listing.directory.empty() ? std::string(".") : ToNativePath(listing.directory);
  if (native.empty())
    return listing;
  ListDirectory(listing, native,
                [&](const std::wstring& name) { return WildcardMatch(namePattern.c_str(), name.c_str()); });
  return listing;
}

SDirectoryEntry CFileSystem::GetInfo(const std::wstring& path)
{
  std::wstring trimmed = RemoveTrailingPathSeparator(path);
  if (trimmed.empty() && !path.empty())
    trimmed = L"/"; // the root
  const std::string native = ToNativePath(trimmed);
  struct stat status
  {
  };
  // Follows links without a second try on the link itself, so a dangling link gives an empty entry
  // here although a listing shows it.
  if (native.empty() || stat(native.c_str(), &status) != 0)
    return {};
  std::wstring fullPath = GetFullPath(trimmed);
  // The name comes from the full path, so that "." is reported under the directory's real name;
  // the given path serves when no full path could be formed.
  std::wstring name = GetFileName(fullPath.empty() ? trimmed : fullPath);
  if (name.empty())
    name = L"/";
  return MakeEntry(status, std::move(name), std::move(fullPath));
}

bool CFileSystem::DeleteFile(const std::wstring& path)
{
  // POSIX removes a name whatever the file's own permissions, so the
  // read-only bit needs no clearing (and a chmod would follow a link to a
  // file that is not being deleted).
  const std::string native = ToNativePath(path);
  return !native.empty() && unlink(native.c_str()) == 0;
}

bool CFileSystem::CreateDirectory(const std::wstring& path, bool recursive)
{
  // Without recursion an existing directory is a failure; with it, an existing directory is a
  // success.
  if (!recursive) {
    const std::string native = ToNativePath(path);
    return !native.empty() && mkdir(native.c_str(), 0777) == 0;
  }
  std::vector<std::wstring> components;
  SplitPath(components, path);
  // "//x" is no share here but an absolute path.
  if (IsUncPath(path))
    components.insert(components.begin(), L"/");
  if (components.empty())
    return false;

  bool ok = true;
  std::wstring prefix;
  for (const std::wstring& component : components) {
    // Grows the path by one component per turn, so for "a/b" first "a" and then "a/b" is looked up
    // and, if absent, created.
    prefix = prefix.empty() ? component : CombinePath(prefix, component, L'/');
    const std::string native = ToNativePath(prefix);
    if (native.empty())
      return false;
    struct stat status
    {
    };
    if (stat(native.c_str(), &status) == 0) {
      if (!S_ISDIR(status.st_mode))
        ok = false; // a file stands where a directory is needed
      continue;
    }
    // Another process may create the directory between the stat and the mkdir; EEXIST is accepted
    // if a directory now stands there.
    if (mkdir(native.c_str(), 0777) != 0 &&
        !(errno == EEXIST && stat(native.c_str(), &status) == 0 && S_ISDIR(status.st_mode)))
      ok = false;
  }
  return ok;
}

bool CFileSystem::RemoveDirectory(const std::wstring& path, bool recursive)
{
  std::string native = ToNativePath(path);
  if (native.empty())
    return false;
  if (!recursive)
    return rmdir(native.c_str()) == 0;

  // A trailing '/' would make the system follow a final link.
  while (native.size() > 1 && native.back() == '/')
    native.pop_back();
  // The second test catches spellings that only normalise to the root, such as "/tmp/..".
  if (native == "/" || GetFullPath(path) == L"/")
    return false;
  struct stat status
  {
  };
  if (lstat(native.c_str(), &status) != 0)
    return true; // nothing there
  if (S_ISLNK(status.st_mode)) {
    struct stat target
    {
    };
    // For a link to a directory just the link is removed. A dangling link or one to a file is
    // refused.
    return stat(native.c_str(), &target) == 0 && S_ISDIR(target.st_mode) && unlink(native.c_str()) == 0;
  }
  if (!S_ISDIR(status.st_mode))
    return false;
  const int descriptor = open(native.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor >= 0) {
    struct stat opened
    {
    };
    // Empties the directory only if the opened one is still the one examined above. Its device is
    // passed down as the limit for the whole tree.
    if (fstat(descriptor, &opened) == 0 && SameInode(opened, status))
      EmptyDirectory(descriptor, status.st_dev, 0);
    close(descriptor);
  }
  // The overall answer: anything left inside, for whatever reason, makes rmdir fail.
  return rmdir(native.c_str()) == 0;
}

bool CFileSystem::SetCurrentDirectory(const std::wstring& path)
{
  const std::string native = ToNativePath(path);
  // The current directory belongs to the whole process, so this changes how relative paths resolve
  // in all its threads.
  return !native.empty() && chdir(native.c_str()) == 0;
}

std::wstring CFileSystem::GetCurrentDirectory()
{
  // With a null buffer and size 0, Linux's getcwd allocates as much as it needs; the result must
  // go back through free.
  char* directory = getcwd(nullptr, 0);
  if (!directory)
    return {};
  std::wstring result = ToWide(directory);
  std::free(directory);
  return FitPath(std::move(result));
}

namespace {

// An absolute path that the normalisation below would return unchanged: no
// backslash, no empty part but a trailing one, no "." or ".." part. Every
// file opened by its full path (a folder's thousands of pictures) asks.
bool IsNormalAbsolutePath(const std::wstring& path)
{
  if (path.empty() || path[0] != L'/')
    return false;
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] == L'\\')
      return false;
    // The last separator has no part after it and is allowed, which also lets "/" itself through.
    if (path[i] != L'/' || i + 1 == path.size())
      continue;
    // The part after this separator.
    const size_t end = std::min(path.find(L'/', i + 1), path.size());
    const size_t length = end - i - 1;
    // Comparing just `length` units of ".." covers both cases: "/a/./b" matches with length 1 and
    // "/a/../b" with length 2, while "/a/.b" passes. A length of 0 is a doubled separator.
    if (length == 0 || (length <= 2 && path.compare(i + 1, length, L"..", length) == 0))
      return false;
  }
  return true;
}

} // namespace

std::wstring CFileSystem::GetFullPath(const std::wstring& path)
{
  if (path.empty())
    return {};
  if (IsNormalAbsolutePath(path))
    return FitPath(std::wstring(path));
  // The work is on the text alone: the path need not exist and links are not resolved. With
  // /home/u as current directory, "../x/./y/" becomes "/home/x/y/".
  std::wstring combined;
  if (!IsPathSeparator(path[0])) {
    combined = GetCurrentDirectory();
    if (combined.empty())
      return {};
    combined += L'/';
  }
  combined += path;

  // The views point into `combined`, which must stay unchanged until the result is assembled.
  std::vector<std::wstring_view> stack;
  for (std::wstring_view part : SplitView(std::wstring_view(combined), L"/\\")) {
    if (part.empty() || part == L".")
      continue;
    if (part == L"..") {
      // A ".." at the root has nothing to remove and is dropped, so "/../a" gives "/a".
      if (!stack.empty())
        stack.pop_back();
      continue;
    }
    stack.push_back(part);
  }
  std::wstring result;
  for (std::wstring_view part : stack) {
    result += L'/';
    result += part;
  }
  if (result.empty())
    result = L"/";
  else if (IsPathSeparator(path.back()))
    result += L'/';
  return FitPath(std::move(result));
}

std::wstring CFileSystem::CreateTempFileName()
{
  std::string name = ToNativePath(CombinePath(GetTempDirectory(), L"timXXXXXX.tmp", L'/'));
  if (name.empty())
    return {};
  // The 4 is the length of ".tmp", which tells mkostemps where the six X's end. It fills them in
  // within `name` and creates the file, which stays behind empty and keeps the name taken.
  const int descriptor = mkostemps(name.data(), 4, O_CLOEXEC);
  if (descriptor < 0)
    return {};
  close(descriptor);
  return ToWide(name);
}

std::unique_ptr<IFile> CFileSystem::CreateTempFile()
{
  std::string name = ToNativePath(CombinePath(GetTempDirectory(), L"timXXXXXX.tmp", L'/'));
  if (name.empty())
    return nullptr;
  const int descriptor = mkostemps(name.data(), 4, O_CLOEXEC);
  if (descriptor < 0)
    return nullptr;
  // Nameless from the start: nobody can open it by name, and it cannot outlive the stream.
  unlink(name.c_str());
  auto file = std::make_unique<CFile>();
  // The stream still reports the path it was created under, though the name is already gone.
  file->Attach(descriptor, ToWide(name), true, true);
  return file;
}

std::wstring CFileSystem::CreateTempDirectory()
{
  std::string name = ToNativePath(CombinePath(GetTempDirectory(), L"timXXXXXX", L'/'));
  // mkdtemp writes the chosen name into the buffer and creates the directory with access for its
  // owner alone.
  if (name.empty() || !mkdtemp(name.data()))
    return {};
  return ToWide(name);
}

bool CFileSystem::RenameFile(const std::wstring& source, const std::wstring& target)
{
  return RenameFile(source, target, false);
}

bool CFileSystem::RenameFile(const std::wstring& source, const std::wstring& target, bool replaceExisting)
{
  const std::string nativeSource = ToNativePath(source);
  const std::string nativeTarget = ToNativePath(target);
  if (nativeSource.empty() || nativeTarget.empty())
    return false;

  if (replaceExisting) {
    if (rename(nativeSource.c_str(), nativeTarget.c_str()) == 0)
      return true;
    return errno == EXDEV && MoveAcrossDevices(nativeSource, nativeTarget, target, true);
  }

  // The system checks for the target and renames in one step, so no other process can slip a file
  // in between.
  if (renameat2(AT_FDCWD, nativeSource.c_str(), AT_FDCWD, nativeTarget.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  const int error = errno;
  if (error == EXDEV)
    return MoveAcrossDevices(nativeSource, nativeTarget, target, false);
  // These three errors can mean that the flag is not supported, and lead on to the fallbacks
  // below; others are final.
  if (error != EINVAL && error != ENOSYS && error != ENOTSUP)
    return false;

  // A file system without the no-replace rename: a hard link fails on an
  // existing target just as atomically.
  if (link(nativeSource.c_str(), nativeTarget.c_str()) == 0) {
    // For a moment both names exist. If the source name cannot be removed, the new one is taken
    // back and the source remains.
    if (unlink(nativeSource.c_str()) == 0)
      return true;
    unlink(nativeTarget.c_str());
    return false;
  }
  if (errno == EEXIST)
    return false;
  // No hard links here (or a directory): check, then rename.
  struct stat status
  {
  };
  // lstat makes a dangling link count as an existing target, which the rename would otherwise
  // overwrite.
  if (lstat(nativeTarget.c_str(), &status) == 0)
    return false;
  return rename(nativeSource.c_str(), nativeTarget.c_str()) == 0;
}

bool ClearReadOnlyAttribute(const std::wstring& path)
{
  const std::string native = CFileSystem::ToNativePath(path);
  struct stat status
  {
  };
  if (native.empty() || stat(native.c_str(), &status) != 0)
    return false;
  if (status.st_mode & S_IWUSR)
    return true;
  // 07777 strips the file-type bits and keeps the permissions: 0444 becomes 0644. Links are
  // followed, so the target's mode changes.
  return chmod(native.c_str(), (status.st_mode & 07777) | S_IWUSR) == 0;
}

// ---------------------------------------------------------------------------
// Atomic replacement

CAtomicFileWriter::CAtomicFileWriter(std::wstring targetPath) : m_targetPath(std::move(targetPath)) {}

CAtomicFileWriter::~CAtomicFileWriter()
{
  // Removes a temporary that was not committed. After Commit the stored name is empty, so the
  // finished file is left alone.
  Discard();
}

bool CAtomicFileWriter::Begin()
{
  return Create(".tmp", false);
}

bool CAtomicFileWriter::BeginNamed(const std::wstring& suffix)
{
  Discard();
  const std::string native = ToNarrow(suffix);
  // A separator would name another folder and a null would cut the name short. The limit of 32 is
  // part of the length sum in Create.
  if (native.size() > 32 || native.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
    return false;
  return Create(native, true);
}

bool CAtomicFileWriter::Create(const std::string& suffix, bool named)
{
  Discard();
  m_target = CFileSystem::ToNativePath(m_targetPath);
  if (m_target.empty() || m_target.back() == '/')
    return false;
  // Replace the file a link points to, not the link.
  struct stat status
  {
  };
  if (lstat(m_target.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
    if (char* resolved = realpath(m_target.c_str(), nullptr)) {
      m_target = resolved;
      std::free(resolved);
    }
  }

  const size_t slash = m_target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : m_target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? m_target : m_target.substr(slash + 1);
  // The longest name is then 1 + 200 + 1 + 6 + 32 = 240 bytes: dot, base, dot, the six X's and the
  // suffix.
  if (base.size() > 200)
    base.resize(200); // room for the decoration within a 255-byte name
  // Placed in the target's own folder so that Commit's rename normally stays on one file system.
  // "/d/a.txt" with ".tmp" gives the template "/d/.a.txt.XXXXXX.tmp".
  m_temporary = folder + "." + base + ".XXXXXX" + suffix;
  const int descriptor = mkostemps(m_temporary.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
  if (descriptor < 0) {
    m_temporary.clear();
    return false;
  }

  // The rule, taken once: what the target is now decides.
  m_replacing = stat(m_target.c_str(), &status) == 0 && S_ISREG(status.st_mode);
  if (m_replacing) {
    m_mode = status.st_mode & 07777;
    m_owner = status.st_uid;
    m_group = status.st_gid;
  } else {
    m_mode = NewFilePermissions();
  }
  ApplyPermissions(descriptor);
  // A named temporary is closed at once because it will be written through its path; CloseNamed
  // opens it again at commit.
  if (named) {
    if (close(descriptor) != 0) {
      unlink(m_temporary.c_str());
      m_temporary.clear();
      return false;
    }
  } else {
    m_file.Attach(descriptor, ToWide(m_temporary), true, true);
  }
  m_named = named;
  m_active = true;
  return true;
}

void CAtomicFileWriter::ApplyPermissions(int descriptor) const
{
  if (m_replacing && fchown(descriptor, m_owner, m_group) != 0) {
    // Only a privileged process may give a file away; the content matters more.
  }
  // After the owner: a change of owner may clear the set-user and set-group bits.
  fchmod(descriptor, m_mode);
}

// The file a named writer left: still a regular file, flushed, and given the
// permissions and owner again.
bool CAtomicFileWriter::CloseNamed()
{
  // O_NOFOLLOW refuses a link put in the file's place, and O_NONBLOCK keeps the open from waiting
  // on a pipe before the type is checked.
  const int descriptor = open(m_temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0)
    return false;
  struct stat status
  {
  };
  bool ok = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
  if (ok) {
    // Repeated because whoever wrote by name may have created a new file there with other
    // permissions.
    ApplyPermissions(descriptor);
    ok = fsync(descriptor) == 0;
  }
  // close stands first so that it runs even when `ok` is already false.
  return close(descriptor) == 0 && ok;
}

IFile* CAtomicFileWriter::GetFile()
{
  // Null before a begin call, after Commit or Discard, and for a named replacement, which is
  // written through GetTemporaryPath instead.
  return m_active && !m_named ? &m_file : nullptr;
}

std::wstring CAtomicFileWriter::GetTemporaryPath() const
{
  return m_active ? ToWide(m_temporary) : std::wstring();
}

bool CAtomicFileWriter::Commit()
{
  if (!m_active)
    return false;
  bool ok;
  if (m_named) {
    ok = CloseNamed();
  } else {
    // Sync, close and rename must keep this order: renaming before the data is on disk could leave
    // an incomplete target after a crash.
    ok = m_file.Sync();
    const int descriptor = m_file.Detach();
    ok = close(descriptor) == 0 && ok;
  }
  ok = ok && rename(m_temporary.c_str(), m_target.c_str()) == 0;
  if (!ok) {
    // The target has not been touched at this point; only the temporary goes.
    unlink(m_temporary.c_str());
    m_temporary.clear();
    m_active = false;
    return false;
  }
  m_temporary.clear();
  m_active = false;

  // Make the rename itself durable.
  const size_t slash = m_target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : m_target.substr(0, slash + 1);
  const int folderDescriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderDescriptor >= 0) {
    // Its result does not change the answer, since the new file already stands under the target
    // name.
    fsync(folderDescriptor);
    close(folderDescriptor);
  }
  return true;
}

void CAtomicFileWriter::Discard()
{
  // May be called repeatedly and in any state: closing a closed stream does nothing, and an empty
  // name skips the unlink.
  m_file.Close();
  if (!m_temporary.empty()) {
    unlink(m_temporary.c_str());
    m_temporary.clear();
  }
  m_active = false;
  m_named = false;
}

bool MoveFileWithin(IFileSystem& fileSystem, const std::wstring& from, const std::wstring& to)
{
  // Compares the exact type, so a class derived from CFileSystem takes the general route of copy
  // and delete.
  if (typeid(fileSystem) == typeid(CFileSystem))
    return static_cast<CFileSystem&>(fileSystem).RenameFile(from, to);
  if (fileSystem.IsFile(to) || !IFileSystem::CopyFile(&fileSystem, from, &fileSystem, to, false))
    return false;
  return fileSystem.DeleteFile(from);
}

bool ReplaceFileAtomically(const std::wstring& path, const std::function<bool(IFile& file)>& writer)
{
  CAtomicFileWriter replacement(path);
  if (!replacement.Begin())
    return false;
  // A missing writer is treated like one that reports failure: the temporary goes and the target
  // keeps its content.
  if (!writer || !writer(*replacement.GetFile())) {
    replacement.Discard();
    return false;
  }
  return replacement.Commit();
}

bool ReplaceFileAtomically(const std::wstring& path, std::string_view content)
{
  return ReplaceFileAtomically(path,
                               [content](IFile& file) { return file.WriteLargeBlock(content.data(), content.size()); });
}

} // namespace qor
