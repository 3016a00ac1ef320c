// The statistics kernels of Int32 images and pixel lists.

#include "core/roi/StatsBody.h"

namespace qor::reduce {

QOR_STATS_KERNELS(template, int32_t)

} // namespace qor::reduce
