/*
 * Checks the conversions between text and values, with Google Test: integers of every width from 8
 * to 64 bits, bool, floating point and GUIDs, followed by the integer geometry types. Table rows
 * go through both the string-view and the NUL-terminated form of most parsers, which must agree.
 * The common rule is that a parser reads from the first character, ignores what follows the value
 * and gives zero or false when nothing can be read. Random round trips with fixed seeds then
 * confirm that the parsers read back what the formatters write.
 */
#include "core/base/ValueText.h"
#include "core/base/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace {

// Taken from numeric_limits because the lowest value cannot be written as a plain literal: the
// minus sign would apply to 9223372036854775808, which does not fit a signed 64-bit type.
constexpr int64_t kI64Min = std::numeric_limits<int64_t>::min();
constexpr int64_t kI64Max = std::numeric_limits<int64_t>::max();
constexpr uint64_t kU64Max = std::numeric_limits<uint64_t>::max();

// ---------------------------------------------------------------------------
// Integers: one row gives the expected value at every width, so saturation at
// each width shows in one place.

// Which functions a row exercises: the decimal or hexadecimal family (and the
// explicit-base overloads with 10 or 16, which must agree), or only the
// explicit-base overloads with the given base.
enum class EFamily
{
  Decimal,
  Hex,
  Base
};

struct SIntegerCase
{
  const char* text;
  EFamily family;
  int base; // for EFamily::Base
  // Expected values are kept in 64 bits and cast to the tested type later. A row therefore states
  // the saturated result for each width: "300" is 127 for int8, 255 for uint8 and 300 for the
  // rest.
  int64_t i8, i16, i32, i64;
  uint64_t u8, u16, u32, u64;
};

// Every integer parser that reads the row's text the row's way, in both the
// string-view and the NUL-terminated form, for one type.
template <typename T, typename TDecimal, typename THex, typename TBase>
void CheckInteger(const SIntegerCase& c, T expected, TDecimal decimal, THex hex, TBase withBase, const char* type)
{
  // The expectations below are shared by eight types and by all rows, so the failing line alone
  // says little. The trace adds the type and the text to each message.
  SCOPED_TRACE(testing::Message() << type << " of \"" << c.text << "\"");
  const std::string text = c.text;
  switch (c.family) {
  case EFamily::Decimal:
    // The string-view and pointer forms are called with the same characters and must give the same
    // value. The explicit-base call then ties the general parser to the specialised one.
    EXPECT_EQ(decimal(std::string_view(text)), expected);
    EXPECT_EQ(decimal(c.text), expected);
    EXPECT_EQ(withBase(std::string_view(text), 10), expected);
    break;
  case EFamily::Hex:
    EXPECT_EQ(hex(std::string_view(text)), expected);
    EXPECT_EQ(hex(c.text), expected);
    EXPECT_EQ(withBase(std::string_view(text), 16), expected);
    break;
  case EFamily::Base:
    EXPECT_EQ(withBase(std::string_view(text), c.base), expected);
    EXPECT_EQ(withBase(c.text, c.base), expected);
    break;
  }
}

// Overload sets wrapped as callables.
#define QOR_FN(name) [](auto&&... args) { return qor::name(args...); }

// Runs one row through all eight integer types. An overload set cannot be passed as a template
// argument, so each name is wrapped in a generic lambda, and the overload is chosen when
// CheckInteger calls it with a view, a pointer or a base.
void CheckIntegerCase(const SIntegerCase& c)
{
  CheckInteger(c, static_cast<int8_t>(c.i8), QOR_FN(ParseInt8), QOR_FN(ParseHexInt8), QOR_FN(ParseInt8), "int8");
  CheckInteger(c, static_cast<int16_t>(c.i16), QOR_FN(ParseInt16), QOR_FN(ParseHexInt16), QOR_FN(ParseInt16), "int16");
  // For 32 signed bits the explicit-base function has a name of its own, ParseInt; the other
  // widths overload their decimal name.
  CheckInteger(c, static_cast<int32_t>(c.i32), QOR_FN(ParseInt32), QOR_FN(ParseHexInt32), QOR_FN(ParseInt), "int32");
  CheckInteger(c, c.i64, QOR_FN(ParseInt64), QOR_FN(ParseHexInt64), QOR_FN(ParseInt64), "int64");
  CheckInteger(c, static_cast<uint8_t>(c.u8), QOR_FN(ParseUInt8), QOR_FN(ParseHexUInt8), QOR_FN(ParseUInt8), "uint8");
  CheckInteger(c, static_cast<uint16_t>(c.u16), QOR_FN(ParseUInt16), QOR_FN(ParseHexUInt16), QOR_FN(ParseUInt16),
               "uint16");
  CheckInteger(c, static_cast<uint32_t>(c.u32), QOR_FN(ParseUInt32), QOR_FN(ParseHexUInt32), QOR_FN(ParseUInt32),
               "uint32");
  CheckInteger(c, c.u64, QOR_FN(ParseUInt64), QOR_FN(ParseHexUInt64), QOR_FN(ParseUInt64), "uint64");
}

constexpr EFamily D = EFamily::Decimal;
constexpr EFamily H = EFamily::Hex;
constexpr EFamily B = EFamily::Base;

