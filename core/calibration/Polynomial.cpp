/*
 * Fits and evaluates polynomial, exponential, logarithmic and power curves, and inverts
 * polynomials. FitPolynomial reduces the points to normal equations and hands them to
 * SolveGaussJordan, which works in the caller's storage. The other three fits take logarithms and
 * pass through FitLine, a fit of order 1; the two inversions sample a polynomial at 16384 counts
 * and fit it again with the axes exchanged. No state is kept between calls, and a fit's results
 * are meaningful only after it returns true.
 */
#include "core/calibration/Polynomial.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace qor {

namespace {

// The count range the count polynomials are inverted over.
constexpr int32_t kCountRange = 16384;
constexpr double kQualityGuard = 1e-8;

// True for an empty list; a fit without points fails later, on the zero pivot it leaves.
bool AllFinite(const CurveList& list)
{
  return std::all_of(list.begin(), list.end(), [](double value) { return std::isfinite(value); });
}

template <class Transform>
CurveList Transformed(const CurveList& list, Transform transform)
{
  CurveList out(list.size());
  std::transform(list.begin(), list.end(), out.begin(), transform);
  return out;
}

// Fits c0 + c1 * x; the two coefficients on success.
bool FitLine(const CurveList& x, const CurveList& y, double& c0, double& c1)
{
  CurveList coeffs;
  // Order 1 gives exactly two coefficients on success; on failure c0 and c1 keep the caller's
  // values.
  if (!FitPolynomial(x, y, 1, coeffs))
    return false;
  c0 = coeffs[0];
  c1 = coeffs[1];
  return true;
}

} // namespace

double EvaluatePolynomial(double x, const CurveList& coeffs)
{
  if (coeffs.size() < 2)
    return 0.0;
  double sum = 0.0;
  // pow(0, 0) is 1, so x = 0 gives c0. With coefficients 1, 2, 3 and x = 2 the sum is 1 + 4 + 12 =
  // 17.
  for (std::size_t k = 0; k < coeffs.size(); ++k)
    sum += coeffs[k] * std::pow(x, static_cast<double>(k));
  return sum;
}

// coeffs must hold degree + 1 entries, since k runs up to and including degree.
double EvaluatePolynomialN(double x, const double* coeffs, int32_t degree)
{
  if (degree <= 0 || coeffs == nullptr)
    return 0.0;
  double sum = 0.0;
  for (int32_t k = 0; k <= degree; ++k)
    sum += coeffs[k] * std::pow(x, static_cast<double>(k));
  return sum;
}

// out may be xList itself, as an entry is read before it is overwritten; it must not be coeffs,
// which is read again for each entry.
void EvaluatePolynomialCurve(const CurveList& xList, const CurveList& coeffs, CurveList& out)
{
  out.resize(xList.size());
  for (std::size_t i = 0; i < xList.size(); ++i)
    out[i] = EvaluatePolynomial(xList[i], coeffs);
}

bool SolveGaussJordan(double* const* rows, int32_t n, double* rhs)
{
  if (n <= 0 || rows == nullptr || rhs == nullptr)
    return false;
  const auto size = static_cast<std::size_t>(n);
  // An entry becomes 1 once its column has given a pivot. The interchange below puts that pivot on
  // the diagonal, so the row of the same index is taken too.
  std::vector<int32_t> used(size, 0);
  std::vector<int32_t> pivotRow(size, 0);
  std::vector<int32_t> pivotColumn(size, 0);

  for (int32_t step = 0; step < n; ++step) {
    double largest = 0.0;
    int32_t row = -1;
    int32_t column = -1;
    for (int32_t j = 0; j < n; ++j) {
      if (used[j] == 1)
        continue;
      for (int32_t k = 0; k < n; ++k) {
        if (used[k] == 0) {
          // A NaN magnitude fails the comparison and is passed over. Because the search starts
          // from 0 with >=, a block of zeros still yields a position, and the zero-pivot test then
          // ends the solve.
          const double magnitude = std::fabs(rows[j][k]);
          // A later entry of equal magnitude replaces an earlier one.
          if (magnitude >= largest) {
            largest = magnitude;
            row = j;
            column = k;
          }
        } else if (used[k] > 1) {
          return false;
        }
      }
    }
    // Only NaN entries were left: there is no pivot to take.
    if (row < 0)
      return false;
    ++used[column];
    if (row != column) {
      // The row contents move, not the pointers, so the inverse ends up in the caller's own
      // layout. rhs moves along to keep the equations intact.
      std::swap_ranges(rows[row], rows[row] + n, rows[column]);
      std::swap(rhs[row], rhs[column]);
    }
    pivotRow[step] = row;
    pivotColumn[step] = column;

    double* const pivotLine = rows[column];
    const double pivot = pivotLine[column];
    if (pivot == 0.0)
      return false;
    // Setting the pivot to 1 before the division leaves 1 / pivot in its place, which lets the
    // inverse grow in the matrix's own storage. For the single equation 4c = 8 the row becomes
    // 0.25 and rhs 2.
    pivotLine[column] = 1.0;
    for (int32_t l = 0; l < n; ++l)
      pivotLine[l] /= pivot;
    rhs[column] /= pivot;
    for (int32_t other = 0; other < n; ++other) {
      if (other == column)
        continue;
      double* const line = rows[other];
      // d is saved before its cell is cleared; the subtraction then puts -d / pivot there, the
      // inverse's entry for this column.
      const double d = line[column];
      line[column] = 0.0;
      for (int32_t l = 0; l < n; ++l)
        line[l] -= pivotLine[l] * d;
      rhs[other] -= rhs[column] * d;
    }
  }
  // Undo the column interchanges of the inverse, last first.
  for (int32_t step = n - 1; step >= 0; --step) {
    // A pivot found on the diagonal caused no interchange. rhs is already in the order of the
    // unknowns and is left alone.
    if (pivotRow[step] == pivotColumn[step])
      continue;
    for (int32_t k = 0; k < n; ++k)
      std::swap(rows[k][pivotRow[step]], rows[k][pivotColumn[step]]);
  }
  return true;
}

