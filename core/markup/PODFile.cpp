/*
 * Reads, edits and saves a text table: a keyword header, up to four description lines, then a line
 * of fields for each data point. OpenFrom loads header and descriptions but only records where
 * each data line lies; LoadRow splits a line when its row is needed. A cell's text then moves
 * between the row cache, the cache of modified cells and a temporary spill file, and its ten-byte
 * entry in m_rows says where it is. Save writes the table whole and opens the result again. A
 * storage error sets m_failed, which blocks loading and saving until Close.
 */
#include "core/markup/PODFile.h"

#include "core/base/StringUtils.h"
#include "core/base/ValueText.h"
#include "core/io/FileSystem.h"
#include "core/io/IFileSystem.h"
#include "core/markup/TagDatabase.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>

namespace qor {

namespace {

// Spill records are written and read as the raw bytes of this struct at multiples of
// kSpillRecordBytes, so both sizes have to agree.
static_assert(sizeof(CPODFile::MODIFIED_CELL) == 264, "a spill record is 264 bytes");
static_assert(sizeof(CPODFile::ROW_ENTRY) == 8, "the row record starts with offset and length");

constexpr uint32_t kRowHeaderBytes = 8;
// Four bytes of state, two slot numbers of one byte each and a four-byte spill record number,
// packed without alignment: 4 + 1 + 1 + 4 = 10.
constexpr uint32_t kCellBytes = 10;
constexpr uint32_t kSpillRecordBytes = 264;
// Slot numbers are kept in one byte and 255 means none, so neither cache may have more than 255
// entries.
constexpr uint8_t kNoSlot = 255;
// Row of a row-cache entry or modified-cell slot that holds nothing.
constexpr uint32_t kFreeRow = 0xFFFFFFFF;
// Marks a cached text that was changed; EvictRow must move it to a modified-cell slot before the
// row entry is reused.
constexpr uint32_t kDirty = 1;
constexpr uint32_t kReadBlock = 0x80000;
// The row index may take at most this much more than the file itself (plus
// kIndexAllowance): a short file of empty lines must not make a huge index.
constexpr uint64_t kIndexPerFileByte = 16;
constexpr uint64_t kIndexAllowance = 64ull * 1024 * 1024;

constexpr uint32_t kOpenRead = OpenExisting | AccessRead | ShareRead;
// Also the order of the description lines in the file. The switch in ReadDescriptionLines and the
// texts array in WriteTable use the same index and have to change together with this table.
const char* const kSizeKeys[4] = {"PNSize", "PUSize", "PCSize", "PTSize"};

// CR and LF count as delimiters, so the line end kept in a data line closes its last field without
// special handling.
bool IsDelimiter(char c)
{
  return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == ',' || c == ';' || c == '|';
}

// Copies at most size - 1 characters and terminates them. A double quote
// becomes an apostrophe and CR and LF become blanks: the file format has no
// escape for them, and a stored text must read back as it was written.
void CopyText(char* target, std::size_t size, const char* source)
{
  // The terminator is written in any case, so size must be at least 1. With size 4 the text abcdef
  // is stored as abc; a null source gives an empty text.
  std::size_t i = 0;
  if (source != nullptr) {
    for (; i + 1 < size && source[i] != '\0'; ++i) {
      char c = source[i];
      if (c == '"')
        c = '\'';
      else if (c == '\r' || c == '\n')
        c = ' ';
      target[i] = c;
    }
  }
  target[i] = '\0';
}

// The standard leading-number conversion of counts in the header: blanks,
// an optional '+', decimal digits; what follows them is ignored. Nothing
// when there are no digits or the value is beyond 32 bits.
std::optional<uint32_t> ParseCount(std::string_view text)
{
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
    ++i;
  if (i < text.size() && text[i] == '+')
    ++i;
  uint32_t value = 0;
  const char* begin = text.data() + i;
  // from_chars takes neither leading blanks nor a plus sign, hence the skipping above. "+20 x"
  // gives 20, "-5" gives nothing because a minus is not accepted for an unsigned type, and
  // "4294967296" is out of range by one.
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value, 10);
  if (error != std::errc() || end == begin)
    return std::nullopt;
  return value;
}

// A size key's value: absent reads as zero.
std::optional<uint32_t> SizeKeyValue(CKeywordHeader& header, const char* key)
{
  // Nothing is returned only for a key whose text is no count, and callers then fail; a missing
  // key merely means that its description line is absent.
  const std::optional<std::string> value = header.FindValue(key);
  if (!value)
    return 0u;
  return ParseCount(*value);
}

// Read may deliver fewer bytes than asked, so it is repeated until count bytes have arrived.
// Getting 0 bytes before that is a failure, and data may then be partly overwritten.
bool ReadAll(IFile* file, uint64_t offset, char* data, uint32_t count)
{
  if (file->Seek(static_cast<int64_t>(offset), IFile::SeekBegin) != static_cast<int64_t>(offset))
    return false;
  uint32_t done = 0;
  while (done < count) {
    const uint32_t got = file->Read(data + done, count - done);
    if (got == 0)
      return false;
    done += got;
  }
  return true;
}

// Reads one line from `position` up to and including its LF (or the end of
// the file); keeps at most kMaxLineBytes of it and leaves `position` after
// it. False when the file fails to deliver the bytes it has.
bool ReadRawLine(IFile* file, uint64_t fileSize, uint64_t& position, std::string& line)
{
  line.clear();
  char block[4096];
  while (position < fileSize) {
    const auto piece = static_cast<uint32_t>(std::min<uint64_t>(sizeof(block), fileSize - position));
    if (!ReadAll(file, position, block, piece))
      return false;
    const void* lf = std::memchr(block, '\n', piece);
    const uint32_t used = lf ? static_cast<uint32_t>(static_cast<const char*>(lf) - block) + 1 : piece;
    // Bytes beyond the limit are dropped but still counted in position, so an overlong line takes
    // bounded memory and the next call starts at the next line all the same.
    const std::size_t room = CPODFile::kMaxLineBytes - std::min<std::size_t>(line.size(), CPODFile::kMaxLineBytes);
    line.append(block, std::min<std::size_t>(used, room));
    position += used;
    if (lf != nullptr)
      break;
  }
  return true;
}

// A description line as a text line: it ends at its first CR, LF or zero.
void CutAtLineEnd(std::string& line)
{
  // The length 3 has to be given: without it the view would end at the zero byte, and zero would
  // not be searched for.
  const std::size_t end = line.find_first_of(std::string_view("\r\n\0", 3));
  if (end != std::string::npos)
    line.resize(end);
}

// Reading takes a run of delimiters as one, so an empty field written as nothing would vanish and
// shift those behind it; two quotes keep its place. Quotes inside the text need no care, as
// CopyText has already replaced them.
void AppendField(std::string& out, const char* text)
{
  if (text[0] == '\0') {
    out += "\"\"";
    return;
  }
  if (std::strpbrk(text, "\t,|; ") != nullptr) {
    out += '"';
    out += text;
    out += '"';
    return;
  }
  out += text;
}

// Uses memcpy because entries are not aligned: cell 1 of a record starts at byte 8 + 10 = 18 and
// its spill number at byte 24. DecodeCell must undo exactly these inversions; spill record 3, for
// instance, is stored as ~3 = -4.
void EncodeCell(uint8_t* at, const CPODFile::CELL_ENTRY& cell)
{
  // Stored so that an all-zero entry is a fresh cell {0, 255, 255, -1}: the
  // persisted array zero-fills the bytes a new parameter adds to every row.
  const uint8_t rowSlot = static_cast<uint8_t>(~cell.rowSlot);
  const uint8_t modifiedSlot = static_cast<uint8_t>(~cell.modifiedSlot);
  const int32_t spill = ~cell.spillRecord;
  std::memcpy(at, &cell.state, 4);
  at[4] = rowSlot;
  at[5] = modifiedSlot;
  std::memcpy(at + 6, &spill, 4);
}

// The state tells where the text is: 0 nowhere, the cell is empty; 1 in the source line; 2 in the
// row cache; 3 in a modified-cell slot; 4 in the spill file; 5 dropped, because the parameter was
// removed.
CPODFile::CELL_ENTRY DecodeCell(const uint8_t* at)
{
  CPODFile::CELL_ENTRY cell{};
  int32_t spill = 0;
  std::memcpy(&cell.state, at, 4);
  cell.rowSlot = static_cast<uint8_t>(~at[4]);
  cell.modifiedSlot = static_cast<uint8_t>(~at[5]);
  std::memcpy(&spill, at + 6, 4);
  cell.spillRecord = ~spill;
  return cell;
}

// Offset and length 0 belong to a data point added in memory, which has no line in the source
// file.
CPODFile::ROW_ENTRY DecodeRow(const uint8_t* at)
{
  CPODFile::ROW_ENTRY row{};
  std::memcpy(&row.offset, at, 4);
  std::memcpy(&row.length, at + 4, 4);
  return row;
}

// Removed parameters count too, since their cells stay in the record. Three parameters need 8 + 3
// * 10 = 38 bytes.
uint32_t RecordSizeFor(std::size_t params)
{
  return kRowHeaderBytes + kCellBytes * static_cast<uint32_t>(params);
}

} // namespace

