#pragma once

// The one body of the table-engine kernels, for the sources of this folder
// only. A conversion runs in blocks of pixels through three loops:
//
//   intake (by source type)  counts -> table index k as a double
//   steps  (by stage)        k -> value of the family, and the flag byte
//   store  (by destination)  value -> destination element
//
// The steps loop is written once over the lane count (1 for the element
// loops, 2 or 4 doubles for SSE2 and AVX2) and a stage policy (scaled signal,
// corrected signal, temperature); the engine of a block comes from a selector
// policy (one engine, a range map, an indexed range map). A block whose
// pixels all use one engine runs the packed steps; a block that mixes
// engines runs the element steps pixel by pixel. Every path gives the
// element loop's bits. The forms of a family (TCountKernels) are defined at
// the end, once for every stage; each family's source compiles them for its
// stage and every pair of the type table.

#include "core/kernels/tableengine/TableEngineKernels.h"
#include "core/pixels/ElementConvert.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

// Packed helpers take and return vectors by value but are always inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

// The kernel members: every destination type with every source type.
// clang-format off
#define QOR_TABLE_ENGINE_SOURCES(X, D)                                                                                 \
  X(D, int8_t) X(D, uint8_t) X(D, int16_t) X(D, uint16_t) X(D, int32_t)                                                \
  X(D, uint32_t) X(D, int64_t) X(D, uint64_t) X(D, float) X(D, double)
#define QOR_TABLE_ENGINE_PAIRS(X)                                                                                      \
  QOR_TABLE_ENGINE_SOURCES(X, int8_t) QOR_TABLE_ENGINE_SOURCES(X, uint8_t)                                             \
  QOR_TABLE_ENGINE_SOURCES(X, int16_t) QOR_TABLE_ENGINE_SOURCES(X, uint16_t)                                           \
  QOR_TABLE_ENGINE_SOURCES(X, int32_t) QOR_TABLE_ENGINE_SOURCES(X, uint32_t)                                           \
  QOR_TABLE_ENGINE_SOURCES(X, int64_t) QOR_TABLE_ENGINE_SOURCES(X, uint64_t)                                           \
  QOR_TABLE_ENGINE_SOURCES(X, float) QOR_TABLE_ENGINE_SOURCES(X, double)
// clang-format on

namespace qor::reduce::tableengine {

static_assert(std::numeric_limits<double>::is_iec559, "the kernels rely on IEEE 754 double arithmetic");

// The element loops: one double per step.
struct SIsaNone
{
  static constexpr size_t kBytes = sizeof(double);
};

template <class Isa>
inline constexpr size_t kDoubleLanes = Isa::kBytes / sizeof(double);

// N doubles (a plain double for N = 1) and N 64-bit integers.
template <size_t N>
using TDouble = std::conditional_t<N == 1, double, simd::TVec<double, N>>;
template <size_t N>
using TInt = std::conditional_t<N == 1, int64_t, simd::TVec<int64_t, N>>;

template <class T, size_t... I>
QOR_SIMD_INLINE simd::TVec<T, sizeof...(I)> BroadcastLanes(T x, std::index_sequence<I...>)
{
  return simd::TVec<T, sizeof...(I)>{((void)I, x)...};
}

// x in every lane (an initialiser list, which compilers turn into one
// broadcast).
template <size_t N, class T>
QOR_SIMD_INLINE auto Broadcast(T x)
{
  if constexpr (N == 1)
    return x;
  else
    return BroadcastLanes<T>(x, std::make_index_sequence<N>{});
}

// Pixels per block: the intake and value buffers stay in the first-level cache.
inline constexpr size_t kBlock = 256;

// ---------------------------------------------------------------------------
// The scaled-signal steps of one engine.

// A step that is off is replaced by one that changes no value it is applied
// to, so that the packed loops need no branch: the drift correction is only
// applied to valid counts (whole numbers 1 to 16383), which x * 1 + 0 keeps;
// the count correction (x - (+0)) * 1 keeps every double, -0.0 and NaN
// included; NaN thresholds select no value for the limit check.
//
// Parameter records hold V = double; Lanes<N>() gives the record with every
// field in N lanes, made once before a packed loop.
template <class V = double>
struct TStepParams
{
  V driftGain{};
  V driftOffset{};
  V countOffset{};
  V countGain{};
  V lowThreshold{};
  V highThreshold{};
  V minClamp{};
  V maxClamp{};
  V signalScale{};
  V signalOffset{};

