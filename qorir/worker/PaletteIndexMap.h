#pragma once

// The infrared display picture: 8-bit palette indexes mapped to packed RGB
// bytes through the palette's 256 colours (R, G, B as the palette stores
// them). Rows of large pictures are shared out on the oneTBB pool.

#include "core/palette/Palette.h"

#include <cstdint>

namespace qor::ir {

// Pictures of at least this many pixels are mapped on the oneTBB pool.
inline constexpr uint64_t kPaletteMapParallelPixels = uint64_t(1) << 16;

// indexes: height rows of width bytes, indexStride apart; rgb: height rows of
// 3 x width bytes, rgbStride apart. The two must not overlap.
void MapPaletteIndexes(const uint8_t* indexes, uint64_t indexStride, uint64_t width, uint64_t height,
                       const reduce::SRgb* table, uint8_t* rgb, uint64_t rgbStride);

} // namespace qor::ir
