// The user polynomial kernel's forms for Flt64 sources, into Flt32 and Flt64.

#include "core/kernels/userpoly/UserPolynomialForms.h"

namespace qor::reduce {

QOR_USER_POLYNOMIAL_FORMS(float, double)
QOR_USER_POLYNOMIAL_FORMS(double, double)

} // namespace qor::reduce
