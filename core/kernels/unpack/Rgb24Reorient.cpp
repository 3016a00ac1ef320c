#include "core/kernels/unpack/Rgb24Reorient.h"

#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <cstddef>
#include <cstring>
#include <utility>

// Packed helpers take and return vectors by value but are always inlined.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor::reduce {

namespace {

using TBytes = simd::TVec<uint8_t, 16>;

constexpr ptrdiff_t kPixelBytes = 3;
// Pixels of one packed block: 48 bytes, three 16-byte vectors.
constexpr int32_t kBlockPixels = 16;

// Bytes from one row to the next.
ptrdiff_t RowStep(int32_t width, int32_t stride)
{
  return ptrdiff_t(stride == -1 ? width : stride) * kPixelBytes;
}

// Whether distinct rows share bytes, so that exchanging two of them is not
// a plain exchange of two separate byte ranges.
bool RowsOverlap(int32_t width, int32_t height, ptrdiff_t step)
{
  return height > 1 && (step < 0 ? -step : step) < ptrdiff_t(width) * kPixelBytes;
}

QOR_SIMD_INLINE void CopyPixel(uint8_t* d, const uint8_t* s)
{
  d[0] = s[0];
  d[1] = s[1];
  d[2] = s[2];
}

QOR_SIMD_INLINE void SwapPixels(uint8_t* a, uint8_t* b)
{
  for (int k = 0; k < 3; ++k) {
    const uint8_t t = a[k];
    a[k] = b[k];
    b[k] = t;
  }
}

// The element loops, in the order the transforms are defined in; they are
// the reference and serve rows that share bytes.

// dst pixel c = src pixel width - 1 - c, for c below last.
QOR_SIMD_INLINE void ReverseHead(uint8_t* dst, const uint8_t* src, int32_t width, int32_t last)
{
  for (int32_t c = 0; c < last; ++c)
    CopyPixel(dst + c * kPixelBytes, src + (width - 1 - c) * kPixelBytes);
}

// Exchanges a pixel c with b pixel width - 1 - c, for c from first on.
QOR_SIMD_INLINE void SwapReversedTail(uint8_t* a, uint8_t* b, int32_t width, int32_t first)
{
  for (int32_t c = first; c < width; ++c)
    SwapPixels(a + c * kPixelBytes, b + (width - 1 - c) * kPixelBytes);
}

// Exchanges pixel c with pixel width - 1 - c, for c from first to the middle.
QOR_SIMD_INLINE void MirrorTail(uint8_t* row, int32_t width, int32_t first)
{
  for (int32_t c = first; c < width / 2; ++c)
    SwapPixels(row + c * kPixelBytes, row + (width - 1 - c) * kPixelBytes);
}

// Byte j of a block of 16 pixels in reverse order is byte ReversedByte(j)
// of the block.
constexpr int ReversedByte(int j)
{
  return 45 - 3 * (j / 3) + j % 3;
}

// Output bytes Base ... Base + 15 from the two vectors x, y that hold block
// bytes From ... From + 31.
template <int Base, int From, size_t... I>
QOR_SIMD_INLINE TBytes ReverseFromTwo(TBytes x, TBytes y, std::index_sequence<I...>)
{
  return __builtin_shufflevector(x, y, (ReversedByte(Base + int(I)) - From)...);
}

// Output bytes 16 ... 31 draw on all three vectors: first the bytes below
// 32 from a and b, then those of c merged in.
constexpr int MiddleFromAb(int j)
{
  return ReversedByte(16 + j) < 32 ? ReversedByte(16 + j) : 0;
}
constexpr int MiddleMerge(int j)
{
  return ReversedByte(16 + j) < 32 ? j : 16 + ReversedByte(16 + j) - 32;
}
template <size_t... I>
QOR_SIMD_INLINE TBytes ReverseMiddle(TBytes a, TBytes b, TBytes c, std::index_sequence<I...>)
{
  const TBytes fromAb = __builtin_shufflevector(a, b, MiddleFromAb(int(I))...);
  return __builtin_shufflevector(fromAb, c, MiddleMerge(int(I))...);
}

// The 16 pixels at s, in reverse order. With AVX2 enabled each output
// vector is two or three byte shuffles; baseline x86-64 has no byte shuffle,
// so only functions compiled for AVX2 use it.
struct SBlock
{
  TBytes v[3];
};

QOR_SIMD_INLINE SBlock LoadBlock(const uint8_t* s)
{
  return {{simd::Load<uint8_t, 16>(s), simd::Load<uint8_t, 16>(s + 16), simd::Load<uint8_t, 16>(s + 32)}};
}

QOR_SIMD_INLINE void StoreReversed(uint8_t* d, const SBlock& b)
{
  constexpr auto kLanes = std::make_index_sequence<16>{};
  simd::Store<uint8_t, 16>(d, ReverseFromTwo<0, 16>(b.v[1], b.v[2], kLanes));
  simd::Store<uint8_t, 16>(d + 16, ReverseMiddle(b.v[0], b.v[1], b.v[2], kLanes));
  simd::Store<uint8_t, 16>(d + 32, ReverseFromTwo<32, 0>(b.v[0], b.v[1], kLanes));
}

// dst pixel c = src pixel width - 1 - c (separate rows).
QOR_TARGET_AVX2 QOR_FLATTEN void ReverseRowAvx2(uint8_t* dst, const uint8_t* src, int32_t width)
{
  // Reads ascend and writes descend: the source streams forward.
  int32_t s = 0;
  for (; s + 2 * kBlockPixels <= width; s += 2 * kBlockPixels) {
    const SBlock a = LoadBlock(src + s * kPixelBytes);
    const SBlock b = LoadBlock(src + (s + kBlockPixels) * kPixelBytes);
    StoreReversed(dst + (width - kBlockPixels - s) * kPixelBytes, a);
    StoreReversed(dst + (width - 2 * kBlockPixels - s) * kPixelBytes, b);
  }
  for (; s + kBlockPixels <= width; s += kBlockPixels)
    StoreReversed(dst + (width - kBlockPixels - s) * kPixelBytes, LoadBlock(src + s * kPixelBytes));
  // The source pixels left over fill the start of the destination row.
  ReverseHead(dst, src, width, width - s);
}

// Exchanges a pixel c with b pixel width - 1 - c (separate rows).
QOR_TARGET_AVX2 QOR_FLATTEN void SwapReversedRowsAvx2(uint8_t* a, uint8_t* b, int32_t width)
{
  int32_t c = 0;
  for (; c + kBlockPixels <= width; c += kBlockPixels) {
    uint8_t* left = a + c * kPixelBytes;
    uint8_t* right = b + (width - kBlockPixels - c) * kPixelBytes;
    const SBlock l = LoadBlock(left);
    const SBlock r = LoadBlock(right);
    StoreReversed(left, r);
    StoreReversed(right, l);
  }
  SwapReversedTail(a, b, width, c);
}

// Mirrors one row: blocks from both ends while they do not meet.
QOR_TARGET_AVX2 QOR_FLATTEN void MirrorRowAvx2(uint8_t* row, int32_t width)
{
  int32_t c = 0;
  for (; 2 * (c + kBlockPixels) <= width; c += kBlockPixels) {
    uint8_t* left = row + c * kPixelBytes;
    uint8_t* right = row + (width - kBlockPixels - c) * kPixelBytes;
    const SBlock l = LoadBlock(left);
    const SBlock r = LoadBlock(right);
    StoreReversed(left, r);
    StoreReversed(right, l);
  }
  MirrorTail(row, width, c);
}

bool UsePackedBlocks(int32_t width)
{
  return width >= kBlockPixels && simd::GetLevel() == simd::ELevel::Avx2;
}

void ReverseRow(uint8_t* dst, const uint8_t* src, int32_t width, bool packed)
{
  if (packed)
    ReverseRowAvx2(dst, src, width);
  else
    ReverseHead(dst, src, width, width);
}

void SwapReversedRows(uint8_t* a, uint8_t* b, int32_t width, bool packed)
{
  if (packed)
    SwapReversedRowsAvx2(a, b, width);
  else
    SwapReversedTail(a, b, width, 0);
}

void MirrorRow(uint8_t* row, int32_t width, bool packed)
{
  if (packed)
    MirrorRowAvx2(row, width);
  else
    MirrorTail(row, width, 0);
}

// Exchanges two separate byte ranges through a buffer the cache holds.
void SwapBytes(uint8_t* a, uint8_t* b, size_t bytes)
{
  uint8_t buffer[4096];
  while (bytes > 0) {
    const size_t n = bytes < sizeof buffer ? bytes : sizeof buffer;
    std::memcpy(buffer, a, n);
    std::memcpy(a, b, n);
    std::memcpy(b, buffer, n);
    a += n;
    b += n;
    bytes -= n;
  }
}

// The copy forms: source row k to destination row k, or height - 1 - k
// when flipped, its pixels in order or, mirrored, reversed.
void CopyReoriented(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                    int32_t destinationStride, int32_t sourceStride, bool mirror, bool flip)
{
  if (width <= 0 || height <= 0)
    return;
  const ptrdiff_t dstStep = RowStep(width, destinationStride);
  const ptrdiff_t srcStep = RowStep(width, sourceStride);
  const size_t rowBytes = size_t(width) * kPixelBytes;
  const bool packed = UsePackedBlocks(width);
  // The source is read front to back, row after row.
  for (int32_t k = 0; k < height; ++k) {
    const uint8_t* src = source + k * srcStep;
    uint8_t* dst = destination + (flip ? height - 1 - k : k) * dstStep;
    if (mirror)
      ReverseRow(dst, src, width, packed);
    else
      std::memcpy(dst, src, rowBytes);
  }
}

} // namespace

