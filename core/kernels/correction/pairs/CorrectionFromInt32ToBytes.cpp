// The correction kernels of the pairs from Int32 into Int8, UInt8 (CorrectionEntry.h).

#include "core/kernels/correction/CorrectionBody.h"

namespace qor::reduce::correction {

template struct TCorrectionEntry<int32_t, int8_t>;
template struct TCorrectionEntry<int32_t, uint8_t>;

} // namespace qor::reduce::correction
