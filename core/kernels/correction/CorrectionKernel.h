#pragma once

// The per-pixel correction of a frame: gain, offset and bad-pixel
// replacement through a source-index map, each optional, an optional clamp
// and the conversion into the destination element type, in one pass. One
// template serves every pair of destination and source among the element
// types int8 ... int64, Flt32 and Flt64 (codes 0-6, 8, 9): 81 pairs, no
// UInt64. Callers reach the pairs through TypedPointer::ApplyCorrection and
// TypedPointer::ApplyRangeCorrection (core/pixels/ElementType.h), or through
// the tables below.
//
// Per destination pixel i, in increasing order:
//
// 1. k = indexMap[i] with a map, else i; the source value v = src[k], the
//    gain g = gain[k] and the offset o = offset[k] all come from k, so a
//    replaced pixel takes the corrected value of the pixel it names.
// 2. The working value e, by the maps present:
//    - gain (and offset): v x g rounded to the working width, then + o
//      rounded again (two roundings, never a fused multiply-add). The working
//      width is Flt64 for a Flt64 source (g widened exactly) and Flt32 for
//      every other source, integers rounded to the nearest Flt32 (Int64 in
//      one rounding, UInt32 by its unsigned value);
//    - offset only: integers give the exact signed sum, in int32 for the
//      sources below 32 bits and in int64 for Int32, UInt32 and Int64 (an
//      Int64 sum beyond the int64 range wraps); Flt32 and Flt64 add o in
//      their own precision;
//    - neither: v itself.
//    A missing gain is not a gain of 1: without one, integers stay integers.
// 3. With the clamp on, e and the limits go into the clamp type C, and the
//    result is high when high < e, else low when e < low, else e: the high
//    limit decides first, NaN passes, a NaN limit never applies. C is Flt64
//    when e or the destination is Flt64; else Flt32 when e is Flt32 or the
//    destination is Flt32; else int64 for UInt32 and Int64 destinations and
//    for UInt32 and 64-bit working values; else int32. Integer comparisons
//    are signed. Limits go into Flt32 by rounding to nearest (beyond the range
//    an infinity) and into the integer types by truncation toward zero,
//    saturated to the type's range, a NaN low limit becoming the type's
//    minimum and a NaN high limit its maximum (so neither applies).
// 4. dst[i] = the result converted by ConvertElement (core/pixels/
//    ElementConvert.h): no saturation; floating point truncates toward zero
//    through int32 (int64 for UInt32 and Int64), NaN and out-of-range values
//    giving the intermediate's minimum; integers keep their low bits.
//
// Each element's inputs are read before it is written, so with equal element
// types and no map the destination may be the source (in place). The kernels
// check no index and no length: the caller guarantees count destination
// elements and every position k in the source, gain and offset arrays. A
// count of 0 or below writes nothing. Packed paths (chosen at run time
// through core/pixels/SimdLevel.h, and only where the destination overlaps
// no input) give the element loop's results bit for bit.

#include "core/pixels/ElementPairTable.h"
#include "core/pixels/ElementType.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace qor::reduce {

// Entries of the per-range tables of the multi-range kernel.
inline constexpr std::size_t kCorrectionRanges = 8;

// One pair's single-range kernel on untyped data pointers (destination,
// source, count, gain, offset, index map, clamp, low, high).
using TCorrectionKernel = void (*)(void* dst, const void* src, int32_t count, const float* gain, const int16_t* offset,
                                   const uint32_t* indexMap, bool clamp, double low, double high);

// One pair's multi-range kernel: pixel i takes the gain, offset and index map
// of range rangeIndex[i] from the tables of kCorrectionRanges entries (a null
// table counts as all null); its index map is read at i, its gain and offset
// at the mapped k. A range byte of kCorrectionRanges or more selects no map
// (the value is only clamped and converted). Presence is decided per element;
// the clamp and the limits hold for every range. Element by element, no
// packed path: in place works as long as no range has an index map.
using TRangeCorrectionKernel = void (*)(void* dst, const void* src, const uint8_t* rangeIndex, int32_t count,
                                        const float* const* gains, const int16_t* const* offsets,
                                        const uint32_t* const* indexMaps, bool clamp, double low, double high);

// Member 10 x source code + destination code (core/pixels/ElementPairTable.h);
// null for the pairs with a UInt64 side.
extern const std::array<TCorrectionKernel, kElementPairs> CorrectionKernels;
extern const std::array<TRangeCorrectionKernel, kElementPairs> RangeCorrectionKernels;

} // namespace qor::reduce
