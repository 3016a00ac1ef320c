#include "core/convert/RadiometricFormulas.h"

#include "core/reduce/ObjectParametersReduceObject.h"

#include <algorithm>

namespace qor::reduce {

namespace {

// Negative, and not-a-number, counts as 0.
double NotNegative(double x)
{
  return x > 0.0 ? x : 0.0;
}

} // namespace

SObjectParameterValues SObjectParameterValues::From(const CObjectParametersReduceObject& object)
{
  SObjectParameterValues v;
  v.emissivity = object.emissivity;
  v.distance = object.distance;
  v.reflectedTemp = object.reflectedTemp;
  v.atmosphereTemp = object.atmosphereTemp;
  v.extOpticsTemp = object.extOpticsTemp;
  v.extOpticsTransmission = object.extOpticsTransmission;
  v.atmosphericTransmission = object.estAtmosphericTransmission;
  v.relativeHumidity = object.relativeHumidity;
  return v;
}

double CalcAtmosphericTransmission(double relativeHumidity, double atmosphereTempK, double distance, double atmX,
                                   double atmAlpha1, double atmAlpha2, double atmBeta1, double atmBeta2)
{
  return CalcAtmosphericTransmissionCelsius(relativeHumidity, atmosphereTempK - 273.15, distance, atmX, atmAlpha1,
                                            atmAlpha2, atmBeta1, atmBeta2);
}

double CalcAtmosphericTransmissionCelsius(double relativeHumidity, double celsius, double distance, double atmX,
                                          double atmAlpha1, double atmAlpha2, double atmBeta1, double atmBeta2)
{
  // A square root of a negative distance and a negative water content would
  // turn every value of the recording into NaN.
  distance = NotNegative(distance);
  relativeHumidity = NotNegative(relativeHumidity);
  const double d = std::sqrt(distance);
  const double t = std::clamp(celsius, -30.0, 90.0);
  const double t2 = t * t;
  const double t3 = t2 * t;
  const double water = relativeHumidity * std::exp(1.5587 + 0.06939 * t - 0.00027816 * t2 + 0.00000068455 * t3);
  const double w = std::min(std::sqrt(water), 6.2365);
  const double k1 = atmAlpha1 + atmBeta1 * w;
  const double k2 = atmAlpha2 + atmBeta2 * w;
  const double u = std::exp(-d * k1);
  const double v = std::exp(-d * k2);
  const double tau = atmX * u + (1.0 - atmX) * v;
  if (tau < 0.4)
    return 0.4;
  if (tau > 1.0) {
    // Above 1 is plausible only for a short path; far away it must fall.
    const double far = atmX * std::exp(-1000.0 * k1) + (1.0 - atmX) * std::exp(-1000.0 * k2);
    return far > 1.0 ? 0.4 : 1.0;
  }
  // A transmission that would grow with distance is not believed.
  const double slope = -(atmX * k1 * u + (1.0 - atmX) * k2 * v);
  if (slope > 0.0 && distance > 0.0)
    return 0.4;
  return tau;
}

} // namespace qor::reduce
