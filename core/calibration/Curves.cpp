#include "core/calibration/Curves.h"

#include <algorithm>
#include <cmath>

namespace qor {

namespace {

constexpr double kPlanckC1 = 11910.06;
constexpr double kPlanckC2 = 14388.3;
constexpr double kKelvinOffset = 273.15;
constexpr double kPeakTolerance = 1e-8;
constexpr double kMatchTolerance = 1e-8;

bool SameNonEmptyLength(const CurveList& x, const CurveList& y)
{
  return !x.empty() && x.size() == y.size();
}

void Interpolate(const CurveList& srcX, const CurveList& srcY, const CurveList& targetX, CurveList& out, double below,
                 double above)
{
  out.resize(targetX.size());
  // Only as many source points as both lists hold.
  const std::size_t count = std::min(srcX.size(), srcY.size());
  std::size_t i = 0;
  for (std::size_t k = 0; k < targetX.size(); ++k) {
    const double t = targetX[k];
    // The cursor only moves forward: the targets are taken as ascending.
    while (i < count && srcX[i] < t)
      ++i;
    if (i >= count)
      out[k] = above;
    else if (std::fabs(srcX[i] - t) <= kMatchTolerance)
      out[k] = srcY[i];
    else if (i == 0)
      out[k] = below;
    else
      out[k] = srcY[i - 1] + (t - srcX[i - 1]) / (srcX[i] - srcX[i - 1]) * (srcY[i] - srcY[i - 1]);
  }
}

} // namespace

void Linspace(CurveList& list, double a, double b, int32_t count)
{
  if (a > b)
    std::swap(a, b);
  const int32_t n = std::clamp(count, 2, kMaxGridPoints);
  list.resize(static_cast<std::size_t>(n));
  const double span = b - a;
  const double last = static_cast<double>(n - 1);
  for (int32_t i = 0; i < n - 1; ++i)
    list[static_cast<std::size_t>(i)] = a + static_cast<double>(i) * span / last;
  list.back() = b;
}

int32_t GridPointCount(double a, double b, double step)
{
  if (a > b)
    std::swap(a, b);
  const double count = std::ceil((b - a) / step) + 1.0;
  // Compared before any conversion: a zero step, NaN or an infinite span
  // gives the fewest points, a huge finite count the most.
  if (!std::isfinite(count) || count <= kMinGridPoints)
    return kMinGridPoints;
  if (count >= kMaxGridPoints)
    return kMaxGridPoints;
  return static_cast<int32_t>(count);
}

void MakeGrid(CurveList& list, double a, double b, double step)
{
  Linspace(list, a, b, GridPointCount(a, b, step));
}

void CopyCurve(const CurveList& source, CurveList& target)
{
  target = source;
}

void UnitCurve(const CurveList& x, CurveList& out)
{
  out.assign(x.size(), 1.0);
}

void ReverseCurve(CurveList& list)
{
  std::reverse(list.begin(), list.end());
}

void ReverseCurves(CurveList& x, CurveList& y)
{
  ReverseCurve(x);
  ReverseCurve(y);
}

void NormalizeToPeak(CurveList& list)
{
  if (list.empty())
    return;
  const double peak = *std::max_element(list.begin(), list.end());
  if (std::fabs(peak - 1.0) > kPeakTolerance)
    for (double& value : list)
      value /= peak;
}

void ScaleToPeak(CurveList& list, double peak)
{
  if (list.empty())
    return;
  const double largest = *std::max_element(list.begin(), list.end());
  if (std::fabs(largest - peak) > kPeakTolerance) {
    const double factor = peak / largest;
    for (double& value : list)
      value *= factor;
  }
}

double WavenumberToWavelength(double wavenumber)
{
  return 1e4 / wavenumber;
}

bool ConvertSpectrumToWavelength(CurveList& x, CurveList& y)
{
  if (!SameNonEmptyLength(x, y))
    return false;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x[i] == 0.0)
      return false;
    y[i] *= x[i] * x[i] / 1e4;
    x[i] = WavenumberToWavelength(x[i]);
  }
  if (x.front() > x.back())
    ReverseCurves(x, y);
  return true;
}

bool ConvertAxisToWavelength(CurveList& x)
{
  if (x.empty())
    return false;
  for (double& value : x) {
    if (value == 0.0)
      return false;
    value = WavenumberToWavelength(value);
  }
  if (x.front() > x.back())
    ReverseCurve(x);
  return true;
}

void InterpolateWithFill(const CurveList& srcX, const CurveList& srcY, const CurveList& targetX, CurveList& out,
                         double fill)
{
  Interpolate(srcX, srcY, targetX, out, fill, fill);
}

void InterpolateWithBounds(const CurveList& srcX, const CurveList& srcY, const CurveList& targetX, CurveList& out,
                           double below, double above)
{
  Interpolate(srcX, srcY, targetX, out, below, above);
}

double IntegrateRightSum(const CurveList& x, const CurveList& y)
{
  if (!SameNonEmptyLength(x, y))
    return 0.0;
  double sum = 0.0;
  for (std::size_t i = 0; i + 1 < x.size(); ++i)
    sum += (x[i + 1] - x[i]) * y[i + 1];
  return sum;
}

double IntegrateTrapezoid(const CurveList& x, const CurveList& y)
{
  if (!SameNonEmptyLength(x, y))
    return 0.0;
  double sum = 0.0;
  for (std::size_t i = 0; i + 1 < x.size(); ++i)
    sum += (x[i + 1] - x[i]) * (y[i] + y[i + 1]) / 2.0;
  return sum;
}

double IntegrateLeftSum(const CurveList& x, const CurveList& y)
{
  if (!SameNonEmptyLength(x, y))
    return 0.0;
  double sum = 0.0;
  for (std::size_t i = 0; i + 1 < x.size(); ++i)
    sum += (x[i + 1] - x[i]) * y[i];
  return sum;
}

double PlanckRadiance(double wavelength, double temperatureC, double factor)
{
  const double l = wavelength;
  const double l5 = l * l * l * l * l;
  return factor * (kPlanckC1 / l5) / (std::exp(kPlanckC2 / (l * (temperatureC + kKelvinOffset))) - 1.0);
}

void PlanckCurve(const CurveList& wavelengths, CurveList& out, double temperatureC, double factor)
{
  out.resize(wavelengths.size());
  for (std::size_t i = 0; i < wavelengths.size(); ++i)
    out[i] = PlanckRadiance(wavelengths[i], temperatureC, factor);
}

} // namespace qor