  static TStepParams Of(const COstrelEngine& engine) noexcept
  {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const bool drift = engine.driftModel.TCPModel == 1;
    const bool count = engine.countCorrection.mode == 2;
    return {drift ? engine.driftGain : 1.0,
            drift ? engine.driftOffset : 0.0,
            count ? static_cast<double>(engine.countCorrection.RBFOffset) : 0.0,
            count ? static_cast<double>(engine.countCorrection.RBFGain) : 1.0,
            engine.limitsEnabled ? engine.lowThreshold : kNaN,
            engine.limitsEnabled ? engine.highThreshold : kNaN,
            engine.minClamp,
            engine.maxClamp,
            engine.signalScale,
            engine.signalOffset};
  }

  template <size_t N>
  TStepParams<TDouble<N>> Lanes() const noexcept
  {
    return {Broadcast<N>(driftGain),    Broadcast<N>(driftOffset),   Broadcast<N>(countOffset), Broadcast<N>(countGain),
            Broadcast<N>(lowThreshold), Broadcast<N>(highThreshold), Broadcast<N>(minClamp),    Broadcast<N>(maxClamp),
            Broadcast<N>(signalScale),  Broadcast<N>(signalOffset)};
  }
};
using SStepParams = TStepParams<>;

// Steps 1 (from the table index k) to 5: the scaled signal of N pixels and
// their flag bytes.
template <size_t N>
QOR_SIMD_INLINE TDouble<N> ScaledSignal(const TStepParams<TDouble<N>>& p, TDouble<N> k, TInt<N>& flag)
{
  using V = TDouble<N>;
  using I = TInt<N>;
  // Both corrections of a valid count; an invalid one stays -1.0.
  const auto valid = k > V{};
  const V corrected = ((k * p.driftGain + p.driftOffset) - p.countOffset) * p.countGain;
  V v = valid ? corrected : Broadcast<N>(-1.0);

  const auto tested = (v <= p.lowThreshold) | (v >= p.highThreshold);
  const auto high = v > p.maxClamp;
  const auto low = v < p.minClamp;
  const V limited = high ? p.maxClamp : (low ? p.minClamp : v);
  v = tested ? limited : v;

  const I rangeFlag = high ? Broadcast<N>(int64_t{4}) : (low ? Broadcast<N>(int64_t{2}) : Broadcast<N>(int64_t{1}));
  flag = (valid ? I{} : Broadcast<N>(int64_t{0x20})) | (tested ? rangeFlag : I{});
  return v * p.signalScale - p.signalOffset;
}

// ---------------------------------------------------------------------------
// Stages: what a family makes of the scaled signal. Each has a parameter
// record taken from an engine (TParams<double>), spread into lanes like the
// steps' record, and applies itself to N scaled signals.

struct SScaledStage
{
  template <class V = double>
  struct TParams
  {
    template <size_t N>
    TParams<TDouble<N>> Lanes() const noexcept
    {
      return {};
    }
  };
  TParams<> ParamsOf(const COstrelEngine&) const noexcept { return {}; }

  template <size_t N>
  QOR_SIMD_INLINE TDouble<N> Apply(const TParams<TDouble<N>>&, TDouble<N> s) const
  {
    return s;
  }
};

struct SCorrectedStage
{
  template <class V = double>
  struct TParams
  {
    V c0{};
    V c1{};
    V c2{};
    template <size_t N>
    TParams<TDouble<N>> Lanes() const noexcept
    {
      return {Broadcast<N>(c0), Broadcast<N>(c1), Broadcast<N>(c2)};
    }
  };
  TParams<> ParamsOf(const COstrelEngine& engine) const noexcept
  {
    return {engine.signalToRadiance[0], engine.signalToRadiance[1], engine.signalToRadiance[2]};
  }