// clang-format off
const SIntegerCase kDecimalCases[] = {
  // text                      family base  int8  int16   int32        int64       uint8 uint16 uint32       uint64
  {"0",                          D, 0,    0,    0,      0,           0,           0,   0,     0,           0},
  {"42",                         D, 0,    42,   42,     42,          42,          42,  42,    42,          42},
  {"-0",                         D, 0,    0,    0,      0,           0,           0,   0,     0,           0},
  {"-1",                         D, 0,    -1,   -1,     -1,          -1,          0,   0,     0,           0},
  {"007",                        D, 0,    7,    7,      7,           7,           7,   7,     7,           7},
  // The rest of the text after the digits is ignored.
  {"12abc",                      D, 0,    12,   12,     12,          12,          12,  12,    12,          12},
  {"1 2",                        D, 0,    1,    1,      1,           1,           1,   1,     1,           1},
  {"0x1F",                       D, 0,    0,    0,      0,           0,           0,   0,     0,           0},
  // No digit: blank, '+', empty, lone sign, letters.
  {" 12",                        D, 0,    0,    0,      0,           0,           0,   0,     0,           0},
  {"+12",                        D, 0,    0,    0,      0,           0,           0,   0,     0,           0},
  {"",                           D, 0,    0,    0,      0,           0,           0,   0,     0,           0},
  {"-",                          D, 0,    0,    0,      0,           0,           0,   0,     0,           0},
  {"--1",                        D, 0,    0,    0,      0,           0,           0,   0,     0,           0},
  {"abc",                        D, 0,    0,    0,      0,           0,           0,   0,     0,           0},
  // Saturation at each width.
  {"127",                        D, 0,    127,  127,    127,         127,         127, 127,   127,         127},
  {"128",                        D, 0,    127,  128,    128,         128,         128, 128,   128,         128},
  {"-128",                       D, 0,    -128, -128,   -128,        -128,        0,   0,     0,           0},
  {"-129",                       D, 0,    -128, -129,   -129,        -129,        0,   0,     0,           0},
  {"-200",                       D, 0,    -128, -200,   -200,        -200,        0,   0,     0,           0},
  {"255",                        D, 0,    127,  255,    255,         255,         255, 255,   255,         255},
  {"300",                        D, 0,    127,  300,    300,         300,         255, 300,   300,         300},
  {"32767",                      D, 0,    127,  32767,  32767,       32767,       255, 32767, 32767,       32767},
  {"32768",                      D, 0,    127,  32767,  32768,       32768,       255, 32768, 32768,       32768},
  {"-32768",                     D, 0,    -128, -32768, -32768,      -32768,      0,   0,     0,           0},
  {"-32769",                     D, 0,    -128, -32768, -32769,      -32769,      0,   0,     0,           0},
  {"65535",                      D, 0,    127,  32767,  65535,       65535,       255, 65535, 65535,       65535},
  {"65536",                      D, 0,    127,  32767,  65536,       65536,       255, 65535, 65536,       65536},
  {"2147483647",                 D, 0,    127,  32767,  2147483647,  2147483647,  255, 65535, 2147483647,  2147483647},
  {"2147483648",                 D, 0,    127,  32767,  2147483647,  2147483648,  255, 65535, 2147483648,  2147483648},
  {"-2147483648",                D, 0,    -128, -32768, -2147483648LL, -2147483648LL, 0, 0,   0,           0},
  {"-2147483649",                D, 0,    -128, -32768, -2147483648LL, -2147483649LL, 0, 0,   0,           0},
  {"4294967295",                 D, 0,    127,  32767,  2147483647,  4294967295,  255, 65535, 4294967295,  4294967295},
  {"4294967296",                 D, 0,    127,  32767,  2147483647,  4294967296,  255, 65535, 4294967295,  4294967296},
  {"9223372036854775807",        D, 0,    127,  32767,  2147483647,  kI64Max,     255, 65535, 4294967295,  9223372036854775807ULL},
  {"9223372036854775808",        D, 0,    127,  32767,  2147483647,  kI64Max,     255, 65535, 4294967295,  9223372036854775808ULL},
  {"-9223372036854775808",       D, 0,    -128, -32768, -2147483648LL, kI64Min,   0,   0,     0,           0},
  {"-9223372036854775809",       D, 0,    -128, -32768, -2147483648LL, kI64Min,   0,   0,     0,           0},
  {"18446744073709551615",       D, 0,    127,  32767,  2147483647,  kI64Max,     255, 65535, 4294967295,  kU64Max},
  {"18446744073709551616",       D, 0,    127,  32767,  2147483647,  kI64Max,     255, 65535, 4294967295,  kU64Max},
  {"-99999999999999999999999999x", D, 0,  -128, -32768, -2147483648LL, kI64Min,   0,   0,     0,           0},
};

