/*
 * Turns an image of numeric pixels into a byte mask of 0 and 1, where 1 marks values inside a
 * closed interval, or outside it when inverted. The isotherm entry points pick the interval from
 * the region and pass it to the checked entry point, which validates both views and resolves the
 * element type before any byte is written. The kernel then converts the bounds once per image and
 * runs each row through AVX2, SSE2 or scalar code, which must all agree pixel for pixel. No state
 * is kept between calls.
 */
#include "core/roi/ThresholdMask.h"

#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

// Packed helpers take and return vectors by value but are always inlined.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor::reduce {

namespace {

using simd::TVec;

// The comparison of double(value) with [low, high], moved into the element
// type: [lo, hi] holds exactly the values whose double lies in [low, high]
// (empty when `empty`). Integers of up to 32 bits and floats convert to
// double exactly, so only the bounds need rounding inwards.
template <class T>
struct SRange
{
  T lo{};
  T hi{};
  // Starts true so that an early return means "nothing matches"; lo and hi carry no meaning while
  // it is set.
  bool empty = true;
};

// For uint8_t, bounds 9.5 and 300.2 become 10 and 300, and the upper one is then clamped to 255.
// Bounds 9.2 and 9.8 become 10 and 9, so the range is empty.
template <class T>
SRange<T> IntegerRange(double low, double high)
{
  using L = std::numeric_limits<T>;
  SRange<T> r;
  const double lo = std::ceil(low), hi = std::floor(high);
  // NaN bounds fail these comparisons and leave the range empty.
  if (!(lo <= hi) || !(lo <= double(L::max())) || !(hi >= double(L::lowest())))
    return r;
  // The clamp comes before the cast because converting a double outside T's range to an integer is
  // undefined behaviour; infinite bounds also end up here.
  r.lo = lo <= double(L::lowest()) ? L::lowest() : T(lo);
  r.hi = hi >= double(L::max()) ? L::max() : T(hi);
  r.empty = false;
  return r;
}

// The smallest float not below v (v not NaN).
float FloatAtOrAbove(double v)
{
  constexpr double kMax = std::numeric_limits<float>::max();
  if (v > kMax)
    return std::numeric_limits<float>::infinity();
  // A finite bound below the float range becomes the lowest finite float, so a pixel of minus
  // infinity still fails it; only an infinite bound admits that pixel.
  if (v < -kMax)
    return v == -std::numeric_limits<double>::infinity() ? -std::numeric_limits<float>::infinity()
                                                         : std::numeric_limits<float>::lowest();
  // The cast rounds to nearest and may land below v: 0.7 becomes about 0.69999999, so the next
  // float up is taken. 0.1 already rounds upwards and stays.
  float f = float(v);
  if (double(f) < v)
    f = std::nextafter(f, std::numeric_limits<float>::infinity());
  return f;
}

SRange<float> FloatRange(double low, double high)
{
  SRange<float> r;
  if (std::isnan(low) || std::isnan(high))
    return r;
  r.lo = FloatAtOrAbove(low);
  // Negating twice turns rounding up into rounding down, giving the largest float not above high.
  // With both bounds at 0.7, lo is about 0.70000005 and hi about 0.69999999, so the range is
  // empty, as no float equals the double 0.7.
  r.hi = -FloatAtOrAbove(-high);
  r.empty = !(r.lo <= r.hi);
  return r;
}

template <class T>
SRange<T> RangeFor(double low, double high)
{
  if constexpr (std::is_same_v<T, float>) {
    return FloatRange(low, high);
  } else if constexpr (std::is_same_v<T, double>) {
    // No rounding is needed here; the negated comparison also makes the range empty when either
    // bound is NaN.
    return SRange<double>{low, high, !(low <= high)};
  } else {
    return IntegerRange<T>(low, high);
  }
}

// Types compared in their own domain; int64 values round on their way to
// double and are compared there.
template <class T>
inline constexpr bool kOwnDomain = !std::is_same_v<T, int64_t>;

// A NaN pixel fails both comparisons and so counts as outside, which becomes 1 in an inverted
// mask.
template <class T>
QOR_SIMD_INLINE bool Inside(T v, const SRange<T>& r)
{
  return v >= r.lo && v <= r.hi;
}

// Bytes 0 and 1 for the eight bits of an index, bit 0 in the lowest byte.
constexpr auto kBitBytes = [] {
  std::array<uint64_t, 256> table{};
  for (uint32_t bits = 0; bits < 256; ++bits)
    for (uint32_t i = 0; i < 8; ++i)
      table[bits] |= uint64_t((bits >> i) & 1) << (8 * i);
  return table;
}();

// The sign bits of lanes of four or eight bytes; two vectors of 16-bit
// lane masks packed into bytes 0 and 1 (inverted for `flip` 1) and stored.
struct SBitsSse2
{
  static QOR_SIMD_INLINE void Store(const TVec<int16_t, 8>& a, const TVec<int16_t, 8>& b, uint8_t flip, uint8_t* out)
  {
    // Lane masks are 0 or -1, and signed saturation keeps both values when narrowing to bytes; the
    // AND then reduces -1 to 1.
    const __m128i bytes = _mm_packs_epi16(__builtin_bit_cast(__m128i, a), __builtin_bit_cast(__m128i, b));
    const __m128i bits = _mm_xor_si128(_mm_and_si128(bytes, _mm_set1_epi8(1)), _mm_set1_epi8(char(flip)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bits);
  }
  static QOR_SIMD_INLINE uint32_t Of(const TVec<int32_t, 4>& v)
  {
    return uint32_t(_mm_movemask_ps(__builtin_bit_cast(__m128, v)));
  }
  static QOR_SIMD_INLINE uint32_t Of(const TVec<int64_t, 2>& v)
  {
    return uint32_t(_mm_movemask_pd(__builtin_bit_cast(__m128d, v)));
  }
};

struct SBitsAvx2
{
  QOR_TARGET_AVX2 static inline void Store(const TVec<int16_t, 16>& a, const TVec<int16_t, 16>& b, uint8_t flip,
                                           uint8_t* out)
  {
    // packs works within 128-bit halves: a0 b0 a1 b1, put back in order.
    const __m256i packed = _mm256_packs_epi16(__builtin_bit_cast(__m256i, a), __builtin_bit_cast(__m256i, b));
    // 0xD8 picks the 64-bit quarters in the order 0, 2, 1, 3.
    const __m256i bytes = _mm256_permute4x64_epi64(packed, 0xD8);
    const __m256i bits = _mm256_xor_si256(_mm256_and_si256(bytes, _mm256_set1_epi8(1)), _mm256_set1_epi8(char(flip)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), bits);
  }
  QOR_TARGET_AVX2 static inline uint32_t Of(const TVec<int32_t, 8>& v)
  {
    return uint32_t(_mm256_movemask_ps(__builtin_bit_cast(__m256, v)));
  }
  QOR_TARGET_AVX2 static inline uint32_t Of(const TVec<int64_t, 4>& v)
  {
    return uint32_t(_mm256_movemask_pd(__builtin_bit_cast(__m256d, v)));
  }
};

// Handles as many whole vector steps as fit in the row and leaves the remainder to the scalar loop
// at the end. The paths for wider elements derive their output from `inside` alone, so `inside`
// and `outside` must be 0 and 1 in either order.
template <class Isa, class T>
QOR_SIMD_INLINE void ThresholdRowPacked(const T* source, uint8_t* destination, uint32_t width, const SRange<T>& r,
                                        uint8_t inside, uint8_t outside)
{
  constexpr size_t N = Isa::kBytes / sizeof(T);
  using V = TVec<T, N>;
  const V lo = simd::Splat<T, N>(r.lo), hi = simd::Splat<T, N>(r.hi);
  uint32_t x = 0;
  if constexpr (sizeof(T) >= 4) {
    // Lanes of four or eight bytes: their sign bits through a table.
    using I = std::conditional_t<sizeof(T) == 4, int32_t, int64_t>;
    using Bits = std::conditional_t<std::is_same_v<Isa, simd::SIsaAvx2>, SBitsAvx2, SBitsSse2>;
    const uint64_t flip = inside == 1 ? 0 : 0x0101010101010101ull;
    for (; x + N <= width; x += N) {
      const V v = simd::Load<T, N>(source + x);
      // A vector comparison sets every bit of a matching lane, so the lane's sign bit alone tells
      // whether it hit.
      const TVec<I, N> hit = (v >= lo) & (v <= hi);
      const uint64_t bytes = kBitBytes[Bits::Of(hit)] ^ flip;
      // Only the first N bytes are stored, one per lane. With four lanes and hits in 0 and 2, the
      // index is 5 and the bytes are 1, 0, 1, 0, or 0, 1, 0, 1 when flipped.
      std::memcpy(destination + x, &bytes, N);
    }
  } else if constexpr (sizeof(T) == 2) {
    // 16-bit lanes: two vectors packed into one of bytes.
    using Bits = std::conditional_t<std::is_same_v<Isa, simd::SIsaAvx2>, SBitsAvx2, SBitsSse2>;
    const uint8_t flip = inside == 1 ? 0 : 1;
    for (; x + 2 * N <= width; x += 2 * N) {
      const V a = simd::Load<T, N>(source + x), b = simd::Load<T, N>(source + x + N);
      const TVec<int16_t, N> hitA = (a >= lo) & (a <= hi), hitB = (b >= lo) & (b <= hi);
      Bits::Store(hitA, hitB, flip, destination + x);
    }
  } else {
    using B = TVec<uint8_t, N>;
    const B in = simd::Splat<uint8_t, N>(inside), out = simd::Splat<uint8_t, N>(outside);
    for (; x + N <= width; x += N) {
      const V v = simd::Load<T, N>(source + x);
      const auto hit = (v >= lo) & (v <= hi);
      // Lanes and mask bytes have the same width here, so the output is selected directly with no
      // packing or table.
      const B bytes = hit != TVec<int8_t, N>{} ? in : out;
      std::memcpy(destination + x, &bytes, sizeof bytes);
    }
  }
  for (; x < width; ++x)
    destination[x] = Inside(simd::LoadElement<T>(source, x), r) ? inside : outside;
}

template <class T>
QOR_FLATTEN void ThresholdRowSse2(const T* source, uint8_t* destination, uint32_t width, const SRange<T>& r,
                                  uint8_t inside, uint8_t outside)
{
  ThresholdRowPacked<simd::SIsaSse2, T>(source, destination, width, r, inside, outside);
}

// Must run only on a processor with AVX2; the kernel calls it only after GetLevel has reported
// that level.
template <class T>
QOR_TARGET_AVX2 QOR_FLATTEN void ThresholdRowAvx2(const T* source, uint8_t* destination, uint32_t width,
                                                  const SRange<T>& r, uint8_t inside, uint8_t outside)
{
  ThresholdRowPacked<simd::SIsaAvx2, T>(source, destination, width, r, inside, outside);
}

// True when the view's byte size, if given, holds `height` rows of
// `rowBytes` bytes spaced `stride` apart.
bool CoversRows(const TypedImageView& view, uint64_t rowBytes)
{
  if (view.byteSize == 0 || view.height == 0)
    return true;
  if (rowBytes > view.byteSize)
    return false;
  // The last row needs only rowBytes, not a full stride, and dividing avoids a product that could
  // overflow. With 3 rows of 80 bytes at stride 100, 280 bytes give 200 / 100 = 2 and pass, while
  // 279 give 1 and fail.
  return view.stride == 0 || view.height - 1 <= (view.byteSize - rowBytes) / view.stride;
}

} // namespace

// Strides count elements, not bytes, and bytes past `width` in a destination row are left
// untouched. The kernel checks no sizes itself, so callers must have done so.
template <class T>
void ThresholdMaskKernel(const T* source, uint64_t sourceStride, uint8_t* destination, uint64_t destinationStride,
                         uint32_t width, uint32_t height, double low, double high, bool invert)
{
  const uint8_t inside = invert ? 0 : 1, outside = invert ? 1 : 0;
  if constexpr (kOwnDomain<T>) {
    const SRange<T> r = RangeFor<T>(low, high);
    // 32 pixels is the longest vector step, reached by 8-bit and 16-bit elements under AVX2;
    // narrower rows take the plain loop.
    const simd::ELevel level = width >= 32 ? simd::GetLevel() : simd::ELevel::None;
    for (uint32_t y = 0; y < height; ++y) {
      const T* row = source + uint64_t(y) * sourceStride;
      uint8_t* out = destination + uint64_t(y) * destinationStride;
      if (r.empty)
        std::memset(out, outside, width);
      else if (level == simd::ELevel::Avx2)
        ThresholdRowAvx2(row, out, width, r, inside, outside);
      else if (level == simd::ELevel::Sse2)
        ThresholdRowSse2(row, out, width, r, inside, outside);
      else
        for (uint32_t x = 0; x < width; ++x)
          out[x] = Inside(simd::LoadElement<T>(row, x), r) ? inside : outside;
    }
  } else {
    for (uint32_t y = 0; y < height; ++y) {
      const T* row = source + uint64_t(y) * sourceStride;
      uint8_t* out = destination + uint64_t(y) * destinationStride;
      for (uint32_t x = 0; x < width; ++x) {
        // 2^53 + 1 rounds to 2^53 here, so a high bound of 2^53 accepts it, whereas a range
        // converted to integers would reject it.
        const double v = double(simd::LoadElement<T>(row, x));
        out[x] = low <= v && v <= high ? inside : outside;
      }
    }
  }
}

// Returns false without touching the destination when a view is missing, too large or too small,
// or when the element type is not handled. The destination may be larger than the source; only the
// source's area is written.
bool ThresholdMask(const TypedImageView& source, const TypedImageView& destination, double low, double high,
                   bool invert)
{
  if (source.data == nullptr || destination.data == nullptr || source.width > UINT32_MAX || source.height > UINT32_MAX)
    return false;
  if (destination.width < source.width || destination.height < source.height || destination.stride < source.width ||
      !CoversRows(destination, source.width))
    return false;
  // The visitor's callback returns nothing, so this flag reports whether the kernel ran; it stays
  // false when the callback leaves early.
  bool written = false;
  VisitNumericElementType(source.type, [&]<class T>(std::type_identity<T>) {
    // uint64_t has no kernel instance, so such images are refused and the caller gets false.
    if constexpr (!std::is_same_v<T, uint64_t>) {
      const uint64_t rowElements = source.stride / sizeof(T);
      if (rowElements < source.width || !CoversRows(source, source.width * sizeof(T)))
        return;
      // The width and height casts lose nothing, since both were checked against UINT32_MAX above.
      ThresholdMaskKernel<T>(static_cast<const T*>(source.data), rowElements, static_cast<uint8_t*>(destination.data),
                             destination.stride, uint32_t(source.width), uint32_t(source.height), low, high, invert);
      written = true;
    }
  });
  return written;
}

// Rewrites the region's existing mask using the limits stored for the given unit. It never creates
// a mask: a region without one yields false, as does a unit outside the limit arrays.
bool UpdateIsothermMask(const TypedImageView& source, SRoi& roi, EValueUnit unit)
{
  const int32_t slot = static_cast<int32_t>(unit);
  if (!roi.mask || slot < 0 || slot >= kValueUnitCount)
    return false;
  return ThresholdMask(source, roi.GetMaskView(), roi.isothermMin[std::size_t(slot)],
                       roi.isothermMax[std::size_t(slot)], roi.invert);
}

// Folds unit and scale into one value unit; a result outside the valid slots is rejected by the
// overload above.
bool UpdateIsothermMask(const TypedImageView& source, SRoi& roi, EUnit unit, ETempType scale)
{
  return UpdateIsothermMask(source, roi, ToValueUnit(unit, scale));
}

// The kernel template is defined in this source file, so code elsewhere can link only against the
// element types instantiated here.
#define QOR_THRESHOLD_INSTANCE(T)                                                                                      \
  template void ThresholdMaskKernel<T>(const T*, uint64_t, uint8_t*, uint64_t, uint32_t, uint32_t, double, double,     \
                                       bool);
QOR_THRESHOLD_INSTANCE(int8_t)
QOR_THRESHOLD_INSTANCE(uint8_t)
QOR_THRESHOLD_INSTANCE(int16_t)
QOR_THRESHOLD_INSTANCE(uint16_t)
QOR_THRESHOLD_INSTANCE(int32_t)
QOR_THRESHOLD_INSTANCE(uint32_t)
QOR_THRESHOLD_INSTANCE(int64_t)
QOR_THRESHOLD_INSTANCE(float)
QOR_THRESHOLD_INSTANCE(double)
#undef QOR_THRESHOLD_INSTANCE

} // namespace qor::reduce
