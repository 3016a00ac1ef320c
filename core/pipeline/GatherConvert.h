#pragma once

// The listed pixels of a frame in another element type: element k of the
// destination is the source element at position pixelIndices[k], converted
// by the plain element conversion (ConvertElement, core/pixels/
// ElementConvert.h: no saturation, floating point truncated toward zero,
// integers keeping their low bits). With a flag buffer, flag k becomes 0.
// Positions may repeat and need not be sorted; the caller guarantees that
// each lies inside the source and that the destination and the flags hold
// count entries. A count of 0 writes nothing.

#include "core/pixels/ElementPairTable.h"

#include <array>
#include <cstdint>

namespace qor {

using TGatherConvertKernel = void (*)(const void* src, void* dst, uint8_t* flags, const uint32_t* pixelIndices,
                                      uint32_t count);

// One member for every pair of the element types 0-9, member
// 10 x source code + destination code (core/pixels/ElementPairTable.h).
extern const std::array<TGatherConvertKernel, kElementPairs> GatherConvertKernels;

} // namespace qor
