#pragma once

#include "core/io/IFile.h"
#include "core/io/PersistedArray.h"
#include "core/markup/KeywordHeader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qor {

class IFileSystem;
class CTagDatabase;

// A table of per-data-point parameter values kept in a POD file.
class IPODFile
{
public:
  virtual ~IPODFile();

  virtual CKeywordHeader* GetHeader() = 0;
  virtual CTagDatabase* GetTagDatabase() = 0;
  virtual bool Create() = 0;
  virtual bool Open(IFileSystem* fileSystem, const std::wstring& path, bool headerRequired) = 0;
  virtual bool Save(IFileSystem* fileSystem, const std::wstring& path, bool reloadHeader, bool withPadding) = 0;
  virtual void Close() = 0;
  virtual void RemoveDataPoint(uint32_t row) = 0;
  virtual void RemoveParam(uint32_t param) = 0;
  virtual bool FindParam(const char* name, uint32_t* index) = 0;
  virtual int32_t AddParam(const char* name, const char* classification, const char* units, const char* type) = 0;
  virtual int32_t AddDataPoint() = 0;
  virtual void SetNumDataPoints(uint32_t count) = 0;
  virtual uint32_t GetNumDataPoints() = 0;
  virtual uint32_t GetNumParams() = 0;
  // Returns its argument: parameters are addressed by their column.
  virtual uint32_t GetParamIndex(uint32_t ordinal);
  virtual bool ContainsParams() = 0;
  virtual const char* GetCellText(uint32_t param, uint32_t row) = 0;
  virtual bool SetCellText(uint32_t param, uint32_t row, const char* text) = 0;
  virtual bool SetParamInfo(uint32_t param, const char* name, const char* classification, const char* units,
                            const char* type) = 0;
  virtual bool GetParamInfo(uint32_t param, const char** name, const char** classification, const char** units,
                            const char** type) = 0;
};

// A POD file: a keyword text header, up to four description lines (names,
// units, classifications, types) and one line of fields per data point.
//
// The table is never loaded whole. Open indexes the byte position of every
// data line in a persisted array; a line is parsed when one of its cells is
// first read or written. Parsed rows live in a cache of 64 rows, modified
// values that leave it in a cache of 32 cells, and modified values pushed out
// of that in a temporary spill file, so memory stays bounded whatever the
// number of data points.
//
// Text pointers handed out (cell texts, parameter texts) stay valid until the
// next call that changes the caches or the parameter list.
//
// Texts are stored as the file can hold them: a double quote becomes an
// apostrophe and CR and LF become blanks, so that no stored text can change
// the layout of the table when it is saved and read again. Names and
// classifications keep at most 127 characters, units and types 63, cells 255.
class CPODFile : public IPODFile
{
public:
  // Most parameter columns a table may have (read or added).
  static constexpr uint32_t kMaxParams = 4096;
  // Longest line read from a file; longer lines are cut there. Every line
  // this class writes is shorter.
  static constexpr uint32_t kMaxLineBytes = 4 * 1024 * 1024;

  struct PARAM_ENTRY
  {
    char name[128];
    char classification[128];
    char units[64];
    char type[64];
    int32_t valid; // 1 present, 0 removed
  };

  // One record of the row index: the line's place in the source file, then
  // one packed 10-byte cell entry per parameter entry (see the .cpp).
  struct ROW_ENTRY
  {
    uint32_t offset; // byte offset of the data line; 0 for a data point added in memory
    uint32_t length; // bytes of the line, line end included (cut at kMaxLineBytes); 0 when added
  };

  struct CELL_ENTRY
  {
    int32_t state;        // 0 empty, 1 unchanged, 2 cached, 3 modified (cache), 4 modified (spill), 5 removed
    uint8_t rowSlot;      // row-cache entry, 255 none
    uint8_t modifiedSlot; // modified-cell cache entry, 255 none
    int32_t spillRecord;  // spill file record, -1 none
  };

  struct CACHED_CELL
  {
    uint32_t flags; // bit 0: changed since the row was loaded
    char text[256];
  };

  struct ROW_CACHE_ENTRY
  {
    std::vector<CACHED_CELL> cells;
    uint32_t row;
  };

  // Also the record of the spill file (record k at byte k x 264).
  struct MODIFIED_CELL
  {
    uint32_t row;
    uint32_t param;
    char text[256];
  };

  class CParamAttrRef
  {
  public:
    CParamAttrRef(CPODFile* file, uint32_t param, int attribute) : m_file(file), m_param(param), m_attribute(attribute)
    {
    }
    CParamAttrRef(const CParamAttrRef&) = default;
    // The attribute's text, or null when the parameter is absent or removed.
    const char* GetText() const;
    operator const char*() const { return GetText(); }
    CParamAttrRef& operator=(const char* text);
    CParamAttrRef& operator=(const CParamAttrRef& other);

  private:
    CPODFile* m_file;
    uint32_t m_param;
    int m_attribute; // 0 name, 1 classification, 2 units, 3 type
  };

  class CCellRef
  {
  public:
    CCellRef(CPODFile* file, uint32_t param, uint32_t row) : m_file(file), m_param(param), m_row(row) {}
    CCellRef(const CCellRef&) = default;
    const char* GetText() const;
    operator const char*() const { return GetText(); }
    // The text as an integer with base detection ("0x" hexadecimal, a leading
    // 0 octal); 0 when it is not a number.
    int32_t GetInt() const;
    CCellRef& operator=(const char* text);
    CCellRef& operator=(int32_t value);
    // Copies the other cell's text (not the reference).
    CCellRef& operator=(const CCellRef& other);

