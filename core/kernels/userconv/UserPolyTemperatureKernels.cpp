/*
 * Puts untyped entry points in front of the user polynomial's radiance to temperature kernels.
 * Each entry wraps its pixel choice and, for regions, its polynomial choice into small objects and
 * passes them to RunPoly, RunPolyRanges or RunRegion. These use VisitFloatPair to turn the element
 * types of the two buffers into template arguments, then cast the data pointers. The entry points
 * take the destination first but VisitFloatPair takes the source first, and both have the same
 * type, so a swap would compile unnoticed.
 */
#include "core/kernels/userconv/UserPolyTemperatureKernels.h"

#include "core/kernels/userconv/UserPolyTemperatureBody.h"

namespace qor::reduce {

namespace {

using namespace userconv;
using namespace userconv::polytemp;

// Three region types and two polynomial types give six instances of this template. The temporaries
// built by the entry points live until this call returns, so references to them are enough.
template <class TRegion, class TPolynomials>
bool RunRegion(const TypedPointer& destination, const TypedPointer& source, const TRegion& region,
               const TPolynomials& polynomials, double emissivity, int32_t unit)
{
  return VisitFloatPair(source, destination, [&]<class TIn, class TOut>() {
    UserPolyToTemperatureRegionKernel(static_cast<const TIn*>(source.data), static_cast<TOut*>(destination.data),
                                      region, polynomials, emissivity, unit);
  });
}

template <class TPositions>
bool RunPoly(const TypedPointer& destination, const TypedPointer& source, const TPositions& positions, uint32_t count,
             const double* coeffs, int32_t order, double emissivity, int32_t unit)
{
  return VisitFloatPair(source, destination, [&]<class TIn, class TOut>() {
    // The template arguments are deduced from the casts and the positions, which leads to a
    // combination declared extern in the body header, so the kernel's code is not generated again
    // here.
    UserPolyToTemperatureKernel(static_cast<TOut*>(destination.data), static_cast<const TIn*>(source.data), positions,
                                count, coeffs, order, emissivity, unit);
  });
}

template <class TPositions>
bool RunPolyRanges(const TypedPointer& destination, const TypedPointer& source, const TPositions& positions,
                   const uint8_t* rangeMap, uint32_t count, const double* const* coeffTable, const int32_t* orders,
                   double emissivity, int32_t unit)
{
  // Stays false if the lambda does not run. VisitFloatPair reports on the element types alone, so
  // the kernel's own verdict on range bytes and orders has to leave the lambda through this
  // capture.
  bool converted = false;
  const bool served = VisitFloatPair(source, destination, [&]<class TIn, class TOut>() {
    converted = UserPolyToTemperatureMultiRangeKernel(static_cast<TOut*>(destination.data),
                                                      static_cast<const TIn*>(source.data), positions, rangeMap, count,
                                                      coeffTable, orders, emissivity, unit);
  });
  // A false answer has two causes: a type pair that is not served, with nothing written, or a
  // pixel whose range or order was refused, with the elements before it already written. A count
  // of 0 with served types gives true.
  return served && converted;
}

} // namespace

bool ConvertUserPolyToTemperature(const TypedPointer& destination, const TypedPointer& source, uint32_t count,
                                  const double* coeffs, int32_t order, double emissivity, int32_t unit)
{
  // Coefficients are indexed by power, so order 2 reads coeffs[0] to coeffs[2].
  return RunPoly(destination, source, SAllPixels{}, count, coeffs, order, emissivity, unit);
}

bool ConvertUserPolyToTemperatureIndexed(const TypedPointer& destination, const TypedPointer& source,
                                         const uint32_t* list, uint32_t count, const double* coeffs, int32_t order,
                                         double emissivity, int32_t unit)
{
  // Not for use in place: with list {1, 0} and count 2, element 0 is written from position 1
  // before position 0 is read for element 1.
  return RunPoly(destination, source, SListedPixels{list}, count, coeffs, order, emissivity, unit);
}

bool ConvertUserPolyToTemperatureMultiRange(const TypedPointer& destination, const TypedPointer& source,
                                            const uint8_t* rangeMap, uint32_t count, const double* const* coeffTable,
                                            const int32_t* orders, double emissivity, int32_t unit)
{
  return RunPolyRanges(destination, source, SAllPixels{}, rangeMap, count, coeffTable, orders, emissivity, unit);
}

bool ConvertUserPolyToTemperatureMultiRangeIndexed(const TypedPointer& destination, const TypedPointer& source,
                                                   const uint32_t* list, const uint8_t* rangeMap, uint32_t count,
                                                   const double* const* coeffTable, const int32_t* orders,
                                                   double emissivity, int32_t unit)
{
  // The source is read compactly but the range map at the listed positions: list {5, 9} pairs
  // source[0] with rangeMap[5] and source[1] with rangeMap[9].
  // ConvertUserPolyToTemperatureIndexed, in contrast, would read source[5] and source[9].
  return RunPolyRanges(destination, source, SListedPixels{list}, rangeMap, count, coeffTable, orders, emissivity, unit);
}

bool ConvertUserPolyToTemperatureRect(const TypedPointer& destination, const TypedPointer& source, uint16_t width,
                                      SPixelRect rect, const double* coeffs, int32_t order, double emissivity,
                                      int32_t unit)
{
  // The visited pixels fill the destination from element 0 on, not at their frame positions, so it
  // needs one element per visited pixel.
  return RunRegion(destination, source, SRectRegion{rect, width}, SOnePolynomial{coeffs, order}, emissivity, unit);
}

bool ConvertUserPolyToTemperatureSpans(const TypedPointer& destination, const TypedPointer& source, uint16_t width,
                                       std::span<const SPixelSpan> spans, const double* coeffs, int32_t order,
                                       double emissivity, int32_t unit)
{
  return RunRegion(destination, source, SSpanRegion{spans, width}, SOnePolynomial{coeffs, order}, emissivity, unit);
}

bool ConvertUserPolyToTemperatureMaskedRect(const TypedPointer& destination, const TypedPointer& source, uint16_t width,
                                            SPixelRect rect, const uint8_t* mask, uint32_t maskStride,
                                            const double* coeffs, int32_t order, double emissivity, int32_t unit)
{
  return RunRegion(destination, source, SMaskedRectRegion{rect, width, mask, maskStride}, SOnePolynomial{coeffs, order},
                   emissivity, unit);
}

bool ConvertUserPolyToTemperatureMultiRangeRect(const TypedPointer& destination, const TypedPointer& source,
                                                const uint8_t* rangeMap, uint16_t width, SPixelRect rect,
                                                const double* const* coeffTable, const int32_t* orders,
                                                double emissivity, int32_t unit)
{
  // A range byte of kUserRangeSlots or above costs just that pixel, which becomes kNoValue, and
  // the answer stays true. ConvertUserPolyToTemperatureMultiRange answers false for a range it
  // refuses, so callers cannot treat the two results alike.
  return RunRegion(destination, source, SRectRegion{rect, width}, SRangePolynomials{rangeMap, coeffTable, orders},
                   emissivity, unit);
}

bool ConvertUserPolyToTemperatureMultiRangeSpans(const TypedPointer& destination, const TypedPointer& source,
                                                 const uint8_t* rangeMap, uint16_t width,
                                                 std::span<const SPixelSpan> spans, const double* const* coeffTable,
                                                 const int32_t* orders, double emissivity, int32_t unit)
{
  return RunRegion(destination, source, SSpanRegion{spans, width}, SRangePolynomials{rangeMap, coeffTable, orders},
                   emissivity, unit);
}

bool ConvertUserPolyToTemperatureMultiRangeMaskedRect(const TypedPointer& destination, const TypedPointer& source,
                                                      const uint8_t* rangeMap, uint16_t width, SPixelRect rect,
                                                      const uint8_t* mask, uint32_t maskStride,
                                                      const double* const* coeffTable, const int32_t* orders,
                                                      double emissivity, int32_t unit)
{
  // The range map is read at the same frame position as the source, so it is laid out like the
  // frame, not like the rectangle or the mask.
  return RunRegion(destination, source, SMaskedRectRegion{rect, width, mask, maskStride},
                   SRangePolynomials{rangeMap, coeffTable, orders}, emissivity, unit);
}

} // namespace qor::reduce
