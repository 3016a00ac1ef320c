#include "core/calibration/MapCorrection.h"

#include "core/pixels/ElementType.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <type_traits>

// Packed helpers take and return vectors by value but are always inlined.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor {

namespace {

using simd::TVec;

// The precision of the gain step: single for 8- and 16-bit integers and
// floats, double for the wider integers and doubles.
template <class T>
using GainDomain = std::conditional_t<(sizeof(T) <= 2 || std::is_same_v<T, float>), float, double>;

// An integer type that holds x + o exactly.
template <class T>
using OffsetSum = std::conditional_t<
    std::is_floating_point_v<T>, T,
    std::conditional_t<(sizeof(T) <= 2), int32_t, std::conditional_t<(sizeof(T) == 4), int64_t, __int128>>>;

// The integer the rounded value of a gain step is truncated into.
template <class T>
using RoundInt = std::conditional_t<(sizeof(T) <= 2 || std::is_same_v<T, int32_t>), int32_t,
                                    std::conditional_t<std::is_same_v<T, uint64_t>, uint64_t, int64_t>>;

// Rounds half away from zero and clamps. Clamping first gives the same
// result (the bounds are integers) and keeps the conversions in range; NaN
// fails the first test and becomes lowest.
template <class T, class F>
inline T FinishInteger(F v, F lo, F hi, T lowest, T highest)
{
  if (!(v > lo))
    return lowest;
  if (v >= hi)
    return highest;
  if constexpr (std::is_same_v<F, float>) {
    // v + 0.5 truncated, done exactly: the integer part and the fraction of
    // a float are floats themselves.
    const int32_t whole = static_cast<int32_t>(v);
    const F fraction = v - static_cast<F>(whole);
    return static_cast<T>(whole + (fraction >= F(0.5) ? 1 : 0) - (fraction <= F(-0.5) ? 1 : 0));
  } else {
    // In double the sum v + 0.5 may round up to the next integer; the result
    // keeps that rounding, as the scalar definition has it.
    const F shifted = v >= F(0) ? v + F(0.5) : v - F(0.5);
    return static_cast<T>(static_cast<RoundInt<T>>(shifted));
  }
}

template <class T, class F>
inline T FinishFloat(F v, F lo, F hi)
{
  if (v <= lo)
    return static_cast<T>(lo);
  if (v >= hi)
    return static_cast<T>(hi);
  return static_cast<T>(v);
}

template <class T, class Step>
inline void ForEach(T* __restrict data, uint32_t begin, uint32_t count, Step step)
{
  for (uint32_t i = begin; i < count; ++i)
    data[i] = step(data[i], i);
}

// ---------------------------------------------------------------------------
// Packed gain/offset steps: the same arithmetic as the element steps above,
// lane by lane, for the types whose step fits the packed instructions (the
// 8- to 32-bit signed and unsigned integers below 32 bits, int32, float and
// double). The rest of an array that fills no whole vector is done by the
// element steps.

template <class T>
inline constexpr bool kHasPackedGainOffset =
    (std::is_integral_v<T> && sizeof(T) <= 2) || std::is_same_v<T, int32_t> || std::is_floating_point_v<T>;

// Four int32 or int16 lanes to double in one step each, where the generic
// conversion would split the vector. (Results by reference: a function of
// another instruction set must not return a wide vector.)
QOR_TARGET_AVX2 inline void Avx2ToDouble(TVec<int32_t, 4> v, TVec<double, 4>& r)
{
  r = __builtin_bit_cast(TVec<double, 4>, _mm256_cvtepi32_pd(__builtin_bit_cast(__m128i, v)));
}

QOR_TARGET_AVX2 inline void Avx2ToDouble(TVec<int16_t, 4> v, TVec<double, 4>& r)
{
  const __m128i low = _mm_cvtsi64_si128(__builtin_bit_cast(int64_t, v));
  r = __builtin_bit_cast(TVec<double, 4>, _mm256_cvtepi32_pd(_mm_cvtepi16_epi32(low)));
}

// N lanes of x, or of an offset, in the precision F of the gain step.
template <class Isa, class F, class S, size_t N>
QOR_SIMD_INLINE TVec<F, N> ToDomain(TVec<S, N> v)
{
  if constexpr (std::is_same_v<F, S>)
    return v;
  else if constexpr (std::is_same_v<Isa, simd::SIsaAvx2> && std::is_same_v<F, double> && N == 4 &&
                     (std::is_same_v<S, int32_t> || std::is_same_v<S, int16_t>)) {
    TVec<F, N> r;
    Avx2ToDouble(v, r);
    return r;
  } else if constexpr (std::is_same_v<S, float>)
    return simd::ToDouble<Isa, N>(v);
  else if constexpr (sizeof(S) < 4)
    return __builtin_convertvector(simd::WidenToI32<Isa, S, N>(v), TVec<F, N>);
  else
    return __builtin_convertvector(v, TVec<F, N>);
}

// FinishInteger and FinishFloat per lane: clamped first (NaN to lowest for
// integers), then rounded half away from zero.
template <class Isa, class T, class F, size_t N>
QOR_SIMD_INLINE TVec<T, N> FinishLanes(TVec<F, N> v, TVec<F, N> low, TVec<F, N> high)
{
  if constexpr (std::is_floating_point_v<T>) {
    const TVec<F, N> floor = v <= low ? low : v;
    return floor >= high ? high : floor;
  } else {
    const TVec<F, N> floor = v > low ? v : low;
    const TVec<F, N> clamped = floor < high ? floor : high;
    if constexpr (std::is_same_v<F, float>) {
      const TVec<int32_t, N> whole = simd::TruncI32<Isa, F, N>(clamped);
      const TVec<F, N> fraction = clamped - __builtin_convertvector(whole, TVec<F, N>);
      // Comparisons give -1 for true lanes.
      const TVec<int32_t, N> rounded = whole - (fraction >= F(0.5)) + (fraction <= F(-0.5));
      return __builtin_convertvector(rounded, TVec<T, N>);
    } else {
      const TVec<F, N> shifted = clamped >= F(0) ? clamped + F(0.5) : clamped - F(0.5);
      return __builtin_convertvector(simd::TruncI32<Isa, F, N>(shifted), TVec<T, N>);
    }
  }
}

// One form, chosen once per call: with gain and offset, gain only or offset
// only. Returns the number of elements done; the caller finishes the rest
// element by element.
template <class Isa, class T, bool WithGain, bool WithOffset>
QOR_SIMD_INLINE uint32_t GainOffsetPacked(T* data, uint32_t count, const float* gain, const int16_t* offset,
                                          GainDomain<T> lo, GainDomain<T> hi)
{
  using F = GainDomain<T>;
  constexpr size_t N = Isa::kBytes / sizeof(F);
  const TVec<F, N> low = simd::Splat<F, N>(lo);
  const TVec<F, N> high = simd::Splat<F, N>(hi);
  uint32_t i = 0;
  for (; i + N <= count; i += N) {
    TVec<F, N> v = ToDomain<Isa, F, T, N>(simd::Load<T, N>(data + i));
    if constexpr (WithGain)
      v = v * ToDomain<Isa, F, float, N>(simd::Load<float, N>(gain + i));
    if constexpr (WithOffset)
      v = v + ToDomain<Isa, F, int16_t, N>(simd::Load<int16_t, N>(offset + i));
    simd::Store<T, N>(data + i, FinishLanes<Isa, T, F, N>(v, low, high));
  }
  return i;
}

template <class Isa, class T>
QOR_SIMD_INLINE uint32_t GainOffsetForm(T* data, uint32_t count, const float* gain, const int16_t* offset,
                                        GainDomain<T> lo, GainDomain<T> hi)
{
  if (gain != nullptr && offset != nullptr)
    return GainOffsetPacked<Isa, T, true, true>(data, count, gain, offset, lo, hi);
  if (gain != nullptr)
    return GainOffsetPacked<Isa, T, true, false>(data, count, gain, offset, lo, hi);
  return GainOffsetPacked<Isa, T, false, true>(data, count, gain, offset, lo, hi);
}

template <class T>
QOR_FLATTEN uint32_t GainOffsetSse2(T* data, uint32_t count, const float* gain, const int16_t* offset, GainDomain<T> lo,
                                    GainDomain<T> hi)
{
  return GainOffsetForm<simd::SIsaSse2>(data, count, gain, offset, lo, hi);
}

template <class T>
QOR_TARGET_AVX2 QOR_FLATTEN uint32_t GainOffsetAvx2(T* data, uint32_t count, const float* gain, const int16_t* offset,
                                                    GainDomain<T> lo, GainDomain<T> hi)
{
  return GainOffsetForm<simd::SIsaAvx2>(data, count, gain, offset, lo, hi);
}

// The packed part of a call, where the step has one: with a gain, and for
// offsets alone where the sum in the step's precision is exact (integers
// below 32 bits) or is the step itself (floats).
template <class T>
uint32_t GainOffsetPackedPart(T* data, uint32_t count, const float* gain, const int16_t* offset, T lowest, T highest)
{
  if constexpr (kHasPackedGainOffset<T>) {
    const bool exactWithoutGain = !std::is_same_v<T, int32_t>;
    if (gain == nullptr && (offset == nullptr || !exactWithoutGain))
      return 0;
    using F = GainDomain<T>;
    const F lo = static_cast<F>(lowest);
    const F hi = static_cast<F>(highest);
    switch (simd::GetLevel()) {
    case simd::ELevel::Avx2:
      return GainOffsetAvx2(data, count, gain, offset, lo, hi);
    case simd::ELevel::Sse2:
      return GainOffsetSse2(data, count, gain, offset, lo, hi);
    case simd::ELevel::None:
      break;
    }
  }
  return 0;
}

} // namespace

