// The correction kernels of the pairs from UInt16 into Int16, UInt16 (CorrectionEntry.h).

#include "core/kernels/correction/CorrectionBody.h"

namespace qor::reduce::correction {

template struct TCorrectionEntry<uint16_t, int16_t>;
template struct TCorrectionEntry<uint16_t, uint16_t>;

} // namespace qor::reduce::correction
