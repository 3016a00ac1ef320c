/*
 * Checks, writes and locates files through IFileSystem, switching to native calls when the object
 * behind it is a CFileSystem.
 */
#include "core/calibration/FileAccess.h"

#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/io/FileSystem.h"

#include <sys/stat.h>

#include <memory>

namespace qor {

bool IsRegularFile(IFileSystem& fileSystem, const std::wstring& path)
{
  if (dynamic_cast<CFileSystem*>(&fileSystem) == nullptr)
    return fileSystem.IsFile(path);
  const std::string native = CFileSystem::ToNativePath(path);
  struct stat status
  {
  };
  // stat follows symbolic links, so a link to a regular file passes while folders, pipes and
  // devices do not.
  return !native.empty() && stat(native.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool WriteWholeFile(IFileSystem& fileSystem, const std::wstring& path, const std::function<bool(IFile&)>& writer)
{
  // Other file systems get the file created first and written in place.
  if (dynamic_cast<CFileSystem*>(&fileSystem) != nullptr)
    return ReplaceFileAtomically(path, writer);
  const std::unique_ptr<IFile> file = fileSystem.OpenFile(path, kOpenCreateWrite);
  if (!file)
    return false;
  const bool written = writer(*file);
  file->Flush();
  return written;
}

bool IsBareFileName(std::string_view name)
{
  if (name.empty() || name == "." || name == "..")
    return false;
  // The explicit length 4 keeps the zero byte in the set; without it the literal would end at the
  // colon.
  return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

std::wstring ResolveSiblingFile(IFileSystem& fileSystem, const std::wstring& folder, std::string_view name)
{
  // Checked before joining, so a name such as "../a" cannot lead out of the folder.
  if (!IsBareFileName(name))
    return {};
  std::wstring path = CombinePath(folder, ToWide(name), L'/');
  if (!IsRegularFile(fileSystem, path))
    return {};
  return path;
}

} // namespace qor
