#pragma once

// How the calibration files are opened, written and found beside each other.

#include "core/io/IFileSystem.h"

#include <functional>
#include <string>
#include <string_view>

namespace qor {

// Open flags of a shared read of an existing file.
inline constexpr uint32_t kOpenSharedRead = OpenExisting | AccessRead | ShareRead;

// Runs the writer on a file created at the path. On the disks the new content
// goes to a temporary file that replaces the target only when the writer
// succeeded, so a failed write leaves any earlier file as it was; other file
// systems get the file created (or truncated) and written in place. False
// when the file cannot be created, the writer fails or the replacement does.
bool WriteWholeFile(IFileSystem& fileSystem, const std::wstring& path, const std::function<bool(IFile&)>& writer);

// An existing regular file (on the disks asked of the system itself: the
// file system's entry kinds count pipes and devices as files).
bool IsRegularFile(IFileSystem& fileSystem, const std::wstring& path);

// A name that stays inside the folder it is joined to: not empty, no '/',
// '\\', ':' or NUL, not "." or "..".
bool IsBareFileName(std::string_view name);

// The path of the file that a name read from a file (its content is not
// trusted) names beside that file: the folder joined with the name, when the
// name is bare and names a regular file there. Empty otherwise, so that such
// a name never reaches elsewhere, nor opens a device or a pipe.
std::wstring ResolveSiblingFile(IFileSystem& fileSystem, const std::wstring& folder, std::string_view name);

} // namespace qor
