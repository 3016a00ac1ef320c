/*
 * Resizes a crop of an 8-bit grey or RGB24 picture, or warps a picture through a 3 x 3 matrix,
 * writing into a buffer the caller supplies. Both entry points check their views before touching a
 * pixel, then pick a kernel instantiated for one or three bytes per pixel. Resizing works out its
 * source positions once per axis and reuses them for each row; warping inverts the matrix and
 * computes a source position for each destination pixel. Bilinear blending is done in integers
 * with fixed-point weights, rounded once at the end. Rows are shared out among TBB tasks that read
 * the source while writing the destination, so the two buffers must not overlap.
 */
#include "qorir/document/Resample.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qor::ir {

namespace {

// Weights along one axis add up to kOne. A blend multiplies two such weights, so its sum carries
// kShift fraction bits, and kHalf added before the shift rounds to nearest. With 2048 as kOne the
// largest sum is 255 x 2048 x 2048 + kHalf = 1071644672, which fits int32; more weight bits could
// overflow it.
constexpr int32_t kOne = 1 << kResampleWeightBits;
constexpr int32_t kShift = 2 * kResampleWeightBits;
constexpr int32_t kHalf = 1 << (kShift - 1);

// Row grain of the parallel loops: enough pixels per task to pay for it.
std::size_t RowGrain(uint64_t width)
{
  // A width of 640 gives 25 rows per task; above 16384 the quotient is 0 and is raised to one row.
  // The inner maximum avoids dividing by zero.
  return std::size_t(std::max<uint64_t>(1, 16384 / std::max<uint64_t>(width, 1)));
}

// fraction in [0, 1]: the rounding of fraction x 2048, half up (a
// truncating cast, so no library call in the pixel loops).
int32_t QuantiseWeight(double fraction)
{
  // The result can reach kOne itself: 0.9999 gives 2048, leaving the first neighbour weight 0. The
  // cast rounds correctly only because the fraction is not negative.
  return int32_t(fraction * kOne + 0.5);
}

// Neighbour index and weight of the second neighbour along one axis for a
// destination coordinate.
struct SAxisTap
{
  // Both indexes are source coordinates with the crop start already added, so the kernels need no
  // further offset.
  int32_t i0 = 0;
  int32_t i1 = 0;
  int32_t w1 = 0; // weight of i1; i0 takes kOne - w1
};

// Pixel centres are aligned, hence the two halves in the formula. Enlarging 2 pixels to 4 gives
// positions -0.25, 0.25, 0.75 and 1.25: the first is clamped to 0, the middle two blend with w1 of
// 512 and 1536, and the last is held at pixel 1. Just two neighbours are blended whatever the
// ratio, so reducing 8 pixels to 2 reads pixels 1, 2, 5 and 6.
std::vector<SAxisTap> BilinearTaps(int32_t destinationSize, int32_t cropStart, int32_t cropSize)
{
  std::vector<SAxisTap> taps(static_cast<std::size_t>(destinationSize));
  const double scale = double(cropSize) / double(destinationSize);
  for (int32_t d = 0; d < destinationSize; ++d) {
    double f = (d + 0.5) * scale - 0.5;
    if (f < 0.0)
      f = 0.0;
    int32_t i = int32_t(std::floor(f));
    double fraction = f - i;
    // Past the centre of the last crop pixel there is no second neighbour, so that pixel is
    // repeated. Clamping to the crop rather than to the picture keeps colours outside the crop
    // from bleeding in.
    if (i >= cropSize - 1) {
      i = cropSize - 1;
      fraction = 0.0;
    }
    SAxisTap& tap = taps[std::size_t(d)];
    tap.i0 = cropStart + i;
    tap.i1 = cropStart + std::min(i + 1, cropSize - 1);
    tap.w1 = QuantiseWeight(fraction);
  }
  return taps;
}

// Takes the floor of d x cropSize / destinationSize, with no half-pixel shift: 5 pixels reduced to
// 3 read 0, 1 and 3. As d stays below destinationSize, the result stays inside the crop. The
// product is 64-bit because two sides of up to 2^24 would overflow int32.
std::vector<int32_t> NearestTaps(int32_t destinationSize, int32_t cropStart, int32_t cropSize)
{
  std::vector<int32_t> taps(static_cast<std::size_t>(destinationSize));
  for (int32_t d = 0; d < destinationSize; ++d)
    taps[std::size_t(d)] = cropStart + int32_t(int64_t(d) * cropSize / destinationSize);
  return taps;
}

// C is the number of bytes per pixel, fixed at compile time so the channel loop can be unrolled.
template <int C>
void ResizeBilinear(const TypedImageView& source, const CRect& crop, const TypedImageView& destination)
{
  const int32_t dw = int32_t(destination.width), dh = int32_t(destination.height);
  const std::vector<SAxisTap> xs = BilinearTaps(dw, crop.left, crop.Width());
  const std::vector<SAxisTap> ys = BilinearTaps(dh, crop.top, crop.Height());
  const auto* src = static_cast<const uint8_t*>(source.data);
  auto* dst = static_cast<uint8_t*>(destination.data);
  // Each task writes only its own destination rows and shares the tap tables read-only, so no
  // locking is needed.
  tbb::parallel_for(tbb::blocked_range<int32_t>(0, dh, RowGrain(destination.width)),
                    [&](const tbb::blocked_range<int32_t>& rows) {
                      for (int32_t y = rows.begin(); y < rows.end(); ++y) {
                        const SAxisTap& ty = ys[std::size_t(y)];
                        const uint8_t* r0 = src + uint64_t(ty.i0) * source.stride;
                        const uint8_t* r1 = src + uint64_t(ty.i1) * source.stride;
                        const int32_t wy1 = ty.w1, wy0 = kOne - wy1;
                        uint8_t* out = dst + uint64_t(y) * destination.stride;
                        for (int32_t x = 0; x < dw; ++x) {
                          const SAxisTap& tx = xs[std::size_t(x)];
                          const int32_t wx1 = tx.w1, wx0 = kOne - wx1;
                          const uint8_t* p00 = r0 + tx.i0 * C;
                          const uint8_t* p01 = r0 + tx.i1 * C;
                          const uint8_t* p10 = r1 + tx.i0 * C;
                          const uint8_t* p11 = r1 + tx.i1 * C;
                          for (int c = 0; c < C; ++c) {
                            // Blends horizontally on both rows and then vertically, keeping full
                            // precision until the final shift. The four combined weights add up to
                            // 2^kShift, so a flat area keeps its exact value and the result needs
                            // no clamping to 255.
                            const int32_t top = p00[c] * wx0 + p01[c] * wx1;
                            const int32_t bottom = p10[c] * wx0 + p11[c] * wx1;
                            out[x * C + c] = uint8_t((top * wy0 + bottom * wy1 + kHalf) >> kShift);
                          }
                        }
                      }
                    });
}

// Copies whole pixels without blending, so the output holds only values present in the crop.
template <int C>
void ResizeNearest(const TypedImageView& source, const CRect& crop, const TypedImageView& destination)
{
  const int32_t dw = int32_t(destination.width), dh = int32_t(destination.height);
  const std::vector<int32_t> xs = NearestTaps(dw, crop.left, crop.Width());
  const std::vector<int32_t> ys = NearestTaps(dh, crop.top, crop.Height());
  const auto* src = static_cast<const uint8_t*>(source.data);
  auto* dst = static_cast<uint8_t*>(destination.data);
  tbb::parallel_for(tbb::blocked_range<int32_t>(0, dh, RowGrain(destination.width)),
                    [&](const tbb::blocked_range<int32_t>& rows) {
                      for (int32_t y = rows.begin(); y < rows.end(); ++y) {
                        const uint8_t* row = src + uint64_t(ys[std::size_t(y)]) * source.stride;
                        uint8_t* out = dst + uint64_t(y) * destination.stride;
                        for (int32_t x = 0; x < dw; ++x) {
                          const uint8_t* p = row + xs[std::size_t(x)] * C;
                          for (int c = 0; c < C; ++c)
                            out[x * C + c] = p[c];
                        }
                      }
                    });
}

// Inverse of a 3 x 3 matrix; false when singular or not finite.
bool Invert3x3(const double m[9], double inv[9])
{
  const double a = m[0], b = m[1], c = m[2], d = m[3], e = m[4], f = m[5], g = m[6], h = m[7], i = m[8];
  // These cofactors serve twice: they expand the determinant along the first row, and scaled by 1
  // / det they form the first column of the inverse.
  const double A = e * i - f * h, B = -(d * i - f * g), Cc = d * h - e * g;
  const double det = a * A + b * B + c * Cc;
  // A NaN determinant compares unequal to zero, so the finite test has to catch it.
  if (!std::isfinite(det) || det == 0.0)
    return false;
  const double r = 1.0 / det;
  inv[0] = A * r;
  inv[1] = -(b * i - c * h) * r;
  inv[2] = (b * f - c * e) * r;
  inv[3] = B * r;
  inv[4] = (a * i - c * g) * r;
  inv[5] = -(a * f - c * d) * r;
  inv[6] = Cc * r;
  inv[7] = -(a * h - b * g) * r;
  inv[8] = (a * e - b * d) * r;
  // A determinant can be non-zero yet so small that its reciprocal overflows, as with 1e-310; the
  // entries are then infinite or NaN and are refused here.
  for (int k = 0; k < 9; ++k)
    if (!std::isfinite(inv[k]))
      return false;
  return true;
}

// Walks the destination and looks backwards through inv into the source, so each destination pixel
// is written exactly once and enlarging leaves no holes.
template <int C, bool Perspective>
void Warp(const TypedImageView& source, const TypedImageView& destination, const double inv[9])
{
  const int32_t sw = int32_t(source.width), sh = int32_t(source.height);
  const int32_t dw = int32_t(destination.width), dh = int32_t(destination.height);
  const auto* src = static_cast<const uint8_t*>(source.data);
  auto* dst = static_cast<uint8_t*>(destination.data);
  tbb::parallel_for(
      tbb::blocked_range<int32_t>(0, dh, RowGrain(destination.width)), [&](const tbb::blocked_range<int32_t>& rows) {
        for (int32_t y = rows.begin(); y < rows.end(); ++y) {
          uint8_t* out = dst + uint64_t(y) * destination.stride;
          for (int32_t x = 0; x < dw; ++x) {
            // Pixel positions as the alignment's point pairs give them
            // (pixel (x, y) at coordinate (x, y)).
            const double px = x, py = y;
            double sx = inv[0] * px + inv[1] * py + inv[2];
            double sy = inv[3] * px + inv[4] * py + inv[5];
            if constexpr (Perspective) {
              // Where w is 0 the divisions give infinity or NaN, which the range test below turns
              // into black.
              const double w = inv[6] * px + inv[7] * py + inv[8];
              sx /= w;
              sy /= w;
            }
            uint8_t* o = out + x * C;
            // Outside (or not a number): black. The test also keeps the
            // integer conversion below in range.
            if (!(sx > -1.0 && sx < sw && sy > -1.0 && sy < sh)) {
              for (int c = 0; c < C; ++c)
                o[c] = 0;
              continue;
            }
            // Floors of values above -1.
            const int32_t x0 = int32_t(sx + 1.0) - 1, y0 = int32_t(sy + 1.0) - 1;
            const int32_t wx1 = QuantiseWeight(sx - x0), wy1 = QuantiseWeight(sy - y0);
            const int32_t wx0 = kOne - wx1, wy0 = kOne - wy1;
            // The common case, kept apart so that interior pixels skip the four neighbour tests.
            if (x0 >= 0 && y0 >= 0 && x0 + 1 < sw && y0 + 1 < sh) {
              // All four neighbours inside: no border tests.
              const uint8_t* p0 = src + uint64_t(y0) * source.stride + uint64_t(x0) * C;
              const uint8_t* p1 = p0 + source.stride;
              for (int c = 0; c < C; ++c) {
                const int32_t top = p0[c] * wx0 + p0[C + c] * wx1;
                const int32_t bottom = p1[c] * wx0 + p1[C + c] * wx1;
                o[c] = uint8_t((top * wy0 + bottom * wy1 + kHalf) >> kShift);
              }
              continue;
            }
            // Neighbours outside the source count as black, so the picture's edge fades over one
            // pixel. For sx = -0.25, x0 is -1 and wx1 is 1536: column 0 contributes three
            // quarters, and a value of 200 becomes 150 when the rows blend equal values.
            const bool c0 = x0 >= 0, c1 = x0 + 1 < sw, r0 = y0 >= 0, r1 = y0 + 1 < sh;
            // The offset is signed because y0 can be -1 here; r0 and r1 decide which rows are
            // read.
            const uint8_t* row0 = src + int64_t(y0) * int64_t(source.stride);
            const uint8_t* row1 = row0 + source.stride;
            for (int c = 0; c < C; ++c) {
              const int32_t p00 = (r0 && c0) ? row0[x0 * C + c] : 0;
              const int32_t p01 = (r0 && c1) ? row0[(x0 + 1) * C + c] : 0;
              const int32_t p10 = (r1 && c0) ? row1[x0 * C + c] : 0;
              const int32_t p11 = (r1 && c1) ? row1[(x0 + 1) * C + c] : 0;
              const int32_t top = p00 * wx0 + p01 * wx1;
              const int32_t bottom = p10 * wx0 + p11 * wx1;
              o[c] = uint8_t((top * wy0 + bottom * wy1 + kHalf) >> kShift);
            }
          }
        }
      });
}

} // namespace

