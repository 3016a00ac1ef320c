/*
 * Keeps two angles as tags of a keyword text file, and a settings text as the whole content of
 * another file. The functions share no state: each gets the file system and the path, and a null
 * file system makes it fail. The tag functions load the header, change two tags and save it again,
 * while the settings functions pass the bytes through unparsed. Outputs are assigned after the
 * last check, so a failed read leaves the caller's values alone.
 */
#include "core/file/ptw/PTWSideFiles.h"

#include "core/base/ValueText.h"
#include "core/io/FileSystem.h"
#include "core/io/IFileSystem.h"
#include "core/markup/KeywordHeader.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <system_error>
#include <typeinfo>

namespace qor::file {

namespace {

constexpr const char* kHorizontalTag = "IHFOV";
constexpr const char* kVerticalTag = "IVFOV";

// A decimal number at the start of the text that a double holds.
bool ParseNumber(const std::string& text, double& value)
{
  // from_chars ignores the locale and skips no leading blanks: " 1.5" is refused, while "1.5x"
  // gives 1.5 because the text after the number is not looked at.
  const char* const first = text.data();
  const char* const last = first + text.size();
  double parsed = 0.0;
  const auto [end, error] = std::from_chars(first, last, parsed);
  // from_chars accepts "inf" and "nan" as numbers, hence the extra test for a finite value.
  if (error != std::errc() || end == first || !std::isfinite(parsed))
    return false;
  value = parsed;
  return true;
}

bool IsDisk(IFileSystem* fileSystem)
{
  // Compares the exact dynamic type, so a class derived from CFileSystem does not count. The
  // pointer must not be null, since typeid would then throw.
  return typeid(*fileSystem) == typeid(CFileSystem);
}

} // namespace

bool ReadPtwFieldOfView(IFileSystem* fileSystem, const std::wstring& incPath, double& horizontal, double& vertical)
{
  if (fileSystem == nullptr || !fileSystem->IsFile(incPath))
    return false;
  CKeywordHeader header;
  if (!header.Load(fileSystem, incPath))
    return false;
  const std::string horizontalText = header[kHorizontalTag].GetValue();
  const std::string verticalText = header[kVerticalTag].GetValue();
  // Parsed into locals first: a good horizontal text with a bad vertical one must not change
  // either output.
  double h = 0.0;
  double v = 0.0;
  if (!ParseNumber(horizontalText, h) || !ParseNumber(verticalText, v))
    return false;
  horizontal = h;
  vertical = v;
  return true;
}

bool WritePtwFieldOfView(IFileSystem* fileSystem, const std::wstring& incPath, double horizontal, double vertical)
{
  if (fileSystem == nullptr)
    return false;
  CKeywordHeader header;
  header.InitNew(false);
  header.SetTag(kHorizontalTag, DoubleToString(horizontal));
  header.SetTag(kVerticalTag, DoubleToString(vertical));
  return header.Save(fileSystem, incPath, false);
}

bool SavePtwFieldOfView(IFileSystem* fileSystem, const std::wstring& incPath, bool valid, double horizontal,
                        double vertical)
{
  if (fileSystem == nullptr)
    return false;
  CKeywordHeader header;
  // A file that exists but does not load is treated like a missing one, and the save below then
  // replaces it.
  if (!fileSystem->IsFile(incPath) || !header.Load(fileSystem, incPath))
    header.InitNew(false);
  if (valid) {
    // Rounded to four decimals, so 272.72727 is stored as "272.7273".
    header.SetTag(kHorizontalTag, fmt::format("{:0.4f}", horizontal));
    header.SetTag(kVerticalTag, fmt::format("{:0.4f}", vertical));
  } else {
    header.RemoveTag(kHorizontalTag);
    header.RemoveTag(kVerticalTag);
  }
  return header.Save(fileSystem, incPath, false);
}

bool RemovePtwFieldOfView(IFileSystem* fileSystem, const std::wstring& incPath)
{
  if (fileSystem == nullptr)
    return false;
  if (!fileSystem->IsFile(incPath))
    return true;
  CKeywordHeader header;
  if (!header.Load(fileSystem, incPath))
    return false;
  const bool removedHorizontal = header.RemoveTag(kHorizontalTag);
  const bool removedVertical = header.RemoveTag(kVerticalTag);
  // Without either tag the content is already as wanted, and the file is not rewritten.
  if (!removedHorizontal && !removedVertical)
    return true;
  return header.Save(fileSystem, incPath, false);
}

bool ReadPtwSettings(IFileSystem* fileSystem, const std::wstring& path, std::string& text)
{
  if (fileSystem == nullptr || !fileSystem->IsFile(path))
    return false;
  const std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenReadExisting);
  if (file == nullptr)
    return false;
  const uint64_t size = file->GetSize();
  // Tested before the allocation; it also keeps the cast to 32 bits below from losing anything.
  if (size > kPtwMaxSettingsSize)
    return false;
  std::string content(static_cast<std::size_t>(size), '\0');
  if (!file->ReadBytes(content.data(), static_cast<uint32_t>(size)))
    return false;
  text = std::move(content);
  return true;
}

bool WritePtwSettings(IFileSystem* fileSystem, const std::wstring& path, const std::string& text)
{
  // WriteBytes gets a 32-bit count, so a longer text would be cut by the cast.
  if (fileSystem == nullptr || text.size() > UINT32_MAX)
    return false;
  const auto size = static_cast<uint32_t>(text.size());
  const auto write = [&text, size](IFile& file) { return file.WriteBytes(text.data(), size); };
  // The same lambda serves both ways: here it fills the file that ReplaceFileAtomically hands it,
  // below the one opened at the path itself.
  if (IsDisk(fileSystem))
    return ReplaceFileAtomically(path, write);
  const std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenCreateWrite);
  if (file == nullptr)
    return false;
  const bool written = write(*file);
  file->Close();
  return written;
}

bool RemovePtwSettings(IFileSystem* fileSystem, const std::wstring& path)
{
  if (fileSystem == nullptr)
    return false;
  // A failed deletion still counts as success when no file is there.
  return fileSystem->DeleteFile(path) || !fileSystem->IsFile(path);
}

} // namespace qor::file
