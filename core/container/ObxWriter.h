#pragma once

// Packs files from disk into one container file (see ObxFileSystem.h).

#include <cstdint>
#include <string>
#include <vector>

namespace qor {

class IFileSystem;

// Progress of a container export, handed over to the writer, which releases
// it once before it returns.
struct SProgressDelegate
{
  // Called after each piece of contents is written; returning true cancels.
  using CallFunction = bool (*)(void* context, uint64_t done, uint64_t total);
  using ReleaseFunction = void (*)(void* context);

  CallFunction call = nullptr;
  void* context = nullptr;
  ReleaseFunction release = nullptr;

  // Calls release (when set) with the context, then clears all three fields.
  void Release();
};

// The entry names a container gives files at these full paths: each path
// relative to the files' common directory ('/' between components), a
// single file its bare name.
std::vector<std::string> GetObxEntryNames(const std::vector<std::wstring>& fullPaths);

// Writes the container at outputPath holding the input files, in their order,
// each named by its path relative to the inputs' common directory (a single
// input gets its bare file name); header text (UTF-8) and trailer bytes as
// given. Always on the operating-system file system.
//
// The container is written to a temporary file in the output's folder and
// renamed over the output only when it is complete, so a failed or cancelled
// export leaves an earlier file of that name as it was. Each input's size is
// taken before the copy and exactly that many bytes are copied; an input that
// has shrunk fails the export. Refused without touching anything: a missing
// input or one that is not a file, an output that is one of the inputs, two
// inputs with the same name, too many inputs, and a header text longer than
// the format allows. The delegate is released in every case.
//
// True when the container was written completely.
bool WriteObxContainer(const std::wstring& outputPath, const std::vector<std::wstring>& inputPaths,
                       const std::string& headerText, const void* trailerData, uint32_t trailerLength,
                       SProgressDelegate delegate);
// The same with the inputs read from another file system (the entries of an
// open container, for example); the output is always on the disk. Entry
// names follow the inputs' paths in that file system.
bool WriteObxContainer(const std::wstring& outputPath, IFileSystem* inputFileSystem,
                       const std::vector<std::wstring>& inputPaths, const std::string& headerText,
                       const void* trailerData, uint32_t trailerLength, SProgressDelegate delegate);

} // namespace qor
