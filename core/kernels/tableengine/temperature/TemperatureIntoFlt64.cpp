// The temperature kernels into Flt64 destinations, from every source type.

#include "core/kernels/tableengine/CountKernelInstances.h"

namespace qor::reduce {

QOR_TABLE_ENGINE_SOURCES(QOR_TEMPERATURE_KERNELS, double)

} // namespace qor::reduce
