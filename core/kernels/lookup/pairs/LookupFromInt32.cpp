// The lookup families' members with a Int32 source (LookupEntry.h).

#include "core/kernels/lookup/LookupBody.h"

namespace qor::reduce {

QOR_LOOKUP_FAMILIES(int32_t, int8_t)
QOR_LOOKUP_FAMILIES(int32_t, uint8_t)
QOR_LOOKUP_FAMILIES(int32_t, int16_t)
QOR_LOOKUP_FAMILIES(int32_t, uint16_t)
QOR_LOOKUP_FAMILIES(int32_t, int32_t)
QOR_LOOKUP_FAMILIES(int32_t, uint32_t)
QOR_LOOKUP_FAMILIES(int32_t, int64_t)
QOR_LOOKUP_FAMILIES(int32_t, uint64_t)
QOR_LOOKUP_FAMILIES(int32_t, float)
QOR_LOOKUP_FAMILIES(int32_t, double)

} // namespace qor::reduce
