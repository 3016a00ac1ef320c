// The user polynomial's temperature kernel over listed pixels, Flt64 into Flt32.

#include "core/kernels/userconv/UserPolyTemperatureBody.h"

namespace qor::reduce::userconv::polytemp {

template QOR_USER_POLY_TEMPERATURE_KERNEL(double, float, SListedPixels);

} // namespace qor::reduce::userconv::polytemp
