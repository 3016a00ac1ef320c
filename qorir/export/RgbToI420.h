#pragma once

// One I420 frame of a 24-bit RGB picture, as the movie encoders read it on
// their standard input: the Y plane (w' x h' bytes), then the U and the V
// plane ((w' / 2) x (h' / 2) bytes each), w' and h' the picture's width and
// height rounded up to even. Per pixel, in integers (ITU-R BT.601, luma
// 16-235, rounded):
//   Y = (2104 R + 4130 G + 802 B + 0x21000) >> 13
//   U = (-1214 R - 2384 G + 3598 B + 0x101000) >> 13
//   V = (3598 R - 3013 G - 585 B + 0x101000) >> 13
// U and V of a 2 x 2 block are the sum of its four pixels' values >> 2. An
// odd last column (row) is repeated into the added one: its Y values fill
// both, and the block's U and V are the average (sum >> 1) of its two
// pixels; an odd corner pixel fills its block alone.

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qor::ir {

// Picture rows of width RGB pixels (red, green, blue bytes), `stride` bytes
// apart, top first. The output is resized to w' x h' x 3 / 2 bytes.
void ConvertRgbToI420(const uint8_t* rgb, std::size_t stride, uint32_t width, uint32_t height,
                      std::vector<uint8_t>& out);
// The same for a picture in any format (converted to 24-bit RGB first).
void ConvertRgbToI420(const QImage& picture, std::vector<uint8_t>& out);

} // namespace qor::ir
