// Text form of the XML tree: parser, writer and entity coding.
//
// The parser works on the whole document in memory: a stream is read once
// (up to kXmlMaxDocumentSize) and the grammar runs over the bytes with an
// index, so looking ahead and stepping back cost nothing and nothing is read
// outside the buffer. Recursion follows the element nesting and is bounded by
// kXmlMaxDepth; the number of nodes and attributes by kXmlMaxItems.
//
// The writer collects its output in one buffer and hands it to the stream in
// pieces, checking every write.

#include "core/markup/Xml.h"

#include "core/io/FileSystem.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace qor {

namespace {

// What the parser and the writer ask of a byte, looked up at once rather than
// by a chain of comparisons per byte: a blank; a byte that ends a token (a
// blank, '/', '<' or '>'); a byte that ends a text run ('<' or '>'); a byte
// the writer may have to escape; a byte that starts an entity or ends the
// text (a zero byte), which the decoder stops at.
constexpr uint8_t kByteSpace = 1;
constexpr uint8_t kByteTokenEnd = 2;
constexpr uint8_t kByteEscaped = 4;
constexpr uint8_t kByteTextEnd = 8;
constexpr uint8_t kByteEntityOrZero = 16;
constexpr uint8_t kByteZero = 32;

constexpr std::array<uint8_t, 256> kByteClasses = [] {
  std::array<uint8_t, 256> classes{};
  for (const unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'})
    classes[c] |= kByteSpace | kByteTokenEnd;
  for (const unsigned char c : {'/', '<', '>'})
    classes[c] |= kByteTokenEnd;
  for (const unsigned char c : {'<', '>'})
    classes[c] |= kByteTextEnd;
  for (const unsigned char c : {'&', '<', '>', '"', '\'', '\r', '\n'})
    classes[c] |= kByteEscaped;
  classes['&'] |= kByteEntityOrZero;
  classes[0] |= kByteEntityOrZero | kByteZero;
  return classes;
}();

bool IsXmlSpace(unsigned char c)
{
  return (kByteClasses[c] & kByteSpace) != 0;
}

// --- Entity coding ---------------------------------------------------------

struct SEntity
{
  std::string_view form;
  char byte;
};

constexpr SEntity kEntities[] = {
    {"&quot;", '"'}, {"&apos;", '\''}, {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&#13;", '\r'}, {"&#10;", '\n'},
};

// A '&' and at most 14 further bytes are examined for an entity form.
constexpr std::size_t kEntityWindow = 15;

// Appends the decoded bytes. The result ends at the first zero byte; no entity
// form holds or yields one, so cutting the input there gives the same result.
void UnescapeAppend(std::string& out, std::string_view bytes)
{
  // Most names and values hold neither an entity nor a zero byte: found in
  // one look-up per byte, they go in whole.
  std::size_t plain = 0;
  while (plain < bytes.size() && (kByteClasses[static_cast<unsigned char>(bytes[plain])] & kByteEntityOrZero) == 0)
    ++plain;
  if (plain == bytes.size()) {
    out.append(bytes);
    return;
  }
  if (const void* zero = std::memchr(bytes.data(), 0, bytes.size()))
    bytes = bytes.substr(0, static_cast<const char*>(zero) - bytes.data());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t amp = bytes.find('&', i);
    if (amp == std::string_view::npos) {
      out.append(bytes.substr(i));
      break;
    }
    out.append(bytes.substr(i, amp - i));
    const std::string_view window = bytes.substr(amp, kEntityWindow);
    const std::size_t semicolon = window.find(';');
    const std::string_view sequence = semicolon == std::string_view::npos ? window : window.substr(0, semicolon + 1);
    bool matched = false;
    for (const SEntity& entity : kEntities) {
      if (EqualsNoCase(sequence, entity.form)) {
        out.push_back(entity.byte);
        matched = true;
        break;
      }
    }
    if (!matched)
      out.append(sequence);
    i = amp + sequence.size();
  }
}

enum class EEscapeMode
{
  Text,
  Attribute,
  // Names: the text forms, and CR and LF as in attribute mode, so that a name
  // holding a line break (which only an entity can put there) reads back.
  Name,
};

void EscapeAppend(std::string& out, std::string_view text, EEscapeMode mode)
{
  std::size_t i = 0;
  while (i < text.size()) {
    // The run of bytes that are written as they are goes in one piece; the
    // text ends at its first zero byte.
    std::size_t plain = i;
    while (plain < text.size() &&
           (kByteClasses[static_cast<unsigned char>(text[plain])] & (kByteEscaped | kByteZero)) == 0)
      ++plain;
    out.append(text.substr(i, plain - i));
    if (plain == text.size() || text[plain] == '\0')
      break;
    const char c = text[plain];
    i = plain + 1;
    switch (c) {
    case '&':
      out.append("&amp;");
      break;
    case '<':
      out.append("&lt;");
      break;
    case '>':
      out.append("&gt;");
      break;
    case '"':
      out.append("&quot;");
      break;
    case '\'':
      if (mode == EEscapeMode::Attribute)
        out.push_back(c);
      else
        out.append("&apos;");
      break;
    case '\r':
      if (mode == EEscapeMode::Text)
        out.push_back(c);
      else
        out.append("&#13;");
      break;
    case '\n':
      if (mode == EEscapeMode::Text)
        out.push_back(c);
      else
        out.append("&#10;");
      break;
    default:
      out.push_back(c);
      break;
    }
  }
}

// --- Parser ----------------------------------------------------------------

class CXmlParser
{
public:
  CXmlParser(const char* data, std::size_t size) : m_data(data), m_size(size) {}

  bool AtEnd() const { return m_pos >= m_size; }

  void SkipByteOrderMark()
  {
    if (m_size >= 3 && std::memcmp(m_data, "\xEF\xBB\xBF", 3) == 0)
      m_pos = 3;
  }

  void SkipSpace()
  {
    while (m_pos < m_size && IsXmlSpace(static_cast<unsigned char>(m_data[m_pos])))
      ++m_pos;
  }

  // Parses one node starting at the current position; depth counts the nesting
  // level of the node (1 for a top-level node).
  bool ParseNode(CXmlNode& node, uint32_t depth);

private:
  bool Next(char c) const { return m_pos < m_size && m_data[m_pos] == c; }
  bool Next2(char c1, char c2) const { return m_size - m_pos >= 2 && m_data[m_pos] == c1 && m_data[m_pos + 1] == c2; }

  // The bytes from `start` up to the first whitespace, '/', '<', '>' or the
  // stop byte; empty when one of them comes first. False at the end of input.
  bool TokenAt(std::size_t start, char stop, std::size_t& end) const
  {
    if (start >= m_size)
      return false;
    end = start;
    while (end < m_size) {
      const char c = m_data[end];
      if ((kByteClasses[static_cast<unsigned char>(c)] & kByteTokenEnd) != 0 || c == stop)
        break;
      ++end;
    }
    return true;
  }

  bool ReadToken(char stop, std::string_view& token)
  {
    std::size_t end = 0;
    if (!TokenAt(m_pos, stop, end))
      return false;
    token = std::string_view(m_data + m_pos, end - m_pos);
    m_pos = end;
    return true;
  }

  // A value enclosed in the quote byte at the current position; false (and
  // nothing consumed) when the closing quote is missing.
  bool ReadQuoted(std::string_view& value)
  {
    const char quote = m_data[m_pos];
    const void* close = std::memchr(m_data + m_pos + 1, quote, m_size - m_pos - 1);
    if (!close)
      return false;
    const std::size_t end = static_cast<const char*>(close) - m_data;
    value = std::string_view(m_data + m_pos + 1, end - m_pos - 1);
    m_pos = end + 1;
    return true;
  }

  bool CountItem() { return ++m_items <= kXmlMaxItems; }

  bool ParseComment(CXmlNode& node);
  bool ParseAttribute(CXmlNode& node);
  bool IsEndTag(const CXmlNode& node);

  const char* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
  uint64_t m_items = 0;
  std::string m_scratch;
};

bool CXmlParser::ParseComment(CXmlNode& node)
{
  // After "<!": two dashes, then the text up to the first "--" followed by '>'.
  if (!Next2('-', '-'))
    return false;
  m_pos += 2;
  node.m_eType = EXmlNodeType::Comment;
  std::string& text = node.m_strText;
  while (m_pos < m_size) {
    const char c = m_data[m_pos++];
    if (c != '-') {
      text.push_back(c);
      continue;
    }
    if (m_pos >= m_size)
      return false;
    const char c2 = m_data[m_pos++];
    if (c2 != '-') {
      text.push_back('-');
      text.push_back(c2);
      continue;
    }
    if (m_pos >= m_size)
      return false;
    const char c3 = m_data[m_pos++];
    if (c3 == '>')
      return true;
    text.append("--");
    text.push_back(c3);
  }
  return false;
}

bool CXmlParser::ParseAttribute(CXmlNode& node)
{
  std::string_view name;
  if (!ReadToken('=', name))
    return false;
  SkipSpace();
  if (!Next('='))
    return false;
  ++m_pos;
  SkipSpace();
  if (AtEnd())
    return false;
  std::string_view value;
  const char first = m_data[m_pos];
  const bool quoted = (first == '"' || first == '\'') && ReadQuoted(value);
  if (!quoted && !ReadToken('>', value))
    return false;
  if (!CountItem())
    return false;
  std::string decodedName;
  UnescapeAppend(decodedName, name);
  std::string decodedValue;
  UnescapeAppend(decodedValue, value);
  // A node's first pair goes in through the indexer, which makes room for
  // a few at once (an empty list has no pair of that name to find); the
  // others are appended as read, repeated names included.
  if (node.m_attributes.empty())
    node.m_attributes[decodedName] = std::move(decodedValue);
  else
    node.m_attributes.Append(std::move(decodedName), std::move(decodedValue));
  return true;
}

bool CXmlParser::IsEndTag(const CXmlNode& node)
{
  if (!Next2('<', '/'))
    return false;
  std::size_t end = 0;
  if (!TokenAt(m_pos + 2, '>', end) || end >= m_size || m_data[end] != '>')
    return false;
  m_scratch.clear();
  UnescapeAppend(m_scratch, std::string_view(m_data + m_pos + 2, end - m_pos - 2));
  if (m_scratch != node.m_strName)
    return false;
  m_pos = end + 1;
  return true;
}

bool CXmlParser::ParseNode(CXmlNode& node, uint32_t depth)
{
  if (depth > kXmlMaxDepth || !CountItem())
    return false;
  SkipSpace();
  if (!Next('<'))
    return false;
  ++m_pos;
  if (Next('?')) {
    ++m_pos;
    node.m_eType = EXmlNodeType::ProcessingInstruction;
  } else if (Next('!')) {
    ++m_pos;
    return ParseComment(node);
  }

  SkipSpace();
  std::string_view name;
  if (!ReadToken('>', name))
    return false;
  UnescapeAppend(node.m_strName, name);
  // A name that decodes to nothing (a zero byte first) or a processing
  // instruction without a name could not be written back so that it reads
  // again; such a document is malformed.
  if (node.m_strName.empty() && (!name.empty() || node.m_eType == EXmlNodeType::ProcessingInstruction))
    return false;

  // Attribute pairs, for instructions too (the declaration's form): an
  // instruction of free text is not part of the files' dialect and fails.
  while (true) {
    SkipSpace();
    if (Next('>')) {
      ++m_pos;
      break;
    }
    if (node.m_eType == EXmlNodeType::ProcessingInstruction && Next2('?', '>')) {
      m_pos += 2;
      return true;
    }
    if (Next2('/', '>')) {
      m_pos += 2;
      return true;
    }
    if (!ParseAttribute(node))
      return false;
  }

  // Content: text runs (leading whitespace dropped) and child nodes up to the
  // end tag, which must repeat the name exactly with no blank before its '>'.
  // A '>' ends a run and the child parse then fails: the files carry it in
  // character data as an entity, as the writer does.
  node.m_strText.clear();
  while (true) {
    SkipSpace();
    const std::size_t runStart = m_pos;
    while (m_pos < m_size && (kByteClasses[static_cast<unsigned char>(m_data[m_pos])] & kByteTextEnd) == 0)
      ++m_pos;
    if (m_pos > runStart)
      UnescapeAppend(node.m_strText, std::string_view(m_data + runStart, m_pos - runStart));
    SkipSpace();
    if (IsEndTag(node)) {
      SkipSpace();
      return true;
    }
    auto child = std::make_unique<CXmlNode>();
    if (!ParseNode(*child, depth + 1))
      return false;
    node.AddChild(child.release(), false);
  }
}

// --- Writer ----------------------------------------------------------------

class CXmlWriter
{
public:
  // With a null file the output stays in the buffer (SaveToString).
  explicit CXmlWriter(IFile* file) : m_pFile(file) {}

  void WriteTree(const CXmlNode* root, uint32_t depth);
  bool Ok() const { return m_ok; }
  bool Finish()
  {
    Flush();
    return m_ok;
  }
  std::string& Output() { return m_out; }

private:
  static constexpr std::size_t kFlushSize = 64 * 1024;
  static constexpr std::size_t kMaxWrite = 1u << 30;

  enum class EOpen
  {
    Complete,
    TextOnly,
    WithChildren,
  };

  void Flush()
  {
    if (!m_pFile)
      return;
    // One text may exceed what a single write can take; hand it over in pieces.
    std::size_t done = 0;
    while (m_ok && done < m_out.size()) {
      const std::size_t piece = std::min<std::size_t>(m_out.size() - done, kMaxWrite);
      m_ok = m_pFile->WriteBytes(m_out.data() + done, static_cast<uint32_t>(piece));
      done += piece;
    }
    m_out.clear();
  }
  void Tabs(uint32_t depth) { m_out.append(depth, '\t'); }
  void Encoded(std::string_view text, EEscapeMode mode) { EscapeAppend(m_out, text, mode); }

  EOpen WriteOpen(const CXmlNode* node, uint32_t depth);
  void WriteClose(const CXmlNode* node, uint32_t depth);

  IFile* m_pFile;
  std::string m_out;
  bool m_ok = true;
};

CXmlWriter::EOpen CXmlWriter::WriteOpen(const CXmlNode* node, uint32_t depth)
{
  const bool comment = node->m_eType == EXmlNodeType::Comment;
  const bool instruction = node->m_eType == EXmlNodeType::ProcessingInstruction;
  Tabs(depth);
  if (comment) {
    m_out.append("<!--");
  } else {
    m_out.append(instruction ? "<?" : "<");
    // An element name that begins with '!' or '?' (the reader skips blanks
    // after '<') would read back as a comment or an instruction: keep a blank.
    if (!instruction && !node->m_strName.empty() && (node->m_strName[0] == '!' || node->m_strName[0] == '?'))
      m_out.push_back(' ');
    Encoded(node->m_strName, EEscapeMode::Name);
  }
  for (const STextPair& attribute : node->m_attributes) {
    m_out.push_back(' ');
    Encoded(attribute.name, EEscapeMode::Name);
    m_out.append("=\"");
    Encoded(attribute.value, EEscapeMode::Attribute);
    m_out.push_back('"');
  }
  const bool children = node->HasChildren();
  if (!children && node->m_strText.empty()) {
    m_out.append(instruction ? " ?>\r\n" : comment ? "-->\r\n" : " />\r\n");
    return EOpen::Complete;
  }
  if (!comment)
    m_out.push_back('>');
  if (!node->m_strText.empty()) {
    if (children) {
      m_out.append("\r\n");
      Tabs(depth);
    }
    if (comment)
      m_out.append(node->m_strText);
    else
      Encoded(node->m_strText, EEscapeMode::Text);
  }
  if (!children)
    return EOpen::TextOnly;
  m_out.append("\r\n");
  return EOpen::WithChildren;
}

void CXmlWriter::WriteClose(const CXmlNode* node, uint32_t depth)
{
  if (node->HasChildren())
    Tabs(depth);
  if (node->m_eType == EXmlNodeType::Comment) {
    m_out.append("-->\r\n");
  } else {
    m_out.append("</");
    Encoded(node->m_strName, EEscapeMode::Name);
    m_out.append(">\r\n");
  }
  if (m_out.size() >= kFlushSize)
    Flush();
}

void CXmlWriter::WriteTree(const CXmlNode* root, uint32_t depth)
{
  // Depth first without recursion. A tree nested deeper than the parser
  // accepts is refused: it would give a file that cannot be read back.
  const CXmlNode* node = root;
  uint32_t level = 1;
  while (m_ok) {
    const EOpen open = WriteOpen(node, depth);
    if (open == EOpen::WithChildren) {
      if (++level > kXmlMaxDepth) {
        m_ok = false;
        break;
      }
      node = node->m_pFirstChild;
      ++depth;
      continue;
    }
    if (open == EOpen::TextOnly)
      WriteClose(node, depth);
    if (m_out.size() >= kFlushSize)
      Flush();
    while (node != root && !node->m_pNext) {
      node = node->m_pParent;
      --depth;
      --level;
      WriteClose(node, depth);
    }
    if (node == root)
      break;
    node = node->m_pNext;
  }
}

} // namespace

// ---------------------------------------------------------------------------
// Public text functions

std::string XmlUnescape(std::string_view bytes)
{
  std::string out;
  out.reserve(bytes.size());
  UnescapeAppend(out, bytes);
  return out;
}

std::string XmlEscape(std::string_view text, bool attributeMode)
{
  std::string out;
  out.reserve(text.size());
  EscapeAppend(out, text, attributeMode ? EEscapeMode::Attribute : EEscapeMode::Text);
  return out;
}

// ---------------------------------------------------------------------------
// CXmlDocument: reading

bool CXmlDocument::ParseBuffer(const char* data, std::size_t size)
{
  Clear();
  if (size > kXmlMaxDocumentSize)
    return false;
  CXmlParser parser(data, size);
  parser.SkipByteOrderMark();
  CXmlNode* last = nullptr;
  while (true) {
    parser.SkipSpace();
    if (parser.AtEnd())
      break;
    auto node = std::make_unique<CXmlNode>();
    if (!parser.ParseNode(*node, 1)) {
      Clear();
      return false;
    }
    if (last)
      last->InsertAfter(node.get());
    else
      m_pFirst = node.get();
    last = node.release();
  }
  m_pCurrent = last;
  m_bInside = false;
  return true;
}

bool CXmlDocument::Load(IFile* file)
{
  Clear();
  if (!file)
    return false;
  const int64_t position = file->Tell();
  const uint64_t size = file->GetSize();
  const uint64_t remaining = position >= 0 && static_cast<uint64_t>(position) < size ? size - position : 0;
  if (remaining > kXmlMaxDocumentSize)
    return false;
  std::vector<char> bytes(remaining);
  std::size_t got = 0;
  while (got < bytes.size()) {
    const uint32_t piece = file->Read(bytes.data() + got, static_cast<uint32_t>(bytes.size() - got));
    if (piece == 0)
      break;
    got += piece;
  }
  return ParseBuffer(bytes.data(), got);
}

bool CXmlDocument::Load(const std::wstring& path)
{
  return Load(CFileSystem::GetInstance(), path);
}

bool CXmlDocument::Load(IFileSystem* fileSystem, const std::wstring& path)
{
  Clear();
  if (!fileSystem)
    return false;
  std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenReadExisting);
  if (!file)
    return false;
  return Load(file.get());
}