  // ApplyOutputCorrection with the coefficients in lanes.
  template <size_t N>
  QOR_SIMD_INLINE TDouble<N> Apply(const TParams<TDouble<N>>& c, TDouble<N> s) const
  {
    const TDouble<N> linear = s * c.c1 + c.c0;
    const TDouble<N> quadratic = (s * c.c2) * s;
    return linear + quadratic;
  }
};

// The natural logarithm of the lanes of x where `where` holds, 1 elsewhere.
// The logarithm is the library's scalar function in every path.
template <size_t N, class M>
QOR_SIMD_INLINE TDouble<N> LogWhere(const M& where, TDouble<N> x)
{
  if constexpr (N == 1) {
    return where ? std::log(x) : 1.0;
  } else {
    TDouble<N> r = Broadcast<N>(1.0);
    for (size_t j = 0; j < N; ++j) {
      if (where[j])
        r[j] = std::log(x[j]);
    }
    return r;
  }
}

// The engine's Planck constants widened to double, and the guard of the
// logarithm's argument: 1.0002, or F * 1.0002 when F exceeds 1 (compared in
// single precision); then the scale T * scale - offset.
template <class V = double>
struct TPlanckParams
{
  V R{};
  V B{};
  V F{};
  V guard{};
  V scale{};
  V offset{};

  static TPlanckParams Of(const COstrelEngine& engine, double scale, double offset) noexcept
  {
    const SOstrelCalibration& c = engine.calibration;
    return {c.R, c.B, c.F, c.F <= 1.0f ? 1.0002 : static_cast<double>(c.F) * 1.0002, scale, offset};
  }

  template <size_t N>
  TPlanckParams<TDouble<N>> Lanes() const noexcept
  {
    return {Broadcast<N>(R),     Broadcast<N>(B),     Broadcast<N>(F),
            Broadcast<N>(guard), Broadcast<N>(scale), Broadcast<N>(offset)};
  }
};

// Temperature in a scale: the maximum takes a when a >= guard (a NaN a takes
// the guard); T * scale - offset with (1, 273.15) for Celsius, (1.8, 459.67)
// for Fahrenheit, (1.8, 0) for Rankine and (1, 0) otherwise, which is exactly
// T - 273.15, T * 1.8 - 459.67, T * 1.8 and T.
struct STemperatureStage
{
  ETempType tempType = ETempType::Kelvin;

  template <class V = double>
  using TParams = TPlanckParams<V>;

  TParams<> ParamsOf(const COstrelEngine& engine) const noexcept
  {
    switch (tempType) {
    case ETempType::Celsius:
      return TParams<>::Of(engine, 1.0, 273.15);
    case ETempType::Fahrenheit:
      return TParams<>::Of(engine, 1.8, 459.67);
    case ETempType::Rankine:
      return TParams<>::Of(engine, 1.8, 0.0);
    default:
      return TParams<>::Of(engine, 1.0, 0.0);
    }
  }

  template <size_t N>
  QOR_SIMD_INLINE TDouble<N> Apply(const TParams<TDouble<N>>& p, TDouble<N> d) const
  {
    const auto positive = d > TDouble<N>{};
    const TDouble<N> a = p.R / d + p.F;
    const TDouble<N> argument = a >= p.guard ? a : p.guard;
    const TDouble<N> kelvin = positive ? p.B / LogWhere<N>(positive, argument) : TDouble<N>{};
    return kelvin * p.scale - p.offset;
  }
};

// The per-count table's temperature: the larger of guard and x, where a NaN
// x stays, then Celsius.
struct STableCelsiusStage
{
  template <class V = double>
  using TParams = TPlanckParams<V>;

  TParams<> ParamsOf(const COstrelEngine& engine) const noexcept { return TParams<>::Of(engine, 1.0, 273.15); }

  template <size_t N>
  QOR_SIMD_INLINE TDouble<N> Apply(const TParams<TDouble<N>>& p, TDouble<N> s) const
  {
    const auto positive = s > TDouble<N>{};
    const TDouble<N> x = p.R / s + p.F;
    const TDouble<N> argument = p.guard > x ? p.guard : x;
    const TDouble<N> kelvin = positive ? p.B / LogWhere<N>(positive, argument) : TDouble<N>{};
    return kelvin - p.offset;
  }
};

// ---------------------------------------------------------------------------
// Selectors: the engine of each pixel of a block. Select answers the engine
// when every pixel of the block uses the same one; otherwise it writes each
// pixel's engine into `engines` and answers null.

struct SOneEngine
{
  static constexpr bool kOneEngine = true;
  const COstrelEngine& engine;

