#include "core/kernels/userpoly/UserPolynomial.h"

#include "core/kernels/userpoly/UserPolynomialBody.h"

#include <cstring>

// Packed helpers take and return vectors by value but are always inlined.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor::reduce {

double EvaluateUserPolynomial(double x, const double* coeffs, int32_t order, double background, double scale)
{
  if (order < kMinUserPolynomialOrder)
    return 0.0;
  if (order == -1 || order == -2)
    x = x - background;
  return userpoly::EvaluateOrder(x, coeffs, order, scale);
}

bool BuildUserPolynomialLut(uint16_t lo, uint16_t hi, float* values, uint8_t* flags, bool clamp, double windowLo,
                            double windowHi, double clampLo, double clampHi, const double* coeffs, int32_t order,
                            double background, double scale)
{
  // A table of stale values must not pass for a built one, nor may reversed
  // bounds wrap into a huge count.
  if (order < kMinUserPolynomialOrder || hi < lo)
    return false;
  const uint32_t count = uint32_t(hi) - uint32_t(lo) + 1;
  if (flags)
    std::memset(flags, 0, count);
  using namespace userpoly;
  if (clamp)
    UserPolynomialKernel(values, SCountSource{lo}, SContiguous{}, count, coeffs, order, SOffsetValue{background}, scale,
                         SLimits{flags, windowLo, windowHi, clampLo, clampHi});
  else
    UserPolynomialKernel(values, SCountSource{lo}, SContiguous{}, count, coeffs, order, SOffsetValue{background}, scale,
                         SNoLimits{});
  return true;
}

} // namespace qor::reduce
