#include "core/convert/SignalRadianceFit.h"

#include "core/calibration/Polynomial.h"
#include "core/convert/Unit.h"

#include <cmath>

namespace qor::reduce {

namespace {

double SignalOf(double celsius, double R, double B, double F)
{
  return R / (std::exp(B / (celsius + 273.15)) - F);
}

// The lowest accepted degree: one below absolute zero.
constexpr int32_t kLowestDegree = -274;

// The grid's signals and radiances; false for a range the fits refuse. A
// quadratic needs three points: two give a singular system whose rounded
// pivots are rarely exactly zero, so a solver would answer with meaningless
// coefficients.
bool SampleRange(int32_t lower, int32_t upper, double R, double B, double F, double lowerWavelength,
                 double upperWavelength, CurveList& signals, CurveList& radiances)
{
  if (lower < kLowestDegree || upper < lower)
    return false;
  const int64_t span = int64_t{upper} - int64_t{lower};
  if (span < 2 || span > kMaxSignalFitSpan)
    return false;
  if (!std::isfinite(R) || !std::isfinite(B) || !std::isfinite(F))
    return false;
  CurveList temperatures;
  temperatures.reserve(static_cast<size_t>(span) + 1);
  radiances.clear();
  radiances.reserve(static_cast<size_t>(span) + 1);
  for (int32_t t = lower; t <= upper; ++t) {
    temperatures.push_back(t);
    radiances.push_back(IntegrateBandRadiance(t, lowerWavelength, upperWavelength, 1.0));
  }
  EvaluateSignalModel(temperatures, signals, R, B, F);
  return true;
}

bool FitQuadratic(const CurveList& x, const CurveList& y, TQuadratic& out)
{
  CurveList coeffs;
  if (!FitPolynomial(x, y, 2, coeffs) || coeffs.size() != out.size())
    return false;
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = coeffs[i];
  return true;
}

} // namespace

bool FitSignalRadianceMaps(int32_t lower, int32_t upper, double R, double B, double F, double lowerWavelength,
                           double upperWavelength, TQuadratic& signalToRadiance, TQuadratic& radianceToSignal)
{
  CurveList signals;
  CurveList radiances;
  if (!SampleRange(lower, upper, R, B, F, lowerWavelength, upperWavelength, signals, radiances))
    return false;
  // Both or neither: a pair from two different fits would not invert.
  TQuadratic forward{};
  TQuadratic backward{};
  if (!FitQuadratic(signals, radiances, forward) || !FitQuadratic(radiances, signals, backward))
    return false;
  signalToRadiance = forward;
  radianceToSignal = backward;
  return true;
}

bool FitSignalToRadianceMap(int32_t lower, int32_t upper, double R, double B, double F, double lowerWavelength,
                            double upperWavelength, TQuadratic& signalToRadiance)
{
  CurveList signals;
  CurveList radiances;
  return SampleRange(lower, upper, R, B, F, lowerWavelength, upperWavelength, signals, radiances) &&
         FitQuadratic(signals, radiances, signalToRadiance);
}

void EvaluateSignalModel(const CurveList& temperatures, CurveList& signals, double R, double B, double F)
{
  signals.clear();
  signals.reserve(temperatures.size());
  for (const double t : temperatures)
    signals.push_back(SignalOf(t, R, B, F));
}

} // namespace qor::reduce
