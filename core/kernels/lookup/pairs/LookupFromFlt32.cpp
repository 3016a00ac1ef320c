// The lookup families' members with a Flt32 source (LookupEntry.h).

#include "core/kernels/lookup/LookupBody.h"

namespace qor::reduce {

QOR_LOOKUP_FAMILIES(float, int8_t)
QOR_LOOKUP_FAMILIES(float, uint8_t)
QOR_LOOKUP_FAMILIES(float, int16_t)
QOR_LOOKUP_FAMILIES(float, uint16_t)
QOR_LOOKUP_FAMILIES(float, int32_t)
QOR_LOOKUP_FAMILIES(float, uint32_t)
QOR_LOOKUP_FAMILIES(float, int64_t)
QOR_LOOKUP_FAMILIES(float, uint64_t)
QOR_LOOKUP_FAMILIES(float, float)
QOR_LOOKUP_FAMILIES(float, double)

} // namespace qor::reduce
