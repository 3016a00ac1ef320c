// The indexed temperature kernels of the pairs with a Flt32 source.

#include "core/convert/IndexedTemperatureBody.h"

namespace qor::reduce {

QOR_INDEXED_TEMPERATURE_KERNEL(float, int8_t)
QOR_INDEXED_TEMPERATURE_KERNEL(float, uint8_t)
QOR_INDEXED_TEMPERATURE_KERNEL(float, int16_t)
QOR_INDEXED_TEMPERATURE_KERNEL(float, uint16_t)
QOR_INDEXED_TEMPERATURE_KERNEL(float, int32_t)
QOR_INDEXED_TEMPERATURE_KERNEL(float, uint32_t)
QOR_INDEXED_TEMPERATURE_KERNEL(float, int64_t)
QOR_INDEXED_TEMPERATURE_KERNEL(float, uint64_t)
QOR_INDEXED_TEMPERATURE_KERNEL(float, float)
QOR_INDEXED_TEMPERATURE_KERNEL(float, double)

} // namespace qor::reduce
