// The user polynomial kernel's forms for Int64 sources, into Flt32 and Flt64.

#include "core/kernels/userpoly/UserPolynomialForms.h"

namespace qor::reduce {

QOR_USER_POLYNOMIAL_FORMS(float, int64_t)
QOR_USER_POLYNOMIAL_FORMS(double, int64_t)

} // namespace qor::reduce
