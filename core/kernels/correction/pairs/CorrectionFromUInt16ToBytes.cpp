// The correction kernels of the pairs from UInt16 into Int8, UInt8 (CorrectionEntry.h).

#include "core/kernels/correction/CorrectionBody.h"

namespace qor::reduce::correction {

template struct TCorrectionEntry<uint16_t, int8_t>;
template struct TCorrectionEntry<uint16_t, uint8_t>;

} // namespace qor::reduce::correction
