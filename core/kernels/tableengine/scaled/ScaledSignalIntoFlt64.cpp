// The scaled-signal kernels into Flt64 destinations, from every source type.

#include "core/kernels/tableengine/CountKernelInstances.h"

namespace qor::reduce {

QOR_TABLE_ENGINE_SOURCES(QOR_SCALED_SIGNAL_KERNELS, double)

} // namespace qor::reduce
