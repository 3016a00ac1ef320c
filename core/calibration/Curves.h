#pragma once

// Spectral curves: grids, resampling, integrals and Planck's law over
// wavelength. A list is a vector of doubles; a curve is two lists of equal
// length, x and y, with x ascending where a function searches it.
// Wavelengths are in micrometres, wavenumbers in reciprocal centimetres
// (lambda = 10^4 / nu). All functions are free and keep no state.

#include <cstdint>
#include <vector>

namespace qor {

using CurveList = std::vector<double>;

// Largest number of points a grid gets, whatever the span and step ask for.
inline constexpr int32_t kMaxGridPoints = 1 << 20;
// Points of a grid whose step gives no usable count (zero, negative, not
// finite) and the fewest any grid gets.
inline constexpr int32_t kMinGridPoints = 10;

// n = max(count, 2) points from a to b (swapped when a > b), evenly spaced;
// the first is exactly a and the last exactly b. The count is capped at
// kMaxGridPoints.
void Linspace(CurveList& list, double a, double b, int32_t count);
// Linspace from a to b with ceil((b - a) / step) + 1 points, at least
// kMinGridPoints and at most kMaxGridPoints. A count that is not a finite
// number (a step of 0, NaN bounds) gives kMinGridPoints.
void MakeGrid(CurveList& list, double a, double b, double step);
// The number of points MakeGrid makes.
int32_t GridPointCount(double a, double b, double step);

void CopyCurve(const CurveList& source, CurveList& target);
// As many entries as x, each 1.0.
void UnitCurve(const CurveList& x, CurveList& out);
void ReverseCurve(CurveList& list);
void ReverseCurves(CurveList& x, CurveList& y);
// Divides every entry by the largest when that differs from 1 by more than
// 1e-8; an empty list is left alone.
void NormalizeToPeak(CurveList& list);
// Scales the entries so that the largest becomes peak (when it differs from
// peak by more than 1e-8).
void ScaleToPeak(CurveList& list, double peak);

double WavenumberToWavelength(double wavenumber);
// Turns a spectrum over wavenumber into one over wavelength in place: y[i]
// times x[i]^2 / 10^4, x[i] becomes 10^4 / x[i]; both lists reversed when
// the result descends. False for lists of different or zero length, and at
// the first zero wavenumber (the entries before it stay converted).
bool ConvertSpectrumToWavelength(CurveList& x, CurveList& y);
// The same for an axis alone.
bool ConvertAxisToWavelength(CurveList& x);

// Linear interpolation of (srcX, srcY) at every target (ascending): a target
// within 1e-8 of a source point takes its value; fill before the first and
// after the last source point.
void InterpolateWithFill(const CurveList& srcX, const CurveList& srcY, const CurveList& targetX, CurveList& out,
                         double fill);
// The same with separate values before the first (below) and after the last
// (above) source point.
void InterpolateWithBounds(const CurveList& srcX, const CurveList& srcY, const CurveList& targetX, CurveList& out,
                           double below, double above);

// Sum of (x[i+1] - x[i]) * y[i+1]: the right-endpoint sum, the integral of
// band radiance. The integrals are 0 for an empty x or lists of different
// length.
double IntegrateRightSum(const CurveList& x, const CurveList& y);
double IntegrateTrapezoid(const CurveList& x, const CurveList& y);
double IntegrateLeftSum(const CurveList& x, const CurveList& y);

// Planck's spectral radiance at every wavelength:
// factor * (11910.06 / lambda^5) / (exp(14388.3 / (lambda * (T + 273.15))) - 1).
// The same digits on every instruction set (see CurveExp).
void PlanckCurve(const CurveList& wavelengths, CurveList& out, double temperatureC, double factor);
// One value of it, equal to the curve's.
double PlanckRadiance(double wavelength, double temperatureC, double factor);
// e^x as the curve kernels compute it: within two units in the last place of
// the exact value, the same in packed and element code; infinity above
// 709.78, 0 below -745.13, NaN for NaN.
double CurveExp(double x);

} // namespace qor
