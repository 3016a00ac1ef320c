// The indexed temperature kernels of the pairs with a Int8 source.

#include "core/convert/IndexedTemperatureBody.h"

namespace qor::reduce {

QOR_INDEXED_TEMPERATURE_KERNEL(int8_t, int8_t)
QOR_INDEXED_TEMPERATURE_KERNEL(int8_t, uint8_t)
QOR_INDEXED_TEMPERATURE_KERNEL(int8_t, int16_t)
QOR_INDEXED_TEMPERATURE_KERNEL(int8_t, uint16_t)
QOR_INDEXED_TEMPERATURE_KERNEL(int8_t, int32_t)
QOR_INDEXED_TEMPERATURE_KERNEL(int8_t, uint32_t)
QOR_INDEXED_TEMPERATURE_KERNEL(int8_t, int64_t)
QOR_INDEXED_TEMPERATURE_KERNEL(int8_t, uint64_t)
QOR_INDEXED_TEMPERATURE_KERNEL(int8_t, float)
QOR_INDEXED_TEMPERATURE_KERNEL(int8_t, double)

} // namespace qor::reduce
