// The user polynomial kernel's forms for UInt32 sources, into Flt32 and Flt64.

#include "core/kernels/userpoly/UserPolynomialForms.h"

namespace qor::reduce {

QOR_USER_POLYNOMIAL_FORMS(float, uint32_t)
QOR_USER_POLYNOMIAL_FORMS(double, uint32_t)

} // namespace qor::reduce
