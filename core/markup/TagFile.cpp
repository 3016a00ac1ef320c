// The file forms of the tag definition database: XML with the root "TagFile"
// and binary starting with "TAGF".
//
// XML: <TagFile> holds one <TagEntry> per definition, its fields as attributes
// (codes by name) and its texts as <TextValue> children.
//
// Binary layout (numbers in the stream's byte order; a string is a uint32
// byte count and the bytes, no terminator):
//   "TAGF", version uint8 (0..3, 3 written), entry count uint32, entries.
//   Entry: name, flags uint16, description; version 1: category, write mode;
//   version 2: category, units, write mode; version 3: category, units, write
//   mode, location (one byte each); then bounds and text values as the flags
//   say (see ReadBinary).
//
// The format has no length or checksum of its own, so the reader checks every
// count against the bytes that remain and refuses data that end early rather
// than filling definitions with zeros.

#include "core/base/StringUtils.h"
#include "core/base/ValueText.h"
#include "core/io/FileSystem.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"
#include "core/io/MemFile.h"
#include "core/markup/TagDatabase.h"
#include "core/markup/Xml.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace qor {

namespace {

constexpr std::string_view kRootElement = "TagFile";
constexpr std::string_view kEntryElement = "TagEntry";
constexpr std::string_view kTextValueElement = "TextValue";

constexpr char kBinaryMagic[4] = {'T', 'A', 'G', 'F'};
constexpr uint8_t kWrittenVersion = 3;
constexpr int kNewestVersion = 3;

// Flag word of a binary entry.
constexpr uint16_t kFlagText = 0x0001;
constexpr uint16_t kFlagInt16 = 0x0002;
constexpr uint16_t kFlagInt32 = 0x0004;
constexpr uint16_t kFlagFlt32 = 0x0008;
constexpr uint16_t kFlagFlt64 = 0x0010;
constexpr uint16_t kFlagDoubleBounds = 0x0080; // selects double bounds like Flt64; never written
constexpr uint16_t kFlagNumericBounds = 0x2000;
constexpr uint16_t kFlagSuggestions = 0x4000;
constexpr uint16_t kFlagBounds = 0x8000;

constexpr uint16_t kIntegerBoundsMask = kFlagInt16 | kFlagInt32;
constexpr uint16_t kDoubleBoundsMask = kFlagFlt64 | kFlagDoubleBounds;
constexpr uint16_t kTextValueModeMask = kFlagSuggestions | kFlagBounds;

bool HasIntegerBounds(uint16_t flags)
{
  return (flags & kFlagNumericBounds) != 0 && (flags & kIntegerBoundsMask) != 0;
}

bool HasDoubleBounds(uint16_t flags)
{
  return (flags & kFlagNumericBounds) != 0 && (flags & kDoubleBoundsMask) != 0;
}

bool HasTextValues(uint16_t flags)
{
  return (flags & kFlagText) != 0 && (flags & kTextValueModeMask) != 0;
}

// Smallest entry of each version: two empty strings, the flags and the code
// bytes of that version.
uint64_t MinimumEntrySize(int version)
{
  constexpr uint64_t kCodeBytes[] = {0, 2, 3, 4};
  return 4 + 2 + 4 + kCodeBytes[version];
}

uint64_t Remaining(const IFile& stream)
{
  const int64_t remaining = stream.GetRemaining();
  return remaining > 0 ? static_cast<uint64_t>(remaining) : 0;
}

// A string of the file; the text ends at its first zero byte, as the writer
// counts it.
bool ReadText(IFile& stream, std::string& text)
{
  if (!stream.ReadString(text))
    return false;
  const std::size_t zero = text.find('\0');
  if (zero != std::string::npos)
    text.resize(zero);
  return true;
}

bool WriteText(IFile& stream, const std::string& text)
{
  return stream.WriteString(text.c_str());
}

// Truncation toward zero that saturates at the int64 limits; NaN gives 0.
int64_t TruncateToInt64(double value)
{
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (std::isnan(value))
    return 0;
  if (value >= kTwoTo63)
    return std::numeric_limits<int64_t>::max();
  if (value < -kTwoTo63)
    return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

int32_t DataTypeFromFlags(uint16_t flags)
{
  if (flags & kFlagFlt64)
    return TagDataFlt64;
  if (flags & kFlagFlt32)
    return TagDataFlt32;
  if (flags & kFlagInt32)
    return TagDataInt32;
  if (flags & kFlagInt16)
    return TagDataInt16;
  return TagDataText;
}

int32_t TextValuesModeFromFlags(uint16_t flags)
{
  if (flags & kFlagBounds)
    return TagTextValuesUseAsBounds;
  if (flags & kFlagSuggestions)
    return TagTextValuesUseAsSuggestions;
  return TagTextValuesDisabled;
}

uint16_t FlagsOf(const STagEntry& entry)
{
  uint16_t flags = 0;
  if (entry.TextValuesMode == TagTextValuesUseAsBounds)
    flags = kFlagBounds;
  else if (entry.TextValuesMode == TagTextValuesUseAsSuggestions)
    flags = kFlagSuggestions;
  switch (entry.DataType) {
  case TagDataText:
    flags |= kFlagText;
    break;
  case TagDataInt16:
    flags |= kFlagInt16;
    break;
  case TagDataInt32:
    flags |= kFlagInt32;
    break;
  case TagDataFlt32:
    flags |= kFlagFlt32;
    break;
  case TagDataFlt64:
    flags |= kFlagFlt64;
    break;
  default:
    break; // stored without a type bit; reads back as "Text"
  }
  if (entry.UseNumericBounds)
    flags |= kFlagNumericBounds;
  // Text values of any type are stored when they are in use.
  if (flags & kTextValueModeMask)
    flags |= kFlagText;
  return flags;
}

bool ReadCode(IFile& stream, int32_t& code)
{
  uint8_t byte = 0;
  if (!stream.ReadValue(byte))
    return false;
  code = byte;
  return true;
}

bool WriteCode(IFile& stream, int32_t code)
{
  return stream.WriteValue(static_cast<uint8_t>(code & 0xFF));
}

// Opens an existing file for reading and runs the stream form on it; false,
// with nothing run, when the file cannot be opened.
template <typename StreamLoad>
bool LoadFrom(IFileSystem* fileSystem, const std::wstring& path, StreamLoad load)
{
  if (fileSystem == nullptr)
    return false;
  const std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenReadExisting);
  return file != nullptr && load(file.get());
}

// Writes a file through the stream form of a save. On the disks the new file
// replaces the old one only once it is complete. Other file systems offer no
// rename: there the content is built in memory first and goes into the
// opened (created or truncated) file with one write.
template <typename StreamSave>
bool SaveTo(IFileSystem* fileSystem, const std::wstring& path, StreamSave save)
{
  if (fileSystem == nullptr)
    return false;
  if (dynamic_cast<CFileSystem*>(fileSystem) != nullptr)
    return ReplaceFileAtomically(path, [&](IFile& file) { return save(&file); });

  const std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenCreateWrite);
  if (file == nullptr)
    return false;
  CMemFile content;
  if (!save(&content) || content.GetSize() > std::numeric_limits<uint32_t>::max())
    return false;
  const bool written = file->WriteBytes(content.GetData(), static_cast<uint32_t>(content.GetSize()));
  file->Flush();
  return written;
}

} // namespace