bool FitPolynomial(const CurveList& x, const CurveList& y, int32_t order, CurveList& coeffs)
{
  if (order < 1 || order > kMaxPolynomialOrder || x.size() != y.size())
    return false;
  const auto m = static_cast<std::size_t>(order) + 1;
  // coeffs is overwritten before x and y are read, so it must be neither of them. The zeros set
  // here are what later failures leave behind.
  coeffs.assign(m, 0.0);
  if (!AllFinite(x) || !AllFinite(y))
    return false;

  std::vector<double> matrix(m * m, 0.0);
  std::vector<double*> rows(m);
  for (std::size_t j = 0; j < m; ++j)
    rows[j] = matrix.data() + j * m;
  std::vector<double> rhs(m, 0.0);
  std::vector<double> powers(m, 0.0);

  // Entry (j, k) sums x^(j+k) and rhs[j] sums x^j * y, lower triangle only. For x = 0, 1, 2 and y
  // = 1, 3, 5 at order 1 the rows are (3, 3) and (3, 5), rhs is (9, 13), and the solution is 1 +
  // 2x.
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double xi = x[i];
    const double yi = y[i];
    powers[0] = 1.0;
    for (std::size_t j = 1; j < m; ++j)
      powers[j] = xi * powers[j - 1];
    for (std::size_t j = 0; j < m; ++j) {
      double* const line = rows[j];
      const double pj = powers[j];
      for (std::size_t k = 0; k <= j; ++k)
        line[k] += pj * powers[k];
      rhs[j] += pj * yi;
    }
  }
  // The pivot search covers the full matrix, so the lower triangle is mirrored into the upper one.
  for (std::size_t j = 0; j < m; ++j)
    for (std::size_t k = 0; k < j; ++k)
      rows[k][j] = rows[j][k];

  if (!SolveGaussJordan(rows.data(), static_cast<int32_t>(m), rhs.data()) || !AllFinite(rhs))
    return false;
  coeffs = std::move(rhs);
  return true;
}

namespace {

// The sums of a squared Pearson correlation of pairs (a, b):
// (n sab - sa sb)^2 / ((n sbb - sb^2) (n saa - sa^2)).
struct SCorrelationSums
{
  double sa = 0.0;
  double sb = 0.0;
  double saa = 0.0;
  double sbb = 0.0;
  double sab = 0.0;

  void Add(double a, double b)
  {
    sa += a;
    sb += b;
    saa += a * a;
    sbb += b * b;
    sab += a * b;
  }

  // count must be the number of pairs added. Pairs (1, 2), (2, 4), (3, 6) give a covariance of 3 *
  // 28 - 6 * 12 = 12, and 144 / (24 * 6) = 1.
  double SquaredCorrelation(std::size_t count) const
  {
    const double n = static_cast<double>(count);
    const double covariance = n * sab - sa * sb;
    return covariance * covariance / ((n * sbb - sb * sb) * (n * saa - sa * sa));
  }
};

} // namespace

