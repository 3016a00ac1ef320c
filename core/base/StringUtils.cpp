#include "core/base/StringUtils.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include <locale.h>

namespace qor {

namespace {

// Conversions hand their lengths around as signed 32-bit counts: longer texts
// are out of range.
constexpr std::size_t kMaxConvertUnits = static_cast<std::size_t>(INT_MAX);

constexpr char32_t kReplacement = 0xFFFD;

// ---------------------------------------------------------------------------
// UTF-8 decoding with replacement of each maximal subpart of an ill-formed
// sequence (the Unicode recommended practice): the lead byte decides the range
// of the first continuation byte; a byte that does not fit ends the subpart and
// is examined again as the start of the next sequence.

// Decodes one code point at text[i] and advances i. Never reads past n.
inline char32_t DecodeUtf8(const unsigned char* text, std::size_t n, std::size_t& i)
{
  const unsigned char b0 = text[i++];
  if (b0 < 0x80)
    return b0;

  int trail;
  unsigned char lo = 0x80, hi = 0xBF; // range of the first continuation byte
  char32_t cp;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    trail = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    trail = 2;
    cp = b0 & 0x0F;
    if (b0 == 0xE0)
      lo = 0xA0; // no overlong forms
    else if (b0 == 0xED)
      hi = 0x9F; // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    trail = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0)
      lo = 0x90; // no overlong forms
    else if (b0 == 0xF4)
      hi = 0x8F; // nothing above U+10FFFF
  } else {
    return kReplacement; // continuation byte, C0, C1 or F5..FF
  }

  for (int k = 0; k < trail; ++k) {
    if (i >= n || text[i] < lo || text[i] > hi)
      return kReplacement; // the subpart so far; text[i] starts the next sequence
    cp = (cp << 6) | (text[i++] & 0x3F);
    lo = 0x80;
    hi = 0xBF;
  }
  return cp;
}

// Number of UTF-16 units the UTF-8 text needs.
std::size_t CountUtf16(const unsigned char* text, std::size_t n)
{
  std::size_t units = 0;
  for (std::size_t i = 0; i < n;) {
    if (text[i] < 0x80) {
      ++i;
      ++units;
      continue;
    }
    units += DecodeUtf8(text, n, i) >= 0x10000 ? 2 : 1;
  }
  return units;
}

// Writes the UTF-16 units of the text to out; returns the count written. out
// must hold CountUtf16 units (at most n).
std::size_t WriteUtf16(const unsigned char* text, std::size_t n, wchar_t* out)
{
  wchar_t* p = out;
  for (std::size_t i = 0; i < n;) {
    if (text[i] < 0x80) {
      *p++ = static_cast<wchar_t>(text[i++]);
      continue;
    }
    const char32_t cp = DecodeUtf8(text, n, i);
    if (cp >= 0x10000) {
      *p++ = static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10));
      *p++ = static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      *p++ = static_cast<wchar_t>(cp);
    }
  }
  return static_cast<std::size_t>(p - out);
}

// ---------------------------------------------------------------------------
// UTF-16 (in wchar_t units) to UTF-8

inline bool IsHighSurrogate(std::uint32_t u)
{
  return u >= 0xD800 && u <= 0xDBFF;
}
inline bool IsLowSurrogate(std::uint32_t u)
{
  return u >= 0xDC00 && u <= 0xDFFF;
}

// Reads one code point at text[i] and advances i; unpaired surrogates and
// values that are no code point give U+FFFD.
inline char32_t DecodeUtf16(const wchar_t* text, std::size_t n, std::size_t& i)
{
  const auto u = static_cast<std::uint32_t>(text[i++]);
  if (u < 0xD800)
    return u;
  if (IsHighSurrogate(u)) {
    if (i < n && IsLowSurrogate(static_cast<std::uint32_t>(text[i]))) {
      const auto low = static_cast<std::uint32_t>(text[i++]);
      return 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
    }
    return kReplacement;
  }
  if (IsLowSurrogate(u) || u > 0x10FFFF)
    return kReplacement;
  return u; // BMP above the surrogates, or a stray code point above 0xFFFF
}

