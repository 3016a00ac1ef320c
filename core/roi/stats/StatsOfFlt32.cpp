// The statistics kernels of Flt32 images and pixel lists.

#include "core/roi/StatsBody.h"

namespace qor::reduce {

QOR_STATS_KERNELS(template, float)

} // namespace qor::reduce
