#pragma once

// Pixel copies of camera frames that the decoding filters share: 16-bit
// counts with their bytes swapped or their order reversed, and bottom-up BGR
// frames turned into top-down RGB. Packed paths (chosen at run time,
// core/pixels/SimdLevel.h) give exactly the results of the element loops.
// Source and destination must not overlap.

#include <cstdint>

namespace qor::reduce {

// destination[i] = source count (reversed ? count - 1 - i : i) for i below
// count, each taken as stored least significant byte first and, with
// swapBytes, with its two bytes exchanged. Reversing the counts of a frame
// turns it by 180 degrees. The source needs no alignment.
void CopyCounts16(uint16_t* destination, const uint8_t* source, uint64_t count, bool swapBytes, bool reversed);

// destination[i] = source count i & mask for i below count, each count
// taken as stored least significant byte first. The source needs no
// alignment.
void MaskCounts16(uint16_t* destination, const uint8_t* source, uint64_t count, uint16_t mask);

// A frame of height rows of width 3-byte pixels stored bottom-up, each pixel
// blue, green, red: destination row r (packed, 3 x width bytes) takes
// source row height - 1 - r with every pixel written red, green, blue.
void FlipBgrToRgb24(uint8_t* destination, const uint8_t* source, uint32_t width, uint32_t height);

} // namespace qor::reduce
