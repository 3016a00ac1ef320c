/*
 * Evaluates a user polynomial of radiance divided by emissivity and turns the resulting Celsius
 * value into the requested unit. For orders 1 to 6 the main kernel fixes unit, order and
 * instruction level before its loop starts; other non-negative orders use a pow() sum. The
 * multi-range kernel looks up a polynomial per pixel and takes the pow() sum for every order it
 * accepts. The region kernel asks a Select object for the polynomial and calls the scalar
 * UserPolyRadianceToTemperature.
 */
#pragma once

// The templates of the user polynomial's temperature kernels
// (UserPolyTemperatureKernels.h), for their sources only. The whole-frame
// and listed-pixel kernel, over six orders, four units and two instruction
// levels, is instantiated in the units in polytemp/, one (positions, source,
// destination) combination each, so that they compile in parallel (in one
// unit they took minutes at -O2); the declarations at the end keep every
// other includer from instantiating it again.

#include "core/kernels/userconv/UserConversionBody.h"
#include "core/kernels/userconv/UserPolyTemperatureKernels.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <cmath>
#include <cstring>

namespace qor::reduce::userconv::polytemp {

// Four elements per iteration of the loops for orders 1 to 6.
constexpr uint32_t kGroup = 4;
using TLanes = simd::TVec<double, kGroup>;

// ---- Orders 1 to 6: running powers, four lanes at a time ----

// Celsius to the unit, lane by lane the operations of TemperatureFromCelsius.
template <int32_t Unit, class V>
QOR_SIMD_INLINE V LanesFromCelsius(V t)
{
  // The grouping of each expression fixes its rounding, so it has to stay as in the scalar
  // function. For t = 100 the branches give 212, 373.15, 671.67 and, for any other unit, 100.
  if constexpr (Unit == 1)
    return t * 1.8 + 32.0;
  else if constexpr (Unit == 2)
    return t + 273.15;
  else if constexpr (Unit == 3)
    return (t + 273.15) * 1.8;
  else
    return t;
}

// UserPolyRadianceToTemperature of orders 1 to 6 on a double or on lanes.
template <int32_t Order, int32_t Unit, class V>
QOR_SIMD_INLINE V PolyTemperature(V radiance, const double* c, double emissivity)
{
  const V y = radiance / emissivity;
  // Terms are added from the lowest power up; Horner form would round differently. With radiance
  // 2, emissivity 0.5 and c = {10, 2, 0.5}, y is 4, t starts at 18, power becomes 16 and t ends at
  // 26, which Unit 1 turns into 78.8.
  V t = y * c[1] + c[0];
  V power = y;
  for (int32_t k = 2; k <= Order; ++k) {
    power = power * y;
    t = t + power * c[k];
  }
  return LanesFromCelsius<Unit>(t);
}

template <class TIn, class TPositions>
QOR_SIMD_INLINE TLanes LoadLanes(const TIn* src, const TPositions& positions, uint32_t k)
{
  if constexpr (TPositions::kListed) {
    return TLanes{static_cast<double>(src[positions(k)]), static_cast<double>(src[positions(k + 1)]),
                  static_cast<double>(src[positions(k + 2)]), static_cast<double>(src[positions(k + 3)])};
  } else {
    simd::TVec<TIn, kGroup> v;
    // memcpy lets src + k have any element alignment. It reads four whole elements, so k + 3 must
    // lie inside the source.
    std::memcpy(&v, src + k, sizeof v);
    return __builtin_convertvector(v, TLanes);
  }
}

template <class TOut>
QOR_SIMD_INLINE void StoreLanes(TOut* dst, TLanes v)
{
  const auto out = __builtin_convertvector(v, simd::TVec<TOut, kGroup>);
  std::memcpy(dst, &out, sizeof out);
}

template <int32_t Order, int32_t Unit, class TIn, class TOut, class TPositions>
QOR_SIMD_INLINE uint32_t PolyGroups(TOut* dst, const TIn* src, const TPositions& positions, uint32_t count,
                                    const double* c, double emissivity)
{
  uint32_t k = 0;
  // Takes full groups and leaves the rest to the caller: with count 10 it runs at k = 0 and 4 and
  // returns 8. Each group is loaded before it is stored, so a whole-frame conversion in place
  // works when both types are equal.
  for (; k + kGroup <= count; k += kGroup)
    StoreLanes(dst + k, PolyTemperature<Order, Unit>(LoadLanes(src, positions, k), c, emissivity));
  return k;
}

template <int32_t Order, int32_t Unit, class TIn, class TOut, class TPositions>
QOR_FLATTEN uint32_t PolyGroupsSse2(TOut* dst, const TIn* src, const TPositions& positions, uint32_t count,
                                    const double* c, double emissivity)
{
  return PolyGroups<Order, Unit>(dst, src, positions, count, c, emissivity);
}

// May be entered only on a processor with AVX2, since it can contain instructions others do not
// have; the switch in PolyLoop is the gate.
template <int32_t Order, int32_t Unit, class TIn, class TOut, class TPositions>
QOR_TARGET_AVX2 QOR_FLATTEN uint32_t PolyGroupsAvx2(TOut* dst, const TIn* src, const TPositions& positions,
                                                    uint32_t count, const double* c, double emissivity)
{
  return PolyGroups<Order, Unit>(dst, src, positions, count, c, emissivity);
}

// The groups at the process's SIMD level, then the rest one by one.
template <int32_t Order, int32_t Unit, class TIn, class TOut, class TPositions>
void PolyLoop(TOut* dst, const TIn* src, const TPositions& positions, uint32_t count, const double* c,
              double emissivity)
{
  uint32_t k = 0;
  switch (simd::GetLevel()) {
  case simd::ELevel::Avx2:
    k = PolyGroupsAvx2<Order, Unit>(dst, src, positions, count, c, emissivity);
    break;
  case simd::ELevel::Sse2:
    k = PolyGroupsSse2<Order, Unit>(dst, src, positions, count, c, emissivity);
    break;
  case simd::ELevel::None:
    break;
  }
  for (; k < count; ++k)
    dst[k] = static_cast<TOut>(PolyTemperature<Order, Unit>(static_cast<double>(src[positions(k)]), c, emissivity));
}

template <int32_t Unit, class TIn, class TOut, class TPositions>
void PolyLoopForOrder(int32_t order, TOut* dst, const TIn* src, const TPositions& positions, uint32_t count,
                      const double* c, double emissivity)
{
  switch (order) {
  case 1:
    return PolyLoop<1, Unit>(dst, src, positions, count, c, emissivity);
  case 2:
    return PolyLoop<2, Unit>(dst, src, positions, count, c, emissivity);
  case 3:
    return PolyLoop<3, Unit>(dst, src, positions, count, c, emissivity);
  case 4:
    return PolyLoop<4, Unit>(dst, src, positions, count, c, emissivity);
  case 5:
    return PolyLoop<5, Unit>(dst, src, positions, count, c, emissivity);
  // Stands for order 6. The caller lets only 1 to 6 through; a higher order arriving here would
  // lose its upper terms.
  default:
    return PolyLoop<6, Unit>(dst, src, positions, count, c, emissivity);
  }
}

// ---- Orders 0 and from 7 up: the pow() sum in the destination type ----

template <class TOut>
TOut PowerSum(double radiance, const double* c, int32_t order, double emissivity)
{
  const double y = radiance / emissivity;
  TOut sum = 0;
  // Each term is computed in double but rounded to TOut before it is added, so a float destination
  // accumulates in float and its last digits can differ from a double sum. For order 0 the single
  // term is pow(y, 0) * c[0], which is c[0] even when the radiance is NaN.
  for (int32_t j = 0; j <= order; ++j)
    sum = sum + static_cast<TOut>(std::pow(y, static_cast<double>(j)) * c[j]);
  return sum;
}

template <class TOut>
TOut PowerSumTemperature(double radiance, const double* c, int32_t order, double emissivity, int32_t unit)
{
  const TOut sum = PowerSum<TOut>(radiance, c, order, emissivity);
  if (unit < 1 || unit > 3)
    return sum;
  return static_cast<TOut>(TemperatureFromCelsius(static_cast<double>(sum), unit));
}

template <class TIn, class TOut, class TPositions>
void UserPolyToTemperatureKernel(TOut* dst, const TIn* src, const TPositions& positions, uint32_t count,
                                 const double* coeffs, int32_t order, double emissivity, int32_t unit)
{
  if (order >= 1 && order <= 6) {
    VisitUnit(unit, [&](auto u) { PolyLoopForOrder<u.value>(order, dst, src, positions, count, coeffs, emissivity); });
  } else if (order < 0) {
    // A negative order has no terms, so the sum is 0 Celsius and neither source nor coefficients
    // are read. The constant is converted once, to 32 for unit 1 or 273.15 for unit 2.
    const TOut zero = static_cast<TOut>(TemperatureFromCelsius(0.0, unit));
    for (uint32_t k = 0; k < count; ++k)
      dst[k] = zero;
  } else {
    for (uint32_t k = 0; k < count; ++k)
      dst[k] = PowerSumTemperature<TOut>(static_cast<double>(src[positions(k)]), coeffs, order, emissivity, unit);
  }
}

// Source element k, range byte at position(k).
template <class TIn, class TOut, class TPositions>
bool UserPolyToTemperatureMultiRangeKernel(TOut* dst, const TIn* src, const TPositions& positions,
                                           const uint8_t* rangeMap, uint32_t count, const double* const* coeffTable,
                                           const int32_t* orders, double emissivity, int32_t unit)
{
  for (uint32_t k = 0; k < count; ++k) {
    const uint32_t r = rangeMap[positions(k)];
    // The bound is tested first because r indexes orders. Order 0 is refused here, although the
    // single-polynomial kernel accepts it. Returning leaves elements 0 to k - 1 already written,
    // so after false the destination may be partly filled.
    if (r >= kUserPolyBufferRanges || orders[r] <= 0)
      return false;
    dst[k] = PowerSumTemperature<TOut>(static_cast<double>(src[k]), coeffTable[r], orders[r], emissivity, unit);
  }
  return true;
}

// ---- Regions ----

struct SOnePolynomial
{
  // Select hands out this one pair for whatever position is asked and always succeeds, so the
  // region kernel can treat it like SRangePolynomials.
  const double* coeffs;
  int32_t order;
  bool Select(uint32_t, const double*& c, int32_t& n) const
  {
    c = coeffs;
    n = order;
    return true;
  }
};

struct SRangePolynomials
{
  const uint8_t* rangeMap;
  const double* const* coeffTable;
  const int32_t* orders;
  bool Select(uint32_t p, const double*& c, int32_t& n) const
  {
    const uint32_t r = rangeMap[p];
    // Rejecting before the table reads keeps r inside coeffTable and orders. The order found there
    // is passed on unchecked.
    if (r >= kUserRangeSlots)
      return false;
    c = coeffTable[r];
    n = orders[r];
    return true;
  }
};

template <class TIn, class TOut, class TRegion, class TPolynomials>
void UserPolyToTemperatureRegionKernel(const TIn* src, TOut* dst, const TRegion& region,
                                       const TPolynomials& polynomials, double emissivity, int32_t unit)
{
  uint32_t i = 0;
  region.ForEach([&](uint32_t p) {
    const double* c = nullptr;
    int32_t n = 0;
    // i advances for rejected pixels too, so element i stays tied to the i-th visited pixel. A
    // pixel without a polynomial gets kNoValue and the loop goes on, whereas the multi-range
    // kernel stops at the first one it refuses.
    dst[i++] =
        polynomials.Select(p, c, n)
            ? static_cast<TOut>(UserPolyRadianceToTemperature(static_cast<double>(src[p]), c, n, emissivity, unit))
            : kNoValue<TOut>;
  });
}

// The kernel of one (source, destination, positions) combination.
#define QOR_USER_POLY_TEMPERATURE_KERNEL(TIn, TOut, TPositions)                                                        \
  void UserPolyToTemperatureKernel<TIn, TOut, TPositions>(TOut*, const TIn*, const TPositions&, uint32_t,              \
                                                          const double*, int32_t, double, int32_t)

// Two sources, two destinations and two position types make eight combinations. A new one also
// needs an explicit instantiation in some unit, or linking fails. The multi-range and region
// kernels are not declared here, so their users instantiate them.
extern template QOR_USER_POLY_TEMPERATURE_KERNEL(float, float, SAllPixels);
extern template QOR_USER_POLY_TEMPERATURE_KERNEL(float, double, SAllPixels);
extern template QOR_USER_POLY_TEMPERATURE_KERNEL(double, float, SAllPixels);
extern template QOR_USER_POLY_TEMPERATURE_KERNEL(double, double, SAllPixels);
extern template QOR_USER_POLY_TEMPERATURE_KERNEL(float, float, SListedPixels);
extern template QOR_USER_POLY_TEMPERATURE_KERNEL(float, double, SListedPixels);
extern template QOR_USER_POLY_TEMPERATURE_KERNEL(double, float, SListedPixels);
extern template QOR_USER_POLY_TEMPERATURE_KERNEL(double, double, SListedPixels);

} // namespace qor::reduce::userconv::polytemp