// Gate for both entry points; the kernels rely on it and repeat none of its checks.
bool IsUsablePicture(const TypedImageView& view)
{
  if (view.type != EElementType::UInt8 && view.type != EElementType::RGB24)
    return false;
  if (view.data == nullptr || view.width == 0 || view.height == 0 || view.planes == 0)
    return false;
  // Sides that int32 pixel arithmetic (x x 3 included) holds.
  if (view.width > (1u << 24) || view.height > (1u << 24))
    return false;
  const uint64_t rowBytes = view.width * uint64_t(GetElementSize(view.type));
  if (view.stride < rowBytes)
    return false;
  // The last row needs only its pixels, not its padding: 10 RGB24 pixels by 4 rows with stride 32
  // need 3 x 32 + 30 = 126 bytes. A byteSize of 0 means the size is not given and skips the test.
  if (view.byteSize != 0 && view.byteSize < (view.height - 1) * view.stride + rowBytes)
    return false;
  return true;
}

// The crop is half-open, with right and bottom one past its last pixel, and must be non-empty and
// inside the source. On false the destination is untouched.
bool ResizePicture(const TypedImageView& source, const CRect& crop, const TypedImageView& destination,
                   EResampleFilter filter)
{
  if (!IsUsablePicture(source) || !IsUsablePicture(destination) || source.type != destination.type)
    return false;
  // The signs are tested first, since a negative side cast to uint64_t would become a huge number.
  if (crop.left < 0 || crop.top < 0 || crop.right <= crop.left || crop.bottom <= crop.top ||
      uint64_t(crop.right) > source.width || uint64_t(crop.bottom) > source.height)
    return false;
  const bool colour = source.type == EElementType::RGB24;
  if (filter == EResampleFilter::Bilinear) {
    if (colour)
      ResizeBilinear<3>(source, crop, destination);
    else
      ResizeBilinear<1>(source, crop, destination);
  } else {
    if (colour)
      ResizeNearest<3>(source, crop, destination);
    else
      ResizeNearest<1>(source, crop, destination);
  }
  return true;
}

