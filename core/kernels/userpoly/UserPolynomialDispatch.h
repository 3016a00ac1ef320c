#pragma once

// Entry points to the user polynomial kernels (UserPolynomialKernel.h) for
// arrays of an element type known at run time: each picks the kernel
// instance of the destination's and the source's element types, passes the
// two data pointers and every other argument through unchanged, and answers
// whether it converted.
//
// Destination 8 (float) or 9 (double); source 0-6, 8 or 9 (no uint64).
//
//   dispatcher                             kernel form
//   ConvertByPolynomial                    ApplyPolynomial
//   ConvertGatherByPolynomial              ApplyPolynomialAt
//   ConvertByPolynomialClamped             ApplyPolynomialClamped
//   ConvertGatherByPolynomialClamped       ApplyPolynomialClampedAt
//   ConvertByRangePolynomial               ApplyPolynomialByRange
//   ConvertGatherByRangePolynomial         ApplyPolynomialByRangeAt
//   ConvertByRangePolynomialClamped        ApplyPolynomialByRangeClamped
//   ConvertGatherByRangePolynomialClamped  ApplyPolynomialByRangeClampedAt
//
// Each in two overloads: the background of the orders -1 and -2 as a map
// (one double per frame pixel, null for none; per range an array of such
// pointers) or as a value (per range an array of values). The window and
// clamp limits, flags, index lists and range bytes mean what they mean for
// the kernels; flags are only ORed into, so the caller zeroes them first.
//
// Answers false and writes nothing for an element type pair without a
// kernel, and for an order code below -2: one model with such an order, or
// a per-range call in which a pixel it converts belongs to a range with such
// an order. (The kernels themselves would leave those values stale, which a
// caller could not tell from converted ones.) True otherwise, a count of 0
// included.

#include "core/pixels/ElementType.h"

#include <cstdint>

namespace qor::reduce {

[[nodiscard]] bool ConvertByPolynomial(const TypedPointer& destination, const TypedPointer& source, uint32_t count,
                                       const double* coeffs, int32_t order, const double* backgroundMap, double scale);
[[nodiscard]] bool ConvertByPolynomial(const TypedPointer& destination, const TypedPointer& source, uint32_t count,
                                       const double* coeffs, int32_t order, double background, double scale);

[[nodiscard]] bool ConvertGatherByPolynomial(const TypedPointer& destination, const TypedPointer& source,
                                             const uint32_t* indices, uint32_t count, const double* coeffs,
                                             int32_t order, const double* backgroundMap, double scale);
[[nodiscard]] bool ConvertGatherByPolynomial(const TypedPointer& destination, const TypedPointer& source,
                                             const uint32_t* indices, uint32_t count, const double* coeffs,
                                             int32_t order, double background, double scale);

[[nodiscard]] bool ConvertByPolynomialClamped(const TypedPointer& destination, const TypedPointer& source,
                                              uint8_t* flags, uint32_t count, double windowLo, double windowHi,
                                              double clampLo, double clampHi, const double* coeffs, int32_t order,
                                              const double* backgroundMap, double scale);
[[nodiscard]] bool ConvertByPolynomialClamped(const TypedPointer& destination, const TypedPointer& source,
                                              uint8_t* flags, uint32_t count, double windowLo, double windowHi,
                                              double clampLo, double clampHi, const double* coeffs, int32_t order,
                                              double background, double scale);

[[nodiscard]] bool ConvertGatherByPolynomialClamped(const TypedPointer& destination, const TypedPointer& source,
                                                    uint8_t* flags, const uint32_t* indices, uint32_t count,
                                                    double windowLo, double windowHi, double clampLo, double clampHi,
                                                    const double* coeffs, int32_t order, const double* backgroundMap,
                                                    double scale);
[[nodiscard]] bool ConvertGatherByPolynomialClamped(const TypedPointer& destination, const TypedPointer& source,
                                                    uint8_t* flags, const uint32_t* indices, uint32_t count,
                                                    double windowLo, double windowHi, double clampLo, double clampHi,
                                                    const double* coeffs, int32_t order, double background,
                                                    double scale);

[[nodiscard]] bool ConvertByRangePolynomial(const TypedPointer& destination, const TypedPointer& source,
                                            const uint8_t* rangeIndex, uint32_t count, const double* const* coeffs,
                                            const int32_t* order, const double* const* backgroundMap,
                                            const double* scale);
[[nodiscard]] bool ConvertByRangePolynomial(const TypedPointer& destination, const TypedPointer& source,
                                            const uint8_t* rangeIndex, uint32_t count, const double* const* coeffs,
                                            const int32_t* order, const double* background, const double* scale);

[[nodiscard]] bool ConvertGatherByRangePolynomial(const TypedPointer& destination, const TypedPointer& source,
                                                  const uint32_t* indices, const uint8_t* rangeIndex, uint32_t count,
                                                  const double* const* coeffs, const int32_t* order,
                                                  const double* const* backgroundMap, const double* scale);
[[nodiscard]] bool ConvertGatherByRangePolynomial(const TypedPointer& destination, const TypedPointer& source,
                                                  const uint32_t* indices, const uint8_t* rangeIndex, uint32_t count,
                                                  const double* const* coeffs, const int32_t* order,
                                                  const double* background, const double* scale);

[[nodiscard]] bool ConvertByRangePolynomialClamped(const TypedPointer& destination, const TypedPointer& source,
                                                   uint8_t* flags, const uint8_t* rangeIndex, uint32_t count,
                                                   const double* windowLo, const double* windowHi,
                                                   const double* clampLo, const double* clampHi,
                                                   const double* const* coeffs, const int32_t* order,
                                                   const double* background, const double* scale);
[[nodiscard]] bool ConvertByRangePolynomialClamped(const TypedPointer& destination, const TypedPointer& source,
                                                   uint8_t* flags, const uint8_t* rangeIndex, uint32_t count,
                                                   const double* windowLo, const double* windowHi,
                                                   const double* clampLo, const double* clampHi,
                                                   const double* const* coeffs, const int32_t* order,
                                                   const double* const* backgroundMap, const double* scale);

[[nodiscard]] bool ConvertGatherByRangePolynomialClamped(const TypedPointer& destination, const TypedPointer& source,
                                                         uint8_t* flags, const uint32_t* indices,
                                                         const uint8_t* rangeIndex, uint32_t count,
                                                         const double* windowLo, const double* windowHi,
                                                         const double* clampLo, const double* clampHi,
                                                         const double* const* coeffs, const int32_t* order,
                                                         const double* background, const double* scale);
[[nodiscard]] bool ConvertGatherByRangePolynomialClamped(const TypedPointer& destination, const TypedPointer& source,
                                                         uint8_t* flags, const uint32_t* indices,
                                                         const uint8_t* rangeIndex, uint32_t count,
                                                         const double* windowLo, const double* windowHi,
                                                         const double* clampLo, const double* clampHi,
                                                         const double* const* coeffs, const int32_t* order,
                                                         const double* const* backgroundMap, const double* scale);

} // namespace qor::reduce
