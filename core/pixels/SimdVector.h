#pragma once

// Building blocks of the packed pixel kernels, for the kernel sources only.
//
// The packed code is written once, with the compiler's generic vector types,
// as templates over an instruction-set policy: SIsaSse2 (16-byte vectors,
// baseline x86-64) and SIsaAvx2 (32-byte vectors). A kernel instantiated for
// SIsaAvx2 is entered through a function marked QOR_TARGET_AVX2 QOR_FLATTEN,
// so that everything it calls is inlined there and compiled for AVX2; the
// policies supply the few operations for which the generic vector code would
// be poor (the processor's own truncation, float widening). No operation here
// gives another result than the scalar element conversion of
// core/ElementConvert.h.

#include "core/pixels/ElementConvert.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>
#include <immintrin.h>
#include <limits>
#include <type_traits>
#include <utility>

#define QOR_SIMD_INLINE __attribute__((always_inline)) inline
#define QOR_TARGET_AVX2 __attribute__((target("avx2")))
#define QOR_FLATTEN __attribute__((flatten))

// Vectors are passed by value between forced-inline helpers only; the
// "AVX vector return/argument changes the ABI" note does not concern them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor::simd {

template <class T, size_t N>
struct SVecOf
{
  typedef T Type __attribute__((vector_size(N * sizeof(T))));
};

// N lanes of T.
template <class T, size_t N>
using TVec = typename SVecOf<T, N>::Type;

// Lanes per vector of VectorBytes for the widest of the given types.
template <size_t VectorBytes, class... T>
inline constexpr size_t kLanes = VectorBytes / std::max({sizeof(T)...});

// Baseline x86-64. The truncations are cvttps2dq and cvttpd2dq, whose result
// for NaN and out-of-range values is INT32_MIN, exactly as TruncI32.
struct SIsaSse2
{
  static constexpr size_t kBytes = 16;

  static inline void TruncI32(const TVec<float, 4>& v, TVec<int32_t, 4>& r)
  {
    r = __builtin_bit_cast(TVec<int32_t, 4>, _mm_cvttps_epi32(__builtin_bit_cast(__m128, v)));
  }
  static inline void TruncI32(const TVec<double, 2>& v, TVec<int32_t, 2>& r)
  {
    const auto four = __builtin_bit_cast(TVec<int32_t, 4>, _mm_cvttpd_epi32(__builtin_bit_cast(__m128d, v)));
    r = TVec<int32_t, 2>{four[0], four[1]};
  }
  static inline void ToDouble(const TVec<float, 2>& v, TVec<double, 2>& r)
  {
    const TVec<float, 4> wide = __builtin_shufflevector(v, v, 0, 1, 0, 1);
    r = __builtin_bit_cast(TVec<double, 2>, _mm_cvtps_pd(__builtin_bit_cast(__m128, wide)));
  }
  // Whether any bit of a vector is set.
  template <class V>
  static inline bool AnyBit(const V& v)
  {
    static_assert(sizeof(V) == kBytes);
    const __m128i x = __builtin_bit_cast(__m128i, v);
    return _mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_setzero_si128())) != 0xFFFF;
  }
  // Rounded to whole numbers, ties to even: for |x| < 2^51 by adding and
  // taking away 1.5 x 2^52 (the baseline has no rounding instruction), and
  // for 0 <= x < 2^52 by 2^52.
  static inline void RoundSigned(const TVec<double, 2>& x, TVec<double, 2>& r)
  {
    const TVec<double, 2> shift = {6755399441055744.0, 6755399441055744.0};
    r = (x + shift) - shift;
  }
  static inline void RoundUnsigned(const TVec<double, 2>& x, TVec<double, 2>& r)
  {
    const TVec<double, 2> shift = {4503599627370496.0, 4503599627370496.0};
    r = (x + shift) - shift;
  }
};

// AVX2, for functions compiled for it.
struct SIsaAvx2
{
  static constexpr size_t kBytes = 32;

  // Whether any bit of a vector is set.
  template <class V>
  QOR_TARGET_AVX2 static inline bool AnyBit(const V& v)
  {
    static_assert(sizeof(V) == kBytes);
    const __m256i x = __builtin_bit_cast(__m256i, v);
    return _mm256_testz_si256(x, x) == 0;
  }
  // Rounded to whole numbers, ties to even, any value. The result goes out
  // through a reference, as every 32-byte result here: a caller not compiled
  // for AVX (a lambda inside an AVX2 function is one) cannot take a 32-byte
  // vector by value from a function that is.
  QOR_TARGET_AVX2 static inline void RoundSigned(const TVec<double, 4>& x, TVec<double, 4>& r)
  {
    r = __builtin_bit_cast(TVec<double, 4>, _mm256_round_pd(__builtin_bit_cast(__m256d, x),
                                                            _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC));
  }
  QOR_TARGET_AVX2 static inline void RoundUnsigned(const TVec<double, 4>& x, TVec<double, 4>& r) { RoundSigned(x, r); }

