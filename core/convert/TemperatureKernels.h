#pragma once

// Scale changes of listed pixels: the kernels behind the pixel-list
// conversion of temperature recordings, one member per (source, destination)
// pair of the numeric element types 0-9, member 10 x source code +
// destination code.

#include "core/pixels/ElementType.h"
#include "core/pixels/TempConvert.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace qor::reduce {

// For k = 0 .. count - 1: the source element at pixelIndices[k] changes scale
// in its own element type, as qor::ConvertTemperature does in place (so an
// integer source keeps no fraction), and is then stored into destination
// element k by the plain element conversion (core/pixels/ElementConvert.h).
// Equal scales, or a scale code outside 0-3, make it a plain gather with type
// conversion. No flags; positions are not checked against the source.
using IndexedTemperatureKernel = void (*)(const void* src, void* dst, const uint32_t* pixelIndices, uint32_t count,
                                          ETempType from, ETempType to);

extern const std::array<IndexedTemperatureKernel, 100> IndexedTemperatureKernels;

} // namespace qor::reduce
