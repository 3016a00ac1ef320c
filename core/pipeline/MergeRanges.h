#pragma once

// The merge of the calibration ranges of a multi-range recording: up to
// eight sub-frames of one instant, one per range, become one frame. For each
// pixel one range is chosen by the thresholds of the merge configuration
// (CAbateCfgReduceObject), the pixel takes that range's corrected value (the
// range's own gain, offset and source-index maps, the common clamp), and the
// range number goes into a range-index buffer, which the converter reads to
// convert each pixel with its own range's model.

#include <cstddef>
#include <cstdint>

namespace qor::reduce {

inline constexpr std::size_t kMergeRanges = 8;

// v rounded half away from zero within [low, high]: low when low > v, else
// high when v > high, else the rounded v (NaN stays NaN).
float RoundClamp(float v, float low, float high);

// Candidates: order[0] to order[7], each range r with enabled[r] (a range
// named twice counts twice; numbers above 7 are skipped). False, nothing
// written, when there is none; true otherwise (also for count 0).
//
// The corrected value v(r, j) of pixel j in range r: k = indexMap[r][j] when
// the range has a map, else j; s = subFrames[r][k], g = gain[r][k], o =
// offset[r][k]; the clamp bounds are taken as Flt32.
//
// - uint16 frames, clamp off: roundf(s x g) + o, roundf(s x g), s + o in
//   16-bit arithmetic (wrapping), s. Clamp on: RoundClamp(o + s x g),
//   RoundClamp(s x g); with an offset only (or neither) the int32 sum s + o
//   (or s) becomes minValue when minValue > it, else the smaller of maxValue
//   and it. Products and sums are Flt32 operations; a Flt32 result becomes
//   the low 16 bits of its truncation toward int32 (so results beyond 0 ..
//   65535 wrap without the clamp).
// - Flt32 frames: s x g + o, s x g, o + s, s in Flt32 without rounding; with
//   the clamp minValue when minValue > v, else maxValue when maxValue < v,
//   else v (NaN passes).
//
// Choice, per pixel: mode 0 walks the candidates from the first and takes
// the first whose value is at most upper[r], else the last candidate; any
// other mode walks from the last and takes the first whose value is at least
// lower[r], else the first candidate. Thresholds are indexed by range number;
// Flt32 frames compare with them as Flt32, and a NaN value satisfies both
// tests. out[j] and rangeIndices[j] (when given) receive the chosen value and
// range.
//
// The caller guarantees: every candidate's sub-frame and maps hold every
// position its map can name (count entries without a map), out and the maps
// hold count entries, and no output overlaps an input.
template <class T>
bool MergeRanges(const T* const (&subFrames)[kMergeRanges], uint32_t count, T* out, uint8_t* rangeIndices,
                 const bool (&enabled)[kMergeRanges], const uint8_t (&order)[kMergeRanges],
                 const uint16_t (&lower)[kMergeRanges], const uint16_t (&upper)[kMergeRanges], int32_t mode,
                 const float* const (&gain)[kMergeRanges], const int16_t* const (&offset)[kMergeRanges],
                 const uint32_t* const (&indexMap)[kMergeRanges], bool clamp, double minValue, double maxValue);

extern template bool MergeRanges<uint16_t>(const uint16_t* const (&)[kMergeRanges], uint32_t, uint16_t*, uint8_t*,
                                           const bool (&)[kMergeRanges], const uint8_t (&)[kMergeRanges],
                                           const uint16_t (&)[kMergeRanges], const uint16_t (&)[kMergeRanges], int32_t,
                                           const float* const (&)[kMergeRanges], const int16_t* const (&)[kMergeRanges],
                                           const uint32_t* const (&)[kMergeRanges], bool, double, double);
extern template bool MergeRanges<float>(const float* const (&)[kMergeRanges], uint32_t, float*, uint8_t*,
                                        const bool (&)[kMergeRanges], const uint8_t (&)[kMergeRanges],
                                        const uint16_t (&)[kMergeRanges], const uint16_t (&)[kMergeRanges], int32_t,
                                        const float* const (&)[kMergeRanges], const int16_t* const (&)[kMergeRanges],
                                        const uint32_t* const (&)[kMergeRanges], bool, double, double);

} // namespace qor::reduce
