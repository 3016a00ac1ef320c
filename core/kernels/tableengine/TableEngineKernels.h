#pragma once

// Per-pixel kernels of the table converter's engine (COstrelEngine): raw
// detector counts of any numeric element type into the scaled (object)
// signal, the corrected signal (in-band radiance) or the temperature, in any
// numeric element type, with one engine for all pixels, an engine per pixel
// through a range map, or an engine per entry of a list of pixels; and the
// lookup forms that read the engine's per-count tables.
//
// Every kernel is a template over TOut (destination element type) and TIn
// (source element type), with a member for each of the 100 pairs of int8_t,
// uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t, float and
// double. A kernel returns nothing, allocates nothing, takes no lock and only
// reads its engines; a count of 0 reads and writes nothing. Pixels are
// treated in increasing order; element i of every per-pixel array belongs to
// pixel i. `flags` may be null: then no flag byte is written, and the
// destination receives the same values bit for bit as with a flag array.
// Calls over disjoint output ranges may run at the same time on the same
// engines while no engine changes.
//
// The computing kernels, per pixel, in double precision, each operation
// rounded on its own in this order (no fused multiply-add):
//
//  1. intake: k = ClampCountToTableIndex(source[i]); k = 0 is an invalid
//     count, which continues as the value -1.0 with flag 0x20 and skips
//     steps 2 and 3; otherwise the value is k with flag 0. Counts above 16383
//     are limited to 16383 without a flag;
//  2. drift correction when driftModel.TCPModel is 1: v * driftGain + driftOffset;
//  3. count correction when countCorrection.mode is 2:
//     (v - RBFOffset) * RBFGain;
//  4. limit check when limitsEnabled: a value at or below lowThreshold or at
//     or above highThreshold becomes maxClamp when above it (flag bit 4),
//     else minClamp when below it (bit 2), else stays (bit 1). Comparisons
//     with NaN are false: a NaN value is never checked, a NaN threshold
//     selects nothing, a NaN clamp never clamps;
//  5. scaled signal s = v * signalScale - signalOffset;
//  6. the stage of the family (scaled signal: s itself; corrected signal:
//     ApplyOutputCorrection; temperature: the Planck inversion below);
//  7. the result stored in TOut by qor::ConvertElement: truncation toward
//     zero that keeps the low bits and never saturates, fixed values for NaN,
//     infinities and values beyond the integer intermediate. A NaN result is
//     stored as the quiet NaN std::numeric_limits<TOut>::quiet_NaN() in a
//     floating-point destination, whatever sign and payload the operations
//     gave it, so that every path stores the same bits.
//
// The flag bytes written are 0x00, 0x01, 0x02, 0x04, 0x20, 0x21, 0x22 and
// 0x24; the lookup forms copy the engine's flagTable entry instead.
//
// Caller's duties, checked by no kernel: every array holds `count` elements
// (`flags`, when given, `count` bytes); in the range-map forms every range
// byte reached is below the number of engines in the array; in the indexed
// forms every pixelIndex value is a position inside rangeMap (and every
// range byte found there below the number of engines); no range map or index
// list shares memory with the destination or the flags. The destination and
// the flags may share no memory with each other; a destination that is the
// source array itself converts correctly when its element is no wider than
// the source's.

#include "core/convert/OstrelEngine.h"
#include "core/pixels/ElementType.h"
#include "core/pixels/TempConvert.h"

#include <cstdint>
#include <type_traits>

