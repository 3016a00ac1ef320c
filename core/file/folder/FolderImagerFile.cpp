/*
 * Presents a directory as one recording in which each file that a registered reader accepts is a
 * frame. Open lists and probes the entries, sorts them with CompareNatural and takes pixel type
 * and size from the first file. ReadFrame opens the file at the given index through the registry,
 * checks it against those values and keeps its reader as the current one. GetUnit and
 * FillReduceObjects ask that current reader, so their answers can depend on the frame read last.
 * Workspace text lives in side files next to the frames.
 */
#include "core/file/folder/FolderImagerFile.h"

#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/file/ImagerFileFactory.h"
#include "core/file/folder/FolderProbe.h"
#include "core/io/FileSystem.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/WorkspaceReduceObject.h"

#include <algorithm>
#include <typeinfo>

namespace qor::file {

namespace {

IImagerFile* CreateObject()
{
  return new (std::nothrow) CFolderImagerFile();
}

void DestroyObject(IImagerFile* file)
{
  delete dynamic_cast<CFolderImagerFile*>(file);
}

constexpr bool IsDigit(wchar_t unit)
{
  return unit >= L'0' && unit <= L'9';
}

// The end of the run of digits that starts at `at`.
std::size_t DigitRunEnd(std::wstring_view text, std::size_t at)
{
  while (at < text.size() && IsDigit(text[at]))
    ++at;
  return at;
}

// The first digit of the run [at, end) that is not a leading zero.
std::size_t SkipLeadingZeros(std::wstring_view text, std::size_t at, std::size_t end)
{
  // A run of zeros alone is skipped to its end and leaves a length of 0, so "0" and "000" count as
  // the same number.
  while (at < end && text[at] == L'0')
    ++at;
  return at;
}

} // namespace

int CompareNatural(std::wstring_view a, std::wstring_view b)
{
  // An identical beginning compares equal token by token: the comparison
  // starts where the strings first differ, moved back to the start of the
  // digit run that covers it (paths of one folder share all but the name).
  std::size_t i = static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
  // For "a100" and "a12" the first difference is at index 2. Starting there would compare "00"
  // with "2" and put 100 first; stepping back to index 1 compares 100 with 12.
  while (i > 0 && IsDigit(a[i - 1]))
    --i;
  // Everything before i is identical in both strings, so one index fits both. They drift apart
  // later when equal numbers have different counts of leading zeros.
  std::size_t j = i;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      // Two numbers of any length: without leading zeros, the longer is the
      // larger; of equal length, the first differing digit decides.
      const std::size_t aEnd = DigitRunEnd(a, i);
      const std::size_t bEnd = DigitRunEnd(b, j);
      const std::size_t aStart = SkipLeadingZeros(a, i, aEnd);
      const std::size_t bStart = SkipLeadingZeros(b, j, bEnd);
      // In "frame007" and "frame12" the runs end at 8 and 7 and start, without zeros, at 7 and 5.
      // The lengths 1 and 2 already decide that 7 goes first.
      const std::size_t aLength = aEnd - aStart;
      const std::size_t bLength = bEnd - bStart;
      if (aLength != bLength)
        return aLength < bLength ? -1 : 1;
      for (std::size_t k = 0; k < aLength; ++k) {
        if (a[aStart + k] != b[bStart + k])
          return a[aStart + k] < b[bStart + k] ? -1 : 1;
      }
      // Equal numbers are passed as a whole. For "a01b" and "a1c", i becomes 3 and j becomes 2,
      // and then "b" against "c" decides.
      i = aEnd;
      j = bEnd;
      continue;
    }
    // A digit facing a non-digit also arrives here and is ordered by its character code.
    const wchar_t x = ToLowerAscii(a[i]);
    const wchar_t y = ToLowerAscii(b[j]);
    if (x != y)
      return x < y ? -1 : 1;
    ++i;
    ++j;
  }
  // One string is used up and all before was equal, so the one with something left goes last:
  // "frame" comes before "frame2".
  if (i < a.size())
    return 1;
  if (j < b.size())
    return -1;
  return 0;
}

CFolderImagerFile::CFolderImagerFile() = default;

CFolderImagerFile::~CFolderImagerFile()
{
  Close();
}

bool CFolderImagerFile::RegisterFormat(CImagerFileFactory& factory)
{
  // The null entries are the callbacks for probing an opened file, for scoring and for the writer
  // extension, so the format is offered for reading by path only.
  return factory.Register(FormatName, &CreateObject, &DestroyObject, &ProbePath, nullptr, nullptr, nullptr, nullptr);
}

