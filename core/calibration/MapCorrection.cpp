#include "core/calibration/MapCorrection.h"

#include "core/pixels/ElementType.h"

#include <type_traits>

namespace qor {

namespace {

// The precision of the gain step: single for 8- and 16-bit integers and
// floats, double for the wider integers and doubles.
template <class T>
using GainDomain = std::conditional_t<(sizeof(T) <= 2 || std::is_same_v<T, float>), float, double>;

// An integer type that holds x + o exactly.
template <class T>
using OffsetSum = std::conditional_t<
    std::is_floating_point_v<T>, T,
    std::conditional_t<(sizeof(T) <= 2), int32_t, std::conditional_t<(sizeof(T) == 4), int64_t, __int128>>>;

// The integer the rounded value of a gain step is truncated into.
template <class T>
using RoundInt = std::conditional_t<(sizeof(T) <= 2 || std::is_same_v<T, int32_t>), int32_t,
                                    std::conditional_t<std::is_same_v<T, uint64_t>, uint64_t, int64_t>>;

// Rounds half away from zero and clamps. Clamping first gives the same
// result (the bounds are integers) and keeps the conversions in range; NaN
// fails the first test and becomes lowest.
template <class T, class F>
inline T FinishInteger(F v, F lo, F hi, T lowest, T highest)
{
  if (!(v > lo))
    return lowest;
  if (v >= hi)
    return highest;
  if constexpr (std::is_same_v<F, float>) {
    // v + 0.5 truncated, done exactly: the integer part and the fraction of
    // a float are floats themselves.
    const int32_t whole = static_cast<int32_t>(v);
    const F fraction = v - static_cast<F>(whole);
    return static_cast<T>(whole + (fraction >= F(0.5) ? 1 : 0) - (fraction <= F(-0.5) ? 1 : 0));
  } else {
    // In double the sum v + 0.5 may round up to the next integer; the result
    // keeps that rounding, as the scalar definition has it.
    const F shifted = v >= F(0) ? v + F(0.5) : v - F(0.5);
    return static_cast<T>(static_cast<RoundInt<T>>(shifted));
  }
}

template <class T, class F>
inline T FinishFloat(F v, F lo, F hi)
{
  if (v <= lo)
    return static_cast<T>(lo);
  if (v >= hi)
    return static_cast<T>(hi);
  return static_cast<T>(v);
}

template <class T, class Step>
inline void ForEach(T* __restrict data, uint32_t count, Step step)
{
  for (uint32_t i = 0; i < count; ++i)
    data[i] = step(data[i], i);
}

} // namespace

template <class T>
void ApplyBadPixelReplacement(T* data, uint32_t count, const uint32_t* replacement)
{
  if (data == nullptr || replacement == nullptr)
    return;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t source = replacement[i];
    if (source != i && source < count)
      data[i] = data[source];
  }
}

template <class T>
void ApplyGainOffset(T* data, uint32_t count, const float* gain, const int16_t* offset, T lowest, T highest)
{
  if (data == nullptr)
    return;
  using F = GainDomain<T>;
  using Sum = OffsetSum<T>;

  if constexpr (std::is_floating_point_v<T>) {
    const T lo = lowest;
    const T hi = highest;
    if (gain != nullptr && offset != nullptr)
      ForEach(data, count, [=](T x, uint32_t i) {
        return FinishFloat<T>(x * static_cast<T>(gain[i]) + static_cast<T>(offset[i]), lo, hi);
      });
    else if (gain != nullptr)
      ForEach(data, count, [=](T x, uint32_t i) { return FinishFloat<T>(x * static_cast<T>(gain[i]), lo, hi); });
    else if (offset != nullptr)
      ForEach(data, count, [=](T x, uint32_t i) { return FinishFloat<T>(x + static_cast<T>(offset[i]), lo, hi); });
    else
      ForEach(data, count, [=](T x, uint32_t) { return FinishFloat<T>(x, lo, hi); });
  } else {
    const F lo = static_cast<F>(lowest);
    const F hi = static_cast<F>(highest);
    if (gain != nullptr && offset != nullptr)
      ForEach(data, count, [=](T x, uint32_t i) {
        return FinishInteger<T>(static_cast<F>(x) * static_cast<F>(gain[i]) + static_cast<F>(offset[i]), lo, hi, lowest,
                                highest);
      });
    else if (gain != nullptr)
      ForEach(data, count, [=](T x, uint32_t i) {
        return FinishInteger<T>(static_cast<F>(x) * static_cast<F>(gain[i]), lo, hi, lowest, highest);
      });
    else if (offset != nullptr)
      ForEach(data, count, [=](T x, uint32_t i) {
        const Sum sum = static_cast<Sum>(x) + offset[i];
        return sum <= static_cast<Sum>(lowest)    ? lowest
               : sum >= static_cast<Sum>(highest) ? highest
                                                  : static_cast<T>(sum);
      });
    else
      ForEach(data, count, [=](T x, uint32_t) { return x < lowest ? lowest : x > highest ? highest : x; });
  }
}

#define QOR_INSTANTIATE_MAP_CORRECTION(T)                                                                              \
  template void ApplyBadPixelReplacement<T>(T*, uint32_t, const uint32_t*);                                            \
  template void ApplyGainOffset<T>(T*, uint32_t, const float*, const int16_t*, T, T);

QOR_INSTANTIATE_MAP_CORRECTION(int8_t)
QOR_INSTANTIATE_MAP_CORRECTION(uint8_t)
QOR_INSTANTIATE_MAP_CORRECTION(int16_t)
QOR_INSTANTIATE_MAP_CORRECTION(uint16_t)
QOR_INSTANTIATE_MAP_CORRECTION(int32_t)
QOR_INSTANTIATE_MAP_CORRECTION(uint32_t)
QOR_INSTANTIATE_MAP_CORRECTION(int64_t)
QOR_INSTANTIATE_MAP_CORRECTION(uint64_t)
QOR_INSTANTIATE_MAP_CORRECTION(float)
QOR_INSTANTIATE_MAP_CORRECTION(double)

#undef QOR_INSTANTIATE_MAP_CORRECTION

} // namespace qor
