#pragma once

// The two side files of a PTW recording, reached through the file system the
// recording was opened or created through:
// - ".inc", a keyword text header whose tags "IHFOV" and "IVFOV" hold the
//   field of view (microradians) as decimal text; other tags it may hold
//   belong to others and are kept;
// - ".obxset", whose whole content is the text of the per-file display
//   settings.
// On the disk, files are replaced through a temporary file, never rewritten
// in place.

#include <cstdint>
#include <string>

namespace qor {
class IFileSystem;
}

namespace qor::file {

// Display settings larger than this are not read: no settings text comes near
// it, and it bounds what a hostile side file can make the reader allocate.
inline constexpr uint64_t kPtwMaxSettingsSize = 16u << 20;

// Both tags present, non-empty and decimal numbers that a double holds; false,
// the outputs untouched, otherwise (also when the file is missing or does not
// load).
bool ReadPtwFieldOfView(IFileSystem* fileSystem, const std::wstring& incPath, double& horizontal, double& vertical);
// A new ".inc" file holding only the field of view, as the shortest texts
// that read back to the same values.
bool WritePtwFieldOfView(IFileSystem* fileSystem, const std::wstring& incPath, double horizontal, double vertical);
// Sets the field-of-view tags ("{:0.4f}") of the ".inc" file, which is
// created (with only those tags) when missing or unreadable; with `valid`
// clear, removes them. The file's other tags stay.
bool SavePtwFieldOfView(IFileSystem* fileSystem, const std::wstring& incPath, bool valid, double horizontal,
                        double vertical);
// Removes the two field-of-view tags and keeps the file with its other tags;
// true when the file holds none of them afterwards (a missing file holds
// none), false when it cannot be read or written.
bool RemovePtwFieldOfView(IFileSystem* fileSystem, const std::wstring& incPath);

// The whole ".obxset" file; false, the text untouched, when it is missing,
// cannot be read whole, or is larger than kPtwMaxSettingsSize.
bool ReadPtwSettings(IFileSystem* fileSystem, const std::wstring& path, std::string& text);
// Replaces the file with the text; false when it cannot be written whole.
bool WritePtwSettings(IFileSystem* fileSystem, const std::wstring& path, const std::string& text);
// True when the file is gone afterwards (deleted, or missing before).
bool RemovePtwSettings(IFileSystem* fileSystem, const std::wstring& path);

} // namespace qor::file
