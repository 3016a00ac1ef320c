/*
 * Computes small-kernel filters of images by summing weighted neighbours, with SIMD where it can
 * and element by element elsewhere. Convolution checks the sizes, picks a row function once, then
 * hands bands of rows to the oneTBB pool, which share just the source, the kernel and that choice.
 * For each output row it gathers mirrored source row pointers, and the row code writes edge
 * columns singly and the interior in vectors. Both paths add products in the same order, so they
 * must be changed together. The kernel builders fill weights beforehand, and BoxFilter joins the
 * two for typed views.
 */
#include "core/kernels/convolution/Convolution.h"

#include "core/pixels/FloatToInt.h"
#include "core/pixels/TypedImage.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>

// Vectors pass only between forced-inline helpers of this file.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor::ir {

namespace {

using simd::TVec;

// Integer results keep the low 16 bits and do not saturate: for uint16, a sum of 70000.7 truncates
// to 70000 and stores 4464.
template <class T>
inline T StoreSum(float sum)
{
  if constexpr (std::is_same_v<T, float>)
    return sum;
  else
    return static_cast<T>(TruncI32(sum));
}

// One pixel by the element rule, its window's columns mirrored.
template <class T>
inline T ConvolvePixel(const T* const* rows, int32_t x, int32_t width, const float* kernel, int32_t kw, int32_t kh)
{
  // An even side reaches one further left than right: kw = 4 gives rx = 2, so the window covers x
  // - 2 to x + 1.
  const int32_t rx = kw / 2;
  float sum = 0.0f;
  for (int32_t l = 0; l < kh; ++l)
    for (int32_t m = 0; m < kw; ++m)
      sum += kernel[l * kw + m] * float(rows[l][MirrorIndex(x + m - rx, width)]);
  return StoreSum<T>(sum);
}

// Matches the float(...) of ConvolvePixel lane by lane; 16-bit values are exact in float, so
// widening adds no rounding.
template <class Isa, class T, size_t N>
QOR_SIMD_INLINE TVec<float, N> LoadAsFloat(const T* p)
{
  if constexpr (std::is_same_v<T, float>)
    return simd::Load<float, N>(p);
  else
    return __builtin_convertvector((simd::WidenToI32<Isa, T, N>(simd::Load<T, N>(p))), TVec<float, N>);
}

// Narrowing the int32 lanes drops their high bits just as StoreSum does, so a pixel's value does
// not depend on which path wrote it.
template <class Isa, class T, size_t N>
QOR_SIMD_INLINE void StoreSums(T* p, TVec<float, N> sums)
{
  if constexpr (std::is_same_v<T, float>)
    simd::Store<float, N>(p, sums);
  else
    simd::Store<T, N>(p, __builtin_convertvector((simd::TruncI32<Isa, float, N>(sums)), TVec<T, N>));
}

// U vectors of outputs, each lane's sum in kernel order; the windows of
// out[0 ..] start at rows[l][xs ..].
template <class Isa, class S, class T, int K, int U>
QOR_SIMD_INLINE void ConvolveVectors(const S* const* rows, int32_t xs, T* out, const float* kernel)
{
  constexpr size_t N = Isa::kBytes / sizeof(float);
  // Fully unrolled, so that the sums stay in registers.
  TVec<float, N> sums[U];
#pragma GCC unroll 8
  for (int j = 0; j < U; ++j)
    sums[j] = simd::Splat<float, N>(0.0f);
#pragma GCC unroll 8
  // Swapping the l and m loops, or summing rows separately, would round differently and break the
  // match with ConvolvePixel.
  for (int l = 0; l < K; ++l) {
#pragma GCC unroll 8
    for (int m = 0; m < K; ++m) {
      const TVec<float, N> weight = simd::Splat<float, N>(kernel[l * K + m]);
      // xs is the window's first column, not the output's, so the radius has already been
      // subtracted by the caller.
      const S* source = rows[l] + xs + m;
#pragma GCC unroll 8
      for (int j = 0; j < U; ++j)
        sums[j] = sums[j] + weight * LoadAsFloat<Isa, S, N>(source + j * N);
    }
  }
#pragma GCC unroll 8
  for (int j = 0; j < U; ++j)
    StoreSums<Isa, T, N>(out + j * N, sums[j]);
}

// count (at least one vector) outputs; the last vector ends at the span's
// end, computing a few outputs a second time rather than leaving them to the
// element loop.
template <class Isa, class S, class T, int K>
QOR_SIMD_INLINE void ConvolveSpan(const S* const* rows, int32_t xs, T* out, int32_t count, const float* kernel)
{
  constexpr int32_t N = int32_t(Isa::kBytes / sizeof(float));
  constexpr int U = 4;
  int32_t i = 0;
  for (; i + U * N <= count; i += U * N)
    ConvolveVectors<Isa, S, T, K, U>(rows, xs + i, out + i, kernel);
  for (; i + N <= count; i += N)
    ConvolveVectors<Isa, S, T, K, 1>(rows, xs + i, out + i, kernel);
  // With N = 8 and count = 45, the loops above write 0-31 and 32-39, and this vector writes 37-44.
  // Repeating 37-39 gives the same values because the source is not overwritten. A count below N
  // would start before the span.
  if (i < count)
    ConvolveVectors<Isa, S, T, K, 1>(rows, xs + count - N, out + count - N, kernel);
}

// Integer rows are widened to float once per output row and chunk, in local
// storage, rather than once per kernel column.
constexpr int32_t kChunk = 512;

// One output row from the K source rows of its window (already mirrored):
// the columns whose window leaves the frame by the element rule, the others
// in vectors.
template <class Isa, class T, int K>
QOR_SIMD_INLINE void ConvolveRowPacked(const T* const* rows, T* out, int32_t width, const float* kernel)
{
  constexpr int32_t N = int32_t(Isa::kBytes / sizeof(float));
  constexpr int32_t R = K / 2;
  const int32_t interiorEnd = width - R;
  const int32_t interior = interiorEnd - R;
  int32_t x = 0;
  // The bound on width matters for frames narrower than the radius: with width 1 and K = 5 this
  // writes the one pixel, interior is -3, and the later steps do nothing.
  for (; x < std::min(R, width); ++x)
    out[x] = ConvolvePixel(rows, x, width, kernel, K, K);
  if (interior >= N) {
    if constexpr (std::is_same_v<T, float>) {
      // The window of output R starts at column 0, hence xs = 0 beside out + R.
      ConvolveSpan<Isa, float, T, K>(rows, 0, out + R, interior, kernel);
    } else {
      // Holds the at most kChunk outputs of a chunk plus R columns of context on both sides.
      float widened[K][kChunk + 2 * R];
      const float* widenedRows[K];
      for (int l = 0; l < K; ++l)
        widenedRows[l] = widened[l];
      for (int32_t x0 = R; x0 < interiorEnd; x0 += kChunk) {
        // A short last chunk is moved back so that ConvolveSpan gets a full vector. With N = 4, K
        // = 3 and width 516, interiorEnd is 515; the chunk at x0 = 513 has two outputs left, so it
        // starts at 511 with count 4. Since interior >= N, start never falls below R.
        const int32_t start = std::min(x0, interiorEnd - N);
        const int32_t count = std::min(interiorEnd, x0 + kChunk) - start;
        const int32_t columns = count + 2 * R;
        for (int l = 0; l < K; ++l) {
          const T* source = rows[l] + start - R;
          int32_t c = 0;
          // The reads end at column start + count + R, which is at most width, so no load passes
          // the row's end.
          for (; c + N <= columns; c += N)
            simd::Store<float, size_t(N)>(widened[l] + c, LoadAsFloat<Isa, T, size_t(N)>(source + c));
          for (; c < columns; ++c)
            widened[l][c] = float(source[c]);
        }
        ConvolveSpan<Isa, float, T, K>(widenedRows, 0, out + start, count, kernel);
      }
    }
    x = interiorEnd;
  }
  // Finishes the right edge, or everything after the left edge when the interior is shorter than
  // one vector.
  for (; x < width; ++x)
    out[x] = ConvolvePixel(rows, x, width, kernel, K, K);
}

template <class T, int K>
void ConvolveRowSse2(const T* const* rows, T* out, int32_t width, const float* kernel)
{
  ConvolveRowPacked<simd::SIsaSse2, T, K>(rows, out, width, kernel);
}

// The AVX2 code is reached through this wrapper, which may run only when ChooseRowFunction has
// seen that level.
template <class T, int K>
QOR_TARGET_AVX2 QOR_FLATTEN void ConvolveRowAvx2(const T* const* rows, T* out, int32_t width, const float* kernel)
{
  ConvolveRowPacked<simd::SIsaAvx2, T, K>(rows, out, width, kernel);
}

template <class T>
void ConvolveRowScalar(const T* const* rows, T* out, int32_t width, const float* kernel, int32_t kw, int32_t kh)
{
  for (int32_t x = 0; x < width; ++x)
    out[x] = ConvolvePixel(rows, x, width, kernel, kw, kh);
}

template <class T>
using RowFunction = void (*)(const T* const*, T*, int32_t, const float*);

template <class T, int K>
RowFunction<T> ChooseRowFunction()
{
  switch (simd::GetLevel()) {
  case simd::ELevel::Avx2:
    return &ConvolveRowAvx2<T, K>;
  case simd::ELevel::Sse2:
    return &ConvolveRowSse2<T, K>;
  default:
    return nullptr;
  }
}

// A null result sends the caller to ConvolveRowScalar: for non-square kernels, or when neither
// SIMD level is reported.
template <class T>
RowFunction<T> ChooseRowFunction(int32_t kw, int32_t kh)
{
  if (kw != kh)
    return nullptr;
  switch (kw) {
  case 1:
    return ChooseRowFunction<T, 1>();
  case 2:
    return ChooseRowFunction<T, 2>();
  case 3:
    return ChooseRowFunction<T, 3>();
  case 4:
    return ChooseRowFunction<T, 4>();
  // Stands for side 5, as Convolution rejects larger ones first. Raising kMaxKernelSide needs a
  // case here.
  default:
    return ChooseRowFunction<T, 5>();
  }
}

} // namespace

