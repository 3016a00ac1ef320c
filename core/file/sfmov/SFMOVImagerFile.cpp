/*
 * Opens, describes and closes SFMOV recordings, and passes writing on to the writer member. Open
 * settles which data files belong to the recording, then OpenPreset reads each one's header,
 * geometry and side files into its preset slot. The steps after that build on the slots and on the
 * merged keyword list: mask, calibration, per-frame columns, unit, and an empty frame order.
 * Stream queries answer from the writer while it is writing and from this reading state otherwise.
 * Close finishes a recording being written before the reading state is cleared, and both Open and
 * Create go through it, so one object holds one recording at a time.
 */
#include "core/file/sfmov/SFMOVImagerFile.h"

#include "core/base/Log.h"
#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/base/ValueText.h"
#include "core/file/ImagerFileFactory.h"
#include "core/file/sfmov/SFMOVCalibrationKeywords.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"
#include "core/markup/KeywordHeader.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/VemkReduceObject.h"
#include "core/reduce/WorkspaceReduceObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <new>

namespace qor::file {

namespace {

// Reading a data file: existing, read access, shared.
constexpr uint32_t kOpenDataFile = OpenExisting | AccessRead | ShareRead;

// The side files a data file names, in the order they are collected.
constexpr const char* kSideFileKeywords[] = {"BPFile", "CGFile", "COFile", "REFile", "CAFile", "MSKFile"};

void Log(const std::string& text)
{
  CLog::GetInstance().WriteLine(text);
}

// Makes the keys of the column maps. Lookup and insertion must both go through it, or a column
// stored under its lower-case name would not be found again. Only ASCII letters change.
std::string Lower(std::string_view text)
{
  std::string lower(text);
  for (char& c : lower)
    c = ToLowerAscii(c);
  return lower;
}

// A side-file keyword of a data file: from its include header when that
// holds it, else from the data file's own header.
std::string SideFileName(const CKeywordHeader& own, const CKeywordHeader* include, const char* keyword)
{
  if (include != nullptr) {
    if (std::optional<std::string> value = include->FindValue(keyword))
      return *value;
  }
  return own.FindValue(keyword).value_or(std::string());
}

// A keyword header at the path, read from the file that is then kept open;
// the file's size in `size`.
bool LoadHeader(IFileSystem* fileSystem, const std::wstring& path, CKeywordHeader& header, uint64_t& size)
{
  const std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenDataFile);
  // The header and the size come from the same open handle, so ProbePath compares two values of
  // one file. The handle closes on return.
  if (file == nullptr || !header.Read(file.get()))
    return false;
  size = file->GetSize();
  return true;
}

} // namespace

CSFMOVImagerFile::CSFMOVImagerFile() = default;

CSFMOVImagerFile::~CSFMOVImagerFile()
{
  // Destroying the object while it writes still completes the recording, since Close runs the
  // writer's Finish.
  Close();
}

// ---- Registration ----

bool CSFMOVImagerFile::RegisterFormat(CImagerFileFactory& factory)
{
  // The callbacks are static members, so a file can be probed, scored or listed before any object
  // of this class exists.
  return factory.Register(FormatName, &CreateInstance, &DestroyInstance, &ProbePath, nullptr, &GetWriterScore,
                          &GetWriterExtension, &CollectFileSet);
}

IImagerFile* CSFMOVImagerFile::CreateInstance()
{
  // When there is no memory for the object the result is null instead of an exception, so the
  // caller has to check it.
  return new (std::nothrow) CSFMOVImagerFile();
}

void CSFMOVImagerFile::DestroyInstance(IImagerFile* file)
{
  delete dynamic_cast<CSFMOVImagerFile*>(file);
}

bool CSFMOVImagerFile::ProbePath(IFileSystem* fileSystem, const std::wstring& path, uint32_t /*flags*/)
{
  if (fileSystem == nullptr)
    return false;
  CKeywordHeader header;
  uint64_t size = 0;
  if (!LoadHeader(fileSystem, path, header, size))
    return false;
  const std::optional<std::string> keyword = header.FindValue("KeyWrd");
  return keyword && EqualsNoCase(*keyword, "IMG") && header.FindValue("xPixls") && header.FindValue("yPixls") &&
         header.FindValue("DaType") && header.GetHeaderSize() < size;
}

int32_t CSFMOVImagerFile::GetWriterScore(const reduce::CReduceObjectSet& set, uint32_t flags)
{
  return CSFMOVWriter::GetScore(set, flags);
}

std::wstring CSFMOVImagerFile::GetWriterExtension(const reduce::CReduceObjectSet& /*set*/, uint32_t flags)
{
  return CSFMOVWriter::GetExtension(flags);
}