  const COstrelEngine* Select(size_t, size_t, const COstrelEngine**) const noexcept { return &engine; }
};

// engines[rangeMap[i]].
struct SRangeMapEngines
{
  static constexpr bool kOneEngine = false;
  const COstrelEngine* engines;
  const uint8_t* rangeMap;

  const COstrelEngine* Select(size_t begin, size_t n, const COstrelEngine** out) const noexcept
  {
    const uint8_t* range = rangeMap + begin;
    // Eight bytes at a time against the first byte in every byte.
    const uint64_t first = range[0] * 0x0101010101010101u;
    uint64_t differ = 0;
    size_t j = 0;
    for (; j + 8 <= n; j += 8)
      differ |= simd::LoadElement<uint64_t>(range + j, 0) ^ first;
    for (; j < n; ++j)
      differ |= range[j] ^ range[0];
    if (differ == 0)
      return engines + range[0];
    for (size_t i = 0; i < n; ++i)
      out[i] = engines + range[i];
    return nullptr;
  }
};

// engines[rangeMap[pixelIndex[i]]]: one read of each map per entry.
struct SIndexedEngines
{
  static constexpr bool kOneEngine = false;
  const COstrelEngine* engines;
  const uint32_t* pixelIndex;
  const uint8_t* rangeMap;

  const COstrelEngine* Select(size_t begin, size_t n, const COstrelEngine** out) const noexcept
  {
    bool same = true;
    for (size_t j = 0; j < n; ++j) {
      out[j] = engines + rangeMap[pixelIndex[begin + j]];
      same = same && out[j] == out[0];
    }
    return same ? out[0] : nullptr;
  }
};

// ---------------------------------------------------------------------------
// The three loops.

// AVX2 operations the generic vector code would do poorly. Like the
// instruction-set policies they take and give vectors by reference (no
// vector crosses a call between code of different instruction sets by
// value) and are inlined through the flattened AVX2 entry points.
struct SAvx2Ops
{
  // Int32 lanes to double (exact), one instruction.
  QOR_TARGET_AVX2 static inline void ToDouble(const simd::TVec<int32_t, 4>& v, simd::TVec<double, 4>& r)
  {
    r = __builtin_bit_cast(simd::TVec<double, 4>, _mm256_cvtepi32_pd(__builtin_bit_cast(__m128i, v)));
  }

  // The low bytes of four flag lanes (values 0 to 0x24): the low 32 bits of
  // each lane gathered, then narrowed with saturation, which keeps them.
  QOR_TARGET_AVX2 static inline void StoreFlags(uint8_t* flags, const simd::TVec<int64_t, 4>& flag)
  {
    const __m256i dwords =
        _mm256_permutevar8x32_epi32(__builtin_bit_cast(__m256i, flag), _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6));
    const __m128i low = _mm256_castsi256_si128(dwords);
    const __m128i words = _mm_packs_epi32(low, low);
    const auto bytes = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
    std::memcpy(flags, &bytes, sizeof bytes);
  }
};

template <class Isa, size_t N>
QOR_SIMD_INLINE simd::TVec<double, N> Int32ToDouble(simd::TVec<int32_t, N> v)
{
  if constexpr (std::is_same_v<Isa, simd::SIsaAvx2> && N == 4) {
    simd::TVec<double, N> r;
    SAvx2Ops::ToDouble(v, r);
    return r;
  } else {
    return __builtin_convertvector(v, simd::TVec<double, N>);
  }
}

// ClampCountToTableIndex of lanes widened to double. The widening is exact
// for every type up to 32 bits and for floating point; 64-bit integers round
// to nearest, which keeps 0, 16383 and the order of values, so the index is
// the same.
template <class Isa, class S, size_t N>
QOR_SIMD_INLINE simd::TVec<double, N> TableIndexLanes(simd::TVec<double, N> x)
{
  using V = simd::TVec<double, N>;
  const auto valid = x >= Broadcast<N>(1.0);
  V index = x < Broadcast<N>(double(kTableLastIndex)) ? x : Broadcast<N>(double(kTableLastIndex));
  if constexpr (std::is_floating_point_v<S>) {
    index = valid ? index : Broadcast<N>(1.0);
    index = Int32ToDouble<Isa, N>(simd::TruncI32<Isa, double, N>(index));
  }
  return valid ? index : Broadcast<N>(0.0);
}

