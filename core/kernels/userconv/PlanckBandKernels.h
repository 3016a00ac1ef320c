#pragma once

// In-band radiance (float or double) to temperature by the Planck band model
// (PlanckBandRadianceToTemperature of UserConversion.h, bit for bit): band
// centre, factor and pow(lambda, 5) once per call, then per pixel one
// logarithm and the unit.
//
// Destination first, then source. False, nothing read or written, unless
// both element types are 8 (float) or 9 (double); true otherwise, a count of
// 0 included. The whole-buffer form may run in place (same buffer and type).
// The region forms visit a rectangle, a span list or the nonzero-mask pixels
// of a rectangle of a frame of the given width and write compact output in
// visiting order; the caller keeps the regions inside the frame (and the
// mask, whose byte of (row, column) is at row * maskStride + column).

#include "core/kernels/userconv/UserConversion.h"
#include "core/pixels/ElementType.h"

#include <cstdint>
#include <span>

namespace qor::reduce {

[[nodiscard]] bool ConvertPlanckBandToTemperature(const TypedPointer& destination, const TypedPointer& source,
                                                  uint32_t count, double upper, double lower, double emissivity,
                                                  int32_t unit);
// Destination element k from source element list[k].
[[nodiscard]] bool ConvertPlanckBandToTemperatureIndexed(const TypedPointer& destination, const TypedPointer& source,
                                                         const uint32_t* list, uint32_t count, double upper,
                                                         double lower, double emissivity, int32_t unit);
[[nodiscard]] bool ConvertPlanckBandToTemperatureRect(const TypedPointer& destination, const TypedPointer& source,
                                                      uint16_t width, SPixelRect rect, double upper, double lower,
                                                      double emissivity, int32_t unit);
[[nodiscard]] bool ConvertPlanckBandToTemperatureSpans(const TypedPointer& destination, const TypedPointer& source,
                                                       uint16_t width, std::span<const SPixelSpan> spans, double upper,
                                                       double lower, double emissivity, int32_t unit);
[[nodiscard]] bool ConvertPlanckBandToTemperatureMaskedRect(const TypedPointer& destination, const TypedPointer& source,
                                                            uint16_t width, SPixelRect rect, const uint8_t* mask,
                                                            uint32_t maskStride, double upper, double lower,
                                                            double emissivity, int32_t unit);

} // namespace qor::reduce
