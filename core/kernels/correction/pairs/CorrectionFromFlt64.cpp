// The correction kernels of the pairs from Flt64 into every type but UInt64 (CorrectionEntry.h).

#include "core/kernels/correction/CorrectionBody.h"

namespace qor::reduce::correction {

template struct TCorrectionEntry<double, int8_t>;
template struct TCorrectionEntry<double, uint8_t>;
template struct TCorrectionEntry<double, int16_t>;
template struct TCorrectionEntry<double, uint16_t>;
template struct TCorrectionEntry<double, int32_t>;
template struct TCorrectionEntry<double, uint32_t>;
template struct TCorrectionEntry<double, int64_t>;
template struct TCorrectionEntry<double, float>;
template struct TCorrectionEntry<double, double>;

} // namespace qor::reduce::correction
