#pragma once

// The per-pixel user polynomial kernels: counts of one element type turned
// into float or double values through the model of UserPolynomial.h.
//
// Eight forms, each in two overloads that differ only in the offset of the
// orders -1 and -2 (an offset map, one double per frame element, null for
// none; or one offset value, always subtracted):
//
//   ApplyPolynomial                   whole buffer   one model
//   ApplyPolynomialAt                 index list     one model
//   ApplyPolynomialClamped            whole buffer   one model       limits
//   ApplyPolynomialClampedAt          index list     one model       limits
//   ApplyPolynomialByRange            whole buffer   model per range
//   ApplyPolynomialByRangeAt          index list     model per range
//   ApplyPolynomialByRangeClamped     whole buffer   model per range limits
//   ApplyPolynomialByRangeClampedAt   index list     model per range limits
//
// Instances: TOut float or double; TIn int8, uint8, int16, uint16, int32,
// uint32, int64, float or double (no uint64). The count becomes a double
// first (exactly, but int64 to the nearest double), everything is computed
// in double and a float destination receives the finished value rounded
// once (so an int64 count is rounded twice, never straight to float).
//
// Positions. Whole-buffer forms convert element i into dst[i]. Index-list
// forms ("At") read everything laid out like the frame (count, offset map,
// range index, a range's offset map) at p = indices[i] and write dst[i] and
// flags[i]: the output is compact, in list order; indices may repeat.
//
// Per-range forms take every parameter from tables indexed by the range
// number r = rangeIndex[p] (0-255 as stored, unchecked). A range's
// coefficient pointer is read only when its order needs coefficients, its
// offset map only for the orders -1 and -2 (null: no offset).
//
// Order codes below -2: the one-model forms write nothing at all; the
// per-range forms leave dst[i] as it was for the elements of such a range,
// and the clamped ones still apply the range's limit test to that previous
// content.
//
// Limit test of the clamped forms, on w = dst[i] as stored (a float widened
// back): unless w <= rangeLow or w >= rangeHigh nothing happens (NaN never
// qualifies); then w > clampHigh stores clampHigh (rounded to TOut) and ORs
// 4 into flags[i], else w < clampLow stores clampLow and ORs 2, else ORs 1.
// Flag bits are only ever added.
//
// The kernels check nothing: the caller guarantees the array sizes, the
// coefficients each order reads, every index and range number. The
// destination overlaps no input, except that a whole-buffer form may
// convert in place when TOut and TIn are the same type. They run on the
// caller's thread, allocate nothing and give exactly the results of the
// plain element loop at every SIMD level.

#include <cstdint>

