/*
 * Translates between the text of an SFMOV recording (keyword values, file names, POD table cells)
 * and the program's own types. Headers pass through Merge and Put into the keyword list, whose
 * lower-case index lets Find and GetValue look keywords up. The number and time parsers turn
 * keyword and cell text into checked values, returning an empty result instead of a guess. The
 * naming functions all rely on one rule, that the preset character stands right before the
 * extension. Apart from the keyword list, nothing here keeps state between calls.
 */
#include "core/file/sfmov/SFMOVFormat.h"

#include "core/base/PathUtils.h"
#include "core/markup/KeywordHeader.h"

#include <fmt/format.h>
#include <fmt/xchar.h>

#include <array>
#include <charconv>
#include <system_error>

namespace qor::file {

namespace {

struct STypeName
{
  const char* name;
  EElementType type;
};

// Reading accepts every name; "Int8" names the unsigned type.
constexpr std::array<STypeName, 11> kTypeNames = {{
    {"SInt8", EElementType::Int8},
    {"Int8", EElementType::UInt8},
    {"Int16", EElementType::Int16},
    {"UInt16", EElementType::UInt16},
    {"Int32", EElementType::Int32},
    {"UInt32", EElementType::UInt32},
    {"Int64", EElementType::Int64},
    {"Flt32", EElementType::Flt32},
    {"Flt64", EElementType::Flt64},
    {"RGB24", EElementType::RGB24},
    {"RGB48", EElementType::RGB48},
}};

// Makes the key form of m_index. Put, Remove and Find must all go through it, or a keyword stored
// in one spelling would not be found in another.
std::string Lower(std::string_view text)
{
  std::string lower(text);
  for (char& c : lower)
    c = ToLowerAscii(c);
  return lower;
}

// "*_" followed by the preset's digit.
bool IsPerPresetFormOf(std::string_view keyword, int preset)
{
  // The range check comes first so that '0' + preset is a single digit. With preset 3, "Gain_3"
  // matches and "Gain_4" does not.
  return preset >= 0 && preset < kSFMOVPresetCount && keyword.size() >= 2 && keyword[keyword.size() - 2] == '_' &&
         keyword.back() == static_cast<char>('0' + preset);
}

bool IsDigit(char c)
{
  return c >= '0' && c <= '9';
}

// The month indexes kDays, so it must be 1 to 12; ParseSFMOVTime tests that before it calls here.
int DaysInMonth(int year, int month)
{
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Digits at `pos`, at most `maxDigits` of them; false when there are none.
bool TakeNumber(std::string_view text, std::size_t& pos, std::size_t maxDigits, int& value)
{
  // Moves `pos` past the digits taken. The digit limit keeps the value within int, and digits
  // beyond it stay in the text, where the caller's separator test refuses them: a month written
  // "123" yields 12 and then meets '3'.
  const std::size_t start = pos;
  value = 0;
  while (pos < text.size() && IsDigit(text[pos]) && pos - start < maxDigits)
    value = value * 10 + (text[pos++] - '0');
  return pos > start;
}

} // namespace

EElementType GetSFMOVElementType(std::string_view name)
{
  for (const STypeName& entry : kTypeNames) {
    if (EqualsNoCase(name, entry.name))
      return entry.type;
  }
  return EElementType::none;
}

const char* GetSFMOVTypeName(EElementType type)
{
  for (const STypeName& entry : kTypeNames) {
    // UInt8 is written as "Int8", which the reader maps back to UInt8, so the written name
    // survives a round trip.
    if (entry.type == type && type != EElementType::Int8)
      return entry.name;
  }
  // Signed 8-bit data are written under the name the reader gives them.
  return type == EElementType::Int8 ? "SInt8" : nullptr;
}

bool GetSFMOVStandardUnit(int32_t code, EUnit& unit, ETempType& scale)
{
  // Both outputs are set on every path: Celsius stands unless a case changes it, and an unknown
  // code gives counts along with false.
  scale = ETempType::Celsius;
  switch (code) {
  case 5:
    unit = UnitTemperatureUser;
    scale = ETempType::Fahrenheit;
    return true;
  case 6:
    unit = UnitTemperatureUser;
    return true;
  case 7:
    unit = UnitTemperatureUser;
    scale = ETempType::Rankine;
    return true;
  case 8:
    unit = UnitTemperatureUser;
    scale = ETempType::Kelvin;
    return true;
  case 17:
    unit = UnitRadianceUser;
    return true;
  case 100:
    unit = UnitObjectSignal;
    return true;
  default:
    unit = UnitCounts;
    return false;
  }
}

const SSFMOVUnitKeywords* GetSFMOVUnitKeywords(EUnit unit, ETempType scale)
{
  // Static storage keeps the returned pointers valid after the call. Code "1" has no case in
  // GetSFMOVStandardUnit, so reading it back ends in the default there, which is also counts.
  static constexpr SSFMOVUnitKeywords kCounts = {"Raw", "1", "Counts"};
  static constexpr SSFMOVUnitKeywords kRadiance = {"EU", "17", "W/(sr-cm^2)"};
  static constexpr SSFMOVUnitKeywords kFahrenheit = {"EU", "5", "deg F"};
  static constexpr SSFMOVUnitKeywords kKelvin = {"EU", "8", "K"};
  static constexpr SSFMOVUnitKeywords kRankine = {"EU", "7", "deg R"};
  static constexpr SSFMOVUnitKeywords kCelsius = {"EU", "6", "deg C"};
  static constexpr SSFMOVUnitKeywords kObjectSignal = {"EU", "100", "objsig"};
  switch (unit) {
  case UnitCounts:
    return &kCounts;
  case UnitRadianceUser:
  case UnitRadianceFactory:
    return &kRadiance;
  case UnitTemperatureUser:
  case UnitTemperatureFactory:
    switch (scale) {
    case ETempType::Fahrenheit:
      return &kFahrenheit;
    case ETempType::Kelvin:
      return &kKelvin;
    case ETempType::Rankine:
      return &kRankine;
    // Celsius doubles as the answer for a scale that has no case of its own.
    default:
      return &kCelsius;
    }
  case UnitObjectSignal:
    return &kObjectSignal;
  default:
    return nullptr;
  }
}

// ---- Names ----

bool IsSFMOVSetPath(const std::wstring& path, std::wstring_view patterns)
{
  return MatchWildcardListW(patterns, path);
}

std::ptrdiff_t GetSFMOVPresetCharIndex(const std::wstring& path)
{
  const std::size_t extension = GetFileExtension(path).size();
  // Tested before subtracting, because the sizes are unsigned and would wrap. For "a-PS3.sfmov"
  // the result is 11 - 6 - 1 = 4, the position of '3'.
  if (path.size() < extension + 1)
    return -1;
  return static_cast<std::ptrdiff_t>(path.size() - extension - 1);
}

std::wstring GetSFMOVMemberPath(const std::wstring& path, int preset)
{
  // Preset 2 turns "rec-PS0.sfmov" into "rec-PS2.sfmov". The preset is not checked here and has to
  // be a single digit; a path without a preset character comes back unchanged.
  std::wstring member = path;
  const std::ptrdiff_t index = GetSFMOVPresetCharIndex(path);
  if (index >= 0)
    member[static_cast<std::size_t>(index)] = static_cast<wchar_t>(L'0' + preset);
  return member;
}

std::wstring GetSFMOVSetName(const std::wstring& path)
{
  std::wstring name = path;
  const std::ptrdiff_t index = GetSFMOVPresetCharIndex(path);
  if (index >= 0)
    name[static_cast<std::size_t>(index)] = L'X';
  return name;
}

std::wstring GetSFMOVWriterPresetPath(const std::wstring& path, int preset)
{
  const std::wstring extension = GetFileExtension(path);
  // "rec" with preset 2 becomes "rec-PS2.sfmov", while "rec.img" keeps its extension and becomes
  // "rec-PS2.img".
  return RemoveFileExtension(path) + fmt::format(L"-PS{}{}", preset, extension.empty() ? L".sfmov" : extension);
}

bool ResolveSFMOVSideFile(const std::wstring& directory, std::string_view name, std::wstring& path)
{
  // The explicit length 4 makes the NUL one of the characters searched for; a view built from the
  // bare literal would end before it.
  if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string_view("/\\:\0", 4)) != name.npos)
    return false;
  path = CombinePath(directory, ToWide(name), L'/');
  return true;
}

