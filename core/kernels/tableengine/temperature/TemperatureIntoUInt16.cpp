// The temperature kernels into UInt16 destinations, from every source type.

#include "core/kernels/tableengine/CountKernelInstances.h"

namespace qor::reduce {

QOR_TABLE_ENGINE_SOURCES(QOR_TEMPERATURE_KERNELS, uint16_t)

} // namespace qor::reduce
