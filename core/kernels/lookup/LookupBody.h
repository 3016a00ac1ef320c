#pragma once

// The lookup kernels' templates, for their sources only: the element loop,
// the AVX2 runs, the one template behind the four families and the
// families' definitions (LookupEntry.h), which the units in pairs/
// instantiate.

#include "core/kernels/lookup/LookupEntry.h"
#include "core/kernels/lookup/LookupKernels.h"
#include "core/pixels/ElementConvert.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"
#include "core/pixels/WriteAhead.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace qor::reduce {

namespace lookup {

using simd::TVec;

// The index bounds, also as Flt32 (made once per call).
struct SLimits
{
  uint16_t lo;
  uint16_t hi;
  float flo;
  float fhi;
};

constexpr SLimits MakeLimits(uint16_t lo, uint16_t hi)
{
  return SLimits{lo, hi, static_cast<float>(lo), static_cast<float>(hi)};
}

// The entry number of one source element. For integers the Flt32 working
// value and its rounding change nothing: every integer up to 2^24 converts
// exactly and larger magnitudes stay beyond 0..65535 after rounding, so the
// index is the integer held between the bounds, tested in the same order.
template <class S>
QOR_SIMD_INLINE uint32_t IndexOf(S value, const SLimits& limits)
{
  if constexpr (std::is_integral_v<S>) {
    using W = std::conditional_t<(sizeof(S) < 4), int32_t, std::conditional_t<std::is_signed_v<S>, int64_t, uint64_t>>;
    const W v = static_cast<W>(value);
    return W(limits.lo) > v ? limits.lo : (v > W(limits.hi) ? limits.hi : static_cast<uint32_t>(v));
  } else {
    return ClampRoundToIndex(ConvertElement<float>(value), limits.flo, limits.fhi);
  }
}

// The tables a kernel reads: one pair, or a pair per range byte.
struct STables
{
  const float* valueLut = nullptr;
  const uint8_t* flagLut = nullptr;
  const TRangeValueLuts* valueLuts = nullptr;
  const TRangeFlagLuts* flagLuts = nullptr;
};

// The element loop, the reference order of every family: output i from
// source position p (i, or entry i of the index list), value before flag.
template <class S, class D, bool Gathered, bool Ranged, bool WithFlags>
QOR_SIMD_INLINE void ElementLoop(const S* src, const uint8_t* rangeIndex, D* dst, uint8_t* flags,
                                 const uint32_t* indexList, size_t begin, size_t end, const STables& tables,
                                 const SLimits& limits)
{
  const float* valueLut = tables.valueLut;
  const uint8_t* flagLut = tables.flagLut;
  for (size_t i = begin; i < end; ++i) {
    const size_t p = Gathered ? indexList[i] : i;
    const uint32_t k = IndexOf(src[p], limits);
    if constexpr (Ranged) {
      const uint8_t r = rangeIndex[p];
      valueLut = (*tables.valueLuts)[r];
      if constexpr (WithFlags)
        flagLut = (*tables.flagLuts)[r];
    }
    dst[i] = ConvertElement<D>(valueLut[k]);
    if constexpr (WithFlags)
      flags[i] = flagLut[k];
  }
}

// ---- Packed (AVX2) runs of contiguous pixels through one table pair ----

// Sources whose indices are computed in vectors, and destinations stored from
// them: the element types of frames that are converted whole (counts of 8 to
// 32 bits, corrected Flt32 and Flt64 frames, into Flt32 or Flt64).
template <class S>
inline constexpr bool kPackedSource = sizeof(S) <= 2 || std::is_same_v<S, int32_t> || std::is_floating_point_v<S>;
template <class S, class D>
inline constexpr bool kHasPackedRun = kPackedSource<S>&& std::is_floating_point_v<D>;

// The flag gather reads four bytes ending at the entry (starting at 0 for the
// entries 0-2), so it needs tables of at least four entries.
constexpr bool PackedFlagsFit(const SLimits& limits)
{
  return std::max(limits.lo, limits.hi) >= 3;
}

constexpr size_t kLanes = 8;
using TIndexVec = TVec<int32_t, kLanes>;
using TFloatVec = TVec<float, kLanes>;

// The packed helpers are written for simd::SIsaAvx2 and inlined into the
// AVX2 entry points below.
using Isa = simd::SIsaAvx2;

// The entry numbers of eight working values, as ClampRoundToIndex.
QOR_SIMD_INLINE TIndexVec IndicesOfWorking(TFloatVec v, const SLimits& limits)
{
  const TFloatVec lo = simd::Splat<float, kLanes>(limits.flo);
  const TFloatVec hi = simd::Splat<float, kLanes>(limits.fhi);
  const TFloatVec held = lo > v ? lo : (v > hi ? hi : v);
  const TIndexVec t = simd::TruncI32<Isa, float, kLanes>(held);
  const TFloatVec fraction = held - __builtin_convertvector(t, TFloatVec);
  // The comparison's mask is -1 where the fraction reaches one half.
  return (t - (fraction >= simd::Splat<float, kLanes>(0.5f))) & simd::Splat<int32_t, kLanes>(0xFFFF);
}

template <class S>
QOR_SIMD_INLINE TIndexVec Indices(const S* src, const SLimits& limits)
{
  if constexpr (std::is_integral_v<S>) {
    TIndexVec v;
    if constexpr (std::is_same_v<S, int32_t>)
      v = simd::Load<int32_t, kLanes>(src);
    else
      v = simd::WidenToI32<Isa, S, kLanes>(simd::Load<S, kLanes>(src));
    const TIndexVec lo = simd::Splat<int32_t, kLanes>(limits.lo);
    const TIndexVec hi = simd::Splat<int32_t, kLanes>(limits.hi);
    return lo > v ? lo : (v > hi ? hi : v);
  } else if constexpr (std::is_same_v<S, float>) {
    return IndicesOfWorking(simd::Load<float, kLanes>(src), limits);
  } else {
    const auto a = simd::Load<double, kLanes / 2>(src);
    const auto b = simd::Load<double, kLanes / 2>(src + kLanes / 2);
    return IndicesOfWorking(simd::ConvertPair<Isa, float, double, kLanes / 2>(a, b), limits);
  }
}

// Plain stores throughout: streaming stores once took outputs above 32 MiB,
// and with the gathers in flight they stalled whole cores on some
// processors (70 ns a pixel, 25 times the element loop) while saving little
// traffic where they worked.
template <class D>
QOR_SIMD_INLINE void StoreValues(D* dst, TFloatVec values)
{
  if constexpr (std::is_same_v<D, float>) {
    simd::Store<float, kLanes>(dst, values);
  } else {
    const TVec<float, 4> low = __builtin_shufflevector(values, values, 0, 1, 2, 3);
    const TVec<float, 4> high = __builtin_shufflevector(values, values, 4, 5, 6, 7);
    simd::Store<double, 4>(dst, simd::ToDouble<Isa, 4>(low));
    simd::Store<double, 4>(dst + 4, simd::ToDouble<Isa, 4>(high));
  }
}

// A run through one table pair.
template <class S, class D, bool WithFlags>
QOR_SIMD_INLINE void PackedRun(const S* src, D* dst, uint8_t* flags, size_t count, const float* valueLut,
                               const uint8_t* flagLut, const SLimits& limits)
{
  const STables tables{valueLut, flagLut, nullptr, nullptr};
  size_t i = 0;
  for (; i + kLanes <= count; i += kLanes) {
    const TIndexVec k = Indices(src + i, limits);
    TFloatVec values;
    Isa::Gather(valueLut, k, values);
    StoreValues<D>(dst + i, values);
    if constexpr (WithFlags) {
      TVec<uint8_t, kLanes> bytes;
      Isa::GatherBytes(flagLut, k, bytes);
      simd::Store<uint8_t, kLanes>(flags + i, bytes);
    }
  }
  ElementLoop<S, D, false, false, WithFlags>(src, nullptr, dst, flags, nullptr, i, count, tables, limits);
}

template <class S, class D, bool WithFlags>
QOR_TARGET_AVX2 QOR_FLATTEN void FrameAvx2(const S* src, D* dst, uint8_t* flags, size_t count, const float* valueLut,
                                           const uint8_t* flagLut, SLimits limits)
{
  PackedRun<S, D, WithFlags>(src, dst, flags, count, valueLut, flagLut, limits);
}

// Index of the first range byte from `begin` on, below `end`, that differs
// from `range`; `end` when there is none.
QOR_SIMD_INLINE size_t RunEnd(const uint8_t* rangeIndex, size_t begin, size_t end, uint8_t range)
{
  size_t i = begin;
  for (; i + 32 <= end; i += 32) {
    const uint32_t equal = Isa::EqualBytes(simd::Load<uint8_t, 32>(rangeIndex + i), range);
    if (equal != 0xFFFFFFFFu)
      return i + static_cast<size_t>(__builtin_ctz(~equal));
  }
  while (i < end && rangeIndex[i] == range)
    ++i;
  return i;
}

// Family C with packed runs: pixels that share a range byte over at least
// kMinRun positions go through the packed one-pair run with that range's
// tables; elsewhere blocks of kMixedBlock pixels take the element loop. Runs
// are looked for at most kMaxRun pixels ahead, so that the range bytes are
// still cached when the run is converted.
template <class S, class D, bool WithFlags>
QOR_TARGET_AVX2 QOR_FLATTEN void RangedFrameAvx2(const S* src, const uint8_t* rangeIndex, D* dst, uint8_t* flags,
                                                 size_t count, const TRangeValueLuts& valueLuts,
                                                 const TRangeFlagLuts& flagLuts, SLimits limits)
{
  constexpr size_t kMinRun = 32;
  constexpr size_t kMixedBlock = 64;
  constexpr size_t kMaxRun = 65536;
  const STables tables{nullptr, nullptr, &valueLuts, &flagLuts};
  size_t i = 0;
  while (i < count) {
    const uint8_t range = rangeIndex[i];
    const size_t end = RunEnd(rangeIndex, i + 1, std::min(count, i + kMaxRun), range);
    if (end - i >= kMinRun) {
      PackedRun<S, D, WithFlags>(src + i, dst + i, WithFlags ? flags + i : nullptr, end - i,
                                            valueLuts[range], flagLuts[range], limits);
      i = end;
    } else {
      const size_t blockEnd = std::min(count, i + kMixedBlock);
      ElementLoop<S, D, false, true, WithFlags>(src, rangeIndex, dst, flags, nullptr, i, blockEnd, tables, limits);
      i = blockEnd;
    }
  }
}

// Packed runs only where the level allows them and they are the faster path
// here (PackedGathersChosen).
inline bool UsePacked()
{
  return simd::GetLevel() == simd::ELevel::Avx2 && PackedGathersChosen();
}

// The element loop of a contiguous run of 16-bit counts into Flt32 through
// one table pair, in blocks of eight pixels: the indices held between the
// bounds in a vector and taken out as two words, the values stored two to an
// 8-byte word and the flags eight to one. The element loop issues sixteen
// stores for eight pixels and waits on them; this issues five, and no
// branch. The entries are copied as their bits, which is what the Flt32 to
// Flt32 element conversion does. For bounds with lo <= hi only: there the
// vector's max-then-min holds an index as IndexOf does.
template <bool WithFlags>
QOR_TARGET_AVX2 void CountsInWordsAvx2(const uint16_t* src, float* dst, uint8_t* flags, size_t begin, size_t end,
                                       const STables& tables, const SLimits& limits)
{
  const float* valueLut = tables.valueLut;
  const uint8_t* flagLut = tables.flagLut;
  const __m128i lo = _mm_set1_epi16(static_cast<short>(limits.lo));
  const __m128i hi = _mm_set1_epi16(static_cast<short>(limits.hi));
  const auto bits = [valueLut](uint64_t k) {
    uint32_t b;
    std::memcpy(&b, valueLut + k, sizeof b);
    return uint64_t(b);
  };
  size_t i = begin;
  for (; i + 8 <= end; i += 8) {
    __m128i v;
    std::memcpy(&v, src + i, sizeof v);
    v = _mm_min_epu16(_mm_max_epu16(v, lo), hi);
    const uint64_t a = uint64_t(_mm_cvtsi128_si64(v));
    const uint64_t b = uint64_t(_mm_extract_epi64(v, 1));
    const uint64_t k[8] = {a & 0xFFFF, (a >> 16) & 0xFFFF, (a >> 32) & 0xFFFF, a >> 48,
                           b & 0xFFFF, (b >> 16) & 0xFFFF, (b >> 32) & 0xFFFF, b >> 48};
#pragma GCC unroll 4
    for (int j = 0; j < 8; j += 2) {
      const uint64_t word = bits(k[j]) | bits(k[j + 1]) << 32;
      std::memcpy(dst + i + j, &word, sizeof word);
    }
    if constexpr (WithFlags) {
      uint64_t word = 0;
#pragma GCC unroll 8
      for (int j = 0; j < 8; ++j)
        word |= uint64_t(flagLut[k[j]]) << (8 * j);
      std::memcpy(flags + i, &word, sizeof word);
    }
  }
  ElementLoop<uint16_t, float, false, false, WithFlags>(src, nullptr, dst, flags, nullptr, i, end, tables, limits);
}

// The element loop of a contiguous run through one table pair, asking for
// the outputs' lines ahead of the stores (WriteAhead.h): a frame's
// destination is usually held by the cores that read it last.
template <class S, class D, bool WithFlags>
QOR_SIMD_INLINE void ElementLoopWritingAhead(const S* src, D* dst, uint8_t* flags, size_t count,
                                             const STables& tables, const SLimits& limits)
{
  [[maybe_unused]] const bool inWords = simd::GetLevel() == simd::ELevel::Avx2 && limits.lo <= limits.hi;
  WriteAheadInSteps(
      count,
      [&](size_t begin, size_t end) {
        if constexpr (std::is_same_v<S, uint16_t> && std::is_same_v<D, float>) {
          if (inWords)
            return CountsInWordsAvx2<WithFlags>(src, dst, flags, begin, end, tables, limits);
        }
        ElementLoop<S, D, false, false, WithFlags>(src, nullptr, dst, flags, nullptr, begin, end, tables, limits);
      },
      {dst, sizeof(D)}, {WithFlags ? flags : nullptr, 1});
}

// ---- The one template behind the four families ----

template <class S, class D, bool Gathered, bool Ranged, bool WithFlags>
void Lookup(const void* src, const uint8_t* rangeIndex, void* dst, uint8_t* flags, const uint32_t* indexList,
            size_t count, const STables& tables, const SLimits& limits)
{
  const auto* s = static_cast<const S*>(src);
  auto* d = static_cast<D*>(dst);
  if constexpr (!Gathered && kHasPackedRun<S, D>) {
    if (UsePacked() && (!WithFlags || PackedFlagsFit(limits))) {
      if constexpr (Ranged)
        RangedFrameAvx2<S, D, WithFlags>(s, rangeIndex, d, flags, count, *tables.valueLuts, *tables.flagLuts, limits);
      else
        FrameAvx2<S, D, WithFlags>(s, d, flags, count, tables.valueLut, tables.flagLut, limits);
      return;
    }
  }
  if constexpr (!Gathered && !Ranged)
    ElementLoopWritingAhead<S, D, WithFlags>(s, d, flags, count, tables, limits);
  else
    ElementLoop<S, D, Gathered, Ranged, WithFlags>(s, rangeIndex, d, flags, indexList, 0, count, tables, limits);
}

template <class S, class D, bool Gathered, bool Ranged>
void Lookup(const void* src, const uint8_t* rangeIndex, void* dst, uint8_t* flags, const uint32_t* indexList,
            int32_t count, const STables& tables, uint16_t lo, uint16_t hi)
{
  if (count <= 0)
    return;
  const SLimits limits = MakeLimits(lo, hi);
  // The flag test once per call: two loops, with and without the flag store.
  if (flags != nullptr)
    Lookup<S, D, Gathered, Ranged, true>(src, rangeIndex, dst, flags, indexList, size_t(count), tables, limits);
  else
    Lookup<S, D, Gathered, Ranged, false>(src, rangeIndex, dst, nullptr, indexList, size_t(count), tables, limits);
}

} // namespace lookup

