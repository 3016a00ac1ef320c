#pragma once

// The one body behind every user polynomial kernel and the table builder,
// for the sources of this folder only.
//
// A kernel is UserPolynomialKernel (one model for the whole call) or
// UserPolynomialRangeKernel (a model per range, looked up per element) over
// four policies: where the counts come from (an element array, or the
// counts lo, lo + 1, ... of the table builder), which positions are read (i,
// or the index list's entries), how the offset is given, and which limits
// apply. The one-model kernel settles the order code once and runs a loop
// of its own per evaluation; the orders -2 to 4 of the unclamped kernels go
// through packed double vectors (SSE2 or AVX2, chosen at run time), which
// compute lane by lane exactly what the element loop computes: the same
// operations on the same doubles, each rounded once (the build forbids
// contracting them into fused multiply-adds). The orders from 5 up call pow
// and stay scalar.

#include "core/kernels/userpoly/UserPolynomial.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <immintrin.h>
#include <limits>
#include <type_traits>
#include <utility>

// Vectors pass by value between forced-inline helpers only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor::reduce::userpoly {

static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<float>::is_iec559);

template <class T, size_t N>
using TVec = simd::TVec<T, N>;

// The evaluations an order code selects (codes below -2 select none).
enum class EForm
{
  Scale,       // 0
  Order1,      // 1
  Order2,      // 2
  Order3,      // 3
  Order4,      // 4
  Power,       // 5 and above
  SlopeScaled, // -1: the scale on the slope term only
  LineScaled,  // -2: the scale on the whole line
};

template <EForm F>
inline constexpr bool kReadsOffset = F == EForm::SlopeScaled || F == EForm::LineScaled;

// The coefficients and scale of one model, as doubles or as vectors of them.
template <class V>
struct TModel
{
  V c0{}, c1{}, c2{}, c3{}, c4{}, s{};
};

// Reads exactly the coefficients the form uses; the others stay 0.
template <EForm F>
inline TModel<double> ReadModel(const double* coeffs, double scale)
{
  TModel<double> m;
  m.s = scale;
  if constexpr (F != EForm::Scale && F != EForm::Power) {
    m.c0 = coeffs[0];
    m.c1 = coeffs[1];
  }
  if constexpr (F == EForm::Order2 || F == EForm::Order3 || F == EForm::Order4)
    m.c2 = coeffs[2];
  if constexpr (F == EForm::Order3 || F == EForm::Order4)
    m.c3 = coeffs[3];
  if constexpr (F == EForm::Order4)
    m.c4 = coeffs[4];
  return m;
}

template <size_t N>
QOR_SIMD_INLINE TModel<TVec<double, N>> SplatModel(const TModel<double>& m)
{
  return {simd::Splat<double, N>(m.c0), simd::Splat<double, N>(m.c1), simd::Splat<double, N>(m.c2),
          simd::Splat<double, N>(m.c3), simd::Splat<double, N>(m.c4), simd::Splat<double, N>(m.s)};
}

// The value of every form but Power, on a double or lane by lane on a
// vector. x has the offset already taken off for -1 and -2.
template <EForm F, class V>
QOR_SIMD_INLINE V EvaluateProducts(V x, const TModel<V>& m)
{
  if constexpr (F == EForm::Scale) {
    return x * m.s;
  } else if constexpr (F == EForm::Order1) {
    return (x * m.c1 + m.c0) * m.s;
  } else if constexpr (F == EForm::Order2) {
    const V x2 = x * x;
    return ((x * m.c1 + m.c0) + x2 * m.c2) * m.s;
  } else if constexpr (F == EForm::Order3) {
    const V x2 = x * x;
    const V x3 = x2 * x;
    return (((x * m.c1 + m.c0) + x2 * m.c2) + x3 * m.c3) * m.s;
  } else if constexpr (F == EForm::Order4) {
    const V x2 = x * x;
    const V x3 = x2 * x;
    const V x4 = x3 * x;
    return ((((x * m.c1 + m.c0) + x2 * m.c2) + x3 * m.c3) + x4 * m.c4) * m.s;
  } else if constexpr (F == EForm::SlopeScaled) {
    return (x * m.c1) * m.s + m.c0;
  } else {
    static_assert(F == EForm::LineScaled);
    return (x * m.c1 + m.c0) * m.s;
  }
}

