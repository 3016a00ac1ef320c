// The user polynomial kernel's forms for Flt32 sources, into Flt32 and Flt64.

#include "core/kernels/userpoly/UserPolynomialForms.h"

namespace qor::reduce {

QOR_USER_POLYNOMIAL_FORMS(float, float)
QOR_USER_POLYNOMIAL_FORMS(double, float)

} // namespace qor::reduce
