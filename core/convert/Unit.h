#pragma once

#include <cstdint>
#include <string_view>

namespace qor {

// What the values of a frame mean.
enum EUnit : int32_t
{
  UnitCounts = 0,
  UnitRadianceUser = 1,
  UnitTemperatureUser = 2,
  UnitObjectSignal = 3,
  UnitRadianceFactory = 4,
  UnitTemperatureFactory = 5,
  UnitRgb24 = 6,
  UnitRgb48 = 7,
  UnitRedChannel = 8,
  UnitGreenChannel = 9,
  UnitBlueChannel = 10,
  UnitRgbAverage = 11,
  UnitNone = 12,
};

// "Counts", "Radiance (User)", ... "RGB Average", compared without regard to
// ASCII case; UnitNone for any other text.
EUnit ParseUnit(std::string_view text);
// The text of ParseUnit; "Error" for a value outside 0..11.
const char* GetUnitName(int32_t unit);

} // namespace qor