bool CXmlDocument::LoadFromString(std::string_view text)
{
  return ParseBuffer(text.data(), text.size());
}

// ---------------------------------------------------------------------------
// CXmlDocument: writing

bool CXmlDocument::WriteNode(IFile* file, const CXmlNode* node, uint32_t depth)
{
  if (!file || !node)
    return false;
  CXmlWriter writer(file);
  writer.WriteTree(node, depth);
  return writer.Finish();
}

bool CXmlDocument::Save(IFile* file) const
{
  if (!file)
    return false;
  CXmlWriter writer(file);
  for (const CXmlNode* node = m_pFirst; node && writer.Ok(); node = node->m_pNext)
    writer.WriteTree(node, 0);
  return writer.Finish();
}

bool CXmlDocument::Save(const std::wstring& path) const
{
  return Save(CFileSystem::GetInstance(), path);
}

bool CXmlDocument::Save(IFileSystem* fileSystem, const std::wstring& path) const
{
  if (!fileSystem)
    return false;
  // On the disks: a temporary file in the same folder renamed over the old
  // one, so a failed or interrupted save leaves the previous file intact.
  if (dynamic_cast<CFileSystem*>(fileSystem))
    return ReplaceFileAtomically(path, [this](IFile& file) { return Save(&file); });
  // Other file systems offer no rename; the text is made in full before the
  // target is opened, so at least a document that cannot be written leaves it
  // untouched, and a short write is reported.
  CXmlWriter writer(nullptr);
  for (const CXmlNode* node = m_pFirst; node && writer.Ok(); node = node->m_pNext)
    writer.WriteTree(node, 0);
  if (!writer.Ok())
    return false;
  std::unique_ptr<IFile> file = fileSystem->OpenFile(path, kOpenCreateWrite);
  if (!file)
    return false;
  const std::string& text = writer.Output();
  if (!file->WriteLargeBlock(text.data(), text.size()))
    return false;
  file->Flush();
  return true;
}

std::string CXmlDocument::SaveToString() const
{
  CXmlWriter writer(nullptr);
  for (const CXmlNode* node = m_pFirst; node && writer.Ok(); node = node->m_pNext)
    writer.WriteTree(node, 0);
  if (!writer.Ok())
    return std::string();
  return std::move(writer.Output());
}

} // namespace qor
