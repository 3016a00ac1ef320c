// The correction kernels of the pairs from Int64 into every type but UInt64 (CorrectionEntry.h).

#include "core/kernels/correction/CorrectionBody.h"

namespace qor::reduce::correction {

template struct TCorrectionEntry<int64_t, int8_t>;
template struct TCorrectionEntry<int64_t, uint8_t>;
template struct TCorrectionEntry<int64_t, int16_t>;
template struct TCorrectionEntry<int64_t, uint16_t>;
template struct TCorrectionEntry<int64_t, int32_t>;
template struct TCorrectionEntry<int64_t, uint32_t>;
template struct TCorrectionEntry<int64_t, int64_t>;
template struct TCorrectionEntry<int64_t, float>;
template struct TCorrectionEntry<int64_t, double>;

} // namespace qor::reduce::correction
