// The statistics kernels of UInt8 images and pixel lists.

#include "core/roi/StatsBody.h"

namespace qor::reduce {

QOR_STATS_KERNELS(template, uint8_t)

} // namespace qor::reduce
