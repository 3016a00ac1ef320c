#pragma once

// Tag definitions: what the header and recording formats know about each
// named value they store as text (type, bounds, allowed texts, header group,
// write mode, unit and where a recording writer puts it), and the database
// that holds them sorted by name.
//
// A definition's Name may describe a family of numbered names: each numeric
// field is written between two '%' characters. A field whose text starts with
// a digit ("%2%") stands for exactly that many decimal digits; any other field
// ("%%", "%n%") for a run of one or more digits. The text outside the fields
// compares ASCII case-insensitively, so "Roi%%Name" matches "ROI7name" and
// "Cal%2%" matches "cal07" but not "cal7".
//
// The database and its entries belong to one thread at a time; any number of
// threads may read a database that nobody changes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

class IFile;
class IFileSystem;
class CXmlDocument;

// The codes below are stored as int32 and never range-checked: a file may
// hold any value. Only the name functions map an unknown code.

enum ETagDataType : int32_t
{
  TagDataText = 0,
  TagDataInt16 = 1,
  TagDataInt32 = 2,
  TagDataFlt32 = 3,
  TagDataFlt64 = 4,
};

enum ETagTextValuesMode : int32_t
{
  TagTextValuesDisabled = 0,
  TagTextValuesUseAsBounds = 1,
  TagTextValuesUseAsSuggestions = 2,
};

enum ETagCategory : int32_t
{
  TagCategoryMisc = 0,
  TagCategoryFileInfo = 1,
  TagCategoryClassificationInfo = 2,
  TagCategoryMissionInfo = 3,
  TagCategoryTimeInfo = 4,
  TagCategoryEudInfo = 5,
  TagCategorySensorInfo = 6,
  TagCategoryTargetInfo = 7,
  TagCategoryInstrumentInfo = 8,
  TagCategoryReferencedFiles = 9,
  TagCategoryImpactLaunchInfo = 10,
  TagCategoryUncertaintyInfo = 11,
  TagCategoryImager = 12,
  TagCategoryData = 13,
  TagCategoryActiveSource = 14,
  TagCategoryAtmospheric = 15,
  TagCategoryQuvo = 16,
  TagCategoryComment = 17,
};

enum ETagWriteMode : int32_t
{
  TagWritePromptForUpdate = 0,
  TagWriteChangeCurrentOnly = 1,
  TagWriteChangeAll = 2,
  TagWriteReadOnly = 3,
};

enum ETagUnits : int32_t
{
  TagUnitsNone = 0,
  TagUnitsYears = 1,
  TagUnitsDays = 2,
  TagUnitsHours = 3,
  TagUnitsMinutes = 4,
  TagUnitsSeconds = 5,
  TagUnitsDegrees = 6,
  TagUnitsMeters = 7,
  TagUnitsMetersPerSecond = 8,
  TagUnitsMicrons = 9,
  TagUnitsMicroradians = 10,
  TagUnitsKlbf = 11,
  TagUnitsPercent = 12,
  TagUnitsMillimeters = 13,
  TagUnitsHertz = 14,
  TagUnitsKelvin = 15,
  TagUnitsGramPerCubicMeter = 16,
  TagUnitsMillibar = 17,
  TagUnitsPartsPerMillion = 18,
  TagUnitsKilometers = 19,
};

enum ETagLocation : int32_t
{
  TagLocationHeader = 0,
  TagLocationInclude = 1,
  TagLocationDefault = 2,
};

// Name of a code ("Flt32", "Use As Bounds", "Comment Tags", ...). A code
// outside the table gives the name of code 0, except for the location, where
// it gives "Include".
std::string GetTagDataTypeName(int32_t code);
std::string GetTagTextValuesModeName(int32_t code);
std::string GetTagCategoryName(int32_t code);
std::string GetTagWriteModeName(int32_t code);
std::string GetTagUnitsName(int32_t code);
std::string GetTagLocationName(int32_t code);

