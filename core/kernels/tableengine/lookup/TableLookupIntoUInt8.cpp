// The table lookups into UInt8 destinations, from every source type.

#include "core/kernels/tableengine/TableLookupBody.h"

namespace qor::reduce {

QOR_TABLE_ENGINE_SOURCES(QOR_TABLE_LOOKUP_KERNELS, uint8_t)

} // namespace qor::reduce