bool CSFMOVImagerFile::CollectFileSet(std::vector<std::wstring>& files, IFileSystem* fileSystem,
                                      const std::wstring& path, uint32_t flags)
{
  files.clear();
  if (fileSystem == nullptr)
    return false;
  std::vector<std::wstring> candidates;
  // A member is listed only if it exists, so a set with presets 0 and 2 on disk gives two
  // candidates. Without the flag or a matching name, the path stands alone and its existence is
  // tested by the header load below.
  if ((flags & OpenWithSiblings) != 0 && IsSFMOVSetPath(path, kSFMOVMovieSetPatterns)) {
    for (int preset = 0; preset < kSFMOVPresetCount; ++preset) {
      std::wstring member = GetSFMOVMemberPath(path, preset);
      if (fileSystem->IsFile(member))
        candidates.push_back(std::move(member));
    }
  } else {
    candidates.push_back(path);
  }
  const std::wstring directory = GetDirectoryName(path);
  // Turns a side-file name into a path in the recording's folder. An empty name means the keyword
  // is not stated and is passed over silently; a name that does not resolve is logged. Both give
  // false, so callers just skip the file.
  const auto resolve = [&](const std::string& name, std::wstring& sidePath) {
    if (name.empty())
      return false;
    if (ResolveSFMOVSideFile(directory, name, sidePath))
      return true;
    Log(fmt::format("CSFMOVImagerFile::CollectFileSet({}): Side file name \"{}\" refused.", ToNarrow(path), name));
    return false;
  };
  for (const std::wstring& candidate : candidates) {
    // The data file is listed before its header is read, so after a false result the list still
    // holds what was collected up to the failure.
    files.push_back(candidate);
    CKeywordHeader own;
    if (!own.Load(fileSystem, candidate))
      return false;
    CKeywordHeader include;
    bool hasInclude = false;
    std::wstring includePath;
    if (resolve(own.FindValue("Include").value_or(std::string()), includePath)) {
      // An include header that is named but does not load ends the collection, while the other
      // side files below are merely left out when they do not exist.
      if (!include.Load(fileSystem, includePath))
        return false;
      files.push_back(includePath);
      hasInclude = true;
    }
    // There is no check for duplicates: a side file named by two members of a set is listed once
    // for each of them.
    for (const char* keyword : kSideFileKeywords) {
      std::wstring sidePath;
      if (resolve(SideFileName(own, hasInclude ? &include : nullptr, keyword), sidePath) &&
          fileSystem->IsFile(sidePath))
        files.push_back(sidePath);
    }
  }
  return true;
}

// ---- Names and small queries ----

const char* CSFMOVImagerFile::GetTypeName()
{
  return FormatName;
}

std::wstring CSFMOVImagerFile::GetFileName()
{
  return GetFileName(-1);
}

std::wstring CSFMOVImagerFile::GetFileName(int index)
{
  if (m_writer.IsWriting()) {
    if (index == -1 || index == -2)
      return m_writer.GetPath();
    return index >= 0 && index < kSFMOVPresetCount ? m_writer.GetPresetPath(index) : std::wstring();
  }
  if (index == -1 || index == -2) {
    // Only a recording opened as a set gets the set name. A single file whose name happens to fit
    // the pattern keeps its own path.
    if (m_isSet && IsSFMOVSetPath(m_openedPath, kSFMOVSetPatterns))
      return GetSFMOVSetName(m_openedPath);
    return m_openedPath;
  }
  if (index < 0 || index >= kSFMOVPresetCount)
    return {};
  // Open fills dataPath for the absent members of a set too, so for a set this can name a file
  // that does not exist. The presets' hasData tells whether there is one.
  const std::wstring& path = m_presets[static_cast<std::size_t>(index)].dataPath;
  return path.empty() ? L"No File" : path;
}

uint16_t CSFMOVImagerFile::GetStreamNumber()
{
  return m_streamNumber;
}

void CSFMOVImagerFile::SetStreamNumber(uint16_t number)
{
  m_streamNumber = number;
}

IImagerFileStream* CSFMOVImagerFile::GetStream(uint16_t /*index*/)
{
  // The object is its own stream, whatever the index. The pointer is not a separate allocation and
  // lives only as long as this object.
  return this;
}

std::string CSFMOVImagerFile::GetKeywordValue(std::string_view name, int preset) const
{
  // Only -2 is translated here, to the preset the recording was opened by; -1 and 0 to 7 go to the
  // list as they are.
  return m_keywords.GetValue(name, preset == -2 ? m_openedPreset : preset);
}

std::string CSFMOVImagerFile::GetKeywordName(std::size_t index) const
{
  // The index counts in a different list while writing than while reading, so an index kept from
  // before Create or Open means nothing afterwards.
  if (m_writer.IsWriting())
    return index < m_writer.GetKeywords().size() ? m_writer.GetKeywords()[index].name : std::string();
  return index < m_keywords.GetCount() ? m_keywords.At(index).name : std::string();
}

std::string CSFMOVImagerFile::GetKeywordValueAt(std::size_t index) const
{
  if (m_writer.IsWriting())
    return index < m_writer.GetKeywords().size() ? m_writer.GetKeywords()[index].value : std::string();
  return index < m_keywords.GetCount() ? m_keywords.At(index).value : std::string();
}

int32_t CSFMOVImagerFile::FindColumn(std::string_view name) const
{
  const auto found = m_columnIndex.find(Lower(name));
  return found == m_columnIndex.end() ? -1 : static_cast<int32_t>(found->second);
}

