// The lookup families' members with a UInt16 source (LookupEntry.h).

#include "core/kernels/lookup/LookupBody.h"

namespace qor::reduce {

QOR_LOOKUP_FAMILIES(uint16_t, int8_t)
QOR_LOOKUP_FAMILIES(uint16_t, uint8_t)
QOR_LOOKUP_FAMILIES(uint16_t, int16_t)
QOR_LOOKUP_FAMILIES(uint16_t, uint16_t)
QOR_LOOKUP_FAMILIES(uint16_t, int32_t)
QOR_LOOKUP_FAMILIES(uint16_t, uint32_t)
QOR_LOOKUP_FAMILIES(uint16_t, int64_t)
QOR_LOOKUP_FAMILIES(uint16_t, uint64_t)
QOR_LOOKUP_FAMILIES(uint16_t, float)
QOR_LOOKUP_FAMILIES(uint16_t, double)

} // namespace qor::reduce
