// Reads hostile bytes as a spectral response file, a three-column file and a
// MODTRAN table, then resamples, integrates and fits what was read.
//
// Every reader leaves lists of one length, at most the sample cap, of finite
// numbers, whose first column does not descend where the curve is resampled
// (response and MODTRAN files); the grid (within its caps), interpolation,
// integrals and fits over them end without fault, and a fit that succeeds
// gives finite coefficients. Grids of more than 16,384 points are made but
// not resampled: they cost a run each and reach nothing a smaller one does
// not.

#include "core/calibration/CurveFiles.h"
#include "core/calibration/Curves.h"
#include "core/calibration/LevenbergMarquardt.h"
#include "core/calibration/Polynomial.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using qor::CurveList;
using qor::fuzz::Check;

namespace {

void CheckLists(const CurveList& x, std::initializer_list<const CurveList*> others, bool ascending)
{
  Check(x.size() <= qor::kMaxCurveSamples);
  for (const CurveList* other : others)
    Check(other->size() == x.size());
  Check(!ascending || std::is_sorted(x.begin(), x.end()));
  for (const CurveList* list : others)
    Check(std::all_of(list->begin(), list->end(), [](double v) { return std::isfinite(v); }));
  Check(std::all_of(x.begin(), x.end(), [](double v) { return std::isfinite(v); }));
}

double Line(double x, const double* p, int32_t)
{
  return p[0] + p[1] * x;
}

// What the calibration does with a curve it read.
void UseCurve(const CurveList& x, const CurveList& y, uint8_t selector)
{
  if (x.empty())
    return;
  CurveList grid;
  qor::MakeGrid(grid, x.front(), x.back(), (selector % 7) * 0.01);
  Check(grid.size() >= 10 && grid.size() <= static_cast<std::size_t>(qor::kMaxGridPoints));
  // A grid of a million points (a wide curve at a fine step) takes the same
  // path through the resampling as one of a thousand and costs most of a
  // run: only grids of at most kMaxResampledPoints are resampled.
  constexpr std::size_t kMaxResampledPoints = 1 << 14;
  if (grid.size() <= kMaxResampledPoints) {
    CurveList resampled;
    qor::InterpolateWithFill(x, y, grid, resampled, 0.0);
    Check(resampled.size() == grid.size());
    qor::IntegrateRightSum(grid, resampled);
  }
  qor::IntegrateTrapezoid(x, y);
  CurveList normalized = y;
  qor::NormalizeToPeak(normalized);

  CurveList coeffs;
  const int32_t order = 1 + selector % 6;
  if (qor::FitPolynomial(x, y, order, coeffs)) {
    Check(coeffs.size() == static_cast<std::size_t>(order) + 1);
    Check(std::all_of(coeffs.begin(), coeffs.end(), [](double v) { return std::isfinite(v); }));
    qor::FitQuality(x, y, coeffs);
  }
  double a = 0.0;
  double b = 0.0;
  qor::FitExponential(x, y, a, b);
  qor::FitPower(x, y, a, b);
  if (x.size() <= 4096) {
    std::vector<double> params = {0.0, 1.0};
    qor::FitModel(x, y, params, {true, (selector & 1) != 0}, Line, 20);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const uint8_t selector = size > 0 ? data[0] : 0;
  CurveList x, y, z;

  const auto response = qor::fuzz::FileOver(data, size);
  const bool read = qor::ReadSpectralResponse(*response, x, y);
  CheckLists(x, {&y}, true);
  Check(read == false || !x.empty());
  UseCurve(x, y, selector);

  const auto columns = qor::fuzz::FileOver(data, size);
  qor::ReadThreeColumnFile(*columns, x, y, z);
  CheckLists(x, {&y, &z}, false);
  UseCurve(x, z, selector);

  const auto modtran = qor::fuzz::FileOver(data, size);
  qor::ReadModtranFile(*modtran, x, y, z);
  CheckLists(x, {&y, &z}, true);
  UseCurve(x, y, selector);
  return 0;
}