bool CFolderImagerFile::ProbePath(IFileSystem* fileSystem, const std::wstring& path, uint32_t /*flags*/)
{
  return fileSystem != nullptr && fileSystem->IsDirectory(path);
}

const char* CFolderImagerFile::GetTypeName()
{
  return FormatName;
}

bool CFolderImagerFile::Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t /*flags*/)
{
  // The earlier recording is released first, so a failed Open leaves no frames behind.
  Close();
  if (fileSystem == nullptr)
    return false;
  CImagerFileFactory& factory = CImagerFileFactory::GetInstance();

  std::vector<std::wstring> files;
  const SDirectoryListing listing = fileSystem->Enumerate(path, L"*");
  // Every probe of a file reads the one opened file.
  CFolderProbeFileSystem probes(*fileSystem);
  for (const SDirectoryEntry& entry : listing.entries) {
    // The kind is tested as a set of bits, so a directory is recognised whatever other bits are
    // set.
    if (entry.kind == SDirectoryEntry::KindNone || (entry.kind & SDirectoryEntry::KindDirectory) != 0)
      continue;
    // A listing may leave the full path empty; then it is built from the directory and the name.
    std::wstring full = entry.path.empty() ? CombinePath(path, entry.name, L'/') : entry.path;
    // The candidate is matched by its exact text, so it must be set before probing and with the
    // same string that CanOpen receives.
    probes.SetCandidate(full);
    if (factory.CanOpen(&probes, full, 0))
      files.push_back(std::move(full));
  }
  // Clearing the candidate lets go of the last probed file before the first frame is opened for
  // real.
  probes.SetCandidate({});
  if (files.empty())
    return false;
  // Different names can compare equal, such as "A1" and "a01". The stable sort keeps those in
  // listing order.
  std::stable_sort(files.begin(), files.end(),
                   [](const std::wstring& a, const std::wstring& b) { return CompareNatural(a, b) < 0; });
  // Frame indices have 32 bits. This limit makes the cast of the file count below exact.
  if (files.size() > UINT32_MAX)
    files.resize(UINT32_MAX);

  // The reader outlives this call, so it is opened on the caller's file system and not on the
  // local probing one.
  std::shared_ptr<IImagerFile> first = factory.Open(fileSystem, files.front(), 0);
  if (first == nullptr)
    return false;
  IImagerFileStream* const stream = first->GetStream(0);
  if (stream == nullptr)
    return false;
  // Members are set only from here on, when nothing can be refused any more; an earlier return
  // leaves the state that Close made.
  m_pixelType = stream->GetPixelType();
  m_width = stream->GetWidth();
  m_height = stream->GetHeight();
  m_frameCount = static_cast<uint32_t>(files.size());
  m_files = std::move(files);
  m_current = std::move(first);
  // The file system is not owned. It must stay alive until Close, since every ReadFrame opens a
  // file through it.
  m_fileSystem = fileSystem;
  m_fileName = path;
  return true;
}

void CFolderImagerFile::Close()
{
  m_current.reset();
  m_files.clear();
  // With a count of 0, ReadFrame refuses every index. Pixel type and size keep their last values.
  m_frameCount = 0;
  m_fileSystem = nullptr;
}

EElementType CFolderImagerFile::GetPixelType()
{
  return m_pixelType;
}

EUnit CFolderImagerFile::GetUnit()
{
  // Without a current reader, the base class supplies the unit.
  IImagerFileStream* const stream = m_current != nullptr ? m_current->GetStream(0) : nullptr;
  return stream != nullptr ? stream->GetUnit() : IImagerFileStream::GetUnit();
}

uint16_t CFolderImagerFile::GetWidth()
{
  return static_cast<uint16_t>(m_width);
}

uint16_t CFolderImagerFile::GetHeight()
{
  return static_cast<uint16_t>(m_height);
}

uint32_t CFolderImagerFile::GetFrameCount()
{
  return m_frameCount;
}

