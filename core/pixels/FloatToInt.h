#pragma once

// Truncation of floating-point values to integers with a defined result for
// every input. A plain cast of a NaN or of a value outside the target's range
// is undefined behaviour in C++ (and compilers fold such constants to other
// values than the processor's conversion gives at run time), so every kernel
// that converts possibly hostile floating-point data goes through these.
//
// Out-of-range inputs and NaN give the target's minimum, the processor's
// "integer indefinite" result, so scalar and packed code agree. The helpers
// are written as a select of a safe value followed by an in-range cast, a
// form compilers turn into branch-free (and vectorisable) code.

#include <cstdint>

namespace qor {

namespace detail {

// -limit is exactly representable and converts to the minimum; it stands in
// for every value outside (-limit, limit), and for NaN, which fails both
// comparisons. Values in (-limit - 1, -limit] truncate to the minimum anyway.
template <class I, class F>
constexpr I TruncToMinimumOutside(F value, F limit) noexcept
{
  const bool inRange = (value > -limit) & (value < limit);
  return static_cast<I>(inRange ? value : -limit);
}

} // namespace detail

// Truncation toward zero into a signed 32-bit integer; NaN and any value
// whose truncation lies outside the int32 range give INT32_MIN.
constexpr int32_t TruncI32(double value) noexcept
{
  return detail::TruncToMinimumOutside<int32_t>(value, 2147483648.0);
}

constexpr int32_t TruncI32(float value) noexcept
{
  return detail::TruncToMinimumOutside<int32_t>(value, 2147483648.0f);
}

// Truncation toward zero into a signed 64-bit integer; NaN and values outside
// [-2^63, 2^63) give INT64_MIN.
constexpr int64_t TruncI64(double value) noexcept
{
  return detail::TruncToMinimumOutside<int64_t>(value, 9223372036854775808.0);
}

constexpr int64_t TruncI64(float value) noexcept
{
  return detail::TruncToMinimumOutside<int64_t>(value, 9223372036854775808.0f);
}

} // namespace qor
