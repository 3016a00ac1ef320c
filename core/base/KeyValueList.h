#pragma once

#include "core/base/StringUtils.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qor {

// An ordered options bag of (key, value) text pairs with typed access: image
// export and reader options, the entry records of the file systems.
//
// Entries stay in insertion order. Keys compare ASCII case-insensitively
// (EqualsNoCase); a key occurs once when the list is filled through Set or
// indexing, and an entry keeps its position and the spelling of its key as
// first stored when its value changes.
//
// Numbers are stored as text: int32, int64 and double in decimal ("{}", the
// double as its shortest round-trip text), uint64 in upper-case hexadecimal
// without prefix ("{:X}"). The typed reads follow the standard text-to-number
// conventions (leading whitespace and a sign allowed, trailing text ignored)
// without consulting the C locale.
class CKeyValueList
{
public:
  // Stands for the entry with one key: reads and writes look the key up each
  // time, so a reference stays valid while the list changes (but not beyond
  // the life of the list).
  class CValueRef
  {
  public:
    CValueRef(CKeyValueList* list, std::string key) : m_list(list), m_key(std::move(key)) {}
    CValueRef(const CValueRef&) = default;

    // Copies the other entry's value into this one (not the reference itself),
    // so list["a"] = list["b"] does what it reads as.
    CValueRef& operator=(const CValueRef& other);

    CValueRef& operator=(const char* value); // null stores an empty text
    CValueRef& operator=(std::string_view value);
    CValueRef& operator=(const std::string& value);
    CValueRef& operator=(int32_t value);  // "{}"
    CValueRef& operator=(double value);   // "{}", shortest round trip
    CValueRef& operator=(int64_t value);  // "{}"
    CValueRef& operator=(uint64_t value); // "{:X}"

    const std::string& GetKey() const { return m_key; }
    std::string GetString() const;
    bool Exists() const;

    // Throwing reads, in the form of the standard stoi/stod/stoll/stoull
    // conversions: std::invalid_argument for a missing key or a value without
    // a number, std::out_of_range for a number outside the type. Base 10,
    // except AsUInt64, which reads base 16 with an optional "0x" (the
    // counterpart of the uint64 setter) and, unlike stoull, refuses a '-'
    // instead of wrapping it around. Our own code uses the TryAs forms below.
    int32_t AsInt() const;
    double AsDouble() const;
    int64_t AsInt64() const;
    uint64_t AsUInt64() const;

    // Non-throwing reads with the same rules: true and the value when the
    // entry holds a number within the type, else false and value unchanged.
    bool TryAsInt(int32_t& value) const noexcept;
    bool TryAsDouble(double& value) const noexcept;
    bool TryAsInt64(int64_t& value) const noexcept;
    bool TryAsUInt64(uint64_t& value) const noexcept;

  private:
    CKeyValueList* m_list;
    std::string m_key;
  };

  CKeyValueList() = default;

  CValueRef operator[](std::string_view key) { return CValueRef(this, std::string(key)); }
  // A reference to the key of the entry at index; an index outside the list
  // gives a reference with an empty key.
  CValueRef At(int index);

  // Index of the first entry whose key equals key case-insensitively, or -1.
  int Find(std::string_view key) const noexcept;
  // Copy of the entry's value, or an empty text.
  std::string Get(std::string_view key) const;
  // Replaces the value of the entry with that key, or appends (key, value).
  void Set(std::string_view key, std::string_view value);

  int GetCount() const noexcept { return static_cast<int>(m_entries.size()); }
  const std::vector<STextPair>& GetEntries() const noexcept { return m_entries; }

  // The non-throwing typed reads of an entry (see CValueRef).
  bool TryGetInt(std::string_view key, int32_t& value) const noexcept;
  bool TryGetDouble(std::string_view key, double& value) const noexcept;
  bool TryGetInt64(std::string_view key, int64_t& value) const noexcept;
  bool TryGetUInt64(std::string_view key, uint64_t& value) const noexcept;

private:
  const std::string* FindValue(std::string_view key) const noexcept;

  std::vector<STextPair> m_entries;
};

} // namespace qor
