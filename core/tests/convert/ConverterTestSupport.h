#pragma once

// Recordings for the converter tests: a reduce-object set whose source
// information names the unit, the scale and the calibration ranges present.

#include "core/convert/Unit.h"
#include "core/pixels/TempConvert.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"

#include <initializer_list>
#include <memory>

namespace qor::test {

inline std::unique_ptr<reduce::CReduceObjectSet> MakeRecording(EUnit unit, ETempType scale,
                                                               std::initializer_list<int> presentRanges = {0})
{
  auto set = std::make_unique<reduce::CReduceObjectSet>();
  const auto info = reduce::GetSourceInfo(*set, true);
  info->unit = unit;
  info->tempType = scale;
  for (reduce::SSourceRangeInfo& preset : info->presets)
    preset.enabled = false;
  for (int range : presentRanges)
    info->presets[size_t(range)].enabled = true;
  return set;
}

} // namespace qor::test
