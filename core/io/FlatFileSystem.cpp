#include "core/io/FlatFileSystem.h"

#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"

namespace qor {

namespace {

SDirectoryEntry MakeDirectoryEntry(std::wstring name, std::wstring path)
{
  SDirectoryEntry entry;
  entry.name = std::move(name);
  entry.path = std::move(path);
  entry.kind = SDirectoryEntry::KindDirectory;
  entry.size = 0;
  entry.modified = CDateTime::Now();
  return entry;
}

} // namespace

CFlatFileSystem::CFlatFileSystem() = default;

CFlatFileSystem::~CFlatFileSystem() = default;

bool CFlatFileSystem::OnEntryFound(SDirectoryEntry&)
{
  return true;
}

std::wstring CFlatFileSystem::GetFullPath(const std::wstring& path)
{
  std::wstring full;
  if (!path.empty() && path[0] == L'/')
    full = path;
  else
    full = ResolvePath(m_currentDirectory, path, L'/');
  return NormalizePathSeparators(std::move(full), L'/');
}

SDirectoryEntry CFlatFileSystem::GetInfo(const std::wstring& path)
{
  const std::wstring full = GetFullPath(path);
  for (SDirectoryEntry& entry : m_entries) {
    if (EqualsNoCase(entry.path, full)) {
      OnEntryFound(entry);
      return entry;
    }
  }
  const std::wstring prefix = AppendPathSeparator(full, L'/');
  for (const SDirectoryEntry& entry : m_entries) {
    if (StartsWithNoCase(entry.path, prefix)) {
      std::wstring directory = RemoveTrailingPathSeparator(prefix);
      if (directory.empty())
        directory = L"/"; // the root
      std::wstring name = GetFileName(directory == L"/" ? std::wstring() : directory);
      return MakeDirectoryEntry(std::move(name), std::move(directory));
    }
  }
  return SDirectoryEntry();
}

SDirectoryListing CFlatFileSystem::Enumerate(const std::wstring& directory, const std::wstring& patterns)
{
  SDirectoryListing listing;
  listing.fileSystem = this;
  std::wstring base = directory.empty() ? m_currentDirectory : NormalizePathSeparators(directory, L'/');
  base = AppendPathSeparator(std::move(base), L'/');
  listing.directory = base;
  const std::wstring patternList = patterns.empty() ? std::wstring(L"*") : patterns;

  for (const SDirectoryEntry& entry : m_entries) {
    if (!StartsWithNoCase(entry.path, base))
      continue;
    const std::wstring_view remainder = std::wstring_view(entry.path).substr(base.size());
    const std::size_t slash = remainder.find(L'/');
    const std::wstring child(remainder.substr(0, slash));
    if (child.empty())
      continue;
    if (!MatchWildcardListW(patternList, child))
      continue;
    bool listed = false;
    for (const SDirectoryEntry& existing : listing.entries) {
      if (EqualsNoCase(existing.name, child)) {
        listed = true;
        break;
      }
    }
    if (listed)
      continue;
    if (slash == std::wstring_view::npos)
      listing.entries.push_back(entry);
    else
      listing.entries.push_back(MakeDirectoryEntry(child, base + child));
  }
  return listing;
}

bool CFlatFileSystem::SetCurrentDirectory(const std::wstring& path)
{
  if (!IsDirectory(path))
    return false;
  m_currentDirectory = AppendPathSeparator(GetFullPath(path), L'/');
  return true;
}

bool CFlatFileSystem::AddDirectoryEntry(const std::wstring& path, bool recursive)
{
  const std::wstring full = GetFullPath(path);
  if (recursive) {
    std::vector<std::wstring> components;
    SplitPath(components, full);
    std::wstring prefix;
    for (const std::wstring& component : components) {
      prefix = CombinePath(prefix, component, L'/');
      if (!AddDirectoryEntry(prefix, false))
        return false;
    }
    return true;
  }
  // The root is never stored: it exists as soon as anything lies beneath it.
  if (full == L"/")
    return true;
  const SDirectoryEntry info = GetInfo(full);
  if (info.kind != SDirectoryEntry::KindNone)
    return (info.kind & SDirectoryEntry::KindDirectory) != 0;
  std::wstring parent = GetDirectoryName(full);
  if (parent.empty())
    parent = L"/";
  if (parent != L"/" && !IsDirectory(parent))
    return false;
  m_entries.push_back(MakeDirectoryEntry(GetFileName(full), full));
  return true;
}

bool CFlatFileSystem::RemoveFileEntry(const std::wstring& path)
{
  for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
    if (EqualsNoCase(it->path, path)) {
      if ((it->kind & SDirectoryEntry::KindFile) == 0)
        return false;
      m_entries.erase(it);
      return true;
    }
  }
  return true;
}

bool CFlatFileSystem::RemoveDirectoryEntry(const std::wstring& path, bool recursive)
{
  const std::wstring full = GetFullPath(path);
  if (recursive) {
    const SDirectoryListing listing = Enumerate(full, L"*");
    for (const SDirectoryEntry& child : listing.entries) {
      if ((child.kind & SDirectoryEntry::KindFile) == 0)
        RemoveDirectoryEntry(child.path, true);
      else
        RemoveFileEntry(child.path);
    }
    return RemoveDirectoryEntry(full, false);
  }
  if (!Enumerate(full, L"*").entries.empty())
    return false;
  for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
    if (EqualsNoCase(it->path, full)) {
      if ((it->kind & SDirectoryEntry::KindDirectory) == 0)
        return false;
      m_entries.erase(it);
      return true;
    }
  }
  return true;
}

} // namespace qor