inline std::size_t Utf8Length(char32_t cp)
{
  return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

std::size_t CountUtf8(const wchar_t* text, std::size_t n)
{
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < n;)
    bytes += Utf8Length(DecodeUtf16(text, n, i));
  return bytes;
}

std::size_t WriteUtf8(const wchar_t* text, std::size_t n, char* out)
{
  auto* p = reinterpret_cast<unsigned char*>(out);
  for (std::size_t i = 0; i < n;) {
    const char32_t cp = DecodeUtf16(text, n, i);
    if (cp < 0x80) {
      *p++ = static_cast<unsigned char>(cp);
    } else if (cp < 0x800) {
      *p++ = static_cast<unsigned char>(0xC0 | (cp >> 6));
      *p++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *p++ = static_cast<unsigned char>(0xE0 | (cp >> 12));
      *p++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
      *p++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    } else {
      *p++ = static_cast<unsigned char>(0xF0 | (cp >> 18));
      *p++ = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
      *p++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
      *p++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    }
  }
  return static_cast<std::size_t>(p - reinterpret_cast<unsigned char*>(out));
}

// The shared body of the buffer forms: count, check the range and capacity,
// convert, terminate.
template <typename TSource, typename TDest, typename TCount, typename TWrite>
int ConvertToBuffer(const TSource* source, std::size_t sourceCount, TDest* buffer, std::size_t capacity, TCount count,
                    TWrite write)
{
  std::size_t needed = 0;
  if (source != nullptr && sourceCount > 0 && sourceCount <= kMaxConvertUnits) {
    needed = count(source, sourceCount);
    if (needed > kMaxConvertUnits)
      needed = 0;
  }
  if (buffer == nullptr || capacity == 0)
    return static_cast<int>(needed);
  if (needed > capacity)
    needed = 0; // does not fit: a failure, leaving an empty text
  if (needed > 0)
    write(source, sourceCount, buffer);
  if (needed < capacity)
    buffer[needed] = 0;
  return static_cast<int>(needed);
}

// ---------------------------------------------------------------------------
// Folding helpers shared by the narrow and wide forms

template <typename TChar>
inline bool EqualFolded(const TChar* a, const TChar* b, std::size_t n)
{
  for (std::size_t k = 0; k < n; ++k)
    if (ToLowerAscii(a[k]) != ToLowerAscii(b[k]))
      return false;
  return true;
}

// The value a unit compares with in CompareNoCase: narrow units as signed
// 8-bit, wide units as unsigned (UTF-16 units are at most 0xFFFF).
inline long long CompareValue(char unit)
{
  return static_cast<signed char>(ToLowerAscii(unit));
}
inline long long CompareValue(wchar_t unit)
{
  return static_cast<std::uint32_t>(ToLowerAscii(unit));
}

template <typename TChar>
int CompareNoCaseT(std::basic_string_view<TChar> a, std::basic_string_view<TChar> b)
{
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t k = 0; k < n; ++k) {
    const long long d = CompareValue(a[k]) - CompareValue(b[k]);
    if (d != 0)
      return d > INT_MAX ? INT_MAX : d < INT_MIN ? INT_MIN : static_cast<int>(d);
  }
  if (a.size() == b.size())
    return 0;
  return a.size() > b.size() ? 1 : -1;
}

template <typename TChar>
std::size_t FindNoCaseT(std::basic_string_view<TChar> text, std::basic_string_view<TChar> search, std::size_t start)
{
  if (search.empty())
    return start;
  if (search.size() > text.size() || start > text.size() - search.size())
    return std::basic_string_view<TChar>::npos;
  const TChar first = ToLowerAscii(search[0]);
  const std::size_t last = text.size() - search.size();
  for (std::size_t i = start; i <= last; ++i)
    if (ToLowerAscii(text[i]) == first && EqualFolded(text.data() + i + 1, search.data() + 1, search.size() - 1))
      return i;
  return std::basic_string_view<TChar>::npos;
}

