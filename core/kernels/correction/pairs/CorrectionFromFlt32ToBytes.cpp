// The correction kernels of the pairs from Flt32 into Int8, UInt8 (CorrectionEntry.h).

#include "core/kernels/correction/CorrectionBody.h"

namespace qor::reduce::correction {

template struct TCorrectionEntry<float, int8_t>;
template struct TCorrectionEntry<float, uint8_t>;

} // namespace qor::reduce::correction
