#pragma once

// The twelve temperature-scale formulas, for the kernels that change scales
// (core/pixels/TempConvert.cpp, the indexed kernels of the temperature
// converter). Each is evaluated in double precision, one rounded operation at
// a time in the order written, with true divisions by 1.8 (the build forbids
// contraction into fused multiply-adds):
//
//   C->F x*1.8+32      C->K x+273.15        C->R (x+273.15)*1.8
//   F->C (x-32)/1.8    F->K (x+459.67)/1.8  F->R x+459.67
//   K->C x-273.15      K->F x*1.8-459.67    K->R x*1.8
//   R->C x/1.8-273.15  R->F x-459.67        R->K x/1.8

#include "core/pixels/SimdVector.h"
#include "core/pixels/TempConvert.h"

#include <cstdint>
#include <type_traits>

// The formulas are applied to packed vectors too, passed by value between
// forced-inline helpers only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor {

enum class ETempFormula
{
  CelsiusToFahrenheit,
  CelsiusToKelvin,
  CelsiusToRankine,
  FahrenheitToCelsius,
  FahrenheitToKelvin,
  FahrenheitToRankine,
  KelvinToCelsius,
  KelvinToFahrenheit,
  KelvinToRankine,
  RankineToCelsius,
  RankineToFahrenheit,
  RankineToKelvin,
};

// The formula on a double or on a vector of doubles.
template <ETempFormula F, class T>
QOR_SIMD_INLINE T ApplyTempFormula(T x)
{
  constexpr double kScale = 1.8;
  constexpr double kFreezing = 32.0;
  constexpr double kKelvinOffset = 273.15;
  constexpr double kRankineOffset = 459.67;
  switch (F) {
  case ETempFormula::CelsiusToFahrenheit:
    return x * kScale + kFreezing;
  case ETempFormula::CelsiusToKelvin:
    return x + kKelvinOffset;
  case ETempFormula::CelsiusToRankine:
    return (x + kKelvinOffset) * kScale;
  case ETempFormula::FahrenheitToCelsius:
    return (x - kFreezing) / kScale;
  case ETempFormula::FahrenheitToKelvin:
    return (x + kRankineOffset) / kScale;
  case ETempFormula::FahrenheitToRankine:
    return x + kRankineOffset;
  case ETempFormula::KelvinToCelsius:
    return x - kKelvinOffset;
  case ETempFormula::KelvinToFahrenheit:
    return x * kScale - kRankineOffset;
  case ETempFormula::KelvinToRankine:
    return x * kScale;
  case ETempFormula::RankineToCelsius:
    return x / kScale - kKelvinOffset;
  case ETempFormula::RankineToFahrenheit:
    return x - kRankineOffset;
  case ETempFormula::RankineToKelvin:
    return x / kScale;
  }
  return x;
}

// Calls visit(std::integral_constant<ETempFormula, F>{}) with the formula of
// two different scales and answers true; answers false, without calling, for
// equal codes or a code outside 0-3. Kernels use it to resolve the formula
// once per call.
template <class V>
bool VisitTempFormula(ETempType from, ETempType to, V&& visit)
{
  if (from == to || !IsTempScale(from) || !IsTempScale(to))
    return false;
  using T = ETempType;
  using F = ETempFormula;
  switch (int(from) * 4 + int(to)) {
  case int(T::Celsius) * 4 + int(T::Fahrenheit):
    visit(std::integral_constant<F, F::CelsiusToFahrenheit>{});
    break;
  case int(T::Celsius) * 4 + int(T::Kelvin):
    visit(std::integral_constant<F, F::CelsiusToKelvin>{});
    break;
  case int(T::Celsius) * 4 + int(T::Rankine):
    visit(std::integral_constant<F, F::CelsiusToRankine>{});
    break;
  case int(T::Fahrenheit) * 4 + int(T::Celsius):
    visit(std::integral_constant<F, F::FahrenheitToCelsius>{});
    break;
  case int(T::Fahrenheit) * 4 + int(T::Kelvin):
    visit(std::integral_constant<F, F::FahrenheitToKelvin>{});
    break;
  case int(T::Fahrenheit) * 4 + int(T::Rankine):
    visit(std::integral_constant<F, F::FahrenheitToRankine>{});
    break;
  case int(T::Kelvin) * 4 + int(T::Celsius):
    visit(std::integral_constant<F, F::KelvinToCelsius>{});
    break;
  case int(T::Kelvin) * 4 + int(T::Fahrenheit):
    visit(std::integral_constant<F, F::KelvinToFahrenheit>{});
    break;
  case int(T::Kelvin) * 4 + int(T::Rankine):
    visit(std::integral_constant<F, F::KelvinToRankine>{});
    break;
  case int(T::Rankine) * 4 + int(T::Celsius):
    visit(std::integral_constant<F, F::RankineToCelsius>{});
    break;
  case int(T::Rankine) * 4 + int(T::Fahrenheit):
    visit(std::integral_constant<F, F::RankineToFahrenheit>{});
    break;
  default:
    visit(std::integral_constant<F, F::RankineToKelvin>{});
    break;
  }
  return true;
}

} // namespace qor

#pragma GCC diagnostic pop