// ---- STagEntry, binary form ----

bool STagEntry::ReadBinary(IFile& stream, int version)
{
  if (version < 0 || version > kNewestVersion)
    return false;

  uint16_t flags = 0;
  if (!ReadText(stream, Name) || !stream.ReadValue(flags) || !ReadText(stream, Description))
    return false;
  DataType = DataTypeFromFlags(flags);
  UseNumericBounds = (flags & kFlagNumericBounds) != 0;
  TextValuesMode = TextValuesModeFromFlags(flags);

  switch (version) {
  case 0:
    Category = TagCategoryMisc;
    WriteMode = TagWritePromptForUpdate;
    Units = TagUnitsNone;
    Location = TagLocationInclude;
    break;
  case 1:
    Units = TagUnitsNone;
    Location = TagLocationHeader;
    if (!ReadCode(stream, Category) || !ReadCode(stream, WriteMode))
      return false;
    break;
  case 2:
    Location = TagLocationHeader;
    if (!ReadCode(stream, Category) || !ReadCode(stream, Units) || !ReadCode(stream, WriteMode))
      return false;
    break;
  default:
    if (!ReadCode(stream, Category) || !ReadCode(stream, Units) || !ReadCode(stream, WriteMode) ||
        !ReadCode(stream, Location))
      return false;
    break;
  }

  if (HasIntegerBounds(flags)) {
    int64_t low = 0;
    int64_t high = 0;
    if (!stream.ReadValue(low) || !stream.ReadValue(high))
      return false;
    LowBound = static_cast<double>(low);
    HighBound = static_cast<double>(high);
  } else if (HasDoubleBounds(flags)) {
    double low = 0.0;
    double high = 0.0;
    if (!stream.ReadValue(low) || !stream.ReadValue(high))
      return false;
    LowBound = low;
    HighBound = high;
  }

  if (HasTextValues(flags)) {
    uint32_t count = 0;
    if (!stream.ReadValue(count))
      return false;
    // Each text takes at least its four-byte length.
    if (count > Remaining(stream) / 4)
      return false;
    TextValues.reserve(TextValues.size() + count);
    for (uint32_t i = 0; i < count; ++i) {
      std::string text;
      if (!ReadText(stream, text))
        return false;
      TextValues.push_back(std::move(text));
    }
  }
  return true;
}

