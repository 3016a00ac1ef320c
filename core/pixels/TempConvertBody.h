#pragma once

// The temperature-scale kernels' templates, for their sources only: the
// element loop, the packed paths and the kernel of one (destination,
// source) pair, ConvertTempTypeArray. Its 81 pairs are instantiated in the
// units in tempconvert/, one destination type each, so that they compile
// in parallel (in one unit with the rest they took minutes at -O2); the
// declarations at the end keep every other includer from instantiating
// them again.

#include "core/pixels/ElementConvert.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"
#include "core/pixels/TempConvert.h"
#include "core/pixels/TempFormula.h"

namespace qor::tempconvert {

using simd::TVec;

// A Flt32 source truncates into 8- and 16-bit destinations directly;
// every other pair passes the result through the source type.
template <class D, class S>
inline constexpr bool kTruncatesDirectly = std::is_same_v<S, float>&& std::is_integral_v<D> && sizeof(D) < 4;

template <class D, class S>
QOR_SIMD_INLINE D StoredResult(double r)
{
  if constexpr (kTruncatesDirectly<D, S>)
    return static_cast<D>(TruncI32(r));
  else
    return ConvertElement<D>(ConvertElement<S>(r));
}

template <class Isa, class D, class S, size_t N>
QOR_SIMD_INLINE TVec<D, N> StoredResult(TVec<double, N> r)
{
  if constexpr (kTruncatesDirectly<D, S>)
    return __builtin_convertvector(simd::TruncI32<Isa, double, N>(r), TVec<D, N>);
  else
    return simd::Convert<Isa, D, S, N>(simd::Convert<Isa, S, double, N>(r));
}

// Ascending element order, each element read before its own result is
// written: correct in place for equal element types.
template <ETempFormula F, class D, class S>
QOR_SIMD_INLINE void TempLoop(void* dst, const void* src, size_t begin, size_t end)
{
  for (size_t i = begin; i < end; ++i) {
    const double x = ConvertElement<double>(simd::LoadElement<S>(src, i));
    simd::StoreElement<D>(dst, i, StoredResult<D, S>(ApplyTempFormula<F>(x)));
  }
}

template <class Isa, ETempFormula F, class D, class S>
QOR_SIMD_INLINE void TempPacked(D* dst, const S* src, size_t count)
{
  constexpr size_t N = Isa::kBytes / sizeof(double);
  size_t i = 0;
  for (; i + 2 * N <= count; i += 2 * N) {
    const auto a = simd::Convert<Isa, double, S, N>(simd::Load<S, N>(src + i));
    const auto b = simd::Convert<Isa, double, S, N>(simd::Load<S, N>(src + i + N));
    const auto ra = StoredResult<Isa, D, S, N>(ApplyTempFormula<F>(a));
    const auto rb = StoredResult<Isa, D, S, N>(ApplyTempFormula<F>(b));
    if constexpr (sizeof(D) < sizeof(double)) {
      // Narrower results fill one vector together.
      simd::Store<D, 2 * N>(dst + i, simd::Concat<Isa, D, N>(ra, rb));
    } else {
      simd::Store<D, N>(dst + i, ra);
      simd::Store<D, N>(dst + i + N, rb);
    }
  }
  TempLoop<F, D, S>(dst, src, i, count);
}

template <ETempFormula F, class D, class S>
QOR_FLATTEN void TempPackedSse2(D* dst, const S* src, size_t count)
{
  TempPacked<simd::SIsaSse2, F>(dst, src, count);
}

template <ETempFormula F, class D, class S>
QOR_TARGET_AVX2 QOR_FLATTEN void TempPackedAvx2(D* dst, const S* src, size_t count)
{
  TempPacked<simd::SIsaAvx2, F>(dst, src, count);
}

// Disjoint arrays of at least 8 elements.
template <ETempFormula F, class D, class S>
void ConvertPacked(D* dst, const S* src, size_t count)
{
  switch (simd::GetLevel()) {
  case simd::ELevel::Avx2:
    return TempPackedAvx2<F>(dst, src, count);
  case simd::ELevel::Sse2:
    return TempPackedSse2<F>(dst, src, count);
  case simd::ELevel::None:
    break;
  }
  TempLoop<F, D, S>(dst, src, 0, count);
}

// Temperature images are Flt32 or Flt64, so those four pairs get packed
// paths; the other pairs take the element loop, which keeps the code (and
// build time) of 81 kernels x 12 formulas in bounds.
template <class D, class S>
inline constexpr bool kHasPackedTemp = std::is_floating_point_v<D>&& std::is_floating_point_v<S>;

// One formula over the arrays: packed only for at least 8 elements on
// arrays that share no byte.
template <ETempFormula F, class D, class S>
void ConvertWith(D* dst, const S* src, size_t count)
{
  if constexpr (kHasPackedTemp<D, S>) {
    // In place on the very same elements is as safe as disjoint arrays: each
    // packed step reads its elements before it stores them.
    const bool samePlace = static_cast<const void*>(dst) == static_cast<const void*>(src);
    if (count >= 8 && (samePlace || simd::Disjoint(dst, count * sizeof(D), src, count * sizeof(S))))
      return ConvertPacked<F>(dst, src, count);
  }
  TempLoop<F, D, S>(dst, src, 0, count);
}

// The kernel of one (destination, source) pair.
template <class D, class S>
void ConvertTempTypeArray(D* dst, const S* src, uint32_t count, ETempType from, ETempType to)
{
  if (from == to) {
    // Equal codes, scales or not: no arithmetic.
    if (static_cast<const void*>(dst) == static_cast<const void*>(src))
      return;
    TypedPointer{dst, kElementTypeOf<D>}.ConvertFrom(TypedPointer{const_cast<S*>(src), kElementTypeOf<S>}, count);
    return;
  }
  VisitTempFormula(from, to, [&](auto formula) { ConvertWith<decltype(formula)::value>(dst, src, size_t(count)); });
}

// Every source type but UInt64 for one destination, and every such pair.
// clang-format off
#define QOR_TEMP_CONVERT_SOURCES(X, D)                                                                                 \
  X(D, int8_t) X(D, uint8_t) X(D, int16_t) X(D, uint16_t) X(D, int32_t) X(D, uint32_t) X(D, int64_t) X(D, float)       \
  X(D, double)
#define QOR_TEMP_CONVERT_PAIRS(X)                                                                                      \
  QOR_TEMP_CONVERT_SOURCES(X, int8_t) QOR_TEMP_CONVERT_SOURCES(X, uint8_t) QOR_TEMP_CONVERT_SOURCES(X, int16_t)        \
  QOR_TEMP_CONVERT_SOURCES(X, uint16_t) QOR_TEMP_CONVERT_SOURCES(X, int32_t) QOR_TEMP_CONVERT_SOURCES(X, uint32_t)     \
  QOR_TEMP_CONVERT_SOURCES(X, int64_t) QOR_TEMP_CONVERT_SOURCES(X, float) QOR_TEMP_CONVERT_SOURCES(X, double)
// clang-format on

#define QOR_TEMP_CONVERT_KERNEL(D, S) void ConvertTempTypeArray<D, S>(D*, const S*, uint32_t, ETempType, ETempType);
#define QOR_TEMP_CONVERT_EXTERN(D, S) extern template QOR_TEMP_CONVERT_KERNEL(D, S)
#define QOR_TEMP_CONVERT_INSTANTIATE(D, S) template QOR_TEMP_CONVERT_KERNEL(D, S)

QOR_TEMP_CONVERT_PAIRS(QOR_TEMP_CONVERT_EXTERN)

} // namespace qor::tempconvert