// ---- The four families, with the argument orders of their signatures ----

template <class S, class D>
void ConvertByLut(const void* src, void* dst, uint8_t* flags, int32_t count, const float* valueLut,
                  const uint8_t* flagLut, uint16_t lo, uint16_t hi)
{
  lookup::Lookup<S, D, false, false>(src, nullptr, dst, flags, nullptr, count, lookup::STables{valueLut, flagLut}, lo,
                                     hi);
}

template <class S, class D>
void ConvertGatherByLut(const void* src, void* dst, uint8_t* flags, const uint32_t* indexList, int32_t count,
                        const float* valueLut, const uint8_t* flagLut, uint16_t lo, uint16_t hi)
{
  lookup::Lookup<S, D, true, false>(src, nullptr, dst, flags, indexList, count, lookup::STables{valueLut, flagLut}, lo,
                                    hi);
}

template <class S, class D>
void ConvertByRangeLut(const void* src, const uint8_t* rangeIndex, void* dst, uint8_t* flags, int32_t count,
                       const TRangeValueLuts& valueLuts, const TRangeFlagLuts& flagLuts, uint16_t lo, uint16_t hi)
{
  lookup::Lookup<S, D, false, true>(src, rangeIndex, dst, flags, nullptr, count,
                                    lookup::STables{nullptr, nullptr, &valueLuts, &flagLuts}, lo, hi);
}

template <class S, class D>
void ConvertGatherByRangeLut(const void* src, const uint8_t* rangeIndex, void* dst, uint8_t* flags,
                             const uint32_t* indexList, int32_t count, const TRangeValueLuts& valueLuts,
                             const TRangeFlagLuts& flagLuts, uint16_t lo, uint16_t hi)
{
  lookup::Lookup<S, D, true, true>(src, rangeIndex, dst, flags, indexList, count,
                                   lookup::STables{nullptr, nullptr, &valueLuts, &flagLuts}, lo, hi);
}

} // namespace qor::reduce
