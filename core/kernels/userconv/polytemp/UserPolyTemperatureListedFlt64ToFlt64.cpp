// The user polynomial's temperature kernel over listed pixels, Flt64 into Flt64.

#include "core/kernels/userconv/UserPolyTemperatureBody.h"

namespace qor::reduce::userconv::polytemp {

template QOR_USER_POLY_TEMPERATURE_KERNEL(double, double, SListedPixels);

} // namespace qor::reduce::userconv::polytemp
