#pragma once

// What the user conversion kernels share, for the sources of this folder
// only: the choice of an instance by element types, the ways pixels are
// visited, and the one per-pixel body of the counts and radiance families.

#include "core/kernels/userconv/UserConversion.h"
#include "core/pixels/ElementType.h"

#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>

namespace qor::reduce::userconv {

// Calls f.template operator()<TIn, TOut>() for a source of any numeric
// type (0-9) and a float or double destination; false, f not called, for
// any other pair.
template <class F>
bool VisitCountsPair(const TypedPointer& source, const TypedPointer& destination, F&& f)
{
  const EElementType out = destination.type;
  if (out != EElementType::Flt32 && out != EElementType::Flt64)
    return false;
  return VisitNumericElementType(source.type, [&]<class TIn>(std::type_identity<TIn>) {
    if (out == EElementType::Flt32)
      f.template operator()<TIn, float>();
    else
      f.template operator()<TIn, double>();
  });
}

// As VisitCountsPair for a float or double source only. Only those two
// sources are instantiated: the kernels behind it are large, and pairs that
// can never be called would multiply their compile time by five.
template <class F>
bool VisitFloatPair(const TypedPointer& source, const TypedPointer& destination, F&& f)
{
  const EElementType out = destination.type;
  if (out != EElementType::Flt32 && out != EElementType::Flt64)
    return false;
  const auto run = [&]<class TIn>() {
    if (out == EElementType::Flt32)
      f.template operator()<TIn, float>();
    else
      f.template operator()<TIn, double>();
  };
  if (source.type == EElementType::Flt32)
    run.template operator()<float>();
  else if (source.type == EElementType::Flt64)
    run.template operator()<double>();
  else
    return false;
  return true;
}

// Calls f(std::integral_constant<int32_t, U>{}) with the unit code, every
// code outside 1-3 as 0 (Celsius), so that a loop is made per unit.
template <class F>
void VisitUnit(int32_t unit, F&& f)
{
  switch (unit) {
  case 1:
    f(std::integral_constant<int32_t, 1>{});
    break;
  case 2:
    f(std::integral_constant<int32_t, 2>{});
    break;
  case 3:
    f(std::integral_constant<int32_t, 3>{});
    break;
  default:
    f(std::integral_constant<int32_t, 0>{});
    break;
  }
}

template <class TOut>
inline constexpr TOut kNoValue = std::numeric_limits<TOut>::quiet_NaN();

// ---- Pixel positions: output element k reads the frame at position(k) ----

struct SAllPixels
{
  static constexpr bool kListed = false;
  uint32_t operator()(uint32_t k) const { return k; }
};

struct SListedPixels
{
  static constexpr bool kListed = true;
  const uint32_t* list;
  uint32_t operator()(uint32_t k) const { return list[k]; }
};

// ---- Regions: f(position) for every visited pixel in visiting order ----
// Row and column counters are 32-bit, so a bound of 65535 ends its loop.

// f(position) for the pixels of a rectangle, row by row, that keep(row,
// column) accepts.
template <class K, class F>
void ForEachRectPixel(const SPixelRect& rect, uint16_t width, K&& keep, F&& f)
{
  if (rect.firstColumn > rect.lastColumn)
    return;
  for (uint32_t row = rect.firstRow; row <= rect.lastRow; ++row)
    for (uint32_t column = rect.firstColumn; column <= rect.lastColumn; ++column)
      if (keep(row, column))
        f(row * width + column);
}

struct SRectRegion
{
  SPixelRect rect;
  uint16_t width;

  template <class F>
  void ForEach(F&& f) const
  {
    ForEachRectPixel(
        rect, width, [](uint32_t, uint32_t) { return true; }, f);
  }
};

struct SSpanRegion
{
  std::span<const SPixelSpan> spans;
  uint16_t width;

  template <class F>
  void ForEach(F&& f) const
  {
    for (const SPixelSpan& span : spans)
      for (uint32_t column = span.firstColumn; column <= span.lastColumn; ++column)
        f(uint32_t(span.row) * width + column);
  }
};

struct SMaskedRectRegion
{
  SPixelRect rect;
  uint16_t width;
  const uint8_t* mask;
  uint32_t maskStride;

