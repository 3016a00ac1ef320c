#pragma once

// What the factory-calibrated radiometric models share: the per-pixel flag
// bytes they write, the object parameters they read, the band rule that
// decides those flags, the atmospheric transmission model and the Planck
// curve R / (exp(B / T) - F) with its inverse.
//
// Every formula here is evaluated in double precision in the order written,
// without fused operations (the build forbids contraction), so that single
// values, tables and the parallel runs give the same bits.

#include "core/pixels/TempConvert.h"

#include <cmath>
#include <cstdint>

namespace qor::reduce {

class CObjectParametersReduceObject;

// The per-pixel flag bytes of the radiometric conversions.
enum ERadiometricFlag : uint8_t
{
  FlagInBand = 0x00,      // inside the calibrated band
  FlagOutsideBand = 0x01, // outside the band but within the clamp limits, kept
  FlagBelow = 0x02,       // below the low limit (clamped where the model clamps)
  FlagAbove = 0x04,       // above the high limit
  FlagInvalid = 0x20,     // invalid input: a count of 0, or a value that is not a number
};

// The object parameters a radiometric model reads, with the values of a new
// CObjectParametersReduceObject. Temperatures in kelvin, distance in metres,
// humidity a fraction of 1.
struct SObjectParameterValues
{
  float emissivity = 1.0f;
  float distance = 2.0f;
  float reflectedTemp = 293.15f;
  float atmosphereTemp = 293.15f;
  float extOpticsTemp = 293.15f;
  float extOpticsTransmission = 1.0f;
  // An atmospheric transmission given for the scene; each model says which
  // values ask for the computed one instead.
  float atmosphericTransmission = 0.0f;
  float relativeHumidity = 0.3f;

  // The eight values of the object (its estAtmosphericTransmission as the
  // atmospheric transmission).
  static SObjectParameterValues From(const CObjectParametersReduceObject& object);

  bool operator==(const SObjectParameterValues&) const = default;
};

// The band and clamp limits of a model, in the unit its band rule compares.
struct SBandLimits
{
  double lowerBand = 0.0;
  double upperBand = 0.0;
  double lowerClamp = 0.0;
  double upperClamp = 0.0;
};

// The band rule: strictly inside (lowerBand, upperBand) a value keeps its
// value with FlagInBand. Otherwise a value above upperClamp becomes
// upperClamp (converted to T) with FlagAbove, one below lowerClamp becomes
// lowerClamp with FlagBelow, and any other keeps its value with
// FlagOutsideBand. A value that is not a number stays as it is with
// FlagInvalid. Single-precision values are compared in double precision.
template <class T>
inline uint8_t ApplyBandRule(T& value, const SBandLimits& limits)
{
  if (std::isnan(value))
    return FlagInvalid;
  if (limits.lowerBand < value && value < limits.upperBand)
    return FlagInBand;
  if (value > limits.upperClamp) {
    value = static_cast<T>(limits.upperClamp);
    return FlagAbove;
  }
  if (value < limits.lowerClamp) {
    value = static_cast<T>(limits.lowerClamp);
    return FlagBelow;
  }
  return FlagOutsideBand;
}

// The atmospheric transmission over `distance` metres of air at
// atmosphereTempK with the relative humidity, from the two-band model of a
// camera's calibration: in [0.4, 1], or not a number when a constant is not
// one. A negative distance or humidity (or one that is not a number) counts
// as 0.
double CalcAtmosphericTransmission(double relativeHumidity, double atmosphereTempK, double distance, double atmX,
                                   double atmAlpha1, double atmAlpha2, double atmBeta1, double atmBeta2);
// The same from the air temperature in degrees Celsius (limited to -30..90
// here); models that round that temperature differently call this form.
double CalcAtmosphericTransmissionCelsius(double relativeHumidity, double celsius, double distance, double atmX,
                                          double atmAlpha1, double atmAlpha2, double atmBeta1, double atmBeta2);

// Radiance at T kelvin: 0 when T <= 0, when B / T >= 709.78 (exp would
// overflow) or when T is not a number; otherwise R / (max(g, exp(B / T)) - F)
// with the guard g = 1.0002 for F <= 1 and 1.0002 * F above, which keeps the
// denominator positive.
inline double PlanckRadiance(double T, double R, double B, double F);
// Temperature in kelvin of radiance L: 0 when L <= 0; otherwise
// B / ln(max(g, R / L + F)) with the same guard. A radiance that is not a
// number gives a temperature that is not one.
inline double PlanckTemperature(double L, double R, double B, double F);

namespace detail {

// The Planck guard: the denominator's exponential never falls below it.
inline double PlanckGuard(double F)
{
  return F <= 1.0 ? 1.0002 : 1.0002 * F;
}

// The larger of the guard and x; an x that is not a number passes through.
inline double AtLeast(double guard, double x)
{
  return guard > x ? guard : x;
}

} // namespace detail

// Inline: the per-count loops of the models spend most of their time here.
inline double PlanckRadiance(double T, double R, double B, double F)
{
  if (!(T > 0.0))
    return 0.0;
  const double exponent = B / T;
  if (!(exponent < 709.78))
    return 0.0;
  return R / (detail::AtLeast(detail::PlanckGuard(F), std::exp(exponent)) - F);
}

inline double PlanckTemperature(double L, double R, double B, double F)
{
  if (L <= 0.0)
    return 0.0;
  return B / std::log(detail::AtLeast(detail::PlanckGuard(F), R / L + F));
}

// The plain Planck form R / (exp(B / T) - F), without guard or tests, which
// the models use for their band limits.
inline double PlanckRadiancePlain(double T, double R, double B, double F)
{
  return R / (std::exp(B / T) - F);
}

// The element count n of the counts first..last: false for first > last + 1
// (no span: its count would wrap); first = last + 1 is the empty span.
inline bool CountSpan(uint16_t first, uint16_t last, uint32_t& n)
{
  const uint32_t end = uint32_t(last) + 1;
  if (first > end)
    return false;
  n = end - first;
  return true;
}

// A kelvin value in the scale, in double precision: Celsius T - 273.15,
// Fahrenheit 1.8 T - 459.67, Kelvin T, Rankine 1.8 T. False, out untouched,
// for a code outside 0-3.
inline bool KelvinToScale(double kelvin, ETempType scale, double& out)
{
  switch (scale) {
  case ETempType::Celsius:
    out = kelvin - 273.15;
    return true;
  case ETempType::Fahrenheit:
    out = 1.8 * kelvin - 459.67;
    return true;
  case ETempType::Kelvin:
    out = kelvin;
    return true;
  case ETempType::Rankine:
    out = 1.8 * kelvin;
    return true;
  default:
    return false;
  }
}

} // namespace qor::reduce
