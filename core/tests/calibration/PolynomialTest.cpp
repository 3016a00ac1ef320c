// Polynomial least squares, its Gauss-Jordan solver, fit quality, inversion
// over the count range and the fits after a change of variables.

#include "core/calibration/Polynomial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace qor;

// Exercises the polynomial routines mostly by round trip: a curve is made from known coefficients,
// fitted or inverted, and the coefficients must come back within a small tolerance. Coefficients
// are stored with the constant term first. The routines report success as a bool and write through
// their arguments, so the failure cases preload those arguments with a marker value to show
// whether they were kept or overwritten. The tests share no state and can run in any order.
TEST(Polynomial, Evaluation)
{
  EXPECT_EQ(EvaluatePolynomial(2.0, {7.0}), 0.0); // one coefficient: 0, not c0
  EXPECT_EQ(EvaluatePolynomial(2.0, {}), 0.0);
  // 1 + 2 * 2 + 3 * 4 = 17.
  EXPECT_EQ(EvaluatePolynomial(2.0, {1.0, 2.0, 3.0}), 17.0);
  EXPECT_EQ(EvaluatePolynomial(0.0, {1.0, 2.0}), 1.0);
  const double coeffs[] = {1.0, 2.0, 3.0};
  // The last argument is the highest power, not the number of coefficients: 2 uses all three
  // values, 1 gives 1 + 2 * 2 = 5, and 0 gives 0 like a single coefficient above.
  EXPECT_EQ(EvaluatePolynomialN(2.0, coeffs, 2), 17.0);
  EXPECT_EQ(EvaluatePolynomialN(2.0, coeffs, 1), 5.0);
  EXPECT_EQ(EvaluatePolynomialN(2.0, coeffs, 0), 0.0);
  CurveList out;
  EvaluatePolynomialCurve({0.0, 1.0}, {1.0, 2.0}, out);
  EXPECT_EQ(out, (CurveList{1.0, 3.0}));
}

// Separates two kinds of failure: arguments refused up front leave the output alone, while a fit
// that was tried and failed overwrites it with zeros.
TEST(Polynomial, FitRecoversTheLineAndRefusesBadInput)
{
  CurveList coeffs;
  ASSERT_TRUE(FitPolynomial({0.0, 1.0, 2.0}, {1.0, 3.0, 5.0}, 1, coeffs));
  ASSERT_EQ(coeffs.size(), 2u);
  EXPECT_NEAR(coeffs[0], 1.0, 1e-14);
  EXPECT_NEAR(coeffs[1], 2.0, 1e-14);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Refused order or lengths: the coefficients stay as they were.
  struct SRefused
  {
    const char* name;
    CurveList x, y;
    int32_t order;
  };
  const SRefused refused[] = {
      {"order 0", {0.0, 1.0}, {1.0, 2.0}, 0},
      {"negative order", {0.0, 1.0}, {1.0, 2.0}, -3},
      {"order too high", {0.0, 1.0}, {1.0, 2.0}, kMaxPolynomialOrder + 1},
      {"lengths differ", {0.0, 1.0}, {1.0}, 1},
  };
  for (const SRefused& c : refused) {
    SCOPED_TRACE(c.name);
    // The 9 marks the list, so any write by a refused call would show.
    CurveList kept = {9.0};
    EXPECT_FALSE(FitPolynomial(c.x, c.y, c.order, kept));
    EXPECT_EQ(kept, (CurveList{9.0}));
  }
  // Failed fits: order + 1 zeros.
  const SRefused failed[] = {
      {"single point", {1.0}, {2.0}, 1},
      {"no point", {}, {}, 2},
      {"same x twice", {1.0, 1.0}, {2.0, 3.0}, 1},
      {"NaN x", {0.0, nan, 2.0}, {1.0, 2.0, 3.0}, 1},
      {"infinite y", {0.0, 1.0, 2.0}, {1.0, inf, 3.0}, 1},
      {"powers overflow", {1e200, 2e200, 3e200}, {1.0, 2.0, 3.0}, 2},
  };
  // The length of the zeros follows the order asked for, not the data: no points at order 2 still
  // gives three zeros. In the overflow case even x squared, 1e400, is beyond a double.
  for (const SRefused& c : failed) {
    SCOPED_TRACE(c.name);
    CurveList zeros = {9.0};
    EXPECT_FALSE(FitPolynomial(c.x, c.y, c.order, zeros));
    EXPECT_EQ(zeros, CurveList(static_cast<std::size_t>(c.order) + 1, 0.0));
  }
}

