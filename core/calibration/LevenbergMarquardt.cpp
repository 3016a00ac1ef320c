/*
 * Fits model parameters by least squares, with a free mask choosing which of them may move. The
 * public fit functions wrap the data lists and the model callback in a residual function and hand
 * it to Minimize. Minimize checks the input, packs the free parameters into a dense vector and
 * lets Eigen iterate. CResidualFunctor expands each trial vector back into a full working array
 * before the model sees it. The caller's parameters are written once, after Eigen has stopped, and
 * the Eigen status is translated into the codes of SLmControl.
 */
#include "core/calibration/LevenbergMarquardt.h"

#include <Eigen/Core>
#include <unsupported/Eigen/LevenbergMarquardt>
#include <unsupported/Eigen/NumericalDiff>

#include <algorithm>
#include <climits>
#include <functional>

namespace qor {

namespace {

// Fills the m residuals for the working parameter array.
using ResidualFunction = std::function<void(const double* params, double* residual)>;

// The residuals over the packed free parameters: they are written into the
// working array at the free positions, in order, before every evaluation.
class CResidualFunctor : public Eigen::DenseFunctor<double>
{
public:
  CResidualFunctor(int inputs, int values, std::vector<double>& working, const std::vector<bool>& freeMask,
                   const ResidualFunction& residuals)
      : DenseFunctor(inputs, values), m_working(&working), m_freeMask(&freeMask), m_residuals(&residuals)
  {
  }

  // The method is const, yet it writes through m_working, so two evaluations must not run at the
  // same time on one working array.
  int operator()(const InputType& packed, ValueType& residual) const
  {
    Unpack(packed.data(), *m_working, *m_freeMask);
    (*m_residuals)(m_working->data(), residual.data());
    return 0;
  }