// Lanes first, first + 1, ... of v.
template <size_t First, class V, size_t... I>
QOR_SIMD_INLINE auto LanesFrom(V v, std::index_sequence<I...>)
{
  return __builtin_shufflevector(v, v, (First + I)...);
}

// Sources whose table index is formed in 32-bit lanes: every type but the
// 64-bit integers.
template <class S>
inline constexpr bool kHasInt32Index = sizeof(S) <= 4 || std::is_floating_point_v<S>;

// The table indices of M = 2N counts (N doubles per vector) in 32-bit lanes.
// Integers up to 32 bits are limited as 32-bit integers, which also gives 0
// for every count at or below 0; floating-point counts go through
// TableIndexLanes N at a time.
template <class Isa, class S, size_t M>
QOR_SIMD_INLINE simd::TVec<int32_t, M> TableIndexInt32(const S* source)
{
  constexpr size_t N = M / 2;
  if constexpr (std::is_integral_v<S>) {
    using W = std::conditional_t<std::is_same_v<S, uint32_t>, uint32_t, int32_t>;
    simd::TVec<W, M> w;
    if constexpr (sizeof(S) == 4)
      w = simd::Load<W, M>(source);
    else
      w = simd::WidenToI32<Isa, S, M>(simd::Load<S, M>(source));
    if constexpr (std::is_signed_v<S>)
      w = w < simd::TVec<W, M>{} ? simd::TVec<W, M>{} : w;
    const auto last = Broadcast<M>(W{kTableLastIndex});
    return __builtin_convertvector(w > last ? last : w, simd::TVec<int32_t, M>);
  } else {
    const auto low = TableIndexLanes<Isa, S, N>(simd::Convert<Isa, double, S, N>(simd::Load<S, N>(source)));
    const auto high = TableIndexLanes<Isa, S, N>(simd::Convert<Isa, double, S, N>(simd::Load<S, N>(source + N)));
    return simd::Concat<Isa, int32_t, N>(simd::TruncI32<Isa, double, N>(low), simd::TruncI32<Isa, double, N>(high));
  }
}

template <class Isa, class S>
QOR_SIMD_INLINE void IntakeLoop(const S* source, double* k, size_t n)
{
  constexpr size_t N = kDoubleLanes<Isa>;
  size_t i = 0;
  if constexpr (N > 1 && std::is_integral_v<S> && sizeof(S) <= 4) {
    constexpr size_t M = 2 * N;
    for (; i + M <= n; i += M) {
      const auto index = TableIndexInt32<Isa, S, M>(source + i);
      simd::Store<double, N>(k + i, Int32ToDouble<Isa, N>(LanesFrom<0>(index, std::make_index_sequence<N>{})));
      simd::Store<double, N>(k + i + N, Int32ToDouble<Isa, N>(LanesFrom<N>(index, std::make_index_sequence<N>{})));
    }
  } else if constexpr (N > 1) {
    for (; i + N <= n; i += N) {
      const auto x = simd::Convert<Isa, double, S, N>(simd::Load<S, N>(source + i));
      simd::Store<double, N>(k + i, TableIndexLanes<Isa, S, N>(x));
    }
  }
  for (; i < n; ++i)
    k[i] = static_cast<double>(ClampCountToTableIndex(simd::LoadElement<S>(source, i)));
}

// The low bytes of two flag lanes (values 0 to 0x24), as SAvx2Ops::StoreFlags.
inline void StoreFlagsSse2(uint8_t* flags, const simd::TVec<int64_t, 2>& flag)
{
  const __m128i dwords = _mm_shuffle_epi32(__builtin_bit_cast(__m128i, flag), 0x08);
  const __m128i words = _mm_packs_epi32(dwords, dwords);
  const auto bytes = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
  const auto two = static_cast<uint16_t>(bytes);
  std::memcpy(flags, &two, sizeof two);
}

