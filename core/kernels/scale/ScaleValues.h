#pragma once

// Value helpers of the palette-index kernels (APE, PE, KIVU, linear): the
// clamp and the saturating conversion that bring limits into an element
// type, the minimum/maximum scan of a frame, and the rules that turn a
// rescaled product into a histogram bin. Every float-to-integer step here
// has a defined result for NaN, infinities and out-of-range values.

#include "core/pixels/MinMax.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace qor::ir {

// low when value < low, otherwise high when value > high, otherwise value
// (compared in T; a NaN value passes unchanged).
template <class T>
constexpr T Clamp(T value, T low, T high) noexcept
{
  return value < low ? low : (value > high ? high : value);
}

// A double into an integer type, truncated toward zero: the type's minimum
// below its range and for NaN, its maximum above.
template <class T>
requires std::is_integral_v<T>
constexpr T SaturateCast(double value) noexcept
{
  constexpr double lowest = static_cast<double>(std::numeric_limits<T>::min());
  // For the 64-bit types the maximum rounds up to 2^63 (2^64): every double
  // at or above it is beyond the range.
  constexpr double highest = static_cast<double>(std::numeric_limits<T>::max());
  if (!(value >= lowest))
    return std::numeric_limits<T>::min();
  if (value >= highest)
    return std::numeric_limits<T>::max();
  return static_cast<T>(value);
}

// A double limit held in the element type T: integers by SaturateCast,
// float rounded to nearest (beyond its range: an infinity), double as it is.
template <class T>
constexpr T LimitAs(double value) noexcept
{
  if constexpr (std::is_integral_v<T>)
    return SaturateCast<T>(value);
  else
    return static_cast<T>(value);
}

// Minimum and maximum of count values compared as T: both start at the
// first value, a later value replaces the maximum when greater and the
// minimum when less (a NaN never replaces either; a NaN first value stays).
// A count of 0 leaves both untouched.
template <class T>
void MinMax(const T* values, uint64_t count, T& min, T& max)
{
  if (count == 0)
    return;
  if constexpr (std::is_same_v<T, int8_t>) {
    // The scan has no 8-bit signed result type; the 16-bit one keeps the order.
    int16_t lo, hi;
    qor::GetMinMax<int8_t, int16_t>(values, count, &lo, &hi);
    min = static_cast<int8_t>(lo);
    max = static_cast<int8_t>(hi);
  } else {
    qor::GetMinMax<T, T>(values, count, &min, &max);
  }
}

// The 16-bit histogram bin of a rescaled product: NaN and products below 1
// give 0, products at or above maxBin give maxBin, the others are truncated
// (written as selects, which vectorise).
template <class F>
inline uint32_t ProductToBin(F product, uint32_t maxBin) noexcept
{
  F x = product >= F(1) ? product : F(0);
  x = x < static_cast<F>(maxBin) ? x : static_cast<F>(maxBin);
  return static_cast<uint32_t>(static_cast<int32_t>(x));
}

// The bin of an integer value in [0, maxBin], compared at a width that
// holds every value of the element types up to 64 bits and the bin index.
inline uint32_t ClampToBin(int64_t value, uint32_t maxBin) noexcept
{
  return value <= 0 ? 0u : (value >= int64_t(maxBin) ? maxBin : static_cast<uint32_t>(value));
}

// A quotient into a palette index 0..255: NaN and values below 1 give 0,
// values at or above 255 give 255, the others are truncated.
inline uint8_t QuotientToIndex(double quotient) noexcept
{
  if (!(quotient >= 1.0))
    return 0;
  if (quotient >= 255.0)
    return 255;
  return static_cast<uint8_t>(quotient);
}

// The natural logarithm of a value, computed in double and held as R:
// float rounds it, double keeps it, the 64-bit integer truncates it toward
// zero (the logarithm of 0 or of a negative value giving its minimum).
template <class R, class T>
inline R LogAs(T value) noexcept
{
  const double l = std::log(static_cast<double>(value));
  if constexpr (std::is_integral_v<R>)
    return SaturateCast<R>(l);
  else
    return static_cast<R>(l);
}

// b - a of two values of a rescaled type, as the product step needs it: the
// 64-bit integer difference exactly (it may not fit 64 bits) and then
// rounded to float; float and double in their own arithmetic.
template <class T>
inline auto Difference(T b, T a) noexcept
{
  if constexpr (std::is_integral_v<T>)
    return static_cast<float>(static_cast<__int128>(b) - static_cast<__int128>(a));
  else
    return b - a;
}