// An optional minus comes before an optional "0x" prefix. Values are numbers and not bit patterns:
// "80" is 128, which int8 cuts to 127, while "-80" is exactly -128. "0b1" has the digits 0, B and
// 1, which is 177. "10000000000000000" is 2^64, one more than uint64 can hold, so even that width
// saturates.
const SIntegerCase kHexCases[] = {
  {"0x1F",                       H, 0,    31,   31,     31,          31,          31,  31,    31,          31},
  {"1f",                         H, 0,    31,   31,     31,          31,          31,  31,    31,          31},
  {"0X1F",                       H, 0,    31,   31,     31,          31,          31,  31,    31,          31},
  {"-0x1F",                      H, 0,    -31,  -31,    -31,         -31,         0,   0,     0,           0},
  {"1fz",                        H, 0,    31,   31,     31,          31,          31,  31,    31,          31},
  // "0b" is no prefix in base 16: it is the digits 0 and B.
  {"0b1",                        H, 0,    127,  0xB1,   0xB1,        0xB1,        0xB1, 0xB1, 0xB1,        0xB1},
  {"0x",                         H, 0,    0,    0,      0,           0,           0,   0,     0,           0},
  {"0xg",                        H, 0,    0,    0,      0,           0,           0,   0,     0,           0},
  {"x1F",                        H, 0,    0,    0,      0,           0,           0,   0,     0,           0},
  {"0x0x1",                      H, 0,    0,    0,      0,           0,           0,   0,     0,           0},
  {" 1F",                        H, 0,    0,    0,      0,           0,           0,   0,     0,           0},
  // Hexadecimal text saturates like decimal: "FF" is no -1 for a signed type.
  {"7F",                         H, 0,    127,  127,    127,         127,         127, 127,   127,         127},
  {"80",                         H, 0,    127,  128,    128,         128,         128, 128,   128,         128},
  {"-80",                        H, 0,    -128, -128,   -128,        -128,        0,   0,     0,           0},
  {"FF",                         H, 0,    127,  255,    255,         255,         255, 255,   255,         255},
  {"100",                        H, 0,    127,  256,    256,         256,         255, 256,   256,         256},
  {"FFFFFFFF",                   H, 0,    127,  32767,  2147483647,  0xFFFFFFFF,  255, 65535, 0xFFFFFFFF,  0xFFFFFFFF},
  {"-80000000",                  H, 0,    -128, -32768, -2147483648LL, -2147483648LL, 0, 0,   0,           0},
  {"0xFFFFFFFFFFFFFFFF",         H, 0,    127,  32767,  2147483647,  kI64Max,     255, 65535, 4294967295,  kU64Max},
  {"10000000000000000",          H, 0,    127,  32767,  2147483647,  kI64Max,     255, 65535, 4294967295,  kU64Max},
  {"-8000000000000000",          H, 0,    -128, -32768, -2147483648LL, kI64Min,   0,   0,     0,           0},
};

// With base 0 a leading 0 without a letter means octal, and reading stops at the first digit that
// does not belong: "0018" reads 001 and gives 1, "09" reads only the 0. "0400" is 256 and so
// saturates to 255 in uint8. In base 36 "zz" is 35 * 36 + 35 = 1295, for either case of the
// letters.
const SIntegerCase kBaseCases[] = {
  // Base 0 chooses from the prefix.
  {"0x10",                       B, 0,    16,   16,     16,          16,          16,  16,    16,          16},
  {"0X1f",                       B, 0,    31,   31,     31,          31,          31,  31,    31,          31},
  {"0b101",                      B, 0,    5,    5,      5,           5,           5,   5,     5,           5},
  {"0B11",                       B, 0,    3,    3,      3,           3,           3,   3,     3,           3},
  {"0o17",                       B, 0,    15,   15,     15,          15,          15,  15,    15,          15},
  {"0O7",                        B, 0,    7,    7,      7,           7,           7,   7,     7,           7},
  {"017",                        B, 0,    15,   15,     15,          15,          15,  15,    15,          15},
  {"0018",                       B, 0,    1,    1,      1,           1,           1,   1,     1,           1},
  {"09",                         B, 0,    0,    0,      0,           0,           0,   0,     0,           0},
  {"08",                         B, 0,    0,    0,      0,           0,           0,   0,     0,           0},
  {"0",                          B, 0,    0,    0,      0,           0,           0,   0,     0,           0},
  {"0z",                         B, 0,    0,    0,      0,           0,           0,   0,     0,           0},
  {"10",                         B, 0,    10,   10,     10,          10,          10,  10,    10,          10},
  {"-017",                       B, 0,    -15,  -15,    -15,         -15,         0,   0,     0,           0},
  {"-0x10",                      B, 0,    -16,  -16,    -16,         -16,         0,   0,     0,           0},
  {"0x",                         B, 0,    0,    0,      0,           0,           0,   0,     0,           0},
  {"0b",                         B, 0,    0,    0,      0,           0,           0,   0,     0,           0},
  {"0b2",                        B, 0,    0,    0,      0,           0,           0,   0,     0,           0},
  {"0o8",                        B, 0,    0,    0,      0,           0,           0,   0,     0,           0},
  {"0377",                       B, 0,    127,  255,    255,         255,         255, 255,   255,         255},
  {"0400",                       B, 0,    127,  256,    256,         256,         255, 256,   256,         256},
  {"+10",                        B, 0,    0,    0,      0,           0,           0,   0,     0,           0},
  // Other bases: only base 2 knows a prefix ("0b"), base 16 "0x".
  {"0b101",                      B, 2,    5,    5,      5,           5,           5,   5,     5,           5},
  {"101",                        B, 2,    5,    5,      5,           5,           5,   5,     5,           5},
  {"1021",                       B, 2,    2,    2,      2,           2,           2,   2,     2,           2},
  {"17",                         B, 8,    15,   15,     15,          15,          15,  15,    15,          15},
  {"0o17",                       B, 8,    0,    0,      0,           0,           0,   0,     0,           0},
  {"0x10",                       B, 10,   0,    0,      0,           0,           0,   0,     0,           0},
  {"0b101",                      B, 10,   0,    0,      0,           0,           0,   0,     0,           0},
  {"zz",                         B, 36,   127,  1295,   1295,        1295,        255, 1295,  1295,        1295},
  {"ZZ",                         B, 36,   127,  1295,   1295,        1295,        255, 1295,  1295,        1295},
  {"11111111",                   B, 2,    127,  255,    255,         255,         255, 255,   255,         255},
  // Bases outside 0 and 2..36 read nothing.
  {"1",                          B, 1,    0,    0,      0,           0,           0,   0,     0,           0},
  {"1",                          B, 37,   0,    0,      0,           0,           0,   0,     0,           0},
  {"1",                          B, -16,  0,    0,      0,           0,           0,   0,     0,           0},
};
// clang-format on