namespace {

// The replacement pass over whole blocks of entries: entries naming their own
// pixel change nothing, so a block is compared with its own indices and only
// the entries that differ are taken, in index order (chains then see values
// replaced before). Returns the number of entries done.
template <class T, class Scan>
QOR_SIMD_INLINE uint32_t ReplaceBlocks(T* data, uint32_t count, const uint32_t* replacement, uint32_t block,
                                       Scan differing)
{
  // The pixels replaced lie far apart; the frame is fetched ahead so that
  // each of them does not wait for memory.
  constexpr uint32_t kAhead = 1024;
  uint32_t i = 0;
  for (; block <= count && i <= count - block; i += block) {
    const char* ahead = reinterpret_cast<const char*>(data + i) + std::size_t{kAhead} * sizeof(T);
    for (std::size_t byte = 0; byte < block * sizeof(T); byte += 64)
      _mm_prefetch(ahead + byte, _MM_HINT_T0);
    for (uint32_t differ = differing(i); differ != 0; differ &= differ - 1) {
      const uint32_t at = i + static_cast<uint32_t>(__builtin_ctz(differ));
      const uint32_t source = replacement[at];
      if (source < count)
        data[at] = data[source];
    }
  }
  return i;
}

// Bits of the entries of [i, i + 16) that name another pixel.
template <class T>
uint32_t ReplaceBlocksSse2(T* data, uint32_t count, const uint32_t* replacement)
{
  return ReplaceBlocks(data, count, replacement, 16, [replacement](uint32_t i) {
    const auto block = reinterpret_cast<const __m128i*>(replacement + i);
    const __m128i at = _mm_add_epi32(_mm_set1_epi32(static_cast<int32_t>(i)), _mm_setr_epi32(0, 1, 2, 3));
    const __m128i a = _mm_xor_si128(_mm_loadu_si128(block), at);
    const __m128i b = _mm_xor_si128(_mm_loadu_si128(block + 1), _mm_add_epi32(at, _mm_set1_epi32(4)));
    const __m128i c = _mm_xor_si128(_mm_loadu_si128(block + 2), _mm_add_epi32(at, _mm_set1_epi32(8)));
    const __m128i d = _mm_xor_si128(_mm_loadu_si128(block + 3), _mm_add_epi32(at, _mm_set1_epi32(12)));
    const __m128i zero = _mm_setzero_si128();
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)), zero)) == 0xFFFF)
      return 0u;
    const auto bits = [&](__m128i v) {
      return static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(v, zero))));
    };
    return ~(bits(a) | bits(b) << 4 | bits(c) << 8 | bits(d) << 12) & 0xFFFFu;
  });
}

