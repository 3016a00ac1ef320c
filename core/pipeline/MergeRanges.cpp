// Packed helpers take and return vectors by value but are always inlined.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "core/pipeline/MergeRanges.h"

#include "core/pixels/FloatToInt.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace qor::reduce {

namespace {

// 2^23: from here on every Flt32 is an integer.
constexpr float kIntegral = 8388608.0f;

// roundf: halves away from zero; integers, infinities and NaN unchanged.
float RoundHalfAway(float v)
{
  // Written as a negated test so that NaN, for which the comparison is false, returns here too.
  // What remains is below 2^23 in magnitude, so the int32 cast below cannot overflow.
  if (!(std::fabs(v) < kIntegral))
    return v;
  // The cast drops the sign of a zero; copysign puts it back, so -0.3 gives -0.0 and not +0.0.
  const float t = std::copysign(static_cast<float>(static_cast<int32_t>(v)), v);
  // The fraction is taken by subtraction, which is exact here. Adding 0.5 and truncating would
  // turn 0.49999997 into 1, because that sum rounds up to 1.0. With 2.5, t is 2 and the fraction
  // 0.5 gives 3; -2.5 gives -3 by the mirrored branch.
  if (v >= 0.0f)
    return v - t >= 0.5f ? t + 1.0f : t;
  return t - v >= 0.5f ? t - 1.0f : t;
}

// The low 16 bits of a Flt32 result truncated toward int32.
uint16_t ToCount(float v)
{
  // The narrowing wraps modulo 65536: 70000.0 becomes 4464 and -1.0 becomes 65535.
  return static_cast<uint16_t>(TruncI32(v));
}

// One candidate: its range's sub-frame, maps and threshold.
template <class T>
struct SCandidate
{
  const T* frame = nullptr;
  // Null means that the range has no gain, which selects a different formula and not a factor of
  // 1; the same holds for a null offset.
  const float* gain = nullptr;
  const int16_t* offset = nullptr;
  // Null means that pixel j is read at position j. One candidate with a map is enough to keep
  // Merge on the element loop.
  const uint32_t* map = nullptr;
  // The upper limit of the range when walking forward, the lower one when walking backward;
  // MergeRanges picks it once, before any pixel is read.
  T threshold{};
  uint8_t range = 0;
};

struct SBounds
{
  float low = 0.0f;
  float high = 0.0f;
};

// v(r, j).
template <class T, bool Clamp>
T CorrectedValue(const SCandidate<T>& c, uint32_t j, const SBounds& b)
{
  // Gain and offset are read at the mapped position k as well, so they belong to source positions
  // and not to output pixels.
  const uint32_t k = c.map != nullptr ? c.map[j] : j;
  const T s = c.frame[k];
  if constexpr (std::is_same_v<T, uint16_t>) {
    if (c.gain != nullptr) {
      const float product = static_cast<float>(s) * c.gain[k];
      if (c.offset != nullptr) {
        const float o = static_cast<float>(c.offset[k]);
        // The offset joins before rounding with the clamp and after it without. For s = 5, gain
        // 0.5 and offset -3, the clamp form with bounds -10 and 10 rounds -0.5 to -1, stored as
        // 65535; the other form computes 3 - 3 = 0.
        return ToCount(Clamp ? RoundClamp(o + product, b.low, b.high) : RoundHalfAway(product) + o);
      }
      return ToCount(Clamp ? RoundClamp(product, b.low, b.high) : RoundHalfAway(product));
    }
    if constexpr (Clamp) {
      // The sum is formed in int32 so that it reaches the limits unwrapped: 65000 + 1000 stays
      // 66000 and is cut to a maximum of 65535, where 16-bit arithmetic would have given 464.
      const int32_t sum = c.offset != nullptr ? int32_t{s} + c.offset[k] : int32_t{s};
      const float f = static_cast<float>(sum); // exact: |sum| < 2^17
      return ToCount(b.low > f ? b.low : (b.high < f ? b.high : f));
    } else {
      // Without the clamp the sum wraps: 10 with offset -20 becomes 65526.
      return c.offset != nullptr ? static_cast<uint16_t>(s + c.offset[k]) : s;
    }
  } else {
    float v;
    if (c.gain != nullptr)
      v = c.offset != nullptr ? s * c.gain[k] + static_cast<float>(c.offset[k]) : s * c.gain[k];
    else
      v = c.offset != nullptr ? static_cast<float>(c.offset[k]) + s : s;
    // NaN fails both comparisons and passes through unchanged.
    if constexpr (Clamp)
      v = b.low > v ? b.low : (b.high < v ? b.high : v);
    return v;
  }
}

// Whether a value meets its range's threshold: at most the upper one
// walking forward, at least the lower one walking backward. A Flt32 NaN
// meets both.
template <bool Forward, class T>
bool Meets(T v, T threshold)
{
  // The negated comparison is what lets NaN through; v <= threshold would reject it. For counts
  // the two forms are equal.
  if constexpr (Forward)
    return !(v > threshold);
  else
    return !(v < threshold);
}

// The reference form of the merge: it handles maps, and it finishes the pixels from begin on that
// the packed forms leave over. The packed forms must give the same results as this loop, since one
// frame can pass through both.
template <class T, bool Clamp, bool Forward>
void MergeLoop(const SCandidate<T>* candidates, size_t n, uint32_t begin, uint32_t count, T* out, uint8_t* rangeIndices,
               const SBounds& bounds)
{
  for (uint32_t j = begin; j < count; ++j) {
    size_t q = Forward ? 0 : n - 1;
    T v = CorrectedValue<T, Clamp>(candidates[q], j, bounds);
    if constexpr (Forward) {
      // The walk stops at the last candidate without testing its threshold, which makes that
      // candidate the fallback. With upper limits 1000 and 200 and values 1500 and 300, the first
      // fails and 300 is taken although it exceeds 200.
      while (q + 1 < n && !Meets<true>(v, candidates[q].threshold))
        v = CorrectedValue<T, Clamp>(candidates[++q], j, bounds);
    } else {
      while (q > 0 && !Meets<false>(v, candidates[q].threshold))
        v = CorrectedValue<T, Clamp>(candidates[--q], j, bounds);
    }
    out[j] = v;
    if (rangeIndices != nullptr)
      rangeIndices[j] = candidates[q].range;
  }
}

// ---- Packed form ----
//
// Without index maps every candidate's value of a block of pixels is
// computed (they are pure functions of the pixel, so computing the ones the
// element loop would skip changes nothing), and the choice becomes a chain
// of selects: walking forward, the last candidate first and each earlier one
// over it where it meets its threshold; walking backward, the first
// candidate first and each later one over it. Lanes are 32 bits: int32
// counts, or Flt32.

template <class Isa>
struct SPacked
{
  // Every lane is 32 bits, so a 16-byte vector handles 4 pixels at a time and a 32-byte vector 8.
  static constexpr size_t N = Isa::kBytes / 4;
  using F = simd::TVec<float, N>;
  using I = simd::TVec<int32_t, N>;

