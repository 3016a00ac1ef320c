#include "core/markup/KeywordHeader.h"

#include "core/base/ValueText.h"
#include "core/io/File.h"
#include "core/io/FileSystem.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"
#include "core/markup/TagDatabase.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

namespace qor {

namespace {

constexpr std::string_view kSignature = "HDSize";
constexpr std::string_view kHeaderSizeKeyword = "HdSize";
constexpr std::string_view kDataKeyword = "DATA";
constexpr std::string_view kDataLine = "DATA\r\n";
constexpr std::string_view kPaddingKeyword = "zez_padding";
constexpr std::string_view kAutoValue = "Auto";

constexpr uint32_t kOpenReadShared = OpenExisting | AccessRead | ShareRead;
constexpr uint32_t kOpenRead = OpenExisting | AccessRead;
constexpr uint32_t kOpenReadWrite = OpenExisting | AccessRead | AccessWrite;
constexpr uint32_t kCreateWrite = CreateAlways | AccessWrite;
constexpr uint32_t kOpenWrite = OpenExisting | AccessWrite;

// Chunk sizes of the data copies.
constexpr uint32_t kSaveCopyChunk = 0x500000;
constexpr uint32_t kSegmentCopyChunk = 0x80000;

// The comment texts of the padding lines, used in turn, and the blanks that
// fill the last line when the reserve is not a whole number of lines.
constexpr std::string_view kPaddingComments[5] = {"The pad tag is used to    ", "reserve space for newly   ",
                                                  "added tags which limits   ", "the need for file rewrites",
                                                  "and improves performance  "};
constexpr std::size_t kPaddingLineSize = 40;  // "zez_padding " + 26 + CR LF
constexpr std::size_t kPaddingFrameSize = 14; // "zez_padding " + CR LF

bool IsHeaderSizeKeyword(std::string_view keyword)
{
  return EqualsNoCase(keyword, kHeaderSizeKeyword);
}
bool IsDataKeyword(std::string_view keyword)
{
  return EqualsNoCase(keyword, kDataKeyword);
}
bool IsAutoValue(std::string_view value)
{
  return EqualsNoCase(value, kAutoValue);
}

// Keyword = the text before the first blank; value = the rest without its
// outer blanks (0x20 only: tabs are ordinary characters).
void SplitLine(std::string_view text, STextPair& tag)
{
  const std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos) {
    tag.name.assign(text);
    tag.value.clear();
    return;
  }
  tag.name.assign(text.substr(0, blank));
  std::string_view value = text.substr(blank + 1);
  const std::size_t first = value.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    tag.value.clear();
    return;
  }
  value = value.substr(first, value.find_last_not_of(' ') - first + 1);
  tag.value.assign(value);
}

// The leading unsigned decimal number of a header-size value (white space and
// a '+' before it allowed, text after it ignored); nothing when the value does
// not start with a number or the number does not fit 32 bits.
std::optional<uint32_t> ParseHeaderSize(std::string_view text)
{
  std::size_t i = 0;
  while (i < text.size() && IsSpaceAscii(text[i]))
    ++i;
  if (i < text.size() && text[i] == '+')
    ++i;
  uint32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value, 10);
  if (ec != std::errc())
    return std::nullopt;
  return value;
}

// The leading white space and a '+' of a number as the C library reads it; an
// empty view when no number can follow.
std::string_view NumberText(std::string_view text)
{
  std::size_t i = 0;
  while (i < text.size() && IsSpaceAscii(text[i]))
    ++i;
  text.remove_prefix(i);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-')
      return {};
  }
  return text;
}

uint64_t LineSize(const STextPair& tag)
{
  return static_cast<uint64_t>(tag.name.size()) + 1 + tag.value.size() + 2;
}

// The room left for padding and the edit that makes it, from the old header
// size and the size of the new tag lines (the in-place rules).
struct SRewritePlan
{
  uint64_t insert = 0; // bytes inserted at the start (the data move back)
  uint64_t remove = 0; // bytes removed at the start (the data move forward)
  uint32_t padding = 0;
};