// Orders from 5 up: the terms pow(x, j)*cj added in rising j to a sum that
// starts at 0, every term with its own pow call, then the scale.
inline double EvaluatePower(double x, const double* coeffs, int32_t order, double scale)
{
  double sum = 0.0;
  for (int64_t j = 0; j <= order; ++j)
    sum = sum + std::pow(x, static_cast<double>(j)) * coeffs[j];
  return sum * scale;
}

// The model value of any order code from -2 up, chosen per call.
inline double EvaluateOrder(double x, const double* coeffs, int32_t order, double scale)
{
  switch (order) {
  case 0:
    return EvaluateProducts<EForm::Scale>(x, ReadModel<EForm::Scale>(coeffs, scale));
  case 1:
    return EvaluateProducts<EForm::Order1>(x, ReadModel<EForm::Order1>(coeffs, scale));
  case 2:
    return EvaluateProducts<EForm::Order2>(x, ReadModel<EForm::Order2>(coeffs, scale));
  case 3:
    return EvaluateProducts<EForm::Order3>(x, ReadModel<EForm::Order3>(coeffs, scale));
  case 4:
    return EvaluateProducts<EForm::Order4>(x, ReadModel<EForm::Order4>(coeffs, scale));
  case -1:
    return EvaluateProducts<EForm::SlopeScaled>(x, ReadModel<EForm::SlopeScaled>(coeffs, scale));
  case -2:
    return EvaluateProducts<EForm::LineScaled>(x, ReadModel<EForm::LineScaled>(coeffs, scale));
  default:
    return EvaluatePower(x, coeffs, order, scale);
  }
}

// ---- Counts to packed doubles ----

// 8- and 16-bit counts, four at a time, for AVX2 code: widened to 64 bits
// and added to the bits of 2^52 + 2^51, whose last mantissa bit weighs 1,
// they form the double 2^52 + 2^51 + x exactly, and the subtraction leaves
// x exactly. Cheaper than the way through int32, which needs more shuffles.
// (The vector is returned through a reference: a by-value AVX vector from
// an AVX function into a caller not compiled for AVX changes the ABI.)
struct SSmallCountsAvx2
{
  template <class TIn>
  QOR_TARGET_AVX2 static inline void ToDouble(const TIn* p, TVec<double, 4>& r)
  {
    __m128i raw;
    if constexpr (sizeof(TIn) == 2) {
      raw = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    } else {
      int32_t four;
      std::memcpy(&four, p, sizeof four);
      raw = _mm_cvtsi32_si128(four);
    }
    __m256i wide;
    if constexpr (std::is_same_v<TIn, uint16_t>)
      wide = _mm256_cvtepu16_epi64(raw);
    else if constexpr (std::is_same_v<TIn, int16_t>)
      wide = _mm256_cvtepi16_epi64(raw);
    else if constexpr (std::is_same_v<TIn, uint8_t>)
      wide = _mm256_cvtepu8_epi64(raw);
    else
      wide = _mm256_cvtepi8_epi64(raw);
    const __m256d magic = _mm256_set1_pd(6755399441055744.0);
    const __m256i bits = _mm256_add_epi64(wide, _mm256_castpd_si256(magic));
    r = __builtin_bit_cast(TVec<double, 4>, _mm256_sub_pd(_mm256_castsi256_pd(bits), magic));
  }
};

