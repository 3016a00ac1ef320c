// The lookup families' members with a Flt64 source (LookupEntry.h).

#include "core/kernels/lookup/LookupBody.h"

namespace qor::reduce {

QOR_LOOKUP_FAMILIES(double, int8_t)
QOR_LOOKUP_FAMILIES(double, uint8_t)
QOR_LOOKUP_FAMILIES(double, int16_t)
QOR_LOOKUP_FAMILIES(double, uint16_t)
QOR_LOOKUP_FAMILIES(double, int32_t)
QOR_LOOKUP_FAMILIES(double, uint32_t)
QOR_LOOKUP_FAMILIES(double, int64_t)
QOR_LOOKUP_FAMILIES(double, uint64_t)
QOR_LOOKUP_FAMILIES(double, float)
QOR_LOOKUP_FAMILIES(double, double)

} // namespace qor::reduce