SRewritePlan PlanRewrite(uint64_t tagLinesSize, uint64_t headerSize)
{
  SRewritePlan plan;
  if (headerSize == tagLinesSize)
    return plan;
  if (tagLinesSize + CKeywordHeader::kMinPadding > headerSize) {
    // Too little room (or none): the data move back so that the reserve is
    // the standard one again.
    plan.insert = tagLinesSize + CKeywordHeader::kStandardPadding - headerSize;
    plan.padding = CKeywordHeader::kStandardPadding;
  } else if (tagLinesSize + CKeywordHeader::kMaxPadding >= headerSize) {
    plan.padding = static_cast<uint32_t>(headerSize - tagLinesSize);
  } else {
    plan.remove = headerSize - tagLinesSize - CKeywordHeader::kStandardPadding;
    plan.padding = CKeywordHeader::kStandardPadding;
  }
  return plan;
}

// Moves the data as planned and checks that the stream has the expected size.
bool ApplyPlan(IFile& file, const SRewritePlan& plan)
{
  const uint64_t size = file.GetSize();
  if (plan.insert > 0)
    return file.InsertSpace(0, plan.insert) && file.GetSize() == size + plan.insert;
  if (plan.remove > 0)
    return plan.remove <= size && file.RemoveRange(0, plan.remove) && file.GetSize() == size - plan.remove;
  return true;
}

// Writes the header text at the start of the stream.
bool WriteAt0(IFile& file, const std::string& text)
{
  return file.Rewind() == 0 && file.WriteBytes(text.data(), static_cast<uint32_t>(text.size())) &&
         file.Tell() == static_cast<int64_t>(text.size());
}

// Copies exactly `count` bytes from the source's position to the target's.
bool CopyExactly(IFile& source, IFile& target, uint64_t count, uint32_t chunkSize)
{
  if (count == 0)
    return true;
  const auto bufferSize = static_cast<uint32_t>(std::min<uint64_t>(chunkSize, count));
  std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[bufferSize]);
  if (!buffer)
    return false;
  while (count > 0) {
    const auto chunk = static_cast<uint32_t>(std::min<uint64_t>(bufferSize, count));
    if (!source.ReadBytes(buffer.get(), chunk) || !target.WriteBytes(buffer.get(), chunk))
      return false;
    count -= chunk;
  }
  return true;
}

bool SeekExact(IFile& file, uint64_t position)
{
  return file.SeekTo(static_cast<int64_t>(position)) == static_cast<int64_t>(position);
}

// Whether two names on two file systems are one file. On the operating-system
// file system that is the file's identity (device and inode): two spellings of
// one file are one file, two files whose names differ only in case are two.
// Elsewhere the absolute names must be equal.
bool IsSameFile(IFileSystem* fileSystemA, const std::wstring& pathA, IFileSystem* fileSystemB,
                const std::wstring& pathB)
{
  const bool osA = dynamic_cast<CFileSystem*>(fileSystemA) != nullptr;
  const bool osB = dynamic_cast<CFileSystem*>(fileSystemB) != nullptr;
  if (osA && osB)
    return CFileSystem::IsSameFile(pathA, pathB);
  if (osA || osB || fileSystemA != fileSystemB || fileSystemA == nullptr)
    return false;
  return fileSystemA->GetFullPath(pathA) == fileSystemA->GetFullPath(pathB);
}

} // namespace

// ---------------------------------------------------------------------------
// Padding

std::string MakeKeywordPadding(uint32_t size)
{
  std::string text;
  if (size <= kPaddingFrameSize)
    return text;
  text.reserve(size);
  const std::size_t lines = size / kPaddingLineSize;
  const std::size_t rest = size % kPaddingLineSize;
  const auto appendLine = [&text](std::size_t k, std::size_t commentLength, std::size_t blanks) {
    text += kPaddingKeyword;
    text += ' ';
    text += kPaddingComments[k % 5].substr(0, commentLength);
    text.append(blanks, ' ');
    text += "\r\n";
  };
  if (rest > kPaddingFrameSize) {
    // One more line, shortened to the bytes that remain.
    for (std::size_t k = 0; k < lines; ++k)
      appendLine(k, kPaddingComments[0].size(), 0);
    appendLine(lines, rest - kPaddingFrameSize, 0);
  } else {
    // The last whole line takes the remaining bytes as blanks.
    for (std::size_t k = 0; k + 1 < lines; ++k)
      appendLine(k, kPaddingComments[0].size(), 0);
    appendLine(lines - 1, kPaddingComments[0].size(), rest);
  }
  return text;
}

// ---------------------------------------------------------------------------
// CTagRef

CKeywordHeader::CTagRef& CKeywordHeader::CTagRef::operator=(const std::string& value)
{
  m_header->SetTag(m_keyword, value);
  return *this;
}

