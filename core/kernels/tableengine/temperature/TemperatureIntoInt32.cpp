// The temperature kernels into Int32 destinations, from every source type.

#include "core/kernels/tableengine/CountKernelInstances.h"

namespace qor::reduce {

QOR_TABLE_ENGINE_SOURCES(QOR_TEMPERATURE_KERNELS, int32_t)

} // namespace qor::reduce