TEST(ValueTextInteger, DecimalTable)
{
  // These rows cover three rules. A lone minus is the only sign accepted, so "+12" reads nothing
  // and gives 0. Digits count up to the first other character, so "0x1F" gives 0. Values outside
  // the type go to its nearest end, which for a negative number in an unsigned type is 0.
  for (const SIntegerCase& c : kDecimalCases)
    CheckIntegerCase(c);
}

TEST(ValueTextInteger, HexTable)
{
  for (const SIntegerCase& c : kHexCases)
    CheckIntegerCase(c);
}

TEST(ValueTextInteger, BaseTable)
{
  for (const SIntegerCase& c : kBaseCases)
    CheckIntegerCase(c);
}

// Null reads as empty text, so each parser tried here returns 0, also with base 0, where the
// parser looks at the first characters to find a prefix.
TEST(ValueTextInteger, NullPointerAndEmbeddedNul)
{
  const char* none = nullptr;
  EXPECT_EQ(qor::ParseInt32(none), 0);
  EXPECT_EQ(qor::ParseInt(none, 0), 0);
  EXPECT_EQ(qor::ParseHexUInt64(none), 0u);
  // A view ends where the NUL-terminated text would.
  EXPECT_EQ(qor::ParseInt32(std::string_view("12\0"
                                             "3",
                                             4)),
            12);
  // Split for the same reason, as "\02" would be a single character. The five characters are 0, x,
  // 1, NUL and 2, and the prefix and one digit are used.
  EXPECT_EQ(qor::ParseInt(std::string("0x1\0"
                                      "2",
                                      5),
                          0),
            1);
}

