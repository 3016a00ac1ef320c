/*
 * Converts in-band radiance to temperature through the Planck band model, for a whole buffer, an
 * index list or a region of a frame. Each public function wraps its way of visiting pixels in a
 * small position or region object and passes it to one of two runners. The runner computes the
 * band once, picks the kernel instance for the two element types and returns whether such an
 * instance exists. Kernels keep no state between calls and write their output without gaps from
 * element 0.
 */
#include "core/kernels/userconv/PlanckBandKernels.h"

#include "core/kernels/userconv/UserConversionBody.h"

namespace qor::reduce {

namespace {

using namespace userconv;

// Output element k from the source at position(k), one loop per unit.
template <class TIn, class TOut, class TPositions>
void PlanckBandToTemperatureKernel(TOut* dst, const TIn* src, const TPositions& positions, uint32_t count,
                                   const SPlanckBand& band, int32_t unit)
{
  VisitUnit(unit, [&](auto u) {
    for (uint32_t k = 0; k < count; ++k)
      dst[k] = static_cast<TOut>(
          TemperatureFromKelvin(PlanckBandKelvin(static_cast<double>(src[positions(k)]), band), u.value));
  });
}

// The number of outputs is known only once the region has been walked and is not reported, so dst
// must have room for every pixel the region visits.
template <class TIn, class TOut, class TRegion>
void PlanckBandToTemperatureRegionKernel(const TIn* src, TOut* dst, const TRegion& region, const SPlanckBand& band,
                                         int32_t unit)
{
  uint32_t i = 0;
  // Here p is the frame position and i the output position: in a frame 10 wide, a rectangle
  // starting at row 2, column 3 reads element 23 first and stores it at 0.
  region.ForEach([&](uint32_t p) {
    // With a band of positive width and emissivity, a radiance of 0 makes the logarithm infinite,
    // hence 0 K, stored as -273.15 in Celsius.
    dst[i++] = static_cast<TOut>(TemperatureFromKelvin(PlanckBandKelvin(static_cast<double>(src[p]), band), unit));
  });
}

template <class TPositions>
bool RunPlanck(const TypedPointer& destination, const TypedPointer& source, const TPositions& positions, uint32_t count,
               double upper, double lower, double emissivity, int32_t unit)
{
  // For upper 12, lower 8 and emissivity 1 the band holds lambda 10, p 100000 and k 47642.64.
  const SPlanckBand band = MakePlanckBand(upper, lower, emissivity);
  // The source goes first here, unlike in the runner's own parameters; swapping them would
  // exchange TIn and TOut and make the casts below wrong for mixed types.
  return VisitFloatPair(source, destination, [&]<class TIn, class TOut>() {
    PlanckBandToTemperatureKernel(static_cast<TOut*>(destination.data), static_cast<const TIn*>(source.data), positions,
                                  count, band, unit);
  });
}

template <class TRegion>
bool RunPlanckRegion(const TypedPointer& destination, const TypedPointer& source, const TRegion& region, double upper,
                     double lower, double emissivity, int32_t unit)
{
  const SPlanckBand band = MakePlanckBand(upper, lower, emissivity);
  return VisitFloatPair(source, destination, [&]<class TIn, class TOut>() {
    PlanckBandToTemperatureRegionKernel(static_cast<const TIn*>(source.data), static_cast<TOut*>(destination.data),
                                        region, band, unit);
  });
}

} // namespace

bool ConvertPlanckBandToTemperature(const TypedPointer& destination, const TypedPointer& source, uint32_t count,
                                    double upper, double lower, double emissivity, int32_t unit)
{
  return RunPlanck(destination, source, SAllPixels{}, count, upper, lower, emissivity, unit);
}

// Not for use in place with an arbitrary list: with {1, 0}, element 0 is overwritten before it is
// read.
bool ConvertPlanckBandToTemperatureIndexed(const TypedPointer& destination, const TypedPointer& source,
                                           const uint32_t* list, uint32_t count, double upper, double lower,
                                           double emissivity, int32_t unit)
{
  return RunPlanck(destination, source, SListedPixels{list}, count, upper, lower, emissivity, unit);
}

bool ConvertPlanckBandToTemperatureRect(const TypedPointer& destination, const TypedPointer& source, uint16_t width,
                                        SPixelRect rect, double upper, double lower, double emissivity, int32_t unit)
{
  return RunPlanckRegion(destination, source, SRectRegion{rect, width}, upper, lower, emissivity, unit);
}

// Spans are taken in the order given, and a pixel covered by two spans is written twice.
bool ConvertPlanckBandToTemperatureSpans(const TypedPointer& destination, const TypedPointer& source, uint16_t width,
                                         std::span<const SPixelSpan> spans, double upper, double lower,
                                         double emissivity, int32_t unit)
{
  return RunPlanckRegion(destination, source, SSpanRegion{spans, width}, upper, lower, emissivity, unit);
}

bool ConvertPlanckBandToTemperatureMaskedRect(const TypedPointer& destination, const TypedPointer& source,
                                              uint16_t width, SPixelRect rect, const uint8_t* mask, uint32_t maskStride,
                                              double upper, double lower, double emissivity, int32_t unit)
{
  return RunPlanckRegion(destination, source, SMaskedRectRegion{rect, width, mask, maskStride}, upper, lower,
                         emissivity, unit);
}

} // namespace qor::reduce