bool CSFMOVImagerFile::GetColumnInfo(int32_t column, std::string* name, std::string* classification, std::string* unit,
                                     std::string* type)
{
  if (column < 0 || static_cast<std::size_t>(column) >= m_columns.size())
    return false;
  // The first preset with a table settles the answer. If the column is missing from that table the
  // result is false, and later presets are not asked.
  for (int preset = 0; preset < kSFMOVPresetCount; ++preset) {
    SPreset& state = m_presets[static_cast<std::size_t>(preset)];
    if (state.table == nullptr)
      continue;
    const int32_t index = m_columns[static_cast<std::size_t>(column)].index[static_cast<std::size_t>(preset)];
    const char* texts[4] = {};
    if (index < 0 ||
        !state.table->GetParamInfo(static_cast<uint32_t>(index), &texts[0], &texts[1], &texts[2], &texts[3]))
      return false;
    std::string* const outputs[4] = {name, classification, unit, type};
    for (int i = 0; i < 4; ++i) {
      // Callers may pass null for the texts they do not need, and a null text from the table
      // becomes an empty string.
      if (outputs[i] != nullptr)
        *outputs[i] = texts[i] != nullptr ? texts[i] : "";
    }
    return true;
  }
  return false;
}

int32_t CSFMOVImagerFile::AddColumn(std::string_view name, std::string_view classification, std::string_view unit,
                                    std::string_view type)
{
  SColumn column;
  // The name is cut to 255 characters before it goes into the tables and the map, so all of them
  // hold the same text.
  column.name = std::string(name.substr(0, 255));
  column.index.fill(-1);
  bool refused = false;
  const std::string classText(classification);
  const std::string unitText(unit);
  const std::string typeText(type);
  for (int preset = 0; preset < kSFMOVPresetCount; ++preset) {
    SPreset& state = m_presets[static_cast<std::size_t>(preset)];
    // Presets without a table keep the index -1. With no table open at all nothing can refuse the
    // column, and it is added to the list alone.
    if (state.table == nullptr)
      continue;
    const int32_t index =
        state.table->AddParam(column.name.c_str(), classText.c_str(), unitText.c_str(), typeText.c_str());
    refused = refused || index < 0;
    column.index[static_cast<std::size_t>(preset)] = index;
  }
  if (refused)
    return -1;
  // The map entry is made before the push, while the list size still equals the new index: with 5
  // columns the new one gets 5, and 6 - 1 = 5 is returned. For a name already in the map,
  // try_emplace keeps the older column, so FindColumn goes on finding that one.
  m_columnIndex.try_emplace(Lower(column.name), m_columns.size());
  m_columns.push_back(std::move(column));
  return static_cast<int32_t>(m_columns.size() - 1);
}

void CSFMOVImagerFile::SetPerFrameHeaderText(std::string text)
{
  m_writer.SetPerFrameHeaderText(std::move(text));
}

bool CSFMOVImagerFile::WritePerFrameText(int preset, const std::string& text)
{
  return m_writer.WritePerFrameText(preset, text);
}

// ---- Opening ----

