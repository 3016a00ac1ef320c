// Range tables across unit changes, through the conversion-and-filter stage.

#include "qorir/document/DocumentRanges.h"

#include "core/filter/ImageFilterChain.h"
#include "core/render/FrameBuffers.h"
#include "core/roi/Roi.h"
#include "core/reduce/SourceInfoReduceObject.h"

#include <cmath>

namespace qor::ir {

namespace {

// Slots come from enum casts and from callers, so both ends are tested: kSlots itself is already
// outside the table.
bool IsSlot(int32_t slot)
{
  return slot >= 0 && slot < reduce::SUnitRanges::kSlots;
}

bool Finite(double a, double b)
{
  return std::isfinite(a) && std::isfinite(b);
}

// The range of the recording's own unit, converted through the chain.
bool SourceRangeConverted(const reduce::SUnitRanges& ranges, CImageFilterChain& chain, const SFrameBuffers& frames,
                          double& low, double& high)
{
  const auto source = reduce::FindSourceInfo(frames.reduceObjects, 0);
  if (source == nullptr)
    return false;
  // The recording's unit and temperature type choose the slot to read, whatever unit is on display
  // now.
  const auto nativeSlot = static_cast<int32_t>(reduce::ToValueUnit(source->unit, source->tempType));
  double nativeMin = 0.0;
  double nativeMax = 0.0;
  if (!ranges.GetRange(nativeSlot, nativeMin, nativeMax))
    return false;
  float a = 0.0f;
  float b = 0.0f;
  uint8_t flag = 0;
  chain.ConvertValue(static_cast<float>(nativeMin), a, flag, 255);
  chain.ConvertValue(static_cast<float>(nativeMax), b, flag, 255);
  // The ends may still be not finite here; both callers test them with Finite before they store
  // anything.
  low = a;
  high = b;
  return true;
}

} // namespace

bool CaptureRawAnchors(reduce::SUnitRanges& ranges, CImageFilterChain& chain, int32_t slot)
{
  double low = 0.0;
  double high = 0.0;
  // GetRange has to run before Finite, which reads the ends it fills in. A failure also drops
  // older counts, so that ResolveStale cannot convert counts belonging to an earlier range.
  if (!chain.IsInvertible() || !ranges.GetRange(slot, low, high) || !Finite(low, high)) {
    ranges.countsCached = false;
    return false;
  }
  const auto lowValue = static_cast<float>(low);
  const auto highValue = static_cast<float>(high);
  // Each end gets its own calibration range, since the two may lie in different ones. It is found
  // first because the inversion below needs it, and kept because ResolveStale converts the count
  // back with it.
  ranges.countsRangeMin = chain.GetRangeForValue(lowValue);
  ranges.countsRangeMax = chain.GetRangeForValue(highValue);
  uint8_t flag = 0;
  float raw = 0.0f;
  chain.InvertValueToRaw(lowValue, raw, flag, ranges.countsRangeMin);
  ranges.countsMin = raw;
  // Cleared so that the upper end cannot take over the lower end's count.
  raw = 0.0f;
  chain.InvertValueToRaw(highValue, raw, flag, ranges.countsRangeMax);
  ranges.countsMax = raw;
  ranges.countsCached = true;
  return true;
}

void ResolveStale(reduce::SUnitRanges& ranges, CImageFilterChain& chain, const SFrameBuffers& frames, int32_t slot)
{
  // A slot that still has a range is left alone, so a conversion never replaces it.
  if (!IsSlot(slot) || ranges.HasRange(slot))
    return;
  double low = 0.0;
  double high = 0.0;
  bool found = false;
  // The counts do not depend on the display unit. The chain must already be set to the new unit
  // here, as ConvertValue gives values in the unit it has now.
  if (ranges.countsCached) {
    float a = 0.0f;
    float b = 0.0f;
    uint8_t flag = 0;
    chain.ConvertValue(ranges.countsMin, a, flag, ranges.countsRangeMin);
    chain.ConvertValue(ranges.countsMax, b, flag, ranges.countsRangeMax);
    low = a;
    high = b;
    found = true;
  } else {
    found = SourceRangeConverted(ranges, chain, frames, low, high);
  }
  // A source that answered ends the search, even if its ends are not finite: the slot then stays
  // stale and the relative positions are not tried.
  if (found) {
    if (Finite(low, high))
      ranges.SetRange(slot, low, high, false);
    return;
  }
  double imageMin = 0.0;
  double imageMax = 0.0;
  if (GetValueImageRange(frames, imageMin, imageMax))
    ApplyRelativePositions(ranges, slot, imageMin, imageMax);
}

bool SetFromSourceRange(reduce::SUnitRanges& ranges, CImageFilterChain& chain, const SFrameBuffers& frames,
                        int32_t slot)
{
  double low = 0.0;
  double high = 0.0;
  if (!IsSlot(slot) || !SourceRangeConverted(ranges, chain, frames, low, high))
    return false;
  // True means that a source range was there; ends that are not finite leave the slot unchanged.
  if (Finite(low, high))
    ranges.SetRange(slot, low, high, false);
  return true;
}

void UpdateRelativePositions(reduce::SUnitRanges& ranges, int32_t slot, double imageMin, double imageMax)
{
  const double span = imageMax - imageMin;
  if (!IsSlot(slot) || !std::isfinite(span) || !(span > 0.0))
    return;
  double low = 0.0;
  double high = 0.0;
  if (!ranges.GetRange(slot, low, high))
    return;
  // With an image range of 20 to 40, a slot range of 25 to 35 gives 0.25 and 0.75. A range
  // reaching outside the image gives fractions below 0 or above 1, which are kept.
  const double lowFraction = (low - imageMin) / span;
  const double highFraction = (high - imageMin) / span;
  if (Finite(lowFraction, highFraction))
    ranges.SetRelativeRange(lowFraction, highFraction);
}

void ApplyRelativePositions(reduce::SUnitRanges& ranges, int32_t slot, double imageMin, double imageMax)
{
  if (!IsSlot(slot) || !Finite(imageMin, imageMax))
    return;
  double low = 0.0;
  double high = 1.0;
  ranges.GetRelativeRange(low, high);
  const double span = imageMax - imageMin;
  // The ends are worked out here only to test them, as finite inputs can still overflow. Positions
  // 0.25 and 0.75 in an image of 10 to 50 give 20 and 40.
  if (Finite(span * low + imageMin, span * high + imageMin))
    ranges.SetFromRelative(slot, imageMin, imageMax);
}

bool GetValueImageRange(const SFrameBuffers& frames, double& min, double& max)
{
  const TypedImageView& image = frames.valueImage;
  const uint64_t count = uint64_t{frames.width} * frames.height;
  // Tested first, because GetElementSize is asked about this type below.
  if (static_cast<int32_t>(image.type) < 0 || static_cast<int32_t>(image.type) > 9)
    return false;
  // The values are read as one run of count elements, so rows must follow each other without
  // padding; padding bytes would otherwise be taken for values.
  if (image.data == nullptr || count == 0 || image.byteSize < count * uint64_t(GetElementSize(image.type)) ||
      image.stride != image.width * uint64_t(GetElementSize(image.type)))
    return false;
  if (count > UINT32_MAX)
    return false;
  TypedPointer values{image.data, image.type};
  double low = 0.0;
  double high = 0.0;
  values.GetMinMax(count, &low, &high);
  min = low;
  max = high;
  return true;
}

} // namespace qor::ir