// ---- The keyword list ----

void CSFMOVKeywordList::Clear()
{
  // The index holds positions in m_pairs, so the two are always emptied together.
  m_pairs.clear();
  m_index.clear();
}

void CSFMOVKeywordList::Merge(const CKeywordHeader& header, int preset)
{
  for (const STextPair& tag : header.GetTags()) {
    // These two tags belong to the layout of a single file and have no meaning in a merged list.
    if (EqualsNoCase(tag.name, "HdSize") || EqualsNoCase(tag.name, "DATA"))
      continue;
    // After preset 0, merging the header of preset 1 replaces a held "Gain_1" but leaves "Gain"
    // and "Gain_0" alone. Keywords not held yet are added in either case, so the order of merging
    // matters.
    Put(tag.name, tag.value, IsPerPresetFormOf(tag.name, preset));
  }
}

void CSFMOVKeywordList::Put(std::string_view keyword, std::string_view value, bool replace)
{
  // The index entry is made with the position the pair is about to get, so the append must follow
  // directly. On a replacement the pair keeps its place and the spelling it was first added with.
  const auto [found, inserted] = m_index.try_emplace(Lower(keyword), m_pairs.size());
  if (inserted)
    m_pairs.emplace_back(std::string(keyword), std::string(value));
  else if (replace)
    m_pairs[found->second].value = value;
}

