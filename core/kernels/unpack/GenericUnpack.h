#pragma once

// The frame unpacking of the generic decoding filter: raw frames of three
// pixel formats become typed frames.
//
// - "Grayscale (UInt16)" (and every format registered under it): 16-bit
//   samples, least significant byte first, cut out of a stored frame with
//   margins; each output word is the sample shifted within 16 bits (a shift
//   of 0 or more toward the high bits, a negative one toward the low bits, a
//   magnitude of 16 or more leaves 0) and ANDed with the low 16 bits of the
//   mask. Output: width x height UInt16 words.
// - "RGB (24-Bit)": packed 3-byte pixels, copied in their byte order.
// - "YUV (YUY2)": pixel pairs Y0, U, Y1, V converted to red, green, blue by
//   ConvertYuy2ToRgb24.
// The format is tested against the three bases in that order; a format that
// descends from none of them is not unpacked.
//
// Margins (left, top and right of the rectangle; bottom is not read) apply
// to the grayscale format only: every stored row holds left + width + right
// samples and the window starts top rows down and left samples in. RGB and
// YUY2 frames are packed width x height frames.
//
// Interlaced RGB and YUY2 frames hold their rows as two fields, one after the
// other. RGB: the first height / 2 stored rows become rows 0, 2, 4, ... and
// the rest rows 1, 3, 5, ...; a frame of odd height is not unpacked. YUY2:
// stored row k goes to row 2k for k < ceil(height / 2), else to row
// 2(k - ceil(height / 2)) + 1; flipped, to row height - 2 - 2k for
// k < floor(height / 2), else to row height - 1 - 2(k - floor(height / 2)).
// Grayscale frames ignore the flag.
//
// Mirror reverses the pixels of every row, flip the order of the rows; both
// together turn the frame by 180 degrees. For the grayscale format they
// reorient the window: output (r, c) is window sample (height - 1 - r if
// flipped, else r; width - 1 - c if mirrored, else c), addressed in the
// stored rows of left + width + right samples.
//
// YUY2 frames of odd width: mirrored, flipped or interlaced, each row is
// converted on its own and its last pixel, which has no partner, becomes the
// grey of its own luma; otherwise the frame is one run of width x height
// pixels whose pairs continue across row ends, and only an odd last pixel of
// the frame is left to its own luma.

#include "core/base/Geometry.h"
#include "core/base/Guid.h"

#include <cstdint>

namespace qor::reduce {

// Unpacks a frame from a source that is trusted to hold the stored frame
// ((top + height) rows of left + width + right samples for grayscale,
// width x height x 3 bytes for RGB, x 2 for YUY2) into a destination for
// width x height output pixels. Writes nothing for an unrecognised format, a
// width or height of 0, or any input TryUnpackGenericFrame refuses for other
// reasons than the byte counts.
void UnpackGenericFrame(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                        const SGuid& pixelFormat, const CRect& margins, int32_t shift, int32_t mask, bool interlaced,
                        bool mirror, bool flip);

// The checked form, for frames from outside: answers false, writing
// nothing, unless
// - width and height are not negative (and, for grayscale, the left, top
//   and right margins);
// - the format descends from one of the three bases;
// - sourceBytes holds the stored frame and destinationBytes the width x
//   height output pixels (2 bytes each for grayscale, 3 for RGB and YUY2),
//   all sizes reckoned in 64 bits without overflow;
// - an interlaced RGB frame has an even height;
// - source and destination do not share bytes.
// A width or height of 0 then writes nothing and answers true.
bool TryUnpackGenericFrame(uint8_t* destination, uint64_t destinationBytes, const uint8_t* source, uint64_t sourceBytes,
                           int32_t width, int32_t height, const SGuid& pixelFormat, const CRect& margins, int32_t shift,
                           int32_t mask, bool interlaced, bool mirror, bool flip);

} // namespace qor::reduce