TEST(Polynomial, FitOfHigherOrders)
{
  // A polynomial of order 4. The fits of order 5 and 6 have terms to spare, and those must come
  // out as 0 rather than disturb the true ones.
  const CurveList truth = {3.0, -2.0, 0.5, 0.125, -0.01};
  CurveList x;
  Linspace(x, -4.0, 6.0, 41);
  CurveList y;
  EvaluatePolynomialCurve(x, truth, y);
  for (int32_t order = 4; order <= 6; ++order) {
    SCOPED_TRACE(order);
    CurveList coeffs;
    ASSERT_TRUE(FitPolynomial(x, y, order, coeffs));
    ASSERT_EQ(coeffs.size(), static_cast<std::size_t>(order) + 1);
    for (std::size_t k = 0; k < coeffs.size(); ++k)
      EXPECT_NEAR(coeffs[k], k < truth.size() ? truth[k] : 0.0, 1e-9);
    EXPECT_NEAR(FitQuality(x, y, coeffs), 1.0, 1e-12);
  }
}

// The solver works in place through an array of row pointers: the right-hand side becomes the
// solution and the matrix its own inverse.
TEST(Polynomial, GaussJordanSolvesInvertsAndRefusesSingularSystems)
{
  double a[3][3] = {{2.0, 1.0, 0.0}, {1.0, 3.0, 1.0}, {0.0, 1.0, 4.0}};
  // Kept apart because the solver overwrites a, and the check below needs the matrix as it was.
  const double original[3][3] = {{2.0, 1.0, 0.0}, {1.0, 3.0, 1.0}, {0.0, 1.0, 4.0}};
  double* rows[3] = {a[0], a[1], a[2]};
  double rhs[3] = {3.0, 5.0, 5.0}; // solution (1, 1, 1)
  ASSERT_TRUE(SolveGaussJordan(rows, 3, rhs));
  for (double value : rhs)
    EXPECT_NEAR(value, 1.0, 1e-15);
  // The matrix now holds the inverse.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // The original times its inverse must give the identity, element by element.
      double product = 0.0;
      for (int k = 0; k < 3; ++k)
        product += original[i][k] * a[k][j];
      EXPECT_NEAR(product, i == j ? 1.0 : 0.0, 1e-15);
    }

  // The second row is twice the first, so the determinant 1 * 4 - 2 * 2 is 0 and no unique
  // solution exists.
  double s[2][2] = {{1.0, 2.0}, {2.0, 4.0}};
  double* singular[2] = {s[0], s[1]};
  double b[2] = {1.0, 2.0};
  EXPECT_FALSE(SolveGaussJordan(singular, 2, b));

  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN compares false with everything, so a pivot search must still end in a refusal here. A
  // system of size 0 is refused too.
  double n[2][2] = {{nan, nan}, {nan, nan}};
  double* nanRows[2] = {n[0], n[1]};
  EXPECT_FALSE(SolveGaussJordan(nanRows, 2, b));
  EXPECT_FALSE(SolveGaussJordan(nanRows, 0, b));
}

