// The statistics kernels of Int64 images and pixel lists.

#include "core/roi/StatsBody.h"

namespace qor::reduce {

QOR_STATS_KERNELS(template, int64_t)

} // namespace qor::reduce
