// The user polynomial kernel's forms for Int16 sources, into Flt32 and Flt64.

#include "core/kernels/userpoly/UserPolynomialForms.h"

namespace qor::reduce {

QOR_USER_POLYNOMIAL_FORMS(float, int16_t)
QOR_USER_POLYNOMIAL_FORMS(double, int16_t)

} // namespace qor::reduce