bool CSFMOVImagerFile::Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t flags)
{
  // Everything after this relies on cleared state, such as a zero m_width and an empty m_maskPath.
  // It runs before any check, so even a failed Open ends the previous recording.
  Close();
  if (fileSystem == nullptr)
    return false;
  const std::string where = ToNarrow(path);

  std::array<std::wstring, kSFMOVPresetCount> names;
  std::vector<int> presets;
  int opened = -1;
  bool isSet = false;
  // The digit in the name picks the opened preset: with a 3 there, preset 3 is the one that -2
  // stands for in keyword lookups. Any character other than 0 to 7 leaves opened at -1, and the
  // path is then treated as a single file.
  if ((flags & OpenWithSiblings) != 0 && IsSFMOVSetPath(path, kSFMOVSetPatterns)) {
    const wchar_t digit = path[static_cast<std::size_t>(GetSFMOVPresetCharIndex(path))];
    if (digit >= L'0' && digit <= L'7')
      opened = digit - L'0';
    for (int preset = 0; preset < kSFMOVPresetCount; ++preset) {
      names[static_cast<std::size_t>(preset)] = GetSFMOVMemberPath(path, preset);
      if (fileSystem->IsFile(names[static_cast<std::size_t>(preset)]))
        presets.push_back(preset);
    }
    // One existing member is enough, and it need not be the file that was asked for.
    isSet = opened >= 0 && !presets.empty();
  }
  if (!isSet) {
    // The set attempt may have filled names for all presets; they must not stay behind as data
    // paths of a single file.
    names = {};
    presets.clear();
    CKeywordHeader header;
    if (!header.Load(fileSystem, path)) {
      Log(fmt::format("CSFMOVImagerFile::Open({}): Can't load header.", where));
      return false;
    }
    opened = 0;
    // A lone file can still belong to a higher preset: SUBFRAME 2 puts it into slot 2, so its
    // per-preset keywords resolve for preset 2. Without the keyword it is preset 0.
    if (const std::optional<std::string> subframe = header.FindValue("SUBFRAME")) {
      const int64_t value = ParseInt64(*subframe);
      if (value < 0 || value >= kSFMOVPresetCount) {
        Log(fmt::format("CSFMOVImagerFile::Open({}): Subframe tag out of range.", where));
        return false;
      }
      opened = static_cast<int>(value);
    }
    names[static_cast<std::size_t>(opened)] = path;
    presets.push_back(opened);
  }

  // These members have to be set before the loop below, because OpenPreset and the side-file
  // lookup read the file system, folder and data paths from them.
  m_fileSystem = fileSystem;
  m_openedPath = path;
  m_directory = GetDirectoryName(path);
  m_openedPreset = opened;
  m_isSet = isSet;
  for (int preset = 0; preset < kSFMOVPresetCount; ++preset)
    m_presets[static_cast<std::size_t>(preset)].dataPath = names[static_cast<std::size_t>(preset)];
  // Presets are opened in ascending order, so the lowest existing one sets the geometry the others
  // must match. One that fails makes the whole open fail.
  for (const int preset : presets) {
    if (!OpenPreset(preset, where)) {
      Close();
      return false;
    }
  }
  // The order matters. OpenMask needs the mask path and image size found by OpenPreset,
  // ReadCalibrationKeywords needs to know whether the mask opened, and DecideUnit needs the
  // element type and merged keywords.
  OpenMask(where);
  ReadCalibrationKeywords(where);
  BuildColumns();
  DecideUnit();
  int withFrames = 0;
  for (int preset = 0; preset < kSFMOVPresetCount; ++preset) {
    const SPreset& state = m_presets[static_cast<std::size_t>(preset)];
    if (state.hasData && state.frameCount > 0) {
      // Holds the last preset with frames until the count is known. With frames in presets 1 and 4
      // it would be 4, and the test after the loop turns it into -1.
      m_solePreset = preset;
      ++withFrames;
    }
  }
  if (withFrames != 1)
    m_solePreset = -1;
  m_frameOrder = std::make_unique<TPersistedArray<SFrameSlot>>();
  if (!m_frameOrder->IsValid()) {
    Log(fmt::format("CSFMOVImagerFile::Open({}): Can't create the frame order.", where));
    Close();
    return false;
  }
  // Set last, so a recording that failed on the way is not marked open.
  m_open = true;
  return true;
}

bool CSFMOVImagerFile::SideFilePath(const CKeywordHeader& own, const CKeywordHeader* include, const char* keyword,
                                    std::wstring& path, const std::string& where) const
{
  const std::string name = SideFileName(own, include, keyword);
  if (name.empty())
    return false;
  if (ResolveSFMOVSideFile(m_directory, name, path))
    return true;
  Log(fmt::format("CSFMOVImagerFile::Open({}): Side file name \"{}\" refused.", where, name));
  return false;
}

bool CSFMOVImagerFile::OpenPreset(int preset, const std::string& where)
{
  SPreset& state = m_presets[static_cast<std::size_t>(preset)];
  CKeywordHeader own;
  if (!own.Load(m_fileSystem, state.dataPath)) {
    Log(fmt::format("CSFMOVImagerFile::Open({}): Preset {}: Can't load header.", where, preset));
    return false;
  }
  state.file = m_fileSystem->OpenFile(state.dataPath, kOpenDataFile);
  if (state.file == nullptr) {
    Log(fmt::format("CSFMOVImagerFile::Open({}): Preset {}: Can't open file.", where, preset));
    return false;
  }
  state.hasData = true;
  m_keywords.Merge(own, preset);
  // Only the exact text "HL" turns swapping on. Any other value turns it off, and a missing
  // keyword leaves the false set by ResetReading.
  if (const std::optional<std::string> order = own.FindValue("BytOrd"))
    state.swap = *order == "HL";

  CKeywordHeader include;
  bool hasInclude = false;
  std::wstring includePath;
  const std::string includeName = own.FindValue("Include").value_or(std::string());
  // A refused or unloadable include header does not stop the open; the preset then goes on with
  // its own header alone. This differs from CollectFileSet, which gives up when the include header
  // does not load.
  if (!includeName.empty()) {
    if (!ResolveSFMOVSideFile(m_directory, includeName, includePath))
      Log(fmt::format("CSFMOVImagerFile::Open({}): Side file name \"{}\" refused.", where, includeName));
    else if (include.Load(m_fileSystem, includePath)) {
      state.includePath = includePath;
      m_keywords.Merge(include, preset);
      hasInclude = true;
    }
  }

  // The geometry comes from the data file's own header.
  const auto width = ParseSFMOVUnsigned(own.FindValue("xPixls").value_or(std::string()), UINT32_MAX).value_or(0);
  const auto height = ParseSFMOVUnsigned(own.FindValue("yPixls").value_or(std::string()), UINT32_MAX).value_or(0);
  const EElementType type = GetSFMOVElementType(own.FindValue("DaType").value_or(std::string()));
  // A zero width means no preset has set the geometry yet. If the first file itself states a zero
  // or unreadable width, it passes the comparison below and is turned away by the size check after
  // it.
  if (m_width == 0) {
    m_width = static_cast<uint32_t>(width);
    m_height = static_cast<uint32_t>(height);
    m_elementType = type;
  }
  if (width != m_width || height != m_height || type != m_elementType) {
    Log(fmt::format("CSFMOVImagerFile::Open({}): Preset {}: Image size and data type don't match first preset.", where,
                    preset));
    return false;
  }
  // The stream's sides are 16-bit; frames are read whole into the caller's image.
  const uint64_t frameBytes = uint64_t{m_width} * m_height * static_cast<uint64_t>(GetElementSize(m_elementType));
  // Zero sides and an unknown type must be ruled out here, before frameBytes is used as a divisor.
  // The 16-bit limit keeps GetWidth and GetHeight from cutting the values.
  if (m_width == 0 || m_height == 0 || m_elementType == EElementType::none || m_width > UINT16_MAX ||
      m_height > UINT16_MAX || frameBytes > kSFMOVMaxFrameBytes) {
    Log(fmt::format("CSFMOVImagerFile::Open({}): Preset {}: Failed to read image size or data type.", where, preset));
    return false;
  }
  state.headerSize = own.GetHeaderSize();
  const uint64_t fileSize = state.file->GetSize();
  // Only whole frames count. With a 200-byte header and 1000-byte frames, a file of 10700 bytes
  // has 10500 / 1000 = 10 frames, and the last 500 bytes are ignored. A file shorter than its
  // header gives 0 instead of an unsigned wrap.
  const uint64_t frames = fileSize >= state.headerSize ? (fileSize - state.headerSize) / frameBytes : 0;
  state.frameCount = static_cast<uint32_t>(std::min<uint64_t>(frames, kSFMOVMaxPresetFrames));

  ResolveSideFiles(preset, own, hasInclude ? &include : nullptr, where);
  return true;
}

