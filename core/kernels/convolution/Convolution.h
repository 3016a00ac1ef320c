#pragma once

// Spatial convolution with mirrored borders, the kernel builders of the
// Gaussian and window-average filters, and BoxFilter, the 5 x 5 smoothing of
// one image view into another.
//
// Arithmetic (bit for bit, at any thread count): destination (r, c) is the
// single-precision sum, from 0, over kernel rows l and then columns m in
// order, of kernel[l x kw + m] x float(source(R(r + l - ry), C(c + m - rx)))
// with ry = kh / 2 and rx = kw / 2, each product rounded before it is added
// (no fused multiply-add). The kernel is applied as a correlation. Indexes
// outside the frame are mirrored about the edge pixel without repeating it
// (-1 reads 1, N reads N - 2); on a frame too small for one reflection to
// land inside (a side of at most the radius) the reflected index is clamped
// to the frame. A float destination takes the sum; an int16 or uint16
// destination the low 16 bits of the sum truncated toward zero
// (core/pixels/FloatToInt.h: NaN and out-of-range sums store 0).
//
// Rows are packed (element (r, c) at r x width + c); source and destination
// are different arrays of width x height elements. Rows are computed in
// parallel on the oneTBB pool; the call returns when every row is written.

#include "core/pixels/ElementType.h"

#include <cstdint>

namespace qor::ir {

// The border rule of the spatial kernels: -i below 0, 2n - 2 - i from n
// on, clamped into 0 .. n - 1 where one reflection does not land inside.
inline int32_t MirrorIndex(int32_t i, int32_t n)
{
  if (i < 0)
    i = -i;
  else if (i >= n)
    i = 2 * n - 2 - i;
  return i < 0 ? 0 : (i >= n ? n - 1 : i);
}

// The largest kernel side the filters and BoxFilter use; the kernels fit a
// local array of kMaxKernelSide squared weights.
inline constexpr int32_t kMaxKernelSide = 5;

// False, nothing written, for sides outside 1-kMaxKernelSide or a negative
// width or height.
template <class T>
bool Convolution(int32_t width, int32_t height, const T* source, T* destination, const float* kernel,
                 int32_t kernelWidth, int32_t kernelHeight);

extern template bool Convolution<int16_t>(int32_t, int32_t, const int16_t*, int16_t*, const float*, int32_t, int32_t);
extern template bool Convolution<uint16_t>(int32_t, int32_t, const uint16_t*, uint16_t*, const float*, int32_t,
                                           int32_t);
extern template bool Convolution<float>(int32_t, int32_t, const float*, float*, const float*, int32_t, int32_t);

// Normalised Gaussian weights for odd sides: weight (i, k), i and k from
// -side/2 to side/2 row by row, is c x 2.718281828^x with c = 1 / (2 pi
// sigma^2) in double and x = -(i^2 + k^2) / ((sigma + sigma) x sigma) in
// single precision, rounded to float; then every weight is divided (in
// float) by their single-precision sum. Sigma enters squared only.
void BuildGaussianKernel(float sigma, float* weights, int32_t width, int32_t height);
// width x height weights of 1.0f / float(width x height).
void BuildBoxKernel(float* weights, int32_t width, int32_t height);

// Smooths source into destination with a size x size box (size 1 to
// kMaxKernelSide). False, nothing changed, when the element types differ,
// are not Int16, UInt16 or Flt32, the widths or heights differ, either view
// does not hold width x height elements, or the size is outside the range.
bool BoxFilter(TypedImageView& destination, const TypedImageView& source, int32_t size);

} // namespace qor::ir