template <class Isa, size_t N>
QOR_SIMD_INLINE void StoreFlags(uint8_t* flags, simd::TVec<int64_t, N> flag)
{
  if constexpr (std::is_same_v<Isa, simd::SIsaAvx2> && N == 4)
    SAvx2Ops::StoreFlags(flags, flag);
  else if constexpr (std::is_same_v<Isa, simd::SIsaSse2> && N == 2)
    StoreFlagsSse2(flags, flag);
  else
    simd::Store<uint8_t, N>(flags, __builtin_convertvector(flag, simd::TVec<uint8_t, N>));
}

// NaN lanes replaced by the one quiet NaN. The sign and payload of a NaN
// that an operation makes depend on the order in which the compiler takes
// its operands, which differs between the packed and element code; a single
// NaN keeps every path's results equal bit for bit.
template <size_t N>
QOR_SIMD_INLINE TDouble<N> CanonicalNaN(TDouble<N> v)
{
  return v == v ? v : Broadcast<N>(std::numeric_limits<double>::quiet_NaN());
}

template <class Isa, class Stage, bool kFlags>
QOR_SIMD_INLINE void StepsLoop(const SStepParams& params, const Stage& stage,
                               const typename Stage::template TParams<>& stageParams, const double* k, double* out,
                               uint8_t* flags, size_t n)
{
  constexpr size_t N = kDoubleLanes<Isa>;
  size_t i = 0;
  if constexpr (N > 1) {
    const auto p = params.template Lanes<N>();
    const auto sp = stageParams.template Lanes<N>();
    for (; i + N <= n; i += N) {
      TInt<N> flag;
      const TDouble<N> s = ScaledSignal<N>(p, simd::Load<double, N>(k + i), flag);
      simd::Store<double, N>(out + i, CanonicalNaN<N>(stage.template Apply<N>(sp, s)));
      if constexpr (kFlags)
        StoreFlags<Isa, N>(flags + i, flag);
    }
  }
  const SStepParams p = params;
  const auto sp = stageParams;
  for (; i < n; ++i) {
    int64_t flag;
    const double s = ScaledSignal<1>(p, k[i], flag);
    simd::StoreElement<double>(out, i, CanonicalNaN<1>(stage.template Apply<1>(sp, s)));
    if constexpr (kFlags)
      flags[i] = static_cast<uint8_t>(flag);
  }
}

// qor::ConvertElement<uint64_t> of double lanes.
template <size_t N>
QOR_SIMD_INLINE simd::TVec<uint64_t, N> ToUInt64Lanes(simd::TVec<double, N> v)
{
  constexpr double kTwo63 = 9223372036854775808.0;
  const auto high = (v >= Broadcast<N>(kTwo63)) & (v < Broadcast<N>(2.0 * kTwo63));
  const auto truncated = simd::TruncI64<double, N>(high ? v - kTwo63 : v);
  const auto topBit = __builtin_convertvector(high, simd::TVec<uint64_t, N>) & Broadcast<N>(uint64_t{1} << 63);
  return __builtin_convertvector(truncated, simd::TVec<uint64_t, N>) + topBit;
}

// qor::ConvertElement<D> of the lanes of a followed by those of b.
template <class Isa, class D, size_t N>
QOR_SIMD_INLINE simd::TVec<D, 2 * N> PairLanes(simd::TVec<double, N> a, simd::TVec<double, N> b)
{
  if constexpr (std::is_same_v<D, uint64_t>)
    return simd::Concat<Isa, uint64_t, N>(ToUInt64Lanes<N>(a), ToUInt64Lanes<N>(b));
  else if constexpr (sizeof(D) < sizeof(double))
    return simd::ConvertPair<Isa, D, double, N>(a, b);
  else
    return simd::Concat<Isa, D, N>(simd::Convert<Isa, D, double, N>(a), simd::Convert<Isa, D, double, N>(b));
}

// The same stored at destination[0 .. 2N - 1].
template <class Isa, class D, size_t N>
QOR_SIMD_INLINE void StorePair(D* destination, simd::TVec<double, N> a, simd::TVec<double, N> b)
{
  simd::Store<D, 2 * N>(destination, PairLanes<Isa, D, N>(a, b));
}

