#pragma once

// Building blocks of the packed pixel kernels, for the kernel sources only.
//
// The packed code is written once with the compiler's generic vector types
// and instantiated twice: for baseline x86-64 (16-byte vectors, SSE2) and,
// inside functions marked QOR_TARGET_AVX2, for AVX2 (32-byte vectors). Every
// helper is forced inline so that it takes the instruction set of the kernel
// it is inlined into. No helper contains an operation whose result could
// differ from the scalar element conversion in core/ElementConvert.h.

#include "core/ElementConvert.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#define QOR_SIMD_INLINE __attribute__((always_inline)) inline
#define QOR_TARGET_AVX2 __attribute__((target("avx2")))

// The helpers pass vectors by value; being always inlined, they have no
// calling convention for the "AVX vector return" ABI note to concern.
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

template <class F>
using TSameSizeInt = std::conditional_t<sizeof(F) == 4, int32_t, int64_t>;

// |v| < limit per lane (false for NaN), as a lane mask.
template <class F, size_t N>
QOR_SIMD_INLINE auto AbsBelow(TVec<F, N> v, F limit)
{
  using I = TSameSizeInt<F>;
  const auto bits = __builtin_bit_cast(TVec<I, N>, v) & Splat<I, N>(std::numeric_limits<I>::max());
  return __builtin_bit_cast(TVec<F, N>, bits) < Splat<F, N>(limit);
}

// TruncI32 per lane. NaN and out-of-range lanes are replaced by -2^31 before
// the conversion, which is exact and gives INT32_MIN like the scalar helper;
// values with |v| >= 2^31 that do fit (only -2^31 and the doubles truncating
// to it) give INT32_MIN either way.
template <class F, size_t N>
QOR_SIMD_INLINE TVec<int32_t, N> TruncI32(TVec<F, N> v)
{
  const auto ok = AbsBelow<F, N>(v, F(2147483648.0));
  const TVec<F, N> safe = ok ? v : Splat<F, N>(F(-2147483648.0));
  return __builtin_convertvector(safe, TVec<int32_t, N>);
}

// TruncI32 per lane where only the low 16 bits will be kept: NaN and
// out-of-range lanes become 0, whose low bits equal those of INT32_MIN. One
// mask instead of a blend.
template <class F, size_t N>
QOR_SIMD_INLINE TVec<int32_t, N> TruncI32Low16(TVec<F, N> v)
{
  using I = TSameSizeInt<F>;
  const auto ok = AbsBelow<F, N>(v, F(2147483648.0));
  const auto safe = __builtin_bit_cast(TVec<F, N>, __builtin_bit_cast(TVec<I, N>, v) & ok);
  return __builtin_convertvector(safe, TVec<int32_t, N>);
}

// TruncI64 per lane, by the same substitution with -2^63.
template <class F, size_t N>
QOR_SIMD_INLINE TVec<int64_t, N> TruncI64(TVec<F, N> v)
{
  const auto ok = AbsBelow<F, N>(v, F(9223372036854775808.0));
  const TVec<F, N> safe = ok ? v : Splat<F, N>(F(-9223372036854775808.0));
  return __builtin_convertvector(safe, TVec<int64_t, N>);
}

// A conversion in two steps, so that two vectors can be joined between them
// and a narrowing step fills a whole vector: the first step needs the
// source's lanes (truncation of floating point, float rounding), the second
// only drops high bits. TStep<D, S> is the type between the two.
template <class D, class S>
using TStep = std::conditional_t<std::is_floating_point_v<S> && std::is_integral_v<D>,
                                 std::conditional_t<(sizeof(D) < 4 || std::is_same_v<D, int32_t>), int32_t, int64_t>,
                                 std::conditional_t<std::is_integral_v<S> && std::is_integral_v<D>, S, D>>;

template <class D, class S, size_t N>
QOR_SIMD_INLINE TVec<TStep<D, S>, N> ConvertFirstStep(TVec<S, N> v)
{
  using I = TStep<D, S>;
  if constexpr (std::is_same_v<I, S>) {
    return v;
  } else if constexpr (std::is_floating_point_v<S> && std::is_integral_v<D>) {
    if constexpr (sizeof(D) < 4)
      return TruncI32Low16<S, N>(v);
    else if constexpr (std::is_same_v<I, int32_t>)
      return TruncI32<S, N>(v);
    else
      return TruncI64<S, N>(v);
  } else if constexpr (std::is_integral_v<S> && sizeof(S) < 4) {
    // Small integers go through int32, which packed conversion serves.
    return __builtin_convertvector(__builtin_convertvector(v, TVec<int32_t, N>), TVec<I, N>);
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
template <class D, class S, size_t N>
QOR_SIMD_INLINE TVec<D, N> Convert(TVec<S, N> v)
{
  if constexpr (std::is_same_v<D, S>)
    return v;
  else
    return ConvertSecondStep<D, TStep<D, S>, N>(ConvertFirstStep<D, S, N>(v));
}

template <class T, size_t N, size_t... I>
QOR_SIMD_INLINE TVec<T, 2 * N> ConcatLanes(TVec<T, N> a, TVec<T, N> b, std::index_sequence<I...>)
{
  return __builtin_shufflevector(a, b, I...);
}

// The lanes of a followed by those of b.
template <class T, size_t N>
QOR_SIMD_INLINE TVec<T, 2 * N> Concat(TVec<T, N> a, TVec<T, N> b)
{
  return ConcatLanes<T, N>(a, b, std::make_index_sequence<2 * N>{});
}

// ConvertElement<D>(S) of the lanes of a followed by those of b: for a
// narrowing pair, joined before the narrowing step.
template <class D, class S, size_t N>
QOR_SIMD_INLINE TVec<D, 2 * N> ConvertPair(TVec<S, N> a, TVec<S, N> b)
{
  using I = TStep<D, S>;
  return ConvertSecondStep<D, I, 2 * N>(Concat<I, N>(ConvertFirstStep<D, S, N>(a), ConvertFirstStep<D, S, N>(b)));
}

// True when the byte ranges [a, a + aBytes) and [b, b + bBytes) share no byte.
inline bool Disjoint(const void* a, size_t aBytes, const void* b, size_t bBytes) noexcept
{
  const auto pa = reinterpret_cast<uintptr_t>(a);
  const auto pb = reinterpret_cast<uintptr_t>(b);
  return pa + aBytes <= pb || pb + bBytes <= pa;
}

// Element i of an array that may overlap another of a different type: the
// accesses go through memcpy, which may alias anything, so the compiler keeps
// the program order of reads and writes.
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
