// The statistics kernels of UInt32 images and pixel lists.

#include "core/roi/StatsBody.h"

namespace qor::reduce {

QOR_STATS_KERNELS(template, uint32_t)

} // namespace qor::reduce
