#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace qor {

// A 16-byte globally unique identifier. All zero means "none".
//
// Kept a plain aggregate (no constructors, no invariants) so that it can be
// copied byte for byte, stored in records and value-initialised to the null
// GUID with SGuid{}. In memory and in files the first three fields are
// little-endian numbers; Data4 is a plain byte sequence.
struct SGuid
{
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];

  friend bool operator==(const SGuid&, const SGuid&) = default;
};

static_assert(sizeof(SGuid) == 16);
static_assert(offsetof(SGuid, Data2) == 4 && offsetof(SGuid, Data3) == 6 && offsetof(SGuid, Data4) == 8);
static_assert(std::is_trivially_copyable_v<SGuid> && std::is_standard_layout_v<SGuid>);

} // namespace qor