template <typename TFind>
std::string ReplaceAllT(std::string_view text, std::string_view oldText, std::string_view newText, TFind find)
{
  // An empty old text would be found at every position without advancing.
  if (oldText.empty())
    return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t p = 0;
  for (;;) {
    const std::size_t m = find(text, oldText, p);
    if (m == std::string_view::npos)
      break;
    result.append(text.substr(p, m - p));
    result.append(newText);
    p = m + oldText.size();
  }
  result.append(text.substr(p));
  return result;
}

template <typename TChar>
int StrCompareNoCaseT(const TChar* a, const TChar* b)
{
  using TUnsigned = std::make_unsigned_t<TChar>;
  for (;; ++a, ++b) {
    const auto ca = static_cast<TUnsigned>(ToLowerAscii(*a));
    const auto cb = static_cast<TUnsigned>(ToLowerAscii(*b));
    if (ca != cb || ca == 0) {
      const long long d = static_cast<long long>(ca) - static_cast<long long>(cb);
      return d > INT_MAX ? INT_MAX : d < INT_MIN ? INT_MIN : static_cast<int>(d);
    }
  }
}

// Calls field(begin, end) for each field of text between delimiter characters.
template <typename TChar, typename TField>
void ForEachField(std::basic_string_view<TChar> text, std::basic_string_view<TChar> delimiters, TField field)
{
  std::size_t pos = 0;
  for (;;) {
    const std::size_t d =
        delimiters.empty() ? std::basic_string_view<TChar>::npos : text.find_first_of(delimiters, pos);
    if (d == std::basic_string_view<TChar>::npos) {
      field(text.substr(pos));
      return;
    }
    field(text.substr(pos, d - pos));
    pos = d + 1;
  }
}

template <typename TString, typename TChar>
std::vector<TString> SplitT(std::basic_string_view<TChar> text, std::basic_string_view<TChar> delimiters)
{
  std::vector<TString> fields;
  ForEachField(text, delimiters, [&](std::basic_string_view<TChar> f) { fields.emplace_back(f); });
  return fields;
}

template <typename TChar>
std::basic_string<TChar> JoinT(const std::vector<std::basic_string<TChar>>& list,
                               std::basic_string_view<TChar> separator)
{
  std::basic_string<TChar> result;
  if (list.empty())
    return result;
  std::size_t total = separator.size() * (list.size() - 1);
  for (const auto& item : list)
    total += item.size();
  result.reserve(total);
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (k > 0)
      result.append(separator);
    result.append(list[k]);
  }
  return result;
}

template <typename TChar>
std::size_t BoundedLength(const TChar* text, std::size_t limit)
{
  std::size_t n = 0;
  while (n < limit && text[n] != 0)
    ++n;
  return n;
}

template <typename TChar>
TChar* CopyBoundedT(TChar* buffer, const TChar* source, std::size_t size)
{
  if (buffer == nullptr || size == 0)
    return buffer;
  const std::size_t n = source == nullptr ? 0 : BoundedLength(source, size - 1);
  std::char_traits<TChar>::move(buffer, source, n);
  buffer[n] = 0;
  return buffer;
}

template <typename TChar>
TChar* AppendBoundedT(TChar* buffer, const TChar* source, std::size_t size)
{
  if (buffer == nullptr || size == 0)
    return buffer;
  const std::size_t have = BoundedLength(buffer, size);
  if (have >= size)
    return buffer; // no terminator within the field: nothing can be appended safely
  const std::size_t n = source == nullptr ? 0 : BoundedLength(source, size - have - 1);
  std::char_traits<TChar>::move(buffer + have, source, n);
  buffer[have + n] = 0;
  return buffer;
}

// The unsigned value of a unit, for tables indexed or compared by unit.
inline std::size_t UnitValue(char unit)
{
  return static_cast<unsigned char>(unit);
}
inline std::size_t UnitValue(wchar_t unit)
{
  return static_cast<std::uint32_t>(unit);
}

