#pragma once

namespace qor {

// In-band radiance of a blackbody at a temperature in degrees Celsius
// between two wavelengths in micrometres, each first cut toward zero to a
// whole number of hundredths: the trapezoid sum, at steps of 0.01, of
// 11910.7 / ((exp(14388.4 / (lambda * T)) - 1) * lambda^5) * scale, T in
// kelvin. 0 when the band is empty or reversed.
double IntegrateBandRadiance(double temperatureC, double startMicrons, double endMicrons, double scale);

} // namespace qor