  // With params {1, 2, 3}, mask {true, false, true} and packed {5, 7} the result is {5, 2, 7}: the
  // held 2 is not touched. The mask must be as long as params.
  static void Unpack(const double* packed, std::vector<double>& params, const std::vector<bool>& freeMask)
  {
    std::size_t k = 0;
    for (std::size_t i = 0; i < params.size(); ++i)
      if (freeMask[i])
        params[i] = packed[k++];
  }

private:
  // Not owned: the targets must outlive the functor and the copy that NumericalDiff makes of it,
  // which shares the same working array.
  std::vector<double>* m_working;
  const std::vector<bool>* m_freeMask;
  const ResidualFunction* m_residuals;
};

int32_t MapStatus(Eigen::LevenbergMarquardtSpace::Status status)
{
  using namespace Eigen::LevenbergMarquardtSpace;
  switch (status) {
  case RelativeReductionTooSmall:
    return SLmControl::SumOfSquaresConverged;
  case RelativeErrorTooSmall:
    return SLmControl::ParametersConverged;
  case RelativeErrorAndReductionTooSmall:
    return SLmControl::BothConverged;
  case CosinusTooSmall:
    return SLmControl::OrthogonalToJacobian;
  case TooManyFunctionEvaluation:
    return SLmControl::CallLimitReached;
  case FtolTooSmall:
    return SLmControl::FtolTooSmall;
  case XtolTooSmall:
    return SLmControl::XtolTooSmall;
  case GtolTooSmall:
    return SLmControl::GtolTooSmall;
  case UserAsked:
    return SLmControl::BreakRequested;
  // States that are no regular end of a run, such as not started, are reported as improper input
  // too.
  default:
    return SLmControl::ImproperInput;
  }
}

// Minimises the m residuals over the free parameters and writes the result
// into params at the free positions. `dataFits` tells whether the data
// lists supply m values each.
bool Minimize(std::size_t m, bool dataFits, std::vector<double>& params, const std::vector<bool>& freeMask,
              int32_t maxCall, const ResidualFunction& residuals, SLmControl* outcome)
{
  // The status starts as ImproperInput, so a refusal below can hand this out as it is.
  SLmControl control;
  control.maxcall = maxCall;
  std::size_t n = 0;
  for (bool free : freeMask)
    n += free ? 1 : 0;
  // Improper input, refused before anything runs: the parameters stay.
  if (!dataFits || freeMask.size() != params.size() || n == 0 || m < n || maxCall <= 0 || m > INT32_MAX) {
    if (outcome != nullptr)
      *outcome = control;
    return false;
  }

  // The copy supplies the held values to the model and takes the trial values, which keeps params
  // unchanged while Eigen iterates.
  std::vector<double> working = params;
  Eigen::VectorXd packed(static_cast<Eigen::Index>(n));
  for (std::size_t i = 0, k = 0; i < params.size(); ++i)
    if (freeMask[i])
      packed[static_cast<Eigen::Index>(k++)] = params[i];

  // The casts to int keep their values because the check above ensures n <= m <= INT32_MAX.
  const CResidualFunctor functor(static_cast<int>(n), static_cast<int>(m), working, freeMask, residuals);
  Eigen::NumericalDiff<CResidualFunctor> differentiated(functor, control.epsilon);
  Eigen::LevenbergMarquardt<Eigen::NumericalDiff<CResidualFunctor>> lm(differentiated);
  lm.setFtol(control.ftol);
  lm.setXtol(control.xtol);
  lm.setGtol(control.gtol);
  lm.setFactor(control.stepbound);
  lm.setEpsilon(control.epsilon);
  // A forward-difference Jacobian needs evaluations in proportion to n, hence the factor: 3 free
  // parameters and maxCall 100 allow 400. Widening to Index before the product avoids overflow in
  // 32 bits.
  lm.setMaxfev(static_cast<Eigen::Index>(maxCall) * static_cast<Eigen::Index>(n + 1));
  const Eigen::LevenbergMarquardtSpace::Status status = lm.minimize(packed);

  // The result is taken from packed, not from working, which holds the last point evaluated and
  // that may be a rejected step or a shifted Jacobian point.
  CResidualFunctor::Unpack(packed.data(), params, freeMask);
  control.status = MapStatus(status);
  control.nfev = static_cast<int32_t>(std::min<Eigen::Index>(lm.nfev(), INT32_MAX));
  control.fnorm = lm.fnorm();
  if (outcome != nullptr)
    *outcome = control;
  return control.Converged();
}

// The call limit of the two-variable forms: the default grows with the data.
int32_t CallLimit(int32_t maxCalls, std::size_t points)
{
  // A caller passing 100 on purpose cannot be told from the default: 100 calls with 1001 points
  // become 1000, with 1000 points they stay 100, and 250 stays 250 for any size.
  constexpr int32_t kDefaultCalls = 100;
  if (maxCalls == kDefaultCalls && points > 1000)
    return 1000;
  return maxCalls;
}

} // namespace

bool FitModel(const CurveList& x, const CurveList& y, std::vector<double>& params, std::vector<bool> freeMask,
              LmModel model, int32_t maxCalls, SLmControl* control)
{
  const std::size_t m = x.size();
  const auto count = static_cast<int32_t>(params.size());
  // The lambda captures by reference, which suffices because Minimize calls it only before
  // returning. A null model is never called, as dataFits is then false.
  const ResidualFunction residuals = [&](const double* p, double* r) {
    for (std::size_t i = 0; i < m; ++i)
      r[i] = y[i] - model(x[i], p, count);
  };
  // Surplus values in y are ignored; a shorter y is refused before any element is read.
  return Minimize(m, model != nullptr && y.size() >= m, params, freeMask, maxCalls, residuals, control);
}

bool FitModel2(const CurveList& x1, const CurveList& x2, const CurveList& y, std::vector<double>& params,
               std::vector<bool> freeMask, LmModel2 model, int32_t maxCalls, SLmControl* control)
{
  const std::size_t m = x1.size();
  const auto count = static_cast<int32_t>(params.size());
  const ResidualFunction residuals = [&](const double* p, double* r) {
    for (std::size_t i = 0; i < m; ++i)
      r[i] = y[i] - model(x1[i], x2[i], p, count);
  };
  return Minimize(m, model != nullptr && x2.size() >= m && y.size() >= m, params, freeMask, CallLimit(maxCalls, m),
                  residuals, control);
}

bool FitModelIndexed(const CurveList& x1, const CurveList& x2, const CurveList& y, std::vector<double>& params,
                     std::vector<bool> freeMask, LmModelIndexed model, int32_t maxCalls, SLmControl* control)
{
  const std::size_t m = x1.size();
  const auto count = static_cast<int32_t>(params.size());
  // The model gets the whole arrays, so it can look at neighbouring points, but its value is still
  // subtracted from y[i].
  const ResidualFunction residuals = [&](const double* p, double* r) {
    for (std::size_t i = 0; i < m; ++i)
      r[i] = y[i] - model(x1.data(), x2.data(), y.data(), static_cast<int32_t>(i), p, count);
  };
  return Minimize(m, model != nullptr && x2.size() >= m && y.size() >= m, params, freeMask, CallLimit(maxCalls, m),
                  residuals, control);
}

} // namespace qor
