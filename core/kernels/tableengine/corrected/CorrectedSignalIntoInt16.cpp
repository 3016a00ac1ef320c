// The corrected-signal kernels into Int16 destinations, from every source type.

#include "core/kernels/tableengine/CountKernelInstances.h"

namespace qor::reduce {

QOR_TABLE_ENGINE_SOURCES(QOR_CORRECTED_SIGNAL_KERNELS, int16_t)

} // namespace qor::reduce
