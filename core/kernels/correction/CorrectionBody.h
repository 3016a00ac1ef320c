#pragma once

// The correction kernels' templates, for the kernel sources only: the rules
// of one element (working value, clamp type, limits) and the loops over a
// frame. CorrectionKernel.h states what they compute.

#include "core/kernels/correction/CorrectionEntry.h"
#include "core/kernels/correction/CorrectionKernel.h"
#include "core/pixels/ElementConvert.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <cstring>
#include <limits>
#include <type_traits>

namespace qor::reduce::correction {

// ---- The rules of one element ----

// The type of the working value e, by the source and the maps present.
template <class TSrc, bool Gain, bool Offset>
using TWork =
    std::conditional_t<Gain, std::conditional_t<std::is_same_v<TSrc, double>, double, float>,
                       std::conditional_t<Offset,
                                          std::conditional_t<std::is_floating_point_v<TSrc>, TSrc,
                                                             std::conditional_t<(sizeof(TSrc) < 4), int32_t, int64_t>>,
                                          TSrc>>;

// The type in which e is clamped.
template <class TDst, class W>
using TClampOf = std::conditional_t<
    std::is_same_v<W, double> || std::is_same_v<TDst, double>, double,
    std::conditional_t<std::is_same_v<W, float> || std::is_same_v<TDst, float>, float,
                       std::conditional_t<std::is_same_v<TDst, uint32_t> || std::is_same_v<TDst, int64_t> ||
                                              std::is_same_v<W, uint32_t> || sizeof(W) == 8,
                                          int64_t, int32_t>>>;

// A limit in the clamp type, converted once per call.
template <class C>
C LimitIn(double limit, bool isHigh)
{
  if constexpr (std::is_floating_point_v<C>) {
    return static_cast<C>(limit);
  } else {
    using L = std::numeric_limits<C>;
    // 2^31 or 2^63: the first value above the range, exact in double.
    constexpr double kAbove = -static_cast<double>(L::min());
    if (limit != limit)
      return isHigh ? L::max() : L::min();
    if (limit >= kAbove)
      return L::max();
    if (limit < -kAbove)
      return L::min();
    return static_cast<C>(limit);
  }
}

// One element of one combination of maps. Value() forms e; Clamped()
// applies the clamp rule in the clamp type.
template <class TDst, class TSrc, bool Gain, bool Offset>
struct SElementRule
{
  using W = TWork<TSrc, Gain, Offset>;
  using C = TClampOf<TDst, W>;

  static W Value(TSrc v, float g, int16_t o)
  {
    if constexpr (Gain) {
      const W product = static_cast<W>(v) * static_cast<W>(g);
      if constexpr (Offset)
        return product + static_cast<W>(o);
      else
        return product;
    } else if constexpr (Offset) {
      if constexpr (std::is_same_v<W, int64_t>) // a sum beyond the int64 range wraps
        return static_cast<int64_t>(static_cast<uint64_t>(v) + static_cast<uint64_t>(int64_t{o}));
      else
        return static_cast<W>(v) + static_cast<W>(o);
    } else {
      return v;
    }
  }

  static C Clamped(W e, C low, C high)
  {
    const C c = static_cast<C>(e);
    return high < c ? high : (c < low ? low : c);
  }
};

// The limits of one combination.
template <class C>
struct SLimits
{
  C low{};
  C high{};

