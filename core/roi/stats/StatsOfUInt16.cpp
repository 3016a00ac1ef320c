// The statistics kernels of UInt16 images and pixel lists.

#include "core/roi/StatsBody.h"

namespace qor::reduce {

QOR_STATS_KERNELS(template, uint16_t)

} // namespace qor::reduce
