#include "core/base/KeyValueList.h"

#include "core/base/ValueText.h"

#include <charconv>
#include <stdexcept>
#include <system_error>
#include <type_traits>

#include <fmt/format.h>

namespace qor {

namespace {

enum class ENumberRead
{
  Ok,
  Invalid,
  OutOfRange
};

// Leading whitespace and an optional '+' as the standard conversions accept
// them; a '-' is left for from_chars. False when the sign is followed by a
// second sign.
bool SkipSpaceAndPlus(std::string_view& text) noexcept
{
  std::size_t i = 0;
  while (i < text.size() && IsSpaceAscii(text[i]))
    ++i;
  text.remove_prefix(i);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
      return false;
  }
  return true;
}

// The integer reading of std::stoi/stoll (base 10) and std::stoull (base 16,
// with an optional "0x"), except that an unsigned type accepts no '-': stoull
// would wrap "-1" to the largest value, which no writer of ours produces.
template <typename T>
ENumberRead ReadInteger(std::string_view text, int base, T& value) noexcept
{
  if (!SkipSpaceAndPlus(text))
    return ENumberRead::Invalid;
  if constexpr (std::is_unsigned_v<T>) {
    if (!text.empty() && text.front() == '-')
      return ENumberRead::Invalid;
    if (base == 16 && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && IsHexDigit(text[2]))
      text.remove_prefix(2);
  }
  T result{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result, base);
  if (ec == std::errc::result_out_of_range)
    return ENumberRead::OutOfRange;
  if (ec != std::errc())
    return ENumberRead::Invalid;
  value = result;
  return ENumberRead::Ok;
}

// The reading of std::stod in decimal form: a number beyond the range of
// double (overflow or underflow to zero) is out of range.
ENumberRead ReadDouble(std::string_view text, double& value) noexcept
{
  if (!SkipSpaceAndPlus(text))
    return ENumberRead::Invalid;
  double result = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result, std::chars_format::general);
  if (ec == std::errc::result_out_of_range)
    return ENumberRead::OutOfRange;
  if (ec != std::errc())
    return ENumberRead::Invalid;
  value = result;
  return ENumberRead::Ok;
}

void ThrowOnFailure(ENumberRead read, const char* what)
{
  if (read == ENumberRead::Invalid)
    throw std::invalid_argument(what);
  if (read == ENumberRead::OutOfRange)
    throw std::out_of_range(what);
}

} // namespace

// ---------------------------------------------------------------------------
// CKeyValueList

CKeyValueList::CValueRef CKeyValueList::At(int index)
{
  if (index < 0 || index >= GetCount())
    return CValueRef(this, std::string());
  return CValueRef(this, m_entries[static_cast<std::size_t>(index)].name);
}

int CKeyValueList::Find(std::string_view key) const noexcept
{
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    if (EqualsNoCase(m_entries[i].name, key))
      return static_cast<int>(i);
  }
  return -1;
}

const std::string* CKeyValueList::FindValue(std::string_view key) const noexcept
{
  const int index = Find(key);
  return index < 0 ? nullptr : &m_entries[static_cast<std::size_t>(index)].value;
}

std::string CKeyValueList::Get(std::string_view key) const
{
  const std::string* value = FindValue(key);
  return value ? *value : std::string();
}

void CKeyValueList::Set(std::string_view key, std::string_view value)
{
  const int index = Find(key);
  if (index >= 0)
    m_entries[static_cast<std::size_t>(index)].value.assign(value);
  else
    m_entries.emplace_back(std::string(key), std::string(value));
}

// A missing key reads as an empty text, which holds no number.
bool CKeyValueList::TryGetInt(std::string_view key, int32_t& value) const noexcept
{
  const std::string* text = FindValue(key);
  return text && ReadInteger(*text, 10, value) == ENumberRead::Ok;
}

