// Levenberg-Marquardt wrappers: free masks, call limits, refused input and
// the Planck-form fit of the calibration pages.

#include "core/calibration/LevenbergMarquardt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

using namespace qor;

namespace {

// T = B / ln(R / L + F) with params R, B, F.
double PlanckForm(double radiance, const double* p, int32_t)
{
  // The order R, B, F ties the masks to the parameters: {true, true, false} fits R and B and holds
  // F.
  return p[1] / std::log(p[0] / radiance + p[2]);
}

double Line2(double x1, double x2, const double* p, int32_t)
{
  return p[0] + p[1] * x1 + p[2] * x2;
}

double LineIndexed(const double* x1, const double* x2, const double*, int32_t i, const double* p, int32_t)
{
  // This form gets the whole arrays and picks its own sample by i, where Line2 is handed the two
  // values. The model is the same, so both can fit the same data.
  return p[0] + p[1] * x1[i] + p[2] * x2[i];
}

double NotANumber(double, const double*, int32_t)
{
  // No parameter change can improve a NaN, so a fit with this model has to be ended by the fitter
  // itself.
  return std::numeric_limits<double>::quiet_NaN();
}

} // namespace

TEST(LevenbergMarquardt, PlanckFormWithFHeld)
{
  const double r = 2.0e5;
  const double b = 1400.0;
  CurveList radiance;
  CurveList kelvin;
  for (double t = 263.15; t <= 423.15; t += 10.0) {
    kelvin.push_back(t);
    // This is PlanckForm solved for the radiance with F = 1. The data therefore fits exactly at R
    // = 2e5 and B = 1400, which is why the remaining norm can be held below 1e-6.
    radiance.push_back(r / (std::exp(b / t) - 1.0));
  }
  // R starts 10 % and B about 7 % below the true values, so the fit has real work to do. F starts
  // at its true value because it is held.
  std::vector<double> params = {1.8e5, 1300.0, 1.0};
  SLmControl control;
  ASSERT_TRUE(FitModel(radiance, kelvin, params, {true, true, false}, PlanckForm, 100, &control));
  EXPECT_TRUE(control.Converged());
  EXPECT_NEAR(params[0], r, 1e-6 * r);
  EXPECT_NEAR(params[1], b, 1e-6 * b);
  // An exact comparison: a held parameter must come back untouched, without even a rounding error.
  EXPECT_EQ(params[2], 1.0);
  EXPECT_EQ(control.maxcall, 100);
  EXPECT_GT(control.nfev, 0);
  // Evaluations may exceed maxcall itself. The bound checked is three times as many, here 300.
  EXPECT_LE(control.nfev, 100 * 3);
  EXPECT_LT(control.fnorm, 1e-6);
}

TEST(LevenbergMarquardt, RefusedInputKeepsTheParameters)
{
  const CurveList x = {1.0, 2.0, 3.0};
  const CurveList y = {300.0, 310.0, 320.0};
  struct SCase
  {
    const char* name;
    std::vector<bool> mask;
    CurveList x, y;
    int32_t maxCalls;
  };
  // Each case breaks one condition: three free parameters against two points, for example, or a
  // mask of two entries for three parameters.
  const SCase cases[] = {
      {"no free parameter", {false, false, false}, x, y, 100},
      {"more free parameters than points", {true, true, true}, {1.0, 2.0}, {300.0, 310.0}, 100},
      {"mask of another length", {true, true}, x, y, 100},
      {"y shorter than x", {true, true, false}, x, {300.0}, 100},
      {"no call allowed", {true, true, false}, x, y, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> params = {1.0, 2.0, 3.0};
    SLmControl control;
    // A value preset here shows that the refusal writes the status itself instead of returning
    // before it touches the control.
    control.status = -1;
    EXPECT_FALSE(FitModel(c.x, c.y, params, c.mask, PlanckForm, c.maxCalls, &control));
    EXPECT_EQ(control.status, SLmControl::ImproperInput);
    EXPECT_EQ(params, (std::vector<double>{1.0, 2.0, 3.0}));
  }
}

TEST(LevenbergMarquardt, CallLimitOfTheTwoVariableForms)
{
  // Among these cases the limit changes only for exactly 100 calls with more than 1000 points,
  // where it becomes 1000. With 1000 points, or with limits of 50 or 101, it stays as given.
  for (const auto& [points, maxCalls, expected] : {std::tuple<std::size_t, int32_t, int32_t>{1001, 100, 1000},
                                                   {1000, 100, 100},
                                                   {1001, 50, 50},
                                                   {5000, 101, 101}}) {
    SCOPED_TRACE(points);
    CurveList x1(points), x2(points), y(points);
    for (std::size_t i = 0; i < points; ++i) {
      // The two remainders repeat with different periods, 37 and 11, so neither column is a
      // multiple of the other and the slopes can be told apart.
      x1[i] = static_cast<double>(i % 37);
      x2[i] = static_cast<double>(i % 11);
      y[i] = 1.0 + 2.0 * x1[i] - 0.5 * x2[i];
    }
    std::vector<double> params = {0.0, 1.0, 0.0};
    SLmControl control;
    EXPECT_TRUE(FitModel2(x1, x2, y, params, {true, true, true}, Line2, maxCalls, &control));
    EXPECT_EQ(control.maxcall, expected);
    EXPECT_NEAR(params[1], 2.0, 1e-9);

    // The first fit has overwritten the parameters, so the second needs its start values again.
    params = {0.0, 1.0, 0.0};
    // With the middle slope held at 1 while the data has 2, no exact fit exists. The call must
    // still succeed with the best values for the other two.
    EXPECT_TRUE(FitModelIndexed(x1, x2, y, params, {true, false, true}, LineIndexed, maxCalls, &control));
    EXPECT_EQ(control.maxcall, expected);
    EXPECT_EQ(params[1], 1.0); // held
  }
  // The one-variable form keeps the limit it is given.
  CurveList x(2000, 1.0), y(2000, 1.0);
  std::vector<double> params = {2e5, 1400.0, 1.0};
  SLmControl control;
  // With 2000 points and a limit of 100 the two-variable forms would raise the limit. The result
  // of the fit is ignored, as only maxcall matters here.
  FitModel(x, y, params, {true, false, false}, PlanckForm, 100, &control);
  EXPECT_EQ(control.maxcall, 100);
}

TEST(LevenbergMarquardt, ModelWithoutNumbersEnds)
{
  const CurveList x = {1.0, 2.0, 3.0};
  const CurveList y = {1.0, 2.0, 3.0};
  std::vector<double> params = {1.0, 1.0};
  SLmControl control;
  EXPECT_FALSE(FitModel(x, y, params, {true, true}, NotANumber, 20, &control));
  // The fit must give up within 20 * 3 = 60 evaluations and not loop on values that compare false
  // with everything.
  EXPECT_LE(control.nfev, 20 * 3);
}