IPODFile::~IPODFile() = default;

uint32_t IPODFile::GetParamIndex(uint32_t ordinal)
{
  return ordinal;
}

CPODFile::CPODFile() : m_tagDatabase(CTagDatabase::GetInstance()) {}

CPODFile::~CPODFile()
{
  Close();
}

// The error is sticky: LoadRow, AddParam, AddDataPoint and Save refuse to work until Close clears
// it. The result is always false so that a caller can return it directly.
bool CPODFile::Fail()
{
  m_failed = true;
  return false;
}

// ---- Field splitting ----

uint32_t CPODFile::SplitFields(char* line, const char** columns, uint32_t count)
{
  // Splits in place: zeros overwrite the delimiters and closing quotes that end a field, and the
  // columns point into line, so they last only as long as that buffer. The line a "b c",,d gives
  // a, b c and d, because the two commas count as one separator.
  uint32_t found = 0;
  char* p = line;
  char* start = line;
  bool inQuotes = false;
  bool running = false; // the current field has at least one byte
  while (*p != '\0' && found < count) {
    const char c = *p;
    if (inQuotes) {
      if (c == '"') {
        *p = '\0';
        inQuotes = false;
      }
      ++p;
      continue;
    }
    if (IsDelimiter(c)) {
      columns[found++] = start;
      *p++ = '\0';
      while (IsDelimiter(*p))
        ++p;
      start = p;
      running = false;
      continue;
    }
    // Set before the quote is handled, so that a field of two quotes counts as an empty field
    // rather than as none.
    running = true;
    if (c == '"') {
      start = p + 1;
      inQuotes = true;
    }
    ++p;
  }
  // The field the end of the line ends.
  if (found < count && running)
    columns[found++] = start;
  *p = '\0';
  // Columns without a field share the empty text at the end, so none of them is left null. Fields
  // beyond count are dropped.
  for (uint32_t i = found; i < count; ++i)
    columns[i] = p;
  return found;
}

uint32_t CPODFile::CountColumns(const char* line)
{
  // OpenFrom takes the parameter count of a file without a header from here. Delimiters inside
  // quotes do not begin a new column: a "b c";d counts as 3.
  uint32_t count = 0;
  bool inQuotes = false;
  bool running = false;
  for (const char* p = line; *p != '\0' && *p != '\n'; ++p) {
    if (*p == '"') {
      inQuotes = !inQuotes;
    } else if (!inQuotes && IsDelimiter(*p)) {
      running = false;
    } else if (!running) {
      running = true;
      ++count;
    }
  }
  return count;
}

// ---- Cell entries ----

CPODFile::CELL_ENTRY CPODFile::GetCell(uint32_t row, uint32_t param)
{
  // After an error the returned fresh cell means nothing, so the caller has to look at m_failed
  // before using it.
  const uint8_t* record = m_rows->AtBytes(row);
  if (record == nullptr) {
    Fail();
    return CELL_ENTRY{0, kNoSlot, kNoSlot, -1};
  }
  return DecodeCell(record + kRowHeaderBytes + kCellBytes * param);
}

bool CPODFile::PutCell(uint32_t row, uint32_t param, const CELL_ENTRY& cell)
{
  uint8_t* record = m_rows->AtBytes(row);
  if (record == nullptr)
    return Fail();
  EncodeCell(record + kRowHeaderBytes + kCellBytes * param, cell);
  return true;
}

