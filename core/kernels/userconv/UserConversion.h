#pragma once

// The arithmetic of the user converter (CUserConverter): a user calibration
// turns a detector count into in-band radiance by its counts polynomial, and
// radiance into temperature by a lookup table, a temperature polynomial or
// the Planck band model, then into the temperature unit asked for. This
// header holds the records the converter hands to the per-pixel kernels
// (UserConversionKernels.h), the range plan of the per-pixel-range kernels
// and the scalar functions every kernel evaluates per pixel.
//
// All arithmetic is in double, each operation rounded once in the order
// written (the build forbids fused multiply-adds); a float destination
// receives the result rounded once, at the store. Temperature units are
// ETempType codes 0 Celsius, 1 Fahrenheit, 2 Kelvin, 3 Rankine; every other
// code means Celsius. Wavelengths are micrometres.

#include "core/kernels/userpoly/UserPolynomial.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace qor::reduce {

// The counts polynomial of one calibration range. Pointers are borrowed.
struct SUserRadiancePoly
{
  const double* coeffs = nullptr;    // c0 first; as many as the order code reads
  int32_t order = 0;                 // order code (EvaluateUserPolynomial)
  double countsOffset = 0.0;         // subtracted by the codes -1 and -2
  const double* offsetMap = nullptr; // one offset per frame pixel, or null
};

// The radiance-to-temperature data of one calibration range. A table is
// usable with both columns and at least two rows, the polynomial with
// coefficients and an order of 1 or more.
struct SUserTemperatureFit
{
  const double* lookupRadiance = nullptr;    // ascending
  const double* lookupTemperature = nullptr; // Celsius, same length
  int32_t lookupLength = 0;
  const double* tempCoeffs = nullptr; // Celsius of radiance / emissivity, c0 first
  int32_t tempOrder = 0;
};

// What one conversion call shares across pixels and ranges.
struct SUserConversionParams
{
  double radianceScale = 1.0; // multiplies the counts polynomial
  double emissivity = 1.0;    // divides radiance before any temperature model
  int32_t tempType = 0;       // ETempType code of temperature output
  double upperWavelength = 0.0;
  double lowerWavelength = 0.0;
};

// A rectangle of a frame, all bounds inclusive.
struct SPixelRect
{
  uint16_t firstRow = 0;
  uint16_t firstColumn = 0;
  uint16_t lastRow = 0;
  uint16_t lastColumn = 0;
};

// Columns firstColumn to lastColumn (inclusive) of one row.
struct SPixelSpan
{
  uint16_t row = 0;
  uint16_t firstColumn = 0;
  uint16_t lastColumn = 0;
};

inline constexpr double kPlanckC1 = 11910.66;
inline constexpr double kPlanckC2 = 14388.3; // micrometre kelvin

// The calibration ranges of the per-pixel-range kernels: a range byte of
// this value or above belongs to no range and converts to NaN.
inline constexpr uint32_t kUserRangeSlots = 8;

// ---- Temperature units ----

inline double TemperatureFromKelvin(double t, int32_t unit)
{
  switch (unit) {
  case 1:
    return t * 1.8 - 459.67;
  case 2:
    return t;
  case 3:
    return t * 1.8;
  default:
    return t - 273.15;
  }
}

inline double TemperatureFromCelsius(double t, int32_t unit)
{
  switch (unit) {
  case 1:
    return t * 1.8 + 32.0;
  case 2:
    return t + 273.15;
  case 3:
    return (t + 273.15) * 1.8;
  default:
    return t;
  }
}

inline double TemperatureToKelvin(double t, int32_t unit)
{
  switch (unit) {
  case 1:
    return (t + 459.67) / 1.8;
  case 2:
    return t;
  case 3:
    return t / 1.8;
  default:
    return t + 273.15;
  }
}

// ---- Counts to radiance ----