  // RoundHalfAway per lane.
  static QOR_SIMD_INLINE F Round(F v)
  {
    const I sign = simd::Splat<int32_t, N>(int32_t(0x80000000u));
    const I bits = __builtin_bit_cast(I, v);
    const F magnitude = __builtin_bit_cast(F, bits & ~sign);
    // False for NaN, infinities and large values. Their lanes still go through the truncation
    // below, but the last select discards that result and returns v.
    const I small = magnitude < simd::Splat<float, N>(kIntegral);
    // Or-ing in the sign bit does the work of copysign in the scalar form: a negative lane that
    // truncates to zero becomes -0.0, and other negative lanes already have the bit set.
    const F t = __builtin_bit_cast(
        F, __builtin_bit_cast(I, __builtin_convertvector(simd::TruncI32<Isa, float, N>(v), F)) | (bits & sign));
    const F half = simd::Splat<float, N>(0.5f);
    const I positive = v >= simd::Splat<float, N>(0.0f);
    // Both differences are computed for every lane and the sign picks one, since lanes cannot
    // branch separately.
    const I up = positive ? (v - t >= half) : (t - v >= half);
    const F step = positive ? simd::Splat<float, N>(1.0f) : simd::Splat<float, N>(-1.0f);
    const F rounded = up ? t + step : t;
    return small ? rounded : v;
  }

