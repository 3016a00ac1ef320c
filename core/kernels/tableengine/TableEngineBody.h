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
// element loop's bits.

#include "core/kernels/tableengine/TableEngineKernels.h"
#include "core/pixels/ElementConvert.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

// Packed helpers take and return vectors by value but are always inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

// The kernel members: every destination type with every source type.
#define QOR_TABLE_ENGINE_SOURCES(X, D)                                                                                 \
  X(D, int8_t)                                                                                                         \
  X(D, uint8_t)                                                                                                        \
  X(D, int16_t) X(D, uint16_t) X(D, int32_t) X(D, uint32_t) X(D, int64_t) X(D, uint64_t) X(D, float) X(D, double)
#define QOR_TABLE_ENGINE_PAIRS(X)                                                                                      \
  QOR_TABLE_ENGINE_SOURCES(X, int8_t)                                                                                  \
  QOR_TABLE_ENGINE_SOURCES(X, uint8_t)                                                                                 \
  QOR_TABLE_ENGINE_SOURCES(X, int16_t)                                                                                 \
  QOR_TABLE_ENGINE_SOURCES(X, uint16_t)                                                                                \
  QOR_TABLE_ENGINE_SOURCES(X, int32_t)                                                                                 \
  QOR_TABLE_ENGINE_SOURCES(X, uint32_t)                                                                                \
  QOR_TABLE_ENGINE_SOURCES(X, int64_t)                                                                                 \
  QOR_TABLE_ENGINE_SOURCES(X, uint64_t)                                                                                \
  QOR_TABLE_ENGINE_SOURCES(X, float)                                                                                   \
  QOR_TABLE_ENGINE_SOURCES(X, double)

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