void CSFMOVImagerFile::ResolveSideFiles(int preset, const CKeywordHeader& own, const CKeywordHeader* include,
                                        const std::string& where)
{
  SPreset& state = m_presets[static_cast<std::size_t>(preset)];
  SideFilePath(own, include, "BPFile", state.badPixelPath, where);
  SideFilePath(own, include, "CGFile", state.gainPath, where);
  SideFilePath(own, include, "COFile", state.offsetPath, where);

  std::wstring path;
  if (SideFilePath(own, include, "REFile", path, where)) {
    // A per-frame table that does not open is dropped and the preset goes on without it.
    // BuildColumns then finds no order column for the preset.
    state.table = std::make_unique<CPODFile>();
    if (!state.table->Open(m_fileSystem, path, false))
      state.table.reset();
  }
  // One calibration per recording: the last preset read decides.
  path.clear();
  if (SideFilePath(own, include, "CAFile", path, where)) {
    // Presets of a set often name the same file, so it is loaded again only when the path changes.
    // After a failed load the path is cleared, and the next preset that names the file tries
    // again.
    if (path != m_calibrationPath) {
      m_calibrationPath = path;
      if (!LoadCalibration(path))
        m_calibrationPath.clear();
    }
  } else {
    // A later preset without a calibration file also discards the one an earlier preset loaded.
    m_calibration.Reset();
    m_calibrationPath.clear();
  }
  path.clear();
  // Here the first preset wins: once a mask path is held, later presets are not asked. A named
  // file without a keyword header is passed over, leaving the next preset a chance.
  if (m_maskPath.empty() && SideFilePath(own, include, "MSKFile", path, where) &&
      IsKeywordHeaderFile(m_fileSystem, path))
    m_maskPath = path;
}

