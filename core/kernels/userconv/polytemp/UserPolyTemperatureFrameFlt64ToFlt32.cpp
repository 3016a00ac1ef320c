// The user polynomial's temperature kernel over whole frames, Flt64 into Flt32.

#include "core/kernels/userconv/UserPolyTemperatureBody.h"

namespace qor::reduce::userconv::polytemp {

template QOR_USER_POLY_TEMPERATURE_KERNEL(double, float, SAllPixels);

} // namespace qor::reduce::userconv::polytemp
