// The correction kernels of the pairs from UInt32 into Int8, UInt8 (CorrectionEntry.h).

#include "core/kernels/correction/CorrectionBody.h"

namespace qor::reduce::correction {

template struct TCorrectionEntry<uint32_t, int8_t>;
template struct TCorrectionEntry<uint32_t, uint8_t>;

} // namespace qor::reduce::correction
