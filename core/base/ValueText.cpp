#include "core/base/ValueText.h"

#include "core/base/StringUtils.h"

#include <charconv>
#include <limits>
#include <system_error>
#include <type_traits>

#include <fmt/format.h>

namespace qor {

namespace {

// The text up to its first NUL, so that a view and a NUL-terminated text with
// the same bytes read alike.
std::string_view UpToNul(std::string_view text) noexcept
{
  const std::size_t end = text.find('\0');
  return end == std::string_view::npos ? text : text.substr(0, end);
}

// Value of an integer digit '0'-'9', 'a'-'z', 'A'-'Z'; 36 for every other byte
// (so it is never below a base).
constexpr int DigitValue(char c) noexcept
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'z')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z')
    return c - 'A' + 10;
  return 36;
}

// The integer reader behind every integer parser; the rules are in the header.
template <typename T>
T ParseInteger(std::string_view text, int base) noexcept
{
  static_assert(std::is_integral_v<T> && sizeof(T) <= sizeof(uint64_t));
  auto at = [text](std::size_t i) noexcept { return i < text.size() ? text[i] : '\0'; };

  std::size_t pos = 0;
  bool negative = false;
  if constexpr (std::is_signed_v<T>) {
    if (at(pos) == '-') {
      negative = true;
      ++pos;
    }
  }

  if (base == 0) {
    if (at(pos) != '0') {
      base = 10;
    } else {
      const char next = ToLowerAscii(at(pos + 1));
      if (next == 'x') {
        base = 16;
        pos += 2;
      } else if (next == 'b') {
        base = 2;
        pos += 2;
      } else if (next == 'o') {
        base = 8;
        pos += 2;
      } else if (next >= '0' && next <= '7') {
        base = 8;
        pos += 1;
      } else {
        return 0;
      }
    }
  } else if ((base == 16 || base == 2) && at(pos) == '0' && ToLowerAscii(at(pos + 1)) == (base == 16 ? 'x' : 'b')) {
    pos += 2;
  }
  if (base < 2 || base > 36)
    return 0;

  // The magnitude is accumulated unsigned against the largest magnitude the
  // sign allows; past it the value saturates and the remaining digits are
  // only skipped.
  using TUnsigned = std::make_unsigned_t<T>;
  const uint64_t limit = negative ? static_cast<uint64_t>(static_cast<TUnsigned>(std::numeric_limits<T>::max())) + 1
                                  : static_cast<uint64_t>(std::numeric_limits<T>::max());
  const auto ubase = static_cast<uint64_t>(base);
  uint64_t magnitude = 0;
  bool saturated = false;
  for (; pos < text.size(); ++pos) {
    const int digit = DigitValue(text[pos]);
    if (digit >= base)
      break;
    if (saturated)
      continue;
    const auto udigit = static_cast<uint64_t>(digit);
    if (magnitude > (limit - udigit) / ubase)
      saturated = true;
    else
      magnitude = magnitude * ubase + udigit;
  }

  if (saturated)
    return negative ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
  if (negative) // magnitude <= |min|: the unsigned negation wraps to the two's complement value
    return static_cast<T>(static_cast<TUnsigned>(TUnsigned{0} - static_cast<TUnsigned>(magnitude)));
  return static_cast<T>(magnitude);
}

