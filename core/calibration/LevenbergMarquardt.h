#pragma once

// Levenberg-Marquardt least squares for models given as callbacks, with any
// subset of the parameters held fixed. The model returns its value for one
// point; the residual of point i is y[i] minus that value.
//
// Parameters are read as starting values and overwritten with the result
// whatever the outcome (held ones keep their values); a caller that must
// keep its start on failure works on a copy.

#include "core/calibration/Curves.h"

#include <cstdint>
#include <vector>

namespace qor {

// Settings and outcome of one minimisation.
struct SLmControl
{
  // Status codes.
  static constexpr int32_t ImproperInput = 0;
  static constexpr int32_t SumOfSquaresConverged = 1;
  static constexpr int32_t ParametersConverged = 2;
  static constexpr int32_t BothConverged = 3;
  static constexpr int32_t OrthogonalToJacobian = 4;
  static constexpr int32_t CallLimitReached = 5;
  static constexpr int32_t FtolTooSmall = 6;
  static constexpr int32_t XtolTooSmall = 7;
  static constexpr int32_t GtolTooSmall = 8;
  static constexpr int32_t OutOfMemory = 9;
  static constexpr int32_t BreakRequested = 10;

  // 30 times the machine epsilon of double.
  static constexpr double kDefaultTolerance = 30.0 * 2.220446049250313e-16;

  double ftol = kDefaultTolerance;    // relative reduction of the sum of squares
  double xtol = kDefaultTolerance;    // relative change of the parameters
  double gtol = kDefaultTolerance;    // orthogonality of residuals and Jacobian
  double epsilon = kDefaultTolerance; // step of the forward-difference Jacobian
  double stepbound = 100.0;           // initial step bound
  double fnorm = 0.0;                 // out: norm of the residuals at the result
  int32_t maxcall = 100;              // up to maxcall * (n + 1) evaluations
  int32_t nfev = 0;                   // out: evaluations of the residuals
  int32_t status = ImproperInput;     // out: one of the codes above

  // Statuses 1 to 3 (convergence within the tolerances).
  bool Converged() const { return status >= SumOfSquaresConverged && status <= BothConverged; }
};

using LmModel = double (*)(double x, const double* params, int32_t paramCount);
using LmModel2 = double (*)(double x1, double x2, const double* params, int32_t paramCount);
using LmModelIndexed = double (*)(const double* x1, const double* x2, const double* y, int32_t index,
                                  const double* params, int32_t paramCount);

// One independent variable; m = x.size() points, y supplies m values. The
// call limit is maxCalls. When `control` is given it receives the settings
// used and the outcome. True for statuses 1 to 3; false also when y is
// shorter than x, a mask of another length than the parameters, no free
// parameter or more free parameters than points.
bool FitModel(const CurveList& x, const CurveList& y, std::vector<double>& params, std::vector<bool> freeMask,
              LmModel model, int32_t maxCalls, SLmControl* control = nullptr);
// Two independent variables (m = x1.size()). The call limit is maxCalls,
// except that the default of 100 becomes 1000 for more than 1000 points.
bool FitModel2(const CurveList& x1, const CurveList& x2, const CurveList& y, std::vector<double>& params,
               std::vector<bool> freeMask, LmModel2 model, int32_t maxCalls, SLmControl* control = nullptr);
// The model sees all the data and the index of the point wanted; the call
// limit as FitModel2.
bool FitModelIndexed(const CurveList& x1, const CurveList& x2, const CurveList& y, std::vector<double>& params,
                     std::vector<bool> freeMask, LmModelIndexed model, int32_t maxCalls, SLmControl* control = nullptr);

} // namespace qor