// 8- and 16-bit counts, two at a time, for baseline code: extended to int32
// by unpacking, then converted.
struct SSmallCountsSse2
{
  template <class TIn>
  static inline TVec<double, 2> ToDouble(const TIn* p)
  {
    int32_t two = 0;
    std::memcpy(&two, p, 2 * sizeof(TIn));
    const __m128i raw = _mm_cvtsi32_si128(two);
    const __m128i zero = _mm_setzero_si128();
    __m128i lanes;
    if constexpr (std::is_same_v<TIn, uint16_t>) {
      lanes = _mm_unpacklo_epi16(raw, zero);
    } else if constexpr (std::is_same_v<TIn, int16_t>) {
      lanes = _mm_srai_epi32(_mm_unpacklo_epi16(raw, raw), 16);
    } else if constexpr (std::is_same_v<TIn, uint8_t>) {
      lanes = _mm_unpacklo_epi16(_mm_unpacklo_epi8(raw, zero), zero);
    } else {
      const __m128i twice = _mm_unpacklo_epi8(raw, raw);
      lanes = _mm_srai_epi32(_mm_unpacklo_epi16(twice, twice), 24);
    }
    return __builtin_bit_cast(TVec<double, 2>, _mm_cvtepi32_pd(lanes));
  }
};

// N counts from p as doubles, exactly the values of static_cast<double>.
template <class Isa, size_t N, class TIn>
QOR_SIMD_INLINE TVec<double, N> LoadAsDoubles(const TIn* p)
{
  static_assert(N * sizeof(double) == Isa::kBytes);
  if constexpr (std::is_same_v<TIn, double>) {
    return simd::Load<double, N>(p);
  } else if constexpr (std::is_same_v<TIn, float>) {
    return simd::ToDouble<Isa, N>(simd::Load<float, N>(p));
  } else if constexpr (sizeof(TIn) <= 2) {
    if constexpr (std::is_same_v<Isa, simd::SIsaAvx2>) {
      TVec<double, N> r;
      SSmallCountsAvx2::ToDouble(p, r);
      return r;
    } else {
      return SSmallCountsSse2::ToDouble(p);
    }
  } else if constexpr (std::is_same_v<TIn, uint32_t>) {
    // No packed unsigned conversion below AVX-512: the value less 2^31 fits
    // int32, and both steps back are exact.
    const auto v = simd::Load<uint32_t, N>(p) ^ simd::Splat<uint32_t, N>(0x80000000u);
    return __builtin_convertvector(__builtin_bit_cast(TVec<int32_t, N>, v), TVec<double, N>) +
           simd::Splat<double, N>(2147483648.0);
  } else {
    return __builtin_convertvector(simd::Load<TIn, N>(p), TVec<double, N>);
  }
}

// ---- Where the counts come from ----

// An element array; the count becomes a double exactly (int64: nearest).
template <class TIn>
struct SArraySource
{
  const TIn* src;

  double At(size_t k) const { return static_cast<double>(src[k]); }
  // Counts i .. i + N - 1 (N doubles fill one of the target's vectors)
  // as doubles, the same values as At.
  template <class Isa, size_t N>
  QOR_SIMD_INLINE TVec<double, N> Block(size_t i) const
  {
    return LoadAsDoubles<Isa, N>(src + i);
  }
  // Whether groups of lanes give the element loop's results over count
  // elements: the destination overlaps no count, or is this very array with
  // elements no wider (each group reads its elements before it writes over
  // them, as the element loop does).
  template <class TOut>
  bool AllowsGroups(const TOut* dst, size_t count) const
  {
    if (simd::Disjoint(dst, count * sizeof(TOut), src, count * sizeof(TIn)))
      return true;
    return static_cast<const void*>(dst) == static_cast<const void*>(src) && sizeof(TOut) <= sizeof(TIn);
  }
};

// The counts first, first + 1, ... of the table builder.
struct SCountSource
{
  uint32_t first;

  double At(size_t k) const { return static_cast<double>(first + static_cast<uint32_t>(k)); }
  template <class Isa, size_t N>
  QOR_SIMD_INLINE TVec<double, N> Block(size_t i) const
  {
    TVec<double, N> steps{};
    for (size_t l = 0; l < N; ++l)
      steps[l] = static_cast<double>(l);
    return simd::Splat<double, N>(At(i)) + steps; // small integers: exact
  }
  template <class TOut>
  bool AllowsGroups(const TOut*, size_t) const
  {
    return true;
  }
};

// ---- Which positions are read ----

struct SContiguous
{
  static constexpr bool kIndexed = false;
  size_t At(size_t i) const { return i; }
};