namespace qor::reduce {

template <class TOut, class TIn>
void ApplyPolynomial(TOut* dst, const TIn* src, uint32_t count, const double* coeffs, int32_t order,
                     const double* offsetMap, double scale);
template <class TOut, class TIn>
void ApplyPolynomial(TOut* dst, const TIn* src, uint32_t count, const double* coeffs, int32_t order, double offset,
                     double scale);

template <class TOut, class TIn>
void ApplyPolynomialAt(TOut* dst, const TIn* src, const uint32_t* indices, uint32_t count, const double* coeffs,
                       int32_t order, const double* offsetMap, double scale);
template <class TOut, class TIn>
void ApplyPolynomialAt(TOut* dst, const TIn* src, const uint32_t* indices, uint32_t count, const double* coeffs,
                       int32_t order, double offset, double scale);

template <class TOut, class TIn>
void ApplyPolynomialClamped(TOut* dst, const TIn* src, uint8_t* flags, uint32_t count, double rangeLow,
                            double rangeHigh, double clampLow, double clampHigh, const double* coeffs, int32_t order,
                            const double* offsetMap, double scale);
template <class TOut, class TIn>
void ApplyPolynomialClamped(TOut* dst, const TIn* src, uint8_t* flags, uint32_t count, double rangeLow,
                            double rangeHigh, double clampLow, double clampHigh, const double* coeffs, int32_t order,
                            double offset, double scale);

template <class TOut, class TIn>
void ApplyPolynomialClampedAt(TOut* dst, const TIn* src, uint8_t* flags, const uint32_t* indices, uint32_t count,
                              double rangeLow, double rangeHigh, double clampLow, double clampHigh,
                              const double* coeffs, int32_t order, const double* offsetMap, double scale);
template <class TOut, class TIn>
void ApplyPolynomialClampedAt(TOut* dst, const TIn* src, uint8_t* flags, const uint32_t* indices, uint32_t count,
                              double rangeLow, double rangeHigh, double clampLow, double clampHigh,
                              const double* coeffs, int32_t order, double offset, double scale);

template <class TOut, class TIn>
void ApplyPolynomialByRange(TOut* dst, const TIn* src, const uint8_t* rangeIndex, uint32_t count,
                            const double* const* coeffsByRange, const int32_t* orderByRange,
                            const double* const* offsetMapByRange, const double* scaleByRange);
template <class TOut, class TIn>
void ApplyPolynomialByRange(TOut* dst, const TIn* src, const uint8_t* rangeIndex, uint32_t count,
                            const double* const* coeffsByRange, const int32_t* orderByRange,
                            const double* offsetByRange, const double* scaleByRange);

template <class TOut, class TIn>
void ApplyPolynomialByRangeAt(TOut* dst, const TIn* src, const uint32_t* indices, const uint8_t* rangeIndex,
                              uint32_t count, const double* const* coeffsByRange, const int32_t* orderByRange,
                              const double* const* offsetMapByRange, const double* scaleByRange);
template <class TOut, class TIn>
void ApplyPolynomialByRangeAt(TOut* dst, const TIn* src, const uint32_t* indices, const uint8_t* rangeIndex,
                              uint32_t count, const double* const* coeffsByRange, const int32_t* orderByRange,
                              const double* offsetByRange, const double* scaleByRange);

template <class TOut, class TIn>
void ApplyPolynomialByRangeClamped(TOut* dst, const TIn* src, uint8_t* flags, const uint8_t* rangeIndex, uint32_t count,
                                   const double* rangeLowByRange, const double* rangeHighByRange,
                                   const double* clampLowByRange, const double* clampHighByRange,
                                   const double* const* coeffsByRange, const int32_t* orderByRange,
                                   const double* offsetByRange, const double* scaleByRange);
template <class TOut, class TIn>
void ApplyPolynomialByRangeClamped(TOut* dst, const TIn* src, uint8_t* flags, const uint8_t* rangeIndex, uint32_t count,
                                   const double* rangeLowByRange, const double* rangeHighByRange,
                                   const double* clampLowByRange, const double* clampHighByRange,
                                   const double* const* coeffsByRange, const int32_t* orderByRange,
                                   const double* const* offsetMapByRange, const double* scaleByRange);

template <class TOut, class TIn>
void ApplyPolynomialByRangeClampedAt(TOut* dst, const TIn* src, uint8_t* flags, const uint32_t* indices,
                                     const uint8_t* rangeIndex, uint32_t count, const double* rangeLowByRange,
                                     const double* rangeHighByRange, const double* clampLowByRange,
                                     const double* clampHighByRange, const double* const* coeffsByRange,
                                     const int32_t* orderByRange, const double* offsetByRange,
                                     const double* scaleByRange);
template <class TOut, class TIn>
void ApplyPolynomialByRangeClampedAt(TOut* dst, const TIn* src, uint8_t* flags, const uint32_t* indices,
                                     const uint8_t* rangeIndex, uint32_t count, const double* rangeLowByRange,
                                     const double* rangeHighByRange, const double* clampLowByRange,
                                     const double* clampHighByRange, const double* const* coeffsByRange,
                                     const int32_t* orderByRange, const double* const* offsetMapByRange,
                                     const double* scaleByRange);

} // namespace qor::reduce
