// The user polynomial's temperature kernel over listed pixels, Flt32 into Flt64.

#include "core/kernels/userconv/UserPolyTemperatureBody.h"

namespace qor::reduce::userconv::polytemp {

template QOR_USER_POLY_TEMPERATURE_KERNEL(float, double, SListedPixels);

} // namespace qor::reduce::userconv::polytemp
