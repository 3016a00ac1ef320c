// The statistics kernels of Int16 images and pixel lists.

#include "core/roi/StatsBody.h"

namespace qor::reduce {

QOR_STATS_KERNELS(template, int16_t)

} // namespace qor::reduce
