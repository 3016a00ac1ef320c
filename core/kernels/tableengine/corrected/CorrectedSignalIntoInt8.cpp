// The corrected-signal kernels into Int8 destinations, from every source type.

#include "core/kernels/tableengine/CountKernelInstances.h"

namespace qor::reduce {

QOR_TABLE_ENGINE_SOURCES(QOR_CORRECTED_SIGNAL_KERNELS, int8_t)

} // namespace qor::reduce
