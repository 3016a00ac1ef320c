/*
 * Turns stored tag codes into display names and back, matches concrete tag names such as "ROI7"
 * against numbered patterns, and keeps the list of definitions. The name tables and the pattern
 * matcher hold no state; the list lives in the database object. A lookup bisects the list and asks
 * the matcher at each probe, and comparing two tags builds on that lookup and then on the numbers
 * picked out of the names. Bisection needs sorted entries, while adding one only appends, so sort
 * after adding and before looking up.
 */
#include "core/markup/TagDatabase.h"

#include "core/base/StringUtils.h"
#include "core/base/ValueText.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

namespace qor {

namespace {

// ---- Code names ----

constexpr std::array<std::string_view, 5> kDataTypeNames = {"Text", "Int16", "Int32", "Flt32", "Flt64"};

constexpr std::array<std::string_view, 3> kTextValuesModeNames = {"Disabled", "Use As Bounds", "Use As Suggestions"};

// Here, as in the other tables, the position is the code of the matching enum in the header. The
// binary form stores the code and the XML form stores the text, so reordering changes the meaning
// of binary files and rewording breaks XML ones.
constexpr std::array<std::string_view, 18> kCategoryNames = {
    "Misc Tags",   "File Info",   "Classification Info", "Mission Info",     "Time Info",          "EUD Info",
    "Sensor Info", "Target Info", "Instrument Info",     "Referenced Files", "Impact/Launch Info", "Uncertainty Info",
    "Imager Tags", "Data Tags",   "Active Source Tags",  "Atmospheric Tags", "QUVO Tags",          "Comment Tags"};

constexpr std::array<std::string_view, 4> kWriteModeNames = {"Prompt For Update", "Change Current Only", "Change All",
                                                             "Read Only"};

// The spellings are the stored texts of existing files: keep them.
constexpr std::array<std::string_view, 20> kUnitsNames = {
    "None",          "Years",      "Days",          "Hours",   "Minutes",          "Seconds",
    "Degrees",       "Meters",     "Meters/Second", "Microns", "Microradians",     "Klbf",
    "Percent",       "Milimeters", "Hertz",         "Kelvin",  "Gram/Cubic Meter", "Milibar",
    "Parts/Million", "Kilometers"};

constexpr std::array<std::string_view, 3> kLocationNames = {"Header", "Include", "Default"};

template <std::size_t N>
std::string NameOf(const std::array<std::string_view, N>& names, int32_t code, int32_t fallback)
{
  // Negative codes are caught before the cast, which would turn them into huge indexes. The
  // fallback itself is not checked, so it must lie within the table.
  if (code < 0 || static_cast<std::size_t>(code) >= N)
    code = fallback;
  return std::string(names[static_cast<std::size_t>(code)]);
}

template <std::size_t N>
bool CodeOf(const std::array<std::string_view, N>& names, std::string_view name, int32_t& code)
{
  for (std::size_t i = 0; i < N; ++i) {
    if (EqualsNoCase(names[i], name)) {
      code = static_cast<int32_t>(i);
      return true;
    }
  }
  // Code 0 is also a real entry, so only the return value tells an unknown name from the first
  // one.
  code = 0;
  return false;
}

template <std::size_t N>
int32_t CodeOf(const std::array<std::string_view, N>& names, std::string_view name)
{
  int32_t code = 0;
  CodeOf(names, name, code);
  return code;
}

// ---- Numbered names ----

constexpr bool IsDigit(char c)
{
  return c >= '0' && c <= '9';
}

// The decimal count at the start of a field text, saturated far beyond any
// name length.
std::size_t ReadDecimalCount(std::string_view field)
{
  // The limit leaves room for one more step: a count no larger than it, times ten plus nine, still
  // fits in size_t, so the check can follow the multiplication.
  constexpr std::size_t kLimit = std::numeric_limits<std::size_t>::max() / 10 - 10;
  std::size_t count = 0;
  for (char c : field) {
    if (!IsDigit(c))
      break;
    count = count * 10 + static_cast<std::size_t>(c - '0');
    if (count > kLimit)
      return kLimit;
  }
  return count;
}

std::size_t CountDigits(std::string_view text, std::size_t from)
{
  std::size_t end = from;
  while (end < text.size() && IsDigit(text[end]))
    ++end;
  return end - from;
}

// Gives GetEntry something to refer to when the index is bad, since it returns a reference and
// cannot return nothing.
const STagEntry& EmptyEntry()
{
  static const STagEntry empty;
  return empty;
}

} // namespace

std::string GetTagDataTypeName(int32_t code)
{
  return NameOf(kDataTypeNames, code, 0);
}
std::string GetTagTextValuesModeName(int32_t code)
{
  return NameOf(kTextValuesModeNames, code, 0);
}
std::string GetTagCategoryName(int32_t code)
{
  return NameOf(kCategoryNames, code, 0);
}
std::string GetTagWriteModeName(int32_t code)
{
  return NameOf(kWriteModeNames, code, 0);
}
std::string GetTagUnitsName(int32_t code)
{
  return NameOf(kUnitsNames, code, 0);
}
// The two directions fall back differently: an unknown code such as 9 becomes "Include" (1), while
// an unknown name becomes code 0, "Header". A code of 9 saved as XML therefore comes back as 1.
std::string GetTagLocationName(int32_t code)
{
  return NameOf(kLocationNames, code, TagLocationInclude);
}

int32_t GetTagDataTypeCode(std::string_view name)
{
  return CodeOf(kDataTypeNames, name);
}
int32_t GetTagTextValuesModeCode(std::string_view name)
{
  return CodeOf(kTextValuesModeNames, name);
}
int32_t GetTagCategoryCode(std::string_view name)
{
  return CodeOf(kCategoryNames, name);
}
int32_t GetTagWriteModeCode(std::string_view name)
{
  return CodeOf(kWriteModeNames, name);
}
int32_t GetTagUnitsCode(std::string_view name)
{
  return CodeOf(kUnitsNames, name);
}
int32_t GetTagLocationCode(std::string_view name)
{
  return CodeOf(kLocationNames, name);
}

bool GetTagDataTypeCode(std::string_view name, int32_t& code)
{
  return CodeOf(kDataTypeNames, name, code);
}
bool GetTagTextValuesModeCode(std::string_view name, int32_t& code)
{
  return CodeOf(kTextValuesModeNames, name, code);
}
bool GetTagCategoryCode(std::string_view name, int32_t& code)
{
  return CodeOf(kCategoryNames, name, code);
}
bool GetTagWriteModeCode(std::string_view name, int32_t& code)
{
  return CodeOf(kWriteModeNames, name, code);
}
bool GetTagUnitsCode(std::string_view name, int32_t& code)
{
  return CodeOf(kUnitsNames, name, code);
}
bool GetTagLocationCode(std::string_view name, int32_t& code)
{
  return CodeOf(kLocationNames, name, code);
}

// Consumes name and pattern together from the left, one literal and one field per round, until no
// '%' is left and the rest must be equal. For "ROI12x" and "Roi%%x", "ROI" matches the literal,
// the field takes "12", and "x" equals the rest.
bool MatchTagName(std::string_view name, std::string_view pattern)
{
  std::size_t at = 0; // cursor in the name
  for (;;) {
    const std::size_t open = pattern.find('%');
    if (open == std::string_view::npos)
      return EqualsNoCase(name.substr(at), pattern);

    const std::string_view literal = pattern.substr(0, open);
    // The cursor never passes the end of the name, so the subtraction cannot wrap; the length test
    // comes first because substr would silently shorten a name that is too short.
    if (name.size() - at < literal.size() || !EqualsNoCase(name.substr(at, literal.size()), literal))
      return false;
    at += literal.size();

    const std::size_t close = pattern.find('%', open + 1);
    if (close == std::string_view::npos)
      return false;
    const std::string_view field = pattern.substr(open + 1, close - open - 1);

    if (at >= name.size() || !IsDigit(name[at]))
      return false;
    // The whole digit run is taken and never given back, so literal text after a field cannot
    // match if it begins with a digit: "A%%5" does not match "A125".
    const std::size_t digits = CountDigits(name, at);
    if (!field.empty() && IsDigit(field.front())) {
      // Exactly that many digits, and not one more.
      if (digits != ReadDecimalCount(field))
        return false;
    }
    at += digits;
    pattern.remove_prefix(close + 1);
  }
}

// ---- STagEntry ----

void STagEntry::GetNumericBounds(bool& use, double& low, double& high) const
{
  use = UseNumericBounds;
  low = LowBound;
  high = HighBound;
}

// Stores the values as given, without checking that low is below high. With use false they stay in
// memory and in the XML form, but the binary form leaves them out.
void STagEntry::SetNumericBounds(bool use, double low, double high)
{
  UseNumericBounds = use;
  LowBound = low;
  HighBound = high;
}

std::string STagEntry::GetTextValue(int32_t index) const
{
  if (index < 0 || static_cast<std::size_t>(index) >= TextValues.size())
    return {};
  return TextValues[static_cast<std::size_t>(index)];
}

void STagEntry::RemoveTextValue(int32_t index)
{
  if (index < 0 || static_cast<std::size_t>(index) >= TextValues.size())
    return;
  // Later texts move down by one, so a loop that removes by index should run from the end.
  TextValues.erase(TextValues.begin() + index);
}

// ---- CTagDatabase ----

CTagDatabase* CTagDatabase::GetInstance()
{
  static CTagDatabase instance;
  return &instance;
}

// The reference points into the list, so adding, removing, sorting or loading can invalidate it.
const STagEntry& CTagDatabase::GetEntry(int32_t index) const
{
  if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size())
    return EmptyEntry();
  return m_entries[static_cast<std::size_t>(index)];
}

