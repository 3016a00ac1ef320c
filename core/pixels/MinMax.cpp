#include "core/pixels/MinMax.h"

#include "core/pixels/ElementConvert.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <cmath>

// Packed helpers take and return vectors by value but are always inlined.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor {

namespace {

using simd::TVec;

// Pairs for which the extremes found in the source type, converted at the
// end, are the extremes the scan finds in the result type: conversions that
// keep the order and never make distinct sources compare equal unless they
// become the very same result. The integer sources into Flt32 and Flt64 may
// round several sources to one value, but never to -0.0 or NaN, so the
// first-seen element's result is that value either way.
template <class R, class S>
inline constexpr bool kKeepsOrder = std::is_same_v<R, S> || (std::is_integral_v<S> && std::is_floating_point_v<R>) ||
                                    (std::is_same_v<S, float> && std::is_same_v<R, double>) ||
                                    (std::is_integral_v<S> && std::is_integral_v<R> && sizeof(R) > sizeof(S) &&
                                     (std::is_signed_v<R> || std::is_unsigned_v<S>));

// Element i, read without assuming the array is aligned for S.
template <class S>
QOR_SIMD_INLINE S At(const S* values, size_t i)
{
  return simd::LoadElement<S>(values, i);
}

// The reference scan in the result type.
template <class R, class S>
QOR_SIMD_INLINE void ScanInResultType(const S* values, size_t count, R& mn, R& mx)
{
  mn = mx = ConvertElement<R>(At(values, 0));
  for (size_t i = 1; i < count; ++i) {
    const R v = ConvertElement<R>(At(values, i));
    if (v > mx)
      mx = v;
    if (v < mn)
      mn = v;
  }
}

// Among lane results that compare equal to the extreme `best`, the one the
// sequential scan would keep is the first such element of the array. Lanes
// differ only for zeros of both signs; then the array is searched for the
// first element equal to best.
template <class S>
QOR_SIMD_INLINE S ResolveZeroSign(S best, const S* lanes, size_t laneCount, const S* values, size_t scanned)
{
  if constexpr (std::is_floating_point_v<S>) {
    if (best != 0)
      return best;
    bool mixed = false;
    for (size_t j = 0; j < laneCount; ++j)
      mixed |= lanes[j] == 0 && std::signbit(lanes[j]) != std::signbit(best);
    if (!mixed)
      return best;
    for (size_t i = 0; i < scanned; ++i) {
      if (At(values, i) == 0)
        return At(values, i);
    }
  }
  return best;
}

// Extremes in the source type over 4 x N lanes. Each lane sees its elements
// in ascending order and starts from element 0 (which precedes them all), so
// each lane keeps its own first-seen extreme under the strict comparisons,
// and NaN elements never enter (element 0 is not NaN here).
template <class V>
QOR_SIMD_INLINE void Update(V x, V& mn, V& mx)
{
  mx = x > mx ? x : mx;
  mn = x < mn ? x : mn;
}

template <class Isa, class S>
QOR_SIMD_INLINE void ScanPacked(const S* values, size_t count, S& outMin, S& outMax)
{
  constexpr size_t N = Isa::kBytes / sizeof(S);
  constexpr size_t K = 4;
  using V = TVec<S, N>;
  const V first = simd::Splat<S, N>(At(values, 0));
  V mn0 = first, mn1 = first, mn2 = first, mn3 = first;
  V mx0 = first, mx1 = first, mx2 = first, mx3 = first;
  size_t i = 0;
  for (; i + K * N <= count; i += K * N) {
    Update(simd::Load<S, N>(values + i), mn0, mx0);
    Update(simd::Load<S, N>(values + i + N), mn1, mx1);
    Update(simd::Load<S, N>(values + i + 2 * N), mn2, mx2);
    Update(simd::Load<S, N>(values + i + 3 * N), mn3, mx3);
  }
  const V mn[K] = {mn0, mn1, mn2, mn3};
  const V mx[K] = {mx0, mx1, mx2, mx3};
  S laneMin[K * N], laneMax[K * N];
  std::memcpy(laneMin, mn, sizeof laneMin);
  std::memcpy(laneMax, mx, sizeof laneMax);
  S lo = laneMin[0], hi = laneMax[0];
  for (size_t j = 1; j < K * N; ++j) {
    if (laneMax[j] > hi)
      hi = laneMax[j];
    if (laneMin[j] < lo)
      lo = laneMin[j];
  }
  lo = ResolveZeroSign(lo, laneMin, K * N, values, i);
  hi = ResolveZeroSign(hi, laneMax, K * N, values, i);
  for (; i < count; ++i) {
    const S v = At(values, i);
    if (v > hi)
      hi = v;
    if (v < lo)
      lo = v;
  }
  outMin = lo;
  outMax = hi;
}

template <class S>
QOR_FLATTEN void ScanPackedSse2(const S* values, size_t count, S& mn, S& mx)
{
  ScanPacked<simd::SIsaSse2>(values, count, mn, mx);
}

template <class S>
QOR_TARGET_AVX2 QOR_FLATTEN void ScanPackedAvx2(const S* values, size_t count, S& mn, S& mx)
{
  ScanPacked<simd::SIsaAvx2>(values, count, mn, mx);
}

// Whether the packed scan of S pays at this level: baseline x86-64 has no
// packed 64-bit integer comparison.
template <class S>
bool UsePacked(simd::ELevel level, size_t count)
{
  if (count < 256)
    return false;
  if constexpr (std::is_integral_v<S> && sizeof(S) == 8)
    return level == simd::ELevel::Avx2;
  return level != simd::ELevel::None;
}

} // namespace

