#include "core/calibration/Curves.h"

#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

// Packed helpers take and return vectors by value but are always inlined.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor {

namespace {

using simd::TVec;

constexpr double kPlanckC1 = 11910.06;
constexpr double kPlanckC2 = 14388.3;
constexpr double kKelvinOffset = 273.15;
constexpr double kPeakTolerance = 1e-8;
constexpr double kMatchTolerance = 1e-8;

bool SameNonEmptyLength(const CurveList& x, const CurveList& y)
{
  return !x.empty() && x.size() == y.size();
}

// The sum of term(i) over the intervals i = 0 .. n - 2, in order; 0 for an
// empty x or lists of different length.
template <class Term>
double SumOverIntervals(const CurveList& x, const CurveList& y, Term term)
{
  if (!SameNonEmptyLength(x, y))
    return 0.0;
  double sum = 0.0;
  for (std::size_t i = 0; i + 1 < x.size(); ++i)
    sum += term(i);
  return sum;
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
  return SumOverIntervals(x, y, [&](std::size_t i) { return (x[i + 1] - x[i]) * y[i + 1]; });
}

double IntegrateTrapezoid(const CurveList& x, const CurveList& y)
{
  return SumOverIntervals(x, y, [&](std::size_t i) { return (x[i + 1] - x[i]) * (y[i] + y[i + 1]) / 2.0; });
}

double IntegrateLeftSum(const CurveList& x, const CurveList& y)
{
  return SumOverIntervals(x, y, [&](std::size_t i) { return (x[i + 1] - x[i]) * y[i]; });
}

namespace {

// Bits of a double, or of each lane of a vector of doubles, as signed
// integers of the same width, and back.
template <class D>
using TBitsOf = std::conditional_t<std::is_same_v<D, double>, int64_t, TVec<int64_t, sizeof(D) / sizeof(double)>>;

template <class To, class From>
QOR_SIMD_INLINE To BitCast(From value)
{
  return __builtin_bit_cast(To, value);
}

// e^x on a double or on each lane of a vector of doubles, with the same
// operations in the same order either way, so that the packed and the
// element paths agree bit for bit. Within one or two units in the last place
// of the exact value: x = k ln 2 + r with |r| <= ln 2 / 2 (ln 2 in two parts,
// the first with zeros in its low bits so that k times it is exact), e^r by
// its Taylor series to degree 13, and 2^k applied in two halves so that
// results down to the subnormal range round once. Beyond the range of a
// double the result is infinity or 0; NaN stays NaN.
template <class D>
QOR_SIMD_INLINE D Exp(D x)
{
  using I = TBitsOf<D>;
  constexpr double kShifter = 6755399441055744.0; // 1.5 * 2^52: adding it rounds to an integer
  constexpr double kLog2e = 1.4426950408889634;
  constexpr double kLn2High = 6.93147180369123816490e-01;
  constexpr double kLn2Low = 1.90821492927058770002e-10;
  constexpr double kOverflow = 709.782712893384;
  constexpr double kUnderflow = -745.1332191019412;
  constexpr int64_t kBias = 1023;

  // Bounded so that the exponents below stay in range; the ends are set at
  // the end.
  D a = x < -746.0 ? D{} - 746.0 : x;
  a = a > 710.0 ? D{} + 710.0 : a;
  const D t = a * kLog2e + kShifter;
  const D k = t - kShifter;
  const D r = (a - k * kLn2High) - k * kLn2Low;
  D p = r * 1.6059043836821613e-10 + 2.08767569878681e-09;
  p = p * r + 2.505210838544172e-08;
  p = p * r + 2.755731922398589e-07;
  p = p * r + 2.7557319223985893e-06;
  p = p * r + 2.48015873015873e-05;
  p = p * r + 0.0001984126984126984;
  p = p * r + 0.001388888888888889;
  p = p * r + 0.008333333333333333;
  p = p * r + 0.041666666666666664;
  p = p * r + 0.16666666666666666;
  p = p * r + 0.5;
  p = p * r + 1.0;
  p = p * r + 1.0;
  // 2^k = 2^k1 * 2^k2, k1 = k / 2 rounded.
  const D t1 = k * 0.5 + kShifter;
  const D k2 = k - (t1 - kShifter);
  const I shifter = BitCast<I>(D{} + kShifter);
  const I e1 = (BitCast<I>(t1) - shifter + kBias) << 52;
  const I e2 = (BitCast<I>(k2 + kShifter) - shifter + kBias) << 52;
  D result = p * BitCast<D>(e1) * BitCast<D>(e2);
  result = x > kOverflow ? D{} + std::numeric_limits<double>::infinity() : result;
  result = x < kUnderflow ? D{} : result;
  return x != x ? x : result;
}

// factor * (c1 / l^5) / (e^(c2 / (l * T)) - 1), as written.
template <class D>
QOR_SIMD_INLINE D Planck(D l, double kelvin, double factor)
{
  const D l5 = l * l * l * l * l;
  return factor * (kPlanckC1 / l5) / (Exp(kPlanckC2 / (l * kelvin)) - 1.0);
}

template <class Isa>
QOR_SIMD_INLINE std::size_t PlanckPacked(const double* l, double* out, std::size_t count, double kelvin, double factor)
{
  constexpr std::size_t N = Isa::kBytes / sizeof(double);
  std::size_t i = 0;
  for (; i + N <= count; i += N)
    simd::Store<double, N>(out + i, Planck(simd::Load<double, N>(l + i), kelvin, factor));
  return i;
}

QOR_FLATTEN std::size_t PlanckSse2(const double* l, double* out, std::size_t count, double kelvin, double factor)
{
  return PlanckPacked<simd::SIsaSse2>(l, out, count, kelvin, factor);
}

QOR_TARGET_AVX2 QOR_FLATTEN std::size_t PlanckAvx2(const double* l, double* out, std::size_t count, double kelvin,
                                                   double factor)
{
  return PlanckPacked<simd::SIsaAvx2>(l, out, count, kelvin, factor);
}

} // namespace

double PlanckRadiance(double wavelength, double temperatureC, double factor)
{
  return Planck(wavelength, temperatureC + kKelvinOffset, factor);
}

void PlanckCurve(const CurveList& wavelengths, CurveList& out, double temperatureC, double factor)
{
  const std::size_t count = wavelengths.size();
  out.resize(count);
  const double kelvin = temperatureC + kKelvinOffset;
  std::size_t i = 0;
  switch (simd::GetLevel()) {
  case simd::ELevel::Avx2:
    i = PlanckAvx2(wavelengths.data(), out.data(), count, kelvin, factor);
    break;
  case simd::ELevel::Sse2:
    i = PlanckSse2(wavelengths.data(), out.data(), count, kelvin, factor);
    break;
  case simd::ELevel::None:
    break;
  }
  for (; i < count; ++i)
    out[i] = Planck(wavelengths[i], kelvin, factor);
}

double CurveExp(double x)
{
  return Exp(x);
}

} // namespace qor
