/*
 * Sums Planck's law over a band on a 0.01 grid; each grid value is computed once and serves as the
 * right side of one trapezoid and the left side of the next.
 */
#include "core/convert/BandRadiance.h"

#include "core/pixels/FloatToInt.h"

#include <cmath>
#include <cstdint>

namespace qor {

double IntegrateBandRadiance(double temperatureC, double startMicrons, double endMicrons, double scale)
{
  constexpr double kStep = 0.01;
  const double kelvin = temperatureC + 273.15;
  // Hundredths by truncation toward zero; values beyond 32 bits (and NaN)
  // give the most negative one.
  const double first = TruncI32(startMicrons / kStep) * kStep;
  const double last = TruncI32(endMicrons / kStep) * kStep;
  // A band from 8 to 12 gives 400 steps. Zero width gives 0 steps and an empty loop, so the return
  // below is for reversed bands.
  const int32_t steps = TruncI32(std::ceil((last - first) / kStep));
  if (steps < 0)
    return 0.0;
  const auto radiance = [&](int32_t i) {
    const double lambda = i * kStep + first;
    return 11910.7 / ((std::exp(14388.4 / (lambda * kelvin)) - 1.0) * std::pow(lambda, 5.0)) * scale;
  };
  double sum = 0.0;
  double previous = radiance(0);
  for (int32_t i = 1; i <= steps; ++i) {
    const double current = radiance(i);
    sum += (previous + current) * 0.5 * kStep;
    previous = current;
  }
  return sum;
}

} // namespace qor
