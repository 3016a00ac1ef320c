#pragma once

// Value text conversions: the one set of conversions between text and bool,
// integers of every width, float, double and GUID that settings files, XML
// attributes, tag definitions, keyword headers and the recording formats use.
//
// Parsers never fail: a text that holds no value gives 0, false or the all-zero
// GUID, and callers that must tell a bad value from a zero check the text
// themselves. Each parser takes a string view or a NUL-terminated text (a null
// pointer reads as an empty text); an embedded NUL ends the text in either form.
// Nothing here depends on the C locale: integers are read by our own parser,
// floating point by std::from_chars, and every formatter uses {fmt}.
//
// Integer text:
//  - Signed types accept one leading '-'; unsigned types accept no sign. A '+'
//    or leading whitespace makes the text hold no value.
//  - Base 16 skips a "0x"/"0X" directly after the sign, base 2 a "0b"/"0B"; no
//    other base recognises a prefix.
//  - Base 0 decides from the text: "0x" gives 16, "0b" 2, "0o" 8 (prefix
//    skipped); a '0' followed by 0..7 gives 8 (digits after that '0'); a '0'
//    followed by anything else, or alone, is the value 0; everything else is
//    base 10. So "017" is 15 and "09" is 0.
//  - Digits are 0-9 and letters of either case for 10..35, counted only when
//    below the base; reading stops at the first other byte. No digit gives 0.
//    A base outside 0 and 2..36 reads no digit.
//  - Overflow saturates to the type's maximum, or its minimum for a negative
//    value ("300" is 255 as uint8, "-200" is -128 as int8, "FF" is 127 as a
//    hexadecimal int8).

#include "core/base/Guid.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace qor {

namespace detail {
inline std::string_view TextView(const char* text) noexcept
{
  return text ? std::string_view(text, std::strlen(text)) : std::string_view();
}
} // namespace detail

// ---------------------------------------------------------------------------
// GUID utilities

constexpr SGuid NullGuid() noexcept
{
  return SGuid{};
}

constexpr SGuid MakeGuid(uint32_t data1, uint16_t data2, uint16_t data3, uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3,
                         uint8_t b4, uint8_t b5, uint8_t b6, uint8_t b7) noexcept
{
  return SGuid{data1, data2, data3, {b0, b1, b2, b3, b4, b5, b6, b7}};
}

// 0-9, A-F and a-f.
constexpr bool IsHexDigit(char c) noexcept
{
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The value 0..15 of a hexadecimal digit of either case; 0 for every other byte.
constexpr int HexDigitValue(char c) noexcept
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return 0;
}

// ---------------------------------------------------------------------------
// Text to value

// "true", "yes", "y", "t" give true and "false", "no", "f", "n" false (whole
// text, ASCII case-insensitive); otherwise true exactly when the leading decimal
// digits denote a number other than zero (a text not starting with a digit is
// false).
bool ParseBool(std::string_view text) noexcept;
inline bool ParseBool(const char* text) noexcept
{
  return ParseBool(detail::TextView(text));
}

// Decimal floating point as std::from_chars reads it in its general format:
// optional '-', digits with an optional fraction and exponent, or "nan",
// "nan(chars)", "inf", "infinity" in any case. Correctly rounded; beyond the
// range of the type gives an infinity of the right sign, below its smallest
// subnormal a zero of the right sign. The rest of the text after the number is
// ignored; a text that does not start with a number (blanks and '+' included)
// gives 0.
float ParseFloat(std::string_view text) noexcept;
double ParseDouble(std::string_view text) noexcept;
inline float ParseFloat(const char* text) noexcept
{
  return ParseFloat(detail::TextView(text));
}
inline double ParseDouble(const char* text) noexcept
{
  return ParseDouble(detail::TextView(text));
}

// Integers in base 10 (see the rules at the top).
int8_t ParseInt8(std::string_view text) noexcept;
int16_t ParseInt16(std::string_view text) noexcept;
int32_t ParseInt32(std::string_view text) noexcept;
int64_t ParseInt64(std::string_view text) noexcept;
uint8_t ParseUInt8(std::string_view text) noexcept;
uint16_t ParseUInt16(std::string_view text) noexcept;
uint32_t ParseUInt32(std::string_view text) noexcept;
uint64_t ParseUInt64(std::string_view text) noexcept;

// Integers in base 16, with an optional "0x" or "0X" after the sign.
int8_t ParseHexInt8(std::string_view text) noexcept;
int16_t ParseHexInt16(std::string_view text) noexcept;
int32_t ParseHexInt32(std::string_view text) noexcept;
int64_t ParseHexInt64(std::string_view text) noexcept;
uint8_t ParseHexUInt8(std::string_view text) noexcept;
uint16_t ParseHexUInt16(std::string_view text) noexcept;
uint32_t ParseHexUInt32(std::string_view text) noexcept;
uint64_t ParseHexUInt64(std::string_view text) noexcept;

