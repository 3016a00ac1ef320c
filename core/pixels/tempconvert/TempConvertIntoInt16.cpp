// The temperature-scale kernels into Int16 destinations, from every source type but UInt64.

#include "core/pixels/TempConvertBody.h"

namespace qor::tempconvert {

QOR_TEMP_CONVERT_SOURCES(QOR_TEMP_CONVERT_INSTANTIATE, int16_t)

} // namespace qor::tempconvert
