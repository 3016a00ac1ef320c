#pragma once

// Named-value lists: ordered (name, value) text pairs that a recording reader
// or writer keeps beside its keyword header. Names compare ASCII
// case-insensitively (whole texts); "first" is the pair at the lowest
// position. The setters update an existing pair, so a name normally occurs
// once.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qor {

struct SNamedValue
{
  SNamedValue() = default;
  SNamedValue(std::string name, std::string value) : name(std::move(name)), value(std::move(value)) {}
  SNamedValue(const SNamedValue&) = default;
  SNamedValue(SNamedValue&&) noexcept = default;
  SNamedValue& operator=(const SNamedValue&) = default;
  SNamedValue& operator=(SNamedValue&&) noexcept = default;

  // These replace the value only; the name stays.
  SNamedValue& operator=(std::string_view text);
  SNamedValue& operator=(const char* text) { return *this = std::string_view(text ? text : ""); }
  SNamedValue& operator=(const std::string& text) { return *this = std::string_view(text); }
  // Decimal, '-' for negatives.
  SNamedValue& operator=(int32_t number);
  // The shortest text that reads back to the same double.
  SNamedValue& operator=(double number);

  bool operator==(const SNamedValue&) const = default;

  std::string GetValue() const { return value; }

  std::string name;
  std::string value;
};

using NamedValueList = std::vector<SNamedValue>;

// Position of the first pair of that name, or -1.
int32_t FindNamedValue(const NamedValueList& list, std::string_view name);
bool HasNamedValue(const NamedValueList& list, std::string_view name);
// Copy of the first matching pair's value, or an empty text.
std::string GetNamedValue(const NamedValueList& list, std::string_view name);
// The first matching pair; when there is none, (name, "") is appended and
// returned. The reference is valid until the list next changes.
SNamedValue& GetOrAddNamedValue(NamedValueList& list, std::string_view name);
// Replaces the value of the first matching pair (whose name keeps its
// spelling), or appends (name, value).
void SetNamedValue(NamedValueList& list, std::string_view name, std::string_view value);
// Removes the first matching pair; nothing when there is none.
void RemoveNamedValue(NamedValueList& list, std::string_view name);
// The pair at the index, or one shared empty pair (both texts empty) when the
// index is outside the list. Read-only, so the shared pair stays empty.
const SNamedValue& GetNamedValueEntry(const NamedValueList& list, int32_t index);

} // namespace qor