bool STagEntry::WriteBinary(IFile& stream) const
{
  const uint16_t flags = FlagsOf(*this);
  if (!WriteText(stream, Name) || !stream.WriteValue(flags) || !WriteText(stream, Description))
    return false;
  if (!WriteCode(stream, Category) || !WriteCode(stream, Units) || !WriteCode(stream, WriteMode) ||
      !WriteCode(stream, Location))
    return false;

  if (HasIntegerBounds(flags)) {
    if (!stream.WriteValue(TruncateToInt64(LowBound)) || !stream.WriteValue(TruncateToInt64(HighBound)))
      return false;
  } else if (HasDoubleBounds(flags)) {
    if (!stream.WriteValue(LowBound) || !stream.WriteValue(HighBound))
      return false;
  }

  if (HasTextValues(flags)) {
    if (TextValues.size() > std::numeric_limits<uint32_t>::max())
      return false;
    if (!stream.WriteValue(static_cast<uint32_t>(TextValues.size())))
      return false;
    for (const std::string& text : TextValues) {
      if (!WriteText(stream, text))
        return false;
    }
  }
  return true;
}

// ---- STagEntry, XML form ----

bool STagEntry::ReadXml(CXmlDocument& document)
{
  const CXmlNode* node = document.GetCurrentNode();
  if (node == nullptr || !EqualsNoCase(node->m_strName, kEntryElement))
    return false;
  // Missing attributes read as empty texts. Reading never adds them to the
  // caller's document.
  auto attribute = [node](std::string_view name) { return node->GetAttributeOr(name, std::string()); };
  Name = attribute("Name");
  Description = attribute("Description");
  DataType = GetTagDataTypeCode(attribute("DataType"));
  UseNumericBounds = ParseBool(attribute("UseNumericBounds"));
  LowBound = ParseDouble(attribute("LowBound"));
  HighBound = ParseDouble(attribute("HighBound"));
  TextValuesMode = GetTagTextValuesModeCode(attribute("TextValuesMode"));
  Category = GetTagCategoryCode(attribute("Category"));
  WriteMode = GetTagWriteModeCode(attribute("WriteMode"));
  Units = GetTagUnitsCode(attribute("Units"));
  Location = GetTagLocationCode(attribute("Location"));
  for (const CXmlNode* child = node->FindChild(kTextValueElement); child != nullptr;
       child = child->FindNextSibling(kTextValueElement))
    TextValues.push_back(child->GetText());
  return true;
}

bool STagEntry::WriteXml(CXmlDocument& document) const
{
  auto* node = new CXmlNode(std::string(kEntryElement), {{"Name", Name},
                                                         {"Description", Description},
                                                         {"DataType", GetTagDataTypeName(DataType)},
                                                         {"UseNumericBounds", BoolToString(UseNumericBounds)},
                                                         {"LowBound", DoubleToString(LowBound)},
                                                         {"HighBound", DoubleToString(HighBound)},
                                                         {"TextValuesMode", GetTagTextValuesModeName(TextValuesMode)},
                                                         {"Category", GetTagCategoryName(Category)},
                                                         {"WriteMode", GetTagWriteModeName(WriteMode)},
                                                         {"Units", GetTagUnitsName(Units)},
                                                         {"Location", GetTagLocationName(Location)}});
  for (const std::string& text : TextValues)
    node->AddChild(new CXmlNode(std::string(kTextValueElement), text), false);
  if (!document.InsertNode(node, true)) {
    delete node;
    return false;
  }
  return true;
}

// ---- CTagDatabase, stream forms ----

bool CTagDatabase::Load(IFile* stream)
{
  if (stream == nullptr)
    return false;
  m_entries.clear();
  // The form is told by the bytes the reader will see: those at the start.
  char magic[4] = {};
  stream->Seek(0, IFile::SeekBegin);
  const uint32_t got = stream->Read(magic, sizeof(magic));
  stream->Seek(0, IFile::SeekBegin);
  if (got == sizeof(magic) && std::memcmp(magic, kBinaryMagic, sizeof(magic)) == 0)
    return LoadBinary(stream);
  return LoadXml(stream);
}