  // The low 16 bits of the truncation toward int32.
  static QOR_SIMD_INLINE I ToCount(F v) { return simd::TruncI32<Isa, float, N>(v) & simd::Splat<int32_t, N>(0xFFFF); }

  // The low limit is tested first, as in the scalar code, so it wins if the limits cross. A NaN
  // lane fails both tests and stays NaN.
  static QOR_SIMD_INLINE F Limit(F v, F low, F high) { return low > v ? low : (high < v ? high : v); }
  // RoundClamp per lane: a limit is taken as it is, only values inside are
  // rounded.
  static QOR_SIMD_INLINE F RoundLimit(F v, F low, F high) { return low > v ? low : (high < v ? high : Round(v)); }

  // The value of candidate c for pixels j .. j + N - 1: int32 counts for
  // uint16 frames (as lanes of I), Flt32 for Flt32 frames.
  template <class T, bool Clamp>
  static QOR_SIMD_INLINE auto Value(const SCandidate<T>& c, uint32_t j, F low, F high)
  {
    if constexpr (std::is_same_v<T, uint16_t>) {
      const I s = simd::WidenToI32<Isa, uint16_t, N>(simd::Load<uint16_t, N>(c.frame + j));
      // Stays zero without an offset, so the plain sum further down also serves a candidate that
      // has neither map.
      I o{};
      if (c.offset != nullptr)
        o = simd::WidenToI32<Isa, int16_t, N>(simd::Load<int16_t, N>(c.offset + j));
      if (c.gain != nullptr) {
        const F product = __builtin_convertvector(s, F) * simd::Load<float, N>(c.gain + j);
        if (c.offset != nullptr) {
          const F of = __builtin_convertvector(o, F);
          return ToCount(Clamp ? RoundLimit(of + product, low, high) : Round(product) + of);
        }
        return ToCount(Clamp ? RoundLimit(product, low, high) : Round(product));
      }
      // Cannot overflow in int32. The mask below reproduces the 16-bit wrap: 10 - 20 = -10 becomes
      // 65526. It also keeps every lane in 0 .. 65535, so the signed comparison with a threshold
      // orders lanes as unsigned counts.
      const I sum = s + o;
      if constexpr (Clamp)
        return ToCount(Limit(__builtin_convertvector(sum, F), low, high));
      else
        return sum & simd::Splat<int32_t, N>(0xFFFF);
    } else {
      const F s = simd::Load<float, N>(c.frame + j);
      F v = s;
      if (c.gain != nullptr) {
        v = s * simd::Load<float, N>(c.gain + j);
        if (c.offset != nullptr)
          v = v + __builtin_convertvector(simd::WidenToI32<Isa, int16_t, N>(simd::Load<int16_t, N>(c.offset + j)), F);
      } else if (c.offset != nullptr) {
        v = __builtin_convertvector(simd::WidenToI32<Isa, int16_t, N>(simd::Load<int16_t, N>(c.offset + j)), F) + s;
      }
      if constexpr (Clamp)
        v = Limit(v, low, high);
      return v;
    }
  }

  // Meets the threshold: at most it walking forward, at least it backward;
  // a NaN meets both.
  template <bool Forward, class V>
  static QOR_SIMD_INLINE I Meets(V v, V threshold)
  {
    // A vector comparison yields all ones for true and zero for false. Inverting the opposite test
    // therefore sets NaN lanes to all ones, which matches the scalar Meets.
    if constexpr (Forward)
      return ~(v > threshold);
    else
      return ~(v < threshold);
  }