TEST(ValueTextInteger, FormatAndRoundTrip)
{
  EXPECT_EQ(qor::Int8ToString(-5), "-5");
  EXPECT_EQ(qor::UInt8ToString(200), "200");
  // An 8-bit integer is a character type in C++, so a formatter built on stream output would write
  // the letter for 65.
  EXPECT_EQ(qor::Int8ToString(65), "65"); // a number, not 'A'
  EXPECT_EQ(qor::Int16ToString(-32768), "-32768");
  // Written as a difference because 2147483648 does not fit an int, so its negation would have a
  // wider type.
  EXPECT_EQ(qor::Int32ToString(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(qor::Int64ToString(kI64Min), "-9223372036854775808");
  EXPECT_EQ(qor::UInt16ToString(65535), "65535");
  EXPECT_EQ(qor::UInt32ToString(4294967295u), "4294967295");
  EXPECT_EQ(qor::UInt64ToString(kU64Max), "18446744073709551615");

  // The unary plus in the message promotes 8-bit values to int, so a failure prints a number
  // instead of a character.
  auto roundTrip = [](auto value, auto format, auto parse) { EXPECT_EQ(parse(format(value)), value) << +value; };
  // A fixed seed gives the same values in every run, so a failure can be repeated.
  std::mt19937_64 random(7);
  for (int i = 0; i < 2000; ++i) {
    // Shifting by 0 to 63 places spreads the values over all lengths. Unshifted 64-bit numbers
    // would nearly all have 18 to 20 digits, and short ones would hardly be tested.
    const uint64_t bits = random() >> (random() % 64);
    // The cast keeps the low bits, so one random number serves every width, and signed types get
    // negative values as well.
    roundTrip(static_cast<int8_t>(bits), QOR_FN(Int8ToString), QOR_FN(ParseInt8));
    roundTrip(static_cast<int16_t>(bits), QOR_FN(Int16ToString), QOR_FN(ParseInt16));
    roundTrip(static_cast<int32_t>(bits), QOR_FN(Int32ToString), QOR_FN(ParseInt32));
    roundTrip(static_cast<int64_t>(bits), QOR_FN(Int64ToString), QOR_FN(ParseInt64));
    roundTrip(static_cast<uint8_t>(bits), QOR_FN(UInt8ToString), QOR_FN(ParseUInt8));
    roundTrip(static_cast<uint16_t>(bits), QOR_FN(UInt16ToString), QOR_FN(ParseUInt16));
    roundTrip(static_cast<uint32_t>(bits), QOR_FN(UInt32ToString), QOR_FN(ParseUInt32));
    roundTrip(bits, QOR_FN(UInt64ToString), QOR_FN(ParseUInt64));
  }
  // The ends of the range are listed because random values would practically never hit them.
  for (int64_t v : {kI64Min, kI64Min + 1, int64_t{-1}, int64_t{0}, kI64Max})
    roundTrip(v, QOR_FN(Int64ToString), QOR_FN(ParseInt64));
}

// ---------------------------------------------------------------------------
// Bool

TEST(ValueTextBool, ParseTable)
{
  struct SCase
  {
    // A std::string so that the rows with an embedded NUL keep their full length in the
    // string-view form.
    std::string text;
    bool expected;
  };
  // A word counts only when it is complete, in either case: "true", "yes", "t" and "y" are true,
  // but "ye" and "truex" are not. Otherwise the leading decimal digits decide, and a value other
  // than 0 is true. "0x1" yields its 0 and is false, and "-1" does not begin with a digit. A
  // number too large for any integer type must stay true and not wrap to 0.
  const SCase cases[] = {
      {"true", true},
      {"TRUE", true},
      {"tRuE", true},
      {"Yes", true},
      {"y", true},
      {"T", true},
      {"false", false},
      {"FALSE", false},
      {"No", false},
      {"f", false},
      {"N", false},
      {"1", true},
      {"2", true},
      {"300", true},
      {"01", true},
      {"1abc", true},
      {"99999999999999999999999", true},
      {"0", false},
      {"00", false},
      {"0x1", false},
      {"off", false},
      {"on", false},
      {"", false},
      {"-1", false},
      {" 1", false},
      {"+1", false},
      {"yes ", false},
      {"truex", false},
      {"ye", false},
      {std::string("true\0x", 6), true},
      {std::string("0\0"
                   "1",
                   3),
       false},
  };
  for (const SCase& c : cases) {
    // For the rows with a NUL the view has more characters than the pointer form can see. Both
    // must agree, so the view form has to stop at the NUL too.
    EXPECT_EQ(qor::ParseBool(std::string_view(c.text)), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(qor::ParseBool(c.text.c_str()), c.expected) << '"' << c.text << '"';
  }
  EXPECT_FALSE(qor::ParseBool(static_cast<const char*>(nullptr)));
}

TEST(ValueTextBool, Format)
{
  EXPECT_EQ(qor::BoolToString(true), "true");
  EXPECT_EQ(qor::BoolToString(false), "false");
  EXPECT_TRUE(qor::ParseBool(qor::BoolToString(true)));
  EXPECT_FALSE(qor::ParseBool(qor::BoolToString(false)));
}

// ---------------------------------------------------------------------------
// Floating point

// Equal as values, with NaN equal to NaN and the sign of zero significant.
template <typename T>
bool SameFloating(T a, T b)
{
  // NaN is unequal to itself under ==, so it needs its own test. Asking for either value to be NaN
  // makes a NaN against a number come out false here.
  if (std::isnan(a) || std::isnan(b))
    return std::isnan(a) && std::isnan(b);
  // 0.0 == -0.0 is true in floating point, so the sign bit is compared as well. Without it a
  // parser that loses the minus of "-0" would pass.
  return a == b && std::signbit(a) == std::signbit(b);
}

TEST(ValueTextFloating, ParseDoubleTable)
{
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  struct SCase
  {
    std::string text;
    double expected;
  };
  // The longest valid start of the text is read: "1e" is 1 because the exponent has no digits, and
  // "infinit" is read as "inf". Range cannot be judged by the exponent alone: "100000e-330" is
  // 1e-325 and gives zero, while a 1 after 400 zeros with e401 is exactly 1. The smallest
  // subnormal is about 4.9e-324, so 3e-324 rounds up to it and 2e-324 falls below half of it and
  // gives zero.
  const SCase cases[] = {
      {"2.5", 2.5},
      {"-2.5", -2.5},
      {"2.5 m", 2.5},
      {"0.1", 0.1},
      {"1.5e3", 1500.0},
      {"1.5E+3", 1500.0},
      {"15e-1", 1.5},
      {".5", 0.5},
      {"5.", 5.0},
      {"1e", 1.0},
      {"1e+", 1.0},
      {"-0", -0.0},
      // No number at the start.
      {"abc", 0.0},
      {"", 0.0},
      {" 1", 0.0},
      {"+1", 0.0},
      {"-", 0.0},
      {"0x1p3", 0.0}, // hexadecimal floating point is not a decimal form: reads the "0"
      // Specials.
      {"inf", inf},
      {"-INF", -inf},
      {"Infinity", inf},
      {"infinit", inf},
      {"nan", nan},
      {"-NaN", nan},
      {"nan(abc_1)", nan},
      // Beyond the range: infinity; below the smallest subnormal: zero.
      {"1e400", inf},
      {"-1e400", -inf},
      {"1.8e308", inf},
      {"0.000001e400", inf},
      {"1e999999999999999999999", inf},
      {"1e-400", 0.0},
      {"-1e-400", -0.0},
      {"2e-324", 0.0},
      {"100000e-330", 0.0},
      {"123456789012345678901234567890e-400", 0.0},
      {"0.00000000001e-320", 0.0},
      {"1e-99999999999999999999", 0.0},
      {"0e999999", 0.0},
      // Range ends.
      {"1.7976931348623157e308", std::numeric_limits<double>::max()},
      {"2.2250738585072014e-308", std::numeric_limits<double>::min()},
      {"4.9e-324", std::numeric_limits<double>::denorm_min()},
      {"3e-324", std::numeric_limits<double>::denorm_min()},
      // Many digits are still read correctly rounded.
      {"1" + std::string(400, '0') + "e-400", 1.0},
      {"0." + std::string(400, '0') + "1e401", 1.0},
  };
  for (const SCase& c : cases) {
    // Compared with SameFloating, since EXPECT_EQ would reject the NaN rows and accept a zero with
    // the wrong sign.
    EXPECT_TRUE(SameFloating(qor::ParseDouble(std::string_view(c.text)), c.expected))
        << '"' << c.text << "\" gives " << qor::ParseDouble(c.text);
    EXPECT_TRUE(SameFloating(qor::ParseDouble(c.text.c_str()), c.expected)) << '"' << c.text << '"';
  }
  EXPECT_EQ(qor::ParseDouble(static_cast<const char*>(nullptr)), 0.0);
}

TEST(ValueTextFloating, ParseFloatTable)
{
  constexpr float inf = std::numeric_limits<float>::infinity();
  struct SCase
  {
    const char* text;
    float expected;
  };
  // The largest float is about 3.4028e38, so 3.4e38 is kept and 3.5e38 becomes infinity. The
  // smallest subnormal is about 1.4e-45; 1e-46 is less than half of it and gives a zero that keeps
  // the sign of the text. These limits are far inside the range of double, so a plain double
  // result would not pass.
  const SCase cases[] = {
      {"0.1", 0.1f},       {"2.5 m", 2.5f},   {"3.4e38", 3.4e38f},
      {"3.5e38", inf},     {"1e39", inf},     {"-1e39", -inf},
      {"1e-46", 0.0f},     {"-1e-46", -0.0f}, {"1.4e-45", std::numeric_limits<float>::denorm_min()},
      {"1e-40", 1e-40f}, // subnormal, kept
      {"-INFINITY", -inf}, {"abc", 0.0f},
  };
  for (const SCase& c : cases)
    EXPECT_TRUE(SameFloating(qor::ParseFloat(c.text), c.expected))
        << '"' << c.text << "\" gives " << qor::ParseFloat(c.text);
  EXPECT_TRUE(std::isnan(qor::ParseFloat("NAN")));
}

TEST(ValueTextFloating, FormatTable)
{
  struct SCase
  {
    double value;
    const char* expected;
  };
  // The text is the shortest one that reads back as the same value, so 0.1 is not followed by its
  // rounding digits. Large and small magnitudes switch to an exponent of at least two digits,
  // hence "1e-07". Negative zero keeps its sign, which the round trip below needs.
  const SCase cases[] = {
      {1.0, "1"},
      {0.1, "0.1"},
      {-2.5, "-2.5"},
      {1e21, "1e+21"},
      {1e-7, "1e-07"},
      {-0.0, "-0"},
      {123456.789, "123456.789"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(qor::DoubleToString(c.value), c.expected);
  // The float has to be formatted as a float. Widened to double first, 0.1f would need many more
  // digits, starting 0.100000001.
  EXPECT_EQ(qor::FloatToString(0.1f), "0.1");
  EXPECT_EQ(qor::FloatToString(1.0f), "1");
  EXPECT_EQ(qor::FloatToString(3.4028235e38f), "3.4028235e+38");
}

// Everything the formatters write, the parsers read back unchanged (bit for
// bit for finite values and infinities; NaN stays NaN).
TEST(ValueTextFloating, RoundTrip)
{
  // Formats, parses and compares with SameFloating, so a lost sign of zero fails and a NaN only
  // has to come back as some NaN.
  auto checkDouble = [](double v) {
    const double back = qor::ParseDouble(qor::DoubleToString(v));
    EXPECT_TRUE(SameFloating(back, v)) << qor::DoubleToString(v);
  };
  auto checkFloat = [](float v) {
    const float back = qor::ParseFloat(qor::FloatToString(v));
    EXPECT_TRUE(SameFloating(back, v)) << qor::FloatToString(v);
  };
  // Named values first: zero with both signs, a fraction without an exact binary form, both ends
  // of the normal range, the smallest subnormals and the specials.
  for (double v : {0.0, -0.0, 0.1, 1.0 / 3.0, std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                   std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
                   std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()})
    checkDouble(v);
  for (float v : {0.0f, -0.0f, 0.1f, std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                  std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity()})
    checkFloat(v);

  std::mt19937_64 random(11);
  for (int i = 0; i < 20000; ++i) {
    // Random bits instead of random numbers: each exponent is equally likely, so tiny, huge and
    // NaN values all turn up, where a uniform range would give almost only large ones.
    const uint64_t bits = random();
    double d;
    // Copying the bytes is the defined way to reinterpret the bits; reading them through a double
    // pointer would break the aliasing rules.
    std::memcpy(&d, &bits, sizeof d);
    checkDouble(d);
    // The upper half of the same number becomes a float, giving that type its own spread of
    // exponents.
    const auto bits32 = static_cast<uint32_t>(bits >> 32);
    float f;
    std::memcpy(&f, &bits32, sizeof f);
    checkFloat(f);
  }
}

// ---------------------------------------------------------------------------
// GUID

constexpr qor::SGuid kGuid = qor::MakeGuid(0x6B29FC40, 0xCA47, 0x1067, 0xB3, 0x1D, 0x00, 0xDD, 0x01, 0x06, 0x62, 0xDA);

// Ties the fields to the text form: the first three are numbers, and the eight bytes of Data4 are
// split into the last two groups, B31D and 00DD010662DA. The formatter writes capitals and braces.
TEST(ValueTextGuid, MakeAndNull)
{
  EXPECT_EQ(kGuid.Data1, 0x6B29FC40u);
  EXPECT_EQ(kGuid.Data2, 0xCA47u);
  EXPECT_EQ(kGuid.Data3, 0x1067u);
  const uint8_t data4[8] = {0xB3, 0x1D, 0x00, 0xDD, 0x01, 0x06, 0x62, 0xDA};
  EXPECT_EQ(std::memcmp(kGuid.Data4, data4, 8), 0);
  const qor::SGuid none = qor::NullGuid();
  const uint8_t zeros[16] = {};
  // Comparing 16 bytes takes in the whole structure, since 4 + 2 + 2 + 8 leaves no room for
  // padding.
  EXPECT_EQ(std::memcmp(&none, zeros, 16), 0);
  EXPECT_EQ(qor::GuidToString(none), "{00000000-0000-0000-0000-000000000000}");
  EXPECT_EQ(qor::GuidToString(kGuid), "{6B29FC40-CA47-1067-B31D-00DD010662DA}");
}

TEST(ValueTextGuid, ParseTable)
{
  struct SCase
  {
    std::string text;
    bool valid; // kGuid when valid, else the all-zero GUID
  };
  // An opening brace is optional, then 32 digits are read in groups of 8, 4, 4, 4 and 12, with at
  // most one hyphen in each gap. Each hyphen may be left out by itself, but none may stand inside
  // a group. Reading ends with the last digit, so a missing brace or text after it does no harm.
  // The row with a NUL is split so that "\062" is not read as one octal escape.
  const SCase cases[] = {
      {"{6B29FC40-CA47-1067-B31D-00DD010662DA}", true},
      {"6b29fc40-ca47-1067-b31d-00dd010662da", true},
      {"6B29FC40CA471067B31D00DD010662DA", true},
      {"{6B29FC40CA471067B31D00DD010662DA}", true},
      {"6B29FC40-CA471067-B31D00DD010662DA", true},        // hyphens independent of each other
      {"{6B29FC40CA47-1067B31D-00DD010662DA", true},       // closing brace not needed
      {"6B29FC40-CA47-1067-B31D-00DD010662DA}junk", true}, // nothing after the 32nd digit is examined
      {"6B29FC40-CA47-1067-B31D-00DD010662DAFF", true},
      {"6B29FC40-CA47-1067-B31D-00DD010662D", false}, // last digit missing
      {"{6B29FC40-CA47-1067-B31D-00DD010662D}", false},
      {"6B29FC40-CA47-1067-B31D-00DD010662DG", false},
      {"6B29FC40--CA47-1067-B31D-00DD010662DA", false}, // one hyphen per gap at most
      {"6B29FC4-0CA47-1067-B31D-00DD010662DA", false},  // hyphen inside a group
      {"6B29FC40-CA47-1067-B31D00-DD010662DA", false},  // 12-digit group split
      {"-6B29FC40-CA47-1067-B31D-00DD010662DA", false},
      {"{{6B29FC40-CA47-1067-B31D-00DD010662DA}", false},
      {" {6B29FC40-CA47-1067-B31D-00DD010662DA}", false},
      {"(6B29FC40-CA47-1067-B31D-00DD010662DA)", false},
      {"{6B29FC40 CA47 1067 B31D 00DD010662DA}", false},
      {std::string("6B29FC40CA471067B31D00DD0106\0"
                   "62DA",
                   33),
       false},
      {"", false},
      {"{", false},
  };
  for (const SCase& c : cases) {
    // A text that cannot be read gives the all-zero GUID, so a caller cannot tell it from a valid
    // text made of zeros.
    const qor::SGuid expected = c.valid ? kGuid : qor::NullGuid();
    EXPECT_EQ(qor::ParseGuid(std::string_view(c.text)), expected) << c.text;
    EXPECT_EQ(qor::ParseGuid(c.text.c_str()), expected) << c.text;
  }
  EXPECT_EQ(qor::ParseGuid(static_cast<const char*>(nullptr)), qor::NullGuid());
}

TEST(ValueTextGuid, RoundTrip)
{
  std::mt19937_64 random(3);
  for (int i = 0; i < 1000; ++i) {
    qor::SGuid guid;
    // Two 64-bit numbers fill the two halves of the 16 bytes, so every field takes random values,
    // including ones that need leading zeros in the text.
    const uint64_t a = random(), b = random();
    std::memcpy(&guid, &a, 8);
    std::memcpy(reinterpret_cast<char*>(&guid) + 8, &b, 8);
    const std::string text = qor::GuidToString(guid);
    // 32 digits, four hyphens and two braces make 38. A field written without its leading zeros
    // would make the text shorter.
    ASSERT_EQ(text.size(), 38u);
    EXPECT_EQ(qor::ParseGuid(text), guid) << text;
  }
}

TEST(ValueTextGuid, HexDigitsOfEveryByte)
{
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const bool decimal = b >= '0' && b <= '9';
    const bool upper = b >= 'A' && b <= 'F';
    const bool lower = b >= 'a' && b <= 'f';
    EXPECT_EQ(qor::IsHexDigit(c), decimal || upper || lower) << b;
    // A character that is no digit has the value 0, the same as '0', so IsHexDigit must be asked
    // to tell them apart. For 'b' the sum is 98 - 97 + 10 = 11.
    const int expected = decimal ? b - '0' : upper ? b - 'A' + 10 : lower ? b - 'a' + 10 : 0;
    EXPECT_EQ(qor::HexDigitValue(c), expected) << b;
  }
}

// ---------------------------------------------------------------------------
// Geometry

TEST(Geometry, ConstructionAndSize)
{
  // Checked by the compiler: the default values are zero, and both construction and comparison
  // must stay usable in constant expressions, or this no longer builds.
  static_assert(qor::CRect() == qor::CRect(0, 0, 0, 0));
  static_assert(qor::CPoint() == qor::CPoint(0, 0) && qor::CSize() == qor::CSize(0, 0));

  // The rectangle stores its edges and not its size: right is 2 + 4 = 6 and bottom is 3 + 5 = 8.
  const qor::CRect r(qor::CPoint(2, 3), qor::CSize(4, 5));
  EXPECT_EQ(r, qor::CRect(2, 3, 6, 8));
  EXPECT_EQ(r.Width(), 4);
  EXPECT_EQ(r.Height(), 5);
  EXPECT_EQ(r.Size(), qor::CSize(4, 5));

  qor::CRect s;
  s.SetRect(-1, -2, 3, 4);
  EXPECT_EQ(s, qor::CRect(-1, -2, 3, 4));
  EXPECT_EQ(s.Size(), qor::CSize(4, 6));
  // An inverted rectangle has a negative width, as stored.
  EXPECT_EQ(qor::CRect(5, 5, 2, 1).Size(), qor::CSize(-3, -4));
}

TEST(Geometry, PtInRectExcludesRightAndBottom)
{
  const qor::CRect r(qor::CPoint(2, 3), qor::CSize(4, 5));
  struct SCase
  {
    qor::CPoint point;
    bool inside;
  };
  // The rectangle covers x from 2 up to but not including 6, and y from 3 up to but not including
  // 8. So (5, 7) is the last point inside, and rectangles that share an edge never both contain a
  // point on it.
  const SCase cases[] = {
      {{2, 3}, true},  {{5, 7}, true},  {{6, 3}, false}, {{2, 8}, false},
      {{1, 3}, false}, {{2, 2}, false}, {{6, 8}, false}, {{4, 5}, true},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(r.PtInRect(c.point), c.inside) << c.point.x << ", " << c.point.y;
  // With no width no x can satisfy 0 <= x < 0, so an empty rectangle does not even contain its own
  // corner.
  EXPECT_FALSE(qor::CRect().PtInRect(qor::CPoint()));
}

TEST(Geometry, OffsetAndInflate)
{
  qor::CRect r(1, 2, 3, 4);
  r.OffsetRect(10, -20);
  EXPECT_EQ(r, qor::CRect(11, -18, 13, -16));
  // Each edge moves outward by the given amount, so the width grows by twice that: 11 - 2 = 9 and
  // 13 + 2 = 15.
  r.InflateRect(2, 3);
  EXPECT_EQ(r, qor::CRect(9, -21, 15, -13));
  // Negative amounts move the edges inward. Both sides meet at 9 + 3 = 15 - 3 = 12, and top and
  // bottom meet at -17, which leaves an empty rectangle.
  r.InflateRect(-3, -4);
  EXPECT_EQ(r, qor::CRect(12, -17, 12, -17));
}

TEST(Geometry, PointArithmetic)
{
  // Every operator works on x and y separately, also with another point as the second operand. The
  // odd negative y shows the rounding: -9 / 4 gives -2 and -9 / 2 gives -4, where rounding down
  // would give -3 and -5.
  const qor::CPoint a(7, -9), b(2, 4);
  EXPECT_EQ(a + b, qor::CPoint(9, -5));
  EXPECT_EQ(a - b, qor::CPoint(5, -13));
  EXPECT_EQ(a * b, qor::CPoint(14, -36));
  EXPECT_EQ(a / b, qor::CPoint(3, -2)); // truncating toward zero
  EXPECT_EQ(a * 3, qor::CPoint(21, -27));
  EXPECT_EQ(a / 2, qor::CPoint(3, -4));
  EXPECT_TRUE(a != b);
  EXPECT_FALSE(a == b);
}

// Values from a file can be anything: no operation is undefined behaviour
// (the sanitizer build would stop here) and none crashes.
TEST(Geometry, ExtremeValuesWrapAndNeverTrap)
{
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // Sums that leave the range come back at the other end: the largest value plus 1 is the
  // smallest, and the smallest minus 1 is the largest. Plain signed arithmetic would be undefined
  // here.
  EXPECT_EQ(qor::CPoint(kMax, kMin) + qor::CPoint(1, -1), qor::CPoint(kMin, kMax));
  EXPECT_EQ(qor::CPoint(kMin, 0) - qor::CPoint(1, 0), qor::CPoint(kMax, 0));
  // Twice 2^31 - 1 is 2^32 - 2, whose low 32 bits read as -2.
  EXPECT_EQ(qor::CPoint(kMax, 2) * 2, qor::CPoint(-2, 4));
  EXPECT_EQ(qor::CPoint(5, -5) / 0, qor::CPoint(0, 0));
  // Division by zero gives 0 in that coordinate only; the other is still divided as usual, 6 / 2 =
  // 3.
  EXPECT_EQ(qor::CPoint(5, 6) / qor::CPoint(0, 2), qor::CPoint(0, 3));
  // The smallest value has no positive counterpart in 32 bits, so its quotient by -1 wraps back to
  // itself. A bare machine division traps on this pair on common processors, so it needs a path of
  // its own.
  EXPECT_EQ(qor::CPoint(kMin, kMax) / -1, qor::CPoint(kMin, -kMax));
  // The true width is 2^32 - 1, which wraps to -1, so a very wide rectangle can look inverted.
  EXPECT_EQ(qor::CRect(kMin, kMin, kMax, kMax).Width(), -1);
  qor::CRect r(kMax, 0, kMax, 0);
  r.OffsetRect(1, 0);
  EXPECT_EQ(r.left, kMin);
  // Both vertical edges are at the smallest value after the move. The left one subtracts the
  // amount and gets 0; the right one adds it, and the sum of -2^32 wraps to 0 as well.
  r.InflateRect(kMin, 0);
  EXPECT_EQ(r, qor::CRect(0, 0, 0, 0));
}

} // namespace
