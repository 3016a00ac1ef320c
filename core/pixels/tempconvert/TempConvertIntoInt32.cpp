// The temperature-scale kernels into Int32 destinations, from every source type but UInt64.

#include "core/pixels/TempConvertBody.h"

namespace qor::tempconvert {

QOR_TEMP_CONVERT_SOURCES(QOR_TEMP_CONVERT_INSTANTIATE, int32_t)

} // namespace qor::tempconvert