// ---------------------------------------------------------------------------
// Wildcard matching by a set of states.
//
// Every pattern character other than '*' is one step; a '*' puts a stay mark
// on the state from which the next step starts. States are 0..m (m steps),
// state m accepts. For each text unit the active states advance over the steps
// that accept the unit, and states with a stay mark keep themselves. Each list
// holds a state at most once, so the cost is at most (m + 1) per unit.

template <typename TChar>
bool WildcardMatchT(std::basic_string_view<TChar> pattern, std::basic_string_view<TChar> text)
{
  // A '?' step; no text unit has this value.
  constexpr std::size_t kAnyUnit = static_cast<std::size_t>(-1);

  // One allocation per call, (pattern length + 1) entries each: the steps, the
  // stay marks, the two state lists and the stamps that keep a state from being
  // listed twice for one unit.
  const std::size_t cap = pattern.size() + 1;
  std::vector<std::size_t> work(5 * cap, 0);
  std::size_t* steps = work.data();
  std::size_t* marks = steps + cap;
  std::size_t* active = marks + cap;
  std::size_t* next = active + cap;
  std::size_t* stamp = next + cap;

  std::size_t m = 0;
  for (const TChar c : pattern) {
    if (c == TChar('*'))
      marks[m] = 1; // a run of '*' sets the same mark once
    else
      steps[m++] = c == TChar('?') ? kAnyUnit : UnitValue(ToLowerAscii(c));
  }

  std::size_t activeCount = 1;
  active[0] = 0;
  std::size_t generation = 0;
  for (const TChar raw : text) {
    if (activeCount == 0)
      return false; // the rest of the text cannot revive a state
    const std::size_t unit = UnitValue(ToLowerAscii(raw));
    ++generation;
    std::size_t nextCount = 0;
    auto add = [&](std::size_t s) {
      if (stamp[s] != generation) {
        stamp[s] = generation;
        next[nextCount++] = s;
      }
    };
    for (std::size_t k = 0; k < activeCount; ++k) {
      const std::size_t s = active[k];
      if (marks[s])
        add(s);
      if (s < m && (steps[s] == kAnyUnit || steps[s] == unit))
        add(s + 1);
    }
    std::swap(active, next);
    activeCount = nextCount;
  }

  for (std::size_t k = 0; k < activeCount; ++k)
    if (active[k] == m)
      return true;
  return false;
}

template <typename TChar>
bool MatchWildcardListT(std::basic_string_view<TChar> patternList, std::basic_string_view<TChar> name)
{
  const TChar bar[] = {TChar('|')};
  bool matched = false;
  ForEachField(patternList, std::basic_string_view<TChar>(bar, 1), [&](std::basic_string_view<TChar> pattern) {
    if (!matched && WildcardMatchT(pattern, name))
      matched = true;
  });
  return matched;
}

} // namespace

// ---------------------------------------------------------------------------
// Conversions

std::wstring ToWide(std::string_view text)
{
  std::wstring result;
  if (text.empty() || text.size() > kMaxConvertUnits)
    return result;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  // A UTF-8 text never needs more UTF-16 units than it has bytes.
  result.resize(text.size());
  result.resize(WriteUtf16(bytes, text.size(), result.data()));
  return result;
}

std::wstring ToWideFromCString(const char* text)
{
  if (text == nullptr)
    return {};
  return ToWide(std::string_view(text));
}

std::string ToNarrow(std::wstring_view text)
{
  std::string result;
  if (text.empty() || text.size() > kMaxConvertUnits)
    return result;
  const std::size_t needed = CountUtf8(text.data(), text.size());
  if (needed > kMaxConvertUnits)
    return result;
  result.resize(needed);
  WriteUtf8(text.data(), text.size(), result.data());
  return result;
}