// The first code whose name equals the whole text ASCII case-insensitively;
// 0 when none does.
int32_t GetTagDataTypeCode(std::string_view name);
int32_t GetTagTextValuesModeCode(std::string_view name);
int32_t GetTagCategoryCode(std::string_view name);
int32_t GetTagWriteModeCode(std::string_view name);
int32_t GetTagUnitsCode(std::string_view name);
int32_t GetTagLocationCode(std::string_view name);

// The same, telling a match (true) from none (false, code 0).
bool GetTagDataTypeCode(std::string_view name, int32_t& code);
bool GetTagTextValuesModeCode(std::string_view name, int32_t& code);
bool GetTagCategoryCode(std::string_view name, int32_t& code);
bool GetTagWriteModeCode(std::string_view name, int32_t& code);
bool GetTagUnitsCode(std::string_view name, int32_t& code);
bool GetTagLocationCode(std::string_view name, int32_t& code);

// Whether a tag name matches a definition name under the numbered-name rules
// above. A pattern without '%' matches only the same text (ASCII no-case); a
// field without its closing '%' matches nothing; a digit count of 0 never
// matches.
bool MatchTagName(std::string_view name, std::string_view pattern);

// One tag definition.
struct STagEntry
{
  std::string Name;
  std::string Description;
  int32_t DataType = TagDataText;
  bool UseNumericBounds = false;
  double LowBound = 0.0;
  double HighBound = 0.0;
  int32_t TextValuesMode = TagTextValuesDisabled;
  std::vector<std::string> TextValues;
  int32_t Category = TagCategoryMisc;
  int32_t WriteMode = TagWritePromptForUpdate;
  int32_t Units = TagUnitsNone;
  int32_t Location = TagLocationHeader;

  bool operator==(const STagEntry&) const = default;

  std::string GetName() const { return Name; }
  std::string GetDescription() const { return Description; }
  void SetName(std::string_view name) { Name = name; }
  void SetDescription(std::string_view description) { Description = description; }

  int32_t GetDataType() const { return DataType; }
  int32_t GetTextValuesMode() const { return TextValuesMode; }
  int32_t GetCategory() const { return Category; }
  int32_t GetWriteMode() const { return WriteMode; }
  int32_t GetUnits() const { return Units; }
  int32_t GetLocation() const { return Location; }
  void SetDataType(int32_t code) { DataType = code; }
  void SetTextValuesMode(int32_t code) { TextValuesMode = code; }
  void SetCategory(int32_t code) { Category = code; }
  void SetWriteMode(int32_t code) { WriteMode = code; }
  void SetUnits(int32_t code) { Units = code; }
  void SetLocation(int32_t code) { Location = code; }

  void GetNumericBounds(bool& use, double& low, double& high) const;
  void SetNumericBounds(bool use, double low, double high);

  int32_t GetTextValueCount() const { return static_cast<int32_t>(TextValues.size()); }
  // An empty text when the index is out of range.
  std::string GetTextValue(int32_t index) const;
  void AddTextValue(std::string_view text) { TextValues.emplace_back(text); }
  // Nothing happens when the index is out of range.
  void RemoveTextValue(int32_t index);
  void ClearTextValues() { TextValues.clear(); }

  // ---- File forms (see CTagDatabase) ----

  // Fills the definition from the document's current element, which must be
  // a "TagEntry" (name compared ASCII case-insensitively); the texts of its
  // "TextValue" children are appended to TextValues. False, and the
  // definition unchanged, when there is no such element.
  bool ReadXml(CXmlDocument& document);
  // Inserts a "TagEntry" element after the document's cursor (as the first
  // child when the cursor stands inside an empty element); it becomes current.
  bool WriteXml(CXmlDocument& document) const;
  // Reads one binary entry of the given version (0 to 3). Texts read are
  // appended to TextValues; bounds that the entry does not store keep their
  // values. False when the data end before the entry does (or hold a count
  // that cannot fit in what remains); the definition is then partly filled.
  bool ReadBinary(IFile& stream, int version);
  // Writes one entry in the version 3 layout; false at the first failed write.
  bool WriteBinary(IFile& stream) const;
};

