// The temperature kernels into Flt32 destinations, from every source type.

#include "core/kernels/tableengine/CountKernelInstances.h"

namespace qor::reduce {

QOR_TABLE_ENGINE_SOURCES(QOR_TEMPERATURE_KERNELS, float)

} // namespace qor::reduce