void CSFMOVImagerFile::OpenMask(const std::string& where)
{
  if (m_maskPath.empty() || !IsKeywordHeaderFile(m_fileSystem, m_maskPath))
    return;
  CKeywordHeader header;
  if (!header.Load(m_fileSystem, m_maskPath))
    return;
  const auto value = [&header](const char* keyword) { return header.FindValue(keyword).value_or(std::string()); };
  // The mask must have the recording's size, with one byte per pixel. A missing or unreadable side
  // is an empty optional, which is unequal to any number, so it is refused too. The recording then
  // stays open without a mask.
  if (!EqualsNoCase(value("KeyWrd"), "IMG") || ParseSFMOVUnsigned(value("xPixls"), UINT32_MAX) != m_width ||
      ParseSFMOVUnsigned(value("yPixls"), UINT32_MAX) != m_height ||
      GetSFMOVElementType(value("DaType")) != EElementType::UInt8)
    return;

  const auto number = [&value](const char* keyword, int32_t fallback) {
    return ParseSFMOVNumber<int32_t>(value(keyword)).value_or(fallback);
  };
  m_maskVersion = number("MSKFileVersion", 0);
  m_maskCodes.first = number("FirstSubframe", 0);
  m_maskCodes.last = number("LastSubframe", 3);
  const int32_t count = number("SubframeCount", 4);
  // Subframes count from 0, so the default count of 4 gives 3 as the highest. INT32_MIN is kept as
  // it is because subtracting 1 from it would overflow.
  m_maskCodes.highest = count == INT32_MIN ? INT32_MIN : count - 1;
  if (const std::optional<std::string> used = header.FindValue("SubframesUsed")) {
    m_usedSubframes.fill(false);
    int32_t highestUsed = -1;
    for (const std::string_view piece : SplitView(*used, ",")) {
      const std::optional<int32_t> subframe = ParseSFMOVNumber<int32_t>(Trim(piece));
      // Unreadable pieces and numbers outside 0 to 8 are skipped, not treated as errors. An 8 has
      // no slot among the used subframes but still raises highestUsed.
      if (!subframe || *subframe < 0 || *subframe > 8)
        continue;
      highestUsed = std::max(highestUsed, *subframe);
      if (*subframe < kSFMOVPresetCount)
        m_usedSubframes[static_cast<std::size_t>(*subframe)] = true;
    }
    if (highestUsed > m_maskCodes.highest) {
      // When the list goes beyond the stated count, the highest code grows through 3, 7, 15 until
      // it covers the list. A highest used subframe of 5 gives 7, and 8 gives 15.
      m_maskCodes.highest = 3;
      while (m_maskCodes.highest < highestUsed)
        m_maskCodes.highest = 2 * m_maskCodes.highest + 1;
    }
  } else {
    // Version 0 tells ReadCalibrationKeywords to work out the used subframes itself, whatever
    // version the header stated.
    m_maskVersion = 0;
  }
  m_maskHeaderSize = header.GetHeaderSize();
  m_maskFile = m_fileSystem->OpenFile(m_maskPath, kOpenDataFile);
  // A mask that cannot be opened is only logged. With m_maskFile null the recording opens
  // normally, and IsDualReadStream reports false for it.
  if (m_maskFile == nullptr)
    Log(fmt::format("CSFMOVImagerFile::Open({}): Failed to open abmsk file.", where));
}

bool CSFMOVImagerFile::ReadPolynomial(int preset, const char* orderKeyword, const char* coeffKeyword, int32_t& order,
                                      std::array<double, kSFMOVMaxCoefficients>& coefficients, const std::string& where)
{
  // The outputs are cleared first, so every early return leaves order 0 and zero coefficients.
  order = 0;
  coefficients.fill(0.0);
  const std::optional<int32_t> code = ParseSFMOVNumber<int32_t>(m_keywords.GetValue(orderKeyword, preset));
  if (!code)
    return false;
  if (*code < kSFMOVMinPolyOrder || *code > kSFMOVMaxPolyOrder) {
    // More coefficients than a polynomial holds, or no form at all.
    Log(fmt::format("CSFMOVImagerFile::Open({}): Preset {}: {} {} refused.", where, preset, orderKeyword, *code));
    return false;
  }
  bool whole = true;
  // The loop does not stop at a gap. With three coefficients and Coeff1 missing, the first and
  // third are kept, the second is 0, the order becomes 0 and the result is false.
  for (int32_t j = 0; j < GetCoeffCount(*code); ++j) {
    const std::optional<double> value =
        ParseSFMOVNumber<double>(m_keywords.GetValue(fmt::format("{}{}", coeffKeyword, j), preset));
    coefficients[static_cast<std::size_t>(j)] = value.value_or(0.0);
    whole = whole && value.has_value();
  }
  order = whole ? *code : 0;
  return whole;
}

void CSFMOVImagerFile::ReadCalibrationKeywords(const std::string& where)
{
  for (int preset = 0; preset < kSFMOVPresetCount; ++preset) {
    SPreset& state = m_presets[static_cast<std::size_t>(preset)];
    state.radianceStated = ReadPolynomial(preset, "PolyOrder", "Coeff", state.radianceOrder, state.radiance, where);
    state.temperatureStated =
        ReadPolynomial(preset, "TempPolyOrder", "TempCoeff", state.temperatureOrder, state.temperature, where);
    // Has to follow the two polynomial reads, because it puts their results into the preset's
    // calibration page.
    ApplyUserCalibrationKeywords(preset, where);
    const SFMOVKeywordLookup lookup = [this, preset](std::string_view keyword) {
      return m_keywords.GetValue(keyword, preset);
    };
    ReadQueltaKeywords(state.quelta, lookup);
    ReadTamberlowKeywords(state.tamberlow, lookup);
    ReadOstrelKeywords(state.ostrel, lookup);
  }
  // A mask without its list of subframes uses those the presets calibrate.
  if (m_maskFile != nullptr && m_maskVersion == 0) {
    for (int preset = 0; preset < kSFMOVPresetCount; ++preset) {
      const SPreset& state = m_presets[static_cast<std::size_t>(preset)];
      m_usedSubframes[static_cast<std::size_t>(preset)] = state.radianceOrder != 0 || state.temperatureOrder != 0 ||
                                                          state.quelta.valid || state.tamberlow.valid ||
                                                          state.ostrel.valid;
    }
  }
}

