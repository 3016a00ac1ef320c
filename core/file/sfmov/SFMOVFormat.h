#pragma once

// The SFMOV file set: names of the data files of a preset set and of the side
// files, the "DaType" and "StdUnt" codes of the keyword headers, the keyword
// list merged from several headers and its per-preset lookup, the checked
// reading of numeric keyword values, and the field quoting of POD tables.
//
// A recording is one data file, or up to eight data files "<base>-PS<p><ext>"
// (one per preset p, read also as "-SF<p>"). Each data file is a keyword text
// header followed by frames of xPixls x yPixls elements, back to back. What is
// not pixels lives in keywords, in an include header shared by the presets and
// in side files next to the data files, which headers name by file name.

#include "core/base/DateTime.h"
#include "core/base/StringUtils.h"
#include "core/convert/Unit.h"
#include "core/pixels/ElementType.h"
#include "core/pixels/TempConvert.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace qor {
class CKeywordHeader;
}

namespace qor::file {

inline constexpr int kSFMOVPresetCount = 8;
// A polynomial holds at most this many coefficients, so its order code is at
// most 31; codes -1 and -2 are the two-coefficient linear forms.
inline constexpr int kSFMOVMaxCoefficients = 32;
inline constexpr int32_t kSFMOVMinPolyOrder = -2;
inline constexpr int32_t kSFMOVMaxPolyOrder = 31;
// Largest frame a data file may declare. Frames are read straight into the
// caller's image, so this only bounds what a header can claim.
inline constexpr uint64_t kSFMOVMaxFrameBytes = uint64_t{1} << 30;
// Frames of one preset; the sum over the presets stays below 2^32 - 1, the
// frame numbers of the stream.
inline constexpr uint32_t kSFMOVMaxPresetFrames = 0x1FFFFFFF;

// Name patterns of preset sets: opening knows images too, the file-set
// collector movies only.
inline constexpr std::wstring_view kSFMOVSetPatterns = L"*-PS?.sfmov|*-SF?.sfmov|*-PS?.sfimg|*-SF?.sfimg";
inline constexpr std::wstring_view kSFMOVMovieSetPatterns = L"*-PS?.sfmov|*-SF?.sfmov";

// "DaType" text to element type (ASCII case-insensitive; "Int8" is unsigned,
// "SInt8" signed); EElementType::none for any other text.
EElementType GetSFMOVElementType(std::string_view name);
// The "DaType" text the writer writes for an element type; null for the types
// that have none (uint64, the four-channel types, none).
const char* GetSFMOVTypeName(EElementType type);

// The unit and temperature scale of a "StdUnt" code of engineering-unit data;
// false for a code outside the table (the data are then counts).
bool GetSFMOVStandardUnit(int32_t code, EUnit& unit, ETempType& scale);

// The three unit keywords of a source unit and scale.
struct SSFMOVUnitKeywords
{
  const char* euRaw;
  const char* stdUnt;
  const char* daUnit;
};
// Null for the units that have none (6 and above).
const SSFMOVUnitKeywords* GetSFMOVUnitKeywords(EUnit unit, ETempType scale);

// ---- Names ----

// The path matches one of the '|'-separated patterns (ASCII case-insensitive).
bool IsSFMOVSetPath(const std::wstring& path, std::wstring_view patterns);
// The preset character of a set member's name: the one just before its
// extension. -1 when the name has no character there.
std::ptrdiff_t GetSFMOVPresetCharIndex(const std::wstring& path);
// The member's path with its preset character replaced by the preset digit.
std::wstring GetSFMOVMemberPath(const std::wstring& path, int preset);
// The name of the whole set: the preset character replaced by 'X'.
std::wstring GetSFMOVSetName(const std::wstring& path);
// The data file of preset p that the writer makes of a recording path:
// the path without its extension, "-PS" and p, then the extension (".sfmov"
// for a path without one).
std::wstring GetSFMOVWriterPresetPath(const std::wstring& path, int preset);

// A side-file name taken from a header is used only as a bare file name in
// the recording's folder: empty, ".", "..", and names holding a separator,
// a drive colon or a NUL are refused (false). On success the path is the
// name joined to the directory with '/'.
bool ResolveSFMOVSideFile(const std::wstring& directory, std::string_view name, std::wstring& path);

// ---- The keyword list of an open recording ----

// Ordered (keyword, value) pairs merged from the headers of every data file
// and its include header; keywords compare ASCII case-insensitively. A
// keyword is held once: a header merged later replaces only the per-preset
// forms ("<keyword>_<p>") of its own preset p, so the first data file decides
// the shared keywords and each data file its own per-preset forms.
class CSFMOVKeywordList
{
public:
  void Clear();
  // Merges every tag of the header but its first (size) and last (data) tag.
  void Merge(const CKeywordHeader& header, int preset);
  // Appends or, for a keyword that is held, replaces its value only when
  // `replace` is set.
  void Put(std::string_view keyword, std::string_view value, bool replace);
  // Erases the keyword; false when it is not held.
  bool Remove(std::string_view keyword);
  // The value of the per-preset form of the preset when held (preset 0 to 7),
  // else that of the plain keyword; empty when neither is held.
  std::string GetValue(std::string_view keyword, int preset) const;
  // The held value, or null.
  const std::string* Find(std::string_view keyword) const;

