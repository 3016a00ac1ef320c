// The user polynomial kernel's forms for UInt16 sources, into Flt32 and Flt64.

#include "core/kernels/userpoly/UserPolynomialForms.h"

namespace qor::reduce {

QOR_USER_POLYNOMIAL_FORMS(float, uint16_t)
QOR_USER_POLYNOMIAL_FORMS(double, uint16_t)

} // namespace qor::reduce