bool CPODFile::IsValidParam(uint32_t param) const
{
  // Removed parameters stay in m_params with valid 0, so the indexes of the others do not change.
  return param < m_params.size() && m_params[param].valid == 1;
}

// ---- Lifecycle ----

bool CPODFile::OpenSpillFile()
{
  // An unnamed temporary file: modified cells pushed out of the cache must
  // have somewhere to go, so a table without one does not open.
  m_spillFile = CFileSystem::GetInstance()->CreateTempFile();
  return m_spillFile != nullptr;
}

bool CPODFile::Create()
{
  // The table has no source file: m_columns stays empty, so no cell can refer to a source line.
  // PTSize is not set, so Save writes no line of types unless the header gets that tag.
  Close();
  m_header.InitNew(false);
  m_header.SetTag("KeyWrd", "POD");
  m_header.SetTag("NumDPs", "auto");
  m_header.SetTag("PNSize", "20");
  m_header.SetTag("PUSize", "20");
  m_header.SetTag("PCSize", "20");
  m_rows = std::make_unique<TPersistedArray<ROW_ENTRY>>();
  if (!m_rows->IsValid() || !OpenSpillFile()) {
    m_rows.reset();
    m_spillFile.reset();
    return false;
  }
  m_paramCount = 0;
  m_rowVictim = 0;
  m_modifiedVictim = 0;
  m_isOpen = true;
  // A new table counts as modified although nothing was edited, since no file holds it yet.
  m_isModified = true;
  return true;
}

void CPODFile::Close()
{
  // Writes nothing back: unsaved edits are dropped. Create and Open call it first, so it must also
  // work on an object that holds nothing, and it has to reset the state they rely on, m_failed
  // included.
  m_rowCache.clear();
  if (m_sourceFile != nullptr)
    m_sourceFile->Close();
  m_sourceFile.reset();
  m_fileSystem = nullptr;
  if (m_spillFile != nullptr)
    m_spillFile->Close();
  m_spillFile.reset();
  m_rows.reset();
  m_params.clear();
  m_modifiedCache.clear();
  m_columns.clear();
  m_lineBuffer.clear();
  m_lineBuffer.shrink_to_fit();
  m_header.Clear();
  m_paramCount = 0;
  m_rowVictim = 0;
  m_modifiedVictim = 0;
  m_isOpen = false;
  m_isModified = false;
  m_failed = false;
}

bool CPODFile::Open(IFileSystem* fileSystem, const std::wstring& path, bool headerRequired)
{
  Close();
  // OpenFrom may stop halfway with some members set. It sets m_isOpen only after its last check,
  // so after the cleanup below the object counts as closed.
  if (OpenFrom(fileSystem, path, headerRequired))
    return true;
  // The header keeps what was read; everything else goes.
  m_rowCache.clear();
  m_sourceFile.reset();
  m_fileSystem = nullptr;
  m_spillFile.reset();
  m_rows.reset();
  m_params.clear();
  m_columns.clear();
  m_failed = false;
  return false;
}

bool CPODFile::OpenFrom(IFileSystem* fileSystem, const std::wstring& path, bool headerRequired)
{
  if (fileSystem == nullptr)
    return false;
  bool headerless = false;
  // When no header is required, a file whose header cannot be loaded is read as plain text under
  // this default header. The three nonzero sizes make its first three lines the names, units and
  // classifications.
  if (!m_header.Load(fileSystem, path)) {
    if (headerRequired)
      return false;
    m_header.InitNew(false);
    m_header.SetTag("KeyWrd", "POD");
    m_header.SetTag("NumDPs", "auto");
    m_header.SetTag("PNSize", "20");
    m_header.SetTag("PUSize", "20");
    m_header.SetTag("PCSize", "20");
    headerless = true;
  }
  const std::optional<std::string> keyword = m_header.FindValue("KeyWrd");
  if (!keyword || !EqualsNoCase(*keyword, "POD"))
    return false;

  m_fileSystem = fileSystem;
  m_sourceFile = fileSystem->OpenFile(path, kOpenRead);
  if (m_sourceFile == nullptr)
    return false;
  const uint64_t fileSize = m_sourceFile->GetSize();
  // Line offsets are 32-bit.
  if (fileSize > 0xFFFFFFFFu)
    return false;
  // A header length beyond the end of the file gives an empty body instead of a position outside
  // the file.
  const uint64_t headerSize = headerless ? 0 : std::min<uint64_t>(m_header.GetHeaderSize(), fileSize);

  if (headerless) {
    // The first line is only looked at for its number of columns. This position is local, so
    // ReadDescriptionLines reads the same line again as the names.
    uint64_t position = 0;
    std::string line;
    if (!ReadRawLine(m_sourceFile.get(), fileSize, position, line))
      return false;
    CutAtLineEnd(line);
    m_header.SetTag("NParam", fmt::format("{}", CountColumns(line.c_str())));
  }

  const std::optional<std::string> paramText = m_header.FindValue("NParam");
  if (!paramText || paramText->empty())
    return false;
  const std::optional<uint32_t> paramCount = ParseCount(*paramText);
  // Every column costs a parameter entry and ten bytes in every row.
  if (!paramCount || *paramCount > kMaxParams)
    return false;
  // NumDPs only has to be present; the number of data points comes from the lines that
  // IndexDataLines finds.
  const std::optional<std::string> dataPoints = m_header.FindValue("NumDPs");
  if (!dataPoints || dataPoints->empty())
    return false;

  const uint32_t n = *paramCount;
  // m_columns keeps the column count of the source file while m_params grows with AddParam.
  // EvictRow compares the two to tell whether a cell has a source column to go back to.
  m_columns.assign(n, "");
  PARAM_ENTRY fresh{};
  fresh.valid = 1;
  m_params.assign(n, fresh);

  // position moves from the end of the header over the description lines to the first data line,
  // so the next two calls cannot be swapped.
  uint64_t position = headerSize;
  if (!ReadDescriptionLines(position))
    return false;
  if (!IndexDataLines(position))
    return false;
  if (!OpenSpillFile())
    return false;

  m_paramCount = n;
  m_rowVictim = 0;
  m_modifiedVictim = 0;
  m_isOpen = true;
  m_isModified = false;
  return true;
}