bool CKeyValueList::TryGetDouble(std::string_view key, double& value) const noexcept
{
  const std::string* text = FindValue(key);
  return text && ReadDouble(*text, value) == ENumberRead::Ok;
}

bool CKeyValueList::TryGetInt64(std::string_view key, int64_t& value) const noexcept
{
  const std::string* text = FindValue(key);
  return text && ReadInteger(*text, 10, value) == ENumberRead::Ok;
}

bool CKeyValueList::TryGetUInt64(std::string_view key, uint64_t& value) const noexcept
{
  const std::string* text = FindValue(key);
  return text && ReadInteger(*text, 16, value) == ENumberRead::Ok;
}

// ---------------------------------------------------------------------------
// CKeyValueList::CValueRef

CKeyValueList::CValueRef& CKeyValueList::CValueRef::operator=(const CValueRef& other)
{
  // Read first: other may stand for the same entry, or for one of another list.
  m_list->Set(m_key, other.GetString());
  return *this;
}

CKeyValueList::CValueRef& CKeyValueList::CValueRef::operator=(const char* value)
{
  m_list->Set(m_key, detail::TextView(value));
  return *this;
}

CKeyValueList::CValueRef& CKeyValueList::CValueRef::operator=(std::string_view value)
{
  m_list->Set(m_key, value);
  return *this;
}

CKeyValueList::CValueRef& CKeyValueList::CValueRef::operator=(const std::string& value)
{
  m_list->Set(m_key, value);
  return *this;
}

CKeyValueList::CValueRef& CKeyValueList::CValueRef::operator=(int32_t value)
{
  m_list->Set(m_key, fmt::format("{}", value));
  return *this;
}

CKeyValueList::CValueRef& CKeyValueList::CValueRef::operator=(double value)
{
  m_list->Set(m_key, fmt::format("{}", value));
  return *this;
}

CKeyValueList::CValueRef& CKeyValueList::CValueRef::operator=(int64_t value)
{
  m_list->Set(m_key, fmt::format("{}", value));
  return *this;
}

CKeyValueList::CValueRef& CKeyValueList::CValueRef::operator=(uint64_t value)
{
  m_list->Set(m_key, fmt::format("{:X}", value));
  return *this;
}

std::string CKeyValueList::CValueRef::GetString() const
{
  return m_list->Get(m_key);
}

bool CKeyValueList::CValueRef::Exists() const
{
  return m_list->Find(m_key) != -1;
}

int32_t CKeyValueList::CValueRef::AsInt() const
{
  int32_t value = 0;
  ThrowOnFailure(ReadInteger(m_list->Get(m_key), 10, value), "CKeyValueList::AsInt");
  return value;
}

double CKeyValueList::CValueRef::AsDouble() const
{
  double value = 0;
  ThrowOnFailure(ReadDouble(m_list->Get(m_key), value), "CKeyValueList::AsDouble");
  return value;
}

int64_t CKeyValueList::CValueRef::AsInt64() const
{
  int64_t value = 0;
  ThrowOnFailure(ReadInteger(m_list->Get(m_key), 10, value), "CKeyValueList::AsInt64");
  return value;
}

uint64_t CKeyValueList::CValueRef::AsUInt64() const
{
  uint64_t value = 0;
  ThrowOnFailure(ReadInteger(m_list->Get(m_key), 16, value), "CKeyValueList::AsUInt64");
  return value;
}

bool CKeyValueList::CValueRef::TryAsInt(int32_t& value) const noexcept
{
  return m_list->TryGetInt(m_key, value);
}

bool CKeyValueList::CValueRef::TryAsDouble(double& value) const noexcept
{
  return m_list->TryGetDouble(m_key, value);
}

bool CKeyValueList::CValueRef::TryAsInt64(int64_t& value) const noexcept
{
  return m_list->TryGetInt64(m_key, value);
}

bool CKeyValueList::CValueRef::TryAsUInt64(uint64_t& value) const noexcept
{
  return m_list->TryGetUInt64(m_key, value);
}

} // namespace qor