  // Expects at least one candidate and no index maps, since it reads consecutive pixels. The
  // selects run against the walking order, so the write that survives is the candidate the walk
  // would reach first. Forward with values 900, 400, 100 and upper limits of 500: start with 100,
  // replace it by 400, keep 400 because 900 fails.
  template <class T, bool Clamp, bool Forward>
  static QOR_SIMD_INLINE void Merge(const SCandidate<T>* candidates, size_t n, uint32_t count, T* out,
                                    uint8_t* rangeIndices, const SBounds& bounds, uint32_t& done)
  {
    using V = std::conditional_t<std::is_same_v<T, uint16_t>, I, F>;
    using L = std::conditional_t<std::is_same_v<T, uint16_t>, int32_t, float>;
    const F low = simd::Splat<float, N>(bounds.low);
    const F high = simd::Splat<float, N>(bounds.high);
    // Eight entries suffice because MergeRanges adds at most one candidate per position of order.
    V thresholds[kMergeRanges];
    for (size_t q = 0; q < n; ++q)
      thresholds[q] = simd::Splat<L, N>(static_cast<L>(candidates[q].threshold));
    uint32_t j = 0;
    for (; j + N <= count; j += N) {
      // The fallback candidate seeds the result and its threshold is never tested, just as in the
      // element loop.
      const size_t first = Forward ? n - 1 : 0;
      V value = Value<T, Clamp>(candidates[first], j, low, high);
      I range = simd::Splat<int32_t, N>(candidates[first].range);
      for (size_t step = 1; step < n; ++step) {
        const size_t q = Forward ? n - 1 - step : step;
        const V v = Value<T, Clamp>(candidates[q], j, low, high);
        const I meets = Meets<Forward>(v, thresholds[q]);
        value = meets ? v : value;
        range = meets ? simd::Splat<int32_t, N>(candidates[q].range) : range;
      }
      // The narrowing loses nothing: count lanes were already masked to 16 bits, and for Flt32
      // frames the type does not change.
      simd::Store<T, N>(out + j, __builtin_convertvector(value, simd::TVec<T, N>));
      if (rangeIndices != nullptr)
        simd::Store<uint8_t, N>(rangeIndices + j, __builtin_convertvector(range, simd::TVec<uint8_t, N>));
    }
    // The first pixel not written; MergeLoop continues from here.
    done = j;
  }

