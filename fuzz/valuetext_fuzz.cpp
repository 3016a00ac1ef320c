// Value text parsers and the key/value list over arbitrary text.
//
// Besides "no crash, no undefined behaviour", each input checks properties
// that tie the parsers together:
//  - the view and the NUL-terminated forms of every parser agree;
//  - saturation composes: a narrow integer parse is the 64-bit parse clamped
//    to the narrow range, in every base;
//  - in bases 2..36 the integer parsers agree with std::from_chars wherever
//    the text is a plain number, and saturate where from_chars is out of range;
//  - what the formatters write, the parsers read back unchanged;
//  - the key/value list keeps one entry per key (ASCII no-case) and its
//    throwing and non-throwing reads agree.

#include "core/base/KeyValueList.h"
#include "core/base/StringUtils.h"
#include "core/base/ValueText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace {

#define QOR_FUZZ_CHECK(condition)                                                                                      \
  do {                                                                                                                 \
    if (!(condition)) {                                                                                                \
      std::fprintf(stderr, "check failed at line %d: %s\n", __LINE__, #condition);                                     \
      std::abort();                                                                                                    \
    }                                                                                                                  \
  } while (0)

template <typename T>
bool SameBits(T a, T b)
{
  if (std::isnan(a) && std::isnan(b))
    return true;
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <typename TNarrow, typename TWide>
TNarrow Clamp(TWide value)
{
  if (std::cmp_less(value, std::numeric_limits<TNarrow>::min()))
    return std::numeric_limits<TNarrow>::min();
  if (std::cmp_greater(value, std::numeric_limits<TNarrow>::max()))
    return std::numeric_limits<TNarrow>::max();
  return static_cast<TNarrow>(value);
}

// The 64-bit result the integer rules give in a base of 2..36, computed with
// std::from_chars.
template <typename T>
T ReferenceInteger(std::string_view text, int base)
{
  bool negative = false;
  if (std::is_signed_v<T> && !text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  if (text.size() >= 2 && text[0] == '0' &&
      ((base == 16 && (text[1] == 'x' || text[1] == 'X')) || (base == 2 && (text[1] == 'b' || text[1] == 'B'))))
    text.remove_prefix(2);
  uint64_t magnitude = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (ec == std::errc::invalid_argument)
    return 0;
  const bool overflow = ec == std::errc::result_out_of_range;
  if (!negative)
    return overflow || magnitude > static_cast<uint64_t>(std::numeric_limits<T>::max()) ? std::numeric_limits<T>::max()
                                                                                        : static_cast<T>(magnitude);
  if (overflow || magnitude > (uint64_t{1} << 63))
    return std::numeric_limits<T>::min();
  return static_cast<T>(uint64_t{0} - magnitude);
}

void CheckIntegers(const std::string& text, int base)
{
  const std::string_view view(text);
  const char* cstr = text.c_str();

  const int64_t s64 = qor::ParseInt64(view, base);
  const uint64_t u64 = qor::ParseUInt64(view, base);
  QOR_FUZZ_CHECK(qor::ParseInt64(cstr, base) == s64);
  QOR_FUZZ_CHECK(qor::ParseUInt64(cstr, base) == u64);
  QOR_FUZZ_CHECK(qor::ParseInt8(view, base) == Clamp<int8_t>(s64));
  QOR_FUZZ_CHECK(qor::ParseInt16(view, base) == Clamp<int16_t>(s64));
  QOR_FUZZ_CHECK(qor::ParseInt(view, base) == Clamp<int32_t>(s64));
  QOR_FUZZ_CHECK(qor::ParseUInt8(view, base) == Clamp<uint8_t>(u64));
  QOR_FUZZ_CHECK(qor::ParseUInt16(view, base) == Clamp<uint16_t>(u64));
  QOR_FUZZ_CHECK(qor::ParseUInt32(view, base) == Clamp<uint32_t>(u64));
  // Unsigned types take no sign; without one both read the same magnitude.
  if (!text.empty() && text.front() == '-')
    QOR_FUZZ_CHECK(u64 == 0);
  else
    QOR_FUZZ_CHECK(s64 == Clamp<int64_t>(u64));

  if (base >= 2 && base <= 36) {
    QOR_FUZZ_CHECK(s64 == ReferenceInteger<int64_t>(text, base));
    QOR_FUZZ_CHECK(u64 == ReferenceInteger<uint64_t>(text, base));
  }
  if (base == 10) {
    QOR_FUZZ_CHECK(qor::ParseInt64(view) == s64 && qor::ParseInt32(view) == Clamp<int32_t>(s64));
    QOR_FUZZ_CHECK(qor::ParseUInt64(view) == u64 && qor::ParseUInt8(cstr) == Clamp<uint8_t>(u64));
    QOR_FUZZ_CHECK(qor::ParseInt64(qor::Int64ToString(s64)) == s64);
    QOR_FUZZ_CHECK(qor::ParseUInt64(qor::UInt64ToString(u64)) == u64);
  }
  if (base == 16) {
    QOR_FUZZ_CHECK(qor::ParseHexInt64(view) == s64 && qor::ParseHexInt16(cstr) == Clamp<int16_t>(s64));
    QOR_FUZZ_CHECK(qor::ParseHexUInt64(view) == u64 && qor::ParseHexUInt32(cstr) == Clamp<uint32_t>(u64));
  }
}

template <typename T, typename TParse, typename TFormat>
void CheckFloating(const std::string& text, TParse parse, TFormat format)
{
  const T value = parse(std::string_view(text));
  QOR_FUZZ_CHECK(SameBits(parse(text.c_str()), value));
  // Where from_chars reads a number, the result is exactly its result.
  T reference{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), reference);
  if (ec == std::errc())
    QOR_FUZZ_CHECK(SameBits(reference, value));
  else if (ec == std::errc::invalid_argument)
    QOR_FUZZ_CHECK(SameBits(value, T{0}));
  else
    QOR_FUZZ_CHECK(std::isinf(value) || value == T{0});
  QOR_FUZZ_CHECK(SameBits(parse(format(value)), value));
}

void CheckGuidAndBool(const std::string& text)
{
  const qor::SGuid guid = qor::ParseGuid(std::string_view(text));
  QOR_FUZZ_CHECK(qor::ParseGuid(text.c_str()) == guid);
  QOR_FUZZ_CHECK(qor::ParseGuid(qor::GuidToString(guid)) == guid);

  const bool flag = qor::ParseBool(std::string_view(text));
  QOR_FUZZ_CHECK(qor::ParseBool(text.c_str()) == flag);
  QOR_FUZZ_CHECK(qor::ParseBool(qor::BoolToString(flag)) == flag);
}

// Throwing and non-throwing reads of one entry agree.
template <typename T, typename TThrowing, typename TTry>
void CheckTypedRead(qor::CKeyValueList::CValueRef& ref, TThrowing throwing, TTry tryRead)
{
  T tried{};
  const bool ok = tryRead(ref, tried);
  try {
    const T thrown = throwing(ref);
    QOR_FUZZ_CHECK(ok);
    if constexpr (std::is_floating_point_v<T>)
      QOR_FUZZ_CHECK(SameBits(thrown, tried));
    else
      QOR_FUZZ_CHECK(thrown == tried);
  } catch (const std::invalid_argument&) {
    QOR_FUZZ_CHECK(!ok);
  } catch (const std::out_of_range&) {
    QOR_FUZZ_CHECK(!ok);
  }
}

// Lines "key=value" (a line without '=' is a key with an empty value).
void CheckKeyValueList(const std::string& text)
{
  qor::CKeyValueList list;
  int lines = 0;
  for (std::string_view line : qor::SplitView(text, "\n")) {
    ++lines;
    const std::size_t equals = line.find('=');
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
    list[key] = value;
    QOR_FUZZ_CHECK(list.Get(key) == value);
  }
  QOR_FUZZ_CHECK(list.GetCount() <= lines);
  const auto& entries = list.GetEntries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    QOR_FUZZ_CHECK(list.Find(entries[i].name) == static_cast<int>(i));
    auto ref = list.At(static_cast<int>(i));
    CheckTypedRead<int32_t>(
        ref, [](auto& r) { return r.AsInt(); }, [](auto& r, int32_t& v) { return r.TryAsInt(v); });
    CheckTypedRead<int64_t>(
        ref, [](auto& r) { return r.AsInt64(); }, [](auto& r, int64_t& v) { return r.TryAsInt64(v); });
    CheckTypedRead<uint64_t>(
        ref, [](auto& r) { return r.AsUInt64(); }, [](auto& r, uint64_t& v) { return r.TryAsUInt64(v); });
    CheckTypedRead<double>(
        ref, [](auto& r) { return r.AsDouble(); }, [](auto& r, double& v) { return r.TryAsDouble(v); });
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size > 4096)
    return 0;
  // The first byte picks the base for the explicit-base parsers (some of
  // them invalid: '*' is base 0, ',' 2, '4' 10, ':' 16, 'N' 36); the rest is
  // the text, which may hold NULs.
  if (size == 0)
    return 0;
  const int base = data[0] % 40 - 2;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  // What the parsers see of a text with a NUL: the part before it.
  const std::string cut(text.c_str());

  // A view with a NUL reads as the text before it.
  QOR_FUZZ_CHECK(qor::ParseInt64(std::string_view(text), base) == qor::ParseInt64(cut, base));
  QOR_FUZZ_CHECK(qor::ParseUInt16(std::string_view(text), base) == qor::ParseUInt16(cut, base));
  QOR_FUZZ_CHECK(SameBits(qor::ParseDouble(std::string_view(text)), qor::ParseDouble(cut)));

  CheckIntegers(cut, base);
  CheckIntegers(cut, 0);
  CheckIntegers(cut, 10);
  CheckIntegers(cut, 16);
  CheckFloating<double>(
      cut, [](auto t) { return qor::ParseDouble(t); }, qor::DoubleToString);
  CheckFloating<float>(
      cut, [](auto t) { return qor::ParseFloat(t); }, qor::FloatToString);
  CheckGuidAndBool(text);
  CheckKeyValueList(text);
  return 0;
}
