// The indexed temperature kernels of the pairs with a Flt64 source.

#include "core/convert/IndexedTemperatureBody.h"

namespace qor::reduce {

QOR_INDEXED_TEMPERATURE_KERNEL(double, int8_t)
QOR_INDEXED_TEMPERATURE_KERNEL(double, uint8_t)
QOR_INDEXED_TEMPERATURE_KERNEL(double, int16_t)
QOR_INDEXED_TEMPERATURE_KERNEL(double, uint16_t)
QOR_INDEXED_TEMPERATURE_KERNEL(double, int32_t)
QOR_INDEXED_TEMPERATURE_KERNEL(double, uint32_t)
QOR_INDEXED_TEMPERATURE_KERNEL(double, int64_t)
QOR_INDEXED_TEMPERATURE_KERNEL(double, uint64_t)
QOR_INDEXED_TEMPERATURE_KERNEL(double, float)
QOR_INDEXED_TEMPERATURE_KERNEL(double, double)

} // namespace qor::reduce
