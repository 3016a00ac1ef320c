// The temperature kernels into Int8 destinations, from every source type.

#include "core/kernels/tableengine/CountKernelInstances.h"

namespace qor::reduce {

QOR_TABLE_ENGINE_SOURCES(QOR_TEMPERATURE_KERNELS, int8_t)

} // namespace qor::reduce