struct SIndexed
{
  static constexpr bool kIndexed = true;
  const uint32_t* indices;
  size_t At(size_t i) const { return indices[i]; }
};

// Lanes l = 0 .. N - 1 of get(l), built in registers (lane by lane
// stores would be read back as a whole vector, which stalls).
template <size_t N, class F, size_t... L>
QOR_SIMD_INLINE TVec<double, N> LanesOf(F&& get, std::index_sequence<L...>)
{
  return TVec<double, N>{get(L)...};
}

// The lanes i .. i + N - 1 of the counts at their positions.
template <class Isa, size_t N, class TSrc, class TPixels>
QOR_SIMD_INLINE TVec<double, N> LoadCounts(const TSrc& src, const TPixels& pixels, size_t i)
{
  if constexpr (TPixels::kIndexed) {
    return LanesOf<N>([&](size_t l) { return src.At(pixels.At(i + l)); }, std::make_index_sequence<N>{});
  } else {
    return src.template Block<Isa, N>(i);
  }
}

// ---- The offset of the orders -1 and -2, one model ----

struct SNoOffset
{
  double Apply(double x, size_t) const { return x; }
  template <size_t N, class TPixels>
  QOR_SIMD_INLINE TVec<double, N> Apply(TVec<double, N> x, const TPixels&, size_t) const
  {
    return x;
  }
};

// Read at the element's position; null means no offset.
struct SOffsetMap
{
  const double* map;

  double Apply(double x, size_t k) const { return x - map[k]; }
  template <size_t N, class TPixels>
  QOR_SIMD_INLINE TVec<double, N> Apply(TVec<double, N> x, const TPixels& pixels, size_t i) const
  {
    if constexpr (TPixels::kIndexed) {
      return x - LanesOf<N>([&](size_t l) { return map[pixels.At(i + l)]; }, std::make_index_sequence<N>{});
    } else {
      return x - simd::Load<double, N>(map + i);
    }
  }
};

// Always subtracted, also when it is 0.
struct SOffsetValue
{
  double offset;

  double Apply(double x, size_t) const { return x - offset; }
  template <size_t N, class TPixels>
  QOR_SIMD_INLINE TVec<double, N> Apply(TVec<double, N> x, const TPixels&, size_t) const
  {
    return x - simd::Splat<double, N>(offset);
  }
};

// ---- The offset of the orders -1 and -2, per range ----

struct SRangeOffsetMaps
{
  const double* const* maps;
  double Apply(double x, uint8_t r, size_t k) const
  {
    const double* map = maps[r];
    return map ? x - map[k] : x;
  }
};

struct SRangeOffsetValues
{
  const double* offsets;
  double Apply(double x, uint8_t r, size_t) const { return x - offsets[r]; }
};

// ---- Limits ----

struct SNoLimits
{
};

// One set of limits. flags is null only for the table builder without a
// flag table.
struct SLimits
{
  uint8_t* flags;
  double rangeLow, rangeHigh, clampLow, clampHigh;
};

struct SRangeLimits
{
  uint8_t* flags;
  const double* rangeLow;
  const double* rangeHigh;
  const double* clampLow;
  const double* clampHigh;
};

// The limit test on the destination element as it is stored now. Every
// comparison is false for NaN on either side.
template <class TOut>
QOR_SIMD_INLINE void TestLimits(TOut* element, uint8_t* flag, double rangeLow, double rangeHigh, double clampLow,
                                double clampHigh)
{
  const double w = static_cast<double>(*element);
  if (!(w <= rangeLow || w >= rangeHigh))
    return;
  uint8_t bit = kPolynomialFlagWithinLimits;
  if (w > clampHigh) {
    *element = static_cast<TOut>(clampHigh);
    bit = kPolynomialFlagClampedHigh;
  } else if (w < clampLow) {
    *element = static_cast<TOut>(clampLow);
    bit = kPolynomialFlagClampedLow;
  }
  if (flag)
    *flag = static_cast<uint8_t>(*flag | bit);
}

