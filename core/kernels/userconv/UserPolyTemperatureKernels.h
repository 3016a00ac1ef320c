#pragma once

// In-band radiance (float or double) to temperature by a user calibration's
// temperature polynomial of y = radiance / emissivity, in Celsius, then the
// unit (UserConversion.h). Destination first, then source; false, nothing
// read or written, unless both element types are 8 (float) or 9 (double).
//
// One polynomial (ConvertUserPolyToTemperature, ...Indexed, and the region
// forms): orders 1 to 6 by running powers, exactly UserPolyRadianceToTemperature
// rounded once at the store (the buffer forms four elements at a time, packed
// where the processor allows, with the same results); order -1 and below 0
// Celsius with nothing read; orders 0 and from 7 up the sum of the terms
// pow(y, j)*cj, each rounded to the destination's element type and summed in
// it, then the unit in double (Celsius stores the sum itself). The
// whole-buffer form may run in place (same buffer and type); the Indexed form
// converts source element list[k] into destination element k.
//
// Per range (...MultiRange, ...MultiRangeIndexed): coefficient pointers and
// orders for the range bytes 0 to 3; every order by the pow() sum in the
// destination type. The conversion stops with false at the first element
// whose range byte is above 3 or whose range's order is not above 0; the
// elements before it are written. The Indexed form reads the range of
// element k at frame position list[k] and converts source element k.
//
// Region forms (rectangle, span list, masked rectangle of a frame of the
// given width; compact output in visiting order): one polynomial, or per
// range from a range map laid out like the frame, with kUserRangeSlots
// coefficient pointers and orders; every order, 0 and from 7 up included,
// exactly UserPolyRadianceToTemperature (the pow() sum in double), and a
// range byte of kUserRangeSlots or above gives NaN.

#include "core/kernels/userconv/UserConversion.h"
#include "core/pixels/ElementType.h"

#include <cstdint>
#include <span>

namespace qor::reduce {

// The range bytes the per-range buffer forms accept.
inline constexpr uint32_t kUserPolyBufferRanges = 4;

[[nodiscard]] bool ConvertUserPolyToTemperature(const TypedPointer& destination, const TypedPointer& source,
                                                uint32_t count, const double* coeffs, int32_t order, double emissivity,
                                                int32_t unit);
[[nodiscard]] bool ConvertUserPolyToTemperatureIndexed(const TypedPointer& destination, const TypedPointer& source,
                                                       const uint32_t* list, uint32_t count, const double* coeffs,
                                                       int32_t order, double emissivity, int32_t unit);
[[nodiscard]] bool ConvertUserPolyToTemperatureMultiRange(const TypedPointer& destination, const TypedPointer& source,
                                                          const uint8_t* rangeMap, uint32_t count,
                                                          const double* const* coeffTable, const int32_t* orders,
                                                          double emissivity, int32_t unit);
[[nodiscard]] bool ConvertUserPolyToTemperatureMultiRangeIndexed(const TypedPointer& destination,
                                                                 const TypedPointer& source, const uint32_t* list,
                                                                 const uint8_t* rangeMap, uint32_t count,
                                                                 const double* const* coeffTable, const int32_t* orders,
                                                                 double emissivity, int32_t unit);

[[nodiscard]] bool ConvertUserPolyToTemperatureRect(const TypedPointer& destination, const TypedPointer& source,
                                                    uint16_t width, SPixelRect rect, const double* coeffs,
                                                    int32_t order, double emissivity, int32_t unit);
[[nodiscard]] bool ConvertUserPolyToTemperatureSpans(const TypedPointer& destination, const TypedPointer& source,
                                                     uint16_t width, std::span<const SPixelSpan> spans,
                                                     const double* coeffs, int32_t order, double emissivity,
                                                     int32_t unit);
[[nodiscard]] bool ConvertUserPolyToTemperatureMaskedRect(const TypedPointer& destination, const TypedPointer& source,
                                                          uint16_t width, SPixelRect rect, const uint8_t* mask,
                                                          uint32_t maskStride, const double* coeffs, int32_t order,
                                                          double emissivity, int32_t unit);
[[nodiscard]] bool ConvertUserPolyToTemperatureMultiRangeRect(const TypedPointer& destination,
                                                              const TypedPointer& source, const uint8_t* rangeMap,
                                                              uint16_t width, SPixelRect rect,
                                                              const double* const* coeffTable, const int32_t* orders,
                                                              double emissivity, int32_t unit);
[[nodiscard]] bool ConvertUserPolyToTemperatureMultiRangeSpans(const TypedPointer& destination,
                                                               const TypedPointer& source, const uint8_t* rangeMap,
                                                               uint16_t width, std::span<const SPixelSpan> spans,
                                                               const double* const* coeffTable, const int32_t* orders,
                                                               double emissivity, int32_t unit);
[[nodiscard]] bool ConvertUserPolyToTemperatureMultiRangeMaskedRect(
    const TypedPointer& destination, const TypedPointer& source, const uint8_t* rangeMap, uint16_t width,
    SPixelRect rect, const uint8_t* mask, uint32_t maskStride, const double* const* coeffTable, const int32_t* orders,
    double emissivity, int32_t unit);

} // namespace qor::reduce
