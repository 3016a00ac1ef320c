/*
 * Keeps lists of named texts and finds their pairs by linear search. The lookups by name go
 * through FindNamedValue, so the functions agree on which pair is the match: reading copies its
 * value, setting overwrites it or appends a new pair, and removing erases it. A duplicate behind
 * the first match is neither read nor changed by name.
 */
#include "core/markup/NamedValue.h"

#include "core/base/StringUtils.h"

#include <fmt/format.h>

namespace qor {

SNamedValue& SNamedValue::operator=(std::string_view text)
{
  value.assign(text);
  return *this;
}

SNamedValue& SNamedValue::operator=(int32_t number)
{
  value = fmt::format("{}", number);
  return *this;
}

SNamedValue& SNamedValue::operator=(double number)
{
  value = fmt::format("{}", number);
  return *this;
}

int32_t FindNamedValue(const NamedValueList& list, std::string_view name)
{
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (EqualsNoCase(list[i].name, name))
      return static_cast<int32_t>(i);
  }
  return -1;
}

bool HasNamedValue(const NamedValueList& list, std::string_view name)
{
  return FindNamedValue(list, name) != -1;
}

std::string GetNamedValue(const NamedValueList& list, std::string_view name)
{
  const int32_t index = FindNamedValue(list, name);
  return index < 0 ? std::string() : list[static_cast<std::size_t>(index)].value;
}

SNamedValue& GetOrAddNamedValue(NamedValueList& list, std::string_view name)
{
  const int32_t index = FindNamedValue(list, name);
  if (index >= 0)
    return list[static_cast<std::size_t>(index)];
  // Appending may reallocate the vector, which ends the references handed out earlier.
  return list.emplace_back(std::string(name), std::string());
}

void SetNamedValue(NamedValueList& list, std::string_view name, std::string_view value)
{
  const int32_t index = FindNamedValue(list, name);
  if (index >= 0)
    list[static_cast<std::size_t>(index)].value.assign(value);
  else
    list.emplace_back(std::string(name), std::string(value));
}

void RemoveNamedValue(NamedValueList& list, std::string_view name)
{
  const int32_t index = FindNamedValue(list, name);
  // Later pairs move down by one, so a remaining duplicate now becomes the match.
  if (index >= 0)
    list.erase(list.begin() + index);
}

const SNamedValue& GetNamedValueEntry(const NamedValueList& list, int32_t index)
{
  static const SNamedValue empty;
  // The -1 of a failed FindNamedValue may be passed straight in; it gives the empty pair.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size())
    return empty;
  return list[static_cast<std::size_t>(index)];
}

} // namespace qor
