/*
 * Chooses a correction kernel at run time from the element types of two untyped pointers and runs
 * it on their data. The object called on is the destination, and the argument is the source. The
 * Try forms look the pair up and report whether a kernel ran; the plain forms forward to them and
 * drop that answer.
 */
#include "core/kernels/correction/CorrectionKernel.h"

namespace qor {

namespace {

// The member of the pair (source, destination), or null when the pair has
// no kernel.
template <class Kernel>
Kernel FindPair(const std::array<Kernel, kElementPairs>& table, EElementType source, EElementType destination)
{
  std::size_t member = 0;
  // Null has two origins: the pair has no member number, or its table entry is itself null, as
  // with a UInt64 side. The condition runs first, so member is set before it indexes the table.
  return GetElementPairMember(source, destination, member) ? table[member] : nullptr;
}

} // namespace

bool TypedPointer::TryApplyCorrection(const TypedPointer& source, int32_t count, const float* gain,
                                      const int16_t* offset, const uint32_t* indexMap, bool clamp, double low,
                                      double high) const
{
  // Source goes first: Flt32 (8) into Flt64 (9) is member 89, while swapped arguments would select
  // 98, the opposite conversion.
  const reduce::TCorrectionKernel kernel = FindPair(reduce::CorrectionKernels, source.type, type);
  if (kernel == nullptr)
    return false;
  kernel(data, source.data, count, gain, offset, indexMap, clamp, low, high);
  // True means a kernel was called, even when a count of 0 or below made it write nothing.
  return true;
}

// For a pair without a kernel the destination stays unchanged and the caller gets no sign of it.
void TypedPointer::ApplyCorrection(const TypedPointer& source, int32_t count, const float* gain, const int16_t* offset,
                                   const uint32_t* indexMap, bool clamp, double low, double high) const
{
  (void)TryApplyCorrection(source, count, gain, offset, indexMap, clamp, low, high);
}

bool TypedPointer::TryApplyRangeCorrection(const TypedPointer& source, const uint8_t* rangeIndex, int32_t count,
                                           const float* const* gains, const int16_t* const* offsets,
                                           const uint32_t* const* indexMaps, bool clamp, double low, double high) const
{
  const reduce::TRangeCorrectionKernel kernel = FindPair(reduce::RangeCorrectionKernels, source.type, type);
  if (kernel == nullptr)
    return false;
  kernel(data, source.data, rangeIndex, count, gains, offsets, indexMaps, clamp, low, high);
  return true;
}

void TypedPointer::ApplyRangeCorrection(const TypedPointer& source, const uint8_t* rangeIndex, int32_t count,
                                        const float* const* gains, const int16_t* const* offsets,
                                        const uint32_t* const* indexMaps, bool clamp, double low, double high) const
{
  (void)TryApplyRangeCorrection(source, rangeIndex, count, gains, offsets, indexMaps, clamp, low, high);
}

} // namespace qor
