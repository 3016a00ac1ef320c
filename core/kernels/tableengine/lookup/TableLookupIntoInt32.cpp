// The table lookups into Int32 destinations, from every source type.

#include "core/kernels/tableengine/TableLookupBody.h"

namespace qor::reduce {

QOR_TABLE_ENGINE_SOURCES(QOR_TABLE_LOOKUP_KERNELS, int32_t)

} // namespace qor::reduce