  std::size_t GetCount() const { return m_pairs.size(); }
  const STextPair& At(std::size_t index) const { return m_pairs[index]; }
  const std::vector<STextPair>& GetPairs() const { return m_pairs; }

private:
  std::vector<STextPair> m_pairs;
  // Lower-case keyword -> position.
  std::unordered_map<std::string, std::size_t> m_index;
};

// ---- Numbers in keyword values and table cells ----
//
// A value is a number when it starts with one (an optional '-' for the signed
// types, then digits; for floating point what std::from_chars reads); text
// behind the number is ignored. A value that is empty, does not start with a
// number or does not fit the field's type counts as absent: no value is made
// up for it.

std::optional<int64_t> ParseSFMOVInteger(std::string_view text, int64_t low, int64_t high);
std::optional<uint64_t> ParseSFMOVUnsigned(std::string_view text, uint64_t high);
std::optional<double> ParseSFMOVDouble(std::string_view text);
std::optional<float> ParseSFMOVFloat(std::string_view text);

template <class T>
std::optional<T> ParseSFMOVNumber(std::string_view text)
{
  if constexpr (std::is_same_v<T, double>) {
    return ParseSFMOVDouble(text);
  } else if constexpr (std::is_same_v<T, float>) {
    return ParseSFMOVFloat(text);
  } else if constexpr (std::is_signed_v<T>) {
    const auto value = ParseSFMOVInteger(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    return value ? std::optional<T>(static_cast<T>(*value)) : std::nullopt;
  } else {
    const auto value = ParseSFMOVUnsigned(text, std::numeric_limits<T>::max());
    return value ? std::optional<T>(static_cast<T>(*value)) : std::nullopt;
  }
}

// The "Time" cells of tables and "%j:%(irig)" texts: what CDateTime::Parse
// reads, and also a date written year-month-day ("2024-05-01 10:00:00.5").
// The cleared value when the text holds no time.
CDateTime ParseSFMOVTime(std::string_view text);

// ---- POD table fields ----

// A field of a POD header row: an empty text becomes two double quotes, a
// text holding a blank, tab, comma, colon, semicolon or vertical bar is
// enclosed in double quotes, any other is returned as it is.
std::string QuotePodField(std::string_view text);
// A value of a POD data row, written so that it reads back as the same cell:
// as it is, unless it is empty or holds a character that ends a cell (blank,
// tab, CR, LF, comma, semicolon, vertical bar); then enclosed in double
// quotes, with CR and LF turned into blanks. A double quote, which no cell
// can hold, becomes an apostrophe.
std::string MakePodDataField(std::string_view text);

} // namespace qor::file
