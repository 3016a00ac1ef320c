#pragma once

// The user polynomial model: how a user calibration turns a detector count
// into signal, for one value and tabulated over a run of counts.
//
// The model is an order code, coefficients c0, c1, ..., a background offset
// and a scale. With x the count as a double and x2 = x*x, x3 = x2*x,
// x4 = x3*x, every product, sum and difference a separate double operation
// in the grouping shown (no fused multiply-add, no reordering):
//
//   order 0        x*s                              (no coefficient read)
//   order 1        (x*c1 + c0)*s
//   order 2        ((x*c1 + c0) + x2*c2)*s
//   order 3        (((x*c1 + c0) + x2*c2) + x3*c3)*s
//   order 4        ((((x*c1 + c0) + x2*c2) + x3*c3) + x4*c4)*s
//   order n >= 5   a*s, a = 0, then a = a + pow(x, j)*cj for j = 0 .. n
//   order -1       ((x - o)*c1)*s + c0              (scale on the slope only)
//   order -2       ((x - o)*c1 + c0)*s
//   order <= -3    no value
//
// Only the orders -1 and -2 read the offset o. The per-pixel kernels that
// apply the model to whole frames are in UserPolynomialKernel.h, their
// dispatchers by element type in UserPolynomialDispatch.h.

#include <cstdint>

namespace qor::reduce {

// The lowest order code that computes a value.
inline constexpr int32_t kMinUserPolynomialOrder = -2;

// Flag bits the clamped polynomial kernels and the table builder set: the
// value reached the window's edge or beyond it and stayed within the clamp
// limits, was replaced by the low clamp limit, or by the high one.
inline constexpr uint8_t kPolynomialFlagWithinLimits = 1;
inline constexpr uint8_t kPolynomialFlagClampedLow = 2;
inline constexpr uint8_t kPolynomialFlagClampedHigh = 4;

// The model value of x in double precision, unrounded; 0.0 for an order code
// below -2. `coeffs` holds the coefficients the order reads (none for 0, c0
// and c1 for 1, -1 and -2, c0 to cn for n >= 2).
double EvaluateUserPolynomial(double x, const double* coeffs, int32_t order, double background, double scale);

// Tabulates the model over the counts lo to hi: values[i] = the model value
// of count lo + i rounded to float, for i = 0 .. hi - lo. `flags`, when not
// null, receives one byte per entry.
//
// Without clamping every flag byte is 0. With clamping each stored value w
// (the float, widened back) is tested: strictly inside (windowLo, windowHi)
// or NaN, it stays with flag 0; else above clampHi it becomes clampHi (as a
// float) with flag 4; else below clampLo it becomes clampLo with flag 2;
// else it stays with flag 1. Without a flag table the values are clamped all
// the same.
//
// Answers false, and writes nothing at all, for an order code below -2 (no
// table can be made of it) or hi below lo; true otherwise.
[[nodiscard]] bool BuildUserPolynomialLut(uint16_t lo, uint16_t hi, float* values, uint8_t* flags, bool clamp,
                                          double windowLo, double windowHi, double clampLo, double clampHi,
                                          const double* coeffs, int32_t order, double background, double scale);

} // namespace qor::reduce
