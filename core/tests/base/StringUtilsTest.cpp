/*
 * Checks the qor text helpers with Google Test: conversion between UTF-8 and UTF-16, ASCII-only
 * case folding, searching and replacing, splitting and joining, printf-style formatting,
 * fixed-size fields and wildcards. Most tests walk a table of rows, pass each row to a helper and
 * compare the result with the row's expected value. Where narrow and wide overloads exist, rows
 * are often converted with ToWide and run again, so a fault in the codec can also show up in later
 * tests. The small builders at the top spell out exact units and bytes, and the Hex helpers make
 * mismatches readable but themselves rely on qor::Format.
 */
#include "core/base/StringUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Wide text from explicit UTF-16 units (wchar_t literals would hide the units).
std::wstring Units(std::initializer_list<std::uint32_t> units)
{
  // The cast keeps values above FFFF whole only where wchar_t has 32 bits. The stray rows of the
  // narrowing table depend on that, because they put 0x1F600 or 0x110000 into a single element.
  std::wstring w;
  for (std::uint32_t u : units)
    w.push_back(static_cast<wchar_t>(u));
  return w;
}

// Takes int rather than char because a constant such as 0xC3 does not fit a signed char, and a
// braced list of char would reject it as a narrowing conversion.
std::string Bytes(std::initializer_list<int> bytes)
{
  std::string s;
  for (int b : bytes)
    s.push_back(static_cast<char>(b));
  return s;
}

