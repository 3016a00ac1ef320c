// The table lookups into Int16 destinations, from every source type.

#include "core/kernels/tableengine/TableLookupBody.h"

namespace qor::reduce {

QOR_TABLE_ENGINE_SOURCES(QOR_TABLE_LOOKUP_KERNELS, int16_t)

} // namespace qor::reduce