// The result for a number std::from_chars found out of range: an infinity when
// its magnitude is at least 1, else a zero, each with the number's sign. The
// text [first, last) is the decimal number from_chars matched.
template <typename T>
T OutOfRangeResult(const char* first, const char* last) noexcept
{
  const bool negative = first < last && *first == '-';
  const char* p = negative ? first + 1 : first;
  auto isDigit = [](char c) noexcept { return c >= '0' && c <= '9'; };

  // Decimal exponent of the leading non-zero digit.
  bool found = false;
  int64_t leading = 0;
  int64_t integerDigits = 0;
  for (; p < last && isDigit(*p); ++p) {
    if (*p != '0')
      found = true;
    if (found)
      ++integerDigits;
  }
  if (found) {
    leading = integerDigits - 1;
  } else if (p < last && *p == '.') {
    ++p;
    int64_t zeros = 0;
    for (; p < last && *p == '0'; ++p)
      ++zeros;
    found = p < last && isDigit(*p);
    leading = -(zeros + 1);
  }
  for (; p < last && (isDigit(*p) || *p == '.'); ++p) {
  }

  // Explicit exponent, saturated far beyond any floating-point range.
  int64_t exponent = 0;
  if (p < last && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool negativeExponent = p < last && *p == '-';
    if (p < last && (*p == '-' || *p == '+'))
      ++p;
    for (; p < last && isDigit(*p); ++p) {
      if (exponent < 1'000'000'000)
        exponent = exponent * 10 + (*p - '0');
    }
    if (negativeExponent)
      exponent = -exponent;
  }

  const T magnitude = found && leading + exponent >= 0 ? std::numeric_limits<T>::infinity() : T{0};
  return negative ? -magnitude : magnitude;
}

template <typename T>
T ParseFloating(std::string_view text) noexcept
{
  const char* first = text.data();
  const char* last = first + text.size();
  T value{};
  const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec == std::errc())
    return value;
  if (ec == std::errc::result_out_of_range)
    return OutOfRangeResult<T>(first, end);
  return T{0};
}

} // namespace

bool ParseBool(std::string_view text) noexcept
{
  text = UpToNul(text);
  for (std::string_view word : {"true", "yes", "y", "t"}) {
    if (EqualsNoCase(text, word))
      return true;
  }
  for (std::string_view word : {"false", "no", "f", "n"}) {
    if (EqualsNoCase(text, word))
      return false;
  }
  // Only whether the number is zero matters, so no number is too large.
  for (char c : text) {
    if (c < '0' || c > '9')
      break;
    if (c != '0')
      return true;
  }
  return false;
}

float ParseFloat(std::string_view text) noexcept
{
  return ParseFloating<float>(text);
}

double ParseDouble(std::string_view text) noexcept
{
  return ParseFloating<double>(text);
}

// clang-format off
int8_t ParseInt8(std::string_view text) noexcept { return ParseInteger<int8_t>(text, 10); }
int16_t ParseInt16(std::string_view text) noexcept { return ParseInteger<int16_t>(text, 10); }
int32_t ParseInt32(std::string_view text) noexcept { return ParseInteger<int32_t>(text, 10); }
int64_t ParseInt64(std::string_view text) noexcept { return ParseInteger<int64_t>(text, 10); }
uint8_t ParseUInt8(std::string_view text) noexcept { return ParseInteger<uint8_t>(text, 10); }
uint16_t ParseUInt16(std::string_view text) noexcept { return ParseInteger<uint16_t>(text, 10); }
uint32_t ParseUInt32(std::string_view text) noexcept { return ParseInteger<uint32_t>(text, 10); }
uint64_t ParseUInt64(std::string_view text) noexcept { return ParseInteger<uint64_t>(text, 10); }

int8_t ParseHexInt8(std::string_view text) noexcept { return ParseInteger<int8_t>(text, 16); }
int16_t ParseHexInt16(std::string_view text) noexcept { return ParseInteger<int16_t>(text, 16); }
int32_t ParseHexInt32(std::string_view text) noexcept { return ParseInteger<int32_t>(text, 16); }
int64_t ParseHexInt64(std::string_view text) noexcept { return ParseInteger<int64_t>(text, 16); }
uint8_t ParseHexUInt8(std::string_view text) noexcept { return ParseInteger<uint8_t>(text, 16); }
uint16_t ParseHexUInt16(std::string_view text) noexcept { return ParseInteger<uint16_t>(text, 16); }
uint32_t ParseHexUInt32(std::string_view text) noexcept { return ParseInteger<uint32_t>(text, 16); }
uint64_t ParseHexUInt64(std::string_view text) noexcept { return ParseInteger<uint64_t>(text, 16); }