bool CPODFile::ReadDescriptionLines(uint64_t& position)
{
  const uint64_t fileSize = m_sourceFile->GetSize();
  const uint32_t n = static_cast<uint32_t>(m_params.size());
  std::string line;
  for (int key = 0; key < 4; ++key) {
    const std::optional<uint32_t> size = SizeKeyValue(m_header, kSizeKeys[key]);
    if (!size)
      return false;
    // The number only says whether the line exists; its length is found in the file. With an
    // absent or zero key the following lines move up.
    if (*size == 0)
      continue;
    if (!ReadRawLine(m_sourceFile.get(), fileSize, position, line))
      return false;
    CutAtLineEnd(line);
    // SplitFields writes zeros into the buffer up to its end; with this added zero that end
    // belongs to the string's own contents.
    line.push_back('\0');
    SplitFields(line.data(), m_columns.data(), n);
    for (uint32_t j = 0; j < n; ++j) {
      PARAM_ENTRY& entry = m_params[j];
      switch (key) {
      case 0:
        CopyText(entry.name, sizeof(entry.name), m_columns[j]);
        break;
      case 1:
        CopyText(entry.units, sizeof(entry.units), m_columns[j]);
        break;
      case 2:
        CopyText(entry.classification, sizeof(entry.classification), m_columns[j]);
        break;
      default:
        CopyText(entry.type, sizeof(entry.type), m_columns[j]);
        break;
      }
    }
  }
  // The columns point into the line: they are set again for every row parsed.
  std::fill(m_columns.begin(), m_columns.end(), "");
  return true;
}

bool CPODFile::IndexDataLines(uint64_t bodyStart)
{
  m_rows = std::make_unique<TPersistedArray<ROW_ENTRY>>();
  const uint32_t n = static_cast<uint32_t>(m_params.size());
  const uint32_t recordSize = RecordSizeFor(n);
  if (!m_rows->IsValid() || m_rows->SetRecordSize(recordSize) == 0)
    return false;

  const uint64_t fileSize = m_sourceFile->GetSize();
  if (bodyStart >= fileSize)
    return true; // an empty body has no data point

  // A file of 1 MiB with 20 parameters has records of 208 bytes, so (16 MiB + 64 MiB) / 208 =
  // 403298 rows are allowed. The first bound keeps row numbers below kFreeRow.
  const uint64_t maxRows =
      std::min<uint64_t>(0xFFFFFFFEu, (kIndexPerFileByte * fileSize + kIndexAllowance) / recordSize);

  // Every row starts with all its cells unchanged since open.
  std::vector<uint8_t> fresh(recordSize, 0);
  const CELL_ENTRY unchanged{1, kNoSlot, kNoSlot, -1};
  for (uint32_t p = 0; p < n; ++p)
    EncodeCell(fresh.data() + kRowHeaderBytes + kCellBytes * p, unchanged);

  // A row is appended with length 0 as soon as its start is known and gets its length when its LF
  // turns up. With the body at 100 holding 1 2 CR LF 3 4, the LF at 104 gives row 0 the length 5;
  // row 1 starts at 105 and gets length 3 at the file end, 108.
  uint64_t lineStart = bodyStart;
  auto appendRow = [&](uint64_t offset) {
    if (m_rows->GetCount() >= maxRows)
      return false;
    uint8_t* record = m_rows->AppendBytes();
    if (record == nullptr)
      return false;
    const auto offset32 = static_cast<uint32_t>(offset);
    std::memcpy(fresh.data(), &offset32, 4);
    std::memcpy(record, fresh.data(), recordSize);
    return true;
  };
  auto setLength = [&](uint64_t lineEnd) {
    uint8_t* record = m_rows->AtBytes(m_rows->GetCount() - 1);
    if (record == nullptr)
      return false;
    // The length includes the LF. Of an overlong line only the first kMaxLineBytes are used, but
    // the next row still starts after the real line end.
    const auto length = static_cast<uint32_t>(std::min<uint64_t>(lineEnd - lineStart, kMaxLineBytes));
    std::memcpy(record + 4, &length, 4);
    return true;
  };
  if (!appendRow(lineStart))
    return false;

  const auto blockSize = static_cast<uint32_t>(std::min<uint64_t>(kReadBlock, fileSize - bodyStart));
  const std::unique_ptr<char[]> block(new char[blockSize]);
  uint64_t blockStart = bodyStart;
  while (blockStart < fileSize) {
    const auto piece = static_cast<uint32_t>(std::min<uint64_t>(blockSize, fileSize - blockStart));
    if (!ReadAll(m_sourceFile.get(), blockStart, block.get(), piece))
      return false;
    const char* at = block.get();
    const char* const end = block.get() + piece;
    while (const void* lf = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
      // Positions are counted in the file, not in the block, so a line that crosses a block border
      // needs no joining.
      const uint64_t next = blockStart + static_cast<uint64_t>(static_cast<const char*>(lf) - block.get()) + 1;
      if (!setLength(next))
        return false;
      // A file that ends with LF has no empty data point after it.
      if (next < fileSize) {
        if (!appendRow(next))
          return false;
        lineStart = next;
      }
      at = static_cast<const char*>(lf) + 1;
    }
    blockStart += piece;
  }
  if (lineStart < fileSize) {
    // The last line needs no LF; if it has one, its length is already set.
    uint8_t* record = m_rows->AtBytes(m_rows->GetCount() - 1);
    if (record == nullptr)
      return false;
    if (DecodeRow(record).length == 0 && !setLength(fileSize))
      return false;
  }
  return !m_rows->HasError();
}

// ---- Rows and cells ----

uint32_t CPODFile::GetNumDataPoints()
{
  // A closed table has no row index and reports 0.
  return m_rows != nullptr ? m_rows->GetCount() : 0;
}

