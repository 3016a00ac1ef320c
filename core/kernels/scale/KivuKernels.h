#pragma once

// Kernels of the KIVU scale (core/render/KivuRenderer.h): detail
// enhancement over an edge-preserving base layer. Per frame:
//
// 1. The base layer is the two-step bilateral filter of the frame (radius
//    3; tolerance 1000, 232 for uint8, a fifth of the range for int64,
//    float and double), a copy for frames narrower or lower than 7.
// 2. The base layer is plateau-equalised (core/kernels/scale/
//    PlateauKernels.h): direct bins for the integer types up to 32 bits,
//    rescaled 16-bit bins (logarithmic on request, 64-bit integer
//    logarithms truncated) for int64, float and double.
// 3. Each pixel takes the index of its base value; the legend gets the
//    largest source value per index (gaps repeat the entry below; the
//    rescaled kernels put the range's ends back at entries 0 and 256), the
//    counts the source values below, in and above the range.
// 4. The detail, source minus base times the gain 245 / (mean of legend
//    250, 251 - mean of legend 5, 6) x sharpness, is added to each index,
//    truncated and clamped to 0..255 without overflow. A gain that is not
//    finite (a legend without span there) leaves the indexes as the table
//    gave them; a detail that is not a number gives index 0.
// 5. The value list maps through the table without detail.
//
// The filter runs in parallel; the other passes on the calling thread.

#include "core/kernels/scale/PlateauKernels.h"

#include <cstdint>

namespace qor::ir {

inline constexpr uint16_t kKivuRadius = 3;

// base holds width x height values of T (the base layer, written);
// call.width and call.height are below 65536.
template <class T>
void RenderKivuDirect(SPlateauTables& tables, const SScaleCall& call, T* base, uint8_t sharpness);
template <class T>
void RenderKivuRescaled(SPlateauTables& tables, const SScaleCall& call, T* base, uint8_t sharpness);

} // namespace qor::ir