// Integers in the given base; base 0 detects it from a prefix. The signed
// 32-bit form is ParseInt.
int8_t ParseInt8(std::string_view text, int base) noexcept;
int16_t ParseInt16(std::string_view text, int base) noexcept;
int32_t ParseInt(std::string_view text, int base) noexcept;
int64_t ParseInt64(std::string_view text, int base) noexcept;
uint8_t ParseUInt8(std::string_view text, int base) noexcept;
uint16_t ParseUInt16(std::string_view text, int base) noexcept;
uint32_t ParseUInt32(std::string_view text, int base) noexcept;
uint64_t ParseUInt64(std::string_view text, int base) noexcept;

// The same for NUL-terminated texts.
// clang-format off
inline int8_t ParseInt8(const char* text) noexcept { return ParseInt8(detail::TextView(text)); }
inline int16_t ParseInt16(const char* text) noexcept { return ParseInt16(detail::TextView(text)); }
inline int32_t ParseInt32(const char* text) noexcept { return ParseInt32(detail::TextView(text)); }
inline int64_t ParseInt64(const char* text) noexcept { return ParseInt64(detail::TextView(text)); }
inline uint8_t ParseUInt8(const char* text) noexcept { return ParseUInt8(detail::TextView(text)); }
inline uint16_t ParseUInt16(const char* text) noexcept { return ParseUInt16(detail::TextView(text)); }
inline uint32_t ParseUInt32(const char* text) noexcept { return ParseUInt32(detail::TextView(text)); }
inline uint64_t ParseUInt64(const char* text) noexcept { return ParseUInt64(detail::TextView(text)); }
inline int8_t ParseHexInt8(const char* text) noexcept { return ParseHexInt8(detail::TextView(text)); }
inline int16_t ParseHexInt16(const char* text) noexcept { return ParseHexInt16(detail::TextView(text)); }
inline int32_t ParseHexInt32(const char* text) noexcept { return ParseHexInt32(detail::TextView(text)); }
inline int64_t ParseHexInt64(const char* text) noexcept { return ParseHexInt64(detail::TextView(text)); }
inline uint8_t ParseHexUInt8(const char* text) noexcept { return ParseHexUInt8(detail::TextView(text)); }
inline uint16_t ParseHexUInt16(const char* text) noexcept { return ParseHexUInt16(detail::TextView(text)); }
inline uint32_t ParseHexUInt32(const char* text) noexcept { return ParseHexUInt32(detail::TextView(text)); }
inline uint64_t ParseHexUInt64(const char* text) noexcept { return ParseHexUInt64(detail::TextView(text)); }
inline int8_t ParseInt8(const char* text, int base) noexcept { return ParseInt8(detail::TextView(text), base); }
inline int16_t ParseInt16(const char* text, int base) noexcept { return ParseInt16(detail::TextView(text), base); }
inline int32_t ParseInt(const char* text, int base) noexcept { return ParseInt(detail::TextView(text), base); }
inline int64_t ParseInt64(const char* text, int base) noexcept { return ParseInt64(detail::TextView(text), base); }
inline uint8_t ParseUInt8(const char* text, int base) noexcept { return ParseUInt8(detail::TextView(text), base); }
inline uint16_t ParseUInt16(const char* text, int base) noexcept { return ParseUInt16(detail::TextView(text), base); }
inline uint32_t ParseUInt32(const char* text, int base) noexcept { return ParseUInt32(detail::TextView(text), base); }
inline uint64_t ParseUInt64(const char* text, int base) noexcept { return ParseUInt64(detail::TextView(text), base); }
// clang-format on

// An optional '{', then 32 hexadecimal digits in the groups 8-4-4-4-12, each
// group optionally followed by '-' (hyphens independent of each other), each
// group read most significant digit first. Nothing after the 32nd digit is
// examined. A missing digit gives the all-zero GUID.
SGuid ParseGuid(std::string_view text) noexcept;
inline SGuid ParseGuid(const char* text) noexcept
{
  return ParseGuid(detail::TextView(text));
}

// ---------------------------------------------------------------------------
// Value to text ({fmt}, locale-free)

// "true" or "false".
std::string BoolToString(bool value);
// The shortest text that reads back to the same value: 1.0 -> "1", 0.1 ->
// "0.1", exponent form for very large and small magnitudes ("1e+21"), "inf",
// "-inf", "nan".
std::string FloatToString(float value);
std::string DoubleToString(double value);
// Decimal, '-' for negatives; 8-bit values as numbers, never as characters.
std::string Int8ToString(int8_t value);
std::string Int16ToString(int16_t value);
std::string Int32ToString(int32_t value);
std::string Int64ToString(int64_t value);
std::string UInt8ToString(uint8_t value);
std::string UInt16ToString(uint16_t value);
std::string UInt32ToString(uint32_t value);
std::string UInt64ToString(uint64_t value);
// "{6B29FC40-CA47-1067-B31D-00DD010662DA}": upper case, inside braces.
std::string GuidToString(const SGuid& guid);

} // namespace qor
