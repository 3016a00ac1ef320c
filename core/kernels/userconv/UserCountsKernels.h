#pragma once

// Counts of any numeric element type (0-9) to radiance or temperature, and
// radiance (float or double) to temperature, with a user calibration
// (UserConversion.h): one calibration range for every pixel, or the range
// of each pixel from a range map.
//
// Every dispatcher takes the source first, then the destination (float or
// double), and answers false, reading and writing nothing, for any other
// pair of element types; otherwise it runs one kernel instance and answers
// true, a count of 0 included. Nothing else is checked: the caller keeps
// every position visited inside the source (and its offset maps and range
// map), gives the destination count elements and gives each record the
// coefficients its order reads.
//
// Pixels: the whole-buffer forms convert element k into destination element
// k (in place allowed, same element type); the Indexed forms convert the
// frame position list[k] into destination element k (compact output),
// reading the source, the offset map and the range map at that position.
//
// Ranges: the MultiRange forms take kUserRangeSlots enable bytes and as many
// records. Once per call each enabled slot is planned: its offset map in use
// (present), its table usable, its polynomial usable. A pixel of a disabled
// slot converts with its counts polynomial and constant offset and the
// Planck band model, its temperature fit unread. A range byte of
// kUserRangeSlots or above converts to NaN and reads no record.
//
// Temperature: the first usable of table, temperature polynomial and Planck
// band model, in the unit of the parameters; all arithmetic that of the
// scalar functions of UserConversion.h, bit for bit.

#include "core/kernels/userconv/UserConversion.h"
#include "core/pixels/ElementType.h"

#include <cstdint>

namespace qor::reduce {

// ---- Counts to radiance ----

[[nodiscard]] bool ConvertUserCountsToRadiance(const TypedPointer& source, const TypedPointer& destination,
                                               uint32_t count, const SUserRadiancePoly& poly,
                                               const SUserConversionParams& params);
[[nodiscard]] bool ConvertUserCountsToRadianceIndexed(const TypedPointer& source, const TypedPointer& destination,
                                                      const uint32_t* list, uint32_t count,
                                                      const SUserRadiancePoly& poly,
                                                      const SUserConversionParams& params);
[[nodiscard]] bool ConvertUserCountsToRadianceMultiRange(const TypedPointer& source, const TypedPointer& destination,
                                                         const uint8_t* rangeMap, uint32_t count, const uint8_t* enable,
                                                         const SUserRadiancePoly* polys,
                                                         const SUserConversionParams& params);
[[nodiscard]] bool ConvertUserCountsToRadianceMultiRangeIndexed(
    const TypedPointer& source, const TypedPointer& destination, const uint8_t* rangeMap, const uint32_t* list,
    uint32_t count, const uint8_t* enable, const SUserRadiancePoly* polys, const SUserConversionParams& params);

// ---- Counts to temperature ----

[[nodiscard]] bool ConvertUserCountsToTemperature(const TypedPointer& source, const TypedPointer& destination,
                                                  uint32_t count, const SUserRadiancePoly& poly,
                                                  const SUserTemperatureFit& fit, const SUserConversionParams& params);
[[nodiscard]] bool ConvertUserCountsToTemperatureIndexed(const TypedPointer& source, const TypedPointer& destination,
                                                         const uint32_t* list, uint32_t count,
                                                         const SUserRadiancePoly& poly, const SUserTemperatureFit& fit,
                                                         const SUserConversionParams& params);
[[nodiscard]] bool ConvertUserCountsToTemperatureMultiRange(const TypedPointer& source, const TypedPointer& destination,
                                                            const uint8_t* rangeMap, uint32_t count,
                                                            const uint8_t* enable, const SUserRadiancePoly* polys,
                                                            const SUserTemperatureFit* fits,
                                                            const SUserConversionParams& params);
[[nodiscard]] bool
ConvertUserCountsToTemperatureMultiRangeIndexed(const TypedPointer& source, const TypedPointer& destination,
                                                const uint8_t* rangeMap, const uint32_t* list, uint32_t count,
                                                const uint8_t* enable, const SUserRadiancePoly* polys,
                                                const SUserTemperatureFit* fits, const SUserConversionParams& params);

// ---- Radiance to temperature (float or double sources only) ----

[[nodiscard]] bool ConvertUserRadianceToTemperature(const TypedPointer& source, const TypedPointer& destination,
                                                    uint32_t count, const SUserTemperatureFit& fit,
                                                    const SUserConversionParams& params);
[[nodiscard]] bool ConvertUserRadianceToTemperatureIndexed(const TypedPointer& source, const TypedPointer& destination,
                                                           const uint32_t* list, uint32_t count,
                                                           const SUserTemperatureFit& fit,
                                                           const SUserConversionParams& params);
[[nodiscard]] bool ConvertUserRadianceToTemperatureMultiRange(const TypedPointer& source,
                                                              const TypedPointer& destination, const uint8_t* rangeMap,
                                                              uint32_t count, const uint8_t* enable,
                                                              const SUserTemperatureFit* fits,
                                                              const SUserConversionParams& params);
[[nodiscard]] bool ConvertUserRadianceToTemperatureMultiRangeIndexed(
    const TypedPointer& source, const TypedPointer& destination, const uint8_t* rangeMap, const uint32_t* list,
    uint32_t count, const uint8_t* enable, const SUserTemperatureFit* fits, const SUserConversionParams& params);

} // namespace qor::reduce