bool CPODFile::ReadLineOf(uint32_t row)
{
  // Each call overwrites m_lineBuffer, so m_columns belongs to the row read last. An entry of
  // length 0 yields empty columns without touching the source file, which a created table does not
  // have.
  const uint8_t* record = m_rows->AtBytes(row);
  if (record == nullptr)
    return Fail();
  const ROW_ENTRY entry = DecodeRow(record);
  m_lineBuffer.resize(static_cast<std::size_t>(entry.length) + 1);
  if (entry.length != 0 &&
      (m_sourceFile == nullptr || !ReadAll(m_sourceFile.get(), entry.offset, m_lineBuffer.data(), entry.length)))
    return false;
  m_lineBuffer[entry.length] = '\0';
  SplitFields(m_lineBuffer.data(), m_columns.data(), static_cast<uint32_t>(m_columns.size()));
  return true;
}

// The cells of a row are read and written through one pointer into the row
// index; it is fetched again after every call that may move the index window.

int32_t CPODFile::LoadRow(uint32_t row)
{
  // Returns the row-cache slot of the row, or -1. The source line is read before a slot is freed
  // or an entry changed, so after a failed read of that line the row can be asked for again.
  if (m_failed || m_rows == nullptr || row >= m_rows->GetCount() || m_params.empty())
    return -1;
  const uint32_t n = static_cast<uint32_t>(m_params.size());
  const uint8_t* record = m_rows->AtBytes(row);
  if (record == nullptr) {
    Fail();
    return -1;
  }
  // Loading gives all cells of a row the same slot, so the first one speaks for the row. The
  // comparison with row makes sure that the slot still holds it.
  const CELL_ENTRY first = DecodeCell(record + kRowHeaderBytes);
  if (first.state == 2 && first.rowSlot < m_rowCache.size() && m_rowCache[first.rowSlot].row == row)
    return first.rowSlot;

  bool needLine = false;
  for (uint32_t p = 0; p < n && !needLine; ++p)
    needLine = DecodeCell(record + kRowHeaderBytes + kCellBytes * p).state == 1;
  if (needLine && !ReadLineOf(row))
    return -1;

  uint32_t slot = 0;
  if (m_rowCache.size() < m_rowCacheCapacity) {
    ROW_CACHE_ENTRY entry;
    entry.cells.resize(n, CACHED_CELL{0, {}});
    entry.row = kFreeRow;
    m_rowCache.push_back(std::move(entry));
    slot = static_cast<uint32_t>(m_rowCache.size() - 1);
  } else {
    // A full cache reuses its slots in turn: with a capacity of 3 the victims are 0, 1, 2, 0. A
    // slot that could not be emptied remains the next victim.
    slot = m_rowVictim;
    if (!EvictRow(slot))
      return -1;
    m_rowVictim = (m_rowVictim + 1) % m_rowCacheCapacity;
  }

  // Fetched only now, since EvictRow may have moved the index window.
  uint8_t* cells = m_rows->AtBytes(row);
  if (cells == nullptr) {
    Fail();
    return -1;
  }
  cells += kRowHeaderBytes;
  ROW_CACHE_ENTRY& entry = m_rowCache[slot];
  for (uint32_t p = 0; p < n; ++p) {
    uint8_t* const at = cells + kCellBytes * p;
    CELL_ENTRY cell = DecodeCell(at);
    CACHED_CELL& cached = entry.cells[p];
    cached.flags = 0;
    cached.text[0] = '\0';
    switch (cell.state) {
    case 1:
      if (p < m_columns.size())
        CopyText(cached.text, sizeof(cached.text), m_columns[p]);
      break;
    case 3:
      // The text returns to the row cache and its slot becomes free. It must be marked dirty,
      // because no other place holds this text and an older spill record may hold an outdated one.
      if (cell.modifiedSlot < m_modifiedCache.size()) {
        MODIFIED_CELL& modified = m_modifiedCache[cell.modifiedSlot];
        std::memcpy(cached.text, modified.text, sizeof(cached.text));
        cached.flags = kDirty;
        modified.row = kFreeRow;
      }
      cell.modifiedSlot = kNoSlot;
      break;
    case 4: {
      // The spill record stays assigned: an unchanged text goes back to state 4 without being
      // written, and a changed one later overwrites the same record.
      MODIFIED_CELL spilled{};
      if (!ReadSpillRecord(cell.spillRecord, spilled))
        return -1;
      std::memcpy(cached.text, spilled.text, sizeof(cached.text));
      cached.text[sizeof(cached.text) - 1] = '\0';
      break;
    }
    default:
      break;
    }
    cell.state = 2;
    cell.rowSlot = static_cast<uint8_t>(slot);
    EncodeCell(at, cell);
  }
  entry.row = row;
  return static_cast<int32_t>(slot);
}

bool CPODFile::EvictRow(uint32_t slot)
{
  // Empties a row-cache slot. Only changed texts are copied, into modified-cell slots; an
  // unchanged text can be found again where it came from, so updating its entry is enough.
  const uint32_t row = m_rowCache[slot].row;
  if (row == kFreeRow)
    return true;
  const uint32_t n = static_cast<uint32_t>(m_params.size());
  uint8_t* record = m_rows->AtBytes(row);
  if (record == nullptr)
    return Fail();
  const ROW_ENTRY line = DecodeRow(record);
  for (uint32_t p = 0; p < n; ++p) {
    CELL_ENTRY cell = DecodeCell(record + kRowHeaderBytes + kCellBytes * p);
    if (cell.state != 2 || cell.rowSlot != slot)
      continue;
    const CACHED_CELL& cached = m_rowCache[slot].cells[p];
    if ((cached.flags & kDirty) != 0) {
      if (cell.modifiedSlot == kNoSlot) {
        // Taking a slot may push another modified cell to the spill file,
        // which updates that cell's row: the index window may move.
        const int32_t modified = AcquireModifiedSlot();
        if (modified < 0)
          return false;
        record = m_rows->AtBytes(row);
        if (record == nullptr)
          return Fail();
        cell = DecodeCell(record + kRowHeaderBytes + kCellBytes * p);
        cell.modifiedSlot = static_cast<uint8_t>(modified);
      }
      MODIFIED_CELL& target = m_modifiedCache[cell.modifiedSlot];
      target.row = row;
      target.param = p;
      std::memcpy(target.text, cached.text, sizeof(target.text));
      cell.state = 3;
    } else if (cell.modifiedSlot != kNoSlot) {
      cell.state = 3;
    } else if (cell.spillRecord != -1) {
      // Tested before the source column, because a spilled text replaces the one in the source
      // line.
      cell.state = 4;
    } else if (m_params[p].valid != 1) {
      // State 5 keeps LoadRow from reading the source line for the sake of a removed parameter.
      cell.state = 5;
    } else if (p < m_columns.size() && line.offset != 0 && line.length != 0) {
      // Only a column the file had at opening, in a row with a line of its own, can be read again.
      // An unedited cell of an added parameter or data point gets state 0 and stays empty.
      cell.state = 1;
    } else {
      cell.state = 0;
    }
    cell.rowSlot = kNoSlot;
    EncodeCell(record + kRowHeaderBytes + kCellBytes * p, cell);
  }
  m_rowCache[slot].row = kFreeRow;
  return true;
}