bool CTagDatabase::LoadBinary(IFile* stream)
{
  if (stream == nullptr)
    return false;
  m_entries.clear();

  char magic[4] = {};
  uint8_t version = 0;
  uint32_t count = 0;
  if (!stream->ReadBytes(magic, sizeof(magic)) || std::memcmp(magic, kBinaryMagic, sizeof(magic)) != 0)
    return false;
  if (!stream->ReadValue(version) || version > kNewestVersion)
    return false;
  if (!stream->ReadValue(count))
    return false;
  // The count comes from the file: no more entries than could follow.
  if (count > Remaining(*stream) / MinimumEntrySize(version))
    return false;

  std::vector<STagEntry> entries;
  entries.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    STagEntry& entry = entries.emplace_back();
    if (!entry.ReadBinary(*stream, version))
      return false;
  }
  m_entries = std::move(entries);
  Sort();
  return true;
}

bool CTagDatabase::Save(IFile* stream)
{
  return SaveBinary(stream);
}

bool CTagDatabase::SaveBinary(IFile* stream)
{
  if (stream == nullptr)
    return false;
  Sort();
  if (m_entries.size() > std::numeric_limits<uint32_t>::max())
    return false;
  if (!stream->WriteBytes(kBinaryMagic, sizeof(kBinaryMagic)) || !stream->WriteValue(kWrittenVersion) ||
      !stream->WriteValue(static_cast<uint32_t>(m_entries.size())))
    return false;
  for (const STagEntry& entry : m_entries) {
    if (!entry.WriteBinary(*stream))
      return false;
  }
  return true;
}

bool CTagDatabase::LoadXml(IFile* stream)
{
  if (stream == nullptr)
    return false;
  m_entries.clear();

  CXmlDocument document;
  if (!document.Load(stream) || !document.FindElem(kRootElement))
    return false;
  std::vector<STagEntry> entries;
  if (document.FindChildElem(kEntryElement)) {
    do {
      if (!entries.emplace_back().ReadXml(document))
        return false;
    } while (document.FindNextElem(kEntryElement));
    document.OutOfElem();
  }
  m_entries = std::move(entries);
  Sort();
  return true;
}

bool CTagDatabase::SaveXml(IFile* stream)
{
  if (stream == nullptr)
    return false;
  Sort();

  CXmlDocument document;
  document.InsertNode(
      new CXmlNode(EXmlNodeType::ProcessingInstruction, "xml", {{"version", "1.0"}, {"encoding", "UTF-8"}}), true);
  document.InsertNode(new CXmlNode(std::string(kRootElement)), true);
  document.IntoElem(true);
  for (const STagEntry& entry : m_entries) {
    if (!entry.WriteXml(document))
      return false;
  }
  document.OutOfElem();
  return document.Save(stream);
}

// ---- CTagDatabase, path and file-system forms ----

bool CTagDatabase::Load(IFileSystem* fileSystem, const std::wstring& path)
{
  return LoadFrom(fileSystem, path, [this](IFile* file) { return Load(file); });
}

bool CTagDatabase::LoadBinary(IFileSystem* fileSystem, const std::wstring& path)
{
  return LoadFrom(fileSystem, path, [this](IFile* file) { return LoadBinary(file); });
}

bool CTagDatabase::LoadXml(IFileSystem* fileSystem, const std::wstring& path)
{
  return LoadFrom(fileSystem, path, [this](IFile* file) { return LoadXml(file); });
}

bool CTagDatabase::Save(IFileSystem* fileSystem, const std::wstring& path)
{
  return SaveBinary(fileSystem, path);
}

bool CTagDatabase::SaveBinary(IFileSystem* fileSystem, const std::wstring& path)
{
  return SaveTo(fileSystem, path, [this](IFile* file) { return SaveBinary(file); });
}

bool CTagDatabase::SaveXml(IFileSystem* fileSystem, const std::wstring& path)
{
  return SaveTo(fileSystem, path, [this](IFile* file) { return SaveXml(file); });
}

bool CTagDatabase::Load(const std::wstring& path)
{
  return Load(CFileSystem::GetInstance(), path);
}

bool CTagDatabase::LoadBinary(const std::wstring& path)
{
  return LoadBinary(CFileSystem::GetInstance(), path);
}

bool CTagDatabase::LoadXml(const std::wstring& path)
{
  return LoadXml(CFileSystem::GetInstance(), path);
}

bool CTagDatabase::Save(const std::wstring& path)
{
  return SaveBinary(path);
}

bool CTagDatabase::SaveBinary(const std::wstring& path)
{
  return SaveBinary(CFileSystem::GetInstance(), path);
}

bool CTagDatabase::SaveXml(const std::wstring& path)
{
  return SaveXml(CFileSystem::GetInstance(), path);
}

} // namespace qor