// The list of tag definitions, sorted by name (ASCII case-insensitive) after
// Sort, after every load and before every save. A copyable value.
class CTagDatabase
{
public:
  CTagDatabase() = default;

  // The process-wide database, created empty on first use. Tests and tools
  // construct their own.
  static CTagDatabase* GetInstance();

  int32_t GetCount() const { return static_cast<int32_t>(m_entries.size()); }
  // The definition at the index; for an index out of range, one shared empty
  // definition (all defaults), which is never modified.
  const STagEntry& GetEntry(int32_t index) const;
  const std::vector<STagEntry>& GetEntries() const { return m_entries; }

  // Binary search of the sorted list: a definition is hit when its Name, as a
  // pattern, matches the name; otherwise the search goes on by the plain
  // no-case order. True and the definition's index; the index is untouched
  // when nothing is found.
  bool FindEntry(std::string_view name, int32_t& index) const;
  // The name's definition is in the "Comment Tags" category.
  bool IsCommentTag(std::string_view name) const;
  // Order of two tag names for header writers: two names of the same numbered
  // definition compare by their numbers, the last number first; all others by
  // CompareNoCase.
  int CompareTags(std::string_view a, std::string_view b) const;
  // Appends the numbers that the numeric fields of the definition at the index
  // pick out of the name (read with the base-0 integer rules, so "012" gives
  // 10). False for an index out of range or a field without its closing '%'
  // (numbers appended before it stay).
  bool GetNameNumbers(std::string_view name, int32_t index, std::vector<int32_t>& numbers) const;
  // The parameter values of a baked-in name for the definition FindEntry gave
  // for it, in field order: the numbers of GetNameNumbers. A digit run of any
  // length is read without a copy; a value beyond the int32 range saturates.
  bool GetParamValues(std::string_view bakedInName, int32_t index, std::vector<int32_t>& values) const
  {
    return GetNameNumbers(bakedInName, index, values);
  }

  // Appends a copy unless a definition of the same name (ASCII no-case)
  // exists; does not sort.
  bool AddEntry(const STagEntry& entry);
  // Nothing happens when the index is out of range.
  void RemoveEntry(int32_t index);
  void Sort();
  void Clear() { m_entries.clear(); }

  // ---- Tag definition files ----
  //
  // Two forms: XML with the root "TagFile", and binary starting with "TAGF"
  // (versions 0 to 3 are read, 3 is written). Each operation works on a path
  // of the operating-system file system, an open stream (at its position) or
  // a path of a given file system. When the file cannot be opened the list is
  // unchanged; otherwise a load empties the list first, and a load that fails
  // leaves it empty. Saves sort the list first; the path forms replace the
  // file only once it has been written completely.

  // Recognises the form by the first four bytes (the stream form rewinds).
  bool Load(const std::wstring& path);
  bool Load(IFile* stream);
  bool Load(IFileSystem* fileSystem, const std::wstring& path);
  bool LoadBinary(const std::wstring& path);
  bool LoadBinary(IFile* stream);
  bool LoadBinary(IFileSystem* fileSystem, const std::wstring& path);
  bool LoadXml(const std::wstring& path);
  bool LoadXml(IFile* stream);
  bool LoadXml(IFileSystem* fileSystem, const std::wstring& path);
  // The binary form.
  bool Save(const std::wstring& path);
  bool Save(IFile* stream);
  bool Save(IFileSystem* fileSystem, const std::wstring& path);
  bool SaveBinary(const std::wstring& path);
  bool SaveBinary(IFile* stream);
  bool SaveBinary(IFileSystem* fileSystem, const std::wstring& path);
  bool SaveXml(const std::wstring& path);
  bool SaveXml(IFile* stream);
  bool SaveXml(IFileSystem* fileSystem, const std::wstring& path);

private:
  std::vector<STagEntry> m_entries;
};

} // namespace qor