bool CFolderImagerFile::ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set)
{
  if (frame >= m_frameCount || frame >= m_files.size() || m_fileSystem == nullptr)
    return false;
  std::shared_ptr<IImagerFile> reader = CImagerFileFactory::GetInstance().Open(m_fileSystem, m_files[frame], 0);
  if (reader == nullptr)
    return false;
  // The inner reader gets this recording's stream number before it reads, because the frame
  // information is looked up under that number afterwards.
  reader->SetStreamNumber(m_streamNumber);
  IImagerFileStream* const stream = reader->GetStream(0);
  // All frames must share the layout reported by the getters. If the first file is 640 x 480, a
  // 512 x 512 file fails here, and the earlier reader stays current.
  if (stream == nullptr || stream->GetPixelType() != m_pixelType || stream->GetWidth() != m_width ||
      stream->GetHeight() != m_height)
    return false;
  // The member now keeps the reader alive, so `stream` remains usable below. The reader stays
  // current even if the read fails.
  m_current = std::move(reader);

  const bool headerOnly = image.width == 0 || image.height == 0 || image.planes == 0;
  // The inner index is 0 whatever frame was asked for: frame 7 is the first frame of m_files[7].
  const bool read = headerOnly ? stream->ReadFrameHeader(0, preset, set) : stream->ReadFrame(image, 0, preset, set);
  if (!read)
    return false;
  // The inner reader was asked for frame 0, so the index within the folder is put in its place.
  if (auto frameInfo = set.GetFrameInfoForStream(m_streamNumber, preset, false))
    frameInfo->frame = frame;
  return true;
}

bool CFolderImagerFile::ReadFrameHeader(uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set)
{
  // The empty view sends ReadFrame down its header-only branch, so the file is still opened and
  // checked against the first one.
  TypedImageView none;
  none.type = EElementType::none;
  none.data = nullptr;
  none.width = 0;
  none.height = 0;
  none.planes = 0;
  none.stride = 0;
  none.byteSize = 0;
  return ReadFrame(none, frame, preset, set);
}

bool CFolderImagerFile::ReadSettingsFile(const std::wstring& path, std::string& text)
{
  if (m_fileSystem == nullptr || !m_fileSystem->IsFile(path))
    return false;
  std::unique_ptr<IFile> file = m_fileSystem->OpenFile(path, kOpenReadExisting);
  if (file == nullptr)
    return false;
  const uint64_t size = file->GetSize();
  // The size is checked before the buffer is made. This bounds the memory used and keeps the later
  // 32-bit cast exact.
  if (size > MaxSettingsSize)
    return false;
  text.resize(static_cast<std::size_t>(size));
  if (!file->ReadBytes(text.data(), static_cast<uint32_t>(size))) {
    // A failed read may have filled part of the buffer; clearing it keeps partial text from the
    // caller.
    text.clear();
    return false;
  }
  return true;
}

bool CFolderImagerFile::FillReduceObjects(reduce::CReduceObjectSet& set)
{
  // What this program saved last wins over what another tool left.
  std::string text;
  // The second file is tried only when the first is absent, too large or unreadable.
  if (ReadSettingsFile(CombinePath(m_fileName, std::wstring(SavedSettingsFileName), L'/'), text) ||
      ReadSettingsFile(CombinePath(m_fileName, std::wstring(SettingsFileName), L'/'), text)) {
    if (auto workspace = set.GetTyped<reduce::CWorkspaceReduceObject>(0, -1, true))
      workspace->text = std::move(text);
  }
  // Side files are optional and do not affect the result, which comes from the current reader
  // alone.
  return m_current != nullptr && m_current->FillReduceObjects(set);
}

bool CFolderImagerFile::CanSaveReduceObject(const SGuid& typeId)
{
  return typeId == reduce::CWorkspaceReduceObject::ClassTypeId;
}

bool CFolderImagerFile::SaveReduceObject(std::shared_ptr<reduce::IReduceObject> object)
{
  if (object == nullptr || object->GetTypeId() != reduce::CWorkspaceReduceObject::ClassTypeId)
    return false;
  const auto workspace = std::dynamic_pointer_cast<reduce::CWorkspaceReduceObject>(object);
  if (workspace == nullptr || m_fileSystem == nullptr)
    return false;
  // A text the reader would not take back is not written.
  const std::string& text = workspace->text;
  if (text.size() > MaxSettingsSize)
    return false;
  const auto size = static_cast<uint32_t>(text.size());
  const std::wstring path = CombinePath(m_fileName, std::wstring(SavedSettingsFileName), L'/');
  // The replacing helper receives only a path and no file system, so it is used just when the
  // object is exactly a CFileSystem. A derived class takes the direct write below.
  if (typeid(*m_fileSystem) == typeid(CFileSystem))
    return ReplaceFileAtomically(path, [&text, size](IFile& file) { return file.WriteBytes(text.data(), size); });
  std::unique_ptr<IFile> file = m_fileSystem->OpenFile(path, kOpenCreateWrite);
  return file != nullptr && file->WriteBytes(text.data(), size);
}

} // namespace qor::file
