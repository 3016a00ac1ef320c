#include "core/convert/Unit.h"

#include "core/base/StringUtils.h"

#include <array>

namespace qor {

namespace {
constexpr std::array<const char*, 12> kUnitNames = {"Counts",        "Radiance (User)",    "Temperature (User)",
                                                    "Object Signal", "Radiance (Factory)", "Temperature (Factory)",
                                                    "RGB (24-bit)",  "RGB (48-bit)",       "Red Channel",
                                                    "Green Channel", "Blue Channel",       "RGB Average"};
} // namespace

EUnit ParseUnit(std::string_view text)
{
  for (std::size_t i = 0; i < kUnitNames.size(); ++i)
    if (EqualsNoCase(text, kUnitNames[i]))
      return static_cast<EUnit>(i);
  return UnitNone;
}

const char* GetUnitName(int32_t unit)
{
  return unit >= 0 && unit < static_cast<int32_t>(kUnitNames.size()) ? kUnitNames[static_cast<std::size_t>(unit)]
                                                                     : "Error";
}

} // namespace qor