  // uint16 frames without maps, the clamp off or with bounds that are
  // integers in 0 .. 65535: the values are the counts themselves (limited
  // in integers, which is exact here), in 16-bit lanes.
  template <bool Clamp, bool Forward>
  static QOR_SIMD_INLINE void MergeCounts(const SCandidate<uint16_t>* candidates, size_t n, uint32_t count,
                                          uint16_t* out, uint8_t* rangeIndices, const SBounds& bounds, uint32_t& done)
  {
    // Counts fit 16-bit lanes, so one step covers twice as many pixels as the 32-bit form.
    constexpr size_t M = Isa::kBytes / 2;
    using U = simd::TVec<uint16_t, M>;
    // The bounds are converted only with the clamp on, when ArePlainCounts has checked their
    // range. Without it they may hold any value, and converting one outside the range of uint16
    // would be undefined.
    const U low = simd::Splat<uint16_t, M>(Clamp ? static_cast<uint16_t>(bounds.low) : uint16_t{0});
    const U high = simd::Splat<uint16_t, M>(Clamp ? static_cast<uint16_t>(bounds.high) : uint16_t{0});
    U thresholds[kMergeRanges];
    U numbers[kMergeRanges];
    for (size_t q = 0; q < n; ++q) {
      thresholds[q] = simd::Splat<uint16_t, M>(candidates[q].threshold);
      // Range numbers are kept as wide as the counts so that the comparison mask can select them
      // directly; they shrink to bytes only when stored.
      numbers[q] = simd::Splat<uint16_t, M>(candidates[q].range);
    }
    // Reads neither gain, offset nor map, so the caller must have ruled all three out.
    auto value = [&](size_t q, uint32_t j) {
      U v = simd::Load<uint16_t, M>(candidates[q].frame + j);
      if constexpr (Clamp)
        v = low > v ? low : (high < v ? high : v);
      return v;
    };
    uint32_t j = 0;
    for (; j + M <= count; j += M) {
      const size_t first = Forward ? n - 1 : 0;
      U chosen = value(first, j);
      U range = numbers[first];
      for (size_t step = 1; step < n; ++step) {
        const size_t q = Forward ? n - 1 - step : step;
        const U v = value(q, j);
        // The lanes are unsigned and cannot be NaN, so the direct comparison agrees with Meets.
        const auto meets = Forward ? (v <= thresholds[q]) : (v >= thresholds[q]);
        chosen = meets ? v : chosen;
        range = meets ? numbers[q] : range;
      }
      simd::Store<uint16_t, M>(out + j, chosen);
      if (rangeIndices != nullptr)
        simd::Store<uint8_t, M>(rangeIndices + j, __builtin_convertvector(range, simd::TVec<uint8_t, M>));
    }
    done = j;
  }
};

template <bool Clamp, bool Forward>
QOR_FLATTEN void MergeCountsSse2(const SCandidate<uint16_t>* candidates, size_t n, uint32_t count, uint16_t* out,
                                 uint8_t* rangeIndices, const SBounds& bounds, uint32_t& done)
{
  SPacked<simd::SIsaSse2>::MergeCounts<Clamp, Forward>(candidates, n, count, out, rangeIndices, bounds, done);
}

// Contains AVX2 instructions, which fault on a processor without them; Merge calls it only when
// the reported level is Avx2.
template <bool Clamp, bool Forward>
QOR_TARGET_AVX2 QOR_FLATTEN void MergeCountsAvx2(const SCandidate<uint16_t>* candidates, size_t n, uint32_t count,
                                                 uint16_t* out, uint8_t* rangeIndices, const SBounds& bounds,
                                                 uint32_t& done)
{
  SPacked<simd::SIsaAvx2>::MergeCounts<Clamp, Forward>(candidates, n, count, out, rangeIndices, bounds, done);
}

// The candidates are plain counts and the clamp, if on, limits them to
// integers in 0 .. 65535.
template <class T, bool Clamp>
bool ArePlainCounts(const SCandidate<T>* candidates, size_t n, const SBounds& bounds)
{
  if constexpr (!std::is_same_v<T, uint16_t>) {
    return false;
  } else {
    // A NaN limit fails the first comparison. Limits such as -1 or 4095.5 are refused too, and the
    // merge then takes the 32-bit form, which compares as Flt32.
    auto isCount = [](float limit) { return limit >= 0.0f && limit <= 65535.0f && limit == std::trunc(limit); };
    return std::all_of(candidates, candidates + n,
                       [](const SCandidate<T>& c) { return c.gain == nullptr && c.offset == nullptr; }) &&
           (!Clamp || (isCount(bounds.low) && isCount(bounds.high)));
  }
}

template <class T, bool Clamp, bool Forward>
QOR_FLATTEN void MergePackedSse2(const SCandidate<T>* candidates, size_t n, uint32_t count, T* out,
                                 uint8_t* rangeIndices, const SBounds& bounds, uint32_t& done)
{
  SPacked<simd::SIsaSse2>::Merge<T, Clamp, Forward>(candidates, n, count, out, rangeIndices, bounds, done);
}

template <class T, bool Clamp, bool Forward>
QOR_TARGET_AVX2 QOR_FLATTEN void MergePackedAvx2(const SCandidate<T>* candidates, size_t n, uint32_t count, T* out,
                                                 uint8_t* rangeIndices, const SBounds& bounds, uint32_t& done)
{
  SPacked<simd::SIsaAvx2>::Merge<T, Clamp, Forward>(candidates, n, count, out, rangeIndices, bounds, done);
}

// Picks the widest form that the data and the processor allow, then lets MergeLoop finish. The
// packed forms report their progress in done, which stays 0 when none ran, so the loop then covers
// the whole frame.
template <class T, bool Clamp, bool Forward>
void Merge(const SCandidate<T>* candidates, size_t n, uint32_t count, T* out, uint8_t* rangeIndices,
           const SBounds& bounds)
{
  uint32_t done = 0;
  // A map scatters the reads of its candidate, while the packed forms load neighbouring pixels, so
  // a single map rules them out for all candidates.
  const bool mapped = std::any_of(candidates, candidates + n, [](const SCandidate<T>& c) { return c.map != nullptr; });
  if (!mapped) {
    const simd::ELevel level = simd::GetLevel();
    if constexpr (std::is_same_v<T, uint16_t>) {
      if (level != simd::ELevel::None && ArePlainCounts<T, Clamp>(candidates, n, bounds)) {
        if (level == simd::ELevel::Avx2)
          MergeCountsAvx2<Clamp, Forward>(candidates, n, count, out, rangeIndices, bounds, done);
        else
          MergeCountsSse2<Clamp, Forward>(candidates, n, count, out, rangeIndices, bounds, done);
        // Handles the pixels that do not fill a vector: with 16 lanes and 1003 pixels, 992 are
        // done and 11 remain.
        MergeLoop<T, Clamp, Forward>(candidates, n, done, count, out, rangeIndices, bounds);
        return;
      }
    }
    switch (level) {
    case simd::ELevel::Avx2:
      MergePackedAvx2<T, Clamp, Forward>(candidates, n, count, out, rangeIndices, bounds, done);
      break;
    case simd::ELevel::Sse2:
      MergePackedSse2<T, Clamp, Forward>(candidates, n, count, out, rangeIndices, bounds, done);
      break;
    case simd::ELevel::None:
      break;
    }
  }
  MergeLoop<T, Clamp, Forward>(candidates, n, done, count, out, rangeIndices, bounds);
}

} // namespace

