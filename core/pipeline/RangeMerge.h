#pragma once

// The per-pixel merge of the calibration ranges of a multi-range recording
// into one frame, as the multi-range configuration (CAbateCfgReduceObject)
// describes it. The frame pipeline corrects each range's sub-frame first and
// then merges the enabled ones with these functions.

#include "core/pixels/ElementType.h"

#include <cstdint>

namespace qor::reduce {

class CAbateCfgReduceObject;

// The enabled ranges in merge order and the limits of every range.
struct SRangeMergePlan
{
  // Range numbers (0-7) in the order of the configuration's mergeOrder,
  // positions whose range is not enabled left out. A range named at two
  // positions appears twice.
  uint8_t sequence[8] = {};
  int length = 0;
  // Search from the last range of the sequence backward against lowerLimit;
  // otherwise forward against upperLimit.
  bool backward = false;
  uint16_t lowerLimit[8] = {};
  uint16_t upperLimit[8] = {};
};

// Bit r of enabledMask enables range r. False (an empty plan) when no
// position of the merge order names an enabled range.
bool MakeRangeMergePlan(const CAbateCfgReduceObject& config, uint8_t enabledMask, SRangeMergePlan& plan);

// The range chosen for one pixel. counts[r] is the corrected value of range
// r as an unsigned 16-bit count; only the ranges of the sequence are looked
// at. Forward: the first range of the sequence whose count does not exceed
// its upper limit, else the last range. Backward: from the last range, the
// first whose count is at least its lower limit, else the first range.
// 0 for an empty plan (or one that names a range above 7).
uint8_t ChooseMergeRange(const SRangeMergePlan& plan, const uint16_t (&counts)[8]);

// Merges `count` pixels: for each, the chosen range's value goes to `output`
// and its number to `rangeIndex` (may be null). subFrames[r] holds the
// corrected sub-frame of range r; only the ranges of the plan are read, and
// those must share the numeric element type of `output`. Values are compared
// with the limits as unsigned 16-bit counts: other element types are clamped
// into 0..65535 first (NaN as 0). False, nothing written, for an empty plan, a
// missing sub-frame or output, or mismatched element types.
bool MergeRangeFrames(const SRangeMergePlan& plan, const TypedPointer (&subFrames)[8], uint64_t count,
                      const TypedPointer& output, uint8_t* rangeIndex);

} // namespace qor::reduce