template <size_t N, class T>
QOR_SIMD_INLINE auto Broadcast(T x)
{
  if constexpr (N == 1)
    return x;
  else
    return simd::Splat<T, N>(x);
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
struct SStepParams
{
  double driftGain = 1.0;
  double driftOffset = 0.0;
  double countOffset = 0.0;
  double countGain = 1.0;
  double lowThreshold = std::numeric_limits<double>::quiet_NaN();
  double highThreshold = std::numeric_limits<double>::quiet_NaN();
  double minClamp = 0.0;
  double maxClamp = 0.0;
  double signalScale = 0.0;
  double signalOffset = 0.0;

  static SStepParams Of(const COstrelEngine& engine) noexcept
  {
    SStepParams p;
    if (engine.driftModel.TCPModel == 1) {
      p.driftGain = engine.driftGain;
      p.driftOffset = engine.driftOffset;
    }
    if (engine.countCorrection.mode == 2) {
      p.countOffset = static_cast<double>(engine.countCorrection.RBFOffset);
      p.countGain = static_cast<double>(engine.countCorrection.RBFGain);
    }
    if (engine.limitsEnabled) {
      p.lowThreshold = engine.lowThreshold;
      p.highThreshold = engine.highThreshold;
    }
    p.minClamp = engine.minClamp;
    p.maxClamp = engine.maxClamp;
    p.signalScale = engine.signalScale;
    p.signalOffset = engine.signalOffset;
    return p;
  }
};

// Steps 1 (from the table index k) to 5: the scaled signal of N pixels and
// their flag bytes.
template <size_t N>
QOR_SIMD_INLINE TDouble<N> ScaledSignal(const SStepParams& p, TDouble<N> k, TInt<N>& flag)
{
  using V = TDouble<N>;
  const auto valid = k > Broadcast<N>(0.0);
  V v = valid ? k : Broadcast<N>(-1.0);
  const V drifted = v * p.driftGain + p.driftOffset;
  v = valid ? drifted : v;
  const V corrected = (v - p.countOffset) * p.countGain;
  v = valid ? corrected : v;

  const auto tested = (v <= Broadcast<N>(p.lowThreshold)) | (v >= Broadcast<N>(p.highThreshold));
  const auto high = v > Broadcast<N>(p.maxClamp);
  const auto low = v < Broadcast<N>(p.minClamp);
  const V limited = high ? Broadcast<N>(p.maxClamp) : (low ? Broadcast<N>(p.minClamp) : v);
  v = tested ? limited : v;

  const TInt<N> rangeFlag =
      high ? Broadcast<N>(int64_t{4}) : (low ? Broadcast<N>(int64_t{2}) : Broadcast<N>(int64_t{1}));
  flag = (valid ? Broadcast<N>(int64_t{0}) : Broadcast<N>(int64_t{0x20})) |
         (tested ? rangeFlag : Broadcast<N>(int64_t{0}));
  return v * p.signalScale - p.signalOffset;
}

// ---------------------------------------------------------------------------
// Stages: what a family makes of the scaled signal.

struct SScaledStage
{
  struct SParams
  {
  };
  SParams ParamsOf(const COstrelEngine&) const noexcept { return {}; }

  template <size_t N>
  QOR_SIMD_INLINE TDouble<N> Apply(const SParams&, TDouble<N> s) const
  {
    return s;
  }
};

struct SCorrectedStage
{
  struct SParams
  {
    double c0 = 0.0;
    double c1 = 0.0;
    double c2 = 0.0;
  };
  SParams ParamsOf(const COstrelEngine& engine) const noexcept
  {
    return {engine.signalToRadiance[0], engine.signalToRadiance[1], engine.signalToRadiance[2]};
  }

  template <size_t N>
  QOR_SIMD_INLINE TDouble<N> Apply(const SParams& c, TDouble<N> s) const
  {
    return ApplyOutputCorrection(s, c.c0, c.c1, c.c2);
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
// single precision).
struct SPlanck
{
  double R = 0.0;
  double B = 0.0;
  double F = 0.0;
  double guard = 1.0002;

  static SPlanck Of(const COstrelEngine& engine) noexcept
  {
    const SOstrelCalibration& c = engine.calibration;
    return {c.R, c.B, c.F, c.F <= 1.0f ? 1.0002 : static_cast<double>(c.F) * 1.0002};
  }
};

// Temperature in a scale: the maximum takes a when a >= guard (a NaN a takes
// the guard); T * scale - offset with (1, 273.15) for Celsius, (1.8, 459.67)
// for Fahrenheit, (1.8, 0) for Rankine and (1, 0) otherwise, which is exactly
// T - 273.15, T * 1.8 - 459.67, T * 1.8 and T.
struct STemperatureStage
{
  ETempType tempType = ETempType::Kelvin;

  struct SParams
  {
    SPlanck planck;
    double scale = 1.0;
    double offset = 0.0;
  };
  SParams ParamsOf(const COstrelEngine& engine) const noexcept
  {
    SParams p{SPlanck::Of(engine), 1.0, 0.0};
    switch (tempType) {
    case ETempType::Celsius:
      p.offset = 273.15;
      break;
    case ETempType::Fahrenheit:
      p.scale = 1.8;
      p.offset = 459.67;
      break;
    case ETempType::Rankine:
      p.scale = 1.8;
      break;
    default:
      break;
    }
    return p;
  }

  template <size_t N>
  QOR_SIMD_INLINE TDouble<N> Apply(const SParams& p, TDouble<N> d) const
  {
    const auto positive = d > Broadcast<N>(0.0);
    const TDouble<N> a = p.planck.R / d + p.planck.F;
    const TDouble<N> guard = Broadcast<N>(p.planck.guard);
    const TDouble<N> argument = a >= guard ? a : guard;
    const TDouble<N> kelvin = positive ? p.planck.B / LogWhere<N>(positive, argument) : Broadcast<N>(0.0);
    return kelvin * p.scale - p.offset;
  }
};

// The per-count table's temperature: the larger of guard and x, where a NaN
// x stays, then Celsius.
struct STableCelsiusStage
{
  using SParams = SPlanck;
  SParams ParamsOf(const COstrelEngine& engine) const noexcept { return SPlanck::Of(engine); }

  template <size_t N>
  QOR_SIMD_INLINE TDouble<N> Apply(const SParams& p, TDouble<N> s) const
  {
    const auto positive = s > Broadcast<N>(0.0);
    const TDouble<N> x = p.R / s + p.F;
    const TDouble<N> guard = Broadcast<N>(p.guard);
    const TDouble<N> argument = guard > x ? guard : x;
    const TDouble<N> kelvin = positive ? p.B / LogWhere<N>(positive, argument) : Broadcast<N>(0.0);
    return kelvin - 273.15;
  }
};

// ---------------------------------------------------------------------------
// Selectors: the engine of each pixel of a block. Select answers the engine
// when every pixel of the block uses the same one; otherwise it writes each
// pixel's engine into `engines` and answers null.

struct SOneEngine
{
  const COstrelEngine& engine;

  const COstrelEngine* Select(size_t, size_t, const COstrelEngine**) const noexcept { return &engine; }
};

// engines[rangeMap[i]].
struct SRangeMapEngines
{
  const COstrelEngine* engines;
  const uint8_t* rangeMap;

  const COstrelEngine* Select(size_t begin, size_t n, const COstrelEngine** out) const noexcept
  {
    const uint8_t* range = rangeMap + begin;
    unsigned differ = 0;
    for (size_t j = 0; j < n; ++j)
      differ |= unsigned(range[j] ^ range[0]);
    if (differ == 0)
      return engines + range[0];
    for (size_t j = 0; j < n; ++j)
      out[j] = engines + range[j];
    return nullptr;
  }
};

// engines[rangeMap[pixelIndex[i]]]: one read of each map per entry.
struct SIndexedEngines
{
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
    index = __builtin_convertvector(simd::TruncI32<Isa, double, N>(index), V);
  }
  return valid ? index : Broadcast<N>(0.0);
}

template <class Isa, class S>
QOR_SIMD_INLINE void IntakeLoop(const S* source, double* k, size_t n)
{
  constexpr size_t N = kDoubleLanes<Isa>;
  size_t i = 0;
  if constexpr (N > 1) {
    for (; i + N <= n; i += N) {
      const auto x = simd::Convert<Isa, double, S, N>(simd::Load<S, N>(source + i));
      simd::Store<double, N>(k + i, TableIndexLanes<Isa, S, N>(x));
    }
  }
  for (; i < n; ++i)
    k[i] = static_cast<double>(ClampCountToTableIndex(simd::LoadElement<S>(source, i)));
}

template <size_t N>
QOR_SIMD_INLINE void StoreFlags(uint8_t* flags, simd::TVec<int64_t, N> flag)
{
  simd::Store<uint8_t, N>(flags, __builtin_convertvector(flag, simd::TVec<uint8_t, N>));
}

template <class Isa, class Stage, bool kFlags>
QOR_SIMD_INLINE void StepsLoop(const SStepParams& p, const Stage& stage, const typename Stage::SParams& sp,
                               const double* k, double* out, uint8_t* flags, size_t n)
{
  constexpr size_t N = kDoubleLanes<Isa>;
  size_t i = 0;
  if constexpr (N > 1) {
    for (; i + N <= n; i += N) {
      TInt<N> flag;
      const TDouble<N> s = ScaledSignal<N>(p, simd::Load<double, N>(k + i), flag);
      simd::Store<double, N>(out + i, stage.template Apply<N>(sp, s));
      if constexpr (kFlags)
        StoreFlags<N>(flags + i, flag);
    }
  }
  for (; i < n; ++i) {
    int64_t flag;
    const double s = ScaledSignal<1>(p, k[i], flag);
    simd::StoreElement<double>(out, i, stage.template Apply<1>(sp, s));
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

template <class Isa, class D>
QOR_SIMD_INLINE void StoreLoop(D* destination, const double* values, size_t n)
{
  constexpr size_t N = kDoubleLanes<Isa>;
  size_t i = 0;
  if constexpr (N > 1) {
    for (; i + 2 * N <= n; i += 2 * N) {
      const auto a = simd::Load<double, N>(values + i);
      const auto b = simd::Load<double, N>(values + i + N);
      if constexpr (std::is_same_v<D, uint64_t>) {
        simd::Store<uint64_t, N>(destination + i, ToUInt64Lanes<N>(a));
        simd::Store<uint64_t, N>(destination + i + N, ToUInt64Lanes<N>(b));
      } else if constexpr (sizeof(D) < sizeof(double)) {
        simd::Store<D, 2 * N>(destination + i, simd::ConvertPair<Isa, D, double, N>(a, b));
      } else {
        simd::Store<D, N>(destination + i, simd::Convert<Isa, D, double, N>(a));
        simd::Store<D, N>(destination + i + N, simd::Convert<Isa, D, double, N>(b));
      }
    }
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
void StepsElements(const SStepParams& p, const Stage& stage, const typename Stage::SParams& sp, const double* k,
                   double* out, uint8_t* flags, size_t n)
{
  StepsLoop<SIsaNone, Stage, kFlags>(p, stage, sp, k, out, flags, n);
}
template <class Stage, bool kFlags>
QOR_FLATTEN void StepsSse2(const SStepParams& p, const Stage& stage, const typename Stage::SParams& sp, const double* k,
                           double* out, uint8_t* flags, size_t n)
{
  StepsLoop<simd::SIsaSse2, Stage, kFlags>(p, stage, sp, k, out, flags, n);
}
template <class Stage, bool kFlags>
QOR_TARGET_AVX2 QOR_FLATTEN void StepsAvx2(const SStepParams& p, const Stage& stage, const typename Stage::SParams& sp,
                                           const double* k, double* out, uint8_t* flags, size_t n)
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
  void (*steps)(const SStepParams&, const Stage&, const typename Stage::SParams&, const double*, double*, uint8_t*,
                size_t);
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
  typename Stage::SParams stageParams{};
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
    if (const COstrelEngine* engine = selector.Select(begin, n, engines)) {
      use(engine);
      loops.steps(steps, stage, stageParams, k, out, f, n);
    } else {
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

} // namespace qor::reduce::tableengine

#pragma GCC diagnostic pop