int8_t ParseInt8(std::string_view text, int base) noexcept { return ParseInteger<int8_t>(text, base); }
int16_t ParseInt16(std::string_view text, int base) noexcept { return ParseInteger<int16_t>(text, base); }
int32_t ParseInt(std::string_view text, int base) noexcept { return ParseInteger<int32_t>(text, base); }
int64_t ParseInt64(std::string_view text, int base) noexcept { return ParseInteger<int64_t>(text, base); }
uint8_t ParseUInt8(std::string_view text, int base) noexcept { return ParseInteger<uint8_t>(text, base); }
uint16_t ParseUInt16(std::string_view text, int base) noexcept { return ParseInteger<uint16_t>(text, base); }
uint32_t ParseUInt32(std::string_view text, int base) noexcept { return ParseInteger<uint32_t>(text, base); }
uint64_t ParseUInt64(std::string_view text, int base) noexcept { return ParseInteger<uint64_t>(text, base); }
// clang-format on

SGuid ParseGuid(std::string_view text) noexcept
{
  auto at = [text](std::size_t i) noexcept { return i < text.size() ? text[i] : '\0'; };

  std::size_t pos = at(0) == '{' ? 1 : 0;
  uint8_t nibbles[32];
  std::size_t count = 0;
  for (std::size_t group : {8, 4, 4, 4, 12}) {
    if (count > 0 && at(pos) == '-')
      ++pos;
    for (std::size_t i = 0; i < group; ++i, ++pos) {
      const char c = at(pos);
      if (!IsHexDigit(c))
        return NullGuid();
      nibbles[count++] = static_cast<uint8_t>(HexDigitValue(c));
    }
  }

  auto value = [&nibbles](std::size_t first, std::size_t digits) noexcept {
    uint32_t v = 0;
    for (std::size_t i = first; i < first + digits; ++i)
      v = (v << 4) | nibbles[i];
    return v;
  };
  SGuid guid{};
  guid.Data1 = value(0, 8);
  guid.Data2 = static_cast<uint16_t>(value(8, 4));
  guid.Data3 = static_cast<uint16_t>(value(12, 4));
  for (std::size_t i = 0; i < 8; ++i)
    guid.Data4[i] = static_cast<uint8_t>(value(16 + 2 * i, 2));
  return guid;
}

std::string BoolToString(bool value)
{
  return fmt::format("{}", value);
}

std::string FloatToString(float value)
{
  return fmt::format("{}", value);
}

std::string DoubleToString(double value)
{
  return fmt::format("{}", value);
}

// {fmt} writes signed and unsigned char as integers; only char is a character.
// clang-format off
std::string Int8ToString(int8_t value) { return fmt::format("{}", value); }
std::string Int16ToString(int16_t value) { return fmt::format("{}", value); }
std::string Int32ToString(int32_t value) { return fmt::format("{}", value); }
std::string Int64ToString(int64_t value) { return fmt::format("{}", value); }
std::string UInt8ToString(uint8_t value) { return fmt::format("{}", value); }
std::string UInt16ToString(uint16_t value) { return fmt::format("{}", value); }
std::string UInt32ToString(uint32_t value) { return fmt::format("{}", value); }
std::string UInt64ToString(uint64_t value) { return fmt::format("{}", value); }
// clang-format on

std::string GuidToString(const SGuid& guid)
{
  const uint8_t* b = guid.Data4;
  return fmt::format("{{{:08X}-{:04X}-{:04X}-{:02X}{:02X}-{:02X}{:02X}{:02X}{:02X}{:02X}{:02X}}}", guid.Data1,
                     guid.Data2, guid.Data3, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]);
}

} // namespace qor