  QOR_TARGET_AVX2 static inline void TruncI32(const TVec<float, 8>& v, TVec<int32_t, 8>& r)
  {
    r = __builtin_bit_cast(TVec<int32_t, 8>, _mm256_cvttps_epi32(__builtin_bit_cast(__m256, v)));
  }
  QOR_TARGET_AVX2 static inline void TruncI32(const TVec<double, 4>& v, TVec<int32_t, 4>& r)
  {
    r = __builtin_bit_cast(TVec<int32_t, 4>, _mm256_cvttpd_epi32(__builtin_bit_cast(__m256d, v)));
  }
  QOR_TARGET_AVX2 static inline void ToDouble(const TVec<float, 4>& v, TVec<double, 4>& r)
  {
    r = __builtin_bit_cast(TVec<double, 4>, _mm256_cvtps_pd(__builtin_bit_cast(__m128, v)));
  }
  // Two 16-byte halves into one vector (without zeroing the upper half of
  // the first on the way).
  template <class T, size_t N>
  requires(N * sizeof(T) == 16) QOR_TARGET_AVX2
      static inline void Join(const TVec<T, N>& a, const TVec<T, N>& b, TVec<T, 2 * N>& r)
  {
    const __m256i lo = _mm256_castsi128_si256(__builtin_bit_cast(__m128i, a));
    r = __builtin_bit_cast(TVec<T, 2 * N>, _mm256_inserti128_si256(lo, __builtin_bit_cast(__m128i, b), 1));
  }
  QOR_TARGET_AVX2 static inline void WidenToI32(const TVec<int16_t, 8>& v, TVec<int32_t, 8>& r)
  {
    r = __builtin_bit_cast(TVec<int32_t, 8>, _mm256_cvtepi16_epi32(__builtin_bit_cast(__m128i, v)));
  }
  QOR_TARGET_AVX2 static inline void WidenToI32(const TVec<uint16_t, 8>& v, TVec<int32_t, 8>& r)
  {
    r = __builtin_bit_cast(TVec<int32_t, 8>, _mm256_cvtepu16_epi32(__builtin_bit_cast(__m128i, v)));
  }
  QOR_TARGET_AVX2 static inline void WidenToI32(const TVec<int8_t, 8>& v, TVec<int32_t, 8>& r)
  {
    r = __builtin_bit_cast(TVec<int32_t, 8>, _mm256_cvtepi8_epi32(_mm_cvtsi64_si128(__builtin_bit_cast(long long, v))));
  }
  QOR_TARGET_AVX2 static inline void WidenToI32(const TVec<uint8_t, 8>& v, TVec<int32_t, 8>& r)
  {
    r = __builtin_bit_cast(TVec<int32_t, 8>, _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(__builtin_bit_cast(long long, v))));
  }
  // Table lookups (gathers); indices 0..65535. A gather merges into its
  // destination register, so it waits for whatever last wrote that register
  // (in a loop, the work on the previous lanes) unless the register is
  // cleared first: the masked form takes a zero source and a full mask that
  // the compiler cannot see through, so the clearing stays.
  template <class V>
  QOR_TARGET_AVX2 static inline void ClearedSourceAndMask(V& zero, V& all)
  {
    zero = V{};
    all = ~V{};
    __asm__("" : "+x"(zero), "+x"(all));
  }
  // table[index[i]] per lane:
  QOR_TARGET_AVX2 static inline void Gather(const float* table, const TVec<int32_t, 8>& index, TVec<float, 8>& r)
  {
    __m256i zero, all;
    ClearedSourceAndMask(zero, all);
    r = __builtin_bit_cast(TVec<float, 8>,
                           _mm256_mask_i32gather_ps(_mm256_castsi256_ps(zero), table,
                                                    __builtin_bit_cast(__m256i, index), _mm256_castsi256_ps(all), 4));
  }
  // and the bytes table[index[i]]. Each lane reads the four bytes that end at
  // its entry (bytes 0-3 for the entries 0-2), so the table must hold at
  // least max(index, 3) + 1 bytes.
  QOR_TARGET_AVX2 static inline void GatherBytes(const uint8_t* table, const TVec<int32_t, 8>& index,
                                                 TVec<uint8_t, 8>& r)
  {
    const __m256i k = __builtin_bit_cast(__m256i, index);
    const __m256i start = _mm256_sub_epi32(k, _mm256_min_epi32(k, _mm256_set1_epi32(3)));
    __m256i zero, all;
    ClearedSourceAndMask(zero, all);
    const __m256i words = _mm256_mask_i32gather_epi32(zero, reinterpret_cast<const int*>(table), start, all, 1);
    const __m256i bytes = _mm256_srlv_epi32(words, _mm256_slli_epi32(_mm256_sub_epi32(k, start), 3));
    // The low byte of every lane into the low eight bytes.
    const __m256i packed =
        _mm256_shuffle_epi8(bytes, _mm256_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 4,
                                                    8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1));
    const __m256i joined = _mm256_permutevar8x32_epi32(packed, _mm256_setr_epi32(0, 4, 1, 1, 1, 1, 1, 1));
    r = __builtin_bit_cast(TVec<uint8_t, 8>, _mm_cvtsi128_si64(_mm256_castsi256_si128(joined)));
  }
  // Streaming (non-temporal) stores to 32-byte aligned addresses.
  QOR_TARGET_AVX2 static inline void StreamStore(float* p, const TVec<float, 8>& v)
  {
    _mm256_stream_ps(p, __builtin_bit_cast(__m256, v));
  }
  QOR_TARGET_AVX2 static inline void StreamStore(double* p, const TVec<double, 4>& v)
  {
    _mm256_stream_pd(p, __builtin_bit_cast(__m256d, v));
  }
  // Bit i set when byte i of v equals value.
  QOR_TARGET_AVX2 static inline uint32_t EqualBytes(const TVec<uint8_t, 32>& v, uint8_t value)
  {
    const __m256i eq = _mm256_cmpeq_epi8(__builtin_bit_cast(__m256i, v), _mm256_set1_epi8(static_cast<char>(value)));
    return static_cast<uint32_t>(_mm256_movemask_epi8(eq));
  }
};