// Bits of the entries of [i, i + 32) that name another pixel.
template <class T>
QOR_TARGET_AVX2 QOR_FLATTEN uint32_t ReplaceBlocksAvx2(T* data, uint32_t count, const uint32_t* replacement)
{
  return ReplaceBlocks(data, count, replacement, 32, [replacement](uint32_t i) QOR_TARGET_AVX2 {
    const auto block = reinterpret_cast<const __m256i*>(replacement + i);
    const __m256i at =
        _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(i)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i a = _mm256_xor_si256(_mm256_loadu_si256(block), at);
    const __m256i b = _mm256_xor_si256(_mm256_loadu_si256(block + 1), _mm256_add_epi32(at, _mm256_set1_epi32(8)));
    const __m256i c = _mm256_xor_si256(_mm256_loadu_si256(block + 2), _mm256_add_epi32(at, _mm256_set1_epi32(16)));
    const __m256i d = _mm256_xor_si256(_mm256_loadu_si256(block + 3), _mm256_add_epi32(at, _mm256_set1_epi32(24)));
    const __m256i any = _mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, d));
    if (_mm256_testz_si256(any, any))
      return 0u;
    const __m256i zero = _mm256_setzero_si256();
    const auto bits = [&](__m256i v) QOR_TARGET_AVX2 {
      return static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(v, zero))));
    };
    return ~(bits(a) | bits(b) << 8 | bits(c) << 16 | bits(d) << 24);
  });
}

} // namespace