// The counts polynomial with the scale (EvaluateUserPolynomial): 0.0 for
// order codes below -2, which read no coefficient.
inline double UserCountsToRadiance(double counts, const double* coeffs, int32_t order, double countsOffset,
                                   double radianceScale)
{
  return EvaluateUserPolynomial(counts, coeffs, order, countsOffset, radianceScale);
}

// ---- Temperature polynomial ----

// Celsius of y = radiance / emissivity by the polynomial: orders 1 to 6
// (c1*y + c0) plus c2*y^2 ... cn*y^n in rising order, each power the previous
// one times y; orders 0 and from 7 up the sum of pow(y, k)*ck from 0.0 in
// rising k (order 0: c0). Order -1, and every lower order, is 0 with nothing
// read.
inline double UserPolyCelsius(double radiance, const double* coeffs, int32_t order, double emissivity)
{
  if (order < 0)
    return 0.0;
  const double y = radiance / emissivity;
  if (order >= 1 && order <= 6) {
    double t = coeffs[1] * y + coeffs[0];
    double power = y;
    for (int32_t k = 2; k <= order; ++k) {
      power = power * y;
      t = t + coeffs[k] * power;
    }
    return t;
  }
  double t = 0.0;
  for (int32_t k = 0; k <= order; ++k)
    t = t + std::pow(y, static_cast<double>(k)) * coeffs[k];
  return t;
}

// UserPolyCelsius in the unit.
inline double UserPolyRadianceToTemperature(double radiance, const double* coeffs, int32_t order, double emissivity,
                                            int32_t unit)
{
  return TemperatureFromCelsius(UserPolyCelsius(radiance, coeffs, order, emissivity), unit);
}

// The single-value form: t = c0, then for orders from 1 up c1*y, c2*y^2 ...
// cn*y^n added in rising order with running powers; orders 0 and below give
// c0 (c0 is always read).
inline double UserPolyRadianceToTemperatureSingle(double radiance, const double* coeffs, int32_t order,
                                                  double emissivity, int32_t unit)
{
  double t = coeffs[0];
  if (order >= 1) {
    const double y = radiance / emissivity;
    double power = y;
    for (int32_t k = 1; k <= order; ++k) {
      if (k > 1)
        power = power * y;
      t = t + coeffs[k] * power;
    }
  }
  return TemperatureFromCelsius(t, unit);
}

// ---- Lookup table ----

// Celsius of y = radiance / emissivity through the table: the end
// temperatures beyond either end of the radiance column (strict tests, so a
// NaN searches), else linear interpolation between the rows mid - 1 and mid
// that a bisection over unsigned positions finds. mid never falls below 1,
// also for a column holding NaN, so every read stays inside the table.
// length must be at least 2.
inline double UserTableCelsius(double y, const double* radiance, const double* temperature, int32_t length)
{
  const uint32_t n = static_cast<uint32_t>(length);
  if (y < radiance[0])
    return temperature[0];
  if (y > radiance[n - 1])
    return temperature[n - 1];
  uint32_t lo = 1;
  uint32_t hi = n - 1;
  uint32_t mid = n / 2;
  while (lo <= hi) {
    if (radiance[mid] >= y && y >= radiance[mid - 1])
      break;
    if (radiance[mid] > y)
      hi = mid - 1;
    else
      lo = mid + 1;
    mid = (lo + hi) / 2;
  }
  if (mid < 1)
    mid = 1;
  return (y - radiance[mid - 1]) / (radiance[mid] - radiance[mid - 1]) * (temperature[mid] - temperature[mid - 1]) +
         temperature[mid - 1];
}

// The table in the unit; exactly 0.0 (no unit applied) for fewer than two
// rows.
inline double UserTableRadianceToTemperature(double radiance, const double* radianceColumn,
                                             const double* temperatureColumn, int32_t length, double emissivity,
                                             int32_t unit)
{
  const double y = radiance / emissivity;
  if (length < 2)
    return 0.0;
  return TemperatureFromCelsius(UserTableCelsius(y, radianceColumn, temperatureColumn, length), unit);
}

// ---- Planck band model ----

