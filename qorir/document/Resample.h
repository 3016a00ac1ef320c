#pragma once

// Resampling of 8-bit grey (UInt8) and colour (RGB24) pictures for the
// compositor: resizing a crop of one picture to the size of another, and
// warping by an affine or projective transform.
//
// Resizing takes pixel centres at (i + 0.5), warping takes pixel (x, y) at
// coordinate (x, y) (as alignment point pairs are given). Bilinear sampling
// quantises each
// weight to 1/2048, so the result of a pixel is a fixed integer sum: the four
// neighbours times their weights, rounded half up at the end. Nearest
// sampling takes source column trunc(x x source width / destination width).
// Rows are processed in parallel (oneTBB); the result does not depend on
// the thread count.

#include "core/base/Geometry.h"
#include "core/pixels/ElementType.h"

#include <cstdint>

namespace qor::ir {

enum class EResampleFilter : int32_t
{
  Nearest = 0,
  Bilinear = 1,
};

// Bits of the fixed-point weights.
inline constexpr int32_t kResampleWeightBits = 11;

// A view of UInt8 or RGB24 pixels that holds width x height pixels within
// its stride and byte size.
bool IsUsablePicture(const TypedImageView& view);

// Resizes the crop of the source (inside the source) to the whole
// destination. Both views must be usable and of one element type; false,
// nothing written, otherwise or for an empty crop.
bool ResizePicture(const TypedImageView& source, const CRect& crop, const TypedImageView& destination,
                   EResampleFilter filter);

// destination(x, y) = source(M^-1 (x, y)) with bilinear sampling; source
// pixels outside the picture count as black. M maps source to destination:
// a row-major 3 x 3 matrix (perspective) or its first six values as a 2 x 3
// affine matrix. False, nothing written, for views that are not usable or
// of different types, a matrix with a non-finite value or one that cannot
// be inverted.
bool WarpPicture(const TypedImageView& source, const TypedImageView& destination, const double matrix[9],
                 bool perspective);

} // namespace qor::ir
