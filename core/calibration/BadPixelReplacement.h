#pragma once

// The replacement plane of an edited bad-pixel map, rebuilt whole after every
// change of the map (the user's bad-pixel picker does so per toggle).

#include <cstdint>

namespace qor {

// Fills the replacement plane (one uint32 per pixel) from the bad-pixel map
// (one byte per pixel, 1 bad, 0 good) by ComputeReplacement's rules: every
// entry first names its own pixel, then each pixel flagged 1 names the first
// good pixel among its eight neighbours (above, left, below, right, then the
// diagonals) or on the rings of distance 2 to 20 that stay off the outermost
// rows and columns; a bad pixel without one keeps its own index.
//
// Rows are filled in bands on the oneTBB pool when the plane is large enough
// to gain from it; every candidate is a good pixel, whose entry is its own
// index, so the result does not depend on the split. Nothing happens for a
// null pointer or an empty plane.
void BuildBadPixelReplacementMap(const uint8_t* badPixelMap, uint32_t* replacementPlane, uint16_t width,
                                 uint16_t height);

} // namespace qor
