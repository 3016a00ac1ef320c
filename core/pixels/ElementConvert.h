#pragma once

// The plain numeric conversion of one element value to another element type,
// shared by the array conversion (TypedPointer::ConvertFrom), the minimum and
// maximum and the temperature conversion. It never saturates:
//
// - same type, and integers of one width but other signedness: the bits;
// - integer to wider integer: the value, sign- or zero-extended by the
//   source's signedness;
// - integer to narrower integer: the low 8, 16 or 32 bits;
// - floating point to integer: truncation toward zero into a signed 32-bit
//   intermediate (64-bit for UInt32, Int64 and UInt64 results), NaN and
//   out-of-range values giving the intermediate's minimum, then its low bits;
//   for UInt64 the values from 2^63 up to below 2^64 arrive exactly (2^63 is
//   taken off before the truncation and added back), so NaN, values of 2^64
//   or more and of -2^63 or less give 2^63;
// - into Flt32 or Flt64: the nearest value, ties to even (UInt32 and UInt64
//   by their unsigned value); Flt64 beyond the Flt32 range becomes an
//   infinity, NaN stays NaN.

#include "core/pixels/ElementType.h"
#include "core/pixels/FloatToInt.h"

#include <type_traits>

namespace qor {

template <class D, class S>
requires kIsNumericElement<D> && kIsNumericElement<S>
constexpr D ConvertElement(S value) noexcept
{
  if constexpr (std::is_same_v<D, S>) {
    return value;
  } else if constexpr (std::is_floating_point_v<S> && std::is_same_v<D, uint64_t>) {
    constexpr S kTwo63 = S(9223372036854775808.0);
    if (value >= kTwo63 && value < kTwo63 + kTwo63)
      return static_cast<uint64_t>(TruncI64(value - kTwo63)) + (uint64_t{1} << 63);
    return static_cast<uint64_t>(TruncI64(value));
  } else if constexpr (std::is_floating_point_v<S> && std::is_integral_v<D>) {
    if constexpr (sizeof(D) < 4 || std::is_same_v<D, int32_t>)
      return static_cast<D>(TruncI32(value));
    else
      return static_cast<D>(TruncI64(value));
  } else {
    // Integer to integer is modular (C++20), integer to floating point and
    // floating point to floating point round to nearest.
    return static_cast<D>(value);
  }
}

} // namespace qor