int ToWideBuffer(const char* source, std::size_t sourceCount, wchar_t* buffer, std::size_t capacity)
{
  return ConvertToBuffer(
      source, sourceCount, buffer, capacity,
      [](const char* s, std::size_t n) { return CountUtf16(reinterpret_cast<const unsigned char*>(s), n); },
      [](const char* s, std::size_t n, wchar_t* out) {
        WriteUtf16(reinterpret_cast<const unsigned char*>(s), n, out);
      });
}

int ToNarrowBuffer(const wchar_t* source, std::size_t sourceCount, char* buffer, std::size_t capacity)
{
  return ConvertToBuffer(
      source, sourceCount, buffer, capacity, [](const wchar_t* s, std::size_t n) { return CountUtf8(s, n); },
      [](const wchar_t* s, std::size_t n, char* out) { WriteUtf8(s, n, out); });
}

// ---------------------------------------------------------------------------
// Case-insensitive comparison and search

int CompareNoCase(std::string_view a, std::string_view b)
{
  return CompareNoCaseT(a, b);
}
int CompareNoCase(std::wstring_view a, std::wstring_view b)
{
  return CompareNoCaseT(a, b);
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
  return a.size() == b.size() && EqualFolded(a.data(), b.data(), a.size());
}
bool EqualsNoCase(std::wstring_view a, std::wstring_view b)
{
  return a.size() == b.size() && EqualFolded(a.data(), b.data(), a.size());
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
  return text.size() >= prefix.size() && EqualFolded(text.data(), prefix.data(), prefix.size());
}
bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix)
{
  return text.size() >= prefix.size() && EqualFolded(text.data(), prefix.data(), prefix.size());
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
  return text.size() >= suffix.size() &&
         EqualFolded(text.data() + (text.size() - suffix.size()), suffix.data(), suffix.size());
}
bool EndsWithNoCase(std::wstring_view text, std::wstring_view suffix)
{
  return text.size() >= suffix.size() &&
         EqualFolded(text.data() + (text.size() - suffix.size()), suffix.data(), suffix.size());
}

std::size_t FindNoCase(std::string_view text, std::string_view search, std::size_t start)
{
  return FindNoCaseT(text, search, start);
}
std::size_t FindNoCase(std::wstring_view text, std::wstring_view search, std::size_t start)
{
  return FindNoCaseT(text, search, start);
}

bool ContainsNoCase(std::string_view text, std::string_view search)
{
  return FindNoCaseT(text, search, 0) != std::string_view::npos;
}
bool ContainsNoCase(std::wstring_view text, std::wstring_view search)
{
  return FindNoCaseT(text, search, 0) != std::wstring_view::npos;
}

std::string ReplaceAllNoCase(std::string_view text, std::string_view oldText, std::string_view newText)
{
  return ReplaceAllT(text, oldText, newText,
                     [](std::string_view t, std::string_view s, std::size_t p) { return FindNoCaseT(t, s, p); });
}

// ---------------------------------------------------------------------------
// NUL-terminated comparisons

int StrCompare(const char* a, const char* b)
{
  return std::strcmp(a, b);
}
int StrCompare(const wchar_t* a, const wchar_t* b)
{
  return std::wcscmp(a, b);
}
int StrCompareNoCase(const char* a, const char* b)
{
  return StrCompareNoCaseT(a, b);
}
int StrCompareNoCase(const wchar_t* a, const wchar_t* b)
{
  return StrCompareNoCaseT(a, b);
}
int StrCompareN(const char* a, const char* b, std::size_t count)
{
  return std::strncmp(a, b, count);
}
int StrCompareN(const wchar_t* a, const wchar_t* b, std::size_t count)
{
  return std::wcsncmp(a, b, count);
}
std::size_t StrLength(const wchar_t* text)
{
  return std::wcslen(text);
}

// ---------------------------------------------------------------------------
// Splitting, joining, trimming, formatting

