#include "core/pipeline/MergeRanges.h"

#include "core/pixels/FloatToInt.h"

#include <cmath>
#include <type_traits>

namespace qor::reduce {

namespace {

// 2^23: from here on every Flt32 is an integer.
constexpr float kIntegral = 8388608.0f;

// roundf: halves away from zero; integers, infinities and NaN unchanged.
float RoundHalfAway(float v)
{
  if (!(std::fabs(v) < kIntegral))
    return v;
  const float t = std::copysign(static_cast<float>(static_cast<int32_t>(v)), v);
  if (v >= 0.0f)
    return v - t >= 0.5f ? t + 1.0f : t;
  return t - v >= 0.5f ? t - 1.0f : t;
}

// The low 16 bits of a Flt32 result truncated toward int32.
uint16_t ToCount(float v)
{
  return static_cast<uint16_t>(TruncI32(v));
}

// One candidate: its range's sub-frame, maps and threshold.
template <class T>
struct SCandidate
{
  const T* frame = nullptr;
  const float* gain = nullptr;
  const int16_t* offset = nullptr;
  const uint32_t* map = nullptr;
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
  const uint32_t k = c.map != nullptr ? c.map[j] : j;
  const T s = c.frame[k];
  if constexpr (std::is_same_v<T, uint16_t>) {
    if (c.gain != nullptr) {
      const float product = static_cast<float>(s) * c.gain[k];
      if (c.offset != nullptr) {
        const float o = static_cast<float>(c.offset[k]);
        return ToCount(Clamp ? RoundClamp(o + product, b.low, b.high) : RoundHalfAway(product) + o);
      }
      return ToCount(Clamp ? RoundClamp(product, b.low, b.high) : RoundHalfAway(product));
    }
    if constexpr (Clamp) {
      const int32_t sum = c.offset != nullptr ? int32_t{s} + c.offset[k] : int32_t{s};
      const float f = static_cast<float>(sum); // exact: |sum| < 2^17
      return ToCount(b.low > f ? b.low : (b.high < f ? b.high : f));
    } else {
      return c.offset != nullptr ? static_cast<uint16_t>(s + c.offset[k]) : s;
    }
  } else {
    float v;
    if (c.gain != nullptr)
      v = c.offset != nullptr ? s * c.gain[k] + static_cast<float>(c.offset[k]) : s * c.gain[k];
    else
      v = c.offset != nullptr ? static_cast<float>(c.offset[k]) + s : s;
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
  if constexpr (Forward)
    return !(v > threshold);
  else
    return !(v < threshold);
}

template <class T, bool Clamp, bool Forward>
void MergeLoop(const SCandidate<T>* candidates, size_t n, uint32_t count, T* out, uint8_t* rangeIndices,
               const SBounds& bounds)
{
  for (uint32_t j = 0; j < count; ++j) {
    size_t q = Forward ? 0 : n - 1;
    T v = CorrectedValue<T, Clamp>(candidates[q], j, bounds);
    if constexpr (Forward) {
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

} // namespace

float RoundClamp(float v, float low, float high)
{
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
    if (r >= kMergeRanges || !enabled[r])
      continue;
    const uint16_t threshold = forward ? upper[r] : lower[r];
    candidates[n++] = SCandidate<T>{subFrames[r], gain[r], offset[r], indexMap[r], static_cast<T>(threshold), r};
  }
  if (n == 0)
    return false;
  const SBounds bounds{static_cast<float>(minValue), static_cast<float>(maxValue)};
  if (clamp) {
    if (forward)
      MergeLoop<T, true, true>(candidates, n, count, out, rangeIndices, bounds);
    else
      MergeLoop<T, true, false>(candidates, n, count, out, rangeIndices, bounds);
  } else {
    if (forward)
      MergeLoop<T, false, true>(candidates, n, count, out, rangeIndices, bounds);
    else
      MergeLoop<T, false, false>(candidates, n, count, out, rangeIndices, bounds);
  }
  return true;
}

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