// With "Cal%2%", "Date" and "Roi%%" sorted, "ROI7" probes index 1, goes right because it follows
// "Date", and hits index 2 by pattern. If several patterns match, the first one probed wins, which
// need not be the lowest index.
bool CTagDatabase::FindEntry(std::string_view name, int32_t& index) const
{
  // The probes of a classic bisection over [low, high): a definition whose
  // pattern matches the name is a hit; otherwise the plain no-case order of
  // the name against the definition's Name decides the side.
  std::size_t low = 0;
  std::size_t high = m_entries.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const std::string& pattern = m_entries[middle].Name;
    // A name that spells a pattern out ("Roi%%") does not match it but
    // compares equal to it, which is a hit as well.
    const int order = MatchTagName(name, pattern) ? 0 : CompareNoCase(name, pattern);
    if (order == 0) {
      index = static_cast<int32_t>(middle);
      return true;
    }
    if (order < 0)
      high = middle;
    else
      low = middle + 1;
  }
  return false;
}

bool CTagDatabase::IsCommentTag(std::string_view name) const
{
  int32_t index = 0;
  return FindEntry(name, index) && GetEntry(index).Category == TagCategoryComment;
}

// Under "Roi%%Gate%%", "Roi2Gate1" gives 2, 1 and "Roi1Gate2" gives 1, 2; the last numbers decide,
// so the first name sorts earlier. A result of 0 means equal numbers, not equal text: "Roi7" and
// "Roi07" compare equal under "Roi%%".
int CTagDatabase::CompareTags(std::string_view a, std::string_view b) const
{
  int32_t indexA = -1;
  int32_t indexB = -1;
  if (FindEntry(a, indexA) && FindEntry(b, indexB) && indexA == indexB) {
    std::vector<int32_t> numbersA;
    std::vector<int32_t> numbersB;
    GetNameNumbers(a, indexA, numbersA);
    GetNameNumbers(b, indexB, numbersB);
    // From the last number towards the first.
    auto itA = numbersA.rbegin();
    auto itB = numbersB.rbegin();
    for (; itA != numbersA.rend() && itB != numbersB.rend(); ++itA, ++itB) {
      if (*itA != *itB) {
        // Two int32 values can differ by more than an int holds, so the difference is taken in 64
        // bits and clamped, which keeps its sign.
        const int64_t difference = static_cast<int64_t>(*itA) - *itB;
        return static_cast<int>(
            std::clamp<int64_t>(difference, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
      }
    }
    return 0;
  }
  return CompareNoCase(a, b);
}

// Walks the pattern like MatchTagName but does not verify the name. For "ROI12x3" and "Roi%%x%%"
// it skips three characters, reads 12, skips one and reads 3.
bool CTagDatabase::GetNameNumbers(std::string_view name, int32_t index, std::vector<int32_t>& numbers) const
{
  if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size())
    return false;
  std::string_view pattern = m_entries[static_cast<std::size_t>(index)].Name;
  std::size_t at = 0; // cursor in the name, never past its end
  for (;;) {
    const std::size_t open = pattern.find('%');
    if (open == std::string_view::npos)
      return true;
    // The literal text is skipped, not compared.
    at = std::min(name.size(), at + open);

    const std::size_t close = pattern.find('%', open + 1);
    if (close == std::string_view::npos)
      return false;
    const std::string_view field = pattern.substr(open + 1, close - open - 1);

    std::size_t length = 0;
    if (!field.empty() && IsDigit(field.front())) {
      // The count is read with the base-0 rules ("010" is 8) and may not
      // reach past the end of the name.
      const int32_t count = ParseInt(field, 0);
      if (count > 0)
        length = std::min(static_cast<std::size_t>(count), name.size() - at);
    } else {
      length = CountDigits(name, at);
    }
    // A number is appended even when the field found no characters, so the positions in the result
    // still follow the order of the fields.
    numbers.push_back(ParseInt(name.substr(at, length), 0));
    at += length;
    pattern.remove_prefix(close + 1);
  }
}

// Scans the whole list because it may be unsorted here. Names are compared as text, not as
// patterns, so "Roi7" can be added beside "Roi%%".
bool CTagDatabase::AddEntry(const STagEntry& entry)
{
  for (const STagEntry& existing : m_entries) {
    if (EqualsNoCase(existing.Name, entry.Name))
      return false;
  }
  m_entries.push_back(entry);
  return true;
}

void CTagDatabase::RemoveEntry(int32_t index)
{
  if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size())
    return;
  m_entries.erase(m_entries.begin() + index);
}

// Must order by the same CompareNoCase that FindEntry uses to choose a side. Equal names can occur
// because loads fill the list without going through AddEntry.
void CTagDatabase::Sort()
{
  // Stable, so that a load, save and reload keeps definitions of equal names
  // in the order of the file.
  std::stable_sort(m_entries.begin(), m_entries.end(),
                   [](const STagEntry& a, const STagEntry& b) { return CompareNoCase(a.Name, b.Name) < 0; });
}

} // namespace qor
