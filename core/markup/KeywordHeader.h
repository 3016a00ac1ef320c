#pragma once

// Keyword text header: the plain-text block of "keyword value" lines in front
// of the binary data of several file kinds (recordings, keyword calibration
// files, user calibration models, POD files).
//
//   HdSize auto\r\n            first line: "Auto" or the header length in bytes
//   KeyWrd value text\r\n      one tag per line, keyword up to the first blank
//   zez_padding ...\r\n        padding lines (reserve for later tags; dropped on reading)
//   DATA\r\n                   last line; the data follow directly
//
// The padding reserve lets a bound file be rewritten in place, without moving
// its data, as long as the new tag lines leave 0 or 16..4096 bytes of room
// before the old data offset; otherwise the data are moved by exactly the
// amount needed to restore a 2048-byte reserve.
//
// Everything a header reads is treated as hostile: lines are bounded, a
// numeric header size is a hard limit that no line may cross, and a header
// that cannot be read (or could not be written back so that it reads the
// same) is refused instead of guessed at.

#include "core/base/StringUtils.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qor {

class IFile;
class IFileSystem;
class CTagDatabase;

class CKeywordHeader
{
public:
  // One tag: name = keyword, value = value, both 8-bit text stored byte for byte.
  using TagList = std::vector<STextPair>;

  // Longest line, its line end included (510 characters before CR LF).
  static constexpr uint32_t kLineBufferSize = 512;
  // The padding reserve of a fresh header and the one restored whenever the
  // data have to move.
  static constexpr uint32_t kStandardPadding = 2048;
  // The in-place window: room between the tag lines and the data offset that
  // is used as padding without moving the data.
  static constexpr uint32_t kMinPadding = 16;
  static constexpr uint32_t kMaxPadding = 4096;
  // Reading refuses headers beyond these limits: no keyword header of the
  // program comes near them, and they bound the memory a hostile file can make
  // the reader take.
  static constexpr uint64_t kMaxHeaderSize = 16u << 20;
  static constexpr std::size_t kMaxTagCount = 1u << 20;
  // Arranging the tags in groups takes time quadratic in their number; a
  // header of more tags than this keeps its order.
  static constexpr std::size_t kMaxArrangedTags = 8192;

  // Proxy of header["KeyWrd"]: reads and writes the first tag of that keyword.
  // It lives only as long as the expression that uses it.
  class CTagRef
  {
  public:
    CTagRef(CKeywordHeader* header, std::string keyword) : m_header(header), m_keyword(std::move(keyword)) {}
    CTagRef(const CTagRef&) = default;
    // Assigning one proxy to another would silently rebind it; copy values explicitly.
    CTagRef& operator=(const CTagRef&) = delete;

    // SetTag(keyword, value); its result is ignored.
    CTagRef& operator=(const std::string& value);
    CTagRef& operator=(const char* value) { return *this = std::string(value ? value : ""); }
    // Plain decimal.
    CTagRef& operator=(int32_t value);
    // The shortest text that reads back to the same double.
    CTagRef& operator=(double value);

    // The value, or an empty text when the tag is absent.
    std::string GetValue() const;
    std::string ToText() const { return GetValue(); }
    // The value converted from UTF-8, or empty.
    std::wstring GetValueW() const;
    // Absent tag: defaultValue. Otherwise the value read as a signed decimal
    // number (leading white space, optional sign, digits; the rest ignored),
    // saturated to the int32 range. A value that does not start with a number
    // gives defaultValue too.
    int32_t GetInt(int32_t defaultValue) const;
    // As GetInt for a decimal floating-point number; beyond the range of a
    // double gives an infinity, below it a zero.
    double GetDouble(double defaultValue) const;
    bool Exists() const;

  private:
    CKeywordHeader* m_header;
    std::string m_keyword;
  };

  // Unbound with no tags, using the process-wide tag database.
  CKeywordHeader();
  // The same with the given tag database (not owned), for the tag groups.
  explicit CKeywordHeader(CTagDatabase* tagDatabase);
  ~CKeywordHeader();
  CKeywordHeader(const CKeywordHeader&) = default;
  CKeywordHeader& operator=(const CKeywordHeader&) = default;

  // Empties the tag list and unbinds.
  void Clear();
  // Unbinds; the tags stay. Makes the next Save write a new file.
  void DetachFile();
  // Tags ("HdSize", "auto") and ("DATA", ""); unless keepFile, also DetachFile.
  bool InitNew(bool keepFile);

  // Clears, opens the path for reading and reads the header; binds the header
  // to (path, fileSystem) on success. A null file system is refused.
  bool Load(IFileSystem* fileSystem, const std::wstring& path);
  // The same on the shared operating-system file system.
  bool Load(const std::wstring& path);
  // Parses a header from the start of the stream; clears first, binds nothing.
  // False when the stream does not begin with the signature, when the first
  // tag is not the header-size tag, or when the header is malformed: a
  // header-size value without a leading decimal number or beyond 32 bits, a
  // line that crosses the given header size, or a header beyond the limits
  // above. A successful read always ends with the tag ("DATA", "").
  bool Read(IFile* file);
  // One line of at most `size` bytes (line end included) into `buffer`, split
  // into keyword and value as Read does; false when the line cannot be read.
  static bool ReadTagLine(IFile* file, STextPair& tag, char* buffer, uint32_t size);