  private:
    CPODFile* m_file;
    uint32_t m_param;
    uint32_t m_row;
  };

  class CParamRef
  {
  public:
    CParamRef(CPODFile* file, uint32_t param)
        : Name(file, param, 0), Classification(file, param, 1), Units(file, param, 2), Type(file, param, 3),
          m_file(file), m_param(param)
    {
    }
    CParamRef(const CParamRef&) = default;
    // Assigning would copy the attribute texts through the members; a
    // reference is not re-targeted either, so there is no assignment.
    CParamRef& operator=(const CParamRef&) = delete;
    CCellRef operator[](uint32_t row) const { return CCellRef(m_file, m_param, row); }
    uint32_t GetIndex() const { return m_param; }

    CParamAttrRef Name;
    CParamAttrRef Classification;
    CParamAttrRef Units;
    CParamAttrRef Type;

  private:
    CPODFile* m_file;
    uint32_t m_param;
  };

  CPODFile();
  ~CPODFile() override;
  CPODFile(const CPODFile&) = delete;
  CPODFile& operator=(const CPODFile&) = delete;

  CKeywordHeader* GetHeader() override { return &m_header; }
  CTagDatabase* GetTagDatabase() override { return m_tagDatabase; }
  // A new, empty, open and modified table. False when its temporary files
  // cannot be created.
  bool Create() override;
  // Reads a POD file. False when the header is missing (and required) or is
  // not a POD header, the file cannot be opened or read, a count is missing
  // or unreadable, or the table is beyond the limits (kMaxParams columns, a
  // file of 4 GiB or more).
  bool Open(IFileSystem* fileSystem, const std::wstring& path, bool headerRequired) override;
  // Writes the table to a new file beside `path`, which then replaces `path`
  // in one step, and re-opens the table from there. On failure `path` is
  // unchanged and the table stays open on its old source.
  bool Save(IFileSystem* fileSystem, const std::wstring& path, bool reloadHeader, bool withPadding) override;
  void Close() override;
  void RemoveDataPoint(uint32_t row) override;
  void RemoveParam(uint32_t param) override;
  bool FindParam(const char* name, uint32_t* index) override;
  // -1 when kMaxParams entries exist or the table is not open.
  int32_t AddParam(const char* name, const char* classification, const char* units, const char* type) override;
  int32_t AddDataPoint() override;
  void SetNumDataPoints(uint32_t count) override;
  uint32_t GetNumDataPoints() override;
  uint32_t GetNumParams() override { return m_paramCount; }
  bool ContainsParams() override { return GetNumParams() != 0; }
  const char* GetCellText(uint32_t param, uint32_t row) override;
  bool SetCellText(uint32_t param, uint32_t row, const char* text) override;
  bool SetParamInfo(uint32_t param, const char* name, const char* classification, const char* units,
                    const char* type) override;
  bool GetParamInfo(uint32_t param, const char** name, const char** classification, const char** units,
                    const char** type) override;

  bool IsOpen() const { return m_isOpen; }
  bool IsModified() const { return m_isModified; }
  // True once a temporary file failed: the table then refuses reads, writes
  // and saves until it is closed.
  bool HasFailed() const { return m_failed; }

  // The parameter of that name; a missing one is added with the
  // classification "Unclassified" and the units "None".
  CParamRef operator[](const char* name);

  // Splits a line into at most `count` fields in place (zero-terminating
  // each) and points columns[0..count) at them; the columns not filled point
  // at an empty text. Returns the number of fields found.
  static uint32_t SplitFields(char* line, const char** columns, uint32_t count);
  // Number of fields a header-less file's first line holds (fields made of
  // quotes alone are not counted).
  static uint32_t CountColumns(const char* line);

private:
  bool OpenFrom(IFileSystem* fileSystem, const std::wstring& path, bool headerRequired);
  bool ReadDescriptionLines(uint64_t& position);
  bool IndexDataLines(uint64_t bodyStart);
  bool OpenSpillFile();

  CELL_ENTRY GetCell(uint32_t row, uint32_t param);
  bool PutCell(uint32_t row, uint32_t param, const CELL_ENTRY& cell);
  bool IsValidParam(uint32_t param) const;
  int32_t LoadRow(uint32_t row);
  bool ReadLineOf(uint32_t row);
  bool EvictRow(uint32_t entry);
  int32_t AcquireModifiedSlot();
  bool EvictModifiedCell(uint32_t slot);
  bool ReadSpillRecord(int32_t record, MODIFIED_CELL& cell);
  bool Fail();

  bool WriteTable(IFile* target, bool withPadding, const uint32_t sizeKeys[4]);

  uint32_t m_modifiedCacheCapacity = 32;
  uint32_t m_rowCacheCapacity = 64;
  std::vector<PARAM_ENTRY> m_params;
  std::vector<MODIFIED_CELL> m_modifiedCache;
  std::vector<ROW_CACHE_ENTRY> m_rowCache;
  std::unique_ptr<TPersistedArray<ROW_ENTRY>> m_rows;
  std::vector<const char*> m_columns;
  uint32_t m_rowVictim = 0;
  std::vector<char> m_lineBuffer;
  uint32_t m_modifiedVictim = 0;
  uint32_t m_paramCount = 0;
  CKeywordHeader m_header;
  CTagDatabase* m_tagDatabase = nullptr;
  IFileSystem* m_fileSystem = nullptr;
  std::unique_ptr<IFile> m_sourceFile;
  std::unique_ptr<IFile> m_spillFile;
  bool m_isOpen = false;
  bool m_isModified = false;
  bool m_failed = false;
};

} // namespace qor
