// The correction kernels of the pairs from Flt32 into Int16, UInt16 (CorrectionEntry.h).

#include "core/kernels/correction/CorrectionBody.h"

namespace qor::reduce::correction {

template struct TCorrectionEntry<float, int16_t>;
template struct TCorrectionEntry<float, uint16_t>;

} // namespace qor::reduce::correction
