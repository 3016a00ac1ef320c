#pragma once

// 4:2:2 video pixels to 3-byte RGB pixels, the integer BT.601 studio-range
// conversion the camera filters and the generic frame unpacking share.
//
// A pair of pixels is four source bytes holding the two luma values Y0 and
// Y1 and the chroma values U and V they share. With C = Y - 16, D = U - 128
// and E = V - 128 each pixel becomes
//   red   = (298 C + 409 E + 128) >> 8
//   green = (298 C - 100 D - 208 E + 128) >> 8
//   blue  = (298 C + 516 D + 128) >> 8
// (arithmetic shifts of the exact sums), each clamped to 0 ... 255 and
// written red, green, blue.

#include <cstdint>

namespace qor::reduce {

// Converts floor(count / 2) pairs stored Y0, U, Y1, V. Not reversed: pair i
// becomes destination pixels 2i (from Y0) and 2i + 1 (from Y1). Reversed:
// pair i becomes pixels 2(n - 1 - i) (from Y1) and 2(n - 1 - i) + 1 (from
// Y0), n = floor(count / 2), so the run comes out backwards. With an odd
// count the last destination pixel is not written and the last two source
// bytes are not read; a count below 2 writes nothing. Source and destination
// must not overlap.
void ConvertYuy2ToRgb24(uint8_t* destination, const uint8_t* source, int32_t count, bool reversed);
// The same for pairs stored U, Y0, V, Y1.
void ConvertUyvyToRgb24(uint8_t* destination, const uint8_t* source, int32_t count, bool reversed);

// Whole frames of up to 65535 x 65535 pixels, not reversed: the pairs of
// `pixels` pixels in runs the conversions above can count.
void ConvertYuy2FrameToRgb24(uint8_t* destination, const uint8_t* source, uint64_t pixels);
void ConvertUyvyFrameToRgb24(uint8_t* destination, const uint8_t* source, uint64_t pixels);

// One pixel from its luma alone (U = V = 128): the grey the pair formula
// gives it, for a pixel that has no partner to share chroma with.
uint8_t Yuv422LumaToGrey(uint8_t y);

} // namespace qor::reduce