CKeywordHeader::CTagRef& CKeywordHeader::CTagRef::operator=(int32_t value)
{
  m_header->SetTag(m_keyword, fmt::format("{}", value));
  return *this;
}

CKeywordHeader::CTagRef& CKeywordHeader::CTagRef::operator=(double value)
{
  m_header->SetTag(m_keyword, fmt::format("{}", value));
  return *this;
}

std::string CKeywordHeader::CTagRef::GetValue() const
{
  return m_header->FindValue(m_keyword).value_or(std::string());
}

std::wstring CKeywordHeader::CTagRef::GetValueW() const
{
  return ToWide(GetValue());
}

int32_t CKeywordHeader::CTagRef::GetInt(int32_t defaultValue) const
{
  const std::optional<std::string> value = m_header->FindValue(m_keyword);
  if (!value)
    return defaultValue;
  const std::string_view text = NumberText(*value);
  const std::size_t digit = !text.empty() && text.front() == '-' ? 1 : 0;
  if (digit >= text.size() || text[digit] < '0' || text[digit] > '9')
    return defaultValue;
  return ParseInt32(text);
}

double CKeywordHeader::CTagRef::GetDouble(double defaultValue) const
{
  const std::optional<std::string> value = m_header->FindValue(m_keyword);
  if (!value)
    return defaultValue;
  const std::string_view text = NumberText(*value);
  double number = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number, std::chars_format::general);
  if (ec == std::errc())
    return number;
  if (ec == std::errc::result_out_of_range)
    return ParseDouble(text);
  return defaultValue;
}

bool CKeywordHeader::CTagRef::Exists() const
{
  uint32_t index = 0;
  return m_header->FindTagIndex(m_keyword, index);
}

// ---------------------------------------------------------------------------
// Construction and state

CKeywordHeader::CKeywordHeader() : m_tagDatabase(CTagDatabase::GetInstance()) {}

CKeywordHeader::CKeywordHeader(CTagDatabase* tagDatabase) : m_tagDatabase(tagDatabase) {}

CKeywordHeader::~CKeywordHeader()
{
  Clear();
}

void CKeywordHeader::Clear()
{
  m_tags.clear();
  DetachFile();
}

void CKeywordHeader::DetachFile()
{
  m_path.clear();
  m_fileSystem = nullptr;
  m_headerSize = 0;
}

bool CKeywordHeader::InitNew(bool keepFile)
{
  m_tags.clear();
  m_tags.emplace_back(std::string(kHeaderSizeKeyword), "auto");
  m_tags.emplace_back(std::string(kDataKeyword), std::string());
  if (!keepFile)
    DetachFile();
  return true;
}

// ---------------------------------------------------------------------------
// Tags

bool CKeywordHeader::FindTag(TagList& tags, const std::string& keyword, STextPair*& tag)
{
  for (STextPair& candidate : tags) {
    if (EqualsNoCase(candidate.name, keyword)) {
      tag = &candidate;
      return true;
    }
  }
  return false;
}

bool CKeywordHeader::FindTagIndex(const std::string& keyword, uint32_t& index) const
{
  for (std::size_t i = 0; i < m_tags.size(); ++i) {
    if (EqualsNoCase(m_tags[i].name, keyword)) {
      index = static_cast<uint32_t>(i);
      return true;
    }
  }
  return false;
}

std::optional<std::string> CKeywordHeader::FindValue(const std::string& keyword) const
{
  uint32_t index = 0;
  if (!FindTagIndex(keyword, index))
    return std::nullopt;
  return m_tags[index].value;
}

bool CKeywordHeader::SetTag(const std::string& keyword, const std::string& value)
{
  if (m_tags.empty())
    return false;
  STextPair* tag = nullptr;
  if (FindTag(m_tags, keyword, tag)) {
    tag->value = value;
    return true;
  }
  return AddTag(keyword, value);
}

bool CKeywordHeader::AddTag(const std::string& keyword, const std::string& value)
{
  const auto where = m_tags.empty() ? m_tags.end() : m_tags.end() - 1;
  m_tags.emplace(where, keyword, value);
  return true;
}

bool CKeywordHeader::SetValueAt(uint32_t index, const std::string& value)
{
  if (index >= m_tags.size())
    return false;
  m_tags[index].value = value;
  return true;
}

