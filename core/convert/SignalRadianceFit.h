#pragma once

// The signal model of the table converter's calibration and the two
// quadratics between its signal and the in-band radiance. A temperature T in
// degrees Celsius gives the signal S(T) = R / (exp(B / (T + 273.15)) - F);
// the quadratics are least-squares fits over the whole degrees of a range,
// signal to radiance and radiance to signal, coefficients constant term
// first. The normal equations are solved by qor::FitPolynomial (Gauss-Jordan
// with full pivoting), whose digits the engine's tables depend on.

#include "core/calibration/Curves.h"

#include <array>
#include <cstdint>

namespace qor::reduce {

using TQuadratic = std::array<double, 3>;

// The widest range, in whole degrees, over which the quadratics are fitted:
// each degree costs one band integral.
inline constexpr int32_t kMaxSignalFitSpan = 10000;

// Fits, over the whole degrees lower to upper inclusive, the in-band
// radiance between the two wavelengths (micrometres) as a quadratic of the
// signal into signalToRadiance, and the signal as a quadratic of the
// radiance into radianceToSignal. Both are written only when both fits
// succeed. False, with nothing written, when lower is below -274, when the
// range holds fewer than three degrees or more than kMaxSignalFitSpan + 1,
// when R, B or F is not finite, or when a fit fails (a singular system, or
// values that are not finite).
bool FitSignalRadianceMaps(int32_t lower, int32_t upper, double R, double B, double F, double lowerWavelength,
                           double upperWavelength, TQuadratic& signalToRadiance, TQuadratic& radianceToSignal);

// The forward quadratic alone, with the same refusals.
bool FitSignalToRadianceMap(int32_t lower, int32_t upper, double R, double B, double F, double lowerWavelength,
                            double upperWavelength, TQuadratic& signalToRadiance);

// The signal of each temperature (degrees Celsius), in order; earlier
// contents of signals are discarded.
void EvaluateSignalModel(const CurveList& temperatures, CurveList& signals, double R, double B, double F);

} // namespace qor::reduce