// The per-call values of a band: centre lambda, K = ((upper - lower)*C1)*e
// and P = pow(lambda, 5).
struct SPlanckBand
{
  double lambda = 0.0;
  double k = 0.0;
  double p = 0.0;
};

inline SPlanckBand MakePlanckBand(double upper, double lower, double emissivity)
{
  SPlanckBand band;
  const double width = upper - lower;
  band.lambda = width * 0.5 + lower;
  band.k = (width * kPlanckC1) * emissivity;
  band.p = std::pow(band.lambda, 5.0);
  return band;
}

// Kelvin of a radiance: C2 / (ln(K / (P*L) + 1)*lambda).
inline double PlanckBandKelvin(double radiance, const SPlanckBand& band)
{
  return kPlanckC2 / (std::log(band.k / (band.p * radiance) + 1.0) * band.lambda);
}

inline double PlanckBandRadianceToTemperature(double radiance, double upper, double lower, double emissivity,
                                              int32_t unit)
{
  return TemperatureFromKelvin(PlanckBandKelvin(radiance, MakePlanckBand(upper, lower, emissivity)), unit);
}

// The inverse: T = the temperature in kelvin, e = exp((C2 / T) / lambda),
// L = K / (P*(e - 1)).
inline double PlanckBandTemperatureToRadiance(double temperature, double upper, double lower, double emissivity,
                                              int32_t unit)
{
  const SPlanckBand band = MakePlanckBand(upper, lower, emissivity);
  const double e = std::exp((kPlanckC2 / TemperatureToKelvin(temperature, unit)) / band.lambda);
  return band.k / (band.p * (e - 1.0));
}

// ---- Range plan of the per-pixel-range kernels ----

// Per range slot: its offset map is in use, its table is usable, its
// temperature polynomial is usable. A slot whose enable byte is 0 has all
// three false, and its records are not read to decide.
struct SUserRangePlan
{
  std::array<bool, kUserRangeSlots> offsetMap{};
  std::array<bool, kUserRangeSlots> table{};
  std::array<bool, kUserRangeSlots> polynomial{};
};

inline bool IsTableUsable(const SUserTemperatureFit& fit)
{
  return fit.lookupRadiance != nullptr && fit.lookupTemperature != nullptr && fit.lookupLength >= 2;
}

inline bool IsPolynomialUsable(const SUserTemperatureFit& fit)
{
  return fit.tempCoeffs != nullptr && fit.tempOrder >= 1;
}

// enable holds kUserRangeSlots bytes; polys and fits (either may be null
// for a family that does not read it) as many records.
inline SUserRangePlan MakeUserRangePlan(const uint8_t* enable, const SUserRadiancePoly* polys,
                                        const SUserTemperatureFit* fits)
{
  SUserRangePlan plan;
  for (uint32_t r = 0; r < kUserRangeSlots; ++r) {
    if (enable[r] == 0)
      continue;
    plan.offsetMap[r] = polys != nullptr && polys[r].offsetMap != nullptr;
    plan.table[r] = fits != nullptr && IsTableUsable(fits[r]);
    plan.polynomial[r] = fits != nullptr && IsPolynomialUsable(fits[r]);
  }
  return plan;
}

// The temperature of a radiance by the first usable model: table, then
// polynomial, then the Planck band (band computed once per call).
inline double UserFitTemperature(double radiance, const SUserTemperatureFit& fit, bool table, bool polynomial,
                                 const SPlanckBand& band, double emissivity, int32_t unit)
{
  if (table)
    return TemperatureFromCelsius(
        UserTableCelsius(radiance / emissivity, fit.lookupRadiance, fit.lookupTemperature, fit.lookupLength), unit);
  if (polynomial)
    return TemperatureFromCelsius(UserPolyCelsius(radiance, fit.tempCoeffs, fit.tempOrder, emissivity), unit);
  return TemperatureFromKelvin(PlanckBandKelvin(radiance, band), unit);
}

} // namespace qor::reduce
