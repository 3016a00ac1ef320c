// The statistics kernels of Int8 images and pixel lists.

#include "core/roi/StatsBody.h"

namespace qor::reduce {

QOR_STATS_KERNELS(template, int8_t)

} // namespace qor::reduce