template <class Isa, class D>
QOR_SIMD_INLINE void StoreLoop(D* destination, const double* values, size_t n)
{
  constexpr size_t N = kDoubleLanes<Isa>;
  size_t i = 0;
  if constexpr (N > 1) {
    for (; i + 2 * N <= n; i += 2 * N)
      StorePair<Isa, D, N>(destination + i, simd::Load<double, N>(values + i), simd::Load<double, N>(values + i + N));
  }
  for (; i < n; ++i)
    simd::StoreElement<D>(destination, i, ConvertElement<D>(values[i]));
}

// The loops compiled for each level; the packed ones are flattened so that
// everything they call is compiled for their instruction set.
template <class S>
void IntakeElements(const S* source, double* k, size_t n)
{
  IntakeLoop<SIsaNone, S>(source, k, n);
}
template <class S>
QOR_FLATTEN void IntakeSse2(const S* source, double* k, size_t n)
{
  IntakeLoop<simd::SIsaSse2, S>(source, k, n);
}
template <class S>
QOR_TARGET_AVX2 QOR_FLATTEN void IntakeAvx2(const S* source, double* k, size_t n)
{
  IntakeLoop<simd::SIsaAvx2, S>(source, k, n);
}

template <class Stage, bool kFlags>
void StepsElements(const SStepParams& p, const Stage& stage, const typename Stage::template TParams<>& sp,
                   const double* k, double* out, uint8_t* flags, size_t n)
{
  StepsLoop<SIsaNone, Stage, kFlags>(p, stage, sp, k, out, flags, n);
}
template <class Stage, bool kFlags>
QOR_FLATTEN void StepsSse2(const SStepParams& p, const Stage& stage, const typename Stage::template TParams<>& sp,
                           const double* k, double* out, uint8_t* flags, size_t n)
{
  StepsLoop<simd::SIsaSse2, Stage, kFlags>(p, stage, sp, k, out, flags, n);
}
template <class Stage, bool kFlags>
QOR_TARGET_AVX2 QOR_FLATTEN void StepsAvx2(const SStepParams& p, const Stage& stage,
                                           const typename Stage::template TParams<>& sp, const double* k, double* out,
                                           uint8_t* flags, size_t n)
{
  StepsLoop<simd::SIsaAvx2, Stage, kFlags>(p, stage, sp, k, out, flags, n);
}

template <class D>
void StoreElements(D* destination, const double* values, size_t n)
{
  StoreLoop<SIsaNone, D>(destination, values, n);
}
template <class D>
QOR_FLATTEN void StoreSse2(D* destination, const double* values, size_t n)
{
  StoreLoop<simd::SIsaSse2, D>(destination, values, n);
}
template <class D>
QOR_TARGET_AVX2 QOR_FLATTEN void StoreAvx2(D* destination, const double* values, size_t n)
{
  StoreLoop<simd::SIsaAvx2, D>(destination, values, n);
}

template <class D, class S, class Stage, bool kFlags>
struct SLoops
{
  void (*intake)(const S*, double*, size_t);
  void (*steps)(const SStepParams&, const Stage&, const typename Stage::template TParams<>&, const double*, double*,
                uint8_t*, size_t);
  void (*store)(D*, const double*, size_t);

  static SLoops For(simd::ELevel level) noexcept
  {
    switch (level) {
    case simd::ELevel::Avx2:
      return {&IntakeAvx2<S>, &StepsAvx2<Stage, kFlags>, &StoreAvx2<D>};
    case simd::ELevel::Sse2:
      return {&IntakeSse2<S>, &StepsSse2<Stage, kFlags>, &StoreSse2<D>};
    default:
      return {&IntakeElements<S>, &StepsElements<Stage, kFlags>, &StoreElements<D>};
    }
  }
};

// Blocks are used when the outputs cannot change an input before it is read
// (separate arrays, or a destination that is the source itself and no wider);
// otherwise each pixel is finished before the next is read.
template <class D, class S>
bool FitsBlocks(const D* destination, const S* source, const uint8_t* flags, size_t n) noexcept
{
  const bool inPlace =
      static_cast<const void*>(destination) == static_cast<const void*>(source) && sizeof(D) <= sizeof(S);
  const bool apart = inPlace || simd::Disjoint(destination, n * sizeof(D), source, n * sizeof(S));
  return apart && (flags == nullptr || simd::Disjoint(flags, n, source, n * sizeof(S)));
}