std::vector<std::string> Split(std::string_view text, std::string_view delimiters)
{
  return SplitT<std::string>(text, delimiters);
}
std::vector<std::wstring> Split(std::wstring_view text, std::wstring_view delimiters)
{
  return SplitT<std::wstring>(text, delimiters);
}
std::vector<std::string_view> SplitView(std::string_view text, std::string_view delimiters)
{
  return SplitT<std::string_view>(text, delimiters);
}
std::vector<std::wstring_view> SplitView(std::wstring_view text, std::wstring_view delimiters)
{
  return SplitT<std::wstring_view>(text, delimiters);
}

std::string Join(const std::vector<std::string>& list, std::string_view separator)
{
  return JoinT(list, separator);
}
std::wstring Join(const std::vector<std::wstring>& list, std::wstring_view separator)
{
  return JoinT(list, separator);
}

std::string Concat(std::string a, std::string b)
{
  a.append(b);
  return a;
}
std::wstring Concat(std::wstring a, std::wstring b)
{
  a.append(b);
  return a;
}

std::string Trim(std::string_view text)
{
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsSpaceAscii(text[begin]))
    ++begin;
  while (end > begin && IsSpaceAscii(text[end - 1]))
    --end;
  return std::string(text.substr(begin, end - begin));
}

std::string ReplaceAll(std::string_view text, std::string_view oldText, std::string_view newText)
{
  return ReplaceAllT(text, oldText, newText,
                     [](std::string_view t, std::string_view s, std::size_t p) { return t.find(s, p); });
}

std::string Format(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  std::string result = FormatV(format, args);
  va_end(args);
  return result;
}

namespace {

// The "C" locale, made once for the process.
locale_t GetCLocale()
{
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

// Puts this thread under the "C" locale while it lives. The process locale is
// set from the environment once the application object exists, and would make
// %f print a decimal comma and %ls depend on the user's character set.
class CCLocaleScope
{
public:
  CCLocaleScope() : m_previous(uselocale(GetCLocale())) {}
  ~CCLocaleScope() { uselocale(m_previous); }
  CCLocaleScope(const CCLocaleScope&) = delete;
  CCLocaleScope& operator=(const CCLocaleScope&) = delete;

private:
  locale_t m_previous;
};

} // namespace

std::string FormatV(const char* format, va_list args)
{
  if (format == nullptr)
    return {};
  const CCLocaleScope cLocale;
  va_list counting;
  va_copy(counting, args);
  const int needed = std::vsnprintf(nullptr, 0, format, counting);
  va_end(counting);
  if (needed <= 0)
    return {};
  std::string result(static_cast<std::size_t>(needed) + 1, '\0');
  const int written = std::vsnprintf(result.data(), result.size(), format, args);
  if (written <= 0)
    return {};
  result.resize(static_cast<std::size_t>(written < needed ? written : needed));
  return result;
}

// ---------------------------------------------------------------------------
// Fixed-size character fields

char* CopyBounded(char* buffer, const char* source, std::size_t size)
{
  return CopyBoundedT(buffer, source, size);
}
wchar_t* CopyBounded(wchar_t* buffer, const wchar_t* source, std::size_t size)
{
  return CopyBoundedT(buffer, source, size);
}
char* AppendBounded(char* buffer, const char* source, std::size_t size)
{
  return AppendBoundedT(buffer, source, size);
}
wchar_t* AppendBounded(wchar_t* buffer, const wchar_t* source, std::size_t size)
{
  return AppendBoundedT(buffer, source, size);
}

// ---------------------------------------------------------------------------
// Wildcard patterns

bool WildcardMatch(const char* pattern, const char* text)
{
  return WildcardMatchT(std::string_view(pattern ? pattern : ""), std::string_view(text ? text : ""));
}
bool WildcardMatch(const wchar_t* pattern, const wchar_t* text)
{
  return WildcardMatchT(std::wstring_view(pattern ? pattern : L""), std::wstring_view(text ? text : L""));
}

bool MatchWildcardList(std::string_view patternList, std::string_view name)
{
  return MatchWildcardListT(patternList, name);
}
bool MatchWildcardListW(std::wstring_view patternList, std::wstring_view name)
{
  return MatchWildcardListT(patternList, name);
}

} // namespace qor