TEST(Polynomial, QualityAndCorrelationGuards)
{
  const CurveList x = {1.0, 2.0, 3.0};
  // Close to y = 2x but off by 0.1 at two points, so the quality must fall just short of 1.
  const CurveList y = {2.0, 4.1, 5.9};
  EXPECT_EQ(FitQuality(x, y, {1.0}), 0.0);
  EXPECT_EQ(FitQuality(x, {0.0, 0.0, 0.0}, {0.0, 1.0}), 0.0); // sum of y below the guard
  EXPECT_EQ(FitQuality(x, {2.0}, {0.0, 2.0}), 0.0);           // y shorter than x
  const double r2 = FitQuality(x, y, {0.0, 2.0});
  EXPECT_GT(r2, 0.99);
  EXPECT_LT(r2, 1.0);
  EXPECT_NEAR(SquaredCorrelation(x, {2.0, 4.0, 6.0}), 1.0, 1e-15);
  // A falling line scores the same as a rising one, since the square drops the sign.
  EXPECT_NEAR(SquaredCorrelation(x, {6.0, 4.0, 2.0}), 1.0, 1e-15);
  EXPECT_EQ(SquaredCorrelation(x, {1.0}), 0.0);
}

TEST(Polynomial, InversionOverTheCountRange)
{
  // The inversion replaces the coefficients: i = (v - 5) / 2 gives -2.5 and 0.5.
  CurveList coeffs = {5.0, 2.0}; // v = 5 + 2 i
  ASSERT_TRUE(InvertCountPolynomial(coeffs));
  EXPECT_NEAR(coeffs[0], -2.5, 1e-9);
  EXPECT_NEAR(coeffs[1], 0.5, 1e-12);

  // A constant has no inverse, and the list is left as it was.
  CurveList one = {1.0};
  EXPECT_FALSE(InvertCountPolynomial(one));
  EXPECT_EQ(one, (CurveList{1.0}));

  // u = 0.5 i over the counts, v = 3 + 4 u: the inverse gives u = (v - 3) / 4.
  CurveList forward = {3.0, 4.0};
  // The first argument maps a count i to the variable u = 0 + 0.5 i, over which the polynomial is
  // inverted.
  ASSERT_TRUE(InvertPolynomialOnDomain({0.0, 0.5}, forward));
  EXPECT_NEAR(forward[0], -0.75, 1e-9);
  EXPECT_NEAR(forward[1], 0.25, 1e-12);
}

TEST(Polynomial, ExponentialLogarithmicAndPowerFits)
{
  CurveList x;
  // x starts at 1 because the logarithmic and power fits take its logarithm, which needs positive
  // values.
  Linspace(x, 1.0, 5.0, 9);
  CurveList y;
  double a = 0.0;
  double b = 0.0;

  // The curve is y = a exp(b x), so exact data must return a = 2 and b = 0.3.
  ExponentialCurve(x, y, 2.0, 0.3);
  ASSERT_TRUE(FitExponential(x, y, a, b));
  EXPECT_NEAR(a, 2.0, 1e-12);
  EXPECT_NEAR(b, 0.3, 1e-12);
  EXPECT_NEAR(EvaluateExponential(1.0, a, b), 2.0 * std::exp(0.3), 1e-12);

  LogarithmicCurve(x, y, 1.5, -0.5);
  ASSERT_TRUE(FitLogarithmic(x, y, a, b));
  EXPECT_NEAR(a, 1.5, 1e-12);
  EXPECT_NEAR(b, -0.5, 1e-12);

  // Here y = a x^b, which at x = 2 is 3 * 2^1.7.
  PowerCurve(x, y, 3.0, 1.7);
  ASSERT_TRUE(FitPower(x, y, a, b));
  EXPECT_NEAR(a, 3.0, 1e-12);
  EXPECT_NEAR(b, 1.7, 1e-12);
  EXPECT_NEAR(EvaluatePower(2.0, a, b), 3.0 * std::pow(2.0, 1.7), 1e-12);

  // Failures leave the outputs untouched: lengths differ, or a logged value
  // is not positive.
  a = b = 42.0;
  EXPECT_FALSE(FitExponential(x, {1.0}, a, b));
  EXPECT_FALSE(FitExponential({1.0, 2.0}, {1.0, -1.0}, a, b));
  EXPECT_FALSE(FitLogarithmic({0.0, 1.0}, {1.0, 2.0}, a, b));
  EXPECT_FALSE(FitPower({1.0, 2.0}, {-1.0, 2.0}, a, b));
  // Checked once after all four refusals, so a write by any one of them would show.
  EXPECT_EQ(a, 42.0);
  EXPECT_EQ(b, 42.0);
}