int32_t CPODFile::AcquireModifiedSlot()
{
  // A slot whose cell went back into the row cache is free for the taking.
  for (uint32_t s = 0; s < m_modifiedCache.size(); ++s) {
    if (m_modifiedCache[s].row == kFreeRow)
      return static_cast<int32_t>(s);
  }
  if (m_modifiedCache.size() < m_modifiedCacheCapacity) {
    MODIFIED_CELL slot{};
    slot.row = kFreeRow;
    m_modifiedCache.push_back(slot);
    return static_cast<int32_t>(m_modifiedCache.size() - 1);
  }
  // With no free slot and no room to grow, the next victim in turn gives its text to the spill
  // file. The returned slot stays marked free until EvictRow enters its row.
  const uint32_t slot = m_modifiedVictim;
  if (!EvictModifiedCell(slot))
    return -1;
  m_modifiedVictim = (m_modifiedVictim + 1) % m_modifiedCacheCapacity;
  return static_cast<int32_t>(slot);
}

bool CPODFile::EvictModifiedCell(uint32_t slot)
{
  MODIFIED_CELL& modified = m_modifiedCache[slot];
  if (modified.row == kFreeRow)
    return true;
  CELL_ENTRY cell = GetCell(modified.row, modified.param);
  if (m_failed)
    return false;
  // The entry does not point to this slot, so the text here is out of date and is dropped without
  // being written.
  if (cell.modifiedSlot != slot) {
    modified.row = kFreeRow;
    return true;
  }
  // A cell keeps the record it already has, so repeated edits do not lengthen the file; a first
  // spill goes to the end. With 528 bytes in the file that is record 528 / 264 = 2 at offset 528.
  // The number must fit the signed 32-bit field of the entry.
  uint64_t record = 0;
  if (cell.spillRecord >= 0) {
    record = static_cast<uint64_t>(cell.spillRecord);
  } else {
    record = m_spillFile->GetSize() / kSpillRecordBytes;
    if (record > 0x7FFFFFFF)
      return Fail();
  }
  const int64_t offset = static_cast<int64_t>(record * kSpillRecordBytes);
  if (m_spillFile->Seek(offset, IFile::SeekBegin) != offset || !m_spillFile->WriteBytes(&modified, kSpillRecordBytes))
    return Fail();
  cell.spillRecord = static_cast<int32_t>(record);
  if (cell.state == 3)
    cell.state = 4;
  cell.modifiedSlot = kNoSlot;
  if (!PutCell(modified.row, modified.param, cell))
    return false;
  // Freed only after record and entry are written, so on an error the slot keeps its text.
  modified.row = kFreeRow;
  return true;
}

bool CPODFile::ReadSpillRecord(int32_t record, MODIFIED_CELL& cell)
{
  if (record < 0 || m_spillFile == nullptr)
    return Fail();
  const uint64_t offset = static_cast<uint64_t>(record) * kSpillRecordBytes;
  if (!ReadAll(m_spillFile.get(), offset, reinterpret_cast<char*>(&cell), kSpillRecordBytes))
    return Fail();
  return true;
}

const char* CPODFile::GetCellText(uint32_t param, uint32_t row)
{
  if (!IsValidParam(param) || row >= GetNumDataPoints())
    return nullptr;
  const int32_t slot = LoadRow(row);
  if (slot < 0)
    return nullptr;
  // The pointer leads into the row cache and lasts only until that entry is reused or its cells
  // grow, so copy the text before asking for other rows.
  return m_rowCache[static_cast<uint32_t>(slot)].cells[param].text;
}

bool CPODFile::SetCellText(uint32_t param, uint32_t row, const char* text)
{
  if (!IsValidParam(param) || row >= GetNumDataPoints())
    return false;
  // Copied first: the text may live in a cache entry that loading the row recycles.
  char copy[256];
  // A null text is stored as an empty one, and of a long text the first 255 characters are kept.
  CopyText(copy, sizeof(copy), text);
  const int32_t slot = LoadRow(row);
  if (slot < 0)
    return false;
  CACHED_CELL& cached = m_rowCache[static_cast<uint32_t>(slot)].cells[param];
  // The change stays in the row cache until EvictRow finds the dirty flag; the source file itself
  // is not written.
  std::memcpy(cached.text, copy, sizeof(copy));
  cached.flags |= kDirty;
  m_isModified = true;
  return true;
}

// ---- Parameters and data points ----

bool CPODFile::FindParam(const char* name, uint32_t* index)
{
  // The lowest matching index wins, and removed parameters are passed over, so their names can be
  // used again. On failure index becomes m_params.size(), which IsValidParam rejects.
  const std::string_view wanted = name != nullptr ? std::string_view(name) : std::string_view();
  for (uint32_t p = 0; p < m_params.size(); ++p) {
    if (m_params[p].valid == 1 && name != nullptr && EqualsNoCase(m_params[p].name, wanted)) {
      if (index != nullptr)
        *index = p;
      return true;
    }
  }
  if (index != nullptr)
    *index = static_cast<uint32_t>(m_params.size());
  return false;
}