  SLimits() = default;
  SLimits(double lowLimit, double highLimit) : low(LimitIn<C>(lowLimit, false)), high(LimitIn<C>(highLimit, true)) {}
};

// dst[i] from the element at k, the maps' pointers already chosen.
template <class TDst, class TSrc, bool Gain, bool Offset, bool Clamp>
QOR_SIMD_INLINE void CorrectElement(void* dst, size_t i, const void* src, size_t k, const float* gain,
                                    const int16_t* offset,
                                    const SLimits<typename SElementRule<TDst, TSrc, Gain, Offset>::C>& limits)
{
  using Rule = SElementRule<TDst, TSrc, Gain, Offset>;
  const TSrc v = simd::LoadElement<TSrc>(src, k);
  const typename Rule::W e = Rule::Value(v, Gain ? gain[k] : 0.0f, Offset ? offset[k] : int16_t{0});
  if constexpr (Clamp)
    simd::StoreElement<TDst>(dst, i, ConvertElement<TDst>(Rule::Clamped(e, limits.low, limits.high)));
  else
    simd::StoreElement<TDst>(dst, i, ConvertElement<TDst>(e));
}

// ---- Single range ----

// Elements begin .. end - 1 in increasing order. Accesses go through memcpy,
// so the order of reads and writes holds however the arrays overlap.
template <class TDst, class TSrc, bool Map, bool Gain, bool Offset, bool Clamp>
QOR_SIMD_INLINE void CorrectLoop(void* dst, const void* src, size_t begin, size_t end, const float* gain,
                                 const int16_t* offset, const uint32_t* indexMap,
                                 const SLimits<typename SElementRule<TDst, TSrc, Gain, Offset>::C>& limits)
{
  for (size_t i = begin; i < end; ++i) {
    const size_t k = Map ? size_t{indexMap[i]} : i;
    CorrectElement<TDst, TSrc, Gain, Offset, Clamp>(dst, i, src, k, gain, offset, limits);
  }
}

// The packed form serves the combinations whose working value and clamp type
// fit 32-bit lanes: sources below 64 bits (Flt64 and Int64 excluded)
// computed in Flt32 (with a gain, or a Flt32 source) or in int32 (the
// sources of up to 16 bits, and Int32 without an offset), clamped in Flt32
// or int32, into destinations of up to 32 bits other than UInt32. With an
// index map it takes the blocks where the map is the identity (the usual
// case: a few replaced pixels) and leaves the others to the element loop.
template <class TDst, class TSrc, bool Map, bool Gain, bool Offset, bool Clamp>
constexpr bool HasPackedForm()
{
  using Rule = SElementRule<TDst, TSrc, Gain, Offset>;
  using W = typename Rule::W;
  using C = typename Rule::C;
  if constexpr (std::is_same_v<TSrc, int64_t> || std::is_same_v<TSrc, double> || std::is_same_v<TDst, double> ||
                std::is_same_v<TDst, uint32_t> || std::is_same_v<TDst, int64_t>) {
    return false;
  } else if constexpr (!Map && !Gain && !Offset && !Clamp) {
    return false; // the plain conversion has its own packed paths
  } else {
    const bool work32 =
        std::is_same_v<W, float> || (std::is_integral_v<W> && sizeof(W) <= 4 && !std::is_same_v<W, uint32_t>);
    const bool clamp32 = std::is_same_v<C, float> || std::is_same_v<C, int32_t>;
    return work32 && clamp32;
  }
}

// N source elements as 32-bit lanes of the working value (int32 lanes stand
// for integer working values, which they hold exactly).
template <class Isa, class L, class TSrc, size_t N>
QOR_SIMD_INLINE simd::TVec<L, N> LoadLanes(const TSrc* p)
{
  using namespace simd;
  if constexpr (std::is_same_v<TSrc, float>) {
    return Load<float, N>(p);
  } else if constexpr (std::is_same_v<TSrc, uint32_t>) {
    // The high 24 bits and the low 8 bits are each exact in Flt32, and so is
    // the high part times 256: the one rounding is the sum's, as in the
    // element conversion.
    static_assert(std::is_same_v<L, float>);
    const auto v = Load<uint32_t, N>(p);
    const auto high = __builtin_convertvector(__builtin_convertvector(v >> 8u, TVec<int32_t, N>), TVec<float, N>);
    const auto low = __builtin_convertvector(__builtin_convertvector(v & 0xFFu, TVec<int32_t, N>), TVec<float, N>);
    return high * Splat<float, N>(256.0f) + low;
  } else {
    TVec<int32_t, N> wide;
    if constexpr (sizeof(TSrc) < 4)
      wide = WidenToI32<Isa, TSrc, N>(Load<TSrc, N>(p));
    else
      wide = Load<int32_t, N>(p);
    if constexpr (std::is_same_v<L, float>)
      return __builtin_convertvector(wide, TVec<float, N>);
    else
      return wide;
  }
}

// N results in the lanes of the clamp type (or, without the clamp, of the
// type the store converts from: Flt32 for a Flt32 working value, int32 for
// an integer one).
template <class Isa, class TDst, class TSrc, bool Gain, bool Offset, bool Clamp, class V, size_t N>
QOR_SIMD_INLINE simd::TVec<V, N> PackedResult(const TSrc* src, const float* gain, const int16_t* offset,
                                              const simd::TVec<V, N>& low, const simd::TVec<V, N>& high)
{
  using namespace simd;
  using W = typename SElementRule<TDst, TSrc, Gain, Offset>::W;
  using L = std::conditional_t<std::is_same_v<W, float>, float, int32_t>;
  TVec<L, N> e = LoadLanes<Isa, L, TSrc, N>(src);
  if constexpr (Gain)
    e = e * Load<float, N>(gain);
  if constexpr (Offset) {
    const TVec<int32_t, N> o = WidenToI32<Isa, int16_t, N>(Load<int16_t, N>(offset));
    if constexpr (std::is_same_v<L, float>)
      e = e + __builtin_convertvector(o, TVec<float, N>);
    else
      e = e + o;
  }
  TVec<V, N> c;
  if constexpr (std::is_same_v<V, L>)
    c = e;
  else
    c = __builtin_convertvector(e, TVec<V, N>); // int32 lanes into a Flt32 destination's clamp
  if constexpr (Clamp)
    c = high < c ? high : (c < low ? low : c);
  return c;
}

template <class Isa, class TDst, class TSrc, bool Map, bool Gain, bool Offset, bool Clamp>
QOR_SIMD_INLINE void CorrectPacked(TDst* __restrict dst, const TSrc* __restrict src, size_t count,
                                   const float* __restrict gain, const int16_t* __restrict offset,
                                   const uint32_t* __restrict indexMap,
                                   const SLimits<typename SElementRule<TDst, TSrc, Gain, Offset>::C>& limits)
{
  using namespace simd;
  using Rule = SElementRule<TDst, TSrc, Gain, Offset>;
  // Lane type of the results: the clamp type with the clamp on; without it
  // the working value's lanes, Flt32 for a Flt32 destination.
  using W = typename Rule::W;
  using V =
      std::conditional_t<Clamp, typename Rule::C,
                         std::conditional_t<std::is_same_v<W, float> || std::is_same_v<TDst, float>, float, int32_t>>;
  constexpr size_t N = Isa::kBytes / 4;
  const TVec<V, N> low = Splat<V, N>(Clamp ? static_cast<V>(limits.low) : V{});
  const TVec<V, N> high = Splat<V, N>(Clamp ? static_cast<V>(limits.high) : V{});
  TVec<uint32_t, N> lanes;
  for (size_t lane = 0; lane < N; ++lane)
    lanes[lane] = static_cast<uint32_t>(lane);
  size_t i = 0;
  for (; i + 2 * N <= count; i += 2 * N) {
    if constexpr (Map) {
      // Positions fit 32 bits: the count does.
      const TVec<uint32_t, N> first = Splat<uint32_t, N>(static_cast<uint32_t>(i)) + lanes;
      const TVec<uint32_t, N> second = first + Splat<uint32_t, N>(static_cast<uint32_t>(N));
      const TVec<uint32_t, N> moved =
          (Load<uint32_t, N>(indexMap + i) ^ first) | (Load<uint32_t, N>(indexMap + i + N) ^ second);
      if (Isa::AnyBit(moved)) {
        CorrectLoop<TDst, TSrc, true, Gain, Offset, Clamp>(dst, src, i, i + 2 * N, gain, offset, indexMap, limits);
        continue;
      }
    }
    const auto a = PackedResult<Isa, TDst, TSrc, Gain, Offset, Clamp, V, N>(src + i, gain + (Gain ? i : 0),
                                                                            offset + (Offset ? i : 0), low, high);
    const auto b = PackedResult<Isa, TDst, TSrc, Gain, Offset, Clamp, V, N>(src + i + N, gain + (Gain ? i + N : 0),
                                                                            offset + (Offset ? i + N : 0), low, high);
    if constexpr (sizeof(TDst) < 4) {
      Store<TDst, 2 * N>(dst + i, ConvertPair<Isa, TDst, V, N>(a, b));
    } else if constexpr (std::is_same_v<TDst, V>) {
      Store<TDst, N>(dst + i, a);
      Store<TDst, N>(dst + i + N, b);
    } else {
      Store<TDst, N>(dst + i, Convert<Isa, TDst, V, N>(a));
      Store<TDst, N>(dst + i + N, Convert<Isa, TDst, V, N>(b));
    }
  }
  CorrectLoop<TDst, TSrc, Map, Gain, Offset, Clamp>(dst, src, i, count, gain, offset, indexMap, limits);
}

template <class TDst, class TSrc, bool Map, bool Gain, bool Offset, bool Clamp>
QOR_FLATTEN void CorrectPackedSse2(TDst* __restrict dst, const TSrc* __restrict src, size_t count,
                                   const float* __restrict gain, const int16_t* __restrict offset,
                                   const uint32_t* __restrict indexMap,
                                   const SLimits<typename SElementRule<TDst, TSrc, Gain, Offset>::C>& limits)
{
  CorrectPacked<simd::SIsaSse2, TDst, TSrc, Map, Gain, Offset, Clamp>(dst, src, count, gain, offset, indexMap, limits);
}

template <class TDst, class TSrc, bool Map, bool Gain, bool Offset, bool Clamp>
QOR_TARGET_AVX2 QOR_FLATTEN void
CorrectPackedAvx2(TDst* __restrict dst, const TSrc* __restrict src, size_t count, const float* __restrict gain,
                  const int16_t* __restrict offset, const uint32_t* __restrict indexMap,
                  const SLimits<typename SElementRule<TDst, TSrc, Gain, Offset>::C>& limits)
{
  CorrectPacked<simd::SIsaAvx2, TDst, TSrc, Map, Gain, Offset, Clamp>(dst, src, count, gain, offset, indexMap, limits);
}

// True when dst's count elements share no byte with the inputs read at the
// first count positions (blocks that a map sends elsewhere go through the
// element loop, in order).
template <class TDst, class TSrc>
bool WritesNoInput(const TDst* dst, const TSrc* src, size_t count, const float* gain, const int16_t* offset,
                   const uint32_t* indexMap)
{
  const size_t bytes = count * sizeof(TDst);
  return simd::Disjoint(dst, bytes, src, count * sizeof(TSrc)) &&
         (gain == nullptr || simd::Disjoint(dst, bytes, gain, count * sizeof(float))) &&
         (offset == nullptr || simd::Disjoint(dst, bytes, offset, count * sizeof(int16_t))) &&
         (indexMap == nullptr || simd::Disjoint(dst, bytes, indexMap, count * sizeof(uint32_t)));
}

// One of the sixteen combinations over a whole frame.
template <class TDst, class TSrc, bool Map, bool Gain, bool Offset, bool Clamp>
void CorrectFrame(TDst* dst, const TSrc* src, size_t count, const float* gain, const int16_t* offset,
                  const uint32_t* indexMap, double low, double high)
{
  using C = typename SElementRule<TDst, TSrc, Gain, Offset>::C;
  if constexpr (!Map && !Gain && !Offset && !Clamp) {
    // Nothing to apply: the element conversion, with its block copy and
    // packed paths (and its own care for overlapping arrays).
    TypedPointer{dst, kElementTypeOf<TDst>}.ConvertFrom(TypedPointer{const_cast<TSrc*>(src), kElementTypeOf<TSrc>},
                                                        static_cast<uint32_t>(count));
  } else {
    const SLimits<C> limits = Clamp ? SLimits<C>(low, high) : SLimits<C>();
    if constexpr (HasPackedForm<TDst, TSrc, Map, Gain, Offset, Clamp>()) {
      if (WritesNoInput(dst, src, count, gain, offset, indexMap)) {
        switch (simd::GetLevel()) {
        case simd::ELevel::Avx2:
          CorrectPackedAvx2<TDst, TSrc, Map, Gain, Offset, Clamp>(dst, src, count, gain, offset, indexMap, limits);
          return;
        case simd::ELevel::Sse2:
          CorrectPackedSse2<TDst, TSrc, Map, Gain, Offset, Clamp>(dst, src, count, gain, offset, indexMap, limits);
          return;
        case simd::ELevel::None:
          break;
        }
      }
    }
    CorrectLoop<TDst, TSrc, Map, Gain, Offset, Clamp>(dst, src, 0, count, gain, offset, indexMap, limits);
  }
}

// Calls f(std::bool_constant<flag>{}).
template <class F>
QOR_SIMD_INLINE void WithFlag(bool flag, F&& f)
{
  if (flag)
    f(std::true_type{});
  else
    f(std::false_type{});
}

// The single-range kernel of one pair: the combination chosen once per call.
template <class TDst, class TSrc>
void CorrectionKernel(TDst* dst, const TSrc* src, int32_t count, const float* gain, const int16_t* offset,
                      const uint32_t* indexMap, bool clamp, double low, double high)
{
  if (count <= 0)
    return;
  const size_t n = static_cast<size_t>(count);
  WithFlag(clamp, [&](auto c) {
    WithFlag(indexMap != nullptr, [&](auto m) {
      WithFlag(gain != nullptr, [&](auto g) {
        WithFlag(offset != nullptr, [&](auto o) {
          CorrectFrame<TDst, TSrc, decltype(m)::value, decltype(g)::value, decltype(o)::value, decltype(c)::value>(
              dst, src, n, gain, offset, indexMap, low, high);
        });
      });
    });
  });
}

// ---- Per range ----

// The limits of the four combinations, each in its own clamp type.
template <class TDst, class TSrc>
struct SRangeLimits
{
  SLimits<typename SElementRule<TDst, TSrc, true, true>::C> gainOffset;
  SLimits<typename SElementRule<TDst, TSrc, true, false>::C> gainOnly;
  SLimits<typename SElementRule<TDst, TSrc, false, true>::C> offsetOnly;
  SLimits<typename SElementRule<TDst, TSrc, false, false>::C> neither;

