// The indexed temperature kernels of the pairs with a UInt64 source.

#include "core/convert/IndexedTemperatureBody.h"

namespace qor::reduce {

QOR_INDEXED_TEMPERATURE_KERNEL(uint64_t, int8_t)
QOR_INDEXED_TEMPERATURE_KERNEL(uint64_t, uint8_t)
QOR_INDEXED_TEMPERATURE_KERNEL(uint64_t, int16_t)
QOR_INDEXED_TEMPERATURE_KERNEL(uint64_t, uint16_t)
QOR_INDEXED_TEMPERATURE_KERNEL(uint64_t, int32_t)
QOR_INDEXED_TEMPERATURE_KERNEL(uint64_t, uint32_t)
QOR_INDEXED_TEMPERATURE_KERNEL(uint64_t, int64_t)
QOR_INDEXED_TEMPERATURE_KERNEL(uint64_t, uint64_t)
QOR_INDEXED_TEMPERATURE_KERNEL(uint64_t, float)
QOR_INDEXED_TEMPERATURE_KERNEL(uint64_t, double)

} // namespace qor::reduce