// Decides whether a narrow row may be repeated in wide form with the same expected value. Without
// the cast a signed char holding C3 would be -61, which is below 0x80, so every byte would pass as
// ASCII.
bool IsAscii(const std::string& s)
{
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Gives four hexadecimal digits and a blank for each unit, so {0xE4} becomes "00E4 ". Unpaired
// surrogates and NULs stay visible in a failure message this way. Four is only the minimum width:
// a unit of 0x1F600 prints five digits.
std::string Hex(const std::wstring& w)
{
  std::string s;
  for (wchar_t c : w)
    s += qor::Format("%04X ", static_cast<unsigned>(c));
  return s;
}

// The cast to unsigned char stops sign extension. A signed char holding C3 would otherwise be
// promoted to -61 and print as FFFFFFC3 instead of C3.
std::string Hex(const std::string& n)
{
  std::string s;
  for (char c : n)
    s += qor::Format("%02X ", static_cast<unsigned char>(c));
  return s;
}

// ---------------------------------------------------------------------------
// UTF-8 -> UTF-16

struct SToWideCase
{
  const char* what;
  // Held as std::string, not as a C string, so that the row with an embedded NUL keeps all three
  // of its characters.
  std::string input;
  std::wstring expected;
};

// Malformed input never fails the conversion; each rejected piece becomes one replacement
// character. A piece is the longest start of a valid sequence: E2 82 at the end of the text is
// such a start and gives one, while in E0 80 80 the first 80 cannot follow E0, so each of the
// three bytes gives its own.
TEST(StringUtilsCodec, ToWideTable)
{
  constexpr std::uint32_t R = 0xFFFD;
  // Rows sit on both sides of the limits for the second byte: ED 9F is accepted but ED A0 would be
  // a surrogate, and F4 8F is accepted but F4 90 lies above U+10FFFF. For the pair row, F0 9F 98
  // 80 is 0x1F600; less 0x10000 that leaves 0xF600, whose upper ten bits 0x3D give D83D and lower
  // ten bits 0x200 give DE00.
  const SToWideCase cases[] = {
      {"empty", "", L""},
      {"ascii", "HdSize 1", L"HdSize 1"},
      {"embedded NUL", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
      {"two bytes", Bytes({0xC3, 0xA4}), Units({0xE4})},
      {"two bytes max", Bytes({0xDF, 0xBF}), Units({0x7FF})},
      {"three bytes", Bytes({0xE2, 0x82, 0xAC}), Units({0x20AC})},
      {"U+FFFF", Bytes({0xEF, 0xBF, 0xBF}), Units({0xFFFF})},
      {"four bytes -> pair", Bytes({0xF0, 0x9F, 0x98, 0x80}), Units({0xD83D, 0xDE00})},
      {"U+10000", Bytes({0xF0, 0x90, 0x80, 0x80}), Units({0xD800, 0xDC00})},
      {"U+10FFFF", Bytes({0xF4, 0x8F, 0xBF, 0xBF}), Units({0xDBFF, 0xDFFF})},
      {"lone FF", Bytes({0xFF}), Units({R})},
      {"lone FF between", Bytes({'a', 0xFF, 'b'}), Units({'a', R, 'b'})},
      {"lone continuation", Bytes({0x80}), Units({R})},
      {"two continuations", Bytes({0x80, 0xBF}), Units({R, R})},
      {"overlong C0 80", Bytes({0xC0, 0x80}), Units({R, R})},
      {"overlong C1 BF", Bytes({0xC1, 0xBF}), Units({R, R})},
      {"overlong E0 80 80", Bytes({0xE0, 0x80, 0x80}), Units({R, R, R})},
      {"overlong F0 80 80 80", Bytes({0xF0, 0x80, 0x80, 0x80}), Units({R, R, R, R})},
      {"encoded surrogate", Bytes({0xED, 0xA0, 0x80}), Units({R, R, R})},
      {"encoded surrogate pair", Bytes({0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}), Units({R, R, R, R, R, R})},
      {"ED 9F BF is fine", Bytes({0xED, 0x9F, 0xBF}), Units({0xD7FF})},
      {"above U+10FFFF", Bytes({0xF4, 0x90, 0x80, 0x80}), Units({R, R, R, R})},
      {"F5 lead", Bytes({0xF5, 0x80, 0x80, 0x80}), Units({R, R, R, R})},
      {"FE FF", Bytes({0xFE, 0xFF}), Units({R, R})},
      {"truncated 2 of 3 at end", Bytes({0xE2, 0x82}), Units({R})},
      {"truncated 3 of 4 at end", Bytes({0xF0, 0x9F, 0x98}), Units({R})},
      {"truncated lead at end", Bytes({'x', 0xC3}), Units({'x', R})},
      {"truncated then ascii", Bytes({0xE2, 0x82, 'A'}), Units({R, 'A'})},
      {"truncated then lead", Bytes({0xE2, 0xC3, 0xA4}), Units({R, 0xE4})},
      {"five-byte form", Bytes({0xF8, 0x88, 0x80, 0x80, 0x80}), Units({R, R, R, R, R})},
      // The example of maximal subparts from the Unicode standard.
      {"maximal subparts", Bytes({0x61, 0xF1, 0x80, 0x80, 0xE1, 0x80, 0xC2, 0x62, 0x80, 0x63, 0x80, 0xBF, 0x64}),
       Units({0x61, R, R, R, 0x62, R, 0x63, R, R, 0x64})},
  };
  for (const auto& c : cases) {
    const std::wstring got = qor::ToWide(c.input);
    EXPECT_EQ(Hex(got), Hex(c.expected)) << c.what;
    // The buffer form agrees in count and content.
    const int needed = qor::ToWideBuffer(c.input.data(), c.input.size(), nullptr, 0);
    // A null buffer with capacity 0 asks for the length in UTF-16 units. The four-byte row must
    // therefore answer 2, which is neither its byte count nor its number of characters.
    EXPECT_EQ(needed, static_cast<int>(c.expected.size())) << c.what;
  }
}

// The C string form adds one rule to the view form: a null pointer reads as empty text. Malformed
// bytes are replaced just as in the table above.
TEST(StringUtilsCodec, ToWideFromCString)
{
  EXPECT_EQ(qor::ToWideFromCString(nullptr), L"");
  EXPECT_EQ(qor::ToWideFromCString(""), L"");
  EXPECT_EQ(qor::ToWideFromCString("a\xFF"), Units({'a', 0xFFFD}));
  // A hexadecimal escape takes in every hexadecimal digit that follows it. Here \xA4 ends at the
  // dot; a letter from a to f in that place would become part of the escape and change the byte.
  EXPECT_EQ(qor::ToWideFromCString("rec\xC3\xA4.seq"), Units({'r', 'e', 'c', 0xE4, '.', 's', 'e', 'q'}));
}

// ---------------------------------------------------------------------------
// UTF-16 -> UTF-8

struct SToNarrowCase
{
  const char* what;
  std::wstring input;
  std::string expected;
};

// Rows stand on each side of the points where the UTF-8 length changes: 7F and 80, 7FF and 800,
// FFFF and the first pair. Surrogates without a partner are replaced one by one, so the conversion
// always yields well-formed UTF-8.
TEST(StringUtilsCodec, ToNarrowTable)
{
  // U+FFFD in UTF-8. It takes three bytes, so replacing a single lone surrogate adds three to the
  // expected length.
  const std::string R = Bytes({0xEF, 0xBF, 0xBD});
  // In "two highs then low" the first D800 has no partner and is replaced, while the second joins
  // DC00 to form U+10000. A converter that skipped a unit after the failed pair would lose that
  // character. The stray rows hold values no UTF-16 unit can have: up to 10FFFF they are encoded
  // as code points, beyond that they are replaced.
  const SToNarrowCase cases[] = {
      {"empty", L"", ""},
      {"ascii", L"rec.seq", "rec.seq"},
      {"embedded NUL", std::wstring(L"a\0b", 3), std::string("a\0b", 3)},
      {"U+007F", Units({0x7F}), Bytes({0x7F})},
      {"U+0080", Units({0x80}), Bytes({0xC2, 0x80})},
      {"U+07FF", Units({0x7FF}), Bytes({0xDF, 0xBF})},
      {"U+0800", Units({0x800}), Bytes({0xE0, 0xA0, 0x80})},
      {"U+D7FF", Units({0xD7FF}), Bytes({0xED, 0x9F, 0xBF})},
      {"U+E000", Units({0xE000}), Bytes({0xEE, 0x80, 0x80})},
      {"U+FFFF", Units({0xFFFF}), Bytes({0xEF, 0xBF, 0xBF})},
      {"pair", Units({0xD83D, 0xDE00}), Bytes({0xF0, 0x9F, 0x98, 0x80})},
      {"highest pair", Units({0xDBFF, 0xDFFF}), Bytes({0xF4, 0x8F, 0xBF, 0xBF})},
      {"lone high", Units({0xD800}), R},
      {"lone low", Units({0xDC00}), R},
      {"high then ascii", Units({0xD800, 'A'}), R + "A"},
      {"reversed pair", Units({0xDC00, 0xD800}), R + R},
      {"two highs then low", Units({0xD800, 0xD800, 0xDC00}), R + Bytes({0xF0, 0x90, 0x80, 0x80})},
      {"high at end", Units({'x', 0xDBFF}), "x" + R},
      {"stray code point above FFFF", Units({0x1F600}), Bytes({0xF0, 0x9F, 0x98, 0x80})},
      {"stray U+10FFFF", Units({0x10FFFF}), Bytes({0xF4, 0x8F, 0xBF, 0xBF})},
      {"stray beyond Unicode", Units({0x110000}), R},
      {"stray negative", Units({0xFFFFFFFFu}), R},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(qor::ToNarrow(c.input)), Hex(c.expected)) << c.what;
    // The same query as for widening, counted in bytes here: the pair row must answer 4 for its
    // two units.
    const int needed = qor::ToNarrowBuffer(c.input.data(), c.input.size(), nullptr, 0);
    EXPECT_EQ(needed, static_cast<int>(c.expected.size())) << c.what;
  }
}

// Every BMP code point outside the surrogate range and a spread of non-BMP
// code points survive narrow and back, and their UTF-8 lengths are right.
TEST(StringUtilsCodec, RoundTripAllCodePoints)
{
  // The text starts at U+0001 and grows into one long string, so a unit lost or added anywhere
  // shifts everything after it and shows in the sizes.
  std::wstring wide;
  std::size_t expectedBytes = 0;
  for (std::uint32_t cp = 1; cp < 0x10000; ++cp) {
    // A surrogate on its own would come back as U+FFFD, so it cannot take part in a round trip.
    if (cp >= 0xD800 && cp <= 0xDFFF)
      continue;
    wide.push_back(static_cast<wchar_t>(cp));
    expectedBytes += cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3;
  }
  // The stride is one less than the 0x400 low surrogates, so the low half changes along with the
  // high half: 0x10000 gives D800 DC00, 0x103FF gives D800 DFFF and 0x107FE gives D801 DFFE. The
  // last step lands exactly on 0x10FFFF.
  for (std::uint32_t cp = 0x10000; cp <= 0x10FFFF; cp += 0x3FF) {
    wide.push_back(static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10)));
    wide.push_back(static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    expectedBytes += 4;
  }
  wide.push_back(static_cast<wchar_t>(0xDBFF));
  wide.push_back(static_cast<wchar_t>(0xDFFF));
  expectedBytes += 4;

  const std::string narrow = qor::ToNarrow(wide);
  EXPECT_EQ(narrow.size(), expectedBytes);
  const std::wstring back = qor::ToWide(narrow);
  // Stops the test on a size mismatch, since comparing the contents would then add nothing.
  ASSERT_EQ(back.size(), wide.size());
  // Compared as a plain bool so that a failure does not print two texts of more than sixty
  // thousand units.
  EXPECT_TRUE(back == wide);
  EXPECT_EQ(qor::ToNarrow(back), narrow);
}