template <class TOut, class TLimits>
QOR_SIMD_INLINE void StoreValue(TOut* dst, size_t i, double value, const TLimits& limits)
{
  dst[i] = static_cast<TOut>(value);
  if constexpr (std::is_same_v<TLimits, SLimits>)
    TestLimits(dst + i, limits.flags ? limits.flags + i : nullptr, limits.rangeLow, limits.rangeHigh, limits.clampLow,
               limits.clampHigh);
}

// ---- Packed loops (orders -2 to 4, no limits) ----

template <class TOut, size_t N>
QOR_SIMD_INLINE void StoreLanes(TOut* dst, TVec<double, N> v)
{
  if constexpr (std::is_same_v<TOut, double>)
    simd::Store<double, N>(dst, v);
  else
    simd::Store<float, N>(dst, __builtin_convertvector(v, TVec<float, N>));
}

// Converts whole groups of lanes from element 0 on and answers how many
// elements it converted; the element loop does the rest. A group is four of
// the target's vectors of doubles. The policies are copied, so that the
// compiler sees that their pointers do not change when dst is written.
template <class Isa, EForm F, class TOut, class TSrc, class TPixels, class TOffset>
QOR_SIMD_INLINE size_t PackedLoop(TOut* dst, const TSrc src, const TPixels pixels, size_t count,
                                  const TModel<double>& model, const TOffset offset)
{
  constexpr size_t N = Isa::kBytes / sizeof(double);
  constexpr size_t kGroup = 4 * N;
  const auto m = SplatModel<N>(model);
  size_t i = 0;
  for (; i + kGroup <= count; i += kGroup)
    for (size_t j = i; j < i + kGroup; j += N) {
      const auto x = offset.template Apply<N>(LoadCounts<Isa, N>(src, pixels, j), pixels, j);
      StoreLanes<TOut, N>(dst + j, EvaluateProducts<F>(x, m));
    }
  return i;
}

template <EForm F, class TOut, class TSrc, class TPixels, class TOffset>
QOR_FLATTEN size_t PackedLoopSse2(TOut* dst, const TSrc& src, const TPixels& pixels, size_t count,
                                  const TModel<double>& model, const TOffset& offset)
{
  return PackedLoop<simd::SIsaSse2, F>(dst, src, pixels, count, model, offset);
}

template <EForm F, class TOut, class TSrc, class TPixels, class TOffset>
QOR_TARGET_AVX2 QOR_FLATTEN size_t PackedLoopAvx2(TOut* dst, const TSrc& src, const TPixels& pixels, size_t count,
                                                  const TModel<double>& model, const TOffset& offset)
{
  return PackedLoop<simd::SIsaAvx2, F>(dst, src, pixels, count, model, offset);
}

// The packed loop at the process's SIMD level, where it cannot change a
// result. (An index-list destination never overlaps the frame.)
template <EForm F, class TOut, class TSrc, class TPixels, class TOffset>
size_t RunPacked(TOut* dst, const TSrc& src, const TPixels& pixels, size_t count, const TModel<double>& model,
                 const TOffset& offset)
{
  if constexpr (!TPixels::kIndexed) {
    if (!src.AllowsGroups(dst, count))
      return 0;
  }
  switch (simd::GetLevel()) {
  case simd::ELevel::Avx2:
    return PackedLoopAvx2<F>(dst, src, pixels, count, model, offset);
  case simd::ELevel::Sse2:
    return PackedLoopSse2<F>(dst, src, pixels, count, model, offset);
  case simd::ELevel::None:
    break;
  }
  return 0;
}

// ---- One model ----

template <EForm F, class TOut, class TSrc, class TPixels, class TOffset, class TLimits>
void RunForm(TOut* dst, const TSrc& src, const TPixels& pixels, size_t count, const double* coeffs, int32_t order,
             const TOffset& offset, double scale, const TLimits& limits)
{
  size_t i = 0;
  if constexpr (F == EForm::Power) {
    for (; i < count; ++i)
      StoreValue(dst, i, EvaluatePower(src.At(pixels.At(i)), coeffs, order, scale), limits);
  } else {
    const TModel<double> model = ReadModel<F>(coeffs, scale);
    if constexpr (std::is_same_v<TLimits, SNoLimits>)
      i = RunPacked<F>(dst, src, pixels, count, model, offset);
    for (; i < count; ++i) {
      const size_t k = pixels.At(i);
      StoreValue(dst, i, EvaluateProducts<F>(offset.Apply(src.At(k), k), model), limits);
    }
  }
}