// The arrays must not overlap, since a row's neighbours are still read as source after it is
// written, possibly by another band.
template <class T>
bool Convolution(int32_t width, int32_t height, const T* source, T* destination, const float* kernel,
                 int32_t kernelWidth, int32_t kernelHeight)
{
  if (kernelWidth < 1 || kernelWidth > kMaxKernelSide || kernelHeight < 1 || kernelHeight > kMaxKernelSide ||
      width < 0 || height < 0)
    return false;
  // Comes after the kernel check, so a bad kernel fails even on an empty frame, and before the
  // division by width below.
  if (width == 0 || height == 0)
    return true;
  const RowFunction<T> packed = ChooseRowFunction<T>(kernelWidth, kernelHeight);
  const int32_t ry = kernelHeight / 2;
  // Bands of about 16 K pixels keep the pool's items worth their start.
  const int32_t grain = std::max(1, 16384 / width);
  tbb::parallel_for(tbb::blocked_range<int32_t>(0, height, grain), [&](const tbb::blocked_range<int32_t>& band) {
    const T* rows[kMaxKernelSide];
    for (int32_t y = band.begin(); y < band.end(); ++y) {
      for (int32_t l = 0; l < kernelHeight; ++l)
        rows[l] = source + size_t(MirrorIndex(y + l - ry, height)) * size_t(width);
      T* out = destination + size_t(y) * size_t(width);
      if (packed != nullptr)
        packed(rows, out, width, kernel);
      else
        ConvolveRowScalar(rows, out, width, kernel, kernelWidth, kernelHeight);
    }
  });
  return true;
}

