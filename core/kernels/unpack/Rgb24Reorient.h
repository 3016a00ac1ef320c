#pragma once

// Mirror (left-right), flip (top-bottom) and rotation by 180 degrees of
// images of 3-byte pixels, the layout of "RGB (24-Bit)" frames, each as a
// copy into a separate image and in place. The three bytes of a pixel move
// together and keep their order.
//
// An image is height rows of width pixels; row r starts r x stride pixels
// after the first pixel (strides count pixels, not bytes), and a stride of
// -1 stands for the width. Bytes between the end of one row and the start
// of the next are neither read nor written. A width or height that is not
// positive reads and writes nothing. The source and destination of a copy
// must not overlap; for the result in the same memory use the in-place form.

#include <cstdint>

namespace qor::reduce {

// destination (r, c) = source (height - 1 - r, width - 1 - c).
void Rotate180Rgb24Copy(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                        int32_t destinationStride, int32_t sourceStride);
// Pixel (r, c) becomes the former (height - 1 - r, width - 1 - c).
void Rotate180Rgb24InPlace(uint8_t* data, int32_t width, int32_t height, int32_t stride);

// destination (r, c) = source (r, width - 1 - c).
void MirrorRgb24Copy(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                     int32_t destinationStride, int32_t sourceStride);
// Pixel (r, c) becomes the former (r, width - 1 - c).
void MirrorRgb24InPlace(uint8_t* data, int32_t width, int32_t height, int32_t stride);

// destination (r, c) = source (height - 1 - r, c).
void FlipRgb24Copy(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                   int32_t destinationStride, int32_t sourceStride);
// Pixel (r, c) becomes the former (height - 1 - r, c).
void FlipRgb24InPlace(uint8_t* data, int32_t width, int32_t height, int32_t stride);

} // namespace qor::reduce