  // Writes the header to `path` on `fileSystem`: a new file when the header is
  // bound to no file, an in-place rewrite when the path is empty or names the
  // bound file itself (decided by the file's identity, not its spelling), and
  // otherwise a new file holding the header and a copy of the bound file's
  // data. New files replace their target only once completely written. False
  // when nothing can be written, when a file cannot be opened or a transfer
  // fails, or when the tags would not read back as they are (see
  // CanWriteTags); the header then keeps its binding.
  bool Save(IFileSystem* fileSystem, const std::wstring& path, bool withPadding);
  bool Save(const std::wstring& path, bool withPadding);
  // Rewrites the bound file in place; false when the header is bound to no file.
  bool SaveInPlace();
  // Writes the header at the start of a stream that may already hold a header
  // of *headerSize bytes followed by data, moving the data only where the
  // in-place rules say so; stores the new header length in *headerSize. The
  // header's own binding does not change. False (with *headerSize unchanged)
  // when *headerSize lies beyond the stream or a transfer fails.
  bool WriteTo(IFile* file, uint32_t* headerSize, bool withPadding);
  // Sets *headerSize to 0, then WriteTo.
  bool WriteNewTo(IFile* file, uint32_t* headerSize, bool withPadding);

  // Whether the tags can be written so that they read back the same (values
  // apart from blanks at their ends, which reading drops): a first
  // tag ("HdSize", "Auto" in any case), a last tag of keyword "DATA" (written
  // without its value), no other tag named "DATA" or carrying a numeric
  // header size, keywords without blank, CR, LF or zero byte, values without
  // CR, LF or zero byte, and no line longer than the line limit.
  bool CanWriteTags() const;

  uint32_t GetHeaderSize() const { return m_headerSize; }
  std::wstring GetPath() const { return m_path; }
  IFileSystem* GetFileSystem() const { return m_fileSystem; }
  CTagDatabase* GetTagDatabase() const { return m_tagDatabase; }

  std::size_t GetTagCount() const { return m_tags.size(); }
  // The tag at `index`, which must be below GetTagCount().
  STextPair& GetTag(uint32_t index) { return m_tags[index]; }
  const STextPair& GetTag(uint32_t index) const { return m_tags[index]; }
  const TagList& GetTags() const { return m_tags; }
  bool FindTagIndex(const std::string& keyword, uint32_t& index) const;
  std::optional<std::string> FindValue(const std::string& keyword) const;
  // The first tag of the list whose keyword matches (ASCII case-insensitive).
  static bool FindTag(TagList& tags, const std::string& keyword, STextPair*& tag);
  // Replaces the value of the first matching tag, or inserts (keyword, value)
  // before the last tag; false when the tag list is empty.
  bool SetTag(const std::string& keyword, const std::string& value);
  // Inserts before the last tag without looking for an existing one (into an
  // empty list: as its only tag).
  bool AddTag(const std::string& keyword, const std::string& value);
  // False for an index beyond the list.
  bool SetValueAt(uint32_t index, const std::string& value);
  // Removes the first matching tag; false when none matches. The header-size
  // and data tags are not protected.
  bool RemoveTag(const std::string& keyword);
  // Does nothing for an index beyond the list.
  void RemoveTagAt(uint32_t index);
  // target.InitNew(false), then every tag of this header but the first and
  // the last, in order.
  bool CopyTagsTo(CKeywordHeader& target) const;
  CTagRef operator[](const std::string& keyword) { return CTagRef(this, keyword); }

  // Arranges the tags in sections by tag category (group tag, group comments,
  // members in tag-database order). The first and the last tag never move.
  // With addMissingGroups, a section is created for every category that has
  // a tag. A header of more than kMaxArrangedTags tags is left as it is.
  // Always true.
  bool ArrangeGroups(bool addMissingGroups);

  // Copies the data of one keyword-header file (everything behind its header)
  // over the data of another on the operating-system file system; the target
  // ends exactly where the copied data end. False when either header cannot be
  // read, a file cannot be opened or a transfer fails.
  static bool CopyDataSegment(const std::wstring& source, const std::wstring& target);

private:
  // The header length S without padding; 0 when the tags cannot be written.
  uint64_t GetTagLinesSize() const;
  // The header text with `padding` bytes of padding lines.
  std::string BuildText(uint32_t padding) const;
  bool SaveNew(IFileSystem* fileSystem, const std::wstring& path, bool withPadding);
  bool SaveCopy(IFileSystem* fileSystem, const std::wstring& path);
  bool SaveInPlaceTo(IFileSystem* fileSystem, const std::wstring& path);
  bool WriteHeaderFile(IFileSystem* fileSystem, const std::wstring& path, const std::string& text, IFile* dataSource,
                       uint64_t dataSize);

  std::wstring m_path;
  IFileSystem* m_fileSystem = nullptr;
  uint32_t m_headerSize = 0;
  CTagDatabase* m_tagDatabase = nullptr;
  TagList m_tags;
};

// Whether the file begins with the signature "HDSize" (ASCII case-insensitive).
bool IsKeywordHeaderFile(IFileSystem* fileSystem, const std::wstring& path);

// The padding lines that take exactly `size` bytes (0, or 15 and more).
std::string MakeKeywordPadding(uint32_t size);

// The index 0..17 of a tag category name (ASCII case-insensitive), or -1.
int32_t FindTagCategory(const std::string& name);

} // namespace qor