template <class T, size_t N>
QOR_SIMD_INLINE TVec<T, N> Load(const void* p)
{
  TVec<T, N> v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <class T, size_t N>
QOR_SIMD_INLINE void Store(void* p, TVec<T, N> v)
{
  std::memcpy(p, &v, sizeof v);
}

template <class T, size_t N>
QOR_SIMD_INLINE TVec<T, N> Splat(T x)
{
  TVec<T, N> v;
  for (size_t i = 0; i < N; ++i)
    v[i] = x;
  return v;
}

template <class T, size_t N, size_t... I>
QOR_SIMD_INLINE TVec<T, 2 * N> ConcatLanes(TVec<T, N> a, TVec<T, N> b, std::index_sequence<I...>)
{
  return __builtin_shufflevector(a, b, I...);
}

// The lanes of a followed by those of b.
template <class Isa, class T, size_t N>
QOR_SIMD_INLINE TVec<T, 2 * N> Concat(TVec<T, N> a, TVec<T, N> b)
{
  if constexpr (requires(TVec<T, 2 * N> & r) { Isa::template Join<T, N>(a, b, r); }) {
    TVec<T, 2 * N> r;
    Isa::template Join<T, N>(a, b, r);
    return r;
  } else {
    return ConcatLanes<T, N>(a, b, std::make_index_sequence<2 * N>{});
  }
}

// TruncI32 per lane: the policy's instruction for a whole vector.
template <class Isa, class F, size_t N>
QOR_SIMD_INLINE TVec<int32_t, N> TruncI32(TVec<F, N> v)
{
  static_assert(N * sizeof(F) == Isa::kBytes, "whole vectors only");
  TVec<int32_t, N> r;
  Isa::TruncI32(v, r);
  return r;
}

// TruncI64 per lane. There is no packed 64-bit truncation below AVX-512:
// NaN and out-of-range lanes are replaced by -2^63, which converts exactly to
// INT64_MIN, and the lanes are converted one by one.
template <class F, size_t N>
QOR_SIMD_INLINE TVec<int64_t, N> TruncI64(TVec<F, N> v)
{
  constexpr F kLimit = F(9223372036854775808.0);
  const auto ok = (v > Splat<F, N>(-kLimit)) & (v < Splat<F, N>(kLimit));
  const TVec<F, N> safe = ok ? v : Splat<F, N>(-kLimit);
  return __builtin_convertvector(safe, TVec<int64_t, N>);
}

// Flt32 lanes widened to Flt64 (exact).
template <class Isa, size_t N>
QOR_SIMD_INLINE TVec<double, N> ToDouble(TVec<float, N> v)
{
  if constexpr (N * sizeof(double) == Isa::kBytes) {
    TVec<double, N> r;
    Isa::ToDouble(v, r);
    return r;
  } else {
    return __builtin_convertvector(v, TVec<double, N>);
  }
}

// Integers below 32 bits extended to int32 by their signedness.
template <class Isa, class S, size_t N>
QOR_SIMD_INLINE TVec<int32_t, N> WidenToI32(TVec<S, N> v)
{
  if constexpr (requires(TVec<int32_t, N> & r) { Isa::WidenToI32(v, r); }) {
    TVec<int32_t, N> r;
    Isa::WidenToI32(v, r);
    return r;
  } else {
    return __builtin_convertvector(v, TVec<int32_t, N>);
  }
}

// A conversion in two steps, so that two vectors can be joined between them
// and a narrowing step fills a whole vector: the first step needs the
// source's lanes (truncation of floating point, float rounding, widening),
// the second only drops high bits. TStep<D, S> is the type between the two.
template <class D, class S>
using TStep = std::conditional_t<std::is_floating_point_v<S> && std::is_integral_v<D>,
                                 std::conditional_t<(sizeof(D) < 4 || std::is_same_v<D, int32_t>), int32_t, int64_t>,
                                 std::conditional_t<std::is_integral_v<S> && std::is_integral_v<D>, S, D>>;

template <class Isa, class D, class S, size_t N>
QOR_SIMD_INLINE TVec<TStep<D, S>, N> ConvertFirstStep(TVec<S, N> v)
{
  using I = TStep<D, S>;
  if constexpr (std::is_same_v<I, S>) {
    return v;
  } else if constexpr (std::is_same_v<I, int32_t> && std::is_floating_point_v<S>) {
    return TruncI32<Isa, S, N>(v);
  } else if constexpr (std::is_same_v<I, int64_t> && std::is_floating_point_v<S>) {
    return TruncI64<S, N>(v);
  } else if constexpr (std::is_same_v<S, float> && std::is_same_v<I, double>) {
    return ToDouble<Isa, N>(v);
  } else if constexpr (std::is_integral_v<S> && sizeof(S) < 4) {
    // Small integers go through int32, which packed conversion serves.
    return __builtin_convertvector(WidenToI32<Isa, S, N>(v), TVec<I, N>);
  } else {
    return __builtin_convertvector(v, TVec<I, N>);
  }
}

template <class D, class I, size_t N>
QOR_SIMD_INLINE TVec<D, N> ConvertSecondStep(TVec<I, N> v)
{
  if constexpr (std::is_same_v<D, I>)
    return v;
  else
    return __builtin_convertvector(v, TVec<D, N>);
}

// ConvertElement<D>(S) per lane.
template <class Isa, class D, class S, size_t N>
QOR_SIMD_INLINE TVec<D, N> Convert(TVec<S, N> v)
{
  if constexpr (std::is_same_v<D, S>)
    return v;
  else
    return ConvertSecondStep<D, TStep<D, S>, N>(ConvertFirstStep<Isa, D, S, N>(v));
}

// ConvertElement<D>(S) of the lanes of a followed by those of b: for a
// narrowing pair, joined before the narrowing step.
template <class Isa, class D, class S, size_t N>
QOR_SIMD_INLINE TVec<D, 2 * N> ConvertPair(TVec<S, N> a, TVec<S, N> b)
{
  using I = TStep<D, S>;
  return ConvertSecondStep<D, I, 2 * N>(
      Concat<Isa, I, N>(ConvertFirstStep<Isa, D, S, N>(a), ConvertFirstStep<Isa, D, S, N>(b)));
}

// True when the byte ranges [a, a + aBytes) and [b, b + bBytes) share no byte.
inline bool Disjoint(const void* a, size_t aBytes, const void* b, size_t bBytes) noexcept
{
  const auto pa = reinterpret_cast<uintptr_t>(a);
  const auto pb = reinterpret_cast<uintptr_t>(b);
  return pa + aBytes <= pb || pb + bBytes <= pa;
}

// Element i of an array that may overlap another of a different type, or be
// misaligned: the accesses go through memcpy, which may alias anything, so
// the compiler keeps the program order of reads and writes.
template <class T>
QOR_SIMD_INLINE T LoadElement(const void* array, size_t i)
{
  T v;
  std::memcpy(&v, static_cast<const unsigned char*>(array) + i * sizeof(T), sizeof(T));
  return v;
}

template <class T>
QOR_SIMD_INLINE void StoreElement(void* array, size_t i, T v)
{
  std::memcpy(static_cast<unsigned char*>(array) + i * sizeof(T), &v, sizeof(T));
}

} // namespace qor::simd

#pragma GCC diagnostic pop