float RoundClamp(float v, float low, float high)
{
  // Limits are tested before rounding and returned unrounded: with low 0.5, the value 0.2 gives
  // 0.5. NaN fails both tests and comes back from RoundHalfAway unchanged.
  if (low > v)
    return low;
  if (v > high)
    return high;
  return RoundHalfAway(v);
}

template <class T>
bool MergeRanges(const T* const (&subFrames)[kMergeRanges], uint32_t count, T* out, uint8_t* rangeIndices,
                 const bool (&enabled)[kMergeRanges], const uint8_t (&order)[kMergeRanges],
                 const uint16_t (&lower)[kMergeRanges], const uint16_t (&upper)[kMergeRanges], int32_t mode,
                 const float* const (&gain)[kMergeRanges], const int16_t* const (&offset)[kMergeRanges],
                 const uint32_t* const (&indexMap)[kMergeRanges], bool clamp, double minValue, double maxValue)
{
  const bool forward = mode == 0;
  SCandidate<T> candidates[kMergeRanges];
  size_t n = 0;
  for (const uint8_t r : order) {
    // The bound is tested first because r indexes enabled and the other arrays of eight.
    if (r >= kMergeRanges || !enabled[r])
      continue;
    const uint16_t threshold = forward ? upper[r] : lower[r];
    // The values follow the field order of SCandidate, so reordering its fields means changing
    // this line. The threshold converts to Flt32 exactly, as every 16-bit integer does.
    candidates[n++] = SCandidate<T>{subFrames[r], gain[r], offset[r], indexMap[r], static_cast<T>(threshold), r};
  }
  // The merge forms rely on this: walking backward starts at n - 1, which would wrap for n = 0.
  if (n == 0)
    return false;
  const SBounds bounds{static_cast<float>(minValue), static_cast<float>(maxValue)};
  // Clamp and direction become template arguments here, so the pixel loops do not test them again.
  if (clamp) {
    if (forward)
      Merge<T, true, true>(candidates, n, count, out, rangeIndices, bounds);
    else
      Merge<T, true, false>(candidates, n, count, out, rangeIndices, bounds);
  } else {
    if (forward)
      Merge<T, false, true>(candidates, n, count, out, rangeIndices, bounds);
    else
      Merge<T, false, false>(candidates, n, count, out, rangeIndices, bounds);
  }
  return true;
}

// The template body is visible only in this source file, so the two element types that the header
// declares extern are instantiated here.
template bool MergeRanges<uint16_t>(const uint16_t* const (&)[kMergeRanges], uint32_t, uint16_t*, uint8_t*,
                                    const bool (&)[kMergeRanges], const uint8_t (&)[kMergeRanges],
                                    const uint16_t (&)[kMergeRanges], const uint16_t (&)[kMergeRanges], int32_t,
                                    const float* const (&)[kMergeRanges], const int16_t* const (&)[kMergeRanges],
                                    const uint32_t* const (&)[kMergeRanges], bool, double, double);
template bool MergeRanges<float>(const float* const (&)[kMergeRanges], uint32_t, float*, uint8_t*,
                                 const bool (&)[kMergeRanges], const uint8_t (&)[kMergeRanges],
                                 const uint16_t (&)[kMergeRanges], const uint16_t (&)[kMergeRanges], int32_t,
                                 const float* const (&)[kMergeRanges], const int16_t* const (&)[kMergeRanges],
                                 const uint32_t* const (&)[kMergeRanges], bool, double, double);

} // namespace qor::reduce