namespace qor::reduce {

// The last entry of the per-count tables; it stands for every larger count.
inline constexpr uint16_t kTableLastIndex = 16383;

// The table index of a count: 0 for every invalid count (integers at or below
// 0, floating-point values below 1.0, NaN), 16383 for counts of 16383 or
// more (plus infinity included), otherwise the count, truncated toward zero
// for floating-point types. Integers are compared at their full width and
// signedness, floating-point values in their own precision.
template <class TIn>
requires kIsNumericElement<TIn>
constexpr uint16_t ClampCountToTableIndex(TIn count) noexcept
{
  if constexpr (std::is_floating_point_v<TIn>) {
    if (!(count >= TIn(1)))
      return 0;
    if (count >= TIn(kTableLastIndex))
      return kTableLastIndex;
    return static_cast<uint16_t>(count); // 1 <= count < 16383: in range
  } else if constexpr (sizeof(TIn) == 1) {
    return count > 0 ? static_cast<uint16_t>(count) : 0; // never limited
  } else {
    if (count <= 0)
      return 0;
    return count >= TIn(kTableLastIndex) ? kTableLastIndex : static_cast<uint16_t>(count);
  }
}

// The quadratic output correction of a scaled signal s with c = (c0, c1, c2):
// (s * c1 + c0) + (s * c2) * s, with exactly these five roundings (never
// Horner's scheme or c2 * (s * s)). V is double or a packed vector of
// doubles.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi" // vectors by value: inlined into the packed kernels only
template <class V>
inline V ApplyOutputCorrection(V s, double c0, double c1, double c2) noexcept
{
  const V linear = s * c1 + c0;
  const V quadratic = (s * c2) * s;
  return linear + quadratic;
}
#pragma GCC diagnostic pop

namespace tableengine {

struct SScaledStage;
struct SCorrectedStage;
struct STemperatureStage;

// The three forms of a computing kernel (one engine, a range map, an indexed
// range map), written once over the stage that ends the steps (made from the
// trailing arguments) and compiled for every pair of the type table in the
// family's own source. The named kernels below call them.
template <class Stage, class TOut, class TIn, class... TStageArgs>
struct TCountKernels
{
  static void One(const COstrelEngine& engine, TOut* destination, const TIn* source, uint8_t* flags, uint32_t count,
                  TStageArgs... stageArgs);
  static void RangeMap(const COstrelEngine* engines, TOut* destination, const TIn* source, const uint8_t* rangeMap,
                       uint8_t* flags, uint32_t count, TStageArgs... stageArgs);
  static void Indexed(const COstrelEngine* engines, TOut* destination, const TIn* source, const uint32_t* pixelIndex,
                      const uint8_t* rangeMap, uint8_t* flags, uint32_t count, TStageArgs... stageArgs);
};

} // namespace tableengine

// Scaled signal (the unit "Object Signal"), steps 1 to 5.
template <class TOut, class TIn>
void ConvertToScaledSignal(const COstrelEngine& engine, TOut* destination, const TIn* source, uint8_t* flags,
                           uint32_t count)
{
  tableengine::TCountKernels<tableengine::SScaledStage, TOut, TIn>::One(engine, destination, source, flags, count);
}
// The same with the engine engines[rangeMap[i]] for pixel i.
template <class TOut, class TIn>
void ConvertToScaledSignalRangeMap(const COstrelEngine* engines, TOut* destination, const TIn* source,
                                   const uint8_t* rangeMap, uint8_t* flags, uint32_t count)
{
  tableengine::TCountKernels<tableengine::SScaledStage, TOut, TIn>::RangeMap(engines, destination, source, rangeMap,
                                                                             flags, count);
}
// The same for a list of entries: entry i (source[i], destination[i],
// flags[i]) uses the engine engines[rangeMap[pixelIndex[i]]].
template <class TOut, class TIn>
void ConvertToScaledSignalIndexedRangeMap(const COstrelEngine* engines, TOut* destination, const TIn* source,
                                          const uint32_t* pixelIndex, const uint8_t* rangeMap, uint8_t* flags,
                                          uint32_t count)
{
  tableengine::TCountKernels<tableengine::SScaledStage, TOut, TIn>::Indexed(engines, destination, source, pixelIndex,
                                                                            rangeMap, flags, count);
}

// Corrected signal (the unit "Radiance (Factory)"): the scaled signal through
// ApplyOutputCorrection with the pixel's engine's signalToRadiance. The
// correction adds no flag.
template <class TOut, class TIn>
void ConvertToCorrectedSignal(const COstrelEngine& engine, TOut* destination, const TIn* source, uint8_t* flags,
                              uint32_t count)
{
  tableengine::TCountKernels<tableengine::SCorrectedStage, TOut, TIn>::One(engine, destination, source, flags, count);
}
template <class TOut, class TIn>
void ConvertToCorrectedSignalRangeMap(const COstrelEngine* engines, TOut* destination, const TIn* source,
                                      const uint8_t* rangeMap, uint8_t* flags, uint32_t count)
{
  tableengine::TCountKernels<tableengine::SCorrectedStage, TOut, TIn>::RangeMap(engines, destination, source, rangeMap,
                                                                                flags, count);
}
template <class TOut, class TIn>
void ConvertToCorrectedSignalIndexedRangeMap(const COstrelEngine* engines, TOut* destination, const TIn* source,
                                             const uint32_t* pixelIndex, const uint8_t* rangeMap, uint8_t* flags,
                                             uint32_t count)
{
  tableengine::TCountKernels<tableengine::SCorrectedStage, TOut, TIn>::Indexed(engines, destination, source, pixelIndex,
                                                                               rangeMap, flags, count);
}

// Temperature (the unit "Temperature (Factory)") of the scaled signal s with
// the engine's calibration R, B, F widened to double: when s > 0, a = R / s +
// F, guard g = 1.0002 when F <= 1 (compared in single precision), else
// F * 1.0002, and T = B / ln(a >= g ? a : g) kelvin (so a NaN a takes the
// guard); otherwise T = 0. Then Celsius T - 273.15, Fahrenheit
// T * 1.8 - 459.67, Rankine T * 1.8; Kelvin and every other code (unknown
// scales included) leave kelvin.
template <class TOut, class TIn>
void CountsToTemperature(const COstrelEngine& engine, TOut* destination, const TIn* source, uint8_t* flags,
                         uint32_t count, ETempType tempType)
{
  tableengine::TCountKernels<tableengine::STemperatureStage, TOut, TIn, ETempType>::One(engine, destination, source,
                                                                                        flags, count, tempType);
}
// Engine engines[rangeIndex[i]] for pixel i.
template <class TOut, class TIn>
void CountsToTemperatureByRange(const COstrelEngine* engines, TOut* destination, const TIn* source,
                                const uint8_t* rangeIndex, uint8_t* flags, uint32_t count, ETempType tempType)
{
  tableengine::TCountKernels<tableengine::STemperatureStage, TOut, TIn, ETempType>::RangeMap(
      engines, destination, source, rangeIndex, flags, count, tempType);
}
// Engine engines[mapTable[pixelMap[i]]] for pixel i.
template <class TOut, class TIn>
void CountsToTemperatureByMap(const COstrelEngine* engines, TOut* destination, const TIn* source,
                              const uint32_t* pixelMap, const uint8_t* mapTable, uint8_t* flags, uint32_t count,
                              ETempType tempType)
{
  tableengine::TCountKernels<tableengine::STemperatureStage, TOut, TIn, ETempType>::Indexed(
      engines, destination, source, pixelMap, mapTable, flags, count, tempType);
}

// Lookup forms: k = ClampCountToTableIndex(source[i]); destination[i] = the
// table entry k (signalTable, or correctedSignalTable) stored by
// qor::ConvertElement (a float destination receives the entry's bits);
// flags[i] = flagTable[k]. No conversion parameter of the engine is read:
// the tables must have been filled (COstrelEngine::FillTables).
template <class TOut, class TIn>
void LookupScaledSignal(const COstrelEngine& engine, TOut* destination, const TIn* source, uint8_t* flags,
                        uint32_t count);
template <class TOut, class TIn>
void LookupCorrectedSignal(const COstrelEngine& engine, TOut* destination, const TIn* source, uint8_t* flags,
                           uint32_t count);

// Temperature by lookup: t = temperatureTable entry k (degrees Celsius,
// single precision). Celsius stores t as the lookups above store an entry.
// Any other scale computes v in double, each operation rounded on its own:
// Fahrenheit t * 1.8 + 32, Rankine (t + 273.15) * 1.8, and Kelvin (as every
// code outside 0-3) t + 273.15; destinations of 8 and 16 bits store
// qor::ConvertElement of v, every other one (double included) that of v
// rounded to single precision, so no result carries more than single
// precision. flags[i] = flagTable[k].
template <class TOut, class TIn>
void LookupTemperature(const COstrelEngine& engine, TOut* destination, const TIn* source, uint8_t* flags,
                       uint32_t count, ETempType tempType);

// The per-count table kernel: for count[i], the scaled signal (steps 1 to 5)
// rounded to single precision into scaledSignal[i], the flag byte, and the
// temperature in degrees Celsius into temperature[i], computed from the
// unrounded signal s: when s > 0, x = R / s + F, L = (g > x ? g : x) with the
// guard g as above (so a NaN x stays NaN), T = B / ln(L); otherwise T = 0;
// then T - 273.15, rounded to single precision.
void ComputeSignalAndTemperature(const COstrelEngine& engine, float* scaledSignal, float* temperature,
                                 const uint16_t* source, uint8_t* flags, uint32_t count);

} // namespace qor::reduce