template <bool kFlags, class Stage, class Selector, class D, class S>
void RunBlocks(const Stage& stage, const Selector& selector, D* destination, const S* source, uint8_t* flags,
               size_t count, simd::ELevel level, size_t block)
{
  const auto loops = SLoops<D, S, Stage, kFlags>::For(level);
  alignas(64) double k[kBlock];
  alignas(64) double values[kBlock];
  const COstrelEngine* engines[kBlock];
  const COstrelEngine* current = nullptr;
  SStepParams steps;
  typename Stage::template TParams<> stageParams{};
  const auto use = [&](const COstrelEngine* engine) {
    if (engine != current) {
      current = engine;
      steps = SStepParams::Of(*engine);
      stageParams = stage.ParamsOf(*engine);
    }
  };

  for (size_t begin = 0; begin < count; begin += block) {
    const size_t n = std::min(block, count - begin);
    loops.intake(source + begin, k, n);
    double* out = values;
    if constexpr (std::is_same_v<D, double>)
      out = destination + begin; // the values are the result
    uint8_t* f = kFlags ? flags + begin : nullptr;
    const COstrelEngine* engine = selector.Select(begin, n, engines);
    if (Selector::kOneEngine || engine != nullptr) {
      use(engine);
      loops.steps(steps, stage, stageParams, k, out, f, n);
    } else if constexpr (!Selector::kOneEngine) {
      for (size_t j = 0; j < n; ++j) {
        use(engines[j]);
        StepsLoop<SIsaNone, Stage, kFlags>(steps, stage, stageParams, k + j, out + j, kFlags ? f + j : nullptr, 1);
      }
    }
    if constexpr (!std::is_same_v<D, double>)
      loops.store(destination + begin, values, n);
  }
}

// A computing kernel: count pixels through the steps and the stage with the
// selector's engines.
template <class Stage, class Selector, class D, class S>
void ConvertCounts(const Stage& stage, const Selector& selector, D* destination, const S* source, uint8_t* flags,
                   uint32_t count)
{
  if (count == 0)
    return;
  const size_t n = count;
  const bool blocks = FitsBlocks(destination, source, flags, n);
  const simd::ELevel level = blocks ? simd::GetLevel() : simd::ELevel::None;
  const size_t block = blocks ? kBlock : 1;
  if (flags != nullptr)
    RunBlocks<true>(stage, selector, destination, source, flags, n, level, block);
  else
    RunBlocks<false>(stage, selector, destination, source, flags, n, level, block);
}

template <class Stage, class TOut, class TIn, class... TStageArgs>
void TCountKernels<Stage, TOut, TIn, TStageArgs...>::One(const COstrelEngine& engine, TOut* destination,
                                                         const TIn* source, uint8_t* flags, uint32_t count,
                                                         TStageArgs... stageArgs)
{
  ConvertCounts(Stage{stageArgs...}, SOneEngine{engine}, destination, source, flags, count);
}

template <class Stage, class TOut, class TIn, class... TStageArgs>
void TCountKernels<Stage, TOut, TIn, TStageArgs...>::RangeMap(const COstrelEngine* engines, TOut* destination,
                                                              const TIn* source, const uint8_t* rangeMap,
                                                              uint8_t* flags, uint32_t count, TStageArgs... stageArgs)
{
  ConvertCounts(Stage{stageArgs...}, SRangeMapEngines{engines, rangeMap}, destination, source, flags, count);
}

template <class Stage, class TOut, class TIn, class... TStageArgs>
void TCountKernels<Stage, TOut, TIn, TStageArgs...>::Indexed(const COstrelEngine* engines, TOut* destination,
                                                             const TIn* source, const uint32_t* pixelIndex,
                                                             const uint8_t* rangeMap, uint8_t* flags, uint32_t count,
                                                             TStageArgs... stageArgs)
{
  ConvertCounts(Stage{stageArgs...}, SIndexedEngines{engines, pixelIndex, rangeMap}, destination, source, flags, count);
}

} // namespace qor::reduce::tableengine

#pragma GCC diagnostic pop
