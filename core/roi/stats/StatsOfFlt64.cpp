// The statistics kernels of Flt64 images and pixel lists.

#include "core/roi/StatsBody.h"

namespace qor::reduce {

QOR_STATS_KERNELS(template, double)

} // namespace qor::reduce
