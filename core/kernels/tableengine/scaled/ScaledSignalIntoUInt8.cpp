// The scaled-signal kernels into UInt8 destinations, from every source type.

#include "core/kernels/tableengine/CountKernelInstances.h"

namespace qor::reduce {

QOR_TABLE_ENGINE_SOURCES(QOR_SCALED_SIGNAL_KERNELS, uint8_t)

} // namespace qor::reduce
