#pragma once

// The correction tables' members, one class per (source, destination)
// pair, declared only: the table units (CorrectionKernels.cpp,
// RangeCorrectionKernels.cpp) take their addresses, and the units in pairs/
// define them by explicit instantiation, a few pairs each, so that the 81
// pairs compile in parallel (in one unit they took minutes at -O2). The
// pairs with packed paths (sources and destinations up to 32 bits) weigh
// most; their sources get a unit per destination group.

#include "core/kernels/correction/CorrectionKernel.h"

#include <cstdint>
#include <type_traits>

namespace qor::reduce::correction {

// Whether a pair has kernels: none with a UInt64 side.
template <class TSrc, class TDst>
inline constexpr bool kHasCorrection = !std::is_same_v<TSrc, uint64_t> && !std::is_same_v<TDst, uint64_t>;

template <class TSrc, class TDst>
struct TCorrectionEntry
{
  // A TCorrectionKernel.
  static void Frame(void* dst, const void* src, int32_t count, const float* gain, const int16_t* offset,
                    const uint32_t* indexMap, bool clamp, double low, double high);
  // A TRangeCorrectionKernel.
  static void Ranges(void* dst, const void* src, const uint8_t* rangeIndex, int32_t count, const float* const* gains,
                     const int16_t* const* offsets, const uint32_t* const* indexMaps, bool clamp, double low,
                     double high);
};

} // namespace qor::reduce::correction