// The orders -1 and -2: a null offset map takes nothing off.
template <EForm F, class TOut, class TSrc, class TPixels, class TOffset, class TLimits>
void RunOffsetForm(TOut* dst, const TSrc& src, const TPixels& pixels, size_t count, const double* coeffs,
                   const TOffset& offset, double scale, const TLimits& limits)
{
  if constexpr (std::is_same_v<TOffset, SOffsetMap>) {
    if (!offset.map) {
      RunForm<F>(dst, src, pixels, count, coeffs, 0, SNoOffset{}, scale, limits);
      return;
    }
  }
  RunForm<F>(dst, src, pixels, count, coeffs, 0, offset, scale, limits);
}

// The order code is settled once: below -2 nothing is read or written.
template <class TOut, class TSrc, class TPixels, class TOffset, class TLimits>
void UserPolynomialKernel(TOut* dst, const TSrc& src, const TPixels& pixels, uint32_t count, const double* coeffs,
                          int32_t order, const TOffset& offset, double scale, const TLimits& limits)
{
  if (order < kMinUserPolynomialOrder || count == 0)
    return;
  const size_t n = count;
  switch (order) {
  case 0:
    RunForm<EForm::Scale>(dst, src, pixels, n, coeffs, order, SNoOffset{}, scale, limits);
    break;
  case 1:
    RunForm<EForm::Order1>(dst, src, pixels, n, coeffs, order, SNoOffset{}, scale, limits);
    break;
  case 2:
    RunForm<EForm::Order2>(dst, src, pixels, n, coeffs, order, SNoOffset{}, scale, limits);
    break;
  case 3:
    RunForm<EForm::Order3>(dst, src, pixels, n, coeffs, order, SNoOffset{}, scale, limits);
    break;
  case 4:
    RunForm<EForm::Order4>(dst, src, pixels, n, coeffs, order, SNoOffset{}, scale, limits);
    break;
  case -1:
    RunOffsetForm<EForm::SlopeScaled>(dst, src, pixels, n, coeffs, offset, scale, limits);
    break;
  case -2:
    RunOffsetForm<EForm::LineScaled>(dst, src, pixels, n, coeffs, offset, scale, limits);
    break;
  default:
    RunForm<EForm::Power>(dst, src, pixels, n, coeffs, order, SNoOffset{}, scale, limits);
    break;
  }
}

// ---- A model per range ----

// Element by element: the range of the element's position picks the model
// and limits. A range whose order is below -2 leaves the element as it is;
// with limits, that previous content is still tested.
template <class TOut, class TIn, class TPixels, class TRangeOffset, class TLimits>
void UserPolynomialRangeKernel(TOut* dst, const TIn* src, const TPixels& pixels, const uint8_t* rangeIndex,
                               uint32_t count, const double* const* coeffsByRange, const int32_t* orderByRange,
                               const TRangeOffset& offset, const double* scaleByRange, const TLimits& limits)
{
  for (size_t i = 0; i < count; ++i) {
    const size_t k = pixels.At(i);
    const uint8_t r = rangeIndex[k];
    const int32_t order = orderByRange[r];
    if (order >= kMinUserPolynomialOrder) {
      double x = static_cast<double>(src[k]);
      if (order == -1 || order == -2)
        x = offset.Apply(x, r, k);
      dst[i] = static_cast<TOut>(EvaluateOrder(x, coeffsByRange[r], order, scaleByRange[r]));
    }
    if constexpr (std::is_same_v<TLimits, SRangeLimits>)
      TestLimits(dst + i, limits.flags + i, limits.rangeLow[r], limits.rangeHigh[r], limits.clampLow[r],
                 limits.clampHigh[r]);
  }
}

} // namespace qor::reduce::userpoly

#pragma GCC diagnostic pop