// The same difference widened to double (the factor's divisor).
template <class T>
inline double DifferenceAsDouble(T b, T a) noexcept
{
  if constexpr (std::is_integral_v<T>)
    return static_cast<double>(static_cast<__int128>(b) - static_cast<__int128>(a));
  else
    return static_cast<double>(b - a);
}

// The bins a histogram occupied.
struct SBinRange
{
  uint32_t first = UINT32_MAX;
  uint32_t last = 0;
  void Add(uint32_t bin)
  {
    first = bin < first ? bin : first;
    last = bin > last ? bin : last;
  }
  bool Any() const { return first <= last; }
  // The range of the bits set in words [0, words).
  static SBinRange OfBits(const uint64_t* bits, uint32_t words)
  {
    SBinRange r;
    for (uint32_t w = 0; w < words; ++w)
      if (bits[w] != 0) {
        r.first = (w << 6) + uint32_t(__builtin_ctzll(bits[w]));
        break;
      }
    for (uint32_t w = words; w-- > 0;)
      if (bits[w] != 0) {
        r.last = (w << 6) + 63 - uint32_t(__builtin_clzll(bits[w]));
        break;
      }
    return r;
  }
};

// The histogram bin of an integer pixel v (already shifted) under the
// typed limits: lo below lo, else the smaller of v and top (the upper limit
// capped at maxBin), then kept within 0..maxBin.
inline uint32_t DirectBin(int64_t v, int64_t lo, int64_t top, uint32_t maxBin) noexcept
{
  return ClampToBin(v < lo ? lo : (v > top ? top : v), maxBin);
}

// The bin of a value of a rescaled type T (int64, float, double): the value
// (or its logarithm, held as R) clamped to the limits (a NaN counts as the
// lower one), minus the lower limit, times the factor in the arithmetic of
// the difference, then ProductToBin.
template <class T, class R = T>
struct SRescaler
{
  bool useLog = false;
  T lo{}, hi{};
  R logLo{}, logHi{};
  float factor = 0.0f;
  uint32_t maxBin = 0;

  // The limits, and the factor: fixedFactor when given and not logarithmic,
  // else (maxBin - 1) over the span, divided in double, rounded to float.
  SRescaler(bool log, T low, T high, uint32_t largestBin, bool hasFixed, float fixedFactor)
      : useLog(log), lo(low), hi(high), maxBin(largestBin)
  {
    if (useLog) {
      logLo = LogAs<R>(lo);
      logHi = LogAs<R>(hi);
      factor = static_cast<float>(static_cast<double>(maxBin - 1) / DifferenceAsDouble(logHi, logLo));
    } else if (hasFixed) {
      factor = fixedFactor;
    } else {
      factor = static_cast<float>(static_cast<double>(maxBin - 1) / DifferenceAsDouble(hi, lo));
    }
  }

  template <class V>
  uint32_t Scaled(V x, V low, V high) const noexcept
  {
    x = x > low ? x : low;
    x = x > high ? high : x;
    const auto d = Difference(x, low);
    return ProductToBin(d * static_cast<decltype(d)>(factor), maxBin);
  }
  uint32_t Bin(T v) const noexcept { return useLog ? Scaled(LogAs<R>(v), logLo, logHi) : Scaled(v, lo, hi); }
  // The bins of count values, the scale chosen once for them all.
  void Bins(const T* v, uint64_t count, uint16_t* bins) const noexcept
  {
    if (useLog) {
      for (uint64_t j = 0; j < count; ++j)
        bins[j] = static_cast<uint16_t>(Scaled(LogAs<R>(v[j]), logLo, logHi));
    } else {
      for (uint64_t j = 0; j < count; ++j)
        bins[j] = static_cast<uint16_t>(Scaled(v[j], lo, hi));
    }
  }
  // The bin of a listed value: the value held as T (the 64-bit integer
  // truncated), or its logarithm held as R.
  uint32_t BinOfValue(double c) const noexcept
  {
    return useLog ? Scaled(LogAs<R>(c), logLo, logHi) : Scaled(LimitAs<T>(c), lo, hi);
  }
};

} // namespace qor::ir
