// The per-unit display ranges.

#include "core/display/UnitRanges.h"

#include "core/convert/Unit.h"
#include "core/pipeline/FramePipeline.h"
#include "core/roi/Roi.h"

namespace qor::reduce {

namespace {

bool IsSlot(int32_t slot)
{
  return slot >= 0 && slot < SUnitRanges::kSlots;
}

ETempType SlotScale(int32_t slot)
{
  return ValueUnitToTempType(static_cast<EValueUnit>(slot));
}

} // namespace

void SUnitRanges::Reset()
{
  stale.fill(true);
  min.fill(0.0);
  max.fill(0.0);
  lowFraction = 0.0;
  highFraction = 1.0;
  countsCached = false;
}

bool SUnitRanges::GetRange(int32_t slot, double& minValue, double& maxValue) const
{
  if (!IsSlot(slot)) {
    minValue = 0.0;
    maxValue = 0.0;
    return false;
  }
  if (stale[slot] && IsTemperatureSlot(slot)) {
    for (int32_t other = 4; other < kSlots; ++other) {
      if (stale[other])
        continue;
      double values[2] = {min[other], max[other]};
      ConvertTemperatureValues(values, 2, SlotScale(other), SlotScale(slot));
      minValue = values[0];
      maxValue = values[1];
      return true;
    }
  }
  minValue = min[slot];
  maxValue = max[slot];
  return !stale[slot];
}

bool SUnitRanges::HasRange(int32_t slot) const
{
  if (!IsSlot(slot))
    return false;
  if (!stale[slot])
    return true;
  if (!IsTemperatureSlot(slot))
    return false;
  for (int32_t other = 4; other < kSlots; ++other)
    if (!stale[other])
      return true;
  return false;
}

void SUnitRanges::SetRange(int32_t slot, double minValue, double maxValue, bool propagate)
{
  if (!IsSlot(slot) || (minValue == min[slot] && maxValue == max[slot]))
    return;
  min[slot] = minValue;
  max[slot] = maxValue;
  if (propagate)
    stale.fill(true);
  stale[slot] = false;
}

bool SUnitRanges::UpdateFromImageRange(int32_t slot, double imageMin, double imageMax)
{
  if (!IsSlot(slot))
    return false;
  const double span = imageMax - imageMin;
  double low = 0.0;
  double high = 0.0;
  if (GetRange(slot, low, high)) {
    lowFraction = (low - imageMin) / span;
    highFraction = (high - imageMin) / span;
  } else {
    SetFromRelative(slot, imageMin, imageMax);
  }
  return GetRange(slot, low, high);
}

void SUnitRanges::SetFromRelative(int32_t slot, double imageMin, double imageMax)
{
  if (!IsSlot(slot))
    return;
  const double span = imageMax - imageMin;
  min[slot] = span * lowFraction + imageMin;
  max[slot] = span * highFraction + imageMin;
  stale[slot] = false;
}

bool SUnitRanges::CacheCountsRange(CFramePipeline& pipeline, int32_t slot)
{
  double low = 0.0;
  double high = 0.0;
  if (!pipeline.IsInvertible() || !GetRange(slot, low, high)) {
    countsCached = false;
    return false;
  }
  const float lowValue = static_cast<float>(low);
  const float highValue = static_cast<float>(high);
  countsRangeMin = pipeline.FindRangeForValue(lowValue);
  countsRangeMax = pipeline.FindRangeForValue(highValue);
  uint8_t flag = 0;
  float counts = 0.0f;
  pipeline.InvertValue(lowValue, &counts, &flag, countsRangeMin);
  countsMin = counts;
  counts = 0.0f;
  const bool result = pipeline.InvertValue(highValue, &counts, &flag, countsRangeMax);
  countsMax = counts;
  countsCached = true;
  return result;
}

bool SUnitRanges::RefreshFromCountsRange(CFramePipeline& pipeline, int32_t slot)
{
  if (!IsSlot(slot))
    return false;
  if (HasRange(slot))
    return true;
  if (!countsCached)
    return SetFromSourceRange(pipeline, slot);
  uint8_t flag = 0;
  float low = 0.0f;
  float high = 0.0f;
  pipeline.ConvertValue(countsMin, &low, &flag, countsRangeMin);
  pipeline.ConvertValue(countsMax, &high, &flag, countsRangeMax);
  SetRange(slot, low, high, false);
  return true;
}

bool SUnitRanges::SetFromSourceRange(CFramePipeline& pipeline, int32_t slot)
{
  if (!IsSlot(slot))
    return false;
  const EValueUnit source =
      ToValueUnit(static_cast<EUnit>(pipeline.GetSourceUnit()), static_cast<ETempType>(pipeline.GetSourceTempType()));
  double sourceMin = 0.0;
  double sourceMax = 0.0;
  if (!GetRange(static_cast<int32_t>(source), sourceMin, sourceMax))
    return false;
  uint8_t flag = 0;
  float low = 0.0f;
  float high = 0.0f;
  pipeline.ConvertValue(static_cast<float>(sourceMin), &low, &flag, 255);
  pipeline.ConvertValue(static_cast<float>(sourceMax), &high, &flag, 255);
  SetRange(slot, low, high, false);
  return true;
}

} // namespace qor::reduce