// Pins down the contract for each relation of capacity to the needed length. The buffer is
// refilled with '#' before the calls that may write, so any element still holding '#' was not
// touched.
TEST(StringUtilsCodec, ToWideBuffer)
{
  const std::string src = Bytes({'a', 0xF0, 0x9F, 0x98, 0x80, 'b'}); // 4 units
  wchar_t buf[8];

  // Query: no buffer or no capacity.
  EXPECT_EQ(qor::ToWideBuffer(src.data(), src.size(), nullptr, 0), 4);
  // A null buffer makes the call a query even when the capacity is not zero, so the 8 must not
  // lead to a write.
  EXPECT_EQ(qor::ToWideBuffer(src.data(), src.size(), nullptr, 8), 4);
  std::fill(std::begin(buf), std::end(buf), L'#');
  EXPECT_EQ(qor::ToWideBuffer(src.data(), src.size(), buf, 0), 4);
  EXPECT_EQ(buf[0], L'#');

  // Room for the terminator.
  std::fill(std::begin(buf), std::end(buf), L'#');
  EXPECT_EQ(qor::ToWideBuffer(src.data(), src.size(), buf, 8), 4);
  EXPECT_EQ(std::wstring(buf, 5), Units({'a', 0xD83D, 0xDE00, 'b', 0}));
  // The element after the terminator keeps its mark: the rest of the buffer is not cleared, unlike
  // what strncpy does.
  EXPECT_EQ(buf[5], L'#');

  // Exactly the units: no terminator, nothing beyond.
  std::fill(std::begin(buf), std::end(buf), L'#');
  // The result equals the capacity here, and the text has no terminator. A caller who needs one
  // must offer at least one unit more than the query reported.
  EXPECT_EQ(qor::ToWideBuffer(src.data(), src.size(), buf, 4), 4);
  EXPECT_EQ(std::wstring(buf, 5), Units({'a', 0xD83D, 0xDE00, 'b', '#'}));

  // Too small: a failure that leaves an empty text and writes within capacity.
  std::fill(std::begin(buf), std::end(buf), L'#');
  // Four units are needed and three are offered. The result is 0, not the needed length, so 0 can
  // mean either an empty text or a failure; a query with a null buffer tells the two apart for a
  // source within the length limit.
  EXPECT_EQ(qor::ToWideBuffer(src.data(), src.size(), buf, 3), 0);
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(buf[3], L'#');

  // Empty or null source: 0, a terminator when there is room.
  std::fill(std::begin(buf), std::end(buf), L'#');
  EXPECT_EQ(qor::ToWideBuffer(src.data(), 0, buf, 8), 0);
  EXPECT_EQ(buf[0], 0);
  // A null source counts as empty even with a length of 5, so the length must not be trusted
  // before the pointer has been tested.
  EXPECT_EQ(qor::ToWideBuffer(nullptr, 5, nullptr, 0), 0);
}

TEST(StringUtilsCodec, ToNarrowBuffer)
{
  const std::wstring src = Units({0xE4, 0xD800, 'z'}); // C3 A4, EF BF BD, 7A: 6 bytes
  char buf[10];

  EXPECT_EQ(qor::ToNarrowBuffer(src.data(), src.size(), nullptr, 0), 6);

  std::fill(std::begin(buf), std::end(buf), '#');
  EXPECT_EQ(qor::ToNarrowBuffer(src.data(), src.size(), buf, 10), 6);
  // Eight bytes are compared: the six of the text, the terminator and one untouched mark. The
  // hexadecimal form keeps the NUL and the bytes above 7F readable on failure.
  EXPECT_EQ(Hex(std::string(buf, 8)), Hex(Bytes({0xC3, 0xA4, 0xEF, 0xBF, 0xBD, 'z', 0, '#'})));

  std::fill(std::begin(buf), std::end(buf), '#');
  EXPECT_EQ(qor::ToNarrowBuffer(src.data(), src.size(), buf, 6), 6);
  EXPECT_EQ(buf[6], '#');

  std::fill(std::begin(buf), std::end(buf), '#');
  // One byte short of the six needed. The converter may not stop after the last whole character
  // that fits; the entire text is refused and the buffer reads as empty.
  EXPECT_EQ(qor::ToNarrowBuffer(src.data(), src.size(), buf, 5), 0);
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(buf[5], '#');
}