template bool Convolution<int16_t>(int32_t, int32_t, const int16_t*, int16_t*, const float*, int32_t, int32_t);
template bool Convolution<uint16_t>(int32_t, int32_t, const uint16_t*, uint16_t*, const float*, int32_t, int32_t);
template bool Convolution<float>(int32_t, int32_t, const float*, float*, const float*, int32_t, int32_t);

// Both sides must be odd: the loops write 2 * (side / 2) + 1 weights per side, which equals the
// side only then.
void BuildGaussianKernel(float sigma, float* weights, int32_t width, int32_t height)
{
  constexpr double kTwoPi = 6.283185307179586;
  // Ten digits of e, so std::exp in place of the pow call would change the weights' last bits.
  constexpr double kE = 2.718281828;
  const double c = 1.0 / (kTwoPi * (double(sigma) * double(sigma)));
  const float denominator = (sigma + sigma) * sigma;
  const int32_t count = width * height;
  int32_t n = 0;
  // For 3 x 3 and sigma 1 the denominator is 2, so the exponents are 0 at the centre, -0.5 at the
  // sides and -1 at the corners; after division the centre is about 0.204.
  for (int32_t i = -(height / 2); i <= height / 2; ++i)
    for (int32_t k = -(width / 2); k <= width / 2; ++k)
      weights[n++] = float(c * std::pow(kE, double(-float(i * i + k * k) / denominator)));
  float sum = 0.0f;
  for (int32_t j = 0; j < count; ++j)
    sum += weights[j];
  for (int32_t j = 0; j < count; ++j)
    weights[j] /= sum;
}

void BuildBoxKernel(float* weights, int32_t width, int32_t height)
{
  const float weight = 1.0f / float(width * height);
  for (int32_t j = 0; j < width * height; ++j)
    weights[j] = weight;
}

// Integer means are truncated, not rounded: size 2 over 1, 2, 3 and 4 sums to 2.5 and stores 2.
bool BoxFilter(TypedImageView& destination, const TypedImageView& source, int32_t size)
{
  if (destination.type != source.type || destination.width != source.width || destination.height != source.height)
    return false;
  if (source.type != EElementType::Int16 && source.type != EElementType::UInt16 &&
      source.type != EElementType::Flt32)
    return false;
  // The size limit also bounds the local kernel array, and the INT32_MAX limits let the casts
  // below keep their values.
  if (size < 1 || size > kMaxKernelSide || source.width > uint64_t(INT32_MAX) ||
      source.height > uint64_t(INT32_MAX) || !HoldsElements(source, source.width * source.height) ||
      !HoldsElements(destination, source.width * source.height))
    return false;
  float kernel[kMaxKernelSide * kMaxKernelSide];
  BuildBoxKernel(kernel, size, size);
  const auto width = int32_t(source.width);
  const auto height = int32_t(source.height);
  switch (source.type) {
  case EElementType::Int16:
    return Convolution(width, height, static_cast<const int16_t*>(source.data), static_cast<int16_t*>(destination.data),
                       kernel, size, size);
  case EElementType::UInt16:
    return Convolution(width, height, static_cast<const uint16_t*>(source.data),
                       static_cast<uint16_t*>(destination.data), kernel, size, size);
  // Only Flt32 gets here, because the type check above has turned away the rest.
  default:
    return Convolution(width, height, static_cast<const float*>(source.data), static_cast<float*>(destination.data),
                       kernel, size, size);
  }
}

} // namespace qor::ir