template <class S, class R>
void GetMinMax(const S* values, uint64_t count, R* min, R* max)
{
  if (count == 0)
    return;
  const size_t n = count;
  R mn, mx;
  if constexpr (kKeepsOrder<R, S>) {
    const simd::ELevel level = simd::GetLevel();
    bool nanFirst = false;
    if constexpr (std::is_floating_point_v<S>)
      nanFirst = std::isnan(At(values, 0));
    // A NaN first stays in both outputs, which the element scan gives at once.
    if (!nanFirst && UsePacked<S>(level, n)) {
      S lo, hi;
      if (level == simd::ELevel::Avx2)
        ScanPackedAvx2(values, n, lo, hi);
      else
        ScanPackedSse2(values, n, lo, hi);
      *min = ConvertElement<R>(lo);
      *max = ConvertElement<R>(hi);
      return;
    }
  }
  ScanInResultType(values, n, mn, mx);
  *min = mn;
  *max = mx;
}

// The 80 instances: ten sources, eight result types.
// clang-format off
#define QOR_MINMAX_FOR_SOURCES(X, R) \
  X(int8_t, R) X(uint8_t, R) X(int16_t, R) X(uint16_t, R) X(int32_t, R) X(uint32_t, R) X(int64_t, R) X(uint64_t, R) \
  X(float, R) X(double, R)
// clang-format on
#define QOR_MINMAX_INSTANCE(S, R) template void GetMinMax<S, R>(const S*, uint64_t, R*, R*);
QOR_MINMAX_FOR_SOURCES(QOR_MINMAX_INSTANCE, uint8_t)
QOR_MINMAX_FOR_SOURCES(QOR_MINMAX_INSTANCE, int16_t)
QOR_MINMAX_FOR_SOURCES(QOR_MINMAX_INSTANCE, uint16_t)
QOR_MINMAX_FOR_SOURCES(QOR_MINMAX_INSTANCE, int32_t)
QOR_MINMAX_FOR_SOURCES(QOR_MINMAX_INSTANCE, uint32_t)
QOR_MINMAX_FOR_SOURCES(QOR_MINMAX_INSTANCE, float)
QOR_MINMAX_FOR_SOURCES(QOR_MINMAX_INSTANCE, double)
QOR_MINMAX_FOR_SOURCES(QOR_MINMAX_INSTANCE, int64_t)
#undef QOR_MINMAX_INSTANCE
#undef QOR_MINMAX_FOR_SOURCES

namespace {

// The switch of one result type: the element type is read once per call.
template <class R>
void MinMaxOf(const TypedPointer& array, uint64_t count, R* min, R* max)
{
  VisitNumericElementType(array.type, [&](auto tag) {
    using S = typename decltype(tag)::type;
    GetMinMax<S, R>(static_cast<const S*>(array.data), count, min, max);
  });
}

} // namespace

void TypedPointer::GetMinMax(uint64_t count, uint8_t* min, uint8_t* max) const
{
  MinMaxOf(*this, count, min, max);
}

void TypedPointer::GetMinMax(uint64_t count, int16_t* min, int16_t* max) const
{
  MinMaxOf(*this, count, min, max);
}

void TypedPointer::GetMinMax(uint64_t count, uint16_t* min, uint16_t* max) const
{
  MinMaxOf(*this, count, min, max);
}

void TypedPointer::GetMinMax(uint64_t count, int32_t* min, int32_t* max) const
{
  MinMaxOf(*this, count, min, max);
}

void TypedPointer::GetMinMax(uint64_t count, uint32_t* min, uint32_t* max) const
{
  MinMaxOf(*this, count, min, max);
}

void TypedPointer::GetMinMax(uint64_t count, float* min, float* max) const
{
  MinMaxOf(*this, count, min, max);
}

void TypedPointer::GetMinMax(uint64_t count, double* min, double* max) const
{
  MinMaxOf(*this, count, min, max);
}

void TypedPointer::GetMinMax(uint64_t count, int64_t* min, int64_t* max) const
{
  MinMaxOf(*this, count, min, max);
}

} // namespace qor
