#pragma once

// Polynomial least squares and the fits built on it. A polynomial is a list
// of coefficients c0, c1, ... (lowest power first); its order is the count
// minus one. The fits are used by the calibration model and the converters,
// whose tables depend on the exact digits: the normal equations are solved by
// Gauss-Jordan elimination with full pivoting, always the same way.

#include "core/calibration/Curves.h"

#include <cstdint>

namespace qor {

// Highest order a fit takes.
inline constexpr int32_t kMaxPolynomialOrder = 63;

// Sum of c[k] * x^k (powers by pow); 0 for fewer than two coefficients.
double EvaluatePolynomial(double x, const CurveList& coeffs);
// Sum of c[k] * x^k for k from 0 to degree; 0 for a degree of 0 or less.
double EvaluatePolynomialN(double x, const double* coeffs, int32_t degree);
// EvaluatePolynomial of every entry.
void EvaluatePolynomialCurve(const CurveList& xList, const CurveList& coeffs, CurveList& out);

// Least-squares polynomial of the given order through (x, y). False with the
// coefficients untouched for an order below 1 or above kMaxPolynomialOrder
// or lists of different length; false with order + 1 zeros for a singular
// system (fewer distinct points than coefficients), for a value that is not
// finite and for a result that is not.
bool FitPolynomial(const CurveList& x, const CurveList& y, int32_t order, CurveList& coeffs);
// Solves the n equations rows * c = rhs in place by Gauss-Jordan elimination
// with full pivoting (a later entry of equal magnitude wins the pivot): rhs
// becomes the solution, the rows the inverse. False for a zero pivot (or a
// system with no usable pivot at all).
bool SolveGaussJordan(double* const* rows, int32_t n, double* rhs);

// Coefficient of determination of a polynomial fit over the points of x; 0
// for fewer than two coefficients, for sums of y or of the fitted values
// below 1e-8 in magnitude, and when y holds fewer values than x.
double FitQuality(const CurveList& x, const CurveList& y, const CurveList& coeffs);
// Squared Pearson correlation of a and b (over the length of a); 0 when b is
// shorter.
double SquaredCorrelation(const CurveList& a, const CurveList& b);

// Replaces a polynomial over the counts 0 to 16383 by its inverse of the same
// order (the counts fitted as a polynomial of the values); the fit's result.
bool InvertCountPolynomial(CurveList& coeffs);
// Inverts coeffs over the values domainCoeffs takes at the counts 0 to 16383.
bool InvertPolynomialOnDomain(const CurveList& domainCoeffs, CurveList& coeffs);

// Straight-line fits after a change of variables; false, with a and b
// untouched, for lists of different length or a failed fit (values that are
// logged must be positive).
// y = a * e^(b x)
bool FitExponential(const CurveList& x, const CurveList& y, double& a, double& b);
double EvaluateExponential(double x, double a, double b);
void ExponentialCurve(const CurveList& xList, CurveList& out, double a, double b);
// y = a * ln x + b
bool FitLogarithmic(const CurveList& x, const CurveList& y, double& a, double& b);
double EvaluateLogarithmic(double x, double a, double b);
void LogarithmicCurve(const CurveList& xList, CurveList& out, double a, double b);
// y = a * x^b
bool FitPower(const CurveList& x, const CurveList& y, double& a, double& b);
double EvaluatePower(double x, double a, double b);
void PowerCurve(const CurveList& xList, CurveList& out, double a, double b);

} // namespace qor