  template <class F>
  void ForEach(F&& f) const
  {
    ForEachRectPixel(
        rect, width, [this](uint32_t row, uint32_t column) { return mask[row * maskStride + column] != 0; }, f);
  }
};

// ---- The counts and radiance families ----

enum class EUserStep
{
  CountsToRadiance,
  CountsToTemperature,
  RadianceToTemperature,
};

// The records of one pixel and the decisions of its range.
struct SPixelModel
{
  const SUserRadiancePoly* poly;
  const SUserTemperatureFit* fit;
  bool offsetMap;
  bool table;
  bool polynomial;
};

// One range for every pixel (either record may be null for a family that
// does not read it).
class COneRange
{
public:
  COneRange(const SUserRadiancePoly* poly, const SUserTemperatureFit* fit)
      : m_model{poly, fit, poly != nullptr && poly->offsetMap != nullptr, fit != nullptr && IsTableUsable(*fit),
                fit != nullptr && IsPolynomialUsable(*fit)}
  {
  }
  bool Select(uint32_t, SPixelModel& model) const
  {
    model = m_model;
    return true;
  }

private:
  SPixelModel m_model;
};

// The range of each pixel from the range map, with the plan of the
// kUserRangeSlots slots; a byte beyond them selects nothing.
class CRangeMap
{
public:
  CRangeMap(const uint8_t* rangeMap, const uint8_t* enable, const SUserRadiancePoly* polys,
            const SUserTemperatureFit* fits)
      : m_map(rangeMap), m_polys(polys), m_fits(fits), m_plan(MakeUserRangePlan(enable, polys, fits))
  {
  }
  bool Select(uint32_t p, SPixelModel& model) const
  {
    const uint32_t r = m_map[p];
    if (r >= kUserRangeSlots)
      return false;
    model = {m_polys != nullptr ? m_polys + r : nullptr, m_fits != nullptr ? m_fits + r : nullptr, m_plan.offsetMap[r],
             m_plan.table[r], m_plan.polynomial[r]};
    return true;
  }

private:
  const uint8_t* m_map;
  const SUserRadiancePoly* m_polys;
  const SUserTemperatureFit* m_fits;
  SUserRangePlan m_plan;
};

// The per-pixel work of every counts and radiance family: the source value
// at the pixel's position as a double, the counts polynomial (counts
// families), the first usable temperature model (temperature families),
// stored compact. A pixel of no range gets NaN.
template <EUserStep Step, class TIn, class TOut, class TPositions, class TRanges>
void UserConvertKernel(const TIn* src, TOut* dst, const TPositions& positions, uint32_t count, const TRanges& ranges,
                       const SUserConversionParams& params)
{
  const SPlanckBand band = MakePlanckBand(params.upperWavelength, params.lowerWavelength, params.emissivity);
  for (uint32_t k = 0; k < count; ++k) {
    const uint32_t p = positions(k);
    SPixelModel model;
    if (!ranges.Select(p, model)) {
      dst[k] = kNoValue<TOut>;
      continue;
    }
    double value = static_cast<double>(src[p]);
    if constexpr (Step != EUserStep::RadianceToTemperature) {
      const SUserRadiancePoly& poly = *model.poly;
      const double offset = model.offsetMap ? poly.offsetMap[p] : poly.countsOffset;
      value = UserCountsToRadiance(value, poly.coeffs, poly.order, offset, params.radianceScale);
    }
    if constexpr (Step != EUserStep::CountsToRadiance)
      value = UserFitTemperature(value, *model.fit, model.table, model.polynomial, band, params.emissivity,
                                 params.tempType);
    dst[k] = static_cast<TOut>(value);
  }
}

// Runs UserConvertKernel for the instance of the two element types; the
// dispatchers' answer.
template <EUserStep Step, class TPositions, class TRanges>
bool RunUserConvert(const TypedPointer& source, const TypedPointer& destination, const TPositions& positions,
                    uint32_t count, const TRanges& ranges, const SUserConversionParams& params)
{
  auto run = [&]<class TIn, class TOut>() {
    UserConvertKernel<Step>(static_cast<const TIn*>(source.data), static_cast<TOut*>(destination.data), positions,
                            count, ranges, params);
  };
  if constexpr (Step == EUserStep::RadianceToTemperature)
    return VisitFloatPair(source, destination, run);
  else
    return VisitCountsPair(source, destination, run);
}

} // namespace qor::reduce::userconv
