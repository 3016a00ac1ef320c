/*
 * Defines the sixteen templates that UserPolynomialKernel.h only declares, and the macro that
 * instantiates them for one type pair. Each template is a thin adapter: it wraps its arguments in
 * small policy objects for position, offset and limits, then makes one call to
 * UserPolynomialKernel (one model) or UserPolynomialRangeKernel (one model per range). The loop
 * and the arithmetic therefore live in those two functions, and a form differs from its neighbours
 * only in the policies it picks. Code that includes just the declarations links against the
 * macro's instantiations, so a new form needs its definition here and a matching entry in the
 * macro.
 */
#pragma once

// The typed forms of the user polynomial kernel (UserPolynomialKernel.h)
// and QOR_USER_POLYNOMIAL_FORMS(TOut, TIn), their explicit instantiations
// for one pair, for the units in forms/ only: each instantiates the pairs
// of one source type, so that the eighteen pairs compile in parallel (in one
// unit they took minutes at -O2).

#include "core/kernels/userpoly/UserPolynomialBody.h"
#include "core/kernels/userpoly/UserPolynomialKernel.h"

namespace qor::reduce {

using namespace userpoly;

// The overloads are told apart by the offset argument alone: nullptr selects this one and 0.0 the
// value overload, while a literal integer 0 converts equally well to both and does not compile.
template <class TOut, class TIn>
void ApplyPolynomial(TOut* dst, const TIn* src, uint32_t count, const double* coeffs, int32_t order,
                     const double* offsetMap, double scale)
{
  // SContiguous makes element i of the source, and of the offset map, feed dst[i]. SNoLimits
  // leaves the limit test out, which is why this form takes no flags array.
  UserPolynomialKernel(dst, SArraySource<TIn>{src}, SContiguous{}, count, coeffs, order, SOffsetMap{offsetMap}, scale,
                       SNoLimits{});
}

// The same conversion with one offset for the whole buffer. It counts only for the orders -1 and
// -2; with any other order the argument has no influence on the result.
template <class TOut, class TIn>
void ApplyPolynomial(TOut* dst, const TIn* src, uint32_t count, const double* coeffs, int32_t order, double offset,
                     double scale)
{
  // SOffsetValue has no null state as the map has, so a caller without an offset passes 0.0, and
  // subtracting that leaves the count unchanged.
  UserPolynomialKernel(dst, SArraySource<TIn>{src}, SContiguous{}, count, coeffs, order, SOffsetValue{offset}, scale,
                       SNoLimits{});
}

// The count is the length of the index list, not of the frame: with indices {5, 2, 5} and count 3,
// dst needs three elements while src must reach at least element 5.
template <class TOut, class TIn>
void ApplyPolynomialAt(TOut* dst, const TIn* src, const uint32_t* indices, uint32_t count, const double* coeffs,
                       int32_t order, const double* offsetMap, double scale)
{
  // SIndexed applies to the inputs only. For indices {5, 2, 5}, dst[1] comes from src[2] and
  // offsetMap[2], and dst[0] and dst[2] receive the same value.
  UserPolynomialKernel(dst, SArraySource<TIn>{src}, SIndexed{indices}, count, coeffs, order, SOffsetMap{offsetMap},
                       scale, SNoLimits{});
}

// Unlike the whole-buffer forms, this one cannot convert in place even for equal types: with
// indices {1, 0} the write to dst[0] would replace src[0] before the second step reads it.
template <class TOut, class TIn>
void ApplyPolynomialAt(TOut* dst, const TIn* src, const uint32_t* indices, uint32_t count, const double* coeffs,
                       int32_t order, double offset, double scale)
{
  // With a single offset value, the source is the only input looked up through the index list.
  UserPolynomialKernel(dst, SArraySource<TIn>{src}, SIndexed{indices}, count, coeffs, order, SOffsetValue{offset},
                       scale, SNoLimits{});
}

// rangeLow and rangeHigh bound the converted value and have nothing to do with the range numbers
// of the per-range forms. The limits apply after scale and offset, so they are given in the units
// of the output, not in counts.
template <class TOut, class TIn>
void ApplyPolynomialClamped(TOut* dst, const TIn* src, uint8_t* flags, uint32_t count, double rangeLow,
                            double rangeHigh, double clampLow, double clampHigh, const double* coeffs, int32_t order,
                            const double* offsetMap, double scale)
{
  // The four limits are all doubles, so a swapped pair in this list would still compile; the order
  // must stay window low, window high, clamp low, clamp high. With 0, 5000, 100 and 4000, a result
  // of 4500 is stored as 4000 with flag 4, 50 becomes 100 with flag 2, 2000 stays with flag 1, and
  // 6000 stays without a flag.
  UserPolynomialKernel(dst, SArraySource<TIn>{src}, SContiguous{}, count, coeffs, order, SOffsetMap{offsetMap}, scale,
                       SLimits{flags, rangeLow, rangeHigh, clampLow, clampHigh});
}

// An order below -2 returns with both dst and flags untouched, so zeroed flags alone do not show
// whether a conversion took place: a value outside the window leaves its flag at zero too.
template <class TOut, class TIn>
void ApplyPolynomialClamped(TOut* dst, const TIn* src, uint8_t* flags, uint32_t count, double rangeLow,
                            double rangeHigh, double clampLow, double clampHigh, const double* coeffs, int32_t order,
                            double offset, double scale)
{
  // Limits and offset are independent policies: the test looks at the finished value in dst,
  // whichever way the offset was supplied.
  UserPolynomialKernel(dst, SArraySource<TIn>{src}, SContiguous{}, count, coeffs, order, SOffsetValue{offset}, scale,
                       SLimits{flags, rangeLow, rangeHigh, clampLow, clampHigh});
}

// The flags array is as compact as dst and needs count elements, not one per frame pixel.
template <class TOut, class TIn>
void ApplyPolynomialClampedAt(TOut* dst, const TIn* src, uint8_t* flags, const uint32_t* indices, uint32_t count,
                              double rangeLow, double rangeHigh, double clampLow, double clampHigh,
                              const double* coeffs, int32_t order, const double* offsetMap, double scale)
{
  // For indices {7, 3}, src[7] and offsetMap[7] give dst[0] and the test result goes to flags[0];
  // flags[7] is not involved. An index that occurs twice gets a separate flag at each of its
  // places in the list.
  UserPolynomialKernel(dst, SArraySource<TIn>{src}, SIndexed{indices}, count, coeffs, order, SOffsetMap{offsetMap},
                       scale, SLimits{flags, rangeLow, rangeHigh, clampLow, clampHigh});
}

// For the orders -1 and -2 the single offset is subtracted whatever pixel an index names, so
// repeated indices give equal values and equal limit decisions.
template <class TOut, class TIn>
void ApplyPolynomialClampedAt(TOut* dst, const TIn* src, uint8_t* flags, const uint32_t* indices, uint32_t count,
                              double rangeLow, double rangeHigh, double clampLow, double clampHigh,
                              const double* coeffs, int32_t order, double offset, double scale)
{
  // The window test is strict at both ends: a result equal to rangeLow or rangeHigh is neither
  // clamped nor flagged.
  UserPolynomialKernel(dst, SArraySource<TIn>{src}, SIndexed{indices}, count, coeffs, order, SOffsetValue{offset},
                       scale, SLimits{flags, rangeLow, rangeHigh, clampLow, clampHigh});
}

// Here both offset parameters are pointers, so a bare nullptr matches both overloads and does not
// compile; a caller without offsets has to pass a typed pointer. In this overload, a null entry
// inside the table means no offset for that range.
template <class TOut, class TIn>
void ApplyPolynomialByRange(TOut* dst, const TIn* src, const uint8_t* rangeIndex, uint32_t count,
                            const double* const* coeffsByRange, const int32_t* orderByRange,
                            const double* const* offsetMapByRange, const double* scaleByRange)
{
  // The range kernel takes src as a plain pointer, where the one-model kernel takes it wrapped in
  // SArraySource. The tables go through whole because the range, and with it the order, can change
  // from one element to the next.
  UserPolynomialRangeKernel(dst, src, SContiguous{}, rangeIndex, count, coeffsByRange, orderByRange,
                            SRangeOffsetMaps{offsetMapByRange}, scaleByRange, SNoLimits{});
}

// offsetByRange holds one number per range, not one per pixel; a per-pixel map of the same pointer
// type would also compile here and be read by range number.
template <class TOut, class TIn>
void ApplyPolynomialByRange(TOut* dst, const TIn* src, const uint8_t* rangeIndex, uint32_t count,
                            const double* const* coeffsByRange, const int32_t* orderByRange,
                            const double* offsetByRange, const double* scaleByRange)
{
  // An element with rangeIndex 2 uses coeffsByRange[2], orderByRange[2], offsetByRange[2] and
  // scaleByRange[2], so each table must reach the highest range number that occurs in the data.
  UserPolynomialRangeKernel(dst, src, SContiguous{}, rangeIndex, count, coeffsByRange, orderByRange,
                            SRangeOffsetValues{offsetByRange}, scaleByRange, SNoLimits{});
}

// rangeIndex is laid out like the frame, not like the index list, so it is read at the listed
// position.
template <class TOut, class TIn>
void ApplyPolynomialByRangeAt(TOut* dst, const TIn* src, const uint32_t* indices, const uint8_t* rangeIndex,
                              uint32_t count, const double* const* coeffsByRange, const int32_t* orderByRange,
                              const double* const* offsetMapByRange, const double* scaleByRange)
{
  // Two lookups follow one another: for indices {4, 9} with rangeIndex[9] = 2, dst[1] is computed
  // from src[9] with the model of range 2 and, for the orders -1 and -2, offsetMapByRange[2][9].
  UserPolynomialRangeKernel(dst, src, SIndexed{indices}, rangeIndex, count, coeffsByRange, orderByRange,
                            SRangeOffsetMaps{offsetMapByRange}, scaleByRange, SNoLimits{});
}

// Only the ranges of the listed pixels matter; the table entries of a range that no index reaches
// are not needed for the result.
template <class TOut, class TIn>
void ApplyPolynomialByRangeAt(TOut* dst, const TIn* src, const uint32_t* indices, const uint8_t* rangeIndex,
                              uint32_t count, const double* const* coeffsByRange, const int32_t* orderByRange,
                              const double* offsetByRange, const double* scaleByRange)
{
  // The offset follows the range number alone here, so pixels of one range share it wherever they
  // lie in the frame.
  UserPolynomialRangeKernel(dst, src, SIndexed{indices}, rangeIndex, count, coeffsByRange, orderByRange,
                            SRangeOffsetValues{offsetByRange}, scaleByRange, SNoLimits{});
}

// In the clamped per-range forms the value overload comes before the map overload, the reverse of
// the forms above. The compiler matches by signature, so the order has no effect, but it is easy
// to edit the wrong one.
template <class TOut, class TIn>
void ApplyPolynomialByRangeClamped(TOut* dst, const TIn* src, uint8_t* flags, const uint8_t* rangeIndex, uint32_t count,
                                   const double* rangeLowByRange, const double* rangeHighByRange,
                                   const double* clampLowByRange, const double* clampHighByRange,
                                   const double* const* coeffsByRange, const int32_t* orderByRange,
                                   const double* offsetByRange, const double* scaleByRange)
{
  // SRangeLimits takes four tables of the same type, so their order here matters as it does in
  // SLimits. dst should hold initialised values if a range may have an order below -2, since the
  // limit test then reads and may clamp what was there before.
  UserPolynomialRangeKernel(dst, src, SContiguous{}, rangeIndex, count, coeffsByRange, orderByRange,
                            SRangeOffsetValues{offsetByRange}, scaleByRange,
                            SRangeLimits{flags, rangeLowByRange, rangeHighByRange, clampLowByRange, clampHighByRange});
}

// Differs from the overload above in one level of indirection: offsetMapByRange[r] is itself a map
// over the frame, and a null entry means no offset for range r.
template <class TOut, class TIn>
void ApplyPolynomialByRangeClamped(TOut* dst, const TIn* src, uint8_t* flags, const uint8_t* rangeIndex, uint32_t count,
                                   const double* rangeLowByRange, const double* rangeHighByRange,
                                   const double* clampLowByRange, const double* clampHighByRange,
                                   const double* const* coeffsByRange, const int32_t* orderByRange,
                                   const double* const* offsetMapByRange, const double* scaleByRange)
{
  // Window and clamp limits come from the element's own range, so the same value can be clamped in
  // one range and pass in another: 4500 becomes 4000 where clampHighByRange is 4000, and stays
  // where it is 5000 and the window is wide enough.
  UserPolynomialRangeKernel(dst, src, SContiguous{}, rangeIndex, count, coeffsByRange, orderByRange,
                            SRangeOffsetMaps{offsetMapByRange}, scaleByRange,
                            SRangeLimits{flags, rangeLowByRange, rangeHighByRange, clampLowByRange, clampHighByRange});
}

// Three layouts meet in this form: src and rangeIndex follow the frame, dst and flags follow the
// index list, and the parameter tables follow the range number.
template <class TOut, class TIn>
void ApplyPolynomialByRangeClampedAt(TOut* dst, const TIn* src, uint8_t* flags, const uint32_t* indices,
                                     const uint8_t* rangeIndex, uint32_t count, const double* rangeLowByRange,
                                     const double* rangeHighByRange, const double* clampLowByRange,
                                     const double* clampHighByRange, const double* const* coeffsByRange,
                                     const int32_t* orderByRange, const double* offsetByRange,
                                     const double* scaleByRange)
{
  // For indices {8} with rangeIndex[8] = 1, the value from src[8] is tested against entry 1 of the
  // four limit tables and the result is ORed into flags[0].
  UserPolynomialRangeKernel(dst, src, SIndexed{indices}, rangeIndex, count, coeffsByRange, orderByRange,
                            SRangeOffsetValues{offsetByRange}, scaleByRange,
                            SRangeLimits{flags, rangeLowByRange, rangeHighByRange, clampLowByRange, clampHighByRange});
}

// The map overload adds a fourth layout: the outer table follows the range number and each map
// inside it follows the frame, so a map needs an element for every listed pixel of its range.
template <class TOut, class TIn>
void ApplyPolynomialByRangeClampedAt(TOut* dst, const TIn* src, uint8_t* flags, const uint32_t* indices,
                                     const uint8_t* rangeIndex, uint32_t count, const double* rangeLowByRange,
                                     const double* rangeHighByRange, const double* clampLowByRange,
                                     const double* clampHighByRange, const double* const* coeffsByRange,
                                     const int32_t* orderByRange, const double* const* offsetMapByRange,
                                     const double* scaleByRange)
{
  // Each pair must be instantiated in exactly one unit, because a second explicit instantiation of
  // the same function breaks the one-definition rule. One use of the macro yields sixteen
  // functions, so the eighteen pairs give 288.
  UserPolynomialRangeKernel(dst, src, SIndexed{indices}, rangeIndex, count, coeffsByRange, orderByRange,
                            SRangeOffsetMaps{offsetMapByRange}, scaleByRange,
                            SRangeLimits{flags, rangeLowByRange, rangeHighByRange, clampLowByRange, clampHighByRange});
}

// Every form in both overloads for one (TOut, TIn) pair.
#define QOR_USER_POLYNOMIAL_FORMS(TOut, TIn)                                                                           \
  template void ApplyPolynomial<TOut, TIn>(TOut*, const TIn*, uint32_t, const double*, int32_t, const double*,         \
                                           double);                                                                    \
  template void ApplyPolynomial<TOut, TIn>(TOut*, const TIn*, uint32_t, const double*, int32_t, double, double);       \
  template void ApplyPolynomialAt<TOut, TIn>(TOut*, const TIn*, const uint32_t*, uint32_t, const double*, int32_t,     \
                                             const double*, double);                                                   \
  template void ApplyPolynomialAt<TOut, TIn>(TOut*, const TIn*, const uint32_t*, uint32_t, const double*, int32_t,     \
                                             double, double);                                                          \
  template void ApplyPolynomialClamped<TOut, TIn>(TOut*, const TIn*, uint8_t*, uint32_t, double, double, double,       \
                                                  double, const double*, int32_t, const double*, double);              \
  template void ApplyPolynomialClamped<TOut, TIn>(TOut*, const TIn*, uint8_t*, uint32_t, double, double, double,       \
                                                  double, const double*, int32_t, double, double);                     \
  template void ApplyPolynomialClampedAt<TOut, TIn>(TOut*, const TIn*, uint8_t*, const uint32_t*, uint32_t, double,    \
                                                    double, double, double, const double*, int32_t, const double*,     \
                                                    double);                                                           \
  template void ApplyPolynomialClampedAt<TOut, TIn>(TOut*, const TIn*, uint8_t*, const uint32_t*, uint32_t, double,    \
                                                    double, double, double, const double*, int32_t, double, double);   \
  template void ApplyPolynomialByRange<TOut, TIn>(TOut*, const TIn*, const uint8_t*, uint32_t, const double* const*,   \
                                                  const int32_t*, const double* const*, const double*);                \
  template void ApplyPolynomialByRange<TOut, TIn>(TOut*, const TIn*, const uint8_t*, uint32_t, const double* const*,   \
                                                  const int32_t*, const double*, const double*);                       \
  template void ApplyPolynomialByRangeAt<TOut, TIn>(TOut*, const TIn*, const uint32_t*, const uint8_t*, uint32_t,      \
                                                    const double* const*, const int32_t*, const double* const*,        \
                                                    const double*);                                                    \
  template void ApplyPolynomialByRangeAt<TOut, TIn>(TOut*, const TIn*, const uint32_t*, const uint8_t*, uint32_t,      \
                                                    const double* const*, const int32_t*, const double*,               \
                                                    const double*);                                                    \
  template void ApplyPolynomialByRangeClamped<TOut, TIn>(                                                              \
      TOut*, const TIn*, uint8_t*, const uint8_t*, uint32_t, const double*, const double*, const double*,              \
      const double*, const double* const*, const int32_t*, const double*, const double*);                              \
  template void ApplyPolynomialByRangeClamped<TOut, TIn>(                                                              \
      TOut*, const TIn*, uint8_t*, const uint8_t*, uint32_t, const double*, const double*, const double*,              \
      const double*, const double* const*, const int32_t*, const double* const*, const double*);                       \
  template void ApplyPolynomialByRangeClampedAt<TOut, TIn>(                                                            \
      TOut*, const TIn*, uint8_t*, const uint32_t*, const uint8_t*, uint32_t, const double*, const double*,            \
      const double*, const double*, const double* const*, const int32_t*, const double*, const double*);               \
  template void ApplyPolynomialByRangeClampedAt<TOut, TIn>(                                                            \
      TOut*, const TIn*, uint8_t*, const uint32_t*, const uint8_t*, uint32_t, const double*, const double*,            \
      const double*, const double*, const double* const*, const int32_t*, const double* const*, const double*);

} // namespace qor::reduce
