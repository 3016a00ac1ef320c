#pragma once

// Text layer of the core library.
//
// Narrow text is std::string holding UTF-8; wide text is std::wstring holding
// UTF-16 code units, one unit per wchar_t (wchar_t is 32 bits on Linux, but only
// the low 16 bits are ever used by well-formed wide text; a character outside the
// Basic Multilingual Plane is a surrogate pair). Conversions between the two
// forms go through ToWide/ToNarrow, whose codec is our own: never convert with
// facilities that take wchar_t for UTF-32.
//
// Case-insensitive operations fold ASCII only ('A'..'Z' -> 'a'..'z'); every other
// unit compares by value. They never consult the C locale, which the UI layer
// changes at start-up.
//
// Each operation has a narrow and a wide overload of the same behaviour unless
// noted. Failures are results: empty texts, npos or false.

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qor {

// A (name, value) pair of narrow texts: an XML attribute or a key/value entry.
struct STextPair
{
  STextPair() = default;
  STextPair(std::string name, std::string value) : name(std::move(name)), value(std::move(value)) {}

  bool operator==(const STextPair&) const = default;

  std::string name;
  std::string value;
};

// ---------------------------------------------------------------------------
// UTF-8 <-> UTF-16
//
// Bad input is replaced, never rejected: each ill-formed UTF-8 sequence (per
// maximal subpart) becomes U+FFFD; an unpaired surrogate becomes U+FFFD's UTF-8
// bytes EF BF BD; a wide unit above 0xFFFF (impossible in UTF-16 but storable in
// a wchar_t) is encoded as that code point when it is one, else replaced.
// Texts of 2^31 units or more are out of range and give an empty result.

std::wstring ToWide(std::string_view text);
// The same for a NUL-terminated text; a null pointer gives an empty text.
std::wstring ToWideFromCString(const char* text);
std::string ToNarrow(std::wstring_view text);

// Converts sourceCount units into buffer (capacity units). Returns the units
// written, or the units needed when buffer is null or capacity is 0. When the
// result does not fit, nothing usable is written and 0 is returned. A NUL is
// stored after the written units when buffer is not null and the count is below
// the capacity (so a failed conversion leaves an empty text).
int ToWideBuffer(const char* source, std::size_t sourceCount, wchar_t* buffer, std::size_t capacity);
int ToNarrowBuffer(const wchar_t* source, std::size_t sourceCount, char* buffer, std::size_t capacity);

// ---------------------------------------------------------------------------
// ASCII case folding and classification

constexpr char ToLowerAscii(char unit)
{
  return unit >= 'A' && unit <= 'Z' ? static_cast<char>(unit + ('a' - 'A')) : unit;
}
constexpr wchar_t ToLowerAscii(wchar_t unit)
{
  return unit >= L'A' && unit <= L'Z' ? static_cast<wchar_t>(unit + (L'a' - L'A')) : unit;
}

// Space, tab, LF, VT, FF and CR.
constexpr bool IsSpaceAscii(char unit)
{
  return unit == ' ' || (unit >= '\t' && unit <= '\r');
}
constexpr bool IsSpaceAscii(wchar_t unit)
{
  return unit == L' ' || (unit >= L'\t' && unit <= L'\r');
}

// ---------------------------------------------------------------------------
// Case-insensitive comparison and search (ASCII folding)

// At the first position below the shorter length where the folded units differ:
// folded a minus folded b (narrow units as signed 8-bit values, wide units as
// unsigned 16-bit values); otherwise 0, +1 when a is longer, -1 when b is longer.
int CompareNoCase(std::string_view a, std::string_view b);
int CompareNoCase(std::wstring_view a, std::wstring_view b);

bool EqualsNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);

bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix);

bool EndsWithNoCase(std::string_view text, std::string_view suffix);
bool EndsWithNoCase(std::wstring_view text, std::wstring_view suffix);