bool CSFMOVKeywordList::Remove(std::string_view keyword)
{
  const auto found = m_index.find(Lower(keyword));
  if (found == m_index.end())
    return false;
  const std::size_t position = found->second;
  m_pairs.erase(m_pairs.begin() + static_cast<std::ptrdiff_t>(position));
  m_index.erase(found);
  // Erasing shifts the later pairs down by one, and their index entries must follow. Removing
  // position 2 of five turns positions 3 and 4 into 2 and 3.
  for (auto& entry : m_index) {
    if (entry.second > position)
      --entry.second;
  }
  return true;
}

// The pointer refers into m_pairs, so it must not be kept across a Put, Remove or Clear.
const std::string* CSFMOVKeywordList::Find(std::string_view keyword) const
{
  const auto found = m_index.find(Lower(keyword));
  return found == m_index.end() ? nullptr : &m_pairs[found->second].value;
}

std::string CSFMOVKeywordList::GetValue(std::string_view keyword, int preset) const
{
  if (preset >= 0 && preset < kSFMOVPresetCount) {
    // A held per-preset form wins even if its value is empty. A preset outside the range goes
    // straight to the plain keyword.
    if (const std::string* value = Find(fmt::format("{}_{}", keyword, preset)))
      return *value;
  }
  const std::string* value = Find(keyword);
  return value != nullptr ? *value : std::string();
}

// ---- Numbers ----

std::optional<int64_t> ParseSFMOVInteger(std::string_view text, int64_t low, int64_t high)
{
  if (text.empty() || text.front() == '+')
    return std::nullopt;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  // Overflow of int64_t arrives as an error code, a narrower range is caught by the bounds.
  // "12abc" gives 12, while "300" with a high bound of 255 gives nothing.
  if (error != std::errc() || end == text.data() || value < low || value > high)
    return std::nullopt;
  return value;
}

std::optional<uint64_t> ParseSFMOVUnsigned(std::string_view text, uint64_t high)
{
  // Requiring a leading digit refuses signs and blanks, and guarantees that from_chars has
  // something to read, so `end` needs no test below.
  if (text.empty() || !IsDigit(text.front()))
    return std::nullopt;
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  if (error != std::errc() || value > high)
    return std::nullopt;
  return value;
}

namespace {

template <class T>
std::optional<T> ParseFloating(std::string_view text)
{
  T value = 0;
  // Reads directly into T, so the range of T decides: "1e39" is a value as a double but absent as
  // a float.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data())
    return std::nullopt;
  return value;
}

} // namespace

std::optional<double> ParseSFMOVDouble(std::string_view text)
{
  return ParseFloating<double>(text);
}

std::optional<float> ParseSFMOVFloat(std::string_view text)
{
  return ParseFloating<float>(text);
}

CDateTime ParseSFMOVTime(std::string_view text)
{
  const CDateTime parsed = CDateTime::Parse(text);
  if (parsed.IsValid())
    return parsed;
  // year-month-day: rewritten as year-day of the year, which Parse reads.
  std::size_t pos = 0;
  int year = 0;
  int month = 0;
  int day = 0;
  // The year may have up to five digits, and either '-' or ':' may follow it. Any mismatch returns
  // the cleared time.
  if (!TakeNumber(text, pos, 5, year) || pos >= text.size() || (text[pos] != '-' && text[pos] != ':'))
    return {};
  ++pos;
  if (!TakeNumber(text, pos, 2, month) || pos >= text.size() || (text[pos] != '-' && text[pos] != ':'))
    return {};
  ++pos;
  // Text must follow the day, so a date alone is refused. The month is tested before DaysInMonth
  // uses it as an index.
  if (!TakeNumber(text, pos, 2, day) || pos >= text.size() || year < 1 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month))
    return {};
  // "2024-05-01 10:00:00.5" falls on the 122nd day of a leap year and is passed on as "2024-122
  // 10:00:00.5"; Parse then judges the time part.
  return CDateTime::Parse(fmt::format("{}-{}{}", year, DayOfYear(year, month, day), text.substr(pos)));
}

// ---- POD fields ----

std::string QuotePodField(std::string_view text)
{
  if (text.empty())
    return "\"\"";
  // A colon forces quotes here but not in MakePodDataField, so a time such as 10:00:00 stays bare
  // in a data row.
  if (text.find_first_of(" \t,:;|") == std::string_view::npos)
    return std::string(text);
  return fmt::format("\"{}\"", text);
}

std::string MakePodDataField(std::string_view text)
{
  std::string field(text);
  bool quote = field.empty();
  for (char& c : field) {
    if (c == '"')
      c = '\'';
    // Line breaks become blanks before the test below, so they also cause quoting: a, LF, b is
    // written as "a b" in quotes.
    if (c == '\r' || c == '\n')
      c = ' ';
    if (c == ' ' || c == '\t' || c == ',' || c == ';' || c == '|')
      quote = true;
  }
  return quote ? fmt::format("\"{}\"", field) : field;
}

} // namespace qor::file