// Texts of 2^31 units or more are refused before a single unit is read.
TEST(StringUtilsCodec, OutOfRangeLengths)
{
  const char narrow[4] = "abc";
  const wchar_t wide[4] = L"abc";
  // One more than the largest 32-bit int, so such a length could not be returned as a count. The
  // views below claim this length over arrays of four elements, which works only because the
  // length is tested before the data is touched.
  const std::size_t huge = std::size_t(1) << 31;
  wchar_t wbuf[4] = {L'#', L'#', L'#', L'#'};
  char nbuf[4] = {'#', '#', '#', '#'};

  EXPECT_EQ(qor::ToWide(std::string_view(narrow, huge)), L"");
  EXPECT_EQ(qor::ToNarrow(std::wstring_view(wide, huge)), "");
  EXPECT_EQ(qor::ToWideBuffer(narrow, huge, nullptr, 0), 0);
  EXPECT_EQ(qor::ToWideBuffer(narrow, huge, wbuf, 4), 0);
  // The refusal follows the rule for a buffer that is too small: the result is 0 and the buffer
  // holds an empty text.
  EXPECT_EQ(wbuf[0], 0);
  EXPECT_EQ(qor::ToNarrowBuffer(wide, huge, nbuf, 4), 0);
  EXPECT_EQ(nbuf[0], 0);
  // Just below the limit is accepted (only the length is checked here).
  EXPECT_EQ(qor::ToWideBuffer(narrow, 3, nullptr, 0), 3);
}

// ---------------------------------------------------------------------------
// Folding and classification

TEST(StringUtilsFold, ToLowerAndIsSpaceCoverEveryByte)
{
  // Running through all 256 values catches folding or classification that depends on the locale or
  // on char being signed, since values from 128 up become negative where char is signed.
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const char lower = b >= 'A' && b <= 'Z' ? static_cast<char>(b + 32) : c;
    EXPECT_EQ(qor::ToLowerAscii(c), lower) << b;
    // The detour through unsigned char keeps a byte such as C4 at 0xC4 in the wide type. Direct
    // conversion from a negative char would give a value far outside the byte range.
    EXPECT_EQ(qor::ToLowerAscii(static_cast<wchar_t>(b)), static_cast<wchar_t>(static_cast<unsigned char>(lower))) << b;
    // The blank and the five controls from 9 to 13, which are tab, line feed, vertical tab, form
    // feed and carriage return.
    const bool space = b == 32 || (b >= 9 && b <= 13);
    EXPECT_EQ(qor::IsSpaceAscii(c), space) << b;
    EXPECT_EQ(qor::IsSpaceAscii(static_cast<wchar_t>(b)), space) << b;
  }
  // Letters and spaces outside ASCII are left alone.
  EXPECT_EQ(qor::ToLowerAscii(static_cast<wchar_t>(0xC4)), static_cast<wchar_t>(0xC4));
  // U+0130 and the fullwidth letter U+FF21 have lower-case forms in Unicode, so a folding built on
  // Unicode tables would change them and fail here.
  EXPECT_EQ(qor::ToLowerAscii(static_cast<wchar_t>(0x0130)), static_cast<wchar_t>(0x0130));
  EXPECT_EQ(qor::ToLowerAscii(static_cast<wchar_t>(0xFF21)), static_cast<wchar_t>(0xFF21));
  EXPECT_FALSE(qor::IsSpaceAscii(static_cast<wchar_t>(0x85)));
  EXPECT_FALSE(qor::IsSpaceAscii(static_cast<wchar_t>(0x3000)));
}

struct SCompareCase
{
  std::string a;
  std::string b;
  // Compared for equality, so the amount is part of the contract and not only the sign.
  int expected;
};