int32_t CPODFile::AddParam(const char* name, const char* classification, const char* units, const char* type)
{
  if (!m_isOpen || m_failed || m_rows == nullptr || m_params.size() >= kMaxParams)
    return -1;
  PARAM_ENTRY entry{};
  CopyText(entry.name, sizeof(entry.name), name);
  CopyText(entry.classification, sizeof(entry.classification), classification);
  CopyText(entry.units, sizeof(entry.units), units);
  CopyText(entry.type, sizeof(entry.type), type);
  entry.valid = 1;
  m_params.push_back(entry);
  // Going from three to four parameters lengthens each record from 38 to 48 bytes; the ten new
  // zeros decode to state 0, no slots and spill record -1.
  const auto index = static_cast<uint32_t>(m_params.size() - 1);

  // Every row gets a fresh cell: the added bytes are zero, which is how a
  // fresh cell is stored.
  if (m_rows->SetRecordSize(RecordSizeFor(m_params.size())) == 0) {
    Fail();
    return -1;
  }
  // Rows in the row cache read the new parameter as empty text, and a value
  // written there stays when the row leaves the cache.
  for (uint32_t slot = 0; slot < m_rowCache.size(); ++slot) {
    ROW_CACHE_ENTRY& cached = m_rowCache[slot];
    cached.cells.push_back(CACHED_CELL{0, {}});
    if (cached.row == kFreeRow)
      continue;
    // Without state 2 and this slot number EvictRow would pass over the cell and lose a value
    // written to it.
    CELL_ENTRY cell = GetCell(cached.row, index);
    cell.state = 2;
    cell.rowSlot = static_cast<uint8_t>(slot);
    if (!PutCell(cached.row, index, cell))
      return -1;
  }
  ++m_paramCount;
  m_isModified = true;
  return static_cast<int32_t>(index);
}

int32_t CPODFile::AddDataPoint()
{
  if (GetNumParams() == 0 || m_rows == nullptr || m_failed)
    return -1;
  const uint32_t index = m_rows->GetCount();
  // The index is returned as a signed number with -1 for failure, which limits the count of rows.
  if (index >= 0x7FFFFFFF)
    return -1;
  uint8_t* record = m_rows->AppendBytes();
  if (record == nullptr) {
    Fail();
    return -1;
  }
  // Offset and length 0, every cell fresh.
  std::memset(record, 0, m_rows->GetRecordSize());
  m_isModified = true;
  return static_cast<int32_t>(index);
}

void CPODFile::SetNumDataPoints(uint32_t count)
{
  // Only adds: a smaller count changes nothing, and when AddDataPoint fails the table stays
  // shorter than asked.
  while (GetNumDataPoints() < count) {
    if (AddDataPoint() < 0)
      break;
  }
}

void CPODFile::RemoveParam(uint32_t param)
{
  if (!IsValidParam(param))
    return;
  // The entry and its cells stay, so other indexes remain valid. WriteTable leaves the parameter
  // out, and the reopening at the end of Save numbers the remaining ones anew.
  m_params[param].valid = 0;
  if (m_paramCount > 0)
    --m_paramCount;
  m_isModified = true;
}

void CPODFile::RemoveDataPoint(uint32_t row)
{
  // With rows 3, 5 and 9 in the row cache, removing row 5 leaves row 3, a free entry and row 8.
  if (row >= GetNumDataPoints())
    return;
  // The caches name their data points by number: what belonged to the removed
  // data point is dropped, what belongs to a later one moves down by one.
  for (ROW_CACHE_ENTRY& entry : m_rowCache) {
    if (entry.row == row)
      entry.row = kFreeRow;
    else if (entry.row != kFreeRow && entry.row > row)
      --entry.row;
  }
  for (MODIFIED_CELL& slot : m_modifiedCache) {
    if (slot.row == row)
      slot.row = kFreeRow;
    else if (slot.row != kFreeRow && slot.row > row)
      --slot.row;
  }
  // (The row numbers inside spill records are never read back, so they are
  // left as they were written.)
  if (!m_rows->RemoveAt(row))
    Fail();
  m_isModified = true;
}

bool CPODFile::SetParamInfo(uint32_t param, const char* name, const char* classification, const char* units,
                            const char* type)
{
  if (!IsValidParam(param))
    return false;
  PARAM_ENTRY& entry = m_params[param];
  // Through a copy: an argument may point into this very entry.
  PARAM_ENTRY updated = entry;
  // Null leaves a text unchanged; CParamAttrRef uses this to set a single attribute.
  if (name != nullptr)
    CopyText(updated.name, sizeof(updated.name), name);
  if (classification != nullptr)
    CopyText(updated.classification, sizeof(updated.classification), classification);
  if (units != nullptr)
    CopyText(updated.units, sizeof(updated.units), units);
  if (type != nullptr)
    CopyText(updated.type, sizeof(updated.type), type);
  entry = updated;
  m_isModified = true;
  return true;
}

bool CPODFile::GetParamInfo(uint32_t param, const char** name, const char** classification, const char** units,
                            const char** type)
{
  if (!IsValidParam(param))
    return false;
  // The pointers lead into m_params and can become invalid when AddParam makes that vector grow.
  const PARAM_ENTRY& entry = m_params[param];
  if (name != nullptr)
    *name = entry.name;
  if (classification != nullptr)
    *classification = entry.classification;
  if (units != nullptr)
    *units = entry.units;
  if (type != nullptr)
    *type = entry.type;
  return true;
}

// ---- Saving ----

bool CPODFile::WriteTable(IFile* target, bool withPadding, const uint32_t sizeKeys[4])
{
  uint32_t headerSize = 0;
  if (!m_header.WriteNewTo(target, &headerSize, withPadding))
    return false;
  if (target->Seek(headerSize, IFile::SeekBegin) != static_cast<int64_t>(headerSize))
    return false;

  // The parameters that were not removed. Description lines and data lines both run through this
  // list, so names and values keep the same column order.
  std::vector<uint32_t> present;
  for (uint32_t p = 0; p < m_params.size(); ++p) {
    if (m_params[p].valid == 1)
      present.push_back(p);
  }
  std::string out;
  // Text is written in pieces of at least 65536 bytes instead of row by row; always forces out the
  // rest at the end.
  auto flush = [&](bool always) {
    if (!always && out.size() < 0x10000)
      return true;
    const bool ok = target->WriteBytes(out.data(), static_cast<uint32_t>(out.size()));
    out.clear();
    return ok;
  };
  // Every line ends with CR LF, also one without fields, so that the lines
  // keep their meaning when no parameter is present.
  auto endField = [&](std::size_t k) { out += k + 1 == present.size() ? "\r\n" : "\t"; };

  for (int key = 0; key < 4; ++key) {
    if (sizeKeys[key] == 0)
      continue;
    for (std::size_t k = 0; k < present.size(); ++k) {
      const PARAM_ENTRY& entry = m_params[present[k]];
      const char* texts[4] = {entry.name, entry.units, entry.classification, entry.type};
      AppendField(out, texts[key]);
      endField(k);
    }
    if (present.empty())
      out += "\r\n";
  }
  const uint32_t rows = GetNumDataPoints();
  for (uint32_t r = 0; r < rows; ++r) {
    for (std::size_t k = 0; k < present.size(); ++k) {
      // Saving uses the normal row cache, so rows are loaded, evicted and perhaps spilled on the
      // way. Parameter and row are in range here, so null means a failed load, and the save is
      // given up.
      const char* text = GetCellText(present[k], r);
      if (text == nullptr)
        return false;
      AppendField(out, text);
      endField(k);
    }
    if (present.empty())
      out += "\r\n";
    if (!flush(false))
      return false;
  }
  return flush(true);
}