bool CKeywordHeader::RemoveTag(const std::string& keyword)
{
  uint32_t index = 0;
  if (!FindTagIndex(keyword, index))
    return false;
  RemoveTagAt(index);
  return true;
}

void CKeywordHeader::RemoveTagAt(uint32_t index)
{
  if (index < m_tags.size())
    m_tags.erase(m_tags.begin() + index);
}

bool CKeywordHeader::CopyTagsTo(CKeywordHeader& target) const
{
  // Taken first, so that copying a header into itself keeps its tags.
  const TagList tags = m_tags;
  target.InitNew(false);
  for (std::size_t i = 1; i + 1 < tags.size(); ++i)
    target.AddTag(tags[i].name, tags[i].value);
  return true;
}

// ---------------------------------------------------------------------------
// Reading

bool CKeywordHeader::ReadTagLine(IFile* file, STextPair& tag, char* buffer, uint32_t size)
{
  if (file == nullptr || buffer == nullptr || size == 0 || !file->ReadLine(buffer, size))
    return false;
  // The text ends at its first CR or zero byte; ReadLine ended it with a zero.
  SplitLine(std::string_view(buffer, ::strnlen(buffer, size)), tag);
  return true;
}

bool CKeywordHeader::Read(IFile* file)
{
  Clear();
  if (file == nullptr)
    return false;
  char signature[6] = {};
  if (file->Rewind() != 0 || !file->ReadBytes(signature, sizeof(signature)) ||
      !EqualsNoCase(std::string_view(signature, sizeof(signature)), kSignature) || file->Rewind() != 0)
    return false;

  const uint64_t streamSize = file->GetSize();
  // A numeric header size is a hard limit: no line is read across it, so the
  // reader never runs on into the data behind the header.
  std::optional<uint64_t> limit;
  uint64_t position = 0;
  char buffer[kLineBufferSize];
  STextPair tag;
  for (;;) {
    if (limit && position >= *limit)
      break;
    const auto window =
        static_cast<uint32_t>(limit ? std::min<uint64_t>(kLineBufferSize, *limit - position) : kLineBufferSize);
    if (!ReadTagLine(file, tag, buffer, window)) {
      // The end of the stream ends the header. A line too long for the
      // buffer ends it too, unless the header gave its size: then the line
      // either crosses that size or the header cannot reach it, and the
      // header is malformed.
      if (limit && position < streamSize)
        return false;
      break;
    }
    const int64_t after = file->Tell();
    if (after <= static_cast<int64_t>(position) || static_cast<uint64_t>(after) > kMaxHeaderSize)
      return false;
    position = static_cast<uint64_t>(after);

    if (IsHeaderSizeKeyword(tag.name) && !IsAutoValue(tag.value)) {
      const std::optional<uint32_t> size = ParseHeaderSize(tag.value);
      if (!size || position > *size)
        return false;
      limit = *size;
    } else if (EqualsNoCase(tag.name, kPaddingKeyword)) {
      continue;
    }
    if (m_tags.size() >= kMaxTagCount)
      return false;
    const bool isData = IsDataKeyword(tag.name);
    m_tags.push_back(std::move(tag));
    tag = STextPair();
    if (isData)
      break;
  }
  m_headerSize = static_cast<uint32_t>(position);

  if (m_tags.empty() || !IsHeaderSizeKeyword(m_tags.front().name))
    return false;
  // The header is written back with "Auto" and ends with ("DATA", ""): the
  // data tag carries no value on writing, and a header that ended without
  // one gets one.
  if (!IsAutoValue(m_tags.front().value))
    m_tags.front().value = kAutoValue;
  if (m_tags.size() < 2 || !IsDataKeyword(m_tags.back().name))
    m_tags.emplace_back(std::string(kDataKeyword), std::string());
  else
    m_tags.back().value.clear();
  return true;
}

bool CKeywordHeader::Load(IFileSystem* fileSystem, const std::wstring& path)
{
  Clear();
  if (fileSystem == nullptr)
    return false;
  const std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenReadShared);
  if (!file || !Read(file.get()))
    return false;
  m_path = path;
  m_fileSystem = fileSystem;
  return true;
}

bool CKeywordHeader::Load(const std::wstring& path)
{
  return Load(CFileSystem::GetInstance(), path);
}

