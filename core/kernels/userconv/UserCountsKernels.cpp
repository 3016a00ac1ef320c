/*
 * Twelve thin entry points each pick an instance of RunUserConvert at compile time and forward
 * their arguments to it. They differ in three choices: the step, the pixels (SAllPixels, or
 * SListedPixels around the caller's list) and the calibration (COneRange for a single record,
 * CRangeMap for records picked by a range map). The check of element types and the conversion
 * itself lie behind RunUserConvert, whose answer is returned unchanged. No state is kept between
 * calls.
 */
#include "core/kernels/userconv/UserCountsKernels.h"

#include "core/kernels/userconv/UserConversionBody.h"

namespace qor::reduce {

using userconv::COneRange;
using userconv::CRangeMap;
using userconv::EUserStep;
using userconv::RunUserConvert;
using userconv::SAllPixels;
using userconv::SListedPixels;

bool ConvertUserCountsToRadiance(const TypedPointer& source, const TypedPointer& destination, uint32_t count,
                                 const SUserRadiancePoly& poly, const SUserConversionParams& params)
{
  // The fit pointer is null because this step ends at radiance. COneRange gets the address of the
  // caller's own record; no copy is made here.
  return RunUserConvert<EUserStep::CountsToRadiance>(source, destination, SAllPixels{}, count,
                                                     COneRange(&poly, nullptr), params);
}

bool ConvertUserCountsToRadianceIndexed(const TypedPointer& source, const TypedPointer& destination,
                                        const uint32_t* list, uint32_t count, const SUserRadiancePoly& poly,
                                        const SUserConversionParams& params)
{
  // The count is the length of the list, not the size of the frame. With list {7, 2} and count 2,
  // position 7 goes to destination element 0 and position 2 to element 1, so two destination
  // elements are enough for a frame of any size.
  return RunUserConvert<EUserStep::CountsToRadiance>(source, destination, SListedPixels{list}, count,
                                                     COneRange(&poly, nullptr), params);
}

bool ConvertUserCountsToRadianceMultiRange(const TypedPointer& source, const TypedPointer& destination,
                                           const uint8_t* rangeMap, uint32_t count, const uint8_t* enable,
                                           const SUserRadiancePoly* polys, const SUserConversionParams& params)
{
  // rangeMap and enable are both const uint8_t*, so the compiler does not notice if they change
  // places. The map holds one byte per pixel, while enable and polys hold one entry per range
  // slot: a byte r below kUserRangeSlots pairs enable[r] with polys[r].
  return RunUserConvert<EUserStep::CountsToRadiance>(source, destination, SAllPixels{}, count,
                                                     CRangeMap(rangeMap, enable, polys, nullptr), params);
}

bool ConvertUserCountsToRadianceMultiRangeIndexed(const TypedPointer& source, const TypedPointer& destination,
                                                  const uint8_t* rangeMap, const uint32_t* list, uint32_t count,
                                                  const uint8_t* enable, const SUserRadiancePoly* polys,
                                                  const SUserConversionParams& params)
{
  // list[k] picks both the source element and the range byte, so the range map must reach the
  // largest listed position, not just count bytes.
  return RunUserConvert<EUserStep::CountsToRadiance>(source, destination, SListedPixels{list}, count,
                                                     CRangeMap(rangeMap, enable, polys, nullptr), params);
}

bool ConvertUserCountsToTemperature(const TypedPointer& source, const TypedPointer& destination, uint32_t count,
                                    const SUserRadiancePoly& poly, const SUserTemperatureFit& fit,
                                    const SUserConversionParams& params)
{
  // The polynomial covers the way from counts and the fit the way to temperature, so both pointers
  // are set, unlike in the steps that start or end at radiance.
  return RunUserConvert<EUserStep::CountsToTemperature>(source, destination, SAllPixels{}, count,
                                                        COneRange(&poly, &fit), params);
}

bool ConvertUserCountsToTemperatureIndexed(const TypedPointer& source, const TypedPointer& destination,
                                           const uint32_t* list, uint32_t count, const SUserRadiancePoly& poly,
                                           const SUserTemperatureFit& fit, const SUserConversionParams& params)
{
  // Source and destination must not share a buffer here. With list {1, 0}, element 0 receives
  // position 1, and position 0 may be overwritten before element 1 reads it.
  return RunUserConvert<EUserStep::CountsToTemperature>(source, destination, SListedPixels{list}, count,
                                                        COneRange(&poly, &fit), params);
}

bool ConvertUserCountsToTemperatureMultiRange(const TypedPointer& source, const TypedPointer& destination,
                                              const uint8_t* rangeMap, uint32_t count, const uint8_t* enable,
                                              const SUserRadiancePoly* polys, const SUserTemperatureFit* fits,
                                              const SUserConversionParams& params)
{
  // polys and fits are parallel arrays: one slot number indexes both, so entry r of each has to
  // describe the same calibration range.
  return RunUserConvert<EUserStep::CountsToTemperature>(source, destination, SAllPixels{}, count,
                                                        CRangeMap(rangeMap, enable, polys, fits), params);
}

bool ConvertUserCountsToTemperatureMultiRangeIndexed(const TypedPointer& source, const TypedPointer& destination,
                                                     const uint8_t* rangeMap, const uint32_t* list, uint32_t count,
                                                     const uint8_t* enable, const SUserRadiancePoly* polys,
                                                     const SUserTemperatureFit* fits,
                                                     const SUserConversionParams& params)
{
  return RunUserConvert<EUserStep::CountsToTemperature>(source, destination, SListedPixels{list}, count,
                                                        CRangeMap(rangeMap, enable, polys, fits), params);
}

bool ConvertUserRadianceToTemperature(const TypedPointer& source, const TypedPointer& destination, uint32_t count,
                                      const SUserTemperatureFit& fit, const SUserConversionParams& params)
{
  // The source already holds radiance, so there is no counts polynomial to pass. Integer elements,
  // which the two counts steps accept, get false from this step.
  return RunUserConvert<EUserStep::RadianceToTemperature>(source, destination, SAllPixels{}, count,
                                                          COneRange(nullptr, &fit), params);
}

bool ConvertUserRadianceToTemperatureIndexed(const TypedPointer& source, const TypedPointer& destination,
                                             const uint32_t* list, uint32_t count, const SUserTemperatureFit& fit,
                                             const SUserConversionParams& params)
{
  return RunUserConvert<EUserStep::RadianceToTemperature>(source, destination, SListedPixels{list}, count,
                                                          COneRange(nullptr, &fit), params);
}

bool ConvertUserRadianceToTemperatureMultiRange(const TypedPointer& source, const TypedPointer& destination,
                                                const uint8_t* rangeMap, uint32_t count, const uint8_t* enable,
                                                const SUserTemperatureFit* fits, const SUserConversionParams& params)
{
  // The null stands in the polynomial's place and the fits come last, the mirror image of the
  // counts to radiance forms.
  return RunUserConvert<EUserStep::RadianceToTemperature>(source, destination, SAllPixels{}, count,
                                                          CRangeMap(rangeMap, enable, nullptr, fits), params);
}

bool ConvertUserRadianceToTemperatureMultiRangeIndexed(const TypedPointer& source, const TypedPointer& destination,
                                                       const uint8_t* rangeMap, const uint32_t* list, uint32_t count,
                                                       const uint8_t* enable, const SUserTemperatureFit* fits,
                                                       const SUserConversionParams& params)
{
  return RunUserConvert<EUserStep::RadianceToTemperature>(source, destination, SListedPixels{list}, count,
                                                          CRangeMap(rangeMap, enable, nullptr, fits), params);
}

} // namespace qor::reduce