// The first pair of units that differ after folding decides, by their difference. If one text is
// the start of the other, the result is just -1 or 1, whatever the next unit is: "abc" against
// "ABCD" gives -1. StrCompareNoCase, tested further down, differs in exactly this point.
TEST(StringUtilsFold, CompareNoCase)
{
  const SCompareCase cases[] = {
      {"", "", 0},
      {"HdSize", "HDSIZE", 0},
      {"abc", "ABCD", -1},
      {"ABCD", "abc", 1},
      {"", "x", -1},
      {"b", "A", 1},
      {"a", "c", -2},                 // the folded difference, not just its sign
      {"[", "a", '[' - 'a'},          // '[' is not a letter: 91 - 97
      {"_", "A", '_' - 'a'},          // 'A' folds before comparing
      {Bytes({200}), "a", -56 - 'a'}, // narrow units are signed: 200 orders before 'a'
      {Bytes({0xC3, 0x84}), Bytes({0xC3, 0xA4}), static_cast<signed char>(0x84) - static_cast<signed char>(0xA4)},
      {"abc", "abd", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qor::CompareNoCase(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    // The wide form agrees on ASCII.
    if (IsAscii(c.a) && IsAscii(c.b)) {
      // Only ASCII rows are repeated in wide form. Byte 200 alone would widen to U+FFFD and could
      // no longer give the narrow row's difference.
      EXPECT_EQ(qor::CompareNoCase(qor::ToWide(c.a), qor::ToWide(c.b)), c.expected) << c.a;
    }
  }
  // Wide units are unsigned 16-bit values.
  EXPECT_EQ(qor::CompareNoCase(Units({200}), L"a"), 200 - 'a');
  EXPECT_EQ(qor::CompareNoCase(Units({0xFFFF}), L"A"), 0xFFFF - 'a');
  EXPECT_EQ(qor::CompareNoCase(Units({0xC4}), Units({0xE4})), 0xC4 - 0xE4);
}

struct SEqualsCase
{
  std::string a;
  std::string b;
  bool equals;
};

// Equality needs equal lengths as well as equal folded units. The row of '@' and '`' guards
// against folding by setting bit 32 on everything, which would make 64 and 96 equal although
// neither is a letter.
TEST(StringUtilsFold, EqualsNoCase)
{
  const SEqualsCase cases[] = {
      {"", "", true},
      {"HdSize", "HDSize", true},
      {"ImageWidth", "imagewidth", true},
      {"abc", "abcd", false},
      {"@", "`", false}, // 64 and 96: only letters fold
      {"[", "{", false},
      {Bytes({0xC3, 0x84}), Bytes({0xC3, 0xA4}), false}, // capital and small A with diaeresis
      {std::string("a\0B", 3), std::string("A\0b", 3), true},
      {std::string("a\0B", 3), "a", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qor::EqualsNoCase(c.a, c.b), c.equals) << c.a << " vs " << c.b;
    // Both orders are tried, so a length test that looks at one side only would be noticed.
    EXPECT_EQ(qor::EqualsNoCase(c.b, c.a), c.equals) << c.b << " vs " << c.a;
    EXPECT_EQ(qor::EqualsNoCase(qor::ToWide(c.a), qor::ToWide(c.b)), c.equals) << c.a;
  }
  // Characters and length, with no terminator needed.
  const char name[] = {'G', 'r', 'a', 'y', 'X'};
  // The view covers four of the five characters and the array has no NUL. Reading on to the 'X'
  // would make the comparison false.
  EXPECT_TRUE(qor::EqualsNoCase(std::string_view(name, 4), "gray"));
  EXPECT_TRUE(qor::EqualsNoCase(Units({0xC4}), Units({0xC4})));
  EXPECT_FALSE(qor::EqualsNoCase(Units({0xC4}), Units({0xE4})));
}

struct SAffixCase
{
  std::string text;
  std::string affix;
  bool starts;
  bool ends;
};

TEST(StringUtilsFold, StartsAndEndsWithNoCase)
{
  // An empty affix matches at both ends, even of an empty text. An affix longer than the text must
  // give false before any position is computed, because the size difference would wrap around in
  // an unsigned type.
  const SAffixCase cases[] = {
      {"rec.SEQ", ".seq", false, true}, {"rec.SEQ", "REC", true, false},
      {"abc", "", true, true},          {"", "", true, true},
      {"", "a", false, false},          {"ab", "abc", false, false},
      {"abc", "ABC", true, true},       {"a\xC3\x84", "\xC3\xA4", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qor::StartsWithNoCase(c.text, c.affix), c.starts) << c.text << " / " << c.affix;
    EXPECT_EQ(qor::EndsWithNoCase(c.text, c.affix), c.ends) << c.text << " / " << c.affix;
    EXPECT_EQ(qor::StartsWithNoCase(qor::ToWide(c.text), qor::ToWide(c.affix)), c.starts) << c.text;
    EXPECT_EQ(qor::EndsWithNoCase(qor::ToWide(c.text), qor::ToWide(c.affix)), c.ends) << c.text;
  }
  // A NUL inside counts as a character.
  EXPECT_TRUE(qor::EndsWithNoCase(std::string_view("x\0.SEQ", 6), std::string_view("\0.seq", 5)));
  // The affix is as long as the whole text, so its leading NUL meets 'x' and the match fails.
  // Treating the NUL as an end would turn the affix into an empty text, which always matches.
  EXPECT_FALSE(qor::EndsWithNoCase(std::string_view("x.SEQ", 5), std::string_view("\0.seq", 5)));
}

struct SFindCase
{
  std::string text;
  std::string search;
  std::size_t start;
  std::size_t expected;
};

TEST(StringUtilsFold, FindAndContainsNoCase)
{
  constexpr std::size_t npos = std::string::npos;
  // Positions are absolute, also when the search begins later: in "xAbCabc" a search from 2 skips
  // the match at 1 and reports 4. With start at npos, adding the search length 1 wraps to 0, so a
  // bounds test written as a sum would wrongly pass.
  const SFindCase cases[] = {
      {"abc", "", 7, 7}, // an empty search text is found at start, whatever start is
      {"", "", 0, 0},
      {"abc", "abcd", 0, npos},
      {"xAbCabc", "abc", 0, 1},
      {"xAbCabc", "ABC", 2, 4},
      {"xAbCabc", "abc", 5, npos},
      {"xAbCabc", "c", 6, 6},
      {"abc", "c", 3, npos},
      {"abc", "c", 99, npos},
      {"abc", "c", npos, npos}, // start + length would overflow
      {"aaa", "aa", 1, 1},
      {"\xC3\x84\xC3\xA4", "\xC3\xA4", 0, 2}, // bytes outside ASCII compare exactly
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qor::FindNoCase(c.text, c.search, c.start), c.expected) << c.text << " / " << c.search;
    if (IsAscii(c.text) && IsAscii(c.search)) {
      EXPECT_EQ(qor::FindNoCase(qor::ToWide(c.text), qor::ToWide(c.search), c.start), c.expected) << c.text;
    }
  }
  // Positions count units of the text's own kind. The same two letters put the match at 1 here and
  // at 2 in the narrow row, where each letter takes two bytes.
  EXPECT_EQ(qor::FindNoCase(Units({0xC4, 0xE4}), Units({0xE4}), 0), 1u);
  EXPECT_TRUE(qor::ContainsNoCase("TempCoeff1", "COEFF"));
  EXPECT_TRUE(qor::ContainsNoCase("", ""));
  EXPECT_FALSE(qor::ContainsNoCase("Coef", "coeff"));
  EXPECT_TRUE(qor::ContainsNoCase(std::wstring(L"TempCoeff1"), std::wstring(L"coeff")));
  EXPECT_FALSE(qor::ContainsNoCase(std::wstring(L"abc"), std::wstring(L"abcd")));
}

struct SReplaceCase
{
  std::string text;
  std::string oldText;
  std::string newText;
  // The expected results of the two functions stand side by side, so one row shows where folding
  // makes a difference.
  std::string noCase;
  std::string exact;
};

TEST(StringUtilsReplace, ReplaceAllAndNoCase)
{
  // After a replacement the search goes on behind the matched old text. In "ababa" the match of
  // "aba" at 0 moves the search to 3, where only "ba" is left, hence "xba". Turning "a" into "aa"
  // would never end if the inserted text were searched again.
  const SReplaceCase cases[] = {
      {"aXbxc", "x", "--", "a--b--c", "aXb--c"},
      {"aaa", "a", "aa", "aaaaaa", "aaaaaa"}, // replaced text is never searched again
      {"abab", "ABA", "x", "xb", "abab"},
      {"ababa", "aba", "x", "xba", "xba"}, // left to right, no overlap
      {"%PATH%\\x", "%path%", "/d", "/d\\x", "%PATH%\\x"},
      {"", "a", "b", "", ""},
      {"abc", "abcd", "x", "abc", "abc"},
      {"abc", "b", "", "ac", "ac"},
      {"abc", "", "x", "abc", "abc"}, // an empty old text changes nothing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qor::ReplaceAllNoCase(c.text, c.oldText, c.newText), c.noCase) << c.text << " / " << c.oldText;
    EXPECT_EQ(qor::ReplaceAll(c.text, c.oldText, c.newText), c.exact) << c.text << " / " << c.oldText;
  }
}

// ---------------------------------------------------------------------------
// C library style comparisons

TEST(StringUtilsCStrings, Comparisons)
{
  EXPECT_EQ(qor::StrCompare("HDSize", "HDSize"), 0);
  // The order is by unit value: 'D' is 68 and 'd' is 100, so the capital sorts first.
  EXPECT_LT(qor::StrCompare("HDSize", "HdSize"), 0);
  EXPECT_GT(qor::StrCompare(L"b", L"a"), 0);
  EXPECT_LT(qor::StrCompare(L"a", L"ab"), 0);
  EXPECT_EQ(qor::StrCompareN("IRB-Header", "IRB-Other", 4), 0);
  // The first four characters are the shared "IRB-"; the fifth is 'H' against 'O', so a limit of 5
  // already sees the difference.
  EXPECT_NE(qor::StrCompareN("IRB-Header", "IRB-Other", 5), 0);
  EXPECT_EQ(qor::StrCompareN(L"abc", L"abd", 2), 0);
  EXPECT_LT(qor::StrCompareN(L"abc", L"abd", 3), 0);
  EXPECT_EQ(qor::StrLength(L"abc"), 3u);
  EXPECT_EQ(qor::StrLength(L""), 0u);

  // Folded difference of unsigned units, like the C run time's own no-case compare.
  EXPECT_EQ(qor::StrCompareNoCase("HdSize", "HDSIZE"), 0);
  EXPECT_EQ(qor::StrCompareNoCase("a", "C"), -2);
  // The terminator takes part as a 0, so the result is 'b' - 0. CompareNoCase would answer 1 for
  // the same texts.
  EXPECT_EQ(qor::StrCompareNoCase("ab", "a"), 'b');
  EXPECT_EQ(qor::StrCompareNoCase("a", "ab"), -'b');
  EXPECT_EQ(qor::StrCompareNoCase("\xC8", "a"), 200 - 'a');
  EXPECT_EQ(qor::StrCompareNoCase("\xC3\x84", "\xC3\xA4"), 0x84 - 0xA4);
  EXPECT_EQ(qor::StrCompareNoCase(L"TagFile", L"TAGFILE"), 0);
  EXPECT_EQ(qor::StrCompareNoCase(L"[", L"a"), '[' - 'a');
  // The strings are temporaries, but they live until the end of the full expression, so the
  // pointers stay valid during the call.
  EXPECT_EQ(qor::StrCompareNoCase(Units({0xC4, 0}).c_str(), Units({0xE4, 0}).c_str()), 0xC4 - 0xE4);
}

// ---------------------------------------------------------------------------
// Split, join, concat, trim

struct SSplitCase
{
  std::string text;
  std::string delimiters;
  std::vector<std::string> fields;
};

// A text with n delimiters gives n + 1 fields, and empty ones are kept: "a||b" gives three, "|"
// gives two and an empty text gives one. Each character of the delimiter text separates by itself,
// so ",;" means either one and not the sequence. Without delimiters the whole text is one field.
TEST(StringUtilsSplit, SplitKeepsEveryField)
{
  const SSplitCase cases[] = {
      {"", "|", {""}},
      {"a", "|", {"a"}},
      {"a|b", "|", {"a", "b"}},
      {"a|", "|", {"a", ""}},
      {"|a", "|", {"", "a"}},
      {"|", "|", {"", ""}},
      {"a||b", "|", {"a", "", "b"}},
      {"a,b;c", ",;", {"a", "b", "c"}},
      {"a,;b", ",;", {"a", "", "b"}},
      {"a|b", "", {"a|b"}},
      {"1.2.3", ".", {"1", "2", "3"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qor::Split(c.text, c.delimiters), c.fields) << c.text;

    const auto views = qor::SplitView(c.text, c.delimiters);
    // An assertion, because the loop below indexes the expected fields by the number of views.
    ASSERT_EQ(views.size(), c.fields.size()) << c.text;
    for (std::size_t k = 0; k < views.size(); ++k) {
      EXPECT_EQ(views[k], c.fields[k]) << c.text;
      // The views refer to the source text instead of holding copies. The end itself is allowed,
      // since the empty last field of "a|" begins just behind the last character.
      EXPECT_TRUE(views[k].data() >= c.text.data() && views[k].data() <= c.text.data() + c.text.size());
    }

    std::vector<std::wstring> wideFields;
    for (const auto& f : c.fields)
      wideFields.push_back(qor::ToWide(f));
    // Kept in a named variable because the views point into it. A temporary passed to SplitView
    // would be gone after that statement, and the loop would read freed memory.
    const std::wstring wideText = qor::ToWide(c.text);
    EXPECT_EQ(qor::Split(wideText, qor::ToWide(c.delimiters)), wideFields) << c.text;
    const auto wideViews = qor::SplitView(wideText, qor::ToWide(c.delimiters));
    ASSERT_EQ(wideViews.size(), wideFields.size());
    for (std::size_t k = 0; k < wideViews.size(); ++k)
      EXPECT_EQ(wideViews[k], wideFields[k]);
  }
}

// The separator goes between items only, so n items get n - 1 of them: two empty items give "|",
// and an empty list gives an empty text.
TEST(StringUtilsSplit, JoinAndConcat)
{
  EXPECT_EQ(qor::Join({}, ", "), "");
  EXPECT_EQ(qor::Join({"a"}, ", "), "a");
  EXPECT_EQ(qor::Join({"a", "b", "c"}, ", "), "a, b, c");
  EXPECT_EQ(qor::Join({"", ""}, "|"), "|");
  EXPECT_EQ(qor::Join({"x", "y"}, ""), "xy");
  EXPECT_EQ(qor::Join(std::vector<std::wstring>{}, L"|"), L"");
  EXPECT_EQ(qor::Join(std::vector<std::wstring>{L"a", L"", L"b"}, L"|"), L"a||b");
  // Split and Join are inverse for a one-character delimiter.
  EXPECT_EQ(qor::Join(qor::Split("|a||b|", "|"), "|"), "|a||b|");

  EXPECT_EQ(qor::Concat(std::string("ab"), std::string("cd")), "abcd");
  EXPECT_EQ(qor::Concat(std::string(), std::string()), "");
  EXPECT_EQ(qor::Concat(std::wstring(L"ab"), std::wstring(L"")), L"ab");
}

TEST(StringUtilsSplit, Trim)
{
  // Just the characters accepted by the white space test above are removed, and only from the
  // ends: the blank inside "x y" stays. The bytes C2 A0, the control 1C and NUL are not in that
  // set.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"x", "x"},
      {"  x  ", "x"},
      {" \t x y \r\n", "x y"},
      {"\t \t", ""},
      {"\v\fx\f\v", "x"},
      {Bytes({0xC2, 0xA0, 'x'}), Bytes({0xC2, 0xA0, 'x'})}, // no-break space is not white space here
      {"x\x1C", "x\x1C"},
      {std::string("\0x\0", 3), std::string("\0x\0", 3)},
  };
  for (const auto& [in, out] : cases)
    EXPECT_EQ(qor::Trim(in), out) << Hex(in);
}

// ---------------------------------------------------------------------------
// Format

std::string CallFormatV(const char* format, ...) __attribute__((format(printf, 1, 2)));
// FormatV takes a va_list, which needs a variadic function to create it. The format attribute
// stands on the separate declaration, where it lets the compiler check the arguments at each call.
std::string CallFormatV(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  std::string s = qor::FormatV(format, args);
  // The result is stored first so that va_end runs before the return, as each va_start requires.
  va_end(args);
  return s;
}

TEST(StringUtilsFormat, FormatsLikePrintf)
{
  EXPECT_EQ(qor::Format("%d-%s", 42, "x"), "42-x");
  // The width counts the whole number: 3.14 has four characters and gets one leading blank to
  // reach five.
  EXPECT_EQ(qor::Format("%5.2f|%-3s|%03d|%X", 3.14159, "a", 7, 255u), " 3.14|a  |007|FF");
  EXPECT_EQ(qor::Format("%s", ""), "");
  EXPECT_EQ(qor::Format("100%%"), "100%");
  EXPECT_EQ(CallFormatV("%s=%lld", "n", 1234567890123LL), "n=1234567890123");

  // Output longer than any fixed buffer.
  const std::string big(100000, 'q');
  EXPECT_EQ(qor::Format("<%s>", big.c_str()), "<" + big + ">");
  // An embedded NUL produced by %c is kept: the length is the formatter's count.
  EXPECT_EQ(qor::Format("a%cb", 0), std::string("a\0b", 3));
}

TEST(StringUtilsFormat, FailureGivesEmptyText)
{
  // A wide argument that cannot be converted in the C locale, in which Format
  // always runs, makes the C library report an error.
  const wchar_t bad[] = {static_cast<wchar_t>(0x20AC), 0};
  // The "x" already produced before the bad argument is dropped too. Callers see the same empty
  // text as for a format that yields nothing.
  EXPECT_EQ(qor::Format("x%lsy", bad), "");
}

// ---------------------------------------------------------------------------
// Fixed-size fields

TEST(StringUtilsBounded, CopyBounded)
{
  char buf[8];
  const auto fill = [&] { std::fill(std::begin(buf), std::end(buf), '#'); };

  fill();
  // The size is that of the whole field, including the NUL: 4 leaves room for three characters.
  // The result is the destination pointer itself.
  EXPECT_EQ(qor::CopyBounded(buf, "abcdefgh", 4), buf);
  EXPECT_EQ(std::string(buf, 8), std::string("abc\0####", 8)); // nothing after the NUL

  fill();
  qor::CopyBounded(buf, "ab", 8);
  EXPECT_EQ(std::string(buf, 8), std::string("ab\0#####", 8));

  fill();
  qor::CopyBounded(buf, "abc", 4); // exactly fits
  EXPECT_EQ(std::string(buf, 8), std::string("abc\0####", 8));

  fill();
  qor::CopyBounded(buf, "abc", 1);
  EXPECT_EQ(std::string(buf, 8), std::string("\0#######", 8));

  fill();
  qor::CopyBounded(buf, "abc", 0); // no room even for the NUL: nothing written
  EXPECT_EQ(std::string(buf, 8), "########");

  // The source is read no further than the field needs (no terminator here).
  const char unterminated[3] = {'x', 'y', 'z'};
  fill();
  // With a size of 3 only two characters are needed. Measuring the source with strlen first would
  // run past the end of this array.
  qor::CopyBounded(buf, unterminated, 3);
  EXPECT_EQ(std::string(buf, 4), std::string("xy\0#", 4));

  wchar_t wbuf[6];
  std::fill(std::begin(wbuf), std::end(wbuf), L'#');
  // The size counts elements and not bytes: 4 wide units are three letters and the terminator.
  EXPECT_EQ(qor::CopyBounded(wbuf, L"abcdefgh", 4), wbuf);
  EXPECT_EQ(std::wstring(wbuf, 6), std::wstring(L"abc\0##", 6));
}

TEST(StringUtilsBounded, AppendBounded)
{
  char buf[8];
  // Marks the whole field before placing the text with its NUL, so the comparisons below also show
  // any write past the new terminator.
  const auto set = [&](const char* text) {
    std::fill(std::begin(buf), std::end(buf), '#');
    std::memcpy(buf, text, std::strlen(text) + 1);
  };

  set("ab");
  // The size is the whole field and not the room left, unlike the count of strncat: 5 less the two
  // characters present and the NUL leaves two, so "ef" is cut off.
  EXPECT_EQ(qor::AppendBounded(buf, "cdef", 5), buf); // room for two more
  EXPECT_EQ(std::string(buf, 8), std::string("abcd\0###", 8));

  set("ab");
  qor::AppendBounded(buf, "cd", 8); // fits whole
  EXPECT_EQ(std::string(buf, 8), std::string("abcd\0###", 8));

  set("abcd");
  qor::AppendBounded(buf, "xyz", 5); // already full
  EXPECT_EQ(std::string(buf, 8), std::string("abcd\0###", 8));

  set("");
  qor::AppendBounded(buf, "xyz", 3);
  EXPECT_EQ(std::string(buf, 8), std::string("xy\0#####", 8));

  // No terminator within the field: nothing is written.
  std::memcpy(buf, "abcdefgh", 8);
  // The first four characters contain no NUL, so there is no end to append to. The search must
  // stop at the size and leave the field as it is.
  qor::AppendBounded(buf, "x", 4);
  EXPECT_EQ(std::string(buf, 8), "abcdefgh");

  wchar_t wbuf[6] = {L'a', 0, L'#', L'#', L'#', L'#'};
  qor::AppendBounded(wbuf, L"bcdef", 4);
  EXPECT_EQ(std::wstring(wbuf, 6), std::wstring(L"abc\0##", 6));
}

// ---------------------------------------------------------------------------
// Wildcards

struct SWildcardCase
{
  const char* pattern;
  const char* text;
  bool matches;
};

TEST(StringUtilsWildcard, WildcardMatch)
{
  // The pattern has to cover the whole text. A star may take nothing, a question mark takes
  // exactly one unit. In "*ab" against "aab" the first 'a' fits but the next does not, so the
  // matcher has to let the star take one more unit and try again.
  const SWildcardCase cases[] = {
      {"*.SEQ", "rec.seq", true},
      {"*.seq", "rec.seq.bak", false},
      {"a?c", "ac", false},
      {"a?c", "abc", true},
      {"a?c", "aXc", true},
      {"*", "", true},
      {"**", "", true},
      {"*", "anything", true},
      {"", "", true},
      {"", "x", false},
      {"x", "", false},
      {"?", "", false},
      {"a*b*", "aXbYb", true},
      {"a*b*", "aXcY", false},
      {"*-PS?.*", "rec-PS1.seq", true},
      {"*-PS?.*", "rec-PS12.seq", false},
      {"*-ps?.*", "REC-PS1.SEQ", true},
      {"a*b*c", "abc", true},
      {"a*b*c", "aXXbYYcZZc", true},
      {"a*b*c", "acb", false},
      {"*a", "aaa", true},
      {"*ab", "aab", true},
      {"a*", "a", true},
      {"[ab]", "a", false}, // no character classes: '[' stands for itself
      {"[ab]", "[AB]", true},
      {"\\*", "\\x", true},     // no escape character
      {"?", "\xC3\xA4", false}, // narrow units are bytes
      {"??", "\xC3\xA4", true},
      {"\xC3\x84", "\xC3\xA4", false}, // no folding outside ASCII
      {"Coeff?", "COEFF3", true},
      {"Coeff?_0", "Coeff3_1", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qor::WildcardMatch(c.pattern, c.text), c.matches) << c.pattern << " ~ " << c.text;
    // A row outside ASCII can change its answer when widened: "?" fails on the two bytes C3 A4 but
    // matches the single wide unit E4.
    if (IsAscii(c.pattern) && IsAscii(c.text)) {
      EXPECT_EQ(qor::WildcardMatch(qor::ToWide(c.pattern).c_str(), qor::ToWide(c.text).c_str()), c.matches)
          << c.pattern << " ~ " << c.text;
    }
  }
  // Wide units are whole UTF-16 units.
  EXPECT_TRUE(qor::WildcardMatch(L"a?c", Units({'a', 0xE4, 'c'}).c_str()));
  EXPECT_FALSE(qor::WildcardMatch(Units({0xC4}).c_str(), Units({0xE4}).c_str()));
  // Null counts as empty.
  EXPECT_TRUE(qor::WildcardMatch(static_cast<const char*>(nullptr), ""));
  // The cast picks the narrow overload, since a bare nullptr would fit the wide one equally well.
  EXPECT_FALSE(qor::WildcardMatch("x", static_cast<const char*>(nullptr)));
}

// Patterns that make a backtracking matcher take exponential time are decided
// in one pass.
TEST(StringUtilsWildcard, NoBacktrackingBlowUp)
{
  // The text has no 'b', so the first pattern can fail only after every way of sharing out the
  // text among the stars is ruled out. No time is measured; a matcher that tries them all shows up
  // as a test that does not finish.
  const std::string text(20000, 'a');
  EXPECT_FALSE(qor::WildcardMatch("*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b", text.c_str()));
  EXPECT_TRUE(qor::WildcardMatch("*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*", text.c_str()));
  const std::wstring wide(20000, L'a');
  EXPECT_FALSE(qor::WildcardMatch(L"*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b", wide.c_str()));
}

struct SListCase
{
  const char* list;
  const char* name;
  bool matches;
};

TEST(StringUtilsWildcard, MatchWildcardList)
{
  // A name matches if at least one of the patterns between the bars does. A trailing bar adds an
  // empty pattern, which accepts only the empty name. In the last row "Coeff?" leaves "_1" over
  // and "Coeff?_0" fails on the digit, so the third pattern decides.
  const SListCase cases[] = {
      {"*.seq|*.csq", "x.CSQ", true},
      {"*.seq|*.csq", "x.ptw", false},
      {"*.seq|", "", true}, // an empty pattern matches only the empty name
      {"*.seq|", "x", false},
      {"*.seq", "", false},
      {"", "", true},
      {"", "x", false},
      {"a|b|c", "C", true},
      {"||", "", true},
      {"Coeff?|Coeff?_0|Coeff?_1", "coeff2_1", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qor::MatchWildcardList(c.list, c.name), c.matches) << c.list << " ~ " << c.name;
    EXPECT_EQ(qor::MatchWildcardListW(qor::ToWide(c.list), qor::ToWide(c.name)), c.matches)
        << c.list << " ~ " << c.name;
  }
}

TEST(StringUtilsPair, TextPair)
{
  const qor::STextPair empty;
  EXPECT_EQ(empty.name, "");
  EXPECT_EQ(empty.value, "");
  qor::STextPair p("active", "true");
  // Copied before p is assigned again, to show that the copy keeps its own texts afterwards.
  const qor::STextPair copy = p;
  p = qor::STextPair("name", "median");
  EXPECT_EQ(copy.name, "active");
  EXPECT_EQ(copy.value, "true");
  EXPECT_EQ(p.name, "name");
  EXPECT_EQ(p.value, "median");
  const std::vector<qor::STextPair> list = {{"name", "x"}, {"active", "false"}};
  EXPECT_EQ(list[1], qor::STextPair("active", "false"));
}

} // namespace