// The matrix maps source positions to destination positions. Its last three entries are read only
// when perspective is set. False, with the destination untouched, for unusable or differing views
// and for a matrix that is not finite or cannot be inverted.
bool WarpPicture(const TypedImageView& source, const TypedImageView& destination, const double matrix[9],
                 bool perspective)
{
  if (!IsUsablePicture(source) || !IsUsablePicture(destination) || source.type != destination.type)
    return false;
  double m[9] = {matrix[0], matrix[1], matrix[2], matrix[3], matrix[4], matrix[5], 0.0, 0.0, 1.0};
  if (perspective) {
    m[6] = matrix[6];
    m[7] = matrix[7];
    m[8] = matrix[8];
  }
  for (double v : m)
    if (!std::isfinite(v))
      return false;
  double inv[9];
  if (!Invert3x3(m, inv))
    return false;
  // An affine matrix keeps w = 1: no division.
  const bool projective = perspective && (m[6] != 0.0 || m[7] != 0.0 || m[8] != 1.0);
  // The inverse of an affine matrix has exactly 0, 0, 1 as its last row, while the computed det x
  // (1 / det) may round to slightly off 1.
  if (!projective) {
    inv[6] = 0.0;
    inv[7] = 0.0;
    inv[8] = 1.0;
  }
  if (source.type == EElementType::RGB24)
    projective ? Warp<3, true>(source, destination, inv) : Warp<3, false>(source, destination, inv);
  else
    projective ? Warp<1, true>(source, destination, inv) : Warp<1, false>(source, destination, inv);
  return true;
}

} // namespace qor::ir