// First index at or after start where search occurs, else npos. An empty search
// text is found at start, whatever start is.
std::size_t FindNoCase(std::string_view text, std::string_view search, std::size_t start);
std::size_t FindNoCase(std::wstring_view text, std::wstring_view search, std::size_t start);

bool ContainsNoCase(std::string_view text, std::string_view search);
bool ContainsNoCase(std::wstring_view text, std::wstring_view search);

// Every occurrence of oldText (left to right, replaced text never searched
// again) replaced by newText. An empty oldText gives the text unchanged.
std::string ReplaceAllNoCase(std::string_view text, std::string_view oldText, std::string_view newText);

// ---------------------------------------------------------------------------
// NUL-terminated comparisons with the C library's conventions

int StrCompare(const char* a, const char* b);
int StrCompare(const wchar_t* a, const wchar_t* b);
// Difference of the first folded units that differ (unsigned unit values), else 0.
int StrCompareNoCase(const char* a, const char* b);
int StrCompareNoCase(const wchar_t* a, const wchar_t* b);
int StrCompareN(const char* a, const char* b, std::size_t count);
int StrCompareN(const wchar_t* a, const wchar_t* b, std::size_t count);
std::size_t StrLength(const wchar_t* text);

// ---------------------------------------------------------------------------
// Splitting, joining, trimming, formatting

// Fields between any of the delimiter characters; empty fields are kept, so an
// empty text gives one empty field and a trailing delimiter an empty last field.
std::vector<std::string> Split(std::string_view text, std::string_view delimiters);
std::vector<std::wstring> Split(std::wstring_view text, std::wstring_view delimiters);
// The same fields as views into text (valid while the text lives).
std::vector<std::string_view> SplitView(std::string_view text, std::string_view delimiters);
std::vector<std::wstring_view> SplitView(std::wstring_view text, std::wstring_view delimiters);

std::string Join(const std::vector<std::string>& list, std::string_view separator);
std::wstring Join(const std::vector<std::wstring>& list, std::wstring_view separator);

std::string Concat(std::string a, std::string b);
std::wstring Concat(std::wstring a, std::wstring b);

// Without leading and trailing space, tab, CR, LF, VT and FF.
std::string Trim(std::string_view text);

// As ReplaceAllNoCase with exact matching.
std::string ReplaceAll(std::string_view text, std::string_view oldText, std::string_view newText);

// printf-style formatting in the "C" locale whatever the process locale is
// (a '.' before the decimals, %ls only for ASCII); an empty text when
// formatting fails. Never pass outside text as the format: use
// Format("%s", text).
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

// ---------------------------------------------------------------------------
// Fixed-size character fields (size counts units including the terminator)

// Copies at most size - 1 units of source and a NUL; returns buffer. With size 0
// nothing is written.
char* CopyBounded(char* buffer, const char* source, std::size_t size);
wchar_t* CopyBounded(wchar_t* buffer, const wchar_t* source, std::size_t size);

// Appends as much of source as fits so that the whole text and its NUL take at
// most size units; returns buffer. When the buffer holds no NUL within size
// units, nothing is written.
char* AppendBounded(char* buffer, const char* source, std::size_t size);
wchar_t* AppendBounded(wchar_t* buffer, const wchar_t* source, std::size_t size);

// ---------------------------------------------------------------------------
// Wildcard patterns: '*' matches any run, '?' any one unit, letters compare
// ASCII case-insensitively, every other character stands for itself. Matching
// is linear in text length times pattern length (no backtracking).

// The whole text matches the whole pattern (NUL-terminated; null counts as empty).
bool WildcardMatch(const char* pattern, const char* text);
bool WildcardMatch(const wchar_t* pattern, const wchar_t* text);

// The name matches one of the patterns of a list separated by '|'. Empty
// patterns stay in the list and match only an empty name.
bool MatchWildcardList(std::string_view patternList, std::string_view name);
bool MatchWildcardListW(std::wstring_view patternList, std::wstring_view name);

} // namespace qor
