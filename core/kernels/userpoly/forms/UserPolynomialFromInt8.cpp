// The user polynomial kernel's forms for Int8 sources, into Flt32 and Flt64.

#include "core/kernels/userpoly/UserPolynomialForms.h"

namespace qor::reduce {

QOR_USER_POLYNOMIAL_FORMS(float, int8_t)
QOR_USER_POLYNOMIAL_FORMS(double, int8_t)

} // namespace qor::reduce
