// The indexed temperature kernels of the pairs with a UInt32 source.

#include "core/convert/IndexedTemperatureBody.h"

namespace qor::reduce {

QOR_INDEXED_TEMPERATURE_KERNEL(uint32_t, int8_t)
QOR_INDEXED_TEMPERATURE_KERNEL(uint32_t, uint8_t)
QOR_INDEXED_TEMPERATURE_KERNEL(uint32_t, int16_t)
QOR_INDEXED_TEMPERATURE_KERNEL(uint32_t, uint16_t)
QOR_INDEXED_TEMPERATURE_KERNEL(uint32_t, int32_t)
QOR_INDEXED_TEMPERATURE_KERNEL(uint32_t, uint32_t)
QOR_INDEXED_TEMPERATURE_KERNEL(uint32_t, int64_t)
QOR_INDEXED_TEMPERATURE_KERNEL(uint32_t, uint64_t)
QOR_INDEXED_TEMPERATURE_KERNEL(uint32_t, float)
QOR_INDEXED_TEMPERATURE_KERNEL(uint32_t, double)

} // namespace qor::reduce