bool IsKeywordHeaderFile(IFileSystem* fileSystem, const std::wstring& path)
{
  if (fileSystem == nullptr)
    return false;
  const std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenReadShared);
  char signature[6] = {};
  return file && file->ReadBytes(signature, sizeof(signature)) &&
         EqualsNoCase(std::string_view(signature, sizeof(signature)), kSignature);
}

// ---------------------------------------------------------------------------
// Writing

bool CKeywordHeader::CanWriteTags() const
{
  if (m_tags.size() < 2 || m_tags.size() > kMaxTagCount)
    return false;
  if (!IsHeaderSizeKeyword(m_tags.front().name) || !IsAutoValue(m_tags.front().value) ||
      !IsDataKeyword(m_tags.back().name))
    return false;
  constexpr std::string_view keywordStops(" \r\n\0", 4);
  constexpr std::string_view valueStops("\r\n\0", 3);
  for (std::size_t i = 0; i + 1 < m_tags.size(); ++i) {
    const STextPair& tag = m_tags[i];
    if (i > 0 && (IsDataKeyword(tag.name) || (IsHeaderSizeKeyword(tag.name) && !IsAutoValue(tag.value))))
      return false;
    if (tag.name.find_first_of(keywordStops) != std::string::npos ||
        tag.value.find_first_of(valueStops) != std::string::npos || LineSize(tag) > kLineBufferSize)
      return false;
  }
  return true;
}

uint64_t CKeywordHeader::GetTagLinesSize() const
{
  if (!CanWriteTags())
    return 0;
  uint64_t size = kDataLine.size();
  for (std::size_t i = 0; i + 1 < m_tags.size(); ++i)
    size += LineSize(m_tags[i]);
  return size;
}

std::string CKeywordHeader::BuildText(uint32_t padding) const
{
  std::string text;
  const uint64_t tagLinesSize = GetTagLinesSize();
  // A header the reader would refuse is not written either.
  if (tagLinesSize == 0 || tagLinesSize + padding > kMaxHeaderSize)
    return text;
  text.reserve(tagLinesSize + padding);
  for (std::size_t i = 0; i + 1 < m_tags.size(); ++i) {
    text += m_tags[i].name;
    text += ' ';
    text += m_tags[i].value;
    text += "\r\n";
  }
  text += MakeKeywordPadding(padding);
  text += kDataLine;
  if (text.size() != tagLinesSize + padding)
    text.clear();
  return text;
}

bool CKeywordHeader::WriteNewTo(IFile* file, uint32_t* headerSize, bool withPadding)
{
  if (headerSize == nullptr)
    return false;
  *headerSize = 0;
  return WriteTo(file, headerSize, withPadding);
}

bool CKeywordHeader::WriteTo(IFile* file, uint32_t* headerSize, bool withPadding)
{
  if (file == nullptr || headerSize == nullptr)
    return false;
  const uint64_t tagLinesSize = GetTagLinesSize();
  const uint64_t size = file->GetSize();
  if (tagLinesSize == 0 || *headerSize > size)
    return false;
  SRewritePlan plan;
  if (size == 0 && *headerSize == 0)
    plan.padding = withPadding ? kStandardPadding : 0;
  else
    plan = PlanRewrite(tagLinesSize, *headerSize);
  // Everything is checked before the stream changes.
  const std::string text = BuildText(plan.padding);
  if (text.empty() || !ApplyPlan(*file, plan) || !WriteAt0(*file, text))
    return false;
  *headerSize = static_cast<uint32_t>(text.size());
  return true;
}

bool CKeywordHeader::Save(IFileSystem* fileSystem, const std::wstring& path, bool withPadding)
{
  if (m_path.empty()) {
    if (fileSystem == nullptr || path.empty())
      return false;
    return SaveNew(fileSystem, path, withPadding);
  }
  if (path.empty())
    return SaveInPlaceTo(m_fileSystem, m_path);
  if (fileSystem == nullptr)
    return false;
  if (IsSameFile(fileSystem, path, m_fileSystem, m_path)) {
    if (!SaveInPlaceTo(m_fileSystem, m_path))
      return false;
    m_path = path;
    m_fileSystem = fileSystem;
    return true;
  }
  return SaveCopy(fileSystem, path);
}

bool CKeywordHeader::Save(const std::wstring& path, bool withPadding)
{
  return Save(CFileSystem::GetInstance(), path, withPadding);
}

bool CKeywordHeader::SaveInPlace()
{
  if (m_path.empty())
    return false;
  return Save(CFileSystem::GetInstance(), std::wstring(), true);
}