// Merges the columns of all tables into one list that remembers each column's index per table,
// chooses the column that orders the frames, then adds missing columns to the tables.
void CSFMOVImagerFile::BuildColumns()
{
  m_roundRobin = 0;
  m_timeOrdering = false;
  m_columns.clear();
  m_columnIndex.clear();
  // Each table's columns by lower-case name.
  std::array<std::unordered_map<std::string, int32_t>, kSFMOVPresetCount> tableColumns;
  for (int preset = 0; preset < kSFMOVPresetCount; ++preset) {
    SPreset& state = m_presets[static_cast<std::size_t>(preset)];
    state.nextRow = 0;
    state.orderColumn = -1;
    if (state.table == nullptr)
      continue;
    for (uint32_t index = 0; index < state.table->GetNumParams(); ++index) {
      const char* name = nullptr;
      if (!state.table->GetParamInfo(index, &name, nullptr, nullptr, nullptr) || name == nullptr)
        continue;
      const std::string lower = Lower(name);
      // If a table repeats a name, ignoring case, the first column of that name is the one used.
      tableColumns[static_cast<std::size_t>(preset)].try_emplace(lower, static_cast<int32_t>(index));
      // The size test must come first, since try_emplace inserts as it runs. Past the limit, it
      // would leave a name in the map pointing to a column the list does not have.
      if (m_columns.size() < CPODFile::kMaxParams && m_columnIndex.try_emplace(lower, m_columns.size()).second) {
        SColumn column;
        column.name = name;
        column.index.fill(-1);
        m_columns.push_back(std::move(column));
      }
    }
  }
  const auto columnOf = [&tableColumns](int preset, const char* lower) {
    const auto& columns = tableColumns[static_cast<std::size_t>(preset)];
    const auto found = columns.find(lower);
    return found == columns.end() ? -1 : found->second;
  };
  for (int preset = 0; preset < kSFMOVPresetCount; ++preset)
    m_presets[static_cast<std::size_t>(preset)].orderColumn = columnOf(preset, "dptnum");
  // A single preset with frames but no "dptnum" column switches all presets to time, so that they
  // are ordered by one and the same quantity. Presets without frames have no say.
  for (const SPreset& state : m_presets)
    m_timeOrdering = m_timeOrdering || (state.hasData && state.frameCount > 0 && state.orderColumn < 0);
  if (m_timeOrdering) {
    for (int preset = 0; preset < kSFMOVPresetCount; ++preset)
      m_presets[static_cast<std::size_t>(preset)].orderColumn = columnOf(preset, "time");
  }
  // Every open table gets every column.
  for (int preset = 0; preset < kSFMOVPresetCount; ++preset) {
    SPreset& state = m_presets[static_cast<std::size_t>(preset)];
    if (state.table == nullptr)
      continue;
    for (SColumn& column : m_columns) {
      // A table that lacks the column gets it appended. Presets without a table keep -1.
      int32_t index = columnOf(preset, Lower(column.name).c_str());
      if (index < 0)
        index = state.table->AddParam(column.name.c_str(), "Unclassified", "None", "");
      column.index[static_cast<std::size_t>(preset)] = index;
    }
  }
}

// Colour types fix the unit by themselves. For the others the keywords of the opened preset
// decide, and the result stays at counts unless "EuRaw" is "EU" and "StdUnt" holds a known code.
void CSFMOVImagerFile::DecideUnit()
{
  m_unit = UnitCounts;
  m_tempType = ETempType::Celsius;
  if (m_elementType == EElementType::RGB24) {
    m_unit = UnitRgb24;
    return;
  }
  if (m_elementType == EElementType::RGB48) {
    m_unit = UnitRgb48;
    return;
  }
  if (!EqualsNoCase(GetKeywordValue("EuRaw", -2), "EU"))
    return;
  const std::optional<int32_t> code = ParseSFMOVNumber<int32_t>(GetKeywordValue("StdUnt", -2));
  if (code && !GetSFMOVStandardUnit(*code, m_unit, m_tempType)) {
    // Puts both values back, whatever the failed lookup left in them.
    m_unit = UnitCounts;
    m_tempType = ETempType::Celsius;
  }
}

// ---- Closing ----

bool CSFMOVImagerFile::Create(IFileSystem* fileSystem, const std::wstring& path, const reduce::CReduceObjectSet& set,
                              uint32_t flags)
{
  // A source the writer refuses leaves the object as it is.
  if (!CSFMOVWriter::CanCreate(fileSystem, path, set))
    return false;
  // Comes only after the writer has accepted the source, because it finishes or drops whatever
  // this object held before.
  Close();
  return m_writer.Create(fileSystem, path, set, flags);
}

bool CSFMOVImagerFile::SetTargetPath(const std::wstring& basePath, bool singleImage)
{
  m_writer.SetTargetPath(basePath, singleImage);
  return true;
}

bool CSFMOVImagerFile::CanSaveReduceObject(const SGuid& typeId)
{
  return typeId == reduce::CCorrectionReduceObject::ClassTypeId || typeId == reduce::CFOVReduceObject::ClassTypeId ||
         typeId == reduce::CVemkReduceObject::ClassTypeId || typeId == reduce::CWorkspaceReduceObject::ClassTypeId;
}

bool CSFMOVImagerFile::Finish()
{
  return m_writer.Finish();
}

void CSFMOVImagerFile::Close()
{
  // The result of Finish is dropped here. A caller who needs to know whether the files were
  // completed must call Finish itself before closing.
  m_writer.Finish();
  ResetReading();
}