void Rotate180Rgb24Copy(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                        int32_t destinationStride, int32_t sourceStride)
{
  CopyReoriented(destination, source, width, height, destinationStride, sourceStride, true, true);
}

void Rotate180Rgb24InPlace(uint8_t* data, int32_t width, int32_t height, int32_t stride)
{
  if (width <= 0 || height <= 0)
    return;
  const ptrdiff_t step = RowStep(width, stride);
  const bool packed = UsePackedBlocks(width) && !RowsOverlap(width, height, step);
  for (int32_t i = 0; i < height / 2; ++i)
    SwapReversedRows(data + i * step, data + (height - 1 - i) * step, width, packed);
  if (height % 2 != 0)
    MirrorRow(data + (height / 2) * step, width, packed);
}

void MirrorRgb24Copy(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                     int32_t destinationStride, int32_t sourceStride)
{
  CopyReoriented(destination, source, width, height, destinationStride, sourceStride, true, false);
}

void MirrorRgb24InPlace(uint8_t* data, int32_t width, int32_t height, int32_t stride)
{
  if (width <= 0 || height <= 0)
    return;
  const ptrdiff_t step = RowStep(width, stride);
  // Each row is mirrored on its own, so rows that share bytes see the same
  // order of exchanges either way.
  const bool packed = UsePackedBlocks(width);
  for (int32_t r = 0; r < height; ++r)
    MirrorRow(data + r * step, width, packed);
}

void FlipRgb24Copy(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                   int32_t destinationStride, int32_t sourceStride)
{
  CopyReoriented(destination, source, width, height, destinationStride, sourceStride, false, true);
}

void FlipRgb24InPlace(uint8_t* data, int32_t width, int32_t height, int32_t stride)
{
  if (width <= 0 || height <= 0)
    return;
  const ptrdiff_t step = RowStep(width, stride);
  const bool overlap = RowsOverlap(width, height, step);
  for (int32_t i = 0; i < height / 2; ++i) {
    uint8_t* a = data + i * step;
    uint8_t* b = data + (height - 1 - i) * step;
    if (!overlap) {
      SwapBytes(a, b, size_t(width) * kPixelBytes);
    } else {
      for (int32_t c = 0; c < width; ++c)
        SwapPixels(a + c * kPixelBytes, b + c * kPixelBytes);
    }
  }
}

} // namespace qor::reduce