bool CPODFile::Save(IFileSystem* fileSystem, const std::wstring& path, bool reloadHeader, bool withPadding)
{
  if (fileSystem == nullptr || !m_isOpen || m_failed)
    return false;
  // Replaces the tags in memory with those of the file at path. Load clears first, so the old tags
  // are gone even when it fails.
  if (reloadHeader && !m_header.Load(fileSystem, path))
    return false;
  const std::optional<std::string> dataPoints = m_header.FindValue("NumDPs");
  if (!dataPoints || dataPoints->empty())
    return false;
  if (EqualsNoCase(*dataPoints, "auto"))
    m_header.SetTag("NumDPs", fmt::format("{}", GetNumDataPoints()));
  // NParam must equal the number of columns written, since OpenFrom sizes every row by it.
  m_header.SetTag("NParam", fmt::format("{}", GetNumParams()));
  // Parsed before anything is written, so a malformed size key fails without touching the target.
  uint32_t sizeKeys[4] = {};
  for (int key = 0; key < 4; ++key) {
    const std::optional<uint32_t> size = SizeKeyValue(m_header, kSizeKeys[key]);
    if (!size)
      return false;
    sizeKeys[key] = *size;
  }
  m_header.DetachFile();

  // The new table is written whole before it takes the target's place, so a
  // failure never costs the old file. On the disks a temporary file beside
  // the target is renamed over it; another file system gets a copy of a
  // finished scratch file (overwriting, never deleting the target first).
  if (dynamic_cast<CFileSystem*>(fileSystem) != nullptr) {
    CAtomicFileWriter writer(path);
    if (!writer.Begin() || !WriteTable(writer.GetFile(), withPadding, sizeKeys) || !writer.Commit())
      return false;
  } else {
    std::unique_ptr<IFile> scratch = CFileSystem::GetInstance()->CreateTempFile();
    if (scratch == nullptr || !WriteTable(scratch.get(), withPadding, sizeKeys) ||
        scratch->Seek(0, IFile::SeekBegin) != 0 ||
        !IFileSystem::WriteStreamToFile(scratch.get(), fileSystem, path, true))
      return false;
  }

  // The source file had to stay open until now, because WriteTable reads unchanged cells from it.
  if (m_sourceFile != nullptr)
    m_sourceFile->Close();
  m_sourceFile.reset();
  m_fileSystem = nullptr;
  // Opening the result gives line offsets that match the new file and starts with empty caches.
  // Parameter indexes and text pointers obtained before the save must not be used after it.
  return Open(fileSystem, path, true);
}

// ---- References ----

CPODFile::CParamRef CPODFile::operator[](const char* name)
{
  // Looking up an unknown name changes the table, as it adds a parameter of that name. If that
  // fails, index remains m_params.size().
  uint32_t index = 0;
  if (!FindParam(name, &index)) {
    const int32_t added = AddParam(name, "Unclassified", "None", "");
    if (added >= 0)
      index = static_cast<uint32_t>(added);
  }
  return CParamRef(this, index);
}

const char* CPODFile::CParamAttrRef::GetText() const
{
  // The attribute number follows the argument order of GetParamInfo: 0 name, 1 classification, 2
  // units, 3 type. This differs from kSizeKeys, where units come second. The mask keeps the number
  // inside the array.
  const char* texts[4] = {nullptr, nullptr, nullptr, nullptr};
  if (!m_file->GetParamInfo(m_param, &texts[0], &texts[1], &texts[2], &texts[3]))
    return nullptr;
  return texts[m_attribute & 3];
}

CPODFile::CParamAttrRef& CPODFile::CParamAttrRef::operator=(const char* text)
{
  const char* texts[4] = {nullptr, nullptr, nullptr, nullptr};
  // A null text is passed on as an empty one, because SetParamInfo would take null as no change.
  texts[m_attribute & 3] = text != nullptr ? text : "";
  m_file->SetParamInfo(m_param, texts[0], texts[1], texts[2], texts[3]);
  return *this;
}

CPODFile::CParamAttrRef& CPODFile::CParamAttrRef::operator=(const CParamAttrRef& other)
{
  // Copies the text, not the reference: the left side keeps its own parameter and attribute. A
  // text that is not available becomes empty.
  const char* text = other.GetText();
  const std::string copy = text != nullptr ? text : "";
  return *this = copy.c_str();
}

const char* CPODFile::CCellRef::GetText() const
{
  return m_file->GetCellText(m_param, m_row);
}

int32_t CPODFile::CCellRef::GetInt() const
{
  return ParseInt(GetText(), 0);
}

CPODFile::CCellRef& CPODFile::CCellRef::operator=(const char* text)
{
  m_file->SetCellText(m_param, m_row, text);
  return *this;
}

CPODFile::CCellRef& CPODFile::CCellRef::operator=(int32_t value)
{
  const std::string text = fmt::format("{}", value);
  m_file->SetCellText(m_param, m_row, text.c_str());
  return *this;
}

CPODFile::CCellRef& CPODFile::CCellRef::operator=(const CCellRef& other)
{
  // Writes the other cell's text into the table, while this reference stays bound to its own cell.
  // A text that cannot be read is written as empty.
  const char* text = other.GetText();
  const std::string copy = text != nullptr ? text : "";
  m_file->SetCellText(m_param, m_row, copy.c_str());
  return *this;
}

} // namespace qor