bool CKeywordHeader::SaveNew(IFileSystem* fileSystem, const std::wstring& path, bool withPadding)
{
  const std::string text = BuildText(withPadding ? kStandardPadding : 0);
  if (text.empty() || !WriteHeaderFile(fileSystem, path, text, nullptr, 0))
    return false;
  m_path = path;
  m_fileSystem = fileSystem;
  m_headerSize = static_cast<uint32_t>(text.size());
  return true;
}

bool CKeywordHeader::SaveCopy(IFileSystem* fileSystem, const std::wstring& path)
{
  const std::unique_ptr<IFile> source = m_fileSystem->OpenFile(m_path, kOpenRead);
  if (!source)
    return false;
  const uint64_t sourceSize = source->GetSize();
  if (sourceSize < m_headerSize || !SeekExact(*source, m_headerSize))
    return false;
  const uint64_t dataSize = sourceSize - m_headerSize;
  const std::string text = BuildText(dataSize > 0 ? kStandardPadding : 0);
  if (text.empty() || !WriteHeaderFile(fileSystem, path, text, source.get(), dataSize))
    return false;
  m_path = path;
  m_fileSystem = fileSystem;
  m_headerSize = static_cast<uint32_t>(text.size());
  return true;
}

bool CKeywordHeader::WriteHeaderFile(IFileSystem* fileSystem, const std::wstring& path, const std::string& text,
                                     IFile* dataSource, uint64_t dataSize)
{
  const auto writeAll = [&](IFile& target) {
    return target.WriteBytes(text.data(), static_cast<uint32_t>(text.size())) &&
           (dataSource == nullptr || CopyExactly(*dataSource, target, dataSize, kSaveCopyChunk));
  };
  if (dynamic_cast<CFileSystem*>(fileSystem) != nullptr) {
    // A file that already exists is replaced only once the new one is complete.
    return ReplaceFileAtomically(path, writeAll);
  }
  const std::unique_ptr<IFile> target = fileSystem->OpenFile(path, kCreateWrite);
  if (!target || !writeAll(*target))
    return false;
  target->Flush();
  return true;
}

bool CKeywordHeader::SaveInPlaceTo(IFileSystem* fileSystem, const std::wstring& path)
{
  if (fileSystem == nullptr)
    return false;
  const uint64_t tagLinesSize = GetTagLinesSize();
  if (tagLinesSize == 0)
    return false;
  const std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenReadWrite);
  if (!file)
    return false;
  const uint64_t fileSize = file->GetSize();
  // The file must still hold the header it was read with.
  if (fileSize < m_headerSize)
    return false;
  std::string text;
  if (fileSize == m_headerSize) {
    // No data: the file becomes exactly the new header.
    text = BuildText(0);
    if (text.empty() || !file->SetSize(text.size()) || file->GetSize() != text.size())
      return false;
  } else {
    const SRewritePlan plan = PlanRewrite(tagLinesSize, m_headerSize);
    text = BuildText(plan.padding);
    if (text.empty() || !ApplyPlan(*file, plan))
      return false;
  }
  if (!WriteAt0(*file, text))
    return false;
  file->Flush();
  m_headerSize = static_cast<uint32_t>(text.size());
  return true;
}

bool CKeywordHeader::CopyDataSegment(const std::wstring& source, const std::wstring& target)
{
  CKeywordHeader sourceHeader(nullptr);
  CKeywordHeader targetHeader(nullptr);
  if (!sourceHeader.Load(source) || !targetHeader.Load(target))
    return false;
  CFile input;
  CFile output;
  if (!input.Open(source, kOpenRead) || !output.Open(target, kOpenWrite))
    return false;
  const uint64_t inputSize = input.GetSize();
  const uint64_t sourceStart = sourceHeader.GetHeaderSize();
  const uint64_t targetStart = targetHeader.GetHeaderSize();
  if (inputSize < sourceStart || output.GetSize() < targetStart || !SeekExact(input, sourceStart) ||
      !SeekExact(output, targetStart))
    return false;
  const uint64_t count = inputSize - sourceStart;
  // The target ends where the copied data end: no stale tail of longer data.
  if (!CopyExactly(input, output, count, kSegmentCopyChunk) || !output.SetSize(targetStart + count) ||
      output.GetSize() != targetStart + count)
    return false;
  output.Flush();
  return true;
}

} // namespace qor