// Returns the reading members to the values they are declared with; only the stream number is
// kept. A new reading member has to be reset here as well, or its value leaks into the next
// recording.
void CSFMOVImagerFile::ResetReading()
{
  m_open = false;
  m_fileSystem = nullptr;
  m_openedPath.clear();
  m_directory.clear();
  m_openedPreset = 0;
  m_isSet = false;
  m_keywords.Clear();
  for (SPreset& state : m_presets) {
    state.dataPath.clear();
    state.hasData = false;
    state.file.reset();
    state.headerSize = 0;
    state.frameCount = 0;
    state.swap = false;
    state.includePath.clear();
    state.gainPath.clear();
    state.offsetPath.clear();
    state.badPixelPath.clear();
    state.table.reset();
    state.radianceOrder = 0;
    state.radiance.fill(0.0);
    state.radianceStated = false;
    state.temperatureOrder = 0;
    state.temperature.fill(0.0);
    state.temperatureStated = false;
    state.quelta.Reset();
    state.tamberlow.Reset();
    state.ostrel.Reset();
    state.orderColumn = -1;
    state.nextRow = 0;
  }
  m_width = 0;
  m_height = 0;
  m_elementType = EElementType::none;
  m_unit = UnitCounts;
  m_tempType = ETempType::Celsius;
  m_calibration.Reset();
  m_calibrationPath.clear();
  m_maskPath.clear();
  m_maskFile.reset();
  m_maskHeaderSize = 0;
  m_maskVersion = 0;
  m_maskCodes = SSubframeMaskCodes();
  m_usedSubframes.fill(false);
  m_frameOrder.reset();
  m_solePreset = -1;
  m_roundRobin = 0;
  m_timeOrdering = false;
  m_columns.clear();
  m_columnIndex.clear();
}

// ---- Stream ----

uint32_t CSFMOVImagerFile::GetStreamPreset()
{
  return static_cast<uint32_t>(m_openedPreset);
}

EElementType CSFMOVImagerFile::GetPixelType()
{
  return m_writer.IsWriting() ? m_writer.GetElementType() : m_elementType;
}

EUnit CSFMOVImagerFile::GetUnit()
{
  return m_writer.IsWriting() ? m_writer.GetUnit() : m_unit;
}

ETempType CSFMOVImagerFile::GetTempType()
{
  return m_writer.IsWriting() ? m_writer.GetTempType() : m_tempType;
}

uint16_t CSFMOVImagerFile::GetWidth()
{
  return static_cast<uint16_t>(m_writer.IsWriting() ? m_writer.GetWidth() : m_width);
}

uint16_t CSFMOVImagerFile::GetHeight()
{
  return static_cast<uint16_t>(m_writer.IsWriting() ? m_writer.GetHeight() : m_height);
}

uint32_t CSFMOVImagerFile::GetFrameCount()
{
  if (m_writer.IsWriting())
    return m_writer.GetFrameCount();
  uint32_t total = 0;
  // Presets without data hold a count of 0, so they add nothing, and a closed object reports 0
  // frames.
  for (const SPreset& state : m_presets)
    total += state.frameCount;
  return total;
}

bool CSFMOVImagerFile::IsSuperframeStream()
{
  // A set of which just one member exists is still reported as a set.
  return m_writer.IsWriting() ? m_writer.IsPresetSet() : m_isSet;
}

bool CSFMOVImagerFile::IsSplitSource()
{
  return IsSuperframeStream();
}

bool CSFMOVImagerFile::IsDualReadStream()
{
  return m_maskFile != nullptr || m_writer.HasMask();
}

bool CSFMOVImagerFile::GetPresetMask(bool* mask, std::size_t count)
{
  // Fewer than 4 entries are refused. Entries beyond the presets are set to false, so for a count
  // of 10 the last two are false.
  if (mask == nullptr || count < 4)
    return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (i >= m_presets.size())
      mask[i] = false;
    else if (m_writer.IsWriting())
      mask[i] = m_writer.GetPresetFrameCount(static_cast<int>(i)) > 0;
    else
      mask[i] = m_presets[i].hasData;
  }
  return true;
}

bool CSFMOVImagerFile::GetReadPresetMask(bool* mask, std::size_t count)
{
  if (mask == nullptr || count < 4)
    return false;
  // A mask being written uses every subframe.
  const bool writing = m_writer.HasMask();
  // The entries are filled even when the answer is false, so they mean something only together
  // with a true result.
  for (std::size_t i = 0; i < count; ++i)
    mask[i] = i < m_usedSubframes.size() && (writing || m_usedSubframes[i]);
  return m_maskFile != nullptr || writing;
}

bool CSFMOVImagerFile::WriteFrame(TypedImageView image, uint8_t preset, reduce::CReduceObjectSet& set)
{
  return m_writer.WriteFrame(image, preset, set);
}

bool CSFMOVImagerFile::WriteFrameDual(TypedImageView image, TypedImageView mask, reduce::CReduceObjectSet& set)
{
  return m_writer.WriteFrameWithMask(image, mask, set);
}

} // namespace qor::file
