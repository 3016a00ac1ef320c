/*
 * Chooses a range for each pixel by comparing 16-bit counts with limits, then copies that range's
 * value in its own element type. MakeRangeMergePlan turns the configuration and the mask into a
 * plan, which the other two functions take as input. Both check it with IsUsablePlan and decide
 * through ChooseBy, so one pixel and a whole frame follow the same rule. No state is kept between
 * calls.
 */
#include "core/pipeline/RangeMerge.h"

#include "core/reduce/AbateCfgReduceObject.h"

#include <cmath>
#include <type_traits>

namespace qor::reduce {

namespace {

// A value as the unsigned 16-bit count the limits are compared with.
template <typename T>
uint16_t ToCount(T value)
{
  if constexpr (std::is_same_v<T, uint16_t>) {
    return value;
  } else if constexpr (std::is_floating_point_v<T>) {
    // Both range tests precede the cast, which would be undefined outside uint16. Fractions are
    // dropped: 3.9 counts as 3.
    if (!(value > 0))
      return 0; // also NaN
    return value >= T(65535) ? uint16_t{65535} : static_cast<uint16_t>(value);
  } else if constexpr (std::is_signed_v<T>) {
    return value <= 0 ? uint16_t{0} : value >= 65535 ? uint16_t{65535} : static_cast<uint16_t>(value);
  } else {
    return value >= 65535u ? uint16_t{65535} : static_cast<uint16_t>(value);
  }
}

// A plan made by hand must still index the limits and frames in bounds.
bool IsUsablePlan(const SRangeMergePlan& plan)
{
  if (plan.length <= 0 || plan.length > 8)
    return false;
  for (int k = 0; k < plan.length; ++k)
    if (plan.sequence[k] > 7)
      return false;
  return true;
}

// The one rule of the merge; countOf(r) is the count of range r.
template <typename F>
uint8_t ChooseBy(const SRangeMergePlan& plan, F countOf)
{
  // The range at the end of the search is returned untested, so countOf is not called for it.
  const int last = plan.length - 1;
  if (!plan.backward) {
    for (int k = 0; k < last; ++k)
      if (countOf(plan.sequence[k]) <= plan.upperLimit[plan.sequence[k]])
        return plan.sequence[k];
    return plan.sequence[last];
  }
  for (int k = last; k > 0; --k)
    if (countOf(plan.sequence[k]) >= plan.lowerLimit[plan.sequence[k]])
      return plan.sequence[k];
  return plan.sequence[0];
}

template <typename T>
void MergeKernel(const SRangeMergePlan& plan, const TypedPointer (&subFrames)[8], uint64_t count, T* output,
                 uint8_t* rangeIndex)
{
  // Indexed by range number, not by position in the sequence; a range named twice just sets its
  // entry again.
  const T* frames[8] = {};
  for (int k = 0; k < plan.length; ++k)
    frames[plan.sequence[k]] = static_cast<const T*>(subFrames[plan.sequence[k]].data);
  for (uint64_t i = 0; i < count; ++i) {
    const uint8_t chosen = ChooseBy(plan, [&](uint8_t range) { return ToCount(frames[range][i]); });
    // Copies the original value, not the count: -5.0 is compared as 0 but written as -5.0.
    output[i] = frames[chosen][i];
    if (rangeIndex != nullptr)
      rangeIndex[i] = chosen;
  }
}

} // namespace

bool MakeRangeMergePlan(const CAbateCfgReduceObject& config, uint8_t enabledMask, SRangeMergePlan& plan)
{
  // Clears an earlier plan, since length must start at 0 for the appends below.
  plan = SRangeMergePlan{};
  plan.backward = config.searchMode != 0;
  for (int range = 0; range < CAbateCfgReduceObject::RangeCount; ++range) {
    plan.lowerLimit[range] = config.lowerLimit[range];
    plan.upperLimit[range] = config.upperLimit[range];
  }
  for (int position = 0; position < CAbateCfgReduceObject::RangeCount; ++position) {
    // With mask 6 and an order beginning 2, 0, 1, the sequence begins 2, 1.
    const uint8_t range = CAbateCfgReduceObject::ClampRange(config.mergeOrder[position]);
    if ((enabledMask >> range) & 1u)
      plan.sequence[plan.length++] = range;
  }
  return plan.length > 0;
}

uint8_t ChooseMergeRange(const SRangeMergePlan& plan, const uint16_t (&counts)[8])
{
  if (!IsUsablePlan(plan))
    return 0;
  return ChooseBy(plan, [&](uint8_t range) { return counts[range]; });
}

bool MergeRangeFrames(const SRangeMergePlan& plan, const TypedPointer (&subFrames)[8], uint64_t count,
                      const TypedPointer& output, uint8_t* rangeIndex)
{
  if (!IsUsablePlan(plan) || output.data == nullptr)
    return false;
  // All frames are checked before the first write, and equal types make the casts in MergeKernel
  // valid.
  for (int k = 0; k < plan.length; ++k) {
    const TypedPointer& frame = subFrames[plan.sequence[k]];
    if (frame.data == nullptr || frame.type != output.type)
      return false;
  }
  return VisitNumericElementType(output.type, [&](auto type) {
    using T = typename decltype(type)::type;
    MergeKernel<T>(plan, subFrames, count, static_cast<T*>(output.data), rangeIndex);
  });
}

} // namespace qor::reduce