double FitQuality(const CurveList& x, const CurveList& y, const CurveList& coeffs)
{
  if (coeffs.size() < 2 || y.size() < x.size())
    return 0.0;
  // a: the measured values, b: the fitted ones.
  SCorrelationSums sums;
  for (std::size_t i = 0; i < x.size(); ++i) {
    // Horner's scheme from the highest power down: 1, 2, 3 at x = 2 runs 3, 8, 17. Its last digits
    // can differ from those of EvaluatePolynomial, which uses pow.
    double f = coeffs.back();
    for (std::size_t k = coeffs.size() - 1; k-- > 0;)
      f = f * x[i] + coeffs[k];
    sums.Add(y[i], f);
  }
  if (std::fabs(sums.sa) < kQualityGuard || std::fabs(sums.sb) < kQualityGuard)
    return 0.0;
  return sums.SquaredCorrelation(x.size());
}

double SquaredCorrelation(const CurveList& a, const CurveList& b)
{
  if (b.size() < a.size())
    return 0.0;
  SCorrelationSums sums;
  for (std::size_t i = 0; i < a.size(); ++i)
    sums.Add(a[i], b[i]);
  return sums.SquaredCorrelation(a.size());
}

// Values serve as x and counts as y: 10 + 2n comes back as about -5 + 0.5v.
bool InvertCountPolynomial(CurveList& coeffs)
{
  CurveList counts(kCountRange);
  CurveList values(kCountRange);
  for (int32_t i = 0; i < kCountRange; ++i) {
    counts[i] = static_cast<double>(i);
    values[i] = EvaluatePolynomial(counts[i], coeffs);
  }
  // Fewer than two coefficients give an order below 1, which FitPolynomial refuses without
  // touching coeffs. After a later failure coeffs holds zeros, not the old polynomial.
  const auto order = static_cast<int32_t>(std::min<std::size_t>(coeffs.size(), INT32_MAX)) - 1;
  return FitPolynomial(values, counts, order, coeffs);
}

bool InvertPolynomialOnDomain(const CurveList& domainCoeffs, CurveList& coeffs)
{
  CurveList domain(kCountRange);
  CurveList values(kCountRange);
  for (int32_t i = 0; i < kCountRange; ++i) {
    // The count goes through domainCoeffs first, and coeffs is applied to that result. With domain
    // 0.5n and coeffs 4d, the fit returns about 0.25v.
    domain[i] = EvaluatePolynomial(static_cast<double>(i), domainCoeffs);
    values[i] = EvaluatePolynomial(domain[i], coeffs);
  }
  const auto order = static_cast<int32_t>(std::min<std::size_t>(coeffs.size(), INT32_MAX)) - 1;
  return FitPolynomial(values, domain, order, coeffs);
}

bool FitExponential(const CurveList& x, const CurveList& y, double& a, double& b)
{
  double c0 = 0.0;
  double c1 = 0.0;
  // Fits ln y = ln a + b x. The logarithm of 0 or of a negative value is not finite, so
  // FitPolynomial refuses the list.
  if (x.size() != y.size() || !FitLine(x, Transformed(y, [](double v) { return std::log(v); }), c0, c1))
    return false;
  a = std::exp(c0);
  b = c1;
  return true;
}

double EvaluateExponential(double x, double a, double b)
{
  return a * std::exp(b * x);
}

void ExponentialCurve(const CurveList& xList, CurveList& out, double a, double b)
{
  out = Transformed(xList, [a, b](double x) { return EvaluateExponential(x, a, b); });
}

bool FitLogarithmic(const CurveList& x, const CurveList& y, double& a, double& b)
{
  double c0 = 0.0;
  double c1 = 0.0;
  if (x.size() != y.size() || !FitLine(Transformed(x, [](double v) { return std::log(v); }), y, c0, c1))
    return false;
  // Here the slope is a and the intercept b, with no exp to undo: points (1, 3) and (e, 5) give a
  // = 2 and b = 3.
  a = c1;
  b = c0;
  return true;
}

double EvaluateLogarithmic(double x, double a, double b)
{
  return a * std::log(x) + b;
}

void LogarithmicCurve(const CurveList& xList, CurveList& out, double a, double b)
{
  out = Transformed(xList, [a, b](double x) { return EvaluateLogarithmic(x, a, b); });
}

bool FitPower(const CurveList& x, const CurveList& y, double& a, double& b)
{
  const auto log = [](double v) { return std::log(v); };
  double c0 = 0.0;
  double c1 = 0.0;
  // Both axes are logged, so the line is ln y = ln a + b ln x: points (1, 3) and (2, 12) give a =
  // 3 and b = 2.
  if (x.size() != y.size() || !FitLine(Transformed(x, log), Transformed(y, log), c0, c1))
    return false;
  a = std::exp(c0);
  b = c1;
  return true;
}

double EvaluatePower(double x, double a, double b)
{
  return a * std::pow(x, b);
}

void PowerCurve(const CurveList& xList, CurveList& out, double a, double b)
{
  out = Transformed(xList, [a, b](double x) { return EvaluatePower(x, a, b); });
}

} // namespace qor