  SRangeLimits(double low, double high)
      : gainOffset(low, high), gainOnly(low, high), offsetOnly(low, high), neither(low, high)
  {
  }
};

template <class TDst, class TSrc, bool Clamp>
void RangeCorrectLoop(void* dst, const void* src, const uint8_t* rangeIndex, size_t count,
                      const float* const (&gains)[kCorrectionRanges],
                      const int16_t* const (&offsets)[kCorrectionRanges],
                      const uint32_t* const (&maps)[kCorrectionRanges], const SRangeLimits<TDst, TSrc>& limits)
{
  for (size_t i = 0; i < count; ++i) {
    const uint8_t r = rangeIndex[i];
    const bool known = r < kCorrectionRanges;
    const float* gain = known ? gains[r] : nullptr;
    const int16_t* offset = known ? offsets[r] : nullptr;
    const uint32_t* map = known ? maps[r] : nullptr;
    const size_t k = map != nullptr ? size_t{map[i]} : i;
    if (gain != nullptr && offset != nullptr)
      CorrectElement<TDst, TSrc, true, true, Clamp>(dst, i, src, k, gain, offset, limits.gainOffset);
    else if (gain != nullptr)
      CorrectElement<TDst, TSrc, true, false, Clamp>(dst, i, src, k, gain, offset, limits.gainOnly);
    else if (offset != nullptr)
      CorrectElement<TDst, TSrc, false, true, Clamp>(dst, i, src, k, gain, offset, limits.offsetOnly);
    else
      CorrectElement<TDst, TSrc, false, false, Clamp>(dst, i, src, k, gain, offset, limits.neither);
  }
}

// The multi-range kernel of one pair.
template <class TDst, class TSrc>
void RangeCorrectionKernel(TDst* dst, const TSrc* src, const uint8_t* rangeIndex, int32_t count,
                           const float* const* gains, const int16_t* const* offsets, const uint32_t* const* indexMaps,
                           bool clamp, double low, double high)
{
  if (count <= 0)
    return;
  // Local copies of the tables, so that a missing table reads as nulls.
  const float* g[kCorrectionRanges] = {};
  const int16_t* o[kCorrectionRanges] = {};
  const uint32_t* m[kCorrectionRanges] = {};
  for (size_t r = 0; r < kCorrectionRanges; ++r) {
    g[r] = gains != nullptr ? gains[r] : nullptr;
    o[r] = offsets != nullptr ? offsets[r] : nullptr;
    m[r] = indexMaps != nullptr ? indexMaps[r] : nullptr;
  }
  const SRangeLimits<TDst, TSrc> limits(low, high);
  if (clamp)
    RangeCorrectLoop<TDst, TSrc, true>(dst, src, rangeIndex, static_cast<size_t>(count), g, o, m, limits);
  else
    RangeCorrectLoop<TDst, TSrc, false>(dst, src, rangeIndex, static_cast<size_t>(count), g, o, m, limits);
}

// ---- The tables' members ----

template <class TSrc, class TDst>
void TCorrectionEntry<TSrc, TDst>::Frame(void* dst, const void* src, int32_t count, const float* gain,
                                         const int16_t* offset, const uint32_t* indexMap, bool clamp, double low,
                                         double high)
{
  if constexpr (kHasCorrection<TSrc, TDst>)
    CorrectionKernel<TDst, TSrc>(static_cast<TDst*>(dst), static_cast<const TSrc*>(src), count, gain, offset, indexMap,
                                 clamp, low, high);
}

template <class TSrc, class TDst>
void TCorrectionEntry<TSrc, TDst>::Ranges(void* dst, const void* src, const uint8_t* rangeIndex, int32_t count,
                                          const float* const* gains, const int16_t* const* offsets,
                                          const uint32_t* const* indexMaps, bool clamp, double low, double high)
{
  if constexpr (kHasCorrection<TSrc, TDst>)
    RangeCorrectionKernel<TDst, TSrc>(static_cast<TDst*>(dst), static_cast<const TSrc*>(src), rangeIndex, count, gains,
                                      offsets, indexMaps, clamp, low, high);
}

} // namespace qor::reduce::correction