template <class T>
void ApplyBadPixelReplacement(T* data, uint32_t count, const uint32_t* replacement)
{
  if (data == nullptr || replacement == nullptr)
    return;
  uint32_t i = 0;
  switch (simd::GetLevel()) {
  case simd::ELevel::Avx2:
    i = ReplaceBlocksAvx2(data, count, replacement);
    break;
  case simd::ELevel::Sse2:
    i = ReplaceBlocksSse2(data, count, replacement);
    break;
  case simd::ELevel::None:
    break;
  }
  for (; i < count; ++i) {
    const uint32_t source = replacement[i];
    if (source != i && source < count)
      data[i] = data[source];
  }
}

template <class T>
void ApplyGainOffset(T* data, uint32_t count, const float* gain, const int16_t* offset, T lowest, T highest)
{
  if (data == nullptr)
    return;
  using F = GainDomain<T>;
  using Sum = OffsetSum<T>;
  const uint32_t begin = GainOffsetPackedPart(data, count, gain, offset, lowest, highest);

  if constexpr (std::is_floating_point_v<T>) {
    const T lo = lowest;
    const T hi = highest;
    if (gain != nullptr && offset != nullptr)
      ForEach(data, begin, count, [=](T x, uint32_t i) {
        return FinishFloat<T>(x * static_cast<T>(gain[i]) + static_cast<T>(offset[i]), lo, hi);
      });
    else if (gain != nullptr)
      ForEach(data, begin, count, [=](T x, uint32_t i) { return FinishFloat<T>(x * static_cast<T>(gain[i]), lo, hi); });
    else if (offset != nullptr)
      ForEach(data, begin, count,
              [=](T x, uint32_t i) { return FinishFloat<T>(x + static_cast<T>(offset[i]), lo, hi); });
    else
      ForEach(data, begin, count, [=](T x, uint32_t) { return FinishFloat<T>(x, lo, hi); });
  } else {
    const F lo = static_cast<F>(lowest);
    const F hi = static_cast<F>(highest);
    if (gain != nullptr && offset != nullptr)
      ForEach(data, begin, count, [=](T x, uint32_t i) {
        return FinishInteger<T>(static_cast<F>(x) * static_cast<F>(gain[i]) + static_cast<F>(offset[i]), lo, hi, lowest,
                                highest);
      });
    else if (gain != nullptr)
      ForEach(data, begin, count, [=](T x, uint32_t i) {
        return FinishInteger<T>(static_cast<F>(x) * static_cast<F>(gain[i]), lo, hi, lowest, highest);
      });
    else if (offset != nullptr)
      ForEach(data, begin, count, [=](T x, uint32_t i) {
        const Sum sum = static_cast<Sum>(x) + offset[i];
        return sum <= static_cast<Sum>(lowest)    ? lowest
               : sum >= static_cast<Sum>(highest) ? highest
                                                  : static_cast<T>(sum);
      });
    else
      ForEach(data, begin, count, [=](T x, uint32_t) { return x < lowest ? lowest : x > highest ? highest : x; });
  }
}

#define QOR_INSTANTIATE_MAP_CORRECTION(T)                                                                              \
  template void ApplyBadPixelReplacement<T>(T*, uint32_t, const uint32_t*);                                            \
  template void ApplyGainOffset<T>(T*, uint32_t, const float*, const int16_t*, T, T);

QOR_INSTANTIATE_MAP_CORRECTION(int8_t)
QOR_INSTANTIATE_MAP_CORRECTION(uint8_t)
QOR_INSTANTIATE_MAP_CORRECTION(int16_t)
QOR_INSTANTIATE_MAP_CORRECTION(uint16_t)
QOR_INSTANTIATE_MAP_CORRECTION(int32_t)
QOR_INSTANTIATE_MAP_CORRECTION(uint32_t)
QOR_INSTANTIATE_MAP_CORRECTION(int64_t)
QOR_INSTANTIATE_MAP_CORRECTION(uint64_t)
QOR_INSTANTIATE_MAP_CORRECTION(float)
QOR_INSTANTIATE_MAP_CORRECTION(double)

#undef QOR_INSTANTIATE_MAP_CORRECTION

} // namespace qor
